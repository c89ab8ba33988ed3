#ifndef VAXLOR_ANALYSIS_STATICSCHEDULESCLUSTERING_H
#define VAXLOR_ANALYSIS_STATICSCHEDULESCLUSTERING_H

#include "model/NSynchronousWord.h"

#include <utility>
#include <vector>

/// Cost of the static schedules of a graph in flip-flops (one per letter of
/// every init and periodic part) and the ways to lower it by sharing parts.
///
/// A cluster has one entry per word of the list it was computed from, in
/// list order: `first` is 0 when the word keeps its own implementation, or
/// the position of the first word whose part(s) it shares; `second` is what
/// the word must still implement itself. The analyses are const, keep no
/// state, and print their traces on standard output.
class StaticSchedulesClustering {
public:
    using Schedules = std::vector<NSynchronousWord>;
    using Cluster = std::vector<std::pair<unsigned int, NSynchronousWord>>;

    StaticSchedulesClustering();
    virtual ~StaticSchedulesClustering();

    unsigned int countCost(const Schedules &list) const;
    unsigned int countCostCluster(const Cluster &cluster) const;
    /// Words with equal non-empty periodic parts share the periodic part.
    Cluster bruteforceClustering_periodic(const Schedules &list) const;
    /// Words equal in both parts, with a non-empty periodic part, share the
    /// whole word.
    Cluster bruteforceClustering_initialAndPeriodic(const Schedules &list) const;
    /// Every init part as short as its word allows.
    Schedules initCompression(const Schedules &list) const;
    Schedules getSchedulersFromCluster(const Cluster &cluster) const;
    void dumpStaticSchedulers(const Schedules &list) const;
    void dumpStaticSchedulersCluster(const Cluster &cluster) const;
    /// Greedily rewrites schedules onto the periodic part of the most used
    /// schedule whose periodic part is a rotation of theirs. The three
    /// arguments describe the same nodes in the same order; `schedules` are
    /// the words of `periodic`.
    Cluster depthClustering(const Schedules &schedules, const Cluster &initialAndPeriodic,
                            const Cluster &periodic) const;

    /// Filled by the caller and passed back to the analyses, which never
    /// read it by themselves.
    Schedules schedules;
};

/// The depth clustering's table order: ascending use count (the inner
/// pair's second); the words and positions play no part.
bool sortedSchedulesFunc(const std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int> &a,
                         const std::pair<std::pair<NSynchronousWord, unsigned int>, unsigned int> &b);

#endif
