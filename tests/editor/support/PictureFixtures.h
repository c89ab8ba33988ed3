#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_PICTUREFIXTURES_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_PICTUREFIXTURES_H

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class QGraphicsItem;

namespace vaxlor::test {

class TempDir;

/// A PNG picture of one colour.
QByteArray pngBytes(const QColor &colour, int width = 6, int height = 4);
/// A data: URL carrying the bytes in base 64.
QString dataUrl(const QByteArray &bytes, const char *mediaType);
/// An SVG drawing 40 by 40 with a blue square at its top left, then the body.
QByteArray svgDrawing(const QString &body);
/// The SVG image element drawing what the reference names in the lower half.
QString svgImage(const QString &reference);
/// An SVG whose group i holds two uses of group i - 1, down to one square:
/// drawing the top group draws 2^levels squares, and three times as many
/// elements with the groups and uses.
QByteArray svgDoublingUses(int levels);
/// The bytes gzip-compressed; a run of zeros follows them when asked for.
QByteArray gzipped(const QByteArray &bytes, qint64 zerosAfter = 0);
/// Writes the bytes to a file of the directory; its path.
QString writtenFile(const TempDir &dir, const char *name, const QByteArray &bytes);
/// A FIFO in the directory, with no writer; its path.
QString fifoIn(const TempDir &dir, const char *name);
/// HTML naming a resource in one of the ways a text can: a picture, a
/// background or a style sheet, by a path, a relative name (to be found
/// from the directory) or a URL, or a FIFO or a device. Each paints red
/// where it is read.
struct NamedResource {
    const char *name;
    QString html;
    /// The picture the HTML names, if it names one.
    QString picture;
};
std::vector<NamedResource> namedResources(const TempDir &dir);

/// What the item paints, on white.
QImage painted(QGraphicsItem &item);
/// How many pixels of the image have nearly that colour.
int pixelsOf(const QImage &image, const QColor &colour);

} // namespace vaxlor::test

#endif
