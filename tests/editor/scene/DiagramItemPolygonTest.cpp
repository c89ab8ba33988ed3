/*
 * Checks a diagram item that draws a polygon, above all how its fill rule, brush and pen pass
 * through the properties dialog and come back unchanged when nothing was edited. The tests build
 * their items from one shared triangle, change one aspect and compare the result with values
 * derived from its bounds. Edits run in a callback while the dialog is open, and the item is
 * checked after the dialog has closed.
 */
#include "scene/DiagramItemPolygon.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

// Its bounds run from (0, 0) to (100, 80) with the centre at (50, 40); the tooltip and link values
// below follow from these numbers.
const QPolygonF triangle({QPointF(0, 0), QPointF(100, 0), QPointF(50, 80)});

TEST(DiagramItemPolygon, ConstructorsSetTheTooltipIconAndOddEvenRule)
{
    DiagramItemPolygon empty;
    EXPECT_TRUE(empty.polygon().isEmpty());
    EXPECT_EQ(empty.toolTip(), "Polygon in (X:0,Y:0),(X:0,Y:0)");
    EXPECT_EQ(empty.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(empty.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/polygontool.png").pixmap(16).toImage());
    DiagramItemPolygon shape(triangle);
    EXPECT_EQ(shape.polygon(), triangle);
    EXPECT_EQ(shape.toolTip(), "Polygon in (X:0,Y:0),(X:100,Y:80)");
}

TEST(DiagramItemPolygon, TheFillRuleListShowsAndSetsTheRule)
{
    struct Case {
        Qt::FillRule rule;
        int shown;
        int chosen;
        Qt::FillRule result;
    };
    // Entry 0 is the odd-even rule and entry 1 the winding rule. Index -1 means that nothing is
    // selected and must leave the rule alone; that row starts from WindingFill, so falling back to
    // the default OddEvenFill would be noticed.
    const Case cases[] = {{Qt::OddEvenFill, 0, 1, Qt::WindingFill},
                          {Qt::WindingFill, 1, 0, Qt::OddEvenFill},
                          {Qt::WindingFill, 1, 1, Qt::WindingFill},
                          {Qt::WindingFill, 1, -1, Qt::WindingFill}};
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        DiagramItemPolygon shape(triangle);
        shape.setFillRule(c.rule);
        editProperties(shape, prompts, [&c](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Polygon Properties");
            EXPECT_EQ(selectedEntry(dialog, "polygonFillRule"), c.shown);
            selectEntry(dialog, "polygonFillRule", c.chosen);
        });
        EXPECT_EQ(shape.fillRule(), c.result) << c.chosen;
    }
}

TEST(DiagramItemPolygon, AnUnchangedOkKeepsPenFillAndPoints)
{
    ScriptedPrompts prompts;
    QImage texture(4, 4, QImage::Format_ARGB32);
    texture.fill(Qt::magenta);
    const QPen pen(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // Both brushes hold something the style list cannot express: an alpha of 200 in the first and
    // an image in the second. An unchanged OK must therefore keep the item's own brush rather than
    // rebuild it from the selected entry.
    const QBrush fills[] = {QBrush(QColor(1, 2, 3, 200), Qt::CrossPattern), QBrush(texture)};
    for (const QBrush &fill : fills) {
        DiagramItemPolygon shape(triangle);
        shape.setPen(pen);
        shape.setBrush(fill);
        editProperties(shape, prompts, [&fill](QDialog &dialog) {
            EXPECT_EQ(selectedEntry(dialog, "fillBrushStyleComboBox"), fill.style() == Qt::TexturePattern ? 18 : 11);
        });
        EXPECT_EQ(shape.pen(), pen);
        EXPECT_EQ(shape.brush(), fill);
        EXPECT_EQ(shape.polygon(), triangle);
        EXPECT_EQ(shape._ui.polygonFillRule, nullptr);
    }
}

TEST(DiagramItemPolygon, PickedFillColourAndStyleApplyOnOk)
{
    ScriptedPrompts prompts;
    DiagramItemPolygon shape(triangle);
    shape.setBrush(QBrush(QColor(1, 2, 3)));
    editProperties(shape, prompts, [&prompts](QDialog &dialog) {
        prompts.answerColor(QColor(Qt::blue));
        click(dialog, "fillBrushColorButton");
        // Entry 4 is Dense3Pattern. Colour and style are set separately in the dialog and must end
        // up together in one brush.
        selectEntry(dialog, "fillBrushStyleComboBox", 4);
    });
    EXPECT_EQ(shape.brush(), QBrush(QColor(Qt::blue), Qt::Dense3Pattern));
}

TEST(DiagramItemPolygon, MovingRefreshesLinksAndTurnsATriangleTooltipIntoAPolygonOne)
{
    DiagramScene scene;
    auto *shape = new DiagramItemPolygon(triangle);
    scene.addItem(shape);
    shape->setToolTip("Triangle in (X:0,Y:0),(X:100,Y:80)");
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 0, 20, 20));
    auto *link = new DiagramLink(shape, other, &scene);
    scene.addItem(link);
    shape->moveBy(10, 20);
    // Links aim at the centre of the bounds, (50, 40) + (10, 20) = (60, 60), and not at the
    // triangle's centroid, which lies higher.
    EXPECT_EQ(link->line().p1(), QPointF(60, 60));
    EXPECT_EQ(shape->toolTip(), "Polygon in (X:10,Y:20),(X:110,Y:100)");
}

TEST(DiagramItemPolygon, ACloneKeepsPointsRulePenAndFillButNotThePosition)
{
    DiagramItemPolygon shape(triangle);
    shape.setPen(QPen(Qt::green, 4));
    shape.setBrush(QBrush(Qt::yellow, Qt::Dense2Pattern));
    shape.setFillRule(Qt::WindingFill);
    shape.setIcon(QIcon(":/Tools/icons/pmtriangle.png"));
    shape.setPos(30, 40);
    std::unique_ptr<DiagramItem> copy(shape.clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemPolygon *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->polygon(), triangle);
    EXPECT_EQ(copied->fillRule(), Qt::WindingFill);
    EXPECT_EQ(copied->pen(), shape.pen());
    EXPECT_EQ(copied->brush(), shape.brush());
    // Equal cache keys show that the copy shares the icon set on the source instead of keeping the
    // one its constructor loads.
    EXPECT_EQ(copied->icon().cacheKey(), shape.icon().cacheKey());
    EXPECT_EQ(copied->pos(), QPointF(0, 0));
}

} // namespace
