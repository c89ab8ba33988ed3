/*
 * Checks what the analyses of a marked graph report when a memory limit ends the circuit search
 * early. A complete graph on five nodes is searched once within the default limit and once under a
 * limit of 300; an analysis of the list must give a figure for the first record and only a line on
 * stderr for the second. The overall dead-lock verdict is the exception, since it does not depend
 * on the list. The last test reaches the same stop through the graph's own runs, which take their
 * limit from the graph and leave their record in lastEqualization.
 */
#include "analysis/Equalization.h"
#include "model/GraphMG.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using CountPair = Equalization::CountPair;

/// The complete digraph on five nodes (84 circuits), 1 token on the arcs out
/// of node 0 and 2 on the others, so that every analysis has a figure to give.
void completeGraph(GraphFixture<GraphMG> &f)
{
    std::vector<NodeMG *> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(f.add<NodeMG>("n" + std::to_string(i)));
    // A circuit of k arcs holds 2k - 1 tokens if it passes node 0 and 2k if not. The critical ones
    // are therefore the two-arc circuits through node 0, with 3 tokens on 2 arcs.
    for (int u = 0; u < 5; ++u)
        for (int w = 0; w < 5; ++w)
            if (u != w)
                f.connect(nodes[static_cast<std::size_t>(u)], nodes[static_cast<std::size_t>(w)], u == 0 ? 1 : 2);
}

/// A record of the graph with its circuits, components and critical
/// circuits, searched under a memory limit.
void search(Equalization &record, GraphMG &graph, std::size_t memoryLimit)
{
    record.buildAdjListFromMG(&graph);
    // The limit has to be set before findCircuits(), which is the step it stops.
    record.circuitSearch.memoryLimit = memoryLimit;
    record.findCircuits();
    record.findStronglyConnectedComponents();
    // Reads the list found above, so it comes after the search; over an incomplete list it gives
    // an empty result.
    record.criticalCircuits = record.findCriticalCircuits(record.circuits);
    // A marker that no solve of this graph can produce, as a solution has one entry for each of
    // the 20 arcs. Finding it again later means that the latencies were not touched.
    record.addLatencies = {7.0};
}

TEST(EqualizationIncompleteCircuits, EveryAnalysisOfTheListReportsTheStopInsteadOfAFigure)
{
    GraphFixture<GraphMG> f;
    completeGraph(f);
    Equalization complete, partial;
    {
        const StreamCapture out(std::cout), err(std::cerr);
        search(complete, f.graph, CircuitSearch::defaultMemoryLimit);
        search(partial, f.graph, 300);
    }
    ASSERT_TRUE(complete.circuitsComplete());
    ASSERT_FALSE(partial.circuitsComplete());
    EXPECT_EQ(partial.circuitsStop, CircuitSearchStop::MemoryLimit);
    // The partial list must hold some circuits, or a refusal could be put down to an empty list
    // instead of the stop.
    ASSERT_FALSE(partial.circuits.empty());
    ASSERT_LT(partial.circuits.size(), complete.circuits.size());

    // Each analysis gives a figure over the complete list (so refusing is
    // no accident of the graph) and nothing over the incomplete one.
    struct Case {
        const char *name; // what the line on stderr names
        std::function<bool(Equalization &)> answersNothing;
    };
    // Taken from the complete record, as throughput() of the partial one is (0, 0). Both records
    // then get the same argument of 3 in the Period case.
    const unsigned int criticalTokens = complete.throughput(complete.circuits).first;
    // Each check returns true when the analysis gave nothing, so it must be false for the complete
    // record and true for the partial one. In the case of the two program texts, the && reaches
    // the second generator only when the first text is empty.
    const Case cases[] = {
        {"Throughput", [](Equalization &r) { return r.throughput(r.circuits) == CountPair(0, 0); }},
        {"Critical circuits", [](Equalization &r) { return r.findCriticalCircuits(r.circuits).empty(); }},
        {"Period", [=](Equalization &r) { return r.period(criticalTokens) == 0; }},
        {"K-safety", [](Equalization &r) { return r.Ksafety() == 0; }},
        {"Periodicity", [](Equalization &r) { return r.periodicity() == 0; }},
        {"K-periodicities",
         [](Equalization &r) { return r.getKPeriodicities() == std::vector<CountPair>(r.sccCount, {0, 0}); }},
        {"Latency equalization",
         [](Equalization &r) {
             r.buildAndSolveLP(true, false);
             return r.addLatencies == std::vector<double>{7.0};
         }},
        {"Latency equalization program",
         [](Equalization &r) { return r.lp_solveCodeGen(true, true).empty() && r.cplxCodeGen(true).empty(); }},
        {"Circuits through each arc", [](Equalization &r) { return r.weightedArcInACircuit().empty(); }},
        {"Arcs on a circuit", [](Equalization &r) { return r.arcInACircuit().empty(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            const StreamCapture out(std::cout), err(std::cerr);
            EXPECT_FALSE(c.answersNothing(complete));
            EXPECT_EQ(err.text().find("not computed"), std::string::npos);
        }
        // A fresh capture, so that only the partial record's output can satisfy the search for the
        // message. The colon after the name keeps "Latency equalization" from matching the line of
        // "Latency equalization program".
        const StreamCapture out(std::cout), err(std::cerr);
        EXPECT_TRUE(c.answersNothing(partial));
        EXPECT_NE(err.text().find(std::string(c.name) + ": not computed, the circuit search stopped after " +
                                  std::to_string(partial.circuits.size()) + " circuits\n"),
                  std::string::npos)
            << err.text();
    }
}

TEST(EqualizationIncompleteCircuits, DeadlockFreenessComesFromTheCriticalRatio)
{
    for (unsigned int deadTokens : {0u, 1u}) {
        SCOPED_TRACE(::testing::Message() << deadTokens << " token(s) on the last circuit");
        GraphFixture<GraphMG> f;
        completeGraph(f);
        // A ring of its own, searched last: the limit stops before it.
        NodeMG *a = f.add<NodeMG>("a");
        NodeMG *b = f.add<NodeMG>("b");
        // With 0 tokens this ring has ratio 0/2 and the graph is dead; with 1 it has 1/2, which is
        // the critical ratio but still live. The stored circuits all hold tokens, so they alone
        // could not tell the two cases apart.
        f.connect(a, b, deadTokens);
        f.connect(b, a, 0);
        Equalization record;
        const StreamCapture out(std::cout), err(std::cerr);
        search(record, f.graph, 300);
        ASSERT_FALSE(record.circuitsComplete());
        const std::pair<bool, std::vector<bool>> verdict = record.deadlockFreeness();
        EXPECT_EQ(verdict.first, deadTokens != 0);
        EXPECT_EQ(verdict.second.size(), record.circuits.size()) << "flags of the stored circuits only";
        EXPECT_NE(err.text().find("Dead-lock freeness of every circuit: not computed"), std::string::npos);
    }
}

TEST(EqualizationIncompleteCircuits, GraphRunsKeepTheRecordButNoFigure)
{
    GraphFixture<GraphMG> f;
    completeGraph(f);
    // A second component fed by the first makes the pre-simulation search.
    NodeMG *a = f.add<NodeMG>("a");
    f.connect(a, a, 1);
    f.connect(f.graph.nodes[0], a, 0);
    f.graph.circuitSearch.memoryLimit = 300;
    const StreamCapture out(std::cout), err(std::cerr);

    f.graph.equalization(false);
    // An assertion that ends the test, because the next lines go through the pointer.
    ASSERT_NE(f.graph.lastEqualization, nullptr);
    EXPECT_FALSE(f.graph.lastEqualization->circuitsComplete());
    EXPECT_TRUE(f.graph.lastEqualization->addLatencies.empty());

    f.graph.firingMode = 1;
    f.graph.preSimulation();
    ASSERT_NE(f.graph.lastEqualization, nullptr);
    EXPECT_FALSE(f.graph.lastEqualization->circuitsComplete());
    // A stopped search must leave the mode at 1 and store no weights; the run at the end, with the
    // limit raised, shows that the same call otherwise moves it to 2.
    EXPECT_EQ(f.graph.firingMode, 1);
    EXPECT_TRUE(f.graph.initialWeightsExecution.empty());
    EXPECT_NE(err.text().find("Pre-simulation: the circuit search stopped before the end; weights and firing mode "
                              "unchanged\n"),
              std::string::npos);

    f.graph.circuitSearch.memoryLimit = CircuitSearch::defaultMemoryLimit;
    f.graph.preSimulation();
    EXPECT_TRUE(f.graph.lastEqualization->circuitsComplete());
    EXPECT_EQ(f.graph.firingMode, 2) << "the same graph within the limit gets its weights";
}

} // namespace
