/*
 * Checks that a rounded rectangle keeps its path, tooltip and attached links in step with its
 * rectangle and two roundness values, whether these change through setters, the properties dialog
 * or a move. The expected shapes come from roundedPath(), which takes whole percents while the
 * item stores fractions. The dialog tests run a callback on the open dialog and then look at the
 * item after it has closed.
 */
#include "scene/DiagramItemRoundRect.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

/// The path of a rounded rectangle with whole-percent roundness.
QPainterPath roundedPath(const QRectF &rect, int xPercent, int yPercent)
{
    // Relative radii are percentages of half a side: 20 percent on a width of 80 gives corners 8
    // wide.
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.addRoundedRect(rect, xPercent, yPercent, Qt::RelativeSize);
    return path;
}

TEST(DiagramItemRoundRect, TheEmptyItemWaitsForItsValuesAndUpdatePath)
{
    DiagramItemRoundRect item;
    EXPECT_TRUE(item.path().isEmpty());
    EXPECT_EQ(item.toolTip(), "Path in (X:0,Y:0),(X:0,Y:0)");
    EXPECT_EQ(item.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/roundrect.png").pixmap(16).toImage());
    // As project loading restores it.
    item._rect = QRectF(10, 20, 100, 50);
    // Writing the fields directly runs no setter, so path and tooltip stay stale until
    // updatePath() is called.
    item._x_arc = 20;
    item._y_arc = 30;
    item.updatePath();
    EXPECT_EQ(item.path(), roundedPath(QRectF(10, 20, 100, 50), 20, 30));
    EXPECT_EQ(item.toolTip(), "Round Rectangle in (X:10,Y:20),(X:110,Y:70)");
}

TEST(DiagramItemRoundRect, RoundnessIsTruncatedToWholePercents)
{
    struct Case {
        qreal roundness;
        int percent;
    };
    // Fractions are cut, not rounded (20.9 gives 20), and the result is held between 0 and 100, so
    // 150 gives 100 and -3 gives 0. NaN counts as 0.
    const Case cases[] = {{20.9, 20}, {0.5, 0}, {99.99, 99}, {150, 100}, {-3, 0}, {qQNaN(), 0}};
    const QRectF rect(0, 0, 80, 40);
    for (const Case &c : cases) {
        DiagramItemRoundRect item(rect, c.roundness, 20);
        EXPECT_EQ(item.path(), roundedPath(rect, c.percent, 20)) << c.roundness;
    }
}

TEST(DiagramItemRoundRect, EverySetterRebuildsPathAndTooltip)
{
    DiagramItemRoundRect item(0, 0, 10, 10, 20, 20);
    EXPECT_EQ(item.rect(), QRectF(0, 0, 10, 10));
    // Emptying the path first means the next comparison can only hold if setRect() builds the path
    // again.
    item.setPath(QPainterPath());
    item.setRect(QRectF(5, 5, 40, 20));
    EXPECT_EQ(item.path(), roundedPath(QRectF(5, 5, 40, 20), 20, 20));
    EXPECT_EQ(item.toolTip(), "Round Rectangle in (X:5,Y:5),(X:45,Y:25)");
    item.setXArc(50);
    EXPECT_EQ(item.path(), roundedPath(QRectF(5, 5, 40, 20), 50, 20));
    item.setYArc(60);
    EXPECT_EQ(item.path(), roundedPath(QRectF(5, 5, 40, 20), 50, 60));
    item.setArcs(0, 0);
    EXPECT_EQ(item.path(), roundedPath(QRectF(5, 5, 40, 20), 0, 0));
    EXPECT_EQ(item.yArc(), 0);
}

TEST(DiagramItemRoundRect, AnUnchangedOkKeepsEveryValueItShows)
{
    ScriptedPrompts prompts;
    // Width and vertical roundness have more digits than a field shows. Reading 1234.57 or
    // 0.333333 back on OK would change them, so the exact comparisons below prove that untouched
    // fields are not written back.
    DiagramItemRoundRect item(QRectF(10, 20, 1234.5678, 40), 20.25, 1.0 / 3.0);
    item.setPos(100, 200);
    const QPen pen(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    const QBrush fill(QColor(1, 2, 3, 200), Qt::CrossPattern);
    item.setPen(pen);
    item.setBrush(fill);
    editProperties(item, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Round Rectangle Properties");
        // The fields show scene coordinates: 10 from the rectangle plus 100 from the position. The
        // rectangle itself must still start at 10 after OK.
        EXPECT_EQ(fieldText(dialog, "rectX"), "110");
        EXPECT_EQ(fieldText(dialog, "rectY"), "220");
        EXPECT_EQ(fieldText(dialog, "rectW"), "1234.57");
        EXPECT_EQ(fieldText(dialog, "rectH"), "40");
        EXPECT_EQ(fieldText(dialog, "rectArcX"), "20.25");
        EXPECT_EQ(fieldText(dialog, "rectArcY"), "0.333333");
        // The entry number equals the Qt::BrushStyle value, here 11 for CrossPattern.
        EXPECT_EQ(selectedEntry(dialog, "fillBrushStyleComboBox"), 11);
    });
    EXPECT_EQ(item.rect(), QRectF(10, 20, 1234.5678, 40));
    EXPECT_EQ(item.xArc(), 20.25);
    EXPECT_EQ(item.yArc(), 1.0 / 3.0);
    EXPECT_EQ(item.pen(), pen);
    EXPECT_EQ(item.brush(), fill);
    EXPECT_EQ(item.dialog(), nullptr);
    // The field pointers are cleared with the dialog, so none is left pointing at a deleted
    // widget.
    EXPECT_EQ(item._ui.rectX, nullptr);
}

TEST(DiagramItemRoundRect, EditedFieldsRebuildTheShapeAndItsLinks)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    auto *item = new DiagramItemRoundRect(QRectF(0, 0, 10, 10), 20, 20);
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->setBrush(QBrush(QColor(1, 2, 3)));
    editProperties(*item, prompts, [](QDialog &dialog) {
        setField(dialog, "rectW", "30");
        setField(dialog, "rectArcX", "45.7");
        // Text that is not a number counts as 0, and a zero radius on one axis already makes the
        // corners square.
        setField(dialog, "rectArcY", "abc");
        selectEntry(dialog, "fillBrushStyleComboBox", 4);
    });
    EXPECT_EQ(item->rect(), QRectF(0, 0, 30, 10));
    EXPECT_EQ(item->path(), roundedPath(QRectF(0, 0, 30, 10), 45, 0));
    EXPECT_EQ(item->brush(), QBrush(QColor(1, 2, 3), Qt::Dense3Pattern));
    EXPECT_EQ(link->line().p1(), item->sceneRect().center());

    // Entry 17 lies past the plain patterns, which end at 14, and choosing it leaves the earlier
    // style in place.
    editProperties(*item, prompts, [](QDialog &dialog) { selectEntry(dialog, "fillBrushStyleComboBox", 17); });
    EXPECT_EQ(item->brush().style(), Qt::Dense3Pattern);
}

TEST(DiagramItemRoundRect, MovingRefreshesLinksAndTheTooltipInItsOwnWords)
{
    DiagramScene scene;
    auto *item = new DiagramItemRoundRect(QRectF(0, 0, 100, 50), 20, 20);
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->moveBy(10, 20);
    // The link ends at the centre of the item: (50,25) inside the rectangle, moved by (10,20).
    EXPECT_EQ(link->line().p1(), QPointF(60, 45));
    EXPECT_EQ(item->toolTip(), "Round Rectangle in (X:10,Y:20),(X:110,Y:70)");
}

TEST(DiagramItemRoundRect, ACloneKeepsTheShapeButNotThePosition)
{
    DiagramItemRoundRect item(QRectF(3, 4, 50, 60), 12.5, 40);
    item.setPen(QPen(Qt::green, 4));
    item.setBrush(QBrush(Qt::yellow, Qt::Dense2Pattern));
    item.setPos(30, 40);
    // The caller owns the clone. Its rectangle and fractional roundness are copied exactly, but
    // its position starts at the origin.
    std::unique_ptr<DiagramItem> copy(item.clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemRoundRect *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->rect(), item.rect());
    EXPECT_EQ(copied->xArc(), 12.5);
    EXPECT_EQ(copied->yArc(), 40);
    EXPECT_EQ(copied->path(), item.path());
    EXPECT_EQ(copied->pen(), item.pen());
    EXPECT_EQ(copied->brush(), item.brush());
    EXPECT_EQ(copied->icon().cacheKey(), item.icon().cacheKey());
    EXPECT_EQ(copied->pos(), QPointF(0, 0));
}

} // namespace
