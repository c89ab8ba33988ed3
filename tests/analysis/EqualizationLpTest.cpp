/*
 * Checks the program that slows arcs down without lowering the throughput of a marked graph:
 * maximise the latencies added to the arcs, with one row per circuit that keeps it no slower than
 * the critical one. Small graphs have their solutions and their texts in lp_solve and CPLEX syntax
 * spelled out, while larger or random ones are compared with an oracle or an exhaustive search.
 * Each test builds a graph, lists its circuits and only then solves or prints, since the rows come
 * from that list. A solve that fails or is cancelled has to leave the earlier latencies in place.
 */
#include "analysis/Equalization.h"
#include "model/GraphMG.h"

#include "support/EqualizationOracle.h"
#include "support/ExhaustiveProgram.h"
#include "support/GraphFixture.h"
#include "support/PlacesGraph.h"
#include "support/RingWithChords.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

using vaxlor::test::EqualizationOracle;
using vaxlor::test::ExhaustiveProgram;
using vaxlor::test::GraphFixture;
using vaxlor::test::PlacesGraph;
using vaxlor::test::addEqualizationRows;
using vaxlor::test::RingWithChords;
using vaxlor::test::StreamCapture;

/// A marked graph and its record, built and searched for circuits.
struct Analysed {
    // Call it once all nodes and arcs are added, as the constructors below do last: the arc table
    // and the circuits describe the graph at this moment.
    void analyse()
    {
        record.buildAdjListFromMG(&f.graph);
        record.findCircuits();
    }

    GraphFixture<GraphMG> f;
    // Still looks at the graph after analyse(): a token count changed later alters the program. It
    // is declared after the fixture, so it is destroyed before the graph.
    Equalization record;
};

/// Ring A (arcs 0 and 1) with 1 token and ring B (arcs 2 and 3) with 2: the
/// critical pair is (1, 2), so B may slow down by 2 steps and A by none.
struct TwoRings : Analysed {
    TwoRings()
    {
        auto *a = f.add<NodeMG>("a");
        auto *b = f.add<NodeMG>("b");
        auto *c = f.add<NodeMG>("c");
        auto *d = f.add<NodeMG>("d");
        // Ring A has 1 token on 2 arcs and ring B 2 on 2. B's bound is 2 tokens times 2 steps,
        // less 2 arcs times 1 token, which is 2; the same sum for A gives 0.
        f.connect(a, b, 1);
        f.connect(b, a, 0);
        f.connect(c, d, 1);
        f.connect(d, c, 1);
        analyse();
    }
};

/// Node 0 reaches node 1 through arc 0, and node 1 returns directly (arc 2),
/// through node 2 (arcs 3, 5) or through node 3 (arcs 4, 6); arc 1 leads to
/// a dead end. One token on arc 0: the critical pair is (1, 3).
struct Hub : Analysed {
    Hub()
    {
        std::vector<NodeMG *> n;
        for (int i = 0; i < 5; ++i)
            n.push_back(f.add<NodeMG>("n" + std::to_string(i)));
        // The arcs are added in the order of their source nodes, so the numbers in the table,
        // which groups arcs by source, agree with the order of these calls.
        f.connect(n[0], n[1], 1);
        f.connect(n[0], n[4], 0);
        f.connect(n[1], n[0], 0);
        f.connect(n[1], n[2], 0);
        f.connect(n[1], n[3], 0);
        f.connect(n[2], n[0], 0);
        f.connect(n[3], n[0], 0);
        analyse();
    }
};

/// One arc and no circuit.
struct OneArc : Analysed {
    OneArc()
    {
        f.connect(f.add<NodeMG>("a"), f.add<NodeMG>("b"), 0);
        analyse();
    }
};

/// The text below the five header lines.
std::string body(const std::string &text)
{
    // Each turn moves start just past one newline. The text needs at least five of them, because
    // npos + 1 wraps round to 0.
    std::size_t start = 0;
    for (int line = 0; line < 5; ++line)
        start = text.find('\n', start) + 1;
    return text.substr(start);
}

// The five lines that body() skips, without their newlines; a line that the text lacks stays an
// empty string.
std::vector<std::string> headerLines(const std::string &text)
{
    std::istringstream in(text);
    std::vector<std::string> lines(5);
    for (std::string &line : lines)
        std::getline(in, line);
    return lines;
}

TEST(EqualizationLp, SlowsDownOnlyTheCircuitsAboveTheCriticalRatio)
{
    TwoRings g;
    StreamCapture out(std::cout);
    g.record.buildAndSolveLP(true, false);
    ASSERT_EQ(g.record.addLatencies.size(), 4u);
    EXPECT_EQ(g.record.addLatencies[0], 0.0);
    EXPECT_EQ(g.record.addLatencies[1], 0.0);
    // Only the sum is fixed: 0 and 2, 1 and 1, or 2 and 0 are equally good ways to share B's slack
    // between its arcs.
    EXPECT_EQ(g.record.addLatencies[2] + g.record.addLatencies[3], 2.0);
    EXPECT_EQ(g.record.overallAddLatencies(), 2u);
    // The model exists only during the solve; the failing and cancelled solves below must release
    // it too.
    EXPECT_EQ(g.record.lpModel, nullptr);
    const std::string trace = out.text();
    EXPECT_NE(trace.find("lp_solve: An optimal solution was obtained\n"), std::string::npos);
    // The expected text ends before Var[2], whose value depends on which of the equal optima is
    // found.
    EXPECT_NE(trace.find("Objective = 2\nVar[0] = 0\nVar[1] = 0\n"), std::string::npos);
}

TEST(EqualizationLp, WeighsArcsByTheCircuitsThroughThem)
{
    Hub g;
    EXPECT_EQ(g.record.circuits.size(), 3u);
    // Arc 0 lies on all three circuits and arc 1, to the dead end, on none. The second list is the
    // first one reduced to zero or not zero.
    EXPECT_EQ(g.record.weightedArcInACircuit(), (std::vector<unsigned int>{3, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(g.record.arcInACircuit(), (std::vector<bool>{true, false, true, true, true, true, true}));

    // The two critical circuits pin arc 0; only the direct return may slow.
    StreamCapture out(std::cout);
    g.record.buildAndSolveLP(true, true);
    // The rows of the two critical circuits have bound 0, which forces arcs 0, 3, 4, 5 and 6 to 0.
    // The direct return has 1 token on 2 arcs, so its bound is 3 - 2 = 1 and arc 2 takes it all.
    EXPECT_EQ(g.record.addLatencies, (std::vector<double>{0, 0, 1, 0, 0, 0, 0}));
    EXPECT_NE(out.text().find("arcs not used at index 1\n"), std::string::npos);
    EXPECT_EQ(out.text().find("arcs not used at index 0\n"), std::string::npos);
}

TEST(EqualizationLp, SolvesAProgramWithoutRows)
{
    OneArc g;
    StreamCapture out(std::cout);
    // With no circuit there is no row to hold the arc back. Its weight in the objective is 0, so
    // the result is latency 0 and not an unbounded program.
    g.record.buildAndSolveLP(true, true);
    EXPECT_NE(out.text().find("arcs not used at index 0\n"), std::string::npos);
    // The braces make a list of one entry, 0, for the single arc, not an empty vector.
    EXPECT_EQ(g.record.addLatencies, std::vector<double>{0});
    EXPECT_EQ(g.record.overallAddLatencies(), 0u);
}

TEST(EqualizationLp, KeepsTheLatenciesWhenThereIsNoSolution)
{
    // A token-free critical circuit binds nothing: the program is unbounded.
    TwoRings unbounded;
    // Changed after analyse(), yet it counts, as the tokens are read from the graph when the
    // program is made. The critical pair then has 0 tokens, so the coefficients in the rows are 0.
    unbounded.f.graph.arcs[0]->setInitialTokens(0);
    // One entry, where a solution would have four, so any write to the latencies shows.
    unbounded.record.addLatencies = {7.0};
    {
        const StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        unbounded.record.buildAndSolveLP(true, false);
        EXPECT_EQ(err.text(), "lp_solve: The model is unbounded\n");
    }
    EXPECT_EQ(unbounded.record.addLatencies, std::vector<double>{7.0});

    // A circuit over an arc that the table does not hold: lp_solve refuses
    // its row, and a program without it would give latencies that are wrong.
    TwoRings g;
    // The pair is a node and an arc number, and this graph has only arcs 0 to 3. The new circuit
    // comes after the two real ones, hence number 2 in the message, which counts from 0.
    g.record.circuits.push_back({{0, 9}});
    g.record.addLatencies = {7.0};
    const StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    g.record.buildAndSolveLP(true, false);
    EXPECT_EQ(err.text(), "lp_solve: Cannot add the constraint of circuit 2\n");
    EXPECT_EQ(g.record.addLatencies, std::vector<double>{7.0});
    EXPECT_EQ(g.record.lpModel, nullptr);
}

TEST(EqualizationLp, ReachesTheOptimumOfRingsWithChords)
{
    // Rings of 200 nodes with the shape of program that lp_solve's branch
    // and bound cannot finish when it is given it as written: after 20 s
    // it is still short of the optimum for seeds 2 and 5.
    struct Case {
        int chords;
        unsigned int seed;
    };
    const Case cases[] = {{5, 1}, {5, 2}, {10, 3}, {20, 4}, {30, 5}, {40, 6}};
    for (const Case &c : cases) {
        RingWithChords ring(200, c.chords, c.seed);
        Equalization record;
        record.buildAdjListFromMG(&ring.f.graph);
        record.findCircuits();
        // Both objectives share one circuit list, because the weights alter only what is maximised
        // and not the rows.
        for (bool weighted : {false, true}) {
            SCOPED_TRACE(std::to_string(c.chords) + " chords, seed " + std::to_string(c.seed) +
                         (weighted ? ", weighted" : ""));
            const EqualizationOracle oracle(record, weighted);
            {
                const StreamCapture out(std::cout);
                record.buildAndSolveLP(true, weighted);
            }
            // Feasibility comes first, as latencies that break a row could reach or pass the
            // optimum. Objectives are compared and not latencies, because several solutions may be
            // equally good.
            ASSERT_TRUE(oracle.feasible(record.addLatencies));
            EXPECT_EQ(oracle.objectiveOf(record.addLatencies), oracle.optimum());
        }
    }
}

TEST(EqualizationLp, MeetsEveryCircuitExactlyWhenPlacesHoldMillionsOfTokens)
{
    // lp_solve's tolerance is relative to the values: past 1e6 tokens it is
    // a unit or more, and these graphs once got latencies that broke
    // circuits by 1 to 18 steps, objectives above the optimum, or a
    // numerical failure of lp_solve's scaling.
    struct Case {
        const char *name;
        // Each place is written from->to:tokens. A pair of nodes may come more than once, which
        // gives parallel arcs and so more circuits over the same nodes.
        std::vector<std::string> places;
        /// The optimum of the plain objective, where it is known apart from
        /// the oracle.
        std::optional<std::int64_t> plain;
    };
    const Case cases[] = {
        // The circuit through the first three places may add at most
        // 185404584 steps; 4 110873226 74531354 34763278 0 0 0 is optimal.
        {"3 nodes, 7 places",
         {"0->1:5", "1->2:110873226", "2->0:74531356", "0->1:34763279", "1->2:0", "2->0:2", "0->0:1"},
         220167862},
        {"3 nodes, a self-loop", {"0->1:4", "1->2:56562692", "2->0:13840321", "1->2:3", "1->1:1", "2->0:5", "2->1:4"}},
        {"3 nodes, 8 places",
         {"0->1:163367391", "1->2:155636758", "2->0:3385357", "0->2:42032534", "2->0:59302546", "0->2:199062827",
          "1->1:4", "1->0:176081578"}},
        {"4 nodes, lp_solve's scaling fails",
         {"0->1:170689215", "1->2:174210998", "2->3:2", "3->0:118405254", "3->0:2", "1->2:82296399",
          "1->2:196538695", "0->1:3", "3->3:5", "0->1:108468009"}},
        {"5 nodes",
         {"3->0:91388054", "0->1:156747666", "1->2:2", "2->4:2", "4->3:62644049", "2->1:0", "1->3:36366069",
          "1->1:170226691", "3->3:123709675", "0->3:0", "4->3:2", "3->1:2"}},
        {"3 nodes of a million tokens",
         {"0->1:1000003", "1->2:999999", "2->0:1", "1->0:1500000", "2->1:7", "0->2:2000001"}},
    };
    for (const Case &c : cases) {
        PlacesGraph g(c.places);
        for (bool weighted : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (weighted ? ", weighted" : ""));
            const EqualizationOracle oracle(g.record, weighted);
            // A failed solve keeps the old latencies, so the plain solution has to go before the
            // weighted pass or it could stand in for a result.
            g.record.addLatencies.clear();
            StreamCapture out(std::cout);
            g.record.buildAndSolveLP(true, weighted);
            EXPECT_NE(out.text().find("lp_solve: An optimal solution was obtained\n"), std::string::npos);
            ASSERT_TRUE(oracle.feasible(g.record.addLatencies));
            EXPECT_EQ(oracle.objectiveOf(g.record.addLatencies), oracle.optimum());
            // Tests the oracle itself against a figure worked out by hand. The self-loop with 1
            // token makes the critical ratio 1/1, so a circuit may add its tokens less its arcs:
            // 185404584 for the first three places, 34763278 for the next three and 0 for the
            // loop, in all 220167862. The weighted objective has another optimum.
            if (c.plain && !weighted)
                EXPECT_EQ(oracle.optimum(), *c.plain);
        }
    }
}

/// The program of a record as written, for an exhaustive search.
ExhaustiveProgram writtenProgram(Equalization &record, bool weighted)
{
    const std::vector<unsigned int> weights = record.weightedArcInACircuit();
    std::vector<std::int64_t> objective;
    // In the plain objective an arc counts 1 if it lies on a circuit and 0 if not. An arc on no
    // circuit is in no row, so any positive weight would leave the program without a bound.
    for (unsigned int w : weights)
        objective.push_back(weighted ? w : (w != 0 ? 1 : 0));
    ExhaustiveProgram program(true, objective);
    // One row per call: the arcs of a circuit, their common coefficient and the bound on the
    // right.
    addEqualizationRows(record, [&program](const std::vector<int> &arcs, std::int64_t coefficient,
                                           std::int64_t rhs) { program.addRow(arcs, coefficient, rhs); });
    return program;
}

TEST(EqualizationLp, MatchesAnExhaustiveSearchOnSmallGraphs)
{
    // Random marked graphs of 4 nodes and 5 to 7 arcs, each arc with 0 to 2
    // tokens; those with a circuit and no token-free one.
    std::mt19937 random(2045);
    std::uniform_int_distribution<int> arcCount(5, 7), anyNode(0, 3), tokens(0, 2);
    int checked = 0;
    // Draws up to 400 graphs but stops at 100 usable ones; the count after the loop fails the test
    // if the filter discards too many.
    for (int n = 0; n < 400 && checked < 100; ++n) {
        GraphFixture<GraphMG> f;
        std::vector<NodeMG *> nodes;
        for (int i = 0; i < 4; ++i)
            nodes.push_back(f.add<NodeMG>("n" + std::to_string(i)));
        for (int a = arcCount(random); a > 0; --a) {
            NodeMG *from = nodes[anyNode(random)];
            f.connect(from, nodes[anyNode(random)], tokens(random));
        }
        Equalization record;
        record.buildAdjListFromMG(&f.graph);
        record.findCircuits();
        // Without circuits there is nothing to bound, and a critical circuit without tokens makes
        // the program unbounded, so neither has an optimum to compare.
        if (record.circuits.empty() || record.throughput(record.circuits).first == 0)
            continue;
        ++checked;
        for (bool weighted : {false, true}) {
            SCOPED_TRACE("graph " + std::to_string(n) + (weighted ? ", weighted" : ""));
            const ExhaustiveProgram exhaustive = writtenProgram(record, weighted);
            {
                const StreamCapture out(std::cout);
                record.buildAndSolveLP(true, weighted);
            }
            ASSERT_TRUE(exhaustive.feasible(record.addLatencies));
            EXPECT_EQ(exhaustive.objectiveOf(record.addLatencies), exhaustive.optimum());
        }
    }
    EXPECT_EQ(checked, 100);
}

TEST(EqualizationLp, CancelEndsTheSolveAndKeepsTheLatencies)
{
    // The check is asked while the program is made, between its rounds and
    // by lp_solve as it solves; the first no ends it.
    RingWithChords ring(200, 10, 3);
    Equalization record;
    record.buildAdjListFromMG(&ring.f.graph);
    // The circuits are listed before the check is installed, so the calls counted below belong to
    // the solve alone.
    record.findCircuits();
    for (int stopAt : {1, 3, 30}) {
        SCOPED_TRACE(stopAt);
        int calls = 0;
        // Answers yes until call number stopAt: with 3, calls 1 and 2 continue and call 3 ends the
        // solve. The function refers to this turn's counter, and the next turn replaces it before
        // solving again.
        record.circuitSearch.solveProgress = [&calls, stopAt] { return ++calls < stopAt; };
        record.addLatencies = {7.0};
        const StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        record.buildAndSolveLP(true, false);
        // Equality also shows that the check is not asked again once it has said no.
        EXPECT_EQ(calls, stopAt);
        // The message is the same whether the stop comes while the program is made or while
        // lp_solve runs.
        EXPECT_EQ(err.text(), "lp_solve: The abort routine returned TRUE\n");
        EXPECT_EQ(record.addLatencies, std::vector<double>{7.0});
        EXPECT_EQ(record.lpModel, nullptr);
    }
}

TEST(EqualizationLp, AddsTheWholePartsOfTheLatencies)
{
    struct Case {
        std::vector<double> latencies;
        unsigned int sum;
    };
    // No latencies give 0. In the last case 1.7 and 2.2 count as 1 and 2, where rounding to the
    // nearest would give 2 + 2 = 4.
    const Case cases[] = {{{}, 0}, {{1.0, 2.0, 0.0}, 3}, {{1.7, 2.2}, 3}};
    for (const Case &c : cases) {
        Equalization record;
        record.addLatencies = c.latencies;
        EXPECT_EQ(record.overallAddLatencies(), c.sum);
    }
}

TEST(EqualizationLpText, FramesBothHeadersAsCommentsOfOneWidth)
{
    TwoRings g;
    const std::vector<std::string> lp = headerLines(g.record.lp_solveCodeGen(false, false));
    EXPECT_EQ(lp.front(), "/*------------------------------------------------------------------*/");
    EXPECT_EQ(lp.back(), lp.front());
    const std::vector<std::string> cplex = headerLines(g.record.cplxCodeGen(false));
    // The doubled backslash is a single one in the text. It starts a comment that runs to the end
    // of the line in the CPLEX format, so these lines need no closing mark, unlike those for
    // lp_solve.
    EXPECT_EQ(cplex.front(), "\\------------------------------------------------------------------");
    EXPECT_EQ(cplex.back(), cplex.front());
    // The three lines inside the frame must be padded to the width of its border.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(lp[i].size(), lp[0].size());
        EXPECT_EQ(lp[i].substr(0, 3), "/* ");
        EXPECT_EQ(lp[i].substr(lp[i].size() - 2), "*/");
        EXPECT_EQ(cplex[i].size(), cplex[0].size());
        EXPECT_EQ(cplex[i].substr(0, 2), "\\ ");
    }
}

TEST(EqualizationLpText, WritesTheProgramInLpSolveSyntax)
{
    TwoRings g;
    // Shared by both calls below, since the flags change only the objective and the integer
    // section. The 1 before each variable is the token count of the critical pair (1, 2).
    const std::string rowsAndBounds = "/* CONSTRAINTS */\n"
                                      "circuit0: 1a0 + 1a1 <= 0 ;\n"
                                      "circuit1: 1a2 + 1a3 <= 2 ;\n"
                                      "/* VARIABLE BOUNDS */\n"
                                      "a0 >= 0;\n"
                                      "a1 >= 0;\n"
                                      "a2 >= 0;\n"
                                      "a3 >= 0;\n";
    // The first flag adds the integer declarations and the second writes the circuit counts as
    // weights, even when they are 1. The leading 0 keeps the objective a valid expression when no
    // arc follows.
    EXPECT_EQ(body(g.record.lp_solveCodeGen(true, true)), " max:  0  + 1a0 + 1a1 + 1a2 + 1a3 ; \n" + rowsAndBounds +
                                                              "/* VARIABLES ARE INTEGERS */\n"
                                                              "int a0;\n"
                                                              "int a1;\n"
                                                              "int a2;\n"
                                                              "int a3;\n");
    EXPECT_EQ(body(g.record.lp_solveCodeGen(false, false)), " max:  0  + a0 + a1 + a2 + a3 ; \n" + rowsAndBounds);

    Hub hub;
    const std::string weighted = body(hub.record.lp_solveCodeGen(false, true));
    // Arc 0 weighs 3 for its three circuits, and arc 1 has no term because it lies on none.
    EXPECT_EQ(weighted.substr(0, weighted.find('\n')), " max:  0  + 3a0 + 1a2 + 1a3 + 1a4 + 1a5 + 1a6 ; ");
    EXPECT_NE(weighted.find("circuit0: 1a0 + 1a2 <= 1 ;\n"
                            "circuit1: 1a0 + 1a3 + 1a5 <= 0 ;\n"
                            "circuit2: 1a0 + 1a4 + 1a6 <= 0 ;\n"),
              std::string::npos);
    EXPECT_EQ(weighted.find("a1 >= 0;"), std::string::npos) << "an arc on no circuit is left out";
}

TEST(EqualizationLpText, WritesTheProgramInCplexSyntax)
{
    TwoRings g;
    // Circuit names appear only as comments here, so the rows themselves are unnamed. The
    // objective has no weights, as this generator takes only the integer flag.
    const std::string program = "Maximize\n"
                                " Latency_count:  a0 + a1 + a2 + a3  \n"
                                "\\ CONSTRAINTS\n"
                                "Subject To\n"
                                "\\circuit0: \n"
                                "1a0 + 1a1 <= 0 \n"
                                "\\circuit1: \n"
                                "1a2 + 1a3 <= 2 \n"
                                "\\ VARIABLE BOUNDS\n"
                                "Bounds\n"
                                "a0 >= 0\n"
                                "a1 >= 0\n"
                                "a2 >= 0\n"
                                "a3 >= 0\n";
    EXPECT_EQ(body(g.record.cplxCodeGen(false)), program + "\nEnd\n");
    // The integer section goes between the bounds and the closing End; the rest of the text is
    // unchanged.
    EXPECT_EQ(body(g.record.cplxCodeGen(true)), program +
                                                    "\\ VARIABLES ARE INTEGERS \n"
                                                    "General \n"
                                                    "a0\n"
                                                    "a1\n"
                                                    "a2\n"
                                                    "a3\n"
                                                    "\nEnd\n");
}

TEST(EqualizationLpText, WritesNoRowBoundOrIntegerWithoutCircuits)
{
    OneArc g;
    // The section titles stay even when nothing follows them, and the arc, being on no circuit,
    // gets no bound or integer line.
    EXPECT_EQ(body(g.record.lp_solveCodeGen(true, true)), " max:  0  ; \n"
                                                          "/* CONSTRAINTS */\n"
                                                          "/* VARIABLE BOUNDS */\n"
                                                          "/* VARIABLES ARE INTEGERS */\n");
    EXPECT_EQ(body(g.record.cplxCodeGen(true)), "Maximize\n"
                                                " Latency_count:   \n"
                                                "\\ CONSTRAINTS\n"
                                                "Subject To\n"
                                                "\\ VARIABLE BOUNDS\n"
                                                "Bounds\n"
                                                "\\ VARIABLES ARE INTEGERS \n"
                                                "General \n"
                                                "\nEnd\n");
}

} // namespace
