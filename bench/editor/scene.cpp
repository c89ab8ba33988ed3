// The scene's registry and deletion with many items, and drawing it.
// Run offscreen: build/bench/editor/bench_editor_scene

#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// Rectangles on a grid, each linked to the next, all registered.
struct Drawing {
    explicit Drawing(int count)
    {
        // As the main window sets it up.
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        const int columns = 100;
        for (int i = 0; i < count; ++i) {
            auto *rect = new DiagramItemRect(QRectF((i % columns) * 80.0, (i / columns) * 60.0, 60, 15));
            scene.addItem(rect);
            scene.addDiagramItem(rect);
            rects.push_back(rect);
            if (i > 0) {
                auto *link = new DiagramLink(rects[i - 1], rect, &scene);
                scene.addItem(link);
                scene.addDiagramItem(link);
            }
        }
    }

    DiagramScene scene;
    std::vector<DiagramItemRect *> rects;
};

void findEveryItem(benchmark::State &state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (DiagramItemRect *rect : drawing.rects)
            benchmark::DoNotOptimize(drawing.scene.findDiagramItem(rect));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(findEveryItem)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void deleteTenPercent(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<Drawing>(count);
        state.ResumeTiming();
        for (int i = 0; i < count; i += 10)
            drawing->scene.deleteItem(static_cast<QGraphicsItem *>(drawing->rects[i]));
        state.PauseTiming();
        drawing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (count / 10));
}
BENCHMARK(deleteTenPercent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void renderScene(benchmark::State &state)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    const QRectF source = drawing.scene.itemsBoundingRect();
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing.scene.render(&painter, QRectF(image.rect()), source);
    }
}
BENCHMARK(renderScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void sendMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &pos, const QPointF &last)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setLastScenePos(last);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(&scene, &event);
}

/// One pointer move of the link tool with its rubber band out, over the
/// items of a drawing of 10000 boxes and their links. range(0) 0: the
/// pointer stays over one candidate; 1: every move changes the candidate.
void hoverWithLinkTool(benchmark::State &state)
{
    Drawing drawing(10000);
    drawing.scene.mode->setMode(EditingMode::Link);
    const QPointF first = drawing.rects[0]->sceneBoundingRect().center();
    sendMouse(drawing.scene, QEvent::GraphicsSceneMousePress, first, first);
    const bool changeCandidate = state.range(0) != 0;
    const QPointF overA = drawing.rects[5050]->sceneBoundingRect().topLeft() + QPointF(5, 3);
    const QPointF overB = changeCandidate ? drawing.rects[5051]->sceneBoundingRect().topLeft() + QPointF(5, 3)
                                          : overA + QPointF(1, 0);
    QPointF last = first;
    bool toA = true;
    for (auto _ : state) {
        const QPointF next = toA ? overA : overB;
        sendMouse(drawing.scene, QEvent::GraphicsSceneMouseMove, next, last);
        last = next;
        toA = !toA;
    }
}
BENCHMARK(hoverWithLinkTool)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The first click of the link tool over a drawing of 10000 boxes and their
/// links, which prepares the search of the moves that follow, and the middle
/// click that cancels it.
void startLinkTool(benchmark::State &state)
{
    Drawing drawing(10000);
    drawing.scene.mode->setMode(EditingMode::Link);
    const QPointF first = drawing.rects[0]->sceneBoundingRect().center();
    for (auto _ : state) {
        sendMouse(drawing.scene, QEvent::GraphicsSceneMousePress, first, first);
        QGraphicsSceneMouseEvent cancel(QEvent::GraphicsSceneMousePress);
        cancel.setScenePos(first);
        cancel.setButton(Qt::MiddleButton);
        QCoreApplication::sendEvent(&drawing.scene, &cancel);
    }
}
BENCHMARK(startLinkTool)->Unit(benchmark::kMillisecond);

} // namespace
