#ifndef VAXLOR_READERS_UMLACTIVITYDIAGRAM_H
#define VAXLOR_READERS_UMLACTIVITYDIAGRAM_H

#include "readers/UMLEdge.h"
#include "readers/UMLNode.h"

#include <string>
#include <utility>
#include <vector>

/// One UML activity as read: every node and edge element in document order,
/// uninterpreted. The graph builders ask the queries below which nodes are
/// computations, places, initial tokens, selects and merges, and which
/// edges and nodes meet. Kinds are told by the exact type text; ids are
/// compared as whole texts.
class UMLActivityDiagram {
public:
    UMLActivityDiagram() = default;
    UMLActivityDiagram(const UMLActivityDiagram &) = default;
    UMLActivityDiagram &operator=(const UMLActivityDiagram &) = default;
    virtual ~UMLActivityDiagram();

    std::string toString() const;

    /// "uml:OpaqueAction" nodes: computations.
    std::vector<UMLNode> getNodes() const;
    /// "uml:ForkNode" nodes: places.
    std::vector<UMLNode> getPlaces() const;
    /// "uml:InitialNode" nodes: one initial token on each place they feed.
    std::vector<UMLNode> initials() const;
    /// "uml:MergeNode" nodes with exactly one incoming id.
    std::vector<UMLNode> getKMEGSelects() const;
    /// "uml:MergeNode" nodes with exactly one outgoing id. A merge node with
    /// one id on both sides is also a select.
    std::vector<UMLNode> getKMEGMerges() const;

    // The four matching queries search the vector they are given, not the
    // diagram, and answer positions in it. The flag tells a miss apart from
    // a match at position 0.
    /// The first node whose id is the edge's source.
    std::pair<bool, unsigned int> getInputNode(const std::vector<UMLNode> &nodes, const UMLEdge &edge) const;
    /// The first node whose id is the edge's target.
    std::pair<bool, unsigned int> getOutputNode(const std::vector<UMLNode> &nodes, const UMLEdge &edge) const;
    /// Every edge that enters the node, ascending.
    std::pair<bool, std::vector<unsigned int>> getInputEdges(const std::vector<UMLEdge> &edges,
                                                             const UMLNode &node) const;
    /// Every edge that leaves the node, ascending.
    std::pair<bool, std::vector<unsigned int>> getOutputEdges(const std::vector<UMLEdge> &edges,
                                                              const UMLNode &node) const;
    /// One text per edge end that names a node id the activity does not
    /// hold, in edge order; an empty end names nothing. The builders join
    /// places to nodes through these ends, so such an edge would be dropped
    /// without a word.
    std::vector<std::string> danglingReferences() const;

    /// The ids of an "incoming" or "outgoing" list: the pieces between
    /// blanks (the space character only), without empty pieces.
    std::vector<std::string> split(const std::string &text) const;

    std::vector<UMLNode> nodes;
    std::vector<UMLEdge> edges;

private:
    template <typename Test>
    std::vector<UMLNode> nodesWhere(Test &&test) const;
};

#endif
