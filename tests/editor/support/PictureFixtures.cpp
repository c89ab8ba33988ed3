/*
 * Builds small pictures, drawings and files as test input, and measures what a graphics item
 * paints. The makers nest: PNG bytes become a data URL, which an SVG image element can name, which
 * goes into a drawing. namedResources instead puts files into a temporary directory and lists HTML
 * texts that refer to them in different ways. painted and pixelsOf then show by colour whether a
 * source reached the screen. The last two functions make input that is short in bytes but large
 * once expanded.
 */
#include "editor/support/PictureFixtures.h"

#include "editor/support/SceneFixtures.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include <sys/stat.h>
#include <zlib.h>

namespace vaxlor::test {

QByteArray pngBytes(const QColor &colour, int width, int height)
{
    // This format has no transparency, so the colour comes back unmixed. A new QImage holds
    // undefined pixels until fill().
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QString dataUrl(const QByteArray &bytes, const char *mediaType)
{
    // The two-argument arg() fills both places in one pass. The bytes "abc" as image/png give
    // "data:image/png;base64,YWJj".
    return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(mediaType), QString::fromLatin1(bytes.toBase64()));
}

QByteArray svgDrawing(const QString &body)
{
    // The blue square is a control: it shows that the drawing itself was rendered, even if the
    // body adds nothing visible.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                          " width=\"40\" height=\"40\"><rect width=\"20\" height=\"20\" fill=\"#0000ff\"/>%1</svg>")
        .arg(body)
        .toUtf8();
}

QString svgImage(const QString &reference)
{
    // Stretching without regard to proportions makes any picture fill the 40 x 20 area below the
    // blue square, 800 pixels at scale 1. Escaping keeps a reference with & or quotes valid inside
    // the attribute.
    return QStringLiteral("<image x=\"0\" y=\"20\" width=\"40\" height=\"20\" preserveAspectRatio=\"none\""
                          " xlink:href=\"%1\"/>")
        .arg(reference.toHtmlEscaped());
}

QString writtenFile(const TempDir &dir, const char *name, const QByteArray &bytes)
{
    const QString fileName = pathIn(dir, name);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes the file, so it is complete when the caller gets its
    // name.
    file.write(bytes);
    return fileName;
}

QString fifoIn(const TempDir &dir, const char *name)
{
    // Opening a FIFO for reading normally blocks until a writer appears, so code that simply opens
    // it hangs. mkfifo fails if the name exists, so namedResources can run only once per
    // directory.
    EXPECT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
    return pathIn(dir, name);
}

std::vector<NamedResource> namedResources(const TempDir &dir)
{
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red, 30, 20));
    const QString css = writtenFile(dir, "red.css", "p { color: #ff0000; background-color: #ff0000 }");
    const QString fifo = fifoIn(dir, "fifo");
    const QString url = QUrl::fromLocalFile(red).toString();
    const QString image = QStringLiteral("<p>before <img src=\"%1\"> after</p>");
    // The third value repeats the src of an img element and is empty for the rows that use another
    // element or a style. Names under .invalid are reserved and never resolve.
    return {
        {"a picture by path", image.arg(red), red},
        {"a picture by file URL", image.arg(url), url},
        {"a picture by relative path", image.arg("red.png"), "red.png"},
        {"a picture that is a FIFO", image.arg(fifo), fifo},
        {"a picture that is a device", image.arg("/dev/null"), "/dev/null"},
        {"a picture on the web", image.arg("http://example.invalid/red.png"), "http://example.invalid/red.png"},
        {"a background", QStringLiteral("<body background=\"%1\"><p>text</p></body>").arg(red), QString()},
        {"a background in a style", QStringLiteral("<p style=\"background-image:url(%1)\">text</p>").arg(red),
         QString()},
        {"a style sheet",
         QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                        "<body><p>text</p></body></html>")
             .arg(css),
         QString()},
    };
}

QImage painted(QGraphicsItem &item)
{
    const QRectF bounds = item.boundingRect();
    // An empty bounding rectangle still gets one pixel, since a painter cannot work on a null
    // image.
    QImage image(bounds.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the top left of the bounds to pixel (0, 0); an item whose bounds start at (-5, -5)
    // would otherwise lose that strip.
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    // Called directly, without a scene or view, so the item's position and its child items play no
    // part.
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Allows for smoothing at edges: for pure red, (240, 15, 15) counts and (239, 0, 0)
            // does not.
            if (std::abs(pixel.red() - colour.red()) < 16 && std::abs(pixel.green() - colour.green()) < 16
                && std::abs(pixel.blue() - colour.blue()) < 16)
                ++count;
        }
    return count;
}

QByteArray svgDoublingUses(int levels)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                     "<defs><rect id=\"g0\" width=\"1\" height=\"1\" fill=\"blue\"/>";
    // Each group uses the one before it twice, so the text grows by one line per level while the
    // drawn squares double: 3 levels draw 8. With 0 levels the single square g0 is drawn.
    for (int i = 1; i <= levels; ++i)
        svg += QStringLiteral("<g id=\"g%1\"><use xlink:href=\"#g%2\"/><use xlink:href=\"#g%2\" x=\"1\"/></g>")
                   .arg(i)
                   .arg(i - 1)
                   .toUtf8();
    return svg + QStringLiteral("</defs><use href=\"#g%1\"/></svg>").arg(levels).toUtf8();
}

QByteArray gzipped(const QByteArray &bytes, qint64 zerosAfter)
{
    z_stream stream{};
    // Adding 16 to the window bits selects a gzip header and trailer instead of the zlib ones.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray packed;
    std::array<char, 64 * 1024> out{};
    const QByteArray zeros(1 << 20, '\0');
    auto feed = [&](const QByteArray &input, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = static_cast<uInt>(input.size());
        // A full output buffer may mean that more is waiting, so deflate runs again until some
        // room is left.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.append(out.data(), static_cast<qsizetype>(out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(bytes, Z_NO_FLUSH);
    // Sends the zeros from one reused block of 1 MiB: 2.5 MiB go out as 1, 1 and 0.5. Zero or a
    // negative count sends none.
    for (qint64 left = zerosAfter; left > 0; left -= zeros.size())
        feed(zeros.left(static_cast<qsizetype>(std::min<qint64>(left, zeros.size()))), Z_NO_FLUSH);
    // Writes out what deflate still holds and the gzip trailer; without it the stream would be cut
    // short.
    feed(QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

} // namespace vaxlor::test
