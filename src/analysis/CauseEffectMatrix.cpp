/*
 * Works out which outputs each cause switches and when, then answers questions about the result.
 * The constructor does this in passes: it gathers usable zones and outputs, puts the outputs' own
 * zone assignments and the scenarios' timed steps into a table of cause slots by candidate
 * columns, and then drops empty rows and columns to make the cells. Cells are views into m_lists,
 * so the lists must be complete before the first cell is made and stay unchanged afterwards. Texts
 * are kept by number and worded late; the const methods fill these caches without a lock, so calls
 * from several threads need one outside.
 */
#include "CauseEffectMatrix.h"

#include "CauseEffectTexts.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace olvec {

namespace T = causeEffectTexts;

namespace {

constexpr int scenarioCount = capacity::scenarios;
constexpr int maxZones = 16;

// Gives the fixed label followed by the user's name in quotes, "Zone 3 «Lobby»", or just one of
// them when the other is empty or the same. Both values go into one arg() call, so a "%2" inside
// the label is not replaced by the name.
QString zoneLabel(const Zone &z)
{
    const QString name = QString(z.NAMEZONE).trimmed();
    const QString label = z.NAME;
    if (name.isEmpty() || name == label)
        return label;
    return label.isEmpty() ? name : QStringLiteral("%1 «%2»").arg(label, name);
}

// Built up in parts: with NAMEDEV "D2", NAME "O1" and NAMEOUTS "Siren" the result is "D2 O1
// «Siren»". The device is named only when IDDEV is above 0.
QString outputLabel(const Output &o)
{
    QString label = o.NAME;
    if (o.IDDEV > 0)
        label = QStringLiteral("%1 %2").arg(QString(o.NAMEDEV).trimmed(), label);
    const QString name = QString(o.NAMEOUTS).trimmed();
    // Compared with the bare NAME, not with the label, which may already have the device in front.
    if (!name.isEmpty() && name != QString(o.NAME))
        label += QStringLiteral(" «%1»").arg(name);
    return label;
}

QString scenarioLabel(const Scenario &s, Language lang)
{
    const QString number = texts::scenarioLabel(lang) + QString::number(s.ID);
    const QString name = QString(s.SNAME).trimmed();
    return name.isEmpty() || name == number ? number : QStringLiteral("%1 «%2»").arg(number, name);
}

// zoneFire is -1 and no index into the table, so it is tested first. A number beyond the table is
// shown as digits.
QString conditionName(int condition, Language lang)
{
    if (condition == CauseEffectMatrix::zoneFire)
        return T::fireThroughOutputs(lang);
    if (condition >= 0 && condition < int(texts::startConditions.size()))
        return texts::startConditions[size_t(condition)](lang);
    return QString::number(condition);
}

// Bit 0 stands for zone 1, so mask 5 gives "1,3".
QString zoneList(int mask)
{
    QStringList zones;
    for (int z = 1; z <= maxZones; ++z)
        if (mask & (1 << (z - 1)))
            zones << QString::number(z);
    return zones.join(u',');
}

// Every cause a configuration can hold has a slot, in the order of the
// rows: the zones in turn, each with its own fire first and the start
// conditions that name zones after it; the panel-wide conditions last.
constexpr int zoneConditions[] = {CauseEffectMatrix::zoneFire,       startCondition::fire,
                                  startCondition::preFire,          startCondition::inputTriggered,
                                  startCondition::inputOpenCircuit, startCondition::inputShortCircuit};
constexpr int slotsPerZone = 6;
constexpr int firstPanelCondition = startCondition::outputAlActive;
constexpr int panelSlots = startCondition::batteryFault - firstPanelCondition + 1;
constexpr int slotCount = maxZones * slotsPerZone + panelSlots;

// The slot is the zone's block plus the place in zoneConditions: zone 3 with startCondition::fire
// gives (3 - 1) * 6 + 1 = 13. Returns -1 for a condition that has no place in a zone's block. Zone
// 0 selects the panel-wide block after the 96 zone slots; there the condition must lie between
// outputAlActive and batteryFault, as it isn't checked.
int slotOf(int zone, int condition)
{
    if (zone == 0)
        return maxZones * slotsPerZone + condition - firstPanelCondition;
    for (int i = 0; i < slotsPerZone; ++i)
        if (zoneConditions[i] == condition)
            return (zone - 1) * slotsPerZone + i;
    return -1;
}

// One output switching of a scenario, timed from its start.
struct Step {
    int column; // candidate column of the output
    bool on;
    int delay;
    bool afterUntimedStep; // a repeat or pause step came before
    // Index into m_texts, made by addActionText().
    int text;
};

} // namespace

CauseEffectMatrix::CauseEffectMatrix(const Configuration &c) : m_lang(c.language())
{
    const Language lang = m_lang;
    const int zoneMask = c.zoneMask();

    // Zones in use, by number; the first record of a number counts.
    std::array<const Zone *, maxZones + 1> zones{};
    // modelSize() must not exceed maxZones, the highest index of the array. A first record that is
    // unchecked still takes its number: a later checked one with the same ID doesn't replace it.
    for (const Zone &z : c.mtZone)
        if (z.ID >= 1 && z.ID <= c.modelSize() && !zones[size_t(z.ID)])
            zones[size_t(z.ID)] = &z;
    const auto zoneInUse = [&](int n) { return n >= 1 && n <= c.modelSize() && zones[size_t(n)] && zones[size_t(n)]->CHECK; };

    // Outputs that are on, in table order: the candidate columns.
    std::vector<const Output *> outputs;
    std::vector<int> columnOfOutput; // by output ID
    // Unchecked records are skipped before their ID is taken, so for a repeated ID the first
    // checked record gives the column. This differs from the zones above.
    for (const Output &o : c.mtOuts) {
        if (!o.CHECK || o.ID < 1)
            continue;
        if (size_t(o.ID) >= columnOfOutput.size())
            columnOfOutput.resize(size_t(o.ID) + 1, -1);
        if (columnOfOutput[size_t(o.ID)] >= 0)
            continue;
        columnOfOutput[size_t(o.ID)] = int(outputs.size());
        outputs.push_back(&o);
    }
    // Kept beyond the constructor because text() words the action lines later, by candidate
    // column. These numbers are not those of m_effects, which leaves out unused columns.
    for (const Output *o : outputs)
        m_outputNames.push_back(QString(o->NAME));
    const auto columnOf = [&](int id) {
        return id >= 1 && size_t(id) < columnOfOutput.size() ? columnOfOutput[size_t(id)] : -1;
    };

    bool delaysInUse = false;
    for (const GenRun &g : c.mtGenRun)
        if (g.ID == 1)
            delaysInUse = g.TIMEACTION;

    // The list of entries by cause slot and candidate column, -1 for none.
    const size_t width = outputs.size();
    // A flat table: the list for a slot and column is at slot * width + col. Several places may
    // hold the same list number, which is how lists are shared.
    std::vector<int> listOf(size_t(slotCount) * width, -1);
    const auto addList = [&](std::vector<Entry> &&entries) {
        m_lists.push_back(std::move(entries));
        return int(m_lists.size()) - 1;
    };

    // The outputs' own zone assignment: a fire in an assigned zone. One
    // entry per zone; a type C delay names its zone, the others are alike.
    for (size_t col = 0; col < width; ++col) {
        const Output &o = *outputs[col];
        if (o.IDTYPEOUTS < outputType::general || o.IDTYPEOUTS > outputType::fireExtinguishing)
            continue;
        const int assigned = o.ADDEDZONE & zoneMask;
        // One text for the whole output, naming all its assigned zones; the entries made below
        // refer to it by number.
        const int binding = addText(T::bindingSource(lang).arg(outputLabel(o), zoneList(assigned), c.NAMETYPEOUTS(o)));
        // The list shared by all zones that fire this output at once, made when the first of them
        // turns up. Each type C zone gets a list of its own, because its detail text names the
        // zone.
        int undelayed = -1;
        for (int z = 1; z <= c.modelSize(); ++z) {
            if (!(assigned & (1 << (z - 1))) || !zoneInUse(z))
                continue;
            Entry e;
            e.source = binding;
            int &list = listOf[size_t(slotOf(z, zoneFire)) * width + col];
            if (delaysInUse && hasTypeCVerification(*zones[size_t(z)]) && o.TIMEOUTS > 0) {
                // TIMEOUTS is in minutes and entries are in seconds: 2 becomes 120.
                e.delay = o.TIMEOUTS * 60;
                e.sourceDetail = addText(T::typeCDelaySource(lang).arg(delayText(e.delay)).arg(z));
                list = addList({e});
            } else {
                if (undelayed < 0)
                    undelayed = addList({e});
                list = undelayed;
            }
        }
    }

    // Each scenario's output switchings, timed from its start.
    std::array<std::vector<const Stage *>, scenarioCount + 1> actions;
    for (const Stage &s : c.mtStage)
        if (s.VISIBLE && s.IDSCENARIO >= 1 && s.IDSCENARIO <= scenarioCount)
            actions[size_t(s.IDSCENARIO)].push_back(&s);
    std::array<std::vector<Step>, scenarioCount + 1> steps;
    const QString afterFormat = T::afterUntimedStep(lang);
    std::array<bool, scenarioCount + 1> timed{};

    // The start methods that switch something, in table order, and for each
    // cause slot the ones that start from it.
    struct Start {
        size_t scenario; // into steps
        int text;
    };
    std::vector<Start> starts;
    std::vector<std::vector<int>> startsOfSlot(static_cast<size_t>(slotCount));
    for (const Scenario &s : c.mtScenario) {
        if (!s.VISIBLE || !s.CHECK || s.ID < 1 || s.ID > scenarioCount || s.IDACTION < 0 || s.IDACTION >= capacity::startConditions)
            continue;
        const size_t n = size_t(s.ID);
        // Several start records may carry the same scenario ID. The steps are worked out at the
        // first usable one and reused by the rest; without the flag they would be appended again
        // and each switching would show twice.
        if (!timed[n]) {
            timed[n] = true;
            auto &list = actions[n];
            // Stages run by ID, whatever their order in the table; those with equal IDs keep the
            // table order.
            std::stable_sort(list.begin(), list.end(), [](const Stage *a, const Stage *b) { return a->ID < b->ID; });
            // Running time since the start. Delay 10, switch on, delay 20, switch off gives on at
            // 10 and off at 30.
            qint64 t = 0;
            QString untimed;
            for (const Stage *a : list) {
                if (a->IDPARAM == actionKind::delay) {
                    // Negative delays count as 0. The sum is made in 64 bits and capped at
                    // INT_MAX, so it can't overflow and still fits Step::delay.
                    t = std::min<qint64>(t + std::max(a->TIMEDELAY, 0), INT_MAX);
                } else if (a->IDPARAM == actionKind::repeat || a->IDPARAM == actionKind::pause) {
                    // Such a step adds nothing to the time, but every later switching of this
                    // scenario is marked as following it. When there are several, the latest one
                    // is named.
                    untimed = c.NAMEPAR(*a);
                } else if (actionSwitchesOutput(a->IDPARAM)) {
                    // Worded once per action, not once per output it switches.
                    const int words = int(m_actionWords.size());
                    m_actionWords.push_back({QString(a->NAME), c.NAMEPAR(*a), delayText(int(t)),
                                             untimed.isEmpty() ? QString() : afterFormat.arg(untimed)});
                    // Here the bit number is the output ID itself, so NUMOUTS 6 means outputs 1
                    // and 2. Zone masks differ: they start with zone 1 at bit 0.
                    for (int k = 1; k < 32; ++k) {
                        if (!(a->NUMOUTS & (1 << k)))
                            continue;
                        const int col = columnOf(k);
                        // An output that is absent or not checked has no column, so its switching
                        // is dropped.
                        if (col < 0)
                            continue;
                        steps[n].push_back({col, a->IDPARAM == actionKind::activateOutput, int(t), !untimed.isEmpty(),
                                            addActionText(words, col)});
                    }
                }
            }
        }
        // A scenario that switches no known output would only make empty rows.
        if (steps[n].empty())
            continue;
        const int start = int(starts.size());
        starts.push_back({n, addText(T::startMethodSource(lang).arg(scenarioLabel(s, lang), QString(s.NAME),
                                                                    conditionName(s.IDACTION, lang)))});
        const auto add = [&](int zone) {
            const int slot = slotOf(zone, s.IDACTION);
            // Starts are visited in ascending order, so slots with the same set of starts get
            // equal vectors. The sharing below relies on this when it uses them as keys.
            if (slot >= 0)
                startsOfSlot[size_t(slot)].push_back(start);
        };
        if (conditionTakesZones(s.IDACTION)) {
            // A zone counts only when the start names it, zoneMask allows it and it is in use. A
            // start left without zones appears in no slot.
            for (int z = 1; z <= c.modelSize(); ++z)
                if ((s.NUMZONES & zoneMask & (1 << (z - 1))) && zoneInUse(z))
                    add(z);
        } else {
            add(0);
        }
    }

    // Slots started by the same start methods switch the same: their
    // entries are made once, in the order the panel meets them (equal
    // delays as written), and shared.
    std::map<std::vector<int>, std::vector<int>> listsOfStarts; // -> list by candidate column
    // Working space reused for every new key, so each column must be empty again when its list has
    // been taken.
    std::vector<std::vector<Entry>> byColumn(width);
    for (int slot = 0; slot < slotCount; ++slot) {
        const std::vector<int> &key = startsOfSlot[size_t(slot)];
        if (key.empty())
            continue;
        // A key met before skips straight to filling in the table with the lists already made.
        auto [it, made] = listsOfStarts.try_emplace(key);
        if (made) {
            // Gathers the steps of all the starts by output. Starts with steps at 0 and 30 and at
            // 10 on the same output become one list: 0, 10, 30.
            for (int i : key)
                for (const Step &st : steps[starts[size_t(i)].scenario]) {
                    Entry e;
                    e.on = st.on;
                    e.delay = st.delay;
                    e.afterUntimedStep = st.afterUntimedStep;
                    e.source = starts[size_t(i)].text;
                    e.sourceDetail = st.text;
                    byColumn[size_t(st.column)].push_back(e);
                }
            it->second.assign(width, -1);
            for (size_t col = 0; col < width; ++col) {
                auto &entries = byColumn[col];
                if (entries.empty())
                    continue;
                // Must be stable: switchings at the same second keep the order of the starts and
                // then of the steps.
                std::stable_sort(entries.begin(), entries.end(),
                                 [](const Entry &a, const Entry &b) { return a.delay < b.delay; });
                it->second[col] = addList(std::move(entries));
                // A moved-from vector has no promised content, so it is emptied explicitly before
                // the next key uses it.
                entries = {};
            }
        }
        // For a zone, IDACTION is never negative and so never picks the zoneFire slot, whose lists
        // come from the outputs' own assignment.
        for (size_t col = 0; col < width; ++col)
            if (it->second[col] >= 0)
                listOf[size_t(slot) * width + col] = it->second[col];
    }

    // Rows and columns that hold something, in order.
    std::vector<char> columnUsed(width, 0);
    std::vector<int> rowOfSlot(size_t(slotCount), -1);
    for (int slot = 0; slot < slotCount; ++slot) {
        bool used = false;
        for (size_t col = 0; col < width; ++col)
            if (listOf[size_t(slot) * width + col] >= 0) {
                columnUsed[col] = 1;
                used = true;
            }
        if (!used)
            continue;
        // Rows are numbered as used slots turn up, which keeps the slot order with the gaps
        // closed.
        rowOfSlot[size_t(slot)] = int(m_causes.size());
        const bool panelWide = slot >= maxZones * slotsPerZone;
        Cause cause;
        // The reverse of slotOf(): slot 13 gives zone 13 / 6 + 1 = 3 and place 13 % 6 = 1,
        // startCondition::fire. A change to the slot layout has to be made in both.
        cause.zone = panelWide ? 0 : slot / slotsPerZone + 1;
        cause.condition = panelWide ? slot - maxZones * slotsPerZone + firstPanelCondition : zoneConditions[slot % slotsPerZone];
        cause.label = conditionName(cause.condition, lang);
        // The zone pointer can't be null here, because lists are put only into the slots of zones
        // in use.
        if (!panelWide)
            cause.label = QStringLiteral("%1: %2").arg(zoneLabel(*zones[size_t(cause.zone)]), cause.label);
        m_causes.push_back(cause);
    }
    // Needs the finished row pass, since a column counts as used if any slot has a list in it.
    std::vector<int> columnIndex(width, -1);
    for (size_t col = 0; col < width; ++col) {
        if (!columnUsed[col])
            continue;
        columnIndex[col] = int(m_effects.size());
        m_effects.push_back({outputs[col]->ID, outputLabel(*outputs[col])});
    }

    const size_t columns = m_effects.size();
    m_cellIndex.assign(m_causes.size() * columns, -1);
    // Going by slot and then column gives m_cells the order that cells() promises. A column with a
    // list was marked used above, so its columnIndex is never -1 here.
    for (int slot = 0; slot < slotCount; ++slot) {
        const int row = rowOfSlot[size_t(slot)];
        if (row < 0)
            continue;
        for (size_t col = 0; col < width; ++col) {
            const int list = listOf[size_t(slot) * width + col];
            if (list < 0)
                continue;
            const int column = columnIndex[col];
            m_cellIndex[size_t(row) * columns + size_t(column)] = int(m_cells.size());
            // The cell's span points into the list's own buffer. Moving the matrix keeps these
            // buffers in place, so the spans stay good; adding to or sorting a list later could
            // break them.
            m_cells.push_back({row, column, m_lists[size_t(list)], list});
        }
    }
    // One place per list, null until the text is first asked for.
    m_listTexts.resize(m_lists.size());
    m_listSummaries.resize(m_lists.size());
}

// The list number alone isn't enough, as a cell of another matrix may have the same one. Comparing
// the buffers tells them apart and keeps foreign cells out of the caches.
bool CauseEffectMatrix::ownsList(const Cell &cell) const
{
    return cell.list >= 0 && size_t(cell.list) < m_lists.size()
           && m_lists[size_t(cell.list)].data() == cell.entries.data();
}

// Positions outside the grid give nullptr just as empty cells do. The pointer leads into m_cells
// and must not outlive the matrix.
const CauseEffectMatrix::Cell *CauseEffectMatrix::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || size_t(row) >= m_causes.size() || size_t(column) >= m_effects.size())
        return nullptr;
    const int i = m_cellIndex[size_t(row) * m_effects.size() + size_t(column)];
    return i < 0 ? nullptr : &m_cells[size_t(i)];
}

// 120 is shown as 2 minutes, while 90 and 0 stay in seconds. The constructor calls this too, so
// m_lang has to be set before its body runs.
QString CauseEffectMatrix::delayText(int seconds) const
{
    // A large matrix repeats a few dozen delays thousands of times.
    auto it = m_delayTexts.find(seconds);
    if (it != m_delayTexts.end())
        return it->second;
    const QString text = seconds >= 60 && seconds % 60 == 0 ? T::minutes(m_lang).arg(seconds / 60)
                                                             : T::seconds(m_lang).arg(seconds);
    return m_delayTexts.emplace(seconds, text).first->second;
}

// Made texts have action -1 and are returned as they are. A deferred one is null until its first
// use, when the words of its action are joined with the output's name and stored. The index must
// be valid; cellSource() checks it.
const QString &CauseEffectMatrix::text(int i) const
{
    QString &t = m_texts[size_t(i)];
    const Deferred d = m_deferred[size_t(i)];
    if (t.isNull() && d.action >= 0) {
        const ActionWords &w = m_actionWords[size_t(d.action)];
        t = T::actionSource(m_lang).arg(w.name, w.kind, m_outputNames[size_t(d.column)], w.delay) + w.after;
    }
    return t;
}

// An entry shows its mark, then the delay unless it is 0, then "*" after an untimed step. An
// immediate switching on is therefore just "●", and with an untimed step before it "●*".
QString CauseEffectMatrix::cellText(const Cell &cell) const
{
    // Shared lists are shown in many cells: each worded once.
    const bool shared = ownsList(cell);
    if (shared && !m_listTexts[size_t(cell.list)].isNull())
        return m_listTexts[size_t(cell.list)];
    QString out;
    for (const Entry &e : cell.entries) {
        if (!out.isEmpty())
            out += QLatin1String("; ");
        out += e.on ? u'●' : u'○';
        if (e.delay > 0) {
            out += u' ';
            out += delayText(e.delay);
        }
        if (e.afterUntimedStep)
            out += u'*';
    }
    if (shared)
        m_listTexts[size_t(cell.list)] = out;
    return out;
}

// The limit only decides between full text and summary. It is not part of the summary, so one
// cached text per list serves every limit.
QString CauseEffectMatrix::cellSummary(const Cell &cell, int maxEntries) const
{
    if (int(cell.entries.size()) <= maxEntries)
        return cellText(cell);
    const bool shared = ownsList(cell);
    if (shared && !m_listSummaries[size_t(cell.list)].isNull())
        return m_listSummaries[size_t(cell.list)];
    int on = 0;
    bool untimed = false;
    // front() needs at least one entry; with a limit of 0 or more, a cell that gets this far has
    // one.
    int first = cell.entries.front().delay, last = first;
    for (const Entry &e : cell.entries) {
        on += e.on ? 1 : 0;
        untimed = untimed || e.afterUntimedStep;
        first = std::min(first, e.delay);
        last = std::max(last, e.delay);
    }
    const int off = int(cell.entries.size()) - on;
    // The counts go in first and contain no "%", so the later arg() call finds just its own three
    // places. The star is an empty string when no entry needs it.
    QString out = QStringLiteral("%1 ● / %2 ○, %3 – %4%5")
                      .arg(on)
                      .arg(off)
                      .arg(delayText(first), delayText(last), untimed ? QStringLiteral("*") : QString());
    if (shared)
        m_listSummaries[size_t(cell.list)] = out;
    return out;
}

// Line n explains entry n of cellText(). For a scenario it is the start method followed by the
// action, for an assignment the output's binding and, with a type C delay, its detail. The numbers
// refer to this matrix's texts, so the cell must be one of its own.
QString CauseEffectMatrix::cellSource(const Cell &cell) const
{
    QStringList lines;
    for (const Entry &e : cell.entries) {
        QString line;
        for (int i : {e.source, e.sourceDetail})
            if (i >= 0 && size_t(i) < m_texts.size())
                line += text(i);
        lines << line;
    }
    return lines.join(u'\n');
}

// The lines depend on the language alone: all five are given even when the matrix has no type C
// delay or no scenario.
QStringList CauseEffectMatrix::legend() const
{
    return {T::legendMarks(m_lang), T::legendBindings(m_lang), T::legendTypeC(m_lang), T::legendScenarios(m_lang),
            T::legendShown(m_lang)};
}

} // namespace olvec
