#ifndef VAXLOR_READERS_IPXACT_KMEGBUILDER_H
#define VAXLOR_READERS_IPXACT_KMEGBUILDER_H

#include "readers/IPXACT_DesignLookup.h"
#include "readers/IPXACT_PortSlots.h"
#include "readers/IPXACT_Records.h"

#include <vector>

class GraphKMEG;
class IPXACT_Parser;
class NodeKMEG;
class NodeKMEGSchedule;
class NodeTransitionKMEG;
class Place;

/// Builds a KMEG graph from a design whose nodes and places are components
/// marked by their vendor extensions: the frame of IPXACT_GraphBuilder with
/// three node kinds (transitions, selects and merges, the last two with
/// their routing words) and places, then the graph's statistics on standard
/// output.
///
/// A select has one input and a merge one output (slot 0; a later place
/// replaces an earlier one); a select's outputs and a merge's inputs, like
/// both sides of a transition, are indexed by the number of the port that a
/// place comes through, and every vector is as long as the node has ports
/// of that direction.
///
/// The graph, its nodes and its places are new objects that the caller owns.
class IPXACT_KMEGBuilder {
public:
    /// Both must outlive the builder.
    IPXACT_KMEGBuilder(const IPXACT_Parser &parser, const IPXACT_DESIGN &design);

    GraphKMEG *build();

private:
    enum class Kind { none, transition, select, merge, place };

    /// The object made for one instance: its kind and its number among the
    /// objects of that kind (the number the report lines give).
    struct Made {
        Kind kind = Kind::none;
        unsigned int number = 0;
    };

    struct Transition {
        NodeTransitionKMEG *node;
        const IPXACT_COMPONENT *component;
        IPXACT_PortSlots<Place> inputs;
        IPXACT_PortSlots<Place> outputs;
    };

    struct Router {
        NodeKMEGSchedule *node;
        const IPXACT_COMPONENT *component;
    };

    /// Which end of an interconnection is the node and which the place.
    struct Role {
        const IPXACT_DesignLookup::End *node;
        const IPXACT_DesignLookup::End *place;
        const IPXACT_ACTIVEINTERFACE *nodeInterface;
        Kind kind;
        bool firstCase;
    };

    void addInstance(unsigned int position);
    void addNode(NodeKMEG *node, Kind kind, unsigned int position, const IPXACT_COMPONENT &component);
    Kind nodeKind(unsigned int componentIndex) const;
    bool roleOf(const IPXACT_DesignLookup::End &first, const IPXACT_DesignLookup::End &second,
                const IPXACT_INTERCONNECT &interconnection, Role &role) const;
    void attach(const IPXACT_INTERCONNECT &interconnection);
    void attachToTransition(Transition &transition, const Role &role, Place *place);
    void attachToSelect(const Router &select, const Role &role, Place *place);
    void attachToMerge(const Router &merge, const Role &role, Place *place);
    int portNumber(const Role &role, IPXACT_PORT::direction_t direction) const;
    void layOutPorts();

    const IPXACT_Parser &_parser;
    const IPXACT_DESIGN &_design;
    IPXACT_DesignLookup _lookup;
    GraphKMEG *_graph = nullptr;
    std::vector<Transition> _transitions;
    std::vector<Router> _selects;
    std::vector<Router> _merges;
    /// By instance position.
    std::vector<Made> _made;
};

#endif
