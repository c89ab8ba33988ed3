// The two-click link tools driven by synthetic mouse and key events: the
// rubber band, the candidate second end and what a cancel or a deletion in
// between leaves.

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsLineItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace vaxlor::test;

namespace {

class LinkTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the main window sets it up: the tools search the pointer's items themselves.
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        // Both rectangles start with the same local geometry, so only the position set below tells
        // them apart.
        a = addRegisteredRect(scene, QRectF(0, 0, 40, 40));
        // Moved away from its own coordinates: the candidate area is where
        // the item shows.
        b = addRegisteredRect(scene, QRectF(0, 0, 40, 40));
        // In scene coordinates b now covers x 200 to 240 and y 100 to 140, which puts overB at its
        // centre.
        b->setPos(200, 100);
        scene.mode->setMode(EditingMode::Link);
    }

    std::vector<DiagramLink *> links() const { return registeredOf<DiagramLink>(scene); }

    // The state after a finished or cancelled link: no rubber band, no pick, no candidate and
    // nothing selected. A leftover in one of these would carry over into the next pair of clicks.
    void expectDrawingReset()
    {
        EXPECT_EQ(scene.tempLine, nullptr);
        EXPECT_EQ(scene.mode->pickedItem(), nullptr);
        EXPECT_EQ(scene.mode->pickedDiagramItem(), nullptr);
        EXPECT_EQ(scene.mode->hoveredItem(), nullptr);
        EXPECT_TRUE(scene.selectedItems().isEmpty());
    }

    const QPointF overA{20, 20};
    const QPointF overB{220, 120};
    const QPointF empty{500, 500};
    // The scene must stay declared before the pointer, which is constructed from it; members are
    // initialised in declaration order.
    DiagramScene scene;
    Pointer mouse{scene};
    DiagramItemRect *a = nullptr;
    DiagramItemRect *b = nullptr;
};

TEST_F(LinkTools, LinksTheFirstEndToTheLastCandidateEvenAfterThePointerLeftIt)
{
    mouse.click(overA);
    ASSERT_NE(scene.tempLine, nullptr);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), a);
    mouse.move(overB);
    EXPECT_EQ(scene.tempLine->line(), QLineF(overA, overB));
    EXPECT_EQ(scene.mode->hoveredItem(), b);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    // Moving onto empty space does not clear the candidate, so the click there still ends the link
    // at b.
    mouse.move(empty);
    EXPECT_EQ(scene.mode->hoveredItem(), b);
    mouse.click(empty);

    const std::vector<DiagramLink *> created = links();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->from(), a);
    EXPECT_EQ(created[0]->to(), b);
    EXPECT_EQ(created[0]->pen(), QPen(QBrush(Qt::black), 10, Qt::SolidLine));
    EXPECT_EQ(created[0]->scene(), &scene);
    expectDrawingReset();
}

TEST_F(LinkTools, ASecondClickWithoutACandidateCancelsAndOneOverTheFirstEndLinksItToItself)
{
    // The candidate is set by moving, not by clicking. Two clicks on the same spot therefore have
    // no second end and cancel, while a move of 5 units that stays inside the first rectangle
    // makes it its own candidate.
    mouse.click(overA);
    mouse.click(overA);
    EXPECT_TRUE(links().empty());
    expectDrawingReset();

    mouse.click(overA);
    mouse.move(overA + QPointF(5, 5));
    mouse.click(overA + QPointF(5, 5));
    const std::vector<DiagramLink *> created = links();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->from(), a);
    EXPECT_EQ(created[0]->to(), a);
}

TEST_F(LinkTools, MiddleClickRemovesTheRubberBandAndForgetsTheFirstEnd)
{
    mouse.click(overA);
    mouse.move(overB);
    mouse.click(overB, Qt::MiddleButton);
    expectDrawingReset();
    // Counts as a first click again: it picks b instead of completing a link from a.
    mouse.click(overB);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), b);
    EXPECT_TRUE(links().empty());
}

TEST_F(LinkTools, ClicksOnEmptySpaceOrWithAModifierStartNothing)
{
    mouse.click(empty);
    EXPECT_EQ(scene.tempLine, nullptr);
    mouse.click(overA, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(scene.tempLine, nullptr);
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
}

TEST_F(LinkTools, EscapeDropsTheRubberBandButKeepsThePickForTheNextClick)
{
    mouse.click(overA);
    mouse.move(overB);
    pressKey(scene, Qt::Key_Escape);
    EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
    EXPECT_EQ(scene.tempLine, nullptr);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), a);

    scene.mode->setMode(EditingMode::Link);
    // The pick and the candidate both outlived Escape, so this single click on empty space
    // completes the link to b, with no new first click.
    mouse.click(empty);
    const std::vector<DiagramLink *> created = links();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->to(), b);
}

TEST_F(LinkTools, AnEndDeletedBetweenTheClicksIsNeverJoined)
{
    struct Case {
        const char *deleted;
        bool deleteFirstEnd;
    };
    // Each pass uses fresh rectangles below the fixture's pair, with centres at (20, 320) and
    // (220, 320), because one of them is deleted between the clicks.
    for (const Case c : {Case{"candidate", false}, Case{"first end", true}}) {
        SCOPED_TRACE(c.deleted);
        DiagramItemRect *first = addRegisteredRect(scene, QRectF(0, 300, 40, 40));
        DiagramItemRect *second = addRegisteredRect(scene, QRectF(200, 300, 40, 40));
        mouse.click(QPointF(20, 320));
        mouse.move(QPointF(220, 320));
        ASSERT_EQ(scene.mode->hoveredItem(), second);
        scene.deleteItem(c.deleteFirstEnd ? static_cast<QGraphicsItem *>(first) : second);
        mouse.move(empty);
        mouse.click(empty);
        EXPECT_TRUE(links().empty());
        // Removes the surviving end and cancels with the middle button, so that the next pass
        // starts without a leftover pick or rubber band.
        scene.deleteItem(c.deleteFirstEnd ? static_cast<QGraphicsItem *>(second) : first);
        mouse.click(empty, Qt::MiddleButton);
    }
    EXPECT_EQ(scene.tempLine, nullptr);
}

TEST_F(LinkTools, TheCandidateSearchSeesItemsThatCameOrWentWhileTheBandWasOut)
{
    struct Case {
        const char *index;
        QGraphicsScene::ItemIndexMethod method;
    };
    // The same steps run with and without Qt's spatial index, as the search has to give the same
    // candidates either way.
    for (const Case c : {Case{"none", QGraphicsScene::NoIndex}, Case{"BSP", QGraphicsScene::BspTreeIndex}}) {
        SCOPED_TRACE(c.index);
        scene.setItemIndexMethod(c.method);
        QSignalSpy selectionChanges(&scene, &QGraphicsScene::selectionChanged);
        mouse.click(overA);
        mouse.move(overB);
        EXPECT_EQ(scene.mode->hoveredItem(), b);
        // The first click leaves the selection alone; selecting the candidate b is the one change
        // signalled so far.
        EXPECT_EQ(selectionChanges.count(), 1);
        DiagramItemRect *late = addRegisteredRect(scene, QRectF(400, 0, 40, 40));
        mouse.move(QPointF(420, 20));
        EXPECT_EQ(scene.mode->hoveredItem(), late);
        EXPECT_EQ(scene.selectedItems(), QList<QGraphicsItem *>{late});
        scene.deleteItem(static_cast<QGraphicsItem *>(late));
        // Same position as before the deletion. Unlike a candidate the pointer merely left, a
        // deleted one is gone, so nothing is hovered.
        mouse.move(QPointF(420, 20));
        EXPECT_EQ(scene.mode->hoveredItem(), nullptr);
        mouse.move(overA);
        EXPECT_EQ(scene.mode->hoveredItem(), a);
        mouse.click(overA);
        const std::vector<DiagramLink *> created = links();
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0]->to(), a);
        // The fixture's scene is shared by both passes: a link left here would make the next pass
        // count two.
        scene.deleteItem(static_cast<QGraphicsItem *>(created[0]));
    }
}

TEST_F(LinkTools, ArrowLinkIsRegisteredWithItsStrokesInOrder)
{
    scene.mode->setMode(EditingMode::LinkArrow);
    mouse.click(overA);
    mouse.move(overB);
    mouse.click(overB);

    ASSERT_EQ(links().size(), 1u);
    auto *arrow = dynamic_cast<DiagramLinkArrow *>(links()[0]);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->from(), a);
    EXPECT_EQ(arrow->to(), b);
    EXPECT_EQ(arrow->diagramScene(), &scene);
    EXPECT_EQ(arrow->pen(), QPen(QBrush(Qt::black), 10, Qt::SolidLine));
    std::vector<DiagramItem *> expected{a, b, arrow};
    // A stroke may be null and is then skipped. The comparison below is ordered, so this sequence
    // has to match the order of registration: both UP strokes, then both DOWN strokes.
    for (DiagramItem *stroke : {arrow->fromArrowUP(), arrow->toArrowUP(), arrow->fromArrowDOWN(), arrow->toArrowDOWN()}) {
        if (stroke)
            expected.push_back(stroke);
    }
    // Guards against an empty check: with every stroke null, the list would hold just a, b and the
    // arrow.
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(scene.diagramItems(), expected);
    expectDrawingReset();

    // Deleting the arrow takes its strokes out of the registry as well.
    scene.deleteItem(static_cast<QGraphicsItem *>(arrow));
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{a, b}));
}

TEST_F(LinkTools, ALinkFollowsItsEndsWhenTheyMove)
{
    mouse.click(overA);
    mouse.move(overB);
    mouse.click(overB);
    ASSERT_EQ(links().size(), 1u);
    DiagramLink *link = links()[0];
    // The move puts the centre of b at (320, 120), and the end of the line must follow without any
    // further mouse event.
    b->setPos(300, 100);
    EXPECT_EQ(link->line().p2(), b->sceneBoundingRect().center());
}

} // namespace
