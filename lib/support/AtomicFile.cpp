#include "support/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace vaxlor {

namespace {

constexpr int nameAttempts = 16;

std::string describe(std::string_view what, const std::string &file, int code)
{
    return std::string(what) + " '" + file + "': " + std::strerror(code);
}

// Temporary files are named "<target>.tmp-<pid>-<16 hex digits>", beside
// the target: the name tells whose temporary file it is and which process
// writes it, so that the next write of the target removes those that a
// killed process left behind, and never one still being written.
constexpr std::string_view temporaryMark = ".tmp-";
constexpr std::size_t randomDigits = 16;

/// The writing process of a temporary file of the target, from the file's
/// name alone; 0 when the name is not one of the target's temporary files.
pid_t writerOf(std::string_view name, std::string_view target)
{
    if (name.size() <= target.size() + temporaryMark.size() || name.substr(0, target.size()) != target
        || name.substr(target.size(), temporaryMark.size()) != temporaryMark)
        return 0;
    name.remove_prefix(target.size() + temporaryMark.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != randomDigits
        || name.find_first_not_of("0123456789abcdef", dash + 1) != std::string_view::npos
        || name.find_first_not_of("0123456789") != dash || dash > 9)
        return 0;
    long pid = 0;
    for (const char digit : name.substr(0, dash))
        pid = pid * 10 + (digit - '0');
    return static_cast<pid_t>(pid);
}

bool processIsGone(pid_t pid)
{
    // pid 1 never ends, and 0 or -1 would name whole process groups.
    return pid > 1 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// Removes the target's temporary files whose writer no longer runs. A
/// failure only leaves a stale file where it was.
void removeStaleTemporaries(const std::string &path)
{
    const std::filesystem::path target(path);
    const std::string targetName = target.filename().string();
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ignored;
    for (std::filesystem::directory_iterator entry(directory, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
        const pid_t writer = writerOf(entry->path().filename().string(), targetName);
        if (writer != 0 && writer != ::getpid() && processIsGone(writer))
            ::unlink(entry->path().c_str());
    }
}

/// Opens a new file next to path under a name nobody else uses; O_EXCL makes
/// sure it is our own file and not a link planted under that name, and the
/// mode lets the umask decide the permissions as for any new file.
int openTemporary(const std::string &path, std::string &temporary, std::string &error)
{
    std::random_device seed;
    std::mt19937_64 names(seed());
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "%.*s%ld-%016llx", static_cast<int>(temporaryMark.size()),
                      temporaryMark.data(), static_cast<long>(::getpid()), static_cast<unsigned long long>(names()));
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
    removeStaleTemporaries(path);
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

} // namespace vaxlor
