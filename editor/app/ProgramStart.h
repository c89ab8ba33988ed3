#ifndef VAXLOR_EDITOR_APP_PROGRAMSTART_H
#define VAXLOR_EDITOR_APP_PROGRAMSTART_H

#include <QString>
#include <QStringList>

#include <iosfwd>

class QApplication;
class QCoreApplication;
class QTranslator;

/// The start of the editor program, step by step.
class ProgramStart {
public:
    /// The arguments (the program's own path included) that end in ".vaxlor",
    /// case-sensitively, in command-line order.
    static QStringList projectFiles(const QStringList &arguments);
    /// "Vaxlor files: " on one line, then every file followed by a blank on
    /// the next; nothing for no file.
    static void listProjectFiles(const QStringList &files, std::ostream &out);
    /// Installs the translation "vaxlor_" + the system locale name, looked up
    /// in the working directory, else among the compiled-in translations
    /// (installed even when neither is found). Returns the locale name.
    static QString installTranslation(QCoreApplication &application, QTranslator &translator);
    /// Everything from the arguments to the end of the event loop: lists the
    /// project files, translates, shows the splash screen and the main
    /// window, opens the first project file and runs the loop. SIGTERM and
    /// SIGINT close the window and end the loop. Returns the exit code.
    static int run(QApplication &application);
};

#endif
