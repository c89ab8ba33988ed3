/*
 * Tests saving, printing and converting the text of the report dialogs. A save is exercised from
 * the button click to the file on disk: the file name is scripted beforehand, the click writes
 * into a temporary directory, and the test reads back the file, the captions and the warnings.
 * Cancelled and failing saves are checked by what is left in that directory.
 */
#include "app/ReportFiles.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"

#include "support/TestEnvironment.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>

using namespace vaxlor::test;

namespace {

const QString reportHtml = QStringLiteral("<h3> Check Graph Results </h3>\n<h2> MG </h2>\n"
                                          "<b> # Nodes </b> : 3<br> \n<b> # Arcs  </b> : 2<br> \n");

class ReportFilesTest : public ::testing::Test {
protected:
    // Only the check graph dialog receives the text. The tests that cancel or print use the other
    // report dialog as it is.
    void SetUp() override { window.uiCheckGraphDialog.textEdit->setHtml(reportHtml); }
    QString target(const std::string &name) const { return QString::fromStdString(dir.file(name).string()); }

    // Declared first and so destroyed last, after the window that writes into it.
    TempDir dir;
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(ReportFilesTest, EverySaveWritesItsFormat)
{
    struct Case {
        QPushButton *Ui_checkGraphDialog::*button;
        const char *file;
        const char *caption;
        const char *proposed;
        std::string begins;
    };
    // Each row names the button, the file to write, the dialog's caption and filter, and the first
    // characters expected in the file. The PDF and PostScript rows look for the formats' own
    // signatures, while the plain text must begin with the heading's words, free of tags.
    const Case cases[] = {
        {&Ui_checkGraphDialog::txtButton, "report.txt", "Save as TXT", "TXT (*.txtls)", "Check Graph Results"},
        {&Ui_checkGraphDialog::htmlButton, "report.html", "Save as HTML", "HTML (*.html *.htm)", "<!DOCTYPE HTML"},
        {&Ui_checkGraphDialog::pdfButton, "report.pdf", "Save as PDF", "PDF (*.pdf)", "%PDF"},
        {&Ui_checkGraphDialog::psButton, "report.ps", "Save as PostScript", "PostScript (*.ps)", "%!PS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // One answer is used up by one click, so it is queued just before it.
        prompts.answerFileName(target(c.file));
        (window.uiCheckGraphDialog.*c.button)->click();
        EXPECT_EQ(prompts.shown().back().title, c.caption);
        EXPECT_EQ(prompts.shown().back().text, c.proposed);
        const std::string written = readFile(dir.file(c.file));
        // Comparing just the prefix leaves the rest of the file free. An empty file gives an empty
        // prefix and fails the comparison.
        EXPECT_EQ(written.substr(0, c.begins.size()), c.begins);
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
    // The HTML keeps the headings and bold labels of the report.
    const std::string html = readFile(dir.file("report.html"));
    EXPECT_NE(html.find("Check Graph Results"), std::string::npos);
    // Qt writes bold text as a font-weight style and not as a b tag, so that is what shows the
    // labels are still bold.
    EXPECT_NE(html.find("font-weight"), std::string::npos);
    // Only the final files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

TEST_F(ReportFilesTest, CancelWritesNothing)
{
    // An empty file name stands for a cancelled dialog, and one is queued for each of the four
    // buttons.
    for (int save = 0; save < 4; ++save)
        prompts.answerFileName(QString());
    for (QPushButton *button : {window.uiReportDialog.txtButton, window.uiReportDialog.htmlButton,
                                window.uiReportDialog.pdfButton, window.uiReportDialog.psButton})
        button->click();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(ReportFilesTest, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    // A directory in the way of the target: the rename over it fails.
    std::filesystem::create_directory(dir.file("taken.html"));
    // The directory is given content, which keeps a rename from replacing it and lets the test
    // confirm later that it was left untouched.
    std::filesystem::create_directory(dir.file("taken.html") / "inside");
    prompts.answerFileName(target("taken.html"));
    window.uiCheckGraphDialog.htmlButton->click();
    // The second failure has another cause: the folder that should hold the file does not exist.
    prompts.answerFileName(target("missing/report.pdf"));
    window.uiCheckGraphDialog.pdfButton->click();

    const std::vector<ScriptedPrompts::Shown> boxes = prompts.shown("warning");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Save as HTML");
    EXPECT_TRUE(boxes[0].text.startsWith("Could not write " + target("taken.html") + ": ")) << boxes[0].text.toStdString();
    // The message must be longer than its fixed beginning, which means a reason follows the colon.
    // The wording of the reason is left open.
    EXPECT_GT(boxes[0].text.size(), QString("Could not write " + target("taken.html") + ": ").size());
    EXPECT_EQ(boxes[1].title, "Save as PDF");
    EXPECT_TRUE(boxes[1].text.startsWith("Could not write " + target("missing/report.pdf") + ": "));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.html") / "inside"));
    // The blocked target is the sole entry, so neither failed save left a partial or temporary
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ReportFilesTest, PrintingWaitsForThePrintDialog)
{
    // Rejecting the dialog ends the command without printing. The test then checks that the dialog
    // was shown exactly once.
    prompts.answerPrintDialog(QDialog::Rejected);
    window.uiReportDialog.printButton->click();
    EXPECT_EQ(prompts.shown("print").size(), 1u);
}

TEST_F(ReportFilesTest, PostScriptConversionRefusesWhatIsNoPdf)
{
    // A refusal is reported by the return value, and the reason is handed back through this
    // argument.
    QString reason;
    EXPECT_FALSE(ReportFiles::postScript(QByteArray("not a pdf"), reason));
    EXPECT_FALSE(reason.isEmpty());
}

} // namespace
