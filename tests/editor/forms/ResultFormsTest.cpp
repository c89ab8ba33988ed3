/*
 * Builds seven dialogs from their uic classes and compares names, sizes, layout order, button
 * texts and behaviour with fixed expectations. A table of setup functions drives the checks shared
 * by all seven, while BuiltForm gives the other tests a ready dialog together with its ui
 * pointers. Clicks are tested on shown dialogs: the button boxes and the log's button must close
 * theirs, the remaining buttons must leave theirs open. The last test runs each form through the
 * translation check.
 */
#include "editor/support/FormInspection.h"

#include "ui_checkGraphDialog.h"
#include "ui_circuitsDialog.h"
#include "ui_develLogDialog.h"
#include "ui_reportDialog.h"
#include "ui_sccsDialog.h"
#include "ui_treeDialog.h"
#include "ui_treeHistoryDialog.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

using vaxlor::test::BuiltForm;
using vaxlor::test::formSetup;
using vaxlor::test::layoutItemNames;

namespace {

// One row of expectations for a dialog. The uic classes share no base class, so setup wraps each
// one's building step in a std::function that takes a plain QDialog; this lets one loop handle
// them all.
struct FrameCase {
    const char *name;
    const char *title;
    QSize size;
    std::function<void(QDialog &)> setup;
};

const FrameCase frames[] = {
    {"sccsDialog", "Strongly Connected Components List", {506, 461}, formSetup<Ui_sccsDialog>()},
    {"circuitsDialog", "Circuits List", {506, 461}, formSetup<Ui_circuitsDialog>()},
    {"reportDialog", "Report", {515, 658}, formSetup<Ui_reportDialog>()},
    {"checkGraphDialog", "Check Graph", {515, 658}, formSetup<Ui_checkGraphDialog>()},
    {"develLogDialog", "Devel Log Dialog", {622, 735}, formSetup<Ui_develLogDialog>()},
    {"treeDialog", "Tree Diagram", {469, 738}, formSetup<Ui_treeDialog>()},
    {"treeHistoryDialog", "Tree History", {467, 716}, formSetup<Ui_treeHistoryDialog>()},
};

TEST(ResultForms, EachDialogHasItsNameTitleAndSize)
{
    for (const auto &frame : frames) {
        SCOPED_TRACE(frame.name);
        // A new dialog for each row keeps properties set by one form from reaching the next.
        QDialog dialog;
        frame.setup(dialog);
        EXPECT_EQ(dialog.objectName(), frame.name);
        EXPECT_EQ(dialog.windowTitle(), frame.title);
        EXPECT_EQ(dialog.size(), frame.size);
        // Compared with an untouched QDialog rather than with listed flags, so the check holds on
        // platforms with different defaults and fails only if the form changes the flags.
        EXPECT_EQ(dialog.windowFlags(), QDialog().windowFlags());
    }
}

TEST(ResultForms, ListFormsHoldAnEmptyTableAboveOkAndCancel)
{
    BuiltForm<Ui_sccsDialog> sccs;
    BuiltForm<Ui_circuitsDialog> circuits;
    // Both forms use the same widget types under the same names, so the two tuples have one type
    // and can stand in one braced list.
    for (const auto &[layout, table, box] :
         {std::tuple{sccs.ui.verticalLayout, sccs.ui.table, sccs.ui.buttonBox},
          std::tuple{circuits.ui.verticalLayout, circuits.ui.table, circuits.ui.buttonBox}}) {
        // The names come in layout order, which for a vertical layout means from top to bottom.
        EXPECT_EQ(layoutItemNames(layout), QStringList({"table", "buttonBox"}));
        EXPECT_EQ(table->model(), nullptr);
        EXPECT_EQ(box->orientation(), Qt::Horizontal);
        EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }
}

// Describes column 0 of a grid as text, one word for each of rows 0 to 5: the widget's object
// name, or "-" where the cell is empty or holds no widget. Widgets in rows 1, 4 and 5 give "- a -
// - b c". Other columns and later rows do not show up in the result, and rows beyond the grid's
// end also read as "-".
QString gridColumn(const QGridLayout *grid)
{
    QStringList rows;
    for (int row = 0; row < 6; ++row) {
        const QLayoutItem *item = grid->itemAtPosition(row, 0);
        rows.append(item && item->widget() ? item->widget()->objectName() : QStringLiteral("-"));
    }
    return rows.join(' ');
}

TEST(ResultForms, ReportButtonsStandBelowTheTextWithAGapInTheGrid)
{
    BuiltForm<Ui_reportDialog> report;
    EXPECT_EQ(layoutItemNames(report.ui.horizontalLayout), QStringList({"verticalLayout"}));
    EXPECT_EQ(layoutItemNames(report.ui.verticalLayout),
              QStringList({"textEdit", "htmlButton", "txtButton", "gridLayout", "buttonBox"}));
    // Rows 0, 2 and 3 of the grid are empty. The HTML and TXT buttons are not in it; they sit
    // directly in the vertical layout above.
    EXPECT_EQ(gridColumn(report.ui.gridLayout), "- psButton - - pdfButton printButton");
    EXPECT_EQ(report.ui.htmlButton->text(), "HTML");
    EXPECT_EQ(report.ui.txtButton->text(), "TXT");
    EXPECT_EQ(report.ui.pdfButton->text(), "PDF");
    EXPECT_EQ(report.ui.psButton->text(), "PS");
    EXPECT_EQ(report.ui.printButton->text(), "Print");
}

TEST(ResultForms, CheckGraphGridHoldsAllFiveExportButtons)
{
    BuiltForm<Ui_checkGraphDialog> check;
    EXPECT_EQ(layoutItemNames(check.ui.horizontalLayout), QStringList({"verticalLayout"}));
    EXPECT_EQ(layoutItemNames(check.ui.verticalLayout), QStringList({"textEdit", "gridLayout", "buttonBox"}));
    // Here only row 0 is empty, and the five buttons fill rows 1 to 5.
    EXPECT_EQ(gridColumn(check.ui.gridLayout), "- psButton htmlButton pdfButton printButton txtButton");
    EXPECT_EQ(check.ui.htmlButton->text(), "HTML");
    EXPECT_EQ(check.ui.txtButton->text(), "TXT");
    EXPECT_EQ(check.ui.pdfButton->text(), "PDF");
    EXPECT_EQ(check.ui.psButton->text(), "PS");
    EXPECT_EQ(check.ui.printButton->text(), "Print");
}

TEST(ResultForms, DevelLogIsAnEditableTextEditWithACloseButton)
{
    BuiltForm<Ui_develLogDialog> log;
    EXPECT_EQ(layoutItemNames(log.ui.verticalLayout), QStringList({"textBrowser", "pushButton"}));
    // className() gives the exact runtime class. The object is named textBrowser, yet it must be a
    // QTextEdit; a QTextBrowser would pass a cast to QTextEdit but fails this comparison.
    EXPECT_STREQ(log.ui.textBrowser->metaObject()->className(), "QTextEdit");
    EXPECT_FALSE(log.ui.textBrowser->isReadOnly());
    EXPECT_EQ(log.ui.pushButton->text(), "Close");
    // The dialog has to be visible first, otherwise the check after the click would hold without
    // the button doing anything.
    log.dialog.show();
    log.ui.pushButton->click();
    EXPECT_FALSE(log.dialog.isVisible());
}

TEST(ResultForms, TreeFormsStackTheirButtonsUnderTheTree)
{
    BuiltForm<Ui_treeDialog> tree;
    EXPECT_EQ(layoutItemNames(tree.ui.verticalLayout),
              QStringList({"treeView", "copyButton", "pasteButton", "cutButton", "deleteButton", "groupButton",
                           "ungroupButton", "closeButton"}));
    EXPECT_EQ(tree.ui.ungroupButton->text(), "Ungroup");
    EXPECT_EQ(tree.ui.closeButton->text(), "Close");

    BuiltForm<Ui_treeHistoryDialog> history;
    EXPECT_EQ(layoutItemNames(history.ui.verticalLayout),
              QStringList({"treeView", "clearAllButton", "clearButton", "closeButton"}));
    EXPECT_EQ(history.ui.clearAllButton->text(), "Clear All");
    EXPECT_EQ(history.ui.clearButton->text(), "Clear");
}

// Only the button boxes and the log's Close are wired by the forms; the main
// window connects everything else later.
TEST(ResultForms, ButtonBoxesAcceptOrRejectWhileOtherButtonsDoNothingYet)
{
    BuiltForm<Ui_sccsDialog> sccs;
    BuiltForm<Ui_circuitsDialog> circuits;
    BuiltForm<Ui_reportDialog> report;
    BuiltForm<Ui_checkGraphDialog> check;
    BuiltForm<Ui_treeDialog> tree;
    BuiltForm<Ui_treeHistoryDialog> history;
    // The pairs hold plain pointers into the forms above, which live until the test ends.
    const std::vector<std::pair<QDialog *, QDialogButtonBox *>> boxes = {
        {&sccs.dialog, sccs.ui.buttonBox},
        {&circuits.dialog, circuits.ui.buttonBox},
        {&report.dialog, report.ui.buttonBox},
        {&check.dialog, check.ui.buttonBox},
    };
    for (const auto &[dialog, box] : boxes) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        for (auto [which, result] : {std::pair{QDialogButtonBox::Ok, int(QDialog::Accepted)},
                                     std::pair{QDialogButtonBox::Cancel, int(QDialog::Rejected)}}) {
            dialog->show();
            // Accepted is 1 and Rejected is 0, so -1 can come from neither button. Without it
            // Cancel could pass on a 0 that was there before the click.
            dialog->setResult(-1);
            box->button(which)->click();
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), result);
        }
    }
    const std::vector<std::pair<QDialog *, std::vector<QPushButton *>>> idle = {
        {&report.dialog, {report.ui.htmlButton, report.ui.txtButton, report.ui.pdfButton, report.ui.psButton,
                          report.ui.printButton}},
        {&check.dialog, {check.ui.htmlButton, check.ui.txtButton, check.ui.pdfButton, check.ui.psButton,
                         check.ui.printButton}},
        {&tree.dialog, {tree.ui.copyButton, tree.ui.pasteButton, tree.ui.cutButton, tree.ui.deleteButton,
                        tree.ui.groupButton, tree.ui.ungroupButton, tree.ui.closeButton}},
        {&history.dialog, {history.ui.clearAllButton, history.ui.clearButton, history.ui.closeButton}},
    };
    for (const auto &[dialog, buttons] : idle) {
        dialog->show();
        for (QPushButton *button : buttons) {
            // The buttons of one dialog are clicked in turn without showing it again. If one of
            // them closes the dialog, the checks for those after it fail as well, so the first
            // name reported is the one to look at.
            button->click();
            EXPECT_TRUE(dialog->isVisible()) << button->objectName().toStdString();
        }
        dialog->hide();
    }
}

// uic passes the form's class name as the context of its translate calls, so the string given here
// has to match the name in the .ui file. A renamed form would lose its existing translations.
TEST(ResultForms, EveryTextGoesThroughTranslationInTheFormsContext)
{
    using vaxlor::test::expectTextsTranslatedInContext;
    expectTextsTranslatedInContext<Ui_sccsDialog>("sccsDialog");
    expectTextsTranslatedInContext<Ui_circuitsDialog>("circuitsDialog");
    expectTextsTranslatedInContext<Ui_reportDialog>("reportDialog");
    expectTextsTranslatedInContext<Ui_checkGraphDialog>("checkGraphDialog");
    expectTextsTranslatedInContext<Ui_develLogDialog>("develLogDialog");
    expectTextsTranslatedInContext<Ui_treeDialog>("treeDialog");
    expectTextsTranslatedInContext<Ui_treeHistoryDialog>("treeHistoryDialog");
}

} // namespace
