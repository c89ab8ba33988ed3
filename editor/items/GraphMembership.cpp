#include "items/GraphMembership.h"

#include "items/DiagramItemVaxlorSimu.h"
#include "items/ItemBinding.h"
#include "model/GraphCapacity.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QGraphicsItem>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace {

/// Every item on and below the roots, each root before its descendants.
template <typename Visitor>
void visitTrees(const QList<QGraphicsItem *> &roots, Visitor &&visit)
{
    std::vector<QGraphicsItem *> pending(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        QGraphicsItem *item = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        visit(*item);
        const QList<QGraphicsItem *> children = item->childItems();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

/// The model-bound items on and below the roots, and the arcs that end at
/// any of their parts (a node's ports), each once, in the order first met.
struct Members {
    explicit Members(const QList<QGraphicsItem *> &roots)
    {
        visitTrees(roots, [this](QGraphicsItem &item) {
            meet(dynamic_cast<DiagramItemVaxlorSimu *>(&item), dynamic_cast<DiagramLink *>(&item) != nullptr);
            if (const auto *diagramItem = dynamic_cast<const DiagramItem *>(&item))
                for (DiagramLink *link : diagramItem->links)
                    meet(dynamic_cast<DiagramItemVaxlorSimu *>(link), true);
        });
    }

    /// How many of them have left the graphs.
    std::size_t leftCount() const
    {
        const auto left = [](const DiagramItemVaxlorSimu *item) { return item->leftGraphs(); };
        return static_cast<std::size_t>(std::count_if(nodes.begin(), nodes.end(), left)
                                        + std::count_if(arcs.begin(), arcs.end(), left));
    }
    std::size_t size() const { return nodes.size() + arcs.size(); }

    std::vector<DiagramItemVaxlorSimu *> nodes;
    std::vector<DiagramItemVaxlorSimu *> arcs;

private:
    void meet(DiagramItemVaxlorSimu *item, bool arc)
    {
        if (item && _met.insert(item).second)
            (arc ? arcs : nodes).push_back(item);
    }

    std::unordered_set<const DiagramItemVaxlorSimu *> _met;
};

/// While it lives, the capacity graphs whose nodes hold back arcs hold none;
/// when it goes, they get back arcs derived from their arcs as they are then.
/// The old back arcs belong to the graph, which deletes them on the way.
class BackArcRefresh {
public:
    explicit BackArcRefresh(const DiagramSceneMyMode &mode)
    {
        forEachGraphClass([this, &mode](auto tag) {
            using G = typename decltype(tag)::Graph;
            if constexpr (std::is_base_of_v<GraphCapacity<typename decltype(tag)::Traits::Arc>, G>) {
                G *graph = mode.graphOf<G>();
                // A graph read from a file holds the back arcs it was saved
                // with, wired, without having built them.
                if (!graph || (!graph->backpressure_initialized && graph->arcs_backpressure.empty()))
                    return;
                graph->clean();
                _rewire.emplace_back([graph] { graph->init(); });
            }
        });
    }
    ~BackArcRefresh()
    {
        for (const auto &rewire : _rewire)
            rewire();
    }
    BackArcRefresh(const BackArcRefresh &) = delete;
    BackArcRefresh &operator=(const BackArcRefresh &) = delete;

private:
    std::vector<std::function<void()>> _rewire;
};

} // namespace

void GraphMembership::leave(DiagramScene &scene, const QList<QGraphicsItem *> &items)
{
    const Members members(items);
    if (!scene.mode || members.leftCount() == members.size())
        return;
    const BackArcRefresh refresh(*scene.mode);
    for (DiagramItemVaxlorSimu *arc : members.arcs)
        arc->leaveGraphs();
    for (DiagramItemVaxlorSimu *node : members.nodes)
        node->leaveGraphs();
}

void GraphMembership::join(DiagramScene &scene, const QList<QGraphicsItem *> &items)
{
    const Members members(items);
    if (!scene.mode || members.leftCount() == 0)
        return;
    const BackArcRefresh refresh(*scene.mode);
    // The nodes first, so that an arc finds its ends back in the graph.
    for (DiagramItemVaxlorSimu *node : members.nodes)
        node->joinGraphs();
    for (DiagramItemVaxlorSimu *arc : members.arcs)
        arc->joinGraphs();
}

void GraphMembership::noteUnlistedArcs(DiagramScene &scene)
{
    const int kind = scene.mode ? scene.mode->graphKind() : GraphKind::None;
    std::unordered_set<const void *> listed;
    visitGraph(kind, [&scene, &listed](auto tag) {
        if (const auto *graph = scene.mode->graphOf<typename decltype(tag)::Graph>())
            listed.insert(graph->arcs.begin(), graph->arcs.end());
    });
    for (DiagramItem *item : scene.diagramItems()) {
        auto *bound = dynamic_cast<DiagramItemVaxlorSimu *>(item);
        const void *arc = item ? ItemBinding::arc(*item, kind) : nullptr;
        if (bound && arc && listed.count(arc) == 0)
            bound->markLeft(kind);
    }
}

bool GraphMembership::holdsModelItems(const QList<QGraphicsItem *> &items)
{
    bool holds = false;
    visitTrees(items, [&holds](QGraphicsItem &item) { holds = holds || dynamic_cast<DiagramItemVaxlorSimu *>(&item); });
    return holds;
}
