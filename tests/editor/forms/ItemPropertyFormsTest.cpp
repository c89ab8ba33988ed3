// What the property forms of the pixmap, ellipse, polygon, rounded-rectangle,
// arrow-link, computation, select and relay-station items have in common:
// dialog, layout, tabs, buttons, translation, and their pen and brush lists
// against the items' style mapping.

#include "editor/support/FormInspection.h"
#include "editor/support/PropertyFormChecks.h"

#include "scene/StyleComboMapping.h"

#include "ui_diagramItemComputationDialog.h"
#include "ui_diagramItemEllipseDialog.h"
#include "ui_diagramItemLineDialog.h"
#include "ui_diagramItemLinkArrowDialog.h"
#include "ui_diagramItemMergeDialog.h"
#include "ui_diagramItemPathDialog.h"
#include "ui_diagramItemPixmapDialog.h"
#include "ui_diagramItemPlaceDialog.h"
#include "ui_diagramItemPolygonDialog.h"
#include "ui_diagramItemRectDialog.h"
#include "ui_diagramItemRelayStationDialog.h"
#include "ui_diagramItemRoundRectDialog.h"
#include "ui_diagramItemSelectDialog.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using vaxlor::test::BuiltForm;
using vaxlor::test::expectOkAcceptsAndCancelRejects;
using vaxlor::test::expectOtherButtonsKeepTheDialogOpen;
using vaxlor::test::formSetup;
using vaxlor::test::layoutItemNames;
using vaxlor::test::userTexts;

namespace {

// Expected state of a form's tab widget. pages holds the object names of the pages and texts their
// labels, both in tab order, so the two lists must have the same length. Empty pages mean that the
// form has no tab widget at all, and the other two fields are then not read.
struct Tabs {
    QStringList pages;
    QStringList texts;
    // Page the dialog opens on, counted from 0. In the three tabbed rows it is the last page: 2 of
    // three in the computation form, 1 of two in the select and relay-station forms.
    int current;
};

// One row of expectations for one form. Rows are filled by position, so a field added in the
// middle shifts the values of all rows after it.
struct FormCase {
    const char *name;
    const char *title;
    QSize size;
    // {0, 0} is what a widget reports when no minimum was set.
    QSize minimumSize;
    const char *layout; // the dialog's own layout; nullptr when placed by geometry
    // Compared as a list, so the order within the layout counts as well as the names.
    QStringList layoutItems;
    Tabs tabs;
    // Compared as text with "reject()" to pick the expected result of a Cancel click. It is not
    // used to make a connection.
    const char *cancelSlot;
    // Object names of the line edits and text edits that must be read-only, in whatever order,
    // since the test sorts both sides.
    QStringList readOnly;
    // Builds the form into an empty dialog. The std::function hides the differing uic classes,
    // which lets the tests loop over all rows with the same code.
    std::function<void(QDialog &)> setup;
};

// Tail of the layout list in every row that has a layout. Cancel stands before OK because the
// lists are compared in order.
const QStringList okAndCancel{"cancelButton", "okButton"};

const std::vector<FormCase> &formCases()
{
    // Built on the first call and shared by all tests after that. Each test makes its own dialog
    // from a row, so no widget state passes from one test to the next.
    static const std::vector<FormCase> cases = {
        {"diagramItemPixmapDialog", "Pixmap Properties", {533, 171}, {0, 0}, "verticalLayout",
         QStringList{"groupBox_3", "openButton"} + okAndCancel, {}, "close()", {},
         formSetup<Ui_diagramItemPixmapDialog>()},
        {"diagramItemEllipseDialog", "Ellipse Properties", {554, 692}, {0, 0}, "verticalLayout",
         QStringList{"groupBox", "groupBox_2", "groupBox_4", "groupBox_3"} + okAndCancel, {}, "close()", {},
         formSetup<Ui_diagramItemEllipseDialog>()},
        {"diagramItemPolygonDialog", "Polygon Properties", {558, 568}, {0, 0}, "verticalLayout",
         QStringList{"groupBox", "groupBox_2", "groupBox_4", "groupBox_3"} + okAndCancel, {}, "close()", {},
         formSetup<Ui_diagramItemPolygonDialog>()},
        {"diagramItemRoundRectDialog", "Round Rectangle Properties", {554, 725}, {0, 0}, "verticalLayout",
         QStringList{"groupBox", "groupBox_2", "groupBox_4", "groupBox_3"} + okAndCancel, {}, "close()", {},
         formSetup<Ui_diagramItemRoundRectDialog>()},
        {"diagramItemLinkArrowDialog", "Arrow Link Properties", {554, 667}, {0, 0}, nullptr, {}, {}, "close()", {},
         formSetup<Ui_diagramItemLinkArrowDialog>()},
        {"diagramItemComputationDialog", "Computation Properties", {551, 660}, {0, 0}, "verticalLayout_2",
         QStringList{"tabWidget"} + okAndCancel,
         {{"tabGraphic", "tabComputation", "tab"}, {"Graphic", "Computation", "MoCC"}, 2}, "reject()",
         {"inputPlaces", "outputPlaces", "inputPlacesReady", "outputPlacesReady", "connectivity", "graphInputPlaces",
          "graphOutputPlaces"},
         formSetup<Ui_diagramItemComputationDialog>()},
        {"diagramItemSelectDialog", "Select Properties", {562, 629}, {0, 629}, "verticalLayout",
         QStringList{"tabWidget"} + okAndCancel, {{"tab_3", "tab_4"}, {"Graphic", "Select"}, 1}, "close()", {},
         formSetup<Ui_diagramItemSelectDialog>()},
        {"diagramItemRelayStationDialog", "RelayStation Properties", {551, 491}, {0, 454}, "verticalLayout",
         QStringList{"tabWidget"} + okAndCancel, {{"tab", "tab_2"}, {"Graphic", "RelayStation"}, 1}, "close()", {},
         formSetup<Ui_diagramItemRelayStationDialog>()},
    };
    return cases;
}

TEST(ItemPropertyForms, EachDialogHasItsTitleSizesAndLayout)
{
    for (const auto &form : formCases()) {
        // Adds the form's name to any failure below, which would otherwise not tell which pass of
        // the loop it came from.
        SCOPED_TRACE(form.name);
        QDialog dialog;
        form.setup(dialog);
        EXPECT_EQ(dialog.objectName(), form.name);
        EXPECT_EQ(dialog.windowTitle(), form.title);
        // The dialog has not been shown, so both sizes are those the form set, before an activated
        // layout could enforce a minimum of its own.
        EXPECT_EQ(dialog.size(), form.size);
        EXPECT_EQ(dialog.minimumSize(), form.minimumSize);
        if (!form.layout) {
            EXPECT_EQ(dialog.layout(), nullptr);
            // The search goes through all levels, so a form placed by geometry may not have a
            // layout inside a group box either.
            EXPECT_TRUE(dialog.findChildren<QLayout *>().isEmpty());
            continue;
        }
        // A fatal check, because the next lines dereference the layout. It ends the whole test,
        // leaving the remaining rows unchecked.
        ASSERT_NE(dialog.layout(), nullptr);
        EXPECT_EQ(dialog.layout()->objectName(), form.layout);
        EXPECT_EQ(layoutItemNames(dialog.layout()), form.layoutItems);
    }
}

TEST(ItemPropertyForms, TabbedDialogsOpenOnTheirItemsPage)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        QDialog dialog;
        form.setup(dialog);
        const auto *tabs = dialog.findChild<QTabWidget *>("tabWidget");
        // A row without pages expects that no tab widget named tabWidget exists, and skips the
        // page checks, which would need one.
        if (form.tabs.pages.isEmpty()) {
            EXPECT_EQ(tabs, nullptr);
            continue;
        }
        ASSERT_NE(tabs, nullptr);
        // Must hold before the loop, which uses the widget's own tab count to index the two lists
        // of the row.
        ASSERT_EQ(tabs->count(), form.tabs.pages.size());
        for (int index = 0; index < tabs->count(); ++index) {
            EXPECT_EQ(tabs->widget(index)->objectName(), form.tabs.pages[index]);
            EXPECT_EQ(tabs->tabText(index), form.tabs.texts[index]);
        }
        EXPECT_EQ(tabs->currentIndex(), form.tabs.current);
    }
}

TEST(ItemPropertyForms, OkAcceptsAndCancelEndsRejected)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        // Takes the setup function rather than a finished dialog, as does the test of the other
        // buttons below.
        expectOkAcceptsAndCancelRejects(form.setup);
    }
}

// Closing a dialog that is not shown leaves its result alone; rejecting it
// does not. That is how the one form whose Cancel rejects tells itself apart.
TEST(ItemPropertyForms, CancelClosesTheDialogButInTheComputationFormRejectsIt)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        QDialog dialog;
        form.setup(dialog);
        // A new dialog's result is 0, which is also QDialog::Rejected, so a plain close and a
        // reject would look the same. Starting from -1 keeps them apart: close leaves -1, reject
        // stores 0.
        dialog.setResult(-1);
        dialog.findChild<QPushButton *>("cancelButton")->click();
        // "reject()" stands in the computation row alone, which therefore expects 0, while the
        // "close()" rows expect the -1 set above.
        EXPECT_EQ(dialog.result(), form.cancelSlot == QStringLiteral("reject()") ? int(QDialog::Rejected) : -1);
    }
}

TEST(ItemPropertyForms, OtherButtonsAreLeftForTheItemsToConnect)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        expectOtherButtonsKeepTheDialogOpen(form.setup);
    }
}

TEST(ItemPropertyForms, OnlyTheListedFieldsAreReadOnly)
{
    for (const auto &form : formCases()) {
        SCOPED_TRACE(form.name);
        QDialog dialog;
        form.setup(dialog);
        QStringList readOnly;
        for (const auto *edit : dialog.findChildren<QLineEdit *>()) {
            if (edit->isReadOnly())
                readOnly.append(edit->objectName());
        }
        // QTextEdit does not derive from QLineEdit, so multi-line fields need a search of their
        // own.
        for (const auto *edit : dialog.findChildren<QTextEdit *>()) {
            if (edit->isReadOnly())
                readOnly.append(edit->objectName());
        }
        // findChildren returns the widgets in the order of the object tree, which says nothing
        // about the row's order, hence the sorting on both sides.
        readOnly.sort();
        QStringList expected = form.readOnly;
        expected.sort();
        EXPECT_EQ(readOnly, expected);
        // This search is recursive too, so a widget with a validated inner line edit, such as a
        // spin box, would also fail here.
        for (const auto *edit : dialog.findChildren<QLineEdit *>())
            EXPECT_EQ(edit->validator(), nullptr) << edit->objectName().toStdString();
    }
}

TEST(ItemPropertyForms, EveryTextGoesThroughTranslationInTheFormsContext)
{
    using vaxlor::test::expectTextsTranslatedInContext;
    // The uic class is a template argument here, and FormCase no longer carries that type, so
    // these calls are written out. A form added to formCases needs its own line here and in the
    // retranslation test.
    expectTextsTranslatedInContext<Ui_diagramItemPixmapDialog>("diagramItemPixmapDialog");
    expectTextsTranslatedInContext<Ui_diagramItemEllipseDialog>("diagramItemEllipseDialog");
    expectTextsTranslatedInContext<Ui_diagramItemPolygonDialog>("diagramItemPolygonDialog");
    expectTextsTranslatedInContext<Ui_diagramItemRoundRectDialog>("diagramItemRoundRectDialog");
    expectTextsTranslatedInContext<Ui_diagramItemLinkArrowDialog>("diagramItemLinkArrowDialog");
    expectTextsTranslatedInContext<Ui_diagramItemComputationDialog>("diagramItemComputationDialog");
    expectTextsTranslatedInContext<Ui_diagramItemSelectDialog>("diagramItemSelectDialog");
    expectTextsTranslatedInContext<Ui_diagramItemRelayStationDialog>("diagramItemRelayStationDialog");
}

// Retranslating sets every text of the form again: field defaults such as
// "NA" come back, while what the item wrote into an empty field stays. Qt 6's
// uic renames combo entries in place, so a language change also keeps the
// entry the user picked.
template <typename Form>
void expectRetranslationRestoresTextsAndKeepsTheItemsValues(const char *name)
{
    SCOPED_TRACE(name);
    BuiltForm<Form> form;
    auto &[dialog, ui] = form;
    // Reference for the comparison at the end, so it has to be taken before any field is changed.
    const QStringList built = userTexts(&dialog);
    const auto combos = dialog.template findChildren<QComboBox *>();
    // Picks the last entry, so that a fall back to the first one shows in any list with two or
    // more entries. An empty list gives 0 - 1 = -1, which is also its current index.
    for (auto *combo : combos)
        combo->setCurrentIndex(combo->count() - 1);
    QList<QLineEdit *> filled;
    for (auto *edit : dialog.template findChildren<QLineEdit *>()) {
        // The line edit inside an editable combo box shows the combo's entry and is not a field of
        // its own.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        // Has to look at the text before the line below overwrites it. Fields that were empty are
        // remembered because they must keep "12.5", while those with a default must lose
        // "changed".
        if (edit->text().isEmpty())
            filled.append(edit);
        edit->setText(edit->text().isEmpty() ? "12.5" : "changed");
    }
    // Without one field that started empty, the check that entered values stay would pass without
    // testing anything.
    ASSERT_FALSE(filled.isEmpty());

    ui.retranslateUi(&dialog);

    for (const auto *edit : filled)
        EXPECT_EQ(edit->text(), "12.5") << edit->objectName().toStdString();
    QStringList texts = userTexts(&dialog);
    // Takes out the values typed into empty fields, so that the rest can equal the list taken at
    // the start. A field that began as "NA" was set to "changed" and must read "NA" again; a
    // surviving "changed" breaks the equality.
    texts.removeAll("12.5");
    EXPECT_EQ(texts, built);
    for (const auto *combo : combos)
        EXPECT_EQ(combo->currentIndex(), combo->count() - 1) << combo->objectName().toStdString();
}

TEST(ItemPropertyForms, RetranslationRestoresTheTextsAndKeepsTheItemsValues)
{
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemPixmapDialog>("pixmap");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemEllipseDialog>("ellipse");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemPolygonDialog>("polygon");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemRoundRectDialog>("round rectangle");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemLinkArrowDialog>("arrow link");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemComputationDialog>("computation");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemSelectDialog>("select");
    expectRetranslationRestoresTextsAndKeepsTheItemsValues<Ui_diagramItemRelayStationDialog>("relay station");
}

// The entry that names each Qt style, whatever its index in a list.
const std::map<Qt::BrushStyle, QString> brushNames{
    {Qt::NoBrush, "No Brush"},
    {Qt::SolidPattern, "Solid"},
    {Qt::Dense1Pattern, "Dense 1"},
    {Qt::Dense2Pattern, "Dense 2"},
    {Qt::Dense3Pattern, "Dense 3"},
    {Qt::Dense4Pattern, "Dense 4"},
    {Qt::Dense5Pattern, "Dense 5"},
    {Qt::Dense6Pattern, "Dense 6"},
    {Qt::Dense7Pattern, "Dense 7"},
    {Qt::HorPattern, "Horizontal"},
    {Qt::VerPattern, "Vertical"},
    {Qt::CrossPattern, "Cross"},
    {Qt::BDiagPattern, "BDiag"},
    {Qt::FDiagPattern, "FDiag"},
    {Qt::DiagCrossPattern, "DiagCross"},
    {Qt::LinearGradientPattern, "LinearGradient"},
    {Qt::RadialGradientPattern, "RadialGradient"},
    {Qt::ConicalGradientPattern, "ConicalGradient"},
    {Qt::TexturePattern, "Texture"},
};
// The check below looks each mapped style up in these tables and stops at one that is missing, so
// a style added to the mapping also needs its name here.
const std::map<Qt::PenStyle, QString> penNames{
    {Qt::NoPen, "NoPen"},           {Qt::SolidLine, "Solid"},           {Qt::DashLine, "Dash"},
    {Qt::DotLine, "Dot"},           {Qt::DashDotLine, "DashDot"},       {Qt::DashDotDotLine, "DashDotDot"},
    {Qt::CustomDashLine, "Custom"},
};
const std::map<Qt::PenCapStyle, QString> capNames{
    {Qt::FlatCap, "Flat"}, {Qt::SquareCap, "Square"}, {Qt::RoundCap, "Round"}};
const std::map<Qt::PenJoinStyle, QString> joinNames{
    {Qt::MiterJoin, "Miter"}, {Qt::BevelJoin, "Bevel"}, {Qt::RoundJoin, "Round"}, {Qt::SvgMiterJoin, "SVG"}};

// Every entry of the combo names the style that the mapping gives for its
// index, and the mapping finds that index again from the style.
template <typename Style>
void expectEntriesNameTheMappedStyles(const QComboBox *combo, int count, const std::map<Style, QString> &names,
                                      Style (*styleAt)(int), std::optional<int> (*indexOf)(Style))
{
    // The fatal checks in here return from this helper alone, so the caller still goes on to the
    // next combo box of the form.
    ASSERT_NE(combo, nullptr);
    SCOPED_TRACE(combo->objectName().toStdString());
    ASSERT_EQ(combo->count(), count);
    for (int index = 0; index < count; ++index) {
        const Style style = styleAt(index);
        // at() in the next check would throw for a style without a name, so that case is caught
        // first.
        ASSERT_EQ(names.count(style), 1u) << index;
        EXPECT_EQ(combo->itemText(index), names.at(style)) << index;
        // An empty optional never equals an index, so a style the mapping cannot find fails here.
        // So do two indexes sharing one style: if 0 and 3 both gave SolidLine, the way back could
        // return just one of them.
        EXPECT_EQ(indexOf(style), index);
    }
}

TEST(ItemPropertyForms, PenAndBrushEntriesOfEveryFormNameTheStylesTheItemsMapThemTo)
{
    // Wider than formCases: the line, path, rectangle, merge and place forms are added, and the
    // pixmap form is left out.
    const std::pair<const char *, std::function<void(QDialog &)>> forms[] = {
        {"line", formSetup<Ui_diagramItemLineDialog>()},
        {"path", formSetup<Ui_diagramItemPathDialog>()},
        {"rectangle", formSetup<Ui_diagramItemRectDialog>()},
        {"ellipse", formSetup<Ui_diagramItemEllipseDialog>()},
        {"polygon", formSetup<Ui_diagramItemPolygonDialog>()},
        {"round rectangle", formSetup<Ui_diagramItemRoundRectDialog>()},
        {"arrow link", formSetup<Ui_diagramItemLinkArrowDialog>()},
        {"computation", formSetup<Ui_diagramItemComputationDialog>()},
        {"select", formSetup<Ui_diagramItemSelectDialog>()},
        {"merge", formSetup<Ui_diagramItemMergeDialog>()},
        {"place", formSetup<Ui_diagramItemPlaceDialog>()},
        {"relay station", formSetup<Ui_diagramItemRelayStationDialog>()},
    };
    for (const auto &[name, setup] : forms) {
        SCOPED_TRACE(name);
        QDialog dialog;
        setup(dialog);
        using M = StyleComboMapping;
        // The brush list is required: if it is missing, findChild gives null and the helper's
        // first check fails. The fill brush list is checked where a form has one, against the same
        // mapping.
        QStringList brushCombos{"brushStyleComboBox"};
        if (dialog.findChild<QComboBox *>("fillBrushStyleComboBox"))
            brushCombos.append("fillBrushStyleComboBox");
        for (const QString &combo : brushCombos) {
            // Style is deduced from the name table and from both function pointers, which must
            // agree, so a pen table passed with the brush functions does not compile.
            expectEntriesNameTheMappedStyles(dialog.findChild<QComboBox *>(combo), M::brushStyleCount, brushNames,
                                             &M::brushStyleAt, &M::indexOfBrushStyle);
        }
        expectEntriesNameTheMappedStyles(dialog.findChild<QComboBox *>("penStyleComboBox"), M::penStyleCount,
                                         penNames, &M::penStyleAt, &M::indexOfPenStyle);
        expectEntriesNameTheMappedStyles(dialog.findChild<QComboBox *>("penCapStyleComboBox"), M::capStyleCount,
                                         capNames, &M::capStyleAt, &M::indexOfCapStyle);
        expectEntriesNameTheMappedStyles(dialog.findChild<QComboBox *>("penJoinStyleComboBox"), M::joinStyleCount,
                                         joinNames, &M::joinStyleAt, &M::indexOfJoinStyle);
    }
}

} // namespace
