// File menu: library graph files, the imports and the exports of the scene's graph.

#include "app/MainWindow.h"

#include "archive/GraphFile.h"
#include "common/AtomicSave.h"
#include "common/Prompts.h"
#include "items/GraphImport.h"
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

#include <QDebug>

#include <memory>
#include <string>

// Moves graphs between library graph files and the scene. An import command gets leave to drop the
// drawing, asks for a file name and ends in importGraph, which replaces the drawing only once the
// file has been read and found drawable. An export command checks that the scene holds the
// expected graph kind, asks for a target file and passes the graph to exportGraph. The menu
// handlers only supply log texts, captions and member pointers. Both templates report their file
// failures themselves and are instantiated at the end for every graph kind handled here, so that
// other source files can call them.
template <typename G>
bool MainWindow::exportGraph(const G &graph, const QString &fileName)
{
    std::string error;
    // Exports of every kind pass the same exportRoot. The foreign-format imports write their
    // intermediate files with kindRoot<G>() instead, the root that importGraph passes when it
    // reads.
    if (GraphFile::write(graph, fileName, GraphFile::exportRoot, error))
        return true;
    qDebug() << error.c_str();
    Prompts::current().warning(this, tr("Issue when exporting"),
                               AtomicSave::failureText(fileName, QString::fromStdString(error)));
    return false;
}

// The kind and the member pointer must name the same graph class, as GraphKind::SDF goes with
// graphSDF: the compiler checks only the pointer's type, not that the kind fits it.
template <typename G>
void MainWindow::exportGraphCommand(const QString &logText, int kind, const QString &caption,
                                    G *(DiagramSceneMyMode::*graph)() const)
{
    log(logText);
    // Without a scene or a mode, or with a drawing of another kind, the command ends before the
    // file dialog opens; only the log shows that it was chosen.
    if (!_scene || !_scene->mode || _scene->mode->graphKind() != kind)
        return;
    const QString fileName =
        Prompts::current().saveFileName(this, caption, QStringLiteral("untitled.xml"), QString());
    if (fileName.isEmpty())
        return;
    // The getter is chosen by the caller and called on the current mode. A null graph writes no
    // file, and the result of exportGraph is dropped because it has already shown its own warning.
    if (const G *current = (_scene->mode->*graph)())
        exportGraph(*current, fileName);
}

namespace {

/// Viewport updates stay off while it lives, so that adding thousands of
/// items does not repaint the view for each one.
class ViewportUpdatesOff {
public:
    explicit ViewportUpdatesOff(QGraphicsView &view)
        : _view(view)
        , _saved(view.viewportUpdateMode())
    {
        // The member initialisers have run by now, so _saved holds the mode from before this
        // change and the destructor can put it back.
        view.setViewportUpdateMode(QGraphicsView::NoViewportUpdate);
    }
    // Nothing that changed while updates were off was painted: the whole
    // view is painted once instead.
    ~ViewportUpdatesOff()
    {
        _view.setViewportUpdateMode(_saved);
        _view.viewport()->update();
    }
    // A copy would restore the mode when the first of the two is destroyed, turning updates on
    // again while the other still counts on them being off.
    ViewportUpdatesOff(const ViewportUpdatesOff &) = delete;
    ViewportUpdatesOff &operator=(const ViewportUpdatesOff &) = delete;

private:
    // Held by reference, so the view must outlive this object.
    QGraphicsView &_view;
    QGraphicsView::ViewportUpdateMode _saved;
};

/// Where the registered items lie in the scene, with their children (name
/// labels among them).
QRectF areaOf(const std::vector<DiagramItem *> &items)
{
    // Starts as a null rectangle, which a union ignores, so the origin is not drawn into the
    // result. With no items the null rectangle itself is returned.
    QRectF area;
    for (const DiagramItem *registered : items) {
        // Null entries and entries without a graphics item are skipped. The item's own rectangle
        // leaves out its children, whose rectangle comes in item coordinates and must be mapped.
        // An unrotated, unscaled item at (100, 50) sized 40 x 30 with a label at (0, -20) sized 40
        // x 15 covers (100, 50) to (140, 80) plus (100, 30) to (140, 45), which unite to (100, 30)
        // to (140, 80).
        if (const QGraphicsItem *item = registered ? registered->graphicsItem() : nullptr)
            area |= item->sceneBoundingRect() | item->mapRectToScene(item->childrenBoundingRect());
    }
    return area;
}

} // namespace

// Answers true only when the graph has been installed in the scene. Without a scene or mode it
// answers false with no message; a file that cannot be used gets a warning and leaves the drawing
// as it was.
template <typename G>
bool MainWindow::importGraph(const QString &fileName)
{
    if (!_scene || !_scene->mode)
        return false;
    // Declared before the progress object, so it is destroyed after it: updates come back last, on
    // the failing return as well as on success.
    const ViewportUpdatesOff updatesOff(*ui.graphicsView);
    const std::unique_ptr<Progress> progress =
        Prompts::current().progress(this, tr("Reading graph file"), tr("Cancel"), 0, 1);
    progress->setWindowTitle(GraphImport::progressTitle<G>());
    std::string error;
    G *graph = GraphFile::read<G>(fileName, GraphFile::kindRoot<G>(), error);
    if (graph) {
        // A graph can be read correctly and still be impossible to draw. A non-empty text is the
        // reason; the graph is then discarded and nulled, so both kinds of failure take the same
        // path below with their reason in error.
        error = GraphImport::undrawable(*graph);
        if (!error.empty()) {
            GraphImport::discard(graph);
            graph = nullptr;
        }
    }
    progress->setValue(1);
    progress->setLabelText(tr("Graph file read finished"));
    if (!graph) {
        qDebug() << error.c_str();
        Prompts::current().warning(this, tr("Issue when importing"),
                                   tr("Issue found when importing file")
                                       + QStringLiteral("\n%1: %2").arg(fileName, QString::fromStdString(error)));
        return false;
    }
    // The old drawing is given up only here, after the last check that can refuse the file. Moving
    // this call up would lose the user's drawing on a bad file.
    startEmptyDrawing();
    // The graph is handed over to the scene: this function neither uses nor frees it afterwards.
    GraphImport::install(*_scene, graph, *progress);
    // Done before the view is moved, because a graphics view scrolls only within its scene
    // rectangle and the new items may lie outside the present one.
    _scene->growSceneRectToItems(_scene->sceneRect());
    showSceneArea(areaOf(_scene->diagramItems()));
    return true;
}

// This and the seven functions after it give each graph kind a plain member function with one
// common signature, which importGraphCommand takes as a pointer.
bool MainWindow::importGraphMG(const QString &fileName)
{
    return importGraph<GraphMG>(fileName);
}

bool MainWindow::importGraphMGCapacity(const QString &fileName)
{
    return importGraph<GraphMGCapacity>(fileName);
}

bool MainWindow::importGraphSDF(const QString &fileName)
{
    return importGraph<GraphSDF>(fileName);
}

bool MainWindow::importGraphSDFCapacity(const QString &fileName)
{
    return importGraph<GraphSDFCapacity>(fileName);
}

bool MainWindow::importGraphUniformSDF(const QString &fileName)
{
    return importGraph<GraphUniformSDF>(fileName);
}

bool MainWindow::importGraphUniformSDFCapacity(const QString &fileName)
{
    return importGraph<GraphUniformSDFCapacity>(fileName);
}

bool MainWindow::importGraphLID(const QString &fileName)
{
    return importGraph<GraphLID>(fileName);
}

bool MainWindow::importGraphKMEG(const QString &fileName)
{
    return importGraph<GraphKMEG>(fileName);
}

// The commands do not look at the graph kind: the graph read becomes the
// scene's only graph, whatever kind the drawing had.
void MainWindow::importGraphCommand(const QString &logText, const QString &filter,
                                    bool (MainWindow::*import)(const QString &))
{
    log(logText);
    // Asked before the file dialog, so a refusal ends the command at once. Agreeing removes
    // nothing yet: a cancelled dialog still leaves the drawing in place.
    if (!mayDropDrawing())
        return;
    const QString fileName = Prompts::current().openFileName(this, tr("Import file"), QString(), filter);
    if (fileName.isEmpty()) {
        log(QStringLiteral("Cancel selected\n"));
        return;
    }
    // The result of the import that follows is not looked at, since importGraph shows the warning
    // for a file it could not use.
    log(QStringLiteral("FileOpen: ") + fileName + QStringLiteral("\n"));
    (this->*import)(fileName);
}

// The menu's MEG is the class GraphMG in the code, here and in the Capacity variant.
void MainWindow::onMenuFileImportVaxlorSimuMEGXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuMEGXML\n"), tr("VaxlorSimu MEG XML file (*.xml)"),
                       &MainWindow::importGraphMG);
}

void MainWindow::onMenuFileImportVaxlorSimuMEGCapacityXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuMEGCapacityXML\n"),
                       tr("VaxlorSimu MEG Capacity XML file (*.xml)"), &MainWindow::importGraphMGCapacity);
}

void MainWindow::onMenuFileImportVaxlorSimuSDFXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuSDFXML\n"), tr("VaxlorSimu SDF XML file (*.xml)"),
                       &MainWindow::importGraphSDF);
}

void MainWindow::onMenuFileImportVaxlorSimuSDFCapacityXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuSDFCapacityXML\n"),
                       tr("VaxlorSimu SDF Capacity XML file (*.xml)"), &MainWindow::importGraphSDFCapacity);
}

void MainWindow::onMenuFileImportVaxlorSimuUniformSDFXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuUniformSDFXML\n"),
                       tr("VaxlorSimu Uniform SDF XML file (*.xml)"), &MainWindow::importGraphUniformSDF);
}

void MainWindow::onMenuFileImportVaxlorSimuUniformSDFCapacityXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuUniformSDFCapacityXML\n"),
                       tr("VaxlorSimu Uniform SDF Capacity XML file (*.xml)"),
                       &MainWindow::importGraphUniformSDFCapacity);
}

void MainWindow::onMenuFileImportVaxlorSimuLIDXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuLIDXML\n"), tr("VaxlorSimu LID XML file (*.xml)"),
                       &MainWindow::importGraphLID);
}

void MainWindow::onMenuFileImportVaxlorSimuKMEGXML()
{
    importGraphCommand(QStringLiteral("onMenuFileImportVaxlorSimuKMEGXML\n"), tr("VaxlorSimu KMEG XML file (*.xml)"),
                       &MainWindow::importGraphKMEG);
}

// Each export handler must keep its kind, caption and getter in step; here GraphKind::MG goes with
// graphMG.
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

// The template bodies are visible only in this source file, so a graph kind used from another one
// needs its line here, or the program does not link.
template bool MainWindow::exportGraph(const GraphMG &, const QString &);
template bool MainWindow::exportGraph(const GraphMGCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphSDF &, const QString &);
template bool MainWindow::exportGraph(const GraphSDFCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphUniformSDF &, const QString &);
template bool MainWindow::exportGraph(const GraphUniformSDFCapacity &, const QString &);
template bool MainWindow::exportGraph(const GraphLID &, const QString &);
template bool MainWindow::exportGraph(const GraphKMEG &, const QString &);
// The class is spelled out because importGraph takes only a file name, from which it cannot be
// deduced; exportGraph gets it from its graph argument. The foreign-format imports rely on these
// instantiations.
template bool MainWindow::importGraph<GraphMG>(const QString &);
template bool MainWindow::importGraph<GraphMGCapacity>(const QString &);
template bool MainWindow::importGraph<GraphSDF>(const QString &);
template bool MainWindow::importGraph<GraphSDFCapacity>(const QString &);
template bool MainWindow::importGraph<GraphUniformSDF>(const QString &);
template bool MainWindow::importGraph<GraphUniformSDFCapacity>(const QString &);
template bool MainWindow::importGraph<GraphLID>(const QString &);
template bool MainWindow::importGraph<GraphKMEG>(const QString &);
