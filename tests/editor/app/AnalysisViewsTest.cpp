/*
 * Triggers the menu actions for equalization, circuits, components, schedule clustering,
 * compression and the scheduling report on small graphs, then checks what the user gets to see. A
 * test usually builds a graph with a ModelGraph, releases it into the scene's mode and triggers an
 * action; the action fills one of the window's item models or opens a message box. Message boxes
 * and dialogs go through ScriptedPrompts, which records them and gives scripted answers, so an
 * answer has to be queued before the action that opens its dialog. Records of an equalization stay
 * on the graph as lastEqualization, and several tests check when such a record is kept, replaced
 * or refused. Widths, wrapping and modality are measured on the real dialogs while they are open.
 */
#include "analysis/Equalization.h"
#include "app/CheckGraphReport.h"
#include "app/TerminationSignals.h"
#include "editor/support/AnalysisModels.h"
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDFCapacity.h"
#include "model/NodeLI.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <numeric>
#include <set>
#include <string>

using namespace vaxlor::test;

namespace {

/// The texts of a model's rows, cell by cell.
std::vector<QStringList> rows(const QStandardItemModel *model)
{
    // A model without rows gives an empty vector, even if it has columns. Cells are read in the
    // default display role, so colours and other roles have to be checked on the model itself.
    std::vector<QStringList> result;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->data(model->index(row, column)).toString());
        result.push_back(cells);
    }
    return result;
}

// Fixture with one main window per test, the scripted prompts it talks to, and a builder for the
// usual marked graph. Tests that go through several graphs declare their own ModelGraph in the
// loop and leave mg unused.
class AnalysisViews : public ::testing::Test {
protected:
    // Looked up through the window at each call instead of being kept in a field, so it follows
    // the scene the window has at that moment.
    DiagramSceneMyMode &mode() { return *window._scene->mode; }
    /// Runs a view whose dialog the user closes at once.
    void runView(QAction *action)
    {
        // The answer is queued first because trigger() returns only once the dialog has closed.
        // Use this only for views that do open a dialog; tests that expect a message box instead
        // call trigger() directly.
        prompts.answerDialog(QDialog::Accepted);
        action->trigger();
    }
    /// A ring of n nodes with one token, each node with a firing word, as
    /// the scene's equalized graph.
    void equalizeWordedRing(int n, const std::string &word = "1(0110)")
    {
        // Node numbers in ring order: n = 4 gives 0, 1, 2, 3, so the arcs run 0 -> 1 -> 2 -> 3 ->
        // 0. The single token makes the ratio of that one circuit 1 / n.
        std::vector<std::size_t> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        mg.nodes(static_cast<std::size_t>(n)).ring(order, 1);
        // The words are set through the builder before release() hands the graph over. They fill
        // the clustering table, while the equalization below fills the circuits table, so one call
        // prepares both views.
        for (int node = 0; node < n; ++node)
            mg.node(static_cast<std::size_t>(node))->_schedule.fromString(word);
        mode().setGraphMG(mg.release());
        mode().graphMG()->equalization(false);
    }
    /// How wide a view's table and dialog are while the dialog is open.
    struct OpenWidths {
        // Width of the columns added up, whether or not they fit.
        int columns = 0;
        // Width of the viewport, the part of the table that can be seen. No horizontal scrolling
        // is needed as long as columns <= shown.
        int shown = 0;
        int dialog = 0;
        // Available width of the screen the dialog is on, which leaves out areas such as a task
        // bar.
        int screen = 0;
    };
    // Measures inside the dialog's answer, since the sizes of interest are those the table has
    // while it is laid out on screen. All fields stay 0 if the view opens no dialog, which the
    // callers' lower bounds on the column widths then catch.
    OpenWidths widthsWhileOpen(QAction *view, const QTableView *table)
    {
        OpenWidths widths;
        // The callback writes to the local widths by reference, so it has to run before this
        // function returns; trigger() below sees to that by blocking until the dialog is answered.
        prompts.answerDialog([&](QDialog &dialog) {
            widths = {table->horizontalHeader()->length(), table->viewport()->width(), dialog.width(),
                      dialog.screen()->availableGeometry().width()};
            return int(QDialog::Accepted);
        });
        view->trigger();
        return widths;
    }
    // Titles or texts of the warning boxes shown so far in the test, oldest first. Any field other
    // than "title" gives the texts. The list keeps growing over a test, so expectations name the
    // whole sequence or an index in it.
    QStringList warnings(const QString &field) const
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown &box : prompts.shown("warning"))
            texts.append(field == "title" ? box.title : box.text);
        return texts;
    }

    // Builder for the test's graph. Its node() still reaches the nodes after release(), which the
    // compression test uses to read a word back.
    ModelGraph<GraphMG> mg;
    // Declared before the window, so it is constructed earlier and destroyed later: the window has
    // its scripted prompts for its whole lifetime.
    ScriptedPrompts prompts;
    MainWindowProbe window;
    StreamCapture out{std::cout};
    StreamCapture err{std::cerr};
};

TEST_F(AnalysisViews, EqualizationCommandsReportTheLatenciesTheyAdd)
{
    // Paths of one and of three arcs from node 0 to node 3: two latencies
    // even them out.
    mg.nodes(4).arc(0, 3, 0).arc(0, 1, 0).arc(1, 2, 0).arc(2, 3, 0).arc(3, 0, 4);
    // The circuit over the direct arc holds 4 tokens on 2 arcs, the one over nodes 1 and 2 holds 4
    // tokens on 4 arcs. Two latencies on the direct arc make it 4 on 4 as well, hence the 2 that
    // both commands report.
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsMEGEqualization->trigger();
    window.ui.actionOptimizationsMEGEqualizationBufMin->trigger();
    // The LID commands do not serve a marked graph.
    window.ui.actionOptimizationsLIDEqualization->trigger();
    // Three boxes for three commands: the LID command on a marked graph still shows its box, but
    // with nothing after the colon, so a missing result can be told from a count of 0.
    EXPECT_EQ(warnings("title"), QStringList({"Equalization", "Equalization", "Equalization"}));
    EXPECT_EQ(warnings("text"), QStringList({"Added latencies: 2", "Added latencies: 2", "Added latencies: "}));
    EXPECT_EQ(window.takeLog(), "onMenuOptimizationsMEGEqualization()\n\nonMenuOptimizationsMEGEqualizationBufMin()\n"
                                "\nonMenuOptimizationsLIDEqualization()\n");
}

// Runs the same action three times: without a record, with a matching one, and with one that has
// become stale. The first and the third must give the same warning.
TEST_F(AnalysisViews, ShowEqualizationNeedsARecordThatStillMatchesTheGraph)
{
    mg.nodes(2).ring({0, 1}, 1);
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsShowEqualization->trigger();
    GraphMG &graph = *mode().graphMG();
    // Called on the graph directly, not through the menu, so that no box of the Equalization
    // command gets into the expected list of warnings.
    graph.equalization(false);
    window.ui.actionOptimizationsShowEqualization->trigger();
    // The place 1 -> 0 is deleted from the drawing, and a new one joins
    // the same nodes: the kept record points to a place that is gone.
    Place replacement;
    replacement.setInitialTokens(1);
    // The ring creates 0 -> 1 and then 1 -> 0, so the last arc is the one to replace. The arc
    // list, the outputs of node 1 and the inputs of node 0 have to change together, or the graph
    // would contradict itself.
    graph.arcs.back() = &replacement;
    graph.nodes[1]->outputs = {&replacement};
    graph.nodes[0]->inputs = {&replacement};
    window.ui.actionOptimizationsShowEqualization->trigger();
    EXPECT_EQ(warnings("title"), QStringList({"Warning", "DONE", "Warning"}));
    EXPECT_EQ(warnings("text")[0], "You need to run Equalization before showing results");
    // A graph with a single circuit has no faster path to slow down, so the record is valid and
    // counts 0 latencies. That is a result of its own, unlike having no record.
    EXPECT_EQ(warnings("text")[1], "You can see added latencies in red and unmodified in blue\n There is 0 additional "
                                   "latencies");
    EXPECT_EQ(warnings("text")[2], warnings("text")[0]);

    // Nor has the circuits view anything to list, and it says why.
    window.ui.actionOptimizationsShowCircuits->trigger();
    // The model is emptied but keeps its four columns, so the headers survive a view that has
    // nothing to list.
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);
    EXPECT_EQ(window._circuitsModel->columnCount(), 4);
    ASSERT_EQ(prompts.shown("information").size(), 1u);
    EXPECT_EQ(prompts.shown("information")[0].text,
              "No circuit listed yet: Optimizations > MEG > Equalization lists them.");
    EXPECT_TRUE(prompts.shown("dialog").empty());
}

TEST_F(AnalysisViews, CircuitsViewListsTheKeptCircuitsWithTheirVerdicts)
{
    // A ring of two nodes with one token, one of four with two (the same
    // ratio) and one of two without any token.
    mg.nodes(8).ring({0, 1}, 1).ring({2, 3, 4, 5}, 0).ring({6, 7}, 0);
    // Arcs are numbered in the order they are made: 0 and 1 belong to the first ring, 2 to 5 to
    // the second, 6 and 7 to the third. Tokens on arcs 2 and 4 give the second ring its ratio of
    // 2/4.
    mg.arcAt(2)->setInitialTokens(1);
    mg.arcAt(4)->setInitialTokens(1);
    mode().setGraphMG(mg.release());
    // No equalization has run yet, so this trigger must not open a dialog. The count of exactly
    // one dialog further down depends on that.
    window.ui.actionOptimizationsShowCircuits->trigger();
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);

    mode().graphMG()->equalization(false);
    runView(window.ui.actionOptimizationsShowCircuits);
    // Columns are the circuit, its tokens over its arcs, and two verdicts. The ring without a
    // token has the least ratio, 0, so it alone is critical; 1/2 and 2/4 are equal but larger and
    // get NO.
    const std::vector<QStringList> expected{
        {" Node 0 Arc 0 Node 1 Arc 1 Node 0", "1/2", "NO", "NO"},
        {" Node 2 Arc 2 Node 3 Arc 3 Node 4 Arc 4 Node 5 Arc 5 Node 2", "2/4", "NO", "NO"},
        {" Node 6 Arc 6 Node 7 Arc 7 Node 6", "0/2", "YES", "YES"},
    };
    EXPECT_EQ(rows(window._circuitsModel), expected);
    // The ratio cell of the critical circuit is red. The same cell of another row must have no
    // foreground value at all, which leaves it in the view's default colour.
    const QModelIndex critical = window._circuitsModel->index(2, 1);
    EXPECT_EQ(window._circuitsModel->data(critical, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(window._circuitsModel->data(window._circuitsModel->index(0, 1), Qt::ForegroundRole).isValid());
    ASSERT_EQ(prompts.shown("dialog").size(), 1u);
    EXPECT_EQ(prompts.shown("dialog")[0].title, "Circuits List");
    // Clicking a row outside the list, or any row, changes nothing here.
    window.clickedListCircuits(window._circuitsModel->index(5, 0));
    window.clickedListCircuits(window._circuitsModel->index(0, 2));
}

TEST_F(AnalysisViews, CircuitsViewSaysWhyItListsNothing)
{
    // One way of ending up without a listed circuit: build makes the graph, run brings it to the
    // state in question after it is in the mode, and why is the text the user should read.
    struct Case {
        const char *name;
        std::function<void(ModelGraph<GraphMG> &)> build;
        std::function<void(GraphMG &)> run;
        QString why;
    };
    const Case cases[] = {
        {"a ring before any run", [](ModelGraph<GraphMG> &g) { g.nodes(2).ring({0, 1}, 1); }, [](GraphMG &) {},
         "No circuit listed yet: Optimizations > MEG > Equalization lists them."},
        // The pre-simulation of a single component keeps a record without circuits.
        {"a ring after a pre-simulation", [](ModelGraph<GraphMG> &g) { g.nodes(2).ring({0, 1}, 1); },
         [](GraphMG &graph) { graph.preSimulation(); },
         "No circuit listed yet: Optimizations > MEG > Equalization lists them."},
        {"an equalized chain", [](ModelGraph<GraphMG> &g) { g.nodes(2).arc(0, 1, 0); },
         [](GraphMG &graph) { graph.equalization(false); }, "The graph has no circuit."},
        {"a pre-simulation stopped at the memory limit",
         [](ModelGraph<GraphMG> &g) { g.nodes(3).ring({0, 1}, 1).arc(0, 1, 1).arc(1, 2, 0).arc(2, 2, 1); },
         [](GraphMG &graph) {
             // Nodes 0 and 1 form one component and the self-loop on node 2 another, so this is
             // not the single-component case above. A limit of 0 leaves no room for the circuits,
             // and the box must not claim that the graph has none.
             graph.circuitSearch.memoryLimit = 0;
             graph.preSimulation();
         },
         "The graph has more circuits than can be listed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMG> graph;
        c.build(graph);
        mode().setGraphMG(graph.release());
        c.run(*mode().graphMG());
        // The boxes add up over the cases, so each case compares with the count before its own
        // trigger.
        const std::size_t boxes = prompts.shown("information").size();
        window.ui.actionOptimizationsShowCircuits->trigger();
        ASSERT_EQ(prompts.shown("information").size(), boxes + 1);
        EXPECT_EQ(prompts.shown("information").back().title, "Circuits List");
        EXPECT_EQ(prompts.shown("information").back().text, c.why);
        EXPECT_EQ(window._circuitsModel->rowCount(), 0);
        // Takes the graph out of the mode before the next case builds its own, so that no record
        // carries over.
        mode().setGraphMG(nullptr);
    }
    EXPECT_TRUE(prompts.shown("dialog").empty());
}

/// The complete digraph on n nodes with one token per place: 16064 circuits
/// for n = 8, more than one report of the search.
void completeGraph(ModelGraph<GraphMG> &g, std::size_t n)
{
    g.nodes(n);
    // Self-loops are left out, which gives n * (n - 1) arcs: 56 for n = 8. Arcs are made by
    // source, then by target, so outputs[0] of node 0 leads to node 1 and outputs[1] of node 1 to
    // node 2. Circuits of k nodes number C(n, k) * (k - 1)!, which for n = 8 adds up to 28 + 112 +
    // 420 + 1344 + 3360 + 5760 + 5040 = 16064.
    for (std::size_t u = 0; u < n; ++u)
        for (std::size_t w = 0; w < n; ++w)
            if (u != w)
                g.arc(u, w, 1);
}

/// The initial tokens of the graph's arcs, in arcs order.
std::vector<unsigned int> markingOf(const GraphMG &graph)
{
    std::vector<unsigned int> tokens;
    for (const Place *place : graph.arcs)
        tokens.push_back(place->initialTokens());
    return tokens;
}

// Cancels the same command in each of its three phases on the same graph. Since a cancelled run
// must change nothing, the cases can follow each other without rebuilding, and a change left by
// one would show up in the next.
TEST_F(AnalysisViews, CancelledEqualizationLeavesTheGraphAndItsRecordAsTheyWere)
{
    completeGraph(mg, 8);
    mode().setGraphMG(mg.release());
    GraphMG &graph = *mode().graphMG();
    const std::vector<unsigned int> marking = markingOf(graph);
    // The record that a run (its pre-simulation) left.
    graph.preSimulation();
    // Both the address and a copy of the contents are kept: the address shows that the record was
    // not replaced by an equal one, the copy that it was not written to in place.
    Equalization *kept = graph.lastEqualization;
    ASSERT_NE(kept, nullptr);
    const std::vector<std::vector<int>> adjacency = kept->adjList;
    const int every = int(CircuitSearch::progressInterval);
    struct Case {
        const char *name;
        // Value of the progress dialog at which the scripted user presses cancel.
        int cancelAt;
        QString text;
    };
    // The search reports its 4096th, 8192nd and 12288th circuit (of 16064);
    // the dialog stays up while the circuits are listed (the next three
    // values, after 4096, 8192 and 12288 of them) and while the program is
    // made and solved, and its next value is that of the first report of
    // the solve.
    const QString unchanged = "The graph and the drawing are left as they were.";
    // With an interval of 4096 the three values are 4096, 12290 and 12292. The second is two past
    // the search's last report of 12288, so 2 * 4096 = 8192 circuits have been listed by then, and
    // that is the number the text gives.
    const Case cases[] = {
        {"cancel during the search", every,
         "The circuit search was cancelled after " + QString::number(every) + " circuits. " + unchanged},
        {"cancel while the circuits are listed", 3 * every + 2,
         "The circuit search was cancelled after " + QString::number(2 * every) + " circuits. " + unchanged},
        {"cancel during the solve", 3 * every + 4, "Solving the program of the circuits was cancelled. " + unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case and before the trigger, as the command runs from start to end
        // inside trigger().
        prompts.cancelProgressAt(c.cancelAt);
        const std::size_t boxes = prompts.shown("warning").size();
        window.ui.actionOptimizationsMEGEqualization->trigger();
        ASSERT_EQ(prompts.shown("warning").size(), boxes + 1);
        EXPECT_EQ(prompts.shown("warning").back().title, "Equalization");
        EXPECT_EQ(prompts.shown("warning").back().text, c.text);
        // The last value shown is the one the cancel came at, so the command did not go on
        // reporting after it.
        EXPECT_EQ(prompts.progressValues().back(), c.cancelAt);
        EXPECT_EQ(graph.lastEqualization, kept) << "the record of the graph is the one it had";
        EXPECT_EQ(kept->adjList, adjacency);
        // The record came from a pre-simulation of one component and so had neither circuits nor
        // latencies. Finding some here would mean that the cancelled run had written partial
        // results into it.
        EXPECT_TRUE(kept->circuits.empty());
        EXPECT_TRUE(kept->addLatencies.empty());
        EXPECT_EQ(markingOf(graph), marking);
        // Callbacks left on the graph would be called by a later search, when the progress dialog
        // they report to is gone.
        EXPECT_FALSE(graph.circuitSearch.progress) << "no callback outlives the command";
        EXPECT_FALSE(graph.circuitSearch.listProgress);
        EXPECT_FALSE(graph.circuitSearch.solveProgress);
    }
    // One progress dialog per case: the phases of a run share a dialog and change its text, which
    // is why the solve's text is looked for among the texts and not among the titles.
    ASSERT_EQ(prompts.shown("progress").size(), 3u);
    EXPECT_EQ(prompts.shown("progress")[0].title, "Searching the circuits...");
    const std::vector<QString> &texts = prompts.progressTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Solving the program of the circuits..."), texts.end());
}

TEST_F(AnalysisViews, TerminationSignalStopsARunningEqualization)
{
    struct Case {
        const char *name;
        // Picks the phase the signal is noticed in. Three nodes give 3 circuits of two arcs and 2
        // of three, 5 in all and far below the 4096 of a first report; eight nodes give 16064.
        std::size_t completeGraphNodes;
        QString start;
    };
    // A small graph reports nothing of its search: the signal stops the
    // solve at its first question. A large one stops at the first report.
    const Case cases[] = {
        {"small graph", 3, "Solving the program of the circuits was cancelled."},
        {"large graph", 8, "The circuit search was cancelled after 4096 circuits."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMG> complete;
        completeGraph(complete, c.completeGraphNodes);
        mode().setGraphMG(complete.release());
        // Has to exist before the raise: the default action of SIGTERM would end the test process.
        // The signal is raised before the command starts, so the command finds it already pending
        // and the outcome does not depend on timing.
        const TerminationSignals termination;
        std::raise(SIGTERM);
        const std::size_t boxes = prompts.shown("warning").size();
        window.ui.actionOptimizationsMEGEqualization->trigger();
        ASSERT_EQ(prompts.shown("warning").size(), boxes + 1);
        EXPECT_TRUE(prompts.shown("warning").back().text.startsWith(c.start))
            << prompts.shown("warning").back().text.toStdString();
        // No pre-simulation ran on this graph, so a stopped run must leave the pointer null
        // instead of attaching an unfinished record.
        EXPECT_EQ(mode().graphMG()->lastEqualization, nullptr) << "the graph had no record";
        mode().setGraphMG(nullptr);
    }
}

TEST_F(AnalysisViews, AGraphStoppedAtTheMemoryLimitShowsWhatItStillHas)
{
    // K8 with one token per arc but on the arcs 0 -> 1 and 1 -> 2: the
    // circuit 0 -> 1 -> 2 -> 0 alone has the least ratio, 1 / 3.
    completeGraph(mg, 8);
    mode().setGraphMG(mg.release());
    GraphMG &graph = *mode().graphMG();
    // Tokens per arc of the other circuits stay higher: 0 -> 1 -> 0 has 1 / 2, and a circuit of
    // four arcs over both empty ones has 2 / 4. So the throughput the report must show is known
    // without listing any circuit.
    graph.nodes[0]->outputs[0]->setInitialTokens(0);
    graph.nodes[1]->outputs[1]->setInitialTokens(0);
    // Set before the command, because the search reads it while it runs. Unlike a cancelled run,
    // one stopped by the limit does leave a record, marked as incomplete.
    graph.circuitSearch.memoryLimit = 64 * 1024;
    window.ui.actionOptimizationsMEGEqualization->trigger();
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_TRUE(prompts.shown("warning")[0].text.startsWith("The circuit search stopped after "));
    const Equalization *record = graph.lastEqualization;
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->circuitsComplete());
    EXPECT_TRUE(record->circuits.empty()) << "a list that no analysis may use is given back";
    // Being empty is not enough, as a cleared vector keeps its storage. A capacity of 0 shows that
    // the memory was really returned.
    EXPECT_EQ(record->circuits.capacity(), 0u);

    const QString tooMany = "The graph has more circuits than can be listed.";
    window.ui.actionOptimizationsShowCircuits->trigger();
    ASSERT_EQ(prompts.shown("information").size(), 1u);
    EXPECT_EQ(prompts.shown("information")[0].text, tooMany);
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);
    // There is a record, so the advice to run Equalization first would be misleading here. The box
    // names the size of the graph as the reason instead.
    window.ui.actionOptimizationsShowEqualization->trigger();
    ASSERT_EQ(prompts.shown("warning").size(), 2u);
    EXPECT_EQ(prompts.shown("warning")[1].text, tooMany + " Equalization needs a smaller graph.");
    const QString report = CheckGraphReport::write(mode(), &window);
    // The throughput does not depend on the list of circuits, so the report still gives it, while
    // the parts that need the list say why they are left out and not that they are yet to be
    // computed.
    EXPECT_TRUE(report.contains("<b> Throughput </b> : 1 / 3<br> \n")) << report.toStdString();
    EXPECT_TRUE(report.contains("needs a smaller graph: the graph has more circuits than can be listed"));
    EXPECT_FALSE(report.contains("not computed yet"));
}

TEST_F(AnalysisViews, CircuitsOfEqualRatioAreBothCritical)
{
    mg.nodes(6).ring({0, 1}, 1).ring({2, 3, 4, 5}, 2);
    mode().setGraphMG(mg.release());
    mode().graphMG()->equalization(false);
    runView(window.ui.actionOptimizationsShowCircuits);
    // The verdict compares the values of the ratios, 1/2 = 2/4, while the cells show them
    // unreduced. Without the ring of ratio 0 from the earlier test, these same two circuits now
    // have the least ratio and both turn critical.
    const std::vector<QStringList> expected{
        {" Node 0 Arc 0 Node 1 Arc 1 Node 0", "1/2", "YES", "NO"},
        {" Node 2 Arc 2 Node 3 Arc 3 Node 4 Arc 4 Node 5 Arc 5 Node 2", "2/4", "YES", "NO"},
    };
    EXPECT_EQ(rows(window._circuitsModel), expected);
}

TEST_F(AnalysisViews, SccViewListsComponentsAndItsVerdict)
{
    // The title is the verdict shown in a warning box, and components the number of distinct
    // labels expected in the second column.
    struct Case {
        const char *name;
        std::function<void(ModelGraph<GraphMG> &)> build;
        const char *title;
        std::size_t components;
    };
    const Case cases[] = {
        {"chain", [](ModelGraph<GraphMG> &g) { g.nodes(3).arc(0, 1, 0).arc(1, 2, 0); }, "Acyclic Graph", 3},
        {"ring", [](ModelGraph<GraphMG> &g) { g.nodes(3).ring({0, 1, 2}, 1); }, "Strongly Connected Graph", 1},
        {"joined rings", [](ModelGraph<GraphMG> &g) { g.nodes(4).ring({0, 1}, 1).ring({2, 3}, 1).arc(0, 2, 0); },
         "(K-)Periodic Check Needed", 2},
        {"no nodes", [](ModelGraph<GraphMG> &) {}, "Acyclic Graph", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMG> graph;
        c.build(graph);
        // Taken before the graph is handed over; it decides below whether a dialog is to be
        // expected.
        const std::size_t nodeCount = graph.graph()->nodes.size();
        mode().setGraphMG(graph.release());
        const std::size_t boxes = prompts.shown("warning").size();
        // A graph without nodes gives an information box and no dialog, so an answer queued for it
        // would never be used.
        if (nodeCount != 0)
            runView(window.ui.actionOptimizationsShowSccs);
        else
            window.ui.actionOptimizationsShowSccs->trigger();
        ASSERT_EQ(prompts.shown("warning").size(), boxes + 1);
        EXPECT_EQ(prompts.shown("warning").back().title, c.title);
        const std::vector<QStringList> listed = rows(window._sccsModel);
        ASSERT_EQ(listed.size(), nodeCount);
        // Counts distinct labels, so the test does not depend on how the components are numbered.
        // In the chain each node is a component of its own, giving 3; the joined rings give 2, as
        // the arc 0 -> 2 has no way back.
        std::set<QString> components;
        for (std::size_t node = 0; node < listed.size(); ++node) {
            EXPECT_EQ(listed[node][0], QString::number(node));
            components.insert(listed[node][1]);
        }
        EXPECT_EQ(components.size(), c.components);
        // For the graph without nodes this index is invalid, so the click also covers an empty
        // list.
        window.clickedListSccs(window._sccsModel->index(0, 0));
        mode().setGraphMG(nullptr);
    }
    EXPECT_EQ(prompts.shown("dialog").front().title, "Strongly Connected Components List");
    ASSERT_EQ(prompts.shown("information").size(), 1u) << "the graph without nodes";
    EXPECT_EQ(prompts.shown("information")[0].text, "The graph has no node.");
}

// The component list serves these graph kinds too, but the verdict box that marked graphs get must
// not appear for them.
TEST_F(AnalysisViews, SccViewOfCapacityKindsAndLidShowsNoBox)
{
    ModelGraph<GraphSDFCapacity> sdf;
    ModelGraph<GraphLID> lid;
    sdf.nodes(2).arc(0, 1, 0, 2).arc(1, 0, 1, 2);
    lid.nodes<ShellNode>(3).ring({0, 1, 2}, 1);
    mode().setGraphSDFCapacity(sdf.release());
    runView(window.ui.actionOptimizationsShowSccs);
    EXPECT_EQ(window._sccsModel->rowCount(), 2);
    mode().setGraphLID(lid.release());
    runView(window.ui.actionOptimizationsShowSccs);
    EXPECT_EQ(window._sccsModel->rowCount(), 3);
    EXPECT_TRUE(prompts.shown("warning").empty());
    // A plain drawing lists nothing, and the view says why.
    mode().setGraphLID(nullptr);
    window.ui.actionOptimizationsShowSccs->trigger();
    EXPECT_EQ(window._sccsModel->rowCount(), 0);
    EXPECT_EQ(window._sccsModel->columnCount(), 2);
    ASSERT_EQ(prompts.shown("information").size(), 1u);
    EXPECT_EQ(prompts.shown("information")[0].title, "Strongly Connected Components List");
    EXPECT_EQ(prompts.shown("information")[0].text,
              "The drawing holds no dataflow graph: choose a graph kind first.");
}

TEST_F(AnalysisViews, ClusteringViewSharesSchedulersAndCountsTheirCost)
{
    mg.nodes(2).ring({0, 1}, 1);
    // Equal words on both nodes, so one scheduler can serve the two of them.
    mg.node(0)->_schedule.fromString("(10)");
    mg.node(1)->_schedule.fromString("(10)");
    mode().setGraphMG(mg.release());
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);

    const std::vector<QStringList> listed = rows(window._staticSchedulesClusteringModel);
    ASSERT_EQ(listed.size(), 2u);
    // Only the first four columns are compared exactly; the six others just have to be filled in,
    // which the loop below checks.
    EXPECT_EQ(listed[0].mid(0, 4), QStringList({"(10)", "(10)", "(10)", "0"}));
    // The second node replays the first one's periodic part.
    EXPECT_EQ(listed[1].mid(0, 4), QStringList({"(10)", "(10)", "()", "0"}));
    for (const QStringList &row : listed)
        for (int column = 4; column < 10; ++column)
            EXPECT_FALSE(row[column].isEmpty()) << column;
    const Ui_staticSchedulesClustering &form = window.uiStaticSchedulesClustering;
    // Each "(10)" costs 2 elements, so 4 without clustering. Compression cannot shorten the words
    // and stays at 4, a gain of 0. Sharing the periodic part leaves 2, a gain of (4 - 2) / 4 = 50
    // percent.
    EXPECT_EQ(form.costNoClustering->text(), "4");
    EXPECT_EQ(form.costInitialCompression->text(), "4");
    EXPECT_EQ(form.costOnlyPeriodicClustering->text(), "2");
    EXPECT_EQ(form.gainOnlyPeriodicClustering->text(), "50");
    EXPECT_EQ(form.gainInitialCompression->text(), "0");
    EXPECT_TRUE(out.text().find("There was a cost of  4 (flip-flops or latches) to implement static schedulers\n") !=
                std::string::npos);
    EXPECT_EQ(window.scheduleNodeItems.size(), 2u);
    // Nodes drawn without items are skipped by a click.
    window.clickedListStaticSchedulesClustering(window._staticSchedulesClusteringModel->index(1, 3));
    window.clickedListStaticSchedulesClustering(window._staticSchedulesClusteringModel->index(7, 9));
}

TEST_F(AnalysisViews, CircuitsAndClusteringTablesShowWholeTextsAndHeaders)
{
    equalizeWordedRing(8);
    runView(window.ui.actionOptimizationsShowCircuits);
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);

    // Both dialogs are closed by now, but their tables keep the column widths they were given
    // while open, and those are what is measured.
    for (const QTableView *table : {window.uiCircuitsDialog.table, window.uiStaticSchedulesClustering.table}) {
        SCOPED_TRACE(table->window()->windowTitle().toStdString());
        ASSERT_GT(table->model()->rowCount(), 0);
        const QHeaderView &header = *table->horizontalHeader();
        const QAbstractItemModel &model = *table->model();
        const QFontMetrics metrics(header.font());
        // TextWordWrap is a text flag and not an alignment flag, so it has to be converted before
        // it can be tested in the header's alignment.
        const bool wrapped = (header.defaultAlignment() & Qt::Alignment::fromInt(Qt::TextWordWrap)) != 0;
        for (int column = 0; column < model.columnCount(); ++column) {
            SCOPED_TRACE(column);
            if (!wrapped) {
                EXPECT_GE(table->columnWidth(column), header.sectionSizeHint(column));
            } else {
                // A title that wraps at its blanks fits across and down.
                const QString title = model.headerData(column, Qt::Horizontal).toString();
                // What the header adds around a one-line title. If the hint is 120 pixels and the
                // text takes 110, the padding is 10, and a column of 70 leaves 60 pixels for the
                // words.
                const int padding = header.sectionSizeHint(column) - metrics.horizontalAdvance(title);
                const QRect lines = metrics.boundingRect(QRect(0, 0, table->columnWidth(column) - padding, 10000),
                                                         Qt::TextWordWrap, title);
                // Lines break only between words, so a single word longer than the column makes
                // the rectangle wider than the room it was given. The height of 10000 keeps the
                // layout from being limited downwards.
                EXPECT_LE(lines.width(), table->columnWidth(column) - padding) << title.toStdString();
                // The header's size hint less one line of text is its vertical margin; the wrapped
                // lines have to fit in what remains of the real height.
                EXPECT_LE(lines.height(), header.height() - (header.sizeHint().height() - metrics.height()))
                    << title.toStdString();
            }
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString text = model.data(model.index(row, column)).toString();
                // Strictly greater, because a cell also needs a margin beside its text; a column
                // exactly as wide as the text would cut it short.
                EXPECT_GT(table->columnWidth(column), table->fontMetrics().horizontalAdvance(text)) << row;
            }
        }
    }
}

// Titles of ten columns of short words pass a screen of 800 pixels on one
// line: they wrap, and every column shows.
TEST_F(AnalysisViews, ClusteringTitlesWiderThanTheScreenWrapAndEveryColumnShows)
{
    equalizeWordedRing(3);
    const QTableView *table = window.uiStaticSchedulesClustering.table;
    const OpenWidths widths = widthsWhileOpen(window.ui.actionOptimizationsStaticSchedulesClustering, table);
    // Width the titles would need if none of them wrapped. The assertion on it guards the premise:
    // if it fitted the screen, the checks after it would pass without any wrapping.
    int oneLine = 0;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        oneLine += table->horizontalHeader()->sectionSizeHint(column);
    ASSERT_GT(oneLine, widths.screen);
    EXPECT_LE(widths.columns, widths.shown) << "no column needs the horizontal scroll bar";
    EXPECT_LE(widths.dialog, widths.screen);
    // More than two lines of text high, which a header with one-line titles would not be.
    EXPECT_GT(table->horizontalHeader()->height(), 2 * table->horizontalHeader()->fontMetrics().height());
}

TEST_F(AnalysisViews, CircuitsAndClusteringDialogsWiderThanTheScreenTakeItsWidth)
{
    // The word of 63 characters makes the clustering table too wide, and the names of 8 nodes and
    // 8 arcs in one cell do the same for the circuits table.
    equalizeWordedRing(8, "1(" + std::string(60, '0') + ")");
    const struct {
        QAction *view;
        const QTableView *table;
    } views[] = {{window.ui.actionOptimizationsShowCircuits, window.uiCircuitsDialog.table},
                 {window.ui.actionOptimizationsStaticSchedulesClustering, window.uiStaticSchedulesClustering.table}};
    for (const auto &v : views) {
        SCOPED_TRACE(v.table->window()->windowTitle().toStdString());
        const OpenWidths widths = widthsWhileOpen(v.view, v.table);
        // Wider than the screen here: as wide as it, then.
        ASSERT_GT(widths.columns, widths.screen);
        EXPECT_EQ(widths.dialog, widths.screen);
    }
}

TEST_F(AnalysisViews, ACircuitsListWiderThanItsFormButNotThanTheScreenShowsEveryColumn)
{
    // Four nodes give a list between the two limits: wider than the form's 506 pixels, yet narrow
    // enough for the dialog to grow until each column shows.
    equalizeWordedRing(4);
    const OpenWidths widths = widthsWhileOpen(window.ui.actionOptimizationsShowCircuits, window.uiCircuitsDialog.table);
    EXPECT_GT(widths.columns, 506) << "wider than the form";
    EXPECT_LE(widths.columns, widths.shown) << "no column needs the horizontal scroll bar";
}

// Costs of 0 would give gains of 0 / 0: a box says why there is nothing to
// cluster instead.
TEST_F(AnalysisViews, ClusteringBeforeAnyNodeFiredSaysSoInsteadOfShowingGains)
{
    const struct {
        const char *graph;
        std::size_t nodes;
        QString says;
    } cases[] = {
        {"no node", 0, "The graph has no node."},
        {"nodes that never fired", 2,
         "Nothing has run yet: Simulation > Run or Step by Step gives every node the firing schedule that the "
         "clustering works on."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.graph);
        ModelGraph<GraphMG> graph;
        graph.nodes(c.nodes);
        mode().setGraphMG(graph.release());
        const std::size_t dialogs = prompts.shown("dialog").size();
        window.ui.actionOptimizationsStaticSchedulesClustering->trigger();
        // Compared with the count before the trigger. No answer is queued either, as only a
        // message box may appear.
        EXPECT_EQ(prompts.shown("dialog").size(), dialogs) << "the dialog is not shown";
        ASSERT_FALSE(prompts.shown("information").empty());
        EXPECT_EQ(prompts.shown("information").back().title, "Static Schedules Clustering");
        EXPECT_EQ(prompts.shown("information").back().text, c.says);
    }
    // One step gives every node a schedule to cluster.
    mode().graphMG()->nodes[0]->_schedule.fromString("1");
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);
    EXPECT_EQ(window._staticSchedulesClusteringModel->rowCount(), 2);
    // With a cost above 0 the gain is a real quotient; "1" cannot be made shorter, so it is 0.
    EXPECT_EQ(window.uiStaticSchedulesClustering.gainInitialCompression->text(), "0");
}

// Shown before they run, to be sized: they must be modal already then.
TEST_F(AnalysisViews, ResultDialogsBlockTheMainWindowWhileTheyAreOpen)
{
    equalizeWordedRing(3);
    for (QAction *view : {window.ui.actionOptimizationsShowCircuits, window.ui.actionOptimizationsShowSccs,
                          window.ui.actionOptimizationsStaticSchedulesClustering}) {
        SCOPED_TRACE(view->text().toStdString());
        // Starts as false, so a view that never opens its dialog fails too.
        bool blocked = false;
        prompts.answerDialog([&](QDialog &dialog) {
            // Checked from inside the open dialog: being visible is not enough, it also has to be
            // the application's modal window, or the main window would still take input.
            blocked = dialog.isVisible() && QGuiApplication::modalWindow() == dialog.windowHandle();
            return int(QDialog::Accepted);
        });
        view->trigger();
        EXPECT_TRUE(blocked);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "nothing stays blocked once it closed";
    }
}

TEST_F(AnalysisViews, ClusteringViewOfAPlainDrawingHasHeadersOnly)
{
    // Without any graph the dialog does open, with an empty table, whereas a graph without nodes
    // gets a message box. Hence runView() and its queued answer here.
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);
    EXPECT_EQ(window._staticSchedulesClusteringModel->rowCount(), 0);
    EXPECT_EQ(window._staticSchedulesClusteringModel->columnCount(), 10);
    EXPECT_TRUE(window.scheduleNodeItems.empty());
}

TEST_F(AnalysisViews, CompressionShortensTheWordsOfTheGraph)
{
    mg.nodes(2).ring({0, 1}, 1);
    // "1(1)" repeats its periodic part in the prefix and shrinks to "(1)", from 2 elements to 1.
    // "(01)" is already minimal and keeps its 2, so the total goes from 4 to 3.
    mg.node(0)->_schedule.fromString("1(1)");
    mg.node(1)->_schedule.fromString("(01)");
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsStaticSchedulesCompression->trigger();
    ASSERT_EQ(prompts.shown("information").size(), 1u);
    EXPECT_EQ(prompts.shown("information")[0].title, "Static Schedules Compression");
    EXPECT_EQ(prompts.shown("information")[0].text,
              "There was 4 memory elements, now there are 3 memory elements");
    // Read through the builder after the release: the node in the scene's graph was itself
    // changed, not a copy of its word.
    EXPECT_EQ(mg.node(0)->_schedule.toString(), "(1)");
}

TEST_F(AnalysisViews, SchedulingReportTogglesTheReportDialog)
{
    // The first trigger opens the dialog without waiting for it to close, so no answer is queued;
    // the second one hides it again.
    window.ui.actionReportSchedulingReport->trigger();
    EXPECT_TRUE(window._reportDialog->isVisible());
    window.ui.actionReportSchedulingReport->trigger();
    EXPECT_FALSE(window._reportDialog->isVisible());
    EXPECT_EQ(window.takeLog(), "onMenuReportSchedulingReport()\n\nonMenuReportSchedulingReport()\n");
}

} // namespace
