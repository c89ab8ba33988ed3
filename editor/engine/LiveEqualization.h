#ifndef VAXLOR_EDITOR_ENGINE_LIVEEQUALIZATION_H
#define VAXLOR_EDITOR_ENGINE_LIVEEQUALIZATION_H

#include "analysis/Equalization.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

#include <algorithm>
#include <cstddef>
#include <vector>

/// The equalization record that a graph keeps from its last run, but only
/// while it still describes the graph. The drawing may change after a run
/// (places deleted, nodes rewired, back arcs rebuilt by capacity sizing), and
/// the record then holds pointers to arcs that may be gone: such a record is
/// answered as absent, and the check reads nothing through its pointers.
class LiveEqualization {
public:
    /// The record of the graph when every arc of its table still joins the
    /// two nodes it joined, and every circuit and latency is within range;
    /// null otherwise and for a null graph.
    template <typename G>
    static Equalization *of(G *graph);

    static const std::vector<Place *> &arcTable(const Equalization &record, const GraphMG *) { return record.arcsPlace; }
    static const std::vector<PlaceCapacity *> &arcTable(const Equalization &record, const GraphMGCapacity *)
    {
        return record.arcsPlaceCapacity;
    }
    static const std::vector<RelayStation *> &arcTable(const Equalization &record, const GraphLID *)
    {
        return record.arcsRelayStation;
    }

    /// Latency entry of an arc index; 0 outside the record's latencies.
    static double latency(const Equalization &record, std::size_t arc)
    {
        return arc < record.addLatencies.size() ? record.addLatencies[arc] : 0.0;
    }

private:
    static bool builtFrom(const Equalization &record, const GraphMG *graph) { return record.graphMG == graph; }
    static bool builtFrom(const Equalization &record, const GraphMGCapacity *graph)
    {
        return record.graphMGCapacity == graph;
    }
    static bool builtFrom(const Equalization &record, const GraphLID *graph) { return record.graphLID == graph; }

    template <typename T>
    static bool holds(const std::vector<T *> &arcs, const T *arc)
    {
        return std::find(arcs.begin(), arcs.end(), arc) != arcs.end();
    }

    template <typename G>
    static bool arcsStillJoinTheirNodes(const Equalization &record, const G &graph);
    static bool circuitsWithinRange(const Equalization &record, std::size_t nodes, std::size_t arcs);
};

template <typename G>
Equalization *LiveEqualization::of(G *graph)
{
    if (!graph || !graph->lastEqualization)
        return nullptr;
    const Equalization &record = *graph->lastEqualization;
    if (!builtFrom(record, graph) || record.adjList.size() != graph->nodes.size())
        return nullptr;
    if (!arcsStillJoinTheirNodes(record, *graph))
        return nullptr;
    if (!circuitsWithinRange(record, graph->nodes.size(), arcTable(record, graph).size()))
        return nullptr;
    return graph->lastEqualization;
}

template <typename G>
bool LiveEqualization::arcsStillJoinTheirNodes(const Equalization &record, const G &graph)
{
    // Arcs are numbered producer by producer in adjacency-list order, so the
    // e-th successor entry is the e-th arc of the table.
    const auto &table = arcTable(record, &graph);
    const std::size_t nodeCount = graph.nodes.size();
    std::size_t arc = 0;
    for (std::size_t producer = 0; producer < nodeCount; ++producer) {
        for (int consumer : record.adjList[producer]) {
            if (consumer < 0 || static_cast<std::size_t>(consumer) >= nodeCount || arc >= table.size())
                return false;
            const auto *from = graph.nodes[producer];
            const auto *to = graph.nodes[static_cast<std::size_t>(consumer)];
            const auto *place = table[arc++];
            if (!from || !to || !holds(from->outputs, place) || !holds(to->inputs, place))
                return false;
        }
    }
    return arc == table.size();
}

inline bool LiveEqualization::circuitsWithinRange(const Equalization &record, std::size_t nodes, std::size_t arcs)
{
    for (const Equalization::Circuit &circuit : record.circuits)
        for (const auto &[node, arc] : circuit)
            if (node < 0 || static_cast<std::size_t>(node) >= nodes || arc < 0 ||
                static_cast<std::size_t>(arc) >= arcs)
                return false;
    return true;
}

#endif
