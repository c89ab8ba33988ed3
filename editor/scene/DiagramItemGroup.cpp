/*
 * Groups canvas items so that they move as one, and lists them in a dialog where single members
 * can be released. Showing the dialog fills the list, a click marks a member with a red frame held
 * in the scene's tempRect, and the ungroup button releases the marked member. A group left without
 * listed members dissolves itself, which deletes the object, but not before its dialog has
 * finished. Dissolving and the dialog's list need the diagram scene, so setDiagramScene comes
 * before them.
 */
#include "scene/DiagramItemGroup.h"

#include "common/Prompts.h"
#include "scene/ClassName.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/ShapeDialogTransfer.h"

#include <QDebug>
#include <QDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QStandardItemModel>

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

DiagramItemGroup::DiagramItemGroup(QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
{
    setDrawingItemFlags(*this);
    // Unlike a shape's dialog, this one lives as long as the group. It must exist before setupUi
    // fills it, and the widgets must exist before connectDialog and setupList use them.
    setDialog(new QDialog);
    _ui.setupUi(_dialog);
    _item = this;
    connectDialog();
    // The new group's prefix has two blanks; a moved group's has one.
    setToolTip(ShapeDialogTransfer::tooltip(tr("Group in  (X:"), boundingRect()));
    setupList();
}

DiagramItemGroup::~DiagramItemGroup()
{
    // The dialog goes first, so that its list no longer shows the model.
    delete _dialog;
    // Nulled so that the base destructor does not delete the same dialog again.
    _dialog = nullptr;
}

QRectF DiagramItemGroup::sceneRect() const
{
    return cornersToScene(boundingRect());
}

QRectF DiagramItemGroup::localRect() const
{
    return QRectF();
}

void DiagramItemGroup::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// Unlike an ellipse's clone, the copy joins the scene and its registries here. Without a diagram
// scene no member can be looked up, so the copy stays empty.
DiagramItem *DiagramItemGroup::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemGroup(nullptr);
    copy->setGroup(group);
    copy->setDiagramScene(_diagramScene);
    if (scene())
        scene()->addItem(copy);
    if (_diagramScene) {
        _diagramScene->addDiagramItem(copy);
        _diagramScene->addDiagramItemGroup(copy);
    }
    // Taken once: the clones join the scene while the loop runs.
    const QList<QGraphicsItem *> snapshot = childItems();
    for (QGraphicsItem *member : snapshot) {
        DiagramItem *original = _diagramScene ? _diagramScene->findDiagramItem(member) : nullptr;
        DiagramItem *memberCopy = original ? original->clone(nullptr) : nullptr;
        QGraphicsItem *copiedItem = memberCopy ? memberCopy->graphicsItem() : nullptr;
        if (!copiedItem) {
            qDebug() << "DiagramItem *DiagramItemGroup::clone()  issue ";
            delete memberCopy;
            continue;
        }
        copy->addToGroup(copiedItem);
        if (scene() && copiedItem->scene() != scene())
            scene()->addItem(copiedItem);
        if (!_diagramScene)
            continue;
        // A nested group has registered itself in its own clone call, so the check keeps it from
        // being added twice.
        if (!_diagramScene->isRegistered(memberCopy))
            _diagramScene->addDiagramItem(memberCopy);
        if (auto *nested = dynamic_cast<DiagramItemGroup *>(memberCopy))
            _diagramScene->addDiagramItemGroup(nested);
    }
    return copy;
}

void DiagramItemGroup::connectDialog()
{
    connect(_ui.ungroupButton, &QPushButton::clicked, this, &DiagramItemGroup::ungroupFromList);
}

void DiagramItemGroup::setupList()
{
    model = std::make_unique<QStandardItemModel>();
    _ui.listView->setModel(model.get());
    connect(_ui.listView, &QListView::clicked, this, &DiagramItemGroup::clickedList);
    connect(_ui.listView, &QListView::activated, this, &DiagramItemGroup::clickedList);
}

// Rebuilds the rows so that row n of the model stands for members.at(n). Children unknown to the
// scene are left out of both lists: with children A, X, B and X unregistered, B is row 1 and
// members.at(1).
void DiagramItemGroup::fillList()
{
    listItems.clear();
    members.clear();
    selectedRow = -1;
    // The model owns its rows and destroys them here; listItems holds bare pointers and is emptied
    // first.
    model->clear();
    if (!_diagramScene)
        return;
    for (QGraphicsItem *member : childItems()) {
        DiagramItem *item = _diagramScene->findDiagramItem(member);
        if (!item)
            continue;
        auto *row = new QStandardItem(item->icon(), ClassName::of(typeid(*member)));
        row->setEditable(false);
        listItems.append(row);
        members.append(member);
    }
    for (QStandardItem *row : listItems)
        model->appendRow(row);
}

void DiagramItemGroup::updateList()
{
    fillList();
    // Dissolving deletes this group and its dialog, so while the dialog runs it is left to
    // showDialog.
    if (members.isEmpty() && !_dialogRunning)
        dissolveSelf();
}

void DiagramItemGroup::clickedList(const QModelIndex &index)
{
    const int row = index.isValid() ? index.row() : -1;
    if (row < 0 || row >= members.size()) {
        qDebug() << "void DiagramItemGroup::clickedList(const QModelIndex &index)" << "ISSUE NO SUCH ELEMENT";
        return;
    }
    selectedRow = row;
    if (!_diagramScene)
        return;
    // The scene has one slot for the frame, so the old one goes before the new one is stored.
    removeMemberFrame();
    QGraphicsItem *member = members.at(row);
    auto *frame = new QGraphicsRectItem(member->boundingRect());
    // Framed where the member is drawn, wherever the group has moved.
    frame->setTransform(member->sceneTransform());
    frame->setPen(QPen(QBrush(Qt::red), 2, Qt::SolidLine));
    _diagramScene->tempRect = frame;
    _diagramScene->addItem(frame);
}

void DiagramItemGroup::ungroupFromList()
{
    if (selectedRow < 0 || selectedRow >= members.size())
        return;
    QGraphicsItem *member = members.at(selectedRow);
    removeMemberFrame();
    if (member->parentItem() == this)
        removeFromGroup(member);
    member->setSelected(false);
    // Refilling resets selectedRow to -1, so another press does nothing until a row is clicked
    // again.
    updateList();
}

// Dissolves the groups selected in the scene, not this one in particular. If this one is among
// them, the object is gone on return.
void DiagramItemGroup::unGroup()
{
    if (!_diagramScene) {
        qDebug() << "void DiagramItemGroup::unGroup() issue _diagramScene = 0, first call setDiagramScene()";
        return;
    }
    dissolve(*_diagramScene, selectedGroups(*_diagramScene));
}

std::vector<DiagramItemGroup *> DiagramItemGroup::selectedGroups(const DiagramScene &scene)
{
    std::vector<DiagramItemGroup *> groups;
    for (QGraphicsItem *item : scene.selectedItems()) {
        DiagramItemGroup *group = scene.findDiagramItemGroup(item);
        // Each group is taken once, because dissolve deletes every entry it is given.
        if (group && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

void DiagramItemGroup::dissolve(DiagramScene &scene, const std::vector<DiagramItemGroup *> &groups)
{
    for (DiagramItemGroup *group : groups) {
        for (QGraphicsItem *member : group->childItems()) {
            // Members leave first, since deleting a graphics item deletes its children.
            // removeFromGroup keeps their place in the scene, and childItems() returned a copy, so
            // the loop is not disturbed.
            group->removeFromGroup(member);
            member->setSelected(false);
        }
        scene.deleteItem(static_cast<DiagramItem *>(group));
    }
}

// With a diagram scene set, the object no longer exists after this call; callers must return at
// once.
void DiagramItemGroup::dissolveSelf()
{
    if (_diagramScene)
        dissolve(*_diagramScene, {this});
}

void DiagramItemGroup::showDialog()
{
    if (!_dialog)
        return;
    fillList();
    if (members.isEmpty()) {
        dissolveSelf();
        return;
    }
    // Holds off the deletion in updateList. If the last member is released in the dialog, the list
    // becomes empty but the group survives until execDialog returns, and the check at the end
    // dissolves it.
    _dialogRunning = true;
    DiagramDialogDefault::showDialog();
    const int result = Prompts::current().execDialog(*_dialog);
    _dialogRunning = false;
    if (result == QDialog::Accepted)
        update();
    removeMemberFrame();
    if (members.isEmpty())
        dissolveSelf();
}

void DiagramItemGroup::removeMemberFrame()
{
    if (!_diagramScene || !_diagramScene->tempRect)
        return;
    // Deleting a graphics item also takes it out of its scene.
    delete _diagramScene->tempRect;
    _diagramScene->tempRect = nullptr;
}

void DiagramItemGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // Either choice can delete this group, so nothing of it is used after the switch.
    switch (ShapeDialogTransfer::menuChoice({tr("Show Properties"), tr("Ungroup")}, event)) {
    case 0:
        showDialog();
        break;
    case 1:
        unGroup();
        break;
    default:
        break;
    }
}

void DiagramItemGroup::updateMemberLinks()
{
    // The members keep their positions within the group, so Qt tells them
    // nothing when the group moves. A link that is itself inside the group
    // has moved with it already.
    std::unordered_set<DiagramLink *> seen;
    std::vector<DiagramLink *> outside;
    QList<QGraphicsItem *> pending = childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem *item = pending.takeLast();
        // Descends into nested groups too, whose members have moved just as silently.
        pending.append(item->childItems());
        const auto *member = dynamic_cast<const DiagramItem *>(item);
        if (!member)
            continue;
        for (DiagramLink *link : member->links) {
            // A link between two members appears in both their lists, and seen lets it through
            // once.
            if (link && seen.insert(link).second && !isAncestorOf(link))
                outside.push_back(link);
        }
    }
    for (DiagramLink *link : outside)
        link->updateNodes();
}

QVariant DiagramItemGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        // This covers links that end at the group itself; the next call covers those that end at
        // its members.
        updateLinks();
        updateMemberLinks();
        setToolTip(ShapeDialogTransfer::tooltip(tr("Group in (X:"), sceneRect()));
    }
    return QGraphicsItemGroup::itemChange(change, value);
}
