#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H

#include <QString>

#include <optional>
#include <string>

/// The text of an archive file: saved whole or not at all, and checked
/// before it is parsed (ArchiveStructure), so that Boost only ever reads text
/// of the shape it writes.
class ArchiveText {
public:
    /// The file's text, or nothing with error set when the file cannot be
    /// read or its text is not of an archive's shape.
    static std::optional<std::string> read(const QString &fileName, std::string &error);
    /// Replaces the file by the text whole, or leaves it as it was and says
    /// why (false).
    static bool save(const QString &fileName, const std::string &text, std::string &error);
};

#endif
