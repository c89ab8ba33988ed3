#ifndef VAXLOR_EDITOR_WIZARD_IPXACTGRAPHBUILDER_H
#define VAXLOR_EDITOR_WIZARD_IPXACTGRAPHBUILDER_H

// The IP-XACT wizard's legacy import builds the six place-based graph kinds
// here, in the editor, from the wires of a design alone: the library's wire
// builder lays out nodes and places, and SDF nodes get a weight of 1 on
// every place they were wired to, since the design carries no rates.

#include "model/NodeSDF_base.h"
#include "readers/IPXACT_Parser.h"
#include "readers/IPXACT_WireGraphBuilder.h"

#include <type_traits>

template <typename G, typename N, typename P>
G *IPXACT_Parser::getGraph(G *, N *, P *, unsigned int designIndex) const
{
    if (designIndex >= designs.size())
        return nullptr;
    G *graph = buildWireGraph<G, N, P>(*this, designs[designIndex]);
    if constexpr (std::is_base_of_v<NodeSDF_base, N>) {
        for (N *node : graph->nodes) {
            node->inputWeights.assign(node->inputs.size(), 1);
            node->outputWeights.assign(node->outputs.size(), 1);
        }
    }
    return graph;
}

#endif
