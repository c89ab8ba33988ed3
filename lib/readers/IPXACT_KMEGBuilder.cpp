/*
 * Turns one parsed design into a KMEG graph in three passes: each instance is looked at and nodes
 * and places are made, each interconnection then ties a place to a node's port, and last the port
 * vectors get their full length. The order matters, because the second pass finds its objects
 * through what the first one noted per instance position, and the third needs the ports that the
 * second has filled. Instances and interconnections that fit no pattern are passed over, so a
 * graph comes back even from a partly unusable design.
 */
#include "readers/IPXACT_KMEGBuilder.h"

#include "model/GraphKMEG.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/Place.h"
#include "readers/IPXACT_BuildSteps.h"
#include "readers/IPXACT_Parser.h"

#include <iostream>

using vaxlor::ipxact::reportLine;

namespace {

// Given to reportRoleError when an interconnection does not join a node and a place. It is plain
// text, so renaming the method leaves it as it is.
const char *const signature = " GraphKMEG *IPXACT_Parser::getKMEG_NEW(unsigned int designIndex) const { ";

// Leading texts of the report lines in attach(), one per kind of object; Role::firstCase picks the
// set.
struct CaseTexts {
    const char *transition;
    const char *select;
    const char *merge;
    const char *place;
};

const CaseTexts firstCaseTexts{"first case: node@", "first case: select@", "first case: merge@",
                               "first case: place@"};
const CaseTexts secondCaseTexts{"second case: node@", "second case: select@", "second case: merge@",
                                "second case: place@"};

/// Puts `place` into slot 0, replacing what is there.
void storeInSlot0(std::vector<Place *> &side, Place *place)
{
    // An empty vector has no element 0 to assign to. A place that is replaced here stays in the
    // graph's arcs; only this node lets go of it.
    if (side.empty())
        side.push_back(place);
    else
        side[0] = place;
}

} // namespace

// _made gets one entry per instance at once, so that attach() can index it by any instance
// position; an entry that addInstance() never sets stays Kind::none.
IPXACT_KMEGBuilder::IPXACT_KMEGBuilder(const IPXACT_Parser &parser, const IPXACT_DESIGN &design)
    : _parser(parser), _design(design), _lookup(parser, design), _made(design.componentInstances.size())
{
}

// Call it once per builder: the lists of transitions, selects and merges are not emptied here,
// while the graph is new at each call.
GraphKMEG *IPXACT_KMEGBuilder::build()
{
    _graph = new GraphKMEG();
    // Every instance comes before any interconnection, since an interconnection may name two
    // instances from anywhere in the design.
    for (unsigned int i = 0; i < _design.componentInstances.size(); ++i)
        addInstance(i);
    for (const IPXACT_INTERCONNECT &interconnection : _design.interconnections)
        attach(interconnection);
    layOutPorts();
    std::cout << _graph->getStats() << '\n';
    return _graph;
}

// Gives Kind::none for places, for other components and for an index past the last component,
// because the parser's predicates all deny those.
IPXACT_KMEGBuilder::Kind IPXACT_KMEGBuilder::nodeKind(unsigned int componentIndex) const
{
    if (_parser.isVaxlorNode(componentIndex))
        return Kind::transition;
    // The predicate holds for the types "select" and "merge" only, so whatever is not a select
    // here is a merge.
    if (_parser.isVaxlorKMEGNode(componentIndex))
        return _lookup.component(componentIndex).vendorExtensions.type == "select" ? Kind::select : Kind::merge;
    return Kind::none;
}

void IPXACT_KMEGBuilder::addInstance(unsigned int position)
{
    const unsigned int c = _lookup.componentIndexAt(position);
    const IPXACT_COMPONENT &component = _lookup.component(c);
    const Kind kind = nodeKind(c);
    if (kind == Kind::transition) {
        auto *node = new NodeTransitionKMEG();
        addNode(node, kind, position, component);
        // Must follow addNode(), which takes the list's present size as the node's number. The
        // component is kept so that layOutPorts() can count its ports.
        _transitions.push_back({node, &component, {}, {}});
    } else if (kind != Kind::none) {
        // The cast gives both branches a common pointer type; NodeSelect and NodeMerge pointers
        // would not convert to each other.
        NodeKMEGSchedule *node =
            kind == Kind::select ? static_cast<NodeKMEGSchedule *>(new NodeSelect()) : new NodeMerge();
        vaxlor::ipxact::readWord(node->scheduler.word, component.vendorExtensions.routing_schedule);
        addNode(node, kind, position, component);
        (kind == Kind::select ? _selects : _merges).push_back({node, &component});
    } else if (_parser.isVaxlorPlace(c)) {
        const std::string &instance = _design.componentInstances[position].instanceName;
        auto *place = new Place();
        place->name = instance;
        vaxlor::ipxact::readPlace(*place, component.vendorExtensions, instance);
        // Noted before the push_back, so the number is the index that the place is about to get:
        // the first place has number 0.
        _made[position] = {Kind::place, static_cast<unsigned int>(_graph->arcs.size())};
        _graph->arcs.push_back(place);
    }
}

void IPXACT_KMEGBuilder::addNode(NodeKMEG *node, Kind kind, unsigned int position, const IPXACT_COMPONENT &component)
{
    node->name = _design.componentInstances[position].instanceName;
    vaxlor::ipxact::readWord(node->_schedule, component.vendorExtensions.schedule);
    // The node is not in its list yet, so the size is its future index: with two selects already
    // listed, the next one gets number 2.
    const std::size_t number = kind == Kind::transition ? _transitions.size()
        : kind == Kind::select                          ? _selects.size()
                                                        : _merges.size();
    _made[position] = {kind, static_cast<unsigned int>(number)};
    _graph->nodes.push_back(node);
}

// Fills `role` with pointers into the arguments, so it is valid only as long as they are. For a
// place named first and a select named second, three tries fail and the fourth gives kind select
// with firstCase false.
bool IPXACT_KMEGBuilder::roleOf(const IPXACT_DesignLookup::End &first, const IPXACT_DesignLookup::End &second,
                                const IPXACT_INTERCONNECT &interconnection, Role &role) const
{
    const auto &[firstInterface, secondInterface] = interconnection.activeInterfaces;
    // Transitions before selects and merges, the node named first before
    // the node named second.
    for (const bool transitions : {true, false}) {
        for (const bool firstCase : {true, false}) {
            const IPXACT_DesignLookup::End &nodeEnd = firstCase ? first : second;
            const IPXACT_DesignLookup::End &placeEnd = firstCase ? second : first;
            const bool takesRole = transitions ? _parser.isVaxlorNode(nodeEnd.componentIndex)
                                               : _parser.isVaxlorKMEGNode(nodeEnd.componentIndex);
            if (!takesRole || !_parser.isVaxlorPlace(placeEnd.componentIndex))
                continue;
            role = {&nodeEnd, &placeEnd, firstCase ? &firstInterface : &secondInterface,
                    nodeKind(nodeEnd.componentIndex), firstCase};
            return true;
        }
    }
    return false;
}

void IPXACT_KMEGBuilder::attach(const IPXACT_INTERCONNECT &interconnection)
{
    const IPXACT_DesignLookup::End first = _lookup.end(interconnection.activeInterfaces.first);
    const IPXACT_DesignLookup::End second = _lookup.end(interconnection.activeInterfaces.second);
    // Only wire ports with differing directions are joined; out with out, for example, is dropped
    // without a report line.
    if (first.port.transactional || second.port.transactional || first.port.direction == second.port.direction)
        return;
    Role role{};
    if (!roleOf(first, second, interconnection, role)) {
        vaxlor::ipxact::reportRoleError(signature);
        return;
    }
    // A role rests on the components alone. The positions index _made, where notFound would lie
    // outside.
    if (role.node->position == IPXACT_Parser::notFound || role.place->position == IPXACT_Parser::notFound)
        return;
    const Made node = _made[role.node->position];
    const Made place = _made[role.place->position];
    // A number counts within the list of its own kind, so it may only be used once the recorded
    // kind agrees with the role.
    if (node.kind != role.kind || place.kind != Kind::place)
        return;

    const CaseTexts &texts = role.firstCase ? firstCaseTexts : secondCaseTexts;
    reportLine(role.kind == Kind::transition ? texts.transition
                   : role.kind == Kind::select ? texts.select
                                               : texts.merge,
               node.number);
    reportLine(texts.place, place.number);
    Place *arc = _graph->arcs[place.number];
    switch (role.kind) {
    case Kind::transition:
        attachToTransition(_transitions[node.number], role, arc);
        break;
    case Kind::select:
        attachToSelect(_selects[node.number], role, arc);
        break;
    // roleOf() yields transitions, selects and merges only, so merges are what is left.
    default:
        attachToMerge(_merges[node.number], role, arc);
        break;
    }
}

// Looks for the interface's busRef among the port names, so the two must be spelled alike. Numbers
// start at 1; -1 means no such port in that direction.
int IPXACT_KMEGBuilder::portNumber(const Role &role, IPXACT_PORT::direction_t direction) const
{
    return _parser.getPortNumberByNameWithDirection(*role.node->component, role.nodeInterface->busRef, direction);
}

void IPXACT_KMEGBuilder::attachToTransition(Transition &transition, const Role &role, Place *place)
{
    if (role.node->port.direction == IPXACT_PORT::out) {
        transition.outputs.attach(portNumber(role, IPXACT_PORT::out), place);
        reportLine(" out ");
    } else {
        transition.inputs.attach(portNumber(role, IPXACT_PORT::in), place);
        reportLine(" in ");
    }
}

void IPXACT_KMEGBuilder::attachToSelect(const Router &select, const Role &role, Place *place)
{
    if (role.node->port.direction != IPXACT_PORT::out) {
        storeInSlot0(select.node->inputs, place);
        reportLine(" in ");
        return;
    }
    // The node's port is an out port, so it has a number among them.
    const auto slot = static_cast<std::size_t>(portNumber(role, IPXACT_PORT::out) - 1);
    // Port number 3 gives slot 2, which needs three elements. A second place on the same port
    // replaces the first.
    vaxlor::ipxact::growTo(select.node->outputs, slot + 1);
    select.node->outputs[slot] = place;
    reportLine(" out on index ", slot);
}

void IPXACT_KMEGBuilder::attachToMerge(const Router &merge, const Role &role, Place *place)
{
    if (role.node->port.direction == IPXACT_PORT::out) {
        storeInSlot0(merge.node->outputs, place);
        reportLine(" out ");
        return;
    }
    const int number = portNumber(role, IPXACT_PORT::in);
    // An inout port gets here as well but has no number among the in ports. Its -1 would turn into
    // a huge slot, so the place is left off this merge.
    if (number < 1) {
        std::cerr << (role.firstCase ? " No such port1_num_in for merge" : " No such port2_num_in for merge")
                  << '\n';
        return;
    }
    const auto slot = static_cast<std::size_t>(number - 1);
    vaxlor::ipxact::growTo(merge.node->inputs, slot + 1);
    merge.node->inputs[slot] = place;
    reportLine(" in on index ", slot);
}

// Runs after the last interconnection. Ports that no place came through count too, so that an
// index in a vector keeps matching a port number.
void IPXACT_KMEGBuilder::layOutPorts()
{
    using vaxlor::ipxact::countPorts;
    for (Transition &transition : _transitions) {
        NodeTransitionKMEG &node = *transition.node;
        transition.inputs.fill(node.inputs, countPorts(*transition.component, IPXACT_PORT::in), node.name, "inputs");
        transition.outputs.fill(node.outputs, countPorts(*transition.component, IPXACT_PORT::out), node.name,
                                "outputs");
    }
    for (const std::vector<Router> *routers : {&_selects, &_merges}) {
        for (const Router &router : *routers) {
            vaxlor::ipxact::growTo(router.node->inputs, countPorts(*router.component, IPXACT_PORT::in));
            vaxlor::ipxact::growTo(router.node->outputs, countPorts(*router.component, IPXACT_PORT::out));
        }
    }
}
