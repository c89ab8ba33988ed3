/*
 * Builds small linear programs through LpModel, solves them with lp_solve and compares status,
 * objective, variables and row duals with values worked out by hand. Columns are numbered from 0
 * and their number goes to the constructor; direction, objective and rows follow, and results are
 * read only after a solve that found a solution. Rows may also arrive between two solves, and the
 * next solve has to respect them.
 */
#include "model/LpModel.h"

#include <gtest/gtest.h>

#include <functional>

#include <sstream>
#include <string>

namespace {

using vaxlor::LpModel;

TEST(LpModel, CallsAModelWithAnUnconstrainedColumnUnbounded)
{
    // Maximise x0 + x1 with x0 + x1 <= 1 and 0 <= x0: fine. Without a row
    // that holds x1, lp_solve would answer "optimal" at its infinity.
    struct Case {
        const char *name;
        std::vector<LpModel::Term> row;
        bool bounded;
    };
    // Only a nonzero coefficient holds a column: the last row says 0 <= 1, which leaves both
    // columns free to grow. In the first case the row caps the objective at 1.
    const Case cases[] = {
        {"both columns in the row", {{0, 1.0}, {1, 1.0}}, true},
        {"one column left free", {{0, 1.0}}, false},
        {"zero coefficients only", {{0, 0.0}, {1, 0.0}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LpModel model(2);
        model.setMaximise();
        ASSERT_TRUE(model.setObjective({1.0, 1.0}));
        ASSERT_TRUE(model.addConstraint(c.row, LpModel::RowType::LessOrEqual, 1.0));
        const int status = model.solve();
        EXPECT_EQ(vaxlor::lpSolveHasSolution(status), c.bounded);
        if (!c.bounded) {
            EXPECT_EQ(vaxlor::lpSolveStatusText(status), "lp_solve: The model is unbounded");
        }
    }
}

TEST(LpModel, PrintsItsTableUpToAReadableSizeAndOnlyItsSizeBeyond)
{
    struct Case {
        int columns;
        int rows;
    };
    const int columns = LpModel::printableColumns;
    const int rows = LpModel::printableRows;
    const Case cases[] = {{columns, rows}, {columns + 1, 1}, {1, rows + 1}, {columns + 1, rows + 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.rows) + " rows");
        LpModel model(c.columns);
        for (int row = 0; row < c.rows; ++row)
            ASSERT_TRUE(model.addConstraint({{row % c.columns, 1.0}}, LpModel::RowType::LessOrEqual, 1.0));
        std::ostringstream out;
        model.print(out);
        // Rows are named from R1 up. The line break before the name and the space after it make
        // the match whole, so that R1 is not found in R10.
        if (c.columns <= columns && c.rows <= rows) {
            // The table lists every row by its name, the last one too.
            EXPECT_NE(out.str().find("\nR" + std::to_string(c.rows) + " "), std::string::npos) << out.str();
            continue;
        }
        // The limits stand in this text as plain numbers, so a change to printableRows or
        // printableColumns has to be repeated here.
        EXPECT_EQ(out.str(), "lp_solve model of " + std::to_string(c.rows) + " rows and " + std::to_string(c.columns)
                                 + " columns not printed (larger than 100 rows or 50 columns)\n");
    }
}

TEST(LpModel, AddsUpAColumnNamedTwiceInARow)
{
    // 2 x0 + x1 <= 4 written with x0 twice: maximising x0 + x1 gives 4. The
    // row may come before the first solve or after it.
    for (bool afterASolve : {false, true}) {
        SCOPED_TRACE(afterASolve ? "after a solve" : "before any solve");
        LpModel model(2);
        model.setMaximise();
        ASSERT_TRUE(model.setObjective({1.0, 1.0}));
        // Loose beside the later row of 4, this row keeps the first solve bounded; without it x0 +
        // x1 could grow without end.
        ASSERT_TRUE(model.addConstraint({{0, 1.0}, {1, 1.0}}, LpModel::RowType::LessOrEqual, 10.0));
        if (afterASolve) {
            ASSERT_TRUE(vaxlor::lpSolveHasSolution(model.solve()));
        }
        // The two x0 terms add up to 2, so x0 uses up the row twice as fast as x1 and the best
        // point is x0 = 0, x1 = 4.
        ASSERT_TRUE(model.addConstraint({{0, 1.0}, {1, 1.0}, {0, 1.0}}, LpModel::RowType::LessOrEqual, 4.0));
        ASSERT_TRUE(vaxlor::lpSolveHasSolution(model.solve()));
        EXPECT_DOUBLE_EQ(model.objective(), 4.0);
    }
}

TEST(LpModel, TakesARowWithoutTermsAfterASolve)
{
    // 0 <= -1: nothing meets it.
    LpModel model(1);
    // No direction is set, so the first solve relies on the model minimising by default: x0 rests
    // at 0. Maximising would be unbounded, as there is no row yet.
    ASSERT_TRUE(model.setObjective({1.0}));
    ASSERT_TRUE(vaxlor::lpSolveHasSolution(model.solve()));
    ASSERT_TRUE(model.addConstraint({}, LpModel::RowType::LessOrEqual, -1.0));
    EXPECT_EQ(vaxlor::lpSolveStatusText(model.solve()), "lp_solve: The model is infeasible");
}

TEST(LpModel, StopsTheSolveAtTheFirstNoOfItsAbortCheck)
{
    // The first row allows a sum of 3.5, but whole numbers reach only 3, for example with x2 = 3.
    // That gap calls for branching, which gives the check more occasions to be asked.
    const auto solveWith = [](const std::function<bool()> &check) {
        LpModel model(3);
        model.setMaximise();
        model.setObjective({1.0, 1.0, 1.0});
        model.addConstraint({{0, 2.0}, {1, 2.0}, {2, 2.0}}, LpModel::RowType::LessOrEqual, 7.0);
        model.addConstraint({{0, 3.0}, {1, 1.0}}, LpModel::RowType::LessOrEqual, 5.0);
        for (int column = 0; column < 3; ++column)
            model.setInteger(column);
        model.setAbortCheck(check);
        return model.solve();
    };
    for (int stopAt : {1, 2, 5}) {
        SCOPED_TRACE(stopAt);
        int calls = 0;
        // True means go on, false means stop. With stopAt 2 the first call gives 1 < 2 and the
        // second 2 < 2, so the solve must end there.
        EXPECT_EQ(solveWith([&calls, stopAt] { return ++calls < stopAt; }), vaxlor::lpSolveUserAbortStatus());
        EXPECT_EQ(calls, stopAt) << "no question after the answer no";
    }
    int calls = 0;
    EXPECT_TRUE(vaxlor::lpSolveHasSolution(solveWith([&calls] { return ++calls > 0; })));
    // An undisturbed solve asks more than five times, so the stop at 5 above really cuts the
    // search short.
    EXPECT_GT(calls, 5);
    EXPECT_TRUE(vaxlor::lpSolveHasSolution(solveWith({})));
}

TEST(LpModel, GivesTheDualValueOfEveryRow)
{
    // Both programs meet at x0 = 1.6, x1 = 1.2 on their first two rows,
    // whose duals solve u0 + 3 u1 = 1 and 2 u0 + u1 = 1; the third row
    // does not bind.
    struct Case {
        const char *name;
        bool maximise;
        LpModel::RowType type;
        double loose;
    };
    const Case cases[] = {
        {"maximise under rows at most", true, LpModel::RowType::LessOrEqual, 10.0},
        {"minimise over rows at least", false, LpModel::RowType::GreaterOrEqual, 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LpModel model(2);
        if (c.maximise)
            model.setMaximise();
        else
            model.setMinimise();
        ASSERT_TRUE(model.setObjective({1.0, 1.0}));
        ASSERT_TRUE(model.addConstraint({{0, 1.0}, {1, 2.0}}, c.type, 4.0));
        ASSERT_TRUE(model.addConstraint({{0, 3.0}, {1, 1.0}}, c.type, 6.0));
        ASSERT_TRUE(model.addConstraint({{0, 1.0}}, c.type, c.loose));
        ASSERT_TRUE(vaxlor::lpSolveHasSolution(model.solve()));
        const std::optional<std::vector<double>> duals = model.rowDuals();
        ASSERT_TRUE(duals);
        // One dual per row in the order added, with no entry for the objective or the columns. As
        // a check, 4 * 0.4 + 6 * 0.2 = 2.8 equals the objective 1.6 + 1.2, and the signs are the
        // same in both directions.
        ASSERT_EQ(duals->size(), 3u);
        EXPECT_NEAR((*duals)[0], 0.4, 1e-9);
        EXPECT_NEAR((*duals)[1], 0.2, 1e-9);
        EXPECT_NEAR((*duals)[2], 0.0, 1e-9);
    }
}

TEST(LpModel, SolvesTheSameModelUnscaledAfterAScaledSolve)
{
    // Rows of right-hand sides near 1e8 and small coefficients, the shape
    // on which lp_solve's scaling now and then fails: unscaled, and scaled
    // again, the model keeps its optimum x0 = 1e8 - 3, x1 = 3.
    LpModel model(2);
    model.setMaximise();
    ASSERT_TRUE(model.setObjective({2.0, 1.0}));
    ASSERT_TRUE(model.addConstraint({{0, 1.0}, {1, 1.0}}, LpModel::RowType::LessOrEqual, 1e8));
    // This row caps x0 at 1e8 - 3 and the first then leaves 3 for x1, so the objective is 2 (1e8 -
    // 3) + 3 = 2e8 - 3.
    ASSERT_TRUE(model.addConstraint({{0, 5.0}}, LpModel::RowType::LessOrEqual, 5e8 - 15.0));
    for (bool scaled : {true, false, true}) {
        SCOPED_TRACE(scaled);
        model.setScaled(scaled);
        // Drops the basis the previous round ended with, so that each scaling setting has to reach
        // the optimum by itself.
        model.resetBasis();
        ASSERT_EQ(model.solve(), vaxlor::lpSolveOptimalStatus());
        // To lp_solve's accuracy, a millionth of a unit here.
        EXPECT_NEAR(model.objective(), 2e8 - 3.0, 1e-6);
        const std::optional<std::vector<double>> values = model.variables();
        ASSERT_TRUE(values);
        EXPECT_NEAR((*values)[0], 1e8 - 3.0, 1e-6);
        EXPECT_NEAR((*values)[1], 3.0, 1e-6);
    }
}

} // namespace
