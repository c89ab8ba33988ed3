#ifndef VAXLOR_EDITOR_WIZARD_UMLMARTEGRAPHBUILDER_H
#define VAXLOR_EDITOR_WIZARD_UMLMARTEGRAPHBUILDER_H

// The UML MARTE import builds the six place-based graph kinds here, in the
// editor, from one template over the graph, node and place classes; the
// library builds KMEG and LID itself. Both follow the same wiring rules
// (UMLActivityWiring), so a diagram reads alike as every kind.

#include "model/NodeSDF_base.h"
#include "model/NodeUniformSDF_base.h"
#include "readers/UMLActivityWiring.h"
#include "readers/UMLMARTE_Parser.h"

#include <type_traits>

template <typename G, typename N, typename P>
G *UMLMARTE_Parser::getGraph(G *, N *, P *, unsigned int diagramIndex) const
{
    if (diagramIndex >= activityDiagrams.size())
        return nullptr;
    const UMLActivityDiagram &diagram = activityDiagrams[diagramIndex];
    UMLActivityWiring wiring(diagram, diagram.getNodes());
    G *graph = new G;
    const std::vector<UMLNode> &computations = wiring.graphNodes();
    graph->nodes.reserve(computations.size());
    for (unsigned int k = 0; k < computations.size(); ++k) {
        N *node = new N;
        node->name = computations[k].name;
        if constexpr (std::is_base_of_v<NodeSDF_base, N>) {
            node->inputWeights = wiring.inputWeights(k);
            node->outputWeights = wiring.outputWeights(k);
        } else if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>) {
            node->weight = wiring.uniformWeight(k);
        }
        graph->nodes.push_back(node);
    }
    wiring.connect(graph->nodes, graph->arcs);
    return graph;
}

#endif
