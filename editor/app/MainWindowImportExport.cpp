// File menu: imports and exports of graphs and pictures.

#include "app/MainWindow.h"

void MainWindow::onMenuFileImportSpiritXML()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSpiritXML()\n"));
}

void MainWindow::onMenuFileImportUMLMarteXML()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportUMLMarteXML()\n"));
}

void MainWindow::onMenuFileImportSDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF()\n"));
}

void MainWindow::onMenuFileImportSDF3SDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF3SDF\n"));
}

void MainWindow::onMenuFileImportSDF3SDFCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF3SDFCapacity\n"));
}

void MainWindow::onMenuFileImportSDF3CSDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF3CSDF\n"));
}

void MainWindow::onMenuFileImportSDF3CSDFCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileImportSDF3CSDFCapacity\n"));
}

void MainWindow::onMenuFileExportDataSpiritXML()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSpiritXML()\n"));
}

void MainWindow::onMenuFileExportDataSpiritXMLComponents()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSpiritXMLComponents()\n"));
}

void MainWindow::onMenuFileExportDataUMLMarteXML()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataUMLMarteXML()\n"));
}

void MainWindow::onMenuFileExportDataGraphvizDot()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataGraphvizDot()\n"));
}

void MainWindow::onMenuFileExportDataCPP()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataCPP()\n"));
}

void MainWindow::onMenuFileExportDataSDF3SDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSDF3SDF"));
}

void MainWindow::onMenuFileExportDataSDF3SDFCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSDF3SDFCapacity"));
}

void MainWindow::onMenuFileExportDataSDF3CSDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSDF3CSDF"));
}

void MainWindow::onMenuFileExportDataSDF3CSDFCapacity()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportDataSDF3CSDFCapacity"));
}

void MainWindow::onMenuFileExportGraphicPNG()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportGraphicPNG()\n"));
}

void MainWindow::onMenuFileExportGraphicPDF()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportGraphicPDF()\n"));
}

void MainWindow::onMenuFileExportGraphicPostScript()
{
    unsupportedCommand(QStringLiteral("onMenuFileExportGraphicPostScript()\n"));
}
