/*
 * Gives out the start methods as table rows and applies edited rows through its own ScenarioLogic,
 * so a row passes the same handlers as clicks on the page. Rows and records meet by raw index, the
 * position in mtScenario. find() turns a row's number and start method into that index and reach()
 * makes the record current; isOn(), clickOn() and panel() then work on whatever record is current,
 * so reach() has to come before them.
 */
#include "ScenarioLogic.h"
#include "SectionTable.h"
#include "TableTexts.h"
#include "model/Configuration.h"

namespace olvec {

namespace tt = texts::table;

namespace {

// The values index both the row's cells and scenarioColumns(), so the two orders must match; the
// first two are the identity columns.
enum Column { Number, Start, Name, On, Zones };

const std::vector<TableColumn> &scenarioColumns()
{
    static const std::vector<TableColumn> cols{
        {"scenario", tt::scenario}, {"start", tt::startMethod}, {"name", tt::scenarioName, false, false, true},
        {"on", tt::on},             {"zones", tt::zoneNumbers},
    };
    return cols;
}

class ScenarioTable : public SectionTable {
public:
    ScenarioTable(Configuration &c, Dialogs &d) : m_c(c), m_logic(c, d) { m_logic.reload(); }

    const std::vector<TableColumn> &columns() const override { return scenarioColumns(); }
    int identityColumns() const override { return 2; }

    std::vector<int> records() const override
    {
        std::vector<int> out;
        for (int i = 0; i < m_c.mtScenario.size(); ++i)
            if (m_c.mtScenario.at(i).VISIBLE)
                out.push_back(i);
        return out;
    }

    QStringList cells(int raw, TableHeader form) const override
    {
        const Scenario &s = m_c.mtScenario.at(raw);
        return {QString::number(s.ID), itemCell(s.IDACTION, lookupItems(m_c.mtAction), form), s.SNAME.str(),
                flagCell(s.CHECK, form, m_c.language()), zoneListCell(s.NUMZONES, m_c.modelSize())};
    }

    // Hidden records are searched too, so a row can name a scenario not yet created and leave
    // reach() to add it. A start cell matches by number or by name: for IDACTION 2, either "2" or
    // the text of items[2] in any case.
    int find(const TableRow &row) const override
    {
        const QString id = row.text(Number);
        const QString start = row.text(Start).simplified();
        const QStringList items = lookupItems(m_c.mtAction);
        return m_c.mtScenario.indexWhere([&](const Scenario &s) {
            if (QString::number(s.ID) != id)
                return false;
            return QString::number(s.IDACTION) == start
                || (s.IDACTION >= 0 && s.IDACTION < items.size()
                    && items[s.IDACTION].simplified().compare(start, Qt::CaseInsensitive) == 0);
        });
    }

protected:
    int onColumn() const override { return On; }
    // A scenario not yet created is added as the Add button adds them.
    bool reach(int raw, TableRow &row) override
    {
        const Scenario &s = m_c.mtScenario.at(raw);
        // s refers into the table, so the condition sees VISIBLE change as the handler adds
        // scenarios; the bound ends the loop if the record never appears.
        for (int tries = 0; !s.VISIBLE && tries < ScenarioLogic::scenarioCount; ++tries)
            m_logic.btnAddRecScenarioClick();
        return (s.VISIBLE && locateRaw(m_c.mtScenario, raw))
            || row.refuse(tt::noFreeSlot(m_c.language()));
    }
    bool isOn() const override { return m_c.mtScenario.current().CHECK; }
    void clickOn() override { m_logic.DBGridEh10CellClick(m_c.mtScenario.recNo(), ScenarioColumn::Check); }

private:
    bool panel(TableRow &row) override
    {
        m_logic.DBGridEh10RowDetailPanelShow();
        // A reference to the logic's live state, so later reads of p show what the handler calls
        // did.
        const ScenarioPanelState &p = m_logic.state().scenario;
        const Language l = m_c.language();
        bool changed = false;
        const auto edit = [&] {
            changed = true;
            return (p.open && p.nameEnabled) || row.refuse(tt::recordOff(l));
        };
        if (row.has(Zones) && p.zoneGroupVisible) {
            std::vector<bool> checked;
            if (!row.zoneList(Zones, m_c.modelSize(), &checked))
                return false;
            for (int z = 0; z < m_c.modelSize(); ++z) {
                // Boxes already as wanted are skipped, so a row that changes nothing passes even
                // where editing is disabled.
                if (checked[size_t(z)] == p.zoneChecked[size_t(z)])
                    continue;
                const qsizetype mark = row.mark();
                if (!edit())
                    return false;
                m_logic.cbNumZoneClick(z + 1, checked[size_t(z)]);
                // The logic may turn the click down, so the box is read back instead of assumed.
                if (p.zoneChecked[size_t(z)] != checked[size_t(z)])
                    return row.refuseSaidValue(mark, Zones);
            }
        }
        if (row.has(Name)) {
            const QString name = row.fieldText(Name, limits::nameLength);
            if (name != p.edNameScenario) {
                if (!edit())
                    return false;
                m_logic.edNameScenarioChange(name);
            }
        }
        if (!changed) {
            m_logic.btnScenarioWriteCancelClick();
            return true;
        }
        const qsizetype mark = row.mark();
        m_logic.btnScenarioWriteOKClick();
        // A panel still open after OK counts as a refusal.
        return !p.open || row.refuseSaid(mark, tt::recordOff(l));
    }

    Configuration &m_c;
    ScenarioLogic m_logic;
};

} // namespace

std::unique_ptr<SectionTable> scenarioTable(Configuration &c, Dialogs &dialogs)
{
    return std::make_unique<ScenarioTable>(c, dialogs);
}

} // namespace olvec
