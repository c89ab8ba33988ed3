#ifndef VAXLOR_MODEL_GRAPHMGCAPACITY_H
#define VAXLOR_MODEL_GRAPHMGCAPACITY_H

#include "model/Equalizable.h"
#include "model/Graph.h"
#include "model/GraphCapacity.h"
#include "model/NodeMGCapacity.h"
#include "model/PlaceCapacity.h"
#include "model/WeightedASAPFixPointExecution.h"

extern template class Graph<NodeMGCapacity, PlaceCapacity>;

/// A marked graph with place capacities, bounded by the back places of init().
/// It has no firing policy: every enabled node fires at every step.
class GraphMGCapacity : public Graph<NodeMGCapacity, PlaceCapacity>,
                        public Equalizable,
                        public GraphCapacity<PlaceCapacity>,
                        public WeightedASAPFixPointExecution {
public:
    GraphMGCapacity() = default;
    ~GraphMGCapacity() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    void unmark() override;
    /// Builds the back places afresh and wires them into the nodes.
    void init() override;
    void equalization(bool weighted) override;
    /// Takes the back places out of the nodes again; they stay owned.
    virtual void clean();

    /// Writes the structure (nodes, ports, arcs, back places) to stdout.
    void dump() const;
};

#endif
