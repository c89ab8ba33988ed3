/*
 * Checks that PointerNumbering hands out numbers from 0 in the order pointers first arrive.
 * Hand-written cases fix the basic answers, then a long random run compares it step by step with
 * an unordered_map holding the expected numbers. The pointers serve purely as keys; what they
 * point to is never read.
 */
#include "support/PointerNumbering.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

using vaxlor::PointerNumbering;

TEST(PointerNumbering, NumbersPointersInTheOrderTheyFirstCome)
{
    int objects[4] = {};
    PointerNumbering numbering;
    // Arrival counts, not address: &objects[2] comes first and gets 0, although it lies behind
    // &objects[0], which gets 1.
    EXPECT_EQ(numbering.add(&objects[2]), 0u);
    EXPECT_EQ(numbering.add(&objects[0]), 1u);
    EXPECT_EQ(numbering.add(&objects[2]), 0u) << "a pointer added again keeps its number";
    EXPECT_EQ(numbering.add(&objects[3]), 2u);
    EXPECT_EQ(numbering.size(), 3u);
    EXPECT_EQ(numbering.find(&objects[0]), 1u);
    EXPECT_EQ(numbering.find(&objects[1]), PointerNumbering::none);
    EXPECT_EQ(numbering.add(nullptr), PointerNumbering::none);
    EXPECT_EQ(numbering.find(nullptr), PointerNumbering::none);
    EXPECT_EQ(numbering.size(), 3u) << "null is never numbered";
}

TEST(PointerNumbering, AgreesWithAMapThroughEveryGrowth)
{
    // Addresses a whole page apart share their low bits, the case that a
    // hash of the plain address would crowd into a few slots.
    struct Case {
        std::size_t stride;
        std::size_t expected;
    };
    for (const Case &c : {Case{1, 0}, Case{4096, 0}, Case{8, 5000}}) {
        SCOPED_TRACE("stride " + std::to_string(c.stride) + ", room for " + std::to_string(c.expected));
        std::vector<char> memory(5000 * c.stride);
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> pick(0, 4999);
        PointerNumbering numbering(c.expected);
        std::unordered_map<const void *, std::size_t> oracle;
        // Steps divisible by 3 look up and the others add, so 6667 finds run among 13333 adds and
        // also meet pointers not added yet, which must give none.
        for (int step = 0; step < 20000; ++step) {
            const void *p = &memory[pick(random) * c.stride];
            if (step % 3 == 0) {
                const auto it = oracle.find(p);
                ASSERT_EQ(numbering.find(p), it == oracle.end() ? PointerNumbering::none : it->second);
                continue;
            }
            // emplace leaves an existing entry alone, so a repeated pointer yields its old number;
            // a new one gets the count before its insertion, 0 for the first.
            const std::size_t next = oracle.size();
            const std::size_t number = oracle.emplace(p, next).first->second;
            ASSERT_EQ(numbering.add(p), number);
        }
        EXPECT_EQ(numbering.size(), oracle.size());
        EXPECT_GT(oracle.size(), 3000u) << "the table must have grown well past its first size";
        for (const auto &[p, number] : oracle)
            EXPECT_EQ(numbering.find(p), number);
    }
}

} // namespace
