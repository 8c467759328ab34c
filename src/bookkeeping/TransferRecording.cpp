#include "TransferRecording.h"

#include "BookRecording.h"
#include "analysis/ConfigurationFingerprint.h"
#include "TransferTexts.h"

namespace olvec {

QString recordTransfer(SiteBook &book, const TransferEntry &entry, VersionKind kind, const QByteArray &bytes)
{
    return book.record(entry.siteId, bookVersion(kind, bytes, entry.engineer, entry.reason)) ? QString()
                                                                                             : book.error();
}

PanelRecognition recognisePanel(SiteBook &book, const QByteArray &panelFile, Language lang)
{
    PanelRecognition r;
    r.found = book.recognise(configurationFingerprint(panelFile));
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
