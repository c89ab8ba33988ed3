/*
 * Drives the diagram tree, the history tree and the cut, copy, undo and redo actions of a main
 * window, and checks where the items end up. An item can be in the Qt scene, in the scene's own
 * register and in the snapshots of _copiedItems, and the tests check these places separately.
 * historyPtr is the index of the current snapshot, or -1 when there is none. Items enter through
 * add or groupOf, are then selected or clicked, and an action or dialog button does the rest.
 */
#include "app/MainWindow.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"

#include <QClipboard>
#include <QGraphicsRectItem>
#include <QGuiApplication>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

class TreeHistoryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window._scene->setSceneRect(0, 0, 200, 100);
        // The clipboard belongs to the whole process, so content left by an earlier test would
        // otherwise still be there.
        QGuiApplication::clipboard()->clear();
    }

    // Qt's scene and the register of diagram items are separate, so an item has to be entered in
    // both. The scene owns the item from then on.
    template <typename Item>
    Item *add(Item *item)
    {
        window._scene->addItem(item);
        window._scene->addDiagramItem(item);
        return item;
    }

    // The members must have been through add already. The group is registered twice, as an item
    // and as a group.
    DiagramItemGroup *groupOf(std::initializer_list<QGraphicsItem *> members)
    {
        auto *group = new DiagramItemGroup;
        group->setDiagramScene(window._scene);
        for (QGraphicsItem *member : members)
            group->addToGroup(member);
        add(group);
        window._scene->addDiagramItemGroup(group);
        return group;
    }

    // Both models are looked up on each call, so no test holds on to a stale one.
    QStandardItemModel &tree() { return *window._treeDiagramModel; }
    QStandardItemModel &history() { return *window._treeHistoryModel; }

    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(TreeHistoryCommandsTest, TheTreeShowsGroupsWithTheirMembersThenTheOtherItems)
{
    auto *a = add(new DiagramItemRect(QRectF(0, 0, 10, 10)));
    auto *b = add(new DiagramItemRect(QRectF(20, 0, 10, 10)));
    auto *c = add(new DiagramItemRect(QRectF(40, 0, 10, 10)));
    auto *ellipse = add(new DiagramItemEllipse(QRectF(0, 50, 10, 10)));
    // The inner group has to exist before the outer one can take it as a member. The ellipse was
    // added before both groups, yet its row is expected after theirs.
    DiagramItemGroup *inner = groupOf({a, b});
    groupOf({inner, c});
    window.ui.actionEditTreeDiagram->trigger();
    EXPECT_TRUE(window._treeDialog->isVisible());
    // Stops here on a wrong count, because item(0) and item(1) would be null for missing rows.
    ASSERT_EQ(tree().rowCount(), 2);
    QStandardItem *outerRow = tree().item(0);
    EXPECT_EQ(outerRow->text(), "DiagramItemGroup");
    EXPECT_EQ(tree().item(1)->text(), "DiagramItemEllipse");
    ASSERT_EQ(outerRow->rowCount(), 2);
    QStandardItem *innerRow = outerRow->child(0);
    EXPECT_EQ(innerRow->text(), "DiagramItemGroup");
    EXPECT_EQ(innerRow->rowCount(), 2);
    EXPECT_EQ(innerRow->child(0)->text(), "DiagramItemRect");
    EXPECT_EQ(outerRow->child(1)->text(), "DiagramItemRect");
    // QIcon has no equality operator; equal cache keys mean that the row shows the item's own
    // icon.
    EXPECT_EQ(tree().item(1)->icon().cacheKey(), ellipse->icon().cacheKey());

    window.ui.actionEditTreeDiagram->trigger();
    EXPECT_FALSE(window._treeDialog->isVisible());
}

TEST_F(TreeHistoryCommandsTest, AClickedRowIsFramedAndItsButtonsActOnIt)
{
    auto *rect = add(new DiagramItemRect(QRectF(10, 10, 30, 20)));
    auto *ellipse = add(new DiagramItemEllipse(QRectF(100, 10, 30, 20)));
    window.ui.actionEditTreeDiagram->trigger();
    ASSERT_EQ(tree().rowCount(), 2);
    // Emits the view's signal directly, so no mouse event or row position on screen is needed.
    window.uiTreeDialog.treeView->clicked(tree().index(0, 0));
    ASSERT_NE(window._scene->tempRect, nullptr);
    // Centres are compared because the pen widens a bounding rectangle equally on all sides: both
    // centres are at (25, 20) whatever the width.
    EXPECT_EQ(window._scene->tempRect->sceneBoundingRect().center(), rect->sceneBoundingRect().center());
    EXPECT_EQ(window._scene->tempRect->pen(), QPen(QBrush(Qt::red), 2));
    window.uiTreeDialog.treeView->clicked(tree().index(1, 0));
    EXPECT_EQ(window._scene->tempRect->sceneBoundingRect().center(), ellipse->sceneBoundingRect().center());

    window.uiTreeDialog.deleteButton->click();
    EXPECT_EQ(ellipse->scene(), nullptr);
    EXPECT_FALSE(window._scene->isRegistered(ellipse));
    EXPECT_EQ(window._scene->tempRect, nullptr);
    EXPECT_EQ(tree().rowCount(), 1);
    // Unlike a cut, a delete leaves no snapshot.
    EXPECT_TRUE(window._copiedItems.isEmpty());
    // No row has been clicked since the delete, so this second press must not fall on the
    // rectangle that moved up to row 0.
    window.uiTreeDialog.deleteButton->click();
    EXPECT_EQ(rect->scene(), window._scene);

    window.uiTreeDialog.treeView->clicked(tree().index(0, 0));
    window.uiTreeDialog.cutButton->click();
    EXPECT_EQ(rect->scene(), nullptr);
    EXPECT_EQ(window._copiedItems, (QList<QList<QGraphicsItem *>>{{rect}}));
    EXPECT_EQ(tree().rowCount(), 0);
    // Paste puts the same object back, not a clone, so the scene owns the rectangle again.
    window.uiTreeDialog.pasteButton->click();
    EXPECT_EQ(rect->scene(), window._scene);
    // The deleted ellipse is in neither the scene nor a snapshot, so the test has to free it.
    delete ellipse;
}

TEST_F(TreeHistoryCommandsTest, UndoAndRedoReplayTheCutSnapshots)
{
    auto *a = add(new DiagramItemRect(QRectF(0, 0, 10, 10)));
    auto *b = add(new DiagramItemRect(QRectF(20, 0, 10, 10)));
    a->setSelected(true);
    window.ui.actionEditCut->trigger();
    b->setSelected(true);
    window.ui.actionEditCut->trigger();
    // Two cuts made two snapshots, a at index 0 and b at index 1.
    EXPECT_EQ(window.historyPtr, 1);
    window.ui.actionEditUndo->trigger();
    EXPECT_EQ(b->scene(), window._scene);
    EXPECT_TRUE(window._scene->isRegistered(b));
    EXPECT_EQ(a->scene(), nullptr);
    EXPECT_EQ(window.historyPtr, 0);
    // At index 0 undo has nowhere to go: the pointer stays and a is not put back.
    window.ui.actionEditUndo->trigger();
    EXPECT_EQ(window.historyPtr, 0);
    EXPECT_EQ(a->scene(), nullptr);
    // Redo from index 0 puts a back and moves to index 1, where a further redo changes nothing.
    window.ui.actionEditRedo->trigger();
    EXPECT_EQ(a->scene(), window._scene);
    EXPECT_EQ(window.historyPtr, 1);
    window.ui.actionEditRedo->trigger();
    EXPECT_EQ(window.historyPtr, 1);
}

TEST_F(TreeHistoryCommandsTest, ClearAllDeletesOnlyWhatTheHistoryAloneHolds)
{
    auto *drawn = add(new DiagramItemRect(QRectF(0, 0, 10, 10)));
    auto *cut = add(new DiagramItemEllipse(QRectF(20, 0, 10, 10)));
    drawn->setSelected(true);
    window.ui.actionEditCopy->trigger();
    // Without this the cut would take the rectangle along with the ellipse.
    window._scene->clearSelection();
    cut->setSelected(true);
    window.ui.actionEditCut->trigger();
    window.ui.actionEditTreeHistory->trigger();
    ASSERT_EQ(history().rowCount(), 2);
    EXPECT_EQ(history().item(0)->text(), "Diagram");
    EXPECT_EQ(history().item(1)->child(0)->text(), "DiagramItemEllipse");

    // The copied rectangle is still drawn and must survive, while the cut ellipse is held by the
    // history alone. The test does not touch cut after this line.
    window.uiTreeHistoryDialog.clearAllButton->click();
    EXPECT_EQ(window.historyPtr, -1);
    EXPECT_TRUE(window._copiedItems.isEmpty());
    EXPECT_EQ(history().rowCount(), 0);
    EXPECT_EQ(drawn->scene(), window._scene);
    EXPECT_TRUE(window._scene->isRegistered(drawn));
    EXPECT_EQ(window._scene->diagramItems().size(), 1u);

    drawn->setSelected(true);
    window.ui.actionEditCopy->trigger();
    // The first copy after clearing lands at index 0, as in a new window.
    EXPECT_EQ(window.historyPtr, 0);
}

TEST_F(TreeHistoryCommandsTest, TreeRowsOfDeletedItemsAreNeverUsed)
{
    auto *doomed = add(new DiagramItemRect(QRectF(10, 10, 30, 20)));
    window.ui.actionEditTreeDiagram->trigger();
    window.uiTreeDialog.treeView->clicked(tree().index(0, 0));
    // The item goes by way of the scene and not the dialog's button, so the click made before
    // still stands for an item that is gone.
    window._scene->deleteItem(static_cast<DiagramItem *>(doomed));
    EXPECT_EQ(window._scene->tempRect, nullptr);
    window.uiTreeDialog.deleteButton->click();
    window.uiTreeDialog.copyButton->click();
    EXPECT_TRUE(window._copiedItems.isEmpty());
}

} // namespace
