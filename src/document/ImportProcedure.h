#pragma once

#include "Importer.h"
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

    Configuration &m_c;
    ImportCaller m_caller;
    SummarySource m_source;
    ProgressFn m_progress;
    int m_progressValue = 0;
    bool m_modulesRead = false;
};

} // namespace olvec
