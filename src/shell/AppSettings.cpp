#include "AppSettings.h"

#include "book/BookServer.h"
#include "model/ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace olvec {

namespace {
const QString languageKey = QStringLiteral("Main/Language");
const QString engineerKey = QStringLiteral("Main/Engineer");
const QString recentSection = QStringLiteral("RecentFiles");
QString recentKey(int n)
{
    return recentSection + QStringLiteral("/File%1").arg(n);
}
const QString bookKey = QStringLiteral("SiteBook/Address");

// Whether `address` may be kept in the settings: no password in clear, a
// well-formed server's address or a file's path of a sane length.
bool keepable(const QString &address)
{
    if (address.size() > 1000)
        return false;
    if (!BookServer::isAddress(address))
        return true;
    const auto server = BookServer::parse(address);
    return server && server->password.isEmpty();
}
} // namespace

AppSettings::AppSettings(const QString &filePath) : m_path(QFileInfo(filePath).absoluteFilePath()) {}

AppSettings::~AppSettings() = default;

QSettings *AppSettings::settings()
{
    const QFileInfo info(m_path);
    if (info.exists() && (!info.isFile() || info.size() > maxFileSize))
        return nullptr;
    // Reads the file at once.
    if (!m_settings)
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    return m_settings.get();
}

QString AppSettings::defaultFilePath()
{
    return filePathFor(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString AppSettings::filePathFor(const QString &executableDir, const QString &fallbackDir)
{
    const QFileInfo dir(executableDir);
    // An installed program (its catalogs in the shared folder, none beside
    // it) never writes into the folder of executables, even as root.
    const QDir exe(executableDir);
    const bool installed = !QFileInfo(exe.filePath(QStringLiteral("language"))).isDir()
                           && QFileInfo(exe.filePath(QStringLiteral(OLVEC_INSTALLED_CATALOGS))).isDir();
    const QString folder =
        (!executableDir.isEmpty() && dir.isDir() && dir.isWritable() && !installed) ? executableDir : fallbackDir;
    return QDir(folder).filePath(QLatin1String(fileName));
}

Language AppSettings::readLanguage()
{
    // A file that cannot be read or parsed simply yields no value.
    Language lang = Language::UA;
    QSettings *s = settings();
    if (!s)
        return lang;
    s->sync();
    const QVariant v = s->value(languageKey);
    if (v.typeId() == QMetaType::QString)
        parseLanguageCode(v.toString(), &lang);
    return lang;
}

bool AppSettings::writeLanguage(Language lang)
{
    return store(languageKey, languageCode(lang));
}

QString AppSettings::readEngineer()
{
    QSettings *s = settings();
    if (!s)
        return {};
    s->sync();
    const QVariant v = s->value(engineerKey);
    // Whatever the file holds, the book takes it: one line within its limit.
    return v.typeId() == QMetaType::QString ? withoutControls(v.toString()).trimmed().left(maxEngineer) : QString();
}

bool AppSettings::writeEngineer(const QString &name)
{
    return store(engineerKey, withoutControls(name).trimmed().left(maxEngineer));
}

bool AppSettings::store(const QString &key, const QString &value)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings *s = settings();
    if (!s)
        return false;
    s->setValue(key, value);
    s->sync();
    if (s->status() == QSettings::FormatError) {
        // QSettings never writes over a file it could not parse, so the
        // value would be lost at every start: what could be read is
        // written anew in place of the damaged file.
        QVariantHash kept;
        for (const QString &k : s->allKeys())
            kept.insert(k, s->value(k));
        m_settings.reset();
        if (!QFile::remove(m_path) || !(s = settings()))
            return false;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            s->setValue(it.key(), it.value());
        s->sync();
    }
    return s->status() == QSettings::NoError;
}

QStringList AppSettings::readRecentFiles()
{
    QStringList out;
    QSettings *s = settings();
    if (!s)
        return out;
    s->sync();
    for (int n = 1; n <= recentFileCount; ++n) {
        const QVariant v = s->value(recentKey(n));
        if (v.typeId() == QMetaType::QString && !v.toString().isEmpty() && !out.contains(v.toString()))
            out << v.toString();
    }
    return out;
}

bool AppSettings::writeRecentFiles(const QStringList &paths)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings *s = settings();
    if (!s)
        return false;
    s->remove(recentSection);
    for (int n = 1; n <= recentFileCount && n <= paths.size(); ++n)
        s->setValue(recentKey(n), paths.at(n - 1));
    s->sync();
    return s->status() == QSettings::NoError;
}

QStringList AppSettings::withRecentFile(const QStringList &paths, const QString &path)
{
    QStringList out{path};
    for (const QString &p : paths)
        if (p != path && out.size() < recentFileCount)
            out << p;
    return out;
}

QString AppSettings::readBookAddress()
{
    QSettings *s = settings();
    if (!s)
        return {};
    s->sync();
    const QVariant v = s->value(bookKey);
    return v.typeId() == QMetaType::QString && keepable(v.toString()) ? v.toString() : QString();
}

bool AppSettings::writeBookAddress(const QString &address)
{
    if (!keepable(address))
        return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings *s = settings();
    if (!s)
        return false;
    if (address.isEmpty())
        s->remove(bookKey);
    else
        s->setValue(bookKey, address);
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace olvec
