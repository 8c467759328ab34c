#include "Importer.h"

#include "DisplaySuspension.h"
#include "ImportProcedure.h"
#include "ImportTexts.h"
#include "XmlDocument.h"

#include "model/Configuration.h"

#include <QFile>
#include <QFileInfo>

namespace olvec {

namespace {
QString tooLargeMessage(qint64 size, Language lang)
{
    return importTexts::tooLarge(lang).arg(size).arg(maxDocumentSize);
}
} // namespace

ImportResult importDocument(Configuration &c, const QByteArray &document, ImportCaller caller,
                            const ProgressFn &progress)
{
    // The grids refresh once, after the loading flag is cleared again.
    DisplaySuspension display(c);
    LoadingScope loading(c);
    if (progress)
        progress(0);
    if (document.size() > maxDocumentSize)
        return {false, tooLargeMessage(document.size(), c.language())};
    // A document that cannot be parsed changes nothing.
    const XmlDocument doc(document, c.language());
    if (!doc.ok())
        return {false, doc.error()};
    return ImportProcedure(c, caller, progress).run(doc.root());
}

ImportResult importFile(Configuration &c, const QString &path, ImportCaller caller, const ProgressFn &progress)
{
    // A pipe would block the open for ever and a device never ends: only
    // plain files hold documents.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {false, importTexts::cannotOpen(c.language()).arg(path, importTexts::notRegularFile(c.language()))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, importTexts::cannotOpen(c.language()).arg(path, file.errorString())};
    if (file.size() > maxDocumentSize)
        return {false, tooLargeMessage(file.size(), c.language())};
    // Read one byte beyond the limit: a file that grows meanwhile is still refused.
    const QByteArray bytes = file.read(maxDocumentSize + 1);
    if (bytes.size() > maxDocumentSize)
        return {false, tooLargeMessage(bytes.size(), c.language())};
    if (file.error() != QFileDevice::NoError)
        return {false, importTexts::cannotOpen(c.language()).arg(path, file.errorString())};
    return importDocument(c, bytes, caller, progress);
}

DocumentIdentity readDocumentIdentity(const QByteArray &document, Language lang)
{
    DocumentIdentity id;
    if (document.size() > maxDocumentSize) {
        id.error = tooLargeMessage(document.size(), lang);
        return id;
    }
    const XmlDocument doc(document, lang);
    if (!doc.ok()) {
        id.error = doc.error();
        return id;
    }
    id.ok = true;
    id.ppkp = XmlDocument::attribute(doc.root(), "ppkp");
    id.ver = XmlDocument::attribute(doc.root(), "ver");
    return id;
}

} // namespace olvec
