/*
 * Checks the records of a UML activity diagram: their text forms, the splitting of id lists, the
 * queries by node type, the searches that match edges to nodes, and the report of edge ends that
 * name no node. Two builders make nodes and edges, which a test either stores in a diagram or
 * hands to a search directly. The expected results are ordered lists or whole texts, so a changed
 * order or a lost blank fails a test just as a wrong value does.
 */
#include "readers/UMLActivityDiagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The name is derived from the id but never equal to it, so a text form that mixed up the two
// would show. The id lists hold edge ids parted by spaces.
UMLNode node(const std::string &type, const std::string &id, const std::string &incoming = "",
             const std::string &outgoing = "")
{
    UMLNode n;
    n.type = type;
    n.id = id;
    n.name = "name of " + id;
    n.incoming = incoming;
    n.outgoing = outgoing;
    return n;
}

// Name, guard and weight stay as default construction leaves them; a test that needs them sets
// them afterwards.
UMLEdge edge(const std::string &id, const std::string &source, const std::string &target)
{
    UMLEdge e;
    e.type = "uml:ControlFlow";
    e.id = id;
    e.source = source;
    e.target = target;
    return e;
}

// Keeps the order of the nodes and any duplicates, so comparing the ids checks both the choice and
// the order.
std::vector<std::string> idsOf(const std::vector<UMLNode> &nodes)
{
    std::vector<std::string> ids;
    for (const UMLNode &n : nodes)
        ids.push_back(n.id);
    return ids;
}

TEST(UMLRecords, TextFormsKeepTheirBlanksAndLineFeeds)
{
    UMLEdge e = edge("e1", "T1", "F1");
    e.name = "flow";
    e.guard.type = "uml:LiteralBoolean";
    e.guard.id = "g1";
    e.weight.type = "uml:LiteralString";
    e.weight.id = "w1";
    e.weight.value = "1(10)";
    const UMLNode n = node("uml:OpaqueAction", "T1", "e4", "e1 e2");

    // An empty record keeps its brackets, the two blanks before the name and the closing line
    // feed.
    EXPECT_EQ(XMIBase().toString(), " type: <<>> id: <<>>  name: \n");
    // The text gives outgoing before incoming, the reverse of the builder's parameters: e4 is the
    // incoming edge here.
    EXPECT_EQ(n.toString(), " type: <<uml:OpaqueAction>> id: <<T1>>  name: name of T1\n"
                            " outgoing : e1 e2  incoming : e4 ");
    EXPECT_EQ(UMLGuard().toString(), XMIBase().toString());
    EXPECT_EQ(e.weight.toString(), " type: <<uml:LiteralString>> id: <<w1>>  name: \n value: 1(10) ");
    // The edge's own fields come first, then its guard, then its weight. Two blanks part the
    // target from the guard's text: one closes the edge's part and one opens the guard's.
    EXPECT_EQ(e.toString(), " type: <<uml:ControlFlow>> id: <<e1>>  name: flow\n source: T1  target: F1 "
                            " type: <<uml:LiteralBoolean>> id: <<g1>>  name: \n"
                            " type: <<uml:LiteralString>> id: <<w1>>  name: \n value: 1(10) ");

    // The editor holds records through the base class: the text must follow
    // the dynamic type.
    const std::unique_ptr<XMIBase> held = std::make_unique<UMLNode>(n);
    EXPECT_EQ(held->toString(), n.toString());

    UMLActivityDiagram diagram;
    // Both headings are written even when there is nothing to list under them.
    EXPECT_EQ(diagram.toString(), "Nodes\nEdges\n");
    diagram.nodes = {n, n};
    diagram.edges = {e};
    // The same node stored twice is written twice. A node's text ends in a blank without a line
    // feed, so the next heading continues on that line.
    EXPECT_EQ(diagram.toString(),
              "Nodes\nNode:\n" + n.toString() + "Node:\n" + n.toString() + "Edges\nEdge:\n" + e.toString());
}

TEST(UMLRecords, SplitCutsIdListsAtSpacesOnly)
{
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // Runs of spaces, also at either end, yield no empty ids. Tabs and line feeds do not separate:
    // "e1\ne2 e3" gives two ids, the first with the line feed inside.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"e1", {"e1"}},
        {"  e1   e2  ", {"e1", "e2"}},
        {"e1 e2 ", {"e1", "e2"}},
        {"e1\te2", {"e1\te2"}},
        {"e1\ne2 e3", {"e1\ne2", "e3"}},
    };
    const UMLActivityDiagram diagram;
    for (const Case &c : cases)
        EXPECT_EQ(diagram.split(c.text), c.ids) << '"' << c.text << '"';
}

TEST(UMLRecords, KindQueriesMatchWholeTypesInDocumentOrder)
{
    UMLActivityDiagram diagram;
    // The second and third nodes miss the action type by case and by prefix. The merge nodes cover
    // the counts of incoming and outgoing ids: one and two, two and one, one and one, two and two,
    // none and none.
    diagram.nodes = {
        node("uml:OpaqueAction", "T1"),
        node("uml:opaqueAction", "lowercase"),
        node("OpaqueAction", "unprefixed"),
        node("uml:ForkNode", "F1"),
        node("uml:InitialNode", "I1"),
        node("uml:MergeNode", "select", " e1 ", "e2 e3"),
        node("uml:MergeNode", "merge", "e4 e5", "e6"),
        node("uml:MergeNode", "both", "e7", "e8"),
        node("uml:MergeNode", "neither", "e9 e10", "e11 e12"),
        node("uml:MergeNode", "empty"),
        node("uml:OpaqueAction", "T2"),
        node("uml:ForkNode", "F2"),
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(idsOf(diagram.getNodes()), (Ids{"T1", "T2"}));
    EXPECT_EQ(idsOf(diagram.getPlaces()), (Ids{"F1", "F2"}));
    EXPECT_EQ(idsOf(diagram.initials()), (Ids{"I1"}));
    // One incoming id makes a merge node a select, and one outgoing id makes it a merge, so a node
    // with one of each is in both lists. The blanks around " e1 " do not count as ids, and an
    // empty list does not count as one.
    EXPECT_EQ(idsOf(diagram.getKMEGSelects()), (Ids{"select", "both"}));
    EXPECT_EQ(idsOf(diagram.getKMEGMerges()), (Ids{"merge", "both"}));
    // Copies: the records carry every field along.
    EXPECT_EQ(diagram.getKMEGSelects()[0].outgoing, "e2 e3");
}

TEST(UMLRecords, MatchingQueriesSearchTheGivenVector)
{
    UMLActivityDiagram diagram;
    const std::vector<UMLNode> nodes = {node("uml:OpaqueAction", "A"), node("uml:ForkNode", "F"),
                                        node("uml:OpaqueAction", "F")};
    const std::vector<UMLEdge> edges = {edge("e0", "A", "F"), edge("e1", "F", "A"), edge("e2", "A", "F"),
                                        edge("e3", "X", "Y")};

    // The input node is the edge's source and the output node its target. The id F is at positions
    // 1 and 2, and the first match is returned.
    EXPECT_EQ(diagram.getInputNode(nodes, edges[1]), std::make_pair(true, 1u));
    EXPECT_EQ(diagram.getOutputNode(nodes, edges[0]), std::make_pair(true, 1u));
    EXPECT_EQ(diagram.getInputNode(nodes, edges[0]), std::make_pair(true, 0u));
    // A failed search also gives position 0, so the position means something only when the flag is
    // true.
    EXPECT_EQ(diagram.getInputNode(nodes, edges[3]), std::make_pair(false, 0u));
    // The position counts within the vector passed in: the node at position 2 above is found at 0
    // here.
    EXPECT_EQ(diagram.getOutputNode({nodes[2]}, edges[0]), std::make_pair(true, 0u));

    using Positions = std::pair<bool, std::vector<unsigned int>>;
    // Unlike the node searches, these collect every match: e0 and e2 both run from A to F.
    EXPECT_EQ(diagram.getInputEdges(edges, nodes[1]), (Positions{true, {0, 2}}));
    EXPECT_EQ(diagram.getOutputEdges(edges, nodes[0]), (Positions{true, {0, 2}}));
    // Y is only ever a target, so it has no output edges, although the next check finds its input
    // edge.
    EXPECT_EQ(diagram.getOutputEdges(edges, node("uml:ForkNode", "Y")), (Positions{false, {}}));
    EXPECT_EQ(diagram.getInputEdges({edges[3]}, node("uml:ForkNode", "Y")), (Positions{true, {0}}));
    // The diagram's own members take no part.
    EXPECT_TRUE(diagram.nodes.empty());
}

TEST(UMLRecords, DanglingReferencesAreTheEdgeEndsThatNameNoNode)
{
    UMLActivityDiagram diagram;
    diagram.nodes = {node("uml:OpaqueAction", "A"), node("uml:ForkNode", "F"), node("uml:InitialNode", "I")};
    diagram.edges = {edge("e0", "A", "F"), edge("e1", "F", "B"), edge("e2", "I", "F"), edge("e3", "X", "Y"),
                     edge("e4", "", "A")};
    // Ids are whole, case-sensitive texts; an empty end names nothing.
    diagram.edges.push_back(edge("e5", "a", "F"));
    // The lines follow the order of the edges, the source before the target when both ends dangle,
    // as for e3. The empty source of e4 gives no line.
    const std::vector<std::string> expected = {
        "edge \"e1\": its target \"B\" is no node of the activity",
        "edge \"e3\": its source \"X\" is no node of the activity",
        "edge \"e3\": its target \"Y\" is no node of the activity",
        "edge \"e5\": its source \"a\" is no node of the activity",
    };
    EXPECT_EQ(diagram.danglingReferences(), expected);
    // Cuts the list to e0, e1 and e2, then takes out e1, which leaves only edges whose two ends
    // are known.
    diagram.edges.resize(3);
    diagram.edges.erase(diagram.edges.begin() + 1);
    EXPECT_TRUE(diagram.danglingReferences().empty());
}

} // namespace
