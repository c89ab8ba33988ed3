// The shape-drawing tools driven by synthetic mouse and key events: what each
// leaves on the canvas and in the registry, and what a cancel leaves behind.

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <vector>

using namespace vaxlor::test;

namespace {

// QPen's equality also compares cap and join, so the constructor's defaults, square cap and bevel
// join, are part of what the created items must have.
const QPen itemPen(QBrush(Qt::black), 10, Qt::SolidLine);

// Each test gets a fresh scene and a pointer that sends events to it. A test picks a tool with
// setMode, plays the gesture, then compares the registered items with the expected geometry and
// checks that no helper item is left.
class ShapeTools : public ::testing::Test {
protected:
    // Picks the items of one type from the scene's registry. Tests index the result, so they rely
    // on the order in which the items were created.
    template <typename Item>
    std::vector<Item *> created() const
    {
        return registeredOf<Item>(scene);
    }

    /// Left clicks with a move between them, as a hand would draw.
    void clickThrough(const std::vector<QPointF> &points)
    {
        for (const QPointF &point : points) {
            // The move comes first so that a segment already started ends at the new point before
            // the click there begins the next one.
            mouse.move(point);
            mouse.click(point);
        }
    }

    /// Every created item is also in the scene, and nothing else is left.
    void expectOnlyCreatedItemsInScene()
    {
        // scene.items() lists everything on the canvas, so a forgotten rubber band or segment
        // makes it larger than the registry.
        EXPECT_EQ(scene.items().size(), static_cast<qsizetype>(scene.diagramItems().size()));
        // The helper pointers must be cleared too, since the count above cannot tell a removed
        // helper from a pointer still aimed at it.
        EXPECT_EQ(scene.tempLine, nullptr);
        EXPECT_EQ(scene.tempRect, nullptr);
        EXPECT_EQ(scene.tempEllipse, nullptr);
        EXPECT_TRUE(scene.tempSegments.empty());
    }

    DiagramScene scene;
    // Declared after the scene because it is bound to it on construction.
    Pointer mouse{scene};
};

TEST_F(ShapeTools, RectangleLikeToolsCreateTheDraggedRectangleWithTheItemPen)
{
    // Pressed at (50, 80) and released at (10, 20), so width is 10 - 50 = -40 and height 20 - 80 =
    // -60. The tools keep these negative sizes; a normalised rectangle would not compare equal.
    const QRectF dragged(50, 80, -40, -60);
    for (int mode : {int(EditingMode::Rectangle), int(EditingMode::Circle), int(EditingMode::RoundRect)}) {
        SCOPED_TRACE(mode);
        scene.mode->setMode(mode);
        mouse.press(QPointF(50, 80));
        mouse.move(QPointF(30, 30));
        // The circle tool previews with its own helper item, the other two share the rectangle
        // one. It does not force equal sides: halfway, at (30, 30), the box is 20 wide and 50
        // high.
        if (mode == EditingMode::Circle) {
            ASSERT_NE(scene.tempEllipse, nullptr);
            EXPECT_EQ(scene.tempEllipse->rect(), QRectF(50, 80, -20, -50));
        } else {
            ASSERT_NE(scene.tempRect, nullptr);
            // While being dragged the band has the mode's drawing pen; the finished item gets the
            // item pen instead.
            EXPECT_EQ(scene.tempRect->pen(), scene.mode->drawPen());
        }
        mouse.release(QPointF(10, 20));
    }
    ASSERT_EQ(created<DiagramItemRect>().size(), 1u);
    ASSERT_EQ(created<DiagramItemEllipse>().size(), 1u);
    ASSERT_EQ(created<DiagramItemRoundRect>().size(), 1u);
    DiagramItemRect *rect = created<DiagramItemRect>().front();
    EXPECT_EQ(rect->rect(), dragged);
    EXPECT_EQ(rect->pen(), itemPen);
    DiagramItemEllipse *ellipse = created<DiagramItemEllipse>().front();
    EXPECT_EQ(ellipse->rect(), dragged);
    EXPECT_EQ(ellipse->pen(), itemPen);
    DiagramItemRoundRect *roundRect = created<DiagramItemRoundRect>().front();
    EXPECT_EQ(roundRect->rect(), dragged);
    EXPECT_EQ(roundRect->xArc(), 20.0);
    EXPECT_EQ(roundRect->yArc(), 20.0);
    EXPECT_EQ(roundRect->pen(), itemPen);
    // Finished shapes stand at the top level, not as children of another item.
    for (DiagramItem *item : scene.diagramItems())
        EXPECT_EQ(item->graphicsItem()->parentItem(), nullptr);
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, RectangleToolIgnoresShiftAndKeepsTheBandOnARightRelease)
{
    scene.mode->setMode(EditingMode::Rectangle);
    // With Shift held the press starts no band, so the plain press that follows is the one that
    // begins the drag.
    mouse.press(QPointF(0, 0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(scene.tempRect, nullptr);
    mouse.press(QPointF(0, 0));
    // Only the left button ends the drag; after this release the band stays and nothing is
    // registered, until Escape clears it.
    mouse.release(QPointF(20, 20), Qt::RightButton);
    EXPECT_NE(scene.tempRect, nullptr);
    EXPECT_TRUE(scene.diagramItems().empty());
    pressKey(scene, Qt::Key_Escape);
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, LineToolDrawsFromTheLastLeftPressAlsoOnARightClick)
{
    scene.mode->setMode(EditingMode::Line);
    mouse.press(QPointF(10, 10));
    mouse.move(QPointF(40, 20));
    // The preview runs from the press to the current pointer position.
    EXPECT_EQ(scene.tempLine->line(), QLineF(10, 10, 40, 20));
    mouse.release(QPointF(50, 60));
    // The right click leaves the remembered start at (10, 10) alone and still creates a line on
    // release, so the second line runs from there to (90, 90).
    mouse.click(QPointF(90, 90), Qt::RightButton);

    const std::vector<DiagramItemLine *> lines = created<DiagramItemLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->line(), QLineF(10, 10, 50, 60));
    EXPECT_EQ(lines[1]->line(), QLineF(10, 10, 90, 90));
    EXPECT_EQ(lines[0]->pen(), itemPen);
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, MultiLineTurnsEverySegmentButTheFollowingOneIntoALine)
{
    scene.mode->setMode(EditingMode::MultiLine);
    // Each left click starts a segment, so three clicks leave three. The first two are ended by
    // the next click, and the third follows the pointer.
    clickThrough({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)});
    mouse.move(QPointF(50, 50));
    // Finishing drops the segment from (10, 10) to (50, 50), which leaves two lines.
    mouse.click(QPointF(50, 50), Qt::MiddleButton);

    const std::vector<DiagramItemLine *> lines = created<DiagramItemLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->line(), QLineF(0, 0, 10, 0));
    EXPECT_EQ(lines[1]->line(), QLineF(10, 0, 10, 10));
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, PolygonTakesTheClickPointsAndTheLastPointerPosition)
{
    scene.mode->setMode(EditingMode::Polygon);
    clickThrough({QPointF(0, 0), QPointF(40, 0)});
    mouse.move(QPointF(40, 30));
    // Shift here and Control on the finishing click make no difference.
    mouse.click(QPointF(40, 30), Qt::LeftButton, Qt::ShiftModifier);
    mouse.move(QPointF(5, 35));
    mouse.click(QPointF(5, 35), Qt::MiddleButton, Qt::ControlModifier);

    const std::vector<DiagramItemPolygon *> polygons = created<DiagramItemPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    // The starts of the three segments, then the end of the last one at (5, 35). The first point
    // is not repeated at the end.
    EXPECT_EQ(polygons[0]->polygon(), QPolygonF({QPointF(0, 0), QPointF(40, 0), QPointF(40, 30), QPointF(5, 35)}));
    EXPECT_EQ(polygons[0]->pen(), itemPen);
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, TriangleClosesOnTheThirdClickOrOnAMiddleClickAfterTwo)
{
    scene.mode->setMode(EditingMode::Triangle);
    clickThrough({QPointF(0, 0), QPointF(40, 0), QPointF(20, 30)});
    std::vector<DiagramItemPolygon *> triangles = created<DiagramItemPolygon>();
    ASSERT_EQ(triangles.size(), 1u);
    // Three segment starts plus the end of the third. That segment has just begun at (20, 30) and
    // has no length yet, so the point appears twice.
    EXPECT_EQ(triangles[0]->polygon(),
              QPolygonF({QPointF(0, 0), QPointF(40, 0), QPointF(20, 30), QPointF(20, 30)}));
    // The tooltip gives the corners of the bounding rectangle, not the three points clicked.
    const QRectF bounds = triangles[0]->boundingRect();
    EXPECT_EQ(triangles[0]->toolTip(), QStringLiteral("Triangle in (X:%1,Y:%2),(X:%3,Y:%4)")
                                           .arg(bounds.left())
                                           .arg(bounds.top())
                                           .arg(bounds.right())
                                           .arg(bounds.bottom()));
    EXPECT_FALSE(triangles[0]->icon().isNull());
    EXPECT_TRUE(scene.tempSegments.empty());

    clickThrough({QPointF(100, 100)});
    // One click is too few for a triangle. The middle click creates nothing but keeps the segment,
    // so the drawing can go on from (100, 100).
    mouse.click(QPointF(100, 100), Qt::MiddleButton);
    EXPECT_EQ(created<DiagramItemPolygon>().size(), 1u);
    EXPECT_EQ(scene.tempSegments.size(), 1u);

    clickThrough({QPointF(140, 100)});
    mouse.move(QPointF(120, 130));
    // Now there are two starts, and the pointer position supplies the third corner, so no point is
    // doubled this time.
    mouse.click(QPointF(120, 130), Qt::MiddleButton);
    triangles = created<DiagramItemPolygon>();
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(triangles[1]->polygon(), QPolygonF({QPointF(100, 100), QPointF(140, 100), QPointF(120, 130)}));
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, BezierReadsTheClicksInGroupsOfThreeAfterTheFirst)
{
    struct Case {
        int clicks;
        int cubics;
    };
    // One click sets the start and each further three make a cubic: 7 is 1 + 2 * 3, 5 is 1 + 3
    // with one click left over, and 3 has only two after the start. The middle click adds no
    // point, or the last case would reach four and give a curve.
    const Case cases[] = {{7, 2}, {5, 1}, {3, 0}};
    scene.mode->setMode(EditingMode::BezierCurve);
    for (const Case &c : cases) {
        std::vector<QPointF> points;
        // Differing x values make each click recognisable when the path is compared.
        for (int i = 0; i < c.clicks; ++i)
            points.emplace_back(10.0 * i, i % 2 ? 20.0 : 0.0);
        clickThrough(points);
        mouse.click(points.back(), Qt::MiddleButton);

        // Items of earlier cases stay in the scene, so the newest is the last one.
        const QPainterPath path = created<DiagramItemPath>().back()->path();
        // A lone starting point: Qt's path item keeps no path for it.
        if (c.cubics == 0) {
            EXPECT_TRUE(path.isEmpty());
            continue;
        }
        // One move element and three per cubic, so two cubics give 7. Element i then holds click
        // i: the second cubic uses 4, 5 and 6.
        ASSERT_EQ(path.elementCount(), 1 + 3 * c.cubics) << c.clicks;
        EXPECT_EQ(QPointF(path.elementAt(0)), points[0]);
        for (int k = 1; k <= c.cubics; ++k) {
            // Qt marks only the first control point of a cubic this way; the two after it are data
            // elements.
            EXPECT_EQ(path.elementAt(3 * k - 2).type, QPainterPath::CurveToElement);
            EXPECT_EQ(QPointF(path.elementAt(3 * k - 2)), points[3 * k - 2]);
            EXPECT_EQ(QPointF(path.elementAt(3 * k - 1)), points[3 * k - 1]);
            EXPECT_EQ(QPointF(path.elementAt(3 * k)), points[3 * k]);
        }
    }
    EXPECT_EQ(created<DiagramItemPath>().front()->pen(), itemPen);
    expectOnlyCreatedItemsInScene();
}

TEST_F(ShapeTools, SegmentToolsCreateNothingWithoutSegmentsAndForgetThemOnARightClick)
{
    for (int mode : {int(EditingMode::MultiLine), int(EditingMode::Polygon), int(EditingMode::Triangle),
                     int(EditingMode::BezierCurve)}) {
        SCOPED_TRACE(mode);
        scene.mode->setMode(mode);
        mouse.click(QPointF(5, 5), Qt::MiddleButton);
        clickThrough({QPointF(0, 0), QPointF(10, 10)});
        // Two clicks would be enough for a middle click to finish a polygon or triangle, so the
        // empty registry afterwards shows that the right click really dropped the segments.
        mouse.click(QPointF(10, 10), Qt::RightButton);
        mouse.click(QPointF(10, 10), Qt::MiddleButton);
        EXPECT_TRUE(scene.diagramItems().empty());
        expectOnlyCreatedItemsInScene();
    }
}

TEST_F(ShapeTools, EscapeInASegmentToolRemovesEverySegmentDrawnSoFar)
{
    for (int mode : {int(EditingMode::MultiLine), int(EditingMode::Polygon), int(EditingMode::Triangle),
                     int(EditingMode::BezierCurve)}) {
        SCOPED_TRACE(mode);
        scene.mode->setMode(mode);
        clickThrough({QPointF(0, 0), QPointF(10, 10)});
        ASSERT_EQ(scene.tempSegments.size(), 2u);
        // Escape also leaves the tool, which is why the mode is set again below before the middle
        // click looks for leftovers.
        pressKey(scene, Qt::Key_Escape);
        EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
        expectOnlyCreatedItemsInScene();

        scene.mode->setMode(mode);
        mouse.click(QPointF(10, 10), Qt::MiddleButton);
        EXPECT_TRUE(scene.diagramItems().empty());
    }
}

TEST_F(ShapeTools, EscapeDropsTheShapeBeingDragged)
{
    for (int mode : {int(EditingMode::Rectangle), int(EditingMode::Circle), int(EditingMode::RoundRect),
                     int(EditingMode::Line)}) {
        SCOPED_TRACE(mode);
        scene.mode->setMode(mode);
        mouse.press(QPointF(0, 0));
        mouse.move(QPointF(30, 30));
        pressKey(scene, Qt::Key_Escape);
        // The button is still down when Escape changes the mode, so this release arrives in
        // selection mode and must not finish the dropped shape.
        mouse.release(QPointF(30, 30));
        EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
        EXPECT_TRUE(scene.diagramItems().empty());
        expectOnlyCreatedItemsInScene();
    }
}

} // namespace
