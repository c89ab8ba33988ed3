#ifndef VAXLOR_EDITOR_SCENE_DELETEDITEMS_H
#define VAXLOR_EDITOR_SCENE_DELETEDITEMS_H

#include <unordered_set>

class DiagramItem;
class QGraphicsItem;

/// What one deletion takes away: the deleted graphics items with every
/// descendant, and the diagram items among them. Only for comparing
/// pointers: by the time anyone could keep this, the items are gone.
struct DeletedItems {
    std::unordered_set<const QGraphicsItem *> graphicsItems;
    std::unordered_set<const DiagramItem *> diagramItems;

    /// Adds the item and its whole subtree.
    void addTree(QGraphicsItem *root);
    /// Adds a diagram item that has no graphics item of its own.
    void add(DiagramItem *item);

    bool contains(const QGraphicsItem *item) const { return item && graphicsItems.count(item) != 0; }
    bool contains(const DiagramItem *item) const { return item && diagramItems.count(item) != 0; }
    bool empty() const { return graphicsItems.empty() && diagramItems.empty(); }
};

#endif
