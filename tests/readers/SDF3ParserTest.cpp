/*
 * Pins down how SDF3 text becomes records, how graphs are built from those records, and what is
 * printed on the way. Most tests pass a document to SDF3Reading and then look at the records in
 * parser.head, the captured trace and errors, the dump, and the graphs from sdf() or
 * sdfCapacity(). Tests that drive an SDF3Parser themselves choose the dump file first, then call
 * parse, buildSDF3 and a graph getter in that order, because the getters give null while there are
 * no records.
 */
#include "readers/SDF3Parser.h"

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"

#include "ReaderFixtures.h"
#include "SDF3Fixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <typeinfo>

namespace {

using vaxlor::test::minimalSdf3;
using vaxlor::test::OwnedGraph;
using vaxlor::test::readFile;
using vaxlor::test::ScopedWorkingDirectory;
using vaxlor::test::sdf3Actor;
using vaxlor::test::sdf3Channel;
using vaxlor::test::sdf3Document;
using vaxlor::test::sdf3Graph;
using vaxlor::test::sdf3Port;
using vaxlor::test::SDF3Reading;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::writeFiles;

// The document text of the records, which their own tests pin down.
const std::string emptyDocument = SDF3_head().toXML();
// Everything before the closing root tag, so that a test can append the elements it expects and
// close the root itself. It must stay below emptyDocument: constants of one source file are
// initialized in the order they are defined.
const std::string dumpProlog = emptyDocument.substr(0, emptyDocument.rfind("</sdf3>"));

// Gives a pointer the form an output stream gives it, so that expected text can name places whose
// addresses differ from run to run.
std::string address(const void *p)
{
    std::ostringstream text;
    text << p;
    return text.str();
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Checks the graph of minimalSdf3(): a puts 2 tokens per firing into place c, which starts with 4,
// and b takes 3 from it. The types are parameters so that the plain and the capacity graph must
// pass the same checks.
template <typename G, typename N, typename P>
void expectMinimalShape(const G &graph)
{
    // For a polymorphic object typeid gives the class it was created as, so a derived graph handed
    // out through a G reference would fail here.
    EXPECT_EQ(typeid(graph), typeid(G));
    ASSERT_EQ(graph.nodes.size(), 2u);
    ASSERT_EQ(graph.arcs.size(), 1u);
    const P *place = graph.arcs[0];
    EXPECT_EQ(typeid(*place), typeid(P));
    EXPECT_EQ(place->name, "c");
    // The current tokens of a newly built place start at its initial ones.
    EXPECT_EQ(place->initialTokens(), 4u);
    EXPECT_EQ(place->tokens(), 4u);
    const N &a = *graph.nodes[0];
    const N &b = *graph.nodes[1];
    EXPECT_EQ(typeid(a), typeid(N));
    EXPECT_EQ(a.name, "a");
    EXPECT_TRUE(a.inputs.empty());
    // Pointers are compared, so the slot has to hold the very place listed in arcs and not an
    // equal copy.
    EXPECT_EQ(a.outputs, std::vector<P *>{graph.arcs[0]});
    EXPECT_EQ(a.outputWeights, std::vector<unsigned int>{2});
    EXPECT_EQ(b.name, "b");
    EXPECT_EQ(b.inputs, std::vector<P *>{graph.arcs[0]});
    EXPECT_EQ(b.inputWeights, std::vector<unsigned int>{3});
    EXPECT_TRUE(b.outputs.empty());
}

TEST(SDF3Parser, MinimalDocumentGivesTwoNodesJoinedByOnePlaceOfEitherKind)
{
    const SDF3Reading reading(minimalSdf3());
    // The temporary graph holder lives until the end of this full expression, so the graph stays
    // valid during the call. Keeping only the reference for later lines would leave it dangling.
    expectMinimalShape<GraphSDF, NodeSDF, Place>(*reading.sdf());
    const OwnedGraph<GraphSDFCapacity> capacity = reading.sdfCapacity();
    expectMinimalShape<GraphSDFCapacity, NodeSDFCapacity, PlaceCapacity>(*capacity);
    // The document gives its channel no size, and a missing size reads as capacity 0.
    EXPECT_EQ(capacity->arcs[0]->capacity(), 0u);
}

TEST(SDF3Parser, TracesWhatItReadsAndBuilds)
{
    const SDF3Reading reading(minimalSdf3());
    // The whole trace is compared, so a change of wording, order or spacing fails here. Both
    // actors are printed before any port is read, which is why they show no ports, and the ports
    // line comes once per actor.
    EXPECT_EQ(reading.trace, "There is an applicationGraph\n"
                             "Application graph is called <<g>>\n"
                             "There is an sdf element\n"
                             "<sdf name=\"s\" type=\"S\">\n</sdf>\n"
                             "There is at least an actor\n"
                             "<actor name=\"a\" type=\"Ta\" >\n</actor>\n"
                             "<actor name=\"b\" type=\"Tb\" >\n</actor>\n"
                             "There is at least one port in this given actor\n"
                             "<port name=\"o\" type=\"out\" rate=\"2\" />\n"
                             "There is at least one port in this given actor\n"
                             "<port name=\"i\" type=\"in\" rate=\"3\" />\n"
                             "Found at least one channel \n"
                             "<channel name=\"c\" srcActor=\"a\" srcPort=\"o\" dstActor=\"b\" dstPort=\"i\" "
                             "initialTokens=\"4\" />\n"
                             "\n\nDUMPING THE WHOLE SDF3 STRUCT in " +
                                 reading.dir.file("dump.xml").string() + "\n");
    EXPECT_EQ(reading.errors, "");

    std::string printed;
    // The builder prints as well, and that text is collected in printed, apart from the trace of
    // the reading.
    const OwnedGraph<GraphSDF> graph = reading.sdf(&printed);
    // The address can be taken only now, since each build makes a new place.
    const std::string place = address(graph->arcs[0]);
    // The builder first counts the slots of each node, then looks up the ends of each channel, and
    // lists the finished graph last. Both port indices are 0 because outputs and inputs are
    // numbered separately.
    EXPECT_EQ(printed, "Node @ 0 with  inputs 0 and  outputs 1\n"
                       "Node @ 1 with  inputs 1 and  outputs 0\n"
                       "Name of actor was a\n"
                       "Name of actor was b\n"
                       " SourceIndex = 0 DestinationIndex =  1\n"
                       " SourcePortIndex = 0 DestinationPortIndex 0\n"
                       "\n\n"
                       " Node [0] :    Output @ " + place + "\n   Output Weight 2\n"
                       " Node [1] :    Input @ " + place + "\n   Input Weight 3\n"
                       " Arc[0]  @ " + place + "\n");
}

TEST(SDF3Parser, DumpHoldsTheRecordsAsSdf3Text)
{
    const SDF3Reading reading(minimalSdf3());
    // Unlike in the trace, the ports stand inside their actors, because the dump is written from
    // the finished records. The closing root tag is added by hand, as dumpProlog stops before it.
    EXPECT_EQ(reading.dump(), dumpProlog + "<applicationGraph name=\"g\">\n<sdf name=\"s\" type=\"S\">\n"
                                           "<actor name=\"a\" type=\"Ta\" >\n"
                                           "<port name=\"o\" type=\"out\" rate=\"2\" />\n</actor>\n"
                                           "<actor name=\"b\" type=\"Tb\" >\n"
                                           "<port name=\"i\" type=\"in\" rate=\"3\" />\n</actor>\n"
                                           "<channel name=\"c\" srcActor=\"a\" srcPort=\"o\" dstActor=\"b\" "
                                           "dstPort=\"i\" initialTokens=\"4\" />\n"
                                           "</sdf>\n</applicationGraph>\n</sdf3>\n");
}

TEST(SDF3Parser, DumpGoesToTestXmlInTheWorkingDirectoryUnlessSetOrDisabled)
{
    TempDir dir;
    const std::vector<std::string> files = writeFiles(dir, {{"graph.xml", minimalSdf3()}});
    // The default dump name is relative, so the test has to work inside its own directory to find
    // the file and to leave none elsewhere.
    ScopedWorkingDirectory here(dir.path());
    {
        // The block ends the first parser and its capture before the second pair is made, so each
        // text holds the output of one run.
        SDF3Parser parser;
        EXPECT_EQ(parser.dumpFile(), "test.xml");
        StreamCapture out(std::cout);
        parser.parse(files);
        parser.buildSDF3();
        EXPECT_TRUE(contains(out.text(), "DUMPING THE WHOLE SDF3 STRUCT in test.xml\n"));
    }
    EXPECT_TRUE(contains(readFile(dir.file("test.xml")), "<applicationGraph name=\"g\">"));

    // The file of the first run has to go, or the check that the second run writes none would fail
    // on the leftover.
    std::filesystem::remove(dir.file("test.xml"));
    SDF3Parser parser;
    // An empty name turns the dump off together with its line in the trace. The records are still
    // made, as the last check shows.
    parser.setDumpFile("");
    StreamCapture out(std::cout);
    parser.parse(files);
    parser.buildSDF3();
    EXPECT_FALSE(contains(out.text(), "DUMPING"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("test.xml")));
    EXPECT_EQ(parser.head.applicationGraphs.size(), 1u);
}

TEST(SDF3Parser, UnwritableDumpIsReportedAndKeepsTheOldFile)
{
    TempDir dir;
    // A directory in the dump's place cannot be replaced by a file, so the write fails without any
    // change of access rights.
    std::filesystem::create_directory(dir.file("taken"));
    SDF3Parser parser;
    parser.setDumpFile(dir.file("taken").string());
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    parser.parse(writeFiles(dir, {{"graph.xml", minimalSdf3()}}));
    parser.buildSDF3();
    EXPECT_TRUE(contains(err.text(), "The SDF3 dump was not written: cannot replace '" + dir.file("taken").string()))
        << err.text();
    // The failed write leaves what was there before untouched.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
    // A dump that fails is only reported: the records are complete and graphs can still be built
    // from them.
    OwnedGraph<GraphSDF> graph(parser.getSDF());
    EXPECT_EQ(graph->nodes.size(), 2u);
}

TEST(SDF3Parser, NothingIsBuiltWithoutANamedApplicationGraph)
{
    struct Case {
        const char *what;
        std::string text;
        std::string trace;
    };
    // The second case has an sdf element with an actor, yet without a name on its application
    // graph no record is kept. Each error ends the reading, so no later trace line follows.
    const Case cases[] = {
        {"no applicationGraph element", sdf3Document("<sdf name=\"s\"/>\n"),
         "ERROR! Not any applicationGraph in xml file\n"},
        {"no applicationGraph with a name",
         sdf3Document("<applicationGraph>\n<sdf name=\"s\">\n" + sdf3Actor("a", "") + "</sdf>\n</applicationGraph>\n"),
         "There is an applicationGraph\nERROR! applicationGraph without name\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SDF3Reading reading(c.text);
        // The trace is cut before the dump line, which ends in a path that differs from run to
        // run.
        EXPECT_EQ(reading.trace.substr(0, reading.trace.find("\n\nDUMPING")), c.trace);
        EXPECT_TRUE(reading.parser.head.applicationGraphs.empty());
        // A dump is written even when nothing was read, and it then holds the bare document.
        EXPECT_EQ(reading.dump(), emptyDocument);
        EXPECT_FALSE(reading.sdf());
        EXPECT_FALSE(reading.sdfCapacity());
    }
}

// Goes through three states without records: a new parser, buildSDF3 with nothing parsed, and a
// file that is not well-formed. In each of them the getter gives null.
TEST(SDF3Parser, BuildersNeedReadRecords)
{
    TempDir dir;
    SDF3Parser parser;
    // With the dump off, no file is left in the working directory and no dump line reaches the
    // output, which has to stay empty to the end.
    parser.setDumpFile("");
    StreamCapture out(std::cout);
    EXPECT_EQ(parser.getSDF(), nullptr);
    parser.buildSDF3();
    EXPECT_EQ(parser.getSDFCapacity(), nullptr);
    // What goes to std::cerr is captured but not checked, so this test sets no wording for the
    // error.
    StreamCapture err(std::cerr);
    // The application graph is never closed, so the file is not well-formed. Although the graph
    // has a name, no record of it may be used.
    parser.parse(writeFiles(dir, {{"broken.xml", "<sdf3><applicationGraph name=\"g\"></sdf3>"}}));
    parser.buildSDF3();
    EXPECT_EQ(parser.getSDF(), nullptr);
    EXPECT_EQ(out.text(), "");
}

TEST(SDF3Parser, EachBuildMakesItsOwnObjects)
{
    const SDF3Reading reading(minimalSdf3());
    const OwnedGraph<GraphSDF> first = reading.sdf();
    const OwnedGraph<GraphSDF> second = reading.sdf();
    EXPECT_NE(first->nodes[0], second->nodes[0]);
    EXPECT_NE(first->arcs[0], second->arcs[0]);
    // Only the first graph changes: its place goes to 9 while the place of the same channel in the
    // second stays at 4.
    first->arcs[0]->setTokens(9);
    EXPECT_EQ(second->arcs[0]->tokens(), 4u);
    // Building reads the records without using them up, so one reading can serve many graphs.
    EXPECT_EQ(reading.parser.head.applicationGraphs[0].sdf.channels.size(), 1u);
}

TEST(SDF3Parser, ReadsElementsByExactNameAtAnyDepth)
{
    // Only a and wrapped count as actors. The first lies directly in the sdf and the second one
    // level deeper, while Actor differs in case and x:actor in its prefix, although its local name
    // is the same.
    const std::string body = sdf3Actor("a", sdf3Port("o", "out", "1")) +
                             "<group>" + sdf3Actor("wrapped", sdf3Port("i", "in", "1")) + "</group>\n" +
                             "<Actor name=\"upper\"/>\n<x:actor xmlns:x=\"urn:x\" name=\"prefixed\"/>\n" +
                             sdf3Channel("c", "a", "o", "wrapped", "i");
    // Neither the root element nor its type is checked.
    const std::string csdf = "<?xml version=\"1.0\"?>\n<other type=\"csdf\">\n"
                             "<applicationGraph name=\"g\">\n<sdf name=\"s\" type=\"S\">\n" +
                             body + "</sdf>\n</applicationGraph>\n</other>\n";
    for (const std::string &text : {sdf3Graph(body), csdf}) {
        const SDF3Reading reading(text);
        const SDF3_sdf &sdf = reading.parser.head.applicationGraphs.at(0).sdf;
        ASSERT_EQ(sdf.actors.size(), 2u);
        EXPECT_EQ(sdf.actors[1].name, "wrapped");
        const OwnedGraph<GraphSDF> graph = reading.sdf();
        // The channel joins both actors, so one found inside a group can be an end like any other.
        EXPECT_EQ(graph->nodes[1]->inputs[0], graph->arcs[0]);
    }
}

TEST(SDF3Parser, PortsOfAnotherTypeStayInTheRecordsButMakeNoSlot)
{
    // The port of type IN comes first on purpose. Taken for an input, it would make the weights 4
    // and 5 and move port i to slot 1.
    const SDF3Reading reading(sdf3Graph(
        sdf3Actor("a", sdf3Port("x", "IN", "4") + sdf3Port("o", "out", "2") + sdf3Port("i", "in", "5"))));
    EXPECT_EQ(reading.parser.head.applicationGraphs[0].sdf.actors[0].ports.size(), 3u);
    EXPECT_TRUE(contains(reading.dump(), "<port name=\"x\" type=\"IN\" rate=\"4\" />"));
    const OwnedGraph<GraphSDF> graph = reading.sdf();
    EXPECT_EQ(graph->nodes[0]->inputWeights, std::vector<unsigned int>{5});
    EXPECT_EQ(graph->nodes[0]->outputWeights, std::vector<unsigned int>{2});
    EXPECT_EQ(graph->nodes[0]->inputs.size(), 1u);
    EXPECT_EQ(graph->nodes[0]->outputs.size(), 1u);
}

TEST(SDF3Parser, NumbersAreDecimalCountsAndAnythingElseIsReported)
{
    struct Case {
        const char *text;
        unsigned int value;
        bool reported;
    };
    // Leading spaces are skipped and signs are refused. Reading stops at the first character that
    // is no digit, so "1,2,1" gives 1 and is reported, and a text without leading digits gives 0.
    // Values above 4294967295 are held at that limit and reported, while the limit itself is
    // accepted silently.
    const Case cases[] = {
        {"2", 2, false},       {"  7", 7, false},          {"1,2,1", 1, true},
        {"-3", 0, true},       {"+3", 0, true},            {"", 0, true},
        {"abc", 0, true},      {"4294967295", 4294967295u, false},
        {"4294967296", 4294967295u, true}, {"99999999999999999999999", 4294967295u, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::string number = c.text;
        // One text is used as rate, initialTokens and size, so each case checks that the three
        // attributes follow the same rules.
        const SDF3Reading reading(sdf3Graph(
            sdf3Actor("a", sdf3Port("o", "out", number)) + sdf3Actor("b", sdf3Port("i", "in", "1")) +
            sdf3Channel("c", "a", "o", "b", "i", " initialTokens=\"" + number + "\" size=\"" + number + "\"")));
        const OwnedGraph<GraphSDFCapacity> graph = reading.sdfCapacity();
        EXPECT_EQ(graph->nodes[0]->outputWeights[0], c.value);
        EXPECT_EQ(graph->arcs[0]->initialTokens(), c.value);
        EXPECT_EQ(graph->arcs[0]->capacity(), c.value);
        // A refused text is reported once for each attribute, in document order: the actor's port
        // first, then the two channel attributes. An accepted text must leave the errors empty.
        const std::string expected = c.reported ? "invalid number '" + number + "' in rate of port o of actor a\n"
                                                      "invalid number '" + number + "' in initialTokens of channel c\n"
                                                      "invalid number '" + number + "' in size of channel c\n"
                                                : "";
        EXPECT_EQ(reading.errors, expected);
    }
}

// A missing attribute is not an error, unlike an empty one. A port without a rate gets 1 and a
// note in the trace, whereas an empty rate gives 0 and an error. Missing tokens and sizes give 0.
TEST(SDF3Parser, MissingValuesGetTheirDefaults)
{
    const SDF3Reading reading(sdf3Graph(
        sdf3Actor("a", "<port name=\"o\" type=\"out\"/>\n") + sdf3Actor("b", sdf3Port("i", "in", "1")) +
        sdf3Channel("c", "a", "o", "b", "i") + "<channel/>\n"));
    EXPECT_TRUE(contains(reading.trace, "Port o of actor a has no rate, 1 used\n"));
    const SDF3_sdf &sdf = reading.parser.head.applicationGraphs[0].sdf;
    ASSERT_EQ(sdf.channels.size(), 2u);
    EXPECT_EQ(sdf.channels[1].toXML(), "<channel name=\"\" />\n");
    // A channel without attributes is read but not traced.
    EXPECT_FALSE(contains(reading.trace, "<channel name=\"\" />"));
    const OwnedGraph<GraphSDFCapacity> graph = reading.sdfCapacity();
    EXPECT_EQ(graph->nodes[0]->outputWeights[0], 1u);
    EXPECT_EQ(graph->arcs[0]->initialTokens(), 0u);
    EXPECT_EQ(graph->arcs[0]->capacity(), 0u);
    // Even the channel without attributes gets a place, so arcs keep one entry per channel.
    EXPECT_EQ(graph->arcs.size(), 2u);
}

TEST(SDF3Parser, UnknownEndsLeaveThePlaceUnconnectedOnThatSideAndAreListed)
{
    // Each actor has one slot in either direction. A failed lookup answers 0, so a builder that
    // used this answer unchecked would find a real slot and join the wrong port.
    const std::string actors = sdf3Actor("a", sdf3Port("o", "out", "1") + sdf3Port("i", "in", "1")) +
                               sdf3Actor("b", sdf3Port("i", "in", "1") + sdf3Port("o", "out", "1"));
    struct Case {
        const char *what;
        std::string channel;
        bool sourceJoined;
        bool destinationJoined;
        std::string lines;
        std::vector<std::string> dangling;
    };
    // An unknown actor ends the search for that side, so no port message follows it. In "both ends
    // unknown" the destination actor a is found, which prints its name, but its port o is an
    // output and the lookup for inputs misses it.
    const Case cases[] = {
        {"unknown source actor", sdf3Channel("c", "zz", "o", "b", "i"), false, true,
         "No such actor found - return 0 by default\n"
         "Channel c: no output port o on actor zz, left unconnected\n",
         {"channel \"c\": its source actor \"zz\" does not exist"}},
        {"unknown destination port", sdf3Channel("c", "a", "o", "b", "nope"), true, false,
         "unsigned int getDstPortIndexByName(const string &name ) const  NOT FOUND !!! \n"
         " Name was nope for actor named b\n"
         "Channel c: no input port nope on actor b, left unconnected\n",
         {"channel \"c\": its destination port \"nope\" is no input port of actor \"b\""}},
        {"port of the wrong direction", sdf3Channel("c", "a", "i", "b", "i"), false, true,
         "unsigned int getSrcPortIndexByName(const string &name ) const NOT FOUND !!!\n"
         " Name was i for actor named a\n"
         "Channel c: no output port i on actor a, left unconnected\n",
         {"channel \"c\": its source port \"i\" is no output port of actor \"a\""}},
        {"both ends unknown", sdf3Channel("c", "zz", "o", "a", "o"), false, false,
         "No such actor found - return 0 by default\n"
         "Channel c: no output port o on actor zz, left unconnected\n"
         "Name of actor was a\n"
         "unsigned int getDstPortIndexByName(const string &name ) const  NOT FOUND !!! \n"
         " Name was o for actor named a\n"
         "Channel c: no input port o on actor a, left unconnected\n",
         {"channel \"c\": its source actor \"zz\" does not exist",
          "channel \"c\": its destination port \"o\" is no input port of actor \"a\""}},
        // An end without an actor is open: it names nothing.
        {"no source actor", "<channel name=\"c\" dstActor=\"b\" dstPort=\"i\"/>\n", false, true, "", {}},
        {"no destination actor", "<channel name=\"c\" srcActor=\"a\" srcPort=\"o\"/>\n", true, false, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SDF3Reading reading(sdf3Graph(actors + c.channel));
        // The list is taken before this test builds any graph, so it does not depend on a call to
        // sdf().
        EXPECT_EQ(reading.parser.danglingReferences(), c.dangling);
        std::string printed;
        const OwnedGraph<GraphSDF> graph = reading.sdf(&printed);
        const Place *place = graph->arcs.at(0);
        // One unknown end does not affect the other: the place still fills the slot on the side
        // that was found.
        EXPECT_EQ(graph->nodes[0]->outputs[0], c.sourceJoined ? place : nullptr);
        EXPECT_EQ(graph->nodes[1]->inputs[0], c.destinationJoined ? place : nullptr);
        // No channel may reach these two slots. In "both ends unknown" a fallback to port 0 of
        // actor a would put the place into the first of them.
        EXPECT_EQ(graph->nodes[0]->inputs[0], nullptr);
        EXPECT_EQ(graph->nodes[1]->outputs[0], nullptr);
        // Each kind of message must appear exactly when the case expects it. This is what checks
        // the open ends, since their expected text is empty and the search below finds an empty
        // text in any output.
        for (const char *line : {"No such actor", "NOT FOUND", "left unconnected"})
            EXPECT_EQ(contains(printed, line), contains(c.lines, line)) << printed;
        EXPECT_TRUE(contains(printed, c.lines)) << printed;
    }
}

TEST(SDF3Parser, EndsWithoutAnySlotToFillAreLeftOut)
{
    struct Case {
        const char *what;
        std::string body;
    };
    // Here the 0 of a failed lookup is not even a valid index: there is no node 0 in the first
    // case and no slot 0 in the second, so the builder must leave the end out.
    const Case cases[] = {
        {"no actors at all", sdf3Channel("c", "a", "o", "b", "i")},
        {"actors without ports", sdf3Actor("a", "") + sdf3Actor("b", "") + sdf3Channel("c", "a", "o", "b", "i")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SDF3Reading reading(sdf3Graph(c.body));
        const OwnedGraph<GraphSDFCapacity> graph = reading.sdfCapacity();
        ASSERT_EQ(graph->arcs.size(), 1u);
        // Without actors this loop has nothing to visit, and the first case then rests on the
        // number of arcs alone.
        for (const NodeSDFCapacity *node : graph->nodes) {
            EXPECT_TRUE(node->inputs.empty());
            EXPECT_TRUE(node->outputs.empty());
        }
    }
}

TEST(SDF3Parser, LaterChannelTakesAPortThatTwoChannelsName)
{
    const SDF3Reading reading(sdf3Graph(sdf3Actor("a", sdf3Port("o", "out", "1") + sdf3Port("p", "out", "1")) +
                                        sdf3Actor("b", sdf3Port("i", "in", "1")) +
                                        sdf3Channel("first", "a", "o", "b", "i") +
                                        sdf3Channel("second", "a", "p", "b", "i")));
    const OwnedGraph<GraphSDF> graph = reading.sdf();
    ASSERT_EQ(graph->arcs.size(), 2u);
    // An input slot holds one place, so the second channel replaces the first. The first place
    // stays in arcs and in the output of a, but no node consumes from it.
    EXPECT_EQ(graph->nodes[1]->inputs, std::vector<Place *>{graph->arcs[1]});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(graph->nodes[0]->outputs, (std::vector<Place *>{graph->arcs[0], graph->arcs[1]}));
}

TEST(SDF3Parser, DuplicateNamesResolveToTheLastActorAndPort)
{
    const SDF3Reading reading(sdf3Graph(sdf3Actor("x", sdf3Port("o", "out", "1")) +
                                        sdf3Actor("x", sdf3Port("o", "out", "2") + sdf3Port("o", "out", "3")) +
                                        sdf3Actor("y", sdf3Port("i", "in", "1")) +
                                        sdf3Channel("c", "x", "o", "y", "i")));
    const OwnedGraph<GraphSDF> graph = reading.sdf();
    // The first x gets nothing. The channel goes to the last x, node 1, and there to the last port
    // o, which is output slot 1, so slot 0 stays null.
    EXPECT_EQ(graph->nodes[0]->outputs[0], nullptr);
    EXPECT_EQ(graph->nodes[1]->outputs, (std::vector<Place *>{nullptr, graph->arcs[0]}));
}

TEST(SDF3Parser, OnlyTheFirstApplicationGraphIsRead)
{
    const std::string second = "<applicationGraph name=\"h\">\n<sdf name=\"t\">\n" + sdf3Actor("z", "") +
                               "</sdf>\n</applicationGraph>\n";
    const std::string first = "<applicationGraph name=\"g\">\n<sdf name=\"s\">\n" + sdf3Actor("a", "") +
                              "</sdf>\n</applicationGraph>\n";
    const std::string unnamedFirst = "<applicationGraph>\n<sdf name=\"s\">\n" + sdf3Actor("a", "") +
                                     "</sdf>\n</applicationGraph>\n";

    const SDF3Reading two(sdf3Document(first + second));
    // Both named graphs get a record, but only the first is filled: h has a name and no actors.
    ASSERT_EQ(two.parser.head.applicationGraphs.size(), 2u);
    EXPECT_EQ(two.parser.head.applicationGraphs[1].name, "h");
    EXPECT_TRUE(two.parser.head.applicationGraphs[1].sdf.actors.empty());
    // The document text shows an application graph only when there is exactly one, so with two
    // records the dump is the bare document.
    EXPECT_EQ(two.dump(), emptyDocument);
    EXPECT_EQ(two.sdf()->nodes.at(0)->name, "a");

    // Names and contents are found separately. The unnamed graph gets no record, yet it is still
    // the first element, so its actor a ends up in the record named h.
    const SDF3Reading unnamed(sdf3Document(unnamedFirst + second));
    ASSERT_EQ(unnamed.parser.head.applicationGraphs.size(), 1u);
    EXPECT_EQ(unnamed.parser.head.applicationGraphs[0].name, "h");
    EXPECT_EQ(unnamed.sdf()->nodes.at(0)->name, "a");
}

TEST(SDF3Parser, SdfElementsOtherThanOneLimitWhatIsRead)
{
    const std::string actors = sdf3Actor("a", sdf3Port("o", "out", "1")) + sdf3Actor("b", sdf3Port("i", "in", "1"));
    const std::string channel = sdf3Channel("c", "a", "o", "b", "i");

    // Actors placed directly in the application graph are not read when there is no sdf element
    // around them.
    const SDF3Reading none(sdf3Document("<applicationGraph name=\"g\">\n" + actors + "</applicationGraph>\n"));
    EXPECT_TRUE(contains(none.trace, "There is no sdf element\n<sdf name=\"\" type=\"\">\n</sdf>\n"));
    EXPECT_TRUE(none.sdf()->nodes.empty());

    // With two sdf elements the name and type come from the last one, and its missing type gives
    // an empty text. The actors are those of the first, so z is absent, and the channels of
    // neither are read.
    const SDF3Reading two(sdf3Document("<applicationGraph name=\"g\">\n<sdf name=\"first\" type=\"F\">\n" + actors +
                                       channel + "</sdf>\n<sdf name=\"last\">\n" + sdf3Actor("z", "") + channel +
                                       "</sdf>\n</applicationGraph>\n"));
    const SDF3_sdf &sdf = two.parser.head.applicationGraphs[0].sdf;
    EXPECT_EQ(sdf.name, "last");
    EXPECT_EQ(sdf.type, "");
    EXPECT_TRUE(sdf.channels.empty());
    const OwnedGraph<GraphSDF> graph = two.sdf();
    ASSERT_EQ(graph->nodes.size(), 2u);
    EXPECT_TRUE(graph->arcs.empty());
    // Actor a keeps its output slot, which stays null because no channel was read.
    EXPECT_EQ(graph->nodes[0]->outputs, std::vector<Place *>{nullptr});
}

TEST(SDF3Parser, AttributeTextsAreEscapedInTheDump)
{
    // Tab and line feed are given as character references, because an XML reader turns literal
    // ones in an attribute into spaces.
    const SDF3Reading reading(sdf3Graph(
        "<actor name=\"a&amp;b &lt;&quot;x&quot;&gt;\" type=\"tab&#9;line&#10;\">\n" + sdf3Port("o", "out", "1") +
        "</actor>\n"));
    EXPECT_EQ(reading.parser.head.applicationGraphs[0].sdf.actors[0].name, "a&b <\"x\">");
    // The dump has to write the references again, or the second reading below would get spaces in
    // the type.
    EXPECT_TRUE(contains(reading.dump(), "<actor name=\"a&amp;b &lt;&quot;x&quot;&gt;\" type=\"tab&#9;line&#10;\" >"))
        << reading.dump();
    // Read back, the dump gives the same records.
    const SDF3Reading again(std::vector<std::string>{reading.dir.file("dump.xml").string()});
    EXPECT_EQ(again.parser.head.toXML(), reading.parser.head.toXML());
}

} // namespace
