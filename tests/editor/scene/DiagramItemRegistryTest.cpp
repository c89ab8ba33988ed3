/*
 * Runs one random sequence of additions, single removals and bulk removals through the registry
 * and a plain vector, then compares the two after each step. The vector is the model for order,
 * duplicates, first positions and absent entries.
 */
#include "scene/DiagramItemRegistry.h"

#include "scene/DiagramItemRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

/// The registry against a plain vector that erases at once: after every
/// step the list, the first positions and the lookups by graphics item agree,
/// whether the removed entries are still gaps or already closed.
TEST(DiagramItemRegistry, RemovalsKeepOrderPositionsAndLookupsOfAPlainList)
{
    std::array<DiagramItemRect, 5> rects;
    // Null is a legal entry for add(), removeFirst() and indexOf(), so it is drawn like the rects;
    // removeAll() and the lookups through graphicsItem() leave it out.
    std::vector<DiagramItem *> pool{nullptr};
    for (DiagramItemRect &rect : rects)
        pool.push_back(&rect);

    DiagramItemRegistry registry;
    std::vector<DiagramItem *> expected;
    // A fixed seed repeats the same sequence in each run, so a reported step number leads back to
    // the same state.
    std::mt19937 random(13);
    for (int step = 0; step < 600; ++step) {
        DiagramItem *item = pool[random() % pool.size()];
        switch (random() % 4) {
        // Half of the draws add, so duplicates build up and removeFirst() and removeAll() have
        // different work to do.
        case 0:
        case 1:
            registry.add(item);
            expected.push_back(item);
            break;
        case 2: {
            registry.removeFirst(item);
            const auto first = std::find(expected.begin(), expected.end(), item);
            if (first != expected.end())
                expected.erase(first);
            break;
        }
        default:
            if (!item)
                break;
            registry.removeAll({item});
            expected.erase(std::remove(expected.begin(), expected.end(), item), expected.end());
        }
        for (DiagramItem *candidate : pool) {
            const auto first = std::find(expected.begin(), expected.end(), candidate);
            ASSERT_EQ(registry.indexOf(candidate), first == expected.end() ? -1 : first - expected.begin())
                << "step " << step;
            if (!candidate)
                continue;
            EXPECT_EQ(registry.contains(candidate), first != expected.end());
            const auto standing = static_cast<std::size_t>(std::count(expected.begin(), expected.end(), candidate));
            EXPECT_EQ(registry.entriesFor(candidate->graphicsItem()).size(), standing);
        }
        ASSERT_EQ(registry.entries(), expected) << "step " << step;
    }
}

} // namespace
