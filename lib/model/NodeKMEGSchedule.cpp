/*
 * Turns a routing letter into a port lookup; with one port, true yields null and false yields port
 * 0.
 */
#include "model/NodeKMEGSchedule.h"

NodeKMEGSchedule::~NodeKMEGSchedule() = default;

Place *NodeKMEGSchedule::routed(const std::vector<Place *> &ports, bool letter)
{
    const std::size_t port = letter ? 1 : 0;
    return port < ports.size() ? ports[port] : nullptr;
}
