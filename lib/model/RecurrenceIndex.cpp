/*
 * Groups equal states into classes and queues each later member with the first one until enough
 * states exist to compare their stretches.
 */
#include "model/RecurrenceIndex.h"

namespace vaxlor {

void RecurrenceIndex::join(std::size_t cls)
{
    const auto position = static_cast<unsigned int>(_classOf.size());
    std::vector<unsigned int> &members = _members[cls];
    _classOf.push_back(cls);
    members.push_back(position);
    if (members.size() < 2)
        return;
    // The first member becomes repeated only now that it has a partner.
    if (members.size() == 2)
        _repeated.insert(members.front());
    _repeated.insert(position);
    const unsigned int first = members.front();
    // For i = 2 and j = 5 this is 9: states 0 to 8 must exist, as 2..4 is matched against 5..7 and
    // 8 closes the second stretch.
    const std::size_t needed = 2 * static_cast<std::size_t>(position) - first + 1;
    _due.emplace(needed, std::make_pair(first, position));
}

unsigned int RecurrenceIndex::firstOther(unsigned int position) const
{
    const std::vector<unsigned int> &members = _members[_classOf[position]];
    // A class of one has no members[1], hence the precondition.
    return members[0] != position ? members[0] : members[1];
}

std::vector<std::pair<unsigned int, unsigned int>> RecurrenceIndex::takeDue(std::size_t count)
{
    std::vector<std::pair<unsigned int, unsigned int>> pairs;
    // Includes pairs that need exactly count states.
    const auto end = _due.upper_bound(count);
    for (auto it = _due.begin(); it != end; ++it)
        pairs.push_back(it->second);
    _due.erase(_due.begin(), end);
    return pairs;
}

void RecurrenceIndex::clear()
{
    _classesByHash.clear();
    _members.clear();
    _classOf.clear();
    _repeated.clear();
    _due.clear();
}

} // namespace vaxlor
