/*
 * Turns Qt values into named archive elements and back, by pairs of free save and load functions
 * that Boost finds by type. Values nest: a pen writes its brush, which writes its colour, and a
 * polygon writes a list of points. The archive is read in sequence, so a load must ask for the
 * same names in the same order as its save wrote them. Each load checks the class version and
 * reads all its elements into locals before it touches the target, so a read that throws leaves
 * the target as it was.
 */
#ifndef VAXLOR_EDITOR_ARCHIVE_QTSERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_QTSERIALIZATION_H

// The archive form of the Qt values that drawing items store: pens, brushes,
// colours, fonts, texts and geometry. Qt's classes cannot take members, so
// each is serialized by free functions; they are stored by value only, so
// the archive never tracks them. What the format has no element for (pixel
// sizes, fractional pen widths, dash patterns, gradients, textures) is not
// kept.

#include "archive/ClassVersion.h"
#include "archive/LegacyFontWeight.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringDecoder>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <string>
#include <vector>

// Each of these defines a serialize function that calls save for a writing archive and load for a
// reading one.
BOOST_SERIALIZATION_SPLIT_FREE(QPen)
BOOST_SERIALIZATION_SPLIT_FREE(QBrush)
BOOST_SERIALIZATION_SPLIT_FREE(QColor)
BOOST_SERIALIZATION_SPLIT_FREE(QFont)
BOOST_SERIALIZATION_SPLIT_FREE(QString)
BOOST_SERIALIZATION_SPLIT_FREE(QPolygonF)
BOOST_SERIALIZATION_SPLIT_FREE(QPointF)
BOOST_SERIALIZATION_SPLIT_FREE(QLineF)
BOOST_SERIALIZATION_SPLIT_FREE(QRectF)

/// Texts are stored as UTF-8. Files of older programs hold Latin-1, which is
/// rarely valid UTF-8: such a text is read as Latin-1.
inline QString textFromArchive(const std::string &stored)
{
    // The decoder works only when its result is converted to the QString, so hasError has to be
    // asked after text is made. For example, the Latin-1 bytes E9 74 ("ét") are invalid UTF-8, and
    // the whole text is then taken as Latin-1, not just the bad byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(stored));
    return utf8.hasError() ? QString::fromLatin1(stored.data(), static_cast<qsizetype>(stored.size())) : text;
}

namespace boost::serialization {

template <class Archive>
void save(Archive &ar, const QString &text, unsigned int)
{
    // toStdString gives UTF-8, the form that textFromArchive tries first.
    const std::string stored = text.toStdString();
    ar << make_nvp("qstring", stored);
}

template <class Archive>
void load(Archive &ar, QString &text, unsigned int version)
{
    requireClassVersion(version);
    std::string stored;
    ar >> make_nvp("qstring", stored);
    text = textFromArchive(stored);
}

template <class Archive>
void save(Archive &ar, const QColor &color, unsigned int)
{
    // make_nvp takes its value by reference, so the results of getters need named locals here and
    // in the other saves. The components are integers from 0 to 255; a colour held in another
    // model, such as HSV, is stored as its RGB equivalent.
    const int r = color.red();
    const int g = color.green();
    const int b = color.blue();
    const int a = color.alpha();
    ar << make_nvp("r", r) << make_nvp("g", g) << make_nvp("b", b) << make_nvp("a", a);
}

template <class Archive>
void load(Archive &ar, QColor &color, unsigned int version)
{
    requireClassVersion(version);
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    ar >> make_nvp("r", r) >> make_nvp("g", g) >> make_nvp("b", b) >> make_nvp("a", a);
    // QColor is invalid when a component lies outside 0 to 255, so a stored r of 300 gives the
    // default, invalid colour instead of a clamped one.
    color = QColor(r, g, b, a).isValid() ? QColor(r, g, b, a) : QColor();
}

template <class Archive>
void save(Archive &ar, const QBrush &brush, unsigned int)
{
    const QColor color = brush.color();
    const int style = brush.style();
    ar << make_nvp("color", color) << make_nvp("style", style);
}

template <class Archive>
void load(Archive &ar, QBrush &brush, unsigned int version)
{
    requireClassVersion(version);
    QColor color;
    int style = 0;
    ar >> make_nvp("color", color) >> make_nvp("style", style);
    // The colour is set whatever the style is. A linear gradient is saved as style 15, one past
    // DiagCrossPattern (14), so loading it sets the colour and leaves the brush the style it came
    // with.
    brush.setColor(color);
    // Gradient and texture styles need data the file does not hold.
    if (style >= Qt::NoBrush && style <= Qt::DiagCrossPattern)
        brush.setStyle(static_cast<Qt::BrushStyle>(style));
}

template <class Archive>
void save(Archive &ar, const QPen &pen, unsigned int)
{
    const QBrush brush = pen.brush();
    // The integer getter is used because the element holds an int.
    const int width = pen.width();
    const int capStyle = pen.capStyle();
    const int joinStyle = pen.joinStyle();
    const int style = pen.style();
    ar << make_nvp("brush", brush) << make_nvp("width", width) << make_nvp("capStyle", capStyle)
       << make_nvp("joinStyle", joinStyle) << make_nvp("style", style);
}

template <class Archive>
void load(Archive &ar, QPen &pen, unsigned int version)
{
    requireClassVersion(version);
    QBrush brush;
    int width = 0;
    int capStyle = 0;
    int joinStyle = 0;
    int style = 0;
    ar >> make_nvp("brush", brush) >> make_nvp("width", width) >> make_nvp("capStyle", capStyle)
        >> make_nvp("joinStyle", joinStyle) >> make_nvp("style", style);
    // The brush carries the pen's colour, so no separate colour element is needed.
    pen.setBrush(brush);
    // A negative width such as -3 becomes 0, which Qt draws as a cosmetic line one pixel wide at
    // any scale.
    pen.setWidth(qMax(0, width));
    pen.setCapStyle(static_cast<Qt::PenCapStyle>(capStyle));
    pen.setJoinStyle(static_cast<Qt::PenJoinStyle>(joinStyle));
    // A custom dash style needs the dash pattern, which is not stored.
    if (style >= Qt::NoPen && style <= Qt::DashDotDotLine)
        pen.setStyle(static_cast<Qt::PenStyle>(style));
}

// Weights are stored on the 0-99 scale of the files' first writers (50
// normal, 75 bold).
template <class Archive>
void save(Archive &ar, const QFont &font, unsigned int)
{
    const QString family = font.family();
    // Oblique counts as italic here, so an oblique font comes back as StyleItalic.
    const bool italic = font.style() != QFont::StyleNormal;
    const int weight = LegacyFontWeight::fromQt(font.weight());
    // The flag is derived from the weight: 75 gives true, 50 gives false. Reading uses it only
    // when the weight is outside 0 to 99, so a stored 120 with bold true is taken as 75.
    const bool bold = weight > 50;
    const bool overline = font.overline();
    const bool kerning = font.kerning();
    const bool strikeOut = font.strikeOut();
    const bool underline = font.underline();
    // Qt returns -1 for a font sized in pixels; load then skips the size.
    const int pointSize = font.pointSize();
    const int stretch = font.stretch();
    ar << make_nvp("font", family) << make_nvp("italic", italic) << make_nvp("bold", bold)
       << make_nvp("overline", overline) << make_nvp("kerning", kerning) << make_nvp("strikeOut", strikeOut)
       << make_nvp("underline", underline) << make_nvp("pointSize", pointSize) << make_nvp("stretch", stretch)
       << make_nvp("weight", weight);
}

template <class Archive>
void load(Archive &ar, QFont &font, unsigned int version)
{
    requireClassVersion(version);
    QString family;
    bool italic = false;
    bool bold = false;
    bool overline = false;
    bool kerning = false;
    bool strikeOut = false;
    bool underline = false;
    int pointSize = 0;
    int stretch = 0;
    int weight = 0;
    ar >> make_nvp("font", family) >> make_nvp("italic", italic) >> make_nvp("bold", bold)
        >> make_nvp("overline", overline) >> make_nvp("kerning", kerning) >> make_nvp("strikeOut", strikeOut)
        >> make_nvp("underline", underline) >> make_nvp("pointSize", pointSize) >> make_nvp("stretch", stretch)
        >> make_nvp("weight", weight);
    font.setFamily(family);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setOverline(overline);
    font.setKerning(kerning);
    font.setStrikeOut(strikeOut);
    font.setUnderline(underline);
    // Qt accepts only sizes above zero, so for any other value the font keeps the size it had
    // before loading.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    // These are the bounds setStretch accepts; 0 means any stretch, and a value outside them
    // leaves the font's own.
    if (stretch >= 0 && stretch <= 4000)
        font.setStretch(stretch);
    // The stored weight holds over the bold flag; out of range, the flag decides.
    font.setWeight(static_cast<QFont::Weight>(LegacyFontWeight::toQt(weight >= 0 && weight <= 99 ? weight : (bold ? 75 : 50))));
}

template <class Archive>
void save(Archive &ar, const QPointF &point, unsigned int)
{
    // In a ProjectOArchive these doubles pass requireStorable, and a refused one is reported under
    // its element name, "x" or "y".
    const double x = point.x();
    const double y = point.y();
    ar << make_nvp("x", x) << make_nvp("y", y);
}

template <class Archive>
void load(Archive &ar, QPointF &point, unsigned int version)
{
    requireClassVersion(version);
    double x = 0.0;
    double y = 0.0;
    ar >> make_nvp("x", x) >> make_nvp("y", y);
    point = QPointF(x, y);
}

template <class Archive>
void save(Archive &ar, const QPolygonF &polygon, unsigned int)
{
    // The copy lets Boost's vector support write the count and the points, each through the
    // QPointF save above.
    const std::vector<QPointF> list(polygon.begin(), polygon.end());
    ar << make_nvp("list", list);
}

template <class Archive>
void load(Archive &ar, QPolygonF &polygon, unsigned int version)
{
    requireClassVersion(version);
    std::vector<QPointF> list;
    ar >> make_nvp("list", list);
    // The target may already hold points, and append would add to them; an empty list therefore
    // gives an empty polygon.
    polygon.clear();
    for (const QPointF &point : list)
        polygon.append(point);
}

// The order x1, x2, y1, y2 is the format's.
template <class Archive>
void save(Archive &ar, const QLineF &line, unsigned int)
{
    const double x1 = line.x1();
    const double x2 = line.x2();
    const double y1 = line.y1();
    const double y2 = line.y2();
    ar << make_nvp("x1", x1) << make_nvp("x2", x2) << make_nvp("y1", y1) << make_nvp("y2", y2);
}

template <class Archive>
void load(Archive &ar, QLineF &line, unsigned int version)
{
    requireClassVersion(version);
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    ar >> make_nvp("x1", x1) >> make_nvp("x2", x2) >> make_nvp("y1", y1) >> make_nvp("y2", y2);
    // The constructor takes its arguments point by point, unlike the stored order: x1=1, x2=2,
    // y1=3, y2=4 gives the line from (1, 3) to (2, 4).
    line = QLineF(x1, y1, x2, y2);
}

template <class Archive>
void save(Archive &ar, const QRectF &rect, unsigned int)
{
    // Two corners are stored instead of a size: left 10 and width 5 give topX 10 and bottomX 15. A
    // negative width of -4 gives bottomX 6, so the corners must not be assumed to be in ascending
    // order.
    const double topX = rect.left();
    const double topY = rect.top();
    const double bottomX = rect.left() + rect.width();
    const double bottomY = rect.top() + rect.height();
    ar << make_nvp("topX", topX) << make_nvp("topY", topY) << make_nvp("bottomX", bottomX)
       << make_nvp("bottomY", bottomY);
}

template <class Archive>
void load(Archive &ar, QRectF &rect, unsigned int version)
{
    requireClassVersion(version);
    double topX = 0.0;
    double topY = 0.0;
    double bottomX = 0.0;
    double bottomY = 0.0;
    ar >> make_nvp("topX", topX) >> make_nvp("topY", topY) >> make_nvp("bottomX", bottomX)
        >> make_nvp("bottomY", bottomY);
    // Subtracting gets the size back with its sign, 15 - 10 = 5 or 6 - 10 = -4. Rounding can
    // change a size that is tiny beside its position: a width of 1 at left 1e17 is lost in the sum
    // and comes back as 0.
    rect = QRectF(topX, topY, bottomX - topX, bottomY - topY);
}

} // namespace boost::serialization

#endif
