// Member definitions of IPXACT_GraphBuilder.

#include "model/NodeSDF_base.h"
#include "model/NodeUniformSDF_base.h"
#include "readers/IPXACT_BuildSteps.h"
#include "readers/IPXACT_Parser.h"

#include <type_traits>

template <typename Kind>
IPXACT_GraphBuilder<Kind>::IPXACT_GraphBuilder(const IPXACT_Parser &parser, const IPXACT_DESIGN &design)
    : _parser(parser), _design(design), _lookup(parser, design),
      _nodeOf(design.componentInstances.size(), IPXACT_Parser::notFound),
      _arcOf(design.componentInstances.size(), IPXACT_Parser::notFound)
{
}

template <typename Kind>
typename IPXACT_GraphBuilder<Kind>::GraphType *IPXACT_GraphBuilder<Kind>::build()
{
    _graph = new GraphType();
    for (unsigned int i = 0; i < _design.componentInstances.size(); ++i)
        addInstance(i);
    for (const IPXACT_INTERCONNECT &interconnection : _design.interconnections)
        attach(interconnection);
    layOutPorts();
    return _graph;
}

template <typename Kind>
void IPXACT_GraphBuilder<Kind>::addInstance(unsigned int position)
{
    const unsigned int c = _lookup.componentIndexAt(position);
    if (Kind::isNode(_parser, c))
        addNode(position, _lookup.component(c));
    else if (Kind::isArc(_parser, c))
        addArc(position, _lookup.component(c));
}

template <typename Kind>
void IPXACT_GraphBuilder<Kind>::addNode(unsigned int position, const IPXACT_COMPONENT &component)
{
    const std::string &instance = _design.componentInstances[position].instanceName;
    auto *node = new NodeType();
    node->name = instance;
    if constexpr (std::is_base_of_v<NodeSDF_base, NodeType> || std::is_base_of_v<NodeUniformSDF_base, NodeType>)
        vaxlor::ipxact::readRates(*node, component.vendorExtensions, instance);
    vaxlor::ipxact::readWord(node->_schedule, component.vendorExtensions.schedule);
    _nodeOf[position] = static_cast<unsigned int>(_graph->nodes.size());
    _graph->nodes.push_back(node);
    _nodes.push_back({node, &component, {}, {}});
}

template <typename Kind>
void IPXACT_GraphBuilder<Kind>::addArc(unsigned int position, const IPXACT_COMPONENT &component)
{
    const std::string &instance = _design.componentInstances[position].instanceName;
    auto *arc = new ArcType();
    arc->name = instance;
    vaxlor::ipxact::readPlace(*arc, component.vendorExtensions, instance);
    _arcOf[position] = static_cast<unsigned int>(_graph->arcs.size());
    _graph->arcs.push_back(arc);
}

template <typename Kind>
void IPXACT_GraphBuilder<Kind>::attach(const IPXACT_INTERCONNECT &interconnection)
{
    using vaxlor::ipxact::reportLine;
    const auto &[firstInterface, secondInterface] = interconnection.activeInterfaces;
    const IPXACT_DesignLookup::End first = _lookup.end(firstInterface);
    const IPXACT_DesignLookup::End second = _lookup.end(secondInterface);
    if (first.port.transactional || second.port.transactional || first.port.direction == second.port.direction)
        return;

    const auto joins = [this](const IPXACT_DesignLookup::End &node, const IPXACT_DesignLookup::End &arc) {
        return Kind::takesNodeRole(_parser, node.componentIndex) && Kind::isArc(_parser, arc.componentIndex);
    };
    const bool firstCase = joins(first, second);
    if (!firstCase && !joins(second, first)) {
        vaxlor::ipxact::reportRoleError(Kind::signature);
        return;
    }
    const IPXACT_DesignLookup::End &nodeEnd = firstCase ? first : second;
    const IPXACT_DesignLookup::End &arcEnd = firstCase ? second : first;
    const IPXACT_ACTIVEINTERFACE &nodeInterface = firstCase ? firstInterface : secondInterface;

    // An end that names no instance, or an instance that this kind made
    // nothing of, has no entry.
    if (nodeEnd.position == IPXACT_Parser::notFound || arcEnd.position == IPXACT_Parser::notFound)
        return;
    const unsigned int nodeIndex = _nodeOf[nodeEnd.position];
    const unsigned int arcIndex = _arcOf[arcEnd.position];
    if (nodeIndex == IPXACT_Parser::notFound || arcIndex == IPXACT_Parser::notFound)
        return;

    reportLine(firstCase ? Kind::texts.firstNode : Kind::texts.secondNode, nodeIndex);
    reportLine(firstCase ? Kind::texts.firstPlace : Kind::texts.secondPlace, arcIndex);
    NodeEntry &entry = _nodes[nodeIndex];
    ArcType *arc = _graph->arcs[arcIndex];
    if (nodeEnd.port.direction == IPXACT_PORT::out) {
        entry.outputs.attach(
            _parser.getPortNumberByNameWithDirection(*nodeEnd.component, nodeInterface.busRef, IPXACT_PORT::out),
            arc);
        reportLine(" out ");
    } else {
        entry.inputs.attach(
            _parser.getPortNumberByNameWithDirection(*nodeEnd.component, nodeInterface.busRef, IPXACT_PORT::in),
            arc);
        reportLine(" in ");
    }
}

template <typename Kind>
void IPXACT_GraphBuilder<Kind>::layOutPorts()
{
    for (NodeEntry &entry : _nodes) {
        NodeType &node = *entry.node;
        entry.inputs.fill(node.inputs, vaxlor::ipxact::countPorts(*entry.component, IPXACT_PORT::in), node.name,
                          "inputs");
        entry.outputs.fill(node.outputs, vaxlor::ipxact::countPorts(*entry.component, IPXACT_PORT::out), node.name,
                           "outputs");
        if constexpr (std::is_base_of_v<NodeSDF_base, NodeType>)
            vaxlor::ipxact::padRates(node, vaxlor::ipxact::slotsInUse(node.inputs),
                                     vaxlor::ipxact::slotsInUse(node.outputs), node.name);
    }
}
