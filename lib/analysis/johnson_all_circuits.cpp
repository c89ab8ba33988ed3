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
    std::cout << "issue in bool johnson_all_circuits::" << caller << " \n"
              << "error while running  wEdge = getEdgeIndex(_node,i,_adjList,_mapEdges) \n"
              << "w = " << w << '\n'
              << "_node = " << v << '\n'
              << "i = " << i << '\n';
    dumpAdjList(adj, "Node");
    std::cout << "mapEdges \n";
    for (std::size_t k = 0; k < mapEdges.size(); ++k) {
        const int arc = mapEdges[k];
        std::cout << "Edge : " << k << " index =  " << arc;
        if (arc >= 0 && static_cast<std::size_t>(arc) < edges.size())
            std::cout << " From : " << edges[arc].first << " To : " << edges[arc].second;
        std::cout << '\n';
    }
    std::cout << "\nend issue\n\n";
}

/// Every circuit that a search closes passes here: it is stored only while
/// the stored bytes stay within the memory limit, then counted, and
/// progress hears of it every so many circuits, and of the last count when
/// the search ends. Once either says no, stop tells why and the search
/// ends. A circuit is counted once it is stored (or filtered out), so that
/// progress, the line on standard error and the count that the search
/// leaves give one number, the circuits it reached; a search cancelled
/// during it holds exactly those, one cancelled while its list is built
/// holds the circuits listed until then.
class CircuitBudget {
public:
    CircuitBudget(const CircuitSearch &limits, CircuitSearchStop &stop) : _limits(limits), _stop(stop)
    {
        _stop = CircuitSearchStop::None;
    }

    /// Counts a circuit found; false when progress cancels the search.
    bool found()
    {
        ++_found;
        if (_limits.progress && _found % CircuitSearch::progressInterval == 0 && !_limits.progress(_found)) {
            _stop = CircuitSearchStop::Cancelled;
            return false;
        }
        return true;
    }

    /// Whether a circuit of that many bytes may be stored; it is charged if so.
    bool admit(std::size_t bytes)
    {
        if (bytes > _limits.memoryLimit - std::min(_used, _limits.memoryLimit)) {
            _stop = CircuitSearchStop::MemoryLimit;
            return false;
        }
        _used += bytes;
        ++_stored;
        return true;
    }

    /// Tells progress, which heard of every progressInterval circuits, of
    /// the last count too, so that it shows the count the search reached;
    /// a search that never reported stays silent. False when progress
    /// cancels the search.
    bool searched()
    {
        if (_stop != CircuitSearchStop::None || !_limits.progress || _found < CircuitSearch::progressInterval ||
            _found % CircuitSearch::progressInterval == 0 || _limits.progress(_found))
            return true;
        _stop = CircuitSearchStop::Cancelled;
        return false;
    }

    /// Asked as the list of the circuits stored is built: false once
    /// listProgress says no, and the search then counts as cancelled, after
    /// the circuits it found.
    bool listing(std::uint64_t listed)
    {
        if (!_limits.listProgress || listed == 0 || listed % CircuitSearch::progressInterval != 0 ||
            _limits.listProgress())
            return true;
        _stop = CircuitSearchStop::Cancelled;
        return false;
    }

    std::uint64_t foundCount() const { return _found; }

    /// The line on standard error of a search that ended early.
    void reportStop() const
    {
        if (_stop == CircuitSearchStop::MemoryLimit)
            std::cerr << "Circuit search stopped after storing " << _stored
                      << " circuits: the next would pass the memory limit of " << _limits.memoryLimit
                      << " bytes\n";
        else if (_stop == CircuitSearchStop::Cancelled)
            std::cerr << "Circuit search cancelled after " << _found << " circuits found\n";
        std::cerr.flush();
    }

private:
    const CircuitSearch &_limits;
    CircuitSearchStop &_stop;
    std::uint64_t _found = 0;
    std::uint64_t _stored = 0;
    std::size_t _used = 0;
};

/// The end of every public search: a search that ended early is reported,
/// and the traces are flushed once.
void finish(const CircuitBudget &budget)
{
    budget.reportStop();
    std::cout.flush();
}

/// Appends length entries from first, each through id, to the end of out.
template <typename Entry, typename Id>
void appendMapped(std::vector<Entry> &out, const Entry *first, std::size_t length, const Id &id)
{
    if (id.identity()) {
        out.insert(out.end(), first, first + length);
        return;
    }
    for (std::size_t k = 0; k < length; ++k)
        out.push_back(id(first[k]));
}

/// A circuit as a search closes it: its entries, still those of the search's
/// path (local indexes), and how many of the leading ones the circuit closed
/// just before it in the same search has too (0 for the first).
template <typename Entry>
struct ClosedCircuit {
    const Entry *entries;
    std::size_t length;
    std::size_t unchanged;
};

/// The path of a search at the moment it closes a circuit, in both forms.
struct ClosedPath {
    ClosedCircuit<int> nodes;
    ClosedCircuit<std::pair<int, int>> arcs;
};

/// NodeIds as the arc forms apply it: to the node of each pair.
struct ArcIds {
    const NodeIds &ids;

    bool identity() const { return ids.identity(); }
    std::pair<int, int> operator()(const std::pair<int, int> &arc) const { return {ids[arc.first], arc.second}; }
};

/// NodeIds as the node forms apply it.
struct NodeIdMap {
    const NodeIds &ids;

    bool identity() const { return ids.identity(); }
    int operator()(int node) const { return ids[node]; }
};

/// The public list of a single search, appended to as it stands; a circuit
/// costs its vector there.
template <typename Entry, typename Id>
struct ListCircuits {
    std::vector<std::vector<Entry>> &list;
    Id id;

    /// Stores the circuit if the budget admits it; false once it does not.
    bool store(const ClosedCircuit<Entry> &circuit, CircuitBudget &budget) const
    {
        if (!budget.admit(circuit.length * sizeof(Entry) + sizeof(std::vector<Entry>)))
            return false;
        appendMapped(list.emplace_back(), circuit.entries, circuit.length, id);
        return true;
    }
    void skip(std::size_t) const {}
};

// What the flat store keeps of a path entry: the node, or the arc index (the
// arc table gives its source back).
int flatKey(int node) { return node; }
int flatKey(const std::pair<int, int> &arc) { return arc.second; }

/// The circuits of an enumeration in flat arrays, from which the by-value
/// list of Out circuits is built once the search is over.
///
/// A depth-first search closes its circuits along one path that changes only
/// at its far end, so consecutive circuits share most of their entries: a
/// circuit is kept as the number of leading entries it shares with the one
/// stored before it, and the entries that follow them, one int each. On the
/// graphs with millions of circuits a circuit then costs a few ints here, so
/// nearly all the memory of a search is the by-value list. The budget charges
/// each circuit both, which keeps the peak of a search within the limit.
template <typename Out>
class FlatCircuits {
public:
    explicit FlatCircuits(std::size_t memoryLimit)
        : _maxEntries(memoryLimit / sizeof(int)), _maxCircuits(memoryLimit / sizeof(std::vector<Out>))
    {
    }

    /// Stores the circuit if the budget admits it; false once it does not.
    template <typename Entry>
    bool store(const ClosedCircuit<Entry> &circuit, CircuitBudget &budget)
    {
        const std::size_t shared = std::min(_unchangedSinceStored, circuit.unchanged);
        const std::size_t added = circuit.length - shared;
        if (!budget.admit(added * sizeof(int) + 2 * sizeof(std::uint32_t) + circuit.length * sizeof(Out) +
                          sizeof(std::vector<Out>)))
            return false;
        grow(_entries, added, _maxEntries);
        grow(_shared, 1, _maxCircuits);
        grow(_added, 1, _maxCircuits);
        for (const Entry *entry = circuit.entries + shared, *last = circuit.entries + circuit.length; entry != last;
             ++entry)
            _entries.push_back(flatKey(*entry));
        // A circuit is no longer than the graph has nodes, whose indexes are
        // ints.
        _shared.push_back(static_cast<std::uint32_t>(shared));
        _added.push_back(static_cast<std::uint32_t>(added));
        _unchangedSinceStored = circuit.length;
        return true;
    }

    /// A circuit closed but not stored: the next one shares with the last
    /// one stored no more than it shares with this one.
    void skip(std::size_t unchanged) { _unchangedSinceStored = std::min(_unchangedSinceStored, unchanged); }

    /// decode turns a kept int back into an Out entry. A list of a million
    /// circuits takes seconds to build: the budget is asked along the way,
    /// and the list ends where it says stop.
    template <typename Decode>
    std::vector<std::vector<Out>> build(Decode decode, CircuitBudget &budget) const
    {
        std::vector<std::vector<Out>> list;
        list.reserve(_shared.size());
        std::vector<Out> circuit;
        const int *entry = _entries.data();
        for (std::size_t c = 0; c < _shared.size() && budget.listing(c); ++c) {
            circuit.erase(circuit.begin() + _shared[c], circuit.end());
            for (const int *last = entry + _added[c]; entry != last; ++entry)
                circuit.push_back(decode(*entry));
            // A copy, so that each circuit holds exactly its entries.
            list.emplace_back(circuit.begin(), circuit.end());
        }
        return list;
    }

private:
    // Doubling, as a vector grows, but never past what the limit lets the
    // array hold: the capacity stays within the limit, not twice it.
    template <typename T>
    static void grow(std::vector<T> &array, std::size_t extra, std::size_t maxSize)
    {
        const std::size_t needed = array.size() + extra;
        if (needed <= array.capacity())
            return;
        const std::size_t doubled = std::max<std::size_t>(2 * array.capacity(), 1024);
        array.reserve(std::max(needed, std::min(doubled, maxSize)));
    }

    std::size_t _maxEntries;
    std::size_t _maxCircuits;
    /// Circuit c is the first _shared[c] entries of circuit c - 1, then the
    /// next _added[c] entries of _entries.
    std::vector<int> _entries;
    std::vector<std::uint32_t> _shared;
    std::vector<std::uint32_t> _added;
    /// Leading entries that every circuit closed since the last one stored
    /// shares with it; none before the first.
    std::size_t _unchangedSinceStored = 0;
};

// What a search does when it closes a circuit, one form per entry point;
// close() is false once the search must end.

template <typename Store>
struct NodeForm {
    static constexpr bool usesArcs = false;
    Store &store;
    CircuitBudget &budget;

    bool close(const ClosedPath &path) const { return store.store(path.nodes, budget) && budget.found(); }
    void missingArc(int, int, int) const {}
};

template <typename Store>
struct ArcForm {
    static constexpr bool usesArcs = true;
    Store &store;
    const NodeIds &ids;
    CircuitBudget &budget;
    CircuitFilter filter;
    MissingArcReport missing;
    /// The circuit handed to the filter, its buffer kept from one to the next.
    mutable ArcCircuit offered = {};

    bool close(const ClosedPath &path) const
    {
        if (filter) {
            // The filter sees the circuit as it would be stored, ids applied.
            offered.clear();
            appendMapped(offered, path.arcs.entries, path.arcs.length, ArcIds{ids});
            if (!filter(offered)) {
                store.skip(path.arcs.unchanged);
                return budget.found();
            }
        }
        return store.store(path.arcs, budget) && budget.found();
    }
    void missingArc(int v, int i, int w) const { missing.print(v, i, w); }
};

struct CountForm {
    static constexpr bool usesArcs = false;
    std::uint64_t &count;
    CircuitBudget &budget;

    bool close(const ClosedPath &) const
    {
        ++count;
        return budget.found();
    }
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
    /// An elementary path holds each node once, so the path and the frames
    /// are sized once for the longest, and a step writes them in place.
    Search(johnson_all_circuits &owner, ArcLists &graph)
        : _owner(owner), _graph(graph), _frames(graph.offsets.size())
    {
    }

    /// member(w): whether entries towards w belong to the searched graph at
    /// all; the search waits on members only and reports missing arcs of
    /// members only. The path starts on top of stack and edgeStack as the
    /// caller left them, and they hold it again once the search ends.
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
    template <typename T>
    static T *onTopOf(const std::vector<T> &below, std::vector<T> &buffer, std::size_t room);

    johnson_all_circuits &_owner;
    ArcLists &_graph;
    std::vector<Frame> _frames;
    std::vector<int> _nodes;
    std::vector<std::pair<int, int>> _arcs;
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

/// buffer holding a copy of below and room entries after it; the address of
/// the first of those.
template <typename T>
T *johnson_all_circuits::Search::onTopOf(const std::vector<T> &below, std::vector<T> &buffer, std::size_t room)
{
    if (buffer.size() < below.size() + room)
        buffer.resize(below.size() + room);
    std::copy(below.begin(), below.end(), buffer.begin());
    return buffer.data() + below.size();
}

template <typename Form, typename Member>
bool johnson_all_circuits::Search::run(int v, int s, const Form &form, Member member)
{
    auto &stack = _owner.stack;
    auto &edgeStack = _owner.edgeStack;
    const std::size_t longest = _graph.offsets.size();
    const std::size_t nodeBase = stack.size();
    const std::size_t arcBase = Form::usesArcs ? edgeStack.size() : 0;
    int *nodes = onTopOf(stack, _nodes, longest);
    std::pair<int, int> *arcPath = Form::usesArcs ? onTopOf(edgeStack, _arcs, longest) : nullptr;
    Frame *frames = _frames.data();
    int *blocked = _owner._blockedFlags.data();
    const int *targets = _graph.targets.data();
    const int *offsets = _graph.offsets.data();
    const int *arcs = _graph.arcs.data();
    // The stacks as the caller sees them again, with what is left of the
    // path on top.
    const auto handBack = [&](std::size_t pathNodes, std::size_t pathArcs) {
        stack.assign(_nodes.begin(), _nodes.begin() + static_cast<std::ptrdiff_t>(nodeBase + pathNodes));
        if constexpr (Form::usesArcs)
            edgeStack.assign(_arcs.begin(), _arcs.begin() + static_cast<std::ptrdiff_t>(arcBase + pathArcs));
    };

    // The node being scanned lives in locals, at nodes[depth]; the frames
    // hold its ancestors. low is the least depth that the path went back to
    // since the last circuit closed (-1 before the first): the two circuits
    // share the path above it.
    int depth = 0;
    int low = -1;
    int u = v;
    int p = offsets[v];
    bool found = false;
    nodes[0] = v;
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
                if constexpr (Form::usesArcs)
                    arcPath[depth] = {u, arcs[p]};
                const auto length = static_cast<std::size_t>(depth) + 1;
                const ClosedPath closed{
                    {_nodes.data(), nodeBase + length, low < 0 ? 0 : nodeBase + static_cast<std::size_t>(low) + 1},
                    {_arcs.data(), arcBase + length, low < 0 ? 0 : arcBase + static_cast<std::size_t>(low)}};
                low = depth;
                if (!form.close(closed)) {
                    // A stopped search is not resumed: its state is dropped
                    // as it stands, and the next enumeration starts afresh.
                    handBack(length, length - 1);
                    return true;
                }
                found = true;
            } else if (w > s && !blocked[w]) {
                if constexpr (Form::usesArcs)
                    arcPath[depth] = {u, arcs[p]};
                deeper = w;
                break;
            }
        }
        if (deeper >= 0) {
            frames[depth] = {u, p + 1, found};
            ++depth;
            u = deeper;
            p = offsets[deeper];
            found = false;
            nodes[depth] = deeper;
            blocked[deeper] = 1;
            continue;
        }

        if (!found)
            waitOnSuccessors(u, member);
        else if (_owner.blockedBy[u].empty())
            blocked[u] = 0;
        else
            _owner.release(u);
        if (depth == 0) {
            handBack(0, 0);
            return found;
        }
        --depth;
        low = std::min(low, depth);
        const Frame &parent = frames[depth];
        u = parent.node;
        p = parent.next;
        found = parent.found || found;
    }
}

void johnson_all_circuits::init(const AdjacencyList &adj, const std::vector<int> &nodes)
{
    graphNodes = nodes;
    adjList = adj;
    if (adjList.size() != graphNodes.size()) {
        std::cout << "Issue in johnson_all_circuits::init(...) \n"
                  << " adjList.size() " << adjList.size() << " not equal to graphNodes.size() \n"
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
    CircuitBudget budget(limits, stop);
    const ListCircuits<int, NodeIdMap> store{circuits, NodeIdMap{ids}};
    const NodeForm<const ListCircuits<int, NodeIdMap>> form{store, budget};
    const bool found = searchOnce(v, s, adj, nullptr, form);
    finish(budget);
    return found;
}

bool johnson_all_circuits::findCircuitsEdges(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges)
{
    return searchArcsOnce(v, s, adj, mapEdges, nullptr, "findCircuitsEdges");
}

bool johnson_all_circuits::findCircuitsEdgesFuncPtr(int v, int s, const AdjacencyList &adj,
                                                    const std::vector<int> &mapEdges, CircuitFilter filter)
{
    return searchArcsOnce(v, s, adj, mapEdges, filter, "findCircuitsEdgesFuncPtr");
}

bool johnson_all_circuits::searchArcsOnce(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges,
                                          CircuitFilter filter, const char *caller)
{
    const NodeIds ids(graphNodes, adj.size());
    CircuitBudget budget(limits, stop);
    const ListCircuits<std::pair<int, int>, ArcIds> store{circuitsEdges, ArcIds{ids}};
    const ArcForm<const ListCircuits<std::pair<int, int>, ArcIds>> form{
        store, ids, budget, filter, MissingArcReport{caller, adj, mapEdges, edges}};
    const bool found = searchOnce(v, s, adj, &mapEdges, form);
    finish(budget);
    return found;
}

bool johnson_all_circuits::findCircuitsENUM(int v, int s, const AdjacencyList &adj)
{
    CircuitBudget budget(limits, stop);
    const CountForm form{circuitCount, budget};
    const bool found = searchOnce(v, s, adj, nullptr, form);
    finish(budget);
    return found;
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

    for (int s = 0; s < everyNode && stop == CircuitSearchStop::None; ++s) {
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
    CircuitBudget budget(limits, stop);
    {
        FlatCircuits<int> store(limits.memoryLimit);
        const NodeForm<FlatCircuits<int>> form{store, budget};
        enumerate(form, nullptr);
        // A search cancelled as it ends lists nothing.
        if (budget.searched())
            circuits = store.build([&ids](int node) { return ids[node]; }, budget);
    }
    circuitCount = budget.foundCount();
    finish(budget);
}

void johnson_all_circuits::findArcCircuits(CircuitFilter filter, const char *caller)
{
    circuits.clear();
    circuitsEdges.clear();
    const std::vector<int> mapEdges = mapEdgesFromAdjList(adjList);
    const NodeIds ids(graphNodes, adjList.size());
    CircuitBudget budget(limits, stop);
    {
        FlatCircuits<std::pair<int, int>> store(limits.memoryLimit);
        const ArcForm<FlatCircuits<std::pair<int, int>>> form{
            store, ids, budget, filter, MissingArcReport{caller, adjList, mapEdges, edges}};
        enumerate(form, &mapEdges);
        // mapEdges only holds indexes of arcs whose source is the entry's
        // node. A search cancelled as it ends lists nothing.
        if (budget.searched())
            circuitsEdges = store.build(
                [this, &ids](int arc) {
                    return std::pair<int, int>(ids[edges[static_cast<std::size_t>(arc)].first], arc);
                },
                budget);
    }
    circuitCount = budget.foundCount();
    finish(budget);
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
    CircuitBudget budget(limits, stop);
    const CountForm form{circuitCount, budget};
    enumerate(form, nullptr);
    finish(budget);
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
        std::cout << '\n';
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
        std::cout << '\n';
    }
    std::cout.flush();
}
