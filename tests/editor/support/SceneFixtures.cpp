#include "editor/support/SceneFixtures.h"

#include <QCoreApplication>
#include <QEvent>

namespace vaxlor::test {

void activate(QGraphicsScene &scene)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activation);
}

} // namespace vaxlor::test
