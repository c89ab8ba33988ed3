/*
 * Reads documents that are well-formed XML but break the rules of an SDF3 graph, and checks that
 * the graphs built from them can still be walked. Each text goes through an SDF3Reading, whose
 * sdf() and sdfCapacity() build two kinds of graph from the same records, and expectSound inspects
 * both. The last test nests actors deeply to show that a port belongs to the innermost actor
 * around it and to no other.
 */
#include "readers/SDF3Parser.h"

#include "SDF3Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vaxlor::test::OwnedGraph;
using vaxlor::test::sdf3Actor;
using vaxlor::test::sdf3Channel;
using vaxlor::test::sdf3Document;
using vaxlor::test::sdf3Graph;
using vaxlor::test::sdf3Port;
using vaxlor::test::SDF3Reading;

/// Every slot holds nothing or one of the graph's places, and every node has
/// one weight per slot.
template <typename G>
void expectSound(const G &graph)
{
    for (const auto *node : graph.nodes) {
        // A failed ASSERT returns from this helper only, so the calling test goes on with its next
        // check.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->inputWeights.size(), node->inputs.size());
        EXPECT_EQ(node->outputWeights.size(), node->outputs.size());
        // The braced list copies both vectors, but the pointers in the copies are still the
        // graph's own. A count of exactly 1 rejects a place the graph does not hold as well as one
        // listed twice in arcs.
        for (const auto &slots : {node->inputs, node->outputs})
            for (const auto *place : slots)
                EXPECT_TRUE(!place || std::count(graph.arcs.begin(), graph.arcs.end(), place) == 1);
    }
    // A slot may be null, an entry of arcs may not: a channel with unknown ends still gets a
    // place.
    for (const auto *place : graph.arcs)
        EXPECT_NE(place, nullptr);
}

TEST(SDF3HostileInput, MalformedDocumentsBuildSoundGraphs)
{
    // These two actors are valid, so in the cases that use them the fault lies in the channels or
    // in the elements around them.
    const std::string twoActors = sdf3Actor("a", sdf3Port("o", "out", "1")) + sdf3Actor("b", sdf3Port("i", "in", "1"));
    struct Case {
        const char *what;
        std::string text;
    };
    // Channel d in "every end unknown" names real ports in the wrong direction, from an input to
    // an output. The size in "numbers out of range" is 2^64 + 1, which would wrap to a harmless
    // looking 1 in 64-bit arithmetic.
    const Case cases[] = {
        {"channels but no actors", sdf3Graph(sdf3Channel("c", "a", "o", "b", "i") + "<channel/>\n")},
        {"actors without ports", sdf3Graph(sdf3Actor("a", "") + sdf3Actor("b", "") + sdf3Channel("c", "a", "o", "b", "i"))},
        {"ports of no direction", sdf3Graph(sdf3Actor("a", sdf3Port("o", "OUT", "1") + sdf3Port("o", "", "1")) +
                                            sdf3Channel("c", "a", "o", "a", "o"))},
        {"every end unknown", sdf3Graph(twoActors + sdf3Channel("c", "x", "y", "z", "w") +
                                        sdf3Channel("d", "b", "i", "a", "o") + sdf3Channel("", "", "", "", ""))},
        {"empty names everywhere", sdf3Graph("<actor name=\"\"><port name=\"\" type=\"out\" rate=\"\"/>"
                                             "<port name=\"\" type=\"in\"/></actor>\n" +
                                             sdf3Channel("", "", "", "", ""))},
        {"numbers out of range", sdf3Graph(sdf3Actor("a", sdf3Port("o", "out", "-1") + sdf3Port("i", "in", "1e99")) +
                                           sdf3Channel("c", "a", "o", "a", "i",
                                                       " initialTokens=\"-5\" size=\"18446744073709551617\""))},
        {"no named application graph", sdf3Document("<applicationGraph><sdf>" + twoActors +
                                                    sdf3Channel("c", "a", "o", "b", "i") +
                                                    "</sdf></applicationGraph>\n")},
        {"graph parts outside any application graph",
         sdf3Document("<applicationGraph name=\"g\"/>\n<sdf>" + twoActors + "</sdf>\n")},
        {"ports outside actors", sdf3Graph(sdf3Port("o", "out", "1") + sdf3Actor("b", sdf3Port("i", "in", "1")) +
                                           sdf3Channel("c", "", "o", "b", "i"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SDF3Reading reading(c.text);
        const OwnedGraph<GraphSDF> sdf = reading.sdf();
        const OwnedGraph<GraphSDFCapacity> capacity = reading.sdfCapacity();
        // A graph is built exactly when reading left an application graph record. The case without
        // a named application graph leaves none, so it ends at the continue below, before either
        // pointer is dereferenced.
        ASSERT_EQ(bool(sdf), !reading.parser.head.applicationGraphs.empty());
        if (!sdf)
            continue;
        expectSound(*sdf);
        expectSound(*capacity);
    }
}

// With 20000 levels the count named below would be 200 million records instead of 20000.
TEST(SDF3HostileInput, ActorsNestedInActorsKeepTheirOwnPortsOnly)
{
    // Counting every port for each enclosing actor would make depth * depth
    // / 2 port records here.
    const int depth = 20000;
    std::string body;
    for (int i = 0; i < depth; ++i)
        body += "<actor name=\"a" + std::to_string(i) + "\"><group>" + sdf3Port("p", i % 2 ? "in" : "out", "1") +
                "</group>";
    // Closing the actors only after all are open is what puts each one inside the one before it.
    for (int i = 0; i < depth; ++i)
        body += "</actor>";
    body += sdf3Channel("c", "a0", "p", "a1", "p");
    const SDF3Reading reading(sdf3Graph(body));
    const SDF3_sdf &sdf = reading.parser.head.applicationGraphs.at(0).sdf;
    ASSERT_EQ(sdf.actors.size(), static_cast<std::size_t>(depth));
    for (const SDF3_actor &actor : sdf.actors)
        ASSERT_EQ(actor.ports.size(), 1u) << actor.name;
    const OwnedGraph<GraphSDF> graph = reading.sdf();
    // Nodes follow the order of the opening tags, so a0 is node 0 with the output and a1 is node 1
    // with the input.
    EXPECT_EQ(graph->nodes[0]->outputs, std::vector<Place *>{graph->arcs[0]});
    EXPECT_EQ(graph->nodes[1]->inputs, std::vector<Place *>{graph->arcs[0]});
}

} // namespace
