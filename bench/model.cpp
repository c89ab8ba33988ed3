#include "model/BinaryWord.h"
#include "model/GraphKMEG.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/KMEGExecutionFixPoint.h"
#include "model/NSynchronousWord.h"
#include "model/NodeSDF.h"
#include "model/NodeTransitionKMEG.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <numeric>
#include <random>
#include <streambuf>
#include <unistd.h>
#include <utility>

namespace {

BinaryWord randomWord(std::size_t length, unsigned int seed)
{
    std::mt19937 random(seed);
    BinaryWord word;
    word.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        word.push_back(random() & 1u);
    return word;
}

void wordSizes(benchmark::internal::Benchmark *b) { b->Arg(10'000)->Arg(1'000'000); }

void BM_WordXor(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a ^ b);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordXor)->Apply(wordSizes);

void BM_WordOr(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a | b);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordOr)->Apply(wordSizes);

void BM_WordOn(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    const BinaryWord b = randomWord(a.occOfTrue(), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.on(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordOn)->Apply(wordSizes);

void BM_WordWhen(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1), b = randomWord(state.range(0), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.when(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordWhen)->Apply(wordSizes);

void BM_WordRotate(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.lrot(12345));
        benchmark::DoNotOptimize(a.rrot(12345));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WordRotate)->Apply(wordSizes);

void BM_WordShift(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.rsh(777, true));
        benchmark::DoNotOptimize(a << 777);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WordShift)->Apply(wordSizes);

void BM_WordRotationEquivalence(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    const BinaryWord b = a.lrot(static_cast<int>(state.range(0) / 3));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.isEquivalentModuloRotation(b));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordRotationEquivalence)->Apply(wordSizes);

void BM_WordTextRoundTrip(benchmark::State &state)
{
    const BinaryWord a = randomWord(state.range(0), 1);
    for (auto _ : state) {
        BinaryWord b;
        b.fromString(a.toString());
        benchmark::DoNotOptimize(b);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WordTextRoundTrip)->Apply(wordSizes);

void BM_NSynchronousTextRoundTrip(benchmark::State &state)
{
    NSynchronousWord word;
    word.init = randomWord(state.range(0) / 2, 1);
    word.periodic = randomWord(state.range(0) / 2, 2);
    for (auto _ : state) {
        NSynchronousWord copy;
        copy.fromString(word.toString());
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NSynchronousTextRoundTrip)->Apply(wordSizes);

/// A ring of n nodes, place i running from node i to node i + 1, with a
/// token on every other place so that half the nodes fire at each step.
template <typename G>
class Ring {
public:
    using Node = std::remove_pointer_t<typename decltype(G::nodes)::value_type>;
    using Arc = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;

    explicit Ring(std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            _nodes.push_back(std::make_unique<Node>());
            _arcs.push_back(std::make_unique<Arc>());
            _arcs.back()->setInitialTokens(i % 2);
            if constexpr (std::is_same_v<Arc, PlaceCapacity>)
                _arcs.back()->setCapacity(2);
            graph.nodes.push_back(_nodes.back().get());
            graph.arcs.push_back(_arcs.back().get());
        }
        for (std::size_t i = 0; i < n; ++i) {
            _nodes[i]->outputs.push_back(_arcs[i].get());
            _nodes[(i + 1) % n]->inputs.push_back(_arcs[i].get());
        }
    }

    void clearTraces()
    {
        for (auto &node : _nodes)
            node->_schedule.init.clear();
    }

    G graph;

private:
    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<std::unique_ptr<Arc>> _arcs;
};

void ringSizes(benchmark::internal::Benchmark *b) { b->Arg(1'000)->Arg(10'000)->Arg(100'000); }

void BM_MGRingBuildSrcAndTgt(benchmark::State &state)
{
    Ring<GraphMG> ring(state.range(0));
    for (auto _ : state) {
        ring.graph.buildSrcAndTgt();
        benchmark::DoNotOptimize(ring.graph.srcNodes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MGRingBuildSrcAndTgt)->Apply(ringSizes);

void BM_MGRing100Steps(benchmark::State &state)
{
    Ring<GraphMG> ring(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            ring.graph.step(false);
        state.PauseTiming();
        ring.clearTraces();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MGRing100Steps)->Apply(ringSizes);

void BM_MGCapacityRingInit(benchmark::State &state)
{
    Ring<GraphMGCapacity> ring(state.range(0));
    for (auto _ : state)
        ring.graph.init();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MGCapacityRingInit)->Apply(ringSizes);

void BM_MGCapacityRingClean(benchmark::State &state)
{
    Ring<GraphMGCapacity> ring(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ring.graph.init();
        state.ResumeTiming();
        ring.graph.clean();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MGCapacityRingClean)->Apply(ringSizes);

/// A ring of m KMEG transitions with one token: the token goes round in m
/// steps, so the fix-point search confirms the period after 2m + 1 steps.
class KMEGRing {
public:
    explicit KMEGRing(std::size_t m)
    {
        for (std::size_t i = 0; i < m; ++i) {
            _nodes.push_back(std::make_unique<NodeTransitionKMEG>());
            _places.push_back(std::make_unique<Place>());
            graph.nodes.push_back(_nodes.back().get());
            graph.arcs.push_back(_places.back().get());
        }
        _places.back()->setInitialTokens(1);
        for (std::size_t i = 0; i < m; ++i) {
            _nodes[i]->outputs.push_back(_places[i].get());
            _nodes[(i + 1) % m]->inputs.push_back(_places[i].get());
        }
    }

    GraphKMEG graph;

private:
    std::vector<std::unique_ptr<NodeTransitionKMEG>> _nodes;
    std::vector<std::unique_ptr<Place>> _places;
};

/// Swallows everything, so that the search's console lines cost their
/// formatting only.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

void runKMEGRingFixPoint(benchmark::State &state)
{
    const auto m = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ring = std::make_unique<KMEGRing>(m);
        KMEGExecutionFixPoint executor;
        executor.graph = &ring->graph;
        state.ResumeTiming();
        const auto period = executor.basicKPeriodicAlgorithm();
        executor.updateSchedules(period);
        if (period.second != m)
            state.SkipWithError("wrong period");
        state.PauseTiming();
        ring.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(2 * m + 1);
}

void kmegRingSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(50)->Arg(200)->Arg(1'000)->Unit(benchmark::kMillisecond);
}

void BM_KMEGRingFixPointSilent(benchmark::State &state)
{
    NullBuffer null;
    std::streambuf *previous = std::cout.rdbuf(&null);
    runKMEGRingFixPoint(state);
    std::cout.rdbuf(previous);
}
BENCHMARK(BM_KMEGRingFixPointSilent)->Apply(kmegRingSizes);

// Writes every trace line to the real standard output, flushing each: run
// with stdout sent to /dev/null and the report to a file
// (--benchmark_out=FILE --benchmark_out_format=console).
void BM_KMEGRingFixPointToStdout(benchmark::State &state)
{
    if (isatty(STDOUT_FILENO)) {
        state.SkipWithError("send stdout to /dev/null");
        return;
    }
    runKMEGRingFixPoint(state);
}
BENCHMARK(BM_KMEGRingFixPointToStdout)->Apply(kmegRingSizes);

/// One place of an SDF graph: its ends and rates.
struct SDFPlacePlan {
    std::size_t from, to;
    unsigned int produced, consumed;
};

/// The graph as an importer makes it: every actor and place allocated, wired
/// and listed in the graph.
class SDFGraph {
public:
    SDFGraph(std::size_t n, const std::vector<SDFPlacePlan> &plan)
    {
        _nodes.reserve(n);
        graph.nodes.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            _nodes.push_back(std::make_unique<NodeSDF>());
            graph.nodes.push_back(_nodes.back().get());
        }
        _places.reserve(plan.size());
        graph.arcs.reserve(plan.size());
        for (const SDFPlacePlan &p : plan) {
            _places.push_back(std::make_unique<Place>());
            Place *place = _places.back().get();
            _nodes[p.from]->outputs.push_back(place);
            _nodes[p.from]->outputWeights.push_back(p.produced);
            _nodes[p.to]->inputs.push_back(place);
            _nodes[p.to]->inputWeights.push_back(p.consumed);
            graph.arcs.push_back(place);
        }
    }

    GraphSDF graph;

private:
    std::vector<std::unique_ptr<NodeSDF>> _nodes;
    std::vector<std::unique_ptr<Place>> _places;
};

/// A chain of n actors, place i running from actor i to actor i + 1 at the
/// rates that rates(i) gives.
template <typename Rates>
std::vector<SDFPlacePlan> chainPlan(std::size_t n, Rates rates)
{
    std::vector<SDFPlacePlan> plan;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto [produced, consumed] = rates(i);
        plan.push_back({i, i + 1, produced, consumed});
    }
    return plan;
}

/// The places alternate the rates 2:3 and 3:2: the counts alternate 3 and 2
/// and stay small, so the work is the model's size.
std::vector<SDFPlacePlan> alternatingChainPlan(std::size_t n)
{
    return chainPlan(n, [](std::size_t i) {
        const bool even = i % 2 == 0;
        return std::pair<unsigned int, unsigned int>(even ? 2 : 3, even ? 3 : 2);
    });
}

/// Rates of 1 to 7 drawn at a fixed seed: a chain small enough for lp_solve
/// to be asked, with counts in the millions and beyond, which its branch and
/// bound reaches late or never.
std::vector<SDFPlacePlan> randomRateChainPlan(std::size_t n)
{
    std::mt19937 random(static_cast<unsigned int>(n));
    std::uniform_int_distribution<unsigned int> rate(1, 7);
    return chainPlan(n, [&](std::size_t) {
        const unsigned int produced = rate(random);
        return std::pair<unsigned int, unsigned int>(produced, rate(random));
    });
}

/// A random consistent SDF graph of n actors (fixed seed per size): a random
/// spanning tree and n / 2 more places between random actors, rates derived
/// from hidden counts of 1 to 12, so every cycle balances and the counts stay
/// small.
std::vector<SDFPlacePlan> randomSDFPlan(std::size_t n)
{
    std::mt19937 random(static_cast<unsigned int>(4409 * n));
    std::uniform_int_distribution<unsigned int> hiddenCount(1, 12), scale(1, 3);
    std::vector<unsigned int> hidden(n);
    for (unsigned int &count : hidden)
        count = hiddenCount(random);
    std::vector<SDFPlacePlan> plan;
    auto connect = [&](std::size_t from, std::size_t to) {
        const unsigned int divisor = std::gcd(hidden[from], hidden[to]);
        const unsigned int factor = scale(random);
        plan.push_back({from, to, factor * hidden[to] / divisor, factor * hidden[from] / divisor});
    };
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t other = random() % i;
        if (random() % 2 == 0)
            connect(other, i);
        else
            connect(i, other);
    }
    for (std::size_t k = 0; k < n / 2; ++k)
        connect(random() % n, random() % n);
    return plan;
}

using SDFPlan = std::vector<SDFPlacePlan> (*)(std::size_t);

/// The repetition-count run as Check Graph makes it, its trace swallowed:
/// what is left is the solve and the formatting of the trace, the printed
/// model included. The counter says whether counts were stored (1) or not
/// (0, as when they do not fit 32 bits).
void measureRepetitionCounts(benchmark::State &state, SDFPlan planOf, bool mustStore)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    SDFGraph sdf(n, planOf(n));
    NullBuffer null;
    std::streambuf *previousOut = std::cout.rdbuf(&null);
    std::streambuf *previousErr = std::cerr.rdbuf(&null);
    for (auto _ : state)
        sdf.graph.checkSafetyAndGetMinSumFiring();
    std::cout.rdbuf(previousOut);
    std::cerr.rdbuf(previousErr);
    if (mustStore && !sdf.graph.lpSolved)
        state.SkipWithError("no counts were stored");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["stored"] = sdf.graph.lpSolved ? 1 : 0;
}

void BM_SDFChainRepetitionCounts(benchmark::State &state)
{
    measureRepetitionCounts(state, alternatingChainPlan, true);
}
BENCHMARK(BM_SDFChainRepetitionCounts)->Arg(100)->Arg(1'000)->Arg(3'000)->Unit(benchmark::kMillisecond);

// Whatever lp_solve answers, the exact counts decide.
void BM_SDFRandomRateChainRepetitionCounts(benchmark::State &state)
{
    measureRepetitionCounts(state, randomRateChainPlan, false);
}
BENCHMARK(BM_SDFRandomRateChainRepetitionCounts)->Arg(30)->Arg(40)->Arg(50)->Unit(benchmark::kMillisecond);

void randomSDFSizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("actors")->Arg(1'000)->Arg(3'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

// What the repetition counts are measured against: making the graph.
void BM_RandomSDFBuild(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<SDFPlacePlan> plan = randomSDFPlan(n);
    for (auto _ : state) {
        SDFGraph sdf(n, plan);
        benchmark::DoNotOptimize(sdf.graph.nodes.data());
    }
    state.counters["places"] = static_cast<double>(plan.size());
}
BENCHMARK(BM_RandomSDFBuild)->Apply(randomSDFSizes);

void BM_RandomSDFRepetitionCounts(benchmark::State &state) { measureRepetitionCounts(state, randomSDFPlan, true); }
BENCHMARK(BM_RandomSDFRepetitionCounts)->Apply(randomSDFSizes);

} // namespace
