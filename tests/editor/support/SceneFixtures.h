#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_SCENEFIXTURES_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_SCENEFIXTURES_H

#include "scene/DeletedItems.h"
#include "scene/DiagramItemTracker.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

class DiagramDialogInterface;
class DiagramItemRect;
class DiagramScene;
class QRectF;
class QWidget;

namespace vaxlor::test {

class ScriptedPrompts;
class TempDir;

/// The path of a file in a temporary directory, as the editor takes it.
QString pathIn(const TempDir &dir, const char *name);

using DialogEdit = std::function<void(QDialog &)>;

/// Opens an item's properties dialog, lets the edit work on it (fill its
/// fields, click its buttons) and ends it with the given result.
void editProperties(DiagramDialogInterface &item, ScriptedPrompts &prompts, const DialogEdit &edit,
                    int result = QDialog::Accepted);
/// An edit that leaves the dialog alone.
extern const DialogEdit leaveDialogAlone;
/// The text of a line edit of the dialog, and a new one typed into it.
QString fieldText(const QDialog &dialog, const char *name);
void setField(const QDialog &dialog, const char *name, const QString &text);
/// The entry selected in a combo of the dialog, and a new one.
int selectedEntry(const QDialog &dialog, const char *name);
void selectEntry(const QDialog &dialog, const char *name, int index);
/// Clicks a push button of the dialog.
void click(const QDialog &dialog, const char *name);

/// A rectangle added to the scene and registered, as the rectangle tool leaves it.
DiagramItemRect *addRegisteredRect(DiagramScene &scene, const QRectF &rect);

/// Makes a scene without a view active, so that it has a focus item.
void activate(QGraphicsScene &scene);

/// Collects the debug lines written while it lives.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    static QStringList &lines();

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler _previous;
};

/// Remembers every deletion it is told of.
class RecordingTracker : public DiagramItemTracker {
public:
    void itemsAboutToBeDeleted(const DeletedItems &items) override { deletions.push_back(items); }

    std::vector<DeletedItems> deletions;
};

/// The widget below root with that object name, failing the test when absent.
template <typename Widget>
Widget *child(const QWidget &root, const char *name);

/// The item added to the scene and registered with it, as a drawing tool
/// leaves it.
template <typename Item>
Item *registered(DiagramScene &scene, Item *item);

/// The registered items of one class (subclasses included), in registry order.
template <typename Item>
std::vector<Item *> registeredOf(const DiagramScene &scene);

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

#include "scene/DiagramScene.h"

template <typename Item>
Item *vaxlor::test::registered(DiagramScene &scene, Item *item)
{
    scene.addItem(item);
    item->setDiagramScene(&scene);
    scene.addDiagramItem(item);
    return item;
}

template <typename Item>
std::vector<Item *> vaxlor::test::registeredOf(const DiagramScene &scene)
{
    std::vector<Item *> found;
    for (DiagramItem *item : scene.diagramItems()) {
        if (auto *typed = dynamic_cast<Item *>(item))
            found.push_back(typed);
    }
    return found;
}

#endif
