/*
 * Pins down, character by character, the C++ source text that CodeGenCPP writes for a graph. The
 * usual path is to build a graph in a GraphFixture, hand its address to the writer, choose the
 * kind of graph with setMode and compare the result with a literal. generateHeader gives the class
 * with its members, generateTopology the statements that fill nodes and arcs, and generateBody
 * puts such statements into the class's methods. Spaces and line feeds belong to the expected
 * text, so a change of layout in the writer has to be repeated here.
 */
#include "writers/CodeGenCPP.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using vaxlor::test::WriterSamples;

// Header and body both begin with these lines; the space before a line feed is part of the output.
const std::string includes = "#include <vaxlorSimu.h> \n#include <vector> \nusing namespace std; \n\n";
const std::string classOpening =
    "class myClass { \n public: \n  myClass();\n  virtual ~myClass();\n  virtual void setTopology();\n";

// Ends every entry with a line feed, the last one too, and an empty entry makes a blank line: "a"
// and "" become "a\n\n".
std::string lines(const std::vector<std::string> &text)
{
    std::string result;
    for (const std::string &line : text)
        result += line + "\n";
    return result;
}

/// The LID example: shell A and transportation node T; A takes r1 and has an
/// unconnected second input, gives r0; T takes r0 and gives r1.
struct LIDExample {
    // The order of the connect calls names the relay stations: A to T is _rs0, T to A is _rs1. The
    // null input is pushed after them and so becomes A's second input.
    LIDExample()
    {
        NodeLI *a = f.add<ShellNode>("A");
        NodeLI *t = f.add<TransportationNode>("T");
        f.connect(a, t, 0);
        f.connect(t, a, 1);
        a->inputs.push_back(nullptr);
    }
    GraphFixture<GraphLID> f;
};

/// The KMEG example: transition X, then select S; X gives p0 (one token) to
/// S and has an unconnected second output; S gives p1 back to X.
struct KMEGExample {
    // X is added before S although the writer puts selects first, so the expected text shows
    // grouping by class and not the order of the graph.
    KMEGExample()
    {
        NodeKMEG *x = f.add<NodeTransitionKMEG>("X");
        NodeKMEG *s = f.add<NodeSelect>("S");
        f.connect(x, s, 1);
        f.connect(s, x, 0);
        x->outputs.push_back(nullptr);
    }
    GraphFixture<GraphKMEG> f;
};

// Two tests share this text. A connected port is written as the address of its relay station, and
// an unconnected one as 0, which keeps the later ports at their positions. Shells come before
// transportation nodes, and the relay stations follow with both token counts.
const std::string lidStatements = lines({
    "  _shell0.inputs.push_back(&_rs1);",
    "_shell0.inputs.push_back(0);",
    "  _shell0.outputs.push_back(&_rs0);",
    "_shell0.name = \"A\";",
    "_lid->nodes.push_back(&_shell0);",
    "_trpt0.inputs.push_back(&_rs0);",
    "  _trpt0.outputs.push_back(&_rs1);",
    "_trpt0.name = \"T\";",
    "_lid->nodes.push_back(&_trpt0);",
    "  _rs0.initialTokens = 0;",
    "_rs0.tokens = 0;",
    "_lid->arcs.push_back(&_rs0);",
    "  _rs1.initialTokens = 1;",
    "_rs1.tokens = 1;",
    "_lid->arcs.push_back(&_rs1);",
});

// Places are filled through setters, unlike relay stations, whose token fields are assigned
// directly. The null output of X stands as 0 after its connected one.
const std::string kmegStatements = lines({
    "  _select0.inputs.push_back(&_place0);",
    "  _select0.outputs.push_back(&_place1);",
    "_select0.name = \"S\";",
    "_kmeg->nodes.push_back(&_select0);",
    "  _transitionKMEG0.inputs.push_back(&_place1);",
    "  _transitionKMEG0.outputs.push_back(&_place0);",
    "_transitionKMEG0.outputs.push_back(0);",
    "_transitionKMEG0.name = \"X\";",
    "_kmeg->nodes.push_back(&_transitionKMEG0);",
    "  _place0.setInitialTokens(1);",
    "_place0.setTokens(1);",
    "_kmeg->arcs.push_back(&_place0);",
    "  _place1.setInitialTokens(0);",
    "_place1.setTokens(0);",
    "_kmeg->arcs.push_back(&_place1);",
});

// Two of the three arcs run from A to B. Parallel arcs are separate places, so the header needs
// _place0 to _place2.
TEST(CodeGenCPP, HeaderDeclaresOneMemberPerNodeAndPlace)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    NodeMG *b = f.add<NodeMG>("B");
    f.connect(a, b, 0);
    f.connect(b, a, 1);
    f.connect(a, b, 0);
    CodeGenCPP writer;
    writer.setGraphMG(&f.graph);
    writer.setMode(1);
    EXPECT_EQ(writer.generateHeader(), includes + classOpening +
                                           lines({"GraphMG *_mg; ", "   NodeMG  _nodeMG0, _nodeMG1; ",
                                                  "   Place  _place0, _place1, _place2; ", "", "};", " "}));
}

// setMode is not called, so a new writer starts in the mode without a graph: the class has no
// graph member, and its methods are empty.
TEST(CodeGenCPP, ModeZeroWritesTheClassWithoutGraph)
{
    CodeGenCPP writer;
    EXPECT_EQ(writer.generateHeader(), includes + classOpening + "\n};\n \n");
    EXPECT_EQ(writer.generateBody(), includes + "myClass::myClass() {\n; }\nmyClass::~myClass() {\n; }\n"
                                                "void myClass::setTopology() { \n}\n");
}

TEST(CodeGenCPP, BodyRebuildsNodesPortsAndPlaces)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    NodeMG *b = f.add<NodeMG>("B");
    f.connect(a, b, 1);
    Place *p1 = f.connect(b, a, 2);
    // Initial and current tokens now differ, 2 against 0, so the two setter lines of _place1
    // cannot be swapped unnoticed.
    p1->setTokens(0);
    // The nulls go behind A's connected output and ahead of B's connected input. This checks that
    // a 0 is written at the port's own position and not gathered at one end.
    a->outputs.push_back(nullptr);
    b->inputs.insert(b->inputs.begin(), nullptr);
    CodeGenCPP writer;
    writer.setGraphMG(&f.graph);
    writer.setMode(1);
    const std::string statements = lines({
        "  _nodeMG0.inputs.push_back(&_place1);",
        "  _nodeMG0.outputs.push_back(&_place0);",
        "_nodeMG0.outputs.push_back(0);",
        "_nodeMG0.name = \"A\";",
        " _mg->nodes.push_back(&_nodeMG0);",
        "_nodeMG1.inputs.push_back(0);",
        "  _nodeMG1.inputs.push_back(&_place0);",
        "  _nodeMG1.outputs.push_back(&_place1);",
        "_nodeMG1.name = \"B\";",
        " _mg->nodes.push_back(&_nodeMG1);",
        "  _place0.setInitialTokens(1);",
        "_place0.setTokens(1);",
        "_mg->arcs.push_back(&_place0);",
        "  _place1.setInitialTokens(2);",
        "_place1.setTokens(0);",
        "_mg->arcs.push_back(&_place1);",
    });
    // The lone semicolon before a closing brace belongs to the fixed frame. It ends the assignment
    // "_mg = 0" in the destructor and is an empty statement in the constructor.
    EXPECT_EQ(writer.generateBody(), includes + "myClass::myClass() {\n _mg = new GraphMG;\n; }\n"
                                                "myClass::~myClass() {\n if ( _mg != 0 ) { delete(_mg);}\n  _mg = 0 \n; }\n"
                                                "void myClass::setTopology() { \n" +
                                         statements + "}\n");
}

// Calls the place writer directly with a vector and the name of the graph member, so neither a
// graph nor a mode is needed. The capacity line follows the two token lines.
TEST(CodeGenCPP, CapacityPlacesSetTheirCapacity)
{
    PlaceCapacity place;
    place.setInitialTokens(2);
    place.setTokens(1);
    place.setCapacity(5);
    CodeGenCPP writer;
    EXPECT_EQ(writer.generatePlaceCapacityBody({&place}, "_sdfCapacity"),
              lines({"  _placeC0.setInitialTokens(2);", "_placeC0.setTokens(1);", "_placeC0.setCapacity(5);",
                     "_sdfCapacity->arcs.push_back(&_placeC0);"}));
}

// The break comes after the names at index 8, 16 and so on, so the first line holds nine names and
// later ones eight. It is written even when the list ends there: 9 names put the closing semicolon
// on a line of its own, and with 10 the new line begins with the comma. No names give no text at
// all, not even the type.
TEST(CodeGenCPP, DeclarationBreaksTheLineAfterEveryEighthName)
{
    struct Case {
        std::size_t count;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, ""},
        {1, "   NodeMG  _nodeMG0; \n"},
        {9, "   NodeMG  _nodeMG0, _nodeMG1, _nodeMG2, _nodeMG3, _nodeMG4, _nodeMG5, _nodeMG6, _nodeMG7, "
            "_nodeMG8\n    ; \n"},
        {10, "   NodeMG  _nodeMG0, _nodeMG1, _nodeMG2, _nodeMG3, _nodeMG4, _nodeMG5, _nodeMG6, _nodeMG7, "
             "_nodeMG8\n    , _nodeMG9; \n"},
        {17, "   NodeMG  _nodeMG0, _nodeMG1, _nodeMG2, _nodeMG3, _nodeMG4, _nodeMG5, _nodeMG6, _nodeMG7, "
             "_nodeMG8\n    , _nodeMG9, _nodeMG10, _nodeMG11, _nodeMG12, _nodeMG13, _nodeMG14, _nodeMG15, "
             "_nodeMG16\n    ; \n"},
    };
    const CodeGenCPP writer;
    for (const Case &c : cases) {
        // Null entries suffice because a declaration depends on the number of nodes, not on what
        // they are.
        const std::vector<NodeMG *> nodes(c.count, nullptr);
        EXPECT_EQ(writer.generateDecl(nodes, "NodeMG", "_nodeMG"), c.expected) << c.count;
    }
}

// The header and the statements use the same class groups, so the names declared in one must be
// the names used in the other.
TEST(CodeGenCPP, LIDStatementsComeByClassWithRelayStationBlocks)
{
    LIDExample example;
    CodeGenCPP writer;
    writer.setGraphLID(&example.f.graph);
    writer.setMode(7);
    EXPECT_EQ(writer.generateHeader(), includes + classOpening +
                                           lines({"GraphLID *_lid;", "   ShellNode  _shell0; ",
                                                  "   TransportationNode  _trpt0; ", "   RelayStation  _rs0, _rs1; ",
                                                  "", "};", " "}));
    EXPECT_EQ(writer.generateTopology("boo"), lidStatements);
}

// Although X is the first node of the graph, its statements come after those of S, while the
// places keep their arc order.
TEST(CodeGenCPP, KMEGStatementsComeSelectsMergesTransitionsThenPlaces)
{
    KMEGExample example;
    CodeGenCPP writer;
    writer.setGraphKMEG(&example.f.graph);
    writer.setMode(8);
    EXPECT_EQ(writer.generateHeader(),
              includes + classOpening +
                  lines({"GraphKMEG *_kmeg; ", "   NodeSelect  _select0; ", "   NodeTransitionKMEG  _transitionKMEG0; ",
                         "   Place  _place0, _place1; ", "", "};", " "}));
    EXPECT_EQ(writer.generateTopology("boo"), kmegStatements);
}

TEST(CodeGenCPP, NodeGroupsAreComputedAfreshForEveryText)
{
    // A body asked for first, or a second header, is as complete as the first.
    LIDExample lid;
    KMEGExample kmeg;
    struct Case {
        unsigned int mode;
        std::string statements;
    };
    // Both graphs are attached to one writer, and the mode alone decides which is written. The
    // writer is new for each case, so the first topology call cannot lean on groups left by an
    // earlier header call.
    for (const Case &c : {Case{7, lidStatements}, Case{8, kmegStatements}}) {
        CodeGenCPP writer;
        writer.setGraphLID(&lid.f.graph);
        writer.setGraphKMEG(&kmeg.f.graph);
        writer.setMode(c.mode);
        // The argument changes between "first" and "again", yet the same statements are expected:
        // it has no effect on this text.
        EXPECT_EQ(writer.generateTopology("first"), c.statements);
        const std::string header = writer.generateHeader();
        EXPECT_EQ(writer.generateHeader(), header);
        EXPECT_EQ(writer.generateTopology("again"), c.statements);
    }
}

// T comes first in the graph but does not use up a shell number, so A and B are _shell0 and
// _shell1. With a single count over the whole graph they would be 1 and 2.
TEST(CodeGenCPP, LIDAndKMEGNodesAreNumberedWithinTheirClass)
{
    GraphFixture<GraphLID> lid;
    lid.add<TransportationNode>("T");
    lid.add<ShellNode>("A");
    lid.add<ShellNode>("B");
    GraphFixture<GraphKMEG> kmeg;
    kmeg.add<NodeTransitionKMEG>("X");
    kmeg.add<NodeSelect>("S");
    kmeg.add<NodeMerge>("M");
    struct Case {
        unsigned int mode;
        std::string declarations;
        std::string statements;
    };
    // The KMEG header declares merges before selects, while the statements write selects before
    // merges. The two orders are separate parts of the expected output. The graphs have no arcs,
    // so no line for places or relay stations appears.
    const std::vector<Case> cases = {
        {7, "GraphLID *_lid;\n   ShellNode  _shell0, _shell1; \n   TransportationNode  _trpt0; \n",
         lines({"_shell0.name = \"A\";", "_lid->nodes.push_back(&_shell0);", "_shell1.name = \"B\";",
                "_lid->nodes.push_back(&_shell1);", "_trpt0.name = \"T\";", "_lid->nodes.push_back(&_trpt0);"})},
        {8,
         "GraphKMEG *_kmeg; \n   NodeMerge  _merge0; \n   NodeSelect  _select0; \n"
         "   NodeTransitionKMEG  _transitionKMEG0; \n",
         lines({"_select0.name = \"S\";", "_kmeg->nodes.push_back(&_select0);", "_merge0.name = \"M\";",
                "_kmeg->nodes.push_back(&_merge0);", "_transitionKMEG0.name = \"X\";",
                "_kmeg->nodes.push_back(&_transitionKMEG0);"})},
    };
    for (const Case &c : cases) {
        CodeGenCPP writer;
        writer.setGraphLID(&lid.graph);
        writer.setGraphKMEG(&kmeg.graph);
        writer.setMode(c.mode);
        EXPECT_EQ(writer.generateHeader(), includes + classOpening + c.declarations + "\n};\n \n");
        EXPECT_EQ(writer.generateTopology("boo"), c.statements);
    }
}

// Leaving out D does not remove its arc: the relay station is still declared and filled, and A
// still takes it as input. D also uses up no number, so A is _shell0.
TEST(CodeGenCPP, NodesOfOtherClassesAreLeftOut)
{
    // Exact classes only: a class derived from ShellNode is not a shell.
    struct DerivedShell : ShellNode {};
    GraphFixture<GraphLID> f;
    NodeLI *derived = f.add<DerivedShell>("D");
    NodeLI *shell = f.add<ShellNode>("A");
    f.connect(derived, shell, 0);
    CodeGenCPP writer;
    writer.setGraphLID(&f.graph);
    writer.setMode(7);
    EXPECT_EQ(writer.generateHeader(),
              includes + classOpening + "GraphLID *_lid;\n   ShellNode  _shell0; \n   RelayStation  _rs0; \n\n};\n \n");
    EXPECT_EQ(writer.generateTopology("boo"),
              lines({"  _shell0.inputs.push_back(&_rs0);", "_shell0.name = \"A\";", "_lid->nodes.push_back(&_shell0);",
                     "  _rs0.initialTokens = 0;", "_rs0.tokens = 0;", "_lid->arcs.push_back(&_rs0);"}));
}

TEST(CodeGenCPP, AModeWithoutItsGraphStillDeclaresAndCreatesTheGraph)
{
    struct Case {
        unsigned int mode;
        std::string member;
        std::string constructor;
    };
    // The texts differ in small ways that must be kept: the constructor line of mode 1 starts with
    // a space, and the member line of mode 7 has none before its line feed.
    const std::vector<Case> cases = {
        {1, "GraphMG *_mg; \n", " _mg = new GraphMG;\n"},
        {2, "GraphMGCapacity *_mgCapacity; \n", "_mgCapacity = new GraphMGCapacity;\n"},
        {3, "GraphSDF *_sdf; \n", "_sdf = new GraphSDF;\n"},
        {4, "GraphSDFCapacity *_sdfCapacity; \n", "_sdfCapacity = new GraphSDFCapacity;\n"},
        {5, "GraphUniformSDF *_uniformSDF; \n", "_uniformSDF = new GraphUniformSDF;\n"},
        {6, "GraphUniformSDFCapacity *_uniformSDFCapacity; \n", "_uniformSDFCapacity = new GraphUniformSDFCapacity;\n"},
        {7, "GraphLID *_lid;\n", "_lid = new GraphLID;\n"},
        {8, "GraphKMEG *_kmeg; \n", "_kmeg = new GraphKMEG;\n"},
    };
    for (const Case &c : cases) {
        CodeGenCPP writer;
        writer.setMode(c.mode);
        EXPECT_EQ(writer.generateHeader(), includes + classOpening + c.member + "\n};\n \n") << c.mode;
        const std::string body = writer.generateBody();
        // The search text runs from the opening brace to the closing one, so it fixes the whole
        // constructor. The next check does the same for an empty setTopology; the destructor is
        // not compared here.
        EXPECT_NE(body.find("myClass::myClass() {\n" + c.constructor + "; }\n"), std::string::npos) << c.mode;
        EXPECT_NE(body.find("void myClass::setTopology() { \n}\n"), std::string::npos) << c.mode;
    }
}

// All eight graphs are attached, so an empty result comes from the mode and not from a graph that
// is absent.
TEST(CodeGenCPP, EachKindWritesOnlyInItsOwnMode)
{
    WriterSamples samples;
    CodeGenCPP writer;
    samples.attach(writer);
    writer.setMode(1);
    EXPECT_FALSE(writer.generateBodyMG().empty());
    EXPECT_EQ(writer.generateBodySDF(), "");
    EXPECT_EQ(writer.generateBodyKMEG(), "");
    EXPECT_EQ(writer.generateDeclLID(), "");
}

TEST(CodeGenCPP, NamesAreWrittenAsStringLiterals)
{
    struct Case {
        std::string name;
        std::string literal;
    };
    // Control bytes become octal escapes of three digits, the most that C++ reads for one. Byte 1
    // followed by the character 7 must give \0017; a shorter \17 would be read as the single byte
    // 15. Quotes and backslashes get a backslash in front, and UTF-8 bytes pass unchanged.
    const std::vector<Case> cases = {
        {"plain name", "plain name"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"back\\slash", "back\\\\slash"},
        {"tab\there\nline", "tab\\011here\\012line"},
        {std::string("\x01") + "7", "\\0017"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case &c : cases) {
        GraphFixture<GraphMG> f;
        f.add<NodeMG>(c.name);
        CodeGenCPP writer;
        writer.setGraphMG(&f.graph);
        writer.setMode(1);
        EXPECT_EQ(writer.generateTopology("boo"),
                  "_nodeMG0.name = \"" + c.literal + "\";\n _mg->nodes.push_back(&_nodeMG0);\n");
    }
}

TEST(CodeGenCPP, WeightsAndRoutingWordsStandBeforeTheNameLine)
{
    GraphFixture<GraphSDFCapacity> sdf;
    NodeSDFCapacity *producer = sdf.add<NodeSDFCapacity>("P");
    NodeSDFCapacity *consumer = sdf.add<NodeSDFCapacity>("C");
    // The last two arguments are the producer's weight and the consumer's, so P gets the output
    // weights 2 and 1, and C the input weights 3 and 4. All ports of a node are written before its
    // weights, in the same order.
    sdf.connect(producer, consumer, 0, 2, 3);
    sdf.connect(producer, consumer, 0, 1, 4);
    GraphFixture<GraphUniformSDF> uniform;
    uniform.add<NodeUniformSDF>("U")->weight = 4;
    GraphFixture<GraphKMEG> kmeg;
    kmeg.add<NodeMerge>("M")->scheduler.word.fromString("1(01)");
    kmeg.add<NodeSelect>("S");
    struct Case {
        unsigned int mode;
        std::string statements;
    };
    const std::vector<Case> cases = {
        {4, lines({"  _nodeSDFC0.outputs.push_back(&_placeC0);", "  _nodeSDFC0.outputs.push_back(&_placeC1);",
                   "_nodeSDFC0.outputWeights.push_back(2);", "_nodeSDFC0.outputWeights.push_back(1);",
                   "_nodeSDFC0.name = \"P\";", "_sdfCapacity->nodes.push_back(&_nodeSDFC0);",
                   "  _nodeSDFC1.inputs.push_back(&_placeC0);", "  _nodeSDFC1.inputs.push_back(&_placeC1);",
                   "_nodeSDFC1.inputWeights.push_back(3);", "_nodeSDFC1.inputWeights.push_back(4);",
                   "_nodeSDFC1.name = \"C\";", "_sdfCapacity->nodes.push_back(&_nodeSDFC1);"})},
        {5, lines({"_nodeUSDF0.weight = 4;", "_nodeUSDF0.name = \"U\";", "_uniformSDF->nodes.push_back(&_nodeUSDF0);"})},
        // A select keeps the empty word of a new node, so nothing sets it.
        {8, lines({"_select0.name = \"S\";", "_kmeg->nodes.push_back(&_select0);",
                   "_merge0.scheduler.word.fromString(\"1(01)\");", "_merge0.name = \"M\";",
                   "_kmeg->nodes.push_back(&_merge0);"})},
    };
    for (const Case &c : cases) {
        CodeGenCPP writer;
        writer.setGraphSDFCapacity(&sdf.graph);
        writer.setGraphUniformSDF(&uniform.graph);
        writer.setGraphKMEG(&kmeg.graph);
        writer.setMode(c.mode);
        const std::string topology = writer.generateTopology("boo");
        // Compares just the beginning, since the place statements of mode 4 follow the nodes.
        // substr cuts to what is there, so a text that is too short fails the comparison instead
        // of throwing.
        EXPECT_EQ(topology.substr(0, c.statements.size()), c.statements) << c.mode;
    }
}

TEST(CodeGenCPP, APortWhoseArcIsNotInTheGraphIsLeftOutWithItsWeight)
{
    GraphFixture<GraphSDF> f;
    NodeSDF *a = f.add<NodeSDF>("A");
    NodeSDF *b = f.add<NodeSDF>("B");
    f.connect(a, b, 0, 2, 3);
    // This place comes from the fixture but is not put into f.graph.arcs, so the writer has no
    // member name for it.
    Place *foreign = f.arcs().add();
    // B now has the inputs _place0, foreign and null with the weights 3, 9 and 5. Dropping the
    // foreign port must drop the 9 as well; otherwise the null port would be paired with 9 instead
    // of 5.
    b->inputs.push_back(foreign);
    b->inputWeights.push_back(9);
    b->inputs.push_back(nullptr);
    b->inputWeights.push_back(5);
    CodeGenCPP writer;
    writer.setGraphSDF(&f.graph);
    writer.setMode(3);
    const std::string topology = writer.generateTopology("boo");
    EXPECT_NE(topology.find(lines({"  _nodeSDF1.inputs.push_back(&_place0);", "_nodeSDF1.inputs.push_back(0);",
                                   "_nodeSDF1.inputWeights.push_back(3);", "_nodeSDF1.inputWeights.push_back(5);",
                                   "_nodeSDF1.name = \"B\";"})),
              std::string::npos)
        << topology;
}

// Positions 0 and 1 hold the same pointer in both lists. The name comes from the first position,
// but statements are written once per entry, so the whole block appears twice and _nodeMG1 or
// _place1 never does.
TEST(CodeGenCPP, RepeatedEntriesAreWrittenUnderTheirFirstName)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    Place *loop = f.connect(a, a, 1);
    f.graph.nodes.push_back(a);
    f.graph.arcs.push_back(loop);
    CodeGenCPP writer;
    writer.setGraphMG(&f.graph);
    writer.setMode(1);
    const std::string node = lines({"  _nodeMG0.inputs.push_back(&_place0);", "  _nodeMG0.outputs.push_back(&_place0);",
                                    "_nodeMG0.name = \"A\";", " _mg->nodes.push_back(&_nodeMG0);"});
    const std::string place =
        lines({"  _place0.setInitialTokens(1);", "_place0.setTokens(1);", "_mg->arcs.push_back(&_place0);"});
    EXPECT_EQ(writer.generateTopology("boo"), node + node + place + place);
}

// Here numbers are positions in the graph's lists, so a null leaves a gap and keeps later names
// stable. The header still declares _nodeMG1, while the topology has no statement for it.
TEST(CodeGenCPP, NullEntriesOfNodesAndArcsAreSkippedAndReported)
{
    GraphFixture<GraphMG> f;
    vaxlor::test::buildWithNullEntries(f);
    CodeGenCPP writer;
    writer.setGraphMG(&f.graph);
    writer.setMode(1);
    StreamCapture errors(std::cerr);
    const std::string header = writer.generateHeader();
    const std::string topology = writer.generateTopology("boo");
    // Positions keep their names: B stays _nodeMG2 and the place _place1.
    EXPECT_NE(header.find("   NodeMG  _nodeMG0, _nodeMG1, _nodeMG2; \n"), std::string::npos);
    EXPECT_EQ(topology, lines({"  _nodeMG0.outputs.push_back(&_place1);", "_nodeMG0.name = \"A\";",
                               " _mg->nodes.push_back(&_nodeMG0);", "  _nodeMG2.inputs.push_back(&_place1);",
                               "_nodeMG2.name = \"B\";", " _mg->nodes.push_back(&_nodeMG2);",
                               "  _place1.setInitialTokens(0);", "_place1.setTokens(0);",
                               "_mg->arcs.push_back(&_place1);"}));
    // Header and topology are both generated under the capture, yet each null entry is reported
    // once, not once per text.
    EXPECT_EQ(errors.text(), lines({"CodeGenCPP: skipped the null entry at position 1 of nodes",
                                    "CodeGenCPP: skipped the null entry at position 0 of arcs"}));
}

// A refused name gives an error message and no include line. An empty name also gives no include
// line, but silently, as it is a valid way to ask for none.
TEST(CodeGenCPP, BodyIncludesTheGeneratedHeaderOnlyUnderASafeName)
{
    struct Case {
        std::string name;
        std::string includeLine;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"", "", false},
        {"graph.h", "#include \"graph.h\"\n", false},
        {"my graph.hh", "#include \"my graph.hh\"\n", false},
        {"a\"b.h", "", true},
        {"a\\b.h", "", true},
        {"<a.h>", "", true},
        {"dir/a.h", "", true},
        {"a\nb.h", "", true},
    };
    for (const Case &c : cases) {
        CodeGenCPP writer;
        // An earlier name is set first to show that an empty or refused one clears it. If the old
        // name stayed, the body would still include previous.h.
        writer.setClassHeaderInclude("previous.h");
        // The capture starts after the first call, so a message can come only from the name under
        // test or from generateBody.
        StreamCapture errors(std::cerr);
        writer.setClassHeaderInclude(c.name);
        // The include line stands between the fixed includes and the using line. Its length is
        // added to that of the prefix, so the comparison ends exactly after the using line for
        // both outcomes.
        EXPECT_EQ(writer.generateBody().substr(0, includes.size() + c.includeLine.size()),
                  "#include <vaxlorSimu.h> \n#include <vector> \n" + c.includeLine + "using namespace std; \n\n")
            << c.name;
        EXPECT_EQ(errors.text().empty(), !c.refused) << c.name;
    }
}

// b stands at positions 1 and 2, and the first one gives the name, as with repeated graph entries.
// An absent object and an empty vector give an empty string, not a name with a wrong number.
TEST(CodeGenCPP, GetNameIsEmptyForAnObjectNotInTheVector)
{
    Place a, b;
    const CodeGenCPP writer;
    EXPECT_EQ(writer.getName<Place>({&a, &b, &b}, &b, "_place"), "_place1");
    EXPECT_EQ(writer.getName<Place>({&a}, &b, "_place"), "");
    EXPECT_EQ(writer.getName<Place>({}, &a, "_place"), "");
}

} // namespace
