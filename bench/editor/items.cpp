// The model-bound items with many nodes and places: drawing them into an SDF
// graph, moving a selection of nodes (the places follow), deleting half,
// taking everything off the canvas and back as Cut and Paste do.
// Run offscreen: build/bench/editor/bench_editor_items

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "items/GraphMembership.h"
#include "model/GraphSDF.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"


#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// count computation nodes on a grid in an SDF scene, each joined to the
/// next by a place (and the last to the first), everything registered as
/// the tools leave it.
struct Network {
    explicit Network(int count)
    {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        scene.mode->setGraphSDF(new GraphSDF);
        const int columns = 100;
        for (int i = 0; i < count; ++i) {
            auto *node = new DiagramItemComputation(
                QRectF((i % columns) * 120.0, (i / columns) * 80.0, 60, 15), nullptr, nullptr);
            node->setDiagramScene(&scene);
            node->createNodeVaxlorSimu();
            scene.addItem(node);
            scene.addDiagramItem(node);
            scene.addDiagramItem(node->inputs()[0]);
            scene.addDiagramItem(node->outputs()[0]);
            nodes.push_back(node);
        }
        for (int i = 0; i < count; ++i) {
            auto *place = new DiagramItemPlace(nodes[i]->outputs()[0], nodes[(i + 1) % count]->inputs()[0], &scene);
            scene.addItem(place);
            scene.addDiagramItem(place);
            scene.addDiagramItem(place->toArrowUP());
            scene.addDiagramItem(place->toArrowDOWN());
            scene.addDiagramItem(place->circle());
            places.push_back(place);
        }
    }

    DiagramScene scene;
    std::vector<DiagramItemComputation *> nodes;
    std::vector<DiagramItemPlace *> places;
};

void drawNodesAndPlaces(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto network = std::make_unique<Network>(count);
        state.PauseTiming();
        network.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(drawNodesAndPlaces)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void moveThousandNodes(benchmark::State &state)
{
    Network network(static_cast<int>(state.range(0)));
    qreal step = 1;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            network.nodes[static_cast<std::size_t>(i)]->moveBy(step, step);
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(moveThousandNodes)->Arg(5000)->Unit(benchmark::kMillisecond);

void deleteHalf(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto network = std::make_unique<Network>(count);
        state.ResumeTiming();
        // Every other place, then every other node: both kinds of item leave
        // the registry, the graph and the other side's vectors.
        for (int i = 0; i < count; i += 2)
            network->scene.deleteItem(static_cast<DiagramItem *>(network->places[static_cast<std::size_t>(i)]));
        for (int i = 0; i < count; i += 2)
            network->scene.deleteItem(static_cast<DiagramItem *>(network->nodes[static_cast<std::size_t>(i)]));
        state.PauseTiming();
        network.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(deleteHalf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void takeEverythingOffAndBack(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    Network network(count);
    QList<QGraphicsItem *> items(network.nodes.begin(), network.nodes.end());
    items.append(QList<QGraphicsItem *>(network.places.begin(), network.places.end()));
    for (auto _ : state) {
        // Select All, Cut: the graph empties; Paste: the same objects come back.
        for (QGraphicsItem *item : items)
            network.scene.removeItem(item);
        GraphMembership::leave(network.scene, items);
        for (QGraphicsItem *item : items)
            network.scene.addItem(item);
        GraphMembership::join(network.scene, items);
    }
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(takeEverythingOffAndBack)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
