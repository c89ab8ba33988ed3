#include "scene/DiagramLink.h"

#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"
#include "scene/ExactGeometry.h"

#include <QDebug>

#include <algorithm>

const char *const DiagramLink::missingEndMessage = "Memory issue in DiagramLink::updateNodes() _from == _to == 0 ";

DiagramLink::DiagramLink()
{
    _item = nullptr;
}

DiagramLink::DiagramLink(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent)
    : DiagramItemLine(parent)
    , _from(from)
    , _to(to)
{
    _diagramScene = scene;
    // Virtual calls do not reach a subclass during construction: this lays
    // the plain line, and subclasses lay their own parts afterwards.
    DiagramLink::updateNodes();
    if (_from)
        _from->links.push_back(this);
    if (_to)
        _to->links.push_back(this);
    setToolTip(tooltipText(drawnRect()));
}

DiagramLink::~DiagramLink()
{
    // Also while a drawing is closed: an end still alive must not keep a
    // pointer to this link. Ends that went first have cleared themselves.
    forgetInEnd(_from);
    if (_to != _from)
        forgetInEnd(_to);
    _from = nullptr;
    _to = nullptr;
}

void DiagramLink::forgetInEnd(DiagramItem *end)
{
    if (!end)
        return;
    std::replace(end->links.begin(), end->links.end(), static_cast<DiagramLink *>(this),
                 static_cast<DiagramLink *>(nullptr));
}

void DiagramLink::detachItem(DiagramItem *item)
{
    // The item's list lets go of the link too, so that neither keeps a
    // pointer the other may outlive.
    if (!item || _from == item) {
        forgetInEnd(_from);
        _from = nullptr;
    }
    if (!item || _to == item) {
        forgetInEnd(_to);
        _to = nullptr;
    }
}

DiagramItem *DiagramLink::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramLink(_from, _to, _diagramScene, nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    return copy;
}

DiagramItem *DiagramLink::from() const
{
    return _from;
}

DiagramItem *DiagramLink::to() const
{
    return _to;
}

void DiagramLink::updateNodes()
{
    layBetweenEnds();
}

void DiagramLink::layBetweenEnds()
{
    if (!_from || !_to) {
        qDebug() << missingEndMessage;
        return;
    }
    // The centres' scene coordinates serve as the line's item coordinates,
    // so a link dragged away from the origin is drawn shifted by its offset.
    ExactGeometry::setLine(*this, QLineF(_from->sceneRect().center(), _to->sceneRect().center()));
    setToolTip(tooltipText(sceneRect()));
}

QVariant DiagramLink::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged)
        setToolTip(tooltipText(sceneRect()));
    return QGraphicsLineItem::itemChange(change, value);
}

QString DiagramLink::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Link in (X:"), rect);
}
