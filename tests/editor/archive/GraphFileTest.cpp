/*
 * Writes graphs of eight kinds to XML files and reads them back, checking that nodes, words,
 * weights, markings and the wiring between them survive. Kind supplies the nodes for a graph type,
 * fill joins and marks them, and describe turns a graph into text so that the graph read can be
 * compared with the one written. Other tests damage a graph or a file and expect no graph and an
 * error text. OwnedGraph holds the graphs that were read.
 */
#include "archive/GraphFile.h"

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

#include "support/GraphFixture.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <typeinfo>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::OwnedGraph;
using vaxlor::test::TempDir;

// A graph of any kind read back owns nodes and arcs; capacity graphs also own
// their back arcs, which OwnedGraph leaves to the graph.
QString fileIn(const TempDir &dir, const char *name)
{
    return QString::fromStdString(dir.file(name).string());
}

// Asks for the root name of the kind, whichever root name the file was written under. The result
// tests false when the read fails, and error then holds the reason.
template <typename G>
OwnedGraph<G> readBack(const QString &file, std::string &error)
{
    return OwnedGraph<G>(GraphFile::read<G>(file, GraphFile::kindRoot<G>(), error));
}

std::string typeName(const std::type_info &type)
{
    // With GCC and Clang the raw name of a global class begins with its length, as in 6NodeMG;
    // cutting the leading digits leaves NodeMG.
    const std::string name = type.name();
    return name.substr(name.find_first_not_of("0123456789"));
}

template <typename Arc>
std::string describeArc(const Arc &arc)
{
    std::ostringstream out;
    if constexpr (std::is_same_v<Arc, RelayStation>) {
        out << arc.name << ' ' << arc.tokens << '/' << arc.initialTokens;
    } else {
        out << arc.name << ' ' << arc.tokens() << '/' << arc.initialTokens() << '/' << arc.maxTokens();
        if constexpr (std::is_same_v<Arc, PlaceCapacity>)
            out << " cap " << arc.capacity();
    }
    return out.str();
}

/// Everything a graph file keeps, with every port named by the index of its
/// arc in arcs (or in the back arcs), so equal texts also mean equal wiring.
template <typename G>
std::string describe(const G &graph)
{
    std::ostringstream out;
    // Names an arc by its position, because addresses differ between the graph written and the one
    // read: a null port gives -, the first arc gives 0, the first back arc b0, and an arc in
    // neither list a question mark.
    auto slot = [&graph](const auto *arc) -> std::string {
        if (!arc)
            return "-";
        const auto at = std::find(graph.arcs.begin(), graph.arcs.end(), arc);
        if (at != graph.arcs.end())
            return std::to_string(at - graph.arcs.begin());
        // Compiled for the capacity kinds alone. GraphLID has back arcs as well but is excluded,
        // so a port on one of its back stations prints as a question mark.
        if constexpr (!std::is_same_v<G, GraphLID> && !std::is_same_v<G, GraphMG> && !std::is_same_v<G, GraphSDF>
                      && !std::is_same_v<G, GraphUniformSDF> && !std::is_same_v<G, GraphKMEG>) {
            const auto back = std::find(graph.arcs_backpressure.begin(), graph.arcs_backpressure.end(), arc);
            if (back != graph.arcs_backpressure.end())
                return "b" + std::to_string(back - graph.arcs_backpressure.begin());
        }
        return "?";
    };
    for (const auto *node : graph.nodes) {
        // typeid on the dereferenced pointer gives the class of the object, so a select and a
        // merge behind NodeKMEG pointers print differently. The bits figure counts the characters
        // of the word's text, brackets included: 10(1) gives 5 and an empty word () gives 2.
        out << typeName(typeid(*node)) << ' ' << node->name << " exec " << node->_execute << " word "
            << node->_schedule.toString() << " bits " << node->_schedule.toString().size() << " in";
        for (const auto *arc : node->inputs)
            out << ' ' << slot(arc);
        out << " out";
        for (const auto *arc : node->outputs)
            out << ' ' << slot(arc);
        using Node = std::remove_const_t<std::remove_pointer_t<decltype(node)>>;
        // SDF nodes have a weight for each port, uniform SDF nodes one weight for the whole node.
        // The two tests on the base class keep these member accesses from being compiled for kinds
        // without them.
        if constexpr (std::is_base_of_v<NodeSDF_base, Node>) {
            for (unsigned int w : node->inputWeights)
                out << " iw" << w;
            for (unsigned int w : node->outputWeights)
                out << " ow" << w;
        }
        if constexpr (std::is_base_of_v<NodeUniformSDF_base, Node>)
            out << " weight " << node->weight;
        if (const auto *routed = dynamic_cast<const NodeKMEGSchedule *>(node))
            out << " routing " << routed->scheduler.word.toString() << " steps " << routed->scheduler.steps;
        out << '\n';
    }
    for (const auto *arc : graph.arcs)
        out << "arc " << describeArc(*arc) << '\n';
    return out.str();
}

// Has no general definition, so a graph type without a specialisation fails to compile.
template <typename G>
struct Kind;

// Three nodes in a ring with distinct markings, one unconnected input port,
// one arc that no node holds, a set firing flag and non-empty words.
template <typename G>
void fill(GraphFixture<G> &fixture, std::vector<typename GraphFixture<G>::NodeType *> nodes)
{
    // After the nodes come marking, output weight and input weight, so the first arc carries 2
    // tokens and has weights 3 and 1. The order of the calls fixes the arc numbers 0, 1 and 2 that
    // describe prints.
    auto *a = fixture.connect(nodes[0], nodes[1], 2, 3, 1);
    fixture.connect(nodes[1], nodes[2], 0, 1, 2);
    fixture.connect(nodes[2], nodes[0], 1);
    nodes[1]->inputs.push_back(nullptr);
    // The extra port needs its own weight: a round trip fills a short weight list up with ones,
    // and the two descriptions would then differ.
    if constexpr (std::is_base_of_v<NodeSDF_base, typename GraphFixture<G>::NodeType>)
        nodes[1]->inputWeights.push_back(1);
    // Becomes arc 3: it stands in the arc list, but no port refers to it.
    fixture.graph.arcs.push_back(fixture.arcs().add(4, "loose"));
    nodes[0]->_execute = true;
    nodes[0]->_schedule.fromString("10(011)");
    nodes[2]->_schedule.init.push_back(true);
    // Holds for the capacity kinds. Tokens 1, maximum 7 and capacity 5 all differ, so a value
    // stored under the wrong name would change the description.
    if constexpr (std::is_same_v<decltype(a), PlaceCapacity *>) {
        a->setCapacity(5);
        a->setTokens(1);
        a->setMaxTokens(7);
    }
}

template <typename G, typename N>
std::vector<typename GraphFixture<G>::NodeType *> plainNodes(GraphFixture<G> &fixture)
{
    // A braced list is evaluated from left to right, so the graph gets n0, n1 and n2 in this
    // order; function arguments in parentheses would not promise that.
    return {fixture.template add<N>("n0"), fixture.template add<N>("n1"), fixture.template add<N>("n2")};
}

// Specialises Kind for a graph type whose nodes all have one class. The LID and KMEG kinds mix
// node classes and have their own specialisations below.
#define PLAIN_KIND(G, N)                                                                                \
    template <>                                                                                        \
    struct Kind<G> {                                                                                   \
        static auto nodes(GraphFixture<G> &fixture) { return plainNodes<G, N>(fixture); }              \
    };
PLAIN_KIND(GraphMG, NodeMG)
PLAIN_KIND(GraphMGCapacity, NodeMGCapacity)
PLAIN_KIND(GraphSDF, NodeSDF)
PLAIN_KIND(GraphSDFCapacity, NodeSDFCapacity)
PLAIN_KIND(GraphUniformSDF, NodeUniformSDF)
PLAIN_KIND(GraphUniformSDFCapacity, NodeUniformSDFCapacity)
#undef PLAIN_KIND

template <>
struct Kind<GraphLID> {
    static auto nodes(GraphFixture<GraphLID> &fixture)
    {
        return std::vector<NodeLI *>{fixture.add<ShellNode>("s0"), fixture.add<TransportationNode>("t1"),
                                     fixture.add<ShellNode>("s2")};
    }
};

template <>
struct Kind<GraphKMEG> {
    static auto nodes(GraphFixture<GraphKMEG> &fixture)
    {
        auto *transition = fixture.add<NodeTransitionKMEG>("t");
        auto *select = fixture.add<NodeSelect>("select");
        select->scheduler.word.fromString("1(01)");
        select->scheduler.steps = 3;
        auto *merge = fixture.add<NodeMerge>("merge");
        merge->scheduler.word.fromString("(1)");
        return std::vector<NodeKMEG *>{transition, select, merge};
    }
};

template <typename G>
class GraphFileKinds : public ::testing::Test {};

using AllKinds = ::testing::Types<GraphMG, GraphMGCapacity, GraphSDF, GraphSDFCapacity, GraphUniformSDF,
                                  GraphUniformSDFCapacity, GraphLID, GraphKMEG>;
TYPED_TEST_SUITE(GraphFileKinds, AllKinds);

// Runs once for each type in AllKinds. Equal descriptions cover values and wiring by index; the
// checks after that compare addresses, since the wiring must lead to one shared object and not to
// equal copies.
TYPED_TEST(GraphFileKinds, ExportedGraphReadsBackWithSameObjectsAndSharedArcs)
{
    GraphFixture<TypeParam> fixture;
    fill(fixture, Kind<TypeParam>::nodes(fixture));
    TempDir dir;
    const QString file = fileIn(dir, "g.xml");
    std::string error;
    // exportRoot names the root element graph, while readBack asks for the kind's own name, so
    // reading has to accept both.
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << error;

    auto read = readBack<TypeParam>(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(describe(*read), describe(fixture.graph));
    // One object per arc: the producer's output, the consumer's input and arcs.
    EXPECT_EQ(read->nodes[0]->outputs[0], read->arcs[0]);
    EXPECT_EQ(read->nodes[1]->inputs[0], read->arcs[0]);
    EXPECT_EQ(read->nodes[1]->inputs[1], nullptr);
}

TYPED_TEST(GraphFileKinds, EmptyGraphReadsBackEmpty)
{
    TypeParam empty;
    TempDir dir;
    const QString file = fileIn(dir, "empty.xml");
    std::string error;
    // Writes under the kind's own root name, where the test above used exportRoot.
    ASSERT_TRUE(GraphFile::write(empty, file, GraphFile::kindRoot<TypeParam>(), error)) << error;
    auto read = readBack<TypeParam>(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->nodes.empty());
    EXPECT_TRUE(read->arcs.empty());
}

std::string writeText(const GraphKMEG &graph, TempDir &dir)
{
    const QString file = fileIn(dir, "kmeg.xml");
    std::string error;
    // ASSERT_TRUE needs a function that returns void, so a failed write is recorded here and the
    // text is read all the same.
    EXPECT_TRUE(GraphFile::write(graph, file, GraphFile::exportRoot, error)) << error;
    return vaxlor::test::readFile(file.toStdString());
}

// Boost archives number classes in the order in which they are met or registered. The test pins 5
// for the graph and 4, 2 and 3 for transition, select and merge, so a registration that is moved
// shows up here.
TEST(GraphFile, NodeClassesBehindAbstractPointersKeepTheirRegisteredNumbers)
{
    GraphFixture<GraphKMEG> fixture;
    fill(fixture, Kind<GraphKMEG>::nodes(fixture));
    TempDir dir;
    const std::string text = writeText(fixture.graph, dir);
    EXPECT_TRUE(std::regex_search(text, std::regex("<graph class_id=\"5\" tracking_level=\"1\" version=\"0\"")))
        << text;
    for (const char *firstOfClass : {"<item class_id=\"4\"", "<item class_id=\"2\"", "<item class_id=\"3\""})
        EXPECT_NE(text.find(firstOfClass), std::string::npos) << firstOfClass;
    EXPECT_NE(text.find("<!DOCTYPE boost_serialization>"), std::string::npos);
}

TEST(GraphFile, WrongKindIsRefusedWhileEmptyPlainGraphsReadAsAnyPlainKind)
{
    GraphFixture<GraphSDF> sdf;
    fill(sdf, Kind<GraphSDF>::nodes(sdf));
    GraphMG emptyMG;
    TempDir dir;
    const QString sdfFile = fileIn(dir, "sdf.xml");
    const QString mgFile = fileIn(dir, "mg.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(sdf.graph, sdfFile, GraphFile::kindRoot<GraphSDF>(), error));
    ASSERT_TRUE(GraphFile::write(emptyMG, mgFile, GraphFile::exportRoot, error));

    EXPECT_FALSE(readBack<GraphMG>(sdfFile, error));
    EXPECT_FALSE(error.empty());
    // An empty node list holds nothing that could tell the kind, so the plain MG file also reads
    // as an SDF graph.
    auto emptySDF = readBack<GraphSDF>(mgFile, error);
    ASSERT_TRUE(emptySDF) << error;
    EXPECT_TRUE(emptySDF->nodes.empty());
    // The capacity kinds expect back places the plain file does not have.
    EXPECT_FALSE(readBack<GraphMGCapacity>(mgFile, error));
    EXPECT_FALSE(error.empty());
}

// init adds back places and joins them to node ports. The file has to keep that state, and a
// second init on the graph read must not add more: fill gives 4 arcs, so there are 4 back places
// before and after, not 8.
TEST(GraphFile, CapacityGraphWrittenAfterInitSharesItsBackPlacesAndInitsAgainCleanly)
{
    GraphFixture<GraphMGCapacity> fixture;
    fill(fixture, Kind<GraphMGCapacity>::nodes(fixture));
    fixture.graph.init();
    TempDir dir;
    const QString file = fileIn(dir, "cap.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << error;

    auto read = readBack<GraphMGCapacity>(file, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->arcs_backpressure.size(), read->arcs.size());
    EXPECT_EQ(describe(*read), describe(fixture.graph));
    read->init();
    EXPECT_EQ(read->arcs_backpressure.size(), read->arcs.size());
    EXPECT_EQ(describe(*read), describe(fixture.graph));
}

TEST(GraphFile, LidBackRelayStationsHeldByNodesBecomeTheGraphsOwnAgain)
{
    GraphFixture<GraphLID> fixture;
    fill(fixture, Kind<GraphLID>::nodes(fixture));
    fixture.graph.init();
    TempDir dir;
    const QString file = fileIn(dir, "lid.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << error;

    auto read = readBack<GraphLID>(file, error);
    ASSERT_TRUE(read) << error;
    // One fewer than written: back stations come back through the ports that hold them, and the
    // loose arc from fill has no node at either end.
    EXPECT_EQ(read->arcs_backpressure.size(), fixture.graph.arcs_backpressure.size() - 1);
    read->init();
    const auto &shell = *read->nodes[0];
    // Ports are counted on both graphs after init; a second set of back ports on the graph read
    // would make its sum larger.
    EXPECT_EQ(shell.inputs.size() + shell.outputs.size(), fixture.graph.nodes[0]->inputs.size()
                                                               + fixture.graph.nodes[0]->outputs.size());
}

TEST(GraphFile, ShortSdfWeightListsArePaddedWithOne)
{
    GraphFixture<GraphSDF> fixture;
    auto nodes = Kind<GraphSDF>::nodes(fixture);
    fixture.connect(nodes[0], nodes[1], 0, 4, 2);
    // The consumer now has three ports but a single weight, 2. The two missing weights come back
    // as 1, giving 2, 1, 1.
    nodes[1]->inputs.push_back(nullptr);
    nodes[1]->inputs.push_back(nullptr);
    TempDir dir;
    const QString file = fileIn(dir, "sdf.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error));
    auto read = readBack<GraphSDF>(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->nodes[1]->inputWeights, (std::vector<unsigned int>{2, 1, 1}));
    EXPECT_EQ(read->nodes[0]->outputWeights, (std::vector<unsigned int>{4}));
}

TEST(GraphFile, PortJoinedToAnArcOutsideTheGraphIsRefused)
{
    GraphFixture<GraphMG> fixture;
    auto nodes = Kind<GraphMG>::nodes(fixture);
    // Made in the fixture's pool but not put into graph.arcs, so the port is its sole link to the
    // graph. Writing accepts this; the check is made when the file is read.
    nodes[0]->outputs.push_back(fixture.arcs().add(1, "stray"));
    TempDir dir;
    const QString file = fileIn(dir, "stray.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error));
    EXPECT_FALSE(readBack<GraphMG>(file, error));
    EXPECT_NE(error.find("does not hold"), std::string::npos) << error;
}

// A graph read must give each node and arc one owner, and an arc has one producer and one consumer
// at most. Each case breaks one of these rules on a small valid graph, which can still be written,
// and expects the matching message from the read.
TEST(GraphFile, GraphsWhoseObjectsTwoItemsWouldOwnAreRefused)
{
    using Damage = void (*)(GraphFixture<GraphMG> &, const std::vector<NodeMG *> &);
    const struct {
        const char *fault;
        Damage damage;
        const char *error;
    } cases[] = {
        {"node listed twice", [](auto &fixture, const auto &nodes) { fixture.graph.nodes.push_back(nodes[0]); },
         "node stands twice"},
        {"arc listed twice", [](auto &fixture, const auto &) { fixture.graph.arcs.push_back(fixture.graph.arcs[0]); },
         "arc stands twice"},
        {"arc consumed by two ports",
         [](auto &fixture, const auto &nodes) { nodes[2]->inputs.push_back(fixture.graph.arcs[0]); }, "two ports"},
        {"arc produced by two ports",
         [](auto &fixture, const auto &nodes) { nodes[2]->outputs.push_back(fixture.graph.arcs[0]); }, "two ports"},
    };
    for (const auto &c : cases) {
        // A new graph per case, with arc 0 from nodes[0] to nodes[1]. Adding arc 0 to the inputs
        // of nodes[2], for example, gives it a second consumer.
        GraphFixture<GraphMG> fixture;
        const auto nodes = Kind<GraphMG>::nodes(fixture);
        fixture.connect(nodes[0], nodes[1], 1);
        c.damage(fixture, nodes);
        TempDir dir;
        const QString file = fileIn(dir, "damaged.xml");
        std::string error;
        ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << c.fault;
        EXPECT_FALSE(readBack<GraphMG>(file, error)) << c.fault;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.fault << ": " << error;
    }
}

/// A node class that no archive registers.
class UnregisteredTransition : public NodeTransitionKMEG {};

TEST(GraphFile, FailedWriteLeavesThePreviousFileAsItWas)
{
    GraphFixture<GraphKMEG> fixture;
    // The node is reached through a NodeKMEG pointer and its class is not registered, so the write
    // cannot name the class and fails.
    fixture.add<UnregisteredTransition>("odd");
    TempDir dir;
    const auto file = dir.file("kept.xml");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the write starts.
    std::ofstream(file) << "previous contents";
    std::string error;
    EXPECT_FALSE(GraphFile::write(fixture.graph, QString::fromStdString(file.string()), GraphFile::exportRoot,
                                  error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(vaxlor::test::readFile(file), "previous contents");
    // One entry means kept.xml alone: a failed write leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(GraphFile, DamagedFilesGiveNoGraphAndSayWhy)
{
    GraphFixture<GraphSDF> fixture;
    fill(fixture, Kind<GraphSDF>::nodes(fixture));
    TempDir dir;
    const QString good = fileIn(dir, "good.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, good, GraphFile::exportRoot, error));
    const std::string text = vaxlor::test::readFile(good.toStdString());
    // fill makes three nodes, and the node list stands first in the file. Replacing the first
    // match therefore changes the node count, not the count of another list with three entries,
    // such as the bits 011.
    const std::string countOfNodes = "<count>3</count>";
    ASSERT_NE(text.find(countOfNodes), std::string::npos);

    std::string hugeCount = text;
    hugeCount.replace(text.find(countOfNodes), countOfNodes.size(), "<count>4000000000</count>");
    // The version pattern includes the quotes, so it changes class versions from 0 to 2 but leaves
    // the 1.0 of the XML declaration alone.
    const struct Case {
        const char *name;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"not an archive", "hello"},
        {"cut in the middle", text.substr(0, text.size() / 2)},
        {"misnamed element", std::regex_replace(text, std::regex("inputWeights"), "inputWeigths")},
        {"newer class version", std::regex_replace(text, std::regex("version=\"0\""), "version=\"2\"")},
        {"absurd count", hugeCount},
    };
    for (const Case &c : cases) {
        const auto file = dir.file(std::string(c.name) + ".xml");
        std::ofstream(file) << c.contents;
        EXPECT_FALSE(readBack<GraphSDF>(QString::fromStdString(file.string()), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_FALSE(readBack<GraphSDF>(fileIn(dir, "missing.xml"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

} // namespace

namespace {

// Written by hand as archives of library version 6 look: a root named after
// the kind, a place shared by two nodes, a null port and a routing-free word.
constexpr const char *olderMGArchive = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<!DOCTYPE boost_serialization>
<boost_serialization signature="serialization::archive" version="6">
<_graphMG class_id="5" tracking_level="1" version="0" object_id="_0">
<nodes class_id="6" tracking_level="0" version="0"><count>2</count><item_version>0</item_version>
<item class_id="7" tracking_level="1" version="0" object_id="_1">
<NodeExecutable class_id="8" tracking_level="0" version="0"><Node class_id="9" tracking_level="0" version="0"><name>producer</name></Node>
<_execute>1</_execute>
<_schedule class_id="10" tracking_level="0" version="0">
<BinaryWord class_id="11" tracking_level="0" version="0"><_vector_bool><count>0</count></_vector_bool></BinaryWord>
<init><_vector_bool><count>2</count><item>1</item><item>0</item></_vector_bool></init>
<periodic><_vector_bool><count>1</count><item>1</item></_vector_bool></periodic>
</_schedule></NodeExecutable>
<inputs class_id="13" tracking_level="0" version="0"><count>0</count><item_version>0</item_version></inputs>
<outputs><count>1</count><item_version>0</item_version>
<item class_id="14" tracking_level="1" version="0" object_id="_2"><_tokens>2</_tokens><_maxTokens>5</_maxTokens><_initialTokens>3</_initialTokens><name>p &amp; q</name></item>
</outputs></item>
<item class_id_reference="7" object_id="_3">
<NodeExecutable><Node><name>consumer</name></Node><_execute>0</_execute>
<_schedule><BinaryWord><_vector_bool><count>0</count></_vector_bool></BinaryWord>
<init><_vector_bool><count>0</count></_vector_bool></init><periodic><_vector_bool><count>0</count></_vector_bool></periodic></_schedule>
</NodeExecutable>
<inputs><count>2</count><item_version>0</item_version><item class_id="-1"></item><item class_id_reference="14" object_id_reference="_2"></item></inputs>
<outputs><count>0</count><item_version>0</item_version></outputs>
</item></nodes>
<arcs><count>1</count><item_version>0</item_version><item class_id_reference="14" object_id_reference="_2"></item></arcs>
</_graphMG>
</boost_serialization>
)";

// The expected text follows from the elements: the prefix bits 1, 0 and the repeating bit 1 give
// 10(1), class_id -1 is a null port printed as -, and the entity in the place's name is decoded.
// The place stores tokens 2, maximum 5 and initial tokens 3, which describe prints in its own
// order as 2/3/5.
TEST(GraphFile, HandWrittenOlderArchiveReadsAsItsElementsSay)
{
    TempDir dir;
    const auto file = dir.file("older.xml");
    std::ofstream(file) << olderMGArchive;
    std::string error;
    auto read = readBack<GraphMG>(QString::fromStdString(file.string()), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(describe(*read), "NodeMG producer exec 1 word 10(1) bits 5 in out 0\n"
                               "NodeMG consumer exec 0 word () bits 2 in - 0 out\n"
                               "arc p & q 2/3/5\n");
    // The consumer's port is written as a reference to object _2, so it must lead to the place
    // already read for the producer.
    EXPECT_EQ(read->nodes[1]->inputs[1], read->nodes[0]->outputs[0]);
}

} // namespace
