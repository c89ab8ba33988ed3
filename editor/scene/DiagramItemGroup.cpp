#include "scene/DiagramItemGroup.h"

DiagramItemGroup::DiagramItemGroup(QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
{
    setDrawingItemFlags(*this);
    _item = this;
}

DiagramItemGroup::~DiagramItemGroup() = default;

QRectF DiagramItemGroup::sceneRect() const
{
    return cornersToScene(boundingRect());
}

void DiagramItemGroup::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}
