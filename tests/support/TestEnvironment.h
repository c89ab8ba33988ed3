#ifndef VAXLOR_TESTS_SUPPORT_TESTENVIRONMENT_H
#define VAXLOR_TESTS_SUPPORT_TESTENVIRONMENT_H

#include <filesystem>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace vaxlor::test {

/// A fresh directory below $TEST_TMPDIR (or the system temporary directory),
/// removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return _path; }
    std::filesystem::path file(const std::string &name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// Runs the enclosing scope in another working directory (for code that
/// writes its dumps into the working directory).
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path &dir);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory &) = delete;
    ScopedWorkingDirectory &operator=(const ScopedWorkingDirectory &) = delete;

private:
    std::filesystem::path _previous;
};

/// Collects what a standard stream receives while the object lives, and
/// when the stream was flushed.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream &stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture &) = delete;
    StreamCapture &operator=(const StreamCapture &) = delete;

    std::string text() const { return _buffer.str(); }
    /// How often the stream was flushed.
    unsigned int flushes() const { return _buffer.flushes; }
    /// The text as it stood at the last flush: what a terminal had seen.
    std::string flushedText() const { return _buffer.str().substr(0, _buffer.flushedLength); }

private:
    struct Buffer : std::stringbuf {
        int sync() override;
        unsigned int flushes = 0;
        std::size_t flushedLength = 0;
    };

    std::ostream &_stream;
    // Declared before _previous: its initializer hands the buffer to the
    // stream, so the buffer must already exist.
    Buffer _buffer;
    std::streambuf *_previous;
};

/// Ends the test process, with a message naming what hung, when the scope
/// is still running after a minute: a test of code that must not block (on a
/// FIFO, say) fails instead of hanging when that code regresses. It bounds
/// no speed; a run that is only slow stays far below it.
class HangGuard {
public:
    explicit HangGuard(const char *what);
    ~HangGuard();
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;
};

std::string readFile(const std::filesystem::path &file);

/// A file of the project's test data (tests/data). A missing file fails the
/// calling test with its name, so absent data never passes as a skipped test.
std::filesystem::path testDataFile(const std::string &relative);

/// The published SDF3 benchmark graphs of the test data, in name order.
std::vector<std::filesystem::path> sdf3BenchmarkFiles();

} // namespace vaxlor::test

#endif
