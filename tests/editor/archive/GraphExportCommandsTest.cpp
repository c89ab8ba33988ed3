/*
 * Drives the export actions of the main window on a scene that holds an SDF graph, a producer and
 * a consumer joined by one place. The fixture builds the graph and hands it to the scene's mode. A
 * test then queues the answer to the file dialog, triggers an action, and checks the log, the
 * prompts shown and the files in a temporary directory.
 */
#include "archive/GraphFile.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphSDF.h"
#include "model/NodeSDF.h"
#include "model/Place.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "support/OwnedGraph.h"
#include "editor/support/SceneFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vaxlor::test;

namespace {

class GraphExportCommandsTest : public ::testing::Test {
protected:
    GraphExportCommandsTest()
    {
        // The scene owns its graph; the nodes and places stay with the test.
        auto *graph = new GraphSDF;
        producer.name = "producer";
        consumer.name = "consumer";
        place.setInitialTokens(3);
        // Ports and weights run in parallel lists: the producer's port 0 has weight 2, the
        // consumer's port 0 has weight 3, and both hold the same place.
        producer.outputs.push_back(&place);
        producer.outputWeights.push_back(2);
        consumer.inputs.push_back(&place);
        consumer.inputWeights.push_back(3);
        graph->nodes = {&producer, &consumer};
        graph->arcs = {&place};
        window._scene->mode->setGraphSDF(graph);
        // Drops what the setup logged, so that a test reads only the lines of its own actions.
        window.takeLog();
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
    NodeSDF producer;
    NodeSDF consumer;
    Place place;
    TempDir dir;
};

TEST_F(GraphExportCommandsTest, OnlyTheCommandOfTheScenesKindAsksAndWrites)
{
    const QString file = pathIn(dir, "sdf.xml");
    prompts.answerFileName(file);
    const struct {
        QAction *action;
        const char *log;
    } commands[] = {
        {window.ui.actionExportDataVaxlorSimuMEG, "onMenuFileExportDataVaxlorSimuMEG()\n"},
        {window.ui.actionExportDataVaxlorSimuSDFCapacity, "onMenuFileExportDataVaxlorSimuSDFCapacity()\n"},
        {window.ui.actionExportDataVaxlorSimuKMEG, "onMenuFileExportDataVaxlorSimuKMEG()\n"},
        {window.ui.actionExportDataVaxlorSimuSDF, "onMenuFileExportDataVaxlorSimuSDF()\n"},
    };
    for (const auto &command : commands) {
        command.action->trigger();
        EXPECT_EQ(window.takeLog(), QString::fromLatin1(command.log));
    }
    // Four commands ran but one dialog was shown: the other three only logged, as the graph is not
    // of their kind.
    const auto asked = prompts.shown("saveFileName");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Export SDF graph for vaxlorSimu");

    std::string error;
    OwnedGraph<GraphSDF> read(GraphFile::read<GraphSDF>(file, GraphFile::kindRoot<GraphSDF>(), error));
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->nodes.size(), 2u);
    EXPECT_EQ(read->nodes[0]->name, "producer");
    EXPECT_EQ(read->nodes[0]->outputWeights, (std::vector<unsigned int>{2}));
    // Compares addresses: the port and the arc list must share one place object after reading.
    EXPECT_EQ(read->nodes[1]->inputs[0], read->arcs[0]);
    EXPECT_EQ(read->arcs[0]->initialTokens(), 3u);
}

TEST_F(GraphExportCommandsTest, CancelWritesNothingAndAFailedWriteWarnsNamingTheFile)
{
    // A null file name stands for a cancelled dialog.
    prompts.answerFileName(QString());
    window.ui.actionExportDataVaxlorSimuSDF->trigger();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(prompts.shown("warning").empty());

    // The directory named missing is never created, so the file cannot be opened for writing.
    const QString unwritable = pathIn(dir, "missing/sdf.xml");
    prompts.answerFileName(unwritable);
    window.ui.actionExportDataVaxlorSimuSDF->trigger();
    const auto warnings = prompts.shown("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].text.contains(unwritable)) << warnings[0].text.toStdString();
}

} // namespace
