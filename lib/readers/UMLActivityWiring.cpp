/*
 * Works out which graph node and port slot each fork node joins. The constructor indexes the
 * edges, lays out the slots of the graph nodes from their id lists, collects the initial and fork
 * ids, and then wires the forks in document order, each claiming slots through takeSlot. Edges are
 * kept as positions in the diagram, so its edge vector must not change afterwards. The weight
 * queries run on the finished slots and parse values on first use.
 */
#include "readers/UMLActivityWiring.h"

#include "model/TraceFlush.h"
#include "support/ParseUnsignedNumber.h"

#include <iostream>
#include <utility>

namespace {

const std::vector<unsigned int> noEdges;

const std::vector<unsigned int> &edgesOf(const std::unordered_map<std::string, std::vector<unsigned int>> &index,
                                         const std::string &id)
{
    const auto found = index.find(id);
    return found == index.end() ? noEdges : found->second;
}

} // namespace

UMLActivityWiring::UMLActivityWiring(const UMLActivityDiagram &diagram, std::vector<UMLNode> graphNodes)
    : _diagram(diagram), _graphNodes(std::move(graphNodes)), _weights(diagram.edges.size())
{
    const vaxlor::TraceFlush flush(std::cout);
    // sideOf looks ids up in _firstEdgeWithId, so the edges must be indexed before the graph
    // nodes.
    indexEdges();
    indexGraphNodes();
    for (const UMLNode &initial : diagram.initials())
        _initialIds.insert(initial.id);
    // All fork ids are collected before the first fork is wired, because an edge may come from a
    // fork later in the document and must still be recognised as joining two forks.
    const std::vector<UMLNode> forks = diagram.getPlaces();
    for (const UMLNode &fork : forks)
        _forkIds.insert(fork.id);
    _places.reserve(forks.size());
    for (const UMLNode &fork : forks)
        wireFork(fork);
}

void UMLActivityWiring::indexEdges()
{
    const std::vector<UMLEdge> &edges = _diagram.edges;
    for (unsigned int e = 0; e < edges.size(); ++e) {
        _edgesBySource[edges[e].source].push_back(e);
        _edgesByTarget[edges[e].target].push_back(e);
        // emplace leaves an existing entry alone, so the first edge with a repeated id keeps its
        // place.
        _firstEdgeWithId.emplace(edges[e].id, e);
    }
}

void UMLActivityWiring::indexGraphNodes()
{
    _inputs.reserve(_graphNodes.size());
    _outputs.reserve(_graphNodes.size());
    for (unsigned int k = 0; k < _graphNodes.size(); ++k) {
        _firstGraphNodeWithId.emplace(_graphNodes[k].id, k);
        _inputs.push_back(sideOf(_graphNodes[k].incoming));
        _outputs.push_back(sideOf(_graphNodes[k].outgoing));
    }
}

// For the list "a b a", slotsOfId holds 0 and 2 for a and 1 for b, and all three slots start free.
// An id that no edge has still gets its slot, with no edge set.
UMLActivityWiring::Side UMLActivityWiring::sideOf(const std::string &idList) const
{
    Side side;
    const std::vector<std::string> ids = _diagram.split(idList);
    side.taken.assign(ids.size(), false);
    side.edges.reserve(ids.size());
    for (unsigned int slot = 0; slot < ids.size(); ++slot) {
        side.slotsOfId[ids[slot]].push_back(slot);
        const auto edge = _firstEdgeWithId.find(ids[slot]);
        side.edges.push_back(edge == _firstEdgeWithId.end() ? std::nullopt : std::optional(edge->second));
    }
    return side;
}

void UMLActivityWiring::wireFork(const UMLNode &fork)
{
    // The place is added before the checks, so an unconnected fork still yields one, without
    // producers or consumer.
    PlaceEnds &place = _places.emplace_back();
    place.name = fork.name;
    const std::vector<unsigned int> &edgesIn = edgesInto(fork.id);
    const std::vector<unsigned int> &edgesOut = edgesFrom(fork.id);
    reportForkToForkEdges(edgesIn);
    const bool unconnected = edgesIn.empty() || edgesOut.empty();
    if (unconnected || edgesOut.size() > 1)
        std::cout << "Sorry can only manage places with only one output and only one input\n";
    if (unconnected)
        return;

    // Later outgoing edges are left out: a place has one consumer.
    const UMLEdge &out = _diagram.edges[edgesOut.front()];
    if (const std::optional<unsigned int> consumer = graphNodeWithId(out.target))
        place.consumer = Port{*consumer, takeSlot(_inputs[*consumer], out.id, edgesOut.front())};
    // A graph node is tried first, so an id that is both graph and initial node counts as a
    // producer. Each edge from an initial node adds one token: two such edges give two.
    for (const unsigned int e : edgesIn) {
        const UMLEdge &in = _diagram.edges[e];
        if (const std::optional<unsigned int> producer = graphNodeWithId(in.source))
            place.producers.push_back(Port{*producer, takeSlot(_outputs[*producer], in.id, e)});
        else if (_initialIds.count(in.source) != 0)
            ++place.initialTokens;
    }
}

// Only incoming edges are examined, so an edge is not reported again from its source fork. Sources
// that are also graph or initial nodes are left out, since wireFork does use those edges.
void UMLActivityWiring::reportForkToForkEdges(const std::vector<unsigned int> &edgesIn) const
{
    for (const unsigned int e : edgesIn) {
        const std::string &source = _diagram.edges[e].source;
        if (_forkIds.count(source) != 0 && !graphNodeWithId(source) && _initialIds.count(source) == 0)
            std::cout << "Edge " << _diagram.edges[e].id << " joins two fork nodes and is ignored\n";
    }
}

// With the list "e1 e2", edge e2 gets slot 1, and an edge e3 that the list lacks gets the new slot
// 2. A repeated id is given out slot by slot, lowest first.
unsigned int UMLActivityWiring::takeSlot(Side &side, const std::string &edgeId, unsigned int edge)
{
    const auto named = side.slotsOfId.find(edgeId);
    if (named != side.slotsOfId.end()) {
        for (const unsigned int slot : named->second) {
            if (!side.taken[slot]) {
                side.taken[slot] = true;
                // sideOf put the first edge with this id here; where ids repeat, the rate must
                // come from the edge that really joins.
                side.edges[slot] = edge;
                return slot;
            }
        }
    }
    side.taken.push_back(true);
    side.edges.emplace_back(edge);
    return static_cast<unsigned int>(side.edges.size() - 1);
}

std::optional<unsigned int> UMLActivityWiring::graphNodeWithId(const std::string &id) const
{
    const auto found = _firstGraphNodeWithId.find(id);
    if (found == _firstGraphNodeWithId.end())
        return std::nullopt;
    return found->second;
}

const std::vector<unsigned int> &UMLActivityWiring::edgesFrom(const std::string &id) const
{
    return edgesOf(_edgesBySource, id);
}

const std::vector<unsigned int> &UMLActivityWiring::edgesInto(const std::string &id) const
{
    return edgesOf(_edgesByTarget, id);
}

std::vector<unsigned int> UMLActivityWiring::inputWeights(unsigned int node) { return weightsOf(_inputs.at(node)); }

std::vector<unsigned int> UMLActivityWiring::outputWeights(unsigned int node)
{
    return weightsOf(_outputs.at(node));
}

std::vector<unsigned int> UMLActivityWiring::weightsOf(const Side &side)
{
    std::vector<unsigned int> weights;
    weights.reserve(side.edges.size());
    for (const std::optional<unsigned int> &edge : side.edges)
        weights.push_back(edge ? weightOf(*edge) : 1u);
    return weights;
}

// A value is parsed when first asked for and then kept in _weights; an empty one counts as 1
// without being parsed.
unsigned int UMLActivityWiring::weightOf(unsigned int edge)
{
    std::optional<unsigned int> &weight = _weights[edge];
    if (!weight) {
        const UMLEdge &e = _diagram.edges[edge];
        weight = e.weight.value.empty() ? 1u : vaxlor::parseUnsignedNumber(e.weight.value, "weight", e.id);
    }
    return *weight;
}

// Looks at one edge per side: if the first outgoing edge has no weight value, the second is not
// tried, and the first incoming edge is next.
std::optional<unsigned int> UMLActivityWiring::firstEdgeWithWeight(unsigned int node) const
{
    const std::string &id = _graphNodes.at(node).id;
    for (const std::vector<unsigned int> *edges : {&edgesFrom(id), &edgesInto(id)})
        if (!edges->empty() && !_diagram.edges[edges->front()].weight.value.empty())
            return edges->front();
    return std::nullopt;
}

unsigned int UMLActivityWiring::uniformWeight(unsigned int node)
{
    const std::optional<unsigned int> edge = firstEdgeWithWeight(node);
    return edge ? weightOf(*edge) : 1u;
}

std::string UMLActivityWiring::routingWord(unsigned int node) const
{
    const std::optional<unsigned int> edge = firstEdgeWithWeight(node);
    return edge ? _diagram.edges[*edge].weight.value : std::string();
}
