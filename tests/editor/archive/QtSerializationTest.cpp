/*
 * Sends Qt values through Boost XML archives held in memory and checks what comes out. A value is
 * turned into text by one helper and read back by another, so a test can compare the result with
 * the original or look at the text between the two steps. Where the stored form itself matters,
 * the text is reduced to its leaf elements, which pins their order and values but leaves out the
 * header and the nesting. One test alters the text before reading it, to stand for an archive
 * written in another encoding.
 */
#include "archive/QtSerialization.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

template <typename T>
std::string archived(const T &value)
{
    std::ostringstream out;
    {
        // The archive needs a scope of its own: its destructor writes the closing root tag, so
        // text taken from the stream earlier would be incomplete. Flags of 0 keep the XML header,
        // which the reader, also opened with 0, expects.
        boost::archive::xml_oarchive archive(out, 0);
        archive << boost::serialization::make_nvp("value", value);
    }
    return out.str();
}

template <typename T>
T restored(const std::string &text)
{
    std::istringstream in(text);
    boost::archive::xml_iarchive archive(in, 0);
    // T must be default constructible, since the archive fills an existing object.
    T value;
    archive >> boost::serialization::make_nvp("value", value);
    return value;
}

/// The leaf elements of the archived value in order, as "name=text" pairs,
/// numbers in their shortest form.
std::string leaves(const std::string &text)
{
    // The back reference ties the closing tag to the opening one, and the text may not hold "<",
    // so elements with children drop out. Opening tags with attributes do not match either.
    static const std::regex leaf("<([A-Za-z_0-9]+)>([^<]*)</\\1>");
    std::string result;
    for (std::sregex_iterator it(text.begin(), text.end(), leaf), end; it != end; ++it)
    {
        std::string value = (*it)[2].str();
        std::istringstream number(value);
        double parsed = 0.0;
        // Only text that is a number to its very end is rewritten: "1.0000000000000000e+00"
        // becomes "1", while "Serif" stays. The default stream precision keeps six significant
        // digits, so expected values must fit in that.
        if (number >> parsed && number.eof()) {
            std::ostringstream shortest;
            shortest << parsed;
            value = shortest.str();
        }
        result += (*it)[1].str() + "=" + value + " ";
    }
    return result;
}

TEST(QtSerialization, GeometryIsStoredInTheFormatsElementOrder)
{
    EXPECT_EQ(leaves(archived(QLineF(1, 2, 3, 4))), "x1=1 x2=3 y1=2 y2=4 ");
    // A rectangle is stored by its corners, not its size: 10 + 30 gives bottomX 40 and 20 + 40
    // gives bottomY 60.
    EXPECT_EQ(leaves(archived(QRectF(10, 20, 30, 40))), "topX=10 topY=20 bottomX=40 bottomY=60 ");
    EXPECT_EQ(leaves(archived(QPolygonF())), "count=0 item_version=0 ");
    EXPECT_EQ(restored<QRectF>(archived(QRectF(10, 20, 30, 40))), QRectF(10, 20, 30, 40));
    EXPECT_EQ(restored<QLineF>(archived(QLineF(1, 2, 3, 4))), QLineF(1, 2, 3, 4));
    // The fraction, the negative number and the tiny exponent would suffer if coordinates were
    // written with few or fixed decimals.
    const QPolygonF triangle({QPointF(0, 0), QPointF(0.1, 5), QPointF(-3, 1e-9)});
    EXPECT_EQ(restored<QPolygonF>(archived(triangle)), triangle);
}

TEST(QtSerialization, PensBrushesAndColoursReadBackAsWritten)
{
    QPen cosmetic(QColor(1, 2, 3, 128));
    // Qt gives a new pen width 1, so a width that was not stored would show up as 1 instead of 0.
    cosmetic.setWidth(0);
    cosmetic.setStyle(Qt::DashDotLine);
    cosmetic.setCapStyle(Qt::RoundCap);
    cosmetic.setJoinStyle(Qt::BevelJoin);
    const QPen pen = restored<QPen>(archived(cosmetic));
    EXPECT_EQ(pen.width(), 0);
    EXPECT_EQ(pen.color(), QColor(1, 2, 3, 128));
    EXPECT_EQ(pen.style(), Qt::DashDotLine);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    // The style is stored as Qt's enum number, 4 for Dense3Pattern, and the alpha of an opaque
    // colour is written too.
    EXPECT_EQ(leaves(archived(QBrush(QColor(9, 8, 7), Qt::Dense3Pattern))), "r=9 g=8 b=7 a=255 style=4 ");
    EXPECT_EQ(restored<QBrush>(archived(QBrush(Qt::red, Qt::CrossPattern))), QBrush(Qt::red, Qt::CrossPattern));
}

TEST(QtSerialization, FontsKeepStyleAndTheLegacyWeight)
{
    QFont italic("Serif", 13);
    italic.setItalic(true);
    italic.setWeight(QFont::DemiBold);
    italic.setUnderline(true);
    const std::string text = archived(italic);
    EXPECT_NE(leaves(text).find("italic=1 bold=1 "), std::string::npos) << leaves(text);
    // The archive keeps the old scale of 0 to 99, on which DemiBold is 63; Qt 6 itself calls it
    // 600.
    EXPECT_NE(leaves(text).find("weight=63 "), std::string::npos) << leaves(text);
    const QFont font = restored<QFont>(text);
    EXPECT_EQ(font.family(), "Serif");
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_EQ(font.style(), QFont::StyleItalic);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_TRUE(font.underline());

    // Slanted styles share one italic flag in the archive, so an oblique font comes back as
    // italic.
    QFont oblique;
    oblique.setStyle(QFont::StyleOblique);
    EXPECT_EQ(restored<QFont>(archived(oblique)).style(), QFont::StyleItalic);
    // Values between the named weights, such as 60, must also survive the way to Qt's scale and
    // back, or old files would change when saved again.
    for (int legacy : {0, 25, 50, 60, 63, 75, 87, 99})
        EXPECT_EQ(LegacyFontWeight::fromQt(LegacyFontWeight::toQt(legacy)), legacy) << legacy;
}

TEST(QtSerialization, TextsTravelAsUtf8AndOldLatin1TextsStillRead)
{
    // Holds letters within Latin-1, markup characters that XML must escape, and a euro sign that
    // Latin-1 lacks.
    const QString text = QString::fromUtf8("Fl\xc3\xbc\xc3\x9f & <tag> \xe2\x82\xac");
    EXPECT_EQ(restored<QString>(archived(text)), text);
    std::string latin1 = archived(QString("xx"));
    // The two bytes are u-umlaut and sharp s in Latin-1 but not valid UTF-8, so the reader has to
    // notice this and decode them as Latin-1.
    latin1.replace(latin1.find("xx"), 2, "\xfc\xdf");
    EXPECT_EQ(restored<QString>(latin1), QString::fromUtf8("\xc3\xbc\xc3\x9f"));
}

} // namespace
