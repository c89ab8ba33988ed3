/*
 * Checks the eight property dialogs generated by Qt's uic against literal expectations: titles,
 * sizes, layout order, widget rectangles, texts and combo box entries. A table of cases drives the
 * first three tests, which run the same checks on each form through a setup function that hides
 * the form's type. The translation test names the Ui types directly, and the remaining tests each
 * build one form with BuiltForm and pin what sets it apart. Brush and pen rows that several forms
 * share come from helper lists, joined with the form's own rows. The table is const and each test
 * builds its own dialogs, so the tests can run in any order.
 */
#include "editor/support/FormInspection.h"
#include "editor/support/PropertyFormChecks.h"

#include "ui_diagramItemGroupDialog.h"
#include "ui_diagramItemLineDialog.h"
#include "ui_diagramItemMergeDialog.h"
#include "ui_diagramItemPathDialog.h"
#include "ui_diagramItemPlaceDialog.h"
#include "ui_diagramItemRectDialog.h"
#include "ui_diagramItemSvgDialog.h"
#include "ui_dialogItemTextDialog.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

using vaxlor::test::brushGroup;
using vaxlor::test::brushStyleEntries;
using vaxlor::test::BuiltForm;
using vaxlor::test::comboTexts;
using vaxlor::test::concat;
using vaxlor::test::expectFontFamilyOnlyOn;
using vaxlor::test::expectGroup;
using vaxlor::test::expectOkAcceptsAndCancelRejects;
using vaxlor::test::expectOtherButtonsKeepTheDialogOpen;
using vaxlor::test::expectPathPlaceholder;
using vaxlor::test::expectPenAndBrushLists;
using vaxlor::test::expectPlacedWidgets;
using vaxlor::test::formSetup;
using vaxlor::test::layoutItemNames;
using vaxlor::test::PlacedWidget;
using vaxlor::test::penGroup;

namespace {

// One table row: what a dialog must look like once setup has run on it. Rows are filled by
// position, so a member added or moved here means changing all the rows in formCases().
struct FormCase {
    // Serves twice: as the object name the dialog must have and as the label that failures carry.
    const char *name;
    const char *title;
    // Size in pixels straight after setup, before the dialog has been shown.
    QSize size;
    // Object names in the order they sit in verticalLayout. The whole list is compared, so an
    // extra, lost or moved item fails.
    QStringList layoutItems;
    // Erases the Ui type, which lets forms with unrelated generated classes share one vector. The
    // caller owns the dialog passed in. Three tests use the same stored function, so it has to
    // work again on each new dialog.
    std::function<void(QDialog &)> setup;
};

// A new form needs a row here, a line in the translation test, which can't use this table, and a
// test of its own for its fields.
const std::vector<FormCase> &formCases()
{
    // Built on the first call and kept until the program ends, so the returned reference and
    // references to its rows stay valid in each test.
    static const std::vector<FormCase> cases = {
        {"diagramItemLineDialog", "Line Properties", {554, 508},
         {"groupBox", "groupBox_2", "groupBox_3", "cancelButton", "okButton"},
         formSetup<Ui_diagramItemLineDialog>()},
        {"diagramItemPathDialog", "Path Properties", {554, 468},
         {"groupBox", "groupBox_2", "groupBox_3", "cancelButton", "okButton"},
         formSetup<Ui_diagramItemPathDialog>()},
        {"diagramItemRectDialog", "Rectangle Properties", {554, 642},
         {"groupBox", "groupBox_2", "groupBox_4", "groupBox_3", "cancelButton", "okButton"},
         formSetup<Ui_diagramItemRectDialog>()},
        {"diagramItemSvgDialog", "SVG Properties", {533, 177},
         {"groupBox_3", "openButton", "cancelButton", "okButton"}, formSetup<Ui_diagramItemSvgDialog>()},
        {"dialogItemTextDialog", "Text Properties", {554, 565},
         {"groupBox", "groupBox_2", "textEdit", "cancelButton", "okButton"},
         formSetup<Ui_dialogItemTextDialog>()},
        {"diagramItemGroupDialog", "Group Properties", {533, 246},
         {"groupBox", "ungroupButton", "cancelButton", "okButton"}, formSetup<Ui_diagramItemGroupDialog>()},
        {"diagramItemPlaceDialog", "Place Properties", {551, 470},
         {"tabWidget", "cancelButton", "okButton"}, formSetup<Ui_diagramItemPlaceDialog>()},
        {"diagramItemMergeDialog", "Merge Properties", {584, 615},
         {"tabWidget", "cancelButton", "okButton"}, formSetup<Ui_diagramItemMergeDialog>()},
    };
    return cases;
}

// The dialog is never shown in this test, so the size compared is the one the form sets, not one
// adjusted by a window system.
TEST(PropertyForms, EachDialogHasItsTitleSizeAndLayoutItems)
{
    for (const auto &form : formCases()) {
        // The rows share the same assertion lines, so without this trace a failure would not tell
        // which form it came from.
        SCOPED_TRACE(form.name);
        // Declared inside the loop because each form needs an empty dialog: a widget that already
        // has a layout does not take a second one. Leaving the loop body destroys the dialog with
        // its child widgets.
        QDialog dialog;
        form.setup(dialog);
        // The new dialog has no name of its own, so the name found here was given by setup.
        EXPECT_EQ(dialog.objectName(), form.name);
        EXPECT_EQ(dialog.windowTitle(), form.title);
        EXPECT_EQ(dialog.size(), form.size);
        // The search goes through all descendants but matches the whole name, so verticalLayout_2
        // in the group, place and merge forms is not picked up.
        const auto *layout = dialog.findChild<QVBoxLayout *>("verticalLayout");
        // Fatal because the pointer is used below. It leaves the whole test, so the rows after a
        // failing one are not checked in that run.
        ASSERT_NE(layout, nullptr);
        // Finding the layout by name does not show where it is installed; it must be the dialog's
        // own top layout, not one nested in a child.
        EXPECT_EQ(dialog.layout(), layout);
        // For the SVG row this expects groupBox_3, openButton, cancelButton and okButton, with
        // Cancel ahead of OK as in the other rows.
        EXPECT_EQ(layoutItemNames(layout), form.layoutItems);
        // All eight rows list okButton and cancelButton, so their captions are checked here and
        // not again in the tests of single forms.
        EXPECT_EQ(dialog.findChild<QPushButton *>("okButton")->text(), "OK");
        EXPECT_EQ(dialog.findChild<QPushButton *>("cancelButton")->text(), "Cancel");
    }
}

TEST(PropertyForms, OkAcceptsAndCancelClosesAsRejected)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        // Passes the setup function instead of a finished dialog, which leaves creating the dialog
        // to the helper.
        expectOkAcceptsAndCancelRejects(form.setup);
    }
}

// Buttons such as openButton in the SVG form or ungroupButton in the group form must not end the
// dialog. A form that wired one of them to accept or reject would fail here under its row's name.
TEST(PropertyForms, OtherButtonsAreLeftForTheItemsToConnect)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        expectOtherButtonsKeepTheDialogOpen(form.setup);
    }
}

// Lists the forms again because the helper is a template over the Ui class, and FormCase no longer
// knows that class.
TEST(PropertyForms, EveryTextGoesThroughTranslationInTheFormsContext)
{
    using vaxlor::test::expectTextsTranslatedInContext;
    // Qt looks up translations by context and source text together, so the context has to match
    // exactly. In these eight forms it is the same string as the dialog's object name in the
    // table.
    expectTextsTranslatedInContext<Ui_diagramItemLineDialog>("diagramItemLineDialog");
    expectTextsTranslatedInContext<Ui_diagramItemPathDialog>("diagramItemPathDialog");
    expectTextsTranslatedInContext<Ui_diagramItemRectDialog>("diagramItemRectDialog");
    expectTextsTranslatedInContext<Ui_diagramItemSvgDialog>("diagramItemSvgDialog");
    // This context starts with dialogItem, while the other seven start with diagramItem.
    expectTextsTranslatedInContext<Ui_dialogItemTextDialog>("dialogItemTextDialog");
    expectTextsTranslatedInContext<Ui_diagramItemGroupDialog>("diagramItemGroupDialog");
    expectTextsTranslatedInContext<Ui_diagramItemPlaceDialog>("diagramItemPlaceDialog");
    expectTextsTranslatedInContext<Ui_diagramItemMergeDialog>("diagramItemMergeDialog");
}

TEST(LineForm, HasBrushPenAndEndPointGroups)
{
    // The names dialog and ui bound on the next line refer into form, so form has to live as long
    // as they are used.
    BuiltForm<Ui_diagramItemLineDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Brush", {0, 138});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 181});
    expectGroup(dialog, "groupBox_3", "Line", {0, 91});
    // A row gives object name, class, parent name, rectangle and text. Rectangles are x, y, width,
    // height relative to the parent, so lineX1Edit covers x 30 to 231 inside groupBox_3 and the
    // second column begins at 260. Line edits expect an empty string, meaning they start out
    // blank. concat makes one list of the shared and own rows for a single call.
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 111),
                                         {
                                             {"label_11", "QLabel", "groupBox_3", {10, 20, 57, 18}, "X1"},
                                             {"lineX1Edit", "QLineEdit", "groupBox_3", {30, 20, 201, 23}, ""},
                                             {"lineY1Edit", "QLineEdit", "groupBox_3", {280, 20, 201, 23}, ""},
                                             {"label_12", "QLabel", "groupBox_3", {260, 20, 57, 18}, "Y1"},
                                             {"lineX2Edit", "QLineEdit", "groupBox_3", {30, 50, 201, 23}, ""},
                                             {"label_13", "QLabel", "groupBox_3", {10, 50, 57, 18}, "X2"},
                                             {"lineY2Edit", "QLineEdit", "groupBox_3", {280, 50, 201, 23}, ""},
                                             {"label_14", "QLabel", "groupBox_3", {260, 50, 57, 18}, "Y2"},
                                         }}));
    expectPenAndBrushLists(dialog);
}

// The form has no rows of its own: all its positioned widgets come from the shared brush and pen
// lists, and the path part is covered by the placeholder check.
TEST(PathForm, HasOnlyAPlaceholderForThePath)
{
    BuiltForm<Ui_diagramItemPathDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Brush", {0, 138});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 181});
    // The merge form goes through the same check with 41 in place of 51.
    expectPathPlaceholder(dialog, {0, 51});
    // The pen rows take two numbers that vary by form: 57 and 101 here, 57 and 111 in the line and
    // rectangle forms, 111 and 91 for places, 121 and 121 for merges.
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 101)}));
    expectPenAndBrushLists(dialog);
}

TEST(RectangleForm, HasAReducedBrushGroupAndAFillBrushWithAGradientButton)
{
    BuiltForm<Ui_diagramItemRectDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Brush", {0, 128});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 183});
    expectGroup(dialog, "groupBox_4", "Fill Brush", {0, 138});
    expectGroup(dialog, "groupBox_3", "Rectangle", {0, 89});
    // children() counts direct child objects, layouts included. Three therefore means the combo
    // box, its label and the colour button listed below, with no layout and none of the further
    // widgets of a full brush group.
    EXPECT_EQ(ui.groupBox->children().size(), 3);
    // brushGroup() is not used, as this form has a shorter brush group, so its three rows are
    // written out. In groupBox_4 the colour button ends at y 77 (50 + 27), the texture label runs
    // from 80 to 98 and the gradient button from 100 to 127. Combo boxes carry nullptr for the
    // text; their entries are compared separately after this call.
    expectPlacedWidgets(
        &dialog,
        concat({{
                    {"brushStyleComboBox", "QComboBox", "groupBox", {120, 20, 371, 22}, nullptr},
                    {"label", "QLabel", "groupBox", {10, 20, 101, 18}, "Style Pattern"},
                    {"brushColorButton", "QPushButton", "groupBox", {10, 50, 481, 27}, "Color"},
                },
                penGroup(57, 111),
                {
                    {"fillBrushStyleComboBox", "QComboBox", "groupBox_4", {120, 20, 371, 22}, nullptr},
                    {"label_21", "QLabel", "groupBox_4", {10, 20, 101, 18}, "Style Pattern"},
                    {"label_22", "QLabel", "groupBox_4", {10, 80, 57, 18}, "Texture"},
                    {"label_23", "QLabel", "groupBox_4", {130, 80, 311, 18}, "NOT YET IMPLEMENTED"},
                    {"fillBrushColorButton", "QPushButton", "groupBox_4", {10, 50, 481, 27}, "Color"},
                    {"fillBrushGradientButton", "QPushButton", "groupBox_4", {10, 100, 481, 27}, "Gradient"},
                    {"label_11", "QLabel", "groupBox_3", {10, 20, 57, 18}, "X"},
                    {"rectX", "QLineEdit", "groupBox_3", {40, 20, 201, 23}, ""},
                    {"rectY", "QLineEdit", "groupBox_3", {290, 20, 201, 23}, ""},
                    {"label_12", "QLabel", "groupBox_3", {260, 20, 57, 18}, "Y"},
                    {"rectW", "QLineEdit", "groupBox_3", {40, 60, 201, 23}, ""},
                    {"label_13", "QLabel", "groupBox_3", {10, 60, 57, 18}, "W"},
                    {"rectH", "QLineEdit", "groupBox_3", {290, 60, 201, 23}, ""},
                    {"label_14", "QLabel", "groupBox_3", {260, 60, 57, 18}, "H"},
                }}));
    expectPenAndBrushLists(dialog);
    // The fill combo box has an object name of its own and exists in this form alone, so it is
    // compared here, against the same entries as the brush style list.
    EXPECT_EQ(comboTexts(ui.fillBrushStyleComboBox), brushStyleEntries);
}

TEST(SvgForm, AsksForAFileName)
{
    BuiltForm<Ui_diagramItemSvgDialog> form;
    auto &[dialog, ui] = form;
    // A minimum width of 0 sets no lower limit; only the height is bounded, at 108, below the 177
    // the form starts with.
    EXPECT_EQ(dialog.minimumSize(), QSize(0, 108));
    expectGroup(dialog, "groupBox_3", "SVG File", {0, 51});
    // There are no brush or pen rows in this form. The label ends at x 81 (10 + 71), just before
    // the line edit at 90.
    expectPlacedWidgets(&dialog, {
                                     {"label_11", "QLabel", "groupBox_3", {10, 20, 71, 18}, "Filename:"},
                                     {"lineEditFilename", "QLineEdit", "groupBox_3", {90, 20, 401, 24}, ""},
                                 });
    EXPECT_EQ(ui.openButton->text(), "Open File");
}

TEST(TextForm, OffersEveryFontSetting)
{
    BuiltForm<Ui_dialogItemTextDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Font", {0, 231});
    expectGroup(dialog, "groupBox_2", "GroupBox", {0, 120});
    // Holds the widgets with fixed places inside the two groups. textEdit is absent because
    // verticalLayout decides its position. The combo box rows step by 30 pixels from y 80 to 200,
    // so the last one ends at 222.
    expectPlacedWidgets(&dialog, {
                                     {"fontComboBox", "QFontComboBox", "groupBox", {10, 20, 491, 22}, nullptr},
                                     {"italicCheckBox", "QCheckBox", "groupBox", {20, 50, 83, 22}, "Italic"},
                                     {"boldCheckBox", "QCheckBox", "groupBox", {110, 50, 83, 22}, "Bold"},
                                     {"overlineCheckBox", "QCheckBox", "groupBox", {200, 50, 83, 22}, "Overline"},
                                     {"underlineCheckBox", "QCheckBox", "groupBox", {400, 50, 121, 22}, "Underline"},
                                     {"strikeCheckBox", "QCheckBox", "groupBox", {290, 50, 101, 22}, "Strike"},
                                     {"stretchComboBox", "QComboBox", "groupBox", {90, 80, 401, 22}, nullptr},
                                     {"label", "QLabel", "groupBox", {10, 80, 57, 18}, "Stretch"},
                                     {"styleComboBox", "QComboBox", "groupBox", {90, 110, 401, 22}, nullptr},
                                     {"label_2", "QLabel", "groupBox", {10, 110, 57, 18}, "Style"},
                                     {"styleHintComboBox", "QComboBox", "groupBox", {90, 140, 401, 22}, nullptr},
                                     {"label_3", "QLabel", "groupBox", {10, 140, 57, 18}, "StyleHint"},
                                     {"styleStrategyComboBox", "QComboBox", "groupBox", {90, 170, 401, 22}, nullptr},
                                     {"label_4", "QLabel", "groupBox", {10, 170, 57, 18}, "StyleStrategy"},
                                     {"weightComboBox", "QComboBox", "groupBox", {90, 200, 401, 22}, nullptr},
                                     {"label_5", "QLabel", "groupBox", {10, 200, 57, 18}, "Weight"},
                                     {"colorButton", "QPushButton", "groupBox_2", {10, 20, 511, 27}, "Color"},
                                     {"label_6", "QLabel", "groupBox_2", {10, 60, 21, 18}, "X:"},
                                     {"label_7", "QLabel", "groupBox_2", {280, 60, 21, 18}, "Y:"},
                                     {"textXLineEdit", "QLineEdit", "groupBox_2", {30, 60, 221, 23}, ""},
                                     {"textYLineEdit", "QLineEdit", "groupBox_2", {300, 60, 221, 23}, ""},
                                     {"textWLineEdit", "QLineEdit", "groupBox_2", {50, 90, 201, 24}, ""},
                                     {"label_8", "QLabel", "groupBox_2", {4, 90, 61, 20}, "Width:"},
                                     {"label_9", "QLabel", "groupBox_2", {260, 90, 61, 20}, "Size:"},
                                     {"textSLineEdit", "QLineEdit", "groupBox_2", {300, 90, 221, 24}, ""},
                                 });
    // The nine stretch names of QFont, so that every entry has its value.
    EXPECT_EQ(comboTexts(ui.stretchComboBox),
              QStringList({"UltraCondensed", "ExtraCondensed", "Condensed", "SemiCondensed", "Unstretched",
                           "SemiExpanded", "Expanded", "ExtraExpanded", "UltraExpanded"}));
    // These follow the order of QFont::Style, so here an entry's index equals its enum value:
    // Oblique is 2 in both.
    EXPECT_EQ(comboTexts(ui.styleComboBox), QStringList({"Normal", "Italic", "Oblique"}));
    // Helvetica, Times and Courier are QFont's other names for SansSerif, Serif and TypeWriter,
    // and OldEnglish is the same value as Decorative. The ten entries thus stand for six values,
    // and an index can't be used as the enum value.
    EXPECT_EQ(comboTexts(ui.styleHintComboBox),
              QStringList({"AnyStyle", "SansSerif", "Helvetica", "Serif", "Times", "TypeWriter", "Courier",
                           "OldEnglish", "Decorative", "System"}));
    // QFont's style strategies are bit flags, so list position and value differ: PreferOutline
    // sits at index 3 but has the value 8.
    EXPECT_EQ(comboTexts(ui.styleStrategyComboBox),
              QStringList({"PreferDefault", "PreferBitmap", "PreferDevice", "PreferOutline", "ForceOutline",
                           "NoAntialias", "PreferAntialias", "OpenGLCompatible", "NoFontMerging"}));
    // A selection of QFont's weights: Medium, for instance, is not offered, so a font of that
    // weight has no entry of its own.
    EXPECT_EQ(comboTexts(ui.weightComboBox), QStringList({"Light", "Normal", "DemiBold", "Bold", "Black"}));
    // The editor belongs to the dialog itself and not to one of the two groups, which fits its
    // place in the dialog's layout.
    EXPECT_EQ(ui.textEdit->parentWidget(), &dialog);
}

TEST(TextForm, StyleCheckBoxesCarryIconsButOverline)
{
    BuiltForm<Ui_dialogItemTextDialog> form;
    auto &[dialog, ui] = form;
    // The overline box is left out because it has no icon; it is checked on its own after the
    // loop.
    const std::pair<QCheckBox *, const char *> boxes[] = {
        {ui.italicCheckBox, ":/Text/icons/text_italic.png"},
        {ui.boldCheckBox, ":/Text/icons/text_bold.png"},
        {ui.underlineCheckBox, ":/Text/icons/text_under.png"},
        {ui.strikeCheckBox, ":/Text/icons/text_strike.png"},
    };
    for (const auto &[box, icon] : boxes) {
        SCOPED_TRACE(icon);
        // QIcon has no equality operator, so both icons are drawn at 16 pixels and the images
        // compared.
        EXPECT_EQ(box->icon().pixmap(16).toImage(), QIcon(icon).pixmap(16).toImage());
        // The boxes start cleared; nothing in the form preselects a style.
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_TRUE(ui.overlineCheckBox->icon().isNull());
}

TEST(GroupForm, ListsTheItemsInALaidOutGroup)
{
    BuiltForm<Ui_diagramItemGroupDialog> form;
    auto &[dialog, ui] = form;
    expectGroup(dialog, "groupBox", "Items", {0, 126});
    // This group has a layout of its own, unlike the fixed rectangles in the other forms, so the
    // test checks the layout's content and not the list view's geometry.
    EXPECT_EQ(ui.groupBox->layout(), ui.verticalLayout_2);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"listView"}));
    EXPECT_EQ(ui.ungroupButton->text(), "Ungroup");
}

TEST(PlaceForm, OpensOnThePlacePageWithItsTokenFields)
{
    BuiltForm<Ui_diagramItemPlaceDialog> form;
    auto &[dialog, ui] = form;
    EXPECT_EQ(ui.tabWidget->count(), 2);
    EXPECT_EQ(ui.tabWidget->widget(0), ui.tab);
    EXPECT_EQ(ui.tabWidget->tabText(0), "Graphic");
    EXPECT_EQ(ui.tabWidget->tabText(1), "Place");
    // Indexes start at 0, so the dialog opens on the second page, Place, and not on Graphic.
    EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
    EXPECT_EQ(ui.tab->layout(), ui.verticalLayout_2);
    // The brush and pen groups sit in the Graphic page's layout; the token fields are on tab_2 at
    // fixed positions.
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"groupBox", "groupBox_2"}));
    expectGroup(dialog, "groupBox", "Brush", {501, 121});
    expectGroup(dialog, "groupBox_2", "Pen", {511, 171});
    // Rows with parent tab_2 are measured from the page's corner, not the dialog's. The four
    // fields showing NA start with text that is not a number, so code reading them can't count on
    // a numeric value. They step by 30 pixels from y 90 to 180, and the code editor follows at
    // 210.
    expectPlacedWidgets(
        &dialog,
        concat({brushGroup(), penGroup(111, 91),
                {
                    {"label_2", "QLabel", "tab_2", {10, 10, 111, 21}, "Initial Tokens:"},
                    {"initialTokens", "QLineEdit", "tab_2", {110, 10, 151, 24}, ""},
                    {"label_8", "QLabel", "tab_2", {10, 50, 111, 21}, "Curent Tokens:"},
                    {"currentTokens", "QLineEdit", "tab_2", {110, 50, 151, 24}, ""},
                    {"maxTokens", "QLineEdit", "tab_2", {370, 10, 151, 24}, ""},
                    {"label_11", "QLabel", "tab_2", {270, 10, 111, 21}, "Max Tokens:"},
                    {"capacityTokens", "QLineEdit", "tab_2", {370, 50, 151, 24}, ""},
                    {"label_12", "QLabel", "tab_2", {280, 50, 111, 21}, "Capacity:"},
                    {"label_13", "QLabel", "tab_2", {10, 210, 111, 21}, "Code:"},
                    {"code", "QTextEdit", "tab_2", {50, 210, 471, 131}, nullptr},
                    {"label_14", "QLabel", "tab_2", {10, 90, 201, 21}, "Equalization Additional Latencies:"},
                    {"equalizationAdd", "QLineEdit", "tab_2", {300, 90, 61, 24}, "NA"},
                    {"label_16", "QLabel", "tab_2", {10, 120, 281, 21}, "Equalization Additional Latencies Lower Bound:"},
                    {"equalizationLow", "QLineEdit", "tab_2", {300, 120, 61, 24}, "NA"},
                    {"label_17", "QLabel", "tab_2", {10, 150, 281, 21}, "Equalization Additional Latencies Upper Bound:"},
                    {"equalizationUp", "QLineEdit", "tab_2", {300, 150, 61, 24}, "NA"},
                    {"label_18", "QLabel", "tab_2", {10, 180, 281, 21}, "Optimal Capacity:"},
                    {"optimalCapacity", "QLineEdit", "tab_2", {300, 180, 61, 24}, "NA"},
                }}));
    expectPenAndBrushLists(dialog);
    // The names are the labels of the four NA fields; label_2, label_8, label_11, label_12 and
    // label_13 on the same page are not in the list.
    expectFontFamilyOnlyOn(&dialog, "AlArabiya", {"label_14", "label_16", "label_17", "label_18"});
    // The field starts as NA but still accepts typing.
    EXPECT_FALSE(ui.optimalCapacity->isReadOnly());
}

TEST(MergeForm, OpensOnTheMergePageWithSchedulesAndPlaceCounts)
{
    BuiltForm<Ui_diagramItemMergeDialog> form;
    auto &[dialog, ui] = form;
    // Keeps room for the fixed rectangles on the Merge page, where the lowest item, groupBox_4,
    // ends at y 491 (430 + 61).
    EXPECT_EQ(ui.tabWidget->minimumSize(), QSize(566, 529));
    // The pages are called tab_3 and tab_4 here, not tab and tab_2 as in the place form, so the
    // parent names in the rows differ too.
    EXPECT_EQ(ui.tabWidget->widget(0), ui.tab_3);
    EXPECT_EQ(ui.tabWidget->tabText(0), "Graphic");
    EXPECT_EQ(ui.tabWidget->tabText(1), "Merge");
    EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
    // The Graphic page stacks brush, pen and path groups. groupBox_4 is missing from this list
    // because it lies on the Merge page.
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"groupBox", "groupBox_2", "groupBox_3"}));
    expectGroup(dialog, "groupBox", "Brush", {0, 121});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 171});
    expectPathPlaceholder(dialog, {0, 41});
    // The 61 matches the height in this group's own row below, so a change of its height affects
    // both places.
    expectGroup(dialog, "groupBox_4", "Optional", {0, 61});
    // groupBox_4 appears both as a widget on tab_4 and as the parent of label_18 and name. Their
    // rectangles count from the group, so name at (70, 20) lies at (80, 450) on the page, after
    // adding the group's (10, 430).
    expectPlacedWidgets(
        &dialog,
        concat({brushGroup(), penGroup(121, 121),
                {
                    {"label_21", "QLabel", "tab_4", {10, 10, 151, 18}, "Routing Schedule:"},
                    {"routingSchedule", "QTextEdit", "tab_4", {10, 30, 531, 94}, nullptr},
                    {"executable", "QCheckBox", "tab_4", {10, 270, 91, 23}, "executable"},
                    {"pureInput", "QCheckBox", "tab_4", {110, 270, 91, 23}, "pure input"},
                    {"pureOutput", "QCheckBox", "tab_4", {200, 270, 98, 23}, "pure output"},
                    {"partialInput", "QCheckBox", "tab_4", {310, 270, 101, 23}, "partial input"},
                    {"label_2", "QLabel", "tab_4", {10, 300, 121, 21}, "Graph Input Places:"},
                    {"label_8", "QLabel", "tab_4", {10, 330, 131, 21}, "Graph Output Places:"},
                    {"label_12", "QLabel", "tab_4", {10, 380, 421, 18}, "Connectivity:"},
                    {"graphInputPlaces", "QLineEdit", "tab_4", {150, 300, 41, 24}, ""},
                    {"connectivity", "QLineEdit", "tab_4", {10, 400, 541, 24}, ""},
                    {"graphOutputPlaces", "QLineEdit", "tab_4", {150, 330, 41, 24}, ""},
                    {"label_13", "QLabel", "tab_4", {200, 300, 81, 21}, "Input Places:"},
                    {"inputPlaces", "QLineEdit", "tab_4", {300, 300, 41, 24}, ""},
                    {"outputPlaces", "QLineEdit", "tab_4", {300, 330, 41, 24}, ""},
                    {"label_14", "QLabel", "tab_4", {200, 330, 101, 21}, "Output Places:"},
                    {"label_16", "QLabel", "tab_4", {350, 300, 121, 21}, "Input Places Ready:"},
                    {"inputPlacesReady", "QLineEdit", "tab_4", {490, 300, 41, 24}, ""},
                    {"label_17", "QLabel", "tab_4", {350, 330, 141, 21}, "Output Places Ready:"},
                    {"outputPlacesReady", "QLineEdit", "tab_4", {490, 330, 41, 24}, ""},
                    {"groupBox_4", "QGroupBox", "tab_4", {10, 430, 541, 61}, "Optional"},
                    {"label_18", "QLabel", "groupBox_4", {10, 20, 54, 21}, "Name"},
                    {"name", "QLineEdit", "groupBox_4", {70, 20, 461, 24}, ""},
                    {"label_22", "QLabel", "tab_4", {10, 130, 151, 18}, "Schedule:"},
                    {"schedule", "QTextEdit", "tab_4", {10, 150, 531, 94}, nullptr},
                    {"label_32", "QLabel", "tab_4", {360, 360, 91, 18}, "Safe Min Firing:"},
                    {"safeMinFiring", "QLineEdit", "tab_4", {460, 360, 71, 28}, "NA"},
                }}));
    // Without a layout the label and line edit inside keep the fixed rectangles given in their
    // rows.
    EXPECT_EQ(ui.groupBox_4->layout(), nullptr);
    expectPenAndBrushLists(dialog);
    // Four check boxes and seven labels are named. Object names are per form: label_14 is Output
    // Places here but an equalization label in the place form, so this list can't be shared with
    // that test.
    expectFontFamilyOnlyOn(&dialog, "AlArabiya",
                           {"executable", "pureInput", "pureOutput", "partialInput", "label_2", "label_8", "label_13",
                            "label_14", "label_16", "label_17", "label_32"});
}

} // namespace
