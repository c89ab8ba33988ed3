#ifndef VAXLOR_SUPPORT_APPENDDECIMAL_H
#define VAXLOR_SUPPORT_APPENDDECIMAL_H

#include <charconv>
#include <cstddef>
#include <string>

namespace vaxlor {

/// Appends n in plain decimal digits, whatever the locale: numbers in files
/// and generated code must read the same on every machine.
inline void appendDecimal(std::string &text, std::size_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text.append(digits, end);
}

} // namespace vaxlor

#endif
