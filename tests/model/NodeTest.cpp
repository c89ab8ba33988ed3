/*
 * Checks the firing rules of the MG, SDF, uniform SDF and KMEG transition nodes one step at a
 * time. Kinds that share a rule run through the same typed test, and checkFiring compares enabling
 * and token moves on a freshly wired node. checkTrace looks at the same step from the bookkeeping
 * side: letter written, budget spent, callback made. The steps rely on the order mark, then
 * execute, since mark sets the flag that execute consumes.
 */
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"

#include "support/ArcPool.h"
#include "support/CallbackCounter.h"

#include <gtest/gtest.h>

namespace {

using vaxlor::test::ArcPool;
using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::marking;
using vaxlor::test::Slot;
using vaxlor::test::unconnected;

// Strips the pointer from the element type of N::inputs, so the pool builds the arc type the node
// kind expects, such as Place for NodeSDF.
template <typename N>
using ArcOf = std::remove_pointer_t<typename decltype(N::inputs)::value_type>;

// Port lists are given by slot, and an unconnected slot keeps its position in both the before and
// the after list.
struct FiringCase {
    const char *what;
    std::vector<Slot> inputs;
    std::vector<Slot> outputs;
    bool enabled;
    std::vector<Slot> inputsAfter;
    std::vector<Slot> outputsAfter;
};

/// Marks and executes a fresh node of kind N wired as the case says, then
/// checks enabling and the tokens moved.
template <typename N, typename Configure>
void checkFiring(const FiringCase &c, Configure configure)
{
    SCOPED_TRACE(c.what);
    ArcPool<ArcOf<N>> pool;
    N node;
    node.inputs = pool.ports(c.inputs);
    node.outputs = pool.ports(c.outputs);
    // Runs after wiring and before mark, because the weights set here decide whether the node is
    // enabled.
    configure(node);
    node.mark();
    EXPECT_EQ(node._execute, c.enabled);
    node.execute();
    // Executing clears the flag whether or not the node fired.
    EXPECT_FALSE(node._execute);
    EXPECT_EQ(marking(node.inputs), c.inputsAfter);
    EXPECT_EQ(marking(node.outputs), c.outputsAfter);
}

// One token per port: the rule of MG nodes and plain KMEG transitions.
template <typename N>
class OneTokenRule : public testing::Test {};
using OneTokenKinds = testing::Types<NodeMG, NodeMGCapacity, NodeTransitionKMEG>;
TYPED_TEST_SUITE(OneTokenRule, OneTokenKinds);

TYPED_TEST(OneTokenRule, FiresWhenEveryConnectedInputHoldsAToken)
{
    // With inputs 1 and 2 and outputs 0 and 5, one token leaves each input and one reaches each
    // output: 0 and 1, then 1 and 6. Where one input is empty, the other keeps its token, so a
    // blocked step has no partial effect.
    const FiringCase cases[] = {
        {"no inputs: always enabled", {}, {0}, true, {}, {1}},
        {"one token per input", {1, 2}, {0, 5}, true, {0, 1}, {1, 6}},
        {"one empty input blocks", {1, 0}, {0}, false, {1, 0}, {0}},
        {"unconnected slots neither block nor receive", {unconnected, 1}, {unconnected, 0}, true,
         {unconnected, 0}, {unconnected, 1}},
        {"outputs are not looked at", {1}, {1000}, true, {0}, {1001}},
    };
    for (const FiringCase &c : cases)
        checkFiring<TypeParam>(c, [](TypeParam &) {});
}

template <typename N>
class WeightedRule : public testing::Test {};
using WeightedKinds = testing::Types<NodeSDF, NodeSDFCapacity>;
TYPED_TEST_SUITE(WeightedRule, WeightedKinds);

TYPED_TEST(WeightedRule, MovesItsPortWeights)
{
    // Adds the weights to a firing case. They pair with the ports by index, and the lists may be
    // shorter than the port lists.
    struct Case {
        FiringCase firing;
        std::vector<unsigned int> inputWeights, outputWeights;
    };
    // With tokens 3 and 1 and the single input weight 2, the second input uses 1: 3 - 2 = 1 and 1
    // - 1 = 0. In the last row the 9 belongs to the unconnected slot, so the connected input still
    // gives 2 and the connected output receives 7. Skipping a slot must not shift the weights.
    const Case cases[] = {
        {{"weight 2 with 1 token", {1}, {0}, false, {1}, {0}}, {2}, {3}},
        {{"weight 2 with 2 tokens", {2}, {0}, true, {0}, {3}}, {2}, {3}},
        {{"weight 0 never blocks and takes nothing", {0, 4}, {1}, true, {0, 1}, {2}}, {0, 3}, {1}},
        {{"a missing weight reads as 1", {3, 1}, {0, 0}, true, {1, 0}, {4, 1}}, {2}, {4}},
        {{"a missing weight blocks an empty input", {3, 0}, {0}, false, {3, 0}, {0}}, {2}, {1}},
        {{"unconnected slots are skipped", {unconnected, 2}, {unconnected, 0}, true, {unconnected, 0},
          {unconnected, 7}},
         {9, 2},
         {9, 7}},
    };
    for (const Case &c : cases)
        checkFiring<TypeParam>(c.firing, [&](TypeParam &node) {
            node.inputWeights = c.inputWeights;
            node.outputWeights = c.outputWeights;
        });
}

template <typename N>
class UniformRule : public testing::Test {};
using UniformKinds = testing::Types<NodeUniformSDF, NodeUniformSDFCapacity>;
TYPED_TEST_SUITE(UniformRule, UniformKinds);

TYPED_TEST(UniformRule, MovesItsWeightOnEveryPort)
{
    // At weight 3, inputs 3 and 5 become 0 and 2, and outputs 0 and 1 become 3 and 4. Inputs 3 and
    // 2 block, because the second is one token short.
    const FiringCase cases[] = {
        {"every input needs the weight", {3, 2}, {0}, false, {3, 2}, {0}},
        {"weight 3 taken and given on every port", {3, 5}, {0, 1}, true, {0, 2}, {3, 4}},
        {"no inputs", {}, {0}, true, {}, {3}},
    };
    for (const FiringCase &c : cases)
        checkFiring<TypeParam>(c, [](TypeParam &node) { node.weight = 3; });
}

TEST(Node, StartsUnmarkedWithEmptyTraceAndBudgetOne)
{
    NodeMG mg;
    NodeSDF sdf;
    NodeUniformSDF uniform;
    NodeSDFCapacity sdfCapacity;
    NodeUniformSDFCapacity uniformCapacity;
    // The list type is spelled out because the addresses have different pointer types, from which
    // no common element type would be deduced.
    for (const NodeExecutable *node : std::initializer_list<const NodeExecutable *>{
             &mg, &sdf, &uniform, &sdfCapacity, &uniformCapacity}) {
        EXPECT_TRUE(node->name.empty());
        EXPECT_EQ(node->callback, nullptr);
        EXPECT_FALSE(node->_execute);
        EXPECT_EQ(node->_schedule.toString(), "()");
    }
    EXPECT_EQ(mg.remainingFirings, 1u);
    EXPECT_EQ(sdf.remainingFirings, 1u);
    EXPECT_EQ(uniform.remainingFirings, 1u);
    // A count of 0 stands for a node whose graph has not been solved yet; a successful solve
    // stores at least 1.
    EXPECT_EQ(sdf.repetitionCount, 0u);
    EXPECT_EQ(sdfCapacity.repetitionCount, 0u);
    EXPECT_EQ(uniform.repetitionCount, 0u);
    EXPECT_EQ(uniformCapacity.repetitionCount, 0u);
    EXPECT_EQ(uniform.weight, 1u);
    EXPECT_EQ(uniformCapacity.weight, 1u);
    EXPECT_TRUE(sdf.inputWeights.empty() && sdf.outputWeights.empty());
}

// Detects at compile time whether a node kind has a remainingFirings member. This general form
// answers no.
template <typename N, typename = void>
struct HasBudget : std::false_type {};
// Chosen when naming N::remainingFirings is valid; otherwise substitution fails quietly and the
// general form stays.
template <typename N>
struct HasBudget<N, std::void_t<decltype(N::remainingFirings)>> : std::true_type {};

// The two budget values have no effect for kinds without a remainingFirings member.
struct TraceCase {
    const char *what;
    unsigned int inputTokens;
    unsigned int budget;
    std::string trace;
    unsigned int budgetAfter;
    int callbacks;
    unsigned int inputAfter;
};

/// Runs one mark/execute on a node with one input and a callback, then
/// checks the letter, the budget and the callback calls.
template <typename N>
void checkTrace(const TraceCase &c)
{
    SCOPED_TRACE(c.what);
    ArcPool<ArcOf<N>> pool;
    N node;
    node.inputs = pool.ports({c.inputTokens});
    node.outputs = pool.ports({0});
    node.callback = countCallback;
    // The branch must be dropped at compile time, since the assignment would not compile for a
    // node without the member.
    if constexpr (HasBudget<N>::value)
        node.remainingFirings = c.budget;
    callbackCalls = 0;
    node.mark();
    node.execute();
    EXPECT_EQ(node._schedule.toString(), c.trace);
    EXPECT_EQ(callbackCalls, c.callbacks);
    // The token count shows whether the node really moved something, independently of the letter
    // it wrote.
    EXPECT_EQ(vaxlor::test::tokensOf(*node.inputs[0]), c.inputAfter);
    if constexpr (HasBudget<N>::value) {
        EXPECT_EQ(node.remainingFirings, c.budgetAfter);
    }
}

TEST(NodeTrace, RecordsFiringsAndSpendsBudgets)
{
    // NodeMG leaves letter and budget to its graph, which knows the firing mode.
    checkTrace<NodeMG>({"MG fires", 1, 1, "()", 1, 1, 0});
    checkTrace<NodeMG>({"MG not enabled", 0, 1, "()", 1, 0, 0});
    // The budget is 0 and yet the input goes from 1 to 0 and the callback runs.
    checkTrace<NodeMG>({"MG ignores its budget", 1, 0, "()", 0, 1, 0});

    checkTrace<NodeMGCapacity>({"MG capacity fires", 1, 1, "1()", 0, 1, 0});
    checkTrace<NodeMGCapacity>({"MG capacity not enabled", 0, 1, "0()", 0, 0, 0});

    checkTrace<NodeSDF>({"SDF fires", 1, 2, "1()", 1, 1, 0});
    // The input holds a token, but the spent budget stops the firing: the letter is 0, the token
    // stays and no callback is made.
    checkTrace<NodeSDF>({"SDF with spent budget", 1, 0, "0()", 0, 0, 1});
    // A budget pays for firings and not for attempts, so a step without tokens leaves it at 1.
    checkTrace<NodeSDF>({"SDF not enabled keeps budget", 0, 1, "0()", 1, 0, 0});
    checkTrace<NodeUniformSDF>({"uniform SDF fires", 1, 1, "1()", 0, 1, 0});
    checkTrace<NodeUniformSDF>({"uniform SDF with spent budget", 1, 0, "0()", 0, 0, 1});
    checkTrace<NodeSDFCapacity>({"SDF capacity has no budget", 1, 0, "1()", 0, 1, 0});
    checkTrace<NodeUniformSDFCapacity>({"uniform SDF capacity fires", 1, 0, "1()", 0, 1, 0});

    checkTrace<NodeTransitionKMEG>({"KMEG transition fires", 1, 1, "1()", 0, 1, 0});
    checkTrace<NodeTransitionKMEG>({"KMEG transition with spent budget", 1, 0, "0()", 0, 0, 1});
}

TEST(NodeTrace, AppendsOneLetterPerStep)
{
    ArcPool<PlaceCapacity> pool;
    NodeMGCapacity source;
    // Without inputs the node is enabled at each step, so three rounds give three letters 1 ahead
    // of the empty periodic part.
    source.outputs = pool.ports({0});
    for (int step = 0; step < 3; ++step) {
        source.mark();
        source.execute();
        source.unmark();
    }
    EXPECT_EQ(source._schedule.toString(), "111()");
}

TEST(NodeMark, SetsButNeverClearsAndUnmarkClears)
{
    ArcPool<Place> pool;
    NodeSDF node;
    node.inputs = pool.ports({1});
    node.mark();
    ASSERT_TRUE(node._execute);
    // Takes away the token that enabled the node. If mark computed the flag afresh, the next call
    // would set it to false; a caller therefore has to unmark before a new decision.
    node.inputs[0]->setTokens(0);
    node.mark();
    EXPECT_TRUE(node._execute) << "mark only ever sets the flag";
    node.unmark();
    EXPECT_FALSE(node._execute);
}

} // namespace
