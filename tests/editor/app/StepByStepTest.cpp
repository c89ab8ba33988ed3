/*
 * Tests stepping a simulation from the menu and ending it again. A step fires the scene's graph
 * once and lets the drawn items show the outcome in their status and brush. The first step also
 * saves the brushes of the registered items, and the finish command hands them back. The tests
 * either install a graph built in memory or draw one with the editor's tools, which ties items to
 * nodes and arcs. The flag for a prepared simulation links the commands: it keeps later steps from
 * saving again and is cleared by finishing.
 */
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelObjects.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace vaxlor::test;

namespace {

class StepByStep : public ::testing::Test {
protected:
    DiagramScene &scene() { return *window._scene; }
    DiagramSceneMyMode &mode() { return *scene().mode; }

    /// A plain drawing shape filled with the colour, registered as the
    /// drawing tools register theirs.
    template <typename Shape>
    Shape *addShape(const QColor &fill)
    {
        auto *shape = new Shape(QRectF(0, 200, 40, 30));
        // The dense pattern makes the brush more than a plain colour. A restore that kept just the
        // colour would lose the pattern and fail the comparison.
        shape->setBrush(QBrush(fill, Qt::Dense4Pattern));
        scene().addItem(shape);
        scene().addDiagramItem(shape);
        return shape;
    }

    ModelObjects objects;
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

/// The brushes of the items in registry order, as the user sees them.
std::vector<QBrush> brushesOf(const std::vector<QAbstractGraphicsShapeItem *> &shapes)
{
    // The brushes are copied, so the result stays a snapshot when the items are repainted later.
    std::vector<QBrush> brushes;
    for (const QAbstractGraphicsShapeItem *shape : shapes)
        brushes.push_back(shape->brush());
    return brushes;
}

bool isCapacityKind(int kind)
{
    // These three kinds limit the tokens a place may hold, which changes how a marking is set and
    // which status is expected.
    return kind == GraphKind::MGCapacity || kind == GraphKind::SDFCapacity || kind == GraphKind::UniformSDFCapacity;
}

/// A ring drawn as the user draws it: a computation item A, a transportation
/// item B, and the arcs A -> B and B -> A between their ports (relay
/// stations in an LID scene, places otherwise).
struct DrawnRing {
    // The pointers stay null when drawing fails, so callers test the two arcs before using
    // anything in the ring.
    DiagramItemComputation *a = nullptr;
    DiagramItemTransportation *b = nullptr;
    DiagramItem *ab = nullptr;
    DiagramItem *ba = nullptr;
};

DrawnRing drawRing(DiagramScene &scene, int kind)
{
    DrawnRing ring;
    ring.a = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {0, 0}));
    ring.b = dynamic_cast<DiagramItemTransportation *>(
        clickWithTool(scene, EditingMode::TransportationNode, {200, 200}));
    // A click that gives no item, or an item of another type, leaves a null here. The arcs cannot
    // be drawn without ports, so the ring is returned without them.
    if (!ring.a || !ring.b)
        return ring;
    const int arcTool = kind == GraphKind::LID ? EditingMode::RelayStation : EditingMode::Place;
    ring.ab = drawLinkWithTool(scene, arcTool, *ring.a->outputs().at(0), *ring.b->inputs().at(0));
    // The second arc closes the ring. It leads into A and decides whether A can fire at the first
    // step.
    ring.ba = drawLinkWithTool(scene, arcTool, *ring.b->outputs().at(0), *ring.a->inputs().at(0));
    return ring;
}

/// Gives the library arc of a drawn place or relay station its marking (and,
/// in the capacity kinds, its capacity).
void setMarking(DiagramItem &arcItem, int kind, unsigned int tokens, unsigned int capacity = 1)
{
    // A relay station receives its current token count directly, while the places below are given
    // an initial marking.
    if (kind == GraphKind::LID) {
        dynamic_cast<DiagramItemRelayStation &>(arcItem).relayStation()->tokens = tokens;
        return;
    }
    // The cast is to a reference, so an item of the wrong type throws instead of being passed
    // over.
    auto &place = dynamic_cast<DiagramItemPlace &>(arcItem);
    if (isCapacityKind(kind)) {
        // The capacity matters in the capacity kinds alone. For the others the argument is
        // ignored.
        place.placeCapacity()->setCapacity(capacity);
        place.placeCapacity()->setInitialTokens(tokens);
    } else {
        place.place()->setInitialTokens(tokens);
    }
}

int statusOf(DiagramItem *item)
{
    // Lets a test read the status of any simulated item through the base pointer. The item must
    // not be null, and a type without a status makes the cast throw.
    return dynamic_cast<DiagramItemVaxlorSimu &>(*item).status();
}

/// Makes the graph the scene's graph; its nodes.
template <typename G>
std::vector<const NodeExecutable *> install(DiagramSceneMyMode &mode, void (DiagramSceneMyMode::*set)(G *), G *graph)
{
    (mode.*set)(graph);
    // Copies the node pointers in the graph's order as pointers to their common base, so one test
    // body can handle all graph kinds.
    return {graph->nodes.begin(), graph->nodes.end()};
}

TEST_F(StepByStep, EachStepFiresTheSceneGraphOnce)
{
    struct Case {
        int kind;
        std::function<std::vector<const NodeExecutable *>(DiagramSceneMyMode &, ModelObjects &)> install;
    };
    // The setter and the ring in a row must name the same graph type, because the template deduces
    // it from both arguments.
    const Case cases[] = {
        {GraphKind::MG, [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphMG, turnTakingRing<GraphMG, NodeMG>(o)); }},
        {GraphKind::MGCapacity,
         [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphMGCapacity, turnTakingRing<GraphMGCapacity, NodeMGCapacity>(o)); }},
        {GraphKind::SDF, [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphSDF, turnTakingRing<GraphSDF, NodeSDF>(o)); }},
        {GraphKind::SDFCapacity,
         [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphSDFCapacity, turnTakingRing<GraphSDFCapacity, NodeSDFCapacity>(o)); }},
        {GraphKind::UniformSDF,
         [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphUniformSDF, turnTakingRing<GraphUniformSDF, NodeUniformSDF>(o)); }},
        {GraphKind::UniformSDFCapacity,
         [](auto &m, auto &o) {
             return install(m, &DiagramSceneMyMode::setGraphUniformSDFCapacity, turnTakingRing<GraphUniformSDFCapacity, NodeUniformSDFCapacity>(o));
         }},
        {GraphKind::LID, [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphLID, turnTakingRing<GraphLID, ShellNode>(o)); }},
        {GraphKind::KMEG, [](auto &m, auto &o) { return install(m, &DiagramSceneMyMode::setGraphKMEG, turnTakingRing<GraphKMEG, NodeTransitionKMEG>(o)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<const NodeExecutable *> nodes = c.install(mode(), objects);
        window.takeLog();
        // The steps follow one another without a reset, so each one continues from the marking the
        // previous one left.
        for (int step = 0; step < 3; ++step)
            window.ui.actionSimulationStepByStep->trigger();
        // The first node fires at steps 1 and 3 and the second at step 2. Stepping looks for no
        // period, so the brackets stay empty.
        EXPECT_EQ(nodes[0]->_schedule.toString(), "101()");
        EXPECT_EQ(nodes[1]->_schedule.toString(), "010()");
        EXPECT_FALSE(nodes[0]->_execute) << "unmarked after the step";
        EXPECT_EQ(window.takeLog(), "onMenuSimulationStepByStep()\n\nonMenuSimulationStepByStep()\n\n"
                                    "onMenuSimulationStepByStep()\n");
    }
}

TEST_F(StepByStep, NodeItemsShowTheirFiringAndArcItemsTheMarkingLeft)
{
    for (int kind : modelGraphKinds()) {
        SCOPED_TRACE(kind);
        // Each kind gets its own prompts and window, so no item or saved brush is carried over
        // from the kind before.
        ScriptedPrompts scripted;
        MainWindowProbe stepped;
        DiagramScene &canvas = *stepped._scene;
        // Drawn before the graph exists, so they stand for no node.
        DiagramItem *unboundComputation = clickWithTool(canvas, EditingMode::Transition, {0, 400});
        DiagramItem *unboundTransportation = clickWithTool(canvas, EditingMode::TransportationNode, {200, 400});
        newGraph(canvas, kind);
        const DrawnRing ring = drawRing(canvas, kind);
        ASSERT_TRUE(ring.ab && ring.ba);
        // The token lies on the arc into A, so A fires first.
        setMarking(*ring.ba, kind, 1);

        // One token on A's input: A and B take turns, the token goes round.
        const int holding = kind == GraphKind::LID ? ItemStatus::OneToken
                            : isCapacityKind(kind) ? ItemStatus::Full
                                                   : ItemStatus::Holding;
        // The four entries are the states of A, B, the arc A to B and the arc B to A. When A
        // fires, its token moves to the arc towards B and the arc it came from is empty. One token
        // is shown as one token by a relay station, as full by a place of capacity 1, and as
        // holding by the other places.
        const int aFires[] = {ItemStatus::Enabled, ItemStatus::NotEnabled, holding, ItemStatus::Empty};
        const int bFires[] = {ItemStatus::NotEnabled, ItemStatus::Enabled, ItemStatus::Empty, holding};
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            stepped.ui.actionSimulationStepByStep->trigger();
            // A fires at steps 1 and 3, B at step 2.
            const int *expected = step % 2 == 1 ? aFires : bFires;
            EXPECT_EQ(ring.a->status(), expected[0]);
            EXPECT_EQ(ring.b->status(), expected[1]);
            EXPECT_EQ(statusOf(ring.ab), expected[2]);
            EXPECT_EQ(statusOf(ring.ba), expected[3]);
        }
        // After the third step A has just fired and is blue, while B has not and is red.
        EXPECT_EQ(ring.a->brush(), QBrush(Qt::blue));
        EXPECT_EQ(ring.b->brush(), QBrush(Qt::red));
        // Items that stand for no node are passed over by the step and stay at status 0.
        EXPECT_EQ(statusOf(unboundComputation), 0);
        EXPECT_EQ(statusOf(unboundTransportation), 0);
        EXPECT_EQ(graphNodes(canvas, kind).at(0)->_schedule.toString(), "101()") << "the graph stepped as its own step";
    }
}

TEST_F(StepByStep, ArcItemsShowHowManyTokensTheyHoldAfterTheStep)
{
    // Nothing on B -> A: A cannot fire, and B takes one token of A -> B when it has one.
    struct Case {
        int kind;
        unsigned int tokens;
        unsigned int capacity;
        int expected;
    };
    // B takes one token before the status is read. Three tokens in a marked graph leave two, shown
    // as holding. Three in a place of capacity 2 leave two of two, shown as full. Relay stations
    // with 1, 2, 3 and 4 tokens keep 0, 1, 2 and 3, shown as empty, one token, full and overfull.
    // A place with capacity 0 and no tokens counts as full and not as empty.
    const Case cases[] = {
        {GraphKind::MG, 1, 1, ItemStatus::Empty},
        {GraphKind::MG, 3, 1, ItemStatus::Holding},
        {GraphKind::MGCapacity, 0, 0, ItemStatus::Full},
        {GraphKind::SDFCapacity, 1, 2, ItemStatus::Empty},
        {GraphKind::UniformSDFCapacity, 2, 2, ItemStatus::Holding},
        {GraphKind::MGCapacity, 3, 2, ItemStatus::Full},
        {GraphKind::LID, 1, 0, ItemStatus::Empty},
        {GraphKind::LID, 2, 0, ItemStatus::OneToken},
        {GraphKind::LID, 3, 0, ItemStatus::Full},
        {GraphKind::LID, 4, 0, ItemStatus::Overfull},
        {GraphKind::LID, 5, 0, ItemStatus::Overfull},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.tokens << " tokens");
        ScriptedPrompts scripted;
        MainWindowProbe stepped;
        newGraph(*stepped._scene, c.kind);
        const DrawnRing ring = drawRing(*stepped._scene, c.kind);
        ASSERT_TRUE(ring.ab && ring.ba);
        setMarking(*ring.ab, c.kind, c.tokens, c.capacity);
        // The arc back to A starts empty but has room for one token, so B is not blocked by its
        // output.
        setMarking(*ring.ba, c.kind, 0);
        stepped.ui.actionSimulationStepByStep->trigger();
        EXPECT_EQ(statusOf(ring.ab), c.expected);
        // B puts a token in front of A during this very step. A is still shown as not enabled,
        // because the status tells who could fire before the step.
        EXPECT_EQ(ring.a->status(), ItemStatus::NotEnabled);
    }
}

TEST_F(StepByStep, SelectAndMergeItemsShowTheirRoutingNodeInAKMEGStep)
{
    // Drawn in a marked graph, they stand for no node.
    newGraph(scene(), GraphKind::MG);
    auto *unboundSelect = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene(), EditingMode::Select, {0, 400}));
    // The new KMEG graph takes the place of the marked graph, while the select item drawn earlier
    // remains on the canvas.
    newGraph(scene(), GraphKind::KMEG);
    auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene(), EditingMode::Select, {0, 0}));
    auto *merge = dynamic_cast<DiagramItemMerge *>(clickWithTool(scene(), EditingMode::Merge, {200, 0}));
    ASSERT_TRUE(unboundSelect && select && merge);
    window.ui.actionSimulationStepByStep->trigger();
    // A select without an input place always fires; a merge whose letter
    // picks an unconnected input never does.
    EXPECT_EQ(select->status(), ItemStatus::Enabled);
    EXPECT_EQ(merge->status(), ItemStatus::NotEnabled);
    // The brush follows the status: blue for an item that fired, red for one that did not.
    EXPECT_EQ(select->brush(), QBrush(Qt::blue));
    EXPECT_EQ(merge->brush(), QBrush(Qt::red));
    EXPECT_EQ(unboundSelect->status(), 0);
}

TEST_F(StepByStep, FinishedGivesBackTheNodeBrushesButNotTheTransportationOrTokenMarkOnes)
{
    newGraph(scene(), GraphKind::KMEG);
    const DrawnRing ring = drawRing(scene(), GraphKind::KMEG);
    auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene(), EditingMode::Select, {400, 0}));
    auto *merge = dynamic_cast<DiagramItemMerge *>(clickWithTool(scene(), EditingMode::Merge, {600, 0}));
    ASSERT_TRUE(ring.ab && select && merge);
    // The four items get different brushes, so a brush handed to the wrong item would be noticed.
    ring.a->setBrush(QBrush(Qt::cyan, Qt::CrossPattern));
    select->setBrush(QBrush(Qt::yellow));
    merge->setBrush(QBrush(Qt::green));
    ring.b->setBrush(QBrush(Qt::magenta));
    // The transportation item is left out of this list because its brush does not come back.
    const std::vector<QAbstractGraphicsShapeItem *> saved = {ring.a, select, merge};
    const std::vector<QBrush> before = brushesOf(saved);

    // The mark is a shape inside the place item and shows its tokens. It gets a colour of its own
    // here, so that repainting by the step can be recognised.
    DiagramItemEllipse *mark = dynamic_cast<DiagramItemPlace &>(*ring.ab).circle();
    mark->setBrush(QBrush(Qt::darkCyan));

    window.ui.actionSimulationStepByStep->trigger();
    // Without this check the later comparison would also pass if the step had painted nothing.
    EXPECT_NE(brushesOf(saved), before);
    const QBrush stepped = mark->brush();
    EXPECT_NE(stepped, QBrush(Qt::darkCyan));
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(brushesOf(saved), before);
    EXPECT_EQ(ring.b->brush(), QBrush(Qt::red)) << "the transportation item keeps the colour of the last step";
    EXPECT_EQ(mark->brush(), stepped) << "and so does the token mark";
}

TEST_F(StepByStep, FirstStepSavesTheBrushesOnceAndFinishedGivesThemBack)
{
    mode().setGraphMG(turnTakingRing<GraphMG, NodeMG>(objects));
    auto *ellipse = addShape<DiagramItemEllipse>(Qt::green);
    auto *rect = addShape<DiagramItemRect>(Qt::yellow);
    const std::vector<QAbstractGraphicsShapeItem *> saved = {ellipse, rect};
    const std::vector<QBrush> before = brushesOf(saved);

    window.ui.actionSimulationStepByStep->trigger();
    EXPECT_TRUE(window._simulationPrepared);
    // The list has one entry per registered shape, in the order of registration. An entry pairs
    // the brush's colour with the whole brush.
    ASSERT_EQ(window._savedBrushes.size(), saved.size());
    for (std::size_t k = 0; k < saved.size(); ++k) {
        EXPECT_EQ(window._savedBrushes[k].second, before[k]) << k;
        EXPECT_EQ(window._savedBrushes[k].first, before[k].color()) << k;
    }
    // Recolours the shape in the middle of the simulation. If the second step saved again,
    // finishing would bring back black instead of yellow.
    rect->setBrush(Qt::black);
    window.ui.actionSimulationStepByStep->trigger();
    EXPECT_EQ(window._savedBrushes.back().second, before.back()) << "saved only once";

    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(brushesOf(saved), before);
    // Finishing clears the flag but keeps the list. It is the flag that decides whether the next
    // step saves.
    EXPECT_FALSE(window._simulationPrepared);
    EXPECT_EQ(window._savedBrushes.size(), saved.size()) << "the saved list stays";
    EXPECT_EQ(window.takeLog(), "onMenuSimulationStepByStep()\n\nonMenuSimulationStepByStep()\n\n"
                                "onMenuSimulationFinished()\n");

    rect->setBrush(Qt::black);
    window.ui.actionSimulationStepByStep->trigger();
    // The black set after finishing is now the shape's own brush, and the new first step replaces
    // the old entry with it.
    EXPECT_EQ(window._savedBrushes.back().second, QBrush(Qt::black)) << "a new simulation saves again";
}

TEST_F(StepByStep, RestoringHandsTheBrushesOutByRegistryPosition)
{
    auto *first = addShape<DiagramItemRect>(Qt::green);
    auto *second = addShape<DiagramItemEllipse>(Qt::yellow);
    // No graph is installed here, and the brushes are saved all the same.
    window.ui.actionSimulationStepByStep->trigger();
    // The first item leaves the registry and a new one comes last: the
    // entries move up one place and the surplus item keeps its own brush.
    scene().removeDiagramItem(first);
    auto *added = addShape<DiagramItemRect>(Qt::magenta);
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(second->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
    EXPECT_EQ(added->brush(), QBrush(Qt::yellow, Qt::Dense4Pattern));
    EXPECT_EQ(first->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
    // The test deletes the item itself, having taken it out of the registry.
    delete first;
}

TEST_F(StepByStep, FinishedWithoutAStepRestoresNothing)
{
    auto *rect = addShape<DiagramItemRect>(Qt::green);
    // Had anything been saved when the shape was green, finishing would undo this change.
    rect->setBrush(Qt::black);
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(rect->brush(), QBrush(Qt::black));
    EXPECT_FALSE(window._simulationPrepared);
    EXPECT_EQ(window.takeLog(), "onMenuSimulationFinished()\n");
}

TEST_F(StepByStep, WithoutAGraphTheStepOnlySavesTheBrushes)
{
    auto *rect = addShape<DiagramItemRect>(Qt::green);
    // The first kind means no graph, the second names a kind whose graph was not supplied. Both
    // must come through the step without firing anything.
    for (int kind : {GraphKind::None, GraphKind::SDF}) {
        SCOPED_TRACE(kind);
        mode().setGraphKind(kind);
        // Reset by hand so that the second round saves again. The size stays at 1, which shows
        // that saving replaces the list and does not append to it.
        window._simulationPrepared = false;
        window.ui.actionSimulationStepByStep->trigger();
        EXPECT_TRUE(window._simulationPrepared);
        EXPECT_EQ(window._savedBrushes.size(), 1u);
    }
    // A plain shape stands for no node, so the steps leave its brush alone.
    EXPECT_EQ(rect->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
}

} // namespace
