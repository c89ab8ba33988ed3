#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_VIEWINSPECTION_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_VIEWINSPECTION_H

#include <QRectF>

class QGraphicsView;
class QWidget;

namespace vaxlor::test {

/// Shows the window at a size a user would have and waits until it is
/// painted; false when it never shows.
bool showOnScreen(QWidget &window);

/// The part of the scene that the view shows.
QRectF visibleSceneArea(const QGraphicsView &view);

/// How many pixels of the part of the scene area inside the view are not
/// white in what the window last painted on the screen: a change the view
/// was never told to paint is not there, unlike in a fresh rendering.
/// Call it after the events (the paint requests) were processed.
int paintedPixels(const QGraphicsView &view, const QRectF &sceneArea);

} // namespace vaxlor::test

#endif
