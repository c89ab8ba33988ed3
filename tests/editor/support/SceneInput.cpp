#include "editor/support/SceneInput.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace vaxlor::test {

void sendMouse(QGraphicsScene &scene, QEvent::Type type, const MouseInput &input)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(input.scenePos);
    event.setLastScenePos(input.lastScenePos);
    event.setScreenPos(input.scenePos.toPoint());
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : input.button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(input.button));
    event.setModifiers(input.modifiers);
    QCoreApplication::sendEvent(&scene, &event);
}

void pressMouse(QGraphicsScene &scene, const MouseInput &input)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, input);
}

void moveMouse(QGraphicsScene &scene, const MouseInput &input)
{
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, input);
}

void releaseMouse(QGraphicsScene &scene, const MouseInput &input)
{
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, input);
}

void doubleClickMouse(QGraphicsScene &scene, const MouseInput &input)
{
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, input);
}

void contextMenu(QGraphicsScene &scene, const QPointF &scenePos)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint());
    QCoreApplication::sendEvent(&scene, &event);
}

bool pressKey(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

bool releaseKey(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

} // namespace vaxlor::test
