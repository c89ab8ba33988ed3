/*
 * Checks the measures taken from circuits: throughput as tokens over arcs, critical circuits,
 * deadlock, token bound and period. Most tests give CircuitRecord one token list per circuit, with
 * one number per arc, and compare the results row by row. The counting test sets the graph pointer
 * and arc table by hand instead, since the pointer decides which table and which count are read.
 */
#include "analysis/Equalization.h"
#include "model/GraphLID.h"
#include "model/GraphMGCapacity.h"
#include "model/PlaceCapacity.h"

#include "CircuitRecord.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using vaxlor::test::CircuitRecord;
using vaxlor::test::StreamCapture;
using Tokens = std::vector<std::vector<unsigned int>>;
using CountPair = Equalization::CountPair;

TEST(EqualizationThroughput, TakesTheFirstCircuitOfLeastTokensPerArc)
{
    struct Case {
        const char *name;
        Tokens circuits;
        CountPair critical;
        std::vector<std::size_t> criticalCircuits;
    };
    // The pair is the first least circuit as it stands, not reduced: 1 / 2 comes before 2 / 4, and
    // both are critical. Among token-free circuits 0 / 3 comes first, and 0 / 1 is critical as
    // well.
    const Case cases[] = {
        {"no circuit", {}, {0, 0}, {}},
        {"equal ratios keep the first", {{1, 0}, {2, 0, 0, 0}}, {1, 2}, {0, 1}},
        {"a slower later circuit", {{2, 0, 0}, {1, 0}}, {1, 2}, {1}},
        {"token-free circuits", {{1, 1}, {0, 0, 0}, {1}, {0}}, {0, 3}, {1, 3}},
        // 2 x 2147483649 wraps to 2 in 32 bits, which would look below 3 x 1.
        {"products beyond 32 bits", {{2, 1}, {2147483649u}}, {3, 2}, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CircuitRecord f(c.circuits);
        EXPECT_EQ(f.record.throughput(f.record.circuits), c.critical);
        Equalization::CircuitList expected;
        for (std::size_t i : c.criticalCircuits)
            expected.push_back(f.record.circuits[i]);
        EXPECT_EQ(f.record.findCriticalCircuits(f.record.circuits), expected);
    }
}

TEST(EqualizationThroughput, FlagsCircuitsWithoutTokensAndBoundsTheTokens)
{
    struct Case {
        const char *name;
        Tokens circuits;
        bool deadlockFree;
        std::vector<bool> live;
        unsigned int kSafety;
    };
    // A circuit is live when it holds a token, and one without tokens is enough to lose deadlock
    // freedom. The bound is the largest count: 3, 5 and 2 + 3 give 5. With no circuit at all the
    // record is deadlock free and the bound is 0.
    const Case cases[] = {
        {"no circuit", {}, true, {}, 0},
        {"two token-free circuits", {{1, 1}, {0, 0, 0}, {1}, {0}}, false, {true, false, true, false}, 2},
        {"every circuit live", {{3}, {5}, {2, 3}}, true, {true, true, true}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CircuitRecord f(c.circuits);
        const auto [deadlockFree, live] = f.record.deadlockFreeness();
        EXPECT_EQ(deadlockFree, c.deadlockFree);
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(f.record.Ksafety(), c.kSafety);
    }
}

TEST(EqualizationThroughput, GivesThePeriodOfWholeCriticalRounds)
{
    struct Case {
        const char *name;
        Tokens circuits;
        unsigned int firings;
        unsigned int period;
    };
    // 4 firings at 2 tokens a round are 2 rounds of 3 arcs, so the period is 6. 3 firings would be
    // one and a half rounds, which gives 0.
    const Case cases[] = {
        {"two rounds of 2 tokens on 3 arcs", {{2, 0, 0}, {3, 0, 0}}, 4, 6},
        {"not a whole round", {{2, 0, 0}}, 3, 0},
        {"no firing", {{2, 0, 0}}, 0, 0},
        {"token-free critical circuit", {{0, 0}, {1}}, 5, 0},
        {"no circuit", {}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CircuitRecord f(c.circuits);
        EXPECT_EQ(f.record.period(c.firings), c.period);
    }
}

TEST(EqualizationThroughput, RefusesAPeriodBeyond32Bits)
{
    CircuitRecord f({{1, 0, 0}});
    StreamCapture err(std::cerr);
    // One token on 3 arcs makes the period 2147483648 x 3 = 6442450944.
    EXPECT_EQ(f.record.period(2147483648u), 0u);
    EXPECT_EQ(err.text(), "Period of 2147483648 firings does not fit in 32 bits\n");
}

TEST(EqualizationThroughput, CountsTheTokensThatTheKindMeasures)
{
    // A relay station counts its current tokens, a place its initial ones.
    GraphLID lid;
    RelayStation station;
    station.initialTokens = 2;
    station.tokens = 1;
    Equalization lidRecord;
    lidRecord.graphLID = &lid;
    // The same station stands in both entries, so the current tokens give 1 + 1 = 2, while the
    // initial ones would give 4.
    lidRecord.arcsRelayStation = {&station, &station};
    EXPECT_EQ(lidRecord.countTokensCircuit({{0, 0}, {1, 1}}), 2u);

    GraphMGCapacity mgCapacity;
    PlaceCapacity place;
    place.setInitialTokens(3);
    place.setTokens(0);
    Equalization capacityRecord;
    capacityRecord.graphMGCapacity = &mgCapacity;
    capacityRecord.arcsPlaceCapacity = {&place};
    EXPECT_EQ(capacityRecord.countTokensCircuit({{0, 0}}), 3u);

    Equalization unbuilt;
    unbuilt.arcsPlaceCapacity = {&place};
    // The table is filled, but no graph pointer selects it, so nothing is counted.
    EXPECT_EQ(unbuilt.countTokensCircuit({{0, 0}}), 0u);
    EXPECT_EQ(capacityRecord.countTokensCircuit({}), 0u);
}

TEST(EqualizationThroughput, DumpsOneLinePerCriticalCircuit)
{
    CircuitRecord f({{0, 0, 0, 0, 0, 1, 0}});
    // Arc numbers index the tokens above, where only arc 5 holds one. The list need not match the
    // record's own circuits.
    const Equalization::CircuitList list{{{2, 5}, {3, 6}}, {{0, 0}}};
    StreamCapture out(std::cout);
    f.record.dumpCriticalCircuitsArcs(list);
    EXPECT_EQ(out.text(), "Critical circuit 0 Node 2 Arc 5 Node 3 Arc 6 Throughput 1 / 2\n"
                          "Critical circuit 1 Node 0 Arc 0 Throughput 0 / 1\n");
}

} // namespace
