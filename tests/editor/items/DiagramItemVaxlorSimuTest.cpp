/*
 * Checks what the simulation base item does without a scene: it stores a status code, passes
 * check() and maps codes to brushes through static functions. Each mapping is tested with its
 * special codes and with some that fall through to the default.
 */
#include "items/DiagramItemVaxlorSimu.h"

#include <gtest/gtest.h>

namespace {

// An unfilled brush yields an invalid colour, which equals none of the expected ones, so a missing
// fill cannot pass as a match.
QColor solidColor(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern ? brush.color() : QColor();
}

TEST(DiagramItemVaxlorSimu, StartsAtStatusZeroAndStoresEveryCode)
{
    DiagramItemVaxlorSimu item;
    EXPECT_EQ(item.status(), 0);
    item.setStatus(ItemStatus::Enabled);
    EXPECT_EQ(item.status(), 4);
    // Codes outside the known range are stored unchanged, without clamping.
    item.setStatus(-17);
    EXPECT_EQ(item.status(), -17);
}

TEST(DiagramItemVaxlorSimu, CheckLeavesTheReportAsItIs)
{
    DiagramItemVaxlorSimu item;
    QString report = QStringLiteral("earlier line\n");
    EXPECT_TRUE(item.check(report));
    EXPECT_EQ(report, "earlier line\n");
}

TEST(DiagramItemVaxlorSimu, NodesAreRedWhenNotEnabledBlueWhenEnabledAndUnfilledOtherwise)
{
    EXPECT_EQ(solidColor(DiagramItemVaxlorSimu::nodeBrush(2)), QColor(Qt::red));
    EXPECT_EQ(solidColor(DiagramItemVaxlorSimu::nodeBrush(4)), QColor(Qt::blue));
    for (int code : {0, 3, 5, 8, -1})
        EXPECT_EQ(DiagramItemVaxlorSimu::nodeBrush(code).style(), Qt::NoBrush) << code;
}

TEST(DiagramItemVaxlorSimu, PlaceMarksFollowTheirTokenCodes)
{
    // Codes other than 6 and 8 give a solid white mark here, whereas nodeBrush() leaves unknown
    // codes unfilled.
    const struct {
        int code;
        Qt::GlobalColor mark;
    } cases[] = {{5, Qt::white}, {6, Qt::red}, {8, Qt::blue}, {7, Qt::white}, {0, Qt::white}, {2, Qt::white}};
    for (const auto &c : cases)
        EXPECT_EQ(solidColor(DiagramItemVaxlorSimu::placeMarkBrush(c.code)), QColor(c.mark)) << c.code;
}

TEST(DiagramItemVaxlorSimu, RelayStationMarksFillByTokenCount)
{
    // The half mark turns green at 7, the full mark red at 8, and at 9 both are red.
    const struct {
        int code;
        Qt::GlobalColor half;
        Qt::GlobalColor full;
    } cases[] = {{5, Qt::white, Qt::white}, {7, Qt::green, Qt::white}, {8, Qt::green, Qt::red},
                 {9, Qt::red, Qt::red},     {6, Qt::white, Qt::white}, {0, Qt::white, Qt::white}};
    for (const auto &c : cases) {
        const auto [half, full] = DiagramItemVaxlorSimu::relayStationMarkBrushes(c.code);
        EXPECT_EQ(solidColor(half), QColor(c.half)) << c.code;
        EXPECT_EQ(solidColor(full), QColor(c.full)) << c.code;
    }
}

} // namespace
