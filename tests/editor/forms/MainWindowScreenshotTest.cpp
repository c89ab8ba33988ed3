#include "support/TestEnvironment.h"

#include "ui_MainWindow.h"

#include <QDir>
#include <QMainWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Renders the main window offscreen and keeps the picture in the build tree
// (tests/artifacts/mainwindow.png) for a person to look at.
TEST(MainWindowScreenshot, RendersMenusToolBarsAndIcons)
{
    QMainWindow window;
    Ui_MainWindow ui;
    ui.setupUi(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage shot = window.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1313, 868));

    const QString artifacts = QStringLiteral(VAXLOR_BINARY_DIR "/tests/artifacts");
    ASSERT_TRUE(QDir().mkpath(artifacts));
    ASSERT_TRUE(shot.save(artifacts + "/mainwindow.png"));

    // The tool bar rows must show the coloured icons, not a blank strip.
    const int toolBarsBottom = ui.toolBar_5->geometry().bottom();
    QSet<QRgb> colours;
    for (int y = ui.menubar->height(); y < toolBarsBottom; ++y) {
        for (int x = 0; x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 100);

    // The menu bar shows its titles as text.
    QSet<QRgb> menuColours;
    for (int y = 0; y < ui.menubar->height(); ++y) {
        for (int x = 0; x < 300; ++x)
            menuColours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(menuColours.size(), 2);
}

} // namespace
