#include "model/GraphCapacity.h"

#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <iostream>

namespace {

// A room below zero (a capacity under the initial tokens, a relay station
// holding more than two) would wrap to some 4e9 tokens and let the producer
// run away; the back arc gets no room instead and the user is told.
unsigned int roomOrZero(unsigned int size, unsigned int used) { return used > size ? 0 : size - used; }

PlaceCapacity *makeBackArc(const PlaceCapacity &forward)
{
    const unsigned int capacity = forward.capacity();
    const unsigned int initial = forward.initialTokens();
    if (initial > capacity)
        std::cerr << "Place \"" << forward.name << "\" has a capacity of " << capacity << " below its "
                  << initial << " initial tokens: its back place gets 0 tokens\n";
    auto *back = new PlaceCapacity;
    back->setInitialTokens(roomOrZero(capacity, initial));
    back->setTokens(roomOrZero(capacity, initial));
    return back;
}

RelayStation *makeBackArc(const RelayStation &forward)
{
    constexpr unsigned int slots = 2;
    if (forward.initialTokens > slots || forward.tokens > slots)
        std::cerr << "Relay station \"" << forward.name
                  << "\" holds more than 2 tokens: its back relay station gets 0 tokens\n";
    auto *back = new RelayStation;
    back->initialTokens = roomOrZero(slots, forward.initialTokens);
    back->tokens = roomOrZero(slots, forward.tokens);
    back->capacity = slots;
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

template class GraphCapacity<PlaceCapacity>;
template class GraphCapacity<RelayStation>;
