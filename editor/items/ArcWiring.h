#ifndef VAXLOR_EDITOR_ITEMS_ARCWIRING_H
#define VAXLOR_EDITOR_ITEMS_ARCWIRING_H

#include "items/DiagramItemComputation.h"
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
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramSceneGraphKind.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class DiagramItem;
class DiagramSceneMyMode;
class QGraphicsItem;
class QGraphicsScene;

/// What places and relay stations share to reach the library nodes behind
/// the ports that they join, and the graphs that list them.
///
/// Port slots never shift: an arc that leaves a node leaves a null entry,
/// so the arcs of later ports keep their indexes (and with them their SDF
/// weights and select or merge branches).
namespace ArcWiring {

/// The exact class of a node item. A transportation node is never taken
/// for the computation node that it derives from.
enum class NodeClass { Other, Computation, Transportation, Select, Merge };

/// The node item that owns a port: the parent of its graphics item; null
/// for an end that is not a port.
QGraphicsItem *nodeItemOf(const DiagramItem *end);
NodeClass classOf(const QGraphicsItem *nodeItem);
/// Whether the end is one of the ports of a node item, the only ends that
/// places and relay stations stand for arcs between.
bool isPort(const DiagramItem *end);

/// Puts arc at index, the vector sized to size first (new entries null,
/// surplus entries dropped).
template <typename Entry>
void store(std::vector<Entry *> &entries, std::size_t size, std::size_t index, Entry *arc)
{
    entries.resize(std::max(size, index + 1), nullptr);
    entries[index] = arc;
}

/// Whether an entry of any arc vector is the arc. Arcs are compared by
/// address alone, so one test serves the vectors of every arc class (a
/// place with capacity is a place at the same address).
inline bool isArc(const void *entry, const void *arc)
{
    return entry && entry == arc;
}

/// Replaces every entry that is arc by null.
template <typename Entry>
void release(std::vector<Entry *> &entries, const void *arc)
{
    std::replace_if(
        entries.begin(), entries.end(), [arc](const Entry *entry) { return isArc(entry, arc); }, nullptr);
}

/// Whether the slot holds an arc other than own.
template <typename Entry>
bool heldByAnother(const std::vector<Entry *> &entries, std::size_t index, const void *own)
{
    return index < entries.size() && entries[index] && !isArc(entries[index], own);
}

/// Runs visit on the node that the item holds for the kind (possibly null).
template <typename Visitor>
void visitNodeOfKind(const DiagramItemComputation &item, int kind, Visitor &&visit)
{
    visitGraph(kind, [&item, &visit](auto tag) { visit(item.nodeOf<typename decltype(tag)::Graph>()); });
}

/// Runs visit on every node that the item holds, whatever the scene's kind.
template <typename Visitor>
void visitEveryNode(const DiagramItemComputation &item, Visitor &&visit)
{
    forEachGraphClass([&item, &visit](auto tag) {
        if (auto *node = item.nodeOf<typename decltype(tag)::Graph>())
            visit(*node);
    });
}

/// Runs visit on every graph that the mode object holds.
template <typename Mode, typename Visitor>
void visitEveryGraph(Mode &mode, Visitor &&visit)
{
    forEachGraphClass([&mode, &visit](auto tag) {
        if (auto *graph = mode.template graphOf<typename decltype(tag)::Graph>())
            visit(*graph);
    });
}

/// Erases every entry that is arc from the arcs of each graph of the mode
/// object (the graph of the kind that the item was drawn in may no longer be
/// the current one); the kinds of the graphs that listed it.
template <typename Mode>
DiagramItemVaxlorSimu::GraphKinds eraseFromEveryGraph(Mode &mode, const void *arc)
{
    DiagramItemVaxlorSimu::GraphKinds kinds;
    if (!arc)
        return kinds;
    forEachGraphClass([&mode, &kinds, arc](auto tag) {
        auto *graph = mode.template graphOf<typename decltype(tag)::Graph>();
        if (!graph)
            return;
        auto &arcs = graph->arcs;
        const auto kept =
            std::remove_if(arcs.begin(), arcs.end(), [arc](const auto *entry) { return isArc(entry, arc); });
        if (kept == arcs.end())
            return;
        arcs.erase(kept, arcs.end());
        kinds.set(decltype(tag)::Traits::kind);
    });
    return kinds;
}

/// Whether the item is drawn on that scene (an item that Cut or Delete took
/// off, with its parts, is in none).
bool isDrawnOn(const DiagramItem *item, const QGraphicsScene *scene);

} // namespace ArcWiring

#endif
