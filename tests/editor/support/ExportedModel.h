#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_EXPORTEDMODEL_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_EXPORTEDMODEL_H

#include "support/GraphDump.h"

#include <string>

namespace vaxlor::test {

/// What the foreign exports keep of a graph and its re-import gives back:
/// the ports and their arcs, rates and initial tokens. Nodes are renamed
/// after their position and places lose their names, so it changes the graph.
template <typename G>
std::string exportedModel(G &graph)
{
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        graph.nodes[i]->name = "node_" + std::to_string(i);
    for (auto *place : graph.arcs) {
        place->name.clear();
        place->setTokens(place->initialTokens());
    }
    return canonicalDump(graph);
}

} // namespace vaxlor::test

#endif
