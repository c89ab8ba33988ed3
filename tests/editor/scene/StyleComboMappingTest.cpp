/*
 * Checks the translation between positions in the style combo boxes and Qt's brush, pen, cap and
 * join styles. Chosen pairs are tried in both directions, then each position is turned into a
 * style and back, and finally the list sizes are compared with the combos of a real form. The two
 * directions treat unknown input differently: a position outside the list gives a default style,
 * while a style without an entry gives an empty optional.
 */
#include "scene/StyleComboMapping.h"

#include "ui_diagramItemLineDialog.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

struct BrushCase {
    int index;
    Qt::BrushStyle style;
    // Shown in the failure trace only; the mapping tests do not compare it with the form's text.
    const char *entry;
};

// Entries 16 to 18 are where index and Qt value part ways.
const BrushCase brushCases[] = {
    {0, Qt::NoBrush, "No Brush"},
    {1, Qt::SolidPattern, "Solid"},
    {4, Qt::Dense3Pattern, "Dense 3"},
    {8, Qt::Dense7Pattern, "Dense 7"},
    {9, Qt::HorPattern, "Horizontal"},
    {14, Qt::DiagCrossPattern, "DiagCross"},
    {15, Qt::LinearGradientPattern, "LinearGradient"},
    {16, Qt::ConicalGradientPattern, "ConicalGradient"},
    {17, Qt::RadialGradientPattern, "RadialGradient"},
    {18, Qt::TexturePattern, "Texture"},
};

// Qt numbers the radial gradient 16 and the conical one 17, the reverse of the list, and the
// texture pattern 24 although it is entry 18. A plain cast would get these three wrong.
TEST(StyleComboMapping, BrushEntriesMapBothWaysIncludingTheSwappedGradients)
{
    for (const auto &c : brushCases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(StyleComboMapping::brushStyleAt(c.index), c.style);
        EXPECT_EQ(StyleComboMapping::indexOfBrushStyle(c.style), c.index);
    }
}

// A position that fell through to the default, or shared its style with another, would come back
// as a different number.
TEST(StyleComboMapping, EveryIndexOfEachListRoundTrips)
{
    for (int index = 0; index < StyleComboMapping::brushStyleCount; ++index)
        EXPECT_EQ(StyleComboMapping::indexOfBrushStyle(StyleComboMapping::brushStyleAt(index)), index);
    for (int index = 0; index < StyleComboMapping::penStyleCount; ++index)
        EXPECT_EQ(StyleComboMapping::indexOfPenStyle(StyleComboMapping::penStyleAt(index)), index);
    for (int index = 0; index < StyleComboMapping::capStyleCount; ++index)
        EXPECT_EQ(StyleComboMapping::indexOfCapStyle(StyleComboMapping::capStyleAt(index)), index);
    for (int index = 0; index < StyleComboMapping::joinStyleCount; ++index)
        EXPECT_EQ(StyleComboMapping::indexOfJoinStyle(StyleComboMapping::joinStyleAt(index)), index);
}

TEST(StyleComboMapping, PenCapAndJoinEntriesNameTheirQtValues)
{
    EXPECT_EQ(StyleComboMapping::penStyleAt(0), Qt::NoPen);
    EXPECT_EQ(StyleComboMapping::penStyleAt(5), Qt::DashDotDotLine);
    EXPECT_EQ(StyleComboMapping::penStyleAt(6), Qt::CustomDashLine);
    // Cap and join values are bit flags in Qt (a square cap is 0x10, a bevel join 0x40), so their
    // positions cannot be cast either.
    EXPECT_EQ(StyleComboMapping::capStyleAt(1), Qt::SquareCap);
    EXPECT_EQ(StyleComboMapping::capStyleAt(2), Qt::RoundCap);
    EXPECT_EQ(StyleComboMapping::indexOfCapStyle(Qt::RoundCap), 2);
    EXPECT_EQ(StyleComboMapping::joinStyleAt(1), Qt::BevelJoin);
    EXPECT_EQ(StyleComboMapping::joinStyleAt(3), Qt::SvgMiterJoin);
    EXPECT_EQ(StyleComboMapping::indexOfJoinStyle(Qt::RoundJoin), 2);
}

TEST(StyleComboMapping, IndexOutsideAListGivesItsDefault)
{
    // A combo box without a selection reports -1, 19 is the first position after the longest list,
    // and 24 is Qt's value for the texture pattern rather than a position.
    for (int index : {-1, 19, 24}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(StyleComboMapping::brushStyleAt(index), Qt::SolidPattern);
        EXPECT_EQ(StyleComboMapping::penStyleAt(index), Qt::SolidLine);
        EXPECT_EQ(StyleComboMapping::capStyleAt(index), Qt::FlatCap);
        EXPECT_EQ(StyleComboMapping::joinStyleAt(index), Qt::MiterJoin);
    }
}

TEST(StyleComboMapping, StyleOutsideAListHasNoEntry)
{
    // The mask constants have the enum's type but name no style, which makes them handy values
    // outside the lists.
    EXPECT_FALSE(StyleComboMapping::indexOfPenStyle(Qt::MPenStyle).has_value());
    EXPECT_FALSE(StyleComboMapping::indexOfCapStyle(Qt::MPenCapStyle).has_value());
    EXPECT_FALSE(StyleComboMapping::indexOfJoinStyle(Qt::MPenJoinStyle).has_value());
    EXPECT_FALSE(StyleComboMapping::indexOfBrushStyle(static_cast<Qt::BrushStyle>(19)).has_value());
}

// The mapping and the forms' lists must not drift apart.
TEST(StyleComboMapping, ListSizesMatchTheFormsCombos)
{
    QDialog dialog;
    Ui_diagramItemLineDialog ui;
    ui.setupUi(&dialog);
    EXPECT_EQ(ui.brushStyleComboBox->count(), StyleComboMapping::brushStyleCount);
    EXPECT_EQ(ui.penStyleComboBox->count(), StyleComboMapping::penStyleCount);
    EXPECT_EQ(ui.penCapStyleComboBox->count(), StyleComboMapping::capStyleCount);
    EXPECT_EQ(ui.penJoinStyleComboBox->count(), StyleComboMapping::joinStyleCount);
    // Equal counts would not notice a change of order, so the two swapped entries are also
    // compared by text.
    EXPECT_EQ(ui.brushStyleComboBox->itemText(16), "ConicalGradient");
    EXPECT_EQ(ui.brushStyleComboBox->itemText(17), "RadialGradient");
}

} // namespace
