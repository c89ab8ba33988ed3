// The place and relay-station tools driven by synthetic mouse events: they
// join node ports only, whatever lies over a port, so that every place or
// relay station they draw is an arc of the model graph.

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/NodeMG.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vaxlor::test;

namespace {

/// A producer with two output ports and two consumers; an arc of the tool
/// already joins output 0 to the first consumer, and its line runs straight
/// over output 1.
class ArcTools : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        newGraph(scene, kind());
        producer = node({0, 0});
        scene.addDiagramItem(producer->addOutput());
        // Its input port lies level with the producer's outputs.
        first = node({170, 25});
        second = node({0, 200});
        ASSERT_TRUE(producer && first && second);
        ASSERT_NE(drawLinkWithTool(scene, tool(), *producer->outputs().at(0), *first->inputs().at(0)), nullptr);
        scene.mode->setMode(tool());
    }

    int kind() const { return GetParam(); }
    int tool() const { return kind() == GraphKind::LID ? EditingMode::RelayStation : EditingMode::Place; }

    DiagramItemComputation *node(const QPointF &at)
    {
        return dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, at));
    }

    static QPointF centre(const DiagramItem &item) { return item.sceneRect().center(); }

    /// The arc items drawn: places, or relay stations in an LID scene.
    std::vector<DiagramLink *> drawnArcs() const
    {
        std::vector<DiagramLink *> arcs;
        if (kind() == GraphKind::LID) {
            for (DiagramItemRelayStation *station : registeredOf<DiagramItemRelayStation>(scene))
                arcs.push_back(station);
        } else {
            for (DiagramItemPlace *place : registeredOf<DiagramItemPlace>(scene))
                arcs.push_back(place);
        }
        return arcs;
    }

    std::size_t modelArcs() const
    {
        return kind() == GraphKind::LID ? scene.mode->graphLID()->arcs.size() : scene.mode->graphMG()->arcs.size();
    }

    /// The library arc in the producer's output slot.
    const void *producerOutput(std::size_t slot) const
    {
        if (kind() == GraphKind::LID) {
            const auto &outputs = producer->nodeShell()->outputs;
            return slot < outputs.size() ? outputs[slot] : nullptr;
        }
        const auto &outputs = producer->nodeMG()->outputs;
        return slot < outputs.size() ? outputs[slot] : nullptr;
    }

    static const void *libraryArc(const DiagramLink &arc)
    {
        if (const auto *station = dynamic_cast<const DiagramItemRelayStation *>(&arc))
            return station->relayStation();
        return dynamic_cast<const DiagramItemPlace &>(arc).place();
    }

    ScriptedPrompts prompts;
    DiagramScene scene;
    Pointer mouse{scene};
    DiagramItemComputation *producer = nullptr;
    DiagramItemComputation *first = nullptr;
    DiagramItemComputation *second = nullptr;
};

TEST_P(ArcTools, PickAPortThatTheLineOfAnotherArcCovers)
{
    DiagramItemRect *covered = producer->outputs().at(1);
    DiagramItemRect *input = second->inputs().at(0);
    ASSERT_EQ(scene.itemAt(centre(*covered), QTransform()), drawnArcs().front()) << "the old line lies on top";

    mouse.move(centre(*covered));
    mouse.click(centre(*covered));
    EXPECT_EQ(scene.mode->pickedDiagramItem(), covered);
    mouse.move(centre(*input));
    EXPECT_EQ(scene.mode->hoveredItem(), input);
    mouse.click(centre(*input));

    const std::vector<DiagramLink *> arcs = drawnArcs();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[1]->from(), covered);
    EXPECT_EQ(arcs[1]->to(), input);
    EXPECT_EQ(modelArcs(), arcs.size());
    EXPECT_EQ(producerOutput(1), libraryArc(*arcs[1]));
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(ArcTools, AnEndThatIsNoPortDrawsNothing)
{
    const QPointF body = producer->sceneRect().center();
    const QPointF freeOutput = centre(*producer->outputs().at(1));
    const QPointF input = centre(*second->inputs().at(0));
    // On the old line, away from any port and from its token mark.
    const QPointF onLine(160, 20);
    const QPointF emptyCanvas(600, 600);
    const struct {
        const char *what;
        std::vector<QPointF> path; // clicked, moved over, ..., clicked
        bool startsBand;
    } cases[] = {
        // As on the empty canvas, the first click picks nothing.
        {"from a node's body", {body, input}, false},
        {"from the line of an arc", {onLine, input}, false},
        {"onto a node's body", {freeOutput, second->sceneRect().center()}, true},
        {"onto the line of an arc", {freeOutput, onLine}, true},
        {"onto the empty canvas", {freeOutput, emptyCanvas}, true},
        {"onto a node's body after passing over a port", {freeOutput, input, second->sceneRect().center()}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mouse.move(c.path.front());
        mouse.click(c.path.front());
        EXPECT_EQ(scene.tempLine != nullptr, c.startsBand);
        for (std::size_t k = 1; k < c.path.size(); ++k)
            mouse.move(c.path[k]);
        mouse.click(c.path.back());
        EXPECT_EQ(drawnArcs().size(), 1u);
        EXPECT_EQ(modelArcs(), 1u);
        // Back to a state where the next click picks a first end.
        pressMouse(scene, {emptyCanvas, Qt::MiddleButton, Qt::NoModifier, emptyCanvas});
        EXPECT_EQ(scene.mode->pickedDiagramItem(), nullptr);
    }
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_P(ArcTools, AnArcTheModelRefusesIsNotDrawn)
{
    // Output 0 already feeds the first consumer.
    const QPointF joined = centre(*producer->outputs().at(0));
    const QPointF input = centre(*second->inputs().at(0));
    prompts.answerMessage(QMessageBox::Ok);
    mouse.move(joined);
    mouse.click(joined);
    mouse.move(input);
    mouse.click(input);
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning").front().text, "Port already joined.");
    EXPECT_EQ(drawnArcs().size(), 1u);
    EXPECT_EQ(modelArcs(), 1u);
    const std::vector<DiagramLink *> &links = second->inputs().at(0)->links;
    EXPECT_TRUE(std::none_of(links.begin(), links.end(), [](const DiagramLink *link) { return link; }))
        << "the refused item is gone";
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

INSTANTIATE_TEST_SUITE_P(PlaceAndRelayStation, ArcTools, ::testing::Values(GraphKind::MG, GraphKind::LID));

} // namespace
