/*
 * Builds the computation, select and relay station dialogs from their generated headers and
 * compares the resulting widgets with literal tables of names, classes, parents, rectangles and
 * texts. The computation tests share a fixture, while the select and relay station tests each
 * create a BuiltForm of their own. Most tests cover one tab page: they check the layout order
 * first, then the groups, then the rows of widgets, and last the fonts or states that the rows
 * leave out. The final test builds four dialogs, merge and text among them, and compares only the
 * widths of their check boxes. A change to a form therefore needs the same change in the matching
 * table here.
 */
#include "editor/support/FormInspection.h"
#include "editor/support/PropertyFormChecks.h"

#include "ui_diagramItemComputationDialog.h"
#include "ui_diagramItemMergeDialog.h"
#include "ui_diagramItemRelayStationDialog.h"
#include "ui_diagramItemSelectDialog.h"
#include "ui_dialogItemTextDialog.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using vaxlor::test::brushGroup;
using vaxlor::test::BuiltForm;
using vaxlor::test::comboTexts;
using vaxlor::test::concat;
using vaxlor::test::expectFontFamilyOnlyOn;
using vaxlor::test::expectGroup;
using vaxlor::test::expectPathPlaceholder;
using vaxlor::test::expectPenAndBrushLists;
using vaxlor::test::expectPlacedWidgets;
using vaxlor::test::fillBrushGroup;
using vaxlor::test::layoutItemNames;
using vaxlor::test::penGroup;

namespace {

// GoogleTest creates a new fixture object for each TEST_F, so each test reads a dialog in its
// opening state. The text typed into fields by one test can't reach another.
class ComputationForm : public ::testing::Test {
protected:
    // setupUi() creates the widgets and fills the pointers in ui. They hold nothing usable before
    // this call, which is why it runs here, ahead of each test body.
    void SetUp() override { ui.setupUi(&dialog); }

    // The dialog owns the widgets as their ancestor and deletes them when the fixture is
    // destroyed.
    QDialog dialog;
    // Holds plain pointers into the widget tree of dialog and frees nothing itself, so these
    // pointers are good only as long as dialog lives.
    Ui_diagramItemComputationDialog ui;
};

// Reads the page from the outside in: the layout that manages it, the four groups in that layout,
// then the widgets inside the groups.
TEST_F(ComputationForm, GraphicPageHoldsThePenAndBrushGroupsAndTheRectangle)
{
    EXPECT_EQ(ui.tabWidget->minimumSize(), QSize(533, 0));
    EXPECT_EQ(ui.tabGraphic->layout(), ui.verticalLayout);
    // The list follows the order of the items in the layout, not the numbers in their names.
    // groupBox_4 comes before groupBox_3, so "Fill Brush" stands above "Rectangle".
    EXPECT_EQ(layoutItemNames(ui.verticalLayout),
              QStringList({"groupBox", "groupBox_2", "groupBox_4", "groupBox_3"}));
    expectGroup(dialog, "groupBox", "Brush", {0, 121});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 171});
    expectGroup(dialog, "groupBox_4", "Fill Brush", {0, 121});
    expectGroup(dialog, "groupBox_3", "Rectangle", {0, 91});
    // Each row gives object name, class, parent name, rectangle as x, y, width and height, and
    // text. The rectangle is relative to the parent: rectX starts 40 pixels into groupBox_3 and
    // ends at 241, before label_12 begins at 260. concat() puts the rows shared with other dialogs
    // in front of those that belong to this one.
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 101), fillBrushGroup(),
                                         {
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
    // The empty list means that no widget is named as an exception on this page, unlike the
    // computation page, where eleven are.
    expectFontFamilyOnlyOn(ui.tabGraphic, "AlArabiya", {});
}

// Covers the page in two groups: groupBox_5, which has no title and holds the flags, places and
// tokens, and groupBox_6 for the optional name and code.
TEST_F(ComputationForm, ComputationPageShowsConnectivityTokensNameAndCode)
{
    EXPECT_EQ(ui.tabComputation->layout(), ui.verticalLayout_3);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_3), QStringList({"groupBox_5", "groupBox_6"}));
    expectGroup(dialog, "groupBox_5", "", {511, 221});
    expectGroup(dialog, "groupBox_6", "Optional", {0, 131});
    // Most rows share this parent. The last four belong to groupBox_6 and spell it out.
    const char *g = "groupBox_5";
    // Line edits without content expect an empty string, while combo boxes and text edits pass
    // nullptr, as neither class has a text property. Their contents are checked separately: the
    // two combo boxes right after this table, and code in the placeholder test.
    expectPlacedWidgets(&dialog, {
                                     {"executable", "QCheckBox", g, {10, 10, 91, 23}, "executable"},
                                     {"label_18", "QLabel", g, {190, 40, 91, 18}, "Input Places:"},
                                     {"label_19", "QLabel", g, {190, 70, 91, 18}, "Output Places:"},
                                     {"inputPlaces", "QLineEdit", g, {280, 40, 41, 24}, ""},
                                     {"outputPlaces", "QLineEdit", g, {280, 70, 41, 24}, ""},
                                     {"label_20", "QLabel", g, {330, 40, 121, 18}, "Input Places Ready:"},
                                     {"label_26", "QLabel", g, {330, 70, 131, 18}, "Output Places Ready:"},
                                     {"inputPlacesReady", "QLineEdit", g, {470, 40, 41, 24}, ""},
                                     {"outputPlacesReady", "QLineEdit", g, {470, 70, 41, 24}, ""},
                                     {"pureInput", "QCheckBox", g, {100, 10, 91, 23}, "pure input"},
                                     {"pureOutput", "QCheckBox", g, {190, 10, 98, 23}, "pure output"},
                                     {"partialInput", "QCheckBox", g, {290, 10, 101, 23}, "partial input"},
                                     {"partialOutput", "QCheckBox", g, {393, 10, 110, 23}, "partial output"},
                                     {"label_27", "QLabel", g, {10, 100, 101, 18}, "Connectivity:"},
                                     {"connectivity", "QLineEdit", g, {10, 120, 491, 24}, ""},
                                     {"label_28", "QLabel", g, {10, 40, 121, 18}, "Graph Input Places:"},
                                     {"label_29", "QLabel", g, {10, 70, 131, 20}, "Graph Output Places:"},
                                     {"graphInputPlaces", "QLineEdit", g, {140, 40, 41, 24}, ""},
                                     {"graphOutputPlaces", "QLineEdit", g, {140, 70, 41, 24}, ""},
                                     {"inputTokens", "QComboBox", g, {150, 150, 72, 23}, nullptr},
                                     {"inputToken", "QLineEdit", g, {230, 150, 41, 24}, ""},
                                     {"outputTokens", "QComboBox", g, {150, 180, 72, 23}, nullptr},
                                     {"outputToken", "QLineEdit", g, {230, 180, 41, 24}, ""},
                                     {"label_30", "QLabel", g, {20, 150, 111, 21}, "Input Tokens:"},
                                     {"label_31", "QLabel", g, {20, 180, 121, 21}, "Output Tokens:"},
                                     {"setInputToken", "QPushButton", g, {280, 150, 75, 28}, "Set"},
                                     {"setOutputToken", "QPushButton", g, {280, 180, 75, 28}, "Set"},
                                     {"name", "QLineEdit", "groupBox_6", {70, 30, 431, 24}, "Optional name"},
                                     {"label_2", "QLabel", "groupBox_6", {10, 30, 71, 20}, "Name"},
                                     {"label_8", "QLabel", "groupBox_6", {10, 60, 491, 18},
                                      "Function or code to call on execution"},
                                     {"code", "QTextEdit", "groupBox_6", {10, 80, 491, 171}, nullptr},
                                 });
    // Comparing whole lists fixes the number of entries as well as their wording, so a second
    // entry in either box fails the test.
    EXPECT_EQ(comboTexts(ui.inputTokens), QStringList{"Input"});
    EXPECT_EQ(comboTexts(ui.outputTokens), QStringList{"Output"});
    // Names the five check boxes and six of the labels. label_27, label_30 and label_31 are on the
    // same page but not in the list, so the font isn't uniform across the labels.
    expectFontFamilyOnlyOn(ui.tabComputation, "AlArabiya",
                           {"executable", "pureInput", "pureOutput", "partialInput", "partialOutput", "label_18",
                            "label_19", "label_20", "label_26", "label_28", "label_29"});
    // A search that found no boxes would skip the loop and pass. The table above prevents that,
    // because it asks for the five boxes by name.
    for (const auto *box : ui.groupBox_5->findChildren<QCheckBox *>()) {
        // Adds the name of the current box to a failure message, since the checks below read the
        // same for each box.
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isCheckable());
        EXPECT_FALSE(box->isChecked());
    }
    // With the Minimum policy the size hint is the smallest size and the button may still grow. A
    // stretch of 0 gives it no extra share of free space in a layout.
    for (const auto *button : {ui.setInputToken, ui.setOutputToken}) {
        EXPECT_EQ(button->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        EXPECT_EQ(button->sizePolicy().horizontalStretch(), 0);
        EXPECT_EQ(button->sizePolicy().verticalStretch(), 0);
    }
    EXPECT_FALSE(ui.okButton->acceptDrops());
}

// Covers the page that is in front when the dialog opens, with its schedule group and its time
// group.
TEST_F(ComputationForm, OpensOnTheMoccPageWithScheduleAndTimes)
{
    // The page is compared by pointer and not by index, so moving the tabs around is fine as long
    // as this page stays the current one.
    EXPECT_EQ(ui.tabWidget->currentWidget(), ui.tab);
    EXPECT_EQ(ui.tab->layout(), ui.verticalLayout_4);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_4), QStringList({"scheduleGroupBox", "groupBox_7"}));
    expectGroup(dialog, "scheduleGroupBox", "Schedule", {0, 121});
    expectGroup(dialog, "groupBox_7", "Time", {0, 121});
    const char *s = "scheduleGroupBox";
    const char *t = "groupBox_7";
    // The four short schedule fields open with "NA", while the two latency fields open empty. The
    // schedule editor passes nullptr here because its text is checked in the placeholder test.
    expectPlacedWidgets(&dialog, {
                                     {"safeMinFiring", "QLineEdit", s, {160, 30, 71, 28}, "NA"},
                                     {"label_32", "QLabel", s, {10, 30, 161, 18}, "Safe Minimum Firing:"},
                                     {"label_33", "QLabel", s, {70, 60, 81, 18}, "Throughput:"},
                                     {"throughput", "QLineEdit", s, {160, 60, 71, 28}, "NA"},
                                     {"label_34", "QLabel", s, {350, 30, 81, 18}, "Periodicity:"},
                                     {"periodicity", "QLineEdit", s, {430, 30, 71, 28}, "NA"},
                                     {"label_35", "QLabel", s, {380, 60, 81, 18}, "Period:"},
                                     {"period", "QLineEdit", s, {430, 60, 71, 28}, "NA"},
                                     {"schedule", "QTextEdit", s, {10, 100, 491, 161}, nullptr},
                                     {"label_16", "QLabel", t, {20, 20, 321, 18}, "End to End Latency  (clock cycles):"},
                                     {"endToEndLatency", "QLineEdit", t, {10, 40, 491, 24}, ""},
                                     {"label_17", "QLabel", t, {20, 70, 481, 18},
                                      "Latency between consecutive inputs: (clock cycles):"},
                                     {"latencyBetweenInputs", "QLineEdit", t, {10, 90, 491, 24}, ""},
                                 });
    // Uses another family than the two pages before it, and label_32 is the only widget named for
    // it.
    expectFontFamilyOnlyOn(ui.tab, "Sans Serif", {"label_32"});
}

// The placeholder texts are one bold italic line, smaller than the body text.
TEST_F(ComputationForm, CodeAndScheduleStartWithTheirPlaceholderRichText)
{
    // The pointers can be copied into this table because SetUp() has already filled ui by the time
    // the test body starts.
    const std::pair<QTextEdit *, const char *> edits[] = {
        {ui.code, "Code or function call should be there"},
        {ui.schedule, "Scheduling should be there"},
    };
    for (const auto &[edit, text] : edits) {
        SCOPED_TRACE(text);
        EXPECT_EQ(edit->toPlainText(), text);
        // One block means one paragraph, so a stray line break before or after the placeholder
        // would fail here.
        EXPECT_EQ(edit->document()->blockCount(), 1);
        QTextCursor cursor(edit->document());
        // charFormat() describes the character before the cursor, so position 1 reads the format
        // of the first character. The checks below therefore speak for the start of the text, not
        // for each letter in it.
        cursor.setPosition(1);
        const QTextCharFormat format = cursor.charFormat();
        EXPECT_TRUE(format.fontItalic());
        // On Qt's weight scale 600 is demi-bold, and Bold is 700. The comparison is exact, so
        // switching the form to plain bold changes the result.
        EXPECT_EQ(format.fontWeight(), 600);
        // An exact comparison of doubles works here because 9.0 has an exact binary form. A format
        // with no point size set would return 0.
        EXPECT_EQ(format.fontPointSize(), 9.0);
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"Sans Serif"});
        EXPECT_EQ(edit->document()->firstBlock().blockFormat().leftMargin(), 0.0);
    }
}

// Types into nine fields and looks at what arrives, so it tests how the fields behave and not
// merely how a property is set.
TEST_F(ComputationForm, ReadOnlyFieldsRefuseTypingWhileTheOthersTakeAnyText)
{
    // The flag says whether typed text is expected to stay. Three fields refuse it and six take
    // it.
    const std::pair<QLineEdit *, bool> fields[] = {
        {ui.inputPlaces, false}, {ui.connectivity, false},   {ui.graphOutputPlaces, false},
        {ui.inputToken, true},   {ui.outputToken, true},     {ui.rectX, true},
        {ui.throughput, true},   {ui.endToEndLatency, true}, {ui.name, true},
    };
    for (const auto &[field, editable] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        // clear() works on read-only fields too, so each field starts empty. Without it throughput
        // would keep its "NA", and typing would give "NAx1" instead of "x1".
        field->clear();
        // The text mixes a letter and a digit, so a field that took only numbers would lose the
        // "x" and fail.
        QTest::keyClicks(field, "x1");
        EXPECT_EQ(field->text(), editable ? "x1" : "");
    }
}

// Compared with the computation dialog, this page has no "Fill Brush" or "Rectangle" group, so the
// table consists of the shared brush and pen rows alone.
TEST(SelectForm, GraphicPageHasBrushPenAndAPathPlaceholder)
{
    BuiltForm<Ui_diagramItemSelectDialog> form;
    // The reference makes dialog and ui names for the members of form, not copies, so form has to
    // stay in scope for as long as they are used.
    auto &[dialog, ui] = form;
    EXPECT_EQ(ui.tabWidget->minimumSize(), QSize(544, 0));
    EXPECT_EQ(ui.tab_3->layout(), ui.verticalLayout_2);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"groupBox", "groupBox_2", "groupBox_3"}));
    expectGroup(dialog, "groupBox", "Brush", {501, 0});
    expectGroup(dialog, "groupBox_2", "Pen", {0, 0});
    expectPathPlaceholder(dialog, {0, 41});
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 101)}));
    expectPenAndBrushLists(dialog);
}

// Covers a page whose widgets sit at fixed positions. The table gives their places, and the checks
// after it cover what a row can't express.
TEST(SelectForm, SelectPageShowsSchedulesConnectivityNameAndSafeFiring)
{
    BuiltForm<Ui_diagramItemSelectDialog> form;
    auto &[dialog, ui] = form;
    // Most widgets are direct children of the page. Only label_18 and name sit inside groupBox_4,
    // with coordinates that count from that box.
    const char *p = "tab_4";
    expectPlacedWidgets(&dialog, {
                                     {"label_21", "QLabel", p, {10, 10, 151, 18}, "Routing Schedule:"},
                                     {"routingSchedule", "QTextEdit", p, {10, 30, 501, 94}, nullptr},
                                     {"executable", "QCheckBox", p, {70, 250, 91, 23}, "executable"},
                                     {"pureInput", "QCheckBox", p, {170, 250, 91, 23}, "pure input"},
                                     {"pureOutput", "QCheckBox", p, {260, 250, 98, 23}, "pure output"},
                                     {"partialOutput", "QCheckBox", p, {370, 250, 110, 23}, "partial output"},
                                     {"label_2", "QLabel", p, {10, 280, 121, 21}, "Graph Input Places:"},
                                     {"label_8", "QLabel", p, {10, 320, 121, 21}, "Graph Output Places:"},
                                     {"label_12", "QLabel", p, {10, 370, 351, 18}, "Connectivity:"},
                                     {"graphInputPlaces", "QLineEdit", p, {140, 280, 41, 24}, ""},
                                     {"connectivity", "QLineEdit", p, {10, 390, 501, 24}, ""},
                                     {"graphOutputPlaces", "QLineEdit", p, {140, 320, 41, 24}, ""},
                                     {"label_13", "QLabel", p, {190, 280, 81, 21}, "Input Places:"},
                                     {"inputPlaces", "QLineEdit", p, {280, 280, 41, 24}, ""},
                                     {"outputPlaces", "QLineEdit", p, {280, 320, 41, 24}, ""},
                                     {"label_14", "QLabel", p, {190, 320, 91, 21}, "Output Places:"},
                                     {"label_16", "QLabel", p, {350, 280, 121, 21}, "Input Places Ready:"},
                                     {"inputPlacesReady", "QLineEdit", p, {480, 280, 41, 24}, ""},
                                     {"label_17", "QLabel", p, {340, 320, 131, 21}, "Output Places Ready:"},
                                     {"outputPlacesReady", "QLineEdit", p, {480, 320, 41, 24}, ""},
                                     {"groupBox_4", "QGroupBox", p, {10, 430, 511, 51}, "Optional"},
                                     {"label_18", "QLabel", "groupBox_4", {10, 20, 54, 21}, "Name"},
                                     {"name", "QLineEdit", "groupBox_4", {60, 20, 431, 24}, ""},
                                     {"label_22", "QLabel", p, {10, 130, 151, 18}, "Schedule:"},
                                     {"schedule", "QTextEdit", p, {10, 150, 501, 94}, nullptr},
                                     {"label_32", "QLabel", p, {350, 350, 91, 18}, "Safe Min Firing:"},
                                     {"safeMinFiring", "QLineEdit", p, {450, 350, 71, 28}, "NA"},
                                 });
    // With no layout on the page or in the box, nothing moves the widgets when the dialog is
    // resized, and the rectangles in the table remain their real positions.
    EXPECT_EQ(ui.tab_4->layout(), nullptr);
    EXPECT_EQ(ui.groupBox_4->layout(), nullptr);
    // The minimum size of both editors equals the size in their rows, 501 by 94. connectivity
    // fixes only its width, and the 0 leaves its height free.
    EXPECT_EQ(ui.routingSchedule->minimumSize(), QSize(501, 94));
    EXPECT_EQ(ui.schedule->minimumSize(), QSize(501, 94));
    EXPECT_EQ(ui.connectivity->minimumSize(), QSize(501, 0));
    EXPECT_TRUE(ui.routingSchedule->toPlainText().isEmpty());
    EXPECT_TRUE(ui.schedule->toPlainText().isEmpty());
    // The computation dialog has this box but the select dialog doesn't. The table can only ask
    // for widgets that exist, so its absence needs a check of its own.
    EXPECT_EQ(dialog.findChild<QCheckBox *>("partialInput"), nullptr);
    for (const auto *box : ui.tab_4->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // Searches the whole dialog and not one page, so a widget on the graphic page with this font
    // would count as well.
    expectFontFamilyOnlyOn(&dialog, "AlArabiya",
                           {"executable", "pureInput", "pureOutput", "partialOutput", "label_2", "label_8",
                            "label_13", "label_14", "label_16", "label_17", "label_32"});
}

// This page has the shortest layout of the three dialogs, with two groups and no rows beyond the
// shared ones.
TEST(RelayStationForm, GraphicPageHasOnlyBrushAndPen)
{
    BuiltForm<Ui_diagramItemRelayStationDialog> form;
    auto &[dialog, ui] = form;
    EXPECT_EQ(ui.tab->layout(), ui.verticalLayout_2);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"groupBox", "groupBox_2"}));
    expectGroup(dialog, "groupBox", "Brush", {501, 0});
    expectGroup(dialog, "groupBox_2", "Pen", {511, 171});
    expectPlacedWidgets(&dialog, concat({brushGroup(), penGroup(57, 101)}));
    expectPenAndBrushLists(dialog);
}

// Covers a page without a layout, where labels and fields are direct children of tab_2 at fixed
// coordinates.
TEST(RelayStationForm, RelayStationPageShowsTokensLatenciesCapacityAndCode)
{
    BuiltForm<Ui_diagramItemRelayStationDialog> form;
    auto &[dialog, ui] = form;
    const char *p = "tab_2";
    // The four token fields open empty. The three equalization fields and optimalCapacity open
    // with "NA", so the two kinds of starting value must not be mixed up when rows are edited.
    expectPlacedWidgets(
        &dialog, {
                     {"label_2", "QLabel", p, {10, 10, 111, 21}, "Initial Tokens:"},
                     {"initialTokens", "QLineEdit", p, {110, 10, 131, 24}, ""},
                     {"label_8", "QLabel", p, {10, 50, 111, 21}, "Curent Tokens:"},
                     {"currentTokens", "QLineEdit", p, {110, 50, 131, 24}, ""},
                     {"maxTokens", "QLineEdit", p, {390, 10, 131, 24}, ""},
                     {"label_11", "QLabel", p, {300, 10, 111, 21}, "Max Tokens:"},
                     {"capacityTokens", "QLineEdit", p, {390, 50, 131, 24}, ""},
                     {"label_12", "QLabel", p, {300, 50, 111, 21}, "Capacity:"},
                     {"label_13", "QLabel", p, {10, 200, 111, 21}, "Code:"},
                     {"code", "QTextEdit", p, {60, 200, 461, 161}, nullptr},
                     {"label_16", "QLabel", p, {10, 110, 281, 21}, "Equalization Additional Latencies Lower Bound:"},
                     {"equalizationLow", "QLineEdit", p, {310, 110, 61, 24}, "NA"},
                     {"label_17", "QLabel", p, {10, 140, 281, 21}, "Equalization Additional Latencies Upper Bound:"},
                     {"equalizationUp", "QLineEdit", p, {310, 140, 61, 24}, "NA"},
                     {"equalizationAdd", "QLineEdit", p, {310, 80, 61, 24}, "NA"},
                     {"label_14", "QLabel", p, {10, 80, 201, 21}, "Equalization Additional Latencies:"},
                     {"label_18", "QLabel", p, {10, 170, 281, 21}, "Optimal Capacity:"},
                     {"optimalCapacity", "QLineEdit", p, {310, 170, 61, 24}, "NA"},
                 });
    EXPECT_EQ(ui.tab_2->layout(), nullptr);
    EXPECT_TRUE(ui.code->toPlainText().isEmpty());
    expectFontFamilyOnlyOn(&dialog, "AlArabiya", {"label_14", "label_16", "label_17", "label_18"});
}

/// The check boxes of a form that is built on a dialog, with the widths
/// they are given and the widths their texts need.
template <typename Ui>
std::vector<std::tuple<std::string, int, int>> checkBoxWidths()
{
    // The form lives only inside this function. The result holds copied strings and integers, so
    // it stays usable after the dialog and its boxes are gone.
    BuiltForm<Ui> form;
    std::vector<std::tuple<std::string, int, int>> widths;
    // The type of form depends on Ui, so the template keyword is needed for the compiler to read
    // the angle brackets as template arguments.
    for (const QCheckBox *box : form.dialog.template findChildren<QCheckBox *>())
        widths.emplace_back(box->objectName().toStdString(), box->width(), box->sizeHint().width());
    return widths;
}

// Guards against check box labels that are cut off. The needed width comes from the font and style
// in use, so the outcome can differ between machines even when the forms don't change.
TEST(DataflowPropertyForms, EveryCheckBoxShowsItsWholeText)
{
    // Each entry builds its dialog, measures it and destroys it while the array is being
    // initialized, so the loops below work on plain data.
    const struct {
        const char *form;
        std::vector<std::tuple<std::string, int, int>> boxes;
    } forms[] = {
        {"computation", checkBoxWidths<Ui_diagramItemComputationDialog>()},
        {"select", checkBoxWidths<Ui_diagramItemSelectDialog>()},
        {"merge", checkBoxWidths<Ui_diagramItemMergeDialog>()},
        {"text", checkBoxWidths<Ui_dialogItemTextDialog>()},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.form);
        // A form without check boxes would skip the inner loop and pass, so an empty list counts
        // as a failure.
        EXPECT_FALSE(form.boxes.empty());
        for (const auto &[name, width, needed] : form.boxes)
            EXPECT_GE(width, needed) << name;
    }
}

} // namespace
