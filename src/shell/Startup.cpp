#include "Startup.h"

#include "AppSettings.h"
#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "ShellStyle.h"

#include <QApplication>

namespace olvec {

std::unique_ptr<MainWindow> startShell()
{
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    QApplication::setStyle(new ShellStyle);
    auto window = std::make_unique<MainWindow>(AppSettings::defaultFilePath());
    // Owned by the window; translates it on first show and switches languages.
    new LanguageSwitch(*window);
    window->showMaximized();
    return window;
}

} // namespace olvec
