#ifndef VAXLOR_TESTS_SUPPORT_EXHAUSTIVEPROGRAM_H
#define VAXLOR_TESTS_SUPPORT_EXHAUSTIVEPROGRAM_H

#include <cstdint>
#include <optional>
#include <vector>

namespace vaxlor::test {

/// A small integer program solved by trying every value: whole columns at
/// least 0, rows coefficient * (sum of their columns, a column named twice
/// counting twice) at most (or at least) a right-hand side, and a linear
/// objective maximised (or minimised). Coefficients are at least 1 and the
/// objective at least 0, so that every optimum lies in a box that the
/// rows themselves give:
/// - under rows "at most", no column exceeds the least bound that a row
///   holding it sets; a column on no row counts only with an objective of 0;
/// - under rows "at least", no column needs more than the largest bound that
///   a row holding it asks.
class ExhaustiveProgram {
public:
    ExhaustiveProgram(bool maximise, std::vector<std::int64_t> objective);

    void addRow(std::vector<int> columns, std::int64_t coefficient, std::int64_t rhs);
    /// The optimum, or nothing when no value meets every row.
    std::optional<std::int64_t> optimum() const;
    /// Whether the values (one per column) are whole, at least 0 and meet
    /// every row.
    bool feasible(const std::vector<double> &values) const;
    std::int64_t objectiveOf(const std::vector<double> &values) const;

private:
    struct Row {
        std::vector<int> columns;
        std::int64_t coefficient;
        std::int64_t rhs;
    };

    bool meets(const std::vector<std::int64_t> &x) const;
    std::vector<std::int64_t> box() const;

    bool _maximise;
    std::vector<std::int64_t> _objective;
    std::vector<Row> _rows;
};

} // namespace vaxlor::test

#endif
