/*
 * Drives the stacking, grouping and alignment commands of the main window through their menu
 * actions and checks the resulting z values, parents and positions. The fixture puts rectangles
 * into the window's scene and selects some of them. A test then triggers an action, which works on
 * that selection, and reads the items back. The two table tests reuse one window for their rows
 * and close the drawing after each row, so shapes from one row cannot influence the next.
 */
#include "app/MainWindow.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vaxlor::test;

namespace {

class ObjectCommandsTest : public ::testing::Test {
protected:
    // The item goes into the graphics scene and also into the scene's own registry of diagram
    // items. Both calls are needed for it to look like a shape the user drew.
    DiagramItemRect *addRect(const QRectF &rect, qreal z = 0.0)
    {
        auto *item = new DiagramItemRect(rect);
        item->setZValue(z);
        window._scene->addItem(item);
        window._scene->addDiagramItem(item);
        return item;
    }

    void select(std::initializer_list<QGraphicsItem *> items)
    {
        // Clearing first makes the given items the whole selection, whatever an earlier step left
        // selected.
        window._scene->clearSelection();
        for (QGraphicsItem *item : items)
            item->setSelected(true);
    }

    /// File > Close, discarding the drawing, so that the next case starts afresh.
    void closeDrawing()
    {
        // The answer is queued before the trigger, because the action asks its question while it
        // runs.
        prompts.answerMessage(QMessageBox::Discard);
        window.ui.actionClose->trigger();
    }

    // Declared before the window, so the scripted answers exist while the window is built and
    // outlive it.
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(ObjectCommandsTest, StackingStepsAboveWhatTheItemOverlaps)
{
    struct Case {
        QAction *Ui_MainWindow::*action;
        std::vector<qreal> overlapped;
        qreal z;
    };
    // With overlapped items at 0 and 2, bringing to front expects 2 + 1 = 3 and bringing forwards
    // 2 + 0.1 = 2.1. With nothing overlapped the result is 0. The z of 7 that the item starts with
    // enters none of the results.
    const Case cases[] = {
        {&Ui_MainWindow::actionObjectsBringToFront, {0, 2}, 3},
        {&Ui_MainWindow::actionObjectsBringForwards, {0, 2}, 2.1},
        {&Ui_MainWindow::actionObjectsSendBackwards, {0}, -0.1},
        {&Ui_MainWindow::actionObjectsSendToBack, {3, 1}, 2},
        {&Ui_MainWindow::actionObjectsSendToBack, {-3}, 0},
        {&Ui_MainWindow::actionObjectsBringToFront, {}, 0},
    };
    for (const Case &c : cases) {
        DiagramItemRect *item = addRect(QRectF(0, 0, 50, 50), 7);
        for (qreal z : c.overlapped)
            addRect(QRectF(10, 10, 10, 10), z);
        // This rectangle lies far from the item, so its z of 9 must be ignored. If it counted,
        // bringing to front would end above 9 instead of at 3.
        addRect(QRectF(500, 500, 10, 10), 9);
        select({item});
        (window.ui.*c.action)->trigger();
        EXPECT_DOUBLE_EQ(item->zValue(), c.z);
        // Rectangles left over from this row would overlap the item of the next one and change its
        // expected z.
        closeDrawing();
    }
}

TEST_F(ObjectCommandsTest, GroupTakesTheSelectedItemsWithoutParentAndUngroupGivesThemBack)
{
    DiagramItemRect *a = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *b = addRect(QRectF(50, 0, 10, 10));
    DiagramItemRect *c = addRect(QRectF(0, 50, 10, 10));
    // The port is a child of a, so it enters the graphics scene with its parent and needs only the
    // registration.
    auto *port = new DiagramItemRect(QRectF(0, 10, 4, 4), a);
    window._scene->addDiagramItem(port);
    // Four items are selected but three join the group: the port already has a parent and stays
    // with a, moving along with it.
    select({a, b, c, port});
    window.ui.actionObjectsGroup->trigger();
    ASSERT_EQ(window._scene->diagramItemGroups().size(), 1u);
    DiagramItemGroup *group = window._scene->diagramItemGroups().front();
    EXPECT_TRUE(window._scene->isRegistered(group));
    EXPECT_EQ(group->childItems().size(), 3);
    EXPECT_EQ(port->parentItem(), a);
    EXPECT_EQ(a->parentItem(), group);

    // The group is moved before it is dissolved, to show that ungrouping keeps the members where
    // they are seen and not where they were first drawn. The corner of b at (50, 0) must end at
    // (55, 5).
    group->moveBy(5, 5);
    select({group});
    window.ui.actionObjectsUnGroup->trigger();
    EXPECT_TRUE(window._scene->diagramItemGroups().empty());
    for (DiagramItemRect *member : {a, b, c}) {
        EXPECT_EQ(member->parentItem(), nullptr);
        EXPECT_FALSE(member->isSelected());
        EXPECT_TRUE(window._scene->isRegistered(member));
    }
    EXPECT_EQ(b->mapToScene(QPointF(50, 0)), QPointF(55, 5));

    // A selection of one item forms no group.
    select({a});
    window.ui.actionObjectsGroup->trigger();
    EXPECT_TRUE(window._scene->diagramItemGroups().empty());
}

TEST_F(ObjectCommandsTest, AlignMovesTheItemsAlongOneAxisAndLeavesLinksToFollow)
{
    struct Case {
        QAction *Ui_MainWindow::*action;
        std::vector<QPointF> moved;
    };
    // The three rectangles span x from 10 to 60 and y from 0 to 40. Aligning left moves them to x
    // = 10, by 0, -30 and -15. Aligning to the center uses the middle of the span, x = 35, against
    // their own centers 20, 50 and 35, which gives 15, -15 and 0.
    const Case cases[] = {
        {&Ui_MainWindow::actionObjectsAlignLeft, {{0, 0}, {-30, 0}, {-15, 0}}},
        {&Ui_MainWindow::actionObjectsAlignRight, {{30, 0}, {0, 0}, {15, 0}}},
        {&Ui_MainWindow::actionObjectsAlignTop, {{0, 0}, {0, -20}, {0, -5}}},
        {&Ui_MainWindow::actionObjectsAlignBottom, {{0, 20}, {0, 0}, {0, 15}}},
        {&Ui_MainWindow::actionObjectsAlignCenter, {{15, 0}, {-15, 0}, {0, 0}}},
        {&Ui_MainWindow::actionObjectsAlignMiddle, {{0, 10}, {0, -10}, {0, 5}}},
    };
    // The coordinates belong to the rectangle's shape while its pos() starts at (0, 0), so after
    // the command pos() is exactly the distance moved.
    const QRectF rects[] = {QRectF(10, 0, 20, 20), QRectF(40, 20, 20, 20), QRectF(25, 5, 20, 20)};
    for (const Case &c : cases) {
        std::vector<DiagramItemRect *> items;
        for (const QRectF &rect : rects)
            items.push_back(addRect(rect));
        auto *link = new DiagramLink(items[0], items[1], window._scene);
        window._scene->addItem(link);
        window._scene->addDiagramItem(link);
        select({items[0], items[1], items[2], link});
        (window.ui.*c.action)->trigger();
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->pos(), c.moved[i]) << i;
        // The link was selected too but must not be shifted itself. Its line is recomputed from
        // the items it joins, so its start sits on the new center of the first one.
        EXPECT_EQ(link->pos(), QPointF(0, 0));
        EXPECT_EQ(link->line().p1(), items[0]->sceneRect().center());
        closeDrawing();
    }
}

} // namespace
