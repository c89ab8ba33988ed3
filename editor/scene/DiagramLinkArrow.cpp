/*
 * Draws a link as a line between the centres of two items, with two short strokes at each end that
 * form the arrowheads. The strokes table ties each stroke to its length, angle, end and dialog
 * fields, and the loops over it build, lay and edit all four alike. Layout goes through
 * helperUpdate, which works from the ends' centres and the stored lengths and angles; the
 * constructor, updateNodes and a change of position call it. The dialog only stores new numbers
 * and pens, then has updateNodes lay everything again.
 */
#include "scene/DiagramLinkArrow.h"

#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"
#include "scene/ExactGeometry.h"
#include "scene/IconCache.h"
#include "scene/PropertiesDialog.h"

#include <QDebug>
#include <QTransform>

// Hides the base class's constant of the same name, so the debug output tells which layout
// stopped.
const char *const DiagramLinkArrow::missingEndMessage =
    "Memory issue in DiagramLinkArrow::helperUpdate() _from == _to == 0 ";

// Each row gives the stroke's line, length and angle, whether it sits at the start, and its two
// dialog fields. The entries are pointers to members, so one table serves every link. A stroke
// without a row would be neither built nor laid.
const std::array<DiagramLinkArrow::Stroke, 4> DiagramLinkArrow::strokes = {{
    {&DiagramLinkArrow::_fromArrowUP, &DiagramLinkArrow::_lengthFromArrowUP, &DiagramLinkArrow::_angleFromArrowUP,
     true, &Ui_diagramItemLinkArrowDialog::arrowLengthFromUP, &Ui_diagramItemLinkArrowDialog::arrowAngleFromUP},
    {&DiagramLinkArrow::_fromArrowDOWN, &DiagramLinkArrow::_lengthFromArrowDOWN,
     &DiagramLinkArrow::_angleFromArrowDOWN, true, &Ui_diagramItemLinkArrowDialog::arrowLengthFromDOWN,
     &Ui_diagramItemLinkArrowDialog::arrowAngleFromDOWN},
    {&DiagramLinkArrow::_toArrowUP, &DiagramLinkArrow::_lengthToArrowUP, &DiagramLinkArrow::_angleToArrowUP, false,
     &Ui_diagramItemLinkArrowDialog::arrowLengthToUP, &Ui_diagramItemLinkArrowDialog::arrowAngleToUP},
    {&DiagramLinkArrow::_toArrowDOWN, &DiagramLinkArrow::_lengthToArrowDOWN, &DiagramLinkArrow::_angleToArrowDOWN,
     false, &Ui_diagramItemLinkArrowDialog::arrowLengthToDOWN, &Ui_diagramItemLinkArrowDialog::arrowAngleToDOWN},
}};

namespace {

QPointF centreOf(const DiagramItem &item)
{
    return item.sceneRect().center();
}

/// The line from start towards other, cut to length (a negative length
/// points away); a line without direction stays a point.
QLineF strokeLine(const QPointF &start, const QPointF &other, double length)
{
    // From (0, 0) towards (30, 40) the unit vector is (0.6, 0.8), so length 10 ends at (6, 8) and
    // length -10 at (-6, -8).
    const QLineF whole(start, other);
    // Two ends with the same centre give no direction, and the unit vector would divide by a
    // length of zero.
    if (whole.p1() == whole.p2())
        return whole;
    const QLineF unit = whole.unitVector();
    return QLineF(start, start + length * (unit.p2() - unit.p1()));
}

} // namespace

DiagramLinkArrow::DiagramLinkArrow() = default;

// The base constructor has already laid the plain line and entered the link in the lists of both
// ends; this adds the strokes.
DiagramLinkArrow::DiagramLinkArrow(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent)
    : DiagramLink(from, to, scene, parent)
{
    // Replaces the plain link's tooltip, because the base constructor could not reach this class's
    // tooltipText. It lasts only when an end is missing, since otherwise helperUpdate sets the
    // tooltip again.
    setToolTip(tooltipText(drawnRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/arrowLink.png")));
    const QPen strokePen(QBrush(Qt::red), 5, Qt::SolidLine);
    for (const Stroke &stroke : strokes) {
        // As a child the stroke shares the link's coordinates, moves with it and is deleted with
        // it.
        auto *line = new DiagramItemLine(this);
        line->setPen(strokePen);
        this->*stroke.line = line;
    }
    // Has to follow the loop, as there were no strokes to lay before it.
    helperUpdate();
}

DiagramLinkArrow::~DiagramLinkArrow()
{
    // The strokes are child items and go with the link's graphics item.
    for (const Stroke &stroke : strokes)
        this->*stroke.line = nullptr;
}

QString DiagramLinkArrow::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("LinkArrow in (X:"), rect);
}

void DiagramLinkArrow::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramLinkArrow::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramLinkArrow::showPenColorDialog);
    connect(_ui.pushButtonArrowToUP, &QPushButton::clicked, this, &DiagramLinkArrow::showDialogToArrowUP);
    connect(_ui.pushButtonArrowToDOWN, &QPushButton::clicked, this, &DiagramLinkArrow::showDialogToArrowDOWN);
    connect(_ui.pushButtonArrowFromUP, &QPushButton::clicked, this, &DiagramLinkArrow::showDialogFromArrowUP);
    connect(_ui.pushButtonArrowFromDOWN, &QPushButton::clicked, this, &DiagramLinkArrow::showDialogFromArrowDOWN);
}

void DiagramLinkArrow::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramLinkArrow::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramLinkArrow::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

// Replaces only the brush of the pen that dialogToPen has just set, so it must run second. Qt
// keeps a pen's colour in its brush, so both steps act on the same colour.
void DiagramLinkArrow::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramLinkArrow::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramLinkArrow::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

// The copy runs between the same two ends, so its constructor enters it in their link lists beside
// this link. Its strokes are added to the scene here, if there is one, but the copy itself is not.
DiagramItem *DiagramLinkArrow::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramLinkArrow(_from, _to, _diagramScene, nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    if (_diagramScene) {
        for (DiagramItemLine *stroke : {copy->_fromArrowUP, copy->_fromArrowDOWN, copy->_toArrowDOWN, copy->_toArrowUP}) {
            if (stroke)
                _diagramScene->addDiagramItem(stroke);
        }
    }
    copy->setPen(pen());
    return copy;
}

void DiagramLinkArrow::showDialog()
{
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            anglesToDialog();
            lengthsToDialog();
            penToDialog();
            penBrushToDialog();
        },
        [this] {
            dialogToAngles();
            dialogToLengths();
            dialogToPen();
            dialogToPenBrush();
            // The angles and lengths stored above are mere numbers until the strokes are laid from
            // them here.
            updateNodes();
            update();
        });
}

// Nothing to show, since the line's geometry follows from the centres of its ends.
void DiagramLinkArrow::geometryToDialog()
{
}

void DiagramLinkArrow::dialogToGeometry()
{
}

// A link can itself be an end of other links, so these are updated once its own line has its new
// place.
void DiagramLinkArrow::updateNodes()
{
    helperUpdate();
    updateLinks();
}

void DiagramLinkArrow::setFromArrowUP(DiagramItemLine *stroke)
{
    setStroke(&DiagramLinkArrow::_fromArrowUP, stroke);
}

void DiagramLinkArrow::setFromArrowDOWN(DiagramItemLine *stroke)
{
    setStroke(&DiagramLinkArrow::_fromArrowDOWN, stroke);
}

void DiagramLinkArrow::setToArrowUP(DiagramItemLine *stroke)
{
    setStroke(&DiagramLinkArrow::_toArrowUP, stroke);
}

void DiagramLinkArrow::setToArrowDOWN(DiagramItemLine *stroke)
{
    setStroke(&DiagramLinkArrow::_toArrowDOWN, stroke);
}

// Takes the stroke over as a child. A null stroke is ignored and keeps the present one. The new
// stroke is not laid here; that happens at the next helperUpdate.
void DiagramLinkArrow::setStroke(DiagramItemLine *DiagramLinkArrow::*member, DiagramItemLine *stroke)
{
    if (!stroke)
        return;
    this->*member = stroke;
    stroke->setParentItem(this);
}

void DiagramLinkArrow::hideFromArrow()
{
    setVisibleAt(true, false);
}

void DiagramLinkArrow::hideToArrow()
{
    setVisibleAt(false, false);
}

void DiagramLinkArrow::showFromArrow()
{
    setVisibleAt(true, true);
}

void DiagramLinkArrow::showToArrow()
{
    setVisibleAt(false, true);
}

// Acts on the two strokes of one end and skips those not set. Laying the link again does not bring
// hidden strokes back, as helperUpdate leaves their visibility alone.
void DiagramLinkArrow::setVisibleAt(bool atFrom, bool visible)
{
    for (const Stroke &stroke : strokes) {
        DiagramItemLine *line = this->*stroke.line;
        if (line && stroke.atFrom == atFrom)
            line->setVisible(visible);
    }
}

void DiagramLinkArrow::showDialogFromArrowUP()
{
    showStrokeDialog(_fromArrowUP);
}

void DiagramLinkArrow::showDialogFromArrowDOWN()
{
    showStrokeDialog(_fromArrowDOWN);
}

void DiagramLinkArrow::showDialogToArrowUP()
{
    showStrokeDialog(_toArrowUP);
}

void DiagramLinkArrow::showDialogToArrowDOWN()
{
    showStrokeDialog(_toArrowDOWN);
}

void DiagramLinkArrow::showStrokeDialog(DiagramItemLine *stroke)
{
    if (stroke)
        stroke->showDialog();
}

void DiagramLinkArrow::anglesToDialog()
{
    for (const Stroke &stroke : strokes)
        (_ui.*stroke.angleField)->setText(ShapeDialogTransfer::numberText(this->*stroke.angle));
}

void DiagramLinkArrow::dialogToAngles()
{
    // The stored angle is also what anglesToDialog put into the field, so it serves as the value
    // the edit is compared with.
    for (const Stroke &stroke : strokes)
        this->*stroke.angle = ShapeDialogTransfer::editedNumber(_ui.*stroke.angleField, this->*stroke.angle);
}

void DiagramLinkArrow::lengthsToDialog()
{
    for (const Stroke &stroke : strokes)
        (_ui.*stroke.lengthField)->setText(ShapeDialogTransfer::numberText(this->*stroke.length));
}

void DiagramLinkArrow::dialogToLengths()
{
    for (const Stroke &stroke : strokes)
        this->*stroke.length = ShapeDialogTransfer::editedNumber(_ui.*stroke.lengthField, this->*stroke.length);
}

void DiagramLinkArrow::helperUpdate()
{
    if (!_from || !_to) {
        qDebug() << missingEndMessage;
        // The line and strokes keep the geometry they had last.
        return;
    }
    const QPointF from = centreOf(*_from);
    const QPointF to = centreOf(*_to);
    // Scene centres as item coordinates, like the plain link: a link moved
    // away from the origin is drawn shifted by its offset.
    ExactGeometry::setLine(*this, QLineF(from, to));
    for (const Stroke &stroke : strokes) {
        DiagramItemLine *line = this->*stroke.line;
        if (!line)
            continue;
        // Each stroke begins at its own end and points along the line towards the other end before
        // it is turned.
        const QPointF start = stroke.atFrom ? from : to;
        ExactGeometry::setLine(*line, strokeLine(start, stroke.atFrom ? to : from, this->*stroke.length));
        // Turns the stroke about its own start: the start is moved to the origin, the rotation
        // applied, and the start moved back. A stroke from (100, 0) to (110, 0) with an angle of
        // 30 ends at about (108.7, 5). Without the two moves it would swing around the link's
        // origin and leave its end of the line.
        line->setTransform(
            QTransform().translate(start.x(), start.y()).rotate(this->*stroke.angle).translate(-start.x(), -start.y()));
    }
    setToolTip(tooltipText(sceneRect()));
}

void DiagramLinkArrow::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The switch goes by the position in this list, so the order of the entries is part of the
    // code below.
    const int chosen = ShapeDialogTransfer::menuChoice(
        {tr("Show Properties"), tr("Show To Arrow"), tr("Hide To Arrow"), tr("Show From Arrow"), tr("Hide From Arrow")},
        event);
    switch (chosen) {
    case 0:
        showDialog();
        break;
    case 1:
        showToArrow();
        break;
    case 2:
        hideToArrow();
        break;
    case 3:
        showFromArrow();
        break;
    case 4:
        hideFromArrow();
        break;
    default:
        break;
    }
}

QVariant DiagramLinkArrow::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged)
        helperUpdate();
    // Calls the Qt class directly and passes over DiagramLink, whose own step here would only
    // refresh the tooltip.
    return QGraphicsLineItem::itemChange(change, value);
}
