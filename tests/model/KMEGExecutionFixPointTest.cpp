/*
 * Tests the search for a repeating stretch in the run of a KMEG graph. Each executor step appends
 * a KMEGState made of shared parts; the search looks for a < b such that the states from a up to b
 * come back once more, and returns that pair. updateSchedules then cuts the node traces into a
 * prefix and a periodic part. search captures the printed trace, and plainScanLines, a full rescan
 * over the same states, gives the text to compare it with. For a graph with inputless nodes,
 * hasInputNodes must run before the search.
 */
#include "model/GraphKMEG.h"
#include "model/KMEGExecutionFixPoint.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/GraphFixture.h"
#include "support/RoutingRing.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using Period = std::pair<unsigned int, unsigned int>;

struct Search {
    Period period;
    std::string out;
    std::string err;
};

Search search(KMEGExecutionFixPoint &executor)
{
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    const Period period = executor.basicKPeriodicAlgorithm();
    return {period, out.text(), err.text()};
}

/// One scan of a search that compares every recorded state with every other:
/// its candidate lines, and the period line when it finds one.
bool plainScan(const KMEGExecutionFixPoint &executor, std::ostream &out)
{
    for (unsigned int j = 0; j < executor.states.size(); ++j) {
        // i can lie after j as well as before it. Such a j still gets its candidate line, but
        // checkPeriod(i, j) refuses i > j: of two equal states 0 and 1 both are candidates, and
        // just j = 1 can close a period.
        const auto [found, i] = executor.firstStateCandidate(0, j);
        if (!found)
            continue;
        out << "Found candidate @index : " << j << "\n";
        if (executor.checkPeriod(i, j)) {
            out << "Found period @index : " << i << " to " << j << "\n";
            return true;
        }
    }
    return false;
}

/// What a search that rescans every state after every step writes over the
/// given states: the reference for the indexed search.
std::string plainScanLines(const std::vector<KMEGState> &recorded)
{
    // No graph is needed, as both checks work on the states alone. The states go in one at a time
    // because the lines of a scan depend on how many there are so far.
    KMEGExecutionFixPoint reference;
    std::ostringstream out;
    for (std::size_t step = 1; step <= recorded.size(); ++step) {
        out << "Step " << step << "\n";
        reference.states.push_back(recorded[step - 1]);
        if (plainScan(reference, out))
            break;
    }
    return out.str();
}

// rfind at position 0 is a prefix test. Place lines come from recording a state, not from
// scanning, so they must go before a real graph's trace can match plainScanLines.
std::string withoutPlaceLines(const std::string &text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Place ", 0) != 0 && line.rfind("Found dontCarePlace ", 0) != 0)
            kept += line + "\n";
    return kept;
}

// The other parts stay as a new KMEGState has them, so two such states are equal exactly when
// their tokens are.
KMEGState stateOf(unsigned int tokens)
{
    KMEGState state;
    state.tokens = std::make_shared<const KMEGState::Values>(KMEGState::Values{tokens});
    state.initialTokens = std::make_shared<const KMEGState::Values>(KMEGState::Values{0});
    return state;
}

/// A ring of transitions, place i running from node i to node i + 1.
struct TransitionRing {
    // The last place leads back to node 0, so the nodes are all made before the first connect.
    // executor points into this object's own f, so a TransitionRing must not be copied.
    explicit TransitionRing(const std::vector<unsigned int> &tokens)
    {
        for (std::size_t i = 0; i < tokens.size(); ++i)
            nodes.push_back(f.add<NodeTransitionKMEG>("T" + std::to_string(i)));
        for (std::size_t i = 0; i < tokens.size(); ++i)
            f.connect(nodes[i], nodes[(i + 1) % tokens.size()], tokens[i]);
        executor.graph = &f.graph;
    }
    std::vector<std::string> schedules() const
    {
        std::vector<std::string> result;
        for (const NodeKMEG *node : f.graph.nodes)
            result.push_back(node->_schedule.toString());
        return result;
    }
    GraphFixture<GraphKMEG> f;
    std::vector<NodeTransitionKMEG *> nodes;
    KMEGExecutionFixPoint executor;
};

// Both nodes fire in every step, so all states are equal. Period 0 to 1 needs a third state, so
// step 2 prints candidates and step 3 the period. Of the three letters 111 the last b - a = 1
// becomes the periodic part.
TEST(KMEGExecutionFixPoint, StateThatNeverChangesRepeatsFromTheFirstStep)
{
    TransitionRing ring({1, 1});
    const Search result = search(ring.executor);
    const std::string places = "Place Place[1:1]\nPlace Place[1:1]\n";
    const std::string candidates = "Found candidate @index : 0\nFound candidate @index : 1\n";
    EXPECT_EQ(result.out, "Step 1\n" + places + "Step 2\n" + places + candidates + "Step 3\n" + places +
                              candidates + "Found period @index : 0 to 1\n");
    EXPECT_EQ(result.period, Period(0, 1));
    EXPECT_TRUE(ring.executor.periodFound);
    ring.executor.updateSchedules(result.period);
    EXPECT_EQ(ring.schedules(), (std::vector<std::string>{"11(1)", "11(1)"}));
}

TEST(KMEGExecutionFixPoint, TraceIsFlushedOncePerCallNotPerLine)
{
    // With 20 places a step prints at least 20 lines, so one flush per line would go far beyond
    // the bound of steps + 1.
    std::vector<unsigned int> tokens(20, 0);
    tokens.back() = 1;
    TransitionRing ring(tokens);
    StreamCapture out(std::cout);
    ring.executor.basicKPeriodicAlgorithm();
    const std::string text = out.text();
    const auto lines = static_cast<unsigned int>(std::count(text.begin(), text.end(), '\n'));
    const auto steps = static_cast<unsigned int>(ring.executor.states.size());
    ASSERT_GT(lines, 20 * steps) << "a line per place and step, and more";
    // Each recorded state's lines, and the search's own at its end.
    EXPECT_LE(out.flushes(), steps + 1);
    EXPECT_EQ(out.flushedText(), text) << "every line is out when the search returns";
}

TEST(KMEGExecutionFixPoint, AlternatingStatesNeedFiveSteps)
{
    // T0 -> T1 -> T0 with the token on T1 -> T0: the two nodes take turns.
    TransitionRing ring({0, 1});
    const Search result = search(ring.executor);
    EXPECT_EQ(result.period, Period(0, 2));
    // Period 0 to 2 is confirmed once index 2 x 2 - 0 = 4 exists, hence five states.
    EXPECT_EQ(ring.executor.states.size(), 5u);
    EXPECT_EQ(withoutPlaceLines(result.out), plainScanLines(ring.executor.states));
    ring.executor.updateSchedules(result.period);
    // The periodic part is what follows the state where the period ends.
    EXPECT_EQ(ring.schedules(), (std::vector<std::string>{"101(01)", "010(10)"}));
}

TEST(KMEGExecutionFixPoint, RoutingRingRepeatsOnceTheCursorsDo)
{
    // The tokens repeat every three steps, the routing cursors every six.
    vaxlor::test::RoutingRing ring;
    KMEGExecutionFixPoint executor;
    executor.graph = &ring.f.graph;
    EXPECT_FALSE(executor.hasInputNodes());
    const Search result = search(executor);
    // After step 4 the tokens are as after step 1, but another routing letter comes next, so
    // states 0 and 3 differ while 0 and 6 are equal. The search takes 2 x 6 + 1 = 13 steps, and
    // the 13 letters split into 7 and 6.
    EXPECT_EQ(result.period, Period(0, 6));
    EXPECT_EQ(withoutPlaceLines(result.out), plainScanLines(executor.states));
    executor.updateSchedules(result.period);
    EXPECT_EQ(ring.t->_schedule.toString(), "1001001(001001)");
    EXPECT_EQ(ring.s->_schedule.toString(), "0100100(100100)");
}

/// S, without inputs, feeds T through p; T also waits for its turn on the
/// ring T -> U -> T, so p gains a token every other step.
struct SourceFedRing {
    SourceFedRing()
    {
        auto *source = f.add<NodeTransitionKMEG>("S");
        auto *t = f.add<NodeTransitionKMEG>("T");
        auto *u = f.add<NodeTransitionKMEG>("U");
        fed = f.connect(source, t, 0);
        f.connect(t, u, 0);
        f.connect(u, t, 1);
        executor.graph = &f.graph;
    }
    GraphFixture<GraphKMEG> f;
    Place *fed;
    KMEGExecutionFixPoint executor;
};

TEST(KMEGExecutionFixPoint, PlacesFedByInputlessNodesAreLeftOutOfTheStates)
{
    SourceFedRing g;
    // Besides answering, the call fills dontCarePlaces, which the search below relies on. The fed
    // place holds 1, 1, 2, 2, 3 tokens over five steps, so with it in the states none would come
    // back.
    EXPECT_TRUE(g.executor.hasInputNodes());
    EXPECT_EQ(g.executor.dontCarePlaces, std::vector<Place *>{g.fed});
    const Search result = search(g.executor);
    EXPECT_EQ(result.period, Period(0, 2));
    // In Place[0:1] the first number is the initial token count, the second the current one.
    EXPECT_NE(result.out.find("Step 1\nFound dontCarePlace Place[0:1]\nPlace Place[0:0]\nPlace Place[1:1]\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Step 5\nFound dontCarePlace Place[0:3]\n"), std::string::npos) << result.out;
    for (const KMEGState &state : g.executor.states)
        EXPECT_EQ(KMEGState::values(state.tokens).size(), 2u);
}

TEST(KMEGExecutionFixPoint, ConsecutiveStatesShareThePartsThatDidNotChange)
{
    TransitionRing ring({0, 1});
    search(ring.executor);
    const std::vector<KMEGState> &states = ring.executor.states;
    ASSERT_EQ(states.size(), 5u);
    // These are shared pointers, so comparing them shows that the part itself is shared; == on
    // whole states compares the values behind them.
    EXPECT_EQ(states[4].initialTokens, states[0].initialTokens);
    EXPECT_EQ(states[4].remainingFirings, states[0].remainingFirings);
    EXPECT_NE(states[1].tokens, states[0].tokens);
    EXPECT_TRUE(states[2] == states[0]) << "equal values in parts of their own";
}

TEST(KMEGExecutionFixPoint, SearchGivesUpAtItsStepLimit)
{
    SourceFedRing g;
    // hasInputNodes is not called here, so the growing place stays in the states and none repeats.
    // With the call, the period would turn up after five steps, below this limit.
    g.executor.maxSteps = 10;
    // Gives the schedules a periodic part that would be lost if updateSchedules took (0, 0) for a
    // period.
    for (NodeKMEG *node : g.f.graph.nodes)
        node->_schedule.fromString("1(0)");
    const Search result = search(g.executor);
    EXPECT_EQ(result.err, "No period found after 10 steps\n");
    EXPECT_EQ(result.period, Period(0, 0));
    EXPECT_FALSE(g.executor.periodFound);
    EXPECT_EQ(g.executor.states.size(), 10u);
    const std::string traceBefore = g.f.graph.nodes[1]->_schedule.toString();
    g.executor.updateSchedules(result.period);
    EXPECT_EQ(g.f.graph.nodes[1]->_schedule.toString(), traceBefore);
    EXPECT_EQ(g.f.graph.nodes[1]->_schedule.periodic.toString(), "0") << "the periodic part stays";
}

TEST(KMEGExecutionFixPoint, SearchGivesUpWhenTheStatesFillTheirMemory)
{
    SourceFedRing g;
    // One state is already larger than this, and the limit takes effect after a step, so a single
    // state is recorded.
    g.executor.maxStateBytes = 1;
    const Search result = search(g.executor);
    EXPECT_EQ(result.err, "No period found after 1 step\n");
    EXPECT_EQ(result.period, Period(0, 0));
    EXPECT_FALSE(g.executor.periodFound);
}

/// Pushes the states of a script instead of stepping a graph.
class ScriptedExecutor : public KMEGExecutionFixPoint {
public:
    // The search does nothing without a graph, so an empty one is set; step never touches it.
    explicit ScriptedExecutor(std::vector<unsigned int> script) : _script(std::move(script)) { graph = &_empty; }
    void step() override { states.push_back(stateOf(_script.at(states.size()))); }

private:
    GraphKMEG _empty;
    std::vector<unsigned int> _script;
};

TEST(KMEGExecutionFixPoint, IndexedSearchWritesWhatAPlainScanWrites)
{
    // The standard fixes the sequence of a seeded mt19937, and taking remainders keeps the scripts
    // the same on every platform, which the count at the end depends on.
    std::mt19937 random(7);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        // A random prefix, then a random cycle repeated a few times.
        std::vector<unsigned int> script;
        const unsigned int alphabet = 2 + random() % 4;
        const std::size_t prefix = random() % 12, cycle = 1 + random() % 8;
        for (std::size_t k = 0; k < prefix; ++k)
            script.push_back(random() % alphabet);
        std::vector<unsigned int> period(cycle);
        for (unsigned int &letter : period)
            letter = random() % alphabet;
        // Four rounds of a cycle of length c leave at least 4c - 1 states after the prefix, enough
        // for the 2c + 1 that a period needs.
        for (int r = 0; r < 4; ++r)
            script.insert(script.end(), period.begin(), period.end());
        SCOPED_TRACE("trial " + std::to_string(trial));

        ScriptedExecutor executor(script);
        // Holds back one script state for the second search; step would throw from at() beyond the
        // end.
        executor.maxSteps = static_cast<unsigned int>(script.size()) - 1;
        const Search first = search(executor);
        EXPECT_EQ(first.out, plainScanLines(executor.states));
        if (!executor.periodFound)
            continue;
        ++found;
        // Index 2b - a is the first that lets checkPeriod(a, b) pass, so the search must stop
        // right there.
        EXPECT_EQ(executor.states.size(), 2 * first.period.second - first.period.first + 1);
        // A second search goes on from the recorded states.
        executor.maxSteps = 1;
        const Search second = search(executor);
        std::ostringstream expected;
        // The step count starts again at 1 although the states go on.
        expected << "Step 1\n";
        plainScan(executor, expected);
        EXPECT_EQ(second.out, expected.str());
        EXPECT_EQ(second.period, first.period);
    }
    EXPECT_GT(found, 150) << "most scripts must reach their period";
}

TEST(KMEGExecutionFixPoint, CheckPeriodNeedsOneStateBeyondTheSecondStretch)
{
    struct Case {
        std::vector<unsigned int> states;
        unsigned int a, b;
        bool repeats;
    };
    const std::vector<unsigned int> allEqual(8, 0);
    // checkPeriod(a, b) compares a to b - 1 with b to 2b - a - 1 and wants index 2b - a to exist
    // without comparing it. For 2 to 5 that is 2, 3, 4 against 5, 6, 7, plus index 8, so seven or
    // eight states are too few. In the third row state 8 holds 9 instead of 1 and the period still
    // passes. Reversed, empty and out-of-range pairs are refused.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, 2, 5, false},
        {allEqual, 2, 5, false},
        {{9, 9, 1, 2, 3, 1, 2, 3, 9}, 2, 5, true},
        {{9, 9, 1, 2, 3, 1, 2, 4, 9}, 2, 5, false},
        {{9, 9, 1, 2, 3, 1, 2, 3, 9}, 5, 2, false},
        {{9, 9, 1, 2, 3, 1, 2, 3, 9}, 3, 3, false},
        {{1, 1, 1}, 0, 1, true},
        {{1, 1, 1}, 0, 3, false},
    };
    for (const Case &c : cases) {
        KMEGExecutionFixPoint executor;
        for (unsigned int tokens : c.states)
            executor.states.push_back(stateOf(tokens));
        EXPECT_EQ(executor.checkPeriod(c.a, c.b), c.repeats)
            << c.states.size() << " states, " << c.a << " to " << c.b;
    }
}

TEST(KMEGExecutionFixPoint, FirstStateCandidateTakesTheLowestIndexEitherSide)
{
    struct Case {
        std::vector<unsigned int> states;
        unsigned int from, j;
        std::pair<bool, unsigned int> answer;
    };
    // The answer is the lowest equal index not below `from`, j itself left out. For j = 3 that is
    // 1 in the first row, 5 in the second, and 5 again in the third, where from = 2 skips index 1.
    // A start or j beyond the states gives no candidate.
    const Case cases[] = {
        {{0, 7, 2, 7, 3, 7}, 0, 3, {true, 1}},
        {{0, 6, 2, 7, 3, 7}, 0, 3, {true, 5}},
        {{0, 7, 2, 7, 3, 7}, 2, 3, {true, 5}},
        {{0, 6, 2, 7, 3, 8}, 0, 3, {false, 0}},
        {{7, 7}, 2, 0, {false, 0}},
        {{7, 7}, 0, 2, {false, 0}},
    };
    for (const Case &c : cases) {
        KMEGExecutionFixPoint executor;
        for (unsigned int tokens : c.states)
            executor.states.push_back(stateOf(tokens));
        EXPECT_EQ(executor.firstStateCandidate(c.from, c.j), c.answer) << c.from << ", " << c.j;
    }
}

TEST(KMEGExecutionFixPoint, StatesCompareWhatDecidesTheRunOnly)
{
    GraphFixture<GraphKMEG> f;
    auto *t = f.add<NodeTransitionKMEG>("T");
    auto *s = f.add<NodeSelect>("S");
    Place *p = f.connect(t, s, 2);
    s->scheduler.word.fromString("1(01)");
    KMEGExecutionFixPoint executor;
    executor.graph = &f.graph;
    // Recording a state prints its places, hence the capture. The lambda returns a copy, which
    // stays good when states grows.
    auto pushed = [&] {
        StreamCapture out(std::cout);
        executor.push_state();
        return executor.states.back();
    };
    const KMEGState base = pushed();
    p->name = "renamed";
    p->setMaxTokens(40);
    EXPECT_TRUE(pushed() == base) << "names and stored bounds do not count";
    t->remainingFirings = 0;
    EXPECT_FALSE(pushed() == base) << "a spent budget changes how the run goes on";
    t->remainingFirings = 1;
    s->scheduler.steps = 1;
    EXPECT_FALSE(pushed() == base) << "another routing letter comes next";
    // The word has a prefix of 1 and a period of 2, so 3 steps fold back to 1 + (3 - 1) % 2 = 1. T
    // adds no entry.
    s->scheduler.steps = 3;
    EXPECT_EQ(KMEGState::values(pushed().scheduleIndexes), std::vector<unsigned int>{1})
        << "one period on, the same letter";
    p->setTokens(3);
    EXPECT_FALSE(pushed() == base);
    EXPECT_TRUE(KMEGState() == KMEGState());
}

TEST(KMEGExecutionFixPoint, CursorPositionIsCanonical)
{
    struct Case {
        std::string word;
        unsigned int steps;
        unsigned int position;
    };
    // Within the prefix the position is the step count; after it the count wraps into the periodic
    // part: "1(01)" after 4 gives 1 + (4 - 1) % 2 = 2. An empty periodic part gives 0 for any
    // count. Without the wrap a growing count would keep states from ever being equal.
    const Case cases[] = {
        {"(01)", 5, 1}, {"(01)", 4, 0}, {"1(01)", 0, 0}, {"1(01)", 1, 1},
        {"1(01)", 3, 1}, {"1(01)", 4, 2}, {"11()", 1, 0}, {"11()", 9, 0},
    };
    for (const Case &c : cases) {
        GraphFixture<GraphKMEG> f;
        auto *m = f.add<NodeMerge>("M");
        m->scheduler.word.fromString(c.word);
        m->scheduler.steps = c.steps;
        KMEGExecutionFixPoint executor;
        executor.graph = &f.graph;
        executor.push_state();
        EXPECT_EQ(KMEGState::values(executor.states.back().scheduleIndexes), std::vector<unsigned int>{c.position})
            << c.word << " after " << c.steps;
    }
}

TEST(KMEGExecutionFixPoint, UpdateSchedulesSplitsTheTraceAfterThePeriodEnd)
{
    struct Case {
        std::string trace;
        Period period;
        std::string schedule;
    };
    // Period 2 to 4 needs 2 x 4 - 2 + 1 = 7 letters: the last 4 - 2 = 2 become the periodic part
    // and the rest the prefix. Extra letters at the front, as in the nine-letter trace, just
    // lengthen the prefix. Six letters are too few, and an empty or reversed period leaves the
    // schedule alone.
    const Case cases[] = {
        {"1011010", {2, 4}, "10110(10)"},
        {"111011010", {2, 4}, "1110110(10)"},
        {"101101", {2, 4}, "101101(0)"},
        {"1011010", {3, 3}, "1011010(0)"},
        {"1011010", {4, 2}, "1011010(0)"},
        {"111", {0, 1}, "11(1)"},
    };
    for (const Case &c : cases) {
        GraphFixture<GraphKMEG> f;
        auto *t = f.add<NodeTransitionKMEG>("T");
        t->_schedule.init.fromString(c.trace);
        t->_schedule.periodic.fromString("0");
        KMEGExecutionFixPoint executor;
        executor.graph = &f.graph;
        executor.updateSchedules(c.period);
        EXPECT_EQ(t->_schedule.toString(), c.schedule) << c.trace;
    }
}

TEST(KMEGExecutionFixPoint, WithoutGraphNothingHappens)
{
    // graph is null until it is set, and the calls below must accept that without output or new
    // states.
    KMEGExecutionFixPoint executor;
    const Search result = search(executor);
    EXPECT_EQ(result.period, Period(0, 0));
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_FALSE(executor.hasInputNodes());
    executor.step();
    executor.updateSchedules({0, 1});
    EXPECT_TRUE(executor.states.empty());
}

} // namespace
