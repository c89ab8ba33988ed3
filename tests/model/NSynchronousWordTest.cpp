/*
 * Checks binary words made of an initial part and a part in parentheses that repeats for ever, and
 * the scheduler that walks along them. Text is parsed into init and periodic, and the scheduler
 * derives its current letter and index from these two and its step count. Reading does not move
 * the scheduler; only iterate() does.
 */
#include "model/NSynchronousScheduler.h"
#include "model/NSynchronousWord.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

NSynchronousWord parse(const std::string &text)
{
    NSynchronousWord word;
    word.fromString(text);
    return word;
}

TEST(NSynchronousWord, ParsesInitialAndPeriodicParts)
{
    struct Case {
        const char *text, *init, *periodic, *normal;
    };
    // t and f stand for 1 and 0, and other characters are skipped, so 2(3) is empty. A letter
    // after an inner closing parenthesis still belongs to the periodic part, as in 1((0)1).
    // Printing writes the parentheses even around nothing, which lets the result be parsed back to
    // an equal word.
    const Case cases[] = {
        {"0110(10)", "0110", "10", "0110(10)"},
        {"1x0(0 1)", "10", "01", "10(01)"},
        {"10", "10", "", "10()"},
        {"(1)", "", "1", "(1)"},
        {"tf(ft)", "10", "01", "10(01)"},
        {"1((0)1)", "1", "01", "1(01)"},
        {"", "", "", "()"},
        {")(", "", "", "()"},
        {"2(3)", "", "", "()"},
    };
    for (const auto &c : cases) {
        const NSynchronousWord word = parse(c.text);
        EXPECT_EQ(word.init.toString(), c.init) << c.text;
        EXPECT_EQ(word.periodic.toString(), c.periodic) << c.text;
        EXPECT_EQ(word.toString(), c.normal) << c.text;
        EXPECT_EQ(parse(word.toString()), word) << "round trip of " << c.text;
    }
}

TEST(NSynchronousWord, ParsingKeepsTheBaseLetters)
{
    NSynchronousWord word;
    // The word inherits a letter sequence of its own beside init and periodic. The qualified call
    // reaches that one, which the derived fromString must leave alone.
    word.BinaryWord::fromString("111");
    word.fromString("0(1)");
    EXPECT_EQ(word.BinaryWord::toString(), "111");
}

TEST(NSynchronousWord, MeasuresThePeriodicPart)
{
    const NSynchronousWord word = parse("01(101)");
    // The period is the length of 101 and the periodicity its number of ones; the initial 01
    // counts towards neither.
    EXPECT_EQ(word.getPeriod(), 3u);
    EXPECT_EQ(word.getPeriodicity(), 2u);
}

TEST(NSynchronousWord, EqualityComparesPartsWithoutNormalising)
{
    EXPECT_EQ(parse("0(10)"), parse("0(10)"));
    // Both words spell an endless run of ones, yet they differ because their initial parts do.
    EXPECT_FALSE(parse("1(1)") == parse("(1)"));
    NSynchronousWord a = parse("0(1)");
    NSynchronousWord b = a;
    b.BinaryWord::fromString("11");
    EXPECT_EQ(a, b) << "base letters are not compared";
}

// The letter at position p of an ultimately periodic word.
bool letterAt(const NSynchronousWord &word, std::size_t p)
{
    if (p < word.init.size())
        return word.init[p];
    // Needs a periodic part, since the modulo would otherwise divide by zero; the caller skips
    // such words first. In 01(10), position 4 gives (4 - 2) % 2 = 0, the letter 1.
    return word.periodic[(p - word.init.size()) % word.periodic.size()];
}

TEST(NSynchronousWord, CompressInitKeepsTheInfiniteWord)
{
    struct Case {
        const char *text, *after;
        bool moved;
    };
    // An initial letter can go when it equals the last periodic letter, which then moves to the
    // front of the period: 0110(10) becomes 011(01), then 01(10), and stops because 1 and 0
    // differ.
    const Case cases[] = {
        {"0110(10)", "01(10)", true},
        {"1(1)", "(1)", true},
        {"0(1)", "0(1)", false},
        {"01()", "01()", false},
        {"(01)", "(01)", false},
        {"1101(011)", "110(101)", true},
    };
    for (const auto &c : cases) {
        NSynchronousWord word = parse(c.text);
        const NSynchronousWord before = word;
        EXPECT_EQ(word.compressInit(), c.moved) << c.text;
        EXPECT_EQ(word.toString(), c.after) << c.text;
        if (word.periodic.empty())
            continue;
        for (std::size_t p = 0; p < 40; ++p)
            ASSERT_EQ(letterAt(word, p), letterAt(before, p)) << c.text << " at " << p;
    }
}

TEST(NSynchronousScheduler, StepsAcrossTheInitialAndPeriodicParts)
{
    NSynchronousScheduler scheduler;
    scheduler.word = parse("01(10)");
    const bool heads[] = {false, true, true, false, true, false};
    // The index counts within the current part and starts again at 0 on entering the period, while
    // steps keeps growing.
    const unsigned int indexes[] = {0, 1, 0, 1, 0, 1};
    for (unsigned int step = 0; step < 6; ++step) {
        EXPECT_EQ(scheduler.steps, step);
        EXPECT_EQ(scheduler.getHead(), heads[step]) << "step " << step;
        EXPECT_EQ(scheduler.getHead(), heads[step]) << "getHead does not move the cursor";
        EXPECT_EQ(scheduler.getIndex(), indexes[step]) << "step " << step;
        scheduler.iterate();
    }
    EXPECT_EQ(scheduler.toString(), "01(10)");
}

TEST(NSynchronousScheduler, WordWithoutPeriodicPartReadsFalseAndReports)
{
    NSynchronousScheduler scheduler;
    // The initial 1 is not read even at step 0: an empty period makes every read false, wherever
    // the cursor stands.
    scheduler.word = parse("1()");
    for (unsigned int step = 0; step < 3; ++step) {
        vaxlor::test::StreamCapture err(std::cerr);
        EXPECT_FALSE(scheduler.getHead());
        EXPECT_EQ(err.text(), "Error in bool NSynchronousScheduler::getHead()\nNo periodic word, returning 0\n");
        EXPECT_EQ(scheduler.getIndex(), 0u) << "no division by an empty period at step " << step;
        scheduler.iterate();
    }
}

TEST(NSynchronousScheduler, StartsAtTheBeginningOfAnEmptyWord)
{
    const NSynchronousScheduler scheduler;
    EXPECT_EQ(scheduler.steps, 0u);
    EXPECT_EQ(scheduler.getIndex(), 0u);
    EXPECT_EQ(scheduler.toString(), "()");
}

} // namespace
