// Edit menu, tree diagram and copy history.

#include "app/MainWindow.h"

#include "app/Prompts.h"
#include "scene/DeletedItems.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"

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
#include <QStandardItemModel>
#include <QUrl>

#include <typeinfo>

void MainWindow::forgetDeletedItems(const DeletedItems &items)
{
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
            delete _scene->tempRect;
            _scene->tempRect = nullptr;
        }
    }
}

void MainWindow::copySelectedItems()
{
    if (!_scene)
        return;
    const QList<QGraphicsItem *> selection = _scene->selectedItems();
    if (selection.isEmpty())
        return;
    QList<QGraphicsItem *> items;
    QList<DiagramItem *> diagramItems;
    for (QGraphicsItem *item : selection) {
        if (item->parentItem())
            continue;
        items.append(item);
        diagramItems.append(_scene->findDiagramItem(item));
    }
    _copiedItems.append(items);
    _copiedDiagramItems.append(diagramItems);
    ++historyPtr;
}

void MainWindow::copyItem(QGraphicsItem *item)
{
    if (!item || !_scene || item->parentItem())
        return;
    _copiedItems.append({item});
    _copiedDiagramItems.append({_scene->findDiagramItem(item)});
    ++historyPtr;
}

void MainWindow::copyToSystemClipboard(const QString &title, QGraphicsItem *item)
{
    if (!_scene)
        return;
    const QList<QGraphicsItem *> candidates = item ? QList<QGraphicsItem *>{item} : _scene->selectedItems();
    QList<DiagramItemText *> texts;
    QList<DiagramItemPixmap *> pixmaps;
    for (QGraphicsItem *candidate : candidates) {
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
    if (box.clickedButton() == html)
        QGuiApplication::clipboard()->setText(text.toHtml());
    else if (box.clickedButton() == plain)
        QGuiApplication::clipboard()->setText(text.toPlainText());
}

QImage MainWindow::sceneImage() const
{
    const QRectF area = _scene->sceneRect();
    QPixmap pixmap(static_cast<int>(area.width()), static_cast<int>(area.height()));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    _scene->render(&painter);
    painter.end();
    return pixmap.toImage();
}

void MainWindow::removeSelectedItems()
{
    if (!_scene)
        return;
    for (QGraphicsItem *item : _scene->selectedItems())
        removeItem(item);
}

void MainWindow::removeItem(QGraphicsItem *item)
{
    if (!item || !_scene || item->parentItem() || item->scene() != _scene)
        return;
    _scene->removeItem(item);
    _scene->removeDiagramItem(_scene->findDiagramItem(item));
    if (DiagramItemGroup *group = _scene->findDiagramItemGroup(item))
        _scene->removeDiagramItemGroup(group);
}

const QMimeData *MainWindow::clipboardData()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // A cleared clipboard still answers with data of no format.
    return data && !data->formats().isEmpty() ? data : nullptr;
}

void MainWindow::pasteFromSystemClipboard()
{
    const QMimeData *data = clipboardData();
    if (!data || !_scene)
        return;
    if (data->hasHtml() || data->hasText()) {
        auto *text = new DiagramItemText;
        if (data->hasHtml()) {
            text->setHtml(data->html());
        } else {
            text->setPlainText(data->text());
            text->setDefaultTextColor(Qt::black);
        }
        // Links in pasted pages open only on the user's click, and only
        // ordinary web and mail addresses (see openPastedLink).
        text->setOpenExternalLinks(false);
        connect(text, &QGraphicsTextItem::linkActivated, this, &MainWindow::openPastedLink);
        text->setPos(_scene->lastMousePos());
        text->setTextInteractionFlags(Qt::TextEditorInteraction);
        text->setFlag(QGraphicsItem::ItemIsFocusable);
        _scene->addItem(text);
        _scene->addDiagramItem(text);
        _scene->setFocusItem(text, Qt::OtherFocusReason);
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        auto *picture = new DiagramItemPixmap(QPixmap::fromImage(image));
        picture->setFilename(QStringLiteral("none"));
        picture->setPos(_scene->lastMousePos());
        _scene->addItem(picture);
        _scene->addDiagramItem(picture);
    }
}

void MainWindow::openPastedLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

void MainWindow::pasteCopiedItems()
{
    if (!_scene || _copiedItems.isEmpty() || _copiedDiagramItems.isEmpty())
        return;
    const QList<QGraphicsItem *> snapshot = _copiedItems.last();
    const QList<DiagramItem *> diagramSnapshot = _copiedDiagramItems.last();
    QList<DiagramItem *> stillDrawn;
    for (QGraphicsItem *item : snapshot) {
        if (item->scene() == _scene)
            stillDrawn.append(_scene->findDiagramItem(item));
    }
    if (!stillDrawn.isEmpty()) {
        qDebug() << "void MainWindow::onMenuEditPaste()" << " duplicated items ";
        for (DiagramItem *original : stillDrawn) {
            DiagramItem *copy = original ? original->clone(nullptr) : nullptr;
            if (!copy || !copy->graphicsItem())
                continue;
            if (copy->graphicsItem()->scene() != _scene)
                _scene->addItem(copy->graphicsItem());
            registerPasted(copy);
        }
    }
    for (QGraphicsItem *item : snapshot) {
        if (item->scene() != _scene)
            _scene->addItem(item);
    }
    for (DiagramItem *item : diagramSnapshot)
        registerPasted(item);
}

void MainWindow::registerPasted(DiagramItem *item)
{
    if (!item || _scene->isRegistered(item))
        return;
    const QGraphicsItem *graphicsItem = item->graphicsItem();
    if (graphicsItem && graphicsItem->parentItem())
        return;
    _scene->addDiagramItem(item);
    if (auto *group = dynamic_cast<DiagramItemGroup *>(item))
        _scene->addDiagramItemGroup(group);
}

void MainWindow::onMenuEditUndo()
{
    unsupportedCommand(QStringLiteral("onMenuEditUndo()\n"));
}

void MainWindow::onMenuEditRedo()
{
    unsupportedCommand(QStringLiteral("onMenuEditRedo()\n"));
}

void MainWindow::onMenuEditCopy()
{
    log(QStringLiteral("onMenuEditCopy()\n"));
    copySelectedItems();
    copyToSystemClipboard(tr("Copy"), nullptr);
}

void MainWindow::onMenuEditCut()
{
    log(QStringLiteral("onMenuEditCut()\n"));
    copySelectedItems();
    copyToSystemClipboard(tr("Cut"), nullptr);
    removeSelectedItems();
}

void MainWindow::onMenuEditPaste()
{
    log(QStringLiteral("onMenuEditPaste()\n"));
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

void MainWindow::onMenuEditDelete()
{
    log(QStringLiteral("onMenuEditDelete()\n"));
    copySelectedItems();
    removeSelectedItems();
}

void MainWindow::onMenuEditTreeDiagram()
{
    unsupportedCommand(QStringLiteral("onMenuEditTreeDiagram()\n"));
}

void MainWindow::onMenuEditTreeHistory()
{
    unsupportedCommand(QStringLiteral("onMenuEditTreeHistory()\n"));
}

void MainWindow::onMenuEditSelectAll()
{
    log(QStringLiteral("onMenuEditSelectAll()\n"));
    if (!_scene)
        return;
    QPainterPath area;
    area.addRect(_scene->itemsBoundingRect());
    _scene->setSelectionArea(area);
}

void MainWindow::hideTreeDiagram()
{
    unsupportedCommand(QStringLiteral("hideTreeDiagram()\n"));
}

void MainWindow::showTreeDiagram()
{
    unsupportedCommand(QStringLiteral("showTreeDiagram()\n"));
}

void MainWindow::cutTreeDiagram()
{
    unsupportedCommand(QStringLiteral("cutTreeDiagram()\n"));
}

void MainWindow::copyTreeDiagram()
{
    unsupportedCommand(QStringLiteral("copyTreeDiagram()\n"));
}

void MainWindow::pasteTreeDiagram()
{
    unsupportedCommand(QStringLiteral("pasteTreeDiagram()\n"));
}

void MainWindow::groupTreeDiagram()
{
    unsupportedCommand(QStringLiteral("groupTreeDiagram()\n"));
}

void MainWindow::ungroupTreeDiagram()
{
    unsupportedCommand(QStringLiteral("ungroupTreeDiagram()\n"));
}

void MainWindow::deleteTreeDiagram()
{
    unsupportedCommand(QStringLiteral("deleteTreeDiagram()\n"));
}

void MainWindow::hideTreeHistory()
{
    unsupportedCommand(QStringLiteral("hideTreeHistory()\n"));
}

void MainWindow::showTreeHistory()
{
    unsupportedCommand(QStringLiteral("showTreeHistory()\n"));
}

void MainWindow::clearTreeHistory()
{
    unsupportedCommand(QStringLiteral("clearTreeHistory()\n"));
}

void MainWindow::clearAllTreeHistory()
{
    unsupportedCommand(QStringLiteral("clearAllTreeHistory()\n"));
}

void MainWindow::clickedList(const QModelIndex &)
{
    // The tree gets its rows with the tree diagram command.
}

void MainWindow::clickedListHistory(const QModelIndex &)
{
    // The history gets its rows with the copy commands.
}

void MainWindow::setupTreeDiagram()
{
    _treeDiagramModel = new QStandardItemModel;
    uiTreeDialog.treeView->setModel(_treeDiagramModel);
    connect(uiTreeDialog.treeView, &QTreeView::clicked, this, &MainWindow::clickedList);
    connect(uiTreeDialog.treeView, &QTreeView::activated, this, &MainWindow::clickedList);
    connect(uiTreeDialog.closeButton, &QPushButton::clicked, this, &MainWindow::hideTreeDiagram);
    connect(uiTreeDialog.cutButton, &QPushButton::clicked, this, &MainWindow::cutTreeDiagram);
    connect(uiTreeDialog.copyButton, &QPushButton::clicked, this, &MainWindow::copyTreeDiagram);
    connect(uiTreeDialog.pasteButton, &QPushButton::clicked, this, &MainWindow::pasteTreeDiagram);
    connect(uiTreeDialog.groupButton, &QPushButton::clicked, this, &MainWindow::groupTreeDiagram);
    connect(uiTreeDialog.ungroupButton, &QPushButton::clicked, this, &MainWindow::ungroupTreeDiagram);
    connect(uiTreeDialog.deleteButton, &QPushButton::clicked, this, &MainWindow::deleteTreeDiagram);
}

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

void MainWindow::clearTreeHistoryEntries()
{
    qDeleteAll(_treeHistoryRows);
    _treeHistoryRows.clear();
}
