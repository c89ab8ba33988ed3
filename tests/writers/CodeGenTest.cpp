/*
 * Checks what three writers, CodeGenCPP, CodeGenDOT and CodeGenIPXACT, have in common behind the
 * CodeGen interface: how a mode is accepted, which stored texts stay out of the output, and which
 * graph changes must not show. A test attaches the WriterSamples graphs, selects a mode from 0 to
 * 8 and compares the returned strings. Mode 0 stands for no graph. The mode has to be set before
 * the generate calls, since it decides which attached graph they write.
 */
#include "writers/CodeGenCPP.h"
#include "writers/CodeGenDOT.h"
#include "writers/CodeGenIPXACT.h"

#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vaxlor::test::modeName;
using vaxlor::test::WriterSamples;

/// Every text that a writer returns, in the order the export commands ask.
std::string allTexts(CodeGen &writer)
{
    return writer.generateHeader() + writer.generateBody() + writer.generateTopology("any") + writer.generateFooter();
}

// Builds new writers at each call, owned by the returned vector. The order is fixed, so texts
// gathered from two calls can be compared entry by entry.
std::vector<std::unique_ptr<CodeGen>> everyWriter()
{
    std::vector<std::unique_ptr<CodeGen>> writers;
    writers.push_back(std::make_unique<CodeGenCPP>());
    writers.push_back(std::make_unique<CodeGenDOT>());
    writers.push_back(std::make_unique<CodeGenIPXACT>());
    return writers;
}

TEST(CodeGen, SetModeKeepsAGraphKindAndTurnsAnyOtherValueIntoNone)
{
    struct Case {
        unsigned int kind;
        unsigned int mode;
    };
    for (const Case &c : {Case{0, 0}, Case{1, 1}, Case{8, 8}, Case{9, 0}, Case{UINT_MAX, 0}}) {
        CodeGenDOT writer;
        // Starting from 5 shows that a refused value resets the mode: after setMode(9) the result
        // is 0, neither the earlier 5 nor the 9.
        writer.setMode(5);
        writer.setMode(c.kind);
        EXPECT_EQ(writer.mode(), c.mode) << c.kind;
    }
}

TEST(CodeGen, ANewWriterHasNoGraphAndModeZero)
{
    CodeGenDOT writer;
    EXPECT_EQ(writer.mode(), 0u);
    // Without an attached graph a valid mode is still accepted, and the DOT text stays an empty
    // digraph.
    for (unsigned int mode = 0; mode <= 8; ++mode) {
        writer.setMode(mode);
        EXPECT_EQ(writer.generateHeader() + writer.generateBody(), "digraph vaxlorGraph {\n}\n") << mode;
    }
}

TEST(CodeGen, StoredHeaderAndFooterTextsAreInNoText)
{
    WriterSamples samples;
    for (const auto &writer : everyWriter()) {
        samples.attach(*writer);
        writer->setHeaderFile("HEADER-TEXT");
        writer->setFooterFile("FOOTER-TEXT");
        for (unsigned int mode = 0; mode <= 8; ++mode) {
            writer->setMode(mode);
            const std::string texts = allTexts(*writer);
            EXPECT_EQ(texts.find("HEADER-TEXT"), std::string::npos) << mode;
            EXPECT_EQ(texts.find("FOOTER-TEXT"), std::string::npos) << mode;
        }
    }
}

TEST(CodeGen, TopologyIgnoresItsNameAndTheFooterIsEmpty)
{
    WriterSamples samples;
    for (const auto &writer : everyWriter()) {
        samples.attach(*writer);
        for (unsigned int mode = 0; mode <= 8; ++mode) {
            writer->setMode(mode);
            const std::string topology = writer->generateTopology("boo");
            // With the samples attached, the topology is empty for mode 0 and for no other mode.
            EXPECT_EQ(mode == 0, topology.empty()) << mode;
            EXPECT_EQ(writer->generateTopology(""), topology) << mode;
            EXPECT_EQ(writer->generateTopology("joebar"), topology) << mode;
            EXPECT_EQ(writer->generateFooter(), "") << mode;
        }
    }
}

TEST(CodeGen, TextsAreTheSameBeforeAndAfterTheBackArcsOfInit)
{
    // init() appends a back arc to the ports of both ends of every arc; those
    // are not the graph's arcs and must not reach any export.
    WriterSamples samples;
    struct Case {
        unsigned int mode;
        // The graphs have different classes, so each case hides its graph behind two functions.
        // They capture samples by reference, which must outlive the cases.
        std::function<void()> init;
        std::function<std::size_t()> ports;
    };
    auto portCount = [](const auto &graph) {
        std::size_t count = 0;
        for (const auto *node : graph.nodes)
            count += node->inputs.size() + node->outputs.size();
        return count;
    };
    const std::vector<Case> cases = {
        {2, [&] { samples.mgCapacity.graph.init(); }, [&] { return portCount(samples.mgCapacity.graph); }},
        {4, [&] { samples.sdfCapacity.graph.init(); }, [&] { return portCount(samples.sdfCapacity.graph); }},
        {6, [&] { samples.uniformSdfCapacity.graph.init(); },
         [&] { return portCount(samples.uniformSdfCapacity.graph); }},
        {7, [&] { samples.lid.graph.init(); }, [&] { return portCount(samples.lid.graph); }},
    };
    for (const Case &c : cases) {
        std::vector<std::string> before;
        for (const auto &writer : everyWriter()) {
            samples.attach(*writer);
            writer->setMode(c.mode);
            before.push_back(allTexts(*writer));
        }
        const std::size_t ports = c.ports();
        c.init();
        // Guards the comparison below: if init() added no port, equal texts would prove nothing.
        ASSERT_GT(c.ports(), ports) << modeName(c.mode);
        std::vector<std::string> after;
        // New writers are used for the second pass, so no state kept in a writer can make the
        // texts agree.
        for (const auto &writer : everyWriter()) {
            samples.attach(*writer);
            writer->setMode(c.mode);
            after.push_back(allTexts(*writer));
        }
        EXPECT_EQ(after, before) << modeName(c.mode);
    }
}

} // namespace
