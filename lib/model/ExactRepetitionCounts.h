#ifndef VAXLOR_MODEL_EXACTREPETITIONCOUNTS_H
#define VAXLOR_MODEL_EXACTREPETITIONCOUNTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vaxlor {

/// The balance equation of one place: produced * count[producer] equals
/// consumed * count[consumer].
struct RateEquation {
    std::size_t producer;
    std::size_t consumer;
    std::uint32_t produced;
    std::uint32_t consumed;
};

/// The least positive whole counts that satisfy a set of balance equations,
/// found in exact arithmetic: the one answer lp_solve's floating-point values
/// are checked against. Linear in the nodes and equations, but for the
/// greatest common divisors.
struct ExactRepetitionCounts {
    enum class Outcome {
        Solved,
        /// No positive counts satisfy every equation.
        Inconsistent,
        /// The count of `node` would need more than 64 bits, if there is any.
        TooLarge,
    };

    static ExactRepetitionCounts solve(std::size_t nodeCount, const std::vector<RateEquation> &equations);

    Outcome outcome = Outcome::Inconsistent;
    /// One count per node when Solved; each connected set of nodes is solved
    /// apart, and a node in no equation counts 1.
    std::vector<std::uint64_t> counts;
    std::size_t node = 0;
};

} // namespace vaxlor

#endif
