#ifndef VAXLOR_MODEL_ARCINDEX_H
#define VAXLOR_MODEL_ARCINDEX_H

#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

namespace vaxlor {

/// The positions of every arc in a graph's arcs vector, so that matching a
/// node's port against the arcs costs constant time instead of a scan of the
/// whole vector. An arc listed more than once keeps all its positions; null
/// entries are not indexed (an unconnected port matches nothing).
template <typename P>
class ArcIndex {
public:
    explicit ArcIndex(const std::vector<P *> &arcs) : _next(arcs.size(), none)
    {
        _first.reserve(arcs.size());
        // Walking backwards chains the positions of one arc in increasing order.
        for (std::size_t k = arcs.size(); k-- > 0;) {
            if (!arcs[k])
                continue;
            auto [it, inserted] = _first.try_emplace(arcs[k], k);
            if (!inserted) {
                _next[k] = it->second;
                it->second = k;
            }
        }
    }

    bool contains(const P *arc) const { return arc && _first.count(arc) != 0; }

    /// Calls f(k) for every position k of the arc, in increasing order.
    template <typename F>
    void forEachPosition(const P *arc, F f) const
    {
        if (!arc)
            return;
        const auto it = _first.find(arc);
        if (it == _first.end())
            return;
        for (std::size_t k = it->second; k != none; k = _next[k])
            f(k);
    }

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::unordered_map<const P *, std::size_t> _first;
    std::vector<std::size_t> _next;
};

} // namespace vaxlor

#endif
