#ifndef VAXLOR_EDITOR_COMMON_REGULARFILE_H
#define VAXLOR_EDITOR_COMMON_REGULARFILE_H

#include <QByteArray>
#include <QString>

#include <optional>

/// Reads a file that a document names (a picture of a drawing, a text to
/// import), which can be anything: only a regular file of at most a given
/// size is read. A FIFO, a device, a socket or a directory is refused
/// without being opened for good, so the read never blocks and never runs
/// without end, and a file over the size is refused before a byte is read.
class RegularFile {
public:
    /// The whole file, or nothing with the reason (a sentence fragment such
    /// as "it is a FIFO, not a regular file").
    static std::optional<QByteArray> read(const QString &fileName, qint64 maxBytes, QString &reason);

    /// A size in the units people read ("128 MiB", "512 KiB", "300 bytes").
    static QString sizeText(qint64 bytes);
};

#endif
