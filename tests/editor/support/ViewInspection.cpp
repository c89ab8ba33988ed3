/*
 * Measures what a graphics view shows by mapping between scene, viewport and window coordinates.
 * The pixel count reads a grab of the window, so the window has to be shown first.
 */
#include "editor/support/ViewInspection.h"

#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace vaxlor::test {

bool showOnScreen(QWidget &window)
{
    window.resize(1200, 900);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

QRectF visibleSceneArea(const QGraphicsView &view)
{
    return view.mapToScene(view.viewport()->rect()).boundingRect();
}

int paintedPixels(const QGraphicsView &view, const QRectF &sceneArea)
{
    QWidget *window = view.window();
    // The offscreen platform grabs its backing store: what was painted last.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QRect inViewport = view.mapFromScene(sceneArea).boundingRect() & view.viewport()->rect();
    // The grab covers the whole window, so the viewport rectangle is shifted to window
    // coordinates. Clipping to the image keeps pixel() in range, and an empty intersection counts
    // 0.
    const QRect inWindow = inViewport.translated(view.viewport()->mapTo(window, QPoint(0, 0))) & shown.rect();
    int painted = 0;
    for (int y = inWindow.top(); y <= inWindow.bottom(); ++y) {
        for (int x = inWindow.left(); x <= inWindow.right(); ++x)
            painted += shown.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return painted;
}

} // namespace vaxlor::test
