/*
 * Checks how a group lists, frames, releases, copies and carries its members. The fixture builds
 * groups that the scene both holds and registers, and a recording tracker notes what the scene
 * deletes. Dialog tests act inside a callback while the dialog is open and look again after it has
 * closed, because the red frame and the end of an emptied group both depend on that moment. The
 * later tests leave the dialog aside and look at the menu command, at nested clones and at links
 * that must follow a moved group.
 */
#include "scene/DiagramItemGroup.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsRectItem>
#include <QListView>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

// Supplies a scene with a tracker and the helpers that build groups and arrows. The items are made
// with plain new and handed to the scene or to a group, which then owns them.
class DiagramItemGroupTest : public ::testing::Test {
protected:
    void SetUp() override { scene.setItemTracker(&tracker); }

    /// A registered group of the items, as the group command leaves it.
    DiagramItemGroup *groupOf(std::initializer_list<QGraphicsItem *> items)
    {
        // The group learns its scene before it takes members. It is then entered in three places:
        // Qt's own items, the diagram items and the list of groups. Dissolving a group has to undo
        // them all.
        auto *group = new DiagramItemGroup;
        group->setDiagramScene(&scene);
        for (QGraphicsItem *item : items)
            group->addToGroup(item);
        scene.addItem(group);
        scene.addDiagramItem(group);
        scene.addDiagramItemGroup(group);
        return group;
    }

    // The four strokes of the arrow heads are registered beside the arrow itself, so each arrow
    // adds five entries to the diagram items. The tests on listing and cloning rely on this.
    DiagramLinkArrow *addArrow(DiagramItem *from, DiagramItem *to)
    {
        auto *arrow = new DiagramLinkArrow(from, to, &scene);
        scene.addItem(arrow);
        scene.addDiagramItem(arrow);
        for (DiagramItemLine *stroke : {arrow->fromArrowUP(), arrow->fromArrowDOWN(), arrow->toArrowUP(),
                                        arrow->toArrowDOWN()})
            scene.addDiagramItem(stroke);
        return arrow;
    }

    static QModelIndex row(DiagramItemGroup &group, int index) { return group.model->index(index, 0); }

    // True if either list still knows the group, so a false result proves that it has left both.
    // The search in the list of groups compares addresses without looking into the group.
    bool isRegistered(const DiagramItemGroup *group) const
    {
        const auto &groups = scene.diagramItemGroups();
        return scene.isRegistered(group) || std::find(groups.begin(), groups.end(), group) != groups.end();
    }

    // Declared first: the scene tells it of the items it deletes when it goes.
    RecordingTracker tracker;
    DiagramScene scene;
};

// Unlike an ellipse or a line, whose dialog pointer is null once editing ends, a group has its
// dialog and list model from the start. A picked row of -1 means none.
TEST_F(DiagramItemGroupTest, ANewGroupKeepsItsDialogAndHasNoPickedRow)
{
    DiagramItemGroup group;
    EXPECT_EQ(group.toolTip(), "Group in  (X:0,Y:0),(X:0,Y:0)");
    ASSERT_NE(group.dialog(), nullptr);
    EXPECT_EQ(group.dialog()->windowTitle(), "Group Properties");
    EXPECT_EQ(group._ui.listView->model(), group.model.get());
    EXPECT_EQ(group.selectedRow, -1);
    EXPECT_EQ(group.graphicsItem(), &group);
    EXPECT_TRUE(group.flags() & QGraphicsItem::ItemIsMovable);
}

// Two conditions must hold for an entry. The plain Qt rectangle is a direct child but not
// registered; the arrow's strokes are registered but are children of the arrow, not of the group.
// Three children thus give two rows.
TEST_F(DiagramItemGroupTest, TheListHoldsTheRegisteredDirectChildrenOnly)
{
    DiagramItemRect *rect = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(100, 0, 10, 10));
    DiagramLinkArrow *arrow = addArrow(rect, other);
    auto *unregistered = new QGraphicsRectItem(0, 0, 5, 5);
    scene.addItem(unregistered);
    DiagramItemGroup *group = groupOf({rect, arrow, unregistered});
    group->updateList();
    EXPECT_EQ(group->members, (QList<QGraphicsItem *>{rect, arrow}));
    ASSERT_EQ(group->model->rowCount(), 2);
    EXPECT_EQ(group->model->item(0)->text(), "DiagramItemRect");
    EXPECT_EQ(group->model->item(1)->text(), "DiagramLinkArrow");
    EXPECT_EQ(group->model->item(1)->icon().cacheKey(), arrow->icon().cacheKey());
}

// The frame lives in the scene only while the dialog is open, and picking another row must replace
// it, not add a second one.
TEST_F(DiagramItemGroupTest, APickedRowIsFramedUntilTheDialogCloses)
{
    ScriptedPrompts prompts;
    DiagramItemRect *first = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    DiagramItemRect *second = addRegisteredRect(scene, QRectF(50, 50, 20, 30));
    DiagramItemGroup *group = groupOf({first, second});
    // Away from the origin, a frame placed by the member's own coordinates would miss the member
    // in the scene.
    group->setPos(5, 5);
    editProperties(*group, prompts, [&](QDialog &) {
        group->clickedList(row(*group, 0));
        group->clickedList(row(*group, 1));
        ASSERT_NE(scene.tempRect, nullptr);
        // Two members, the group and one frame make four items; a frame left over from row 0 would
        // make five.
        EXPECT_EQ(scene.items().size(), 4);
        EXPECT_EQ(group->selectedRow, 1);
        EXPECT_EQ(scene.tempRect->sceneBoundingRect().center(), second->sceneBoundingRect().center());
        EXPECT_EQ(scene.tempRect->pen(), QPen(QBrush(Qt::red), 2));
        // An invalid index, as from a click beside the rows, leaves the picked row as it was.
        group->clickedList(QModelIndex());
        EXPECT_EQ(group->selectedRow, 1);
    });
    EXPECT_EQ(scene.tempRect, nullptr);
    EXPECT_EQ(scene.items().size(), 3);
}

// The group must outlive its open dialog, even when the last member has been taken out, so its
// removal waits until the dialog has returned.
TEST_F(DiagramItemGroupTest, TakingOutTheLastMemberDissolvesTheGroupOnlyAfterItsDialog)
{
    ScriptedPrompts prompts;
    DiagramItemRect *first = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    DiagramItemRect *second = addRegisteredRect(scene, QRectF(50, 50, 10, 10));
    DiagramItemGroup *group = groupOf({first, second});
    group->moveBy(100, 0);
    first->setSelected(true);
    editProperties(*group, prompts, [&](QDialog &dialog) {
        // No row is picked yet, so the button takes nothing out, although one member is selected
        // in the scene: the row counts, not the selection.
        click(dialog, "ungroupButton");
        EXPECT_EQ(group->members.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Row 0 is picked in both rounds because the remaining member moves up once the first
            // is gone.
            group->clickedList(row(*group, 0));
            click(dialog, "ungroupButton");
        }
        EXPECT_TRUE(group->members.isEmpty());
        EXPECT_TRUE(isRegistered(group));
        EXPECT_TRUE(tracker.deletions.empty());
    });
    EXPECT_FALSE(isRegistered(group));
    ASSERT_EQ(tracker.deletions.size(), 1u);
    EXPECT_TRUE(tracker.deletions[0].contains(static_cast<const DiagramItem *>(group)));
    for (DiagramItemRect *member : {first, second}) {
        EXPECT_EQ(member->parentItem(), nullptr);
        EXPECT_EQ(member->scene(), &scene);
        EXPECT_FALSE(member->isSelected());
    }
    // Leaving the group keeps the place on the canvas: the centre (5, 5) was carried 100 to the
    // right with the group and stays at (105, 5).
    EXPECT_EQ(first->sceneBoundingRect().center(), QPointF(105, 5));
}

// No dialog answer is queued, since an empty group must go at once instead of showing an empty
// list.
TEST_F(DiagramItemGroupTest, AGroupWithoutMembersDissolvesWithoutOpeningItsDialog)
{
    ScriptedPrompts prompts;
    DiagramItemGroup *loaded = groupOf({});
    loaded->showDialog();
    EXPECT_TRUE(prompts.shown("dialog").empty());
    EXPECT_FALSE(isRegistered(loaded));
    EXPECT_TRUE(scene.items().isEmpty());
}

// The menu opens over a member of the unselected group, yet the command works on the selection:
// the group under the pointer stays whole and the selected one goes.
TEST_F(DiagramItemGroupTest, UngroupDissolvesTheSelectedGroupsOnly)
{
    ScriptedPrompts prompts;
    DiagramItemRect *a = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    DiagramItemRect *b = addRegisteredRect(scene, QRectF(20, 0, 10, 10));
    DiagramItemRect *c = addRegisteredRect(scene, QRectF(0, 100, 10, 10));
    DiagramItemRect *d = addRegisteredRect(scene, QRectF(20, 100, 10, 10));
    DiagramItemGroup *clicked = groupOf({a, b});
    DiagramItemGroup *selected = groupOf({c, d});
    selected->setSelected(true);
    prompts.answerMenuEntry("Ungroup");
    contextMenu(scene, QPointF(5, 5));
    EXPECT_TRUE(isRegistered(clicked));
    EXPECT_EQ(a->parentItem(), clicked);
    EXPECT_FALSE(isRegistered(selected));
    EXPECT_EQ(c->parentItem(), nullptr);
    EXPECT_EQ(d->scene(), &scene);

    // Called directly, without a menu, the command dissolves the other group once it is selected.
    clicked->setSelected(true);
    clicked->unGroup();
    EXPECT_FALSE(isRegistered(clicked));
    EXPECT_EQ(scene.diagramItemGroups().size(), 0u);
}

// The nesting makes double registration likely: a copied member could be entered once by itself
// and again by its group, and a copied arrow could receive a second set of strokes.
TEST_F(DiagramItemGroupTest, ACloneHasOneCopyOfEachMemberAndOneSetOfStrokes)
{
    DiagramItemRect *rect = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    auto *ellipse = new DiagramItemEllipse(QRectF(100, 0, 10, 10));
    scene.addItem(ellipse);
    scene.addDiagramItem(ellipse);
    DiagramLinkArrow *arrow = addArrow(rect, ellipse);
    DiagramItemGroup *group = groupOf({ellipse, arrow});
    // The outer group holds the inner one first and the rectangle second; the checks on the copy
    // rely on that order of children.
    DiagramItemGroup *outer = groupOf({group, rect});

    auto *copy = dynamic_cast<DiagramItemGroup *>(outer->clone(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(isRegistered(copy));
    EXPECT_EQ(copy->scene(), &scene);
    ASSERT_EQ(copy->childItems().size(), 2);
    auto *innerCopy = dynamic_cast<DiagramItemGroup *>(copy->childItems().at(0));
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(std::count(scene.diagramItems().begin(), scene.diagramItems().end(), innerCopy), 1);
    EXPECT_EQ(std::count(scene.diagramItemGroups().begin(), scene.diagramItemGroups().end(), innerCopy), 1);
    ASSERT_EQ(innerCopy->childItems().size(), 2);
    auto *arrowCopy = dynamic_cast<DiagramLinkArrow *>(innerCopy->childItems().at(1));
    ASSERT_NE(arrowCopy, nullptr);
    EXPECT_EQ(arrowCopy->childItems().size(), 4);
    int strokes = 0;
    // The exact type is compared, so that objects of classes derived from the line are not counted
    // as strokes. Four from the original arrow and four from its copy make eight.
    for (DiagramItem *item : scene.diagramItems())
        strokes += typeid(*item) == typeid(DiagramItemLine) ? 1 : 0;
    EXPECT_EQ(strokes, 8);
    for (DiagramItem *item : scene.diagramItems())
        EXPECT_EQ(std::count(scene.diagramItems().begin(), scene.diagramItems().end(), item), 1);
}

// A link may end at the group itself; its start must then follow the centre of the whole group.
TEST_F(DiagramItemGroupTest, MovingAGroupUpdatesItsLinksAndTooltip)
{
    DiagramItemRect *member = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(100, 100, 10, 10));
    DiagramItemGroup *group = groupOf({member});
    auto *link = new DiagramLink(group, other, &scene);
    scene.addItem(link);
    group->moveBy(20, 0);
    EXPECT_EQ(link->line().p1(), group->sceneRect().center());
    EXPECT_TRUE(group->toolTip().startsWith("Group in (X:"));
}

// Moving a group changes its own position but not those of its children, so links attached to the
// members have to be updated through the group. Both arrows stay outside the group, one between
// two members and one leading out; the plain link is a member.
TEST_F(DiagramItemGroupTest, LinksOfItsMembersFollowAGroupMovedWithTheMoveTool)
{
    DiagramItemRect *left = addRegisteredRect(scene, QRectF(0, 0, 20, 20));
    DiagramItemRect *right = addRegisteredRect(scene, QRectF(100, 0, 20, 20));
    DiagramItemRect *outside = addRegisteredRect(scene, QRectF(300, 200, 20, 20));
    DiagramLinkArrow *between = addArrow(left, right);
    DiagramLinkArrow *leaving = addArrow(right, outside);
    auto *carried = new DiagramLink(left, right, &scene);
    scene.addItem(carried);
    DiagramItemGroup *group = groupOf({left, right, carried});
    group->setSelected(true);
    scene.mode->setMode(EditingMode::Move);
    Pointer mouse(scene);
    // The first move gives the tool its starting point and the second the distance: (530, 540)
    // less (500, 500) is (30, 40).
    mouse.move(QPointF(500, 500));
    mouse.move(QPointF(530, 540));
    ASSERT_EQ(group->pos(), QPointF(30, 40));

    const QPointF leftCentre = left->sceneRect().center();
    const QPointF rightCentre = right->sceneRect().center();
    // The left centre starts at (10, 10), so the shift by (30, 40) brings it to (40, 50).
    EXPECT_EQ(leftCentre, QPointF(40, 50));
    EXPECT_EQ(between->line(), QLineF(leftCentre, rightCentre));
    // The strokes have coordinates of their own, so the tip is mapped to the scene before it is
    // compared with the centre.
    EXPECT_EQ(between->toArrowUP()->mapToScene(between->toArrowUP()->line().p1()), rightCentre);
    EXPECT_EQ(leaving->line(), QLineF(rightCentre, outside->sceneRect().center()));
    // A link inside the group moved with it and still joins the centres.
    EXPECT_EQ(QLineF(carried->mapToScene(carried->line().p1()), carried->mapToScene(carried->line().p2())),
              QLineF(leftCentre, rightCentre));
}

} // namespace
