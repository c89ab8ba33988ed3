// The selection, deletion and transformation modes driven by synthetic mouse
// and key events, as a view would deliver them.

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsRectItem>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

// For matrix entries, angles and sizes. Points go through more mappings and get the wider margin
// in expectSamePoint.
constexpr double tolerance = 1e-9;

// Compares addresses and never follows the pointer, so a test may ask about an item that has just
// been deleted.
bool registered(const DiagramScene &scene, const DiagramItem *item)
{
    const auto &entries = scene.diagramItems();
    return std::find(entries.begin(), entries.end(), item) != entries.end();
}

// Qt keeps the cosine in m11 and the sine in m12, so a quarter turn gives atan2(1, 0), which is 90
// degrees. Only the item's own transform is read, not the rotation of a parent or one set with
// setRotation().
double rotationDegrees(const QGraphicsItem &item)
{
    const QTransform t = item.transform();
    return std::atan2(t.m12(), t.m11()) * 180.0 / M_PI;
}

void expectSamePoint(const QPointF &actual, const QPointF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

/// A rectangle that counts the openings of its properties dialog.
class CountingRect : public DiagramItemRect {
public:
    using DiagramItemRect::DiagramItemRect;
    // Replaces the dialog by a count, so no test waits for a user.
    void showDialog() override { ++dialogs; }
    int dialogs = 0;
};

// Tests that set no mode rely on a new scene starting in the selection mode.
class SelectionModes : public ::testing::Test {
protected:
    DiagramItemRect *add(const QRectF &rect) { return addRegisteredRect(scene, rect); }

    DiagramScene scene;
    // Takes the scene by reference, so it has to be declared after it.
    Pointer mouse{scene};
};

TEST_F(SelectionModes, ShiftDragSelectsTheItemsWhollyInsideTheBand)
{
    DiagramItemRect *inside = add(QRectF(50, 110, 20, 20));
    DiagramItemRect *partly = add(QRectF(90, 150, 30, 30));
    DiagramItemRect *outside = add(QRectF(0, 0, 10, 10));
    // Selected beforehand to show that the band replaces the old selection instead of adding to
    // it.
    outside->setSelected(true);

    mouse.press(QPointF(100, 100), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_NE(scene.tempRect, nullptr);
    mouse.move(QPointF(40, 160), Qt::ShiftModifier);
    // The band keeps the direction of the drag: going left from 100 to 40 gives the width -60. It
    // still covers x 40 to 100 and y 100 to 160, which holds the first box, while the second
    // reaches out to 120 and 180.
    EXPECT_EQ(scene.tempRect->rect(), QRectF(100, 100, -60, 60));
    EXPECT_EQ(scene.tempRect->pen(), scene.mode->drawPen());
    mouse.release(QPointF(40, 160), Qt::LeftButton, Qt::ShiftModifier);

    EXPECT_EQ(scene.tempRect, nullptr);
    EXPECT_EQ(scene.selectedItems(), QList<QGraphicsItem *>{inside});
    EXPECT_FALSE(partly->isSelected());
}

TEST_F(SelectionModes, ShiftDragHoldsLinesLinksAndPathsByWhatTheyDraw)
{
    auto *line = new DiagramItemLine(QLineF(300, 50, 400, 80));
    line->setPen(QPen(QBrush(Qt::black), 2));
    QPainterPath curve(QPointF(300, 150));
    curve.cubicTo(320, 100, 380, 200, 400, 150);
    auto *path = new DiagramItemPath(curve);
    path->setPen(QPen(QBrush(Qt::black), 1));
    for (DiagramItem *item : std::initializer_list<DiagramItem *>{line, path}) {
        scene.addItem(item->graphicsItem());
        scene.addDiagramItem(item);
    }
    // Drawn with the real tool between two registered boxes, so the link gets its look and ends as
    // it would from a user.
    DiagramItem *link = drawLinkWithTool(scene, EditingMode::Link, *add(QRectF(0, 300, 20, 20)),
                                         *add(QRectF(100, 340, 20, 20)));
    ASSERT_NE(link, nullptr);
    // Thinner than the pick area, as a user may make it.
    dynamic_cast<DiagramLink &>(*link).setPen(QPen(QBrush(Qt::black), 1));
    // The link was drawn in another mode, and the bands below need the selection mode.
    scene.mode->setMode(EditingMode::Selection);
    // Each call is a complete Shift drag. It can be repeated without clearing, since a new band
    // replaces the previous selection.
    const auto band = [this](const QRectF &area) {
        mouse.press(area.topLeft(), Qt::LeftButton, Qt::ShiftModifier);
        mouse.move(area.bottomRight(), Qt::ShiftModifier);
        mouse.release(area.bottomRight(), Qt::LeftButton, Qt::ShiftModifier);
        return scene.selectedItems();
    };
    for (DiagramItem *item : {static_cast<DiagramItem *>(line), static_cast<DiagramItem *>(path), link}) {
        QGraphicsItem *graphics = item->graphicsItem();
        SCOPED_TRACE(typeid(*graphics).name());
        // The extent of the strokes, which is smaller than the item's bounding rectangle with its
        // pick margin.
        const QRectF drawn = item->sceneRect();
        // The pick margin lies beyond what is drawn: a band that holds the
        // strokes need not hold it.
        ASSERT_FALSE(drawn.adjusted(-1, -1, 1, 1).contains(graphics->sceneBoundingRect()));
        EXPECT_EQ(band(drawn.adjusted(-1, -1, 1, 1)), QList<QGraphicsItem *>{graphics});
        // Moves only the left edge, to 2 inside the drawing. The leftmost stroke then sticks out,
        // and an item held in part is not selected.
        EXPECT_TRUE(band(drawn.adjusted(2, -1, 1, 1)).isEmpty()) << "a band that cuts the strokes";
    }
}

TEST_F(SelectionModes, ReleasingShiftDuringTheDragDropsTheBandAndSelectsNothing)
{
    add(QRectF(50, 110, 20, 20));
    mouse.press(QPointF(100, 100), Qt::LeftButton, Qt::ShiftModifier);
    // The same path as a full band, but without Shift. The box lies wholly inside, so an empty
    // selection can only come from the dropped band.
    mouse.move(QPointF(40, 160));
    EXPECT_EQ(scene.tempRect, nullptr);
    mouse.release(QPointF(40, 160));
    EXPECT_TRUE(scene.selectedItems().isEmpty());
    // One item is left in the scene, the box, so the band was removed and not just forgotten.
    EXPECT_EQ(scene.items().size(), 1);
}

TEST_F(SelectionModes, PlainClickSelectsOnlyTheItemAndControlClickToggles)
{
    DiagramItemRect *a = add(QRectF(0, 0, 20, 20));
    DiagramItemRect *b = add(QRectF(50, 0, 20, 20));
    mouse.click(QPointF(10, 10));
    EXPECT_EQ(scene.selectedItems(), QList<QGraphicsItem *>{a});
    // Control adds the second box and keeps the first. The next Control click, on a selected box,
    // takes it out again.
    mouse.click(QPointF(60, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    mouse.click(QPointF(10, 10), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(a->isSelected());
    // No item lies there, and a plain click on empty ground clears the selection.
    mouse.click(QPointF(500, 500));
    EXPECT_TRUE(scene.selectedItems().isEmpty());
}

TEST_F(SelectionModes, MetaClicksWalkDownTheStackThenSelectNothingUntilAPlainClick)
{
    DiagramItemRect *bottom = add(QRectF(0, 0, 40, 40));
    DiagramItemRect *top = add(QRectF(10, 10, 40, 40));
    top->setZValue(1);
    // Inside both boxes: the lower covers 0 to 40 and the upper 10 to 50 on each axis.
    const QPointF overlap(20, 20);

    struct Step {
        Qt::KeyboardModifiers modifiers;
        QGraphicsItem *selected;
        int cycleAfter;
    };
    // The steps build on each other, so their order matters. Each Meta click goes one item deeper
    // and raises the index, and the third finds nothing left below. Shift with Control changes
    // neither selection nor index, and a plain click selects the top item and starts again at 0.
    const Step steps[] = {
        {Qt::MetaModifier, top, 1},
        {Qt::MetaModifier, bottom, 2},
        {Qt::MetaModifier, nullptr, 3},
        {Qt::ShiftModifier | Qt::ControlModifier, nullptr, 3},
        {Qt::NoModifier, top, 0},
    };
    for (const Step &step : steps) {
        mouse.click(overlap, Qt::LeftButton, step.modifiers);
        // A list built from a null pointer would hold one null entry, so the empty case is written
        // out.
        const QList<QGraphicsItem *> expected =
            step.selected ? QList<QGraphicsItem *>{step.selected} : QList<QGraphicsItem *>{};
        EXPECT_EQ(scene.selectedItems(), expected) << int(step.modifiers);
        EXPECT_EQ(scene.mode->cycleIndex(), step.cycleAfter);
    }
}

/// A node box with a registered port child, another box and a link.
class Deletion : public SelectionModes {
protected:
    void SetUp() override
    {
        node = add(QRectF(0, 0, 60, 15));
        // As a child of the node, the port enters the scene with it and dies with it. It has to be
        // registered on its own, though. It hangs directly below the node, from y 15 to 25.
        port = new DiagramItemRect(QRectF(25, 15, 10, 10), node);
        scene.addDiagramItem(port);
        other = add(QRectF(200, 0, 20, 20));
        link = new DiagramLink(node, other, &scene);
        scene.addItem(link);
        // Registered last: the tests compare the registry with lists in this order.
        scene.addDiagramItem(link);
    }

    DiagramItemRect *node = nullptr;
    DiagramItemRect *port = nullptr;
    DiagramItemRect *other = nullptr;
    DiagramLink *link = nullptr;
};

TEST_F(Deletion, MiddleClickOnAPortDeletesNothingAndOnTheNodeDeletesItWithItsPort)
{
    // Hits the port alone, since the node ends at y 15. All four registered items stay.
    mouse.click(QPointF(30, 20), Qt::MiddleButton);
    EXPECT_EQ(scene.diagramItems().size(), 4u);

    mouse.click(QPointF(5, 5), Qt::MiddleButton);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other, link}));
    // The link outlives its node, so its end has to be cleared or it would point at a deleted
    // item.
    EXPECT_EQ(link->from(), nullptr);
    EXPECT_EQ(scene.items().size(), 2);
}

TEST_F(Deletion, ControlMiddleClickDeletesTheSelectedTopLevelItemsInModeOneToo)
{
    for (int mode : {int(EditingMode::Selection), int(EditingMode::Delete)}) {
        SCOPED_TRACE(mode);
        // A new box for each pass, because the pass before has deleted its own.
        DiagramItemRect *extra = add(QRectF(400, 0, 10, 10));
        scene.mode->setMode(mode);
        extra->setSelected(true);
        port->setSelected(true);
        // Far from every item, so only the selection decides what is deleted.
        mouse.click(QPointF(900, 900), Qt::MiddleButton, Qt::ControlModifier);
        EXPECT_FALSE(registered(scene, extra));
        // The port is selected as well but is a child of the node, and this command takes
        // top-level items only. The four items of the fixture are therefore left after each pass.
        EXPECT_TRUE(registered(scene, port));
        EXPECT_EQ(scene.items().size(), 4);
    }
}

TEST_F(Deletion, AnyKeyInDeleteModeDeletesTheSelectionFullyAndForgetsThePick)
{
    auto *group = new DiagramItemGroup;
    DiagramItemRect *member = add(QRectF(300, 0, 10, 10));
    group->addToGroup(member);
    scene.addItem(group);
    scene.addDiagramItem(group);
    scene.addDiagramItemGroup(group);

    // Move mode serves here to make the node the picked item, so that its deletion has a pick to
    // clear.
    scene.mode->setMode(EditingMode::Move);
    mouse.press(QPointF(5, 5));
    ASSERT_EQ(scene.mode->pickedItem(), node);
    scene.mode->setMode(EditingMode::Delete);
    // Node and port are both selected, so deleting the node already takes the port. The port must
    // not be deleted a second time.
    node->setSelected(true);
    port->setSelected(true);
    group->setSelected(true);

    pressKey(scene, Qt::Key_A);

    // The member was not selected itself but went with its group.
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other, link}));
    EXPECT_TRUE(scene.diagramItemGroups().empty());
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), nullptr);
    EXPECT_EQ(scene.mode->mode(), EditingMode::Delete);
    // The picked node is gone: moving must not touch it.
    scene.mode->setMode(EditingMode::Move);
    mouse.move(QPointF(50, 50));
    EXPECT_EQ(other->pos(), QPointF(0, 0));
}

TEST_F(SelectionModes, DoubleClickOpensTheItemUnderThePreviousPositionElseEverySelectedOne)
{
    auto *under = new CountingRect(QRectF(0, 0, 20, 20));
    auto *selected = new CountingRect(QRectF(100, 0, 20, 20));
    for (CountingRect *item : {under, selected}) {
        scene.addItem(item);
        scene.addDiagramItem(item);
    }
    selected->setSelected(true);
    // Sets the previous position to a point over the first box.
    mouse.move(QPointF(10, 10));
    // The event lies on empty ground, yet the first box opens, because the position before it
    // counts. The selected box is not asked.
    mouse.doubleClick(QPointF(500, 500));
    EXPECT_EQ(under->dialogs, 1);
    EXPECT_EQ(selected->dialogs, 0);

    // The previous position is now (500, 500), where nothing lies, so the selected box opens
    // instead.
    mouse.doubleClick(QPointF(600, 600));
    EXPECT_EQ(under->dialogs, 1);
    EXPECT_EQ(selected->dialogs, 1);
}

TEST_F(SelectionModes, ADoubleClickOnAnyDrawnPartOfAnArcOpensTheArcsOwnDialog)
{
    struct Case {
        int kind;
        int tool;
        const char *title;
    };
    const Case cases[] = {
        {GraphKind::MG, EditingMode::Place, "Place Properties"},
        {GraphKind::LID, EditingMode::RelayStation, "RelayStation Properties"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedPrompts prompts;
        DiagramScene canvas;
        Pointer pointer(canvas);
        newGraph(canvas, c.kind);
        // Gives null if the tool placed no computation, so the results are asserted before their
        // ports are used.
        auto node = [&canvas](const QPointF &at) {
            return dynamic_cast<DiagramItemComputation *>(clickWithTool(canvas, EditingMode::Transition, at));
        };
        DiagramItemComputation *producer = node({0, 0});
        DiagramItemComputation *consumer = node({90, 200});
        ASSERT_TRUE(producer && consumer);
        auto *arc = dynamic_cast<DiagramLink *>(
            drawLinkWithTool(canvas, c.tool, *producer->outputs()[0], *consumer->inputs()[0]));
        ASSERT_NE(arc, nullptr);
        canvas.mode->setMode(EditingMode::Selection);
        // The line a few pixels beside the chord, away from the marks, and
        // the middle of every part drawn on it.
        const QLineF chord = arc->line();
        const QLineF across = chord.normalVector().unitVector();
        // The difference of the two ends is a step of length one at right angles to the chord.
        // Three such steps at 80 percent of its length give a point beside the line, still within
        // its pick area.
        std::vector<QPointF> points{chord.pointAt(0.8) + 3 * (across.p2() - across.p1())};
        for (QGraphicsItem *part : arc->childItems())
            points.push_back(part->mapToScene(part->boundingRect().center()));
        // One point beside the line and at least three drawn parts. Without this, an arc that lost
        // its parts would pass almost untested.
        ASSERT_GE(points.size(), 4u);
        for (const QPointF &point : points) {
            SCOPED_TRACE(QString("%1, %2").arg(point.x()).arg(point.y()).toStdString());
            // One answer for each point. Rejecting closes the dialog without accepting anything.
            prompts.answerDialog(QDialog::Rejected);
            // The click brings the previous position to the point, since that is what a double
            // click looks at.
            pointer.click(point);
            pointer.doubleClick(point);
            const std::vector<ScriptedPrompts::Shown> dialogs = prompts.shown("dialog");
            ASSERT_FALSE(dialogs.empty());
            // The record grows over the whole loop, so the newest dialog is the last entry.
            EXPECT_EQ(dialogs.back().title, c.title);
        }
        // As many dialogs as points: no double click opened a second one, for instance for a part
        // as well as its arc.
        EXPECT_EQ(prompts.shown("dialog").size(), points.size());
    }
}

TEST_F(SelectionModes, MoveModeCarriesThePickedItemOrElseTheSelectionButNoLinkOrChild)
{
    DiagramItemRect *a = add(QRectF(0, 0, 20, 20));
    DiagramItemRect *b = add(QRectF(100, 0, 20, 20));
    auto *child = new DiagramItemRect(QRectF(0, 30, 5, 5), b);
    scene.addDiagramItem(child);
    auto *link = new DiagramLink(a, b, &scene);
    scene.addItem(link);
    scene.addDiagramItem(link);
    scene.mode->setMode(EditingMode::Move);

    // Off the link, which joins the centres.
    mouse.press(QPointF(3, 18));
    // From (3, 18) to (8, 21) is a step of (5, 3), which the picked box takes over.
    mouse.move(QPointF(8, 21));
    EXPECT_EQ(a->pos(), QPointF(5, 3));
    // Ends the pick, so the next move carries the selection. It also leaves the pointer at (15,
    // 13), which makes that move a step of (10, 0).
    mouse.click(QPointF(15, 13), Qt::RightButton);

    b->setSelected(true);
    child->setSelected(true);
    link->setSelected(true);
    mouse.move(QPointF(25, 13));
    EXPECT_EQ(b->pos(), QPointF(10, 0));
    // The child keeps its position within its parent and is carried along by it. Moving it too
    // would shift it twice as far.
    EXPECT_EQ(child->pos(), QPointF(0, 0));
    // A link gets its place from the items at its ends, so its own position stays at zero.
    EXPECT_EQ(link->pos(), QPointF(0, 0));
    EXPECT_EQ(a->pos(), QPointF(5, 3));
}

TEST_F(SelectionModes, MoveModeArrowKeysStepByTheModifier)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QPointF moved;
    };
    // The step is 1 without a modifier, 0.1 with Shift and 10 with Control. Both together, or the
    // keypad flag, match no step and move nothing.
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, QPointF(-1, 0)},
        {Qt::Key_Right, Qt::ShiftModifier, QPointF(0.1, 0)},
        {Qt::Key_Up, Qt::ControlModifier, QPointF(0, -10)},
        {Qt::Key_Down, Qt::NoModifier, QPointF(0, 1)},
        {Qt::Key_Left, Qt::ControlModifier, QPointF(-10, 0)},
        {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, QPointF(0, 0)},
        {Qt::Key_Left, Qt::KeypadModifier, QPointF(0, 0)},
        {Qt::Key_A, Qt::NoModifier, QPointF(0, 0)},
    };
    DiagramItemRect *item = add(QRectF(0, 0, 20, 20));
    item->setSelected(true);
    scene.mode->setMode(EditingMode::Move);
    for (const Case &c : cases) {
        // Back to the origin, so each case measures one step and not a sum.
        item->setPos(0, 0);
        pressKey(scene, c.key, c.modifiers);
        expectSamePoint(item->pos(), c.moved);
    }
}

TEST_F(SelectionModes, ScaleByMouseKeepsTheVisibleCentreOfAMovedItem)
{
    DiagramItemRect *item = add(QRectF(0, 0, 40, 20));
    item->setPos(100, 50);
    item->setSelected(true);
    // The box stands at (100, 50), so its centre is (120, 60). Scaling about the item's own origin
    // would push it to (122, 61).
    const QPointF centre = item->sceneBoundingRect().center();
    scene.mode->setMode(EditingMode::Scale);
    // The first move in the mode only sets the reference.
    mouse.move(QPointF(200, 0));

    // Ten pixels to the left enlarge by a tenth: 40 becomes 44 and 20 becomes 22.
    mouse.move(QPointF(190, 0));

    EXPECT_NEAR(item->sceneBoundingRect().width(), 44, tolerance);
    EXPECT_NEAR(item->sceneBoundingRect().height(), 22, tolerance);
    expectSamePoint(item->sceneBoundingRect().center(), centre);
}

TEST_F(SelectionModes, ScaleByMouseNeverFlattensAnItem)
{
    DiagramItemRect *item = add(QRectF(0, 0, 40, 20));
    item->setSelected(true);
    scene.mode->setMode(EditingMode::Scale);
    mouse.move(QPointF(200, 0));

    // A hundred pixels rightwards would scale by zero: a project could not
    // keep the item, nor could the user pick it again.
    mouse.move(QPointF(300, 0));
    EXPECT_TRUE(item->transform().isIdentity());

    // The refused move still became the reference. Ten pixels from 300 give 1 - 10/100 = 0.9,
    // whereas 110 from the old reference would give a negative factor.
    mouse.move(QPointF(310, 0));
    EXPECT_NEAR(item->transform().m11(), 0.9, tolerance);
    EXPECT_TRUE(item->transform().isInvertible());
}

TEST_F(SelectionModes, TheFirstMoveInATransformModeOnlyTakesItsReference)
{
    struct Case {
        int mode;
        QPointF pos;
        qreal scale;
        qreal degrees;
    };
    // What ten pixels to the left do in each mode: a shift of -10, a factor of 1.1 or a turn of
    // -10 degrees.
    const Case cases[] = {
        {EditingMode::Move, QPointF(-10, 0), 1, 0},
        {EditingMode::Scale, QPointF(0, 0), 1.1, 0},
        {EditingMode::Rotate, QPointF(0, 0), 1, -10},
    };
    DiagramItemRect *item = add(QRectF(0, 0, 40, 20));
    item->setSelected(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Leaving for the selection mode makes the next setMode a fresh entry, which is what drops
        // the old reference.
        scene.mode->setMode(EditingMode::Selection);
        item->setPos(0, 0);
        item->resetTransform();
        // Where the pointer left the canvas for the tool bar.
        mouse.move(QPointF(700, 300));
        scene.mode->setMode(c.mode);

        // With (700, 300) as the reference, this move would throw the item 320 to the left and 170
        // down. It has to change nothing.
        mouse.move(QPointF(380, 470));
        EXPECT_EQ(item->pos(), QPointF(0, 0));
        EXPECT_TRUE(item->transform().isIdentity());

        mouse.move(QPointF(370, 470));
        expectSamePoint(item->pos(), c.pos);
        // The length of the transformed x unit is the scale whatever the rotation: for a pure turn
        // the squares of cosine and sine add up to 1.
        EXPECT_NEAR(std::hypot(item->transform().m11(), item->transform().m12()), c.scale, tolerance);
        EXPECT_NEAR(rotationDegrees(*item), c.degrees, tolerance);
    }
}

TEST_F(SelectionModes, ScaleKeysFollowTheirTable)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        double sx;
        double sy;
    };
    // Up and Down change the height, Right and Left the width, Plus and Minus both. The step is
    // 0.01 without a modifier or with Alt, 0.001 with Shift and 0.1 with Control.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, 1, 1.01},      {Qt::Key_Down, Qt::ShiftModifier, 1, 0.999},
        {Qt::Key_Right, Qt::ControlModifier, 1.1, 1}, {Qt::Key_Left, Qt::AltModifier, 0.99, 1},
        {Qt::Key_Plus, Qt::ShiftModifier, 1.001, 1.001}, {Qt::Key_Minus, Qt::ControlModifier, 0.9, 0.9},
        {Qt::Key_A, Qt::ControlModifier, 1, 1},
    };
    DiagramItemRect *item = add(QRectF(0, 0, 100, 100));
    // Away from the origin, so scaling about the wrong point would show in the centre.
    item->setPos(30, 40);
    item->setSelected(true);
    scene.mode->setMode(EditingMode::Scale);
    for (const Case &c : cases) {
        // Without the reset the factors of successive cases would multiply.
        item->resetTransform();
        const QPointF centre = item->sceneBoundingRect().center();
        pressKey(scene, c.key, c.modifiers);
        EXPECT_NEAR(item->transform().m11(), c.sx, tolerance) << c.key;
        EXPECT_NEAR(item->transform().m22(), c.sy, tolerance) << c.key;
        expectSamePoint(item->sceneBoundingRect().center(), centre);
    }
}

TEST_F(SelectionModes, RotatingAPickedGroupMemberTurnsTheWholeGroupAboutItsCentre)
{
    DiagramItemRect *left = add(QRectF(0, 0, 20, 20));
    DiagramItemRect *right = add(QRectF(80, 40, 20, 20));
    auto *group = new DiagramItemGroup;
    group->addToGroup(left);
    group->addToGroup(right);
    scene.addItem(group);
    scene.addDiagramItem(group);
    scene.addDiagramItemGroup(group);
    // The two members span 0 to 100 by 0 to 60, so this is (50, 30), well away from the centre of
    // the pressed member.
    const QPointF centre = group->sceneBoundingRect().center();
    scene.mode->setMode(EditingMode::Rotate);

    mouse.press(QPointF(10, 10));
    // The press gave the reference, so this first move already counts: 90 pixels to the right are
    // 90 degrees.
    mouse.move(QPointF(100, 10));

    EXPECT_EQ(scene.mode->pickedItem(), group);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), group);
    EXPECT_NEAR(rotationDegrees(*group), 90, tolerance);
    // The turn sits in the group's transform alone. If the member had it too, it would be turned
    // twice.
    EXPECT_TRUE(left->transform().isIdentity());
    expectSamePoint(group->sceneBoundingRect().center(), centre);
}

TEST_F(SelectionModes, RotateKeysTurnEverySelectedItemByOneDegree)
{
    DiagramItemRect *item = add(QRectF(0, 0, 40, 20));
    item->setPos(60, 10);
    auto *port = new DiagramItemRect(QRectF(0, 20, 5, 5), item);
    item->setSelected(true);
    port->setSelected(true);
    const QPointF centre = item->sceneBoundingRect().center();
    scene.mode->setMode(EditingMode::Rotate);
    // Two steps forward, one back and a key without meaning here leave one degree.
    pressKey(scene, Qt::Key_Plus);
    pressKey(scene, Qt::Key_Plus);
    pressKey(scene, Qt::Key_Minus);
    pressKey(scene, Qt::Key_A);
    EXPECT_NEAR(rotationDegrees(*item), 1, tolerance);
    // The selected child gets the degree in its own transform, on top of the turn it inherits.
    // Unlike the move mode, the rotate keys do not leave children out.
    EXPECT_NEAR(rotationDegrees(*port), 1, tolerance);
    expectSamePoint(item->sceneBoundingRect().center(), centre);
}

TEST_F(SelectionModes, ResetTakesThePickedItemByMouseAndTheSelectionByKeypadEnterOnly)
{
    DiagramItemRect *picked = add(QRectF(0, 0, 20, 20));
    DiagramItemRect *selected = add(QRectF(100, 0, 20, 20));
    for (DiagramItemRect *item : {picked, selected})
        item->setTransform(QTransform::fromScale(2, 3));
    selected->setSelected(true);
    scene.mode->setMode(EditingMode::ResetAllTransformations);

    // Shift does not stop the reset. Only the item under the click is reset, although another one
    // is selected.
    mouse.click(QPointF(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(picked->transform().isIdentity());
    // Return on the main keyboard is a different key from Enter on the keypad, and only the latter
    // resets the selection.
    pressKey(scene, Qt::Key_Return);
    EXPECT_FALSE(selected->transform().isIdentity());
    pressKey(scene, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(selected->transform().isIdentity());
}

TEST_F(SelectionModes, EscapeInATransformModeReturnsToSelectionWithoutTransforming)
{
    DiagramItemRect *item = add(QRectF(0, 0, 20, 20));
    // Selected, so a key that acted on the selection would leave a trace. In the delete mode,
    // where other keys delete it, Escape has to spare it.
    item->setSelected(true);
    for (int mode : {int(EditingMode::Move), int(EditingMode::Scale), int(EditingMode::Rotate),
                     int(EditingMode::ResetAllTransformations), int(EditingMode::Delete)}) {
        scene.mode->setMode(mode);
        pressKey(scene, Qt::Key_Escape);
        EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
        EXPECT_TRUE(item->transform().isIdentity());
        EXPECT_EQ(item->pos(), QPointF(0, 0));
        EXPECT_TRUE(registered(scene, item));
    }
}

} // namespace
