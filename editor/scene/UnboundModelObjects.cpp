/*
 * Takes ownership of the nodes, places and relay stations handed to it as raw pointers, and
 * deletes them when the record itself is destroyed.
 */
#include "scene/UnboundModelObjects.h"

#include "model/Node.h"
#include "model/Place.h"
#include "model/RelayStation.h"

UnboundModelObjects::UnboundModelObjects() = default;

// Defined here, where the included headers complete the three types that the unique_ptr members
// delete.
UnboundModelObjects::~UnboundModelObjects() = default;

void UnboundModelObjects::adopt(Node *node)
{
    _nodes.emplace_back(node);
}

void UnboundModelObjects::adopt(Place *place)
{
    _places.emplace_back(place);
}

void UnboundModelObjects::adopt(RelayStation *station)
{
    _stations.emplace_back(station);
}

std::size_t UnboundModelObjects::size() const
{
    return _nodes.size() + _places.size() + _stations.size();
}
