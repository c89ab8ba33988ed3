/*
 * Steps GraphLID graphs of shells and wires joined by relay stations, and checks firings, station
 * contents, callbacks and what the constructor leaves behind. A node fires when its inputs hold a
 * token and its outputs have room, a station being full at two. Enabling is judged on the tokens
 * from before the step, so a token moves through one node per step at most.
 */
#include "model/GraphLID.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include "support/CallbackCounter.h"
#include "support/GraphFixture.h"

#include <gtest/gtest.h>

namespace {

using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::GraphFixture;

TEST(GraphLID, ChainFillsItsRelayStationsUpToTwoTokens)
{
    // S1 -> r0 -> T -> r1 -> S2, whose only output r2 is full: S2 never fires.
    GraphFixture<GraphLID> f;
    auto *s1 = f.add<ShellNode>("S1");
    auto *t = f.add<TransportationNode>("T");
    auto *s2 = f.add<ShellNode>("S2");
    f.connect(s1, t, 0);
    f.connect(t, s2, 0);
    // The pool creates the station without listing it in the graph, so it is pushed to graph.arcs
    // by hand to become the third entry of tokens().
    RelayStation *full = f.arcs().add(2);
    s2->outputs.push_back(full);
    f.graph.arcs.push_back(full);
    const std::vector<std::vector<unsigned int>> tokens = {
        {1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2}, {2, 2, 2}};
    for (const auto &expected : tokens) {
        f.graph.step(false);
        EXPECT_EQ(f.tokens(), expected);
    }
    // r1 is full after step 3, which stops T in step 4; S1 then fills r0 to two and stops in step
    // 5.
    EXPECT_EQ(f.traces(), (std::vector<std::string>{"11110", "01100", "00000"}));
}

TEST(GraphLID, BackRelayStationsDoNotChangeTheFlow)
{
    // The back stations hold the free room of each station, which a shell
    // already tests on its outputs.
    GraphFixture<GraphLID> f;
    auto *s1 = f.add<ShellNode>("S1");
    auto *s2 = f.add<ShellNode>("S2");
    f.connect(s1, s2, 0);
    f.graph.init();
    ASSERT_EQ(f.graph.arcs_backpressure.size(), 1u);
    for (int i = 0; i < 3; ++i)
        f.graph.step(false);
    EXPECT_EQ(f.traces(), (std::vector<std::string>{"111", "011"}));
    EXPECT_EQ(f.tokens(), std::vector<unsigned int>{1});
    // S1 has put in 3 tokens and S2 has taken 2, so 1 is stored and 2 - 1 = 1 is free.
    EXPECT_EQ(f.graph.arcs_backpressure[0]->tokens, 1u);
}

TEST(GraphLID, StepWithCallbacksCallsThemBeforeExecuting)
{
    GraphFixture<GraphLID> f;
    auto *shell = f.add<ShellNode>("S");
    shell->callback = countCallback;
    auto *wire = f.add<TransportationNode>("T");
    wire->callback = countCallback;
    f.connect(shell, wire, 0);
    // With callbacks on, both nodes are called once before execute and the shell once more from
    // its firing: 2 + 1 = 3.
    struct Case {
        bool callCallbacks;
        int calls;
    };
    // The shell fires each step and calls its callback itself; a wire never does.
    for (const Case &c : {Case{false, 1}, Case{true, 3}}) {
        callbackCalls = 0;
        f.graph.step(c.callCallbacks);
        EXPECT_EQ(callbackCalls, c.calls);
    }
}

TEST(GraphLID, TakesNodesAndStationsFromItsConstructor)
{
    ShellNode a;
    TransportationNode b;
    RelayStation r, s;
    GraphLID graph({&a, &b}, {&r, &s});
    EXPECT_EQ(graph.nodes, (std::vector<NodeLI *>{&a, &b}));
    EXPECT_EQ(graph.arcs, (std::vector<RelayStation *>{&r, &s}));
    // The tables and sorted lists come from build calls of their own, so the constructor leaves
    // them empty.
    EXPECT_TRUE(graph.srcNodes.empty() && graph.tgtNodes.empty());
    EXPECT_TRUE(graph.sortedArcs.empty() && graph.sortedNodes.empty());
    EXPECT_FALSE(graph.backpressure_initialized);
    EXPECT_EQ(graph.lastEqualization, nullptr);
    EXPECT_EQ(graph.firingMode, 0);

    GraphLID empty;
    empty.step(true);
    EXPECT_TRUE(empty.nodes.empty());
}

} // namespace
