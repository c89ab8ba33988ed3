#ifndef VAXLOR_TESTS_SUPPORT_PLACESGRAPH_H
#define VAXLOR_TESTS_SUPPORT_PLACESGRAPH_H

#include "analysis/Equalization.h"
#include "model/GraphMG.h"
#include "model/NodeMG.h"

#include "support/GraphFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace vaxlor::test {

/// A marked graph given by its places, each "from->to:tokens", over the
/// nodes 0 up to the largest named, and its record with its circuits found.
struct PlacesGraph {
    explicit PlacesGraph(const std::vector<std::string> &places)
    {
        std::vector<std::tuple<int, int, unsigned int>> arcs;
        int nodes = 0;
        for (const std::string &place : places) {
            const std::size_t arrow = place.find("->");
            const std::size_t colon = place.find(':');
            arcs.emplace_back(std::stoi(place.substr(0, arrow)), std::stoi(place.substr(arrow + 2, colon - arrow - 2)),
                              static_cast<unsigned int>(std::stoul(place.substr(colon + 1))));
            nodes = std::max({nodes, std::get<0>(arcs.back()) + 1, std::get<1>(arcs.back()) + 1});
        }
        std::vector<NodeMG *> node;
        for (int i = 0; i < nodes; ++i)
            node.push_back(f.add<NodeMG>("n" + std::to_string(i)));
        for (const auto &[from, to, tokens] : arcs)
            f.connect(node[static_cast<std::size_t>(from)], node[static_cast<std::size_t>(to)], tokens);
        record.buildAdjListFromMG(&f.graph);
        record.findCircuits();
    }

    GraphFixture<GraphMG> f;
    Equalization record;
};

/// Hands add the rows of the latency-equalization program of a record as
/// it writes them: per circuit, its arcs, the critical token count t, and
/// tc l - lc t.
template <typename Add>
void addEqualizationRows(const Equalization &record, Add add)
{
    const Equalization::CountPair critical = record.throughput(record.circuits);
    for (const Equalization::Circuit &circuit : record.circuits) {
        std::vector<int> arcs;
        for (const auto &entry : circuit)
            arcs.push_back(entry.second);
        const std::int64_t tokens = record.countTokensCircuit(circuit);
        add(arcs, std::int64_t{critical.first},
            tokens * critical.second - static_cast<std::int64_t>(circuit.size()) * critical.first);
    }
}

} // namespace vaxlor::test

#endif
