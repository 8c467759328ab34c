#pragma once

#include "book/SiteBook.h"

#include <QString>

namespace olvec {

struct SiteExportResult {
    bool ok = false;
    int files = 0;   // version files written
    QString error;   // why not, in the person's words
};

// Every version of the site as an XML file of its exact bytes, and
// "index.json" naming each file with its time, kind, engineer, reason,
// fingerprint and pin, in `folder`: made new, or an empty folder. Never
// through a link: the folder itself may not be one, and no file is
// written over.
SiteExportResult exportSite(SiteBook &book, qint64 siteId, const QString &folder, Language lang);

} // namespace olvec
