/*
 * Builds an HTML text about the graph of the scene's current kind by joining fragments from small
 * helpers. write() puts the title first; kindSection() picks the graph, prepares it and appends
 * its counts, then either the figures of its kept equalization record or the verdict of its
 * repetition-count program, and for some kinds a line on its components. Preparation comes before
 * reading: init() before the arcs are counted, the program before its verdict. Besides returning
 * text, the calls can change the graph and its record and open message boxes.
 */
#include "app/CheckGraphReport.h"

#include "common/Prompts.h"
#include "engine/LiveEqualization.h"
#include "model/GraphKMEG.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCoreApplication>

namespace {

// The report speaks in the main window's translation context.
QString tr(const char *text) { return QCoreApplication::translate("MainWindow", text); }

const QString lineEnd = QStringLiteral("<br> \n");
const QString shortLineEnd = QStringLiteral("<br>\n");
const QString separator = QStringLiteral(" / ");

QString nodeAndArcCounts(std::size_t nodes, std::size_t arcs)
{
    return CheckGraphReport::countLines(tr("<b> # Nodes </b> : "), nodes, tr("<b> # Arcs  </b> : "), arcs);
}

// init() runs only while the graph's own flag is still false, so a graph that an earlier run
// prepared is not prepared twice. Callers do this before they read arcs.size(), so that the count
// is taken on the prepared graph.
template <typename G>
void initialiseOnce(G &graph)
{
    if (!graph.backpressure_initialized)
        graph.init();
}

// Works on a local record that is discarded on return, so the equalization record kept by the
// graph is not replaced. The caller passes the build method that matches the graph's type; the
// components must be found on the built record before the verdict asks about them.
template <typename G>
QString structureOf(G *graph, void (Equalization::*build)(G *))
{
    Equalization record;
    (record.*build)(graph);
    record.findStronglyConnectedComponents();
    return CheckGraphReport::structuralVerdict(record);
}

/// Sections of the kinds that keep an equalization record.
template <typename G>
QString equalizableSection(G &graph, const char *kind)
{
    return QStringLiteral("<h2> %1 </h2>\n").arg(QLatin1String(kind)) +
           nodeAndArcCounts(graph.nodes.size(), graph.arcs.size()) +
           CheckGraphReport::equalizationBlock(LiveEqualization::of(&graph), tr("Optimizations > MEG > Equalization"));
}

/// Sections of the SDF-like kinds: repetition counts, then their verdict.
template <typename G>
QString safetySection(G &graph, const char *kind, const char *title, QWidget *parent)
{
    // Runs afresh for each report, since safetyVerdict() only reads lpSolved and would otherwise
    // show the outcome of an earlier run.
    graph.checkSafetyAndGetMinSumFiring();
    return QStringLiteral("<h2> %1 </h2>\n").arg(QLatin1String(kind)) +
           nodeAndArcCounts(graph.nodes.size(), graph.arcs.size()) +
           CheckGraphReport::safetyVerdict(graph, tr(title), parent);
}

// A kind whose graph pointer is null breaks out of the switch and gives an empty string, which
// leaves the title alone. The structural line is added for MG, SDF, UniformSDF and KMEG; the
// capacity kinds and LID go without it.
QString kindSection(DiagramSceneMyMode &mode, QWidget *parent)
{
    switch (mode.graphKind()) {
    case GraphKind::MG:
        if (GraphMG *graph = mode.graphMG())
            return equalizableSection(*graph, "MG") + structureOf(graph, &Equalization::buildAdjListFromMG);
        break;
    case GraphKind::MGCapacity:
        if (GraphMGCapacity *graph = mode.graphMGCapacity()) {
            initialiseOnce(*graph);
            return equalizableSection(*graph, "MGCapacity");
        }
        break;
    case GraphKind::SDF:
        if (GraphSDF *graph = mode.graphSDF())
            return safetySection(*graph, "SDF", "Check SDF Graph", parent) +
                   structureOf(graph, &Equalization::buildAdjListFromSDF);
        break;
    case GraphKind::SDFCapacity:
        if (GraphSDFCapacity *graph = mode.graphSDFCapacity()) {
            initialiseOnce(*graph);
            return safetySection(*graph, "SDFCapacity", "Check SDFCapacity Graph", parent);
        }
        break;
    case GraphKind::UniformSDF:
        if (GraphUniformSDF *graph = mode.graphUniformSDF())
            return safetySection(*graph, "UniformSDF", "Check UniformSDF Graph", parent) +
                   structureOf(graph, &Equalization::buildAdjListFromUniformSDF);
        break;
    case GraphKind::UniformSDFCapacity:
        if (GraphUniformSDFCapacity *graph = mode.graphUniformSDFCapacity()) {
            initialiseOnce(*graph);
            return safetySection(*graph, "UniformSDFCapacity", "Check UniformSDFCapacity Graph", parent);
        }
        break;
    case GraphKind::LID:
        if (GraphLID *graph = mode.graphLID()) {
            initialiseOnce(*graph);
            return QStringLiteral("<h2> LID </h2>\n") +
                   CheckGraphReport::countLines(tr("<b> # Shell-Wrappers </b> : "), graph->nodes.size(),
                                                tr("<b> # Relay-Stations  </b> : "), graph->arcs.size()) +
                   CheckGraphReport::equalizationBlock(LiveEqualization::of(graph),
                                                       tr("Optimizations > LID > Equalization"));
        }
        break;
    case GraphKind::KMEG:
        if (GraphKMEG *graph = mode.graphKMEG())
            return safetySection(*graph, "KMEG", "Check KMEG Graph", parent) +
                   structureOf(graph, &Equalization::buildAdjListFromKMEG);
        break;
    default:
        break;
    }
    return QString();
}

} // namespace

QString CheckGraphReport::write(DiagramSceneMyMode &mode, QWidget *parent)
{
    return tr("<h3> Check Graph Results </h3>\n") + kindSection(mode, parent);
}

QString CheckGraphReport::countLines(const QString &nodesLabel, std::size_t nodes, const QString &arcsLabel,
                                     std::size_t arcs)
{
    return nodesLabel + QString::number(nodes) + lineEnd + arcsLabel + QString::number(arcs) + lineEnd;
}

// Sorts the record into four cases, tested in this order: nothing computed, list incomplete, no
// circuit, circuits listed. This is not a pure read: the last case finds the components again and
// can overwrite the record's criticalCircuits.
QString CheckGraphReport::equalizationBlock(Equalization *record, const QString &command)
{
    const QString throughputLabel = tr("<b> Throughput </b> : ");
    const QString periodicityLabel = tr("<b> Periodicity/Period </b> : ");
    const QString deadlockLabel = tr("<b> Dead-lock freeness </b>: ");
    const QString safetyLabel = tr("<b> K-Safety </b>: ");
    const QString latenciesLabel = tr("<b> Equalization added latencies </b> : ");
    const auto lines = [&](const QString &throughput, const QString &periodicity, const QString &deadlock,
                           const QString &safety, const QString &latencies) {
        return throughputLabel + throughput + lineEnd + periodicityLabel + periodicity + lineEnd + deadlockLabel +
               deadlock + shortLineEnd + safetyLabel + safety + shortLineEnd + latenciesLabel + latencies + lineEnd;
    };

    // A record that holds no circuit of a graph that has some (a
    // pre-simulation's that found nothing to weigh) computed no figure, any
    // more than a missing record: zeros would read as results. A search that
    // stopped before it stored a circuit did run, and says so below.
    Equalization::Circuit critical;
    // criticalRatio() also fills critical, which tells two zero ratios apart: beside a critical
    // circuit, zero means a circuit without tokens; with critical left empty, there was no circuit
    // to take a ratio of.
    const Equalization::CountPair ratio =
        record ? record->criticalRatio(&critical) : Equalization::CountPair{0, 0};
    if (!record || (record->circuitsComplete() && record->circuits.empty() && !critical.empty())) {
        const QString notYet = tr("not computed yet, %1 computes it").arg(command);
        return lines(notYet, notYet, notYet, notYet, notYet);
    }
    // The answer is NO only if a critical circuit was found and the first number of its ratio is
    // zero: 0 / 5 gives NO, 1 / 5 gives YES, and a graph without circuits gives YES.
    const QString yesNo = ratio.first != 0 || critical.empty() ? tr("YES") : tr("NO");
    // Must come before the test for an empty list: CircuitSearchProgress::runOnGraph() empties the
    // list of a search stopped at the memory limit, and such a graph would otherwise be reported
    // as having no circuit.
    if (!record->circuitsComplete()) {
        // The ratio needs no circuit list; what is read per circuit does.
        const QString tooMany = tr("needs a smaller graph: the graph has more circuits than can be listed");
        return lines(QString::number(ratio.first) + separator + QString::number(ratio.second), tooMany, yesNo,
                     tooMany, tooMany);
    }
    // The list is complete here, and an empty list beside a critical circuit was ruled out above,
    // so empty now means that the graph has no circuit.
    if (record->circuits.empty()) {
        const QString none = tr("none, the graph has no circuit");
        return lines(none, none, yesNo, none, QString::number(record->overallAddLatencies()));
    }

    const Equalization::CountPair listed = record->throughput(record->circuits);
    const QString throughput = QString::number(listed.first) + separator + QString::number(listed.second);
    record->findStronglyConnectedComponents();
    QString periodicity;
    // A critical circuit without tokens never fires: neither number exists,
    // and the periodicity would divide by its token count.
    if (listed.first == 0) {
        periodicity = QStringLiteral("-") + separator + QStringLiteral("-");
    } else {
        // The periodicity is taken over the critical circuits of the record,
        // which an equalization run does not keep.
        record->criticalCircuits = record->findCriticalCircuits(record->circuits);
        const unsigned int value = record->periodicity();
        periodicity = QString::number(value) + separator + QString::number(record->period(value));
    }
    // With the circuits listed, the dead-lock answer comes from deadlockFreeness(); yesNo serves
    // only the two cases above that have no list to read.
    return lines(throughput, periodicity, record->deadlockFreeness().first ? tr("YES") : tr("NO"),
                 QString::number(record->Ksafety()), QString::number(record->overallAddLatencies()));
}

QString CheckGraphReport::tooManyCircuitsText() { return tr("The graph has more circuits than can be listed."); }

QString CheckGraphReport::safetyVerdict(const GraphSDF_safety &graph, const QString &title, QWidget *parent)
{
    // The box opens before the text is returned, and it is a warning in both outcomes, so a caller
    // that wants only the text still shows one.
    if (graph.lpSolved) {
        Prompts::current().warning(parent, title, tr("The graph is safe and have bounded places"));
        return tr("<h2> The graph is safe and have bounded places </h2>\n");
    }
    Prompts::current().warning(parent, title, tr("BE CAREFUL ! The graph is not safe and have unbounded places"));
    return tr("<h2> BE CAREFUL ! The graph is not safe and have unbounded places  </h2>\n");
}

QString CheckGraphReport::structuralVerdict(Equalization &record)
{
    // Asked first, so the other two lines speak only of graphs with a cycle. A ring of n0 and n1
    // is one component and gets the last line; an added arc from n1 to a node outside the ring
    // links two components and gets the middle one.
    if (record.isAcyclic())
        return tr("<b> The graph is acyclic </b><br>\n");
    if (record.existsDAGofSCCs())
        return tr("<b> The graph contains at least a DAG of SCCs, this means that running an ASAP firing rule is "
                  "not safe</b><br>\n");
    return tr("<b> The graph is a set of disjoints SCCs, you can run an ASAP firing rule safely</b><br>\n");
}
