#include "readers/SDF3Parser.h"
#include "writers/CodeGenSDF3.h"

#include "SDF3Fixtures.h"
#include "support/GraphDump.h"
#include "support/GraphFixture.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vaxlor::test::canonicalDump;
using vaxlor::test::GraphFixture;
using vaxlor::test::OwnedGraph;
using vaxlor::test::SDF3Reading;
using vaxlor::test::WriterSamples;

/// What a write and a read keep of the graph: everything the dump shows,
/// with the nodes renamed after their position and the current tokens set
/// back to the initial ones. Changes the graph, so it comes after the write.
template <typename G>
std::string expectedAfterRoundTrip(G &graph)
{
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        graph.nodes[i]->name = "node_" + std::to_string(i);
    for (auto *place : graph.arcs)
        place->setTokens(place->initialTokens());
    return canonicalDump(graph);
}

template <typename G>
void expectRoundTrip(GraphFixture<G> &sample, const std::string &text, const OwnedGraph<G> &read,
                     const SDF3_sdf &records)
{
    ASSERT_TRUE(read);
    ASSERT_EQ(records.actors.size(), sample.graph.nodes.size());
    for (std::size_t i = 0; i < sample.graph.nodes.size(); ++i) {
        const std::string &name = sample.graph.nodes[i]->name;
        EXPECT_EQ(records.actors[i].type, "type_" + (name.empty() ? std::to_string(i) : name)) << "actor " << i;
    }
    for (std::size_t k = 0; k < read->arcs.size(); ++k)
        EXPECT_EQ(read->arcs[k]->name, "channel_" + std::to_string(k));
    EXPECT_EQ(canonicalDump(*read), expectedAfterRoundTrip(sample.graph)) << text;
}

// The samples hold unconnected ports between connected ones, a place that no
// node produces into, a node without ports, names with quotes, backslashes,
// tabs and line feeds, and current tokens apart from the initial ones.
TEST(SDF3RoundTrip, SdfGraphComesBackWithItsShapeRatesAndTokens)
{
    WriterSamples samples;
    CodeGenSDF3 writer;
    writer.setGraphSDF(&samples.sdf.graph);
    const std::string text = writer.generateTopology("");
    const SDF3Reading reading(text);
    EXPECT_EQ(reading.errors, "");
    expectRoundTrip(samples.sdf, text, reading.sdf(), reading.parser.head.applicationGraphs.at(0).sdf);
}

TEST(SDF3RoundTrip, CapacityGraphComesBackWithItsCapacitiesAfterInit)
{
    WriterSamples samples;
    // The back places of init() stay out of the file.
    samples.sdfCapacity.graph.init();
    CodeGenSDF3 writer;
    writer.setGraphSDF(nullptr);
    writer.setGraphSDFCapacity(&samples.sdfCapacity.graph);
    const std::string text = writer.generateTopology("");
    samples.sdfCapacity.graph.clean();
    const SDF3Reading reading(text);
    EXPECT_EQ(reading.errors, "");
    expectRoundTrip(samples.sdfCapacity, text, reading.sdfCapacity(),
                    reading.parser.head.applicationGraphs.at(0).sdf);
}

} // namespace
