/*
 * Scans blanks, digits and blanks in turn, noting problems on the way, and reports them together
 * at the end.
 */
#include "support/ParseUnsignedNumber.h"

#include <cstdint>
#include <iostream>
#include <limits>

namespace vaxlor {

namespace {

// The blanks of the C locale's isspace, fixed so that the user's locale
// cannot change what a file means.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

unsigned int parseUnsignedNumber(std::string_view text, std::string_view element, std::string_view instance)
{
    constexpr std::uint64_t largest = std::numeric_limits<unsigned int>::max();

    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    // Kept now because the loop moves at; for an empty text it is the only sign of trouble.
    const bool hasDigit = at < text.size() && isDigit(text[at]);

    std::uint64_t value = 0;
    bool tooLarge = false;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        if (value > largest) {
            tooLarge = true;
            // Clamping lets the loop consume the remaining digits without overflow; each further
            // digit exceeds largest again and is clamped again.
            value = largest;
        }
    }
    while (at < text.size() && isBlank(text[at]))
        ++at;

    // One test for all faults gives one line per text: "7 " passes silently, "7x" is reported and
    // still returns 7.
    if (!hasDigit || tooLarge || at != text.size())
        std::cerr << "invalid number '" << text << "' in " << element << " of " << instance << '\n';
    return static_cast<unsigned int>(value);
}

} // namespace vaxlor
