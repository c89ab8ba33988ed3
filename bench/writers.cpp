#include "model/GraphMG.h"
#include "model/GraphSDF.h"
#include "writers/CodeGenCPP.h"
#include "writers/CodeGenDOT.h"
#include "writers/CodeGenIPXACT.h"
#include "writers/CodeGenUMLMarte.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The texts of the large rings run to tens of megabytes. glibc maps blocks
// above 32 MB afresh on every allocation and unmaps them when freed, so each
// iteration would pay the page faults of its whole text again (slow in a
// sandboxed kernel: about 0.7 s per 80 MB here, more than writing the text).
// Keeping freed memory in the process measures the writers.
const bool keepFreedMemory = [] {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

/// A ring of nodes N in a graph G: node i produces into place i, which node
/// i + 1 consumes; one token on the last place. SDF nodes produce 2 and
/// consume 3 tokens per firing.
template <typename G, typename N>
struct Ring {
    explicit Ring(std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            nodes.push_back(std::make_unique<N>());
            nodes.back()->name = "n" + std::to_string(i);
            places.push_back(std::make_unique<Place>());
            graph.nodes.push_back(nodes.back().get());
            graph.arcs.push_back(places.back().get());
        }
        for (std::size_t i = 0; i < size; ++i) {
            graph.nodes[i]->outputs.push_back(graph.arcs[i]);
            graph.nodes[(i + 1) % size]->inputs.push_back(graph.arcs[i]);
            if constexpr (std::is_same_v<N, NodeSDF>) {
                graph.nodes[i]->outputWeights.push_back(2);
                graph.nodes[(i + 1) % size]->inputWeights.push_back(3);
            }
        }
        graph.arcs.back()->setInitialTokens(1);
    }

    std::vector<std::unique_ptr<N>> nodes;
    std::vector<std::unique_ptr<Place>> places;
    G graph;
};

using MGRing = Ring<GraphMG, NodeMG>;
using SDFRing = Ring<GraphSDF, NodeSDF>;

void ringSizes(benchmark::internal::Benchmark *b)
{
    b->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

template <typename Writer>
void exportRing(benchmark::State &state, std::string (*text)(Writer &))
{
    MGRing ring(state.range(0));
    Writer writer;
    writer.setGraphMG(&ring.graph);
    writer.setMode(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(text(writer));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CppBodyOfMGRing(benchmark::State &state)
{
    exportRing<CodeGenCPP>(state, [](CodeGenCPP &writer) { return writer.generateBody(); });
}
BENCHMARK(BM_CppBodyOfMGRing)->Apply(ringSizes);

void BM_DotTextOfMGRing(benchmark::State &state)
{
    exportRing<CodeGenDOT>(state, [](CodeGenDOT &writer) { return writer.generateHeader() + writer.generateBody(); });
}
BENCHMARK(BM_DotTextOfMGRing)->Apply(ringSizes);

void selectRing(CodeGen &writer, GraphMG &graph)
{
    writer.setGraphMG(&graph);
    writer.setMode(1);
}

void selectRing(CodeGen &writer, GraphSDF &graph)
{
    writer.setGraphSDF(&graph);
    writer.setMode(3);
}

/// The two texts that the export command writes into its file.
template <typename R>
void exportUMLMarteRing(benchmark::State &state)
{
    R ring(state.range(0));
    CodeGenUMLMarte writer;
    selectRing(writer, ring.graph);
    // An untimed pass first maps the memory that the timed passes reuse.
    benchmark::DoNotOptimize(writer.generateBody());
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.generateHeader());
        benchmark::DoNotOptimize(writer.generateBody());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UMLMarteDocumentOfMGRing(benchmark::State &state) { exportUMLMarteRing<MGRing>(state); }
BENCHMARK(BM_UMLMarteDocumentOfMGRing)->Apply(ringSizes);

void BM_UMLMarteDocumentOfSDFRing(benchmark::State &state) { exportUMLMarteRing<SDFRing>(state); }
BENCHMARK(BM_UMLMarteDocumentOfSDFRing)->Apply(ringSizes);

/// A marked graph ring with a chord from every node i to node (i + 7) mod n,
/// one token on each place: every node has two inputs and two outputs.
struct MGChordRing {
    explicit MGChordRing(std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            nodes.push_back(std::make_unique<NodeMG>());
            graph.nodes.push_back(nodes.back().get());
        }
        for (std::size_t i = 0; i < size; ++i) {
            join(i, (i + 1) % size);
            join(i, (i + 7) % size);
        }
    }

    void join(std::size_t from, std::size_t to)
    {
        places.push_back(std::make_unique<Place>());
        Place *place = places.back().get();
        place->setInitialTokens(1);
        graph.arcs.push_back(place);
        graph.nodes[from]->outputs.push_back(place);
        graph.nodes[to]->inputs.push_back(place);
    }

    std::vector<std::unique_ptr<NodeMG>> nodes;
    std::vector<std::unique_ptr<Place>> places;
    GraphMG graph;
};

void BM_IpxactDesignAndComponentsOfMGChordRing(benchmark::State &state)
{
    MGChordRing ring(state.range(0));
    CodeGenIPXACT writer;
    writer.setGraphMG(&ring.graph);
    writer.setMode(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.generateBody());
        benchmark::DoNotOptimize(writer.getAllComponents());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IpxactDesignAndComponentsOfMGChordRing)
    ->Arg(16384)
    ->Arg(65536)
    // The first run writes into memory that the process has yet to touch;
    // the later ones show the writer's own cost.
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
