#ifndef VAXLOR_READERS_IPXACT_GRAPHBUILDER_H
#define VAXLOR_READERS_IPXACT_GRAPHBUILDER_H

#include "readers/IPXACT_DesignLookup.h"
#include "readers/IPXACT_PortSlots.h"
#include "readers/IPXACT_Records.h"

#include <vector>

class IPXACT_Parser;

/// Builds one graph of a Kind (IPXACT_GraphKinds.h) from a design whose
/// places are components of their own, marked by their vendor extensions:
/// an instance pass makes one node or one arc per instance, then an
/// interconnection pass attaches every arc that an interconnection joins to
/// a node to that node's inputs or outputs, one report line set per
/// attachment on standard output.
///
/// Each arc takes the slot of the node port it comes through, counted among
/// the ports of that direction, and each node's vectors are as long as its
/// component has ports, so a weight stays with its port whatever order the
/// interconnections come in.
///
/// The graph, its nodes and its arcs are new objects that the caller owns.
template <typename Kind>
class IPXACT_GraphBuilder {
public:
    using GraphType = typename Kind::GraphType;
    using NodeType = typename Kind::NodeType;
    using ArcType = typename Kind::ArcType;

    /// Both must outlive the builder.
    IPXACT_GraphBuilder(const IPXACT_Parser &parser, const IPXACT_DESIGN &design);

    GraphType *build();

private:
    struct NodeEntry {
        NodeType *node;
        const IPXACT_COMPONENT *component;
        IPXACT_PortSlots<ArcType> inputs;
        IPXACT_PortSlots<ArcType> outputs;
    };

    void addInstance(unsigned int position);
    void addNode(unsigned int position, const IPXACT_COMPONENT &component);
    void addArc(unsigned int position, const IPXACT_COMPONENT &component);
    void attach(const IPXACT_INTERCONNECT &interconnection);
    void layOutPorts();

    const IPXACT_Parser &_parser;
    const IPXACT_DESIGN &_design;
    IPXACT_DesignLookup _lookup;
    GraphType *_graph = nullptr;
    /// Entry k belongs to the k-th node of the graph.
    std::vector<NodeEntry> _nodes;
    /// By instance position: the index of its node in the graph's nodes, or
    /// of its arc in the graph's arcs; notFound for an instance without one.
    std::vector<unsigned int> _nodeOf;
    std::vector<unsigned int> _arcOf;
};

#include "readers/IPXACT_GraphBuilder.tpp"

#endif
