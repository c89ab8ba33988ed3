/*
 * Steps two-node chains whose firings move several tokens at once, and checks traces, token
 * counts, budgets and callbacks. The typed suites run each body once per graph type, so kinds with
 * rates on the arcs and kinds with a weight on the node must give the same numbers; Chain hides
 * that difference. unmark reloads the budgets, to 1 in each step by default, or under
 * periodicScheduling to the repetition counts once both nodes have spent theirs.
 */
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

#include "support/CallbackCounter.h"
#include "support/GraphFixture.h"

#include <gtest/gtest.h>

namespace {

using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::GraphFixture;

/// A source A feeding B through one empty place, A producing `produced`
/// tokens per firing and B consuming `consumed`, in the rate form of the kind.
template <typename G>
struct Chain {
    using Node = typename GraphFixture<G>::NodeType;
    Chain(unsigned int produced, unsigned int consumed)
    {
        a = f.template add<Node>("A");
        b = f.template add<Node>("B");
        // if constexpr instantiates the matching branch alone, so a node type needs just the
        // members of its own rate form. With weights, A's is what it produces and B's is what it
        // consumes.
        if constexpr (std::is_base_of_v<NodeSDF_base, Node>) {
            f.connect(a, b, 0, produced, consumed);
        } else {
            a->weight = produced;
            b->weight = consumed;
            f.connect(a, b, 0);
        }
    }
    GraphFixture<G> f;
    Node *a;
    Node *b;
};

template <typename G>
class SDFPolicies : public testing::Test {};
using PolicyKinds = testing::Types<GraphSDF, GraphUniformSDF>;
// The type list has to be registered before the first TYPED_TEST of the suite. A type added to it
// runs through all the SDFPolicies tests.
TYPED_TEST_SUITE(SDFPolicies, PolicyKinds);

TYPED_TEST(SDFPolicies, ASAPFiresEveryEnabledNodeOncePerStep)
{
    Chain<TypeParam> chain(1, 1);
    chain.a->remainingFirings = 0;
    std::vector<unsigned int> tokens;
    for (int i = 0; i < 3; ++i) {
        chain.f.graph.step(false);
        tokens.push_back(chain.f.tokens()[0]);
        EXPECT_EQ(chain.a->remainingFirings, 1u);
        EXPECT_EQ(chain.b->remainingFirings, 1u);
    }
    // The first step's budget 0 is A's own; the unmark of each step gives 1.
    EXPECT_EQ(chain.f.traces(), (std::vector<std::string>{"011", "001"}));
    // Nothing moves in step 1, A puts in a token in step 2, and in step 3 A adds one while B takes
    // one.
    EXPECT_EQ(tokens, (std::vector<unsigned int>{0, 1, 1}));
}

TYPED_TEST(SDFPolicies, PeriodicFiresRepetitionCountsPerIteration)
{
    Chain<TypeParam> chain(1, 2);
    chain.f.graph.periodicScheduling = true;
    // Setting remainingFirings too replaces the construction budget of 1, so the first iteration
    // is already a full one: A makes 2 x 1 tokens, B takes 1 x 2, and the place is back at 0 after
    // three steps.
    chain.a->repetitionCount = chain.a->remainingFirings = 2;
    chain.b->repetitionCount = chain.b->remainingFirings = 1;
    std::vector<unsigned int> tokens;
    for (int i = 0; i < 6; ++i) {
        chain.f.graph.step(false);
        tokens.push_back(chain.f.tokens()[0]);
    }
    EXPECT_EQ(chain.f.traces(), (std::vector<std::string>{"110110", "001001"}));
    EXPECT_EQ(tokens, (std::vector<unsigned int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(chain.a->remainingFirings, 2u) << "reloaded by the last step's unmark";
    EXPECT_EQ(chain.b->remainingFirings, 1u);
}

TYPED_TEST(SDFPolicies, PeriodicWithoutRepetitionCountsStopsAfterOneFiringEach)
{
    Chain<TypeParam> chain(1, 1);
    chain.f.graph.periodicScheduling = true;
    for (int i = 0; i < 4; ++i)
        chain.f.graph.step(false);
    // Step 1 spends A's construction budget and step 2 spends B's. The unmark then loads the
    // repetition counts, which are 0 unless set, so nothing fires any more.
    EXPECT_EQ(chain.f.traces(), (std::vector<std::string>{"1000", "0100"}));

    chain.f.graph.periodicScheduling = false;
    chain.f.graph.unmark();
    EXPECT_EQ(chain.a->remainingFirings, 1u) << "switching to ASAP takes effect at the next unmark";
    EXPECT_EQ(chain.b->remainingFirings, 1u);
}

TYPED_TEST(SDFPolicies, PeriodicReloadWaitsForEveryNode)
{
    Chain<TypeParam> chain(1, 1);
    chain.f.graph.periodicScheduling = true;
    chain.a->repetitionCount = 3;
    chain.a->remainingFirings = 0;
    chain.b->remainingFirings = 1;
    // A being at 0 is not enough for a reload: B still has a firing left.
    chain.f.graph.unmark();
    EXPECT_EQ(chain.a->remainingFirings, 0u);
    chain.b->remainingFirings = 0;
    chain.f.graph.unmark();
    EXPECT_EQ(chain.a->remainingFirings, 3u);
    // B was reloaded as well, with its unset repetition count of 0.
    EXPECT_EQ(chain.b->remainingFirings, 0u);
}

TYPED_TEST(SDFPolicies, StepWithCallbacksCallsEachOnceMoreBeforeFiring)
{
    Chain<TypeParam> chain(1, 1);
    chain.a->callback = countCallback;
    callbackCalls = 0;
    chain.f.graph.step(false);
    // The single call comes from A's firing; step(true) adds the one before execute. B has no
    // callback set, so its own firing does not count.
    EXPECT_EQ(callbackCalls, 1);
    callbackCalls = 0;
    chain.f.graph.step(true);
    EXPECT_EQ(callbackCalls, 2);
}

template <typename G>
class SDFCapacityKinds : public testing::Test {};
using CapacityKinds = testing::Types<GraphSDFCapacity, GraphUniformSDFCapacity>;
TYPED_TEST_SUITE(SDFCapacityKinds, CapacityKinds);

TYPED_TEST(SDFCapacityKinds, BackPlacesBoundTheProducer)
{
    // A makes 1 token per firing into a place of capacity 2; B takes 2.
    Chain<TypeParam> chain(1, 2);
    chain.f.graph.arcs[0]->setCapacity(2);
    chain.f.graph.init();
    std::vector<unsigned int> tokens;
    for (int i = 0; i < 4; ++i) {
        chain.f.graph.step(false);
        tokens.push_back(chain.f.tokens()[0]);
    }
    // The back place starts with 2 free tokens and A uses 1 per firing, so A is held back in step
    // 3. B then takes 2 and gives 2 back, and A's firing in step 4 leaves 2 - 1 = 1.
    EXPECT_EQ(chain.f.traces(), (std::vector<std::string>{"1101", "0010"}));
    EXPECT_EQ(tokens, (std::vector<unsigned int>{1, 2, 0, 1}));
    EXPECT_EQ(chain.f.graph.arcs_backpressure[0]->tokens(), 1u);
}

TYPED_TEST(SDFCapacityKinds, StepWithCallbacksCallsEachOnceMoreBeforeFiring)
{
    Chain<TypeParam> chain(1, 1);
    chain.a->callback = countCallback;
    chain.b->callback = countCallback;
    callbackCalls = 0;
    chain.f.graph.step(true);
    // B's callback is called before execute even though its place is empty and it cannot fire.
    EXPECT_EQ(callbackCalls, 3) << "two before execute, one from A's firing";
}

TEST(SDFKinds, EmptyGraphsStepWithoutEffect)
{
    GraphSDF sdf;
    sdf.periodicScheduling = true;
    sdf.step(true);
    GraphUniformSDF uniform;
    uniform.step(true);
    GraphSDFCapacity sdfCapacity;
    sdfCapacity.step(true);
    GraphUniformSDFCapacity uniformCapacity;
    uniformCapacity.step(true);
    // Stepping solves nothing: lpSolved, minSumFiring and lp keep their starting values.
    EXPECT_FALSE(sdf.lpSolved);
    EXPECT_EQ(sdf.minSumFiring, 0u);
    EXPECT_EQ(sdf.lp, nullptr);
    EXPECT_FALSE(uniform.periodicScheduling);
    EXPECT_FALSE(sdfCapacity.backpressure_initialized);
    EXPECT_TRUE(uniformCapacity.arcs_backpressure.empty());
}

} // namespace
