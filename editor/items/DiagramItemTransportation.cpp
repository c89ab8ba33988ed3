/*
 * Adapts the computation node box to a transportation node, with its own tooltip, a menu that only
 * opens the properties and its own way of copying. Each constructor lets the base build the box
 * and then renews the tooltip. The TransportationNode pointer lives apart from the base's nodes:
 * the setter stores it, clearNodes drops it, and the destructor deletes what is still held.
 */
#include "items/DiagramItemTransportation.h"

#include "model/TransportationNode.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"

DiagramItemTransportation::DiagramItemTransportation(const QRectF &rect, DiagramScene *scene,
                                                     QGraphicsItem *parent)
    : DiagramItemComputation(rect, scene, parent)
{
    setUpTransportation();
}

DiagramItemTransportation::DiagramItemTransportation(qreal x, qreal y, qreal w, qreal h, DiagramScene *scene,
                                                     QGraphicsItem *parent)
    : DiagramItemComputation(x, y, w, h, scene, parent)
{
    setUpTransportation();
}

DiagramItemTransportation::DiagramItemTransportation(DiagramScene *scene, QGraphicsItem *parent)
    : DiagramItemComputation(scene, parent)
{
    setUpTransportation();
}

void DiagramItemTransportation::setUpTransportation()
{
    // The base's constructor ran before this class's tooltip word existed.
    // The box itself, as the computation node shows it, not the bounding
    // rectangle that its pen now widens.
    setToolTip(tooltipText(rect()));
}

DiagramItemTransportation::~DiagramItemTransportation()
{
    delete _nodeTransportation;
    _nodeTransportation = nullptr;
}

QString DiagramItemTransportation::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Transportation in (X:"), rect);
}

void DiagramItemTransportation::setNodeTransportation(TransportationNode *node)
{
    // A node held before is not deleted here; the item will delete the new one in its destructor
    // unless clearNodes drops it first.
    _nodeTransportation = node;
}

TransportationNode *DiagramItemTransportation::nodeTransportation() const
{
    return _nodeTransportation;
}

void DiagramItemTransportation::clearNodes()
{
    _nodeTransportation = nullptr;
}

void DiagramItemTransportation::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

DiagramItem *DiagramItemTransportation::clone(DiagramItemGroup *group)
{
    // Built with a null scene and given the real one afterwards, so the ports are registered by
    // hand below, once the copy knows its scene. Without a scene there is no registry and that
    // step is skipped.
    auto *copy = new DiagramItemTransportation(rect(), nullptr, nullptr);
    copy->setDiagramScene(diagramScene());
    copy->setGroup(group);
    copy->setIcon(icon());
    if (diagramScene()) {
        for (DiagramItemRect *port : {copy->_inputs.value(0), copy->_outputs.value(0)})
            copy->registerPort(port);
    }
    copy->setPen(pen());
    copy->setBrush(brush());
    return copy;
}
