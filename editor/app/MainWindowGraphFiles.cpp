// File menu: library graph files, the exports of the scene's graph.

#include "app/MainWindow.h"

#include "app/AtomicSave.h"
#include "app/Prompts.h"
#include "archive/GraphFile.h"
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

#include <QDebug>

#include <string>

template <typename G>
bool MainWindow::exportGraph(const G &graph, const QString &fileName)
{
    std::string error;
    if (GraphFile::write(graph, fileName, GraphFile::exportRoot, error))
        return true;
    qDebug() << error.c_str();
    Prompts::current().warning(this, tr("Issue when exporting"),
                               AtomicSave::failureText(fileName, QString::fromStdString(error)));
    return false;
}

template <typename G>
void MainWindow::exportGraphCommand(const QString &logText, int kind, const QString &caption,
                                    G *(DiagramSceneMyMode::*graph)() const)
{
    log(logText);
    if (!_scene || !_scene->mode || _scene->mode->graphKind() != kind)
        return;
    const QString fileName =
        Prompts::current().saveFileName(this, caption, QStringLiteral("untitled.xml"), QString());
    if (fileName.isEmpty())
        return;
    if (const G *current = (_scene->mode->*graph)())
        exportGraph(*current, fileName);
}

void MainWindow::onMenuFileExportDataVaxlorSimuMEG()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuMEG()\n"), GraphKind::MG,
                       tr("Export MEG graph for vaxlorSimu"), &DiagramSceneMyMode::graphMG);
}

void MainWindow::onMenuFileExportDataVaxlorSimuMEGCapacity()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuMEGCapacity()\n"), GraphKind::MGCapacity,
                       tr("Export MEG Capacity graph for vaxlorSimu"), &DiagramSceneMyMode::graphMGCapacity);
}

void MainWindow::onMenuFileExportDataVaxlorSimuSDF()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuSDF()\n"), GraphKind::SDF,
                       tr("Export SDF graph for vaxlorSimu"), &DiagramSceneMyMode::graphSDF);
}

void MainWindow::onMenuFileExportDataVaxlorSimuSDFCapacity()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuSDFCapacity()\n"), GraphKind::SDFCapacity,
                       tr("Export SDF graph for vaxlorSimu"), &DiagramSceneMyMode::graphSDFCapacity);
}

void MainWindow::onMenuFileExportDataVaxlorSimuUniformSDF()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuUniformSDF()\n"), GraphKind::UniformSDF,
                       tr("Export Uniform SDF graph for vaxlorSimu"), &DiagramSceneMyMode::graphUniformSDF);
}

void MainWindow::onMenuFileExportDataVaxlorSimuUniformSDFCapacity()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuUniformSDFCapacity()\n"),
                       GraphKind::UniformSDFCapacity, tr("Export Uniform SDF Capacity graph for vaxlorSimu"),
                       &DiagramSceneMyMode::graphUniformSDFCapacity);
}

void MainWindow::onMenuFileExportDataVaxlorSimuLID()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuLID()\n"), GraphKind::LID,
                       tr("Export LID graph for vaxlorSimu"), &DiagramSceneMyMode::graphLID);
}

void MainWindow::onMenuFileExportDataVaxlorSimuKMEG()
{
    exportGraphCommand(QStringLiteral("onMenuFileExportDataVaxlorSimuKMEG()\n"), GraphKind::KMEG,
                       tr("Export KMEG graph for vaxlorSimu"), &DiagramSceneMyMode::graphKMEG);
}

template bool MainWindow::exportGraph(const GraphMG &, const QString &);
template bool MainWindow::exportGraph(const GraphMGCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphSDF &, const QString &);
template bool MainWindow::exportGraph(const GraphSDFCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphUniformSDF &, const QString &);
template bool MainWindow::exportGraph(const GraphUniformSDFCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphLID &, const QString &);
template bool MainWindow::exportGraph(const GraphKMEG &, const QString &);
