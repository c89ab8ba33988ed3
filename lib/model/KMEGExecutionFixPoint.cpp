#include "model/KMEGExecutionFixPoint.h"

#include "model/GraphKMEG.h"
#include "model/RoutingNode.h"
#include "model/TraceFlush.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

/// One console line assembled in place, then written at once: a search
/// writes millions of them, and piecewise stream insertion would cost more
/// than the search itself.
class TraceLine {
public:
    TraceLine &operator<<(std::string_view text)
    {
        const std::size_t n = std::min(text.size(), room - _length);
        text.copy(_text + _length, n);
        _length += n;
        return *this;
    }
    TraceLine &operator<<(unsigned int value)
    {
        const auto written = std::to_chars(_text + _length, _text + room, value);
        if (written.ec == std::errc())
            _length = static_cast<std::size_t>(written.ptr - _text);
        return *this;
    }
    /// Place's stream form, "Place[" initial tokens ":" tokens "]".
    TraceLine &operator<<(const Place &place)
    {
        return *this << "Place[" << place.initialTokens() << ":" << place.tokens() << "]";
    }
    void writeTo(std::ostream &out)
    {
        _text[_length++] = '\n';
        out.write(_text, static_cast<std::streamsize>(_length));
    }
    void appendTo(std::string &lines)
    {
        lines.append(_text, _length);
        lines.push_back('\n');
    }

private:
    // The longest line is a text of 28 characters and two numbers; one more
    // character for the newline.
    static constexpr std::size_t room = 63;
    char _text[room + 1];
    std::size_t _length = 0;
};

/// Where the cursor stands in the word it reads, the same for every step
/// count that reads the same letter next.
unsigned int canonicalPosition(const NSynchronousScheduler &scheduler)
{
    const std::size_t initLength = scheduler.word.init.size();
    const std::size_t period = scheduler.word.periodic.size();
    if (period == 0)
        return 0;
    if (scheduler.steps < initLength)
        return scheduler.steps;
    return static_cast<unsigned int>(initLength + (scheduler.steps - initLength) % period);
}

} // namespace

KMEGExecutionFixPoint::~KMEGExecutionFixPoint() = default;

bool KMEGExecutionFixPoint::hasInputNodes()
{
    if (!graph)
        return false;
    dontCarePlaces.clear();
    bool found = false;
    for (const NodeKMEG *node : graph->nodes) {
        if (!node || !node->inputs.empty())
            continue;
        found = true;
        for (Place *place : node->outputs)
            if (place)
                dontCarePlaces.push_back(place);
    }
    return found;
}

bool KMEGExecutionFixPoint::isDontCarePlace(const Place *place) const
{
    return std::find(dontCarePlaces.begin(), dontCarePlaces.end(), place) != dontCarePlaces.end();
}

void KMEGExecutionFixPoint::step()
{
    if (!graph)
        return;
    graph->step(false);
    push_state();
}

void KMEGExecutionFixPoint::push_state()
{
    if (!graph)
        return;
    const vaxlor::TraceFlush flush(std::cout);
    _tokens.clear();
    _initialTokens.clear();
    _positions.clear();
    _budgets.clear();
    // A state's lines go out in one write: a stream write per place costs
    // more than the line itself on a graph of thousands of places.
    std::string lines;
    for (const Place *place : graph->arcs) {
        if (!place)
            continue;
        if (isDontCarePlace(place)) {
            (TraceLine() << "Found dontCarePlace " << *place).appendTo(lines);
            continue;
        }
        _tokens.push_back(place->tokens());
        _initialTokens.push_back(place->initialTokens());
        (TraceLine() << "Place " << *place).appendTo(lines);
    }
    std::cout.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    for (const NodeKMEG *node : graph->nodes) {
        if (!node)
            continue;
        _budgets.push_back(node->remainingFirings);
        if (const NodeKMEGSchedule *routing = vaxlor::routingNode(*node))
            _positions.push_back(canonicalPosition(routing->scheduler));
    }
    // Unchanged parts are stored once, shared with the previous state.
    const KMEGState::Part none;
    const KMEGState *previous = states.empty() ? nullptr : &states.back();
    KMEGState state;
    state.tokens = KMEGState::shareOrCopy(_tokens, previous ? previous->tokens : none);
    state.initialTokens = KMEGState::shareOrCopy(_initialTokens, previous ? previous->initialTokens : none);
    state.scheduleIndexes = KMEGState::shareOrCopy(_positions, previous ? previous->scheduleIndexes : none);
    state.remainingFirings = KMEGState::shareOrCopy(_budgets, previous ? previous->remainingFirings : none);
    states.push_back(std::move(state));
}

std::pair<bool, unsigned int> KMEGExecutionFixPoint::firstStateCandidate(unsigned int from, unsigned int j) const
{
    const std::size_t count = states.size();
    if (from >= count || j >= count)
        return {false, 0};
    for (std::size_t i = from; i < count; ++i)
        if (i != j && states[j] == states[i])
            return {true, static_cast<unsigned int>(i)};
    return {false, 0};
}

bool KMEGExecutionFixPoint::checkPeriod(unsigned int a, unsigned int b) const
{
    const std::size_t count = states.size();
    if (a >= count || b >= count || a >= b)
        return false;
    const std::size_t length = b - a;
    if (b + length >= count)
        return false;
    for (std::size_t k = 0; k < length; ++k)
        if (!(states[a + k] == states[b + k]))
            return false;
    return true;
}

void KMEGExecutionFixPoint::indexNewStates()
{
    // States only grow during a run; anything else means the vector was
    // replaced, and the index starts over.
    if (states.size() < _recurrences.size()) {
        _recurrences.clear();
        _stateBytes = 0;
        _periodEnd.reset();
    }
    for (std::size_t k = _recurrences.size(); k < states.size(); ++k) {
        const KMEGState &state = states[k];
        _recurrences.append(state.hash(), [this, &state](unsigned int earlier) { return states[earlier] == state; });
        _stateBytes += state.byteSize({k > 0 ? &states[k - 1] : nullptr});
    }
}

std::optional<std::pair<unsigned int, unsigned int>> KMEGExecutionFixPoint::findPeriod()
{
    indexNewStates();
    // A stretch that repeats keeps repeating as states are added, so the
    // answer is the lowest confirmed end: the one a scan from index 0 meets
    // first.
    for (const auto &[first, second] : _recurrences.takeDue(states.size()))
        if (checkPeriod(first, second) && (!_periodEnd || second < *_periodEnd))
            _periodEnd = second;
    for (unsigned int j : _recurrences.repeated()) {
        (TraceLine() << "Found candidate @index : " << j).writeTo(std::cout);
        if (_periodEnd == j) {
            const unsigned int i = _recurrences.firstOther(j);
            (TraceLine() << "Found period @index : " << i << " to " << j).writeTo(std::cout);
            return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}

std::pair<unsigned int, unsigned int> KMEGExecutionFixPoint::basicKPeriodicAlgorithm()
{
    periodFound = false;
    if (!graph)
        return {0, 0};
    const vaxlor::TraceFlush flush(std::cout);
    indexNewStates();
    for (unsigned int steps = 0;;) {
        if (steps >= maxSteps || _stateBytes >= maxStateBytes) {
            std::cerr << "No period found after " << steps << (steps == 1 ? " step\n" : " steps\n");
            return {0, 0};
        }
        ++steps;
        std::cout << "Step " << steps << '\n';
        step();
        if (const auto period = findPeriod()) {
            periodFound = true;
            return *period;
        }
    }
}

void KMEGExecutionFixPoint::updateSchedules(const std::pair<unsigned int, unsigned int> &period)
{
    if (!graph || graph->nodes.empty())
        return;
    const auto [first, second] = period;
    if (first >= second)
        return;
    const std::size_t length = second - first;
    const std::size_t runLength = 2 * static_cast<std::size_t>(second) - first + 1;
    for (NodeKMEG *node : graph->nodes) {
        if (!node)
            continue;
        BinaryWord &trace = node->_schedule.init;
        if (trace.size() < runLength)
            continue;
        node->_schedule.periodic.assign(trace.end() - static_cast<std::ptrdiff_t>(length), trace.end());
        trace.resize(trace.size() - length);
    }
}
