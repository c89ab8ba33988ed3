#include "writers/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace vaxlor::writers {

namespace {

constexpr int nameAttempts = 16;

std::string describe(std::string_view what, const std::string &file, int code)
{
    return std::string(what) + " '" + file + "': " + std::strerror(code);
}

/// Opens a new file next to path under a name nobody else uses; O_EXCL makes
/// sure it is our own file and not a link planted under that name, and the
/// mode lets the umask decide the permissions as for any new file.
int openTemporary(const std::string &path, std::string &temporary, std::string &error)
{
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(names()));
        temporary = path + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = describe("cannot create", temporary, errno);
            return -1;
        }
    }
    error = describe("cannot create a temporary file for", path, EEXIST);
    return -1;
}

bool writeAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string &path, std::string_view contents, std::string &error)
{
    std::string temporary;
    const int fd = openTemporary(path, temporary, error);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    int code = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    if (written) {
        code = errno;
        error = describe("cannot replace", path, code);
    } else {
        error = describe("cannot write", temporary, code);
    }
    ::unlink(temporary.c_str());
    return false;
}

} // namespace vaxlor::writers
