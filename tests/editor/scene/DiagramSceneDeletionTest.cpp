/*
 * Checks that deleting items through the scene leaves no stale pointer behind in the item
 * registry, the group registry, the mode's picks or the ends of links, and that the tracker hears
 * of each deletion. The fixture registers a parent box, its child port, a second box and a link
 * between port and second box, so deleting one item has effects on the others. Tests compare the
 * surviving registry entries in order and read the tracker's deletions, one record per delete
 * call.
 */
#include "scene/DiagramScene.h"

#include "editor/support/SceneFixtures.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

/// A node-like drawing: a box with one registered port child, another box,
/// and a registered link from the port to the other box.
class DiagramSceneDeletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.setItemTracker(&tracker);
        node = new DiagramItemRect(QRectF(0, 0, 60, 15));
        port = new DiagramItemRect(QRectF(25, 15, 10, 10), node);
        other = new DiagramItemRect(QRectF(200, 0, 20, 20));
        scene.addItem(node);
        // The port needs no addItem of its own: as a child of node it enters the scene with its
        // parent.
        scene.addItem(other);
        link = new DiagramLink(port, other, &scene);
        scene.addItem(link);
        // Registration order matters, because the expected registries list the survivors in this
        // order.
        for (DiagramItem *item : std::initializer_list<DiagramItem *>{node, port, other, link})
            scene.addDiagramItem(item);
    }

    // Picks whatever lies under the point as a left press would. The event lives on this stack
    // frame, so the mode must forget it before returning; the pick itself stays.
    void pickAt(const QPointF &point)
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setScenePos(point);
        scene.mode->setMouseEvent(&press);
        scene.mode->pickItem();
        scene.mode->forgetMouseEvent();
    }

    /// A corner of the port clear of the link, which starts at its centre.
    const QPointF onPort{26, 24};
    // Declared before the scene so that it is destroyed after it: the scene still reports to its
    // tracker while it is being destroyed.
    RecordingTracker tracker;
    DiagramScene scene;
    DiagramItemRect *node = nullptr;
    DiagramItemRect *port = nullptr;
    DiagramItemRect *other = nullptr;
    DiagramLink *link = nullptr;
};

TEST_F(DiagramSceneDeletion, TakesTheItemAndItsDescendantsOutOfEveryRegistryBeforeDeleting)
{
    // The port now has two registry entries. Both must go, yet the tracker's record counts it
    // once: node and port make 2.
    scene.addDiagramItem(port);
    pickAt(onPort);
    ASSERT_EQ(scene.mode->pickedItem(), port);

    // A DiagramItemRect is both a QGraphicsItem and a DiagramItem, so the cast is needed to choose
    // an overload.
    scene.deleteItem(static_cast<QGraphicsItem *>(node));

    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other, link}));
    EXPECT_EQ(scene.findDiagramItemAt(onPort), nullptr);
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), nullptr);
    // The port was deleted only as a child of node, and the link has still let go of it.
    EXPECT_EQ(link->from(), nullptr);
    EXPECT_EQ(link->to(), other);
    ASSERT_EQ(tracker.deletions.size(), 1u);
    const DeletedItems &deleted = tracker.deletions.front();
    EXPECT_EQ(deleted.diagramItems.size(), 2u);
    EXPECT_TRUE(deleted.contains(static_cast<const DiagramItem *>(port)));
    EXPECT_TRUE(deleted.contains(static_cast<const QGraphicsItem *>(node)));
    EXPECT_FALSE(deleted.contains(static_cast<const DiagramItem *>(link)));
}

TEST_F(DiagramSceneDeletion, DeletingALinkLeavesNullEntriesAtItsEnds)
{
    scene.deleteItem(static_cast<DiagramItem *>(link));
    EXPECT_EQ(port->links, (std::vector<DiagramLink *>{nullptr}));
    EXPECT_EQ(other->links, (std::vector<DiagramLink *>{nullptr}));
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{node, port, other}));
    // Moving an end afterwards walks past the null entry.
    other->setPos(10, 10);
    EXPECT_EQ(other->sceneRect().topLeft(), QPointF(210, 10));
}

TEST_F(DiagramSceneDeletion, GivenDescendantsGoWithTheirAncestor)
{
    // The port is a child of node, and Qt deletes children with their parent, so deleting each
    // listed pointer in turn would free memory twice. Null and the repeated node are tolerated,
    // and the tracker is told once.
    scene.deleteItems({port, node, nullptr, node});
    ASSERT_EQ(tracker.deletions.size(), 1u);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other, link}));
}

TEST_F(DiagramSceneDeletion, GroupsLeaveTheGroupRegistry)
{
    auto *group = new DiagramItemGroup;
    scene.addItem(group);
    // Adding to a group makes other a child of the group, so it is deleted along with it and the
    // link loses its far end.
    group->addToGroup(other);
    scene.addDiagramItem(group);
    scene.addDiagramItemGroup(group);

    scene.deleteItem(static_cast<QGraphicsItem *>(group));
    EXPECT_TRUE(scene.diagramItemGroups().empty());
    EXPECT_EQ(scene.findDiagramItemGroup(group), nullptr);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{node, port, link}));
    EXPECT_EQ(link->to(), nullptr);
}

TEST_F(DiagramSceneDeletion, RemovingARegistryEntryMakesTheModeForgetItsPicks)
{
    pickAt(onPort);
    ASSERT_EQ(scene.mode->pickedDiagramItem(), port);
    // The entry removed is node while the pick is port, so the picks are dropped even when another
    // item leaves. Removal only unregisters: port, a child of node, stays registered.
    scene.removeDiagramItem(node);
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), nullptr);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{port, other, link}));
}

TEST_F(DiagramSceneDeletion, ItemsOutsideAnySceneAreDeletedWithTheTrackerTold)
{
    auto *kept = new DiagramItemRect(QRectF(0, 0, 5, 5));
    // The item has no scene to supply a tracker, so the tracker is passed in.
    DiagramScene::deleteDetachedItems({kept}, &tracker);
    ASSERT_EQ(tracker.deletions.size(), 1u);
    EXPECT_TRUE(tracker.deletions.front().contains(static_cast<const QGraphicsItem *>(kept)));
}

TEST_F(DiagramSceneDeletion, ABareDiagramItemIsUnregisteredAndDeleted)
{
    auto *bare = new DiagramItem;
    scene.addDiagramItem(bare);
    scene.deleteItem(bare);
    // By now bare points at freed memory, so the lookup has to work from the address alone.
    EXPECT_FALSE(scene.isRegistered(bare));
    ASSERT_EQ(tracker.deletions.size(), 1u);
}

TEST(DiagramSceneDestruction, TellsTheTrackerOfEveryItemItDeletes)
{
    // Must outlive the scene, whose destructor makes the call being checked.
    RecordingTracker tracker;
    auto scene = std::make_unique<DiagramScene>();
    scene->setItemTracker(&tracker);
    auto *rect = new DiagramItemRect(QRectF(0, 0, 5, 5));
    scene->addItem(rect);
    scene->addDiagramItem(rect);
    scene.reset();
    ASSERT_EQ(tracker.deletions.size(), 1u);
    EXPECT_TRUE(tracker.deletions.front().contains(static_cast<const DiagramItem *>(rect)));
}

} // namespace
