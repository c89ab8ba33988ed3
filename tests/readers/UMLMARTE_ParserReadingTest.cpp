/*
 * Checks how UMLMARTE_Parser turns XMI documents into diagram objects and what it reports on the
 * way. The fixture's parse() writes texts to files and fills parser.documents; build() then reads
 * the activities of one document and returns what was printed. Diagrams gather in
 * parser.activityDiagrams over several calls, so their number depends on the earlier builds of the
 * same parser. No graph is built here, and an edge may name nodes that do not exist.
 */
#include "readers/UMLMARTE_Parser.h"

#include "ReaderFixtures.h"
#include "XmiFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace vaxlor::test;

/// Parses XMI documents and reads their activities, keeping what standard
/// output received.
class ActivityReading : public ::testing::Test {
protected:
    // The files are named diagram0.xmi, diagram1.xmi and so on, and a text's position is the
    // document index that build() takes. The fatal assertion needs a void function, and on failure
    // it leaves this helper but not the calling test.
    void parse(const std::vector<std::string> &texts)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string &text : texts)
            files.emplace_back("diagram" + std::to_string(files.size()) + ".xmi", text);
        parser.parse(writeFiles(dir, files));
        ASSERT_EQ(parser.documents.size(), texts.size());
    }

    std::string build(unsigned int documentIndex)
    {
        StreamCapture out(std::cout);
        parser.buildActivityDiagrams(documentIndex);
        return out.text();
    }

    TempDir dir;
    UMLMARTE_Parser parser;
};

// The state machine counts among the three behaviours but gives no diagram, so two remain. Guard
// and weight are printed after the edge's source and target, the guard on the same line as these.
// F1 is not a node of this activity; the edge keeps its id as plain text.
TEST_F(ActivityReading, ReportsEveryBehaviourActivityNodeAndEdge)
{
    parse({xmiDocument(activity(action("T1", "", "e1") + edge("e1", "T1", "F1", "2"))
                       + activity("", "uml:StateMachine", "machine") + activity("", "Activity", "empty"))});
    EXPECT_EQ(build(0), "There is 3 ownedBehavior \n"
                        "There is 2 activity diagrams in this UML file \n"
                        "There is 1 nodes \n"
                        " type: <<uml:OpaqueAction>> id: <<T1>>  name: T1\n outgoing : e1  incoming :  \n"
                        "There is 1 edges \n"
                        " type: <<uml:ControlFlow>> id: <<e1>>  name: e1\n source: T1  target: F1 "
                        " type: <<uml:LiteralBoolean>> id: <<e1_guard>>  name: e1_guard\n"
                        " type: <<uml:LiteralString>> id: <<e1_weight>>  name: e1_weight\n value: 2 \n"
                        "There is 0 nodes \n"
                        "There is 0 edges \n");
    ASSERT_EQ(parser.activityDiagrams.size(), 2u);
    const UMLActivityDiagram &first = parser.activityDiagrams[0];
    ASSERT_EQ(first.nodes.size(), 1u);
    EXPECT_EQ(first.nodes[0].outgoing, "e1");
    EXPECT_EQ(first.nodes[0].incoming, "");
    ASSERT_EQ(first.edges.size(), 1u);
    EXPECT_EQ(first.edges[0].source, "T1");
    EXPECT_EQ(first.edges[0].target, "F1");
    EXPECT_EQ(first.edges[0].guard.id, "e1_guard");
    EXPECT_EQ(first.edges[0].weight.value, "2");
    EXPECT_EQ(parser.activityDiagrams[1].toString(), "Nodes\nEdges\n");
}

// The type must be exactly uml:Activity or Activity. A lower-case letter, a trailing space or a
// type attribute without the xmi prefix is enough to refuse the behaviour.
TEST_F(ActivityReading, AcceptsOnlyBehavioursTypedAsActivities)
{
    struct Case {
        std::string element;
        bool accepted;
    };
    const Case cases[] = {
        {"<ownedBehavior xmi:type=\"uml:Activity\">", true},
        {"<ownedBehavior xmi:type=\"Activity\">", true},
        {"<ownedBehavior xmi:type=\"uml:activity\">", false},
        {"<ownedBehavior xmi:type=\"uml:Activity \">", false},
        {"<ownedBehavior type=\"uml:Activity\">", false},
        {"<ownedBehavior>", false},
    };
    for (const Case &c : cases) {
        // Each case gets a new parser because diagrams accumulate, and the count must be 1 or 0
        // for this case alone.
        UMLMARTE_Parser reader;
        reader.parse(writeFiles(dir, {{"one.xmi", xmiDocument(c.element + action("T1") + "</ownedBehavior>")}}));
        StreamCapture out(std::cout);
        reader.buildActivityDiagrams(0);
        EXPECT_EQ(reader.activityDiagrams.size(), c.accepted ? 1u : 0u) << c.element;
    }

    // A prefixed element name is another element.
    parse({xmiDocument("<uml:ownedBehavior xmi:type=\"uml:Activity\">" + action("T1") + "</uml:ownedBehavior>")});
    EXPECT_EQ(build(0), "There is 0 ownedBehavior \nThere is 0 activity diagrams in this UML file \n");
    EXPECT_TRUE(parser.activityDiagrams.empty());
}

// An activity collects nodes and edges at any depth, so the outer diagram also holds those of the
// inner one, which then gets a diagram of its own. Elements keep document order: ei precedes eo
// because the nested activity comes before the outer edge.
TEST_F(ActivityReading, NestedActivityIsReadTwiceAndTheOuterHoldsItsElements)
{
    const std::string inner = activity(action("inner") + edge("ei", "inner", "x"), "uml:Activity", "innerActivity");
    parse({xmiDocument(activity(action("outer") + inner + edge("eo", "outer", "y")))});
    build(0);
    ASSERT_EQ(parser.activityDiagrams.size(), 2u);
    const UMLActivityDiagram &outer = parser.activityDiagrams[0];
    ASSERT_EQ(outer.nodes.size(), 2u);
    EXPECT_EQ(outer.nodes[0].id, "outer");
    EXPECT_EQ(outer.nodes[1].id, "inner");
    ASSERT_EQ(outer.edges.size(), 2u);
    EXPECT_EQ(outer.edges[0].id, "ei");
    EXPECT_EQ(outer.edges[1].id, "eo");
    ASSERT_EQ(parser.activityDiagrams[1].nodes.size(), 1u);
    EXPECT_EQ(parser.activityDiagrams[1].nodes[0].id, "inner");
}

// The first weight in document order wins, not the one nearest to the edge: deep with 5, inside
// extra, beats later with 7. Empty edge and node elements are not skipped but become objects with
// default values, so they count in the sizes.
TEST_F(ActivityReading, EdgeKeepsItsFirstGuardAndWeightAtAnyDepth)
{
    parse({xmiDocument(activity(
        "<edge xmi:id=\"two\" source=\"a\" target=\"b\">"
        "<extra><weight xmi:id=\"deep\" value=\"5\"/></extra><weight xmi:id=\"later\" value=\"7\"/>"
        "<guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"g\" name=\"when\" value=\"true\"/></edge>\n"
        "<edge xmi:id=\"bare\" source=\"a\" target=\"b\"/>\n"
        "<edge/>\n<node/>\n"
        "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"T\" name=\"T\" visibility=\"public\" incoming=\"\"/>\n"))});
    build(0);
    ASSERT_EQ(parser.activityDiagrams.size(), 1u);
    const std::vector<UMLEdge> &edges = parser.activityDiagrams[0].edges;
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].weight.id, "deep");
    EXPECT_EQ(edges[0].weight.value, "5");
    EXPECT_EQ(edges[0].guard.name, "when");
    EXPECT_EQ(edges[0].guard.type, "uml:LiteralBoolean");
    EXPECT_EQ(edges[1].guard.toString(), XMIBase().toString());
    EXPECT_EQ(edges[1].weight.toString(), UMLWeight().toString());
    EXPECT_EQ(edges[2].toString(), UMLEdge().toString());

    const std::vector<UMLNode> &nodes = parser.activityDiagrams[0].nodes;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].toString(), UMLNode().toString());
    EXPECT_EQ(nodes[1].toString(), " type: <<uml:OpaqueAction>> id: <<T>>  name: T\n outgoing :   incoming :  ");
}

// With two documents, index 2 is the first invalid one and prints nothing. Document 1 is valid but
// has no activities, so it still prints its two zero counts. Reading document 0 twice gives two
// diagrams with the same node.
TEST_F(ActivityReading, BadDocumentIndexReadsNothingAndEachCallAppends)
{
    parse({xmiDocument(activity(action("T1"))), "<empty/>"});
    EXPECT_EQ(build(2), "");
    EXPECT_EQ(build(1), "There is 0 ownedBehavior \nThere is 0 activity diagrams in this UML file \n");
    EXPECT_TRUE(parser.activityDiagrams.empty());

    build(0);
    build(0);
    ASSERT_EQ(parser.activityDiagrams.size(), 2u);
    EXPECT_EQ(parser.activityDiagrams[1].nodes[0].id, "T1");

    // Parsing again replaces the documents, not the diagrams.
    parse({"<empty/>"});
    EXPECT_EQ(parser.activityDiagrams.size(), 2u);
}

// The cut text cannot be parsed, so broken.xmi is named on standard error and takes no document
// index. That makes good.xmi document 0, and index 1 is already past the end.
TEST_F(ActivityReading, MalformedFileGivesNoDocumentAndNoDiagram)
{
    StreamCapture err(std::cerr);
    parser.parse(writeFiles(dir, {{"broken.xmi", xmiDocument(activity(action("T1"))).substr(0, 200)},
                                  {"good.xmi", xmiDocument(activity(action("T2")))}}));
    EXPECT_NE(err.text().find("broken.xmi"), std::string::npos);
    ASSERT_EQ(parser.documents.size(), 1u);
    build(0);
    EXPECT_EQ(build(1), "");
    ASSERT_EQ(parser.activityDiagrams.size(), 1u);
    EXPECT_EQ(parser.activityDiagrams[0].nodes[0].id, "T2");
}

// Without documents even index 0 is invalid, so the call returns before the count lines that an
// empty document would print.
TEST(UMLMARTE_Parser, ReadsNothingBeforeAnyParse)
{
    UMLMARTE_Parser parser;
    StreamCapture out(std::cout);
    parser.buildActivityDiagrams(0);
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(parser.activityDiagrams.empty());
}

} // namespace
