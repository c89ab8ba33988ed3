/*
 * Checks how `computeCost()` turns the periodic part of `source` into that of `target` by moving
 * letters from its front to its back, with `cost` as the number of moves and `transform` as the
 * letters moved. Records are built from schedule texts or from random words, and the fixed answers
 * are backed by a rotation done one letter at a time. Failure is told by the return value, and the
 * record must then keep its earlier contents.
 */
#include "analysis/DepthCluster_Cost.h"

#include "support/ScheduleText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using namespace vaxlor::test;

DepthCluster_Cost record(const std::string &source, const std::string &target)
{
    DepthCluster_Cost r;
    r.source = schedule(source);
    r.target = schedule(target);
    return r;
}

TEST(DepthCluster_Cost, StartsEmpty)
{
    const DepthCluster_Cost r;
    EXPECT_EQ(r.source.toString(), "()");
    EXPECT_EQ(r.target.toString(), "()");
    EXPECT_EQ(r.cost, 0u);
    EXPECT_EQ(r.targetPosition, 0u);
    EXPECT_TRUE(r.transform.empty());
}

TEST(DepthCluster_Cost, FindsTheLeastRotationOntoTheTarget)
{
    struct Case {
        const char *source, *target;
        unsigned int cost;
        const char *transform;
    };
    // Moving the leading 0 of 0011 to the back gives 0110, hence 1 and "0". The way back takes
    // three moves, 0110, 1100, 1001, 0011, hence "011". Initial letters play no part in the cost.
    const Case cases[] = {
        {"(0011)", "(0110)", 1, "0"},
        {"(0110)", "(0011)", 3, "011"},
        {"1(0101)", "(0101)", 0, ""},
        {"(0101)", "11(1010)", 1, "0"},
        {"(1)", "(1)", 0, ""},
    };
    for (const auto &c : cases) {
        DepthCluster_Cost r = record(c.source, c.target);
        // A value other than the default shows that the computation leaves the position alone.
        r.targetPosition = 5;
        ASSERT_TRUE(r.computeCost()) << c.source << " -> " << c.target;
        EXPECT_EQ(r.cost, c.cost) << c.source << " -> " << c.target;
        EXPECT_EQ(r.transform.toString(), c.transform) << c.source << " -> " << c.target;
        EXPECT_EQ(r.targetPosition, 5u);
    }
}

TEST(DepthCluster_Cost, RefusesPartsThatAreNoRotationsAndChangesNothing)
{
    const std::pair<const char *, const char *> cases[] = {
        {"(0011)", "(0111)"}, {"(0011)", "(011)"}, {"()", "()"}, {"1()", "(1)"}, {"(1)", "1()"},
    };
    for (const auto &[source, target] : cases) {
        DepthCluster_Cost r = record(source, target);
        // Neither value could come from these cases, so finding them afterwards proves that a
        // refusal writes nothing.
        r.cost = 7;
        r.transform = BinaryWord("11");
        EXPECT_FALSE(r.computeCost()) << source << " -> " << target;
        EXPECT_EQ(r.cost, 7u);
        EXPECT_EQ(r.transform.toString(), "11");
    }
}

// Rotating one letter at a time until the target's part shows up.
std::pair<unsigned int, std::string> rotateLetterByLetter(const BinaryWord &from, const BinaryWord &to)
{
    // Ends only if `to` is a rotation of `from`, so callers must test that first.
    BinaryWord rotated = from, moved;
    while (!(rotated == to)) {
        moved.push_back(rotated.front());
        rotated = rotated.lrot(1);
    }
    return {static_cast<unsigned int>(moved.size()), moved.toString()};
}

TEST(DepthCluster_Cost, CostEqualsRotatingLetterByLetterOnRandomParts)
{
    std::mt19937 random(21);
    for (int round = 0; round < 2000; ++round) {
        DepthCluster_Cost r;
        for (unsigned int length = 1 + random() % 6; length > 0; --length)
            r.source.periodic.push_back(random() & 1u);
        // The shift goes up to 6 while a part may have one letter, so shifts beyond the length
        // occur too.
        r.target.periodic = random() % 4 == 0 ? r.source.periodic.lrot(static_cast<int>(random() % 7))
                                               : r.source.periodic.leastRotation();
        if (random() % 5 == 0)
            r.target.periodic.flip();
        // A flipped target can still be a rotation, so the expected answer is asked for each pair
        // and not assumed.
        const bool rotatable = r.source.periodic.isEquivalentModuloRotation(r.target.periodic);
        ASSERT_EQ(r.computeCost(), rotatable) << r.source.toString() << " -> " << r.target.toString();
        if (!rotatable)
            continue;
        const auto expected = rotateLetterByLetter(r.source.periodic, r.target.periodic);
        EXPECT_EQ(r.cost, expected.first) << r.source.toString() << " -> " << r.target.toString();
        EXPECT_EQ(r.transform.toString(), expected.second) << r.source.toString() << " -> " << r.target.toString();
    }
}

TEST(DepthCluster_Cost, DumpsTheRewriteOnOneLine)
{
    DepthCluster_Cost r = record("1(0011)", "(0110)");
    ASSERT_TRUE(r.computeCost());
    StreamCapture out(std::cout);
    r.dump();
    EXPECT_EQ(out.text(), "DepthCluster_Cost: 1(0011) -> (0110) = 1.0.(0110) COST : 1\n");
}

} // namespace
