/*
 * Reduces the flip-flops needed to implement a list of schedules, words made of an initial and a
 * periodic part, by letting words share parts. The brute-force passes map each word to the first
 * one with the same parts and clear what is shared, so the cost of a cluster is the number of
 * letters left. depthClustering() takes the list with both of these clusters, counts how often the
 * schedules are used, and sorts them by that count. It then tries to replace a periodic part by a
 * few extra initial letters leading into a rotation of it kept elsewhere. Positions tie these
 * structures together, so the clusters must come from the same list in the same order.
 */
#include "analysis/StaticSchedulesClustering.h"

#include "analysis/DepthCluster_Cost.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <unordered_map>

namespace {

using Schedules = StaticSchedulesClustering::Schedules;
using Cluster = StaticSchedulesClustering::Cluster;
using Uses = std::vector<unsigned int>;
using Letters = std::vector<bool>;
using TableEntry = std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int>;

// A candidate that cannot be rotated onto its target must never look cheaper
// than a part's length, so it gets the largest count there is.
constexpr unsigned int unusableCandidate = std::numeric_limits<unsigned int>::max();
// Marks a schedule with an empty periodic part, which belongs to no rotation class and is never
// matched with another.
constexpr std::size_t noClass = std::numeric_limits<std::size_t>::max();

// Lookup key for sharing. When only periodic parts are shared, init is left empty in the keys, so
// the periodic part alone decides equality.
struct SharedParts {
    Letters init;
    Letters periodic;
    bool operator==(const SharedParts &other) const { return init == other.init && periodic == other.periodic; }
};

struct SharedPartsHash {
    std::size_t operator()(const SharedParts &parts) const
    {
        const std::hash<Letters> hash;
        const std::size_t seed = hash(parts.init);
        // Shifting the first hash before mixing makes the order of the two parts count. Different
        // keys may still collide, and operator== then separates them.
        return seed ^ (hash(parts.periodic) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
};

// The owner of a part is the first word that has it, so one lookup per word
// gives the same cluster as scanning every owner found so far. Words without
// a periodic part share nothing and are never looked up.
Cluster clusterBySharedParts(const Schedules &list, bool shareInit)
{
    // Entry i describes list[i]. A position of 0 stands both for sharing with word 0 and for a
    // word that keeps its own parts; a cleared periodic part tells the first case from an owner.
    Cluster cluster;
    cluster.reserve(list.size());
    std::unordered_map<SharedParts, unsigned int, SharedPartsHash> owners;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const NSynchronousWord &word = list[i];
        if (word.periodic.empty()) {
            cluster.emplace_back(0u, word);
            continue;
        }
        SharedParts key{shareInit ? Letters(word.init) : Letters(), word.periodic};
        // try_emplace does not replace an existing entry, so the owner stays the earliest word
        // with this key.
        const auto [owner, isNew] = owners.try_emplace(std::move(key), static_cast<unsigned int>(i));
        if (isNew) {
            cluster.emplace_back(0u, word);
            continue;
        }
        // What remains is what the word still has to implement itself. For 0(01), 1(01), 0(01),
        // sharing periodic parts leaves the initial parts 1 and 0 for the last two words. Sharing
        // both parts keeps the second word whole and leaves the third empty.
        NSynchronousWord rest = word;
        rest.periodic.clear();
        if (shareInit)
            rest.init.clear();
        cluster.emplace_back(owner->second, std::move(rest));
    }
    return cluster;
}

// One flip-flop is counted per letter, so 3 initial and 4 periodic letters cost 7, and a cleared
// part costs nothing.
unsigned int partsCost(const NSynchronousWord &word)
{
    return static_cast<unsigned int>(word.init.size()) + static_cast<unsigned int>(word.periodic.size());
}

// Callers pass clusters of the schedule list's length with positions below
// it; anything else is ignored rather than read or written out of bounds.
void addUse(Uses &uses, std::size_t position, unsigned int count = 1)
{
    if (position < uses.size())
        uses[position] += count;
}

unsigned int usesAt(const Uses &uses, std::size_t position)
{
    return position < uses.size() ? uses[position] : 0;
}

// Rotation classes of the periodic parts, keyed by their least rotation:
// equal keys are exactly the parts that are rotations of each other.
struct RotationClasses {
    // members lists schedule positions in ascending order for a class, and classOf is the inverse
    // map from a schedule to its class.
    std::vector<std::vector<std::size_t>> members;
    std::vector<std::size_t> classOf;
};

// Comparing least rotations avoids trying the rotations of one part against another. The parts
// 0110 and 1001 land in one class, while 0101 gets a different one.
RotationClasses findRotationClasses(const Schedules &schedules)
{
    RotationClasses classes;
    classes.classOf.assign(schedules.size(), noClass);
    std::unordered_map<Letters, std::size_t> classByLeastRotation;
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        const BinaryWord &periodic = schedules[i].periodic;
        if (periodic.empty())
            continue;
        // The number proposed for a new class is the current size of members, which is the slot
        // that emplace_back then fills.
        const auto [found, isNew] =
            classByLeastRotation.try_emplace(Letters(periodic.leastRotation()), classes.members.size());
        if (isNew)
            classes.members.emplace_back();
        classes.members[found->second].push_back(i);
        classes.classOf[i] = found->second;
    }
    return classes;
}

void printRotationClasses(const RotationClasses &classes, const Schedules &schedules)
{
    std::cout << " There are " << classes.members.size() << " really different schedules " << std::endl;
    std::cout << " From the " << schedules.size() << " original schedules " << std::endl;
    for (std::size_t j = 0; j < classes.members.size(); ++j) {
        std::cout << " Schedule : " << j << std::endl;
        const auto &members = classes.members[j];
        for (std::size_t k = 0; k < members.size(); ++k)
            std::cout << "        @ " << k << " " << schedules[members[k]].toString() << std::endl;
        std::cout << std::endl;
    }
}

Uses countInitialAndPeriodicUses(const Cluster &initialAndPeriodic, std::size_t n)
{
    // A use is counted for the owner when another entry has given up its periodic part to it. The
    // owner's own occurrence is not counted, so a whole word that occurs once adds nothing to its
    // own count.
    Uses uses(n, 0);
    for (const auto &[owner, word] : initialAndPeriodic)
        if (word.periodic.empty())
            addUse(uses, owner);
    for (std::size_t k = 0; k < initialAndPeriodic.size(); ++k)
        std::cout << " Uses for scheduler initAndPeriod " << k << " : " << initialAndPeriodic[k].second.toString()
                  << " = " << usesAt(uses, k) << std::endl;
    return uses;
}

// uses is indexed without a check, so it must have at least one count per schedule.
void printUses(const char *kind, const Uses &uses, const Schedules &schedules)
{
    for (std::size_t k = 0; k < schedules.size(); ++k)
        std::cout << " Uses for scheduler " << kind << " " << k << " : " << schedules[k].toString() << " = "
                  << uses[k] << std::endl;
}

Uses countPeriodicUses(const Cluster &periodic, const Schedules &schedules)
{
    // Unlike the whole-word count, an owner counts itself here. For 0(01) and 1(01), the first
    // entry adds one use to position 0 as owner and the second adds another through its position,
    // which gives 2 and 0.
    Uses uses(schedules.size(), 0);
    for (std::size_t k = 0; k < periodic.size(); ++k) {
        const auto &[owner, word] = periodic[k];
        if (owner == 0 && !word.periodic.empty())
            addUse(uses, k);
        else if (!word.init.empty() && word.periodic.empty())
            addUse(uses, owner);
    }
    printUses("periodic", uses, schedules);
    return uses;
}

// Every whole-word owner in use adds one use to each schedule with its
// periodic part; counting owners per part first keeps this linear.
Uses countFinalUses(Uses uses, const Uses &initialAndPeriodicUses, const Cluster &initialAndPeriodic,
                    const Schedules &schedules)
{
    // If two different whole words with the periodic part 01 are in use, the map holds 2 for 01,
    // and each schedule with that part gains 2 uses. Owners with a count of zero are left out.
    std::unordered_map<Letters, unsigned int> ownersByPeriodic;
    const std::size_t owners = std::min(initialAndPeriodicUses.size(), initialAndPeriodic.size());
    for (std::size_t a = 0; a < owners; ++a)
        if (initialAndPeriodicUses[a] != 0)
            ++ownersByPeriodic[initialAndPeriodic[a].second.periodic];
    for (std::size_t b = 0; b < schedules.size(); ++b) {
        // find() is used so that a part without a counted owner is not inserted into the map.
        const auto found = ownersByPeriodic.find(schedules[b].periodic);
        if (found != ownersByPeriodic.end())
            addUse(uses, b, found->second);
    }
    printUses("final", uses, schedules);
    return uses;
}

// Pairs a schedule with its uses and its position in the original list, then sorts by ascending
// uses. The position has to travel along because results are written back by original position.
// std::sort is not stable, so schedules with equal uses come in no guaranteed order.
std::vector<TableEntry> sortedTable(const Schedules &schedules, const Uses &uses)
{
    std::vector<TableEntry> table;
    table.reserve(schedules.size());
    for (std::size_t i = 0; i < schedules.size(); ++i)
        table.push_back({{schedules[i], uses[i]}, static_cast<unsigned int>(i)});
    std::sort(table.begin(), table.end(), sortedSchedulesFunc);
    for (const auto &entry : table)
        std::cout << "Schedule :" << entry.first.first.toString() << " Uses: " << entry.first.second
                  << " Index: " << entry.second << std::endl;
    return table;
}

// cost is the total over the uses of the source, while record.cost is the cost of a single use.
// The default cost marks a candidate that must not be chosen.
struct Candidate {
    unsigned int cost = unusableCandidate;
    DepthCluster_Cost record;
};

// Shows the source as its initial part, the transform, then the target's periodic part. For
// instance, 1(0110) spells the same infinite word as 1.01(1001).
std::string rewrittenText(const NSynchronousWord &source, const BinaryWord &transform, const std::string &periodic)
{
    return source.init.toString() + "." + transform.toString() + "(" + periodic + ")";
}

// The greedy pass works on the table as it was sorted: earlier rewrites
// change neither the uses nor the candidates of later sources.
class DepthRewriter {
public:
    // The table and the result are held by reference and must outlive the rewriter. Classes are
    // reordered from schedule positions to table positions, and the periodic texts are built once
    // because the log prints them for many pairs.
    DepthRewriter(const std::vector<TableEntry> &table, const std::vector<std::size_t> &classOf, Cluster &result)
        : _table(table), _result(result), _rewritten(result.size(), false), _servesAsTarget(result.size(), false)
    {
        _classes.reserve(table.size());
        _periodicTexts.reserve(table.size());
        for (const auto &entry : table) {
            _classes.push_back(classOf[entry.second]);
            _periodicTexts.push_back(entry.first.first.periodic.toString());
        }
    }

    /// The flip-flops saved by rewriting the source at table position p.
    unsigned int processSource(std::size_t p)
    {
        const NSynchronousWord &source = _table[p].first.first;
        std::cout << " Source " << source.toString() << std::endl;
        const unsigned int length = static_cast<unsigned int>(source.periodic.size());
        // Overwritten on each round, so after the loop it holds the candidate with the most uses,
        // the table being in ascending order. The earlier candidates are evaluated for the log
        // only and are not fallen back on.
        Candidate last;
        bool hasCandidate = false;
        unsigned int m = 0;
        for (std::size_t q = 0; q < _table.size(); ++q) {
            // A schedule is not its own target, and one without uses is not offered as a target.
            if (q == p || _table[q].first.second == 0)
                continue;
            last = candidate(p, q);
            hasCandidate = true;
            std::cout << (last.cost < length ? "Good" : "Bad ") << " Candidate  " << m++ << " : "
                      << " Cost : " << last.cost << " Unitary Cost : " << last.record.cost << " -> "
                      << rewrittenText(source, last.record.transform, _periodicTexts[q]) << std::endl;
        }
        std::cout << "Pickup the last one (most shared schedule) " << std::endl;
        // A rewrite has to cost strictly less than the periodic part it removes. An unusable
        // candidate has the largest count and fails this test as well.
        if (!hasCandidate || last.cost >= length)
            return 0;
        return rewrite(p, last, length);
    }

private:
    Candidate candidate(std::size_t p, std::size_t q) const
    {
        Candidate found;
        found.record.targetPosition = static_cast<unsigned int>(q);
        // Parts of different rotation classes cannot be rotated onto each
        // other: skip the record's rotation search for them.
        if (_classes[p] == noClass || _classes[p] != _classes[q])
            return found;
        // Both words have to be in the record before computeCost() is called, as it gets no
        // arguments.
        found.record.source = _table[p].first.first;
        found.record.target = _table[q].first.first;
        // With a unit cost of 2 and 3 uses the total is 6, which pays off for a periodic part of 8
        // letters but not for one of 6. When computeCost() returns false, the cost stays unusable.
        if (found.record.computeCost())
            found.cost = found.record.cost * _table[p].first.second;
        return found;
    }

    // A periodic part may only be shared from the schedule that still
    // implements it: a target already rewritten has none left, and a source
    // that others already rely on must keep its own.
    unsigned int rewrite(std::size_t p, const Candidate &chosen, unsigned int length)
    {
        // Table positions are turned into schedule positions here, because the result and both
        // flag vectors are indexed by the latter.
        const std::size_t source = _table[p].second;
        const std::size_t target = _table[chosen.record.targetPosition].second;
        // Together the two tests rule out chains and cycles. Once A is rewritten onto B, B can no
        // longer be rewritten and A can no longer be a target, but C may still be rewritten onto
        // B.
        if (_rewritten[target] || _servesAsTarget[source])
            return 0;
        const DepthCluster_Cost &record = chosen.record;
        std::cout << " Transforming from : " << record.source.toString() << " to : "
                  << rewrittenText(record.source, record.transform, _periodicTexts[record.targetPosition])
                  << std::endl
                  << std::endl;
        // Cannot wrap below zero, since processSource() only gets here with a cost smaller than
        // length.
        const unsigned int step = length - chosen.cost;
        std::cout << " Step : " << step << std::endl;
        // The periodic part stays empty, which marks the entry as relying on its target and keeps
        // it out of the cluster's cost.
        NSynchronousWord initOnly;
        initOnly.init = record.source.init.concat(record.transform);
        _result[source] = {static_cast<unsigned int>(target), initOnly};
        _rewritten[source] = true;
        _servesAsTarget[target] = true;
        return step;
    }

    const std::vector<TableEntry> &_table;
    Cluster &_result;
    // This vector and the texts below are indexed by table position.
    std::vector<std::size_t> _classes;
    std::vector<std::string> _periodicTexts;
    // This vector and the next are indexed by schedule position, like the result.
    std::vector<bool> _rewritten;
    std::vector<bool> _servesAsTarget;
};

} // namespace

StaticSchedulesClustering::StaticSchedulesClustering() = default;

StaticSchedulesClustering::~StaticSchedulesClustering() = default;

unsigned int StaticSchedulesClustering::countCost(const Schedules &list) const
{
    unsigned int cost = 0;
    for (const auto &word : list)
        cost += partsCost(word);
    return cost;
}

// Parts cleared by sharing have no letters and add nothing, so the difference from countCost() on
// the original list is what sharing saves.
unsigned int StaticSchedulesClustering::countCostCluster(const Cluster &cluster) const
{
    unsigned int cost = 0;
    for (const auto &entry : cluster)
        cost += partsCost(entry.second);
    return cost;
}

Cluster StaticSchedulesClustering::bruteforceClustering_periodic(const Schedules &list) const
{
    return clusterBySharedParts(list, false);
}

Cluster StaticSchedulesClustering::bruteforceClustering_initialAndPeriodic(const Schedules &list) const
{
    return clusterBySharedParts(list, true);
}

// Works on a copy, so the caller's list keeps its initial parts as they were.
Schedules StaticSchedulesClustering::initCompression(const Schedules &list) const
{
    Schedules compressed(list);
    for (auto &word : compressed)
        word.compressInit();
    return compressed;
}

// Drops the owner positions. A word whose periodic part is shared comes out without it and no
// longer tells where to find it.
Schedules StaticSchedulesClustering::getSchedulersFromCluster(const Cluster &cluster) const
{
    Schedules list;
    list.reserve(cluster.size());
    for (const auto &entry : cluster)
        list.push_back(entry.second);
    return list;
}

void StaticSchedulesClustering::dumpStaticSchedulers(const Schedules &list) const
{
    for (std::size_t i = 0; i < list.size(); ++i)
        std::cout << i << " : " << list[i].toString() << std::endl;
}

void StaticSchedulesClustering::dumpStaticSchedulersCluster(const Cluster &cluster) const
{
    for (std::size_t i = 0; i < cluster.size(); ++i)
        std::cout << i << " @ " << cluster[i].first << " : " << cluster[i].second.toString() << std::endl;
}

Cluster StaticSchedulesClustering::depthClustering(const Schedules &schedules, const Cluster &initialAndPeriodic,
                                                   const Cluster &periodic) const
{
    const std::size_t n = schedules.size();
    Cluster result(n);
    // The result starts as the periodic clustering with its owner positions reset to 0. Later,
    // only rewritten schedules get a target position.
    for (std::size_t i = 0; i < std::min(n, periodic.size()); ++i)
        result[i] = {0, periodic[i].second};

    const RotationClasses classes = findRotationClasses(schedules);
    printRotationClasses(classes, schedules);
    const Uses initialAndPeriodicUses = countInitialAndPeriodicUses(initialAndPeriodic, n);
    // The periodic uses are counted first, and those coming from whole-word owners are added on
    // top. Both the order of the table and the choice of targets rest on this sum.
    const Uses uses = countFinalUses(countPeriodicUses(periodic, schedules), initialAndPeriodicUses,
                                     initialAndPeriodic, schedules);
    const std::vector<TableEntry> table = n == 0 ? std::vector<TableEntry>() : sortedTable(schedules, uses);

    const unsigned int start = countCostCluster(periodic);
    std::cout << "Starting cost for implementation is " << start << " (flip-flops) " << std::endl;
    unsigned int gain = 0;
    DepthRewriter rewriter(table, classes.classOf, result);
    // Sources are taken from the least used upwards, so cheap rewrites come first and claim their
    // targets before heavily used schedules are tried. Schedules without uses are skipped.
    for (std::size_t p = 0; p < table.size(); ++p)
        if (table[p].first.second != 0)
            gain += rewriter.processSource(p);
    std::cout << "Final Heuristic Cost " << start - gain << " (flip-flops) " << std::endl << std::endl;
    return result;
}

bool sortedSchedulesFunc(const std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int> &a,
                         const std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int> &b)
{
    // The comparison must stay strict, because std::sort requires that equal elements compare
    // false both ways. Only the use counts matter, not the words or their positions.
    return a.first.second < b.first.second;
}
