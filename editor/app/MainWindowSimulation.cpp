// Simulation menu (run, bounded run, step by step) and Scheduling menu
// (firing policies).

#include "app/MainWindow.h"

#include "app/CircuitSearchProgress.h"
#include "common/Prompts.h"
#include "engine/ExecutionFixPoint.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"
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
#include "model/KMEGExecutionFixPoint.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QAbstractGraphicsShapeItem>
#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <climits>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace {

using Period = std::pair<unsigned int, unsigned int>;

/// How many steps Run makes at most before it reports that it found no period.
constexpr unsigned int runStepCeiling = 100000;
/// Every so many steps the progress dialog is updated, which lets the window
/// repaint and the user cancel; updating it at every step would cost more
/// than the steps of a small graph.
constexpr unsigned int progressInterval = 100;

/// The modal progress dialog of one search, its value the number of steps made.
class SearchProgress {
public:
    SearchProgress(QWidget *parent, unsigned int maxSteps)
        : _progress(Prompts::current().progress(
              parent, QCoreApplication::translate("MainWindow", "Searching the periodic regime..."),
              QCoreApplication::translate("MainWindow", "Cancel"), 0,
              static_cast<int>(std::min<unsigned int>(maxSteps, INT_MAX))))
    {
    }

    /// Whether the search may go on after this many steps.
    bool keepGoing(unsigned int steps)
    {
        if (steps % progressInterval != 0)
            return true;
        _progress->setValue(static_cast<int>(std::min<unsigned int>(steps, INT_MAX)));
        _cancelled = _progress->wasCanceled();
        return !_cancelled;
    }
    bool cancelled() const { return _cancelled; }

private:
    std::unique_ptr<Progress> _progress;
    bool _cancelled = false;
};

/// What a search ended with, for the report.
struct SearchOutcome {
    Period period;
    bool found = false;
    unsigned int steps = 0;
    bool cancelled = false;
};

/// Runs the editor's template over a graph of the seven place-based kinds.
/// The node words are rewritten only when a period was found.
template <typename G>
SearchOutcome searchFixPoint(G &graph, unsigned int bound, QWidget *parent)
{
    ExecutionFixPoint<G, typename GraphTraits<G>::Arc> executor;
    executor.graph = &graph;
    // A bound replaces the ceiling of an unbounded run.
    executor.maxSteps = bound != 0 ? bound : runStepCeiling;
    SearchProgress progress(parent, executor.maxSteps);
    executor.keepGoing = [&progress](unsigned int steps) { return progress.keepGoing(steps); };
    const Period period = executor.basicKPeriodicAlgorithm(bound);
    if (executor.periodFound)
        executor.updateSchedules(period);
    return {period, executor.periodFound, static_cast<unsigned int>(executor.states.size()), progress.cancelled()};
}

/// The library's KMEG search, with the progress dialog of the other kinds.
/// The library's search can only be stopped by its step limit, so a cancel
/// lowers that limit and the search ends before its next step.
class KMEGSearch : public KMEGExecutionFixPoint {
public:
    void step() override
    {
        KMEGExecutionFixPoint::step();
        if (progress && !progress->keepGoing(static_cast<unsigned int>(states.size())))
            maxSteps = 0;
    }

    SearchProgress *progress = nullptr;
};

/// Runs the library's search over a KMEG graph, after the warning about the
/// places that it leaves out of the states. Nothing is searched unless confirmed.
std::optional<SearchOutcome> searchKMEGFixPoint(GraphKMEG &graph, bool confirmed, QWidget *parent)
{
    KMEGSearch executor;
    executor.graph = &graph;
    executor.maxSteps = runStepCeiling;
    if (executor.hasInputNodes())
        Prompts::current().warning(parent, QCoreApplication::translate("MainWindow", "Input Nodes Found"),
                                   QCoreApplication::translate("MainWindow",
                                                               "There is input nodes, removing associated output "
                                                               "places from the state encoding"));
    // The library's search has no bound: Bounded Run only decides whether it runs.
    if (!confirmed)
        return std::nullopt;
    SearchProgress progress(parent, executor.maxSteps);
    executor.progress = &progress;
    const Period period = executor.basicKPeriodicAlgorithm();
    if (executor.periodFound)
        executor.updateSchedules(period);
    return SearchOutcome{period, executor.periodFound, static_cast<unsigned int>(executor.states.size()),
                         progress.cancelled()};
}

/// The item as an Item when that is its exact type: the simulation does not
/// take a transportation item for the computation item it derives from.
template <typename Item>
Item *exactly(DiagramItem *item)
{
    return item && typeid(*item) == typeid(Item) ? static_cast<Item *>(item) : nullptr;
}

/// The shape whose fill a simulation may change and so saves beforehand.
/// The marks of places and relay stations are not saved: they keep showing
/// the last step or result display once it is over.
QAbstractGraphicsShapeItem *brushSavedShape(DiagramItem *item)
{
    if (!item || ItemBinding::isArcPart(*item))
        return nullptr;
    if (auto *ellipse = exactly<DiagramItemEllipse>(item))
        return ellipse;
    if (auto *rect = exactly<DiagramItemRect>(item))
        return rect;
    if (auto *select = exactly<DiagramItemSelect>(item))
        return select;
    if (auto *merge = exactly<DiagramItemMerge>(item))
        return merge;
    if (auto *computation = exactly<DiagramItemComputation>(item))
        return computation;
    return nullptr;
}

/// The status that an arc item shows for the marking of its arc.
int arcStatus(const RelayStation &station)
{
    const unsigned int tokens = station.tokens;
    if (tokens >= 3)
        return ItemStatus::Overfull;
    if (tokens == 2)
        return ItemStatus::Full;
    return tokens == 1 ? ItemStatus::OneToken : ItemStatus::Empty;
}

int arcStatus(const PlaceCapacity &place)
{
    // Checked first: a place of capacity 0 is full while empty.
    if (place.tokens() == place.capacity())
        return ItemStatus::Full;
    return place.tokens() == 0 ? ItemStatus::Empty : ItemStatus::Holding;
}

int arcStatus(const Place &place)
{
    return place.tokens() == 0 ? ItemStatus::Empty : ItemStatus::Holding;
}

/// The status of an arc of the class that ItemBinding::arc gives for the kind.
int arcStatus(const void *arc, int kind)
{
    int status = ItemStatus::Empty;
    visitGraph(kind, [arc, &status](auto tag) {
        status = arcStatus(*static_cast<const typename decltype(tag)::Traits::Arc *>(arc));
    });
    return status;
}

/// Node items show whether their node is enabled in the step under way;
/// items bound to no node of the kind keep their colour.
void colourNodeItems(const std::vector<DiagramItem *> &items, int kind)
{
    for (DiagramItem *item : items)
        if (const NodeExecutable *node = ItemBinding::steppedNode(*item, kind))
            if (auto *bound = dynamic_cast<DiagramItemVaxlorSimu *>(item))
                bound->setStatus(node->_execute ? ItemStatus::Enabled : ItemStatus::NotEnabled);
}

/// Place and relay-station items show the marking of their arc.
void colourArcItems(const std::vector<DiagramItem *> &items, int kind)
{
    for (DiagramItem *item : items)
        if (const void *arc = ItemBinding::arc(*item, kind))
            if (auto *bound = dynamic_cast<DiagramItemVaxlorSimu *>(item))
                bound->setStatus(arcStatus(arc, kind));
}

/// One step of the graph as its own step makes it (mark, execute, unmark,
/// firing-policy budgets included), the node items coloured while the
/// enabling flags stand and the arc items once the nodes have fired.
template <typename G>
void stepAndColourGraph(G *graph, const std::vector<DiagramItem *> &items, int kind)
{
    if (!graph)
        return;
    graph->mark();
    colourNodeItems(items, kind);
    graph->execute();
    colourArcItems(items, kind);
    graph->unmark();
}

QString checkGraphReminder()
{
    return QCoreApplication::translate("MainWindow",
                                       "Do not forget to Check graph in case of SDF, UniformSDF and KMEG");
}

} // namespace

void MainWindow::onMenuSimulationRun()
{
    log(QStringLiteral("onMenuSimulationRun()\n"));
    runFixPointSearch(0, true);
}

void MainWindow::onMenuSimulationBoundedRun()
{
    log(QStringLiteral("onMenuSimulationBoundedRun()\n"));
    const std::optional<int> bound =
        Prompts::current().integer(this, tr("Bounded Run"), tr("How many steps ?"), 500, 1, INT_MAX, 1);
    runFixPointSearch(bound ? static_cast<unsigned int>(*bound) : 0, bound.has_value());
}

void MainWindow::onMenuSimulationStepByStep()
{
    log(QStringLiteral("onMenuSimulationStepByStep()\n"));
    if (!_simulationPrepared)
        prepareSimulation();
    stepAndColour();
}

void MainWindow::onMenuSimulationFinished()
{
    log(QStringLiteral("onMenuSimulationFinished()\n"));
    restoreBrushes();
}

void MainWindow::stepAndColour()
{
    DiagramSceneMyMode *mode = _scene ? _scene->mode : nullptr;
    if (!mode)
        return;
    const std::vector<DiagramItem *> &items = _scene->diagramItems();
    const int kind = mode->graphKind();
    visitGraph(kind, [mode, &items, kind](auto tag) {
        stepAndColourGraph(mode->graphOf<typename decltype(tag)::Graph>(), items, kind);
    });
}

void MainWindow::prepareSimulation()
{
    qDebug() << "void MainWindow::prepareSimulation()";
    _savedBrushes.clear();
    _simulationPrepared = true;
    if (!_scene)
        return;
    for (DiagramItem *item : _scene->diagramItems())
        if (const QAbstractGraphicsShapeItem *shape = brushSavedShape(item))
            _savedBrushes.emplace_back(shape->brush().color(), shape->brush());
}

void MainWindow::restoreBrushes()
{
    _simulationPrepared = false;
    if (!_scene)
        return;
    // Handed out by position: right as long as the registry is the one saved.
    auto saved = _savedBrushes.cbegin();
    for (DiagramItem *item : _scene->diagramItems()) {
        if (saved == _savedBrushes.cend())
            return;
        QAbstractGraphicsShapeItem *shape = brushSavedShape(item);
        if (!shape)
            continue;
        QBrush brush = saved->second;
        brush.setColor(saved->first);
        shape->setBrush(brush);
        ++saved;
    }
}

void MainWindow::runFixPointSearch(unsigned int bound, bool confirmed)
{
    DiagramSceneMyMode *mode = _scene ? _scene->mode : nullptr;
    if (!mode)
        return;
    // The preparations happen whether or not the search is confirmed.
    auto search = [this, bound, confirmed](auto *graph) -> std::optional<SearchOutcome> {
        if (!graph || !confirmed)
            return std::nullopt;
        return searchFixPoint(*graph, bound, this);
    };
    const int kind = mode->graphKind();
    if (kind == GraphKind::MG) {
        if (GraphMG *graph = mode->graphMG()) {
            const std::optional<QString> stopped =
                CircuitSearchProgress::runOnGraph(*graph, this, [graph] { graph->preSimulation(); });
            if (stopped) {
                Prompts::current().warning(this, tr("Fix Point Not Found"), *stopped);
                return;
            }
        }
    }
    std::optional<SearchOutcome> outcome;
    visitGraph(kind, [&](auto tag) {
        using G = typename decltype(tag)::Graph;
        G *graph = mode->graphOf<G>();
        // KMEG graphs have the library's own fix-point search.
        if constexpr (std::is_same_v<G, GraphKMEG>) {
            if (graph)
                outcome = searchKMEGFixPoint(*graph, confirmed, this);
        } else {
            outcome = search(graph);
        }
    });
    if (!outcome)
        return;
    if (outcome->found) {
        showFixPoint(outcome->period);
        return;
    }
    const unsigned int steps = outcome->steps;
    QString why;
    if (outcome->cancelled)
        why = steps == 1 ? tr("The search was cancelled after 1 step.")
                         : tr("The search was cancelled after %1 steps.").arg(steps);
    else
        why = steps == 1 ? tr("No period found after 1 step.") : tr("No period found after %1 steps.").arg(steps);
    Prompts::current().warning(this, tr("Fix Point Not Found"),
                               why + QLatin1Char(' ') + tr("The firing words of the nodes are left as they were."));
}

void MainWindow::showFixPoint(const std::pair<unsigned int, unsigned int> &period)
{
    Prompts::current().warning(this, tr("Fix Point Found"),
                               tr("Period starts at index ") + QString::number(period.first) +
                                   tr(" and ends at index ") + QString::number(period.second));
}

void MainWindow::onMenuSchedulingAsap()
{
    log(QStringLiteral("onMenuSchedulingAsap()\n"));
    setFiringPolicy(0, false);
    checkSchedulingAction(ui.actionSchedulingAsap);
}

void MainWindow::onMenuSchedulingPeriodic()
{
    log(QStringLiteral("onMenuSchedulingPeriodic()\n"));
    setFiringPolicy(1, true);
    Prompts::current().warning(this, tr("Periodic Scheduling"), checkGraphReminder());
    checkSchedulingAction(ui.actionSchedulingPeriodic);
}

void MainWindow::onMenuSchedulingWeightedAsap()
{
    log(QStringLiteral("onMenuSchedulingWeightedAsap()\n"));
    // The weighted mode itself (2) and its weights come from the MG graph's
    // pre-simulation, which Run makes; until then the graph fires periodically.
    setFiringPolicy(1, std::nullopt);
    Prompts::current().warning(this, tr("Weighted ASAP Scheduling"), checkGraphReminder());
    checkSchedulingAction(ui.actionSchedulingWeightedAsap);
}

void MainWindow::setFiringPolicy(int firingMode, std::optional<bool> periodicScheduling)
{
    DiagramSceneMyMode *mode = _scene ? _scene->mode : nullptr;
    if (!mode)
        return;
    switch (mode->graphKind()) {
    case GraphKind::MG:
        if (GraphMG *graph = mode->graphMG())
            graph->firingMode = firingMode;
        break;
    case GraphKind::SDF:
        if (GraphSDF *graph = mode->graphSDF(); graph && periodicScheduling)
            graph->periodicScheduling = *periodicScheduling;
        break;
    case GraphKind::UniformSDF:
        if (GraphUniformSDF *graph = mode->graphUniformSDF(); graph && periodicScheduling)
            graph->periodicScheduling = *periodicScheduling;
        break;
    case GraphKind::KMEG:
        if (GraphKMEG *graph = mode->graphKMEG(); graph && periodicScheduling)
            graph->periodicScheduling = *periodicScheduling;
        break;
    default:
        break;
    }
}

void MainWindow::checkSchedulingAction(QAction *own)
{
    for (QAction *action : {ui.actionSchedulingAsap, ui.actionSchedulingPeriodic, ui.actionSchedulingWeightedAsap})
        action->setChecked(action == own);
}
