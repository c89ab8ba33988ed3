/*
 * Pieces collect in a fixed buffer up to its limit: text is cut there, while a number that does
 * not fit is dropped whole.
 */
#include "engine/ConsoleLine.h"

#include <algorithm>
#include <charconv>
#include <system_error>

ConsoleLine &ConsoleLine::operator<<(std::string_view text)
{
    const std::size_t n = std::min(text.size(), room - _length);
    text.copy(_text + _length, n);
    _length += n;
    return *this;
}

ConsoleLine &ConsoleLine::operator<<(unsigned int value)
{
    const auto written = std::to_chars(_text + _length, _text + room, value);
    if (written.ec == std::errc())
        _length = static_cast<std::size_t>(written.ptr - _text);
    return *this;
}

void ConsoleLine::writeTo(std::ostream &out)
{
    // _length never exceeds room, so the extra character can take the line feed even on a full
    // line.
    _text[_length] = '\n';
    out.write(_text, static_cast<std::streamsize>(_length + 1));
}
