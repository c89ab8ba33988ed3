// File menu: graph kinds, projects, exit.

#include "app/MainWindow.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCoreApplication>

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
    unsupportedCommand(QStringLiteral("onMenuFileOpen()\n"));
}

void MainWindow::onMenuFileClose()
{
    log(QStringLiteral("onMenuFileClose()\n"));
    disposeScene();
    createScene();
    createStatusLabel();
}

void MainWindow::onMenuFileSave()
{
    unsupportedCommand(QStringLiteral("onMenuFileSave()\n"));
}

void MainWindow::onMenuFileSaveAs()
{
    unsupportedCommand(QStringLiteral("onMenuFileSaveAs()\n"));
}

void MainWindow::onMenuFilePrint()
{
    unsupportedCommand(QStringLiteral("onMenuFilePrint()\n"));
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

void MainWindow::openProject(const char *)
{
    notSupported();
}
