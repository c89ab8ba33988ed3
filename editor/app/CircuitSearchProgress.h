#ifndef VAXLOR_EDITOR_APP_CIRCUITSEARCHPROGRESS_H
#define VAXLOR_EDITOR_APP_CIRCUITSEARCHPROGRESS_H

#include "analysis/CircuitSearch.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Equalizable;
class Progress;
class QWidget;

/// The modal progress dialog of the circuit searches that a command makes,
/// open from the first report of a search until this object goes: it counts
/// the circuits found and lets the user cancel. A graph of a few hundred
/// nodes can have more circuits than any search gets through, so every
/// command that lists them runs under one.
class CircuitSearchProgress {
public:
    explicit CircuitSearchProgress(QWidget *parent);
    ~CircuitSearchProgress();
    CircuitSearchProgress(const CircuitSearchProgress &) = delete;
    CircuitSearchProgress &operator=(const CircuitSearchProgress &) = delete;

    /// What CircuitSearch::progress calls; valid while this object lives.
    std::function<bool(std::uint64_t)> callback();

    /// The message of a search that ended early: why, how far it got, and
    /// that the command left the graph and the drawing as they were.
    static QString stopText(CircuitSearchStop stop, std::size_t circuits, std::size_t memoryLimit);

    /// Runs one of the graph's runs that make a new record (equalization,
    /// pre-simulation) with its circuit search under a progress dialog. A
    /// search that ends early gives the graph back the record it had, since
    /// the new one holds neither every circuit nor any figure of them, and
    /// the message of the stop is returned.
    static std::optional<QString> runOnGraph(Equalizable &graph, QWidget *parent, const std::function<void()> &run);

private:
    QWidget *_parent;
    std::unique_ptr<Progress> _progress;
};

#endif
