#ifndef VAXLOR_READERS_UNSIGNEDNUMBER_H
#define VAXLOR_READERS_UNSIGNEDNUMBER_H

#include <string>

/// The unsigned 32-bit number that a file gives as text: optional blanks,
/// then decimal digits, read up to the first other character ("7x" is 7).
/// A sign or a missing digit gives 0, a value above 4 294 967 295 gives
/// 4 294 967 295; each prints one line on standard error,
/// "invalid number '<text>' in <element> of <instance>", so a bad count
/// never passes as a good one unnoticed.
unsigned int parseUnsignedNumber(const std::string &text, const std::string &element, const std::string &instance);

#endif
