#ifndef VAXLOR_MODEL_GRAPHCAPACITY_H
#define VAXLOR_MODEL_GRAPHCAPACITY_H

#include <string>
#include <vector>

class PlaceCapacity;
class RelayStation;

/// Bounded buffers as pairs of arcs: besides each forward arc, init() adds a
/// back arc from consumer to producer holding the free room, so a producer
/// fires only while room is left. The graph owns the back arcs; entry i
/// belongs to the graph's forward arc i.
template <typename P>
class GraphCapacity {
public:
    GraphCapacity() = default;
    GraphCapacity(const GraphCapacity &) = delete;
    GraphCapacity &operator=(const GraphCapacity &) = delete;
    /// Deletes the back arcs.
    virtual ~GraphCapacity();

    virtual void init() = 0;

    /// One text per forward arc whose marking exceeds its room (a place
    /// whose capacity is below its initial tokens, a relay station holding
    /// more than two tokens): init() gives its back arc no room, since a
    /// negative count cannot be held.
    static std::vector<std::string> overfullArcs(const std::vector<P *> &forwardArcs);

    bool backpressure_initialized = false;
    std::vector<P *> arcs_backpressure;

protected:
    /// Deletes the current back arcs and makes one per forward arc (null for a
    /// null entry), its room computed from the forward arc's marking.
    void rebuildBackArcs(const std::vector<P *> &forwardArcs);
};

extern template class GraphCapacity<PlaceCapacity>;
extern template class GraphCapacity<RelayStation>;

#endif
