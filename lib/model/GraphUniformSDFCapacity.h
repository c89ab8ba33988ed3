#ifndef VAXLOR_MODEL_GRAPHUNIFORMSDFCAPACITY_H
#define VAXLOR_MODEL_GRAPHUNIFORMSDFCAPACITY_H

#include "model/Graph.h"
#include "model/GraphCapacity.h"
#include "model/GraphSDF_safety.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"

extern template class Graph<NodeUniformSDFCapacity, PlaceCapacity>;

/// A uniform SDF graph with place capacities, bounded by the back places of
/// init(). Its nodes have no budget, so it has no firing policy.
class GraphUniformSDFCapacity : public Graph<NodeUniformSDFCapacity, PlaceCapacity>,
                                public GraphCapacity<PlaceCapacity>,
                                public GraphSDF_safety {
public:
    GraphUniformSDFCapacity() = default;
    ~GraphUniformSDFCapacity() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    void unmark() override;
    /// Builds the back places afresh and wires them into the nodes; each node's
    /// one weight serves its back places too.
    void init() override;
    void checkSafetyAndGetMinSumFiring() override;
    /// Takes the back places out of the nodes again; they stay owned.
    void clean();
};

#endif
