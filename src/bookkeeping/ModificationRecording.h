#pragma once

#include "analysis/ConfigurationReport.h"
#include "analysis/RetestList.h"
#include "book/ModificationRecords.h"
#include "book/SiteBook.h"
#include "model/Records.h"

#include <QByteArray>

namespace olvec {

// What to re-test after changing the site's panel from `before` to
// `after`, its sample by the site's own history of tests.
RetestList siteRetestList(SiteBook &book, qint64 siteId, const QByteArray &before, const QByteArray &after,
                          Language lang, int modelSize = 0);

// A record of the list for the site, none of its items tested yet; the
// fingerprints are the documents'.
ModificationRecord modificationRecordOf(qint64 siteId, const RetestList &list, const QByteArray &before,
                                        const QByteArray &after, Language lang);

// One line of a site's list of records: number, time, fingerprints, reason.
QString modificationRecordLine(const ModificationRecord &r);
// Which record it is: its number and date, the site, engineer, reason,
// fingerprints and the version written.
QStringList modificationRecordHeading(const ModificationRecord &r, const QString &siteName, Language lang);
// The record as text: its title, heading lines, the changes, each item with its
// result and note, and beside it the events of `log` that name it.
QStringList modificationRecordLines(const ModificationRecord &r, const QString &siteName, Language lang,
                                    const std::vector<EventLogRecord> &log = {});

// The record as a document to print and sign, laid out as the
// configuration report is.
ConfigurationReport modificationRecordReport(const ModificationRecord &r, const QString &siteName, Language lang,
                                             const std::vector<EventLogRecord> &log = {});

} // namespace olvec
