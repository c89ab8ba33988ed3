#ifndef VAXLOR_TESTS_SUPPORT_SCHEDULETEXT_H
#define VAXLOR_TESTS_SUPPORT_SCHEDULETEXT_H

#include "model/NSynchronousWord.h"

#include <string>
#include <utility>
#include <vector>

namespace vaxlor::test {

using ScheduleList = std::vector<NSynchronousWord>;
using ScheduleCluster = std::vector<std::pair<unsigned int, NSynchronousWord>>;

/// Schedules written as in the traces: init letters, then the periodic
/// letters in parentheses ("1(01)").
NSynchronousWord schedule(const std::string &text);
ScheduleList schedules(const std::vector<std::string> &texts);
/// A cluster from (first, schedule text) entries.
ScheduleCluster cluster(const std::vector<std::pair<unsigned int, std::string>> &entries);
/// Entries as "(first, text)", for readable comparisons.
std::vector<std::string> entryTexts(const ScheduleCluster &cluster);
std::vector<std::string> scheduleTexts(const ScheduleList &list);

} // namespace vaxlor::test

#endif
