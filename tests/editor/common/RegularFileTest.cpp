/*
 * Checks which paths can be read as bounded regular files, and the reason given for each refusal.
 * The tests build real files, links, a folder and a FIFO in a temporary folder, then compare the
 * optional bytes and the reason text. A further test covers the size wording that the limit
 * message uses.
 */
#include "common/RegularFile.h"

#include "editor/support/SceneFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace vaxlor::test;

namespace {

TEST(RegularFile, ReadsOnlyRegularFilesUpToTheLimitWithoutBlocking)
{
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a blocking
    // reader would hang the test.
    const HangGuard guard("RegularFile::read of a FIFO");
    TempDir dir;
    constexpr qint64 limit = 16;
    // This text is exactly 16 bytes and the next one 17, which puts the two files on either side
    // of the limit. Each temporary stream closes at the end of its statement, so the data is on
    // disk before the reads.
    std::ofstream(dir.file("small.txt")) << "sixteen bytes ok";
    std::ofstream(dir.file("large.txt")) << "seventeen bytes !";
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
    std::filesystem::create_symlink(dir.file("small.txt"), dir.file("link-to-small"));
    struct Case {
        QString file;
        const char *reason;
    };
    const Case cases[] = {
        {pathIn(dir, "small.txt"), ""},
        {pathIn(dir, "link-to-small"), ""},
        {pathIn(dir, "large.txt"), "it is larger than 16 bytes"},
        {pathIn(dir, "folder"), "it is a directory, not a regular file"},
        {pathIn(dir, "fifo"), "it is a FIFO, not a regular file"},
        {pathIn(dir, "link-to-fifo"), "it is a FIFO, not a regular file"},
        {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
        {pathIn(dir, "missing.txt"), "No such file or directory"},
    };
    for (const Case &c : cases) {
        QString reason;
        const std::optional<QByteArray> bytes = RegularFile::read(c.file, limit, reason);
        EXPECT_EQ(reason, QString::fromLatin1(c.reason)) << c.file.toStdString();
        // An empty expected reason marks the cases that must succeed; the others must return no
        // bytes.
        if (*c.reason) {
            EXPECT_FALSE(bytes) << c.file.toStdString();
        } else {
            ASSERT_TRUE(bytes) << c.file.toStdString();
            EXPECT_EQ(*bytes, "sixteen bytes ok");
        }
    }
}

TEST(RegularFile, AFileOverTheLimitIsRefusedBeforeItIsRead)
{
    TempDir dir;
    // Sparse: a size far beyond the memory the test may use, read in vain
    // only by a reader that does not look at the size first.
    const QString huge = pathIn(dir, "huge.bin");
    {
        // The inner scope closes the file before it is read. Its size becomes 2 GiB, against a
        // limit of 1 MiB.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(2) << 30));
    }
    QString reason;
    EXPECT_FALSE(RegularFile::read(huge, qint64(1) << 20, reason));
    EXPECT_EQ(reason, "it is larger than 1 MiB");
}

TEST(RegularFile, SizesReadAsPeopleWriteThem)
{
    // A larger unit is used only when it divides the size exactly: 1536 is one and a half KiB and
    // stays in bytes, while 3 << 10 is 3072 and becomes 3 KiB.
    const std::pair<qint64, const char *> cases[] = {
        {300, "300 bytes"}, {1024, "1 KiB"}, {1536, "1536 bytes"}, {qint64(128) << 20, "128 MiB"}, {3 << 10, "3 KiB"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(RegularFile::sizeText(bytes), text);
}

} // namespace
