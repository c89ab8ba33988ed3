// The fix-point search of the Run command on marked graphs: one-token rings
// (the marking comes back after n steps, the period is confirmed after
// 2n + 1) and random strongly connected graphs.
// Run: build/bench/editor/bench_editor_simulation
// The *ToStdout cases write every trace line: send stdout to /dev/null and the
// report to a file (--benchmark_out=FILE --benchmark_out_format=console).

#include "engine/ExecutionFixPoint.h"
#include "model/GraphMG.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <numeric>
#include <random>
#include <streambuf>
#include <unistd.h>
#include <vector>

namespace {

using Executor = ExecutionFixPoint<GraphMG, Place>;

/// A marked graph with the nodes and places it points to.
class MarkedGraph {
public:
    explicit MarkedGraph(std::size_t nodeCount)
    {
        for (std::size_t i = 0; i < nodeCount; ++i) {
            _nodes.push_back(std::make_unique<NodeMG>());
            graph.nodes.push_back(_nodes.back().get());
        }
    }

    void connect(std::size_t producer, std::size_t consumer, unsigned int tokens)
    {
        _places.push_back(std::make_unique<Place>());
        Place *place = _places.back().get();
        place->setInitialTokens(tokens);
        _nodes[producer]->outputs.push_back(place);
        _nodes[consumer]->inputs.push_back(place);
        graph.arcs.push_back(place);
    }

    GraphMG graph;

private:
    std::vector<std::unique_ptr<NodeMG>> _nodes;
    std::vector<std::unique_ptr<Place>> _places;
};

/// Node i feeds node i + 1; one token, on the place back to node 0.
std::unique_ptr<MarkedGraph> ring(std::size_t n)
{
    auto g = std::make_unique<MarkedGraph>(n);
    for (std::size_t i = 0; i < n; ++i)
        g->connect(i, (i + 1) % n, i + 1 == n ? 1 : 0);
    return g;
}

/// A circuit through every node in random order, without tokens but one,
/// plus two random arcs per node with one or two tokens each: strongly
/// connected, and every circuit holds a token, so it never deadlocks.
std::unique_ptr<MarkedGraph> randomStronglyConnected(std::size_t n)
{
    std::mt19937 random(2024);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    auto g = std::make_unique<MarkedGraph>(n);
    for (std::size_t i = 0; i < n; ++i)
        g->connect(order[i], order[(i + 1) % n], i == 0 ? 1 : 0);
    for (std::size_t k = 0; k < 2 * n; ++k)
        g->connect(random() % n, random() % n, 1 + random() % 2);
    return g;
}

/// Swallows everything, so that the trace lines cost their formatting only.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

/// Searches the graph from its initial marking to its fix point (or the
/// bound) and splits the traces, as Run does.
template <typename Make>
void searchFixPoint(benchmark::State &state, Make make, unsigned int bound)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::size_t steps = 0;
    std::size_t stateBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<MarkedGraph> g = make(n);
        auto executor = std::make_unique<Executor>();
        executor->graph = &g->graph;
        state.ResumeTiming();
        const auto period = executor->basicKPeriodicAlgorithm(bound);
        executor->updateSchedules(period);
        state.PauseTiming();
        if (bound == 0 && !executor->periodFound)
            state.SkipWithError("no period found");
        steps = executor->states.size();
        stateBytes = executor->stateBytes();
        executor.reset();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["state_MiB"] = static_cast<double>(stateBytes) / (1 << 20);
    state.counters["time_per_step"] = benchmark::Counter(static_cast<double>(steps) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Runs with std::cout sent to a null buffer.
template <typename Make>
void searchSilently(benchmark::State &state, Make make, unsigned int bound = 0)
{
    NullBuffer null;
    std::streambuf *previous = std::cout.rdbuf(&null);
    searchFixPoint(state, make, bound);
    std::cout.rdbuf(previous);
}

/// Runs with every line written to the real standard output and flushed.
template <typename Make>
void searchToStdout(benchmark::State &state, Make make)
{
    if (isatty(STDOUT_FILENO)) {
        state.SkipWithError("send stdout to /dev/null");
        return;
    }
    searchFixPoint(state, make, 0);
}

void ringSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
}

void randomSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
}

void BM_RingFixPointSilent(benchmark::State &state) { searchSilently(state, ring); }
BENCHMARK(BM_RingFixPointSilent)->Apply(ringSizes);

void BM_RingFixPointToStdout(benchmark::State &state) { searchToStdout(state, ring); }
BENCHMARK(BM_RingFixPointToStdout)->Apply(ringSizes);

void BM_RandomStronglyConnectedFixPointSilent(benchmark::State &state)
{
    searchSilently(state, randomStronglyConnected);
}
BENCHMARK(BM_RandomStronglyConnectedFixPointSilent)->Apply(randomSizes);

void BM_RandomStronglyConnectedFixPointToStdout(benchmark::State &state)
{
    searchToStdout(state, randomStronglyConnected);
}
BENCHMARK(BM_RandomStronglyConnectedFixPointToStdout)->Apply(randomSizes);

// The 3000-node ring stopped after k steps, before any marking comes back:
// time_per_step must not grow with k.
void BM_Ring3000StepsBeforeRepeating(benchmark::State &state)
{
    const auto bound = static_cast<unsigned int>(state.range(1));
    searchSilently(state, ring, bound);
}
BENCHMARK(BM_Ring3000StepsBeforeRepeating)
    ->Args({3000, 500})
    ->Args({3000, 1000})
    ->Args({3000, 2000})
    ->Args({3000, 3000})
    ->Unit(benchmark::kMillisecond);

} // namespace

