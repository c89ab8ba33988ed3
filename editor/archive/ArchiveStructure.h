#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVESTRUCTURE_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVESTRUCTURE_H

#include <string>
#include <string_view>

/// The shape of text that Boost's XML archive writes, checked in one pass
/// before Boost reads a byte of it: Boost's reader assumes that shape and
/// crashes, reads past its own strings or throws from a destructor when it
/// is not there.
///
/// The text must hold the XML declaration, the document type and the root
/// "boost_serialization" with its two attributes as Boost writes them, then
/// exactly one root object carrying its class attributes, then the closing
/// root tag and nothing but white space. Inside, every end tag closes the
/// element that is open, tags are start and end tags only (no comment, no
/// processing instruction, no empty-element tag), and attributes are the
/// archive's own, with values of their form. Since Boost sizes a collection
/// from its "count" before it reads an entry, no count may exceed the number
/// of "item" elements in the whole text.
class ArchiveStructure {
public:
    /// Empty for a text of that shape; otherwise what is wrong, with the line.
    static std::string check(std::string_view text);
};

#endif
