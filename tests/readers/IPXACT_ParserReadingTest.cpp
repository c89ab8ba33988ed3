/*
 * Checks what IPXACT_Parser makes of small XML texts written to a temporary directory. In most
 * tests parse() loads the files, buildIPXACT() then turns the loaded documents into records, and
 * the test compares designs, components and busDefinitions with the expected values. The build has
 * to follow the parse, and the fixture's read() keeps that order. GoogleTest creates a new fixture
 * for each test, so every test starts with its own parser and directory. A few checks skip the
 * records and call the getters that take a document index or a DOM node.
 */
#include "readers/IPXACT_Parser.h"

#include "ReaderFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>

namespace {

using vaxlor::test::componentXml;
using vaxlor::test::designXml;
using vaxlor::test::instanceXml;
using vaxlor::test::PipelineFixture;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::writeFiles;
using vaxlor::test::xmlDocument;

// Only the name varies. Vendor, library and version have to agree with what the XML fixtures
// write, or the identifier comparisons below fail.
IPXACT_IDENTIFIER identifier(const std::string &name) { return {"vaxlor.org", "dataflow", name, "1.0"}; }

/// Parses the given (file name, text) pairs and builds the records;
/// nothing may be printed on the way.
class Reading : public ::testing::Test {
protected:
    // May be called more than once in a test. The parser is not reset in between, so records of a
    // later call are added after the earlier ones.
    void read(const std::vector<std::pair<std::string, std::string>> &files)
    {
        // Both captures have to be in place before parse() starts, or messages printed while
        // loading would go unnoticed.
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        parser.parse(writeFiles(dir, files));
        parser.buildIPXACT();
        // EXPECT rather than ASSERT, so unexpected output fails the test but the caller's record
        // checks still run and show what was read.
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(err.text(), "");
    }

    /// The single component read from `vendorExtensions`, ports and interfaces.
    const IPXACT_COMPONENT &readComponent(const std::string &busInterfaces, const std::string &ports,
                                          const std::string &vendorExtensions = "")
    {
        // The returned reference points into parser.components. Do not call read() again while
        // still using it, since adding components may move the stored records.
        read({{"component.xml", componentXml("node", busInterfaces, ports, vendorExtensions)}});
        EXPECT_EQ(parser.components.size(), 1u);
        // ASSERT_EQ cannot be used in a function that returns a value, so execution continues
        // after a wrong count. With no component at all, at(0) throws instead of reading past the
        // end.
        return parser.components.at(0);
    }

    // Declared before the parser and therefore destroyed after it, so the directory outlives the
    // parser that read from it.
    TempDir dir;
    IPXACT_Parser parser;
};

// Mixes five files of four root kinds. A record's position counts only its own kind: the design is
// document 3 but designs[0], and the producer is document 4 but components[1].
TEST_F(Reading, SortsDocumentsByRootElementKeepingFileOrderPerKind)
{
    read({{"consumer.xml", PipelineFixture::consumer()},
          {"token.xml", PipelineFixture::busDefinition()},
          {"other.xml", xmlDocument("spirit:abstractionDefinition", "<spirit:name>skipped</spirit:name>")},
          {"design.xml", PipelineFixture::design()},
          {"producer.xml", PipelineFixture::producer()}});

    // Five documents give only four records, 1 design, 2 components and 1 bus definition, because
    // the abstraction definition is loaded but has no record kind. These are ASSERTs because the
    // lines below index into the vectors.
    ASSERT_EQ(parser.documents.size(), 5u);
    ASSERT_EQ(parser.designs.size(), 1u);
    ASSERT_EQ(parser.components.size(), 2u);
    ASSERT_EQ(parser.busDefinitions.size(), 1u);
    EXPECT_EQ(parser.designs[0].id, identifier("pipeline"));
    EXPECT_EQ(parser.components[0].id, identifier("consumer"));
    EXPECT_EQ(parser.components[1].id, identifier("producer"));
    EXPECT_EQ(parser.busDefinitions[0].id, identifier("token"));
    EXPECT_TRUE(parser.busDefinitions[0].directConnection);
    EXPECT_FALSE(parser.busDefinitions[0].isAddressable);

    // Document indexes count every file that parsed, records only their kind.
    EXPECT_TRUE(parser.isComponent(0));
    EXPECT_TRUE(parser.isBusDefinition(1));
    // One check for all three kinds: it fails as soon as any of them claims the abstraction
    // definition.
    EXPECT_FALSE(parser.isDesign(2) || parser.isComponent(2) || parser.isBusDefinition(2));
    EXPECT_TRUE(parser.isDesign(3));
    EXPECT_FALSE(parser.isHierarchicalDesign(3));
    EXPECT_FALSE(parser.isHierarchicalComponent(0));
}

TEST_F(Reading, DesignHoldsItsInstancesAndInterconnectionsInDocumentOrder)
{
    read(PipelineFixture::files());
    ASSERT_EQ(parser.designs.size(), 1u);
    const IPXACT_DESIGN &design = parser.designs[0];

    ASSERT_EQ(design.componentInstances.size(), 3u);
    EXPECT_EQ(design.componentInstances[0].instanceName, "producer_0");
    EXPECT_EQ(design.componentInstances[0].componentRef, identifier("producer"));
    EXPECT_EQ(design.componentInstances[1].instanceName, "p_0");
    EXPECT_EQ(design.componentInstances[2].componentRef, identifier("consumer"));

    ASSERT_EQ(design.interconnections.size(), 2u);
    // The second interconnection is used so that its position is tested too. The order of the two
    // ends matters as well: p_0 is written first and has to land in first, consumer_0 in second.
    const IPXACT_INTERCONNECT &link = design.interconnections[1];
    EXPECT_EQ(link.name, "p_to_consumer");
    EXPECT_EQ(link.activeInterfaces.first.componentRef, "p_0");
    EXPECT_EQ(link.activeInterfaces.first.busRef, "p_out");
    EXPECT_EQ(link.activeInterfaces.second.componentRef, "consumer_0");
    EXPECT_EQ(link.activeInterfaces.second.busRef, "in0");

    // The getters ending in an underscore return DOM nodes instead of records and take a document
    // index, so this relies on the design being the first of the fixture files. Xerces nodes
    // belong to their document and can be used only as long as it exists.
    const std::vector<xercesc::DOMNode *> nodes = parser.getInterconnections_(0);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(parser.getInterconnectionName(nodes[0]), "producer_to_p");
    EXPECT_EQ(parser.getComponentInstances_(0).size(), 3u);
}

TEST_F(Reading, ComponentsHoldPortsBusInterfacesAndVendorExtensions)
{
    read(PipelineFixture::files());
    ASSERT_EQ(parser.components.size(), 3u);

    // The components follow the file order: producer at 0, p at 1, consumer at 2.
    const IPXACT_COMPONENT &place = parser.components[1];
    EXPECT_EQ(place.id, identifier("p"));
    ASSERT_EQ(place.ports.size(), 2u);
    EXPECT_EQ(place.ports[0].name, "p_in");
    EXPECT_TRUE(place.ports[0].isWire());
    EXPECT_EQ(place.ports[0].wireDirection(), IPXACT_PORT::in);
    EXPECT_EQ(place.ports[1].wireDirection(), IPXACT_PORT::out);
    ASSERT_EQ(place.busInterfaces.size(), 2u);
    EXPECT_EQ(place.busInterfaces[0].name, "p_in");
    EXPECT_EQ(place.busInterfaces[0].busType, identifier("token"));
    EXPECT_EQ(place.busInterfaces[0].interfaceMode(), IPXACT_BUSINTERFACE::slave);
    EXPECT_EQ(place.busInterfaces[1].interfaceMode(), IPXACT_BUSINTERFACE::master);
    EXPECT_EQ(place.vendorExtensions.type, "place");
    EXPECT_EQ(place.vendorExtensions.initial_tokens, "2");
    // An element that is missing gives an empty text, not "unknown" as in identifiers.
    EXPECT_EQ(place.vendorExtensions.capacity, "");
    EXPECT_FALSE(place.vendorExtensions.hasInputWeights);

    const IPXACT_VAXLOR_VENDOREXTENSIONS &producer = parser.components[0].vendorExtensions;
    EXPECT_EQ(producer.schedule, "1(1)");
    // The flag tells an empty list from a missing one. The producer has an input list without
    // weights, so the flag is true and the vector empty, while p above has no such list and its
    // flag is false.
    EXPECT_TRUE(producer.hasInputWeights);
    EXPECT_TRUE(producer.inputWeights.empty());
    EXPECT_TRUE(producer.hasOutputWeights);
    EXPECT_EQ(producer.outputWeights, std::vector<std::string>{"2"});
}

TEST_F(Reading, VendorExtensionTextsStayAsWritten)
{
    // Each text holds something a tidying reader would change: a leading blank, a comment in the
    // middle, a CDATA section and a blank between two numbers.
    const IPXACT_COMPONENT &c = readComponent(
        "", "",
        "<pelta:type> computation</pelta:type><pelta:routing_schedule>1(<!-- split -->01)</pelta:routing_schedule>"
        "<pelta:capacity><![CDATA[<4>]]></pelta:capacity><pelta:weight>2 3</pelta:weight>"
        "<pelta:inputWeight>9</pelta:inputWeight>"
        "<pelta:inputWeights><pelta:inputWeight>1 2</pelta:inputWeight><x><pelta:inputWeight/></x></pelta:inputWeights>"
        "<pelta:outputWeights><pelta:outputWeight>4</pelta:outputWeight></pelta:outputWeights>"
        "<pelta:outputWeights><pelta:outputWeight>5</pelta:outputWeight></pelta:outputWeights>");
    const IPXACT_VAXLOR_VENDOREXTENSIONS &e = c.vendorExtensions;
    EXPECT_EQ(e.type, " computation");
    // The comment splits the content into "1(" and "01)". Both pieces have to be joined, since
    // taking just the first would lose the rest.
    EXPECT_EQ(e.routing_schedule, "1(01)");
    EXPECT_EQ(e.capacity, "<4>");
    EXPECT_EQ(e.weight, "2 3");
    // The similarly named routing_schedule must not be picked up for schedule.
    EXPECT_EQ(e.schedule, "");
    // Stray weights outside the list are not read; every weight below the
    // first list is, at any depth; a second list is ignored.
    EXPECT_EQ(e.inputWeights, (std::vector<std::string>{"1 2", ""}));
    EXPECT_EQ(e.outputWeights, std::vector<std::string>{"4"});
}

TEST_F(Reading, OnlyTheFirstVendorExtensionsElementCounts)
{
    // Handed over as port text, so this element sits inside the component's content and comes
    // ahead of the regular vendor extensions.
    const std::string first = "<spirit:vendorExtensions><pelta:type>place</pelta:type></spirit:vendorExtensions>";
    const IPXACT_COMPONENT &c = readComponent("", first, "<pelta:initial_tokens>1</pelta:initial_tokens>");
    EXPECT_EQ(c.vendorExtensions.type, "place");
    // The two elements are not merged. The token count 1 stands only in the second one, so it is
    // lost rather than filling the gap in the first.
    EXPECT_EQ(c.vendorExtensions.initial_tokens, "");
}

TEST_F(Reading, PortDirectionsAndKinds)
{
    // Ports c, d and e all end up with an unknown direction for different reasons: "In" has the
    // wrong letter case, d has a wire without a direction, and the direction of e stands outside
    // any wire.
    const IPXACT_COMPONENT &c = readComponent(
        "",
        "<spirit:port><spirit:name>a</spirit:name><spirit:wire><spirit:direction>inout</spirit:direction>"
        "</spirit:wire></spirit:port>"
        "<spirit:port><spirit:name>b</spirit:name><spirit:wire><spirit:direction>phantom</spirit:direction>"
        "</spirit:wire></spirit:port>"
        "<spirit:port><spirit:name>c</spirit:name><spirit:wire><spirit:direction>In</spirit:direction>"
        "</spirit:wire></spirit:port>"
        "<spirit:port><spirit:name>d</spirit:name><spirit:wire/></spirit:port>"
        "<spirit:port><spirit:name>e</spirit:name><spirit:transactional/>"
        "<spirit:direction>in</spirit:direction></spirit:port>");
    struct Expected {
        const char *name;
        bool transactional;
        IPXACT_PORT::direction_t direction;
    };
    // Has to list the ports in the same order as the XML above, because the loop pairs them by
    // index.
    const Expected expected[] = {
        {"a", false, IPXACT_PORT::inout},  {"b", false, IPXACT_PORT::phantom}, {"c", false, IPXACT_PORT::unknown},
        {"d", false, IPXACT_PORT::unknown}, {"e", true, IPXACT_PORT::unknown},
    };
    // Stops on a different count, so the loop cannot run past the end of the expected table.
    ASSERT_EQ(c.ports.size(), std::size(expected));
    for (std::size_t i = 0; i < c.ports.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.ports[i].name, expected[i].name);
        EXPECT_EQ(c.ports[i].isTransactional(), expected[i].transactional);
        EXPECT_EQ(c.ports[i].wireDirection(), expected[i].direction);
    }
}

TEST_F(Reading, BusInterfaceModeIsTheLastFoundInTheModeList)
{
    struct Case {
        const char *elements;
        IPXACT_BUSINTERFACE::mode_t mode;
    };
    // The last two rows hold two modes each: master wins over slave and mirroredSystem over
    // system, so the element written last does not decide. A monitor element reads as unknown,
    // just like an interface without any mode.
    const Case cases[] = {
        {"<spirit:master/>", IPXACT_BUSINTERFACE::master},
        {"<spirit:slave/>", IPXACT_BUSINTERFACE::slave},
        {"<spirit:system/>", IPXACT_BUSINTERFACE::system},
        {"<spirit:mirroredSlave/>", IPXACT_BUSINTERFACE::mirroredSlave},
        {"<spirit:mirroredMaster/>", IPXACT_BUSINTERFACE::mirroredMaster},
        {"<spirit:mirroredSystem/>", IPXACT_BUSINTERFACE::mirroredSystem},
        {"<spirit:monitor/>", IPXACT_BUSINTERFACE::unknown},
        {"", IPXACT_BUSINTERFACE::unknown},
        {"<spirit:master/><spirit:slave/>", IPXACT_BUSINTERFACE::master},
        {"<spirit:mirroredSystem/><spirit:system/>", IPXACT_BUSINTERFACE::mirroredSystem},
    };
    // All cases go into one component, so interface i belongs to case i. They share the name "bi",
    // which also shows that interfaces with equal names are kept as separate records.
    std::string busInterfaces;
    for (const Case &c : cases)
        busInterfaces += std::string("<spirit:busInterface><spirit:name>bi</spirit:name>") + c.elements
            + "</spirit:busInterface>";
    const IPXACT_COMPONENT &component = readComponent(busInterfaces, "");
    ASSERT_EQ(component.busInterfaces.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].elements);
        EXPECT_EQ(component.busInterfaces[i].interfaceMode(), cases[i].mode);
        // No "spirit:busType": empty parts, not "unknown".
        EXPECT_EQ(component.busInterfaces[i].busType, IPXACT_IDENTIFIER());
    }
}

TEST_F(Reading, IdentifierFallsBackToNestedNamesAndUnknownParts)
{
    // The component has a vendor but no name, library or version of its own. The name is then
    // taken from the first one found deeper down, here that of the bus interface, while library
    // and version have nothing to fall back on.
    read({{"anonymous.xml",
           xmlDocument("spirit:component", "<spirit:vendor>v</spirit:vendor><spirit:busInterfaces>"
                                           "<spirit:busInterface><spirit:name>first_interface</spirit:name>"
                                           "</spirit:busInterface></spirit:busInterfaces>")}});
    ASSERT_EQ(parser.components.size(), 1u);
    const IPXACT_IDENTIFIER &id = parser.components[0].id;
    EXPECT_EQ(id.vendor, "v");
    EXPECT_EQ(id.name, "first_interface");
    EXPECT_EQ(id.library, "unknown");
    EXPECT_EQ(id.version, "unknown");
}

TEST_F(Reading, InstanceReferencesAndNamesWithGaps)
{
    // Leaves out or empties one piece at a time. An empty element, an element holding only a
    // comment and a missing element are three different inputs, and they do not all give the same
    // result.
    read({{"design.xml",
           designXml("gaps",
                     "<spirit:componentInstance><spirit:instanceName/>"
                     "<spirit:componentRef/></spirit:componentInstance>"
                     "<spirit:componentInstance><spirit:instanceName><!-- none --></spirit:instanceName>"
                     "<spirit:componentRef spirit:name=\"n\" spirit:other=\"x\"/></spirit:componentInstance>"
                     "<spirit:componentInstance/>",
                     "<spirit:interconnection><spirit:name></spirit:name>"
                     "<spirit:activeInterface/>"
                     "<spirit:activeInterface spirit:componentRef=\"b\"/>"
                     "<spirit:activeInterface spirit:componentRef=\"c\" spirit:busRef=\"c_bus\"/>"
                     "</spirit:interconnection>"
                     "<spirit:interconnection>"
                     "<spirit:activeInterface spirit:busRef=\"a_bus\"/>"
                     "</spirit:interconnection>")}});
    ASSERT_EQ(parser.designs.size(), 1u);
    const IPXACT_DESIGN &design = parser.designs[0];
    ASSERT_EQ(design.componentInstances.size(), 3u);
    // Only a name element with no content at all gives the error text. The second instance, whose
    // name holds just a comment, and the third, which has no name element, both get an empty name.
    EXPECT_EQ(design.componentInstances[0].instanceName, "Error componentInstance without name");
    IPXACT_IDENTIFIER unknown;
    unknown.error();
    EXPECT_EQ(design.componentInstances[0].componentRef, unknown);
    EXPECT_EQ(design.componentInstances[1].instanceName, "");
    // The attributes that are present are used and the rest become "unknown". The attribute called
    // other matches no identifier part and is ignored.
    EXPECT_EQ(design.componentInstances[1].componentRef,
              (IPXACT_IDENTIFIER{"unknown", "unknown", "n", "unknown"}));
    EXPECT_EQ(design.componentInstances[2].instanceName, "");

    ASSERT_EQ(design.interconnections.size(), 2u);
    const IPXACT_INTERCONNECT &three = design.interconnections[0];
    // An opening tag directly followed by its closing tag is the same as an empty element in XML,
    // so this name gives the error text. The second interconnection has no name element and gets
    // an empty name.
    EXPECT_EQ(three.name, "Error interconnection without name");
    // The first end has no attributes and stays empty; of the later ends
    // the last one wins.
    EXPECT_EQ(three.activeInterfaces.first.componentRef, "");
    EXPECT_EQ(three.activeInterfaces.second.componentRef, "c");
    EXPECT_EQ(three.activeInterfaces.second.busRef, "c_bus");
    const IPXACT_INTERCONNECT &one = design.interconnections[1];
    EXPECT_EQ(one.name, "");
    // A missing attribute on an interface end stays empty, unlike the identifier parts above, and
    // does not affect the bus reference beside it.
    EXPECT_EQ(one.activeInterfaces.first.componentRef, "");
    EXPECT_EQ(one.activeInterfaces.first.busRef, "a_bus");
    EXPECT_EQ(one.activeInterfaces.second.busRef, "");
}

TEST_F(Reading, BusDefinitionFlagsNeedExactlyTrue)
{
    struct Case {
        const char *text;
        bool flag;
    };
    // The text is compared as written, without trimming or folding case, and 1 is not accepted as
    // true.
    const Case cases[] = {{"true", true}, {"TRUE", false}, {" true", false}, {"true ", false}, {"1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A new parser for each case. Records pile up over several reads, so a shared one would
        // hold two bus definitions in the second pass and fail the count.
        IPXACT_Parser fresh;
        fresh.parse(writeFiles(dir, {{"bus.xml", xmlDocument("spirit:busDefinition",
                                                            std::string("<spirit:isAddressable>") + c.text
                                                                + "</spirit:isAddressable>")}}));
        fresh.buildIPXACT();
        ASSERT_EQ(fresh.busDefinitions.size(), 1u);
        EXPECT_EQ(fresh.busDefinitions[0].isAddressable, c.flag);
        // The XML has no directConnection element, so that flag has to stay false whatever
        // isAddressable says.
        EXPECT_FALSE(fresh.busDefinitions[0].directConnection);
    }
}

// Expects bad to lie past the last document of the reader. Index getters are called with it and
// node getters with a null pointer, and each has to return an empty or unknown result instead of
// failing.
void expectEmptyReads(const IPXACT_Parser &reader, unsigned int bad)
{
    IPXACT_IDENTIFIER unknown;
    unknown.error();
    // Identifiers answer with "unknown" in all four parts, whereas the names and bus references
    // below answer with empty text.
    EXPECT_EQ(reader.getHEADIdentifier(bad), unknown);
    EXPECT_FALSE(reader.isDesign(bad));
    EXPECT_FALSE(reader.isComponent(bad));
    EXPECT_FALSE(reader.isBusDefinition(bad));
    EXPECT_TRUE(reader.getComponentInstances(bad).empty());
    EXPECT_TRUE(reader.getComponentInstances_(bad).empty());
    EXPECT_TRUE(reader.getInterconnections(bad).empty());
    EXPECT_TRUE(reader.getComponentPorts(bad).empty());
    EXPECT_TRUE(reader.getComponentBusInterfaces(bad).empty());
    EXPECT_TRUE(reader.getVaxlorVendorExtensions(bad).toString().empty());
    EXPECT_FALSE(reader.getBusDefinition(bad).directConnection);
    EXPECT_EQ(reader.getComponentInstanceName(nullptr), "");
    EXPECT_EQ(reader.getInterconnectionName(nullptr), "");
    EXPECT_EQ(reader.getComponentInstanceType(nullptr), unknown);
    EXPECT_EQ(reader.getInterconnectionActiveInterfaces(nullptr).second.busRef, "");
}

TEST_F(Reading, BadDocumentIndexesGiveEmptyResults)
{
    {
        // Placed before read(), so nothing has been loaded in this test when the getters run.
        SCOPED_TRACE("a reader that never parsed, before any reader did");
        const IPXACT_Parser neverParsed;
        expectEmptyReads(neverParsed, 0);
    }
    read({{"design.xml", PipelineFixture::design()}});
    // Both calls fail on the same lines of the helper, so the trace text is what tells them apart.
    SCOPED_TRACE("past the last document");
    // With one document loaded, 0 is the only valid index and 1 is the first one past the end.
    expectEmptyReads(parser, 1);
}

TEST_F(Reading, RecordsOfASecondReadFollowThoseOfTheFirstAndOutliveTheDocuments)
{
    read({{"producer.xml", PipelineFixture::producer()}});
    read({{"consumer.xml", PipelineFixture::consumer()}});
    // Parses an empty list and builds nothing afterwards. The records from the two earlier reads
    // have to remain complete, down to the port name.
    parser.parse({});
    // Two components, not three: the second build must not turn the producer into a record again.
    ASSERT_EQ(parser.components.size(), 2u);
    EXPECT_EQ(parser.components[0].id.name, "producer");
    EXPECT_EQ(parser.components[1].id.name, "consumer");
    EXPECT_EQ(parser.components[1].ports.at(0).name, "in0");
}

} // namespace
