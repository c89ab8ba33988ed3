#ifndef VAXLOR_MODEL_GRAPHSDFCAPACITY_H
#define VAXLOR_MODEL_GRAPHSDFCAPACITY_H

#include "model/Graph.h"
#include "model/GraphCapacity.h"
#include "model/GraphSDF_safety.h"
#include "model/NodeSDFCapacity.h"
#include "model/PlaceCapacity.h"

extern template class Graph<NodeSDFCapacity, PlaceCapacity>;

/// An SDF graph with place capacities, bounded by the back places of init().
/// Its nodes have no budget, so it has no firing policy.
class GraphSDFCapacity : public Graph<NodeSDFCapacity, PlaceCapacity>,
                         public GraphCapacity<PlaceCapacity>,
                         public GraphSDF_safety {
public:
    GraphSDFCapacity() = default;
    ~GraphSDFCapacity() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    void unmark() override;
    /// Builds the back places afresh and wires them, with their weights, into
    /// the nodes.
    void init() override;
    void checkSafetyAndGetMinSumFiring() override;
    /// Takes the back places and their weights out of the nodes again.
    void clean();
};

#endif
