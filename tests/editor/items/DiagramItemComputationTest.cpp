/*
 * Drives a transition box through a real scene and checks the box, its ports, the scene registry
 * and the graph's nodes against each other. Most tests start from a fresh graph of one kind and a
 * simulated click with the transition tool, then change ports, names or status, or delete the
 * item. The current graph kind decides which node the box creates and which one it later consults
 * for weights, names and connection checks. Ports are registered beside their box, so the registry
 * counts below include both. Box, node and graph have separate lifetimes, and the later tests take
 * them apart in different orders.
 */
#include "items/DiagramItemComputation.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphSDF.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

// Maps a graph kind to the matching accessor, so that tests can loop over kinds. The result is
// null both for a kind without a node, such as None, and for a kind whose node the item does not
// hold.
const NodeExecutable *heldNode(const DiagramItemComputation &item, int kind)
{
    switch (kind) {
    case GraphKind::MG:
        return item.nodeMG();
    case GraphKind::MGCapacity:
        return item.nodeMGCapacity();
    case GraphKind::SDF:
        return item.nodeSDF();
    case GraphKind::SDFCapacity:
        return item.nodeSDFCapacity();
    case GraphKind::UniformSDF:
        return item.nodeUniformSDF();
    case GraphKind::UniformSDFCapacity:
        return item.nodeUniformSDFCapacity();
    case GraphKind::LID:
        return item.nodeShell();
    case GraphKind::KMEG:
        return item.nodeKMEG();
    default:
        return nullptr;
    }
}

// Counts across all model kinds, not just the current one, which exposes an item that holds a node
// of the wrong kind or more than one node.
int heldNodeCount(const DiagramItemComputation &item)
{
    int count = 0;
    for (int kind : modelGraphKinds())
        count += heldNode(item, kind) ? 1 : 0;
    return count;
}

// Port positions are compared in scene coordinates, so the expected numbers hold whatever the
// port's own offset or its parent's position is.
QRectF portRect(const DiagramItemRect *port)
{
    return port->mapRectToScene(port->rect());
}

class DiagramItemComputationTest : public ::testing::Test {
protected:
    // Replaces the graph before clicking, because the click appends its node to the graph that is
    // current then. Boxes drawn earlier stay in the scene and in the registry. The default
    // position is the base of most rectangles expected below.
    DiagramItemComputation *drawTransition(int kind, const QPointF &at = QPointF(100, 40))
    {
        newGraph(scene, kind);
        return draw(at);
    }

    // Adds a box to the current graph without replacing it, for tests that need several nodes in
    // one graph. The result is null when the click yields no computation item.
    DiagramItemComputation *draw(const QPointF &at)
    {
        return dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, at));
    }

    // Declared before the scene, so it is constructed first and destroyed last, and stays
    // available for the scene's whole life.
    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemComputationTest, TransitionToolAppendsTheNodeOfTheSceneKind)
{
    const struct {
        int kind;
        const std::type_info &type;
    } cases[] = {{GraphKind::MG, typeid(NodeMG)},
                 {GraphKind::MGCapacity, typeid(NodeMGCapacity)},
                 {GraphKind::SDF, typeid(NodeSDF)},
                 {GraphKind::SDFCapacity, typeid(NodeSDFCapacity)},
                 {GraphKind::UniformSDF, typeid(NodeUniformSDF)},
                 {GraphKind::UniformSDFCapacity, typeid(NodeUniformSDFCapacity)},
                 {GraphKind::LID, typeid(ShellNode)},
                 {GraphKind::KMEG, typeid(NodeTransitionKMEG)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        DiagramItemComputation *item = drawTransition(c.kind);
        ASSERT_NE(item, nullptr);
        // A size of one also shows that the new graph started empty, although the boxes of earlier
        // rounds are still in the scene.
        ASSERT_EQ(graphNodes(scene, c.kind).size(), 1u);
        const NodeExecutable *node = graphNodes(scene, c.kind).back();
        EXPECT_EQ(typeid(*node), c.type);
        // Item and graph must share the same node object: an edit made through the item is then
        // visible in the graph.
        EXPECT_EQ(heldNode(*item, c.kind), node);
        EXPECT_EQ(heldNodeCount(*item), 1);
        EXPECT_TRUE(node->name.empty());
        EXPECT_TRUE(sceneWiringIsConsistent(scene));
    }
}

// A new box has one port per side, hence one weight of 1 in each list. The uniform kinds carry a
// single weight for the whole node instead.
TEST_F(DiagramItemComputationTest, OnlyTheSDFKindsGetWeightsAndTheUniformOnesWeightOne)
{
    drawTransition(GraphKind::SDF);
    const auto *sdf = static_cast<const NodeSDF *>(graphNodes(scene, GraphKind::SDF).back());
    EXPECT_EQ(sdf->inputWeights, (std::vector<unsigned int>{1}));
    EXPECT_EQ(sdf->outputWeights, (std::vector<unsigned int>{1}));
    // Weights exist from the start, one per port, whereas place slots are still absent until
    // something joins the node.
    EXPECT_TRUE(sdf->inputs.empty());
    EXPECT_TRUE(sdf->outputs.empty());
    drawTransition(GraphKind::SDFCapacity);
    const auto *capacity = static_cast<const NodeSDFCapacity *>(graphNodes(scene, GraphKind::SDFCapacity).back());
    EXPECT_EQ(capacity->inputWeights, (std::vector<unsigned int>{1}));
    EXPECT_EQ(capacity->outputWeights, (std::vector<unsigned int>{1}));
    drawTransition(GraphKind::UniformSDF);
    EXPECT_EQ(static_cast<const NodeUniformSDF *>(graphNodes(scene, GraphKind::UniformSDF).back())->weight, 1u);
    drawTransition(GraphKind::UniformSDFCapacity);
    EXPECT_EQ(
        static_cast<const NodeUniformSDFCapacity *>(graphNodes(scene, GraphKind::UniformSDFCapacity).back())->weight,
        1u);
}

// Uses the kind None, so box, ports and registration are checked without a node being involved.
TEST_F(DiagramItemComputationTest, TransitionToolPlacesTheBoxWithItsTwoPortsAndRegistersThem)
{
    DiagramItemComputation *item = drawTransition(GraphKind::None);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(typeid(*item), typeid(DiagramItemComputation));
    EXPECT_EQ(item->sceneRect(), QRectF(100, 40, 60, 15));
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    EXPECT_EQ(heldNodeCount(*item), 0);
    ASSERT_EQ(item->inputs().size(), 1);
    ASSERT_EQ(item->outputs().size(), 1);
    // The 10 wide port is centred on the 60 wide box: 100 + (60 - 10) / 2 = 125. The input sits on
    // top, from 30 to the box edge at 40, and the output hangs below from 55.
    EXPECT_EQ(portRect(item->inputs()[0]), QRectF(125, 30, 10, 10));
    EXPECT_EQ(portRect(item->outputs()[0]), QRectF(125, 55, 10, 10));
    EXPECT_EQ(item->inputs()[0]->parentItem(), item);
    EXPECT_EQ(item->inputs()[0]->pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine));
    EXPECT_EQ(item->pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine));
    EXPECT_EQ(item->brush().style(), Qt::NoBrush);
    // The registry order is box, input, output.
    EXPECT_EQ(scene.diagramItems(),
              (std::vector<DiagramItem *>{item, item->inputs()[0], item->outputs()[0]}));
    EXPECT_EQ(item->toolTip(), "Computation in (X:100,Y:40),(X:160,Y:55)");
    // This binary links the scene layer only: its icons come with it.
    EXPECT_FALSE(item->icon().pixmap(16).isNull());
    EXPECT_EQ(item->icon().pixmap(16).toImage(), QIcon(":/Tools/icons/transition.png").pixmap(16).toImage());

    // The tool is selected again and the point lies clear of the box, which ends at x = 160. Only
    // the button or the modifier can therefore be the reason that nothing is drawn, and the count
    // stays at three.
    scene.mode->setMode(EditingMode::Transition);
    const QPointF free(300, 40);
    pressMouse(scene, {free, Qt::RightButton, Qt::NoModifier, free});
    pressMouse(scene, {free, Qt::LeftButton, Qt::ShiftModifier, free});
    EXPECT_EQ(scene.diagramItems().size(), 3u);
}

TEST_F(DiagramItemComputationTest, AddedPortsLineUpAndWidenTheBoxKeepingOneSDFWeightPerPort)
{
    for (int kind : {GraphKind::SDF, GraphKind::SDFCapacity}) {
        SCOPED_TRACE(kind);
        DiagramItemComputation *item = drawTransition(kind);
        DiagramItemRect *second = item->addInput();
        DiagramItemRect *third = item->addInput();
        // Ports are spaced 15 apart from the first one at 125, giving 140 and 155. The box then
        // ends at 205, which is 40 past the right edge of the third port.
        EXPECT_EQ(portRect(second), QRectF(140, 30, 10, 10));
        EXPECT_EQ(portRect(third), QRectF(155, 30, 10, 10));
        EXPECT_EQ(item->rect(), QRectF(100, 40, 105, 15));
        EXPECT_EQ(item->inputIndex(third), 2);
        // A port is looked up only on the side asked for; an input is unknown to the output side
        // and gives -1.
        EXPECT_EQ(item->outputIndex(third), -1);
        EXPECT_EQ(portRect(item->addOutput()), QRectF(140, 55, 10, 10));
        // The wider side sets the width: two outputs fit under three inputs, so the box keeps its
        // 105.
        EXPECT_EQ(item->rect().width(), 105);
        const auto *node = dynamic_cast<const NodeSDF_base *>(heldNode(*item, kind));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->inputWeights, (std::vector<unsigned int>{1, 1, 1}));
        EXPECT_EQ(node->outputWeights, (std::vector<unsigned int>{1, 1}));
    }
}

// Adding a port only fills up missing weights. The bound node brings three weights for a box with
// one input, so the second and third ports find theirs ready and the fourth appends a 1.
TEST_F(DiagramItemComputationTest, ABoundNodeKeepsTheWeightsItAlreadyHas)
{
    newGraph(scene, GraphKind::SDF);
    auto *item = new DiagramItemComputation(QRectF(0, 0, 60, 15), nullptr);
    scene.addItem(item);
    // The item needs its scene before ports are added, since the scene's graph kind tells which
    // node holds the weights.
    item->setDiagramScene(&scene);
    auto *node = new NodeSDF;
    node->inputWeights = {3, 2, 5};
    item->setNodeSDF(node);
    item->addInput();
    item->addInput();
    EXPECT_EQ(node->inputWeights, (std::vector<unsigned int>{3, 2, 5}));
    item->addInput();
    EXPECT_EQ(node->inputWeights, (std::vector<unsigned int>{3, 2, 5, 1}));
}

// A refused removal returns null and leaves both the port list and the weights as they were, so a
// side never drops below one port.
TEST_F(DiagramItemComputationTest, TheOnlyPortOfASideIsNeverRemoved)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    DiagramItemRect *only = item->inputs()[0];
    EXPECT_EQ(item->removeInput(), nullptr);
    EXPECT_EQ(item->removeOutput(item->outputs()[0]), nullptr);
    EXPECT_EQ(item->inputs(), QList<DiagramItemRect *>{only});
    EXPECT_EQ(static_cast<const NodeSDF *>(heldNode(*item, GraphKind::SDF))->inputWeights.size(), 1u);
}

TEST_F(DiagramItemComputationTest, RemovingTheLastInputThroughTheMenuShrinksBoxNodeAndRegistry)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    prompts.answerMenuEntry("Add input");
    // The point lies inside the box (100 to 160, 40 to 55), so the menu opens for the box itself.
    // The answer must be queued before the menu is opened.
    contextMenu(scene, QPointF(130, 47));
    prompts.answerMenuEntry("Add input");
    contextMenu(scene, QPointF(130, 47));
    ASSERT_EQ(item->inputs().size(), 3);
    EXPECT_TRUE(scene.isRegistered(item->inputs()[2]));
    auto *node = static_cast<NodeSDF *>(item->nodeSDF());
    node->inputWeights = {4, 7, 9};
    // Gives the node one slot per port, so the removal has a third slot to drop along with the
    // third weight.
    node->inputs.resize(3, nullptr);
    // The guarded pointer turns null when the port is destroyed, which shows that the menu entry
    // deletes the port as well as detaching it.
    const QPointer<DiagramItemRect> last = item->inputs()[2];
    const QRectF secondPlace = portRect(item->inputs()[1]);

    prompts.answerMenuEntry("Remove input");
    contextMenu(scene, QPointF(130, 47));

    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(item->inputs().size(), 2);
    // One port fewer takes one step of 15 off the width, 105 to 90, and the remaining ports keep
    // their places.
    EXPECT_EQ(item->rect(), QRectF(100, 40, 90, 15));
    EXPECT_EQ(portRect(item->inputs()[1]), secondPlace);
    EXPECT_EQ(node->inputWeights, (std::vector<unsigned int>{4, 7}));
    EXPECT_EQ(node->inputs.size(), 2u);
    // The four entries left are the box, two inputs and one output.
    EXPECT_EQ(scene.diagramItems().size(), 4u);
    EXPECT_EQ(prompts.shown("menu").back().text,
              "Show Properties|Add input|Add output|Remove input|Remove output");
}

// Port, weight and place slot share one index, so all three lists must lose the same position.
// Removing index 1 turns weights 1, 6, 8 into 1, 8 and moves the place from slot 2 to slot 1,
// still under the last port.
TEST_F(DiagramItemComputationTest, RemovingAMiddlePortDropsItsSlotAndWeight)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    DiagramItemRect *middle = item->addOutput();
    DiagramItemRect *last = item->addOutput();
    auto *node = item->nodeSDF();
    node->outputWeights = {1, 6, 8};
    auto *place = new Place;
    node->outputs = {nullptr, nullptr, place};

    // Called directly, the removal hands the detached port back to the caller, who has to delete
    // it.
    EXPECT_EQ(item->removeOutput(middle), middle);
    delete middle;

    EXPECT_EQ(item->outputs(), (QList<DiagramItemRect *>{item->outputs()[0], last}));
    EXPECT_EQ(node->outputWeights, (std::vector<unsigned int>{1, 8}));
    EXPECT_EQ(node->outputs, (std::vector<Place *>{nullptr, place}));
    EXPECT_EQ(item->outputIndex(last), 1);
    delete place;
}

// Removing a joined port would leave the link with an end that no longer exists. The call
// therefore returns null, logs a message and changes neither ports nor weights.
TEST_F(DiagramItemComputationTest, APortThatALinkStillJoinsIsNotRemoved)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    DiagramItemRect *port = item->addInput();
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(0, 0, 10, 10));
    auto *link = new DiagramLink(other, port, &scene);
    scene.addItem(link);
    // The capture must be in place before the refused removal, as that call emits the message
    // looked for below.
    DebugCapture debug;

    EXPECT_EQ(item->removeInput(), nullptr);
    EXPECT_EQ(item->inputs().size(), 2);
    EXPECT_EQ(item->nodeSDF()->inputWeights.size(), 2u);
    EXPECT_TRUE(DebugCapture::lines().contains(DiagramItemComputation::portStillJoinedMessage));

    // Once the link is gone the same call succeeds, which shows that the link was the only
    // obstacle.
    delete link;
    EXPECT_EQ(item->removeInput(), port);
    delete port;
}

// A side with a single port is not reported even when nothing joins it. With two or more ports, a
// null slot or fewer slots than ports counts as unconnected: one filled slot for two inputs is
// enough for a report.
TEST_F(DiagramItemComputationTest, CheckReportsUnconnectedSidesOfTwoOrMorePorts)
{
    // A slot is true when a place joins it; false is the null slot that a
    // departed place leaves.
    const struct {
        int extraInputs;
        int extraOutputs;
        std::vector<bool> inputSlots;
        std::vector<bool> outputSlots;
        const char *report;
    } cases[] = {
        {0, 0, {}, {}, ""},
        {1, 0, {}, {}, "One or more unconnected inputs\n"},
        {1, 0, {true, true}, {}, ""},
        {1, 0, {false, true}, {}, "One or more unconnected inputs\n"},
        {1, 1, {true}, {}, "One or more unconnected inputs\nOne or more unconnected outputs\n"},
        {0, 2, {}, {true, true, true}, ""},
    };
    Place place;
    auto fill = [&place](std::vector<Place *> &entries, const std::vector<bool> &joined) {
        entries.clear();
        for (bool isJoined : joined)
            entries.push_back(isJoined ? &place : nullptr);
    };
    for (const auto &c : cases) {
        DiagramItemComputation *item = drawTransition(GraphKind::MG);
        for (int i = 0; i < c.extraInputs; ++i)
            item->addInput();
        for (int i = 0; i < c.extraOutputs; ++i)
            item->addOutput();
        fill(item->nodeMG()->inputs, c.inputSlots);
        fill(item->nodeMG()->outputs, c.outputSlots);
        // The text already present must survive, because check appends to the report it is given.
        QString report = QStringLiteral("before\n");
        item->check(report);
        EXPECT_EQ(report, QStringLiteral("before\n") + c.report) << c.extraInputs << c.extraOutputs;
        // The slots point to a place on this test's stack, which is gone before the scene and its
        // items are, so they are emptied first.
        item->nodeMG()->inputs.clear();
        item->nodeMG()->outputs.clear();
    }
}

// With no node there are no slots to count, so the two inputs are reported. The single output
// stays silent under the rule for one-port sides.
TEST_F(DiagramItemComputationTest, WithoutANodeOfTheKindEveryPortCountsAsUnconnected)
{
    DiagramItemComputation *item = drawTransition(GraphKind::None);
    item->addInput();
    QString report;
    item->check(report);
    EXPECT_EQ(report, "One or more unconnected inputs\n");
}

// Status and user fill share the item's one brush. Going back to status 0 clears the brush and
// does not bring the yellow back.
TEST_F(DiagramItemComputationTest, StatusPaintsTheBoxAndForgetsTheUsersFill)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    item->setBrush(QBrush(Qt::yellow));
    EXPECT_EQ(item->status(), 0);
    item->setStatus(4);
    EXPECT_EQ(item->brush(), QBrush(Qt::blue));
    item->setStatus(2);
    EXPECT_EQ(item->brush(), QBrush(Qt::red));
    item->setStatus(0);
    EXPECT_EQ(item->brush().style(), Qt::NoBrush);
    EXPECT_EQ(item->status(), 0);
}

TEST_F(DiagramItemComputationTest, TheNameLabelShowsInTheKindsThatNameTheirNodes)
{
    for (int kind : modelGraphKinds()) {
        SCOPED_TRACE(kind);
        DiagramItemComputation *item = drawTransition(kind);
        // The name is written straight into the node, which does not refresh the label;
        // updateNameLabel has to be called afterwards.
        const_cast<NodeExecutable *>(heldNode(*item, kind))->name = "n1";
        item->updateNameLabel();
        // MGCapacity and LID nodes can hold a name too, but no label is made for them.
        const bool named = kind != GraphKind::MGCapacity && kind != GraphKind::LID;
        ASSERT_EQ(item->nameLabel() != nullptr, named);
        if (!named)
            continue;
        EXPECT_EQ(item->nameLabel()->toPlainText(), "n1");
        EXPECT_EQ(item->nameLabel()->parentItem(), item);
        EXPECT_EQ(item->nameLabel()->pos(), QPointF(100, 40));
        EXPECT_EQ(item->nameLabel()->zValue(), -1);
    }
}

// A label is created for the first name, reused for the next one and removed for an empty one.
TEST_F(DiagramItemComputationTest, AnEmptyNameTakesTheLabelOutOfTheSceneAndRegistry)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    item->setNameLabel("<b>first</b>");
    ASSERT_NE(item->nameLabel(), nullptr);
    // Markup is kept literally: were it read as rich text, the plain text would be just "first".
    EXPECT_EQ(item->nameLabel()->toPlainText(), "<b>first</b>");
    DiagramItemText *label = item->nameLabel();
    item->setNameLabel("second");
    EXPECT_EQ(item->nameLabel(), label);
    EXPECT_EQ(label->toPlainText(), "second");
    // Registers the label by hand, so that the check for its removal from the registry has
    // something to detect.
    scene.addDiagramItem(label);
    item->setNameLabel("");
    EXPECT_EQ(item->nameLabel(), nullptr);
    EXPECT_FALSE(scene.isRegistered(label));
    // What remains in the scene is the box and its two ports.
    EXPECT_EQ(scene.items().size(), 3);
}

// A clone takes over geometry and looks, but no node, so the graph does not change while the copy
// exists.
TEST_F(DiagramItemComputationTest, CloneCopiesPortsPenAndFillButNoNode)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    item->addInput();
    item->addInput();
    item->addOutput();
    item->setPen(QPen(QBrush(Qt::darkGreen), 5));
    item->setBrush(QBrush(Qt::cyan));
    const std::size_t registered = scene.diagramItems().size();

    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));

    auto *clone = dynamic_cast<DiagramItemComputation *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(typeid(*clone), typeid(DiagramItemComputation));
    EXPECT_EQ(clone->rect(), item->rect());
    EXPECT_EQ(clone->inputs().size(), 3);
    EXPECT_EQ(clone->outputs().size(), 2);
    EXPECT_EQ(clone->pen(), item->pen());
    EXPECT_EQ(clone->brush(), item->brush());
    EXPECT_EQ(clone->diagramScene(), &scene);
    EXPECT_EQ(heldNodeCount(*clone), 0);
    EXPECT_EQ(graphNodes(scene, GraphKind::SDF).size(), 1u);
    // The clone's three inputs and two outputs register themselves while its box does not: 6
    // entries become 11. Destroying the clone takes those five out again.
    EXPECT_EQ(scene.diagramItems().size(), registered + 5);
    EXPECT_FALSE(scene.isRegistered(clone));
    QString report;
    clone->check(report);
    // Both sides have several ports and there is no node behind them, so both are reported.
    EXPECT_EQ(report, "One or more unconnected inputs\nOne or more unconnected outputs\n");
    copy.reset();
    EXPECT_EQ(scene.diagramItems().size(), registered);
    EXPECT_EQ(graphNodes(scene, GraphKind::SDF).size(), 1u);
}

TEST_F(DiagramItemComputationTest, DeletingAnItemTakesExactlyItsNodeOutOfTheGraph)
{
    for (int kind : modelGraphKinds()) {
        SCOPED_TRACE(kind);
        // Taken anew in each round, because boxes of earlier rounds remain registered when the
        // graph is replaced.
        const std::size_t registered = scene.diagramItems().size();
        DiagramItemComputation *first = drawTransition(kind, QPointF(0, 0));
        DiagramItemComputation *middle = draw(QPointF(100, 0));
        DiagramItemComputation *last = draw(QPointF(200, 0));
        scene.deleteItem(static_cast<DiagramItem *>(middle));
        EXPECT_EQ(graphNodes(scene, kind),
                  (std::vector<const NodeExecutable *>{heldNode(*first, kind), heldNode(*last, kind)}));
        // Three boxes with two ports each add nine entries, and deleting the middle one takes back
        // its three.
        EXPECT_EQ(scene.diagramItems().size(), registered + 6);
        EXPECT_TRUE(sceneWiringIsConsistent(scene));
    }
}

// The place is named by the producer's outputs, the consumer's inputs and the graph's arcs.
// Deleting the producer must leave these references in agreement.
TEST_F(DiagramItemComputationTest, DeletingAWiredNodeLeavesTheGraphConsistent)
{
    DiagramItemComputation *producer = drawTransition(GraphKind::SDF, QPointF(0, 0));
    DiagramItemComputation *consumer = draw(QPointF(0, 100));
    // The test owns the place, so deleting the producer must not free it.
    auto place = std::make_unique<Place>();
    producer->nodeSDF()->outputs = {place.get()};
    consumer->nodeSDF()->inputs = {place.get()};
    scene.mode->graphSDF()->arcs = {place.get()};
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
    scene.deleteItem(static_cast<DiagramItem *>(producer));
    EXPECT_EQ(graphNodes(scene, GraphKind::SDF).size(), 1u);
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemComputationTest, DeletingAnItemDirectlyUnregistersItsPorts)
{
    DiagramItemComputation *item = drawTransition(GraphKind::MG);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(300, 0, 10, 10));
    // The box is unregistered by hand before the delete; the ports and the graph's node entry are
    // then cleared by the item's own destruction.
    scene.removeDiagramItem(item);
    delete item;
    EXPECT_EQ(scene.diagramItems(), std::vector<DiagramItem *>{other});
    EXPECT_TRUE(graphNodes(scene, GraphKind::MG).empty());
}

// With the closing flag set, destroying an item skips the cleanup of registry and graph, which
// suits a shutdown where both are discarded as a whole.
TEST_F(DiagramItemComputationTest, TheClosingFlagLeavesRegistryAndGraphAlone)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    // Copied before the delete because the ports die with their box. Afterwards these pointers
    // serve only for comparing addresses and must not be followed.
    const std::vector<DiagramItem *> ports = {item->inputs()[0], item->outputs()[0]};
    scene.removeDiagramItem(item);
    item->_closing = true;
    delete item;
    EXPECT_EQ(scene.diagramItems(), ports);
    // The node is freed with its item; the graph keeps the entry as File >
    // Close leaves it, and goes next.
    EXPECT_EQ(scene.mode->graphSDF()->nodes.size(), 1u);
    // Graph and registry still name freed objects here. Both are emptied before the fixture is
    // torn down, so that nothing follows those pointers.
    scene.mode->graphSDF()->nodes.clear();
    scene.restoreDiagramItems({});
}

// The node belongs to the item, so it survives the replacement of its graph. The scene's kind is
// now MG and the item holds only an SDF node, so it behaves as if it had none: no label, no new
// weight, and its two inputs count as unconnected.
TEST_F(DiagramItemComputationTest, AnItemOutlivingItsGraphStaysSafe)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    item->nodeSDF()->name = "kept";
    newGraph(scene, GraphKind::MG);
    item->updateNameLabel();
    EXPECT_EQ(item->nameLabel(), nullptr);
    item->addInput();
    EXPECT_EQ(item->nodeSDF()->inputWeights.size(), 1u);
    QString report;
    item->check(report);
    EXPECT_EQ(report, "One or more unconnected inputs\n");
    // The kind matches the held node again, but this new graph never contained it. Deletion has to
    // cope with a node that is not in the list.
    newGraph(scene, GraphKind::SDF);
    scene.deleteItem(static_cast<DiagramItem *>(item));
    EXPECT_TRUE(graphNodes(scene, GraphKind::SDF).empty());
}

TEST_F(DiagramItemComputationTest, NoNodeWithoutASceneOrGraphAndNeverASecondOne)
{
    DiagramItemComputation loose(QRectF(0, 0, 60, 15), nullptr);
    {
        // The capture is confined to this block, so it covers only the messages of the call on the
        // item without a scene.
        DebugCapture debug;
        loose.createNodeVaxlorSimu();
        EXPECT_EQ(DebugCapture::lines(), (QStringList{DiagramItemComputation::noSceneMessage,
                                                      DiagramItemComputation::noSceneAdvice}));
    }
    EXPECT_EQ(heldNodeCount(loose), 0);

    DiagramItemComputation *item = drawTransition(GraphKind::KMEG);
    // The item already holds its node, so a second call must not append another one to the graph.
    item->createNodeVaxlorSimu();
    EXPECT_EQ(graphNodes(scene, GraphKind::KMEG).size(), 1u);

    // The kind stays KMEG while its graph is missing: a box is still drawn, but no node is created
    // for it.
    scene.mode->setGraphKMEG(nullptr);
    scene.mode->setGraphKind(GraphKind::KMEG);
    DiagramItemComputation *orphan = draw(QPointF(300, 0));
    EXPECT_EQ(heldNodeCount(*orphan), 0);
}

TEST_F(DiagramItemComputationTest, MovingTheBoxDragsTheLinksAtItsPortsAndRenewsTheTooltip)
{
    DiagramItemComputation *item = drawTransition(GraphKind::MG);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(400, 400, 10, 10));
    auto *link = new DiagramLink(item->outputs()[0], other, &scene);
    scene.addItem(link);
    // A link ends at the centre of its port: the output at (125, 55), 10 by 10, gives (130, 60).
    // Moving the box by (10, 20) takes that end to (140, 80).
    EXPECT_EQ(link->line().p1(), QPointF(130, 60));
    item->moveBy(10, 20);
    EXPECT_EQ(link->line().p1(), QPointF(140, 80));
    EXPECT_EQ(item->toolTip(), "Computation in (X:110,Y:60),(X:170,Y:75)");
}

// The frame is created by the first highlight(true), so switching off beforehand creates nothing.
// Switching off later hides the frame and keeps it.
TEST_F(DiagramItemComputationTest, HighlightShowsARedFrame)
{
    DiagramItemComputation *item = drawTransition(GraphKind::None);
    item->highlight(false);
    EXPECT_EQ(item->highlightRect(), nullptr);
    item->highlight(true);
    ASSERT_NE(item->highlightRect(), nullptr);
    EXPECT_EQ(item->highlightRect()->pen(), QPen(QBrush(Qt::red), 4));
    EXPECT_TRUE(item->highlightRect()->isVisible());
    item->highlight(false);
    EXPECT_FALSE(item->highlightRect()->isVisible());
}

} // namespace
