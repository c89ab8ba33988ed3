/*
 * Checks the layout of a link with an arrowhead at each end, where a head is two child strokes
 * turned away from the link's line. Lengths and angles are kept per stroke, and a layout run turns
 * them into stroke positions whenever an end or the link moves. The fixture puts two registered
 * rects in a scene, with centres at (10,10) and (110,10), and the expected points are worked out
 * separately by turned(). Further tests cover the dialogs, hiding of heads, missing ends, cloning
 * and the entries in the scene's registry.
 */
#include "scene/DiagramLinkArrow.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace vaxlor::test;

namespace {

/// Where a stroke's end is drawn, in the link's coordinates.
QPointF drawnEnd(const DiagramItemLine *stroke)
{
    // A stroke is turned by its transform while its stored line stays unturned, so the raw end
    // point would miss the angle.
    return stroke->transform().map(stroke->line().p2());
}

// Sine and cosine leave rounding errors, so points are compared with a tolerance.
void expectNear(const QPointF &actual, const QPointF &expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

/// The point at distance length from start, turned by degrees (Qt's
/// clockwise-on-screen sense) from the direction towards other.
QPointF turned(QPointF start, QPointF other, double length, double degrees)
{
    // The y axis points down, so adding degrees turns clockwise on screen: from (10,10) towards
    // (110,10), length 10 at 90 degrees ends at (10,20).
    const double heading = std::atan2(other.y() - start.y(), other.x() - start.x()) + degrees * M_PI / 180.0;
    return start + length * QPointF(std::cos(heading), std::sin(heading));
}

class DiagramLinkArrowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = addRegisteredRect(scene, QRectF(0, 0, 20, 20));
        second = addRegisteredRect(scene, QRectF(100, 0, 20, 20));
    }

    /// An arrow link added and registered with its strokes, as the tool leaves it.
    DiagramLinkArrow *addArrow()
    {
        auto *arrow = new DiagramLinkArrow(first, second, &scene);
        scene.addItem(arrow);
        scene.addDiagramItem(arrow);
        // As children the strokes enter the scene with the arrow, but the registry needs a call
        // for each.
        for (DiagramItemLine *stroke : strokesOf(*arrow))
            scene.addDiagramItem(stroke);
        return arrow;
    }

    static std::vector<DiagramItemLine *> strokesOf(const DiagramLinkArrow &arrow)
    {
        return {arrow.fromArrowUP(), arrow.fromArrowDOWN(), arrow.toArrowUP(), arrow.toArrowDOWN()};
    }

    DiagramScene scene;
    DiagramItemRect *first = nullptr;
    DiagramItemRect *second = nullptr;
};

TEST_F(DiagramLinkArrowTest, ANewArrowHasTwoTurnedStrokesAtEachEndCentre)
{
    DiagramLinkArrow *arrow = addArrow();
    const QPointF from(10, 10);
    const QPointF to(110, 10);
    EXPECT_EQ(arrow->line(), QLineF(from, to));
    EXPECT_TRUE(arrow->toolTip().startsWith("LinkArrow in (X:"));
    EXPECT_EQ(arrow->icon().pixmap(16).toImage(), QIcon(":/Tools/icons/arrowLink.png").pixmap(16).toImage());
    // Each end must list the link exactly once, since that list is how a moving item reaches its
    // links.
    EXPECT_EQ(std::count(first->links.begin(), first->links.end(), arrow), 1);
    EXPECT_EQ(std::count(second->links.begin(), second->links.end(), arrow), 1);
    struct Expected {
        DiagramItemLine *stroke;
        QPointF start;
        QPointF other;
        double angle;
    };
    // A head starts at its own end and points towards the other one, so start and direction swap
    // between the first and last pair.
    const Expected strokes[] = {{arrow->fromArrowUP(), from, to, 15},
                                {arrow->fromArrowDOWN(), from, to, -15},
                                {arrow->toArrowUP(), to, from, 15},
                                {arrow->toArrowDOWN(), to, from, -15}};
    for (const Expected &e : strokes) {
        ASSERT_NE(e.stroke, nullptr);
        EXPECT_EQ(e.stroke->parentItem(), arrow);
        EXPECT_EQ(e.stroke->pen(), QPen(QBrush(Qt::red), 5));
        EXPECT_EQ(e.stroke->line().p1(), e.start);
        expectNear(drawnEnd(e.stroke), turned(e.start, e.other, 35, e.angle), "stroke end");
    }
    EXPECT_EQ(arrow->lengthToArrowDOWN(), 35);
    EXPECT_EQ(arrow->angleToArrowDOWN(), -15);
}

TEST_F(DiagramLinkArrowTest, StrokesFollowTheirLengthAndAngle)
{
    DiagramLinkArrow *arrow = addArrow();
    struct Case {
        const char *name;
        double length;
        double angle;
        QPointF end;
    };
    // Positions are counted from (10,10) along a horizontal link: length 35 ends at x 45, and -20
    // runs backwards to x -10.
    const Case cases[] = {{"length 0 ends on its start", 0, 15, QPointF(10, 10)},
                          {"angle 0 lies on the link", 35, 0, QPointF(45, 10)},
                          {"a negative length points away", -20, 0, QPointF(-10, 10)},
                          {"a right angle", 10, 90, QPointF(10, 20)}};
    for (const Case &c : cases) {
        arrow->setLengthFromArrowUP(c.length);
        arrow->setAngleFromArrowUP(c.angle);
        // The layout is run once both values are set, so the check sees length and angle together.
        arrow->helperUpdate();
        expectNear(drawnEnd(arrow->fromArrowUP()), c.end, c.name);
    }
}

TEST_F(DiagramLinkArrowTest, EndsOnOneCentreMakeEveryStrokeAPoint)
{
    // This rect spans 5 to 15 on both axes, so its centre is (10,10) like that of the first one.
    // Without a distance between the ends there is no direction, and the strokes shrink to points
    // despite their length of 35.
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(5, 5, 10, 10));
    DiagramLinkArrow arrow(first, other, &scene);
    EXPECT_EQ(arrow.line(), QLineF(10, 10, 10, 10));
    for (DiagramItemLine *stroke : strokesOf(arrow))
        expectNear(drawnEnd(stroke), QPointF(10, 10), "point stroke");
}

TEST_F(DiagramLinkArrowTest, MovingAnEndOrTheLinkLaysItOutAgain)
{
    DiagramLinkArrow *arrow = addArrow();
    second->moveBy(0, 100);
    EXPECT_EQ(arrow->line(), QLineF(10, 10, 110, 110));
    EXPECT_EQ(arrow->toArrowUP()->line().p1(), QPointF(110, 110));
    // The new angle is checked after the link has moved. The expected point still starts from
    // (110,110), without the shift of 5, because drawnEnd() answers in the link's own coordinates.
    arrow->setAngleToArrowUP(0);
    arrow->setPos(5, 0);
    expectNear(drawnEnd(arrow->toArrowUP()), turned(QPointF(110, 110), QPointF(10, 10), 35, 0), "relaid");
}

TEST_F(DiagramLinkArrowTest, AMissingEndLeavesTheLayoutAsItWas)
{
    DebugCapture debug;
    DiagramLinkArrow *arrow = addArrow();
    const QLineF line = arrow->line();
    const QLineF stroke = arrow->toArrowUP()->line();
    // The destroyed rect is forgotten by the link, and the fixture's pointer is cleared so that it
    // does not dangle. Moving the other rect then asks for a layout with one end missing: line and
    // strokes keep their last state and a message is logged.
    delete second;
    second = nullptr;
    first->moveBy(50, 50);
    EXPECT_EQ(arrow->line(), line);
    EXPECT_EQ(arrow->toArrowUP()->line(), stroke);
    EXPECT_TRUE(debug.lines().contains(DiagramLinkArrow::missingEndMessage));
}

TEST_F(DiagramLinkArrowTest, AnUnchangedOkKeepsEverythingAndEditsReachTheLayout)
{
    ScriptedPrompts prompts;
    DiagramLinkArrow *arrow = addArrow();
    const QPen pen(QBrush(QColor(1, 2, 3), Qt::Dense4Pattern), 7, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
    arrow->setPen(pen);
    // A third shows as 0.333333, so the exact comparison after OK reveals any untouched field that
    // was read back.
    arrow->setAngleFromArrowDOWN(1.0 / 3.0);
    editProperties(*arrow, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Arrow Link Properties");
        EXPECT_EQ(fieldText(dialog, "arrowAngleFromDOWN"), "0.333333");
        EXPECT_EQ(fieldText(dialog, "arrowLengthToUP"), "35");
    });
    EXPECT_EQ(arrow->pen(), pen);
    EXPECT_EQ(arrow->angleFromArrowDOWN(), 1.0 / 3.0);
    EXPECT_EQ(arrow->lengthToArrowUP(), 35);

    editProperties(*arrow, prompts, [](QDialog &dialog) {
        setField(dialog, "arrowAngleToUP", "0");
        setField(dialog, "arrowLengthToUP", "50");
        // Text that is not a number gives length 0, as checked below.
        setField(dialog, "arrowLengthFromUP", "abc");
        setField(dialog, "penWidthLineEdit", "2");
    });
    EXPECT_EQ(arrow->lengthFromArrowUP(), 0);
    EXPECT_EQ(arrow->pen().width(), 2);
    // Angle 0 and length 50 lead from (110,10) straight back along the link to (60,10).
    expectNear(drawnEnd(arrow->toArrowUP()), QPointF(60, 10), "edited stroke");
    // The link's pen and the strokes' pens are separate; width 2 applies to the line only.
    EXPECT_EQ(arrow->toArrowUP()->pen(), QPen(QBrush(Qt::red), 5));
    EXPECT_EQ(arrow->dialog(), nullptr);
}

TEST_F(DiagramLinkArrowTest, AStrokeButtonOpensThatStrokesOwnDialog)
{
    ScriptedPrompts prompts;
    DiagramLinkArrow *arrow = addArrow();
    editProperties(*arrow, prompts, [&prompts](QDialog &dialog) {
        // The second answer is queued inside the first callback because the stroke's dialog opens
        // while the link's is still up. Rejecting the link's dialog afterwards does not undo the
        // accepted stroke width.
        prompts.answerDialog([](QDialog &strokeDialog) {
            EXPECT_EQ(strokeDialog.windowTitle(), "Line Properties");
            setField(strokeDialog, "penWidthLineEdit", "9");
            return int(QDialog::Accepted);
        });
        click(dialog, "pushButtonArrowToDOWN");
    }, QDialog::Rejected);
    EXPECT_EQ(arrow->toArrowDOWN()->pen().width(), 9);
    EXPECT_EQ(arrow->toArrowUP()->pen().width(), 5);
}

TEST_F(DiagramLinkArrowTest, TheContextMenuShowsAndHidesEachHead)
{
    ScriptedPrompts prompts;
    DiagramLinkArrow *arrow = addArrow();
    // The middle of the line lies clear of both heads, which reach at most 35 from their ends, so
    // the event meets the link and not a stroke.
    const QPointF onLine(60, 10);
    prompts.answerMenuEntry("Hide To Arrow");
    contextMenu(scene, onLine);
    EXPECT_FALSE(arrow->toArrowUP()->isVisible());
    EXPECT_FALSE(arrow->toArrowDOWN()->isVisible());
    EXPECT_TRUE(arrow->fromArrowUP()->isVisible());
    prompts.answerMenuEntry("Hide From Arrow");
    contextMenu(scene, onLine);
    EXPECT_FALSE(arrow->fromArrowDOWN()->isVisible());
    prompts.answerMenuEntry("Show To Arrow");
    contextMenu(scene, onLine);
    EXPECT_TRUE(arrow->toArrowDOWN()->isVisible());
    EXPECT_FALSE(arrow->fromArrowUP()->isVisible());
}

TEST(DiagramLinkArrow, ABareLinkIgnoresMissingStrokes)
{
    DebugCapture debug;
    // Without ends or strokes, showing, hiding and laying out must cope with null pointers.
    DiagramLinkArrow bare;
    bare.setFromArrowUP(nullptr);
    bare.hideFromArrow();
    bare.showToArrow();
    bare.showDialogToArrowUP();
    bare.helperUpdate();
    EXPECT_EQ(bare.fromArrowUP(), nullptr);
    DiagramItemLine stroke;
    bare.setToArrowDOWN(&stroke);
    EXPECT_EQ(bare.toArrowDOWN(), &stroke);
    EXPECT_EQ(stroke.parentItem(), &bare);
    // A graphics item deletes its children, so this stroke, which lives on the stack, is detached
    // before the scope ends.
    stroke.setParentItem(nullptr);
}

TEST_F(DiagramLinkArrowTest, ACloneStartsWithDefaultStrokesBetweenTheSameEnds)
{
    DiagramLinkArrow *arrow = addArrow();
    arrow->setPen(QPen(Qt::blue, 3));
    // These changes to the source's strokes must not reach the clone, which starts again at length
    // 35 with visible heads. Only the link's pen and ends are carried over.
    arrow->setLengthFromArrowUP(80);
    arrow->hideToArrow();
    // Entries from this index on are those that cloning adds: the four strokes but not the clone
    // itself, with the lower stroke of the to head before the upper.
    const std::size_t registered = scene.diagramItems().size();
    std::unique_ptr<DiagramItem> copy(arrow->clone(nullptr));
    auto *copied = dynamic_cast<DiagramLinkArrow *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->from(), first);
    EXPECT_EQ(copied->to(), second);
    EXPECT_EQ(copied->pen(), QPen(Qt::blue, 3));
    EXPECT_EQ(copied->lengthFromArrowUP(), 35);
    EXPECT_TRUE(copied->toArrowUP()->isVisible());
    EXPECT_EQ(copied->diagramScene(), &scene);
    const std::vector<DiagramItem *> added(scene.diagramItems().begin() + registered, scene.diagramItems().end());
    EXPECT_EQ(added, (std::vector<DiagramItem *>{copied->fromArrowUP(), copied->fromArrowDOWN(), copied->toArrowDOWN(),
                                                 copied->toArrowUP()}));
}

TEST_F(DiagramLinkArrowTest, DeletingTheLinkTakesItsStrokesOutOfTheRegistry)
{
    DiagramLinkArrow *arrow = addArrow();
    scene.deleteItem(static_cast<DiagramItem *>(arrow));
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{first, second}));
    // The deleted link leaves a null in the list of its end instead of closing the gap, so code
    // that walks links must expect null entries.
    EXPECT_EQ(std::count(first->links.begin(), first->links.end(), nullptr), 1);
}

} // namespace
