#include "app/CircuitSearchProgress.h"

#include "analysis/Equalization.h"
#include "app/MemoryRelease.h"
#include "app/TerminationSignals.h"
#include "common/Prompts.h"
#include "model/Equalizable.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MainWindow", text); }

/// lp_solve asks whether to go on thousands of times a second: the window
/// handles its events (a click on Cancel, a repaint, a signal) this often.
constexpr qint64 eventIntervalMs = 50;
/// A command whose program takes longer than this to solve shows the
/// dialog; shorter ones, the many small graphs, never flash one.
constexpr qint64 openSolveAfterMs = 400;

QString unchangedText() { return tr("The graph and the drawing are left as they were."); }

} // namespace

CircuitSearchProgress::CircuitSearchProgress(QWidget *parent) : _parent(parent) { _sinceStart.start(); }

CircuitSearchProgress::~CircuitSearchProgress() = default;

void CircuitSearchProgress::watch(CircuitSearch &search)
{
    search.progress = [this](std::uint64_t found) { return searchReport(found); };
    search.listProgress = [this] { return listReport(); };
    search.solveProgress = [this] { return solveReport(); };
}

void CircuitSearchProgress::release(CircuitSearch &search)
{
    search.progress = nullptr;
    search.listProgress = nullptr;
    search.solveProgress = nullptr;
}

void CircuitSearchProgress::open(const QString &label)
{
    // Nobody knows the count in advance: the bar runs without a maximum.
    _progress = Prompts::current().progress(_parent, label, tr("Cancel"), 0, 0);
}

bool CircuitSearchProgress::keepGoing()
{
    _cancelled = _cancelled || TerminationSignals::received() || (_progress && _progress->wasCanceled());
    return !_cancelled;
}

bool CircuitSearchProgress::searchReport(std::uint64_t found)
{
    // The dialog opens with the first report of the search, so that the
    // many small graphs, searched at once, never flash one.
    if (!_progress)
        open(tr("Searching the circuits..."));
    _progress->setLabelText(tr("Searching the circuits... %1 found").arg(found));
    _value = static_cast<int>(std::min<std::uint64_t>(found, INT_MAX - 1));
    // A modal dialog handles the window's events as its value moves.
    _progress->setValue(_value);
    return keepGoing();
}

bool CircuitSearchProgress::eventsDue()
{
    if (_sinceEvents.isValid() && _sinceEvents.elapsed() < eventIntervalMs)
        return false;
    _sinceEvents.start();
    return true;
}

void CircuitSearchProgress::handleEvents()
{
    // A modal dialog handles the window's events as its value moves.
    _value = std::min(_value + 1, INT_MAX - 1);
    _progress->setValue(_value);
}

bool CircuitSearchProgress::listReport()
{
    // Asked as rarely as the search reports: every time. Only a search that
    // reported, and so opened the dialog, has enough circuits to be asked.
    if (_progress)
        handleEvents();
    return keepGoing();
}

bool CircuitSearchProgress::solveReport()
{
    const bool first = !_solving;
    _solving = true;
    if (!eventsDue() && !first)
        return keepGoing();
    const QString label = tr("Solving the program of the circuits...");
    if (!_progress && _sinceStart.elapsed() >= openSolveAfterMs)
        open(label);
    else if (_progress && first)
        _progress->setLabelText(label);
    if (_progress)
        handleEvents();
    return keepGoing();
}

QString CircuitSearchProgress::stopText(CircuitSearchStop stop, std::uint64_t circuits, std::size_t memoryLimit)
{
    if (stop == CircuitSearchStop::Cancelled)
        return tr("The circuit search was cancelled after %1 circuits.").arg(circuits) + QLatin1Char(' ') +
               unchangedText();
    const QString limit = QLocale().formattedDataSize(static_cast<qint64>(memoryLimit), 0);
    return tr("The circuit search stopped after %1 circuits: the graph has more circuits than %2 hold. "
              "This analysis needs a smaller graph.")
               .arg(circuits)
               .arg(limit) +
           QLatin1Char(' ') + unchangedText();
}

QString CircuitSearchProgress::solveCancelledText()
{
    return tr("Solving the program of the circuits was cancelled.") + QLatin1Char(' ') + unchangedText();
}

std::optional<QString> CircuitSearchProgress::runOnGraph(Equalizable &graph, QWidget *parent,
                                                         const std::function<void()> &run)
{
    std::unique_ptr<Equalization> previous(std::exchange(graph.lastEqualization, nullptr));
    CircuitSearchProgress progress(parent);
    progress.watch(graph.circuitSearch);
    run();
    release(graph.circuitSearch);
    Equalization *record = graph.lastEqualization;
    if (progress.cancelled()) {
        const QString text = record && !record->circuitsComplete()
                                 ? stopText(record->circuitsStop, record->circuitsFound, graph.circuitSearch.memoryLimit)
                                 : solveCancelledText();
        delete graph.lastEqualization;
        graph.lastEqualization = previous.release();
        MemoryRelease::giveBackFreedMemory();
        return text;
    }
    if (!record || record->circuitsComplete())
        return std::nullopt;
    const QString text = stopText(record->circuitsStop, record->circuitsFound, graph.circuitSearch.memoryLimit);
    Equalization::CircuitList().swap(record->circuits);
    previous.reset();
    MemoryRelease::giveBackFreedMemory();
    return text;
}
