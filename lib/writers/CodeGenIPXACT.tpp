// Member templates of CodeGenIPXACT.

#include "writers/ExportRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NodeExecutable;
class Place;
class RelayStation;

namespace vaxlor::writers::ipxact {

constexpr std::string_view writerName = "CodeGenIPXACT";

/// The one naming rule of every document: the prefix and the position in
/// decimal; empty for an object that has no position.
std::string objectName(const std::string &prefix, std::optional<std::size_t> position);

/// The names of the objects of one vector, from their first positions.
template <typename T>
class Names {
public:
    Names(const std::vector<T *> &items, const std::string &prefix) : _positions(items), _prefix(prefix) {}

    std::string operator()(const T *item) const { return objectName(_prefix, _positions.find(item)); }
    const FirstPositions<T> &positions() const { return _positions; }

private:
    FirstPositions<T> _positions;
    std::string _prefix;
};

/// The port slots of one side of a node that its component writes, in port
/// order, out of the slotCount slots of that side.
struct WrittenSide {
    std::vector<std::size_t> slots;
    std::size_t slotCount = 0;

    /// A weight goes with the slot of the same index: it is left out with a
    /// slot that is left out. Weights past the last slot have no slot to
    /// follow and are all written.
    bool writesWeight(std::size_t entry) const;
};

template <typename P>
WrittenSide writtenSide(const std::vector<P *> &ports, const FirstPositions<P> &arcs)
{
    return {writtenPorts(ports, arcs), ports.size()};
}

/// The root element's opening, the identity and, when busInterfaces is set,
/// one bus interface per written slot; then one wire port per written slot.
/// Interfaces and ports are named after the object and their slot.
void appendComponentFrame(std::string &text, const std::string &name, const WrittenSide &inputs,
                          const WrittenSide &outputs, bool busInterfaces);
/// The vendor-extension element of a node, by its exact class; empty, with
/// the no-match lines on stderr, for a class that the format has no kind for.
void appendNodeExtensions(std::string &text, const NodeExecutable &node, const WrittenSide &inputs,
                          const WrittenSide &outputs);
/// The vendor-extension element of an arc, by its exact class.
void appendArcExtensions(std::string &text, const Place &arc);
void appendArcExtensions(std::string &text, const RelayStation &arc);
void appendComponentEnd(std::string &text);

void appendDesignStart(std::string &text);
void appendInstance(std::string &text, const std::string &name);
/// Closes the instances and opens the interconnections.
void appendInstancesEnd(std::string &text);
/// One interconnection joining a node's port to one end of an arc. The node
/// interface names the node, its side ("output_" or "input_") and the slot;
/// the arc interface names the arc and its end ("input_0" or "output_0").
void appendInterconnection(std::string &text, std::size_t number, const std::string &nodeName,
                           std::string_view nodeSide, std::size_t slot, const std::string &arcName,
                           std::string_view arcEnd);
void appendDesignEnd(std::string &text);

template <typename N, typename A>
std::string nodeComponent(const N &node, const std::string &name, const FirstPositions<A> &arcs,
                          bool busInterfaces, bool vendorExtensions)
{
    const WrittenSide inputs = writtenSide(node.inputs, arcs);
    const WrittenSide outputs = writtenSide(node.outputs, arcs);
    std::string text;
    appendComponentFrame(text, name, inputs, outputs, busInterfaces);
    if (vendorExtensions)
        appendNodeExtensions(text, node, inputs, outputs);
    appendComponentEnd(text);
    return text;
}

template <typename A>
std::string arcComponent(const A &arc, const std::string &name, bool busInterfaces, bool vendorExtensions)
{
    // Whatever its class, an arc has exactly one input and one output.
    const WrittenSide port{{0}, 1};
    std::string text;
    appendComponentFrame(text, name, port, port, busInterfaces);
    if (vendorExtensions)
        appendArcExtensions(text, arc);
    appendComponentEnd(text);
    return text;
}

} // namespace vaxlor::writers::ipxact

template <typename N, typename A>
std::string CodeGenIPXACT::getComponents(const std::vector<N *> &nodes, const std::vector<A *> &arcs,
                                         const std::string &prefix)
{
    using namespace vaxlor::writers;
    const ipxact::Names<N> names(nodes, prefix);
    const FirstPositions<A> arcPositions(arcs);
    _nodeComponents.clear();
    _nodeComponents.reserve(nodes.size());
    forEachEntry(nodes, ipxact::writerName, "nodes", [&](const N *node, std::size_t) {
        _nodeComponents.push_back(ipxact::nodeComponent(*node, names(node), arcPositions, _generateFullDesign,
                                                        _generateVendorExtensions));
    });
    return {};
}

template <typename A>
std::string CodeGenIPXACT::getComponentsArc(const std::vector<A *> &arcs, const std::string &prefix)
{
    using namespace vaxlor::writers;
    const ipxact::Names<A> names(arcs, prefix);
    _arcComponents.clear();
    _arcComponents.reserve(arcs.size());
    forEachEntry(arcs, ipxact::writerName, "arcs", [&](const A *arc, std::size_t) {
        _arcComponents.push_back(
            ipxact::arcComponent(*arc, names(arc), _generateFullDesign, _generateVendorExtensions));
    });
    return {};
}

template <typename N, typename A>
std::string CodeGenIPXACT::getComponent(const std::vector<N *> &v, const std::vector<A *> &arcs, const N *obj,
                                        const std::string &prefix) const
{
    using namespace vaxlor::writers;
    if (!obj)
        return {};
    return ipxact::nodeComponent(*obj, getName(v, obj, prefix), FirstPositions<A>(arcs), _generateFullDesign,
                                 _generateVendorExtensions);
}

template <typename A>
std::string CodeGenIPXACT::getComponentArc(const std::vector<A *> &v, const A *obj, const std::string &prefix) const
{
    if (!obj)
        return {};
    return vaxlor::writers::ipxact::arcComponent(*obj, getName(v, obj, prefix), _generateFullDesign,
                                                 _generateVendorExtensions);
}

template <typename N, typename A>
std::string CodeGenIPXACT::getDesign(const std::vector<N *> &nodes, const std::vector<A *> &arcs,
                                     const std::string &nodePrefix, const std::string &arcPrefix) const
{
    using namespace vaxlor::writers;
    // Null entries were reported when the components were made; here they
    // are only passed over.
    const ipxact::Names<N> nodeNames(nodes, nodePrefix);
    const ipxact::Names<A> arcNames(arcs, arcPrefix);
    std::string text;
    // Reserved once, since a large design grown step by step is copied again
    // and again: some 250 bytes per instance and 300 per interconnection,
    // two per arc.
    text.reserve(1024 + 256 * (nodes.size() + arcs.size()) + 640 * arcs.size());
    ipxact::appendDesignStart(text);
    for (const N *node : nodes)
        if (node)
            ipxact::appendInstance(text, nodeNames(node));
    for (const A *arc : arcs)
        if (arc)
            ipxact::appendInstance(text, arcNames(arc));
    ipxact::appendInstancesEnd(text);

    const ArcEnds<N, A> ends(nodes, arcNames.positions());
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const A *arc = arcs[k];
        if (!arc)
            continue;
        const std::string arcName = arcNames(arc);
        if (const auto producer = ends.producerEnd(arc))
            ipxact::appendInterconnection(text, 2 * k, ipxact::objectName(nodePrefix, producer->node), "output_",
                                          producer->slot, arcName, "input_0");
        if (const auto consumer = ends.consumerEnd(arc))
            ipxact::appendInterconnection(text, 2 * k + 1, ipxact::objectName(nodePrefix, consumer->node), "input_",
                                          consumer->slot, arcName, "output_0");
    }
    ipxact::appendDesignEnd(text);
    return text;
}

template <typename T>
std::string CodeGenIPXACT::getName(const std::vector<T *> &v, const T *obj, const std::string &prefix) const
{
    std::optional<std::size_t> position;
    for (std::size_t i = 0; obj && !position && i < v.size(); ++i)
        if (v[i] == obj)
            position = i;
    return vaxlor::writers::ipxact::objectName(prefix, position);
}

template <typename G>
std::string CodeGenIPXACT::graphTopology(const G *graph)
{
    if (!graph) {
        _nodeComponents.clear();
        _arcComponents.clear();
        return {};
    }
    // Both component passes return the empty string: the design is all of
    // the result, and it is not copied on its way out.
    getComponents(graph->nodes, graph->arcs, "Node");
    getComponentsArc(graph->arcs, "Arc");
    if (!_generateFullDesign)
        return {};
    return getDesign(graph->nodes, graph->arcs, "Node", "Arc");
}
