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
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace vaxlor::test;

namespace {

/// The texts of a model's rows, cell by cell.
std::vector<QStringList> rows(const QStandardItemModel *model)
{
    std::vector<QStringList> result;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->data(model->index(row, column)).toString());
        result.push_back(cells);
    }
    return result;
}

class AnalysisViews : public ::testing::Test {
protected:
    DiagramSceneMyMode &mode() { return *window._scene->mode; }
    /// Runs a view whose dialog the user closes at once.
    void runView(QAction *action)
    {
        prompts.answerDialog(QDialog::Accepted);
        action->trigger();
    }
    QStringList warnings(const QString &field) const
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown &box : prompts.shown("warning"))
            texts.append(field == "title" ? box.title : box.text);
        return texts;
    }

    ModelGraph<GraphMG> mg;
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
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsMEGEqualization->trigger();
    window.ui.actionOptimizationsMEGEqualizationBufMin->trigger();
    // The LID commands do not serve a marked graph.
    window.ui.actionOptimizationsLIDEqualization->trigger();
    EXPECT_EQ(warnings("title"), QStringList({"Equalization", "Equalization", "Equalization"}));
    EXPECT_EQ(warnings("text"), QStringList({"Added latencies: 2", "Added latencies: 2", "Added latencies: "}));
    EXPECT_EQ(window.takeLog(), "onMenuOptimizationsMEGEqualization()\n\nonMenuOptimizationsMEGEqualizationBufMin()\n"
                                "\nonMenuOptimizationsLIDEqualization()\n");
}

TEST_F(AnalysisViews, ShowEqualizationNeedsARecordThatStillMatchesTheGraph)
{
    mg.nodes(2).ring({0, 1}, 1);
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsShowEqualization->trigger();
    GraphMG &graph = *mode().graphMG();
    graph.equalization(false);
    window.ui.actionOptimizationsShowEqualization->trigger();
    // The place 1 -> 0 is deleted from the drawing, and a new one joins
    // the same nodes: the kept record points to a place that is gone.
    Place replacement;
    replacement.setInitialTokens(1);
    graph.arcs.back() = &replacement;
    graph.nodes[1]->outputs = {&replacement};
    graph.nodes[0]->inputs = {&replacement};
    window.ui.actionOptimizationsShowEqualization->trigger();
    EXPECT_EQ(warnings("title"), QStringList({"Warning", "DONE", "Warning"}));
    EXPECT_EQ(warnings("text")[0], "You need to run Equalization before showing results");
    EXPECT_EQ(warnings("text")[1], "You can see added latencies in red and unmodified in blue\n There is 0 additional "
                                   "latencies");
    EXPECT_EQ(warnings("text")[2], warnings("text")[0]);

    // Nor has the circuits view anything to list.
    runView(window.ui.actionOptimizationsShowCircuits);
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);
    EXPECT_EQ(window._circuitsModel->columnCount(), 4);
}

TEST_F(AnalysisViews, CircuitsViewListsTheKeptCircuitsWithTheirVerdicts)
{
    // A ring of two nodes with one token, one of four with two (the same
    // ratio) and one of two without any token.
    mg.nodes(8).ring({0, 1}, 1).ring({2, 3, 4, 5}, 0).ring({6, 7}, 0);
    mg.arcAt(2)->setInitialTokens(1);
    mg.arcAt(4)->setInitialTokens(1);
    mode().setGraphMG(mg.release());
    runView(window.ui.actionOptimizationsShowCircuits);
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);

    mode().graphMG()->equalization(false);
    runView(window.ui.actionOptimizationsShowCircuits);
    const std::vector<QStringList> expected{
        {" Node 0 Arc 0 Node 1 Arc 1 Node 0", "1/2", "NO", "NO"},
        {" Node 2 Arc 2 Node 3 Arc 3 Node 4 Arc 4 Node 5 Arc 5 Node 2", "2/4", "NO", "NO"},
        {" Node 6 Arc 6 Node 7 Arc 7 Node 6", "0/2", "YES", "YES"},
    };
    EXPECT_EQ(rows(window._circuitsModel), expected);
    const QModelIndex critical = window._circuitsModel->index(2, 1);
    EXPECT_EQ(window._circuitsModel->data(critical, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(window._circuitsModel->data(window._circuitsModel->index(0, 1), Qt::ForegroundRole).isValid());
    ASSERT_EQ(prompts.shown("dialog").size(), 2u);
    EXPECT_EQ(prompts.shown("dialog")[0].title, "Circuits List");
    // Clicking a row outside the list, or any row, changes nothing here.
    window.clickedListCircuits(window._circuitsModel->index(5, 0));
    window.clickedListCircuits(window._circuitsModel->index(0, 2));
}

TEST_F(AnalysisViews, CircuitsOfEqualRatioAreBothCritical)
{
    mg.nodes(6).ring({0, 1}, 1).ring({2, 3, 4, 5}, 2);
    mode().setGraphMG(mg.release());
    mode().graphMG()->equalization(false);
    runView(window.ui.actionOptimizationsShowCircuits);
    const std::vector<QStringList> expected{
        {" Node 0 Arc 0 Node 1 Arc 1 Node 0", "1/2", "YES", "NO"},
        {" Node 2 Arc 2 Node 3 Arc 3 Node 4 Arc 4 Node 5 Arc 5 Node 2", "2/4", "YES", "NO"},
    };
    EXPECT_EQ(rows(window._circuitsModel), expected);
}

TEST_F(AnalysisViews, SccViewListsComponentsAndItsVerdict)
{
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
        const std::size_t nodeCount = graph.graph()->nodes.size();
        mode().setGraphMG(graph.release());
        const std::size_t boxes = prompts.shown("warning").size();
        runView(window.ui.actionOptimizationsShowSccs);
        ASSERT_EQ(prompts.shown("warning").size(), boxes + 1);
        EXPECT_EQ(prompts.shown("warning").back().title, c.title);
        const std::vector<QStringList> listed = rows(window._sccsModel);
        ASSERT_EQ(listed.size(), nodeCount);
        std::set<QString> components;
        for (std::size_t node = 0; node < listed.size(); ++node) {
            EXPECT_EQ(listed[node][0], QString::number(node));
            components.insert(listed[node][1]);
        }
        EXPECT_EQ(components.size(), c.components);
        window.clickedListSccs(window._sccsModel->index(0, 0));
        mode().setGraphMG(nullptr);
    }
    EXPECT_EQ(prompts.shown("dialog").front().title, "Strongly Connected Components List");
}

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
    // A plain drawing lists nothing.
    mode().setGraphLID(nullptr);
    runView(window.ui.actionOptimizationsShowSccs);
    EXPECT_EQ(window._sccsModel->rowCount(), 0);
    EXPECT_EQ(window._sccsModel->columnCount(), 2);
}

TEST_F(AnalysisViews, ClusteringViewSharesSchedulersAndCountsTheirCost)
{
    mg.nodes(2).ring({0, 1}, 1);
    mg.node(0)->_schedule.fromString("(10)");
    mg.node(1)->_schedule.fromString("(10)");
    mode().setGraphMG(mg.release());
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);

    const std::vector<QStringList> listed = rows(window._staticSchedulesClusteringModel);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].mid(0, 4), QStringList({"(10)", "(10)", "(10)", "0"}));
    // The second node replays the first one's periodic part.
    EXPECT_EQ(listed[1].mid(0, 4), QStringList({"(10)", "(10)", "()", "0"}));
    for (const QStringList &row : listed)
        for (int column = 4; column < 10; ++column)
            EXPECT_FALSE(row[column].isEmpty()) << column;
    const Ui_staticSchedulesClustering &form = window.uiStaticSchedulesClustering;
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
    mg.nodes(8).ring({0, 1, 2, 3, 4, 5, 6, 7}, 1);
    for (int node = 0; node < 8; ++node)
        mg.node(node)->_schedule.fromString("1(0110)");
    mode().setGraphMG(mg.release());
    mode().graphMG()->equalization(false);
    runView(window.ui.actionOptimizationsShowCircuits);
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);

    for (const QTableView *table : {window.uiCircuitsDialog.table, window.uiStaticSchedulesClustering.table}) {
        SCOPED_TRACE(table->window()->windowTitle().toStdString());
        ASSERT_GT(table->model()->rowCount(), 0);
        const QHeaderView &header = *table->horizontalHeader();
        const QAbstractItemModel &model = *table->model();
        for (int column = 0; column < model.columnCount(); ++column) {
            SCOPED_TRACE(column);
            EXPECT_GE(table->columnWidth(column), header.sectionSizeHint(column));
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString text = model.data(model.index(row, column)).toString();
                EXPECT_GT(table->columnWidth(column), table->fontMetrics().horizontalAdvance(text)) << row;
            }
        }
    }
}

TEST_F(AnalysisViews, ClusteringViewOfAPlainDrawingHasHeadersOnly)
{
    runView(window.ui.actionOptimizationsStaticSchedulesClustering);
    EXPECT_EQ(window._staticSchedulesClusteringModel->rowCount(), 0);
    EXPECT_EQ(window._staticSchedulesClusteringModel->columnCount(), 10);
    EXPECT_TRUE(window.scheduleNodeItems.empty());
}

TEST_F(AnalysisViews, CompressionShortensTheWordsOfTheGraph)
{
    mg.nodes(2).ring({0, 1}, 1);
    mg.node(0)->_schedule.fromString("1(1)");
    mg.node(1)->_schedule.fromString("(01)");
    mode().setGraphMG(mg.release());
    window.ui.actionOptimizationsStaticSchedulesCompression->trigger();
    ASSERT_EQ(prompts.shown("information").size(), 1u);
    EXPECT_EQ(prompts.shown("information")[0].title, "Static Schedules Compression");
    EXPECT_EQ(prompts.shown("information")[0].text,
              "There was 4 memory elements, now there are 3 memory elements");
    EXPECT_EQ(mg.node(0)->_schedule.toString(), "(1)");
}

TEST_F(AnalysisViews, SchedulingReportTogglesTheReportDialog)
{
    window.ui.actionReportSchedulingReport->trigger();
    EXPECT_TRUE(window._reportDialog->isVisible());
    window.ui.actionReportSchedulingReport->trigger();
    EXPECT_FALSE(window._reportDialog->isVisible());
    EXPECT_EQ(window.takeLog(), "onMenuReportSchedulingReport()\n\nonMenuReportSchedulingReport()\n");
}

} // namespace
