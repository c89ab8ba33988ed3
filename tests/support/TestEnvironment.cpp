/*
 * Gives tests scoped control over process-wide state: a temporary directory, the working
 * directory, a stream's buffer and the alarm timer. Constructors take the state over and
 * destructors give it back, so nested objects must end in reverse order of creation, as local
 * variables do. A few file helpers stand beside them.
 */
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace vaxlor::test {

TempDir::TempDir()
{
    const char *root = std::getenv("TEST_TMPDIR");
    // An empty TEST_TMPDIR counts as unset. mkdtemp overwrites the six X in place, so the pattern
    // must be a writable string and holds the real path afterwards.
    std::string pattern = (root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) / "vaxlor-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    _path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path &dir)
    : _previous(std::filesystem::current_path())
{
    std::filesystem::current_path(dir);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    // The error_code overload reports a failed change back instead of throwing from a destructor.
    std::error_code ignored;
    std::filesystem::current_path(_previous, ignored);
}

StreamCapture::StreamCapture(std::ostream &stream) : _stream(stream), _previous(stream.rdbuf(&_buffer)) {}

// A flush of the stream ends up here. After "ab", a flush and "c", flushedLength is 2 and
// flushedText() gives "ab".
int StreamCapture::Buffer::sync()
{
    ++flushes;
    // Everything written so far; str() would copy it at every flush.
    flushedLength = static_cast<std::size_t>(pptr() - pbase());
    return 0;
}

// The stream must get its old buffer back before _buffer is destroyed, or later output would go to
// a dead object.
StreamCapture::~StreamCapture() { _stream.rdbuf(_previous); }

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path testDataFile(const std::string &relative)
{
    const std::filesystem::path file = std::filesystem::path(VAXLOR_TEST_DATA_DIR) / relative;
    if (!std::filesystem::is_regular_file(file))
        ADD_FAILURE() << "Missing test data file " << file;
    return file;
}

std::vector<std::filesystem::path> sdf3BenchmarkFiles()
{
    return {testDataFile("sdf3/h263decoder.xml"), testDataFile("sdf3/modem.xml"),
            testDataFile("sdf3/samplerate.xml")};
}

namespace {

// Holds the caller's pointer, not a copy, so the text must outlive the guard. The process has a
// single alarm timer, so guards must not overlap.
const char *guardedScope = "";

void reportHang(int)
{
    // Only what a signal handler may call.
    const char prefix[] = "\nHangGuard: still blocked after a minute: ";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    written = ::write(STDERR_FILENO, guardedScope, std::strlen(guardedScope));
    written = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(EXIT_FAILURE);
}

} // namespace

HangGuard::HangGuard(const char *what)
{
    guardedScope = what;
    std::signal(SIGALRM, &reportHang);
    ::alarm(60);
}

// The alarm is cancelled before the default handler returns, because the default action of SIGALRM
// ends the process.
HangGuard::~HangGuard()
{
    ::alarm(0);
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace vaxlor::test
