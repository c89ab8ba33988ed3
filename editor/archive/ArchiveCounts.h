#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVECOUNTS_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVECOUNTS_H

#include <string_view>

/// A guard for archive texts before they are parsed. Boost sizes every
/// collection from its "count" element before it reads a single entry, so a
/// damaged count would first claim gigabytes of memory. No collection can
/// have more entries than the whole text has "item" elements, which bounds
/// every count by the size of the file.
class ArchiveCounts {
public:
    /// Whether every "count" of the text is at most its number of items.
    static bool plausible(std::string_view text);
};

#endif
