/*
 * Triggers the main window's IP-XACT import and looks at what ends up in the scene. Each test
 * first queues an answer for the modal wizard, then triggers the action; the answer presses the
 * page buttons and returns the dialog's result. Generation writes a model file into the working
 * directory, and an accepted wizard has that graph loaded into the scene, while a rejected one
 * leaves the scene alone. The tests separate these two stages, since a file may exist without
 * being imported.
 */
#include "support/GraphDump.h"

#include "app/MainWindow.h"

#include "model/GraphMG.h"
#include "model/GraphSDF.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "wizard/IPXACTModelInference.h"

#include "WizardFixture.h"
#include "editor/support/ExportedModel.h"
#include "editor/support/MainWindowProbe.h"

#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vaxlor::test;

/// File > Import > IP-XACT in a temporary working directory, the wizard
/// driven by a script.
class ImportSpiritXMLCommand : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so `work` exists when its path is read
    // here, and the window is built before the directory changes. On destruction `_cwd` goes
    // before `work`, so it is finished with the directory while that still exists.
    ImportSpiritXMLCommand() : _cwd(work.path()) {}

    /// Adds the files (by default the marked-graph pipeline), checks them,
    /// generates them as an MG and closes the wizard with `result`.
    void scriptWizard(int result, const std::vector<std::pair<std::string, std::string>> &files = markedGraphPipeline())
    {
        // The input files live in their own directory, apart from `work`, so a file found in
        // `work` was produced by the run and not by this setup.
        QStringList names;
        for (const std::string &path : writeFiles(input, files))
            names << QString::fromStdString(path);
        prompts.answerFileNames(names);
        // The script runs later, when the action opens the dialog and this method has returned.
        // `result` is therefore captured by value; a reference would dangle.
        prompts.answerDialog([result](QDialog &dialog) {
            // Casting to a reference throws std::bad_cast if some other dialog opens, instead of
            // going on with a null pointer.
            auto &wizard = dynamic_cast<IPXACT_Wizard &>(dialog);
            qobject_cast<FilePage *>(wizard.page(IPXACT_Wizard::FilePageId))->addButton()->click();
            // The order of the clicks matters: the check needs the added files, the suggestion
            // needs the kind the check inferred, and the generation needs the button the
            // suggestion checked.
            qobject_cast<CheckPage *>(wizard.page(IPXACT_Wizard::CheckPageId))->checkButton()->click();
            auto *model = qobject_cast<ModelPage *>(wizard.page(IPXACT_Wizard::ModelPageId));
            model->suggestButton()->click();
            qobject_cast<EndPage2 *>(wizard.page(IPXACT_Wizard::EndPageId))->vaxlorButton()->click();
            return result;
        });
    }

    TempDir work;
    TempDir input;
    ScriptedPrompts prompts;
    MainWindowProbe window;

private:
    ScopedWorkingDirectory _cwd;
};

TEST_F(ImportSpiritXMLCommand, AFinishedWizardImportsTheGraphItWrote)
{
    scriptWizard(QDialog::Accepted);
    window.ui.actionImportSpiritXML->trigger();
    EXPECT_TRUE(window.takeLog().contains("onMenuFileImportSpiritXML()"));
    ASSERT_EQ(prompts.shown("dialog").size(), 1u);
    EXPECT_EQ(prompts.shown("dialog").front().title, "IPXACT Wizard");
    // Kind 1 comes with a graphMG(), as kind 3 comes with a graphSDF() further down and 0 with an
    // empty scene.
    EXPECT_EQ(window._scene->mode->graphKind(), 1);
    const GraphMG *graph = window._scene->mode->graphMG();
    ASSERT_NE(graph, nullptr);
    // The pipeline has three components, but the middle one, p, becomes the arc between producer
    // and consumer: two nodes and one arc.
    EXPECT_EQ(graph->nodes.size(), 2u);
    EXPECT_EQ(graph->arcs.size(), 1u);
}

TEST_F(ImportSpiritXMLCommand, AnIpxactExportComesBackAsTheSameModel)
{
    const QString corpus = QString::fromStdString(testDataFile("sdf3/samplerate.xml").string());
    prompts.answerFileName(corpus);
    window.ui.actionImportSDF3SDF->trigger();
    ASSERT_NE(window._scene->mode->graphSDF(), nullptr);
    // The model is kept as text, because the second import replaces the graph it was taken from.
    const std::string drawn = exportedModel(*window._scene->mode->graphSDF());

    const QString design = QString::fromStdString(input.file("design.ipxact").string());
    prompts.answerFileName(design);
    window.ui.actionExportDataSpiritXML->trigger();
    // The input directory was empty before the export, so whatever it holds now was written by it.
    // The iterator gives no fixed order, so the wizard must cope with the design and its
    // components in any sequence.
    QStringList exported;
    for (const auto &entry : std::filesystem::directory_iterator(input.path()))
        exported << QString::fromStdString(entry.path().string());
    prompts.answerFileNames(exported);
    prompts.answerDialog([](QDialog &dialog) {
        auto &wizard = dynamic_cast<IPXACT_Wizard &>(dialog);
        qobject_cast<FilePage *>(wizard.page(IPXACT_Wizard::FilePageId))->addButton()->click();
        qobject_cast<CheckPage *>(wizard.page(IPXACT_Wizard::CheckPageId))->checkButton()->click();
        // The kind is chosen by hand here, so the round trip does not depend on what the check
        // infers.
        qobject_cast<ModelPage *>(wizard.page(IPXACT_Wizard::ModelPageId))->button(WizardKind::SDF)->click();
        qobject_cast<EndPage2 *>(wizard.page(IPXACT_Wizard::EndPageId))->vaxlorButton()->click();
        return int(QDialog::Accepted);
    });
    // The import replaces the imported graph, which no one saved.
    prompts.answerMessage(QMessageBox::Discard);
    window.ui.actionImportSpiritXML->trigger();
    // These assertions end the test before a missing graph is dereferenced in the comparison.
    ASSERT_EQ(window._scene->mode->graphKind(), 3);
    ASSERT_NE(window._scene->mode->graphSDF(), nullptr);
    EXPECT_EQ(exportedModel(*window._scene->mode->graphSDF()), drawn);
}

TEST_F(ImportSpiritXMLCommand, AWizardFinishedWithoutAGraphSaysThatNothingWasImported)
{
    // The dialog is accepted without a click on any page, so nothing was generated and there is no
    // file to load.
    prompts.answerDialog(int(QDialog::Accepted));
    window.ui.actionImportSpiritXML->trigger();
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning").front().title, "Import from IPXACT");
    EXPECT_TRUE(prompts.shown("warning").front().text.contains("nothing was imported"));
    EXPECT_EQ(window._scene->mode->graphKind(), 0);
    EXPECT_TRUE(window._scene->diagramItems().empty());
}

TEST_F(ImportSpiritXMLCommand, ADesignNamingAnInstanceItLacksGeneratesAndImportsNothing)
{
    auto files = markedGraphPipeline();
    // Entry 0 is the design. The new one drops the instance consumer_0 but keeps the
    // interconnection that names it; the consumer's component file is still added, so the gap is
    // in the design alone.
    files[0].second = designXml("pipeline", instanceXml("producer_0", "producer") + instanceXml("p_0", "p"),
                                interconnectionXml("producer_to_p", "producer_0", "out0", "p_0", "p_in")
                                    + interconnectionXml("p_to_consumer", "p_0", "p_out", "consumer_0", "in0"));
    scriptWizard(QDialog::Accepted, files);
    window.ui.actionImportSpiritXML->trigger();
    const auto warnings = prompts.shown("warning");
    // The order tells the stages apart: the generation warns first, while the wizard is still
    // open, and the import warns after it has closed.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].title, "Import from IPXACT");
    EXPECT_EQ(warnings[0].text, "No graph was created from the first design: it names what it does not hold:\n"
                                "interconnection \"p_to_consumer\": its instance \"consumer_0\" is not in the design");
    EXPECT_TRUE(warnings[1].text.contains("nothing was imported"));
    // The cancelled run below finds import_mg.xml at this path, so its absence shows that
    // generation stopped before writing.
    EXPECT_FALSE(std::filesystem::exists(work.file("import_mg.xml")));
    EXPECT_EQ(window._scene->mode->graphKind(), 0);
    EXPECT_TRUE(window._scene->diagramItems().empty());
}

TEST_F(ImportSpiritXMLCommand, ACancelledWizardImportsNothing)
{
    scriptWizard(QDialog::Rejected);
    window.ui.actionImportSpiritXML->trigger();
    // The graph was generated before the cancel, so the file is there. The empty scene then proves
    // that the dialog's result, not the file's presence, decides about the import.
    EXPECT_TRUE(std::filesystem::exists(work.file("import_mg.xml")));
    EXPECT_EQ(window._scene->mode->graphKind(), 0);
    EXPECT_EQ(window._scene->mode->graphMG(), nullptr);
    // The generation said what it wrote; the cancel itself is no failure to warn of.
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_TRUE(prompts.shown("warning").front().text.startsWith("A vaxlorSimu file has been created"));

    // The second run cancels at once and generates nothing. The count of warnings still being 1
    // means that this cancel added none.
    prompts.answerDialog(int(QDialog::Rejected));
    window.ui.actionImportSpiritXML->trigger();
    EXPECT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_TRUE(prompts.shown("information").empty());
}

} // namespace
