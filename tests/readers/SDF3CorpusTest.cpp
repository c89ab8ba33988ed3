/*
 * Reads benchmark graphs from disk and compares the repetition counts that each graph computes for
 * itself with a separate solution of its balance equations. The parser's records are checked
 * first, then the structure of the graph made from them, and the counts last, as each stage builds
 * on the one before.
 */
#include "readers/SDF3Parser.h"

#include "model/GraphSDF.h"

#include "SDF3Fixtures.h"
#include "support/BalanceEquations.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

using vaxlor::test::balanceEdges;
using vaxlor::test::OwnedGraph;
using vaxlor::test::ScopedWorkingDirectory;
using vaxlor::test::sdf3BenchmarkFiles;
using vaxlor::test::SDF3Reading;
using vaxlor::test::solveBalanceEquations;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;

template <typename P, typename N>
std::size_t holders(const std::vector<N *> &nodes, const P *place, bool asInput)
{
    // A node that lists the place twice counts twice, so a result of 1 also rules out a duplicate
    // within one node.
    std::size_t count = 0;
    for (const N *node : nodes)
        count += std::count(asInput ? node->inputs.begin() : node->outputs.begin(),
                            asInput ? node->inputs.end() : node->outputs.end(), place);
    return count;
}

// Benchmark applications published with the SDF3 tool set, which nobody here
// wrote: they must read whole, and the repetition counts of the graph read
// must solve their balance equations.
TEST(SDF3Corpus, PublishedGraphsReadWholeWithConsistentRepetitionCounts)
{
    for (const std::filesystem::path &file : sdf3BenchmarkFiles()) {
        SCOPED_TRACE(file.filename().string());
        const SDF3Reading reading(std::vector<std::string>{file.string()});
        EXPECT_EQ(reading.errors, "");
        ASSERT_EQ(reading.parser.head.applicationGraphs.size(), 1u);
        EXPECT_TRUE(reading.parser.danglingReferences().empty());
        std::string printed;
        const OwnedGraph<GraphSDF> graph = reading.sdf(&printed);
        ASSERT_TRUE(graph);
        for (const char *failure : {"No such actor", "NOT FOUND", "left unconnected"})
            EXPECT_EQ(printed.find(failure), std::string::npos) << failure;
        const SDF3_sdf &sdf = reading.parser.head.applicationGraphs[0].sdf;
        ASSERT_FALSE(sdf.channels.empty());
        EXPECT_EQ(graph->nodes.size(), sdf.actors.size());
        // Exactly one producer and one consumer per place. A self-loop passes, being once in its
        // node's outputs and once in its inputs.
        for (const Place *place : graph->arcs) {
            EXPECT_EQ(holders(graph->nodes, place, false), 1u) << place->name;
            EXPECT_EQ(holders(graph->nodes, place, true), 1u) << place->name;
        }

        const auto expected = solveBalanceEquations(graph->nodes.size(), balanceEdges(*graph));
        ASSERT_TRUE(expected.has_value());
        {
            // Declared first and so destroyed last, after std::cout and the working directory have
            // been restored.
            const TempDir scratch;
            const ScopedWorkingDirectory cwd(scratch.path());
            const StreamCapture out(std::cout);
            graph->checkSafetyAndGetMinSumFiring();
        }
        ASSERT_TRUE(graph->lpSolved);
        // Both sides are indexed by the node's position in graph->nodes, so that order must not
        // change between the two computations.
        for (std::size_t i = 0; i < graph->nodes.size(); ++i)
            EXPECT_EQ(graph->nodes[i]->repetitionCount, (*expected)[i]) << graph->nodes[i]->name;
    }
}

} // namespace
