#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelObjects.h"
#include "editor/support/ScriptedPrompts.h"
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
    std::vector<QBrush> brushes;
    for (const QAbstractGraphicsShapeItem *shape : shapes)
        brushes.push_back(shape->brush());
    return brushes;
}

/// Makes the graph the scene's graph; its nodes.
template <typename G>
std::vector<const NodeExecutable *> install(DiagramSceneMyMode &mode, void (DiagramSceneMyMode::*set)(G *), G *graph)
{
    (mode.*set)(graph);
    return {graph->nodes.begin(), graph->nodes.end()};
}

TEST_F(StepByStep, EachStepFiresTheSceneGraphOnce)
{
    struct Case {
        int kind;
        std::function<std::vector<const NodeExecutable *>(DiagramSceneMyMode &, ModelObjects &)> install;
    };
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
        for (int step = 0; step < 3; ++step)
            window.ui.actionSimulationStepByStep->trigger();
        EXPECT_EQ(nodes[0]->_schedule.toString(), "101()");
        EXPECT_EQ(nodes[1]->_schedule.toString(), "010()");
        EXPECT_FALSE(nodes[0]->_execute) << "unmarked after the step";
        EXPECT_EQ(window.takeLog(), "onMenuSimulationStepByStep()\n\nonMenuSimulationStepByStep()\n\n"
                                    "onMenuSimulationStepByStep()\n");
    }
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
    ASSERT_EQ(window._savedBrushes.size(), saved.size());
    for (std::size_t k = 0; k < saved.size(); ++k) {
        EXPECT_EQ(window._savedBrushes[k].second, before[k]) << k;
        EXPECT_EQ(window._savedBrushes[k].first, before[k].color()) << k;
    }
    rect->setBrush(Qt::black);
    window.ui.actionSimulationStepByStep->trigger();
    EXPECT_EQ(window._savedBrushes.back().second, before.back()) << "saved only once";

    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(brushesOf(saved), before);
    EXPECT_FALSE(window._simulationPrepared);
    EXPECT_EQ(window._savedBrushes.size(), saved.size()) << "the saved list stays";
    EXPECT_EQ(window.takeLog(), "onMenuSimulationStepByStep()\n\nonMenuSimulationStepByStep()\n\n"
                                "onMenuSimulationFinished()\n");

    rect->setBrush(Qt::black);
    window.ui.actionSimulationStepByStep->trigger();
    EXPECT_EQ(window._savedBrushes.back().second, QBrush(Qt::black)) << "a new simulation saves again";
}

TEST_F(StepByStep, RestoringHandsTheBrushesOutByRegistryPosition)
{
    auto *first = addShape<DiagramItemRect>(Qt::green);
    auto *second = addShape<DiagramItemEllipse>(Qt::yellow);
    window.ui.actionSimulationStepByStep->trigger();
    // The first item leaves the registry and a new one comes last: the
    // entries move up one place and the surplus item keeps its own brush.
    scene().removeDiagramItem(first);
    auto *added = addShape<DiagramItemRect>(Qt::magenta);
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(second->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
    EXPECT_EQ(added->brush(), QBrush(Qt::yellow, Qt::Dense4Pattern));
    EXPECT_EQ(first->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
    delete first;
}

TEST_F(StepByStep, FinishedWithoutAStepRestoresNothing)
{
    auto *rect = addShape<DiagramItemRect>(Qt::green);
    rect->setBrush(Qt::black);
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(rect->brush(), QBrush(Qt::black));
    EXPECT_FALSE(window._simulationPrepared);
    EXPECT_EQ(window.takeLog(), "onMenuSimulationFinished()\n");
}

TEST_F(StepByStep, WithoutAGraphTheStepOnlySavesTheBrushes)
{
    auto *rect = addShape<DiagramItemRect>(Qt::green);
    for (int kind : {GraphKind::None, GraphKind::SDF}) {
        SCOPED_TRACE(kind);
        mode().setGraphKind(kind);
        window._simulationPrepared = false;
        window.ui.actionSimulationStepByStep->trigger();
        EXPECT_TRUE(window._simulationPrepared);
        EXPECT_EQ(window._savedBrushes.size(), 1u);
    }
    EXPECT_EQ(rect->brush(), QBrush(Qt::green, Qt::Dense4Pattern));
}

} // namespace
