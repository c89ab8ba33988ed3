#ifndef VAXLOR_MODEL_KMEGSTATE_H
#define VAXLOR_MODEL_KMEGSTATE_H

#include <cstddef>
#include <memory>
#include <vector>

/// The state of a KMEG graph after one step of a fix-point run: everything
/// that decides how the graph goes on, so that two states compare equal
/// exactly when the graph runs on alike from both. Names and stored bounds
/// of places do not count.
///
/// A run records thousands of states of which most parts never change
/// (initial tokens, budgets under ASAP), so each part is an immutable vector
/// that consecutive states share instead of copying. A null part reads as
/// empty.
class KMEGState {
public:
    using Values = std::vector<unsigned int>;
    using Part = std::shared_ptr<const Values>;

    KMEGState() = default;
    KMEGState(const KMEGState &) = default;
    KMEGState(KMEGState &&) = default;
    KMEGState &operator=(const KMEGState &) = default;
    KMEGState &operator=(KMEGState &&) = default;
    virtual ~KMEGState();

    virtual bool operator==(const KMEGState &s) const;
    std::size_t hash() const;
    /// The memory this state adds to a run whose previous state is given
    /// (null for the first): its own object and the parts it does not share.
    std::size_t byteSize(const KMEGState *previous) const;

    static const Values &values(const Part &part);

    /// Current and initial tokens of every place but the don't-care places,
    /// in arcs order.
    Part tokens;
    Part initialTokens;
    /// The cursor of every select and merge node on its routing word, in
    /// nodes order: the step count while in the initial part, then the
    /// initial part's length plus the position in the periodic part (0 for a
    /// word without periodic part, whose letters never change).
    Part scheduleIndexes;
    /// The firing budget of every node, in nodes order.
    Part remainingFirings;
};

#endif
