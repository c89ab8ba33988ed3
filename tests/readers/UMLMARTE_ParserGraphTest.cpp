/*
 * Checks the graphs that UMLMARTE_Parser makes from activity diagrams: actions become nodes, fork
 * nodes become arcs, and merge nodes become select or merge nodes in the KMEG kind. A test first
 * calls read(), which parses XMI text and adds its activities to the parser's diagrams; place(),
 * lid() or kmeg() then builds one graph from a diagram index. What the builders print lands in two
 * fixture strings. Expected graphs are canonicalDump text, where in[...] and out[...] hold arc
 * indexes and a dash marks a slot without a place.
 */
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"
#include "readers/UMLMARTE_Parser.h"
#include "wizard/UMLMARTEGraphBuilder.h"

#include "ReaderFixtures.h"
#include "XmiFixtures.h"
#include "support/GraphDump.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using namespace vaxlor::test;

// Keeps the order of the vector, so a test can check the order of nodes or arcs. The elements must
// be non-null pointers to objects with a name member.
template <typename G>
std::vector<std::string> namesOf(const std::vector<G> &objects)
{
    std::vector<std::string> names;
    for (const auto *object : objects)
        names.push_back(object->name);
    return names;
}

/// Reads one XMI document and builds graphs from its diagrams, keeping what
/// the builders print.
class ActivityGraphs : public ::testing::Test {
protected:
    /// Reads the activities of one more document; gives the index of the
    /// first diagram read.
    unsigned int read(const std::string &activities)
    {
        // Taken before the build because new diagrams are appended: if one diagram is already
        // there, this call returns 1.
        const auto first = static_cast<unsigned int>(parser.activityDiagrams.size());
        // The file name is reused and parsing replaces the earlier documents, so the new text is
        // always document 0, while diagrams from earlier calls stay.
        parser.parse(writeFiles(dir, {{"diagram.xmi", xmiDocument(activities)}}));
        StreamCapture quiet(std::cout);
        parser.buildActivityDiagrams(0);
        return first;
    }

    /// Runs `build`, keeping what it printed.
    template <typename Build>
    auto captured(Build &&build)
    {
        // Both streams are redirected before build runs, and their text is copied while the
        // captures still exist. The two strings are assigned, not appended to, so they describe
        // the latest build alone.
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        auto *graph = build();
        printed = out.text();
        errors = err.text();
        return graph;
    }

    /// The graph of kind G built from diagram `index` by the editor's builder.
    template <typename G, typename N, typename P>
    G *place(unsigned int index = 0)
    {
        // The null pointers carry no object; their static types tell getGraph which graph, node
        // and place classes to use.
        return captured([&] { return parser.getGraph(static_cast<G *>(nullptr), static_cast<N *>(nullptr),
                                                     static_cast<P *>(nullptr), index); });
    }

    // This kind has its own builder function and needs no type arguments. The result is null when
    // index is past the last diagram.
    GraphKMEG *kmeg(unsigned int index = 0)
    {
        return captured([&] { return parser.getKMEG(index); });
    }

    GraphLID *lid(unsigned int index = 0)
    {
        return captured([&] { return parser.getLID(index); });
    }

    TempDir dir;
    // Keeps its diagrams across calls to read(), so a test that reads several documents must build
    // with the index read() returned.
    UMLMARTE_Parser parser;
    std::string printed;
    std::string errors;
};

// One cycle goes through eight graph kinds. F2 leads from T2 to T1 with two tokens, so arc 1 is
// the input of T1 and the output of T2. The kinds differ in what they keep of the weights 3 and 2:
// SDF has a list per side, uniform SDF one number per node, and the other dumps show none.
// Capacities are 0 after building.
TEST_F(ActivityGraphs, TwoTransitionCycleReadsAsEveryKind)
{
    read(twoTransitionCycle());
    // build is a function object because the rows call place() with different types; it runs in
    // the loop below, not when the table is made.
    struct Case {
        std::string kind;
        std::function<std::string()> build;
        std::string dump;
    };
    // Builds, checks the arc names and gives the dump.
    const auto dumped = [this](auto *graph) {
        const OwnedGraph owned(graph);
        EXPECT_EQ(namesOf(owned->arcs), (std::vector<std::string>{"F1", "F2"}));
        // The graph was built as the argument of this lambda, so both strings already belong to
        // it.
        EXPECT_EQ(printed, "");
        EXPECT_EQ(errors, "");
        return canonicalDump(*owned);
    };
    const Case cases[] = {
        {"MG", [&] { return dumped(place<GraphMG, NodeMG, Place>()); },
         "node NodeMG \"T1\" in[1] out[0]\nnode NodeMG \"T2\" in[0] out[1]\n"
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 2 tokens 2\n"},
        {"MG with capacities", [&] { return dumped(place<GraphMGCapacity, NodeMGCapacity, PlaceCapacity>()); },
         "node NodeMGCapacity \"T1\" in[1] out[0]\nnode NodeMGCapacity \"T2\" in[0] out[1]\n"
         "arc 0 PlaceCapacity initial 0 tokens 0 capacity 0\narc 1 PlaceCapacity initial 2 tokens 2 capacity 0\n"},
        {"SDF", [&] { return dumped(place<GraphSDF, NodeSDF, Place>()); },
         "node NodeSDF \"T1\" in[1] out[0] inputWeights[3] outputWeights[3]\n"
         "node NodeSDF \"T2\" in[0] out[1] inputWeights[2] outputWeights[2]\n"
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 2 tokens 2\n"},
        {"SDF with capacities", [&] { return dumped(place<GraphSDFCapacity, NodeSDFCapacity, PlaceCapacity>()); },
         "node NodeSDFCapacity \"T1\" in[1] out[0] inputWeights[3] outputWeights[3]\n"
         "node NodeSDFCapacity \"T2\" in[0] out[1] inputWeights[2] outputWeights[2]\n"
         "arc 0 PlaceCapacity initial 0 tokens 0 capacity 0\narc 1 PlaceCapacity initial 2 tokens 2 capacity 0\n"},
        {"uniform SDF", [&] { return dumped(place<GraphUniformSDF, NodeUniformSDF, Place>()); },
         "node NodeUniformSDF \"T1\" in[1] out[0] weight 3\nnode NodeUniformSDF \"T2\" in[0] out[1] weight 2\n"
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 2 tokens 2\n"},
        {"uniform SDF with capacities",
         [&] { return dumped(place<GraphUniformSDFCapacity, NodeUniformSDFCapacity, PlaceCapacity>()); },
         "node NodeUniformSDFCapacity \"T1\" in[1] out[0] weight 3\n"
         "node NodeUniformSDFCapacity \"T2\" in[0] out[1] weight 2\n"
         "arc 0 PlaceCapacity initial 0 tokens 0 capacity 0\narc 1 PlaceCapacity initial 2 tokens 2 capacity 0\n"},
        {"LID", [&] { return dumped(lid()); },
         "node ShellNode \"T1\" in[1] out[0]\nnode ShellNode \"T2\" in[0] out[1]\n"
         "arc 0 RelayStation initial 0 tokens 0\narc 1 RelayStation initial 2 tokens 2\n"},
        {"KMEG", [&] { return dumped(kmeg()); },
         "node NodeTransitionKMEG \"T1\" in[1] out[0]\nnode NodeTransitionKMEG \"T2\" in[0] out[1]\n"
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 2 tokens 2\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.build(), c.dump) << c.kind;
}

// Both graphs are alive at once, so different addresses prove separate nodes and arcs, while equal
// dumps prove the same content.
TEST_F(ActivityGraphs, EveryCallGivesANewGraphInNodeOrder)
{
    read(twoTransitionCycle());
    const OwnedGraph first(place<GraphSDF, NodeSDF, Place>());
    const OwnedGraph second(place<GraphSDF, NodeSDF, Place>());
    EXPECT_NE(first->nodes[0], second->nodes[0]);
    EXPECT_NE(first->arcs[0], second->arcs[0]);
    EXPECT_EQ(canonicalDump(*first), canonicalDump(*second));
    EXPECT_EQ(namesOf(first->nodes), (std::vector<std::string>{"T1", "T2"}));
}

// One diagram is read, so index 1 is the first invalid one.
TEST_F(ActivityGraphs, IndexPastTheLastDiagramGivesNull)
{
    read(twoTransitionCycle());
    EXPECT_EQ((place<GraphMG, NodeMG, Place>(1)), nullptr);
    EXPECT_EQ((place<GraphMGCapacity, NodeMGCapacity, PlaceCapacity>(1)), nullptr);
    EXPECT_EQ((place<GraphSDF, NodeSDF, Place>(1)), nullptr);
    EXPECT_EQ((place<GraphSDFCapacity, NodeSDFCapacity, PlaceCapacity>(1)), nullptr);
    EXPECT_EQ((place<GraphUniformSDF, NodeUniformSDF, Place>(1)), nullptr);
    EXPECT_EQ((place<GraphUniformSDFCapacity, NodeUniformSDFCapacity, PlaceCapacity>(1)), nullptr);
    EXPECT_EQ(lid(1), nullptr);
    EXPECT_EQ(kmeg(1), nullptr);
    EXPECT_EQ(printed + errors, "");

    // Without any diagram, index 0 is already past the end.
    const UMLMARTE_Parser unread;
    EXPECT_EQ(unread.getKMEG(0), nullptr);
    EXPECT_EQ(unread.getLID(0), nullptr);
}

// An existing diagram with nothing in it differs from a missing one: the result is a graph object
// without nodes or arcs, not null. The second activity of the same document has index 1.
TEST_F(ActivityGraphs, DiagramWithoutNodesGivesAnEmptyGraph)
{
    read(activity("") + twoTransitionCycle());
    const OwnedGraph mg(place<GraphMG, NodeMG, Place>(0));
    const OwnedGraph kmegGraph(kmeg(0));
    ASSERT_TRUE(mg && kmegGraph);
    EXPECT_TRUE(mg->nodes.empty() && mg->arcs.empty());
    EXPECT_TRUE(kmegGraph->nodes.empty() && kmegGraph->arcs.empty());
    const OwnedGraph second(place<GraphMG, NodeMG, Place>(1));
    EXPECT_EQ(second->nodes.size(), 2u);
}

/// Src feeds a select whose branches (document order: the true branch's
/// fork first) lead through A and B into a merge that closes the loop; an
/// initial node marks the loop's last fork. The select's first outgoing
/// edge has an empty weight, so its incoming edge gives its word.
std::string selectMergeLoop()
{
    // Arc indexes follow the forks: Fin 0, Fone 1, Fzero 2, Fb2 3, Fa2 4, Fout 5. The branch forks
    // stand in the opposite order to "e3 e4" and "e9 e10", so filling slots in fork order would
    // give out[1,2] and in[3,4] instead of the expected out[2,1] and in[4,3].
    return activity(action("Src", "e12", "e1") + fork("Fin", "e1", "e2") + mergeNode("Sel", "e2", "e3 e4")
                    + fork("Fone", "e4", "e6") + fork("Fzero", "e3", "e5") + action("A", "e5", "e7")
                    + action("B", "e6", "e8") + fork("Fb2", "e8", "e10") + fork("Fa2", "e7", "e9")
                    + mergeNode("Mrg", "e9 e10", "e11") + fork("Fout", "e11 e13", "e12") + initial("I", "e13")
                    + edge("e1", "Src", "Fin") + edge("e2", "Fin", "Sel", "0(1)") + edge("e3", "Sel", "Fzero", "")
                    + edge("e4", "Sel", "Fone", "1") + edge("e5", "Fzero", "A") + edge("e6", "Fone", "B")
                    + edge("e7", "A", "Fa2") + edge("e8", "B", "Fb2") + edge("e9", "Fa2", "Mrg")
                    + edge("e10", "Fb2", "Mrg") + edge("e11", "Mrg", "Fout", "1(01)") + edge("e12", "Fout", "Src")
                    + edge("e13", "I", "Fout"));
}

// The weight 1 on e4 has no effect on the word of Sel, which is 0(1) from e2. Mrg takes 1(01) from
// its outgoing edge e11. Fout has two edges in: e11 makes Mrg its producer, and e13 from the
// initial node gives it one token.
TEST_F(ActivityGraphs, SelectAndMergeKeepTheirBranchesAndRoutingWords)
{
    read(selectMergeLoop());
    const OwnedGraph graph(kmeg());
    EXPECT_EQ(printed, "");
    // Transitions come first and routing nodes after them, though Sel stands second among these
    // nodes in the document. The dump lists nodes in another order, so graph order is checked
    // here.
    EXPECT_EQ(namesOf(graph->nodes), (std::vector<std::string>{"Src", "A", "B", "Sel", "Mrg"}));
    EXPECT_EQ(namesOf(graph->arcs), (std::vector<std::string>{"Fin", "Fone", "Fzero", "Fb2", "Fa2", "Fout"}));
    EXPECT_EQ(canonicalDump(*graph), "node NodeMerge \"Mrg\" in[4,3] out[5] routing 1(01)\n"
                                     "node NodeSelect \"Sel\" in[0] out[2,1] routing 0(1)\n"
                                     "node NodeTransitionKMEG \"A\" in[2] out[4]\n"
                                     "node NodeTransitionKMEG \"B\" in[1] out[3]\n"
                                     "node NodeTransitionKMEG \"Src\" in[5] out[0]\n"
                                     "arc 0 Place initial 0 tokens 0\narc 1 Place initial 0 tokens 0\n"
                                     "arc 2 Place initial 0 tokens 0\narc 3 Place initial 0 tokens 0\n"
                                     "arc 4 Place initial 0 tokens 0\narc 5 Place initial 1 tokens 1\n");

    // A latency-insensitive design has no routing nodes: their places keep
    // one end only.
    const OwnedGraph design(lid());
    EXPECT_EQ(printed, "");
    // The six arcs keep their indexes: arc 0 still leaves Src, but enters no node now that Sel is
    // gone.
    EXPECT_EQ(canonicalDump(*design), "node ShellNode \"A\" in[2] out[4]\n"
                                      "node ShellNode \"B\" in[1] out[3]\n"
                                      "node ShellNode \"Src\" in[5] out[0]\n"
                                      "arc 0 RelayStation initial 0 tokens 0\narc 1 RelayStation initial 0 tokens 0\n"
                                      "arc 2 RelayStation initial 0 tokens 0\narc 3 RelayStation initial 0 tokens 0\n"
                                      "arc 4 RelayStation initial 0 tokens 0\narc 5 RelayStation initial 1 tokens 1\n");
}

// A merge node with one edge each way could be either routing kind; it becomes a select, and a
// message says so. Its outgoing edge e3 is given no weight, so the word 1(0) comes from the
// incoming e2.
TEST_F(ActivityGraphs, MergeNodeWithOneInputAndOneOutputIsOneSelect)
{
    read(activity(action("T", "e4", "e1") + fork("F1", "e1", "e2") + mergeNode("M", "e2", "e3")
                  + fork("F2", "e3 e5", "e4") + initial("I", "e5") + edge("e1", "T", "F1")
                  + edge("e2", "F1", "M", "1(0)") + edge("e3", "M", "F2") + edge("e4", "F2", "T")
                  + edge("e5", "I", "F2")));
    const OwnedGraph graph(kmeg());
    EXPECT_EQ(printed, "MergeNode M with one input and one output taken as a select\n");
    EXPECT_EQ(canonicalDump(*graph), "node NodeSelect \"M\" in[0] out[1] routing 1(0)\n"
                                     "node NodeTransitionKMEG \"T\" in[1] out[0]\n"
                                     "arc 0 Place initial 0 tokens 0\narc 1 Place initial 1 tokens 1\n");
}

// A select is not limited to two branches: out[1,2,3] follows its list "e1 e2 e3". Its edges are
// given no weight, so the routing word is empty and is dumped as ().
TEST_F(ActivityGraphs, SelectFeedingThreeForksHoldsThreePlaces)
{
    // No node has the id nowhere. F1, F2 and F3 still need an edge out, because a fork without one
    // prints a message and the last check expects none.
    read(activity(mergeNode("S", "e0", "e1 e2 e3") + fork("F0", "e9", "e0") + initial("I", "e9")
                  + fork("F1", "e1", "e4") + fork("F2", "e2", "e5") + fork("F3", "e3", "e6") + edge("e9", "I", "F0")
                  + edge("e0", "F0", "S") + edge("e1", "S", "F1") + edge("e2", "S", "F2") + edge("e3", "S", "F3")
                  + edge("e4", "F1", "nowhere") + edge("e5", "F2", "nowhere") + edge("e6", "F3", "nowhere")));
    const OwnedGraph graph(kmeg());
    EXPECT_EQ(canonicalDump(*graph), "node NodeSelect \"S\" in[0] out[1,2,3] routing ()\n"
                                     "arc 0 Place initial 1 tokens 1\narc 1 Place initial 0 tokens 0\n"
                                     "arc 2 Place initial 0 tokens 0\narc 3 Place initial 0 tokens 0\n");
    // Edges to no node leave a place without consumer, silently.
    EXPECT_EQ(printed, "");
}

// In in[-,1,0,2], slot 0 stays empty for ghost, slot 1 holds the place of F2 through e2, and slot
// 2 that of F1 through e1. T does not list e9, so its place is added at the end as slot 3. Weights
// go with the slots: 1 for the empty one, then 3, 5 and 7. The names o1 and o2 leave two empty
// output slots of weight 1.
TEST_F(ActivityGraphs, PlacesTakeTheSlotOfTheirEdgeInTheNodesIdList)
{
    // T lists an edge that does not exist, then e2 before e1, and not e9;
    // its outgoing list names two edges that join nothing.
    read(activity(fork("F1", "i1", "e1") + fork("F2", "i2", "e2") + fork("F3", "i3", "e9")
                  + action("T", "ghost e2 e1", "o1 o2") + initial("I1", "i1") + initial("I2", "i2")
                  + initial("I3", "i3") + edge("i1", "I1", "F1") + edge("i2", "I2", "F2") + edge("i3", "I3", "F3")
                  + edge("e1", "F1", "T", "5") + edge("e2", "F2", "T", "3") + edge("e9", "F3", "T", "7")));
    const OwnedGraph sdf(place<GraphSDF, NodeSDF, Place>());
    EXPECT_EQ(canonicalDump(*sdf), "node NodeSDF \"T\" in[-,1,0,2] out[-,-] inputWeights[1,3,5,7] outputWeights[1,1]\n"
                                   "arc 0 Place initial 1 tokens 1\narc 1 Place initial 1 tokens 1\n"
                                   "arc 2 Place initial 1 tokens 1\n");
    // Weights and places are matched by position, so the lists must have equal lengths even where
    // slots are empty.
    const NodeSDF &node = *sdf->nodes[0];
    EXPECT_EQ(node.inputWeights.size(), node.inputs.size());
    EXPECT_EQ(node.outputWeights.size(), node.outputs.size());

    const OwnedGraph kmegGraph(kmeg());
    EXPECT_EQ(canonicalDump(*kmegGraph), "node NodeTransitionKMEG \"T\" in[-,1,0,2] out[-,-]\n"
                                         "arc 0 Place initial 1 tokens 1\narc 1 Place initial 1 tokens 1\n"
                                         "arc 2 Place initial 1 tokens 1\n");
}

// The outgoing weight wins: 2 in and 3 out gives 3. If it is missing or empty, the incoming weight
// counts and gives 2; with no weight on either side the result is 1.
TEST_F(ActivityGraphs, UniformWeightComesFromTheFirstOutgoingEdgeElseTheFirstIncoming)
{
    struct Case {
        std::optional<std::string> in;
        std::optional<std::string> out;
        bool hasOutgoingEdge;
        unsigned int weight;
    };
    const Case cases[] = {
        {"2", "3", true, 3},
        {"2", std::nullopt, false, 2},
        {"2", std::nullopt, true, 2},
        {"2", "", true, 2},
        {std::nullopt, "3", true, 3},
        {std::nullopt, std::nullopt, true, 1},
    };
    for (const Case &c : cases) {
        // F1 has no edge in and F2 no edge out, which is enough here because the weight is taken
        // from the edges of T.
        std::string body = action("T", "e1", c.hasOutgoingEdge ? "e2" : "") + fork("F1", "", "e1")
            + edge("e1", "F1", "T", c.in);
        if (c.hasOutgoingEdge)
            body += fork("F2", "e2") + edge("e2", "T", "F2", c.out);
        const OwnedGraph graph(place<GraphUniformSDF, NodeUniformSDF, Place>(read(activity(body))));
        ASSERT_EQ(graph->nodes.size(), 1u);
        EXPECT_EQ(graph->nodes[0]->weight, c.weight) << c.in.value_or("none") << " " << c.out.value_or("none");
    }
}

// Blanks around the number are accepted, signs are not. Digits followed by other text keep their
// value but are reported, so 7x gives 7. Text that does not start with a number, or has blanks
// alone, gives 0 with an error, while an empty value silently gives 1. The largest accepted value
// is 4294967295, the 32-bit unsigned maximum; one more is reported and clamped to it.
TEST_F(ActivityGraphs, WeightValuesAreDecimalNumbers)
{
    struct Case {
        std::string value;
        unsigned int weight;
        bool reported;
    };
    const Case cases[] = {
        {"12", 12, false},
        {"  12", 12, false},
        {"7x", 7, true},
        {"12 ", 12, false},
        {"", 1, false},
        {"4294967295", 4294967295u, false},
        {"x7", 0, true},
        {"-3", 0, true},
        {"+3", 0, true},
        {"  ", 0, true},
        {"4294967296", 4294967295u, true},
    };
    for (const Case &c : cases) {
        const unsigned int diagram = read(activity(initial("I", "e0") + fork("F", "e0", "e1") + action("T", "e1")
                                                   + edge("e0", "I", "F") + edge("e1", "F", "T", c.value)));
        const OwnedGraph graph(place<GraphSDF, NodeSDF, Place>(diagram));
        EXPECT_EQ(graph->nodes[0]->inputWeights, std::vector<unsigned int>{c.weight}) << '"' << c.value << '"';
        EXPECT_EQ(errors, c.reported ? "invalid number '" + c.value + "' in weight of e1\n" : "")
            << '"' << c.value << '"';
    }
}

// A fork without an edge on one side prints the sorry text; its place stays in the graph
// unattached, and the transition keeps an empty slot. With two edges out the first one counts: T2
// gets arc 0 and T3 a dash. Two transitions feeding one fork are not reported, and both list arc 0
// as output.
TEST_F(ActivityGraphs, ForkNeedsOneEdgeInAndOneEdgeOut)
{
    const std::string sorry = "Sorry can only manage places with only one output and only one input\n";
    struct Case {
        std::string name;
        std::string body;
        std::string printed;
        std::string dump;
    };
    // An edge between two forks is reported once, although both forks list it, and each place
    // keeps its other end: T1 out[0], T2 in[1]. In the next row F1 also lacks an edge in and F2 an
    // edge out, hence two sorry texts around the edge message. In the last row e1 runs from the
    // initial node straight to T1, so slot 0 stays empty and no place gets a token.
    const Case cases[] = {
        {"no edge out", action("T1", "", "e1") + fork("F1", "e1") + edge("e1", "T1", "F1"), sorry,
         "node NodeMG \"T1\" in[] out[-]\narc 0 Place initial 0 tokens 0\n"},
        {"no edge in", action("T1", "e1") + fork("F1", "", "e1") + edge("e1", "F1", "T1"), sorry,
         "node NodeMG \"T1\" in[-] out[]\narc 0 Place initial 0 tokens 0\n"},
        {"two edges out", action("T1", "", "e1") + fork("F1", "e1", "e2 e3") + action("T2", "e2")
                              + action("T3", "e3") + edge("e1", "T1", "F1") + edge("e2", "F1", "T2")
                              + edge("e3", "F1", "T3"),
         sorry,
         "node NodeMG \"T1\" in[] out[0]\nnode NodeMG \"T2\" in[0] out[]\nnode NodeMG \"T3\" in[-] out[]\n"
         "arc 0 Place initial 0 tokens 0\n"},
        {"two producers", action("T1", "", "e1") + action("T2", "", "e2") + fork("F1", "e1 e2", "e3")
                              + action("T3", "e3") + edge("e1", "T1", "F1") + edge("e2", "T2", "F1")
                              + edge("e3", "F1", "T3"),
         "",
         "node NodeMG \"T1\" in[] out[0]\nnode NodeMG \"T2\" in[] out[0]\nnode NodeMG \"T3\" in[0] out[]\n"
         "arc 0 Place initial 0 tokens 0\n"},
        {"fork into fork", action("T1", "", "e1") + fork("F1", "e1", "e2") + fork("F2", "e2", "e3")
                               + action("T2", "e3") + edge("e1", "T1", "F1") + edge("e2", "F1", "F2")
                               + edge("e3", "F2", "T2"),
         "Edge e2 joins two fork nodes and is ignored\n",
         "node NodeMG \"T1\" in[] out[0]\nnode NodeMG \"T2\" in[1] out[]\n"
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 0 tokens 0\n"},
        {"fork into a fork without edge out", fork("F1", "", "e1") + fork("F2", "e1") + edge("e1", "F1", "F2"),
         sorry + "Edge e1 joins two fork nodes and is ignored\n" + sorry,
         "arc 0 Place initial 0 tokens 0\narc 1 Place initial 0 tokens 0\n"},
        {"initial node into a transition", initial("I", "e1") + action("T1", "e1 e3", "e2") + fork("F1", "e2", "e3")
                                               + edge("e1", "I", "T1") + edge("e2", "T1", "F1")
                                               + edge("e3", "F1", "T1"),
         "", "node NodeMG \"T1\" in[-,0] out[0]\narc 0 Place initial 0 tokens 0\n"},
    };
    for (const Case &c : cases) {
        const OwnedGraph graph(place<GraphMG, NodeMG, Place>(read(activity(c.body))));
        EXPECT_EQ(printed, c.printed) << c.name;
        EXPECT_EQ(canonicalDump(*graph), c.dump) << c.name;
    }
}

// Both actions have the id T and list e1. The edge names its source by id, so the first match gets
// arc 0, while the second keeps a slot for e1 that stays empty.
TEST_F(ActivityGraphs, EdgesJoinTheFirstNodeWithTheirId)
{
    read(activity("<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"T\" name=\"first\" outgoing=\"e1\"/>"
                  "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"T\" name=\"second\" outgoing=\"e1\"/>"
                  + fork("F", "e1", "e2") + action("U", "e2") + edge("e1", "T", "F") + edge("e2", "F", "U")));
    const OwnedGraph graph(place<GraphMG, NodeMG, Place>());
    EXPECT_EQ(canonicalDump(*graph), "node NodeMG \"first\" in[] out[0]\nnode NodeMG \"second\" in[] out[-]\n"
                                     "node NodeMG \"U\" in[0] out[]\narc 0 Place initial 0 tokens 0\n");
}

} // namespace
