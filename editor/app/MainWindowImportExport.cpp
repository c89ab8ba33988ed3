// File menu: exports of graphs to foreign formats and pictures, printing.

#include "app/MainWindow.h"

#include "app/GraphicExport.h"
#include "common/AtomicSave.h"
#include "common/Prompts.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QPainter>
#include <QPrinter>

#include <new>
#include <stdexcept>

// The final true makes the export log the names handed back by the writing step; the other data
// exports pass false and log only the command itself.
void MainWindow::onMenuFileExportDataSpiritXML()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataSpiritXML()\n"), std::nullopt, tr("Export IPXACT"),
                      QStringLiteral("untitled.ipxact"),
                      [](const DiagramSceneMyMode &mode, const QString &name) {
                          return ForeignExport::ipxact(mode, name, false);
                      },
                      true);
}

void MainWindow::onMenuFileExportDataSpiritXMLComponents()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataSpiritXMLComponents()\n"), std::nullopt,
                      tr("Export IPXACT - Components"), QStringLiteral("untitled.ipxact"),
                      [](const DiagramSceneMyMode &mode, const QString &name) {
                          // This flag is the sole difference from the plain IPXACT command in what
                          // gets generated; both offer the same default name, so accepting it
                          // twice in one folder targets the same file.
                          return ForeignExport::ipxact(mode, name, true);
                      },
                      true);
}

void MainWindow::onMenuFileExportDataUMLMarteXML()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataUMLMarteXML()\n"), std::nullopt, tr("Export UML Marte"),
                      QStringLiteral("untitled"), &ForeignExport::umlMarte, false);
}

void MainWindow::onMenuFileExportDataGraphvizDot()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataGraphvizDot()\n"), std::nullopt, tr("Export DOT"),
                      QStringLiteral("untitled.dot"), &ForeignExport::dot, false);
}

void MainWindow::onMenuFileExportDataCPP()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataCPP()\n"), std::nullopt, tr("Export C++"),
                      QStringLiteral("untitled"), &ForeignExport::cpp, false);
}

void MainWindow::onMenuFileExportDataSDF3SDF()
{
    // The kind appears twice and the two must agree: here it is the kind the scene must have, and
    // in the lambda it tells sdf3 which graph to write. On a scene of another kind the command is
    // logged and then ends without a dialog.
    exportDataCommand(QStringLiteral("onMenuFileExportDataSDF3SDF"), GraphKind::SDF, tr("Export SDF graph for SDF3"),
                      QStringLiteral("untitled.xml"),
                      [](const DiagramSceneMyMode &mode, const QString &name) {
                          return ForeignExport::sdf3(mode, name, GraphKind::SDF);
                      },
                      false);
}

void MainWindow::onMenuFileExportDataSDF3SDFCapacity()
{
    exportDataCommand(QStringLiteral("onMenuFileExportDataSDF3SDFCapacity"), GraphKind::SDFCapacity,
                      tr("Export SDF Capacity graph for SDF3"), QStringLiteral("untitled.xml"),
                      [](const DiagramSceneMyMode &mode, const QString &name) {
                          return ForeignExport::sdf3(mode, name, GraphKind::SDFCapacity);
                      },
                      false);
}

void MainWindow::onMenuFileExportDataSDF3CSDF()
{
    log(QStringLiteral("onMenuFileExportDataSDF3CSDF"));
}

void MainWindow::onMenuFileExportDataSDF3CSDFCapacity()
{
    log(QStringLiteral("onMenuFileExportDataSDF3CSDFCapacity"));
}

void MainWindow::onMenuFileExportGraphicPNG()
{
    log(QStringLiteral("onMenuFileExportGraphicPNG()\n"));
    // writeGraphic does the asking and the error report, so each picture format supplies only its
    // texts and a writer function of the same signature.
    writeGraphic(tr("Save as PNG"), QStringLiteral("untitled.png"), tr("PNG (*.png)"), &GraphicExport::writePng);
}

void MainWindow::onMenuFileExportGraphicPDF()
{
    log(QStringLiteral("onMenuFileExportGraphicPDF()\n"));
    writeGraphic(tr("Save as PDF"), QStringLiteral("untitled.pdf"), tr("PDF (*.pdf)"), &GraphicExport::writePdf);
}

void MainWindow::onMenuFileExportGraphicPostScript()
{
    log(QStringLiteral("onMenuFileExportGraphicPostScript()\n"));
    writeGraphic(tr("Save as PostScript"), QStringLiteral("untitled.ps"), tr("PostScript (*.ps)"),
                 &GraphicExport::writePostScript);
}

void MainWindow::onMenuFilePrint()
{
    log(QStringLiteral("onMenuFilePrint()\n"));
    if (!_scene)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    // The dialog works on this very printer object, so it has to come before the rendering;
    // anything but Accepted ends the command with nothing drawn.
    if (Prompts::current().execPrintDialog(printer, nullptr) != QDialog::Accepted)
        return;
    GraphicExport::render(*_scene, printer);
}

QString MainWindow::askExportName(const QString &title, const QString &defaultName, const QString &filter)
{
    return Prompts::current().saveFileName(this, title, defaultName, filter);
}

// Common path of the data exports: log, check the scene and its kind, ask for a name, then hand
// generation and writing to writeExport.
void MainWindow::exportDataCommand(const QString &logText, std::optional<int> requiredKind, const QString &title,
                                   const QString &defaultName, const ExportTexts &texts, bool logWritten)
{
    log(logText);
    // The scene is tested first because the kind is read through it. An empty requiredKind accepts
    // every kind; otherwise a mismatch ends the command silently.
    if (!_scene || (requiredKind && _scene->mode->graphKind() != *requiredKind))
        return;
    const QString name = askExportName(title, defaultName);
    if (name.isEmpty())
        return;
    // The lambda holds texts and name by reference. That holds because writeExport calls it before
    // returning; storing it for later would leave dangling references.
    writeExport(title, [this, &texts, &name] { return texts(*_scene->mode, name); }, logWritten);
}

// Works in two phases: all texts are generated in memory before the first file is written. Running
// out of memory therefore leaves the disk untouched, as the warning promises.
void MainWindow::writeExport(const QString &title, const std::function<std::vector<ForeignExport::File>()> &generate,
                             bool logWritten)
{
    std::vector<ForeignExport::File> files;
    // A separate flag is needed because an empty file list may also come from a generator that
    // succeeded.
    bool generated = false;
    // Only the two memory-related exceptions are handled here; any other one passes on to the
    // caller.
    try {
        files = generate();
        generated = true;
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) {
        // A text longer than a string can hold is as much a memory limit.
    }
    if (!generated) {
        Prompts::current().warning(this, title, tr("Not enough memory to write this graph: nothing was written."));
        return;
    }
    const QStringList failures = ForeignExport::write(files, [this, logWritten](const QString &name) {
        if (logWritten)
            log(QStringLiteral("outputFile:") + name);
    });
    // All failures are gathered into one warning, one per line, instead of a dialog for each file.
    if (!failures.isEmpty())
        Prompts::current().warning(this, title, failures.join(QLatin1Char('\n')));
}

void MainWindow::writeGraphic(const QString &title, const QString &defaultName, const QString &filter,
                              bool (*writer)(QGraphicsScene &, const QString &, QString &))
{
    const QString name = askExportName(title, defaultName, filter);
    if (name.isEmpty() || !_scene)
        return;
    QString reason;
    // The writer returns false on failure and puts the cause in reason, which is read only in that
    // case.
    if (!writer(*_scene, name, reason))
        Prompts::current().warning(this, title, AtomicSave::failureText(name, reason));
}
