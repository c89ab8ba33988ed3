#include "model/GraphCapacity.h"

#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <iostream>
#include <string>
#include <utility>

namespace {

// A room below zero (a capacity under the initial tokens, a relay station
// holding more than two) would wrap to some 4e9 tokens and let the producer
// run away; the back arc gets no room instead and the user is told.
unsigned int roomOrZero(unsigned int size, unsigned int used) { return used > size ? 0 : size - used; }

constexpr unsigned int relayStationSlots = 2;

/// Why the back arc gets no room, or the empty text when the marking fits.
std::string overfull(const PlaceCapacity &forward)
{
    const unsigned int capacity = forward.capacity();
    const unsigned int initial = forward.initialTokens();
    if (initial <= capacity)
        return {};
    return "Place \"" + forward.name + "\" has a capacity of " + std::to_string(capacity) + " below its "
           + std::to_string(initial) + " initial tokens: its back place gets 0 tokens";
}

std::string overfull(const RelayStation &forward)
{
    if (forward.initialTokens <= relayStationSlots && forward.tokens <= relayStationSlots)
        return {};
    return "Relay station \"" + forward.name + "\" holds more than 2 tokens: its back relay station gets 0 tokens";
}

void reportOverfull(const std::string &text)
{
    if (!text.empty())
        std::cerr << text << '\n';
}

PlaceCapacity *makeBackArc(const PlaceCapacity &forward)
{
    reportOverfull(overfull(forward));
    const unsigned int room = roomOrZero(forward.capacity(), forward.initialTokens());
    auto *back = new PlaceCapacity;
    back->setInitialTokens(room);
    back->setTokens(room);
    return back;
}

RelayStation *makeBackArc(const RelayStation &forward)
{
    reportOverfull(overfull(forward));
    auto *back = new RelayStation;
    back->initialTokens = roomOrZero(relayStationSlots, forward.initialTokens);
    back->tokens = roomOrZero(relayStationSlots, forward.tokens);
    back->capacity = relayStationSlots;
    return back;
}

} // namespace

template <typename P>
GraphCapacity<P>::~GraphCapacity()
{
    for (P *back : arcs_backpressure)
        delete back;
}

template <typename P>
void GraphCapacity<P>::rebuildBackArcs(const std::vector<P *> &forwardArcs)
{
    for (P *back : arcs_backpressure)
        delete back;
    arcs_backpressure.clear();
    arcs_backpressure.reserve(forwardArcs.size());
    for (const P *forward : forwardArcs)
        arcs_backpressure.push_back(forward ? makeBackArc(*forward) : nullptr);
}

template <typename P>
std::vector<std::string> GraphCapacity<P>::overfullArcs(const std::vector<P *> &forwardArcs)
{
    std::vector<std::string> texts;
    for (const P *forward : forwardArcs) {
        if (!forward)
            continue;
        std::string text = overfull(*forward);
        if (!text.empty())
            texts.push_back(std::move(text));
    }
    return texts;
}

template class GraphCapacity<PlaceCapacity>;
template class GraphCapacity<RelayStation>;
