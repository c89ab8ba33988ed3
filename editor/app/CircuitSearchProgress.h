#ifndef VAXLOR_EDITOR_APP_CIRCUITSEARCHPROGRESS_H
#define VAXLOR_EDITOR_APP_CIRCUITSEARCHPROGRESS_H

#include "analysis/CircuitSearch.h"

#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Equalizable;
class Progress;
class QWidget;

/// The modal progress dialog of a command that searches circuits and may
/// solve a program over them, from the first report of the search (or from
/// a moment into the solve) until this object goes: it counts the circuits
/// found, says when their program is being solved, keeps the window live,
/// and lets the user cancel. A termination signal cancels as the user
/// would, so that the program can end. A graph of a few hundred nodes can
/// have more circuits than any search gets through, and a program that
/// takes long to solve, so every command that lists them runs under one.
class CircuitSearchProgress {
public:
    explicit CircuitSearchProgress(QWidget *parent);
    ~CircuitSearchProgress();
    CircuitSearchProgress(const CircuitSearchProgress &) = delete;
    CircuitSearchProgress &operator=(const CircuitSearchProgress &) = delete;

    /// Makes this object the progress, listProgress and solveProgress of
    /// search, until release() or this object goes.
    void watch(CircuitSearch &search);
    /// Takes the callbacks of watch() out of search again.
    static void release(CircuitSearch &search);

    /// Whether a callback said stop: the user cancelled, or a termination
    /// signal arrived.
    bool cancelled() const { return _cancelled; }
    /// Whether that happened while the program was being made or solved.
    bool cancelledWhileSolving() const { return _cancelled && _solving; }

    /// The message of a search that ended early: why, the circuits it
    /// reached (the count the dialog showed last), and that the command
    /// left the graph and the drawing as they were.
    static QString stopText(CircuitSearchStop stop, std::uint64_t circuits, std::size_t memoryLimit);
    /// The message of a command cancelled while it solved its program.
    static QString solveCancelledText();

    /// Runs one of the graph's runs that make a new record (equalization,
    /// pre-simulation) under a progress dialog. A cancelled run gives the
    /// graph back the record it had, since the new one holds neither every
    /// circuit nor any figure of them; a search stopped at the memory limit
    /// leaves the new record, which tells the views that the graph has more
    /// circuits than can be listed, without its list, which no analysis may
    /// use. Either way the message of the stop is returned.
    static std::optional<QString> runOnGraph(Equalizable &graph, QWidget *parent, const std::function<void()> &run);

private:
    bool searchReport(std::uint64_t found);
    bool listReport();
    bool solveReport();
    /// Whether eventIntervalMs passed since the window last handled its
    /// events; if so, the interval starts again.
    bool eventsDue();
    void handleEvents();
    void open(const QString &label);
    /// Whether to go on: the dialog was not cancelled, and no termination
    /// signal arrived. Once no, always no.
    bool keepGoing();

    QWidget *_parent;
    std::unique_ptr<Progress> _progress;
    /// Since the command started; and since the window last handled its
    /// events while a program is solved.
    QElapsedTimer _sinceStart;
    QElapsedTimer _sinceEvents;
    /// The value of the bar, which runs without a maximum: the circuits
    /// found, then one more at every report of the solve.
    int _value = 0;
    bool _solving = false;
    bool _cancelled = false;
};

#endif
