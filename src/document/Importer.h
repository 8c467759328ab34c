#pragma once

#include "Progress.h"
#include "model/Language.h"
#include "model/ShownText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace olvec {

class Configuration;
class XmlDocument;

// Who reads a document: the three callers differ in a few details (module
// relays named by actions are marked in use for a user file; three English
// summary words differ for the panel).
enum class ImportCaller { Template, UserFile, Device };

struct ImportResult {
    ImportResult() = default;
    ImportResult(bool ok, const QString &error) : ok(ok), error(error) {}

    bool ok = true;
    QString error; // the parser's message with its line, or the conversion problem
    // Values that the editor's controls could not hold, each brought within
    // their limits: one line per value naming the record, the value, what
    // the document said and what was taken, in the interface language.
    // At most maxListedChanges lines; changeCount counts them all.
    QStringList changes;
    int changeCount = 0;
};

// Lines kept of the values changed; a hostile document could change one
// value per few bytes.
inline constexpr int maxListedChanges = 1000;

// One line per value an import changed, and one more counting those past
// the list.
QStringList changedValueLines(const ImportResult &r, Language lang);

// The person's message about the values an import changed: a heading and
// the first lines, one per value. Empty when nothing was changed.
QString changedValuesMessage(const ImportResult &r, Language lang);

// Largest document accepted; real ones are a few KiB.
inline constexpr qint64 maxDocumentSize = 16 * 1024 * 1024;

// Merges a configuration document into `c`. Sets and clears the loading
// flag; advances `progress` from 0 towards 100. On an error the records
// changed so far stay changed and the message says what failed. A document
// whose root is not `document` is refused before anything changes; `file`
// is the name its message shows.
ImportResult importDocument(Configuration &c, const QByteArray &document, ImportCaller caller,
                            const ProgressFn &progress = {}, const QString &file = {});
ImportResult importFile(Configuration &c, const QString &path, ImportCaller caller,
                        const ProgressFn &progress = {});

// The bytes of a document file, or why they could not be read (a special
// file, a file that cannot be opened or is too large).
struct DocumentFile {
    bool ok = false;
    QString error;
    QByteArray bytes;
};
DocumentFile readDocumentFile(const QString &path, Language lang);

// The refusal of a well-formed document that is not a configuration, naming
// `file` (as the person knows it) when there is one.
QString notAConfigurationMessage(const QString &file, Language lang);

// What the root element says: whether it is a configuration's `document`,
// and its `ppkp` and `ver` attributes for the model check.
struct DocumentIdentity {
    bool ok = false;
    QString error;
    bool configuration = false;
    QString ppkp;
    QString ver;

    // The model the root's ppkp names, whether or not the root is a
    // configuration's (that is refused on its own); 0 when unreadable or
    // naming a model there is none of.
    int model() const;
    // A configuration of `model` in the version the models read.
    bool isOf(int model) const;
};
// Messages are worded in `lang`.
DocumentIdentity readDocumentIdentity(const QByteArray &document, Language lang = Language::EN);

// The root element's name and attributes alone, read without building the
// tree: enough to choose the model of the editor that then imports the
// document, which is checked whole there. Not well-formed up to the root's
// start tag: `ok` false, no message.
DocumentIdentity peekDocumentIdentity(const QByteArray &document);

// A document parsed once, for the check of its identity and its import
// alike: a large document costs one parse, not two.
class ParsedDocument {
public:
    // Messages are worded in `lang`.
    ParsedDocument(const QByteArray &document, Language lang);
    ~ParsedDocument();
    ParsedDocument(const ParsedDocument &) = delete;
    ParsedDocument &operator=(const ParsedDocument &) = delete;

    const DocumentIdentity &identity() const { return m_identity; }
    // The tree, when the document could be parsed.
    const XmlDocument *tree() const { return m_tree.get(); }

private:
    std::unique_ptr<XmlDocument> m_tree;
    DocumentIdentity m_identity;
};

// importDocument() of a document already parsed.
ImportResult importDocument(Configuration &c, const ParsedDocument &document, ImportCaller caller,
                            const ProgressFn &progress = {}, const QString &file = {});

} // namespace olvec
