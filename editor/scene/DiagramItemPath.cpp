#include "scene/DiagramItemPath.h"

#include "scene/DiagramItemGroup.h"
#include "scene/PropertiesDialog.h"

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
    setDrawingItemFlags(*this);
    _item = this;
    setToolTip(tooltipText(boundingRect()));
    setIcon(QIcon(QStringLiteral(":/Tools/icons/beziertool.png")));
}

QString DiagramItemPath::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Path in (X:"), rect);
}

void DiagramItemPath::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemPath::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramItemPath::showPenColorDialog);
}

void DiagramItemPath::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramItemPath::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramItemPath::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

void DiagramItemPath::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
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
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            geometryToDialog();
            penToDialog();
            penBrushToDialog();
        },
        [this] {
            dialogToGeometry();
            dialogToPen();
            dialogToPenBrush();
            update();
        });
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
