/*
 * Checks the record types on their own, without reading a document. The tests fill the records by
 * hand and compare the XML that toXML() gives at each level, where an outer record also writes the
 * records inside it. Others cover the lookups from names to indices and the queries on the whole
 * document. A failed lookup prints a message and still returns 0, so these tests capture std::cout
 * to tell it from a real index 0.
 */
#include "readers/SDF3_Records.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <string>

namespace {

using vaxlor::test::StreamCapture;

// The header is spelled out here instead of being taken from toXML(), so a change to it fails in
// this file. Expected documents add their content and the closing root tag.
const std::string prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<sdf3 type=\"sdf\" version=\"1.0\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:noNamespaceSchemaLocation=\"http://www.es.ele.tue.nl/sdf3/xsd/sdf3-sdf.xsd\">\n";

// The default rate serves the tests that look only at names and types.
SDF3_port port(const std::string &name, const std::string &type, unsigned int rate = 1)
{
    SDF3_port p;
    p.name = name;
    p.type = type;
    p.rate = rate;
    return p;
}

/// Ports a (in), b (out), c (in), d (IN), in that order.
SDF3_actor mixedActor()
{
    SDF3_actor actor;
    actor.name = "mixer";
    actor.ports = {port("a", "in"), port("b", "out"), port("c", "in"), port("d", "IN")};
    return actor;
}

TEST(SDF3Records, ElementsAreWrittenOneLineEachWithTheirOptionalAttributes)
{
    // Stays as constructed, to show which attributes an actor writes when nothing was set.
    SDF3_actor bare;
    SDF3_actor typed;
    typed.name = "x";
    typed.type = "T";
    typed.size = 5;
    typed.ports = {port("p", "out", 2)};
    SDF3_channel named;
    named.name = "c";
    SDF3_channel full;
    full.name = "c";
    full.srcActor = "a";
    full.srcPort = "o";
    full.dstActor = "b";
    full.dstPort = "i";
    full.initialTokens = 3;
    full.size = 2;
    full.nrConnections = 1;
    full.inBandwidth = 0.5;
    // Numbers are written with six significant digits, so this one comes out as 1.23457e+06 and
    // its last digit is lost in the text.
    full.outBandwidth = 1234567.0;
    // Only bandwidths above zero are written. NaN is not greater than zero, so it is left out just
    // like the negative value.
    SDF3_channel unwrittenBandwidths;
    unwrittenBandwidths.name = "c";
    unwrittenBandwidths.inBandwidth = -1.0;
    unwrittenBandwidths.outBandwidth = std::numeric_limits<double>::quiet_NaN();
    // A very small bandwidth is written with an exponent, as 1e-07, and a whole number without a
    // decimal point, as 2.
    SDF3_channel tinyBandwidth;
    tinyBandwidth.name = "c";
    tinyBandwidth.inBandwidth = 0.0000001;
    tinyBandwidth.outBandwidth = 2.0;

    struct Case {
        const char *what;
        std::string text;
        std::string expected;
    };
    // A port writes all its attributes even when they are empty or 0, and so does an sdf. Actors
    // and channels write their name in any case but leave out the optional attributes that were
    // not set.
    const Case cases[] = {
        {"port with nothing set", port("", "", 0).toXML(), "<port name=\"\" type=\"\" rate=\"0\" />\n"},
        {"actor with name only", bare.toXML(), "<actor name=\"\" >\n</actor>\n"},
        {"actor with type, size and a port", typed.toXML(),
         "<actor name=\"x\" type=\"T\" size=\"5\" >\n<port name=\"p\" type=\"out\" rate=\"2\" />\n</actor>\n"},
        {"channel with name only", named.toXML(), "<channel name=\"c\" />\n"},
        {"channel with every field", full.toXML(),
         "<channel name=\"c\" srcActor=\"a\" srcPort=\"o\" dstActor=\"b\" dstPort=\"i\" initialTokens=\"3\" "
         "size=\"2\" nrConnections=\"1\" inBandwidth=\"0.5\" outBandwidth=\"1.23457e+06\" />\n"},
        {"bandwidths not positive", unwrittenBandwidths.toXML(), "<channel name=\"c\" />\n"},
        {"bandwidths in exponent and plain form", tinyBandwidth.toXML(),
         "<channel name=\"c\" inBandwidth=\"1e-07\" outBandwidth=\"2\" />\n"},
        {"empty sdf", SDF3_sdf().toXML(), "<sdf name=\"\" type=\"\">\n</sdf>\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST(SDF3Records, DocumentShowsItsApplicationGraphOnlyWhenThereIsExactlyOne)
{
    SDF3_head head;
    // Without an application graph the document is still complete: the header and the closing root
    // tag.
    EXPECT_EQ(head.toXML(), prolog + "</sdf3>\n");

    SDF3_applicationGraph graph;
    graph.name = "g";
    graph.sdf.name = "s";
    graph.sdf.type = "S";
    // The channel is filled in before the actor, yet the text below has the actor first: the order
    // is set by toXML(), not by the caller.
    graph.sdf.channels.resize(1);
    graph.sdf.channels[0].name = "c";
    graph.sdf.actors.resize(1);
    graph.sdf.actors[0].name = "a";
    head.applicationGraphs.push_back(graph);
    EXPECT_EQ(head.toXML(), prolog + "<applicationGraph name=\"g\">\n<sdf name=\"s\" type=\"S\">\n"
                                     "<actor name=\"a\" >\n</actor>\n<channel name=\"c\" />\n"
                                     "</sdf>\n</applicationGraph>\n</sdf3>\n");

    // A second graph removes both from the text, since the document does not pick one of several.
    head.applicationGraphs.push_back(graph);
    EXPECT_EQ(head.toXML(), prolog + "</sdf3>\n");
}

TEST(SDF3Records, AttributeValuesAreEscaped)
{
    SDF3_applicationGraph graph;
    graph.name = "a&b";
    graph.sdf.name = "<s>";
    graph.sdf.type = "\"t\"";
    // Tab, line feed and carriage return become character references, because a reader would
    // otherwise turn them into spaces. The control characters 0x01 and 0x1f cannot appear in XML
    // 1.0 at all, so they are dropped and the type is written as "in".
    SDF3_port p = port("tab\tline\nret\r", "in\x01\x1f", 1);
    EXPECT_EQ(p.toXML(), "<port name=\"tab&#9;line&#10;ret&#13;\" type=\"in\" rate=\"1\" />\n");
    EXPECT_EQ(graph.toXML(), "<applicationGraph name=\"a&amp;b\">\n<sdf name=\"&lt;s&gt;\" type=\"&quot;t&quot;\">\n"
                             "</sdf>\n</applicationGraph>\n");
}

TEST(SDF3Records, PortDirectionsAreExactTypes)
{
    struct Case {
        const char *type;
        bool input;
        bool output;
    };
    // A type has to match to the letter: another case, a longer word or a trailing space gives a
    // port that is neither input nor output.
    const Case cases[] = {{"in", true, false}, {"out", false, true}, {"IN", false, false},
                          {"input", false, false}, {"", false, false}, {"in ", false, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(port("p", c.type).isInput(), c.input) << c.type;
        EXPECT_EQ(port("p", c.type).isOutput(), c.output) << c.type;
    }
}

// Among the ports a, b, c and d the inputs are a and c, numbered 0 and 1, and the only output b is
// 0 again. The index is therefore a slot number within one direction and not a position in ports.
TEST(SDF3Records, PortLookupsNumberEachDirectionOnItsOwn)
{
    const SDF3_actor actor = mixedActor();
    StreamCapture out(std::cout);
    EXPECT_EQ(actor.getDstPortIndexByName("a"), 0u);
    EXPECT_EQ(actor.getDstPortIndexByName("c"), 1u);
    EXPECT_EQ(actor.getSrcPortIndexByName("b"), 0u);
    // A lookup that succeeds prints nothing.
    EXPECT_EQ(out.text(), "");
}

TEST(SDF3Records, PortLookupMissesPrintTwoLinesAndGiveZero)
{
    const SDF3_actor actor = mixedActor();
    struct Case {
        const char *what;
        bool input;
        const char *name;
        std::string lines;
    };
    // The two messages differ in more than the method name: the one for inputs has two spaces
    // before NOT and a space before the line feed. Both are compared exactly.
    const Case cases[] = {
        {"output port asked as input", true, "b",
         "unsigned int getDstPortIndexByName(const string &name ) const  NOT FOUND !!! \n"
         " Name was b for actor named mixer\n"},
        {"port of neither direction", true, "d",
         "unsigned int getDstPortIndexByName(const string &name ) const  NOT FOUND !!! \n"
         " Name was d for actor named mixer\n"},
        {"input port asked as output", false, "a",
         "unsigned int getSrcPortIndexByName(const string &name ) const NOT FOUND !!!\n"
         " Name was a for actor named mixer\n"},
    };
    for (const Case &c : cases) {
        // A new capture for each case keeps the messages of earlier cases out of the comparison.
        StreamCapture out(std::cout);
        const unsigned int index = c.input ? actor.getDstPortIndexByName(c.name) : actor.getSrcPortIndexByName(c.name);
        // The result equals the index of a valid first port, so a caller cannot recognize a miss
        // by it.
        EXPECT_EQ(index, 0u) << c.what;
        EXPECT_EQ(out.text(), c.lines) << c.what;
    }
    // The result of findInputPort can be tested as a condition, so it does tell a miss, even on an
    // actor without ports.
    EXPECT_FALSE(SDF3_actor().findInputPort("a"));
}

TEST(SDF3Records, ActorLookupGivesTheLastActorOfThatName)
{
    SDF3_sdf sdf;
    sdf.actors.resize(4);
    // The name x stands at 1 and 3, and the lookup has to give 3.
    const char *names[] = {"a", "x", "b", "x"};
    for (std::size_t i = 0; i < 4; ++i)
        sdf.actors[i].name = names[i];
    {
        // The block ends this capture before the next one starts, so each text covers its own
        // lookups.
        StreamCapture out(std::cout);
        EXPECT_EQ(sdf.getActorIndexByName("x"), 3u);
        EXPECT_EQ(out.text(), "Name of actor was x\n");
    }
    StreamCapture out(std::cout);
    EXPECT_EQ(sdf.getActorIndexByName("y"), 0u);
    // There is no actor 0 here, yet the answer is 0. A caller must make sure that the actor exists
    // before using the index.
    EXPECT_EQ(SDF3_sdf().getActorIndexByName(""), 0u);
    EXPECT_EQ(out.text(), "No such actor found - return 0 by default\n"
                          "No such actor found - return 0 by default\n");
}

TEST(SDF3Records, DocumentQueriesLookAtTheRecords)
{
    SDF3_head head;
    EXPECT_FALSE(head.isSDF());
    EXPECT_FALSE(head.hasCapacities());
    head.applicationGraphs.resize(1);
    head.applicationGraphs[0].sdf.channels.resize(2);
    // One application graph is enough for isSDF(), even with no name and no actors in it.
    EXPECT_TRUE(head.isSDF());
    EXPECT_FALSE(head.hasCapacities());
    // The size goes on the second channel, so a query that looked only at the first would miss it.
    // One channel with a size is enough.
    head.applicationGraphs[0].sdf.channels[1].size = 4;
    EXPECT_TRUE(head.hasCapacities());
    EXPECT_FALSE(head.isCSDF());
}

} // namespace
