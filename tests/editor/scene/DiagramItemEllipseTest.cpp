/*
 * Checks an ellipse item from construction through moving, editing and cloning. The dialog tests
 * queue an edit in the scripted prompts and let editProperties open the dialog, so the edit runs
 * while the fields exist and the item is compared once the dialog has closed. Rectangles are held
 * in item coordinates, while the dialog shows X and Y with the item's position added; most
 * expected numbers follow from that offset and from texts of six significant digits.
 */
#include "scene/DiagramItemEllipse.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <QRadialGradient>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

// Tooltips name two opposite corners with six significant digits: 12.5 + 10 gives 22.5, and
// 1234567 + 20 = 1234587 is shown as 1.23459e+06.
TEST(DiagramItemEllipse, ConstructorsSetTheTooltipAndIcon)
{
    DiagramItemEllipse empty;
    EXPECT_EQ(empty.rect(), QRectF());
    EXPECT_EQ(empty.toolTip(), "Ellipse in (X:0,Y:0),(X:0,Y:0)");
    EXPECT_EQ(empty.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/pmsphere.png").pixmap(16).toImage());
    DiagramItemEllipse fromRect(QRectF(12.5, 1234567, 10, 20));
    EXPECT_EQ(fromRect.toolTip(), "Ellipse in (X:12.5,Y:1.23457e+06),(X:22.5,Y:1.23459e+06)");
    DiagramItemEllipse fromNumbers(1, 2, 3, 4);
    EXPECT_EQ(fromNumbers.rect(), QRectF(1, 2, 3, 4));
    // Qt counts ellipse angles in sixteenths of a degree, so a full turn is 360 * 16 = 5760.
    EXPECT_EQ(fromNumbers.spanAngle(), 5760);
    DiagramItemEllipse mark(QRectF(0, 0, 5, 5), &fromNumbers);
    EXPECT_EQ(mark.parentItem(), &fromNumbers);
}

// The link starts at the ellipse's centre, (50, 25), which the move by (10, 20) takes to (60, 45).
// The tooltip still names the rectangle as it was before the move.
TEST(DiagramItemEllipse, MovingUpdatesTheLinksButNotTheTooltip)
{
    DiagramScene scene;
    auto *ellipse = new DiagramItemEllipse(QRectF(0, 0, 100, 50));
    scene.addItem(ellipse);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 0, 20, 20));
    auto *link = new DiagramLink(ellipse, other, &scene);
    scene.addItem(link);
    ellipse->moveBy(10, 20);
    EXPECT_EQ(link->line().p1(), QPointF(60, 45));
    EXPECT_EQ(ellipse->toolTip(), "Ellipse in (X:0,Y:0),(X:100,Y:50)");
}

// The texts are rounded, so reading them back would damage the item: 1234.5678 + 100 is shown as
// 1334.57, and a third as 0.333333. An OK without edits must therefore leave the exact values in
// place.
TEST(DiagramItemEllipse, AnUnchangedOkKeepsEveryValueItShows)
{
    ScriptedPrompts prompts;
    QRadialGradient gradient(QPointF(5, 5), 5);
    gradient.setColorAt(0, Qt::yellow);
    const QPen pen(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // A translucent pattern, a gradient and no brush at all: each must come through the fill
    // controls unchanged.
    const QBrush fills[] = {QBrush(QColor(1, 2, 3, 200), Qt::CrossPattern), QBrush(gradient), QBrush()};
    for (const QBrush &fill : fills) {
        DiagramItemEllipse ellipse(QRectF(1234.5678, 20, 30.25, 1.0 / 3.0));
        ellipse.setPos(100, 200);
        ellipse.setPen(pen);
        ellipse.setBrush(fill);
        ellipse.setSpanAngle(2880);
        ellipse.setStartAngle(160);
        editProperties(ellipse, prompts, [](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Ellipse Properties");
            EXPECT_EQ(fieldText(dialog, "ellipseX"), "1334.57");
            EXPECT_EQ(fieldText(dialog, "ellipseY"), "220");
            EXPECT_EQ(fieldText(dialog, "ellipseW"), "30.25");
            EXPECT_EQ(fieldText(dialog, "ellipseH"), "0.333333");
            EXPECT_EQ(fieldText(dialog, "ellipseSpanAngle"), "2880");
            EXPECT_EQ(fieldText(dialog, "ellipseStartAngle"), "160");
        });
        EXPECT_EQ(ellipse.rect(), QRectF(1234.5678, 20, 30.25, 1.0 / 3.0));
        EXPECT_EQ(ellipse.pen(), pen);
        EXPECT_EQ(ellipse.brush(), fill);
        EXPECT_EQ(ellipse.spanAngle(), 2880);
        EXPECT_EQ(ellipse.startAngle(), 160);
        EXPECT_EQ(ellipse.dialog(), nullptr);
        // The field pointers are cleared along with the dialog, so nothing can reach widgets of a
        // dialog that has ended.
        EXPECT_EQ(ellipse._ui.ellipseX, nullptr);
    }
}

TEST(DiagramItemEllipse, EditedFieldsReachTheItemOnlyOnOk)
{
    ScriptedPrompts prompts;
    DiagramItemEllipse ellipse(QRectF(10, 20, 30, 40));
    ellipse.setPos(100, 0);
    ellipse.setBrush(QBrush(QColor(1, 2, 3)));
    // The same edit serves the cancelled and the accepted run; it queues its colour answer itself,
    // so each run has one waiting when the button is clicked.
    const DialogEdit edit = [&prompts](QDialog &dialog) {
        setField(dialog, "ellipseX", "150");
        setField(dialog, "ellipseH", "abc");
        setField(dialog, "ellipseSpanAngle", "90");
        setField(dialog, "ellipseStartAngle", "x");
        selectEntry(dialog, "fillBrushStyleComboBox", 4);
        prompts.answerColor(QColor(Qt::red));
        click(dialog, "fillBrushColorButton");
    };
    editProperties(ellipse, prompts, edit, QDialog::Rejected);
    EXPECT_EQ(ellipse.rect(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(ellipse.brush(), QBrush(QColor(1, 2, 3)));

    editProperties(ellipse, prompts, edit);
    // X is typed in scene coordinates, so 150 less the position 100 gives 50. The height "abc" is
    // no number and becomes 0, just as the start angle "x" does.
    EXPECT_EQ(ellipse.rect(), QRectF(50, 20, 30, 0));
    EXPECT_EQ(ellipse.spanAngle(), 90);
    EXPECT_EQ(ellipse.startAngle(), 0);
    EXPECT_EQ(ellipse.brush(), QBrush(QColor(Qt::red), Qt::Dense3Pattern));
    EXPECT_EQ(ellipse.toolTip(), "Ellipse in (X:150,Y:20),(X:180,Y:20)");
}

// With a rotation and a scale in the transform, the offset between item and scene is more than the
// position, so writing the shown X and Y back carelessly would make the item jump.
TEST(DiagramItemEllipse, ARotatedEllipseStaysWhereItIsOnAnUnchangedOk)
{
    ScriptedPrompts prompts;
    DiagramItemEllipse ellipse(QRectF(1, 2, 30, 40));
    ellipse.setPos(7, 9);
    ellipse.setTransform(QTransform().rotate(30).scale(2, 0.5));
    const QRectF before = ellipse.sceneRect();
    editProperties(ellipse, prompts, leaveDialogAlone);
    EXPECT_EQ(ellipse.rect(), QRectF(1, 2, 30, 40));
    EXPECT_EQ(ellipse.sceneRect(), before);
}

TEST(DiagramItemEllipse, ACloneKeepsShapeAndAnglesButNotThePosition)
{
    DiagramItemEllipse ellipse(QRectF(3, 4, 50, 60));
    ellipse.setPen(QPen(Qt::green, 4));
    ellipse.setBrush(QBrush(Qt::yellow, Qt::Dense2Pattern));
    ellipse.setSpanAngle(2880);
    ellipse.setStartAngle(-320);
    ellipse.setPos(30, 40);
    std::unique_ptr<DiagramItem> copy(ellipse.clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemEllipse *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->rect(), ellipse.rect());
    EXPECT_EQ(copied->pen(), ellipse.pen());
    EXPECT_EQ(copied->brush(), ellipse.brush());
    EXPECT_EQ(copied->spanAngle(), 2880);
    EXPECT_EQ(copied->startAngle(), -320);
    // Equal cache keys mean that the copy shares the icon's data, not merely an icon that looks
    // alike.
    EXPECT_EQ(copied->icon().cacheKey(), ellipse.icon().cacheKey());
    EXPECT_EQ(copied->pos(), QPointF(0, 0));
}

} // namespace
