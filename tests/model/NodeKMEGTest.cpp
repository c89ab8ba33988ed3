/*
 * Runs select and merge nodes through whole rounds and checks where the tokens went. The letter
 * under the scheduler's cursor names the port: a select sends its token to output 0 or 1, a merge
 * takes one from input 0 or 1. A round that fires moves the cursor and spends one of
 * remainingFirings; a round that does not fire leaves both alone. _schedule notes either kind, as
 * 1 or 0, so it can grow while scheduler.steps stands still.
 */
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/Place.h"

#include "support/ArcPool.h"
#include "support/CallbackCounter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using vaxlor::test::ArcPool;
using vaxlor::test::callbackCalls;
using vaxlor::test::countCallback;
using vaxlor::test::marking;
using vaxlor::test::Slot;
using vaxlor::test::StreamCapture;
using vaxlor::test::unconnected;

// What a single read of a word without periodic part prints. Repeating it turns the captured text
// into an exact count of reads.
const std::string noPeriodicPartLines =
    "Error in bool NSynchronousScheduler::getHead()\nNo periodic word, returning 0\n";

// The three phases of a round, in the order the nodes need: mark decides whether the node may
// fire, and the later phases act on that decision.
template <typename N>
void step(N &node)
{
    node.mark();
    node.execute();
    node.unmark();
}

std::string repeat(const std::string &text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(NodeSelect, RoutesEachTokenByItsWord)
{
    ArcPool<Place> pool;
    NodeSelect select;
    select.scheduler.word.fromString("01(10)");
    select.inputs = pool.ports({5});
    select.outputs = pool.ports({0, 0});
    select.callback = countCallback;
    // The counter is shared by the tests of this program, so it starts from zero here before its
    // value means anything.
    callbackCalls = 0;
    // Letters 0 1 1 0 1: port 0, then 1, 1, 0, 1.
    const std::vector<std::vector<Slot>> outputsAfter = {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}};
    for (std::size_t i = 0; i < outputsAfter.size(); ++i) {
        // A firing spends the budget, so it is renewed for each round; otherwise only the first
        // token would move.
        select.remainingFirings = 1;
        step(select);
        EXPECT_EQ(marking(select.outputs), outputsAfter[i]) << "firing " << i;
    }
    EXPECT_EQ(marking(select.inputs), std::vector<Slot>{0});
    EXPECT_EQ(select.scheduler.steps, 5u);
    EXPECT_EQ(select._schedule.toString(), "11111()");
    EXPECT_EQ(select.remainingFirings, 0u);
    EXPECT_EQ(callbackCalls, 0) << "routing nodes never call their callback";
}

TEST(NodeSelect, MovesItsCursorOnlyWhenItFires)
{
    struct Case {
        const char *what;
        Slot input;
        unsigned int budget;
    };
    // Either lack is enough to hold the node back: no token with budget to spare, or three tokens
    // with no budget.
    const Case cases[] = {{"empty input", 0, 1}, {"spent budget", 3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArcPool<Place> pool;
        NodeSelect select;
        select.scheduler.word.fromString("0(1)");
        select.inputs = pool.ports({c.input});
        select.outputs = pool.ports({0, 0});
        select.remainingFirings = c.budget;
        step(select);
        EXPECT_EQ(select.scheduler.steps, 0u);
        // The idle round is still recorded, as a 0, although the word's cursor has not moved.
        EXPECT_EQ(select._schedule.toString(), "0()");
        EXPECT_EQ(select.remainingFirings, c.budget);
        EXPECT_EQ(marking(select.inputs), std::vector<Slot>{c.input});
        EXPECT_EQ(marking(select.outputs), (std::vector<Slot>{0, 0}));
    }
}

TEST(NodeSelect, DoesNotFireWhenItsLetterPicksAMissingOutput)
{
    struct Case {
        const char *what;
        std::vector<Slot> outputs;
    };
    // Letter 1 asks for output 1, which is absent in one case and present but unconnected in the
    // other. The node must find this out before it takes the token, or the token would be lost.
    const Case cases[] = {{"only one output", {0}}, {"output 1 unconnected", {0, unconnected}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArcPool<Place> pool;
        NodeSelect select;
        select.scheduler.word.fromString("(1)");
        select.inputs = pool.ports({1});
        select.outputs = pool.ports(c.outputs);
        step(select);
        EXPECT_EQ(marking(select.inputs), std::vector<Slot>{1}) << "the token is kept";
        EXPECT_EQ(marking(select.outputs), c.outputs);
        EXPECT_EQ(select.scheduler.steps, 0u);
        // The budget was not set in this test, so this also shows that a new node starts with one
        // firing.
        EXPECT_EQ(select.remainingFirings, 1u);
        EXPECT_EQ(select._schedule.toString(), "0()");
        EXPECT_FALSE(select._execute);
    }
}

TEST(NodeSelect, WithoutOutputsConsumesAndStepsItsWord)
{
    ArcPool<Place> pool;
    NodeSelect select;
    // The word stays empty on purpose of the check below: reading a letter from it would print an
    // error, so silence shows that none was read.
    select.inputs = pool.ports({2});
    StreamCapture err(std::cerr);
    step(select);
    EXPECT_EQ(marking(select.inputs), std::vector<Slot>{1});
    EXPECT_EQ(select.scheduler.steps, 1u);
    EXPECT_EQ(select._schedule.toString(), "1()");
    EXPECT_EQ(err.text(), "") << "without outputs no letter is read";
}

TEST(NodeSelect, WithoutInputIsAlwaysEnabled)
{
    struct Case {
        const char *what;
        std::vector<Slot> inputs;
    };
    // An unconnected input counts like no input at all, so the select acts as a source and puts a
    // token on output 0.
    const Case cases[] = {{"no input", {}}, {"unconnected input", {unconnected}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArcPool<Place> pool;
        NodeSelect select;
        select.scheduler.word.fromString("(0)");
        select.inputs = pool.ports(c.inputs);
        select.outputs = pool.ports({0, 0});
        step(select);
        EXPECT_EQ(marking(select.outputs), (std::vector<Slot>{1, 0}));
    }
}

TEST(NodeMerge, TakesFromTheInputItsWordPicks)
{
    ArcPool<Place> pool;
    NodeMerge merge;
    // Letter 1 takes the single token of input 1, turning {3, 1} into {3, 0}; the repeating 0 then
    // takes from input 0 and gives {2, 0}. Both tokens end on the one output.
    merge.scheduler.word.fromString("1(0)");
    merge.inputs = pool.ports({3, 1});
    merge.outputs = pool.ports({0});
    merge.callback = countCallback;
    callbackCalls = 0;
    step(merge);
    EXPECT_EQ(marking(merge.inputs), (std::vector<Slot>{3, 0}));
    merge.remainingFirings = 1;
    step(merge);
    EXPECT_EQ(marking(merge.inputs), (std::vector<Slot>{2, 0}));
    EXPECT_EQ(marking(merge.outputs), std::vector<Slot>{2});
    EXPECT_EQ(merge.scheduler.steps, 2u);
    EXPECT_EQ(merge._schedule.toString(), "11()");
    EXPECT_EQ(callbackCalls, 0);
}

TEST(NodeMerge, IsEnabledByTheChosenInputOnly)
{
    struct Case {
        const char *what;
        std::string word;
        std::vector<Slot> inputs;
        bool enabled;
    };
    // Tokens on the input not picked make no difference, as the first two cases show. A sole input
    // picked by letter 0 enables the merge even with no token on it. Unlike a select, a merge
    // without inputs, or with the picked one unconnected, is not enabled.
    const Case cases[] = {
        {"letter 1, input 1 empty, input 0 full", "(1)", {4, 0}, false},
        {"letter 0, input 0 holds a token, input 1 empty", "(0)", {1, 0}, true},
        {"one input, letter 0", "(0)", {0}, true},
        {"one input, letter 1 picks the missing input", "(1)", {5}, false},
        {"no input", "(0)", {}, false},
        {"letter 1 picks an unconnected input", "(1)", {2, unconnected}, false},
        {"letter 0 picks an unconnected input", "(0)", {unconnected, 2}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArcPool<Place> pool;
        NodeMerge merge;
        merge.scheduler.word.fromString(c.word);
        merge.inputs = pool.ports(c.inputs);
        // Starting from true makes the disabled cases telling: a mark that only ever set the flag
        // would leave it true.
        merge._execute = true;
        merge.mark();
        EXPECT_EQ(merge._execute, c.enabled) << "a merge's mark also clears the flag";
    }
}

TEST(NodeMerge, WithoutBudgetOrTokensLeavesItsCursor)
{
    ArcPool<Place> pool;
    NodeMerge merge;
    // The first letter picks input 0, which is empty. The merge waits on that letter instead of
    // moving on to input 1, where a token is ready.
    merge.scheduler.word.fromString("(01)");
    merge.inputs = pool.ports({0, 1});
    merge.outputs = pool.ports({0});
    step(merge);
    EXPECT_EQ(merge.scheduler.steps, 0u);
    EXPECT_EQ(merge._schedule.toString(), "0()");
    EXPECT_EQ(marking(merge.outputs), std::vector<Slot>{0});
}

TEST(RoutingWithoutPeriodicPart, RoutesThroughPortZeroAndReportsEveryRead)
{
    ArcPool<Place> pool;
    NodeSelect select;
    // The initial 1 would pick port 1, but without a periodic part it reads as 0, so both nodes
    // use port 0 in all three rounds.
    select.scheduler.word.fromString("1()");
    select.inputs = pool.ports({3});
    select.outputs = pool.ports({0, 0});
    NodeMerge merge;
    merge.scheduler.word.fromString("1()");
    merge.inputs = pool.ports({3, 3});
    merge.outputs = pool.ports({0});

    StreamCapture err(std::cerr);
    for (int i = 0; i < 3; ++i) {
        select.remainingFirings = merge.remainingFirings = 1;
        step(select);
        step(merge);
    }
    EXPECT_EQ(marking(select.outputs), (std::vector<Slot>{3, 0}));
    EXPECT_EQ(marking(merge.inputs), (std::vector<Slot>{0, 3}));
    // The cursor moves with each firing even though no valid letter was read.
    EXPECT_EQ(merge.scheduler.steps, 3u);
    // Select reads once per firing, merge in mark and again in execute.
    EXPECT_EQ(err.text(), repeat(noPeriodicPartLines, 3 * 3));
    EXPECT_EQ(select.scheduler.getIndex(), 0u);
    EXPECT_EQ(merge.scheduler.getIndex(), 0u);
}

} // namespace
