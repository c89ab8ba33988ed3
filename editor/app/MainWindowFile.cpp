// File menu: graph kinds, projects, exit.

#include "app/MainWindow.h"

#include "app/AtomicSave.h"
#include "app/Prompts.h"
#include "archive/ProjectFile.h"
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

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <iostream>

namespace {

/// File > New: the scene's mode object takes an empty graph of the kind,
/// which deletes every graph it held and sets the graph kind; the items on
/// the canvas stay.
template <typename Graph>
void installNewGraph(DiagramScene *scene, void (DiagramSceneMyMode::*setter)(Graph *))
{
    if (scene && scene->mode)
        (scene->mode->*setter)(new Graph);
}

} // namespace

void MainWindow::onMenuFileExit()
{
    std::cout << "onMenuFileExit()" << std::endl;
    teardown();
    QCoreApplication::exit(0);
}

void MainWindow::onMenuFileOpen()
{
    log(QStringLiteral("onMenuFileOpen()\n"));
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
    setWindowTitle(QStringLiteral("Vaxlor v2: ") + fileName);
}

void MainWindow::onMenuFileClose()
{
    log(QStringLiteral("onMenuFileClose()\n"));
    disposeScene();
    createScene();
    createStatusLabel();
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
    const QString fileName =
        Prompts::current().saveFileName(this, tr("Save file as"), QString(), tr("Vaxlor file (*.vaxlor)"));
    if (fileName.isEmpty()) {
        log(QStringLiteral("Cancel selected\n"));
        return;
    }
    log(QStringLiteral("FileSaveAs: ") + fileName + QStringLiteral("\n"));
    if (_scene && saveProject(*_scene, fileName))
        setWindowTitle(QStringLiteral("Vaxlor v2: ") + fileName);
}

void MainWindow::onMenuFileNewMEGClassic()
{
    log(QStringLiteral("onMenuFileNewMEGClassic()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphMG);
}

void MainWindow::onMenuFileNewMEGCapacity()
{
    log(QStringLiteral("onMenuFileNewMEGCapacity()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphMGCapacity);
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
    log(QStringLiteral("onMenuFileLIDClassic()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphLID);
}

void MainWindow::onMenuFileNewSDFClassic()
{
    log(QStringLiteral("onMenuFileNewSDFClassic()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphSDF);
}

void MainWindow::onMenuFileNewSDFClassicCapacity()
{
    log(QStringLiteral("onMenuFileNewSDFClassicCapacity()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphSDFCapacity);
}

void MainWindow::onMenuFileNewSDFUniform()
{
    log(QStringLiteral("onMenuFileNewSDFUniform()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphUniformSDF);
}

void MainWindow::onMenuFileNewSDFUniformCapacity()
{
    log(QStringLiteral("onMenuFileNewSDFUniformCapacity()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphUniformSDFCapacity);
}

void MainWindow::onMenuFileNewKahnMEG()
{
    log(QStringLiteral("onMenuFileNewKahnMEG()\n"));
    installNewGraph(_scene, &DiagramSceneMyMode::setGraphKMEG);
}

void MainWindow::openProject(const char *fileName)
{
    loadProject(QFile::decodeName(fileName));
}

bool MainWindow::saveProject(const DiagramScene &scene, const QString &fileName)
{
    std::string error;
    if (ProjectFile::write(scene, fileName, error))
        return true;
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
    scene->setSceneRect(0, 0, 1200, 1200);
    ui.graphicsView->setScene(scene);
    ui.graphicsView->show();
    createStatusLabel();
}
