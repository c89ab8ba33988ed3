#ifndef VAXLOR_MODEL_GRAPHLID_H
#define VAXLOR_MODEL_GRAPHLID_H

#include "model/Equalizable.h"
#include "model/Graph.h"
#include "model/GraphCapacity.h"
#include "model/NodeLI.h"
#include "model/RelayStation.h"
#include "model/WeightedASAPFixPointExecution.h"

#include <vector>

extern template class Graph<NodeLI, RelayStation>;

/// A latency-insensitive design: shell and transportation nodes joined by
/// relay stations. Every enabled node fires at every step; init() adds back
/// relay stations holding the free room of each station.
class GraphLID : public Graph<NodeLI, RelayStation>,
                 public GraphCapacity<RelayStation>,
                 public Equalizable,
                 public WeightedASAPFixPointExecution {
public:
    GraphLID() = default;
    /// Takes the given nodes and relay stations; builds no table.
    GraphLID(std::vector<NodeLI *> nodes, std::vector<RelayStation *> arcs);
    ~GraphLID() override;

    /// mark, then every callback when asked, then execute, then unmark.
    void step(bool callCallbacks) override;
    void mark() override;
    void execute() override;
    void unmark() override;
    /// Builds the back relay stations afresh and wires them into the nodes.
    void init() override;
    void equalization(bool weighted) override;
    /// Takes the back relay stations out of the nodes again; they stay owned.
    void clean();
};

#endif
