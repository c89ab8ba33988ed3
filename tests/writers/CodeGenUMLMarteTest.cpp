/*
 * Checks the pieces that CodeGenUMLMarte puts together: names, node elements, flow elements and
 * the fixed frame around them. An object is named by the position of its first occurrence in its
 * vector, and a flow by its two ends, so the same id ties the incoming and outgoing lists of the
 * nodes to the edge elements. Guards and weights share one running number over all flows, first
 * those of the nodes, then those of the initial tokens. The helpers rebuild the expected elements
 * from positions and numbers, and the last tests go through setMode() to check complete documents.
 */
#include "writers/CodeGenUMLMarte.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using vaxlor::test::WriterSamples;

// The writer is new and has neither graph nor mode: generateNodes() works from the two vectors it
// is given. The same holds for generateEdges() below.
template <typename G>
std::string nodesText(const G &graph)
{
    return CodeGenUMLMarte().generateNodes(graph.nodes, graph.arcs);
}

template <typename G>
std::string edgesText(const G &graph)
{
    return CodeGenUMLMarte().generateEdges(graph.nodes, graph.arcs);
}

// getline() yields no extra entry for the line break at the end of a text, so the indexes and
// counts match the written lines.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The lines of text that begin with start.
std::vector<std::string> linesStarting(const std::string &text, const std::string &start)
{
    std::vector<std::string> found;
    for (const std::string &line : linesOf(text))
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    return found;
}

/// The value attributes of the weight elements, each with its id.
std::vector<std::string> weights(const std::string &text)
{
    std::vector<std::string> found;
    for (const std::string &line : linesStarting(text, "    <weight ")) {
        // Both offsets are 7, the length of _weight and of value=" alike. A line with id _weight0
        // and value 4 becomes "0=4".
        const std::size_t id = line.find("_weight") + 7;
        const std::size_t value = line.find("value=\"") + 7;
        found.push_back(line.substr(id, line.find('"', id) - id) + "=" +
                        line.substr(value, line.find('"', value) - value));
    }
    return found;
}

// A flow of any kind carries this element, so counting guards counts flows even where no weight is
// written.
std::string guard(unsigned int n)
{
    return "    <guard xmi:type=\"uml:LiteralString\" xmi:id=\"_guard" + std::to_string(n) + "\" name=\"guard" +
           std::to_string(n) + "\"/>\n";
}

/// The expected flow between a node and a place ("" for an unconnected
/// port), with a weight element when a weight is given.
std::string nodeFlow(bool input, const std::string &node, const std::string &place, unsigned int n,
                     const std::string &weight)
{
    // An unconnected port has an empty source or target, not a lone underscore. Its name keeps the
    // gap: an input of Node0 is called From_ToNode0.
    const std::string placeId = place.empty() ? "" : "_" + place;
    const std::string name = input ? "From" + place + "_To" + node : "From" + node + "_To" + place;
    std::string text = std::string(input ? "<!-- node inputs -->\n" : "<!-- node outputs -->\n") +
                       "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"_" + name + "\"  name=\"" + name +
                       "\" source=\"" + (input ? placeId : "_" + node) + "\" target=\"" +
                       (input ? "_" + node : placeId) + "\">\n" + guard(n);
    if (!weight.empty())
        text += "    <weight xmi:type=\"uml:LiteralString\" xmi:id=\"_weight" + std::to_string(n) +
                "\" name=\"Weight\" value=\"" + weight + "\"/>\n";
    return text + "  </edge>\n";
}

// The arguments of the two wrappers follow the direction of the flow: place before node for an
// input, node before place for an output.
std::string inputFlow(const std::string &place, const std::string &node, unsigned int n,
                      const std::string &weight = "")
{
    return nodeFlow(true, node, place, n, weight);
}

std::string outputFlow(const std::string &node, const std::string &place, unsigned int n,
                       const std::string &weight = "")
{
    return nodeFlow(false, node, place, n, weight);
}

/// The expected flow from initial node k of the arc at p to place q.
std::string tokenFlow(unsigned int p, unsigned int k, unsigned int q, unsigned int n)
{
    const std::string name = "FromInitialPlace" + std::to_string(p) + "_Token" + std::to_string(k) + "_ToPlace" +
                             std::to_string(q);
    return "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"_" + name + "\" name=\"" + name + "\" source=\"_InitialPlace" +
           std::to_string(p) + "_Token" + std::to_string(k) + "\" target=\"_Place" + std::to_string(q) + "\">\n" +
           guard(n) + "  </edge>\n";
}

TEST(CodeGenUMLMarteNames, PrefixAndFirstPositionOrNothing)
{
    // twin has the contents of a but is not in any vector.
    Place a, b, other, twin;
    // Holds a twice and null twice, so that a search that returned a later match would be noticed:
    // a must be 0, not 3, and null must be 1, not 4.
    const std::vector<Place *> places = {&a, nullptr, &b, &a, nullptr};
    std::vector<Place *> eleven(10, &other);
    // b lands at index 10, which checks a number with two digits.
    eleven.push_back(&b);
    struct Case {
        // The cases refer to the vectors without copying them. This is why even the empty one is a
        // named object that lives as long as the list.
        const std::vector<Place *> &objects;
        const Place *object;
        std::string prefix;
        std::string name;
    };
    const std::vector<Place *> empty;
    // Objects are compared by address, so twin is not found and gives an empty name without the
    // prefix. A null object is searched like any other: it takes the position of the first null
    // entry, or nothing in an empty vector.
    const std::vector<Case> cases = {
        {places, &a, "Place", "Place0"},
        {places, &b, "Node", "Node2"},
        {eleven, &b, "Place", "Place10"},
        {eleven, &other, "x", "x0"},
        {places, &twin, "Place", ""},
        {empty, &a, "Place", ""},
        {places, nullptr, "_Place", "_Place1"},
        {empty, nullptr, "Place", ""},
        {places, &b, "", "2"},
    };
    const CodeGenUMLMarte writer;
    for (const Case &c : cases)
        EXPECT_EQ(writer.getName(c.objects, c.object, c.prefix), c.name) << c.prefix << " " << c.name;
}

TEST(CodeGenUMLMarteNodes, AMarkedRingListsEveryFlowOnBothEnds)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    NodeMG *b = f.add<NodeMG>("B");
    f.connect(a, b, 0);
    f.connect(b, a, 2);
    // Place1 holds two tokens, so two initial nodes appear, and their flows follow that of Node1
    // in its incoming list. Place0 has none and is fed by Node0 alone. A blank follows each id in
    // these lists, including the last.
    EXPECT_EQ(nodesText(f.graph),
              "<!-- Generated Computation Nodes -->\n"
              "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"_Node0\" name=\"Node0\" outgoing=\"_FromNode0_ToPlace0 \" "
              "incoming=\"_FromPlace1_ToNode0 \"/>\n"
              "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"_Node1\" name=\"Node1\" outgoing=\"_FromNode1_ToPlace1 \" "
              "incoming=\"_FromPlace0_ToNode1 \"/>\n"
              "<!-- Generated Initial Nodes -->\n"
              "<node xmi:type=\"uml:InitialNode\" xmi:id=\"_InitialPlace1_Token0\" name=\"InitialPlace1_Token0\" "
              "outgoing=\"_FromInitialPlace1_Token0_ToPlace1\" />\n"
              "<node xmi:type=\"uml:InitialNode\" xmi:id=\"_InitialPlace1_Token1\" name=\"InitialPlace1_Token1\" "
              "outgoing=\"_FromInitialPlace1_Token1_ToPlace1\" />\n"
              "<!-- Generated Places Nodes -->\n"
              "<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place0\" name=\"Place0\" outgoing=\"_FromPlace0_ToNode1 \" "
              "incoming=\"_FromNode0_ToPlace0 \"/>\n"
              "<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place1\" name=\"Place1\" outgoing=\"_FromPlace1_ToNode0 \" "
              "incoming=\"_FromNode1_ToPlace1 _FromInitialPlace1_Token0_ToPlace1 "
              "_FromInitialPlace1_Token1_ToPlace1 \"/>\n");
}

TEST(CodeGenUMLMarteNodes, AnEmptyGraphHasTheThreeCommentLines)
{
    EXPECT_EQ(nodesText(GraphKMEG()), "<!-- Generated Computation Nodes -->\n"
                                      "<!-- Generated Initial Nodes -->\n"
                                      "<!-- Generated Places Nodes -->\n");
    // Unlike the nodes, the flows have no comment line of their own when there is nothing to
    // write.
    EXPECT_EQ(edgesText(GraphKMEG()), "");
}

TEST(CodeGenUMLMarteNodes, SelectsAndMergesAreMergeNodesNamedAfterTheirClass)
{
    struct Case {
        bool select;
        std::string line;
    };
    // The class changes the element type and the name, but the id remains _Node2. Flows refer to
    // the id, so they need not know the class of the node.
    const std::vector<Case> cases = {
        {true, "<node xmi:type=\"uml:MergeNode\" xmi:id=\"_Node2\" name=\"Select2\" "
               "outgoing=\"_FromNode2_ToPlace3 _FromNode2_ToPlace4 \" incoming=\"_FromPlace2_ToNode2 \"/>"},
        {false, "<node xmi:type=\"uml:MergeNode\" xmi:id=\"_Node2\" name=\"Merge2\" "
                "outgoing=\"_FromNode2_ToPlace3 _FromNode2_ToPlace4 \" incoming=\"_FromPlace2_ToNode2 \"/>"},
    };
    for (const Case &c : cases) {
        GraphFixture<GraphKMEG> f;
        f.add<NodeTransitionKMEG>("t0");
        f.add<NodeTransitionKMEG>("t1");
        NodeKMEG *routing = c.select ? static_cast<NodeKMEG *>(f.add<NodeSelect>("s"))
                                     : static_cast<NodeKMEG *>(f.add<NodeMerge>("m"));
        // The arcs are added without connect(), which leaves the transitions without ports and
        // lets the routing node be wired by hand to positions 2, 3 and 4.
        for (int k = 0; k < 5; ++k)
            f.graph.arcs.push_back(f.arcs().add());
        routing->inputs = {f.graph.arcs[2]};
        routing->outputs = {f.graph.arcs[3], f.graph.arcs[4]};
        const std::vector<std::string> lines = linesOf(nodesText(f.graph));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"_Node0\" name=\"Node0\"/>");
        EXPECT_EQ(lines[3], c.line);
    }
}

TEST(CodeGenUMLMarteNodes, UnconnectedPortsKeepTheirSlotWithAnEmptyPlaceName)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    NodeMG *b = f.add<NodeMG>("B");
    f.connect(a, b, 0);
    // The outputs of a are now null and Place0, and its single input is null. The empty slots
    // still take part in the lists and in the numbering.
    a->outputs.insert(a->outputs.begin(), nullptr);
    a->inputs.push_back(nullptr);
    f.graph.arcs.push_back(f.arcs().add());
    const std::string text = nodesText(f.graph);
    EXPECT_NE(text.find("name=\"Node0\" outgoing=\"_FromNode0_To _FromNode0_ToPlace0 \" "
                        "incoming=\"_From_ToNode0 \"/>\n"),
              std::string::npos)
        << text;
    // A place that no node holds and that has no tokens lists no flow.
    EXPECT_NE(text.find("<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place1\" name=\"Place1\"/>\n"), std::string::npos)
        << text;
    // Inputs come before outputs within a node: the empty input of Node0 is 0, its outputs are 1
    // and 2, and the input of Node1 goes on with 3.
    EXPECT_EQ(edgesText(f.graph), inputFlow("", "Node0", 0) + outputFlow("Node0", "", 1) +
                                      outputFlow("Node0", "Place0", 2) + inputFlow("Place0", "Node1", 3));
}

TEST(CodeGenUMLMarteNodes, RepeatedSlotsAndObjectsAreListedOncePerOccurrence)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    Place *loop = f.connect(a, a, 0);
    a->inputs.push_back(loop);
    Place *fed = f.arcs().add(1);
    // The same place is held at positions 1 and 2, and below the same node at positions 0 and 1.
    // Both are written twice under the name of their first position.
    f.graph.arcs.push_back(fed);
    f.graph.arcs.push_back(fed);
    f.graph.nodes.push_back(a);
    const std::string text = nodesText(f.graph);
    const std::string node = "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"_Node0\" name=\"Node0\" "
                             "outgoing=\"_FromNode0_ToPlace0 \" "
                             "incoming=\"_FromPlace0_ToNode0 _FromPlace0_ToNode0 \"/>";
    const std::string fork = "<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place1\" name=\"Place1\" incoming=\"";
    // Place0 lists four outgoing flows, two input slots for each of the two occurrences of the
    // node, and two incoming ones from its single output slot.
    EXPECT_EQ(linesStarting(text, "<node xmi:type=\"uml:OpaqueAction\""), std::vector<std::string>(2, node));
    EXPECT_EQ(linesStarting(text, "<node xmi:type=\"uml:ForkNode\""),
              (std::vector<std::string>{
                  "<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place0\" name=\"Place0\" outgoing=\"_FromPlace0_ToNode0 "
                  "_FromPlace0_ToNode0 _FromPlace0_ToNode0 _FromPlace0_ToNode0 \" incoming=\"_FromNode0_ToPlace0 "
                  "_FromNode0_ToPlace0 \"/>",
                  fork + "_FromInitialPlace1_Token0_ToPlace1 \"/>",
                  fork + "_FromInitialPlace2_Token0_ToPlace1 \"/>",
              }));
    EXPECT_EQ(linesStarting(text, "<node xmi:type=\"uml:InitialNode\""),
              (std::vector<std::string>{
                  "<node xmi:type=\"uml:InitialNode\" xmi:id=\"_InitialPlace1_Token0\" name=\"InitialPlace1_Token0\" "
                  "outgoing=\"_FromInitialPlace1_Token0_ToPlace1\" />",
                  "<node xmi:type=\"uml:InitialNode\" xmi:id=\"_InitialPlace2_Token0\" name=\"InitialPlace2_Token0\" "
                  "outgoing=\"_FromInitialPlace2_Token0_ToPlace1\" />",
              }));
    const std::string edges = edgesText(f.graph);
    // The node is visited twice with three flows, which uses numbers 0 to 5. The token of the
    // repeated place then gives flows 6 and 7, the last one from InitialPlace2 to Place1.
    EXPECT_EQ(linesStarting(edges, "    <guard").size(), 8u);
    EXPECT_NE(edges.find(tokenFlow(2, 0, 1, 7)), std::string::npos) << edges;
}

TEST(CodeGenUMLMarteNodes, PositionsAndTokenNumbersHaveNoLeadingZeros)
{
    GraphFixture<GraphMG> f;
    for (int i = 0; i < 11; ++i)
        f.add<NodeMG>("n");
    // Eleven tokens end with Token10. The input of Node0 and the output of Node10 use numbers 0
    // and 1, so token 10 gets number 12.
    f.connect(f.graph.nodes[10], f.graph.nodes[0], 11);
    const std::string text = nodesText(f.graph);
    EXPECT_NE(text.find("xmi:id=\"_Node10\" name=\"Node10\" outgoing=\"_FromNode10_ToPlace0 \"/>"), std::string::npos);
    EXPECT_NE(text.find("xmi:id=\"_InitialPlace0_Token10\" name=\"InitialPlace0_Token10\""), std::string::npos);
    EXPECT_NE(edgesText(f.graph).find(tokenFlow(0, 10, 0, 12)), std::string::npos);
}

TEST(CodeGenUMLMarteNodes, TokenCountsFollowTheExactArcClass)
{
    // A class derived from a place is none of the arc kinds: its fork node
    // is written, but no token.
    struct DerivedPlace : Place {};
    DerivedPlace derived;
    derived.setInitialTokens(2);
    PlaceCapacity capacity;
    capacity.setInitialTokens(1);
    // The current count is set apart from the initial count of 1. The single initial node expected
    // below shows that a place with capacity is written with its initial tokens.
    capacity.setTokens(5);
    GraphMG mg;
    mg.arcs = {&derived, &capacity};
    const std::string places = nodesText(mg) + edgesText(mg);
    EXPECT_EQ(linesStarting(places, "<node xmi:type=\"uml:InitialNode\"").size(), 1u) << places;
    EXPECT_NE(places.find("xmi:id=\"_InitialPlace1_Token0\""), std::string::npos);
    EXPECT_NE(places.find("<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place0\" name=\"Place0\"/>"), std::string::npos);
    EXPECT_EQ(linesStarting(places, "<edge ").size(), 1u);

    // A relay station starts from its current tokens.
    RelayStation two;
    two.tokens = 2;
    RelayStation none;
    // Has initial tokens but no current ones, so InitialPlace0 must not appear. This is the
    // opposite of the rule for places.
    none.initialTokens = 3;
    GraphLID lid;
    lid.arcs = {&none, &two};
    const std::string stations = nodesText(lid) + edgesText(lid);
    EXPECT_EQ(linesStarting(stations, "<node xmi:type=\"uml:InitialNode\"").size(), 2u) << stations;
    EXPECT_NE(stations.find("xmi:id=\"_InitialPlace1_Token1\""), std::string::npos);
    EXPECT_EQ(stations.find("InitialPlace0"), std::string::npos);
    EXPECT_NE(stations.find("<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place1\" name=\"Place1\" incoming=\""
                            "_FromInitialPlace1_Token0_ToPlace1 _FromInitialPlace1_Token1_ToPlace1 \"/>"),
              std::string::npos);
    EXPECT_EQ(linesStarting(stations, "<edge ").size(), 2u);
}

TEST(CodeGenUMLMarteEdges, FlowsRunInNodeThenSlotOrderAndTokensLast)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    // Sits between the other two without ports. It moves B to Node2 but uses up no flow number.
    f.add<NodeMG>("C");
    NodeMG *b = f.add<NodeMG>("B");
    f.connect(a, b, 1);
    f.connect(b, a, 0);
    // A consumes from place 1 and produces into place 0.
    EXPECT_EQ(edgesText(f.graph), inputFlow("Place1", "Node0", 0) + outputFlow("Node0", "Place0", 1) +
                                      inputFlow("Place0", "Node2", 2) + outputFlow("Node2", "Place1", 3) +
                                      tokenFlow(0, 0, 0, 4));
}

TEST(CodeGenUMLMarteEdges, TokenFlowsGoOnWithTheNumbersOfTheNodeFlows)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    a->inputs.assign(3, nullptr);
    a->outputs.assign(2, nullptr);
    // A place without tokens writes no flow, so the token flows start with place 1. The five
    // unconnected slots of the node have used numbers 0 to 4.
    f.graph.arcs.push_back(f.arcs().add(0));
    f.graph.arcs.push_back(f.arcs().add(2));
    EXPECT_EQ(edgesText(f.graph), inputFlow("", "Node0", 0) + inputFlow("", "Node0", 1) + inputFlow("", "Node0", 2) +
                                      outputFlow("Node0", "", 3) + outputFlow("Node0", "", 4) + tokenFlow(1, 0, 1, 5) +
                                      tokenFlow(1, 1, 1, 6));
}

TEST(CodeGenUMLMarteEdges, WeightsCarryRatesAndRoutingWordsUnderTheFlowNumber)
{
    GraphFixture<GraphSDF> sdf;
    NodeSDF *source = sdf.add<NodeSDF>("s");
    NodeSDF *sink = sdf.add<NodeSDF>("t");
    // The last two arguments are the rate that the first node produces and the rate that the
    // second consumes.
    sdf.connect(source, sink, 0, 5, 2);
    sdf.connect(source, sink, 0, 0, 3);
    sdf.connect(sink, source, 0, UINT_MAX, 4);
    // s consumes 4 and produces 5 and 0; t consumes 2 and 3 and produces the
    // largest rate.
    EXPECT_EQ(weights(edgesText(sdf.graph)),
              (std::vector<std::string>{"0=4", "1=5", "2=0", "3=2", "4=3", "5=4294967295"}));

    GraphFixture<GraphUniformSDFCapacity> uniform;
    auto *u = uniform.add<NodeUniformSDFCapacity>("u");
    auto *v = uniform.add<NodeUniformSDFCapacity>("v");
    v->weight = 12;
    uniform.connect(u, v, 0);
    // Here the weight belongs to the node and not to a slot: u keeps its default of 1, and v
    // writes 12.
    EXPECT_EQ(weights(edgesText(uniform.graph)), (std::vector<std::string>{"0=1", "1=12"}));

    // Numbers skip the flows of the transition, which carry no weight.
    GraphFixture<GraphKMEG> kmeg;
    auto *select = kmeg.add<NodeSelect>("s");
    NodeKMEG *t = kmeg.add<NodeTransitionKMEG>("t");
    auto *merge = kmeg.add<NodeMerge>("m");
    merge->scheduler.word.fromString("1(01)");
    kmeg.connect(merge, select, 0);
    kmeg.connect(select, t, 0);
    kmeg.connect(select, merge, 0);
    kmeg.connect(t, merge, 0);
    const std::string text = edgesText(kmeg.graph);
    // The select has numbers 0 to 2 and repeats its word on each flow, written as () when unset.
    // The transition takes 3 and 4 without a weight, and the merge goes on with 5 to 7.
    EXPECT_EQ(weights(text), (std::vector<std::string>{"0=()", "1=()", "2=()", "5=1(01)", "6=1(01)", "7=1(01)"}));
    EXPECT_EQ(linesStarting(text, "    <guard").size(), 8u);
}

TEST(CodeGenUMLMarteEdges, OnlyTheExactWeightedClassesWriteWeights)
{
    // Inherits the rates of its base, but the class is matched exactly, so its flow is written
    // without a weight.
    struct DerivedSDF : NodeSDF {};
    GraphSDF sdf;
    DerivedSDF derived;
    Place place;
    derived.outputs = {&place};
    derived.outputWeights = {3};
    sdf.nodes = {&derived};
    sdf.arcs = {&place};
    EXPECT_EQ(weights(edgesText(sdf)), std::vector<std::string>());

    GraphFixture<GraphLID> lid;
    NodeLI *shell = lid.add<ShellNode>("s");
    NodeLI *wire = lid.add<TransportationNode>("w");
    lid.connect(shell, wire, 1);
    GraphFixture<GraphMGCapacity> mg;
    NodeMGCapacity *n = mg.add<NodeMGCapacity>("n");
    mg.connect(n, n, 1);
    const std::string texts = edgesText(lid.graph) + edgesText(mg.graph);
    EXPECT_EQ(texts.find("<weight"), std::string::npos);
    // Both graphs have one arc with one token: an output flow, an input flow and a token flow
    // each, six in all.
    EXPECT_EQ(linesStarting(texts, "    <guard").size(), 6u);
}

TEST(CodeGenUMLMarteEdges, AnSDFSlotWithoutARateHasNoWeight)
{
    GraphFixture<GraphSDFCapacity> f;
    NodeSDFCapacity *a = f.add<NodeSDFCapacity>("a");
    NodeSDFCapacity *b = f.add<NodeSDFCapacity>("b");
    f.connect(a, b, 0, 7, 8);
    f.connect(a, b, 0, 9, 6);
    // Removes the rate 9 of the second output, and the next line both input rates of b. A slot
    // index beyond the end of its rate vector gives no weight, so of the four flows just the first
    // keeps one.
    a->outputWeights.pop_back();
    b->inputWeights.clear();
    EXPECT_EQ(weights(edgesText(f.graph)), (std::vector<std::string>{"0=7"}));
}

TEST(CodeGenUMLMarteEdges, SlotsOfArcsOutsideTheGraphAreLeftOutWithTheirNumbers)
{
    // The back arcs that init() appends are no arcs of the graph.
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("a");
    NodeSDF *b = f.add<NodeSDF>("b");
    f.connect(a, b, 0, 2, 3);
    // The place comes from the fixture but is not put into graph.arcs. Its four tokens must
    // therefore give no initial node.
    Place *foreign = f.arcs().add(4);
    f.connect(a, b, 0, 5, 6);
    a->outputs.insert(a->outputs.begin() + 1, foreign);
    // The rates of a are now 2, 9 and 5. Place1 must get 5, the rate at its own slot 2, although
    // its flow number is 1: rates go by slot, and numbers by written flow. A foreign slot takes no
    // number, whereas a null slot does.
    a->outputWeights.insert(a->outputWeights.begin() + 1, 9u);
    a->inputs = {foreign};
    a->inputWeights = {9u};
    const std::string nodes = nodesText(f.graph);
    EXPECT_NE(nodes.find("name=\"Node0\" outgoing=\"_FromNode0_ToPlace0 _FromNode0_ToPlace1 \"/>"), std::string::npos)
        << nodes;
    EXPECT_EQ(linesStarting(nodes, "<node xmi:type=\"uml:InitialNode\""), std::vector<std::string>()) << nodes;
    EXPECT_EQ(edgesText(f.graph), outputFlow("Node0", "Place0", 0, "2") + outputFlow("Node0", "Place1", 1, "5") +
                                      inputFlow("Place0", "Node1", 2, "3") + inputFlow("Place1", "Node1", 3, "6"));
}

TEST(CodeGenUMLMarteEdges, NullEntriesAreLeftOutAndReportedOnce)
{
    GraphFixture<GraphMG> f;
    vaxlor::test::buildWithNullEntries(f);
    f.graph.arcs[1]->setInitialTokens(1);
    CodeGenUMLMarte writer;
    writer.setGraphMG(&f.graph);
    writer.setMode(1);
    StreamCapture errors(std::cerr);
    const std::string text = writer.generateBody();
    // The body needs both vectors for the nodes and again for the flows, yet a null entry is
    // reported a single time. The message gives its position and its vector.
    EXPECT_EQ(errors.text(), "CodeGenUMLMarte: skipped the null entry at position 1 of nodes\n"
                             "CodeGenUMLMarte: skipped the null entry at position 0 of arcs\n");
    // Two computation nodes, one initial node and one fork remain. The entries behind a null keep
    // their positions, so the second node is still Node2 and the place Place1.
    EXPECT_EQ(linesStarting(text, "<node ").size(), 4u) << text;
    EXPECT_NE(text.find("xmi:id=\"_Node2\" name=\"Node2\" incoming=\"_FromPlace1_ToNode2 \"/>"), std::string::npos);
    EXPECT_NE(text.find("xmi:id=\"_InitialPlace1_Token0\""), std::string::npos);
    EXPECT_EQ(text.find("Place0"), std::string::npos);
    EXPECT_EQ(linesStarting(text, "<edge ").size(), 3u);
}

TEST(CodeGenUMLMarteDocument, HeadIsFixed)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                             "<!-- Generated by vaxlorSimu \n";
    const std::string root = "<xmi:XMI xmi:version=\"2.1\"   xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\" \n"
                             "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                             "  xmlns:ecore=\"http://www.eclipse.org/emf/2002/Ecore\"\n"
                             "  xmlns:uml=\"http://www.eclipse.org/uml2/2.1.0/UML\"\n"
                             ">\n";
    WriterSamples samples;
    CodeGenUMLMarte writer;
    // Taken before a graph or a mode is set, then compared with the header for mode 8, so the
    // header depends on neither.
    const std::string text = writer.generateHeader();
    samples.attach(writer);
    writer.setMode(8);
    EXPECT_EQ(writer.generateHeader(), text);
    // The sizes are subtracted below. For a shorter text the unsigned result would wrap around, so
    // the test stops here.
    ASSERT_GT(text.size(), head.size() + root.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - root.size()), root);
    // What is left between head and root is the notice, which must be two lines and must end the
    // comment opened in head.
    const std::vector<std::string> notice = linesOf(text.substr(head.size(), text.size() - head.size() - root.size()));
    ASSERT_EQ(notice.size(), 2u);
    EXPECT_EQ(notice[0].substr(0, 3), " \\ ");
    EXPECT_EQ(notice[1].substr(0, 3), " \\ ");
    EXPECT_EQ(notice[1].substr(notice[1].size() - 4), " -->");
    // A comment must not hold "--" before its end; the declared encoding
    // covers ASCII alone safely.
    const std::string comment = text.substr(text.find("<!--") + 4, text.find("-->") - text.find("<!--") - 4);
    EXPECT_EQ(comment.find("--"), std::string::npos);
    for (const char c : text)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 128);
    EXPECT_EQ(writer.generateFooter(), "");
}

TEST(CodeGenUMLMarteDocument, ModeZeroWritesTheFrameWithAnEmptyActivity)
{
    const std::string expected =
        "<uml:Model \n"
        " xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\" "
        "xmlns:ecore=\"http://www.eclipse.org/emf/2002/Ecore\" xmlns:uml=\"http://www.eclipse.org/uml2/2.1.0/UML\" "
        "xmi:id=\"_root\" name=\"vaxlorSimu_Model\">\n"
        " <ownedComment xmi:id=\"_rootComment\">\n"
        "   <body> UML model generated by vaxlorSimu </body>\n"
        " </ownedComment>\n"
        "<packageImport xmi:id=\"_rootModel\">\n"
        " <importedPackage xmi:type=\"uml:Model\" href=\"pathmap://UML_LIBRARIES/UMLPrimitiveTypes.library.uml#_0\"/>\n"
        "</packageImport>\n"
        "<packagedElement xmi:type=\"uml:Component\" xmi:id=\"_66bTAOP-Ed2P46ojIy65jg\" name=\"Component_1\">\n"
        "    <ownedAttribute xmi:type=\"uml:Port\" xmi:id=\"_93bPoOP-Ed2P46ojIy65jg\" name=\"Port_0\" "
        "aggregation=\"composite\"/>\n"
        "    <ownedBehavior xmi:type=\"uml:Activity\" xmi:id=\"_qQsIMCKJEd6WPspVKNgQew\" name=\"\">\n"
        "</ownedBehavior>\n"
        "</packagedElement>\n"
        "<profileApplication xmi:id=\"_rootProfileApplication\">\n"
        "<eAnnotations xmi:id=\"_eNote_root\" source=\"http://www.eclipse.org/uml2/2.0.0/UML\">\n"
        "<references xmi:type=\"ecore:EPackage\" href=\"http://www.eclipse.org/uml2/schemas/Standard/1#/\"/>\n"
        "</eAnnotations>\n"
        "<appliedProfile href=\"pathmap://UML_PROFILES/Standard.profile.uml#_0\"/>\n"
        "</profileApplication>\n"
        "</uml:Model>\n";
    WriterSamples samples;
    CodeGenUMLMarte writer;
    // The body is the topology followed by the closing tag of the root element that the header
    // opened.
    EXPECT_EQ(writer.generateBody(), expected + "</xmi:XMI>\n");
    samples.attach(writer);
    // 9 is no graph kind and turns into mode 0, so the frame stays empty and the activity unnamed
    // even with the samples attached.
    writer.setMode(9);
    EXPECT_EQ(writer.generateTopology(""), expected);
}

TEST(CodeGenUMLMarteDocument, TheActivityIsNamedAfterTheKindAndHoldsItsGraph)
{
    WriterSamples samples;
    CodeGenUMLMarte writer;
    samples.attach(writer);
    // Listed by mode, starting with mode 1, hence the index mode - 1 below.
    const std::vector<std::string> names = {"MG_1",          "MGCapacity_1",         "SDF_1", "SDFCapacity_1",
                                            "UniformSDF_1", "UniformSDFCapacity_1", "LID_1", "KMEG_1"};
    for (unsigned int mode = 1; mode <= 8; ++mode) {
        writer.setMode(mode);
        const std::string text = writer.generateTopology("barjoe");
        const std::string opening = "name=\"" + names[mode - 1] + "\">\n<!-- Generated Computation Nodes -->\n";
        EXPECT_NE(text.find(opening), std::string::npos) << mode;
        EXPECT_LT(text.find("<!-- Generated Places Nodes -->"), text.find("<edge ")) << mode;
        EXPECT_EQ(text, writer.generateTopology("")) << mode;
        EXPECT_EQ(writer.generateBody(), text + "</xmi:XMI>\n") << mode;
    }
    // Mode 2 writes the graph with capacities (its fourth node has no port),
    // whatever the MG graph holds.
    samples.mg.graph.nodes.pop_back();
    writer.setMode(2);
    EXPECT_NE(writer.generateTopology("").find("xmi:id=\"_Node3\" name=\"Node3\"/>"), std::string::npos);
    // The same writer now leaves Node3 out, which shows that the graph is read again at each call
    // and not copied when it is attached.
    samples.mgCapacity.graph.nodes.pop_back();
    EXPECT_EQ(writer.generateTopology("").find("_Node3"), std::string::npos);
}

TEST(CodeGenUMLMarteDocument, AKindWithoutAGraphWritesAnEmptyActivity)
{
    for (unsigned int mode = 1; mode <= 8; ++mode) {
        // A new writer has no graph attached. A kind without a graph still writes the three
        // comment lines of an empty graph, while mode 0 writes nothing inside the activity.
        CodeGenUMLMarte writer;
        writer.setMode(mode);
        const std::string text = writer.generateTopology("");
        EXPECT_NE(text.find("\">\n<!-- Generated Computation Nodes -->\n<!-- Generated Initial Nodes -->\n"
                            "<!-- Generated Places Nodes -->\n</ownedBehavior>\n"),
                  std::string::npos)
            << mode;
    }
}

} // namespace
