/*
 * Steps small graphs until their markings repeat, then checks the period, the printed trace and
 * the word of firings left on each node. Most tests build a graph in the fixture held by Executed,
 * search it, and let the executor split each word into an initial and a periodic part. Replaying
 * the graph afterwards confirms that the periodic part predicts what fires next. Other tests call
 * the state comparison and period check directly, or compare the search with a plain rescan on
 * random graphs.
 */
#include "engine/ExecutionFixPoint.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using Period = std::pair<unsigned int, unsigned int>;

// Takes the arc class from the element type of the graph's list of arc pointers, so a test names
// only the graph and the executor's two arguments cannot disagree.
template <typename G>
using ArcOf = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;
template <typename G>
using Executor = ExecutionFixPoint<G, ArcOf<G>>;

// Result of one search. A period (i, j) means that the stretch of states from i to j occurs again
// from j on. Confirming it takes states up to 2j - i, so (0, 2) needs states 0 to 4, which are
// five steps.
struct Search {
    Period period;
    bool found = false;
    std::string out;
    std::string err;
};

template <typename G>
Search search(Executor<G> &executor, unsigned int bound = 0)
{
    // Both streams are captured just for this call, so the texts hold what this search wrote and
    // nothing from earlier ones.
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    const Period period = executor.basicKPeriodicAlgorithm(bound);
    return {period, executor.periodFound, out.text(), err.text()};
}

/// A graph with its executor, searched to its fix point and split.
template <typename G>
struct Executed {
    // The executor points into this same object, so a copy of an Executed would still refer to the
    // graph of the original.
    Executed() { executor.graph = &f.graph; }
    Search toFixPoint()
    {
        const Search result = search<G>(executor);
        // Must follow the search, which has appended one letter per step to each word. The last j
        // - i letters become the periodic part, and the first j + 1 stay in the initial part.
        executor.updateSchedules(result.period);
        return result;
    }
    std::vector<std::string> words() const
    {
        std::vector<std::string> result;
        for (const auto *node : f.graph.nodes)
            result.push_back(node->_schedule.toString());
        return result;
    }
    /// Steps the graph three more periods: every node must fire as the
    /// periodic part of its word says.
    void expectWordsReplay()
    {
        // Copies are needed because the steps below append to the initial part of the very words
        // being checked.
        std::vector<NSynchronousWord> words;
        for (const auto *node : f.graph.nodes)
            words.push_back(node->_schedule);
        const std::size_t period = words.front().periodic.size();
        // An empty periodic part would make the loop and the comparison pass without testing
        // anything.
        ASSERT_GT(period, 0u);
        for (std::size_t k = 0; k < 3 * period; ++k)
            f.graph.step(false);
        for (std::size_t n = 0; n < words.size(); ++n) {
            // Letters past the old initial part are those fired since the split. The graph stands
            // at a state equal to state j, so they must begin with the first periodic letter.
            const BinaryWord &trace = f.graph.nodes[n]->_schedule.init;
            const BinaryWord &periodic = words[n].periodic;
            const std::string expected = periodic.toString() + periodic.toString() + periodic.toString();
            EXPECT_EQ(trace.toString().substr(words[n].init.size()), expected) << f.graph.nodes[n]->name;
        }
    }
    GraphFixture<G> f;
    Executor<G> executor;
};

/// A ring of marked-graph nodes, place i running from node i to node i + 1.
void makeRing(GraphFixture<GraphMG> &f, const std::vector<unsigned int> &tokens)
{
    std::vector<NodeMG *> nodes;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        nodes.push_back(f.add<NodeMG>("T" + std::to_string(i)));
    // The modulo leads the last place back to node 0. With tokens {0, 1}, place 1 runs from T1 to
    // T0 and lets T0 fire first.
    for (std::size_t i = 0; i < tokens.size(); ++i)
        f.connect(nodes[i], nodes[(i + 1) % tokens.size()], tokens[i]);
}

TEST(ExecutionFixPoint, RingTakingTurnsPrintsEveryCandidateOfEveryStep)
{
    // T0 -> T1 -> T0 with the token on T1 -> T0: the two nodes take turns.
    Executed<GraphMG> run;
    makeRing(run.f, {0, 1});
    const Search result = run.toFixPoint();
    // Each line names a state j and the first other state equal to it. States 0 and 2 match from
    // step 3 on, but the period 0 to 2 also needs state 4, which step 5 adds. The search stops
    // there, before it looks at state 3.
    EXPECT_EQ(result.out, "Step 1\n"
                          "Step 2\n"
                          "Step 3\n"
                          "Found candidate @index : 0 with 2\n"
                          "Found candidate @index : 2 with 0\n"
                          "Step 4\n"
                          "Found candidate @index : 0 with 2\n"
                          "Found candidate @index : 1 with 3\n"
                          "Found candidate @index : 2 with 0\n"
                          "Found candidate @index : 3 with 1\n"
                          "Step 5\n"
                          "Found candidate @index : 0 with 2\n"
                          "Found candidate @index : 1 with 3\n"
                          "Found candidate @index : 2 with 0\n"
                          "Found period @index : 0 to 2\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.period, Period(0, 2));
    EXPECT_TRUE(result.found);
    // The periodic part is what follows the state where the period ends.
    EXPECT_EQ(run.words(), (std::vector<std::string>{"101(01)", "010(10)"}));
    run.expectWordsReplay();
}

TEST(ExecutionFixPoint, SearchFlushesItsTraceOnceWhenItReturns)
{
    Executed<GraphMG> run;
    // One token among eight nodes comes round after eight steps, so the period (0, 8) takes 17
    // steps and prints enough lines to tell one flush from a flush per line.
    makeRing(run.f, {0, 0, 0, 0, 0, 0, 0, 1});
    StreamCapture out(std::cout);
    // Called directly rather than through the helper, whose own capture would take the output and
    // hide the flush count.
    run.executor.basicKPeriodicAlgorithm(0);
    EXPECT_TRUE(run.executor.periodFound);
    const std::string text = out.text();
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 20);
    EXPECT_EQ(out.flushes(), 1u);
    EXPECT_EQ(out.flushedText(), text);
}

TEST(ExecutionFixPoint, GraphThatCannotFireRepeatsFromTheFirstStep)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 0});
    const Search result = run.toFixPoint();
    EXPECT_EQ(result.period, Period(0, 1));
    // Nothing moves, so all states are equal; the period (0, 1) is confirmed once state 2 exists.
    EXPECT_EQ(run.executor.states.size(), 3u);
    EXPECT_EQ(run.words(), (std::vector<std::string>{"00(0)", "00(0)"}));
}

TEST(ExecutionFixPoint, NodesWithoutArcsFireAtEveryStep)
{
    Executed<GraphMG> run;
    run.f.add<NodeMG>("A");
    // Without arcs a state holds no tokens to compare, so successive states are equal although the
    // node keeps firing.
    EXPECT_EQ(run.toFixPoint().period, Period(0, 1));
    EXPECT_EQ(run.words(), std::vector<std::string>{"11(1)"});
}

TEST(ExecutionFixPoint, MarkedGraphRingWithOneToken)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 0, 1});
    EXPECT_EQ(run.toFixPoint().period, Period(0, 3));
    // Seven letters per node: four initial and three periodic. The token passes from T0 to T1 to
    // T2, so each word is the previous one delayed by a step.
    EXPECT_EQ(run.words(), (std::vector<std::string>{"1001(001)", "0100(100)", "0010(010)"}));
    run.expectWordsReplay();
}

TEST(ExecutionFixPoint, SDFCycleWithUnequalRates)
{
    // A makes 2 tokens for B, which takes 3; B gives back 3, A takes 2. From
    // (p, q) = (0, 6) the markings after each step are (2, 4), (4, 2), (3, 3),
    // then (2, 4) again.
    Executed<GraphSDF> run;
    auto *a = run.f.add<NodeSDF>("A");
    auto *b = run.f.add<NodeSDF>("B");
    run.f.connect(a, b, 0, 2, 3);
    run.f.connect(b, a, 6, 3, 2);
    EXPECT_EQ(run.toFixPoint().period, Period(0, 3));
    // In the second step B finds only 2 tokens and waits, although A adds 2 more during that step.
    // From the third step on it has at least 3 until the marking is back at (2, 4).
    EXPECT_EQ(run.words(), (std::vector<std::string>{"1111(111)", "0011(011)"}));
    run.expectWordsReplay();
}

TEST(ExecutionFixPoint, UniformSDFCycle)
{
    // A moves 2 tokens on each port, B one: A fires, then B twice.
    Executed<GraphUniformSDF> run;
    auto *a = run.f.add<NodeUniformSDF>("A");
    auto *b = run.f.add<NodeUniformSDF>("B");
    // B keeps its weight of one, so the two tokens A sends take B two firings to return, which
    // gives a period of three steps.
    a->weight = 2;
    run.f.connect(a, b, 0);
    run.f.connect(b, a, 2);
    EXPECT_EQ(run.toFixPoint().period, Period(0, 3));
    EXPECT_EQ(run.words(), (std::vector<std::string>{"1001(001)", "0110(110)"}));
    run.expectWordsReplay();
}

TEST(ExecutionFixPoint, LIDChainSettlesAfterATransient)
{
    // S1 -> r0 -> T -> r1 -> S2, whose only output r2 is full: the stations
    // fill up and from the fourth step on nothing fires.
    Executed<GraphLID> run;
    auto *s1 = run.f.add<ShellNode>("S1");
    auto *t = run.f.add<TransportationNode>("T");
    auto *s2 = run.f.add<ShellNode>("S2");
    run.f.connect(s1, t, 0);
    run.f.connect(t, s2, 0);
    // The output station is linked by hand because connect needs a node at both ends. Nobody takes
    // from it, so S2 can never fire.
    RelayStation *full = run.f.arcs().add(2);
    s2->outputs.push_back(full);
    run.f.graph.arcs.push_back(full);
    const Search result = run.toFixPoint();
    // S1 fires four times and T twice, which leaves two tokens in each of r0 and r1. States 3, 4
    // and 5 are then equal, so the period (3, 4) is confirmed at step 6.
    EXPECT_EQ(result.period, Period(3, 4));
    EXPECT_NE(result.out.find("Step 5\nFound candidate @index : 3 with 4\nFound candidate @index : 4 with 3\n"
                              "Step 6\nFound candidate @index : 3 with 4\nFound candidate @index : 4 with 3\n"
                              "Found period @index : 3 to 4\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(run.words(), (std::vector<std::string>{"11110(0)", "01100(0)", "00000(0)"}));
    run.expectWordsReplay();
}

/// A -> B through one place of capacity 1 and its back place: A and B take turns.
template <typename G>
void expectCapacityChainTakesTurns()
{
    Executed<G> run;
    using Node = typename GraphFixture<G>::NodeType;
    auto *a = run.f.template add<Node>("A");
    auto *b = run.f.template add<Node>("B");
    // The capacity is set before init() runs, so that init() already sees it.
    run.f.connect(a, b, 0)->setCapacity(1);
    run.f.graph.init();
    EXPECT_EQ(run.toFixPoint().period, Period(0, 2));
    EXPECT_EQ(run.words(), (std::vector<std::string>{"101(01)", "010(10)"}));
    run.expectWordsReplay();
}

TEST(ExecutionFixPoint, CapacityChainsTakeTurns)
{
    expectCapacityChainTakesTurns<GraphMGCapacity>();
    expectCapacityChainTakesTurns<GraphSDFCapacity>();
    expectCapacityChainTakesTurns<GraphUniformSDFCapacity>();
}

TEST(ExecutionFixPoint, ASecondRunKeepsTheEarlierLettersAndStillReplaysTheWholeTrace)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 0, 1});
    run.toFixPoint();
    // Copied before the second run, which goes on appending to the same word.
    const NSynchronousWord first = run.f.graph.nodes[0]->_schedule;
    const std::string firstTrace = first.init.toString() + first.periodic.toString();

    // A new executor starts without states, but the graph keeps its marking and its words.
    Executor<GraphMG> second;
    second.graph = &run.f.graph;
    const Search result = search<GraphMG>(second);
    second.updateSchedules(result.period);
    const NSynchronousWord &word = run.f.graph.nodes[0]->_schedule;
    ASSERT_EQ(word.init.toString().substr(0, first.init.size()), first.init.toString());
    // The whole trace is the first run's 4 + 3 letters followed by the second run's. The word no
    // longer holds the first periodic part between them, so it has to be put back from the copy.
    const std::string trace = firstTrace + word.init.toString().substr(first.init.size()) + word.periodic.toString();
    std::string replayed = word.init.toString();
    // Whole periods are added until the word is at least as long as the trace; the excess is cut
    // off in the comparison.
    while (replayed.size() < trace.size())
        replayed += word.periodic.toString();
    EXPECT_EQ(replayed.substr(0, trace.size()), trace);
}

/// S feeds T, which also waits for a place nobody fills: the place between
/// them gains a token at every step, so no state ever comes back.
struct Unbounded {
    Unbounded()
    {
        auto *s = run.f.add<NodeMG>("S");
        auto *t = run.f.add<NodeMG>("T");
        run.f.connect(s, t, 0);
        // An input of T that no node feeds. It stays empty, so T never takes what S delivers.
        Place *starved = run.f.arcs().add(0);
        t->inputs.push_back(starved);
        run.f.graph.arcs.push_back(starved);
        // Gives each word a letter and a periodic part before the search, so the test can tell
        // whether a search without a result changes either.
        for (NodeMG *node : run.f.graph.nodes)
            node->_schedule.fromString("1(0)");
    }
    Executed<GraphMG> run;
};

TEST(ExecutionFixPoint, SearchWithoutPeriodLeavesTheWordsAsTheStepsLeftThem)
{
    struct Case {
        const char *name;
        unsigned int bound;
        unsigned int maxSteps;
        std::size_t maxStateBytes;
        unsigned int stopAt;
        unsigned int steps;
        std::string err;
    };
    // A bound or a refusal from keepGoing ends the search silently, while the executor's own
    // limits report on the error stream. A bound of 0 sets no limit. One byte of state memory is
    // exceeded by the first state, which is still kept, so that case ends after one step.
    const Case cases[] = {
        {"bound", 1, 100000, std::size_t{1} << 30, 0, 1, ""},
        {"bound 7", 7, 100000, std::size_t{1} << 30, 0, 7, ""},
        {"step ceiling", 0, 10, std::size_t{1} << 30, 0, 10, "No period found after 10 steps\n"},
        {"memory", 0, 100000, 1, 0, 1, "No period found after 1 step\n"},
        {"stopped", 0, 100000, std::size_t{1} << 30, 5, 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Unbounded g;
        Executor<GraphMG> &executor = g.run.executor;
        executor.maxSteps = c.maxSteps;
        executor.maxStateBytes = c.maxStateBytes;
        if (c.stopAt != 0)
            executor.keepGoing = [&c](unsigned int steps) { return steps < c.stopAt; };
        const Search result = search<GraphMG>(executor, c.bound);
        EXPECT_EQ(result.period, Period(0, 0));
        EXPECT_FALSE(result.found);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(executor.states.size(), c.steps);
        executor.updateSchedules(result.period);
        const NSynchronousWord &word = g.run.f.graph.nodes[0]->_schedule;
        EXPECT_EQ(word.periodic.toString(), "0") << "the periodic part stays";
        // The extra one is the letter the word had before the search; each step added another.
        EXPECT_EQ(word.init.size(), 1u + c.steps) << "the trace stays";
    }
}

TEST(ExecutionFixPoint, GivesUpAtOneGibibyteOfStatesUnlessToldOtherwise)
{
    EXPECT_EQ(Executor<GraphMG>().maxStateBytes, std::size_t{1} << 30);
}

TEST(ExecutionFixPoint, StatesCompareTokensInitialTokensAndCapacitiesOnly)
{
    struct Case {
        const char *name;
        void (*change)(PlaceCapacity &);
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](PlaceCapacity &) {}, true},
        {"name", [](PlaceCapacity &p) { p.name = "renamed"; }, true},
        {"optimal capacity", [](PlaceCapacity &p) { p.setOptimalCapacity(9); }, true},
        {"maximum tokens", [](PlaceCapacity &p) { p.setMaxTokens(9); }, true},
        {"capacity", [](PlaceCapacity &p) { p.setCapacity(9); }, false},
        {"tokens", [](PlaceCapacity &p) { p.setTokens(9); }, false},
        {"initial tokens", [](PlaceCapacity &p) {
             // Puts the current tokens back to 1 after the initial ones change, so that the
             // initial tokens alone make the states differ.
             p.setInitialTokens(0);
             p.setTokens(1);
         }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Executed<GraphMGCapacity> run;
        auto *a = run.f.add<NodeMGCapacity>("A");
        PlaceCapacity *place = run.f.connect(a, a, 1);
        place->setCapacity(2);
        // Records the marking without stepping, so the change below is the only thing that can
        // separate the two states.
        run.executor.push_state();
        c.change(*place);
        run.executor.push_state();
        EXPECT_EQ(run.executor.equalStates(run.executor.states[0], run.executor.states[1]), c.equal);
    }
}

TEST(ExecutionFixPoint, StatesOfDifferentSizesDifferAndEmptyStatesAreEqual)
{
    Executed<GraphMG> run;
    auto *a = run.f.add<NodeMG>("A");
    run.executor.push_state();
    run.executor.push_state();
    // The arc is added after two states were recorded, so state 2 holds one place where states 0
    // and 1 hold none.
    run.f.connect(a, a, 0);
    run.executor.push_state();
    EXPECT_TRUE(run.executor.equalStates(run.executor.states[0], run.executor.states[1]));
    EXPECT_FALSE(run.executor.equalStates(run.executor.states[1], run.executor.states[2]));
}

TEST(ExecutionFixPoint, OutOfRangeIndexesFindNothing)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 0});
    for (int k = 0; k < 3; ++k)
        run.executor.step();
    // The first argument is where the scan starts and the second the state to match. Three steps
    // recorded states 0 to 2, so index 3 is out of range in either position.
    EXPECT_EQ(run.executor.firstStateCandidate(0, 2), std::make_pair(true, 0u));
    EXPECT_EQ(run.executor.firstStateCandidate(1, 0), std::make_pair(true, 1u));
    EXPECT_FALSE(run.executor.firstStateCandidate(3, 0).first);
    EXPECT_FALSE(run.executor.firstStateCandidate(0, 3).first);
    // Needs states 0 to 2, which all exist and are equal. The pairs (1, 1) and (1, 0) fail because
    // a period must have a positive length.
    EXPECT_TRUE(run.executor.checkPeriod(0, 1));
    EXPECT_FALSE(run.executor.checkPeriod(1, 2)) << "state 3 does not exist yet";
    EXPECT_FALSE(run.executor.checkPeriod(1, 1));
    EXPECT_FALSE(run.executor.checkPeriod(1, 0));
}

TEST(ExecutionFixPoint, DumpPrintsEachStateWithItsArcs)
{
    Executed<GraphMGCapacity> run;
    auto *a = run.f.add<NodeMGCapacity>("A");
    auto *b = run.f.add<NodeMGCapacity>("B");
    run.f.connect(a, b, 0)->setCapacity(1);
    run.f.graph.init();
    run.executor.step();
    run.executor.step();
    StreamCapture out(std::cout);
    run.executor.dumpState({0, 1});
    run.executor.dumpState({1, 0});
    run.executor.dumpState({0, 2});
    // The middle number is the token count after the step: 1 once A has fired, 0 once B has. Index
    // 2 was never recorded, and together the three calls print each state once.
    EXPECT_EQ(out.text(), "State [ 0]\nArc [0] : PlaceCapacity[0:1:1]\nState [ 1]\nArc [0] : PlaceCapacity[0:0:1]\n");
}

TEST(ExecutionFixPoint, UpdateIgnoresPairsThatNoRunOfTheTraceCouldHaveFound)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 1});
    run.f.graph.nodes[0]->_schedule.fromString("10101(1)");
    run.f.graph.nodes[1]->_schedule.fromString("0101");
    // The first two pairs have no positive length. Period (0, 2) needs five letters: the five of
    // node 0 split into 101 and 01, replacing the old periodic part, while the four of node 1 are
    // too few and stay.
    for (const Period &period : {Period(0, 0), Period(2, 1), Period(0, 2)})
        run.executor.updateSchedules(period);
    EXPECT_EQ(run.words(), (std::vector<std::string>{"101(01)", "0101()"}));
}

TEST(ExecutionFixPoint, RepeatedMarkingsShareTheirStoredParts)
{
    Executed<GraphMG> run;
    makeRing(run.f, {0, 1});
    run.toFixPoint();
    const std::vector<FixPointState> &states = run.executor.states;
    ASSERT_EQ(states.size(), 5u);
    // The token alternates between the two places, so even states have one marking and odd states
    // the other.
    EXPECT_EQ(states[2].tokens, states[0].tokens);
    EXPECT_EQ(states[4].tokens, states[0].tokens);
    EXPECT_EQ(states[3].tokens, states[1].tokens);
    EXPECT_NE(states[1].tokens, states[0].tokens);
    EXPECT_EQ(states[4].settings, states[0].settings);
}

/// What a search that rescans every state after every step writes over the
/// given states: the reference for the indexed search.
template <typename G>
std::string plainScanLines(const std::vector<FixPointState> &recorded)
{
    Executor<G> reference;
    std::ostringstream out;
    for (std::size_t step = 1; step <= recorded.size(); ++step) {
        out << "Step " << step << "\n";
        // States are handed over one by one, because the period check depends on how many exist.
        // With all of them present, it would confirm a period earlier than the search could.
        reference.states.push_back(recorded[step - 1]);
        for (unsigned int j = 0; j < reference.states.size(); ++j) {
            // Rescanning each state from index 0 gives the order of lines that the indexed search
            // has to reproduce.
            const auto [found, i] = reference.firstStateCandidate(0, j);
            if (!found)
                continue;
            out << "Found candidate @index : " << j << " with " << i << "\n";
            if (reference.checkPeriod(i, j)) {
                out << "Found period @index : " << i << " to " << j << "\n";
                // Ends at the first confirmed period, as the search does, even if later states
                // would match too.
                return out.str();
            }
        }
    }
    return out.str();
}

/// Random nodes and arcs (self-loops and unfed nodes included) with random
/// tokens, searched for at most 150 steps.
template <typename G, typename Build>
bool searchRandomGraph(std::mt19937 &random, Build &&build)
{
    Executed<G> run;
    using Node = typename GraphFixture<G>::NodeType;
    std::vector<Node *> nodes;
    // Gives 2 to 5 nodes and, below, 1 to 7 arcs, each with 0 to 2 tokens and rates from 1 to 3.
    const unsigned int nodeCount = 2 + random() % 4;
    for (unsigned int n = 0; n < nodeCount; ++n)
        nodes.push_back(build(run.f, n));
    const unsigned int arcCount = 1 + random() % 7;
    for (unsigned int k = 0; k < arcCount; ++k)
        run.f.connect(nodes[random() % nodeCount], nodes[random() % nodeCount], random() % 3, 1 + random() % 3,
                      1 + random() % 3);
    // Random graphs may gain tokens for ever; the ceiling ends those searches, and their traces
    // are compared as well.
    run.executor.maxSteps = 150;
    const Search result = search<G>(run.executor);
    EXPECT_EQ(result.out, plainScanLines<G>(run.executor.states));
    return result.found;
}

TEST(ExecutionFixPoint, IndexedSearchWritesWhatAPlainScanWrites)
{
    // The fixed seed repeats the same number sequence on every run, and the trial number in the
    // trace points to a failing graph.
    std::mt19937 random(18);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        switch (trial % 3) {
        case 0: {
            // The periodic firing mode keeps budgets outside the states, so a
            // marking can come back without its stretch repeating.
            const int firingMode = static_cast<int>(random() % 2);
            // The mode is drawn once per trial, outside the lambda, so each node added to the
            // graph sets the same value.
            found += searchRandomGraph<GraphMG>(random, [firingMode](GraphFixture<GraphMG> &f, unsigned int n) {
                f.graph.firingMode = firingMode;
                return f.add<NodeMG>("N" + std::to_string(n));
            });
            break;
        }
        case 1:
            found += searchRandomGraph<GraphSDF>(random, [](GraphFixture<GraphSDF> &f, unsigned int n) {
                return f.add<NodeSDF>("N" + std::to_string(n));
            });
            break;
        default:
            found += searchRandomGraph<GraphLID>(random, [](GraphFixture<GraphLID> &f, unsigned int n) {
                // Both branches must have one type, so the first is cast to the common base and
                // the second converts to it.
                return n % 2 ? static_cast<NodeLI *>(f.add<ShellNode>("S" + std::to_string(n)))
                             : f.add<TransportationNode>("T" + std::to_string(n));
            });
            break;
        }
    }
    // Guards against a comparison of mostly unfinished searches, which would hardly test the lines
    // about periods.
    EXPECT_GT(found, 100) << "most random graphs reach a period";
}

} // namespace
