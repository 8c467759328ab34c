/*
 * Edits the outputs through a detail panel and keeps two views of one assignment equal: the zones
 * in an output's ADDEDZONE and the outputs in a zone's BUSYOUT. load() copies the current output
 * into m_state, the controls change that copy, and OK writes it to both tables and rebuilds the
 * summary text. Type C marks are the exception: a ticked box writes CHECKZONEC at once, and the
 * m_marked fields remember how to take that back. They cover one output at a time and must be
 * cleared once the marks are confirmed or the data is replaced.
 */
#include "OutputLogic.h"

#include "Dialogs.h"
#include "ZoneOutputModuleTexts.h"
#include "document/CrossReferences.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

#include <QStringList>

#include <algorithm>

namespace olvec {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Yields 0 for an index outside 0 to 31, so that setting or clearing such a bit changes nothing
// and no undefined shift takes place. The unsigned 1 keeps index 31 valid.
int bit(int index)
{
    return index >= 0 && index < 32 ? int(1u << index) : 0;
}

// Bit of output `id` in a zone's BUSYOUT (none for numbers past 32).
int outputBit(int id)
{
    // Output numbers start at 1, bits at 0: output 3 has bit 2, value 4.
    return bit(id - 1);
}

bool isPanelRelay(int id)
{
    return id >= 3 && id <= 8;
}

bool isSiren(int id)
{
    return id == 1 || id == 2;
}

// Outputs 9 and above belong to modules: a zone's BUSYOUT has no bit for them.
bool hasZoneBoxes(int id)
{
    return id < 9;
}

bool anyModuleOutput(const Configuration &c)
{
    return c.mtOuts.indexWhere([](const Output &o) { return o.IDDEV != 0; }) >= 0;
}

} // namespace

OutputLogic::OutputLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    const size_t n = size_t(m_c.modelSize());
    // Both lists get one entry per zone of the model before load() runs, since load() and
    // applyEnabled() index them without a check.
    m_state.zoneChecked.assign(n, false);
    m_state.zoneEnabled.assign(n, false);
    m_state.groupedByModule = anyModuleOutput(m_c);
    m_scrollListener = m_c.mtOuts.onAfterScroll([this] { mtOutsAfterScroll(); });
    // Turns grouping on when a change reported with a negative index leaves a module output in the
    // table. Nothing here turns it off again, so the flag stays set after the last module is
    // removed.
    m_changeListener = m_c.mtOuts.onChanged([this](int index) {
        if (index < 0 && !m_state.groupedByModule && anyModuleOutput(m_c)) {
            m_state.groupedByModule = true;
            notify();
        }
    });
    if (!m_c.isLoading() && m_c.mtOuts.hasCurrent())
        load();
}

OutputLogic::~OutputLogic()
{
    m_c.mtOuts.disconnect(m_scrollListener);
    m_c.mtOuts.disconnect(m_changeListener);
}

void OutputLogic::notify()
{
    if (changed)
        changed();
}

void OutputLogic::groupByModule()
{
    m_state.groupedByModule = true;
    notify();
}

// A ticked box writes its zone's Type C mark at once. Unless OK confirms
// the assignment, the mark is taken back when the panel is cancelled or
// reloaded, so that CHECKZONEC never names a zone the output does not have.
void OutputLogic::revertUnconfirmedMarks()
{
    if (m_markedBits == 0)
        return;
    const int id = m_markedOutput;
    const int bits = m_markedBits;
    const int before = m_markedBefore;
    // Cleared before the edit below, so that a reaction to it that comes back here finds nothing
    // left to revert.
    m_markedOutput = m_markedBits = m_markedBefore = 0;
    // Looked up by ID because the cursor may already stand on another output; if the output is
    // gone, there is nothing to restore.
    const int i = m_c.mtOuts.indexOfId(id);
    // Only the touched zones go back to their earlier value. With CHECKZONEC 7, touched bits 6 and
    // earlier bits 2, the result is (7 & ~6) | 2 = 3.
    if (i >= 0)
        m_c.mtOuts.editAt(i, [&](Output &r) { r.CHECKZONEC = (r.CHECKZONEC & ~bits) | before; });
}

void OutputLogic::load()
{
    // Must come first: the delay's visibility, set at the end of this method, depends on the
    // CHECKZONEC that the revert restores.
    revertUnconfirmedMarks();
    if (!m_c.mtOuts.hasCurrent())
        return;
    const Output &o = m_c.mtOuts.current();
    m_state.name = o.NAMEOUTS;
    // Clamped because the type later serves as an index and a document may hold a value outside
    // the list.
    m_state.type = std::clamp(o.IDTYPEOUTS, 0, typeScenario);
    m_state.delay = std::clamp(o.TIMEOUTS, 0, delayMax);
    for (int z = 0; z < m_c.modelSize(); ++z)
        m_state.zoneChecked[size_t(z)] = (o.ADDEDZONE & bit(z)) != 0;
    applyTypeVisibility();
}

void OutputLogic::applyTypeVisibility()
{
    const int marks = m_c.mtOuts.hasCurrent() ? m_c.mtOuts.current().CHECKZONEC : 0;
    m_state.zonesVisible = m_state.type != typeScenario;
    // The delay belongs to Type C verification, so it shows only while at least one zone is
    // marked.
    m_state.delayVisible = m_state.type != typeScenario && marks != 0;
}

void OutputLogic::applyEnabled(const Output &o, bool checkScenarioSelection)
{
    const bool on = o.CHECK;
    m_state.nameEnabled = on;
    // Only relays 3 to 8 offer a choice of type. When the panel opens, an output used in a
    // scenario also has its type locked; the call after a click on the check column skips that
    // test.
    m_state.typeEnabled = on && isPanelRelay(o.ID) && !(checkScenarioSelection && o.CHECKOUTS);
    m_state.delayEnabled = on && hasZoneBoxes(o.ID);
    for (int z = 0; z < m_c.modelSize(); ++z) {
        const bool zoneOn = z < m_c.mtZone.size() && m_c.mtZone.at(z).CHECK;
        m_state.zoneEnabled[size_t(z)] = on && hasZoneBoxes(o.ID) && zoneOn;
    }
    m_state.buttonsEnabled = on;
    // One flag per type in list order: item 1 belongs to sirens 1 and 2, items 0, 2 and 3 to
    // relays 3 to 8. Module outputs get none.
    m_state.typeItemEnabled = {isPanelRelay(o.ID), isSiren(o.ID), isPanelRelay(o.ID), isPanelRelay(o.ID)};
}

void OutputLogic::reload()
{
    // Forgotten rather than reverted: the tables now hold other data, and load() would otherwise
    // write the old marks into it.
    m_markedOutput = m_markedBits = m_markedBefore = 0;
    alignOutputZones(m_c, SummarySource::Editor);
    m_state.groupedByModule = true;
    load();
    notify();
}

void OutputLogic::mtOutsAfterScroll()
{
    if (m_c.isLoading())
        return;
    load();
    notify();
}

void OutputLogic::DBGridEh3RowDetailPanelShow()
{
    if (!m_c.mtOuts.hasCurrent())
        return;
    applyEnabled(m_c.mtOuts.current(), true);
    m_state.open = true;
    load();
    notify();
}

void OutputLogic::outsCheckColumnClick(int recNo)
{
    m_c.mtOuts.setRecNo(recNo);
    DBGridEh3CellClick(checkColumn);
}

void OutputLogic::DBGridEh3CellClick(const QString &column)
{
    if (column != checkColumn || !m_c.mtOuts.hasCurrent())
        return;
    const Output &o = m_c.mtOuts.current();
    const Language l = m_c.language();
    // Both refusals concern switching off only; an output that is off can be switched on whatever
    // it holds.
    if (o.CHECK && o.CHECKOUTS) {
        m_dialogs.information(texts::outputSection::usedInScenarios(l));
        return;
    }
    if (o.CHECK && o.ADDEDZONE != 0) {
        m_dialogs.information(texts::outputSection::zonesAssigned(l));
        return;
    }
    m_c.mtOuts.edit([](Output &r) { r.CHECK = !r.CHECK; });
    applyEnabled(m_c.mtOuts.current(), false);
    load();
    // Built after load(), because summary() takes its zone list from the boxes in m_state, which
    // must match this output first.
    const QString info = summary(!m_c.mtOuts.current().CHECK);
    m_c.mtOuts.edit([&](Output &r) { r.OUTSINFO = info; });
    notify();
}

void OutputLogic::rgTypeOutsClick(int type)
{
    if (type < 0 || type > typeScenario || !m_state.typeEnabled || !m_state.typeItemEnabled[size_t(type)])
        return;
    m_state.type = type;
    applyTypeVisibility();
    notify();
}

void OutputLogic::cbAddedZoneClick(int zone, bool checked)
{
    if (zone < 1 || zone > m_c.modelSize() || !m_c.mtOuts.hasCurrent() || !m_state.zoneEnabled[size_t(zone - 1)])
        return;
    m_state.zoneChecked[size_t(zone - 1)] = checked;
    const Zone &z = m_c.mtZone.at(zone - 1);
    if (hasTypeCVerification(z)) {
        const Output &o = m_c.mtOuts.current();
        const int b = bit(zone - 1);
        // Only one output can have unconfirmed marks, so those of another are taken back before
        // this one is tracked.
        if (m_markedOutput != o.ID) {
            revertUnconfirmedMarks();
            m_markedOutput = o.ID;
        }
        // The earlier mark is kept at the first click on a zone only. If zone 3 was marked (bit
        // value 4) and is cleared and ticked again, m_markedBefore still holds 4 and Cancel
        // restores it.
        if (!(m_markedBits & b)) {
            m_markedBits |= b;
            m_markedBefore |= o.CHECKZONEC & b;
        }
        m_c.mtOuts.edit([&](Output &r) {
            if (checked)
                r.CHECKZONEC |= b;
            else
                r.CHECKZONEC &= ~b;
        });
    }
    m_state.delayVisible = m_c.mtOuts.current().CHECKZONEC != 0;
    notify();
}

void OutputLogic::edNameOutsChange(const QString &text)
{
    m_state.name = text;
}

void OutputLogic::udTimeOutsChange(int minutes)
{
    m_state.delay = std::clamp(minutes, 0, delayMax);
}

void OutputLogic::btnOutsWriteOKClick()
{
    if (!m_c.mtOuts.hasCurrent())
        return;
    // The marks of ticked boxes become part of the confirmed assignment.
    m_markedOutput = m_markedBits = m_markedBefore = 0;

    const int id = m_c.mtOuts.current().ID;
    // The output's bit in the zones' BUSYOUT. Assigning zone 5 to output 3 sets 16 in the output's
    // ADDEDZONE and 4 in the zone's BUSYOUT.
    const int k = outputBit(id);
    for (int z = 0; z < m_c.modelSize() && z < m_c.mtZone.size(); ++z) {
        const int b = bit(z);
        const Zone &zone = m_c.mtZone.at(z);
        if (m_state.zoneChecked[size_t(z)]) {
            const bool typeC = hasTypeCVerification(zone);
            m_c.mtOuts.edit([&](Output &r) {
                r.ADDEDZONE |= b;
                if (typeC)
                    r.CHECKZONEC |= b;
            });
            m_c.mtZone.editAt(z, [k](Zone &r) { r.BUSYOUT |= k; });
        } else {
            m_c.mtZone.editAt(z, [k](Zone &r) { r.BUSYOUT &= ~k; });
            m_c.mtOuts.edit([b](Output &r) { r.ADDEDZONE &= ~b; });
        }
    }
    // Zones the model does not have (a smaller model's defaults, a
    // document) have no box to clear them with: they are dropped here.
    const int modelZones = m_c.zoneMask();
    m_c.mtOuts.edit([modelZones](Output &r) {
        r.ADDEDZONE &= modelZones;
        r.CHECKZONEC &= modelZones;
    });

    // A name of blanks alone counts as empty and is replaced by the default text with the output
    // number.
    if (m_state.name.trimmed().isEmpty())
        m_state.name = texts::outputSection::defaultName(m_c.language()) + QString::number(id);
    m_c.mtOuts.edit([&](Output &r) {
        r.NAMEOUTS = m_state.name;
        r.IDTYPEOUTS = m_state.type;
        r.TIMEOUTS = m_state.delay;
    });

    // Asked after the type has been stored, since the answer depends on the current record. An
    // output that takes no zones loses them on both sides, and the loop covers the whole zone
    // table, not just the model's zones.
    if (!takesZones(m_c.mtOuts.current())) {
        m_c.mtOuts.edit([](Output &r) {
            r.ADDEDZONE = 0;
            r.CHECKZONEC = 0;
        });
        for (int z = 0; z < m_c.mtZone.size(); ++z)
            if (m_c.mtZone.at(z).BUSYOUT & k)
                m_c.mtZone.editAt(z, [k](Zone &r) { r.BUSYOUT &= ~k; });
    }

    // summary() reads the stored name, type, delay and marks, so it has to follow the writes
    // above.
    const QString info = summary(false);
    m_c.mtOuts.edit([&](Output &r) { r.OUTSINFO = info; });

    // An output driven by zones is of no use without any.
    if (m_state.type != typeScenario && m_c.mtOuts.current().ADDEDZONE == 0)
        m_c.mtOuts.edit([](Output &r) { r.CHECK = false; });

    m_state.open = false;
    notify();
}

void OutputLogic::btnOutsWriteCancelClick()
{
    // Reverting precedes applyTypeVisibility(), which decides from CHECKZONEC whether the delay
    // shows.
    revertUnconfirmedMarks();
    m_state.open = false;
    applyTypeVisibility();
    notify();
}

// Mixes two sources: name, type, delay and marks come from the current record, the zone numbers
// from the ticked boxes in m_state. Callers therefore need both up to date. With zones 1 and 4
// ticked the list reads "1,4"; a switched-off output gets just its name and the "not used" text.
QString OutputLogic::summary(bool switchedOff) const
{
    const Output &o = m_c.mtOuts.current();
    const Language l = m_c.language();
    if (switchedOff)
        return o.NAMEOUTS.str() + crlf + texts::notUsed(l);
    QString s = o.NAMEOUTS.str() + crlf + QLatin1Char(' ') + m_c.NAMETYPEOUTS(o);
    if (o.ADDEDZONE == 0)
        return s;
    if (o.CHECKZONEC != 0)
        s += texts::phOutputDelay(l) + QString::number(o.TIMEOUTS) + texts::phMinutes(l);
    QStringList zones;
    for (int z = 0; z < m_c.modelSize(); ++z)
        if (m_state.zoneChecked[size_t(z)])
            zones << QString::number(z + 1);
    if (!zones.isEmpty() && o.IDTYPEOUTS != typeScenario)
        s += texts::phAssignedZonesEditor(l) + zones.join(QLatin1Char(','));
    return s;
}

void OutputLogic::enterSection()
{
    m_c.mtOuts.disableControls();
    m_c.mtOuts.setFiltered(false);
    // Aligned before load(), so that the panel takes over the corrected zones and marks. The
    // display stays suspended until the cursor is on the first output.
    alignOutputZones(m_c, SummarySource::Editor);
    m_c.mtOuts.first();
    m_c.mtOuts.enableControls();
    load();
    m_state.open = false;
    notify();
}

} // namespace olvec
