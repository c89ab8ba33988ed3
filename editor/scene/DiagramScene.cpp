/*
 * Hands mouse and key events to the mode object and keeps the registries in step with the graphics
 * items in the scene. An event is lent to the mode object for a single handler call; mouse events
 * update the coordinate labels first. The deletion methods meet in deleteCollected, which gathers
 * the doomed items, unregisters them, tells the tracker and only then destroys them. The
 * destructor takes the same path, so the mode object has to outlive the items.
 */
#include "scene/DiagramScene.h"

#include "scene/DeletedItems.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemTracker.h"
#include "scene/DiagramSceneMyMode.h"

#include "ui_develLogDialog.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

#include <algorithm>
#include <unordered_set>

namespace {

template <typename Item>
void deleteAndClear(Item *&item)
{
    // The caller's pointer is taken by reference, so it is null afterwards and a second call
    // deletes nothing.
    delete item;
    item = nullptr;
}

} // namespace

DiagramScene::DiagramScene(QObject *parent)
    : QGraphicsScene(parent)
{
    // Created here because the event handlers and the unregistering code use the mode object
    // without a null test.
    mode = new DiagramSceneMyMode(this);
}

DiagramScene::~DiagramScene()
{
    // The status bar is the parent of this widget and may have deleted it already; the QPointer is
    // then null and the delete does nothing.
    delete _coordinateWidget.data();
    // The temporary items go before deleteAllItems: it would delete those in the scene too, and
    // these pointers would then be deleted a second time.
    deleteAndClear(tempLine);
    deleteAndClear(tempRect);
    deleteAndClear(tempEllipse);
    // While the mode object and its graphs still exist: the dataflow items
    // take their model objects out of the graphs as they go.
    deleteAllItems();
    deleteAndClear(mode);
    // Only the pointers are dropped here; segments that were in the scene went with
    // deleteAllItems.
    tempSegments.clear();
    _diagramItems.clear();
    _diagramItemGroups.clear();
    _groupByGraphicsItem.clear();
}

void DiagramScene::setStatusBar(QStatusBar *statusBar)
{
    _statusBar = statusBar;
    if (!statusBar)
        return;
    auto *layout = new QHBoxLayout;
    _xLabel = new QLabel(QStringLiteral("X: "));
    layout->addWidget(_xLabel);
    _yLabel = new QLabel(QStringLiteral("Y: "));
    layout->addWidget(_yLabel);
    _coordinateWidget = new QWidget;
    // The labels get their parent here: setLayout makes the widget the parent of everything in the
    // layout, so deleting the widget deletes both labels.
    _coordinateWidget->setLayout(layout);
    statusBar->addWidget(_coordinateWidget);
}

void DiagramScene::setTreeDialog(Ui_treeDialog *treeDialog)
{
    _treeDialog = treeDialog;
}

void DiagramScene::setDevelLogDialog(Ui_develLogDialog *develLogDialog)
{
    _develLogDialog = develLogDialog;
}

QPointF DiagramScene::lastMousePos() const
{
    if (!_xLabel || !_yLabel)
        return _lastMousePos;
    // Before the first mouse event the labels still hold "X: " and "Y: ", which do not parse as
    // numbers, so the result is (0, 0).
    return QPointF(_xLabel->text().toDouble(), _yLabel->text().toDouble());
}

void DiagramScene::appendToDevelLog(const QString &text)
{
    if (_develLogDialog && _develLogDialog->textBrowser)
        _develLogDialog->textBrowser->append(text);
}

void DiagramScene::addDiagramItem(DiagramItem *item)
{
    _diagramItems.add(item);
}

void DiagramScene::removeDiagramItem(DiagramItem *item)
{
    // Comes before the null test because addDiagramItem accepts null, so a null entry can be taken
    // out as well.
    _diagramItems.removeFirst(item);
    if (!item)
        return;
    // The item must still be alive here, as its graphics item is asked for. Nothing is deleted:
    // the caller keeps the item.
    DeletedItems forgotten;
    forgotten.add(item);
    forgotten.addTree(item->graphicsItem());
    mode->forgetItems(forgotten);
}

DiagramItem *DiagramScene::findDiagramItem(QGraphicsItem *item) const
{
    if (!item)
        return nullptr;
    const std::vector<DiagramItem *> &entries = _diagramItems.entriesFor(item);
    return entries.empty() ? nullptr : entries.back();
}

DiagramItem *DiagramScene::findDiagramItemAt(const QPointF &point) const
{
    // The identity transform hit-tests items that ignore view transformations as if the view were
    // neither scaled nor rotated. An unregistered item on top gives null, even with a registered
    // one beneath it.
    return findDiagramItem(itemAt(point, QTransform()));
}

DiagramItem *DiagramScene::findDiagramItemAt(qreal x, qreal y) const
{
    return findDiagramItemAt(QPointF(x, y));
}

QGraphicsItem *DiagramScene::sceneItemAtIndexOf(DiagramItem *item) const
{
    const std::ptrdiff_t index = _diagramItems.indexOf(item);
    if (index < 0)
        return nullptr;
    const QList<QGraphicsItem *> sceneItems = items();
    return index < sceneItems.size() ? sceneItems.at(index) : nullptr;
}

void DiagramScene::restoreDiagramItems(std::vector<DiagramItem *> items)
{
    _diagramItems.assign(std::move(items));
}

void DiagramScene::addDiagramItemGroup(DiagramItemGroup *group)
{
    // The graphics item is the key, so a second group with the same graphics item is refused too.
    if (!group || _groupByGraphicsItem.count(group->graphicsItem()) != 0)
        return;
    _diagramItemGroups.push_back(group);
    _groupByGraphicsItem.emplace(group->graphicsItem(), group);
}

void DiagramScene::removeDiagramItemGroup(DiagramItemGroup *group)
{
    const auto entry = std::find(_diagramItemGroups.begin(), _diagramItemGroups.end(), group);
    // An unknown group leaves here before it is dereferenced; a registered one must still be
    // alive, because its graphics item is the key to erase.
    if (entry == _diagramItemGroups.end())
        return;
    _diagramItemGroups.erase(entry);
    _groupByGraphicsItem.erase(group->graphicsItem());
}

DiagramItemGroup *DiagramScene::findDiagramItemGroup(QGraphicsItem *item) const
{
    const auto found = _groupByGraphicsItem.find(item);
    return found == _groupByGraphicsItem.end() ? nullptr : found->second;
}

void DiagramScene::setItemTracker(DiagramItemTracker *tracker)
{
    _tracker = tracker;
}

void DiagramScene::deleteItem(QGraphicsItem *item)
{
    deleteItems({item});
}

void DiagramScene::deleteItem(DiagramItem *item)
{
    if (!item)
        return;
    // A cross-cast from the diagram part to the graphics part of the same object. An item without
    // a graphics part has no tree to walk and is passed on as a bare item below.
    if (auto *graphicsItem = dynamic_cast<QGraphicsItem *>(item)) {
        deleteItems({graphicsItem});
        return;
    }
    deleteCollected({}, {item}, this, _tracker);
}

namespace {

/// The given items without nulls, repeats and items below another given one.
std::vector<QGraphicsItem *> topmostOf(const QList<QGraphicsItem *> &items)
{
    // For the list A, B, A, null with B a child of A, only A is returned. Deleting A also deletes
    // B, so keeping B or the second A would delete an object twice.
    const std::unordered_set<QGraphicsItem *> given(items.begin(), items.end());
    std::unordered_set<QGraphicsItem *> taken;
    std::vector<QGraphicsItem *> roots;
    for (QGraphicsItem *item : items) {
        if (!item || !taken.insert(item).second)
            continue;
        bool below = false;
        // Walks the whole parent chain, so a given item is found even when the ancestors between
        // are not in the list.
        for (QGraphicsItem *ancestor = item->parentItem(); ancestor && !below; ancestor = ancestor->parentItem())
            below = given.count(ancestor) != 0;
        if (!below)
            roots.push_back(item);
    }
    return roots;
}

} // namespace

void DiagramScene::deleteItems(const QList<QGraphicsItem *> &items)
{
    deleteCollected(topmostOf(items), {}, this, _tracker);
}

void DiagramScene::deleteDetachedItems(const QList<QGraphicsItem *> &items, DiagramItemTracker *tracker)
{
    // The null scene makes deleteCollected skip the registries and the mode object.
    deleteCollected(topmostOf(items), {}, nullptr, tracker);
}

void DiagramScene::deleteCollected(const std::vector<QGraphicsItem *> &roots,
                                   const std::vector<DiagramItem *> &bareItems, DiagramScene *scene,
                                   DiagramItemTracker *tracker)
{
    // Gathered while every item is alive, since the trees can no longer be walked once a root is
    // gone.
    DeletedItems doomed;
    for (QGraphicsItem *root : roots)
        doomed.addTree(root);
    for (DiagramItem *item : bareItems)
        doomed.add(item);
    if (doomed.empty())
        return;
    // Runs before the tracker is told, so a tracker that looks into the scene no longer finds the
    // doomed items registered.
    if (scene)
        scene->unregister(doomed);
    if (tracker)
        tracker->itemsAboutToBeDeleted(doomed);
    for (QGraphicsItem *root : roots) {
        // Through the diagram part when there is one, so that the whole item
        // is destroyed whichever base the caller held.
        if (auto *item = dynamic_cast<DiagramItem *>(root))
            delete item;
        else
            delete root;
    }
    for (DiagramItem *item : bareItems)
        delete item;
}

void DiagramScene::unregister(const DeletedItems &items)
{
    std::vector<const DiagramItem *> entries(items.diagramItems.begin(), items.diagramItems.end());
    for (const QGraphicsItem *item : items.graphicsItems) {
        // An entry may stand for a doomed graphics item without being among the collected diagram
        // items, so the registry is asked as well. The entries are copied out first and removed
        // together after the loop.
        const std::vector<DiagramItem *> &standing = _diagramItems.entriesFor(item);
        entries.insert(entries.end(), standing.begin(), standing.end());
    }
    // Both sources can name the same entry; sorting brings equal pointers together, which unique
    // needs to drop the repeats.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    _diagramItems.removeAll(entries);

    _diagramItemGroups.erase(std::remove_if(_diagramItemGroups.begin(), _diagramItemGroups.end(),
                                            [&items](DiagramItemGroup *group) {
                                                return items.contains(static_cast<DiagramItem *>(group));
                                            }),
                             _diagramItemGroups.end());
    // Most graphics items belong to no group; erasing a key that is absent does nothing.
    for (const QGraphicsItem *item : items.graphicsItems)
        _groupByGraphicsItem.erase(item);
    mode->forgetItems(items);
}

void DiagramScene::deleteAllItems()
{
    // Children are left out because deleting a parent deletes them.
    QList<QGraphicsItem *> topLevel;
    for (QGraphicsItem *item : items()) {
        if (!item->parentItem())
            topLevel.append(item);
    }
    deleteItems(topLevel);
    // Registered items that are in no scene are not the scene's to delete.
    _diagramItems.clear();
    _diagramItemGroups.clear();
    _groupByGraphicsItem.clear();
}

void DiagramScene::growSceneRectToItems(const QRectF &minimum)
{
    // Room to go on drawing beyond the outermost item, and for the view to
    // centre a drawing that lies at the edge; only on the sides where the
    // items pass the minimum.
    constexpr qreal margin = 1000;
    // Starts from the minimum at each call, so repeated calls do not add up margins. With a
    // minimum from 0 to 2000 across and items from -50 to 2100, the left edge becomes -1050 and
    // the right edge 3100.
    QRectF rect = minimum;
    const QRectF items = itemsBoundingRect();
    if (!items.isNull()) {
        if (items.left() < rect.left())
            rect.setLeft(items.left() - margin);
        if (items.top() < rect.top())
            rect.setTop(items.top() - margin);
        if (items.right() > rect.right())
            rect.setRight(items.right() + margin);
        if (items.bottom() > rect.bottom())
            rect.setBottom(items.bottom() + margin);
    }
    setSceneRect(rect);
}

void DiagramScene::highlightAll(bool on)
{
    // The loop runs over the registry's own vector, so highlight must not add or remove entries.
    for (DiagramItem *item : _diagramItems.entries()) {
        if (item)
            item->highlight(on);
    }
}

void DiagramScene::showItemProperties()
{
    const QList<QGraphicsItem *> selection = selectedItems();
    if (selection.isEmpty())
        return;
    // Qt returns the selection in no particular order, so with several items selected it is not
    // fixed whose dialog opens.
    const std::vector<DiagramItem *> &entries = _diagramItems.entriesFor(selection.first());
    if (!entries.empty())
        entries.front()->showDialog();
}

bool DiagramScene::event(QEvent *event)
{
    // Qt asks the focus widget, and the view asks its scene, whether a key
    // is wanted as a key press before it looks for a shortcut.
    if (event->type() == QEvent::ShortcutOverride && mode && mode->holdsKey(*static_cast<QKeyEvent *>(event))) {
        // Accepting makes Qt deliver the key as an ordinary key press, which then arrives in
        // keyPressEvent.
        event->accept();
        return true;
    }
    return QGraphicsScene::event(event);
}

void DiagramScene::keyPressEvent(QKeyEvent *event)
{
    mode->setKeyEvent(event);
    mode->keyPressEvent();
    mode->setKeyEvent(nullptr);
    // In move mode the keys move items only: no scrolling, no typing.
    if (mode->mode() != 2)
        QGraphicsScene::keyPressEvent(event);
}

void DiagramScene::keyReleaseEvent(QKeyEvent *event)
{
    mode->setKeyEvent(event);
    mode->keyReleaseEvent();
    mode->setKeyEvent(nullptr);
    QGraphicsScene::keyReleaseEvent(event);
}

void DiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event, &DiagramSceneMyMode::mousePressEvent);
}

void DiagramScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event, &DiagramSceneMyMode::mouseMoveEvent);
}

void DiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event, &DiagramSceneMyMode::mouseReleaseEvent);
}

void DiagramScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    forwardMouseEvent(event, &DiagramSceneMyMode::mouseDoubleClickEvent);
}

void DiagramScene::forwardMouseEvent(QGraphicsSceneMouseEvent *event, Dispatcher dispatcher)
{
    // Comes first so that the handler already sees this event's values in lastMousePos.
    updateCoordinates(event);
    mode->setMouseEvent(event);
    (mode->*dispatcher)();
    // The event lives only for this call; no handler may find it later.
    mode->forgetMouseEvent();
}

void DiagramScene::updateCoordinates(QGraphicsSceneMouseEvent *event)
{
    _lastMousePos = event->lastScenePos();
    // The number replaces the whole text, "X: " included, which lets lastMousePos parse it back:
    // 1234.5678 is shown, and later read, as 1234.57.
    if (_xLabel)
        _xLabel->setNum(_lastMousePos.x());
    if (_yLabel)
        _yLabel->setNum(_lastMousePos.y());
}
