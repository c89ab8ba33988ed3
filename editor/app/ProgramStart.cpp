#include "app/ProgramStart.h"

#include "app/MainWindow.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>

#include <iostream>
#include <memory>

QStringList ProgramStart::projectFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (argument.endsWith(QLatin1String(".vaxlor"), Qt::CaseSensitive))
            files.append(argument);
    }
    return files;
}

void ProgramStart::listProjectFiles(const QStringList &files, std::ostream &out)
{
    if (files.isEmpty())
        return;
    out << "Vaxlor files: " << std::endl;
    for (const QString &file : files)
        out << file.toLocal8Bit().constData() << ' ';
    out << std::endl;
}

QString ProgramStart::installTranslation(QCoreApplication &application, QTranslator &translator)
{
    const QString locale = QLocale::system().name();
    const QString name = QStringLiteral("vaxlor_") + locale;
    if (!translator.load(name))
        (void)translator.load(name, QStringLiteral(":/translations"));
    application.installTranslator(&translator);
    return locale;
}

int ProgramStart::run(QApplication &application)
{
    // Before anything can take long: a signal from now on closes the window
    // (once there is one) and ends every running event loop. Not quit():
    // that does nothing before the main loop runs, and the start-up itself
    // may run a loop (a box, the splash screen's painting).
    TerminationSignals termination;
    MainWindow *shownWindow = nullptr;
    QObject::connect(&termination, &TerminationSignals::requested, [&shownWindow] {
        if (shownWindow)
            shownWindow->close();
        QCoreApplication::exit(0);
    });

    const QStringList files = projectFiles(application.arguments());
    listProjectFiles(files, std::cout);
    QTranslator translator;
    const QString locale = installTranslation(application, translator);
    std::cout << "Locale set to " << locale.toLocal8Bit().constData() << std::endl;

    auto splash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral(":/Image/images/splash.png")));
    splash->show();
    splash->showMessage(QCoreApplication::translate("main", "Setting up the main window..."),
                        Qt::AlignRight | Qt::AlignTop, Qt::white);

    // Destroyed before the application: the web engine must not outlive it.
    auto window = std::make_unique<MainWindow>();
    shownWindow = window.get();
    window->show();
    splash->finish(window.get());
    splash.reset();

    if (!files.isEmpty() && !termination.wasRequested()) {
        const QByteArray firstFile = files.first().toLocal8Bit();
        window->openProject(firstFile.constData());
    }
    // A signal taken before the main loop: the loop would start afresh.
    if (termination.wasRequested())
        return 0;
    const int exitCode = application.exec();
    shownWindow = nullptr;
    return exitCode;
}
