#ifndef VAXLOR_READERS_IPXACT_BUILDSTEPS_H
#define VAXLOR_READERS_IPXACT_BUILDSTEPS_H

#include "readers/IPXACT_Records.h"

#include <string>
#include <vector>

class NSynchronousWord;
class NodeSDF_base;
class NodeUniformSDF_base;
class Place;
class PlaceCapacity;
class RelayStation;

// The steps that every IP-XACT graph builder takes to turn the vendor
// extension texts of one instance's component into model values. Counts go
// through parseUnsignedNumber, so a bad text is named with its instance.
namespace vaxlor::ipxact {

/// Reads a schedule or routing text into `word`, except "()", which leaves
/// the word as it is; an empty text gives an empty word.
void readWord(NSynchronousWord &word, const std::string &text);

/// Initial and current tokens from "pelta:initial_tokens".
void readPlace(Place &place, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance);
/// Also the capacity from "pelta:capacity".
void readPlace(PlaceCapacity &place, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance);
/// Initial and current tokens; the station has no setters.
void readPlace(RelayStation &station, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance);

/// The per-port weights, in the order of their elements.
void readRates(NodeSDF_base &node, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance);
/// The one weight of a uniform node.
void readRates(NodeUniformSDF_base &node, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance);

/// Pads each weight list with 1 up to the last place attached on its side,
/// with one line on standard error naming the node, so that every attached
/// place has a weight of its own.
void padRates(NodeSDF_base &node, std::size_t inputsInUse, std::size_t outputsInUse, const std::string &nodeName);

/// The slots of a place vector up to its last non-null entry.
template <typename P>
std::size_t slotsInUse(const std::vector<P *> &places)
{
    std::size_t used = places.size();
    while (used > 0 && !places[used - 1])
        --used;
    return used;
}

/// The number of the component's wire ports of that direction.
unsigned int countPorts(const IPXACT_COMPONENT &component, IPXACT_PORT::direction_t direction);

/// Grows `places` with null slots to `size` entries; never shrinks it.
template <typename P>
void growTo(std::vector<P *> &places, std::size_t size)
{
    if (places.size() < size)
        places.resize(size, nullptr);
}

/// Writes the two lines of a builder whose interconnection does not join a
/// node to a place of its kind.
void reportRoleError(const char *signature);

/// Writes `text` followed by `number` as one flushed line.
void reportLine(const char *text, std::size_t number);
/// Writes `text` as one flushed line.
void reportLine(const char *text);

} // namespace vaxlor::ipxact

#endif
