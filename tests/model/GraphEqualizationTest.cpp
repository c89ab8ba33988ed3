/*
 * Runs equalization and pre-simulation on small graphs made of rings, whose rates can be worked
 * out by hand as tokens divided by nodes. Each run leaves a record in the graph's
 * lastEqualization, and the tests read circuits, latencies and component counts from it.
 * Pre-simulation is also judged by its printed trace and by the weights and firing mode it sets or
 * leaves alone. The last test steps the graph to show that those weights bound the tokens between
 * two rings of different speed.
 */
#include "analysis/Equalization.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/ShellNode.h"

#include "support/GraphFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

using vaxlor::test::GraphFixture;
using vaxlor::test::StreamCapture;

/// Tells when it is deleted, to show that a run replaces the kept record.
struct WatchedRecord : Equalization {
    // Keeps a reference to the caller's flag, which therefore has to outlive the record. The
    // destructor is an override, so it runs even when the record is deleted through a pointer to
    // Equalization.
    explicit WatchedRecord(bool &deleted) : _deleted(deleted) {}
    ~WatchedRecord() override { _deleted = true; }
    bool &_deleted;
};

/// A ring of n new nodes with the given tokens on its first arc.
template <typename G, typename N>
std::vector<N *> ring(GraphFixture<G> &f, int n, unsigned int tokens)
{
    // Nodes are named after the current node count, so a second ring in the same graph continues
    // the numbering and names stay distinct. The modulo leads the last node back to the first, and
    // the arcs are added in ring order, which lets tests address them by index.
    std::vector<N *> nodes;
    for (int i = 0; i < n; ++i)
        nodes.push_back(f.template add<N>("n" + std::to_string(f.graph.nodes.size())));
    for (int i = 0; i < n; ++i)
        f.connect(nodes[i], nodes[(i + 1) % n], i == 0 ? tokens : 0);
    return nodes;
}

std::vector<NodeMG *> ring(GraphFixture<GraphMG> &f, int n, unsigned int tokens)
{
    // The node type cannot be deduced from the arguments, so this overload supplies it for plain
    // marked graphs. Naming the template arguments here also keeps the call from resolving to this
    // function again.
    return ring<GraphMG, NodeMG>(f, n, tokens);
}

TEST(GraphEqualization, ReplacesTheKeptRecord)
{
    GraphMG mg;
    GraphMGCapacity mgCapacity;
    GraphLID lid;
    struct Run {
        const char *name;
        Equalizable &graph;
        std::function<void()> call;
    };
    const Run runs[] = {
        {"MG equalization", mg, [&] { mg.equalization(false); }},
        {"MG pre-simulation", mg, [&] { mg.preSimulation(); }},
        {"MG capacity equalization", mgCapacity, [&] { static_cast<Equalizable &>(mgCapacity).equalization(true); }},
        {"LID equalization", lid, [&] { lid.equalization(false); }},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.name);
        bool deleted = false;
        // The graph takes over the raw pointer, and the run is expected to delete it before
        // storing its own record.
        run.graph.lastEqualization = new WatchedRecord(deleted);
        // lp_solve has nothing to solve on a graph without arcs, and says so.
        const StreamCapture out(std::cout), err(std::cerr);
        run.call();
        EXPECT_TRUE(deleted);
        ASSERT_NE(run.graph.lastEqualization, nullptr);
        // Checks the type and not the address, because the new record could be allocated where the
        // deleted one was.
        EXPECT_EQ(dynamic_cast<WatchedRecord *>(run.graph.lastEqualization), nullptr);
    }
}

TEST(GraphEqualization, KeepsTheCircuitsAndLatenciesOfTheRun)
{
    GraphFixture<GraphMG> f;
    ring(f, 2, 1);
    ring(f, 2, 2);
    const StreamCapture out(std::cout);
    f.graph.equalization(true);
    const Equalization &record = *f.graph.lastEqualization;
    EXPECT_EQ(record.graphMG, &f.graph);
    EXPECT_EQ(record.circuits.size(), 2u);
    ASSERT_EQ(record.addLatencies.size(), 4u);
    // The first ring runs at 1 token per 2 steps and the second at 2 per 2. Slowing the second to
    // the same rate takes 2 tokens over 4 steps, thus two extra latencies, on either of its arcs 2
    // and 3. The overall sum of 2 shows that the slower ring received none.
    EXPECT_EQ(record.addLatencies[2] + record.addLatencies[3], 2.0);
    EXPECT_EQ(f.graph.lastEqualization->overallAddLatencies(), 2u);
}

TEST(GraphEqualization, WiresTheBackArcsOfACapacityGraphOnce)
{
    GraphFixture<GraphMGCapacity> f;
    auto *a = f.add<NodeMGCapacity>("a");
    auto *b = f.add<NodeMGCapacity>("b");
    // Both arcs are given a capacity, and the run then adds one opposite arc for each to represent
    // the free places.
    f.connect(a, b, 1)->setCapacity(2);
    f.connect(b, a, 0)->setCapacity(2);
    const StreamCapture out(std::cout);
    f.graph.equalization(false);
    ASSERT_TRUE(f.graph.backpressure_initialized);
    // Copies the pointers before the second run, so the later comparison proves that the same back
    // arcs are kept and none are added.
    const std::vector<PlaceCapacity *> backArcs = f.graph.arcs_backpressure;
    EXPECT_EQ(f.graph.lastEqualization->arcsPlaceCapacity.size(), 4u);
    // With the back arcs there are two arcs from a to b and two from b to a. Each pairing closes a
    // circuit, giving 2 times 2.
    EXPECT_EQ(f.graph.lastEqualization->circuits.size(), 4u);

    f.graph.equalization(false);
    EXPECT_EQ(f.graph.arcs_backpressure, backArcs);
    EXPECT_EQ(f.graph.lastEqualization->arcsPlaceCapacity.size(), 4u);
}

TEST(GraphEqualization, EqualizesALatencyInsensitiveDesign)
{
    GraphFixture<GraphLID> f;
    ring<GraphLID, ShellNode>(f, 2, 1);
    const StreamCapture out(std::cout);
    f.graph.equalization(false);
    const Equalization &record = *f.graph.lastEqualization;
    EXPECT_EQ(record.graphLID, &f.graph);
    EXPECT_EQ(record.arcsRelayStation.size(), 4u) << "two relay stations and their back stations";
    // One latency is recorded for each of the four relay station arcs, the back stations included.
    EXPECT_EQ(record.addLatencies.size(), 4u);
}

TEST(GraphPreSimulation, LeavesAcyclicAndDisjointGraphsToTheAsapRule)
{
    struct Case {
        const char *name;
        std::function<void(GraphFixture<GraphMG> &)> build;
        std::string trace;
    };
    // The entire output is compared, including the space before some line ends. Both graphs have
    // two strongly connected components, but the first has no circuit and the second no arc
    // between its rings, so neither needs weighted firing.
    const Case cases[] = {
        {"one arc",
         [](GraphFixture<GraphMG> &f) { f.connect(f.add<NodeMG>("a"), f.add<NodeMG>("b"), 0); },
         "Graph conversion done\nThere is 2 SCCs \nThe graph is acyclic\n"
         "Pure ASAP firing rule works - NOTHING TO DO\n"},
        {"two separate rings",
         [](GraphFixture<GraphMG> &f) {
             ring(f, 2, 1);
             ring(f, 3, 1);
         },
         "Graph conversion done\nThere is 2 SCCs \nThe graph is a set of disjoint sccs\n"
         "Pure ASAP firing rule works - NOTHING TO DO\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphFixture<GraphMG> f;
        c.build(f);
        // The mode and the weight are set to values that differ from a fresh graph, so the checks
        // below would notice a reset as well as a new result.
        f.graph.firingMode = 1;
        f.graph.currentWeightsExecution = {4};
        StreamCapture out(std::cout);
        f.graph.preSimulation();
        EXPECT_EQ(out.text(), c.trace);
        EXPECT_EQ(f.graph.firingMode, 1);
        EXPECT_EQ(f.graph.currentWeightsExecution, std::vector<unsigned int>{4});
        ASSERT_NE(f.graph.lastEqualization, nullptr);
        EXPECT_EQ(f.graph.lastEqualization->sccCount, 2u);
    }
}

/// Ring R1 (n1 nodes, t1 tokens) with an arc into ring R2 (n2 nodes, t2
/// tokens), the tokens spread one per arc from the first.
void ringIntoRing(GraphFixture<GraphMG> &f, int n1, unsigned int t1, int n2, unsigned int t2)
{
    // The rings start without tokens and are filled by arc index: the arcs of R1 come first, then
    // those of R2 from index n1. For 4 nodes with 2 tokens and 6 nodes with 3, that marks arcs 0
    // and 1, then 4, 5 and 6. A ring must not be given more tokens than it has nodes, or they
    // would spill onto arcs outside it.
    const auto r1 = ring(f, n1, 0);
    const auto r2 = ring(f, n2, 0);
    for (unsigned int k = 0; k < t1; ++k)
        f.graph.arcs[k]->setInitialTokens(1);
    for (unsigned int k = 0; k < t2; ++k)
        f.graph.arcs[n1 + k]->setInitialTokens(1);
    // Connected last, so that this arc stays at the back of the list, where peakBetweenRings looks
    // for it.
    f.connect(r1[0], r2[0], 0);
}

TEST(GraphPreSimulation, GivesEveryNodeTheTokensOfAHyperperiod)
{
    struct Case {
        const char *name;
        int n1;
        unsigned int t1;
        int n2;
        unsigned int t2;
        std::string periods; // the hyperperiod lines
        unsigned int weight;
    };
    // The expected weight is the least common multiple of the two token counts: 1 for counts 1 and
    // 1, 6 for 2 and 3. Dividing it by the slower rate gives the hyperperiod, 1 / (1/3) = 3 and 6
    // / (1/2) = 12. The fake length is the common multiple of the ring lengths, 6 and 12, and its
    // token count is that length times the slower rate, 2 and 6.
    const Case cases[] = {
        {"(1, 2) into (1, 3)", 2, 1, 3, 1,
         "Fake Hyperperiod length = 6\n"
         "Number of tokens produced in a fake hyperperiod = 2\n"
         "Hyperperiod length = 3\n"
         "Number of tokens produced in an hyperperiod = 1\n",
         1},
        {"(2, 4) into (3, 6)", 4, 2, 6, 3,
         "Fake Hyperperiod length = 12\n"
         "Number of tokens produced in a fake hyperperiod = 6\n"
         "Hyperperiod length = 12\n"
         "Number of tokens produced in an hyperperiod = 6\n",
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphFixture<GraphMG> f;
        ringIntoRing(f, c.n1, c.t1, c.n2, c.t2);
        StreamCapture out(std::cout);
        f.graph.preSimulation();

        const Equalization &record = *f.graph.lastEqualization;
        ASSERT_EQ(record.sccCount, 2u);
        // The order in which the components are numbered is not prescribed. Node 0 belongs to R1,
        // so this entry tells which ring's period is printed first.
        const bool r1First = record.sccNodeIndex[0] == 0;
        const std::string k1 = std::to_string(c.t1) + "/" + std::to_string(c.n1);
        const std::string k2 = std::to_string(c.t2) + "/" + std::to_string(c.n2);
        std::string weights;
        for (const char *vector : {"initial", "current"}) {
            weights += std::string(vector) + "WeightsExecution.size() = " + std::to_string(c.n1 + c.n2) + "\n";
            for (int i = 0; i < c.n1 + c.n2; ++i)
                weights += std::string(vector) + "Weight[" + std::to_string(i) + "] = " + std::to_string(c.weight) +
                           "\n";
        }
        const std::string tail = " KPeriod " + (r1First ? k1 : k2) + "\n KPeriod " + (r1First ? k2 : k1) + "\n" +
                                 c.periods + "weights[i] " + std::to_string(c.weight) + "\nweights[i] " +
                                 std::to_string(c.weight) + "\n" + weights;
        const std::string head = "Graph conversion done\nThere is 2 SCCs \n"
                                 "The graph contains at least a DAG of sccs\n"
                                 "Pure ASAP firing rule does not work - need Uniform SDF abstraction\n";
        // Only the beginning and the end of the trace are fixed; whatever is printed between them
        // may vary.
        const std::string trace = out.text();
        EXPECT_EQ(trace.substr(0, head.size()), head);
        // Stops here if the trace is too short, since the unsigned subtraction below would wrap.
        ASSERT_GE(trace.size(), tail.size());
        EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail);
        EXPECT_EQ(f.graph.initialWeightsExecution, std::vector<unsigned int>(c.n1 + c.n2, c.weight));
        EXPECT_EQ(f.graph.currentWeightsExecution, f.graph.initialWeightsExecution);
        EXPECT_EQ(f.graph.firingMode, 2);
    }
}

TEST(GraphPreSimulation, KeepsTheWeightsWhenNoHyperperiodExists)
{
    struct Case {
        const char *name;
        unsigned int t1;
        unsigned int t2;
        std::string error; // after "Pre-simulation: SCC <s>: "
    };
    // The second row passes the limit narrowly: 65537 and 65539 share no factor, so their least
    // common multiple is their product, 4295229443, while 2^32 is 4294967296.
    const Case cases[] = {
        {"a token-free critical circuit", 0, 1, "a critical circuit holds no token, the hyperperiod is undefined"},
        // lcm(65537, 65539) > 2^32
        {"tokens beyond 32 bits", 65537, 65539, "the token count of a hyperperiod does not fit in 32 bits"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GraphFixture<GraphMG> f;
        const auto r1 = ring(f, 2, c.t1);
        const auto r2 = ring(f, 2, c.t2);
        f.connect(r1[0], r2[0], 0);
        // One weight for each of the four nodes, so a partial update before the failure is
        // detected would be visible.
        f.graph.currentWeightsExecution = {3, 3, 3, 3};
        const StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        f.graph.preSimulation();
        const std::string text = err.text();
        // The component number that follows is not checked, because either ring may be numbered
        // first.
        EXPECT_EQ(text.substr(0, 20), "Pre-simulation: SCC ");
        EXPECT_NE(text.find(": " + c.error + "; weights and firing mode unchanged\n"), std::string::npos);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
        EXPECT_EQ(f.graph.firingMode, 0);
        EXPECT_EQ(f.graph.currentWeightsExecution, (std::vector<unsigned int>{3, 3, 3, 3}));
        EXPECT_TRUE(f.graph.initialWeightsExecution.empty());
    }
}

/// The most tokens that the arc between the rings holds over steps
/// [from, to).
unsigned int peakBetweenRings(GraphFixture<GraphMG> &f, int from, int to)
{
    unsigned int peak = 0;
    // The graph is not reset, so a second call continues from the state the first one reached.
    // Steps before from are carried out but left out of the peak.
    for (int step = 0; step < to; ++step) {
        f.graph.step(false);
        if (step >= from)
            peak = std::max(peak, f.graph.arcs.back()->tokens());
    }
    return peak;
}

TEST(GraphPreSimulation, WeightedFiringKeepsThePlacesBetweenRingsBounded)
{
    // R1 fires every 2 steps, R2 every 3: under ASAP the arc between them
    // gains a token every 6 steps.
    GraphFixture<GraphMG> asap;
    ringIntoRing(asap, 2, 1, 3, 1);
    const unsigned int asapEarly = peakBetweenRings(asap, 0, 60);
    const unsigned int asapLate = peakBetweenRings(asap, 0, 60);
    // The gain of one token every 6 steps adds about 10 over the second 60 steps. Asking for more
    // than 5 leaves room for fluctuation within a window.
    EXPECT_GT(asapLate, asapEarly + 5);

    GraphFixture<GraphMG> weighted;
    ringIntoRing(weighted, 2, 1, 3, 1);
    {
        // The inner scope ends the capture right after pre-simulation, before any stepping.
        const StreamCapture out(std::cout);
        weighted.graph.preSimulation();
    }
    ASSERT_EQ(weighted.graph.firingMode, 2);
    const unsigned int weightedEarly = peakBetweenRings(weighted, 0, 60);
    // These 600 steps follow directly on the first 60. An equal peak over a stretch ten times as
    // long shows that the arc no longer accumulates tokens.
    EXPECT_EQ(peakBetweenRings(weighted, 0, 600), weightedEarly);
    EXPECT_LE(weightedEarly, 1u);
}

} // namespace
