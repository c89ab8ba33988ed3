/*
 * Turns scene points into mouse events for a view's viewport. Press, release and move all end in
 * send, which attaches the set of held buttons that press and release keep up to date.
 */
#include "editor/support/ViewInput.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

namespace vaxlor::test {

void ViewPointer::send(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button)
{
    QWidget *viewport = _view.viewport();
    const QPoint at = _view.mapFromScene(scenePos);
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, _held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void ViewPointer::press(const QPointF &scenePos, Qt::MouseButton button)
{
    // Qt reports a button as held during its own press and no longer during its release, so the
    // set changes before the event goes out.
    _held |= button;
    send(QEvent::MouseButtonPress, scenePos, button);
}

void ViewPointer::release(const QPointF &scenePos, Qt::MouseButton button)
{
    _held &= ~Qt::MouseButtons(button);
    send(QEvent::MouseButtonRelease, scenePos, button);
}

void ViewPointer::click(const QPointF &scenePos, Qt::MouseButton button)
{
    press(scenePos, button);
    release(scenePos, button);
}

void ViewPointer::move(const QPointF &scenePos)
{
    send(QEvent::MouseMove, scenePos, Qt::NoButton);
}

QPointF ViewPointer::seen(const QPointF &scenePos) const
{
    return _view.mapToScene(_view.mapFromScene(scenePos));
}

} // namespace vaxlor::test
