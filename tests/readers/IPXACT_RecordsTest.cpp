/*
 * Checks the plain record types without any XML: the tests fill records by hand and compare
 * equality, default values and the exact text from toString(). The texts nest, since interfaces,
 * components and designs include the text of their identifiers, and components also that of their
 * ports, interfaces and extensions. A change to the identifier format therefore breaks the
 * expected texts of several tests at once. Blanks and line ends are part of the comparison.
 */
#include "readers/IPXACT_Records.h"

#include <gtest/gtest.h>

namespace {

IPXACT_IDENTIFIER identifier(const std::string &name)
{
    return {"vaxlor.org", "dataflow", name, "1.0"};
}

// Begins with a default port and sets all three fields, so a test can also combine values that do
// not belong together, such as a transactional port with a direction.
IPXACT_PORT port(const std::string &name, bool transactional, IPXACT_PORT::direction_t direction)
{
    IPXACT_PORT p;
    p.name = name;
    p.transactional = transactional;
    p.direction = direction;
    return p;
}

// The bus type is fixed, so the expected texts of the mode test differ only in their last word.
IPXACT_BUSINTERFACE busInterface(const std::string &name, IPXACT_BUSINTERFACE::mode_t mode)
{
    IPXACT_BUSINTERFACE b;
    b.name = name;
    b.busType = identifier("token");
    b.mode = mode;
    return b;
}

TEST(IPXACT_Records, IdentifiersAreEqualOnlyWhenAllFourPartsMatchByteForByte)
{
    struct Case {
        const char *what;
        IPXACT_IDENTIFIER other;
        bool equal;
    };
    // Each unequal row differs from the reference in a single part, so a comparison that skipped
    // that part would fail there.
    const Case cases[] = {
        {"same parts", identifier("node"), true},
        {"letter case", identifier("Node"), false},
        {"trailing blank", identifier("node "), false},
        {"other vendor", {"vaxlor.com", "dataflow", "node", "1.0"}, false},
        {"other library", {"vaxlor.org", "flow", "node", "1.0"}, false},
        {"other version", {"vaxlor.org", "dataflow", "node", "1.1"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(identifier("node") == c.other, c.equal);
        // Compared the other way round as well, because equality has to be symmetric.
        EXPECT_EQ(c.other == identifier("node"), c.equal);
    }
}

TEST(IPXACT_Records, ErrorMarksEveryPartUnknown)
{
    IPXACT_IDENTIFIER id = identifier("node");
    id.error();
    EXPECT_EQ(id.toString(), "vendor: unknown library: unknown name: unknown version: unknown");
    // An identifier that was never filled in prints empty parts, with two blanks after the first
    // three labels, and so stays distinct from one marked by error().
    EXPECT_EQ(IPXACT_IDENTIFIER().toString(), "vendor:  library:  name:  version: ");
}

TEST(IPXACT_Records, DefaultsAreUnknownEmptyAndFalse)
{
    // A const object without an initialiser compiles only if the type provides its own defaults,
    // so this line also guards against a field that is left unset.
    const IPXACT_PORT p;
    EXPECT_TRUE(p.isWire());
    EXPECT_FALSE(p.isTransactional());
    EXPECT_EQ(p.wireDirection(), IPXACT_PORT::unknown);
    const IPXACT_BUSINTERFACE b;
    EXPECT_EQ(b.interfaceMode(), IPXACT_BUSINTERFACE::unknown);
    EXPECT_EQ(b.busType, IPXACT_IDENTIFIER());
    const IPXACT_BUSDEFINITION d;
    EXPECT_FALSE(d.directConnection);
    EXPECT_FALSE(d.isAddressable);
    EXPECT_EQ(IPXACT_VAXLOR_VENDOREXTENSIONS().toString(), "");
}

TEST(IPXACT_Records, PortsDumpTheirNameKindAndDirection)
{
    struct Case {
        IPXACT_PORT port;
        std::string text;
    };
    // The unknown direction prints KO, while a number outside the named directions prints the
    // label with no word after it. The last row has a direction too, but a transactional port
    // leaves it out.
    const Case cases[] = {
        {port("a", false, IPXACT_PORT::in), "PORT name: a   isWire  direction:  in "},
        {port("b", false, IPXACT_PORT::out), "PORT name: b   isWire  direction:  out "},
        {port("c", false, IPXACT_PORT::inout), "PORT name: c   isWire  direction:  inout "},
        {port("d", false, IPXACT_PORT::phantom), "PORT name: d   isWire  direction:  phantom "},
        {IPXACT_PORT(), "PORT name:    isWire  direction:  KO "},
        {port("e", false, static_cast<IPXACT_PORT::direction_t>(9)), "PORT name: e   isWire  direction: "},
        {port("f", true, IPXACT_PORT::in), "PORT name: f   isTransactional "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.port.toString(), c.text);
}

TEST(IPXACT_Records, BusInterfacesDumpTheirModeWord)
{
    // Every named mode has a word of its own, with KO for unknown. The value 8 has no name, so the
    // text ends right after the label.
    const std::pair<IPXACT_BUSINTERFACE::mode_t, const char *> modes[] = {
        {IPXACT_BUSINTERFACE::master, "master"},
        {IPXACT_BUSINTERFACE::slave, "slave"},
        {IPXACT_BUSINTERFACE::system, "system"},
        {IPXACT_BUSINTERFACE::mirroredSlave, "mirroredSlave"},
        {IPXACT_BUSINTERFACE::mirroredMaster, "mirroredMaster"},
        {IPXACT_BUSINTERFACE::mirroredSystem, "mirroredSystem"},
        {IPXACT_BUSINTERFACE::monitor, "monitor"},
        {IPXACT_BUSINTERFACE::unknown, "KO"},
        {static_cast<IPXACT_BUSINTERFACE::mode_t>(8), ""},
    };
    for (const auto &[mode, word] : modes)
        EXPECT_EQ(busInterface("out0", mode).toString(),
                  std::string("name: out0 busType: vendor: vaxlor.org library: dataflow name: token version: 1.0 "
                              "interfaceMode: ")
                      + word);
    EXPECT_EQ(IPXACT_BUSINTERFACE().toString(),
              "name:  busType: vendor:  library:  name:  version:  interfaceMode: KO");
}

TEST(IPXACT_Records, BusDefinitionsDumpTheirFlagsOnly)
{
    IPXACT_BUSDEFINITION d;
    // Set on purpose although it never shows up: the expected texts contain just the two flags.
    d.id = identifier("token");
    d.directConnection = true;
    EXPECT_EQ(d.toString(), "directConnection  true isAddressable  false ");
    d.directConnection = false;
    d.isAddressable = true;
    EXPECT_EQ(d.toString(), "directConnection  false isAddressable  true ");
}

TEST(IPXACT_Records, VendorExtensionsDumpTheElementsThatAreSet)
{
    // The two list flags are not touched here, yet both lists are printed, so the text depends on
    // the vectors and not on the flags.
    IPXACT_VAXLOR_VENDOREXTENSIONS e;
    e.schedule = "1(10)";
    e.routing_schedule = "(01)";
    e.type = "computation";
    e.capacity = "4";
    e.initial_tokens = "2";
    e.weight = "3";
    e.inputWeights = {"1", "2"};
    e.outputWeights = {"5"};
    // The order of the elements is fixed. In a list the opening tag has its own line, then the
    // weights follow without a break, so 1 and 2 share a line with the closing tag.
    EXPECT_EQ(e.toString(),
              "<pelta:schedule>1(10)</pelta:schedule>\n"
              "<pelta:routing_schedule>(01)</pelta:routing_schedule>\n"
              "<pelta:type>computation</pelta:type>\n"
              "<pelta:capacity>4</pelta:capacity>\n"
              "<pelta:initial_tokens>2</pelta:initial_tokens>\n"
              "<pelta:weight>3</pelta:weight>\n"
              "<pelta:inputWeights>\n<pelta:inputWeight>1</pelta:inputWeight><pelta:inputWeight>2</pelta:inputWeight>"
              "</pelta:inputWeights>\n"
              "<pelta:outputWeights>\n<pelta:outputWeight>5</pelta:outputWeight></pelta:outputWeights>\n");

    IPXACT_VAXLOR_VENDOREXTENSIONS sparse;
    sparse.type = "place";
    // The text "0" is not empty and is therefore printed, even though it stands for a count of
    // zero.
    sparse.initial_tokens = "0";
    // Both flags are set but the vectors are empty, and no list elements may appear.
    sparse.hasInputWeights = sparse.hasOutputWeights = true;
    EXPECT_EQ(sparse.toString(), "<pelta:type>place</pelta:type>\n<pelta:initial_tokens>0</pelta:initial_tokens>\n");
}

TEST(IPXACT_Records, ComponentsDumpIdentifierPortsInterfacesAndExtensions)
{
    IPXACT_COMPONENT empty;
    empty.id = identifier("bare");
    // The vendorExtensions tags are printed even when there is nothing between them, while missing
    // ports and interfaces leave no line at all.
    EXPECT_EQ(empty.toString(), "vendor: vaxlor.org library: dataflow name: bare version: 1.0\n"
                                "<spirit:vendorExtensions>\n</spirit:vendorExtensions>\n");

    // A copy, changed field by field below. The last check confirms that the original kept its
    // name.
    IPXACT_COMPONENT node = empty;
    node.id.name = "node";
    // Ports are printed in the order they are stored, ahead of the interfaces, and the
    // transactional one shows no direction.
    node.ports = {port("in0", false, IPXACT_PORT::in), port("bus", true, IPXACT_PORT::unknown)};
    node.busInterfaces = {busInterface("in0", IPXACT_BUSINTERFACE::slave)};
    node.vendorExtensions.type = "computation";
    EXPECT_EQ(node.toString(),
              "vendor: vaxlor.org library: dataflow name: node version: 1.0\n"
              "PORT name: in0   isWire  direction:  in \n"
              "PORT name: bus   isTransactional \n"
              "name: in0 busType: vendor: vaxlor.org library: dataflow name: token version: 1.0 interfaceMode: slave\n"
              "<spirit:vendorExtensions>\n<pelta:type>computation</pelta:type>\n</spirit:vendorExtensions>\n");
    EXPECT_EQ(empty.id.name, "bare");
}

TEST(IPXACT_Records, DesignsDumpInstancesAndInterconnectionsEachFollowedByABlankLine)
{
    IPXACT_DESIGN design;
    design.id = identifier("pipeline");
    // Without instances and interconnections only the identifier line remains, with no blank line
    // after it.
    EXPECT_EQ(design.toString(), "vendor: vaxlor.org library: dataflow name: pipeline version: 1.0\n");

    design.componentInstances = {{"producer_0", identifier("producer")}};
    // The inner pairs are the two ends, each with the component reference first and the bus
    // reference second. Swapping them still compiles, since both are texts, but changes the
    // output.
    design.interconnections = {{"link", {{"producer_0", "out0"}, {"p_0", "p_in"}}}};
    // Instance and interconnection lines begin with a blank, and each ends in two line breaks,
    // which gives the blank line after it.
    EXPECT_EQ(design.toString(),
              "vendor: vaxlor.org library: dataflow name: pipeline version: 1.0\n"
              " name: producer_0 type: vendor: vaxlor.org library: dataflow name: producer version: 1.0\n\n"
              " name: link activeInterface componentRef: producer_0 busRef: out0  activeInterface "
              "componentRef: p_0 busRef: p_in \n\n");
}

} // namespace
