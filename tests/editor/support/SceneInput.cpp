/*
 * Builds Qt scene events by hand and sends them straight to a QGraphicsScene, so no view is
 * needed. The mouse functions all pass through sendMouse, which fills in positions and buttons to
 * suit the event type. Pointer adds a memory of the last position on top of that. Delivery is
 * synchronous: the scene has handled the event when a call returns.
 */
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
    // Without a view the scene position doubles as the screen position, rounded to whole pixels:
    // (10.6, 3.2) becomes (11, 3).
    event.setScreenPos(input.scenePos.toPoint());
    // No button causes a move, so the input's button appears only in buttons(), as held down. A
    // release is the reverse: it names the button but holds none.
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
    // Key events start out accepted, so false means that a handler ignored this one.
    return event.isAccepted();
}

bool releaseKey(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

void Pointer::send(QEvent::Type type, const QPointF &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    sendMouse(_scene, type, MouseInput{pos, button, modifiers, _last});
    // Updated after sending, so handlers see the earlier point: a press at (10, 10) and a move to
    // (30, 10) give the move a last position of (10, 10). The first event reports (0, 0).
    _last = pos;
}

void Pointer::press(const QPointF &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    send(QEvent::GraphicsSceneMousePress, pos, button, modifiers);
}

void Pointer::release(const QPointF &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    send(QEvent::GraphicsSceneMouseRelease, pos, button, modifiers);
}

void Pointer::click(const QPointF &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    press(pos, button, modifiers);
    release(pos, button, modifiers);
}

void Pointer::move(const QPointF &pos, Qt::KeyboardModifiers modifiers)
{
    // Reports no held button, even between press and release; moveMouse with its default input
    // reports the left one.
    send(QEvent::GraphicsSceneMouseMove, pos, Qt::NoButton, modifiers);
}

void Pointer::doubleClick(const QPointF &pos, Qt::MouseButton button)
{
    // Sends the double click alone, without the press and release that come before it from a real
    // mouse.
    send(QEvent::GraphicsSceneMouseDoubleClick, pos, button, Qt::NoModifier);
}

} // namespace vaxlor::test
