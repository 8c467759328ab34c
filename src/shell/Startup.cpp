#include "Startup.h"

#include "AppSettings.h"
#include "MainWindow.h"

#include <QCoreApplication>

namespace olvec {

std::unique_ptr<MainWindow> startShell()
{
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    auto window = std::make_unique<MainWindow>(AppSettings::defaultFilePath());
    window->showMaximized();
    return window;
}

} // namespace olvec
