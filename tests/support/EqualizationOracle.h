#ifndef VAXLOR_TESTS_SUPPORT_EQUALIZATIONORACLE_H
#define VAXLOR_TESTS_SUPPORT_EQUALIZATIONORACLE_H

#include <cstdint>
#include <vector>

class Equalization;

namespace vaxlor::test {

/// The optimum of the integer latency-equalization program of a marked
/// graph's record, found without lp_solve and without the library's own
/// reading of the program: for every circuit c (tc tokens on lc arcs) of
/// the critical ratio t/l, t * (sum of the latencies of its arcs) <=
/// tc * l - lc * t, latencies whole and at least 0; maximise their sum, or
/// their sum weighted by the number of circuits through each arc.
///
/// The search is exact: the latencies of arcs that lie on the same circuits
/// are added up into one variable, rows implied by another are dropped,
/// and a branch and bound splits the range of one variable at a time,
/// bounded by the relaxation that its own simplex (Bland's rule, so it
/// cannot cycle) solves, so that token counts of some 1e8 take no more
/// nodes than small ones. Meant for the programs of test graphs: some
/// hundred variables after merging and some thousand rows.
class EqualizationOracle {
public:
    /// record: built from a marked graph, its circuits found (complete) and
    /// its critical circuit holding a token.
    EqualizationOracle(const Equalization &record, bool weighted);

    std::int64_t optimum() const { return _optimum; }
    /// The objective of latencies given per arc.
    std::int64_t objectiveOf(const std::vector<double> &latencies) const;
    /// Whether latencies (one per arc) are whole, at least 0 and meet every
    /// row of the program, in exact integer arithmetic.
    bool feasible(const std::vector<double> &latencies) const;

private:
    std::vector<std::vector<int>> _rows;
    std::vector<std::int64_t> _rhs;
    std::vector<std::int64_t> _weight;
    std::int64_t _critical = 0;
    std::int64_t _optimum = 0;
};

} // namespace vaxlor::test

#endif
