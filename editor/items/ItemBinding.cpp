/*
 * Tells which model object a canvas item stands for under a given graph kind, and marks arc items
 * with a colour. An item is first matched by its exact class; visitGraph() then turns the runtime
 * kind into a type, which selects one of the pointers the item holds. steppedNode() extends
 * node(), and arcRefused() interprets a null from arc(). The lookups change nothing and hand out
 * pointers without passing on ownership.
 */
#include "items/ItemBinding.h"

#include "items/ArcItemParts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "model/GraphTraits.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramSceneGraphKind.h"

#include <QBrush>

#include <type_traits>
#include <typeinfo>

namespace {

/// The item as T when T is its exact type.
template <typename T>
T *exactly(DiagramItem &item)
{
    // A subclass does not count as T. A transportation item is also a DiagramItemComputation, so a
    // dynamic_cast alone would let it pass for a plain computation item.
    return typeid(item) == typeid(T) ? dynamic_cast<T *>(&item) : nullptr;
}

template <typename T>
const T *exactly(const DiagramItem &item)
{
    return typeid(item) == typeid(T) ? dynamic_cast<const T *>(&item) : nullptr;
}

// The result starts as null and stays so if the visitor is not run for the kind, or if the item
// has no node for it.
const NodeExecutable *computationNode(const DiagramItemComputation &item, int graphKind)
{
    const NodeExecutable *node = nullptr;
    visitGraph(graphKind, [&item, &node](auto tag) { node = item.nodeOf<typename decltype(tag)::Graph>(); });
    return node;
}

} // namespace

// Computation items are looked up under whatever kind is given, select and merge items only under
// KMEG. A transportation item matches none of the classes and yields null; steppedNode() is the
// variant that includes it.
const NodeExecutable *ItemBinding::node(const DiagramItem &item, int graphKind)
{
    if (const auto *computation = exactly<DiagramItemComputation>(item))
        return computationNode(*computation, graphKind);
    if (graphKind != GraphKind::KMEG)
        return nullptr;
    if (const auto *select = exactly<DiagramItemSelect>(item))
        return select->nodeSelect();
    if (const auto *merge = exactly<DiagramItemMerge>(item))
        return merge->nodeMerge();
    return nullptr;
}

const NodeExecutable *ItemBinding::steppedNode(const DiagramItem &item, int graphKind)
{
    if (const auto *transportation = exactly<DiagramItemTransportation>(item))
        return computationNode(*transportation, graphKind);
    return node(item, graphKind);
}

const void *ItemBinding::arc(const DiagramItem &item, int graphKind)
{
    const auto *place = exactly<DiagramItemPlace>(item);
    const auto *station = exactly<DiagramItemRelayStation>(item);
    // Drawn without an end node, or with ports that another arc holds, it
    // keeps its arc out of the graph.
    const DiagramLink *link = place ? static_cast<const DiagramLink *>(place) : station;
    // The same item seen through its two bases: the link knows its end nodes, the other whether it
    // has left the graphs. For an item that is neither a place nor a station both are null, and
    // the result is null as well.
    const DiagramItemVaxlorSimu *bound = place ? static_cast<const DiagramItemVaxlorSimu *>(place) : station;
    if (link && (!link->from() || !link->to() || bound->leftGraphs()))
        return nullptr;
    const void *arc = nullptr;
    // The kind's arc class decides which of the item's arcs is bound.
    visitGraph(graphKind, [place, station, &arc](auto tag) {
        using Arc = typename decltype(tag)::Traits::Arc;
        // A place item asked under a kind whose arcs are relay stations gives null, and so does a
        // station under a place kind.
        if constexpr (std::is_same_v<Arc, RelayStation>)
            arc = station ? station->relayStation() : nullptr;
        else if constexpr (std::is_same_v<Arc, PlaceCapacity>)
            arc = place ? place->placeCapacity() : nullptr;
        else
            arc = place ? place->place() : nullptr;
    });
    return arc;
}

// arc() returns null both for an arc kept out of the graph and for an item the kind does not use;
// kindUsesArc() tells these apart. A place without an end node is refused under a place kind, but
// not under a relay-station kind, where it has no role.
bool ItemBinding::arcRefused(const DiagramItem &item, int graphKind)
{
    const bool placeKind = kindUsesArc<Place>(graphKind) || kindUsesArc<PlaceCapacity>(graphKind);
    if (exactly<DiagramItemPlace>(item))
        return placeKind && !arc(item, graphKind);
    if (exactly<DiagramItemRelayStation>(item))
        return kindUsesArc<RelayStation>(graphKind) && !arc(item, graphKind);
    return false;
}

bool ItemBinding::isArcPart(const DiagramItem &item)
{
    const QGraphicsItem *graphics = item.graphicsItem();
    // Only the direct parent is examined. An item without a parent gives false, because
    // dynamic_cast of a null pointer is null.
    return graphics && dynamic_cast<const ArcItemParts *>(graphics->parentItem()) != nullptr;
}

// Returns whether something was painted, so false covers both other item classes and an arc item
// that has no mark. The previous brush is replaced and not kept; a caller that wants it back must
// save it first.
bool ItemBinding::paintArcMark(DiagramItem &item, const QColor &color)
{
    QAbstractGraphicsShapeItem *mark = nullptr;
    if (auto *place = exactly<DiagramItemPlace>(item))
        mark = place->circle();
    else if (auto *station = exactly<DiagramItemRelayStation>(item))
        mark = station->rectangle();
    if (!mark)
        return false;
    mark->setBrush(QBrush(color));
    return true;
}
