/*
 * Feeds small hand-built graphs to CodeGenDOT and compares the text it returns, mostly byte for
 * byte. The helpers mgText and kmegText each set a graph and its mode on a fresh writer and join
 * header and body through dotText. Expected names follow positions: NodeN is entry N of nodes and
 * ArcN is entry N of arcs, so moving an entry renames it in the text. The last two tests also pass
 * the output to the dot program through runDot, which must therefore be installed and on the path.
 */
#include "writers/CodeGenDOT.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"
#include "support/WriterSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::readFile;
using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::WriterSamples;

// The closing brace of the expected texts comes from these two calls alone.
std::string dotText(CodeGen &writer) { return writer.generateHeader() + writer.generateBody(); }

// Mode 1 makes the writer use the graph given to setGraphMG, as mode 8 does for setGraphKMEG
// below.
std::string mgText(GraphMG &graph)
{
    CodeGenDOT writer;
    writer.setGraphMG(&graph);
    writer.setMode(1);
    return dotText(writer);
}

std::string kmegText(GraphKMEG &graph)
{
    CodeGenDOT writer;
    writer.setGraphKMEG(&graph);
    writer.setMode(8);
    return dotText(writer);
}

// The status is the raw result of std::system, where 0 means success. The strings hold file
// contents, so they stay usable without the directory.
struct DotRun {
    int status;
    std::string plain;
    std::string errors;
};

/// Lays the text out with Graphviz into its plain format.
DotRun runDot(const std::string &text)
{
    TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before dot reads it.
    std::ofstream(dir.file("graph.dot"), std::ios::binary) << text;
    // Standard error gets its own file because dot can print a warning and still exit with 0.
    const std::string command = "dot -Tplain '" + dir.file("graph.dot").string() + "' > '" +
                                dir.file("graph.plain").string() + "' 2> '" + dir.file("errors").string() + "'";
    const int status = std::system(command.c_str());
    return {status, readFile(dir.file("graph.plain")), readFile(dir.file("errors"))};
}

// Counts the lines that begin with start and contain inside. An empty string matches any line, so
// leaving out inside tests the beginning alone, and an empty start tests only the content.
std::size_t countLines(const std::string &text, const std::string &start, const std::string &inside = "")
{
    std::istringstream in(text);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0 && line.find(inside) != std::string::npos)
            ++count;
    return count;
}

TEST(CodeGenDOT, KMEGGraphWithSelectAndMerge)
{
    GraphFixture<GraphKMEG> f;
    auto *s = f.add<NodeSelect>("s");
    s->scheduler.word.fromString("1(01)");
    NodeKMEG *t = f.add<NodeTransitionKMEG>("t");
    // An empty name does not suppress the label here: the routing word is still written, with the
    // space that would separate it from a name.
    auto *m = f.add<NodeMerge>("");
    m->scheduler.word.fromString("(1)");
    f.connect(s, t, 0);
    f.connect(t, m, 0);
    EXPECT_EQ(kmegText(f.graph), "digraph vaxlorGraph {\n"
                                 "Node0[shape=triangle,label=\"s routing: 1(01)\"]\n"
                                 "Node1[shape=box,label=\"t\"]\n"
                                 "Node2[shape=invtriangle,label=\" routing: (1)\"]\n"
                                 "Node0 -> Node1\n"
                                 "Node1 -> Node2\n"
                                 "}\n");
}

TEST(CodeGenDOT, LabelsAreEscapedAndAbsentForAnUnnamedPlainNode)
{
    struct Case {
        std::string name;
        std::string statement;
    };
    // Quotes and backslashes gain a backslash, a line feed becomes the two characters \n, a tab
    // passes unchanged and a NUL byte is dropped. The NUL case gives its length, 3 + 1 + 4 = 8,
    // since the string would otherwise end at the NUL.
    const std::vector<Case> cases = {
        {"adder", "Node0[shape=box,label=\"adder\"]\n"},
        {"", "Node0[shape=box]\n"},
        {"say \"hi\"", "Node0[shape=box,label=\"say \\\"hi\\\"\"]\n"},
        {"a\\b", "Node0[shape=box,label=\"a\\\\b\"]\n"},
        {"two\nlines\ttab", "Node0[shape=box,label=\"two\\nlines\ttab\"]\n"},
        {std::string("nul\0byte", 8), "Node0[shape=box,label=\"nulbyte\"]\n"},
    };
    for (const Case &c : cases) {
        GraphFixture<GraphMG> f;
        f.add<NodeMG>(c.name);
        EXPECT_EQ(mgText(f.graph), "digraph vaxlorGraph {\n" + c.statement + "}\n");
    }
}

TEST(CodeGenDOT, AnArcWithAMissingEndGetsAPointNodeThere)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    // The arcs enter the graph without connect, so no node lists them yet. Arc 0 then gets only a
    // producer, arc 1 only a consumer, and arc 2 neither.
    for (int i = 0; i < 3; ++i)
        f.graph.arcs.push_back(f.arcs().add());
    a->outputs.push_back(f.graph.arcs[0]);
    a->inputs.push_back(f.graph.arcs[1]);
    EXPECT_EQ(mgText(f.graph), "digraph vaxlorGraph {\n"
                               "Node0[shape=box,label=\"A\"]\n"
                               "Arc0Target[shape=point]\n"
                               "Node0 -> Arc0Target\n"
                               "Arc1Source[shape=point]\n"
                               "Arc1Source -> Node0\n"
                               "Arc2Source[shape=point]\n"
                               "Arc2Target[shape=point]\n"
                               "Arc2Source -> Arc2Target\n"
                               "}\n");
}

TEST(CodeGenDOT, EdgesJoinTheFirstProducerAndConsumerInNodeOrder)
{
    GraphFixture<GraphMG> f;
    NodeMG *a = f.add<NodeMG>("A");
    NodeMG *b = f.add<NodeMG>("B");
    // B produces this place, but A also lists it as an output below. A stands at position 0 and B
    // at 1, so the edge leaves Node0 and, A being the consumer too, becomes a loop.
    Place *shared = f.connect(b, a, 0);
    a->outputs.push_back(shared);
    f.connect(b, b, 0);
    // The same node now sits at positions 1 and 2. Both get a statement, but the loop on B is
    // drawn at Node1, its first position.
    f.graph.nodes.push_back(b);
    EXPECT_EQ(mgText(f.graph), "digraph vaxlorGraph {\n"
                               "Node0[shape=box,label=\"A\"]\n"
                               "Node1[shape=box,label=\"B\"]\n"
                               "Node2[shape=box,label=\"B\"]\n"
                               "Node0 -> Node0\n"
                               "Node1 -> Node1\n"
                               "}\n");
}

TEST(CodeGenDOT, NullEntriesOfNodesAndArcsAreSkippedAndReported)
{
    GraphFixture<GraphMG> f;
    vaxlor::test::buildWithNullEntries(f);
    // Capturing has to start before the writer runs, or its reports would go to the real error
    // stream. B stays Node2 because the null entry keeps its number.
    StreamCapture errors(std::cerr);
    EXPECT_EQ(mgText(f.graph), "digraph vaxlorGraph {\n"
                               "Node0[shape=box,label=\"A\"]\n"
                               "Node2[shape=box,label=\"B\"]\n"
                               "Node0 -> Node2\n"
                               "}\n");
    EXPECT_EQ(errors.text(), "CodeGenDOT: skipped the null entry at position 1 of nodes\n"
                             "CodeGenDOT: skipped the null entry at position 0 of arcs\n");
}

TEST(CodeGenDOT, ChangingTheModeWritesTheGraphOfTheNewKind)
{
    WriterSamples samples;
    CodeGenDOT writer;
    samples.attach(writer);
    writer.setMode(1);
    // This search does not match shape=invtriangle, so it looks for select nodes only.
    EXPECT_EQ(writer.generateTopology("a").find("shape=triangle"), std::string::npos);
    writer.setMode(8);
    EXPECT_NE(writer.generateTopology("a").find("Node1[shape=triangle,label=\"S\\\\sel routing: 1(01)\"]\n"),
              std::string::npos);
}

TEST(CodeGenDOT, ALongLabelIsCutIntoJoinedStrings)
{
    // Graphviz refuses one quoted string of more than 16384 bytes.
    const std::string name = std::string(20000, 'x') + "\xc3\xa9" + std::string(20000, '"');
    // Each quote takes two bytes once escaped, so the label needs 20000 + 2 + 40000 = 60002 bytes
    // and cannot fit in one string.
    GraphFixture<GraphMG> f;
    f.add<NodeMG>(name);
    const std::string text = mgText(f.graph);
    const std::string opening = "Node0[shape=box,label=\"";
    const std::size_t start = text.find(opening) + opening.size();
    std::string label = text.substr(start, text.rfind("\"]") - start);
    ASSERT_NE(label.find("\" + \""), std::string::npos);
    std::string joined;
    // A joint is the five characters quote, space, plus, space, quote. The name holds no space or
    // plus, so escaped quotes cannot be mistaken for one. Each pass keeps the text before the
    // joint and erases through its end; the piece after the last joint is added below.
    for (std::size_t cut; (cut = label.find("\" + \"")) != std::string::npos; label.erase(0, cut + 5))
        joined += label.substr(0, cut);
    joined += label;
    std::string escaped = std::string(20000, 'x') + "\xc3\xa9";
    for (int i = 0; i < 20000; ++i)
        escaped += "\\\"";
    EXPECT_EQ(joined, escaped);
    const DotRun run = runDot(text);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
}

TEST(CodeGenDOT, GraphvizAcceptsEveryOutput)
{
    WriterSamples samples;
    CodeGenDOT writer;
    samples.attach(writer);
    // One writer goes through the modes in turn, and mode 0 must also give text that dot accepts.
    for (unsigned int mode = 0; mode <= 8; ++mode) {
        writer.setMode(mode);
        const std::string text = dotText(writer);
        const DotRun run = runDot(text);
        EXPECT_EQ(run.status, 0) << text << run.errors;
        EXPECT_EQ(run.errors, "") << text;
        // Every statement reaches the layout: none was swallowed by a quote.
        EXPECT_EQ(countLines(run.plain, "node "), countLines(text, "", "shape=")) << text;
        EXPECT_EQ(countLines(run.plain, "edge "), countLines(text, "", " -> ")) << text;
    }
}

} // namespace
