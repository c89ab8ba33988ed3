/*
 * Drives the Help menu through a main window: the about, log, manual, fortune and web dialogs each
 * open on one command and close on the next. The manual, the fortunes and the sound are looked up
 * by relative names, so the fixture moves into a temporary directory and tests place files there
 * before they trigger a command. Prompts and sounds are recorded by scripted prompts instead of
 * reaching the user. Two further groups test the parsing of fortune files and the routing of web
 * addresses without any window.
 */
#include "app/FortuneFile.h"
#include "app/MainWindow.h"
#include "app/WebHelpPage.h"
#include "app/WebPages.h"
#include "common/QtPrompts.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

using namespace vaxlor::test;

namespace {

// Creates missing parent directories and replaces an existing file, which lets a test change a
// page or fortune between two commands.
void writeFile(const std::filesystem::path &file, const std::string &content)
{
    std::filesystem::create_directories(file.parent_path());
    // Binary mode and a string with its own length keep carriage returns and NUL bytes exactly as
    // given. The fortune and sound cases rely on that.
    std::ofstream(file, std::ios::binary) << content;
}

class HelpCommandsTest : public ::testing::Test {
protected:
    // "inside" is built from the directory's path, so "dir" has to stay declared before it.
    // Emptying the log drops what building the window wrote.
    HelpCommandsTest()
        : inside(dir.path())
    {
        window.takeLog();
    }

    // Trimmed because an entry keeps its line end: "B" is stored as "B" with a newline after it.
    QString fortuneText() const { return window.uiFortuneDialog.textEdit->toPlainText().trimmed(); }
    // Looks for the weight in the HTML that Qt writes out for the text, as plain text would not
    // show it.
    bool fortuneIsBold() const { return window.uiFortuneDialog.textEdit->toHtml().contains("font-weight:700"); }

    TempDir dir;
    ScopedWorkingDirectory inside;
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(HelpCommandsTest, AboutAndDeveloperLogShowThenHideTheirDialog)
{
    // Each pair joins a command with the dialog it toggles. The same action is triggered twice,
    // and the second call has to hide what the first one showed.
    const std::pair<QAction *, QDialog *> commands[] = {
        {window.ui.actionHelpAbout, window._aboutDialog},
        {window.ui.actionHelpDevelLog, window._develLogDialog},
    };
    for (const auto &[action, dialog] : commands) {
        SCOPED_TRACE(action->objectName().toStdString());
        action->trigger();
        EXPECT_TRUE(dialog->isVisible());
        action->trigger();
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(window.takeLog(), "onMenuHelpAbout()\n\nonMenuHelpAbout()\n\nonMenuHelpDevelLog()\n\nonMenuHelpDevelLog()\n");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HelpCommandsTest, ManualReadsItsPageFromTheWorkingDirectoryOnlyOnce)
{
    writeFile(dir.file("html/manual.html"), "<html><body><p>First edition</p></body></html>");
    QTextBrowser *browser = window.uiManualDialog.textBrowser;
    window.ui.actionHelpManual->trigger();
    EXPECT_TRUE(window._manualDialog->isVisible());
    EXPECT_EQ(browser->toPlainText(), "First edition");

    window.ui.actionHelpManual->trigger();
    EXPECT_FALSE(window._manualDialog->isVisible());
    // Changed while the dialog is hidden. Showing it again must still give the first text, since a
    // window loads the page once and keeps it.
    writeFile(dir.file("html/manual.html"), "<html><body><p>Second edition</p></body></html>");
    window.ui.actionHelpManual->trigger();
    EXPECT_TRUE(window._manualDialog->isVisible());
    EXPECT_EQ(browser->toPlainText(), "First edition");
    EXPECT_EQ(window.takeLog(), "onMenuHelpManual()\n\nonMenuHelpManual()\n\nonMenuHelpManual()\n");
}

TEST_F(HelpCommandsTest, WithoutAManualToReadTheCompiledInCopyIsShown)
{
    // The path starting with ":" names a resource built into the program, so it can be read
    // without any file in the working directory.
    QFile compiledIn(QStringLiteral(":/Help/html/manual.html"));
    ASSERT_TRUE(compiledIn.open(QIODevice::ReadOnly));
    // The page is turned into plain text by the same Qt rendering that the browser uses, so the
    // two texts can be compared directly.
    QTextDocument expected;
    expected.setHtml(QString::fromUtf8(compiledIn.readAll()));
    ASSERT_FALSE(expected.toPlainText().isEmpty());

    const struct {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"missing", [] {}},
        {"empty", [this] { writeFile(dir.file("html/manual.html"), ""); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // A window reads its manual only once, so each case needs a new one. The missing file
        // comes first, while the directory is still empty.
        MainWindowProbe fresh;
        fresh.ui.actionHelpManual->trigger();
        EXPECT_TRUE(fresh._manualDialog->isVisible());
        EXPECT_EQ(fresh.uiManualDialog.textBrowser->toPlainText(), expected.toPlainText());
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HelpCommandsTest, FortuneShowsWithItsSoundHidesSilentlyAndDrawsAgainOnShowing)
{
    writeFile(dir.file("fortune.pelta"), "Only one\n%\n");
    window.ui.actionHelpFortune->trigger();
    EXPECT_TRUE(window._fortuneDialog->isVisible());
    EXPECT_EQ(fortuneText(), "Only one");
    ASSERT_EQ(prompts.shown("sound").size(), 1u);
    EXPECT_EQ(prompts.shown("sound").front().text, "sounds/stupid.wav");

    // A marker that would survive if the hiding command left the text alone. Finding the entry
    // again shows that this call draws as well, only without a sound.
    window.uiFortuneDialog.textEdit->setPlainText("old");
    window.ui.actionHelpFortune->trigger();
    EXPECT_FALSE(window._fortuneDialog->isVisible());
    EXPECT_EQ(prompts.shown("sound").size(), 1u);
    EXPECT_EQ(fortuneText(), "Only one");

    window.ui.actionHelpFortune->trigger();
    EXPECT_TRUE(window._fortuneDialog->isVisible());
    EXPECT_EQ(prompts.shown("sound").size(), 2u);
    EXPECT_EQ(window.takeLog(), "onMenuHelpFortune()\n\nonMenuHelpFortune()\n\nonMenuHelpFortune()\n");
}

TEST_F(HelpCommandsTest, FortuneShowsTheHintWithoutAnEntryToDraw)
{
    struct Case {
        const char *name;
        const char *content; // null: no file at all
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"no percent line", "Words never closed\n"},
        {"empty file", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the previous case. Removing a file that does not exist is no error,
        // so the first pass needs no exception.
        std::filesystem::remove(dir.file("fortune.pelta"));
        if (c.content)
            writeFile(dir.file("fortune.pelta"), c.content);
        // Called directly, so the text is tested without showing the dialog or playing its sound.
        window.nextFortune();
        EXPECT_EQ(fortuneText(), "Put a file called fortune.pelta");
        EXPECT_TRUE(fortuneIsBold());
    }
}

TEST_F(HelpCommandsTest, EveryEntryCanBeDrawnAndMarkupIsRendered)
{
    writeFile(dir.file("fortune.pelta"), "<i>A</i>\n%\nB\n%\nC\n");
    std::set<QString> drawn;
    // The text after the last percent line is no entry, so only A and B can turn up and the loop
    // normally uses all 200 draws. A third text would end it early and fail the comparison. If
    // both entries are equally likely, missing one in 200 draws is practically impossible.
    for (int draw = 0; draw < 200 && drawn.size() < 3; ++draw) {
        window.uiFortuneDialog.nextFortune->click();
        drawn.insert(fortuneText());
        EXPECT_TRUE(fortuneIsBold());
    }
    EXPECT_EQ(drawn, (std::set<QString>{"A", "B"}));
}

TEST_F(HelpCommandsTest, FortuneCompletesWithTheRealSoundWhetherOrNotTheSoundFileExists)
{
    // The test machine has no audio device: playing must neither block nor fail.
    QtPrompts qtPrompts;
    // install() hands back the prompts that were active. They must be put back before the test
    // ends, because qtPrompts is local to it. Only checks that do not leave the test may therefore
    // stand in between.
    Prompts *scripted = Prompts::install(&qtPrompts);
    writeFile(dir.file("fortune.pelta"), "Heard\n%\n");
    window.ui.actionHelpFortune->trigger();
    EXPECT_TRUE(window._fortuneDialog->isVisible());
    window.ui.actionHelpFortune->trigger();
    // A RIFF header with no samples stands for a sound file that exists.
    writeFile(dir.file("sounds/stupid.wav"),
              std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\0\0\0\0",
                          44));
    window.ui.actionHelpFortune->trigger();
    // Lets events that playing the sound may have queued run before the dialog is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window._fortuneDialog->isVisible());
    EXPECT_EQ(fortuneText(), "Heard");
    Prompts::install(scripted);
}

// Parses files directly, without a window. An entry runs up to a line beginning with a percent
// sign and keeps its own line ends, so "A\nA2\n%% next\n" gives the single entry "A\nA2\n".
TEST(FortuneFile, EntriesAreTheTextsClosedByPercentLines)
{
    struct Case {
        const char *name;
        std::string content;
        QStringList entries;
    };
    const Case cases[] = {
        {"text after the last percent line is no entry", "A\n%\nB\n%\nC\n", {"A\n", "B\n"}},
        {"a leading percent line closes an empty entry", "%\nA\n%\n", {"", "A\n"}},
        {"the rest of a percent line is ignored", "A\nA2\n%% next\n", {"A\nA2\n"}},
        {"no percent line, no entry", "A\nB\n", {}},
        {"line ends are normalised", "A\r\n%\r\n", {"A\n"}},
        {"a line ends at a NUL byte", std::string("A\0hidden\n%\n", 11), {"A"}},
        {"lines are Latin-1", "caf\xe9\n%\n", {QString::fromLatin1("caf\xe9\n")}},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file("fortune.pelta"), c.content);
        const std::optional<QStringList> entries = readFortunes(QString::fromStdString(dir.file("fortune.pelta").string()));
        // Stops before an empty optional would be read below.
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(*entries, c.entries);
    }
    // A file that cannot be opened gives no value at all, while a readable file without percent
    // lines gives an empty list. Callers can tell the two apart.
    EXPECT_FALSE(readFortunes(QString::fromStdString(dir.file("absent").string())).has_value());
}

// The decision is a static function of address, kind of navigation, frame and host list, so it is
// tested without loading a page.
TEST(WebHelpPage, ShowsOnlyHttpsPagesOfItsHostsAndSendsClickedLinksOutside)
{
    using Route = WebHelpPage::Route;
    const QStringList hosts{"vaxlor.example.org", "search.example.com"};
    const auto link = QWebEnginePage::NavigationTypeLinkClicked;
    const auto redirect = QWebEnginePage::NavigationTypeRedirect;
    const auto typed = QWebEnginePage::NavigationTypeTyped;
    struct Case {
        const char *url;
        QWebEnginePage::NavigationType type;
        bool mainFrame;
        Route route;
    };
    // An https address on a listed host or a subdomain of it is shown, whatever the letter case of
    // the host. Otherwise a link clicked in the main frame goes outside if it is http, https or
    // mailto. The remaining rows are refused: redirects, typed addresses and frames leading
    // elsewhere, and other schemes. A host that merely contains a listed name does not match.
    const Case cases[] = {
        {"https://vaxlor.example.org/news.html", typed, true, Route::Show},
        {"https://SEARCH.example.com/?q=graphs", link, true, Route::Show},
        {"https://www.vaxlor.example.org/", redirect, true, Route::Show},
        {"https://vaxlor.example.org/frame.html", link, false, Route::Show},
        {"http://vaxlor.example.org/", link, true, Route::OpenOutside},
        {"http://vaxlor.example.org/", redirect, true, Route::Refuse},
        {"https://elsewhere.example.net/", link, true, Route::OpenOutside},
        {"mailto:team@vaxlor.example.org", link, true, Route::OpenOutside},
        {"https://evilvaxlor.example.org.attacker.net/", link, true, Route::OpenOutside},
        {"https://elsewhere.example.net/", redirect, true, Route::Refuse},
        {"https://elsewhere.example.net/", link, false, Route::Refuse},
        {"https://elsewhere.example.net/", typed, true, Route::Refuse},
        {"file:///etc/passwd", link, true, Route::Refuse},
        {"javascript:alert(1)", link, true, Route::Refuse},
        {"ftp://vaxlor.example.org/", link, true, Route::Refuse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebHelpPage::route(QUrl(c.url), c.type, c.mainFrame, hosts), c.route);
    }
}

TEST_F(HelpCommandsTest, WebDialogShowsEitherPageLockedDownAndHidesOnTheNextCommand)
{
    window.ui.actionHelpWeb->trigger();
    EXPECT_TRUE(window._webDialog->isVisible());
    QWebEngineView *view = window.uiWebDialog.webView;
    ASSERT_NE(view, nullptr);
    auto *page = dynamic_cast<WebHelpPage *>(view->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->requestedUrl(), QUrl(WebPages::project));
    // An off-the-record profile keeps cookies and cache in memory only, so nothing of a visit is
    // stored on disk.
    EXPECT_TRUE(page->profile()->isOffTheRecord());
    EXPECT_EQ(page->hosts(), (QStringList{QUrl(WebPages::project).host(), QUrl(WebPages::search).host()}));
    for (const auto attribute : {QWebEngineSettings::PluginsEnabled, QWebEngineSettings::LocalContentCanAccessFileUrls,
                                 QWebEngineSettings::LocalContentCanAccessRemoteUrls})
        EXPECT_FALSE(page->settings()->testAttribute(attribute)) << attribute;

    // Whichever page it shows, either command hides it without loading.
    window.ui.actionHelpFullWeb->trigger();
    EXPECT_FALSE(window._webDialog->isVisible());
    // The command for the other page only hid the dialog, so the address requested last is still
    // the project page.
    EXPECT_EQ(page->requestedUrl(), QUrl(WebPages::project));
    window.ui.actionHelpFullWeb->trigger();
    EXPECT_TRUE(window._webDialog->isVisible());
    // The page object is reused for the second address, so the profile and settings checked above
    // still apply.
    EXPECT_EQ(view->page(), page);
    EXPECT_EQ(page->requestedUrl(), QUrl(WebPages::search));
    EXPECT_EQ(window.takeLog(), "onMenuHelpWeb()\n\nonMenuHelpFullWeb()\n\nonMenuHelpFullWeb()\n");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HelpCommandsTest, LinksChosenInTheWebDialogGoWhereTheyBelong)
{
    window.ui.actionHelpWeb->trigger();
    auto *page = dynamic_cast<WebHelpPage *>(window.uiWebDialog.webView->page());
    ASSERT_NE(page, nullptr);
    QList<QUrl> outside;
    // Replaces what would hand an address to the system, so the test can record it and no browser
    // opens.
    page->setOpener([&outside](const QUrl &url) { outside.append(url); });
    page->followLink(QUrl("https://elsewhere.example.net/"));
    // A refused address leaves no trace: it joins neither the outside list nor the page's
    // requested address.
    page->followLink(QUrl("file:///etc/passwd"));
    EXPECT_EQ(outside, (QList<QUrl>{QUrl("https://elsewhere.example.net/")}));
    EXPECT_EQ(page->requestedUrl(), QUrl(WebPages::project));
    // Resolving "/about" keeps the scheme and host of the search page and replaces its path, so
    // the link stays on a listed host and loads within the dialog.
    const QUrl served = QUrl(WebPages::search).resolved(QUrl("/about"));
    page->followLink(served);
    EXPECT_EQ(page->requestedUrl(), served);
    EXPECT_EQ(outside.size(), 1);
}

} // namespace
