/*
 * Turns documents into versions ready for the book, and takes in a folder of panel backups. The
 * fingerprint and model come either from reading the document or, through documentFingerprint(),
 * from a version of the same bytes the book holds already. importPanelBackups() records each copy
 * by itself, so one that fails adds a line to the errors and the rest still go in.
 */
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
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a named pipe from blocking
    // it. The checks below use this descriptor, so they apply to the very file that is read, even
    // if the name is given to another meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat st {};
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxDocumentSize) {
        why = QStringLiteral("not a document");
    } else {
        QFile f;
        // The descriptor stays ours: QFile must not close it, since ::close() below does so on
        // both paths.
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            *bytes = f.read(maxDocumentSize + 1);
        // A file that shrank or grew after fstat() gives another count than st_size, and the copy
        // is refused.
        if (bytes->size() != st.st_size)
            why = f.errorString();
    }
    ::close(fd);
    return why;
}

// The fingerprint as reading the document gives it; `model` 0 without one.
QString readFingerprint(const QByteArray &document, int *model)
{
    const QString fingerprint = configurationFingerprint(document, nullptr, model);
    if (fingerprint.isEmpty())
        *model = 0;
    return fingerprint;
}

} // namespace

NewVersion bookVersion(VersionKind kind, const QByteArray &document, const QString &engineer, const QString &reason)
{
    NewVersion v;
    v.kind = kind;
    v.document = document;
    v.fingerprint = readFingerprint(document, &v.model);
    v.engineer = engineer;
    v.reason = reason;
    return v;
}

QString documentFingerprint(SiteBook &book, const QByteArray &document, int *model)
{
    int known = 0;
    const auto recorded = book.knownDocument(document);
    const QString fingerprint = recorded ? recorded->fingerprint : readFingerprint(document, &known);
    // A recorded version without a fingerprint gives model 0, the same answer readFingerprint()
    // has for an unreadable document.
    if (recorded)
        known = fingerprint.isEmpty() ? 0 : recorded->model;
    if (model)
        *model = known;
    return fingerprint;
}

NewVersion bookVersion(SiteBook &book, VersionKind kind, const QByteArray &document)
{
    NewVersion v;
    v.kind = kind;
    v.document = document;
    v.fingerprint = documentFingerprint(book, document, &v.model);
    return v;
}

BackupImport importPanelBackups(SiteBook &book, const QString &folder, qint64 siteId)
{
    BackupImport r;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name)) {
        if (!PanelBackup::isCopyName(name))
            continue;
        // The origin holds the file's name but not its folder, so a copy of the same name in
        // another folder counts as imported before.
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
        // A name that yields no valid time still gets its copy recorded, at the time of the
        // import.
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
