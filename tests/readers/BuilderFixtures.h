#ifndef VAXLOR_TESTS_READERS_BUILDERFIXTURES_H
#define VAXLOR_TESTS_READERS_BUILDERFIXTURES_H

#include "readers/IPXACT_Parser.h"

#include "ReaderFixtures.h"
#include "support/GraphDump.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace vaxlor::test {

/// Wire ports and their bus interfaces named as vaxlor's IP-XACT writer
/// names them: "input_0" ... (in), then "output_0" ... (out).
inline std::string dataflowComponentXml(const std::string &name, unsigned int inputs, unsigned int outputs,
                                        const std::string &vendorExtensions)
{
    std::string interfaces;
    std::string ports;
    for (unsigned int k = 0; k < inputs; ++k) {
        interfaces += busInterfaceXml("input_" + std::to_string(k), "spirit:slave");
        ports += wirePortXml("input_" + std::to_string(k), "in");
    }
    for (unsigned int k = 0; k < outputs; ++k) {
        interfaces += busInterfaceXml("output_" + std::to_string(k), "spirit:master");
        ports += wirePortXml("output_" + std::to_string(k), "out");
    }
    return componentXml(name, interfaces, ports, vendorExtensions);
}

inline std::string typeXml(const std::string &type) { return "<pelta:type>" + type + "</pelta:type>"; }

/// A place component of one input and one output port.
inline std::string placeComponentXml(const std::string &name, const std::string &tokens,
                                     const std::string &type = "place", const std::string &capacity = "")
{
    std::string extensions = typeXml(type) + "<pelta:initial_tokens>" + tokens + "</pelta:initial_tokens>";
    if (!capacity.empty())
        extensions += "<pelta:capacity>" + capacity + "</pelta:capacity>";
    return dataflowComponentXml(name, 1, 1, extensions);
}

inline std::string weightsXml(const std::string &list, const std::string &item, const std::vector<std::string> &texts)
{
    std::string xml = "<pelta:" + list + ">";
    for (const std::string &text : texts)
        xml += "<pelta:" + item + ">" + text + "</pelta:" + item + ">";
    return xml + "</pelta:" + list + ">";
}

/// One line per node (class, name, ports as positions in arcs, "-" for an
/// empty slot, weights, routing word) and one per arc (name, class, tokens).
template <typename G>
std::string describe(const G &graph)
{
    std::string text;
    for (const auto *node : graph.nodes)
        text += "node " + dump::node(*node, graph.arcs) + "\n";
    for (std::size_t k = 0; k < graph.arcs.size(); ++k)
        text += "arc " + std::to_string(k) + " " + graph.arcs[k]->name + " " + dump::arc(*graph.arcs[k]) + "\n";
    return text;
}

/// The firing words of the nodes, in nodes order.
template <typename G>
std::vector<std::string> schedules(const G &graph)
{
    std::vector<std::string> words;
    for (const auto *node : graph.nodes)
        words.push_back(node->_schedule.toString());
    return words;
}

/// Reads documents into a parser, then runs one builder at a time with the
/// console captured.
class BuilderTest : public ::testing::Test {
protected:
    /// The first document is the design; the others are components. What
    /// was read before is forgotten.
    void read(const std::vector<std::string> &documents)
    {
        parser.designs.clear();
        parser.components.clear();
        std::vector<std::pair<std::string, std::string>> files;
        for (std::size_t i = 0; i < documents.size(); ++i)
            files.emplace_back("doc" + std::to_string(i) + ".xml", documents[i]);
        parser.parse(writeFiles(dir, files));
        parser.buildIPXACT();
        ASSERT_EQ(parser.designs.size(), 1u);
    }

    /// Calls `(parser.*builder)(designIndex)` with standard output and error
    /// captured into `out` and `err`.
    template <typename G>
    OwnedGraph<G> build(G *(IPXACT_Parser::*builder)(unsigned int) const, unsigned int designIndex = 0)
    {
        StreamCapture outCapture(std::cout);
        StreamCapture errCapture(std::cerr);
        G *graph = (parser.*builder)(designIndex);
        out = outCapture.text();
        err = errCapture.text();
        return OwnedGraph<G>(graph);
    }

    TempDir dir;
    IPXACT_Parser parser;
    std::string out;
    std::string err;
};

} // namespace vaxlor::test

#endif
