// Definitions of ExecutionFixPoint, included at the end of its header.

#include "engine/ConsoleLine.h"
#include "engine/FixPointArc.h"
#include "model/BinaryWord.h"
#include "model/TraceFlush.h"

#include <iostream>
#include <type_traits>

template <typename G, typename P>
ExecutionFixPoint<G, P>::~ExecutionFixPoint()
{
    graph = nullptr;
}

template <typename G, typename P>
void ExecutionFixPoint<G, P>::step()
{
    if (!graph)
        return;
    graph->step(false);
    push_state();
}

template <typename G, typename P>
void ExecutionFixPoint<G, P>::push_state()
{
    static_assert(std::is_same_v<typename decltype(G::arcs)::value_type, P *>, "P must be the arc type of G");
    if (!graph)
        return;
    _tokens.clear();
    _settings.clear();
    for (const P *arc : graph->arcs) {
        if (!arc)
            continue;
        _tokens.push_back(FixPointArc<P>::tokens(*arc));
        FixPointArc<P>::appendSettings(*arc, _settings);
    }
    const FixPointState::Part none;
    const State *previous = states.empty() ? nullptr : &states.back();
    State state;
    state.tokens = FixPointState::shareOrCopy(_tokens, previous ? previous->tokens : none);
    state.settings = FixPointState::shareOrCopy(_settings, previous ? previous->settings : none);
    states.push_back(std::move(state));
}

template <typename G, typename P>
bool ExecutionFixPoint<G, P>::equalStates(const State &a, const State &b) const
{
    return a == b;
}

template <typename G, typename P>
std::pair<bool, unsigned int> ExecutionFixPoint<G, P>::firstStateCandidate(unsigned int from, unsigned int j) const
{
    const std::size_t count = states.size();
    if (from >= count || j >= count)
        return {false, 0};
    for (std::size_t i = from; i < count; ++i)
        if (i != j && equalStates(states[j], states[i]))
            return {true, static_cast<unsigned int>(i)};
    return {false, 0};
}

template <typename G, typename P>
bool ExecutionFixPoint<G, P>::checkPeriod(unsigned int a, unsigned int b) const
{
    const std::size_t count = states.size();
    if (a >= count || b >= count || a >= b)
        return false;
    const std::size_t length = b - a;
    if (b + length >= count)
        return false;
    for (std::size_t k = 0; k < length; ++k)
        if (!equalStates(states[a + k], states[b + k]))
            return false;
    return true;
}

template <typename G, typename P>
void ExecutionFixPoint<G, P>::indexNewStates()
{
    // States only grow during a run; anything else means the vector was
    // replaced, and the index starts over.
    if (states.size() < _recurrences.size()) {
        _recurrences.clear();
        _stateBytes = 0;
        _periodEnd.reset();
    }
    for (std::size_t k = _recurrences.size(); k < states.size(); ++k) {
        State &state = states[k];
        std::optional<unsigned int> equal;
        _recurrences.append(state.hash(), [this, &state, &equal](unsigned int earlier) {
            if (!equalStates(states[earlier], state))
                return false;
            equal = earlier;
            return true;
        });
        if (equal)
            state.shareParts(states[*equal]);
        _stateBytes += state.byteSize({k > 0 ? &states[k - 1] : nullptr, equal ? &states[*equal] : nullptr});
    }
}

template <typename G, typename P>
std::optional<typename ExecutionFixPoint<G, P>::Period> ExecutionFixPoint<G, P>::findPeriod()
{
    indexNewStates();
    // A stretch that repeats keeps repeating as states are added, so the
    // answer is the lowest confirmed end: the one that a scan from index 0
    // meets first.
    for (const auto &[first, second] : _recurrences.takeDue(states.size()))
        if (checkPeriod(first, second) && (!_periodEnd || second < *_periodEnd))
            _periodEnd = second;
    for (unsigned int j : _recurrences.repeated()) {
        const unsigned int candidate = _recurrences.firstOther(j);
        (ConsoleLine() << "Found candidate @index : " << j << " with " << candidate).writeTo(std::cout);
        if (_periodEnd == j) {
            (ConsoleLine() << "Found period @index : " << candidate << " to " << j).writeTo(std::cout);
            return Period(candidate, j);
        }
    }
    return std::nullopt;
}

template <typename G, typename P>
typename ExecutionFixPoint<G, P>::Period ExecutionFixPoint<G, P>::giveUp(unsigned int steps)
{
    std::cerr << "No period found after " << steps << (steps == 1 ? " step\n" : " steps\n");
    return {0, 0};
}

template <typename G, typename P>
typename ExecutionFixPoint<G, P>::Period ExecutionFixPoint<G, P>::basicKPeriodicAlgorithm(unsigned int bound)
{
    periodFound = false;
    if (!graph)
        return {0, 0};
    const vaxlor::TraceFlush flush(std::cout);
    indexNewStates();
    for (unsigned int steps = 0;;) {
        if (steps >= maxSteps || _stateBytes >= maxStateBytes)
            return giveUp(steps);
        ++steps;
        (ConsoleLine() << "Step " << steps).writeTo(std::cout);
        step();
        if (const std::optional<Period> period = findPeriod()) {
            periodFound = true;
            return *period;
        }
        if (steps == bound)
            return {0, 0};
        if (keepGoing && !keepGoing(steps))
            return {0, 0};
    }
}

template <typename G, typename P>
void ExecutionFixPoint<G, P>::updateSchedules(const Period &period)
{
    if (!graph || graph->nodes.empty())
        return;
    const auto [first, second] = period;
    if (first >= second)
        return;
    const std::size_t length = second - first;
    const std::size_t runLength = 2 * static_cast<std::size_t>(second) - first + 1;
    for (auto *node : graph->nodes) {
        if (!node)
            continue;
        BinaryWord &trace = node->_schedule.init;
        if (trace.size() < runLength)
            continue;
        node->_schedule.periodic.assign(trace.end() - static_cast<std::ptrdiff_t>(length), trace.end());
        trace.resize(trace.size() - length);
    }
}

template <typename G, typename P>
void ExecutionFixPoint<G, P>::dumpState(const Period &range) const
{
    const auto [first, second] = range;
    if (first >= states.size() || second >= states.size() || first > second)
        return;
    const vaxlor::TraceFlush flush(std::cout);
    for (std::size_t s = first; s <= second; ++s) {
        std::cout << "State [ " << s << "]\n";
        const FixPointState::Values &tokens = FixPointState::values(states[s].tokens);
        const FixPointState::Values &settings = FixPointState::values(states[s].settings);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const P arc = FixPointArc<P>::restore(tokens[k], settings.data() + k * FixPointArc<P>::settingCount);
            std::cout << "Arc [" << k << "] : " << arc << '\n';
        }
    }
}
