#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEM_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEM_H

#include "scene/DiagramDialogDefault.h"

#include <QGraphicsItem>
#include <QIcon>
#include <QRectF>
#include <QVariant>

#include <vector>

class DiagramItemGroup;
class DiagramLink;
class DiagramScene;
class QGraphicsRectItem;

/// What every item of the canvas is besides its Qt graphics item: the
/// interface through which the scene, the main window, the project files and
/// the dataflow items handle all items alike.
///
/// Every concrete item sets _item to its own Qt graphics item in its
/// constructor; the scene's registries compare that pointer. No item
/// registers itself with the scene, nor leaves the registries when destroyed:
/// whoever creates or deletes an item does that (DiagramScene::deleteItem).
class DiagramItem : public DiagramDialogDefault {
public:
    DiagramItem() = default;
    /// Tells every link that ends here to forget this item, so no link keeps
    /// a pointer to it, whichever concrete item is destroyed.
    ~DiagramItem() override;

    /// Base: nothing. Shape items pass the item on to every link that ends
    /// here; a link forgets it when it is one of its ends.
    virtual void detachItem(DiagramItem *item);
    /// The item's rectangle in scene coordinates; base: the null rectangle.
    virtual QRectF sceneRect() const;
    /// The rectangle of what the item draws itself, in its own coordinates:
    /// before its transform and position (what sceneRect maps to the scene,
    /// but for a group, which draws nothing itself). A project stores it with
    /// the transform that maps it, so that reading applies that transform
    /// once. Base: the graphics item's bounding rectangle (the null rectangle
    /// without one).
    virtual QRectF localRect() const;
    /// Re-lays an item against the items it joins (links); base: nothing.
    virtual void updateNodes();
    virtual QIcon icon() const;
    virtual void setIcon(const QIcon &icon);
    /// A copy in the given group (none when null), in no scene and not
    /// registered; base: null.
    virtual DiagramItem *clone(DiagramItemGroup *group);
    /// Replays a change notification on the item; base: nothing.
    virtual void itemChangeHook(QGraphicsItem::GraphicsItemChange change, const QVariant &value);
    virtual void setDiagramScene(DiagramScene *scene);
    virtual DiagramScene *diagramScene() const;
    /// Shows (creating it once, from the bounding rectangle of that moment) or
    /// hides a frame around the item.
    virtual void highlight(bool on);

    QGraphicsItem *graphicsItem() const { return _item; }
    QGraphicsRectItem *highlightRect() const { return _highlightRect; }

    /// The links that end at this item, in creation order. A destroyed link
    /// leaves a null entry, so every walk skips nulls.
    std::vector<DiagramLink *> links;
    /// The corners of the scene rectangle as a project file stores them.
    double topX = 0.0;
    double topY = 0.0;
    double bottomX = 0.0;
    double bottomY = 0.0;
    /// Set by whoever disposes of a whole drawing just before deleting the
    /// item: destructors then leave the model graphs alone.
    bool _closing = false;

protected:
    /// The flags every drawing item starts with, in this order: movable,
    /// selectable, focusable, and sending geometry changes (which make links
    /// follow a moved item) and, unless built inside a parent, scene-position
    /// changes.
    static void setDrawingItemFlags(QGraphicsItem &item);
    /// What a new drawing item does once its pen is set: the drawing flags,
    /// the item as its own graphics item, then its tooltip and icon.
    void setUpDrawingItem(QGraphicsItem &item, const QString &tooltip, const QIcon &icon);
    /// A local rectangle by the scene images of its top-left and bottom-right
    /// corners: under rotation not the bounding box, and the size can be negative.
    QRectF cornersToScene(const QRectF &local) const;
    /// updateNodes of every non-null link, in list order.
    void updateLinks();
    /// detachItem of every non-null link, in list order.
    void detachFromLinks(DiagramItem *item);

    QGraphicsItem *_item = nullptr;
    QIcon _icon;
    DiagramScene *_diagramScene = nullptr;
    QGraphicsRectItem *_highlightRect = nullptr;
};

#endif
