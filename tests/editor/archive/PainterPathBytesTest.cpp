/*
 * Round trips QPainterPath values through PainterPathBytes::write and read, then feeds read
 * damaged copies of one good byte string. Small helpers compute where a field of an element sits
 * and overwrite it in place, so each bad case differs from the good bytes in a single field or in
 * its length. The reader must return an empty optional for these instead of a wrong path.
 */
#include "archive/PainterPathBytes.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Offsets in Qt's stream of a path: the count, then 20 bytes per element
// (type, x, y), then the subpath start and the fill rule.
constexpr std::size_t elementSize = 20;

// The 4 skips the leading element count, so typeAt(0) is 4 and typeAt(1) is 24. Passing the number
// of elements gives the first byte after them: typeAt(6) is 124 for the sample.
std::size_t typeAt(std::size_t element)
{
    return 4 + element * elementSize;
}

std::size_t xAt(std::size_t element)
{
    return typeAt(element) + 4;
}

void putInt32(std::vector<char> &bytes, std::size_t at, std::int32_t value)
{
    // The most significant byte goes first, so 7 becomes 0, 0, 0, 7. Going through the unsigned
    // type makes the shifts well defined for -1, which gives four 0xff bytes.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
}

void putDouble(std::vector<char> &bytes, std::size_t at, double value)
{
    std::uint64_t bits = 0;
    // Copying the bit pattern, not converting the number, lets NaN and infinity reach the stream
    // unchanged.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>(bits >> (56 - 8 * i));
}

/// A move, a line, a curve (with its two control points) and a line: six
/// elements.
QPainterPath samplePath()
{
    QPainterPath path;
    path.moveTo(1, 2);
    path.lineTo(30, 4);
    path.cubicTo(10, 20, 30, -20, 40, 0);
    path.lineTo(50, 10);
    // Winding is not Qt's default rule, so a fill rule lost on the way would show.
    path.setFillRule(Qt::WindingFill);
    return path;
}

TEST(PainterPathBytes, PathsComeBackAsTheyWere)
{
    for (const QPainterPath &path : {samplePath(), QPainterPath()}) {
        const std::optional<QPainterPath> read = PainterPathBytes::read(PainterPathBytes::write(path));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, path);
        EXPECT_EQ(read->fillRule(), path.fillRule());
    }
    // Writers that could not stream a path wrote no bytes at all.
    const std::optional<QPainterPath> none = PainterPathBytes::read({});
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
}

TEST(PainterPathBytes, RefusesBytesThatQtWouldReadAsAnotherOrAHugePath)
{
    const std::vector<char> good = PainterPathBytes::write(samplePath());
    // The offsets used below hold only for this layout: 4 + 120 + 8 = 132 bytes.
    ASSERT_EQ(good.size(), 4 + 6 * elementSize + 8);
    const std::size_t trailer = typeAt(6);
    // One double holds both kinds of value, since it represents every 32-bit integer exactly. The
    // sample's elements are 0 move, 1 line, 2 curve, 3 and 4 its control data, 5 line, so changing
    // the type of element 3 breaks the curve begun at 2.
    const struct Case {
        const char *name;
        std::size_t at;
        bool isDouble;
        double value;
    } cases[] = {
        {"count far beyond the bytes", 0, false, 0x7fffffff},
        {"one element more than the bytes hold", 0, false, 7},
        {"one element less than the bytes hold", 0, false, 5},
        {"negative count", 0, false, -1},
        {"unknown element type", typeAt(1), false, 7},
        {"path starting with a line", typeAt(0), false, QPainterPath::LineToElement},
        {"curve without its control points", typeAt(3), false, QPainterPath::LineToElement},
        {"control point without its curve", typeAt(1), false, QPainterPath::CurveToDataElement},
        {"curve at the end", typeAt(5), false, QPainterPath::CurveToElement},
        {"undefined coordinate", xAt(1), true, std::numeric_limits<double>::quiet_NaN()},
        {"infinite coordinate", xAt(2) + 8, true, std::numeric_limits<double>::infinity()},
        {"coordinate a path does not take", xAt(4), true, 1e200},
        {"subpath start past the path", trailer, false, 6},
        {"negative subpath start", trailer, false, -1},
        {"unknown fill rule", trailer + 4, false, 2},
    };
    for (const Case &c : cases) {
        std::vector<char> bytes = good;
        if (c.isDouble)
            putDouble(bytes, c.at, c.value);
        else
            putInt32(bytes, c.at, static_cast<std::int32_t>(c.value));
        EXPECT_FALSE(PainterPathBytes::read(bytes).has_value()) << c.name;
    }
    // 3 bytes cannot even hold the count; 131 and 133 miss the exact length by one on either side.
    for (const std::size_t size : {std::size_t(3), good.size() - 1, good.size() + 1}) {
        std::vector<char> bytes = good;
        bytes.resize(size);
        EXPECT_FALSE(PainterPathBytes::read(bytes).has_value()) << size << " bytes";
    }
}

} // namespace
