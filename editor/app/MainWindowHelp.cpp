// Help menu.

#include "app/MainWindow.h"

#include "app/Prompts.h"

void MainWindow::onMenuHelpAbout()
{
    unsupportedCommand(QStringLiteral("onMenuHelpAbout()\n"));
}

void MainWindow::onMenuHelpManual()
{
    unsupportedCommand(QStringLiteral("onMenuHelpManual()\n"));
}

void MainWindow::onMenuHelpDevelLog()
{
    unsupportedCommand(QStringLiteral("onMenuHelpDevelLog()\n"));
}

void MainWindow::onMenuHelpFortune()
{
    unsupportedCommand(QStringLiteral("onMenuHelpFortune()\n"));
}

void MainWindow::onMenuHelpWeb()
{
    showWebPage(QStringLiteral("onMenuHelpWeb()\n"));
}

void MainWindow::onMenuHelpFullWeb()
{
    showWebPage(QStringLiteral("onMenuHelpFullWeb()\n"));
}

void MainWindow::nextFortune()
{
    notSupported();
}

void MainWindow::showWebPage(const QString &logText)
{
    log(logText);
    if (!webEngineCanStart()) {
        warnWebEngineCannotStart();
        return;
    }
    notSupported();
}

void MainWindow::warnWebEngineCannotStart()
{
    Prompts::current().warning(this, tr("Web"),
                               tr("Web pages cannot be shown while vaxlor runs as root: the web engine "
                                  "would refuse to start and end the program."));
}
