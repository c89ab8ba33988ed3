#ifndef VAXLOR_TESTS_SUPPORT_ARCPOOL_H
#define VAXLOR_TESTS_SUPPORT_ARCPOOL_H

#include "model/Place.h"
#include "model/RelayStation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vaxlor::test {

/// A port slot of a fixture: the tokens of the arc it joins, or no arc at all.
using Slot = std::optional<unsigned int>;
inline constexpr Slot unconnected = std::nullopt;

inline unsigned int tokensOf(const Place &place) { return place.tokens(); }
inline unsigned int tokensOf(const RelayStation &station) { return station.tokens; }
inline void setMarking(Place &place, unsigned int tokens) { place.setInitialTokens(tokens); }
inline void setMarking(RelayStation &station, unsigned int tokens)
{
    station.initialTokens = tokens;
    station.tokens = tokens;
}

/// Owns the arcs of a fixture, as the editor's items own them in the program.
template <typename Arc>
class ArcPool {
public:
    Arc *add(unsigned int tokens = 0, const std::string &name = {})
    {
        _arcs.push_back(std::make_unique<Arc>());
        Arc *arc = _arcs.back().get();
        setMarking(*arc, tokens);
        arc->name = name;
        return arc;
    }

    /// One new arc per connected slot, null for an unconnected one.
    std::vector<Arc *> ports(const std::vector<Slot> &slots)
    {
        std::vector<Arc *> result;
        for (const Slot &slot : slots)
            result.push_back(slot ? add(*slot) : nullptr);
        return result;
    }

private:
    std::vector<std::unique_ptr<Arc>> _arcs;
};

/// The tokens on each port, unconnected ports as empty slots.
template <typename Arc>
std::vector<Slot> marking(const std::vector<Arc *> &ports)
{
    std::vector<Slot> result;
    for (const Arc *arc : ports)
        result.push_back(arc ? Slot(tokensOf(*arc)) : unconnected);
    return result;
}

} // namespace vaxlor::test

#endif
