/*
 * Checks the enumeration of elementary circuits in its node, arc, filtered and counting forms,
 * including the order in which circuits appear. Most tests go through loaded, which calls init and
 * then initEdges, because the arc forms need the arc table that initEdges builds. Expected results
 * come from pinned lists, a brute-force search written here, or a closed formula for complete
 * digraphs. Later tests drive single searches and helpers directly, then set limits on a loaded
 * object before a run to see how a memory limit or a refusing callback ends it and what is left in
 * the result, the stop field and the printed line.
 */
#include "analysis/johnson_all_circuits.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>

namespace {

using AdjacencyList = johnson_all_circuits::AdjacencyList;
using ArcCircuit = johnson_all_circuits::ArcCircuit;
using NodeCircuits = std::vector<std::vector<int>>;
using vaxlor::test::StreamCapture;

// Maps each local index to itself, so that circuits can be read directly as positions in the
// adjacency list.
std::vector<int> identity(std::size_t n)
{
    std::vector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The order matters: init stores the lists, and initEdges then numbers the arcs from them.
johnson_all_circuits loaded(const AdjacencyList &adj, const std::vector<int> &ids)
{
    johnson_all_circuits johnson;
    johnson.init(adj, ids);
    johnson.initEdges();
    return johnson;
}

johnson_all_circuits loaded(const AdjacencyList &adj) { return loaded(adj, identity(adj.size())); }

/// The circuits by brute force: every simple path from each start node s
/// through nodes above s back to s, entries taken in list order. No blocking,
/// no components: slow, but plainly right.
class ReferenceCircuits {
public:
    ReferenceCircuits(const AdjacencyList &adj, const std::vector<int> &ids) : _adj(adj), _ids(ids)
    {
        // Running sums of the list lengths: for {{1, 1}, {0}} this gives 0, 2, 3, so the first
        // entry of node 1 is arc 2. Every entry takes a number, whether or not it lies on a
        // circuit.
        _firstArc.push_back(0);
        for (const auto &successors : adj)
            _firstArc.push_back(_firstArc.back() + static_cast<int>(successors.size()));
        _onPath.assign(adj.size(), false);
        // Each circuit is found exactly once, from its smallest node, since walk never goes below
        // s.
        for (int s = 0; s < static_cast<int>(adj.size()); ++s)
            walk(s, s);
    }

    std::vector<ArcCircuit> arcCircuits;
    NodeCircuits nodeCircuits;

private:
    // Extends the current path from v and records it whenever an arc returns to s. Targets must be
    // below adj.size(), because a larger one would index past _onPath. Recursion is as deep as the
    // path is long, which suits only small graphs.
    void walk(int v, int s)
    {
        _onPath[v] = true;
        for (std::size_t i = 0; i < _adj[v].size(); ++i) {
            const int w = _adj[v][i];
            _path.emplace_back(v, _firstArc[v] + static_cast<int>(i));
            // The test for s has to come first: s is itself marked as on the path, and a self-loop
            // on s must close a circuit of one arc.
            if (w == s)
                record();
            else if (w > s && !_onPath[w])
                walk(w, s);
            // Removes the arc just tried, so that the next entry starts again from the path that
            // led to v.
            _path.pop_back();
        }
        // Clearing the mark on the way out lets other paths from the same s pass through v again.
        _onPath[v] = false;
    }

    // Turns the path into both result forms. Ids replace the local nodes here only, so the search
    // itself compares indexes and arc numbers stay untouched.
    void record()
    {
        ArcCircuit arcs;
        std::vector<int> nodes;
        for (const auto &[node, arc] : _path) {
            arcs.emplace_back(_ids[node], arc);
            nodes.push_back(_ids[node]);
        }
        arcCircuits.push_back(arcs);
        nodeCircuits.push_back(nodes);
    }

    // Both lists are held by reference and must outlive the constructor's walk; the results are
    // copies.
    const AdjacencyList &_adj;
    const std::vector<int> &_ids;
    std::vector<int> _firstArc;
    std::vector<bool> _onPath;
    ArcCircuit _path;
};

// Draws 1 to 12 nodes and up to 2.5 arcs per node, so graphs without arcs, self-loops and parallel
// arcs are all possible.
AdjacencyList randomGraph(std::mt19937 &random)
{
    const int n = std::uniform_int_distribution<int>(1, 12)(random);
    const int arcs = std::uniform_int_distribution<int>(0, 5 * n / 2)(random);
    std::uniform_int_distribution<int> node(0, n - 1);
    AdjacencyList adj(n);
    for (int a = 0; a < arcs; ++a) {
        const int u = node(random);
        adj[u].push_back(node(random));
    }
    return adj;
}

// Successors are listed in ascending order and self-loops are left out, so n = 1 gives one node
// without arcs and no circuit.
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

/// Circuits of the complete digraph on n nodes: sum over k >= 2 of
/// C(n, k) (k - 1)!, the ways to pick k nodes and arrange them in a cycle.
std::uint64_t completeDigraphCircuitCount(int n)
{
    std::uint64_t total = 0;
    // The product n(n-1)...(n-k+1) counts ordered picks of k nodes, and each cycle appears once
    // per starting node, hence the exact division by k. For n = 3 this gives 6 / 2 + 6 / 3 = 3 + 2
    // = 5.
    for (int k = 2; k <= n; ++k) {
        std::uint64_t arrangements = 1;
        for (int i = 0; i < k; ++i)
            arrangements *= static_cast<std::uint64_t>(n - i);
        total += arrangements / static_cast<std::uint64_t>(k);
    }
    return total;
}

// One graph with its ids and the circuits expected in both forms; nodes[i] and arcs[i] describe
// the same circuit.
struct PinnedCase {
    const char *name;
    AdjacencyList adj;
    std::vector<int> ids;
    NodeCircuits nodes;
    std::vector<ArcCircuit> arcs;
};

TEST(JohnsonAllCircuits, FindsThePinnedCircuitsInOrder)
{
    // Arc numbers count every list entry across the nodes. In "ascending start nodes" the arc 2 ->
    // 3 lies on no circuit but still takes number 2, so the self-loop on node 3 is arc 3.
    const std::vector<PinnedCase> cases = {
        {"empty list", {}, {}, {}, {}},
        {"self-loop", {{0}}, {0}, {{0}}, {{{0, 0}}}},
        {"parallel arcs, each its own circuit", {{1, 1}, {0}}, {0, 1}, {{0, 1}, {0, 1}},
         {{{0, 0}, {1, 2}}, {{0, 1}, {1, 2}}}},
        {"depth-first over list order", {{1}, {2, 0}, {0}}, {0, 1, 2}, {{0, 1, 2}, {0, 1}},
         {{{0, 0}, {1, 1}, {2, 3}}, {{0, 0}, {1, 2}}}},
        {"ascending start nodes", {{}, {2}, {1, 3}, {3}}, {0, 1, 2, 3}, {{1, 2}, {3}},
         {{{1, 0}, {2, 1}}, {{3, 3}}}},
        {"node without arcs last", {{1}, {0}, {}}, {0, 1, 2}, {{0, 1}}, {{{0, 0}, {1, 1}}}},
        {"ids replace local indexes", {{1}, {0, 1}}, {40, 7}, {{40, 7}, {7}},
         {{{40, 0}, {7, 1}}, {{7, 2}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        johnson_all_circuits johnson = loaded(c.adj, c.ids);
        EXPECT_EQ(johnson.getElementaryCycles(), c.nodes);
        EXPECT_EQ(johnson.getElementaryCyclesEdges(), c.arcs);
        EXPECT_EQ(johnson.circuitsEdges, c.arcs) << "the result stays in the object";
        // Counting runs after the node form on purpose of the last check: circuits was filled by
        // then, and must be empty afterwards.
        EXPECT_EQ(johnson.getElementaryCyclesENUM(), c.nodes.size());
        EXPECT_EQ(johnson.circuitCount, c.nodes.size());
        EXPECT_TRUE(johnson.circuits.empty()) << "counting empties the node-form list";
    }
}

using CircuitFilter = johnson_all_circuits::CircuitFilter;

bool keepsOddLengths(const ArcCircuit &circuit) { return circuit.size() % 2 == 1; }

// Depends on which arcs are used, not only on length, so circuits that differ by one parallel arc
// can be judged differently: arcs 0 and 2 sum to 2 and are dropped, arcs 1 and 2 sum to 3 and are
// kept.
bool keepsArcSumsOfThree(const ArcCircuit &circuit)
{
    int sum = 0;
    for (const auto &entry : circuit)
        sum += entry.second;
    return sum % 3 == 0;
}

TEST(JohnsonAllCircuits, MatchesABruteForceSearchOnRandomGraphs)
{
    for (unsigned int seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const AdjacencyList adj = randomGraph(random);
        std::vector<int> ids = identity(adj.size());
        // Even seeds use shuffled ids from 100 up. With at most 12 nodes no id equals a local
        // index, so a mix-up of the two shows, and the order must follow the indexes rather than
        // the ids.
        if (seed % 2 == 0) {
            std::shuffle(ids.begin(), ids.end(), random);
            for (int &id : ids)
                id += 100;
        }
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const ReferenceCircuits reference(adj, ids);
        johnson_all_circuits johnson = loaded(adj, ids);
        ASSERT_EQ(johnson.getElementaryCyclesEdges(), reference.arcCircuits);
        ASSERT_EQ(johnson.getElementaryCycles(), reference.nodeCircuits);
        ASSERT_EQ(johnson.getElementaryCyclesENUM(), reference.nodeCircuits.size());
        // A filter leaves gaps between the circuits stored, which must not
        // change any circuit that is.
        for (const CircuitFilter filter : {keepsOddLengths, keepsArcSumsOfThree}) {
            // Filtering the full reference list afterwards must equal filtering during the search,
            // order included.
            std::vector<ArcCircuit> kept;
            std::copy_if(reference.arcCircuits.begin(), reference.arcCircuits.end(), std::back_inserter(kept), filter);
            ASSERT_EQ(johnson.getElementaryCyclesEdgesFuncPtr(filter), kept);
        }
    }
}

TEST(JohnsonAllCircuits, CountsTheCircuitsOfCompleteDigraphs)
{
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(::testing::Message() << "K" << n);
        johnson_all_circuits johnson = loaded(completeDigraph(n));
        const std::uint64_t expected = completeDigraphCircuitCount(n);
        EXPECT_EQ(johnson.getElementaryCyclesENUM(), expected);
        // K6 has 409 circuits and is also listed; K7 and K8, with 2365 and 16064, are only
        // counted.
        if (n <= 6) {
            EXPECT_EQ(johnson.getElementaryCycles().size(), expected);
            EXPECT_EQ(johnson.getElementaryCyclesEdges().size(), expected);
        }
    }
    // Checks the formula itself against a fixed number: 21 + 70 + 210 + 504 + 840 + 720.
    EXPECT_EQ(completeDigraphCircuitCount(7), 2365u);
}

TEST(JohnsonAllCircuits, FollowsALongRingWithoutRecursion)
{
    // The single circuit holds all 100,000 nodes, so a search that made one nested call per node
    // would need that many stack frames.
    const int n = 100'000;
    AdjacencyList ring(n);
    for (int u = 0; u < n; ++u)
        ring[u].push_back((u + 1) % n);
    johnson_all_circuits johnson = loaded(ring);

    const std::vector<ArcCircuit> circuits = johnson.getElementaryCyclesEdges();
    ASSERT_EQ(circuits.size(), 1u);
    ASSERT_EQ(circuits[0].size(), static_cast<std::size_t>(n));
    // Node u has one arc, to its successor, so its arc number is also u.
    for (int u = 0; u < n; ++u)
        ASSERT_EQ(circuits[0][u], std::make_pair(u, u));
    EXPECT_EQ(johnson.getElementaryCyclesENUM(), 1u);
}

bool keepsTwoArcCircuits(const ArcCircuit &circuit) { return circuit.size() == 2; }

// A plain function has no state of its own, so the calls are counted here; the test sets it back
// to 0 before the run it measures.
std::size_t filterCalls = 0;
bool rejectsAll(const ArcCircuit &)
{
    ++filterCalls;
    return false;
}

TEST(JohnsonAllCircuits, FilterChoosesWhatIsStoredNotWhatIsSearched)
{
    // Three nodes joined both ways plus a self-loop on 0 give six circuits: one of a single arc,
    // three pairs and two triangles.
    const AdjacencyList adj = {{1, 2, 0}, {0, 2}, {0, 1}};
    johnson_all_circuits johnson = loaded(adj);
    const std::vector<ArcCircuit> all = johnson.getElementaryCyclesEdges();

    std::vector<ArcCircuit> pairs;
    for (const auto &circuit : all) {
        if (keepsTwoArcCircuits(circuit))
            pairs.push_back(circuit);
    }
    // These two make sure that the filter both keeps and drops something, here three of six;
    // otherwise the comparison below would prove little.
    ASSERT_FALSE(pairs.empty());
    ASSERT_LT(pairs.size(), all.size());
    EXPECT_EQ(johnson.getElementaryCyclesEdgesFuncPtr(keepsTwoArcCircuits), pairs);

    filterCalls = 0;
    EXPECT_TRUE(johnson.getElementaryCyclesEdgesFuncPtr(rejectsAll).empty());
    EXPECT_EQ(filterCalls, all.size()) << "every circuit is still closed and offered";
}

TEST(JohnsonAllCircuits, RepeatedRunsGiveTheSameLists)
{
    // The doubled arc 1 -> 0 and the self-loop on 3 are included, so circuits, marks or counts
    // left from an earlier run would change a later result.
    const AdjacencyList adj = {{1, 2}, {2, 0, 0}, {0, 1}, {3, 0}};
    johnson_all_circuits johnson = loaded(adj);
    const std::vector<ArcCircuit> first = johnson.getElementaryCyclesEdges();
    const NodeCircuits nodes = johnson.getElementaryCycles();
    EXPECT_EQ(johnson.getElementaryCyclesEdges(), first);
    EXPECT_EQ(johnson.getElementaryCycles(), nodes);
    EXPECT_EQ(johnson.getElementaryCyclesENUM(), first.size());
    EXPECT_EQ(johnson.getElementaryCyclesENUM(), first.size());
}

TEST(JohnsonAllCircuits, ExpiringObjectHandsOverTheSameLists)
{
    const AdjacencyList adj = {{1, 2, 0}, {0, 2}, {0, 1, 1}};
    johnson_all_circuits kept = loaded(adj);
    const std::vector<ArcCircuit> arcs = kept.getElementaryCyclesEdges();
    ASSERT_FALSE(arcs.empty());
    // Calling on the temporary selects the form for an expiring object, while kept is called as a
    // named object that must still be usable afterwards.
    EXPECT_EQ(loaded(adj).getElementaryCyclesEdges(), arcs);
    EXPECT_EQ(loaded(adj).getElementaryCycles(), kept.getElementaryCycles());
    EXPECT_EQ(loaded(adj).getElementaryCyclesEdgesFuncPtr(keepsTwoArcCircuits),
              kept.getElementaryCyclesEdgesFuncPtr(keepsTwoArcCircuits));
}

TEST(JohnsonAllCircuits, SizeMismatchIsReportedAndFindsNothing)
{
    johnson_all_circuits johnson;
    StreamCapture out(std::cout);
    // Both nodes have self-loops, which would be two circuits if the single id did not fail to
    // match the two lists.
    johnson.init({{0}, {1}}, {0});
    EXPECT_EQ(out.text(), "Issue in johnson_all_circuits::init(...) \n"
                          " adjList.size() 2 not equal to graphNodes.size() \n"
                          " graphNodes.size() 1");
    EXPECT_EQ(johnson.adjList.size(), 2u) << "both lists are kept";
    EXPECT_EQ(johnson.graphNodes, std::vector<int>{0});

    // The calls that normally follow init must still work after the mismatch, with empty lists and
    // a count of 0.
    johnson.initEdges();
    EXPECT_TRUE(johnson.getElementaryCycles().empty());
    EXPECT_TRUE(johnson.getElementaryCyclesEdges().empty());
    EXPECT_TRUE(johnson.getElementaryCyclesEdgesFuncPtr(keepsTwoArcCircuits).empty());
    EXPECT_EQ(johnson.getElementaryCyclesENUM(), 0u);
}

TEST(JohnsonAllCircuits, TargetsOutsideTheListAreNoArcsButKeepTheirIndex)
{
    // Arcs 0 and 2 point to 7 and -1 and are never followed, yet they keep their numbers, so the
    // circuit runs over arcs 1 and 3.
    johnson_all_circuits johnson = loaded({{7, 1}, {-1, 0}});
    const std::vector<ArcCircuit> expected = {{{0, 1}, {1, 3}}};
    EXPECT_EQ(johnson.getElementaryCyclesEdges(), expected);
    EXPECT_EQ(johnson.getElementaryCyclesENUM(), 1u);
}

TEST(JohnsonAllCircuits, ArcTableMapsEveryEntryToItsOwnArc)
{
    johnson_all_circuits johnson = loaded({{1, 1, 2}, {0}, {2, 0}});
    const std::vector<std::pair<int, int>> edges = {{0, 1}, {0, 1}, {0, 2}, {1, 0}, {2, 2}, {2, 0}};
    EXPECT_EQ(johnson.edges, edges);

    // The sublist lacks 0 -> 2, so arc 2 is passed over and 1 -> 0 still maps to 3.
    EXPECT_EQ(johnson.mapEdgesFromAdjList({{1, 1}, {0}, {}}), (std::vector<int>{0, 1, 3}))
        << "parallel arcs keep their own indexes";
    EXPECT_EQ(johnson.mapEdgesFromAdjList({{2}, {}, {2, 0}}), (std::vector<int>{2, 4, 5}));
    // There is no arc 1 -> 2, so the map stops after the first entry, and 2 -> 0 is not mapped
    // although that arc exists.
    EXPECT_EQ(johnson.mapEdgesFromAdjList({{1}, {2}, {0}}), (std::vector<int>{0}))
        << "an entry without arc ends the map";

    const AdjacencyList sub = {{1, 1}, {0}, {}};
    const std::vector<int> map = {0, 1, 3};
    struct Lookup {
        int node;
        unsigned int i;
        int expected;
    };
    // The map is flat, in list order: node 1 comes after the two entries of node 0, so its entry 0
    // is at position 2, which holds arc 3. Entries past a node's list and nodes outside the list
    // give -1.
    for (const Lookup &l : std::vector<Lookup>{{0, 1, 1}, {1, 0, 3}, {1, 1, -1}, {2, 0, -1}, {3, 0, -1}, {-1, 0, -1}})
        EXPECT_EQ(johnson.getEdgeIndex(l.node, l.i, sub, map), l.expected) << l.node << "/" << l.i;
    // The same lookup needs position 2, but this map ends at 1.
    EXPECT_EQ(johnson.getEdgeIndex(1, 0, sub, {0, 1}), -1) << "map shorter than the list";
}

TEST(JohnsonAllCircuits, EntryWithoutArcIndexIsReportedAndSkipped)
{
    johnson_all_circuits johnson;
    johnson.init({{1}, {0, 0}}, {0, 1});
    johnson.initEdges();
    // Three entries meet a map of two, so the second 1 -> 0 has no arc number. The first one still
    // closes a circuit, hence the true result.
    const AdjacencyList adj = {{1}, {0, 0}};
    const std::vector<int> shortMap = {0, 1};

    StreamCapture out(std::cout);
    EXPECT_TRUE(johnson.findCircuitsEdges(0, 0, adj, shortMap));
    const std::vector<ArcCircuit> expected = {{{0, 0}, {1, 1}}};
    EXPECT_EQ(johnson.circuitsEdges, expected);
    EXPECT_TRUE(johnson.edgeStack.empty()) << "nothing was pushed for the missing arc, nothing popped";
    EXPECT_TRUE(johnson.stack.empty());
    EXPECT_EQ(out.text(), "issue in bool johnson_all_circuits::findCircuitsEdges \n"
                          "error while running  wEdge = getEdgeIndex(_node,i,_adjList,_mapEdges) \n"
                          "w = 0\n"
                          "_node = 1\n"
                          "i = 1\n"
                          "Node 0 : 1\n"
                          "Node 1 : 0 , 0\n"
                          "\n"
                          "mapEdges \n"
                          "Edge : 0 index =  0 From : 0 To : 1\n"
                          "Edge : 1 index =  1 From : 1 To : 0\n"
                          "\n"
                          "end issue\n"
                          "\n");
}

TEST(JohnsonAllCircuits, ArcFormsWithoutArcTableReportEveryEntry)
{
    // initEdges is left out, so there are no arcs to map and the self-loop entry cannot be given a
    // number.
    johnson_all_circuits johnson;
    johnson.init({{0}}, {0});
    StreamCapture out(std::cout);
    EXPECT_TRUE(johnson.getElementaryCyclesEdgesFuncPtr(keepsTwoArcCircuits).empty());
    // rfind from position 0 can only match at the very start, which makes this a prefix test.
    EXPECT_EQ(out.text().rfind("issue in bool johnson_all_circuits::findCircuitsEdgesFuncPtr \n", 0), 0u);
    EXPECT_NE(out.text().find("mapEdges \n\nend issue\n\n"), std::string::npos);
    EXPECT_EQ(johnson.getElementaryCycles(), NodeCircuits{{0}}) << "the node form needs no arc table";
}

TEST(JohnsonAllCircuits, SingleSearchLeavesTheStateBalanced)
{
    johnson_all_circuits johnson;
    johnson.init({{1}, {2, 0}, {0}, {}}, identity(4));
    johnson.initEdges();
    // A copy of the loaded list serves as the search's argument, separate from the object's own
    // field.
    const AdjacencyList adj = johnson.adjList;

    EXPECT_TRUE(johnson.findCircuits(0, 0, adj));
    EXPECT_EQ(johnson.circuits, (NodeCircuits{{0, 1, 2}, {0, 1}}));
    EXPECT_TRUE(johnson.stack.empty());
    EXPECT_FALSE(johnson.blocked[0]) << "a start that closed circuits is unblocked";

    // Node 3 has no arcs, so nothing closes and its block stays. The count is 0 even though the
    // node-form search before it stored two circuits.
    EXPECT_FALSE(johnson.findCircuitsENUM(3, 3, adj));
    EXPECT_TRUE(johnson.blocked[3]) << "a dead end stays blocked";
    EXPECT_EQ(johnson.circuitCount, 0u);
    EXPECT_FALSE(johnson.findCircuits(9, 0, adj)) << "no such node";
}

TEST(JohnsonAllCircuits, UnblockFreesEveryNodeWaitingOnIt)
{
    johnson_all_circuits johnson;
    // The state is set by hand, without init. Freeing 0 frees 1, which in turn frees 2 and names 0
    // again, so the chain has to end despite the loop. Node 3 is in no list and stays blocked.
    johnson.blocked = {true, true, true, true};
    johnson.blockedBy = {{1}, {2, 0}, {}, {}};
    johnson.unblock(0);
    EXPECT_EQ(johnson.blocked, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(johnson.blockedBy[0].empty());
    EXPECT_TRUE(johnson.blockedBy[1].empty());
    // A node outside the lists must change nothing, nor make them grow.
    johnson.unblock(7);
    EXPECT_EQ(johnson.blocked.size(), 4u);
}

TEST(JohnsonAllCircuits, DumpsListsAndCircuits)
{
    {
        // Each capture lives in its own block, so it is destroyed before the next one is made.
        StreamCapture out(std::cout);
        dumpAdjList({{1, 2}, {}, {0}}, "Node");
        EXPECT_EQ(out.text(), "Node 0 : 1 , 2\nNode 1 : \nNode 2 : 0\n\n");
    }
    {
        StreamCapture out(std::cout);
        dumpAdjList({}, "x");
        EXPECT_EQ(out.text(), "\n");
    }
    {
        StreamCapture out(std::cout);
        // Each pair is a node followed by the arc that leaves it, and the circuits are numbered
        // from 0 in list order.
        dumpCircuits({{{2, 5}, {3, 7}}, {{4, 0}}});
        EXPECT_EQ(out.text(), "Circuit 0 : Node 2 -> Edge 5 -> Node 3 -> Edge 7\n"
                              "Circuit 1 : Node 4 -> Edge 0\n");
    }
}

/// The entry points that store circuits, each run on a loaded object: the
/// circuits it stored, as arc circuits of the identity ids.
struct StoringEntry {
    const char *name;
    std::vector<ArcCircuit> (*run)(johnson_all_circuits &);
};

// Gives every node the arc number -1, matching withoutArcs, so that node-form results can be
// compared with arc circuits.
std::vector<ArcCircuit> asArcCircuits(const NodeCircuits &nodes)
{
    // Node circuits compared through the nodes of arc circuits.
    std::vector<ArcCircuit> result;
    for (const auto &circuit : nodes) {
        ArcCircuit arcs;
        for (int node : circuit)
            arcs.emplace_back(node, -1);
        result.push_back(arcs);
    }
    return result;
}

// Takes the list by value, so the caller's circuits keep their arc numbers.
std::vector<ArcCircuit> withoutArcs(std::vector<ArcCircuit> circuits)
{
    for (auto &circuit : circuits)
        for (auto &entry : circuit)
            entry.second = -1;
    return circuits;
}

bool keepsEveryCircuit(const ArcCircuit &) { return true; }

// Each lambda captures nothing and so converts to the function pointer in run. The moved-out entry
// only casts the object to an rvalue; the tests still read its stop field afterwards.
const StoringEntry storingEntries[] = {
    {"arc form", [](johnson_all_circuits &j) { return j.getElementaryCyclesEdges(); }},
    {"arc form moved out", [](johnson_all_circuits &j) { return std::move(j).getElementaryCyclesEdges(); }},
    {"filtered arc form", [](johnson_all_circuits &j) { return j.getElementaryCyclesEdgesFuncPtr(keepsEveryCircuit); }},
    {"node form", [](johnson_all_circuits &j) { return asArcCircuits(j.getElementaryCycles()); }},
};

// The length check must come first, as std::equal would otherwise read past the end of whole.
bool isPrefix(const std::vector<ArcCircuit> &part, const std::vector<ArcCircuit> &whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(JohnsonAllCircuits, StopsAtTheMemoryLimitWithTheCircuitsFoundUntilThen)
{
    const AdjacencyList adj = completeDigraph(6);
    const std::vector<ArcCircuit> all = loaded(adj).getElementaryCyclesEdges();
    for (const StoringEntry &entry : storingEntries) {
        // Compared as a string because name is a plain character pointer, and == on two of those
        // would compare addresses. The node form carries no arc numbers, so its reference drops
        // them too.
        const bool nodeForm = std::string(entry.name) == "node form";
        const std::vector<ArcCircuit> reference = nodeForm ? withoutArcs(all) : all;
        std::size_t previous = 0;
        // Limits must rise, since each result is compared with the previous one. With 24-byte
        // vectors and 4-byte ints the K6 list takes 409 * 24 + 1950 * 4 = 17616 bytes in node form
        // and 25416 in arc form, so even 8000 cuts it short.
        for (std::size_t limit : {std::size_t{0}, std::size_t{200}, std::size_t{2000}, std::size_t{8000}}) {
            SCOPED_TRACE(::testing::Message() << entry.name << ", limit " << limit);
            johnson_all_circuits johnson = loaded(adj);
            johnson.limits.memoryLimit = limit;
            StreamCapture err(std::cerr);
            const std::vector<ArcCircuit> stored = entry.run(johnson);
            EXPECT_EQ(johnson.stop, CircuitSearchStop::MemoryLimit);
            EXPECT_TRUE(isPrefix(stored, reference)) << "the circuits found first, in order";
            EXPECT_LT(stored.size(), reference.size());
            // Limit 0 admits no circuit at all, because even an empty one would count its vector.
            EXPECT_GE(stored.size(), previous) << "a larger limit stores no fewer";
            previous = stored.size();
            // What the caller is handed: each circuit's entries and vector.
            const std::size_t entrySize = nodeForm ? sizeof(int) : sizeof(std::pair<int, int>);
            std::size_t listBytes = 0;
            for (const auto &circuit : stored)
                listBytes += circuit.size() * entrySize + sizeof(std::vector<int>);
            EXPECT_LE(listBytes, limit) << "the list handed out stays within the limit";
            EXPECT_EQ(err.text(), "Circuit search stopped after storing " + std::to_string(stored.size()) +
                                      " circuits: the next would pass the memory limit of " + std::to_string(limit) +
                                      " bytes\n");
        }
        johnson_all_circuits johnson = loaded(adj);
        // One mebibyte holds the whole K6 list, so the run must finish without a stop or a printed
        // line.
        johnson.limits.memoryLimit = 1u << 20;
        StreamCapture err(std::cerr);
        EXPECT_EQ(entry.run(johnson), reference) << entry.name;
        EXPECT_EQ(johnson.stop, CircuitSearchStop::None) << entry.name;
        EXPECT_EQ(err.text(), "");
    }
}

TEST(JohnsonAllCircuits, SingleSearchStopsAtTheMemoryLimitToo)
{
    johnson_all_circuits johnson = loaded(completeDigraph(4));
    const AdjacencyList adj = johnson.adjList;
    // The map must come from the same list that is searched, because positions in one are looked
    // up in the other.
    const std::vector<int> map = johnson.mapEdgesFromAdjList(adj);
    johnson.limits.memoryLimit = 0;
    StreamCapture err(std::cerr);
    // Returns true although nothing was stored: the circuit was closed, and only its storing was
    // refused.
    EXPECT_TRUE(johnson.findCircuitsEdges(0, 0, adj, map));
    EXPECT_TRUE(johnson.circuitsEdges.empty());
    EXPECT_EQ(johnson.stop, CircuitSearchStop::MemoryLimit);
    EXPECT_NE(err.text().find("stopped after storing 0 circuits"), std::string::npos);
}

TEST(JohnsonAllCircuits, ProgressHearsOfTheSearchAndMayCancelIt)
{
    // K8 has 16064 circuits: progress hears of the 4096th, 8192nd and
    // 12288th, and of the 16064 as the search ends; K4 has too few circuits
    // for any report.
    const AdjacencyList adj = completeDigraph(8);
    const std::vector<ArcCircuit> all = loaded(adj).getElementaryCyclesEdges();
    const std::uint64_t every = CircuitSearch::progressInterval;
    {
        std::vector<std::uint64_t> heard;
        johnson_all_circuits johnson = loaded(adj);
        // The callback writes through a reference, so heard must outlive every run that uses it.
        johnson.limits.progress = [&heard](std::uint64_t found) {
            heard.push_back(found);
            return true;
        };
        EXPECT_EQ(johnson.getElementaryCyclesEdges(), all);
        // 16064 is three intervals of 4096 plus 3776, so the last report carries a number that is
        // no multiple of the interval.
        EXPECT_EQ(heard, (std::vector<std::uint64_t>{every, 2 * every, 3 * every, all.size()}));
        EXPECT_EQ(johnson.stop, CircuitSearchStop::None);
        EXPECT_EQ(johnson.circuitCount, all.size());
        johnson_all_circuits small = loaded(completeDigraph(4));
        // The copied callback still writes to the same heard, which is why it is cleared before
        // the small run.
        small.limits.progress = johnson.limits.progress;
        heard.clear();
        EXPECT_EQ(small.getElementaryCyclesEdges().size(), 20u);
        EXPECT_TRUE(heard.empty());
    }
    {
        // A no to the last report cancels the search, whose list is not built.
        johnson_all_circuits johnson = loaded(adj);
        // Says no only at 16064, the report at the end of the search, and lets the three earlier
        // ones pass.
        johnson.limits.progress = [&all](std::uint64_t found) { return found != all.size(); };
        StreamCapture err(std::cerr);
        EXPECT_TRUE(johnson.getElementaryCyclesEdges().empty());
        EXPECT_EQ(johnson.stop, CircuitSearchStop::Cancelled);
        EXPECT_EQ(johnson.circuitCount, all.size());
        EXPECT_EQ(err.text(), "Circuit search cancelled after " + std::to_string(all.size()) + " circuits found\n");
    }
    struct Case {
        const char *name;
        std::uint64_t (*run)(johnson_all_circuits &);
    };
    const Case cases[] = {
        {"stored", [](johnson_all_circuits &j) { return std::uint64_t{j.getElementaryCyclesEdges().size()}; }},
        {"counted", [](johnson_all_circuits &j) { return j.getElementaryCyclesENUM(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        johnson_all_circuits johnson = loaded(adj);
        std::uint64_t cancelledAt = 0;
        johnson.limits.progress = [&cancelledAt](std::uint64_t found) {
            cancelledAt = found;
            // Agrees at 4096 and refuses at 8192. Unlike a refusal of the last report, this leaves
            // the stored form with the circuits found so far.
            return found < 2 * CircuitSearch::progressInterval;
        };
        StreamCapture err(std::cerr);
        const std::uint64_t kept = c.run(johnson);
        EXPECT_EQ(johnson.stop, CircuitSearchStop::Cancelled);
        EXPECT_EQ(cancelledAt, 2 * every);
        EXPECT_EQ(kept, 2 * every) << "the circuits that progress and the line count, none after the cancel";
        EXPECT_EQ(johnson.circuitCount, 2 * every);
        EXPECT_EQ(err.text(), "Circuit search cancelled after " + std::to_string(2 * every) + " circuits found\n");
    }
}

TEST(JohnsonAllCircuits, ListProgressHearsOfTheListAndMayCancelIt)
{
    // The 16064 circuits of K8 are listed after the search: listProgress
    // hears of the list after every 4096 circuits, and a no leaves the
    // circuits listed until then; the search was cancelled after the 16064
    // it found, as progress heard last and the line says.
    const AdjacencyList adj = completeDigraph(8);
    const std::vector<ArcCircuit> all = loaded(adj).getElementaryCyclesEdges();
    const std::uint64_t every = CircuitSearch::progressInterval;
    for (int answers : {1, 2, 3, 4}) {
        SCOPED_TRACE(answers);
        johnson_all_circuits johnson = loaded(adj);
        int calls = 0;
        std::uint64_t heard = 0;
        johnson.limits.progress = [&heard](std::uint64_t found) {
            heard = found;
            return true;
        };
        // Refuses on call number answers: with 1 the first call already gets a no, because 1 < 1
        // is false.
        johnson.limits.listProgress = [&calls, answers] { return ++calls < answers; };
        StreamCapture err(std::cerr);
        const std::vector<ArcCircuit> listed = johnson.getElementaryCyclesEdges();
        // Listing 16064 circuits passes only three full intervals, so the fourth call, which would
        // refuse, never comes and the list is complete.
        if (answers == 4) {
            EXPECT_EQ(calls, 3);
            EXPECT_EQ(listed, all);
            EXPECT_EQ(johnson.stop, CircuitSearchStop::None);
            EXPECT_EQ(err.text(), "");
            continue;
        }
        // One interval was listed before each call, so a refusal on the second leaves 8192
        // circuits.
        const std::size_t kept = answers * every;
        EXPECT_EQ(calls, answers);
        EXPECT_EQ(johnson.stop, CircuitSearchStop::Cancelled);
        EXPECT_EQ(listed, std::vector<ArcCircuit>(all.begin(), all.begin() + kept));
        // The search had already finished when listing was refused, so progress, the count and the
        // line give the full 16064, not the shorter list's length.
        EXPECT_EQ(heard, all.size());
        EXPECT_EQ(johnson.circuitCount, all.size());
        EXPECT_EQ(err.text(), "Circuit search cancelled after " + std::to_string(all.size()) + " circuits found\n");
    }
}

} // namespace
