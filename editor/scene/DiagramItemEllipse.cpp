#include "scene/DiagramItemEllipse.h"

#include "scene/DiagramItemGroup.h"
#include "scene/PropertiesDialog.h"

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

DiagramItemEllipse::~DiagramItemEllipse() = default;

void DiagramItemEllipse::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    setDrawingItemFlags(*this);
    _item = this;
    setToolTip(tooltipText(boundingRect()));
    setIcon(QIcon(QStringLiteral(":/Tools/icons/pmsphere.png")));
}

QString DiagramItemEllipse::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Ellipse in (X:"), rect);
}

void DiagramItemEllipse::connectDialog()
{
    connect(_ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemEllipse::showBrushColorDialog);
    connect(_ui.penColorButton, &QPushButton::clicked, this, &DiagramItemEllipse::showPenColorDialog);
    connect(_ui.fillBrushColorButton, &QPushButton::clicked, this, &DiagramItemEllipse::showFillColorDialog);
}

void DiagramItemEllipse::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(_ui));
    _penColor.load(pen().color());
}

void DiagramItemEllipse::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(_ui), _penColor));
}

void DiagramItemEllipse::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui.brushStyleComboBox, _ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

void DiagramItemEllipse::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui.brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramItemEllipse::fillToDialog()
{
    ShapeDialogTransfer::brushToDialog(brush(), _ui.fillBrushStyleComboBox, _ui.fillBrushColorButton);
    _fillColor.load(brush().color());
}

void DiagramItemEllipse::dialogToFill()
{
    setBrush(ShapeDialogTransfer::dialogToBrush(brush(), _ui.fillBrushStyleComboBox, _fillColor));
}

QRectF DiagramItemEllipse::sceneRect() const
{
    return cornersToScene(rect());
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
    copy->setSpanAngle(spanAngle());
    copy->setStartAngle(startAngle());
    return copy;
}

void DiagramItemEllipse::showBrushColorDialog()
{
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

void DiagramItemEllipse::geometryToDialog()
{
    ShapeDialogTransfer::rectToFields(*this, rect(), {_ui.ellipseX, _ui.ellipseY, _ui.ellipseW, _ui.ellipseH});
    _ui.ellipseSpanAngle->setText(QString::number(spanAngle()));
    _ui.ellipseStartAngle->setText(QString::number(startAngle()));
}

void DiagramItemEllipse::dialogToGeometry()
{
    setRect(ShapeDialogTransfer::fieldsToRect(*this, rect(),
                                              {_ui.ellipseX, _ui.ellipseY, _ui.ellipseW, _ui.ellipseH}));
    setSpanAngle(ShapeDialogTransfer::integerField(_ui.ellipseSpanAngle));
    setStartAngle(ShapeDialogTransfer::integerField(_ui.ellipseStartAngle));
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
    if (change == ItemPositionHasChanged)
        updateLinks();
    return QGraphicsEllipseItem::itemChange(change, value);
}
