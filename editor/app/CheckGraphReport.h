#ifndef VAXLOR_EDITOR_APP_CHECKGRAPHREPORT_H
#define VAXLOR_EDITOR_APP_CHECKGRAPHREPORT_H

#include <QString>

#include <cstddef>

class DiagramSceneMyMode;
class Equalization;
class GraphSDF_safety;
class QWidget;

/// The HTML report of Simulation > Check Graph on the graph of the scene's
/// current kind: its size, what its last latency equalization found (or
/// that it is not computed yet), the verdict of the repetition-count program
/// of the SDF-like kinds and the structural verdict on its strongly
/// connected components.
///
/// Writing it prepares the graph as a run would (capacity kinds get their
/// back arcs, SDF-like kinds fresh repetition counts); the safety verdicts
/// are also shown in message boxes, parented to the given widget.
class CheckGraphReport {
public:
    /// The whole report; the title line alone for kind 0 and for a kind
    /// whose graph the scene does not hold.
    static QString write(DiagramSceneMyMode &mode, QWidget *parent);

    /// The five lines of what a kept equalization record gives. Without a
    /// record, or with one that holds no circuit of a graph that has some,
    /// each line says that the figure is not computed yet and that command
    /// computes it. Over an incomplete circuit list (a search stopped at the
    /// memory limit, which may have given its list back) the throughput and
    /// the dead-lock verdict come from the critical ratio, and the other
    /// lines say that they need a smaller graph.
    static QString equalizationBlock(Equalization *record, const QString &command);
    /// The verdict of the graph's repetition-count program (run before),
    /// shown first in a box titled title.
    static QString safetyVerdict(const GraphSDF_safety &graph, const QString &title, QWidget *parent);
    /// The one line on the components of a record built from a graph.
    static QString structuralVerdict(Equalization &record);
    /// What the report and the views say of a graph whose circuit search
    /// stopped at the memory limit.
    static QString tooManyCircuitsText();
    static QString countLines(const QString &nodesLabel, std::size_t nodes, const QString &arcsLabel,
                              std::size_t arcs);
};

#endif
