#include "archive/UndrawnObjects.h"

#include "archive/ArchiveFault.h"
#include "items/ArcWiring.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsItem>
#include <QList>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Addresses = std::unordered_set<const void *>;

/// Every item that the registry reaches through link lists, link ends and
/// the parent and child items of each, in the order first met. A file
/// reaches each of its items that way: no other pointer in it names one.
std::vector<DiagramItem *> reachedItems(const DiagramScene &scene)
{
    std::vector<DiagramItem *> reached;
    std::unordered_set<const DiagramItem *> met;
    auto meet = [&reached, &met](DiagramItem *item) {
        if (item && met.insert(item).second)
            reached.push_back(item);
    };
    for (DiagramItem *item : scene.diagramItems())
        meet(item);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const DiagramItem &item = *reached[i];
        for (DiagramLink *link : item.links)
            meet(link);
        if (const auto *link = dynamic_cast<const DiagramLink *>(&item)) {
            meet(link->from());
            meet(link->to());
        }
        if (const QGraphicsItem *graphics = item.graphicsItem()) {
            meet(dynamic_cast<DiagramItem *>(graphics->parentItem()));
            for (QGraphicsItem *child : graphics->childItems())
                meet(dynamic_cast<DiagramItem *>(child));
        }
    }
    return reached;
}

bool isDrawn(const DiagramScene &scene, const DiagramItem &item)
{
    const QGraphicsItem *graphics = item.graphicsItem();
    if (!graphics)
        return scene.isRegistered(&item);
    const auto *top = dynamic_cast<const DiagramItem *>(graphics->topLevelItem());
    return top && scene.isRegistered(top);
}

/// The object itself, whichever base the pointer names: items hold their
/// nodes as their own classes, LID graphs list them as NodeLI.
template <typename T>
const void *identity(const T *object)
{
    return object ? dynamic_cast<const void *>(object) : nullptr;
}

/// Calls node(N &) for every model node and arc(A &) for every model arc
/// that the item stands for.
template <typename NodeVisit, typename ArcVisit>
void visitBindings(DiagramItem &item, NodeVisit &&node, ArcVisit &&arc)
{
    auto visit = [](auto *object, auto &&visitor) {
        if (object)
            visitor(*object);
    };
    if (const auto *computation = dynamic_cast<const DiagramItemComputation *>(&item)) {
        ArcWiring::visitEveryNode(*computation, node);
    } else if (const auto *select = dynamic_cast<const DiagramItemSelect *>(&item)) {
        visit(select->nodeSelect(), node);
    } else if (const auto *merge = dynamic_cast<const DiagramItemMerge *>(&item)) {
        visit(merge->nodeMerge(), node);
    } else if (const auto *place = dynamic_cast<const DiagramItemPlace *>(&item)) {
        visit(place->place(), arc);
        visit(place->placeCapacity(), arc);
    } else if (const auto *station = dynamic_cast<const DiagramItemRelayStation *>(&item)) {
        visit(station->relayStation(), arc);
    }
}

Addresses boundObjects(const std::vector<DiagramItem *> &items)
{
    Addresses bound;
    auto insert = [&bound](const auto &object) { bound.insert(identity(&object)); };
    for (DiagramItem *item : items)
        visitBindings(*item, insert, insert);
    return bound;
}

template <typename Entries>
void eraseEach(Entries &entries, const Addresses &doomed)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&doomed](const auto *entry) { return doomed.count(identity(entry)) != 0; }),
                  entries.end());
}

// Port slots never shift: a port keeps its index, and an SDF port its weight.
template <typename Node>
void releaseEach(Node &node, const Addresses &doomed)
{
    for (auto *ports : {&node.inputs, &node.outputs})
        std::replace_if(
            ports->begin(), ports->end(),
            [&doomed](const auto *entry) { return doomed.count(identity(entry)) != 0; }, nullptr);
}

/// The items that the file reaches, split by whether the canvas shows them.
struct ReachedItems {
    explicit ReachedItems(const DiagramScene &scene)
    {
        for (DiagramItem *item : reachedItems(scene))
            (isDrawn(scene, *item) ? drawn : undrawn).push_back(item);
    }
    std::vector<DiagramItem *> drawn;
    std::vector<DiagramItem *> undrawn;
};

/// The graphs' nodes and arcs that no drawn item stands for, and the model
/// objects of the undrawn items. Nobody will own them once these items go.
class DoomedModelObjects {
public:
    DoomedModelObjects(DiagramSceneMyMode &mode, const ReachedItems &items)
        : _kept(boundObjects(items.drawn))
        , _heldByUndrawn(boundObjects(items.undrawn))
    {
        _doomed = _heldByUndrawn;
        ArcWiring::visitEveryGraph(mode, [this](auto &graph) {
            for (auto *node : graph.nodes)
                collect(node);
            for (auto *arc : graph.arcs)
                collect(arc);
        });
    }

    /// While every object still exists: the graphs and the kept nodes stop
    /// naming the doomed objects, so that no pointer to one outlives it,
    /// whatever the undrawn items' own deletion reaches.
    void release(DiagramSceneMyMode &mode, const std::vector<DiagramItem *> &drawn) const
    {
        if (_doomed.empty())
            return;
        ArcWiring::visitEveryGraph(mode, [this](auto &graph) {
            eraseEach(graph.nodes, _doomed);
            eraseEach(graph.arcs, _doomed);
            for (auto *node : graph.nodes)
                releaseEach(*node, _doomed);
        });
        // Nodes of an earlier drawing are in no graph.
        for (DiagramItem *item : drawn)
            visitBindings(
                *item, [this](auto &node) { releaseEach(node, _doomed); }, [](auto &) {});
    }

    /// The doomed objects that no item held, once the undrawn items went
    /// with theirs.
    void deleteUnheld()
    {
        for (const auto &deletion : _deletions)
            deletion();
        _deletions.clear();
    }

private:
    template <typename T>
    void collect(T *object)
    {
        const void *self = identity(object);
        if (object && !_kept.count(self) && !_heldByUndrawn.count(self) && _doomed.insert(self).second)
            _deletions.emplace_back([object] { delete object; });
    }

    Addresses _kept;
    Addresses _heldByUndrawn;
    Addresses _doomed;
    std::vector<std::function<void()>> _deletions;
};

void deleteItems(DiagramScene &scene, const std::vector<DiagramItem *> &items)
{
    QList<QGraphicsItem *> roots;
    std::vector<DiagramItem *> bare;
    for (DiagramItem *item : items) {
        QGraphicsItem *graphics = item->graphicsItem();
        // Parts go with the item they belong to.
        if (!graphics)
            bare.push_back(item);
        else if (!graphics->parentItem())
            roots.append(graphics);
    }
    scene.deleteItems(roots);
    for (DiagramItem *item : bare)
        scene.deleteItem(item);
}

} // namespace

void UndrawnObjects::checkLinks(const DiagramScene &scene)
{
    using Entry = std::pair<const DiagramItem *, const DiagramLink *>;
    std::vector<Entry> listed;
    std::vector<Entry> ends;
    for (const DiagramItem *item : reachedItems(scene)) {
        for (const DiagramLink *link : item->links)
            if (link)
                listed.emplace_back(item, link);
        if (const auto *link = dynamic_cast<const DiagramLink *>(item))
            for (const DiagramItem *end : {link->from(), link->to()})
                if (end)
                    ends.emplace_back(end, link);
    }
    for (auto *entries : {&listed, &ends}) {
        std::sort(entries->begin(), entries->end());
        entries->erase(std::unique(entries->begin(), entries->end()), entries->end());
    }
    if (listed != ends)
        throw ArchiveFault("the links of an item are not the links that end at it");
}

void UndrawnObjects::drop(DiagramScene &scene)
{
    const ReachedItems items(scene);
    DoomedModelObjects doomed(*scene.mode, items);
    doomed.release(*scene.mode, items.drawn);
    deleteItems(scene, items.undrawn);
    doomed.deleteUnheld();
}
