/*
 * Drives the import wizard without a user and compares its titles, widgets, report texts and
 * stored state with fixed expectations. Dialog answers are queued in the scripted prompts before
 * the click that opens the dialog. File names go from the file page into wizard._files, the check
 * button reads those files and sets wizard._kind, and the suggestion on the model page picks its
 * button from that kind. A button can be clicked while its page is not the current one, so the
 * tests of report and kind need no navigation.
 */
#include "wizard/IPXACT_Wizard.h"

#include "wizard/CheckPage.h"
#include "wizard/EndPage2.h"
#include "wizard/FilePage.h"
#include "wizard/IPXACTModelInference.h"
#include "wizard/IntroPage.h"
#include "wizard/ModelPage.h"

#include "WizardFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace vaxlor::test;

/// The widgets of a page's layout, top to bottom.
std::vector<QWidget *> layoutOrder(QWizardPage &page)
{
    // A spacer or nested layout has no widget and enters the list as a null pointer, so adding one
    // to a page breaks the order comparisons below.
    std::vector<QWidget *> widgets;
    for (int k = 0; k < page.layout()->count(); ++k)
        widgets.push_back(page.layout()->itemAt(k)->widget());
    return widgets;
}

TEST_F(WizardTest, PagesComeInOrderWithTheirTitles)
{
    EXPECT_EQ(wizard.windowTitle(), "IPXACT Wizard");
    EXPECT_EQ(wizard.pageIds(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(wizard.startId(), 0);
    EXPECT_TRUE(wizard.testOption(QWizard::HaveHelpButton));

    // `next` is the id that nextId() must return; -1 is Qt's value for a page that nothing
    // follows.
    struct Case {
        int id;
        const char *title;
        int next;
    };
    const Case cases[] = {
        {0, "Introduction", 1},
        {1, "Import IPXACT files", 2},
        {2, "Sanity Check files", 3},
        {3, "Choose the model of computation you want to build", 4},
        {4, "Finished import of IPXACT files", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        QWizardPage *page = wizard.page(c.id);
        // The assertion ends the test on a missing page, before the pointer is used below.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(page->subTitle(), "");
        EXPECT_EQ(page->nextId(), c.next);
    }

    // The ids above are static answers; this walks the real path. The fifth next() is called on
    // the last page, where nextId() is -1, so the wizard stays there and the final check still
    // finds EndPageId.
    wizard.restart();
    for (const Case &c : cases) {
        EXPECT_EQ(wizard.currentId(), c.id);
        wizard.next();
    }
    EXPECT_EQ(wizard.currentId(), IPXACT_Wizard::EndPageId);
}

TEST_F(WizardTest, PagesShowTheirWidgetsInLayoutOrder)
{
    EXPECT_EQ(intro().label()->text(), "This wizard will help you import <b>Spirit IPXACT</b> files.");
    EXPECT_TRUE(intro().label()->wordWrap());

    EXPECT_EQ(files().addButton()->text(), "&Add files");
    EXPECT_EQ(files().countLabel()->text(), "Added Files: 0");
    EXPECT_EQ(layoutOrder(files()), (std::vector<QWidget *>{files().addButton(), files().countLabel()}));

    EXPECT_EQ(check().checkButton()->text(), "&Check files");
    EXPECT_EQ(check().reportLabel()->text(), "");
    EXPECT_EQ(layoutOrder(check()), (std::vector<QWidget *>{check().checkButton(), check().reportLabel()}));

    EXPECT_EQ(end().legacyButton()->text(), "&Generate Legacy");
    EXPECT_EQ(end().vaxlorButton()->text(), "&Generate from Vaxlor IPXACT");
    EXPECT_EQ(layoutOrder(end()), (std::vector<QWidget *>{end().vaxlorButton(), end().legacyButton()}));
}

TEST_F(WizardTest, ModelPageOffersEveryKindWithNoneChecked)
{
    const std::pair<int, const char *> buttons[] = {
        {WizardKind::MG, "MEG"},
        {WizardKind::MGCapacity, "MEG Capacity"},
        {WizardKind::SDF, "SDF"},
        {WizardKind::SDFCapacity, "SDF Capacity"},
        {WizardKind::UniformSDF, "Uniform SDF"},
        {WizardKind::UniformSDFCapacity, "Uniform SDF Capacity"},
        {WizardKind::LID, "LID"},
        {WizardKind::KMEG, "KMEG"},
    };
    // The suggest button comes first, then the radio buttons in the order of the table, so
    // reordering the table changes the expected layout too.
    std::vector<QWidget *> expectedOrder{model().suggestButton()};
    for (const auto &[kind, text] : buttons) {
        QRadioButton *button = model().button(kind);
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->text(), text);
        EXPECT_FALSE(button->isChecked()) << text;
        expectedOrder.push_back(button);
    }
    EXPECT_EQ(model().suggestButton()->text(), "Suggest kind of model");
    EXPECT_EQ(layoutOrder(model()), expectedOrder);
    EXPECT_EQ(model().checkedKind(), WizardKind::None);

    // Clicking LID must release SDF: the radio buttons exclude each other, so checkedKind() has
    // one answer at most.
    model().button(WizardKind::SDF)->click();
    model().button(WizardKind::LID)->click();
    EXPECT_FALSE(model().button(WizardKind::SDF)->isChecked());
    EXPECT_EQ(model().checkedKind(), WizardKind::LID);
}

TEST_F(WizardTest, HelpNamesTheCurrentPage)
{
    wizard.restart();
    // Help is clicked before next(), so the message belongs to the page being left. Reading back()
    // after next() relies on next() showing no prompt of its own.
    for (const char *text : {"Intro", "Files", "Check", "Model", "End"}) {
        wizard.button(QWizard::HelpButton)->click();
        wizard.next();
        const ScriptedPrompts::Shown &shown = prompts.shown().back();
        EXPECT_EQ(shown.kind, "information");
        EXPECT_EQ(shown.title, "IPXACT Wizard Help");
        EXPECT_EQ(shown.text, text);
    }
}

TEST_F(WizardTest, AddedFilesAccumulateRepeatsIncludedAndACancelChangesNothing)
{
    addFiles({"a.xml", "b.xml"});
    addFiles({"a.xml"});
    EXPECT_EQ(files().countLabel()->text(), "Added Files: 3");
    // An empty answer is what the file dialog gives on a cancel. The count stays at 2 + 1 = 3,
    // with the repeated a.xml counted twice.
    addFiles({});
    EXPECT_EQ(files().countLabel()->text(), "Added Files: 3");
    EXPECT_EQ(wizard._files, (std::vector<std::string>{"a.xml", "b.xml", "a.xml"}));

    // front() is the dialog of the first addFiles() call; the later calls add their records behind
    // it.
    const ScriptedPrompts::Shown &dialog = prompts.shown().front();
    EXPECT_EQ(dialog.kind, "openFileNames");
    EXPECT_EQ(dialog.title, "Import file");
}

TEST_F(WizardTest, FileNamesReachTheReaderAsTheSystemNamesThem)
{
    // The bytes c3 a9 are one accented letter in UTF-8. A conversion to Latin-1 on the way through
    // QString would store the single byte e9 instead. The escape ends at the "s", which is no hex
    // digit; a letter from a to f there would be read as part of it.
    addFiles({"d\xc3\xa9sign.xml"});
    EXPECT_EQ(wizard._files, (std::vector<std::string>{"d\xc3\xa9sign.xml"}));
}

TEST_F(WizardTest, CheckReportsEveryStepOfASmallDesign)
{
    addDocuments(PipelineFixture::files());
    check().checkButton()->click();
    // The whole text is compared, so any change to a step's wording, its order or its line breaks
    // shows here. The step 5 counts explain step 6: two SDF nodes, no plain ones and one place
    // without capacity give SDF.
    EXPECT_EQ(check().reportLabel()->text(),
              "<b>Step 1:</b> Parsing <br>"
              "<b>Step 2:</b> Building IPXACT AST <br>"
              "<b>Step 3:</b> Dumping on console <br>"
              "<b>Step 4:</b> Checking designs <br>"
              "Design 0 : CORRECT FIX ME componentInstances[OK]\ninterconnects[OK]\n<br>"
              "<b>Step 5:</b> vaxlor Extensions detected <br>"
              "Places[1]<br>PlaceCapacity[0]<br>RSs[0]<br>Nodes[0]<br>NodesKMEG[0]<br>NodeSDF[2]<br>"
              "NodeUniformSDF[0]<br>"
              "<b>Step 6:</b> Infering type of graph <br> SDF");
    EXPECT_EQ(check().reportLabel()->textFormat(), Qt::RichText);
    EXPECT_EQ(wizard._kind, WizardKind::SDF);
}

TEST_F(WizardTest, ASecondCheckReadsTheFilesAfresh)
{
    addDocuments(PipelineFixture::files());
    check().checkButton()->click();
    // The first report is kept as a copy, since the second click writes to the same label.
    const QString first = check().reportLabel()->text();
    check().checkButton()->click();
    EXPECT_EQ(check().reportLabel()->text(), first);
    // A parser that kept its earlier results would hold 2 designs and 6 components after the
    // second check.
    EXPECT_EQ(wizard.parser().designs.size(), 1u);
    EXPECT_EQ(wizard.parser().components.size(), 3u);
}

TEST_F(WizardTest, EveryDesignIsListedWithItsVerdict)
{
    // Neither design gets its component files: the pipeline is added without them, and "broken"
    // names a component that no document defines. The second has no interconnections either, so
    // that part is still reported as OK.
    const std::string broken = designXml("broken", instanceXml("x", "nowhere"), "");
    addDocuments({{"pipeline.xml", PipelineFixture::design()}, {"broken.xml", broken}});
    check().checkButton()->click();
    const QString report = check().reportLabel()->text();
    EXPECT_TRUE(report.contains("Design 0 : NOT CORRECT FIX ME missing at least a component\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("Design 1 : NOT CORRECT FIX ME missing at least a component\ninterconnects[OK]\n<br>"))
        << report.toStdString();
    // With designs that fail the check no kind is inferred, and both the report's end and the
    // stored kind must say so.
    EXPECT_TRUE(report.endsWith("NO IDEA"));
    EXPECT_EQ(wizard._kind, WizardKind::None);
}

TEST(CheckPageReport, RecordTextsAreEscapedInTheRichTextReport)
{
    // The record's own characters are escaped first and the line break is appended afterwards, so
    // `<br>` stays markup while `<b>` is shown as text. Without the escaping, a name containing a
    // tag would vanish from the label.
    EXPECT_EQ(CheckPage::designLine(3, true, "a<b> & \"c\"\n"),
              "Design 3 : CORRECT FIX ME a&lt;b&gt; &amp; &quot;c&quot;\n<br>");
}

TEST_F(WizardTest, CheckWithoutWizardSaysSo)
{
    // A page that was never added to a QWizard has no wizard to take files from. The click must
    // then report on the error stream, which the fixture captures, and leave the label empty.
    CheckPage loose;
    loose.checkButton()->click();
    EXPECT_EQ(err(), "Issue in void CheckPage::parseAndCheck() \n");
    EXPECT_EQ(loose.reportLabel()->text(), "");
}

TEST_F(WizardTest, SuggestionChecksAndMarksTheInferredKind)
{
    // Before any check the kind is None, and a suggestion must leave every button unchecked.
    model().suggestButton()->click();
    EXPECT_EQ(model().checkedKind(), WizardKind::None);

    // Setting the kind directly stands for a finished check, so this step needs no files.
    wizard._kind = WizardKind::SDF;
    model().suggestButton()->click();
    EXPECT_EQ(model().button(WizardKind::SDF)->text(), "SDF [recommended]");
    EXPECT_EQ(model().checkedKind(), WizardKind::SDF);

    addDocuments(markedGraphPipeline());
    check().checkButton()->click();
    model().suggestButton()->click();
    // The mark on SDF from the first suggestion stays when the second one marks MG; the check mark
    // alone moves, because the buttons exclude each other.
    EXPECT_EQ(model().button(WizardKind::SDF)->text(), "SDF [recommended]");
    EXPECT_EQ(model().button(WizardKind::MG)->text(), "MEG [recommended]");
    EXPECT_EQ(model().checkedKind(), WizardKind::MG);
}

} // namespace
