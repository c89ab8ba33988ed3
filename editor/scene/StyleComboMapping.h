#ifndef VAXLOR_EDITOR_SCENE_STYLECOMBOMAPPING_H
#define VAXLOR_EDITOR_SCENE_STYLECOMBOMAPPING_H

#include <Qt>

#include <optional>

/// Converts between the entries of the pen and brush combo boxes of the
/// property forms and Qt's style values. Every item's properties dialog goes
/// through here, so the forms' lists and the items agree in one place.
///
/// Brush style ("brushStyleComboBox", "fillBrushStyleComboBox", 19 entries):
///
///   index  entry            Qt::BrushStyle
///   0-14   "No Brush" ...   the style of the same value (NoBrush .. DiagCrossPattern)
///          "DiagCross"
///   15     "LinearGradient" LinearGradientPattern (15)
///   16     "ConicalGradient" ConicalGradientPattern (17)
///   17     "RadialGradient" RadialGradientPattern (16)
///   18     "Texture"        TexturePattern (24)
///
/// Pen style ("penStyleComboBox"): index 0-6 = NoPen, SolidLine, DashLine,
/// DotLine, DashDotLine, DashDotDotLine, CustomDashLine (index = value).
///
/// Cap style ("penCapStyleComboBox"): 0 FlatCap, 1 SquareCap, 2 RoundCap.
///
/// Join style ("penJoinStyleComboBox"): 0 MiterJoin, 1 BevelJoin,
/// 2 RoundJoin, 3 SvgMiterJoin.
///
/// Cap and join values are bit flags in Qt (0x00, 0x10, 0x20 and 0x00, 0x40,
/// 0x80, 0x100), so for them the index is never the value.
///
/// Style to index gives no entry for a value outside its table, and the
/// dialog then leaves its combo as the form built it. Index to style maps an
/// index outside the table (-1 when nothing is selected) to the default of
/// each list: solid brush, solid pen, flat cap, miter join.
class StyleComboMapping {
public:
    static constexpr int brushStyleCount = 19;
    static constexpr int penStyleCount = 7;
    static constexpr int capStyleCount = 3;
    static constexpr int joinStyleCount = 4;

    static std::optional<int> indexOfBrushStyle(Qt::BrushStyle style);
    static Qt::BrushStyle brushStyleAt(int index);

    static std::optional<int> indexOfPenStyle(Qt::PenStyle style);
    static Qt::PenStyle penStyleAt(int index);

    static std::optional<int> indexOfCapStyle(Qt::PenCapStyle style);
    static Qt::PenCapStyle capStyleAt(int index);

    static std::optional<int> indexOfJoinStyle(Qt::PenJoinStyle style);
    static Qt::PenJoinStyle joinStyleAt(int index);
};

#endif
