/*
 * Tests the simulation and scheduling commands of the main window on graphs built in memory. A
 * test installs a graph in the scene's mode object, triggers a menu action and then compares the
 * log, the dialogs shown, the console output and the firing words stored in the nodes. The run
 * commands prepare the graph first and then step it until a state returns, the bound or ceiling is
 * reached, or the user cancels. The scheduling commands instead write a policy into the graph and
 * move a check mark. Dialog answers must be queued before the action is triggered, since the
 * dialogs open while it runs.
 */
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelObjects.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace vaxlor::test;

namespace {

/// S feeds T, which also waits for a place nobody fills: the place between
/// them gains a token at every step, so no state ever comes back.
GraphMG *unboundedGraph(ModelObjects &objects)
{
    auto *graph = new GraphMG;
    auto *s = objects.make<NodeMG>("S");
    auto *t = objects.make<NodeMG>("T");
    Place *fed = objects.make<Place>("fed");
    Place *starved = objects.make<Place>("starved");
    // S has no inputs, so nothing holds it back and it fires at every step. T needs a token from
    // both places and starved stays empty, so nothing is ever taken from fed: after 200 steps it
    // holds 200 tokens.
    s->outputs.push_back(fed);
    t->inputs = {fed, starved};
    graph->nodes = {s, t};
    // The order matters to the tests, which read S as node 0 and fed as arc 0.
    graph->arcs = {fed, starved};
    return graph;
}

class SimulationCommands : public ::testing::Test {
protected:
    DiagramSceneMyMode &mode() { return *window._scene->mode; }
    // The word is written as the initial part followed by the periodic part in brackets. "101(01)"
    // means fire, pause, fire, and then pause and fire for ever.
    std::string firstWord(NodeExecutable *node) const { return node->_schedule.toString(); }

    ModelObjects objects;
    ScriptedPrompts prompts;
    MainWindowProbe window;
    // The two captures are built after the window, so what is printed during its construction does
    // not mix with the output the tests compare.
    StreamCapture out{std::cout};
    StreamCapture err{std::cerr};
};

TEST_F(SimulationCommands, RunFindsTheFixPointOfEveryGraphKind)
{
    struct Case {
        const char *name;
        // Each graph kind has its own setter, getter and node type. The function hides these
        // differences and returns the first node, whose word is checked after the run.
        std::function<NodeExecutable *(DiagramSceneMyMode &, ModelObjects &)> install;
    };
    const Case cases[] = {
        {"MG",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphMG(turnTakingRing<GraphMG, NodeMG>(o));
             return m.graphMG()->nodes[0];
         }},
        {"MG with capacity",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphMGCapacity(turnTakingRing<GraphMGCapacity, NodeMGCapacity>(o));
             return m.graphMGCapacity()->nodes[0];
         }},
        {"SDF",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphSDF(turnTakingRing<GraphSDF, NodeSDF>(o));
             return m.graphSDF()->nodes[0];
         }},
        {"SDF with capacity",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphSDFCapacity(turnTakingRing<GraphSDFCapacity, NodeSDFCapacity>(o));
             return m.graphSDFCapacity()->nodes[0];
         }},
        {"uniform SDF",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphUniformSDF(turnTakingRing<GraphUniformSDF, NodeUniformSDF>(o));
             return m.graphUniformSDF()->nodes[0];
         }},
        {"uniform SDF with capacity",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphUniformSDFCapacity(turnTakingRing<GraphUniformSDFCapacity, NodeUniformSDFCapacity>(o));
             return m.graphUniformSDFCapacity()->nodes[0];
         }},
        {"LID",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphLID(turnTakingRing<GraphLID, ShellNode>(o));
             return m.graphLID()->nodes[0];
         }},
        {"KMEG",
         [](DiagramSceneMyMode &m, ModelObjects &o) -> NodeExecutable * {
             m.setGraphKMEG(turnTakingRing<GraphKMEG, NodeTransitionKMEG>(o));
             return m.graphKMEG()->nodes[0];
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NodeExecutable *first = c.install(mode(), objects);
        // Prompts pile up over the rows, so the row's own boxes are found by counting from here.
        const std::size_t shownBefore = prompts.shown().size();
        // Drops what was logged so far, which leaves the entry of this run alone in the
        // comparison.
        window.takeLog();
        window.ui.actionSimulationRun->trigger();
        EXPECT_EQ(window.takeLog(), "onMenuSimulationRun()\n");
        // A run shows two boxes, the progress dialog and then the result. The test stops here if
        // they are missing, because the next lines index into the list.
        ASSERT_EQ(prompts.shown().size(), shownBefore + 2);
        EXPECT_EQ(prompts.shown()[shownBefore].kind, "progress");
        const ScriptedPrompts::Shown &box = prompts.shown().back();
        EXPECT_EQ(box.kind, "warning");
        EXPECT_EQ(box.title, "Fix Point Found");
        // In the ring the two nodes take turns, so the starting marking is back after two steps:
        // it is state 0 and again state 2. The first node accordingly fires at every second step,
        // beginning with the first.
        EXPECT_EQ(box.text, "Period starts at index 0 and ends at index 2");
        EXPECT_EQ(firstWord(first), "101(01)");
    }
}

TEST_F(SimulationCommands, RunPreparesAMarkedGraphBeforeSearching)
{
    mode().setGraphMG(turnTakingRing<GraphMG, NodeMG>(objects));
    window.ui.actionSimulationRun->trigger();
    // Searching backwards from position 0 tests whether the text begins with this line.
    EXPECT_EQ(out.text().rfind("Graph conversion done\n", 0), 0u) << out.text();
    // Comparing the two positions shows that the firing rule was examined before the first step
    // was taken.
    EXPECT_LT(out.text().find("Pure ASAP firing rule works"), out.text().find("Step 1\n"));
    EXPECT_NE(mode().graphMG()->lastEqualization, nullptr);
}

TEST_F(SimulationCommands, RunWithoutGraphOnlyLogs)
{
    window.takeLog();
    window.ui.actionSimulationRun->trigger();
    // This selects the SDF kind without supplying a graph. The command must look at the graph
    // itself and not just at the kind, and again do nothing but log.
    mode().setGraphKind(3);
    window.ui.actionSimulationRun->trigger();
    EXPECT_EQ(window.takeLog(), "onMenuSimulationRun()\n\nonMenuSimulationRun()\n");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(SimulationCommands, CancellingTheRunLeavesTheWordsAsTheStepsLeftThem)
{
    mode().setGraphMG(unboundedGraph(objects));
    // The progress dialog reports its own cancellation once it reaches this value. Progress is
    // reported every 100 steps, so the dialog sees 100 and then 200.
    prompts.cancelProgressAt(200);
    window.ui.actionSimulationRun->trigger();
    EXPECT_EQ(prompts.progressValues(), (std::vector<int>{100, 200}));
    const ScriptedPrompts::Shown &box = prompts.shown().back();
    EXPECT_EQ(box.title, "Fix Point Not Found");
    EXPECT_EQ(box.text,
              "The search was cancelled after 200 steps. The firing words of the nodes are left as they were.");
    const NodeMG *source = mode().graphMG()->nodes[0];
    // The steps already taken are kept. The source fired 200 times, its word has 200 initial
    // letters and no periodic part, and the arc behind it holds the 200 tokens.
    EXPECT_EQ(source->_schedule.init.size(), 200u);
    EXPECT_TRUE(source->_schedule.periodic.empty());
    EXPECT_EQ(mode().graphMG()->arcs[0]->tokens(), 200u);
}

TEST_F(SimulationCommands, RunGivesUpAtItsStepCeiling)
{
    mode().setGraphMG(unboundedGraph(objects));
    window.ui.actionSimulationRun->trigger();
    // No state of this graph returns, so the search can end only at its ceiling of 100000 steps.
    EXPECT_EQ(prompts.progressValues().back(), 100000);
    EXPECT_EQ(prompts.shown().back().title, "Fix Point Not Found");
    EXPECT_EQ(prompts.shown().back().text,
              "No period found after 100000 steps. The firing words of the nodes are left as they were.");
    // Reaching the ceiling is also reported on the error stream. A bounded run that ends at the
    // user's own bound writes nothing there.
    EXPECT_EQ(err.text(), "No period found after 100000 steps\n");
    EXPECT_EQ(mode().graphMG()->nodes[0]->_schedule.init.size(), 100000u);
}

TEST_F(SimulationCommands, BoundedRunStopsAtItsBoundWithoutAPeriod)
{
    mode().setGraphMG(turnTakingRing<GraphMG, NodeMG>(objects));
    // The ring needs two steps to come back to its first state, so a bound of 1 ends the search
    // before a period can be seen.
    prompts.answerInteger(1);
    window.takeLog();
    window.ui.actionSimulationBoundedRun->trigger();
    EXPECT_EQ(window.takeLog(), "onMenuSimulationBoundedRun()\n");
    // The boxes are the question for the bound, the progress dialog and the result, in that order.
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[0].kind, "integer");
    EXPECT_EQ(prompts.shown()[0].title, "Bounded Run");
    EXPECT_EQ(prompts.shown()[0].text, "How many steps ?");
    EXPECT_EQ(prompts.shown()[2].title, "Fix Point Not Found");
    EXPECT_EQ(prompts.shown()[2].text,
              "No period found after 1 step. The firing words of the nodes are left as they were.");
    // One step was taken and the first node fired in it. The brackets are empty because no period
    // was found.
    EXPECT_EQ(firstWord(mode().graphMG()->nodes[0]), "1()");
    EXPECT_EQ(err.text(), "");
}

TEST_F(SimulationCommands, BoundedRunWithTheDefaultBoundFindsAShortPeriod)
{
    // Nothing can fire: the states repeat from index 0 with period 1.
    GraphSDF *graph = turnTakingRing<GraphSDF, NodeSDF>(objects);
    // This takes away the ring's token. With nothing able to fire, the state after one step equals
    // the starting state, which gives the period from 0 to 1.
    graph->arcs[1]->setInitialTokens(0);
    mode().setGraphSDF(graph);
    prompts.answerInteger(500);
    window.ui.actionSimulationBoundedRun->trigger();
    EXPECT_EQ(prompts.shown().back().text, "Period starts at index 0 and ends at index 1");
    // The search stops once the period is known, far below the bound of 500.
    EXPECT_EQ(out.text().find("Step 4"), std::string::npos) << "three steps";
    EXPECT_EQ(firstWord(graph->nodes[0]), "00(0)");
}

TEST_F(SimulationCommands, CancelledBoundedRunStillPreparesButDoesNotSearch)
{
    mode().setGraphMG(turnTakingRing<GraphMG, NodeMG>(objects));
    // An answer without a value stands for a cancelled dialog.
    prompts.answerInteger(std::nullopt);
    window.ui.actionSimulationBoundedRun->trigger();
    // The conversion text is there although the bound was refused, while the missing "Step 1" and
    // the empty word show that no step was taken.
    EXPECT_EQ(out.text().rfind("Graph conversion done\n", 0), 0u);
    EXPECT_EQ(out.text().find("Step 1"), std::string::npos);
    EXPECT_EQ(prompts.shown().size(), 1u) << "the bound dialog only";
    EXPECT_EQ(firstWord(mode().graphMG()->nodes[0]), "()");
}

/// S, without inputs, feeds T, which takes turns with U on the ring T -> U -> T.
GraphKMEG *sourceFedRing(ModelObjects &objects)
{
    auto *graph = new GraphKMEG;
    auto *s = objects.make<NodeTransitionKMEG>("S");
    auto *t = objects.make<NodeTransitionKMEG>("T");
    auto *u = objects.make<NodeTransitionKMEG>("U");
    Place *fed = objects.make<Place>("fed");
    Place *tu = objects.make<Place>("tu");
    Place *ut = objects.make<Place>("ut", 1);
    // S fires without waiting for anything, while T has to wait for U between two firings. Tokens
    // therefore gather in fed without limit, and a search that counted this place in the state
    // would find no repetition.
    s->outputs = {fed};
    t->inputs = {fed, ut};
    t->outputs = {tu};
    u->inputs = {tu};
    u->outputs = {ut};
    graph->nodes = {s, t, u};
    graph->arcs = {fed, tu, ut};
    return graph;
}

TEST_F(SimulationCommands, KMEGRunWarnsOfInputNodesFirstAndIgnoresTheBound)
{
    struct Case {
        const char *name;
        std::optional<int> bound;
        std::vector<QString> titles;
    };
    // The confirmed row gives a bound of 1 and still expects a period ending at index 2, so the
    // search went past the bound. The cancelled row shows that the warning about input nodes
    // appears even then, but that no search follows.
    const Case cases[] = {
        {"confirmed", 1, {"Bounded Run", "Input Nodes Found", "Searching the periodic regime...", "Fix Point Found"}},
        {"cancelled", std::nullopt, {"Bounded Run", "Input Nodes Found"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new set of prompts for each row keeps the dialogs of the previous row out of the list
        // of titles.
        ScriptedPrompts scripted;
        mode().setGraphKMEG(sourceFedRing(objects));
        scripted.answerInteger(c.bound);
        window.ui.actionSimulationBoundedRun->trigger();
        std::vector<QString> titles;
        for (const ScriptedPrompts::Shown &shown : scripted.shown())
            titles.push_back(shown.title);
        EXPECT_EQ(titles, c.titles);
        if (c.bound) {
            // Leaving the output place of S out of the state makes only the ring count, and its
            // marking returns after two steps.
            EXPECT_EQ(scripted.shown()[1].text,
                      "There is input nodes, removing associated output places from the state encoding");
            EXPECT_EQ(scripted.shown().back().text, "Period starts at index 0 and ends at index 2");
        }
    }
}

TEST_F(SimulationCommands, SchedulingCommandsWriteThePolicyAndMoveTheCheckMark)
{
    // A row holds the action, its log entry, the firing mode expected in a marked graph, the
    // periodic flag expected when it was true and when it was false beforehand, and the title of
    // the reminder box, empty if none appears.
    struct Case {
        QAction *Ui_MainWindow::*action;
        QString log;
        int firingMode;
        bool periodicAfterTrue;
        bool periodicAfterFalse;
        QString box;
    };
    // The ASAP command clears the periodic flag and the periodic command sets it. The weighted
    // command leaves it alone, which is why its two expected values differ: true stays true and
    // false stays false.
    const Case cases[] = {
        {&Ui_MainWindow::actionSchedulingAsap, "onMenuSchedulingAsap()\n", 0, false, false, ""},
        {&Ui_MainWindow::actionSchedulingPeriodic, "onMenuSchedulingPeriodic()\n", 1, true, true,
         "Periodic Scheduling"},
        {&Ui_MainWindow::actionSchedulingWeightedAsap, "onMenuSchedulingWeightedAsap()\n", 1, true, false,
         "Weighted ASAP Scheduling"},
    };
    // Returns the address of the flag inside the graph installed at that moment. The graph of that
    // kind must be set first, and the pointer is fetched anew after each change of graph.
    auto periodicOf = [this](int kind) {
        switch (kind) {
        case 3:
            return &mode().graphSDF()->periodicScheduling;
        case 5:
            return &mode().graphUniformSDF()->periodicScheduling;
        default:
            return &mode().graphKMEG()->periodicScheduling;
        }
    };
    for (const Case &c : cases) {
        QAction *own = window.ui.*c.action;
        SCOPED_TRACE(own->objectName().toStdString());
        // Triggers the action and checks what holds for any graph: the log entry, the box and the
        // check marks. A failed assertion in here leaves this function but not the whole test.
        auto run = [&] {
            const std::size_t before = prompts.shown().size();
            window.takeLog();
            own->trigger();
            EXPECT_EQ(window.takeLog(), c.log);
            if (c.box.isEmpty()) {
                EXPECT_EQ(prompts.shown().size(), before);
            } else {
                ASSERT_EQ(prompts.shown().size(), before + 1);
                EXPECT_EQ(prompts.shown().back().title, c.box);
                EXPECT_EQ(prompts.shown().back().text,
                          "Do not forget to Check graph in case of SDF, UniformSDF and KMEG");
            }
            // The three actions behave as one choice: the triggered one is checked and the other
            // two are not.
            for (QAction *action : {window.ui.actionSchedulingAsap, window.ui.actionSchedulingPeriodic,
                                    window.ui.actionSchedulingWeightedAsap})
                EXPECT_EQ(action->isChecked(), action == own) << action->objectName().toStdString();
        };
        mode().setGraphMG(new GraphMG);
        // None of the commands writes 2, so any expected value proves that the mode was really
        // written.
        mode().graphMG()->firingMode = 2;
        run();
        EXPECT_EQ(mode().graphMG()->firingMode, c.firingMode);
        for (int kind : {3, 5, 8}) {
            SCOPED_TRACE(kind);
            if (kind == 3)
                mode().setGraphSDF(new GraphSDF);
            else if (kind == 5)
                mode().setGraphUniformSDF(new GraphUniformSDF);
            else
                mode().setGraphKMEG(new GraphKMEG);
            // Starting from both values separates a command that writes the flag from one that
            // keeps it.
            for (bool before : {true, false}) {
                *periodicOf(kind) = before;
                run();
                EXPECT_EQ(*periodicOf(kind), before ? c.periodicAfterTrue : c.periodicAfterFalse);
            }
        }
        // Graphs without a policy change nothing but still show the box.
        mode().setGraphLID(new GraphLID);
        run();
        // Kind 0 stands for no graph at all. The command still has to log, show its box and move
        // the check mark.
        mode().setGraphKind(0);
        run();
    }
}

} // namespace
