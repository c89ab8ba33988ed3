#ifndef VAXLOR_MODEL_KMEGSTATE_H
#define VAXLOR_MODEL_KMEGSTATE_H

#include "model/CompactState.h"

#include <array>

/// The state of a KMEG graph after one step of a fix-point run: everything
/// that decides how the graph goes on, so that two states compare equal
/// exactly when the graph runs on alike from both. Names and stored bounds
/// of places do not count. Consecutive states share the parts that did not
/// change.
class KMEGState : public CompactState<KMEGState> {
public:
    KMEGState() = default;
    KMEGState(const KMEGState &) = default;
    KMEGState(KMEGState &&) = default;
    KMEGState &operator=(const KMEGState &) = default;
    KMEGState &operator=(KMEGState &&) = default;
    virtual ~KMEGState();

    virtual bool operator==(const KMEGState &s) const;

    /// The initial tokens of the places whose current tokens are in tokens:
    /// every place but the don't-care places, in arcs order.
    Part initialTokens;
    /// The cursor of every select and merge node on its routing word, in
    /// nodes order: the step count while in the initial part, then the
    /// initial part's length plus the position in the periodic part (0 for a
    /// word without periodic part, whose letters never change).
    Part scheduleIndexes;
    /// The firing budget of every node, in nodes order.
    Part remainingFirings;

    static constexpr std::array<Part KMEGState::*, 4> parts()
    {
        return {&KMEGState::tokens, &KMEGState::initialTokens, &KMEGState::scheduleIndexes,
                &KMEGState::remainingFirings};
    }
};

#endif
