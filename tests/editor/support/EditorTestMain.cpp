// The main of every editor test binary: one QApplication for all its tests.
// Linked as an object file, it takes the place of GoogleTest's own main.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // ctest runs the tests offscreen; so does a run by hand without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web view needs contexts shared before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
