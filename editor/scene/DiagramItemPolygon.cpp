#include "scene/DiagramItemPolygon.h"

#include "scene/DiagramItemGroup.h"
#include "scene/PropertiesDialog.h"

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
    setDrawingItemFlags(*this);
    _item = this;
    setToolTip(tooltipText(boundingRect()));
    setIcon(QIcon(QStringLiteral(":/Tools/icons/polygontool.png")));
}

QString DiagramItemPolygon::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Polygon in (X:"), rect);
}

void DiagramItemPolygon::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemPolygon::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramItemPolygon::showPenColorDialog);
    connect(_ui.fillBrushColorButton, &QPushButton::clicked, this, &DiagramItemPolygon::showFillColorDialog);
}

void DiagramItemPolygon::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramItemPolygon::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramItemPolygon::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

void DiagramItemPolygon::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramItemPolygon::fillToDialog()
{
    ShapeDialogTransfer::brushToDialog(brush(), _ui.fillBrushStyleComboBox, _ui.fillBrushColorButton);
    _fillColor.load(brush().color());
}

void DiagramItemPolygon::dialogToFill()
{
    setBrush(ShapeDialogTransfer::dialogToBrush(brush(), _ui.fillBrushStyleComboBox, _fillColor));
}

QRectF DiagramItemPolygon::sceneRect() const
{
    return cornersToScene(boundingRect());
}

void DiagramItemPolygon::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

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

void DiagramItemPolygon::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor, _ui.fillBrushColorButton);
}

void DiagramItemPolygon::showDialog()
{
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            geometryToDialog();
            penToDialog();
            penBrushToDialog();
            fillToDialog();
        },
        [this] {
            dialogToGeometry();
            dialogToPen();
            dialogToPenBrush();
            dialogToFill();
            update();
        });
}

void DiagramItemPolygon::geometryToDialog()
{
    _ui.polygonFillRule->setCurrentIndex(fillRule() == Qt::WindingFill ? windingEntry : oddEvenEntry);
}

void DiagramItemPolygon::dialogToGeometry()
{
    const int entry = _ui.polygonFillRule->currentIndex();
    if (entry == oddEvenEntry)
        setFillRule(Qt::OddEvenFill);
    else if (entry == windingEntry)
        setFillRule(Qt::WindingFill);
    setToolTip(tooltipText(sceneRect()));
}

void DiagramItemPolygon::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemPolygon::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsPolygonItem::itemChange(change, value);
}
