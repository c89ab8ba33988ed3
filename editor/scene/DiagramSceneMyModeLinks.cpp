// Handlers of the link and dataflow-item modes (18 to 25): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
// The handlers still empty here are the tools' own work, built with them.

#include "scene/DiagramSceneMyMode.h"

#include "items/ArcWiring.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "items/ItemBinding.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QSignalBlocker>

#include <algorithm>

namespace {

bool isPlainLeftPress(const QGraphicsSceneMouseEvent *event)
{
    return event && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
}

/// The box of the node tools: 60 x 15 with its top-left corner at the press.
QRectF nodeBox(const QGraphicsSceneMouseEvent &event)
{
    return QRectF(event.scenePos(), QSizeF(60, 15));
}

/// Binds a node box drawn without a scene to the scene and its graph, then
/// adds and registers it with its ports, inputs first.
void placeNodeBox(DiagramScene &scene, DiagramItemComputation *item)
{
    item->setDiagramScene(&scene);
    item->createNodeVaxlorSimu();
    scene.addItem(item);
    scene.addDiagramItem(item);
    for (DiagramItemRect *port : item->inputs())
        scene.addDiagramItem(port);
    for (DiagramItemRect *port : item->outputs())
        scene.addDiagramItem(port);
}

/// Places a routing node drawn with the scene at the press, then adds and
/// registers it with its three ports in field order.
void placeRoutingNode(DiagramScene &scene, DiagramItemRoutingNode *item, const QPointF &at,
                      std::initializer_list<DiagramItemRect *> ports)
{
    item->setDiagramScene(&scene);
    item->setPos(at);
    scene.addItem(item);
    scene.addDiagramItem(item);
    for (DiagramItemRect *port : ports)
        scene.addDiagramItem(port);
}

void registerIfPresent(DiagramScene &scene, DiagramItem *part)
{
    if (part)
        scene.addDiagramItem(part);
}

/// Adds and registers a link-like item, then its parts that exist, in order.
template <typename... Parts>
void placeLinkItem(DiagramScene &scene, DiagramLink *item, Parts *...parts)
{
    item->setDiagramScene(&scene);
    scene.addItem(item);
    scene.addDiagramItem(item);
    (registerIfPresent(scene, parts), ...);
}

} // namespace

bool DiagramSceneMyMode::dropIfRefused(DiagramLink *arcItem) const
{
    // The model has said why (a joined port); a drawing it does not hold
    // would only mislead the analyses and the simulation.
    if (!ItemBinding::arcRefused(*arcItem, graphKind()))
        return false;
    delete arcItem;
    return true;
}

void DiagramSceneMyMode::pressTwoClickLink(int mode, const LinkFactory &create)
{
    if (!mouseInMode(mode) || mouseModifiers() != Qt::NoModifier)
        return;
    if (_button == Qt::MiddleButton) {
        cancelTwoClickLink();
        return;
    }
    if (_button != Qt::LeftButton)
        return;
    storePressPos();
    if (!_pickedItem) {
        if (_pickedDiagramItem)
            return;
        // The old band first, so that it is never what the click picks.
        deleteTempLine();
        if (joinsPorts(mode))
            pickPort();
        else
            pickItem();
        if (_pickedItem && _pickedDiagramItem) {
            _scene->tempLine = new QGraphicsLineItem(QLineF(pointerPos(), pointerPos()));
            _scene->tempLine->setPen(_drawPen);
            _scene->addItem(_scene->tempLine);
            // With the click, so that the moves that follow find it ready.
            if (SceneItemGrid::suits(*_scene))
                _hoverGrid.prepare(*_scene, _scene->tempLine);
        }
        return;
    }
    if (!_pickedDiagramItem)
        return;
    // Deletions through the scene clear the picks; an end unregistered in
    // any other way is not joined either.
    DiagramItem *to = _scene->findDiagramItem(_hoveredItem);
    const bool endsFit = !joinsPorts(mode) || (ArcWiring::isPort(_pickedDiagramItem) && ArcWiring::isPort(to));
    if (to && _scene->isRegistered(_pickedDiagramItem) && endsFit)
        create(_pickedDiagramItem, to);
    cancelTwoClickLink();
}

bool DiagramSceneMyMode::joinsPorts(int mode)
{
    return mode == EditingMode::Place || mode == EditingMode::RelayStation;
}

DiagramItem *DiagramSceneMyMode::registeredPort(QGraphicsItem *item) const
{
    DiagramItem *registered = _scene->findDiagramItem(item);
    return ArcWiring::isPort(registered) ? registered : nullptr;
}

void DiagramSceneMyMode::pickPort()
{
    if (_button != Qt::LeftButton || !_scene || !_mouseEvent)
        return;
    _pickedItem = nullptr;
    _pickedDiagramItem = nullptr;
    // A port often lies under the line of an arc that already leaves it.
    for (QGraphicsItem *item : _scene->items(_mouseEvent->scenePos())) {
        if (DiagramItem *port = registeredPort(item)) {
            _pickedItem = item;
            _pickedDiagramItem = port;
            return;
        }
    }
}

void DiagramSceneMyMode::moveTwoClickLink(int mode)
{
    if (!mouseInMode(mode) || !_scene->tempLine)
        return;
    QGraphicsLineItem *band = _scene->tempLine;
    band->setLine(QLineF(band->line().p1(), pointerPos()));
    band->setPen(_drawPen);
    bool onBand = false;
    QList<QGraphicsItem *> candidates = candidatesUnderPointer(band, onBand);
    if (joinsPorts(mode) && !candidates.isEmpty()) {
        const auto port = std::find_if(candidates.cbegin(), candidates.cend(),
                                       [this](QGraphicsItem *item) { return registeredPort(item) != nullptr; });
        if (port == candidates.cend()) {
            // Over an item that is no port: nothing to join, and nothing shown as if there were.
            _hoveredItem = nullptr;
            _scene->clearSelection();
            return;
        }
        candidates.move(static_cast<int>(port - candidates.cbegin()), 0);
    }
    if (!candidates.isEmpty())
        highlightCandidate(candidates.first());
    if (candidates.size() + (onBand ? 1 : 0) == 1)
        _scene->clearSelection();
}

QList<QGraphicsItem *> DiagramSceneMyMode::candidatesUnderPointer(const QGraphicsItem *band, bool &onBand)
{
    const QPointF at = pointerPos();
    if (SceneItemGrid::suits(*_scene)) {
        // A scene without index would walk all its items on every move.
        onBand = SceneItemGrid::isUnder(*band, at);
        return _hoverGrid.itemsAt(*_scene, at, band);
    }
    QList<QGraphicsItem *> candidates;
    onBand = false;
    for (QGraphicsItem *item : _scene->items(at)) {
        if (item == band)
            onBand = true;
        else
            candidates.append(item);
    }
    return candidates;
}

void DiagramSceneMyMode::highlightCandidate(QGraphicsItem *candidate)
{
    // The pointer mostly moves within one candidate: selecting the same
    // area again would cost a walk over every item of the scene per move.
    if (candidate == _hoveredItem && candidate->isSelected())
        return;
    _scene->clearSelection();
    _hoveredItem = candidate;
    // Qt counts a rectangle lying on the area's border as not contained: the
    // margin lets the candidate itself be selected, not only what it holds.
    QPainterPath area;
    area.addRect(candidate->sceneBoundingRect().adjusted(-1, -1, 1, 1));
    if (SceneItemGrid::suits(*_scene) && _scene->tempLine)
        selectWithin(area);
    else
        _scene->setSelectionArea(area, Qt::ReplaceSelection, Qt::ContainsItemBoundingRect);
    _scene->update(area.boundingRect());
}

void DiagramSceneMyMode::selectWithin(const QPainterPath &area)
{
    // setSelectionArea would walk every item of a scene without index.
    bool changed = false;
    {
        const QSignalBlocker quiet(_scene);
        for (QGraphicsItem *item : _hoverGrid.itemsWithin(*_scene, area, _scene->tempLine)) {
            if (!(item->flags() & QGraphicsItem::ItemIsSelectable))
                continue;
            changed = changed || !item->isSelected();
            item->setSelected(true);
        }
    }
    if (changed)
        emit _scene->selectionChanged();
}

void DiagramSceneMyMode::cancelTwoClickLink()
{
    deleteTempLine();
    resetPick();
    if (_scene)
        _scene->clearSelection();
}

void DiagramSceneMyMode::pressLink()
{
    pressTwoClickLink(EditingMode::Link, [this](DiagramItem *from, DiagramItem *to) {
        auto *link = new DiagramLink(from, to, _scene);
        link->setPen(_itemPen);
        addCreatedItem(link, link);
    });
}

void DiagramSceneMyMode::moveLink()
{
    moveTwoClickLink(EditingMode::Link);
}

void DiagramSceneMyMode::releaseLink()
{
}

void DiagramSceneMyMode::doubleClickLink()
{
}

void DiagramSceneMyMode::keyPressLink()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseLink()
{
}

void DiagramSceneMyMode::pressLinkArrow()
{
    pressTwoClickLink(EditingMode::LinkArrow, [this](DiagramItem *from, DiagramItem *to) {
        auto *arrow = new DiagramLinkArrow(from, to, _scene);
        arrow->setDiagramScene(_scene);
        arrow->setPen(_itemPen);
        addCreatedItem(arrow, arrow);
        for (DiagramItemLine *stroke :
             {arrow->fromArrowUP(), arrow->toArrowUP(), arrow->fromArrowDOWN(), arrow->toArrowDOWN()}) {
            if (stroke)
                _scene->addDiagramItem(stroke);
        }
    });
}

void DiagramSceneMyMode::moveLinkArrow()
{
    moveTwoClickLink(EditingMode::LinkArrow);
}

void DiagramSceneMyMode::releaseLinkArrow()
{
}

void DiagramSceneMyMode::doubleClickLinkArrow()
{
}

void DiagramSceneMyMode::keyPressLinkArrow()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseLinkArrow()
{
}

void DiagramSceneMyMode::pressTransition()
{
    if (mode() != EditingMode::Transition || !_scene || !isPlainLeftPress(_mouseEvent))
        return;
    placeNodeBox(*_scene, new DiagramItemComputation(nodeBox(*_mouseEvent), nullptr, nullptr));
}

void DiagramSceneMyMode::moveTransition()
{
}

void DiagramSceneMyMode::releaseTransition()
{
}

void DiagramSceneMyMode::doubleClickTransition()
{
}

void DiagramSceneMyMode::keyPressTransition()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseTransition()
{
}

void DiagramSceneMyMode::pressPlace()
{
    pressTwoClickLink(EditingMode::Place, [this](DiagramItem *from, DiagramItem *to) {
        auto *place = new DiagramItemPlace(from, to, _scene, nullptr);
        if (dropIfRefused(place))
            return;
        placeLinkItem(*_scene, place, place->toArrowUP(), place->toArrowDOWN(), place->circle());
    });
}

void DiagramSceneMyMode::movePlace()
{
    moveTwoClickLink(EditingMode::Place);
}

void DiagramSceneMyMode::releasePlace()
{
}

void DiagramSceneMyMode::doubleClickPlace()
{
}

void DiagramSceneMyMode::keyPressPlace()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleasePlace()
{
}

void DiagramSceneMyMode::pressSelect()
{
    if (mode() != EditingMode::Select || !_scene || !isPlainLeftPress(_mouseEvent))
        return;
    auto *item = new DiagramItemSelect(_scene, false, nullptr);
    placeRoutingNode(*_scene, item, _mouseEvent->scenePos(), {item->input(), item->output0(), item->output1()});
}

void DiagramSceneMyMode::moveSelect()
{
}

void DiagramSceneMyMode::releaseSelect()
{
}

void DiagramSceneMyMode::doubleClickSelect()
{
}

void DiagramSceneMyMode::keyPressSelect()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseSelect()
{
}

void DiagramSceneMyMode::pressMerge()
{
    if (mode() != EditingMode::Merge || !_scene || !isPlainLeftPress(_mouseEvent))
        return;
    auto *item = new DiagramItemMerge(_scene, false, nullptr);
    placeRoutingNode(*_scene, item, _mouseEvent->scenePos(), {item->input0(), item->input1(), item->output()});
}

void DiagramSceneMyMode::moveMerge()
{
}

void DiagramSceneMyMode::releaseMerge()
{
}

void DiagramSceneMyMode::doubleClickMerge()
{
}

void DiagramSceneMyMode::keyPressMerge()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseMerge()
{
}

void DiagramSceneMyMode::pressTransportationNode()
{
    if (mode() != EditingMode::TransportationNode || !_scene || !isPlainLeftPress(_mouseEvent))
        return;
    // Bound and wired like a transition, so relay stations drawn to it reach
    // its node.
    placeNodeBox(*_scene, new DiagramItemTransportation(nodeBox(*_mouseEvent), nullptr, nullptr));
}

void DiagramSceneMyMode::moveTransportationNode()
{
}

void DiagramSceneMyMode::releaseTransportationNode()
{
}

void DiagramSceneMyMode::doubleClickTransportationNode()
{
}

void DiagramSceneMyMode::keyPressTransportationNode()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseTransportationNode()
{
}

void DiagramSceneMyMode::pressRelayStation()
{
    pressTwoClickLink(EditingMode::RelayStation, [this](DiagramItem *from, DiagramItem *to) {
        auto *station = new DiagramItemRelayStation(from, to, _scene, nullptr);
        if (dropIfRefused(station))
            return;
        placeLinkItem(*_scene, station, station->toArrowUP(), station->toArrowDOWN(), station->rectangle(),
                      station->halfCircle(), station->fullCircle());
    });
}

void DiagramSceneMyMode::moveRelayStation()
{
    moveTwoClickLink(EditingMode::RelayStation);
}

void DiagramSceneMyMode::releaseRelayStation()
{
}

void DiagramSceneMyMode::doubleClickRelayStation()
{
}

void DiagramSceneMyMode::keyPressRelayStation()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseRelayStation()
{
}
