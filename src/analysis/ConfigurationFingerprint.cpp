#include "ConfigurationFingerprint.h"

#include "ConfigurationComparison.h"
#include "document/Exporter.h"
#include "document/ImportTexts.h"
#include "model/Configuration.h"

#include <QCryptographicHash>

namespace olvec {

namespace {

QString fingerprintOf(Configuration *view, QString *error)
{
    if (!view)
        return {};
    const QByteArray written = exportDocument(*view);
    if (written.isEmpty()) {
        if (error)
            *error = importTexts::unreadable(view->language());
        return {};
    }
    const QByteArray hex = QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex().left(16);
    QString text;
    for (int i = 0; i < hex.size(); i += 4)
        text += (i ? QStringLiteral("-") : QString()) + QString::fromLatin1(hex.mid(i, 4));
    return text;
}

} // namespace

QString configurationFingerprint(const QByteArray &document, QString *error)
{
    const int model = modelSizeOfDocument(document);
    if (model == 0) {
        if (error)
            *error = importTexts::notAConfigurationDocument(Language::UA);
        return {};
    }
    // One language for every caller: the names the editor gives in its
    // language must not make two fingerprints of one panel.
    return fingerprintOf(panelView(document, model, Language::UA, error).get(), error);
}

QString configurationFingerprint(Configuration &c, QString *error)
{
    return fingerprintOf(panelView(c, error).get(), error);
}

} // namespace olvec
