/*
 * Pins down what a diagram item offers before a concrete type adds anything, and what it owns: its
 * dialog, its highlight frame and its place in the links that end at it.
 */
#include "scene/DiagramItem.h"

#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"

#include <QDialog>
#include <QGraphicsRectItem>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(DiagramItem, BaseOperationsDoNothingOrAnswerNull)
{
    DiagramItem item;
    EXPECT_EQ(item.sceneRect(), QRectF());
    EXPECT_EQ(item.clone(nullptr), nullptr);
    EXPECT_TRUE(item.icon().isNull());
    EXPECT_EQ(item.diagramScene(), nullptr);
    EXPECT_EQ(item.graphicsItem(), nullptr);
    EXPECT_FALSE(item._closing);
    item.updateNodes();
    item.detachItem(nullptr);
    item.itemChangeHook(QGraphicsItem::ItemPositionHasChanged, QVariant());
    item.highlight(true);
    EXPECT_EQ(item.highlightRect(), nullptr);
}

TEST(DiagramItem, StoredDialogIsShownHiddenAndDeletedWithTheItem)
{
    auto item = std::make_unique<DiagramItem>();
    auto *dialog = new QDialog;
    // QPointer turns null when the dialog is destroyed, so deletion can be checked without
    // touching the freed object.
    QPointer<QDialog> watch(dialog);
    item->setDialog(dialog);
    item->showDialog();
    EXPECT_TRUE(dialog->isVisible());
    item->hideDialog();
    EXPECT_FALSE(dialog->isVisible());
    item.reset();
    EXPECT_TRUE(watch.isNull());
}

TEST(DiagramItem, HighlightCreatesOneFrameThatKeepsItsFirstRectangle)
{
    DiagramItemRect rect(QRectF(0, 0, 20, 10));
    // Switching off a highlight that was not yet shown must not create a frame.
    rect.highlight(false);
    EXPECT_EQ(rect.highlightRect(), nullptr);

    rect.highlight(true);
    QGraphicsRectItem *frame = rect.highlightRect();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentItem(), &rect);
    EXPECT_EQ(frame->rect(), QRectF(0, 0, 20, 10));
    EXPECT_TRUE(frame->isVisible());

    // The frame is made once and then only shown or hidden, so it stays 20 by 10 although the item
    // grows to 50 by 50.
    rect.setRect(0, 0, 50, 50);
    rect.highlight(false);
    EXPECT_FALSE(frame->isVisible());
    rect.highlight(true);
    EXPECT_EQ(rect.highlightRect(), frame);
    EXPECT_EQ(frame->rect(), QRectF(0, 0, 20, 10));
    EXPECT_EQ(rect.childItems().size(), 1);
}

TEST(DiagramItem, ADestroyedItemIsForgottenByTheLinksEndingAtIt)
{
    auto from = std::make_unique<DiagramItemRect>(QRectF(0, 0, 10, 10));
    DiagramItemRect to(QRectF(50, 0, 10, 10));
    // Declared last, the link is destroyed first, while its remaining end still exists.
    DiagramLink link(from.get(), &to, nullptr);
    from.reset();
    EXPECT_EQ(link.from(), nullptr);
    EXPECT_EQ(link.to(), &to);
}

} // namespace
