/*
 * Tests writeFileAtomically for success and for failure at two stages: before any text can be
 * written, and at the final rename. Besides the file's content, the tests count directory entries,
 * which would reveal a temporary file left behind.
 */
#include "writers/AtomicFile.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using vaxlor::test::readFile;
using vaxlor::test::TempDir;
using vaxlor::writers::writeFileAtomically;

// Counts the top level alone, directories included; a file inside a subdirectory adds nothing.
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
    // The sizes go from 5 bytes up to 100000 and down to 0, so leftovers of a longer old text
    // would show.
    ASSERT_TRUE(writeFileAtomically(path, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(readFile(path), std::string(100000, 'x'));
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
    error.clear();
    EXPECT_FALSE(writeFileAtomically(dir.file("taken").string(), "new", error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(readFile(dir.file("taken/keep")), "old");
    // The one entry is "taken" itself: the temporary file is gone, and the earlier failure did not
    // create "missing".
    EXPECT_EQ(entries(dir.path()), 1u);
}

} // namespace
