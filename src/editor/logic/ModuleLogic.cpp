/*
 * Keeps the module section in step with the device table: a slot is shown or hidden through its
 * VISIBLE flag, and adding one also creates its relay outputs in the output table. Cursor moves
 * reach load(), which copies the current device into m_state; the edit handlers change only that
 * copy, and OK checks the serial and writes the copy back. Handlers that alter the tables refresh
 * buttons, flags and panel values themselves, then call notify(). The cursor reaction is silent
 * while the configuration loads, so whoever holds the loading state refreshes the panel
 * afterwards.
 */
#include "ModuleLogic.h"

#include "Dialogs.h"
#include "ZoneOutputModuleTexts.h"
#include "model/Configuration.h"
#include "model/FieldLimits.h"
#include "model/Summary.h"

namespace olvec {

namespace {

int slotIndex(const Configuration &c, int slot)
{
    return c.mtDevice.indexOfId(slot);
}

bool slotVisible(const Configuration &c, int slot)
{
    const int i = slotIndex(c, slot);
    return i >= 0 && c.mtDevice.at(i).VISIBLE;
}

bool anyVisible(const Configuration &c)
{
    return c.mtDevice.indexWhere([](const Device &d) { return d.VISIBLE; }) >= 0;
}

// Counts across the whole table, not just slots 1 and 2, so a visible device with another ID also
// uses up a place.
int assignedCount(const Configuration &c)
{
    int n = 0;
    for (const Device &d : c.mtDevice)
        n += d.VISIBLE ? 1 : 0;
    return n;
}

} // namespace

ModuleLogic::ModuleLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    // The listener captures this, so the destructor has to disconnect it before the object goes.
    m_scrollListener = m_c.mtDevice.onAfterScroll([this] { mtDeviceAfterScroll(); });
    updateButtons();
    if (!m_c.isLoading())
        load();
}

ModuleLogic::~ModuleLogic()
{
    m_c.mtDevice.disconnect(m_scrollListener);
}

void ModuleLogic::notify()
{
    if (changed)
        changed();
}

QString ModuleLogic::applySerialMask(const QString &text)
{
    return limits::serialWithin(text);
}

// Two modules are the most the section assigns, whichever slots a document
// gave them.
void ModuleLogic::updateButtons()
{
    const bool assigned = anyVisible(m_c);
    m_state.addEnabled = assignedCount(m_c) < assignableSlots;
    m_state.deleteEnabled = assigned;
    m_state.detailAvailable = assigned;
    // With no module left there is nothing to show, so an open panel is closed here too.
    if (!assigned)
        m_state.open = false;
}

void ModuleLogic::load()
{
    // A hidden slot counts as no module: the panel gets an empty name, the KAVEN8 type and a blank
    // serial mask instead of the slot's stored values.
    if (!m_c.mtDevice.hasCurrent() || !m_c.mtDevice.current().VISIBLE) {
        m_state.name.clear();
        m_state.type = typeKaven8;
        m_state.serial = applySerialMask(QString());
        return;
    }
    const Device &d = m_c.mtDevice.current();
    m_state.name = d.DEVICENAME;
    m_state.type = d.IDDEVTYPE;
    m_state.serial = applySerialMask(d.DEVADDR);
}

void ModuleLogic::applyEnabled()
{
    // Follows the device's CHECK flag alone: a module that is switched off can be looked at but
    // not edited.
    const bool on = m_c.mtDevice.hasCurrent() && m_c.mtDevice.current().CHECK;
    m_state.nameEnabled = on;
    m_state.serialEnabled = on;
    m_state.buttonsEnabled = on;
}

// The remembered serials are left alone: a read fills them itself, and an
// undo brings back those of its step.
void ModuleLogic::reload()
{
    updateButtons();
    applyEnabled();
    load();
    notify();
}

void ModuleLogic::mtDeviceAfterScroll()
{
    if (m_c.isLoading())
        return;
    load();
    notify();
}

void ModuleLogic::DBGridEh4RowDetailPanelShow()
{
    if (!m_state.detailAvailable || !m_c.mtDevice.hasCurrent())
        return;
    applyEnabled();
    m_state.open = true;
    load();
    notify();
}

void ModuleLogic::deviceCheckColumnClick(int recNo)
{
    // Only a click on another row moves the cursor and reloads the panel; on
    // the edited row the panel keeps what was typed.
    if (recNo != m_c.mtDevice.recNo())
        m_c.mtDevice.setRecNo(recNo);
    DBGridEh4CellClick(checkColumn);
}

void ModuleLogic::DBGridEh4CellClick(const QString &column)
{
    if (column != checkColumn || !m_c.mtDevice.hasCurrent() || !m_c.mtDevice.current().VISIBLE)
        return;
    // The panel is not reloaded after the toggle, so a name or serial typed but not yet confirmed
    // survives it.
    m_c.mtDevice.edit([](Device &d) { d.CHECK = !d.CHECK; });
    applyEnabled();
    notify();
}

void ModuleLogic::addOutputs(int slot)
{
    const Language l = m_c.language();
    for (int relay = 1; relay <= relays; ++relay) {
        // IDs continue after the panel's own outputs: with eight relays, slot 1 gets 8 * 1 + 1 = 9
        // up to 16, and slot 2 gets 17 up to 24.
        const int id = relays * slot + relay;
        // A slot's outputs exist once; a document may have brought them.
        if (m_c.mtOuts.indexOfId(id) >= 0)
            continue;
        Output o;
        o.ID = id;
        o.NAME = QStringLiteral("REL") + QString::number(relay);
        o.NAMEOUTS = summary::moduleOutputName(l, id, relay);
        o.CHECK = false;
        o.IDTYPEOUTS = outputType::usedInScenario;
        o.ZONEOUTS = 0;
        o.TIMEOUTS = 0;
        o.ADDEDZONE = 0;
        o.CHECKZONEC = 0;
        o.OUTSINFO = summary::moduleOutputSummary(l, id, relay);
        o.ZONETYPEC = false;
        o.CHECKOUTS = false;
        // Ties the output to its slot; removing the module finds its outputs by this value.
        o.IDDEV = slot;
        o.NAMEDEV = QStringLiteral("KAVEN8 ") + QString::number(slot);
        m_c.mtOuts.append(o);
    }
}

void ModuleLogic::btnAddRecDeviceClick()
{
    if (!m_state.addEnabled)
        return; // the button is disabled
    {
        // Holds the loading state for this block only, so that locateId() does not run the scroll
        // reaction while the slot is half set up.
        LoadingScope loading(m_c);
        int slot = 0;
        // Takes the lowest slot that exists but is hidden. With slot 1 visible and slot 2 hidden
        // the result is 2; 0 means that none is free and nothing is assigned.
        for (int s = 1; s <= assignableSlots && slot == 0; ++s)
            if (slotIndex(m_c, s) >= 0 && !slotVisible(m_c, s))
                slot = s;
        if (slot != 0) {
            m_c.mtDevice.editAt(slotIndex(m_c, slot), [](Device &d) { d.VISIBLE = true; });
            m_c.mtDevice.locateId(slot);
        }
        updateButtons();
        if (slot != 0 && m_c.mtDevice.current().IDDEVTYPE == typeKaven8)
            addOutputs(slot);
    }
    // The reaction was silent while adding: the panel follows the new slot
    // here, so that OK cannot write the previous module's values into it.
    applyEnabled();
    load();
    notify();
}

void ModuleLogic::btnDelRecDeviceClick()
{
    if (!m_c.mtDevice.hasCurrent() || !m_c.mtDevice.current().VISIBLE)
        return;
    const Language l = m_c.language();
    if (!m_dialogs.question(texts::moduleSection::deleteQuestion(l), texts::moduleSection::deleteCaption(l)))
        return;
    // Taken before first() moves the cursor, since the outputs and the replacement name both need
    // the removed module's ID.
    const int id = m_c.mtDevice.current().ID;
    m_c.mtOuts.removeWhere([id](const Output &o) { return o.IDDEV == id; });
    // The record stays in the table, merely hidden, which is what lets the add button find the
    // slot again.
    m_c.mtDevice.edit([&](Device &d) {
        d.DEVICENAME = texts::moduleSection::removedName(l) + QString::number(id);
        d.VISIBLE = false;
    });
    updateButtons();
    m_c.mtDevice.first(); // the hidden slot left the view; runs the reaction for the module now current
    applyEnabled();
    load();
    notify();
}

void ModuleLogic::btnDevWriteOKClick()
{
    if (!m_c.mtDevice.hasCurrent() || !m_c.mtDevice.current().VISIBLE)
        return;
    const Language l = m_c.language();
    // Missing digits count as zeros: "12" alone becomes "120-000-000", and an untouched mask
    // becomes "000-000-000", which the next check refuses as empty.
    const QString s = applySerialMask(m_state.serial).replace(QLatin1Char(' '), QLatin1Char('0'));
    const int own = m_c.mtDevice.current().ID;
    const auto refuse = [&](const Tr &message) {
        m_dialogs.information(message(l));
        if (serialFocusRequested)
            serialFocusRequested();
    };
    if (s == noSerial) {
        refuse(texts::moduleSection::serialEmpty);
        return;
    }
    // Compares with the serials remembered for the other slots; slot numbers start at 1, the array
    // at 0. The module's own entry is skipped, so confirming an unchanged serial is not refused as
    // a duplicate.
    for (int slot = 1; slot <= assignableSlots; ++slot) {
        if (slot != own && m_c.rememberedSerials[size_t(slot - 1)] == s) {
            refuse(texts::moduleSection::serialMatch);
            return;
        }
    }
    if (own >= 1 && own <= int(m_c.rememberedSerials.size()))
        m_c.rememberedSerials[size_t(own - 1)] = s;
    m_c.mtDevice.edit([&](Device &d) {
        d.DEVICENAME = m_state.name;
        d.IDDEVTYPE = m_state.type;
        d.DEVADDR = s;
        // Comes last because the summary is built from the record with its new name, type and
        // address.
        d.DEVINFO = summary::device(d);
    });
    m_state.serial = s;
    m_state.open = false;
    notify();
}

void ModuleLogic::btnDevWriteCancelClick()
{
    // The typed values stay in m_state, but the next opening of the panel calls load(), which
    // overwrites them from the record.
    m_state.open = false;
    notify();
}

void ModuleLogic::edNameDevChange(const QString &text)
{
    m_state.name = text;
}

void ModuleLogic::medSerialNumModChange(const QString &text)
{
    m_state.serial = applySerialMask(text);
}

} // namespace olvec
