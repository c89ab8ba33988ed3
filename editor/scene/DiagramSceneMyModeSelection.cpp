// Handlers of the selection, deletion and transformation modes (0 to 5): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.

#include "scene/DiagramSceneMyMode.h"

#include "items/ArcItemParts.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSet>
#include <QSignalBlocker>

#include <cmath>
#include <optional>
#include <utility>

namespace {

/// Lets the links of an item follow its new transform as they follow a
/// move: the items pass on moves only (a node to the links of its ports too).
void linksFollow(QGraphicsItem &item)
{
    auto *scene = qobject_cast<DiagramScene *>(item.scene());
    DiagramItem *changed = scene ? scene->findDiagramItem(&item) : nullptr;
    if (!changed)
        return;
    changed->itemChangeHook(QGraphicsItem::ItemPositionHasChanged, item.pos());
    for (std::size_t i = 0; i < changed->links.size(); ++i) {
        if (DiagramLink *link = changed->links[i])
            link->updateNodes();
    }
}

/// Applies a change of the item's own transform about the point of the item
/// that shows at the centre of its scene bounding rectangle, so the item
/// stays where it is seen whatever position and transform it already has.
/// A change that would leave the transform without inverse (a scale by
/// zero) is not made: the item could not be picked again, and a project
/// cannot keep it.
template <typename Change>
QPointF transformAboutVisibleCentre(QGraphicsItem &item, Change change)
{
    const QPointF centre = item.sceneBoundingRect().center();
    const QPointF pivot = item.mapFromScene(centre);
    QTransform transform = item.transform();
    transform.translate(pivot.x(), pivot.y());
    change(transform);
    transform.translate(-pivot.x(), -pivot.y());
    if (transform.isInvertible()) {
        item.setTransform(transform);
        linksFollow(item);
    }
    return centre;
}

void scaleAboutVisibleCentre(QGraphicsItem &item, qreal sx, qreal sy)
{
    transformAboutVisibleCentre(item, [sx, sy](QTransform &transform) { transform.scale(sx, sy); });
}

QPointF rotateAboutVisibleCentre(QGraphicsItem &item, qreal degrees)
{
    return transformAboutVisibleCentre(item,
                                       [degrees](QTransform &transform) { transform.rotate(degrees, Qt::ZAxis); });
}

/// The step of an arrow key in move mode; none for other keys and modifiers.
QPointF moveStep(int key, Qt::KeyboardModifiers modifiers)
{
    qreal step = 0;
    if (modifiers == Qt::NoModifier)
        step = 1;
    else if (modifiers == Qt::ShiftModifier)
        step = 0.1;
    else if (modifiers == Qt::ControlModifier)
        step = 10;
    switch (key) {
    case Qt::Key_Left:
        return QPointF(-step, 0);
    case Qt::Key_Right:
        return QPointF(step, 0);
    case Qt::Key_Up:
        return QPointF(0, -step);
    case Qt::Key_Down:
        return QPointF(0, step);
    default:
        return QPointF();
    }
}

/// The factors of a key in scale mode; (1, 1) for other keys.
std::pair<qreal, qreal> scaleFactors(int key, Qt::KeyboardModifiers modifiers)
{
    qreal grow = 1.01;
    qreal shrink = 0.99;
    if (modifiers == Qt::ShiftModifier) {
        grow = 1.001;
        shrink = 0.999;
    } else if (modifiers == Qt::ControlModifier) {
        grow = 1.1;
        shrink = 0.9;
    }
    switch (key) {
    case Qt::Key_Up:
        return {1, grow};
    case Qt::Key_Down:
        return {1, shrink};
    case Qt::Key_Right:
        return {grow, 1};
    case Qt::Key_Left:
        return {shrink, 1};
    case Qt::Key_Plus:
        return {grow, grow};
    case Qt::Key_Minus:
        return {shrink, shrink};
    default:
        return {1, 1};
    }
}

/// What a selection band has to hold of an item: what is drawn of lines,
/// links and paths, whose bounding rectangle also holds the margin around
/// them where the pointer picks them, and the bounding rectangle of anything
/// else. A group holds what its members draw.
QRectF drawnSceneRect(const QGraphicsItem &item)
{
    if (const auto *line = dynamic_cast<const DiagramItemLine *>(&item))
        return item.mapRectToScene(line->drawnRect());
    if (const auto *path = dynamic_cast<const DiagramItemPath *>(&item))
        return item.mapRectToScene(path->drawnRect());
    if (dynamic_cast<const QGraphicsItemGroup *>(&item)) {
        QRectF drawn;
        for (const QGraphicsItem *member : item.childItems())
            drawn = drawn.united(drawnSceneRect(*member));
        return drawn;
    }
    return item.sceneBoundingRect();
}

/// Edges included: a straight line lies on its own bounds.
bool holds(const QRectF &area, const QRectF &rect)
{
    return area.left() <= rect.left() && rect.right() <= area.right() && area.top() <= rect.top()
           && rect.bottom() <= area.bottom();
}

} // namespace

bool DiagramSceneMyMode::mouseInMode(int mode) const
{
    return _scene && _mouseEvent && this->mode() == mode;
}

bool DiagramSceneMyMode::keyInMode(int mode) const
{
    return _scene && _keyEvent && this->mode() == mode;
}

QPointF DiagramSceneMyMode::pointerPos() const
{
    return _mouseEvent ? _mouseEvent->scenePos() : QPointF();
}

Qt::KeyboardModifiers DiagramSceneMyMode::mouseModifiers() const
{
    return _mouseEvent ? _mouseEvent->modifiers() : Qt::KeyboardModifiers();
}

bool DiagramSceneMyMode::bothPicked() const
{
    return _pickedItem && _pickedDiagramItem;
}

bool DiagramSceneMyMode::isMovable(QGraphicsItem *item) const
{
    return item && !item->parentItem() && !isLink(item);
}

std::vector<QGraphicsItem *> DiagramSceneMyMode::moveTargets() const
{
    if (bothPicked()) {
        if (isMovable(_pickedItem))
            return {_pickedItem};
        return {};
    }
    std::vector<QGraphicsItem *> targets;
    for (QGraphicsItem *item : _scene->selectedItems()) {
        if (isMovable(item))
            targets.push_back(item);
    }
    return targets;
}

void DiagramSceneMyMode::pressSelection()
{
    if (!mouseInMode(EditingMode::Selection))
        return;
    const Qt::KeyboardModifiers modifiers = mouseModifiers();
    const bool left = _button == Qt::LeftButton;
    if (modifiers == Qt::NoModifier) {
        resetPick();
        if (left) {
            pickItem();
            _scene->clearSelection();
            if (_pickedItem)
                _pickedItem->setSelected(true);
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (left) {
            pickItem();
            if (_pickedItem)
                _pickedItem->setSelected(!_pickedItem->isSelected());
        }
    } else if (modifiers == Qt::ShiftModifier) {
        if (left) {
            storePressPos();
            deleteTempRect();
            _scene->tempRect = new QGraphicsRectItem(QRectF(pointerPos(), QSizeF(0, 0)));
            _scene->tempRect->setPen(_drawPen);
            _scene->addItem(_scene->tempRect);
        }
    } else if (modifiers == Qt::MetaModifier) {
        if (!left) {
            _cycleIndex = 0;
            return;
        }
        const QList<QGraphicsItem *> stack = _scene->items(pointerPos());
        for (QGraphicsItem *item : stack)
            item->setSelected(false);
        if (_cycleIndex < stack.size())
            stack.at(_cycleIndex)->setSelected(true);
        ++_cycleIndex;
        qDebug() << "There was : " << stack.size() << " item(s) ";
        return;
    } else {
        return;
    }
    _cycleIndex = 0;
}

void DiagramSceneMyMode::moveSelection()
{
    if (!mouseInMode(EditingMode::Selection) || !_scene->tempRect)
        return;
    if (mouseModifiers() != Qt::ShiftModifier) {
        resetPick();
        deleteTempRect();
        return;
    }
    const QRectF band = _scene->tempRect->rect();
    const QPointF pos = pointerPos();
    _scene->tempRect->setRect(band.x(), band.y(), pos.x() - band.x(), pos.y() - band.y());
    _scene->tempRect->setPen(_drawPen);
}

void DiagramSceneMyMode::releaseSelection()
{
    if (!mouseInMode(EditingMode::Selection))
        return;
    if (mouseModifiers() != Qt::ShiftModifier) {
        resetPick();
        deleteTempRect();
        return;
    }
    if (_button != Qt::LeftButton)
        return;
    const QPointF p = _scene->pressPos;
    const QPointF q = pointerPos();
    const QRectF area(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::abs(p.x() - q.x()),
                      std::abs(p.y() - q.y()));
    deleteTempRect();
    selectDrawnWithin(area);
}

void DiagramSceneMyMode::selectDrawnWithin(const QRectF &area)
{
    const QList<QGraphicsItem *> before = _scene->selectedItems();
    {
        // One selectionChanged for the whole band, as setSelectionArea gives.
        const QSignalBlocker quiet(_scene);
        _scene->clearSelection();
        for (QGraphicsItem *item : _scene->items(area, Qt::IntersectsItemBoundingRect)) {
            if ((item->flags() & QGraphicsItem::ItemIsSelectable) && holds(area, drawnSceneRect(*item)))
                item->setSelected(true);
        }
    }
    const QList<QGraphicsItem *> after = _scene->selectedItems();
    if (QSet<QGraphicsItem *>(before.begin(), before.end()) != QSet<QGraphicsItem *>(after.begin(), after.end()))
        emit _scene->selectionChanged();
}

void DiagramSceneMyMode::doubleClickSelection()
{
    if (!mouseInMode(EditingMode::Selection))
        return;
    if (DiagramItem *item = _scene->findDiagramItemAt(_mouseEvent->lastScenePos())) {
        arcOwning(*item).showDialog();
        return;
    }
    for (QGraphicsItem *selected : _scene->selectedItems()) {
        if (DiagramItem *item = _scene->findDiagramItem(selected))
            item->showDialog();
    }
}

DiagramItem &DiagramSceneMyMode::arcOwning(DiagramItem &item) const
{
    // The token marks, box and arrow strokes of a place or relay station are
    // registered items of their own, but the user sees them as the arc.
    QGraphicsItem *part = item.graphicsItem();
    QGraphicsItem *parent = part ? part->parentItem() : nullptr;
    if (!dynamic_cast<ArcItemParts *>(parent))
        return item;
    DiagramItem *arc = _scene->findDiagramItem(parent);
    return arc ? *arc : item;
}

void DiagramSceneMyMode::keyPressSelection()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseSelection()
{
}

void DiagramSceneMyMode::pressDelete()
{
}

void DiagramSceneMyMode::moveDelete()
{
}

void DiagramSceneMyMode::releaseDelete()
{
    if (!_scene || !_mouseEvent || (mode() != EditingMode::Selection && mode() != EditingMode::Delete))
        return;
    if (_button != Qt::MiddleButton)
        return;
    const Qt::KeyboardModifiers modifiers = mouseModifiers();
    if (modifiers == Qt::NoModifier) {
        QGraphicsItem *target = _scene->itemAt(pointerPos(), QTransform());
        if (!target)
            return;
        // A child (a port, a group member, an arrow stroke) goes only with
        // its parent.
        if (_scene->findDiagramItemAt(pointerPos()) && !target->parentItem())
            _scene->deleteItem(target);
        resetPick();
    } else if (modifiers == Qt::ControlModifier) {
        deleteSelectedTopLevelItems();
    }
}

void DiagramSceneMyMode::deleteSelectedTopLevelItems()
{
    QList<QGraphicsItem *> doomed;
    for (QGraphicsItem *item : _scene->selectedItems()) {
        if (!item->parentItem())
            doomed.append(item);
    }
    _scene->deleteItems(doomed);
    resetPick();
}

void DiagramSceneMyMode::doubleClickDelete()
{
}

void DiagramSceneMyMode::keyPressDelete()
{
    // Any key deletes: this mode has no menu entry and no other use of keys.
    if (keyInMode(EditingMode::Delete))
        deleteSelectedTopLevelItems();
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseDelete()
{
}

std::optional<QPointF> DiagramSceneMyMode::pointerStep()
{
    const QPointF now = pointerPos();
    const std::optional<QPointF> previous = std::exchange(_pointerReference, now);
    if (!previous)
        return std::nullopt;
    return now - *previous;
}

bool DiagramSceneMyMode::holdsKey(const QKeyEvent &event) const
{
    return mode() == EditingMode::Scale
           && scaleFactors(event.key(), event.modifiers()) != std::pair<qreal, qreal>(1, 1);
}

void DiagramSceneMyMode::pressTransformTool(int mode)
{
    if (!mouseInMode(mode))
        return;
    pointerStep();
    if (mouseModifiers() != Qt::NoModifier)
        return;
    if (_button == Qt::LeftButton) {
        pickItem();
    } else if (_button == Qt::RightButton || _button == Qt::MiddleButton) {
        resetPick();
        _scene->clearSelection();
    }
}

void DiagramSceneMyMode::pressMove()
{
    pressTransformTool(EditingMode::Move);
}

void DiagramSceneMyMode::moveMove()
{
    if (!mouseInMode(EditingMode::Move))
        return;
    const std::optional<QPointF> displacement = pointerStep();
    if (!displacement)
        return;
    for (QGraphicsItem *item : moveTargets())
        item->setPos(item->pos() + *displacement);
}

void DiagramSceneMyMode::releaseMove()
{
}

void DiagramSceneMyMode::doubleClickMove()
{
}

void DiagramSceneMyMode::keyPressMove()
{
    if (keyInMode(EditingMode::Move)) {
        const QPointF step = moveStep(_keyEvent->key(), _keyEvent->modifiers());
        for (QGraphicsItem *item : moveTargets())
            item->setPos(item->pos() + step);
    }
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseMove()
{
}

void DiagramSceneMyMode::pressScale()
{
    pressTransformTool(EditingMode::Scale);
}

void DiagramSceneMyMode::moveScale()
{
    if (!mouseInMode(EditingMode::Scale))
        return;
    const std::optional<QPointF> step = pointerStep();
    if (!step)
        return;
    // Leftwards enlarges, rightwards shrinks.
    const qreal factor = 1 - 0.01 * step->x();
    for (QGraphicsItem *item : _scene->selectedItems())
        scaleAboutVisibleCentre(*item, factor, factor);
}

void DiagramSceneMyMode::releaseScale()
{
}

void DiagramSceneMyMode::doubleClickScale()
{
}

void DiagramSceneMyMode::keyPressScale()
{
    if (keyInMode(EditingMode::Scale)) {
        const auto [sx, sy] = scaleFactors(_keyEvent->key(), _keyEvent->modifiers());
        for (QGraphicsItem *item : _scene->selectedItems())
            scaleAboutVisibleCentre(*item, sx, sy);
    }
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseScale()
{
}

void DiagramSceneMyMode::pressRotate()
{
    pressTransformTool(EditingMode::Rotate);
}

void DiagramSceneMyMode::moveRotate()
{
    if (!mouseInMode(EditingMode::Rotate))
        return;
    const std::optional<QPointF> step = pointerStep();
    if (!step)
        return;
    const qreal degrees = step->x();
    if (!bothPicked()) {
        for (QGraphicsItem *item : _scene->selectedItems()) {
            const QPointF centre = rotateAboutVisibleCentre(*item, degrees);
            qDebug() << " Center  X: " << centre.x() << " Y: " << centre.y();
        }
        return;
    }
    // A member turns with its whole group, and the group stays picked.
    if (QGraphicsItemGroup *group = _pickedItem->group()) {
        _pickedItem = group;
        _pickedDiagramItem = _scene->findDiagramItemGroup(group);
    }
    const QPointF centre = rotateAboutVisibleCentre(*_pickedItem, degrees);
    const QRectF bounds = _pickedItem->sceneBoundingRect();
    qDebug() << "Scene bounding rect" << bounds;
    qDebug() << "Height : " << bounds.height() << " Width : " << bounds.width();
    qDebug() << " Center (invariant) X: " << centre.x() << " Y: " << centre.y();
}

void DiagramSceneMyMode::releaseRotate()
{
}

void DiagramSceneMyMode::doubleClickRotate()
{
}

void DiagramSceneMyMode::keyPressRotate()
{
    if (keyInMode(EditingMode::Rotate)) {
        qreal degrees = 0;
        if (_keyEvent->key() == Qt::Key_Plus)
            degrees = 1;
        else if (_keyEvent->key() == Qt::Key_Minus)
            degrees = -1;
        for (QGraphicsItem *item : _scene->selectedItems())
            rotateAboutVisibleCentre(*item, degrees);
    }
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseRotate()
{
}

void DiagramSceneMyMode::pressResetAllTransformations()
{
    if (!mouseInMode(EditingMode::ResetAllTransformations) || _button != Qt::LeftButton)
        return;
    pickItem();
    if (_pickedItem)
        _pickedItem->resetTransform();
}

void DiagramSceneMyMode::moveResetAllTransformations()
{
}

void DiagramSceneMyMode::releaseResetAllTransformations()
{
}

void DiagramSceneMyMode::doubleClickResetAllTransformations()
{
}

void DiagramSceneMyMode::keyPressResetAllTransformations()
{
    // Only the keypad's Enter: Return stays free for typing elsewhere.
    if (keyInMode(EditingMode::ResetAllTransformations) && _keyEvent->key() == Qt::Key_Enter) {
        for (QGraphicsItem *item : _scene->selectedItems())
            item->resetTransform();
    }
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseResetAllTransformations()
{
}
