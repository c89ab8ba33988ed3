#ifndef VAXLOR_EDITOR_APP_ITEMBINDING_H
#define VAXLOR_EDITOR_APP_ITEMBINDING_H

#include <QColor>

class DiagramItem;
class NodeExecutable;

/// What a diagram item stands for in the model graph of one kind, as the
/// analysis views match items to the nodes and arcs they list. Matching is by
/// the item's exact type: a transportation node is not taken for a
/// computation node, and items of other types stand for nothing.
class ItemBinding {
public:
    /// The node of that graph kind the item is bound to; null for none.
    static const NodeExecutable *node(const DiagramItem &item, int graphKind);
    /// The arc (place, place with capacity or relay station) of that graph
    /// kind the item is bound to; null for none.
    static const void *arc(const DiagramItem &item, int graphKind);
    /// Fills the item's arc mark (token mark of a place, box of a relay
    /// station) with a solid colour; false for an item without one.
    static bool paintArcMark(DiagramItem &item, const QColor &color);
};

#endif
