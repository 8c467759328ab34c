/*
 * Brings a configuration document from a file or from memory into a Configuration, and reads from
 * its root element which model it is for. importFile() takes the bytes from readDocumentFile();
 * they are parsed once into a ParsedDocument, whose identity must pass before ImportProcedure gets
 * the tree and may change records. Failures travel as values, an `ok` flag beside a message in the
 * interface language. peekDocumentIdentity() stands apart: it uses a streaming reader and words no
 * message.
 */
#include "Importer.h"

#include "DisplaySuspension.h"
#include "ImportProcedure.h"
#include "ImportTexts.h"
#include "XmlDocument.h"

#include "model/Configuration.h"
#include "model/PanelModel.h"

#include <libxml/xmlreader.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace olvec {

namespace {
constexpr char configurationRoot[] = "document";

QString tooLargeMessage(qint64 size, Language lang)
{
    return importTexts::tooLarge(lang).arg(size).arg(maxDocumentSize);
}
} // namespace

QStringList changedValueLines(const ImportResult &r, Language lang)
{
    QStringList lines = r.changes;
    // The list may be shorter than the count: 1000 lines kept of 1200 changes give a last line
    // that counts 200.
    if (r.changeCount > r.changes.size())
        lines << importTexts::moreChangedValues(lang).arg(r.changeCount - r.changes.size());
    return lines;
}

QString changedValuesMessage(const ImportResult &r, Language lang)
{
    // Enough for a person to see what happened; the rest is counted.
    constexpr int maxLines = 20;
    if (r.changeCount == 0)
        return {};
    QStringList lines{importTexts::changedValues(lang)};
    lines << r.changes.mid(0, maxLines);
    const int shown = int(std::min<qsizetype>(r.changes.size(), maxLines));
    // The rest is taken from changeCount, not from the list: with 1200 changes and 1000 lines
    // kept, 20 are shown and 1180 counted.
    if (r.changeCount > shown)
        lines << importTexts::moreChangedValues(lang).arg(r.changeCount - shown);
    return lines.join(QLatin1Char('\n'));
}

QString notAConfigurationMessage(const QString &file, Language lang)
{
    return file.isEmpty() ? importTexts::notAConfigurationDocument(lang)
                          : importTexts::notAConfiguration(lang).arg(file);
}

ImportResult importDocument(Configuration &c, const QByteArray &document, ImportCaller caller,
                            const ProgressFn &progress, const QString &file)
{
    // The temporary lives until the call returns, so its tree outlasts the import.
    return importDocument(c, ParsedDocument(document, c.language()), caller, progress, file);
}

ImportResult importDocument(Configuration &c, const ParsedDocument &document, ImportCaller caller,
                            const ProgressFn &progress, const QString &file)
{
    // The grids refresh once, after the loading flag is cleared again.
    DisplaySuspension display(c);
    // Declared after `display` and so destroyed before it; swapped, the refresh would come while
    // the flag is still set.
    LoadingScope loading(c);
    if (progress)
        progress(0);
    // A document that is too large or cannot be parsed changes nothing.
    const DocumentIdentity &id = document.identity();
    if (!id.ok)
        return {false, id.error};
    // Nor does any other XML: preparing would already hide users.
    if (!id.configuration)
        return {false, notAConfigurationMessage(file, c.language())};
    // `ok` is set only after a successful parse, so tree() is not null here.
    return ImportProcedure(c, caller, progress).run(document.tree()->root());
}

DocumentFile readDocumentFile(const QString &path, Language lang)
{
    DocumentFile f;
    // A pipe would block the open for ever and a device never ends: only
    // plain files hold documents.
    const QFileInfo info(path);
    // A missing path passes on purpose: open() then fails and supplies the reason.
    if (info.exists() && !info.isFile()) {
        f.error = importTexts::cannotOpen(lang).arg(path, importTexts::notRegularFile(lang));
        return f;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both values go into one arg() call, so a "%2" within the path is not replaced.
        f.error = importTexts::cannotOpen(lang).arg(path, file.errorString());
        return f;
    }
    if (file.size() > maxDocumentSize) {
        f.error = tooLargeMessage(file.size(), lang);
        return f;
    }
    // Read one byte beyond the limit: a file that grows meanwhile is still refused.
    QByteArray bytes = file.read(maxDocumentSize + 1);
    if (bytes.size() > maxDocumentSize) {
        f.error = tooLargeMessage(bytes.size(), lang);
        return f;
    }
    // A failed read() also returns just the bytes it got; without this check a truncated document
    // would pass as whole.
    if (file.error() != QFileDevice::NoError) {
        f.error = importTexts::cannotOpen(lang).arg(path, file.errorString());
        return f;
    }
    f.ok = true;
    f.bytes = std::move(bytes);
    return f;
}

ImportResult importFile(Configuration &c, const QString &path, ImportCaller caller, const ProgressFn &progress)
{
    const DocumentFile f = readDocumentFile(path, c.language());
    if (!f.ok)
        return {false, f.error};
    return importDocument(c, f.bytes, caller, progress, path);
}

int DocumentIdentity::model() const
{
    return ok ? modelNamed(ppkp) : 0;
}

bool DocumentIdentity::isOf(int wanted) const
{
    // model() gives 0 for an unknown name, so a `wanted` of 0 must be ruled out or the two would
    // match.
    return wanted != 0 && configuration && model() == wanted && ver == QLatin1String(panelDocumentVersion);
}

DocumentIdentity readDocumentIdentity(const QByteArray &document, Language lang)
{
    return ParsedDocument(document, lang).identity();
}

DocumentIdentity peekDocumentIdentity(const QByteArray &document)
{
    DocumentIdentity id;
    // The limit also keeps the size within `int` for the cast below.
    if (document.size() > maxDocumentSize)
        return id;
    // No substitution, no external fetches; the reader stops at the root.
    xmlTextReaderPtr reader = xmlReaderForMemory(document.constData(), int(document.size()), nullptr, nullptr,
                                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!reader)
        return id;
    const auto attribute = [reader](const char *name) {
        // The reader returns a copy that the caller must free; an absent attribute gives null and
        // becomes an empty string.
        xmlChar *v = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar *>(name));
        const QString s = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
        xmlFree(v);
        return s;
    };
    // Anything but 1 means the end or an error; if that comes before an element, `ok` stays false.
    // Comments and the like ahead of the root are passed over.
    while (xmlTextReaderRead(reader) == 1) {
        if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT)
            continue;
        const xmlChar *name = xmlTextReaderConstLocalName(reader);
        id.ok = true;
        id.configuration = name && xmlStrcmp(name, reinterpret_cast<const xmlChar *>(configurationRoot)) == 0;
        id.ppkp = attribute("ppkp");
        id.ver = attribute("ver");
        break;
    }
    xmlFreeTextReader(reader);
    return id;
}

ParsedDocument::ParsedDocument(const QByteArray &document, Language lang)
{
    DocumentIdentity &id = m_identity;
    if (document.size() > maxDocumentSize) {
        id.error = tooLargeMessage(document.size(), lang);
        return;
    }
    m_tree = std::make_unique<XmlDocument>(document, lang);
    const XmlDocument &doc = *m_tree;
    if (!doc.ok()) {
        id.error = doc.error();
        // Keeps tree() null whenever `ok` is false.
        m_tree.reset();
        return;
    }
    id.ok = true;
    id.configuration = XmlDocument::isNamed(doc.root(), configurationRoot);
    id.ppkp = XmlDocument::attribute(doc.root(), "ppkp");
    id.ver = XmlDocument::attribute(doc.root(), "ver");
}

// Defined here because the header only declares XmlDocument, and unique_ptr needs the complete
// type to delete it.
ParsedDocument::~ParsedDocument() = default;

} // namespace olvec
