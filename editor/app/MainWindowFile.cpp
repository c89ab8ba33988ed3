// File menu: graph kinds, projects, exit.

#include "app/MainWindow.h"

#include <QCoreApplication>

#include <iostream>

void MainWindow::onMenuFileExit()
{
    std::cout << "onMenuFileExit()" << std::endl;
    teardown();
    QCoreApplication::exit(0);
}

void MainWindow::onMenuFileOpen()
{
    unsupportedCommand(QStringLiteral("onMenuFileOpen()\n"));
}

void MainWindow::onMenuFileClose()
{
    unsupportedCommand(QStringLiteral("onMenuFileClose()\n"));
}

void MainWindow::onMenuFileSave()
{
    unsupportedCommand(QStringLiteral("onMenuFileSave()\n"));
}

void MainWindow::onMenuFileSaveAs()
{
    unsupportedCommand(QStringLiteral("onMenuFileSaveAs()\n"));
}

void MainWindow::onMenuFilePrint()
{
    unsupportedCommand(QStringLiteral("onMenuFilePrint()\n"));
}

void MainWindow::onMenuFileNewMEGClassic()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewMEGClassic()\n"));
}

void MainWindow::onMenuFileNewMEGCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewMEGCapacity()\n"));
}

void MainWindow::onMenuFileNewMEGTimed()
{
    log(QStringLiteral("onMenuFileNewMEGTimed()\n"));
    log(QStringLiteral(" -- not supported -- \n"));
    notSupported();
}

void MainWindow::onMenuFileNewMEGTimedCapacity()
{
    log(QStringLiteral("onMenuFileMEGTimedCapacity()\n"));
    log(QStringLiteral(" -- not supported -- \n"));
    notSupported();
}

void MainWindow::onMenuFileNewLIDClassic()
{
    unsupportedCommand(QStringLiteral("onMenuFileLIDClassic()\n"));
}

void MainWindow::onMenuFileNewSDFClassic()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewSDFClassic()\n"));
}

void MainWindow::onMenuFileNewSDFClassicCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewSDFClassicCapacity()\n"));
}

void MainWindow::onMenuFileNewSDFUniform()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewSDFUniform()\n"));
}

void MainWindow::onMenuFileNewSDFUniformCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewSDFUniformCapacity()\n"));
}

void MainWindow::onMenuFileNewKahnMEG()
{
    unsupportedCommand(QStringLiteral("onMenuFileNewKahnMEG()\n"));
}

void MainWindow::openProject(const char *)
{
    notSupported();
}
