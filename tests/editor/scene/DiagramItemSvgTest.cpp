/*
 * Exercises an SVG picture item from choosing a file to drawing, moving and cloning it. Small
 * files written into a temporary folder give known sizes, which then show up in bounds, tooltips
 * and link ends. A file is taken over only after it has been read successfully, so a failed open
 * leaves the earlier name and picture standing. File choices are queued in the scripted prompts
 * before the action that asks for them.
 */
#include "scene/DiagramItemSvg.h"

#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

// Writes a picture that is one red box of the given size and returns its path. The first arg()
// call fills each %1, so width lands in both the document and the box, and the second does the
// same for height. The local QFile closes on return, which flushes the data before an item reads
// it.
QString svgFile(const TempDir &dir, const char *name, int width, int height)
{
    const QString fileName = pathIn(dir, name);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                              "<rect id=\"box\" x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ff0000\"/></svg>")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    return fileName;
}

/// The colour the item paints at its centre.
QColor paintedCentre(DiagramItemSvg &item)
{
    const QRectF bounds = item.boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32);
    // A white ground makes a picture that draws nothing differ from the red one.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    painter.end();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(DiagramItemSvg, TheToolAsksForAFileAndACancelLeavesAnEmptyItem)
{
    ScriptedPrompts prompts;
    // A null name stands for a cancelled file dialog. It must be queued first, because the
    // constructor itself asks.
    prompts.answerFileName(QString());
    DiagramItemSvg item;
    ASSERT_EQ(prompts.shown("openFileName").size(), 1u);
    EXPECT_EQ(prompts.shown("openFileName")[0].title, "Open SVG file");
    EXPECT_TRUE(item.filename().isEmpty());
    EXPECT_TRUE(item.toolTip().isEmpty());
    EXPECT_EQ(item.graphicsItem(), &item);
    EXPECT_TRUE(item.flags() & QGraphicsItem::ItemIsFocusable);

    // With true the constructor does not ask, so the count of shown dialogs stays at one.
    DiagramItemSvg forLoading(true);
    EXPECT_EQ(prompts.shown("openFileName").size(), 1u);
}

TEST(DiagramItemSvg, TheWholeDocumentIsDrawn)
{
    TempDir dir;
    DiagramItemSvg item(svgFile(dir, "red.svg", 40, 20));
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 40, 20));
    // No element is selected, which makes the renderer draw the document as a whole.
    EXPECT_TRUE(item.elementId().isEmpty());
    EXPECT_EQ(paintedCentre(item), QColor(Qt::red));
    EXPECT_EQ(item.toolTip(), "SVG in (X:0,Y:0),(X:40,Y:20)");
}

TEST(DiagramItemSvg, AnUnreadableFileKeepsThePictureAndNameAndWarns)
{
    TempDir dir;
    const QString good = svgFile(dir, "good.svg", 30, 30);
    const QString broken = pathIn(dir, "broken.svg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg><unclosed");
    file.close();
    DiagramItemSvg item(good);
    // Opening a FIFO for reading waits until someone writes to it, so a loader that opened it
    // without looking at its type would hang here.
    const HangGuard guard("opening a FIFO as an SVG picture");
    const struct {
        QString answer;
        QString reason;
    } cases[] = {
        {broken, "it is not well-formed XML: "},
        {pathIn(dir, "none.svg"), "No such file or directory"},
        {fifoIn(dir, "fifo.svg"), "it is a FIFO, not a regular file"},
        {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
    };
    for (const auto &c : cases) {
        // New prompts for each case keep the warnings apart, so exactly one is expected each time.
        ScriptedPrompts prompts;
        prompts.answerFileName(c.answer);
        item.open();
        EXPECT_EQ(item.filename(), good);
        EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 30, 30));
        ASSERT_EQ(prompts.shown("warning").size(), 1u);
        EXPECT_EQ(prompts.shown("warning")[0].title, "Open SVG file");
        // Only the start is compared, since the parser adds its own details after the XML reason.
        EXPECT_TRUE(prompts.shown("warning")[0].text.startsWith("Could not read " + c.answer + " as an SVG picture: "
                                                                + c.reason))
            << prompts.shown("warning")[0].text.toStdString();
    }
}

TEST(DiagramItemSvg, TheDialogShowsTheNameAndOpenFileLoadsAtOnce)
{
    TempDir dir;
    const QString first = svgFile(dir, "a.svg", 10, 10);
    const QString second = svgFile(dir, "b.svg", 50, 5);
    ScriptedPrompts prompts;
    DiagramItemSvg item(first);
    item.setPos(3, 4);
    editProperties(item, prompts, [&first](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "SVG Properties");
        EXPECT_EQ(fieldText(dialog, "lineEditFilename"), first);
        // Typing a name changes nothing, even on OK; a new picture comes only through the open
        // button.
        setField(dialog, "lineEditFilename", "typed.svg");
    });
    EXPECT_EQ(item.filename(), first);
    // The button loads while the dialog is still open, so rejecting the dialog afterwards does not
    // bring the first file back. The 50 by 5 picture at (3,4) then ends at (53,9).
    editProperties(
        item, prompts,
        [&prompts, &second](QDialog &dialog) {
            prompts.answerFileName(second);
            click(dialog, "openButton");
        },
        QDialog::Rejected);
    EXPECT_EQ(item.filename(), second);
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 50, 5));
    EXPECT_EQ(item.toolTip(), "SVG in (X:3,Y:4),(X:53,Y:9)");
    EXPECT_EQ(item.dialog(), nullptr);
}

TEST(DiagramItemSvg, MovingUpdatesLinksAndTooltipAndACloneLoadsTheSameFileInPlace)
{
    TempDir dir;
    const QString picture = svgFile(dir, "c.svg", 20, 40);
    DiagramScene scene;
    auto *item = new DiagramItemSvg(picture);
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(200, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->setPos(10, 10);
    // Half of 20 by 40 is (10,20), and the position adds (10,10).
    EXPECT_EQ(link->line().p1(), QPointF(20, 30));
    EXPECT_EQ(item->toolTip(), "SVG in (X:10,Y:10),(X:30,Y:50)");

    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemSvg *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->filename(), picture);
    EXPECT_EQ(copied->pos(), QPointF(10, 10));
    EXPECT_EQ(copied->boundingRect(), item->boundingRect());
    // Each item has a renderer of its own, so the clone can still draw after its source is
    // deleted. The links stay with the source.
    EXPECT_NE(copied->renderer(), item->renderer());
    EXPECT_TRUE(copied->links.empty());

    scene.deleteItem(static_cast<DiagramItem *>(item));
    EXPECT_EQ(link->from(), nullptr);
    EXPECT_EQ(copied->filename(), picture);
}

} // namespace
