/*
 * Compares ExactRepetitionCounts with a separate solver of the balance equations, which acts as
 * the oracle. Each equation demands that the producer's count times its produced rate equals the
 * consumer's count times its consumed rate. Random systems cover solvable and contradictory rates,
 * and built chains and stars probe the edge of the 64-bit range. Both solvers receive the same
 * equations, translated by oracleEdges, and have to agree on the outcome and on every count.
 */
#include "model/ExactRepetitionCounts.h"

#include "support/BalanceEquations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vaxlor::ExactRepetitionCounts;
using vaxlor::RateEquation;
using Outcome = ExactRepetitionCounts::Outcome;

// Equations refer to nodes by index, so producers and consumers must lie below the node count.
// Nodes without any equation are allowed.
struct System {
    std::size_t nodes;
    std::vector<RateEquation> equations;
};

std::vector<vaxlor::test::BalanceEdge> oracleEdges(const System &system)
{
    std::vector<vaxlor::test::BalanceEdge> edges;
    for (const RateEquation &e : system.equations)
        edges.push_back({e.producer, e.consumer, e.produced, e.consumed});
    return edges;
}

/// Random systems of three sorts, in turn: rates from hidden counts of up to
/// 20 bits (consistent), the same with one rate bumped (mostly not), and
/// small arbitrary rates with zeros and self-loops.
System randomSystem(std::mt19937 &random, int sort)
{
    System system{1 + random() % 12, {}};
    std::vector<std::uint32_t> hidden(system.nodes);
    for (std::uint32_t &x : hidden)
        x = 1 + random() % (1u << 20);
    // Draws from zero up to twice as many equations as nodes, so systems may be unconnected, or
    // may close cycles that can contradict each other.
    const std::size_t count = random() % (2 * system.nodes + 1);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t from = random() % system.nodes, to = random() % system.nodes;
        if (sort == 2) {
            // The elements of a braced list are evaluated from left to right, so the two rates are
            // drawn in a fixed order and a seed always yields the same system.
            system.equations.push_back({from, to, static_cast<std::uint32_t>(random() % 5),
                                        static_cast<std::uint32_t>(random() % 5)});
            continue;
        }
        // Dividing by the common divisor keeps the rates small without altering the balance.
        // Hidden counts 6 and 4 give the rates 2 and 3, and 6 times 2 equals 4 times 3.
        const std::uint32_t divisor = std::gcd(hidden[from], hidden[to]);
        system.equations.push_back({from, to, hidden[to] / divisor, hidden[from] / divisor});
    }
    // The bump contradicts the system only if the first equation lies on a cycle or is a
    // self-loop. Otherwise the counts on one side can absorb it, so the oracle has to decide and
    // not the sort.
    if (sort == 1 && !system.equations.empty())
        ++system.equations.front().produced;
    return system;
}

TEST(ExactRepetitionCounts, AgreeWithTheBalanceEquationOracle)
{
    std::mt19937 random(4099);
    int solved = 0;
    int inconsistent = 0;
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const System system = randomSystem(random, trial % 3);
        const auto expected = vaxlor::test::solveBalanceEquations(system.nodes, oracleEdges(system));
        const ExactRepetitionCounts exact = ExactRepetitionCounts::solve(system.nodes, system.equations);
        // An empty result from the oracle means that no counts satisfy the equations.
        if (!expected) {
            EXPECT_EQ(exact.outcome, Outcome::Inconsistent);
            ++inconsistent;
            continue;
        }
        ASSERT_EQ(exact.outcome, Outcome::Solved);
        EXPECT_EQ(std::vector<unsigned long long>(exact.counts.begin(), exact.counts.end()), *expected);
        ++solved;
    }
    // Lower bounds on both tallies keep the test from passing while hardly ever reaching one of
    // its two branches.
    EXPECT_GT(solved, 150);
    EXPECT_GT(inconsistent, 150);
}

TEST(ExactRepetitionCounts, CountsBeyond64BitsAreTooLarge)
{
    struct Case {
        const char *name;
        System system;
        bool fits;
    };
    // A chain whose place i doubles the count (or halves it) reaches 2^(n-1);
    // a star whose leaves divide the root's count by distinct primes makes
    // the root the product of the primes.
    auto chain = [](std::size_t nodes, std::uint32_t produced, std::uint32_t consumed) {
        System system{nodes, {}};
        // Writing the bound as i + 1 < nodes avoids subtracting from an unsigned count, which
        // would wrap for zero nodes.
        for (std::size_t i = 0; i + 1 < nodes; ++i)
            system.equations.push_back({i, i + 1, produced, consumed});
        return system;
    };
    auto star = [](const std::vector<std::uint32_t> &primes) {
        System system{primes.size() + 1, {}};
        for (std::size_t i = 0; i < primes.size(); ++i)
            system.equations.push_back({0, i + 1, 1, primes[i]});
        return system;
    };
    const std::vector<std::uint32_t> primesTo47 = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
    std::vector<std::uint32_t> primesTo53 = primesTo47;
    primesTo53.push_back(53);
    // A chain of 64 nodes has 63 equations and reaches 2^63, which fits; one more node needs 2^64,
    // one above the largest 64-bit value. Halving puts the large count on the first node instead
    // of the last. The primes up to 47 multiply to about 6.1e17, and the factor 53 lifts that to
    // about 3.3e19, beyond the limit of about 1.8e19.
    const Case cases[] = {
        {"doubling chain up to 2^63", chain(64, 2, 1), true},
        {"doubling chain up to 2^64", chain(65, 2, 1), false},
        {"halving chain from 2^63", chain(64, 1, 2), true},
        {"halving chain from 2^64", chain(65, 1, 2), false},
        {"star of the primes up to 47", star(primesTo47), true},
        {"star of the primes up to 53", star(primesTo53), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ExactRepetitionCounts exact = ExactRepetitionCounts::solve(c.system.nodes, c.system.equations);
        if (!c.fits) {
            EXPECT_EQ(exact.outcome, Outcome::TooLarge);
            // The outcome also carries a node index. It must be valid, but which node is blamed is
            // left open.
            EXPECT_LT(exact.node, c.system.nodes);
            EXPECT_THROW(vaxlor::test::solveBalanceEquations(c.system.nodes, oracleEdges(c.system)),
                         std::overflow_error);
            continue;
        }
        ASSERT_EQ(exact.outcome, Outcome::Solved);
        // The oracle returns an optional, and comparing it with a vector fails when it is empty,
        // so this also requires the oracle to find a solution.
        EXPECT_EQ(std::vector<unsigned long long>(exact.counts.begin(), exact.counts.end()),
                  vaxlor::test::solveBalanceEquations(c.system.nodes, oracleEdges(c.system)));
    }
}

} // namespace
