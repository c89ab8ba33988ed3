#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVETEXT_H

#include <QString>

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/stream.hpp>

#include <optional>
#include <string>

/// The text of an archive file: saved whole or not at all, and checked
/// before it is parsed (ArchiveStructure), so that Boost only ever reads text
/// of the shape it writes.
class ArchiveText {
public:
    /// Reads a text in place: a stream of its own would hold a second copy
    /// of a file that can be a hundred megabytes.
    using Stream = boost::iostreams::stream<boost::iostreams::array_source>;
    /// Collects an archive's text straight in the string that is saved.
    using Sink = boost::iostreams::stream<boost::iostreams::back_insert_device<std::string>>;

    /// Puts what the archive left in the sink's buffer (its trailer among it)
    /// into the string; throws when the text could not be completed, which
    /// the stream itself would only mark.
    static void finish(Sink &sink);

    /// The file's text, or nothing with error set when the file cannot be
    /// read or its text is not of an archive's shape.
    static std::optional<std::string> read(const QString &fileName, std::string &error);
    /// Replaces the file by the text whole, or leaves it as it was and says
    /// why (false).
    static bool save(const QString &fileName, const std::string &text, std::string &error);
};

#endif
