#include "support/XmlEscape.h"

#include <cstddef>

namespace vaxlor {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

unsigned char byteAt(std::string_view raw, std::size_t i) { return static_cast<unsigned char>(raw[i]); }

/// The length of the well-formed UTF-8 sequence of a character that XML can
/// carry starting at raw[i], a lead byte of 0xC2 or above; 0 when there is
/// none. Overlong forms, surrogates and values above U+10FFFF are refused
/// through the ranges allowed for the second byte.
std::size_t xmlCharacterLength(std::string_view raw, std::size_t i)
{
    const unsigned char lead = byteAt(raw, i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > raw.size())
        return 0;
    const unsigned char second = byteAt(raw, i + 1);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byteAt(raw, i + k) & 0xC0) != 0x80)
            return 0;
    // U+FFFE and U+FFFF are not XML characters.
    if (lead == 0xEF && second == 0xBF && byteAt(raw, i + 2) >= 0xBE)
        return 0;
    return length;
}

} // namespace

void appendXmlEscaped(std::string &text, std::string_view raw)
{
    text.reserve(text.size() + raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        const unsigned char byte = byteAt(raw, i);
        if (byte >= 0x80) {
            const std::size_t length = xmlCharacterLength(raw, i);
            if (length == 0) {
                text += replacementCharacter;
                ++i;
            } else {
                text.append(raw, i, length);
                i += length;
            }
            continue;
        }
        switch (byte) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        case '\t': text += "&#9;"; break;
        case '\n': text += "&#10;"; break;
        case '\r': text += "&#13;"; break;
        default:
            if (byte >= 0x20)
                text += static_cast<char>(byte);
            break;
        }
        ++i;
    }
}

std::string xmlEscaped(std::string_view raw)
{
    std::string text;
    appendXmlEscaped(text, raw);
    return text;
}

} // namespace vaxlor
