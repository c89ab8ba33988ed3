/*
 * Puts a rectangle on the canvas and lets the user edit it in a modal properties dialog. Geometry,
 * pen, pen brush and fill are copied from the item into the form's widgets before the dialog runs,
 * and copied back only if it is accepted. The form lives only while showDialog runs, so the
 * transfer methods need _ui to be set. Moving the item and editing its geometry both end in the
 * same two refreshes, of the tooltip and of the attached links.
 */
#include "scene/DiagramItemRect.h"

#include "common/Prompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/IconCache.h"

#include "ui_diagramItemRectDialog.h"

#include <QDialog>

#include <memory>

DiagramItemRect::DiagramItemRect(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    setUp();
}

DiagramItemRect::DiagramItemRect(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    setUp();
}

DiagramItemRect::DiagramItemRect(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent)
    : QGraphicsRectItem(x, y, w, h, parent)
{
    setUp();
}

DiagramItemRect::~DiagramItemRect() = default;

// Runs from within the constructors, so the virtual tooltipText call reaches this class's version
// even when a derived item is being built; a derived class with another kind word has to set the
// tooltip again.
void DiagramItemRect::setUp()
{
    setPen(ShapeDialogTransfer::initialPen());
    setDrawingItemFlags(*this);
    // Ties the DiagramItem part of this object to its QGraphicsItem part before the item can be
    // registered.
    _item = this;
    setToolTip(tooltipText(boundingRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/recttool.png")));
}

QString DiagramItemRect::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Rectangle in (X:"), rect);
}

// Needs a form already set up. The buttons are destroyed with their dialog, which ends these
// connections, so opening the dialog again does not make a click fire twice.
void DiagramItemRect::connectDialog()
{
    connect(_ui->brushColorButton, &QPushButton::clicked, this, &DiagramItemRect::showBrushColorDialog);
    connect(_ui->penColorButton, &QPushButton::clicked, this, &DiagramItemRect::showPenColorDialog);
    connect(_ui->fillBrushColorButton, &QPushButton::clicked, this, &DiagramItemRect::showFillColorDialog);
}

void DiagramItemRect::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(*_ui));
    _penColor.load(pen().color());
}

void DiagramItemRect::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(*_ui), _penColor));
}

void DiagramItemRect::penBrushToDialog()
{
    ShapeDialogTransfer::brushToDialog(pen().brush(), _ui->brushStyleComboBox, _ui->brushColorButton);
    _brushColor.load(pen().brush().color());
}

// QPen::brush returns a copy, so the brush is changed on a local pen that is then set back. In
// showDialog this follows dialogToPen and builds on the pen stored there; QPen keeps its colour in
// its brush, so the order of the two matters.
void DiagramItemRect::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _ui->brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramItemRect::fillToDialog()
{
    ShapeDialogTransfer::brushToDialog(brush(), _ui->fillBrushStyleComboBox, _ui->fillBrushColorButton);
    _fillColor.load(brush().color());
}

void DiagramItemRect::dialogToFill()
{
    setBrush(ShapeDialogTransfer::dialogToBrush(brush(), _ui->fillBrushStyleComboBox, _fillColor));
}

QRectF DiagramItemRect::sceneRect() const
{
    return cornersToScene(rect());
}

QRectF DiagramItemRect::localRect() const
{
    return rect();
}

void DiagramItemRect::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// The caller receives a new item without a parent and has to place it. Each link keeps its
// direction: for a link from A to this item, the other end is A and the new link runs from A to
// the copy. Empty link slots and links lacking an other end are skipped.
DiagramItem *DiagramItemRect::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemRect(rect(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    // Only the links there now: the new ones join this item's list too.
    const std::size_t linkCount = links.size();
    // An index stays usable if the list grows during the loop, where iterators could be
    // invalidated.
    for (std::size_t i = 0; i < linkCount; ++i) {
        DiagramLink *link = links[i];
        if (!link)
            continue;
        const bool fromHere = link->from() == this;
        DiagramItem *other = fromHere ? link->to() : link->from();
        if (!other)
            continue;
        auto *newLink = fromHere ? new DiagramLink(copy, other, link->diagramScene())
                                 : new DiagramLink(other, copy, link->diagramScene());
        if (DiagramScene *scene = link->diagramScene()) {
            scene->addItem(newLink);
            scene->addDiagramItem(newLink);
        }
    }
    copy->setPen(pen());
    copy->setBrush(brush());
    return copy;
}

// Gives outside callers a way to the protected itemChange; the call is virtual, so overrides run
// too, and the result is dropped.
void DiagramItemRect::itemChangeHook(QGraphicsItem::GraphicsItemChange change, const QVariant &value)
{
    itemChange(change, value);
}

// Leaves the pen itself alone: the pick goes to _brushColor, which dialogToPenBrush reads on
// acceptance. Without an open form a null button is passed.
void DiagramItemRect::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _ui ? _ui->brushColorButton : nullptr);
}

void DiagramItemRect::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _ui ? _ui->penColorButton : nullptr);
}

void DiagramItemRect::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor, _ui ? _ui->fillBrushColorButton : nullptr);
}

void DiagramItemRect::showDialog()
{
    auto dialog = std::make_unique<QDialog>();
    auto form = std::make_unique<Ui_diagramItemRectDialog>();
    setDialog(dialog.get());
    _ui = form.get();
    _ui->setupUi(dialog.get());
    connectDialog();
    geometryToDialog();
    penToDialog();
    penBrushToDialog();
    fillToDialog();
    DiagramDialogDefault::showDialog();
    if (Prompts::current().execDialog(*dialog) == QDialog::Accepted) {
        dialogToGeometry();
        dialogToPen();
        dialogToPenBrush();
        dialogToFill();
        update();
    }
    // Both pointers are cleared before the two local owners are destroyed at the end of the scope,
    // so none is left dangling.
    _ui = nullptr;
    setDialog(nullptr);
}

void DiagramItemRect::geometryToDialog()
{
    ShapeDialogTransfer::rectToFields(*this, rect(), {_ui->rectX, _ui->rectY, _ui->rectW, _ui->rectH});
}

void DiagramItemRect::dialogToGeometry()
{
    // The fields show the corner in scene coordinates while the item stores item coordinates,
    // hence the item itself is passed along for the conversion.
    setRect(ShapeDialogTransfer::fieldsToRect(*this, rect(), {_ui->rectX, _ui->rectY, _ui->rectW, _ui->rectH}));
    setToolTip(tooltipText(sceneRect()));
    // Links join the centres, which a new geometry moves.
    updateLinks();
}

void DiagramItemRect::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemRect::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt reports this change after the new position is applied, so sceneRect already gives the new
    // place. It is sent only to items that have the ItemSendsGeometryChanges flag.
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsRectItem::itemChange(change, value);
}
