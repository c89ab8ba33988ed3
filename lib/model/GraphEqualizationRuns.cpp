// The equalization runs of the marked and LID graphs: a fresh record built
// from the graph, its circuits, and the integer latency-equalization program.
// The graph keeps the record of its last run and owns it, also when the
// circuit search stopped early: the record then says so and holds no
// latencies.

#include "analysis/Equalization.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

namespace {

template <typename G>
void runEqualization(G &graph, void (Equalization::*build)(G *), bool weighted)
{
    delete graph.lastEqualization;
    graph.lastEqualization = nullptr;
    graph.lastEqualization = new Equalization();
    Equalization &record = *graph.lastEqualization;
    (record.*build)(&graph);
    record.circuitSearch = graph.circuitSearch;
    record.findCircuits();
    record.buildAndSolveLP(true, weighted);
    // The graph's progress callbacks serve this run only; the record outlives it.
    record.circuitSearch.progress = nullptr;
    record.circuitSearch.solveProgress = nullptr;
}

} // namespace

void GraphMG::equalization(bool weighted) { runEqualization(*this, &Equalization::buildAdjListFromMG, weighted); }

void GraphMGCapacity::equalization(bool weighted)
{
    runEqualization(*this, &Equalization::buildAdjListFromMGCapacity, weighted);
}

void GraphLID::equalization(bool weighted) { runEqualization(*this, &Equalization::buildAdjListFromLID, weighted); }
