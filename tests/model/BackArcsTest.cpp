/*
 * Checks the back arcs that init() adds to graphs with limited room: for each forward arc one arc
 * the other way, whose tokens are the free places. They are kept in arcs_backpressure, apart from
 * graph.arcs, but are wired into the same input and output lists of the nodes. clean() takes them
 * out of those lists again, and a repeated init() replaces them instead of adding more. The typed
 * tests hold these rules for four graph kinds; the plain ones cover token counts, SDF weights and
 * overfull arcs.
 */
#include "model/GraphLID.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/ShellNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;
using vaxlor::test::tokensOf;

// The node class a test creates: the fixture's own node type, except for GraphLID, where shells
// are added and then passed to connect() as that more general type.
template <typename G>
struct NodeKindOf {
    using type = typename GraphFixture<G>::NodeType;
};
template <>
struct NodeKindOf<GraphLID> {
    using type = ShellNode;
};

template <typename G>
class BackArcs : public testing::Test {
protected:
    using Node = typename NodeKindOf<G>::type;
    using Arc = typename GraphFixture<G>::ArcType;

    // The fixture depends on G, so `template` is needed for the compiler to read the angle bracket
    // as an argument list.
    Node *add(const std::string &name) { return f.template add<Node>(name); }

    /// A forward arc with the given initial tokens and (for places) capacity.
    Arc *connect(typename GraphFixture<G>::NodeType *producer, typename GraphFixture<G>::NodeType *consumer,
                 unsigned int tokens, unsigned int capacity)
    {
        Arc *arc = f.connect(producer, consumer, tokens);
        // For relay stations the branch is dropped at compile time and `capacity` has no effect,
        // so tests can pass one for every kind.
        if constexpr (std::is_same_v<Arc, PlaceCapacity>)
            arc->setCapacity(capacity);
        return arc;
    }

    GraphFixture<G> f;
};

using CapacityKinds = testing::Types<GraphMGCapacity, GraphSDFCapacity, GraphUniformSDFCapacity, GraphLID>;
TYPED_TEST_SUITE(BackArcs, CapacityKinds);

TYPED_TEST(BackArcs, RunAgainstEachForwardArc)
{
    auto *p = this->add("P");
    auto *c = this->add("C");
    auto *forward = this->connect(p, c, 1, 3);
    auto &graph = this->f.graph;
    graph.init();
    EXPECT_TRUE(graph.backpressure_initialized);
    ASSERT_EQ(graph.arcs_backpressure.size(), 1u);
    auto *back = graph.arcs_backpressure[0];
    // The back arc enters the producer and leaves the consumer, the reverse of the forward arc.
    EXPECT_EQ(p->inputs, (std::vector<decltype(back)>{back}));
    EXPECT_EQ(p->outputs, (std::vector<decltype(back)>{forward}));
    EXPECT_EQ(c->inputs, (std::vector<decltype(back)>{forward}));
    EXPECT_EQ(c->outputs, (std::vector<decltype(back)>{back}));
    // Code that walks graph.arcs must not meet back arcs, so that list stays as it was.
    EXPECT_EQ(graph.arcs, (std::vector<decltype(back)>{forward}));
    EXPECT_TRUE(back->name.empty());
    // Room 3 - 1 for a place of capacity 3, 2 - 1 for a relay station.
    const unsigned int room = std::is_same_v<TypeParam, GraphLID> ? 1u : 2u;
    EXPECT_EQ(tokensOf(*back), room);
}

TYPED_TEST(BackArcs, InitCleanInitGivesTheWiringOfOneInit)
{
    auto *p = this->add("P");
    auto *c = this->add("C");
    auto *d = this->add("D");
    this->connect(p, c, 0, 2);
    this->connect(c, d, 1, 2);
    this->connect(d, d, 0, 1); // a self-loop gets its back arc in both lists
    auto &graph = this->f.graph;
    graph.init();
    EXPECT_EQ(d->inputs.size(), 3u);
    EXPECT_EQ(d->outputs.size(), 3u);
    // Back arcs are appended in the order of graph.arcs, so the self-loop, connected third, has
    // its back arc at index 2 and last in both lists. D has 2 forward inputs plus 1 back arc, and
    // 1 forward output plus 2.
    EXPECT_EQ(d->inputs.back(), graph.arcs_backpressure[2]);
    EXPECT_EQ(d->outputs.back(), graph.arcs_backpressure[2]);

    // Lists inputs and outputs node by node. For SDF graphs it also checks that each slot has its
    // weight, since the two lists are matched by position.
    const auto sizes = [&] {
        std::vector<std::size_t> result;
        for (auto *node : graph.nodes) {
            result.push_back(node->inputs.size());
            result.push_back(node->outputs.size());
            if constexpr (std::is_same_v<TypeParam, GraphSDFCapacity>) {
                EXPECT_EQ(node->inputWeights.size(), node->inputs.size());
                EXPECT_EQ(node->outputWeights.size(), node->outputs.size());
            }
        }
        return result;
    };
    const auto once = sizes();
    graph.clean();
    // The forward wiring alone, as input and output counts: P 0 and 1, C 1 and 1, D 2 and 1.
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 1, 1, 1, 2, 1}));
    EXPECT_EQ(graph.arcs_backpressure.size(), 3u) << "clean keeps the back arcs";
    EXPECT_TRUE(graph.backpressure_initialized);
    graph.init();
    EXPECT_EQ(sizes(), once);
    // This init() has no clean() before it and must still give the same sizes: the previous back
    // arcs are unhooked before new ones are added.
    graph.init();
    EXPECT_EQ(sizes(), once);
    EXPECT_EQ(c->outputs.back(), graph.arcs_backpressure[0]) << "wired to the new back arcs";
}

TYPED_TEST(BackArcs, GraphWithoutArcsHasNoBackArcs)
{
    this->add("P");
    this->f.graph.init();
    // The flag is set even though the list stays empty, so an empty list does not mean that init()
    // has yet to run.
    EXPECT_TRUE(this->f.graph.backpressure_initialized);
    EXPECT_TRUE(this->f.graph.arcs_backpressure.empty());
}

TYPED_TEST(BackArcs, CleanKeepsUnconnectedSlots)
{
    auto *p = this->add("P");
    auto *c = this->add("C");
    // The empty slots go in before the arc, so both init() and clean() have to step over a null
    // pointer to reach it. Null is not in graph.arcs either, yet it must survive the removal.
    c->inputs.push_back(nullptr);
    p->outputs.push_back(nullptr);
    auto *forward = this->connect(p, c, 0, 1);
    this->f.graph.init();
    this->f.graph.clean();
    EXPECT_EQ(c->inputs, (std::vector<decltype(forward)>{nullptr, forward}));
    EXPECT_EQ(p->outputs, (std::vector<decltype(forward)>{nullptr, forward}));
    EXPECT_TRUE(p->inputs.empty());
    EXPECT_TRUE(c->outputs.empty());
}

TEST(BackPlaces, ReadInitialTokensAndCapacity)
{
    GraphFixture<GraphMGCapacity> f;
    auto *p = f.add<NodeMGCapacity>("P");
    auto *c = f.add<NodeMGCapacity>("C");
    PlaceCapacity *forward = f.connect(p, c, 1);
    forward->setCapacity(3);
    f.graph.init();
    // The first init() leaves room for 3 - 1 = 2 tokens. Now the place is full, so a second init()
    // that read the current tokens would give 3 - 3 = 0.
    forward->setTokens(3);
    f.graph.init();
    ASSERT_EQ(f.graph.arcs_backpressure.size(), 1u);
    const PlaceCapacity *back = f.graph.arcs_backpressure[0];
    EXPECT_EQ(back->initialTokens(), 2u) << "the initial tokens, not the current ones, are read";
    EXPECT_EQ(back->tokens(), 2u);
    EXPECT_EQ(back->capacity(), 0u);
    EXPECT_EQ(back->maxTokens(), 0u);
    EXPECT_EQ(p->inputs.size(), 1u) << "the old back place is gone from the node";
}

TEST(BackRelayStations, ReadInitialAndCurrentTokens)
{
    GraphFixture<GraphLID> f;
    auto *p = f.add<ShellNode>("P");
    auto *c = f.add<ShellNode>("C");
    RelayStation *forward = f.connect(p, c, 1);
    // Unlike places, relay stations carry both counts across: the initial room is 2 - 1 = 1 and
    // the current room 2 - 0 = 2.
    forward->tokens = 0;
    f.graph.init();
    const RelayStation *back = f.graph.arcs_backpressure.at(0);
    EXPECT_EQ(back->initialTokens, 1u);
    EXPECT_EQ(back->tokens, 2u);
}

TEST(BackArcs, WithoutRoomGetZeroTokensAndSaySo)
{
    GraphFixture<GraphMGCapacity> places;
    auto *p = places.add<NodeMGCapacity>("P");
    auto *c = places.add<NodeMGCapacity>("C");
    // The first place holds 3 tokens with room for 1, where an unsigned 1 - 3 would wrap to a huge
    // count. The second is exactly full, so its 1 - 1 = 0 needs no message.
    places.connect(p, c, 3)->setCapacity(1);
    places.connect(p, c, 1)->setCapacity(1);
    GraphFixture<GraphLID> stations;
    auto *s = stations.add<ShellNode>("S");
    auto *t = stations.add<ShellNode>("T");
    // Only the current count is too high; the initial one stays at 1, so the back station still
    // starts with 2 - 1 = 1.
    stations.connect(s, t, 1)->tokens = 3;

    const std::string place = "Place \"a0\" has a capacity of 1 below its 3 initial tokens: its back place gets 0 tokens";
    const std::string station = "Relay station \"a0\" holds more than 2 tokens: its back relay station gets 0 tokens";
    // Listed before init() as well: the texts say what init() does.
    EXPECT_EQ(GraphMGCapacity::overfullArcs(places.graph.arcs), std::vector<std::string>{place});
    EXPECT_EQ(GraphLID::overfullArcs(stations.graph.arcs), std::vector<std::string>{station});
    // The capture starts after the two listings, so the text compared below comes from init()
    // alone.
    StreamCapture err(std::cerr);
    places.graph.init();
    stations.graph.init();
    EXPECT_EQ(err.text(), place + "\n" + station + "\n");
    EXPECT_EQ(places.graph.arcs_backpressure[0]->initialTokens(), 0u);
    EXPECT_EQ(places.graph.arcs_backpressure[0]->tokens(), 0u);
    EXPECT_EQ(places.graph.arcs_backpressure[1]->tokens(), 0u) << "a full place has no room either";
    EXPECT_EQ(stations.graph.arcs_backpressure[0]->initialTokens, 1u);
    EXPECT_EQ(stations.graph.arcs_backpressure[0]->tokens, 0u);
}

TEST(BackPlaces, CarryTheSDFRatesAcross)
{
    GraphFixture<GraphSDFCapacity> f;
    auto *p = f.add<NodeSDFCapacity>("P");
    auto *c = f.add<NodeSDFCapacity>("C");
    // No tokens, 3 produced and 2 consumed per firing, room for 6.
    f.connect(p, c, 0, 3, 2)->setCapacity(6);
    // An unconnected input slot without a weight: the new slot's weight
    // must still land at the new slot's position.
    p->inputs.push_back(nullptr);
    f.graph.init();
    EXPECT_EQ(c->outputWeights, std::vector<unsigned int>{2}) << "the consumer makes the room it takes";
    EXPECT_EQ(p->inputs.size(), 2u);
    // The empty slot had no weight, so it is filled up with 1 before the 3 is appended. Without
    // that the 3 would land at position 0, beside the wrong slot.
    EXPECT_EQ(p->inputWeights, (std::vector<unsigned int>{1, 3})) << "the producer uses the room it fills";

    f.graph.clean();
    // The filled-in 1 stays, because its empty slot stays too; just the back arc's weight goes.
    EXPECT_EQ(p->inputWeights, std::vector<unsigned int>{1});
    EXPECT_TRUE(c->outputWeights.empty());
}

TEST(BackPlaces, CleanDropsWeightsOnlyWithTheirSlots)
{
    GraphFixture<GraphSDFCapacity> f;
    auto *c = f.add<NodeSDFCapacity>("C");
    PlaceCapacity *forward = f.arcs().add(0);
    PlaceCapacity *stray = f.arcs().add(0);
    f.graph.arcs.push_back(forward);
    // `stray` is missing from graph.arcs, which is what marks it for removal. It takes the 7 with
    // it, the empty slot keeps 5 and `forward` keeps 2. The 9 belongs to no slot and is dropped.
    c->inputs = {stray, nullptr, forward};
    c->inputWeights = {7, 5, 2, 9};
    f.graph.clean();
    EXPECT_EQ(c->inputs, (std::vector<PlaceCapacity *>{nullptr, forward}));
    EXPECT_EQ(c->inputWeights, (std::vector<unsigned int>{5, 2}));
}

TEST(BackPlaces, GetNoSourceOrTargetEntry)
{
    GraphFixture<GraphSDFCapacity> f;
    auto *p = f.add<NodeSDFCapacity>("P");
    auto *c = f.add<NodeSDFCapacity>("C");
    f.connect(p, c, 0)->setCapacity(1);
    // After init() P has an input and C an output, both back arcs. Counting them would leave the
    // graph without any source or target.
    f.graph.init();
    f.graph.buildSrcAndTgt();
    EXPECT_EQ(f.graph.srcNodes, std::vector<NodeSDFCapacity *>{p});
    EXPECT_EQ(f.graph.tgtNodes, std::vector<NodeSDFCapacity *>{c});
}

} // namespace
