/*
 * Checks a diagram item that shows a picture file: when a name and its pixmap are taken over or
 * refused, and how the item moves, clones and is deleted. A name can come from a file prompt, the
 * constructor or the dialog's open button. A prompt needs its answer queued first, which for
 * DiagramItemPixmap(false) means before construction. The pictures are small PNG files written
 * into a TempDir, so sizes and tooltips can be worked out by hand.
 */
#include "scene/DiagramItemPixmap.h"

#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "support/TestEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

QString imageFile(const TempDir &dir, const char *name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString fileName = pathIn(dir, name);
    // A failed save is reported but does not stop the test, so size checks further on may then
    // fail as a consequence.
    EXPECT_TRUE(image.save(fileName, "PNG"));
    return fileName;
}

TEST(DiagramItemPixmap, BuiltWithoutOpenAsksNothingAndShowsNothing)
{
    ScriptedPrompts prompts;
    // Passing true leaves the item empty; passing false makes the constructor itself ask for a
    // file.
    DiagramItemPixmap item(true);
    EXPECT_TRUE(item.pixmap().isNull());
    EXPECT_TRUE(item.filename().isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(item.graphicsItem(), &item);
    EXPECT_TRUE(item.flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(item.flags() & QGraphicsItem::ItemSendsScenePositionChanges);
    EXPECT_EQ(item.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/frame_image.png").pixmap(16).toImage());
}

// A selectable pixmap item's bounding rectangle reaches half a pixel beyond
// the picture on every side, and tooltips show that rectangle.
TEST(DiagramItemPixmap, OpeningStoresTheNameOnlyWhenThePictureLoads)
{
    TempDir dir;
    const QString first = imageFile(dir, "first.png", QSize(20, 10), Qt::red);
    const QString notAnImage = writtenFile(dir, "notes.png", "plain words");
    ScriptedPrompts prompts;
    prompts.answerFileName(first);
    DiagramItemPixmap item(false);
    ASSERT_EQ(prompts.shown("openFileName").size(), 1u);
    EXPECT_EQ(prompts.shown("openFileName")[0].title, "Open Pixmap file");
    EXPECT_EQ(item.filename(), first);
    EXPECT_EQ(item.pixmap().size(), QSize(20, 10));
    EXPECT_EQ(item.toolTip(), "Pixmap in (X:-0.5,Y:-0.5),(X:20.5,Y:10.5)");

    struct Case {
        QString answer;
        bool warns;
    };
    // The first file has a .png name but holds text, the second does not exist, and the null
    // string stands for a cancelled prompt, which is no error and gives no warning. In each case
    // the item keeps the picture and name it had.
    const Case cases[] = {
        {notAnImage, true}, {pathIn(dir, "missing.png"), true}, {QString(), false}};
    for (const Case &c : cases) {
        ScriptedPrompts attempt;
        attempt.answerFileName(c.answer);
        item.open();
        EXPECT_EQ(item.filename(), first) << c.answer.toStdString();
        EXPECT_EQ(item.pixmap().size(), QSize(20, 10));
        ASSERT_EQ(attempt.shown("warning").size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(attempt.shown("warning")[0].title, "Open Pixmap file");
            EXPECT_TRUE(attempt.shown("warning")[0].text.startsWith("Could not read " + c.answer));
        }
    }
}

TEST(DiagramItemPixmap, OpenFileReadsOnlyRegularFilesAndSaysWhy)
{
    // Opening a FIFO for reading normally blocks until something opens it for writing, so the kind
    // of file has to be found out before it is opened.
    const HangGuard guard("opening a FIFO as a pixmap");
    TempDir dir;
    const QString first = imageFile(dir, "first.png", QSize(20, 10), Qt::red);
    DiagramItemPixmap item(first);
    const struct {
        QString answer;
        const char *reason;
    } cases[] = {
        {fifoIn(dir, "fifo.png"), "it is a FIFO, not a regular file"},
        {pathIn(dir, ""), "it is a directory, not a regular file"},
        {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
    };
    for (const auto &c : cases) {
        ScriptedPrompts attempt;
        attempt.answerFileName(c.answer);
        item.open();
        EXPECT_EQ(item.filename(), first);
        EXPECT_EQ(item.pixmap().size(), QSize(20, 10));
        ASSERT_EQ(attempt.shown("warning").size(), 1u);
        EXPECT_EQ(attempt.shown("warning")[0].text,
                  "Could not read " + c.answer + " as a picture: " + QString::fromLatin1(c.reason));
    }
}

TEST(DiagramItemPixmap, AStoredNameIsKeptEvenWhenItsFileIsGone)
{
    TempDir dir;
    const QString picture = imageFile(dir, "p.png", QSize(4, 6), Qt::blue);
    DiagramItemPixmap stored(picture);
    EXPECT_EQ(stored.pixmap().size(), QSize(4, 6));
    EXPECT_EQ(stored.toolTip(), "Pixmap in (X:-0.5,Y:-0.5),(X:4.5,Y:6.5)");
    const QString gone = picture + ".old";
    // Unlike open(), the constructor that takes a name keeps it when nothing can be loaded, so an
    // item can have a filename and a null pixmap at once.
    DiagramItemPixmap missing(gone);
    EXPECT_TRUE(missing.pixmap().isNull());
    EXPECT_EQ(missing.filename(), gone);
}

TEST(DiagramItemPixmap, TheDialogShowsTheNameAndOpenFileLoadsAtOnce)
{
    TempDir dir;
    const QString first = imageFile(dir, "a.png", QSize(8, 8), Qt::red);
    const QString second = imageFile(dir, "b.png", QSize(30, 5), Qt::green);
    ScriptedPrompts prompts;
    DiagramItemPixmap item(first);
    item.setPos(100, 50);
    editProperties(item, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Pixmap Properties");
        // Text typed into the name field does not reach the item, even on OK; a different picture
        // has to come through the open button.
        setField(dialog, "lineEditFilename", "typed.png");
    });
    EXPECT_EQ(item.filename(), first);
    EXPECT_EQ(item.toolTip(), "Pixmap in (X:99.5,Y:49.5),(X:108.5,Y:58.5)");

    // The open button changes the item while the dialog is still up, so rejecting the dialog
    // afterwards does not bring the first picture back.
    editProperties(
        item, prompts,
        [&prompts, &second](QDialog &dialog) {
            prompts.answerFileName(second);
            click(dialog, "openButton");
        },
        QDialog::Rejected);
    EXPECT_EQ(item.filename(), second);
    EXPECT_EQ(item.pixmap().size(), QSize(30, 5));
    EXPECT_EQ(item.dialog(), nullptr);
    EXPECT_EQ(item._ui.openButton, nullptr);
}

TEST(DiagramItemPixmap, MovingUpdatesLinksAndTooltipAndACloneKeepsPictureNameAndPlace)
{
    TempDir dir;
    const QString picture = imageFile(dir, "c.png", QSize(10, 20), Qt::black);
    DiagramScene scene;
    auto *item = new DiagramItemPixmap(picture);
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(200, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->setPos(40, 60);
    // The link starts at the picture's centre (5, 10) plus the position (40, 60). The half-pixel
    // margin is equal on opposite sides and does not shift that centre.
    EXPECT_EQ(link->line().p1(), QPointF(45, 70));
    EXPECT_EQ(item->toolTip(), "Pixmap in (X:39.5,Y:59.5),(X:50.5,Y:80.5)");
    EXPECT_EQ(item->sceneRect(), QRectF(39.5, 59.5, 11, 21));

    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemPixmap *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pixmap().toImage(), item->pixmap().toImage());
    EXPECT_EQ(copied->filename(), picture);
    // The position is copied here, whereas clones of path, polygon and rectangle items start at
    // (0, 0).
    EXPECT_EQ(copied->pos(), QPointF(40, 60));
    EXPECT_TRUE(copied->links.empty());
    EXPECT_EQ(copied->scene(), nullptr);

    // This deletes the item, so the pointer must not be used afterwards. The link survives with a
    // null start and stays listed at its other end.
    scene.deleteItem(static_cast<DiagramItem *>(item));
    EXPECT_EQ(link->from(), nullptr);
    EXPECT_EQ(other->links.size(), 1u);
}

} // namespace
