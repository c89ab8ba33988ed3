// The writer and its samples come before any Qt header: Qt's "slots" macro
// would rewrite the writers' variables of that name.
#include "writers/CodeGenIPXACT.h"

#include "support/WriterSamples.h"

#include "wizard/IPXACT_Wizard.h"

#include "archive/GraphFile.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "wizard/IPXACTModelInference.h"

#include "WizardFixture.h"
#include "support/GraphDump.h"
#include "support/OwnedGraph.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vaxlor::test;

// The file name follows this text. A success is announced with a warning box too, so the prompt's
// kind alone does not tell it from a failure.
const QString createdText = "A vaxlorSimu file has been created: ";

/// The IP-XACT export of the sample graph of a scene graph kind, as the
/// editor writes it: design, bus definitions, then the components.
std::vector<std::pair<std::string, std::string>> sampleExport(unsigned int sceneKind)
{
    WriterSamples samples;
    CodeGenIPXACT writer;
    samples.attach(writer);
    // The mode has to be set before any text is generated, so that all the pieces describe the
    // same kind of graph.
    writer.setMode(sceneKind);
    // Each file is a document of its own, so the header is repeated in front of every piece.
    const std::string head = writer.generateHeader();
    std::vector<std::pair<std::string, std::string>> files = {
        {"graph.ipxact", head + writer.generateBody()},
        {"bus_input.ipxact", head + writer.getInputBusDef()},
        {"bus_output.ipxact", head + writer.getOutputBusDef()},
    };
    const std::vector<std::string> components = writer.getAllComponents();
    for (std::size_t k = 0; k < components.size(); ++k)
        files.emplace_back("component" + std::to_string(k) + ".ipxact", head + components[k]);
    return files;
}

/// How many graphs the wizard holds.
int heldGraphs(const IPXACT_Wizard &w)
{
    // Pointers to void let graphs of different types share one array. A graph member left out here
    // would go uncounted, and the checks for leftover graphs would miss it.
    const void *graphs[] = {w._graphMG,         w._graphMGCapacity,         w._graphSDF,  w._graphUniformSDF,
                            w._graphSDFCapacity, w._graphUniformSDFCapacity, w._graphLID, w._graphKMEG};
    int held = 0;
    for (const void *graph : graphs)
        held += graph != nullptr;
    return held;
}

// Drives the wizard by clicking the buttons of its pages, then compares the graph it holds, the
// prompt it showed and the file it wrote. A pointer to the graph member lets the same template
// check every kind.
class WizardGeneration : public WizardTest {
protected:
    /// The file holds exactly the graph that the wizard holds, under the
    /// kind's element, and the wizard holds nothing else.
    template <typename G>
    void expectGenerated(G *IPXACT_Wizard::*member, const std::string &fileName)
    {
        // Null ends the function here, before the last comparison would dereference it.
        ASSERT_NE(wizard.*member, nullptr);
        EXPECT_EQ(heldGraphs(wizard), 1);
        EXPECT_EQ(wizard._generatedFile, fileName);
        // Prompts pile up over the whole test, so only the last one belongs to the latest press.
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().kind, "warning");
        EXPECT_EQ(prompts.shown().back().title, "Import from IPXACT");
        EXPECT_EQ(prompts.shown().back().text, createdText + QString::fromStdString(fileName));

        const std::filesystem::path file = work.file(fileName);
        const std::string element = GraphFile::kindRoot<G>();
        // The space ends the element name, so a longer name that starts the same way does not
        // match.
        EXPECT_NE(readFile(file).find("<" + element + " "), std::string::npos);
        std::string error;
        // The bare name reaches the file checked above only while the work directory is the
        // current directory.
        const OwnedGraph<G> readBack(GraphFile::read<G>(QString::fromStdString(fileName), GraphFile::kindRoot<G>(), error));
        ASSERT_TRUE(readBack) << error;
        EXPECT_EQ(canonicalDump(*readBack), canonicalDump(*(wizard.*member)));
    }

    /// Both builders of one kind on the sample export of that kind.
    template <typename G>
    void generateBoth(int kind, unsigned int sceneKind, G *IPXACT_Wizard::*member, const std::string &fileName)
    {
        // The order is that of the wizard's use: the check reads the documents and infers the
        // kind, the suggest button selects that kind on the model page, and the end page generates
        // the selected kind.
        addDocuments(sampleExport(sceneKind));
        check().checkButton()->click();
        EXPECT_EQ(wizard._kind, kind);
        model().suggestButton()->click();
        EXPECT_EQ(model().checkedKind(), kind);

        end().vaxlorButton()->click();
        expectGenerated(member, fileName);
        // The vendor extensions make places of the arc components; the
        // wires alone make a node of every instance.
        const std::size_t instances = wizard.parser().designs.at(0).componentInstances.size();
        EXPECT_LT((wizard.*member)->nodes.size(), instances);

        // The second builder uses the same member and file name, so this also shows that it
        // replaces the first one's graph and file.
        end().legacyButton()->click();
        expectGenerated(member, fileName);
        EXPECT_EQ((wizard.*member)->nodes.size(), instances);
    }
};

TEST_F(WizardGeneration, EveryKindIsInferredGeneratedAndReadBackFromItsFile)
{
    struct Case {
        const char *kind;
        std::function<void()> run;
    };
    // Scene graph kinds: 1 MG, 2 MG capacity, 3 SDF, 4 SDF capacity, 5 uniform
    // SDF, 6 uniform SDF capacity, 7 LID, 8 KMEG.
    const Case cases[] = {
        {"MG", [this] { generateBoth(WizardKind::MG, 1, &IPXACT_Wizard::_graphMG, "import_mg.xml"); }},
        {"MG capacity",
         [this] {
             generateBoth(WizardKind::MGCapacity, 2, &IPXACT_Wizard::_graphMGCapacity, "import_mgCapacity.xml");
         }},
        {"SDF", [this] { generateBoth(WizardKind::SDF, 3, &IPXACT_Wizard::_graphSDF, "import_sdf.xml"); }},
        {"SDF capacity",
         [this] {
             generateBoth(WizardKind::SDFCapacity, 4, &IPXACT_Wizard::_graphSDFCapacity, "import_sdfCapacity.xml");
         }},
        {"uniform SDF",
         [this] {
             generateBoth(WizardKind::UniformSDF, 5, &IPXACT_Wizard::_graphUniformSDF, "import_uniformSDF.xml");
         }},
        {"uniform SDF capacity",
         [this] {
             generateBoth(WizardKind::UniformSDFCapacity, 6, &IPXACT_Wizard::_graphUniformSDFCapacity,
                          "import_uniformSDFCapacity.xml");
         }},
        {"LID", [this] { generateBoth(WizardKind::LID, 7, &IPXACT_Wizard::_graphLID, "import_lid.xml"); }},
        {"KMEG", [this] { generateBoth(WizardKind::KMEG, 8, &IPXACT_Wizard::_graphKMEG, "import_kmeg.xml"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this, the next check would also see the documents of the kinds before. The
        // previous graph stays in the wizard, so expecting one held graph afterwards also proves
        // that a generation drops it.
        wizard._files.clear();
        c.run();
    }
}

TEST_F(WizardGeneration, EachPressStartsFromNoGraph)
{
    addDocuments(markedGraphPipeline());
    check().checkButton()->click();
    // The kind is picked by hand here, without the suggestion.
    model().button(WizardKind::MG)->click();
    end().vaxlorButton()->click();
    // A build that added to the previous graph instead of starting over would write a different
    // file the second time.
    const std::string first = readFile(work.file("import_mg.xml"));
    end().vaxlorButton()->click();
    EXPECT_EQ(readFile(work.file("import_mg.xml")), first);
    expectGenerated(&IPXACT_Wizard::_graphMG, "import_mg.xml");

    // The documents already read serve the new kind as well, so no second check is needed. The MG
    // graph has to go although the new graph lives in another member.
    model().button(WizardKind::SDF)->click();
    end().legacyButton()->click();
    EXPECT_EQ(wizard._graphMG, nullptr);
    expectGenerated(&IPXACT_Wizard::_graphSDF, "import_sdf.xml");
}

TEST_F(WizardGeneration, AFileThatCannotBeWrittenLeavesNoGraph)
{
    addDocuments(markedGraphPipeline());
    check().checkButton()->click();
    model().button(WizardKind::SDF)->click();
    // A success comes first so that the failure has something to clear: the held graphs go from 1
    // to 0 and the file name from import_sdf.xml to empty.
    end().vaxlorButton()->click();
    ASSERT_NE(wizard._graphSDF, nullptr);

    // A directory in the way cannot be replaced by the file.
    std::filesystem::create_directory(work.file("import_mg.xml"));
    model().button(WizardKind::MG)->click();
    end().vaxlorButton()->click();
    EXPECT_EQ(heldGraphs(wizard), 0);
    EXPECT_EQ(wizard._generatedFile, "");
    // Refers into the recorder's own list, so it is valid only until another prompt is recorded.
    const ScriptedPrompts::Shown &shown = prompts.shown().back();
    EXPECT_EQ(shown.kind, "warning");
    EXPECT_EQ(shown.title, "Import from IPXACT");
    EXPECT_TRUE(shown.text.startsWith("Could not write import_mg.xml: ")) << shown.text.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(work.file("import_mg.xml")));
    // A partly written or temporary file would show up as a third name. The SDF file of the
    // earlier success has to survive the failed write.
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(work.path()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"import_mg.xml", "import_sdf.xml"}));
}

TEST_F(WizardGeneration, WithoutAChosenKindAWarningSaysNoGraphWasCreated)
{
    addDocuments(markedGraphPipeline());
    // The check infers a kind but does not select it on the model page, so the end page still has
    // none to generate.
    check().checkButton()->click();
    end().vaxlorButton()->click();
    EXPECT_EQ(heldGraphs(wizard), 0);
    EXPECT_EQ(wizard._generatedFile, "");
    EXPECT_EQ(err(), "Issue in void EndPage::generate2() --> creation of graph failed\n");
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    // Asking for one kind returns a new vector on each call, so its elements are used within the
    // same expression and not kept by reference.
    EXPECT_EQ(prompts.shown("warning").front().title, "Import from IPXACT");
    EXPECT_TRUE(prompts.shown("warning").front().text.contains("no graph was created"));
}

TEST_F(WizardGeneration, BeforeAnyCheckAWarningSaysThereIsNoDesignToBuild)
{
    // With a kind selected, the missing check is the only reason left for the failure.
    model().button(WizardKind::MG)->click();
    // The method named in the message tells the buttons apart: generate() answers the legacy one
    // and generate2() the other.
    const struct {
        QPushButton *button;
        const char *err;
    } presses[] = {
        {end().legacyButton(), "Issue in void EndPage::generate() --> creation of graph failed\n"},
        {end().vaxlorButton(), "Issue in void EndPage::generate2() --> creation of graph failed\n"},
    };
    for (const auto &press : presses) {
        SCOPED_TRACE(press.err);
        // Prompts and error output carry over from the first press to the second, so the sizes
        // taken here single out what this press adds.
        const std::size_t shownBefore = prompts.shown().size();
        const std::size_t errBefore = err().size();
        press.button->click();
        EXPECT_EQ(heldGraphs(wizard), 0);
        EXPECT_EQ(wizard._generatedFile, "");
        EXPECT_EQ(err().substr(errBefore), press.err);
        ASSERT_EQ(prompts.shown().size(), shownBefore + 1);
        const ScriptedPrompts::Shown &shown = prompts.shown().back();
        EXPECT_EQ(shown.kind, "warning");
        EXPECT_EQ(shown.title, "Import from IPXACT");
        EXPECT_TRUE(shown.text.contains("No IP-XACT design has been read")) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains("No graph was created.")) << shown.text.toStdString();
    }
    EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

TEST_F(WizardGeneration, PagesOutsideAWizardSaySo)
{
    // A QWizardPage that belongs to no wizard gets null from wizard(), so each button can only
    // report the problem. The messages follow the order of the clicks.
    EndPage2 end;
    end.legacyButton()->click();
    end.vaxlorButton()->click();
    ModelPage model;
    model.suggestButton()->click();
    EXPECT_EQ(err(),
              "Issue in void EndPage::generate()  \n"
              "Issue in void EndPage::generate2()  \n"
              " SORRY: void ModelPage::updateKind() : cannot cast IPXACT_Wizard *t = (IPXACT_Wizard*)wizard(); \n");
}

} // namespace
