/*
 * Steps small KMEG graphs and checks which nodes fire, what budget they have left and where the
 * routing words send the tokens. traces() gives one string per node with a letter per step, 1 for
 * a firing and 0 for none. Budgets are reloaded in unmark, which step also runs: to 1 without
 * periodicScheduling, or from the repetition counts once no node has a firing left.
 */
#include "model/GraphKMEG.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/CallbackCounter.h"
#include "support/GraphFixture.h"
#include "support/RoutingRing.h"

#include <gtest/gtest.h>

namespace {

using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::GraphFixture;

using Ring = vaxlor::test::RoutingRing;

// Six steps are two laps of a single token. The second lap passes through index 2 where the first
// used index 1, because the routing words move on by one letter per firing; hence two scheduler
// steps each.
TEST(GraphKMEG, RingRoutesTokensByTheWordsUnderASAP)
{
    Ring ring;
    const std::vector<std::vector<unsigned int>> tokens = {
        {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (const auto &expected : tokens) {
        ring.f.graph.step(false);
        EXPECT_EQ(ring.f.tokens(), expected);
        for (const NodeKMEG *node : ring.f.graph.nodes)
            EXPECT_EQ(node->remainingFirings, 1u);
    }
    EXPECT_EQ(ring.f.traces(), (std::vector<std::string>{"100100", "010010", "001001"}));
    EXPECT_EQ(ring.s->scheduler.steps, 2u);
    EXPECT_EQ(ring.m->scheduler.steps, 2u);
}

TEST(GraphKMEG, PeriodicPolicyReloadsWhenEveryNodeIsSpent)
{
    Ring ring;
    ring.f.graph.periodicScheduling = true;
    ring.t->repetitionCount = 2;
    ring.s->repetitionCount = 1;
    ring.m->repetitionCount = 1;
    // Construction budgets (1 each) make an iteration of their own.
    for (int i = 0; i < 3; ++i)
        ring.f.graph.step(false);
    // The third step spends the last construction budget, so its unmark reloads: t gets its count
    // of 2, s and m get 1 x 2 letters = 2.
    EXPECT_EQ(ring.t->remainingFirings, 2u);
    EXPECT_EQ(ring.s->remainingFirings, 2u) << "the periodic part has 2 letters";
    EXPECT_EQ(ring.m->remainingFirings, 2u);
    ring.f.graph.step(false);
    EXPECT_EQ(ring.t->remainingFirings, 1u);
    EXPECT_EQ(ring.f.traces(), (std::vector<std::string>{"1001", "0100", "0010"}));
}

// The factor is the length of the periodic part alone: 3 x 2 = 6 for "(10)" and 3 x 3 = 9 for
// "1(101)", whose leading 1 does not count.
TEST(GraphKMEG, ReloadsRoutingNodesByTheirExactType)
{
    struct DerivedSelect : NodeSelect {};
    NodeTransitionKMEG plain;
    NodeSelect select;
    NodeMerge merge;
    DerivedSelect derived;
    select.scheduler.word.fromString("(10)");
    merge.scheduler.word.fromString("1(101)");
    derived.scheduler.word.fromString("(10)");
    GraphKMEG graph;
    graph.nodes = {&plain, &select, &merge, &derived};
    for (NodeKMEG *node : graph.nodes) {
        node->repetitionCount = 3;
        // Spent budgets let the one unmark below reload; a single node with a firing left would
        // hold it back.
        node->remainingFirings = 0;
    }
    graph.periodicScheduling = true;
    graph.unmark();
    EXPECT_EQ(plain.remainingFirings, 3u);
    EXPECT_EQ(select.remainingFirings, 6u);
    EXPECT_EQ(merge.remainingFirings, 9u);
    EXPECT_EQ(derived.remainingFirings, 3u) << "a derived class counts as a plain node";
}

TEST(GraphKMEG, PeriodicIterationLastsUntilTheLongestQuotaIsSpent)
{
    // Two always enabled nodes: a select without input (quota 3 x 2 letters)
    // and a source transition (quota 2).
    GraphFixture<GraphKMEG> f;
    auto *select = f.add<NodeSelect>("S");
    auto *source = f.add<NodeTransitionKMEG>("T");
    select->outputs = {f.arcs().add(0), f.arcs().add(0)};
    select->scheduler.word.fromString("(10)");
    select->repetitionCount = 3;
    source->outputs.push_back(f.arcs().add(0));
    source->repetitionCount = 2;
    f.graph.periodicScheduling = true;
    for (int i = 0; i < 8; ++i)
        f.graph.step(false);
    // Step 1 spends the construction budgets. The reload gives the select 6 and the source 2, so
    // the source fires in steps 2 and 3, then waits until the select spends its sixth in step 7.
    // Step 8 opens the next iteration.
    EXPECT_EQ(f.traces(), (std::vector<std::string>{"11111111", "11100001"}));
    EXPECT_EQ(select->outputs[0]->tokens() + select->outputs[1]->tokens(), 8u);
    EXPECT_EQ(select->outputs[1]->tokens(), 4u);
}

TEST(GraphKMEG, StepWithCallbacksAndEmptyGraph)
{
    GraphFixture<GraphKMEG> f;
    auto *source = f.add<NodeTransitionKMEG>("T");
    source->callback = countCallback;
    callbackCalls = 0;
    f.graph.step(true);
    EXPECT_EQ(callbackCalls, 2) << "once before execute, once from the firing";

    GraphKMEG empty;
    empty.periodicScheduling = true;
    empty.step(true);
    empty.basicKPeriodicAlgorithm();
    empty.periodicScheduling = false;
    empty.unmark();
    EXPECT_TRUE(empty.nodes.empty());
    EXPECT_FALSE(empty.lpSolved);
}

} // namespace
