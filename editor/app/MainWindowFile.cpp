// File menu: graph kinds, projects, exit.

#include "app/MainWindow.h"

#include "archive/ArchiveText.h"
#include "archive/ProjectFile.h"
#include "common/AtomicSave.h"
#include "common/Prompts.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <iostream>
#include <optional>
#include <string>

// File > New: a new empty drawing whose mode object holds an empty graph of
// the kind. The items of the old drawing go with it: kept, they would stay
// bound to nodes and places that the new graph does not hold, so the canvas
// would show what Check Graph, the simulation and the analyses never see.
template <typename Graph>
void MainWindow::startNewGraph(const QString &logText, void (DiagramSceneMyMode::*setter)(Graph *))
{
    log(logText);
    if (!_scene || !_scene->mode || !mayDropDrawing())
        return;
    startEmptyDrawing();
    (_scene->mode->*setter)(new Graph);
    _savedDrawing.remember(*_scene);
}

void MainWindow::startEmptyDrawing()
{
    disposeScene();
    createScene();
    createStatusLabel();
    showProjectInTitle(QString());
}

void MainWindow::onMenuFileExit()
{
    std::cout << "onMenuFileExit()" << std::endl;
    if (!mayDropDrawing())
        return;
    teardown();
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Only a close that the user asked for waits for an answer: the program
    // closes the window itself on a termination signal, which cannot wait.
    if (event->spontaneous() && !mayDropDrawing()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::mayDropDrawing()
{
    if (!_scene || !_savedDrawing.changed(*_scene))
        return true;
    const QMessageBox::StandardButton answer = Prompts::current().question(
        this, tr("Unsaved changes"), tr("The drawing has changed since it was last saved.\nDo you want to save it?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save:
        return saveDrawingAs();
    case QMessageBox::Discard:
        return true;
    default:
        // Cancel, or a box closed without an answer.
        return false;
    }
}

void MainWindow::showProjectInTitle(const QString &fileName)
{
    setWindowTitle(fileName.isEmpty() ? QStringLiteral("Vaxlor v2") : QStringLiteral("Vaxlor v2: ") + fileName);
}

void MainWindow::onMenuFileOpen()
{
    log(QStringLiteral("onMenuFileOpen()\n"));
    if (!mayDropDrawing())
        return;
    const QString fileName =
        Prompts::current().openFileName(this, tr("Open file"), QString(), tr("Vaxlor file (*.vaxlor)"));
    if (fileName.isEmpty()) {
        log(QStringLiteral("Cancel selected\n"));
        return;
    }
    log(QStringLiteral("FileOpen: ") + fileName + QStringLiteral("\n"));
    if (!loadProject(fileName))
        return;
    qDebug() << " Scene ptr after load " << _scene;
    showProjectInTitle(fileName);
}

void MainWindow::onMenuFileClose()
{
    log(QStringLiteral("onMenuFileClose()\n"));
    if (!mayDropDrawing())
        return;
    startEmptyDrawing();
}

// There is no current file: every save asks for a name.
void MainWindow::onMenuFileSave()
{
    log(QStringLiteral("onMenuFileSave()\n"));
    onMenuFileSaveAs();
}

void MainWindow::onMenuFileSaveAs()
{
    log(QStringLiteral("onMenuFileSaveAs()\n"));
    saveDrawingAs();
}

bool MainWindow::saveDrawingAs()
{
    const QString fileName =
        Prompts::current().saveFileName(this, tr("Save file as"), QString(), tr("Vaxlor file (*.vaxlor)"));
    if (fileName.isEmpty()) {
        log(QStringLiteral("Cancel selected\n"));
        return false;
    }
    log(QStringLiteral("FileSaveAs: ") + fileName + QStringLiteral("\n"));
    if (!_scene || !saveProject(*_scene, fileName))
        return false;
    showProjectInTitle(fileName);
    return true;
}

void MainWindow::onMenuFileNewMEGClassic()
{
    startNewGraph(QStringLiteral("onMenuFileNewMEGClassic()\n"), &DiagramSceneMyMode::setGraphMG);
}

void MainWindow::onMenuFileNewMEGCapacity()
{
    startNewGraph(QStringLiteral("onMenuFileNewMEGCapacity()\n"), &DiagramSceneMyMode::setGraphMGCapacity);
}

void MainWindow::onMenuFileNewMEGTimed()
{
    log(QStringLiteral("onMenuFileNewMEGTimed()\n"));
    log(QStringLiteral(" -- not supported -- \n"));
    notSupported();
}

void MainWindow::onMenuFileNewMEGTimedCapacity()
{
    log(QStringLiteral("onMenuFileMEGTimedCapacity()\n"));
    log(QStringLiteral(" -- not supported -- \n"));
    notSupported();
}

void MainWindow::onMenuFileNewLIDClassic()
{
    startNewGraph(QStringLiteral("onMenuFileLIDClassic()\n"), &DiagramSceneMyMode::setGraphLID);
}

void MainWindow::onMenuFileNewSDFClassic()
{
    startNewGraph(QStringLiteral("onMenuFileNewSDFClassic()\n"), &DiagramSceneMyMode::setGraphSDF);
}

void MainWindow::onMenuFileNewSDFClassicCapacity()
{
    startNewGraph(QStringLiteral("onMenuFileNewSDFClassicCapacity()\n"), &DiagramSceneMyMode::setGraphSDFCapacity);
}

void MainWindow::onMenuFileNewSDFUniform()
{
    startNewGraph(QStringLiteral("onMenuFileNewSDFUniform()\n"), &DiagramSceneMyMode::setGraphUniformSDF);
}

void MainWindow::onMenuFileNewSDFUniformCapacity()
{
    startNewGraph(QStringLiteral("onMenuFileNewSDFUniformCapacity()\n"),
                  &DiagramSceneMyMode::setGraphUniformSDFCapacity);
}

void MainWindow::onMenuFileNewKahnMEG()
{
    startNewGraph(QStringLiteral("onMenuFileNewKahnMEG()\n"), &DiagramSceneMyMode::setGraphKMEG);
}

void MainWindow::openProject(const char *fileName)
{
    loadProject(QFile::decodeName(fileName));
}

bool MainWindow::saveProject(const DiagramScene &scene, const QString &fileName)
{
    std::string error;
    const std::optional<std::string> text = ProjectFile::text(scene, error);
    if (text && ArchiveText::save(fileName, *text, error)) {
        _savedDrawing.remember(scene, *text);
        return true;
    }
    qDebug() << error.c_str();
    Prompts::current().warning(this, tr("Issue when saving"),
                               AtomicSave::failureText(fileName, QString::fromStdString(error)));
    return false;
}

bool MainWindow::loadProject(const QString &fileName)
{
    std::string error;
    DiagramScene *scene = ProjectFile::read(fileName, error);
    if (!scene) {
        qDebug() << error.c_str();
        Prompts::current().warning(this, tr("Issue when opening"),
                                   tr("The project %1 could not be read:\n%2")
                                       .arg(fileName, QString::fromStdString(error)));
        return false;
    }
    qDebug() << "Found " << scene->diagramItems().size() << " items ";
    replaceScene(scene);
    _savedDrawing.remember(*scene);
    return true;
}

void MainWindow::replaceScene(DiagramScene *scene)
{
    // The old drawing goes the way every drawing goes, so the history and
    // the tree forget its items before the new one shows.
    disposeScene();
    clearTreeDiagramEntries();
    _scene = scene;
    scene->setItemTracker(_itemTracker.get());
    scene->setStatusBar(statusBar());
    scene->setTreeDialog(&uiTreeDialog);
    scene->setDevelLogDialog(&uiDevelLogDialog);
    // A drawing may lie anywhere on the 8000 by 8000 canvas it was drawn on.
    scene->growSceneRectToItems(QRectF(0, 0, 1200, 1200));
    ui.graphicsView->setScene(scene);
    ui.graphicsView->show();
    showSceneArea(scene->itemsBoundingRect());
    createStatusLabel();
}

void MainWindow::showSceneArea(const QRectF &area)
{
    QGraphicsView &view = *ui.graphicsView;
    if (!area.isNull()) {
        const QRectF visible = view.mapToScene(view.viewport()->rect()).boundingRect();
        // Along a side longer than the view, the area shows from its start,
        // where a reader begins.
        const qreal x = area.width() <= visible.width() ? area.center().x() : area.left() + visible.width() / 2;
        const qreal y = area.height() <= visible.height() ? area.center().y() : area.top() + visible.height() / 2;
        view.centerOn(x, y);
    }
    // Scrolling repaints nothing while the view's updates are off, nor does
    // the user's "no update" mode; the area must show all the same.
    view.viewport()->update();
}
