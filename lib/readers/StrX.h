#ifndef VAXLOR_READERS_STRX_H
#define VAXLOR_READERS_STRX_H

#include <optional>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

/// The UTF-8 form of a parser string. Always UTF-8, never the process
/// locale's code page: names and values must read the same whatever locale
/// the editor runs in.
class StrX {
public:
    /// A null parser string gives the empty text.
    explicit StrX(const XMLCh *text);
    StrX(const StrX &) = delete;
    StrX &operator=(const StrX &) = delete;

    const char *localForm() const { return _text.c_str(); }
    const std::string &str() const { return _text; }

    /// The parser form of a UTF-8 text, or nothing when it is not valid
    /// UTF-8 or no reader has brought the XML platform up.
    static std::optional<std::u16string> toParserString(const std::string &utf8);

private:
    std::string _text;
};

#endif
