#ifndef VAXLOR_EDITOR_APP_FIXPOINTSTATE_H
#define VAXLOR_EDITOR_APP_FIXPOINTSTATE_H

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

/// The marking of a graph after one step of a fix-point run, in compact
/// form: the current tokens of every arc, and apart from them what a step
/// never changes (initial tokens and, for capacity places, capacities).
/// Names and optimal capacities are not kept: they do not decide how the
/// graph goes on.
///
/// A run keeps thousands of states of thousands of arcs. Each part is an
/// immutable vector that states holding the same values share, so the
/// settings are stored once per run and a marking that comes back is not
/// stored again. A null part reads as empty.
class FixPointState {
public:
    using Values = std::vector<unsigned int>;
    using Part = std::shared_ptr<const Values>;

    bool operator==(const FixPointState &other) const;
    bool operator!=(const FixPointState &other) const { return !(*this == other); }
    std::size_t hash() const;
    /// The memory this state adds to a run in which the given states (null
    /// entries allowed) are already counted: its own object and the parts it
    /// does not share with them.
    std::size_t byteSize(std::initializer_list<const FixPointState *> counted) const;

    static const Values &values(const Part &part);
    /// The part of the other state when it holds these values, else a new one.
    static Part shareOrCopy(const Values &values, const Part &other);

    /// Current tokens, arc by arc.
    Part tokens;
    /// The fixed counters of every arc in turn, the same number per arc.
    Part settings;
};

#endif
