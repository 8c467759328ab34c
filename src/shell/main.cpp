/*
 * Starts the application, then the shell, and runs the event loop.
 */
#include "MainWindow.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto window = olvec::startShell();
    return app.exec();
}
