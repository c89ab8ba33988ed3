/*
 * Draws a rounded rectangle by turning a stored rectangle and two roundness values into a painter
 * path. These three values are the source of truth: the setters and the dialog change them and
 * then call updatePath, which replaces the path and the tooltip. Code that writes the members
 * directly has to call updatePath itself. The properties dialog works through one callback that
 * fills the form and another that takes the edits back.
 */
#include "scene/DiagramItemRoundRect.h"

#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/PropertiesDialog.h"

namespace {

/// A roundness as a whole percent: fractions are truncated, and what lies
/// outside 0 to 100 (or is no number) is held at the nearer end.
int wholePercent(qreal roundness)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives 0. Both
    // bounds are checked before the cast, because converting an out-of-range value to int is
    // undefined.
    if (!(roundness > 0.0))
        return 0;
    if (roundness >= 100.0)
        return 100;
    return static_cast<int>(roundness);
}

} // namespace

DiagramItemRoundRect::DiagramItemRoundRect(QGraphicsItem *parent)
    : DiagramItemPath(parent)
{
    setUp();
}

DiagramItemRoundRect::DiagramItemRoundRect(const QRectF &rect, qreal xArc, qreal yArc, QGraphicsItem *parent)
    : DiagramItemPath(parent)
    , _rect(rect)
    , _x_arc(xArc)
    , _y_arc(yArc)
{
    setUp();
    // The members are initialised by now. The one-argument constructor skips this step, so its
    // caller has to run updatePath after filling them in.
    updatePath();
}

DiagramItemRoundRect::DiagramItemRoundRect(qreal x, qreal y, qreal w, qreal h, qreal xArc, qreal yArc,
                                           QGraphicsItem *parent)
    : DiagramItemRoundRect(QRectF(x, y, w, h), xArc, yArc, parent)
{
}

DiagramItemRoundRect::~DiagramItemRoundRect() = default;

void DiagramItemRoundRect::setUp()
{
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/roundrect.png")));
}

QString DiagramItemRoundRect::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Round Rectangle in (X:"), rect);
}

void DiagramItemRoundRect::updatePath()
{
    QPainterPath rounded;
    rounded.moveTo(_rect.topLeft());
    // Relative size means percent of half the side. For a 200 by 80 rectangle with roundness 25.9
    // and 50, the values become 25 and 50, giving corner radii of 25 and 20.
    rounded.addRoundedRect(_rect, wholePercent(_x_arc), wholePercent(_y_arc), Qt::RelativeSize);
    setPath(rounded);
    // Follows setPath so that the tooltip describes the new shape.
    setToolTip(tooltipText(sceneRect()));
}

// Rebuilds the path but does not touch links; dialogToRect updates those as a separate step.
void DiagramItemRoundRect::setRect(const QRectF &rect)
{
    _rect = rect;
    updatePath();
}

void DiagramItemRoundRect::setXArc(qreal xArc)
{
    _x_arc = xArc;
    updatePath();
}

void DiagramItemRoundRect::setYArc(qreal yArc)
{
    _y_arc = yArc;
    updatePath();
}

// Sets both values with a single rebuild, where setXArc followed by setYArc would take two.
void DiagramItemRoundRect::setArcs(qreal xArc, qreal yArc)
{
    _x_arc = xArc;
    _y_arc = yArc;
    updatePath();
}

QRectF DiagramItemRoundRect::rect() const
{
    return _rect;
}

// Returns the stored value with its fraction, such as 25.9, and not the whole percent used for
// drawing.
qreal DiagramItemRoundRect::xArc() const
{
    return _x_arc;
}

qreal DiagramItemRoundRect::yArc() const
{
    return _y_arc;
}

// Needs the form's widgets to exist, which is why it is called first in the filling callback and
// not from the constructor.
void DiagramItemRoundRect::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemRoundRect::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramItemRoundRect::showPenColorDialog);
    connect(_ui.fillBrushColorButton, &QPushButton::clicked, this, &DiagramItemRoundRect::showFillColorDialog);
}

// Besides filling the widgets, loads the pen's colour into _penColor, the choice that dialogToPen
// hands back later.
void DiagramItemRoundRect::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramItemRoundRect::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramItemRoundRect::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

// Starts from the pen that dialogToPen has just stored, so its edits are carried along while the
// brush is replaced.
void DiagramItemRoundRect::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramItemRoundRect::fillToDialog()
{
    ShapeDialogTransfer::brushToDialog(brush(), _ui.fillBrushStyleComboBox, _ui.fillBrushColorButton);
    _fillColor.load(brush().color());
}

void DiagramItemRoundRect::dialogToFill()
{
    setBrush(ShapeDialogTransfer::dialogToBrush(brush(), _ui.fillBrushStyleComboBox, _fillColor));
}

// The pick is kept in _brushColor; the item's pen changes only when dialogToPenBrush runs.
void DiagramItemRoundRect::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui.brushColorButton);
}

void DiagramItemRoundRect::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui.penColorButton);
}

void DiagramItemRoundRect::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor, _ui.fillBrushColorButton);
}

// The constructor used here already builds the path and tooltip, so only the group, icon, pen and
// fill remain to be copied. The new item has no parent and belongs to the caller.
DiagramItem *DiagramItemRoundRect::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemRoundRect(rect(), xArc(), yArc(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    copy->setBrush(brush());
    return copy;
}

void DiagramItemRoundRect::showDialog()
{
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            rectToDialog();
            penToDialog();
            penBrushToDialog();
            fillToDialog();
        },
        [this] {
            dialogToRect();
            dialogToPen();
            dialogToPenBrush();
            dialogToFill();
            update();
        });
}

void DiagramItemRoundRect::rectToDialog()
{
    ShapeDialogTransfer::rectToFields(*this, _rect, {_ui.rectX, _ui.rectY, _ui.rectW, _ui.rectH});
    // Shows the roundness as stored, not truncated, so opening the dialog does not hide a
    // fraction.
    _ui.rectArcX->setText(ShapeDialogTransfer::numberText(_x_arc));
    _ui.rectArcY->setText(ShapeDialogTransfer::numberText(_y_arc));
}

void DiagramItemRoundRect::dialogToRect()
{
    // Writes the members directly instead of calling the setters, so that one updatePath serves
    // all three values.
    _rect = ShapeDialogTransfer::fieldsToRect(*this, _rect, {_ui.rectX, _ui.rectY, _ui.rectW, _ui.rectH});
    _x_arc = ShapeDialogTransfer::editedNumber(_ui.rectArcX, _x_arc);
    _y_arc = ShapeDialogTransfer::editedNumber(_ui.rectArcY, _y_arc);
    updatePath();
    // Links join the centres, which a new rectangle moves.
    updateLinks();
}

void DiagramItemRoundRect::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}
