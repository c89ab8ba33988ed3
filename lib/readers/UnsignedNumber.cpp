/*
 * Scans a number's text once from left to right, clamping instead of wrapping round.
 */
#include "readers/UnsignedNumber.h"

#include <iostream>
#include <limits>

namespace {

void reportInvalid(const std::string &text, const std::string &element, const std::string &instance)
{
    std::cerr << "invalid number '" << text << "' in " << element << " of " << instance << std::endl;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

unsigned int parseUnsignedNumber(const std::string &text, const std::string &element, const std::string &instance)
{
    constexpr unsigned int largest = std::numeric_limits<unsigned int>::max();
    std::string::size_type at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    // Blanks alone and "-3" both end here; the size test must come first, as it guards the read of
    // text[at].
    if (at == text.size() || !isDigit(text[at])) {
        reportInvalid(text, element, instance);
        return 0;
    }
    unsigned long long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + static_cast<unsigned int>(text[at] - '0');
        // Tested after each digit, so value is at most largest before the next multiply and cannot
        // overflow 64 bits: 4294967296 stops at its tenth digit.
        if (value > largest) {
            reportInvalid(text, element, instance);
            return largest;
        }
    }
    return static_cast<unsigned int>(value);
}
