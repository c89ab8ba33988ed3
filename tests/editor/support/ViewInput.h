#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_VIEWINPUT_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_VIEWINPUT_H

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <Qt>

class QGraphicsView;

namespace vaxlor::test {

/// A mouse on a graphics view's viewport, delivered as the window system
/// delivers it: through the application, which drops a move without a held
/// button when the viewport does not track the pointer. Positions are scene
/// points; the view maps them to its pixels.
class ViewPointer {
public:
    explicit ViewPointer(QGraphicsView &view)
        : _view(view)
    {
    }

    void press(const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton);
    void release(const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPointF &scenePos, Qt::MouseButton button = Qt::LeftButton);
    /// With whatever button is held, none between clicks.
    void move(const QPointF &scenePos);
    /// The scene point that the view's pixel nearest to scenePos stands for,
    /// which is where the scene sees the pointer.
    QPointF seen(const QPointF &scenePos) const;

private:
    void send(QEvent::Type type, const QPointF &scenePos, Qt::MouseButton button);

    QGraphicsView &_view;
    Qt::MouseButtons _held;
};

} // namespace vaxlor::test

#endif
