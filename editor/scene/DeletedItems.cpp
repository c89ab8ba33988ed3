/*
 * Gathers the pointers of a deletion by walking living items, because both the child lists and the
 * casts need them intact.
 */
#include "scene/DeletedItems.h"

#include "scene/DiagramItem.h"

#include <QGraphicsItem>

#include <vector>

void DeletedItems::addTree(QGraphicsItem *root)
{
    if (!root)
        return;
    std::vector<QGraphicsItem *> pending{root};
    while (!pending.empty()) {
        QGraphicsItem *item = pending.back();
        pending.pop_back();
        // An item already recorded is skipped together with its children, so overlapping trees are
        // walked once.
        if (!graphicsItems.insert(item).second)
            continue;
        if (auto *diagramItem = dynamic_cast<DiagramItem *>(item))
            diagramItems.insert(diagramItem);
        const QList<QGraphicsItem *> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

void DeletedItems::add(DiagramItem *item)
{
    if (item)
        diagramItems.insert(item);
}
