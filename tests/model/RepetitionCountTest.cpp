/*
 * Solves the balance equations of dataflow graphs and checks the least positive firing counts, the
 * printed output and the stored state. Tests build a graph with Dataflow or GraphFixture and pass
 * it to solve, which captures what checkSafetyAndGetMinSumFiring prints. The run leaves counts in
 * the nodes, and their sum and a success flag in the graph. Larger or numerically hard graphs are
 * compared with a separate exact solver, because lp_solve's floating-point answer may differ from
 * the counts stored. Reusing one graph for two runs shows what a failed run keeps.
 */
#include "model/GraphKMEG.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/LpModel.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/BalanceEquations.h"
#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::ScopedWorkingDirectory;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;

struct Output {
    std::string out;
    std::string err;
};

/// Solves in a scratch working directory (the uniform SDF kind writes its
/// model files there) and returns what the run printed.
template <typename G>
Output solve(G &graph, const TempDir &dir)
{
    // Entered before the run and left when this function returns, so relative file names resolve
    // inside dir. The return value is built before the captures and the directory guard are
    // destroyed.
    const ScopedWorkingDirectory cwd(dir.path());
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    graph.checkSafetyAndGetMinSumFiring();
    return {out.text(), err.text()};
}

template <typename G>
Output solve(G &graph)
{
    // The directory lasts for this call alone. A test that reads the model files afterwards has to
    // pass its own directory to the other overload.
    const TempDir dir;
    return solve(graph, dir);
}

/// The rows of lp_solve's printed model, one token list per row ("R1", "2",
/// "-3", "=", "0"), so that tests read the equations and not the layout.
std::vector<std::vector<std::string>> printedRows(const std::string &text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Keeps lines that start with R and a digit, which leaves out a heading that merely starts
        // with R. The length test comes first because line[1] is read after it, and the cast is
        // needed because isdigit is undefined for negative char values.
        if (line.size() < 2 || line[0] != 'R' || !std::isdigit(static_cast<unsigned char>(line[1])))
            continue;
        // Reading by words drops the column padding, so a change of width in the printed table
        // does not break a test.
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string word; words >> word;)
            rows.back().push_back(word);
    }
    return rows;
}

template <typename G>
std::vector<unsigned int> counts(const G &graph)
{
    // The order is that of graph.nodes, so expected lists follow the order in which a test adds
    // its nodes.
    std::vector<unsigned int> result;
    for (const auto *node : graph.nodes)
        result.push_back(node->repetitionCount);
    return result;
}

bool endsWith(const std::string &text, const std::string &tail)
{
    // The size test guards the subtraction, which is unsigned and would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

/// Dataflow graphs in the rate form of their kind: port weights for the SDF
/// kinds, one weight per node for the uniform kinds.
template <typename G>
struct Dataflow {
    using Node = typename GraphFixture<G>::NodeType;
    // Decides at compile time where rates live: in the port weights of nodes derived from
    // NodeSDF_base, otherwise in the node's single weight.
    static constexpr bool perPort = std::is_base_of_v<NodeSDF_base, Node>;

    explicit Dataflow(std::size_t nodes)
    {
        // Names run from A upwards by character code and leave the alphabet after 26 nodes. Tests
        // on longer chains therefore do not compare node names.
        for (std::size_t i = 0; i < nodes; ++i)
            node.push_back(f.template add<Node>(std::string(1, static_cast<char>('A' + i))));
    }
    // Adds a place on which one firing of from puts produced tokens and one firing of to takes
    // consumed tokens. In the uniform kinds a later call overwrites the weight of a node it
    // touches again, which changes the rates of that node's earlier places too. Calls that share a
    // node must therefore give it the same rate there.
    void connect(std::size_t from, std::size_t to, unsigned int produced, unsigned int consumed)
    {
        f.connect(node[from], node[to], 0, produced, consumed);
        if constexpr (!perPort) {
            node[from]->weight = produced;
            node[to]->weight = consumed;
        }
    }
    G &graph() { return f.graph; }

    GraphFixture<G> f;
    std::vector<Node *> node;
};

template <typename G>
class RepetitionCounts : public testing::Test {};
using SDFKinds = testing::Types<GraphSDF, GraphSDFCapacity, GraphUniformSDF, GraphUniformSDFCapacity>;
TYPED_TEST_SUITE(RepetitionCounts, SDFKinds);

TYPED_TEST(RepetitionCounts, ChainBalancesProductionAgainstConsumption)
{
    struct Case {
        unsigned int produced, consumed;
        std::vector<unsigned int> expected;
    };
    // The least counts are the two rates swapped and divided by their greatest common divisor. For
    // 4/6 the divisor is 2, so A fires 6 / 2 = 3 times and B 4 / 2 = 2 times, and 3 x 4 = 2 x 6 =
    // 12 tokens pass.
    for (const Case &c : {Case{2, 3, {3, 2}}, Case{1, 2, {2, 1}}, Case{4, 6, {3, 2}}, Case{5, 5, {1, 1}}}) {
        SCOPED_TRACE(std::to_string(c.produced) + "/" + std::to_string(c.consumed));
        Dataflow<TypeParam> g(2);
        g.connect(0, 1, c.produced, c.consumed);
        const Output output = solve(g.graph());
        EXPECT_TRUE(g.graph().lpSolved);
        EXPECT_EQ(counts(g.graph()), c.expected);
        EXPECT_EQ(g.graph().minSumFiring, c.expected[0] + c.expected[1]);
        // The graph must not keep a pointer to the model once the run is over.
        EXPECT_EQ(g.graph().lp, nullptr);
        EXPECT_EQ(output.err, "");
        // Searched for and not compared whole, because some of these kinds also print the model
        // and the closing lines vary by kind.
        EXPECT_NE(output.out.find("lp_solve: Objective function set \nlp_solve: An optimal solution was obtained\n"),
                  std::string::npos)
            << output.out;
    }
}

TYPED_TEST(RepetitionCounts, CycleNeedsOneFiringEachWhateverTheTokens)
{
    // Initial tokens are not part of a balance equation, which relates rates and counts. The
    // marking can thus change from 0 to 7 without changing the result.
    for (unsigned int tokens : {0u, 1u, 7u}) {
        Dataflow<TypeParam> g(2);
        g.connect(0, 1, 1, 1);
        g.connect(1, 0, 1, 1);
        g.graph().arcs[1]->setInitialTokens(tokens);
        solve(g.graph());
        EXPECT_TRUE(g.graph().lpSolved);
        EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{1, 1}));
        EXPECT_EQ(g.graph().minSumFiring, 2u);
    }
}

TYPED_TEST(RepetitionCounts, NodesWithoutPlacesFireOnceEach)
{
    // Three nodes and no place give a model without rows. The counts then come from the lower
    // bound of 1 alone, and the least sum is 3.
    Dataflow<TypeParam> g(3);
    solve(g.graph());
    EXPECT_TRUE(g.graph().lpSolved);
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{1, 1, 1}));
    EXPECT_EQ(g.graph().minSumFiring, 3u);
}

TYPED_TEST(RepetitionCounts, InconsistentRatesAreInfeasibleAndKeepTheEarlierCounts)
{
    Dataflow<TypeParam> g(3);
    g.connect(0, 1, 2, 3);
    solve(g.graph());
    // The first run must succeed, or the later check that old counts survive would prove nothing.
    ASSERT_TRUE(g.graph().lpSolved);
    ASSERT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 2, 1}));
    // C takes nothing of what B puts out, so B could never fire.
    g.connect(1, 2, 3, 0);
    // The new place asks for 3 x B = 0 x C, which only B = 0 satisfies, while a count has to be at
    // least 1. B keeps its rate 3 here, so the uniform kinds still have the same first equation.
    const Output output = solve(g.graph());
    EXPECT_EQ(output.err, "lp_solve: The model is infeasible\n");
    EXPECT_FALSE(g.graph().lpSolved) << "a failed run never reports an earlier success";
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 2, 1}));
    EXPECT_EQ(g.graph().minSumFiring, 6u);
}

TYPED_TEST(RepetitionCounts, BackPlacesOfCapacityGraphsAddNoRows)
{
    Dataflow<TypeParam> g(2);
    g.connect(0, 1, 2, 3);
    // The capacity member and init's back places exist for the capacity kinds, so this part is
    // compiled for them alone.
    if constexpr (std::is_base_of_v<GraphCapacity<PlaceCapacity>, TypeParam>) {
        g.graph().arcs[0]->setCapacity(6);
        g.graph().init();
        // Makes sure that a back place exists before the solve; without one the test would pass
        // for the wrong reason.
        ASSERT_EQ(g.graph().arcs_backpressure.size(), 1u);
    }
    solve(g.graph());
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 2}));
}

TEST(RepetitionCounts, SDFRunListsTheModelAndEndsWithTheCounts)
{
    Dataflow<GraphSDF> g(2);
    g.connect(0, 1, 2, 3);
    const Output output = solve(g.graph());
    // The row reads 2 x A - 3 x B = 0: production counts positive in the producer's column,
    // consumption negative in the consumer's.
    EXPECT_EQ(printedRows(output.out), (std::vector<std::vector<std::string>>{{"R1", "2", "-3", "=", "0"}}));
    EXPECT_TRUE(endsWith(output.out, "\nObjective = 5\nVar[0] = 3\nVar[1] = 2\n")) << output.out;
}

TEST(RepetitionCounts, CapacityKindsDoNotPrintTheModel)
{
    Dataflow<GraphSDFCapacity> sdf(2);
    sdf.connect(0, 1, 2, 3);
    Dataflow<GraphUniformSDFCapacity> uniform(2);
    uniform.connect(0, 1, 2, 3);
    for (const std::string &out : {solve(sdf.graph()).out, solve(uniform.graph()).out}) {
        EXPECT_TRUE(printedRows(out).empty()) << out;
        // The whole output is compared, so an extra line from either capacity kind would fail
        // here, even one that printedRows does not recognise.
        EXPECT_EQ(out, "lp_solve: Objective function set \nlp_solve: An optimal solution was obtained\n"
                       "Objective = 5\nVar[0] = 3\nVar[1] = 2\n");
    }
}

TEST(RepetitionCounts, UniformSDFNamesWeightsAndRewritesItsModelFiles)
{
    // Shared by the three runs below, so that a later run meets the files of an earlier one and
    // has to replace them.
    const TempDir dir;
    Dataflow<GraphUniformSDF> g(2);
    g.connect(0, 1, 1, 2);
    const Output output = solve(g.graph(), dir);
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{2, 1}));
    EXPECT_TRUE(endsWith(output.out, "\nVar[0] = 2 with weight = 1\nVar[1] = 1 with weight = 2\n")) << output.out;
    const std::string lp = vaxlor::test::readFile(dir.file("GraphUniformSDF.lp"));
    EXPECT_NE(lp.find("min: +C1 +C2;"), std::string::npos) << lp;
    // The weights 1 and 2 appear as the coefficients of the producer and the consumer. Columns are
    // named from C1, one above the node's index.
    EXPECT_NE(lp.find("+C1 -2 C2 = 0;"), std::string::npos) << lp;
    EXPECT_NE(vaxlor::test::readFile(dir.file("GraphUniformSDF.mps")).find("ROWS"), std::string::npos);

    // Changes the rate without touching the places. The next run must read the weights again: 1 x
    // A = 3 x B gives 3 and 1.
    g.node[1]->weight = 3;
    solve(g.graph(), dir);
    EXPECT_NE(vaxlor::test::readFile(dir.file("GraphUniformSDF.lp")).find("+C1 -3 C2 = 0;"), std::string::npos);
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 1}));

    // Where lp_solve is no longer asked, the files still hold the model of
    // the graph just checked.
    Dataflow<GraphUniformSDF> large(60);
    // The nodes have weight 1 except the last, which has 3. The first 59 therefore fire three
    // times for one firing of the last.
    for (std::size_t i = 0; i + 1 < 60; ++i)
        large.connect(i, i + 1, 1, i + 2 == 60 ? 3 : 1);
    const Output largeOutput = solve(large.graph(), dir);
    EXPECT_NE(largeOutput.out.find("lp_solve not run on a model of 59 rows and 60 columns"), std::string::npos)
        << largeOutput.out;
    std::vector<unsigned int> expected(60, 3);
    expected.back() = 1;
    EXPECT_EQ(counts(large.graph()), expected);
    const std::string largeLp = vaxlor::test::readFile(dir.file("GraphUniformSDF.lp"));
    EXPECT_NE(largeLp.find("+C59 -3 C60 = 0;"), std::string::npos) << largeLp;
    EXPECT_NE(vaxlor::test::readFile(dir.file("GraphUniformSDF.mps")).find("C60"), std::string::npos);
}

TEST(RepetitionCounts, ParallelPlacesWithDifferentRatesAreInfeasible)
{
    Dataflow<GraphSDF> g(2);
    // This place demands equal counts and the next one A = 2 x B. Together they leave 0 for both,
    // below the least count of 1.
    g.connect(0, 1, 1, 1);
    g.connect(0, 1, 1, 2);
    const Output output = solve(g.graph());
    EXPECT_EQ(output.err, "lp_solve: The model is infeasible\n");
    EXPECT_FALSE(g.graph().lpSolved);
    // No earlier run succeeded on this graph, so the counts are still the initial zeros.
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{0, 0}));
}

TEST(RepetitionCounts, PlacesWithoutAnEndAreReportedAndLeftOut)
{
    struct Case {
        bool consumed, produced;
        std::string lines;
    };
    const Case cases[] = {
        {false, true, "No such consummer: issue in graphSDF\n"},
        {true, false, "No such producer: issue in graphSDF\n"},
        {false, false, "No such consummer: issue in graphSDF\nNo such producer: issue in graphSDF\n"},
    };
    for (const Case &c : cases) {
        Dataflow<GraphSDF> g(2);
        g.connect(0, 1, 2, 3);
        Place *loose = g.f.arcs().add(0, "loose");
        // Put in front of the valid place, so the run has to go on after reporting the loose one
        // to reach the counts 3 and 2.
        g.graph().arcs.insert(g.graph().arcs.begin(), loose);
        // A place listed in a node's inputs has a consumer, and one listed in outputs has a
        // producer. The expected text names the end that is absent, the consumer first if both
        // are.
        if (c.consumed)
            g.node[0]->inputs.push_back(loose);
        if (c.produced)
            g.node[1]->outputs.push_back(loose);
        const Output output = solve(g.graph());
        EXPECT_EQ(output.err, c.lines);
        EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 2})) << "the loose place adds no row";
    }
}

TEST(RepetitionCounts, EveryKindNamesItselfOnALooseEnd)
{
    const TempDir dir;
    // One node, so that the model has a column to solve for.
    auto looseRun = [&dir](auto &fixture) {
        using Node = typename std::remove_reference_t<decltype(fixture)>::NodeType;
        // The KMEG fixture's node type is the general NodeKMEG, so a transition is added in its
        // place; the other fixtures add their own node type.
        if constexpr (std::is_same_v<Node, NodeKMEG>)
            fixture.template add<NodeTransitionKMEG>("A");
        else
            fixture.template add<Node>("A");
        fixture.graph.arcs.push_back(fixture.arcs().add(0));
        return solve(fixture.graph, dir).err;
    };
    GraphFixture<GraphSDFCapacity> sdfCapacity;
    GraphFixture<GraphUniformSDF> uniform;
    GraphFixture<GraphUniformSDFCapacity> uniformCapacity;
    GraphFixture<GraphKMEG> kmeg;
    // GraphSDFCapacity reports under the same name as GraphSDF, whereas the uniform capacity kind
    // has a name of its own.
    EXPECT_EQ(looseRun(sdfCapacity),
              "No such consummer: issue in graphSDF\nNo such producer: issue in graphSDF\n");
    EXPECT_EQ(looseRun(uniform),
              "No such consummer: issue in graphUniformSDF\nNo such producer: issue in graphUniformSDF\n");
    EXPECT_EQ(looseRun(uniformCapacity),
              "No such consummer: issue in graphUniformSDFCapacity\n"
              "No such producer: issue in graphUniformSDFCapacity\n");
    EXPECT_EQ(looseRun(kmeg),
              "No such consummer: issue in graphKMEG\nNo such producer: issue in graphKMEG\n");
}

TEST(RepetitionCounts, SelfLoopsBalanceOnlyWithEqualRates)
{
    struct Case {
        unsigned int produced, consumed;
        bool consistent;
    };
    // A loop that consumes without producing can never balance, whatever the
    // count: it must not read as 0 = 0.
    for (const Case &c : {Case{3, 3, true}, Case{2, 1, false}, Case{1, 2, false}, Case{0, 3, false},
                          Case{3, 0, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.produced) + "/" + std::to_string(c.consumed));
        Dataflow<GraphSDF> g(2);
        // A balanced place beside the loop, so that a failed run can be put down to the loop's
        // rates.
        g.connect(0, 1, 1, 1);
        g.connect(0, 0, c.produced, c.consumed);
        // A loop balances if produced x A = consumed x A. With A at least 1 this needs equal
        // rates, which is why 0/0 passes and 0/3 does not.
        const Output output = solve(g.graph());
        EXPECT_EQ(g.graph().lpSolved, c.consistent);
        EXPECT_EQ(output.err, c.consistent ? "" : "lp_solve: The model is infeasible\n");
    }
}

TEST(RepetitionCounts, MissingWeightEntriesReadAsOneAndNullSlotsMatchNothing)
{
    Dataflow<GraphSDF> g(2);
    g.connect(0, 1, 2, 3);
    // Without its entry, A's rate drops from 2 to 1.
    g.node[0]->outputWeights.clear();
    // The null slot and the weight 5 go in together at the front, so the real place keeps the
    // weight 3 at its new index 1. If the null slot were skipped without counting its index, B's
    // rate would read as 5 and A would get 5 firings.
    g.node[1]->inputs.insert(g.node[1]->inputs.begin(), nullptr);
    g.node[1]->inputWeights.insert(g.node[1]->inputWeights.begin(), 5);
    g.graph().arcs.push_back(nullptr);
    const Output output = solve(g.graph());
    EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{3, 1})) << "1 x A = 3 x B";
    EXPECT_EQ(output.err, "No such consummer: issue in graphSDF\nNo such producer: issue in graphSDF\n")
        << "a null entry of arcs has neither end";
}

TEST(RepetitionCounts, PeriodicPolicyLoadsTheCountsAsBudgets)
{
    for (bool periodic : {false, true}) {
        Dataflow<GraphSDF> sdf(2);
        sdf.connect(0, 1, 2, 3);
        Dataflow<GraphUniformSDF> uniform(2);
        uniform.connect(0, 1, 2, 3);
        sdf.graph().periodicScheduling = uniform.graph().periodicScheduling = periodic;
        // Gives A a value that neither the default nor the solution produces. With the policy off,
        // the budgets must stay 7 and 1; with it on, the counts 3 and 2 replace both.
        sdf.node[0]->remainingFirings = uniform.node[0]->remainingFirings = 7;
        solve(sdf.graph());
        solve(uniform.graph());
        for (const auto &budgets : {std::vector<unsigned int>{sdf.node[0]->remainingFirings,
                                                              sdf.node[1]->remainingFirings},
                                    std::vector<unsigned int>{uniform.node[0]->remainingFirings,
                                                              uniform.node[1]->remainingFirings}})
            EXPECT_EQ(budgets, (periodic ? std::vector<unsigned int>{3, 2} : std::vector<unsigned int>{7, 1}));
    }
}

/// T feeds select S, which routes by a word with the periodic part 011 to
/// U0 (letter 0) and U1 (letter 1).
struct RoutedFanOut {
    RoutedFanOut()
    {
        t = f.add<NodeTransitionKMEG>("T");
        s = f.add<NodeSelect>("S");
        u0 = f.add<NodeTransitionKMEG>("U0");
        u1 = f.add<NodeTransitionKMEG>("U1");
        s->scheduler.word.fromString("(011)");
        // The call order matters: U0 becomes output 0 and U1 output 1, matching the letters of the
        // word. The order of the add calls above fixes the solver's columns as T, S, U0, U1.
        f.connect(t, s, 0);
        f.connect(s, u0, 0);
        f.connect(s, u1, 0);
    }
    GraphFixture<GraphKMEG> f;
    NodeTransitionKMEG *t, *u0, *u1;
    NodeSelect *s;
};

TEST(RepetitionCounts, KMEGRoutingNodesCountPeriodsOfTheirWord)
{
    for (bool periodic : {false, true}) {
        RoutedFanOut g;
        g.f.graph.periodicScheduling = periodic;
        const Output output = solve(g.f.graph);
        // One count of S is one period of 011, that is three firings. It takes 3 tokens from T,
        // gives 1 to U0 for the single letter 0 and 2 to U1 for the two letters 1.
        EXPECT_EQ(printedRows(output.out), (std::vector<std::vector<std::string>>{
                                               {"R1", "1", "-3", "0", "0", "=", "0"},
                                               {"R2", "0", "1", "-1", "0", "=", "0"},
                                               {"R3", "0", "2", "0", "-1", "=", "0"}}));
        EXPECT_TRUE(g.f.graph.lpSolved);
        EXPECT_EQ(counts(g.f.graph), (std::vector<unsigned int>{3, 1, 1, 2}));
        EXPECT_EQ(g.f.graph.minSumFiring, 7u);
        const std::vector<unsigned int> budgets = {g.t->remainingFirings, g.s->remainingFirings,
                                                   g.u0->remainingFirings, g.u1->remainingFirings};
        // S has count 1 but needs a budget of 3, one firing per letter of its period. The
        // transitions get their counts unchanged. Without the periodic policy the budgets remain
        // 1.
        EXPECT_EQ(budgets, (periodic ? std::vector<unsigned int>{3, 3, 1, 2} : std::vector<unsigned int>{1, 1, 1, 1}));
    }
}

TEST(RepetitionCounts, KMEGMergeTakesItsShareOfEachInput)
{
    // A0 and A1 feed merge M (word 0(110): periodic part 110) on inputs 0 and
    // 1; M feeds B.
    GraphFixture<GraphKMEG> f;
    auto *a0 = f.add<NodeTransitionKMEG>("A0");
    auto *a1 = f.add<NodeTransitionKMEG>("A1");
    auto *m = f.add<NodeMerge>("M");
    auto *b = f.add<NodeTransitionKMEG>("B");
    // The leading 0 lies outside the periodic part and does not count. One period 110 takes two
    // tokens from A1 and one from A0 and puts three out, so the counts are 1, 2, 1 and 3 in the
    // order added.
    m->scheduler.word.fromString("0(110)");
    f.connect(a0, m, 0);
    f.connect(a1, m, 0);
    f.connect(m, b, 0);
    solve(f.graph);
    EXPECT_EQ(counts(f.graph), (std::vector<unsigned int>{1, 2, 1, 3}));
}

TEST(RepetitionCounts, KMEGNodesOfAnotherTypeHaveNoRate)
{
    // Adds nothing to NodeSelect, yet is not accepted as one: the rate lookup goes by the exact
    // dynamic type and not by inheritance. D stands at one end of two places, hence two error
    // lines.
    struct DerivedSelect : NodeSelect {};
    GraphFixture<GraphKMEG> f;
    auto *t = f.add<NodeTransitionKMEG>("T");
    auto *d = f.add<DerivedSelect>("D");
    auto *u = f.add<NodeTransitionKMEG>("U");
    d->scheduler.word.fromString("(1)");
    f.connect(t, d, 0);
    f.connect(d, u, 0);
    const Output output = solve(f.graph);
    // Its places get the rate 0 on its side, so T and U would have to fire 0 times.
    EXPECT_EQ(output.err, "Error: Unknown dynamic type\nError: Unknown dynamic type\n"
                          "lp_solve: The model is infeasible\n");
    EXPECT_FALSE(f.graph.lpSolved);
}

TEST(RepetitionCounts, CountsOrBudgetsBeyond32BitsFailTheRun)
{
    // A -> B -> C, each place at 65536:1, makes A fire 2^32 times.
    Dataflow<GraphSDF> sdf(3);
    // A fires 65536 times per firing of B, and B 65536 times per firing of C. The product
    // 4294967296 is one more than a 32-bit unsigned count can hold.
    sdf.connect(0, 1, 1, 65536);
    sdf.connect(1, 2, 1, 65536);
    Output output = solve(sdf.graph());
    EXPECT_EQ(output.err, "Repetition count too large for node 0 (A): 4294967296\n");
    EXPECT_FALSE(sdf.graph().lpSolved);
    // The whole result is rejected. C's count of 1 and B's of 65536 would fit, but they are not
    // stored either.
    EXPECT_EQ(counts(sdf.graph()), (std::vector<unsigned int>{0, 0, 0}));

    // Merges whose periodic part is 0 then 65535 ones multiply the firings by
    // 65536: M2 counts 65536 periods of 65536 letters each.
    GraphFixture<GraphKMEG> f;
    auto *source = f.add<NodeTransitionKMEG>("T0");
    auto *m1 = f.add<NodeMerge>("M1");
    auto *t1 = f.add<NodeTransitionKMEG>("T1");
    auto *m2 = f.add<NodeMerge>("M2");
    for (NodeMerge *m : {m1, m2}) {
        // The single 0 comes first and resize fills up with ones behind it, so a period has 65536
        // letters and takes one token from input 0.
        m->scheduler.word.periodic.push_back(false);
        m->scheduler.word.periodic.resize(65536, true);
    }
    f.connect(source, m1, 0);
    f.connect(m1, t1, 0);
    f.connect(t1, m2, 0);
    output = solve(f.graph);
    // The counts themselves, 1, 1, 65536 and 65536, fit into 32 bits. It is the budget of M2,
    // count times period length, that does not, and this also has to fail the run before a count
    // is stored.
    EXPECT_EQ(output.err, "Firing budget too large for node 3 (M2): 4294967296\n");
    EXPECT_FALSE(f.graph.lpSolved);
    EXPECT_EQ(counts(f.graph), (std::vector<unsigned int>{0, 0, 0, 0}));

    // 70 actors, each place at 1:2, make A fire 2^69 times: no 64-bit count
    // holds it, whatever lp_solve makes of it.
    Dataflow<GraphSDF> long64(70);
    for (std::size_t i = 0; i + 1 < 70; ++i)
        long64.connect(i, i + 1, 1, 2);
    output = solve(long64.graph());
    // The two halves of the message are searched for separately, which leaves the node's name
    // open.
    EXPECT_NE(output.err.find("Repetition count too large for node "), std::string::npos) << output.err;
    EXPECT_NE(output.err.find("): more than 64 bits\n"), std::string::npos) << output.err;
    EXPECT_FALSE(long64.graph().lpSolved);
}

/// lp_solve's value of every column, as its "Var[j] = v" lines give them.
std::vector<double> solverValues(const std::string &out)
{
    std::vector<double> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Var[", 0) == 0)
            values.push_back(std::stod(line.substr(line.find("] = ") + 4)));
    return values;
}

template <typename G>
std::optional<std::vector<unsigned long long>> exactCounts(const G &graph)
{
    // Solves the same equations without lp_solve. An empty result means that no positive solution
    // exists, so callers test it before reading the counts.
    return vaxlor::test::solveBalanceEquations(graph.nodes.size(), vaxlor::test::balanceEdges(graph));
}

template <typename G>
void expectExactCounts(const G &graph, const std::vector<unsigned long long> &expected)
{
    EXPECT_TRUE(graph.lpSolved);
    // Widened to 64 bits so that the stored counts can be compared with the solver's directly.
    std::vector<unsigned long long> stored;
    for (const auto *node : graph.nodes)
        stored.push_back(node->repetitionCount);
    EXPECT_EQ(stored, expected);
    // The start value 0ull sets the type of the running sum; a plain 0 would add up in int.
    EXPECT_EQ(graph.minSumFiring, std::accumulate(expected.begin(), expected.end(), 0ull));
}

/// Whether lp_solve's own answer, as the run printed it, was the exact one.
bool solverWasExact(const std::string &out, const std::vector<unsigned long long> &expected)
{
    // Vectors of different length are unequal, so a run that printed no values counts as not
    // exact.
    return solverValues(out) == std::vector<double>(expected.begin(), expected.end());
}

// Tests compare this ending and leave the beginning of the message open.
const char *const correctionNote = "the exact counts are stored\n";

TYPED_TEST(RepetitionCounts, TwoActorChainsGetTheExactLeastCounts)
{
    struct Case {
        unsigned int produced, consumed;
    };
    // Nearly equal rates, and one rate far above the other.
    const Case cases[] = {{4099, 4097}, {65521, 65519}, {2147483648u, 3}};
    bool corrected = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.produced) + ":" + std::to_string(c.consumed));
        Dataflow<TypeParam> g(2);
        g.connect(0, 1, c.produced, c.consumed);
        const auto expected = exactCounts(g.graph());
        ASSERT_TRUE(expected);
        const Output output = solve(g.graph());
        expectExactCounts(g.graph(), *expected);
        // One line says so whenever lp_solve's answer was not the one stored;
        // before it only lp_solve's own status line may stand.
        const bool exact = solverWasExact(output.out, *expected);
        if (exact) {
            EXPECT_EQ(output.err, "");
        } else {
            EXPECT_TRUE(endsWith(output.err, correctionNote)) << output.err;
            // Cuts off the last line. The search starts before the final newline and finds the one
            // that ends the line before it. If there is none, rfind gives npos, adding 1 wraps to
            // 0, and the part before is empty.
            const std::string before = output.err.substr(0, output.err.rfind('\n', output.err.size() - 2) + 1);
            EXPECT_TRUE(before.empty() || before == "lp_solve: The model is infeasible\n") << output.err;
        }
        corrected = corrected || !exact;
    }
    // Without this check the test could pass with the correcting branch never entered.
    EXPECT_TRUE(corrected) << "lp_solve strays from the exact counts on some of these chains";
}

TEST(RepetitionCounts, LongChainsWithLargeCountsGetTheExactLeastCounts)
{
    // Nineteen places at 2:3, then 1:1: the first actor fires 3^19 times and
    // the last ones 2^19 times, which lp_solve's branch and bound does not
    // reach; the sum still fits 32 bits.
    for (std::size_t actors : {40, 50, 51, 100}) {
        SCOPED_TRACE(std::to_string(actors) + " actors");
        Dataflow<GraphSDF> g(actors);
        // The first 19 places multiply the ratio 3/2 and the rest pass the count on unchanged. The
        // least solution is thus 3^19 = 1162261467 for the first actor and 2^19 = 524288 from the
        // twentieth on.
        for (std::size_t i = 0; i + 1 < actors; ++i)
            g.connect(i, i + 1, i < 19 ? 2 : 1, i < 19 ? 3 : 1);
        const auto expected = exactCounts(g.graph());
        ASSERT_TRUE(expected);
        ASSERT_EQ((*expected)[0], 1162261467ull);
        const Output output = solve(g.graph());
        expectExactCounts(g.graph(), *expected);
        // The sizes lie on both sides of the limit of 50 columns: 40 and 50 are given to lp_solve,
        // 51 and 100 are not.
        const bool asked = actors <= static_cast<std::size_t>(vaxlor::LpModel::printableColumns);
        EXPECT_EQ(output.out.find("lp_solve not run") == std::string::npos, asked) << output.out;
        // If lp_solve was not asked there is no answer to correct, so stderr must be empty, just
        // as after an exact answer.
        if (!asked || solverWasExact(output.out, *expected))
            EXPECT_EQ(output.err, "");
        else
            EXPECT_TRUE(endsWith(output.err, correctionNote)) << output.err;
    }
}

TEST(RepetitionCounts, InconsistentRingIsNotSolvedWhateverLpSolveAnswers)
{
    // 2147483647 x_A = 2147483629 x_B and x_B = x_A: only 0 balances both.
    auto check = [](auto &&g) {
        g.connect(0, 1, 2147483647u, 2147483629u);
        g.connect(1, 0, 1, 1);
        // Confirms that the graph has no positive solution before the run is judged. A failing
        // ASSERT returns from the lambda, which is allowed because the lambda returns nothing.
        ASSERT_FALSE(exactCounts(g.graph()));
        const Output output = solve(g.graph());
        EXPECT_FALSE(g.graph().lpSolved);
        EXPECT_EQ(counts(g.graph()), (std::vector<unsigned int>{0, 0}));
        EXPECT_EQ(g.graph().minSumFiring, 0u);
        // The two large rates differ by 18 in about two billion, so the test accepts either
        // verdict from lp_solve. What it fixes is that the printed reason matches that verdict and
        // that nothing is stored.
        const bool solverGaveCounts = !solverValues(output.out).empty();
        EXPECT_EQ(output.err, solverGaveCounts ? "lp_solve gave repetition counts, but the balance equations have no "
                                                 "positive solution: none are stored\n"
                                               : "lp_solve: The model is infeasible\n");
    };
    check(Dataflow<GraphSDF>(2));
    check(Dataflow<GraphSDFCapacity>(2));
}

TEST(RepetitionCounts, KMEGStoresTheExactCountsAndBudgets)
{
    // Select S1 routes 4097 of its 4099 letters to S2, whose 4099 letters
    // all go to U: 4097 x_S1 = 4099 x_S2 and 4099 x_S2 = x_U.
    GraphFixture<GraphKMEG> f;
    auto *s1 = f.add<NodeSelect>("S1");
    auto *s2 = f.add<NodeSelect>("S2");
    auto *u = f.add<NodeTransitionKMEG>("U");
    // The first call makes 4097 letters 0 and the second appends two letters 1. Letter 0 leads to
    // output 0, which is S2.
    s1->scheduler.word.periodic.resize(4097, false);
    s1->scheduler.word.periodic.resize(4099, true);
    s2->scheduler.word.periodic.resize(4099, false);
    f.connect(s1, s2, 0);
    f.connect(s2, u, 0);
    f.graph.periodicScheduling = true;
    // The least solution is 4099 for S1, 4097 for S2 and 4099 x 4097 = 16793603 for U.
    const auto expected = exactCounts(f.graph);
    ASSERT_TRUE(expected);
    const Output output = solve(f.graph);
    expectExactCounts(f.graph, *expected);
    EXPECT_EQ(endsWith(output.err, correctionNote), !solverWasExact(output.out, *expected)) << output.err;
    // A select spends a whole period of its word per count.
    EXPECT_EQ(s1->remainingFirings, 4099 * (*expected)[0]);
    EXPECT_EQ(s2->remainingFirings, 4099 * (*expected)[1]);
    EXPECT_EQ(u->remainingFirings, (*expected)[2]);
}

TEST(RepetitionCounts, LpSolveIsAskedOnlyUpToThePrintedModelSize)
{
    using vaxlor::LpModel;
    struct Case {
        std::size_t actors;
        /// Places from the first actor to the second beyond the chain's.
        std::size_t parallel;
        bool asked;
    };
    const auto columns = static_cast<std::size_t>(LpModel::printableColumns);
    const auto rows = static_cast<std::size_t>(LpModel::printableRows);
    // A chain of n actors has n - 1 rows, so the first two cases cross the column limit with few
    // rows. Two actors have one row of their own, so rows - 1 more places reach the row limit
    // exactly and rows more exceed it by one.
    const Case cases[] = {
        {columns, 0, true},
        {columns + 1, 0, false},
        {2, rows - 1, true},
        {2, rows, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.actors) + " actors, " + std::to_string(c.parallel) + " more places");
        // Every place at 2:3 would make the first actor fire 3^(n-1) times;
        // alternating 2:3 and 3:2 keeps the counts at 3 and 2.
        Dataflow<GraphSDF> g(c.actors);
        for (std::size_t i = 0; i + 1 < c.actors; ++i)
            g.connect(i, i + 1, i % 2 == 0 ? 2 : 3, i % 2 == 0 ? 3 : 2);
        // 4:6 is the ratio 2:3 doubled, so these places add rows to the model but no new
        // condition.
        for (std::size_t k = 0; k < c.parallel; ++k)
            g.connect(0, 1, 4, 6);
        const std::size_t modelRows = c.actors - 1 + c.parallel;
        const Output output = solve(g.graph());
        std::vector<unsigned long long> expected(c.actors);
        for (std::size_t j = 0; j < c.actors; ++j)
            expected[j] = j % 2 == 0 ? 3 : 2;
        expectExactCounts(g.graph(), expected);
        EXPECT_EQ(output.err, "");
        // The limits 100 and 50 are written out in this text, so changing them in LpModel means
        // changing it too.
        const std::string exactLine = "lp_solve not run on a model of " + std::to_string(modelRows) + " rows and "
            + std::to_string(c.actors) + " columns (larger than 100 rows or 50 columns): the exact solution of the "
            "balance equations decides\n";
        if (c.asked) {
            // Having all rows and values in the output shows that a model at the limit is still
            // printed in full.
            EXPECT_EQ(printedRows(output.out).size(), modelRows);
            EXPECT_EQ(solverValues(output.out).size(), c.actors);
            EXPECT_EQ(output.out.find("lp_solve not run"), std::string::npos) << output.out;
        } else {
            EXPECT_EQ(output.out, exactLine) << "no lp_solve line, no model, no values";
        }
    }
}

TEST(RepetitionCounts, BeyondThePrintedSizeTheExactSolutionAloneDecides)
{
    // Loose ends are still named, an inconsistent graph still says why
    // nothing is stored, and a failed run still keeps the earlier counts.
    Dataflow<GraphSDF> g(60);
    for (std::size_t i = 0; i + 1 < 60; ++i)
        g.connect(i, i + 1, 1, 1);
    // Stores a count of 1 in all 60 nodes, which the failing second run must leave as it is.
    solve(g.graph());
    ASSERT_TRUE(g.graph().lpSolved);
    // Closes the chain to a ring with the condition 2 x last = first, although the other places
    // make all counts equal. Only 0 satisfies both.
    g.connect(59, 0, 2, 1);
    Place *loose = g.f.arcs().add(0, "loose");
    g.graph().arcs.push_back(loose);
    // Gives the loose place a consumer, so the absent producer is the one end reported. The place
    // adds no row: 59 from the chain and 1 from the closing place make the 60 in the message.
    g.node[3]->inputs.push_back(loose);
    const Output output = solve(g.graph());
    EXPECT_EQ(output.err, "No such producer: issue in graphSDF\n"
                          "The balance equations have no positive solution: no repetition counts are stored\n");
    EXPECT_EQ(output.out.rfind("lp_solve not run on a model of 60 rows and 60 columns", 0), 0u) << output.out;
    EXPECT_FALSE(g.graph().lpSolved);
    EXPECT_EQ(counts(g.graph()), std::vector<unsigned int>(60, 1));
    EXPECT_EQ(g.graph().minSumFiring, 60u);
    EXPECT_EQ(g.graph().lp, nullptr);
}

TEST(LpSolveStatusText, NamesEveryResultAndLumpsTheRest)
{
    // Codes without a text of their own, here 8, -1 and 25, share the unknown error text, which
    // ends in a space.
    const std::pair<int, const char *> cases[] = {
        {-2, "lp_solve: Out of memory"},
        {0, "lp_solve: An optimal solution was obtained"},
        {2, "lp_solve: The model is infeasible"},
        {3, "lp_solve: The model is unbounded"},
        {4, "lp_solve: The model is degenerative"},
        {5, "lp_solve: Numerical failure encountered"},
        {6, "lp_solve: The abort routine returned TRUE"},
        {7, "lp_solve: A timeout occurred"},
        {9, "lp_solve: The model could be solved by presolve"},
        {10, "lp_solve: The B&B routine failed"},
        {11, "lp_solve: The B&B was stopped because of a break-at-firs tor a break-at-value"},
        {12, "lp_solve: A feasible B&B solution was found"},
        {13, "lp_solve: No feasible B&B solution found"},
        {8, "lp_solve: unknown error "},
        {-1, "lp_solve: unknown error "},
        {25, "lp_solve: unknown error "},
    };
    for (const auto &[status, text] : cases)
        EXPECT_EQ(vaxlor::lpSolveStatusText(status), text) << status;
    // Just the beginning is checked for status 1, whose text goes on after these words.
    EXPECT_EQ(vaxlor::lpSolveStatusText(1).rfind("lp_solve: The model is sub-optimal. Only happens if there are "
                                                 "integer variables",
                                                 0),
              0u);
    // Statuses 0 and 1 count as having values to read, so a sub-optimal answer is still used.
    EXPECT_TRUE(vaxlor::lpSolveHasSolution(0));
    EXPECT_TRUE(vaxlor::lpSolveHasSolution(1));
    EXPECT_FALSE(vaxlor::lpSolveHasSolution(2));
}

/// A random consistent SDF graph: rates derived from a hidden positive
/// solution of counts up to largestHidden, so every cycle balances.
Dataflow<GraphSDF> randomConsistentGraph(std::mt19937 &random, unsigned int largestHidden)
{
    const std::size_t n = 2 + random() % 9;
    Dataflow<GraphSDF> g(n);
    // A solution of the graph but not necessarily the least one, as the counts may share a factor
    // or belong to separate parts. The tests therefore compare with the exact solver and not with
    // these values.
    std::vector<unsigned int> hidden(n);
    for (unsigned int &x : hidden)
        x = 1 + random() % largestHidden;
    const std::size_t places = random() % (2 * n);
    for (std::size_t p = 0; p < places; ++p) {
        const std::size_t from = random() % n, to = random() % n;
        // Dividing by the common divisor keeps the rates small. For hidden counts 4 and 6 and
        // scale 1, the divisor 2 gives 3 produced and 2 consumed, and 4 x 3 = 6 x 2. A self-loop
        // gets equal rates, so it balances too.
        const unsigned int divisor = std::gcd(hidden[from], hidden[to]);
        const unsigned int scale = 1 + random() % 3;
        g.connect(from, to, scale * hidden[to] / divisor, scale * hidden[from] / divisor);
    }
    return g;
}

/// Sixty random graphs against the exact solver of the balance equations;
/// answers how many runs stored other counts than lp_solve's.
int expectExactCountsOnRandomGraphs(std::uint32_t seed, unsigned int largestHidden)
{
    // A fixed seed gives the same graphs on each run and platform: the sequence of mt19937 is
    // standardised, and the values are reduced with a remainder and not with a library
    // distribution, whose results may differ.
    std::mt19937 random(seed);
    int inconsistent = 0;
    int corrected = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Dataflow<GraphSDF> g = randomConsistentGraph(random, largestHidden);
        // Every third graph gets one rate bumped, which mostly breaks a cycle.
        if (trial % 3 == 2 && !g.node[0]->outputWeights.empty())
            ++g.node[0]->outputWeights[0];
        // Computed after the bump, so it judges the graph that is actually solved. A bump on a
        // place outside a cycle merely changes the counts.
        const auto expected =
            vaxlor::test::solveBalanceEquations(g.graph().nodes.size(), vaxlor::test::balanceEdges(g.graph()));
        const Output output = solve(g.graph());
        corrected += endsWith(output.err, correctionNote) ? 1 : 0;
        EXPECT_EQ(g.graph().lpSolved, expected.has_value());
        if (!expected) {
            ++inconsistent;
            // An inconsistent graph has no counts to compare; that its run failed was checked
            // above.
            continue;
        }
        unsigned long long sum = 0;
        for (std::size_t j = 0; j < expected->size(); ++j) {
            EXPECT_EQ(g.node[j]->repetitionCount, (*expected)[j]) << "node " << j;
            sum += (*expected)[j];
        }
        EXPECT_EQ(g.graph().minSumFiring, sum);
    }
    EXPECT_GT(inconsistent, 0) << "the bumped rates must break some graphs";
    // Twenty of the sixty trials can be bumped, and the others are consistent by construction.
    // Staying below 20 means that at least one of those twenty is still solvable.
    EXPECT_LT(inconsistent, 20) << "most graphs must stay consistent";
    return corrected;
}

// With hidden counts of at most 6 the rates stay small, and the number of corrected runs is not
// checked.
TEST(RepetitionCounts, AgreeWithExactBalanceEquationsOnRandomGraphs) { expectExactCountsOnRandomGraphs(20240517, 6); }

// Rates in the thousands with nearly equal ratios: where lp_solve's
// floating-point answer strays from the whole solution, or fails.
TEST(RepetitionCounts, AgreeWithExactBalanceEquationsOnRandomGraphsWithLargeRates)
{
    // Hidden counts go up to 8192 here. The result must be above 0, so that the seed is known to
    // reach the correcting branch.
    EXPECT_GT(expectExactCountsOnRandomGraphs(20240611, 1u << 13), 0) << "lp_solve strays on some of these graphs";
}

TEST(BalanceEquations, SolvesComponentsApartAndRejectsContradictions)
{
    using vaxlor::test::solveBalanceEquations;
    // An edge lists producer, consumer, produced and consumed. The part 0-1-2 gives 3, 2, 4 and
    // the part 3-4 gives 2, 3; each part is reduced to its own least counts, without a common
    // scale.
    EXPECT_EQ(solveBalanceEquations(5, {{0, 1, 2, 3}, {1, 2, 4, 2}, {3, 4, 6, 4}}),
              (std::vector<unsigned long long>{3, 2, 4, 2, 3}));
    EXPECT_EQ(solveBalanceEquations(2, {{0, 1, 2, 3}, {0, 1, 1, 1}}), std::nullopt);
    EXPECT_EQ(solveBalanceEquations(1, {{0, 0, 2, 1}}), std::nullopt);
    EXPECT_EQ(solveBalanceEquations(2, {{0, 1, 0, 3}}), std::nullopt);
    // A place with both rates 0 sets no condition and does not tie its ends together, so both
    // nodes fall back to 1.
    EXPECT_EQ(solveBalanceEquations(2, {{0, 1, 0, 0}, {1, 1, 4, 4}}), (std::vector<unsigned long long>{1, 1}));
}

} // namespace
