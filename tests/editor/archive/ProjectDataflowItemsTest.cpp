/*
 * Draws scenes with the editor's own tools, saves them with ProjectFile, reads them back and
 * compares the two. Items are paired by their index in the scene registry, and model objects by
 * their index in the graph, because the pointers of the two scenes can never be equal. The tests
 * cover the binding of items to nodes and arcs, the parents and flags of item parts, and files
 * that must be refused. The last test takes the same path through the main window's save, close
 * and open actions.
 */
#include "archive/ProjectFile.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphSDF.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/Place.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

/// Saves the scene and reads it back into a new scene (null, failing the
/// test, when either step fails).
std::unique_ptr<DiagramScene> roundTrip(const DiagramScene &scene, const TempDir &dir)
{
    // The name is fixed because callers open the saved text again under it, to inspect or truncate
    // it.
    const QString file = pathIn(dir, "drawing.vaxlor");
    std::string error;
    // Fatal gtest assertions need a function returning void, so this helper uses EXPECT and leaves
    // it to the caller to stop on a null result.
    EXPECT_TRUE(ProjectFile::write(scene, file, error)) << error;
    std::unique_ptr<DiagramScene> read(ProjectFile::read(file, error));
    EXPECT_TRUE(read) << error;
    return read;
}

/// The item of the read scene at the registry index of the item drawn.
template <typename Item>
Item *counterpart(const DiagramScene &drawn, const DiagramScene &read, const DiagramItem *item)
{
    // Relies on the reader registering items in the order they were saved. An item drawn third, at
    // index 2, is looked up at index 2 of the read scene.
    const auto &items = drawn.diagramItems();
    const auto at = std::find(items.begin(), items.end(), item);
    EXPECT_NE(at, items.end());
    if (at == items.end())
        return nullptr;
    // at() throws when the read scene holds fewer items, instead of reading past its end. The cast
    // gives null when the item there has another class, which the next check reports.
    auto *found = dynamic_cast<Item *>(read.diagramItems().at(static_cast<std::size_t>(at - items.begin())));
    EXPECT_NE(found, nullptr);
    return found;
}

// Position of the node in its graph, or -1 when the graph does not hold it. Comparing positions
// tells whether two items are bound to matching nodes of two separate graphs.
template <typename Node, typename Graph>
long indexIn(const Graph &graph, const Node *node)
{
    const auto at = std::find(graph.nodes.begin(), graph.nodes.end(), node);
    return at == graph.nodes.end() ? -1 : static_cast<long>(at - graph.nodes.begin());
}

// The same lookup among the arcs; in a KMEG graph these are the places, so it accepts what place()
// returns.
template <typename Arc, typename Graph>
long arcIndexIn(const Graph &graph, const Arc *arc)
{
    const auto at = std::find(graph.arcs.begin(), graph.arcs.end(), arc);
    return at == graph.arcs.end() ? -1 : static_cast<long>(at - graph.arcs.begin());
}

TEST(ProjectDataflowItems, KmegDrawingComesBackWithEveryItemBoundToTheObjectsOfItsGraph)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    newGraph(scene, GraphKind::KMEG);
    auto *transition = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
    auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene, EditingMode::Select, {200, 20}));
    auto *merge = dynamic_cast<DiagramItemMerge *>(clickWithTool(scene, EditingMode::Merge, {400, 120}));
    ASSERT_TRUE(transition && select && merge);
    auto *transportation =
        dynamic_cast<DiagramItemTransportation *>(clickWithTool(scene, EditingMode::TransportationNode, {0, 300}));
    ASSERT_NE(transportation, nullptr);
    // The order matters: link i becomes places[i], and the checks below expect it at arcs[i] too.
    // Link 1 joins output1 of the select to input1 of the merge, and link 2 joins the merge to the
    // transition. Together the four links close a cycle through all three nodes.
    const DiagramItem *ends[][2] = {{select->output0(), merge->input0()},
                                    {select->output1(), merge->input1()},
                                    {merge->output(), transition->inputs()[0]},
                                    {transition->outputs()[0], select->input()}};
    std::vector<DiagramItemPlace *> places;
    for (const auto &end : ends) {
        DiagramItem *drawn = drawLinkWithTool(scene, EditingMode::Place, *end[0], *end[1]);
        places.push_back(dynamic_cast<DiagramItemPlace *>(drawn));
        ASSERT_NE(places.back(), nullptr);
    }
    // Outside an LID scene a relay station is a drawing bound to nothing.
    auto *station = dynamic_cast<DiagramItemRelayStation *>(
        drawLinkWithTool(scene, EditingMode::RelayStation, *transportation->outputs()[0], *transition->inputs()[0]));
    ASSERT_NE(station, nullptr);
    GraphKMEG &graph = *scene.mode->graphKMEG();
    // Four links were drawn as places, so the relay station drawn after them has added no arc.
    ASSERT_EQ(graph.arcs.size(), 4u);
    // Node 1 is that of the select, the second item clicked. Its name, word and routing flag are
    // set before the labels are updated, so that the scene already shows them when it is saved.
    graph.nodes[1]->name = "router";
    select->nodeSelect()->scheduler.word.fromString("1(01)");
    select->_optRoutingShown = true;
    select->updateRoutingLabel();
    select->updateNameLabel();
    places[2]->place()->setInitialTokens(3);
    merge->_status = ItemStatus::Enabled;
    // Moved after the links were drawn, so the file has to carry the present position and not the
    // one from the click at (200, 20).
    select->setPos(210, 25);

    TempDir dir;
    const auto read = roundTrip(scene, dir);
    ASSERT_TRUE(read);
    // Must hold before anything is paired by index, both in the loop below and in counterpart().
    ASSERT_EQ(read->diagramItems().size(), scene.diagramItems().size());
    // typeid on a dereferenced polymorphic pointer gives the class of the object itself, so an
    // item read back as its base class is caught here.
    for (std::size_t i = 0; i < scene.diagramItems().size(); ++i)
        EXPECT_EQ(typeid(*read->diagramItems()[i]), typeid(*scene.diagramItems()[i])) << i;
    const GraphKMEG *readGraph = read->mode->graphKMEG();
    ASSERT_NE(readGraph, nullptr);
    ASSERT_EQ(readGraph->nodes.size(), graph.nodes.size());

    auto *readTransition = counterpart<DiagramItemComputation>(scene, *read, transition);
    auto *readSelect = counterpart<DiagramItemSelect>(scene, *read, select);
    auto *readMerge = counterpart<DiagramItemMerge>(scene, *read, merge);
    ASSERT_TRUE(readTransition && readSelect && readMerge);
    // Expected positions follow the order of the clicks; the select, for instance, is at 1. An
    // item bound to the wrong node of the right graph would fail here.
    EXPECT_EQ(indexIn(*readGraph, readTransition->nodeKMEG()), indexIn(graph, transition->nodeKMEG()));
    EXPECT_EQ(indexIn(*readGraph, readSelect->nodeSelect()), indexIn(graph, select->nodeSelect()));
    EXPECT_EQ(indexIn(*readGraph, readMerge->nodeMerge()), indexIn(graph, merge->nodeMerge()));
    EXPECT_EQ(readSelect->nodeSelect()->name, "router");
    EXPECT_EQ(readSelect->nodeSelect()->scheduler.word.toString(), "1(01)");
    ASSERT_NE(readSelect->nameLabel(), nullptr);
    EXPECT_EQ(readSelect->nameLabel()->toPlainText(), "router");
    EXPECT_TRUE(readSelect->_optRoutingShown);
    EXPECT_NE(readSelect->routingLabel(), nullptr);
    EXPECT_EQ(readSelect->pos(), select->pos());
    EXPECT_EQ(readMerge->pos(), merge->pos());
    EXPECT_EQ(readMerge->_status, ItemStatus::Enabled);
    // Being a child of the node is what makes a port move along with it, so the parent has to be
    // the read select itself.
    for (const DiagramItemRect *port : {readSelect->input(), readSelect->output0(), readSelect->output1()}) {
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->parentItem(), readSelect);
    }
    // Scene coordinates combine the port's own place with that of its parent, so this fails if
    // either one is restored wrongly.
    EXPECT_EQ(readSelect->output1()->sceneBoundingRect(), select->output1()->sceneBoundingRect());
    EXPECT_EQ(readTransition->inputs().size(), 1);
    EXPECT_EQ(readTransition->inputs()[0]->parentItem(), readTransition);

    // Ports are registered items as well, which is why counterpart() can translate both ends of a
    // link into the read scene. The link must refer to those very port objects, not to ones that
    // merely look alike.
    for (std::size_t i = 0; i < places.size(); ++i) {
        auto *readPlace = counterpart<DiagramItemPlace>(scene, *read, places[i]);
        ASSERT_NE(readPlace, nullptr);
        EXPECT_EQ(arcIndexIn(*readGraph, readPlace->place()), arcIndexIn(graph, places[i]->place())) << i;
        EXPECT_EQ(readPlace->from(), counterpart<DiagramItem>(scene, *read, places[i]->from())) << i;
        EXPECT_EQ(readPlace->to(), counterpart<DiagramItem>(scene, *read, places[i]->to())) << i;
        EXPECT_EQ(readPlace->line(), places[i]->line()) << i;
        // The casts to the common base are needed because a braced list in a range for must have
        // elements of one type.
        for (const QGraphicsItem *part : {static_cast<const QGraphicsItem *>(readPlace->circle()),
                                          static_cast<const QGraphicsItem *>(readPlace->toArrowUP())}) {
            ASSERT_NE(part, nullptr) << i;
            EXPECT_EQ(part->parentItem(), readPlace) << i;
        }
    }
    // The wiring is that of the graph drawn: the same place object in the
    // producer's and the consumer's slots.
    const NodeKMEG *readSelectNode = readSelect->nodeSelect();
    // Link 1 ran from output1 to input1, hence index 1 for the arc and for the slot on both sides.
    EXPECT_EQ(readSelectNode->outputs[1], readGraph->arcs[1]);
    EXPECT_EQ(readMerge->nodeMerge()->inputs[1], readGraph->arcs[1]);
    // These are the tokens given to places[2] before saving, found through the graph instead of
    // through the item.
    EXPECT_EQ(readGraph->arcs[2]->initialTokens(), 3u);
    EXPECT_TRUE(sceneWiringIsConsistent(*read));

    auto *readStation = counterpart<DiagramItemRelayStation>(scene, *read, station);
    ASSERT_NE(readStation, nullptr);
    // The missing binding must survive as null: the reader has to accept a relay station without a
    // model object and still rebuild its rectangle and ends.
    EXPECT_EQ(readStation->relayStation(), nullptr);
    ASSERT_NE(readStation->rectangle(), nullptr);
    EXPECT_EQ(readStation->rectangle()->parentItem(), readStation);
    EXPECT_EQ(readStation->from(), counterpart<DiagramItem>(scene, *read, transportation->outputs()[0]));

    // A file cut anywhere gives no scene and frees what it built, items and
    // model objects alike, each once.
    const std::string text = readFile(dir.file("drawing.vaxlor"));
    // The first three cuts fall at a quarter, half and three quarters of the text; the last drops
    // only 30 characters, so nearly everything has been built when the reading fails. For 4000
    // characters the cuts are 1000, 2000, 3000 and 3970.
    for (const std::size_t cut : {text.size() / 4, text.size() / 2, text.size() * 3 / 4, text.size() - 30}) {
        const auto file = dir.file("cut.vaxlor");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(file) << text.substr(0, cut);
        // A fresh string for each cut, so that a message found below comes from this very read.
        std::string error;
        const std::unique_ptr<DiagramScene> damaged(ProjectFile::read(QString::fromStdString(file.string()), error));
        EXPECT_FALSE(damaged) << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
}

TEST(ProjectDataflowItems, LidDrawingKeepsItsRelayStationAndTransportationNode)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    newGraph(scene, GraphKind::LID);
    auto *shell = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
    auto *transportation =
        dynamic_cast<DiagramItemTransportation *>(clickWithTool(scene, EditingMode::TransportationNode, {300, 200}));
    ASSERT_TRUE(shell && transportation);
    auto *station = dynamic_cast<DiagramItemRelayStation *>(
        drawLinkWithTool(scene, EditingMode::RelayStation, *shell->outputs()[0], *transportation->inputs()[0]));
    ASSERT_NE(station, nullptr);
    // Unlike in the KMEG scene, the tool binds the station to a model object here, and the test
    // sets tokens on it directly.
    ASSERT_NE(station->relayStation(), nullptr);
    station->relayStation()->initialTokens = 2;

    TempDir dir;
    const auto read = roundTrip(scene, dir);
    ASSERT_TRUE(read);
    const std::string text = readFile(dir.file("drawing.vaxlor"));
    // Looks at the saved text itself: the transportation node must be named in a class_name
    // attribute, while the shell's class appears as an element tag.
    EXPECT_NE(text.find("class_name=\"DiagramItemTransportation\""), std::string::npos);
    EXPECT_NE(text.find("<DiagramItemComputation"), std::string::npos);

    const GraphLID *graph = read->mode->graphLID();
    ASSERT_NE(graph, nullptr);
    auto *readTransportation = counterpart<DiagramItemTransportation>(scene, *read, transportation);
    auto *readStation = counterpart<DiagramItemRelayStation>(scene, *read, station);
    ASSERT_TRUE(readTransportation && readStation);
    EXPECT_EQ(indexIn(*graph, readTransportation->nodeShell()),
              indexIn(*scene.mode->graphLID(), transportation->nodeShell()));
    // Only one link was drawn, so its model object is arc 0; the station must point at that object
    // and not at an equal copy.
    EXPECT_EQ(readStation->relayStation(), graph->arcs[0]);
    EXPECT_EQ(graph->arcs[0]->initialTokens, 2u);
    EXPECT_EQ(readStation->to(), readTransportation->inputs()[0]);
    for (const QGraphicsItem *part : {static_cast<const QGraphicsItem *>(readStation->halfCircle()),
                                      static_cast<const QGraphicsItem *>(readStation->fullCircle()),
                                      static_cast<const QGraphicsItem *>(readStation->toArrowDOWN())}) {
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->parentItem(), readStation);
    }
    EXPECT_TRUE(sceneWiringIsConsistent(*read));
}

TEST(ProjectDataflowItems, ModelObjectBoundToTwoItemsIsRefused)
{
    ScriptedPrompts prompts;
    DiagramScene scene;
    newGraph(scene, GraphKind::SDF);
    auto *first = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
    auto *second = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {200, 0}));
    ASSERT_TRUE(first && second);
    // Kept so that the binding can be put back after the drawing with the shared node is written.
    NodeSDF *own = second->nodeSDF();
    second->setNodeSDF(first->nodeSDF());
    TempDir dir;
    const QString file = pathIn(dir, "shared.vaxlor");
    std::string error;
    // The result is stored, not asserted at once: a failing ASSERT leaves the test immediately,
    // and the scene would then be destroyed with two items on one node.
    const bool written = ProjectFile::write(scene, file, error);
    second->setNodeSDF(own);
    // Writing such a scene succeeds; it is the reader that has to refuse it.
    ASSERT_TRUE(written) << error;
    const std::unique_ptr<DiagramScene> read(ProjectFile::read(file, error));
    EXPECT_FALSE(read);
    // Checks the reason as well, since a file refused for some other fault would also give a null
    // scene.
    EXPECT_NE(error.find("bound to two items"), std::string::npos) << error;
}

/// Drawings, made with the tools, of every item that is built of parts:
/// nodes with ports, routing nodes, places, relay stations and arrow links.
struct PartsDrawing {
    const char *name;
    int kind;
    // A plain function pointer is enough because the lambdas in the table capture nothing. They
    // return void, so ASSERT may be used inside them, but it leaves only the lambda and not the
    // test that called it.
    void (*draw)(DiagramScene &scene);
};

// Each entry is drawn into a new scene whose graph is of the given kind. The first covers a relay
// station without a model object, the second one that is bound, and the third plain rectangles
// with no graph at all.
const PartsDrawing partsDrawings[] = {
    {"KMEG nodes, places and an unbound relay station", GraphKind::KMEG,
     [](DiagramScene &scene) {
         auto *transition =
             dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
         auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene, EditingMode::Select, {200, 20}));
         auto *merge = dynamic_cast<DiagramItemMerge *>(clickWithTool(scene, EditingMode::Merge, {400, 120}));
         ASSERT_TRUE(transition && select && merge);
         drawLinkWithTool(scene, EditingMode::Place, *select->output0(), *merge->input0());
         drawLinkWithTool(scene, EditingMode::Place, *merge->output(), *transition->inputs()[0]);
         drawLinkWithTool(scene, EditingMode::RelayStation, *transition->outputs()[0], *select->input());
         select->nodeSelect()->name = "router";
         select->updateNameLabel();
     }},
    {"LID relay station between a shell and a transportation node", GraphKind::LID,
     [](DiagramScene &scene) {
         auto *shell = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
         auto *transportation = dynamic_cast<DiagramItemTransportation *>(
             clickWithTool(scene, EditingMode::TransportationNode, {300, 200}));
         ASSERT_TRUE(shell && transportation);
         drawLinkWithTool(scene, EditingMode::RelayStation, *shell->outputs()[0], *transportation->inputs()[0]);
     }},
    {"arrow link between two rectangles", GraphKind::None,
     [](DiagramScene &scene) {
         DiagramItemRect *from = addRegisteredRect(scene, QRectF(0, 0, 40, 20));
         DiagramItemRect *to = addRegisteredRect(scene, QRectF(200, 100, 40, 20));
         drawLinkWithTool(scene, EditingMode::LinkArrow, *from, *to);
     }},
};

// A part that asks for scene-position notices makes Qt walk every notified
// item of the scene on each move of its owner: opened drawings would move
// as slowly as drawn ones once did.
TEST(ProjectDataflowItems, ReadItemsCarryTheFlagsOfTheirDrawnCounterparts)
{
    ScriptedPrompts prompts;
    for (const PartsDrawing &drawing : partsDrawings) {
        DiagramScene scene;
        newGraph(scene, drawing.kind);
        drawing.draw(scene);
        TempDir dir;
        const auto read = roundTrip(scene, dir);
        ASSERT_TRUE(read) << drawing.name;
        ASSERT_EQ(read->diagramItems().size(), scene.diagramItems().size()) << drawing.name;
        // Registered items are compared pairwise with all their flags, so a flag that is missing
        // after reading fails just as an extra one does.
        for (std::size_t i = 0; i < scene.diagramItems().size(); ++i) {
            const QGraphicsItem *drawn = scene.diagramItems()[i]->graphicsItem();
            const QGraphicsItem *back = read->diagramItems()[i]->graphicsItem();
            ASSERT_TRUE(drawn && back) << drawing.name << ", item " << i;
            EXPECT_EQ(back->flags(), drawn->flags()) << drawing.name << ", item " << i << ": " << typeid(*back).name();
            // Only the presence of a parent can be compared, as the parents belong to different
            // scenes.
            EXPECT_EQ(back->parentItem() != nullptr, drawn->parentItem() != nullptr) << drawing.name << ", item " << i;
        }
        // items() also returns child items that are not in the registry, which the loop above
        // cannot reach. Top-level items are skipped, because the rule concerns parts that have an
        // owner.
        for (const QGraphicsItem *item : read->items()) {
            if (item->parentItem()) {
                EXPECT_FALSE(item->flags() & QGraphicsItem::ItemSendsScenePositionChanges)
                    << drawing.name << ": " << typeid(*item).name();
            }
        }
    }
}

class ProjectDataflowCommands : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the directory goes first, then the window, while the
    // prompts still exist.
    ScriptedPrompts prompts;
    MainWindowProbe window;
    TempDir dir;
};

TEST_F(ProjectDataflowCommands, SdfGraphDrawnSavedClosedAndOpenedIsTheSameModel)
{
    window.ui.actionSDFClassic->trigger();
    DiagramScene &drawn = *window._scene;
    auto *producer = dynamic_cast<DiagramItemComputation *>(clickWithTool(drawn, EditingMode::Transition, {0, 0}));
    auto *consumer = dynamic_cast<DiagramItemComputation *>(clickWithTool(drawn, EditingMode::Transition, {300, 150}));
    ASSERT_TRUE(producer && consumer);
    // As the node's menu adds a port: the port is registered too.
    drawn.addDiagramItem(consumer->addInput());
    // Linked to the second input on purpose: input 0 stays unconnected, so a reader that packed
    // the places together would put this one into the wrong slot.
    auto *place = dynamic_cast<DiagramItemPlace *>(
        drawLinkWithTool(drawn, EditingMode::Place, *producer->outputs()[0], *consumer->inputs()[1]));
    ASSERT_NE(place, nullptr);
    producer->nodeSDF()->name = "producer";
    // One weight for each port: the producer has a single output, and the consumer has two inputs
    // after the one added above.
    producer->nodeSDF()->outputWeights = {3};
    consumer->nodeSDF()->inputWeights = {1, 2};
    place->place()->setInitialTokens(4);
    // Copied now, because closing empties the scene and the consumer is no longer there to compare
    // with.
    const QRectF consumerBox = consumer->sceneRect();

    const QString file = pathIn(dir, "sdf.vaxlor");
    // The answer must be given before the action is triggered, since the action asks for the name
    // while it runs. The same holds for opening below.
    prompts.answerFileName(file);
    window.ui.actionSave_as->trigger();
    window.ui.actionClose->trigger();
    // An empty scene proves that whatever is found after opening comes from the file.
    ASSERT_TRUE(window._scene->diagramItems().empty());
    prompts.answerFileName(file);
    window.ui.actionOpen->trigger();
    ASSERT_TRUE(prompts.shown("warning").empty());

    // Taken from the window again, so that the checks do not depend on opening keeping the scene
    // object used for drawing.
    DiagramScene &read = *window._scene;
    EXPECT_EQ(read.mode->graphKind(), GraphKind::SDF);
    const GraphSDF *graph = read.mode->graphSDF();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->nodes.size(), 2u);
    ASSERT_EQ(graph->arcs.size(), 1u);
    const auto nodes = registeredOf<DiagramItemComputation>(read);
    const auto places = registeredOf<DiagramItemPlace>(read);
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(places.size(), 1u);
    // Registry and graph both follow the order of drawing: 0 is the producer, 1 the consumer.
    EXPECT_EQ(nodes[0]->nodeSDF(), graph->nodes[0]);
    EXPECT_EQ(nodes[1]->nodeSDF(), graph->nodes[1]);
    EXPECT_EQ(places[0]->place(), graph->arcs[0]);
    EXPECT_EQ(graph->nodes[0]->name, "producer");
    ASSERT_NE(nodes[0]->nameLabel(), nullptr);
    EXPECT_EQ(nodes[0]->nameLabel()->toPlainText(), "producer");
    EXPECT_EQ(graph->nodes[0]->outputWeights, (std::vector<unsigned int>{3}));
    EXPECT_EQ(graph->nodes[1]->inputWeights, (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(graph->nodes[0]->outputs[0], graph->arcs[0]);
    // The place keeps the second input slot; the first stays empty.
    ASSERT_EQ(graph->nodes[1]->inputs.size(), 2u);
    EXPECT_EQ(graph->nodes[1]->inputs[0], nullptr);
    EXPECT_EQ(graph->nodes[1]->inputs[1], graph->arcs[0]);
    EXPECT_EQ(graph->arcs[0]->initialTokens(), 4u);
    EXPECT_EQ(nodes[1]->sceneRect(), consumerBox);
    // The item side of the same rule: the link ends at the second port, matching slot 1 in the
    // model.
    EXPECT_EQ(places[0]->to(), nodes[1]->inputs()[1]);
    EXPECT_TRUE(sceneWiringIsConsistent(read));
}

} // namespace
