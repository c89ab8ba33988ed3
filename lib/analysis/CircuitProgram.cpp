#include "analysis/CircuitProgram.h"

#include "analysis/CountArithmetic.h"
#include "model/LpModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>
#include <unordered_map>

namespace vaxlor {

namespace {

/// Rows between two questions to keepGoing while rows are merged.
constexpr std::size_t rowsBetweenChecks = 4096;
/// lp_solve's values are as accurate as their size allows: a value is taken
/// for whole within this much of a whole number, and this part of its size.
constexpr double wholeRoom = 1e-6;
constexpr double wholeRoomPerUnit = 1e-12;
/// The relaxation breaks a row when it passes its right-hand side by more
/// than this part of it (and at least of 1). Whole values are then checked
/// exactly, so that the rows this lets through are added when it matters.
constexpr double rowRoom = 1e-9;
/// The largest whole value that a double holds exactly.
constexpr double largestExactDouble = 9007199254740992.0;

double roomAround(double value) { return wholeRoom + wholeRoomPerUnit * std::fabs(value); }

/// Classes of columns, refined by sets: after refine(S) no class holds both
/// a column of S and one outside S. Linear in the sizes of the sets.
class Partition {
public:
    /// One class per group of the columns, in the order given.
    explicit Partition(const std::vector<std::vector<int>> &groups)
    {
        for (const std::vector<int> &group : groups) {
            const int id = static_cast<int>(_start.size());
            _start.push_back(static_cast<int>(_element.size()));
            _end.push_back(static_cast<int>(_element.size() + group.size()));
            _marked.push_back(0);
            for (int column : group) {
                if (static_cast<std::size_t>(column) >= _position.size()) {
                    _position.resize(static_cast<std::size_t>(column) + 1);
                    _classOf.resize(static_cast<std::size_t>(column) + 1);
                }
                _position[column] = static_cast<int>(_element.size());
                _classOf[column] = id;
                _element.push_back(column);
            }
        }
    }

    /// set holds each column at most once.
    void refine(const int *first, const int *last)
    {
        for (const int *x = first; x != last; ++x) {
            const int c = _classOf[*x];
            if (_marked[c] == 0)
                _touched.push_back(c);
            // The marked columns gather at the front of their class.
            const int to = _start[c] + _marked[c]++;
            const int other = _element[to];
            std::swap(_element[to], _element[_position[*x]]);
            _position[other] = _position[*x];
            _position[*x] = to;
        }
        for (int c : _touched) {
            const int split = _start[c] + _marked[c];
            _marked[c] = 0;
            if (split == _end[c])
                continue;
            const int id = static_cast<int>(_start.size());
            _start.push_back(_start[c]);
            _end.push_back(split);
            _marked.push_back(0);
            for (int p = _start[c]; p < split; ++p)
                _classOf[_element[p]] = id;
            _start[c] = split;
        }
        _touched.clear();
    }

    std::size_t classCount() const { return _start.size(); }
    int classOf(int column) const { return _classOf[column]; }

private:
    std::vector<int> _element;
    std::vector<int> _position;
    std::vector<int> _classOf;
    std::vector<int> _start;
    std::vector<int> _end;
    std::vector<int> _marked;
    std::vector<int> _touched;
};

/// Rounds of cuts the root, and any other node, may add before it is
/// split. Cuts stay in the model for the nodes after, so that more at every
/// node make each relaxation slower for little gain: on a 200-node ring
/// with 35 chords, weighted, 20 rounds per node took 120 s, 2 take 45 to
/// 80 s.
constexpr int cutRoundsAtRoot = 20;
constexpr int cutRoundsPerNode = 2;
/// Cuts added to the model in one round, at most.
constexpr std::size_t cutsPerRound = 50;

/// A set of bits of any size, for sums modulo 2.
class Bits {
public:
    explicit Bits(std::size_t size) : _words((size + 63) / 64, 0) {}
    void flip(std::size_t bit) { _words[bit / 64] ^= std::uint64_t{1} << (bit % 64); }
    bool test(std::size_t bit) const { return (_words[bit / 64] >> (bit % 64) & 1) != 0; }
    Bits &operator^=(const Bits &other)
    {
        for (std::size_t w = 0; w < _words.size(); ++w)
            _words[w] ^= other._words[w];
        return *this;
    }
    /// The highest bit set, or -1 when none is.
    long highest() const
    {
        for (std::size_t w = _words.size(); w-- > 0;)
            if (_words[w] != 0)
                return static_cast<long>(w * 64 + 63 - static_cast<std::size_t>(__builtin_clzll(_words[w])));
        return -1;
    }

private:
    std::vector<std::uint64_t> _words;
};

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceilDivide(std::int64_t a, std::int64_t b) { return -floorDivide(-a, b); }

bool askContinue(const std::function<bool()> &keepGoing) { return !keepGoing || keepGoing(); }

/// Whether a solver's values lie within the bounds it was given: a solver
/// that ignores them would have the search split the same node for ever.
bool withinBounds(const std::vector<double> &values, const std::vector<double> &lower,
                  const std::vector<double> &upper)
{
    for (std::size_t m = 0; m < values.size(); ++m)
        if (!(values[m] >= lower[m] - roomAround(lower[m]) && values[m] <= upper[m] + roomAround(upper[m])))
            return false;
    return true;
}

template <typename Term>
std::size_t hashTerms(const Term *first, const Term *last)
{
    std::size_t h = 0x9e3779b97f4a7c15ull;
    for (const auto *term = first; term != last; ++term) {
        h ^= std::hash<std::int64_t>{}(std::int64_t{term->first} * 1000003 + term->second) + 0x9e3779b97f4a7c15ull +
             (h << 6) + (h >> 2);
    }
    return h;
}

} // namespace

CircuitProgram::Rounds::~Rounds() = default;

int CircuitProgram::Rounds::solve(LpModel &model) { return model.solve(); }

std::optional<std::vector<double>> CircuitProgram::Rounds::values(const LpModel &model) { return model.variables(); }

std::optional<std::vector<double>> CircuitProgram::Rounds::rowDuals(const LpModel &model) { return model.rowDuals(); }

CircuitProgram::CircuitProgram(Goal goal, std::vector<double> objective, bool integer)
    : _goal(goal)
    , _objective(std::move(objective))
    , _integer(integer)
{
}

void CircuitProgram::reserve(std::size_t rows, std::size_t entries)
{
    _rowStart.reserve(rows + 1);
    _rowCoefficient.reserve(rows);
    _rowRhs.reserve(rows);
    _rowColumns.reserve(entries);
}

bool CircuitProgram::addRow(const std::vector<int> &columns, std::int64_t coefficient, std::int64_t rhs)
{
    if (coefficient < 0 || _writtenRowsReleased)
        return false;
    for (int column : columns)
        if (column < 0 || column >= this->columns())
            return false;
    _rowColumns.insert(_rowColumns.end(), columns.begin(), columns.end());
    _rowStart.push_back(_rowColumns.size());
    _rowCoefficient.push_back(coefficient);
    _rowRhs.push_back(rhs);
    _prepared = false;
    return true;
}

int CircuitProgram::rowCount() const
{
    return static_cast<int>(std::min<std::size_t>(rows(), std::numeric_limits<int>::max()));
}

bool CircuitProgram::printable() const { return LpModel::printable(rowCount(), columns()); }

bool CircuitProgram::prepare(const std::function<bool()> &keepGoing)
{
    if (_prepared)
        return true;
    _prepared = mergeColumns(keepGoing) && mergeRows(keepGoing);
    _programRows = _rows.size();
    // Only a program small enough to be printed is read as written again:
    // a large one gives back its copy of the circuits.
    if (_prepared && !printable()) {
        _rowStart = {};
        _rowColumns = {};
        _writtenRowsReleased = true;
    }
    return _prepared;
}

double CircuitProgram::normalRow(std::size_t r, Terms &terms, std::vector<std::int64_t> &count,
                                 std::int64_t &whole) const
{
    terms.clear();
    for (std::size_t k = _rowStart[r]; k < _rowStart[r + 1]; ++k)
        if (count[_rowColumns[k]]++ == 0)
            terms.emplace_back(_rowColumns[k], 0);
    std::uint64_t divisor = 0;
    for (auto &[column, coefficient] : terms) {
        coefficient = count[column] * _rowCoefficient[r];
        count[column] = 0;
        // Rows mostly hold one coefficient: no division for the repeats.
        if (static_cast<std::uint64_t>(coefficient) != divisor)
            divisor = counts::gcd(divisor, static_cast<std::uint64_t>(coefficient));
    }
    const std::int64_t rhs = _rowRhs[r];
    whole = rhs;
    if (divisor == 0) {
        // Every coefficient is 0: the row bounds no column.
        terms.clear();
        return static_cast<double>(rhs);
    }
    const auto d = static_cast<std::int64_t>(divisor);
    for (auto &term : terms)
        term.second = term.second == d ? 1 : term.second / d;
    if (!_integer)
        return static_cast<double>(rhs) / static_cast<double>(d);
    whole = atMost() ? floorDivide(rhs, d) : ceilDivide(rhs, d);
    return static_cast<double>(whole);
}

bool CircuitProgram::mergeColumns(const std::function<bool()> &keepGoing)
{
    // Columns of equal objective coefficients start in one class.
    std::vector<int> order(static_cast<std::size_t>(columns()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return _objective[a] < _objective[b]; });
    std::vector<std::vector<int>> groups;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || _objective[order[k]] != _objective[order[k - 1]])
            groups.emplace_back();
        groups.back().push_back(order[k]);
    }
    Partition partition(groups);

    // A row splits the classes by the coefficient it gives each column.
    Terms terms;
    std::vector<std::int64_t> count(static_cast<std::size_t>(columns()), 0);
    std::vector<std::pair<std::int64_t, int>> byCoefficient;
    std::vector<int> set;
    std::int64_t whole = 0;
    for (std::size_t r = 0; r < rows(); ++r) {
        if (r % rowsBetweenChecks == 0 && !askContinue(keepGoing))
            return false;
        normalRow(r, terms, count, whole);
        const bool oneCoefficient = std::all_of(terms.begin(), terms.end(), [&terms](const auto &term) {
            return term.second == terms.front().second;
        });
        if (oneCoefficient) {
            set.clear();
            for (const auto &term : terms)
                set.push_back(term.first);
            partition.refine(set.data(), set.data() + set.size());
            continue;
        }
        byCoefficient.clear();
        for (const auto &[column, coefficient] : terms)
            byCoefficient.emplace_back(coefficient, column);
        std::sort(byCoefficient.begin(), byCoefficient.end());
        for (std::size_t k = 0; k < byCoefficient.size();) {
            set.clear();
            const std::int64_t coefficient = byCoefficient[k].first;
            for (; k < byCoefficient.size() && byCoefficient[k].first == coefficient; ++k)
                set.push_back(byCoefficient[k].second);
            partition.refine(set.data(), set.data() + set.size());
        }
    }

    // Merged columns numbered in the order of their first column.
    _merged.clear();
    _mergedOf.assign(static_cast<std::size_t>(columns()), -1);
    std::vector<int> numberOfClass(partition.classCount(), -1);
    for (int column = 0; column < columns(); ++column) {
        int &number = numberOfClass[static_cast<std::size_t>(partition.classOf(column))];
        if (number < 0) {
            number = static_cast<int>(_merged.size());
            _merged.emplace_back();
        }
        _merged[static_cast<std::size_t>(number)].push_back(column);
        _mergedOf[column] = number;
    }
    return true;
}

bool CircuitProgram::mergeRows(const std::function<bool()> &keepGoing)
{
    _rows.clear();
    _terms.clear();
    // Never more than the rows as written: reserved at once, the terms are
    // written once, not copied as they grow.
    _terms.reserve(_rowColumns.size());
    std::unordered_multimap<std::size_t, std::size_t> rowsByHash;
    Terms terms;
    std::vector<std::int64_t> count(static_cast<std::size_t>(columns()), 0);
    // The row that last named each merged column: a merged column is named
    // once per row, whichever of its columns comes first.
    std::vector<std::size_t> namedIn(_merged.size(), static_cast<std::size_t>(-1));
    for (std::size_t r = 0; r < rows(); ++r) {
        if (r % rowsBetweenChecks == 0 && !askContinue(keepGoing))
            return false;
        std::int64_t whole = 0;
        const double rhs = normalRow(r, terms, count, whole);
        const std::size_t first = _terms.size();
        for (const auto &[column, coefficient] : terms) {
            const int merged = _mergedOf[column];
            if (namedIn[merged] == r)
                continue;
            namedIn[merged] = r;
            // A coefficient divided by the row's divisor is at most the
            // number of times the row names the column: it fits an int.
            _terms.emplace_back(merged, static_cast<int>(coefficient));
        }
        std::sort(_terms.begin() + static_cast<std::ptrdiff_t>(first), _terms.end());
        const std::size_t hash = hashTerms(_terms.data() + first, _terms.data() + _terms.size());
        bool repeated = false;
        const auto [from, to] = rowsByHash.equal_range(hash);
        for (auto it = from; it != to && !repeated; ++it) {
            Row &seen = _rows[it->second];
            if (!std::equal(_terms.begin() + static_cast<std::ptrdiff_t>(seen.first),
                            _terms.begin() + static_cast<std::ptrdiff_t>(seen.last),
                            _terms.begin() + static_cast<std::ptrdiff_t>(first), _terms.end()))
                continue;
            seen.rhs = atMost() ? std::min(seen.rhs, rhs) : std::max(seen.rhs, rhs);
            seen.whole = atMost() ? std::min(seen.whole, whole) : std::max(seen.whole, whole);
            repeated = true;
        }
        if (repeated) {
            _terms.resize(first);
            continue;
        }
        rowsByHash.emplace(hash, _rows.size());
        _rows.push_back({first, _terms.size(), rhs, whole});
    }
    return true;
}

std::vector<std::size_t> CircuitProgram::firstRows() const
{
    // Under rows "at most", each merged column gets the row that bounds it
    // most, so that no column of the first round is unbounded unless it is
    // in the whole program. Rows "at least" bound nothing from above: the
    // first round has none.
    std::vector<std::size_t> first;
    if (!atMost())
        return first;
    std::vector<double> tightest(_merged.size(), 0.0);
    std::vector<std::size_t> tightestRow(_merged.size(), _rows.size());
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        for (std::size_t k = _rows[r].first; k < _rows[r].last; ++k) {
            const auto &[merged, coefficient] = _terms[k];
            const double bound = _rows[r].rhs / static_cast<double>(coefficient);
            if (tightestRow[merged] == _rows.size() || bound < tightest[merged]) {
                tightest[merged] = bound;
                tightestRow[merged] = r;
            }
        }
    }
    for (std::size_t row : tightestRow)
        if (row != _rows.size())
            first.push_back(row);
    std::sort(first.begin(), first.end());
    first.erase(std::unique(first.begin(), first.end()), first.end());
    return first;
}

bool CircuitProgram::load(LpModel &model)
{
    if (!_prepared)
        return false;
    if (atMost())
        model.setMaximise();
    else
        model.setMinimise();
    std::vector<double> objective(_merged.size(), 0.0);
    for (std::size_t m = 0; m < _merged.size(); ++m)
        objective[m] = _objective[_merged[m].front()];
    if (!model.setObjective(objective))
        return false;
    _wholeObjective =
        _integer && std::all_of(objective.begin(), objective.end(), [](double c) { return std::floor(c) == c; });
    for (int m = 0; m < preparedColumns(); ++m)
        model.setBounds(m, 0.0, model.infinity());
    _active.assign(_rows.size(), false);
    _activeOrder.clear();
    _infinity = model.infinity();
    _rowsOfColumnStart.clear();
    _impliedUpper.assign(_merged.size(), _infinity);
    for (std::size_t row : firstRows()) {
        addActiveRow(model, row);
        for (std::size_t k = _rows[row].first; k < _rows[row].last; ++k) {
            const double alone = _integer ? static_cast<double>(floorDivide(_rows[row].whole, _terms[k].second))
                                          : _rows[row].rhs / static_cast<double>(_terms[k].second);
            double &upper = _impliedUpper[static_cast<std::size_t>(_terms[k].first)];
            upper = std::min(upper, alone);
        }
    }
    return true;
}

void CircuitProgram::indexRowsOfColumns()
{
    const std::size_t columns = _merged.size();
    _rowsOfColumnStart.assign(columns + 1, 0);
    for (std::size_t k = 0; k < (_programRows == 0 ? 0 : _rows[_programRows - 1].last); ++k)
        ++_rowsOfColumnStart[static_cast<std::size_t>(_terms[k].first) + 1];
    for (std::size_t m = 0; m < columns; ++m)
        _rowsOfColumnStart[m + 1] += _rowsOfColumnStart[m];
    _rowsOfColumn.resize(_rowsOfColumnStart[columns]);
    std::vector<std::size_t> next(_rowsOfColumnStart.begin(), _rowsOfColumnStart.end() - 1);
    for (std::size_t r = 0; r < _programRows; ++r)
        for (std::size_t k = _rows[r].first; k < _rows[r].last; ++k)
            _rowsOfColumn[next[static_cast<std::size_t>(_terms[k].first)]++] = {r, _terms[k].second};
    // Under rows "at most", the columns that gain the objective most per
    // unit fill the room of the rows first; rows "at least" leave none.
    _fillOrder.clear();
    if (!atMost())
        return;
    for (std::size_t m = 0; m < columns; ++m)
        if (_objective[_merged[m].front()] > 0.0 && _rowsOfColumnStart[m + 1] > _rowsOfColumnStart[m])
            _fillOrder.push_back(m);
    std::stable_sort(_fillOrder.begin(), _fillOrder.end(), [this](std::size_t a, std::size_t b) {
        return _objective[_merged[a].front()] > _objective[_merged[b].front()];
    });
}

void CircuitProgram::addActiveRow(LpModel &model, std::size_t row)
{
    std::vector<LpModel::Term> terms;
    terms.reserve(_rows[row].last - _rows[row].first);
    for (std::size_t k = _rows[row].first; k < _rows[row].last; ++k)
        terms.push_back({_terms[k].first, static_cast<double>(_terms[k].second)});
    model.addConstraint(terms, atMost() ? LpModel::RowType::LessOrEqual : LpModel::RowType::GreaterOrEqual,
                        _rows[row].rhs);
    _active[row] = true;
    _activeOrder.push_back(row);
}

std::vector<std::size_t> CircuitProgram::brokenRows(const std::vector<double> &values, std::size_t limit) const
{
    std::vector<std::pair<double, std::size_t>> broken;
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        if (_active[r])
            continue;
        double sum = 0.0;
        for (std::size_t k = _rows[r].first; k < _rows[r].last; ++k)
            sum += static_cast<double>(_terms[k].second) * values[static_cast<std::size_t>(_terms[k].first)];
        const double excess = atMost() ? sum - _rows[r].rhs : _rows[r].rhs - sum;
        if (excess > rowRoom * std::max(1.0, std::fabs(_rows[r].rhs)))
            broken.emplace_back(excess, r);
    }
    if (broken.size() > limit) {
        // The worst first; between equals, the first rows, so that the
        // rounds do not depend on how the selection happens to run.
        const auto worse = [](const auto &a, const auto &b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        };
        std::nth_element(broken.begin(), broken.begin() + static_cast<std::ptrdiff_t>(limit), broken.end(), worse);
        broken.resize(limit);
    }
    std::vector<std::size_t> rows;
    rows.reserve(broken.size());
    for (const auto &entry : broken)
        rows.push_back(entry.second);
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CircuitProgram::solveNode(LpModel &model, Rounds &rounds, std::optional<std::vector<double>> &values,
                              int cutRounds)
{
    // Enough rows per round that few rounds are needed, few enough that the
    // model stays small.
    const std::size_t rowsPerRound = std::max<std::size_t>(200, 2 * _merged.size());
    for (;;) {
        int status = rounds.solve(model);
        if (!lpSolveHasSolution(status)) {
            // Rows added since the last solve leave lp_solve on its old
            // basis, on which it now and then loses its accuracy: an answer
            // other than a solution is only believed from a fresh start.
            model.resetBasis();
            status = rounds.solve(model);
        }
        if (lpSolveRelaxationFailed(status)) {
            // lp_solve's scaling now and then fails on right-hand sides
            // near 1e8 (a "numerical failure" on a model of 19 rows and 10
            // columns): the rest of the solve goes unscaled.
            model.setScaled(false);
            model.resetBasis();
            status = rounds.solve(model);
        }
        values.reset();
        if (!lpSolveHasSolution(status))
            return status;
        values = rounds.values(model);
        if (!values || values->size() != _merged.size()) {
            values.reset();
            return status;
        }
        std::vector<std::size_t> broken = brokenRows(*values, rowsPerRound);
        // Whole values within lp_solve's tolerance of a row may still break
        // it by units once right-hand sides pass 1e6.
        if (broken.empty() && _integer)
            if (const std::optional<Whole> whole = nearestWhole(*values))
                broken = brokenRows(*whole, rowsPerRound);
        if (broken.empty() && (cutRounds-- == 0 || addHalfCuts(model, *values) == 0))
            return status;
        for (std::size_t row : broken)
            addActiveRow(model, row);
    }
}

std::vector<std::size_t> CircuitProgram::brokenRows(const Whole &values, std::size_t limit) const
{
    std::vector<std::size_t> broken;
    for (std::size_t r = 0; r < _programRows && broken.size() < limit; ++r)
        if (!_active[r] && !meets(_rows[r], values))
            broken.push_back(r);
    return broken;
}

bool CircuitProgram::meets(const Row &row, const Whole &values) const
{
    // Coefficients and values below 2^63 each: their products and sums
    // cannot wrap 128 bits.
    __int128 sum = 0;
    for (std::size_t k = row.first; k < row.last; ++k)
        sum += static_cast<__int128>(_terms[k].second) * values[static_cast<std::size_t>(_terms[k].first)];
    return atMost() ? sum <= row.whole : sum >= row.whole;
}

bool CircuitProgram::improves(long double bound, long double best) const
{
    // Whole values with whole objective coefficients give a whole
    // objective: a bound of 1789.75 promises no more than 1789.
    const long double target = sign() * best;
    if (_wholeObjective)
        return bound >= target + 1.0L;
    return bound > target + static_cast<long double>(rowRoom) * std::max(1.0L, std::fabs(target));
}

std::optional<CircuitProgram::Whole> CircuitProgram::nearestWhole(const std::vector<double> &values) const
{
    Whole whole(values.size());
    for (std::size_t m = 0; m < values.size(); ++m) {
        const double nearest = std::round(values[m]);
        if (!(std::fabs(values[m] - nearest) <= roomAround(values[m])) || std::fabs(nearest) >= largestExactDouble)
            return std::nullopt;
        whole[m] = std::max<std::int64_t>(0, static_cast<std::int64_t>(nearest));
    }
    return whole;
}

long double CircuitProgram::objectiveOf(const Whole &values) const
{
    if (_wholeObjective) {
        __int128 sum = 0;
        for (std::size_t m = 0; m < values.size(); ++m)
            sum += static_cast<__int128>(static_cast<std::int64_t>(_objective[_merged[m].front()])) * values[m];
        return static_cast<long double>(sum);
    }
    long double sum = 0.0L;
    for (std::size_t m = 0; m < values.size(); ++m)
        sum += static_cast<long double>(_objective[_merged[m].front()]) * values[m];
    return sum;
}

void CircuitProgram::offer(Whole values, std::optional<long double> &best, Whole &bestValues) const
{
    const long double objective = objectiveOf(values);
    if (best && !(atMost() ? objective > *best : objective < *best))
        return;
    // The answer is handed out in doubles, which hold whole values exactly
    // below 2^53; the rows bound them far below that.
    for (std::int64_t value : values)
        if (value < 0 || static_cast<double>(value) >= largestExactDouble)
            return;
    for (std::size_t r = 0; r < _programRows; ++r)
        if (!meets(_rows[r], values))
            return;
    best = objective;
    bestValues = std::move(values);
}

void CircuitProgram::offerRounded(const std::vector<double> &values, std::optional<long double> &best,
                                  Whole &bestValues)
{
    if (_rowsOfColumnStart.empty())
        indexRowsOfColumns();
    offer(roundTowardsTheRows(values), best, bestValues);
}

CircuitProgram::Whole CircuitProgram::roundTowardsTheRows(const std::vector<double> &values) const
{
    // Rounded down, values that meet rows "at most" with coefficients of at
    // least 0 still meet them; rounded up, values that meet rows "at least".
    // Every relaxation thus gives whole values, and the best of them cuts
    // the search short from the start.
    Whole rounded(values.size(), 0);
    for (std::size_t m = 0; m < values.size(); ++m) {
        const double value = values[m];
        const double whole = atMost() ? std::floor(value + roomAround(value)) : std::ceil(value - roomAround(value));
        if (whole > 0.0 && whole < largestExactDouble)
            rounded[m] = static_cast<std::int64_t>(whole);
    }
    // What each row leaves, exactly: at least 0 where a row "at most" is
    // met, at most 0 where a row "at least" is.
    std::vector<__int128> room(_programRows);
    for (std::size_t r = 0; r < _programRows; ++r) {
        __int128 left = _rows[r].whole;
        for (std::size_t k = _rows[r].first; k < _rows[r].last; ++k)
            left -= static_cast<__int128>(_terms[k].second) * rounded[static_cast<std::size_t>(_terms[k].first)];
        room[r] = left;
    }
    const auto move = [this, &rounded, &room](std::size_t m, __int128 by) {
        rounded[m] += static_cast<std::int64_t>(by);
        for (std::size_t k = _rowsOfColumnStart[m]; k < _rowsOfColumnStart[m + 1]; ++k)
            room[_rowsOfColumn[k].first] -= by * _rowsOfColumn[k].second;
    };
    // Values that lp_solve put a hair beyond a row are brought back to it:
    // lowering a value keeps every other row "at most" met, raising one
    // every other row "at least".
    for (std::size_t r = 0; r < _programRows; ++r) {
        const Row &row = _rows[r];
        if (atMost()) {
            for (std::size_t k = row.first; k < row.last && room[r] < 0; ++k) {
                const auto m = static_cast<std::size_t>(_terms[k].first);
                move(m, -std::min<__int128>(rounded[m], (-room[r] + _terms[k].second - 1) / _terms[k].second));
            }
            continue;
        }
        if (room[r] <= 0 || row.first == row.last)
            continue;
        // The column of the least cost per unit of the row takes it all.
        std::size_t cheapest = row.first;
        const auto cost = [this](std::size_t k) {
            return _objective[_merged[static_cast<std::size_t>(_terms[k].first)].front()];
        };
        for (std::size_t k = row.first + 1; k < row.last; ++k)
            if (cost(k) * _terms[cheapest].second < cost(cheapest) * _terms[k].second)
                cheapest = k;
        const auto m = static_cast<std::size_t>(_terms[cheapest].first);
        const __int128 raise = (room[r] + _terms[cheapest].second - 1) / _terms[cheapest].second;
        // Beyond what a double holds the values are no answer: the row
        // stays broken, and the values are not taken.
        if (rounded[m] + raise >= static_cast<__int128>(largestExactDouble))
            return rounded;
        move(m, raise);
    }
    // Rounding down leaves room in the rows: the columns that gain most per
    // unit take it first, each as much as all its rows leave.
    for (std::size_t m : _fillOrder) {
        __int128 gain = static_cast<__int128>(largestExactDouble) - 1 - rounded[m];
        for (std::size_t k = _rowsOfColumnStart[m]; k < _rowsOfColumnStart[m + 1] && gain >= 1; ++k) {
            const __int128 left = room[_rowsOfColumn[k].first];
            const int coefficient = _rowsOfColumn[k].second;
            // Room that a 64-bit division takes, and the many coefficients
            // of 1 none.
            if (left <= 0)
                gain = 0;
            else if (coefficient == 1)
                gain = std::min(gain, left);
            else if (left <= std::numeric_limits<std::int64_t>::max())
                gain = std::min<__int128>(gain, static_cast<std::int64_t>(left) / coefficient);
            else
                gain = std::min(gain, left / coefficient);
        }
        if (gain >= 1)
            move(m, gain);
    }
    return rounded;
}

int CircuitProgram::branchingColumn(const std::vector<double> &values) const
{
    if (!_integer)
        return -1;
    int column = -1;
    double fraction = 0.0;
    for (std::size_t m = 0; m < values.size(); ++m) {
        const double f = std::fabs(values[m] - std::round(values[m]));
        if (f > roomAround(values[m]) && f > fraction) {
            fraction = f;
            column = static_cast<int>(m);
        }
    }
    return column;
}

CircuitProgram::Solution CircuitProgram::solve(LpModel &model, Rounds &rounds, const std::function<bool()> &keepGoing)
{
    // Once the check said stop, the program stops, whatever the solve that
    // it stopped would answer, and the check is not asked again.
    bool stopped = false;
    const std::function<bool()> check = [&stopped, &keepGoing] {
        stopped = stopped || !askContinue(keepGoing);
        return !stopped;
    };
    if (keepGoing)
        model.setAbortCheck(check);

    // Depth first: each node is the relaxation within bounds on the merged
    // columns; a fractional value splits it into a node below and one above.
    // lp_solve's own branch and bound would do the same, but it cannot tell
    // that the objective takes whole values only, so it goes on proving
    // fractions of a unit, for minutes on a 200-node ring.
    struct Node {
        std::vector<double> lower;
        std::vector<double> upper;
    };
    // Narrows node to within bounds; false when nothing is left.
    const auto intersect = [](Node &node, const Node &bounds) {
        bool left = true;
        for (std::size_t m = 0; m < node.lower.size(); ++m) {
            node.lower[m] = std::max(node.lower[m], bounds.lower[m]);
            node.upper[m] = std::min(node.upper[m], bounds.upper[m]);
            left = left && node.lower[m] <= node.upper[m];
        }
        return left;
    };
    const auto columns = static_cast<std::size_t>(preparedColumns());
    // The bounds that the rows give each column alone are set from the
    // start: with them lp_solve cannot wander off to an "unbounded" answer
    // on a model of a thousand rows, as it now and then does without.
    std::vector<Node> open{{std::vector<double>(columns, 0.0), _impliedUpper}};
    std::vector<double> lower = open.front().lower;
    // The bounds the model holds: those load() gave it.
    std::vector<double> upper(columns, model.infinity());
    std::optional<long double> best;
    Whole bestValues;
    // The values of a program that is not integer: its relaxation.
    std::vector<double> relaxed;
    // The result of the first node that lp_solve could not solve, and so
    // could not prove to hold nothing better; optimal while there is none.
    int unproven = lpSolveOptimalStatus();
    // The bounds that the root's multipliers leave every better solution,
    // narrowed again whenever a better solution is found.
    Multipliers rootMultipliers;
    Node global = open.front();
    std::optional<long double> globalFor;
    Solution solution;
    solution.status = lpSolveOptimalStatus();
    for (bool root = true; !open.empty(); root = false) {
        if (keepGoing && !check()) {
            solution.status = lpSolveUserAbortStatus();
            break;
        }
        if (best && best != globalFor) {
            globalFor = best;
            if (!tightenByReducedCosts(rootMultipliers, *best, global.lower, global.upper))
                break;
        }
        Node node = std::move(open.back());
        open.pop_back();
        if (!intersect(node, global))
            continue;
        for (std::size_t m = 0; m < columns; ++m) {
            if (node.lower[m] == lower[m] && node.upper[m] == upper[m])
                continue;
            lower[m] = node.lower[m];
            upper[m] = node.upper[m];
            model.setBounds(static_cast<int>(m), lower[m], upper[m]);
        }
        std::optional<std::vector<double>> values;
        // From the basis of the last node, lp_solve now and then answers
        // "optimal" with values far from the optimum after a change of
        // bounds (5e13 where 7 is optimal, in a program of three columns):
        // each node starts afresh, which costs no more on a 200-node ring.
        if (!root)
            model.resetBasis();
        int status = solveNode(model, rounds, values, root ? cutRoundsAtRoot : cutRoundsPerNode);
        if (stopped) {
            solution.status = lpSolveUserAbortStatus();
            break;
        }
        // The whole program infeasible or unbounded is the answer; any node
        // below it infeasible is a branch that leads nowhere.
        const bool answer = status == lpSolveInfeasibleStatus() || status == lpSolveUnboundedStatus();
        if (answer && root) {
            solution.status = status;
            break;
        }
        if (status == lpSolveInfeasibleStatus())
            continue;
        if (lpSolveHasSolution(status) && (!values || !withinBounds(*values, lower, upper))) {
            // Values beyond the bounds that lp_solve was given may still
            // round to a whole solution, which is checked like any other.
            if (values)
                offerRounded(*values, best, bestValues);
            status = lpSolveNumericalFailureStatus();
        }
        if (!lpSolveHasSolution(status)) {
            // A timeout, or no memory, ends the solve; a relaxation that
            // lp_solve cannot solve leaves its node unproven, and the
            // search goes on for the best whole solution it can prove.
            if (!lpSolveRelaxationFailed(status)) {
                solution.status = status;
                break;
            }
            if (unproven == lpSolveOptimalStatus())
                unproven = status;
            continue;
        }
        if (!_integer) {
            relaxed = std::move(*values);
            break;
        }
        // lp_solve's bound tells which nodes may hold a better solution;
        // one is given up only when the rows prove that it holds none. The
        // dual values are read once per node, and only when needed.
        const long double solverBound = this->solverBound(model);
        std::optional<std::optional<Multipliers>> read;
        const auto multipliers = [this, &read, &model, &rounds]() -> const std::optional<Multipliers> & {
            if (!read)
                read = this->multipliers(model, rounds);
            return *read;
        };
        const auto holdsBetter = [&] {
            return !best || improves(solverBound, *best) || !rowsRuleOut(multipliers(), lower, upper, *best);
        };
        if (root && multipliers())
            rootMultipliers = *multipliers();
        if (!holdsBetter())
            continue;
        // Whole values that meet every row close their node; otherwise the
        // values rounded towards the rows give a whole solution.
        if (std::optional<Whole> whole = nearestWhole(*values))
            offer(std::move(*whole), best, bestValues);
        if (!holdsBetter())
            continue;
        offerRounded(*values, best, bestValues);
        if (!holdsBetter())
            continue;
        if (best && multipliers() && !tightenByReducedCosts(*multipliers(), *best, node.lower, node.upper))
            continue;
        const int split = branchingColumn(*values);
        if (split < 0) {
            // Whole values that break a row of the model, or a bound that
            // stays above them: lp_solve solved this node badly.
            if (unproven == lpSolveOptimalStatus())
                unproven = lpSolveNumericalFailureStatus();
            continue;
        }
        const auto at = static_cast<std::size_t>(split);
        const double value = (*values)[at];
        Node below = node;
        below.upper[at] = std::min(below.upper[at], std::floor(value));
        Node above = std::move(node);
        above.lower[at] = std::max(above.lower[at], std::ceil(value));
        // Each node's values, rounded the way that keeps the rows, already
        // give a solution on that side: the other side is searched first.
        // On a 200-node ring with 50 chords this takes 0.6 s where the
        // rounded side first takes 5 s.
        if (atMost()) {
            open.push_back(std::move(below));
            open.push_back(std::move(above));
        } else {
            open.push_back(std::move(above));
            open.push_back(std::move(below));
        }
    }
    model.setAbortCheck({});
    if (solution.status != lpSolveOptimalStatus())
        return solution;
    if (!_integer) {
        if (relaxed.empty() && columns != 0) {
            solution.status = unproven;
            return solution;
        }
        for (std::size_t m = 0; m < columns; ++m)
            solution.objective += _objective[_merged[m].front()] * relaxed[m];
        solution.values = spread(relaxed);
        return solution;
    }
    if (!best) {
        // Every branch came to nothing: no whole values meet the rows, or
        // none that lp_solve could find.
        solution.status = unproven == lpSolveOptimalStatus() ? lpSolveInfeasibleStatus() : unproven;
        return solution;
    }
    if (unproven != lpSolveOptimalStatus())
        solution.status = lpSolveSubOptimalStatus();
    solution.objective = static_cast<double>(*best);
    solution.values = spread(std::vector<double>(bestValues.begin(), bestValues.end()));
    return solution;
}

std::size_t CircuitProgram::addHalfCuts(LpModel &model, const std::vector<double> &values)
{
    if (!_integer || !atMost())
        return 0;
    // Half the sum of some rows, with odd right-hand sides in all, rounded
    // down: sum of floor(k_j / 2) y_j <= (B - 1) / 2, k_j the times column
    // j appears in them and B the sum of their right-hand sides, holds for
    // every whole y of at least 0. Rows that the values meet exactly and
    // that hold each column of a value above 0 an even number of times in
    // all give a cut that the values break by half a unit. Such sets are
    // the sums to 0 of the rows' parities on those columns, which an
    // elimination modulo 2 finds.
    std::vector<int> bitOf(values.size(), -1);
    std::size_t positive = 0;
    for (std::size_t m = 0; m < values.size(); ++m)
        if (values[m] > roomAround(values[m]))
            bitOf[m] = static_cast<int>(positive++);
    std::vector<std::size_t> tight;
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        double sum = 0.0;
        for (std::size_t k = _rows[r].first; k < _rows[r].last; ++k)
            sum += static_cast<double>(_terms[k].second) * values[static_cast<std::size_t>(_terms[k].first)];
        if (_rows[r].rhs - sum < rowRoom * std::max(1.0, std::fabs(_rows[r].rhs)))
            tight.push_back(r);
    }
    struct Parity {
        Bits columns;
        bool rhsOdd;
        Bits rows;
    };
    std::unordered_map<long, Parity> pivots;
    std::vector<Bits> combinations;
    for (std::size_t t = 0; t < tight.size() && combinations.size() < cutsPerRound; ++t) {
        const Row &row = _rows[tight[t]];
        Parity parity{Bits(positive), row.whole % 2 != 0, Bits(tight.size())};
        parity.rows.flip(t);
        for (std::size_t k = row.first; k < row.last; ++k)
            if (bitOf[static_cast<std::size_t>(_terms[k].first)] >= 0 && _terms[k].second % 2 != 0)
                parity.columns.flip(static_cast<std::size_t>(bitOf[static_cast<std::size_t>(_terms[k].first)]));
        for (long high = parity.columns.highest(); high >= 0; high = parity.columns.highest()) {
            const auto pivot = pivots.find(high);
            if (pivot == pivots.end())
                break;
            parity.columns ^= pivot->second.columns;
            parity.rhsOdd = parity.rhsOdd != pivot->second.rhsOdd;
            parity.rows ^= pivot->second.rows;
        }
        const long high = parity.columns.highest();
        if (high >= 0)
            pivots.emplace(high, std::move(parity));
        else if (parity.rhsOdd)
            combinations.push_back(std::move(parity.rows));
    }
    std::vector<std::int64_t> times(values.size(), 0);
    for (const Bits &combination : combinations) {
        std::int64_t rhs = 0;
        for (std::size_t t = 0; t < tight.size(); ++t) {
            if (!combination.test(t))
                continue;
            const Row &row = _rows[tight[t]];
            rhs += row.whole;
            for (std::size_t k = row.first; k < row.last; ++k)
                times[static_cast<std::size_t>(_terms[k].first)] += _terms[k].second;
        }
        const std::size_t first = _terms.size();
        for (std::size_t m = 0; m < times.size(); ++m) {
            if (times[m] >= 2)
                _terms.emplace_back(static_cast<int>(m), static_cast<int>(times[m] / 2));
            times[m] = 0;
        }
        const std::int64_t halfSum = floorDivide(rhs - 1, 2);
        _rows.push_back({first, _terms.size(), static_cast<double>(halfSum), halfSum});
        _active.push_back(false);
        addActiveRow(model, _rows.size() - 1);
    }
    return combinations.size();
}

std::optional<CircuitProgram::Multipliers> CircuitProgram::multipliers(const LpModel &model, Rounds &rounds) const
{
    const std::optional<std::vector<double>> duals = rounds.rowDuals(model);
    if (!duals || duals->size() != _activeOrder.size())
        return std::nullopt;
    Multipliers multipliers;
    for (std::size_t i = 0; i < _activeOrder.size(); ++i)
        if ((*duals)[i] > 0.0)
            multipliers.emplace_back(_activeOrder[i], (*duals)[i]);
    return multipliers;
}

std::optional<CircuitProgram::Lagrange> CircuitProgram::lagrange(const Multipliers &multipliers,
                                                                 const std::vector<double> &lower,
                                                                 const std::vector<double> &upper) const
{
    // In the form "maximise sign * objective under sign * rows <= sign *
    // right-hand sides", for multipliers p of at least 0 and every solution
    // y within the bounds: sign * objective(y) <= p.b + sum of d_j y_j, with
    // d = sign * (objective - p.A), and d_j y_j at most its largest value on
    // the bounds of column j. Every term is worked out here from the rows
    // themselves, so that the bound holds whatever the solver's accuracy.
    // A column without an upper bound needs d_j <= 0: under rows "at least"
    // the multipliers are shrunk by the part that makes it so, which costs
    // the bound as little.
    const long double sign = this->sign();
    const std::size_t columns = _merged.size();
    std::vector<long double> multiplied(columns);
    std::vector<long double> size(columns);
    long double shrink = 0.0L;
    for (int pass = 0; pass < 2; ++pass) {
        const long double scale = 1.0L - shrink;
        Lagrange result{0.0L, std::vector<long double>(columns)};
        std::fill(multiplied.begin(), multiplied.end(), 0.0L);
        long double magnitude = 0.0L;
        std::size_t operations = columns + multipliers.size();
        for (const auto &[row, dual] : multipliers) {
            const long double p = scale * dual;
            const long double pb = p * static_cast<long double>(_integer ? _rows[row].whole : _rows[row].rhs);
            result.total += pb;
            magnitude += std::fabs(pb);
            operations += _rows[row].last - _rows[row].first;
            for (std::size_t k = _rows[row].first; k < _rows[row].last; ++k)
                multiplied[static_cast<std::size_t>(_terms[k].first)] += p * _terms[k].second;
        }
        result.total *= sign;
        for (std::size_t m = 0; m < columns; ++m) {
            const long double objective = _objective[_merged[m].front()];
            result.reduced[m] = sign * (objective - multiplied[m]);
            size[m] = std::fabs(objective) + multiplied[m];
        }
        // Each sum and product rounds by half a unit of the last place of
        // a long double at most; twice the bound of the sums of their sizes.
        const long double unit = 2.0L * static_cast<long double>(operations + 2) * LDBL_EPSILON;
        long double needed = 0.0L;
        bool bounded = true;
        for (std::size_t m = 0; m < columns; ++m) {
            const double top = std::min(upper[m], _impliedUpper[m]);
            if (top < _infinity) {
                const long double at = result.reduced[m] > 0.0L ? top : lower[m];
                result.total += result.reduced[m] * at;
                magnitude += size[m] * std::fabs(at);
                continue;
            }
            if (result.reduced[m] + unit * size[m] <= 0.0L) {
                result.total += result.reduced[m] * lower[m];
                magnitude += size[m] * lower[m];
                continue;
            }
            bounded = false;
            if (atMost() || multiplied[m] <= 0.0L)
                return std::nullopt;
            needed = std::max(needed, (result.reduced[m] + 2.0L * unit * size[m]) / multiplied[m]);
        }
        if (bounded) {
            result.total += unit * magnitude;
            return result;
        }
        if (pass == 1 || needed >= 0.5L)
            return std::nullopt;
        shrink = needed * 2.0L;
    }
    return std::nullopt;
}

long double CircuitProgram::solverBound(const LpModel &model) const
{
    const long double objective = sign() * static_cast<long double>(model.objective());
    return objective + static_cast<long double>(rowRoom) * std::max(1.0L, std::fabs(objective)) +
           static_cast<long double>(wholeRoom);
}

bool CircuitProgram::rowsRuleOut(const std::optional<Multipliers> &multipliers, const std::vector<double> &lower,
                                 const std::vector<double> &upper, long double best) const
{
    if (!multipliers)
        return true;
    const std::optional<Lagrange> bound = lagrange(*multipliers, lower, upper);
    return bound && !improves(bound->total, best);
}

bool CircuitProgram::tightenByReducedCosts(const Multipliers &multipliers, long double best,
                                           std::vector<double> &lower, std::vector<double> &upper) const
{
    if (!_wholeObjective || multipliers.empty())
        return true;
    const std::optional<Lagrange> bound = lagrange(multipliers, lower, upper);
    if (!bound)
        return true;
    const long double slack = bound->total - (sign() * best + 1.0L);
    if (slack < 0.0L)
        return false;
    for (std::size_t m = 0; m < _merged.size(); ++m) {
        // Only bounds tighter than the rows give are set: a reduced cost
        // that is the solver's rounding error would otherwise give a bound
        // of 1e17, on which lp_solve loses its accuracy. The reach of a
        // column is rounded outwards, so that a whole value on its edge
        // stays in.
        const long double reduced = bound->reduced[m];
        const double top = std::min(upper[m], _impliedUpper[m]);
        if (reduced == 0.0L || (reduced > 0.0L && top >= _infinity))
            continue;
        const long double reach = slack / std::fabs(reduced) * (1.0L + 1e-12L) + 1e-9L;
        if (reduced < 0.0L) {
            const long double most = std::floor(static_cast<long double>(lower[m]) + reach);
            if (most < top)
                upper[m] = std::min(upper[m], static_cast<double>(most));
        } else {
            const long double least = std::ceil(static_cast<long double>(top) - reach);
            lower[m] = std::max(lower[m], static_cast<double>(least));
        }
        if (lower[m] > upper[m])
            return false;
    }
    return true;
}

std::vector<double> CircuitProgram::spread(const std::vector<double> &mergedValues) const
{
    std::vector<double> values(static_cast<std::size_t>(columns()), 0.0);
    for (std::size_t m = 0; m < _merged.size(); ++m) {
        const std::vector<int> &members = _merged[m];
        const double value = mergedValues[m];
        if (!_integer) {
            for (int column : members)
                values[column] = value / static_cast<double>(members.size());
            continue;
        }
        // The solver reports whole values within its tolerance (1.9999999).
        const double whole = std::max(0.0, std::round(value));
        const double share = std::floor(whole / static_cast<double>(members.size()));
        const auto larger = static_cast<std::size_t>(whole - share * static_cast<double>(members.size()));
        for (std::size_t k = 0; k < members.size(); ++k)
            values[members[k]] = share + (k < larger ? 1.0 : 0.0);
    }
    return values;
}

void CircuitProgram::print(std::ostream &out) const
{
    if (!printable()) {
        LpModel::printSize(out, rowCount(), columns());
        return;
    }
    LpModel model(columns());
    if (atMost())
        model.setMaximise();
    else
        model.setMinimise();
    model.setObjective(_objective);
    if (_integer)
        for (int column = 0; column < columns(); ++column)
            model.setInteger(column);
    for (std::size_t r = 0; r < rows(); ++r) {
        std::vector<LpModel::Term> terms;
        for (std::size_t k = _rowStart[r]; k < _rowStart[r + 1]; ++k)
            terms.push_back({_rowColumns[k], static_cast<double>(_rowCoefficient[r])});
        model.addConstraint(terms, atMost() ? LpModel::RowType::LessOrEqual : LpModel::RowType::GreaterOrEqual,
                            static_cast<double>(_rowRhs[r]));
    }
    for (int column = 0; column < columns(); ++column)
        model.setBounds(column, 0.0, model.infinity());
    model.print(out);
}

} // namespace vaxlor
