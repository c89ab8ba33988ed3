/*
 * Exercises the storage that CompactState gives a state whose vectors live in shared, constant
 * parts. A minimal state with two parts is compared, hashed, measured and made to share parts with
 * another state. The tests keep two notions apart: equality goes by the values a part holds, while
 * sharing and byte counts go by which allocation a pointer refers to. A missing part means the
 * same as an empty one.
 */
#include "model/CompactState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace {

/// The smallest state: the tokens and one more part.
struct TwoPartState : CompactState<TwoPartState> {
    bool operator==(const TwoPartState &other) const { return sameParts(other); }

    Part other;

    // Lists the parts as member pointers, so generic code can visit them on any state of this
    // type. The pointer to the inherited tokens converts to one of the derived type.
    static constexpr std::array<Part TwoPartState::*, 2> parts()
    {
        return {&TwoPartState::tokens, &TwoPartState::other};
    }
};

using Values = TwoPartState::Values;
using Part = TwoPartState::Part;

/// A part of its own holding the values, or none.
Part partOf(const std::optional<Values> &values)
{
    // Every call with values allocates a new vector, so two parts with equal contents still have
    // different addresses. The sharing tests depend on that. No value gives a null pointer, which
    // differs from a pointer to an empty vector.
    return values ? std::make_shared<const Values>(*values) : nullptr;
}

TwoPartState stateOf(const std::optional<Values> &tokens, const std::optional<Values> &other)
{
    TwoPartState state;
    state.tokens = partOf(tokens);
    state.other = partOf(other);
    return state;
}

// Counts the vector object and its reserved heap space, so capacity is used and not size. The part
// must not be null.
std::size_t bytesOf(const Part &part) { return sizeof(Values) + part->capacity() * sizeof(unsigned int); }

TEST(CompactState, StatesAreEqualExactlyWhenEveryPartHoldsTheSameValues)
{
    struct Case {
        const char *name;
        TwoPartState a;
        TwoPartState b;
        bool equal;
    };
    // The second and third rows require null and empty parts to hash alike. The last row holds 1,
    // 2 in both states when the parts are read in sequence, so the hash has to reflect where one
    // part ends.
    const Case cases[] = {
        {"same values in parts of their own", stateOf(Values{1, 2}, Values{3}), stateOf(Values{1, 2}, Values{3}), true},
        {"no part reads as an empty one", stateOf(Values{1}, std::nullopt), stateOf(Values{1}, Values{}), true},
        {"no parts at all", stateOf(std::nullopt, std::nullopt), stateOf(Values{}, Values{}), true},
        {"other tokens", stateOf(Values{1, 2}, Values{3}), stateOf(Values{2, 1}, Values{3}), false},
        {"other second part", stateOf(Values{1, 2}, Values{3}), stateOf(Values{1, 2}, Values{4}), false},
        {"one place more", stateOf(Values{1}, Values{3}), stateOf(Values{1, 0}, Values{3}), false},
        {"the same values split otherwise", stateOf(Values{1, 2}, Values{}), stateOf(Values{1}, Values{2}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing in both directions checks that equality is symmetric, notably when just one
        // side has a null part.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        // Unequal states may share a hash in general, but a hash that lets
        // any of these meet would file most states of a run together.
        EXPECT_EQ(c.a.hash() == c.b.hash(), c.equal);
    }
}

TEST(CompactState, ShareOrCopyKeepsOnePartPerValues)
{
    const Part earlier = partOf(Values{4, 5});
    // Comparing two shared pointers compares addresses, so this demands the earlier allocation
    // itself and not an equal copy.
    EXPECT_EQ(TwoPartState::shareOrCopy(Values{4, 5}, earlier), earlier);
    const Part changed = TwoPartState::shareOrCopy(Values{4, 6}, earlier);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(*changed, (Values{4, 6}));
    EXPECT_EQ(*earlier, (Values{4, 5})) << "a stored part never changes";
    // Empty values become a null part even when an earlier part is on offer, so storing nothing
    // takes no allocation.
    EXPECT_EQ(TwoPartState::shareOrCopy(Values{}, earlier), nullptr);
    EXPECT_EQ(*TwoPartState::shareOrCopy(Values{7}, nullptr), Values{7});
}

TEST(CompactState, ByteSizeCountsOnlyThePartsNotSharedWithCountedStates)
{
    const TwoPartState first = stateOf(Values{1, 2, 3}, Values{9, 9});
    TwoPartState next = stateOf(Values{3, 2, 1}, std::nullopt);
    // Copying the pointer makes both states own the same second part. The state named unrelated
    // holds the same values as next but in allocations of its own.
    next.other = first.other;
    const TwoPartState unrelated = stateOf(Values{3, 2, 1}, Values{9, 9});

    // Null entries in the list of counted states are permitted and contribute nothing to share
    // with.
    EXPECT_EQ(first.byteSize({nullptr}), sizeof(TwoPartState) + bytesOf(first.tokens) + bytesOf(first.other));
    EXPECT_EQ(next.byteSize({nullptr, &unrelated}), sizeof(TwoPartState) + bytesOf(next.tokens) + bytesOf(next.other))
        << "equal values in parts of their own are counted";
    EXPECT_EQ(next.byteSize({&first}), sizeof(TwoPartState) + bytesOf(next.tokens));
    EXPECT_EQ(TwoPartState().byteSize({}), sizeof(TwoPartState));

    // Equal parts are exchanged for those of the other state. Afterwards both parts of next belong
    // to unrelated, so only the size of the state object itself remains to be counted.
    next.shareParts(unrelated);
    EXPECT_EQ(next.tokens, unrelated.tokens);
    EXPECT_EQ(next.other, unrelated.other);
    EXPECT_EQ(next.byteSize({&first, &unrelated}), sizeof(TwoPartState));
}

} // namespace
