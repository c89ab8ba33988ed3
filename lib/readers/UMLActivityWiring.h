#ifndef VAXLOR_READERS_UMLACTIVITYWIRING_H
#define VAXLOR_READERS_UMLACTIVITYWIRING_H

#include "model/Place.h"
#include "model/RelayStation.h"
#include "readers/UMLActivityDiagram.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// How the fork nodes of one activity diagram join its graph nodes, worked
/// out once and shared by the builders of every graph kind. Each fork node
/// becomes one place (in document order) with the initial tokens of the
/// initial nodes that feed it, produced by every graph node with an edge
/// into it and consumed by the graph node that its first outgoing edge
/// enters.
///
/// A place takes the port slot of the joining edge: its position in the
/// node's "outgoing" list (for the producer) or "incoming" list (for the
/// consumer), so a select's branches never swap and an empty port keeps its
/// slot. Port vectors are as long as those lists; a place whose edge the
/// list does not name goes after them, in place order.
///
/// Edges are looked up through maps built once, in edge order, so every
/// "first edge" below is the first in the document.
class UMLActivityWiring {
public:
    /// A slot of a graph node's `inputs` or `outputs`; `node` is a position
    /// in the graph-node list.
    struct Port {
        unsigned int node;
        unsigned int slot;
    };

    /// What one fork node becomes.
    struct PlaceEnds {
        std::string name;
        unsigned int initialTokens = 0;
        std::vector<Port> producers;
        std::optional<Port> consumer;
    };

    /// `graphNodes` are the activity nodes that become graph nodes, in the
    /// order of the graph's `nodes`; edges connect to the first of them with
    /// the id. Prints a line on standard output for every fork node with no
    /// edge in, no edge out or more than one edge out, and for every edge
    /// between two fork nodes (ignored: no graph node holds such a place).
    /// The diagram must outlive the object.
    UMLActivityWiring(const UMLActivityDiagram &diagram, std::vector<UMLNode> graphNodes);

    const std::vector<UMLNode> &graphNodes() const { return _graphNodes; }

    /// One rate per slot of the node's `inputs` (`outputs`): the weight value
    /// of the edge at that slot, 1 where the slot has no edge or the edge no
    /// weight value.
    std::vector<unsigned int> inputWeights(unsigned int node);
    std::vector<unsigned int> outputWeights(unsigned int node);
    /// The one rate of a uniform SDF node: the weight value of its first
    /// outgoing edge, or else of its first incoming edge, when not empty;
    /// 1 otherwise.
    unsigned int uniformWeight(unsigned int node);
    /// The routing word of a select or merge node, chosen like the uniform
    /// rate; empty when neither edge has one.
    std::string routingWord(unsigned int node) const;

    /// Creates one arc of type A per fork node, appends them to `arcs`, sizes
    /// the port vectors of `nodes` (the graph nodes, in `graphNodes` order)
    /// and joins the arcs at their slots. The caller owns the new arcs.
    template <typename NodeT, typename A>
    void connect(const std::vector<NodeT *> &nodes, std::vector<A *> &arcs) const;

private:
    /// The slots of one side of one graph node.
    struct Side {
        /// Per slot, the edge whose weight value gives the slot's rate.
        std::vector<std::optional<unsigned int>> edges;
        std::vector<bool> taken;
        /// Slots named by each id of the node's list, ascending.
        std::unordered_map<std::string, std::vector<unsigned int>> slotsOfId;
    };

    void indexEdges();
    void indexGraphNodes();
    Side sideOf(const std::string &idList) const;
    void wireFork(const UMLNode &fork);
    void reportForkToForkEdges(const std::vector<unsigned int> &edgesIn) const;
    /// The free slot that names the edge, or a new one after the others.
    static unsigned int takeSlot(Side &side, const std::string &edgeId, unsigned int edge);
    std::optional<unsigned int> graphNodeWithId(const std::string &id) const;
    const std::vector<unsigned int> &edgesFrom(const std::string &id) const;
    const std::vector<unsigned int> &edgesInto(const std::string &id) const;
    std::optional<unsigned int> firstEdgeWithWeight(unsigned int node) const;
    std::vector<unsigned int> weightsOf(const Side &side);
    unsigned int weightOf(unsigned int edge);

    const UMLActivityDiagram &_diagram;
    std::vector<UMLNode> _graphNodes;
    std::vector<Side> _inputs;
    std::vector<Side> _outputs;
    std::vector<PlaceEnds> _places;
    std::unordered_map<std::string, std::vector<unsigned int>> _edgesBySource;
    std::unordered_map<std::string, std::vector<unsigned int>> _edgesByTarget;
    std::unordered_map<std::string, unsigned int> _firstEdgeWithId;
    std::unordered_map<std::string, unsigned int> _firstGraphNodeWithId;
    std::unordered_set<std::string> _initialIds;
    std::unordered_set<std::string> _forkIds;
    /// Each weight value is read once, so a bad one is reported once.
    std::vector<std::optional<unsigned int>> _weights;
};

namespace vaxlor::uml {

inline void setInitialMarking(Place &place, unsigned int tokens) { place.setInitialTokens(tokens); }

inline void setInitialMarking(RelayStation &station, unsigned int tokens)
{
    station.initialTokens = tokens;
    station.tokens = tokens;
}

} // namespace vaxlor::uml

template <typename NodeT, typename A>
void UMLActivityWiring::connect(const std::vector<NodeT *> &nodes, std::vector<A *> &arcs) const
{
    for (std::size_t k = 0; k < nodes.size() && k < _graphNodes.size(); ++k) {
        nodes[k]->inputs.assign(_inputs[k].edges.size(), nullptr);
        nodes[k]->outputs.assign(_outputs[k].edges.size(), nullptr);
    }
    arcs.reserve(arcs.size() + _places.size());
    for (const PlaceEnds &ends : _places) {
        A *arc = new A;
        arc->name = ends.name;
        vaxlor::uml::setInitialMarking(*arc, ends.initialTokens);
        arcs.push_back(arc);
        for (const Port &producer : ends.producers)
            if (producer.node < nodes.size())
                nodes[producer.node]->outputs[producer.slot] = arc;
        if (ends.consumer && ends.consumer->node < nodes.size())
            nodes[ends.consumer->node]->inputs[ends.consumer->slot] = arc;
    }
}

#endif
