// The canvas of the main window driven as a person drives it: mouse events
// on the view's viewport and keys on the view, through the application, in a
// drawing where no item asks for hover events.

#include "editor/support/MainWindowProbe.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "editor/support/ViewInput.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"

#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

/// A main window on screen, its view and a mouse on it.
struct Canvas {
    // The window is shown at once because the view's viewport gets its real size only then, and
    // the positions below are computed from it.
    Canvas() { window.show(); }

    DiagramScene &scene() const { return *window._scene; }
    QGraphicsView &view() const { return *window.ui.graphicsView; }
    /// A scene point at that offset from the middle of the view.
    QPointF at(qreal dx, qreal dy) const
    {
        // Worked out from the view's current transform and scroll position, so ask for a point
        // again after either has changed.
        return view().mapToScene(view().viewport()->rect().center()) + QPointF(dx, dy);
    }
    // Takes a pointer to a member, so that tables of cases can name an action before any window
    // exists.
    void trigger(QAction *Ui_MainWindow::*action) { (window.ui.*action)->trigger(); }

    MainWindowProbe window;
    // Bound to the window's view, and therefore declared after the window.
    ViewPointer mouse{*window.ui.graphicsView};
};

class CanvasInput : public ::testing::Test {
protected:
    // Declared before the canvas, so that it is there before the window is made and until it is
    // gone.
    ScriptedPrompts prompts;
    Canvas canvas;
    DiagramScene &scene = canvas.scene();
    ViewPointer &mouse = canvas.mouse;
};

// Runs the same gesture for a marked graph and for a LID graph. Each case gets a new window, since
// the point is that the tools work in a drawing nothing was done in before.
TEST(CanvasArcTools, JoinTwoNodesByClickMoveClickInAFreshDrawing)
{
    struct Case {
        QAction *Ui_MainWindow::*newGraph;
        QAction *Ui_MainWindow::*arcTool;
    };
    const Case cases[] = {
        {&Ui_MainWindow::actionMEGClassic, &Ui_MainWindow::actionToolsPlace},
        {&Ui_MainWindow::actionLIDClassic, &Ui_MainWindow::actionToolsRelayStation},
    };
    ScriptedPrompts prompts;
    for (const Case &c : cases) {
        Canvas canvas;
        SCOPED_TRACE((canvas.window.ui.*c.arcTool)->objectName().toStdString());
        DiagramScene &scene = canvas.scene();
        ViewPointer &mouse = canvas.mouse;
        canvas.trigger(c.newGraph);
        canvas.trigger(&Ui_MainWindow::actionToolsTransition);
        mouse.click(canvas.at(-200, -150));
        mouse.click(canvas.at(100, 100));
        const std::vector<DiagramItemComputation *> nodes = registeredOf<DiagramItemComputation>(scene);
        ASSERT_EQ(nodes.size(), 2u);
        // The arc is drawn from an output of the first node to an input of the second, so the
        // clicks aim at the centres of these two small items.
        DiagramItemRect *from = nodes[0]->outputs()[0];
        DiagramItemRect *to = nodes[1]->inputs()[0];
        const QPointF start = from->sceneRect().center();
        const QPointF end = to->sceneRect().center();

        canvas.trigger(c.arcTool);
        mouse.click(start);
        const QPointF halfway = (start + end) / 2;
        mouse.move(halfway);
        ASSERT_NE(scene.tempLine, nullptr);
        // Compared with mouse.seen() and not with the point asked for, because a position that
        // goes through the viewport need not map back to exactly the same scene point.
        EXPECT_EQ(scene.tempLine->line().p2(), mouse.seen(halfway));
        mouse.move(end);
        // The coordinates show the position before the last one.
        EXPECT_EQ(scene.lastMousePos(), mouse.seen(halfway));
        mouse.click(end);

        const std::vector<DiagramLink *> arcs = registeredOf<DiagramLink>(scene);
        ASSERT_EQ(arcs.size(), 1u);
        // Which of the two classes the arc has depends on the kind of graph; what matters here is
        // that it joins the two chosen ends.
        EXPECT_TRUE(dynamic_cast<DiagramItemPlace *>(arcs[0]) || dynamic_cast<DiagramItemRelayStation *>(arcs[0]));
        EXPECT_EQ(arcs[0]->from(), from);
        EXPECT_EQ(arcs[0]->to(), to);
        EXPECT_EQ(scene.tempLine, nullptr);
    }
}

TEST_F(CanvasInput, PolygonToolStretchesItsRubberBandAndKeepsTheLastVertex)
{
    const QPointF corners[] = {canvas.at(-100, -100), canvas.at(100, -80), canvas.at(120, 90), canvas.at(-90, 60)};
    canvas.trigger(&Ui_MainWindow::actionToolsPolygon);
    mouse.click(corners[0]);
    // Before each move the band starts at the last clicked corner. Corner 3 is only moved to in
    // the loop, so its vertex has to come from the closing click.
    for (int i = 1; i < 4; ++i) {
        mouse.move(corners[i]);
        ASSERT_NE(scene.tempLine, nullptr);
        EXPECT_EQ(scene.tempLine->line(), QLineF(mouse.seen(corners[i - 1]), mouse.seen(corners[i])));
        if (i < 3)
            mouse.click(corners[i]);
    }
    // The middle click both adds the fourth vertex and ends the polygon; without that vertex the
    // comparison would see three points.
    mouse.click(corners[3], Qt::MiddleButton);

    const std::vector<DiagramItemPolygon *> polygons = registeredOf<DiagramItemPolygon>(scene);
    ASSERT_EQ(polygons.size(), 1u);
    QPolygonF expected;
    for (const QPointF &corner : corners)
        expected << mouse.seen(corner);
    EXPECT_EQ(polygons[0]->polygon(), expected);
    EXPECT_TRUE(scene.tempSegments.empty());
}

TEST_F(CanvasInput, ScaleModeTakesItsKeysAndTheZoomShortcutsWorkElsewhere)
{
    // The same keys with Ctrl either scale the selected item or zoom the view, depending on the
    // tool. The factor of the one that must not react is 1.
    struct Case {
        QAction *Ui_MainWindow::*tool;
        Qt::Key key;
        qreal itemScale;
        qreal viewScale;
    };
    const Case cases[] = {
        {&Ui_MainWindow::actionToolsScale, Qt::Key_Plus, 1.1, 1},
        {&Ui_MainWindow::actionToolsScale, Qt::Key_Minus, 0.9, 1},
        {&Ui_MainWindow::actionToolsSelection, Qt::Key_Plus, 1, 1.25},
        {&Ui_MainWindow::actionToolsMove, Qt::Key_Minus, 1, 0.75},
    };
    // Keyboard shortcuts are delivered only to an active window, so the test waits for activation
    // before it sends a key.
    canvas.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas.window));
    DiagramItemRect *item = addRegisteredRect(scene, QRectF(canvas.at(0, 0), QSizeF(40, 20)));
    item->setSelected(true);
    for (const Case &c : cases) {
        SCOPED_TRACE((canvas.window.ui.*c.tool)->objectName().toStdString() + " " + std::to_string(int(c.key)));
        // Both transforms are reset for each case, or the factors would multiply: 1.1 followed by
        // 0.9 would give 0.99 and not 0.9.
        item->resetTransform();
        canvas.view().resetTransform();
        canvas.trigger(c.tool);
        QTest::keyClick(&canvas.view(), c.key, Qt::ControlModifier);
        EXPECT_NEAR(item->transform().m11(), c.itemScale, 1e-9);
        EXPECT_NEAR(item->transform().m22(), c.itemScale, 1e-9);
        EXPECT_NEAR(canvas.view().transform().m11(), c.viewScale, 1e-9);
    }
}

} // namespace
