/*
 * Translates combo box rows to Qt style values and back by using one constant array per style
 * kind, in which an entry's position is its row. Both directions read the same array, so a style
 * found at a row is also what that row gives back. Reordering an array therefore changes both
 * directions at once and must go with the forms' lists.
 */
#include "scene/StyleComboMapping.h"

#include <array>

namespace {

// Linear search that returns the first match; N is deduced from the table, so the loop bound
// follows its size.
template <typename Style, std::size_t N>
std::optional<int> indexIn(const std::array<Style, N> &table, Style style)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (table[index] == style)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

template <typename Style, std::size_t N>
Style styleIn(const std::array<Style, N> &table, int index, Style fallback)
{
    // Valid rows run from 0 to N - 1: with the four join styles, 3 gives SvgMiterJoin, while 4 and
    // -1 give the fallback.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return fallback;
    return table[static_cast<std::size_t>(index)];
}

// The two gradients stand in the lists in the opposite order to Qt's numbering.
constexpr std::array<Qt::BrushStyle, StyleComboMapping::brushStyleCount> brushStyles{
    Qt::NoBrush, Qt::SolidPattern,
    Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern,
    Qt::Dense5Pattern, Qt::Dense6Pattern, Qt::Dense7Pattern,
    Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern,
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern,
    Qt::LinearGradientPattern, Qt::ConicalGradientPattern, Qt::RadialGradientPattern,
    Qt::TexturePattern};

// Too many entries fail to compile, but too few leave the tail zero-filled, which reads as extra
// NoPen rows.
constexpr std::array<Qt::PenStyle, StyleComboMapping::penStyleCount> penStyles{
    Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine,
    Qt::DashDotLine, Qt::DashDotDotLine, Qt::CustomDashLine};

constexpr std::array<Qt::PenCapStyle, StyleComboMapping::capStyleCount> capStyles{
    Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};

constexpr std::array<Qt::PenJoinStyle, StyleComboMapping::joinStyleCount> joinStyles{
    Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin, Qt::SvgMiterJoin};

} // namespace

std::optional<int> StyleComboMapping::indexOfBrushStyle(Qt::BrushStyle style)
{
    return indexIn(brushStyles, style);
}

Qt::BrushStyle StyleComboMapping::brushStyleAt(int index)
{
    // The fallback is not row 0: index -1 gives SolidPattern, whereas row 0 is NoBrush.
    return styleIn(brushStyles, index, Qt::SolidPattern);
}

std::optional<int> StyleComboMapping::indexOfPenStyle(Qt::PenStyle style)
{
    return indexIn(penStyles, style);
}

Qt::PenStyle StyleComboMapping::penStyleAt(int index)
{
    return styleIn(penStyles, index, Qt::SolidLine);
}

std::optional<int> StyleComboMapping::indexOfCapStyle(Qt::PenCapStyle style)
{
    return indexIn(capStyles, style);
}

Qt::PenCapStyle StyleComboMapping::capStyleAt(int index)
{
    return styleIn(capStyles, index, Qt::FlatCap);
}

std::optional<int> StyleComboMapping::indexOfJoinStyle(Qt::PenJoinStyle style)
{
    return indexIn(joinStyles, style);
}

Qt::PenJoinStyle StyleComboMapping::joinStyleAt(int index)
{
    return styleIn(joinStyles, index, Qt::MiterJoin);
}
