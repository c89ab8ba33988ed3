#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMVAXLORSIMU_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMVAXLORSIMU_H

#include "model/GraphKind.h"

#include <QBrush>
#include <QString>

#include <algorithm>
#include <bitset>
#include <utility>
#include <vector>

class DiagramItem;

/// The display states that the step-by-step simulation (and the relay
/// station's menu) give the model-bound items.
namespace ItemStatus {
enum : int {
    /// Node items: the library node does not fire in this step.
    NotEnabled = 2,
    /// Node items: the library node fires in this step.
    Enabled = 4,
    /// Places and relay stations: no token.
    Empty = 5,
    /// Places: one or more tokens (in a capacity kind, not as many as the capacity).
    Holding = 6,
    /// Relay stations: one token.
    OneToken = 7,
    /// Places of a capacity kind: as many tokens as the capacity; relay stations: two tokens.
    Full = 8,
    /// Relay stations: more than two tokens.
    Overfull = 9,
};
} // namespace ItemStatus

/// What every item standing for a model object has besides its drawing base:
/// the last status code given to it, and a connectivity check that appends
/// the item's problems to a report, one line each.
///
/// The paint tables below are the one place where codes become colours; each
/// item class applies the brush to its own part (node shape, token marks).
class DiagramItemVaxlorSimu {
public:
    /// A set of graph kinds, by number.
    using GraphKinds = std::bitset<GraphKind::KMEG + 1>;

    DiagramItemVaxlorSimu() = default;
    virtual ~DiagramItemVaxlorSimu();

    /// Stores the code; item classes also repaint.
    virtual void setStatus(int code);
    virtual int status() const;
    /// Appends nothing and answers true; node items override it.
    virtual bool check(QString &report);

    /// The fill of a node shape: red for 2, blue for 4, no brush otherwise.
    static QBrush nodeBrush(int code);
    /// A place's token mark: red for 6, blue for 8, white otherwise.
    static QBrush placeMarkBrush(int code);
    /// A relay station's half and full marks: green/white for 7, green/red for
    /// 8, red/red for 9, white/white otherwise.
    static std::pair<QBrush, QBrush> relayStationMarkBrushes(int code);

    /// The places or relay stations that a node's port vector holds: its
    /// non-null entries, since an arc that leaves a port leaves a null slot.
    template <typename Entry>
    static int joinedCount(const std::vector<Entry *> &entries)
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry *e) { return e; }));
    }

    /// The highlight of the model-bound items: the item's frame with a red
    /// pen of width 4.
    static void highlightInRed(DiagramItem &item, bool on);

    // While an item is off the canvas (in the copy history) its model
    // objects are in no graph, so that every analysis, run, export and save
    // sees what is drawn; the item keeps them, and the same objects go back
    // in with it. GraphMembership calls these for the items and the arcs
    // that lose or regain an end with them.

    /// Takes the item's model objects out of the scene's graphs and an arc
    /// out of its end nodes' ports, remembering the graph kinds they left;
    /// nothing when they left already. Base: nothing.
    virtual void leaveGraphs();
    /// Puts them back into the graphs of those kinds, an arc at its ports'
    /// indexes, once the item (and an arc's two end nodes) are drawn again.
    /// Base: nothing.
    virtual void joinGraphs();
    /// Whether leaveGraphs took objects out that have not gone back yet.
    bool leftGraphs() const { return _leftGraphKinds.any(); }
    /// Counts the objects as out of the graph of that kind, which does not
    /// list them (see GraphMembership::noteUnlistedArcs).
    void markLeft(int kind) { _leftGraphKinds.set(static_cast<std::size_t>(kind)); }

    int _status = 0;

protected:
    /// The kinds of the graphs that the objects left.
    GraphKinds _leftGraphKinds;
};

#endif
