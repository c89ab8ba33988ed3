/*
 * Describes the widgets that the property forms have in common and checks a dialog against them.
 * The group functions return tables of expected widgets, which a test can join with concat and
 * hand to expectPlacedWidgets. The expect functions find widgets by object name and report through
 * gtest; a failed ASSERT leaves just the function it stands in, so the caller carries on. The two
 * button checks build their own dialogs through the setup callback, while the other checks only
 * read what they are given.
 */
#include "editor/support/PropertyFormChecks.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vaxlor::test {

// Compared with a combo's texts as a whole list, so order, spelling and count all matter. The
// extern declarations in the header give these constants external linkage; a const at namespace
// scope is otherwise private to its source file.
const QStringList brushStyleEntries{"No Brush", "Solid", "Dense 1", "Dense 2", "Dense 3", "Dense 4", "Dense 5",
                                    "Dense 6", "Dense 7", "Horizontal", "Vertical", "Cross", "BDiag", "FDiag",
                                    "DiagCross", "LinearGradient", "ConicalGradient", "RadialGradient", "Texture"};
const QStringList penStyleEntries{"NoPen", "Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Custom"};
const QStringList capStyleEntries{"Flat", "Square", "Round"};
const QStringList joinStyleEntries{"Miter", "Bevel", "Round", "SVG"};

std::vector<PlacedWidget> brushGroup(const char *parent)
{
    return {
        {"brushStyleComboBox", "QComboBox", parent, {120, 20, 371, 22}, nullptr},
        {"label", "QLabel", parent, {10, 20, 101, 18}, "Style Pattern"},
        {"label_3", "QLabel", parent, {10, 80, 57, 18}, "Texture"},
        {"label_4", "QLabel", parent, {130, 80, 311, 18}, "NOT YET IMPLEMENTED"},
        {"label_5", "QLabel", parent, {10, 100, 57, 18}, "Gradient"},
        {"label_6", "QLabel", parent, {130, 100, 311, 18}, "NOT YET IMPLEMENTED"},
        {"brushColorButton", "QPushButton", parent, {10, 50, 481, 27}, "Color"},
    };
}

// The two widths apply to label_7 and label_9 alone; the join and width labels stay at 61.
std::vector<PlacedWidget> penGroup(int penStyleWidth, int capStyleWidth, const char *widthLabel)
{
    return {
        {"penStyleComboBox", "QComboBox", "groupBox_2", {130, 20, 371, 22}, nullptr},
        {"label_7", "QLabel", "groupBox_2", {10, 20, penStyleWidth, 18}, "Pen Style"},
        {"label_9", "QLabel", "groupBox_2", {10, 80, capStyleWidth, 18}, "Cap Style"},
        {"penCapStyleComboBox", "QComboBox", "groupBox_2", {130, 80, 371, 22}, nullptr},
        {"label_10", "QLabel", "groupBox_2", {10, 110, 61, 18}, "Join Style"},
        {"penJoinStyleComboBox", "QComboBox", "groupBox_2", {130, 110, 371, 22}, nullptr},
        {widthLabel, "QLabel", "groupBox_2", {10, 140, 61, 18}, "Width"},
        {"penWidthLineEdit", "QLineEdit", "groupBox_2", {130, 140, 371, 23}, ""},
        {"penColorButton", "QPushButton", "groupBox_2", {10, 50, 491, 27}, "Color"},
    };
}

// Same geometry and texts as brushGroup under other object names, so one dialog can be expected to
// hold both.
std::vector<PlacedWidget> fillBrushGroup()
{
    return {
        {"fillBrushStyleComboBox", "QComboBox", "groupBox_4", {120, 20, 371, 22}, nullptr},
        {"label_21", "QLabel", "groupBox_4", {10, 20, 101, 18}, "Style Pattern"},
        {"label_22", "QLabel", "groupBox_4", {10, 80, 57, 18}, "Texture"},
        {"label_23", "QLabel", "groupBox_4", {130, 80, 311, 18}, "NOT YET IMPLEMENTED"},
        {"label_24", "QLabel", "groupBox_4", {10, 100, 57, 18}, "Gradient"},
        {"label_25", "QLabel", "groupBox_4", {130, 100, 311, 18}, "NOT YET IMPLEMENTED"},
        {"fillBrushColorButton", "QPushButton", "groupBox_4", {10, 50, 481, 27}, "Color"},
    };
}

// Keeps the order of the parts and of the widgets in them, duplicates included; no parts give an
// empty vector.
std::vector<PlacedWidget> concat(std::initializer_list<std::vector<PlacedWidget>> parts)
{
    std::vector<PlacedWidget> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void expectGroup(const QDialog &dialog, const char *name, const char *title, QSize minimum)
{
    SCOPED_TRACE(name);
    const auto *group = dialog.findChild<QGroupBox *>(name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), title);
    EXPECT_EQ(group->minimumSize(), minimum);
}

void expectPenAndBrushLists(const QDialog &dialog)
{
    const std::pair<const char *, const QStringList &> lists[] = {
        {"brushStyleComboBox", brushStyleEntries},
        {"penStyleComboBox", penStyleEntries},
        {"penCapStyleComboBox", capStyleEntries},
        {"penJoinStyleComboBox", joinStyleEntries},
    };
    for (const auto &[name, entries] : lists) {
        const auto *combo = dialog.findChild<QComboBox *>(name);
        // A missing combo ends the whole check, so the lists after it and the index check below
        // are not reached.
        ASSERT_NE(combo, nullptr) << name;
        EXPECT_EQ(comboTexts(combo), entries) << name;
    }
    // This combo is optional: a dialog without it passes.
    if (const auto *fill = dialog.findChild<QComboBox *>("fillBrushStyleComboBox")) {
        EXPECT_EQ(comboTexts(fill), brushStyleEntries);
    }
    // Covers combos outside the table too. One without entries has no current entry, hence -1
    // instead of 0.
    for (const auto *combo : dialog.findChildren<QComboBox *>())
        EXPECT_EQ(combo->currentIndex(), combo->count() ? 0 : -1) << combo->objectName().toStdString();
}

void expectPathPlaceholder(const QDialog &dialog, QSize minimum)
{
    expectGroup(dialog, "groupBox_3", "Path", minimum);
    // A failure inside expectGroup does not stop this function, so the group is looked up and
    // tested again before it is dereferenced.
    const auto *group = dialog.findChild<QGroupBox *>("groupBox_3");
    ASSERT_NE(group, nullptr);
    // Counts direct children of every kind, so a layout or a second label would fail here even if
    // the expected label is in place.
    EXPECT_EQ(group->children().size(), 1);
    expectPlacedWidgets(&dialog, {{"label_11", "QLabel", "groupBox_3", {10, 20, 57, 18}, "TODO !!!"}});
}

void expectOkAcceptsAndCancelRejects(const std::function<void(QDialog &)> &setup)
{
    for (auto [button, result] : {std::pair{"okButton", int(QDialog::Accepted)},
                                  std::pair{"cancelButton", int(QDialog::Rejected)}}) {
        SCOPED_TRACE(button);
        // A new dialog for each button, since the click is expected to close it.
        QDialog dialog;
        setup(dialog);
        dialog.show();
        // Rejected is 0, which is also a new dialog's result. Starting from -1 makes sure that the
        // cancel button really set it.
        dialog.setResult(-1);
        auto *pushButton = dialog.findChild<QPushButton *>(button);
        ASSERT_NE(pushButton, nullptr);
        pushButton->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
    }
}

void expectOtherButtonsKeepTheDialogOpen(const std::function<void(QDialog &)> &setup)
{
    QDialog dialog;
    setup(dialog);
    dialog.show();
    // All buttons share one dialog that is not shown again, so one that closes it makes the checks
    // after it fail as well.
    for (auto *button : dialog.findChildren<QPushButton *>()) {
        if (button->objectName() == "okButton" || button->objectName() == "cancelButton")
            continue;
        button->click();
        EXPECT_TRUE(dialog.isVisible()) << button->objectName().toStdString();
    }
}

void expectFontFamilyOnlyOn(const QWidget *root, const QString &family, QStringList names)
{
    QStringList withFont;
    for (const auto *widget : root->findChildren<QWidget *>()) {
        // Widgets that merely inherit a font lack this attribute and are skipped. The root itself
        // is not examined.
        if (!widget->testAttribute(Qt::WA_SetFont))
            continue;
        withFont.append(widget->objectName());
        EXPECT_EQ(widget->font().families(), QStringList{family}) << widget->objectName().toStdString();
        // With the two family bits cleared, any bit left means that something else was set too,
        // such as a size or a weight.
        EXPECT_EQ(widget->font().resolveMask() & ~uint(QFont::FamilyResolved | QFont::FamiliesResolved), 0u);
    }
    // Sorting both lists makes the order of the widget tree irrelevant. Repeated names still
    // count, and an empty list demands that no widget sets a font.
    withFont.sort();
    names.sort();
    EXPECT_EQ(withFont, names);
}

} // namespace vaxlor::test
