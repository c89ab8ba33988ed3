#ifndef VAXLOR_ANALYSIS_CIRCUITPROGRAM_H
#define VAXLOR_ANALYSIS_CIRCUITPROGRAM_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

namespace vaxlor {

class LpModel;

/// An integer program with one row per circuit: a whole coefficient times
/// the sum of some columns (the circuit's arcs), bounded by a whole
/// right-hand side; every column is at least 0. Latency equalization
/// maximises under rows "at most", capacity sizing minimises under rows "at
/// least".
///
/// Handed to lp_solve as written, such a program can keep its branch and
/// bound busy for hours on a graph of 200 nodes: every coefficient of a row
/// is the same number t, which rarely divides the right-hand side, so the
/// relaxation is fractional; and the arcs of a long path lie on the same
/// circuits, so the search tries every way of sharing a value between them.
/// solve() therefore solves an equivalent program, of the same optimum:
/// - each row divided by the greatest common divisor of its coefficients and
///   its right-hand side rounded inwards (down for "at most", up for "at
///   least"): whole values meet the one row exactly when they meet the other;
/// - the columns that every row holds with the same coefficient, and that
///   have the same objective coefficient, merged into one: any value of the
///   merged column is met by giving it to its columns in any shares;
/// - equal rows once, with the tightest right-hand side;
/// - rows added as they are needed: a relaxation over some of the rows is
///   solved, the rows its solution breaks are added, and again, until a
///   solution breaks none. A solution that meets every row and is optimal
///   over some of them is optimal over all of them.
/// The whole values come from a branch and bound of its own over lp_solve's
/// relaxations, which knows what lp_solve's does not: with whole objective
/// coefficients the objective is whole, so that a node whose relaxation
/// promises less than one unit more than the best solution holds no better
/// one.
///
/// lp_solve works to a tolerance relative to the values, which is a unit or
/// more once right-hand sides pass 1e6: nothing it answers is taken on
/// trust. A whole solution is kept only when it meets every row of the
/// program in exact integer arithmetic (the rows divided by their common
/// divisors, which whole values meet exactly when they meet the rows as
/// written), and its objective is worked out from its whole values. lp_solve's
/// bound tells which nodes may hold a better solution, but a node is given
/// up only when the rows prove that it holds none (Lagrange's bound with
/// the relaxation's dual values, which holds for any multipliers of at
/// least 0, with room for the rounding of its sums): a relaxation that
/// lp_solve solved badly may cost nodes but never prunes a better solution.
/// Where lp_solve's scaling fails, the model is solved unscaled. A node
/// whose relaxation lp_solve still cannot solve is not proven: the answer
/// is then the best whole solution found with lp_solve's "sub-optimal"
/// result, or its "numerical failure" when there is none, never one called
/// optimal.
///
/// Relaxations of whole programs are tightened by cuts: half the sum
/// of rows whose right-hand sides add up to an odd number, rounded down.
/// The same whole unit, with the dual values of the relaxation, bounds
/// the columns: a column whose reduced cost is d cannot move more than
/// (bound - best - 1) / |d| units off the bound it sits on in any better
/// solution, so that the nodes below are tightened (the bounds of the root
/// tighten every node each time a better solution is found). The value of
/// a merged column is spread over its columns in ascending order, in shares
/// that differ by at most one unit, the larger ones first.
class CircuitProgram {
public:
    enum class Goal { MaximiseAtMost, MinimiseAtLeast };

    /// How each round of solve() is solved and read back: by lp_solve, unless
    /// a caller that tests its failure paths answers instead.
    class Rounds {
    public:
        virtual ~Rounds();
        /// lp_solve's result code.
        virtual int solve(LpModel &model);
        virtual std::optional<std::vector<double>> values(const LpModel &model);
        /// One dual value per row of the model, or nothing.
        virtual std::optional<std::vector<double>> rowDuals(const LpModel &model);
    };

    struct Solution {
        /// Optimal; sub-optimal for whole values that meet every row but
        /// are not proven optimal; lpSolveUserAbortStatus() when keepGoing
        /// stopped the solve; else lp_solve's result code of the round
        /// that failed.
        int status = 0;
        /// Of the values, exactly (below 2^53).
        double objective = 0.0;
        /// One value per column of the program as written; empty unless
        /// the status has a solution and it could be read.
        std::vector<double> values;
    };

    /// One objective coefficient per column.
    CircuitProgram(Goal goal, std::vector<double> objective, bool integer);

    /// Adds the row coefficient * (sum of columns) <= rhs (or >= rhs); a
    /// column named twice counts twice. A negative coefficient, a column
    /// outside the program, or a row after prepare() released the rows as
    /// written adds nothing and answers false.
    bool addRow(const std::vector<int> &columns, std::int64_t coefficient, std::int64_t rhs);

    /// Room for that many rows of that many column entries in all.
    void reserve(std::size_t rows, std::size_t entries);
    int columns() const { return static_cast<int>(_objective.size()); }
    std::size_t rows() const { return _rowRhs.size(); }

    /// Merges the columns and the rows; keepGoing (may be empty) is asked
    /// now and then, and false leaves the program unprepared. The rows as
    /// written are then given back, unless they are few enough to print.
    bool prepare(const std::function<bool()> &keepGoing);
    /// The number of columns of the merged program: those of the model that
    /// solve() takes.
    int preparedColumns() const { return static_cast<int>(_merged.size()); }
    /// Gives model, a new model of preparedColumns() columns, the goal, the
    /// objective, the bounds and the rows of the first round; false when
    /// lp_solve refuses the objective.
    bool load(LpModel &model);
    /// Solves the program loaded on model. keepGoing (may be empty) is asked
    /// before every relaxation and by lp_solve while it solves one.
    Solution solve(LpModel &model, Rounds &rounds, const std::function<bool()> &keepGoing);

    /// lp_solve's table of the program as written, or the line that gives
    /// its size when it is too large to be read.
    void print(std::ostream &out) const;

private:
    struct Row {
        std::size_t first;
        std::size_t last;
        double rhs;
        /// The right-hand side, exactly, of a row of an integer program.
        std::int64_t whole;
    };
    /// Whole values of the merged columns.
    using Whole = std::vector<std::int64_t>;

    /// (column, coefficient) pairs of a row, each column once.
    using Terms = std::vector<std::pair<int, std::int64_t>>;

    bool atMost() const { return _goal == Goal::MaximiseAtMost; }
    int rowCount() const;
    bool printable() const;
    /// Row r divided by the common divisor of its coefficients, in terms;
    /// its right-hand side is returned, and set in whole, rounded inwards,
    /// for an integer program. count holds a 0 per column, and is left so.
    double normalRow(std::size_t r, Terms &terms, std::vector<std::int64_t> &count, std::int64_t &whole) const;
    // Each asks keepGoing now and then, and answers false when it stops.
    bool mergeColumns(const std::function<bool()> &keepGoing);
    bool mergeRows(const std::function<bool()> &keepGoing);
    void addActiveRow(LpModel &model, std::size_t row);
    /// The rows of the program that hold each merged column, and the order
    /// in which rounded values are filled up: made when values are first
    /// rounded, which a program whose first relaxation is whole never does.
    void indexRowsOfColumns();
    /// The rows that the model does not hold and values break, worst first,
    /// at most limit of them.
    std::vector<std::size_t> brokenRows(const std::vector<double> &values, std::size_t limit) const;
    /// The same, for whole values, in exact arithmetic.
    std::vector<std::size_t> brokenRows(const Whole &values, std::size_t limit) const;
    /// Whether whole values meet the row, in exact arithmetic.
    bool meets(const Row &row, const Whole &values) const;
    std::vector<std::size_t> firstRows() const;
    /// Adds to the model and to the rows cuts of half the sum of some rows
    /// that values break; how many.
    std::size_t addHalfCuts(LpModel &model, const std::vector<double> &values);
    /// Solves the model as it stands, adding the rows its solution breaks
    /// (and, when its values are whole, the rows that they break exactly)
    /// until it breaks none, then up to cutRounds rounds of cuts;
    /// lp_solve's status, and the values when it has a solution.
    int solveNode(LpModel &model, Rounds &rounds, std::optional<std::vector<double>> &values, int cutRounds);
    /// Whether a node of that bound (on the objective times sign(): from
    /// above) may hold a whole solution better than best.
    bool improves(long double bound, long double best) const;
    /// 1 when the program maximises, -1 when it minimises.
    double sign() const { return atMost() ? 1.0 : -1.0; }
    /// The values, each the nearest whole one when all are that close to
    /// it; nothing otherwise.
    std::optional<Whole> nearestWhole(const std::vector<double> &values) const;
    /// Takes whole values as best when they meet every row of the program,
    /// exactly, and are better.
    void offer(Whole values, std::optional<long double> &best, Whole &bestValues) const;
    /// The objective of whole values, exactly below 2^64.
    long double objectiveOf(const Whole &values) const;
    /// The values rounded the way that keeps the rows, lowered (raised,
    /// under rows "at least") until they meet every row exactly, and
    /// raised as far as the rows "at most" let them, the columns of the
    /// largest objective coefficient first.
    Whole roundTowardsTheRows(const std::vector<double> &values) const;
    /// Offers the values rounded towards the rows, indexing the rows of
    /// each column the first time.
    void offerRounded(const std::vector<double> &values, std::optional<long double> &best, Whole &bestValues);
    /// The merged column whose value is furthest from a whole one, or -1
    /// when all are whole (or the program is not integer).
    int branchingColumn(const std::vector<double> &values) const;
    std::vector<double> spread(const std::vector<double> &mergedValues) const;

    /// A multiplier of at least 0 for a row of _rows.
    using Multipliers = std::vector<std::pair<std::size_t, double>>;
    /// The rows of the model, read from the last relaxation solved, with
    /// their dual values as multipliers; nothing when the solver gives no
    /// dual values.
    std::optional<Multipliers> multipliers(const LpModel &model, Rounds &rounds) const;
    /// Lagrange's bound: for every whole solution within lower and upper,
    /// the objective times sign() is at most total, whatever multipliers of
    /// at least 0 are taken; total has room for the rounding of its sums.
    struct Lagrange {
        long double total;
        /// Per merged column, its objective coefficient less the multiplied
        /// rows, times sign().
        std::vector<long double> reduced;
    };
    /// Nothing when a column can grow without bound.
    std::optional<Lagrange> lagrange(const Multipliers &multipliers, const std::vector<double> &lower,
                                     const std::vector<double> &upper) const;
    /// lp_solve's bound of the node that the model was last solved on (on
    /// the objective times sign(), from above), with room for its
    /// tolerance relative to the values.
    long double solverBound(const LpModel &model) const;
    /// Whether the rows prove, by Lagrange's bound with the multipliers,
    /// that no whole solution within lower and upper is better than best;
    /// a solver that gives no dual values is taken at its word.
    bool rowsRuleOut(const std::optional<Multipliers> &multipliers, const std::vector<double> &lower,
                     const std::vector<double> &upper, long double best) const;
    /// Narrows lower and upper to the values that a whole solution better
    /// than best by a unit can take, by Lagrange's bound. False when no
    /// such solution lies within them.
    bool tightenByReducedCosts(const Multipliers &multipliers, long double best, std::vector<double> &lower,
                               std::vector<double> &upper) const;

    Goal _goal;
    std::vector<double> _objective;
    bool _integer;

    // The rows as written: each the columns _rowColumns[_rowStart[r]] up to
    // _rowStart[r + 1], one coefficient and a right-hand side.
    std::vector<std::size_t> _rowStart{0};
    std::vector<int> _rowColumns;
    std::vector<std::int64_t> _rowCoefficient;
    std::vector<std::int64_t> _rowRhs;

    /// The columns of each merged column, ascending; merged columns in the
    /// order of their first column.
    std::vector<std::vector<int>> _merged;
    std::vector<int> _mergedOf;

    // The merged rows, each once, and which of them the model holds.
    std::vector<Row> _rows;
    std::vector<std::pair<int, int>> _terms;
    std::vector<bool> _active;
    /// The rows of the model, in its order.
    std::vector<std::size_t> _activeOrder;
    /// Under rows "at most", the largest value each merged column can take
    /// alone; infinite otherwise.
    std::vector<double> _impliedUpper;
    /// The (row, coefficient) of the rows of the program that hold merged
    /// column m: _rowsOfColumn[_rowsOfColumnStart[m]] up to that of m + 1.
    std::vector<std::size_t> _rowsOfColumnStart;
    std::vector<std::pair<std::size_t, int>> _rowsOfColumn;
    /// The merged columns of an objective coefficient above 0 on some row,
    /// the largest coefficient first.
    std::vector<std::size_t> _fillOrder;
    /// lp_solve's value for an unbounded side.
    double _infinity = 0.0;
    /// The rows of the program: those of _rows before the cuts.
    std::size_t _programRows = 0;
    bool _prepared = false;
    bool _writtenRowsReleased = false;
    bool _wholeObjective = false;
};

} // namespace vaxlor

#endif
