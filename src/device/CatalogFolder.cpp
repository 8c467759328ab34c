/*
 * Picks the folder of the language catalogs and passes each language's entries from it to
 * MessageCatalog.
 */
#include "CatalogFolder.h"

#include "CatalogFile.h"

#include "model/MessageCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace olvec {

QString CatalogFolder::defaultFolder()
{
    const QDir exe(QCoreApplication::applicationDirPath());
    // A relative OLVEC_INSTALLED_CATALOGS counts from the executable's folder; filePath() returns
    // an absolute one unchanged.
    return folderFor(exe.filePath(QStringLiteral("language")),
                     QDir::cleanPath(exe.filePath(QStringLiteral(OLVEC_INSTALLED_CATALOGS))));
}

QString CatalogFolder::folderFor(const QString &besideExecutable, const QString &installed)
{
    // A folder beside the executable wins even when the installed one exists too.
    if (!QFileInfo(besideExecutable).isDir() && QFileInfo(installed).isDir())
        return installed;
    return besideExecutable;
}

void CatalogFolder::loadMessages(const QString &folder)
{
    for (const Language lang : {Language::UA, Language::RU, Language::EN}) {
        const CatalogFile file(QDir(folder).filePath(CatalogFile::fileName(lang)));
        // Stays empty when the file is missing or unreadable; install() still runs for that
        // language.
        QHash<QString, QString> entries;
        if (file.exists() && file.readable()) {
            const QString section = CatalogFile::sectionName(lang);
            for (const QString &key : file.keys(section))
                entries.insert(key, file.value(section, key));
        }
        MessageCatalog::install(lang, entries);
    }
}

} // namespace olvec
