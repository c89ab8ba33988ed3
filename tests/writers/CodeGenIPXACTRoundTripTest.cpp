// Exports of every graph kind written as the editor writes them, checked by
// xmllint, then read back through the IP-XACT reader and its vendor-extension
// builders.

#include "writers/CodeGenIPXACT.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"
#include "model/TypeName.h"
#include "readers/IPXACT_Parser.h"

#include "support/GraphDump.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::modeName;
using vaxlor::test::OwnedGraph;
using vaxlor::test::readFile;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::WriterSamples;

/// The files of one export, as the editor names them after the chosen name F:
/// F itself, its two bus definitions, then one file per component.
std::vector<std::string> writeExport(CodeGenIPXACT &writer, const TempDir &dir)
{
    const std::string head = writer.generateHeader();
    const std::string chosen = dir.file("graph.ipxact").string();
    std::vector<std::pair<std::string, std::string>> files = {
        {chosen, head + writer.generateBody()},
        {chosen + "_bus_input.ipxact", head + writer.getInputBusDef()},
        {chosen + "_bus_output.ipxact", head + writer.getOutputBusDef()},
    };
    const std::vector<std::string> components = writer.getAllComponents();
    for (std::size_t k = 0; k < components.size(); ++k)
        files.emplace_back(chosen + "_component" + std::to_string(k) + ".ipxact", head + components[k]);
    std::vector<std::string> paths;
    for (const auto &[path, text] : files) {
        std::ofstream(path, std::ios::binary) << text;
        paths.push_back(path);
    }
    return paths;
}

/// xmllint's complaints about the files; empty when every one is well-formed.
std::string xmllintErrors(const std::vector<std::string> &paths, const TempDir &dir)
{
    std::string command = "xmllint --nonet --noout";
    for (const std::string &path : paths)
        command += " '" + path + "'";
    const std::string errors = dir.file("xmllint.errors").string();
    command += " 2> '" + errors + "'";
    const int status = std::system(command.c_str());
    return status == 0 ? readFile(errors) : "status " + std::to_string(status) + ": " + readFile(errors);
}

/// What an export carries of a graph, one line per node and per arc. A
/// transportation node is carried as a shell node. Nodes and arcs are
/// numbered by position, so a null entry shifts nothing and is left out.
template <typename G>
std::string carried(const G &graph)
{
    using namespace vaxlor::test::dump;
    std::string text;
    for (const auto *node : graph.nodes) {
        if (!node)
            continue;
        std::string type = vaxlor::typeName(typeid(*node));
        if (type == "TransportationNode")
            type = "ShellNode";
        text += "node " + type + " " + node->_schedule.toString() + " in" + ports(node->inputs, graph.arcs) + " out" +
            ports(node->outputs, graph.arcs);
        using N = std::remove_const_t<std::remove_pointer_t<decltype(node)>>;
        if constexpr (std::is_base_of_v<NodeSDF_base, N>)
            text += " inputWeights" + numbers(node->inputWeights) + " outputWeights" + numbers(node->outputWeights);
        if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>)
            text += " weight " + std::to_string(node->weight);
        if constexpr (std::is_same_v<N, NodeKMEG>)
            if (const auto *routing = dynamic_cast<const NodeKMEGSchedule *>(node))
                text += " routing " + routing->scheduler.toString();
        text += "\n";
    }
    for (const auto *arc : graph.arcs) {
        if (!arc)
            continue;
        using A = std::remove_const_t<std::remove_pointer_t<decltype(arc)>>;
        if constexpr (std::is_same_v<A, RelayStation>)
            text += "relay station " + std::to_string(arc->tokens);
        else
            text += vaxlor::typeName(typeid(*arc)) + " " + std::to_string(arc->initialTokens());
        if constexpr (std::is_base_of_v<PlaceCapacity, A>)
            text += " capacity " + std::to_string(arc->capacity());
        text += "\n";
    }
    return text;
}

template <typename G>
std::vector<std::string> names(const G &graph)
{
    std::vector<std::string> result;
    for (const auto *node : graph.nodes)
        result.push_back(node->name);
    for (const auto *arc : graph.arcs)
        result.push_back(arc->name);
    return result;
}

/// "instance_" and the writer's name of every non-null node and arc.
template <typename G>
std::vector<std::string> instanceNames(const G &graph)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        if (graph.nodes[i])
            result.push_back("instance_Node" + std::to_string(i));
    for (std::size_t k = 0; k < graph.arcs.size(); ++k)
        if (graph.arcs[k])
            result.push_back("instance_Arc" + std::to_string(k));
    return result;
}

/// Adds what the writer samples lack: a source feeding a sink through two
/// arcs that the sink takes in the reverse order of arcs (so interconnections
/// come out of port order), and a firing word on every node.
template <typename K, typename G>
void addRoundTripCases(GraphFixture<G> &f)
{
    using N = typename GraphFixture<G>::NodeType;
    using P = typename GraphFixture<G>::ArcType;
    N *source = f.template add<K>("source");
    N *sink = f.template add<K>("sink");
    P *first = f.connect(source, sink, 1, 2, 3);
    P *second = f.connect(source, sink, 0, 4, 5);
    std::swap(sink->inputs[0], sink->inputs[1]);
    if constexpr (std::is_base_of_v<NodeSDF_base, N>)
        std::swap(sink->inputWeights[0], sink->inputWeights[1]);
    if constexpr (std::is_base_of_v<PlaceCapacity, P>) {
        first->setCapacity(2);
        second->setCapacity(7);
    }
    const char *words[] = {"1(01)", "(1)", "10()", "()"};
    for (std::size_t i = 0; i < f.graph.nodes.size(); ++i)
        f.graph.nodes[i]->_schedule.fromString(words[i % 4]);
}

class IPXACTRoundTrip : public ::testing::Test {
protected:
    IPXACTRoundTrip()
    {
        addRoundTripCases<NodeMG>(samples.mg);
        addRoundTripCases<NodeMGCapacity>(samples.mgCapacity);
        addRoundTripCases<NodeSDF>(samples.sdf);
        addRoundTripCases<NodeSDFCapacity>(samples.sdfCapacity);
        addRoundTripCases<NodeUniformSDF>(samples.uniformSdf);
        addRoundTripCases<NodeUniformSDFCapacity>(samples.uniformSdfCapacity);
        addRoundTripCases<ShellNode>(samples.lid);
        addRoundTripCases<NodeTransitionKMEG>(samples.kmeg);
        samples.attach(writer);
    }

    /// Exports the graph of a mode, reads the files back and builds the
    /// graph again with the reader's builder of that kind.
    template <typename G>
    void expectRoundTrip(unsigned int mode, const G &graph, G *(IPXACT_Parser::*builder)(unsigned int) const)
    {
        SCOPED_TRACE(modeName(mode));
        writer.setMode(mode);
        TempDir dir;
        const std::vector<std::string> files = writeExport(writer, dir);
        EXPECT_EQ(xmllintErrors(files, dir), "");

        IPXACT_Parser parser;
        StreamCapture out(std::cout);
        StreamCapture errors(std::cerr);
        parser.parse(files);
        parser.buildIPXACT();
        ASSERT_EQ(parser.designs.size(), 1u);
        ASSERT_EQ(parser.busDefinitions.size(), 2u);
        ASSERT_EQ(parser.components.size(), files.size() - 3);
        const auto [sound, report] = parser.checkDesign(0);
        EXPECT_TRUE(sound) << report;
        const OwnedGraph<G> read((parser.*builder)(0));
        ASSERT_TRUE(read);
        EXPECT_EQ(carried(*read), carried(graph));
        EXPECT_EQ(names(*read), instanceNames(graph));
        EXPECT_EQ(errors.text(), "");
    }

    WriterSamples samples;
    CodeGenIPXACT writer;
};

TEST_F(IPXACTRoundTrip, MarkedGraphs)
{
    expectRoundTrip(1, samples.mg.graph, &IPXACT_Parser::getMG_NEW);
    expectRoundTrip(2, samples.mgCapacity.graph, &IPXACT_Parser::getMGCapacity_NEW);
}

TEST_F(IPXACTRoundTrip, SDFGraphs)
{
    expectRoundTrip(3, samples.sdf.graph, &IPXACT_Parser::getSDF_NEW);
    expectRoundTrip(4, samples.sdfCapacity.graph, &IPXACT_Parser::getSDFCapacity_NEW);
}

TEST_F(IPXACTRoundTrip, UniformSDFGraphs)
{
    expectRoundTrip(5, samples.uniformSdf.graph, &IPXACT_Parser::getUniformSDF_NEW);
    expectRoundTrip(6, samples.uniformSdfCapacity.graph, &IPXACT_Parser::getUniformSDFCapacity_NEW);
}

TEST_F(IPXACTRoundTrip, LatencyInsensitiveDesignKeepsItsTransportationNodesAsShells)
{
    expectRoundTrip(7, samples.lid.graph, &IPXACT_Parser::getLID_NEW);
}

TEST_F(IPXACTRoundTrip, KMEGGraphKeepsItsRoutingWords)
{
    expectRoundTrip(8, samples.kmeg.graph, &IPXACT_Parser::getKMEG_NEW);
}

TEST_F(IPXACTRoundTrip, ComponentsOnlyExportIsWellFormed)
{
    writer.setGenerateOnlyComponent(true);
    for (unsigned int mode = 1; mode <= 8; ++mode) {
        writer.setMode(mode);
        TempDir dir;
        const std::vector<std::string> files = writeExport(writer, dir);
        EXPECT_EQ(readFile(files[0]), writer.generateHeader()) << modeName(mode);
        EXPECT_EQ(xmllintErrors({files.begin() + 1, files.end()}, dir), "") << modeName(mode);
    }
}

} // namespace
