#include "common/RegularFile.h"

#include "common/LocalFileName.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RegularFile", text);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Why a file of this kind is not read; empty for a regular file.
QString kindFault(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return tr("it is a directory, not a regular file");
    if (S_ISFIFO(mode))
        return tr("it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return tr("it is a socket, not a regular file");
    return tr("it is not a regular file");
}

QString sizeFault(qint64 size, qint64 maxBytes)
{
    if (size <= maxBytes)
        return {};
    return tr("it is larger than %1").arg(RegularFile::sizeText(maxBytes));
}

/// Why the file of that status is not read; empty when it is.
QString statusFault(const struct stat &status, qint64 maxBytes)
{
    const QString fault = kindFault(status.st_mode);
    return fault.isEmpty() ? sizeFault(status.st_size, maxBytes) : fault;
}

/// Closes the descriptor however the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

} // namespace

std::optional<QByteArray> RegularFile::read(const QString &fileName, qint64 maxBytes, QString &reason)
{
    const std::string name = localFileName(fileName);
    // The kind is checked before the open: opening a FIFO waits for a
    // writer, and opening some devices already acts on them.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        reason = systemReason(errno);
        return std::nullopt;
    }
    reason = statusFault(status, maxBytes);
    if (!reason.isEmpty())
        return std::nullopt;
    // The name may be given another file between stat and open: a FIFO put
    // there does not block a non-blocking open, and the descriptor is
    // checked again before any read.
    const Descriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        reason = systemReason(errno);
        return std::nullopt;
    }
    if (::fstat(file.get(), &status) != 0) {
        reason = systemReason(errno);
        return std::nullopt;
    }
    reason = statusFault(status, maxBytes);
    if (!reason.isEmpty())
        return std::nullopt;
    // A file that grows while it is read stops one byte past the limit.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (length > maxBytes)
                break;
            bytes.resize(std::min<qsizetype>(2 * length, maxBytes + 1));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + length, static_cast<size_t>(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = systemReason(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        length += got;
    }
    reason = sizeFault(length, maxBytes);
    if (!reason.isEmpty())
        return std::nullopt;
    bytes.truncate(length);
    return bytes;
}

QString RegularFile::sizeText(qint64 bytes)
{
    constexpr qint64 kibibyte = 1024;
    if (bytes >= kibibyte * kibibyte && bytes % (kibibyte * kibibyte) == 0)
        return tr("%1 MiB").arg(bytes / (kibibyte * kibibyte));
    if (bytes >= kibibyte && bytes % kibibyte == 0)
        return tr("%1 KiB").arg(bytes / kibibyte);
    return tr("%1 bytes").arg(bytes);
}
