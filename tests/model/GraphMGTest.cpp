/*
 * Steps marked graphs, with and without capacities, and checks firings, budgets and callbacks.
 * mark flags the enabled nodes, execute fires flagged nodes that have budget left, and unmark
 * clears the flags; the tests call step or go through these by hand. firingMode picks the budget
 * rule: 0 fires whatever is enabled, 1 allows one firing per cycle, and 2 takes the counts from
 * currentWeightsExecution by node index.
 */
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

#include "support/CallbackCounter.h"
#include "support/GraphFixture.h"

#include <gtest/gtest.h>

namespace {

using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::GraphFixture;

TEST(GraphMG, FiresByItsFiringMode)
{
    // A source S feeding T through an empty place; optionally a node U whose
    // input place never receives a token.
    struct Case {
        const char *what;
        int mode;
        std::vector<unsigned int> weights;
        bool blockedNode;
        int steps;
        std::vector<std::string> traces;
        unsigned int tokens;
    };
    // In the weighted rows, steps 1 and 2 spend the construction budgets. The refill gives S 2 and
    // T 1: S fires in steps 3 and 4, T in step 4, and the next refill lets both fire in step 5.
    // That makes 4 tokens put in, 3 taken and 1 left.
    const Case cases[] = {
        {"ASAP", 0, {}, false, 4, {"1111", "0111"}, 1},
        {"periodic: once per cycle", 1, {}, false, 4, {"1010", "0101"}, 0},
        {"periodic: a never enabled node stops every refill", 1, {}, true, 4, {"1000", "0100", "0000"}, 0},
        {"weighted: construction budgets first, then 2 and 1", 2, {2, 1}, false, 5, {"10111", "01011"}, 1},
        {"weighted: a node without weight fires once per cycle", 2, {2}, false, 5, {"10111", "01011"}, 1},
        {"an unknown mode leaves every node alone", 3, {}, false, 2, {"", ""}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GraphFixture<GraphMG> f;
        auto *s = f.add<NodeMG>("S");
        auto *t = f.add<NodeMG>("T");
        Place *st = f.connect(s, t, 0);
        // U can never spend its budget, and a refill waits until no budget is left, so in mode 1 S
        // and T stop after one firing each.
        if (c.blockedNode)
            f.add<NodeMG>("U")->inputs.push_back(f.arcs().add(0));
        f.graph.firingMode = c.mode;
        f.graph.currentWeightsExecution = c.weights;
        for (int i = 0; i < c.steps; ++i)
            f.graph.step(false);
        EXPECT_EQ(f.traces(), c.traces);
        EXPECT_EQ(st->tokens(), c.tokens);
    }
}

TEST(GraphMG, RingAlternatesUnderASAP)
{
    GraphFixture<GraphMG> f;
    auto *a = f.add<NodeMG>("A");
    auto *b = f.add<NodeMG>("B");
    f.connect(a, b, 0);
    f.connect(b, a, 1);
    const std::vector<std::vector<unsigned int>> tokens = {{1, 0}, {0, 1}, {1, 0}};
    for (const auto &expected : tokens) {
        f.graph.step(false);
        EXPECT_EQ(f.tokens(), expected);
    }
    EXPECT_EQ(f.traces(), (std::vector<std::string>{"101", "010"}));
}

TEST(GraphMG, WeightedModeRefillsFromTheWeights)
{
    GraphFixture<GraphMG> f;
    auto *s = f.add<NodeMG>("S");
    auto *t = f.add<NodeMG>("T");
    f.graph.firingMode = 2;
    f.graph.currentWeightsExecution = {2, 1};
    s->remainingFirings = t->remainingFirings = 0;
    // In this mode mark does the refill: it finds both budgets at 0 and loads 2 and 1.
    f.graph.mark();
    EXPECT_EQ(s->remainingFirings, 2u);
    EXPECT_EQ(t->remainingFirings, 1u);
    f.graph.execute();
    EXPECT_EQ(s->remainingFirings, 1u);
    // T's place was empty at mark, so T did not fire and its budget is cleared by hand. The 1 that
    // S has left must block the refill alone.
    t->remainingFirings = 0;
    f.graph.unmark();
    f.graph.mark();
    EXPECT_EQ(s->remainingFirings, 1u) << "no refill while a budget is left";
}

TEST(GraphMG, HeldBackNodeKeepsItsMarkUntilUnmark)
{
    GraphFixture<GraphMG> f;
    auto *s = f.add<NodeMG>("S");
    f.graph.firingMode = 1;
    f.add<NodeMG>("T")->inputs.push_back(f.arcs().add(0));
    // S has no input, so mark flags it, but its budget is 0 and T's unspent one rules out a
    // refill. execute then passes over S and leaves the flag set.
    s->remainingFirings = 0;
    f.graph.mark();
    f.graph.execute();
    EXPECT_TRUE(s->_execute);
    f.graph.unmark();
    EXPECT_FALSE(s->_execute);
}

/// Callback calls over two steps of a graph where S always fires and T
/// never does (its input stays empty).
template <typename G>
int callbacksOverTwoSteps(bool callCallbacks)
{
    using Node = typename GraphFixture<G>::NodeType;
    GraphFixture<G> f;
    // The template keyword is needed because the type of f depends on G.
    f.template add<Node>("S")->callback = countCallback;
    Node *t = f.template add<Node>("T");
    t->callback = countCallback;
    t->inputs.push_back(f.arcs().add(0));
    callbackCalls = 0;
    f.graph.step(callCallbacks);
    f.graph.step(callCallbacks);
    return callbackCalls;
}

TEST(GraphMGStep, CallsCallbacksOnlyWhereItsKindSays)
{
    EXPECT_EQ(callbacksOverTwoSteps<GraphMG>(true), 2) << "a marked graph calls them from firings only";
    EXPECT_EQ(callbacksOverTwoSteps<GraphMG>(false), 2);
    // Two steps with two callbacks before execute, T's included although it never fires, then S's
    // two firings: 6.
    EXPECT_EQ(callbacksOverTwoSteps<GraphMGCapacity>(true), 2 + 2 + 2)
        << "every callback before execute, then the firings";
    EXPECT_EQ(callbacksOverTwoSteps<GraphMGCapacity>(false), 2);
}

TEST(GraphMGCapacity, StepsWithinItsCapacities)
{
    GraphFixture<GraphMGCapacity> f;
    auto *p = f.add<NodeMGCapacity>("P");
    auto *c = f.add<NodeMGCapacity>("C");
    auto *u = f.add<NodeMGCapacity>("U");
    f.connect(p, c, 0)->setCapacity(2);
    // C feeds U, which is never enabled: C's output fills up and blocks C.
    f.connect(c, u, 0)->setCapacity(1);
    PlaceCapacity *never = f.arcs().add(0);
    u->inputs.push_back(never);
    f.graph.arcs.push_back(never);
    // init comes after the last connect and setCapacity, as it builds the back places for the arcs
    // it finds.
    f.graph.init();
    for (int i = 0; i < 5; ++i)
        f.graph.step(false);
    // C fires once and fills its output of capacity 1. P then brings its own place to 2 in step 3
    // and is blocked from step 4 on.
    EXPECT_EQ(f.traces(), (std::vector<std::string>{"11100", "01000", "00000"}));
    EXPECT_EQ(f.tokens(), (std::vector<unsigned int>{2, 1, 0}));
}

TEST(GraphMarkedKinds, EmptyGraphStepsWithoutEffect)
{
    GraphMG mg;
    mg.firingMode = 1;
    mg.step(true);
    GraphMGCapacity capacity;
    capacity.step(true);
    EXPECT_TRUE(mg.nodes.empty() && capacity.nodes.empty());
    EXPECT_EQ(mg.lastEqualization, nullptr);
    EXPECT_FALSE(capacity.backpressure_initialized);
    EXPECT_EQ(capacity.firingMode, 0);
}

} // namespace
