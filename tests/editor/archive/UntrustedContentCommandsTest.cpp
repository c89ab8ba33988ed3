// Projects come by mail: what their texts and pictures name must not make
// Open read other files, block or freeze. Each project is built here and
// opened through the command line's command, as a user would open it.

#include "archive/ProjectFile.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/SelfContainedPicture.h"
#include "scene/TextItemDocument.h"
#include "scene/TextLimits.h"
#include "support/XmlEscape.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace vaxlor::test;

namespace {

// The two overloads let the shared template ask either item class whether it has a picture; the
// argument type picks the right one.
bool showsPicture(const DiagramItemPixmap &item)
{
    return !item.pixmap().isNull();
}

bool showsPicture(const DiagramItemSvg &item)
{
    // An SVG item is asked for its extent instead of a pixmap: an empty bounding rectangle counts
    // as no picture.
    return !item.boundingRect().isEmpty();
}

/// The file made as large as the limit plus one byte, without writing it.
void growPastThePictureLimit(const QString &fileName)
{
    QFile file(fileName);
    // ReadWrite does not truncate, so the valid picture stays at the start of the file and only
    // the size can be the ground for refusing it. A failed ASSERT leaves just this helper; the
    // calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(SelfContainedPicture::maxFileBytes + 1));
}

class UntrustedContentCommands : public ::testing::Test {
protected:
    // Each test starts with one rectangle in the window's scene. Tests of refused projects rely on
    // it: the same scene with its item still there shows that the drawing was left alone.
    UntrustedContentCommands() { addRegisteredRect(*window._scene, QRectF(0, 0, 40, 30)); }

    /// A project of one text item at (30, 40), 120 wide, holding the HTML as
    /// a file may hold it (the editor itself would not save it).
    QString textProject(const char *name, const QString &html)
    {
        // The project is built in a scene of its own, so the window's drawing stays as it is until
        // open() is called. A plain placeholder is saved first, and the HTML is then put into the
        // finished archive text, past any check made on saving.
        DiagramScene scene;
        auto *text = registered(scene, new DiagramItemText(QStringLiteral("to be replaced")));
        text->setPos(30, 40);
        text->setTextWidth(120);
        std::string error;
        std::optional<std::string> archive = ProjectFile::text(scene, error);
        EXPECT_TRUE(archive) << error;
        // The failure is already recorded above; the empty path only ends the helper without
        // touching a missing archive.
        if (!archive)
            return {};
        // The 6 is the length of "<text>", so start is the first character after the tag. The
        // search finds the first such element, which is enough as the project has a single text
        // item.
        const std::size_t start = archive->find("<text>") + 6;
        // Escaping makes the HTML character data of the archive: "<b>" is stored as "&lt;b&gt;"
        // and does not become an XML element.
        archive->replace(start, archive->find("</text>", start) - start, vaxlor::xmlEscaped(html.toStdString()));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(dir.file(name), std::ios::binary) << *archive;
        return pathIn(dir, name);
    }

    /// A project of one picture item of that class naming the file.
    template <typename Item>
    QString pictureProject(const char *name, const QString &picture)
    {
        // As with texts, a separate scene is used, so the window first meets the item when it
        // opens the file.
        DiagramScene scene;
        auto *item = registered(scene, new Item(true));
        item->setFilename(picture);
        item->setPos(5, 6);
        const QString file = pathIn(dir, name);
        std::string error;
        EXPECT_TRUE(ProjectFile::write(scene, file, error)) << error;
        return file;
    }

    /// Opens the project as the command line does.
    void open(const QString &file) { window.openProject(QFile::encodeName(file).constData()); }

    /// Saves the drawing of one text, opens it and saves it again: the text
    /// shows as it was shown, and the two files are the same.
    void expectTextSavedOpenedAndSavedTheSame(const QRectF &shown)
    {
        const QString first = pathIn(dir, "first.vaxlor");
        const QString second = pathIn(dir, "second.vaxlor");
        // The answer has to be queued before the action is triggered, because the file dialog is
        // asked for during trigger().
        prompts.answerFileName(first);
        window.ui.actionSave_as->trigger();
        open(first);
        ASSERT_EQ(registeredOf<DiagramItemText>(*window._scene).size(), 1u);
        // The rectangle in scene coordinates covers position and laid out size at once, so a text
        // that wraps differently after opening is noticed.
        EXPECT_EQ(registeredOf<DiagramItemText>(*window._scene)[0]->sceneRect(), shown);
        prompts.answerFileName(second);
        window.ui.actionSave_as->trigger();
        // Comparing whole files also catches changes that do not alter the layout, such as HTML
        // that grows with every save.
        EXPECT_EQ(readFile(second.toStdString()), readFile(first.toStdString()));
    }

    /// Opens a picture project of each case: the drawing opens, the item
    /// keeps the name and shows the picture only from the regular file, and
    /// the debug output tells why not.
    template <typename Item>
    void expectPicturesFromRegularFilesOnly(const QByteArray &picture, const char *suffix)
    {
        // The regular and the huge file begin with the same picture bytes, so the different
        // outcome can come only from the size.
        const QString regular = writtenFile(dir, (std::string("regular.") + suffix).c_str(), picture);
        const QString huge = writtenFile(dir, (std::string("huge.") + suffix).c_str(), picture);
        growPastThePictureLimit(huge);
        const struct {
            QString file;
            // An empty reason marks the case in which the picture has to show.
            const char *reason;
        } cases[] = {
            {regular, ""},
            {fifoIn(dir, (std::string("fifo.") + suffix).c_str()), "it is a FIFO, not a regular file"},
            {pathIn(dir, ""), "it is a directory, not a regular file"},
            {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
            {huge, "it is larger than 128 MiB"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.file.toStdString());
            // A new capture for each case keeps the messages of earlier cases out of the count
            // below.
            const DebugCapture debug;
            DiagramScene *before = window._scene;
            open(pictureProject<Item>("picture.vaxlor", c.file));
            // Opening replaces the scene object, so a changed pointer proves that the project was
            // accepted although its picture may not have been.
            ASSERT_NE(window._scene, before);
            const std::vector<Item *> items = registeredOf<Item>(*window._scene);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0]->filename(), c.file);
            // The first character of the reason decides: for "" it is the terminating null, so a
            // picture is expected; for any other reason none is.
            EXPECT_EQ(showsPicture(*items[0]), !*c.reason);
            if (*c.reason) {
                // Filtering first by file and then by reason leaves exactly one line, so a missing
                // message and a repeated one both fail.
                EXPECT_TRUE(debug.lines().filter(c.file).filter(QString::fromLatin1(c.reason)).size() == 1)
                    << debug.lines().join('\n').toStdString();
            }
        }
        // A picture that cannot be shown is no reason to stop the user: it goes to the debug
        // output, not to a warning.
        EXPECT_TRUE(prompts.shown("warning").empty());
    }

    // Members are built in this order and destroyed in reverse, so the scripted prompts are there
    // for as long as the window lives.
    ScriptedPrompts prompts;
    MainWindowProbe window;
    TempDir dir;
};

TEST_F(UntrustedContentCommands, TextsOpenShowingOnlyTheirOwnHtml)
{
    // Opening a FIFO for reading normally blocks until a writer appears, so a regression would
    // hang here instead of failing an expectation.
    const HangGuard guard("opening a text naming a FIFO");
    // Relative names would be found from here.
    const ScopedWorkingDirectory beside(dir.path());
    for (const NamedResource &n : namedResources(dir)) {
        SCOPED_TRACE(n.name);
        DiagramScene *before = window._scene;
        open(textProject("text.vaxlor", n.html));
        ASSERT_NE(window._scene, before);
        const std::vector<DiagramItemText *> texts = registeredOf<DiagramItemText>(*window._scene);
        ASSERT_EQ(texts.size(), 1u);
        const QImage image = painted(*texts[0]);
        // Both counts are needed: no red alone would also hold for a blank image, so some black
        // must show that the text itself was painted.
        EXPECT_EQ(pixelsOf(image, Qt::red), 0);
        EXPECT_GT(pixelsOf(image, Qt::black), 0);
        if (!n.picture.isEmpty()) {
            // Asks the document directly for the named picture; it has to answer with the
            // placeholder, not with the contents of the file.
            EXPECT_EQ(texts[0]->document()->resource(QTextDocument::ImageResource, QUrl(n.picture)).value<QImage>(),
                      TextItemDocument::placeholder());
        }
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(UntrustedContentCommands, OpenReadsOnlyAProjectThatIsARegularFile)
{
    const HangGuard guard("opening a project that is a FIFO");
    // None of these can be read like a file: the FIFO would wait for a writer, the directory has
    // no byte contents, and /dev/zero never ends.
    const struct {
        QString file;
        const char *reason;
    } cases[] = {
        {fifoIn(dir, "fifo.vaxlor"), "it is a FIFO, not a regular file"},
        {pathIn(dir, ""), "it is a directory, not a regular file"},
        {QStringLiteral("/dev/zero"), "it is a device, not a regular file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        DiagramScene *before = window._scene;
        // The prompts keep earlier warnings, so each case compares with the count taken before it
        // and expects exactly one more.
        const std::size_t warned = prompts.shown("warning").size();
        open(c.file);
        // A refused project leaves the same scene in place, still holding the one rectangle from
        // the fixture.
        EXPECT_EQ(window._scene, before);
        EXPECT_EQ(before->diagramItems().size(), 1u);
        ASSERT_EQ(prompts.shown("warning").size(), warned + 1);
        const QString text = prompts.shown("warning").back().text;
        // The message names the project first and the reason last; the test leaves open what
        // stands between them.
        EXPECT_TRUE(text.startsWith("The project " + c.file + " could not be read:\n"));
        EXPECT_TRUE(text.endsWith(QString::fromLatin1(c.reason))) << text.toStdString();
    }
}

TEST_F(UntrustedContentCommands, PixmapsOpenOnlyFromRegularFilesOfBoundedSize)
{
    const HangGuard guard("opening a pixmap naming a FIFO");
    expectPicturesFromRegularFilesOnly<DiagramItemPixmap>(pngBytes(Qt::green), "png");
}

TEST_F(UntrustedContentCommands, SvgPicturesOpenOnlyFromRegularFilesOfBoundedSize)
{
    const HangGuard guard("opening an SVG picture naming a FIFO");
    expectPicturesFromRegularFilesOnly<DiagramItemSvg>(svgDrawing(QString()), "svg");
}

TEST_F(UntrustedContentCommands, PicturesOpenWithoutTheFilesTheyNameThemselves)
{
    const HangGuard guard("opening a picture whose SVG names a FIFO");
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red));
    const QString fifo = fifoIn(dir, "fifo");
    // The SVG is itself a regular file, so it may be read; the red picture and the FIFO that it
    // names may not.
    const QString svg = writtenFile(dir, "naming.svg", svgDrawing(svgImage(red) + svgImage(fifo)));
    open(pictureProject<DiagramItemSvg>("svg.vaxlor", svg));
    const std::vector<DiagramItemSvg *> svgs = registeredOf<DiagramItemSvg>(*window._scene);
    ASSERT_EQ(svgs.size(), 1u);
    const QImage drawn = painted(*svgs[0]);
    // Exactly 400 blue pixels show that the drawing's own content is still painted, so the missing
    // red does not come from an empty picture.
    EXPECT_EQ(pixelsOf(drawn, Qt::blue), 400);
    EXPECT_EQ(pixelsOf(drawn, Qt::red), 0);

    // The same SVG is opened through the pixmap item as well, as it also reads the file into an
    // image and must apply the same rule.
    open(pictureProject<DiagramItemPixmap>("pixmap.vaxlor", svg));
    const std::vector<DiagramItemPixmap *> pixmaps = registeredOf<DiagramItemPixmap>(*window._scene);
    ASSERT_EQ(pixmaps.size(), 1u);
    const QImage image = pixmaps[0]->pixmap().toImage();
    EXPECT_EQ(pixelsOf(image, Qt::blue), 400);
    EXPECT_EQ(pixelsOf(image, Qt::red), 0);
}

TEST_F(UntrustedContentCommands, TextsBeyondTheLimitsAreRefusedWithTheReasonAndTheDrawingStays)
{
    const HangGuard guard("opening texts beyond the limits");
    const int depth = TextLimits::maxNesting;
    // Each repetition adds three elements, so 14 tables nest only 42 deep, well below the limit of
    // 256. The refusal must therefore come from the rule for tables.
    const QString nested = "<table><tr><td>";
    // Where possible, a case just past a limit has a partner that still opens: nesting of depth +
    // 1 and depth, words of 5793 and 5792 characters, tables nested 14 and 13 deep. Changing a
    // limit means changing both sides, as well as the numbers written out in the messages.
    const struct {
        const char *name;
        // Inputs are chosen to break one rule at a time where they can. "a " repeated 65536 times
        // plus "a" has 131073 characters but only short words. The 100 000 bold elements break two
        // rules, and the length is the one reported. The thousand small tables take 34 characters
        // each, 34 000 in all, and pass the limit only once Qt has written them out.
        QString html;
        /// The fault; empty when the project opens.
        const char *fault;
    } cases[] = {
        {"100 000 nested bold elements", QString("<b>").repeated(100000) + "x", "it has more than 131072 characters"},
        {"a word of a million characters", QString(1 << 20, u'w'), "it has more than 131072 characters"},
        {"HTML one character too long", QString("a ").repeated(TextLimits::maxLength / 2) + "a",
         "it has more than 131072 characters"},
        {"nesting one too deep", QString("<b>").repeated(depth + 1) + "x", "it nests elements more than 256 deep"},
        {"nesting at the limit", QString("<b>").repeated(depth) + "x" + QString("</b>").repeated(depth), ""},
        {"a word one character too long", QString(5793, u'w'),
         "it has unbroken words too long to be laid out (the longest has 5793 characters)"},
        {"a word at the limit", QString(5792, u'w'), ""},
        {"style rules for too many elements", "<style>" + QString("a{}").repeated(1024) + "</style>"
                                                   + QString("<i></i>").repeated(8192),
         "it has too many style rules for the number and nesting of its elements"},
        {"a picture too many", QString("<img src=\"p.png\">").repeated(TextLimits::maxPictures + 1),
         "it has more than 256 pictures"},
        {"tables nested 14 deep", nested.repeated(14) + "x",
         "its tables are nested too deeply or have too many cells to be laid out"},
        {"tables nested 13 deep", nested.repeated(13) + "x", ""},
        {"a line height of 99 999 999 per cent", "<p style=\"line-height:99999999%\">y<br>y</p>",
         "it would be laid out over more than 16777216 pixels"},
        {"a line height of 20 million pixels", "<p style=\"line-height:20000000px\">y<br>y</p>",
         "it would be laid out over more than 16777216 pixels"},
        {"a picture 100 million pixels high", "<img src=\"p.png\" height=\"100000000\">",
         "it would be laid out over more than 16777216 pixels"},
        {"a line height of 300 per cent", "<p style=\"line-height:300%\">y<br>y</p>", ""},
        {"a hundred cells spanning 65 535 columns",
         "<table><tr>" + QString("<td colspan=\"65535\">x</td>").repeated(100) + "</tr></table>",
         "its tables are nested too deeply or have too many cells to be laid out"},
        {"a cell spanning 65 535 rows", "<table><tr><td rowspan=65535>x</td></tr></table>",
         "its tables are nested too deeply or have too many cells to be laid out"},
        {"cells spanning a few columns and rows",
         "<table><tr><td colspan=\"40\" rowspan=\"3\">x</td></tr><tr><td>y</td></tr></table>", ""},
        {"a thousand small tables that Qt writes longer", QString("<table><tr><td>x</td></tr></table>").repeated(1000),
         "once written, it has more than 131072 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for every case, since a case that opens leaves its own scene behind for the
        // next one.
        DiagramScene *before = window._scene;
        const std::size_t items = before->diagramItems().size();
        const QString title = window.windowTitle();
        const std::size_t warned = prompts.shown("warning").size();
        const QString file = textProject("limits.vaxlor", c.html);
        open(file);
        if (!*c.fault) {
            ASSERT_NE(window._scene, before);
            ASSERT_EQ(registeredOf<DiagramItemText>(*window._scene).size(), 1u);
            // The width of 120 comes from textProject(), so the item was read with its layout and
            // not only with its text.
            EXPECT_EQ(registeredOf<DiagramItemText>(*window._scene)[0]->textWidth(), 120);
            EXPECT_EQ(prompts.shown("warning").size(), warned);
            continue;
        }
        // After a refusal the scene, its number of items and the window title must all be as
        // before; a half loaded project would change at least one of them.
        EXPECT_EQ(window._scene, before);
        EXPECT_EQ(before->diagramItems().size(), items);
        EXPECT_EQ(window.windowTitle(), title);
        ASSERT_EQ(prompts.shown("warning").size(), warned + 1);
        EXPECT_EQ(prompts.shown("warning").back().title, "Issue when opening");
        const QString text = prompts.shown("warning").back().text;
        // The position (30, 40) is the one textProject() sets and tells the user which text is
        // meant. Only the start is compared, so the message may continue after the reason.
        EXPECT_TRUE(text.startsWith("The project " + file + " could not be read:\nthe text at (30, 40) cannot be shown: "
                                    + QString::fromLatin1(c.fault)))
            << text.toStdString();
    }
}

TEST_F(UntrustedContentCommands, SaveRefusesATextThatCouldNotBeOpenedAgain)
{
    // Typed or pasted into the item itself, past what import and paste take.
    auto *text = registered(*window._scene, new DiagramItemText(QString(5793, u'w')));
    // The position reappears in the expected message as "(10, 20)".
    text->setPos(10, 20);
    const QString file = pathIn(dir, "kept.vaxlor");
    prompts.answerFileName(file);
    window.ui.actionSave_as->trigger();
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].title, "Issue when saving");
    EXPECT_EQ(prompts.shown("warning")[0].text,
              "Could not write " + file + ": the text at (10, 20) could not be opened again: it has unbroken words too "
              "long to be laid out (the longest has 5793 characters)");
    // The refusal has to come before anything is left on disk, or a file that cannot be opened
    // again would stay behind.
    EXPECT_FALSE(QFile::exists(file));

    // One character less is exactly at the limit. The same file name now works, and the count of
    // warnings stays at the one from the refused save.
    text->setPlainText(QString(5792, u'w'));
    prompts.answerFileName(file);
    window.ui.actionSave_as->trigger();
    EXPECT_EQ(prompts.shown("warning").size(), 1u);
    open(file);
    ASSERT_EQ(registeredOf<DiagramItemText>(*window._scene).size(), 1u);
    EXPECT_EQ(registeredOf<DiagramItemText>(*window._scene)[0]->toPlainText(), QString(5792, u'w'));
}

TEST_F(UntrustedContentCommands, WhatTheTextsAndPicturesNameComesBackThroughSaveAndOpen)
{
    const HangGuard guard("saving and opening texts and pictures naming a FIFO");
    const QString red = writtenFile(dir, "red.png", pngBytes(Qt::red));
    const QString fifo = fifoIn(dir, "fifo");
    const QString svg = writtenFile(dir, "naming.svg", svgDrawing(svgImage(red)));
    // The three pictures are a regular file, a FIFO and data held in the HTML itself. Passing all
    // values in one arg() call keeps a "%1" inside a path from being replaced in turn.
    const QString html = QStringLiteral("<p><b>bold</b> <img src=\"%1\"> <img src=\"%2\"> <img src=\"%3\"></p>")
                             .arg(red, fifo, dataUrl(pngBytes(Qt::green), "image/png"));
    auto *text = registered(*window._scene, new DiagramItemText);
    text->setHtml(html);
    text->setPos(100, 0);
    auto *pixmap = registered(*window._scene, new DiagramItemPixmap(true));
    // Unlike the SVG's own references, a file loaded into the item directly is accepted, so the
    // saved project really names a picture.
    ASSERT_TRUE(pixmap->load(red));
    pixmap->setPos(0, 100);
    auto *picture = registered(*window._scene, new DiagramItemSvg(true));
    ASSERT_TRUE(picture->load(svg));
    picture->setPos(100, 100);

    const QString first = pathIn(dir, "first.vaxlor");
    const QString second = pathIn(dir, "second.vaxlor");
    prompts.answerFileName(first);
    window.ui.actionSave_as->trigger();
    // Each dialog needs its own answer, so the name is queued again, this time for opening.
    prompts.answerFileName(first);
    window.ui.actionOpen->trigger();
    ASSERT_EQ(registeredOf<DiagramItemText>(*window._scene).size(), 1u);
    const QString opened = registeredOf<DiagramItemText>(*window._scene)[0]->toHtml();
    // Names that are not followed must still be kept in the HTML; otherwise opening and saving a
    // project would silently drop the user's references.
    EXPECT_TRUE(opened.contains(red) && opened.contains(fifo) && opened.contains("data:image/png;base64,"));
    prompts.answerFileName(second);
    window.ui.actionSave_as->trigger();
    EXPECT_TRUE(prompts.shown("warning").empty());
    EXPECT_EQ(readFile(second.toStdString()), readFile(first.toStdString()));
}

TEST_F(UntrustedContentCommands, ATextAtTheLimitAsWrittenOpensAndSavesAgainTheSame)
{
    // Plain text that the editor writes as HTML of exactly the limit.
    auto *text = registered(*window._scene, new DiagramItemText(QStringLiteral("x")));
    text->setPos(10, 20);
    // The item holds the single character "x", so all but one character of its HTML is the
    // wrapping that Qt adds.
    const qsizetype around = text->toHtml().size() - 1;
    const qsizetype length = TextLimits::maxLength - around;
    // Words of 99 characters and a space stay far below the limit for unbroken words. With a
    // wrapping of 500 characters, length is 130572; 1306 repetitions give 130600 characters, and
    // left() cuts them to 130572.
    text->setPlainText((QString(99, u'x') + u' ').repeated(length / 100 + 1).left(length));
    // Guards the sum above: it holds only if each character of the plain text takes one character
    // in the HTML.
    ASSERT_EQ(text->toHtml().size(), TextLimits::maxLength);
    const QRectF shown = text->sceneRect();
    expectTextSavedOpenedAndSavedTheSame(shown);
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(UntrustedContentCommands, TextsThatQtWritesOtherwiseOpenAsTheirSavedFormShowsThem)
{
    // 3000 characters are below the 5792 allowed for a word, so these texts open; what matters is
    // that the markup forbids wrapping them at the item's width of 120.
    const QString word(3000, u'w');
    for (const QString &html : {"<pre>" + word + "</pre>", "<p style=\"white-space:nowrap\">" + word + "</p>"}) {
        SCOPED_TRACE(html.left(40).toStdString());
        open(textProject("given.vaxlor", html));
        ASSERT_EQ(registeredOf<DiagramItemText>(*window._scene).size(), 1u);
        // The reference is the rectangle after the first opening, not one taken from the given
        // HTML. sceneRect() returns a value of its own, so it remains usable when the helper
        // replaces the scene and its item.
        expectTextSavedOpenedAndSavedTheSame(registeredOf<DiagramItemText>(*window._scene)[0]->sceneRect());
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(UntrustedContentCommands, SvgPicturesThatWouldTakeTooLongOpenWithoutThem)
{
    const HangGuard guard("opening SVG pictures that draw without end");
    // A drawing that is accepted as it stands, so the packed case can fail only for its unpacked
    // size.
    const QByteArray square = svgDrawing(QString());
    // Both files are small on disk and pass the check of the file size; the cost appears only on
    // drawing or unpacking. In the packed case the drawing and the added amount come to one byte
    // less than maxFileBytes, so the separate limit of 8 MiB has to stop it.
    const struct {
        const char *file;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"doubling.svg", svgDoublingUses(30), "it would draw more than 131072 elements"},
        {"unpacking.svgz", gzipped(square, SelfContainedPicture::maxFileBytes - square.size() - 1),
         "it unpacks to more than 8 MiB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString picture = writtenFile(dir, c.file, c.bytes);
        const DebugCapture debug;
        open(pictureProject<DiagramItemSvg>("picture.vaxlor", picture));
        const std::vector<DiagramItemSvg *> items = registeredOf<DiagramItemSvg>(*window._scene);
        ASSERT_EQ(items.size(), 1u);
        // The item keeps the name of the refused picture, so saving the project again does not
        // lose it.
        EXPECT_EQ(items[0]->filename(), picture);
        EXPECT_FALSE(showsPicture(*items[0]));
        // One line must name both the picture and the reason, as the user gets no warning for it.
        EXPECT_EQ(debug.lines().filter(picture).filter(QString::fromLatin1(c.reason)).size(), 1)
            << debug.lines().join('\n').toStdString();
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

} // namespace
