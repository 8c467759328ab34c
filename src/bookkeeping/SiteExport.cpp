/*
 * Writes a site's versions into a folder as files of their exact bytes with a JSON index, or gives
 * the index alone. The folder is opened once and the files are created through that descriptor.
 * The index is written last, after every version file has succeeded, and takes its file names from
 * the same function that names the files.
 */
#include "SiteExport.h"

#include "book/BookTexts.h"
#include "device/NewFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString stamp(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject siteEntry(const Site &site)
{
    return {{"name", site.name},     {"address", site.address}, {"customer", site.customer},
            {"contact", site.contact}, {"notes", site.notes},   {"model", site.model},
            {"created", stamp(site.created)}};
}

QJsonObject versionEntry(const Version &v, bool withFile)
{
    // The pin is null for a version that is not pinned, which keeps it apart from a pinned one
    // with an empty text.
    QJsonObject o{{"id", v.id},
                  {"when", stamp(v.when)},
                  {"kind", versionKindKey(v.kind)},
                  {"engineer", v.engineer},
                  {"reason", v.reason},
                  {"fingerprint", v.fingerprint},
                  {"model", v.model},
                  {"size", v.size},
                  {"pin", v.pinned ? QJsonValue(v.pin) : QJsonValue()}};
    if (withFile)
        o.insert("file", versionFileName(v));
    return o;
}

} // namespace

QString versionFileName(const Version &v)
{
    // Padding makes names sort by id up to six digits; a longer id is not cut, so 1234567 keeps
    // all seven. The id also tells apart versions of the same second. The time has no colons,
    // which some file systems refuse.
    return QStringLiteral("%1_%2_%3.xml")
        .arg(v.id, 6, 10, QLatin1Char('0'))
        .arg(v.when.toUTC().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")), versionKindKey(v.kind));
}

QByteArray siteHistoryIndex(const Site &site, const std::vector<Version> &history, bool withFiles)
{
    QJsonArray versions;
    for (const Version &v : history)
        versions.append(versionEntry(v, withFiles));
    return QJsonDocument(QJsonObject{{"site", siteEntry(site)}, {"versions", versions}}).toJson();
}

SiteExportResult exportSite(SiteBook &book, qint64 siteId, const QString &folder, Language lang)
{
    SiteExportResult r;
    const auto site = book.site(siteId);
    if (!site) {
        r.error = book.error();
        return r;
    }
    const QString shown = QDir::toNativeSeparators(folder);
    const QByteArray path = QFile::encodeName(folder);
    // Only the last folder of the path is made, open to its owner alone; an existing one keeps its
    // permissions. EEXIST is also given for a plain file or a link, which the open() below then
    // refuses.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        r.error = bookTexts::cannotWrite(lang).arg(shown, systemError(errno));
        return r;
    }
    // O_NOFOLLOW: a link put in the folder's place is not written through.
    const int dir = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        r.error = bookTexts::cannotWrite(lang).arg(shown, systemError(errno));
        return r;
    }
    // Once the folder is open, every return goes through here, so that the descriptor is closed;
    // an empty error means success.
    const auto done = [&](const QString &error) {
        ::close(dir);
        r.error = error;
        r.ok = error.isEmpty();
        return r;
    };
    // Hidden and System make dot files and broken links count as well, so the folder must be truly
    // empty.
    if (!QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return done(bookTexts::folderNotEmpty(lang).arg(shown));

    const std::vector<Version> history = book.history(siteId);
    for (const Version &v : history) {
        const auto bytes = book.document(v.id);
        if (!bytes)
            return done(book.error());
        const QString name = versionFileName(v);
        // Zero is success, otherwise a system error number. Files already written stay after a
        // failure and r.files counts them, so another try needs an empty folder.
        if (const int error = writeNewFile(dir, name, *bytes))
            return done(bookTexts::cannotWrite(lang).arg(QDir::toNativeSeparators(QDir(folder).filePath(name)),
                                              systemError(error)));
        ++r.files;
    }
    // Built from the same history as the files, so both cover the same versions. Afterwards the
    // folder itself is synced, as the new names are part of it and not of the files.
    const QByteArray index = siteHistoryIndex(*site, history, true);
    if (const int error = writeNewFile(dir, QStringLiteral("index.json"), index))
        return done(bookTexts::cannotWrite(lang).arg(QDir::toNativeSeparators(QDir(folder).filePath("index.json")),
                                          systemError(error)));
    (void)::fsync(dir);
    return done({});
}

} // namespace olvec
