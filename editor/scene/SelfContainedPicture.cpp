#include "scene/SelfContainedPicture.h"

#include "common/RegularFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <array>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SelfContainedPicture", text);
}

bool isSvgFormat(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

/// The format that the content of the bytes shows, or empty.
QByteArray contentFormat(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

/// Ends the inflation however the unpacking ends.
class Inflation {
public:
    Inflation() { _ready = inflateInit2(&_stream, 16 + MAX_WBITS) == Z_OK; }
    ~Inflation()
    {
        if (_ready)
            inflateEnd(&_stream);
    }
    Inflation(const Inflation &) = delete;
    Inflation &operator=(const Inflation &) = delete;

    bool ready() const { return _ready; }
    z_stream &stream() { return _stream; }

private:
    z_stream _stream{};
    bool _ready = false;
};

/// The bytes of a gzip-compressed SVG unpacked, the others as they are. The
/// unpacked text is held to the size of a picture file, so that a small file
/// cannot unpack without end.
std::optional<QByteArray> unpacked(const QByteArray &bytes, QString &reason)
{
    if (!bytes.startsWith("\x1f\x8b"))
        return bytes;
    Inflation inflation;
    z_stream &stream = inflation.stream();
    if (!inflation.ready() || bytes.size() > SelfContainedPicture::maxFileBytes) {
        reason = tr("it cannot be unpacked");
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray text;
    std::array<char, 64 * 1024> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.data(), static_cast<qsizetype>(chunk.size() - stream.avail_out));
        if (text.size() > SelfContainedPicture::maxFileBytes) {
            reason = tr("it unpacks to more than %1").arg(RegularFile::sizeText(SelfContainedPicture::maxFileBytes));
            return std::nullopt;
        }
    }
    if (status != Z_STREAM_END) {
        reason = tr("its compressed data is damaged");
        return std::nullopt;
    }
    return text;
}

/// An embedded picture as a data: URL that every reader decodes the same
/// way, or nothing when it is not a bitmap or exceeds the pixels left.
std::optional<QString> embeddedBitmap(QStringView reference, qint64 &pixelsLeft)
{
    const std::optional<QByteArray> payload = SelfContainedPicture::dataUrlPayload(reference);
    if (!payload)
        return std::nullopt;
    const QByteArray format = contentFormat(*payload);
    if (format.isEmpty() || isSvgFormat(format))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*payload);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer, format).size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!size.isValid() || pixels > pixelsLeft)
        return std::nullopt;
    pixelsLeft -= pixels;
    return QStringLiteral("data:image/%1;base64,%2")
        .arg(QString::fromLatin1(format), QString::fromLatin1(payload->toBase64()));
}

/// The attributes of an image element without those that name another
/// file; embedded pictures are written back in one plain form.
QXmlStreamAttributes selfContained(const QXmlStreamAttributes &attributes, qint64 &pixelsLeft)
{
    QXmlStreamAttributes kept;
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() != u"href") {
            kept.append(attribute);
            continue;
        }
        if (const std::optional<QString> embedded = embeddedBitmap(attribute.value(), pixelsLeft))
            kept.append(attribute.qualifiedName().toString(), *embedded);
    }
    return kept;
}

} // namespace

std::optional<QByteArray> SelfContainedPicture::file(const QString &fileName, QString &reason)
{
    return RegularFile::read(fileName, maxFileBytes, reason);
}

std::optional<QByteArray> SelfContainedPicture::svg(const QByteArray &bytes, QString &reason)
{
    const std::optional<QByteArray> text = unpacked(bytes, reason);
    if (!text)
        return std::nullopt;
    QByteArray cleaned;
    cleaned.reserve(text->size());
    QXmlStreamReader reader(*text);
    // Names are copied as the file writes them, prefixes included, so the SVG
    // reader sees the document it would have seen, less the references.
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&cleaned);
    qint64 pixelsLeft = maxEmbeddedPixels;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (!reader.isStartElement()) {
            writer.writeCurrentToken(reader);
            continue;
        }
        writer.writeStartElement(reader.qualifiedName().toString());
        // Whatever its prefix: the SVG reader knows elements by their local names.
        writer.writeAttributes(reader.name() == u"image" ? selfContained(reader.attributes(), pixelsLeft)
                                                         : reader.attributes());
    }
    if (reader.hasError()) {
        reason = tr("it is not well-formed XML: %1").arg(reader.errorString());
        return std::nullopt;
    }
    return cleaned;
}

QImage SelfContainedPicture::image(const QByteArray &bytes, const QByteArray &formatHint, qint64 maxPixels,
                                   QString &reason)
{
    QByteArray content = bytes;
    QByteArray format = contentFormat(content);
    if (format.isEmpty())
        format = formatHint.toLower();
    if (isSvgFormat(format)) {
        const std::optional<QByteArray> cleaned = svg(content, reason);
        if (!cleaned)
            return {};
        content = *cleaned;
        format = "svg";
    }
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only the reader of that format: another one chosen by content could
    // be the SVG reader, with a document not cleaned above.
    reader.setAutoDetectImageFormat(false);
    const QSize announced = reader.size();
    const QString tooLarge = tr("the picture has more than %1 pixels").arg(maxPixels);
    if (announced.isValid() && qint64(announced.width()) * announced.height() > maxPixels) {
        reason = tooLarge;
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        reason = reader.errorString();
        return {};
    }
    if (qint64(image.width()) * image.height() > maxPixels) {
        reason = tooLarge;
        return {};
    }
    return image;
}

std::optional<QByteArray> SelfContainedPicture::dataUrlPayload(QStringView url)
{
    const QStringView trimmed = url.trimmed();
    if (!trimmed.startsWith(u"data:", Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = trimmed.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QStringView header = trimmed.mid(5, comma - 5);
    const QByteArray payload = QByteArray::fromPercentEncoding(trimmed.mid(comma + 1).toUtf8());
    return header.endsWith(u";base64", Qt::CaseInsensitive) ? QByteArray::fromBase64(payload) : payload;
}
