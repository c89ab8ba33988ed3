/*
 * Drives a real main window through its menu actions and dialog buttons and compares what it logs,
 * asks and leaves behind with fixed expectations. A fixture gives each test a fresh window reached
 * through a probe, together with a script that must hold the answers to dialogs before the command
 * that opens them is triggered. The largest test walks a table that pairs a menu action with its
 * exact log text and whether a warning box appears, running the rows in order on one window. The
 * others cover the starting state, result dialog buttons, the status label, teardown, exit and the
 * late setup of the web form.
 */
#include "app/MainWindow.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

using namespace vaxlor::test;

namespace {

// Collects the column titles from left to right so that a whole header row is compared at once,
// order and count included. The model must not be null; a model without columns gives an empty
// list. Qt::EditRole matters: for a column without a title Qt answers Qt::DisplayRole with the
// column number, so an untitled third column would read "3", while the edit role gives an empty
// string and the gap shows up in the comparison.
QStringList headers(const QStandardItemModel *model)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts.append(model->headerData(column, Qt::Horizontal, Qt::EditRole).toString());
    return texts;
}

// GoogleTest builds a new fixture object for each test, so what one test does to its window, such
// as tearing it down, does not reach the next.
class MainWindowTest : public ::testing::Test {
protected:
    // Declared before the window, so it is constructed first and destroyed last. The script is
    // therefore in place while the window's constructor and destructor run; swapping the two
    // members would lose that.
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

// Pins the state right after construction, before any command has run. The null checks use ASSERT
// where the pointer is dereferenced further down, so a missing object ends the test with a message
// instead of a crash.
TEST_F(MainWindowTest, StartsWithItsFormDialogsSceneAndLists)
{
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2");
    // Each dialog exists from the start but stays hidden, and has the window as its Qt parent. The
    // parent link is what lets Qt delete a dialog along with the window.
    for (QDialog *dialog : {window._aboutDialog, window._manualDialog, window._develLogDialog, window._treeDialog,
                            window._treeHistoryDialog, window._checkGraphDialog, window._circuitsDialog,
                            window._fortuneDialog, window._webDialog, window._sccsDialog, window._reportDialog,
                            window._staticSchedulesClusteringDialog}) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), &window);
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(window._aboutDialog->objectName(), "DialogAbout");
    EXPECT_EQ(window._treeDialog->windowTitle(), "Tree Diagram");
    EXPECT_EQ(window._staticSchedulesClusteringDialog->objectName(), "staticSchedulesClustering");
    // The web engine starts only when a page is asked for.
    EXPECT_EQ(window.uiWebDialog.webView, nullptr);
    // An existing dialog without child widgets shows that its form has not been set up yet; the
    // last test covers the moment when it is.
    EXPECT_TRUE(window._webDialog->findChildren<QWidget *>().isEmpty());

    ASSERT_NE(window._scene, nullptr);
    EXPECT_EQ(window._scene->sceneRect(), QRectF(0, 0, 8000, 8000));
    // NoIndex agrees with the BSP tree action being unchecked below, just as the smart update mode
    // agrees with the one update action that is checked. Changing a default means changing both
    // the setting and its menu check mark.
    EXPECT_EQ(window._scene->itemIndexMethod(), QGraphicsScene::NoIndex);
    EXPECT_EQ(window.ui.graphicsView->scene(), window._scene);
    EXPECT_EQ(window.ui.graphicsView->viewportUpdateMode(), QGraphicsView::SmartViewportUpdate);
    EXPECT_EQ(window._scene->mode->graphKind(), 0);
    EXPECT_EQ(window._scene->statusBar(), window.statusBar());
    // The view must be the first item in the central layout, not merely somewhere in the window.
    EXPECT_EQ(window.centralWidget()->layout()->itemAt(0)->widget(), window.ui.graphicsView);

    // These check marks have to match the view and scene settings tested above. The action's name
    // is added to the message because the loop would otherwise not tell which one failed.
    for (QAction *action : {window.ui.actionViewUpdateFull, window.ui.actionViewUpdateMinimal,
                            window.ui.actionViewUpdateNone, window.ui.actionViewUpdateBoundingRect,
                            window.ui.actionViewBSPTree, window.ui.actionViewAntialias})
        EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
    EXPECT_TRUE(window.ui.actionViewUpdateSmart->isChecked());

    ASSERT_NE(window._statusLabel, nullptr);
    EXPECT_TRUE(window._statusLabel->text().contains("Vaxlor"));
    EXPECT_EQ(window._statusLabel->parentWidget(), window.statusBar());
    EXPECT_EQ(window.historyPtr, -1);
    EXPECT_FALSE(window._simulationPrepared);
    EXPECT_TRUE(window._savedBrushes.empty());
    ASSERT_NE(window._treeDiagramModel, nullptr);
    ASSERT_NE(window._treeHistoryModel, nullptr);
    // The three result tables get their titles at construction and stay without rows until a
    // command fills them, so only the headers can be compared here.
    EXPECT_EQ(headers(window._circuitsModel), (QStringList{"Circuit", "Throughput", "Critical", "Deadlock"}));
    EXPECT_EQ(headers(window._sccsModel), (QStringList{"Nodes", "SCC index"}));
    // "@ Node Index" appears four times among the ten titles, as columns 4, 6, 8 and 10, each time
    // after the clustering result it belongs to. Only the position tells these columns apart, so
    // the order is part of what is tested.
    EXPECT_EQ(headers(window._staticSchedulesClusteringModel),
              (QStringList{"Nodes", "Initial Compression", "Only Period Clustering", "@ Node Index",
                           "Initial and Period Clustering", "@ Node Index", "+ Period Clustering", "@ Node Index",
                           "+ Depth Transformation", "@ Node Index"}));
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);
    // Building the window must not open a prompt; one shown here would also use up answers that
    // other tests queue for their own commands.
    EXPECT_TRUE(prompts.shown().empty());
}

// One row of the menu table: which action to trigger and what must be observed afterwards.
struct Connection {
    // A pointer to a member, not to an action: the table is built before any window exists, and
    // the same row can be applied to the form of whichever window a test creates.
    QAction *Ui_MainWindow::*action;
    // Log messages in the order they are written, each with its own trailing newline if it has
    // one. They are joined with one more newline before comparing, so {"onMenuFileOpen()\n",
    // "Cancel selected\n"} becomes "onMenuFileOpen()\n\nCancel selected\n". Some commands log
    // their name without parentheses or newline, and the text must match to the character.
    QStringList log;
    /// Whether the command shows one warning box ("Unsupported" as a rule).
    bool warns;
};

// The rows run from top to bottom in a single window, so their order is part of the test. Save,
// for instance, comes after a cancelled Open and is expected to go on to Save As, which is why its
// row lists both names. The log and the warning flag are independent: the timed MEG row expects a
// "not supported" message as well as a box, whereas the periodic scheduling row expects the box
// alone.
const Connection connections[] = {
    {&Ui_MainWindow::actionOpen, {"onMenuFileOpen()\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionSave, {"onMenuFileSave()\n", "onMenuFileSaveAs()\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionSave_as, {"onMenuFileSaveAs()\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionPrint, {"onMenuFilePrint()\n"}, false},
    {&Ui_MainWindow::actionMEGClassic, {"onMenuFileNewMEGClassic()\n"}, false},
    {&Ui_MainWindow::actionMEGCapacity, {"onMenuFileNewMEGCapacity()\n"}, false},
    {&Ui_MainWindow::actionMEGTimed, {"onMenuFileNewMEGTimed()\n", " -- not supported -- \n"}, true},
    {&Ui_MainWindow::actionMEGTimedCapacity, {"onMenuFileMEGTimedCapacity()\n", " -- not supported -- \n"}, true},
    {&Ui_MainWindow::actionLIDClassic, {"onMenuFileLIDClassic()\n"}, false},
    {&Ui_MainWindow::actionSDFClassic, {"onMenuFileNewSDFClassic()\n"}, false},
    {&Ui_MainWindow::actionSDFClassicCapacity, {"onMenuFileNewSDFClassicCapacity()\n"}, false},
    {&Ui_MainWindow::actionSDFUniform, {"onMenuFileNewSDFUniform()\n"}, false},
    {&Ui_MainWindow::actionSDFUniformCapacity, {"onMenuFileNewSDFUniformCapacity()\n"}, false},
    {&Ui_MainWindow::actionKahnMEG, {"onMenuFileNewKahnMEG()\n"}, false},
    // After the graph kinds: the commands below find a fresh drawing.
    {&Ui_MainWindow::actionClose, {"onMenuFileClose()\n"}, false},
    {&Ui_MainWindow::actionImportSpiritXML, {"onMenuFileImportSpiritXML()\n"}, false},
    {&Ui_MainWindow::actionImportUMLMarteXML, {"onMenuFileImportUMLMarteXML()\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDF, {"onMenuFileImportSDF()\n"}, true},
    {&Ui_MainWindow::actionImportSDF3SDF, {"onMenuFileImportSDF3SDF\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDF3SDFCapacity, {"onMenuFileImportSDF3SDFCapacity\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDF3CSDF, {"onMenuFileImportSDF3CSDF\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDF3CSDFCapacity, {"onMenuFileImportSDF3CSDFCapacity\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportMEGXML, {"onMenuFileImportVaxlorSimuMEGXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportMEGCapacityXML, {"onMenuFileImportVaxlorSimuMEGCapacityXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDFXML, {"onMenuFileImportVaxlorSimuSDFXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportSDFCapacityXML, {"onMenuFileImportVaxlorSimuSDFCapacityXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportUniformSDFXML, {"onMenuFileImportVaxlorSimuUniformSDFXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportUniformSDFCapacityXML, {"onMenuFileImportVaxlorSimuUniformSDFCapacityXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportLIDXML, {"onMenuFileImportVaxlorSimuLIDXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionImportKMEGXML, {"onMenuFileImportVaxlorSimuKMEGXML\n", "Cancel selected\n"}, false},
    {&Ui_MainWindow::actionExportDataSpiritXML, {"onMenuFileExportDataSpiritXML()\n"}, false},
    {&Ui_MainWindow::actionExportDataSpiritXMLComponents, {"onMenuFileExportDataSpiritXMLComponents()\n"}, false},
    {&Ui_MainWindow::actionExportDataUMLMarteXML, {"onMenuFileExportDataUMLMarteXML()\n"}, false},
    {&Ui_MainWindow::actionExportDataGraphvizDot, {"onMenuFileExportDataGraphvizDot()\n"}, false},
    {&Ui_MainWindow::actionExportDataCPP, {"onMenuFileExportDataCPP()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuMEG, {"onMenuFileExportDataVaxlorSimuMEG()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuMEGCapacity, {"onMenuFileExportDataVaxlorSimuMEGCapacity()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuSDF, {"onMenuFileExportDataVaxlorSimuSDF()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuSDFCapacity, {"onMenuFileExportDataVaxlorSimuSDFCapacity()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuUniformSDF, {"onMenuFileExportDataVaxlorSimuUniformSDF()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuUniformSDFCapacity, {"onMenuFileExportDataVaxlorSimuUniformSDFCapacity()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuLID, {"onMenuFileExportDataVaxlorSimuLID()\n"}, false},
    {&Ui_MainWindow::actionExportDataVaxlorSimuKMEG, {"onMenuFileExportDataVaxlorSimuKMEG()\n"}, false},
    {&Ui_MainWindow::actionExportDataSDF3SDF, {"onMenuFileExportDataSDF3SDF"}, false},
    {&Ui_MainWindow::actionExportDataSDF3SDFCapacity, {"onMenuFileExportDataSDF3SDFCapacity"}, false},
    {&Ui_MainWindow::actionExportDataSDF3CSDF, {"onMenuFileExportDataSDF3CSDF"}, false},
    {&Ui_MainWindow::actionExportDataSDF3CSDFCapacity, {"onMenuFileExportDataSDF3CSDFCapacity"}, false},
    {&Ui_MainWindow::actionExportGraphicPNG, {"onMenuFileExportGraphicPNG()\n"}, false},
    {&Ui_MainWindow::actionExportGraphicPDF, {"onMenuFileExportGraphicPDF()\n"}, false},
    {&Ui_MainWindow::actionExportGraphicPostScript, {"onMenuFileExportGraphicPostScript()\n"}, false},
    {&Ui_MainWindow::actionEditUndo, {"onMenuEditUndo()\n"}, false},
    {&Ui_MainWindow::actionEditRedo, {"onMenuEditRedo()\n"}, false},
    {&Ui_MainWindow::actionEditCopy, {"onMenuEditCopy()\n"}, false},
    {&Ui_MainWindow::actionEditCut, {"onMenuEditCut()\n"}, false},
    {&Ui_MainWindow::actionEditPaste, {"onMenuEditPaste()\n"}, false},
    {&Ui_MainWindow::actionEditDelete, {"onMenuEditDelete()\n"}, false},
    {&Ui_MainWindow::actionEditTreeDiagram, {"onMenuEditTreeDiagram()\n", "showTreeDiagram()\n"}, false},
    {&Ui_MainWindow::actionEditTreeHistory, {"onMenuEditTreeHistory()\n", "showTreeHistory()\n"}, false},
    {&Ui_MainWindow::actionEditSelectAll, {"onMenuEditSelectAll()\n"}, false},
    {&Ui_MainWindow::actionViewZoomIn, {"onMenuViewZoomIn()\n"}, false},
    {&Ui_MainWindow::actionViewZoomOut, {"onMenuViewZoomOut()\n"}, false},
    {&Ui_MainWindow::actionViewZoomNormal, {"onMenuViewZoomNormal()\n"}, false},
    {&Ui_MainWindow::actionViewAntialias, {"onViewAntialias()\n"}, false},
    {&Ui_MainWindow::actionViewBSPTree, {"onMenuViewBSPTree"}, false},
    {&Ui_MainWindow::actionViewUpdateFull, {"onMenuViewUpdateFull"}, false},
    {&Ui_MainWindow::actionViewUpdateMinimal, {"onMenuViewUpdateMinimal"}, false},
    {&Ui_MainWindow::actionViewUpdateNone, {"onMenuViewUpdateNone"}, false},
    {&Ui_MainWindow::actionViewUpdateSmart, {"onMenuViewUpdateSmart"}, false},
    {&Ui_MainWindow::actionViewUpdateBoundingRect, {"onMenuViewUpdateBoundingRect"}, false},
    {&Ui_MainWindow::actionObjectsSendToBack, {"onMenuObjectsSendToBack()\n"}, false},
    {&Ui_MainWindow::actionObjectsBringToFront, {"onMenuObjectsBringToFront()\n"}, false},
    {&Ui_MainWindow::actionObjectsSendBackwards, {"onMenuObjectsSendBackwards()\n"}, false},
    {&Ui_MainWindow::actionObjectsBringForwards, {"onMenuObjectsBringForwards()\n"}, false},
    {&Ui_MainWindow::actionObjectsProperties, {"onMenuObjectsProperties()\n"}, false},
    {&Ui_MainWindow::actionObjectsGroup, {"onMenuObjectsGroup()\n"}, false},
    {&Ui_MainWindow::actionObjectsUnGroup, {"onMenuObjectsUnGroup()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignLeft, {"onMenuObjectsAlignLeft()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignCenter, {"onMenuObjectsAlignCenter()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignRight, {"onMenuObjectsAlignRight()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignTop, {"onMenuObjectsAlignTop()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignMiddle, {"onMenuObjectsAlignMiddle()\n"}, false},
    {&Ui_MainWindow::actionObjectsAlignBottom, {"onMenuObjectsAlignBottom()\n"}, false},
    {&Ui_MainWindow::actionToolsSelection, {"onMenuToolsSelection()\n"}, false},
    {&Ui_MainWindow::actionToolsMove, {"onMenuToolsMove()\n"}, false},
    {&Ui_MainWindow::actionToolsRotate, {"onMenuToolsRotate()\n"}, false},
    {&Ui_MainWindow::actionToolsScale, {"onMenuToolsScale()\n"}, false},
    {&Ui_MainWindow::actionToolsResetAllTransformations, {"onMenuResetAllTransformations()\n"}, false},
    {&Ui_MainWindow::actionToolsLine, {"onMenuToolsLine()\n"}, false},
    {&Ui_MainWindow::actionToolsMultiLine, {"onMenuToolsMultiLine()\n"}, false},
    {&Ui_MainWindow::actionToolsBezierCurve, {"onMenuToolsBezierCurve()\n"}, false},
    {&Ui_MainWindow::actionToolsPolygon, {"onMenuToolsPolygon()\n"}, false},
    {&Ui_MainWindow::actionToolsRectangle, {"onMenuToolsRectangle()\n"}, false},
    {&Ui_MainWindow::actionToolsRoundRect, {"onMenuToolsRoundRect()\n"}, false},
    {&Ui_MainWindow::actionToolsCircle, {"onMenuToolsCircle()\n"}, false},
    {&Ui_MainWindow::actionToolsTriangle, {"onMenuToolsTriangle()\n"}, false},
    {&Ui_MainWindow::actionToolsText, {"onMenuToolsText()\n"}, false},
    {&Ui_MainWindow::actionToolsSvg, {"onMenuToolsSvg()\n"}, false},
    {&Ui_MainWindow::actionToolsPixmap, {"onMenuToolsPixmap()\n"}, false},
    {&Ui_MainWindow::actionToolsLink, {"onMenuToolsLink()\n"}, false},
    {&Ui_MainWindow::actionToolsLinkArrow, {"onMenuToolsLinkArrow()\n"}, false},
    {&Ui_MainWindow::actionToolsTransition, {"onMenuToolsTransition()\n"}, false},
    {&Ui_MainWindow::actionToolsPlace, {"onMenuToolsPlace()\n"}, false},
    {&Ui_MainWindow::actionToolsTransportationNode, {"onMenuToolsTransportationNode()\n"}, false},
    {&Ui_MainWindow::actionToolsRelayStation, {"onMenuToolsRelayStation()\n"}, false},
    {&Ui_MainWindow::actionToolsShellWrapper, {"onMenuToolsShellWrapper()\n"}, false},
    {&Ui_MainWindow::actionToolsSelect, {"onMenuToolsSelect()\n"}, false},
    {&Ui_MainWindow::actionToolsMerge, {"onMenuToolsMerge()\n"}, false},
    {&Ui_MainWindow::actionSimulationRun, {"onMenuSimulationRun()\n"}, false},
    {&Ui_MainWindow::actionSimulationBoundedRun, {"onMenuSimulationBoundedRun()\n"}, false},
    {&Ui_MainWindow::actionSimulationStepByStep, {"onMenuSimulationStepByStep()\n"}, false},
    {&Ui_MainWindow::actionSimulationFinished, {"onMenuSimulationFinished()\n"}, false},
    {&Ui_MainWindow::actionSimulationCheckGraph, {"onMenuSimulationCheckGraph()\n"}, false},
    {&Ui_MainWindow::actionSchedulingAsap, {"onMenuSchedulingAsap()\n"}, false},
    {&Ui_MainWindow::actionSchedulingPeriodic, {"onMenuSchedulingPeriodic()\n"}, true},
    {&Ui_MainWindow::actionSchedulingWeightedAsap, {"onMenuSchedulingWeightedAsap()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsMEGEqualization, {"onMenuOptimizationsMEGEqualization()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsMEGEqualizationBufMin, {"onMenuOptimizationsMEGEqualizationBufMin()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsMEGOptimalCapacitySizing, {"onMenuOptimizationsMEGOptimalCapacitySizing()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsLIDEqualization, {"onMenuOptimizationsLIDEqualization()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsLIDEqualizationBufMin, {"onMenuOptimizationsLIDEqualizationBufMin()\n"}, true},
    {&Ui_MainWindow::actionOptimizationsLIDOptimalCapacitySizing, {"onMenuOptimizationsLIDOptimalCapacitySizing()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsShowCircuits, {"onMenuOptimizationsShowCircuits()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsShowSccs, {"onMenuOptimizationsShowSccs()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsShowEqualization, {"onMenuOptimizationsShowEqualization()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsShowCapacitySizing, {"onMenuOptimizationsShowCapacitySizing()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsStaticSchedulesCompression, {"onMenuOptimizationsStaticSchedulesCompression()\n"}, false},
    {&Ui_MainWindow::actionOptimizationsStaticSchedulesClustering, {"onMenuOptimizationsStaticSchedulesClustering()\n"}, false},
    {&Ui_MainWindow::actionReportSchedulingReport, {"onMenuReportSchedulingReport()\n"}, false},
    {&Ui_MainWindow::actionReportSavePDF, {"onMenuReportSavePDF()\n"}, false},
    {&Ui_MainWindow::actionReportSaveRTF, {"onMenuReportSaveRTF()\n"}, false},
    {&Ui_MainWindow::actionReportSaveHTML, {"onMenuReportSaveHTML()\n"}, false},
    {&Ui_MainWindow::actionReportSaveLaTeX, {"onMenuReportSaveLaTeX()\n"}, false},
    {&Ui_MainWindow::actionReportViewPDF, {"onMenuReportViewPDF()\n"}, false},
    {&Ui_MainWindow::actionReportViewRTF, {"onMenuReportViewRTF()\n"}, false},
    {&Ui_MainWindow::actionReportViewHTML, {"onMenuReportViewHTML()\n"}, false},
    {&Ui_MainWindow::actionReportViewLaTeX, {"onMenuReportViewLaTeX()\n"}, false},
    {&Ui_MainWindow::actionHelpAbout, {"onMenuHelpAbout()\n"}, false},
    {&Ui_MainWindow::actionHelpManual, {"onMenuHelpManual()\n"}, false},
    {&Ui_MainWindow::actionHelpDevelLog, {"onMenuHelpDevelLog()\n"}, false},
    {&Ui_MainWindow::actionHelpFortune, {"onMenuHelpFortune()\n"}, false},
    {&Ui_MainWindow::actionHelpWeb, {"onMenuHelpWeb()\n"}, false},
    {&Ui_MainWindow::actionHelpFullWeb, {"onMenuHelpFullWeb()\n"}, false},
};

// Triggers each row's action and checks that it caused that row's log and warning count and
// nothing more. A command wired to the wrong slot shows up as another command's name in the log.
// Answers that do not depend on the row are queued before the loop, the rest just before their
// trigger.
TEST_F(MainWindowTest, EveryMenuActionRunsItsOwnCommand)
{
    // Drops what was logged while the window was being built; otherwise it would be counted
    // against the first row.
    window.takeLog();
    // Bounded Run asks for its bound first.
    prompts.answerInteger(std::nullopt);
    // The clustering view runs its dialog; the circuits and SCC views have
    // nothing to list and say why in a box instead.
    prompts.answerDialog(QDialog::Rejected);
    // Open, Save, Save As and the eight graph imports ask for a file: each is cancelled.
    for (int fileDialog = 0; fileDialog < 11; ++fileDialog)
        prompts.answerFileName(QString());
    // The file name answers queued above and those added inside the loop are all empty strings, so
    // it makes no difference which dialog takes which one; only their number has to fit the
    // dialogs that open.
    for (const Connection &connection : connections) {
        // The member access binds tighter than the pointer-to-member operator, so this reads as
        // (window.ui).*(connection.action) and yields the action of this window's form.
        QAction *action = window.ui.*connection.action;
        // Puts the action's name into each failure message of this round, since the checks below
        // sit on the same lines for every row.
        SCOPED_TRACE(action->objectName().toStdString());
        // The prompts keep a growing record of what was shown, so the count before the trigger is
        // needed to tell this command's boxes from earlier ones.
        const std::size_t boxesBefore = prompts.shown("warning").size();
        // Some entries are disabled in the form; their connection counts all the same.
        action->setEnabled(true);
        // The exports and printing ask first: cancel them.
        const QString name = action->objectName();
        // Picks the answer from the action's name, so a renamed or new action may need a branch
        // here. Of the data exports only those without "SDF3" or "VaxlorSimu" in their name get
        // one: actionExportDataCPP is given an empty file name, while actionExportDataSDF3SDF and
        // actionExportDataVaxlorSimuLID are given nothing. The answer has to be queued before the
        // trigger, because the command runs to its end inside that call.
        if (name == "actionPrint")
            prompts.answerPrintDialog(QDialog::Rejected);
        else if (name == "actionImportSpiritXML")
            prompts.answerDialog(QDialog::Rejected);
        else if (name == "actionImportUMLMarteXML")
            prompts.answerFileNames({});
        else if (name.startsWith("actionImportSDF3"))
            prompts.answerFileName(QString());
        else if (name.startsWith("actionExportGraphic") || (name.startsWith("actionExportData") && !name.contains("SDF3")
                                                             && !name.contains("VaxlorSimu")))
            prompts.answerFileName(QString());
        // The connected command has finished when this returns, which is why the log and the boxes
        // can be read straight away without running an event loop.
        action->trigger();
        // What a command selects (Select All, a paste) is no concern of the next.
        if (window._scene)
            window._scene->clearSelection();
        // Taking the log also empties it for the next round, so each row is compared with its own
        // messages only. Text left over from one command would make the following row fail too.
        EXPECT_EQ(window.takeLog(), connection.log.join('\n'));
        // Only boxes of the kind "warning" are counted. The box with which the circuits and SCC
        // views explain that there is nothing to list is therefore not expected here, and their
        // rows carry false.
        const std::size_t boxes = prompts.shown("warning").size() - boxesBefore;
        EXPECT_EQ(boxes, connection.warns ? 1u : 0u);
    }
    // Guards the size of the table, so that a row cannot be dropped unnoticed. Adding or removing
    // a connection means changing this number too.
    EXPECT_EQ(std::size(connections), 142u);
}

// The counterpart of the table test: triggering these actions must leave both the log and the
// record of prompts empty. An action that gains a command has to move from this list to the table.
TEST_F(MainWindowTest, TheNineUnconnectedActionsDoNothing)
{
    window.takeLog();
    for (QAction *action : {window.ui.actionSchedulingMEGAsap, window.ui.actionSchedulingLIDAsap,
                            window.ui.actionSchedulingSDFAsap, window.ui.actionSchedulingKahnMEGAsap,
                            window.ui.actionSchedulingSDFPush, window.ui.actionSchedulingSDFSingleAppearance,
                            window.ui.actionSchedulingMEGSmooth,
                            window.ui.actionSimulationForceCapacityInitialization, window.ui.actionImportMEGXML2})
        action->trigger();
    EXPECT_EQ(window.takeLog(), "");
    EXPECT_TRUE(prompts.shown().empty());
}

// The table test only counts warning boxes, so the wording of the common one is checked here by
// calling it directly.
TEST_F(MainWindowTest, UnsupportedBoxNamesItself)
{
    window.notSupported();
    // Must stop the test on failure, because front() on an empty record is undefined.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().kind, "warning");
    EXPECT_EQ(prompts.shown().front().title, "Unsupported");
    EXPECT_EQ(prompts.shown().front().text, "Sorry, not yet supported");
}

// Clicks the buttons of both result dialogs while the dialogs stay hidden, which works because
// click() needs an enabled button, not a visible one. The captions of the file dialogs then tell
// which command each button reached.
TEST_F(MainWindowTest, ResultDialogButtonsAreConnected)
{
    const Ui_checkGraphDialog &checkGraph = window.uiCheckGraphDialog;
    const Ui_reportDialog &report = window.uiReportDialog;
    // The order inside each row matters: four save buttons in the order of the expected captions,
    // then the print button, which asks through a different dialog.
    const std::vector<std::vector<QPushButton *>> dialogs{
        {checkGraph.pdfButton, checkGraph.psButton, checkGraph.htmlButton, checkGraph.txtButton, checkGraph.printButton},
        {report.pdfButton, report.psButton, report.htmlButton, report.txtButton, report.printButton}};
    for (const std::vector<QPushButton *> &buttons : dialogs) {
        // One file name for each of the four save buttons. The empty string cancels, so no file is
        // written, and the print answer that follows cancels printing in the same way.
        for (int save = 0; save < 4; ++save)
            prompts.answerFileName(QString());
        prompts.answerPrintDialog(QDialog::Rejected);
        for (QPushButton *button : buttons)
            button->click();
    }
    QStringList captions;
    for (const ScriptedPrompts::Shown &shown : prompts.shown("saveFileName"))
        captions.append(shown.title);
    const QStringList saves{"Save as PDF", "Save as PostScript", "Save as HTML", "Save as TXT"};
    // Two dialogs with four saves each give eight captions, the same four twice in click order.
    // Two buttons with swapped connections would change the order and fail.
    EXPECT_EQ(captions, saves + saves);
    EXPECT_EQ(prompts.shown("print").size(), 2u);
    EXPECT_TRUE(prompts.shown("warning").empty());
}

// Creating the label a second time must replace the old one, not add another beside it.
TEST_F(MainWindowTest, TheStatusBarAlwaysShowsOneLabelRightOfTheCoordinates)
{
    QPointer<QLabel> first = window._statusLabel;
    window.createStatusLabel();
    // A QPointer turns null when its object is destroyed. It is read here without an event loop
    // having run, so the old label has to be deleted at once; a deferred deletion would still
    // leave it alive.
    EXPECT_TRUE(first.isNull());
    // Only direct children are searched, so labels nested inside another widget of the status bar
    // are not counted.
    const auto labels = window.statusBar()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(labels, (QList<QLabel *>{window._statusLabel}));
    EXPECT_GT(window._statusLabel->x(), window._scene->coordinateWidget()->x());
}

// Two things are checked for teardown: that the objects are really gone, through QPointers taken
// beforehand, and that the window's own raw pointers are reset. The second is needed because a raw
// pointer does not notice the deletion, and a repeated teardown would otherwise delete the same
// object again.
TEST_F(MainWindowTest, TeardownDeletesEverythingOnceAndASecondTeardownDoesNothing)
{
    QPointer<QDialog> about = window._aboutDialog;
    QPointer<QLabel> label = window._statusLabel;
    QPointer<DiagramScene> scene = window._scene;
    window.teardown();
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(label.isNull());
    EXPECT_TRUE(scene.isNull());
    EXPECT_EQ(window._scene, nullptr);
    EXPECT_EQ(window._webDialog, nullptr);
    EXPECT_EQ(window._circuitsModel, nullptr);
    EXPECT_EQ(window._treeDiagramModel, nullptr);
    // The form structure holds its own pointers to widgets that die with the dialog, so these have
    // to be cleared as well as the dialog pointer.
    EXPECT_EQ(window.uiDevelLogDialog.textBrowser, nullptr);
    // Finds only null pointers and must leave them alone. The actions triggered next still exist,
    // since they are not among the things teardown deletes, so their commands run with no scene
    // behind them. Nothing is compared; the test passes if they return.
    window.teardown();
    // Commands that still arrive find nothing to act on.
    window.ui.actionToolsLine->trigger();
    window.ui.actionViewBSPTree->trigger();
    window.ui.actionObjectsProperties->trigger();
}

// Needs a running event loop, because quitting is only meaningful inside one. If the action failed
// to end the loop, exec() would not return and the test would hang instead of failing.
TEST_F(MainWindowTest, ExitPrintsItsNameTearsDownAndEndsTheEventLoopWithZero)
{
    std::ostringstream captured;
    // This command's name is read from standard output, not from the probe's log, so the stream's
    // buffer is swapped for a string buffer for the duration of the loop.
    std::streambuf *previous = std::cout.rdbuf(captured.rdbuf());
    // A zero timer fires only once the loop is running. Triggering the action directly at this
    // point would ask to quit before exec() had started, and that request would be lost.
    QTimer::singleShot(0, window.ui.actionQuit, &QAction::trigger);
    const int code = QCoreApplication::exec();
    // Restored before the first check: std::cout outlives the local string stream and must not
    // keep pointing into it after the test returns.
    std::cout.rdbuf(previous);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(captured.str(), "onMenuFileExit()\n");
    // A null scene shows that leaving through the menu also went through teardown.
    EXPECT_EQ(window._scene, nullptr);
}

// With one rectangle selected, the properties command must open the dialog for that kind of item,
// recognised by its title.
TEST_F(MainWindowTest, ObjectsPropertiesOpensTheSelectedItemsDialog)
{
    auto *rect = new DiagramItemRect(QRectF(0, 0, 10, 10));
    // The item is added to the graphics scene, which takes ownership of it, and then registered as
    // a diagram item in a separate call. Selecting comes last, once the scene knows the item and
    // can report it as selected.
    window._scene->addItem(rect);
    window._scene->addDiagramItem(rect);
    rect->setSelected(true);
    // Queued first because the dialog is opened and answered within the trigger call; rejecting it
    // closes it again.
    prompts.answerDialog(QDialog::Rejected);
    window.ui.actionObjectsProperties->trigger();
    ASSERT_EQ(prompts.shown("dialog").size(), 1u);
    EXPECT_EQ(prompts.shown("dialog").front().title, "Rectangle Properties");
}

// Both web commands must check the permission flag before they touch the web form. With the flag
// off, each shows one box titled "Web" and the view pointer stays null, so no engine was created
// on the way to the warning.
TEST_F(MainWindowTest, WebCommandsWarnInsteadOfStartingAnEngineThatWouldEndTheProgram)
{
    window.webEngineAllowed = false;
    window.ui.actionHelpWeb->trigger();
    window.ui.actionHelpFullWeb->trigger();
    const auto warnings = prompts.shown("warning");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings.front().title, "Web");
    EXPECT_TRUE(warnings.front().text.contains("root"));
    EXPECT_EQ(window.uiWebDialog.webView, nullptr);
}

// The first call builds the form inside the existing dialog, and later calls must hand back the
// same one. Building it again would put a second web view into the dialog.
TEST_F(MainWindowTest, TheWebFormIsSetUpOnFirstUseOnly)
{
    Ui_webDialog &form = window.webDialogForm();
    ASSERT_NE(form.webView, nullptr);
    EXPECT_EQ(form.webView->parentWidget(), window._webDialog);
    // Copied out because form is a reference: a second setup would overwrite the pointer seen
    // through it, and comparing form.webView with itself would not reveal that.
    QWebEngineView *view = form.webView;
    EXPECT_EQ(window.webDialogForm().webView, view);
    // Complements the pointer comparison by counting the views in the dialog, so an extra view
    // would be found even if the form still pointed to the first.
    EXPECT_EQ(window._webDialog->findChildren<QWebEngineView *>().size(), 1);
}

} // namespace
