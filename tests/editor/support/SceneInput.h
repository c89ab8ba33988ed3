#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_SCENEINPUT_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_SCENEINPUT_H

#include <QEvent>
#include <QPointF>
#include <Qt>

class QGraphicsScene;

namespace vaxlor::test {

/// Synthetic input delivered to a scene as a view would deliver it.
struct MouseInput {
    QPointF scenePos;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    /// The position of the event before (what the status bar shows).
    QPointF lastScenePos;
};

void sendMouse(QGraphicsScene &scene, QEvent::Type type, const MouseInput &input);
void pressMouse(QGraphicsScene &scene, const MouseInput &input);
void moveMouse(QGraphicsScene &scene, const MouseInput &input);
void releaseMouse(QGraphicsScene &scene, const MouseInput &input);
void doubleClickMouse(QGraphicsScene &scene, const MouseInput &input);
/// Asks for the context menu at a scene point.
void contextMenu(QGraphicsScene &scene, const QPointF &scenePos);
/// Whether the scene accepted the key.
bool pressKey(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool releaseKey(QGraphicsScene &scene, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace vaxlor::test

#endif
