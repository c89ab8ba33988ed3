/*
 * Draws a painter path with an outline pen and a fill brush, and measures it for painting, picking
 * and tooltips. strokedBounds keeps the drawn and picked rectangles for the current path and pen,
 * and shape adds the pick outline, made for the current fill style. The dialog steps hand the item
 * and its form to ShapeFormTransfer, while the colour slots store a choice until the form is
 * written back. A move lays the links again and renews the tooltip.
 */
#include "scene/DiagramItemPath.h"

#include "scene/DiagramItemGroup.h"
#include "scene/PickArea.h"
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
    setUpDrawingItem(*this, tooltipText(drawnRect()), IconCache::icon(QStringLiteral(":/Tools/icons/beziertool.png")));
}

// Virtual, yet the call from setUp reaches this version even for a derived item, whose own part is
// not constructed at that point.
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

// The fill brush is not part of the comparison, since neither rectangle reads it; shape checks the
// fill for itself. A changed path or pen replaces the whole record, pick area included, so a
// reference from an earlier call then shows the new values.
DiagramItemPath::StrokedBounds &DiagramItemPath::strokedBounds() const
{
    const QPainterPath current = path();
    const QPen currentPen = pen();
    if (_strokedBounds && _strokedBounds->path == current && _strokedBounds->pen == currentPen)
        return *_strokedBounds;
    // Qt's own bounds of a path item, which would take the wider pick area
    // through the overridden shape.
    const bool stroked = currentPen.style() != Qt::NoPen && currentPen.widthF() != 0;
    // The control point rectangle holds the curve but can be larger: a cubic from (0, 0) by (0,
    // 100) and (100, 100) to (100, 0) gives a height of 100, though the curve reaches just y 75.
    // Without a visible stroke the path is measured directly.
    const QRectF drawn = stroked ? QGraphicsPathItem::shape().controlPointRect() : current.controlPointRect();
    // A path without elements, or with a single move, counts as empty and gets no pick margin.
    const QRectF picked =
        current.isEmpty() ? drawn : drawn.united(PickArea::grown(current.controlPointRect(), currentPen, true));
    _strokedBounds = StrokedBounds{current, currentPen, drawn, picked, std::nullopt};
    return *_strokedBounds;
}

QRectF DiagramItemPath::boundingRect() const
{
    return strokedBounds().picked;
}

QPainterPath DiagramItemPath::shape() const
{
    StrokedBounds &bounds = strokedBounds();
    const Qt::BrushStyle fill = brush().style();
    // The pick area depends on the fill style as well as on path and pen. When an open curve goes
    // from no brush to a solid one, withInside turns from false to true and the area is made
    // again, while the rectangles stay. A new fill colour of the same style changes nothing here.
    if (!bounds.pickArea || bounds.pickedFill != fill) {
        const bool withInside = fill != Qt::NoBrush || PickArea::isClosed(bounds.path);
        bounds.pickArea = PickArea::around(bounds.path, bounds.pen, withInside);
        bounds.pickedFill = fill;
    }
    return *bounds.pickArea;
}

QRectF DiagramItemPath::drawnRect() const
{
    return strokedBounds().drawn;
}

QRectF DiagramItemPath::sceneRect() const
{
    return cornersToScene(drawnRect());
}

QRectF DiagramItemPath::localRect() const
{
    return drawnRect();
}

void DiagramItemPath::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// Brush and pen are set after construction, because the constructor has already given the copy the
// initial pen.
DiagramItem *DiagramItemPath::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemPath(path(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setBrush(brush());
    copy->setPen(pen());
    return copy;
}

// Edits the brush of the outline pen, not the fill that brush() returns.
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

// The path is not edited here, so the links are not laid again, unlike in DiagramItemLine.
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
    // At this notice pos() is already the new position, which both the links and the tooltip need.
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsPathItem::itemChange(change, value);
}
