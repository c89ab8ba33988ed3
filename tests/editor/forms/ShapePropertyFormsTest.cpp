/*
 * Compares the property dialogs for pixmap, ellipse, polygon, rounded rectangle and link arrow
 * items with tables of expected widgets. A row gives object name, class, parent name, rectangle
 * and text. The pen and brush rows that four of the forms share come from helper functions, and
 * concat joins them with the rows peculiar to a form. expectPenAndBrushLists then checks the same
 * four forms, while the pixmap form must have no combo box at all.
 */
#include "editor/support/FormInspection.h"
#include "editor/support/PropertyFormChecks.h"

#include "ui_diagramItemEllipseDialog.h"
#include "ui_diagramItemLinkArrowDialog.h"
#include "ui_diagramItemPixmapDialog.h"
#include "ui_diagramItemPolygonDialog.h"
#include "ui_diagramItemRoundRectDialog.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

using vaxlor::test::brushGroup;
using vaxlor::test::BuiltForm;
using vaxlor::test::comboTexts;
using vaxlor::test::concat;
using vaxlor::test::expectGroup;
using vaxlor::test::expectPenAndBrushLists;
using vaxlor::test::expectPlacedWidgets;
using vaxlor::test::fillBrushGroup;
using vaxlor::test::penGroup;

namespace {

TEST(PixmapForm, AsksForAFileInAGroupTitledSvgFile)
{
    BuiltForm<Ui_diagramItemPixmapDialog> form;
    // The binding is by reference, so dialog and ui are the form's own members and not copies.
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox_3", "SVG File", {0, 51});
    // Without a layout the group leaves its children at the rectangles set in the form, which is
    // why the rows below can give fixed positions for them.
    EXPECT_EQ(ui.groupBox_3->layout(), nullptr);
    // openButton is a child of the dialog itself, not of the group, and its row has an empty
    // rectangle in place of fixed numbers.
    expectPlacedWidgets(&dialog, {
                                     {"label_11", "QLabel", "groupBox_3", {10, 20, 71, 18}, "Filename:"},
                                     {"lineEditFilename", "QLineEdit", "groupBox_3", {90, 20, 401, 24}, ""},
                                     {"openButton", "QPushButton", "diagramItemPixmapDialog", {}, "Open File"},
                                 });
    EXPECT_TRUE(dialog.findChildren<QComboBox *>().isEmpty());
}

TEST(EllipseForm, HasPenBrushPenFillBrushAndEllipseGroups)
{
    BuiltForm<Ui_diagramItemEllipseDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Pen Brush", {0, 138});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 181});
    expectGroup(dialog, "groupBox_4", "Fill Brush", {0, 138});
    expectGroup(dialog, "groupBox_3", "Ellipse", {0, 131});
    // The ellipse's own rows use label_11 to label_16, and the pen group is given label_17 as a
    // label name; the other penGroup calls in these tests leave that argument out. Object names
    // must stay distinct across the joined groups, since a lookup by name could otherwise find the
    // wrong widget.
    expectPlacedWidgets(&dialog,
                        concat({brushGroup(), penGroup(57, 111, "label_17"), fillBrushGroup(),
                                {
                                    {"label_11", "QLabel", "groupBox_3", {10, 20, 57, 18}, "X"},
                                    {"ellipseX", "QLineEdit", "groupBox_3", {40, 20, 201, 23}, ""},
                                    {"ellipseY", "QLineEdit", "groupBox_3", {290, 20, 201, 23}, ""},
                                    {"label_12", "QLabel", "groupBox_3", {260, 20, 57, 18}, "Y"},
                                    {"ellipseW", "QLineEdit", "groupBox_3", {40, 60, 201, 23}, ""},
                                    {"label_13", "QLabel", "groupBox_3", {10, 60, 57, 18}, "W"},
                                    {"ellipseH", "QLineEdit", "groupBox_3", {290, 60, 201, 23}, ""},
                                    {"label_14", "QLabel", "groupBox_3", {260, 60, 57, 18}, "H"},
                                    {"ellipseSpanAngle", "QLineEdit", "groupBox_3", {100, 100, 141, 23}, ""},
                                    {"ellipseStartAngle", "QLineEdit", "groupBox_3", {340, 100, 151, 23}, ""},
                                    {"label_15", "QLabel", "groupBox_3", {10, 100, 71, 18}, "spanAngle"},
                                    {"label_16", "QLabel", "groupBox_3", {260, 100, 71, 18}, "startAngle"},
                                }}));
    // The rows name the parent only by its object name; this ties one label to the very group box
    // that ui points to.
    EXPECT_EQ(dialog.findChild<QLabel *>("label_15")->parentWidget(), ui.groupBox_3);
    expectPenAndBrushLists(dialog);
}

TEST(PolygonForm, OffersTheFillRulesInQtsOrder)
{
    BuiltForm<Ui_diagramItemPolygonDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Brush", {0, 121});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 171});
    expectGroup(dialog, "groupBox_4", "Fill Brush", {0, 121});
    expectGroup(dialog, "groupBox_3", "Polygon", {0, 51});
    // A combo box has no single text of its own, so the row for polygonFillRule passes nullptr
    // where the line edits of the other forms pass an empty string.
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 111), fillBrushGroup(),
                                         {
                                             {"polygonFillRule", "QComboBox", "groupBox_3", {120, 20, 371, 22}, nullptr},
                                             {"label_11", "QLabel", "groupBox_3", {20, 20, 57, 18}, "Fill Rule"},
                                         }}));
    expectPenAndBrushLists(dialog);
    // The loop below treats a position in the list as an enum value, so it makes sense only once
    // the list is known to have exactly these two entries.
    ASSERT_EQ(comboTexts(ui.polygonFillRule), QStringList({"OddEven", "Winding"}));
    // Position and enum value must agree: entry 0, "OddEven", plus "Fill" gives OddEvenFill, whose
    // value is 0, and entry 1 gives WindingFill, whose value is 1. As long as this holds, an index
    // can be converted to Qt::FillRule and back without a lookup; sorting or inserting entries
    // would break that.
    const QMetaEnum fillRules = QMetaEnum::fromType<Qt::FillRule>();
    for (int index = 0; index < ui.polygonFillRule->count(); ++index)
        EXPECT_EQ(ui.polygonFillRule->itemText(index) + "Fill", fillRules.valueToKey(index));
    EXPECT_EQ(ui.polygonFillRule->currentText(), "OddEven");
}

TEST(RoundRectForm, HasPositionSizeAndBothArcs)
{
    BuiltForm<Ui_diagramItemRoundRectDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Brush", {0, 121});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 171});
    expectGroup(dialog, "groupBox_4", "Fill Brush", {0, 121});
    expectGroup(dialog, "groupBox_3", "Rectangle", {0, 131});
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 111), fillBrushGroup(),
                                         {
                                             {"label_11", "QLabel", "groupBox_3", {10, 20, 57, 18}, "X"},
                                             {"rectX", "QLineEdit", "groupBox_3", {50, 20, 191, 24}, ""},
                                             {"rectY", "QLineEdit", "groupBox_3", {290, 20, 191, 24}, ""},
                                             {"label_12", "QLabel", "groupBox_3", {260, 20, 57, 18}, "Y"},
                                             {"rectW", "QLineEdit", "groupBox_3", {50, 60, 191, 24}, ""},
                                             {"label_13", "QLabel", "groupBox_3", {10, 60, 57, 18}, "W"},
                                             {"rectH", "QLineEdit", "groupBox_3", {290, 60, 191, 24}, ""},
                                             {"label_14", "QLabel", "groupBox_3", {260, 60, 57, 18}, "H"},
                                             {"label_16", "QLabel", "groupBox_3", {10, 100, 57, 18}, "X Arc"},
                                             {"rectArcX", "QLineEdit", "groupBox_3", {50, 100, 191, 24}, ""},
                                             {"label_17", "QLabel", "groupBox_3", {250, 100, 57, 18}, "Y Arc"},
                                             {"rectArcY", "QLineEdit", "groupBox_3", {290, 100, 191, 24}, ""},
                                         }}));
    expectPenAndBrushLists(dialog);
}

// Expected rows for one arrow group. Both groups of the link arrow form have the same geometry and
// texts and differ only in object names, so the names are passed in by position. Left half: 0
// angle label, 1 angle field, 2 length field, 3 length label, 8 button. Right half: 4 angle field,
// 5 length field, 6 angle label, 7 length label, 9 button. The array type refuses more than ten
// names, but a shorter list compiles and fills up with null pointers, so count them when changing
// a call.
std::vector<vaxlor::test::PlacedWidget> arrowGroup(const char *group, const char *const (&names)[10])
{
    return {
        {names[0], "QLabel", group, {20, 60, 57, 18}, "Angle"},
        {names[1], "QLineEdit", group, {60, 60, 181, 24}, ""},
        {names[2], "QLineEdit", group, {60, 90, 181, 24}, ""},
        {names[3], "QLabel", group, {20, 90, 57, 18}, "Length"},
        {names[4], "QLineEdit", group, {300, 60, 181, 24}, ""},
        {names[5], "QLineEdit", group, {300, 90, 181, 24}, ""},
        {names[6], "QLabel", group, {260, 60, 57, 18}, "Angle"},
        {names[7], "QLabel", group, {260, 90, 57, 18}, "Length"},
        {names[8], "QPushButton", group, {60, 20, 181, 28}, "Properties"},
        {names[9], "QPushButton", group, {300, 20, 181, 28}, "Properties"},
    };
}

TEST(LinkArrowForm, PlacesEveryWidgetByGeometryWithOneGroupPerEnd)
{
    BuiltForm<Ui_diagramItemLinkArrowDialog> form;
    auto &[dialog, ui] = form;
    // Parent name for the widgets that stand directly on the dialog.
    const char *dialogName = "diagramItemLinkArrowDialog";
    // Because this form is placed by fixed coordinates, the two buttons and the four group boxes
    // appear as rows with their own rectangles, ahead of the groups' contents. The order inside
    // the arrowGroup lists matters: in the FROM group label_13 comes fourth and so is the left
    // "Length" label, while in the TO group that place belongs to label_21. The fields ending in
    // UP fall in the left half, at x 60, and those ending in DOWN in the right half, at x 300.
    expectPlacedWidgets(
        &dialog,
        concat({{
                    {"okButton", "QPushButton", dialogName, {360, 630, 83, 27}, "OK"},
                    {"cancelButton", "QPushButton", dialogName, {450, 630, 83, 27}, "Cancel"},
                    {"groupBox", "QGroupBox", dialogName, {20, 10, 501, 138}, "Brush"},
                    {"groupBox_2", "QGroupBox", dialogName, {20, 160, 511, 181}, "Pen"},
                    {"groupBox_3", "QGroupBox", dialogName, {20, 360, 511, 121}, "Arrows - FROM"},
                    {"groupBox_4", "QGroupBox", dialogName, {20, 500, 511, 121}, "Arrows - TO"},
                },
                brushGroup(), penGroup(57, 57),
                arrowGroup("groupBox_3", {"label_11", "arrowAngleFromUP", "arrowLengthFromUP", "label_13",
                                          "arrowAngleFromDOWN", "arrowLengthFromDOWN", "label_12", "label_14",
                                          "pushButtonArrowFromUP", "pushButtonArrowFromDOWN"}),
                arrowGroup("groupBox_4", {"label_20", "arrowAngleToUP", "arrowLengthToUP", "label_21",
                                          "arrowAngleToDOWN", "arrowLengthToDOWN", "label_22", "label_23",
                                          "pushButtonArrowToUP", "pushButtonArrowToDOWN"})}));
    // The groups get their size from the rectangles above alone, so no minimum size may be set on
    // them.
    for (const auto *group : {ui.groupBox, ui.groupBox_2, ui.groupBox_3, ui.groupBox_4})
        EXPECT_EQ(group->minimumSize(), QSize(0, 0)) << group->objectName().toStdString();
    expectPenAndBrushLists(dialog);
}

} // namespace
