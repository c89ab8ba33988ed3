#include "readers/AttributeLimit.h"

#include <algorithm>

namespace {

/// The byte after `at` that is not a zero byte (the other half of a UTF-16
/// code unit), or the end.
std::size_t nextByte(std::string_view text, std::size_t at)
{
    do
        ++at;
    while (at < text.size() && text[at] == '\0');
    return at;
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
           || c == '-' || c == '.';
}

/// The element's name as far as it is ASCII, for the message.
std::string nameAt(std::string_view text, std::size_t at)
{
    std::string name;
    for (at = nextByte(text, at); at < text.size() && isNameByte(text[at]) && name.size() < 80;
         at = nextByte(text, at))
        name += text[at];
    return name;
}

} // namespace

std::string AttributeLimit::check(std::string_view text, std::size_t limit)
{
    std::size_t at = text.find('<');
    while (at < text.size()) {
        const std::size_t tagStart = at;
        const std::size_t first = nextByte(text, at);
        if (first >= text.size())
            break;
        const char kind = text[first];
        if (kind == '!' || kind == '?' || kind == '/') {
            // Comments, declarations and end tags hold no attributes.
            at = text.find('<', first);
            continue;
        }
        std::size_t attributes = 0;
        char quote = 0;
        for (at = first; at < text.size(); ++at) {
            const char c = text[at];
            // '<' belongs in no tag, not even in an attribute value: the tag
            // is broken, and the parser will say so.
            if (c == '<' || (c == '>' && !quote))
                break;
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=' && ++attributes > limit) {
                const auto before = text.substr(0, tagStart);
                const auto line = 1 + std::count(before.begin(), before.end(), '\n');
                return "the element <" + nameAt(text, tagStart) + "> has more than " + std::to_string(limit)
                       + " attributes (line " + std::to_string(line) + ")";
            }
        }
        if (at < text.size() && text[at] == '>')
            at = text.find('<', at);
    }
    return {};
}
