#ifndef VAXLOR_EDITOR_ENGINE_EXECUTIONFIXPOINT_H
#define VAXLOR_EDITOR_ENGINE_EXECUTIONFIXPOINT_H

#include "engine/FixPointState.h"
#include "model/GraphClasses.h"
#include "model/RecurrenceIndex.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Place;
class PlaceCapacity;
class RelayStation;

/// Runs a graph of one of the seven place- or relay-station-based kinds (G,
/// with arcs of type P) step by step from its current marking until a
/// stretch of its states repeats once, that is until it has entered its
/// periodic regime, then splits every node's firing trace into an initial
/// and a periodic part. KMEG graphs have the library's KMEGExecutionFixPoint,
/// whose interface and console lines this one follows.
///
/// Use: set graph, pass the pair of basicKPeriodicAlgorithm to
/// updateSchedules. The executor never deletes the graph; the graph keeps the
/// marking and the traces that the run left.
template <typename G, typename P>
class ExecutionFixPoint {
public:
    using State = FixPointState;
    using Period = std::pair<unsigned int, unsigned int>;

    ExecutionFixPoint() = default;
    ExecutionFixPoint(const ExecutionFixPoint &) = delete;
    ExecutionFixPoint &operator=(const ExecutionFixPoint &) = delete;
    virtual ~ExecutionFixPoint();

    /// One step of the graph (without callbacks), then push_state.
    virtual void step();
    /// Records the marking of the graph's arcs (not the back arcs of the
    /// capacity kinds), in arcs order.
    virtual void push_state();
    /// Same number of arcs, and every arc equal by its type's equality.
    virtual bool equalStates(const State &a, const State &b) const;
    /// (true, i) for the lowest i >= from, i != j, whose state equals state j.
    virtual std::pair<bool, unsigned int> firstStateCandidate(unsigned int from, unsigned int j) const;
    /// Whether states a..b-1 equal states b..2b-a-1; false until state 2b-a
    /// exists too.
    virtual bool checkPeriod(unsigned int a, unsigned int b) const;
    /// Steps until a period is confirmed: (index where it starts, index where
    /// it first repeats). A bound of 0 means none. (0, 0) with periodFound
    /// false when the search ends without one: at the bound, at maxSteps, at
    /// maxStateBytes, or when keepGoing says stop.
    virtual Period basicKPeriodicAlgorithm(unsigned int bound);
    /// Splits every node's trace by the pair: the periodic part becomes the
    /// trace's last second - first letters, the initial part the letters
    /// before them. A node whose trace is shorter than the run that found the
    /// pair (2 second - first + 1 letters), or a pair with first >= second,
    /// leaves the node as it is.
    virtual void updateSchedules(const Period &period);
    /// Prints states first..second with their arcs, when both exist and
    /// first <= second.
    virtual void dumpState(const Period &range) const;

    /// The memory held by the states recorded so far, as the search counts it.
    std::size_t stateBytes() const { return _stateBytes; }

    G *graph = nullptr;
    /// State k is the state after step k + 1 of this executor.
    std::vector<State> states;
    /// basicKPeriodicAlgorithm gives up after this many steps of one call...
    unsigned int maxSteps = 100000;
    /// ...or once the recorded states hold this many bytes...
    std::size_t maxStateBytes = std::size_t{1} << 30;
    /// ...or when this, told the number of steps made, answers false.
    std::function<bool(unsigned int)> keepGoing;
    /// Whether the last basicKPeriodicAlgorithm found its period.
    bool periodFound = false;

private:
    /// Files the states recorded since the last call (also those pushed from
    /// outside the search); a state equal to an earlier one takes its parts.
    void indexNewStates();
    /// The period, with the lines of a scan over every recorded state, or
    /// nothing yet.
    std::optional<Period> findPeriod();
    /// Ends a search without a period.
    Period giveUp(unsigned int steps);

    // What push_state collects, kept between calls so that a state costs no
    // allocation beyond the parts it does not share.
    FixPointState::Values _tokens;
    FixPointState::Values _settings;
    vaxlor::RecurrenceIndex _recurrences;
    std::size_t _stateBytes = 0;
    /// The lowest state index whose stretch is confirmed to repeat.
    std::optional<unsigned int> _periodEnd;
};

extern template class ExecutionFixPoint<GraphMG, Place>;
extern template class ExecutionFixPoint<GraphMGCapacity, PlaceCapacity>;
extern template class ExecutionFixPoint<GraphSDF, Place>;
extern template class ExecutionFixPoint<GraphSDFCapacity, PlaceCapacity>;
extern template class ExecutionFixPoint<GraphUniformSDF, Place>;
extern template class ExecutionFixPoint<GraphUniformSDFCapacity, PlaceCapacity>;
extern template class ExecutionFixPoint<GraphLID, RelayStation>;

#include "engine/ExecutionFixPoint.tpp"

#endif
