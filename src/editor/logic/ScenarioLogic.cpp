/*
 * Runs the scenario section without widgets: start methods in mtScenario, their actions in mtStage
 * and the outputs an action switches in mtOuts. A move of the scenario cursor sets
 * currentScenario, reloads the panel and narrows the actions to that scenario; a move of the
 * action cursor sets the outputs' CHECKOUTS marks from the stored action. Panels hold unsaved
 * choices in m_state until their OK handlers write them and rebuild the summaries. Scenarios and
 * actions are added and deleted mainly by turning VISIBLE on and off, so the filters, cursor and
 * buttons must be refreshed after each such change.
 */
#include "ScenarioLogic.h"

#include "Dialogs.h"
#include "ScenarioGeneralMessages.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/ModelTexts.h"
#include "model/Summary.h"
#include "model/ZoneList.h"

#include <algorithm>
#include <map>

namespace olvec {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Zone 1 is bit 0, so zone 3 gives 4. The shift is done unsigned so that zone 32 can use the top
// bit; the zone must lie in 1..32.
int zoneBit(int zone)
{
    return int(quint32(1) << (zone - 1));
}

// Scenario s is bit s-1 of a zone's BUSYSCENARIO.
int scenarioBit(int scenario)
{
    return int(quint32(1) << (scenario - 1));
}

// An action names output k by bit k of NUMOUTS.
bool hasOutputBit(int mask, int outputId)
{
    // Unlike zones, outputs are not shifted down by one: output 3 is mask 8 and bit 0 stays
    // unused. IDs outside 1..31 have no bit and count as not named.
    return outputId > 0 && outputId < 32 && (quint32(mask) & (quint32(1) << outputId)) != 0;
}
int outputBit(int outputId)
{
    return outputId > 0 && outputId < 32 ? int(quint32(1) << outputId) : 0;
}

// The one test for outputs an action may use. The grid, the table filter, the click handler and OK
// share it, so they agree on which outputs count.
bool isListedOutput(const Output &o)
{
    return o.IDTYPEOUTS == outputType::usedInScenario && o.CHECK;
}

// A delay as the action stores it: not a number, or below the range, is 1.
int delayValue(const QString &text)
{
    // A number too large for int also fails the conversion and so becomes delayMin, while one that
    // converts but exceeds the range becomes delayMax.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < ScenarioLogic::delayMin)
        return ScenarioLogic::delayMin;
    return std::min(v, ScenarioLogic::delayMax);
}

// 1-based view position of the first record of the view whose raw index is
// above `oldIndex`, else of the last one; 0 for an empty view.
template <class R>
int nearestRecNo(const Table<R> &t, int oldIndex)
{
    // Used after a row was hidden, to find its neighbour. With raw indexes 0, 4, 7 and row 4
    // hidden, the view is {0, 7} and the result is 2, the row after it; had row 7 been hidden, the
    // view {0, 4} gives 2, the last one.
    const std::vector<int> v = t.viewIndexes();
    if (v.empty())
        return 0;
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] > oldIndex)
            return int(k) + 1;
    return int(v.size());
}

} // namespace

ScenarioLogic::ScenarioLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    m_scenarioListener = m_c.mtScenario.onAfterScroll([this] { mtScenarioAfterScroll(); });
    m_stageListener = m_c.mtStage.onAfterScroll([this] { mtStageAfterScroll(); });
    m_state.scenario.zoneCount = m_c.modelSize();
    refreshButtons();
}

// The listeners capture this, so they have to be disconnected before the object goes away.
ScenarioLogic::~ScenarioLogic()
{
    m_c.mtScenario.disconnect(m_scenarioListener);
    m_c.mtStage.disconnect(m_stageListener);
}

// ---------------------------------------------------------------- views

std::vector<ScenarioGridGroup> ScenarioLogic::scenarioGrid() const
{
    // A new group starts whenever the ID differs from the previous row's, so a scenario's start
    // methods must be adjacent in the view to form one group. recNo runs on across groups, as it
    // is the position DBGridEh10CellClick expects.
    std::vector<ScenarioGridGroup> out;
    const int cur = currentScenarioIndex();
    int recNo = 0;
    for (int i : m_c.mtScenario.viewIndexes()) {
        const Scenario &s = m_c.mtScenario.at(i);
        if (out.empty() || out.back().scenario != s.ID)
            out.push_back({s.ID, s.SNAME.str(), {}});
        out.back().rows.push_back({++recNo, s.IDACTION, s.NAME.str(), s.SCENARINFO.str(), s.CHECK, i == cur});
    }
    return out;
}

std::vector<ActionGridRow> ScenarioLogic::actionGrid() const
{
    std::vector<ActionGridRow> out;
    const int cur = currentStageIndex();
    int recNo = 0;
    for (int i : m_c.mtStage.viewIndexes()) {
        const Stage &st = m_c.mtStage.at(i);
        out.push_back({++recNo, st.ID, st.NAME.str(), st.STAGEINFO.str(), i == cur});
    }
    return out;
}

std::vector<ActionOutputGroup> ScenarioLogic::actionOutputs() const
{
    // The map gathers outputs of one module even when they are scattered in the table, and yields
    // the modules in ascending IDDEV order. Within a module the table order is kept.
    std::map<int, ActionOutputGroup> groups;
    for (const Output &o : m_c.mtOuts) {
        if (!isListedOutput(o))
            continue;
        ActionOutputGroup &g = groups[o.IDDEV];
        if (g.rows.empty()) {
            g.module = o.IDDEV;
            g.moduleName = o.NAMEDEV.str();
        }
        g.rows.push_back({o.ID, o.NAME.str(), o.NAMEOUTS.str(), o.CHECKOUTS});
    }
    std::vector<ActionOutputGroup> out;
    for (auto &[id, g] : groups)
        out.push_back(std::move(g));
    return out;
}

QStringList ScenarioLogic::conditionItems() const
{
    return startConditionItems(m_c.language());
}

QStringList ScenarioLogic::actionKindItems() const
{
    QStringList out;
    for (const auto &r : m_c.mtStageType.rows())
        out << r.NAME;
    return out;
}

// ---------------------------------------------------------------- helpers

int ScenarioLogic::currentScenarioIndex() const
{
    // A current row that the filter hides counts as none. Callers rely on -1 here to leave a
    // hidden record alone.
    const auto &t = m_c.mtScenario;
    return t.hasCurrent() && t.inView(t.currentIndex()) ? t.currentIndex() : -1;
}

int ScenarioLogic::currentStageIndex() const
{
    const auto &t = m_c.mtStage;
    return t.hasCurrent() && t.inView(t.currentIndex()) ? t.currentIndex() : -1;
}

// The limit counts what the table holds, so that a count left stale by a
// load can neither block nor exceed it.
int ScenarioLogic::methodsOn() const
{
    int n = 0;
    for (const Scenario &s : m_c.mtScenario)
        n += s.CHECK ? 1 : 0;
    return n;
}

int ScenarioLogic::visibleActions(int scenario) const
{
    if (scenario <= 0)
        return 0;
    int n = 0;
    for (const Stage &st : m_c.mtStage)
        n += st.VISIBLE && st.IDSCENARIO == scenario ? 1 : 0;
    return n;
}

bool ScenarioLogic::outputListed(int outputIndex) const
{
    return outputIndex >= 0 && isListedOutput(m_c.mtOuts.at(outputIndex));
}

// Reads m_state.currentScenario, so that must be set first. Besides the buttons it closes a panel
// whose grid has no usable current row left.
void ScenarioLogic::refreshButtons()
{
    bool anyScenario = false;
    bool freeScenario = false;
    for (const Scenario &s : m_c.mtScenario) {
        // The row with the fire condition stands for its scenario: when it is hidden, the
        // scenario's number is free to be added.
        if (s.VISIBLE)
            anyScenario = true;
        else if (s.IDACTION == startCondition::fire && s.ID >= 1 && s.ID <= scenarioCount)
            freeScenario = true;
    }
    const int actions = visibleActions(m_state.currentScenario);
    auto &b = m_state.buttons;
    b.btnAddRecScenario = freeScenario;
    b.btnDelRecScenario = anyScenario && currentScenarioIndex() >= 0;
    b.btnAddRecStage = m_state.currentScenario > 0 && actions < actionsPerScenario;
    b.btnDelRecStage = actions > 0 && currentStageIndex() >= 0;

    m_state.checkColumnAsBoxes = anyScenario;
    m_state.scenario.active = anyScenario;
    if (!anyScenario || currentScenarioIndex() < 0)
        m_state.scenario.open = false;
    m_state.action.active = actions > 0;
    if (!m_state.action.active || currentStageIndex() < 0)
        m_state.action.open = false;
}

void ScenarioLogic::notify()
{
    if (changed)
        changed();
}

// Replaces the panel's unsaved choices with the stored ones. NUMZONES 5, for example, ticks zones
// 1 and 3.
void ScenarioLogic::loadScenarioPanel()
{
    auto &p = m_state.scenario;
    p.zoneCount = m_c.modelSize();
    p.zoneChecked.fill(false);
    const int idx = currentScenarioIndex();
    if (idx < 0) {
        p.edNameScenario.clear();
        p.cbActionScenario = 0;
        applyScenarioEnabled();
        return;
    }
    const Scenario &s = m_c.mtScenario.at(idx);
    p.edNameScenario = s.SNAME.str();
    p.cbActionScenario = s.IDACTION;
    for (int z = 1; z <= p.zoneCount; ++z)
        p.zoneChecked[size_t(z - 1)] = (s.NUMZONES & zoneBit(z)) != 0;
    applyScenarioEnabled();
}

// Enabling follows the stored CHECK of the start method, not the panel's values. A zone box also
// needs an existing zone that is switched on and may start under this condition. With the zone
// group hidden the boxes are marked enabled, but cbNumZoneClick still refuses them because it
// tests the group's visibility.
void ScenarioLogic::applyScenarioEnabled()
{
    auto &p = m_state.scenario;
    const int idx = currentScenarioIndex();
    const bool on = idx >= 0 && m_c.mtScenario.at(idx).CHECK;
    const int condition = idx >= 0 ? m_c.mtScenario.at(idx).IDACTION : -1;
    p.nameEnabled = on;
    p.zoneGroupEnabled = on;
    p.okEnabled = on;
    p.zoneGroupVisible = conditionTakesZones(condition);
    p.zoneEnabled.fill(false);
    for (int z = 1; z <= p.zoneCount; ++z) {
        bool enabled = true;
        if (p.zoneGroupVisible) {
            const int zi = m_c.mtZone.indexOfId(z);
            enabled = zi >= 0 && m_c.mtZone.at(zi).CHECK && zoneMayStart(m_c.mtZone.at(zi), condition);
        }
        p.zoneEnabled[size_t(z - 1)] = enabled;
    }
}

// Kind 0 shows the delay, kinds 1 and 2 show the outputs, and the remaining kinds show neither.
void ScenarioLogic::applyActionVisibility()
{
    auto &a = m_state.action;
    a.delayVisible = a.cbActStage == 0;
    a.outputsVisible = a.cbActStage == 1 || a.cbActStage == 2;
}

void ScenarioLogic::loadActionPanel()
{
    const int idx = currentStageIndex();
    if (idx < 0)
        return;
    const Stage &st = m_c.mtStage.at(idx);
    m_state.action.cbActStage = st.IDPARAM;
    m_state.action.edTimeDelay = QString::number(st.TIMEDELAY);
    applyActionVisibility();
}

void ScenarioLogic::showActionsOf(int scenario)
{
    m_c.mtStage.filterBy([scenario](const Stage &st) { return st.VISIBLE && st.IDSCENARIO == scenario; });
}

void ScenarioLogic::filterActionOutputs()
{
    m_c.mtOuts.filterBy(isListedOutput);
}

// CHECKOUTS follows the NUMOUTS of the current action, for every output
// whatever view the outputs table holds (the general settings filter it),
// so that the outputs section refuses to switch off exactly what it uses.
void ScenarioLogic::reloadSelection()
{
    // Without a current action the mask is 0, which clears every mark. A mask of 8 leaves just
    // output 3 marked.
    const int idx = currentStageIndex();
    const int mask = idx >= 0 ? m_c.mtStage.at(idx).NUMOUTS : 0;
    for (int i = 0; i < m_c.mtOuts.size(); ++i) {
        const bool sel = hasOutputBit(mask, m_c.mtOuts.at(i).ID);
        if (m_c.mtOuts.at(i).CHECKOUTS != sel)
            m_c.mtOuts.editAt(i, [sel](Output &o) { o.CHECKOUTS = sel; });
    }
}

// Rows are numbered from 1 within the scenario; btnAddRecStageClick later looks them up by that
// number.
void ScenarioLogic::appendActionBlock(int scenario)
{
    for (int n = 1; n <= actionsPerScenario; ++n)
        m_c.mtStage.append(newAction(m_c.language(), n, scenario));
}

// A zone carries the scenario's bit while any start method of the scenario
// names it, so that a zone in use cannot be switched off.
void ScenarioLogic::updateBusyScenario(int scenario)
{
    // All start methods of the scenario are looked at, so clearing a zone in one keeps the mark
    // while another still names it. For scenario 2 the bit is 2: a mark of 5 becomes 7 when the
    // zone is used, and 7 goes back to 5 when it is not. Bits of other scenarios are untouched.
    const int sbit = scenarioBit(scenario);
    for (int z = 1; z <= m_c.modelSize(); ++z) {
        bool used = false;
        for (const Scenario &s : m_c.mtScenario)
            if (s.ID == scenario && (s.NUMZONES & zoneBit(z)) != 0)
                used = true;
        const int zi = m_c.mtZone.indexOfId(z);
        if (zi < 0)
            continue;
        const int busy = m_c.mtZone.at(zi).BUSYSCENARIO;
        const int next = used ? (busy | sbit) : (busy & ~sbit);
        if (next != busy)
            m_c.mtZone.editAt(zi, [next](Zone &r) { r.BUSYSCENARIO = next; });
    }
}

// ---------------------------------------------------------------- section

void ScenarioLogic::enterSection()
{
    m_state.scenario.open = false;
    m_state.action.open = false;
    mtScenarioAfterScroll();
    notify();
}

void ScenarioLogic::closePanels()
{
    m_state.scenario.open = false;
    m_state.action.open = false;
    notify();
}

void ScenarioLogic::reload()
{
    m_state.scenario.open = false;
    m_state.action.open = false;
    // A load brings start methods with zones but leaves the zones' marks as
    // they were: rebuild them so that a zone in use cannot be switched off.
    for (int s = 1; s <= scenarioCount; ++s)
        updateBusyScenario(s);
    // Counted from the rows, since the stored count may not match what the load brought.
    m_c.startMethodCount = methodsOn();
    if (!m_c.mtScenario.isFiltered())
        m_c.mtScenario.filterBy(filters::visible<Scenario>);
    if (currentScenarioIndex() < 0)
        m_c.mtScenario.first(); // runs the reaction
    else
        mtScenarioAfterScroll();
    refreshButtons();
    notify();
}

// ---------------------------------------------------------------- scenarios

void ScenarioLogic::mtScenarioAfterScroll()
{
    // Bulk edits pass through half-finished states, so the panel and the action filter are not
    // rebuilt for them. The code doing the edit has to place the cursor or call this reaction once
    // it is done.
    if (m_c.isLoading())
        return;
    const int idx = currentScenarioIndex();
    const int scenario = idx >= 0 ? m_c.mtScenario.at(idx).ID : 0;
    // Moving between start methods of one scenario keeps the action panel open, as the list of
    // actions stays the same.
    if (scenario != m_state.currentScenario)
        m_state.action.open = false;
    m_state.currentScenario = scenario;
    loadScenarioPanel();
    showActionsOf(scenario);
    refreshButtons();
    notify();
}

void ScenarioLogic::DBGridEh10CellClick(int recNo, ScenarioColumn column)
{
    if (recNo != m_c.mtScenario.recNo())
        m_c.mtScenario.setRecNo(recNo);
    if (column != ScenarioColumn::Check)
        return;
    const int idx = currentScenarioIndex();
    // The move may not have reached the clicked row; without this test the click would toggle
    // another start method.
    if (idx < 0 || m_c.mtScenario.recNo() != recNo)
        return;
    const bool on = !m_c.mtScenario.at(idx).CHECK;
    // The limit is tested only when switching on, so a full table can still be reduced.
    if (on && methodsOn() >= maxStartMethods) {
        m_c.startMethodCount = methodsOn();
        m_dialogs.information(texts::scenario::startMethodLimit(m_c.language()));
        notify();
        return;
    }
    m_c.mtScenario.editAt(idx, [on](Scenario &s) { s.CHECK = on; });
    m_c.startMethodCount = methodsOn();
    applyScenarioEnabled();
    notify();
    const Scenario &s = m_c.mtScenario.at(idx);
    // Only a reminder, given after the start method is already on. If it still has no zone when
    // the panel is confirmed, btnScenarioWriteOKClick switches it off.
    if (on && s.NUMZONES == 0 && conditionTakesZones(s.IDACTION))
        m_dialogs.information(texts::scenario::zoneRequired(m_c.language()));
}

void ScenarioLogic::DBGridEh10RowDetailPanelShow()
{
    if (!m_state.scenario.active || currentScenarioIndex() < 0)
        return;
    m_state.scenario.open = true;
    loadScenarioPanel();
    notify();
}

void ScenarioLogic::DBGridEh10RowDetailPanelHide()
{
    m_state.scenario.open = false;
    notify();
}

void ScenarioLogic::edNameScenarioChange(const QString &text)
{
    if (!m_state.scenario.open || !m_state.scenario.nameEnabled)
        return;
    m_state.scenario.edNameScenario = cutToWidth(text, nameLength);
    notify();
}

// Changes only the panel; NUMZONES and the zones' marks follow when OK is pressed.
void ScenarioLogic::cbNumZoneClick(int zone, bool checked)
{
    auto &p = m_state.scenario;
    if (!p.open || !p.zoneGroupVisible || !p.zoneGroupEnabled || zone < 1 || zone > p.zoneCount ||
        !p.zoneEnabled[size_t(zone - 1)])
        return;
    p.zoneChecked[size_t(zone - 1)] = checked;
    notify();
}

// Writes the panel in steps that depend on each other: the record first, then the zone marks and
// summary read from it, then the count, and last the name for the scenario's other start methods.
void ScenarioLogic::btnScenarioWriteOKClick()
{
    auto &p = m_state.scenario;
    const int idx = currentScenarioIndex();
    if (!p.open || !p.okEnabled || idx < 0)
        return;
    const Language l = m_c.language();
    const int scenario = m_c.mtScenario.at(idx).ID;
    if (p.edNameScenario.trimmed().isEmpty())
        p.edNameScenario = texts::scenarioLabel(l) + QString::number(scenario);

    // Starts from the stored mask so that bits above the model's zone count survive. With 4 zones,
    // a stored 0x21 and only zone 2 ticked, bit 0 is cleared and bit 1 set, giving 0x22.
    int mask = m_c.mtScenario.at(idx).NUMZONES;
    for (int z = 1; z <= m_c.modelSize(); ++z) {
        if (p.zoneChecked[size_t(z - 1)])
            mask |= zoneBit(z);
        else
            mask &= ~zoneBit(z);
    }
    const QString name = p.edNameScenario;
    m_c.mtScenario.editAt(idx, [&](Scenario &s) {
        s.SNAME = name;
        s.IDACTION = p.cbActionScenario;
        s.NUMZONES = mask;
    });
    // Has to follow the edit above, because it reads NUMZONES from the table.
    updateBusyScenario(scenario);

    const Scenario &row = m_c.mtScenario.at(idx);
    const QString zones = zoneListText(row.NUMZONES, m_c.modelSize());
    const bool hasZones = conditionTakesZones(row.IDACTION);
    QString info = row.SNAME.str() + crlf + m_c.NAMEACT(row);
    if (hasZones && !zones.isEmpty())
        info += texts::phScenarioZones(l) + zones;
    // A start method that works through zones cannot stay on without one. Conditions that take no
    // zones are not affected.
    const bool switchOff = hasZones && zones.isEmpty() && row.CHECK;
    m_c.mtScenario.editAt(idx, [&](Scenario &s) {
        if (switchOff)
            s.CHECK = false;
        s.SCENARINFO = info;
    });
    m_c.startMethodCount = methodsOn();

    // The name belongs to the scenario: every start method takes it as the
    // first line of its summary.
    const QString stored = m_c.mtScenario.at(idx).SNAME.str();
    for (int i = 0; i < m_c.mtScenario.size(); ++i) {
        if (m_c.mtScenario.at(i).ID != scenario)
            continue;
        m_c.mtScenario.editAt(i, [&](Scenario &s) {
            // Only the first line is replaced. "Old\r\nDetail" becomes "New\r\nDetail": the cut
            // after the line feed also drops the carriage return, which is then written anew. A
            // summary without a line break gets its detail from NAMEACT.
            const QString old = s.SCENARINFO.str();
            const int lf = old.indexOf(QLatin1Char('\n'));
            const QString detail = lf >= 0 ? old.mid(lf + 1) : m_c.NAMEACT(s);
            s.SNAME = stored;
            s.SCENARINFO = stored + crlf + detail;
        });
    }
    p.open = false;
    // The start method may just have been switched off, which disables the panel's controls.
    applyScenarioEnabled();
    notify();
}

void ScenarioLogic::btnScenarioWriteCancelClick()
{
    m_state.scenario.open = false;
    loadScenarioPanel();
    notify();
}

void ScenarioLogic::btnAddRecScenarioClick()
{
    int scenario = 0;
    // Takes the lowest free number: with 1 and 3 shown and 2 hidden, scenario 2 is added.
    for (int i = 1; i <= scenarioCount && scenario == 0; ++i) {
        const int idx = m_c.mtScenario.indexWhere(
            [i](const Scenario &s) { return s.ID == i && s.IDACTION == startCondition::fire; });
        if (idx >= 0 && !m_c.mtScenario.at(idx).VISIBLE)
            scenario = i;
    }
    if (scenario == 0) {
        refreshButtons();
        notify();
        return;
    }
    {
        // The scope closes before locateId below, so the scroll reaction to that move finds the
        // rows shown, the filter set and the actions in place.
        LoadingScope loading(m_c);
        for (int i = 0; i < m_c.mtScenario.size(); ++i)
            if (m_c.mtScenario.at(i).ID == scenario)
                m_c.mtScenario.editAt(i, [](Scenario &s) { s.VISIBLE = true; });
        m_c.mtScenario.setFilter(filters::visible<Scenario>);
        // Actions a loaded document brought for the scenario stay and are
        // shown: the block goes after them, and an action number always
        // means its first row in table order.
        appendActionBlock(scenario);
    }
    m_c.mtScenario.locateId(scenario);
    refreshButtons();
    notify();
}

void ScenarioLogic::btnDelRecScenarioClick()
{
    const int idx = currentScenarioIndex();
    if (idx < 0)
        return;
    const Language l = m_c.language();
    if (!m_dialogs.question(texts::scenario::deleteScenario(l), texts::scenario::deleteCaption(l)))
        return;
    const int scenario = m_c.mtScenario.at(idx).ID;
    const QString name = texts::scenarioLabel(l) + QString::number(scenario);
    {
        LoadingScope loading(m_c);
        // Its hidden actions go too, so that no content of it returns in a
        // scenario added later under the same number.
        m_c.mtStage.removeWhere([scenario](const Stage &st) { return st.IDSCENARIO == scenario; });
        // The rows are emptied and hidden but not removed, since btnAddRecScenarioClick needs them
        // to offer the number again.
        for (int i = 0; i < m_c.mtScenario.size(); ++i) {
            if (m_c.mtScenario.at(i).ID != scenario)
                continue;
            m_c.mtScenario.editAt(i, [&](Scenario &s) {
                s.SNAME = name;
                s.NUMZONES = 0;
                s.NUMOUTS = 0;
                s.VISIBLE = false;
                s.CHECK = false;
            });
        }
        m_c.startMethodCount = methodsOn();
        // No start method of the scenario names a zone any more, so its bit is simply taken out.
        // For scenario 3 the bit is 4, and a mark of 6 becomes 2.
        const int sbit = scenarioBit(scenario);
        for (int i = 0; i < m_c.mtZone.size(); ++i)
            if (m_c.mtZone.at(i).BUSYSCENARIO & sbit)
                m_c.mtZone.editAt(i, [sbit](Zone &z) { z.BUSYSCENARIO &= ~sbit; });
        m_c.mtScenario.setFilter(filters::visible<Scenario>);
    }
    m_state.scenario.open = false;
    m_state.action.open = false;
    // idx still points at the deleted row because scenario rows are only hidden, so the cursor can
    // go to the next visible one, or to the last.
    const int recNo = nearestRecNo(m_c.mtScenario, idx);
    if (recNo == 0) {
        m_c.mtScenario.first();
    } else {
        // recNo is 1-based in the view; it is turned into a raw index and then into the scenario's
        // ID, by which the cursor is placed.
        const int target = m_c.mtScenario.at(m_c.mtScenario.viewIndexes()[size_t(recNo - 1)]).ID;
        m_c.mtScenario.locateId(target);
    }
    refreshButtons();
    notify();
}

// ---------------------------------------------------------------- actions

void ScenarioLogic::mtStageAfterScroll()
{
    const int idx = currentStageIndex();
    if (idx >= 0)
        m_state.action.cbActStage = m_c.mtStage.at(idx).IDPARAM;
    // Runs whether or not the panel is open, because the outputs section relies on these marks.
    reloadSelection();
    if (m_state.action.open) {
        if (idx < 0) {
            m_state.action.open = false;
        } else {
            loadActionPanel();
            // The panel follows the cursor: an output action shows its list
            // even when the panel opened on another kind, and the outputs
            // table may hold no filter since the section was entered. A
            // load's record moves leave the table alone; its end closes the
            // panel.
            if (m_state.action.outputsVisible && !m_c.isLoading()) {
                filterActionOutputs();
                reloadSelection();
            }
        }
    }
    refreshButtons();
    notify();
}

void ScenarioLogic::DBGridEh13CellClick(int recNo)
{
    if (recNo != m_c.mtStage.recNo())
        m_c.mtStage.setRecNo(recNo);
}

void ScenarioLogic::DBGridEh13RowDetailPanelShow()
{
    if (!m_state.action.active || currentStageIndex() < 0)
        return;
    m_state.action.open = true;
    // Must come before the filter, as it works out from the stored kind whether outputs are shown.
    loadActionPanel();
    if (m_state.action.outputsVisible)
        filterActionOutputs();
    reloadSelection();
    notify();
}

// Hiding the panel acts as Cancel: ticks that were not confirmed are taken back.
void ScenarioLogic::DBGridEh13RowDetailPanelHide()
{
    BitBtn4Click();
}

// Changing the kind drops unconfirmed ticks, since the marks are set again from the stored action.
// The typed delay stays in the panel.
void ScenarioLogic::cbActStageChange(int kind)
{
    if (!m_state.action.open || kind < 0 || kind > 4)
        return;
    m_state.action.cbActStage = kind;
    applyActionVisibility();
    filterActionOutputs();
    reloadSelection();
    notify();
}

void ScenarioLogic::edTimeDelayChange(const QString &text)
{
    m_state.action.edTimeDelay = text.left(delayLength);
    notify();
}

// Corrects only text that is no number or is too small, such as an empty field. A value above
// delayMax stays visible until OK limits it.
void ScenarioLogic::edTimeDelayExit()
{
    bool ok = false;
    const int v = m_state.action.edTimeDelay.trimmed().toInt(&ok);
    if (!ok || v < delayMin) {
        m_state.action.edTimeDelay = QString::number(delayMin);
        notify();
    }
}

void ScenarioLogic::upTimeDelayClick(int value)
{
    // A value out of range is ignored, not limited.
    if (!m_state.action.open || value < delayMin || value > delayMax)
        return;
    m_state.action.edTimeDelay = QString::number(value);
    notify();
}

void ScenarioLogic::DBGridEh9CellClick(int outputId, ActionOutputColumn column)
{
    if (column != ActionOutputColumn::Selection || !m_state.action.open || !m_state.action.outputsVisible)
        return;
    const int i = m_c.mtOuts.indexOfId(outputId);
    if (!outputListed(i))
        return;
    // The tick goes into the output's record at once, but the action's NUMOUTS takes it only on
    // OK. Several outputs can be ticked here; BitBtn5Click refuses more than one.
    m_c.mtOuts.editAt(i, [](Output &o) { o.CHECKOUTS = !o.CHECKOUTS; });
    notify();
}

void ScenarioLogic::BitBtn5Click()
{
    const int idx = currentStageIndex();
    if (!m_state.action.open || idx < 0)
        return;
    const int kind = m_state.action.cbActStage;
    const bool switchesOutput = kind == 1 || kind == 2;
    int mask = 0;
    int selected = 0;
    QString label;
    if (switchesOutput) {
        for (const Output &o : m_c.mtOuts) {
            if (!isListedOutput(o) || !o.CHECKOUTS)
                continue;
            ++selected;
            // With output 5 ticked the mask is 32. With none ticked it stays 0, and OK stores the
            // action without an output.
            mask |= outputBit(o.ID);
            label = o.NAME.str();
        }
    }
    // Refused before anything is written: the record keeps its kind, delay
    // and output, matching its summary.
    if (selected > 1) {
        m_dialogs.information(texts::scenario::oneOutputOnly(m_c.language()));
        // The panel stays open with its ticks, so the user can clear the surplus ones and confirm
        // again.
        m_focus = ScenarioFocus::OutputList;
        if (focusRequested)
            focusRequested(m_focus);
        notify();
        return;
    }
    const int delay = delayValue(m_state.action.edTimeDelay);
    // Only the value that belongs to the chosen kind is written: a delay action keeps its old
    // NUMOUTS, and an output action its old TIMEDELAY.
    m_c.mtStage.editAt(idx, [&](Stage &st) {
        st.IDPARAM = kind;
        if (kind == 0)
            st.TIMEDELAY = delay;
        if (switchesOutput)
            st.NUMOUTS = mask;
    });
    // Built after the edit, because the summary is made from the stored record.
    const QString info = summary::stage(m_c, m_c.mtStage.at(idx), label, SummarySource::Editor);
    m_c.mtStage.editAt(idx, [&](Stage &st) { st.STAGEINFO = info; });
    // Shows the delay as it was stored, which may differ from the text typed.
    if (kind == 0)
        m_state.action.edTimeDelay = QString::number(delay);
    m_state.action.open = false;
    notify();
}

void ScenarioLogic::BitBtn4Click()
{
    m_state.action.open = false;
    // Unconfirmed ticks are dropped: the marks mirror the stored action.
    reloadSelection();
    loadActionPanel();
    notify();
}

void ScenarioLogic::btnAddRecStageClick()
{
    const int scenario = m_state.currentScenario;
    if (scenario <= 0 || currentScenarioIndex() < 0)
        return;
    // A scenario may have no action rows at all, in which case there would be nothing to show; the
    // block supplies them.
    if (m_c.mtStage.indexWhere([scenario](const Stage &st) { return st.IDSCENARIO == scenario; }) < 0)
        appendActionBlock(scenario);
    int taken = 0;
    // Takes the lowest number whose first row is hidden: with actions 1 and 3 shown, action 2
    // comes back. A later row with the same number is not considered.
    for (int n = 1; n <= actionsPerScenario && taken == 0; ++n) {
        const int i = m_c.mtStage.indexWhere(
            [scenario, n](const Stage &st) { return st.IDSCENARIO == scenario && st.ID == n; });
        if (i >= 0 && !m_c.mtStage.at(i).VISIBLE) {
            m_c.mtStage.editAt(i, [](Stage &st) { st.VISIBLE = true; });
            taken = n;
        }
    }
    if (taken == 0) {
        refreshButtons();
        notify();
        return;
    }
    // The filter is set again first, so that the newly shown row is in the view when the cursor
    // looks for it.
    showActionsOf(scenario);
    m_c.mtStage.locate([scenario, taken](const Stage &st) {
        return st.VISIBLE && st.IDSCENARIO == scenario && st.ID == taken;
    });
    refreshButtons();
    notify();
}

void ScenarioLogic::btnDelRecStageClick()
{
    const int idx = currentStageIndex();
    if (idx < 0)
        return;
    const Language l = m_c.language();
    if (!m_dialogs.question(texts::scenario::deleteAction(l), texts::scenario::deleteCaption(l)))
        return;
    // The row is only hidden and keeps its kind, delay and outputs, so adding an action later can
    // bring it back with them.
    m_c.mtStage.editAt(idx, [](Stage &st) { st.VISIBLE = false; });
    m_state.action.open = false;
    showActionsOf(m_state.currentScenario);
    // The hidden row keeps its raw index, so idx still tells where it was. With no action left the
    // cursor is not moved.
    const int recNo = nearestRecNo(m_c.mtStage, idx);
    if (recNo > 0)
        m_c.mtStage.setRecNo(recNo);
    refreshButtons();
    notify();
}

} // namespace olvec
