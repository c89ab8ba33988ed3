/*
 * Checks how nodes are grouped and numbered into strongly connected components, using small
 * hand-made graphs and seeded random ones. Each test loads an adjacency list through init and then
 * reads the public fields, the Boost graph or the restricted list. The random graphs are judged
 * against a transitive closure computed here, so the expected grouping does not depend on the
 * class under test.
 */
#include "analysis/StrongConnectedComponents2.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using AdjacencyList = StrongConnectedComponents2::AdjacencyList;
using vaxlor::test::StreamCapture;

StrongConnectedComponents2 components(const AdjacencyList &adj)
{
    StrongConnectedComponents2 scc;
    scc.init(adj);
    return scc;
}

/// reach[u][w]: w can be reached from u (every node reaches itself).
std::vector<std::vector<bool>> reachability(const AdjacencyList &adj)
{
    const std::size_t n = adj.size();
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
    for (std::size_t u = 0; u < n; ++u) {
        reach[u][u] = true;
        for (int w : adj[u])
            reach[u][w] = true;
    }
    // Warshall's closure: after pass k, reach covers paths whose inner nodes are at most k. That
    // needs k as the outermost loop; with k innermost, some longer paths would be missed.
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t u = 0; u < n; ++u)
            for (std::size_t w = 0; w < n; ++w)
                if (reach[u][k] && reach[k][w])
                    reach[u][w] = true;
    return reach;
}

TEST(StrongConnectedComponents2, NumbersComponentsInTheOrderTheSearchCompletesThem)
{
    struct Case {
        const char *name;
        AdjacencyList adj;
        std::vector<int> component;
    };
    // In the chain 0 -> 1 -> 2 node 2 completes first and gets 0, then node 1 gets 1 and node 0
    // gets 2.
    const std::vector<Case> cases = {
        {"empty list", {}, {}},
        {"chain: the deepest node completes first", {{1}, {2}, {}}, {2, 1, 0}},
        {"a cycle below a cycle", {{1}, {0, 2}, {3}, {2}}, {1, 1, 0, 0}},
        {"roots in vertex order", {{}, {0}, {2}}, {0, 1, 2}},
        {"self-loop and lone node", {{0}, {}}, {0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const StrongConnectedComponents2 scc = components(c.adj);
        EXPECT_EQ(scc.component, c.component);
        // Numbers run from 0 without gaps, so the count is the largest plus one. The empty case is
        // split off because max_element would return end(), which must not be dereferenced.
        const int count = c.component.empty() ? 0 : *std::max_element(c.component.begin(), c.component.end()) + 1;
        EXPECT_EQ(scc.numComponents, count);
        EXPECT_EQ(boost::num_vertices(scc.boostGraph), c.adj.size());
    }
}

TEST(StrongConnectedComponents2, GroupsMutuallyReachableNodesOnRandomGraphs)
{
    for (unsigned int seed = 1; seed <= 100; ++seed) {
        std::mt19937 random(seed);
        const int n = std::uniform_int_distribution<int>(1, 15)(random);
        std::uniform_int_distribution<int> node(0, n - 1);
        AdjacencyList adj(n);
        // Self-loops and parallel arcs can turn up, since both ends are drawn independently.
        for (int a = 0; a < 2 * n; ++a)
            adj[node(random)].push_back(node(random));
        SCOPED_TRACE(::testing::Message() << "seed " << seed);

        const StrongConnectedComponents2 scc = components(adj);
        const auto reach = reachability(adj);
        for (int u = 0; u < n; ++u) {
            for (int w = 0; w < n; ++w)
                ASSERT_EQ(scc.component[u] == scc.component[w], reach[u][w] && reach[w][u]) << u << "," << w;
            // A component is completed only after every component it reaches.
            for (int w : adj[u])
                ASSERT_GE(scc.component[u], scc.component[w]);
        }
    }
}

TEST(StrongConnectedComponents2, RestrictsTheListToTheComponentOfANode)
{
    // Node 3 reaches node 1 but nothing leads back, so 3 -> 1 belongs to no component, while 3
    // keeps its self-loop. The parallel arc 0 -> 1 must survive twice.
    const AdjacencyList adj = {{1, 2, 1}, {0}, {0}, {3, 1}, {}};
    const StrongConnectedComponents2 scc = components(adj);
    const AdjacencyList core = {{1, 2, 1}, {0}, {0}, {}, {}};
    EXPECT_EQ(scc.getAdjacencyList(0), core);
    EXPECT_EQ(scc.getAdjacencyList(2), core);
    EXPECT_EQ(scc.getAdjacencyList(3), (AdjacencyList{{}, {}, {}, {3}, {}}));
    // Even a node outside the list yields one empty entry per node, not an empty list.
    const AdjacencyList none(adj.size());
    EXPECT_EQ(scc.getAdjacencyList(4), none) << "a node without arcs is its own component";
    EXPECT_EQ(scc.getAdjacencyList(5), none);
    EXPECT_EQ(scc.getAdjacencyList(-1), none);
}

TEST(StrongConnectedComponents2, InitAgainStartsAfresh)
{
    StrongConnectedComponents2 scc;
    scc.init({{1}, {0}, {}});
    // A graph that grew on the second call would show 6 vertices and 4 edges.
    scc.init({{1}, {0}, {}});
    EXPECT_EQ(boost::num_vertices(scc.boostGraph), 3u);
    EXPECT_EQ(boost::num_edges(scc.boostGraph), 2u);
    EXPECT_EQ(scc.numComponents, 2);
    EXPECT_EQ(scc.component, (std::vector<int>{0, 0, 1}));
}

TEST(StrongConnectedComponents2, TargetsOutsideTheListBecomeNoArc)
{
    // Only 0 -> 1 and 1 -> 0 remain, which still join both nodes in one component.
    const StrongConnectedComponents2 scc = components({{1, 9}, {-3, 0}});
    EXPECT_EQ(boost::num_vertices(scc.boostGraph), 2u);
    EXPECT_EQ(boost::num_edges(scc.boostGraph), 2u);
    EXPECT_EQ(scc.numComponents, 1);
    EXPECT_EQ(scc.getAdjacencyList(0), (AdjacencyList{{1}, {0}}));
}

TEST(StrongConnectedComponents2, DumpsTheGraph)
{
    const StrongConnectedComponents2 scc = components({{1, 1, 2}, {}, {0}});
    StreamCapture out(std::cout);
    scc.dumpGraph();
    EXPECT_EQ(out.text(), "Vertex: 0 1 1 2 \nVertex: 1 \nVertex: 2 0 \n");
}

} // namespace
