/*
 * Gives each output as a row of text cells and applies a given row to an output by calling the
 * same OutputLogic handlers the detail panel uses. Reading goes straight to the outputs table,
 * while edits go through m_logic, whose panel state is read back to see whether a type or zone
 * change was accepted. Both work on the current record of mtOuts, so reach() has to make the
 * record current before isOn(), clickOn() or panel() is used. A row that changes nothing ends in
 * Cancel, a changed one in OK.
 */
#include "OutputLogic.h"
#include "SectionTable.h"
#include "TableTexts.h"
#include "model/Configuration.h"

namespace olvec {

namespace tt = texts::table;

namespace {

// The order is shared with outputColumns() and with the list cells() returns: a column added or
// moved in one place must be moved in all three.
enum Column { Number, Device, Name, On, Type, Delay, Zones };

const std::vector<TableColumn> &outputColumns()
{
    static const std::vector<TableColumn> cols{
        {"output", tt::output},      {"device", tt::device, true}, {"name", tt::outputName, false, false, true}, {"on", tt::on},
        {"type", tt::outputType},    {"delay", tt::delay},         {"zones", tt::assignedZones},
    };
    return cols;
}

class OutputTable : public SectionTable {
public:
    // Another section may have left a filter on the outputs table, as the scenario section does to
    // list its own outputs. It is dropped here so that the rows and the cursor cover the full
    // table.
    OutputTable(Configuration &c, Dialogs &d) : m_c(c), m_logic(c, d) { m_c.mtOuts.setFiltered(false); }

    const std::vector<TableColumn> &columns() const override { return outputColumns(); }

    // Raw indexes, not view positions: cells() and reach() take them as they are.
    std::vector<int> records() const override
    {
        std::vector<int> out;
        for (int i = 0; i < m_c.mtOuts.size(); ++i)
            out.push_back(i);
        return out;
    }

    QStringList cells(int raw, TableHeader form) const override
    {
        const Output &o = m_c.mtOuts.at(raw);
        return {QString::number(o.ID),
                o.NAMEDEV.str(),
                o.NAMEOUTS.str(),
                flagCell(o.CHECK, form, m_c.language()),
                itemCell(o.IDTYPEOUTS, lookupItems(m_c.mtTypeOuts), form),
                QString::number(o.TIMEOUTS),
                zoneListCell(o.ADDEDZONE, m_c.modelSize())};
    }

    int find(const TableRow &row) const override
    {
        return indexOfNumber(m_c.mtOuts, row.text(Number));
    }

protected:
    int onColumn() const override { return On; }
    bool reach(int raw, TableRow &row) override
    {
        return locateRaw(m_c.mtOuts, raw) || row.refuse(tt::beyondRecords(m_c.language()));
    }
    bool isOn() const override { return m_c.mtOuts.current().CHECK; }
    void clickOn() override { m_logic.outsCheckColumnClick(m_c.mtOuts.recNo()); }

private:
    // Type first, as it decides whether zones are taken; zones before the
    // delay, which only Type C zones show.
    bool panel(TableRow &row) override
    {
        m_logic.DBGridEh3RowDetailPanelShow();
        // A reference to the live state, so a comparison made after a handler call already sees
        // what that handler did.
        const OutputPanelState &s = m_logic.state();
        const Language l = m_c.language();
        bool changed = false;
        // Marks the row as changed even when the edit is then refused. The "record off" text is
        // given only when the name field is disabled; a control disabled for another reason passes
        // no text.
        const auto edit = [&](bool enabled) {
            changed = true;
            return (s.nameEnabled && enabled) || row.refuse(s.nameEnabled ? QString() : tt::recordOff(l));
        };
        int v = 0;
        if (row.has(Type)) {
            if (!row.item(Type, lookupItems(m_c.mtTypeOuts), &v))
                return false;
            if (v != s.type) {
                const qsizetype mark = row.mark();
                if (!edit(true))
                    return row.refuseSaidValue(mark, Type);
                m_logic.rgTypeOutsClick(v);
                // The handler may decline the type, so the value it left in the panel decides
                // whether the row goes on.
                if (s.type != v)
                    return row.refuseSaidValue(mark, Type);
            }
        }
        // Tested after the type was applied: a type that hides the zone group makes the row's zone
        // cell irrelevant.
        if (row.has(Zones) && s.zonesVisible) {
            std::vector<bool> checked;
            if (!row.zoneList(Zones, m_c.modelSize(), &checked))
                return false;
            for (int z = 0; z < m_c.modelSize(); ++z) {
                // Only boxes that differ are clicked, because a click can write Type C marks at
                // once. Index z stands for zone z + 1.
                if (checked[size_t(z)] == s.zoneChecked[size_t(z)])
                    continue;
                const qsizetype mark = row.mark();
                if (!edit(true))
                    return row.refuseSaidValue(mark, Zones);
                m_logic.cbAddedZoneClick(z + 1, checked[size_t(z)]);
                if (s.zoneChecked[size_t(z)] != checked[size_t(z)])
                    return row.refuseSaidValue(mark, Zones);
            }
        }
        if (row.has(Delay) && s.delayVisible) {
            if (!row.number(Delay, &v))
                return false;
            const int held = limits::outputDelay.held(v);
            // An altered delay does not fail the row: the value really taken is noted and used
            // from here on.
            if (held != v)
                row.noteTaken(Delay, QString::number(held));
            if (held != s.delay) {
                const qsizetype mark = row.mark();
                if (!edit(s.delayEnabled))
                    return row.refuseSaidValue(mark, Delay);
                m_logic.udTimeOutsChange(held);
            }
        }
        if (row.has(Name)) {
            const QString name = row.fieldText(Name, limits::nameLength);
            if (name != s.name) {
                if (!edit(true))
                    return false;
                m_logic.edNameOutsChange(name);
            }
        }
        if (!changed) {
            m_logic.btnOutsWriteCancelClick();
            return true;
        }
        m_logic.btnOutsWriteOKClick();
        return true;
    }

    Configuration &m_c;
    OutputLogic m_logic;
};

} // namespace

std::unique_ptr<SectionTable> outputTable(Configuration &c, Dialogs &dialogs)
{
    return std::make_unique<OutputTable>(c, dialogs);
}

} // namespace olvec
