/*
 * Checks how an Equalization record is filled from each graph kind, what it finds in the result,
 * and who owns it. A builder turns the nodes' port lists into adjList and a parallel arc table;
 * findStronglyConnectedComponents works from adjList, and findCircuits then lists circuits as
 * (node, arc) pairs whose arc number indexes that table. The builders are compared with
 * hand-worked lists and with a plain linear search over random wirings. Kinds with back arcs
 * change the graph on their first build, which several tests rely on or switch off through
 * backpressure_initialized.
 */
#include "analysis/Equalization.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/PlaceCapacity.h"
#include "model/ShellNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <random>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using AdjacencyList = std::vector<std::vector<int>>;
using CircuitList = Equalization::CircuitList;

TEST(EqualizationRecord, StartsEmpty)
{
    const Equalization record;
    EXPECT_EQ(record.graphMG, nullptr);
    EXPECT_EQ(record.graphKMEG, nullptr);
    EXPECT_TRUE(record.adjList.empty());
    EXPECT_TRUE(record.circuits.empty());
    EXPECT_TRUE(record.addLatencies.empty());
    EXPECT_EQ(record.sccCount, 0u);
    EXPECT_EQ(record.lpModel, nullptr);
}

TEST(EqualizationRecord, ResetForgetsTheGraphButKeepsResults)
{
    GraphMG mg;
    GraphLID lid;
    PlaceCapacity place;
    Equalization record;
    record.graphMG = &mg;
    // Two graph pointers are set at once, which no single build here does, to show that a reset
    // clears more than the kind in use.
    record.graphLID = &lid;
    record.adjList = {{1}, {0}};
    record.arcsPlaceCapacity = {&place};
    record.sccCount = 1;
    record.circuits = {{{0, 0}, {1, 1}}};
    record.criticalCircuits = record.circuits;
    record.sccNodeIndex = {0, 0};
    record.addLatencies = {0.5};

    record.resetGraphMode();
    EXPECT_EQ(record.graphMG, nullptr);
    EXPECT_EQ(record.graphLID, nullptr);
    EXPECT_TRUE(record.adjList.empty());
    EXPECT_TRUE(record.arcsPlaceCapacity.empty());
    // The count returns to 0 while sccNodeIndex keeps its entries, so the two disagree until
    // findStronglyConnectedComponents runs again.
    EXPECT_EQ(record.sccCount, 0u);
    EXPECT_EQ(record.circuits.size(), 1u);
    EXPECT_EQ(record.criticalCircuits.size(), 1u);
    EXPECT_EQ(record.sccNodeIndex, (std::vector<int>{0, 0}));
    EXPECT_EQ(record.addLatencies, std::vector<double>{0.5});
    EXPECT_EQ(place.capacity(), 0u) << "the record never touches the arcs it lists";
}

/// Tells when it is deleted, to show who owns a record.
struct WatchedRecord : Equalization {
    // Keeps a reference to the caller's flag, so the flag must outlive the record. The override
    // below compiles only because the base destructor is virtual, which deletion through a base
    // pointer needs.
    explicit WatchedRecord(bool &deleted) : _deleted(deleted) {}
    ~WatchedRecord() override { _deleted = true; }
    bool &_deleted;
};

TEST(EqualizationRecord, IsDeletedWithTheGraphThatKeepsIt)
{
    // Each factory returns the graph as an Equalizable, so the test also destroys it through that
    // base type.
    const std::pair<const char *, std::function<std::unique_ptr<Equalizable>()>> kinds[] = {
        {"MG", [] { return std::make_unique<GraphMG>(); }},
        {"MG capacity", [] { return std::make_unique<GraphMGCapacity>(); }},
        {"LID", [] { return std::make_unique<GraphLID>(); }},
    };
    for (const auto &[what, make] : kinds) {
        SCOPED_TRACE(what);
        bool deleted = false;
        std::unique_ptr<Equalizable> graph = make();
        // The graph takes over this raw pointer; deleting the record here as well would free it
        // twice.
        graph->lastEqualization = new WatchedRecord(deleted);
        graph.reset();
        EXPECT_TRUE(deleted);
    }
}

/// A graph kind with its builders and the record fields they fill.
template <typename G, typename N>
struct Kind {
    using Arc = typename GraphFixture<G>::ArcType;
    // Pointers to members let one test body drive every kind: the caller picks the builder, and
    // the body applies it to its own record.
    void (Equalization::*build)(G *);
    void (Equalization::*buildByOtherName)(G *);
    // Selects the record's pointer for this kind, which a build must set to the graph it was
    // given.
    G *Equalization::*graph;
    // Selects the arc table, which runs parallel to adjList read row by row: entry 0 belongs to
    // the first successor of node 0, and so on.
    std::vector<Arc *> Equalization::*table;
};

/// Two nodes joined by an arc each way: the smallest strongly connected
/// graph. The capacity kinds and LID add a back arc beside each arc, on
/// their first build.
template <typename G, typename N>
void expectLoopOfTwo(const Kind<G, N> &kind)
{
    using Arc = typename Kind<G, N>::Arc;
    GraphFixture<G> f;
    N *a = f.template add<N>("a");
    N *b = f.template add<N>("b");
    Arc *ab = f.connect(a, b, 0);
    Arc *ba = f.connect(b, a, 0);

    Equalization record;
    (record.*kind.build)(&f.graph);
    EXPECT_EQ(record.*kind.graph, &f.graph);
    // Components are found before circuits, the same order as in the other tests that start from a
    // built graph.
    record.findStronglyConnectedComponents();
    record.findCircuits();
    EXPECT_EQ(record.sccCount, 1u);
    EXPECT_FALSE(record.isAcyclic());
    EXPECT_TRUE(record.isSetOfDisjointSCCs());
    EXPECT_FALSE(record.existsDAGofSCCs());
    // The branch not taken is discarded for the given kind, so a graph without arcs_backpressure
    // can still use this template.
    if constexpr (std::is_base_of_v<GraphCapacity<Arc>, G>) {
        // The back arc of ba leaves a with ab, that of ab leaves b with ba.
        const std::vector<Arc *> &back = f.graph.arcs_backpressure;
        // Each node now has two outputs, its own arc and the back arc of the arc it reads, and
        // both lead to the other node.
        EXPECT_EQ(record.adjList, (AdjacencyList{{1, 1}, {0, 0}}));
        // back[i] is the back arc of the i-th forward arc. Node 0 owns entries 0 and 1, node 1
        // entries 2 and 3.
        EXPECT_EQ(record.*kind.table, (std::vector<Arc *>{ab, back[1], ba, back[0]}));
        // Parallel arcs count as different circuits: two ways from a to b times two ways back make
        // four.
        EXPECT_EQ(record.circuits,
                  (CircuitList{{{0, 0}, {1, 2}}, {{0, 0}, {1, 3}}, {{0, 1}, {1, 2}}, {{0, 1}, {1, 3}}}));
    } else {
        EXPECT_EQ(record.adjList, (AdjacencyList{{1}, {0}}));
        EXPECT_EQ(record.*kind.table, (std::vector<Arc *>{ab, ba}));
        EXPECT_EQ(record.circuits, (CircuitList{{{0, 0}, {1, 1}}}));
    }

    // A second record reads the same graph, whose back arcs the first build has already wired, so
    // both builders must give the same lists and even the same arc pointers.
    Equalization other;
    (other.*kind.buildByOtherName)(&f.graph);
    EXPECT_EQ(other.adjList, record.adjList);
    EXPECT_EQ(other.*kind.table, record.*kind.table);
}

TEST(EqualizationBuilders, BuildEveryKindIntoItsOwnPointerAndTable)
{
    using E = Equalization;
    // Each Kind is a type of its own, so the calls are wrapped in functions without arguments to
    // fit into one table.
    const std::pair<const char *, std::function<void()>> kinds[] = {
        {"MG",
         [] {
             // The four kinds without back arcs all fill arcsPlace and differ in the graph pointer
             // they set.
             expectLoopOfTwo(Kind<GraphMG, NodeMG>{&E::buildAdjListFromMG, &E::buildAdjListFromMG_Slow,
                                                   &E::graphMG, &E::arcsPlace});
         }},
        {"SDF",
         [] {
             expectLoopOfTwo(Kind<GraphSDF, NodeSDF>{&E::buildAdjListFromSDF, &E::buildAdjListFromSDF_Slow,
                                                     &E::graphSDF, &E::arcsPlace});
         }},
        {"uniform SDF",
         [] {
             expectLoopOfTwo(Kind<GraphUniformSDF, NodeUniformSDF>{
                 &E::buildAdjListFromUniformSDF, &E::buildAdjListFromUniformSDF_Slow, &E::graphUniformSDF,
                 &E::arcsPlace});
         }},
        {"KMEG",
         [] {
             expectLoopOfTwo(Kind<GraphKMEG, NodeTransitionKMEG>{
                 &E::buildAdjListFromKMEG, &E::buildAdjListFromKMEG_Slow, &E::graphKMEG, &E::arcsPlace});
         }},
        {"MG capacity",
         [] {
             // The three capacity kinds share arcsPlaceCapacity in the same way.
             expectLoopOfTwo(Kind<GraphMGCapacity, NodeMGCapacity>{
                 &E::buildAdjListFromMGCapacity, &E::buildAdjListFromMGCapacity_Slow, &E::graphMGCapacity,
                 &E::arcsPlaceCapacity});
         }},
        {"SDF capacity",
         [] {
             expectLoopOfTwo(Kind<GraphSDFCapacity, NodeSDFCapacity>{
                 &E::buildAdjListFromSDFCapacity, &E::buildAdjListFromSDFCapacity_Slow, &E::graphSDFCapacity,
                 &E::arcsPlaceCapacity});
         }},
        {"uniform SDF capacity",
         [] {
             expectLoopOfTwo(Kind<GraphUniformSDFCapacity, NodeUniformSDFCapacity>{
                 &E::buildAdjListFromUniformSDFCapacity, &E::buildAdjListFromUniformSDFCapacity_Slow,
                 &E::graphUniformSDFCapacity, &E::arcsPlaceCapacity});
         }},
        {"LID",
         [] {
             expectLoopOfTwo(Kind<GraphLID, ShellNode>{&E::buildAdjListFromLID, &E::buildAdjListFromLID_Slow,
                                                       &E::graphLID, &E::arcsRelayStation});
         }},
    };
    for (const auto &[name, check] : kinds) {
        SCOPED_TRACE(name);
        check();
    }
}

TEST(EqualizationBuilders, WireBackArcsOnlyOnTheFirstBuild)
{
    GraphFixture<GraphMGCapacity> f;
    auto *a = f.add<NodeMGCapacity>("a");
    auto *b = f.add<NodeMGCapacity>("b");
    f.connect(a, b, 0);
    f.connect(b, a, 0);

    Equalization record;
    record.buildAdjListFromMGCapacity(&f.graph);
    ASSERT_TRUE(f.graph.backpressure_initialized);
    const std::vector<PlaceCapacity *> firstBackArcs = f.graph.arcs_backpressure;
    const std::vector<PlaceCapacity *> firstTable = record.arcsPlaceCapacity;
    // Two forward arcs and one back arc for each make four entries.
    EXPECT_EQ(firstTable.size(), 4u);

    // Wiring again would add further back arcs to the nodes' ports and so lengthen the table; the
    // flag on the graph prevents it.
    record.buildAdjListFromMGCapacity(&f.graph);
    EXPECT_EQ(f.graph.arcs_backpressure, firstBackArcs) << "no second init()";
    EXPECT_EQ(record.arcsPlaceCapacity, firstTable);

    // After clean() the nodes hold the forward arcs only, and so does a build.
    f.graph.clean();
    record.buildAdjListFromMGCapacity(&f.graph);
    EXPECT_EQ(record.adjList, (AdjacencyList{{1}, {0}}));
    EXPECT_EQ(record.arcsPlaceCapacity, (std::vector<PlaceCapacity *>{f.graph.arcs[0], f.graph.arcs[1]}));
}

TEST(EqualizationBuilders, MatchProducerSlotsToConsumerSlots)
{
    GraphFixture<GraphMG> f;
    auto *a = f.add<NodeMG>("a");
    auto *b = f.add<NodeMG>("b");
    auto *c = f.add<NodeMG>("c");
    // connect already enters the place in the inputs of c, so the push on c below is its second
    // slot for the same place.
    Place *toBoth = f.connect(a, c, 0);
    b->inputs.push_back(toBoth);          // one place read by two consumers
    c->inputs.push_back(toBoth);          // and twice by one of them
    f.connect(b, b, 1);                   // a self-loop
    a->outputs.push_back(nullptr);        // an empty slot
    a->outputs.push_back(f.arcs().add()); // a place that nobody reads

    Equalization record;
    record.buildAdjListFromMG(&f.graph);
    // The shared place gives a one arc to b and one to c, although c reads it in two slots.
    // Consumers come in node order, not in the order they were connected. The empty slot and the
    // unread place add nothing.
    EXPECT_EQ(record.adjList, (AdjacencyList{{1, 2}, {1}, {}}));
    EXPECT_EQ(record.arcsPlace, (std::vector<Place *>{toBoth, toBoth, f.graph.arcs[1]}));

    // The uniform SDF kind with capacities makes one arc per input slot.
    GraphFixture<GraphUniformSDFCapacity> u;
    auto *p = u.add<NodeUniformSDFCapacity>("p");
    auto *q = u.add<NodeUniformSDFCapacity>("q");
    PlaceCapacity *twice = u.connect(p, q, 0);
    q->inputs.push_back(twice);
    // Marks the back arcs as already wired, so the build sees only the ports set above.
    u.graph.backpressure_initialized = true;
    Equalization perSlot;
    perSlot.buildAdjListFromUniformSDFCapacity(&u.graph);
    EXPECT_EQ(perSlot.adjList, (AdjacencyList{{1, 1}, {}}));
    EXPECT_EQ(perSlot.arcsPlaceCapacity, (std::vector<PlaceCapacity *>{twice, twice}));
}

TEST(EqualizationBuilders, IgnoreANullGraph)
{
    GraphFixture<GraphMG> f;
    auto *a = f.add<NodeMG>("a");
    f.connect(a, a, 1);
    Equalization record;
    record.buildAdjListFromMG(&f.graph);
    // A null graph must leave the earlier build whole, its pointer included, whether the call is
    // for the same kind or another one.
    record.buildAdjListFromMG(nullptr);
    record.buildAdjListFromLID(nullptr);
    EXPECT_EQ(record.graphMG, &f.graph);
    EXPECT_EQ(record.adjList, (AdjacencyList{{0}}));
    EXPECT_EQ(record.arcsPlace.size(), 1u);
}

/// The arcs as a linear search over every consumer finds them: for each
/// producer, output slot and ascending consumer, one arc per consumer node
/// or one per matching input slot.
template <typename G>
std::pair<AdjacencyList, std::vector<typename GraphFixture<G>::ArcType *>> searchedArcs(const G &graph,
                                                                                      bool perSlot)
{
    AdjacencyList adj(graph.nodes.size());
    std::vector<typename GraphFixture<G>::ArcType *> table;
    // The loop order fixes the order of the table: producer, output slot, consumer, input slot. An
    // empty output slot is skipped before the comparison; otherwise it would match the empty input
    // slots.
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        for (auto *place : graph.nodes[i]->outputs)
            for (std::size_t j = 0; place && j < graph.nodes.size(); ++j)
                for (auto *input : graph.nodes[j]->inputs)
                    if (input == place) {
                        // Both lists grow together, which keeps the table parallel to the
                        // adjacency rows.
                        adj[i].push_back(static_cast<int>(j));
                        table.push_back(place);
                        // Leaves only the input loop, so the search goes on with the next consumer
                        // and a place read twice by one node counts once.
                        if (!perSlot)
                            break;
                    }
    return {adj, table};
}

/// Random port wiring over a pool of places: shared places, repeats, empty
/// slots and places without producer or consumer.
template <typename G, typename N>
void wireAtRandom(GraphFixture<G> &f, std::mt19937 &random)
{
    using Arc = typename GraphFixture<G>::ArcType;
    std::vector<Arc *> places;
    for (int k = 0; k < 40; ++k)
        places.push_back(f.arcs().add());
    // Both bounds are inclusive: slots gives 0 to 4 ports, and pick gives 0 to 40, where 40 is one
    // past the last place and stands for an empty slot.
    std::uniform_int_distribution<int> slots(0, 4), pick(0, static_cast<int>(places.size()));
    // With 2 slots a side on average, 30 nodes draw about 60 inputs and 60 outputs from 41
    // choices, so shared and repeated places are common.
    for (int n = 0; n < 30; ++n) {
        N *node = f.template add<N>("n");
        for (int s = slots(random); s > 0; --s) {
            const int k = pick(random);
            node->inputs.push_back(k == 40 ? nullptr : places[k]);
        }
        for (int s = slots(random); s > 0; --s) {
            const int k = pick(random);
            node->outputs.push_back(k == 40 ? nullptr : places[k]);
        }
    }
}

TEST(EqualizationBuilders, FindTheArcsThatALinearSearchFinds)
{
    // The fixed seed makes a run repeatable, and one generator serves all rounds, so each round
    // gets a different wiring.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        GraphFixture<GraphMG> mg;
        wireAtRandom<GraphMG, NodeMG>(mg, random);
        Equalization record;
        record.buildAdjListFromMG(&mg.graph);
        // The search takes the same graph after the build, so the expected arcs hold the very
        // pointers that the record should list.
        const auto [adj, table] = searchedArcs(mg.graph, false);
        EXPECT_EQ(record.adjList, adj);
        EXPECT_EQ(record.arcsPlace, table);

        GraphFixture<GraphUniformSDFCapacity> u;
        wireAtRandom<GraphUniformSDFCapacity, NodeUniformSDFCapacity>(u, random);
        // Without this the build would add back arcs to the random ports, and empty slots and
        // places with no producer or consumer would be wired as well.
        u.graph.backpressure_initialized = true;
        Equalization perSlot;
        perSlot.buildAdjListFromUniformSDFCapacity(&u.graph);
        const auto [slotAdj, slotTable] = searchedArcs(u.graph, true);
        EXPECT_EQ(perSlot.adjList, slotAdj);
        EXPECT_EQ(perSlot.arcsPlaceCapacity, slotTable);
    }
}

TEST(EqualizationStructure, ClassifiesTheComponents)
{
    struct Case {
        const char *name;
        AdjacencyList adjList;
        unsigned int sccCount;
        bool acyclic;
        bool disjoint;
    };
    // In these rows a graph is acyclic exactly when it has as many SCCs as nodes, so self-loops
    // pass as acyclic. Disjoint fails for the chain and the joined loops, where an arc leads from
    // one SCC to another, and also for the graph without nodes.
    const Case cases[] = {
        {"no node", {}, 0, true, false},
        {"chain", {{1}, {2}, {}}, 3, true, false},
        {"self-loops only", {{0}, {1}}, 2, true, true},
        {"two separate loops", {{1}, {0}, {3}, {2}}, 2, false, true},
        {"loop feeding a loop", {{1}, {0, 2}, {3}, {2}}, 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Equalization record;
        // The component search needs only the adjacency list, so no graph is built here.
        record.adjList = c.adjList;
        record.findStronglyConnectedComponents();
        EXPECT_EQ(record.sccCount, c.sccCount);
        EXPECT_EQ(record.sccNodeIndex.size(), c.adjList.size());
        EXPECT_EQ(record.isAcyclic(), c.acyclic);
        EXPECT_EQ(record.isSetOfDisjointSCCs(), c.disjoint);
        // The two answers are opposites in every row, so even the graph without nodes counts as a
        // DAG of SCCs.
        EXPECT_EQ(record.existsDAGofSCCs(), !c.disjoint);
    }
}

TEST(EqualizationStructure, FindsNoCircuitWithoutAGraph)
{
    Equalization record;
    // The list holds a loop of two, yet no graph pointer tells which kind was built, so no circuit
    // may come out.
    record.adjList = {{1}, {0}};
    const StreamCapture out(std::cout), err(std::cerr);
    record.findCircuits();
    EXPECT_TRUE(record.circuits.empty());
}

TEST(EqualizationStructure, TellsWhetherTwoCircuitsShareANode)
{
    const Equalization record;
    // Pairs are (node, arc). The first two circuits share node 1 but no arc, so only the nodes can
    // decide. An empty circuit on either side shares nothing.
    const Equalization::Circuit ab{{0, 0}, {1, 1}}, bc{{1, 2}, {2, 3}}, cd{{2, 4}, {3, 5}}, none{};
    EXPECT_TRUE(record.existCommonNode(ab, bc));
    EXPECT_FALSE(record.existCommonNode(ab, cd));
    EXPECT_FALSE(record.existCommonNode(ab, none));
    EXPECT_FALSE(record.existCommonNode(none, ab));
}

TEST(EqualizationStructure, DumpsTheListsAndTheComponents)
{
    Equalization record;
    record.adjList = {{1, 2}, {}, {0}};
    {
        StreamCapture out(std::cout);
        record.dumpAdjList();
        // A node without successors still gets its second line, holding only the indent.
        EXPECT_EQ(out.text(), "Node 0\n  1 2\nNode 1\n  \nNode 2\n  0\n");
    }
    StreamCapture out(std::cout);
    // The dump prints the list it is given: the record's own sccNodeIndex is empty here, and
    // adjList has three nodes.
    record.dumpSccNodeIndex({1, 0});
    EXPECT_EQ(out.text(), "Node 0 @SCC INDEX 1\nNode 1 @SCC INDEX 0\n");
}

} // namespace
