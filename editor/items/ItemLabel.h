#ifndef VAXLOR_EDITOR_ITEMS_ITEMLABEL_H
#define VAXLOR_EDITOR_ITEMS_ITEMLABEL_H

#include <QPointF>
#include <QString>

class DiagramItemText;
class DiagramScene;
class QGraphicsItem;

/// The texts that model-bound items show beside themselves (a node's name, a
/// routing word): plain-text child items behind their owner (z -1). Texts
/// from the model are never read as HTML.
class ItemLabel {
public:
    /// Puts text into the label, creating it as a child of owner when label
    /// is null, and places it at pos (owner coordinates). Returns the label.
    static DiagramItemText *show(DiagramItemText *label, const QString &text, QGraphicsItem &owner,
                                 const QPointF &pos);
    /// Destroys the label, through the scene's deletion (which unregisters it)
    /// when there is a scene, and nulls the pointer.
    static void remove(DiagramItemText *&label, DiagramScene *scene);
};

#endif
