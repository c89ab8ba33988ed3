/*
 * Solves small integer programs by brute force, as a plain reference for optima found elsewhere.
 * Rows are stored as given; optimum() takes upper limits from box(), walks every whole point
 * inside them and keeps the best objective among the points that meets() accepts. feasible() sends
 * outside values through the same meets(), so both judge rows alike.
 */
#include "support/ExhaustiveProgram.h"

#include <algorithm>
#include <cmath>

namespace vaxlor::test {

ExhaustiveProgram::ExhaustiveProgram(bool maximise, std::vector<std::int64_t> objective)
    : _maximise(maximise)
    , _objective(std::move(objective))
{
}

void ExhaustiveProgram::addRow(std::vector<int> columns, std::int64_t coefficient, std::int64_t rhs)
{
    _rows.push_back({std::move(columns), coefficient, rhs});
}

bool ExhaustiveProgram::meets(const std::vector<std::int64_t> &x) const
{
    for (const Row &row : _rows) {
        std::int64_t sum = 0;
        for (int column : row.columns)
            sum += x[static_cast<std::size_t>(column)];
        const std::int64_t lhs = row.coefficient * sum;
        if (_maximise ? lhs > row.rhs : lhs < row.rhs)
            return false;
    }
    return true;
}

std::vector<std::int64_t> ExhaustiveProgram::box() const
{
    // While maximising, -1 marks a column that no row has bounded yet, so the first bound replaces
    // it instead of losing to a starting 0 in std::min.
    std::vector<std::int64_t> limit(_objective.size(), _maximise ? -1 : 0);
    for (const Row &row : _rows) {
        for (int column : row.columns) {
            std::int64_t &l = limit[static_cast<std::size_t>(column)];
            if (_maximise) {
                // Division rounds down: 2 * sum <= 7 gives 3. A negative right-hand side gives 0,
                // which keeps the origin in the box for meets() to reject.
                const std::int64_t bound = row.rhs < 0 ? 0 : row.rhs / row.coefficient;
                l = l < 0 ? bound : std::min(l, bound);
            } else {
                // Rounds up: 2 * sum >= 7 gives (7 + 2 - 1) / 2 = 4, enough for this column to
                // meet the row alone.
                l = std::max(l, (std::max<std::int64_t>(row.rhs, 0) + row.coefficient - 1) / row.coefficient);
            }
        }
    }
    for (std::int64_t &l : limit)
        l = std::max<std::int64_t>(l, 0);
    return limit;
}

std::optional<std::int64_t> ExhaustiveProgram::optimum() const
{
    const std::vector<std::int64_t> limit = box();
    std::vector<std::int64_t> x(_objective.size(), 0);
    std::optional<std::int64_t> best;
    for (;;) {
        if (meets(x)) {
            std::int64_t value = 0;
            for (std::size_t j = 0; j < x.size(); ++j)
                value += _objective[j] * x[j];
            if (!best || (_maximise ? value > *best : value < *best))
                best = value;
        }
        // The next value of the box, as an odometer counts.
        std::size_t j = 0;
        // Columns at their limit return to 0 and carry into the next. With limits 1 and 2, (1, 0)
        // is followed by (0, 1); a carry past the last column means every point was tried.
        while (j < x.size() && x[j] == limit[j])
            x[j++] = 0;
        if (j == x.size())
            return best;
        ++x[j];
    }
}

bool ExhaustiveProgram::feasible(const std::vector<double> &values) const
{
    // Must come before meets(), which indexes the values by column without a range check.
    if (values.size() != _objective.size())
        return false;
    std::vector<std::int64_t> x;
    for (double value : values) {
        if (value < 0.0 || std::floor(value) != value)
            return false;
        x.push_back(static_cast<std::int64_t>(value));
    }
    return meets(x);
}

std::int64_t ExhaustiveProgram::objectiveOf(const std::vector<double> &values) const
{
    std::int64_t value = 0;
    // Rounding lets a solver's 2.9999999 count as 3.
    for (std::size_t j = 0; j < values.size() && j < _objective.size(); ++j)
        value += _objective[j] * std::llround(values[j]);
    return value;
}

} // namespace vaxlor::test
