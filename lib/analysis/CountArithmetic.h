#ifndef VAXLOR_ANALYSIS_COUNTARITHMETIC_H
#define VAXLOR_ANALYSIS_COUNTARITHMETIC_H

#include <cstdint>
#include <limits>

// Greatest common divisors and least common multiples of 32-bit counts
// (tokens, lengths, periods). Products are formed in 64 bits, where two
// 32-bit factors cannot wrap; the callers check that a result fits its
// 32-bit field before they store it.
namespace vaxlor::counts {

/// gcd(0, x) = gcd(x, 0) = x.
inline std::uint64_t gcd(std::uint64_t a, std::uint64_t b)
{
    while (b != 0) {
        const std::uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

/// 0 when either value is 0. Exact for factors below 2^32.
inline std::uint64_t lcm(std::uint64_t a, std::uint64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return a * (b / gcd(a, b));
}

inline bool fits32(std::uint64_t value) { return value <= std::numeric_limits<std::uint32_t>::max(); }

} // namespace vaxlor::counts

#endif
