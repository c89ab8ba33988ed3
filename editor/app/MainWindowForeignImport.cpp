// File menu: imports of foreign formats (SDF3, UML MARTE, IP-XACT). Each
// turns the foreign file into a library graph, writes it as the intermediate
// library graph file of its kind in the working directory and imports that
// file, so a foreign drawing is bound to exactly what a library graph file
// import would give.

// The readers before any Qt header: they name variables "slots", which Qt
// defines as a keyword macro.
#include "readers/SDF3Parser.h"
#include "readers/UMLMARTE_Parser.h"
#include "wizard/UMLMARTEGraphBuilder.h"

#include "app/MainWindow.h"

#include "archive/GraphFile.h"
#include "common/AtomicSave.h"
#include "common/LocalFileName.h"
#include "common/Prompts.h"
#include "common/ReasonList.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "wizard/BuiltGraph.h"
#include "wizard/IPXACT_Wizard.h"

#include <QCoreApplication>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

/// The box of an import that read no graph: what happened, then the file
/// and why.
QString noGraphRead(const QString &file, const QString &reason)
{
    return QCoreApplication::translate("MainWindow",
                                       "No graph could be read: no file was written and nothing was imported.")
           + QStringLiteral("\n%1: %2").arg(file, reason);
}

/// The parser's first error when the file did not parse, otherwise what the
/// document lacks.
QString whyNoGraph(const CommonXML_Parser &reader, const QString &file, const QString &lacking)
{
    const std::string name = localFileName(file);
    for (const CommonXML_Parser::ParseError &error : reader.parseErrors())
        if (error.file == name)
            return QString::fromStdString(error.reason);
    return lacking;
}

/// The graph of class G of the UML MARTE reader's first activity diagram.
template <typename G>
G *umlGraph(const UMLMARTE_Parser &reader)
{
    using Traits = GraphTraits<G>;
    if constexpr (std::is_same_v<G, GraphLID>)
        return reader.getLID(0);
    else if constexpr (std::is_same_v<G, GraphKMEG>)
        return reader.getKMEG(0);
    else
        return reader.getGraph(static_cast<G *>(nullptr), static_cast<typename Traits::Node *>(nullptr),
                               static_cast<typename Traits::Arc *>(nullptr), 0);
}

/// The intermediate file that the foreign-format imports write a G to.
template <typename G>
QString importFileOf()
{
    return QString::fromLatin1(GraphTraits<G>::importFile);
}

} // namespace

template <typename G>
bool MainWindow::importThroughFile(const QString &title, G *graph, const QString &fileName,
                                   const QString &noGraphText)
{
    if (!graph) {
        Prompts::current().warning(this, title, noGraphText);
        return false;
    }
    std::string error;
    const bool written = GraphFile::write(*graph, fileName, GraphFile::kindRoot<G>(), error);
    // The drawing is bound to the graph read back from the file, never to
    // the reader's.
    deleteBuiltGraph(graph);
    if (!written) {
        Prompts::current().warning(this, title, AtomicSave::failureText(fileName, QString::fromStdString(error)));
        return false;
    }
    Prompts::current().warning(this, title, tr("A vaxlorSimu file has been created: ") + fileName);
    return importGraph<G>(fileName);
}

QString MainWindow::askImportName(const QString &filter)
{
    const QString name = Prompts::current().openFileName(this, tr("Import file"), QString(), filter);
    log(name.isEmpty() ? QStringLiteral("Cancel selected\n")
                       : QStringLiteral("FileOpen: ") + name + QStringLiteral("\n"));
    return name;
}

template <typename G>
void MainWindow::importSDF3(const QString &logText, const QString &filter, const QString &title,
                            const QString &fileName, G *(SDF3Parser::*graph)() const)
{
    log(logText);
    if (!mayDropDrawing())
        return;
    const QString name = askImportName(filter);
    if (name.isEmpty())
        return;
    SDF3Parser reader;
    reader.parse({localFileName(name)});
    reader.buildSDF3();
    // A channel wired to a guessed actor or port, or left open, would draw
    // another graph than the file describes.
    const std::vector<std::string> dangling = reader.danglingReferences();
    if (!dangling.empty()) {
        Prompts::current().warning(this, title, noGraphRead(name, referencesNamingNothing(dangling)));
        return;
    }
    importThroughFile(title, (reader.*graph)(), fileName,
                      noGraphRead(name, whyNoGraph(reader, name, tr("it holds no SDF3 application graph"))));
}

void MainWindow::onMenuFileImportSDF3SDF()
{
    importSDF3(QStringLiteral("onMenuFileImportSDF3SDF\n"), tr("SDF3 - SDF file (*.xml)"),
               tr("Import from SDF3 - SDF"), importFileOf<GraphSDF>(), &SDF3Parser::getSDF);
}

void MainWindow::onMenuFileImportSDF3SDFCapacity()
{
    importSDF3(QStringLiteral("onMenuFileImportSDF3SDFCapacity\n"), tr("SDF3 - SDF Capacity file (*.xml)"),
               tr("Import from SDF3 - SDF Capacity"), importFileOf<GraphSDFCapacity>(),
               &SDF3Parser::getSDFCapacity);
}

void MainWindow::onMenuFileImportSDF3CSDF()
{
    log(QStringLiteral("onMenuFileImportSDF3CSDF\n"));
    askImportName(tr("SDF3 - CSDF file (*.xml)"));
}

void MainWindow::onMenuFileImportSDF3CSDFCapacity()
{
    log(QStringLiteral("onMenuFileImportSDF3CSDFCapacity\n"));
    askImportName(tr("SDF3 - CSDF Capacity file (*.xml)"));
}

void MainWindow::onMenuFileImportSDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF()\n"));
}

void MainWindow::onMenuFileImportUMLMarteXML()
{
    log(QStringLiteral("onMenuFileImportUMLMarteXML()\n"));
    if (!mayDropDrawing())
        return;
    const QStringList names =
        Prompts::current().openFileNames(this, tr("Import file"), QString(), tr("UML Marte file (*.uml)"));
    if (names.isEmpty()) {
        log(QStringLiteral("Cancel selected\n"));
        return;
    }
    std::vector<std::string> files;
    for (const QString &name : names)
        files.push_back(localFileName(name));
    UMLMARTE_Parser reader;
    reader.parse(files);
    if (names.size() > 1)
        Prompts::current().warning(
            this, tr("Unsupported"),
            tr("Sorry, we only import the first selected file, vaxlor does not yet manage multiple scene/view"));
    reader.buildActivityDiagrams(0);
    const QString title = tr("Import from UML Marte");
    if (reader.activityDiagrams.empty()) {
        Prompts::current().warning(this, title,
                                   noGraphRead(names.front(), whyNoGraph(reader, names.front(),
                                                                         tr("it holds no UML activity diagram"))));
        return;
    }
    const QStringList kinds = {tr("MG"),         tr("MGCapacity"),         tr("SDF"), tr("SDFCapacity"),
                               tr("UniformSDF"), tr("UniformSDFCapacity"), tr("LID"), tr("KMEG")};
    const UMLActivityDiagram &diagram = reader.activityDiagrams.front();
    const std::vector<std::string> dangling = diagram.danglingReferences();
    if (!dangling.empty()) {
        Prompts::current().warning(this, title, noGraphRead(names.front(), referencesNamingNothing(dangling)));
        return;
    }
    // Routing nodes can only be drawn in a KMEG graph.
    const bool routes = !diagram.getKMEGMerges().empty() || !diagram.getKMEGSelects().empty();
    const QStringList offered = routes ? QStringList{kinds.back()} : kinds;
    const std::optional<QString> choice =
        Prompts::current().item(this, tr("Import as"), tr("Model of Computation:"), offered, 0, false);
    if (!choice || !offered.contains(*choice))
        return;
    const QString noGraph =
        noGraphRead(names.front(), tr("its first activity diagram gives no %1 graph").arg(*choice));
    // The choices are listed in kind order.
    visitGraph(GraphKind::MG + kinds.indexOf(*choice), [this, &title, &reader, &noGraph](auto tag) {
        using G = typename decltype(tag)::Graph;
        importThroughFile(title, umlGraph<G>(reader), importFileOf<G>(), noGraph);
    });
}

void MainWindow::onMenuFileImportSpiritXML()
{
    log(QStringLiteral("onMenuFileImportSpiritXML()\n"));
    if (!mayDropDrawing())
        return;
    IPXACT_Wizard wizard;
    // Cancel keeps the drawing as it is, whatever the wizard generated.
    if (Prompts::current().execDialog(wizard) != QDialog::Accepted)
        return;
    const QString file = QString::fromStdString(wizard._generatedFile);
    if (wizard._graphMG)
        importGraph<GraphMG>(file);
    else if (wizard._graphMGCapacity)
        importGraph<GraphMGCapacity>(file);
    else if (wizard._graphSDF)
        importGraph<GraphSDF>(file);
    else if (wizard._graphSDFCapacity)
        importGraph<GraphSDFCapacity>(file);
    else if (wizard._graphUniformSDF)
        importGraph<GraphUniformSDF>(file);
    else if (wizard._graphUniformSDFCapacity)
        importGraph<GraphUniformSDFCapacity>(file);
    else if (wizard._graphKMEG)
        importGraph<GraphKMEG>(file);
    else if (wizard._graphLID)
        importGraph<GraphLID>(file);
    else
        Prompts::current().warning(this, tr("Import from IPXACT"),
                                   tr("No graph was generated on the wizard's last page: nothing was imported."));
}
