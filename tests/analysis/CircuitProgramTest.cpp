/*
 * Tests CircuitProgram, an integer or relaxed program whose rows each have one coefficient for all
 * their columns. Small random programs are compared with an exhaustive search, and a
 * latency-equalization program with an exact oracle while lp_solve's answers are altered on the
 * way. Fixed cases cover merged columns, statuses, refused rows, stopping and printing. Solves go
 * through one local helper that keeps the order the class needs: add the rows, prepare, load a
 * model, solve. The Rounds object passed along stands between the program and lp_solve, and
 * AlteredRounds overrides it to change statuses, values and duals.
 */
#include "analysis/CircuitProgram.h"
#include "analysis/Equalization.h"
#include "model/LpModel.h"

#include "support/EqualizationOracle.h"
#include "support/ExhaustiveProgram.h"
#include "support/PlacesGraph.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

namespace {

using vaxlor::CircuitProgram;
using vaxlor::LpModel;
using vaxlor::test::EqualizationOracle;
using vaxlor::test::ExhaustiveProgram;
using vaxlor::test::PlacesGraph;
using vaxlor::test::StreamCapture;

using Goal = CircuitProgram::Goal;

// A row means coefficient times the sum of its columns, bounded by rhs from above or below as the
// goal says. A column listed twice counts twice: columns {1, 1} with coefficient 2 put 4 on column
// 1.
struct Row {
    std::vector<int> columns;
    std::int64_t coefficient;
    std::int64_t rhs;
};

// Runs the phases in order. The check can already answer no during prepare, in which case the
// result is the abort status without values, just as for a stop inside the rounds. rounds is taken
// by reference, so the overrides of an AlteredRounds stay in force; taken by value it would be
// sliced to its base.
CircuitProgram::Solution solve(CircuitProgram &program, const std::function<bool()> &keepGoing = {},
                               CircuitProgram::Rounds &&rounds = CircuitProgram::Rounds())
{
    CircuitProgram::Solution stopped;
    stopped.status = vaxlor::lpSolveUserAbortStatus();
    if (!program.prepare(keepGoing))
        return stopped;
    // The size must be read after prepare, which may have merged columns and left fewer than the
    // program was given.
    LpModel model(program.preparedColumns());
    EXPECT_TRUE(program.load(model));
    const StreamCapture out(std::cout);
    return program.solve(model, rounds, keepGoing);
}

// A refused row counts as a test failure here, but the program is still returned with the rows
// that were accepted.
CircuitProgram programOf(Goal goal, const std::vector<double> &objective, const std::vector<Row> &rows,
                         bool integer = true)
{
    CircuitProgram program(goal, objective, integer);
    for (const Row &row : rows)
        EXPECT_TRUE(program.addRow(row.columns, row.coefficient, row.rhs));
    return program;
}

/// A random program of a few columns and rows: rows of 1 to 3 columns (a
/// column may come twice), coefficients 1 to 4; under "at most", bounds 0
/// to 12 and objective coefficients 0 to 3 (0 for a column on no row); under
/// "at least", bounds 1 to 12 and costs 1 to 3.
std::pair<CircuitProgram, ExhaustiveProgram> randomProgram(Goal goal, std::mt19937 &random)
{
    const bool atMost = goal == Goal::MaximiseAtMost;
    // These ranges keep every program solvable. Under "at most", all zeros meet any bound of at
    // least 0; under "at least", coefficients of at least 1 can reach any bound, and costs of at
    // least 1 keep the minimum finite.
    std::uniform_int_distribution<int> columnCount(1, 4), rowCount(1, 4), rowLength(1, 3), coefficient(1, 4),
        rhs(atMost ? 0 : 1, 12), cost(atMost ? 0 : 1, 3);
    const int columns = columnCount(random);
    std::uniform_int_distribution<int> anyColumn(0, columns - 1);
    std::vector<Row> rows(static_cast<std::size_t>(rowCount(random)));
    std::vector<bool> onRow(static_cast<std::size_t>(columns), false);
    for (Row &row : rows) {
        for (int k = rowLength(random); k > 0; --k) {
            row.columns.push_back(anyColumn(random));
            onRow[static_cast<std::size_t>(row.columns.back())] = true;
        }
        row.coefficient = coefficient(random);
        row.rhs = rhs(random);
    }
    std::vector<double> objective;
    // The exhaustive search takes the objective as integers, the program as doubles. Numbers this
    // small convert exactly, so both solve the same problem.
    std::vector<std::int64_t> wholeObjective;
    for (int j = 0; j < columns; ++j) {
        // Under "at most", a column that no row limits would make the program unbounded if it
        // earned anything, so it gets 0. Under "at least", growing such a column only costs, so it
        // can keep its cost.
        wholeObjective.push_back(onRow[static_cast<std::size_t>(j)] || !atMost ? cost(random) : 0);
        objective.push_back(static_cast<double>(wholeObjective.back()));
    }
    ExhaustiveProgram exhaustive(atMost, wholeObjective);
    for (const Row &row : rows)
        exhaustive.addRow(row.columns, row.coefficient, row.rhs);
    return {programOf(goal, objective, rows), std::move(exhaustive)};
}

TEST(CircuitProgram, ReachesTheOptimumOfEverySmallProgram)
{
    for (Goal goal : {Goal::MaximiseAtMost, Goal::MinimiseAtLeast}) {
        // One generator runs through all 300 programs of a goal, so program n depends on the draws
        // before it and is reached again only by replaying them from the seed.
        std::mt19937 random(goal == Goal::MaximiseAtMost ? 45 : 54);
        for (int n = 0; n < 300; ++n) {
            SCOPED_TRACE((goal == Goal::MaximiseAtMost ? "maximise, program " : "minimise, program ") +
                         std::to_string(n));
            auto [program, exhaustive] = randomProgram(goal, random);
            const CircuitProgram::Solution solution = solve(program);
            const std::optional<std::int64_t> optimum = exhaustive.optimum();
            ASSERT_TRUE(optimum.has_value());
            // Any status that comes with a solution passes here; it is the comparison with the
            // exhaustive optimum below that proves the answer optimal.
            ASSERT_TRUE(vaxlor::lpSolveHasSolution(solution.status)) << solution.status;
            // Feasibility is checked first, because values that break a row could match the best
            // objective and prove nothing.
            ASSERT_TRUE(exhaustive.feasible(solution.values));
            // The objective recomputed from the values has to match exactly, while the one that
            // the program reports is a double and is allowed a tolerance.
            EXPECT_EQ(exhaustive.objectiveOf(solution.values), *optimum);
            EXPECT_NEAR(solution.objective, static_cast<double>(*optimum), 1e-6);
        }
    }
}

/// lp_solve's answers, altered as a test decides.
class AlteredRounds : public CircuitProgram::Rounds {
public:
    // The default hooks change nothing, so a case sets only the one it is about.
    std::function<int(int solves, int status)> alterStatus = [](int, int status) { return status; };
    std::function<void(std::vector<double> &)> alterValues = [](std::vector<double> &) {};
    std::function<void(std::optional<std::vector<double>> &)> alterDuals = [](std::optional<std::vector<double>> &) {};

    // Solves are counted from 1, which lets alterStatus spare the first relaxation and change
    // later ones. The model is really solved each time; only the reported status is replaced.
    int solve(LpModel &model) override { return alterStatus(++_solves, model.solve()); }
    std::optional<std::vector<double>> values(const LpModel &model) override
    {
        std::optional<std::vector<double>> answer = model.variables();
        if (answer)
            alterValues(*answer);
        return answer;
    }
    std::optional<std::vector<double>> rowDuals(const LpModel &model) override
    {
        std::optional<std::vector<double>> answer = model.rowDuals();
        // Unlike alterValues, this hook is called even when there is no answer, and it may empty
        // one that is there, which is how a case withholds the duals.
        alterDuals(answer);
        return answer;
    }

private:
    int _solves = 0;
};

/// The latency-equalization program of a marked graph, one column per arc.
CircuitProgram equalizationProgram(Equalization &record, bool weighted)
{
    std::vector<double> objective;
    // A weight of 0 stays 0 in both variants. Weights 0, 1 and 3 give the objective 0, 1, 3 when
    // weighted and 0, 1, 1 when not.
    for (unsigned int w : record.weightedArcInACircuit())
        objective.push_back(w == 0 ? 0.0 : weighted ? w : 1.0);
    CircuitProgram program(Goal::MaximiseAtMost, objective, true);
    vaxlor::test::addEqualizationRows(record, [&program](const std::vector<int> &arcs, std::int64_t coefficient,
                                                         std::int64_t rhs) {
        EXPECT_TRUE(program.addRow(arcs, coefficient, rhs));
    });
    return program;
}

// Cases marked optimal must still prove the optimum in spite of the alteration. The others may
// also end sub-optimal or in a numerical failure, and the test does not object if one of them
// reaches the optimum after all.
TEST(CircuitProgram, ARelaxationItCannotTrustEndsInTheExactOptimumOrSaysSo)
{
    // The graph of 3 nodes and 7 places whose circuits take latencies of
    // some 1e8: a unit is a hundred-millionth of a value.
    PlacesGraph g({"0->1:5", "1->2:110873226", "2->0:74531356", "0->1:34763279", "1->2:0", "2->0:2", "0->0:1"});
    Equalization &record = g.record;

    struct Case {
        const char *name;
        std::function<void(AlteredRounds &)> alter;
        /// Whether the solve must still prove the optimum.
        bool optimal;
    };
    const Case cases[] = {
        {"lp_solve's answers", [](AlteredRounds &) {}, true},
        // Whole values a unit beyond the rows that bind them.
        {"values a unit too large",
         [](AlteredRounds &r) {
             // Values below 1 stay as they are, so 0, 1 and 5 become 0, 2 and 6.
             r.alterValues = [](std::vector<double> &values) {
                 for (double &value : values)
                     value += value >= 1.0 ? 1.0 : 0.0;
             };
         },
         false},
        {"values a millionth too large",
         [](AlteredRounds &r) {
             // On a value of 1e8 this adds about 100 units, far more than rounding to whole
             // numbers could take back.
             r.alterValues = [](std::vector<double> &values) {
                 for (double &value : values)
                     value *= 1.0 + 1e-6;
             };
         },
         false},
        // Any multipliers of at least 0 bound the objective, however poorly.
        {"no dual values", [](AlteredRounds &r) { r.alterDuals = [](auto &duals) { duals.reset(); }; }, true},
        {"dual values a billionth off",
         [](AlteredRounds &r) {
             // The factors alternate around 1, so the duals change in proportion to each other and
             // not by one common scale. The hook reads them unchecked and so relies on lp_solve
             // having delivered duals.
             r.alterDuals = [](auto &duals) {
                 for (std::size_t i = 0; i < duals->size(); ++i)
                     (*duals)[i] *= i % 2 == 0 ? 1.0 + 1e-9 : 1.0 - 1e-9;
             };
         },
         true},
        // Multipliers this poor cannot prove the optimum that lp_solve's
        // bound finds: the answer is then no more than sub-optimal.
        {"dual values halved",
         [](AlteredRounds &r) {
             r.alterDuals = [](auto &duals) {
                 for (double &dual : *duals)
                     dual /= 2.0;
             };
         },
         false},
        {"a numerical failure after the first relaxation",
         [](AlteredRounds &r) {
             // The first solve keeps its real status, so the failure meets a program that has
             // already been through one relaxation.
             r.alterStatus = [](int solves, int status) {
                 return solves > 1 ? vaxlor::lpSolveNumericalFailureStatus() : status;
             };
         },
         false},
        {"a numerical failure of every relaxation",
         [](AlteredRounds &r) { r.alterStatus = [](int, int) { return vaxlor::lpSolveNumericalFailureStatus(); }; },
         false},
    };
    for (bool weighted : {false, true}) {
        // The oracle depends on the weighting alone, so the cases of one weighting share it.
        const EqualizationOracle oracle(record, weighted);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (weighted ? ", weighted" : ""));
            // New rounds for each solve, so that neither the hooks nor the count of solves carry
            // over from the case before.
            AlteredRounds rounds;
            c.alter(rounds);
            CircuitProgram program = equalizationProgram(record, weighted);
            const CircuitProgram::Solution solution = solve(program, {}, std::move(rounds));
            if (c.optimal) {
                EXPECT_EQ(solution.status, vaxlor::lpSolveOptimalStatus());
            }
            if (solution.status == vaxlor::lpSolveOptimalStatus() ||
                solution.status == vaxlor::lpSolveSubOptimalStatus()) {
                // Whatever it is called, an answer meets every row exactly,
                // and only the optimum is called optimal.
                ASSERT_TRUE(oracle.feasible(solution.values));
                // No tolerance here: the reported objective must be the exact sum over the values,
                // converted to double.
                EXPECT_EQ(solution.objective, static_cast<double>(oracle.objectiveOf(solution.values)));
                if (solution.status == vaxlor::lpSolveOptimalStatus()) {
                    EXPECT_EQ(oracle.objectiveOf(solution.values), oracle.optimum());
                } else {
                    // The program maximises, so an answer that meets every row cannot lie above
                    // the optimum.
                    EXPECT_LE(oracle.objectiveOf(solution.values), oracle.optimum());
                }
                continue;
            }
            // The one other ending accepted is a numerical failure, and it must come without
            // values that a caller could take for an answer.
            EXPECT_EQ(solution.status, vaxlor::lpSolveNumericalFailureStatus());
            EXPECT_TRUE(solution.values.empty());
        }
    }
}

// Columns with the same objective coefficient and the same count in every row are solved as one.
// preparedColumns() shows whether they were merged, and the values show how the merged amount was
// dealt out again.
TEST(CircuitProgram, SpreadsAMergedValueInSharesThatDifferByOneUnit)
{
    struct Case {
        const char *name;
        std::vector<double> objective;
        std::vector<Row> rows;
        bool integer;
        // Columns left after merging. The first case has 2: one for x0, x1 and x2 together, one
        // for x3.
        int preparedColumns;
        std::vector<double> values;
    };
    // In the second case 2 (x0 + x1 + x2) <= 11 has room for 5 whole units, and x2 takes them all
    // because a unit earns 2 there and 1 on the merged pair. In the last, 2 x0 + x1 <= 4 lets x1
    // reach 4 where x0 would stop at 2, for the same gain per unit.
    const Case cases[] = {
        // 3 (x0 + x1 + x2) <= 16: 5 units on one merged column, larger
        // shares first; x3 lies on no row and stays 0.
        {"three columns of one row", {1, 1, 1, 0}, {{{0, 1, 2}, 3, 16}}, true, 2, {2, 2, 1, 0}},
        // x0 and x1 share both rows, x2 only the second and weighs more.
        {"columns of the same rows",
         {1, 1, 2},
         {{{0, 1}, 2, 9}, {{0, 1, 2}, 2, 11}},
         true,
         2,
         {0, 0, 5}},
        // The relaxation spreads its value evenly.
        {"relaxation", {1, 1}, {{{0, 1}, 2, 5}}, false, 1, {1.25, 1.25}},
        // A different objective coefficient or a different count in a row
        // keeps columns apart.
        {"objectives apart", {2, 1}, {{{0, 1}, 1, 3}}, true, 2, {3, 0}},
        {"counts apart", {1, 1}, {{{0, 0, 1}, 1, 4}}, true, 2, {0, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CircuitProgram program = programOf(Goal::MaximiseAtMost, c.objective, c.rows, c.integer);
        const CircuitProgram::Solution solution = solve(program);
        ASSERT_EQ(solution.status, 0);
        EXPECT_EQ(program.preparedColumns(), c.preparedColumns);
        // The doubles can be compared exactly, since the expected values are whole numbers or
        // 1.25, which binary represents without rounding.
        EXPECT_EQ(solution.values, c.values);
    }
}

// The status is compared by its text, so an unbounded program cannot pass for an infeasible one,
// and in neither case may values be returned.
TEST(CircuitProgram, AnswersLpSolvesStatusWhenThereIsNoOptimum)
{
    struct Case {
        const char *name;
        Goal goal;
        std::vector<double> objective;
        std::vector<Row> rows;
        const char *status;
    };
    // In the second case nothing limits x1, which earns 1 per unit. The third asks for x0 <= -1
    // although columns start at 0, and the last asks for 0 * x0 >= 2.
    const Case cases[] = {
        // A coefficient of 0 bounds nothing.
        {"rows of coefficient 0", Goal::MaximiseAtMost, {1, 1}, {{{0, 1}, 0, 3}}, "lp_solve: The model is unbounded"},
        {"a column on no row", Goal::MaximiseAtMost, {1, 1}, {{{0}, 1, 3}}, "lp_solve: The model is unbounded"},
        {"a bound below 0", Goal::MaximiseAtMost, {1}, {{{0}, 1, -1}}, "lp_solve: The model is infeasible"},
        {"a row that nothing can meet", Goal::MinimiseAtLeast, {1}, {{{0}, 0, 2}}, "lp_solve: The model is infeasible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CircuitProgram program = programOf(c.goal, c.objective, c.rows);
        const CircuitProgram::Solution solution = solve(program);
        EXPECT_EQ(vaxlor::lpSolveStatusText(solution.status), c.status);
        EXPECT_TRUE(solution.values.empty());
    }
}

// With two columns, 2 and -1 are out of range, and a coefficient below 0 is refused as well. A
// refused row must leave no trace in rows(), even when, as in {0, 2}, its first column is valid.
TEST(CircuitProgram, RefusesRowsItCannotHold)
{
    CircuitProgram program(Goal::MaximiseAtMost, {1, 1}, true);
    EXPECT_FALSE(program.addRow({0, 2}, 1, 3));
    EXPECT_FALSE(program.addRow({-1}, 1, 3));
    EXPECT_FALSE(program.addRow({0}, -1, 3));
    EXPECT_EQ(program.rows(), 0u);
    EXPECT_TRUE(program.addRow({0, 1}, 1, 3));
    EXPECT_EQ(program.rows(), 1u);
}

/// 60 columns and 100 rows with coefficient 3, one per column and 40 of 3 to
/// 8 columns: enough that lp_solve asks its abort check many times over
/// each round, and more columns than a printed model has.
CircuitProgram largerProgram()
{
    // The fixed seed yields the same program on each call, so all stop points below are tried on
    // the same work.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(3, 8), anyColumn(0, 59), rhs(5, 40);
    CircuitProgram program(Goal::MaximiseAtMost, std::vector<double>(60, 1.0), true);
    for (int r = 0; r < 40; ++r) {
        std::vector<int> columns;
        for (int k = length(random); k > 0; --k)
            columns.push_back(anyColumn(random));
        program.addRow(columns, 3, rhs(random));
    }
    // One row for each column bounds it even if the 40 random rows miss it; with an objective of 1
    // and no row it would make the program unbounded.
    for (int j = 0; j < 60; ++j)
        program.addRow({j}, 3, rhs(random));
    return program;
}

TEST(CircuitProgram, StopsAtTheFirstNoOfItsCheckWhereverItComes)
{
    // The check is asked while rows merge, between rounds and by lp_solve
    // in each round; whichever call answers no is the last one.
    for (int stopAt : {1, 2, 3, 5, 20, 60}) {
        SCOPED_TRACE(stopAt);
        int calls = 0;
        CircuitProgram program = largerProgram();
        // With stopAt = 3 the check says yes twice and no on the third call. That calls ends up
        // equal to stopAt shows two things: the solve got as far as that call, and it asked
        // nothing afterwards.
        const CircuitProgram::Solution solution = solve(program, [&calls, stopAt] { return ++calls < stopAt; });
        EXPECT_EQ(calls, stopAt);
        EXPECT_EQ(solution.status, vaxlor::lpSolveUserAbortStatus());
        EXPECT_TRUE(solution.values.empty());
    }
    int calls = 0;
    CircuitProgram program = largerProgram();
    // This check always says yes. Being asked more than 60 times confirms that even the largest
    // stop point above falls within a complete solve.
    const CircuitProgram::Solution solution = solve(program, [&calls] { return ++calls > 0; });
    EXPECT_GT(calls, 60) << "a solve asks its check all along";
    EXPECT_EQ(solution.status, 0);
}

// Columns 0 and 2 are alike in objective and rows, so the solve before the printing merges them.
// The printed program must still show three columns and the rows as they were added.
TEST(CircuitProgram, PrintsTheProgramAsWritten)
{
    const std::vector<Row> rows{{{0, 1, 2}, 3, 16}, {{1, 1}, 2, 7}};
    CircuitProgram program = programOf(Goal::MaximiseAtMost, {1, 2, 1}, rows);
    solve(program);
    std::ostringstream printed;
    program.print(printed);

    // The expected text is printed by an LpModel filled by hand, so the test compares content and
    // does not repeat the print format.
    LpModel written(3);
    written.setMaximise();
    written.setObjective({1, 2, 1});
    for (int column = 0; column < 3; ++column)
        written.setInteger(column);
    written.addConstraint({{0, 3}, {1, 3}, {2, 3}}, LpModel::RowType::LessOrEqual, 16);
    // Column 1 stands twice in a row of coefficient 2 and is written once, with 2 * 2 = 4.
    written.addConstraint({{1, 4}}, LpModel::RowType::LessOrEqual, 7);
    std::ostringstream expected;
    written.print(expected);
    EXPECT_EQ(printed.str(), expected.str());

    // Beyond the printable sizes, the size alone.
    CircuitProgram large = largerProgram();
    // Its 60 columns alone exceed the limit of 50; its 100 rows are just within theirs.
    solve(large);
    std::ostringstream size;
    large.print(size);
    EXPECT_EQ(size.str(),
              "lp_solve model of 100 rows and 60 columns not printed (larger than 100 rows or 50 columns)\n");
}

} // namespace
