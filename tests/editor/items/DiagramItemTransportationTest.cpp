/*
 * Exercises the transportation item both as drawn by its tool and as constructed directly. The
 * fixture starts a graph of a chosen kind and clicks, which shows what the item binds in LID and
 * SDF graphs. Direct construction is used where a test must control the scene pointer or the
 * item's lifetime. Menu, dialog title and status colours are expected to match those of a
 * computation node, while the tooltip carries the item's own name.
 */
#include "items/DiagramItemTransportation.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/NodeSDF.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

class DiagramItemTransportationTest : public ::testing::Test {
protected:
    // Yields null if the click made something else. The graph comes first because its kind decides
    // which node the item binds.
    DiagramItemTransportation *drawTransportation(int kind, const QPointF &at = QPointF(100, 40))
    {
        newGraph(scene, kind);
        return dynamic_cast<DiagramItemTransportation *>(
            clickWithTool(scene, EditingMode::TransportationNode, at));
    }

    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemTransportationTest, WithoutASceneItBindsNoNode)
{
    newGraph(scene, GraphKind::LID);
    // An LID graph exists, but the item is given no scene, so it cannot reach that graph and the
    // node list stays empty.
    DiagramItemTransportation item(QRectF(10, 20, 60, 15), nullptr);
    EXPECT_EQ(item.nodeShell(), nullptr);
    EXPECT_EQ(item.nodeTransportation(), nullptr);
    EXPECT_TRUE(graphNodes(scene, GraphKind::LID).empty());
    // The tooltip gives two opposite corners: 10 + 60 = 70 and 20 + 15 = 35.
    EXPECT_EQ(item.toolTip(), "Transportation in (X:10,Y:20),(X:70,Y:35)");
    EXPECT_EQ(item.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/transition.png").pixmap(16).toImage());
    EXPECT_EQ(item.inputs().size(), 1);
    EXPECT_EQ(item.outputs().size(), 1);
    // Default construction gives an empty rectangle and no ports, unlike the sized constructor,
    // which makes one on each side.
    DiagramItemTransportation prototype;
    EXPECT_TRUE(prototype.inputs().isEmpty());
    EXPECT_EQ(prototype.toolTip(), "Transportation in (X:0,Y:0),(X:0,Y:0)");
}

TEST_F(DiagramItemTransportationTest, TheToolBindsAShellNodeInAnLIDSceneAndRegistersBothPorts)
{
    DiagramItemTransportation *item = drawTransportation(GraphKind::LID);
    ASSERT_NE(item, nullptr);
    // The cast in the fixture would also accept a subclass; typeid demands the exact class.
    EXPECT_EQ(typeid(*item), typeid(DiagramItemTransportation));
    // The clicked point becomes the top-left corner of a 60 by 15 rectangle.
    EXPECT_EQ(item->sceneRect(), QRectF(100, 40, 60, 15));
    ASSERT_NE(item->nodeShell(), nullptr);
    EXPECT_EQ(graphNodes(scene, GraphKind::LID), std::vector<const NodeExecutable *>{item->nodeShell()});
    EXPECT_EQ(item->nodeTransportation(), nullptr);
    EXPECT_EQ(scene.diagramItems(),
              (std::vector<DiagramItem *>{item, item->inputs()[0], item->outputs()[0]}));
    scene.deleteItem(static_cast<DiagramItem *>(item));
    EXPECT_TRUE(graphNodes(scene, GraphKind::LID).empty());
    EXPECT_TRUE(scene.diagramItems().empty());
}

TEST_F(DiagramItemTransportationTest, InAnSDFSceneItHoldsTheComputationNodesNode)
{
    DiagramItemTransportation *item = drawTransportation(GraphKind::SDF);
    ASSERT_NE(item->nodeSDF(), nullptr);
    // One weight of 1 for each port, and the item starts with one port a side.
    EXPECT_EQ(item->nodeSDF()->inputWeights, std::vector<unsigned int>{1});
    EXPECT_EQ(item->nodeSDF()->outputWeights, std::vector<unsigned int>{1});
}

TEST_F(DiagramItemTransportationTest, ItsMenuOnlyOpensTheProperties)
{
    DiagramItemTransportation *item = drawTransportation(GraphKind::LID);
    // Both answers are queued before the click, because choosing the entry opens the dialog within
    // the same call.
    prompts.answerMenuEntry("Show Properties");
    prompts.answerDialog(QDialog::Rejected);
    // The item covers x 100 to 160 and y 40 to 55, so this point is near its middle.
    contextMenu(scene, QPointF(130, 47));
    // The recorded text is compared as a whole, so a further menu entry would fail here.
    EXPECT_EQ(prompts.shown("menu").back().text, "Show Properties");
    ASSERT_EQ(prompts.shown("dialog").size(), 1u);
    EXPECT_EQ(prompts.shown("dialog").back().title, "Computation Properties");
    EXPECT_EQ(item->inputs().size(), 1);
}

TEST_F(DiagramItemTransportationTest, StatusAndMovesPaintAndNameItLikeAComputationNode)
{
    DiagramItemTransportation *item = drawTransportation(GraphKind::LID);
    item->setStatus(4);
    EXPECT_EQ(item->brush(), QBrush(Qt::blue));
    item->setStatus(2);
    EXPECT_EQ(item->brush(), QBrush(Qt::red));
    item->setStatus(7);
    EXPECT_EQ(item->brush().style(), Qt::NoBrush);
    item->moveBy(5, 5);
    // Both corners shift by 5: (100, 40) becomes (105, 45) and (160, 55) becomes (165, 60).
    EXPECT_EQ(item->toolTip(), "Transportation in (X:105,Y:45),(X:165,Y:60)");
}

TEST_F(DiagramItemTransportationTest, CloneHasOnePortASideAndNoNode)
{
    DiagramItemTransportation *item = drawTransportation(GraphKind::LID);
    // Gives the original a second input, so the clone's single one shows that ports are created
    // afresh and not copied.
    item->addInput();
    item->setPen(QPen(QBrush(Qt::darkRed), 4));
    item->setBrush(QBrush(Qt::gray));
    const std::size_t registered = scene.diagramItems().size();
    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));
    auto *clone = dynamic_cast<DiagramItemTransportation *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->rect(), item->rect());
    EXPECT_EQ(clone->inputs().size(), 1);
    EXPECT_EQ(clone->outputs().size(), 1);
    EXPECT_EQ(clone->pen(), item->pen());
    EXPECT_EQ(clone->brush(), item->brush());
    EXPECT_EQ(clone->nodeShell(), nullptr);
    // Unlike the clones of routing items, this one keeps the scene pointer. The list grows by 2,
    // matching its two ports, while the graph gains no node.
    EXPECT_EQ(clone->diagramScene(), &scene);
    EXPECT_EQ(scene.diagramItems().size(), registered + 2);
    EXPECT_EQ(graphNodes(scene, GraphKind::LID).size(), 1u);
}

TEST_F(DiagramItemTransportationTest, ItsTransportationNodeGoesWithItUnlessCleared)
{
    {
        DiagramItemTransportation item(QRectF(0, 0, 60, 15), nullptr);
        // The item takes ownership here, so the test keeps no pointer and deletes nothing.
        item.setNodeTransportation(new TransportationNode);
        item._closing = true;
    }
    auto kept = std::make_unique<TransportationNode>();
    {
        DiagramItemTransportation item(QRectF(0, 0, 60, 15), &scene);
        item.setNodeTransportation(kept.get());
        // Makes the item forget the node without deleting it. Otherwise the item's destructor and
        // the unique_ptr would both delete the same object.
        item.clearNodes();
        EXPECT_EQ(item.nodeTransportation(), nullptr);
    }
    EXPECT_TRUE(kept->inputs.empty());
}

} // namespace
