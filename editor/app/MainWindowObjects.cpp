// Objects menu: arrangement, grouping and properties.

#include "app/MainWindow.h"

#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The first three values move items along x, the last three along y. A new value needs a case in
// the switch below and, if it is horizontal, a place in the horizontal test.
enum class Alignment { Left, Center, Right, Top, Middle, Bottom };

/// Moves the selected top-level items that are not links (links follow their
/// ends) along one axis so that the edge or middle line of each scene
/// rectangle meets the reference taken over all of them before any moves.
void alignSelection(DiagramScene *scene, Alignment alignment)
{
    if (!scene)
        return;
    // Each rectangle is stored with its item before anything moves, so the shifts below are all
    // computed from the original layout.
    std::vector<std::pair<QGraphicsItem *, QRectF>> items;
    for (QGraphicsItem *item : scene->selectedItems()) {
        // A child is skipped because it moves along with its parent.
        if (item->parentItem() || scene->mode->isLink(item))
            continue;
        if (DiagramItem *diagramItem = scene->findDiagramItem(item))
            items.emplace_back(item, diagramItem->sceneRect());
    }
    // With no rectangle the extremes below would stay infinite.
    if (items.empty())
        return;
    // Starting from infinities lets the first rectangle set all four extremes, wherever it lies,
    // negative coordinates included.
    constexpr double huge = std::numeric_limits<double>::infinity();
    double left = huge;
    double top = huge;
    double right = -huge;
    double bottom = -huge;
    for (const auto &entry : items) {
        const QRectF &rect = entry.second;
        left = std::min(left, rect.x());
        top = std::min(top, rect.y());
        right = std::max(right, rect.x() + rect.width());
        bottom = std::max(bottom, rect.y() + rect.height());
    }
    const bool horizontal =
        alignment == Alignment::Left || alignment == Alignment::Center || alignment == Alignment::Right;
    for (const auto &[item, rect] : items) {
        double delta = 0.0;
        switch (alignment) {
        case Alignment::Left:
            // With left edges at 10 and 30, left is 10 and the shifts are 0 and -20.
            delta = left - rect.x();
            break;
        case Alignment::Right:
            delta = right - (rect.x() + rect.width());
            break;
        case Alignment::Center:
            // The sum of left and right edge, halved, is the item's centre. For spans 10..30 and
            // 50..90 the reference is 50 and the centres are 20 and 70, so the shifts are +30 and
            // -20.
            delta = (left + right) * 0.5 - (rect.x() + rect.x() + rect.width()) * 0.5;
            break;
        case Alignment::Top:
            delta = top - rect.y();
            break;
        case Alignment::Bottom:
            delta = bottom - (rect.y() + rect.height());
            break;
        case Alignment::Middle:
            delta = (top + bottom) * 0.5 - (rect.y() + rect.y() + rect.height()) * 0.5;
            break;
        }
        // The shift is measured in scene coordinates while pos() is in the parent's. The two agree
        // here because only items without a parent were collected.
        item->setPos(item->pos() + (horizontal ? QPointF(delta, 0.0) : QPointF(0.0, delta)));
    }
}

} // namespace

// Restacks only the first item of the selection, relative to the items it collides with; the
// others keep their z value.
void MainWindow::stepZValue(double step)
{
    if (!_scene)
        return;
    const QList<QGraphicsItem *> selection = _scene->selectedItems();
    if (selection.isEmpty())
        return;
    QGraphicsItem *item = selection.first();
    // Zero is both the starting level and the result when nothing collides, so items below zero do
    // not count at first.
    double z = 0.0;
    // Qt lists the colliding items from the top down; the walk order is what
    // gives a negative step its result.
    for (const QGraphicsItem *other : item->collidingItems()) {
        // Each hit changes the level that the next item is compared with. For colliding values 2,
        // 1, 0 a step of 1 gives 3 and stops there, while a step of -1 goes 1, 0, -1 and ends
        // below all three.
        if (other->zValue() >= z)
            z = other->zValue() + step;
    }
    item->setZValue(z);
}

void MainWindow::onMenuObjectsSendToBack()
{
    log(QStringLiteral("onMenuObjectsSendToBack()\n"));
    stepZValue(-1.0);
}

void MainWindow::onMenuObjectsBringToFront()
{
    log(QStringLiteral("onMenuObjectsBringToFront()\n"));
    stepZValue(1.0);
}

void MainWindow::onMenuObjectsSendBackwards()
{
    log(QStringLiteral("onMenuObjectsSendBackwards()\n"));
    // The small step stops sooner than -1.0 does: over colliding values 2, 1, 0 it gives 1.9, just
    // under the topmost, since 1 and 0 are then below the level.
    stepZValue(-0.1);
}

void MainWindow::onMenuObjectsBringForwards()
{
    log(QStringLiteral("onMenuObjectsBringForwards()\n"));
    stepZValue(0.1);
}

void MainWindow::onMenuObjectsProperties()
{
    log(QStringLiteral("onMenuObjectsProperties()\n"));
    if (_scene)
        _scene->showItemProperties();
}

void MainWindow::onMenuObjectsGroup()
{
    log(QStringLiteral("onMenuObjectsGroup()\n"));
    if (!_scene)
        return;
    // Only items without a parent: a port or a stroke never leaves its owner.
    QList<QGraphicsItem *> members;
    for (QGraphicsItem *item : _scene->selectedItems()) {
        if (!item->parentItem())
            members.append(item);
    }
    // Fewer than two members make no group, and the scene is left unchanged.
    if (members.size() < 2)
        return;
    auto *group = new DiagramItemGroup;
    group->setDiagramScene(_scene);
    for (QGraphicsItem *member : members)
        group->addToGroup(member);
    // Adding the group to the scene also hands over its ownership, so it is not deleted here. The
    // two calls after it enter the group in the diagram's own registers.
    _scene->addItem(group);
    _scene->addDiagramItem(group);
    _scene->addDiagramItemGroup(group);
}

void MainWindow::onMenuObjectsUnGroup()
{
    log(QStringLiteral("onMenuObjectsUnGroup()\n"));
    if (!_scene)
        return;
    DiagramItemGroup::dissolve(*_scene, DiagramItemGroup::selectedGroups(*_scene));
}

void MainWindow::onMenuObjectsAlignLeft()
{
    log(QStringLiteral("onMenuObjectsAlignLeft()\n"));
    // The scene may be null here and in the other alignment commands; alignSelection checks it.
    alignSelection(_scene, Alignment::Left);
}

void MainWindow::onMenuObjectsAlignCenter()
{
    log(QStringLiteral("onMenuObjectsAlignCenter()\n"));
    alignSelection(_scene, Alignment::Center);
}

void MainWindow::onMenuObjectsAlignRight()
{
    log(QStringLiteral("onMenuObjectsAlignRight()\n"));
    alignSelection(_scene, Alignment::Right);
}

void MainWindow::onMenuObjectsAlignTop()
{
    log(QStringLiteral("onMenuObjectsAlignTop()\n"));
    alignSelection(_scene, Alignment::Top);
}

void MainWindow::onMenuObjectsAlignMiddle()
{
    log(QStringLiteral("onMenuObjectsAlignMiddle()\n"));
    alignSelection(_scene, Alignment::Middle);
}

void MainWindow::onMenuObjectsAlignBottom()
{
    log(QStringLiteral("onMenuObjectsAlignBottom()\n"));
    alignSelection(_scene, Alignment::Bottom);
}
