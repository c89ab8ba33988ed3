/*
 * Checks what the parser answers about the documents it has read: whether a design's references
 * hold, which instance, component or port bears a name, what kind a component is, and how the
 * records print. Where files are needed, they are written to a temporary directory, then parse and
 * buildIPXACT run before the questions. checkDesign matches interface names across all components,
 * while danglingReferences looks at the instance's own component, so one design can pass the first
 * and fail the second. Failed lookups give false, notFound, -1 or a default record.
 */
#include "readers/IPXACT_Parser.h"

#include "ReaderFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vaxlor::test::componentXml;
using vaxlor::test::designXml;
using vaxlor::test::instanceXml;
using vaxlor::test::interconnectionXml;
using vaxlor::test::PipelineFixture;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::writeFiles;

const std::string consistent = "componentInstances[OK]\ninterconnects[OK]\n";

class Checks : public ::testing::Test {
protected:
    /// The pipeline's files, each design of `designs` appended behind them.
    void readPipelineWith(const std::vector<std::string> &designs = {})
    {
        std::vector<std::pair<std::string, std::string>> files = PipelineFixture::files();
        // The index in the file name keeps the files apart. Appending leaves the pipeline's design
        // at index 0 and puts extra design i at index i + 1, an offset the tests rely on.
        for (std::size_t i = 0; i < designs.size(); ++i)
            files.emplace_back("extra" + std::to_string(i) + ".xml", designs[i]);
        parser.parse(writeFiles(dir, files));
        parser.buildIPXACT();
    }

    /// Verdict, report and console output of one check.
    std::tuple<bool, std::string, std::string> check(unsigned int designIndex) const
    {
        // cout is captured for the length of this call, so text printed by other calls stays out
        // of the result.
        StreamCapture out(std::cout);
        const auto [verdict, report] = parser.checkDesign(designIndex);
        return {verdict, report, out.text()};
    }

    TempDir dir;
    IPXACT_Parser parser;
};

TEST_F(Checks, DesignVerdictsAndReports)
{
    const std::string instances = instanceXml("producer_0", "producer") + instanceXml("p_0", "p");
    struct Case {
        const char *what;
        std::string design;
        bool verdict;
        std::string report;
        // Each failing interconnection prints Failed and four flags: first instance, second
        // instance, first bus, second bus, with 1 for known. The one named bad gives 1 1 0 1, as
        // only the bus nowhere is unknown; worse gives 0 1 0 0, where p_0 alone is known. Sound
        // interconnections print nothing.
        std::string printed;
    };
    // The version is part of a component's identity, so p 2.0 is missing although p 1.0 was read.
    // The interconnects of that design still pass, since p_0 is an instance in it and p_in is a
    // known bus name: the two halves of the report are judged separately.
    const Case cases[] = {
        {"empty design", designXml("empty", "", ""), true, consistent, ""},
        {"instance of a component in another version",
         designXml("versions",
                   instanceXml("producer_0", "producer")
                       + "<spirit:componentInstance><spirit:instanceName>p_0</spirit:instanceName>"
                         "<spirit:componentRef spirit:vendor=\"vaxlor.org\" spirit:library=\"dataflow\""
                         " spirit:name=\"p\" spirit:version=\"2.0\"/></spirit:componentInstance>",
                   interconnectionXml("link", "producer_0", "out0", "p_0", "p_in")),
         false, "missing at least a component\ninterconnects[OK]\n", ""},
        {"unknown instance on the second end",
         designXml("second", instances, interconnectionXml("link", "producer_0", "out0", "ghost_0", "p_in")), false,
         "componentInstances[OK]\nissue in at least an interconnect, missing componentRef or busRef\n",
         "Failed 1\n0\n1\n1\n"},
        {"unknown bus interface on the first end, counted once per interconnection",
         designXml("buses", instances,
                   interconnectionXml("bad", "producer_0", "nowhere", "p_0", "p_in")
                       + interconnectionXml("good", "producer_0", "out0", "p_0", "p_in")
                       + interconnectionXml("worse", "ghost", "nowhere", "p_0", "nowhere")),
         false, "componentInstances[OK]\nissue in at least an interconnect, missing componentRef or busRef\n",
         "Failed 1\n1\n0\n1\nFailed 0\n1\n0\n0\n"},
        // Names only: any component's interface will do, whatever the instance.
        {"bus interface of another component",
         designXml("loose", instances, interconnectionXml("link", "producer_0", "in0", "p_0", "p_out")), true,
         consistent, ""},
    };
    std::vector<std::string> designs;
    for (const Case &c : cases)
        designs.push_back(c.design);
    readPipelineWith(designs);
    ASSERT_EQ(parser.designs.size(), std::size(cases) + 1);

    EXPECT_EQ(check(0), std::make_tuple(true, consistent, std::string()));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(check(static_cast<unsigned int>(i + 1)),
                  std::make_tuple(cases[i].verdict, cases[i].report, cases[i].printed));
    }
    // The size is the first index with no design. It gets a false verdict with a message of its
    // own, and nothing is printed.
    const auto outOfBound = static_cast<unsigned int>(parser.designs.size());
    EXPECT_EQ(check(outOfBound), std::make_tuple(false, std::string("designIndex out of bound"), std::string()));
}

TEST_F(Checks, DanglingReferencesNameWhatNothingHolds)
{
    const std::string instances = instanceXml("producer_0", "producer") + instanceXml("p_0", "p");
    struct Case {
        const char *what;
        std::string design;
        std::vector<std::string> dangling;
    };
    // A missing instance or component is reported without a further line for its bus. The
    // component of g_0 was not read, so the instance is named and g_in is not; ghost_0 is unknown,
    // so out0 is passed over. p_out belongs to p and not to producer, so it is reported here,
    // while checkDesign accepts such a name.
    const Case cases[] = {
        {"a sound design", designXml("sound", instances, interconnectionXml("link", "producer_0", "out0", "p_0", "p_in")),
         {}},
        {"an instance of an unread component",
         designXml("ghostly", instances + instanceXml("g_0", "ghost"),
                   interconnectionXml("link", "producer_0", "out0", "g_0", "g_in")),
         {"instance \"g_0\": its component (vendor: vaxlor.org library: dataflow name: ghost version: 1.0) was not "
          "read"}},
        {"an unknown instance and an interface of another component",
         designXml("loose", instances,
                   interconnectionXml("first", "ghost_0", "out0", "p_0", "p_in")
                       + interconnectionXml("second", "producer_0", "p_out", "p_0", "nowhere")),
         {"interconnection \"first\": its instance \"ghost_0\" is not in the design",
          "interconnection \"second\": its bus interface \"p_out\" is not one of instance \"producer_0\"",
          "interconnection \"second\": its bus interface \"nowhere\" is not one of instance \"p_0\""}},
    };
    std::vector<std::string> designs;
    for (const Case &c : cases)
        designs.push_back(c.design);
    readPipelineWith(designs);
    EXPECT_TRUE(parser.danglingReferences(0).empty()) << "the pipeline itself";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(parser.danglingReferences(static_cast<unsigned int>(i + 1)), cases[i].dangling);
    }
    // An index with no design also gives an empty list, so emptiness alone does not show that the
    // design exists.
    EXPECT_TRUE(parser.danglingReferences(static_cast<unsigned int>(parser.designs.size())).empty());
}

TEST_F(Checks, InstanceAndComponentLookups)
{
    readPipelineWith();
    // Despite its name, the lookup takes a component's vendor, library, name and version. It
    // compares them exactly: one trailing blank in the version is enough to miss.
    EXPECT_TRUE(parser.existsSuchComponentInstance({"vaxlor.org", "dataflow", "p", "1.0"}));
    EXPECT_FALSE(parser.existsSuchComponentInstance({"vaxlor.org", "dataflow", "p", "1.0 "}));
    // Instance names are looked up within one design. The component's name consumer is therefore
    // not found, nor is consumer_0 in design 1, which does not exist here.
    EXPECT_TRUE(parser.existsSuchComponentInstanceRef(0, "consumer_0"));
    EXPECT_FALSE(parser.existsSuchComponentInstanceRef(0, "consumer"));
    EXPECT_FALSE(parser.existsSuchComponentInstanceRef(1, "consumer_0"));
    // Bus names are looked up without a design or an instance, and case counts.
    EXPECT_TRUE(parser.existsSuchBusRef("p_out"));
    EXPECT_FALSE(parser.existsSuchBusRef("P_out"));

    EXPECT_EQ(parser.getComponentInstanceIndexByName(0, "consumer_0"), 2u);
    EXPECT_EQ(parser.getComponentInstanceIndexByName(0, "nobody"), IPXACT_Parser::notFound);
    EXPECT_EQ(parser.getComponentInstanceIndexByName(1, "consumer_0"), IPXACT_Parser::notFound);
    // Pins the marker's value: all 32 bits set, so it cannot be confused with index 0.
    EXPECT_EQ(IPXACT_Parser::notFound, 0xFFFFFFFFu);

    const IPXACT_COMPONENTINSTANCE consumer = parser.getComponentInstanceByName(0, "consumer_0");
    EXPECT_EQ(consumer.instanceName, "consumer_0");
    EXPECT_EQ(parser.getComponentIndexFromInstance(0, consumer), 2u);
    // Components are shared by every design: the design index is not used.
    EXPECT_EQ(parser.getComponentIndexFromInstance(7, consumer), 2u);
    EXPECT_EQ(parser.getComponentFromInstance(0, consumer).id.name, "consumer");

    // An unknown name or design gives a default record, not an error, so a caller has to test
    // instanceName or compare the index with notFound.
    const IPXACT_COMPONENTINSTANCE nobody = parser.getComponentInstanceByName(0, "nobody");
    EXPECT_EQ(nobody.instanceName, "");
    EXPECT_EQ(nobody.componentRef, IPXACT_IDENTIFIER());
    EXPECT_EQ(parser.getComponentInstanceByName(5, "consumer_0").instanceName, "");
    // The default record can be passed on: its identifier matches no component, so the index is
    // notFound and the component fetched below is empty as well.
    EXPECT_EQ(parser.getComponentIndexFromInstance(0, nobody), IPXACT_Parser::notFound);
    const IPXACT_COMPONENT none = parser.getComponentFromInstance(0, nobody);
    EXPECT_EQ(none.id, IPXACT_IDENTIFIER());
    EXPECT_TRUE(none.ports.empty() && none.busInterfaces.empty());
    EXPECT_EQ(none.vendorExtensions.toString(), "");
}

TEST_F(Checks, PortLookupsCountPortsOfOneDirectionFromOne)
{
    // Filled by hand, as the port lookups work on the component passed in and need nothing parsed.
    IPXACT_COMPONENT component;
    for (const auto &[name, direction] : {std::pair{"a", IPXACT_PORT::in}, std::pair{"b", IPXACT_PORT::out},
                                          std::pair{"c", IPXACT_PORT::in}, std::pair{"a", IPXACT_PORT::out}}) {
        IPXACT_PORT port;
        port.name = name;
        port.direction = direction;
        component.ports.push_back(port);
    }
    struct Case {
        const char *name;
        IPXACT_PORT::direction_t direction;
        int number;
    };
    // Numbers count the ports of the wanted direction from 1. The in ports are a and c, so c is 2;
    // the out ports are b and a, so a is 2 there although it stands fourth in the list. A port
    // that exists only in the other direction counts as absent and gives -1.
    const Case cases[] = {
        {"c", IPXACT_PORT::in, 2}, {"b", IPXACT_PORT::out, 1}, {"a", IPXACT_PORT::in, 1},
        {"a", IPXACT_PORT::out, 2}, {"b", IPXACT_PORT::in, -1}, {"z", IPXACT_PORT::in, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.direction));
        EXPECT_EQ(parser.getPortNumberByNameWithDirection(component, c.name, c.direction), c.number);
    }
    // Index lookups count from 0 over all ports and ignore direction, so a gives its first port,
    // the input.
    EXPECT_EQ(parser.getPortIndexByName(component, "c"), 2u);
    EXPECT_EQ(parser.getPortIndexByName(component, "a"), 0u);
    EXPECT_EQ(parser.getPortIndexByName(component, "z"), IPXACT_Parser::notFound);
    EXPECT_EQ(parser.getPortByName(component, "b").direction, IPXACT_PORT::out);
    const IPXACT_PORT missing = parser.getPortByName(component, "z");
    EXPECT_EQ(missing.name, "");
    EXPECT_FALSE(missing.transactional);
    EXPECT_EQ(missing.direction, IPXACT_PORT::unknown);
}

TEST_F(Checks, ComponentKindsFollowTheirVendorExtensions)
{
    struct Case {
        const char *what;
        std::string extensions;
        // node, SDF node, uniform SDF node, KMEG node, place, place with capacity, relay station
        std::array<bool, 7> kinds;
    };
    // An SDF node needs both weight lists, though they may be empty; a uniform one needs a weight;
    // and a component can be both. Weights without the computation type count for nothing. A place
    // and a relay station need initial tokens, and a place_capacity needs a capacity, but a
    // capacity under type place leaves the component with no kind at all. Types are matched with
    // their case.
    const Case cases[] = {
        {"plain computation", "<pelta:type>computation</pelta:type>", {1, 0, 0, 0, 0, 0, 0}},
        {"SDF source: empty input list",
         "<pelta:type>computation</pelta:type><pelta:inputWeights/>"
         "<pelta:outputWeights><pelta:outputWeight>2</pelta:outputWeight></pelta:outputWeights>",
         {1, 1, 0, 0, 0, 0, 0}},
        {"only one weight list",
         "<pelta:type>computation</pelta:type>"
         "<pelta:inputWeights><pelta:inputWeight>1</pelta:inputWeight></pelta:inputWeights>",
         {1, 0, 0, 0, 0, 0, 0}},
        {"uniform SDF", "<pelta:type>computation</pelta:type><pelta:weight>3</pelta:weight>", {1, 0, 1, 0, 0, 0, 0}},
        {"both SDF kinds",
         "<pelta:type>computation</pelta:type><pelta:weight>3</pelta:weight><pelta:inputWeights/>"
         "<pelta:outputWeights/>",
         {1, 1, 1, 0, 0, 0, 0}},
        {"weights without the computation type", "<pelta:weight>3</pelta:weight><pelta:inputWeights/><pelta:outputWeights/>",
         {0, 0, 0, 0, 0, 0, 0}},
        {"select", "<pelta:type>select</pelta:type>", {0, 0, 0, 1, 0, 0, 0}},
        {"merge", "<pelta:type>merge</pelta:type>", {0, 0, 0, 1, 0, 0, 0}},
        {"place", "<pelta:type>place</pelta:type><pelta:initial_tokens>0</pelta:initial_tokens>", {0, 0, 0, 0, 1, 0, 0}},
        {"place without tokens", "<pelta:type>place</pelta:type>", {0, 0, 0, 0, 0, 0, 0}},
        {"place with a capacity",
         "<pelta:type>place</pelta:type><pelta:initial_tokens>0</pelta:initial_tokens><pelta:capacity>2</pelta:capacity>",
         {0, 0, 0, 0, 0, 0, 0}},
        {"place_capacity",
         "<pelta:type>place_capacity</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>"
         "<pelta:capacity>2</pelta:capacity>",
         {0, 0, 0, 0, 0, 1, 0}},
        {"place_capacity without a capacity",
         "<pelta:type>place_capacity</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>",
         {0, 0, 0, 0, 0, 0, 0}},
        {"relay station", "<pelta:type>rs</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>", {0, 0, 0, 0, 0, 0, 1}},
        {"relay station without tokens", "<pelta:type>rs</pelta:type>", {0, 0, 0, 0, 0, 0, 0}},
        {"type in capitals", "<pelta:type>Computation</pelta:type>", {0, 0, 0, 0, 0, 0, 0}},
        {"no vendor extensions", "", {0, 0, 0, 0, 0, 0, 0}},
    };
    std::vector<std::pair<std::string, std::string>> files;
    // One component per file, numbered like its case, because the loop below takes component i as
    // the answer for case i.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        files.emplace_back("c" + std::to_string(i) + ".xml",
                           componentXml("c" + std::to_string(i), "", "", cases[i].extensions));
    parser.parse(writeFiles(dir, files));
    parser.buildIPXACT();
    ASSERT_EQ(parser.components.size(), std::size(cases));

    // One index past the last component: every test says no.
    for (unsigned int i = 0; i <= std::size(cases); ++i) {
        // The last round uses an index with no component, where the empty initialiser makes all
        // seven expected flags false.
        const std::array<bool, 7> expected = i < std::size(cases) ? cases[i].kinds : std::array<bool, 7>{};
        SCOPED_TRACE(i < std::size(cases) ? cases[i].what : "out of range");
        // The order of these calls must match the columns of kinds, as the arrays are compared by
        // position.
        const std::array<bool, 7> actual{parser.isVaxlorNode(i),   parser.isVaxlorSDFNode(i),
                                         parser.isVaxlorUniformSDFNode(i), parser.isVaxlorKMEGNode(i),
                                         parser.isVaxlorPlace(i),  parser.isVaxlorPlaceCapacity(i),
                                         parser.isVaxlorRS(i)};
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(Checks, NothingReadMeansNothingFound)
{
    EXPECT_FALSE(parser.isVaxlorNode(0));
    EXPECT_FALSE(parser.isVaxlorRS(0));
    EXPECT_FALSE(parser.existsSuchBusRef(""));
    EXPECT_FALSE(parser.existsSuchComponentInstance(IPXACT_IDENTIFIER()));
    EXPECT_EQ(parser.getComponentInstanceIndexByName(0, ""), IPXACT_Parser::notFound);
    // Index 0 is already out of bound while no design has been read, just as the empty names and
    // identifier above match nothing.
    EXPECT_EQ(std::get<1>(check(0)), "designIndex out of bound");
}

TEST_F(Checks, DumpAllPrintsEveryRecordWithItsIndex)
{
    readPipelineWith();
    StreamCapture out(std::cout);
    parser.dumpAll();
    std::string expected = "\n";
    // The expected text uses the records' own toString, so the comparison covers the headings, the
    // indices and the order of designs, components and bus definitions, not the wording of those
    // records.
    expected += "Design 0 " + parser.designs[0].toString() + "\n";
    for (std::size_t i = 0; i < parser.components.size(); ++i)
        expected += "Component " + std::to_string(i) + " " + parser.components[i].toString() + "\n";
    expected += "BusDefinition 0 directConnection  true isAddressable  false \n";
    EXPECT_EQ(out.text(), expected);
    // Spells out one component in full, so a change in its toString, which both sides of the
    // comparison above share, is caught here. The port comes first, then the bus interface, then
    // the vendor extensions.
    EXPECT_NE(out.text().find("Component 2 vendor: vaxlor.org library: dataflow name: consumer version: 1.0\n"
                              "PORT name: in0   isWire  direction:  in \n"
                              "name: in0 busType: vendor: vaxlor.org library: dataflow name: token version: 1.0 "
                              "interfaceMode: slave\n"
                              "<spirit:vendorExtensions>\n<pelta:schedule>(1)</pelta:schedule>\n"
                              "<pelta:type>computation</pelta:type>\n<pelta:inputWeights>\n"
                              "<pelta:inputWeight>3</pelta:inputWeight></pelta:inputWeights>\n"
                              "</spirit:vendorExtensions>\n\n"),
              std::string::npos)
        << out.text();
}

} // namespace
