/*
 * Answers questions about one activity by scanning its flat node and edge vectors; nothing is
 * indexed or cached, so a change to either vector shows in the next call. The kind queries filter
 * the diagram's own nodes through nodesWhere and hand back copies. The matching queries scan the
 * vector the caller passes and give positions, which hold only for that vector in its present
 * order. The select and merge queries rely on split to count the ids on one side of a node.
 */
#include "readers/UMLActivityDiagram.h"

#include <string_view>
#include <unordered_set>

namespace {

const std::string opaqueActionType = "uml:OpaqueAction";
const std::string forkNodeType = "uml:ForkNode";
const std::string initialNodeType = "uml:InitialNode";
const std::string mergeNodeType = "uml:MergeNode";

// Stops at the first match, so among nodes sharing an id the earliest wins.
template <typename Matches>
std::pair<bool, unsigned int> firstNodeWhere(const std::vector<UMLNode> &nodes, Matches &&matches)
{
    for (unsigned int i = 0; i < nodes.size(); ++i)
        if (matches(nodes[i]))
            return {true, i};
    return {false, 0};
}

template <typename Matches>
std::pair<bool, std::vector<unsigned int>> edgesWhere(const std::vector<UMLEdge> &edges, Matches &&matches)
{
    std::vector<unsigned int> found;
    for (unsigned int i = 0; i < edges.size(); ++i)
        if (matches(edges[i]))
            found.push_back(i);
    return {!found.empty(), found};
}

} // namespace

UMLActivityDiagram::~UMLActivityDiagram() = default;

std::string UMLActivityDiagram::toString() const
{
    std::string text = "Nodes\n";
    for (const UMLNode &node : nodes)
        text += "Node:\n" + node.toString();
    text += "Edges\n";
    for (const UMLEdge &edge : edges)
        text += "Edge:\n" + edge.toString();
    return text;
}

template <typename Test>
std::vector<UMLNode> UMLActivityDiagram::nodesWhere(Test &&test) const
{
    std::vector<UMLNode> found;
    for (const UMLNode &node : nodes)
        if (test(node))
            found.push_back(node);
    return found;
}

// Both ends of an edge are checked on their own: with only node n1 present, an edge from n1 to n9
// gives one text, and an edge from n8 to n9 gives two, the source first.
std::vector<std::string> UMLActivityDiagram::danglingReferences() const
{
    // The views point into the id strings of nodes, so no id is copied; they stay valid because
    // nodes does not change while the set is in use.
    std::unordered_set<std::string_view> ids;
    for (const UMLNode &node : nodes)
        ids.insert(node.id);
    std::vector<std::string> found;
    for (const UMLEdge &edge : edges) {
        for (const auto &[side, end] : {std::pair{"source", &edge.source}, std::pair{"target", &edge.target}}) {
            if (!end->empty() && ids.count(*end) == 0)
                found.push_back("edge \"" + edge.id + "\": its " + side + " \"" + *end + "\" is no node of the activity");
        }
    }
    return found;
}

std::vector<UMLNode> UMLActivityDiagram::getNodes() const
{
    return nodesWhere([](const UMLNode &node) { return node.type == opaqueActionType; });
}

std::vector<UMLNode> UMLActivityDiagram::getPlaces() const
{
    return nodesWhere([](const UMLNode &node) { return node.type == forkNodeType; });
}

std::vector<UMLNode> UMLActivityDiagram::initials() const
{
    return nodesWhere([](const UMLNode &node) { return node.type == initialNodeType; });
}

std::vector<UMLNode> UMLActivityDiagram::getKMEGSelects() const
{
    // An empty incoming list splits into no pieces, so a merge node with no incoming id is not a
    // select.
    return nodesWhere(
        [this](const UMLNode &node) { return node.type == mergeNodeType && split(node.incoming).size() == 1; });
}

std::vector<UMLNode> UMLActivityDiagram::getKMEGMerges() const
{
    return nodesWhere(
        [this](const UMLNode &node) { return node.type == mergeNodeType && split(node.outgoing).size() == 1; });
}

std::pair<bool, unsigned int> UMLActivityDiagram::getInputNode(const std::vector<UMLNode> &candidates,
                                                               const UMLEdge &edge) const
{
    return firstNodeWhere(candidates, [&](const UMLNode &node) { return node.id == edge.source; });
}

std::pair<bool, unsigned int> UMLActivityDiagram::getOutputNode(const std::vector<UMLNode> &candidates,
                                                                const UMLEdge &edge) const
{
    return firstNodeWhere(candidates, [&](const UMLNode &node) { return node.id == edge.target; });
}

std::pair<bool, std::vector<unsigned int>> UMLActivityDiagram::getInputEdges(const std::vector<UMLEdge> &candidates,
                                                                             const UMLNode &node) const
{
    return edgesWhere(candidates, [&](const UMLEdge &edge) { return edge.target == node.id; });
}

std::pair<bool, std::vector<unsigned int>> UMLActivityDiagram::getOutputEdges(const std::vector<UMLEdge> &candidates,
                                                                              const UMLNode &node) const
{
    return edgesWhere(candidates, [&](const UMLEdge &edge) { return edge.source == node.id; });
}

// Gathers characters until a blank ends the piece: " e1  e2" gives e1 and e2, as the leading and
// the doubled blank meet an empty piece and add nothing.
std::vector<std::string> UMLActivityDiagram::split(const std::string &text) const
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text) {
        if (c != ' ') {
            piece += c;
        } else if (!piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // A last id with no blank after it is still waiting here.
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}
