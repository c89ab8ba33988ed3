/*
 * Converts between schedule text and the words, lists and clusters that tests work with.
 * schedule() parses one text with fromString, and the list and cluster builders run their texts
 * through it in input order; the two functions ending in Texts go back through toString.
 */
#include "support/ScheduleText.h"

namespace vaxlor::test {

NSynchronousWord schedule(const std::string &text)
{
    NSynchronousWord word;
    word.fromString(text);
    return word;
}

ScheduleList schedules(const std::vector<std::string> &texts)
{
    ScheduleList list;
    for (const auto &text : texts)
        list.push_back(schedule(text));
    return list;
}

ScheduleCluster cluster(const std::vector<std::pair<unsigned int, std::string>> &entries)
{
    ScheduleCluster out;
    for (const auto &[first, text] : entries)
        out.emplace_back(first, schedule(text));
    return out;
}

// An entry with first 2 whose word prints as 1(01) becomes "(2, 1(01))".
std::vector<std::string> entryTexts(const ScheduleCluster &cluster)
{
    std::vector<std::string> out;
    for (const auto &[first, word] : cluster)
        out.push_back("(" + std::to_string(first) + ", " + word.toString() + ")");
    return out;
}

std::vector<std::string> scheduleTexts(const ScheduleList &list)
{
    std::vector<std::string> out;
    for (const auto &word : list)
        out.push_back(word.toString());
    return out;
}

} // namespace vaxlor::test
