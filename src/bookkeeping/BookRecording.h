#pragma once

#include "book/SiteBook.h"
#include "device/PanelBackup.h"

#include <QStringList>

namespace olvec {

// A version of `document` for the book, its fingerprint and model worked
// out as the program reads the document (both empty for one it cannot).
NewVersion bookVersion(VersionKind kind, const QByteArray &document, const QString &engineer = {},
                       const QString &reason = {});
// The same, the fingerprint and model taken from `book` when it holds a
// version of exactly these bytes: what reading them would give, at the
// cost of a hash.
NewVersion bookVersion(SiteBook &book, VersionKind kind, const QByteArray &document);
// The fingerprint of `document` (configurationFingerprint()), from `book`
// as bookVersion() takes it.
QString documentFingerprint(SiteBook &book, const QByteArray &document, int *model = nullptr);

struct BackupImport {
    int imported = 0;
    int skipped = 0;    // imported before
    QStringList errors; // one line per copy that could not be read or recorded
};

// The copies of the old backup folder, as versions of `siteId` (0: of no
// site yet), each
// at the time its name gives; a copy imported before is skipped. No file
// of the folder is changed or removed, no link followed.
BackupImport importPanelBackups(SiteBook &book, const QString &folder = PanelBackup::defaultFolder(),
                                qint64 siteId = 0);

} // namespace olvec
