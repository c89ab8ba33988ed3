/*
 * Draws one straight segment on the canvas and lets a form edit its pen and end points. Its extent
 * comes from strokedBounds, which keeps two rectangles for the current line and pen: the drawn one
 * for tooltips and scene rectangles, and the wider picked one for Qt. shape adds the pick outline
 * to the same record when first asked. The dialog loads the form, runs, and writes back on
 * acceptance; a move or edited end points lay the links again and renew the tooltip.
 */
#include "scene/DiagramItemLine.h"

#include "common/Prompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/ExactGeometry.h"
#include "scene/IconCache.h"
#include "scene/PickArea.h"

#include <QDialog>

#include <memory>

DiagramItemLine::DiagramItemLine(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
    setUp();
}

DiagramItemLine::DiagramItemLine(const QLineF &line, QGraphicsItem *parent)
    : QGraphicsLineItem(line, parent)
{
    setUp();
}

DiagramItemLine::DiagramItemLine(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent)
    : QGraphicsLineItem(x1, y1, x2, y2, parent)
{
    setUp();
}

DiagramItemLine::~DiagramItemLine() = default;

// The pen comes before the tooltip because drawnRect depends on its width. tooltipText is virtual,
// but during construction C++ calls this class's version, so a derived class with its own kind
// word has to set the tooltip again in its own constructor.
void DiagramItemLine::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    setDrawingItemFlags(*this);
    _item = this;
    setToolTip(tooltipText(drawnRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/color_line.png")));
}

QString DiagramItemLine::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Line in (X:"), rect);
}

// The form is built anew for each dialog, so these connections end with its buttons and do not
// pile up.
void DiagramItemLine::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemLine::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramItemLine::showPenColorDialog);
}

// QPen keeps its colour in its brush, so _penColor here and _brushColor in penBrushToDialog start
// from the same colour.
void DiagramItemLine::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramItemLine::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramItemLine::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

// Starts from the pen as it stands now. In showDialog that is the pen dialogToPen has just set, so
// its other settings survive and the brush alone is replaced.
void DiagramItemLine::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
}

// The reference points into the kept record, which a call after a change of line or pen
// overwrites; do not hold it across such a change. A new record has no pick area, so shape strokes
// it again.
DiagramItemLine::StrokedBounds &DiagramItemLine::strokedBounds() const
{
    // With a pen of some width Qt strokes the line anew on every call, and a
    // scene without index asks every item for its bounds on every pointer
    // query: they are kept for the line and pen they were stroked from.
    const QLineF current = line();
    const QPen currentPen = pen();
    // Exactly the same line: bounds kept for a line that Qt's compare only
    // finds near would be saved with other numbers than the line's.
    if (_strokedBounds && ExactGeometry::same(_strokedBounds->line, current) && _strokedBounds->pen == currentPen)
        return *_strokedBounds;
    // Qt's own bounds of a line item, which would take the wider pick area
    // through the overridden shape.
    const QRectF ends = QRectF(current.p1(), current.p2()).normalized();
    // A pen of width 0 adds no stroke: a line from (10, 20) to (4, 5) gives x 4, y 5, width 6,
    // height 15. Calling the overridden shape here would also recurse without end, since it calls
    // strokedBounds.
    const QRectF drawn = currentPen.widthF() == 0 ? ends : QGraphicsLineItem::shape().controlPointRect();
    // A default line gets no pick margin, matching the empty outline in shape. For others the
    // union keeps the drawn rectangle inside the picked one.
    const QRectF picked = current == QLineF() ? drawn : drawn.united(PickArea::grown(ends, currentPen, false));
    _strokedBounds = StrokedBounds{current, currentPen, drawn, picked, std::nullopt};
    return *_strokedBounds;
}

QRectF DiagramItemLine::boundingRect() const
{
    return strokedBounds().picked;
}

QPainterPath DiagramItemLine::shape() const
{
    StrokedBounds &bounds = strokedBounds();
    if (!bounds.pickArea) {
        QPainterPath outline;
        if (bounds.line != QLineF()) {
            outline.moveTo(bounds.line.p1());
            outline.lineTo(bounds.line.p2());
        }
        // The last argument is false because a segment encloses no inside to pick.
        bounds.pickArea = PickArea::around(outline, bounds.pen, false);
    }
    return *bounds.pickArea;
}

QRectF DiagramItemLine::drawnRect() const
{
    return strokedBounds().drawn;
}

QRectF DiagramItemLine::sceneRect() const
{
    return cornersToScene(drawnRect());
}

QRectF DiagramItemLine::localRect() const
{
    return drawnRect();
}

void DiagramItemLine::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// The pen is set after construction because setUp has given the copy the initial one. The position
// is not copied: without a group the copy stands at (0, 0).
DiagramItem *DiagramItemLine::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemLine(line(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    return copy;
}

// The colour goes into _brushColor and the button; the pen itself changes in dialogToPenBrush,
// after acceptance.
void DiagramItemLine::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramItemLine::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

void DiagramItemLine::showDialog()
{
    auto dialog = std::make_unique<QDialog>();
    setDialog(dialog.get());
    _ui.setupUi(dialog.get());
    connectDialog();
    geometryToDialog();
    penToDialog();
    penBrushToDialog();
    DiagramDialogDefault::showDialog();
    if (Prompts::current().execDialog(*dialog) == QDialog::Accepted) {
        dialogToGeometry();
        dialogToPen();
        dialogToPenBrush();
        update();
    }
    // Cleared while the dialog still exists, so that no pointer to a destroyed dialog remains.
    setDialog(nullptr);
    // The dialog takes its widgets with it; no pointer to them may stay.
    dialog.reset();
    _ui = Ui_diagramItemLineDialog{};
}

// Shows item coordinates: a line from (0, 0) to (30, 40) in an item at (100, 100) still reads 0,
// 0, 30, 40, while the tooltip after a move gives scene coordinates.
void DiagramItemLine::geometryToDialog()
{
    const QLineF current = line();
    _ui.lineX1Edit->setText(ShapeDialogTransfer::numberText(current.x1()));
    _ui.lineY1Edit->setText(ShapeDialogTransfer::numberText(current.y1()));
    _ui.lineX2Edit->setText(ShapeDialogTransfer::numberText(current.x2()));
    _ui.lineY2Edit->setText(ShapeDialogTransfer::numberText(current.y2()));
}

void DiagramItemLine::dialogToGeometry()
{
    const QLineF current = line();
    setLine(ShapeDialogTransfer::editedNumber(_ui.lineX1Edit, current.x1()),
            ShapeDialogTransfer::editedNumber(_ui.lineY1Edit, current.y1()),
            ShapeDialogTransfer::editedNumber(_ui.lineX2Edit, current.x2()),
            ShapeDialogTransfer::editedNumber(_ui.lineY2Edit, current.y2()));
    // setLine leaves the item's position alone, so itemChange does not report the edit; the
    // tooltip and the links have to be renewed here.
    setToolTip(tooltipText(sceneRect()));
    // Links join the centres, which a new segment moves.
    updateLinks();
}

void DiagramItemLine::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemLine::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This notice comes once pos() holds the new value, so the links and sceneRect use the new
    // place. Qt sends it only to items with the ItemSendsGeometryChanges flag.
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsLineItem::itemChange(change, value);
}
