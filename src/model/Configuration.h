#pragma once

#include "Codes.h"
#include "FixedText.h"
#include "Language.h"
#include "Lookup.h"
#include "Records.h"
#include "Settings.h"
#include "Table.h"

#include <array>

namespace olvec {

// Everything one editor window edits: the tables, their lookup tables, the
// settings without a table, and the per-configuration values. The model
// size and the language are fixed when the configuration is created.
class Configuration {
public:
    // Empty tables; the lookup tables hold their built-in Ukrainian rows.
    // Use makeDefaultConfiguration() for a configuration ready to edit.
    Configuration(int modelSize, Language language);

    Configuration(const Configuration &) = delete;
    Configuration &operator=(const Configuration &) = delete;

    int modelSize() const { return m_modelSize; }
    Language language() const { return m_language; }
    // "Olvec-4", "Olvec-8" or "Olvec-16".
    QString panelIdentifier() const;
    // Mask of the model's zones: bits 0 to modelSize-1.
    int zoneMask() const { return int((quint64(1) << m_modelSize) - 1); }

    // Loading flag: set while an import, export or bulk walk runs; the
    // record-change reactions of the sections ignore the tables meanwhile.
    bool isLoading() const { return m_loading > 0; }
    void beginLoading() { ++m_loading; }
    void endLoading()
    {
        if (m_loading > 0)
            --m_loading;
    }

    Table<Zone> mtZone;
    Table<Output> mtOuts;
    Table<Device> mtDevice;
    Table<User> mtUsers;
    Table<Scenario> mtScenario;
    Table<Stage> mtStage;
    Table<Channel> mtComm;
    Table<GenRun> mtGenRun;
    Table<CidCode> mtCIDCodes;
    Table<EventLogRecord> mtEventsLog;
    Table<MenuRecord> mtMenu;

    // One wider than the panel's 25 so that the Russian "Автоматические
    // оповещатели" (26 letters) is shown whole.
    Lookup mtTypeZone{26};
    Lookup mtTypeVer{20};
    Lookup mtTypeOuts{25};
    Lookup mtSecurity{20};
    Lookup mtLevelInf{16};
    Lookup mtTypeComm{16};
    Lookup mtAction{25};
    Lookup mtStageType{30};
    Lookup mtDevType{30};

    Settings settings;

    // Calls f(name, table) for each of the nine tables a configuration
    // document carries, in the document's order. The navigation menu and
    // the event log are the editor's own and are not walked.
    template <class F>
    void forEachDocumentTable(F &&f)
    {
        walkDocumentTables(*this, f);
    }
    template <class F>
    void forEachDocumentTable(F &&f) const
    {
        walkDocumentTables(*this, f);
    }

    // Serial number confirmed for module slot n at index n-1.
    std::array<FixedText<11>, 16> rememberedSerials;
    // Start methods switched on over all scenarios, 0 to 32.
    int startMethodCount = 0;

    // Lookup fields.
    QString NAMETYPEZONE(const Zone &z) const { return mtTypeZone.name(z.IDTYPEZONE); }
    QString NAMEVER(const Zone &z) const { return mtTypeVer.name(z.IDVER); }
    QString NAMETYPEOUTS(const Output &o) const { return mtTypeOuts.name(o.IDTYPEOUTS); }
    QString NAMEDEVTYPE(const Device &d) const { return mtDevType.name(d.IDDEVTYPE); }
    QString NAMESECUR(const User &u) const { return mtSecurity.name(u.IDSECUR); }
    QString NAMEACT(const Scenario &s) const { return mtAction.name(s.IDACTION); }
    QString NAMEPAR(const Stage &s) const { return mtStageType.name(s.IDPARAM); }
    QString NAMETYPECAN(const Channel &c) const { return mtTypeComm.name(c.IDTYPECAN); }

private:
    template <class C, class F>
    static void walkDocumentTables(C &c, F &f)
    {
        f("mtZone", c.mtZone);
        f("mtOuts", c.mtOuts);
        f("mtDevice", c.mtDevice);
        f("mtUsers", c.mtUsers);
        f("mtScenario", c.mtScenario);
        f("mtStage", c.mtStage);
        f("mtComm", c.mtComm);
        f("mtGenRun", c.mtGenRun);
        f("mtCIDCodes", c.mtCIDCodes);
    }

    int m_modelSize;
    Language m_language;
    int m_loading = 0;
};

// Holds the loading flag for its lifetime.
class LoadingScope {
public:
    explicit LoadingScope(Configuration &c) : m_c(c) { m_c.beginLoading(); }
    ~LoadingScope() { m_c.endLoading(); }
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;

private:
    Configuration &m_c;
};

// Valid model sizes: 4, 8, 16.
bool isModelSize(int n);

} // namespace olvec
