#include "analysis/Equalization.h"
#include "model/GraphMG.h"

#include "support/GraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

namespace {

using vaxlor::test::GraphFixture;
using CountPair = Equalization::CountPair;

/// Arcs as (from, to, tokens), on nodes 0 to nodeCount - 1.
struct ArcSpec {
    int from;
    int to;
    unsigned int tokens;
};

void addGraph(GraphFixture<GraphMG> &f, int nodeCount, const std::vector<ArcSpec> &arcs)
{
    std::vector<NodeMG *> nodes;
    for (int i = 0; i < nodeCount; ++i)
        nodes.push_back(f.add<NodeMG>("n" + std::to_string(i)));
    for (const ArcSpec &arc : arcs)
        f.connect(nodes[static_cast<std::size_t>(arc.from)], nodes[static_cast<std::size_t>(arc.to)], arc.tokens);
}

/// A ring of length nodes from first with the given tokens on its first arc.
std::vector<ArcSpec> ringArcs(int first, int length, unsigned int tokens)
{
    std::vector<ArcSpec> arcs;
    for (int i = 0; i < length; ++i)
        arcs.push_back({first + i, first + (i + 1) % length, i == 0 ? tokens : 0});
    return arcs;
}

std::vector<ArcSpec> joined(std::vector<ArcSpec> a, const std::vector<ArcSpec> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// The critical ratio against the list of every circuit, the oracle: equal
/// ratios, and the critical circuit is one of the list with that ratio.
void expectRatioOfEnumeration(GraphMG &graph)
{
    Equalization record;
    record.buildAdjListFromMG(&graph);
    record.findCircuits();
    ASSERT_TRUE(record.circuitsComplete());
    const CountPair listed = record.throughput(record.circuits);

    Equalization::Circuit critical{{-1, -1}};
    const CountPair ratio = record.criticalRatio(&critical);
    if (record.circuits.empty()) {
        EXPECT_EQ(ratio, CountPair(0, 0));
        EXPECT_TRUE(critical.empty());
        return;
    }
    ASSERT_NE(ratio.second, 0u);
    EXPECT_EQ(std::uint64_t{ratio.first} * listed.second, std::uint64_t{listed.first} * ratio.second)
        << ratio.first << "/" << ratio.second << " against " << listed.first << "/" << listed.second;
    EXPECT_NE(std::find(record.circuits.begin(), record.circuits.end(), critical), record.circuits.end())
        << "an elementary circuit of the graph, from its least node";
    EXPECT_EQ(record.countTokensCircuit(critical), ratio.first);
    EXPECT_EQ(critical.size(), ratio.second);
}

TEST(EqualizationCriticalRatio, EqualsTheRatioOfTheEnumeratedCircuitsOnRandomGraphs)
{
    for (unsigned int seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const int n = std::uniform_int_distribution<int>(1, 10)(random);
        const int arcCount = std::uniform_int_distribution<int>(0, 3 * n)(random);
        std::uniform_int_distribution<int> node(0, n - 1);
        // Mostly few tokens, so that ties and token-free circuits are common.
        std::uniform_int_distribution<unsigned int> tokens(0, seed % 3 == 0 ? 9 : 2);
        std::vector<ArcSpec> arcs;
        for (int a = 0; a < arcCount; ++a)
            arcs.push_back({node(random), node(random), tokens(random)});
        GraphFixture<GraphMG> f;
        addGraph(f, n, arcs);
        expectRatioOfEnumeration(f.graph);
    }
}

TEST(EqualizationCriticalRatio, EqualsTheRatioOfTheEnumeratedCircuitsOnPinnedGraphs)
{
    struct Case {
        const char *name;
        int nodes;
        std::vector<ArcSpec> arcs;
    };
    const Case cases[] = {
        {"no node", 0, {}},
        {"a chain", 3, {{0, 1, 1}, {1, 2, 0}}},
        {"1 token on 2 arcs beside 2 tokens on 4 arcs", 6, joined(ringArcs(0, 2, 1), ringArcs(2, 4, 2))},
        {"token-free circuits among live ones", 4, {{0, 1, 1}, {1, 0, 0}, {1, 2, 0}, {2, 1, 0}, {2, 3, 3}, {3, 3, 0}}},
        // A single circuit that holds every token (or none) sits at the
        // bound of Boost's search, which then reports no circuit.
        {"a self-loop holding every token", 2, {{0, 0, 3}, {0, 1, 0}}},
        {"a dead ring", 5, ringArcs(0, 5, 0)},
        {"parallel arcs, the slower one later", 2, {{0, 1, 2}, {0, 1, 1}, {1, 0, 1}}},
        {"ratios a hair apart", 1001 + 1000,
         joined(ringArcs(0, 1001, 1), joined(ringArcs(1001, 1000, 1), {{0, 1001, 0}}))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphFixture<GraphMG> f;
        addGraph(f, c.nodes, c.arcs);
        expectRatioOfEnumeration(f.graph);
    }
}

TEST(EqualizationCriticalRatio, NeedsNoCircuitList)
{
    // Two rings joined both ways through one node: 1/3 and 1/2.
    GraphFixture<GraphMG> f;
    addGraph(f, 4, {{0, 1, 1}, {1, 2, 0}, {2, 0, 0}, {0, 3, 0}, {3, 0, 1}});
    Equalization record;
    record.buildAdjListFromMG(&f.graph);
    Equalization::Circuit critical;
    EXPECT_EQ(record.criticalRatio(&critical), CountPair(1, 3));
    EXPECT_EQ(critical, (Equalization::Circuit{{0, 0}, {1, 2}, {2, 3}}));
    EXPECT_TRUE(record.circuits.empty());
}

} // namespace
