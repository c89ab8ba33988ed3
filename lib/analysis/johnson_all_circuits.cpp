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

    bool hasSelfLoop(int v) const;

    /// The entries of v are the positions offsets[v] to offsets[v + 1] - 1.
    std::vector<int> offsets;
    /// A target outside the graph becomes the node count, a node that no
    /// search enters.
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

/// The id reported for each local index of a search. It is usually the
/// identity (the equalization record passes it), and then a circuit is the
/// search path copied as it is.
class NodeIds {
public:
    NodeIds(const std::vector<int> &graphNodes, std::size_t nodeCount) : _ids(nodeCount)
    {
        for (std::size_t x = 0; x < nodeCount; ++x) {
            // Only the single-search operations can get a list longer than
            // graphNodes; the local index is the best id there is.
            _ids[x] = x < graphNodes.size() ? graphNodes[x] : static_cast<int>(x);
            _identity = _identity && _ids[x] == static_cast<int>(x);
        }
    }

    bool identity() const { return _identity; }
    int operator[](int local) const
    {
        return local >= 0 && static_cast<std::size_t>(local) < _ids.size() ? _ids[local] : local;
    }

private:
    std::vector<int> _ids;
    bool _identity = true;
};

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
    const NodeIds &ids;

    void close() const
    {
        auto &circuit = circuits.emplace_back(stack.begin(), stack.end());
        if (!ids.identity()) {
            for (int &node : circuit)
                node = ids[node];
        }
    }
    void missingArc(int, int, int) const {}
};

struct ArcForm {
    static constexpr bool usesArcs = true;
    std::vector<ArcCircuit> &circuits;
    const std::vector<std::pair<int, int>> &edgeStack;
    const NodeIds &ids;
    CircuitFilter filter;
    MissingArcReport missing;

    void close() const
    {
        auto &circuit = circuits.emplace_back(edgeStack.begin(), edgeStack.end());
        if (!ids.identity()) {
            for (auto &arc : circuit)
                arc.first = ids[arc.first];
        }
        if (filter && !filter(circuit))
            circuits.pop_back();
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
/// Nodes it must not enter (outside the search, or outside the graph) are
/// kept blocked by the caller.
class johnson_all_circuits::Search {
public:
    Search(johnson_all_circuits &owner, ArcLists &graph) : _owner(owner), _graph(graph) {}

    /// member(w): whether entries towards w belong to the searched graph at
    /// all; the search waits on members only and reports missing arcs of
    /// members only.
    template <typename Form, typename Member>
    bool run(int v, int s, const Form &form, Member member);

private:
    struct Frame {
        int node;
        int next;
        bool found;
    };

    template <typename Member>
    void waitOnSuccessors(int v, Member member);

    johnson_all_circuits &_owner;
    ArcLists &_graph;
    std::vector<Frame> _frames;
};

template <typename Member>
void johnson_all_circuits::Search::waitOnSuccessors(int v, Member member)
{
    const int *targets = _graph.targets.data();
    const int *firstCopy = _graph.firstCopy.data();
    std::uint64_t *stamps = _graph.blockedByStamps.data();
    const std::uint64_t *epoch = _owner._blockedByEpoch.data();
    for (int p = _graph.offsets[v], end = _graph.offsets[v + 1]; p < end; ++p) {
        const int w = targets[p];
        if (!member(w) || stamps[firstCopy[p]] == epoch[w])
            continue;
        stamps[firstCopy[p]] = epoch[w];
        _owner.blockedBy[w].push_back(v);
    }
}

template <typename Form, typename Member>
bool johnson_all_circuits::Search::run(int v, int s, const Form &form, Member member)
{
    auto &edgeStack = _owner.edgeStack;
    auto &stack = _owner.stack;
    int *blocked = _owner._blockedFlags.data();
    const int *targets = _graph.targets.data();
    const int *offsets = _graph.offsets.data();
    const int *arcs = _graph.arcs.data();

    // The node being scanned lives in locals; the frames hold its ancestors.
    int u = v;
    int p = offsets[v];
    bool found = false;
    stack.push_back(v);
    blocked[v] = 1;
    for (;;) {
        const int end = offsets[u + 1];
        int deeper = -1;
        for (; p < end; ++p) {
            const int w = targets[p];
            if constexpr (Form::usesArcs) {
                if (arcs[p] < 0) {
                    if (member(w))
                        form.missingArc(u, p - offsets[u], w);
                    continue;
                }
            }
            if (w == s) {
                // Only the arcs of a circuit or of the path are ever read from
                // edgeStack, so the others are not pushed at all.
                if constexpr (Form::usesArcs)
                    edgeStack.emplace_back(u, arcs[p]);
                form.close();
                if constexpr (Form::usesArcs)
                    edgeStack.pop_back();
                found = true;
            } else if (w > s && !blocked[w]) {
                if constexpr (Form::usesArcs)
                    edgeStack.emplace_back(u, arcs[p]);
                deeper = w;
                break;
            }
        }
        if (deeper >= 0) {
            _frames.push_back({u, p + 1, found});
            u = deeper;
            p = offsets[deeper];
            found = false;
            stack.push_back(deeper);
            blocked[deeper] = 1;
            continue;
        }

        if (!found)
            waitOnSuccessors(u, member);
        else if (_owner.blockedBy[u].empty())
            blocked[u] = 0;
        else
            _owner.release(u);
        stack.pop_back();
        if (_frames.empty())
            return found;
        if constexpr (Form::usesArcs)
            edgeStack.pop_back();
        const Frame &parent = _frames.back();
        u = parent.node;
        p = parent.next;
        found = parent.found || found;
        _frames.pop_back();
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
    loadBlockedFlags(blocked.size());
    release(u);
    storeBlockedFlags(blocked.size());
}

void johnson_all_circuits::release(int u)
{
    _blockedFlags[u] = 0;
    // An empty list has no current stamp, so its epoch need not move.
    if (blockedBy[u].empty())
        return;
    // Which nodes end up unblocked does not depend on the order in which the
    // lists are walked, so a work list replaces the recursion. The last flag
    // stands for the targets outside the graph and stays blocked.
    const std::size_t nodeCount = _blockedFlags.size() - 1;
    _unblockPending.push_back(u);
    while (!_unblockPending.empty()) {
        const int x = _unblockPending.back();
        _unblockPending.pop_back();
        for (int w : blockedBy[x]) {
            if (w >= 0 && static_cast<std::size_t>(w) < nodeCount && _blockedFlags[w]) {
                _blockedFlags[w] = 0;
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

void johnson_all_circuits::loadBlockedFlags(std::size_t nodeCount)
{
    _blockedFlags.assign(blocked.begin(), blocked.begin() + static_cast<std::ptrdiff_t>(nodeCount));
    _blockedFlags.push_back(1);
}

void johnson_all_circuits::storeBlockedFlags(std::size_t nodeCount)
{
    for (std::size_t x = 0; x < nodeCount; ++x)
        blocked[x] = _blockedFlags[x] != 0;
}

template <typename Form>
bool johnson_all_circuits::searchOnce(int v, int s, const AdjacencyList &adj, const std::vector<int> *mapEdges,
                                      Form &form)
{
    const int n = static_cast<int>(adj.size());
    if (v < 0 || v >= n)
        return false;
    growSearchState(adj.size());
    loadBlockedFlags(adj.size());
    ArcLists graph(adj, mapEdges);
    Search search(*this, graph);
    // Above n no target can close a circuit, not even the stand-in for the
    // targets outside the list.
    const bool found = search.run(v, std::min(s, n + 1), form, [n](int w) { return w < n; });
    storeBlockedFlags(adj.size());
    return found;
}

bool johnson_all_circuits::findCircuits(int v, int s, const AdjacencyList &adj)
{
    const NodeIds ids(graphNodes, adj.size());
    const NodeForm form{circuits, stack, ids};
    return searchOnce(v, s, adj, nullptr, form);
}

bool johnson_all_circuits::findCircuitsEdges(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges)
{
    const NodeIds ids(graphNodes, adj.size());
    const ArcForm form{circuitsEdges, edgeStack, ids, nullptr,
                       MissingArcReport{"findCircuitsEdges", adj, mapEdges, edges}};
    return searchOnce(v, s, adj, &mapEdges, form);
}

bool johnson_all_circuits::findCircuitsEdgesFuncPtr(int v, int s, const AdjacencyList &adj,
                                                    const std::vector<int> &mapEdges, CircuitFilter filter)
{
    const NodeIds ids(graphNodes, adj.size());
    const ArcForm form{circuitsEdges, edgeStack, ids, filter,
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
    // the extra entry for targets outside the graph matches no label. Every
    // node outside the component being searched stays blocked.
    const int everyNode = static_cast<int>(n);
    std::vector<int> region(n + 1, everyNode);
    region[n] = -1;
    _blockedFlags.assign(n + 1, 1);
    std::vector<std::vector<int>> componentFrom(n);
    std::vector<int> nodes(n);
    std::iota(nodes.begin(), nodes.end(), 0);
    finder.collect(nodes.data(), nodes.data() + n, region, everyNode, componentFrom);

    for (int s = 0; s < everyNode; ++s) {
        const std::vector<int> members = std::move(componentFrom[s]);
        if (members.empty())
            continue;
        for (int x : members) {
            region[x] = s;
            _blockedFlags[x] = 0;
        }
        const int *label = region.data();
        search.run(s, s, form, [label, s](int w) { return label[w] == s; });
        for (int x : members) {
            _blockedFlags[x] = 1;
            blockedBy[x].clear();
            ++_blockedByEpoch[x];
        }
        region[s] = -1;
        finder.collect(members.data() + 1, members.data() + members.size(), region, s, componentFrom);
    }
}

void johnson_all_circuits::findNodeCircuits()
{
    circuits.clear();
    const NodeIds ids(graphNodes, adjList.size());
    const NodeForm form{circuits, stack, ids};
    enumerate(form, nullptr);
}

void johnson_all_circuits::findArcCircuits(CircuitFilter filter, const char *caller)
{
    circuits.clear();
    circuitsEdges.clear();
    const std::vector<int> mapEdges = mapEdgesFromAdjList(adjList);
    const NodeIds ids(graphNodes, adjList.size());
    const ArcForm form{circuitsEdges, edgeStack, ids, filter, MissingArcReport{caller, adjList, mapEdges, edges}};
    enumerate(form, &mapEdges);
}

std::vector<std::vector<int>> johnson_all_circuits::getElementaryCycles() &
{
    findNodeCircuits();
    return circuits;
}

std::vector<std::vector<int>> johnson_all_circuits::getElementaryCycles() &&
{
    findNodeCircuits();
    return std::move(circuits);
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdges() &
{
    findArcCircuits(nullptr, "findCircuitsEdges");
    return circuitsEdges;
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdges() &&
{
    findArcCircuits(nullptr, "findCircuitsEdges");
    return std::move(circuitsEdges);
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdgesFuncPtr(
    CircuitFilter filter) &
{
    findArcCircuits(filter, "findCircuitsEdgesFuncPtr");
    return circuitsEdges;
}

std::vector<johnson_all_circuits::ArcCircuit> johnson_all_circuits::getElementaryCyclesEdgesFuncPtr(
    CircuitFilter filter) &&
{
    findArcCircuits(filter, "findCircuitsEdgesFuncPtr");
    return std::move(circuitsEdges);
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
