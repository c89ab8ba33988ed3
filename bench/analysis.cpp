#include "analysis/Equalization.h"
#include "analysis/johnson_all_circuits.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/hawick_circuits.hpp>
#include <boost/graph/howard_cycle_ratio.hpp>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>

// Circuit enumeration side by side with Boost's hawick_circuits on the same
// graphs; both store every circuit they find. The equalization record's
// adjacency builders on long rings, and the critical ratio of a ring with
// chords and of random marked graphs, from the circuit list and without it,
// side by side with Boost's minimum_cycle_ratio (Howard's algorithm).

namespace {

// By default glibc gives freed memory at the top of the heap back to the
// kernel and maps large blocks afresh, with thresholds that move with the
// allocation history. A loop that builds and frees megabytes of circuits then
// pays page faults (slow in a sandboxed kernel) for one side and not the
// other, by luck. Keeping freed memory in the process measures the code.
const bool keepFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

using AdjacencyList = johnson_all_circuits::AdjacencyList;

AdjacencyList completeDigraph(int n)
{
    AdjacencyList adj(n);
    for (int u = 0; u < n; ++u) {
        for (int w = 0; w < n; ++w) {
            if (w != u)
                adj[u].push_back(w);
        }
    }
    return adj;
}

// 100 strongly connected blocks of 20 nodes and 28 arcs (a random
// Hamiltonian cycle and 8 more arcs, no parallel arcs), joined by 100 arcs
// from one block to the next, so that every circuit stays in its block.
AdjacencyList chainedBlocks()
{
    constexpr int blocks = 100, blockSize = 20, extraArcs = 8, links = 100;
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> local(0, blockSize - 1);
    AdjacencyList adj(blocks * blockSize);
    for (int b = 0; b < blocks; ++b) {
        const int base = b * blockSize;
        std::vector<int> order(blockSize);
        std::iota(order.begin(), order.end(), base);
        std::shuffle(order.begin(), order.end(), random);
        std::set<std::pair<int, int>> arcs;
        for (int i = 0; i < blockSize; ++i)
            arcs.emplace(order[i], order[(i + 1) % blockSize]);
        while (arcs.size() < blockSize + extraArcs) {
            const int u = base + local(random), w = base + local(random);
            if (u != w)
                arcs.emplace(u, w);
        }
        std::vector<std::pair<int, int>> shuffled(arcs.begin(), arcs.end());
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        for (const auto &[u, w] : shuffled)
            adj[u].push_back(w);
    }
    for (int k = 0; k < links; ++k) {
        const int b = k % (blocks - 1);
        adj[b * blockSize + local(random)].push_back((b + 1) * blockSize + local(random));
    }
    return adj;
}

AdjacencyList ring(int n)
{
    AdjacencyList adj(n);
    for (int u = 0; u < n; ++u)
        adj[u].push_back((u + 1) % n);
    return adj;
}

std::vector<int> identity(std::size_t n)
{
    std::vector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The whole use as the analyses make it: load the lists, enumerate, take the
// copy of the result.
template <typename Enumerate>
void runJohnson(benchmark::State &state, const AdjacencyList &adj, Enumerate enumerate)
{
    const std::vector<int> ids = identity(adj.size());
    std::size_t circuits = 0;
    for (auto _ : state) {
        johnson_all_circuits johnson;
        johnson.init(adj, ids);
        johnson.initEdges();
        circuits = enumerate(johnson);
        benchmark::ClobberMemory();
    }
    state.counters["circuits"] = static_cast<double>(circuits);
}

std::size_t arcForm(johnson_all_circuits &j) { return j.getElementaryCyclesEdges().size(); }
std::size_t nodeForm(johnson_all_circuits &j) { return j.getElementaryCycles().size(); }
std::size_t arcFormMoved(johnson_all_circuits &j) { return std::move(j).getElementaryCyclesEdges().size(); }
std::size_t nodeFormMoved(johnson_all_circuits &j) { return std::move(j).getElementaryCycles().size(); }
std::size_t countOnly(johnson_all_circuits &j) { return j.getElementaryCyclesENUM(); }

// The list kept in the object and a copy returned.
void BM_JohnsonArcs(benchmark::State &state, const AdjacencyList &adj) { runJohnson(state, adj, arcForm); }
void BM_JohnsonNodes(benchmark::State &state, const AdjacencyList &adj) { runJohnson(state, adj, nodeForm); }
// The list moved out of an object about to go.
void BM_JohnsonArcsMoved(benchmark::State &state, const AdjacencyList &adj) { runJohnson(state, adj, arcFormMoved); }
void BM_JohnsonNodesMoved(benchmark::State &state, const AdjacencyList &adj)
{
    runJohnson(state, adj, nodeFormMoved);
}
void BM_JohnsonCount(benchmark::State &state, const AdjacencyList &adj) { runJohnson(state, adj, countOnly); }

struct CopyingVisitor {
    std::vector<std::vector<std::size_t>> *circuits;

    template <typename Path, typename Graph>
    void cycle(const Path &path, const Graph &) const
    {
        circuits->emplace_back(path.begin(), path.end());
    }
};

struct CountingVisitor {
    std::size_t *circuits;

    template <typename Path, typename Graph>
    void cycle(const Path &, const Graph &) const
    {
        ++*circuits;
    }
};

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

BoostGraph boostGraph(const AdjacencyList &adj)
{
    BoostGraph graph(adj.size());
    for (std::size_t u = 0; u < adj.size(); ++u) {
        for (int w : adj[u])
            boost::add_edge(u, static_cast<std::size_t>(w), graph);
    }
    return graph;
}

void BM_HawickCircuits(benchmark::State &state, const AdjacencyList &adj)
{
    const BoostGraph graph = boostGraph(adj);
    std::size_t circuits = 0;
    for (auto _ : state) {
        std::vector<std::vector<std::size_t>> found;
        boost::hawick_circuits(graph, CopyingVisitor{&found});
        circuits = found.size();
        benchmark::ClobberMemory();
    }
    state.counters["circuits"] = static_cast<double>(circuits);
}

// The search alone, to set against the count-only enumeration.
void BM_HawickCount(benchmark::State &state, const AdjacencyList &adj)
{
    const BoostGraph graph = boostGraph(adj);
    std::size_t circuits = 0;
    for (auto _ : state) {
        circuits = 0;
        boost::hawick_circuits(graph, CountingVisitor{&circuits});
        benchmark::DoNotOptimize(circuits);
    }
    state.counters["circuits"] = static_cast<double>(circuits);
}

#define VAXLOR_SIDE_BY_SIDE(function)                                                            \
    BENCHMARK_CAPTURE(function, K7, completeDigraph(7))->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(function, K8, completeDigraph(8))->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(function, K9, completeDigraph(9))->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(function, ChainedBlocks, chainedBlocks())->Unit(benchmark::kMillisecond)

VAXLOR_SIDE_BY_SIDE(BM_HawickCircuits);
VAXLOR_SIDE_BY_SIDE(BM_HawickCount);
VAXLOR_SIDE_BY_SIDE(BM_JohnsonArcs);
VAXLOR_SIDE_BY_SIDE(BM_JohnsonNodes);
VAXLOR_SIDE_BY_SIDE(BM_JohnsonArcsMoved);
VAXLOR_SIDE_BY_SIDE(BM_JohnsonNodesMoved);
VAXLOR_SIDE_BY_SIDE(BM_JohnsonCount);

// Boost's recursive search overflows the call stack on the long rings.
void BM_JohnsonRingArcs(benchmark::State &state) { runJohnson(state, ring(static_cast<int>(state.range(0))), arcForm); }
void BM_JohnsonRingCount(benchmark::State &state)
{
    runJohnson(state, ring(static_cast<int>(state.range(0))), countOnly);
}

void rings(benchmark::internal::Benchmark *b)
{
    b->ArgName("n")->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_JohnsonRingArcs)->Apply(rings);
BENCHMARK(BM_JohnsonRingCount)->Apply(rings);

// A marked graph (or one with capacities) with the nodes and places it
// points to. Node i feeds node i + 1, and the last one node 0.
template <typename G, typename N, typename P>
struct BenchGraph {
    G graph;
    std::vector<std::unique_ptr<N>> nodes;
    std::vector<std::unique_ptr<P>> places;
    /// Producer and consumer of every place, in the order of places.
    std::vector<std::pair<int, int>> ends;

    N *node(int i) { return nodes[static_cast<std::size_t>(i)].get(); }

    void addNodes(int n)
    {
        for (int i = 0; i < n; ++i) {
            nodes.push_back(std::make_unique<N>());
            graph.nodes.push_back(nodes.back().get());
        }
    }

    void connect(int from, int to, unsigned int tokens)
    {
        places.push_back(std::make_unique<P>());
        P *place = places.back().get();
        place->setInitialTokens(tokens);
        node(from)->outputs.push_back(place);
        node(to)->inputs.push_back(place);
        graph.arcs.push_back(place);
        ends.emplace_back(from, to);
    }

    void closeRing(int n, unsigned int tokens)
    {
        addNodes(n);
        for (int i = 0; i < n; ++i)
            connect(i, (i + 1) % n, i == 0 ? tokens : 0);
    }
};

using MGRing = BenchGraph<GraphMG, NodeMG, Place>;
using MGCapacityRing = BenchGraph<GraphMGCapacity, NodeMGCapacity, PlaceCapacity>;

void BM_BuildAdjListFromMG(benchmark::State &state)
{
    MGRing ring;
    ring.closeRing(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMG(&ring.graph);
        benchmark::DoNotOptimize(record.adjList.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first build wires the back places (init()); the timed builds find
// them in place, so each ring has twice as many arcs as nodes.
void BM_BuildAdjListFromMGCapacity(benchmark::State &state)
{
    MGCapacityRing ring;
    ring.closeRing(static_cast<int>(state.range(0)), 0);
    for (const auto &place : ring.places)
        place->setCapacity(1);
    Equalization first;
    first.buildAdjListFromMGCapacity(&ring.graph);
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMGCapacity(&ring.graph);
        benchmark::DoNotOptimize(record.adjList.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BuildAdjListFromMG)->Apply(rings);
BENCHMARK(BM_BuildAdjListFromMGCapacity)->Apply(rings);

// A ring of 2000 nodes with 0 to 2 tokens per arc and 12 chords between
// random nodes, with 1 to 3 tokens each: strongly connected, with a few
// thousand elementary circuits.
constexpr int chordedRingSize = 2000;
constexpr int chords = 12;

MGRing &chordedRing()
{
    static MGRing graph;
    if (!graph.nodes.empty())
        return graph;
    std::mt19937 random(1103);
    std::uniform_int_distribution<unsigned int> ringTokens(0, 2), chordTokens(1, 3);
    std::uniform_int_distribution<int> anyNode(0, chordedRingSize - 1);
    graph.addNodes(chordedRingSize);
    for (int i = 0; i < chordedRingSize; ++i)
        graph.connect(i, (i + 1) % chordedRingSize, ringTokens(random));
    for (int k = 0; k < chords; ++k)
        graph.connect(anyNode(random), anyNode(random), chordTokens(random));
    return graph;
}

// Boost's reference: weight = initial tokens, time = 1 per arc.
using RatioGraph = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS, boost::property<boost::vertex_index_t, int>,
    boost::property<boost::edge_weight_t, double, boost::property<boost::edge_weight2_t, double>>>;

RatioGraph ratioGraph(MGRing &ring)
{
    Equalization record;
    record.buildAdjListFromMG(&ring.graph);
    RatioGraph graph(record.adjList.size());
    std::size_t arc = 0;
    for (std::size_t u = 0; u < record.adjList.size(); ++u)
        for (int w : record.adjList[u]) {
            const auto edge = boost::add_edge(u, static_cast<std::size_t>(w), graph).first;
            boost::put(boost::edge_weight, graph, edge, record.arcsPlace[arc++]->initialTokens());
            boost::put(boost::edge_weight2, graph, edge, 1.0);
        }
    return graph;
}

double howardRatio(const RatioGraph &graph)
{
    return boost::minimum_cycle_ratio(graph, boost::get(boost::vertex_index, graph),
                                      boost::get(boost::edge_weight, graph), boost::get(boost::edge_weight2, graph));
}

// What a throughput query costs from the graph: the adjacency list, every
// elementary circuit, then the critical pair.
void BM_ThroughputChordedRing(benchmark::State &state)
{
    MGRing &ring = chordedRing();
    const double reference = howardRatio(ratioGraph(ring));
    Equalization::CountPair critical{0, 0};
    std::size_t circuits = 0;
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMG(&ring.graph);
        record.findCircuits();
        critical = record.throughput(record.circuits);
        circuits = record.circuits.size();
        benchmark::ClobberMemory();
    }
    const double ratio = static_cast<double>(critical.first) / critical.second;
    if (std::fabs(ratio - reference) > 1e-9)
        state.SkipWithError("the critical ratio differs from minimum_cycle_ratio");
    state.counters["circuits"] = static_cast<double>(circuits);
    state.counters["ratio"] = ratio;
}

void BM_HowardChordedRing(benchmark::State &state)
{
    const RatioGraph graph = ratioGraph(chordedRing());
    double ratio = 0;
    for (auto _ : state) {
        ratio = howardRatio(graph);
        benchmark::DoNotOptimize(ratio);
    }
    state.counters["ratio"] = ratio;
}

// The critical ratio without any circuit list, from the graph (adjacency
// list included), checked against Boost.
void measureCriticalRatio(benchmark::State &state, MGRing &graph)
{
    const double reference = howardRatio(ratioGraph(graph));
    Equalization::CountPair critical{0, 0};
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMG(&graph.graph);
        critical = record.criticalRatio();
        benchmark::DoNotOptimize(critical);
    }
    const double ratio = static_cast<double>(critical.first) / critical.second;
    if (std::fabs(ratio - reference) > 1e-9)
        state.SkipWithError("the critical ratio differs from minimum_cycle_ratio");
    state.counters["ratio"] = ratio;
}

void BM_CriticalRatioChordedRing(benchmark::State &state) { measureCriticalRatio(state, chordedRing()); }

BENCHMARK(BM_ThroughputChordedRing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HowardChordedRing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriticalRatioChordedRing)->Unit(benchmark::kMillisecond);

// Latency equalization of a ring of 200 nodes with chords, the shape of
// program that lp_solve's branch and bound does not finish when it is given
// it as written (seeds 2 and 5 are short of the optimum after 20 s): nodes
// on a ring, a token on about one ring arc in ten (arc 0 always), chords
// between random nodes with 1 or 2 tokens. The circuits are found once; a
// run makes the program, solves it and reads the latencies back.
MGRing &ringWithChords(int chords, unsigned int seed)
{
    static std::map<std::pair<int, unsigned int>, std::unique_ptr<MGRing>> graphs;
    std::unique_ptr<MGRing> &graph = graphs[{chords, seed}];
    if (graph)
        return *graph;
    constexpr int n = 200;
    graph = std::make_unique<MGRing>();
    std::mt19937 random(seed);
    std::bernoulli_distribution ringToken(0.1);
    std::uniform_int_distribution<int> anyNode(0, n - 1);
    std::uniform_int_distribution<unsigned int> chordTokens(1, 2);
    graph->addNodes(n);
    for (int i = 0; i < n; ++i)
        graph->connect(i, (i + 1) % n, i == 0 || ringToken(random) ? 1 : 0);
    for (int k = 0; k < chords; ++k) {
        const int from = anyNode(random);
        graph->connect(from, anyNode(random), chordTokens(random));
    }
    return *graph;
}

// The trace of a solve goes nowhere: the benchmark measures the work.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char *, std::streamsize count) override { return count; }
};

void BM_EqualizationRingWithChords(benchmark::State &state)
{
    MGRing &graph = ringWithChords(static_cast<int>(state.range(0)), static_cast<unsigned int>(state.range(1)));
    Equalization record;
    record.buildAdjListFromMG(&graph.graph);
    record.findCircuits();
    NullBuffer null;
    std::streambuf *const previous = std::cout.rdbuf(&null);
    for (auto _ : state) {
        record.buildAndSolveLP(true, state.range(2) != 0);
        benchmark::DoNotOptimize(record.addLatencies.data());
    }
    std::cout.rdbuf(previous);
    state.counters["circuits"] = static_cast<double>(record.circuits.size());
    state.counters["latencies"] = record.overallAddLatencies();
}

BENCHMARK(BM_EqualizationRingWithChords)
    ->ArgNames({"chords", "seed", "weighted"})
    ->Args({5, 2, 0})
    ->Args({10, 3, 0})
    ->Args({20, 4, 0})
    ->Args({30, 5, 0})
    ->Args({40, 6, 0})
    ->Args({50, 8, 0})
    // Weighted by the circuits through each arc, these once kept the
    // search proving an optimum found at once for minutes.
    ->Args({15, 8, 1})
    ->Args({25, 8, 1})
    ->Args({25, 17, 1})
    ->Args({30, 2, 1})
    ->Args({30, 8, 1})
    ->Args({30, 10, 1})
    ->Args({30, 19, 1})
    ->Args({35, 2, 1})
    ->Args({35, 8, 1})
    ->Args({35, 15, 1})
    ->Args({35, 19, 1})
    ->Args({40, 2, 1})
    ->Args({40, 7, 1})
    ->Args({40, 8, 1})
    ->Args({40, 19, 1})
    ->Unit(benchmark::kMillisecond);

// A random strongly connected marked graph of n nodes and 1.5 n arcs: a
// random Hamiltonian cycle and n / 2 more arcs between random distinct
// nodes, 0 to 2 tokens on each arc, at least one on the cycle. Its circuits
// grow exponentially with n: some ten thousand at 100 nodes, millions at
// 150, more than any memory at 200.
MGRing &randomMG(int n)
{
    static std::map<int, std::unique_ptr<MGRing>> graphs;
    std::unique_ptr<MGRing> &graph = graphs[n];
    if (graph)
        return *graph;
    graph = std::make_unique<MGRing>();
    std::mt19937 random(static_cast<unsigned int>(7919 * n));
    std::uniform_int_distribution<unsigned int> tokens(0, 2);
    std::uniform_int_distribution<int> anyNode(0, n - 1);
    graph->addNodes(n);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < n; ++i)
        graph->connect(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>((i + 1) % n)],
                       i == 0 ? 1 : tokens(random));
    for (int k = 0; k < n / 2;) {
        const int u = anyNode(random), w = anyNode(random);
        if (u == w)
            continue;
        graph->connect(u, w, tokens(random));
        ++k;
    }
    return *graph;
}

void randomMGs(benchmark::internal::Benchmark *b)
{
    b->ArgName("n")->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
}

// The throughput as the circuit list gives it: adjacency list, every
// circuit, critical pair. Past the memory limit the list is incomplete,
// which the counter says; the pair of an incomplete list is no result.
void BM_ThroughputRandomMG(benchmark::State &state)
{
    MGRing &graph = randomMG(static_cast<int>(state.range(0)));
    std::size_t circuits = 0;
    bool complete = true;
    Equalization::CountPair critical{0, 0};
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMG(&graph.graph);
        record.findCircuits();
        complete = record.circuitsComplete();
        critical = record.throughput(record.circuits);
        circuits = record.circuits.size();
        benchmark::ClobberMemory();
    }
    state.counters["circuits"] = static_cast<double>(circuits);
    state.counters["complete"] = complete ? 1 : 0;
    if (complete)
        state.counters["ratio"] = static_cast<double>(critical.first) / critical.second;
}

void BM_CriticalRatioRandomMG(benchmark::State &state)
{
    measureCriticalRatio(state, randomMG(static_cast<int>(state.range(0))));
}

void BM_HowardRandomMG(benchmark::State &state)
{
    const RatioGraph graph = ratioGraph(randomMG(static_cast<int>(state.range(0))));
    double ratio = 0;
    for (auto _ : state) {
        ratio = howardRatio(graph);
        benchmark::DoNotOptimize(ratio);
    }
    state.counters["ratio"] = ratio;
}

BENCHMARK(BM_ThroughputRandomMG)->Apply(randomMGs)->Iterations(1);
BENCHMARK(BM_CriticalRatioRandomMG)->Apply(randomMGs);
BENCHMARK(BM_HowardRandomMG)->Apply(randomMGs);

// The adjacency list of a random marked graph next to Boost's construction
// of the same graph, arc by arc in the order of the places: both cost the
// nodes plus the arcs, so their ratio must stay flat as the graph grows.
void BM_BuildAdjListFromRandomMG(benchmark::State &state)
{
    MGRing &graph = randomMG(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Equalization record;
        record.buildAdjListFromMG(&graph.graph);
        benchmark::DoNotOptimize(record.adjList.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(graph.places.size()));
}

void BM_BoostAdjacencyListRandomMG(benchmark::State &state)
{
    const MGRing &graph = randomMG(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BoostGraph boost(graph.nodes.size());
        for (const auto &[from, to] : graph.ends)
            boost::add_edge(static_cast<std::size_t>(from), static_cast<std::size_t>(to), boost);
        benchmark::DoNotOptimize(&boost);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(graph.places.size()));
}

void adjacencySizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("n")->Arg(100)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BuildAdjListFromRandomMG)->Apply(adjacencySizes);
BENCHMARK(BM_BoostAdjacencyListRandomMG)->Apply(adjacencySizes);

} // namespace
