// Member definitions of Graph. Each graph kind's source file instantiates its
// Graph explicitly, and its header declares that instance extern, so that the
// virtual table and type information exist once, in the library.

#include "model/ArcIndex.h"
#include "model/TypeName.h"

#include <algorithm>
#include <functional>
#include <locale>
#include <sstream>

template <typename P>
bool sortedArcFunction(const std::pair<P *, unsigned int> &a, const std::pair<P *, unsigned int> &b)
{
    return std::less<P *>()(a.first, b.first);
}

template <typename N>
bool sortedNodeFunction(const std::pair<N *, unsigned int> &a, const std::pair<N *, unsigned int> &b)
{
    return std::less<N *>()(a.first, b.first);
}

template <typename N, typename P>
Graph<N, P>::~Graph() = default;

template <typename N, typename P>
void Graph<N, P>::buildSrcAndTgt()
{
    srcNodes.assign(arcs.size(), nullptr);
    tgtNodes.assign(arcs.size(), nullptr);
    const vaxlor::ArcIndex<P> index(arcs);
    // Visiting nodes in order lets the last node that lists an arc win.
    for (N *node : nodes) {
        for (const P *arc : node->inputs)
            index.forEachPosition(arc, [&](std::size_t k) { tgtNodes[k] = node; });
        for (const P *arc : node->outputs)
            index.forEachPosition(arc, [&](std::size_t k) { srcNodes[k] = node; });
    }
}

template <typename N, typename P>
void Graph<N, P>::initSortedArcs()
{
    sortedArcs.clear();
    sortedArcs.reserve(arcs.size());
    for (std::size_t i = 0; i < arcs.size(); ++i)
        sortedArcs.emplace_back(arcs[i], static_cast<unsigned int>(i));
    std::sort(sortedArcs.begin(), sortedArcs.end(), sortedArcFunction<P>);
}

template <typename N, typename P>
void Graph<N, P>::initSortedNodes()
{
    sortedNodes.clear();
    sortedNodes.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        sortedNodes.emplace_back(nodes[i], static_cast<unsigned int>(i));
    std::sort(sortedNodes.begin(), sortedNodes.end(), sortedNodeFunction<N>);
}

template <typename N, typename P>
std::string Graph<N, P>::getStats() const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "Graph Nodes : " << nodes.size() << " Arcs : " << arcs.size() << "\n";
    // A null node or arc entry has no class to name; it is left out of the
    // listing (its index is still counted).
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const N *node = nodes[i];
        if (!node)
            continue;
        text << "Node @ " << vaxlor::typeName(typeid(*node)) << " " << i << "(" << node->name
             << ") : " << static_cast<const void *>(node) << " \n";
        for (std::size_t j = 0; j < node->inputs.size(); ++j)
            text << " Input @ " << j << " : " << static_cast<const void *>(node->inputs[j]) << "\n";
        for (std::size_t j = 0; j < node->outputs.size(); ++j)
            text << " Output @ " << j << " : " << static_cast<const void *>(node->outputs[j]) << "\n";
    }
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const P *arc = arcs[k];
        if (!arc)
            continue;
        text << "Arc @ " << vaxlor::typeName(typeid(*arc)) << " " << k << "(" << arc->name
             << ") : " << static_cast<const void *>(arc) << " \n";
    }
    return text.str();
}

template <typename N, typename P>
void Graph<N, P>::markNodes()
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->mark();
}

template <typename N, typename P>
void Graph<N, P>::executeNodes()
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->execute();
}

template <typename N, typename P>
void Graph<N, P>::unmarkNodes()
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->unmark();
}

template <typename N, typename P>
void Graph<N, P>::runCallbacks()
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->callback)
            nodes[i]->callback();
}

template <typename N, typename P>
void Graph<N, P>::stepPhases(bool callCallbacks)
{
    mark();
    if (callCallbacks)
        runCallbacks();
    execute();
    unmark();
}
