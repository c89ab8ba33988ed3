#ifndef VAXLOR_EDITOR_ENGINE_CONSOLELINE_H
#define VAXLOR_EDITOR_ENGINE_CONSOLELINE_H

#include <cstddef>
#include <ostream>
#include <string_view>

/// One console line assembled in a fixed buffer, then written with one call:
/// a fix-point search writes millions of lines, and piecewise stream
/// insertion would cost more than the search itself. Numbers are written
/// without any locale. Text beyond the buffer is cut.
class ConsoleLine {
public:
    ConsoleLine &operator<<(std::string_view text);
    ConsoleLine &operator<<(unsigned int value);
    /// Writes the line and a line feed; the public call that writes it
    /// flushes the stream when it returns.
    void writeTo(std::ostream &out);

private:
    // The longest line of a search is a text of 30 characters and two
    // numbers; one more character for the line feed.
    static constexpr std::size_t room = 79;
    char _text[room + 1];
    std::size_t _length = 0;
};

#endif
