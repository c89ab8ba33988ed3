// Member templates of CodeGenDOT.

#include "model/NodeKMEG.h"
#include "model/NodeSelect.h"
#include "model/RoutingNode.h"
#include "support/AppendDecimal.h"
#include "writers/ExportRules.h"

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace vaxlor::writers::dot {

constexpr std::string_view writerName = "CodeGenDOT";

/// Appends text as the contents of a quoted DOT string. Graphviz ends a
/// string at a NUL byte and refuses a quoted string longer than 16384 bytes,
/// so NUL bytes are dropped and long texts are cut into strings joined with
/// '+'. A cut never falls inside an escape or a UTF-8 sequence.
void appendQuotedContents(std::string &text, std::string_view raw);

/// The select or merge that node is, exactly; null for any other node.
template <typename N>
const NodeKMEGSchedule *routingNode(const N &node)
{
    if constexpr (std::is_base_of_v<NodeKMEG, N>)
        return vaxlor::routingNode(node);
    return nullptr;
}

} // namespace vaxlor::writers::dot

template <typename N>
std::string CodeGenDOT::getNodes(const std::vector<N *> &nodes, const std::string &prefix,
                                 const std::string &shape) const
{
    using namespace vaxlor::writers;
    std::string text;
    forEachEntry(nodes, dot::writerName, "nodes", [&](const N *node, std::size_t i) {
        text += prefix;
        vaxlor::appendDecimal(text, i);
        text += '[';
        const NodeKMEGSchedule *routing = dot::routingNode(*node);
        if (routing)
            text += typeid(*node) == typeid(NodeSelect) ? "shape=triangle" : "shape=invtriangle";
        else
            text += shape;
        if (!node->name.empty() || routing) {
            text += ",label=\"";
            std::string label = node->name;
            if (routing)
                label += " routing: " + routing->scheduler.toString();
            dot::appendQuotedContents(text, label);
            text += '"';
        }
        text += "]\n";
    });
    return text;
}

template <typename N, typename P>
std::string CodeGenDOT::getArcs(const std::vector<N *> &nodes, const std::vector<P *> &arcs,
                                const std::string &prefix) const
{
    using namespace vaxlor::writers;
    const FirstPositions<P> arcPositions(arcs);
    const ArcEnds<N, P> ends(nodes, arcPositions);
    std::string text;
    forEachEntry(arcs, dot::writerName, "arcs", [&](const P *arc, std::size_t k) {
        // An end that no node holds gets a point node of its own, named
        // after the arc's position, so that the edge is still drawn.
        auto endName = [&](std::optional<std::size_t> node, std::string_view open) {
            std::string name;
            if (node) {
                name = prefix;
                vaxlor::appendDecimal(name, *node);
                return name;
            }
            name = "Arc";
            vaxlor::appendDecimal(name, k);
            name += open;
            text += name + "[shape=point]\n";
            return name;
        };
        const std::string source = endName(ends.producer(arc), "Source");
        const std::string target = endName(ends.consumer(arc), "Target");
        text += source + " -> " + target + "\n";
    });
    return text;
}

template <typename N>
std::string CodeGenDOT::getNodeName(const std::vector<N *> &nodes, const N *node, const std::string &prefix) const
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == node) {
            std::string name = prefix;
            vaxlor::appendDecimal(name, i);
            return name;
        }
    }
    return {};
}

template <typename G>
std::string CodeGenDOT::graphTopology(const G *graph) const
{
    if (!graph)
        return {};
    // Nodes first, then arcs, whatever the order in which the compiler would
    // evaluate the two operands of a '+' (both may report null entries).
    std::string text = getNodes(graph->nodes, "Node", "shape=box");
    text += getArcs(graph->nodes, graph->arcs, "Node");
    return text;
}
