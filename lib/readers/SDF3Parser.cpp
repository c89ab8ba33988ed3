/*
 * Reads an SDF3 XML document into plain records and builds SDF graphs from them. `buildSDF3` has
 * to come first: it adds a record to `head` for each named application graph, fills the first
 * record with actors, ports and channels, and writes the optional dump. The graph getters and
 * `danglingReferences` then work on that first record alone and no longer touch the XML. Ports are
 * numbered per direction in record order, once in `makeNode` and once in `ChannelEnds`; the two
 * numberings must agree, or a channel would land in the wrong slot.
 */
#include "readers/SDF3Parser.h"

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/TraceFlush.h"
#include "support/AtomicFile.h"
#include "support/ParseUnsignedNumber.h"

#include <xercesc/dom/DOMNode.hpp>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

using xercesc::DOMNode;

namespace {

/// Finds channel ends by name in constant time, with the last-match rule and
/// the console lines of the records' own lookups, which walk every actor and
/// port on every call.
class ChannelEnds {
public:
    /// A channel end that is connected when both are set.
    struct End {
        // Can be set while `port` is not, when the actor exists but has no such port; `connect`
        // therefore tests both.
        std::optional<std::size_t> actor;
        std::optional<unsigned int> port;
    };

    // Keeps a reference to the sdf and views into its names, so the sdf must outlive this object
    // and its actors and ports must not change meanwhile.
    explicit ChannelEnds(const SDF3_sdf &sdf) : _sdf(sdf)
    {
        for (std::size_t i = 0; i < sdf.actors.size(); ++i) {
            // Assigning, rather than inserting only when absent, lets a later actor of the same
            // name replace the earlier one, which is the last-match rule.
            _actors[sdf.actors[i].name] = i;
            unsigned int inputs = 0;
            unsigned int outputs = 0;
            for (const SDF3_port &port : sdf.actors[i].ports) {
                // Inputs and outputs count separately from 0: the ports in a, out b, in c get a =
                // 0, b = 0 and c = 1. A port of neither direction takes no number. A repeated name
                // keeps its last number but still uses up one per port, as `makeNode` does with
                // its slots.
                if (port.isInput())
                    _inputs[{i, port.name}] = inputs++;
                else if (port.isOutput())
                    _outputs[{i, port.name}] = outputs++;
            }
        }
    }

    /// The producer's end. A missing actor name is an unconnected end, not
    /// a lookup; a name that resolves to no output port is reported after
    /// the lookup's own lines.
    End source(const SDF3_channel &channel) const
    {
        return resolve(channel, channel.srcActor, channel.srcPort, _outputs, "output",
                       vaxlor::sdf3::reportOutputPortMiss);
    }

    End destination(const SDF3_channel &channel) const
    {
        return resolve(channel, channel.dstActor, channel.dstPort, _inputs, "input",
                       vaxlor::sdf3::reportInputPortMiss);
    }

    /// Appends what each end of the channel names that the sdf does not
    /// hold: an actor, or a port of the end's direction on a named actor.
    /// An end that names no actor is an open end, not a reference.
    void danglingEnds(const SDF3_channel &channel, std::vector<std::string> &found) const
    {
        danglingEnd(channel, "source", channel.srcActor, channel.srcPort, _outputs, "output", found);
        danglingEnd(channel, "destination", channel.dstActor, channel.dstPort, _inputs, "input", found);
    }

private:
    struct PortKey {
        std::size_t actor;
        std::string_view name;
        bool operator==(const PortKey &other) const { return actor == other.actor && name == other.name; }
    };
    // Mixes the actor index into the hash because port names tend to repeat from actor to actor;
    // with the name alone, such ports would all collide. Equality still compares both parts, so
    // the hash affects speed and not the result.
    struct PortKeyHash {
        std::size_t operator()(const PortKey &key) const
        {
            return std::hash<std::string_view>()(key.name) ^ (key.actor * 0x9E3779B97F4A7C15ull);
        }
    };
    using Ports = std::unordered_map<PortKey, unsigned int, PortKeyHash>;

    // Serves both directions: the caller passes the names, the port map and the matching miss
    // report. The order of the console lines is fixed here: first the actor lookup, then the port
    // miss if the actor was found, and last the line about the channel.
    template <typename ReportMiss>
    End resolve(const SDF3_channel &channel, const std::string &actorName, const std::string &portName,
                const Ports &ports, std::string_view direction, ReportMiss reportMiss) const
    {
        End end;
        if (actorName.empty())
            return end;
        end.actor = actor(actorName);
        if (end.actor) {
            end.port = find(ports, *end.actor, portName);
            if (!end.port)
                reportMiss(_sdf.actors[*end.actor], portName);
        }
        // Reached by both failures, an unknown actor and an unknown port, since the port stays
        // unset in either case.
        if (!end.port)
            std::cout << "Channel " << channel.name << ": no " << direction << " port " << portName << " on actor "
                      << actorName << ", left unconnected\n";
        return end;
    }

    // Looks into the maps directly instead of going through `actor` and `resolve`, so that
    // collecting the texts prints nothing. An unknown actor gives one text only, as its port
    // cannot be judged.
    void danglingEnd(const SDF3_channel &channel, std::string_view side, const std::string &actorName,
                     const std::string &portName, const Ports &ports, std::string_view direction,
                     std::vector<std::string> &found) const
    {
        if (actorName.empty())
            return;
        const std::string what = "channel \"" + channel.name + "\": its " + std::string(side);
        const auto it = _actors.find(actorName);
        if (it == _actors.end())
            found.push_back(what + " actor \"" + actorName + "\" does not exist");
        else if (!find(ports, it->second, portName))
            found.push_back(what + " port \"" + portName + "\" is no " + std::string(direction) + " port of actor \""
                            + actorName + "\"");
    }

    // Reports the outcome of every lookup, found or not, so each call adds to the console output.
    std::optional<std::size_t> actor(const std::string &name) const
    {
        const auto it = _actors.find(name);
        vaxlor::sdf3::reportActorLookup(name, it != _actors.end());
        if (it == _actors.end())
            return std::nullopt;
        return it->second;
    }

    // The key only views `name` for the duration of the lookup, and nothing is inserted on a miss.
    static std::optional<unsigned int> find(const Ports &ports, std::size_t actor, const std::string &name)
    {
        const auto it = ports.find({actor, name});
        if (it == ports.end())
            return std::nullopt;
        return it->second;
    }

    const SDF3_sdf &_sdf;
    std::unordered_map<std::string_view, std::size_t> _actors;
    Ports _inputs;
    Ports _outputs;
};

// Makes a missing attribute and an empty one the same. For a channel's actor names this is what
// turns an absent attribute into an open end.
std::string attributeOr(const std::optional<std::string> &value) { return value.value_or(std::string()); }

// Weights and slots run in parallel: weight k belongs to slot k of the same side. The ports in a
// (rate 2), out b (rate 3), in c (rate 1) give the input weights 2, 1 and the output weight 3.
template <typename N>
N *makeNode(const SDF3_actor &actor, std::size_t i)
{
    auto *node = new N;
    node->name = actor.name;
    for (const SDF3_port &port : actor.ports) {
        if (port.isInput())
            node->inputWeights.push_back(port.rate);
        else if (port.isOutput())
            node->outputWeights.push_back(port.rate);
    }
    // The slots start out null, and one that no channel reaches stays null, so users of the graph
    // have to expect empty ports.
    node->inputs.resize(node->inputWeights.size());
    node->outputs.resize(node->outputWeights.size());
    std::cout << "Node @ " << i << " with  inputs " << node->inputs.size() << " and  outputs " << node->outputs.size()
              << '\n';
    return node;
}

template <typename P>
P *makePlace(const SDF3_channel &channel)
{
    auto *place = new P;
    place->name = channel.name;
    place->setInitialTokens(channel.initialTokens);
    // Decided at compile time, so a place type without a capacity need not offer `setCapacity`.
    if constexpr (std::is_base_of_v<PlaceCapacity, P>)
        place->setCapacity(channel.size);
    return place;
}

/// Stores the place in the slot that the end names; the slot exists, since
/// the ends are numbered from the same port records as the node's slots.
template <typename N, typename P>
void connect(const std::vector<N *> &nodes, const ChannelEnds::End &end, std::vector<P *> N::*ports, P *place)
{
    if (!end.actor || !end.port || *end.actor >= nodes.size())
        return;
    // The member pointer selects the side, inputs or outputs. If two channels name the same port,
    // the later place takes over the slot, while the earlier one remains in the graph's arcs.
    std::vector<P *> &slots = nodes[*end.actor]->*ports;
    if (*end.port < slots.size())
        slots[*end.port] = place;
}

// Reads the weights by the index of the slots, which relies on `makeNode` having made both vectors
// of a side equally long.
template <typename G>
void printGraph(const G &graph)
{
    for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
        const auto &node = *graph.nodes[i];
        std::cout << " Node [" << i << "] : ";
        for (std::size_t j = 0; j < node.inputs.size(); ++j)
            std::cout << "   Input @ " << static_cast<const void *>(node.inputs[j]) << '\n'
                      << "   Input Weight " << node.inputWeights[j] << '\n';
        for (std::size_t j = 0; j < node.outputs.size(); ++j)
            std::cout << "   Output @ " << static_cast<const void *>(node.outputs[j]) << '\n'
                      << "   Output Weight " << node.outputWeights[j] << '\n';
    }
    for (std::size_t k = 0; k < graph.arcs.size(); ++k)
        std::cout << " Arc[" << k << "]  @ " << static_cast<const void *>(graph.arcs[k]) << '\n';
}

} // namespace

SDF3Parser::SDF3Parser() = default;

SDF3Parser::~SDF3Parser() = default;

// Has to be called before `buildSDF3`, which writes the dump as its last step. An empty path turns
// the dump off.
void SDF3Parser::setDumpFile(const std::string &path) { _dumpFile = path; }

void SDF3Parser::buildSDF3()
{
    DOMNode *root = getRootDOMNode(0);
    if (!root)
        return;
    const vaxlor::TraceFlush flush(std::cout);
    std::vector<DOMNode *> graphs;
    getDOMNodes(graphs, root, "applicationGraph");
    std::cout << (graphs.empty() ? "ERROR! Not any applicationGraph in xml file" : "There is an applicationGraph")
              << '\n';
    // A graph without a name gets no record, so `head` can hold fewer entries than the document
    // has elements.
    for (DOMNode *graph : graphs) {
        const std::optional<std::string> name = attributeValue(graph, "name");
        if (!name)
            continue;
        head.applicationGraphs.push_back({*name, SDF3_sdf()});
        std::cout << "Application graph is called <<" << *name << ">>" << '\n';
    }
    if (!graphs.empty()) {
        if (head.applicationGraphs.empty())
            std::cout << "ERROR! applicationGraph without name" << '\n';
        else
            readSdf(graphs.front(), head.applicationGraphs.front().sdf);
    }
    writeDump();
}

void SDF3Parser::readSdf(DOMNode *applicationGraph, SDF3_sdf &sdf) const
{
    std::vector<DOMNode *> sdfElements;
    getDOMNodes(sdfElements, applicationGraph, "sdf");
    std::cout << (sdfElements.empty() ? "There is no sdf element" : "There is an sdf element") << '\n';
    for (DOMNode *element : sdfElements) {
        // Starts from a fresh record, so `readActors` finds an empty actor list; the matching of
        // ports to actors by index depends on that.
        sdf = SDF3_sdf();
        sdf.name = attributeOr(attributeValue(element, "name"));
        sdf.type = attributeOr(attributeValue(element, "type"));
    }
    // Printed before actors and channels are read, so at this point the record holds no more than
    // a name and a type.
    std::cout << sdf.toXML();
    if (sdfElements.empty())
        return;
    readActors(sdfElements.front(), sdf);
    // With several sdf elements it is unclear which one the channels belong
    // to, so none is read.
    if (sdfElements.size() == 1)
        readChannels(sdfElements.front(), sdf);
}

void SDF3Parser::readActors(DOMNode *sdfElement, SDF3_sdf &sdf) const
{
    std::vector<DOMNode *> actorElements;
    getDOMNodes(actorElements, sdfElement, "actor");
    std::cout << (actorElements.empty() ? "There is no actor" : "There is at least an actor") << '\n';
    for (DOMNode *element : actorElements) {
        SDF3_actor actor;
        actor.name = attributeOr(attributeValue(element, "name"));
        actor.type = attributeOr(attributeValue(element, "type"));
        std::cout << actor.toXML();
        sdf.actors.push_back(std::move(actor));
    }
    // The actors were appended in the order of `actorElements`, so list i of the result belongs to
    // `sdf.actors[i]`. Skipping an element in the loop above would shift ports to the wrong actor.
    readPorts(portsByActor(sdfElement, actorElements), sdf);
}

// A port belongs to its nearest enclosing actor only. Counting it for every
// enclosing actor as well would let a small file of actors nested in actors
// make a quadratic number of port records; files that do not nest actors
// read the same either way.
std::vector<std::vector<DOMNode *>> SDF3Parser::portsByActor(DOMNode *sdfElement,
                                                             const std::vector<DOMNode *> &actorElements) const
{
    // The actor that every element seen so far lies in, so that each
    // element is climbed through once however deep the ports lie.
    std::unordered_map<const DOMNode *, std::optional<std::size_t>> owners;
    // Ends the climb at the sdf element: it is known, but to lie in no actor, so a port outside
    // any actor gets no owner and is dropped.
    owners[sdfElement] = std::nullopt;
    for (std::size_t i = 0; i < actorElements.size(); ++i)
        owners[actorElements[i]] = i;
    std::vector<DOMNode *> portElements;
    getDOMNodes(portElements, sdfElement, "port");
    std::vector<std::vector<DOMNode *>> ports(actorElements.size());
    std::vector<const DOMNode *> climbed;
    for (DOMNode *port : portElements) {
        climbed.clear();
        std::optional<std::size_t> owner;
        // Starts at the parent and stops at the first element already known. Since actors are
        // entered beforehand, the nearest enclosing one wins.
        for (const DOMNode *node = port->getParentNode(); node; node = node->getParentNode()) {
            const auto known = owners.find(node);
            if (known != owners.end()) {
                owner = known->second;
                break;
            }
            climbed.push_back(node);
        }
        // Remembers the answer for the elements just passed, even when it is "no actor". If two
        // ports share a wrapper element inside an actor, the first climbs through the wrapper and
        // the second stops at it at once.
        for (const DOMNode *node : climbed)
            owners[node] = owner;
        if (owner)
            ports[*owner].push_back(port);
    }
    return ports;
}

void SDF3Parser::readPorts(const std::vector<std::vector<DOMNode *>> &portsByActor, SDF3_sdf &sdf) const
{
    for (std::size_t i = 0; i < portsByActor.size(); ++i) {
        const std::vector<DOMNode *> &portElements = portsByActor[i];
        if (portElements.empty())
            std::cout << "There is no port for the actor at index " << i << '\n';
        else
            std::cout << "There is at least one port in this given actor" << '\n';
        // Ports are appended in the order of the element list, and this order later decides the
        // slot numbers and the pairing with weights.
        SDF3_actor &actor = sdf.actors[i];
        for (DOMNode *element : portElements) {
            SDF3_port port;
            port.name = attributeOr(attributeValue(element, "name"));
            port.type = attributeOr(attributeValue(element, "type"));
            if (const std::optional<std::string> rate = attributeValue(element, "rate")) {
                port.rate = vaxlor::parseUnsignedNumber(*rate, "rate",
                                                        "port " + port.name + " of actor " + actor.name);
            } else {
                // A port without a rate moves one token per firing, and the trace says that the
                // value was assumed.
                port.rate = 1;
                std::cout << "Port " << port.name << " of actor " << actor.name << " has no rate, 1 used" << '\n';
            }
            std::cout << port.toXML();
            actor.ports.push_back(std::move(port));
        }
    }
}

void SDF3Parser::readChannels(DOMNode *sdfElement, SDF3_sdf &sdf) const
{
    std::vector<DOMNode *> channelElements;
    getDOMNodes(channelElements, sdfElement, "channel");
    std::cout << (channelElements.empty() ? "No channel found" : "Found at least one channel ") << '\n';
    for (DOMNode *element : channelElements) {
        // The record is added before the attributes are looked at, so a channel without any still
        // counts and later becomes a place with both ends open. The reference holds only until the
        // next `emplace_back`, hence a new one in each round.
        SDF3_channel &channel = sdf.channels.emplace_back();
        if (!element->hasAttributes())
            continue;
        channel.name = attributeOr(attributeValue(element, "name"));
        channel.srcActor = attributeOr(attributeValue(element, "srcActor"));
        channel.dstActor = attributeOr(attributeValue(element, "dstActor"));
        channel.srcPort = attributeOr(attributeValue(element, "srcPort"));
        channel.dstPort = attributeOr(attributeValue(element, "dstPort"));
        const std::string instance = "channel " + channel.name;
        // Without the attribute the record keeps its initial value; the same goes for the size
        // below.
        if (const std::optional<std::string> tokens = attributeValue(element, "initialTokens"))
            channel.initialTokens = vaxlor::parseUnsignedNumber(*tokens, "initialTokens", instance);
        if (const std::optional<std::string> size = attributeValue(element, "size"))
            channel.size = vaxlor::parseUnsignedNumber(*size, "size", instance);
        std::cout << channel.toXML();
    }
}

void SDF3Parser::writeDump() const
{
    if (_dumpFile.empty())
        return;
    std::cout << "\n\nDUMPING THE WHOLE SDF3 STRUCT in " << _dumpFile << '\n';
    // A failed write is only reported on standard error; the records stay usable and the caller is
    // not told.
    std::string error;
    if (!vaxlor::writeFileAtomically(_dumpFile, head.toXML(), error))
        std::cerr << "The SDF3 dump was not written: " << error << '\n';
}

// Node and place types are taken from the element types of the graph's own vectors, so G alone
// selects the whole family. Gives null when no named application graph was read; otherwise each
// call makes a new graph that is handed to the caller.
template <typename G>
G *SDF3Parser::build() const
{
    using N = std::remove_pointer_t<typename decltype(G::nodes)::value_type>;
    using P = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;
    if (head.applicationGraphs.empty())
        return nullptr;
    const vaxlor::TraceFlush flush(std::cout);
    const SDF3_sdf &sdf = head.applicationGraphs.front().sdf;
    auto graph = std::make_unique<G>();
    // Node i stands for actor i and arc k for channel k. `ChannelEnds` returns actor positions,
    // which `connect` uses directly as node positions, so all nodes must exist before the first
    // channel is wired.
    graph->nodes.resize(sdf.actors.size());
    graph->arcs.resize(sdf.channels.size());
    for (std::size_t i = 0; i < sdf.actors.size(); ++i)
        graph->nodes[i] = makeNode<N>(sdf.actors[i], i);

    const ChannelEnds ends(sdf);
    for (std::size_t k = 0; k < sdf.channels.size(); ++k) {
        const SDF3_channel &channel = sdf.channels[k];
        P *place = makePlace<P>(channel);
        const ChannelEnds::End source = ends.source(channel);
        const ChannelEnds::End destination = ends.destination(channel);
        // An unset index prints as 0, just like a real index 0; the "left unconnected" line or an
        // empty actor name tells them apart.
        std::cout << " SourceIndex = " << source.actor.value_or(0) << " DestinationIndex =  "
                  << destination.actor.value_or(0) << '\n'
                  << " SourcePortIndex = " << source.port.value_or(0) << " DestinationPortIndex "
                  << destination.port.value_or(0) << '\n';
        std::cout << "\n\n";
        // The two ends are wired independently, so a place with one open end is still attached at
        // the other. For a channel from an actor to itself, the same place sits in an input and an
        // output slot of one node.
        connect(graph->nodes, destination, &N::inputs, place);
        connect(graph->nodes, source, &N::outputs, place);
        // Every place enters the arcs, connected or not, which keeps the arc positions equal to
        // the channel positions.
        graph->arcs[k] = place;
    }
    printGraph(*graph);
    return graph.release();
}

// Judges the same record with the same port numbering as `build`, but creates no graph and prints
// nothing. An empty result can also mean that there is no application graph, the case in which
// `build` gives null.
std::vector<std::string> SDF3Parser::danglingReferences() const
{
    std::vector<std::string> found;
    if (head.applicationGraphs.empty())
        return found;
    const SDF3_sdf &sdf = head.applicationGraphs.front().sdf;
    const ChannelEnds ends(sdf);
    for (const SDF3_channel &channel : sdf.channels)
        ends.danglingEnds(channel, found);
    return found;
}

// Both getters run the same `build`; they differ in the place type, which decides whether a
// channel's size is stored as a capacity.
GraphSDF *SDF3Parser::getSDF() const { return build<GraphSDF>(); }

GraphSDFCapacity *SDF3Parser::getSDFCapacity() const { return build<GraphSDFCapacity>(); }
