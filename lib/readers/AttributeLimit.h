#ifndef VAXLOR_READERS_ATTRIBUTELIMIT_H
#define VAXLOR_READERS_ATTRIBUTELIMIT_H

#include <cstddef>
#include <string>
#include <string_view>

/// Xerces-C compares each attribute of an element with every one before it,
/// so one element's parse time grows with the square of its attributes:
/// 200 000 attributes, a file of 2.3 MB, hold the parser for a quarter of a
/// minute. No document of the formats read needs more than a few dozen on
/// one element; this scan refuses a text with an element of more than
/// `maximum` before the parser sees it, in one pass.
///
/// The scan looks at bytes, not characters, so that it needs no decoding and
/// still sees the markup of UTF-16 texts, whose ASCII characters keep their
/// byte next to a zero byte. A start tag runs from '<' to the next '>' outside
/// quotes; its attributes are its '=' outside quotes. Where the text is not
/// well formed the count may be off, but it never refuses a well-formed text
/// whose elements stay below the maximum, and the parser reports the rest.
class AttributeLimit {
public:
    static constexpr std::size_t maximum = 10000;

    /// Empty when no element has more than `limit` attributes; otherwise the
    /// first one that has, with its line.
    static std::string check(std::string_view text, std::size_t limit = maximum);
};

#endif
