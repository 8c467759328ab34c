#pragma once

#include "Importer.h"
#include "model/FieldLimits.h"
#include "model/Records.h"
#include "model/Summary.h"
#include "model/Table.h"

#include <libxml/tree.h>

#include <array>
#include <vector>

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
    // One line of that report, worded by the caller.
    void note(const QString &line);
    QString heldText(const QString &text, limits::TextKind kind, int length, const Named &where, const Named &what);
    // An access code or a PIN: reported without its values.
    QString heldSecret(const QString &text, limits::TextKind kind, int length, const Named &where, const Named &what);
    QString heldText(const QString &text, const QString &held, const Named &where, const Named &what);
    int heldNumber(xmlNodePtr e, limits::Range range, const Named &where, const Named &what);
    void readTime(xmlNodePtr e, int *hour, int *minute, const Named &what);
    // A document may repeat a section or an entry as often as it likes. So
    // that each repetition costs what it holds, not a table's worth: the
    // records that rebuilds make are built once per import; a rebuild puts
    // back only the records changed since the one before, and waits until
    // something reads them; and the views that ends of sections set are set
    // once for a series of such ends. The tables end exactly as when each
    // step is done at once.

    // mtScenario, with the rebuild a `scenarios` section asked for done.
    // Until something reads the table the rebuild is only owed.
    Table<Scenario> &scenarios();
    void changingScenario(int index) { m_changedScenarios.add(index); }
    // Raw index of the record (scenario `id`, start condition `condition`)
    // in the rebuilt table.
    static int scenarioIndex(int id, int condition);
    // Raw index of the first record of scenario `id`, or -1.
    int firstScenarioIndex(int id);
    // Raw index of the first record of start condition `condition` named `name`, or -1.
    int scenarioNamed(const QString &name, int condition);
    // The 32 actions of a scenario made anew, which moves them to the end of
    // mtStage. Until the table is needed the new blocks are kept aside, in
    // the order they were made, and entries change them there.
    void rebuildStages(int scenarioId);
    void placeOwedStages();
    // The eight relay outputs of a module made anew, which moves them to the
    // end of mtOuts. Nothing reads them within a modules section, so the
    // section places them all at its end.
    void rebuildRelays(int moduleId);
    void placeOwedRelays();
    // What the end of a scenarios or connections section does to the views
    // of mtScenario and mtStage, done once for a run of such sections:
    // before outputs change (the action reaction marks the outputs it
    // shows) and at the end.
    void settleScenarioViews();

    // Indexes of records changed since their rebuild, each once.
    class Changed {
    public:
        explicit Changed(int size) : m_marked(size_t(size), false) {}
        void add(int i)
        {
            if (!m_marked[size_t(i)]) {
                m_marked[size_t(i)] = true;
                m_list.push_back(i);
            }
        }
        // Calls `f` with each index, and forgets them.
        template <class F>
        void takeEach(F &&f)
        {
            for (int i : m_list) {
                m_marked[size_t(i)] = false;
                f(i);
            }
            m_list.clear();
        }

    private:
        std::vector<bool> m_marked;
        std::vector<int> m_list;
    };

    Configuration &m_c;
    ImportCaller m_caller;
    SummarySource m_source;
    ProgressFn m_progress;
    int m_progressValue = 0;
    bool m_modulesRead = false;
    QStringList m_changes;
    int m_changeCount = 0;

    std::vector<Scenario> m_defaultScenarios; // the 384 records of a rebuild
    bool m_scenariosOwed = false;             // a rebuild is owed
    bool m_scenariosRebuilt = false;          // mtScenario holds the rebuilt records, in their order
    Changed m_changedScenarios;               // raw indexes changed since the last rebuild
    bool m_scenarioViewsOwed = false;
    int m_stageFilterScenario = 0;            // the scenario whose actions the last `stages` showed
    std::vector<Stage> m_defaultStages;       // the 32 actions of a new block, of no scenario
    std::array<std::vector<Stage>, 33> m_owedStages; // by scenario ID: a block made anew, not yet placed
    std::vector<Changed> m_changedStages;     // by scenario ID: its records changed since it was made
    std::vector<int> m_owedStageOrder;        // scenarios with a block aside, the last made last
    int m_lastStageBlock = 0;                 // the scenario whose block ends mtStage, 0 when unknown
    std::array<std::vector<Output>, 17> m_defaultRelays; // by module ID
    std::vector<int> m_owedRelayOrder;        // modules whose relays are owed, the last made last
};

} // namespace olvec
