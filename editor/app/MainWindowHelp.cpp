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
    log(QStringLiteral("onMenuHelpWeb()\n"));
    if (!webEngineCanStart()) {
        warnWebEngineCannotStart();
        return;
    }
    notSupported();
}

void MainWindow::onMenuHelpFullWeb()
{
    log(QStringLiteral("onMenuHelpFullWeb()\n"));
    if (!webEngineCanStart()) {
        warnWebEngineCannotStart();
        return;
    }
    notSupported();
}

void MainWindow::nextFortune()
{
    notSupported();
}

void MainWindow::warnWebEngineCannotStart()
{
    Prompts::current().warning(this, tr("Web"),
                               tr("Web pages cannot be shown while vaxlor runs as root: the web engine "
                                  "would refuse to start and end the program."));
}
