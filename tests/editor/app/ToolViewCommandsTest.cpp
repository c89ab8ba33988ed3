/*
 * Triggers the tool and view actions of a main window and checks what they leave behind in its
 * scene and graphics view. The fixture gives each test its own window, and the tests read the
 * state straight from the scene, the view and the log. trigger() flips the check mark of a
 * checkable action before its handler runs, so triggering the same action twice covers both its on
 * and off states.
 */
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphSDF.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

class ToolViewCommands : public ::testing::Test {
protected:
    int mode() const { return window._scene->mode->mode(); }

    // Declared before the window, so the prompts exist while it is built and are still there while
    // it is destroyed.
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(ToolViewCommands, EachToolSetsItsModeWhateverTheGraphKind)
{
    struct Case {
        // A pointer to member lets the table name an action without a window; the loop binds it to
        // window.ui.
        QAction *Ui_MainWindow::*action;
        int mode;
    };
    const Case cases[] = {
        {&Ui_MainWindow::actionToolsMove, 2},
        {&Ui_MainWindow::actionToolsScale, 3},
        {&Ui_MainWindow::actionToolsRotate, 4},
        {&Ui_MainWindow::actionToolsResetAllTransformations, 5},
        {&Ui_MainWindow::actionToolsRectangle, 7},
        {&Ui_MainWindow::actionToolsCircle, 8},
        {&Ui_MainWindow::actionToolsTriangle, 9},
        {&Ui_MainWindow::actionToolsText, 10},
        {&Ui_MainWindow::actionToolsLine, 11},
        {&Ui_MainWindow::actionToolsMultiLine, 12},
        {&Ui_MainWindow::actionToolsPolygon, 13},
        {&Ui_MainWindow::actionToolsBezierCurve, 14},
        {&Ui_MainWindow::actionToolsRoundRect, 15},
        {&Ui_MainWindow::actionToolsSvg, 16},
        {&Ui_MainWindow::actionToolsPixmap, 17},
        {&Ui_MainWindow::actionToolsLink, 18},
        {&Ui_MainWindow::actionToolsLinkArrow, 19},
        {&Ui_MainWindow::actionToolsTransition, 20},
        {&Ui_MainWindow::actionToolsPlace, 21},
        {&Ui_MainWindow::actionToolsSelect, 22},
        {&Ui_MainWindow::actionToolsMerge, 23},
        {&Ui_MainWindow::actionToolsTransportationNode, 24},
        {&Ui_MainWindow::actionToolsRelayStation, 25},
        {&Ui_MainWindow::actionToolsSelection, 0},
    };
    // Some graph has to be set so that the check after the loop can show that no tool replaced or
    // dropped it.
    window._scene->mode->setGraphSDF(new GraphSDF);
    for (const Case &c : cases) {
        (window.ui.*c.action)->trigger();
        // The object name tells which row failed, since the loop goes on after a mismatch.
        EXPECT_EQ(mode(), c.mode) << (window.ui.*c.action)->objectName().toStdString();
    }
    EXPECT_EQ(window._scene->mode->graphKind(), 3);
}

TEST_F(ToolViewCommands, ShellWrapperOnlyLogs)
{
    // Puts the scene in a known mode, 21, which the shell wrapper action must leave alone.
    window.ui.actionToolsPlace->trigger();
    // Drops what has been logged so far, so the last comparison can demand exactly one line.
    window.takeLog();
    window.ui.actionToolsShellWrapper->trigger();
    EXPECT_EQ(mode(), 21);
    EXPECT_EQ(window.takeLog(), "onMenuToolsShellWrapper()\n");
}

TEST_F(ToolViewCommands, UpdateModesBehaveAsOneGroupThatCanBeLeftEmpty)
{
    window.ui.actionViewUpdateFull->trigger();
    EXPECT_EQ(window.ui.graphicsView->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    EXPECT_TRUE(window.ui.actionViewUpdateFull->isChecked());
    EXPECT_FALSE(window.ui.actionViewUpdateSmart->isChecked());

    // The second trigger unchecks the entry. The view keeps its full updates although no entry is
    // checked any more.
    window.ui.actionViewUpdateFull->trigger();
    EXPECT_EQ(window.ui.graphicsView->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    for (QAction *action : {window.ui.actionViewUpdateFull, window.ui.actionViewUpdateMinimal,
                            window.ui.actionViewUpdateSmart, window.ui.actionViewUpdateNone,
                            window.ui.actionViewUpdateBoundingRect})
        EXPECT_FALSE(action->isChecked());

    // Starts from the empty group. Smart comes last, so the checks after the loop can see the mark
    // move from BoundingRect to Smart.
    const std::pair<QAction *, QGraphicsView::ViewportUpdateMode> entries[] = {
        {window.ui.actionViewUpdateMinimal, QGraphicsView::MinimalViewportUpdate},
        {window.ui.actionViewUpdateNone, QGraphicsView::NoViewportUpdate},
        {window.ui.actionViewUpdateBoundingRect, QGraphicsView::BoundingRectViewportUpdate},
        {window.ui.actionViewUpdateSmart, QGraphicsView::SmartViewportUpdate},
    };
    for (const auto &[action, updateMode] : entries) {
        action->trigger();
        EXPECT_EQ(window.ui.graphicsView->viewportUpdateMode(), updateMode);
    }
    EXPECT_TRUE(window.ui.actionViewUpdateSmart->isChecked());
    EXPECT_FALSE(window.ui.actionViewUpdateBoundingRect->isChecked());
}

TEST_F(ToolViewCommands, BspTreeFollowsItsCheckMark)
{
    window.ui.actionViewBSPTree->trigger();
    EXPECT_EQ(window._scene->itemIndexMethod(), QGraphicsScene::BspTreeIndex);
    window.ui.actionViewBSPTree->trigger();
    EXPECT_EQ(window._scene->itemIndexMethod(), QGraphicsScene::NoIndex);
}

TEST_F(ToolViewCommands, AntialiasTwiceLeavesNoRenderHintAtAll)
{
    window.ui.actionViewAntialias->trigger();
    EXPECT_EQ(window.ui.graphicsView->renderHints(), QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    window.ui.actionViewAntialias->trigger();
    // The whole set is compared, so Qt's default TextAntialiasing must not come back either.
    EXPECT_EQ(window.ui.graphicsView->renderHints(), QPainter::RenderHints());
}

TEST_F(ToolViewCommands, ZoomMultipliesTheScaleAndNormalResetsIt)
{
    window.ui.actionViewZoomIn->trigger();
    window.ui.actionViewZoomIn->trigger();
    // Each step in multiplies by 1.25, and 1.25 * 1.25 = 1.5625.
    EXPECT_DOUBLE_EQ(window.ui.graphicsView->transform().m11(), 1.5625);
    window.ui.actionViewZoomOut->trigger();
    // A step out multiplies by 0.75, giving 1.5625 * 0.75 = 1.171875. It does not undo a step in,
    // so only the normal zoom leads back to exactly 1.
    EXPECT_DOUBLE_EQ(window.ui.graphicsView->transform().m22(), 1.171875);
    window.ui.actionViewZoomNormal->trigger();
    EXPECT_TRUE(window.ui.graphicsView->transform().isIdentity());
}

} // namespace
