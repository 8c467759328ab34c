/*
 * Walks the child sections of a document's root in the order they are written and puts their
 * values into the tables and settings of a Configuration. Values that do not fit a control are
 * held within its limits, and such changes are noted for the result. Scenario records, action
 * blocks and module relays are first gathered as "owed" and put into their tables in one go by
 * scenarios(), placeOwedStages() and placeOwedRelays(). finish() settles whatever is still owed
 * and then brings the derived data up to date. A ConversionError ends the walk, but finish() runs
 * all the same, so what was read until then stays.
 */
#include "ImportProcedure.h"

#include "CrossReferences.h"
#include "ImportTexts.h"
#include "Vocabulary.h"
#include "XmlDocument.h"

#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/ModelTexts.h"
#include "model/ShownText.h"
#include "model/ZoneList.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace olvec {

namespace voc = vocabulary;
namespace txt = importTexts;
using X = XmlDocument;
using limits::TextKind;

namespace {

// Scenario numbers run from 1 to this count. placeOwedStages() keeps one bit per scenario number
// in a 64-bit set, so the count has to stay below 64.
constexpr int scenarioCount = capacity::scenarios;
constexpr int startConditionCount = capacity::startConditions;
constexpr int stagesPerScenario = capacity::actionsPerScenario;
constexpr int inputOpenCircuit = startCondition::inputOpenCircuit; // of a connection without `action`
// Entries with a higher module id are skipped by readModules(). placeOwedRelays() keeps one bit
// per module id in a 32-bit set, so this has to stay below 32.
constexpr int maxImportedModule = 16;
constexpr int relaysPerModule = capacity::relaysPerModule;

bool named(xmlNodePtr n, const char *name)
{
    return X::isNamed(n, name);
}

// The comparison is exact: an empty text, "ON" or "true" counts as off, just like "off".
bool isOn(xmlNodePtr n)
{
    return X::text(n) == QLatin1String("on");
}

// Record kinds whose view shows only the slots in use.
template <class R>
void showVisibleFromFirst(Table<R> &t)
{
    t.filterBy(filters::visible<R>);
    t.first();
}

} // namespace

// The change marks hold one place per scenario record (scenario times start condition) and one set
// per scenario for its actions. The action sets are indexed by the scenario number itself, which
// starts at 1, hence the one extra set at index 0.
ImportProcedure::ImportProcedure(Configuration &c, ImportCaller caller, const ProgressFn &progress)
    : m_c(c),
      m_caller(caller),
      m_source(caller == ImportCaller::Device ? SummarySource::Device : SummarySource::File),
      m_progress(progress),
      m_changedScenarios(scenarioCount * startConditionCount),
      m_changedStages(size_t(scenarioCount + 1), Changed(stagesPerScenario))
{
}

// Sections are handled as they come, so a later one works on what the earlier ones left and a
// section may occur more than once. Unknown section names are passed over. The result is a success
// unless a ConversionError was thrown.
ImportResult ImportProcedure::run(xmlNodePtr root)
{
    ImportResult result;
    prepare();
    try {
        for (xmlNodePtr section : X::elements(root)) {
            if (named(section, "zones"))
                readZones(section);
            else if (named(section, "outputs"))
                readOutputs(section);
            else if (named(section, "common"))
                readCommon(section);
            else if (named(section, "scenarios"))
                readScenarios(section);
            else if (named(section, "connections"))
                readConnections(section);
            else if (named(section, "users"))
                readUsers(section);
            else if (named(section, "network"))
                readNetwork(section);
            else if (named(section, "modules"))
                readModules(section);
        }
    } catch (const ConversionError &e) {
        // The change list and its count are filled in after finish(), so a failed import reports
        // the changes made before it stopped as well.
        result = {false, e.message};
    }
    // This has to run after a failure too: records may still be owed at that point, and without
    // this step the tables would lack them.
    finish();
    result.changes = m_changes;
    result.changeCount = m_changeCount;
    return result;
}

void ImportProcedure::prepare()
{
    // Actions are not kept from before the import: a scenario whose actions the document does not
    // give ends up without action records.
    m_c.mtStage.clear();
    m_c.startMethodCount = 0;
    // Users 2 to 8 are hidden and off; the document brings back those it lists.
    m_c.mtUsers.editAll([](User &u) {
        // Users 1 and 9, which readUsers() also accepts, keep their state when the document does
        // not list them.
        if (u.ID >= 2 && u.ID <= 8) {
            u.VISIBLE = false;
            u.CHECK = false;
        }
    });
    m_c.mtUsers.first();
}

// The order matters: the owed records have to be in their tables before relays are marked in use,
// start methods are counted and the cross references are aligned, since these steps work on the
// finished tables.
void ImportProcedure::finish()
{
    // readModules() places its relays itself at its end, so some are still owed here only when an
    // error cut that section short.
    placeOwedRelays();
    settleScenarioViews();
    markSwitchedRelaysInUse(m_c);
    // Records are counted, not scenarios: a scenario connected under two start conditions adds
    // two.
    m_c.startMethodCount = int(std::count_if(m_c.mtScenario.begin(), m_c.mtScenario.end(),
                                             [](const Scenario &s) { return s.CHECK; }));
    alignCrossReferences(m_c, m_source);
    // The flag is set as soon as a modules section is met, even an empty one. Without such a
    // section the remembered serials are left as they are.
    if (m_modulesRead)
        rememberModuleSerials(m_c);
}

// Returns false and leaves *id alone when the attribute is absent, so that the caller can skip the
// entry. Text that is no integer, the empty one included, throws. The range is the caller's
// business: "-3" is returned as -3.
bool ImportProcedure::optionalId(xmlNodePtr entry, int *id) const
{
    if (!X::hasAttribute(entry, "id"))
        return false;
    const QString text = X::attribute(entry, "id");
    bool ok = false;
    *id = text.toInt(&ok);
    // run() catches this outside its section loop, so a single malformed id ends the whole import
    // and not just its entry.
    if (!ok)
        throw ConversionError{
            importTexts::notAnInteger(m_c.language()).arg(shownValue(text), QString::number(X::line(entry)))};
    return true;
}

// For entries that mean nothing without a number (actions, connections, SIM cards): here a missing
// id is an error that names the element and its line, whereas optionalId() leaves the decision to
// the caller.
int ImportProcedure::requiredId(xmlNodePtr entry) const
{
    int id = 0;
    if (!optionalId(entry, &id))
        throw ConversionError{
            importTexts::missingId(m_c.language()).arg(shownValue(X::name(entry)), QString::number(X::line(entry)))};
    return id;
}

void ImportProcedure::advance()
{
    // Without a callback nothing is counted. At the maximum the calls stop, so a document with
    // more entries than the scale has steps leaves the bar full and does not overrun it.
    if (!m_progress || m_progressValue >= progressMaximum(ProgressOperation::Reading))
        return;
    m_progress(++m_progressValue);
}

QString ImportProcedure::wording(const Named &n) const
{
    QString s = n.text(m_c.language());
    // Each arg() call fills the lowest-numbered marker still left, so the arguments have to be
    // listed in the order of the markers in the text.
    for (const QString &a : n.args)
        s = s.arg(a);
    return s;
}

void ImportProcedure::note(const QString &line)
{
    // The count goes on after the list is full, so a count above the list's size tells how many
    // changes are not listed.
    ++m_changeCount;
    if (m_changes.size() < maxListedChanges)
        m_changes << line;
}

void ImportProcedure::report(const Named &where, const Named &what, const QString &from, const QString &to)
{
    // One arg() call fills the four markers together, so a value from the document that itself
    // contains "%1" is not filled a second time.
    note(txt::changedValue(m_c.language()).arg(wording(where), wording(what), shownValue(from), shownValue(to)));
}

// The counterpart of heldText() for passwords and PINs: the note says which value was changed but
// quotes neither the old nor the new text, so that the change list does not reveal it.
QString ImportProcedure::heldSecret(const QString &text, TextKind kind, int length, const Named &where,
                                    const Named &what)
{
    const QString held = limits::textWithin(text, kind, length);
    if (held != text)
        note(txt::changedSecret(m_c.language()).arg(wording(where), wording(what)));
    return held;
}

// For callers that work out the fitting form themselves, such as the port, the serial number and
// the test interval. The fitting form is what gets stored; the original survives only in the note.
QString ImportProcedure::heldText(const QString &text, const QString &held, const Named &where, const Named &what)
{
    if (held != text)
        report(where, what, text, held);
    return held;
}

QString ImportProcedure::heldText(const QString &text, TextKind kind, int length, const Named &where,
                                  const Named &what)
{
    return heldText(text, limits::textWithin(text, kind, length), where, what);
}

// A number that is not one reads as 0, as the document's numbers do; then
// it is held within the control's range.
int ImportProcedure::heldNumber(xmlNodePtr e, limits::Range range, const Named &where, const Named &what)
{
    // The text is kept next to the number so that the note can quote what the document really
    // says.
    const QString text = X::text(e);
    const qint64 v = limits::readNumber(text);
    const int held = range.held(v);
    // Only a number the range had to change is noted: a word read as 0 is stored without a note
    // when 0 lies within the range.
    if (held != v)
        report(where, what, text, QString::number(held));
    return held;
}

// "HH:MM": the text before the first colon is the hour, the text after it
// the minute; without a colon the whole text is the minute.
void ImportProcedure::readTime(xmlNodePtr e, int *hour, int *minute, const Named &what)
{
    const QString t = X::text(e);
    const int colon = t.indexOf(QLatin1Char(':'));
    // "7:30" gives hour 7 and minute 30. "45" has no colon, so the hour is 0.
    const qint64 h = colon < 0 ? 0 : limits::readNumber(t.left(colon));
    // Without a colon the position is -1, and mid(0) yields the whole text: "45" becomes minute
    // 45.
    const qint64 m = limits::readNumber(t.mid(colon + 1));
    *hour = limits::hour.held(h);
    *minute = limits::minute.held(m);
    // One note covers both halves and shows the stored time with two digits each, so hour 7 and
    // minute 5 appear as "07:05". A time that is merely written without the leading zeros is not
    // noted.
    if (*hour != h || *minute != m)
        report({txt::generalRecord}, what, t,
               QStringLiteral("%1:%2").arg(*hour, 2, 10, QLatin1Char('0')).arg(*minute, 2, 10, QLatin1Char('0')));
}

void ImportProcedure::readZones(xmlNodePtr section)
{
    for (xmlNodePtr entry : X::elements(section, "i")) {
        int id = 0;
        // The index is -1 for an entry without id, for a number beyond the model's zones and for
        // one the table does not hold. Such an entry is skipped without a note, yet it still
        // counts as a step of the progress.
        const int i = optionalId(entry, &id) && id >= 1 && id <= m_c.modelSize() ? m_c.mtZone.indexOfId(id) : -1;
        if (i >= 0) {
            const Named zone{txt::zoneRecord, {QString::number(id)}};
            // The children are applied within one edit of the record. A field whose element is
            // missing keeps the value it had before the import.
            m_c.mtZone.editAt(i, [&](Zone &z) {
                for (xmlNodePtr e : X::elements(entry)) {
                    if (named(e, "using")) {
                        z.CHECK = isOn(e);
                    } else if (named(e, "name")) {
                        z.NAMEZONE = heldText(X::text(e), TextKind::Plain, limits::nameLength, zone,
                                              {txt::nameValue});
                    } else if (named(e, "type")) {
                        const QString word = X::text(e);
                        // The word is tried as a zone type first and then as a kind of technical
                        // input, which sets both the type and the input. A word found in neither
                        // list leaves both fields as they were.
                        if (const int t = voc::indexOf(voc::zoneTypes, word); t >= 0) {
                            z.IDTYPEZONE = t;
                        } else if (const int k = voc::indexOf(voc::inputKinds, word); k >= 0) {
                            z.IDTYPEZONE = zoneType::technicalInput;
                            z.IDINPUT = k;
                        }
                    } else if (named(e, "verify")) {
                        // An unknown word has index -1, which max() turns into 0, the first entry
                        // of the list.
                        if (X::hasAttribute(e, "Type"))
                            z.IDVER = std::max(0, voc::indexOf(voc::verifications, X::attribute(e, "Type")));
                        if (X::hasAttribute(e, "Zone")) {
                            // Empty, not a number or not a zone of the model: the zone itself.
                            bool ok = false;
                            const QString text = X::attribute(e, "Zone");
                            const int adjacent = text.toInt(&ok);
                            const bool valid = ok && adjacent >= 1 && adjacent <= m_c.modelSize();
                            // The document counts zones from 1 and the field from 0: "5" is stored
                            // as 4. In zone 3 an unusable text gives 2, which is zone 3 itself.
                            z.CONZONE = (valid ? adjacent : z.ID) - 1;
                            // Empty is how a zone without verification names itself.
                            if (!valid && !text.isEmpty())
                                report(zone, {txt::adjacentZoneValue}, text, QString::number(z.ID));
                        }
                    } else if (named(e, "delay")) {
                        if (X::attribute(e, "Type") == QLatin1String("preAlarmTime"))
                            z.TIMEVER = heldNumber(e, limits::verificationTime, zone, {txt::verificationTimeValue});
                    }
                }
                // Built last, because the text is made from the record as its children have left
                // it. The other readers close their edits in the same way.
                z.ZNEINFO = summary::zone(m_c, z);
            });
        }
        advance();
    }
    m_c.mtZone.first();
}

void ImportProcedure::readOutputs(xmlNodePtr section)
{
    for (xmlNodePtr entry : X::elements(section, "i")) {
        int id = 0;
        const int i = optionalId(entry, &id) && id >= 1 && id <= 8 ? m_c.mtOuts.indexOfId(id) : -1;
        if (i >= 0) {
            // When a scenarios or connections section came earlier, its owed records and views are
            // settled before an output changes. With nothing owed the call returns at once, so
            // calling it for each entry costs little.
            settleScenarioViews();
            QString zoneList; // as the document wrote it, for the summary
            const Named output{txt::outputRecord, {QString::number(id)}};
            m_c.mtOuts.editAt(i, [&](Output &o) {
                for (xmlNodePtr e : X::elements(entry)) {
                    if (named(e, "using")) {
                        o.CHECK = isOn(e);
                    } else if (named(e, "name")) {
                        o.NAMEOUTS = heldText(X::text(e), TextKind::Plain, limits::nameLength, output,
                                              {txt::nameValue});
                    } else if (named(e, "type")) {
                        // As with the zone verification, an unknown word falls back to the first
                        // entry of the list.
                        o.IDTYPEOUTS = std::max(0, voc::indexOf(voc::outputTypes, X::text(e)));
                    } else if (named(e, "position")) {
                        // The sirens keep their own labels whatever the document calls them.
                        o.NAME = o.ID == 1   ? QStringLiteral("S1")
                                 : o.ID == 2 ? QStringLiteral("S2")
                                             : heldText(X::text(e), TextKind::Plain, limits::positionLength, output,
                                                        {txt::positionValue});
                    } else if (named(e, "zones")) {
                        // The text is kept beside the parsed set: the summary and the note below
                        // need it as the document wrote it.
                        zoneList = X::text(e);
                        o.ADDEDZONE = parseZoneList(zoneList, m_c.modelSize());
                    } else if (named(e, "delay")) {
                        if (X::attribute(e, "Type") == QLatin1String("alarm_delay"))
                            o.TIMEOUTS = heldNumber(e, limits::outputDelay, output, {txt::outputDelayValue});
                    }
                }
                o.OUTSINFO = summary::output(m_c, o, zoneList, m_source);
            });
            // The end of the read takes them away (alignOutputZones).
            const Output &o = m_c.mtOuts.at(i);
            // Checked only after the edit, because the type that decides whether the output takes
            // zones may follow the zone list in the document.
            if (!takesZones(o) && o.ADDEDZONE != 0 && !zoneList.isEmpty())
                report(output, {txt::assignedZonesValue}, zoneList, QString());
        }
        advance();
    }
    m_c.mtOuts.first();
}

// Entries 1, 2 and 3 of mtGenRun stand for the delays, the day and night times and the log
// language. When the table lacks an entry, its whole group is skipped, the settings that belong to
// it included. The last two groups are plain settings and need no entry.
void ImportProcedure::readCommon(xmlNodePtr section)
{
    Settings &s = m_c.settings;
    const Language lang = m_c.language();
    const Named general{txt::generalRecord};
    for (xmlNodePtr group : X::elements(section)) {
        if (named(group, "delays")) {
            const int i = m_c.mtGenRun.indexOfId(1);
            if (i >= 0) {
                for (xmlNodePtr e : X::elements(group)) {
                    if (named(e, "using_delay")) {
                        const bool on = isOn(e);
                        m_c.mtGenRun.editAt(i, [on](GenRun &g) { g.TIMEACTION = on; });
                    } else if (named(e, "AL_output")) {
                        s.upTimeFire = heldNumber(e, limits::fireDelay, general, {txt::fireDelayValue});
                    } else if (named(e, "COMM_alarm")) {
                        s.upTimeAlarmComm = heldNumber(e, limits::alarmCommDelay, general, {txt::alarmCommDelayValue});
                    } else if (named(e, "FT_output")) {
                        s.upTimeDisrep = heldNumber(e, limits::faultDelay, general, {txt::faultDelayValue});
                    } else if (named(e, "MAIN_fault")) {
                        s.upTiomeNetwork = heldNumber(e, limits::mainsFailure, general, {txt::mainsFailureValue});
                    }
                }
            }
        } else if (named(group, "day_night")) {
            const int i = m_c.mtGenRun.indexOfId(2);
            if (i >= 0) {
                for (xmlNodePtr e : X::elements(group)) {
                    if (named(e, "using")) {
                        const bool on = isOn(e);
                        m_c.mtGenRun.editAt(i, [&](GenRun &g) {
                            g.DEYNIGHT = on;
                            g.GENRUNINFO = summary::dayNight(lang, on, m_source);
                        });
                    } else if (named(e, "day_started")) {
                        readTime(e, &s.upTimeDayhour, &s.upTimeDayMinute, {txt::dayTimeValue});
                    } else if (named(e, "night_started")) {
                        readTime(e, &s.upTimeNightHour, &s.upTimeNightMinute, {txt::nightTimeValue});
                    }
                }
                // The entry keeps the times the controls now hold, so that
                // showing it brings back these and not older ones.
                m_c.mtGenRun.editAt(i, [&s](GenRun &g) { keepDayNightTimes(g, s); });
            }
        } else if (named(group, "language")) {
            const int i = m_c.mtGenRun.indexOfId(3);
            if (i >= 0) {
                // An unknown word gives -1 and keeps the language the entry had; its summary is
                // written anew either way.
                const int word = voc::indexOf(voc::logLanguages, X::text(group));
                m_c.mtGenRun.editAt(i, [&](GenRun &g) {
                    if (word >= 0)
                        g.LANGUAGE = word;
                    g.GENRUNINFO = summary::logLanguage(lang, g.LANGUAGE);
                });
            }
        } else if (named(group, "earth_con")) {
            s.cbGroundControl = isOn(group);
        } else if (named(group, "always_alarm")) {
            s.cbNotifNewFires = isOn(group);
        }
        advance();
    }
    m_c.mtGenRun.first();
}

// Gives the scenario table, first resetting it if a scenarios section has been met since the last
// call. Readers fetch the table through here, because mtScenario itself still holds the old
// records while the reset is owed.
Table<Scenario> &ImportProcedure::scenarios()
{
    Table<Scenario> &t = m_c.mtScenario;
    if (!m_scenariosOwed)
        return t;
    // Cleared before the work starts: one scenarios section leads to one reset, however often the
    // table is asked for afterwards.
    m_scenariosOwed = false;
    // For a further scenarios section the table already has the default layout, so only the
    // records marked as changed are put back to their defaults.
    if (m_scenariosRebuilt) {
        m_changedScenarios.takeEach(
            [&](int i) { t.editAt(i, [&](Scenario &s) { s = m_defaultScenarios[size_t(i)]; }); });
        return t;
    }
    // The scenario records are rebuilt whole: 32 scenarios of 12 start methods.
    if (m_defaultScenarios.empty()) {
        const Language lang = m_c.language();
        const QString startMethod = texts::startMethodLabel(lang);
        const QString scenario = texts::scenarioLabel(lang);
        m_defaultScenarios.reserve(size_t(scenarioCount * startConditionCount));
        // Scenario by scenario, and within each the start conditions in ascending order:
        // scenarioIndex() relies on exactly this layout. The number in NAME counts from 1, while
        // IDACTION counts from 0.
        for (int n = 1; n <= scenarioCount; ++n) {
            for (int k = 0; k < startConditionCount; ++k) {
                Scenario s;
                s.ID = n;
                s.CHECK = false;
                s.NAME = startMethod + QString::number(k + 1);
                s.SNAME = scenario + QString::number(n);
                s.IDACTION = k;
                s.SCENARINFO = summary::scenarioDefault(lang, s.SNAME, k);
                m_defaultScenarios.push_back(s);
            }
        }
    }
    t.clear();
    t.appendAll(m_defaultScenarios);
    m_scenariosRebuilt = true;
    // The table now holds nothing but defaults, so marks set before the rebuild no longer apply
    // and are dropped.
    m_changedScenarios.takeEach([](int) {});
    return t;
}

// Valid only for a table that scenarios() has rebuilt. With 12 start conditions, scenario 2 under
// condition 3 is at (2 - 1) * 12 + 3 = 15.
int ImportProcedure::scenarioIndex(int id, int condition)
{
    return (id - 1) * startConditionCount + condition;
}

// A table not rebuilt in this import may have another layout, so there the id is searched for, and
// -1 means the scenario does not exist.
int ImportProcedure::firstScenarioIndex(int id)
{
    Table<Scenario> &t = scenarios();
    return m_scenariosRebuilt ? scenarioIndex(id, 0) : t.indexOfId(id);
}

// Finds the record of a start condition by the scenario's name. When several scenarios share the
// name, the first in table order wins; -1 means none has it.
int ImportProcedure::scenarioNamed(const QString &name, int condition)
{
    Table<Scenario> &t = scenarios();
    if (!m_scenariosRebuilt)
        return t.indexWhere([&](const Scenario &s) { return s.IDACTION == condition && s.SNAME == name; });
    for (int n = 1; n <= scenarioCount; ++n)
        if (t.at(scenarioIndex(n, condition)).SNAME == name)
            return scenarioIndex(n, condition);
    return -1;
}

// Finishes what readScenarios() and readConnections() left open: the table reset, the action
// blocks and the views. It may be called at any time and does nothing when no such section was
// read since the last call.
void ImportProcedure::settleScenarioViews()
{
    if (!m_scenarioViewsOwed)
        return;
    m_scenarioViewsOwed = false;
    // Each table's view is set once and the cursor goes to its first record.
    scenarios().filterBy(filters::visible<Scenario>);
    // Has to come before the view of the actions is set, since placing the blocks may switch the
    // table's filter off.
    placeOwedStages();
    // The view is narrowed to the scenario whose actions were read last. The number is then set to
    // 0, so a later call without new actions only turns the existing filter on and goes to the
    // first record.
    if (const int id = m_stageFilterScenario; id > 0) {
        m_c.mtStage.filterBy([id](const Stage &s) { return s.VISIBLE && s.IDSCENARIO == id; });
        m_stageFilterScenario = 0;
    } else {
        m_c.mtStage.setFiltered(true);
        m_c.mtStage.first();
    }
}

void ImportProcedure::readScenarios(xmlNodePtr section)
{
    // The reset is only noted here; scenarios() carries it out on first use or
    // settleScenarioViews() later. So even an empty scenarios section puts the scenario records
    // back to their defaults.
    m_scenariosOwed = true;
    m_scenarioViewsOwed = true;
    for (xmlNodePtr entry : X::elements(section, "i")) {
        int id = 0;
        if (optionalId(entry, &id) && id >= 1 && id <= scenarioCount) {
            for (xmlNodePtr e : X::elements(entry)) {
                if (named(e, "name")) {
                    const QString name = heldText(X::text(e), TextKind::Plain, limits::nameLength,
                                                  {txt::scenarioRecord, {QString::number(id)}}, {txt::nameValue});
                    Table<Scenario> &t = scenarios();
                    // A scenario has one record per start condition. The name goes into each of
                    // them, and they all become visible, so that readConnections() finds the name
                    // under whichever condition it looks for.
                    for (int k = 0; k < startConditionCount; ++k) {
                        const int i = scenarioIndex(id, k);
                        // Marked before the edit, so that a further scenarios section knows which
                        // records to put back.
                        changingScenario(i);
                        t.editAt(i, [&](Scenario &s) {
                            s.SNAME = name;
                            s.VISIBLE = true;
                        });
                    }
                } else if (named(e, "stages")) {
                    readStages(id, e);
                }
            }
        }
        advance();
    }
}

// Gives the scenario a block of default actions outside the table, for readStages() to fill. The
// block goes to the end of the waiting order, which is also the order in which the blocks reach
// the table.
void ImportProcedure::rebuildStages(int scenarioId)
{
    std::vector<Stage> &block = m_owedStages[size_t(scenarioId)];
    auto &order = m_owedStageOrder;
    const auto aside = std::find(order.begin(), order.end(), scenarioId);
    // The scenario was already given and its block still waits. The block is reused, and only the
    // actions marked as changed are put back to their defaults.
    if (aside != order.end()) {
        order.erase(aside);
        m_changedStages[size_t(scenarioId)].takeEach([&](int k) {
            block[size_t(k)] = m_defaultStages[size_t(k)];
            block[size_t(k)].IDSCENARIO = scenarioId;
        });
    } else {
        if (m_defaultStages.empty()) {
            for (int n = 1; n <= stagesPerScenario; ++n)
                m_defaultStages.push_back(newAction(m_c.language(), n, 0));
        }
        // A block is emptied once it has been placed, so here it is copied whole. The defaults are
        // shared between scenarios, which is why the scenario number is written into each copy.
        block = m_defaultStages;
        for (Stage &s : block)
            s.IDSCENARIO = scenarioId;
        m_changedStages[size_t(scenarioId)].takeEach([](int) {});
    }
    order.push_back(scenarioId);
}

// Moves the waiting blocks into the action table in place of the scenarios' old ones. The actions
// of scenarios that are not waiting stay where they are.
void ImportProcedure::placeOwedStages()
{
    auto &order = m_owedStageOrder;
    if (order.empty())
        return;
    Table<Stage> &t = m_c.mtStage;
    // The short way for a scenario read again right after it was placed. It holds only while
    // nothing else is appended to the action table, because the block is found by counting back
    // from the end: with 10 actions per scenario and 30 records it starts at 20.
    if (order.size() == 1 && order.front() == m_lastStageBlock) {
        // Its old block ends the table: the new one takes its place.
        const int start = t.size() - stagesPerScenario;
        std::vector<Stage> &block = m_owedStages[size_t(order.front())];
        for (int k = 0; k < stagesPerScenario; ++k)
            t.editAt(start + k, [&](Stage &s) { s = std::move(block[size_t(k)]); });
        block.clear();
    } else {
        // Unfiltered, the table finds its first record at once; the view
        // is set again when it is settled.
        t.setFiltered(false);
        // 64 bits wide because scenario 32 needs bit 32, which a 32-bit number does not have.
        quint64 made = 0; // bit n: scenario n
        for (int id : order)
            made |= quint64(1) << id;
        // The range test comes first, so that the shift never gets a negative or too large count.
        // Records with a number outside the range are kept.
        t.removeWhere([made](const Stage &s) {
            return s.IDSCENARIO >= 1 && s.IDSCENARIO <= scenarioCount && (made >> s.IDSCENARIO & 1);
        });
        // The blocks are joined first, so that the table grows by one append and not once per
        // scenario.
        std::vector<Stage> blocks;
        blocks.reserve(order.size() * size_t(stagesPerScenario));
        for (int id : order) {
            std::vector<Stage> &block = m_owedStages[size_t(id)];
            std::move(block.begin(), block.end(), std::back_inserter(blocks));
            block.clear();
        }
        t.appendAll(std::move(blocks));
    }
    m_lastStageBlock = order.back();
    // The blocks have left the waiting area, and the next rebuild copies the defaults whole, so
    // the marks have no use any more.
    for (int id : order)
        m_changedStages[size_t(id)].takeEach([](int) {});
    order.clear();
}

// Reads one scenario's actions into its waiting block, not into the table. The block is reset
// first, so actions the document leaves out have their defaults, whatever an earlier section said
// about them.
void ImportProcedure::readStages(int scenarioId, xmlNodePtr stages)
{
    rebuildStages(scenarioId);
    m_stageFilterScenario = scenarioId;
    std::vector<Stage> &block = m_owedStages[size_t(scenarioId)]; // in ID order
    Changed &changed = m_changedStages[size_t(scenarioId)];

    for (xmlNodePtr entry : X::elements(stages, "i")) {
        // An action without an id ends the import, whereas a number outside the block is skipped.
        const int id = requiredId(entry);
        if (id < 1 || id > stagesPerScenario)
            continue;
        changed.add(id - 1);
        Stage &st = block[size_t(id - 1)];
        QString outputName; // of the output its last `out` names
        const Named action{txt::actionRecord, {QString::number(scenarioId), QString::number(id)}};
        for (xmlNodePtr e : X::elements(entry)) {
            if (named(e, "type")) {
                // An unknown word becomes the first kind of the list. It is this element that
                // makes the action visible; the other children do not.
                st.IDPARAM = std::max(0, voc::indexOf(voc::stageKinds, X::text(e)));
                st.VISIBLE = true;
            } else if (named(e, "delay")) {
                st.TIMEDELAY = heldNumber(e, limits::actionDelay, action, {txt::actionDelayValue});
            } else if (named(e, "out")) {
                const QString text = X::text(e);
                if (X::hasAttribute(e, "FPC")) {
                    // Bit k stands for output k; the first name that matches wins.
                    const int k = voc::indexOf(voc::boardOutputReadNames, text);
                    // Several `out` elements add up, each setting one bit more. The third name of
                    // the list has k = 2 and sets bit 3, which is the value 8.
                    if (k >= 0)
                        st.NUMOUTS |= int(1u << (k + 1));
                    outputName = text;
                }
                if (X::hasAttribute(e, "KAVEN8")) {
                    const QString module = X::attribute(e, "KAVEN8");
                    // Only the relays of modules 1 and 2 have a place in the bit set; for another
                    // module the output bits stay unchanged.
                    const int slot = module == QLatin1String("1") ? 1 : module == QLatin1String("2") ? 2 : 0;
                    bool ok = false;
                    // The number follows a prefix of three characters: "REL5" gives 5. A shorter
                    // text leaves an empty rest, which is no number, so no bit is set.
                    const int relay = text.mid(3).toInt(&ok);
                    if (slot > 0 && ok && relay >= 1 && relay <= relaysPerModule) {
                        // The bit number equals the ID that rebuildRelays() gives the same relay.
                        // With eight relays per module, relay 5 of module 2 is bit 8 * 2 + 5 = 21.
                        st.NUMOUTS |= int(1u << (relaysPerModule * slot + relay));
                        // Named as the editor names it, so that the summary shows what is switched.
                        outputName = text;
                    }
                    if (m_caller == ImportCaller::UserFile) {
                        // The relay a user file's action switches is marked in use.
                        const int dev = module.toInt(&ok);
                        // The search goes by module number and relay name over the records now in
                        // the output table. It is not limited to modules 1 and 2, and when nothing
                        // matches, no output is changed.
                        const int o = !ok || dev < 1 ? -1 : m_c.mtOuts.indexWhere([&](const Output &out) {
                            return out.IDDEV == dev && out.NAME == text;
                        });
                        if (o >= 0)
                            m_c.mtOuts.editAt(o, [](Output &out) { out.CHECK = true; });
                    }
                }
            }
        }
        st.STAGEINFO = summary::stage(m_c, st, outputName, m_source);
    }
}

// Connects scenarios with start conditions and zones. It does not ask for a reset of the scenario
// table: without a scenarios section the entries apply to the records already there.
void ImportProcedure::readConnections(xmlNodePtr section)
{
    m_scenarioViewsOwed = true;
    for (xmlNodePtr entry : X::elements(section, "i")) {
        const int id = requiredId(entry);
        // The number only decides whether the entry counts. The record to change is found by the
        // name in `sc_name`, under the start condition.
        if (id >= 1 && id <= scenarioCount && firstScenarioIndex(id) >= 0) {
            int condition = inputOpenCircuit;
            int zones = 0;
            QString zoneList; // as the document wrote it, for the summary
            // The children take effect in their order: `sc_name` uses the action and the zones
            // read before it in the entry. Until an action is read the condition is
            // inputOpenCircuit, and until zones are read the set is empty.
            for (xmlNodePtr e : X::elements(entry)) {
                if (named(e, "action")) {
                    if (const int k = voc::indexOf(voc::startConditions, X::text(e)); k >= 0)
                        condition = k;
                } else if (named(e, "zones")) {
                    zoneList = X::text(e);
                    // Several zone lists in one entry are joined in the set, while the summary is
                    // given the text of the last one.
                    zones |= parseZoneList(zoneList, m_c.modelSize());
                } else if (named(e, "sc_name")) {
                    // Compared as stored: a name longer than the field matches its cut
                    // form, one with a line break the form with a blank.
                    const QString name = limits::textWithin(X::text(e), TextKind::Plain, limits::nameLength);
                    const int i = scenarioNamed(name, condition);
                    if (i >= 0) {
                        changingScenario(i);
                        m_c.mtScenario.editAt(i, [&](Scenario &s) {
                            s.VISIBLE = true;
                            s.CHECK = true;
                            s.NUMZONES = zones;
                            s.SCENARINFO = summary::scenarioConnected(m_c, s, zoneList);
                        });
                    }
                }
            }
        }
        advance();
    }
}

void ImportProcedure::readUsers(xmlNodePtr section)
{
    for (xmlNodePtr entry : X::elements(section, "i")) {
        int id = 0;
        const int i = optionalId(entry, &id) && id >= 1 && id <= 9 ? m_c.mtUsers.indexOfId(id) : -1;
        if (i >= 0) {
            const Named user{txt::userRecord, {QString::number(id)}};
            m_c.mtUsers.editAt(i, [&](User &u) {
                for (xmlNodePtr e : X::elements(entry)) {
                    if (named(e, "using")) {
                        u.CHECK = isOn(e);
                        // Being listed with this element brings back a user that prepare() has
                        // hidden, even when the text switches the user off.
                        u.VISIBLE = true;
                    } else if (named(e, "name")) {
                        u.NAMEUSER = heldText(X::text(e), TextKind::Plain, limits::nameLength, user, {txt::nameValue});
                    } else if (named(e, "privilege")) {
                        u.IDSECUR = X::text(e) == QLatin1String("administrator") ? privilege::administrator : privilege::user;
                    } else if (named(e, "password")) {
                        u.PASSW = heldSecret(X::text(e), TextKind::Digits, limits::passwordLength, user,
                                             {txt::passwordValue});
                    } else if (named(e, "telephone")) {
                        // The presence of the element is enough to set this, even if the number is
                        // empty; SMS_informer does the same.
                        u.CHECKSMS = true;
                        u.NUMPHONE = heldText(X::text(e), TextKind::Phone, limits::userPhoneLength, user,
                                              {txt::phoneValue});
                    } else if (named(e, "SMS_informer")) {
                        u.CHECKSMS = true;
                        // The levels start from none, so the list replaces the old choice and is
                        // not added to it. Each known word adds its bits, and unknown words are
                        // passed over.
                        u.IDLEVELINF = 0;
                        for (const QString &word : X::text(e).split(QLatin1Char(',')))
                            if (const int k = voc::indexOf(voc::levelWords, word); k >= 0)
                                u.IDLEVELINF |= voc::levelBits[size_t(k)];
                    }
                }
                u.USERINFO = summary::user(m_c, u, m_source);
            });
        }
        advance();
    }
    showVisibleFromFirst(m_c.mtUsers);
}

void ImportProcedure::readNetwork(xmlNodePtr section)
{
    Settings &s = m_c.settings;
    // Emptied before reading, so a SIM card the document does not mention loses its access point
    // and PIN and does not keep those of the earlier configuration.
    s.edAccessPointSIM1 = QString();
    s.edPINSIM1 = QString();
    s.edAccessPointSIM2 = QString();
    s.edPINSIM2 = QString();

    const Named communicator{txt::communicatorRecord};
    for (xmlNodePtr part : X::elements(section)) {
        if (named(part, "SIM")) {
            const int id = requiredId(part);
            if (id != 1 && id != 2)
                continue;
            const QString sim = QString::number(id);
            for (xmlNodePtr e : X::elements(part)) {
                if (named(e, "APN"))
                    (id == 1 ? s.edAccessPointSIM1 : s.edAccessPointSIM2) =
                        heldText(X::text(e), TextKind::Plain, limits::accessPointLength, communicator,
                                 {txt::accessPointValue, {sim}});
                else if (named(e, "PIN"))
                    (id == 1 ? s.edPINSIM1 : s.edPINSIM2) = heldSecret(
                        X::text(e), TextKind::Digits, limits::pinLength, communicator, {txt::pinValue, {sim}});
            }
        } else if (named(part, "PCN")) {
            // The least interval depends on the communicator, which a later
            // child may still change: the interval is held once all are read.
            QString testInterval = s.edTestInterval;
            // Both `active` and `test_time` can set the communicator, and the later one wins. For
            // `active` only "false" has an effect, and a pType other than GPRS or PSTN leaves the
            // communicator as it is.
            for (xmlNodePtr e : X::elements(part)) {
                if (named(e, "active")) {
                    if (X::text(e) == QLatin1String("false"))
                        s.cbTypeCommunicator = communicator::none;
                } else if (named(e, "test_time")) {
                    testInterval = X::text(e);
                    const QString kind = X::attribute(e, "pType");
                    if (kind == QLatin1String("GPRS"))
                        s.cbTypeCommunicator = communicator::gsm;
                    else if (kind == QLatin1String("PSTN"))
                        s.cbTypeCommunicator = communicator::pstn;
                } else if (named(e, "channels")) {
                    readChannels(e);
                }
                advance();
            }
            // Done even when the document gives no interval: the communicator may have changed,
            // and the interval already set then has to fit the new one.
            s.edTestInterval = heldText(testInterval, limits::testIntervalWithin(testInterval, s.cbTypeCommunicator),
                                        communicator, {txt::testIntervalValue});
        } else if (named(part, "using_webserver")) {
            s.cbWorkWebServer = isOn(part);
        } else if (named(part, "protocols")) {
            for (xmlNodePtr entry : X::elements(part, "i")) {
                int id = 0;
                if (!optionalId(entry, &id) || id != 1)
                    continue;
                for (xmlNodePtr e : X::elements(entry)) {
                    if (named(e, "type")) {
                        // The item texts of the protocol choice, without regard to case.
                        const QString word = X::text(e);
                        // Starts from "none chosen", so an unknown word does not leave the earlier
                        // mode in force.
                        s.rgModeWork = -1;
                        for (size_t k = 0; k < voc::protocolModes.size(); ++k)
                            if (word.compare(QLatin1String(voc::protocolModes[k]), Qt::CaseInsensitive) == 0)
                                s.rgModeWork = int(k);
                    } else if (named(e, "hid_key")) {
                        s.edHiddenNum = heldText(X::text(e), TextKind::Digits, limits::protocolNumberLength,
                                                 communicator, {txt::hiddenNumberValue});
                    } else if (named(e, "ser_key")) {
                        s.edObjectNum = heldText(X::text(e), TextKind::Digits, limits::protocolNumberLength,
                                                 communicator, {txt::objectNumberValue});
                    }
                }
            }
        } else if (named(part, "CID_codes")) {
            // The panel has the events of its factory table, each once: a
            // later entry of an event gives its code, a name the panel has no
            // event of is left out. So the table never outgrows those events.
            m_c.mtCIDCodes.clear();
            // For each event of the factory table, the position of its record in mtCIDCodes, or -1
            // while it has none.
            std::array<int, texts::cidCodes.size()> row;
            row.fill(-1);
            for (xmlNodePtr entry : X::elements(part, "i")) {
                if (!X::hasAttribute(entry, "id"))
                    continue;
                const QString event = X::attribute(entry, "id");
                const int k = texts::cidEventIndex(event);
                if (k < 0) {
                    note(txt::unknownEvent(m_c.language()).arg(shownValue(event)));
                    continue;
                }
                const Named code{txt::cidCodeRecord, {event}};
                const QString codeText =
                    heldText(X::text(entry), TextKind::Digits, limits::cidCodeLength, code, {txt::cidCodeValue});
                // An event given first with 110 and later with 120 leaves one record, in its first
                // place, with the code 120.
                if (row[size_t(k)] >= 0) {
                    m_c.mtCIDCodes.editAt(row[size_t(k)], [&](CidCode &r) { r.ID = codeText; });
                } else {
                    // Taken before the append, when the size is exactly the index the new record
                    // will get.
                    row[size_t(k)] = m_c.mtCIDCodes.size();
                    m_c.mtCIDCodes.append({codeText, event});
                }
            }
            m_c.mtCIDCodes.first();
        }
    }
}

void ImportProcedure::readChannels(xmlNodePtr channels)
{
    for (xmlNodePtr entry : X::elements(channels, "i")) {
        int id = 0;
        // The table itself decides which channel numbers exist; entries with another number or
        // without one are skipped.
        const int i = optionalId(entry, &id) ? m_c.mtComm.indexOfId(id) : -1;
        if (i < 0)
            continue;
        const Named channel{txt::channelRecord, {QString::number(id)}};
        m_c.mtComm.editAt(i, [&](Channel &ch) {
            // A channel the document lists is shown and switched on, whatever its children say.
            ch.VISIBLE = true;
            ch.CHECK = true;
            // Blanks are taken out of `ip` before it is checked, so they alone cause no note.
            // `tone` is stored the other way round: "on" as 0, anything else as 1. A type other
            // than "PSTN" counts as GPRS.
            for (xmlNodePtr e : X::elements(entry)) {
                if (named(e, "type"))
                    ch.IDTYPECAN = X::text(e) == QLatin1String("PSTN") ? channelType::pstn : channelType::gprs;
                else if (named(e, "ip"))
                    ch.GSMIPADDR = heldText(X::text(e).remove(QLatin1Char(' ')), TextKind::Address,
                                            limits::addressLength, channel, {txt::addressValue});
                else if (named(e, "port"))
                    ch.GSMPORT = heldText(X::text(e), limits::portWithin(X::text(e)), channel, {txt::portValue});
                else if (named(e, "phone"))
                    ch.PSTNPHONENUM = heldText(X::text(e), TextKind::StationPhone, limits::stationPhoneLength, channel,
                                               {txt::stationPhoneValue});
                else if (named(e, "tone"))
                    ch.PSTNTONESET = isOn(e) ? 0 : 1;
                else if (named(e, "lcheck"))
                    ch.PSTNSENDLINE = isOn(e);
            }
            ch.CANINFO = summary::channel(m_c, ch, m_source);
        });
    }
    showVisibleFromFirst(m_c.mtComm);
}

void ImportProcedure::readModules(xmlNodePtr section)
{
    m_modulesRead = true;
    // The modules shown afterwards are those the section lists. Hidden ones keep their other
    // fields.
    m_c.mtDevice.editAll([](Device &d) { d.VISIBLE = false; });

    for (xmlNodePtr entry : X::elements(section, "i")) {
        int id = 0;
        const int i = optionalId(entry, &id) && id >= 1 && id <= maxImportedModule ? m_c.mtDevice.indexOfId(id) : -1;
        if (i >= 0) {
            m_c.mtDevice.editAt(i, [](Device &d) { d.VISIBLE = true; });
            // The module's relay outputs are made anew, before its type is read.
            rebuildRelays(id);
            const Named module{txt::moduleRecord, {QString::number(id)}};
            m_c.mtDevice.editAt(i, [&](Device &d) {
                // A type other than "KAVEN4" counts as the module with eight relays.
                for (xmlNodePtr e : X::elements(entry)) {
                    if (named(e, "using"))
                        d.CHECK = isOn(e);
                    else if (named(e, "name"))
                        d.DEVICENAME = heldText(X::text(e), TextKind::Plain, limits::nameLength, module,
                                                {txt::nameValue});
                    else if (named(e, "type"))
                        d.IDDEVTYPE = X::text(e) == QLatin1String("KAVEN4") ? moduleType::fourOutputs : moduleType::eightRelays;
                    else if (named(e, "ID"))
                        d.DEVADDR = heldText(X::text(e), limits::serialWithin(X::text(e)), module, {txt::serialValue});
                }
                d.DEVINFO = summary::device(d);
            });
        }
        advance();
    }
    // The relays go into the output table together after the loop, so the table is reworked once
    // and not for each module. Its cursor is set afterwards.
    placeOwedRelays();
    showVisibleFromFirst(m_c.mtDevice);
    m_c.mtOuts.first();
}

// Notes that the module's relays have to be replaced by default ones; the output table changes
// only in placeOwedRelays(). The defaults are made once per module and kept for further use.
void ImportProcedure::rebuildRelays(int moduleId)
{
    std::vector<Output> &relays = m_defaultRelays[size_t(moduleId)];
    if (relays.empty()) {
        const Language lang = m_c.language();
        for (int m = 1; m <= relaysPerModule; ++m) {
            Output o;
            // The numbering goes on from module to module without overlap: with eight relays per
            // module, relay 3 of module 2 gets 8 * 2 + 3 = 19.
            o.ID = relaysPerModule * moduleId + m;
            o.NAME = QStringLiteral("REL") + QString::number(m);
            o.NAMEOUTS = summary::moduleOutputName(lang, o.ID, m);
            o.CHECK = false;
            o.IDTYPEOUTS = outputType::usedInScenario;
            o.OUTSINFO = summary::moduleOutputSummary(lang, o.ID, m);
            o.IDDEV = moduleId;
            o.NAMEDEV = QStringLiteral("KAVEN8 ") + QString::number(moduleId);
            relays.push_back(o);
        }
    }
    auto &order = m_owedRelayOrder;
    // A module listed twice is placed once, at the position of its last entry.
    order.erase(std::remove(order.begin(), order.end(), moduleId), order.end());
    order.push_back(moduleId);
}

void ImportProcedure::placeOwedRelays()
{
    auto &order = m_owedRelayOrder;
    if (order.empty())
        return;
    // Owed scenario and action records are settled before the output table is reworked, as
    // readOutputs() does before it edits an output.
    settleScenarioViews();
    quint32 made = 0; // bit n: module n
    for (int id : order)
        made |= quint32(1) << id;
    // Relays of modules the document does not list stay, as do outputs whose module number lies
    // outside 1 to 16. The range test also keeps the shift count valid.
    m_c.mtOuts.removeWhere([made](const Output &o) {
        return o.IDDEV >= 1 && o.IDDEV <= maxImportedModule && (made >> o.IDDEV & 1);
    });
    std::vector<Output> relays;
    relays.reserve(order.size() * size_t(relaysPerModule));
    // Copied and not moved, because the defaults are needed again when another modules section
    // lists the same module.
    for (int id : order)
        relays.insert(relays.end(), m_defaultRelays[size_t(id)].begin(), m_defaultRelays[size_t(id)].end());
    m_c.mtOuts.appendAll(std::move(relays));
    order.clear();
}

} // namespace olvec
