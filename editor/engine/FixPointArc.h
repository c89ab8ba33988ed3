#ifndef VAXLOR_EDITOR_ENGINE_FIXPOINTARC_H
#define VAXLOR_EDITOR_ENGINE_FIXPOINTARC_H

#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <cstddef>
#include <vector>

/// How a fix-point run keeps an arc of type P in a compact state: its current
/// tokens, and the counters that a step never changes ("settings"). Two arcs
/// are equal in a state exactly when their arc type's equality operator says
/// so; restore rebuilds an arc that prints like the original.
template <typename P>
struct FixPointArc;

template <>
struct FixPointArc<Place> {
    static constexpr std::size_t settingCount = 1;
    static unsigned int tokens(const Place &place) { return place.tokens(); }
    static void appendSettings(const Place &place, std::vector<unsigned int> &settings)
    {
        settings.push_back(place.initialTokens());
    }
    static Place restore(unsigned int tokens, const unsigned int *settings)
    {
        Place place;
        place.setInitialTokens(settings[0]);
        place.setTokens(tokens);
        return place;
    }
};

template <>
struct FixPointArc<PlaceCapacity> {
    static constexpr std::size_t settingCount = 2;
    static unsigned int tokens(const PlaceCapacity &place) { return place.tokens(); }
    static void appendSettings(const PlaceCapacity &place, std::vector<unsigned int> &settings)
    {
        settings.push_back(place.initialTokens());
        settings.push_back(place.capacity());
    }
    static PlaceCapacity restore(unsigned int tokens, const unsigned int *settings)
    {
        PlaceCapacity place;
        place.setInitialTokens(settings[0]);
        place.setTokens(tokens);
        place.setCapacity(settings[1]);
        return place;
    }
};

template <>
struct FixPointArc<RelayStation> {
    static constexpr std::size_t settingCount = 1;
    static unsigned int tokens(const RelayStation &station) { return station.tokens; }
    static void appendSettings(const RelayStation &station, std::vector<unsigned int> &settings)
    {
        settings.push_back(station.initialTokens);
    }
    static RelayStation restore(unsigned int tokens, const unsigned int *settings)
    {
        RelayStation station;
        station.initialTokens = settings[0];
        station.tokens = tokens;
        return station;
    }
};

#endif
