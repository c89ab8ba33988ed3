// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "archive/GraphFile.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemRoutingNode.h"
#include "items/DiagramItemSelect.h"
#include "items/GraphImport.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeSDF.h"
#include "model/PlaceCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "editor/support/ViewInspection.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vaxlor::test;

namespace {

// Returns the result as well as recording a failure, so that a test can stop with ASSERT_TRUE
// while a lambda in a table may ignore it.
template <typename G>
bool writeGraph(const G &graph, const QString &file)
{
    std::string error;
    const bool written = GraphFile::write(graph, file, GraphFile::exportRoot, error);
    EXPECT_TRUE(written) << error;
    return written;
}

// Its instances fit the plain function pointers in the command table, one for each graph type.
template <typename G>
bool writeEmpty(const QString &file)
{
    return writeGraph(G(), file);
}

/// A KMEG ring through a transition "t", a select "s" and a merge "m",
/// with both outputs of the select joined to the merge.
bool writeRoutingRing(const QString &file)
{
    GraphFixture<GraphKMEG> fixture;
    auto *transition = fixture.add<NodeTransitionKMEG>("t");
    auto *select = fixture.add<NodeSelect>("s");
    auto *merge = fixture.add<NodeMerge>("m");
    // The order of the calls decides the ports: the first joins output 0 of the select to input 0
    // of the merge, the second output 1 to input 1. The ring carries one token, on the arc from
    // merge to transition.
    fixture.connect(select, merge, 0);
    fixture.connect(select, merge, 0);
    fixture.connect(merge, transition, 1);
    fixture.connect(transition, select, 0);
    return writeGraph(fixture.graph, file);
}

bool contains(const std::vector<QString> &texts, const QString &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Checks the way back from a port to its link, which the link's own from and to do not prove. A
// null port counts as not linked.
bool linkedAt(const DiagramItem *port, const DiagramLink *link)
{
    return port && std::find(port->links.begin(), port->links.end(), link) != port->links.end();
}

/// The name label of a node item, or null for any other item.
const DiagramItemText *nameLabelOf(const DiagramItem *item)
{
    if (const auto *computation = dynamic_cast<const DiagramItemComputation *>(item))
        return computation->nameLabel();
    if (const auto *routing = dynamic_cast<const DiagramItemRoutingNode *>(item))
        return routing->nameLabel();
    return nullptr;
}

/// How the node items of the registry look: each one's name label and
/// where it stands, in registry order.
std::vector<std::string> nodeLabels(const DiagramScene &scene)
{
    std::vector<std::string> labels;
    for (const DiagramItem *item : scene.diagramItems()) {
        // Only node items count; places, ports and other registered parts are passed over.
        if (!dynamic_cast<const DiagramItemComputation *>(item) && !dynamic_cast<const DiagramItemRoutingNode *>(item))
            continue;
        const DiagramItemText *label = nameLabelOf(item);
        // A node item without a label keeps its entry, so a lost label shows as a difference at
        // its own index. Positions become text with six decimals, which lets two scenes be
        // compared by their strings.
        labels.push_back(label ? label->toPlainText().toStdString() + " at " +
                                     std::to_string(label->scenePos().x()) + "," +
                                     std::to_string(label->scenePos().y())
                               : "no label");
    }
    return labels;
}

/// How many registered items, with their children, stick out of the scene
/// rectangle.
int itemsOutsideTheScene(const DiagramScene &scene)
{
    int outside = 0;
    for (const DiagramItem *item : scene.diagramItems()) {
        const QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
        if (!graphics)
            continue;
        // childrenBoundingRect is in the item's own coordinates, so it is mapped before it is
        // compared with the scene rectangle.
        const QRectF children = graphics->mapRectToScene(graphics->childrenBoundingRect());
        // An item without children has a null children rectangle, which contains would refuse;
        // without the isNull test such an item would count as outside. The whole condition stands
        // before the question mark, so an item adds 0 or 1.
        outside += scene.sceneRect().contains(graphics->sceneBoundingRect())
                           && (children.isNull() || scene.sceneRect().contains(children))
                       ? 0
                       : 1;
    }
    return outside;
}

// Gives each test a window, scripted prompts and a temporary directory. prompts is declared before
// window, so it exists before the window is built and outlives it.
class GraphImportCommandsTest : public ::testing::Test {
protected:
    // Drops the lines logged while the window was built.
    GraphImportCommandsTest() { window.takeLog(); }

    // Read from the window at each call, since opening a project replaces the scene; a reference
    // kept from before would not follow the change.
    DiagramScene &scene() { return *window._scene; }

    /// Runs the command on the file, answering its file dialog.
    void import(QAction *action, const QString &file)
    {
        prompts.answerFileName(file);
        action->trigger();
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
    TempDir dir;
};

TEST_F(GraphImportCommandsTest, SdfGraphIsDrawnOnTheGridWithEveryPlaceJoinedToItsPorts)
{
    GraphFixture<GraphSDF> fixture;
    std::vector<NodeSDF *> nodes;
    // Nine nodes are one more than a grid row holds, so the last one starts the second row.
    for (int i = 0; i < 9; ++i)
        nodes.push_back(fixture.add<NodeSDF>("n" + std::to_string(i)));
    fixture.connect(nodes[0], nodes[1], 2, 3, 1);
    // An unconnected port between two joined ones: node 0 ends up with arc 0, null and arc 1 as
    // outputs, so arc 1 must be drawn at port 2, not at port 1. At node 8 it likewise belongs to
    // input 1, behind a null port.
    nodes[0]->outputs.push_back(nullptr);
    nodes[0]->outputWeights.push_back(1);
    nodes[8]->inputs.push_back(nullptr);
    nodes[8]->inputWeights.push_back(1);
    fixture.connect(nodes[0], nodes[8], 0);
    fixture.graph.arcs.push_back(fixture.arcs().add(4, "loose"));
    const QString file = pathIn(dir, "sdf.xml");
    ASSERT_TRUE(writeGraph(fixture.graph, file));

    // The scene starts with a graph of another kind and a drawn rectangle, so the import has to
    // replace the graph and clear the drawing.
    scene().mode->setGraphMG(new GraphMG);
    const QRectF drawnBefore(10, 10, 40, 40);
    addRegisteredRect(scene(), drawnBefore);
    // Not Qt's default mode, so the check after the import can tell whether the view's own setting
    // was kept.
    window.ui.graphicsView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    prompts.answerMessage(QMessageBox::Discard);
    import(window.ui.actionImportSDFXML, file);

    EXPECT_EQ(window.takeLog(), QStringLiteral("onMenuFileImportVaxlorSimuSDFXML\n\nFileOpen: ") + file + "\n");
    const auto asked = prompts.shown("openFileName");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Import file");
    EXPECT_EQ(asked[0].text, "VaxlorSimu SDF XML file (*.xml)");
    EXPECT_TRUE(prompts.shown("warning").empty());
    for (const char *text : {"Importing SDF XML graph from vaxlorSimu", "Graph file read finished",
                             "Creating nodes in the scene", "Linking nodes with its arcs",
                             "Creating arcs in the scene"})
        EXPECT_TRUE(contains(prompts.progressTexts(), text)) << text;
    EXPECT_EQ(window.ui.graphicsView->viewportUpdateMode(), QGraphicsView::SmartViewportUpdate);

    // The graph read is the scene's only graph, drawn on an empty drawing.
    EXPECT_EQ(scene().mode->graphKind(), 3);
    EXPECT_EQ(scene().mode->graphMG(), nullptr);
    GraphSDF *graph = scene().mode->graphSDF();
    ASSERT_NE(graph, nullptr);
    for (const DiagramItem *item : scene().diagramItems())
        EXPECT_NE(item->sceneRect(), drawnBefore);
    EXPECT_TRUE(graph->sortedArcs.empty());

    const auto nodeItems = registeredOf<DiagramItemComputation>(scene());
    ASSERT_EQ(nodeItems.size(), 9u);
    // Items stand in the registry in the order of the graph's nodes, so index i serves both. A
    // computation item carries its grid point in its rectangle and keeps its position at the
    // origin.
    for (std::size_t i = 0; i < nodeItems.size(); ++i) {
        EXPECT_EQ(nodeItems[i]->nodeSDF(), graph->nodes[i]) << i;
        EXPECT_EQ(nodeItems[i]->rect().topLeft(), GraphImport::gridPoint(i)) << i;
        EXPECT_EQ(nodeItems[i]->pos(), QPointF(0, 0)) << i;
        EXPECT_EQ(nodeItems[i]->scene(), &scene());
    }
    // Columns are 150 apart and rows 100, with eight columns: node 7 is at 7 * 150 = 1050, and
    // node 8 wraps to column 0 of the next row.
    EXPECT_EQ(nodeItems[7]->rect().topLeft(), QPointF(1050, 0));
    EXPECT_EQ(nodeItems[8]->rect().topLeft(), QPointF(0, 100));
    EXPECT_EQ(nodeItems[0]->outputs().size(), 3);
    // Node 0 has no input in the file, yet its item has one port on that side.
    EXPECT_EQ(nodeItems[0]->inputs().size(), 1);
    EXPECT_EQ(nodeItems[8]->inputs().size(), 2);
    for (const DiagramItemRect *port : nodeItems[0]->outputs())
        EXPECT_TRUE(scene().isRegistered(port));

    const auto placeItems = registeredOf<DiagramItemPlace>(scene());
    ASSERT_EQ(placeItems.size(), 3u);
    for (std::size_t i = 0; i < placeItems.size(); ++i)
        EXPECT_EQ(placeItems[i]->place(), graph->arcs[i]) << i;
    // Expected ends by arc number: output 2 of node 0 and input 1 of node 8 hold arc 1, as the
    // null ports before them keep their places.
    const struct {
        const DiagramItem *from;
        const DiagramItem *to;
    } ends[] = {{nodeItems[0]->outputs()[0], nodeItems[1]->inputs()[0]},
                {nodeItems[0]->outputs()[2], nodeItems[8]->inputs()[1]}};
    for (std::size_t i = 0; i < std::size(ends); ++i) {
        EXPECT_EQ(placeItems[i]->from(), ends[i].from) << i;
        EXPECT_EQ(placeItems[i]->to(), ends[i].to) << i;
        // A link and its ports refer to each other, so both directions are checked.
        EXPECT_TRUE(linkedAt(ends[i].from, placeItems[i]) && linkedAt(ends[i].to, placeItems[i])) << i;
        EXPECT_TRUE(scene().isRegistered(placeItems[i]->circle())) << i;
        EXPECT_TRUE(scene().isRegistered(placeItems[i]->toArrowUP())) << i;
    }
    // An arc that no node holds is shown without ends.
    EXPECT_EQ(placeItems[2]->from(), nullptr);
    EXPECT_EQ(placeItems[2]->scene(), &scene());

    // The items own what they are bound to, as drawn ones do.
    scene().deleteItem(static_cast<DiagramItem *>(placeItems[0]));
    // Deleting the place item takes its place out of the graph, from 3 arcs to 2. The ports are
    // set to null and not erased, so the ports after them keep their numbers.
    EXPECT_EQ(graph->arcs.size(), 2u);
    EXPECT_EQ(graph->nodes[0]->outputs[0], nullptr);
    EXPECT_EQ(graph->nodes[1]->inputs[0], nullptr);
}

TEST_F(GraphImportCommandsTest, EveryCommandImportsItsKindUnderItsTitle)
{
    // One row for each import command, in the order of the kind numbers 1 to 8.
    const struct {
        QAction *action;
        const char *log;
        const char *filter;
        const char *title;
        int kind;
        bool (*write)(const QString &);
    } commands[] = {
        {window.ui.actionImportMEGXML, "onMenuFileImportVaxlorSimuMEGXML", "VaxlorSimu MEG XML file (*.xml)",
         "Importing MEG XML graph from vaxlorSimu", 1, &writeEmpty<GraphMG>},
        {window.ui.actionImportMEGCapacityXML, "onMenuFileImportVaxlorSimuMEGCapacityXML",
         "VaxlorSimu MEG Capacity XML file (*.xml)", "Importing MEG Capacity XML graph from vaxlorSimu", 2,
         &writeEmpty<GraphMGCapacity>},
        {window.ui.actionImportSDFXML, "onMenuFileImportVaxlorSimuSDFXML", "VaxlorSimu SDF XML file (*.xml)",
         "Importing SDF XML graph from vaxlorSimu", 3, &writeEmpty<GraphSDF>},
        {window.ui.actionImportSDFCapacityXML, "onMenuFileImportVaxlorSimuSDFCapacityXML",
         "VaxlorSimu SDF Capacity XML file (*.xml)", "Importing SDF Capacity XML graph from vaxlorSimu", 4,
         &writeEmpty<GraphSDFCapacity>},
        {window.ui.actionImportUniformSDFXML, "onMenuFileImportVaxlorSimuUniformSDFXML",
         "VaxlorSimu Uniform SDF XML file (*.xml)", "Importing UniformSDF XML graph from vaxlorSimu", 5,
         &writeEmpty<GraphUniformSDF>},
        {window.ui.actionImportUniformSDFCapacityXML, "onMenuFileImportVaxlorSimuUniformSDFCapacityXML",
         "VaxlorSimu Uniform SDF Capacity XML file (*.xml)", "Importing UniformSDF XML graph from vaxlorSimu", 6,
         &writeEmpty<GraphUniformSDFCapacity>},
        {window.ui.actionImportLIDXML, "onMenuFileImportVaxlorSimuLIDXML", "VaxlorSimu LID XML file (*.xml)",
         "Importing LID XML graph from vaxlorSimu", 7, &writeEmpty<GraphLID>},
        {window.ui.actionImportKMEGXML, "onMenuFileImportVaxlorSimuKMEGXML", "VaxlorSimu KMEG XML file (*.xml)",
         "Importing KMEG XML graph from vaxlorSimu", 8, &writeEmpty<GraphKMEG>},
    };
    // The graphs are empty, so the number of registered items must be the same after all eight
    // imports.
    const std::size_t itemsBefore = scene().diagramItems().size();
    for (const auto &command : commands) {
        // The log text doubles as a file name, which keeps the files of the commands apart.
        const QString file = pathIn(dir, command.log);
        ASSERT_TRUE(command.write(file));
        // progressTexts grows over the whole test. The count taken here is the index of the first
        // text this import adds, which must be the command's title.
        const std::size_t textsBefore = prompts.progressTexts().size();
        // Each import gives the drawing another graph kind, a change that
        // the next import asks about.
        if (&command != &commands[0])
            prompts.answerMessage(QMessageBox::Discard);
        import(command.action, file);
        EXPECT_TRUE(window.takeLog().startsWith(QString::fromLatin1(command.log) + "\n")) << command.log;
        EXPECT_EQ(prompts.shown("openFileName").back().text, command.filter);
        ASSERT_GT(prompts.progressTexts().size(), textsBefore);
        EXPECT_EQ(prompts.progressTexts()[textsBefore], command.title);
        EXPECT_EQ(scene().mode->graphKind(), command.kind) << command.log;
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
    EXPECT_EQ(scene().diagramItems().size(), itemsBefore);

    // Seven questions for eight imports: the first finds an unchanged drawing and does not ask.
    EXPECT_EQ(prompts.shown("question").size(), std::size(commands) - 1);

    // Cancelling the file choice only logs.
    prompts.answerMessage(QMessageBox::Discard);
    import(window.ui.actionImportMEGXML, QString());
    EXPECT_EQ(window.takeLog(), "onMenuFileImportVaxlorSimuMEGXML\n\nCancel selected\n");
    // 8 is the kind left by the last import in the table; the cancelled command would have made it
    // 1.
    EXPECT_EQ(scene().mode->graphKind(), 8);
}

// The transition is drawn as a computation item with port lists, the select and the merge as items
// of their own with named ports. Each place must end at the port that matches the arc's index in
// its node.
TEST_F(GraphImportCommandsTest, KmegSelectAndMergeJoinTheirArcsAtTheirOwnPorts)
{
    const QString file = pathIn(dir, "kmeg.xml");
    ASSERT_TRUE(writeRoutingRing(file));
    import(window.ui.actionImportKMEGXML, file);

    GraphKMEG *graph = scene().mode->graphKMEG();
    ASSERT_NE(graph, nullptr);
    const auto computations = registeredOf<DiagramItemComputation>(scene());
    const auto selects = registeredOf<DiagramItemSelect>(scene());
    const auto merges = registeredOf<DiagramItemMerge>(scene());
    ASSERT_EQ(computations.size(), 1u);
    ASSERT_EQ(selects.size(), 1u);
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(computations[0]->nodeKMEG(), graph->nodes[0]);
    EXPECT_EQ(selects[0]->nodeSelect(), graph->nodes[1]);
    EXPECT_EQ(merges[0]->nodeMerge(), graph->nodes[2]);
    // Routing items are placed by their position, while computation items put the grid point into
    // their rectangle. The number counts all nodes of the graph: the select is node 1, the merge
    // node 2.
    EXPECT_EQ(selects[0]->pos(), GraphImport::gridPoint(1));
    EXPECT_EQ(merges[0]->pos(), GraphImport::gridPoint(2));
    EXPECT_TRUE(scene().isRegistered(selects[0]->output1()));

    const auto places = registeredOf<DiagramItemPlace>(scene());
    ASSERT_EQ(places.size(), 4u);
    // Rows follow the connect calls in writeRoutingRing, so row i belongs to arc i.
    const struct {
        const DiagramItem *from;
        const DiagramItem *to;
    } ends[] = {{selects[0]->output0(), merges[0]->input0()},
                {selects[0]->output1(), merges[0]->input1()},
                {merges[0]->output(), computations[0]->inputs()[0]},
                {computations[0]->outputs()[0], selects[0]->input()}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i]->place(), graph->arcs[i]) << i;
        EXPECT_EQ(places[i]->from(), ends[i].from) << i;
        EXPECT_EQ(places[i]->to(), ends[i].to) << i;
    }
}

TEST_F(GraphImportCommandsTest, ImportedNodesShowTheirNamesInsideTheSceneAsTheReopenedProjectDoes)
{
    const struct {
        const char *kind;
        // A pointer to member, as each case builds its own window and the action object exists
        // only then.
        QAction *Ui_MainWindow::*action;
        std::function<bool(const QString &)> write;
        std::vector<std::string> names;
    } cases[] = {
        {"SDF", &Ui_MainWindow::actionImportSDFXML,
         [](const QString &file) {
             GraphFixture<GraphSDF> fixture;
             std::vector<NodeSDF *> nodes;
             for (int i = 0; i < 9; ++i)
                 nodes.push_back(fixture.add<NodeSDF>("n" + std::to_string(i)));
             fixture.connect(nodes[0], nodes[8], 1);
             return writeGraph(fixture.graph, file);
         },
         {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8"}},
        {"KMEG", &Ui_MainWindow::actionImportKMEGXML, &writeRoutingRing, {"t", "s", "m"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // A new window has an unchanged drawing, so the import can go ahead without a question
        // about discarding it.
        MainWindowProbe fresh;
        const QString file = pathIn(dir, c.kind);
        ASSERT_TRUE(c.write(file));
        prompts.answerFileName(file);
        (fresh.ui.*c.action)->trigger();
        const DiagramScene &imported = *fresh._scene;
        std::vector<std::string> names;
        // Items without a name label, such as places, give null and are skipped. The rest must
        // carry the file's names in node order.
        for (const DiagramItem *item : imported.diagramItems()) {
            if (const DiagramItemText *label = nameLabelOf(item))
                names.push_back(label->toPlainText().toStdString());
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(itemsOutsideTheScene(imported), 0);
        // Copied as text before the project is opened, because opening replaces the scene that
        // imported refers to.
        const std::vector<std::string> labels = nodeLabels(imported);

        const QString project = pathIn(dir, (std::string(c.kind) + ".vaxlor").c_str());
        prompts.answerFileName(project);
        fresh.ui.actionSave_as->trigger();
        prompts.answerFileName(project);
        fresh.ui.actionOpen->trigger();
        // Guards the comparison below: with the same scene object the labels would match without
        // anything having been loaded.
        ASSERT_NE(fresh._scene, &imported);
        EXPECT_EQ(nodeLabels(*fresh._scene), labels);
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(GraphImportCommandsTest, AnImportIsPaintedAndShownWhereverTheViewLooked)
{
    // Without a visible window nothing is painted, and paintedPixels would have nothing to count.
    ASSERT_TRUE(showOnScreen(window));
    prompts.runEventsOnProgress();
    const QString project = pathIn(dir, "far.vaxlor");
    // Lies so far out that a view showing it does not also show the origin.
    addRegisteredRect(scene(), QRectF(3700, 3800, 100, 50));
    prompts.answerFileName(project);
    window.ui.actionSave_as->trigger();

    GraphFixture<GraphSDF> fixture;
    fixture.connect(fixture.add<NodeSDF>("a"), fixture.add<NodeSDF>("b"), 1);
    const QString graphFile = pathIn(dir, "sdf.xml");
    ASSERT_TRUE(writeGraph(fixture.graph, graphFile));
    const QString modem = QString::fromStdString(testDataFile("sdf3/modem.xml").string());
    // The SDF3 import writes its intermediate file into the working directory.
    const ScopedWorkingDirectory inside(dir.path());
    const struct {
        const char *format;
        QAction *action;
        QString file;
    } imports[] = {
        {"library graph file", window.ui.actionImportSDFXML, graphFile},
        {"SDF3", window.ui.actionImportSDF3SDF, modem},
    };
    // The project was just saved, so the first round opens it without a question; the second round
    // finds the drawing left by the first import.
    for (const auto &i : imports) {
        SCOPED_TRACE(i.format);
        // The reopened project shows its far drawing; the import draws from the origin.
        if (&i != imports)
            prompts.answerMessage(QMessageBox::Discard);
        prompts.answerFileName(project);
        window.ui.actionOpen->trigger();
        // Lets the view carry out pending events before its visible area is read.
        QCoreApplication::processEvents();
        // Makes sure that the view really is away from the origin; otherwise the checks after the
        // import would pass without the import moving it.
        ASSERT_FALSE(visibleSceneArea(*window.ui.graphicsView).intersects(QRectF(0, 0, 200, 100)));

        import(i.action, i.file);
        QCoreApplication::processEvents();
        const auto nodes = registeredOf<DiagramItemComputation>(scene());
        ASSERT_FALSE(nodes.empty());
        const QRectF first = nodes.front()->sceneBoundingRect();
        EXPECT_TRUE(visibleSceneArea(*window.ui.graphicsView).contains(first));
        // Lying in the visible area is not enough; the node must also have been painted there.
        EXPECT_GT(paintedPixels(*window.ui.graphicsView, first), 0);
        EXPECT_EQ(itemsOutsideTheScene(scene()), 0);
    }
}

// A LID arc is a relay station with an item class of its own, whose rectangle and full circle are
// registered too. Its ends must be the ports of the shell nodes' items, as they are for a place.
TEST_F(GraphImportCommandsTest, LidRelayStationsJoinTheShellNodes)
{
    GraphFixture<GraphLID> fixture;
    auto *source = fixture.add<ShellNode>("source");
    auto *target = fixture.add<ShellNode>("target");
    fixture.connect(source, target, 1);
    const QString file = pathIn(dir, "lid.xml");
    ASSERT_TRUE(writeGraph(fixture.graph, file));
    import(window.ui.actionImportLIDXML, file);

    GraphLID *graph = scene().mode->graphLID();
    ASSERT_NE(graph, nullptr);
    const auto nodes = registeredOf<DiagramItemComputation>(scene());
    const auto stations = registeredOf<DiagramItemRelayStation>(scene());
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(nodes[1]->nodeShell(), graph->nodes[1]);
    EXPECT_EQ(stations[0]->relayStation(), graph->arcs[0]);
    EXPECT_EQ(stations[0]->from(), nodes[0]->outputs()[0]);
    EXPECT_EQ(stations[0]->to(), nodes[1]->inputs()[0]);
    EXPECT_TRUE(scene().isRegistered(stations[0]->rectangle()));
    EXPECT_TRUE(scene().isRegistered(stations[0]->fullCircle()));
}

// The registry and the project file find an item by its graphics item: an
// imported arc item must be its own, as a drawn one is.
TEST_F(GraphImportCommandsTest, ImportedArcItemsAreFoundAndDeletedLikeDrawnOnes)
{
    GraphFixture<GraphSDF> sdf;
    sdf.connect(sdf.add<NodeSDF>("a"), sdf.add<NodeSDF>("b"), 1);
    GraphFixture<GraphLID> lid;
    lid.connect(lid.add<ShellNode>("a"), lid.add<ShellNode>("b"), 1);
    const QString sdfFile = pathIn(dir, "sdf.xml");
    const QString lidFile = pathIn(dir, "lid.xml");
    ASSERT_TRUE(writeGraph(sdf.graph, sdfFile) && writeGraph(lid.graph, lidFile));
    const struct {
        QAction *command;
        QString file;
        // A function, because the item exists only after the import has run.
        std::function<DiagramItem *()> arcItem;
    } cases[] = {
        {window.ui.actionImportSDFXML, sdfFile, [this] { return registeredOf<DiagramItemPlace>(scene()).back(); }},
        {window.ui.actionImportLIDXML, lidFile,
         [this] { return registeredOf<DiagramItemRelayStation>(scene()).back(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        if (&c != &cases[0])
            prompts.answerMessage(QMessageBox::Discard);
        import(c.command, c.file);
        DiagramItem *arc = c.arcItem();
        ASSERT_NE(arc->graphicsItem(), nullptr);
        EXPECT_EQ(scene().findDiagramItem(arc->graphicsItem()), arc);
        // The delete command acts on the selection, so the arc has to be the sole selected item.
        scene().clearSelection();
        arc->graphicsItem()->setSelected(true);
        window.ui.actionEditDelete->trigger();
        EXPECT_FALSE(scene().isRegistered(arc));
        // arc is still read after the delete: the command takes the item out of the registry and
        // the scene, and this line relies on the item not being freed.
        EXPECT_EQ(arc->graphicsItem()->scene(), nullptr);
    }
}

TEST_F(GraphImportCommandsTest, FailedImportLeavesTheScenesGraphsAndKindAndSaysWhy)
{
    // The faults reach different stages: no file, contents that are no archive, a file of another
    // kind, a graph that breaks the ownership rules, and a graph that can be read but not drawn.
    const struct {
        const char *fault;
        QAction *action;
        std::function<void(const QString &)> write;
    } cases[] = {
        {"missing file", window.ui.actionImportSDFXML, [](const QString &) {}},
        {"empty file", window.ui.actionImportSDFXML, [](const QString &file) { std::ofstream(file.toStdString()); }},
        {"text file", window.ui.actionImportSDFXML,
         [](const QString &file) { std::ofstream(file.toStdString()) << "not a graph\n"; }},
        {"graph of another kind", window.ui.actionImportSDFXML,
         [](const QString &file) {
             GraphFixture<GraphMG> fixture;
             fixture.connect(fixture.add<NodeMG>("a"), fixture.add<NodeMG>("b"), 1);
             writeGraph(fixture.graph, file);
         }},
        {"arc listed twice", window.ui.actionImportMEGXML,
         [](const QString &file) {
             GraphFixture<GraphMG> fixture;
             fixture.connect(fixture.add<NodeMG>("a"), fixture.add<NodeMG>("b"), 1);
             fixture.graph.arcs.push_back(fixture.graph.arcs[0]);
             writeGraph(fixture.graph, file);
         }},
        {"LID transportation node", window.ui.actionImportLIDXML,
         [](const QString &file) {
             // GraphFile itself reads transportation nodes, so this refusal comes from the import
             // and not from the file.
             GraphFixture<GraphLID> fixture;
             fixture.connect(fixture.add<ShellNode>("s"), fixture.add<TransportationNode>("t"), 1);
             writeGraph(fixture.graph, file);
         }},
    };
    // Kept as a raw pointer to compare addresses later; the scene owns the graph.
    auto *current = new GraphSDF;
    scene().mode->setGraphSDF(current);
    addRegisteredRect(scene(), QRectF(0, 0, 20, 20));
    const std::size_t itemsBefore = scene().diagramItems().size();
    // prompts keeps the warnings of all cases, so the expected number goes up by one in each round
    // and the last entry belongs to the current case.
    std::size_t warned = 0;
    for (const auto &c : cases) {
        const QString file = pathIn(dir, c.fault);
        c.write(file);
        // Letting the drawing go is not enough: it goes only for a graph read.
        prompts.answerMessage(QMessageBox::Discard);
        import(c.action, file);
        // The same address shows that the graph was not even replaced by an equal one.
        EXPECT_EQ(scene().mode->graphSDF(), current) << c.fault;
        EXPECT_EQ(scene().mode->graphKind(), 3) << c.fault;
        EXPECT_EQ(scene().diagramItems().size(), itemsBefore) << c.fault;
        const auto warnings = prompts.shown("warning");
        ASSERT_EQ(warnings.size(), ++warned) << c.fault;
        EXPECT_EQ(warnings.back().title, "Issue when importing");
        EXPECT_TRUE(warnings.back().text.startsWith("Issue found when importing file\n" + file + ": "))
            << warnings.back().text.toStdString();
    }
}

} // namespace
