/*
 * Runs single mark/execute steps on ShellNode and TransportationNode and checks which ports decide
 * about firing. A table row gives the tokens on the ports before and after the step. checkStep
 * wires a fresh node to relay stations from a pool, lets mark set the flag and execute act on it,
 * then compares flag, trace, callback calls and tokens. The call counter is shared by the tests,
 * so it is reset before a step.
 */
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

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

struct LICase {
    const char *what;
    std::vector<Slot> inputs;
    std::vector<Slot> outputs;
    bool fires;
    std::vector<Slot> inputsAfter;
    std::vector<Slot> outputsAfter;
};

/// One mark/execute of a fresh node of kind N; checks the tokens moved, the
/// letter and the callbacks made by the node itself.
template <typename N>
void checkStep(const LICase &c, int callbacksWhenFiring)
{
    SCOPED_TRACE(c.what);
    ArcPool<RelayStation> pool;
    N node;
    node.inputs = pool.ports(c.inputs);
    node.outputs = pool.ports(c.outputs);
    node.callback = countCallback;
    callbackCalls = 0;
    node.mark();
    EXPECT_EQ(node._execute, c.fires);
    node.execute();
    EXPECT_FALSE(node._execute);
    // The step adds one letter in front of the still empty periodic part, so a blocked node leaves
    // a 0 in its trace instead of nothing.
    EXPECT_EQ(node._schedule.toString(), c.fires ? "1()" : "0()");
    EXPECT_EQ(callbackCalls, c.fires ? callbacksWhenFiring : 0);
    EXPECT_EQ(marking(node.inputs), c.inputsAfter);
    EXPECT_EQ(marking(node.outputs), c.outputsAfter);
}

TEST(ShellNode, FiresWhenInputsHoldTokensAndOutputsHaveRoom)
{
    // A relay station is full at 2 tokens. In the third row the input is ready, but the second
    // output holds 2, so nothing moves.
    const LICase cases[] = {
        {"all ready", {1, 2}, {0, 1}, true, {0, 1}, {1, 2}},
        {"an empty input", {1, 0}, {0}, false, {1, 0}, {0}},
        {"a full output", {1}, {0, 2}, false, {1}, {0, 2}},
        {"no inputs: only room matters", {}, {1}, true, {}, {2}},
        {"no outputs: only tokens matter", {1}, {}, true, {0}, {}},
        {"unconnected slots are skipped", {unconnected, 1}, {1, unconnected}, true, {unconnected, 0},
         {2, unconnected}},
    };
    for (const LICase &c : cases)
        checkStep<ShellNode>(c, 1);
}

TEST(TransportationNode, MovesOneTokenFromFirstInputToFirstOutput)
{
    // In the fourth row the second input is empty and the second output full, yet the node fires:
    // 1 becomes 0 and 0 becomes 1 on the first ports.
    const LICase cases[] = {
        {"output full", {1}, {2}, false, {1}, {2}},
        {"room on the output", {1}, {1}, true, {0}, {2}},
        {"input empty", {0}, {0}, false, {0}, {0}},
        {"later ports are ignored", {1, 0}, {0, 2}, true, {0, 0}, {1, 2}},
        {"no input", {}, {0}, false, {}, {0}},
        {"no output", {1}, {}, false, {1}, {}},
        {"unconnected first input", {unconnected, 1}, {0}, false, {unconnected, 1}, {0}},
        {"unconnected first output", {1}, {unconnected, 0}, false, {1}, {unconnected, 0}},
    };
    // A wire segment never calls its callback itself.
    for (const LICase &c : cases)
        checkStep<TransportationNode>(c, 0);
}

} // namespace
