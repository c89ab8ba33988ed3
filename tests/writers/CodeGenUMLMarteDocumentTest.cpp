/*
 * Tests whole documents of CodeGenUMLMarte: against golden files, for well-formed XML with unique
 * ids, for independence from init(), and by a round trip through UMLMARTE_Parser. In the round
 * trip a graph is exported to a temporary file, parsed, rebuilt as a graph of the same class, and
 * both graphs are reduced by formatDump to the text that the format can carry. Comparing these
 * dumps rather than the graphs leaves out what an export loses. The tests need the xmllint command
 * and the golden files below VAXLOR_SOURCE_DIR.
 */
#include "writers/CodeGenUMLMarte.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"
#include "model/TypeName.h"
#include "readers/UMLMARTE_Parser.h"
#include "wizard/UMLMARTEGraphBuilder.h"

#include "support/GraphDump.h"
#include "support/GraphFixture.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace {

using namespace vaxlor::test;

// Header and body make a complete document, because generateBody also writes the closing XMI tag
// and the footer is empty.
std::string documentOf(CodeGenUMLMarte &writer) { return writer.generateHeader() + writer.generateBody(); }

std::string goldenFile(unsigned int mode)
{
    return std::string(VAXLOR_SOURCE_DIR) + "/tests/writers/golden/UMLMarte/" + modeName(mode) + ".xmi";
}

TEST(CodeGenUMLMarteDocument, SampleGraphsGiveTheirGoldenDocuments)
{
    WriterSamples samples;
    CodeGenUMLMarte writer;
    samples.attach(writer);
    for (unsigned int mode = 0; mode <= 8; ++mode) {
        writer.setMode(mode);
        EXPECT_EQ(documentOf(writer), readFile(goldenFile(mode))) << modeName(mode);
    }
}

TEST(CodeGenUMLMarteDocument, EveryDocumentIsWellFormedWithUniqueIds)
{
    WriterSamples samples;
    CodeGenUMLMarte writer;
    samples.attach(writer);
    TempDir dir;
    // The group captures the value between the quotes, so (*it)[1] is the bare id.
    const std::regex id("xmi:id=\"([^\"]*)\"");
    for (unsigned int mode = 0; mode <= 8; ++mode) {
        writer.setMode(mode);
        const std::string text = documentOf(writer);
        const std::string file = dir.file(std::string(modeName(mode)) + ".xmi").string();
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before xmllint opens it.
        std::ofstream(file, std::ios::binary) << text;
        const std::string errors = dir.file("errors").string();
        // With --nonet xmllint loads nothing over the network, and --noout suppresses the parsed
        // tree. Its messages go to a file so that a failure can print them.
        const std::string command = "xmllint --nonet --noout '" + file + "' 2> '" + errors + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << modeName(mode) << "\n" << readFile(errors);
        std::set<std::string> ids;
        std::size_t count = 0;
        // insert() reports false for an id that is already in the set, which makes a duplicate
        // fail with its own name in the message.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it, ++count)
            EXPECT_TRUE(ids.insert((*it)[1]).second) << modeName(mode) << ": " << (*it)[1];
        // The frame written for mode 0 already holds eight ids, so a lower count means that the
        // pattern no longer matches the output.
        EXPECT_GT(count, 6u) << modeName(mode);
    }
}

TEST(CodeGenUMLMarteDocument, ExportIsTheSameBeforeAndAfterInit)
{
    WriterSamples samples;
    CodeGenUMLMarte writer;
    samples.attach(writer);
    std::map<unsigned int, std::string> before;
    for (const unsigned int mode : {2u, 4u, 6u, 7u}) {
        writer.setMode(mode);
        before[mode] = documentOf(writer);
    }
    // The writer holds pointers to these graphs, so the second export below sees the ports that
    // init() adds.
    samples.mgCapacity.graph.init();
    samples.sdfCapacity.graph.init();
    samples.uniformSdfCapacity.graph.init();
    samples.lid.graph.init();
    for (const auto &[mode, text] : before) {
        writer.setMode(mode);
        EXPECT_EQ(documentOf(writer), text) << modeName(mode);
    }
}

// The round trip: what the UML MARTE import builds from an exported document
// must have the wiring, markings, rates and routing words of the exported
// graph. Names and capacities are not part of the format, and LID nodes all
// come back as shells.

/// The position that the writer gave an object, from the name that the
/// reader took over ("Select2" is 2).
std::size_t writtenPosition(const std::string &name)
{
    // Conversion stops at the first character after the digits. A name without digits gets
    // SIZE_MAX, a position that no exported node has, so the dumps then differ.
    const std::size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? SIZE_MAX : std::stoul(name.substr(digits));
}

template <typename N, typename A>
std::string formatLine(const N &node, const std::vector<A *> &arcs)
{
    // Shells and transportation nodes both print as NodeLI, because the import turns either into a
    // shell. For the other kinds typeid looks at the object itself, so a merge read back as a
    // select shows as a difference.
    std::string line = std::is_same_v<N, NodeLI> ? "NodeLI" : vaxlor::typeName(typeid(node));
    line += " in" + dump::ports(node.inputs, arcs) + " out" + dump::ports(node.outputs, arcs);
    // if constexpr removes the branch for node classes without these members; with a plain if the
    // template would not compile for them.
    if constexpr (std::is_base_of_v<NodeSDF_base, N>)
        line += " rates" + dump::numbers(node.inputWeights) + dump::numbers(node.outputWeights);
    if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>)
        line += " weight " + std::to_string(node.weight);
    // The static type is the same for all KMEG nodes, so the cast finds at run time those that
    // have a scheduler. The others print no routing word.
    if constexpr (std::is_same_v<N, NodeKMEG>)
        if (const auto *routing = dynamic_cast<const NodeKMEGSchedule *>(&node))
            line += " routing " + routing->scheduler.toString();
    return line;
}

// These overloads pick the count that the writer exports: the initial tokens of a place, but the
// current tokens of a relay station.
unsigned int marking(const Place &place) { return place.initialTokens(); }
unsigned int marking(const RelayStation &station) { return station.tokens; }

/// What the format carries of a graph, one line per node and arc. Nodes are
/// placed by their position in the graph or, for a graph read back, by the
/// position in their name, since the KMEG import regroups them by class.
template <typename G>
std::string formatDump(const G &graph, bool readBack)
{
    // The map sorts nodes by position, which undoes the regrouping of the KMEG import. Two nodes
    // with the same position would share one entry, and the missing line would make the comparison
    // fail.
    std::map<std::size_t, std::string> nodes;
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        nodes[readBack ? writtenPosition(graph.nodes[i]->name) : i] = formatLine(*graph.nodes[i], graph.arcs);
    std::string text;
    for (const auto &[position, line] : nodes)
        text += "node " + std::to_string(position) + " " + line + "\n";
    for (std::size_t q = 0; q < graph.arcs.size(); ++q) {
        text += "arc " + std::to_string(q) + " tokens " + std::to_string(marking(*graph.arcs[q]));
        // Arcs must come back in their written order. One that does not, say Place3 found at index
        // 2, adds a text that the dump of the exported graph never has, so the comparison fails.
        if (readBack && graph.arcs[q]->name != "Place" + std::to_string(q))
            text += " named " + graph.arcs[q]->name;
        text += "\n";
    }
    return text;
}

class CodeGenUMLMarteRoundTrip : public ::testing::Test {
protected:
    /// Exports the graph in the mode, reads the document back and builds it
    /// with build(parser).
    template <typename G, typename Build>
    void expectRoundTrip(const G &graph, unsigned int mode, Build build)
    {
        CodeGenUMLMarte writer;
        // The setters take pointers to non-const graphs, hence the cast. The type of the pointer
        // selects the overload of attach() and with it the setter, which must belong to the given
        // mode.
        attach(writer, const_cast<G *>(&graph));
        writer.setMode(mode);
        const std::string file = dir.file(std::string(modeName(mode)) + ".xmi").string();
        std::ofstream(file, std::ios::binary) << documentOf(writer);
        UMLMARTE_Parser parser;
        // Captures what the parser prints to std::cout while it reads and builds.
        StreamCapture quiet(std::cout);
        // The order matters: parse() reads the document, buildActivityDiagrams() fills
        // activityDiagrams from it, and build() then takes its graph from there.
        parser.parse({file});
        parser.buildActivityDiagrams(0);
        // A failed ASSERT leaves this helper alone; the calling test goes on with its next graph.
        ASSERT_EQ(parser.activityDiagrams.size(), 1u) << modeName(mode);
        // OwnedGraph takes over the pointer that build() returns, and the check below keeps a null
        // result from being dereferenced.
        OwnedGraph<G> read(build(parser));
        ASSERT_TRUE(read) << modeName(mode);
        EXPECT_EQ(formatDump(*read, true), formatDump(graph, false)) << modeName(mode);
    }

    // The null pointers carry types and no data: getGraph() learns from them which graph, node and
    // place classes to build. The caller therefore names all three, and they must fit together.
    template <typename G, typename N, typename P>
    static G *placeGraph(const UMLMARTE_Parser &parser)
    {
        return parser.getGraph(static_cast<G *>(nullptr), static_cast<N *>(nullptr), static_cast<P *>(nullptr), 0);
    }

    static void attach(CodeGen &writer, GraphMG *graph) { writer.setGraphMG(graph); }
    static void attach(CodeGen &writer, GraphMGCapacity *graph) { writer.setGraphMGCapacity(graph); }
    static void attach(CodeGen &writer, GraphSDF *graph) { writer.setGraphSDF(graph); }
    static void attach(CodeGen &writer, GraphSDFCapacity *graph) { writer.setGraphSDFCapacity(graph); }
    static void attach(CodeGen &writer, GraphUniformSDF *graph) { writer.setGraphUniformSDF(graph); }
    static void attach(CodeGen &writer, GraphUniformSDFCapacity *graph) { writer.setGraphUniformSDFCapacity(graph); }
    static void attach(CodeGen &writer, GraphLID *graph) { writer.setGraphLID(graph); }
    static void attach(CodeGen &writer, GraphKMEG *graph) { writer.setGraphKMEG(graph); }

    TempDir dir;
};

TEST_F(CodeGenUMLMarteRoundTrip, PlaceKindsComeBackWithTheirPortsMarkingsAndRates)
{
    // The samples hold unconnected ports between connected ones, a place fed
    // by its tokens alone, a node without ports, and rates on every port.
    WriterSamples samples;
    expectRoundTrip(samples.mg.graph, 1, placeGraph<GraphMG, NodeMG, Place>);
    expectRoundTrip(samples.mgCapacity.graph, 2, placeGraph<GraphMGCapacity, NodeMGCapacity, PlaceCapacity>);
    expectRoundTrip(samples.sdf.graph, 3, placeGraph<GraphSDF, NodeSDF, Place>);
    expectRoundTrip(samples.sdfCapacity.graph, 4, placeGraph<GraphSDFCapacity, NodeSDFCapacity, PlaceCapacity>);
    expectRoundTrip(samples.uniformSdf.graph, 5, placeGraph<GraphUniformSDF, NodeUniformSDF, Place>);
    expectRoundTrip(samples.uniformSdfCapacity.graph, 6,
                    placeGraph<GraphUniformSDFCapacity, NodeUniformSDFCapacity, PlaceCapacity>);
}

// The LID and KMEG samples hold what the format cannot carry (a relay
// station without a consumer, a merge without ports), so these graphs keep
// to one consumer per arc.
TEST_F(CodeGenUMLMarteRoundTrip, LIDComesBackAsShellsWithTheCurrentTokens)
{
    GraphFixture<GraphLID> f;
    NodeLI *wire = f.add<TransportationNode>("wire");
    NodeLI *first = f.add<ShellNode>("first");
    NodeLI *second = f.add<ShellNode>("second");
    f.connect(first, wire, 1);
    f.connect(wire, second, 0);
    RelayStation *back = f.connect(second, first, 1);
    // Makes the current tokens differ from the 1 given to connect(), so that the test can tell
    // which count was exported.
    back->tokens = 2;
    f.connect(wire, wire, 3);
    first->outputs.push_back(nullptr);
    // The outputs of first are now an unconnected port followed by its arc, while second has its
    // unconnected input last. Both places must survive the round trip.
    std::swap(first->outputs[0], first->outputs[1]);
    second->inputs.push_back(nullptr);
    expectRoundTrip(f.graph, 7, [](const UMLMARTE_Parser &parser) { return parser.getLID(0); });
}

TEST_F(CodeGenUMLMarteRoundTrip, KMEGComesBackWithRoutingWordsWhateverTheNodeOrder)
{
    // Nodes are added as merge, transition, select, transition, so their classes are mixed. An
    // import that groups them by class changes this order, and the dump restores it from the
    // numbers in the names.
    GraphFixture<GraphKMEG> f;
    auto *merge = f.add<NodeMerge>("m");
    merge->scheduler.word.fromString("(10)");
    NodeKMEG *x = f.add<NodeTransitionKMEG>("x");
    auto *select = f.add<NodeSelect>("s");
    select->scheduler.word.fromString("1(01)");
    NodeKMEG *y = f.add<NodeTransitionKMEG>("y");
    f.connect(x, select, 1);
    f.connect(select, merge, 0);
    f.connect(select, y, 0);
    f.connect(y, merge, 0);
    f.connect(merge, x, 2);
    y->outputs.insert(y->outputs.begin(), nullptr);
    expectRoundTrip(f.graph, 8, [](const UMLMARTE_Parser &parser) { return parser.getKMEG(0); });
}

} // namespace
