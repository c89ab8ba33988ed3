#ifndef VAXLOR_SUPPORT_XMLESCAPE_H
#define VAXLOR_SUPPORT_XMLESCAPE_H

#include <string>
#include <string_view>

// The one way the library puts model text into XML: every writer of an XML
// format goes through it, for attribute values and element text alike.
namespace vaxlor {

/// Appends raw as XML character data that any conforming parser reads back
/// unchanged where XML can carry it: '&', '<', '>' and '"' as entity
/// references; TAB, LF and CR as character references, so that attribute
/// value normalisation does not turn them into blanks; the other control
/// bytes, which XML 1.0 cannot carry at all, are dropped; bytes that are not
/// well-formed UTF-8, and the non-characters U+FFFE and U+FFFF, become
/// U+FFFD, so one bad name cannot make the whole document unreadable.
void appendXmlEscaped(std::string &text, std::string_view raw);

/// raw as appendXmlEscaped writes it.
std::string xmlEscaped(std::string_view raw);

} // namespace vaxlor

#endif
