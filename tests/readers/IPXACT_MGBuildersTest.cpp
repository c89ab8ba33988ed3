/*
 * Checks the builders that turn IP-XACT designs into GraphMG, GraphMGCapacity and GraphLID graphs.
 * Documents go in through read, build calls one builder on a design, and the tests compare the
 * graph's description, its schedule words and the captured out and err. Several tests share a ring
 * of two nodes and two places, whose place components can be swapped to change their kind. Others
 * cover schedule and number parsing, lookup by name, and the rule that gives a place the slot of
 * the port it joins, with its fallback to interconnection order.
 */
#include "readers/IPXACT_Parser.h"

#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

#include "BuilderFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace vaxlor::test;

// Each builder names its own signature in its error text, so a test can tell which of them refused
// a join.
const std::string mgErrorLines = " GraphMG *IPXACT_Parser::getMG_NEW(unsigned int designIndex) const { \n error  \n";
const std::string mgCapacityErrorLines =
    " GraphMGCapacity *IPXACT_Parser::getMGCapacity_NEW(unsigned int designIndex) const { \n error  \n";

std::string computationXml(const std::string &name, unsigned int inputs, unsigned int outputs,
                           const std::string &schedule)
{
    return dataflowComponentXml(name, inputs, outputs,
                                typeXml("computation") + "<pelta:schedule>" + schedule + "</pelta:schedule>");
}

/// Joins a node's port to a place's port; the writer names the node first.
std::string link(const std::string &name, const std::string &node, const std::string &nodeBus,
                 const std::string &place, const std::string &placeBus, bool placeFirst = false)
{
    return placeFirst ? interconnectionXml(name, place, placeBus, node, nodeBus)
                      : interconnectionXml(name, node, nodeBus, place, placeBus);
}

/// A ring A -> p -> B -> q -> A, instances listed A, p, B, q, the
/// interconnections place by place as the IP-XACT writer lists them.
std::vector<std::string> ring(const std::string &pComponent, const std::string &qComponent, bool placeFirst = false)
{
    // p and q arrive as whole component documents, so a test can make either one a plain place, a
    // place with capacity or a relay station without touching the wiring. The differing schedules,
    // 10(01) for A and () for B, show whether each node got its own component's word.
    return {designXml("ring",
                      instanceXml("A", "nodeA") + instanceXml("p", "p") + instanceXml("B", "nodeB")
                          + instanceXml("q", "q"),
                      link("A_p", "A", "output_0", "p", "input_0", placeFirst)
                          + link("p_B", "B", "input_0", "p", "output_0", placeFirst)
                          + link("B_q", "B", "output_0", "q", "input_0", placeFirst)
                          + link("q_A", "A", "input_0", "q", "output_0", placeFirst)),
            computationXml("nodeA", 1, 1, "10(01)"), computationXml("nodeB", 1, 1, "()"), pComponent, qComponent};
}

std::string ringTrace(const char *nodeText, const char *placeText)
{
    const std::string node = nodeText;
    const std::string place = placeText;
    // Nodes and places are counted apart, so B is node 1 and q is place 1 although they are the
    // third and fourth instances. The four joins read: A fills p, B empties p, B fills q, A
    // empties q.
    return node + "0\n" + place + "0\n out \n" + node + "1\n" + place + "0\n in \n" + node + "1\n" + place
        + "1\n out \n" + node + "0\n" + place + "1\n in \n";
}

using MGBuilders = BuilderTest;

TEST_F(MGBuilders, BuildsARingAsTheWriterLaysItOut)
{
    read(ring(placeComponentXml("p", "3"), placeComponentXml("q", "0")));
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    ASSERT_TRUE(graph);
    EXPECT_EQ(describe(*graph), "node NodeMG \"A\" in[1] out[0]\n"
                                "node NodeMG \"B\" in[0] out[1]\n"
                                "arc 0 p Place initial 3 tokens 3\n"
                                "arc 1 q Place initial 0 tokens 0\n");
    EXPECT_EQ(schedules(*graph), (std::vector<std::string>{"10(01)", "()"}));
    EXPECT_EQ(out, ringTrace("first case: node@", "first case: place@"));
    EXPECT_EQ(err, "");
}

TEST_F(MGBuilders, NamingThePlaceFirstWiresTheSameWithSecondCaseLines)
{
    read(ring(placeComponentXml("p", "3"), placeComponentXml("q", "0"), true));
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    EXPECT_EQ(describe(*graph), "node NodeMG \"A\" in[1] out[0]\n"
                                "node NodeMG \"B\" in[0] out[1]\n"
                                "arc 0 p Place initial 3 tokens 3\n"
                                "arc 1 q Place initial 0 tokens 0\n");
    // Only the trace tells the two orders apart: the graph expected above equals that of the
    // node-first ring, and each pair of lines still gives the node before the place.
    EXPECT_EQ(out, ringTrace("second case: node@", "second case: place@"));
    EXPECT_EQ(err, "");
}

TEST_F(MGBuilders, ReadsScheduleWords)
{
    struct Case {
        std::string extension;
        std::string word;
    };
    // An empty schedule element and a missing one both read as the empty word ().
    const Case cases[] = {
        {"<pelta:schedule>()</pelta:schedule>", "()"},
        {"<pelta:schedule>10(01)</pelta:schedule>", "10(01)"},
        {"<pelta:schedule>(1)</pelta:schedule>", "(1)"},
        {"<pelta:schedule></pelta:schedule>", "()"},
        {"", "()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        read({designXml("one", instanceXml("A", "a"), ""),
              dataflowComponentXml("a", 0, 0, typeXml("computation") + c.extension)});
        const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
        EXPECT_EQ(schedules(*graph), std::vector<std::string>{c.word});
    }
}

TEST_F(MGBuilders, EachKindTakesItsOwnPlacesAndComplainsOfTheOthers)
{
    // p is a plain place and q one with a capacity, so each of the two builders finds one place it
    // accepts and one it refuses. A refusal does not stop the build: the nodes and the accepted
    // place are still wired.
    read(ring(placeComponentXml("p", "3"), placeComponentXml("q", "2", "place_capacity", "5")));

    const OwnedGraph<GraphMG> mg = build(&IPXACT_Parser::getMG_NEW);
    EXPECT_EQ(describe(*mg), "node NodeMG \"A\" in[-] out[0]\n"
                             "node NodeMG \"B\" in[0] out[-]\n"
                             "arc 0 p Place initial 3 tokens 3\n");
    EXPECT_EQ(err, mgErrorLines + mgErrorLines);

    // Builds from the documents already read. out and err hold the text of the latest build, which
    // is why the first builder's errors are checked before this call and do not appear in the
    // texts below.
    const OwnedGraph<GraphMGCapacity> capacity = build(&IPXACT_Parser::getMGCapacity_NEW);
    // Arc numbers run over the accepted places, so q is 0 here and 1 in the plain ring. The trace
    // starts at node 1 because A_p and p_B, the joins of p, give error texts instead of case
    // lines.
    EXPECT_EQ(describe(*capacity), "node NodeMGCapacity \"A\" in[0] out[-]\n"
                                   "node NodeMGCapacity \"B\" in[-] out[0]\n"
                                   "arc 0 q PlaceCapacity initial 2 tokens 2 capacity 5\n");
    EXPECT_EQ(out, "first case: node@1\nfirst case: place@0\n out \nfirst case: node@0\nfirst case: place@0\n in \n");
    EXPECT_EQ(err, mgCapacityErrorLines + mgCapacityErrorLines);
}

TEST_F(MGBuilders, TwoNodesJoinedOnlyComplainWhenTheirPortsDiffer)
{
    read({designXml("pair", instanceXml("A", "a") + instanceXml("B", "a"),
                    interconnectionXml("different", "A", "output_0", "B", "input_0")
                        + interconnectionXml("same", "A", "output_0", "B", "output_0")
                        + interconnectionXml("nowhere", "A", "output_0", "ghost", "input_0")),
          computationXml("a", 1, 1, "()")});
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    EXPECT_EQ(describe(*graph), "node NodeMG \"A\" in[-] out[-]\nnode NodeMG \"B\" in[-] out[-]\n");
    EXPECT_EQ(out, "");
    // Three interconnections give two texts. Going by the test's name, the silent one is the join
    // with output_0 at both ends; the join to the unknown instance ghost has differing ports.
    EXPECT_EQ(err, mgErrorLines + mgErrorLines);
}

TEST_F(MGBuilders, ADesignIndexOutOfRangeGivesNullAndAnEmptyDesignAnEmptyGraph)
{
    read({designXml("empty", "", "")});
    EXPECT_FALSE(build(&IPXACT_Parser::getMG_NEW, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getMGCapacity_NEW, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getLID_NEW, 1));
    EXPECT_EQ(out + err, "");

    // Null means there is no such design; a design without instances gives a real graph with no
    // nodes and no arcs.
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->nodes.empty());
    EXPECT_TRUE(graph->arcs.empty());
}

TEST_F(MGBuilders, InstancesFindTheirComponentsAndTheFirstOfANameIsTheOneJoined)
{
    // Components read in another order than the instances list them; two
    // instances of one component; two instances named alike.
    read({designXml("shared",
                    instanceXml("p", "place") + instanceXml("A", "a") + instanceXml("A", "a") + instanceXml("B", "a"),
                    link("A_p", "A", "output_0", "p", "input_0") + link("p_B", "B", "input_0", "p", "output_0")),
          computationXml("a", 1, 1, "1(0)"), placeComponentXml("place", "1")});
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    // A name resolves to the first instance that bears it: the first A gets arc 0 and the second
    // stays unjoined, though it is still a node of its own.
    EXPECT_EQ(describe(*graph), "node NodeMG \"A\" in[-] out[0]\n"
                                "node NodeMG \"A\" in[-] out[-]\n"
                                "node NodeMG \"B\" in[0] out[-]\n"
                                "arc 0 p Place initial 1 tokens 1\n");
    EXPECT_EQ(schedules(*graph), (std::vector<std::string>{"1(0)", "1(0)", "1(0)"}));
}

TEST_F(MGBuilders, CountsOutOfRangeOrUnreadableAreNamedAndBounded)
{
    struct Case {
        std::string tokens;
        std::string capacity;
        unsigned int expectedTokens;
        unsigned int expectedCapacity;
        std::string complaints;
    };
    // A leading blank and leading zeros are accepted. A negative or unreadable number gives 0, and
    // one too large gives 4294967295, the largest 32-bit unsigned value; each adds a line to err
    // that quotes the text and its element. When both counts are bad, the line for the tokens
    // comes first.
    const Case cases[] = {
        {"3", "4", 3, 4, ""},
        {" 7", "007", 7, 7, ""},
        {"-1", "5", 0, 5, "invalid number '-1' in pelta:initial_tokens of p\n"},
        {"2", "-5", 2, 0, "invalid number '-5' in pelta:capacity of p\n"},
        {"99999999999", "x", 4294967295u, 0,
         "invalid number '99999999999' in pelta:initial_tokens of p\ninvalid number 'x' in pelta:capacity of p\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tokens + "/" + c.capacity);
        read({designXml("one", instanceXml("p", "p"), ""),
              placeComponentXml("p", c.tokens, "place_capacity", c.capacity)});
        const OwnedGraph<GraphMGCapacity> graph = build(&IPXACT_Parser::getMGCapacity_NEW);
        // A bad count must not drop the place. The check also guards the uses of arcs[0] below.
        ASSERT_EQ(graph->arcs.size(), 1u);
        EXPECT_EQ(graph->arcs[0]->initialTokens(), c.expectedTokens);
        EXPECT_EQ(graph->arcs[0]->tokens(), c.expectedTokens);
        EXPECT_EQ(graph->arcs[0]->capacity(), c.expectedCapacity);
        EXPECT_EQ(err, c.complaints);
    }
}

// ---- Ports and slots ----------------------------------------------------------

TEST_F(MGBuilders, PlacesTakeTheSlotOfTheirPortAndUnjoinedPortsStayEmpty)
{
    // N has three inputs; the design joins input_2 before input_0 and
    // leaves input_1 and the output unjoined. Idle is joined nowhere.
    read({designXml("slots",
                    instanceXml("N", "n") + instanceXml("Idle", "n") + instanceXml("x", "place")
                        + instanceXml("y", "place"),
                    link("x_N", "N", "input_2", "x", "output_0") + link("y_N", "N", "input_0", "y", "output_0")),
          computationXml("n", 3, 1, "()"), placeComponentXml("place", "0")});
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    // x is arc 0 and joins input_2, y is arc 1 and joins input_0, so by port the list is 1, empty,
    // 0. Keeping the empty middle slot is what ties a position to its port.
    EXPECT_EQ(describe(*graph), "node NodeMG \"N\" in[1,-,0] out[-]\n"
                                "node NodeMG \"Idle\" in[-,-,-] out[-]\n"
                                "arc 0 x Place initial 0 tokens 0\n"
                                "arc 1 y Place initial 0 tokens 0\n");
    // The trace keeps interconnection order, x before y, while the slots do not.
    EXPECT_EQ(out, "first case: node@0\nfirst case: place@0\n in \nfirst case: node@0\nfirst case: place@1\n in \n");
    EXPECT_EQ(err, "");
}

TEST_F(MGBuilders, ASideWhosePlacesShareOrLackAPortKeepsInterconnectionOrder)
{
    // N's output_0 carries two places; its "both" port is an inout, which
    // has no number among the input ports.
    const std::string n = componentXml("n", "",
                                       wirePortXml("input_0", "in") + wirePortXml("input_1", "in")
                                           + wirePortXml("both", "inout") + wirePortXml("output_0", "out"),
                                       typeXml("computation"));
    read({designXml("shared",
                    instanceXml("N", "n") + instanceXml("x", "place") + instanceXml("y", "place")
                        + instanceXml("z", "place"),
                    link("N_y", "N", "output_0", "y", "input_0") + link("N_x", "N", "output_0", "x", "input_0")
                        + link("z_N", "N", "input_1", "z", "output_0") + link("x_N", "N", "both", "x", "output_0")),
          n, placeComponentXml("place", "0")});
    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG_NEW);
    // x is arc 0, y arc 1 and z arc 2. The outputs read [1,0] because N_y comes before N_x and
    // both use output_0. On the input side z has port number 2, but x on the inout port has none,
    // so the whole side falls back to [2,0]. On such a side a position no longer tells the port:
    // two places are listed for one out port.
    EXPECT_EQ(describe(*graph), "node NodeMG \"N\" in[2,0] out[1,0]\n"
                                "arc 0 x Place initial 0 tokens 0\n"
                                "arc 1 y Place initial 0 tokens 0\n"
                                "arc 2 z Place initial 0 tokens 0\n");
    // The notice comes once per side, inputs first, although the design lists the output joins
    // first.
    EXPECT_EQ(err, "inputs of N kept in interconnection order: not every place joins a port of its own\n"
                   "outputs of N kept in interconnection order: not every place joins a port of its own\n");
}

// ---- Latency-insensitive designs --------------------------------------------

TEST_F(MGBuilders, LIDMakesShellNodesAndRelayStationsOnly)
{
    const std::string lidErrorLines =
        " GraphLID *IPXACT_Parser::getLID_NEW(unsigned int designIndex) const { \n error  \n";
    // q is a plain place, and the writer gives a transportation node no type.
    std::vector<std::string> documents = ring(placeComponentXml("p", "2", "rs"), placeComponentXml("q", "1"));
    // Replaces the ring's design with one that adds T; the join T_p stands where q_A was.
    documents[0] = designXml("ring",
                             instanceXml("A", "nodeA") + instanceXml("p", "p") + instanceXml("B", "nodeB")
                                 + instanceXml("q", "q") + instanceXml("T", "transport"),
                             link("A_p", "A", "output_0", "p", "input_0") + link("p_B", "B", "input_0", "p", "output_0")
                                 + link("B_q", "B", "output_0", "q", "input_0")
                                 + link("T_p", "T", "input_0", "p", "output_0"));
    documents.push_back(dataflowComponentXml("transport", 1, 1, ""));
    read(documents);
    const OwnedGraph<GraphLID> graph = build(&IPXACT_Parser::getLID_NEW);
    // T has no type and q is no relay station, so neither appears: A keeps an empty input and B an
    // empty output. The two error texts are for B_q and T_p, the joins that name them.
    EXPECT_EQ(describe(*graph), "node ShellNode \"A\" in[-] out[0]\n"
                                "node ShellNode \"B\" in[0] out[-]\n"
                                "arc 0 p RelayStation initial 2 tokens 2\n");
    EXPECT_EQ(schedules(*graph), (std::vector<std::string>{"10(01)", "()"}));
    EXPECT_EQ(out, "first case: node@0\nfirst case: place@0\n out \nfirst case: node@1\nfirst case: place@0\n in \n");
    EXPECT_EQ(err, lidErrorLines + lidErrorLines);
}

} // namespace
