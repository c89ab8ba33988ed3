#include "scene/SceneDisposal.h"

#include "scene/DiagramItem.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <functional>
#include <iostream>

namespace {

/// Deletes, one at a time, every registered top-level item of the scene that
/// the test picks, reading the registry afresh after each deletion.
void deleteEach(DiagramScene &scene, const std::function<bool(QGraphicsItem *)> &picks)
{
    std::size_t position = 0;
    while (position < scene.diagramItems().size()) {
        DiagramItem *item = scene.diagramItems()[position];
        QGraphicsItem *graphicsItem = item ? item->graphicsItem() : nullptr;
        if (!graphicsItem || graphicsItem->scene() != &scene || graphicsItem->parentItem() || !picks(graphicsItem)) {
            ++position;
            continue;
        }
        const std::size_t before = scene.diagramItems().size();
        scene.deleteItem(graphicsItem);
        // Only entries go, and none of those before this position was picked:
        // going back by all that went is enough to miss nothing.
        const std::size_t removed = before - scene.diagramItems().size();
        if (removed == 0)
            ++position;
        else
            position = position > removed ? position - removed : 0;
    }
}

} // namespace

void SceneDisposal::dispose(DiagramScene *&scene, const QList<QGraphicsItem *> &detachedItems)
{
    QList<QGraphicsItem *> outside;
    for (QGraphicsItem *item : detachedItems) {
        if (item && !item->scene())
            outside.append(item);
    }
    if (!scene) {
        DiagramScene::deleteDetachedItems(outside, nullptr);
        return;
    }
    // Through the scene: the registered children of a cut item are still in
    // its registries.
    scene->deleteItems(outside);
    for (DiagramItem *item : scene->diagramItems()) {
        if (item)
            item->_closing = true;
        else
            std::cout << "Watcha banga got a null ptr for a an item in scene->diagramItems() ..." << std::endl;
    }
    deleteEach(*scene, [&scene](QGraphicsItem *item) { return scene->mode->isLink(item); });
    deleteEach(*scene, [](QGraphicsItem *) { return true; });
    // Cleared first: whoever the tracker tells while the scene goes must
    // not reach it through this pointer.
    DiagramScene *doomed = scene;
    scene = nullptr;
    delete doomed;
}
