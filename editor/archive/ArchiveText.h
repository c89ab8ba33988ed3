#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H

#include <optional>
#include <string>
#include <string_view>

/// The text of an archive file, checked before it is parsed. Boost sizes every
/// collection from its "count" element before it reads a single entry, so a
/// damaged count would first claim gigabytes of memory. No collection can
/// have more entries than the whole text has "item" elements, which bounds
/// every count by the size of the file.
class ArchiveText {
public:
    /// The file's text, or nothing with error set when the file cannot be
    /// read or a count is not plausible.
    static std::optional<std::string> read(const std::string &fileName, std::string &error);

    /// Whether every "count" of the text is at most its number of items.
    static bool plausible(std::string_view text);
};

#endif
