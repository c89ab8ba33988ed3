/*
 * Checks how schedules, written as an initial part followed by a periodic part in brackets, are
 * clustered so that equal parts are stored once. A cluster entry pairs a position with a word: the
 * first word with given letters owns them and stays whole, and a later equal word names the
 * owner's position and loses the shared part. Cost is the number of letters left, which shows the
 * gain. The two clusterings are compared with hand-worked cases and, on random lists, with a plain
 * scan over all owners.
 */
#include "analysis/StaticSchedulesClustering.h"

#include "support/ScheduleText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using namespace vaxlor::test;

using Texts = std::vector<std::string>;

TEST(StaticSchedulesClustering, StartsWithAnEmptyScheduleList)
{
    EXPECT_TRUE(StaticSchedulesClustering().schedules.empty());
}

TEST(StaticSchedulesClustering, CountsOneFlipFlopPerLetterOfEachPart)
{
    const StaticSchedulesClustering analysis;
    // The letters are 1 + 2 for the first word and 1 for the second. In the cluster below the
    // positions add nothing: 3 + 1 + 0 = 4.
    EXPECT_EQ(analysis.countCost(schedules({"1(01)", "(1)"})), 4u);
    EXPECT_EQ(analysis.countCost({}), 0u);
    EXPECT_EQ(analysis.countCost(schedules({"101()", "()"})), 3u);
    EXPECT_EQ(analysis.countCostCluster(cluster({{0, "0(01)"}, {0, "1()"}, {1, "()"}})), 4u);
    EXPECT_EQ(analysis.countCostCluster({}), 0u);
}

TEST(StaticSchedulesClustering, LettersOfTheBaseWordCostNothing)
{
    NSynchronousWord word = schedule("1(01)");
    // The qualified call fills the letters that the word has from its base class, which are
    // separate from init and periodic. The cost stays 1 + 2 = 3.
    word.BinaryWord::fromString("11111");
    EXPECT_EQ(StaticSchedulesClustering().countCost({word}), 3u);
}

// One row of a clustering table: the words, the entries as text, and the letters that remain.
struct ClusteringCase {
    const char *behaviour;
    Texts input;
    Texts expected;
    unsigned int cost;
};

void expectClustering(const std::vector<ClusteringCase> &cases, bool wholeWords)
{
    const StaticSchedulesClustering analysis;
    for (const auto &c : cases) {
        const ScheduleList input = schedules(c.input);
        const auto result = wholeWords ? analysis.bruteforceClustering_initialAndPeriodic(input)
                                       : analysis.bruteforceClustering_periodic(input);
        EXPECT_EQ(entryTexts(result), c.expected) << c.behaviour;
        EXPECT_EQ(analysis.countCostCluster(result), c.cost) << c.behaviour;
        // Compares the text again after the call, since the clustering must empty its own copies
        // and not the caller's words.
        EXPECT_EQ(scheduleTexts(input), c.input) << c.behaviour << ": the argument changed";
    }
}

TEST(StaticSchedulesClustering, PeriodicClusteringSharesEqualPeriodicParts)
{
    // Only the periodic part is shared, so a sharer keeps its initial letters: 1(01) becomes 1()
    // at a cost of 3 + 1 + 2 = 6 for the first row. An owner carries position 0 too, so a 0 alone
    // does not tell an owner from a word that shares with position 0.
    expectClustering(
        {
            {"a rotation is not shared", {"0(01)", "1(01)", "(10)"}, {"(0, 0(01))", "(0, 1())", "(0, (10))"}, 6},
            {"without a periodic part nothing is shared", {"10()", "10()"}, {"(0, 10())", "(0, 10())"}, 4},
            {"emptied words of a cluster stay alone", {"0(01)", "()", "()"}, {"(0, 0(01))", "(0, ())", "(0, ())"}, 3},
            {"each sharer names the first owner",
             {"(01)", "1(1)", "0(01)", "11(1)", "(1)"},
             {"(0, (01))", "(0, 1(1))", "(0, 0())", "(1, 11())", "(1, ())"},
             7},
            {"an empty list", {}, {}, 0},
        },
        false);
}

TEST(StaticSchedulesClustering, InitialAndPeriodicClusteringSharesWholeWords)
{
    // Both parts must match, and a sharer then loses both. In the last row 0(01) stays whole
    // beside (01), which costs 2 + 3 + 0 = 5.
    expectClustering(
        {
            {"equal words share", {"0(01)", "1(01)", "1(01)"}, {"(0, 0(01))", "(0, 1(01))", "(1, ())"}, 6},
            {"an owner at position 0 is named 0", {"1(01)", "1(01)"}, {"(0, 1(01))", "(0, ())"}, 3},
            {"without a periodic part nothing is shared", {"10()", "10()"}, {"(0, 10())", "(0, 10())"}, 4},
            {"equal periodic parts alone are not enough", {"(01)", "0(01)", "(01)"}, {"(0, (01))", "(0, 0(01))", "(0, ())"}, 5},
        },
        true);
}

TEST(StaticSchedulesClustering, SharersKeepTheirBaseLetters)
{
    NSynchronousWord sharer = schedule("1(01)");
    sharer.BinaryWord::fromString("110");
    const ScheduleList list{schedule("1(01)"), sharer};
    const StaticSchedulesClustering analysis;
    // Emptying the shared parts must leave the base letters alone, so entry 1 still has the
    // sharer's own 110.
    EXPECT_EQ(analysis.bruteforceClustering_periodic(list)[1].second.BinaryWord::toString(), "110");
    EXPECT_EQ(analysis.bruteforceClustering_initialAndPeriodic(list)[1].second.BinaryWord::toString(), "110");
}

// The owner scan as the clustering is defined: every word is compared with
// every owner found so far.
ScheduleCluster clusterByOwnerScan(const ScheduleList &list, bool wholeWords)
{
    ScheduleCluster result(list.size());
    std::vector<std::pair<unsigned int, NSynchronousWord>> owners;
    for (unsigned int i = 0; i < list.size(); ++i) {
        const NSynchronousWord &word = list[i];
        bool matched = false;
        // At most one owner can match, because a word that matches never becomes an owner itself,
        // so the scan needs no early exit.
        for (const auto &[position, owner] : owners) {
            const bool same = owner.periodic == word.periodic && (!wholeWords || owner.init == word.init);
            // Words without a periodic part never share, even when they are equal. They still
            // enter the owner list, where this test keeps them from matching.
            if (same && !word.periodic.empty()) {
                NSynchronousWord rest = word;
                rest.periodic.clear();
                if (wholeWords)
                    rest.init.clear();
                result[i] = {position, rest};
                matched = true;
            }
        }
        if (!matched) {
            owners.emplace_back(i, word);
            // An owner gets position 0, not its own index.
            result[i] = {0, word};
        }
    }
    return result;
}

BinaryWord randomLetters(std::mt19937 &random, unsigned int maxLength)
{
    BinaryWord letters;
    // The length runs from 0 to maxLength inclusive, so empty parts occur as well.
    for (unsigned int length = random() % (maxLength + 1); length > 0; --length)
        letters.push_back(random() & 1u);
    return letters;
}

TEST(StaticSchedulesClustering, ClusteringsEqualTheOwnerScanOnRandomLists)
{
    const StaticSchedulesClustering analysis;
    for (unsigned int seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        // Taking remainders of the raw generator output gives the same list for a seed with any
        // standard library, so the seed in a failure message is enough to repeat it.
        ScheduleList list(random() % 300);
        for (auto &word : list) {
            // Up to 2 initial letters give 7 choices and up to 3 periodic ones 15, so there are
            // 105 different words. Lists of up to 299 words therefore repeat many of them.
            word.init = randomLetters(random, 2);
            word.periodic = randomLetters(random, 3);
        }
        EXPECT_EQ(entryTexts(analysis.bruteforceClustering_periodic(list)), entryTexts(clusterByOwnerScan(list, false)))
            << "seed " << seed;
        EXPECT_EQ(entryTexts(analysis.bruteforceClustering_initialAndPeriodic(list)),
                  entryTexts(clusterByOwnerScan(list, true)))
            << "seed " << seed;
    }
}

TEST(StaticSchedulesClustering, InitCompressionShortensACopy)
{
    const ScheduleList input = schedules({"0110(10)", "1(1)", "0(1)", "10()"});
    const StaticSchedulesClustering analysis;
    // The end of 0110 equals the periodic 10 and goes; the remaining 01 does not match and stays.
    // A word without a periodic part is left as it is.
    EXPECT_EQ(scheduleTexts(analysis.initCompression(input)), (Texts{"01(10)", "(1)", "0(1)", "10()"}));
    EXPECT_EQ(scheduleTexts(input), (Texts{"0110(10)", "1(1)", "0(1)", "10()"}));
}

TEST(StaticSchedulesClustering, TakesTheWordsOutOfACluster)
{
    // Only the words come back. The positions are dropped, so an emptied word no longer tells what
    // it shared.
    const auto words =
        StaticSchedulesClustering().getSchedulersFromCluster(cluster({{0, "0(01)"}, {0, "1()"}, {1, "()"}}));
    EXPECT_EQ(scheduleTexts(words), (Texts{"0(01)", "1()", "()"}));
}

TEST(StaticSchedulesClustering, ClusteringTheWordsOfAClusterAgainKeepsEmptiedEntriesAlone)
{
    const StaticSchedulesClustering analysis;
    // Leaves 0(01), 1(01) and an emptied third word. In the second clustering 1(01) shares with
    // position 0, while the third has no periodic part left to share, so the cost is 3 + 1 + 0 =
    // 4.
    const auto whole = analysis.bruteforceClustering_initialAndPeriodic(schedules({"0(01)", "1(01)", "0(01)"}));
    const auto periodic = analysis.bruteforceClustering_periodic(analysis.getSchedulersFromCluster(whole));
    EXPECT_EQ(entryTexts(periodic), (Texts{"(0, 0(01))", "(0, 1())", "(0, ())"}));
    EXPECT_EQ(analysis.countCostCluster(periodic), 4u);
}

TEST(StaticSchedulesClustering, DumpsOneLinePerWordOrEntry)
{
    const StaticSchedulesClustering analysis;
    {
        StreamCapture out(std::cout);
        analysis.dumpStaticSchedulersCluster(cluster({{0, "0(01)"}, {0, "1()"}, {1, "()"}}));
        // Each line gives the index in the list, the position in the entry, then the word.
        EXPECT_EQ(out.text(), "0 @ 0 : 0(01)\n1 @ 0 : 1()\n2 @ 1 : ()\n");
    }
    {
        StreamCapture out(std::cout);
        analysis.dumpStaticSchedulers(schedules({"1(01)", "(1)", "()"}));
        EXPECT_EQ(out.text(), "0 : 1(01)\n1 : (1)\n2 : ()\n");
    }
    StreamCapture out(std::cout);
    analysis.dumpStaticSchedulers({});
    analysis.dumpStaticSchedulersCluster({});
    EXPECT_EQ(out.text(), "");
}

TEST(StaticSchedulesClustering, TableOrderComparesUseCountsOnly)
{
    using Entry = std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int>;
    const Entry rare{{schedule("1(1)"), 1}, 7};
    // The count lies above the signed 32-bit range, so a comparison through int would put this
    // entry on the wrong side.
    const Entry frequent{{schedule("(0)"), 4000000000u}, 0};
    const Entry rareToo{{schedule("(01)"), 1}, 2};
    EXPECT_TRUE(sortedSchedulesFunc(rare, frequent));
    EXPECT_FALSE(sortedSchedulesFunc(frequent, rare));
    // Equal counts must compare false both ways, as std::sort requires of an order, even though
    // the words and the last numbers differ.
    EXPECT_FALSE(sortedSchedulesFunc(rare, rareToo));
    EXPECT_FALSE(sortedSchedulesFunc(rareToo, rare));
}

} // namespace
