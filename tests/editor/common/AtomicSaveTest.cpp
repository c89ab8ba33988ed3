/*
 * Checks that a save either replaces a file completely or leaves the old one untouched, with
 * nothing else left in the folder. Each test works in its own temporary folder, so listing that
 * folder reveals any leftover. Content arrives either as bytes or through a callback that writes
 * to a device and may report failure. Failures are checked both as a returned reason and as a
 * warning recorded by the scripted prompts.
 */
#include "common/AtomicSave.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

TEST(AtomicSave, WritesTheWholeFileAndReplacesAnOldOne)
{
    TempDir dir;
    const QString fileName = pathIn(dir, "out.txt");
    // The second content is shorter than the first, so a write that did not truncate would leave
    // old bytes at the end.
    for (const QByteArray &bytes : {QByteArray("first version, long"), QByteArray("second")}) {
        // Starts non-empty, so the check after the write proves that success clears the reason.
        QString reason = QStringLiteral("stale");
        EXPECT_TRUE(AtomicSave::write(fileName, bytes, &reason));
        EXPECT_TRUE(reason.isEmpty());
        EXPECT_EQ(QByteArray::fromStdString(readFile(fileName.toStdString())), bytes);
    }
    EXPECT_EQ(QDir(pathIn(dir, "")).entryList(QDir::Files), QStringList{"out.txt"});
}

TEST(AtomicSave, AWriterThatFailsHalfWayLeavesThePreviousFileAndNoTemporaryOne)
{
    TempDir dir;
    const QString fileName = pathIn(dir, "project.xml");
    ASSERT_TRUE(AtomicSave::write(fileName, QByteArray("previous")));
    struct Case {
        const char *name;
        QString given;
        QString reported;
    };
    const Case cases[] = {{"with a reason", QStringLiteral("archive error"), QStringLiteral("archive error")},
                          {"without a reason", QString(), QString()}};
    for (const Case &c : cases) {
        QString reason;
        const bool written = AtomicSave::write(
            fileName,
            [&c](QIODevice &device, QString &why) {
                // Bytes reach the device before the callback returns false, so the failure comes
                // in the middle of a write.
                device.write("partial new cont");
                why = c.given;
                return false;
            },
            &reason);
        EXPECT_FALSE(written) << c.name;
        EXPECT_FALSE(reason.isEmpty()) << c.name;
        // With no reason from the callback the exact text is left open; it only has to be
        // non-empty.
        if (!c.reported.isEmpty()) {
            EXPECT_EQ(reason, c.reported);
        }
        EXPECT_EQ(QByteArray::fromStdString(readFile(fileName.toStdString())), "previous") << c.name;
        EXPECT_EQ(QDir(pathIn(dir, "")).entryList(QDir::Files), QStringList{"project.xml"}) << c.name;
    }
}

TEST(AtomicSave, AFailureIsShownUnderTheCommandsCaption)
{
    TempDir dir;
    ScriptedPrompts prompts;
    const QString blocked = pathIn(dir, "no-such-folder/out.html");
    EXPECT_FALSE(AtomicSave::writeOrWarn(nullptr, QStringLiteral("Export as HTML"), blocked, "text"));
    // Must stop the test on failure, because the next lines index the first warning.
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].title, "Export as HTML");
    // The system's wording is not fixed here, so the same write is repeated without a prompt to
    // learn the reason.
    QString reason;
    EXPECT_FALSE(AtomicSave::write(blocked, QByteArray("text"), &reason));
    EXPECT_EQ(prompts.shown("warning")[0].text, "Could not write " + blocked + ": " + reason);
    EXPECT_EQ(AtomicSave::failureText("a.txt", "disk full"), "Could not write a.txt: disk full");
    EXPECT_FALSE(QFile::exists(blocked));
}

} // namespace
