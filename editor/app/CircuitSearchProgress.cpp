#include "app/CircuitSearchProgress.h"

#include "analysis/Equalization.h"
#include "common/Prompts.h"
#include "model/Equalizable.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MainWindow", text); }

} // namespace

CircuitSearchProgress::CircuitSearchProgress(QWidget *parent) : _parent(parent) {}

CircuitSearchProgress::~CircuitSearchProgress() = default;

std::function<bool(std::uint64_t)> CircuitSearchProgress::callback()
{
    return [this](std::uint64_t found) {
        // The dialog opens with the first report of the search, so that the
        // many small graphs, searched at once, never flash one. Nobody knows
        // the count in advance: the bar runs without a maximum.
        if (!_progress)
            _progress = Prompts::current().progress(_parent, tr("Searching the circuits..."), tr("Cancel"), 0, 0);
        _progress->setLabelText(tr("Searching the circuits... %1 found").arg(found));
        _progress->setValue(static_cast<int>(std::min<std::uint64_t>(found, INT_MAX)));
        return !_progress->wasCanceled();
    };
}

QString CircuitSearchProgress::stopText(CircuitSearchStop stop, std::size_t circuits, std::size_t memoryLimit)
{
    const QString unchanged = tr("The graph and the drawing are left as they were.");
    if (stop == CircuitSearchStop::Cancelled)
        return tr("The circuit search was cancelled after %1 circuits.").arg(circuits) + QLatin1Char(' ') + unchanged;
    const QString limit = QLocale().formattedDataSize(static_cast<qint64>(memoryLimit), 0);
    return tr("The circuit search stopped after %1 circuits: the graph has more circuits than %2 hold. "
              "This analysis needs a smaller graph.")
               .arg(circuits)
               .arg(limit) +
           QLatin1Char(' ') + unchanged;
}

std::optional<QString> CircuitSearchProgress::runOnGraph(Equalizable &graph, QWidget *parent,
                                                         const std::function<void()> &run)
{
    std::unique_ptr<Equalization> previous(std::exchange(graph.lastEqualization, nullptr));
    {
        CircuitSearchProgress progress(parent);
        graph.circuitSearch.progress = progress.callback();
        run();
        graph.circuitSearch.progress = nullptr;
    }
    const Equalization *record = graph.lastEqualization;
    if (!record || record->circuitsComplete())
        return std::nullopt;
    const QString text = stopText(record->circuitsStop, record->circuits.size(), graph.circuitSearch.memoryLimit);
    delete graph.lastEqualization;
    graph.lastEqualization = previous.release();
    return text;
}
