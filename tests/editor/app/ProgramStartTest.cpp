/*
 * Checks what the program does when it starts: picking project files from the arguments, listing
 * them and installing a translation. The first tests call these functions directly. The later ones
 * launch the built editor as a separate process, wait for its locale line, send it a signal and
 * examine its exit state and output.
 */
#include "app/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

namespace {

TEST(ProgramStart, KeepsTheArgumentsEndingInTheProjectExtension)
{
    // The match is on the ending and is case sensitive. "B.VAXLOR" and "x.Vaxlor" fail on case,
    // ".vaxlor.bak" has the extension in the wrong place, and the program path lacks the dot.
    const QStringList arguments = {"/usr/bin/vaxlor", "a.vaxlor", "notes.txt", "B.VAXLOR", "dir/b.vaxlor",
                                   ".vaxlor.bak", "x.Vaxlor"};
    EXPECT_EQ(ProgramStart::projectFiles(arguments), (QStringList{"a.vaxlor", "dir/b.vaxlor"}));
    EXPECT_TRUE(ProgramStart::projectFiles({"vaxlor"}).isEmpty());
}

TEST(ProgramStart, ListsTheProjectFilesOnTwoLines)
{
    std::ostringstream out;
    ProgramStart::listProjectFiles({"a.vaxlor", "b.vaxlor"}, out);
    // A space follows each name, including the last, before the line ends.
    EXPECT_EQ(out.str(), "Vaxlor files: \na.vaxlor b.vaxlor \n");
    // An empty list prints nothing, not even the heading.
    std::ostringstream none;
    ProgramStart::listProjectFiles({}, none);
    EXPECT_EQ(none.str(), "");
}

TEST(ProgramStart, InstallsTheTranslationEvenWhenNoFileIsFound)
{
    QTranslator translator;
    const QString locale = ProgramStart::installTranslation(*QCoreApplication::instance(), translator);
    EXPECT_EQ(locale, QLocale::system().name());
    // Removing succeeds only for a translator that was installed, so this proves the installation
    // and also undoes it for later tests.
    EXPECT_TRUE(QCoreApplication::removeTranslator(&translator));
}

/// Runs the editor program offscreen until it has printed its locale line,
/// then sends it a signal; answers its exit code and standard output.
struct ProgramRun {
    // These defaults describe a failed run. A program that could not start or had to be killed
    // returns them unchanged, and the callers' checks for a normal exit with code 0 then fail.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString output;
};

ProgramRun runUntilStarted(const QStringList &arguments, int signal)
{
    QProcess program;
    program.setWorkingDirectory(QDir::currentPath());
    program.start(QStringLiteral(VAXLOR_BINARY_DIR "/editor/vaxlor"), arguments);
    ProgramRun run;
    if (!program.waitForStarted(30000))
        return run;
    QByteArray output;
    // The loop also ends when the program exits or stays silent for 60 seconds, so a missing
    // locale line cannot hang the test.
    while (!output.contains("Locale set to ") && program.waitForReadyRead(60000))
        output += program.readAllStandardOutput();
    ::kill(static_cast<pid_t>(program.processId()), signal);
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // Picks up what was printed between the last read and the exit.
    output += program.readAllStandardOutput();
    run.exitCode = program.exitCode();
    run.status = program.exitStatus();
    run.output = QString::fromLocal8Bit(output);
    return run;
}

TEST(ProgramStart, TheProgramEndsNormallyOnTerminationSignals)
{
    for (int signal : {SIGTERM, SIGINT}) {
        const ProgramRun run = runUntilStarted({}, signal);
        // A process killed by the signal itself would be reported as a crash exit, so a normal
        // exit shows that the program handled the signal.
        EXPECT_EQ(run.status, QProcess::NormalExit) << signal;
        EXPECT_EQ(run.exitCode, 0) << signal;
        EXPECT_TRUE(run.output.startsWith("Locale set to ")) << run.output.toStdString();
    }
}

TEST(ProgramStart, TheProgramListsItsProjectArgumentsFirst)
{
    const ProgramRun run = runUntilStarted({"a.vaxlor", "b.vaxlor", "C.VAXLOR"}, SIGTERM);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    // The upper-case argument is left out, and the list comes before the locale line.
    EXPECT_TRUE(run.output.startsWith("Vaxlor files: \na.vaxlor b.vaxlor \nLocale set to "))
        << run.output.toStdString();
}

} // namespace
