/*
 * Draws a closed polygon whose outline pen, fill brush and fill rule can be edited in a form.
 * ShapeFormTransfer moves pen and brushes between item and form, while geometryToDialog and
 * dialogToGeometry carry the fill rule. Three colour choices are held apart: the pen, the brush of
 * the pen, and the fill. Extent and picking are left to Qt's polygon item, so no bounds are kept
 * here. A move renews links and tooltip.
 */
#include "scene/DiagramItemPolygon.h"

#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/ShapeFormTransfer.h"

namespace {

// The "Fill Rule" list stands in the order of Qt's fill rules.
constexpr int oddEvenEntry = 0;
constexpr int windingEntry = 1;

} // namespace

DiagramItemPolygon::DiagramItemPolygon(const QPolygonF &polygon, QGraphicsItem *parent)
    : QGraphicsPolygonItem(polygon, parent)
{
    setUp();
}

DiagramItemPolygon::DiagramItemPolygon(QGraphicsItem *parent)
    : QGraphicsPolygonItem(parent)
{
    setUp();
}

DiagramItemPolygon::~DiagramItemPolygon() = default;

void DiagramItemPolygon::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    // The tooltip gives the bounds that the pen just set.
    setUpDrawingItem(*this, tooltipText(boundingRect()), IconCache::icon(QStringLiteral(":/Tools/icons/polygontool.png")));
}

// During construction setUp gets this version, even when a derived class overrides it.
QString DiagramItemPolygon::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Polygon in (X:"), rect);
}

void DiagramItemPolygon::connectDialog()
{
    ShapeFormTransfer::connectColorButtons(*this, _ui);
}

void DiagramItemPolygon::penToDialog()
{
    ShapeFormTransfer::penToDialog(*this, _ui);
}

void DiagramItemPolygon::dialogToPen()
{
    ShapeFormTransfer::dialogToPen(*this, _ui);
}

void DiagramItemPolygon::penBrushToDialog()
{
    ShapeFormTransfer::penBrushToDialog(*this, _ui);
}

void DiagramItemPolygon::dialogToPenBrush()
{
    ShapeFormTransfer::dialogToPenBrush(*this, _ui);
}

// The fill is the item's own brush; penBrushToDialog handles the brush inside the outline pen, a
// separate setting.
void DiagramItemPolygon::fillToDialog()
{
    ShapeFormTransfer::fillToDialog(*this, _ui);
}

void DiagramItemPolygon::dialogToFill()
{
    ShapeFormTransfer::dialogToFill(*this, _ui);
}

// Qt's bounding rectangle includes the pen's stroke and has no pick margin here, so it can be used
// directly, where line and path items need drawnRect.
QRectF DiagramItemPolygon::sceneRect() const
{
    return cornersToScene(boundingRect());
}

void DiagramItemPolygon::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// The pen set here replaces the initial one from setUp. The position is not copied, so a copy
// outside a group stands at (0, 0).
DiagramItem *DiagramItemPolygon::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemPolygon(polygon(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    copy->setBrush(brush());
    // The rule is the user's choice in the dialog: a copy draws the same.
    copy->setFillRule(fillRule());
    return copy;
}

void DiagramItemPolygon::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramItemPolygon::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

// Starts from the fill's colour, whereas showBrushColorDialog starts from that of the pen's brush.
void DiagramItemPolygon::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor, _ui.fillBrushColorButton);
}

void DiagramItemPolygon::showDialog()
{
    ShapeFormTransfer::runDialog(*this);
}

void DiagramItemPolygon::geometryToDialog()
{
    // The rule matters where edges cross: a five-pointed star drawn in one stroke has an empty
    // centre with the odd-even rule and a filled one with the winding rule, as the outline goes
    // round the centre twice.
    _ui.polygonFillRule->setCurrentIndex(fillRule() == Qt::WindingFill ? windingEntry : oddEvenEntry);
}

void DiagramItemPolygon::dialogToGeometry()
{
    const int entry = _ui.polygonFillRule->currentIndex();
    // An index that matches neither entry, such as the -1 of a list without selection, leaves the
    // rule as it was.
    if (entry == oddEvenEntry)
        setFillRule(Qt::OddEvenFill);
    else if (entry == windingEntry)
        setFillRule(Qt::WindingFill);
    // The corner points have no field in this step, so the outline stays in place and the links
    // are not laid again.
    setToolTip(tooltipText(sceneRect()));
}

void DiagramItemPolygon::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemPolygon::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Waits for the position to have changed, since the tooltip and the links are worked out from
    // the new place.
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsPolygonItem::itemChange(change, value);
}
