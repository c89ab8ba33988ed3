#include "scene/DiagramItemPath.h"

#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/ShapeFormTransfer.h"

DiagramItemPath::DiagramItemPath(QGraphicsItem *parent)
    : QGraphicsPathItem(parent)
{
    setUp();
}

DiagramItemPath::DiagramItemPath(const QPainterPath &path, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent)
{
    setUp();
}

DiagramItemPath::~DiagramItemPath() = default;

void DiagramItemPath::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    // The tooltip gives the bounds that the pen just set.
    setUpDrawingItem(*this, tooltipText(boundingRect()), IconCache::icon(QStringLiteral(":/Tools/icons/beziertool.png")));
}

QString DiagramItemPath::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Path in (X:"), rect);
}

void DiagramItemPath::connectDialog()
{
    ShapeFormTransfer::connectColorButtons(*this, _ui);
}

void DiagramItemPath::penToDialog()
{
    ShapeFormTransfer::penToDialog(*this, _ui);
}

void DiagramItemPath::dialogToPen()
{
    ShapeFormTransfer::dialogToPen(*this, _ui);
}

void DiagramItemPath::penBrushToDialog()
{
    ShapeFormTransfer::penBrushToDialog(*this, _ui);
}

void DiagramItemPath::dialogToPenBrush()
{
    ShapeFormTransfer::dialogToPenBrush(*this, _ui);
}

QRectF DiagramItemPath::sceneRect() const
{
    return cornersToScene(boundingRect());
}

void DiagramItemPath::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

DiagramItem *DiagramItemPath::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemPath(path(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setBrush(brush());
    copy->setPen(pen());
    return copy;
}

void DiagramItemPath::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramItemPath::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

void DiagramItemPath::showDialog()
{
    ShapeFormTransfer::runDialog(*this);
}

void DiagramItemPath::geometryToDialog()
{
}

void DiagramItemPath::dialogToGeometry()
{
    setToolTip(tooltipText(sceneRect()));
}

void DiagramItemPath::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemPath::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsPathItem::itemChange(change, value);
}
