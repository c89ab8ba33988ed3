#include "scene/SelfContainedPicture.h"

#include "common/RegularFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <vector>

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

/// The size that a gzip stream says it unpacks to (its last four bytes, the
/// size modulo 2^32), held to the size of an SVG text.
qsizetype announcedSize(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return 0;
    const auto byte = [&bytes](qsizetype at) { return quint32(quint8(bytes.at(bytes.size() - 4 + at))); };
    const quint32 size = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    return qsizetype(std::min<qint64>(size, SelfContainedPicture::maxSvgBytes + 1));
}

/// The bytes of a gzip-compressed SVG unpacked, the others as they are. The
/// unpacked text is held to the size of an SVG text, so that a small file
/// cannot unpack without end, and is unpacked in place into a buffer of the
/// size the stream announces: a large picture is not copied again and again
/// as its buffer grows.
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
    constexpr qsizetype chunk = 64 * 1024;
    QByteArray text(std::max(announcedSize(bytes), chunk), Qt::Uninitialized);
    qsizetype length = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (length == text.size())
            text.resize(std::min<qint64>(2 * text.size(), SelfContainedPicture::maxSvgBytes + chunk));
        stream.next_out = reinterpret_cast<Bytef *>(text.data() + length);
        stream.avail_out = static_cast<uInt>(std::min(text.size() - length, chunk));
        const uInt room = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        length += qsizetype(room - stream.avail_out);
        if (length > SelfContainedPicture::maxSvgBytes) {
            reason = tr("it unpacks to more than %1").arg(RegularFile::sizeText(SelfContainedPicture::maxSvgBytes));
            return std::nullopt;
        }
    }
    if (status != Z_STREAM_END) {
        reason = tr("its compressed data is damaged");
        return std::nullopt;
    }
    text.truncate(length);
    text.squeeze();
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

/// The ids that the attribute's value draws again: a reference "#id" of an
/// href, and every url(#id) of a paint, clip, mask, marker or style.
void addReferences(const QXmlStreamAttribute &attribute, QHash<QString, qint64> &references)
{
    const QStringView value = attribute.value();
    if (attribute.name() == u"href") {
        if (value.startsWith(u'#'))
            ++references[value.mid(1).trimmed().toString()];
        return;
    }
    for (qsizetype at = value.indexOf(u"url(#"); at >= 0; at = value.indexOf(u"url(#", at)) {
        at += 5;
        const qsizetype end = value.indexOf(u')', at);
        if (end < 0)
            return;
        ++references[value.mid(at, end - at).trimmed().toString()];
        at = end;
    }
}

/// Counts the elements that drawing an SVG visits (see
/// SelfContainedPicture::maxDrawnElements) while the document is read once:
/// each element adds itself and the references of its attributes to the
/// element around it (definitions only themselves), and an element with an
/// id is kept as what a reference to it draws. The references are followed
/// once the whole document is read, each id's count worked out once.
class DrawnElements {
public:
    // The document's own part, around its root element.
    DrawnElements() { _open.push_back({QString(), true, 0, {}}); }

    void start(QStringView name, const QXmlStreamAttributes &attributes)
    {
        Part part;
        // Definitions are drawn only where something refers to them.
        part.drawnInPlace = name != u"defs" && name != u"symbol";
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == u"id")
                part.id = attribute.value().toString();
            addReferences(attribute, part.references);
        }
        _open.push_back(std::move(part));
        ++_written;
    }

    void end()
    {
        if (_open.size() < 2)
            return;
        Part part = std::move(_open.back());
        _open.pop_back();
        if (!part.id.isEmpty() && !_defined.contains(part.id))
            _defined.insert(part.id, {part.elements, part.references});
        Part &around = _open.back();
        around.elements += part.elements;
        if (!part.drawnInPlace)
            return;
        // The larger table takes the smaller one: each reference is moved
        // a number of times that grows with the logarithm of their count.
        if (part.references.size() > around.references.size())
            around.references.swap(part.references);
        for (auto it = part.references.cbegin(); it != part.references.cend(); ++it)
            around.references[it.key()] += it.value();
    }

    /// Elements written so far: more than the limit are refused at once.
    qint64 written() const { return _written; }

    /// The elements drawn, at most one past the limit; nothing when
    /// references draw themselves.
    std::optional<qint64> drawn()
    {
        while (_open.size() > 1)
            end();
        return drawnBy(_open.front().elements, _open.front().references);
    }

private:
    struct Part {
        QString id;
        bool drawnInPlace = true;
        qint64 elements = 1;
        QHash<QString, qint64> references;
    };
    struct Defined {
        qint64 elements = 0;
        QHash<QString, qint64> references;
    };

    static constexpr qint64 beyond = SelfContainedPicture::maxDrawnElements + 1;

    /// The elements that count references draw when each draws each
    /// elements: held just past the limit, without overflow.
    static qint64 times(qint64 count, qint64 each)
    {
        return each == 0 ? 0 : std::min(count, beyond / each + 1) * each;
    }

    std::optional<qint64> drawnBy(qint64 elements, const QHash<QString, qint64> &references)
    {
        qint64 total = elements;
        for (auto it = references.cbegin(); it != references.cend() && total < beyond; ++it) {
            const std::optional<qint64> each = drawnOf(it.key());
            if (!each)
                return std::nullopt;
            total += times(it.value(), *each);
        }
        return std::min(total, beyond);
    }

    /// What a reference to the id draws, each id worked out once, without
    /// recursion: a chain of references can be as long as the file.
    std::optional<qint64> drawnOf(const QString &id)
    {
        if (const auto known = _counted.constFind(id); known != _counted.cend())
            return *known;
        struct Step {
            QString id;
            QHash<QString, qint64>::const_iterator next;
            qint64 total;
        };
        std::vector<Step> path;
        QSet<QString> onPath;
        auto enter = [this, &path, &onPath](const QString &key) {
            const auto found = _defined.constFind(key);
            if (found == _defined.cend()) {
                _counted.insert(key, 0);
                return;
            }
            path.push_back({key, found->references.cbegin(), found->elements});
            onPath.insert(key);
        };
        enter(id);
        while (!path.empty()) {
            Step &step = path.back();
            const Defined &defined = *_defined.constFind(step.id);
            if (step.next == defined.references.cend() || step.total >= beyond) {
                const qint64 total = std::min(step.total, beyond);
                _counted.insert(step.id, total);
                onPath.remove(step.id);
                path.pop_back();
                if (!path.empty()) {
                    Step &caller = path.back();
                    caller.total += times(caller.next.value(), total);
                    ++caller.next;
                }
                continue;
            }
            const QString &target = step.next.key();
            if (onPath.contains(target))
                return std::nullopt;
            if (const auto known = _counted.constFind(target); known != _counted.cend()) {
                step.total += times(step.next.value(), *known);
                ++step.next;
                continue;
            }
            enter(target);
        }
        return _counted.value(id);
    }

    std::vector<Part> _open;
    QHash<QString, Defined> _defined;
    QHash<QString, qint64> _counted;
    qint64 _written = 0;
};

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
    if (text->size() > maxSvgBytes) {
        reason = tr("it is larger than %1").arg(RegularFile::sizeText(maxSvgBytes));
        return std::nullopt;
    }
    QByteArray cleaned;
    cleaned.reserve(text->size());
    // Through a device, the reader decodes the text a piece at a time; given
    // the bytes, it would decode them whole, twice their size, at once.
    QBuffer input;
    input.setData(*text);
    input.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&input);
    // Names are copied as the file writes them, prefixes included, so the SVG
    // reader sees the document it would have seen, less the references.
    reader.setNamespaceProcessing(false);
    QXmlStreamWriter writer(&cleaned);
    qint64 pixelsLeft = maxEmbeddedPixels;
    DrawnElements drawn;
    const QString tooMany = tr("it would draw more than %1 elements").arg(maxDrawnElements);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isEndElement())
            drawn.end();
        // Comments draw nothing, and the SVG reader would read them again.
        if (reader.isComment())
            continue;
        if (!reader.isStartElement()) {
            writer.writeCurrentToken(reader);
            continue;
        }
        drawn.start(reader.name(), reader.attributes());
        if (drawn.written() > maxDrawnElements) {
            reason = tooMany;
            return std::nullopt;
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
    const std::optional<qint64> total = drawn.drawn();
    if (!total) {
        reason = tr("its elements draw themselves through their references");
        return std::nullopt;
    }
    if (*total > maxDrawnElements) {
        reason = tooMany;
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
