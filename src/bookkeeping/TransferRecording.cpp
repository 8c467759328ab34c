/*
 * Recognises which site a panel's file belongs to and records transfers into a site's history. The
 * recognition carries a version ready for the book, which a later transfer of the same bytes
 * reuses.
 */
#include "TransferRecording.h"

#include "BookRecording.h"
#include "TransferTexts.h"

namespace olvec {

NewVersion transferVersion(const TransferEntry &entry, VersionKind kind, const QByteArray &bytes,
                           const PanelRecognition *known)
{
    // The ready version is taken only when the bytes are identical; otherwise its fingerprint
    // would describe another file.
    if (!known || known->panelFile.document != bytes)
        return bookVersion(kind, bytes, entry.engineer, entry.reason);
    NewVersion v = known->panelFile;
    v.kind = kind;
    v.engineer = entry.engineer;
    v.reason = entry.reason;
    // The time is that of the transfer, not of the earlier recognition.
    v.when = QDateTime::currentDateTimeUtc();
    return v;
}

QString recordTransfer(SiteBook &book, const TransferEntry &entry, VersionKind kind, const QByteArray &bytes,
                       const PanelRecognition *known)
{
    return book.record(entry.siteId, transferVersion(entry, kind, bytes, known)) ? QString() : book.error();
}

PanelRecognition recognisePanel(SiteBook &book, const QByteArray &panelFile, Language lang)
{
    PanelRecognition r;
    r.panelFile = bookVersion(book, VersionKind::Read, panelFile);
    r.found = book.recognise(r.panelFile.fingerprint);
    // The caller still gets panelFile when no site matches, so it can be recorded into a site
    // chosen by hand.
    if (!r.found)
        return r;
    const Version &v = r.found->latest;
    QStringList about{versionKindText(v.kind, lang), v.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))};
    if (!v.engineer.isEmpty())
        about << v.engineer;
    r.description = transferTexts::siteAndVersion(lang).arg(r.found->site.name, about.join(QStringLiteral(", ")));
    return r;
}

} // namespace olvec
