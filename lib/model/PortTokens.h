#ifndef VAXLOR_MODEL_PORTTOKENS_H
#define VAXLOR_MODEL_PORTTOKENS_H

#include <cstddef>
#include <vector>

// Token movement over a node's port vector. Ports are indexed by the port
// number of the drawing, and an unconnected port is a null slot: it neither
// enables nor blocks a node, and nothing is taken from or added to it.
namespace vaxlor::ports {

/// A port without a weight entry moves one token.
inline unsigned int weightAt(const std::vector<unsigned int> &weights, std::size_t port)
{
    return port < weights.size() ? weights[port] : 1u;
}

struct PerPortRate {
    const std::vector<unsigned int> &weights;
    unsigned int operator()(std::size_t port) const { return weightAt(weights, port); }
};

struct UniformRate {
    unsigned int weight;
    unsigned int operator()(std::size_t) const { return weight; }
};

template <typename P, typename Rate>
bool everyPlaceHolds(const std::vector<P *> &places, Rate rate)
{
    for (std::size_t port = 0; port < places.size(); ++port)
        if (places[port] && places[port]->tokens() < rate(port))
            return false;
    return true;
}

template <typename P, typename Rate>
void takeFrom(const std::vector<P *> &places, Rate rate)
{
    for (std::size_t port = 0; port < places.size(); ++port)
        if (P *place = places[port])
            place->setTokens(place->tokens() - rate(port));
}

template <typename P, typename Rate>
void addTo(const std::vector<P *> &places, Rate rate)
{
    for (std::size_t port = 0; port < places.size(); ++port)
        if (P *place = places[port])
            place->setTokens(place->tokens() + rate(port));
}

template <typename P>
void takeOneEach(const std::vector<P *> &places)
{
    for (P *place : places)
        if (place)
            place->tokensDec();
}

template <typename P>
void addOneEach(const std::vector<P *> &places)
{
    for (P *place : places)
        if (place)
            place->tokensInc();
}

} // namespace vaxlor::ports

#endif
