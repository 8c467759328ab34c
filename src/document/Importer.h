#pragma once

#include "Progress.h"
#include "model/Language.h"

#include <QByteArray>
#include <QString>

namespace olvec {

class Configuration;

// Who reads a document: the three callers differ in a few details (module
// relays named by actions are marked in use for a user file; three English
// summary words differ for the panel).
enum class ImportCaller { Template, UserFile, Device };

struct ImportResult {
    bool ok = true;
    QString error; // the parser's message with its line, or the conversion problem
};

// Largest document accepted; real ones are a few KiB.
inline constexpr qint64 maxDocumentSize = 16 * 1024 * 1024;

// Merges a configuration document into `c`. Sets and clears the loading
// flag; advances `progress` from 0 towards 100. On an error the records
// changed so far stay changed and the message says what failed.
ImportResult importDocument(Configuration &c, const QByteArray &document, ImportCaller caller,
                            const ProgressFn &progress = {});
ImportResult importFile(Configuration &c, const QString &path, ImportCaller caller,
                        const ProgressFn &progress = {});

// The root element's `ppkp` and `ver` attributes, for the panel check.
struct DocumentIdentity {
    bool ok = false;
    QString error;
    QString ppkp;
    QString ver;
};
// Messages are worded in `lang`.
DocumentIdentity readDocumentIdentity(const QByteArray &document, Language lang = Language::EN);

} // namespace olvec
