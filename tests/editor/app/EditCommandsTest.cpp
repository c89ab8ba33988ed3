/*
 * Drives the Edit menu of a main window with scripted answers to its prompts, then checks the
 * scene, the clipboard and the copy history. A test adds items to the scene and its register,
 * selects some, triggers an action and reads back what changed. An answer has to be queued before
 * the action that opens the box. History entries are lists of item pointers, kept once as graphics
 * items and once as diagram items, so much of the checking is about which objects stay alive and
 * who still points at them.
 */
#include "app/MainWindow.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "scene/TextLimits.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

/// Answers the next modal box by clicking its button with that text.
void clickInNextBox(ScriptedPrompts &prompts, const QString &button, QString *boxText = nullptr)
{
    // The lambda runs when the box opens, after this helper has returned. It therefore holds its
    // own copy of the button text, while the string behind boxText has to outlive the action.
    prompts.answerDialog([button, boxText](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog); box && boxText)
            *boxText = box->text();
        // Buttons are found by their visible text, so a reworded button is no longer matched and
        // nothing is clicked.
        for (QAbstractButton *candidate : dialog.findChildren<QAbstractButton *>()) {
            if (candidate->text() == button) {
                candidate->click();
                break;
            }
        }
        return 0;
    });
}

// Gives each test a fresh window with a 200 x 100 scene, an empty clipboard and prompts that can
// be scripted.
class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A small scene keeps the scene image that Copy may take small.
        window._scene->setSceneRect(0, 0, 200, 100);
        // The clipboard belongs to the whole process, so what one test copied would otherwise
        // still be there for the next test's Paste.
        QGuiApplication::clipboard()->clear();
    }

    // Puts a top-level item both in the graphics scene and in the register that diagramItems() and
    // isRegistered() read. A child item needs only addDiagramItem(), since its parent already
    // brings it into the scene.
    template <typename Item>
    Item *add(Item *item)
    {
        window._scene->addItem(item);
        window._scene->addDiagramItem(item);
        return item;
    }

    DiagramItemRect *addRect(const QRectF &rect) { return add(new DiagramItemRect(rect)); }

    // Compares the exact dynamic type, so an item of a class derived from the given one is not
    // counted, as it would be with dynamic_cast.
    int registeredOfType(const std::type_info &type) const
    {
        const auto &items = window._scene->diagramItems();
        return static_cast<int>(
            std::count_if(items.begin(), items.end(), [&type](DiagramItem *item) { return typeid(*item) == type; }));
    }

    // Declared before the window, so the prompts are ready when the window is built and are
    // destroyed only after it.
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(EditCommandsTest, CopyThenPasteFromHistoryAddsAClone)
{
    DebugCapture debug;
    DiagramItemRect *rect = addRect(QRectF(10, 10, 30, 20));
    rect->setSelected(true);
    window.ui.actionEditCopy->trigger();
    EXPECT_EQ(window.historyPtr, 0);
    ASSERT_EQ(window._copiedItems.size(), 1);
    // The history keeps the selected object itself, not a clone, and entry 0 of both lists
    // describes the same selection.
    EXPECT_EQ(window._copiedItems[0], (QList<QGraphicsItem *>{rect}));
    EXPECT_EQ(window._copiedDiagramItems[0], (QList<DiagramItem *>{rect}));
    const QImage image = QGuiApplication::clipboard()->image();
    // A rectangle is neither text nor picture, so Copy puts an image of the scene on the
    // clipboard, as large as the scene rectangle.
    EXPECT_EQ(image.size(), QSize(200, 100));

    // The clipboard now holds an image and the history a snapshot, so Paste has two sources and
    // asks which to use.
    QString boxText;
    clickInNextBox(prompts, "Paste from history", &boxText);
    window.ui.actionEditPaste->trigger();
    EXPECT_EQ(boxText, "Do you want to paste from clipboard or history ?");
    // The original and its one clone make two.
    EXPECT_EQ(registeredOfType(typeid(DiagramItemRect)), 2);
    EXPECT_TRUE(window._scene->isRegistered(rect));
    EXPECT_TRUE(debug.lines().join(' ').contains("duplicated items"));
    EXPECT_EQ(window.historyPtr, 0);
}

TEST_F(EditCommandsTest, CutItemsComeBackThemselvesThenAsClones)
{
    DiagramItemRect *first = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *second = addRect(QRectF(50, 0, 10, 10));
    // The port is a child of first and is not selected: it has to travel with its parent.
    auto *port = new DiagramItemRect(QRectF(0, 10, 4, 4), first);
    window._scene->addDiagramItem(port);
    first->setSelected(true);
    second->setSelected(true);
    window.ui.actionEditCut->trigger();
    // Cut takes the items out of the scene but does not destroy them, as the history still points
    // at them. That is why first can be read here.
    EXPECT_EQ(first->scene(), nullptr);
    EXPECT_FALSE(window._scene->isRegistered(first));
    EXPECT_FALSE(window._scene->isRegistered(second));

    clickInNextBox(prompts, "Paste from history");
    window.ui.actionEditPaste->trigger();
    // The first paste after a cut puts the very same objects back, child included: first, second
    // and port make three.
    EXPECT_EQ(first->scene(), window._scene);
    EXPECT_TRUE(window._scene->isRegistered(first));
    EXPECT_TRUE(window._scene->isRegistered(second));
    EXPECT_EQ(registeredOfType(typeid(DiagramItemRect)), 3);

    clickInNextBox(prompts, "Paste from history");
    window.ui.actionEditPaste->trigger();
    // The originals are back in the scene, so this paste has to clone. The count grows by two, one
    // for each selected rectangle, from 3 to 5.
    EXPECT_EQ(registeredOfType(typeid(DiagramItemRect)), 5);
}

TEST_F(EditCommandsTest, DeleteLeavesChildItemsAlone)
{
    DiagramItemRect *node = addRect(QRectF(0, 0, 60, 15));
    auto *port = new DiagramItemRect(QRectF(0, 15, 10, 10), node);
    window._scene->addDiagramItem(port);
    port->setSelected(true);
    window.ui.actionEditDelete->trigger();
    // Delete still adds a snapshot, but an empty one, because the only selected item is a child
    // and is passed over.
    ASSERT_EQ(window._copiedItems.size(), 1);
    EXPECT_TRUE(window._copiedItems[0].isEmpty());
    EXPECT_EQ(port->scene(), window._scene);
    EXPECT_TRUE(window._scene->isRegistered(port));
}

TEST_F(EditCommandsTest, TheClipboardTakesTextPictureOrSceneBySelection)
{
    DiagramItemText *text = add(new DiagramItemText(QStringLiteral("words")));
    DiagramItemText *otherText = add(new DiagramItemText(QStringLiteral("more")));
    // At 4 x 3 the picture cannot be mistaken for the 200 x 100 scene image or for the 0 x 0 size
    // of a missing one.
    QPixmap red(4, 3);
    red.fill(Qt::red);
    DiagramItemPixmap *picture = add(new DiagramItemPixmap(red));
    DiagramItemPixmap *otherPicture = add(new DiagramItemPixmap(red));
    struct Case {
        QList<QGraphicsItem *> selected;
        QString warning;
        QSize image;
    };
    // Two items of one kind give a warning and no image. A text with a picture gives a warning and
    // the scene image. A lone picture is copied as it is, without a warning.
    const Case cases[] = {
        {{text, otherText}, "Your selection is having more than one text item", QSize(0, 0)},
        {{picture, otherPicture}, "Your selection is having more than one pixmap item", QSize(0, 0)},
        {{text, picture}, "Your selection is having both text and pixmap", QSize(200, 100)},
        {{picture}, QString(), QSize(4, 3)},
    };
    for (const Case &c : cases) {
        // Without this, an image from the round before could pass for this round's result, and a
        // size of 0 x 0 would prove nothing.
        QGuiApplication::clipboard()->clear();
        window._scene->clearSelection();
        for (QGraphicsItem *item : c.selected)
            item->setSelected(true);
        // The prompts keep every warning shown so far, so only the difference tells what this
        // round added.
        const std::size_t warningsBefore = prompts.shown("warning").size();
        window.ui.actionEditCopy->trigger();
        const auto warnings = prompts.shown("warning");
        ASSERT_EQ(warnings.size() - warningsBefore, c.warning.isEmpty() ? 0u : 1u) << c.warning.toStdString();
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(warnings.back().text, c.warning);
            EXPECT_EQ(warnings.back().title, "Copy");
        }
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), c.image) << c.warning.toStdString();
    }

    // A lone text item makes Copy ask for the format. The same item is copied both ways, so the
    // two results differ only by the button clicked.
    window._scene->clearSelection();
    text->setSelected(true);
    clickInNextBox(prompts, "Copy as html");
    window.ui.actionEditCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text->toHtml());
    clickInNextBox(prompts, "Copy as txt");
    window.ui.actionEditCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "words");
}

TEST_F(EditCommandsTest, PasteFromTheClipboardMakesTextAndPictureItems)
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("pasted words"));
    QImage image(5, 6, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    // The clipboard takes ownership of the data object, so the test never deletes it.
    QGuiApplication::clipboard()->setMimeData(data);
    window.ui.actionEditPaste->trigger();
    // Text and image on the clipboard become one item each, registered in that order. Stopping
    // here on a wrong count protects the indexing below.
    ASSERT_EQ(window._scene->diagramItems().size(), 2u);
    auto *text = dynamic_cast<DiagramItemText *>(window._scene->diagramItems()[0]);
    auto *picture = dynamic_cast<DiagramItemPixmap *>(window._scene->diagramItems()[1]);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(text->toPlainText(), "pasted words");
    EXPECT_EQ(text->defaultTextColor(), QColor(Qt::black));
    EXPECT_FALSE(text->openExternalLinks());
    EXPECT_EQ(picture->filename(), "none");
    EXPECT_EQ(picture->pixmap().size(), QSize(5, 6));
    EXPECT_EQ(text->pos(), picture->pos());

    auto *html = new QMimeData;
    // Only the words of the markup show up as plain text. The pasted item must not open links by
    // itself, whatever address the markup carries.
    html->setHtml(QStringLiteral("<a href=\"file:///etc/passwd\">link</a>"));
    QGuiApplication::clipboard()->setMimeData(html);
    window.ui.actionEditPaste->trigger();
    auto *page = dynamic_cast<DiagramItemText *>(window._scene->diagramItems().back());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->toPlainText(), "link");
    EXPECT_FALSE(page->openExternalLinks());
}

TEST_F(EditCommandsTest, ClipboardTextBeyondTheTextLimitsIsRefusedWithTheReason)
{
    // The HTML opens one element more than the limit allows, so it is just too deep. The word has
    // no place to break, and its length of 5793 comes back in the reason.
    const struct {
        const char *name;
        std::function<void(QMimeData &)> fill;
        QString reason;
    } cases[] = {
        {"deep HTML", [](QMimeData &data) { data.setHtml(QString("<b>").repeated(TextLimits::maxNesting + 1)); },
         "it nests elements more than 256 deep"},
        {"a long word", [](QMimeData &data) { data.setText(QString(5793, u'w')); },
         "it has unbroken words too long to be laid out (the longest has 5793 characters)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *data = new QMimeData;
        c.fill(*data);
        QImage image(5, 6, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // An image goes along with the refused text, to show that the refusal covers the text
        // alone.
        data->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(data);
        const std::size_t warned = prompts.shown("warning").size();
        const int texts = registeredOfType(typeid(DiagramItemText));
        window.ui.actionEditPaste->trigger();
        EXPECT_EQ(registeredOfType(typeid(DiagramItemText)), texts);
        ASSERT_EQ(prompts.shown("warning").size(), warned + 1);
        EXPECT_EQ(prompts.shown("warning").back().title, "Paste");
        EXPECT_EQ(prompts.shown("warning").back().text, "The clipboard's text cannot be pasted: " + c.reason);
        // The picture beside the text still comes.
        EXPECT_NE(dynamic_cast<DiagramItemPixmap *>(window._scene->diagramItems().back()), nullptr);
    }
}

TEST_F(EditCommandsTest, DeletedItemsLeaveTheCopyHistory)
{
    DiagramItemRect *kept = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *doomed = addRect(QRectF(50, 0, 10, 10));
    kept->setSelected(true);
    doomed->setSelected(true);
    window.ui.actionEditCopy->trigger();
    // Snapshots hold plain pointers, so an item has to leave both lists when it is deleted, or a
    // later paste would reach for an object that is gone.
    window._scene->deleteItem(static_cast<DiagramItem *>(doomed));
    EXPECT_EQ(window._copiedItems[0], (QList<QGraphicsItem *>{kept}));
    EXPECT_EQ(window._copiedDiagramItems[0], (QList<DiagramItem *>{kept}));

    window._scene->clearSelection();
    kept->setSelected(true);
    // After the cut, kept is out of the scene and reachable through the history, which closing the
    // diagram has to empty as well.
    window.ui.actionEditCut->trigger();
    window.ui.actionClose->trigger();
    for (const QList<QGraphicsItem *> &snapshot : window._copiedItems)
        EXPECT_TRUE(snapshot.isEmpty());
    // With the clipboard empty too, Paste has nothing to draw on and the scene must stay empty.
    QGuiApplication::clipboard()->clear();
    window.ui.actionEditPaste->trigger();
    EXPECT_TRUE(window._scene->diagramItems().empty());
}

TEST_F(EditCommandsTest, CopyingMakesTheLinkToolsForgetTheirPickedEnds)
{
    DiagramItemRect *first = addRect(QRectF(0, 0, 40, 40));
    DiagramItemRect *second = addRect(QRectF(100, 0, 40, 40));
    auto *port = new DiagramItemRect(QRectF(0, 0, 5, 5), second);
    window._scene->addDiagramItem(port);
    struct Case {
        const char *copy;
        std::function<void()> run;
        // How many snapshots the copy is expected to add to the history.
        int snapshots;
    };
    const Case cases[] = {
        {"Edit > Copy", [&] { window.ui.actionEditCopy->trigger(); }, 1},
        // A child is never copied alone, yet the picks go all the same.
        {"one child item", [&] { window.copyItem(port); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copy);
        const int before = window._copiedItems.size();
        // The link tool joins two picked items. This click inside first sets one end, so the copy
        // happens halfway through a link.
        window.ui.actionToolsLink->trigger();
        Pointer mouse{*window._scene};
        mouse.click(QPointF(20, 20));
        ASSERT_EQ(window._scene->mode->pickedDiagramItem(), first);
        first->setSelected(true);
        c.run();
        EXPECT_EQ(window._copiedItems.size() - before, c.snapshots);
        // The picks are dropped even when the copy added no snapshot, as in the second case.
        EXPECT_EQ(window._scene->mode->pickedItem(), nullptr);
        EXPECT_EQ(window._scene->mode->pickedDiagramItem(), nullptr);
        EXPECT_EQ(window._scene->mode->hoveredItem(), nullptr);
        // The next click picks a first end again instead of joining the old one.
        mouse.click(QPointF(120, 20));
        EXPECT_EQ(window._scene->mode->pickedDiagramItem(), second);
        EXPECT_TRUE(registeredOf<DiagramLink>(*window._scene).empty());
        // This round ends with second picked, while the next one starts by expecting first. The
        // middle click lands away from both rectangles, and the selection is cleared as well.
        mouse.click(QPointF(300, 80), Qt::MiddleButton);
        window._scene->clearSelection();
    }
}

TEST_F(EditCommandsTest, SelectAllSelectsEverythingDrawn)
{
    DiagramItemRect *first = addRect(QRectF(0, 0, 10, 10));
    // The two rectangles sit near opposite corners of the 200 x 100 scene, so selecting just one
    // region would miss one of them.
    DiagramItemRect *second = addRect(QRectF(150, 80, 10, 10));
    window.ui.actionEditSelectAll->trigger();
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
}

} // namespace
