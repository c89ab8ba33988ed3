#include "archive/PainterPathBytes.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr QDataStream::Version streamVersion = QDataStream::Qt_4_6;

// Qt_4_6 streams: a 32-bit count, then per element a 32-bit type and two
// doubles, then the 32-bit subpath start and fill rule; big-endian.
constexpr std::size_t countSize = 4;
constexpr std::size_t elementSize = 4 + 8 + 8;
constexpr std::size_t trailerSize = 4 + 4;

// Qt ignores points beyond this magnitude when a path is built, and drops a
// streamed path that holds one.
constexpr double largestCoordinate = 1e128;

/// Reads the big-endian values of the bytes in order; the caller has checked
/// that they are there.
class BigEndianBytes {
public:
    explicit BigEndianBytes(const std::vector<char> &bytes) : _bytes(bytes) {}

    std::int32_t int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(next(4))); }

    double float64()
    {
        const std::uint64_t bits = next(8);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    std::uint64_t next(std::size_t size)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<unsigned char>(_bytes[_at++]);
        return value;
    }

    const std::vector<char> &_bytes;
    std::size_t _at = 0;
};

bool isValidCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) < largestCoordinate;
}

/// Whether the next element must be a control point of the curve before: a
/// curve's two control points follow it at once.
bool controlPointDue(std::int32_t previous, std::int32_t beforePrevious)
{
    return previous == QPainterPath::CurveToElement
           || (previous == QPainterPath::CurveToDataElement && beforePrevious == QPainterPath::CurveToElement);
}

/// Whether an element of the type may stand after the two before it.
bool followsInOrder(std::int32_t type, std::int32_t previous, std::int32_t beforePrevious)
{
    if (type == QPainterPath::CurveToDataElement)
        return controlPointDue(previous, beforePrevious);
    return !controlPointDue(previous, beforePrevious)
           && (type == QPainterPath::MoveToElement || type == QPainterPath::LineToElement
               || type == QPainterPath::CurveToElement);
}

bool holdsPath(const std::vector<char> &bytes)
{
    if (bytes.size() < countSize)
        return false;
    BigEndianBytes in(bytes);
    const std::int32_t count = in.int32();
    if (count == 0)
        return bytes.size() == countSize;
    // The count must be that of the elements the bytes hold, before anything
    // is made of it.
    if (count < 0 || bytes.size() != countSize + static_cast<std::size_t>(count) * elementSize + trailerSize)
        return false;
    std::int32_t previous = -1;
    std::int32_t beforePrevious = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t type = in.int32();
        // A path starts with a move.
        const bool inOrder = i == 0 ? type == QPainterPath::MoveToElement
                                    : followsInOrder(type, previous, beforePrevious);
        if (!inOrder || !isValidCoordinate(in.float64()) || !isValidCoordinate(in.float64()))
            return false;
        beforePrevious = previous;
        previous = type;
    }
    if (controlPointDue(previous, beforePrevious))
        return false;
    const std::int32_t subpathStart = in.int32();
    const std::int32_t fillRule = in.int32();
    return subpathStart >= 0 && subpathStart < count && (fillRule == Qt::OddEvenFill || fillRule == Qt::WindingFill);
}

} // namespace

std::vector<char> PainterPathBytes::write(const QPainterPath &path)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << path;
    return std::vector<char>(bytes.begin(), bytes.end());
}

std::optional<QPainterPath> PainterPathBytes::read(const std::vector<char> &bytes)
{
    if (bytes.empty())
        return QPainterPath();
    if (!holdsPath(bytes))
        return std::nullopt;
    const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QDataStream stream(data);
    stream.setVersion(streamVersion);
    QPainterPath path;
    stream >> path;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    return path;
}
