/*
 * Checks BinaryWord, a sequence of true and false letters, against small tables of words written
 * out by hand and against slow reference computations. The tables build words through w and
 * compare them as text, so a failure shows readable letters. Rotation, least rotation and schedule
 * listing are also run on generated words, where a direct definition or an exhaustive search
 * supplies the expected answer. The random generators use fixed seeds, so a failing word comes
 * back on every run. Many rows pin what happens on empty words, mismatched lengths and
 * out-of-range arguments, which mostly yield an empty word.
 */
#include "model/BinaryWord.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

BinaryWord w(const std::string &text) { return BinaryWord(text); }

TEST(BinaryWord, ReadsOneLetterPerCharacter)
{
    // Both t and 1 are read as true, and the other characters here, including x, as false. Each
    // character gives exactly one letter, so t1f0x becomes 11000.
    EXPECT_EQ(w("t1f0x").toString(), "11000");
    EXPECT_EQ(w("").toString(), "");
    BinaryWord word("111");
    // Reading a new text replaces the old letters instead of appending to them: 111 followed by 10
    // leaves two letters, not five.
    word.fromString("10");
    EXPECT_EQ(word.toString(), "10");
}

TEST(BinaryWord, CountsAndFindsLetters)
{
    const BinaryWord word("0101");
    EXPECT_EQ(word.occOfTrue(), 2u);
    EXPECT_EQ(word.occOfFalse(), 2u);
    EXPECT_EQ(BinaryWord().occOf(true), 0u);
    // The argument counts occurrences from 1 while the result is a position from 0. In 0101 the
    // second true letter sits at index 3. Occurrence 0, or one beyond the number of such letters,
    // gives -1.
    EXPECT_EQ(word.indexOfTrue(2), 3);
    EXPECT_EQ(word.indexOfTrue(1), 1);
    EXPECT_EQ(word.indexOfTrue(0), -1);
    EXPECT_EQ(word.indexOfFalse(3), -1);
    EXPECT_EQ(BinaryWord().indexOfTrue(1), -1);
    EXPECT_TRUE(word.sameSize(w("1111")));
    EXPECT_FALSE(word.sameSize(w("111")));
}

// A letter at index i weighs 2 to the power i, so 01 is 2 and 10 is 1, which makes 01 the greater
// word even though it sorts first as text. Likewise 110 is 3 and 011 is 6. Words of different
// length are neither equal, less nor greater, so two failed order tests do not prove equality.
TEST(BinaryWord, ComparesAsNumbersWithTheLastLetterMostSignificant)
{
    struct Case {
        const char *a, *b;
        bool equal, less, greater;
    };
    const Case cases[] = {
        {"01", "10", false, false, true},
        {"10", "01", false, true, false},
        {"110", "011", false, true, false},
        {"10", "100", false, false, false},
        {"", "", true, false, false},
        {"101", "101", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(w(c.a) == w(c.b), c.equal);
        EXPECT_EQ(w(c.a) < w(c.b), c.less);
        EXPECT_EQ(w(c.a) > w(c.b), c.greater);
    }
}

// The word the builders are called on is empty and contributes nothing; the results follow from
// the two arguments alone. For a below b, the smooth builders first reduce the fraction, so 2 out
// of 4 yields the two letters of 1 out of 2, while max and min keep the full length b. The min
// variants put their true letters late and the max variants early. A first argument above the
// second gives an empty word.
TEST(BinaryWord, BuildsRegularWords)
{
    const BinaryWord any;
    struct Case {
        const char *name;
        BinaryWord result;
        const char *expected;
    };
    const Case cases[] = {
        {"smoothMin(2,4)", any.smoothMin(2, 4), "01"},
        {"smoothMax(2,4)", any.smoothMax(2, 4), "10"},
        {"smoothMin(1,3)", any.smoothMin(1, 3), "001"},
        {"smoothMax(1,3)", any.smoothMax(1, 3), "100"},
        {"smoothMax(3,4)", any.smoothMax(3, 4), "1110"},
        {"smoothMin(3,4)", any.smoothMin(3, 4), "0111"},
        {"smoothMax(3,3)", any.smoothMax(3, 3), "0"},
        {"smoothMin(3,3)", any.smoothMin(3, 3), "1"},
        {"smoothMin(0,5)", any.smoothMin(0, 5), "0"},
        {"smoothMin(3,2)", any.smoothMin(3, 2), ""},
        {"smoothMin(0,0)", any.smoothMin(0, 0), ""},
        {"smoothMax(0,0)", any.smoothMax(0, 0), ""},
        {"max(2,5)", any.max(2, 5), "11000"},
        {"min(2,5)", any.min(2, 5), "00011"},
        {"max(5,2)", any.max(5, 2), ""},
        {"min(5,2)", any.min(5, 2), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result.toString(), c.expected) << c.name;
}

// For a below b the word covers one period of the reduced fraction. With a = 4 and b = 6 the
// divisor is 2, so three letters with two of them true are expected. The case a = b stays outside
// this rule, which is why the inner loop stops before b.
TEST(BinaryWord, SmoothWordsSpreadTheirLettersOverOnePeriod)
{
    const BinaryWord any;
    for (unsigned int b = 1; b <= 12; ++b)
        for (unsigned int a = 1; a < b; ++a) {
            const unsigned int g = std::gcd(a, b);
            for (const BinaryWord &word : {any.smoothMin(a, b), any.smoothMax(a, b)}) {
                EXPECT_EQ(word.size(), b / g) << a << "/" << b;
                EXPECT_EQ(word.occOfTrue(), a / g) << a << "/" << b;
            }
        }
}

// The end of a subword is exclusive: positions 1 and 2 of 10110 give 01. Packing repeats each
// letter in place, so 10 packed by 2 is 1100. Rotations bring the dropped letters back at the
// other end, whereas shifts fill the gap with the given letter, or with false for the operators.
// Distances wrap at the length: shifting 1100 right by 5 acts like a shift by 1 and gives 0110.
// Empty words need their own rows because no distance can be reduced modulo zero.
TEST(BinaryWord, RearrangesLetters)
{
    BinaryWord word("10110");
    struct Case {
        const char *name;
        BinaryWord result;
        const char *expected;
    };
    const Case cases[] = {
        {"subword(1,3)", word.subword(1, 3), "01"},
        {"subword(0,L)", word.subword(0, 5), ""},
        {"subword(3,3)", word.subword(3, 3), ""},
        {"subword(0,4)", word.subword(0, 4), "1011"},
        {"concat", w("10").concat(w("011")), "10011"},
        {"pack(2)", w("10").pack(2), "1100"},
        {"pack(0)", w("10").pack(0), ""},
        {"lrot(1)", w("1100").lrot(1), "1001"},
        {"rrot(1)", w("1100").rrot(1), "0110"},
        {"rrot(1) of 100", w("100").rrot(1), "010"},
        {"lrot(5) of 100", w("100").lrot(5), "010"},
        {"lrot(-1)", w("1100").lrot(-1), "0110"},
        {"rrot(-1)", w("1100").rrot(-1), "1001"},
        {"rsh(1,true)", w("1100").rsh(1, true), "1110"},
        {"lsh(1,true)", w("1100").lsh(1, true), "1001"},
        {">>5", w("1100") >> 5, "0110"},
        {"<<1", w("1100") << 1, "1000"},
        {"lrot of empty", BinaryWord().lrot(3), ""},
        {"rrot of empty", BinaryWord().rrot(3), ""},
        {"rsh of empty", BinaryWord().rsh(3, true), ""},
        {"lsh of empty", BinaryWord().lsh(3, true), ""},
        {">> of empty", BinaryWord() >> 1, ""},
        {"<< of empty", BinaryWord() << 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result.toString(), c.expected) << c.name;
    EXPECT_EQ(word.toString(), "10110") << "operations never change their operand";
}

// Compares every letter with the index formula for distances up to two full turns either way, so
// negative and wrapping distances are both covered.
TEST(BinaryWord, RotationsMatchTheirDefinition)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        BinaryWord word;
        // The length stays a signed int because it is combined with negative distances below; an
        // unsigned length would turn those into huge values.
        const int length = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i)
            word.push_back(random() % 2);
        for (int n = -2 * length; n <= 2 * length; ++n) {
            const BinaryWord left = word.lrot(n);
            // The remainder in C++ keeps the sign of the dividend, so the length is added before
            // reducing again. For length 5 and n = -7 the first remainder is -2, and the result is
            // 3, a valid left rotation.
            const int r = ((n % length) + length) % length;
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(left[i], word[(i + r) % length]) << word.toString() << " lrot " << n;
            // With lrot verified letter by letter, rrot only has to agree with the opposite left
            // rotation.
            EXPECT_EQ(word.rrot(n), word.lrot(-n));
        }
    }
}

TEST(BinaryWord, RecognisesRotations)
{
    // An empty word does not count as a rotation even of itself, so callers cannot use this test
    // as a plain equality check.
    EXPECT_FALSE(BinaryWord().isEquivalentModuloRotation(BinaryWord()));
    EXPECT_TRUE(w("0011").isEquivalentModuloRotation(w("1001")));
    EXPECT_TRUE(w("0101").isEquivalentModuloRotation(w("1010")));
    // Equal length and equal numbers of true letters are not enough: no rotation of 0011 separates
    // its two neighbouring ones.
    EXPECT_FALSE(w("0011").isEquivalentModuloRotation(w("0101")));
    EXPECT_FALSE(w("001").isEquivalentModuloRotation(w("0001")));
}

TEST(BinaryWord, LeastRotationIsTheSmallestOfAllRotations)
{
    EXPECT_EQ(BinaryWord().leastRotation().toString(), "");
    std::mt19937 random(8);
    for (int round = 0; round < 500; ++round) {
        BinaryWord word;
        // The length is drawn once, in the loop's initializer, and then counted down to zero,
        // giving 1 to 12 letters. About a third of them are true.
        for (unsigned int length = 1 + random() % 12; length > 0; --length)
            word.push_back(random() % 3 == 0);
        // Plain lexicographic order of the letters, not the word's own
        // numeric order.
        using Letters = std::vector<bool>;
        BinaryWord least = word;
        // Starts at 1 because the unrotated word is already the first candidate; trying every
        // remaining rotation makes the result a true minimum.
        for (int r = 1; r < static_cast<int>(word.size()); ++r) {
            const BinaryWord rotated = word.lrot(r);
            // The casts select the comparison of std::vector<bool>. The word's own operator would
            // disagree: it ranks 10 below 01, while letter order puts 01 first.
            if (static_cast<const Letters &>(rotated) < static_cast<const Letters &>(least))
                least = rotated;
        }
        EXPECT_EQ(word.leastRotation().toString(), least.toString()) << word.toString();
    }
}

// The flag tells whether a further arrangement existed. Past the last one, 1100, the step wraps
// around to the first, 0011, and reports false, so a loop has to test the flag and not the word.
TEST(BinaryWord, StepsThroughPermutations)
{
    auto next = w("0011").next_permutation();
    EXPECT_TRUE(next.first);
    EXPECT_EQ(next.second.toString(), "0101");
    auto last = w("1100").next_permutation();
    EXPECT_FALSE(last.first);
    EXPECT_EQ(last.second.toString(), "0011");
    auto prev = w("0101").prev_permutation();
    EXPECT_TRUE(prev.first);
    EXPECT_EQ(prev.second.toString(), "0011");
}

std::vector<std::string> texts(const std::vector<BinaryWord> &words)
{
    std::vector<std::string> out;
    for (const auto &word : words)
        out.push_back(word.toString());
    return out;
}

// Only the length and the number of true letters matter, so 0110 need not appear in its own
// result. Its six arrangements fall into the four rotations of 0011 and the two of 0101. Each
// class is listed by its lexicographically least member, in ascending order. An empty word has one
// schedule, itself empty.
TEST(BinaryWord, ListsOneSchedulePerRotationClass)
{
    EXPECT_EQ(texts(w("0110").getAllSchedules()), (std::vector<std::string>{"0011", "0101"}));
    EXPECT_EQ(texts(w("111").getAllSchedules()), (std::vector<std::string>{"111"}));
    EXPECT_EQ(texts(BinaryWord().getAllSchedules()), (std::vector<std::string>{""}));
    EXPECT_EQ(texts(w("100100").getAllSchedules()), (std::vector<std::string>{"000011", "000101", "001001"}));
}

// The plain search: test every arrangement against each representative so far.
std::vector<std::string> schedulesByPairwiseSearch(const BinaryWord &word)
{
    // Starts from the arrangement with all false letters first, the smallest one, so stepping
    // forward reaches every arrangement before the flag turns false. It also makes the first
    // member met of each class its least rotation, which is the one getAllSchedules lists.
    BinaryWord working = word.min(word.occOfTrue(), static_cast<unsigned int>(word.size()));
    std::vector<BinaryWord> list{working};
    for (auto step = working.next_permutation(); step.first; step = step.second.next_permutation()) {
        bool known = false;
        for (const auto &representative : list)
            known = known || step.second.isEquivalentModuloRotation(representative);
        if (!known)
            list.push_back(step.second);
    }
    return texts(list);
}

TEST(BinaryWord, ScheduleListEqualsThePairwiseSearch)
{
    for (unsigned int length = 1; length <= 10; ++length)
        for (unsigned int ones = 0; ones <= length; ++ones) {
            // The input is the largest arrangement while the reference search begins at the
            // smallest, so the listing may not rely on being handed a sorted word.
            const BinaryWord word = BinaryWord().max(ones, length);
            EXPECT_EQ(texts(word.getAllSchedules()), schedulesByPairwiseSearch(word)) << word.toString();
        }
}

// With on, each true letter of the left word takes the next letter of the right one: the ones of
// 0110 take 1 and then 0, giving 0100. The right word must therefore be as long as the left has
// true letters, which also lets 000 pair with an empty word. With when, the right word selects
// positions, so both lengths must match: 0110 picks letters 1 and 2 of 1011, giving 01.
TEST(BinaryWord, SamplesWithOnAndWhen)
{
    EXPECT_EQ(w("0110").on(w("10")).toString(), "0100");
    EXPECT_EQ(w("0110").on(w("1")).toString(), "");
    EXPECT_EQ(w("000").on(BinaryWord()).toString(), "000");
    EXPECT_EQ(w("1011").when(w("0110")).toString(), "01");
    EXPECT_EQ(w("1011").when(w("011")).toString(), "");
    EXPECT_EQ(BinaryWord().when(BinaryWord()).toString(), "");
}

TEST(BinaryWord, AppliesLetterWiseOperators)
{
    using Op = std::function<BinaryWord(const BinaryWord &, const BinaryWord &)>;
    struct Case {
        const char *name;
        Op op;
        const char *expected; // for 0011 op 0101
    };
    const Case cases[] = {
        {"+", [](auto &a, auto &b) { return a + b; }, "0110"},
        {"*", [](auto &a, auto &b) { return a * b; }, "0001"},
        {"^", [](auto &a, auto &b) { return a ^ b; }, "0110"},
        {"&", [](auto &a, auto &b) { return a & b; }, "0001"},
        {"|", [](auto &a, auto &b) { return a | b; }, "0111"},
        {"nxor", [](auto &a, auto &b) { return a.nxor(b); }, "0110"},
        {"nand", [](auto &a, auto &b) { return a.nand(b); }, "0110"},
        {"nor", [](auto &a, auto &b) { return a.nor(b); }, "1111"},
    };
    // The operands 0011 and 0101 meet in all four letter pairs, so an expected word reads as a
    // truth table for 00, 01, 10 and 11. Words of different length give an empty word instead of
    // being cut or padded.
    for (const auto &c : cases) {
        EXPECT_EQ(c.op(w("0011"), w("0101")).toString(), c.expected) << c.name;
        EXPECT_EQ(c.op(w("0011"), w("010")).toString(), "") << c.name << " length mismatch";
        EXPECT_EQ(c.op(BinaryWord(), BinaryWord()).toString(), "") << c.name << " empty";
    }
    EXPECT_EQ(w("10").nor(w("00")).toString(), "11");
    EXPECT_EQ(w("10").nxor(w("11")).toString(), "01");
}

TEST(BinaryWord, CopiesAndAssignsLetters)
{
    BinaryWord a("101");
    BinaryWord b(a);
    b.push_back(true);
    EXPECT_EQ(a.toString(), "101");
    a = b;
    EXPECT_EQ(a.toString(), "1011");
    // Assigning through a second reference exercises self-assignment, where clearing the target
    // before copying would lose the letters.
    const BinaryWord &same = a;
    a = same;
    EXPECT_EQ(a.toString(), "1011");
}

} // namespace
