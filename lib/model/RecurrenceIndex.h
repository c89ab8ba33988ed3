#ifndef VAXLOR_MODEL_RECURRENCEINDEX_H
#define VAXLOR_MODEL_RECURRENCEINDEX_H

#include <cstddef>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vaxlor {

/// Which states of a growing run equal one another, kept up to date as the
/// states are appended, so that a period search need not compare every pair
/// of states after every step. States are known by their position (from 0);
/// equal states share a class, found through their hash.
///
/// A period candidate is a state j with an equal state at another position;
/// the first of those, i, is fixed once it exists. A stretch i..j-1 can only
/// be confirmed to repeat once the states up to 2j - i exist, and from then
/// on its answer never changes, so each pair (i, j) with i < j needs to be
/// compared exactly once: takeDue hands out each pair when it can be.
class RecurrenceIndex {
public:
    /// Files the state at position size(). equalsState(p) must answer whether
    /// it equals the earlier state at position p.
    template <typename EqualsState>
    void append(std::size_t hash, EqualsState equalsState);

    std::size_t size() const { return _classOf.size(); }
    /// The positions that have an equal state elsewhere, in increasing order.
    const std::set<unsigned int> &repeated() const { return _repeated; }
    /// The lowest other position whose state equals this one's; only for a
    /// position in repeated().
    unsigned int firstOther(unsigned int position) const;
    /// The pairs (i, j), i < j, whose stretches can be compared now that
    /// count states exist and that were not handed out before.
    std::vector<std::pair<unsigned int, unsigned int>> takeDue(std::size_t count);
    void clear();

private:
    void join(std::size_t cls);

    std::unordered_map<std::size_t, std::vector<std::size_t>> _classesByHash;
    std::vector<std::vector<unsigned int>> _members;
    std::vector<std::size_t> _classOf;
    std::set<unsigned int> _repeated;
    /// Pairs by the number of states they need.
    std::multimap<std::size_t, std::pair<unsigned int, unsigned int>> _due;
};

template <typename EqualsState>
void RecurrenceIndex::append(std::size_t hash, EqualsState equalsState)
{
    std::vector<std::size_t> &sameHash = _classesByHash[hash];
    for (std::size_t cls : sameHash)
        if (equalsState(_members[cls].front())) {
            join(cls);
            return;
        }
    sameHash.push_back(_members.size());
    _members.emplace_back();
    join(_members.size() - 1);
}

} // namespace vaxlor

#endif
