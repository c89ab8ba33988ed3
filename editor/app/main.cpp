#include "app/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The web view needs contexts shared before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    return ProgramStart::run(application);
}
