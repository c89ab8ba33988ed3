#ifndef VAXLOR_TESTS_ANALYSIS_CIRCUITRECORD_H
#define VAXLOR_TESTS_ANALYSIS_CIRCUITRECORD_H

#include "analysis/Equalization.h"
#include "model/GraphMG.h"

#include "support/ArcPool.h"

#include <vector>

namespace vaxlor::test {

/// A record over a marked graph's arc table whose circuits are given by the
/// tokens of their arcs: circuit c runs over fresh nodes and fresh arcs, one
/// per entry of circuitTokens[c]. For the analyses that read only tokens,
/// lengths and circuits.
struct CircuitRecord {
    explicit CircuitRecord(const std::vector<std::vector<unsigned int>> &circuitTokens)
    {
        record.graphMG = &graph;
        int node = 0;
        for (const std::vector<unsigned int> &tokens : circuitTokens) {
            Equalization::Circuit circuit;
            for (unsigned int t : tokens) {
                circuit.emplace_back(node++, static_cast<int>(record.arcsPlace.size()));
                record.arcsPlace.push_back(places.add(t));
            }
            record.circuits.push_back(circuit);
        }
    }

    GraphMG graph;
    ArcPool<Place> places;
    Equalization record;
};

} // namespace vaxlor::test

#endif
