/*
 * Checks the XML that CodeGenSDF3 writes for plain SDF graphs and for those with capacities. Most
 * tests build a graph in a fixture, get its text from sdfText, and compare it with document(),
 * which wraps the expected actors and channels, or look for fragments with contains. Actors and
 * channels are numbered by position in nodes and arcs, and ports by slot within inputs or outputs,
 * so the order in which a test adds things decides the expected names. Tests that need several
 * calls on one writer create it themselves, and the last one runs xmllint.
 */
#include "writers/CodeGenSDF3.h"

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::readFile;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::WriterSamples;

// The document text of the records, which their own tests pin down.
const std::string emptyDocument = SDF3_head().toXML();

/// The document holding the writer's one application graph with body.
std::string document(const std::string &body)
{
    // Works on a copy, since emptyDocument is also the expected text when no graph is set. The
    // body goes right before the last closing tag; without that tag, insert would throw
    // std::out_of_range.
    std::string text = emptyDocument;
    text.insert(text.rfind("</sdf3>"), "<applicationGraph name=\"vaxlorSimuDesign\">\n"
                                       "<sdf name=\"my_vaxlorSimuDesign\" type=\"My_vaxlorSimuDesign\">\n" +
                                           body + "</sdf>\n</applicationGraph>\n");
    return text;
}

// Either graph may be null. The name passed to generateTopology leaves no trace in the expected
// documents.
std::string sdfText(GraphSDF *sdf, GraphSDFCapacity *sdfCapacity = nullptr, unsigned int mode = 3)
{
    CodeGenSDF3 writer;
    writer.setGraphSDF(sdf);
    writer.setGraphSDFCapacity(sdfCapacity);
    writer.setMode(mode);
    return writer.generateHeader() + writer.generateTopology("any");
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(CodeGenSDF3, WritesNodesAsActorsWithOnePortPerSlotAndPlacesAsChannels)
{
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("A");
    // A node without a name takes its type from its position, here type_1, while A gives type_A.
    NodeSDF *b = f.add<NodeSDF>("");
    // The numbers are the tokens, the producer's rate and the consumer's rate: 1 becomes
    // initialTokens, 2 the rate of output_0 and 3 the rate of input_0.
    f.connect(a, b, 1, 2, 3);
    EXPECT_EQ(sdfText(&f.graph), document("<actor name=\"node_0\" type=\"type_A\" >\n"
                                          "<port name=\"output_0\" type=\"out\" rate=\"2\" />\n"
                                          "</actor>\n"
                                          "<actor name=\"node_1\" type=\"type_1\" >\n"
                                          "<port name=\"input_0\" type=\"in\" rate=\"3\" />\n"
                                          "</actor>\n"
                                          "<channel name=\"channel_0\" srcActor=\"node_0\" srcPort=\"output_0\" "
                                          "dstActor=\"node_1\" dstPort=\"input_0\" initialTokens=\"1\" />\n"));
}

TEST(CodeGenSDF3, WritesWhatEachGraphHolds)
{
    // An empty graph differs from no graph: it still gets its applicationGraph and sdf elements,
    // with nothing inside, whereas a null pointer leaves the bare document.
    GraphFixture<GraphSDF> empty;
    GraphFixture<GraphSDF> portless;
    portless.add<NodeSDF>("A");
    portless.add<NodeSDF>("B");
    portless.add<NodeSDF>("");
    GraphFixture<GraphSDF> noTokens;
    // Adding A in its own statement makes it node_0 before B is added inside the connect call.
    NodeSDF *producer = noTokens.add<NodeSDF>("A");
    noTokens.connect(producer, noTokens.add<NodeSDF>("B"), 0);
    struct Case {
        const char *what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"no graph", sdfText(nullptr), emptyDocument},
        {"empty graph", sdfText(&empty.graph), document("")},
        {"nodes without places", sdfText(&portless.graph),
         document("<actor name=\"node_0\" type=\"type_A\" >\n</actor>\n"
                  "<actor name=\"node_1\" type=\"type_B\" >\n</actor>\n"
                  "<actor name=\"node_2\" type=\"type_2\" >\n</actor>\n")},
        {"place without tokens", sdfText(&noTokens.graph),
         document("<actor name=\"node_0\" type=\"type_A\" >\n<port name=\"output_0\" type=\"out\" rate=\"1\" />\n"
                  "</actor>\n<actor name=\"node_1\" type=\"type_B\" >\n"
                  "<port name=\"input_0\" type=\"in\" rate=\"1\" />\n</actor>\n"
                  "<channel name=\"channel_0\" srcActor=\"node_0\" srcPort=\"output_0\" dstActor=\"node_1\" "
                  "dstPort=\"input_0\" />\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(CodeGenSDF3, CapacitiesAreWrittenOnlyWhenNoPlainSdfGraphIsSet)
{
    GraphFixture<GraphSDFCapacity> capacity;
    NodeSDFCapacity *a = capacity.add<NodeSDFCapacity>("A");
    NodeSDFCapacity *b = capacity.add<NodeSDFCapacity>("B");
    capacity.connect(a, b, 2)->setCapacity(4);
    // Zero tokens and a capacity of zero are both expressed by leaving the attribute out. The
    // fragment expected below ends right after dstPort, so a stray initialTokens or size would
    // make it fail.
    capacity.connect(b, a, 0)->setCapacity(0);
    GraphFixture<GraphSDF> plain;
    NodeSDF *p = plain.add<NodeSDF>("P");
    plain.connect(p, plain.add<NodeSDF>("Q"), 0);

    const std::string withCapacities = sdfText(nullptr, &capacity.graph);
    EXPECT_TRUE(contains(withCapacities, "<channel name=\"channel_0\" srcActor=\"node_0\" srcPort=\"output_0\" "
                                         "dstActor=\"node_1\" dstPort=\"input_0\" initialTokens=\"2\" size=\"4\" />\n"));
    EXPECT_TRUE(contains(withCapacities, "<channel name=\"channel_1\" srcActor=\"node_1\" srcPort=\"output_0\" "
                                         "dstActor=\"node_0\" dstPort=\"input_0\" />\n"));
    // With both graphs set the plain one wins, and the text equals the one written from it alone.
    const std::string both = sdfText(&plain.graph, &capacity.graph);
    EXPECT_EQ(both, sdfText(&plain.graph));
    EXPECT_FALSE(contains(both, "size="));
}

TEST(CodeGenSDF3, TheModeDoesNotMatter)
{
    WriterSamples samples;
    // Both graphs are set so that a mode choosing between them would show up as a different text.
    const std::string text = sdfText(&samples.sdf.graph, &samples.sdfCapacity.graph, 3);
    for (unsigned int mode : {0u, 1u, 4u, 8u, 9u})
        EXPECT_EQ(sdfText(&samples.sdf.graph, &samples.sdfCapacity.graph, mode), text) << mode;
}

TEST(CodeGenSDF3, EndsAreTheFirstNodeAndSlotHoldingThePlace)
{
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("A");
    NodeSDF *b = f.add<NodeSDF>("B");
    NodeSDF *c = f.add<NodeSDF>("C");
    Place *p = f.connect(b, c, 0);
    // Listed twice in B's outputs, and also by A, which comes first.
    b->outputs.push_back(p);
    // The weights grow along with the slots, because a slot without a weight would be reported on
    // standard output.
    b->outputWeights.push_back(1);
    // A null slot still counts, so the place sits in slot 1 of A. The source is therefore node 0,
    // slot 1, although B lists the place in its slots 0 and 1.
    a->outputs.push_back(nullptr);
    a->outputs.push_back(p);
    a->outputWeights = {1, 1};
    Place orphan;

    CodeGenSDF3 writer;
    writer.setGraphSDF(&f.graph);
    EXPECT_EQ(writer.getSrc(p), std::make_pair(std::string("0"), std::string("1")));
    EXPECT_EQ(writer.getDst(p), std::make_pair(std::string("2"), std::string("0")));
    // A place that no node holds gives two empty strings. The numbers come back bare, and
    // generateTopology puts node_ and output_ or input_ before them.
    EXPECT_EQ(writer.getSrc(&orphan), std::make_pair(std::string(), std::string()));
    EXPECT_TRUE(contains(writer.generateTopology(""), "srcActor=\"node_0\" srcPort=\"output_1\" dstActor=\"node_2\""));

    GraphFixture<GraphSDFCapacity> capacity;
    NodeSDFCapacity *x = capacity.add<NodeSDFCapacity>("X");
    PlaceCapacity *q = capacity.connect(x, capacity.add<NodeSDFCapacity>("Y"), 0);
    // The plain graph has to be cleared first, since it takes precedence over the capacity graph.
    // Afterwards the search covers only the capacity graph, so p, found a moment ago, has no
    // source any more.
    writer.setGraphSDF(nullptr);
    writer.setGraphSDFCapacity(&capacity.graph);
    EXPECT_EQ(writer.getDst(q), std::make_pair(std::string("1"), std::string("0")));
    EXPECT_EQ(writer.getSrc(p), std::make_pair(std::string(), std::string()));
}

TEST(CodeGenSDF3, APlaceWithoutAnEndIsWrittenUnconnectedOnThatSide)
{
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("A");
    // This place has a consumer but no producer, and the second has the reverse. The missing side
    // loses both its actor and its port attribute, while the channel itself is still written.
    Place *in = f.arcs().add(1);
    a->inputs.push_back(in);
    a->inputWeights.push_back(2);
    f.graph.arcs.push_back(in);
    Place *out = f.arcs().add(0);
    a->outputs.push_back(out);
    a->outputWeights.push_back(1);
    f.graph.arcs.push_back(out);
    const std::string text = sdfText(&f.graph);
    EXPECT_TRUE(contains(text, "<channel name=\"channel_0\" dstActor=\"node_0\" dstPort=\"input_0\" "
                               "initialTokens=\"1\" />\n"));
    EXPECT_TRUE(contains(text, "<channel name=\"channel_1\" srcActor=\"node_0\" srcPort=\"output_0\" />\n"));
}

TEST(CodeGenSDF3, AMissingWeightIsWrittenAsOneAndReported)
{
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("A");
    NodeSDF *b = f.add<NodeSDF>("B");
    f.connect(a, b, 0, 5, 7);
    // A now has two output slots but one weight, 5, so output_1 falls back to rate 1. A null slot
    // gets a port like any other. Clearing the weights of B likewise turns its rate 7 into 1.
    a->outputs.push_back(nullptr);
    b->inputWeights.clear();
    // The writer reports missing weights on std::cout, so the capture must be in place before
    // sdfText runs.
    StreamCapture out(std::cout);
    const std::string text = sdfText(&f.graph);
    EXPECT_TRUE(contains(text, "<port name=\"output_0\" type=\"out\" rate=\"5\" />\n"
                               "<port name=\"output_1\" type=\"out\" rate=\"1\" />\n"));
    EXPECT_TRUE(contains(text, "<port name=\"input_0\" type=\"in\" rate=\"1\" />\n"));
    EXPECT_EQ(out.text(), "CodeGenSDF3: node_0 has no weight for output_1, rate 1 written\n"
                          "CodeGenSDF3: node_1 has no weight for input_0, rate 1 written\n");
}

TEST(CodeGenSDF3, EveryCallWritesTheGraphSetNow)
{
    WriterSamples samples;
    GraphFixture<GraphSDF> other;
    other.add<NodeSDF>("only");
    CodeGenSDF3 writer;
    writer.setGraphSDF(&samples.sdf.graph);
    const std::string first = writer.generateTopology("");
    EXPECT_EQ(writer.generateTopology(""), first);
    // The writer keeps its document in head between calls. A repeated call must replace the
    // application graph there; adding one would leave two and double the output.
    EXPECT_EQ(writer.head.applicationGraphs.size(), 1u);
    writer.setGraphSDF(&other.graph);
    EXPECT_TRUE(contains(writer.generateTopology(""), "type=\"type_only\""));
    writer.setGraphSDF(nullptr);
    // Clearing the graph must also remove what earlier calls left in head. The check that follows
    // shows that, with no graph set, header, body and footer are all empty.
    EXPECT_EQ(writer.generateTopology(""), emptyDocument);
    EXPECT_EQ(writer.generateHeader() + writer.generateBody() + writer.generateFooter(), "");
}

TEST(CodeGenSDF3, BackPlacesOfInitAreNotWritten)
{
    WriterSamples samples;
    // The reference text is taken first because init() works on this same graph.
    const std::string before = sdfText(nullptr, &samples.sdfCapacity.graph);
    samples.sdfCapacity.graph.init();
    StreamCapture out(std::cout);
    EXPECT_EQ(sdfText(nullptr, &samples.sdfCapacity.graph), before);
    // A port without a weight would be reported here, so silence shows that init() left no such
    // port among those written.
    EXPECT_EQ(out.text(), "");
}

TEST(CodeGenSDF3, DocumentIsWellFormedWhateverTheNamesHold)
{
    WriterSamples samples;
    // Besides XML markup characters, the name holds the control byte 1, which XML 1.0 forbids, and
    // the byte FF, which cannot occur in UTF-8. Escaping the markup alone would not be enough.
    samples.sdf.graph.nodes[0]->name = "a&b <c> \"d\" \x01 \xFF";
    TempDir dir;
    std::ofstream(dir.file("graph.xml"), std::ios::binary) << sdfText(&samples.sdf.graph);
    // The --noout option stops xmllint from printing the document, and its exit status is nonzero
    // when the file is not well-formed. How the odd bytes are written is not compared.
    const std::string command =
        "xmllint --nonet --noout '" + dir.file("graph.xml").string() + "' 2> '" + dir.file("lint").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir.file("lint"));
}

} // namespace
