#pragma once

#include "model/Language.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace olvec {

// The program's settings file "OlvecVORNE.ini": section "Main", key
// "Language" holding "UA", "RU" or "EN". Opened once and kept for the life
// of the main window.
class AppSettings {
public:
    static constexpr const char *fileName = "OlvecVORNE.ini";
    // Larger files are neither read nor written: the file holds one key.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    explicit AppSettings(const QString &filePath);
    ~AppSettings();

    // Beside the executable when that folder is writable, otherwise in the
    // user's configuration folder.
    static QString defaultFilePath();
    // The same rule for a given executable folder and fallback folder.
    static QString filePathFor(const QString &executableDir, const QString &fallbackDir);

    QString filePath() const { return m_path; }

    // The stored language; Ukrainian when the file is missing or unreadable
    // or holds anything but the exact words "UA", "RU", "EN".
    Language readLanguage();
    // Writes the word of `lang` and flushes it to the file at once; false
    // when the file could not be written.
    bool writeLanguage(Language lang);

    // The user files opened or saved last, newest first, at most
    // recentFileCount; kept in a section of their own ("RecentFiles"),
    // their paths only.
    static constexpr int recentFileCount = 8;
    QStringList readRecentFiles();
    bool writeRecentFiles(const QStringList &paths);
    // `paths` with `path` first, once, cut to recentFileCount.
    static QStringList withRecentFile(const QStringList &paths, const QString &path);

    // The site book's place ("SiteBook/Address"): a file or a server's
    // postgresql:// address; empty: the local book. An address holding a
    // password is neither written nor taken: passwords live in ~/.pgpass.
    QString readBookAddress();
    bool writeBookAddress(const QString &address);
    // The engineer's name recorded with each version in the site book
    // (section "Main", key "Engineer"): plain text of at most
    // maxEngineer characters, empty when none was set.
    static constexpr int maxEngineer = 100;
    QString readEngineer();
    bool writeEngineer(const QString &name);

private:
    // Sets `key` and flushes the file at once; false when it could not be
    // written.
    bool store(const QString &key, const QString &value);
    // The settings, opened on first use; none while something other than a
    // plain file of at most maxFileSize bytes has the file's name (a pipe
    // would block the read for ever, a device never end).
    QSettings *settings();

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace olvec
