#pragma once

#include "model/Language.h"

#include <QSettings>
#include <QString>

namespace olvec {

// The program's settings file "OlvecVORNE.ini": section "Main", key
// "Language" holding "UA", "RU" or "EN". Opened once and kept for the life
// of the main window.
class AppSettings {
public:
    static constexpr const char *fileName = "OlvecVORNE.ini";

    explicit AppSettings(const QString &filePath);

    // Beside the executable when that folder is writable, otherwise in the
    // user's configuration folder.
    static QString defaultFilePath();
    // The same rule for a given executable folder and fallback folder.
    static QString filePathFor(const QString &executableDir, const QString &fallbackDir);

    QString filePath() const { return m_settings.fileName(); }

    // The stored language; Ukrainian when the file is missing or unreadable
    // or holds anything but the exact words "UA", "RU", "EN".
    Language readLanguage();
    // Writes the word of `lang` and flushes it to the file at once; false
    // when the file could not be written.
    bool writeLanguage(Language lang);

private:
    QSettings m_settings;
};

} // namespace olvec
