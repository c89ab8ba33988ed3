// Edit menu, tree diagram and copy history.

#include "app/MainWindow.h"

#include "scene/DeletedItems.h"
#include "scene/DiagramScene.h"

#include <QGraphicsRectItem>
#include <QStandardItemModel>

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
    unsupportedCommand(QStringLiteral("onMenuEditCopy()\n"));
}

void MainWindow::onMenuEditCut()
{
    unsupportedCommand(QStringLiteral("onMenuEditCut()\n"));
}

void MainWindow::onMenuEditPaste()
{
    unsupportedCommand(QStringLiteral("onMenuEditPaste()\n"));
}

void MainWindow::onMenuEditDelete()
{
    unsupportedCommand(QStringLiteral("onMenuEditDelete()\n"));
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
    unsupportedCommand(QStringLiteral("onMenuEditSelectAll()\n"));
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
