#include "scene/DiagramItem.h"

#include "scene/DiagramLink.h"

#include <QGraphicsRectItem>

DiagramItem::~DiagramItem()
{
    detachFromLinks(this);
    links.clear();
    // The frame is a child of _item and goes with it.
    _highlightRect = nullptr;
    _item = nullptr;
    _diagramScene = nullptr;
}

void DiagramItem::detachItem(DiagramItem *)
{
}

QRectF DiagramItem::sceneRect() const
{
    return QRectF();
}

void DiagramItem::updateNodes()
{
}

QIcon DiagramItem::icon() const
{
    return _icon;
}

void DiagramItem::setIcon(const QIcon &icon)
{
    _icon = icon;
}

DiagramItem *DiagramItem::clone(DiagramItemGroup *)
{
    return nullptr;
}

void DiagramItem::itemChangeHook(QGraphicsItem::GraphicsItemChange, const QVariant &)
{
}

void DiagramItem::setDiagramScene(DiagramScene *scene)
{
    _diagramScene = scene;
}

DiagramScene *DiagramItem::diagramScene() const
{
    return _diagramScene;
}

void DiagramItem::highlight(bool on)
{
    if (!on) {
        if (_highlightRect)
            _highlightRect->hide();
        return;
    }
    if (!_item)
        return;
    if (!_highlightRect)
        _highlightRect = new QGraphicsRectItem(_item->boundingRect(), _item);
    _highlightRect->show();
}

void DiagramItem::setDrawingItemFlags(QGraphicsItem &item)
{
    item.setFlag(QGraphicsItem::ItemIsMovable);
    item.setFlag(QGraphicsItem::ItemIsSelectable);
    item.setFlag(QGraphicsItem::ItemIsFocusable);
    item.setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    // Nothing listens to scene-position notices, and a single part built
    // inside another item (a port, a mark of a place) makes Qt walk every
    // notified item of the scene on each move of its owner: parts go without.
    // Their owner tells them about its moves itself.
    if (!item.parentItem())
        item.setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
}

void DiagramItem::setUpDrawingItem(QGraphicsItem &item, const QString &tooltip, const QIcon &icon)
{
    setDrawingItemFlags(item);
    _item = &item;
    item.setToolTip(tooltip);
    setIcon(icon);
}

QRectF DiagramItem::localRect() const
{
    return _item ? _item->boundingRect() : QRectF();
}

QRectF DiagramItem::cornersToScene(const QRectF &local) const
{
    if (!_item)
        return QRectF();
    const QPointF topLeft = _item->mapToScene(local.topLeft());
    const QPointF bottomRight = _item->mapToScene(local.bottomRight());
    return QRectF(topLeft, QSizeF(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
}

void DiagramItem::updateLinks()
{
    // Index walk: a link's update never changes this list, but stay safe
    // against one that appends (a link joining the item to itself).
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i])
            links[i]->updateNodes();
    }
}

void DiagramItem::detachFromLinks(DiagramItem *item)
{
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i])
            links[i]->detachItem(item);
    }
}
