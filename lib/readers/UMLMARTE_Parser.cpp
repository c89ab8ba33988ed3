/*
 * Reads the activities of a loaded XMI document into plain diagram records, then builds KMEG or
 * LID graphs from them. buildActivityDiagrams must run first: the graph methods look only into
 * activityDiagrams and give null for an index it does not hold. The records hold copied text, so
 * building a graph touches no DOM node. Each graph method lets UMLActivityWiring match a node list
 * with the places, creates the graph nodes in that same order and calls connect, which pairs the
 * two lists by position.
 */
#include "readers/UMLMARTE_Parser.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TraceFlush.h"
#include "readers/UMLActivityWiring.h"

#include <iostream>
#include <optional>
#include <utility>

using xercesc::DOMNode;

namespace {

// A behavior without a type compares unequal to both names and is left out.
bool isActivity(const std::optional<std::string> &type) { return type == "uml:Activity" || type == "Activity"; }

/// Appends a new node of class K with the activity node's name.
template <typename K, typename NodeT>
K *addNode(std::vector<NodeT *> &nodes, const UMLNode &activityNode)
{
    K *node = new K;
    node->name = activityNode.name;
    nodes.push_back(node);
    return node;
}

void append(std::vector<UMLNode> &to, const std::vector<UMLNode> &from) { to.insert(to.end(), from.begin(), from.end()); }

/// Merge nodes with one outgoing id that are not selects already: a merge
/// node with one id on each side would otherwise become two graph nodes
/// that fight over the same edges.
std::vector<UMLNode> mergesOnly(const UMLActivityDiagram &diagram)
{
    std::vector<UMLNode> merges;
    for (const UMLNode &merge : diagram.getKMEGMerges()) {
        // Incoming "e1" with outgoing "e2" lands here; incoming "e1 e2" with outgoing "e3" stays a
        // merge.
        if (diagram.split(merge.incoming).size() == 1)
            std::cout << "MergeNode " << merge.id << " with one input and one output taken as a select\n";
        else
            merges.push_back(merge);
    }
    return merges;
}

} // namespace

UMLMARTE_Parser::UMLMARTE_Parser() = default;

UMLMARTE_Parser::~UMLMARTE_Parser() = default;

// Diagrams are appended, so indexes run on across calls: if the first document gives two
// activities, those of the next start at 2. A document without a root adds nothing.
void UMLMARTE_Parser::buildActivityDiagrams(unsigned int documentIndex)
{
    DOMNode *root = getRootDOMNode(documentIndex);
    if (!root)
        return;
    const vaxlor::TraceFlush flush(std::cout);
    std::vector<DOMNode *> behaviors;
    getDOMNodes(behaviors, root, "ownedBehavior");
    std::cout << "There is " << behaviors.size() << " ownedBehavior \n";
    std::vector<DOMNode *> activities;
    for (DOMNode *behavior : behaviors)
        if (isActivity(attributeValue(behavior, "xmi:type")))
            activities.push_back(behavior);
    std::cout << "There is " << activities.size() << " activity diagrams in this UML file \n";
    for (DOMNode *activity : activities)
        activityDiagrams.push_back(readActivity(activity));
}

UMLActivityDiagram UMLMARTE_Parser::readActivity(DOMNode *activity) const
{
    UMLActivityDiagram diagram;
    std::vector<DOMNode *> nodeElements;
    std::vector<DOMNode *> edgeElements;
    getDOMNodes(nodeElements, activity, "node");
    getDOMNodes(edgeElements, activity, "edge");
    std::cout << "There is " << nodeElements.size() << " nodes \n";
    diagram.nodes.reserve(nodeElements.size());
    for (const DOMNode *element : nodeElements) {
        diagram.nodes.push_back(readNode(element));
        std::cout << diagram.nodes.back().toString() << '\n';
    }
    std::cout << "There is " << edgeElements.size() << " edges \n";
    diagram.edges.reserve(edgeElements.size());
    for (DOMNode *element : edgeElements) {
        diagram.edges.push_back(readEdge(element));
        std::cout << diagram.edges.back().toString() << '\n';
    }
    return diagram;
}

UMLNode UMLMARTE_Parser::readNode(const DOMNode *element) const
{
    UMLNode node;
    readXMIAttributes(element, node);
    readAttribute(element, "incoming", node.incoming);
    readAttribute(element, "outgoing", node.outgoing);
    return node;
}

UMLEdge UMLMARTE_Parser::readEdge(DOMNode *element) const
{
    UMLEdge edge;
    readXMIAttributes(element, edge);
    readAttribute(element, "source", edge.source);
    readAttribute(element, "target", edge.target);
    if (const DOMNode *guard = getFirstDOMNode(element, "guard"))
        readXMIAttributes(guard, edge.guard);
    // The value stays text because it has two readings: a rate, parsed by the wiring, or the
    // routing word of a select or merge.
    if (const DOMNode *weight = getFirstDOMNode(element, "weight")) {
        readXMIAttributes(weight, edge.weight);
        readAttribute(weight, "value", edge.weight.value);
    }
    return edge;
}

void UMLMARTE_Parser::readXMIAttributes(const DOMNode *element, XMIBase &record)
{
    readAttribute(element, "xmi:type", record.type);
    readAttribute(element, "xmi:id", record.id);
    readAttribute(element, "name", record.name);
}

// A missing attribute leaves the field as it was, so a fresh record keeps its default.
void UMLMARTE_Parser::readAttribute(const DOMNode *element, const std::string &name, std::string &field)
{
    if (std::optional<std::string> value = attributeValue(element, name))
        field = std::move(*value);
}

// Transitions come first, then selects, then merges; graphNodes and graph->nodes must both keep
// this order, or routing words and arcs reach the wrong nodes. The new graph is handed to the
// caller, and no pointer to it is kept here.
GraphKMEG *UMLMARTE_Parser::getKMEG(unsigned int diagramIndex) const
{
    if (diagramIndex >= activityDiagrams.size())
        return nullptr;
    const vaxlor::TraceFlush flush(std::cout);
    const UMLActivityDiagram &diagram = activityDiagrams[diagramIndex];
    const std::vector<UMLNode> transitions = diagram.getNodes();
    const std::vector<UMLNode> selects = diagram.getKMEGSelects();
    const std::vector<UMLNode> merges = mergesOnly(diagram);
    std::vector<UMLNode> graphNodes = transitions;
    append(graphNodes, selects);
    append(graphNodes, merges);
    const UMLActivityWiring wiring(diagram, std::move(graphNodes));

    auto *graph = new GraphKMEG;
    for (const UMLNode &transition : transitions)
        addNode<NodeTransitionKMEG>(graph->nodes, transition);
    // routed is the position in the wiring's list, moved on once per select or merge: with 3
    // transitions and 2 selects, the selects ask for 3 and 4 and the first merge for 5.
    auto routed = static_cast<unsigned int>(transitions.size());
    for (const UMLNode &select : selects)
        addNode<NodeSelect>(graph->nodes, select)->scheduler.word.fromString(wiring.routingWord(routed++));
    for (const UMLNode &merge : merges)
        addNode<NodeMerge>(graph->nodes, merge)->scheduler.word.fromString(wiring.routingWord(routed++));
    // Must follow the creation of all nodes, because connect sizes their port vectors and skips
    // positions for which there is no node yet.
    wiring.connect(graph->nodes, graph->arcs);
    return graph;
}

// Only the nodes from getNodes become graph nodes here, so an edge between a fork and a merge node
// gives the place no producer or consumer at that end.
GraphLID *UMLMARTE_Parser::getLID(unsigned int diagramIndex) const
{
    if (diagramIndex >= activityDiagrams.size())
        return nullptr;
    const UMLActivityDiagram &diagram = activityDiagrams[diagramIndex];
    const UMLActivityWiring wiring(diagram, diagram.getNodes());
    auto *graph = new GraphLID;
    for (const UMLNode &shell : wiring.graphNodes())
        addNode<ShellNode>(graph->nodes, shell);
    wiring.connect(graph->nodes, graph->arcs);
    return graph;
}
