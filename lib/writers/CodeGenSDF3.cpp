/*
 * Copies the SDF graph that is set, or failing that the one with capacities, into SDF3 records and
 * lets the record tree turn itself into XML. The whole document comes from generateTopology;
 * header, footer and body are empty. Actors, ports and channels are named by positions, and a
 * channel builds the names of its ends from the same node position and slot number that named the
 * port, which is what makes the references resolve. getSrc and getDst find the ends of a single
 * place by a linear search, without the lookup tables that the export builds.
 */
#include "writers/CodeGenSDF3.h"

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/TraceFlush.h"
#include "support/AppendDecimal.h"
#include "writers/ExportRules.h"

#include <iostream>
#include <string_view>
#include <type_traits>

using vaxlor::appendDecimal;
using vaxlor::writers::ArcEnds;
using vaxlor::writers::FirstPositions;
using vaxlor::writers::forEachEntry;
using vaxlor::writers::writtenPorts;

namespace {

constexpr std::string_view writerName = "CodeGenSDF3";

std::string numbered(std::string_view prefix, std::size_t n)
{
    std::string text(prefix);
    appendDecimal(text, n);
    return text;
}

/// The decimal position of the first node whose ports hold the place, and
/// of the place among them; two empty texts when none does.
template <typename N, typename Ports>
std::pair<std::string, std::string> firstHolder(const std::vector<N *> &nodes, const Place *place, Ports ports)
{
    // Null nodes are passed over but still count, so the position returned is the index in nodes
    // and agrees with the number in an actor's name.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i])
            continue;
        const auto &slots = ports(*nodes[i]);
        for (std::size_t j = 0; j < slots.size(); ++j)
            if (slots[j] == place)
                return {numbered("", i), numbered("", j)};
    }
    return {};
}

/// The same in the graph that is written.
template <typename Ports>
std::pair<std::string, std::string> firstHolder(const GraphSDF *sdf, const GraphSDFCapacity *sdfCapacity,
                                                const Place *place, Ports ports)
{
    if (sdf)
        return firstHolder(sdf->nodes, place, ports);
    if (sdfCapacity)
        return firstHolder(sdfCapacity->nodes, place, ports);
    return {};
}

/// The rate of a slot. A node without a weight for it breaks the model's
/// rule of one weight per slot; it moves one token then, so 1 is written.
unsigned int rateOf(const std::vector<unsigned int> &weights, std::size_t slot, const std::string &actor,
                    const std::string &port)
{
    if (slot < weights.size())
        return weights[slot];
    std::cout << writerName << ": " << actor << " has no weight for " << port << ", rate 1 written" << '\n';
    return 1;
}

template <typename P>
void appendPorts(SDF3_actor &actor, const std::vector<P *> &slots, const std::vector<unsigned int> &weights,
                 const FirstPositions<P> &arcs, std::string_view prefix, std::string_view type)
{
    // Ports are numbered by their slot in the node, not by their rank among the written ones: when
    // slot 1 of three is left out, the names end in 0 and 2, and the rates still come from
    // weights[0] and weights[2].
    for (const std::size_t slot : writtenPorts(slots, arcs)) {
        SDF3_port port;
        port.name = numbered(prefix, slot);
        port.type = type;
        // rateOf quotes the actor's name in its notice, so the caller has to name the actor before
        // adding ports.
        port.rate = rateOf(weights, slot, actor.name, port.name);
        actor.ports.push_back(std::move(port));
    }
}

} // namespace

CodeGenSDF3::CodeGenSDF3() = default;

CodeGenSDF3::~CodeGenSDF3() = default;

std::string CodeGenSDF3::generateHeader() { return {}; }

std::string CodeGenSDF3::generateFooter() { return {}; }

std::string CodeGenSDF3::generateBody() { return {}; }

std::string CodeGenSDF3::generateTopology(const std::string &)
{
    const vaxlor::TraceFlush flush(std::cout);
    // A writer that kept the graphs of earlier calls would show none of them
    // once it held two.
    head.applicationGraphs.clear();
    if (_graphSDF)
        head.applicationGraphs.push_back(applicationGraph(*_graphSDF));
    else if (_graphSDFCapacity)
        head.applicationGraphs.push_back(applicationGraph(*_graphSDFCapacity));
    return head.toXML();
}

std::pair<std::string, std::string> CodeGenSDF3::getSrc(const Place *place) const
{
    // The explicit reference return type matters: with a plain auto the lambda would return a copy
    // of the port vector for every node visited.
    return firstHolder(_graphSDF, _graphSDFCapacity, place, [](const auto &node) -> const auto & {
        return node.outputs;
    });
}

std::pair<std::string, std::string> CodeGenSDF3::getDst(const Place *place) const
{
    return firstHolder(_graphSDF, _graphSDFCapacity, place, [](const auto &node) -> const auto & {
        return node.inputs;
    });
}

// One body serves both graph kinds. The node and place types are read off the element types of the
// graph's vectors, and only the channel size depends on which kind it is.
template <typename G>
SDF3_applicationGraph CodeGenSDF3::applicationGraph(const G &graph) const
{
    using N = std::remove_pointer_t<typename decltype(G::nodes)::value_type>;
    using P = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;
    SDF3_applicationGraph result;
    result.name = "vaxlorSimuDesign";
    SDF3_sdf &sdf = result.sdf;
    sdf.name = "my_vaxlorSimuDesign";
    sdf.type = "My_vaxlorSimuDesign";

    // The same table decides which port slots are written and which ends ArcEnds records, so a
    // channel can only name a port that its actor has.
    const FirstPositions<P> arcs(graph.arcs);
    forEachEntry(graph.nodes, writerName, "nodes", [&](const N *node, std::size_t i) {
        SDF3_actor &actor = sdf.actors.emplace_back();
        actor.name = numbered("node_", i);
        // A node without a name at position 3 gets type_3, one named fir gets type_fir.
        actor.type = node->name.empty() ? numbered("type_", i) : "type_" + node->name;
        appendPorts(actor, node->inputs, node->inputWeights, arcs, "input_", "in");
        appendPorts(actor, node->outputs, node->outputWeights, arcs, "output_", "out");
    });

    const ArcEnds<N, P> ends(graph.nodes, arcs);
    forEachEntry(graph.arcs, writerName, "arcs", [&](const P *place, std::size_t k) {
        SDF3_channel &channel = sdf.channels.emplace_back();
        channel.name = numbered("channel_", k);
        // An end that no node holds is left out, so the channel reads back
        // as unconnected on that side.
        if (const auto producer = ends.producerEnd(place)) {
            // A place held by output 1 of node 0 and by input 0 of node 2 runs from node_0,
            // output_1 to node_2, input_0.
            channel.srcActor = numbered("node_", producer->node);
            channel.srcPort = numbered("output_", producer->slot);
        }
        if (const auto consumer = ends.consumerEnd(place)) {
            channel.dstActor = numbered("node_", consumer->node);
            channel.dstPort = numbered("input_", consumer->slot);
        }
        channel.initialTokens = place->initialTokens();
        // Decided at compile time, since the call would not compile for a place type without
        // capacity(). For such places size keeps the record's default.
        if constexpr (std::is_base_of_v<PlaceCapacity, P>)
            channel.size = place->capacity();
    });
    return result;
}
