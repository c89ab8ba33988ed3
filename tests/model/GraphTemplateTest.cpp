/*
 * Checks what graphs offer beside stepping: tables from arcs to their end nodes, address-sorted
 * copies of the arc and node lists, and the text of getStats and dump. Tables and sorted lists are
 * snapshots, filled by their build call and left as they are when the graph changes. The texts
 * contain addresses, so the expected strings are put together at run time from the objects
 * themselves.
 */
#include "model/GraphKMEG.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;

// The void pointer parameter makes the stream print an address for any object type, in the
// library's own format, which the graph texts share.
std::string address(const void *object)
{
    std::ostringstream text;
    text << object;
    return text.str();
}

/// Node indexes of a src/tgt table, -1 for null.
std::vector<int> indexesIn(const GraphMG &graph, const std::vector<NodeMG *> &table)
{
    std::vector<int> result;
    for (const NodeMG *node : table) {
        // -1 also stands for a node the graph does not list. The search does not stop at a match,
        // so a node listed twice would give its last position.
        int index = -1;
        for (std::size_t i = 0; i < graph.nodes.size(); ++i)
            if (graph.nodes[i] == node)
                index = static_cast<int>(i);
        result.push_back(index);
    }
    return result;
}

TEST(GraphBuildSrcAndTgt, MapsEachArcToItsProducerAndConsumer)
{
    struct Port {
        int node;
        bool output;
        int arc; // -1: an unconnected slot
    };
    struct Case {
        const char *what;
        int nodes;
        std::vector<int> arcs; // arc pool indexes, -1 for a null entry
        std::vector<Port> ports;
        std::vector<int> src, tgt;
    };
    // In the overwriting row, node 1 gets its input before node 0 does, yet the consumer is 1: the
    // position in the graph decides, not the order of connecting. In the null row both a slot and
    // an arc are null, and still they are not paired, so the second entries stay -1.
    const Case cases[] = {
        {"no arcs", 2, {}, {}, {}, {}},
        {"a chain and an arc that no node lists", 3, {0, 1, 2},
         {{0, true, 0}, {1, false, 0}, {1, true, 1}, {2, false, 1}}, {0, 1, -1}, {1, 2, -1}},
        {"a later node overwrites an earlier one", 3, {0},
         {{0, true, 0}, {2, true, 0}, {1, false, 0}, {0, false, 0}}, {2}, {1}},
        {"unconnected slots and null arcs match nothing", 2, {0, -1},
         {{0, true, -1}, {0, true, 0}, {1, false, -1}, {1, false, 0}}, {0, -1}, {1, -1}},
        {"an arc listed twice gets both entries", 2, {0, 0}, {{0, true, 0}, {1, false, 0}}, {0, 0}, {1, 1}},
        {"a self-loop", 1, {0}, {{0, true, 0}, {0, false, 0}}, {0}, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GraphFixture<GraphMG> f;
        std::vector<Place *> pool;
        for (int i = 0; i < 3; ++i)
            pool.push_back(f.arcs().add());
        for (int i = 0; i < c.nodes; ++i)
            f.add<NodeMG>("n" + std::to_string(i));
        // Pool arcs are not listed in the graph by themselves, so a row can hold nulls, duplicates
        // and arcs that no node uses.
        for (int arc : c.arcs)
            f.graph.arcs.push_back(arc < 0 ? nullptr : pool[arc]);
        for (const Port &port : c.ports) {
            NodeMG *node = f.graph.nodes[port.node];
            (port.output ? node->outputs : node->inputs).push_back(port.arc < 0 ? nullptr : pool[port.arc]);
        }
        f.graph.buildSrcAndTgt();
        EXPECT_EQ(indexesIn(f.graph, f.graph.srcNodes), c.src);
        EXPECT_EQ(indexesIn(f.graph, f.graph.tgtNodes), c.tgt);
    }
}

TEST(GraphBuildSrcAndTgt, IsASnapshotThatBackArcsDoNotEnter)
{
    GraphFixture<GraphMGCapacity> f;
    auto *p = f.add<NodeMGCapacity>("p");
    auto *c = f.add<NodeMGCapacity>("c");
    f.connect(p, c, 0)->setCapacity(1);
    f.graph.init();
    f.graph.buildSrcAndTgt();
    // p and c hold a back place too by now, but the tables follow graph.arcs and have one entry.
    EXPECT_EQ(f.graph.srcNodes, std::vector<NodeMGCapacity *>{p});
    EXPECT_EQ(f.graph.tgtNodes, std::vector<NodeMGCapacity *>{c});

    // After this the tables are one entry short of graph.arcs, and stay so until buildSrcAndTgt
    // runs again.
    f.connect(c, p, 0);
    f.graph.step(false);
    EXPECT_EQ(f.graph.srcNodes.size(), 1u) << "stepping does not rebuild the tables";
}

TEST(GraphSortedSnapshots, OrderPairsByAddressAndKeepIndexes)
{
    GraphMG graph;
    // Elements of one array have rising addresses, which fixes the expected order.
    Place places[3];
    graph.arcs = {&places[2], &places[1], &places[0]};
    graph.initSortedArcs();
    const std::vector<std::pair<Place *, unsigned int>> expectedArcs = {
        {&places[0], 2}, {&places[1], 1}, {&places[2], 0}};
    EXPECT_EQ(graph.sortedArcs, expectedArcs);

    NodeMG nodes[2];
    graph.nodes = {&nodes[1], &nodes[0], &nodes[1]};
    graph.initSortedNodes();
    ASSERT_EQ(graph.sortedNodes.size(), 3u);
    EXPECT_EQ(graph.sortedNodes[0], (std::pair<NodeMG *, unsigned int>{&nodes[0], 1}));
    EXPECT_EQ(graph.sortedNodes[1].first, &nodes[1]);
    EXPECT_EQ(graph.sortedNodes[2].first, &nodes[1]);
    // The two entries for nodes[1] have the same address, so either index may come first; the sum
    // 0 + 2 holds in both cases.
    EXPECT_EQ(graph.sortedNodes[1].second + graph.sortedNodes[2].second, 2u) << "both indexes 0 and 2";

    graph.arcs.pop_back();
    graph.initSortedArcs();
    EXPECT_EQ(graph.sortedArcs.size(), 2u) << "a rebuild starts afresh";
    // The comparators look at the address and ignore the index: 9 against 0 changes nothing, and
    // equal addresses give false, as a strict weak ordering requires.
    EXPECT_TRUE(sortedArcFunction<Place>({&places[0], 9}, {&places[1], 0}));
    EXPECT_FALSE(sortedNodeFunction<NodeMG>({&nodes[1], 0}, {&nodes[1], 1}));
}

TEST(GraphStats, ListsNodesPortsAndArcsByClassAndAddress)
{
    GraphFixture<GraphKMEG> f;
    EXPECT_EQ(f.graph.getStats(), "Graph Nodes : 0 Arcs : 0\n");

    auto *select = f.add<NodeSelect>("s");
    auto *sink = f.add<NodeTransitionKMEG>("");
    auto *in = f.arcs().add(0, "in");
    auto *left = f.connect(select, sink, 0);
    auto *right = f.arcs().add(0, "right");
    select->inputs = {in};
    select->outputs.push_back(right);
    // A null port is printed as 0 instead of being skipped, so later ports keep their numbers.
    sink->inputs.push_back(nullptr);
    // This replaces the list that connect filled and fixes the arc numbers 0 to 2 in the text.
    f.graph.arcs = {in, left, right};
    const std::string expected =
        "Graph Nodes : 2 Arcs : 3\n"
        "Node @ NodeSelect 0(s) : " + address(select) + " \n"
        " Input @ 0 : " + address(in) + "\n"
        " Output @ 0 : " + address(left) + "\n"
        " Output @ 1 : " + address(right) + "\n"
        "Node @ NodeTransitionKMEG 1() : " + address(sink) + " \n"
        " Input @ 0 : " + address(left) + "\n"
        " Input @ 1 : 0\n"
        "Arc @ Place 0(in) : " + address(in) + " \n"
        "Arc @ Place 1(a0) : " + address(left) + " \n"
        "Arc @ Place 2(right) : " + address(right) + " \n";
    EXPECT_EQ(f.graph.getStats(), expected);
}

TEST(GraphMGCapacityDump, WritesNodesPortsArcsAndBackPlaces)
{
    GraphFixture<GraphMGCapacity> f;
    {
        // The inner block ends this capture before the second one starts on the same stream.
        StreamCapture out(std::cout);
        f.graph.dump();
        EXPECT_EQ(out.text(), "GraphMGCapacity : " + address(&f.graph) + "\n");
    }
    auto *p = f.add<NodeMGCapacity>("p");
    auto *c = f.add<NodeMGCapacity>("c");
    PlaceCapacity *arc = f.connect(p, c, 1);
    arc->setCapacity(2);
    f.graph.init();
    PlaceCapacity *back = f.graph.arcs_backpressure.at(0);
    StreamCapture out(std::cout);
    f.graph.dump();
    // The back place runs against the arc, as output of c and input of p, and is printed after the
    // arcs under a label of its own.
    EXPECT_EQ(out.text(), "GraphMGCapacity : " + address(&f.graph) + "\n" +
                              " Node: 0 @ " + address(p) + "\n" +
                              "Input 0  @ " + address(back) + "\n" +
                              "Output 0  @ " + address(arc) + "\n" +
                              " Node: 1 @ " + address(c) + "\n" +
                              "Input 0  @ " + address(arc) + "\n" +
                              "Output 0  @ " + address(back) + "\n" +
                              " Arc : 0 @ " + address(arc) + "\n" +
                              " BackArc: 0 @ " + address(back) + "\n");
}

} // namespace
