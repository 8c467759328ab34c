#include "BookRecording.h"

#include "analysis/ConfigurationComparison.h"
#include "analysis/ConfigurationFingerprint.h"
#include "document/Importer.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

// The bytes of a plain file of at most the largest document, never
// through a link; empty text or why not.
QString readCopy(const QString &path, QByteArray *bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxDocumentSize) {
        why = QStringLiteral("not a document");
    } else {
        QFile f;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            *bytes = f.read(maxDocumentSize + 1);
        if (bytes->size() != st.st_size)
            why = f.errorString();
    }
    ::close(fd);
    return why;
}

} // namespace

NewVersion bookVersion(VersionKind kind, const QByteArray &document, const QString &engineer, const QString &reason)
{
    NewVersion v;
    v.kind = kind;
    v.document = document;
    v.fingerprint = configurationFingerprint(document, nullptr, &v.model);
    if (v.fingerprint.isEmpty())
        v.model = 0;
    v.engineer = engineer;
    v.reason = reason;
    return v;
}

BackupImport importPanelBackups(SiteBook &book, const QString &folder, qint64 siteId)
{
    BackupImport r;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name)) {
        if (!PanelBackup::isCopyName(name))
            continue;
        const QString origin = QStringLiteral("panel-backups/") + name;
        if (book.hasOrigin(origin)) {
            ++r.skipped;
            continue;
        }
        QByteArray bytes;
        if (const QString why = readCopy(dir.filePath(name), &bytes); !why.isEmpty()) {
            r.errors << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dir.filePath(name)), why);
            continue;
        }
        NewVersion v = bookVersion(VersionKind::ImportedBackup, bytes);
        v.origin = origin;
        v.when = PanelBackup::timeOfName(name);
        if (!v.when.isValid())
            v.when = QDateTime::currentDateTimeUtc();
        if (book.record(siteId, v))
            ++r.imported;
        else
            r.errors << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dir.filePath(name)), book.error());
    }
    return r;
}

} // namespace olvec
