/*
 * Covers text items through their whole life: construction, the properties dialog, cloning, and
 * importing or exporting files from the context menu. Menu choices and file names are queued in
 * the scripted prompts, then a context menu event on the item sets the command going. An import
 * changes the text only if the file passes the checks on type, size, nesting and word length;
 * otherwise a warning names the reason. Font, colour, place and width wait for OK, while the text
 * itself is edited directly.
 */
#include "scene/DiagramItemText.h"

#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/TextLimits.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

/// A registered text item of the scene at the origin.
DiagramItemText *addText(DiagramScene &scene, const QString &text)
{
    // addItem() hands the item to the scene, which then owns it; addDiagramItem() is a separate
    // step that enters it in the list of diagram items.
    auto *item = new DiagramItemText(text);
    scene.addItem(item);
    scene.addDiagramItem(item);
    return item;
}

// Queues the menu answer before sending the event, because the menu is answered while
// contextMenu() runs. The event goes to the centre of the item, so nothing else should cover that
// point.
void chooseFromMenu(DiagramScene &scene, DiagramItemText &item, ScriptedPrompts &prompts, const QString &entry)
{
    prompts.answerMenuEntry(entry);
    contextMenu(scene, item.sceneBoundingRect().center());
}

TEST(DiagramItemText, ConstructorsMakeAnEditableTextWithTooltipAndIcon)
{
    DiagramItemText empty;
    EXPECT_TRUE(empty.toPlainText().isEmpty());
    // The constructor takes plain text, so markup stays visible as typed characters.
    DiagramItemText named(QStringLiteral("<b>name</b>"));
    EXPECT_EQ(named.toPlainText(), "<b>name</b>");
    EXPECT_EQ(named.textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_TRUE(named.flags() & QGraphicsItem::ItemSendsScenePositionChanges);
    // The size depends on the fonts of the machine, so the expected tooltip is computed from the
    // bounds, with six significant digits.
    const QRectF bounds = named.boundingRect();
    EXPECT_EQ(named.toolTip(), QStringLiteral("Text in (X:0,Y:0),(X:%1,Y:%2)")
                                   .arg(QString::number(bounds.width(), 'g', 6), QString::number(bounds.height(), 'g', 6)));
    EXPECT_EQ(named.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/text.png").pixmap(16).toImage());
    EXPECT_EQ(named.graphicsItem(), &named);
}

TEST(DiagramItemText, AnUnchangedOkKeepsFontColourPlaceWidthAndText)
{
    ScriptedPrompts prompts;
    // A family the font box does not list: an unchanged OK must keep it all the same.
    QFont font(QStringLiteral("A Family No Box Lists"));
    font.setPointSize(13);
    font.setWeight(QFont::DemiBold);
    font.setStyle(QFont::StyleOblique);
    font.setStretch(QFont::Expanded);
    font.setUnderline(true);
    DiagramItemText item;
    item.setHtml(QStringLiteral("<p>one <i>two</i></p>"));
    item.document()->setDefaultFont(font);
    item.setDefaultTextColor(QColor(10, 20, 30));
    item.setTextWidth(150.25);
    // Six digits show 1234567 as 1.23457e+06, which reads back as 1234570. Writing an untouched
    // field back would therefore shift the item by 3.
    item.setPos(12.5, 1234567.0);
    const QString html = item.toHtml();
    editProperties(item, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Text Properties");
        EXPECT_EQ(fieldText(dialog, "textXLineEdit"), "12.5");
        EXPECT_EQ(fieldText(dialog, "textYLineEdit"), "1.23457e+06");
        EXPECT_EQ(fieldText(dialog, "textWLineEdit"), "150.25");
        EXPECT_EQ(fieldText(dialog, "textSLineEdit"), "13");
        // The entries run in order of the font values: DemiBold is 2 after Light and Normal, and
        // Expanded is 6 counted from UltraCondensed.
        EXPECT_EQ(selectedEntry(dialog, "weightComboBox"), 2);
        EXPECT_EQ(selectedEntry(dialog, "styleComboBox"), 2);
        EXPECT_EQ(selectedEntry(dialog, "stretchComboBox"), 6);
    });
    EXPECT_EQ(item.document()->defaultFont(), font);
    EXPECT_EQ(item.defaultTextColor(), QColor(10, 20, 30));
    EXPECT_EQ(item.pos(), QPointF(12.5, 1234567.0));
    // The place is held in pos() alone; the transform stays the identity.
    EXPECT_EQ(item.transform(), QTransform());
    EXPECT_EQ(item.textWidth(), 150.25);
    EXPECT_EQ(item.toHtml(), html);
    EXPECT_EQ(item.dialog(), nullptr);
    EXPECT_EQ(item._ui.textEdit, nullptr);
}

TEST(DiagramItemText, EditedFieldsApplyOnOkAndLinksFollowTheMove)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    DiagramItemText *item = addText(scene, QStringLiteral("moved"));
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 300, 10, 10));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->setPos(5, 5);
    editProperties(*item, prompts, [](QDialog &dialog) {
        setField(dialog, "textXLineEdit", "100");
        setField(dialog, "textYLineEdit", "50");
        // A fractional size is cut to whole points, 12.9 to 12, and the empty width field below
        // counts as 0.
        setField(dialog, "textSLineEdit", "12.9");
        setField(dialog, "textWLineEdit", "");
        selectEntry(dialog, "weightComboBox", 0);
        child<QCheckBox>(dialog, "strikeCheckBox")->setChecked(true);
    });
    EXPECT_EQ(item->pos(), QPointF(100, 50));
    EXPECT_EQ(item->sceneRect().topLeft(), QPointF(100, 50));
    // The link has to follow a move made by the dialog just as it follows a dragged item.
    EXPECT_EQ(link->line().p1(), item->sceneRect().center());
    EXPECT_TRUE(item->toolTip().startsWith("Text in (X:100,Y:50),"));
    const QFont font = item->document()->defaultFont();
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Light);
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(item->textWidth(), 0);

    // A size of 0 is not applied; the font stays at 12 points.
    editProperties(*item, prompts, [](QDialog &dialog) { setField(dialog, "textSLineEdit", "0"); });
    EXPECT_EQ(item->document()->defaultFont().pointSize(), 12);
}

TEST(DiagramItemText, AColourChosenInACancelledDialogComesWithTheNextOk)
{
    ScriptedPrompts prompts;
    DiagramItemText item(QStringLiteral("colour"));
    item.setDefaultTextColor(Qt::blue);
    item.setTextWidth(80);
    // The chosen colour is kept apart from the text's colour. Rejecting the dialog leaves the text
    // blue but does not forget the choice, so the next OK turns it red although nobody touches
    // that second dialog.
    editProperties(
        item, prompts,
        [&prompts](QDialog &dialog) {
            prompts.answerColor(QColor(Qt::red));
            click(dialog, "colorButton");
        },
        QDialog::Rejected);
    EXPECT_EQ(item.defaultTextColor(), QColor(Qt::blue));
    EXPECT_EQ(item.textWidth(), 80);
    editProperties(item, prompts, leaveDialogAlone);
    EXPECT_EQ(item.defaultTextColor(), QColor(Qt::red));
}

TEST(DiagramItemText, TheDialogEditsTheItemsOwnText)
{
    ScriptedPrompts prompts;
    DiagramItemText item(QStringLiteral("before"));
    // Unlike the font and colour, typed text reaches the item although the dialog is rejected.
    // Cancelling does not undo it.
    editProperties(
        item, prompts, [](QDialog &dialog) { child<QTextEdit>(dialog, "textEdit")->setPlainText("typed"); },
        QDialog::Rejected);
    EXPECT_EQ(item.toPlainText(), "typed");
}

TEST(DiagramItemText, ACloneOwnsItsTextAndOutlivesItsSource)
{
    auto source = std::make_unique<DiagramItemText>(QStringLiteral("shared?"));
    source->setTextWidth(120);
    source->setDefaultTextColor(Qt::darkGreen);
    source->setPos(7, 8);
    std::unique_ptr<DiagramItem> copy(source->clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemText *>(copy.get());
    ASSERT_NE(copied, nullptr);
    // With a shared document, an edit of the clone would show in the source, and deleting the
    // source would take the clone's text away. The edits before and after source.reset() check
    // both.
    EXPECT_NE(copied->document(), source->document());
    EXPECT_EQ(copied->toPlainText(), "shared?");
    EXPECT_EQ(copied->textWidth(), 120);
    EXPECT_EQ(copied->pos(), QPointF(7, 8));
    EXPECT_EQ(copied->icon().cacheKey(), source->icon().cacheKey());
    copied->setPlainText(QStringLiteral("own"));
    EXPECT_EQ(source->toPlainText(), "shared?");
    source.reset();
    copied->setPlainText(QStringLiteral("still here"));
    EXPECT_EQ(copied->toPlainText(), "still here");
}

TEST(DiagramItemText, ImportedBytesAreReadAsTheirEncoding)
{
    // The check mark does not exist in Latin-1, so this text survives only if it is read as UTF-8.
    const QString greeting = QStringLiteral("Grüße ✓");
    struct Case {
        const char *name;
        QByteArray bytes;
        // Tells the decoder to heed a charset declared in the markup; plain text is judged by its
        // bytes alone.
        bool html;
        QString text;
    };
    // Valid UTF-8 is taken as such and a byte-order mark is dropped. The byte FC cannot occur in
    // UTF-8, so those inputs fall back to Latin-1, also when the declared charset is unknown. A
    // known declaration wins over the bytes: C3 BC would be one letter in UTF-8 but becomes two.
    // The explicit length 12 keeps the bytes after the zero in the input, and the split literal
    // stops the letter e from being read as part of the hex escape.
    const Case cases[] = {
        {"UTF-8 text", greeting.toUtf8(), false, greeting},
        {"UTF-8 text with a byte-order mark", "\xEF\xBB\xBF" + greeting.toUtf8(), false, greeting},
        {"Latin-1 text", QByteArray("Gr\xFC\xDF" "e"), false, QStringLiteral("Grüße")},
        {"text cut at a zero byte", QByteArray("kept\0dropped", 12), false, QStringLiteral("kept")},
        {"HTML declaring Latin-1",
         QByteArray("<html><head><meta charset=\"iso-8859-1\"></head><body>\xC3\xBC</body></html>"), true,
         QStringLiteral("<html><head><meta charset=\"iso-8859-1\"></head><body>Ã¼</body></html>")},
        {"HTML without a charset", "<p>" + greeting.toUtf8() + "</p>", true, "<p>" + greeting + "</p>"},
        {"HTML with an unknown charset in Latin-1",
         QByteArray("<meta charset=\"x-unknown\"><p>\xFC</p>"), true,
         QStringLiteral("<meta charset=\"x-unknown\"><p>ü</p>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiagramItemText::decodeImported(c.bytes, c.html), c.text) << c.name;
}

TEST(DiagramItemText, ExportedTextAndHtmlComeBackExactly)
{
    TempDir dir;
    ScriptedPrompts prompts;
    DiagramScene scene;
    const QString greeting = QStringLiteral("Grüße ✓");
    DiagramItemText *item = addText(scene, greeting);
    struct Case {
        const char *exportEntry;
        const char *importEntry;
        const char *file;
        const char *caption;
    };
    const Case cases[] = {{"Export TXT to File", "Import TXT from File", "out.txt", "Export as TXT"},
                          {"Export HTML to File", "Import HTML from File", "out.html", "Export as HTML"}};
    for (const Case &c : cases) {
        // Each round starts from the same text, since the round before ends with an import.
        item->setPlainText(greeting);
        const QString fileName = pathIn(dir, c.file);
        prompts.answerFileName(fileName);
        chooseFromMenu(scene, *item, prompts, c.exportEntry);
        EXPECT_EQ(prompts.shown("saveFileName").back().title, c.caption);
        // The text file must hold the bare UTF-8 bytes, with no mark or line end added. HTML
        // carries markup around the text, so only the round trip is compared.
        if (std::string(c.file) == "out.txt") {
            EXPECT_EQ(QByteArray::fromStdString(readFile(fileName.toStdString())), greeting.toUtf8());
        }
        // Other text in between proves that the import, not a leftover, brings the greeting back.
        item->setPlainText(QStringLiteral("replaced"));
        prompts.answerFileName(fileName);
        chooseFromMenu(scene, *item, prompts, c.importEntry);
        EXPECT_EQ(item->toPlainText(), greeting) << c.file;
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST(DiagramItemText, ImportTakesOnlyRegularFilesWithinTheLimitsAndSaysWhy)
{
    const HangGuard guard("importing a FIFO");
    TempDir dir;
    ScriptedPrompts prompts;
    DiagramScene scene;
    DiagramItemText *item = addText(scene, QStringLiteral("kept"));
    // The first three inputs are refused for what they are, the others for a limit. The nested
    // file goes one level past maxNesting, 257 against 256, and the large one is a single byte
    // over 3 * maxLength, which is 384 KiB. It consists of spaces, so it has no long word and only
    // its size can be the reason.
    const struct {
        const char *entry;
        QString file;
        QString reason;
    } cases[] = {
        {"Import HTML from File", fifoIn(dir, "fifo.html"), "it is a FIFO, not a regular file"},
        {"Import TXT from File", pathIn(dir, ""), "it is a directory, not a regular file"},
        {"Import TXT from File", QStringLiteral("/dev/null"), "it is a device, not a regular file"},
        {"Import HTML from File", writtenFile(dir, "deep.html", QByteArray("<b>").repeated(TextLimits::maxNesting + 1)),
         "it nests elements more than 256 deep"},
        {"Import TXT from File", writtenFile(dir, "word.txt", QByteArray(5793, 'w')),
         "it has unbroken words too long to be laid out (the longest has 5793 characters)"},
        {"Import TXT from File", writtenFile(dir, "large.txt", QByteArray(3 * TextLimits::maxLength + 1, ' ')),
         "it is larger than 384 KiB"},
    };
    for (const auto &c : cases) {
        // The prompts are shared by all cases, so the count taken before shows that this import
        // adds exactly one warning.
        const std::size_t warned = prompts.shown("warning").size();
        prompts.answerFileName(c.file);
        chooseFromMenu(scene, *item, prompts, c.entry);
        EXPECT_EQ(item->toPlainText(), "kept");
        ASSERT_EQ(prompts.shown("warning").size(), warned + 1);
        // A failed import is titled with its menu entry, whereas a failed export carries the
        // caption of its file dialog.
        EXPECT_EQ(prompts.shown("warning").back().title, c.entry);
        EXPECT_EQ(prompts.shown("warning").back().text, c.file + " cannot be imported: " + c.reason);
    }
}

TEST(DiagramItemText, AFailedExportSaysWhyUnderTheCommandsCaption)
{
    TempDir dir;
    ScriptedPrompts prompts;
    DiagramScene scene;
    DiagramItemText *item = addText(scene, QStringLiteral("new text"));
    // The folder does not exist, so the file cannot be created there.
    const QString blocked = pathIn(dir, "missing-folder/out.txt");
    prompts.answerFileName(blocked);
    chooseFromMenu(scene, *item, prompts, "Export TXT to File");
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].title, "Export as TXT");
    EXPECT_TRUE(prompts.shown("warning")[0].text.startsWith("Could not write " + blocked + ": "));
    // The system's wording is not fixed; it is enough that some reason follows the colon.
    EXPECT_GT(prompts.shown("warning")[0].text.size(), ("Could not write " + blocked + ": ").size());
    EXPECT_FALSE(QFile::exists(blocked));

}

} // namespace
