#include "Startup.h"

#include "AppSettings.h"
#include "LanguageSwitch.h"
#include "MainWindow.h"
#include "ShellStyle.h"
#include "Translator.h"
#include "WindowAccessible.h"

#include "device/CatalogFolder.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

namespace olvec {

namespace {
constexpr int warmUpDelayMs = 100;
}

std::unique_ptr<MainWindow> startShell()
{
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    // The installed desktop entry: the desktop shows its name and icon for
    // the running program.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.olvec.VorneConfigurator"));
    // Before any window: the texts' wordings come from the shipped catalogs.
    CatalogFolder::loadMessages(Translator::defaultCatalogFolder());
    installWindowAccessible();
    auto *style = new ShellStyle;
    QApplication::setStyle(style);
    // The interface's scripts need no shaping; a text that does is still
    // shaped. Every label, menu and grid cell is laid out faster.
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
    auto window = std::make_unique<MainWindow>(AppSettings::defaultFilePath());
    // Owned by the window; translates it on first show and switches languages.
    new LanguageSwitch(*window);
    window->showMaximized();
    // Once both windows are drawn, and long before anyone can pick a model,
    // what the first editor would otherwise load is loaded.
    QTimer::singleShot(warmUpDelayMs, style, &ShellStyle::warmUp);
    return window;
}

} // namespace olvec
