#include "model/GraphMG.h"
#include "writers/CodeGenCPP.h"
#include "writers/CodeGenDOT.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// A marked graph ring: node i produces into place i, which node i + 1
/// consumes; one token on the last place.
struct MGRing {
    explicit MGRing(std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            nodes.push_back(std::make_unique<NodeMG>());
            nodes.back()->name = "n" + std::to_string(i);
            places.push_back(std::make_unique<Place>());
            graph.nodes.push_back(nodes.back().get());
            graph.arcs.push_back(places.back().get());
        }
        for (std::size_t i = 0; i < size; ++i) {
            graph.nodes[i]->outputs.push_back(graph.arcs[i]);
            graph.nodes[(i + 1) % size]->inputs.push_back(graph.arcs[i]);
        }
        graph.arcs.back()->setInitialTokens(1);
    }

    std::vector<std::unique_ptr<NodeMG>> nodes;
    std::vector<std::unique_ptr<Place>> places;
    GraphMG graph;
};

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

} // namespace
