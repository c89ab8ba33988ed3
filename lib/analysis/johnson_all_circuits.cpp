#include "analysis/johnson_all_circuits.h"

#include <algorithm>
#include <iostream>
#include <numeric>

namespace {

using AdjacencyList = johnson_all_circuits::AdjacencyList;
using ArcCircuit = johnson_all_circuits::ArcCircuit;
using CircuitFilter = johnson_all_circuits::CircuitFilter;

/// An adjacency list in flat arrays, as the searches read it.
struct ArcLists {
    /// Without mapEdges the arc indexes are left out (the node forms need none).
    ArcLists(const AdjacencyList &adj, const std::vector<int> *mapEdges);

    int nodeCount() const { return static_cast<int>(offsets.size()) - 1; }
    bool hasSelfLoop(int v) const;

    /// The entries of v are the positions offsets[v] to offsets[v + 1] - 1.
    std::vector<int> offsets;
    /// A target outside the graph becomes nodeCount(), a node no search enters.
    std::vector<int> targets;
    /// Arc index of every entry, negative when it is unknown.
    std::vector<int> arcs;
    /// Position of the first entry of the same list with the same target, so
    /// that parallel arcs share one blockedBy stamp.
    std::vector<int> firstCopy;
    std::vector<std::uint64_t> blockedByStamps;
};

ArcLists::ArcLists(const AdjacencyList &adj, const std::vector<int> *mapEdges)
{
    const int n = static_cast<int>(adj.size());
    offsets.reserve(adj.size() + 1);
    offsets.push_back(0);
    for (const auto &successors : adj)
        offsets.push_back(offsets.back() + static_cast<int>(successors.size()));
    const auto arcCount = static_cast<std::size_t>(offsets.back());
    targets.reserve(arcCount);
    firstCopy.reserve(arcCount);
    blockedByStamps.assign(arcCount, 0);

    std::vector<int> seenFrom(adj.size() + 1, -1), seenAt(adj.size() + 1, 0);
    for (int v = 0; v < n; ++v) {
        for (int w : adj[v]) {
            const int target = w >= 0 && w < n ? w : n;
            if (seenFrom[target] != v) {
                seenFrom[target] = v;
                seenAt[target] = static_cast<int>(targets.size());
            }
            firstCopy.push_back(seenAt[target]);
            targets.push_back(target);
        }
    }
    if (mapEdges) {
        arcs.reserve(arcCount);
        for (std::size_t p = 0; p < arcCount; ++p)
            arcs.push_back(p < mapEdges->size() ? (*mapEdges)[p] : -1);
    }
}

bool ArcLists::hasSelfLoop(int v) const
{
    const auto first = targets.begin() + offsets[v], last = targets.begin() + offsets[v + 1];
    return std::find(first, last, v) != last;
}

/// Strongly connected components of the nodes that carry one region label,
/// by Tarjan's algorithm with an explicit stack (deep graphs must not
/// overflow the call stack).
class ComponentFinder {
public:
    explicit ComponentFinder(const ArcLists &graph);

    /// For every component of [first, last) (ascending nodes, all labelled
    /// label in region) that holds a circuit, stores its ascending member
    /// list at byLeastNode[its least node].
    void collect(const int *first, const int *last, const std::vector<int> &region, int label,
                 std::vector<std::vector<int>> &byLeastNode);

private:
    struct Frame {
        int node;
        int next;
    };

    void open(int v);
    void visit(int root, const std::vector<int> &region, int label);
    void close(int v);

    const ArcLists &_graph;
    std::vector<int> _index, _low, _component;
    std::vector<bool> _onStack;
    std::vector<int> _stack;
    std::vector<Frame> _frames;
    int _visited = 0;
    int _components = 0;
};

ComponentFinder::ComponentFinder(const ArcLists &graph)
    : _graph(graph),
      _index(graph.offsets.size(), -1),
      _low(graph.offsets.size(), 0),
      _component(graph.offsets.size(), 0),
      _onStack(graph.offsets.size(), false)
{
}

void ComponentFinder::open(int v)
{
    _index[v] = _low[v] = _visited++;
    _stack.push_back(v);
    _onStack[v] = true;
    _frames.push_back({v, _graph.offsets[v]});
}

void ComponentFinder::close(int v)
{
    if (_low[v] != _index[v])
        return;
    int x;
    do {
        x = _stack.back();
        _stack.pop_back();
        _onStack[x] = false;
        _component[x] = _components;
    } while (x != v);
    ++_components;
}

void ComponentFinder::visit(int root, const std::vector<int> &region, int label)
{
    open(root);
    while (!_frames.empty()) {
        Frame &frame = _frames.back();
        const int v = frame.node;
        if (frame.next < _graph.offsets[v + 1]) {
            const int w = _graph.targets[frame.next++];
            if (region[w] != label)
                continue;
            if (_index[w] < 0)
                open(w);
            else if (_onStack[w])
                _low[v] = std::min(_low[v], _index[w]);
            continue;
        }
        _frames.pop_back();
        if (!_frames.empty()) {
            const int parent = _frames.back().node;
            _low[parent] = std::min(_low[parent], _low[v]);
        }
        close(v);
    }
}

void ComponentFinder::collect(const int *first, const int *last, const std::vector<int> &region, int label,
                              std::vector<std::vector<int>> &byLeastNode)
{
    _visited = 0;
    _components = 0;
    for (const int *v = first; v != last; ++v) {
        if (_index[*v] < 0)
            visit(*v, region, label);
    }

    std::vector<int> size(static_cast<std::size_t>(_components), 0), leastNode(size.size(), -1);
    for (const int *v = first; v != last; ++v)
        ++size[_component[*v]];
    // Nodes come in ascending order, so the first one met is the least and
    // every member list comes out sorted.
    for (const int *v = first; v != last; ++v) {
        const int c = _component[*v];
        if (size[c] == 1) {
            if (_graph.hasSelfLoop(*v))
                byLeastNode[*v].push_back(*v);
            continue;
        }
        if (leastNode[c] < 0) {
            leastNode[c] = *v;
            byLeastNode[*v].reserve(static_cast<std::size_t>(size[c]));
        }
        byLeastNode[leastNode[c]].push_back(*v);
    }
    for (const int *v = first; v != last; ++v)
        _index[*v] = -1;
}

int nodeIdOf(const std::vector<int> &graphNodes, int local)
{
    // Only reachable through the single-search operations with a list longer
    // than graphNodes; the local index is the best id there is.
    return static_cast<std::size_t>(local) < graphNodes.size() ? graphNodes[local] : local;
}

/// What the arc-form searches print when an entry has no arc index.
struct MissingArcReport {
    const char *caller;
    const AdjacencyList &adj;
    const std::vector<int> &mapEdges;
    const std::vector<std::pair<int, int>> &edges;

    void print(int v, int i, int w) const;
};

void MissingArcReport::print(int v, int i, int w) const
{
    std::cout << "issue in bool johnson_all_circuits::" << caller << " " << std::endl
              << "error while running  wEdge = getEdgeIndex(_node,i,_adjList,_mapEdges) " << std::endl
              << "w = " << w << std::endl
              << "_node = " << v << std::endl
              << "i = " << i << std::endl;
    dumpAdjList(adj, "Node");
    std::cout << "mapEdges " << std::endl;
    for (std::size_t k = 0; k < mapEdges.size(); ++k) {
        const int arc = mapEdges[k];
        std::cout << "Edge : " << k << " index =  " << arc;
        if (arc >= 0 && static_cast<std::size_t>(arc) < edges.size())
            std::cout << " From : " << edges[arc].first << " To : " << edges[arc].second;
        std::cout << std::endl;
    }
    std::cout << std::endl << "end issue" << std::endl << std::endl;
}

// What a search does when it closes a circuit, one form per entry point.

struct NodeForm {
    static constexpr bool usesArcs = false;
    std::vector<std::vector<int>> &circuits;
    const std::vector<int> &stack;
    const std::vector<int> &graphNodes;

    void close() const
    {
        auto &circuit = circuits.emplace_back();
        circuit.reserve(stack.size());
        for (int x : stack)
            circuit.push_back(nodeIdOf(graphNodes, x));
    }
    void missingArc(int, int, int) const {}
};

struct ArcForm {
    static constexpr bool usesArcs = true;
    std::vector<ArcCircuit> &circuits;
    const std::vector<std::pair<int, int>> &edgeStack;
    const std::vector<int> &graphNodes;
    CircuitFilter filter;
    MissingArcReport missing;

    void close() const
    {
        ArcCircuit circuit;
        circuit.reserve(edgeStack.size());
        for (const auto &[source, arc] : edgeStack)
            circuit.emplace_back(nodeIdOf(graphNodes, source), arc);
        if (!filter || filter(circuit))
            circuits.push_back(std::move(circuit));
    }
    void missingArc(int v, int i, int w) const { missing.print(v, i, w); }
};

struct CountForm {
    static constexpr bool usesArcs = false;
    std::uint64_t &count;

    void close() const { ++count; }
    void missingArc(int, int, int) const {}
};

} // namespace

/// Johnson's circuit search from one node, with an explicit stack of frames
/// so that long paths (a 10^5-node ring) cannot overflow the call stack. It
/// visits the entries in list order exactly as the recursive search would.
class johnson_all_circuits::Search {
public:
    Search(johnson_all_circuits &owner, ArcLists &graph) : _owner(owner), _graph(graph) {}

    /// member(w) tells whether an entry towards w exists for this search at
    /// all; entries outside it are neither followed nor waited on.
    template <typename Form, typename Member>
    bool run(int v, int s, const Form &form, Member member);

private:
    struct Frame {
        int node;
        int next;
        bool found;
    };

    void enter(int v);
    template <typename Member>
    void waitOnSuccessors(int v, Member member);

    johnson_all_circuits &_owner;
    ArcLists &_graph;
    std::vector<Frame> _frames;
};

void johnson_all_circuits::Search::enter(int v)
{
    _owner.stack.push_back(v);
    _owner.blocked[v] = true;
    _frames.push_back({v, _graph.offsets[v], false});
}

template <typename Member>
void johnson_all_circuits::Search::waitOnSuccessors(int v, Member member)
{
    for (int p = _graph.offsets[v]; p < _graph.offsets[v + 1]; ++p) {
        const int w = _graph.targets[p];
        if (!member(w))
            continue;
        std::uint64_t &stamp = _graph.blockedByStamps[_graph.firstCopy[p]];
        if (stamp == _owner._blockedByEpoch[w])
            continue;
        stamp = _owner._blockedByEpoch[w];
        _owner.blockedBy[w].push_back(v);
    }
}

template <typename Form, typename Member>
bool johnson_all_circuits::Search::run(int v, int s, const Form &form, Member member)
{
    auto &edgeStack = _owner.edgeStack;
    enter(v);
    for (;;) {
        Frame &frame = _frames.back();
        const int u = frame.node;
        if (frame.next < _graph.offsets[u + 1]) {
            const int p = frame.next++;
            const int w = _graph.targets[p];
            if (!member(w))
                continue;
            if constexpr (Form::usesArcs) {
                const int arc = _graph.arcs[p];
                if (arc < 0) {
                    form.missingArc(u, p - _graph.offsets[u], w);
                    continue;
                }
                edgeStack.emplace_back(u, arc);
            }
            if (w == s) {
                form.close();
                frame.found = true;
            } else if (w > s && !_owner.blocked[w]) {
                enter(w);
                continue;
            }
            if constexpr (Form::usesArcs)
                edgeStack.pop_back();
            continue;
        }

        const bool found = frame.found;
        if (found)
            _owner.release(u);
        else
            waitOnSuccessors(u, member);
        _owner.stack.pop_back();
        _frames.pop_back();
        if (_frames.empty())
            return found;
        if constexpr (Form::usesArcs)
            edgeStack.pop_back();
        if (found)
            _frames.back().found = true;
    }
}

void johnson_all_circuits::init(const AdjacencyList &adj, const std::vector<int> &nodes)
{
    graphNodes = nodes;
    adjList = adj;
    if (adjList.size() != graphNodes.size()) {
        std::cout << "Issue in johnson_all_circuits::init(...) " << std::endl
                  << " adjList.size() " << adjList.size() << " not equal to graphNodes.size() " << std::endl
                  << " graphNodes.size() " << graphNodes.size() << std::flush;
    }
}

void johnson_all_circuits::initEdges()
{
    for (std::size_t u = 0; u < adjList.size(); ++u) {
        for (int w : adjList[u])
            edges.emplace_back(static_cast<int>(u), w);
    }
}

std::vector<int> johnson_all_circuits::mapEdgesFromAdjList(const AdjacencyList &sub) const
{
    std::vector<int> result;
    std::size_t j = 0;
    for (std::size_t v = 0; v < sub.size(); ++v) {
        for (int w : sub[v]) {
            const std::pair<int, int> arc(static_cast<int>(v), w);
            while (j < edges.size() && edges[j] != arc)
                ++j;
            if (j == edges.size())
                return result;
            result.push_back(static_cast<int>(j++));
        }
    }
    return result;
}

int johnson_all_circuits::getEdgeIndex(int node, unsigned int i, const AdjacencyList &adj,
                                       const std::vector<int> &mapEdges) const
{
    if (node < 0 || static_cast<std::size_t>(node) >= adj.size() || i >= adj[node].size())
        return -1;
    std::size_t p = i;
    for (int v = 0; v < node; ++v)
        p += adj[v].size();
    return p < mapEdges.size() ? mapEdges[p] : -1;
}

void johnson_all_circuits::unblock(int u)
{
    if (u < 0 || static_cast<std::size_t>(u) >= blocked.size())
        return;
    growSearchState(blocked.size());
    release(u);
}

void johnson_all_circuits::release(int u)
{
    // Which nodes end up unblocked does not depend on the order in which the
    // lists are walked, so a work list replaces the recursion.
    blocked[u] = false;
    _unblockPending.push_back(u);
    while (!_unblockPending.empty()) {
        const int x = _unblockPending.back();
        _unblockPending.pop_back();
        for (int w : blockedBy[x]) {
            if (w >= 0 && static_cast<std::size_t>(w) < blocked.size() && blocked[w]) {
                blocked[w] = false;
                _unblockPending.push_back(w);
            }
        }
        blockedBy[x].clear();
        ++_blockedByEpoch[x];
    }
}

void johnson_all_circuits::resetSearchState(std::size_t nodeCount, bool withArcs)
{
    blocked.assign(nodeCount, false);
    blockedBy.assign(nodeCount, {});
    _blockedByEpoch.assign(nodeCount, 1);
    stack.clear();
    if (withArcs)
        edgeStack.clear();
}

void johnson_all_circuits::growSearchState(std::size_t nodeCount)
{
    if (blocked.size() < nodeCount)
        blocked.resize(nodeCount, false);
    if (blockedBy.size() < blocked.size())
        blockedBy.resize(blocked.size());
    if (_blockedByEpoch.size() < blockedBy.size())
        _blockedByEpoch.resize(blockedBy.size(), 1);
}

template <typename Form>
bool johnson_all_circuits::searchOnce(int v, int s, const AdjacencyList &adj, const std::vector<int> *mapEdges,
                                      Form &form)
{
    const int n = static_cast<int>(adj.size());
    if (v < 0 || v >= n)
        return false;
    growSearchState(adj.size());
    ArcLists graph(adj, mapEdges);
    Search search(*this, graph);
    return search.run(v, s, form, [n](int w) { return w < n; });
}

bool johnson_all_circuits::findCircuits(int v, int s, const AdjacencyList &adj)
{
    const NodeForm form{circuits, stack, graphNodes};
    return searchOnce(v, s, adj, nullptr, form);
}

bool johnson_all_circuits::findCircuitsEdges(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges)
{
    const ArcForm form{circuitsEdges, edgeStack, graphNodes, nullptr,
                       MissingArcReport{"findCircuitsEdges", adj, mapEdges, edges}};
    return searchOnce(v, s, adj, &mapEdges, form);
}

bool johnson_all_circuits::findCircuitsEdgesFuncPtr(int v, int s, const AdjacencyList &adj,
                                                    const std::vector<int> &mapEdges, CircuitFilter filter)
{
    const ArcForm form{circuitsEdges, edgeStack, graphNodes, filter,
                       MissingArcReport{"findCircuitsEdgesFuncPtr", adj, mapEdges, edges}};
    return searchOnce(v, s, adj, &mapEdges, form);
}

bool johnson_all_circuits::findCircuitsENUM(int v, int s, const AdjacencyList &adj)
{
    const CountForm form{circuitCount};
    return searchOnce(v, s, adj, nullptr, form);
}

template <typename Form>
void johnson_all_circuits::enumerate(Form &form, const std::vector<int> *mapEdges)
{
    const std::size_t n = adjList.size();
    resetSearchState(n, Form::usesArcs);
    if (graphNodes.size() != n)
        return;

    ArcLists graph(adjList, mapEdges);
    Search search(*this, graph);
    ComponentFinder finder(graph);

    // Johnson: the circuits whose least node is s are those of the component
    // of s among the nodes from s upward. Searching only there, and only from
    // the nodes that have such a component, yields the same circuits in the
    // same order as searching from every node, while a node on no circuit
    // costs nothing. Removing s splits its component into the components of
    // the next start nodes, so each is found once, when its parent is done.
    // region[x] is the start node of the component x was last searched in;
    // the extra entry for targets outside the graph matches no label.
    const int everyNode = static_cast<int>(n);
    std::vector<int> region(n + 1, everyNode);
    region[n] = -1;
    std::vector<std::vector<int>> componentFrom(n);
    std::vector<int> nodes(n);
    std::iota(nodes.begin(), nodes.end(), 0);
    finder.collect(nodes.data(), nodes.data() + n, region, everyNode, componentFrom);

    for (int s = 0; s < everyNode; ++s) {
        const std::vector<int> members = std::move(componentFrom[s]);
        if (members.empty())
            continue;
        for (int x : members)
            region[x] = s;
        search.run(s, s, form, [&region, s](int w) { return region[w] == s; });
        for (int x : members) {
            blocked[x] = false;
            blockedBy[x].clear();
            ++_blockedByEpoch[x];
        }
        region[s] = -1;
        finder.collect(members.data() + 1, members.data() + members.size(), region, s, componentFrom);
    }
}

std::vector<std::vector<int>> johnson_all_circuits::getElementaryCycles()
{
    circuits.clear();
    const NodeForm form{circuits, stack, graphNodes};
    enumerate(form, nullptr);
    return circuits;
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdges()
{
    return arcCircuits(nullptr, "findCircuitsEdges");
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdgesFuncPtr(
    CircuitFilter filter)
{
    return arcCircuits(filter, "findCircuitsEdgesFuncPtr");
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::arcCircuits(CircuitFilter filter,
                                                                                const char *caller)
{
    circuits.clear();
    circuitsEdges.clear();
    const std::vector<int> mapEdges = mapEdgesFromAdjList(adjList);
    const ArcForm form{circuitsEdges, edgeStack, graphNodes, filter,
                       MissingArcReport{caller, adjList, mapEdges, edges}};
    enumerate(form, &mapEdges);
    return circuitsEdges;
}

std::uint64_t johnson_all_circuits::getElementaryCyclesENUM()
{
    circuitCount = 0;
    circuits.clear();
    const CountForm form{circuitCount};
    enumerate(form, nullptr);
    return circuitCount;
}

void dumpAdjList(const johnson_all_circuits::AdjacencyList &adjList, const std::string &label)
{
    for (std::size_t i = 0; i < adjList.size(); ++i) {
        std::cout << label << " " << i << " : ";
        const char *separator = "";
        for (int w : adjList[i]) {
            std::cout << separator << w;
            separator = " , ";
        }
        std::cout << std::endl;
    }
    std::cout << std::endl;
}

void dumpCircuits(const std::vector<johnson_all_circuits::ArcCircuit> &circuits)
{
    for (std::size_t c = 0; c < circuits.size(); ++c) {
        std::cout << "Circuit " << c << " : ";
        const char *separator = "";
        for (const auto &[node, arc] : circuits[c]) {
            std::cout << separator << "Node " << node << " -> " << "Edge " << arc;
            separator = " -> ";
        }
        std::cout << std::endl;
    }
}
