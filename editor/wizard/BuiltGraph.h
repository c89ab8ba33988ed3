#ifndef VAXLOR_EDITOR_WIZARD_BUILTGRAPH_H
#define VAXLOR_EDITOR_WIZARD_BUILTGRAPH_H

#include <unordered_set>

/// Deletes a graph that a reader or builder returned together with every
/// node and arc its vectors point to (the graph owns none of them), each
/// once however often the vectors hold it, and nulls the pointer.
template <typename G>
void deleteBuiltGraph(G *&graph)
{
    if (!graph)
        return;
    std::unordered_set<const void *> deleted;
    for (auto *node : graph->nodes)
        if (node && deleted.insert(node).second)
            delete node;
    for (auto *arc : graph->arcs)
        if (arc && deleted.insert(arc).second)
            delete arc;
    delete graph;
    graph = nullptr;
}

#endif
