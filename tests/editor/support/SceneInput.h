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

/// A mouse on a scene that remembers where it was, so every event carries
/// the previous position as a view would give it.
class Pointer {
public:
    explicit Pointer(QGraphicsScene &scene)
        : _scene(scene)
    {
    }

    void press(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void release(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Press and release at one point.
    void click(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton);

private:
    void send(QEvent::Type type, const QPointF &pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    QGraphicsScene &_scene;
    QPointF _last;
};

} // namespace vaxlor::test

#endif
