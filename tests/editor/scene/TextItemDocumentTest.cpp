/*
 * Checks that a text item draws only what its HTML carries inside itself. The HTML goes in through
 * the item, the item is painted into an image, and coloured pixels are counted: red would come
 * from a named file, black from the text. Pictures named elsewhere show a placeholder while their
 * names stay in the HTML, and a copied item must keep the same behaviour.
 */
#include "scene/TextItemDocument.h"

#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "scene/DiagramItemText.h"
#include "support/TestEnvironment.h"

#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

TEST(TextItemDocument, ATextShowsNoResourceItsHtmlNames)
{
    const HangGuard guard("a text naming a FIFO");
    TempDir dir;
    // Relative names would be found from here.
    const ScopedWorkingDirectory beside(dir.path());
    for (const NamedResource &n : namedResources(dir)) {
        SCOPED_TRACE(n.name);
        DiagramItemText item;
        item.setHtml(n.html);
        item.setTextWidth(300);
        const QImage image = painted(item);
        EXPECT_EQ(pixelsOf(image, Qt::red), 0);
        // Without any black the missing red would prove nothing, as the item might not have been
        // painted at all.
        EXPECT_GT(pixelsOf(image, Qt::black), 0);
        if (!n.picture.isEmpty()) {
            // Asks the document itself, since a picture that failed to load would also show no
            // red.
            const QVariant shown = item.document()->resource(QTextDocument::ImageResource, QUrl(n.picture));
            EXPECT_EQ(shown.value<QImage>(), TextItemDocument::placeholder());
            // The HTML still names it, so that saving keeps it.
            EXPECT_TRUE(item.toHtml().contains(n.picture.toHtmlEscaped()));
        }
    }
}

TEST(TextItemDocument, EmbeddedBitmapsShowAndEmbeddedSvgReadsNoFileEither)
{
    TempDir dir;
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red, 30, 20));
    const struct {
        const char *name;
        QString source;
        QColor shown;
    } cases[] = {
        {"a PNG", dataUrl(pngBytes(Qt::green, 30, 20), "image/png"), Qt::green},
        {"an SVG naming a file", dataUrl(svgDrawing(svgImage(red)), "image/svg+xml"), Qt::blue},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DiagramItemText item;
        item.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(c.source));
        const QImage image = painted(item);
        EXPECT_GT(pixelsOf(image, c.shown), 0);
        EXPECT_EQ(pixelsOf(image, Qt::red), 0);
    }
}

TEST(TextItemDocument, ACopyHasTheTextAndTheSameRule)
{
    const HangGuard guard("a copied text naming a FIFO");
    TempDir dir;
    const QString fifo = fifoIn(dir, "fifo");
    auto source = std::make_unique<DiagramItemText>();
    source->setHtml(QStringLiteral("<p><b>bold</b> <img src=\"%1\"></p>").arg(fifo));
    // Margin and font differ from Qt's defaults, so a copy that took over only the HTML would be
    // noticed.
    source->document()->setDocumentMargin(7);
    QFont font("Serif");
    font.setPointSize(17);
    source->document()->setDefaultFont(font);
    source->setTextWidth(150);
    std::unique_ptr<DiagramItem> copy(source->clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemText *>(copy.get());
    ASSERT_NE(copied, nullptr);
    // A plain QTextDocument would load local files by itself, so the copy needs this document type
    // and not just equal content.
    EXPECT_NE(qobject_cast<TextItemDocument *>(copied->document()), nullptr);
    EXPECT_EQ(copied->toHtml(), source->toHtml());
    EXPECT_EQ(copied->document()->documentMargin(), 7);
    EXPECT_EQ(copied->document()->defaultFont(), font);
    EXPECT_EQ(copied->textWidth(), 150);
    // Both paint the FIFO's picture, so this also runs the loading rule on the copy.
    EXPECT_EQ(painted(*copied), painted(*source));
}

} // namespace
