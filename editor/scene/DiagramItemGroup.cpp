#include "scene/DiagramItemGroup.h"

DiagramItemGroup::DiagramItemGroup(QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
{
    setFlag(ItemIsMovable);
    setFlag(ItemIsSelectable);
    setFlag(ItemIsFocusable);
    setFlag(ItemSendsGeometryChanges);
    setFlag(ItemSendsScenePositionChanges);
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
