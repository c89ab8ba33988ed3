#include "editor/support/SceneFixtures.h"

#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"

#include <QCoreApplication>
#include <QEvent>

namespace vaxlor::test {

DiagramItemRect *addRegisteredRect(DiagramScene &scene, const QRectF &rect)
{
    auto *item = new DiagramItemRect(rect);
    scene.addItem(item);
    scene.addDiagramItem(item);
    return item;
}

void activate(QGraphicsScene &scene)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activation);
}

} // namespace vaxlor::test
