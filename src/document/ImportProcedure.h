#pragma once

#include "Importer.h"
#include "model/FieldLimits.h"
#include "model/Summary.h"

#include <libxml/tree.h>

namespace olvec {

class Configuration;

// One run of the document import: merges the sections of a parsed document
// into a configuration in document order. Each change is written to its
// record at once, so a later element sees what an earlier one set.
class ImportProcedure {
public:
    ImportProcedure(Configuration &c, ImportCaller caller, const ProgressFn &progress);

    // Reads the children of `root`. A conversion error ends the run; what
    // was changed until then stays changed, and the finishing steps (start
    // method count, cross-references, filters) still run.
    ImportResult run(xmlNodePtr root);

private:
    struct ConversionError {
        QString message;
    };

    // A text of the report with what fills its %1, %2...: a record such as
    // "Зона %1", or the name of a value.
    struct Named {
        const Tr &text;
        QStringList args = {};
    };

    void prepare();
    void finish();

    void readZones(xmlNodePtr section);
    void readOutputs(xmlNodePtr section);
    void readCommon(xmlNodePtr section);
    void readScenarios(xmlNodePtr section);
    void readStages(int scenarioId, xmlNodePtr stages);
    void readConnections(xmlNodePtr section);
    void readUsers(xmlNodePtr section);
    void readNetwork(xmlNodePtr section);
    void readChannels(xmlNodePtr channels);
    void readModules(xmlNodePtr section);

    // The entry's `id`: false when it has none; a ConversionError when it is
    // not a number.
    bool optionalId(xmlNodePtr entry, int *id) const;
    // The entry's `id`; a ConversionError when it is missing or not a number.
    int requiredId(xmlNodePtr entry) const;

    void advance();

    // Values are brought within what the editor's controls accept; each
    // one so changed is reported, naming `where` and `what`.
    QString wording(const Named &n) const;
    void report(const Named &where, const Named &what, const QString &from, const QString &to);
    QString heldText(const QString &text, limits::TextKind kind, int length, const Named &where, const Named &what);
    // An access code or a PIN: reported without its values.
    QString heldSecret(const QString &text, limits::TextKind kind, int length, const Named &where, const Named &what);
    QString heldText(const QString &text, const QString &held, const Named &where, const Named &what);
    int heldNumber(xmlNodePtr e, limits::Range range, const Named &where, const Named &what);
    void readTime(xmlNodePtr e, int *hour, int *minute, const Named &what);

    Configuration &m_c;
    ImportCaller m_caller;
    SummarySource m_source;
    ProgressFn m_progress;
    int m_progressValue = 0;
    bool m_modulesRead = false;
    QStringList m_changes;
    int m_changeCount = 0;
};

} // namespace olvec
