#include "support/EqualizationOracle.h"

#include "analysis/Equalization.h"
#include "model/Place.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <numeric>
#include <stdexcept>

namespace vaxlor::test {

namespace {

constexpr double epsilon = 1e-9;

/// max weight . x subject to, for every row, the sum of its x <= rhs, x
/// whole and at least 0; rhs at least 0.
struct Packing {
    std::vector<std::vector<int>> rows;
    std::vector<std::int64_t> rhs;
    std::vector<std::int64_t> weight;
};

struct Relaxation {
    double value = 0.0;
    /// Per variable.
    std::vector<double> x;
};

/// Whole bounds of every variable: lower, and upper (-1: none).
struct Box {
    std::vector<std::int64_t> lower;
    std::vector<std::int64_t> upper;
};

/// The relaxation within the box: each variable x = lower + x', the rows
/// over the x' with what the lower bounds leave, one more row per upper
/// bound; a condensed tableau, x'_basic = b - T x'_nonbasic, objective
/// z + c x'_nonbasic, and Bland's rule. Nothing when the lower bounds
/// already break a row.
std::optional<Relaxation> relax(const Packing &p, const Box &box)
{
    const std::size_t variables = box.lower.size();
    std::vector<int> freeVars;
    double z = 0.0;
    for (std::size_t k = 0; k < variables; ++k) {
        z += static_cast<double>(p.weight[k] * box.lower[k]);
        if (box.upper[k] != box.lower[k])
            freeVars.push_back(static_cast<int>(k));
    }
    std::vector<int> column(variables, -1);
    for (std::size_t j = 0; j < freeVars.size(); ++j)
        column[freeVars[j]] = static_cast<int>(j);
    const std::size_t n = freeVars.size();

    std::vector<std::vector<double>> t;
    std::vector<double> b;
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        std::int64_t left = p.rhs[r];
        std::vector<double> row(n, 0.0);
        bool holdsFree = false;
        for (int k : p.rows[r]) {
            left -= box.lower[k];
            if (column[k] >= 0) {
                row[column[k]] = 1.0;
                holdsFree = true;
            }
        }
        if (left < 0)
            return std::nullopt;
        if (holdsFree) {
            t.push_back(std::move(row));
            b.push_back(static_cast<double>(left));
        }
    }
    for (std::size_t j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(freeVars[j]);
        if (box.upper[k] < 0)
            continue;
        std::vector<double> row(n, 0.0);
        row[j] = 1.0;
        t.push_back(std::move(row));
        b.push_back(static_cast<double>(box.upper[k] - box.lower[k]));
    }
    const std::size_t m = t.size();
    std::vector<double> c(n);
    for (std::size_t j = 0; j < n; ++j)
        c[j] = static_cast<double>(p.weight[freeVars[j]]);
    // Labels: variables 0 to n - 1, the slacks of the rows n and up.
    std::vector<std::size_t> nonbasic(n), basic(m);
    std::iota(nonbasic.begin(), nonbasic.end(), 0);
    std::iota(basic.begin(), basic.end(), n);

    for (;;) {
        std::size_t s = n;
        for (std::size_t j = 0; j < n; ++j)
            if (c[j] > epsilon && (s == n || nonbasic[j] < nonbasic[s]))
                s = j;
        if (s == n)
            break;
        std::size_t r = m;
        double ratio = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            if (t[i][s] <= epsilon)
                continue;
            const double q = b[i] / t[i][s];
            if (r == m || q < ratio - epsilon || (q <= ratio + epsilon && basic[i] < basic[r])) {
                r = i;
                ratio = q;
            }
        }
        if (r == m)
            throw std::logic_error("equalization oracle: unbounded relaxation");
        const double pivot = t[r][s];
        for (std::size_t j = 0; j < n; ++j)
            if (j != s)
                t[r][j] /= pivot;
        b[r] /= pivot;
        t[r][s] = 1.0 / pivot;
        for (std::size_t i = 0; i < m; ++i) {
            const double f = t[i][s];
            if (i == r || f == 0.0)
                continue;
            for (std::size_t j = 0; j < n; ++j)
                if (j != s)
                    t[i][j] -= f * t[r][j];
            b[i] -= f * b[r];
            t[i][s] = -f / pivot;
        }
        const double f = c[s];
        for (std::size_t j = 0; j < n; ++j)
            if (j != s)
                c[j] -= f * t[r][j];
        z += f * b[r];
        c[s] = -f / pivot;
        std::swap(basic[r], nonbasic[s]);
    }

    Relaxation result;
    result.value = z;
    result.x.assign(variables, 0.0);
    for (std::size_t k = 0; k < variables; ++k)
        result.x[k] = static_cast<double>(box.lower[k]);
    for (std::size_t i = 0; i < m; ++i)
        if (basic[i] < n)
            result.x[freeVars[basic[i]]] += b[i];
    return result;
}

/// The objective of whole x, which must meet every row: a relaxation
/// whose whole values do not is beyond this oracle's accuracy.
std::int64_t wholeValue(const Packing &p, const std::vector<double> &x)
{
    std::int64_t value = 0;
    for (std::size_t k = 0; k < x.size(); ++k)
        value += p.weight[k] * std::llround(x[k]);
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        std::int64_t sum = 0;
        for (int k : p.rows[r])
            sum += std::llround(x[static_cast<std::size_t>(k)]);
        if (sum > p.rhs[r])
            throw std::logic_error("equalization oracle: whole values that break a row");
    }
    return value;
}

/// The relaxation's values rounded down, which keeps every row, then
/// raised, the variables of the largest weight first, as far as the rows
/// let them: a whole solution near the relaxation.
std::int64_t roundedValue(const Packing &p, const std::vector<double> &x)
{
    std::vector<std::int64_t> whole;
    for (double value : x)
        whole.push_back(static_cast<std::int64_t>(std::floor(value + 1e-9)));
    std::vector<std::int64_t> room = p.rhs;
    std::vector<std::vector<std::size_t>> rowsOf(x.size());
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        for (int k : p.rows[r]) {
            room[r] -= whole[static_cast<std::size_t>(k)];
            rowsOf[static_cast<std::size_t>(k)].push_back(r);
        }
        if (room[r] < 0)
            return 0;
    }
    std::vector<std::size_t> order(x.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) { return p.weight[a] > p.weight[b]; });
    std::int64_t value = 0;
    for (std::size_t k : order) {
        std::int64_t gain = std::numeric_limits<std::int64_t>::max();
        for (std::size_t r : rowsOf[k])
            gain = std::min(gain, room[r]);
        if (rowsOf[k].empty() || gain <= 0)
            gain = 0;
        whole[k] += gain;
        for (std::size_t r : rowsOf[k])
            room[r] -= gain;
        value += p.weight[k] * whole[k];
    }
    return value;
}

/// Depth first, each node split at its most fractional variable, the side
/// above first (the rounded values stand for the side below); best rises
/// to the best whole value found.
void branch(const Packing &p, Box &box, std::int64_t &best)
{
    const std::optional<Relaxation> relaxation = relax(p, box);
    if (!relaxation)
        return;
    // The relaxation's rounding errors grow with its values: the bound
    // errs on the high side, which only costs nodes.
    const double value = relaxation->value;
    const auto bound = static_cast<std::int64_t>(std::floor(value + 1e-6 + 1e-9 * std::fabs(value)));
    if (bound <= best)
        return;
    std::size_t split = box.lower.size();
    double distance = 1e-6;
    for (std::size_t k = 0; k < box.lower.size(); ++k) {
        const double d = std::fabs(relaxation->x[k] - std::round(relaxation->x[k]));
        if (d > distance) {
            split = k;
            distance = d;
        }
    }
    if (split == box.lower.size()) {
        best = std::max(best, wholeValue(p, relaxation->x));
        return;
    }
    best = std::max(best, roundedValue(p, relaxation->x));
    if (bound <= best)
        return;
    const auto below = static_cast<std::int64_t>(std::floor(relaxation->x[split]));
    const std::int64_t lower = box.lower[split];
    box.lower[split] = below + 1;
    branch(p, box, best);
    box.lower[split] = lower;
    const std::int64_t upper = box.upper[split];
    box.upper[split] = below;
    branch(p, box, best);
    box.upper[split] = upper;
}

/// Drops the rows that another row implies: a superset with a bound no
/// larger. Rows are sets of variables.
void dropImpliedRows(Packing &p, std::size_t variables)
{
    const std::size_t words = (variables + 63) / 64;
    std::vector<std::size_t> order(p.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) {
        return p.rhs[a] != p.rhs[b] ? p.rhs[a] < p.rhs[b] : p.rows[a].size() > p.rows[b].size();
    });
    std::vector<std::vector<std::uint64_t>> kept;
    Packing result;
    result.weight = p.weight;
    for (std::size_t r : order) {
        std::vector<std::uint64_t> bits(words, 0);
        for (int k : p.rows[r])
            bits[static_cast<std::size_t>(k) / 64] |= std::uint64_t{1} << (k % 64);
        const bool implied = std::any_of(kept.begin(), kept.end(), [&bits, words](const auto &other) {
            for (std::size_t w = 0; w < words; ++w)
                if ((bits[w] & ~other[w]) != 0)
                    return false;
            return true;
        });
        if (implied)
            continue;
        kept.push_back(std::move(bits));
        result.rows.push_back(p.rows[r]);
        result.rhs.push_back(p.rhs[r]);
    }
    p = std::move(result);
}

} // namespace

EqualizationOracle::EqualizationOracle(const Equalization &record, bool weighted)
{
    const std::size_t arcs = record.arcsPlace.size();
    std::vector<std::int64_t> tokens(arcs);
    for (std::size_t a = 0; a < arcs; ++a)
        tokens[a] = record.arcsPlace[a]->initialTokens();

    // The critical ratio t/l: the least tokens per arc of any circuit.
    std::int64_t t = 0, l = 0;
    std::vector<std::int64_t> circuitTokens;
    for (const Equalization::Circuit &circuit : record.circuits) {
        std::int64_t tc = 0;
        std::vector<int> row;
        for (const auto &entry : circuit) {
            tc += tokens[static_cast<std::size_t>(entry.second)];
            row.push_back(entry.second);
        }
        const auto lc = static_cast<std::int64_t>(circuit.size());
        if (l == 0 || tc * l < t * lc) {
            t = tc;
            l = lc;
        }
        circuitTokens.push_back(tc);
        _rows.push_back(std::move(row));
    }
    if (!record.circuits.empty() && t == 0)
        throw std::logic_error("equalization oracle: a circuit without tokens");
    _critical = t;
    _weight.assign(arcs, 0);
    for (const std::vector<int> &row : _rows)
        for (int a : row)
            _weight[static_cast<std::size_t>(a)] += 1;
    if (!weighted)
        for (std::int64_t &w : _weight)
            w = w != 0 ? 1 : 0;
    for (std::size_t c = 0; c < _rows.size(); ++c)
        _rhs.push_back(circuitTokens[c] * l - static_cast<std::int64_t>(_rows[c].size()) * t);

    // Arcs on the same circuits become one variable; rows over those.
    std::vector<std::vector<int>> circuitsOf(arcs);
    for (std::size_t c = 0; c < _rows.size(); ++c)
        for (int a : _rows[c])
            circuitsOf[static_cast<std::size_t>(a)].push_back(static_cast<int>(c));
    std::map<std::vector<int>, int> variableOf;
    std::vector<int> variable(arcs, -1);
    Packing packing;
    for (std::size_t a = 0; a < arcs; ++a) {
        if (circuitsOf[a].empty())
            continue;
        const auto [it, added] = variableOf.emplace(circuitsOf[a], static_cast<int>(packing.weight.size()));
        if (added)
            packing.weight.push_back(_weight[a]);
        variable[a] = it->second;
    }
    std::map<std::vector<int>, std::int64_t> rows;
    for (std::size_t c = 0; c < _rows.size(); ++c) {
        std::vector<int> row;
        for (int a : _rows[c])
            row.push_back(variable[static_cast<std::size_t>(a)]);
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        // Whole latencies: t * sum <= rhs exactly when sum <= floor(rhs / t).
        const std::int64_t bound = _rhs[c] / t;
        const auto [it, added] = rows.emplace(row, bound);
        if (!added)
            it->second = std::min(it->second, bound);
    }
    for (auto &[row, bound] : rows) {
        packing.rows.push_back(row);
        packing.rhs.push_back(bound);
    }
    dropImpliedRows(packing, packing.weight.size());

    Box box{std::vector<std::int64_t>(packing.weight.size(), 0), std::vector<std::int64_t>(packing.weight.size(), -1)};
    _optimum = 0;
    branch(packing, box, _optimum);
}

std::int64_t EqualizationOracle::objectiveOf(const std::vector<double> &latencies) const
{
    std::int64_t sum = 0;
    for (std::size_t a = 0; a < latencies.size() && a < _weight.size(); ++a)
        sum += _weight[a] * std::llround(latencies[a]);
    return sum;
}

bool EqualizationOracle::feasible(const std::vector<double> &latencies) const
{
    if (latencies.size() != _weight.size())
        return false;
    for (double latency : latencies)
        if (latency < 0.0 || std::floor(latency) != latency)
            return false;
    // Token counts times latencies pass 2^53, and may pass 2^63.
    for (std::size_t c = 0; c < _rows.size(); ++c) {
        __int128 sum = 0;
        for (int a : _rows[c])
            sum += std::llround(latencies[static_cast<std::size_t>(a)]);
        if (_critical * sum > _rhs[c])
            return false;
    }
    return true;
}

} // namespace vaxlor::test
