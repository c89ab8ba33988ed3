/*
 * Gives a scene its model graph, edits it with simulated mouse input and reads the result back.
 * withGraph turns a kind known only at run time into the typed graph of the mode object and passes
 * it to a generic visitor, which is how both graphNodes and the wiring check reach their graph;
 * newGraph is the matching switch for setting one. The two drawing helpers send events to the
 * scene instead of calling the model, and find the new item by comparing the number of registered
 * items before and after.
 */
#include "editor/support/ModelScenes.h"

#include "editor/support/ModelWiring.h"
#include "editor/support/SceneInput.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

namespace vaxlor::test {

namespace {

template <typename Graph>
std::vector<const NodeExecutable *> nodesOf(const Graph *graph)
{
    if (!graph)
        return {};
    // Copies the pointers, converted to their common base, so the caller gets a snapshot of the
    // list while the nodes keep their owner.
    return std::vector<const NodeExecutable *>(graph->nodes.begin(), graph->nodes.end());
}

template <typename Graph>
::testing::AssertionResult wiringOf(const Graph *graph)
{
    return graph ? wiringIsConsistent(*graph) : ::testing::AssertionSuccess();
}

/// Runs visit on the scene's graph of the kind (null when absent).
template <typename Visitor>
auto withGraph(const DiagramScene &scene, int kind, Visitor visit)
{
    // The return type is deduced from all the branches, so visit must return the same type for
    // every graph class.
    const DiagramSceneMyMode &mode = *scene.mode;
    switch (kind) {
    case GraphKind::MG:
        return visit(mode.graphMG());
    case GraphKind::MGCapacity:
        return visit(mode.graphMGCapacity());
    case GraphKind::SDF:
        return visit(mode.graphSDF());
    case GraphKind::SDFCapacity:
        return visit(mode.graphSDFCapacity());
    case GraphKind::UniformSDF:
        return visit(mode.graphUniformSDF());
    case GraphKind::UniformSDFCapacity:
        return visit(mode.graphUniformSDFCapacity());
    case GraphKind::LID:
        return visit(mode.graphLID());
    case GraphKind::KMEG:
        return visit(mode.graphKMEG());
    default:
        // A null pointer still needs a type for the visitor; GraphMG serves only as that type.
        return visit(static_cast<GraphMG *>(nullptr));
    }
}

} // namespace

const std::vector<int> &modelGraphKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<int> kinds = {GraphKind::MG,         GraphKind::MGCapacity,         GraphKind::SDF,
                                           GraphKind::SDFCapacity, GraphKind::UniformSDF,
                                           GraphKind::UniformSDFCapacity, GraphKind::LID, GraphKind::KMEG};
    return kinds;
}

void newGraph(DiagramScene &scene, int kind)
{
    // The new graph goes straight to the mode object, which owns it from then on; nothing here
    // keeps the pointer.
    DiagramSceneMyMode &mode = *scene.mode;
    switch (kind) {
    case GraphKind::MG:
        return mode.setGraphMG(new GraphMG);
    case GraphKind::MGCapacity:
        return mode.setGraphMGCapacity(new GraphMGCapacity);
    case GraphKind::SDF:
        return mode.setGraphSDF(new GraphSDF);
    case GraphKind::SDFCapacity:
        return mode.setGraphSDFCapacity(new GraphSDFCapacity);
    case GraphKind::UniformSDF:
        return mode.setGraphUniformSDF(new GraphUniformSDF);
    case GraphKind::UniformSDFCapacity:
        return mode.setGraphUniformSDFCapacity(new GraphUniformSDFCapacity);
    case GraphKind::LID:
        return mode.setGraphLID(new GraphLID);
    case GraphKind::KMEG:
        return mode.setGraphKMEG(new GraphKMEG);
    default:
        return mode.setGraphMG(nullptr);
    }
}

std::vector<const NodeExecutable *> graphNodes(const DiagramScene &scene, int kind)
{
    // nodesOf is a template and cannot be passed by itself; the generic lambda lets each graph
    // type pick its instance.
    return withGraph(scene, kind, [](const auto *graph) { return nodesOf(graph); });
}

DiagramItem *clickWithTool(DiagramScene &scene, int mode, const QPointF &at)
{
    scene.mode->setMode(mode);
    // The old count is the index of the first item appended later: with 3 items before the click,
    // the new one is at index 3. This relies on new items being added at the end.
    const std::size_t before = scene.diagramItems().size();
    const MouseInput click{at, Qt::LeftButton, Qt::NoModifier, at};
    pressMouse(scene, click);
    releaseMouse(scene, click);
    return scene.diagramItems().size() > before ? scene.diagramItems()[before] : nullptr;
}

DiagramItem *drawLinkWithTool(DiagramScene &scene, int mode, const DiagramItem &from, const DiagramItem &to)
{
    scene.mode->setMode(mode);
    const std::size_t before = scene.diagramItems().size();
    // Both centres are taken before any event is sent, so changes made while drawing cannot shift
    // the targets.
    const QPointF start = from.sceneRect().center();
    const QPointF end = to.sceneRect().center();
    // Far from anything the tests draw: the second click lands on nothing.
    const QPointF empty(-10000, -10000);
    pressMouse(scene, {start, Qt::LeftButton, Qt::NoModifier, start});
    releaseMouse(scene, {start, Qt::LeftButton, Qt::NoModifier, start});
    // The button is up during the moves: this is click, move, click, not a drag. It is the only
    // step that touches the target item, and the next move starts from there.
    moveMouse(scene, {end, Qt::NoButton, Qt::NoModifier, start});
    moveMouse(scene, {empty, Qt::NoButton, Qt::NoModifier, end});
    pressMouse(scene, {empty, Qt::LeftButton, Qt::NoModifier, empty});
    releaseMouse(scene, {empty, Qt::LeftButton, Qt::NoModifier, empty});
    return scene.diagramItems().size() > before ? scene.diagramItems()[before] : nullptr;
}

::testing::AssertionResult sceneWiringIsConsistent(const DiagramScene &scene)
{
    // The kind comes from the mode object itself, so the check follows whatever graph the scene
    // currently uses.
    return withGraph(scene, scene.mode->graphKind(), [](const auto *graph) { return wiringOf(graph); });
}

} // namespace vaxlor::test
