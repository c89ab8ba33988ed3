/*
 * Turns a graph of nodes and shared places into an adjacency list with a parallel table of arc
 * objects, then measures throughput, period, deadlock freeness and token bounds on its circuits. A
 * builder clears the previous graph, numbers the produced places, groups their consumers and
 * writes one arc per producer slot and listed consumer. The component and circuit searches read
 * that adjacency list, so they must run again after a rebuild. An arc index found in a circuit
 * leads through the arc table to the tokens that the analyses add up. An incomplete circuit list
 * makes an analysis refuse or, for deadlock freeness, fall back on the critical ratio.
 */
#include "analysis/Equalization.h"

#include "analysis/CountArithmetic.h"
#include "analysis/StrongConnectedComponents2.h"
#include "analysis/johnson_all_circuits.h"
#include "model/GraphCapacity.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "support/PointerNumbering.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <numeric>
#include <type_traits>
#include <utility>

namespace {

// Decides how many arcs a place makes when it fills several input slots of one consumer: with
// place A in two inputs of node 3, PerNode gives one arc to node 3 and PerOccurrence gives two.
enum class Consumers { PerNode, PerOccurrence };

/// Every output slot of every node in one flat list, in node order, with the
/// number of the place it holds: places are numbered in the order in which
/// the producers' slots first name them. Walking the list again later reads
/// memory in order instead of looking each place up anew.
template <typename P>
class OutputSlots {
public:
    // Counts the slots first and hands the total to the private constructor, so the numbering and
    // the flat list are sized before filling.
    template <typename N>
    explicit OutputSlots(const std::vector<N *> &nodes) : OutputSlots(nodes, outputSlots(nodes))
    {
    }

    struct Slot {
        P *place;
        /// PointerNumbering::none for an empty slot.
        std::size_t number;
    };

    // ConsumerIndex must be built from this same numbering, because buildAdjacency uses a slot's
    // number directly as an index into it.
    const vaxlor::PointerNumbering &places() const { return _places; }
    // The slots of a node run from _first[node] up to _first[node + 1]. The node index must be
    // below the node count; the extra last entry of _first closes the range of the last node.
    const Slot *begin(std::size_t node) const { return _slots.data() + _first[node]; }
    const Slot *end(std::size_t node) const { return _slots.data() + _first[node + 1]; }

private:
    template <typename N>
    OutputSlots(const std::vector<N *> &nodes, std::size_t slots) : _places(slots), _first(nodes.size() + 1, 0)
    {
        _slots.reserve(slots);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i])
                for (P *place : nodes[i]->outputs)
                    _slots.push_back({place, _places.add(place)});
            // Written for a null node too, which thereby gets an empty range and leaves the
            // indexes of later nodes unchanged.
            _first[i + 1] = _slots.size();
        }
    }

    // Empty slots count as well, since they are also stored in the list; a null node adds nothing.
    template <typename N>
    static std::size_t outputSlots(const std::vector<N *> &nodes)
    {
        std::size_t slots = 0;
        for (const N *node : nodes)
            slots += node ? node->outputs.size() : 0;
        return slots;
    }

    vaxlor::PointerNumbering _places;
    std::vector<Slot> _slots;
    std::vector<std::size_t> _first;
};

/// The consumers of every produced place, in ascending node index: where a
/// place sits in several slots of one consumer, that consumer is listed once
/// or once per slot. The consumers of one place lie side by side, places in
/// the order of their numbers, so building costs the port slots and no more.
class ConsumerIndex {
public:
    // Works in two passes: the arcs are listed in consumer order, then regrouped by place number
    // without disturbing that order.
    template <typename N>
    ConsumerIndex(const std::vector<N *> &nodes, const vaxlor::PointerNumbering &places, Consumers rule)
    {
        groupByPlace(listConsumers(nodes, places, rule), places.size());
    }

    const int *begin(std::size_t place) const { return _consumers.data() + _first[place]; }
    const int *end(std::size_t place) const { return _consumers.data() + _first[place + 1]; }

private:
    /// (place number, consumer), one per arc the place makes.
    using Listed = std::vector<std::pair<std::size_t, int>>;

    /// The consumers of each numbered place in ascending order; a place that
    /// no node produces makes no arc.
    template <typename N>
    static Listed listConsumers(const std::vector<N *> &nodes, const vaxlor::PointerNumbering &places, Consumers rule)
    {
        Listed listed;
        // One consumer per place is just a starting size; a place with several consumers makes the
        // list grow.
        listed.reserve(places.size());
        // The last consumer listed for each place number; -1 equals no node index, so the first
        // consumer is always accepted.
        std::vector<int> lastConsumer(places.size(), -1);
        // Visiting consumers in ascending index gives the ascending order within each place, and
        // also makes one remembered consumer per place enough to detect repeats.
        for (int j = 0; j < static_cast<int>(nodes.size()); ++j) {
            if (!nodes[j])
                continue;
            for (const auto *place : nodes[j]->inputs) {
                const std::size_t number = places.find(place);
                if (number == vaxlor::PointerNumbering::none)
                    continue;
                // With inputs A, B, A on node 2, the second A finds 2 already remembered for A and
                // is skipped, although B was listed in between.
                if (rule == Consumers::PerNode && lastConsumer[number] == j)
                    continue;
                lastConsumer[number] = j;
                listed.emplace_back(number, j);
            }
        }
        return listed;
    }

    /// Lays out each place's consumers side by side, in listed order, which
    /// keeps them ascending.
    void groupByPlace(const Listed &listed, std::size_t places)
    {
        // A counting sort. Counts go one position past their place so that the running sums become
        // start offsets. For the entries (0,1), (1,1), (0,2) over two places, the counts 0, 2, 1
        // become the offsets 0, 2, 3 and the consumers end up as 1, 2, 1.
        _first.assign(places + 1, 0);
        for (const auto &entry : listed)
            ++_first[entry.first + 1];
        for (std::size_t k = 0; k < places; ++k)
            _first[k + 1] += _first[k];
        // Write positions, one per place, are copied from the starts so that _first stays intact
        // for begin() and end(). The final offset is left out because it starts no place.
        std::vector<std::size_t> next(_first.begin(), _first.end() - 1);
        _consumers.resize(listed.size());
        for (const auto &[number, consumer] : listed)
            _consumers[next[number]++] = consumer;
    }

    std::vector<std::size_t> _first;
    std::vector<int> _consumers;
};

// The position in arcTable is the arc index, and reading adjList node by node gives the same
// order: if node 0 has two successors, arc 2 is the first arc of the next node that has any.
// arcTable must be empty on entry, because arcs are appended to it.
template <typename N, typename P>
void buildAdjacency(const std::vector<N *> &nodes, Consumers rule, std::vector<std::vector<int>> &adjList,
                    std::vector<P *> &arcTable)
{
    const OutputSlots<P> outputs(nodes);
    const ConsumerIndex consumers(nodes, outputs.places(), rule);
    adjList.assign(nodes.size(), {});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Arcs are counted before they are written so that the successor list is allocated once.
        std::size_t arcs = 0;
        for (auto slot = outputs.begin(i); slot != outputs.end(i); ++slot)
            if (slot->number != vaxlor::PointerNumbering::none)
                arcs += static_cast<std::size_t>(consumers.end(slot->number) - consumers.begin(slot->number));
        adjList[i].reserve(arcs);
        for (auto slot = outputs.begin(i); slot != outputs.end(i); ++slot) {
            if (slot->number == vaxlor::PointerNumbering::none)
                continue;
            for (const int *j = consumers.begin(slot->number); j != consumers.end(slot->number); ++j) {
                // The successor and its place are pushed together; adding or skipping one alone
                // would shift the arc index of everything after it.
                adjList[i].push_back(*j);
                arcTable.push_back(slot->place);
            }
        }
    }
}

// Evaluated at compile time, so that buildFrom needs init() and backpressure_initialized just from
// graph kinds derived from one of these two bases.
template <typename G>
constexpr bool hasBackArcs =
    std::is_base_of_v<GraphCapacity<PlaceCapacity>, G> || std::is_base_of_v<GraphCapacity<RelayStation>, G>;

// Shared body of the builders: kind and table are pointers to members, naming which graph pointer
// to set and which arc table to fill. The null test precedes the reset, so a null graph leaves the
// previous build in place.
template <typename G, typename P>
void buildFrom(Equalization &record, G *graph, G *Equalization::*kind, std::vector<P *> Equalization::*table,
               Consumers rule = Consumers::PerNode)
{
    if (!graph)
        return;
    // Must come before the pointer is set and the arcs are appended. It clears the other graph
    // pointers, on which the choice of arc table and node count depends, and empties the table, so
    // that arc numbers start at 0.
    record.resetGraphMode();
    record.*kind = graph;
    if constexpr (hasBackArcs<G>) {
        // Back arcs have to be wired before the adjacency is read from the nodes' slots, or they
        // would get no arc index and no circuit could pass through them.
        if (!graph->backpressure_initialized)
            graph->init();
    }
    buildAdjacency(graph->nodes, rule, record.adjList, record.*table);
}

bool inRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

} // namespace

Equalization::Equalization() { resetGraphMode(); }

Equalization::~Equalization() { resetGraphMode(); }

void Equalization::resetGraphMode()
{
    graphMG = nullptr;
    graphMGCapacity = nullptr;
    graphLID = nullptr;
    graphSDF = nullptr;
    graphSDFCapacity = nullptr;
    graphUniformSDF = nullptr;
    graphUniformSDFCapacity = nullptr;
    graphKMEG = nullptr;
    adjList.clear();
    arcsPlace.clear();
    arcsPlaceCapacity.clear();
    arcsRelayStation.clear();
    // sccNodeIndex keeps its old contents while the count drops to 0, so the two agree again only
    // after the next component search.
    sccCount = 0;
    lpModel = nullptr;
}

void Equalization::buildAdjListFromMG(GraphMG *graph) { buildAdjListFromMG_Slow(graph); }
void Equalization::buildAdjListFromMGCapacity(GraphMGCapacity *graph) { buildAdjListFromMGCapacity_Slow(graph); }
void Equalization::buildAdjListFromLID(GraphLID *graph) { buildAdjListFromLID_Slow(graph); }
void Equalization::buildAdjListFromSDF(GraphSDF *graph) { buildAdjListFromSDF_Slow(graph); }
void Equalization::buildAdjListFromSDFCapacity(GraphSDFCapacity *graph) { buildAdjListFromSDFCapacity_Slow(graph); }
void Equalization::buildAdjListFromUniformSDF(GraphUniformSDF *graph) { buildAdjListFromUniformSDF_Slow(graph); }
void Equalization::buildAdjListFromUniformSDFCapacity(GraphUniformSDFCapacity *graph)
{
    buildAdjListFromUniformSDFCapacity_Slow(graph);
}
void Equalization::buildAdjListFromKMEG(GraphKMEG *graph) { buildAdjListFromKMEG_Slow(graph); }

void Equalization::buildAdjListFromMG_Slow(GraphMG *graph)
{
    buildFrom(*this, graph, &Equalization::graphMG, &Equalization::arcsPlace);
}

void Equalization::buildAdjListFromMGCapacity_Slow(GraphMGCapacity *graph)
{
    buildFrom(*this, graph, &Equalization::graphMGCapacity, &Equalization::arcsPlaceCapacity);
}

void Equalization::buildAdjListFromLID_Slow(GraphLID *graph)
{
    buildFrom(*this, graph, &Equalization::graphLID, &Equalization::arcsRelayStation);
}

void Equalization::buildAdjListFromSDF_Slow(GraphSDF *graph)
{
    buildFrom(*this, graph, &Equalization::graphSDF, &Equalization::arcsPlace);
}

void Equalization::buildAdjListFromSDFCapacity_Slow(GraphSDFCapacity *graph)
{
    buildFrom(*this, graph, &Equalization::graphSDFCapacity, &Equalization::arcsPlaceCapacity);
}

void Equalization::buildAdjListFromUniformSDF_Slow(GraphUniformSDF *graph)
{
    buildFrom(*this, graph, &Equalization::graphUniformSDF, &Equalization::arcsPlace);
}

void Equalization::buildAdjListFromUniformSDFCapacity_Slow(GraphUniformSDFCapacity *graph)
{
    buildFrom(*this, graph, &Equalization::graphUniformSDFCapacity, &Equalization::arcsPlaceCapacity,
              Consumers::PerOccurrence);
}

void Equalization::buildAdjListFromKMEG_Slow(GraphKMEG *graph)
{
    buildFrom(*this, graph, &Equalization::graphKMEG, &Equalization::arcsPlace);
}

// Reads nothing but adjList, so it has to follow a builder. The count and the per-node numbers are
// replaced together.
void Equalization::findStronglyConnectedComponents()
{
    StrongConnectedComponents2 components;
    components.init(adjList);
    sccCount = static_cast<unsigned int>(components.numComponents);
    sccNodeIndex = components.component;
}

// After a build one graph pointer is set, so the order of these tests does not matter. Null nodes
// are counted, as they keep their index in adjList.
std::size_t Equalization::graphNodeCount() const
{
    if (graphMG)
        return graphMG->nodes.size();
    if (graphMGCapacity)
        return graphMGCapacity->nodes.size();
    if (graphLID)
        return graphLID->nodes.size();
    if (graphSDF)
        return graphSDF->nodes.size();
    if (graphUniformSDF)
        return graphUniformSDF->nodes.size();
    if (graphSDFCapacity)
        return graphSDFCapacity->nodes.size();
    if (graphUniformSDFCapacity)
        return graphUniformSDFCapacity->nodes.size();
    if (graphKMEG)
        return graphKMEG->nodes.size();
    return 0;
}

void Equalization::findCircuits()
{
    // Numbering the nodes 0, 1, 2 and so on makes the node entries of a circuit plain indexes into
    // adjList.
    std::vector<int> ids(graphNodeCount());
    std::iota(ids.begin(), ids.end(), 0);
    johnson_all_circuits johnson;
    johnson.init(adjList, ids);
    johnson.initEdges();
    // The limits have to be in place before the call below, which runs the search under them.
    johnson.limits = circuitSearch;
    // Calling on an rvalue asks for the list itself instead of a copy, which would take memory
    // beyond what the limit counts. The stop reason and the circuit count are read afterwards,
    // when the search has set them.
    circuits = std::move(johnson).getElementaryCyclesEdges();
    circuitsStop = johnson.stop;
    circuitsFound = johnson.circuitCount;
}

bool Equalization::circuitsComplete() const { return circuitsStop == CircuitSearchStop::None; }

bool Equalization::refusesIncompleteCircuits(const char *analysis) const
{
    if (circuitsComplete())
        return false;
    std::cerr << analysis << ": not computed, the circuit search stopped after " << circuitsFound
              << " circuits\n"
              << std::flush;
    return true;
}

// Needs a component search after the last build: the builder resets sccCount to 0, which differs
// from the size of a non-empty list. Five nodes of which two form a cycle give four components,
// and 4 != 5 means not acyclic.
bool Equalization::isAcyclic() const { return sccCount == adjList.size(); }

bool Equalization::isSetOfDisjointSCCs() const
{
    if (sccNodeIndex.empty())
        return false;
    // Both indexes are checked against sccNodeIndex because it may date from an earlier graph with
    // fewer nodes than the current adjList.
    for (std::size_t i = 0; i < adjList.size() && i < sccNodeIndex.size(); ++i)
        for (int w : adjList[i])
            if (inRange(w, sccNodeIndex.size()) && sccNodeIndex[w] != sccNodeIndex[i])
                return false;
    return true;
}

// As the plain negation, this is also true before any component search, when isSetOfDisjointSCCs()
// answers false.
bool Equalization::existsDAGofSCCs() const { return !isSetOfDisjointSCCs(); }

// Compares node indexes pairwise and ignores arcs, so the cost grows with the product of the two
// lengths.
bool Equalization::existCommonNode(const Circuit &a, const Circuit &b) const
{
    for (const auto &x : a)
        for (const auto &y : b)
            if (x.first == y.first)
                return true;
    return false;
}

void Equalization::dumpAdjList()
{
    for (std::size_t i = 0; i < adjList.size(); ++i) {
        std::cout << "Node " << i << std::endl;
        std::cout << "  ";
        for (std::size_t k = 0; k < adjList[i].size(); ++k)
            std::cout << (k == 0 ? "" : " ") << adjList[i][k];
        std::cout << std::endl;
    }
}

void Equalization::dumpSccNodeIndex(const std::vector<int> &index) const
{
    for (std::size_t i = 0; i < index.size(); ++i)
        std::cout << "Node " << i << " @SCC INDEX " << index[i] << std::endl;
}

// Must choose the same table as arcTokens() does for each graph kind, since that method checks its
// index against this length before reading.
std::size_t Equalization::arcCount() const
{
    if (graphLID)
        return arcsRelayStation.size();
    if (graphMGCapacity || graphSDFCapacity || graphUniformSDFCapacity)
        return arcsPlaceCapacity.size();
    if (graphMG || graphSDF || graphUniformSDF || graphKMEG)
        return arcsPlace.size();
    return 0;
}

unsigned int Equalization::arcTokens(int arc) const
{
    // Without a graph the arc count is 0, so every index stops here; the last return is therefore
    // reached only for kinds whose arcs are in arcsPlace.
    if (!inRange(arc, arcCount()))
        return 0;
    // A relay station's marking moves as the design runs; the analyses of a
    // LID measure the design as it stands.
    if (graphLID)
        return arcsRelayStation[arc]->tokens;
    if (graphMGCapacity || graphSDFCapacity || graphUniformSDFCapacity)
        return arcsPlaceCapacity[arc]->initialTokens();
    return arcsPlace[arc]->initialTokens();
}

unsigned int Equalization::countTokensCircuit(const Circuit &circuit) const
{
    unsigned int tokens = 0;
    for (const auto &entry : circuit)
        tokens += arcTokens(entry.second);
    return tokens;
}

Equalization::CountPair Equalization::throughput(const CircuitList &list) const
{
    // The address tells the record's own list from one the caller made; a copied or filtered list
    // is measured as given. Testing for an empty list first keeps that case from printing a
    // message.
    if (list.empty() || (&list == &circuits && refusesIncompleteCircuits("Throughput")))
        return {0, 0};
    CountPair critical{countTokensCircuit(list.front()), static_cast<unsigned int>(list.front().size())};
    for (std::size_t c = 1; c < list.size(); ++c) {
        const std::uint64_t tokens = countTokensCircuit(list[c]);
        const std::uint64_t length = list[c].size();
        // Compares tokens/length without division: after (2, 3), a circuit with (1, 2) gives 3 * 1
        // < 2 * 2 and becomes critical. A later (2, 4) gives 2 * 2 < 1 * 4, which is false, so the
        // first of equal ratios stays.
        if (critical.second * tokens < critical.first * length)
            critical = {static_cast<unsigned int>(tokens), static_cast<unsigned int>(length)};
    }
    return critical;
}

Equalization::CircuitList Equalization::findCriticalCircuits(const CircuitList &list) const
{
    if (&list == &circuits && refusesIncompleteCircuits("Critical circuits"))
        return {};
    // For an empty list this is (0, 0), a pair that would match every circuit below, but then
    // there is none to compare.
    const CountPair critical = throughput(list);
    CircuitList result;
    for (const Circuit &circuit : list) {
        const std::uint64_t tokens = countTokensCircuit(circuit);
        const std::uint64_t length = circuit.size();
        // Equal ratios match even when the counts differ: against a critical (1, 2), a circuit
        // with (2, 4) gives 2 * 2 == 1 * 4 and is kept.
        if (tokens * critical.second == std::uint64_t{critical.first} * length)
            result.push_back(circuit);
    }
    return result;
}

void Equalization::dumpCriticalCircuitsArcs(const CircuitList &list) const
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::cout << "Critical circuit " << i;
        for (const auto &[node, arc] : list[i])
            std::cout << " Node " << node << " Arc " << arc;
        // The ratio is printed unreduced, so the numbers shown are the circuit's actual token
        // count and length.
        std::cout << " Throughput " << countTokensCircuit(list[i]) << " / " << list[i].size() << std::endl;
    }
}

unsigned int Equalization::period(unsigned int k)
{
    if (refusesIncompleteCircuits("Period"))
        return 0;
    const CountPair critical = throughput(circuits);
    // The zero test has to stand before the remainder, which would otherwise divide by zero; it
    // also catches the (0, 0) of a graph without circuits.
    if (k == 0 || critical.first == 0 || k % critical.first != 0)
        return 0;
    // The division is exact after the test above, and the product is formed in 64 bits so that the
    // range check sees its true value. With critical (2, 5), k = 6 gives 3 * 5 = 15 steps, while k
    // = 5 has already returned 0.
    const std::uint64_t steps = std::uint64_t{k / critical.first} * critical.second;
    if (!vaxlor::counts::fits32(steps)) {
        std::cerr << "Period of " << k << " firings does not fit in 32 bits" << std::endl;
        return 0;
    }
    return static_cast<unsigned int>(steps);
}

std::pair<bool, std::vector<bool>> Equalization::deadlockFreeness()
{
    // Starts out true, so a complete list with no circuits counts as free of deadlock.
    std::pair<bool, std::vector<bool>> result{true, {}};
    result.second.reserve(circuits.size());
    for (const Circuit &circuit : circuits) {
        const bool live = countTokensCircuit(circuit) != 0;
        result.second.push_back(live);
        result.first = result.first && live;
    }
    // A circuit without tokens is one of critical ratio 0, which the ratio
    // finds without the circuits that the search never reached.
    if (refusesIncompleteCircuits("Dead-lock freeness of every circuit")) {
        // This replaces the verdict of the stored circuits, which may all hold tokens while an
        // unlisted one does not. A ratio of (0, 3) means a circuit without tokens and gives false;
        // (0, 0) means the graph has no circuit and gives true.
        const CountPair critical = criticalRatio();
        result.first = critical.first != 0 || critical.second == 0;
    }
    return result;
}

// Takes a maximum, which a circuit outside the list could still raise, so an incomplete list gives
// no usable bound. The result 0 also stands for no circuits at all, or for circuits that all lack
// tokens.
unsigned int Equalization::Ksafety()
{
    if (refusesIncompleteCircuits("K-safety"))
        return 0;
    unsigned int bound = 0;
    for (const Circuit &circuit : circuits)
        bound = std::max(bound, countTokensCircuit(circuit));
    return bound;
}
