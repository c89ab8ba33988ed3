#ifndef VAXLOR_EDITOR_SCENE_SELFCONTAINEDPICTURE_H
#define VAXLOR_EDITOR_SCENE_SELFCONTAINEDPICTURE_H

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringView>

#include <optional>

/// Pictures read from bytes that reach no other file. A drawing travels by
/// mail with its pictures, so neither the drawing nor a picture may make the
/// editor read what they name: an SVG keeps only the pictures it embeds
/// (data: URLs), and those must be bitmaps, since an embedded SVG would be
/// read by the SVG reader again without this check.
class SelfContainedPicture {
public:
    /// The largest picture file the picture items read: Qt's image readers
    /// decode no picture of more than 128 MB (QImageReader's allocation
    /// limit), and no file of a picture they can show is larger.
    static constexpr qint64 maxFileBytes = qint64(128) << 20;
    /// The pixels that the embedded pictures of one SVG or one text may have
    /// together: 64 MB as 32-bit pixels, a photograph of 16 megapixels.
    static constexpr qint64 maxEmbeddedPixels = qint64(16) << 20;

    /// The SVG text of one picture, unpacked: Qt's SVG reader takes some 80
    /// nanoseconds a byte of a long attribute or text (it appends a token a
    /// character at a time), so that this much is read within a second. An
    /// SVG drawing of a diagram, a logo or a figure is kilobytes, a detailed
    /// map a few megabytes.
    static constexpr qint64 maxSvgBytes = qint64(8) << 20;
    /// The elements that drawing one SVG visits, every element that a <use>
    /// or a url(#...) reference draws again counted each time: Qt draws and
    /// measures every one of them, some microseconds each (this many take
    /// about half a second), and a group that uses the group below it twice,
    /// 30 levels deep, is a billion. The largest drawings people make
    /// (maps, schematics) have tens of thousands of elements.
    static constexpr qint64 maxDrawnElements = qint64(1) << 17;

    /// The bytes of a picture file that the drawing names, or nothing with
    /// the reason (see RegularFile).
    static std::optional<QByteArray> file(const QString &fileName, QString &reason);

    /// The SVG text of the bytes (unpacked when compressed) with every
    /// reference of an image element to another file removed, and embedded
    /// pictures kept while they are bitmaps within the pixel budget; nothing,
    /// with the reason, when the bytes are not well-formed XML or would draw
    /// more than maxDrawnElements elements, or elements that draw themselves.
    static std::optional<QByteArray> svg(const QByteArray &bytes, QString &reason);

    /// The picture of the bytes in the format their content shows (the hint,
    /// a file suffix, only where the content shows none): a bitmap, or an SVG
    /// drawn at its own size after svg(). A null image, with the reason,
    /// when it is none of these or has more than maxPixels pixels.
    static QImage image(const QByteArray &bytes, const QByteArray &formatHint, qint64 maxPixels, QString &reason);

    /// The bytes a data: URL carries, or nothing when the text is not one.
    static std::optional<QByteArray> dataUrlPayload(QStringView url);
};

#endif
