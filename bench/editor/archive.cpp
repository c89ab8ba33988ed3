// Saving and opening projects and library graph files of 1k and 10k nodes,
// drawing a graph read from a file, with file sizes, moving nodes of an
// opened project, and the check for unsaved changes. Run offscreen:
// build/bench/editor/bench_editor_archive

#include "app/SavedDrawing.h"
#include "archive/ArchiveStructure.h"
#include "archive/GraphFile.h"
#include "archive/ProjectFile.h"
#include "common/Prompts.h"
#include "items/DiagramItemComputation.h"
#include "items/GraphImport.h"
#include "model/GraphSDF.h"
#include "model/NodeSDF.h"
#include "model/Place.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

/// An SDF ring of count nodes joined by count places, as the scene holds it.
GraphSDF *ring(int count)
{
    auto *graph = new GraphSDF;
    for (int i = 0; i < count; ++i) {
        auto *node = new NodeSDF;
        node->name = "n" + std::to_string(i);
        graph->nodes.push_back(node);
    }
    for (int i = 0; i < count; ++i) {
        auto *place = new Place;
        place->setInitialTokens(i == 0 ? 1 : 0);
        graph->arcs.push_back(place);
        graph->nodes[i]->outputs.push_back(place);
        graph->nodes[i]->outputWeights.push_back(1);
        graph->nodes[(i + 1) % count]->inputs.push_back(place);
        graph->nodes[(i + 1) % count]->inputWeights.push_back(1);
    }
    return graph;
}

void freeModel(GraphSDF *graph)
{
    if (!graph)
        return;
    for (NodeSDF *node : graph->nodes)
        delete node;
    for (Place *place : graph->arcs)
        delete place;
}

/// Reports nowhere: the benchmarks time the work, not a dialog.
class NoProgress : public Progress {
public:
    void setValue(int) override {}
    void setLabelText(const QString &) override {}
    void setMaximum(int) override {}
    void setWindowTitle(const QString &) override {}
    bool wasCanceled() const override { return false; }
};

/// The ring drawn as an import draws it: a node item per node on the grid
/// and a place item per place, each item owning what it is bound to.
struct Project {
    explicit Project(int count)
    {
        NoProgress progress;
        GraphImport::install(scene, ring(count), progress);
    }

    DiagramScene scene;
};

void saveProject(benchmark::State &state)
{
    Project project(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath("p.vaxlor");
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::write(project.scene, file, error));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.toStdString()));
}
BENCHMARK(saveProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The ring of count nodes saved as a project in the directory: the file's name.
QString savedProject(const QTemporaryDir &dir, int count)
{
    const QString file = dir.filePath("p.vaxlor");
    std::string error;
    Project project(count);
    ProjectFile::write(project.scene, file, error);
    return file;
}

void openProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = savedProject(dir, static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        std::unique_ptr<DiagramScene> scene(ProjectFile::read(file, error));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.toStdString()));
}
BENCHMARK(openProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The pass over the text that every open makes before Boost reads it, alone.
void checkProjectStructure(benchmark::State &state)
{
    QTemporaryDir dir;
    std::ifstream in(savedProject(dir, static_cast<int>(state.range(0))).toStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state)
        benchmark::DoNotOptimize(ArchiveStructure::check(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(checkProjectStructure)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What Close, New, Open and Exit spend to learn whether the drawing changed
// since it was saved.
void checkForUnsavedChanges(benchmark::State &state)
{
    Project project(static_cast<int>(state.range(0)));
    SavedDrawing saved;
    saved.remember(project.scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(saved.changed(project.scene));
}
BENCHMARK(checkForUnsavedChanges)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// Items read from a file must move as fast as drawn ones (bench_editor_items
/// moveThousandNodes): a thousand nodes of an opened ring, back and forth.
void moveThousandOpenedNodes(benchmark::State &state)
{
    QTemporaryDir dir;
    std::string error;
    std::unique_ptr<DiagramScene> scene(
        ProjectFile::read(savedProject(dir, static_cast<int>(state.range(0))), error));
    std::vector<DiagramItemComputation *> nodes;
    for (DiagramItem *item : scene->diagramItems())
        if (auto *node = dynamic_cast<DiagramItemComputation *>(item); node && nodes.size() < 1000)
            nodes.push_back(node);
    qreal step = 1;
    for (auto _ : state) {
        for (DiagramItemComputation *node : nodes)
            node->moveBy(step, step);
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(nodes.size()));
}
BENCHMARK(moveThousandOpenedNodes)->Arg(5000)->Unit(benchmark::kMillisecond);

void writeAndReadGraphFile(benchmark::State &state)
{
    GraphSDF *graph = ring(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath("g.xml");
    std::string error;
    for (auto _ : state) {
        GraphFile::write(*graph, file, GraphFile::exportRoot, error);
        GraphSDF *read = GraphFile::read<GraphSDF>(file, GraphFile::kindRoot<GraphSDF>(), error);
        freeModel(read);
        delete read;
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.toStdString()));
    freeModel(graph);
    delete graph;
}
BENCHMARK(writeAndReadGraphFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void importGraphFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("g.xml");
    std::string error;
    {
        Project project(static_cast<int>(state.range(0)));
        GraphFile::write(*project.scene.mode->graphSDF(), file, GraphFile::exportRoot, error);
    }
    NoProgress progress;
    for (auto _ : state) {
        auto scene = std::make_unique<DiagramScene>();
        GraphImport::install(*scene, GraphFile::read<GraphSDF>(file, GraphFile::kindRoot<GraphSDF>(), error),
                             progress);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file.toStdString()));
}
BENCHMARK(importGraphFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
