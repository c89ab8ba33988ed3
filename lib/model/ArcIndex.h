#ifndef VAXLOR_MODEL_ARCINDEX_H
#define VAXLOR_MODEL_ARCINDEX_H

#include "support/PointerNumbering.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace vaxlor {

/// The positions of every arc in a graph's arcs vector, so that matching a
/// node's port against the arcs costs constant time instead of a scan of the
/// whole vector. An arc listed more than once keeps all its positions; null
/// entries are not indexed (an unconnected port matches nothing).
template <typename P>
class ArcIndex {
public:
    explicit ArcIndex(const std::vector<P *> &arcs) : _arcs(arcs.size()), _next(arcs.size(), none)
    {
        std::vector<std::size_t> last;
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            const std::size_t number = _arcs.add(arcs[k]);
            if (number == PointerNumbering::none)
                continue;
            if (number == _first.size()) {
                _first.push_back(k);
                last.push_back(k);
            } else {
                _next[last[number]] = k;
                last[number] = k;
            }
        }
    }

    bool contains(const P *arc) const { return _arcs.find(arc) != PointerNumbering::none; }

    /// Calls f(k) for every position k of the arc, in increasing order.
    template <typename F>
    void forEachPosition(const P *arc, F f) const
    {
        const std::size_t number = _arcs.find(arc);
        if (number == PointerNumbering::none)
            return;
        for (std::size_t k = _first[number]; k != none; k = _next[k])
            f(k);
    }

private:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    PointerNumbering _arcs;
    /// The first position of every numbered arc, and the next position of
    /// the same arc after each position.
    std::vector<std::size_t> _first;
    std::vector<std::size_t> _next;
};

} // namespace vaxlor

#endif
