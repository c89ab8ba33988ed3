// Objects menu: arrangement, grouping and properties.

#include "app/MainWindow.h"

#include "scene/DiagramScene.h"

void MainWindow::onMenuObjectsSendToBack()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsSendToBack()\n"));
}

void MainWindow::onMenuObjectsBringToFront()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsBringToFront()\n"));
}

void MainWindow::onMenuObjectsSendBackwards()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsSendBackwards()\n"));
}

void MainWindow::onMenuObjectsBringForwards()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsBringForwards()\n"));
}

void MainWindow::onMenuObjectsProperties()
{
    log(QStringLiteral("onMenuObjectsProperties()\n"));
    if (_scene)
        _scene->showItemProperties();
}

void MainWindow::onMenuObjectsGroup()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsGroup()\n"));
}

void MainWindow::onMenuObjectsUnGroup()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsUnGroup()\n"));
}

void MainWindow::onMenuObjectsAlignLeft()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignLeft()\n"));
}

void MainWindow::onMenuObjectsAlignCenter()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignCenter()\n"));
}

void MainWindow::onMenuObjectsAlignRight()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignRight()\n"));
}

void MainWindow::onMenuObjectsAlignTop()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignTop()\n"));
}

void MainWindow::onMenuObjectsAlignMiddle()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignMiddle()\n"));
}

void MainWindow::onMenuObjectsAlignBottom()
{
    unsupportedCommand(QStringLiteral("onMenuObjectsAlignBottom()\n"));
}
