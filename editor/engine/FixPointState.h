#ifndef VAXLOR_EDITOR_ENGINE_FIXPOINTSTATE_H
#define VAXLOR_EDITOR_ENGINE_FIXPOINTSTATE_H

#include "model/CompactState.h"

#include <array>

/// The marking of a graph after one step of a fix-point run, in compact
/// form: the current tokens of every arc, and apart from them what a step
/// never changes (initial tokens and, for capacity places, capacities).
/// Names and optimal capacities are not kept: they do not decide how the
/// graph goes on. The settings are stored once per run, and a marking that
/// comes back is not stored again.
class FixPointState : public CompactState<FixPointState> {
public:
    bool operator==(const FixPointState &other) const;
    bool operator!=(const FixPointState &other) const { return !(*this == other); }

    /// The fixed counters of every arc in turn, the same number per arc, as
    /// tokens holds the current tokens arc by arc.
    Part settings;

    static constexpr std::array<Part FixPointState::*, 2> parts()
    {
        return {&FixPointState::tokens, &FixPointState::settings};
    }
};

#endif
