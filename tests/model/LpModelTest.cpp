#include "model/LpModel.h"

#include <gtest/gtest.h>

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

} // namespace
