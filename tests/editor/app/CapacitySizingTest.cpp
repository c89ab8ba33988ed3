/*
 * Drives the capacity sizing commands through a probed main window and checks what a user and the
 * model get back: the warning boxes, the captured output, the sizing object's results and the
 * capacities written to the graph. A test builds a small graph, hands it to the mode, triggers a
 * menu action and then reads the results, so the graph has to be installed before the trigger. The
 * solver can be replaced step by step to force failures or odd values. Two independent
 * calculations, an exhaustive search and a bisection, rebuild the program from the circuits of the
 * last run and confirm that the totals are the least possible.
 */
#include "engine/CapacitySizing.h"

#include "app/TerminationSignals.h"
#include "editor/support/AnalysisModels.h"
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphLID.h"
#include "model/GraphMGCapacity.h"
#include "model/NodeLI.h"
#include "model/NodeMGCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "support/ExhaustiveProgram.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <numeric>
#include <random>

using namespace vaxlor::test;

namespace {

/// Sizing whose solver answers as a test decides.
class ScriptedSizing : public CapacitySizing {
public:
    // When true, makeModel() answers null, as if lp_solve could not create a model; the solver
    // steps after it then have no model to work on.
    bool modelFails = false;
    // Left empty, the real solver runs. A value is returned in its place without touching the
    // model, so any lp_solve status can be produced from a program that is in fact solvable.
    std::optional<int> status;
    // Replaces just the reading of the solution: the real solve still runs unless status is set
    // too. It needs one value for each back arc, in column order.
    std::optional<std::vector<double>> values;

protected:
    std::unique_ptr<vaxlor::LpModel> makeModel(int columns) override
    {
        return modelFails ? nullptr : CapacitySizing::makeModel(columns);
    }
    int solve(vaxlor::LpModel &model) override { return status ? *status : CapacitySizing::solve(model); }
    std::optional<std::vector<double>> solution(const vaxlor::LpModel &model) override
    {
        return values ? values : CapacitySizing::solution(model);
    }
};

// Holds the builders, the scripted answers to message boxes and the window under test. The helpers
// look the mode and the sizing up on each call, so they follow a replacement made in the middle of
// a test.
class CapacitySizingCommands : public ::testing::Test {
protected:
    DiagramSceneMyMode &mode() { return *window._scene->mode; }
    // Flattens the warning boxes to "title: text" in the order shown, so that one list comparison
    // checks titles, texts, order and number together.
    QStringList warnings() const
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown &box : prompts.shown("warning"))
            texts.append(box.title + ": " + box.text);
        return texts;
    }
    // Refers to the sizing the window holds at the time of the call. Call it again after
    // scripted(), which puts another object in its place.
    CapacitySizing &sizing() { return *window._capacitySizing; }
    // Swaps the window's sizing for a scriptable one and returns it for the test to set up. Call
    // it before triggering the command; a run made earlier belongs to the replaced object.
    ScriptedSizing &scripted()
    {
        auto owned = std::make_unique<ScriptedSizing>();
        // Taken before the move, which leaves owned null. The window is the owner from then on, so
        // the reference is good until the next swap.
        ScriptedSizing *raw = owned.get();
        window._capacitySizing = std::move(owned);
        return *raw;
    }
    // Sum of the units of the last run, 0 when nothing was sized. The sum is an int, which the
    // largest test graphs still fit.
    int totalAdded() const
    {
        const std::vector<int> &added = window._capacitySizing->additionalCapacities;
        return std::accumulate(added.begin(), added.end(), 0);
    }

    ModelGraph<GraphMGCapacity> mg;
    ModelGraph<GraphLID> lid;
    ScriptedPrompts prompts;
    MainWindowProbe window;
    StreamCapture out{std::cout};
    StreamCapture err{std::cerr};
};

// The slow circuit has 2 arcs and 1 token, so at the target 1/1 it asks for 2 * 1 - 1 * 1 = 1
// unit.
TEST_F(CapacitySizingCommands, OneSlotBufferBetweenTwoNodesGetsOneMore)
{
    // No forward circuit: the target is 1/1. The place and its back place
    // form a circuit of one token on two arcs, which one unit fixes.
    mg.nodes(2).arc(0, 1, 0, 1);
    mode().setGraphMGCapacity(mg.release());
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    EXPECT_EQ(warnings(), QStringList({"Optimal Capacity Sizing: DONE"}));
    EXPECT_EQ(sizing().additionalCapacities, std::vector<int>({1}));
    EXPECT_DOUBLE_EQ(sizing().objective, 1.0);
    const GraphMGCapacity &graph = *mode().graphMGCapacity();
    // The result goes to optimalCapacity(), here 1 slot + 1 unit = 2, while capacity() keeps the
    // value the user gave.
    EXPECT_EQ(graph.arcs[0]->capacity(), 1u);
    EXPECT_EQ(graph.arcs[0]->optimalCapacity(), 2u);
    ASSERT_EQ(graph.arcs_backpressure.size(), 1u);
    EXPECT_EQ(graph.arcs_backpressure[0]->optimalCapacity(), 1u);
    EXPECT_TRUE(graph.backpressure_initialized);
    EXPECT_NE(out.text().find("Max Theoritical Throughput: 1 / 1(1)\n"), std::string::npos);
    EXPECT_NE(out.text().find("Taken additional Capacity :  1@index : 0\n"), std::string::npos);
    EXPECT_NE(out.text().find("lp_solve: An optimal solution was obtained\n"), std::string::npos);
}

// An arc is named when its tokens exceed its capacity, not when they equal it: "a1" with 0 tokens
// and capacity 0 stays out of the list, between "a0" and "a2" which are in it.
TEST_F(CapacitySizingCommands, TheDoneBoxNamesTheArcsThatHoldMoreTokensThanTheirCapacity)
{
    const QString heading = "Optimal Capacity Sizing: DONE\n\nSome arcs hold more tokens than their capacity; the "
                            "sizing went on with no room on their back arcs:\n";
    // As a UML import leaves a graph with capacities: capacity 0 everywhere.
    mg.nodes(2).arc(0, 1, 2, 0).arc(1, 0, 0, 0).arc(1, 0, 1, 0);
    mode().setGraphMGCapacity(mg.release());
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    // Compares the last box alone, whatever the run showed before it.
    EXPECT_EQ(warnings().back(),
              heading + "Place \"a0\" has a capacity of 0 below its 2 initial tokens: its back place gets 0 tokens\n"
                        "Place \"a2\" has a capacity of 0 below its 1 initial tokens: its back place gets 0 tokens");

    // A relay station is measured against two slots: 3 tokens on "a0" are one too many, while the
    // empty "a1" is not named.
    lid.nodes<ShellNode>(2).arc(0, 1, 3).arc(1, 0, 0);
    mode().setGraphLID(lid.release());
    window.ui.actionOptimizationsLIDOptimalCapacitySizing->trigger();
    EXPECT_EQ(warnings().back(),
              heading + "Relay station \"a0\" holds more than 2 tokens: its back relay station gets 0 tokens");
}

TEST_F(CapacitySizingCommands, ReconvergentPathsNeedUnitsOnEveryBackArcOfTheSlowCircuits)
{
    // A diamond 0 -> 1 -> 3 and 0 -> 2 -> 3 of one-slot places, tokens on the
    // lower path: every place with its back place (1 token on 2 arcs) needs
    // one unit; the circuit down the upper path and back along the lower one
    // holds no token on four arcs and needs four units on its two back arcs.
    mg.nodes(4).arc(0, 1, 0, 1).arc(1, 3, 0, 1).arc(0, 2, 1, 1).arc(2, 3, 1, 1);
    mode().setGraphMGCapacity(mg.release());
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    // 1 + 1 for the two upper places, whose own circuits ask one unit each, and 4 for the lower
    // pair together.
    EXPECT_DOUBLE_EQ(sizing().objective, 6.0);
    const std::vector<int> &added = sizing().additionalCapacities;
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0], 1);
    EXPECT_EQ(added[1], 1);
    // How the four units are split between the two lower back arcs is the solver's choice, since 1
    // + 3 and 2 + 2 cost the same. The test therefore fixes the sum, and below it the one unit
    // that each place needs for its own circuit.
    EXPECT_EQ(added[2] + added[3], 4);
    EXPECT_GE(std::min(added[2], added[3]), 1);
    const GraphMGCapacity &graph = *mode().graphMGCapacity();
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_EQ(graph.arcs[j]->optimalCapacity(), 1u + static_cast<unsigned int>(added[j])) << j;
    // Four places and their four back places: the map from edge to place covers both directions.
    EXPECT_EQ(sizing().mapEdgesPlace.size(), 8u);
}

// With 2 slots and no token, the back place holds 2 tokens, so the circuit carries 2 tokens on 2
// arcs and already reaches 1/1.
TEST_F(CapacitySizingCommands, BufferLargeEnoughNeedsNothing)
{
    mg.nodes(2).arc(0, 1, 0, 2);
    mode().setGraphMGCapacity(mg.release());
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    EXPECT_EQ(warnings(), QStringList({"Optimal Capacity Sizing: No slow circuit or no circuit found",
                                       "Optimal Capacity Sizing: DONE"}));
    EXPECT_NE(out.text().find("No need to optimize\n"), std::string::npos);
    // 0 marks a place that was not sized; it is not a capacity of zero slots.
    EXPECT_EQ(mode().graphMGCapacity()->arcs[0]->optimalCapacity(), 0u);
}

TEST_F(CapacitySizingCommands, SolverValuesAreRoundedToTheNearestUnit)
{
    // A solver value a hair below 3, within the solver's tolerance of a
    // whole value, is three units: truncating it would leave the buffer one
    // short.
    mg.nodes(2).arc(0, 1, 0, 1);
    mode().setGraphMGCapacity(mg.release());
    // One value because the graph has one back arc. The real solver still runs and its answer of
    // one unit is replaced when the solution is read, which shows that the written figures come
    // from the rounded value: 1 slot + 3 units = 4.
    scripted().values = std::vector<double>{2.9999999};
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    EXPECT_EQ(sizing().additionalCapacities, std::vector<int>({3}));
    EXPECT_EQ(mode().graphMGCapacity()->arcs[0]->optimalCapacity(), 4u);
    EXPECT_NE(out.text().find("Written  3 at index 0\nPlace has capacity 1\n"), std::string::npos);
}

// Covers a model that cannot be created and two statuses that lp_solve can return. Each must show
// its text in a box, repeat it on the error stream and leave the graph unsized.
TEST_F(CapacitySizingCommands, SolverFailuresAreShownWithTheirStatusText)
{
    struct Case {
        bool modelFails;
        std::optional<int> status;
        QString text;
        const char *stderrLine;
    };
    const Case cases[] = {
        {true, std::nullopt, "lp_solve error, unable to create new LP model",
         "lp_solve error, unable to create new LP model\n"},
        {false, 7, "lp_solve: A timeout occurred", "lp_solve: A timeout occurred\n"},
        {false, 2, "lp_solve: The model is infeasible", "lp_solve: The model is infeasible\n"},
    };
    for (const Case &c : cases) {
        ModelGraph<GraphMGCapacity> graph;
        graph.nodes(2).arc(0, 1, 0, 1);
        mode().setGraphMGCapacity(graph.release());
        // A new sizing for each case, so that neither the script nor the results of the case
        // before can carry over.
        ScriptedSizing &run = scripted();
        run.modelFails = c.modelFails;
        run.status = c.status;
        // The prompts keep the boxes of the earlier cases, so the new ones are found from this
        // index on.
        const std::size_t boxes = prompts.shown("warning").size();
        window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
        // Two new boxes, the failure and then "DONE", which the command shows after a failed run
        // as well. An assertion, because the next lines index into the list.
        ASSERT_EQ(prompts.shown("warning").size(), boxes + 2);
        EXPECT_EQ(prompts.shown("warning")[boxes].text, c.text);
        EXPECT_EQ(prompts.shown("warning")[boxes + 1].text, "DONE");
        // The error stream gathers the text of every case, but the three lines differ, so an
        // earlier case cannot satisfy a later one.
        EXPECT_NE(err.text().find(c.stderrLine), std::string::npos) << c.stderrLine;
        EXPECT_TRUE(run.additionalCapacities.empty());
        // Null also in the two cases where a model was made before the solver answered: a failed
        // run keeps no model behind.
        EXPECT_EQ(run.sizingModel, nullptr);
        EXPECT_EQ(mode().graphMGCapacity()->arcs[0]->optimalCapacity(), 0u);
        mode().setGraphMGCapacity(nullptr);
    }
}

// No graph is installed here. The log shows that all three handlers ran, while a single box
// appears among them.
TEST_F(CapacitySizingCommands, CommandsOfAnotherKindDoNothing)
{
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    window.ui.actionOptimizationsLIDOptimalCapacitySizing->trigger();
    window.ui.actionOptimizationsShowCapacitySizing->trigger();
    EXPECT_EQ(warnings(), QStringList({"Optimal Capacity Sizing: DONE"}));
    EXPECT_EQ(window.takeLog(), "onMenuOptimizationsMEGOptimalCapacitySizing()\n\n"
                                "onMenuOptimizationsLIDOptimalCapacitySizing()\n\n"
                                "onMenuOptimizationsShowCapacitySizing()\n");
}

TEST_F(CapacitySizingCommands, LidReconvergentPathsGetTheRoomTheyLack)
{
    // In a LID a station and its back station always hold two tokens on two
    // arcs; only the circuit down one path of the diamond and back along the
    // other is slow: 2 tokens on 4 arcs against the target 1/1.
    lid.nodes<ShellNode>(4).arc(0, 1, 0).arc(1, 3, 0).arc(0, 2, 1).arc(2, 3, 1);
    mode().setGraphLID(lid.release());
    window.ui.actionOptimizationsLIDOptimalCapacitySizing->trigger();
    EXPECT_EQ(warnings(), QStringList({"Optimal Capacity Sizing: DONE"}));
    // The slow circuit asks 4 * 1 - 2 * 1 = 2 units at the target 1/1. The opposite one, down the
    // lower path and back along the upper, holds 1 + 1 + 2 + 2 = 6 tokens on 4 arcs and asks for
    // nothing.
    EXPECT_DOUBLE_EQ(sizing().objective, 2.0);
    EXPECT_EQ(totalAdded(), 2);
    const GraphLID &graph = *mode().graphLID();
    for (std::size_t j = 0; j < 4; ++j) {
        // A station and its back station get the same capacity: the two slots they start from plus
        // the units of their column.
        const unsigned int expected = 2u + static_cast<unsigned int>(sizing().additionalCapacities[j]);
        EXPECT_EQ(graph.arcs[j]->capacity, expected) << j;
        EXPECT_EQ(graph.arcs_backpressure[j]->capacity, expected) << j;
    }
    // Each kind of graph fills its own map from edge to arc, so after a LID run the map of places
    // must be empty.
    EXPECT_EQ(sizing().mapEdgesRelayStation.size(), 8u);
    EXPECT_TRUE(sizing().mapEdgesPlace.empty());
    // Each step prints as [node:edge], with b after a back arc. Edges are numbered in pairs, arc j
    // as 2j and its back arc as 2j + 1, so 7 and 5 are the back stations of arcs 3 and 2.
    EXPECT_NE(out.text().find("Circuit:[0:0]->[1:2]->[3:7]b->[2:5]b Throughput 2 / 4\n"), std::string::npos);

    window.ui.actionOptimizationsShowCapacitySizing->trigger();
    EXPECT_EQ(warnings().back(), "DONE: You can see added latencies in red and unmodified in blue\n There is 0 "
                                 "additional capacities");
}

// The same command is triggered before and after a run, so the order of the three triggers is what
// is tested: the first is refused, the last accepted.
TEST_F(CapacitySizingCommands, ShowCapacitySizingAsksForARunOnTheCurrentGraph)
{
    mg.nodes(2).arc(0, 1, 0, 1);
    mode().setGraphMGCapacity(mg.release());
    window.ui.actionOptimizationsShowCapacitySizing->trigger();
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    window.ui.actionOptimizationsShowCapacitySizing->trigger();
    EXPECT_EQ(warnings(),
              QStringList({"Warning: You need to run Optimal Capacity Sizing before showing results",
                           "Optimal Capacity Sizing: DONE",
                           "DONE: You can see added latencies in red and unmodified in blue\n There is 0 additional "
                           "capacities"}));
}

// Calls init() alone, without a sizing run, to pin down the capacities a LID begins with: 2 on the
// back stations and 0 on the forward ones.
TEST_F(CapacitySizingCommands, BackStationsOfALidStartWithTwoSlots)
{
    lid.nodes<ShellNode>(2).ring({0, 1}, 1);
    lid.graph()->init();
    for (const RelayStation *back : lid.graph()->arcs_backpressure)
        EXPECT_EQ(back->capacity, 2u);
    for (const RelayStation *forward : lid.graph()->arcs)
        EXPECT_EQ(forward->capacity, 0u);
}

// A search that meets its memory limit must end the run before anything is sized, whichever of the
// two searches it is.
TEST_F(CapacitySizingCommands, SearchStoppedEarlySizesNothingAndKeepsTheGraph)
{
    struct Case {
        const char *name;
        bool closed; // an arc 3 -> 0 gives the graph without back arcs circuits
        std::size_t limit;
    };
    const Case cases[] = {
        {"the search without back arcs stops", true, 0},
        // Without forward circuits the first search stores nothing; the
        // second finds five slow circuits.
        {"the search of the slow circuits stops", false, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMGCapacity> graph;
        graph.nodes(4).arc(0, 1, 0, 1).arc(1, 3, 0, 1).arc(0, 2, 1, 1).arc(2, 3, 1, 1);
        // Closes both paths into forward circuits, which gives the search without back arcs
        // something to find and so something to stop at.
        if (c.closed)
            graph.arc(3, 0, 1, 2);
        mode().setGraphMGCapacity(graph.release());
        // Taken before the run, so the checks below look at the graph that was handed in.
        GraphMGCapacity &sized = *mode().graphMGCapacity();
        // The window keeps one sizing for both cases, so the limit has to be set anew each time.
        sizing().circuitSearch.memoryLimit = c.limit;
        const int boxes = warnings().size();
        window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
        ASSERT_EQ(warnings().size(), boxes + 2);
        // Start and end are compared and the middle of the message is left open, so the test does
        // not depend on how far the search got.
        EXPECT_TRUE(warnings()[boxes].startsWith("Optimal Capacity Sizing: The circuit search stopped after "))
            << warnings()[boxes].toStdString();
        EXPECT_TRUE(warnings()[boxes].endsWith("The graph and the drawing are left as they were."));
        EXPECT_EQ(sizing().circuitsStop, CircuitSearchStop::MemoryLimit);
        EXPECT_TRUE(sizing().additionalCapacities.empty());
        EXPECT_TRUE(sized.backpressure_initialized) << "the back arcs are there as before";
        EXPECT_EQ(sized.arcs_backpressure.size(), sized.arcs.size());
        for (const PlaceCapacity *place : sized.arcs)
            EXPECT_EQ(place->optimalCapacity(), 0u) << "no capacity was sized";
        mode().setGraphMGCapacity(nullptr);
    }
}

/// The sizing program of the last run as written (one row per slow circuit
/// over the columns of its back arcs), for an exhaustive search.
ExhaustiveProgram writtenProgram(const CapacitySizing &run, const GraphMGCapacity &graph)
{
    const std::vector<PlaceCapacity *> &back = graph.arcs_backpressure;
    // Every column costs 1, so the objective of this program is the plain total of added units.
    ExhaustiveProgram program(false, std::vector<std::int64_t>(back.size(), 1));
    const CapacitySizing::Ratio target = run.maxThroughput;
    for (const CapacitySizing::Circuit &circuit : run.sizingCircuits) {
        std::int64_t tokens = 0;
        std::vector<int> columns;
        for (const auto &[node, edge] : circuit) {
            const PlaceCapacity *place = run.mapEdgesPlace[static_cast<std::size_t>(edge)];
            // Tokens count for forward and back places alike, while a column is added for back
            // places alone, as no other arc can receive units.
            tokens += place->initialTokens();
            const auto found = std::find(back.begin(), back.end(), place);
            if (found != back.end())
                columns.push_back(static_cast<int>(found - back.begin()));
        }
        // Whole-number form of (tokens + units) / arcs >= first / second: second * units >= arcs *
        // first - tokens * second. With 3 arcs, 1 token and a target of 1/2, the row reads 2 *
        // units >= 3 - 2 = 1, so one unit is needed.
        program.addRow(columns, target.second,
                       static_cast<std::int64_t>(circuit.size()) * target.first - tokens * target.second);
    }
    return program;
}

TEST_F(CapacitySizingCommands, SizesSmallGraphsAsAnExhaustiveSearchDoes)
{
    // Random graphs of 4 nodes and 4 to 6 places of 1 or 2 slots holding 0
    // or 1 token; those that need sizing.
    std::mt19937 random(4511);
    std::uniform_int_distribution<int> placeCount(4, 6), anyNode(0, 3), tokens(0, 1), room(1, 2);
    int checked = 0;
    // Ends after 40 graphs that needed sizing, or after 300 tries, so a change that sizes too few
    // graphs cannot loop for ever.
    for (int n = 0; n < 300 && checked < 40; ++n) {
        SCOPED_TRACE(n);
        ModelGraph<GraphMGCapacity> graph;
        graph.nodes(4);
        for (int p = placeCount(random); p > 0; --p) {
            // The ends are drawn independently, so self loops and parallel places occur too.
            const int from = anyNode(random), to = anyNode(random);
            // Drawn ahead of the call below because the order in which arguments are evaluated is
            // unspecified. With a single draw left inside the call, the sequence of random numbers
            // stays fixed.
            const auto held = static_cast<unsigned int>(tokens(random));
            graph.arc(static_cast<std::size_t>(from), static_cast<std::size_t>(to), held,
                      static_cast<unsigned int>(room(random)));
        }
        mode().setGraphMGCapacity(graph.release());
        window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
        const GraphMGCapacity &sized = *mode().graphMGCapacity();
        // An empty list is a graph that needed no units; it does not count towards the 40.
        if (!sizing().additionalCapacities.empty()) {
            ++checked;
            const ExhaustiveProgram exhaustive = writtenProgram(sizing(), sized);
            std::vector<double> units(sizing().additionalCapacities.begin(), sizing().additionalCapacities.end());
            // Must hold before the totals are compared: units that miss a row could have a total
            // below the optimum.
            ASSERT_TRUE(exhaustive.feasible(units));
            EXPECT_EQ(exhaustive.objectiveOf(units), exhaustive.optimum());
            EXPECT_DOUBLE_EQ(sizing().objective, static_cast<double>(totalAdded()));
        }
        mode().setGraphMGCapacity(nullptr);
    }
    // The loop can also end on its 300 tries; this makes sure that the comparison really took
    // place 40 times.
    EXPECT_EQ(checked, 40);
}

/// The least total of units that meets every slow circuit of the last run
/// on a graph of at most three back arcs, worked out without a solver: a
/// circuit through the back arcs S asks sum of x_j over S >= ceil(rhs /
/// coefficient), so that only the largest demand b_S of each S counts. For
/// a given x_0 the other two take max(c_1 + c_2, c_12) at least, c the
/// demands that x_0 leaves, and that total is convex in x_0: the least
/// whole x_0 of a difference of at least 0 gives the optimum.
std::int64_t sizingOptimum(const CapacitySizing &run, const GraphMGCapacity &graph)
{
    const std::vector<PlaceCapacity *> &back = graph.arcs_backpressure;
    // An expectation rather than an assertion, because gtest's fatal assertions need a function
    // that returns void.
    EXPECT_LE(back.size(), 3u);
    // Indexed by a set of back arcs, one bit for each: a circuit through back arcs 0 and 2 lands
    // in demand[1 + 4] = demand[5]. Three bits are why three back arcs are the limit.
    std::int64_t demand[8] = {};
    for (const CapacitySizing::Circuit &circuit : run.sizingCircuits) {
        std::int64_t tokens = 0;
        int set = 0;
        for (const auto &[node, edge] : circuit) {
            const PlaceCapacity *place = run.mapEdgesPlace[static_cast<std::size_t>(edge)];
            tokens += place->initialTokens();
            const auto found = std::find(back.begin(), back.end(), place);
            if (found != back.end())
                set |= 1 << (found - back.begin());
        }
        const std::int64_t coefficient = run.maxThroughput.second;
        const std::int64_t rhs = std::int64_t(circuit.size()) * run.maxThroughput.first - tokens * coefficient;
        // Adding coefficient - 1 before the division rounds up: a right side of 5 with coefficient
        // 3 gives 7 / 3 = 2 units. Of several circuits through the same set the largest demand
        // wins.
        demand[set] = std::max(demand[set], (rhs + coefficient - 1) / coefficient);
    }
    // What remains of a demand once given units are in place, not below 0, so that a surplus on
    // one arc does not lower the others.
    const auto left = [](std::int64_t need, std::int64_t given) { return std::max<std::int64_t>(0, need - given); };
    const auto total = [&demand, &left](std::int64_t x0) {
        // Back arc 1 must meet its own demand, index 2, and whatever the circuits it shares with
        // arc 0, index 3, still lack after x0.
        const std::int64_t c1 = std::max(demand[2], left(demand[3], x0));
        const std::int64_t c2 = std::max(demand[4], left(demand[5], x0));
        const std::int64_t c12 = std::max(demand[6], left(demand[7], x0));
        // With c1 = 1, c2 = 2 and c12 = 5 the pair needs 5 units: 3 for the single demands and 2
        // more on either arc.
        return x0 + std::max(c1 + c2, c12);
    };
    // x0 cannot go below the demand of the circuits that use back arc 0 alone.
    std::int64_t low = demand[1];
    // From the largest demand on, x0 has nothing left to save on the other arcs and each further
    // unit just adds one to the total, so a least total lies at or below it.
    std::int64_t high = std::max(low, *std::max_element(demand, demand + 8));
    // The middle rounds down and stays below high, so middle + 1 is still within the range and
    // each turn shrinks it until low equals high.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (total(middle + 1) - total(middle) >= 0)
            high = middle;
        else
            low = middle + 1;
    }
    return total(low);
}

TEST_F(CapacitySizingCommands, SizesPlacesOfMillionsOfTokensExactly)
{
    // Tokens and capacities of 1e6 to 1e8, where lp_solve's tolerance is
    // a unit or more: every slow circuit must still get all it asks, in
    // whole units, and the total must be the least.
    struct Place {
        std::size_t from;
        std::size_t to;
        unsigned int tokens;
        unsigned int capacity;
    };
    struct Case {
        const char *name;
        std::size_t nodes;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"two nodes, three places", 2, {{0, 1, 0, 99999989}, {1, 0, 150000001, 150000001}, {0, 1, 3, 70000003}}},
        {"a ring of three", 3, {{0, 1, 33333334, 50000000}, {1, 2, 0, 100000000}, {2, 0, 66666667, 66666667}}},
        {"two nodes, a million tokens", 2, {{0, 1, 1000000, 1000001}, {1, 0, 2000003, 2000003}, {1, 0, 5, 3000000}}},
        {"a ring of three, one tight place",
         3,
         {{0, 1, 123456789, 123456790}, {1, 2, 7, 80000000}, {2, 0, 2, 100000000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMGCapacity> graph;
        graph.nodes(c.nodes);
        for (const Place &place : c.places)
            graph.arc(place.from, place.to, place.tokens, place.capacity);
        mode().setGraphMGCapacity(graph.release());
        // The captured text grows over the cases. Searching from its present length keeps the line
        // of an earlier case from passing for this one.
        const std::size_t optimal = out.text().size();
        window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
        EXPECT_NE(out.text().find("lp_solve: An optimal solution was obtained\n", optimal), std::string::npos);
        const GraphMGCapacity &sized = *mode().graphMGCapacity();
        ASSERT_FALSE(sizing().additionalCapacities.empty()) << "a graph that needs sizing";
        // Doubles hold whole numbers of this size exactly, so the check below is not blurred by
        // rounding.
        const std::vector<double> units(sizing().additionalCapacities.begin(), sizing().additionalCapacities.end());
        EXPECT_TRUE(writtenProgram(sizing(), sized).feasible(units)) << "every slow circuit gets what it asks";
        // Together with the check above this leaves no slack: the units satisfy every row, and
        // their total is the least that can.
        EXPECT_EQ(totalAdded(), sizingOptimum(sizing(), sized));
        EXPECT_DOUBLE_EQ(sizing().objective, static_cast<double>(totalAdded()));
        mode().setGraphMGCapacity(nullptr);
    }
}

TEST_F(CapacitySizingCommands, TerminationSignalStopsTheSizingProgram)
{
    // The diamond of ReconvergentPathsNeedUnitsOnEveryBackArcOfTheSlowCircuits:
    // too small for its searches to report, so its program is the first to
    // hear of the signal.
    mg.nodes(4).arc(0, 1, 0, 1).arc(1, 3, 0, 1).arc(0, 2, 1, 1).arc(2, 3, 1, 1);
    mode().setGraphMGCapacity(mg.release());
    // Has to exist before the signal is raised, since the default action of SIGTERM would end the
    // test process.
    const TerminationSignals termination;
    // std::raise returns after the handler has run, so the signal is already recorded when the
    // command starts.
    std::raise(SIGTERM);
    window.ui.actionOptimizationsMEGOptimalCapacitySizing->trigger();
    EXPECT_EQ(warnings(), QStringList({"Optimal Capacity Sizing: Solving the program of the circuits was cancelled. "
                                       "The graph and the drawing are left as they were.",
                                       "Optimal Capacity Sizing: DONE"}));
    EXPECT_TRUE(sizing().additionalCapacities.empty());
    const GraphMGCapacity &graph = *mode().graphMGCapacity();
    EXPECT_EQ(graph.arcs_backpressure.size(), graph.arcs.size()) << "the back arcs are there as before";
    for (const PlaceCapacity *place : graph.arcs)
        EXPECT_EQ(place->optimalCapacity(), 0u) << "no capacity was sized";
}

} // namespace
