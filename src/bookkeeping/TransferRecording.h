#pragma once

#include "book/SiteBook.h"

#include <QByteArray>
#include <QString>

namespace olvec {

// Who recorded a transfer into which site, and why.
struct TransferEntry {
    qint64 siteId = 0;
    QString engineer;
    QString reason;
};

// Records one panel transfer into `entry`'s site, on the disk when it
// returns: empty text, or why not in the book's language. `kind` is Read
// for what a read brought, BeforeWrite for the panel's file before a write
// (recorded before anything reaches the panel: a failure stops the write),
// Written for what a verified write left there.
QString recordTransfer(SiteBook &book, const TransferEntry &entry, VersionKind kind, const QByteArray &bytes);

// The site whose panel's latest version is `panelFile`, named for the
// person: "«Hotel Dnipro» (Written to the device and verified, 2026-03-01
// 14:05, Ivan)"; empty for none.
struct PanelRecognition {
    std::optional<SiteBook::Recognition> found;
    QString description;
};
PanelRecognition recognisePanel(SiteBook &book, const QByteArray &panelFile, Language lang);

} // namespace olvec
