#include "ConfigurationFingerprint.h"

#include "ConfigurationComparison.h"
#include "document/Exporter.h"
#include "document/ImportTexts.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Sha256.h"

namespace olvec {

namespace {

// `written`: what `view` writes, when known already.
QString fingerprintOf(Configuration *view, QString *error, QByteArray written = {})
{
    if (!view)
        return {};
    if (written.isEmpty())
        written = exportDocument(*view);
    if (written.isEmpty()) {
        if (error)
            *error = importTexts::unreadable(view->language());
        return {};
    }
    const QByteArray hex = sha256(written).toHex().left(16);
    QString text;
    for (int i = 0; i < hex.size(); i += 4)
        text += (i ? QStringLiteral("-") : QString()) + QString::fromLatin1(hex.mid(i, 4));
    return text;
}

} // namespace

QString configurationFingerprint(const QByteArray &document, QString *error, int *modelSize)
{
    // One language for every caller: the names the editor gives in its
    // language must not make two fingerprints of one panel. Parsed once for
    // the model and the reading.
    const ParsedDocument parsed(document, Language::UA);
    const int model = modelSizeOf(parsed.identity());
    if (modelSize)
        *modelSize = model;
    if (model == 0) {
        if (error)
            *error = importTexts::notAConfigurationDocument(Language::UA);
        return {};
    }
    QByteArray written;
    auto view = panelView(parsed, document, model, Language::UA, error, &written);
    return fingerprintOf(view.get(), error, written);
}

QString configurationFingerprint(Configuration &c, QString *error)
{
    return fingerprintOf(panelView(c, error).get(), error);
}

} // namespace olvec
