/*
 * Puts SVG and bitmap bytes through the picture reader and checks that what comes back draws
 * correctly with nothing fetched from other files. The tests build their input in memory or in a
 * temporary directory, then render the result and read single pixels, so they judge what would be
 * seen as well as the text of the SVG. Refused input gives an empty optional or a null image, with
 * the cause in the reason argument. The size, pixel and element limits are tried at or just around
 * the boundary.
 */
#include "scene/SelfContainedPicture.h"

#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "support/TestEnvironment.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

/// The SVG drawn 40 by 40 on white.
QImage rendered(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    // An SVG that Qt rejects would leave the image plain white, which several cases expect in the
    // lower half, so validity is checked on its own.
    EXPECT_TRUE(renderer.isValid());
    QImage image(40, 40, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the fill gives places the SVG leaves undrawn a known
    // colour.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

TEST(SelfContainedPicture, AnSvgKeepsItsDrawingAndEmbeddedBitmapsButReadsNoOtherFile)
{
    // Opening a FIFO for reading waits for a writer and none comes here, so code that followed the
    // name would block rather than fail an expectation.
    const HangGuard guard("an SVG image naming a FIFO");
    TempDir dir;
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red));
    const QString fifo = fifoIn(dir, "fifo");
    // An embedded SVG would go through the SVG reader again, unchecked.
    const QByteArray nested = svgDrawing(svgImage(red));
    const struct {
        const char *name;
        QString body;
        // Colour expected at (20, 30), where the image would be drawn: white when it was dropped,
        // green when an embedded bitmap was kept.
        QColor lowerHalf;
    } cases[] = {
        {"a path", svgImage(red), Qt::white},
        {"a file URL", svgImage("file://" + red), Qt::white},
        {"a FIFO", svgImage(fifo), Qt::white},
        {"a path by another prefix and plain href",
         QStringLiteral("<g xmlns:l=\"http://www.w3.org/1999/xlink\"><image x=\"0\" y=\"20\" width=\"40\" height=\"20\""
                        " l:href=\"%1\" href=\"%1\"/></g>")
             .arg(red),
         Qt::white},
        {"an embedded bitmap", svgImage(dataUrl(pngBytes(Qt::green), "image/png")), Qt::green},
        {"an embedded bitmap of another declared type", svgImage(dataUrl(pngBytes(Qt::green), "image/jpeg")),
         Qt::green},
        {"an embedded SVG", svgImage(dataUrl(nested, "image/svg+xml")), Qt::white},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        const std::optional<QByteArray> svg = SelfContainedPicture::svg(svgDrawing(c.body), reason);
        // The lines below dereference the result, so a refusal has to end the test here.
        ASSERT_TRUE(svg) << reason.toStdString();
        // A name left in the text could still be followed by the next reader of the SVG, even if
        // this rendering shows nothing of it.
        EXPECT_FALSE(svg->contains("red.png"));
        EXPECT_FALSE(svg->contains("fifo"));
        const QImage image = rendered(*svg);
        // Dropping an image must leave the rest of the drawing alone, here its blue square.
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(20, 30), c.lowerHalf);
        EXPECT_EQ(pixelsOf(image, Qt::red), 0);
    }
}

TEST(SelfContainedPicture, NamesAndPrefixesStayAsTheFileWritesThem)
{
    // The prefix, the comment and the Latin-1 declaration each differ from what a plain rewrite
    // would produce. The rectangle gets its blue only through the style sheet, so the pixel check
    // also shows that class and rule still match.
    const QByteArray prefixed =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- by hand -->\n"
        "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
        "<s:style>.c { fill: #0000ff }</s:style><s:rect class=\"c\" width=\"20\" height=\"20\"/>"
        "<s:text x=\"0\" y=\"39\">\xe9</s:text></s:svg>";
    QString reason;
    const std::optional<QByteArray> svg = SelfContainedPicture::svg(prefixed, reason);
    ASSERT_TRUE(svg) << reason.toStdString();
    EXPECT_TRUE(svg->contains("<s:rect class=\"c\""));
    // The single byte E9 comes back as the two UTF-8 bytes C3 A9.
    EXPECT_TRUE(svg->contains(QString::fromLatin1("\xe9").toUtf8()));
    EXPECT_EQ(rendered(*svg).pixelColor(5, 5), QColor(Qt::blue));
}

TEST(SelfContainedPicture, CompressedSvgIsUnpackedUpToTheSvgLimit)
{
    const QByteArray drawing = svgDrawing(QString());
    const struct {
        const char *name;
        QByteArray bytes;
        // Start of the expected reason, or empty when the SVG is to be taken. A prefix is enough
        // because the reason for malformed XML goes on after the colon.
        const char *reason;
    } cases[] = {
        {"compressed", gzipped(drawing), ""},
        {"damaged", gzipped(drawing).left(30), "its compressed data is damaged"},
        // Zeros after the end tag: well-formed XML would not allow them, but
        // the unpacking stops before the XML is read.
        {"unpacking past the limit", gzipped(drawing, SelfContainedPicture::maxSvgBytes), "it unpacks to more than 8 MiB"},
        {"plain text past the limit", drawing + QByteArray(SelfContainedPicture::maxSvgBytes, ' '),
         "it is larger than 8 MiB"},
        {"not XML", "<svg><unclosed", "it is not well-formed XML: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        const std::optional<QByteArray> svg = SelfContainedPicture::svg(c.bytes, reason);
        if (*c.reason) {
            EXPECT_FALSE(svg);
            EXPECT_TRUE(reason.startsWith(QString::fromLatin1(c.reason))) << reason.toStdString();
        } else {
            ASSERT_TRUE(svg) << reason.toStdString();
            EXPECT_EQ(rendered(*svg).pixelColor(5, 5), QColor(Qt::blue));
        }
    }
}

TEST(SelfContainedPicture, ImagesAreBitmapsOrCleanedSvgWithinThePixelLimit)
{
    TempDir dir;
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red));
    QString reason;
    // The bytes decide, not the format name: PNG data called "svg" is still decoded. Its 6 by 4
    // pixels make 24, so a picture exactly at the limit passes.
    const QImage bitmap = SelfContainedPicture::image(pngBytes(Qt::green, 6, 4), "svg", 24, reason);
    ASSERT_FALSE(bitmap.isNull()) << reason.toStdString();
    EXPECT_EQ(bitmap.size(), QSize(6, 4));
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(Qt::green));

    EXPECT_TRUE(SelfContainedPicture::image(pngBytes(Qt::green, 6, 4), "png", 23, reason).isNull());
    EXPECT_EQ(reason, "the picture has more than 23 pixels");

    // Here an SVG is called "png", and 40 by 40 pixels exactly meet the limit of 1600.
    const QImage svg = SelfContainedPicture::image(svgDrawing(svgImage(red)), "png", 1600, reason);
    ASSERT_FALSE(svg.isNull()) << reason.toStdString();
    EXPECT_EQ(svg.size(), QSize(40, 40));
    // The blue square covers 20 by 20 pixels, hence 400.
    EXPECT_EQ(pixelsOf(svg, Qt::blue), 400);
    EXPECT_EQ(pixelsOf(svg, Qt::red), 0);

    EXPECT_TRUE(SelfContainedPicture::image("not a picture", "png", 1600, reason).isNull());
    EXPECT_FALSE(reason.isEmpty());
}

TEST(SelfContainedPicture, DataUrlsGiveTheirBytes)
{
    // Scheme and base64 marker match in either case, and spaces around or inside the data are
    // skipped. Without base64 the data is percent-decoded to raw bytes, so %C3%BC gives two bytes.
    // A missing comma, or "data:" further along in a path, means no payload.
    const struct {
        QString url;
        std::optional<QByteArray> payload;
    } cases[] = {
        {"data:image/png;base64,aGVsbG8=", QByteArray("hello")},
        {" DATA:text/plain;BASE64,aGVs bG8= ", QByteArray("hello")},
        {"data:,a%20b", QByteArray("a b")},
        {"data:text/plain;charset=utf-8,%C3%BC", QByteArray("\xc3\xbc")},
        {"data:image/png;base64", std::nullopt},
        {"/tmp/data:,x", std::nullopt},
        {"file:///tmp/x.png", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SelfContainedPicture::dataUrlPayload(c.url), c.payload) << c.url.toStdString();
}

TEST(SelfContainedPicture, SvgThatWouldDrawTooManyElementsIsRefusedBeforeQtReadsIt)
{
    const QByteArray square = "<rect width=\"1\" height=\"1\"/>";
    // Left open on purpose; each case adds its content and the end tag.
    const QByteArray open = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">";
    const struct {
        const char *name;
        QByteArray svg;
        // The whole expected reason, or empty when the SVG is to be taken. Doubling 30 times asks
        // for over a billion copies from a short file, so the count must multiply or stop early.
        // The root element counts too: the limit less one square, plus the root, is exactly at the
        // limit.
        const char *reason;
    } cases[] = {
        {"uses doubling 30 levels deep", svgDoublingUses(30), "it would draw more than 131072 elements"},
        {"uses doubling 15 levels deep", svgDoublingUses(15), "it would draw more than 131072 elements"},
        {"uses doubling 14 levels deep", svgDoublingUses(14), ""},
        {"a pattern filling through itself",
         open + "<defs><pattern id=\"p\" width=\"2\" height=\"2\"><rect width=\"1\" height=\"1\" fill=\"url(#p)\"/>"
                "</pattern></defs><rect width=\"9\" height=\"9\" style=\"fill: url(#p)\"/></svg>",
         "its elements draw themselves through their references"},
        {"elements past the limit", open + square.repeated(SelfContainedPicture::maxDrawnElements) + "</svg>",
         "it would draw more than 131072 elements"},
        {"elements at the limit", open + square.repeated(SelfContainedPicture::maxDrawnElements - 1) + "</svg>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        const std::optional<QByteArray> svg = SelfContainedPicture::svg(c.svg, reason);
        // On success the reason has to stay empty as well, which the exact comparison below
        // checks.
        EXPECT_EQ(svg.has_value(), !*c.reason);
        EXPECT_EQ(reason, QString::fromLatin1(c.reason));
    }
}

} // namespace
