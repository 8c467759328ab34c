/*
 * Presents the zones of a configuration as rows of text cells and takes edited rows back through
 * ZoneLogic, so that a table edit goes through the handlers of the zone panel. Reading goes from
 * the zone records through cells(). For writing, panel() opens the logic's panel on the current
 * record, replays the cells that differ as control changes and then confirms. isOn() and clickOn()
 * also work on the current record, so reach() has to come before them.
 */
#include "SectionTable.h"
#include "TableTexts.h"
#include "ZoneLogic.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

namespace olvec {

namespace tt = texts::table;

namespace {

// The order matches the list in zoneColumns() and the values built in cells(); a column added or
// moved has to change in all three, as rows are read by these numbers.
enum Column { Number, Name, On, Type, Verification, Time, Input, Adjacent };

const std::vector<TableColumn> &zoneColumns()
{
    static const std::vector<TableColumn> cols{
        {"zone", tt::zone},         {"name", tt::zoneName, false, false, true},      {"on", tt::on},
        {"type", tt::zoneType},     {"verification", tt::verification},
        {"time", tt::verificationTime}, {"input", tt::inputType}, {"adjacent", tt::adjacentZone},
    };
    return cols;
}

class ZoneTable : public SectionTable {
public:
    ZoneTable(Configuration &c, Dialogs &d) : m_c(c), m_logic(c, d) {}

    const std::vector<TableColumn> &columns() const override { return zoneColumns(); }

    std::vector<int> records() const override
    {
        // Holds positions in mtZone, not zone numbers. Records numbered outside 1 to modelSize()
        // are left out: with a model size of 8, a zone numbered 9 is not listed.
        std::vector<int> out;
        for (int i = 0; i < m_c.mtZone.size(); ++i)
            if (m_c.mtZone.at(i).ID >= 1 && m_c.mtZone.at(i).ID <= m_c.modelSize())
                out.push_back(i);
        return out;
    }

    QStringList cells(int raw, TableHeader form) const override
    {
        const Zone &z = m_c.mtZone.at(raw);
        const Language l = m_c.language();
        // CONZONE counts from 0 while zones are shown from 1: a held 4 appears as 5. A value
        // outside 0 to modelSize() - 1 gives an empty cell.
        const bool adjacent = z.CONZONE >= 0 && z.CONZONE < m_c.modelSize();
        return {QString::number(z.ID),
                z.NAMEZONE.str(),
                flagCell(z.CHECK, form, l),
                itemCell(z.IDTYPEZONE, lookupItems(m_c.mtTypeZone), form),
                itemCell(z.IDVER, lookupItems(m_c.mtTypeVer), form),
                QString::number(z.TIMEVER),
                itemCell(z.IDINPUT, inputKindItems(l), form),
                adjacent ? QString::number(z.CONZONE + 1) : QString()};
    }

    int find(const TableRow &row) const override
    {
        return indexOfNumber(m_c.mtZone, row.text(Number));
    }

protected:
    int onColumn() const override { return On; }
    bool reach(int raw, TableRow &row) override
    {
        return locateRaw(m_c.mtZone, raw) || row.refuse(tt::beyondRecords(m_c.language()));
    }
    bool isOn() const override { return m_c.mtZone.current().CHECK; }
    void clickOn() override { m_logic.zoneCheckColumnClick(m_c.mtZone.recNo()); }

private:
    // The detail panel, as the person fills it: type first, as it decides
    // which of the other controls are shown; hidden controls are left alone.
    bool panel(TableRow &row) override
    {
        m_logic.DBGridEh2RowDetailPanelShow();
        // Held by reference: the checks below read it again after a change call to see whether the
        // logic took the value, and refuse the row if it did not.
        const ZonePanelState &s = m_logic.state();
        const Language l = m_c.language();
        bool changed = false;
        // Called before a change is passed on. It marks the row as changed and refuses it when the
        // name field is disabled, which is how the state tells that the record is off.
        const auto edit = [&] {
            changed = true;
            return s.nameEnabled || row.refuse(tt::recordOff(l));
        };
        int v = 0;
        if (row.has(Type)) {
            if (!row.item(Type, lookupItems(m_c.mtTypeZone), &v))
                return false;
            if (v != s.type) {
                const qsizetype mark = row.mark();
                if (!edit())
                    return false;
                m_logic.cbTypeZoneChange(v);
                if (s.type != v)
                    return row.refuseSaidValue(mark, Type);
            }
        }
        if (row.has(Verification) && s.verificationVisible) {
            if (!row.item(Verification, lookupItems(m_c.mtTypeVer), &v))
                return false;
            if (v != s.verification) {
                const qsizetype mark = row.mark();
                if (!edit())
                    return false;
                m_logic.cbTypeVerZoneChange(v);
                if (s.verification != v)
                    return row.refuseSaidValue(mark, Verification);
            }
        }
        if (row.has(Adjacent) && s.adjacentVisible) {
            int n = 0;
            // The cell holds the zone number from 1, the logic takes it from 0: a cell of 5 is
            // passed on as 4. An empty cell is refused.
            if (row.text(Adjacent).isEmpty() || !row.number(Adjacent, &n))
                return row.refuseValue(Adjacent);
            if (n - 1 != s.adjacent) {
                const qsizetype mark = row.mark();
                if (!edit())
                    return false;
                m_logic.rgConZoneClick(n - 1);
                if (s.adjacent != n - 1)
                    return row.refuseSaidValue(mark, Adjacent);
            }
        }
        if (row.has(Time) && s.timeVisible) {
            if (!row.number(Time, &v))
                return false;
            // A time out of range is not refused: the held value is used instead and noted on the
            // row. It is this value that is compared with the state, so a time brought back to the
            // present one causes no change.
            const int held = limits::verificationTime.held(v);
            if (held != v)
                row.noteTaken(Time, QString::number(held));
            if (held != s.time) {
                if (!edit())
                    return false;
                m_logic.udTimeVerChange(held);
            }
        }
        if (row.has(Input) && s.inputVisible) {
            if (!row.item(Input, inputKindItems(l), &v))
                return false;
            if (v != s.input) {
                if (!edit())
                    return false;
                m_logic.cbTypeInputChange(v);
            }
        }
        if (row.has(Name)) {
            const QString name = row.fieldText(Name, limits::nameLength);
            if (name != s.name) {
                if (!edit())
                    return false;
                m_logic.edNameZoneChange(name);
            }
        }
        if (!changed) {
            m_logic.btnZoneWriteCancelClick();
            return true;
        }
        const qsizetype mark = row.mark();
        m_logic.btnZoneWriteOKClick();
        // A panel still open after OK means that the logic did not accept the write, so the row is
        // refused.
        return !s.open || row.refuseSaid(mark, tt::recordOff(l));
    }

    Configuration &m_c;
    ZoneLogic m_logic;
};

} // namespace

std::unique_ptr<SectionTable> zoneTable(Configuration &c, Dialogs &dialogs)
{
    return std::make_unique<ZoneTable>(c, dialogs);
}

} // namespace olvec
