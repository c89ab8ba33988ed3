#ifndef VAXLOR_SUPPORT_PARSEUNSIGNEDNUMBER_H
#define VAXLOR_SUPPORT_PARSEUNSIGNEDNUMBER_H

#include <string_view>

namespace vaxlor {

/// Reads a count (tokens, capacity, weight, rate) that a file gives as text:
/// optional blanks, then decimal digits. Anything else is reported on
/// standard error as "invalid number '<text>' in <element> of <instance>",
/// one line per text, and read as follows: a sign or no leading digit gives
/// 0, a value above 4294967295 gives 4294967295, and characters other than
/// blanks behind the digits are dropped (the digits still count).
///
/// Unlike atoi, a negative or oversized text never wraps round into a huge
/// or negative count.
unsigned int parseUnsignedNumber(std::string_view text, std::string_view element, std::string_view instance);

} // namespace vaxlor

#endif
