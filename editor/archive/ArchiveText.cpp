#include "archive/ArchiveText.h"

#include "archive/ArchiveStructure.h"
#include "common/AtomicSave.h"
#include "common/LocalFileName.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

/// The whole file in one read, or nothing with the system's reason.
std::optional<std::string> wholeFile(const QString &fileName, std::string &reason)
{
    if (QFileInfo(fileName).isDir()) {
        reason = std::strerror(EISDIR);
        return std::nullopt;
    }
    errno = 0;
    std::ifstream file(localFileName(fileName), std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    if (size >= 0 && file.seekg(0) && file.read(text.data(), size))
        return text;
    reason = errno ? std::strerror(errno) : "the file could not be read";
    return std::nullopt;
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
