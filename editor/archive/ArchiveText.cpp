#include "archive/ArchiveText.h"

#include "archive/ArchiveStructure.h"
#include "common/AtomicSave.h"
#include "common/RegularFile.h"

#include <ios>

namespace {

/// Larger than any project the editor can hold in memory twice, once as
/// text and once as its drawing.
constexpr qint64 largestArchive = qint64(4) << 30;

/// The whole file in one read, or nothing with the reason. Only a regular
/// file is read: a project named on the command line or in the recent list
/// may be a FIFO or a device, which would block or never end.
std::optional<std::string> wholeFile(const QString &fileName, std::string &reason)
{
    QString why;
    const std::optional<QByteArray> bytes = RegularFile::read(fileName, largestArchive, why);
    if (!bytes) {
        reason = why.toStdString();
        return std::nullopt;
    }
    return std::string(bytes->constData(), static_cast<std::size_t>(bytes->size()));
}

} // namespace

std::optional<std::string> ArchiveText::read(const QString &fileName, std::string &error)
{
    std::string reason;
    std::optional<std::string> text = wholeFile(fileName, reason);
    if (!text) {
        error = "cannot open " + fileName.toStdString() + " for reading: " + reason;
        return std::nullopt;
    }
    error = ArchiveStructure::check(*text);
    if (!error.empty())
        return std::nullopt;
    return text;
}

void ArchiveText::finish(Sink &sink)
{
    sink.close();
    if (sink.fail())
        throw std::ios_base::failure("the archive text could not be completed");
}

bool ArchiveText::save(const QString &fileName, const std::string &text, std::string &error)
{
    QString reason;
    // The bytes are written from the text itself: a copy would double a
    // project of a hundred megabytes in memory.
    const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    if (AtomicSave::write(fileName, bytes, &reason))
        return true;
    error = reason.toStdString();
    return false;
}
