/*
 * Runs the periodicity passes of Equalization on small records and compares both the numbers and
 * the printed trace. Some tests fill circuits, SCC indexes and critical circuits by hand; others
 * wire a GraphMG from rings and let analyse derive those fields. Either way the fields must be in
 * place before periodicity or getKPeriodicities is called. The passes print to std::cout and
 * report an overflow on std::cerr, so a StreamCapture has to be alive during the call whose text
 * is compared.
 */
#include "analysis/Equalization.h"
#include "model/GraphMG.h"

#include "CircuitRecord.h"
#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using vaxlor::test::CircuitRecord;
using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using CountPair = Equalization::CountPair;

/// Puts circuit c in SCC sccOfCircuit[c] and makes every circuit critical.
void makeCritical(CircuitRecord &f, const std::vector<int> &sccOfCircuit, unsigned int sccCount)
{
    // Adds one SCC index per step of a circuit, so entries match node numbers only when the
    // circuits take fresh nodes one after another.
    for (std::size_t c = 0; c < f.record.circuits.size(); ++c)
        f.record.sccNodeIndex.insert(f.record.sccNodeIndex.end(), f.record.circuits[c].size(), sccOfCircuit[c]);
    f.record.sccCount = sccCount;
    f.record.criticalCircuits = f.record.circuits;
}

TEST(EqualizationPeriodicity, TakesTheLcmOverSccsOfTheGcdOfTheirCriticalTokens)
{
    CircuitRecord f({{2}, {4}, {3}});
    makeCritical(f, {0, 0, 1}, 2);
    StreamCapture out(std::cout);
    // gcd(2, 4) = 2 for SCC 0 and 3 for SCC 1, so the result is lcm(2, 3) = 6.
    EXPECT_EQ(f.record.periodicity(), 6u);
    EXPECT_EQ(out.text(), "GCD\n\n"
                          "kc@0 : 2\n"
                          "k : 4\n"
                          "kc@0 : 2\n"
                          "Periodicity @0: 2\n"
                          "kc@0 : 3\n"
                          "Periodicity @1: 3\n"
                          "LCM\n\n"
                          "kc@0 : 2\n"
                          "kc@1 : 6\n"
                          "Final Periodicity 6\n");
}

TEST(EqualizationPeriodicity, IsZeroWithoutTokensOrCriticalCircuits)
{
    CircuitRecord tokenFree({{0}, {0, 0}});
    makeCritical(tokenFree, {0, 1}, 2);
    const StreamCapture out(std::cout);
    EXPECT_EQ(tokenFree.record.periodicity(), 0u);

    CircuitRecord none(std::vector<std::vector<unsigned int>>{});
    makeCritical(none, {}, 0);
    // Opens while the first capture is still alive and must hold the second call's text alone:
    // without an SCC, just the two headings.
    StreamCapture trace(std::cout);
    EXPECT_EQ(none.record.periodicity(), 0u);
    EXPECT_EQ(trace.text(), "GCD\n\nLCM\n\n");
}

TEST(EqualizationPeriodicity, RefusesAnLcmBeyond32Bits)
{
    // Two odd numbers that differ by 2 share no factor, so the lcm is their product, 4295229443,
    // above the 32-bit limit of 4294967295.
    CircuitRecord f({{65537}, {65539}});
    makeCritical(f, {0, 1}, 2);
    const StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    EXPECT_EQ(f.record.periodicity(), 0u);
    EXPECT_EQ(err.text(), "Periodicity of SCC 1 does not fit in 32 bits\n");
}

TEST(EqualizationPeriodicity, ClustersCircuitsThroughANodeOfTheSeed)
{
    // A and B share node 1, B and C node 2; A and C share none.
    CircuitRecord f({{1, 0}, {0, 0}, {1, 1}});
    // Replaces the circuits but keeps the tokens by arc, 1 0 0 0 1 1, which gives A 1 token, B 0
    // and C 2.
    f.record.circuits = {{{0, 0}, {1, 1}}, {{1, 2}, {2, 3}}, {{2, 4}, {3, 5}}};
    f.record.sccNodeIndex = {0, 0, 0, 0};
    f.record.sccCount = 1;

    StreamCapture out(std::cout);
    const Equalization::SccClusters clusters =
        f.record.sccClusteringPass(1, f.record.circuits, f.record.sccNodeIndex);
    // Circuit 0 seeds the first cluster and takes circuit 1. Circuit 2 meets only circuit 1, not
    // the seed, so it starts its own cluster.
    EXPECT_EQ(clusters, (Equalization::SccClusters{{{0, 1}, {2}}}));
    EXPECT_EQ(out.text(), "Critical circuit 0 Node 0 Arc 0 Node 1 Arc 1 Throughput 1 / 2\n"
                          "Critical circuit 1 Node 1 Arc 2 Node 2 Arc 3 Throughput 0 / 2\n"
                          "Critical circuit 2 Node 2 Arc 4 Node 3 Arc 5 Throughput 2 / 2\n"
                          "Dump sccs_connected\n"
                          "SCC: 0\n"
                          "Connected circuits 0\n"
                          "Critical Circuit 0\n"
                          "Critical Circuit 1\n"
                          "Connected circuits 1\n"
                          "Critical Circuit 2\n");

    // Clusters give (gcd of tokens, gcd of lengths), SCCs the lcm of those.
    const auto pairs = f.record.criticalConnectedSccPass(clusters, f.record.circuits);
    // Circuits 0 and 1 give (gcd(1, 0), gcd(2, 2)) = (1, 2); circuit 2 alone gives (2, 2).
    EXPECT_EQ(pairs, (std::vector<std::vector<CountPair>>{{{1, 2}, {2, 2}}}));
    // The lcms are 2 and 2. The count of 2 asks for one SCC more than pairs holds, and that one
    // gets {0, 0}.
    EXPECT_EQ(f.record.criticalDisjointSccPass(2, pairs), (std::vector<CountPair>{{2, 2}, {0, 0}}));
}

TEST(EqualizationPeriodicity, RefusesAKPeriodicityBeyond32Bits)
{
    // Two disjoint critical circuits of one SCC: lcm(65537, 65539) > 2^32.
    CircuitRecord f({{65537}, {65539}});
    makeCritical(f, {0, 0}, 1);
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    EXPECT_EQ(f.record.getKPeriodicities(), (std::vector<CountPair>{{0, 0}}));
    EXPECT_EQ(err.text(), "K-periodicity of SCC 0 does not fit in 32 bits\n");
    // An overflow and an SCC without critical circuits both show as {0, 0}. The refused SCC must
    // not be taken for the latter and measured by its own circuits, which would print this text.
    EXPECT_EQ(out.text().find("Found in scc"), std::string::npos) << "not measured again";
}

/// A ring of n new nodes with the given tokens on its first arc.
std::vector<NodeMG *> ring(GraphFixture<GraphMG> &f, int n, unsigned int tokens)
{
    std::vector<NodeMG *> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back(f.add<NodeMG>("n" + std::to_string(f.graph.nodes.size())));
    // Arcs are added in ring order, so a test can pick one by its number in graph.arcs. The modulo
    // closes the ring.
    for (int i = 0; i < n; ++i)
        f.connect(nodes[i], nodes[(i + 1) % n], i == 0 ? tokens : 0);
    return nodes;
}

/// The record as the pre-simulation prepares it.
void analyse(Equalization &record, GraphMG &graph)
{
    record.buildAdjListFromMG(&graph);
    record.findStronglyConnectedComponents();
    record.findCircuits();
    // findCriticalCircuits returns its list, so it has to be stored here for getKPeriodicities to
    // work on.
    record.criticalCircuits = record.findCriticalCircuits(record.circuits);
}

TEST(EqualizationPeriodicity, GivesAnSccTheLcmOfItsDisjointCriticalCircuits)
{
    GraphFixture<GraphMG> f;
    const auto fast = ring(f, 2, 1);
    const auto slow = ring(f, 4, 1);
    f.graph.arcs[4]->setInitialTokens(1); // 2 tokens on 4 arcs: the same ratio
    // Two arcs with many tokens join the rings into one SCC through circuits
    // that are never critical.
    f.connect(fast[1], slow[0], 10);
    // The joining circuit holds 10 + 10 + 1 = 21 tokens on 3 arcs, far above the 1 / 2 of both
    // rings.
    f.connect(slow[0], fast[0], 10);

    Equalization record;
    analyse(record, f.graph);
    ASSERT_EQ(record.sccCount, 1u);
    ASSERT_EQ(record.criticalCircuits.size(), 2u);
    const StreamCapture out(std::cout);
    // The rings give (1, 2) and (2, 4), so the SCC gets (lcm(1, 2), lcm(2, 4)) = (2, 4).
    EXPECT_EQ(record.getKPeriodicities(), (std::vector<CountPair>{{2, 4}}));
}

TEST(EqualizationPeriodicity, MeasuresTheOtherSccsByTheirOwnCircuits)
{
    // A ring of 1 token on 2 arcs feeds a lone node that feeds the critical
    // ring of 1 token on 3 arcs.
    GraphFixture<GraphMG> f;
    const auto slower = ring(f, 2, 1);
    NodeMG *lone = f.add<NodeMG>("lone");
    const auto critical = ring(f, 3, 1);
    f.connect(slower[0], lone, 0);
    f.connect(lone, critical[0], 0);

    Equalization record;
    analyse(record, f.graph);
    StreamCapture out(std::cout);
    const std::vector<CountPair> pairs = record.getKPeriodicities();
    ASSERT_EQ(pairs.size(), 3u);
    // Nodes are numbered as they were added: 0 and 1, then the lone 2, then 3 to 5. SCC numbers
    // are looked up so that the test does not depend on their order.
    const int ofSlower = record.sccNodeIndex[0], ofLone = record.sccNodeIndex[2], ofCritical = record.sccNodeIndex[3];
    EXPECT_EQ(pairs[ofCritical], (CountPair{1, 3}));
    EXPECT_EQ(pairs[ofSlower], (CountPair{1, 2}));
    // A node without any circuit gets {1, 1} rather than {0, 0}.
    EXPECT_EQ(pairs[ofLone], (CountPair{1, 1}));
    const std::string trace = out.text();
    EXPECT_NE(trace.find("Found in scc " + std::to_string(ofSlower) + " 1 circuit(s) \n"), std::string::npos);
    EXPECT_NE(trace.find("Found in scc " + std::to_string(ofLone) + " 0 circuit(s) \n"), std::string::npos);
    EXPECT_EQ(trace.find("Found in scc " + std::to_string(ofCritical)), std::string::npos);
    EXPECT_LT(trace.find("Get back non critical SCCS BEGIN\n"), trace.find("Get back non critical SCCS END\n"));
}

} // namespace
