// Edit menu, tree diagram and copy history.

#include "app/MainWindow.h"

#include "common/Prompts.h"
#include "items/ArcItemParts.h"
#include "items/GraphMembership.h"
#include "scene/ClassName.h"
#include "scene/DeletedItems.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QGraphicsRectItem>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

// Copies, cuts, pastes and deletes drawing items, and shows the drawing and the copy history as
// trees. A copy stores pointers to the live items, not duplicates, in two lists of snapshots,
// _copiedItems and _copiedDiagramItems, whose entries match by index. Cut and Delete then take the
// items off the scene without destroying them, so a paste can put the same objects back; it clones
// just those that are still drawn. The tree holds pointers of the same kind, reached through the
// last clicked index. Because all of these are raw pointers, this method has to drop deleted items
// before anything reads the lists again.
void MainWindow::forgetDeletedItems(const DeletedItems &items)
{
    // A snapshot that loses its last item stays as an empty list, so the positions in both
    // histories, and with them historyPtr, keep their meaning.
    for (qsizetype snapshot = 0; snapshot < _copiedItems.size(); ++snapshot) {
        QList<QGraphicsItem *> &graphicsItems = _copiedItems[snapshot];
        QList<DiagramItem *> *diagramItems =
            snapshot < _copiedDiagramItems.size() ? &_copiedDiagramItems[snapshot] : nullptr;
        // The two lists of a snapshot stay parallel: an entry leaves both.
        for (qsizetype i = graphicsItems.size(); i-- > 0;) {
            DiagramItem *diagramItem = diagramItems && i < diagramItems->size() ? diagramItems->at(i) : nullptr;
            if (!items.contains(graphicsItems.at(i)) && !items.contains(diagramItem))
                continue;
            graphicsItems.removeAt(i);
            if (diagramItems && i < diagramItems->size())
                diagramItems->removeAt(i);
        }
    }
    bool highlightedGone = false;
    // Only the entry goes; the row itself stays in the view. findTreeDiagramRow then answers -1
    // for that row, so a click or a tree command can no longer reach the deleted item.
    for (qsizetype i = _treeDiagramEntries.size(); i-- > 0;) {
        if (!items.contains(_treeDiagramEntries.at(i).second))
            continue;
        highlightedGone = highlightedGone || _treeDiagramEntries.at(i).second == _highlightedItem;
        _treeDiagramEntries.removeAt(i);
    }
    if (highlightedGone || items.contains(_highlightedItem)) {
        _highlightedItem = nullptr;
        _treeDiagramIndex = QModelIndex();
        // While a scene is being destroyed the window no longer holds it,
        // and its frame goes with it.
        if (_scene && _scene->tempRect && !items.contains(_scene->tempRect)) {
            // Deleting a graphics item also takes it out of its scene. The pointer is cleared at
            // once because endHighlight deletes whatever tempRect still names.
            delete _scene->tempRect;
            _scene->tempRect = nullptr;
        }
    }
}

namespace {

/// What the edit commands take for a selected item (see editedItems).
QGraphicsItem *editedItem(QGraphicsItem *selected)
{
    QGraphicsItem *parent = selected->parentItem();
    // An item without a parent stands for itself.
    if (!parent)
        return selected;
    // A selected part of a top-level arc stands for the whole arc, so that the arc is copied or
    // cut in one piece.
    if (dynamic_cast<ArcItemParts *>(parent) && !parent->parentItem())
        return parent;
    // A child of any other parent, such as a member of a group or a part of an arc that is itself
    // inside a group, cannot be edited alone and is left out.
    return nullptr;
}

} // namespace

// Turns the selection into the top-level items that the commands work on, in selection order. With
// three parts of one arc and a text selected, the result holds two items: the arc, once, and the
// text.
QList<QGraphicsItem *> MainWindow::editedItems() const
{
    QList<QGraphicsItem *> items;
    if (!_scene)
        return items;
    std::unordered_set<const QGraphicsItem *> taken;
    for (QGraphicsItem *selected : _scene->selectedItems()) {
        QGraphicsItem *item = editedItem(selected);
        // insert() reports false for an item met before, which is how several parts of one arc
        // yield a single entry.
        if (item && taken.insert(item).second)
            items.append(item);
    }
    return items;
}

// Adds one snapshot to the history. The scene and the history then share the same objects, so
// moving or editing an item after the copy also changes what the snapshot shows.
void MainWindow::copySelectedItems()
{
    if (!_scene || _scene->selectedItems().isEmpty())
        return;
    const QList<QGraphicsItem *> items = editedItems();
    QList<DiagramItem *> diagramItems;
    // An item without a diagram item still adds its null entry, since both lists must have the
    // same length for their indexes to match. Readers of the list therefore test for null.
    for (QGraphicsItem *item : items)
        diagramItems.append(_scene->findDiagramItem(item));
    _copiedItems.append(items);
    _copiedDiagramItems.append(diagramItems);
    // Follows the newest snapshot: from -1, as clearAllTreeHistory leaves it, the first copy gives
    // 0, the index of the only snapshot.
    ++historyPtr;
    forgetLinkEnds();
}

void MainWindow::copyItem(QGraphicsItem *item)
{
    if (!item || !_scene)
        return;
    // Only a top-level item makes a snapshot; for a child the history stays as it is, though the
    // link tool's pick is still reset below.
    if (!item->parentItem()) {
        _copiedItems.append({item});
        _copiedDiagramItems.append({_scene->findDiagramItem(item)});
        ++historyPtr;
    }
    forgetLinkEnds();
}

// Needs a scene; both callers have returned early without one.
void MainWindow::forgetLinkEnds()
{
    // A copied end may leave the scene with a cut; a link tool must not join it.
    if (_scene->mode)
        _scene->mode->resetPick();
}

// Puts one thing on the system clipboard: the given item, or the selection when item is null. A
// single text leads to the html or txt question, a single pixmap goes in as an image, and two or
// more of one kind bring a warning and leave the clipboard unchanged. When there is neither text
// nor pixmap, for example with only nodes selected, a picture of the whole scene is taken.
void MainWindow::copyToSystemClipboard(const QString &title, QGraphicsItem *item)
{
    if (!_scene)
        return;
    const QList<QGraphicsItem *> candidates = item ? QList<QGraphicsItem *>{item} : _scene->selectedItems();
    QList<DiagramItemText *> texts;
    QList<DiagramItemPixmap *> pixmaps;
    for (QGraphicsItem *candidate : candidates) {
        // Compares the exact dynamic type, so an item of a class derived from these two is not
        // counted. That exact match is also what makes the static_cast valid.
        if (typeid(*candidate) == typeid(DiagramItemText))
            texts.append(static_cast<DiagramItemText *>(candidate));
        else if (typeid(*candidate) == typeid(DiagramItemPixmap))
            pixmaps.append(static_cast<DiagramItemPixmap *>(candidate));
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!texts.isEmpty() && !pixmaps.isEmpty()) {
        Prompts::current().warning(this, title, tr("Your selection is having both text and pixmap"));
    } else if (texts.size() > 1) {
        Prompts::current().warning(this, title, tr("Your selection is having more than one text item"));
        return;
    } else if (pixmaps.size() > 1) {
        Prompts::current().warning(this, title, tr("Your selection is having more than one pixmap item"));
        return;
    } else if (texts.size() == 1) {
        copyTextToClipboard(title, *texts.first());
        return;
    } else if (pixmaps.size() == 1) {
        clipboard->setImage(pixmaps.first()->pixmap().toImage());
        return;
    }
    clipboard->setImage(sceneImage());
}

void MainWindow::copyTextToClipboard(const QString &title, const DiagramItemText &text)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(tr("Do you want to copy as html or txt ?"));
    const QAbstractButton *html = box.addButton(tr("Copy as html"), QMessageBox::ActionRole);
    const QAbstractButton *plain = box.addButton(tr("Copy as txt"), QMessageBox::ActionRole);
    Prompts::current().execDialog(box);
    // Both answers store a plain string; the html one stores the markup as text. A box closed
    // without either button matches neither pointer, and the clipboard keeps its content.
    if (box.clickedButton() == html)
        QGuiApplication::clipboard()->setText(text.toHtml());
    else if (box.clickedButton() == plain)
        QGuiApplication::clipboard()->setText(text.toPlainText());
}

// Draws the whole scene rectangle, not just the visible part or the selection, at one pixel per
// scene unit. Fractions are cut off: a width of 1200.7 gives 1200 pixels. The caller must have
// checked that there is a scene.
QImage MainWindow::sceneImage() const
{
    const QRectF area = _scene->sceneRect();
    QPixmap pixmap(static_cast<int>(area.width()), static_cast<int>(area.height()));
    // A new pixmap has undefined content, so without the fill the empty parts of the drawing would
    // show garbage.
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    _scene->render(&painter);
    // Painting has to end before the pixmap is converted.
    painter.end();
    return pixmap.toImage();
}

void MainWindow::removeSelectedItems()
{
    takeOffCanvas(editedItems());
}

void MainWindow::removeItem(QGraphicsItem *item)
{
    takeOffCanvas({item});
}

// Takes items off the scene and out of its registers but keeps the objects alive, since a snapshot
// may still point to them and pasteCopiedItems adds those very pointers back.
void MainWindow::takeOffCanvas(const QList<QGraphicsItem *> &items)
{
    if (!_scene)
        return;
    QList<QGraphicsItem *> taken;
    for (QGraphicsItem *item : items) {
        // Children leave only together with their parent, and an item that is already off this
        // scene must not be removed twice. Null entries are skipped too, so removeItem can pass
        // its argument on unchecked.
        if (!item || item->parentItem() || item->scene() != _scene)
            continue;
        _scene->removeItem(item);
        _scene->removeDiagramItem(_scene->findDiagramItem(item));
        // A group is registered in two places, as a diagram item and as a group. If it stayed in
        // the second, updateList would still make a row for it.
        if (DiagramItemGroup *group = _scene->findDiagramItemGroup(item))
            _scene->removeDiagramItemGroup(group);
        taken.append(item);
    }
    // The graph is told once, after the loop, and only about items that really left the scene.
    GraphMembership::leave(*_scene, taken);
}

// The counterpart of takeOffCanvas for the scene and the graph. It does not register diagram
// items, so callers do that afterwards. They must also make sure that a scene exists.
void MainWindow::putBackOnCanvas(const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsItem *> added;
    for (QGraphicsItem *item : items) {
        // Items already drawn are passed over, so a mixed snapshot can be handed in whole and the
        // graph is joined only by those that were off the canvas.
        if (item->scene() == _scene)
            continue;
        _scene->addItem(item);
        added.append(item);
    }
    GraphMembership::join(*_scene, added);
}

// Answers null when the clipboard has nothing to offer. The data belongs to the clipboard and may
// become invalid when its content changes, so it should be fetched again rather than kept.
const QMimeData *MainWindow::clipboardData()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // A cleared clipboard still answers with data of no format.
    return data && !data->formats().isEmpty() ? data : nullptr;
}

// Text and image are tested separately: when a program offers both forms, two items are created,
// both at the last mouse position.
void MainWindow::pasteFromSystemClipboard()
{
    const QMimeData *data = clipboardData();
    if (!data || !_scene)
        return;
    if (data->hasHtml() || data->hasText())
        pasteText(*data);
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        auto *picture = new DiagramItemPixmap(QPixmap::fromImage(image));
        picture->setFilename(QStringLiteral("none"));
        picture->setPos(_scene->lastMousePos());
        _scene->addItem(picture);
        // Adding to the scene only draws the item; registering it is what lets findDiagramItem
        // know it. updateList leaves out drawn items that are not registered.
        _scene->addDiagramItem(picture);
    }
}

void MainWindow::pasteText(const QMimeData &data)
{
    // Owned here until release(), so the early return for refused text also frees the item.
    auto text = std::make_unique<DiagramItemText>();
    QString reason;
    // Html wins when both forms are present, which keeps the formatting. A refusal fills in reason
    // for the message.
    const bool taken = data.hasHtml() ? text->setHtmlWithinLimits(data.html(), reason)
                                      : text->setPlainTextWithinLimits(data.text(), reason);
    if (!taken) {
        Prompts::current().warning(this, tr("Paste"), tr("The clipboard's text cannot be pasted: %1").arg(reason));
        return;
    }
    // Only plain text is forced to black; html brings its own colours.
    if (!data.hasHtml())
        text->setDefaultTextColor(Qt::black);
    // Links in pasted pages open only on the user's click, and only
    // ordinary web and mail addresses (see openPastedLink).
    text->setOpenExternalLinks(false);
    connect(text.get(), &QGraphicsTextItem::linkActivated, this, &MainWindow::openPastedLink);
    text->setPos(_scene->lastMousePos());
    text->setTextInteractionFlags(Qt::TextEditorInteraction);
    text->setFlag(QGraphicsItem::ItemIsFocusable);
    // The scene takes ownership in addItem, so the smart pointer has to let go first or the item
    // would be deleted twice.
    DiagramItemText *pasted = text.release();
    _scene->addItem(pasted);
    _scene->addDiagramItem(pasted);
    // The user can type into the new text at once. This comes last because focus can only go to an
    // item that is in the scene and is focusable.
    _scene->setFocusItem(pasted, Qt::OtherFocusReason);
}

// Hands a clicked link to the desktop only for three schemes, compared in lower case. A file link,
// or a relative one with an empty scheme, does nothing, and no message is shown.
void MainWindow::openPastedLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

// Pastes the newest snapshot, whatever historyPtr says. Take a snapshot of A, still drawn, and B,
// cut since: A is cloned and B itself returns. So the first paste after a cut restores the
// originals, and a second one finds them drawn and clones them, or refuses if they belong to the
// graph.
void MainWindow::pasteCopiedItems()
{
    if (!_scene || _copiedItems.isEmpty() || _copiedDiagramItems.isEmpty())
        return;
    // Both lists are taken as copies, so a change to the history during the prompt or the cloning
    // does not disturb the loops below.
    const QList<QGraphicsItem *> snapshot = _copiedItems.last();
    const QList<DiagramItem *> diagramSnapshot = _copiedDiagramItems.last();
    QList<QGraphicsItem *> drawn;
    QList<DiagramItem *> stillDrawn;
    for (QGraphicsItem *item : snapshot) {
        if (item->scene() != _scene)
            continue;
        drawn.append(item);
        stillDrawn.append(_scene->findDiagramItem(item));
    }
    // A copy would draw a node or an arc that the graph does not hold; the
    // very items come back only once Cut or Delete took them off.
    if (GraphMembership::holdsModelItems(drawn)) {
        Prompts::current().warning(this, tr("Paste"),
                                   tr("Nodes, places and relay stations cannot be copied: a copy would stand for "
                                      "nothing in the graph. Nothing is pasted. Cut or Delete items to paste them "
                                      "back, and draw new nodes and arcs with their tools."));
        return;
    }
    if (!stillDrawn.isEmpty()) {
        qDebug() << "void MainWindow::onMenuEditPaste()" << " duplicated items ";
        for (DiagramItem *original : stillDrawn) {
            DiagramItem *copy = original ? original->clone(nullptr) : nullptr;
            // A null original, a clone that could not be made and a clone without a graphics item
            // are all skipped, and the rest are still pasted.
            if (!copy || !copy->graphicsItem())
                continue;
            if (copy->graphicsItem()->scene() != _scene)
                _scene->addItem(copy->graphicsItem());
            registerPasted(copy);
        }
    }
    // The snapshot is passed whole, because putBackOnCanvas skips the items that were just cloned.
    // The originals it adds are registered only after that.
    putBackOnCanvas(snapshot);
    for (DiagramItem *item : diagramSnapshot)
        registerPasted(item);
}

// May be called for each item of a snapshot: null and already registered items are ignored, so
// those that never left the canvas do not get a second registration.
void MainWindow::registerPasted(DiagramItem *item)
{
    if (!item || _scene->isRegistered(item))
        return;
    const QGraphicsItem *graphicsItem = item->graphicsItem();
    // An item that has a parent is not registered here on its own.
    if (graphicsItem && graphicsItem->parentItem())
        return;
    _scene->addDiagramItem(item);
    // Groups go into their second register as well, undoing what takeOffCanvas did; updateList
    // builds its nested rows from that one.
    if (auto *group = dynamic_cast<DiagramItemGroup *>(item))
        _scene->addDiagramItemGroup(group);
}

void MainWindow::onMenuEditCopy()
{
    log(QStringLiteral("onMenuEditCopy()\n"));
    copySelectedItems();
    copyToSystemClipboard(tr("Copy"), nullptr);
}

// The order matters: the history and the clipboard are both filled from the live selection, and
// items taken off the scene are no longer selected.
void MainWindow::onMenuEditCut()
{
    log(QStringLiteral("onMenuEditCut()\n"));
    copySelectedItems();
    copyToSystemClipboard(tr("Cut"), nullptr);
    removeSelectedItems();
}

// Asks the user only when there is a choice. With just one source filled that source is used, and
// with both empty pasteCopiedItems returns at once.
void MainWindow::onMenuEditPaste()
{
    log(QStringLiteral("onMenuEditPaste()\n"));
    // Used only to see whether there is anything. The clipboard can change while the box is open,
    // so pasteFromSystemClipboard fetches the data anew.
    const QMimeData *data = clipboardData();
    if (_copiedItems.isEmpty() || _copiedDiagramItems.isEmpty()) {
        if (data)
            pasteFromSystemClipboard();
        else
            pasteCopiedItems();
        return;
    }
    if (!data) {
        pasteCopiedItems();
        return;
    }
    QMessageBox box;
    box.setWindowTitle(tr("Paste"));
    box.setText(tr("Do you want to paste from clipboard or history ?"));
    const QAbstractButton *fromClipboard = box.addButton(tr("Paste from clipboard"), QMessageBox::ActionRole);
    const QAbstractButton *fromHistory = box.addButton(tr("Paste from history"), QMessageBox::ActionRole);
    Prompts::current().execDialog(box);
    if (box.clickedButton() == fromClipboard)
        pasteFromSystemClipboard();
    else if (box.clickedButton() == fromHistory)
        pasteCopiedItems();
}

// Leaves the system clipboard alone but still records a snapshot first, which is what lets Paste
// bring the deleted items back.
void MainWindow::onMenuEditDelete()
{
    log(QStringLiteral("onMenuEditDelete()\n"));
    copySelectedItems();
    removeSelectedItems();
}

void MainWindow::onMenuEditSelectAll()
{
    log(QStringLiteral("onMenuEditSelectAll()\n"));
    if (!_scene)
        return;
    QPainterPath area;
    area.addRect(_scene->itemsBoundingRect());
    // Selects what the rectangle around all items touches; items without the selectable flag stay
    // unselected.
    _scene->setSelectionArea(area);
}

void MainWindow::onMenuEditUndo()
{
    log(QStringLiteral("onMenuEditUndo()\n"));
    if (historyPtr > 0 && historyPtr < _copiedItems.size() && _scene) {
        putBackOnCanvas(_copiedItems[historyPtr]);
        for (DiagramItem *item : std::as_const(_copiedDiagramItems[historyPtr])) {
            if (item && !_scene->isRegistered(item))
                _scene->addDiagramItem(item);
        }
        --historyPtr;
    }
    qDebug() << "NOT IMPLEMETED";
    qDebug() << "void MainWindow::onMenuEditUndo()" << " historyPtr: " << historyPtr;
}

void MainWindow::onMenuEditRedo()
{
    log(QStringLiteral("onMenuEditRedo()\n"));
    if (historyPtr < _copiedItems.size() - 1 && _scene) {
        const qsizetype snapshot = historyPtr;
        const QList<QGraphicsItem *> &items = _copiedItems[snapshot];
        const bool drawn = std::any_of(items.begin(), items.end(),
                                       [this](const QGraphicsItem *item) { return item->scene() == _scene; });
        if (drawn) {
            qDebug() << "void MainWindow::onMenuEditPaste()" << " duplicated items ";
        } else {
            putBackOnCanvas(items);
            for (DiagramItem *item : std::as_const(_copiedDiagramItems[snapshot])) {
                if (item && !_scene->isRegistered(item))
                    _scene->addDiagramItem(item);
            }
        }
        ++historyPtr;
    }
    qDebug() << "NOT IMPLEMENTED";
    qDebug() << "void MainWindow::onMenuEditRedo()" << " historyPtr: " << historyPtr;
}

void MainWindow::onMenuEditTreeDiagram()
{
    log(QStringLiteral("onMenuEditTreeDiagram()\n"));
    if (_treeDialog && _treeDialog->isVisible())
        hideTreeDiagram();
    else
        showTreeDiagram();
}

void MainWindow::onMenuEditTreeHistory()
{
    log(QStringLiteral("onMenuEditTreeHistory()\n"));
    if (_treeHistoryDialog && _treeHistoryDialog->isVisible())
        hideTreeHistory();
    else
        showTreeHistory();
}

void MainWindow::showTreeDiagram()
{
    log(QStringLiteral("showTreeDiagram()\n"));
    // The tree is rebuilt on showing, so it matches the drawing at that moment. Expanding has to
    // follow, since new rows start collapsed.
    updateList();
    uiTreeDialog.treeView->expandAll();
    _treeDialog->show();
}

void MainWindow::hideTreeDiagram()
{
    log(QStringLiteral("hideTreeDiagram()\n"));
    if (!_treeDialog || !_treeDialog->isVisible())
        return;
    // Without this the red frame would stay on the canvas after the dialog is gone.
    endHighlight();
    _treeDialog->hide();
}

void MainWindow::copyTreeDiagram()
{
    log(QStringLiteral("copyTreeDiagram()\n"));
    QGraphicsItem *item = clickedTreeItem();
    if (!item)
        return;
    copyItem(item);
    copyToSystemClipboard(tr("Copy"), item);
    endHighlight();
}

void MainWindow::cutTreeDiagram()
{
    log(QStringLiteral("cutTreeDiagram()\n"));
    QGraphicsItem *item = clickedTreeItem();
    if (!item)
        return;
    // The history must hold the item before it leaves the scene. The row goes last, because
    // removing it also forgets the clicked index that clickedTreeItem started from.
    copyItem(item);
    copyToSystemClipboard(tr("Cut"), item);
    removeItem(item);
    endHighlight();
    removeTreeDiagramAtIndex(_treeDiagramIndex);
}

void MainWindow::pasteTreeDiagram()
{
    log(QStringLiteral("pasteTreeDiagram()\n"));
    pasteCopiedItems();
    endHighlight();
}

void MainWindow::groupTreeDiagram()
{
    log(QStringLiteral("groupTreeDiagram()\n"));
}

void MainWindow::ungroupTreeDiagram()
{
    log(QStringLiteral("ungroupTreeDiagram()\n"));
}

void MainWindow::deleteTreeDiagram()
{
    log(QStringLiteral("deleteTreeDiagram()\n"));
    QGraphicsItem *item = clickedTreeItem();
    if (!item)
        return;
    removeItem(item);
    endHighlight();
    removeTreeDiagramAtIndex(_treeDiagramIndex);
}

void MainWindow::showTreeHistory()
{
    log(QStringLiteral("showTreeHistory()\n"));
    updateHistoryList();
    uiTreeHistoryDialog.treeView->expandAll();
    _treeHistoryDialog->show();
}

void MainWindow::hideTreeHistory()
{
    log(QStringLiteral("hideTreeHistory()\n"));
    if (!_treeHistoryDialog || !_treeHistoryDialog->isVisible())
        return;
    updateHistoryList();
    uiTreeHistoryDialog.treeView->expandAll();
    _treeHistoryDialog->hide();
}

void MainWindow::clearTreeHistory()
{
    log(QStringLiteral("clearTreeHistory()\n"));
    updateHistoryList();
}

void MainWindow::clearAllTreeHistory()
{
    log(QStringLiteral("clearAllTreeHistory()\n"));
    // Only what the history alone holds goes: items drawn in the scene stay.
    QList<QGraphicsItem *> outside;
    for (const QList<QGraphicsItem *> &snapshot : std::as_const(_copiedItems)) {
        for (QGraphicsItem *item : snapshot) {
            // Reads every pointer in the history, which is valid only because forgetDeletedItems
            // has removed deleted ones. An item that was cut, pasted and cut again sits in two
            // snapshots, so without the contains test it would be deleted twice.
            if (!item->scene() && !item->parentItem() && !outside.contains(item))
                outside.append(item);
        }
    }
    qDebug() << "DELETING: " << outside.size() << " item(s) ";
    if (_scene)
        _scene->deleteItems(outside);
    else
        DiagramScene::deleteDetachedItems(outside, _itemTracker.get());
    _copiedItems.clear();
    _copiedDiagramItems.clear();
    // Matches an empty history: the next copy raises it to 0, the index of the first snapshot.
    historyPtr = -1;
    updateHistoryList();
    uiTreeHistoryDialog.treeView->expandAll();
    _treeHistoryDialog->update();
}

// Marks the item of the clicked row with a red frame and remembers the row for the cut, copy and
// delete buttons.
void MainWindow::clickedList(const QModelIndex &index)
{
    const qsizetype entry = findTreeDiagramRow(index);
    if (entry < 0) {
        qDebug() << "void MainWindow::clickedList(const QModelIndex &index)" << "ISSUE NO SUCH ELEMENT";
    } else if (_scene) {
        // The previous frame has to go first: tempRect can name only one, and an overwritten
        // pointer would leave the old frame on the canvas.
        endHighlight();
        QGraphicsItem *item = _treeDiagramEntries.at(entry).second;
        auto *frame = new QGraphicsRectItem(item->boundingRect());
        // Where the item is drawn, inside a group or not.
        frame->setTransform(item->sceneTransform());
        frame->setPen(QPen(QBrush(Qt::red), 2, Qt::SolidLine));
        _scene->tempRect = frame;
        _scene->addItem(frame);
        _highlightedItem = item;
    }
    // Kept even when no entry was found; the tree commands look the index up again and do nothing
    // for an unknown row.
    _treeDiagramIndex = index;
}

void MainWindow::clickedListHistory(const QModelIndex &)
{
    // A history row only shows what a snapshot holds.
}

// The new row belongs to nobody until it is appended to a parent row or to the model. An item
// without a diagram item gets an empty icon.
QStandardItem *MainWindow::treeRow(QGraphicsItem *item) const
{
    DiagramItem *diagramItem = _scene ? _scene->findDiagramItem(item) : nullptr;
    return new QStandardItem(diagramItem ? diagramItem->icon() : QIcon(), ClassName::of(typeid(*item)));
}

// Rebuilds the tree from the scene: groups first, nested as they are drawn, then the other items
// beneath their group or at the top level. _treeDiagramRows lists only top-level rows, while
// _treeDiagramEntries pairs rows of any depth with their items.
void MainWindow::updateList()
{
    clearTreeDiagramEntries();
    if (!_scene)
        return;
    std::unordered_map<const QGraphicsItem *, QStandardItem *> groupRows;
    // Rows for all groups exist before any is nested, because a group may be listed ahead of its
    // container. With inner listed before outer, the second loop can still hang inner under outer.
    for (DiagramItemGroup *group : _scene->diagramItemGroups()) {
        QStandardItem *row = treeRow(group);
        groupRows[group] = row;
        _treeDiagramEntries.append({row, group});
    }
    for (DiagramItemGroup *group : _scene->diagramItemGroups()) {
        QStandardItem *row = groupRows[group];
        const auto container = groupRows.find(group->group());
        if (group->group() && container != groupRows.end())
            container->second->appendRow(row);
        else
            _treeDiagramRows.append(row);
    }
    for (QGraphicsItem *item : _scene->items()) {
        if (groupRows.count(item))
            continue;
        if (QGraphicsItemGroup *container = item->group()) {
            const auto containerRow = groupRows.find(container);
            // A member is left out when its group has no row or when it is not registered itself.
            if (containerRow == groupRows.end() || !_scene->findDiagramItem(item))
                continue;
            QStandardItem *row = treeRow(item);
            containerRow->second->appendRow(row);
            _treeDiagramEntries.append({row, item});
            continue;
        }
        if (!_scene->findDiagramItem(item)) {
            // The highlight frame is in the scene but never registered, so it is expected here and
            // not logged.
            if (item != _scene->tempRect)
                qDebug() << "void MainWindow::updateList() " << "Did not find such item " << "Memory Issue ";
            continue;
        }
        QStandardItem *row = treeRow(item);
        _treeDiagramRows.append(row);
        _treeDiagramEntries.append({row, item});
    }
    // The new rows are not in the model yet, so clear() does not delete them. Afterwards the model
    // holds them, and _treeDiagramRows keeps pointing to the same objects.
    _treeDiagramModel->clear();
    for (QStandardItem *row : std::as_const(_treeDiagramRows))
        _treeDiagramModel->appendRow(row);
}

// Finds the position in _treeDiagramEntries by comparing row pointers. It answers -1 for an
// invalid index, and for a row whose entry was dropped.
qsizetype MainWindow::findTreeDiagramRow(const QModelIndex &index) const
{
    const QStandardItem *row = index.isValid() ? _treeDiagramModel->itemFromIndex(index) : nullptr;
    if (!row)
        return -1;
    for (qsizetype i = 0; i < _treeDiagramEntries.size(); ++i) {
        if (_treeDiagramEntries.at(i).first == row)
            return i;
    }
    return -1;
}

QGraphicsItem *MainWindow::clickedTreeItem() const
{
    const qsizetype entry = findTreeDiagramRow(_treeDiagramIndex);
    return entry < 0 ? nullptr : _treeDiagramEntries.at(entry).second;
}

void MainWindow::removeTreeDiagramAtIndex(const QModelIndex &index)
{
    const qsizetype entry = findTreeDiagramRow(index);
    if (entry < 0) {
        qDebug() << "void MainWindow::removeTreeDiagramAtIndex(const QModelIndex &index)" << ": Not found  ";
    } else {
        QStandardItem *row = _treeDiagramEntries.at(entry).first;
        // removeRow deletes the row, so the list must forget it first or clearTreeDiagramEntries
        // would delete it again. For a nested row removeOne finds nothing and changes nothing.
        _treeDiagramRows.removeOne(row);
        _treeDiagramEntries.removeAt(entry);
        // The clicked row itself leaves the view, wherever it stands.
        if (QStandardItem *parent = row->parent())
            parent->removeRow(row->row());
        else
            _treeDiagramModel->removeRow(row->row());
    }
    // Until the next click the tree commands have no row to work on, so pressing Cut twice does
    // not take a second item.
    _treeDiagramIndex = QModelIndex();
}

// Removes the frame but leaves _treeDiagramIndex alone, since the cut and delete commands still
// need it to remove the row.
void MainWindow::endHighlight()
{
    _highlightedItem = nullptr;
    if (!_scene || !_scene->tempRect)
        return;
    delete _scene->tempRect;
    _scene->tempRect = nullptr;
}

// Shows one top-level row per snapshot with its diagram items beneath. Null entries are skipped
// here, though they remain in the history.
void MainWindow::updateHistoryList()
{
    clearTreeHistoryEntries();
    for (const QList<DiagramItem *> &snapshot : std::as_const(_copiedDiagramItems)) {
        auto *row = new QStandardItem(tr("Diagram"));
        for (DiagramItem *item : snapshot) {
            if (item)
                row->appendRow(new QStandardItem(item->icon(), ClassName::of(typeid(*item))));
        }
        _treeHistoryRows.append(row);
    }
    _treeHistoryModel->clear();
    for (QStandardItem *row : std::as_const(_treeHistoryRows))
        _treeHistoryModel->appendRow(row);
}

void MainWindow::setupTreeDiagram()
{
    // The view does not take ownership of a model set on it, and this one has no parent. It must
    // exist before the tree is filled or searched.
    _treeDiagramModel = new QStandardItemModel;
    uiTreeDialog.treeView->setModel(_treeDiagramModel);
    connect(uiTreeDialog.treeView, &QTreeView::clicked, this, &MainWindow::clickedList);
    // One user action may send both clicked and activated; the second call merely replaces the
    // frame drawn by the first.
    connect(uiTreeDialog.treeView, &QTreeView::activated, this, &MainWindow::clickedList);
    connect(uiTreeDialog.closeButton, &QPushButton::clicked, this, &MainWindow::hideTreeDiagram);
    connect(uiTreeDialog.cutButton, &QPushButton::clicked, this, &MainWindow::cutTreeDiagram);
    connect(uiTreeDialog.copyButton, &QPushButton::clicked, this, &MainWindow::copyTreeDiagram);
    connect(uiTreeDialog.pasteButton, &QPushButton::clicked, this, &MainWindow::pasteTreeDiagram);
    connect(uiTreeDialog.groupButton, &QPushButton::clicked, this, &MainWindow::groupTreeDiagram);
    connect(uiTreeDialog.ungroupButton, &QPushButton::clicked, this, &MainWindow::ungroupTreeDiagram);
    connect(uiTreeDialog.deleteButton, &QPushButton::clicked, this, &MainWindow::deleteTreeDiagram);
}

// Deleting the top-level rows is enough, as each row deletes its children. The entries point to
// those rows and therefore have to be emptied together with them.
void MainWindow::clearTreeDiagramEntries()
{
    // A row still in the model leaves it when deleted.
    qDeleteAll(_treeDiagramRows);
    _treeDiagramRows.clear();
    _treeDiagramEntries.clear();
}

void MainWindow::setupTreeHistory()
{
    _treeHistoryModel = new QStandardItemModel;
    uiTreeHistoryDialog.treeView->setModel(_treeHistoryModel);
    connect(uiTreeHistoryDialog.treeView, &QTreeView::clicked, this, &MainWindow::clickedListHistory);
    connect(uiTreeHistoryDialog.treeView, &QTreeView::activated, this, &MainWindow::clickedListHistory);
    connect(uiTreeHistoryDialog.closeButton, &QPushButton::clicked, this, &MainWindow::hideTreeHistory);
    connect(uiTreeHistoryDialog.clearButton, &QPushButton::clicked, this, &MainWindow::clearTreeHistory);
    connect(uiTreeHistoryDialog.clearAllButton, &QPushButton::clicked, this, &MainWindow::clearAllTreeHistory);
}

// Only the snapshot rows are listed, and each deletes the item rows beneath it. The drawing items
// themselves are not touched.
void MainWindow::clearTreeHistoryEntries()
{
    qDeleteAll(_treeHistoryRows);
    _treeHistoryRows.clear();
}
