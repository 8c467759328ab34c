#pragma once

#include "book/SiteBook.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace olvec {

struct SiteExportResult {
    bool ok = false;
    int files = 0;   // version files written
    QString error;   // why not, in the person's words
};

// "000042_2026-03-01_10-15-00_written.xml": a version's file in an export.
QString versionFileName(const Version &v);

// The site and its versions (`history`, newest first) with their time,
// kind, engineer, reason, fingerprint and pin, as JSON; each naming its
// file when `withFiles`.
QByteArray siteHistoryIndex(const Site &site, const std::vector<Version> &history, bool withFiles);

// Every version of the site as an XML file of its exact bytes, and
// "index.json" naming each file with its time, kind, engineer, reason,
// fingerprint and pin, in `folder`: made new, or an empty folder. Never
// through a link: the folder itself may not be one, and no file is
// written over.
SiteExportResult exportSite(SiteBook &book, qint64 siteId, const QString &folder, Language lang);

} // namespace olvec
