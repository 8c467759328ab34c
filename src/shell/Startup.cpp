#include "Startup.h"

#include "AppSettings.h"
#include "LanguageSwitch.h"
#include "MainWindow.h"

#include <QCoreApplication>

namespace olvec {

std::unique_ptr<MainWindow> startShell()
{
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    auto window = std::make_unique<MainWindow>(AppSettings::defaultFilePath());
    // Owned by the window; translates it on first show and switches languages.
    new LanguageSwitch(*window);
    window->showMaximized();
    return window;
}

} // namespace olvec
