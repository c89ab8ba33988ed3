/*
 * Checks that writeFileAtomically either puts the whole new text in place or leaves what was
 * there, and that it clears away temporary files of writers that have ended. Each test works in
 * its own temporary directory and looks at the directory's entries as well as at the text, so a
 * leftover file fails it. The clean-up test needs the number of an ended process and that of a
 * running one, and gets the first by forking a child and waiting for it.
 */
#include "support/AtomicFile.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using vaxlor::test::readFile;
using vaxlor::test::TempDir;
using vaxlor::writeFileAtomically;

// Counts direct entries only, subdirectories included, without going into them.
std::size_t entries(const std::filesystem::path &dir)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

TEST(AtomicFile, CreatesOrReplacesTheWholeFileAndLeavesNothingElse)
{
    TempDir dir;
    const std::string path = dir.file("out.xml").string();
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "first", error)) << error;
    EXPECT_EQ(readFile(path), "first");
    ASSERT_TRUE(writeFileAtomically(path, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(readFile(path), std::string(100000, 'x'));
    // Going from 100000 characters to none shows that nothing of a longer old text remains.
    ASSERT_TRUE(writeFileAtomically(path, "", error)) << error;
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, FailureKeepsTheOldFileAndSaysWhy)
{
    TempDir dir;
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/out.xml").string(), "text", error));
    EXPECT_NE(error.find("missing/out.xml"), std::string::npos) << error;

    // A directory in the way: the text is written, the rename refuses.
    std::filesystem::create_directory(dir.file("taken"));
    std::ofstream(dir.file("taken/keep")) << "old";
    // Without this, the message of the first failure could still be there for the next check to
    // read.
    error.clear();
    EXPECT_FALSE(writeFileAtomically(dir.file("taken").string(), "new", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(readFile(dir.file("taken/keep")), "old");
    // Only the directory "taken" is left, so the temporary file written before the refused rename
    // is gone.
    EXPECT_EQ(entries(dir.path()), 1u);
}

/// The number of a process that has ended.
pid_t endedProcess()
{
    // The child leaves through _exit, which runs none of the test program's exit handlers. The
    // wait reaps it: until then the ended child would keep its number and still count as an
    // existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A set, because a directory is iterated in no specified order.
std::set<std::string> names(const std::filesystem::path &dir)
{
    std::set<std::string> found;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        found.insert(entry.path().filename().string());
    return found;
}

TEST(AtomicFile, WritingATargetRemovesTheTemporaryFilesThatKilledWritersLeftOfIt)
{
    TempDir dir;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    // The target's name, the number of an ended process and 16 hexadecimal digits: the names to be
    // kept below each differ from this in one part.
    const std::string stale = "out.xml.tmp-" + ended + "-0123456789abcdef";
    const std::set<std::string> kept = {
        "out.xml.tmp-" + running + "-0123456789abcdef", // a write still going on
        "out.xml.tmp-1-0123456789abcdef",               // a writer that never ends
        "other.xml.tmp-" + ended + "-0123456789abcdef", // another target's
        "out.xml.tmp-" + ended + "-0123456789abcdeg",   // not a name the writer gives
        "out.xml.tmp-" + ended + "-0123456789abcdef0",
        "out.xml.tmp-" + ended,
    };
    for (const std::string &name : kept)
        std::ofstream(dir.file(name)) << "part";
    std::ofstream(dir.file(stale)) << "part";

    std::string error;
    ASSERT_TRUE(writeFileAtomically(dir.file("out.xml").string(), "whole", error)) << error;
    std::set<std::string> expected = kept;
    expected.insert("out.xml");
    EXPECT_EQ(names(dir.path()), expected);
    EXPECT_EQ(readFile(dir.file("out.xml")), "whole");
}

} // namespace
