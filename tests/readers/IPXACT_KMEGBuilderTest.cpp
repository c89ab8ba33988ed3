/*
 * Checks that getKMEG_NEW turns IP-XACT text into a graph of transitions, select and merge routers
 * and plain places. Each test composes XML documents, passes them to read, builds through a member
 * pointer and compares a text description of the graph with captured out and err. A ring that uses
 * each router port gives the reference wiring, once with the node named first in its
 * interconnections and once with the place first. Smaller designs then cover single ports, refused
 * arcs and an empty design.
 */
#include "readers/IPXACT_Parser.h"

#include "model/GraphKMEG.h"

#include "BuilderFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace vaxlor::test;

// Expected on err once for each refused interconnection. The comparison is exact, so the leading
// blank and the two blanks after error count.
const std::string kmegErrorLines =
    " GraphKMEG *IPXACT_Parser::getKMEG_NEW(unsigned int designIndex) const { \n error  \n";

std::string routerXml(const std::string &name, const std::string &type, unsigned int inputs, unsigned int outputs,
                      const std::string &routing)
{
    return dataflowComponentXml(name, inputs, outputs,
                                typeXml(type) + "<pelta:schedule>1(0)</pelta:schedule><pelta:routing_schedule>"
                                    + routing + "</pelta:routing_schedule>");
}

std::string link(const std::string &name, const std::string &node, const std::string &nodeBus,
                 const std::string &place, const std::string &placeBus, bool placeFirst)
{
    // Both orders describe the same join. Swapping the ends moves the builder from its first case
    // lines to its second case lines.
    return placeFirst ? interconnectionXml(name, place, placeBus, node, nodeBus)
                      : interconnectionXml(name, node, nodeBus, place, placeBus);
}

/// T feeds select S through p0; S routes to merge M through p1 and p2; M
/// feeds T back through p3. Instances listed S, T, M, then the places.
std::vector<std::string> routedRing(bool placeFirst)
{
    // Interconnections go place by place, the node that fills the place before the node that
    // empties it, and the expected trace follows that order. Arc numbers 0 to 3 follow the order
    // of the places among the instances.
    return {designXml("routed",
                      instanceXml("S", "select") + instanceXml("T", "transition") + instanceXml("M", "merge")
                          + instanceXml("p0", "marked") + instanceXml("p1", "place") + instanceXml("p2", "place")
                          + instanceXml("p3", "place"),
                      link("T_p0", "T", "output_0", "p0", "input_0", placeFirst)
                          + link("S_p0", "S", "input_0", "p0", "output_0", placeFirst)
                          + link("S_p1", "S", "output_0", "p1", "input_0", placeFirst)
                          + link("M_p1", "M", "input_0", "p1", "output_0", placeFirst)
                          + link("S_p2", "S", "output_1", "p2", "input_0", placeFirst)
                          + link("M_p2", "M", "input_1", "p2", "output_0", placeFirst)
                          + link("M_p3", "M", "output_0", "p3", "input_0", placeFirst)
                          + link("T_p3", "T", "input_0", "p3", "output_0", placeFirst)),
            routerXml("select", "select", 1, 2, "(10)"), routerXml("merge", "merge", 2, 1, "0(01)"),
            dataflowComponentXml("transition", 1, 1, typeXml("computation") + "<pelta:schedule>(1)</pelta:schedule>"),
            placeComponentXml("marked", "1"), placeComponentXml("place", "0")};
}

// Numbers in brackets are arc numbers by port slot. M reads in[1,2] because p1 sits on input_0 and
// p2 on input_1, and out[3] because p3 takes its output.
const std::string routedRingGraph = "node NodeSelect \"S\" in[0] out[1,2] routing (10)\n"
                                    "node NodeTransitionKMEG \"T\" in[3] out[0]\n"
                                    "node NodeMerge \"M\" in[1,2] out[3] routing 0(01)\n"
                                    "arc 0 p0 Place initial 1 tokens 1\n"
                                    "arc 1 p1 Place initial 0 tokens 0\n"
                                    "arc 2 p2 Place initial 0 tokens 0\n"
                                    "arc 3 p3 Place initial 0 tokens 0\n";

std::string routedRingTrace(const std::string &which)
{
    // One join prints the node line and then the place line. Nodes are numbered within their own
    // kind, which is why T is node@0 although S stands before it in the design.
    const auto pair = [&](const std::string &node, int number, int place) {
        return which + " case: " + node + "@" + std::to_string(number) + "\n" + which + " case: place@"
            + std::to_string(place) + "\n";
    };
    // A select's outputs and a merge's inputs name the slot they fill, on index 0 or 1; the other
    // ends print a bare out or in. The direction is the node's: T fills p0, so its pair ends in
    // out.
    return pair("node", 0, 0) + " out \n" + pair("select", 0, 0) + " in \n" + pair("select", 0, 1)
        + " out on index 0\n" + pair("merge", 0, 1) + " in on index 0\n" + pair("select", 0, 2)
        + " out on index 1\n" + pair("merge", 0, 2) + " in on index 1\n" + pair("merge", 0, 3) + " out \n"
        + pair("node", 0, 3) + " in \n";
}

using KMEGBuilder = BuilderTest;

TEST_F(KMEGBuilder, BuildsARoutedRingAsTheWriterLaysItOutThenPrintsItsStatistics)
{
    read(routedRing(false));
    const OwnedGraph<GraphKMEG> graph = build(&IPXACT_Parser::getKMEG_NEW);
    ASSERT_TRUE(graph);
    EXPECT_EQ(describe(*graph), routedRingGraph);
    EXPECT_EQ(schedules(*graph), (std::vector<std::string>{"1(0)", "(1)", "1(0)"}));
    // The statistics come from the graph itself, so this line pins their place after the trace and
    // the added newline, not their wording.
    EXPECT_EQ(out, routedRingTrace("first") + graph->getStats() + "\n");
    EXPECT_EQ(err, "");
}

TEST_F(KMEGBuilder, NamingThePlacesFirstWiresTheSameWithSecondCaseLines)
{
    read(routedRing(true));
    const OwnedGraph<GraphKMEG> graph = build(&IPXACT_Parser::getKMEG_NEW);
    EXPECT_EQ(describe(*graph), routedRingGraph);
    EXPECT_EQ(out, routedRingTrace("second") + graph->getStats() + "\n");
    EXPECT_EQ(err, "");
}

TEST_F(KMEGBuilder, RoutingNodesFillTheirSlotsByPort)
{
    // "odd" routers have an inout port "both" besides their usual ports.
    const std::string oddPorts = wirePortXml("input_0", "in") + wirePortXml("both", "inout")
        + wirePortXml("output_0", "out") + wirePortXml("output_1", "out");
    const std::string oddSelect = componentXml("oddSelect", "", oddPorts, typeXml("select"));
    const std::string oddMerge = componentXml("oddMerge", "", oddPorts, typeXml("merge"));
    // The routers as long as nothing joins them, and the two places.
    const std::string S = "node NodeSelect \"S\" in[-] out[-,-] routing ()\n";
    const std::string M = "node NodeMerge \"M\" in[-,-] out[-] routing ()\n";
    const std::string O = "node NodeSelect \"O\" in[-] out[-,-] routing ()\n";
    // The slot lists follow the component's in and out ports. N has one in port and two out ports,
    // hence in[-] out[-,-] although it is a merge, and the inout port adds no slot.
    const std::string N = "node NodeMerge \"N\" in[-] out[-,-] routing ()\n";
    const std::string places = "arc 0 a Place initial 0 tokens 0\narc 1 b Place initial 0 tokens 0\n";
    struct Case {
        const char *what;
        std::string interconnections;
        std::string graph;
        std::string trace;
        std::string complaint;
    };
    // Slots are filled by port number, not by arrival: output_1 of S gives out[-,0], with slot 0
    // left empty. When S's single input is joined to a and then b, arc 1 replaces arc 0. An inout
    // port fills a select's input slot, but a merge finds no input number for it, so no slot is
    // filled, no direction line is printed and err names the end: port1 when N is listed first,
    // port2 when it is second.
    const Case cases[] = {
        {"a select joined on its second output only", interconnectionXml("x", "S", "output_1", "a", "input_0"),
         "node NodeSelect \"S\" in[-] out[-,0] routing ()\n" + M + O + N,
         "first case: select@0\nfirst case: place@0\n out on index 1\n", ""},
        {"a select's one input joined twice keeps the later place",
         interconnectionXml("x", "S", "input_0", "a", "output_0")
             + interconnectionXml("y", "b", "output_0", "S", "input_0"),
         "node NodeSelect \"S\" in[1] out[-,-] routing ()\n" + M + O + N,
         "first case: select@0\nfirst case: place@0\n in \nsecond case: select@0\nsecond case: place@1\n in \n", ""},
        {"a select's inout port is its input", interconnectionXml("x", "O", "both", "a", "output_0"),
         S + M + "node NodeSelect \"O\" in[0] out[-,-] routing ()\n" + N,
         "first case: select@1\nfirst case: place@0\n in \n", ""},
        {"a merge joined on its second input", interconnectionXml("x", "b", "output_0", "M", "input_1"),
         S + "node NodeMerge \"M\" in[-,1] out[-] routing ()\n" + O + N,
         "second case: merge@0\nsecond case: place@1\n in on index 1\n", ""},
        {"a merge's inout port has no input number",
         interconnectionXml("x", "N", "both", "a", "output_0") + interconnectionXml("y", "b", "output_0", "N", "both"),
         S + M + O + N, "first case: merge@1\nfirst case: place@0\nsecond case: merge@1\nsecond case: place@1\n",
         " No such port1_num_in for merge\n No such port2_num_in for merge\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        read({designXml("routers",
                        instanceXml("S", "select") + instanceXml("M", "merge") + instanceXml("O", "oddSelect")
                            + instanceXml("N", "oddMerge") + instanceXml("a", "place") + instanceXml("b", "place"),
                        c.interconnections),
              routerXml("select", "select", 1, 2, "()"), routerXml("merge", "merge", 2, 1, "()"), oddSelect, oddMerge,
              placeComponentXml("place", "0")});
        const OwnedGraph<GraphKMEG> graph = build(&IPXACT_Parser::getKMEG_NEW);
        EXPECT_EQ(describe(*graph), c.graph + places);
        EXPECT_EQ(out, c.trace + graph->getStats() + "\n");
        EXPECT_EQ(err, c.complaint);
    }
}

TEST_F(KMEGBuilder, ComputationsWithWeightsAreTransitionsAndOtherArcsAreRefused)
{
    // W carries a uniform weight and both weight lists, yet it is still expected as an ordinary
    // NodeTransitionKMEG.
    read({designXml("kinds",
                    instanceXml("W", "weighted") + instanceXml("r", "rs") + instanceXml("c", "capacity")
                        + instanceXml("p", "place"),
                    interconnectionXml("W_r", "W", "output_0", "r", "input_0")
                        + interconnectionXml("W_c", "W", "output_1", "c", "input_0")
                        + interconnectionXml("W_p", "W", "input_0", "p", "output_0")),
          dataflowComponentXml("weighted", 1, 2,
                               typeXml("computation") + "<pelta:weight>3</pelta:weight>"
                                   + weightsXml("inputWeights", "inputWeight", {"2"})
                                   + weightsXml("outputWeights", "outputWeight", {"1", "1"})),
          placeComponentXml("rs", "1", "rs"), placeComponentXml("capacity", "1", "place_capacity", "4"),
          placeComponentXml("place", "0")});
    const OwnedGraph<GraphKMEG> graph = build(&IPXACT_Parser::getKMEG_NEW);
    // The relay station r and the place with capacity c get no arc and use up no number, so p is
    // arc 0 although it is listed third among the places. W's two outputs stay empty.
    EXPECT_EQ(describe(*graph), "node NodeTransitionKMEG \"W\" in[0] out[-,-]\n"
                                "arc 0 p Place initial 0 tokens 0\n");
    // One error text for W_r and one for W_c; the join to p adds none.
    EXPECT_EQ(err, kmegErrorLines + kmegErrorLines);
}

TEST_F(KMEGBuilder, AnEmptyDesignGivesAnEmptyGraphAndItsStatistics)
{
    read({designXml("empty", "", "")});
    // Only design 0 exists. Index 1 gives null and prints nothing, not even the statistics.
    EXPECT_FALSE(build(&IPXACT_Parser::getKMEG_NEW, 1));
    EXPECT_EQ(out + err, "");

    const OwnedGraph<GraphKMEG> graph = build(&IPXACT_Parser::getKMEG_NEW);
    ASSERT_TRUE(graph);
    // An empty design still gives a graph, and here the wording of the statistics is spelled out
    // instead of taken from getStats.
    EXPECT_EQ(out, "Graph Nodes : 0 Arcs : 0\n\n");
}

} // namespace
