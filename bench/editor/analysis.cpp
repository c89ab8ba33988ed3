// The analysis commands on marked graphs shaped as ladders: a top rail left
// to right, a bottom rail right to left, and rungs both ways every few
// nodes, so every pair of rungs closes a circuit (r rungs: r(r - 1)/2 + r
// circuits). Check Graph runs after an equalization; capacity sizing on the
// same ladder with one-slot places, whose back places make many slow circuits.
// Run: build/bench/editor/bench_editor_analysis (traces go to a null stream).

#include "analysis/Equalization.h"
#include "app/CheckGraphReport.h"
#include "engine/CapacitySizing.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/PlaceCapacity.h"
#include "scene/DiagramSceneMyMode.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <streambuf>
#include <vector>

namespace {

/// Discards what the analyses trace, so the figures are the analyses'.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

class SilencedConsole {
public:
    SilencedConsole() : _out(std::cout.rdbuf(&_null)), _err(std::cerr.rdbuf(&_null)) {}
    ~SilencedConsole()
    {
        std::cout.rdbuf(_out);
        std::cerr.rdbuf(_err);
    }

private:
    NullBuffer _null;
    std::streambuf *_out;
    std::streambuf *_err;
};

/// A ladder graph of kind G and the nodes and places it points to.
template <typename G, typename Node, typename Arc>
class Ladder {
public:
    /// nodes: both rails together; a rung pair every `spacing` positions.
    Ladder(std::size_t nodes, std::size_t spacing, unsigned int railTokens, unsigned int capacity)
    {
        const std::size_t half = nodes / 2;
        for (std::size_t i = 0; i < 2 * half; ++i) {
            _nodes.push_back(std::make_unique<Node>());
            graph->nodes.push_back(_nodes.back().get());
        }
        for (std::size_t i = 0; i + 1 < half; ++i) {
            connect(i, i + 1, railTokens, capacity);
            connect(half + i + 1, half + i, railTokens, capacity);
        }
        for (std::size_t p = 0; p < half; p += spacing) {
            connect(p, half + p, railTokens, capacity);
            connect(half + p, p, 1, capacity);
        }
    }

    std::unique_ptr<G> graph = std::make_unique<G>();

private:
    void connect(std::size_t from, std::size_t to, unsigned int tokens, unsigned int capacity)
    {
        _arcs.push_back(std::make_unique<Arc>());
        Arc *arc = _arcs.back().get();
        arc->setInitialTokens(tokens);
        if constexpr (std::is_same_v<Arc, PlaceCapacity>)
            arc->setCapacity(capacity < tokens ? tokens : capacity);
        _nodes[from]->outputs.push_back(arc);
        _nodes[to]->inputs.push_back(arc);
        graph->arcs.push_back(arc);
    }

    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<std::unique_ptr<Arc>> _arcs;
};

// Ten rungs: 55 circuits, the longest through every node.
std::size_t spacingFor(std::size_t nodes) { return nodes / 20; }

void BM_CheckGraphAfterEqualization(benchmark::State &state)
{
    const auto nodes = static_cast<std::size_t>(state.range(0));
    Ladder<GraphMG, NodeMG, Place> ladder(nodes, spacingFor(nodes), 0, 0);
    SilencedConsole silenced;
    DiagramSceneMyMode mode;
    mode.setGraphMG(ladder.graph.release());
    mode.graphMG()->equalization(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckGraphReport::write(mode, nullptr));
    state.counters["circuits"] = double(mode.graphMG()->lastEqualization->circuits.size());
}
BENCHMARK(BM_CheckGraphAfterEqualization)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CapacitySizing(benchmark::State &state)
{
    const auto nodes = static_cast<std::size_t>(state.range(0));
    // Every forward place full (one token in one slot): the forward circuits
    // run at 1/1, every circuit through a back place is slower.
    Ladder<GraphMGCapacity, NodeMGCapacity, PlaceCapacity> ladder(nodes, spacingFor(nodes), 1, 1);
    SilencedConsole silenced;
    CapacitySizing sizing;
    for (auto _ : state) {
        sizing.reset();
        sizing.sizingGraphMGCapacity = ladder.graph.get();
        sizing.sizeCapacitiesMGCapacity();
        sizing.deleteSizingModel();
    }
    state.counters["slowCircuits"] = double(sizing.sizingCircuits.size());
    state.counters["addedUnits"] = sizing.objective;
}
BENCHMARK(BM_CapacitySizing)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

