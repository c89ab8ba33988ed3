/*
 * Checks that disposing of a scene deletes its registered items and the detached items handed over
 * with it, and leaves the caller's pointer null. Trackers attached to a scene note each item as it
 * is announced, just before its deletion. Afterwards the tests use the noted pointers only as keys
 * to compare, because the objects behind them are gone. A tracker has to outlive the disposal that
 * reports to it, so each is declared ahead of the scene it serves.
 */
#include "scene/SceneDisposal.h"

#include "editor/support/SceneFixtures.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

using namespace vaxlor::test;

namespace {

/// Every item it is told of, in order, with its closing flag at that moment.
class OrderTracker : public DiagramItemTracker {
public:
    // The flag is copied while the item still exists, since the pointer may not be followed later.
    struct Told {
        const DiagramItem *item;
        bool closing;
    };

    void itemsAboutToBeDeleted(const DeletedItems &items) override
    {
        for (const DiagramItem *item : items.diagramItems)
            told.push_back({item, item->_closing});
        // Counts calls, not items: one call may carry several items or none.
        ++deletions;
    }

    /// Position of the item in the order of telling, or -1.
    long position(const DiagramItem *item) const
    {
        // Finds the first telling only. Whether an item was told of twice is for count() to show.
        const auto found =
            std::find_if(told.begin(), told.end(), [item](const Told &entry) { return entry.item == item; });
        return found == told.end() ? -1 : static_cast<long>(found - told.begin());
    }
    long count(const DiagramItem *item) const
    {
        return std::count_if(told.begin(), told.end(), [item](const Told &entry) { return entry.item == item; });
    }

    std::vector<Told> told;
    int deletions = 0;
};

TEST(SceneDisposal, DeletesEveryItemOnceLinksFirstWithTheClosingFlagSet)
{
    OrderTracker tracker;
    auto *scene = new DiagramScene;
    scene->setItemTracker(&tracker);
    DiagramItemRect *node = addRegisteredRect(*scene, QRectF(0, 0, 60, 15));
    // The port is reachable twice, through the registry and as a child of the node, so a careless
    // walk would delete it twice.
    auto *port = new DiagramItemRect(QRectF(0, 15, 10, 10), node);
    scene->addDiagramItem(port);
    DiagramItemRect *other = addRegisteredRect(*scene, QRectF(200, 0, 60, 15));
    auto *link = new DiagramLink(port, other, scene);
    scene->addItem(link);
    scene->addDiagramItem(link);
    scene->addRect(QRectF(0, 0, 5, 5));
    // Belongs to no scene and is handed over separately, as an item that was cut would be.
    auto *cut = new DiagramItemRect(QRectF(0, 0, 1, 1));

    // The list holds a null and the same item twice: the null has to be skipped and the duplicate
    // deleted once.
    SceneDisposal::dispose(scene, {cut, nullptr, cut});
    EXPECT_EQ(scene, nullptr);
    for (const DiagramItem *item : std::vector<const DiagramItem *>{cut, node, port, other, link})
        EXPECT_EQ(tracker.count(item), 1);
    // Detached items go first, before the scene starts closing, so this one is told with its flag
    // still unset.
    EXPECT_EQ(tracker.position(cut), 0);
    EXPECT_FALSE(tracker.told.front().closing);
    // The link refers to the boxes at its ends, so it has to go while they still exist.
    EXPECT_LT(tracker.position(link), tracker.position(node));
    EXPECT_LT(tracker.position(link), tracker.position(other));
    for (const OrderTracker::Told &entry : tracker.told) {
        EXPECT_EQ(entry.closing, entry.item != cut);
    }
    // The unregistered rectangle went with the scene, the tracker told too.
    EXPECT_GE(tracker.deletions, 5);
}

TEST(SceneDisposal, ANullRegistryEntryIsReportedOnceAndSkipped)
{
    RecordingTracker tracker;
    auto *scene = new DiagramScene;
    scene->setItemTracker(&tracker);
    DiagramItemRect *before = addRegisteredRect(*scene, QRectF(0, 0, 2, 2));
    // The null sits between two real items, so the second one shows that the walk goes on past it.
    scene->addDiagramItem(nullptr);
    DiagramItemRect *after = addRegisteredRect(*scene, QRectF(5, 0, 2, 2));
    StreamCapture out(std::cout);
    SceneDisposal::dispose(scene, {});
    // The whole captured text is compared, so a repeated message would fail as well.
    EXPECT_EQ(out.text(), "Watcha banga got a null ptr for a an item in scene->diagramItems() ...\n");
    EXPECT_EQ(scene, nullptr);
    std::vector<const DiagramItem *> deleted;
    // The announcements are flattened into one list, because the test does not care how the items
    // are spread over the calls.
    for (const DeletedItems &items : tracker.deletions)
        deleted.insert(deleted.end(), items.diagramItems.begin(), items.diagramItems.end());
    for (const DiagramItem *item : {static_cast<const DiagramItem *>(before), static_cast<const DiagramItem *>(after)})
        EXPECT_EQ(std::count(deleted.begin(), deleted.end(), item), 1);
}

TEST(SceneDisposal, ANullSceneOnlyDeletesTheDetachedItems)
{
    RecordingTracker tracker;
    DiagramScene keeper;
    keeper.setItemTracker(&tracker);
    DiagramItemRect *drawn = addRegisteredRect(keeper, QRectF(0, 0, 2, 2));
    DiagramScene *none = nullptr;
    // The second item is passed as if detached but is still registered in another scene. It has to
    // survive, and the tracker of that scene must hear nothing.
    SceneDisposal::dispose(none, {new DiagramItemRect(QRectF(0, 0, 1, 1)), drawn});
    EXPECT_TRUE(keeper.isRegistered(drawn));
    EXPECT_EQ(drawn->scene(), &keeper);
    EXPECT_TRUE(tracker.deletions.empty());
}

} // namespace
