#ifndef VAXLOR_EDITOR_ITEMS_ITEMBINDING_H
#define VAXLOR_EDITOR_ITEMS_ITEMBINDING_H

#include <QColor>

class DiagramItem;
class NodeExecutable;

/// What a diagram item stands for in the model graph of one kind, as the
/// simulation and the analysis views match items to the nodes and arcs they
/// step or list. Matching is by the item's exact type: items of other types,
/// subclasses included, stand for nothing.
class ItemBinding {
public:
    /// The node of that graph kind that a computation item is bound to, or
    /// in a KMEG graph also a select or merge item; null for none. A
    /// transportation item is not taken for the computation item it derives
    /// from.
    static const NodeExecutable *node(const DiagramItem &item, int graphKind);
    /// As node(), and also the node of that kind that a transportation item
    /// holds: a step shows every node that fires, whatever draws it.
    static const NodeExecutable *steppedNode(const DiagramItem &item, int graphKind);
    /// The arc of that graph kind that a place or relay-station item is
    /// bound to, null for none: a Place in kinds 1, 3, 5 and 8, a
    /// PlaceCapacity in kinds 2, 4 and 6, a RelayStation in kind 7. An item
    /// that lacks an end, or whose arc is out of the graph (it left with an
    /// end node, or another arc took its ports), stands for none.
    static const void *arc(const DiagramItem &item, int graphKind);
    /// Whether the model of that graph kind holds arcs of the item's class
    /// (places in kinds 1 to 6 and 8, relay stations in kind 7) and yet the
    /// item is bound to none: the model refused the arc it was drawn for.
    static bool arcRefused(const DiagramItem &item, int graphKind);
    /// Whether the item is a part of a place or relay-station item (a token
    /// mark, the station box, an arrow stroke): its fill shows the marking or
    /// a result, not a brush the user chose.
    static bool isArcPart(const DiagramItem &item);
    /// Fills the item's arc mark (token mark of a place, box of a relay
    /// station) with a solid colour; false for an item without one.
    static bool paintArcMark(DiagramItem &item, const QColor &color);
};

#endif
