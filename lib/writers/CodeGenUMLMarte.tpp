// Member templates of CodeGenUMLMarte.

#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSDF_base.h"
#include "model/NodeSelect.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "support/AppendDecimal.h"
#include "writers/ExportRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vaxlor::writers::uml {

constexpr std::string_view writerName = "CodeGenUMLMarte";

/// The object as class K when its dynamic class is exactly K; null otherwise,
/// also for a class derived from K.
template <typename K, typename T>
const K *exactly(const T &object)
{
    if constexpr (std::is_base_of_v<T, K>) {
        if (typeid(object) == typeid(K))
            return static_cast<const K *>(&object);
    }
    return nullptr;
}

/// The initial tokens that an arc's initial nodes stand for: the initial
/// count of a place or capacity place, the current count of a relay station
/// (the marking that an LID design starts from), none for any other class.
template <typename A>
unsigned int tokenCount(const A &arc)
{
    if (const Place *place = exactly<Place>(arc))
        return place->initialTokens();
    if (const PlaceCapacity *place = exactly<PlaceCapacity>(arc))
        return place->initialTokens();
    if (const RelayStation *station = exactly<RelayStation>(arc))
        return station->tokens;
    return 0;
}

/// Which of the two directions a node's flow runs.
enum class Side { inputs, outputs };

/// What the weight elements of one node's flows carry: the rate of the slot
/// for the SDF classes, the node's one rate for the uniform SDF classes, the
/// routing word for selects and merges; no element for any other class.
/// Classes are matched exactly, as the node kinds are.
class EdgeWeights {
public:
    template <typename N>
    explicit EdgeWeights(const N &node)
    {
        if (const auto *sdf = exactly<NodeSDF>(node))
            setRates(*sdf);
        else if (const auto *sdf = exactly<NodeSDFCapacity>(node))
            setRates(*sdf);
        else if (const auto *uniform = exactly<NodeUniformSDF>(node))
            setCommon(uniform->weight);
        else if (const auto *uniform = exactly<NodeUniformSDFCapacity>(node))
            setCommon(uniform->weight);
        else if (const auto *select = exactly<NodeSelect>(node))
            _common = select->scheduler.toString();
        else if (const auto *merge = exactly<NodeMerge>(node))
            _common = merge->scheduler.toString();
    }

    /// Appends the weight element of flow number n at a slot of the node's
    /// inputs or outputs, if the node has a value for it. A slot past the
    /// end of the rates gets no element: a reader then takes its default.
    void append(std::string &text, std::size_t n, Side side, std::size_t slot) const;

private:
    void setRates(const NodeSDF_base &node)
    {
        _inputRates = &node.inputWeights;
        _outputRates = &node.outputWeights;
    }
    void setCommon(unsigned int rate);

    const std::vector<unsigned int> *_inputRates = nullptr;
    const std::vector<unsigned int> *_outputRates = nullptr;
    std::optional<std::string> _common;
};

/// Appends the prefix and the position when there is one (nothing at all
/// for an object that is not named, such as an unconnected port).
void appendName(std::string &text, std::string_view prefix, std::optional<std::size_t> position);

/// The name of the flow between a node and a place ("FromPlace1_ToNode0",
/// "FromNode0_ToPlace2"); its xmi:id is an underscore and the name. An
/// unconnected port has no place name.
void appendFlowName(std::string &text, Side side, std::optional<std::size_t> place, std::size_t node);

/// The name of the flow from initial node k of the arc at position p to the
/// fork node of that arc, named after its first position q.
void appendTokenFlowName(std::string &text, std::size_t p, unsigned int k, std::size_t q);

/// Opens the element of a node (without its flow lists), named by the prefix
/// and its position: an opaque action for the prefix "Node", a merge node
/// for "Select" and "Merge".
void openNodeElement(std::string &text, std::string_view namePrefix, std::size_t position);

/// Appends the attribute that lists the flows of the written slots of one
/// side of a node; nothing when no slot is written.
template <typename A>
void appendFlowList(std::string &text, Side side, const std::vector<A *> &ports, std::size_t node,
                    const FirstPositions<A> &arcs)
{
    bool open = false;
    for (const A *arc : ports) {
        if (!writesPort(arc, arcs))
            continue;
        if (!open)
            text += side == Side::outputs ? " outgoing=\"" : " incoming=\"";
        open = true;
        text += '_';
        appendFlowName(text, side, arcs.find(arc), node);
        text += ' ';
    }
    if (open)
        text += '"';
}

template <typename N, typename A>
void appendNodeElement(std::string &text, const N &node, std::size_t position, const FirstPositions<A> &arcs)
{
    std::string_view namePrefix = "Node";
    if (exactly<NodeSelect>(node))
        namePrefix = "Select";
    else if (exactly<NodeMerge>(node))
        namePrefix = "Merge";
    openNodeElement(text, namePrefix, position);
    appendFlowList(text, Side::outputs, node.outputs, position, arcs);
    appendFlowList(text, Side::inputs, node.inputs, position, arcs);
    text += "/>\n";
}

/// The initial node for token k of the arc at position p, whose fork node is
/// named after its first position q.
void appendInitialNode(std::string &text, std::size_t p, unsigned int k, std::size_t q);

/// For every arc, by its first position, the nodes that consume from it and
/// those that produce into it, by their first positions: in node order, and
/// within a node in slot order, once per slot that holds the arc. Built in
/// one pass over the ports.
class ArcNodeLists {
public:
    template <typename N, typename A>
    ArcNodeLists(const std::vector<N *> &nodes, const FirstPositions<N> &nodeNames, const FirstPositions<A> &arcs,
                 std::size_t arcCount)
        : _consumers(arcCount), _producers(arcCount)
    {
        for (const N *node : nodes) {
            if (!node)
                continue;
            const std::size_t name = *nodeNames.find(node);
            record(_consumers, node->inputs, arcs, name);
            record(_producers, node->outputs, arcs, name);
        }
    }

    const std::vector<std::size_t> &consumers(std::size_t arc) const { return _consumers[arc]; }
    const std::vector<std::size_t> &producers(std::size_t arc) const { return _producers[arc]; }

private:
    using Lists = std::vector<std::vector<std::size_t>>;

    template <typename A>
    static void record(Lists &lists, const std::vector<A *> &ports, const FirstPositions<A> &arcs, std::size_t node)
    {
        for (const A *arc : ports)
            if (const std::optional<std::size_t> position = arcs.find(arc))
                lists[*position].push_back(node);
    }

    Lists _consumers;
    Lists _producers;
};

/// The fork node of the arc at position p, named after its first position q.
void appendForkElement(std::string &text, std::size_t p, std::size_t q, unsigned int tokens,
                       const ArcNodeLists &lists);

/// One flow between a node and a place, with its comment line, guard and
/// weight; place is empty for an unconnected port.
void appendNodeFlow(std::string &text, Side side, std::optional<std::size_t> place, std::size_t node, std::size_t n,
                    const EdgeWeights &weights, std::size_t slot);

/// The flow from initial node k of the arc at position p to the fork node of
/// the arc, named after its first position q.
void appendTokenFlow(std::string &text, std::size_t p, unsigned int k, std::size_t q, std::size_t n);

/// The names of one graph's objects: the first position of every node and
/// arc, looked up once for the node and the edge sections alike.
template <typename N, typename A>
struct GraphNames {
    GraphNames(const std::vector<N *> &nodeVector, const std::vector<A *> &arcVector)
        : nodes(nodeVector), arcs(arcVector)
    {
    }

    FirstPositions<N> nodes;
    FirstPositions<A> arcs;
};

template <typename N, typename A>
void appendActivityNodes(std::string &text, const std::vector<N *> &nodes, const std::vector<A *> &arcs,
                         const GraphNames<N, A> &names)
{
    text += "<!-- Generated Computation Nodes -->\n";
    forEachEntry(nodes, writerName, "nodes", [&](const N *node, std::size_t) {
        appendNodeElement(text, *node, *names.nodes.find(node), names.arcs);
    });
    text += "<!-- Generated Initial Nodes -->\n";
    forEachEntry(arcs, writerName, "arcs", [&](const A *arc, std::size_t p) {
        const std::size_t q = *names.arcs.find(arc);
        const unsigned int count = tokenCount(*arc);
        for (unsigned int k = 0; k < count; ++k)
            appendInitialNode(text, p, k, q);
    });
    text += "<!-- Generated Places Nodes -->\n";
    const ArcNodeLists lists(nodes, names.nodes, names.arcs, arcs.size());
    for (std::size_t p = 0; p < arcs.size(); ++p)
        if (arcs[p])
            appendForkElement(text, p, *names.arcs.find(arcs[p]), tokenCount(*arcs[p]), lists);
}

/// Null entries are skipped silently here: the node section, which runs on
/// the same vectors first, has reported them.
template <typename N, typename A>
void appendActivityEdges(std::string &text, const std::vector<N *> &nodes, const std::vector<A *> &arcs,
                         const GraphNames<N, A> &names)
{
    std::size_t flow = 0;
    for (const N *node : nodes) {
        if (!node)
            continue;
        const std::size_t position = *names.nodes.find(node);
        const EdgeWeights weights(*node);
        for (std::size_t slot = 0; slot < node->inputs.size(); ++slot)
            if (writesPort(node->inputs[slot], names.arcs))
                appendNodeFlow(text, Side::inputs, names.arcs.find(node->inputs[slot]), position, flow++, weights,
                               slot);
        for (std::size_t slot = 0; slot < node->outputs.size(); ++slot)
            if (writesPort(node->outputs[slot], names.arcs))
                appendNodeFlow(text, Side::outputs, names.arcs.find(node->outputs[slot]), position, flow++, weights,
                               slot);
    }
    for (std::size_t p = 0; p < arcs.size(); ++p) {
        if (!arcs[p])
            continue;
        const std::size_t q = *names.arcs.find(arcs[p]);
        const unsigned int count = tokenCount(*arcs[p]);
        for (unsigned int k = 0; k < count; ++k)
            appendTokenFlow(text, p, k, q, flow++);
    }
}

/// A generous bound of the activity's size. Reserving it once spares
/// copying a text of many megabytes while it grows; the system maps a large
/// block lazily, so room never written costs no memory.
template <typename N, typename A>
std::size_t activitySizeEstimate(const std::vector<N *> &nodes, const std::vector<A *> &arcs)
{
    // Bytes per node element, per port (its list entries, its fork-node
    // entry and its flow), per arc and per token (initial node, fork-node
    // entry and flow), each with room for long numbers.
    constexpr std::size_t perNode = 128;
    constexpr std::size_t perPort = 512;
    constexpr std::size_t perArc = 128;
    constexpr std::size_t perToken = 512;
    // Beyond this the text grows as any string does.
    constexpr std::size_t ceiling = std::size_t(1) << 30;
    std::size_t size = 256;
    for (const N *node : nodes)
        if (node)
            size += perNode + perPort * (node->inputs.size() + node->outputs.size());
    for (const A *arc : arcs)
        if (arc)
            size += perArc + perToken * std::size_t(tokenCount(*arc));
    return size < ceiling ? size : ceiling;
}

} // namespace vaxlor::writers::uml

template <typename N, typename A>
std::string CodeGenUMLMarte::generateNodes(const std::vector<N *> &nodes, const std::vector<A *> &arcs) const
{
    std::string text;
    vaxlor::writers::uml::appendActivityNodes(text, nodes, arcs, vaxlor::writers::uml::GraphNames(nodes, arcs));
    return text;
}

template <typename N, typename A>
std::string CodeGenUMLMarte::generateEdges(const std::vector<N *> &nodes, const std::vector<A *> &arcs) const
{
    std::string text;
    vaxlor::writers::uml::appendActivityEdges(text, nodes, arcs, vaxlor::writers::uml::GraphNames(nodes, arcs));
    return text;
}

template <typename T>
std::string CodeGenUMLMarte::getName(const std::vector<T *> &objects, const T *object,
                                     const std::string &prefix) const
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] == object) {
            std::string name = prefix;
            vaxlor::appendDecimal(name, i);
            return name;
        }
    }
    return {};
}

template <typename G>
void CodeGenUMLMarte::appendActivity(std::string &text, const G *graph) const
{
    using namespace vaxlor::writers::uml;
    using N = std::remove_pointer_t<typename decltype(graph->nodes)::value_type>;
    using A = std::remove_pointer_t<typename decltype(graph->arcs)::value_type>;
    const std::vector<N *> noNodes;
    const std::vector<A *> noArcs;
    const std::vector<N *> &nodes = graph ? graph->nodes : noNodes;
    const std::vector<A *> &arcs = graph ? graph->arcs : noArcs;
    text.reserve(text.size() + activitySizeEstimate(nodes, arcs) + frameTailSize);
    const GraphNames names(nodes, arcs);
    appendActivityNodes(text, nodes, arcs, names);
    appendActivityEdges(text, nodes, arcs, names);
}
