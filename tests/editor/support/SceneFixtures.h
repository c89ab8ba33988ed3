#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_SCENEFIXTURES_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_SCENEFIXTURES_H

#include "scene/DeletedItems.h"
#include "scene/DiagramItemTracker.h"

#include <QGraphicsScene>
#include <QString>

#include <vector>

class DiagramItemRect;
class DiagramScene;
class QRectF;
class QWidget;

namespace vaxlor::test {

/// A rectangle added to the scene and registered, as the rectangle tool leaves it.
DiagramItemRect *addRegisteredRect(DiagramScene &scene, const QRectF &rect);

/// Makes a scene without a view active, so that it has a focus item.
void activate(QGraphicsScene &scene);

/// Remembers every deletion it is told of.
class RecordingTracker : public DiagramItemTracker {
public:
    void itemsAboutToBeDeleted(const DeletedItems &items) override { deletions.push_back(items); }

    std::vector<DeletedItems> deletions;
};

/// The widget below root with that object name, failing the test when absent.
template <typename Widget>
Widget *child(const QWidget &root, const char *name);

} // namespace vaxlor::test

#include <QWidget>

#include <gtest/gtest.h>

template <typename Widget>
Widget *vaxlor::test::child(const QWidget &root, const char *name)
{
    auto *widget = root.findChild<Widget *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

#endif
