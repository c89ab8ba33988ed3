// Handlers of the link and dataflow-item modes (18 to 25): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
// The handlers still empty here are the tools' own work, built with them.

#include "scene/DiagramSceneMyMode.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramScene.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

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

void DiagramSceneMyMode::pressTwoClickLink(int linkMode,
                                           const std::function<void(DiagramItem *, DiagramItem *)> &create)
{
    if (mode() != linkMode || !_scene || !_mouseEvent || _mouseEvent->modifiers() != Qt::NoModifier)
        return;
    if (_button == Qt::MiddleButton) {
        cancelTwoClickLink();
        return;
    }
    if (_button != Qt::LeftButton)
        return;
    storePressPos();
    if (!_pickedItem) {
        // A click on an item that is not registered keeps that pick alone:
        // left clicks then do nothing until a middle click.
        if (_pickedDiagramItem)
            return;
        pickItem();
        deleteTempLine();
        if (_pickedItem && _pickedDiagramItem && !_scene->tempLine) {
            const QPointF at = _mouseEvent->scenePos();
            _scene->tempLine = new QGraphicsLineItem(QLineF(at, at));
            _scene->tempLine->setPen(_drawPen);
            _scene->addItem(_scene->tempLine);
        }
        return;
    }
    if (!_pickedDiagramItem)
        return;
    DiagramItem *first = _pickedDiagramItem;
    DiagramItem *second = _scene->findDiagramItem(_hoveredItem);
    if (second)
        create(first, second);
    cancelTwoClickLink();
}

void DiagramSceneMyMode::moveTwoClickLink(int linkMode)
{
    if (mode() != linkMode || !_scene || !_scene->tempLine || !_mouseEvent)
        return;
    const QPointF at = _mouseEvent->scenePos();
    _scene->tempLine->setLine(QLineF(_scene->tempLine->line().p1(), at));
    _scene->tempLine->setPen(_drawPen);
    const QList<QGraphicsItem *> under = _scene->items(at);
    for (QGraphicsItem *item : under) {
        if (item == _scene->tempLine)
            continue;
        _scene->clearSelection();
        _hoveredItem = item;
        QPainterPath area;
        area.addRect(item->boundingRect());
        _scene->setSelectionArea(area, Qt::ReplaceSelection, Qt::ContainsItemBoundingRect);
        _scene->update(_scene->selectionArea().boundingRect());
        break;
    }
    if (under.size() == 1)
        _scene->clearSelection();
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
}

void DiagramSceneMyMode::moveLink()
{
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
}

void DiagramSceneMyMode::moveLinkArrow()
{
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
