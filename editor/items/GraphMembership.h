#ifndef VAXLOR_EDITOR_ITEMS_GRAPHMEMBERSHIP_H
#define VAXLOR_EDITOR_ITEMS_GRAPHMEMBERSHIP_H

#include <QList>

class DiagramScene;
class QGraphicsItem;

/// Keeps the scene's model graphs to what the canvas draws while items go
/// off it and come back: Cut and Delete take items off, the copy history
/// keeps them, and Paste, Undo and Redo put the very same items back.
///
/// A node leaves the graphs with its item. An arc (a place, a relay station)
/// leaves with its item or with either of its end nodes, since an arc
/// without its producer or its consumer is no arc of the graph. Both go back
/// with their items, an arc only once its item and its two end nodes are
/// drawn again. The objects stay their items' all along: the items delete
/// them when they are deleted (after leaving the graphs the same way).
///
/// The back arcs that the capacity kinds derive from their arcs follow: in a
/// graph whose nodes hold them, they are taken out before the graph changes
/// and derived again from its arcs afterwards.
class GraphMembership {
public:
    /// The model-bound items among the items and their descendants leave
    /// the graphs, and so does every arc that ends at one of them.
    static void leave(DiagramScene &scene, const QList<QGraphicsItem *> &items);
    /// The same items and arcs go back into the graphs they left, as far as
    /// the canvas draws them again.
    static void join(DiagramScene &scene, const QList<QGraphicsItem *> &items);
    /// For a project just read: a drawn place or relay station whose arc the
    /// graph of the scene's kind does not list (its ports were taken by
    /// another arc while it was off the canvas) stays out as it was when
    /// saved, and stands for no arc; a file keeps no record of that.
    static void noteUnlistedArcs(DiagramScene &scene);
    /// Whether one of the items or of their descendants stands for a model
    /// object (a node, a place, a relay station), which a copy could not.
    static bool holdsModelItems(const QList<QGraphicsItem *> &items);
};

#endif
