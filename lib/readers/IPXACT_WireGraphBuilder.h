#ifndef VAXLOR_READERS_IPXACT_WIREGRAPHBUILDER_H
#define VAXLOR_READERS_IPXACT_WIREGRAPHBUILDER_H

#include "readers/IPXACT_DesignLookup.h"
#include "readers/IPXACT_Parser.h"
#include "readers/IPXACT_Records.h"

#include <iostream>

/// Builds a graph of kind G from a design of plain wires, without looking
/// at any vendor extension: one node N per instance (in instance order) and
/// one arc A per interconnection (in interconnection order, with no
/// tokens), the arc appended to the inputs of the node at the wire's in end
/// and to the outputs of the node at its out end. An interconnection with a
/// transactional port, with two ports of one direction (reported on
/// standard output) or with any other pair than in and out leaves its arc
/// unwired, and so does one whose end names no instance of the design.
///
/// The graph, its nodes and its arcs are new objects that the caller owns.
template <typename G, typename N, typename A>
G *buildWireGraph(const IPXACT_Parser &parser, const IPXACT_DESIGN &design)
{
    const IPXACT_DesignLookup lookup(parser, design);
    auto *graph = new G();
    std::vector<N *> nodes;
    nodes.reserve(design.componentInstances.size());
    for (const IPXACT_COMPONENTINSTANCE &instance : design.componentInstances) {
        nodes.push_back(new N());
        nodes.back()->name = instance.instanceName;
        graph->nodes.push_back(nodes.back());
    }
    for (const IPXACT_INTERCONNECT &interconnection : design.interconnections) {
        auto *arc = new A();
        arc->name = interconnection.name;
        graph->arcs.push_back(arc);

        const IPXACT_DesignLookup::End first = lookup.end(interconnection.activeInterfaces.first);
        const IPXACT_DesignLookup::End second = lookup.end(interconnection.activeInterfaces.second);
        if (first.port.transactional || second.port.transactional)
            continue;
        if (first.port.direction == second.port.direction) {
            std::cout << "Issue cannot have a wire connected to two ports on the same direction both inout are not "
                         "managed\n";
            continue;
        }
        const bool firstConsumes = first.port.direction == IPXACT_PORT::in && second.port.direction == IPXACT_PORT::out;
        const bool firstProduces = first.port.direction == IPXACT_PORT::out && second.port.direction == IPXACT_PORT::in;
        // An end without an instance has no node to wire.
        if (!(firstConsumes || firstProduces) || first.position == IPXACT_Parser::notFound
            || second.position == IPXACT_Parser::notFound)
            continue;
        N *consumer = nodes[firstConsumes ? first.position : second.position];
        N *producer = nodes[firstConsumes ? second.position : first.position];
        consumer->inputs.push_back(arc);
        producer->outputs.push_back(arc);
    }
    return graph;
}

#endif
