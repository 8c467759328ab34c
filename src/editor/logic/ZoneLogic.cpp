/*
 * Keeps the unsaved choices of the zone detail panel and writes them to the current zone record on
 * OK. Opening the panel or moving the cursor loads the record into m_state; the control handlers
 * then change only that state, while a click in the "On" column edits the record at once. OK
 * compares the stored zone with the chosen one to move the marks held by other zones and by
 * outputs, and only then overwrites the record. Marks are bit masks with one bit per zone index,
 * and a zone's index is its ID minus 1.
 */
#include "ZoneLogic.h"

#include "Dialogs.h"
#include "ZoneOutputModuleTexts.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

#include <QStringList>

#include <algorithm>

namespace olvec {

namespace {

constexpr int typeManual = zoneType::manualCallPoints;
constexpr int typeAutomatic = zoneType::automaticDetectors;
constexpr int typeInput = zoneType::technicalInput;
constexpr int verA = verification::typeA;
constexpr int verB = verification::typeB;
constexpr int verC = verification::typeC;

const QString crlf = QStringLiteral("\r\n");

int bit(int index)
{
    // The unsigned shift keeps index 31 valid. An index outside 0..31 gives 0, which changes
    // nothing when it is set in or cleared from a mask.
    return index >= 0 && index < 32 ? int(1u << index) : 0;
}

bool isTypeC(int type, int verification)
{
    // The type has to be tested too, because a zone switched to technical input keeps its
    // verification value.
    return type == typeAutomatic && verification == verC;
}

// The zone whose BUSYZONE carries this zone's mark: an automatic Type B
// zone marks its adjacent zone unless that is the zone itself.
int adjacentLink(int zoneIndex, int type, int verification, int adjacent, int modelSize)
{
    // With zone index 0 as automatic Type B and adjacent 2, the result is 2, and zone 2 then
    // carries bit 0 (value 1) in BUSYZONE.
    if (type != typeAutomatic || verification != verB)
        return -1;
    if (adjacent < 0 || adjacent >= modelSize || adjacent == zoneIndex)
        return -1;
    return adjacent;
}

// "1, 3": the scenarios whose bit is set.
QString scenarioList(int mask)
{
    QStringList items;
    for (int i = 0; i < 32; ++i)
        if (mask & bit(i))
            items << QString::number(i + 1);
    return items.join(QStringLiteral(", "));
}

// Builds the text kept in ZNEINFO: name, line break, type, then details by type. Only Type A and B
// add the time and the adjacent zone, whose index is shown as a number, so index 2 reads as 3. The
// last flag decides whether an automatic zone without verification says so.
QString zoneSummary(const Configuration &c, const QString &name, int type, int verification, int time,
                    int adjacent, int input, bool verificationNoneShown)
{
    const Language l = c.language();
    QString s = name + crlf + QLatin1Char(' ') + c.mtTypeZone.name(type);
    if (type == typeAutomatic) {
        if (verification != 0 || verificationNoneShown)
            s += QStringLiteral(", ") + c.mtTypeVer.name(verification);
        if (verification == verA || verification == verB) {
            s += texts::phVerification(l) + QString::number(time) + texts::phMinutes(l);
            s += texts::phAdjacentZone(l) + QString::number(adjacent + 1);
        }
    } else if (type == typeInput) {
        s += texts::phInput(l);
        if (input >= 0 && input < int(texts::inputKinds.size()))
            s += texts::inputKinds[size_t(input)](l);
    }
    return s;
}

} // namespace

ZoneLogic::ZoneLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    const int n = m_c.modelSize();
    m_state.adjacentItems = adjacentZoneItems(m_c.language(), n);
    // One flag per zone of the model. applyAdjacentItems() and rgConZoneClick() index it up to
    // modelSize(), so the size must stay the same for the life of this object.
    m_state.adjacentItemEnabled.assign(size_t(n), false);
    m_scrollListener = m_c.mtZone.onAfterScroll([this] { mtZoneAfterScroll(); });
    if (!m_c.isLoading() && m_c.mtZone.hasCurrent())
        load();
}

ZoneLogic::~ZoneLogic()
{
    // The listener captures this, so it must be gone before the object is.
    m_c.mtZone.disconnect(m_scrollListener);
}

void ZoneLogic::notify()
{
    // Calling an empty std::function throws, so the callback may be left unset.
    if (changed)
        changed();
}

// Copies the record into the panel values and drops unsaved choices. The enabled flags and open
// are left alone; they are set when the panel is shown or the zone is switched.
void ZoneLogic::load()
{
    if (!m_c.mtZone.hasCurrent())
        return;
    const Zone &z = m_c.mtZone.current();
    m_state.name = z.NAMEZONE;
    m_state.type = z.IDTYPEZONE;
    m_state.input = z.IDINPUT;
    m_state.verification = z.IDVER;
    m_state.time = std::clamp(z.TIMEVER, timeMin, timeMax);
    // An adjacent zone outside the model counts as none, so later code can take a non-negative
    // value as a valid index.
    m_state.adjacent = z.CONZONE >= 0 && z.CONZONE < m_c.modelSize() ? z.CONZONE : -1;
    applyVisibility();
}

void ZoneLogic::applyVisibility()
{
    const bool automatic = m_state.type == typeAutomatic;
    const int v = m_state.verification;
    m_state.verificationVisible = automatic;
    // The verification value can outlive a change of type, hence the test for automatic.
    m_state.timeVisible = automatic && (v == verA || v == verB);
    m_state.inputVisible = m_state.type == typeInput;
    m_state.adjacentVisible = automatic && (v == verA || v == verB || v == verC);
}

// Type B offers every zone that is on, Type C every other zone that is on.
// Type A has no choice: its items are disabled where the caller says so.
void ZoneLogic::applyAdjacentItems(int verification, bool typeAFreezes)
{
    // Without a current zone this is -1, which matches no item, so none is left out for Type C.
    const int self = m_c.mtZone.hasCurrent() ? m_c.mtZone.current().ID - 1 : -1;
    const int n = m_c.modelSize();
    for (int z = 0; z < n; ++z) {
        // The model may have more zones than the table has rows; the surplus items count as off.
        const bool on = z < m_c.mtZone.size() && m_c.mtZone.at(z).CHECK;
        if (verification == verB)
            m_state.adjacentItemEnabled[size_t(z)] = on;
        else if (verification == verC)
            m_state.adjacentItemEnabled[size_t(z)] = on && z != self;
        else if (verification == verA && typeAFreezes)
            m_state.adjacentItemEnabled[size_t(z)] = false;
    }
}

void ZoneLogic::reload()
{
    const int n = m_c.modelSize();
    // The marks are first collected in full, then compared, so that only records whose mask is
    // wrong are edited. If zones 0 and 3 are both Type B with adjacent 1, zone 1 gets 1 | 8 = 9.
    std::vector<int> marks(size_t(m_c.mtZone.size()), 0);
    for (int i = 0; i < m_c.mtZone.size(); ++i) {
        const Zone &z = m_c.mtZone.at(i);
        const int x = adjacentLink(i, z.IDTYPEZONE, z.IDVER, z.CONZONE, n);
        if (x >= 0 && x < int(marks.size()))
            marks[size_t(x)] |= bit(i);
    }
    for (int i = 0; i < m_c.mtZone.size(); ++i)
        if (m_c.mtZone.at(i).BUSYZONE != marks[size_t(i)])
            m_c.mtZone.editAt(i, [&](Zone &r) { r.BUSYZONE = marks[size_t(i)]; });
    load();
    notify();
}

void ZoneLogic::mtZoneAfterScroll()
{
    // During a load the records are still in flux; reload() brings the panel up to date
    // afterwards.
    if (m_c.isLoading())
        return;
    load();
    notify();
}

void ZoneLogic::DBGridEh2RowDetailPanelShow()
{
    if (!m_c.mtZone.hasCurrent())
        return;
    // Load first, so that the items follow the verification the panel shows
    // rather than a choice left over from a cancelled edit.
    load();
    const bool on = m_c.mtZone.current().CHECK;
    const int v = m_state.verification;
    m_state.open = true;
    m_state.nameEnabled = on;
    m_state.typeEnabled = on;
    m_state.inputEnabled = on;
    // Type A uses the zone itself, so there the whole group is disabled and applyAdjacentItems()
    // can leave its items as they were.
    m_state.adjacentEnabled = on && (v == verB || v == verC);
    applyAdjacentItems(v, false);
    m_state.verificationEnabled = on;
    m_state.timeEnabled = on;
    m_state.buttonsEnabled = on;
    notify();
}

void ZoneLogic::zoneCheckColumnClick(int recNo)
{
    // Only a click on another row moves the cursor and reloads the panel; on
    // the edited row the panel keeps its unsaved choices.
    if (recNo != m_c.mtZone.recNo())
        m_c.mtZone.setRecNo(recNo);
    DBGridEh2CellClick(checkColumn);
}

void ZoneLogic::DBGridEh2CellClick(const QString &column)
{
    if (column != checkColumn || !m_c.mtZone.hasCurrent())
        return;
    const Zone &z = m_c.mtZone.current();
    // A zone in use cannot be switched off. Only the first reason found is told, in the order
    // outputs, scenarios, adjacent zones. Switching on is not restricted.
    if (z.CHECK && (z.BUSYOUT != 0 || z.BUSYSCENARIO != 0 || z.BUSYZONE != 0)) {
        const Language l = m_c.language();
        if (z.BUSYOUT != 0)
            m_dialogs.information(texts::zoneSection::busyOutputs(l));
        else if (z.BUSYSCENARIO != 0)
            m_dialogs.information(texts::zoneSection::busyScenarios(l));
        else
            m_dialogs.information(texts::zoneSection::busyAdjacent(l));
        return;
    }
    m_c.mtZone.edit([](Zone &r) { r.CHECK = !r.CHECK; });
    const bool on = m_c.mtZone.current().CHECK;
    m_state.nameEnabled = on;
    m_state.typeEnabled = on;
    m_state.inputEnabled = on;
    m_state.verificationEnabled = on;
    // Unlike on opening the panel, the group is enabled whatever the verification is; for Type A
    // it is the items that are disabled, by passing true below.
    m_state.adjacentEnabled = on;
    if (on)
        applyAdjacentItems(m_state.verification, true);
    m_state.timeEnabled = on;
    m_state.buttonsEnabled = on;
    // Needs the record after the toggle, hence a second edit. It describes the stored zone, not
    // the unsaved choices in the panel.
    const QString info = switchSummary();
    m_c.mtZone.edit([&](Zone &r) { r.ZNEINFO = info; });
    notify();
}

QString ZoneLogic::switchSummary() const
{
    const Zone &z = m_c.mtZone.current();
    if (!z.CHECK)
        return z.NAMEZONE.str() + crlf + texts::notUsed(m_c.language());
    return zoneSummary(m_c, z.NAMEZONE, z.IDTYPEZONE, z.IDVER, z.TIMEVER, z.CONZONE, z.IDINPUT, false);
}

QString ZoneLogic::okSummary() const
{
    const Zone &z = m_c.mtZone.current();
    return zoneSummary(m_c, z.NAMEZONE, z.IDTYPEZONE, z.IDVER, z.TIMEVER, z.CONZONE, z.IDINPUT, true);
}

void ZoneLogic::cbTypeZoneChange(int type)
{
    if (!m_c.mtZone.hasCurrent() || type < typeManual || type > typeInput)
        return;
    const Zone &z = m_c.mtZone.current();
    m_state.type = type;
    // Scenarios that use the zone forbid technical input outright; for the other types the user is
    // asked. Either way the stored type comes back on a refusal, and notify() makes the control
    // show it.
    if (z.BUSYSCENARIO != 0 && type != z.IDTYPEZONE) {
        const Language l = m_c.language();
        const QString list = scenarioList(z.BUSYSCENARIO);
        if (type == typeInput) {
            m_dialogs.information(texts::zoneSection::typeChangeRefused(l) + list);
            m_state.type = z.IDTYPEZONE;
            notify();
            return;
        }
        const QString text = texts::zoneSection::typeChangeUsedIn(l) + list + crlf + texts::zoneSection::typeChangeQuestion(l);
        if (!m_dialogs.warningQuestion(text))
            m_state.type = z.IDTYPEZONE;
    }
    // Tests the state and not the argument, since a declined question has put the stored type
    // back. A manual zone has no verification, so its settings return to defaults with the zone
    // itself as adjacent.
    if (m_state.type == typeManual) {
        m_state.verification = 0;
        m_state.time = timeMin;
        m_state.adjacent = z.ID - 1;
    }
    applyVisibility();
    notify();
}

void ZoneLogic::cbTypeVerZoneChange(int verification)
{
    if (!m_c.mtZone.hasCurrent() || verification < 0 || verification > verC)
        return;
    const int self = m_c.mtZone.current().ID - 1;
    m_state.verification = verification;
    // With no verification or Type A there is nothing to choose. With no verification the earlier
    // adjacent value is kept.
    m_state.adjacentEnabled = verification == verB || verification == verC;
    if (verification == verB) {
        applyAdjacentItems(verB, false);
        // Type B needs an adjacent zone; after Type C left none, the zone
        // itself (which marks nobody) stands in until the user picks one.
        if (m_state.adjacent < 0)
            m_state.adjacent = self;
    } else if (verification == verC) {
        // Type C cannot use the zone itself, so any earlier choice is cleared and OK refuses until
        // another zone is picked.
        m_state.adjacent = -1;
        applyAdjacentItems(verC, false);
    } else if (verification == verA) {
        m_state.adjacent = self;
    }
    applyVisibility();
    notify();
}

// This handler and the three after it only store a value and do not call notify(). A blank name is
// accepted here and replaced on OK.
void ZoneLogic::edNameZoneChange(const QString &text)
{
    m_state.name = text;
}

void ZoneLogic::cbTypeInputChange(int input)
{
    if (input >= 0 && input < int(texts::inputKinds.size()))
        m_state.input = input;
}

void ZoneLogic::udTimeVerChange(int minutes)
{
    // Out-of-range minutes go to the nearest limit: in a range of 5..30, 40 becomes 30.
    m_state.time = std::clamp(minutes, timeMin, timeMax);
}

void ZoneLogic::rgConZoneClick(int index)
{
    // The range test comes first, as it protects the index into the flags. A click on a disabled
    // item keeps the earlier choice.
    if (index < 0 || index >= m_c.modelSize() || !m_state.adjacentItemEnabled[size_t(index)])
        return;
    m_state.adjacent = index;
}

// Outputs that have this zone assigned carry its bit in CHECKZONEC while
// the zone is an automatic Type C zone.
void ZoneLogic::updateTypeCMarks(int zoneIndex, bool wasTypeC, bool nowTypeC)
{
    // Only a change into or out of Type C touches the outputs. For zone index 2 the bit is 4: an
    // output with ADDEDZONE 6 gains it on entering Type C, and one with ADDEDZONE 3 does not.
    const int b = bit(zoneIndex);
    if (wasTypeC == nowTypeC || b == 0)
        return;
    for (int i = 0; i < m_c.mtOuts.size(); ++i) {
        const Output &o = m_c.mtOuts.at(i);
        if (wasTypeC && (o.CHECKZONEC & b))
            m_c.mtOuts.editAt(i, [b](Output &r) { r.CHECKZONEC &= ~b; });
        else if (nowTypeC && (o.ADDEDZONE & b))
            m_c.mtOuts.editAt(i, [b](Output &r) { r.CHECKZONEC |= b; });
    }
}

void ZoneLogic::updateAdjacentMark(int zoneIndex, int storedLink, int chosenLink)
{
    // An unchanged link needs no edit. Otherwise the old neighbour loses this zone's bit and the
    // new one gains it, with the bits of other zones kept; -1 on either side skips that half.
    if (storedLink == chosenLink)
        return;
    const int b = bit(zoneIndex);
    if (storedLink >= 0 && storedLink < m_c.mtZone.size())
        m_c.mtZone.editAt(storedLink, [b](Zone &r) { r.BUSYZONE &= ~b; });
    if (chosenLink >= 0 && chosenLink < m_c.mtZone.size())
        m_c.mtZone.editAt(chosenLink, [b](Zone &r) { r.BUSYZONE |= b; });
}

void ZoneLogic::btnZoneWriteOKClick()
{
    if (!m_c.mtZone.hasCurrent())
        return;
    const Language l = m_c.language();
    // A reference to m_state, so the default name filled in below is what gets written.
    const ZonePanelState &p = m_state;
    // Checked before anything is written, so a refusal leaves records and marks untouched and the
    // panel open.
    if (p.type == typeAutomatic && p.verification == verC && p.adjacent < 0) {
        m_dialogs.information(texts::zoneSection::typeCNeedsAdjacent(l));
        return;
    }

    // A copy, because editAt() below changes the same table while the old values are still needed.
    const Zone stored = m_c.mtZone.current();
    const int self = stored.ID - 1;
    const int n = m_c.modelSize();
    // Both marks depend on the difference between stored and chosen values, so they are updated
    // before the record is overwritten.
    updateTypeCMarks(self, isTypeC(stored.IDTYPEZONE, stored.IDVER), isTypeC(p.type, p.verification));
    updateAdjacentMark(self, adjacentLink(self, stored.IDTYPEZONE, stored.IDVER, stored.CONZONE, n),
                       adjacentLink(self, p.type, p.verification, p.adjacent, n));

    if (m_state.name.trimmed().isEmpty())
        m_state.name = texts::zoneLabel(l) + QString::number(stored.ID);

    m_c.mtZone.edit([&](Zone &r) {
        r.NAMEZONE = p.name;
        r.IDTYPEZONE = p.type;
        r.IDVER = p.verification;
        r.TIMEVER = p.time;
        r.CONZONE = p.adjacent;
        r.IDINPUT = p.input;
    });
    // okSummary() reads the record, so it has to follow the edit above.
    const QString info = okSummary();
    m_c.mtZone.edit([&](Zone &r) { r.ZNEINFO = info; });
    m_state.open = false;
    notify();
}

void ZoneLogic::btnZoneWriteCancelClick()
{
    // The unsaved values stay in the state; opening the panel again loads the record over them.
    m_state.open = false;
    notify();
}

} // namespace olvec
