/*
 * Checks the clustering result dialog: a table tab, a tab of costs and a tab of gains above an Ok
 * and Cancel box. The fixture builds the form anew for each test, and expectRows compares a whole
 * form layout with a list of label and field rows. The last tests click the box's buttons and run
 * the translation check, which builds the form itself and so needs no fixture.
 */
#include "editor/support/FormInspection.h"

#include "ui_staticSchedulesClustering.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

using vaxlor::test::layoutItemNames;

namespace {

class StaticSchedulesClusteringForm : public ::testing::Test {
protected:
    void SetUp() override { ui.setupUi(&dialog); }

    // The dialog owns the widgets as their parent, while ui holds only plain pointers to them.
    // Those pointers are valid as long as dialog lives.
    QDialog dialog;
    Ui_staticSchedulesClustering ui;
};

TEST_F(StaticSchedulesClusteringForm, HasThreeTabsAndOpensOnTheTable)
{
    EXPECT_EQ(dialog.objectName(), "staticSchedulesClustering");
    EXPECT_EQ(dialog.windowTitle(), "Static Schedules Clustering");
    EXPECT_EQ(dialog.size(), QSize(712, 604));
    EXPECT_EQ(layoutItemNames(ui.verticalLayout), QStringList({"tabWidget", "buttonBox"}));
    ASSERT_EQ(ui.tabWidget->count(), 3);
    // The blank at the end belongs to the tab's title in the form.
    EXPECT_EQ(ui.tabWidget->tabText(0), "Static Schedules Clustering ");
    EXPECT_EQ(ui.tabWidget->tabText(1), "Costs");
    EXPECT_EQ(ui.tabWidget->tabText(2), "Gains");
    EXPECT_EQ(ui.tabWidget->widget(0), ui.tab);
    EXPECT_EQ(ui.tabWidget->currentIndex(), 0);
    EXPECT_EQ(layoutItemNames(ui.verticalLayout_2), QStringList({"table"}));
    EXPECT_EQ(ui.table->model(), nullptr);
    EXPECT_EQ(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

struct Row {
    const char *label;
    const char *text;
    const char *field;
};

// Checks that a form layout holds exactly these rows in this order, each a QLabel beside an empty,
// editable QLineEdit without a validator. The count is asserted first because the loop indexes
// rows by the layout's row number. A failed ASSERT leaves only this function, not the calling
// test.
void expectRows(const QFormLayout *form, const std::vector<Row> &rows)
{
    ASSERT_EQ(form->rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < form->rowCount(); ++row) {
        const Row &expected = rows[static_cast<std::size_t>(row)];
        SCOPED_TRACE(expected.field);
        // qobject_cast gives null for a widget of another class, which the two asserts below
        // report under the field's name.
        const auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto *field = qobject_cast<QLineEdit *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        ASSERT_NE(label, nullptr);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(label->objectName(), expected.label);
        EXPECT_EQ(label->text(), expected.text);
        EXPECT_EQ(field->objectName(), expected.field);
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_EQ(field->validator(), nullptr);
    }
}

TEST_F(StaticSchedulesClusteringForm, CostsListSixStrategies)
{
    expectRows(ui.formLayout, {
                                  {"label", "No Clustering:", "costNoClustering"},
                                  {"label_2", "Initial Compression:", "costInitialCompression"},
                                  {"label_3", "Only Periodic Clustering:", "costOnlyPeriodicClustering"},
                                  {"label_4", "Initial and Periodic Clustering:", "costInitialAndPeriodicClustering"},
                                  {"label_5", "+ Periodic Clustering:", "costPeriodicClustering"},
                                  {"label_6", "+ Depth Transformation:", "costDepthTransformation"},
                              });
}

// Five rows against six for the costs: the gains start at "Initial Compression". Their label names
// go on from the cost tab's, from label_7 to label_11.
TEST_F(StaticSchedulesClusteringForm, GainsHaveNoRowForNoClustering)
{
    expectRows(ui.formLayout_2,
               {
                   {"label_7", "Initial Compression (in %) :", "gainInitialCompression"},
                   {"label_8", "Only Periodic Clustering (in %) :", "gainOnlyPeriodicClustering"},
                   {"label_9", "Initial and Periodic Clustering (in %):", "gainInitialAndPeriodicClustering"},
                   {"label_10", "+ Periodic Clustering (in %):", "gainPeriodicClustering"},
                   {"label_11", "+ Depth Transformation (in %):", "gainDepthTransformation"},
               });
}

TEST_F(StaticSchedulesClusteringForm, OkAcceptsCancelRejectsAndFieldsKeepTheirText)
{
    for (auto [which, result] : {std::pair{QDialogButtonBox::Ok, int(QDialog::Accepted)},
                                 std::pair{QDialogButtonBox::Cancel, int(QDialog::Rejected)}}) {
        ui.costNoClustering->setText("42");
        dialog.show();
        // Ok gives 1 and Cancel gives 0, so a result of -1 shows that the click changed nothing.
        // The second round shows the same dialog again after the first has closed it.
        dialog.setResult(-1);
        ui.buttonBox->button(which)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
        EXPECT_EQ(ui.costNoClustering->text(), "42");
    }
}

// Google Test does not allow TEST and TEST_F under one suite name, hence a name different from the
// fixture's.
TEST(StaticSchedulesClusteringFormTexts, EveryTextGoesThroughTranslationInTheFormsContext)
{
    vaxlor::test::expectTextsTranslatedInContext<Ui_staticSchedulesClustering>("staticSchedulesClustering");
}

} // namespace
