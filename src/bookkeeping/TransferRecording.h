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

// The site whose panel's latest version is `panelFile`, named for the
// person: "«Hotel Dnipro» (Written to the device and verified, 2026-03-01
// 14:05, Ivan)"; empty for none. The file's version for the book comes
// with it, so that recording it does not work its fingerprint out again.
struct PanelRecognition {
    std::optional<SiteBook::Recognition> found;
    QString description;
    NewVersion panelFile;
};
PanelRecognition recognisePanel(SiteBook &book, const QByteArray &panelFile, Language lang);

// Records one panel transfer into `entry`'s site, on the disk when it
// returns: empty text, or why not in the book's language. `kind` is Read
// for what a read brought, BeforeWrite for the panel's file before a write
// (recorded before anything reaches the panel: a failure stops the write),
// Written for what a verified write left there. `known`: the recognition
// of these very bytes, when there was one.
QString recordTransfer(SiteBook &book, const TransferEntry &entry, VersionKind kind, const QByteArray &bytes,
                       const PanelRecognition *known = nullptr);
// The version recordTransfer() records.
NewVersion transferVersion(const TransferEntry &entry, VersionKind kind, const QByteArray &bytes,
                           const PanelRecognition *known = nullptr);

} // namespace olvec
