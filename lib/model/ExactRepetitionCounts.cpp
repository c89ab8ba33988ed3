#include "model/ExactRepetitionCounts.h"

#include <limits>
#include <optional>

namespace vaxlor {

namespace {

// Ratios are kept below 2^64 in lowest terms, so a ratio times a 32-bit rate
// fits in 128 bits: every product below is exact.
using Wide = unsigned __int128;
constexpr Wide largest = std::numeric_limits<std::uint64_t>::max();

Wide gcd(Wide a, Wide b)
{
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

/// A node's count divided by the count of the first node of its connected
/// set, in lowest terms; den 0 while the node is not reached.
struct Ratio {
    Wide num = 0;
    Wide den = 0;
};

Ratio lowestTerms(Wide num, Wide den)
{
    const Wide divisor = gcd(num, den);
    return {num / divisor, den / divisor};
}

/// here * count[this node] = there * count[node].
struct Neighbour {
    std::size_t node;
    std::uint32_t here;
    std::uint32_t there;
};

/// The equations that constrain two different nodes, as adjacency lists in
/// one flat array. An equation 0 = 0, or a self-loop with equal rates, holds
/// for any counts and is dropped.
class Constraints {
public:
    Constraints(std::size_t nodeCount, const std::vector<RateEquation> &equations) : _first(nodeCount + 1, 0)
    {
        _kept.reserve(equations.size());
        for (const RateEquation &e : equations) {
            if (e.produced == 0 && e.consumed == 0)
                continue;
            // A rate of 0 on one side only forces the other count to 0, and
            // a self-loop with unequal rates forces its count to 0.
            if (e.produced == 0 || e.consumed == 0 || (e.producer == e.consumer && e.produced != e.consumed)) {
                _satisfiable = false;
                return;
            }
            if (e.producer == e.consumer)
                continue;
            _kept.push_back(e);
            ++_first[e.producer + 1];
            ++_first[e.consumer + 1];
        }
        for (std::size_t v = 0; v < nodeCount; ++v)
            _first[v + 1] += _first[v];
        _neighbours.resize(_first[nodeCount]);
        std::vector<std::size_t> next(_first.begin(), _first.end() - 1);
        for (const RateEquation &e : _kept) {
            _neighbours[next[e.producer]++] = {e.consumer, e.produced, e.consumed};
            _neighbours[next[e.consumer]++] = {e.producer, e.consumed, e.produced};
        }
    }

    bool satisfiable() const { return _satisfiable; }
    const std::vector<RateEquation> &kept() const { return _kept; }

    const Neighbour *neighboursBegin(std::size_t node) const { return _neighbours.data() + _first[node]; }
    const Neighbour *neighboursEnd(std::size_t node) const { return _neighbours.data() + _first[node + 1]; }

private:
    bool _satisfiable = true;
    std::vector<RateEquation> _kept;
    std::vector<std::size_t> _first;
    std::vector<Neighbour> _neighbours;
};

/// Ratios along a spanning tree of every connected set: each count follows
/// from its parent's by one equation. Stops at the first ratio beyond 64
/// bits and names its node.
std::optional<std::size_t> spanningRatios(const Constraints &constraints, std::vector<Ratio> &ratios,
                                          std::vector<std::size_t> &order, std::vector<std::size_t> &roots)
{
    for (std::size_t root = 0; root < ratios.size(); ++root) {
        if (ratios[root].den != 0)
            continue;
        roots.push_back(order.size());
        ratios[root] = {1, 1};
        order.push_back(root);
        for (std::size_t next = roots.back(); next < order.size(); ++next) {
            const std::size_t node = order[next];
            const Ratio from = ratios[node];
            for (const Neighbour *n = constraints.neighboursBegin(node); n != constraints.neighboursEnd(node); ++n) {
                if (ratios[n->node].den != 0)
                    continue;
                const Ratio ratio = lowestTerms(from.num * n->here, from.den * n->there);
                if (ratio.num > largest || ratio.den > largest)
                    return n->node;
                ratios[n->node] = ratio;
                order.push_back(n->node);
            }
        }
    }
    return std::nullopt;
}

/// produced * ratio[producer] = consumed * ratio[consumer], compared as
/// fractions in lowest terms.
bool balances(const RateEquation &e, const std::vector<Ratio> &ratios)
{
    const Ratio &p = ratios[e.producer];
    const Ratio &c = ratios[e.consumer];
    const Ratio left = lowestTerms(p.num * e.produced, p.den);
    const Ratio right = lowestTerms(c.num * e.consumed, c.den);
    return left.num == right.num && left.den == right.den;
}

/// Scales one connected set by the least common multiple of its
/// denominators. The first node's ratio is 1 and every ratio is in lowest
/// terms, so no prime divides all the counts: they are the least ones.
std::optional<std::size_t> scaleToWhole(const std::vector<Ratio> &ratios, const std::size_t *begin,
                                        const std::size_t *end, std::vector<std::uint64_t> &counts)
{
    Wide multiple = 1;
    for (const std::size_t *node = begin; node != end; ++node) {
        const Wide den = ratios[*node].den;
        multiple = multiple / gcd(multiple, den) * den;
        if (multiple > largest)
            return *node;
    }
    for (const std::size_t *node = begin; node != end; ++node) {
        // Both factors are below 2^64, so their product cannot wrap.
        const Wide count = ratios[*node].num * (multiple / ratios[*node].den);
        if (count > largest)
            return *node;
        counts[*node] = static_cast<std::uint64_t>(count);
    }
    return std::nullopt;
}

} // namespace

ExactRepetitionCounts ExactRepetitionCounts::solve(std::size_t nodeCount, const std::vector<RateEquation> &equations)
{
    ExactRepetitionCounts result;
    const Constraints constraints(nodeCount, equations);
    if (!constraints.satisfiable())
        return result;
    std::vector<Ratio> ratios(nodeCount);
    std::vector<std::size_t> order;
    std::vector<std::size_t> roots;
    order.reserve(nodeCount);
    if (const std::optional<std::size_t> node = spanningRatios(constraints, ratios, order, roots)) {
        result.outcome = Outcome::TooLarge;
        result.node = *node;
        return result;
    }
    for (const RateEquation &e : constraints.kept())
        if (!balances(e, ratios))
            return result;
    result.counts.assign(nodeCount, 0);
    roots.push_back(order.size());
    for (std::size_t set = 0; set + 1 < roots.size(); ++set) {
        const std::size_t *begin = order.data() + roots[set];
        const std::size_t *end = order.data() + roots[set + 1];
        if (const std::optional<std::size_t> node = scaleToWhole(ratios, begin, end, result.counts)) {
            result.outcome = Outcome::TooLarge;
            result.node = *node;
            result.counts.clear();
            return result;
        }
    }
    result.outcome = Outcome::Solved;
    return result;
}

} // namespace vaxlor
