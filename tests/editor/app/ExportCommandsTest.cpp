// File > Export Data and Export Graphic driven through the menu with scripted
// prompts: which files each export writes, that outside tools accept them,
// and what a failure or a cancel leaves.

// The samples before any Qt header: they name variables "slots", which Qt
// defines as a keyword macro.
#include "support/WriterSamples.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace vaxlor::test;

namespace {

/// A graph of the scene holding the sample's nodes and arcs, which stay the
/// sample's: the scene frees only the graph.
template <typename G>
G *sceneGraph(const G &sample)
{
    // Each call makes a new graph, since the scene frees the one it is given. The nodes and arcs
    // have to outlive it.
    auto *graph = new G;
    graph->nodes = sample.nodes;
    graph->arcs = sample.arcs;
    return graph;
}

// Returns up to size bytes from the start of the file, or nothing if it cannot be opened, so a
// missing file fails the caller's comparison.
QByteArray head(const QString &fileName, int size)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(size);
}

/// Whether the tool accepts the files (exit code 0); what it says otherwise
/// is reported.
bool accepted(const QString &program, QStringList arguments)
{
    QProcess process;
    // Error output joins normal output, so the failure message below shows what the tool
    // complained about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Waits up to two minutes. A program that cannot be started counts as a refusal too, and the
    // exit code is looked at only after a normal exit, as it means nothing after a crash.
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << program.toStdString() << ": " << process.readAll().left(2000).toStdString();
    return ok;
}

// Gives each test a window, a directory for its output and sample graphs of all eight kinds. A
// test picks a kind, then exports through the menu.
class ExportCommands : public ::testing::Test {
protected:
    // Kinds 1 to 8 each load their own sample. Any other number, such as 0, sets a null graph and
    // so leaves the scene without one.
    void useKind(unsigned int kind)
    {
        DiagramSceneMyMode &mode = *window._scene->mode;
        switch (kind) {
        case 1: mode.setGraphMG(sceneGraph(samples.mg.graph)); break;
        case 2: mode.setGraphMGCapacity(sceneGraph(samples.mgCapacity.graph)); break;
        case 3: mode.setGraphSDF(sceneGraph(samples.sdf.graph)); break;
        case 4: mode.setGraphSDFCapacity(sceneGraph(samples.sdfCapacity.graph)); break;
        case 5: mode.setGraphUniformSDF(sceneGraph(samples.uniformSdf.graph)); break;
        case 6: mode.setGraphUniformSDFCapacity(sceneGraph(samples.uniformSdfCapacity.graph)); break;
        case 7: mode.setGraphLID(sceneGraph(samples.lid.graph)); break;
        case 8: mode.setGraphKMEG(sceneGraph(samples.kmeg.graph)); break;
        default: mode.setGraphMG(nullptr); break;
        }
    }

    QString file(const QString &name) const { return pathIn(dir, name.toUtf8().constData()); }

    // The file name is queued first, because the save dialog asks for it while the action runs. A
    // null name plays the part of a cancelled dialog.
    void exportAs(QAction *action, const QString &name)
    {
        prompts.answerFileName(name);
        action->trigger();
    }

    // Members are destroyed in reverse order, so the window and its graph go first, while the
    // sample's nodes and arcs still exist.
    WriterSamples samples;
    TempDir dir;
    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(ExportCommands, EveryKindExportsToFilesThatDotAndXmllintAccept)
{
    for (unsigned int kind = 1; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        useKind(kind);
        // A base name per kind, g1 to g8, keeps one round from passing on files left by another.
        const QString base = file(QStringLiteral("g%1").arg(kind));
        exportAs(window.ui.actionExportDataGraphvizDot, base + ".dot");
        exportAs(window.ui.actionExportDataUMLMarteXML, base + ".uml");
        exportAs(window.ui.actionExportDataSpiritXML, base + ".ipxact");
        // The C++ export gets a name without a suffix and writes two files from it, base.h and
        // base.cc.
        exportAs(window.ui.actionExportDataCPP, base);

        // The tool has to parse the whole file to print it again. That output is thrown away, as
        // only the exit code counts.
        EXPECT_TRUE(accepted(QStringLiteral("dot"), {QStringLiteral("-Tcanon"), QStringLiteral("-o/dev/null"),
                                                     base + ".dot"}));
        // One IP-XACT export writes several files, and the extra names are added after the full
        // chosen name: g1.ipxact leads to g1.ipxact_bus_input.ipxact.
        QStringList xml = {base + ".uml", base + ".ipxact", base + ".ipxact_bus_input.ipxact",
                           base + ".ipxact_bus_output.ipxact", base + ".ipxact_component0.ipxact"};
        // The check only parses: no output is written and nothing is fetched over the network.
        EXPECT_TRUE(accepted(QStringLiteral("xmllint"), QStringList{QStringLiteral("--nonet"),
                                                                     QStringLiteral("--noout")} + xml));
        // The body includes its header by its own name, next to it.
        EXPECT_TRUE(QFileInfo::exists(base + ".h"));
        EXPECT_TRUE(head(base + ".cc", 1 << 20).contains(
            QStringLiteral("#include \"g%1.h\"").arg(kind).toUtf8()));
    }
    // One check covers all 32 exports, four for each of the eight kinds.
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(ExportCommands, TheCppPairCompilesAgainstTheLibraryWhereverItIsSaved)
{
    // The library's own tests compile the writer's text of every kind; here
    // the pair is saved under a directory and a name of the user's choice.
    useKind(4);
    // The name contains a space, which the include line in the source has to survive. The compiler
    // gets its arguments as a list, so no quoting is needed.
    const QString base = file(QStringLiteral("my model"));
    exportAs(window.ui.actionExportDataCPP, base);
    // Only checks that the source compiles, without writing an object file. The include path lets
    // it find the library's headers.
    EXPECT_TRUE(accepted(QStringLiteral("c++"), {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"),
                                                 QStringLiteral("-I" VAXLOR_SOURCE_DIR "/lib"), base + ".cc"}));
}

TEST_F(ExportCommands, IpxactLogsEveryWrittenFileAndComponentsOnlyWritesNoEmptyDesign)
{
    // Without a graph there are no components, so the two bus files are all that gets written.
    useKind(0);
    // Empties the log, so that the text taken after the export speaks of that export alone.
    window.takeLog();
    const QString name = file(QStringLiteral("design.xml"));
    exportAs(window.ui.actionExportDataSpiritXMLComponents, name);

    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_TRUE(QFileInfo::exists(name + "_bus_input.ipxact"));
    EXPECT_TRUE(QFileInfo::exists(name + "_bus_output.ipxact"));
    EXPECT_FALSE(QFileInfo::exists(name + "_component0.ipxact"));
    const QString log = window.takeLog();
    EXPECT_TRUE(log.contains("onMenuFileExportDataSpiritXMLComponents()"));
    EXPECT_TRUE(log.contains("outputFile:" + name + "_bus_input.ipxact"));
    // The chosen name is also the beginning of the bus files' names, so the line end is needed to
    // tell an entry for the design itself from theirs.
    EXPECT_FALSE(log.contains("outputFile:" + name + "\n"));
}

TEST_F(ExportCommands, FailedFilesAreNamedInOneWarningAndNeverLoggedAsWritten)
{
    useKind(3);
    window.takeLog();
    // The directory does not exist, so no file of this export can be created.
    const QString name = file(QStringLiteral("missing/dir/design.xml"));
    exportAs(window.ui.actionExportDataSpiritXML, name);

    const auto warnings = prompts.shown("warning");
    // The design and its component fail separately, yet both are named in a single warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].title, "Export IPXACT");
    EXPECT_TRUE(warnings[0].text.contains("Could not write " + name + ":"));
    EXPECT_TRUE(warnings[0].text.contains(name + "_component0.ipxact"));
    EXPECT_FALSE(window.takeLog().contains("outputFile:"));
}

TEST_F(ExportCommands, AWriterOutOfMemoryWritesNothingAndSaysSo)
{
    // Both exceptions count as running out of memory: a failed allocation, and a text longer than
    // its container can hold.
    const std::function<std::vector<ForeignExport::File>()> writers[] = {
        []() -> std::vector<ForeignExport::File> { throw std::bad_alloc(); },
        []() -> std::vector<ForeignExport::File> { throw std::length_error("text too long"); },
    };
    for (const auto &writer : writers) {
        // Calls the window's export step directly with a writer that throws, as the sample graphs
        // would not bring this about through the menu.
        window.writeExport(QStringLiteral("Export DOT"), writer, true);
        const auto warnings = prompts.shown("warning");
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings.back().title, "Export DOT");
        EXPECT_EQ(warnings.back().text, "Not enough memory to write this graph: nothing was written.");
    }
    // One warning for each of the two writers.
    EXPECT_EQ(prompts.shown("warning").size(), 2u);
    EXPECT_FALSE(window.takeLog().contains("outputFile:"));
}

TEST_F(ExportCommands, Sdf3ExportsOnlyItsOwnKind)
{
    useKind(4);
    const QString name = file(QStringLiteral("capacity.xml"));
    // The loaded graph is of the capacity kind, so the plain SDF action must stop before it asks
    // for a file name. No answer is queued for it.
    window.ui.actionExportDataSDF3SDF->trigger();
    EXPECT_TRUE(prompts.shown("saveFileName").empty());
    exportAs(window.ui.actionExportDataSDF3SDFCapacity, name);
    EXPECT_TRUE(head(name, 1 << 20).contains("<sdf3"));
    EXPECT_TRUE(accepted(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), name}));
}

TEST_F(ExportCommands, ACancelledSaveDialogWritesNothing)
{
    useKind(1);
    exportAs(window.ui.actionExportDataGraphvizDot, QString());
    exportAs(window.ui.actionExportGraphicPNG, QString());
    // Both a data export and a picture export were cancelled, and neither may leave even an empty
    // file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ExportCommands, PicturesBeginWithTheirSignaturesWhateverTheSuffix)
{
    window._scene->setSceneRect(0, 0, 200, 100);
    addRegisteredRect(*window._scene, QRectF(10, 10, 50, 30));
    struct Case {
        QAction *action;
        const char *name;
        QByteArray signature;
    };
    // Each suffix belongs to another format on purpose: the menu action decides what is written,
    // not the name.
    const Case cases[] = {
        {window.ui.actionExportGraphicPNG, "picture.jpg", QByteArray("\x89PNG\r\n\x1a\n")},
        {window.ui.actionExportGraphicPDF, "picture.ps", QByteArray("%PDF-")},
        {window.ui.actionExportGraphicPostScript, "picture.pdf", QByteArray("%!PS-Adobe")},
    };
    for (const Case &c : cases) {
        exportAs(c.action, file(c.name));
        // Reads just as many bytes as the signature has, for example 5 for a PDF, so the
        // comparison is exact.
        EXPECT_EQ(head(file(c.name), c.signature.size()), c.signature) << c.name;
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(ExportCommands, ThePngShowsTheWholeSceneRectangleAndTheDrawing)
{
    window._scene->setSceneRect(0, 0, 200, 100);
    addRegisteredRect(*window._scene, QRectF(10, 10, 50, 30))->setBrush(Qt::black);
    exportAs(window.ui.actionExportGraphicPNG, file("scene.png"));
    const QImage picture(file("scene.png"));
    // One scene unit becomes one pixel, so scene coordinates can be used to look up pixels below.
    ASSERT_EQ(picture.size(), QSize(200, 100));
    // The rectangle covers x 10 to 60 and y 10 to 40. The point (150, 80) lies outside and shows
    // the background, while (30, 25) lies inside.
    EXPECT_EQ(picture.pixelColor(150, 80), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(30, 25), QColor(Qt::black));
}

TEST_F(ExportCommands, AScreenshotOfTheCanvasShowsTheDrawing)
{
    DiagramItemRect *item = addRegisteredRect(*window._scene, QRectF(100, 100, 80, 40));
    item->setBrush(Qt::black);
    window.show();
    // The canvas has to be on screen and laid out before its view is centred and grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ui.graphicsView->centerOn(item);
    const QImage shot = window.ui.graphicsView->viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Counts nearly black pixels, with a grey value below 32 of 255. At a zoom of one the box has
    // 80 x 40 = 3200 of them, so the limit of 2000 leaves room for scaling.
    qsizetype dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 32;
    // Most of the 80 x 40 box, whatever the view's zoom and frame.
    EXPECT_GT(dark, 2000);
}

TEST_F(ExportCommands, ARejectedPrintDialogPrintsNothing)
{
    prompts.answerPrintDialog(QDialog::Rejected);
    window.ui.actionPrint->trigger();
    // The dialog comes up exactly once, and the log names the handler, so the action did run as
    // far as the question.
    EXPECT_EQ(prompts.shown("print").size(), 1u);
    EXPECT_TRUE(window.takeLog().contains("onMenuFilePrint()"));
}

} // namespace
