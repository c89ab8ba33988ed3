// The critical ratio of a graph (least tokens per arc over its circuits)
// without listing its circuits, which can be exponentially many.
//
// Boost's minimum_cycle_ratio (Howard's policy iteration) finds a circuit at
// or near the least ratio in floating point: it stops improving below a
// tolerance and after a fixed number of rounds, so its circuit is only a
// candidate. With the candidate's exact ratio t / l, arc e gets the integer
// weight tokens(e) * l - t; a circuit of negative weight is slower than the
// candidate and becomes the next candidate, until none is left. The shortest
// distances of that last check are potentials under which every arc of a
// critical circuit has reduced cost 0, and every circuit made of such arcs is
// critical: the circuit reported is the first one found among them, which
// does not depend on Boost's search.

#include "analysis/Equalization.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/howard_cycle_ratio.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

namespace {

// Weights are products of a token count and a length (64 bits each at most)
// and distances add up to one per node of such products.
using Wide = __int128;

struct RatioArc {
    int from;
    int to;
    int index;
    std::uint64_t tokens;
};

/// The arcs of an adjacency list, out-arcs of each node together in list
/// order, entries towards no node left out.
class RatioGraph {
public:
    template <typename Tokens>
    RatioGraph(const std::vector<std::vector<int>> &adjList, Tokens tokensOf)
        : nodeCount(static_cast<int>(adjList.size()))
    {
        firstArc.push_back(0);
        int index = 0;
        for (int u = 0; u < nodeCount; ++u) {
            for (int w : adjList[static_cast<std::size_t>(u)]) {
                if (w >= 0 && w < nodeCount) {
                    arcs.push_back({u, w, index, tokensOf(index)});
                    totalTokens += arcs.back().tokens;
                }
                ++index;
            }
            firstArc.push_back(static_cast<int>(arcs.size()));
        }
    }

    /// (tokens, length) of a list of arc positions.
    std::pair<std::uint64_t, std::uint64_t> ratioOf(const std::vector<int> &cycle) const
    {
        std::uint64_t tokens = 0;
        for (int p : cycle)
            tokens += arcs[static_cast<std::size_t>(p)].tokens;
        return {tokens, cycle.size()};
    }

    int nodeCount;
    std::vector<RatioArc> arcs;
    /// The out-arcs of u are the positions firstArc[u] to firstArc[u + 1] - 1.
    std::vector<int> firstArc;
    std::uint64_t totalTokens = 0;
};

/// Boost's candidate circuit as arc positions; empty when it found none.
std::vector<int> howardCandidate(const RatioGraph &graph)
{
    using Graph = boost::adjacency_list<
        boost::vecS, boost::vecS, boost::directedS, boost::property<boost::vertex_index_t, int>,
        boost::property<boost::edge_weight_t, double,
                        boost::property<boost::edge_weight2_t, double, boost::property<boost::edge_index_t, int>>>>;
    // Boost answers "no circuit" for a least ratio that reaches its bound,
    // the total weight, as a single circuit holding every token (or none)
    // does. One more node with a loop of more tokens than the graph holds
    // raises the bound above every real circuit; it is never a candidate
    // while the graph has a circuit of its own.
    const int loopNode = graph.nodeCount;
    Graph boostGraph(static_cast<std::size_t>(graph.nodeCount) + 1);
    for (std::size_t p = 0; p < graph.arcs.size(); ++p) {
        const RatioArc &arc = graph.arcs[p];
        boost::add_edge(arc.from, arc.to,
                        {static_cast<double>(arc.tokens), {1.0, static_cast<int>(p)}}, boostGraph);
    }
    boost::add_edge(loopNode, loopNode, {static_cast<double>(graph.totalTokens) + 1.0, {1.0, -1}}, boostGraph);

    std::vector<boost::graph_traits<Graph>::edge_descriptor> cycle;
    boost::minimum_cycle_ratio(boostGraph, boost::get(boost::vertex_index, boostGraph),
                               boost::get(boost::edge_weight, boostGraph), boost::get(boost::edge_weight2, boostGraph),
                               &cycle);
    std::vector<int> positions;
    for (const auto &edge : cycle) {
        const int p = boost::get(boost::edge_index, boostGraph, edge);
        if (p < 0)
            return {};
        positions.push_back(p);
    }
    return positions;
}

/// Shortest distances from a source joined to every node by an arc of weight
/// 0, with arc weights tokens * length - tokensOfRatio for a ratio; or a
/// circuit of negative weight when there is one.
class RatioCheck {
public:
    RatioCheck(const RatioGraph &graph, std::uint64_t ratioTokens, std::uint64_t ratioLength)
        : _graph(graph), _ratioTokens(ratioTokens), _ratioLength(ratioLength)
    {
    }

    /// A circuit (arc positions in path order) of negative weight, or none,
    /// and then distances() are shortest distances.
    std::optional<std::vector<int>> negativeCircuit();

    Wide weight(const RatioArc &arc) const
    {
        return static_cast<Wide>(arc.tokens) * _ratioLength - static_cast<Wide>(_ratioTokens);
    }
    const std::vector<Wide> &distances() const { return _distance; }

private:
    std::optional<std::vector<int>> circuitOfParents(int v) const;

    const RatioGraph &_graph;
    std::uint64_t _ratioTokens;
    std::uint64_t _ratioLength;
    std::vector<Wide> _distance;
    /// The arc that last lowered each node's distance; -1 for none.
    std::vector<int> _parent;
};

std::optional<std::vector<int>> RatioCheck::negativeCircuit()
{
    // Bellman-Ford with a queue of the nodes whose distance fell. A path of
    // parents as long as the node count repeats a node, and a circuit of
    // parents always has negative weight.
    const int n = _graph.nodeCount;
    _distance.assign(static_cast<std::size_t>(n), 0);
    _parent.assign(static_cast<std::size_t>(n), -1);
    std::vector<int> arcsOnPath(static_cast<std::size_t>(n), 0);
    std::vector<char> queued(static_cast<std::size_t>(n), 1);
    std::deque<int> queue(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v)
        queue[static_cast<std::size_t>(v)] = v;
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        queued[static_cast<std::size_t>(u)] = 0;
        for (int p = _graph.firstArc[static_cast<std::size_t>(u)]; p < _graph.firstArc[static_cast<std::size_t>(u) + 1];
             ++p) {
            const RatioArc &arc = _graph.arcs[static_cast<std::size_t>(p)];
            const auto v = static_cast<std::size_t>(arc.to);
            const Wide lowered = _distance[static_cast<std::size_t>(u)] + weight(arc);
            if (lowered >= _distance[v])
                continue;
            _distance[v] = lowered;
            _parent[v] = p;
            arcsOnPath[v] = arcsOnPath[static_cast<std::size_t>(u)] + 1;
            if (arcsOnPath[v] >= n) {
                if (std::optional<std::vector<int>> circuit = circuitOfParents(arc.to))
                    return circuit;
                arcsOnPath[v] = 0;
            }
            if (!queued[v]) {
                queued[v] = 1;
                queue.push_back(arc.to);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<int>> RatioCheck::circuitOfParents(int v) const
{
    // The count on a node can be older than its path: the walk may end at a
    // node without parent, and then there is no circuit yet.
    std::vector<char> seen(static_cast<std::size_t>(_graph.nodeCount), 0);
    int x = v;
    while (!seen[static_cast<std::size_t>(x)]) {
        seen[static_cast<std::size_t>(x)] = 1;
        const int p = _parent[static_cast<std::size_t>(x)];
        if (p < 0)
            return std::nullopt;
        x = _graph.arcs[static_cast<std::size_t>(p)].from;
    }
    std::vector<int> circuit;
    int y = x;
    do {
        const int p = _parent[static_cast<std::size_t>(y)];
        circuit.push_back(p);
        y = _graph.arcs[static_cast<std::size_t>(p)].from;
    } while (y != x);
    std::reverse(circuit.begin(), circuit.end());
    Wide total = 0;
    for (int p : circuit)
        total += weight(_graph.arcs[static_cast<std::size_t>(p)]);
    if (total >= 0)
        return std::nullopt;
    return circuit;
}

/// The first circuit over the arcs of zero reduced cost: depth first from
/// the least node, arcs in list order; it starts at its least node.
std::vector<int> tightCircuit(const RatioGraph &graph, const RatioCheck &check)
{
    const std::vector<Wide> &d = check.distances();
    const auto tight = [&](const RatioArc &arc) {
        return d[static_cast<std::size_t>(arc.from)] + check.weight(arc) == d[static_cast<std::size_t>(arc.to)];
    };
    enum : char { unseen, onPath, done };
    std::vector<char> state(static_cast<std::size_t>(graph.nodeCount), unseen);
    std::vector<int> pathArcs;
    std::vector<int> next(static_cast<std::size_t>(graph.nodeCount));
    for (int root = 0; root < graph.nodeCount; ++root) {
        if (state[static_cast<std::size_t>(root)] != unseen)
            continue;
        std::vector<int> path{root};
        state[static_cast<std::size_t>(root)] = onPath;
        next[static_cast<std::size_t>(root)] = graph.firstArc[static_cast<std::size_t>(root)];
        while (!path.empty()) {
            const int u = path.back();
            int &p = next[static_cast<std::size_t>(u)];
            if (p == graph.firstArc[static_cast<std::size_t>(u) + 1]) {
                state[static_cast<std::size_t>(u)] = done;
                path.pop_back();
                if (!pathArcs.empty())
                    pathArcs.pop_back();
                continue;
            }
            const RatioArc &arc = graph.arcs[static_cast<std::size_t>(p++)];
            if (!tight(arc))
                continue;
            const auto w = static_cast<std::size_t>(arc.to);
            if (state[w] == onPath) {
                // The circuit is the end of the path from arc.to, closed by arc.
                const auto from = std::find(path.begin(), path.end(), arc.to) - path.begin();
                std::vector<int> circuit(pathArcs.begin() + from, pathArcs.end());
                circuit.push_back(p - 1);
                const auto least = std::min_element(circuit.begin(), circuit.end(), [&](int a, int b) {
                    return graph.arcs[static_cast<std::size_t>(a)].from < graph.arcs[static_cast<std::size_t>(b)].from;
                });
                std::rotate(circuit.begin(), least, circuit.end());
                return circuit;
            }
            if (state[w] == unseen) {
                state[w] = onPath;
                next[w] = graph.firstArc[w];
                path.push_back(arc.to);
                pathArcs.push_back(p - 1);
            }
        }
    }
    return {};
}

} // namespace

Equalization::CountPair Equalization::criticalRatio(Circuit *critical) const
{
    if (critical)
        critical->clear();
    const RatioGraph graph(adjList, [this](int arc) { return std::uint64_t{arcTokens(arc)}; });
    if (graph.arcs.empty())
        return {0, 0};

    // Without a candidate, a ratio above every circuit's makes each circuit
    // negative, so the first check finds one if there is any.
    std::vector<int> candidate = howardCandidate(graph);
    std::pair<std::uint64_t, std::uint64_t> ratio =
        candidate.empty() ? std::pair<std::uint64_t, std::uint64_t>{graph.totalTokens + 1, 1} : graph.ratioOf(candidate);
    for (;;) {
        RatioCheck check(graph, ratio.first, ratio.second);
        std::optional<std::vector<int>> slower = check.negativeCircuit();
        if (slower) {
            candidate = std::move(*slower);
            ratio = graph.ratioOf(candidate);
            continue;
        }
        if (candidate.empty())
            return {0, 0};
        const std::vector<int> circuit = tightCircuit(graph, check);
        const std::pair<std::uint64_t, std::uint64_t> found = graph.ratioOf(circuit);
        if (critical)
            for (int p : circuit)
                critical->emplace_back(graph.arcs[static_cast<std::size_t>(p)].from,
                                       graph.arcs[static_cast<std::size_t>(p)].index);
        return {static_cast<unsigned int>(found.first), static_cast<unsigned int>(found.second)};
    }
}
