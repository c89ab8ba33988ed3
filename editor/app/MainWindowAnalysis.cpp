// Check Graph, the Optimizations and Report menus, and their result dialogs.

#include "app/MainWindow.h"

#include "analysis/Equalization.h"
#include "analysis/StaticSchedulesClustering.h"
#include "app/CheckGraphReport.h"
#include "app/CircuitSearchProgress.h"
#include "app/MemoryRelease.h"
#include "app/ReportFiles.h"
#include "common/Prompts.h"
#include "common/ReasonList.h"
#include "engine/CapacitySizing.h"
#include "engine/LiveEqualization.h"
#include "items/ItemBinding.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeKMEG.h"
#include "model/NodeLI.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRect>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

/// How much wider the table must be to show every column without scrolling.
int missingWidth(const QTableView &table)
{
    // Adds up what the table needs and subtracts what it has; the scroll bar's width is counted
    // even while no bar shows, because rows may need a vertical one. With columns of 600, row
    // numbers of 30, a frame of 1 and a bar of 16, wanted is 648, so a table 500 wide lacks 148.
    // Zero or less means that everything fits.
    const QHeaderView &rows = *table.verticalHeader();
    const int wanted = table.horizontalHeader()->length() + (rows.isHidden() ? 0 : rows.width())
                       + 2 * table.frameWidth()
                       + table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    return wanted - table.width();
}

/// Where the dialog may grow: its screen, or without one as wide as it needs.
QRect roomOf(const QDialog &dialog, int missing)
{
    const QScreen *screen = dialog.screen();
    return screen ? screen->availableGeometry() : QRect(dialog.x(), dialog.y(), dialog.width() + missing, 0);
}

/// The text flag that the header's style passes on with the alignment.
const Qt::Alignment wordWrap = Qt::Alignment::fromInt(Qt::TextWordWrap);

/// The width of the column's widest cell, with its grid line.
int cellsWidth(const QTableView &table, int column)
{
    // Asks for the hint of every cell of the column, so the cost grows with the number of rows. A
    // model without rows yields 0, plus the grid line.
    int width = 0;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        width = std::max(width, table.sizeHintForIndex(table.model()->index(row, column)).width());
    return width + (table.showGrid() ? 1 : 0);
}

/// Titles on one line, as Qt draws them.
void unwrapTitles(QHeaderView &header)
{
    // Undoes what wrapTitles() left on this header when the dialog was open before.
    // setFixedHeight() had pinned both the minimum and the maximum height, so both must be
    // released, or the header would keep its old height with titles on one line.
    header.setDefaultAlignment(header.defaultAlignment() & ~wordWrap);
    header.setMinimumHeight(0);
    header.setMaximumHeight(QWIDGETSIZE_MAX);
}

/// Narrows each column whose title is wider than its cells to its cells or
/// the title's longest word, and lets the titles wrap at their blanks: the
/// clustering table's ten titles alone are wider than a screen of 1024
/// pixels, while its index columns hold a few digits.
void wrapTitles(QTableView &table)
{
    QHeaderView &header = *table.horizontalHeader();
    const QFontMetrics metrics(header.font());
    int lines = 1;
    for (int column = 0; column < header.count(); ++column) {
        const QString title = table.model()->headerData(column, Qt::Horizontal).toString();
        // What the style adds around the text: margins, and room for a sort mark.
        const int padding = header.sectionSizeHint(column) - metrics.horizontalAdvance(title);
        // Laid out one word a line, as the header lays out the narrowest title.
        const int longestWord = metrics.boundingRect(QRect(0, 0, 1, QWIDGETSIZE_MAX), Qt::TextWordWrap, title).width();
        // The floor for the new width: no cell may be cut and no word of the title broken. With
        // cells of 41, a longest word of 60 and a padding of 20 it is 80, so a column of 150
        // shrinks to 80.
        const int width = std::max(cellsWidth(table, column), longestWord + padding);
        // This pass only narrows. A column whose cells already fill it keeps its width and its
        // title on one line, and does not count towards the lines.
        if (width >= table.columnWidth(column))
            continue;
        table.setColumnWidth(column, width);
        // Measured at the width left for the text alone. Using the full section width would count
        // too few lines, because the style takes the padding out of it.
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, width - padding, QWIDGETSIZE_MAX), Qt::TextWordWrap, title);
        // A text of n lines is n line spacings high less one leading, so the leading is added back
        // before dividing. With a spacing of 16 and a leading of 1, three lines measure 47, and 48
        // / 16 gives 3, where 47 / 16 would give 2.
        lines = std::max(lines, (wrapped.height() + metrics.leading()) / metrics.lineSpacing());
    }
    if (lines == 1)
        return;
    // Switched on only after all columns are measured, and only when some title needs a second
    // line.
    header.setDefaultAlignment(header.defaultAlignment() | wordWrap);
    // One height serves all titles, so the one with the most lines decides. A header whose hint is
    // 24, with three lines at a spacing of 16, becomes 24 + 2 * 16 = 56 high.
    header.setFixedHeight(header.sizeHint().height() + (lines - 1) * metrics.lineSpacing());
}

/// Widens the shown dialog so that the table, its columns just sized to
/// their contents, shows every column without scrolling, as far as the
/// screen allows; where one-line titles would pass the screen, they wrap.
void widenToTable(QDialog &dialog, QTableView &table)
{
    // Comes before any measuring, so that a table shown earlier with wrapped titles starts again
    // from the one-line state.
    unwrapTitles(*table.horizontalHeader());
    int missing = missingWidth(table);
    if (missing <= 0)
        return;
    if (dialog.width() + missing > roomOf(dialog, missing).width()) {
        wrapTitles(table);
        // Narrower columns change the total, so the shortfall is measured again; after wrapping,
        // the dialog may be wide enough as it is.
        missing = missingWidth(table);
        if (missing <= 0)
            return;
    }
    const QRect room = roomOf(dialog, missing);
    // The dialog grows by the shortfall up to the screen's width and never shrinks. At x 100 and
    // 800 wide, lacking 400 on a screen of 1024, it becomes min(1200, 1024) = 1024. Half the
    // growth, 112, would put its left edge at -12, which the clamp lifts to 0. QRect::right() is
    // the last pixel inside, hence the + 1 in the upper bound.
    const int width = std::max(dialog.width(), std::min(dialog.width() + missing, room.width()));
    // Grown on both sides, where the dialog was placed, and kept on the screen.
    const int left = std::clamp(dialog.x() - (width - dialog.width()) / 2, room.left(), room.right() + 1 - width);
    dialog.resize(width, dialog.height());
    dialog.move(left, dialog.y());
}

/// Calls visit with the scene's graph of that kind (null when the scene has
/// none); does nothing for kind 0.
template <typename Visit>
void visitModeGraph(const DiagramSceneMyMode &mode, int kind, Visit &&visit)
{
    // The tag's nested Graph type picks which graph to fetch, so visit is instantiated once for
    // each graph class and has to be a generic callable that also accepts a null pointer.
    visitGraph(kind, [&mode, &visit](auto tag) { visit(mode.graphOf<typename decltype(tag)::Graph>()); });
}

// Copies the node pointers as their common base class and keeps the graph's order. Positions in
// this list are the node indexes that circuits, component rows and schedule rows refer to, so the
// order must not be changed here. A null graph gives an empty list.
template <typename G>
std::vector<NodeExecutable *> executableNodes(G *graph)
{
    if (!graph)
        return {};
    return std::vector<NodeExecutable *>(graph->nodes.begin(), graph->nodes.end());
}

/// The nodes of the scene's first graph, whatever its kind: the scene holds
/// the graph of its own kind only.
std::vector<NodeExecutable *> nodesOfFirstGraph(const DiagramSceneMyMode &mode)
{
    std::vector<NodeExecutable *> nodes;
    // The visitor returns nothing and so cannot end the walk over the graph classes. This flag
    // turns the calls after the first hit into no-ops; testing nodes.empty() instead would take an
    // empty first graph for no graph at all.
    bool found = false;
    forEachGraphClass([&](auto tag) {
        const auto *graph = mode.graphOf<typename decltype(tag)::Graph>();
        if (found || !graph)
            return;
        found = true;
        nodes = executableNodes(graph);
    });
    return nodes;
}

/// Builds the record's adjacency list from the scene's graph of that kind.
void buildAdjacency(Equalization &record, const DiagramSceneMyMode &mode, int kind)
{
    // The kind must be the scene's own, because the graph pointer is passed on as it comes. For a
    // kind not listed here the record stays as it was.
    switch (kind) {
    case GraphKind::MG: record.buildAdjListFromMG(mode.graphMG()); break;
    case GraphKind::MGCapacity: record.buildAdjListFromMGCapacity(mode.graphMGCapacity()); break;
    case GraphKind::SDF: record.buildAdjListFromSDF(mode.graphSDF()); break;
    case GraphKind::SDFCapacity: record.buildAdjListFromSDFCapacity(mode.graphSDFCapacity()); break;
    case GraphKind::UniformSDF: record.buildAdjListFromUniformSDF(mode.graphUniformSDF()); break;
    case GraphKind::UniformSDFCapacity: record.buildAdjListFromUniformSDFCapacity(mode.graphUniformSDFCapacity()); break;
    case GraphKind::LID: record.buildAdjListFromLID(mode.graphLID()); break;
    case GraphKind::KMEG: record.buildAdjListFromKMEG(mode.graphKMEG()); break;
    default: break;
    }
}

/// The arc behind arc index i of the record's table of that kind; null
/// outside the table.
const void *recordArc(const Equalization &record, int kind, std::size_t i)
{
    // The three arc classes are handed out as untyped pointers, good only for comparing addresses
    // with what ItemBinding::arc() returns. The index is checked against the table's size: with
    // five arcs, index 5 gives null.
    switch (kind) {
    case GraphKind::MG: return i < record.arcsPlace.size() ? record.arcsPlace[i] : nullptr;
    case GraphKind::MGCapacity: return i < record.arcsPlaceCapacity.size() ? record.arcsPlaceCapacity[i] : nullptr;
    case GraphKind::LID: return i < record.arcsRelayStation.size() ? record.arcsRelayStation[i] : nullptr;
    default: return nullptr;
    }
}

/// The first index of the arc in the record's table of that kind, or none.
std::optional<std::size_t> recordArcIndex(const Equalization &record, int kind, const void *arc)
{
    // A linear search by address from the front, so an arc entered twice yields its lower index.
    // This is the reverse of recordArc() and has to cover the same kinds.
    const auto firstIndex = [arc](const auto &table) -> std::optional<std::size_t> {
        const auto found = std::find(table.begin(), table.end(), arc);
        if (found == table.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - table.begin());
    };
    switch (kind) {
    case GraphKind::MG: return firstIndex(record.arcsPlace);
    case GraphKind::MGCapacity: return firstIndex(record.arcsPlaceCapacity);
    case GraphKind::LID: return firstIndex(record.arcsRelayStation);
    default: return std::nullopt;
    }
}

// The item starts without an owner. The model takes it over when its row is appended, so each cell
// made here has to end up in a row.
QStandardItem *cell(const QString &text) { return new QStandardItem(text); }

QStandardItem *cell(std::size_t number) { return new QStandardItem(QString::number(number)); }

// Closes the circuit by naming its first node again at the end. The pairs (0, 3) and (2, 5) give "
// Node 0 Arc 3 Node 2 Arc 5 Node 0", with a leading blank; an empty circuit gives an empty text.
QString circuitText(const Equalization::Circuit &circuit)
{
    QString text;
    for (const auto &[node, arc] : circuit)
        text += QStringLiteral(" Node %1 Arc %2").arg(node).arg(arc);
    if (!circuit.empty())
        text += QStringLiteral(" Node %1").arg(circuit.front().first);
    return text;
}

/// Percentage of the cost saved; not a number for a cost of 0.
QString gain(unsigned int cost, unsigned int reference)
{
    // Computed in floating point, as integer division would lose the fraction. A cost of 30
    // against 40 gives 25, and 1 against 3 gives 66.6667 with six significant digits. A cost above
    // the reference comes out negative.
    return QString::number(100.0 - 100.0 * double(cost) / double(reference), 'g', 6);
}

QString wordText(const NSynchronousWord &word) { return QString::fromLatin1(word.toString().c_str()); }

/// One sizing run with its circuit searches and its program under a
/// progress dialog; the message of a search that stopped early or of a
/// cancel, if any.
std::optional<QString> sizeUnderProgress(CapacitySizing &sizing, void (CapacitySizing::*run)(), QWidget *parent)
{
    CircuitSearchProgress progress(parent);
    // Hooked up before the run starts, so that the search can be followed and cancelled from its
    // first step.
    progress.watch(sizing.circuitSearch);
    (sizing.*run)();
    // The sizing object outlives this function's progress dialog, so its search is detached before
    // the dialog is destroyed, whichever way the function returns.
    CircuitSearchProgress::release(sizing.circuitSearch);
    // The message is built before the list is emptied, because it quotes how many circuits were
    // found. Swapping with a temporary vector then frees the storage, where clear() would keep the
    // capacity allocated.
    if (sizing.circuitsStop != CircuitSearchStop::None) {
        const QString text = CircuitSearchProgress::stopText(sizing.circuitsStop, sizing.sizingCircuits.size(),
                                                             sizing.circuitSearch.memoryLimit);
        // Nothing was sized from an incomplete list: its memory goes back.
        std::vector<CapacitySizing::Circuit>().swap(sizing.sizingCircuits);
        MemoryRelease::giveBackFreedMemory();
        return text;
    }
    // A cancel during the search shows up as a stop reason above; one made while the program is
    // being solved is known only to the dialog, so it is asked separately.
    if (progress.cancelledWhileSolving())
        return CircuitSearchProgress::solveCancelledText();
    // No message means only that nothing stopped the run early. Whether it found a result is for
    // sizingFailed() to tell.
    return std::nullopt;
}

void printCost(unsigned int cost, const char *suffix)
{
    std::cout << "There was a cost of  " << cost << suffix << std::endl;
}

} // namespace

void MainWindow::onMenuSimulationCheckGraph()
{
    log(QStringLiteral("onMenuSimulationCheckGraph()\n"));
    if (!_checkGraphDialog->isVisible())
        _checkGraphDialog->show();
    // The previous report is taken away before the new one is worked out, so the two cannot be
    // mistaken for each other.
    uiCheckGraphDialog.textEdit->document()->clear();
    const QString report = CheckGraphReport::write(*_scene->mode, this);
    uiCheckGraphDialog.textEdit->setHtml(report);
}

// Runs the equalization on the graph that suits both the command and the drawing. A command that
// does not match the drawing's kind leaves graph null, so nothing is computed and the closing
// message carries no number.
void MainWindow::equalizeAndReport(const QString &logText, bool lidCommand, bool bufferMinimising)
{
    log(logText);
    const DiagramSceneMyMode &mode = *_scene->mode;
    const int kind = mode.graphKind();
    Equalizable *graph = nullptr;
    if (lidCommand && kind == GraphKind::LID)
        graph = mode.graphLID();
    else if (!lidCommand && kind == GraphKind::MG)
        graph = mode.graphMG();
    else if (!lidCommand && kind == GraphKind::MGCapacity)
        graph = mode.graphMGCapacity();
    QString result;
    if (graph) {
        // The run happens inside runOnGraph(), which returns a message only if it was stopped. The
        // lambda copies the pointer and the flag, so it does not depend on this function's locals.
        const std::optional<QString> stopped = CircuitSearchProgress::runOnGraph(
            *graph, this, [graph, bufferMinimising] { graph->equalization(bufferMinimising); });
        // Returns before lastEqualization is read, so that a stopped run is not reported with a
        // number of added latencies.
        if (stopped) {
            Prompts::current().warning(this, tr("Equalization"), *stopped);
            return;
        }
        if (graph->lastEqualization)
            result = QString::number(graph->lastEqualization->overallAddLatencies());
    }
    Prompts::current().warning(this, tr("Equalization"), tr("Added latencies: ") + result);
}

// The four equalization commands differ in two flags. The first tells whether the LID graph or one
// of the two marked graph kinds is meant, and the second is handed through to equalization().
void MainWindow::onMenuOptimizationsMEGEqualization()
{
    equalizeAndReport(QStringLiteral("onMenuOptimizationsMEGEqualization()\n"), false, false);
}

void MainWindow::onMenuOptimizationsMEGEqualizationBufMin()
{
    equalizeAndReport(QStringLiteral("onMenuOptimizationsMEGEqualizationBufMin()\n"), false, true);
}

void MainWindow::onMenuOptimizationsLIDEqualization()
{
    equalizeAndReport(QStringLiteral("onMenuOptimizationsLIDEqualization()\n"), true, false);
}

void MainWindow::onMenuOptimizationsLIDEqualizationBufMin()
{
    equalizeAndReport(QStringLiteral("onMenuOptimizationsLIDEqualizationBufMin()\n"), true, true);
}

// Looks the record up anew at each call instead of keeping a pointer in the window. Null covers
// both a kind without equalization and a graph for which there is no record, so each caller has to
// test it.
Equalization *MainWindow::currentEqualization() const
{
    const DiagramSceneMyMode &mode = *_scene->mode;
    switch (mode.graphKind()) {
    case GraphKind::MG: return LiveEqualization::of(mode.graphMG());
    case GraphKind::MGCapacity: return LiveEqualization::of(mode.graphMGCapacity());
    case GraphKind::LID: return LiveEqualization::of(mode.graphLID());
    default: return nullptr;
    }
}

void MainWindow::onMenuOptimizationsShowEqualization()
{
    log(QStringLiteral("onMenuOptimizationsShowEqualization()\n"));
    const int kind = _scene->mode->graphKind();
    // Other kinds leave without a message, before the test below could tell the user to run a
    // command that does not apply to them.
    if (kind != GraphKind::MG && kind != GraphKind::MGCapacity && kind != GraphKind::LID)
        return;
    Equalization *record = currentEqualization();
    if (!record) {
        Prompts::current().warning(this, tr("Warning"), tr("You need to run Equalization before showing results"));
        return;
    }
    // Equalization ran, and found the graph too large for its program.
    if (!record->circuitsComplete()) {
        Prompts::current().warning(this, tr("Warning"), CheckGraphReport::tooManyCircuitsText() + QLatin1Char(' ') +
                                                            tr("Equalization needs a smaller graph."));
        return;
    }
    // Opens the stretch in which arc marks carry result colours; restoreBrushes() closes it after
    // the message. A return added in between would have to restore the brushes too.
    prepareSimulation();
    // Taken from the record and not tallied in the loop, so it does not depend on which arcs have
    // an item in the scene.
    const unsigned int total = record->overallAddLatencies();
    for (DiagramItem *item : _scene->diagramItems()) {
        const void *arc = ItemBinding::arc(*item, kind);
        if (!arc)
            continue;
        // An arc that the record does not know has no index and is painted blue like an unmodified
        // one. The cast below cuts towards zero: a latency of 0.9 stays blue, while 1.5 counts as
        // 1 and turns red.
        const std::optional<std::size_t> index = recordArcIndex(*record, kind, arc);
        // Latencies under one cycle are no added register.
        const bool added = index && static_cast<long long>(LiveEqualization::latency(*record, *index)) != 0;
        ItemBinding::paintArcMark(*item, added ? QColor(Qt::red) : QColor(Qt::blue));
    }
    Prompts::current().warning(this, tr("DONE"),
                               tr("You can see added latencies in red and unmodified in blue\n There is ") +
                                   QString::number(total) + tr(" additional latencies"));
    restoreBrushes();
}

void MainWindow::onMenuOptimizationsShowCapacitySizing()
{
    log(QStringLiteral("onMenuOptimizationsShowCapacitySizing()\n"));
    const DiagramSceneMyMode &mode = *_scene->mode;
    const int kind = mode.graphKind();
    std::size_t arcCount = 0;
    std::size_t sizedArcs = 0;
    // Forward and back arcs are added up because the sizing keeps one map entry for each of both.
    if (kind == GraphKind::MGCapacity && mode.graphMGCapacity()) {
        arcCount = mode.graphMGCapacity()->arcs.size() + mode.graphMGCapacity()->arcs_backpressure.size();
        sizedArcs = _capacitySizing->mapEdgesPlace.size();
    } else if (kind == GraphKind::LID && mode.graphLID()) {
        arcCount = mode.graphLID()->arcs.size() + mode.graphLID()->arcs_backpressure.size();
        sizedArcs = _capacitySizing->mapEdgesRelayStation.size();
    } else {
        return;
    }
    // The number of map entries serves as the sign that a sizing belongs to this graph. A graph
    // with 4 arcs and 4 back arcs needs 8 entries; an empty map, or one left from before an arc
    // was added, does not match.
    if (sizedArcs != arcCount) {
        Prompts::current().warning(this, tr("Warning"),
                                   tr("You need to run Optimal Capacity Sizing before showing results"));
        return;
    }
    prepareSimulation();
    unsigned int total = 0;
    for (DiagramItem *item : _scene->diagramItems()) {
        const void *arc = ItemBinding::arc(*item, kind);
        if (!arc)
            continue;
        // The item owns the arc it is bound to, so it is alive to be read.
        unsigned int added = 0;
        // Marked graphs keep the sized value beside the original one, so the added room is their
        // difference: capacity 2 and optimal capacity 5 give 3. The comparison comes first because
        // both are unsigned, and a smaller optimal value would wrap to a huge number.
        if (kind == GraphKind::MGCapacity) {
            const auto *place = static_cast<const PlaceCapacity *>(arc);
            if (place->capacity() < place->optimalCapacity())
                added = place->optimalCapacity() - place->capacity();
        } else {
            // For a relay station the sizing overwrites the capacity itself, so the added room is
            // what exceeds the basic 2. A capacity of 5 means 3 were added; 2 or less means none.
            const auto *station = static_cast<const RelayStation *>(arc);
            if (station->capacity >= 3)
                added = station->capacity - 2;
        }
        // The sum runs over the arcs drawn as items, so it agrees with the red marks on the
        // screen.
        total += added;
        ItemBinding::paintArcMark(*item, added ? QColor(Qt::red) : QColor(Qt::blue));
    }
    Prompts::current().warning(this, tr("DONE"),
                               tr("You can see added latencies in red and unmodified in blue\n There is ") +
                                   QString::number(total) + tr(" additional capacities"));
    restoreBrushes();
}

// Tells the user about a failure itself and returns true, so callers need no message of their own
// for it. A stopped run is reported first, since its result list says nothing about the graph.
bool MainWindow::sizingFailed(const std::optional<QString> &stopped, std::size_t backArcs)
{
    if (stopped) {
        Prompts::current().warning(this, tr("Optimal Capacity Sizing"), *stopped);
        return true;
    }
    const CapacitySizing &sizing = *_capacitySizing;
    // Success means exactly one additional capacity for each back arc. The callers rely on this
    // equality: they use the index of this list on arcs_backpressure without another check.
    if (sizing.additionalCapacities.size() == backArcs)
        return false;
    // The sizing's own reason wins when it left one; otherwise no circuit asked for more room.
    const QString text = sizing.failure.empty() ? tr("No slow circuit or no circuit found")
                                                : QString::fromStdString(sizing.failure);
    Prompts::current().warning(this, tr("Optimal Capacity Sizing"), text);
    return true;
}

void MainWindow::showSizingDone(const std::vector<std::string> &overfull)
{
    QString text = tr("DONE");
    // The console alone would leave the user thinking every capacity was sized.
    if (!overfull.empty())
        text += QStringLiteral("\n\n")
                + reasonList(tr("Some arcs hold more tokens than their capacity; the sizing went on with no room "
                                "on their back arcs:"),
                             overfull);
    Prompts::current().warning(this, tr("Optimal Capacity Sizing"), text);
}

void MainWindow::onMenuOptimizationsMEGOptimalCapacitySizing()
{
    log(QStringLiteral("onMenuOptimizationsMEGOptimalCapacitySizing()\n"));
    const DiagramSceneMyMode &mode = *_scene->mode;
    std::vector<std::string> overfull;
    if (mode.graphKind() == GraphKind::MGCapacity && mode.graphMGCapacity()) {
        GraphMGCapacity &graph = *mode.graphMGCapacity();
        CapacitySizing &sizing = *_capacitySizing;
        // Clears the previous run's results before the graph is set. Otherwise an old list of the
        // right length could pass for a result of this run in sizingFailed().
        sizing.reset();
        sizing.sizingGraphMGCapacity = &graph;
        const std::optional<QString> stopped =
            sizeUnderProgress(sizing, &CapacitySizing::sizeCapacitiesMGCapacity, this);
        // The model is dropped on every outcome, stopped runs included. The additional capacities
        // are read after this, so they must not depend on it.
        sizing.deleteSizingModel();
        overfull = GraphMGCapacity::overfullArcs(graph.arcs);
        if (!sizingFailed(stopped, graph.arcs_backpressure.size())) {
            // The index counts back arcs, and the forward arc at the same index gets the same
            // extra room. With 5 back arcs and 4 arcs, index 4 has no forward partner, so the list
            // below holds a null that is skipped. The sum goes to the optimal capacity and leaves
            // capacity() alone, so the difference can be shown later.
            for (std::size_t j = 0; j < sizing.additionalCapacities.size(); ++j) {
                const int units = sizing.additionalCapacities[j];
                std::cout << "Taken additional Capacity :  " << units << "@index : " << j << std::endl;
                for (PlaceCapacity *place : {graph.arcs_backpressure[j], j < graph.arcs.size() ? graph.arcs[j] : nullptr})
                    if (place)
                        place->setOptimalCapacity(place->capacity() + static_cast<unsigned int>(units));
            }
        }
    }
    showSizingDone(overfull);
}

void MainWindow::onMenuOptimizationsLIDOptimalCapacitySizing()
{
    log(QStringLiteral("onMenuOptimizationsLIDOptimalCapacitySizing()\n"));
    const DiagramSceneMyMode &mode = *_scene->mode;
    if (mode.graphKind() != GraphKind::LID)
        return;
    std::vector<std::string> overfull;
    if (GraphLID *graph = mode.graphLID()) {
        CapacitySizing &sizing = *_capacitySizing;
        // As for marked graphs, old results go first and the graph is set afterwards.
        sizing.reset();
        sizing.sizingGraphLID = graph;
        const std::optional<QString> stopped = sizeUnderProgress(sizing, &CapacitySizing::sizeCapacitiesLID, this);
        sizing.deleteSizingModel();
        // Collected before the loop below writes new capacities; afterwards the arcs would be
        // judged by the enlarged room and not by what the sizing started from.
        overfull = GraphLID::overfullArcs(graph->arcs);
        if (!sizingFailed(stopped, graph->arcs_backpressure.size())) {
            for (std::size_t j = 0; j < sizing.additionalCapacities.size(); ++j) {
                // The new capacity is rebuilt from the constant and not added to the present one,
                // so repeated runs do not pile up: 3 units give 5 each time. As before, a forward
                // arc exists only while the index is below the number of arcs.
                const int units = sizing.additionalCapacities[j];
                std::cout << "Taken additional Capacity :  " << units << "@index : " << j << std::endl;
                // 2 is the room that init() gives every back relay station.
                for (RelayStation *station : {graph->arcs_backpressure[j], j < graph->arcs.size() ? graph->arcs[j] : nullptr})
                    if (station)
                        station->capacity = 2 + static_cast<unsigned int>(units);
            }
        }
    }
    showSizingDone(overfull);
}

// The common course of the three result dialogs: fill the model, explain an empty result instead
// of showing it, fit the tables, run the dialog, then clear the highlights. The two member
// pointers supply what differs between them.
void MainWindow::runResultDialog(const QString &logText, QDialog *dialog, void (MainWindow::*fill)(),
                                 QString (MainWindow::*whyEmpty)() const)
{
    log(logText);
    // Filling clears the model first, so a second call would pull the rows from under a dialog
    // that is still open.
    if (dialog->isVisible())
        return;
    (this->*fill)();
    if (whyEmpty) {
        // Asked after filling, since the reasons depend on the rows and on the state that filling
        // left. An empty answer means that the dialog should open.
        const QString why = (this->*whyEmpty)();
        if (!why.isEmpty()) {
            Prompts::current().information(this, dialog->windowTitle(), why);
            return;
        }
    }
    // Qt's default column width cuts off node lists, words and headers.
    const QList<QTableView *> tables = dialog->findChildren<QTableView *>();
    for (QTableView *table : tables)
        table->resizeColumnsToContents();
    // exec() makes a dialog modal only as it shows it. Shown first here, to
    // be sized, it would stay open to the main window, whose commands could
    // delete the items that its table highlights.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    // Runs after show(), because a dialog that was not yet laid out does not have its final
    // widths, and isVisible() is false for each table in a hidden dialog.
    for (QTableView *table : tables)
        if (table->isVisible())
            widenToTable(*dialog, *table);
    Prompts::current().execDialog(*dialog);
    dialog->hide();
    // Clicks on rows highlight items in the scene. The highlight would outlast the dialog that
    // explains it if it were not cleared here.
    _scene->highlightAll(false);
}

void MainWindow::onMenuOptimizationsShowCircuits()
{
    runResultDialog(QStringLiteral("onMenuOptimizationsShowCircuits()\n"), _circuitsDialog,
                    &MainWindow::fillCircuitsList, &MainWindow::whyCircuitsListEmpty);
}

void MainWindow::onMenuOptimizationsShowSccs()
{
    runResultDialog(QStringLiteral("onMenuOptimizationsShowSccs()\n"), _sccsDialog, &MainWindow::fillSccsList,
                    &MainWindow::whySccsListEmpty);
}

void MainWindow::onMenuOptimizationsStaticSchedulesClustering()
{
    runResultDialog(QStringLiteral("onMenuOptimizationsStaticSchedulesClustering()\n"),
                    _staticSchedulesClusteringDialog, &MainWindow::fillStaticSchedulesClustering,
                    &MainWindow::whyStaticSchedulesClusteringEmpty);
}

QString MainWindow::whyCircuitsListEmpty() const
{
    // The tests go from the general to the particular: the wrong kind of drawing, then no record,
    // then an incomplete one, and only then a claim about the graph itself.
    if (_circuitsModel->rowCount() != 0)
        return QString();
    const int kind = _scene->mode->graphKind();
    if (kind != GraphKind::MG && kind != GraphKind::MGCapacity && kind != GraphKind::LID)
        return tr("Circuits are listed for marked graphs (with or without capacities) and LID designs.");
    const QString command = kind == GraphKind::LID ? tr("Optimizations > LID > Equalization")
                                                   : tr("Optimizations > MEG > Equalization");
    const Equalization *record = currentEqualization();
    if (!record)
        return tr("No circuit listed yet: %1 lists them.").arg(command);
    if (!record->circuitsComplete())
        return CheckGraphReport::tooManyCircuitsText();
    // The record lists no circuit but does know a critical ratio, so a circuit exists that was
    // just not listed. Without this test the text below would deny it.
    if (record->criticalRatio().second != 0)
        return tr("No circuit listed yet: %1 lists them.").arg(command);
    return tr("The graph has no circuit.");
}

QString MainWindow::whySccsListEmpty() const
{
    if (_sccsModel->rowCount() != 0)
        return QString();
    const int kind = _scene->mode->graphKind();
    // The range test relies on all graph kinds lying between MG and KMEG in the enumeration.
    // fillSccsList() uses the same test, so the two have to change together.
    if (kind < GraphKind::MG || kind > GraphKind::KMEG)
        return tr("The drawing holds no dataflow graph: choose a graph kind first.");
    // The table gets one row for each node, so for a valid kind no rows can only mean no nodes.
    return tr("The graph has no node.");
}

QString MainWindow::whyStaticSchedulesClusteringEmpty() const
{
    // A drawing without a graph shows the headers alone.
    if (_scene->mode->graphKind() == GraphKind::None)
        return QString();
    const std::vector<const NodeExecutable *> nodes = currentNodes();
    if (nodes.empty())
        return tr("The graph has no node.");
    // One node with a letter in either part of its schedule is enough; null nodes are passed over.
    const bool fired = std::any_of(nodes.begin(), nodes.end(), [](const NodeExecutable *node) {
        return node && (!node->_schedule.init.empty() || !node->_schedule.periodic.empty());
    });
    if (!fired)
        return tr("Nothing has run yet: Simulation > Run or Step by Step gives every node the firing schedule "
                  "that the clustering works on.");
    return QString();
}

void MainWindow::fillCircuitsList()
{
    // Setting the headers also clears the old rows. It therefore comes before the early return, so
    // that a list from an earlier graph does not remain and whyCircuitsListEmpty() sees the true
    // count.
    setCircuitsListHeaders();
    Equalization *record = currentEqualization();
    // A list that misses circuits would name the wrong critical ones.
    if (!record || !record->circuitsComplete())
        return;
    // The critical ratio is worked out once over all circuits, as a pair of tokens and length, and
    // each circuit is then compared with it.
    const Equalization::CountPair critical = record->throughput(record->circuits);
    for (const Equalization::Circuit &circuit : record->circuits) {
        const std::uint64_t tokens = record->countTokensCircuit(circuit);
        const std::uint64_t length = circuit.size();
        // Compares two fractions by cross-multiplying, which avoids rounding. With a critical
        // ratio of 1/3, a circuit of 2 tokens and length 6 is critical since 1 * 6 == 2 * 3,
        // although its cell reads 2/6.
        const bool isCritical = critical.first * length == tokens * critical.second;
        QList<QStandardItem *> row{cell(circuitText(circuit)),
                                   cell(QStringLiteral("%1/%2").arg(tokens).arg(length)),
                                   cell(isCritical ? tr("YES") : tr("NO")), cell(tokens == 0 ? tr("YES") : tr("NO"))};
        if (isCritical) {
            row[1]->setForeground(QBrush(Qt::red));
            row[2]->setForeground(QBrush(Qt::red));
        }
        // Rows are appended in the record's order, because clickedListCircuits() uses the row
        // number as the index of the circuit.
        _circuitsModel->appendRow(row);
    }
}

void MainWindow::fillSccsList()
{
    setSccsListHeaders();
    const DiagramSceneMyMode &mode = *_scene->mode;
    const int kind = mode.graphKind();
    if (kind < GraphKind::MG || kind > GraphKind::KMEG)
        return;
    // A local record is used so that looking at components leaves the graph's last equalization as
    // it is.
    Equalization record;
    buildAdjacency(record, mode, kind);
    record.findStronglyConnectedComponents();
    // Only kinds without capacities get a verdict on scheduling; the others go straight to the
    // table. The acyclic case is tested first, so the question about a DAG of components is put
    // only to graphs that have a cycle.
    if (kind == GraphKind::MG || kind == GraphKind::SDF || kind == GraphKind::UniformSDF || kind == GraphKind::KMEG) {
        if (record.isAcyclic())
            Prompts::current().warning(this, tr("Acyclic Graph"), tr("The graph is acyclic"));
        else if (record.existsDAGofSCCs())
            Prompts::current().warning(
                this, tr("(K-)Periodic Check Needed"),
                tr("The graph contains at least a DAG of SCCs, in case of MG, SDF, UniformSDF, KMEG you need to use a "
                   "(K-)Periodic scheduling, otherwise it can exist safety issues when using an ASAP firing rule."));
        else
            Prompts::current().warning(this, tr("Strongly Connected Graph"),
                                       tr("The graph is only a set of disjoint strongly connected component, you "
                                          "can run an ASAP firing rule safely."));
    }
    // The row number is the node's index in the graph, which clickedListSccs() relies on to find
    // the nodes again.
    for (std::size_t node = 0; node < record.sccNodeIndex.size(); ++node)
        _sccsModel->appendRow({cell(node), cell(QString::number(record.sccNodeIndex[node]))});
}

void MainWindow::fillStaticSchedulesClustering()
{
    // Besides the headers this rebuilds scheduleNodeItems, so the rows appended below and the
    // items that a click highlights come from the same list of nodes.
    setStaticSchedulesClusteringHeaders();
    const DiagramSceneMyMode &mode = *_scene->mode;
    if (mode.graphKind() == GraphKind::None)
        return;
    StaticSchedulesClustering::Schedules schedules;
    // A null node still contributes an empty word. Skipping it would shift all later rows against
    // scheduleNodeItems.
    for (const NodeExecutable *node : currentNodes())
        schedules.push_back(node ? node->_schedule : NSynchronousWord());

    // Two branches start from the same schedules. Periodic clustering alone works on them as they
    // are and gives c1. The other branch is a chain in which each step takes the result of the one
    // before: compression, initial and periodic clustering, periodic clustering again, and the
    // depth transformation. Swapping steps in the chain would change what the later costs mean.
    const StaticSchedulesClustering clustering;
    const unsigned int c0 = clustering.countCost(schedules);
    printCost(c0, " (flip-flops or latches) to implement static schedulers");
    clustering.dumpStaticSchedulers(schedules);
    const StaticSchedulesClustering::Cluster periodic = clustering.bruteforceClustering_periodic(schedules);
    const unsigned int c1 = clustering.countCostCluster(periodic);
    printCost(c1, " (flip-flops or latches) to implement static schedulers after PERIODIC CLUSTERING (ACSD 2009)");
    clustering.dumpStaticSchedulersCluster(periodic);
    const StaticSchedulesClustering::Schedules compressed = clustering.initCompression(schedules);
    const unsigned int c2 = clustering.countCost(compressed);
    printCost(c2, " (flip-flops or latches) to implement static schedulers after INITIAL COMPRESSION");
    clustering.dumpStaticSchedulers(compressed);
    const StaticSchedulesClustering::Cluster both = clustering.bruteforceClustering_initialAndPeriodic(compressed);
    const unsigned int c3 = clustering.countCostCluster(both);
    printCost(c3, " (flip-flops or latches) to implement static schedulers after both INITIAL AND PERIODIC "
                  "CLUSTERING - (after INITIAL COMPRESSION)");
    clustering.dumpStaticSchedulersCluster(both);
    const StaticSchedulesClustering::Cluster periodicAfterBoth =
        clustering.bruteforceClustering_periodic(clustering.getSchedulersFromCluster(both));
    const unsigned int c4 = clustering.countCostCluster(periodicAfterBoth);
    printCost(c4, " (flip-flops or latches) to implement static schedulers after PERIODIC CLUSTERING - (after "
                  "INITIAL AND PERIODIC CLUSTERING)");
    clustering.dumpStaticSchedulersCluster(periodicAfterBoth);
    const StaticSchedulesClustering::Cluster depth =
        clustering.depthClustering(clustering.getSchedulersFromCluster(periodicAfterBoth), both, periodicAfterBoth);
    // The depth step needs both earlier clusterings as well as the schedules. Its cost goes to the
    // form only and is not printed to the console like the others.
    const unsigned int c5 = clustering.countCostCluster(depth);

    Ui_staticSchedulesClustering &form = uiStaticSchedulesClustering;
    form.costNoClustering->setText(QString::number(c0));
    form.costOnlyPeriodicClustering->setText(QString::number(c1));
    form.costInitialCompression->setText(QString::number(c2));
    form.costInitialAndPeriodicClustering->setText(QString::number(c3));
    form.costPeriodicClustering->setText(QString::number(c4));
    form.costDepthTransformation->setText(QString::number(c5));
    // All gains refer to c0, the cost before any step, and not to the step before. With c0 at 40,
    // a compressed cost of 30 shows 25 and a later cost of 10 shows 75.
    form.gainInitialCompression->setText(gain(c2, c0));
    form.gainOnlyPeriodicClustering->setText(gain(c1, c0));
    form.gainInitialAndPeriodicClustering->setText(gain(c3, c0));
    form.gainPeriodicClustering->setText(gain(c4, c0));
    form.gainDepthTransformation->setText(gain(c5, c0));

    for (std::size_t i = 0; i < schedules.size(); ++i) {
        // Two words and then a pair of word and node index for each of the four clusterings fill
        // the ten columns. The order of the clusters in the loop below must match the headers and
        // the column numbers tested in clickedListStaticSchedulesClustering().
        QList<QStandardItem *> row{cell(wordText(schedules[i])), cell(wordText(compressed[i]))};
        for (const StaticSchedulesClustering::Cluster *cluster : {&periodic, &both, &periodicAfterBoth, &depth}) {
            // A clustering with fewer entries than there are nodes gets blank cells, which keeps
            // the columns aligned; the click handler takes a blank index for no partner.
            const bool inRange = i < cluster->size();
            row.append(cell(inRange ? wordText((*cluster)[i].second) : QString()));
            row.append(cell(inRange ? QString::number((*cluster)[i].first) : QString()));
        }
        _staticSchedulesClusteringModel->appendRow(row);
    }
}

void MainWindow::onMenuOptimizationsStaticSchedulesCompression()
{
    log(QStringLiteral("onMenuOptimizationsStaticSchedulesCompression()\n"));
    std::size_t before = 0;
    std::size_t after = 0;
    for (NodeExecutable *node : nodesOfFirstGraph(*_scene->mode)) {
        if (!node)
            continue;
        // A reference, so the node's own schedule is compressed in place and later commands work
        // on the shorter word.
        NSynchronousWord &word = node->_schedule;
        // Counted before and again after the compression, over both parts of the word. If an
        // initial part shrinks from 4 to 1 beside a periodic part of 3, the node adds 7 to the
        // first sum and 4 to the second.
        before += word.init.size() + word.periodic.size();
        word.compressInit();
        after += word.init.size() + word.periodic.size();
    }
    Prompts::current().information(this, tr("Static Schedules Compression"),
                                   tr("There was ") + QString::number(before) + tr(" memory elements, now there are ") +
                                       QString::number(after) + tr(" memory elements"));
}

void MainWindow::onMenuReportSchedulingReport()
{
    log(QStringLiteral("onMenuReportSchedulingReport()\n"));
    // One command both opens and closes the dialog, which stays beside the main window instead of
    // blocking it.
    _reportDialog->setVisible(!_reportDialog->isVisible());
}

void MainWindow::onMenuReportSavePDF() { log(QStringLiteral("onMenuReportSavePDF()\n")); }

void MainWindow::onMenuReportSaveRTF() { log(QStringLiteral("onMenuReportSaveRTF()\n")); }

void MainWindow::onMenuReportSaveHTML() { log(QStringLiteral("onMenuReportSaveHTML()\n")); }

void MainWindow::onMenuReportSaveLaTeX() { log(QStringLiteral("onMenuReportSaveLaTeX()\n")); }

void MainWindow::onMenuReportViewPDF() { log(QStringLiteral("onMenuReportViewPDF()\n")); }

void MainWindow::onMenuReportViewRTF() { log(QStringLiteral("onMenuReportViewRTF()\n")); }

void MainWindow::onMenuReportViewHTML() { log(QStringLiteral("onMenuReportViewHTML()\n")); }

void MainWindow::onMenuReportViewLaTeX() { log(QStringLiteral("onMenuReportViewLaTeX()\n")); }

// The output commands of this dialog work on the document as it stands in its text field, so they
// give the report last written there and do not check the graph again.
void MainWindow::printCheckGraph() { ReportFiles(this).print(*uiCheckGraphDialog.textEdit->document()); }

void MainWindow::saveTxtCheckGraph() { ReportFiles(this).saveText(*uiCheckGraphDialog.textEdit->document()); }

void MainWindow::saveHtmlCheckGraph() { ReportFiles(this).saveHtml(*uiCheckGraphDialog.textEdit->document()); }

void MainWindow::savePdfCheckGraph() { ReportFiles(this).savePdf(*uiCheckGraphDialog.textEdit->document()); }

void MainWindow::savePsCheckGraph()
{
    ReportFiles(this).savePostScript(*uiCheckGraphDialog.textEdit->document());
}

// The same outputs for the scheduling report, taken from the other dialog's text field.
void MainWindow::printReport() { ReportFiles(this).print(*uiReportDialog.textEdit->document()); }

void MainWindow::saveTxtReport() { ReportFiles(this).saveText(*uiReportDialog.textEdit->document()); }

void MainWindow::saveHtmlReport() { ReportFiles(this).saveHtml(*uiReportDialog.textEdit->document()); }

void MainWindow::savePdfReport() { ReportFiles(this).savePdf(*uiReportDialog.textEdit->document()); }

void MainWindow::savePsReport() { ReportFiles(this).savePostScript(*uiReportDialog.textEdit->document()); }

void MainWindow::setupCheckGraphDialog()
{
    // To be run once, after the dialog's widgets exist: connecting a second time would make each
    // click save or print twice.
    connect(uiCheckGraphDialog.pdfButton, &QPushButton::clicked, this, &MainWindow::savePdfCheckGraph);
    connect(uiCheckGraphDialog.psButton, &QPushButton::clicked, this, &MainWindow::savePsCheckGraph);
    connect(uiCheckGraphDialog.htmlButton, &QPushButton::clicked, this, &MainWindow::saveHtmlCheckGraph);
    connect(uiCheckGraphDialog.txtButton, &QPushButton::clicked, this, &MainWindow::saveTxtCheckGraph);
    connect(uiCheckGraphDialog.printButton, &QPushButton::clicked, this, &MainWindow::printCheckGraph);
}

void MainWindow::setupReportDialog()
{
    connect(uiReportDialog.pdfButton, &QPushButton::clicked, this, &MainWindow::savePdfReport);
    connect(uiReportDialog.psButton, &QPushButton::clicked, this, &MainWindow::savePsReport);
    connect(uiReportDialog.htmlButton, &QPushButton::clicked, this, &MainWindow::saveHtmlReport);
    connect(uiReportDialog.txtButton, &QPushButton::clicked, this, &MainWindow::saveTxtReport);
    connect(uiReportDialog.printButton, &QPushButton::clicked, this, &MainWindow::printReport);
}

void MainWindow::setupCircuitsList()
{
    // The model has to exist before the headers are set, as that call writes to it.
    _circuitsModel = new QStandardItemModel(0, 4);
    // Clicking a row and activating it, for instance with the Enter key, lead to the same slot.
    // Where a click also activates, the slot runs twice with the same result, since it clears all
    // highlights first.
    connect(uiCircuitsDialog.table, &QTableView::clicked, this, &MainWindow::clickedListCircuits);
    connect(uiCircuitsDialog.table, &QTableView::activated, this, &MainWindow::clickedListCircuits);
    setCircuitsListHeaders();
}

void MainWindow::setCircuitsListHeaders()
{
    setHeaders(*_circuitsModel, {tr("Circuit"), tr("Throughput"), tr("Critical"), tr("Deadlock")});
    // Later calls hand over the model that the table already has, which changes nothing.
    uiCircuitsDialog.table->setModel(_circuitsModel);
}

void MainWindow::setupSccsList()
{
    // Two columns, node and component; clickedListSccs() reads the component from column 1.
    _sccsModel = new QStandardItemModel(0, 2);
    connect(uiSccsDialog.table, &QTableView::clicked, this, &MainWindow::clickedListSccs);
    connect(uiSccsDialog.table, &QTableView::activated, this, &MainWindow::clickedListSccs);
    setSccsListHeaders();
}

void MainWindow::setSccsListHeaders()
{
    setHeaders(*_sccsModel, {tr("Nodes"), tr("SCC index")});
    uiSccsDialog.table->setModel(_sccsModel);
}

void MainWindow::setupStaticSchedulesClusteringList()
{
    _staticSchedulesClusteringModel = new QStandardItemModel(0, 10);
    connect(uiStaticSchedulesClustering.table, &QTableView::clicked, this,
            &MainWindow::clickedListStaticSchedulesClustering);
    connect(uiStaticSchedulesClustering.table, &QTableView::activated, this,
            &MainWindow::clickedListStaticSchedulesClustering);
    // Also fills the list of node items, which copes with a scene that does not exist yet.
    setStaticSchedulesClusteringHeaders();
}

void MainWindow::setStaticSchedulesClusteringHeaders()
{
    setHeaders(*_staticSchedulesClusteringModel,
               {tr("Nodes"), tr("Initial Compression"), tr("Only Period Clustering"), tr("@ Node Index"),
                tr("Initial and Period Clustering"), tr("@ Node Index"), tr("+ Period Clustering"),
                tr("@ Node Index"), tr("+ Depth Transformation"), tr("@ Node Index")});
    uiStaticSchedulesClustering.table->setModel(_staticSchedulesClusteringModel);

    // The item of each node: the last one in registry order bound to it.
    const int kind = _scene ? _scene->mode->graphKind() : GraphKind::None;
    // Emptied before the test for a scene, so that pointers to items of an earlier drawing do not
    // stay behind when there is none.
    scheduleNodeItems.clear();
    if (!_scene)
        return;
    // One pass over the items builds the lookup, which spares a search through all items for each
    // node. A later item bound to the same node overwrites the earlier one.
    std::unordered_map<const NodeExecutable *, DiagramItem *> itemOfNode;
    for (DiagramItem *item : _scene->diagramItems())
        if (const NodeExecutable *node = ItemBinding::node(*item, kind))
            itemOfNode[node] = item;
    // Each node gets an entry, with a null item if none is bound to it, so that the entry's
    // position equals the row number and the node index shown in the table.
    for (const NodeExecutable *node : currentNodes()) {
        const auto found = itemOfNode.find(node);
        scheduleNodeItems.emplace_back(node, found == itemOfNode.end() ? nullptr : found->second);
    }
}

void MainWindow::setHeaders(QStandardItemModel &model, const QStringList &headers)
{
    // Removes rows, columns and titles together. The column count must be set again before the
    // titles, because the model refuses header data for a column that it does not have.
    model.clear();
    model.setColumnCount(headers.size());
    for (int column = 0; column < headers.size(); ++column)
        model.setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
}

std::vector<const NodeExecutable *> MainWindow::currentNodes() const
{
    std::vector<const NodeExecutable *> nodes;
    // The lambda is generic because the graph's class depends on the kind. Without a graph, or for
    // a kind that is not visited, the list stays empty.
    visitModeGraph(*_scene->mode, _scene->mode->graphKind(), [&nodes](auto *graph) {
        for (NodeExecutable *node : executableNodes(graph))
            nodes.push_back(node);
    });
    return nodes;
}

void MainWindow::highlightBoundItems(const std::vector<const NodeExecutable *> &nodes,
                                     const std::vector<const void *> &arcs)
{
    const int kind = _scene->mode->graphKind();
    // The test for null matters on both sides: an item not bound to an arc yields null, and
    // recordArc() may have put a null into the list. Without it, such items would match each other
    // and light up.
    const auto listed = [](const auto &objects, const auto *object) {
        return object && std::find(objects.begin(), objects.end(), object) != objects.end();
    };
    // Only adds highlights. Callers clear the earlier ones first, or the choices of several clicks
    // would mix.
    for (DiagramItem *item : _scene->diagramItems())
        if (listed(nodes, ItemBinding::node(*item, kind)) || listed(arcs, ItemBinding::arc(*item, kind)))
            item->highlight(true);
}

void MainWindow::clickedListCircuits(const QModelIndex &index)
{
    _scene->highlightAll(false);
    // The record is fetched again and the row tested against its present circuits, since the table
    // holds texts and no link to the record.
    const Equalization *record = currentEqualization();
    if (!record || index.row() < 0 || static_cast<std::size_t>(index.row()) >= record->circuits.size())
        return;
    const int kind = _scene->mode->graphKind();
    const std::vector<const NodeExecutable *> graphNodes = currentNodes();
    // Each pair of the circuit yields a node by its position in the graph and an arc by its index
    // in the record's table, so both the nodes and the arcs of the circuit light up.
    std::vector<const NodeExecutable *> nodes;
    std::vector<const void *> arcs;
    for (const auto &[node, arc] : record->circuits[static_cast<std::size_t>(index.row())]) {
        // The record was checked against the graph: both indexes are in range.
        nodes.push_back(graphNodes[static_cast<std::size_t>(node)]);
        arcs.push_back(recordArc(*record, kind, static_cast<std::size_t>(arc)));
    }
    highlightBoundItems(nodes, arcs);
}

void MainWindow::clickedListSccs(const QModelIndex &index)
{
    _scene->highlightAll(false);
    // Components are compared by the text of their cell. If nodes 0 and 3 both show 2, a click on
    // either row, in either column, highlights both.
    const QString component = _sccsModel->data(_sccsModel->index(index.row(), 1)).toString();
    const std::vector<const NodeExecutable *> graphNodes = currentNodes();
    std::vector<const NodeExecutable *> nodes;
    for (int row = 0; row < _sccsModel->rowCount(); ++row)
        if (_sccsModel->data(_sccsModel->index(row, 1)).toString() == component &&
            static_cast<std::size_t>(row) < graphNodes.size())
            nodes.push_back(graphNodes[static_cast<std::size_t>(row)]);
    highlightBoundItems(nodes, {});
}

void MainWindow::clickedListStaticSchedulesClustering(const QModelIndex &index)
{
    _scene->highlightAll(false);
    const int row = index.row();
    if (row < 0 || static_cast<std::size_t>(row) >= scheduleNodeItems.size())
        return;
    // The bound is tested here because one of the two callers passes an index read back from the
    // table's text.
    const auto highlightEntry = [this](std::size_t entry) {
        // A node drawn without an item has nothing to show.
        if (entry < scheduleNodeItems.size() && scheduleNodeItems[entry].second)
            scheduleNodeItems[entry].second->highlight(true);
    };
    // The clicked row's own node lights up for each column; the rest of the function only looks
    // for a partner.
    highlightEntry(static_cast<std::size_t>(row));

    const int column = index.column();
    // The first two columns hold a node's own words and name no partner.
    if (column < 2)
        return;
    // Columns come in pairs (word, index of the node it shares with).
    const int wordColumn = column % 2 == 0 ? column : column - 1;
    // A click on either half of a pair leads to the same two cells: column 5 goes back to word
    // column 4, and the index is read from column 5.
    const QString word = _staticSchedulesClusteringModel->data(_staticSchedulesClusteringModel->index(row, wordColumn))
                             .toString();
    bool isNumber = false;
    const uint shared = _staticSchedulesClusteringModel->data(_staticSchedulesClusteringModel->index(row, wordColumn + 1))
                            .toString()
                            .toUInt(&isNumber);
    // A blank cell, written where a clustering has no entry for the row, does not parse and ends
    // the search for a partner.
    if (!isNumber)
        return;
    // A word printed with empty parentheses at its end has no periodic part of its own.
    const bool sharesPeriodicPart = word.endsWith(QStringLiteral("()"));
    bool shares = false;
    // What counts as sharing depends on the clustering. For the word 0110() column 2 shares and
    // column 6 shares, as the periodic part is empty but an initial part is there; column 4 does
    // not, since it asks for a word that is empty in both parts, printed as (). In column 8 the
    // index alone decides.
    switch (wordColumn) {
    case 2: shares = sharesPeriodicPart; break;
    case 4: shares = sharesPeriodicPart && word.size() == 2; break;
    case 6: shares = sharesPeriodicPart && word.size() > 2; break;
    case 8: shares = true; break;
    default: break;
    }
    if (shares)
        highlightEntry(shared);
}
