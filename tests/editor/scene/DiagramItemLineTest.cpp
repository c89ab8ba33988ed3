/*
 * Checks the line item's picking area, tooltips, pen dialog, cloning and context menu. Most dialog
 * tests go through editLine, which queues the edit, opens the dialog and returns when it has
 * closed, so that the item can be compared with what was typed. Two rules recur: an OK without
 * edits must not degrade values that the fields cannot show exactly, and unusable texts fall back
 * either to zero or to the previous value, depending on the kind of text. Unlike the ellipse's
 * fields, those of a line show item coordinates without the position.
 */
#include "scene/DiagramItemLine.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"

#include <QComboBox>
#include <QFile>
#include <QGraphicsLineItem>
#include <QLineEdit>
#include <QPushButton>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vaxlor::test;

namespace {

using Edit = std::function<void(QDialog &)>;

/// Opens the line's properties, lets the edit fill the dialog, and ends it
/// with the given result.
void editLine(DiagramItemLine &line, ScriptedPrompts &prompts, const Edit &edit,
              int result = QDialog::Accepted)
{
    // The answer has to be queued before the dialog opens, because showDialog does not return
    // until the dialog is done. It refers to the arguments of this call, so it must be used up
    // within it.
    prompts.answerDialog([&](QDialog &dialog) {
        edit(dialog);
        return result;
    });
    line.showDialog();
}

// Setting the text from code bypasses any input validator, so texts that could not be typed by
// hand reach the item's own parsing.
void setField(QDialog &dialog, const char *name, const QString &text)
{
    child<QLineEdit>(dialog, name)->setText(text);
}

// Entries are chosen by position, so the numbers in the tests depend on the order of the combo
// box. Qt reports such a change as currentIndexChanged, not as activated, which is kept for the
// user's choices.
void selectEntry(QDialog &dialog, const char *name, int index)
{
    child<QComboBox>(dialog, name)->setCurrentIndex(index);
}

const Edit leaveAlone = [](QDialog &) {};

// The area for picking is wider than a thin stroke, but the rectangle given to the rest of the
// scene must stay the one that is drawn. The cases cover a zero-width pen, a line running
// backwards, a thick vertical line and a line without length.
TEST(DiagramItemLine, IsPickedAFewPixelsBesideAThinStrokeAndKeepsTheRectangleItDraws)
{
    struct Case {
        QLineF line;
        QPen pen;
    };
    const Case cases[] = {
        {QLineF(10, 20, 110, 20), QPen(QBrush(Qt::black), 0)},
        {QLineF(110, 40, 10, 20), QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::FlatCap)},
        {QLineF(0, 0, 0, 80), QPen(QBrush(Qt::black), 10)},
        {QLineF(), QPen(QBrush(Qt::black), 2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pen.widthF());
        DiagramItemLine line(c.line);
        line.setPen(c.pen);
        line.setPos(5, 7);
        // What Qt's own line item draws in.
        QGraphicsLineItem drawn(c.line);
        drawn.setPen(c.pen);
        drawn.setPos(5, 7);
        EXPECT_EQ(line.sceneRect(), drawn.sceneBoundingRect());
        // Uniting with the drawn rectangle changes nothing, so the item's own bounds already cover
        // it; they may be larger to hold the picking margin.
        EXPECT_EQ(line.boundingRect().united(drawn.boundingRect()), line.boundingRect());
        // A line without length has no direction, so no unit normal can be taken from it.
        if (c.line.isNull())
            continue;
        // The normal starts at the line's first point; subtracting that point leaves a pure offset
        // of length one.
        const QLineF normal = c.line.normalVector().unitVector();
        const QPointF across = normal.p2() - normal.p1();
        // At least 3 units to each side must hit. A width of 10 gives 10 / 2 - 1 = 4, just inside
        // the stroke, while widths 0 and 2 fall back to 3. The miss is tested 3 units further out,
        // at 7 or 6.
        const qreal reach = std::max<qreal>(c.pen.widthF() / 2 - 1, 3);
        for (const QPointF &at : {c.line.pointAt(0.5) + reach * across, c.line.pointAt(0.3) - reach * across}) {
            EXPECT_TRUE(line.contains(at)) << at.x() << ", " << at.y();
            EXPECT_TRUE(line.boundingRect().contains(at));
        }
        EXPECT_FALSE(line.contains(c.line.pointAt(0.5) + (reach + 3) * across));
    }
}

// The corners are sorted, so a line drawn from (110, 40) back to (10, 20) is named from (10, 20).
// With six significant digits, 1234567 and 1234568 read the same.
TEST(DiagramItemLine, TooltipsNameTheNormalisedBoundingRectangle)
{
    struct Case {
        QLineF line;
        const char *tooltip;
    };
    const Case cases[] = {
        {QLineF(10, 20, 110, 20), "Line in (X:10,Y:20),(X:110,Y:20)"},
        {QLineF(110, 40, 10, 20), "Line in (X:10,Y:20),(X:110,Y:40)"},
        {QLineF(0.5, 1234567, 12.5, 1234568), "Line in (X:0.5,Y:1.23457e+06),(X:12.5,Y:1.23457e+06)"},
    };
    for (const Case &c : cases) {
        DiagramItemLine line(c.line);
        EXPECT_EQ(line.toolTip(), c.tooltip);
    }
    DiagramItemLine empty;
    EXPECT_EQ(empty.line(), QLineF());
    EXPECT_EQ(empty.toolTip(), "Line in (X:0,Y:0),(X:0,Y:0)");
    DiagramItemLine fromPoints(1, 2, 3, 4);
    EXPECT_EQ(fromPoints.line(), QLineF(1, 2, 3, 4));
}

// The flags are compared as a whole, so an additional one fails too. Without
// ItemSendsGeometryChanges Qt would not tell the item about changes of its position.
TEST(DiagramItemLine, IsAMovableSelectableFocusableItemWithTheLineIcon)
{
    DiagramItemLine line;
    const QGraphicsItem::GraphicsItemFlags expected = QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                                      | QGraphicsItem::ItemIsFocusable
                                                      | QGraphicsItem::ItemSendsGeometryChanges
                                                      | QGraphicsItem::ItemSendsScenePositionChanges;
    EXPECT_EQ(line.flags(), expected);
    EXPECT_EQ(line.graphicsItem(), &line);
    // If the resource were missing, both icons would be empty and the comparison below would pass
    // without proving anything.
    ASSERT_TRUE(QFile::exists(":/Tools/icons/color_line.png"));
    EXPECT_EQ(line.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/color_line.png").pixmap(16).toImage());
}

// These pens hold what the fields cannot give back: a gradient, a translucent colour and a width
// of 2.5, which would become 0 if its text were read again as an integer. The end point at one
// third would likewise lose digits.
TEST(DiagramItemLine, AcceptingTheDialogUnchangedKeepsEveryPen)
{
    QRadialGradient gradient(QPointF(0, 0), 5);
    gradient.setColorAt(0, Qt::red);
    const QPen pens[] = {
        QPen(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin),
        QPen(QBrush(QColor(200, 0, 0, 128)), 2.5, Qt::DotLine, Qt::SquareCap, Qt::SvgMiterJoin),
        QPen(QBrush(gradient), 7, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin),
    };
    for (const QPen &pen : pens) {
        ScriptedPrompts prompts;
        DiagramItemLine line(QLineF(0, 0, 1.0 / 3.0, 2));
        line.setPen(pen);
        editLine(line, prompts, leaveAlone);
        EXPECT_EQ(line.pen(), pen);
        EXPECT_EQ(line.line(), QLineF(0, 0, 1.0 / 3.0, 2));
        EXPECT_EQ(line.dialog(), nullptr);
    }
}

// The combo boxes count from zero: the dash-dot style is entry 4, the round cap and round join are
// entry 2 each, and the third dense pattern is entry 4.
TEST(DiagramItemLine, DialogShowsThePenInItsCombos)
{
    ScriptedPrompts prompts;
    DiagramItemLine line;
    line.setPen(QPen(QBrush(Qt::blue, Qt::Dense3Pattern), 4, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin));
    editLine(line, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Line Properties");
        EXPECT_EQ(child<QLineEdit>(dialog, "penWidthLineEdit")->text(), "4");
        EXPECT_EQ(child<QComboBox>(dialog, "penStyleComboBox")->currentIndex(), 4);
        EXPECT_EQ(child<QComboBox>(dialog, "penCapStyleComboBox")->currentIndex(), 2);
        EXPECT_EQ(child<QComboBox>(dialog, "penJoinStyleComboBox")->currentIndex(), 2);
        EXPECT_EQ(child<QComboBox>(dialog, "brushStyleComboBox")->currentIndex(), 4);
        EXPECT_FALSE(child<QPushButton>(dialog, "penColorButton")->icon().isNull());
    });
    EXPECT_EQ(line.pen().joinStyle(), Qt::RoundJoin);
}

// Starting from width 6 separates the two fallbacks. A text that is no integer, such as "abc" or
// "2.5", gives 0, while an integer out of bounds, such as -5 or 1001, keeps the 6. The upper bound
// of 1000 is itself accepted.
TEST(DiagramItemLine, PenWidthTextsGiveAnIntegerWidthWithinBounds)
{
    struct Case {
        const char *text;
        qreal width;
    };
    const Case cases[] = {{"3", 3}, {"abc", 0}, {"1000", 1000}, {"-5", 6}, {"1001", 6}, {"2.5", 0}};
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        DiagramItemLine line;
        line.setPen(QPen(Qt::black, 6));
        editLine(line, prompts, [&](QDialog &dialog) { setField(dialog, "penWidthLineEdit", c.text); });
        EXPECT_EQ(line.pen().widthF(), c.width) << c.text;
    }
}

// The text "abc" sets Y1 to 0 without stopping the other three fields from being applied.
TEST(DiagramItemLine, EditedEndPointsReadTextsThatAreNoNumberAsZero)
{
    ScriptedPrompts prompts;
    DiagramItemLine line(QLineF(1, 2, 3, 4));
    editLine(line, prompts, [](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "lineX1Edit")->text(), "1");
        EXPECT_EQ(child<QLineEdit>(dialog, "lineY2Edit")->text(), "4");
        setField(dialog, "lineX1Edit", "5");
        setField(dialog, "lineY1Edit", "abc");
        setField(dialog, "lineX2Edit", "15");
        setField(dialog, "lineY2Edit", "25");
    });
    EXPECT_EQ(line.line(), QLineF(5, 0, 15, 25));
    EXPECT_EQ(line.toolTip(), "Line in (X:5,Y:0),(X:15,Y:25)");
}

// These texts are treated differently from "abc": they stand for values that are not finite or too
// large for a double, and such an end point would spoil the bounding rectangle, so the old value
// stays.
TEST(DiagramItemLine, InfiniteOrNanCoordinatesKeepThePreviousValue)
{
    ScriptedPrompts prompts;
    DiagramItemLine line(QLineF(1, 2, 3, 4));
    editLine(line, prompts, [](QDialog &dialog) {
        setField(dialog, "lineX1Edit", "inf");
        setField(dialog, "lineY1Edit", "nan");
        setField(dialog, "lineX2Edit", "1e999");
        setField(dialog, "lineY2Edit", "-inf");
    });
    EXPECT_EQ(line.line(), QLineF(1, 2, 3, 4));
}

// The entries that cannot be applied are tried from a dense pattern as well as from a solid one;
// from solid alone, a style that was kept could not be told from a fallback to solid. The pen's
// colour must survive each choice.
TEST(DiagramItemLine, BrushEntriesOfThePenAreApplied)
{
    struct Case {
        Qt::BrushStyle initial;
        int entry;
        Qt::BrushStyle style;
    };
    // The gradient and texture entries cannot make such a brush: the style stays.
    const Case cases[] = {
        {Qt::SolidPattern, 4, Qt::Dense3Pattern},  {Qt::SolidPattern, 17, Qt::SolidPattern},
        {Qt::Dense5Pattern, 0, Qt::NoBrush},       {Qt::Dense5Pattern, 14, Qt::DiagCrossPattern},
        {Qt::Dense5Pattern, 16, Qt::Dense5Pattern}, {Qt::Dense5Pattern, 18, Qt::Dense5Pattern},
    };
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        DiagramItemLine line;
        line.setPen(QPen(QBrush(QColor(1, 2, 3), c.initial), 2));
        editLine(line, prompts, [&](QDialog &dialog) { selectEntry(dialog, "brushStyleComboBox", c.entry); });
        EXPECT_EQ(line.pen().brush().style(), c.style) << c.entry;
        EXPECT_EQ(line.pen().color(), QColor(1, 2, 3));
    }
}

// A picked colour belongs to the dialog until OK. The first run picks green and cancels; the
// second closes the colour dialog without a choice and accepts, which would bring out a green pick
// left over from the first.
TEST(DiagramItemLine, PickedColoursApplyOnOkAndAreForgottenOnCancel)
{
    ScriptedPrompts prompts;
    DiagramItemLine line;
    line.setPen(QPen(QColor(1, 2, 3), 2));
    prompts.answerColor(QColor(Qt::green));
    editLine(line, prompts, [](QDialog &dialog) { child<QPushButton>(dialog, "penColorButton")->click(); },
             QDialog::Rejected);
    EXPECT_EQ(line.pen().color(), QColor(1, 2, 3));

    prompts.answerColor(std::nullopt);
    editLine(line, prompts, [](QDialog &dialog) { child<QPushButton>(dialog, "penColorButton")->click(); });
    EXPECT_EQ(line.pen().color(), QColor(1, 2, 3));
    // Each colour dialog opens on the item's colour, not on a forgotten pick.
    const auto colours = prompts.shown("color");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1].text, QColor(1, 2, 3).name(QColor::HexArgb));
}

// In Qt a pen's colour is the colour of its brush, so the two buttons set the same value. Applying
// the brush's old colour after the pen's new one would silently undo the pick.
TEST(DiagramItemLine, APenColourPickSticksWhenTheBrushColourIsLeftAlone)
{
    ScriptedPrompts prompts;
    DiagramItemLine line;
    line.setPen(QPen(QBrush(QColor(1, 2, 3), Qt::Dense5Pattern), 2));
    prompts.answerColor(QColor(Qt::green));
    editLine(line, prompts, [](QDialog &dialog) { child<QPushButton>(dialog, "penColorButton")->click(); });
    EXPECT_EQ(line.pen().color(), QColor(Qt::green));
    EXPECT_EQ(line.pen().brush().style(), Qt::Dense5Pattern);

    prompts.answerColor(QColor(Qt::blue));
    editLine(line, prompts, [](QDialog &dialog) { child<QPushButton>(dialog, "brushColorButton")->click(); });
    EXPECT_EQ(line.pen().brush().color(), QColor(Qt::blue));
}

// The tooltip adds the position, so (100, 50) moved by (30, 40) reads (130, 90). The fields do
// not, and accepting them must not add the position to the segment a second time.
TEST(DiagramItemLine, ADraggedLineMovesItsTooltipButNotItsFields)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    auto *line = new DiagramItemLine(QLineF(0, 0, 100, 50));
    scene.addItem(line);
    line->setPos(30, 40);
    EXPECT_EQ(line->toolTip(), "Line in (X:30,Y:40),(X:130,Y:90)");
    EXPECT_EQ(line->sceneRect(), QRectF(30, 40, 100, 50));
    editLine(*line, prompts,
             [](QDialog &dialog) { EXPECT_EQ(child<QLineEdit>(dialog, "lineX1Edit")->text(), "0"); });
    EXPECT_EQ(line->line(), QLineF(0, 0, 100, 50));
    EXPECT_EQ(line->pos(), QPointF(30, 40));
}

TEST(DiagramItemLine, CloneKeepsSegmentPenAndIconButNotThePosition)
{
    DiagramScene scene;
    auto *line = new DiagramItemLine(QLineF(1, 2, 30, 40));
    scene.addItem(line);
    line->setPen(QPen(Qt::red, 5));
    line->setPos(100, 100);
    // An icon other than the default shows that the clone takes it from the original and not from
    // the constructor.
    line->setIcon(QIcon(":/Tools/icons/link.png"));
    std::unique_ptr<DiagramItem> copy(line->clone(nullptr));
    auto *copiedLine = dynamic_cast<DiagramItemLine *>(copy.get());
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->line(), line->line());
    EXPECT_EQ(copiedLine->pen(), line->pen());
    EXPECT_EQ(copiedLine->pos(), QPointF(0, 0));
    // The clone belongs to no scene, so the unique_ptr owns it and has to delete it.
    EXPECT_EQ(copiedLine->scene(), nullptr);
    EXPECT_EQ(copiedLine->icon().cacheKey(), line->icon().cacheKey());
    EXPECT_EQ(copiedLine->toolTip(), "Line in (X:1,Y:2),(X:30,Y:40)");

    DiagramItemGroup group;
    std::unique_ptr<DiagramItem> grouped(line->clone(&group));
    EXPECT_EQ(dynamic_cast<QGraphicsItem *>(grouped.get())->group(), &group);
    // The group is now the clone's parent and deletes it with its other children, so the
    // unique_ptr gives up its claim.
    grouped.release();
}

// The menu is opened twice: the first time the entry is chosen and leads to the dialog, the second
// time the menu is closed without a choice and no further dialog may appear. The stroke is 10 wide
// and runs through the clicked point.
TEST(DiagramItemLine, ContextMenuOffersShowProperties)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    auto *line = new DiagramItemLine(QLineF(0, 50, 100, 50));
    line->setPen(QPen(Qt::black, 10));
    scene.addItem(line);

    prompts.answerMenuEntry("Show Properties");
    prompts.answerDialog(QDialog::Rejected);
    contextMenu(scene, QPointF(50, 50));
    prompts.answerMenu([](QMenu &) { return nullptr; });
    contextMenu(scene, QPointF(50, 50));

    ASSERT_EQ(prompts.shown("menu").size(), 2u);
    EXPECT_EQ(prompts.shown("menu").front().text, "Show Properties");
    EXPECT_EQ(prompts.shown("dialog").size(), 1u);
}

} // namespace
