/*
 * Puts an editable ellipse on the canvas by joining Qt's ellipse item to the scene's item
 * interface. The methods ending in ToDialog copy pen, brushes and geometry into the form _ui, and
 * those starting with dialogTo copy them back, so both kinds need the form's widgets to exist. A
 * new position or an accepted rectangle ends in updateLinks, which keeps attached links in place.
 */
#include "scene/DiagramItemEllipse.h"

#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/ShapeFormTransfer.h"

DiagramItemEllipse::DiagramItemEllipse(QGraphicsItem *parent)
    : QGraphicsEllipseItem(parent)
{
    setUp();
}

DiagramItemEllipse::DiagramItemEllipse(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsEllipseItem(rect, parent)
{
    setUp();
}

DiagramItemEllipse::DiagramItemEllipse(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent)
    : QGraphicsEllipseItem(x, y, w, h, parent)
{
    setUp();
}

// Bases are destroyed in reverse order, so DiagramItem detaches the links while the Qt item still
// exists.
DiagramItemEllipse::~DiagramItemEllipse() = default;

void DiagramItemEllipse::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    // The tooltip gives the bounds that the pen just set.
    setUpDrawingItem(*this, tooltipText(boundingRect()), IconCache::icon(QStringLiteral(":/Tools/icons/pmsphere.png")));
}

QString DiagramItemEllipse::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Ellipse in (X:"), rect);
}

void DiagramItemEllipse::connectDialog()
{
    ShapeFormTransfer::connectColorButtons(*this, _ui);
}

void DiagramItemEllipse::penToDialog()
{
    ShapeFormTransfer::penToDialog(*this, _ui);
}

void DiagramItemEllipse::dialogToPen()
{
    ShapeFormTransfer::dialogToPen(*this, _ui);
}

void DiagramItemEllipse::penBrushToDialog()
{
    ShapeFormTransfer::penBrushToDialog(*this, _ui);
}

void DiagramItemEllipse::dialogToPenBrush()
{
    ShapeFormTransfer::dialogToPenBrush(*this, _ui);
}

void DiagramItemEllipse::fillToDialog()
{
    ShapeFormTransfer::fillToDialog(*this, _ui);
}

void DiagramItemEllipse::dialogToFill()
{
    ShapeFormTransfer::dialogToFill(*this, _ui);
}

QRectF DiagramItemEllipse::sceneRect() const
{
    // Uses rect() and not boundingRect(), which includes the pen's width: a thicker pen leaves
    // this rectangle as it is.
    return cornersToScene(rect());
}

QRectF DiagramItemEllipse::localRect() const
{
    return rect();
}

void DiagramItemEllipse::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

DiagramItem *DiagramItemEllipse::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemEllipse(rect(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    copy->setBrush(brush());
    // A new ellipse is a full one (start 0, span 5760), so a pie segment keeps its shape only if
    // both angles are copied.
    copy->setSpanAngle(spanAngle());
    copy->setStartAngle(startAngle());
    return copy;
}

void DiagramItemEllipse::showBrushColorDialog()
{
    // QPen::color() is the colour of the pen's brush, so this method and showPenColorDialog pass
    // the picker the same current colour.
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramItemEllipse::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

void DiagramItemEllipse::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor, _ui.fillBrushColorButton);
}

void DiagramItemEllipse::showDialog()
{
    ShapeFormTransfer::runDialog(*this);
}

void DiagramItemEllipse::geometryToDialog()
{
    ShapeDialogTransfer::rectToFields(*this, rect(), {_ui.ellipseX, _ui.ellipseY, _ui.ellipseW, _ui.ellipseH});
    // The raw sixteenths are shown: a quarter turn of 90 degrees reads 1440.
    _ui.ellipseSpanAngle->setText(QString::number(spanAngle()));
    _ui.ellipseStartAngle->setText(QString::number(startAngle()));
}

void DiagramItemEllipse::dialogToGeometry()
{
    setRect(ShapeDialogTransfer::fieldsToRect(*this, rect(),
                                              {_ui.ellipseX, _ui.ellipseY, _ui.ellipseW, _ui.ellipseH}));
    setSpanAngle(ShapeDialogTransfer::integerField(_ui.ellipseSpanAngle));
    setStartAngle(ShapeDialogTransfer::integerField(_ui.ellipseStartAngle));
    // Read after setRect, so the text gives the new rectangle in scene coordinates, without the
    // pen margin that the first tooltip includes.
    setToolTip(tooltipText(sceneRect()));
    // Links join the centres, which a new rectangle moves.
    updateLinks();
}

void DiagramItemEllipse::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemEllipse::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this after the position is applied, so the links read the new place. It depends on
    // the geometry-change flag from setUpDrawingItem.
    if (change == ItemPositionHasChanged)
        updateLinks();
    return QGraphicsEllipseItem::itemChange(change, value);
}
