#ifndef VAXLOR_MODEL_KMEGEXECUTIONFIXPOINT_H
#define VAXLOR_MODEL_KMEGEXECUTIONFIXPOINT_H

#include "model/KMEGState.h"
#include "model/RecurrenceIndex.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class GraphKMEG;
class Place;

/// Runs a KMEG graph step by step until a stretch of its states repeats
/// once, that is until it has entered its K-periodic regime, then splits
/// every node's firing trace into an initial and a periodic part.
///
/// Places fed by nodes without inputs can gain tokens at every step and keep
/// the states from ever repeating: hasInputNodes declares them don't-care
/// places, left out of the states.
///
/// Use: set graph, call hasInputNodes, pass the pair of
/// basicKPeriodicAlgorithm to updateSchedules. The executor never deletes
/// the graph; the graph keeps what the run did to it.
class KMEGExecutionFixPoint {
public:
    KMEGExecutionFixPoint() = default;
    virtual ~KMEGExecutionFixPoint();

    /// One step of the graph (without callbacks), then push_state.
    virtual void step();
    /// Records the graph's state, one console line per place.
    virtual void push_state();
    /// (true, i) for the lowest i >= from, i != j, whose state equals state j.
    virtual std::pair<bool, unsigned int> firstStateCandidate(unsigned int from, unsigned int j) const;
    /// Whether states a..b-1 equal states b..2b-a-1; false until state 2b-a
    /// exists too.
    virtual bool checkPeriod(unsigned int a, unsigned int b) const;
    /// Steps until a period is confirmed: (index where it starts, index
    /// where it first repeats). (0, 0) when the search gives up (maxSteps,
    /// maxStateBytes).
    virtual std::pair<unsigned int, unsigned int> basicKPeriodicAlgorithm();
    /// Splits every node's trace by the pair: the periodic part becomes the
    /// trace's last second - first letters, the initial part the letters
    /// before them. A node whose trace is shorter than the run that found the
    /// pair (2 second - first + 1 letters), or a pair with first >= second,
    /// leaves the node as it is.
    virtual void updateSchedules(const std::pair<unsigned int, unsigned int> &period);
    /// Collects the don't-care places (outputs of nodes without inputs);
    /// true when such a node exists.
    virtual bool hasInputNodes();
    virtual bool isDontCarePlace(const Place *place) const;

    GraphKMEG *graph = nullptr;
    /// State k is the state after step k + 1 of this executor.
    std::vector<KMEGState> states;
    std::vector<Place *> dontCarePlaces;
    /// basicKPeriodicAlgorithm gives up after this many steps of one call...
    unsigned int maxSteps = 100000;
    /// ...or once the recorded states hold this many bytes.
    std::size_t maxStateBytes = std::size_t{1} << 30;
    /// Whether the last basicKPeriodicAlgorithm found its period.
    bool periodFound = false;

private:
    /// Files the states recorded since the last call (also those pushed from
    /// outside the search).
    void indexNewStates();
    /// The period, with the lines of a scan over every recorded state, or
    /// nothing yet.
    std::optional<std::pair<unsigned int, unsigned int>> findPeriod();

    // What push_state collects, kept between calls so that a state costs
    // no allocation beyond the parts it does not share.
    KMEGState::Values _tokens;
    KMEGState::Values _initialTokens;
    KMEGState::Values _positions;
    KMEGState::Values _budgets;
    vaxlor::RecurrenceIndex _recurrences;
    std::size_t _stateBytes = 0;
    /// The lowest state index whose stretch is confirmed to repeat.
    std::optional<unsigned int> _periodEnd;
};

#endif
