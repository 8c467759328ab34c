#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace olvec {

namespace {
const QString languageKey = QStringLiteral("Main/Language");
}

AppSettings::AppSettings(const QString &filePath) : m_settings(filePath, QSettings::IniFormat) {}

QString AppSettings::defaultFilePath()
{
    return filePathFor(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppSettings::filePathFor(const QString &executableDir, const QString &fallbackDir)
{
    const QFileInfo dir(executableDir);
    const QString folder = (!executableDir.isEmpty() && dir.isDir() && dir.isWritable()) ? executableDir : fallbackDir;
    return QDir(folder).filePath(QLatin1String(fileName));
}

Language AppSettings::readLanguage()
{
    // A file that cannot be read or parsed simply yields no value.
    m_settings.sync();
    Language lang = Language::UA;
    const QVariant v = m_settings.value(languageKey);
    if (v.typeId() == QMetaType::QString)
        parseLanguageCode(v.toString(), &lang);
    return lang;
}

bool AppSettings::writeLanguage(Language lang)
{
    QDir().mkpath(QFileInfo(m_settings.fileName()).absolutePath());
    m_settings.setValue(languageKey, languageCode(lang));
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

} // namespace olvec
