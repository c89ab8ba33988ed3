// File > Import of SDF3 and UML MARTE files driven through the menu with
// scripted prompts, in a temporary working directory where the intermediate
// library graph files land: what each import draws, what it writes, what it
// says, and the round trips through the matching exports.

// The readers and fixtures before any Qt header: they name variables
// "slots", which Qt defines as a keyword macro.
#include "readers/SDF3Parser.h"
#include "readers/ReaderFixtures.h"
#include "readers/SDF3Fixtures.h"
#include "readers/XmiFixtures.h"
#include "support/GraphDump.h"

#include "archive/GraphFile.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "editor/support/ExportedModel.h"
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

using namespace vaxlor::test;

namespace {

// The success box reads this text followed by the intermediate file's name, for example
// "import_sdf.xml", so a comparison also pins which file was written.
const QString created = QStringLiteral("A vaxlorSimu file has been created: ");
// First line of every refusal box. A newline, the chosen file's path, a colon and the reader's
// reason follow it.
const QString noGraph = QStringLiteral("No graph could be read: no file was written and nothing was imported.");

// The benchmark paths as plain strings. Several tests take front() or back() of the result, so the
// corpus has to hold at least one file.
std::vector<std::string> corpusFiles()
{
    std::vector<std::string> files;
    for (const std::filesystem::path &file : sdf3BenchmarkFiles())
        files.push_back(file.string());
    return files;
}

/// The names of the elements `<tag name="...">` directly in the file's text,
/// in document order: an oracle that knows nothing of the reader.
std::vector<std::string> namesOf(const std::string &text, const std::string &tag)
{
    std::vector<std::string> names;
    // The white space required after the tag keeps "actor" from matching a longer tag such as
    // `<actorProperties`, and the class without ">" keeps the search inside one tag. The word
    // boundary stops an attribute that merely ends in "name". So `<actor name="a" type="t">`
    // yields "a".
    const std::regex element("<" + tag + "\\s[^>]*\\bname=\"([^\"]*)\"");
    // The iterator refers to both the text and the expression, so both must outlive the loop.
    // Group 1 is the attribute value without its quotes.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// Each test gets its own window, scripted answers and two temporary directories. Commands run with
// "work" as the working directory, so a relative name such as "import_sdf.xml" lands there, and
// the console streams are captured meanwhile.
class ForeignImportCommands : public ::testing::Test {
protected:
    // The body runs once all members exist, so emptying the log here drops whatever building the
    // window has written and a test sees only the lines of its own commands.
    ForeignImportCommands() : _cwd(work.path()), _out(std::cout), _err(std::cerr) { window.takeLog(); }

    // Follows window._scene on every call, because a command may put another scene in the window.
    // A reference kept across an import could name a drawing that is gone.
    DiagramScene &scene() { return *window._scene; }

    /// An import drops a changed drawing only once the user lets it go:
    /// these let it go.
    void letTheDrawingGo()
    {
        // An answer is scripted only when the window reports a change, so none is left waiting for
        // a question that never comes.
        if (window.drawingChanged())
            prompts.answerMessage(QMessageBox::Discard);
    }

    // Answers must be scripted before trigger(), since the command runs its prompts inside that
    // call. They follow the order of the prompts: first the changed drawing, then the file. An
    // empty name stands for a cancelled file choice.
    void importFile(QAction *action, const QString &file)
    {
        letTheDrawingGo();
        prompts.answerFileName(file);
        action->trigger();
    }

    /// Imports the UML MARTE files, choosing the kind when asked.
    void importUml(const QStringList &files, std::optional<QString> kind)
    {
        letTheDrawingGo();
        prompts.answerFileNames(files);
        // Without a kind nothing is scripted here. Tests use that when the question must not
        // appear at all, or when they have already scripted a cancelled choice themselves.
        if (kind)
            prompts.answerItem(*kind);
        window.ui.actionImportUMLMarteXML->trigger();
    }

    // Writes into "input" rather than "work", so that workFiles() lists only what the commands
    // themselves produced.
    QString writeInput(const std::string &name, const std::string &text)
    {
        return QString::fromStdString(writeFiles(input, {{name, text}}).front());
    }

    // With no warning shown yet this gives a default value, so a missing box fails the comparison
    // of its title or text instead of reading the end of an empty list.
    ScriptedPrompts::Shown lastWarning() const
    {
        const auto warnings = prompts.shown("warning");
        return warnings.empty() ? ScriptedPrompts::Shown() : warnings.back();
    }

    // Directory iteration has no fixed order, so the names are sorted to make the result
    // repeatable. Subdirectories are listed by name but not entered.
    std::vector<std::string> workFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(work.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The declaration order matters. Members are built from top to bottom and destroyed in
    // reverse, so "work" exists before the working directory moves there and outlasts that move,
    // and the scripted prompts are in place for the whole life of the window.
    TempDir work;
    TempDir input;
    ScriptedPrompts prompts;
    MainWindowProbe window;

private:
    // Built from work.path(), and so declared after it. The window is constructed before the
    // working directory changes.
    ScopedWorkingDirectory _cwd;
    StreamCapture _out;
    StreamCapture _err;
};

// One window imports the whole corpus in turn, so each pass also checks that the previous drawing
// was replaced. Two independent sources judge the result: the names found in the raw text, and the
// intermediate file read back from disk.
TEST_F(ForeignImportCommands, EverySdf3CorpusFileIsDrawnWithItsActorsAndChannels)
{
    for (const std::string &path : corpusFiles()) {
        SCOPED_TRACE(path);
        const QString file = QString::fromStdString(path);
        importFile(window.ui.actionImportSDF3SDF, file);

        // Taking the log also empties it, so each pass compares only the lines of its own import.
        EXPECT_EQ(window.takeLog(), "onMenuFileImportSDF3SDF\n\nFileOpen: " + file + "\n");
        EXPECT_EQ(prompts.shown("openFileName").back().text, "SDF3 - SDF file (*.xml)");
        EXPECT_EQ(lastWarning().title, "Import from SDF3 - SDF");
        EXPECT_EQ(lastWarning().text, created + "import_sdf.xml");
        // Kind 3 is the plain SDF graph. The assertion stops the test here because everything
        // below reads that graph.
        ASSERT_EQ(scene().mode->graphKind(), 3);
        const GraphSDF *graph = scene().mode->graphSDF();
        ASSERT_NE(graph, nullptr);

        const std::string text = readFile(path);
        const std::vector<std::string> actors = namesOf(text, "actor");
        std::vector<std::string> nodes;
        for (const auto *node : graph->nodes)
            nodes.push_back(node->name);
        // Comparing the lists whole demands the same actors in document order, with none missing
        // or doubled. Channels are compared by number only.
        EXPECT_EQ(nodes, actors);
        EXPECT_EQ(graph->arcs.size(), namesOf(text, "channel").size());

        // The drawing shows the graph read back from the intermediate file.
        std::string error;
        // The relative name works because the test runs inside "work". The wrapper owns the graph
        // that was read, and the reader's message is printed if there is none.
        const OwnedGraph<GraphSDF> written(GraphFile::read<GraphSDF>("import_sdf.xml", "_graphSDF", error));
        ASSERT_TRUE(written) << error;
        // The drawn graph and the one read back are separate objects, so their contents are
        // compared through a text dump instead of by address.
        EXPECT_EQ(canonicalDump(*graph), canonicalDump(*written));
        const auto nodeItems = registeredOf<DiagramItemComputation>(scene());
        const auto placeItems = registeredOf<DiagramItemPlace>(scene());
        // Each import starts from an empty drawing: nothing of the one before stays.
        ASSERT_EQ(nodeItems.size(), graph->nodes.size());
        // Both size checks have to stop the test on a mismatch, since the loops below use a graph
        // position as an index into the items.
        ASSERT_EQ(placeItems.size(), graph->arcs.size());
        for (std::size_t i = 0; i < graph->nodes.size(); ++i)
            EXPECT_EQ(nodeItems[i]->nodeSDF(), graph->nodes[i]);
        for (std::size_t i = 0; i < graph->arcs.size(); ++i) {
            const DiagramItemPlace *item = placeItems[i];
            // Compares addresses: the item must show the very arc the graph holds, in the same
            // order, not an equal copy. Both of its ends must be attached as well.
            EXPECT_EQ(item->place(), graph->arcs[i]);
            EXPECT_NE(item->from(), nullptr);
            EXPECT_NE(item->to(), nullptr);
        }
    }
}

// The capacity command shares the course of the plain one but has its own filter, title, graph
// kind (4 instead of 3) and intermediate file, so the two imports do not overwrite each other's
// output.
TEST_F(ForeignImportCommands, Sdf3WithCapacityReadsChannelSizesIntoItsOwnFile)
{
    const std::string path = corpusFiles().front();
    importFile(window.ui.actionImportSDF3SDFCapacity, QString::fromStdString(path));
    EXPECT_EQ(prompts.shown("openFileName").back().text, "SDF3 - SDF Capacity file (*.xml)");
    EXPECT_EQ(lastWarning().title, "Import from SDF3 - SDF Capacity");
    EXPECT_EQ(lastWarning().text, created + "import_sdfCapacity.xml");
    ASSERT_EQ(scene().mode->graphKind(), 4);
    const GraphSDFCapacity *graph = scene().mode->graphSDFCapacity();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->arcs.size(), namesOf(readFile(path), "channel").size());
    EXPECT_EQ(registeredOf<DiagramItemPlace>(scene()).size(), graph->arcs.size());
    EXPECT_TRUE(std::filesystem::exists(work.file("import_sdfCapacity.xml")));
}

TEST_F(ForeignImportCommands, AFileWithoutAGraphWritesNothingAndSaysSo)
{
    // Gives the drawing kind 1 beforehand. A fresh scene has kind 0, so finding 1 at the end shows
    // that the refused import left the old graph in place.
    scene().mode->setGraphMG(new GraphMG);
    // This is well-formed XML without an application graph. Parsing therefore succeeds, and the
    // refusal carries the reader's own reason rather than a line and column.
    const QString file = writeInput("empty.xml", "<?xml version=\"1.0\"?>\n<sdf3 type=\"sdf\"/>\n");
    importFile(window.ui.actionImportSDF3SDF, file);
    EXPECT_EQ(lastWarning().title, "Import from SDF3 - SDF");
    EXPECT_EQ(lastWarning().text, noGraph + "\n" + file + ": it holds no SDF3 application graph");
    EXPECT_FALSE(std::filesystem::exists(work.file("import_sdf.xml")));
    EXPECT_EQ(scene().mode->graphKind(), 1);
}

TEST_F(ForeignImportCommands, ACutSdf3FileSaysWhereTheParserStopped)
{
    const std::string text = readFile(corpusFiles().front());
    // Half of a well-formed document leaves its root element open, so the parser has to fail
    // whatever the corpus file contains.
    const QString file = writeInput("cut.xml", text.substr(0, text.size() / 2));
    importFile(window.ui.actionImportSDF3SDF, file);
    EXPECT_EQ(lastWarning().title, "Import from SDF3 - SDF");
    const QString box = lastWarning().text;
    EXPECT_TRUE(box.startsWith(noGraph + "\n" + file + ": ")) << box.toStdString();
    EXPECT_TRUE(box.contains(QRegularExpression("\\(line [1-9][0-9]*, column [1-9][0-9]*\\)$"))) << box.toStdString();
    // Text that does not parse leaves nothing at all behind, not even the reader's dump that the
    // next test allows for.
    EXPECT_TRUE(workFiles().empty());
}

// Runs each kind of refusal against one drawing that was changed by hand. Scene, items and graph
// are remembered by address at the start, so a drawing rebuilt with equal contents would not pass
// for the original.
TEST_F(ForeignImportCommands, AFileCutOrNamingWhatItDoesNotHoldIsRefusedAndTheDrawingStays)
{
    window.ui.actionMEGClassic->trigger();
    // The drawn transition makes the drawing a changed one. Without it no import would ask its
    // question, and the count of questions below would not rise.
    ASSERT_NE(clickWithTool(scene(), EditingMode::Transition, {100, 100}), nullptr);
    const DiagramScene *drawing = window._scene;
    const std::vector<DiagramItem *> items = scene().diagramItems();
    const GraphMG *graph = scene().mode->graphMG();

    const std::string corpus = readFile(corpusFiles().front());
    // Both actors and their ports are sound, so each channel added below goes wrong at one chosen
    // end: c1 at its source actor, c2 at its destination port. The box can then be compared word
    // for word.
    const std::string actors = sdf3Actor("a", sdf3Port("o", "out", "1")) + sdf3Actor("b", sdf3Port("i", "in", "1"));
    const std::string named = "it names what it does not hold:\n";
    const QString sdf = "Import from SDF3 - SDF";
    const struct {
        const char *what;
        QAction *action;
        QString title;
        QString file;
        /// The reason after the file name; for a cut file, where it begins.
        QString reason;
    } cases[] = {
        {"a cut SDF3 file", window.ui.actionImportSDF3SDF, sdf, writeInput("cut.xml", corpus.substr(0, corpus.size() / 2)),
         {}},
        {"an SDF3 channel from an actor that does not exist", window.ui.actionImportSDF3SDF, sdf,
         writeInput("actor.xml", sdf3Graph(actors + sdf3Channel("c1", "ghost", "o", "b", "i"))),
         QString::fromStdString(named + "channel \"c1\": its source actor \"ghost\" does not exist")},
        {"an SDF3 channel to a port that does not exist", window.ui.actionImportSDF3SDFCapacity,
         "Import from SDF3 - SDF Capacity",
         writeInput("port.xml", sdf3Graph(actors + sdf3Channel("c2", "a", "o", "b", "nowhere"))),
         QString::fromStdString(named + "channel \"c2\": its destination port \"nowhere\" is no input port of "
                                        "actor \"b\"")},
        {"a UML MARTE edge to a node that does not exist", window.ui.actionImportUMLMarteXML, "Import from UML Marte",
         writeInput("edge.uml", xmiDocument(activity(action("T", "e2", "e1") + fork("F", "e1", "e2")
                                                     + edge("e1", "T", "F") + edge("e2", "F", "Ghost")))),
         QString::fromStdString(named + "edge \"e2\": its target \"Ghost\" is no node of the activity")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The prompts keep their history over all cases, so each case is measured against the
        // counts taken before it. In the second case, for example, warnings go from 1 to 2.
        const std::size_t warnings = prompts.shown("warning").size();
        const std::size_t questions = prompts.shown("question").size();
        // The UML command asks for a list of files and the SDF3 commands for a single one, so each
        // needs its own kind of scripted answer.
        if (c.action == window.ui.actionImportUMLMarteXML)
            importUml({c.file}, std::nullopt);
        else
            importFile(c.action, c.file);
        ASSERT_EQ(prompts.shown("warning").size(), warnings + 1);
        EXPECT_EQ(lastWarning().title, c.title);
        const QString box = lastWarning().text;
        if (c.reason.isEmpty())
            EXPECT_TRUE(box.startsWith(noGraph + "\n" + c.file + ": ") && box.contains("(line ")) << box.toStdString();
        else
            EXPECT_EQ(box, noGraph + "\n" + c.file + ": " + c.reason);
        EXPECT_TRUE(prompts.shown("item").empty()) << "refused before the kind is asked";
        // Even once the user let the drawing go, a file that gives no graph keeps it.
        EXPECT_EQ(prompts.shown("question").size(), questions + 1);
        // The address shows that no other scene was put in the window, even though Discard had
        // been answered.
        EXPECT_EQ(window._scene, drawing);
        EXPECT_EQ(scene().diagramItems(), items);
        EXPECT_EQ(scene().mode->graphKind(), GraphKind::MG);
        EXPECT_EQ(scene().mode->graphMG(), graph);
        EXPECT_EQ(graph->nodes.size(), 1u);
        // Only the reader's own dump of what it read, no intermediate graph file.
        for (const std::string &written : workFiles())
            EXPECT_EQ(written, "test.xml");
    }
}

// First cancels all four imports on a changed drawing, then lets one through. Cancelling leaves
// the drawing changed, which is why every following command has to ask again.
TEST_F(ForeignImportCommands, EveryImportAsksBeforeItDropsAChangedDrawingAndDrawsOnAnEmptyOne)
{
    window.ui.actionMEGClassic->trigger();
    ASSERT_NE(clickWithTool(scene(), EditingMode::Transition, {100, 100}), nullptr);
    const DiagramScene *drawing = window._scene;
    const std::vector<DiagramItem *> items = scene().diagramItems();
    QAction *const imports[] = {window.ui.actionImportSDF3SDF, window.ui.actionImportSDF3SDFCapacity,
                                window.ui.actionImportUMLMarteXML, window.ui.actionImportSpiritXML};
    for (QAction *action : imports) {
        SCOPED_TRACE(action->text().toStdString());
        const std::size_t questions = prompts.shown("question").size();
        // Counts prompts of every kind. Together with the count of questions, a rise of exactly
        // one shows that the question was the only thing asked.
        const std::size_t asked = prompts.shown().size();
        prompts.answerMessage(QMessageBox::Cancel);
        action->trigger();
        ASSERT_EQ(prompts.shown("question").size(), questions + 1);
        EXPECT_EQ(prompts.shown("question").back().title, "Unsaved changes");
        // Cancel asks nothing more: no file, no wizard.
        EXPECT_EQ(prompts.shown().size(), asked + 1);
        EXPECT_EQ(window._scene, drawing);
        EXPECT_EQ(scene().diagramItems(), items);
        EXPECT_EQ(scene().mode->graphMG()->nodes.size(), 1u);
    }
    EXPECT_TRUE(workFiles().empty());

    // The answers are scripted by hand in the order the command asks for them: the changed drawing
    // first, the file second.
    prompts.answerMessage(QMessageBox::Discard);
    prompts.answerFileName(QString::fromStdString(corpusFiles().front()));
    window.ui.actionImportSDF3SDF->trigger();
    ASSERT_EQ(scene().mode->graphKind(), 3);
    const GraphSDF *graph = scene().mode->graphSDF();
    ASSERT_NE(graph, nullptr);
    const auto nodeItems = registeredOf<DiagramItemComputation>(scene());
    // Equal numbers mean that the transition drawn at the start is gone: each remaining item
    // belongs to a node of the imported graph.
    ASSERT_EQ(nodeItems.size(), graph->nodes.size());
    for (std::size_t i = 0; i < nodeItems.size(); ++i)
        EXPECT_EQ(nodeItems[i]->nodeSDF(), graph->nodes[i]) << i;
    EXPECT_EQ(registeredOf<DiagramItemPlace>(scene()).size(), graph->arcs.size());
    // The bare title carries neither a file name nor a mark for unsaved changes.
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2");
}

TEST_F(ForeignImportCommands, AnIntermediateFileThatCannotBeWrittenImportsNothing)
{
    // A directory that already bears the intermediate file's name makes opening it for writing
    // fail, whatever rights the user running the test has.
    std::filesystem::create_directory(work.file("import_sdf.xml"));
    importFile(window.ui.actionImportSDF3SDF, QString::fromStdString(corpusFiles().front()));
    EXPECT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(lastWarning().title, "Import from SDF3 - SDF");
    EXPECT_TRUE(lastWarning().text.startsWith("Could not write import_sdf.xml: ")) << lastWarning().text.toStdString();
    // The source file itself was readable, so kind 0 shows that a failed write stops the import
    // before anything is drawn.
    EXPECT_EQ(scene().mode->graphKind(), 0);
    EXPECT_TRUE(registeredOf<DiagramItemComputation>(scene()).empty());
    EXPECT_TRUE(std::filesystem::is_directory(work.file("import_sdf.xml")));
}

TEST_F(ForeignImportCommands, FileChoicesLogWhatWasChosenOrCancelled)
{
    const struct {
        QAction *action;
        const char *log;
        const char *filter;
    } commands[] = {
        {window.ui.actionImportSDF3SDF, "onMenuFileImportSDF3SDF\n", "SDF3 - SDF file (*.xml)"},
        {window.ui.actionImportSDF3SDFCapacity, "onMenuFileImportSDF3SDFCapacity\n",
         "SDF3 - SDF Capacity file (*.xml)"},
        {window.ui.actionImportSDF3CSDF, "onMenuFileImportSDF3CSDF\n", "SDF3 - CSDF file (*.xml)"},
        {window.ui.actionImportSDF3CSDFCapacity, "onMenuFileImportSDF3CSDFCapacity\n",
         "SDF3 - CSDF Capacity file (*.xml)"},
    };
    const QString corpus = QString::fromStdString(corpusFiles().front());
    // The form disables the CSDF entries; their commands run all the same.
    window.ui.actionImportSDF3CSDF->setEnabled(true);
    // Triggering a disabled QAction does nothing, so without these two calls the CSDF commands
    // would never run and their log would stay empty.
    window.ui.actionImportSDF3CSDFCapacity->setEnabled(true);
    for (const auto &command : commands) {
        SCOPED_TRACE(command.log);
        importFile(command.action, QString());
        // The empty name makes the file dialog count as cancelled. The command still logs its own
        // name first.
        EXPECT_EQ(window.takeLog(), QString(command.log) + "\nCancel selected\n");
        EXPECT_EQ(prompts.shown("openFileName").back().title, "Import file");
        EXPECT_EQ(prompts.shown("openFileName").back().text, command.filter);
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
    EXPECT_TRUE(workFiles().empty());

    // The CSDF entries read nothing.
    importFile(window.ui.actionImportSDF3CSDF, corpus);
    importFile(window.ui.actionImportSDF3CSDFCapacity, corpus);
    // The log was not taken between the two commands, so it holds the lines of both.
    EXPECT_EQ(window.takeLog(), "onMenuFileImportSDF3CSDF\n\nFileOpen: " + corpus + "\n\n"
                                    + "onMenuFileImportSDF3CSDFCapacity\n\nFileOpen: " + corpus + "\n");
    EXPECT_EQ(scene().mode->graphKind(), 0);
    EXPECT_TRUE(workFiles().empty());
}

// One activity with two transitions is imported as each of the eight kinds in turn. The table ties
// the name offered in the list to the graph kind and to the intermediate file, which differs for
// each row.
TEST_F(ForeignImportCommands, UmlMarteImportsEveryKindItOffersIntoItsFile)
{
    const QString file = writeInput("cycle.uml", xmiDocument(twoTransitionCycle()));
    const struct {
        const char *choice;
        int kind;
        const char *intermediate;
    } kinds[] = {
        {"MG", 1, "import_mg.xml"},
        {"MGCapacity", 2, "import_mgCapacity.xml"},
        {"SDF", 3, "import_sdf.xml"},
        {"SDFCapacity", 4, "import_sdfCapacity.xml"},
        {"UniformSDF", 5, "import_uniformSdf.xml"},
        {"UniformSDFCapacity", 6, "import_uniformSdfCapacity.xml"},
        {"LID", 7, "import_lid.xml"},
        {"KMEG", 8, "import_kmeg.xml"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.choice);
        importUml({file}, QString(k.choice));
        EXPECT_EQ(prompts.offeredItems().back(),
                  QStringList({"MG", "MGCapacity", "SDF", "SDFCapacity", "UniformSDF", "UniformSDFCapacity", "LID",
                               "KMEG"}));
        EXPECT_EQ(prompts.shown("item").back().title, "Import as");
        EXPECT_EQ(prompts.shown("item").back().text, "Model of Computation:");
        EXPECT_EQ(lastWarning().title, "Import from UML Marte");
        EXPECT_EQ(lastWarning().text, created + k.intermediate);
        EXPECT_EQ(scene().mode->graphKind(), k.kind);
        EXPECT_TRUE(std::filesystem::exists(work.file(k.intermediate)));
        // T1 and T2 alone: each import starts from an empty drawing.
        EXPECT_EQ(registeredOf<DiagramItemComputation>(scene()).size(), 2u);
    }
    // The last row was KMEG, so its graph is still the one drawn and can be inspected after the
    // loop. The cycle gives it two nodes and one arc in each direction.
    const GraphKMEG *kmeg = scene().mode->graphKMEG();
    ASSERT_NE(kmeg, nullptr);
    EXPECT_EQ(kmeg->nodes.size(), 2u);
    EXPECT_EQ(kmeg->arcs.size(), 2u);
    EXPECT_EQ(window.takeLog().count("onMenuFileImportUMLMarteXML()\n"), 8);
}

TEST_F(ForeignImportCommands, UmlMarteWithRoutingOffersKMEGAlone)
{
    // A merge node with one input is a select, steered by its input's word.
    const std::string routed =
        activity(action("T", "e4", "e1") + fork("F1", "e1", "e2") + mergeNode("M", "e2", "e3")
                 + fork("F2", "e3 e5", "e4") + initial("I", "e5") + edge("e1", "T", "F1")
                 + edge("e2", "F1", "M", "1(0)") + edge("e3", "M", "F2") + edge("e4", "F2", "T")
                 + edge("e5", "I", "F2"));
    const QString file = writeInput("routed.uml", xmiDocument(routed));
    // MG is scripted although the list does not offer it. Nothing is imported then: the kind stays
    // 0 and no file appears.
    importUml({file}, QString("MG"));
    EXPECT_EQ(prompts.offeredItems().back(), QStringList{"KMEG"});
    EXPECT_EQ(scene().mode->graphKind(), 0);
    EXPECT_TRUE(workFiles().empty());

    importUml({file}, QString("KMEG"));
    EXPECT_EQ(scene().mode->graphKind(), 8);
    // Adds the routing items of both classes, so the single merge node M must have become exactly
    // one of them.
    EXPECT_EQ(registeredOf<DiagramItemSelect>(scene()).size() + registeredOf<DiagramItemMerge>(scene()).size(), 1u);
}

TEST_F(ForeignImportCommands, SeveralUmlMarteFilesImportTheFirstAfterOneWarning)
{
    const QString first = writeInput("first.uml", xmiDocument(twoTransitionCycle()));
    const QString second = writeInput(
        "second.uml", xmiDocument(activity(action("A", "", "x1") + fork("P", "x1", "") + edge("x1", "A", "P"))));
    // Three names are chosen, yet only one "Unsupported" box may appear. The second warning is the
    // usual one about the created file.
    importUml({first, second, second}, QString("SDF"));
    const auto unsupported = prompts.shown("warning");
    ASSERT_EQ(unsupported.size(), 2u);
    EXPECT_EQ(unsupported[0].title, "Unsupported");
    EXPECT_EQ(unsupported[0].text,
              "Sorry, we only import the first selected file, vaxlor does not yet manage multiple scene/view");
    ASSERT_NE(scene().mode->graphSDF(), nullptr);
    // The first activity has two actions and the second only one, so the count of two tells which
    // file was imported.
    EXPECT_EQ(scene().mode->graphSDF()->nodes.size(), 2u);
    EXPECT_FALSE(window.takeLog().contains("FileOpen"));
}

TEST_F(ForeignImportCommands, UmlMarteWithoutAnActivityOrChoiceImportsNothing)
{
    const QString none = writeInput("none.uml", xmiDocument(""));
    importUml({none}, std::nullopt);
    EXPECT_EQ(lastWarning().title, "Import from UML Marte");
    EXPECT_EQ(lastWarning().text, noGraph + "\n" + none + ": it holds no UML activity diagram");
    EXPECT_TRUE(prompts.shown("item").empty());

    // Scripts a cancelled choice of kind. It has to come before the call, which adds no answer of
    // its own when it is given no kind.
    prompts.answerItem(std::nullopt);
    importUml({writeInput("cycle.uml", xmiDocument(twoTransitionCycle()))}, std::nullopt);
    importUml({}, std::nullopt);
    // An empty list of files logs "Cancel selected", while a cancelled choice of kind logs nothing
    // beyond the command's name.
    EXPECT_EQ(window.takeLog(), "onMenuFileImportUMLMarteXML()\n\nonMenuFileImportUMLMarteXML()\n\n"
                                "onMenuFileImportUMLMarteXML()\n\nCancel selected\n");
    // Only the file without an activity was reported. Both cancellations pass without a box.
    EXPECT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(scene().mode->graphKind(), 0);
    EXPECT_TRUE(workFiles().empty());
}

TEST_F(ForeignImportCommands, Sdf3AndUmlMarteExportsComeBackAsTheSameModel)
{
    importFile(window.ui.actionImportSDF3SDF, QString::fromStdString(corpusFiles().back()));
    ASSERT_NE(scene().mode->graphSDF(), nullptr);
    // Kept as text because the next import replaces the graph it describes.
    const std::string drawn = exportedModel(*scene().mode->graphSDF());

    // The exports go to "input", apart from the intermediate files that the imports write into the
    // working directory.
    const QString sdf3 = pathIn(input, "again.xml");
    prompts.answerFileName(sdf3);
    window.ui.actionExportDataSDF3SDF->trigger();
    importFile(window.ui.actionImportSDF3SDF, sdf3);
    ASSERT_NE(scene().mode->graphSDF(), nullptr);
    EXPECT_EQ(exportedModel(*scene().mode->graphSDF()), drawn);

    const QString uml = pathIn(input, "again.uml");
    prompts.answerFileName(uml);
    window.ui.actionExportDataUMLMarteXML->trigger();
    // SDF has to be chosen again, as another kind would build another model. This trip starts from
    // the graph that came back from SDF3, so the final comparison covers both trips in a row.
    importUml({uml}, QString("SDF"));
    ASSERT_NE(scene().mode->graphSDF(), nullptr);
    EXPECT_EQ(exportedModel(*scene().mode->graphSDF()), drawn);
}

} // namespace
