/*
 * Runs the heuristic that lets one schedule read its periodic part from a rotation of it in
 * another, and checks both the resulting cluster and the text printed on the way. A cluster entry
 * pairs an owner's position with a word; a word that has initial letters but an empty periodic
 * part borrows that part from its owner. Small hand-made clusters pin single decisions, and a
 * plain second implementation then serves as the yardstick for random schedules. Those go through
 * compression, whole-word sharing and periodic sharing, in that order, before the heuristic sees
 * them.
 */
#include "analysis/DepthCluster_Cost.h"
#include "analysis/StaticSchedulesClustering.h"

#include "support/ScheduleText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>

namespace {

using namespace vaxlor::test;

using Texts = std::vector<std::string>;

// Costs, candidates and refused rewrites show only in the trace, so tests need it next to the
// cluster.
struct Outcome {
    ScheduleCluster result;
    std::string trace;
};

Outcome depthClustering(const ScheduleList &schedules, const ScheduleCluster &whole, const ScheduleCluster &periodic)
{
    // Must be in place before the call, since the trace goes to `std::cout`; the text is read
    // while the capture is still alive.
    StreamCapture out(std::cout);
    ScheduleCluster result = StaticSchedulesClustering().depthClustering(schedules, whole, periodic);
    return {result, out.text()};
}

// For tests that give only clusters: the schedule list is derived from the periodic one, which
// keeps positions in both in step.
Outcome depthClustering(const ScheduleCluster &whole, const ScheduleCluster &periodic)
{
    return depthClustering(StaticSchedulesClustering().getSchedulersFromCluster(periodic), whole, periodic);
}

bool hasLine(const std::string &trace, const std::string &line)
{
    // The added newlines make only complete lines match, the first one included: " Step : 1" is
    // not found in " Step : 12". Trailing blanks therefore belong in the expected line.
    return ("\n" + trace).find("\n" + line + "\n") != std::string::npos;
}

std::size_t countOf(const std::string &trace, const std::string &text)
{
    std::size_t count = 0;
    for (auto at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
        ++count;
    return count;
}

TEST(DepthClustering, SharesARotatedPeriodicPartOnlyFromItsOwner)
{
    // Each schedule is the other's only candidate; once the first shares the
    // second's periodic part, the second must keep it.
    const ScheduleCluster both = cluster({{0, "1(0011)"}, {0, "(0110)"}});
    const Outcome run = depthClustering(both, both);
    // Schedule 0 keeps its initial 1, appends the moved letter 0 and reads (0110) from position 1.
    // That replaces four periodic letters by one, so the cost falls from 5 + 4 = 9 to 2 + 4 = 6.
    // The trace also calls the way back good, as 3 is below 4, yet position 1 stays because it is
    // already a target.
    EXPECT_EQ(entryTexts(run.result), (Texts{"(1, 10())", "(0, (0110))"}));
    EXPECT_EQ(StaticSchedulesClustering().countCostCluster(run.result), 6u);
    EXPECT_EQ(run.trace, " There are 1 really different schedules \n"
                         " From the 2 original schedules \n"
                         " Schedule : 0\n"
                         "        @ 0 1(0011)\n"
                         "        @ 1 (0110)\n"
                         "\n"
                         " Uses for scheduler initAndPeriod 0 : 1(0011) = 0\n"
                         " Uses for scheduler initAndPeriod 1 : (0110) = 0\n"
                         " Uses for scheduler periodic 0 : 1(0011) = 1\n"
                         " Uses for scheduler periodic 1 : (0110) = 1\n"
                         " Uses for scheduler final 0 : 1(0011) = 1\n"
                         " Uses for scheduler final 1 : (0110) = 1\n"
                         "Schedule :1(0011) Uses: 1 Index: 0\n"
                         "Schedule :(0110) Uses: 1 Index: 1\n"
                         "Starting cost for implementation is 9 (flip-flops) \n"
                         " Source 1(0011)\n"
                         "Good Candidate  0 :  Cost : 1 Unitary Cost : 1 -> 1.0(0110)\n"
                         "Pickup the last one (most shared schedule) \n"
                         " Transforming from : 1(0011) to : 1.0(0110)\n"
                         "\n"
                         " Step : 3\n"
                         " Source (0110)\n"
                         "Good Candidate  0 :  Cost : 3 Unitary Cost : 3 -> .011(0011)\n"
                         "Pickup the last one (most shared schedule) \n"
                         "Final Heuristic Cost 6 (flip-flops) \n"
                         "\n");
}

// Positions 1 and 2 hold rotations of each other, each with one sharer that
// counts as a periodic and as a whole-word use (3 uses each when the cluster
// serves as both); the sharers themselves are in use nowhere.
ScheduleCluster twoBusyRotations(bool withRotatedThird)
{
    // For (0110) the three uses are its own entry, the sharer 0() counted as a periodic use, and
    // one more because it has a whole-word user. (0011) gets its three in the same way from 1().
    // The optional 1(1001) has only its own use.
    auto entries = std::vector<std::pair<unsigned int, std::string>>{{1, "0()"}, {0, "(0110)"}, {0, "(0011)"}, {2, "1()"}};
    if (withRotatedThird)
        entries.push_back({0, "1(1001)"});
    return cluster(entries);
}

TEST(DepthClustering, RewritesTheMostUsedScheduleOntoTheNextWhenThatIsCheaper)
{
    const ScheduleCluster periodic = twoBusyRotations(false);
    const Outcome run = depthClustering(periodic, periodic);
    EXPECT_EQ(entryTexts(run.result), (Texts{"(0, 0())", "(0, (0110))", "(1, 0())", "(0, 1())"}));
    // The unitary cost is multiplied by the uses of the source and must stay below its periodic
    // length of 4. From (0110) that is 3 * 3 = 9, too dear; from (0011) it is 1 * 3 = 3, which
    // gains 1 and takes 10 down to 9.
    EXPECT_TRUE(hasLine(run.trace, "Bad  Candidate  0 :  Cost : 9 Unitary Cost : 3 -> .011(0011)"));
    EXPECT_TRUE(hasLine(run.trace, "Good Candidate  0 :  Cost : 3 Unitary Cost : 1 -> .0(0110)"));
    EXPECT_TRUE(hasLine(run.trace, " Transforming from : (0011) to : .0(0110)"));
    EXPECT_TRUE(hasLine(run.trace, " Step : 1"));
    EXPECT_TRUE(hasLine(run.trace, "Starting cost for implementation is 10 (flip-flops) "));
    EXPECT_TRUE(hasLine(run.trace, "Final Heuristic Cost 9 (flip-flops) "));
}

TEST(DepthClustering, KeepsThePeriodicPartOfAScheduleThatOthersAlreadyShare)
{
    const ScheduleCluster periodic = twoBusyRotations(true);
    const Outcome run = depthClustering(periodic, periodic);
    // 1(1001) comes first and takes its part from (0011) at position 2 by moving one letter, which
    // gains 3 of the 15. Afterwards (0011) could itself move to (0110) for 3, but that would
    // remove the part its new sharer reads, so it stays.
    EXPECT_EQ(entryTexts(run.result), (Texts{"(0, 0())", "(0, (0110))", "(0, (0011))", "(0, 1())", "(2, 11())"}));
    EXPECT_EQ(countOf(run.trace, "Transforming"), 1u);
    EXPECT_TRUE(hasLine(run.trace, " Transforming from : 1(1001) to : 1.1(0011)"));
    EXPECT_TRUE(hasLine(run.trace, "Good Candidate  1 :  Cost : 3 Unitary Cost : 1 -> .0(0110)"));
    EXPECT_TRUE(hasLine(run.trace, "Final Heuristic Cost 12 (flip-flops) "));
    EXPECT_EQ(StaticSchedulesClustering().countCostCluster(run.result), 12u);
}

TEST(DepthClustering, LeavesASourceWhoseLastCandidateIsNoCheapRotation)
{
    struct Case {
        const char *behaviour;
        ScheduleCluster periodic;
        Texts lines;
    };
    // In the first case only the last candidate counts, so the cheap rotation onto (10) is passed
    // over for (11), whose failed computation is priced at the largest unsigned value. In the
    // second, the entry "()" with owner 0 gives (01) a whole-word user and thus a second use: 1 *
    // 2 is not below the length 2. In the third, 1() has no uses of its own, so (01) finds nobody
    // to compare with.
    const Case cases[] = {
        {"the last candidate is no rotation, an earlier one is",
         cluster({{0, "(01)"}, {0, "(10)"}, {0, "(11)"}, {1, "0()"}, {2, "1()"}, {2, "1()"}}),
         {"Good Candidate  0 :  Cost : 1 Unitary Cost : 1 -> .0(10)",
          "Bad  Candidate  1 :  Cost : 4294967295 Unitary Cost : 0 -> .(11)"}},
        {"two uses make a one-letter rotation of a two-letter part too dear",
         cluster({{0, "(01)"}, {0, "(10)"}, {0, "()"}, {1, "1()"}, {1, "0()"}}),
         {"Bad  Candidate  0 :  Cost : 2 Unitary Cost : 1 -> .0(10)"}},
        {"the only schedule in use has no candidate", cluster({{0, "(01)"}, {0, "1()"}}),
         {" Source (01)", "Pickup the last one (most shared schedule) "}},
    };
    for (const auto &c : cases) {
        const Outcome run = depthClustering(c.periodic, c.periodic);
        ScheduleCluster unchanged = c.periodic;
        // The result starts with owner 0 everywhere, whatever owners the input had, and only a
        // rewrite sets another one.
        for (auto &entry : unchanged)
            entry.first = 0;
        EXPECT_EQ(entryTexts(run.result), entryTexts(unchanged)) << c.behaviour;
        EXPECT_EQ(countOf(run.trace, "Transforming"), 0u) << c.behaviour;
        for (const auto &line : c.lines)
            EXPECT_TRUE(hasLine(run.trace, line)) << c.behaviour << ": " << line << "\n" << run.trace;
        // With no rewrite there is no gain, so the final cost must equal the starting cost.
        const unsigned int start = StaticSchedulesClustering().countCostCluster(c.periodic);
        EXPECT_TRUE(hasLine(run.trace, "Final Heuristic Cost " + std::to_string(start) + " (flip-flops) "))
            << c.behaviour;
    }
}

TEST(DepthClustering, CountsUsesOfSharedWholeWordsAndPeriodicParts)
{
    // The editor's pipeline: compress, share whole words, then periodic parts.
    const StaticSchedulesClustering analysis;
    // Compression shortens 1(01) to (10) and 0(0) to (0). Whole-word sharing then leaves "()" at
    // positions 1 and 3, the repeats of (01) and (10).
    const ScheduleList compressed = analysis.initCompression(schedules({"(01)", "(01)", "1(01)", "(10)", "0(0)"}));
    const ScheduleCluster whole = analysis.bruteforceClustering_initialAndPeriodic(compressed);
    const ScheduleCluster periodic = analysis.bruteforceClustering_periodic(analysis.getSchedulersFromCluster(whole));
    const Outcome run = depthClustering(whole, periodic);
    for (const char *line : {
             " There are 2 really different schedules ",
             " Uses for scheduler initAndPeriod 0 : (01) = 1",
             " Uses for scheduler initAndPeriod 1 : () = 0",
             " Uses for scheduler initAndPeriod 2 : (10) = 1",
             " Uses for scheduler initAndPeriod 3 : () = 0",
             " Uses for scheduler initAndPeriod 4 : (0) = 0",
             " Uses for scheduler periodic 0 : (01) = 1",
             " Uses for scheduler periodic 2 : (10) = 1",
             " Uses for scheduler periodic 4 : (0) = 1",
             " Uses for scheduler final 0 : (01) = 2",
             " Uses for scheduler final 1 : () = 0",
             " Uses for scheduler final 2 : (10) = 2",
             " Uses for scheduler final 4 : (0) = 1",
             "Schedule :() Uses: 0 Index: 1",
             "Schedule :(0) Uses: 1 Index: 4",
             "Bad  Candidate  1 :  Cost : 2 Unitary Cost : 1 -> .0(10)",
         })
        EXPECT_TRUE(hasLine(run.trace, line)) << line << "\n" << run.trace;
    // Nothing is rewritten: (01) and (10) are one move apart, but two uses each make that 2, which
    // is not below their length 2.
    EXPECT_EQ(entryTexts(run.result), (Texts{"(0, (01))", "(0, ())", "(0, (10))", "(0, ())", "(0, (0))"}));
}

TEST(DepthClustering, AnEmptyListGivesAnEmptyClusterAndTheBareTrace)
{
    const Outcome run = depthClustering({}, {}, {});
    EXPECT_TRUE(run.result.empty());
    EXPECT_EQ(run.trace, " There are 0 really different schedules \n"
                         " From the 0 original schedules \n"
                         "Starting cost for implementation is 0 (flip-flops) \n"
                         "Final Heuristic Cost 0 (flip-flops) \n"
                         "\n");
}

TEST(DepthClustering, ReadsNothingOutsideArgumentsOfOtherLengths)
{
    // The list has two schedules, while the owners 7, 9 and 5 point past it, one cluster is longer
    // and the other shorter. The result follows the list's length: position 0 takes its word from
    // the periodic cluster with the owner reset, and position 1, which has no entry there, stays
    // an empty word.
    const ScheduleCluster longer = cluster({{7, "1()"}, {0, "(01)"}, {9, "0()"}});
    const Outcome run = depthClustering(schedules({"(01)", "(10)"}), longer, cluster({{5, "1()"}}));
    EXPECT_EQ(entryTexts(run.result), (Texts{"(0, 1())", "(0, ())"}));
    EXPECT_TRUE(hasLine(run.trace, " Uses for scheduler initAndPeriod 2 : 0() = 0"));
}

// The heuristic as written down: a rotation test against every class and a
// record for every ordered pair of schedules in use.
Outcome depthClusteringByTheBook(const ScheduleList &s, const ScheduleCluster &whole, const ScheduleCluster &periodic)
{
    // Indexes without checks, so both clusters must have one entry per schedule and owners below
    // `n`.
    std::ostringstream out;
    const std::size_t n = s.size();
    ScheduleCluster result(n);
    for (std::size_t i = 0; i < periodic.size(); ++i)
        result[i] = {0, periodic[i].second};

    // Being a rotation of each other is an equivalence, so comparing with the first member is
    // enough and a word joins at most one class. Words without a periodic part found no class.
    std::vector<ScheduleList> classes;
    for (const auto &word : s) {
        bool joined = false;
        for (auto &members : classes)
            if (members.front().periodic.isEquivalentModuloRotation(word.periodic)) {
                members.push_back(word);
                joined = true;
            }
        if (!joined && !word.periodic.empty())
            classes.push_back({word});
    }
    out << " There are " << classes.size() << " really different schedules \n";
    out << " From the " << n << " original schedules \n";
    for (std::size_t j = 0; j < classes.size(); ++j) {
        out << " Schedule : " << j << "\n";
        for (std::size_t k = 0; k < classes[j].size(); ++k)
            out << "        @ " << k << " " << classes[j][k].toString() << "\n";
        out << "\n";
    }

    std::vector<unsigned int> wholeUses(n, 0), uses(n, 0);
    // An entry with an empty periodic part is a repeat of its owner's whole word.
    for (const auto &[owner, word] : whole)
        if (word.periodic.empty())
            ++wholeUses[owner];
    for (std::size_t k = 0; k < whole.size(); ++k)
        out << " Uses for scheduler initAndPeriod " << k << " : " << whole[k].second.toString() << " = "
            << wholeUses[k] << "\n";
    for (std::size_t k = 0; k < periodic.size(); ++k) {
        const auto &[f, w] = periodic[k];
        // Owner 0 can mean "no owner" or "position 0"; the periodic part tells them apart. A word
        // with its own part counts for itself, one with initial letters only counts for its owner,
        // and "()" counts for nobody here.
        if (f == 0 && !w.periodic.empty())
            ++uses[k];
        else if (!w.init.empty() && w.periodic.empty())
            ++uses[f];
    }
    for (std::size_t k = 0; k < n; ++k)
        out << " Uses for scheduler periodic " << k << " : " << s[k].toString() << " = " << uses[k] << "\n";
    // Having whole-word users adds one use, however many they are, to each schedule with the same
    // periodic part. In the case with (11), its two sharers therefore give 1 + 2 + 1 = 4 uses.
    for (std::size_t a = 0; a < n; ++a)
        if (wholeUses[a] != 0)
            for (std::size_t b = 0; b < n; ++b)
                if (whole[a].second.periodic == s[b].periodic)
                    ++uses[b];
    for (std::size_t k = 0; k < n; ++k)
        out << " Uses for scheduler final " << k << " : " << s[k].toString() << " = " << uses[k] << "\n";

    // Sorting moves the rows, so each one carries its position in the schedule list as its last
    // member.
    std::vector<std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int>> table;
    for (unsigned int i = 0; i < n; ++i)
        table.push_back({{s[i], uses[i]}, i});
    std::sort(table.begin(), table.end(), sortedSchedulesFunc);
    for (const auto &entry : table)
        out << "Schedule :" << entry.first.first.toString() << " Uses: " << entry.first.second
            << " Index: " << entry.second << "\n";

    const unsigned int start = StaticSchedulesClustering().countCostCluster(periodic);
    out << "Starting cost for implementation is " << start << " (flip-flops) \n";
    unsigned int gain = 0;
    // Both are indexed by schedule position, not by table row. A rewritten schedule no longer has
    // a periodic part to lend, and a target must keep the one it lends, so borrowing never forms a
    // chain. Several schedules may still share one target.
    std::vector<bool> rewritten(n, false), servesAsTarget(n, false);
    for (std::size_t p = 0; p < table.size(); ++p) {
        const auto &[source, sourceUses] = table[p].first;
        if (sourceUses == 0)
            continue;
        std::vector<std::pair<unsigned int, DepthCluster_Cost>> candidates;
        // Candidates keep the table's order, so the last one is the last row in use, or the one
        // before it when the source is that row itself.
        for (std::size_t q = 0; q < table.size(); ++q) {
            if (q == p || table[q].first.second == 0)
                continue;
            DepthCluster_Cost r;
            r.source = source;
            r.target = table[q].first.first;
            r.targetPosition = static_cast<unsigned int>(q);
            // The largest value marks a target that is no rotation; it can't be below a periodic
            // length, so such a pair is not chosen. The record's own cost then stays 0, which is
            // what the trace prints as unitary cost.
            const unsigned int cost = r.computeCost() ? r.cost * sourceUses : std::numeric_limits<unsigned int>::max();
            candidates.emplace_back(cost, r);
        }
        const unsigned int length = static_cast<unsigned int>(source.periodic.size());
        out << " Source " << source.toString() << "\n";
        for (std::size_t m = 0; m < candidates.size(); ++m) {
            const auto &[cost, r] = candidates[m];
            out << (cost < length ? "Good" : "Bad ") << " Candidate  " << m << " : " << " Cost : " << cost
                << " Unitary Cost : " << r.cost << " -> " << source.init.toString() << "." << r.transform.toString()
                << "(" << r.target.periodic.toString() << ")\n";
        }
        out << "Pickup the last one (most shared schedule) \n";
        // A cheaper candidate further up does not help. An empty periodic part has length 0, which
        // no cost is below, so such a source is never rewritten.
        if (candidates.empty() || candidates.back().first >= length)
            continue;
        const auto &[cost, r] = candidates.back();
        // `targetPosition` holds a table row here and has to be translated to a schedule position
        // before it can serve as an owner.
        const unsigned int i = table[p].second, t = table[r.targetPosition].second;
        if (rewritten[t] || servesAsTarget[i])
            continue;
        out << " Transforming from : " << source.toString() << " to : " << source.init.toString() << "."
            << r.transform.toString() << "(" << r.target.periodic.toString() << ")\n\n";
        out << " Step : " << length - cost << "\n";
        // Positive, since the cost was found below the length. It uses the cost weighted by uses,
        // while the rewrite adds the moved letters once: with three uses and one move, 4 - 3 = 1
        // is gained although three letters disappear.
        gain += length - cost;
        NSynchronousWord rewrite;
        // The moved letters go behind the initial ones, so that reading on in the target's part
        // continues the same word: 1(0011) becomes 10 followed by (0110).
        rewrite.init = source.init.concat(r.transform);
        result[i] = {t, rewrite};
        rewritten[i] = true;
        servesAsTarget[t] = true;
    }
    out << "Final Heuristic Cost " << start - gain << " (flip-flops) \n\n";
    return {result, out.str()};
}

// Reads the infinite word the schedule stands for. In 1(0011), position 5 lies past the one
// initial letter and gives periodic index (5 - 1) % 4 = 0, a 0. Positions beyond the initial
// letters need a periodic part that isn't empty, or the remainder divides by zero.
bool letterAt(const NSynchronousWord &word, std::size_t position)
{
    if (position < word.init.size())
        return word.init[position];
    return word.periodic[(position - word.init.size()) % word.periodic.size()];
}

TEST(DepthClustering, EqualsTheHeuristicAsWrittenAndKeepsEveryScheduleOnRandomGraphs)
{
    const StaticSchedulesClustering analysis;
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        // Up to 39 short words, with up to three initial and four periodic letters, make repeats
        // and rotations frequent. Empty lists and empty parts are drawn as well.
        ScheduleList raw(random() % 40);
        for (auto &word : raw) {
            for (unsigned int length = random() % 4; length > 0; --length)
                word.init.push_back(random() & 1u);
            for (unsigned int length = random() % 5; length > 0; --length)
                word.periodic.push_back(random() % 3 == 0);
        }
        const ScheduleCluster whole = analysis.bruteforceClustering_initialAndPeriodic(analysis.initCompression(raw));
        const ScheduleCluster periodic =
            analysis.bruteforceClustering_periodic(analysis.getSchedulersFromCluster(whole));
        // The later checks measure against these words, taken after sharing, not against the raw
        // ones.
        const ScheduleList s = analysis.getSchedulersFromCluster(periodic);

        const Outcome run = depthClustering(s, whole, periodic);
        const Outcome expected = depthClusteringByTheBook(s, whole, periodic);
        ASSERT_EQ(run.trace, expected.trace) << "round " << round;
        ASSERT_EQ(entryTexts(run.result), entryTexts(expected.result)) << "round " << round;

        // A rewritten schedule reads its periodic part from a target that
        // still implements it, and still denotes the same infinite word.
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A rewrite empties a periodic part that had letters, so an equal word means that the
            // schedule was left alone.
            if (run.result[i].second == s[i])
                continue;
            // The owner must be looked up in the result and not in the input, since the target
            // could have lost its own part in the same run.
            const NSynchronousWord &target = run.result[run.result[i].first].second;
            ASSERT_FALSE(target.periodic.empty()) << "round " << round << ", schedule " << i;
            NSynchronousWord rewritten = run.result[i].second;
            // Putting the target's part behind the rewritten initial letters restores a full word,
            // which can be compared letter by letter with the schedule before the rewrite.
            rewritten.periodic = target.periodic;
            for (std::size_t position = 0; position < 40; ++position)
                ASSERT_EQ(letterAt(rewritten, position), letterAt(s[i], position))
                    << "round " << round << ", schedule " << i << ", letter " << position;
        }
    }
}

} // namespace
