/*
 * Works out how two panel configurations differ and turns the result into changes and printable
 * lines. A document is parsed, imported, exported and, unless the export equals it byte for byte,
 * imported again, so both sides are compared as they stand once written. compareConfigurations
 * then runs one function per section, each with its own Differ, which drops equal values and
 * stamps the rest with section, area and record number into one shared vector. Model sizes are
 * matched before a view is built, and a failure comes back as an error text in place of changes.
 */
#include "ConfigurationComparison.h"

#include "ComparisonTexts.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/ImportTexts.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"
#include "model/PanelModel.h"
#include "model/ShownText.h"
#include "model/ZoneList.h"

#include <QHash>

#include <functional>

#include <map>

namespace olvec {

namespace txt = comparisonTexts;

namespace {

// Shown where a value does not apply to the record as it stands, e.g. the
// verification of a manual zone.
const QString notApplicable = QStringLiteral("—");

// An index outside the table gives the bare number, so an unknown value read from a file still
// shows: with three entries, 7 gives "7". The sign is tested before the cast, since a negative int
// would turn into a huge size_t.
template <size_t N>
QString item(const std::array<Tr, N> &items, int index, Language lang)
{
    return index >= 0 && size_t(index) < N ? items[size_t(index)](lang) : QString::number(index);
}

// Unlike the overload above, an index outside the table gives the dash and not its number.
template <size_t N>
QString item(const std::array<const char *, N> &items, int index)
{
    return index >= 0 && size_t(index) < N ? QString::fromUtf8(items[size_t(index)]) : notApplicable;
}

// Collects the changes of one section.
class Differ {
public:
    // Keeps a reference to the caller's vector, which must outlive this object; the section title
    // is resolved to one language here, once.
    Differ(std::vector<ConfigurationChange> &out, Language lang, const Tr &section, ConfigurationChange::Area area)
        : m_out(out), m_lang(lang), m_section(section(lang)), m_area(area)
    {
    }

    // The record the following changes belong to.
    void at(int number) { m_number = number; }

    Language lang() const { return m_lang; }
    QString yesNo(bool on) const { return on ? txt::yes(m_lang) : txt::no(m_lang); }
    // A text from a file, one printable line; an empty one said so.
    QString text(const QString &s) const
    {
        // The quotes keep a file's text that happens to read like the word for "empty" apart from
        // a text that really is empty.
        return s.isEmpty() ? txt::empty(m_lang) : QLatin1Char('"') + shownValue(s) + QLatin1Char('"');
    }
    // The model size must be that of the configuration the mask came from, since the two sides are
    // rendered separately.
    QString zones(int mask, int modelSize) const
    {
        const QString list = zoneListText(mask, modelSize);
        return list.isEmpty() ? txt::nothing(m_lang) : list;
    }

    // Compares the shown texts, not the stored values: whatever a caller renders alike on both
    // sides, such as two dashes for a field that does not apply, yields no change.
    void value(const QString &record, const QString &field, const QString &before, const QString &after)
    {
        if (before != after)
            push({ConfigurationChange::Kind::Changed, m_section, record, field, before, after, false});
    }
    // Equal names must return first. In that case value() pushes nothing, and back() would then
    // mark an earlier change as a name change, or touch an empty vector.
    void name(const QString &record, const Tr &field, const QString &before, const QString &after)
    {
        if (before == after)
            return;
        value(record, field, before, after);
        m_out.back().nameOnly = true;
    }
    void value(const QString &record, const Tr &field, const QString &before, const QString &after)
    {
        value(record, field(m_lang), before, after);
    }
    // Records that the value changed but leaves both texts empty, so a code or PIN never enters
    // the list; the last flag tells changeLine to word it without values.
    void secret(const QString &record, const QString &field, const QString &before, const QString &after)
    {
        if (before != after)
            push({ConfigurationChange::Kind::Changed, m_section, record, field, {}, {}, true});
    }
    // Adds a line only when the record is there on one side alone; present on both or absent from
    // both, it adds nothing.
    void presence(const QString &record, bool before, bool after)
    {
        if (before != after)
            push({after ? ConfigurationChange::Kind::Added : ConfigurationChange::Kind::Removed, m_section, record, {},
                  {}, {}, false});
    }

private:
    // The one way into the list, so area and number are set here and callers leave them out of
    // their initialisers.
    void push(ConfigurationChange c)
    {
        c.area = m_area;
        c.number = m_number;
        m_out.push_back(std::move(c));
    }

    std::vector<ConfigurationChange> &m_out;
    Language m_lang;
    QString m_section;
    ConfigurationChange::Area m_area;
    // Stays 0 until at() is called, so changes of the general section, of the event codes and of
    // the communicator's own settings carry 0.
    int m_number = 0;
};

// The map holds pointers into the table, so the table must neither go away nor be altered while
// the map is in use. Walking the map gives the records in key order.
template <class R, class Key>
std::map<Key, const R *> byKey(const Table<R> &t, Key (*key)(const R &))
{
    std::map<Key, const R *> out;
    for (const R &r : t)
        out.emplace(key(r), &r); // the first of equal keys counts, as in the editor's lookups
    return out;
}

// One overload per record type: byId passes the name alone and the parameter type of byKey picks
// the match, so a new type used with byId needs its own line here.
int recordId(const Zone &z) { return z.ID; }
int recordId(const Output &o) { return o.ID; }
int recordId(const User &u) { return u.ID; }
int recordId(const Device &d) { return d.ID; }
int recordId(const GenRun &g) { return g.ID; }

template <class R>
std::map<int, const R *> byId(const Table<R> &t)
{
    return byKey<R, int>(t, &recordId);
}

// The input kind is added for technical inputs only, so a differing kind stored with another zone
// type is not reported.
QString zoneTypeText(const Zone &z, Language lang)
{
    QString s = item(texts::typeZone, z.IDTYPEZONE, lang);
    if (z.IDTYPEZONE == zoneType::technicalInput)
        s += QStringLiteral(" (") + item(texts::inputKinds, z.IDINPUT, lang) + QLatin1Char(')');
    return s;
}

// Walks the zones of b and pairs them by ID with those of a; a zone without a partner is passed
// over, not reported as added.
void compareZones(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const auto before = byId(a.mtZone);
    for (const Zone &z : b.mtZone) {
        const auto it = before.find(z.ID);
        if (it == before.end())
            continue;
        const Zone &o = *it->second;
        d.at(z.ID);
        const QString record = texts::zoneLabel(lang) + QString::number(z.ID);
        d.value(record, txt::inUse, d.yesNo(o.CHECK), d.yesNo(z.CHECK));
        // What the panel holds of a zone out of use is its switch alone:
        // the switch line tells a zone switched on or off.
        if (!o.CHECK || !z.CHECK)
            continue;
        d.name(record, txt::name, d.text(o.NAMEZONE), d.text(z.NAMEZONE));
        d.value(record, txt::zoneType, zoneTypeText(o, lang), zoneTypeText(z, lang));
        // Gives the dash for zones of other types. If neither side has automatic detectors, both
        // read alike and no change arises; if only the type switched to them, the line goes from
        // the dash to the new value.
        const auto verified = [&](const Zone &r, const QString &s) { return r.IDTYPEZONE == zoneType::automaticDetectors ? s : notApplicable; };
        d.value(record, txt::verification, verified(o, item(texts::typeVer, o.IDVER, lang)),
                verified(z, item(texts::typeVer, z.IDVER, lang)));
        // The stored neighbour counts from 0 and the shown one from 1, so a CONZONE of 4 reads as
        // zone 5. It applies to verifications from typeA to typeC, and verified() still demands
        // automatic detectors.
        const auto adjacent = [&](const Zone &r) {
            return verified(r, r.IDVER >= verification::typeA && r.IDVER <= verification::typeC ? texts::adjacentZoneItem(lang) + QString::number(r.CONZONE + 1)
                                                           : notApplicable);
        };
        d.value(record, txt::adjacentZone, adjacent(o), adjacent(z));
        // The time counts only for a timed verification, so a leftover number under another kind
        // makes no difference.
        const auto time = [&](const Zone &r) {
            return verified(r, verificationIsTimed(r.IDVER) ? QString::number(r.TIMEVER) : notApplicable);
        };
        d.value(record, txt::verificationTime, time(o), time(z));
    }
}

void compareOutputs(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const auto before = byId(a.mtOuts);
    for (const Output &x : b.mtOuts) {
        // Module relays are rebuilt from the modules; the panel keeps 1 to 8.
        if (x.ID < 1 || x.ID > 8)
            continue;
        const auto it = before.find(x.ID);
        if (it == before.end())
            continue;
        const Output &o = *it->second;
        d.at(x.ID);
        const QString record = texts::moduleOutputLabel(lang) + QString::number(x.ID);
        d.value(record, txt::inUse, d.yesNo(o.CHECK), d.yesNo(x.CHECK));
        d.name(record, txt::outputName, d.text(o.NAMEOUTS), d.text(x.NAMEOUTS));
        d.value(record, txt::outputType, item(texts::typeOuts, o.IDTYPEOUTS, lang),
                item(texts::typeOuts, x.IDTYPEOUTS, lang));
        // Each mask is rendered with the model size of its own side.
        d.value(record, txt::assignedZones, d.zones(o.ADDEDZONE, a.modelSize()), d.zones(x.ADDEDZONE, b.modelSize()));
        d.value(record, txt::outputDelay, QString::number(o.TIMEOUTS), QString::number(x.TIMEOUTS));
    }
}

// Goes through the modules of b by ascending ID and skips ID 0. Presence is decided by VISIBLE,
// and fields are compared only when the module is visible on both sides.
void compareModules(Differ &d, const Configuration &a, const Configuration &b)
{
    const auto before = byId(a.mtDevice);
    const auto after = byId(b.mtDevice);
    for (const auto &[id, x] : after) {
        if (id == 0)
            continue;
        const auto it = before.find(id);
        // A hidden record counts the same as none, so a module turned from hidden to visible reads
        // as added.
        const bool had = it != before.end() && it->second->VISIBLE;
        d.at(id);
        const QString record = txt::module(d.lang()).arg(id);
        d.presence(record, had, x->VISIBLE);
        if (!had || !x->VISIBLE)
            continue;
        const Device &o = *it->second;
        d.value(record, txt::inUse, d.yesNo(o.CHECK), d.yesNo(x->CHECK));
        d.name(record, txt::deviceName, d.text(o.DEVICENAME), d.text(x->DEVICENAME));
        // Whatever is not the four-output type is shown as the eight-output one.
        const auto type = [](const Device &r) {
            return r.IDDEVTYPE == moduleType::fourOutputs ? QStringLiteral("KAVEN4") : QStringLiteral("KAVEN8");
        };
        d.value(record, txt::deviceType, type(o), type(*x));
        d.value(record, txt::deviceSerial, d.text(o.DEVADDR), d.text(x->DEVADDR));
    }
}

// Reads three independent bits: 5 has bits 1 and 4 set and gives the high and low words. Higher
// bits are ignored, and with none of the three set the word for nothing is returned.
QString levelText(int bits, Language lang)
{
    QStringList words;
    if (bits & 1)
        words << txt::levelHigh(lang);
    if (bits & 2)
        words << txt::levelMiddle(lang);
    if (bits & 4)
        words << txt::levelLow(lang);
    return words.isEmpty() ? txt::nothing(lang) : words.join(QStringLiteral(", "));
}

void compareUsers(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const auto before = byId(a.mtUsers);
    for (const User &u : b.mtUsers) {
        const auto it = before.find(u.ID);
        const bool had = it != before.end() && it->second->VISIBLE;
        d.at(u.ID);
        // Lines are headed by the name the user has in b, so a renamed user appears under the new
        // name; without a name the label and number stand in.
        const QString record = u.NAME.str().isEmpty() ? texts::userLabel(lang) + QString::number(u.ID) : u.NAME.str();
        d.presence(record, had, u.VISIBLE);
        if (!had || !u.VISIBLE)
            continue;
        const User &o = *it->second;
        d.value(record, txt::inUse, d.yesNo(o.CHECK), d.yesNo(u.CHECK));
        d.name(record, txt::name, d.text(o.NAMEUSER), d.text(u.NAMEUSER));
        // Two wordings only: an administrator takes the first entry, any other stored privilege
        // the second.
        const auto privilegeText = [&](const User &r) {
            return texts::security[r.IDSECUR == privilege::administrator ? 0 : 1](lang);
        };
        d.value(record, txt::privilege, privilegeText(o), privilegeText(u));
        // The codes are compared as stored, but only the fact of a difference goes into the list.
        d.secret(record, txt::accessCode(lang), o.PASSW, u.PASSW);
        d.value(record, txt::sms, d.yesNo(o.CHECKSMS), d.yesNo(u.CHECKSMS));
        // The phone and level travel only with SMS informing on.
        const auto sms = [](const User &r, const QString &s) { return r.CHECKSMS ? s : notApplicable; };
        d.value(record, txt::phone, sms(o, d.text(o.NUMPHONE)), sms(u, d.text(u.NUMPHONE)));
        d.value(record, txt::level, sms(o, levelText(o.IDLEVELINF, lang)), sms(u, levelText(u.IDLEVELINF, lang)));
    }
}

// A scenario as the panel knows it: its twelve start-method records and
// its visible actions.
struct ScenarioView {
    // Set by a visible scenario record alone. A view can also be created by a hidden record or a
    // stray action, and then stays false.
    bool exists = false;
    QString name;
    // Indexed by start condition; null where the table has no record for it.
    std::array<const Scenario *, capacity::startConditions> methods{};
    std::map<int, const Stage *> actions;
};

// Several table rows share one scenario ID, one for each start condition, and are gathered into
// one view. The pointers refer to rows of c, which must outlive the result.
std::map<int, ScenarioView> scenarios(const Configuration &c)
{
    std::map<int, ScenarioView> out;
    for (const Scenario &s : c.mtScenario) {
        ScenarioView &v = out[s.ID];
        // The name comes from the first visible row; later rows of the same ID do not overwrite
        // it.
        if (s.VISIBLE && !v.exists) {
            v.exists = true;
            v.name = s.SNAME;
        }
        // The range test keeps a stray condition number from indexing past the array. Visibility
        // is not asked for here, and the first row for a condition is kept.
        if (s.IDACTION >= 0 && s.IDACTION < capacity::startConditions && !v.methods[size_t(s.IDACTION)])
            v.methods[size_t(s.IDACTION)] = &s;
    }
    // Hidden actions are left out, so hiding one reads as its removal. Of visible actions with
    // equal IDs within a scenario, the first stays.
    for (const Stage &st : c.mtStage)
        if (st.VISIBLE)
            out[st.IDSCENARIO].actions.emplace(st.ID, &st);
    return out;
}

// A start method as it counts: off, on, or on with its zones.
std::pair<bool, int> methodKey(const Scenario *s, int condition)
{
    // A missing row and one switched off give the same key, so the step from one to the other is
    // no change.
    if (!s || !s->CHECK)
        return {false, 0};
    // For a condition that takes no zones the mask is replaced by 0, so that a leftover mask does
    // not count as a difference.
    return {true, conditionTakesZones(condition) ? s->NUMZONES : 0};
}

// Words the key made by methodKey: a plain yes or no, with the zone numbers added only when the
// method is on and its condition takes zones.
QString methodText(std::pair<bool, int> key, int condition, int modelSize, const Differ &d)
{
    if (!key.first || !conditionTakesZones(condition))
        return d.yesNo(key.first);
    return d.yesNo(true) + QStringLiteral(", ") + txt::zoneNumbers(d.lang()).arg(d.zones(key.second, modelSize));
}

// The outputs' names by ID, as the outputs are named in `c`.
QHash<int, QString> outputNames(const Configuration &c)
{
    QHash<int, QString> out;
    for (const Output &o : c.mtOuts)
        if (!out.contains(o.ID))
            out.insert(o.ID, shownValue(o.NAMEOUTS));
    return out;
}

// Output names of an action's bit set (bit k = output k).
QString actionOutputs(int bits, const QHash<int, QString> &names, const Differ &d)
{
    QStringList list;
    // Bit 0 is not read, and stopping at 30 keeps the shift within a positive int. Bits of 6 give
    // outputs 1 and 2; an output without an entry in the names is listed by its number.
    for (int k = 1; k < 31; ++k)
        if (bits & (1 << k))
            list << names.value(k, QString::number(k));
    return list.isEmpty() ? txt::nothing(d.lang()) : list.join(QStringLiteral(", "));
}

// Builds a view of each side, then goes through the scenario IDs from 1 to the capacity. A
// scenario found on one side only gets a single line, without its methods and actions.
void compareScenarios(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const auto before = scenarios(a);
    const auto after = scenarios(b);
    const QHash<int, QString> namesA = outputNames(a);
    const QHash<int, QString> namesB = outputNames(b);
    for (int id = 1; id <= capacity::scenarios; ++id) {
        const auto ia = before.find(id);
        const auto ib = after.find(id);
        // Stands for the side that lacks this scenario. It is declared ahead of the two references
        // because they may point at it until the end of the pass.
        const ScenarioView none;
        const ScenarioView &o = ia == before.end() ? none : ia->second;
        const ScenarioView &x = ib == after.end() ? none : ib->second;
        if (!o.exists && !x.exists)
            continue;
        d.at(id);
        // The newer name heads the lines; the older one serves only for a scenario that was
        // removed.
        const QString shown = x.exists ? x.name : o.name;
        const QString record = shown.isEmpty() ? texts::scenarioLabel(lang) + QString::number(id) : shownValue(shown);
        d.presence(record, o.exists, x.exists);
        if (!o.exists || !x.exists)
            continue;
        d.name(record, txt::name, d.text(o.name), d.text(x.name));
        // Words are made only for what differs: a panel's worth of
        // scenarios is some fifteen hundred records.
        for (int k = 0; k < capacity::startConditions; ++k) {
            // The keys are compared before any text is made, so unchanged methods cost no string
            // work.
            const auto ka = methodKey(o.methods[size_t(k)], k);
            const auto kb = methodKey(x.methods[size_t(k)], k);
            if (ka != kb)
                d.value(record, txt::startMethod(lang).arg(texts::startConditions[size_t(k)](lang)),
                        methodText(ka, k, a.modelSize(), d), methodText(kb, k, b.modelSize(), d));
        }
        for (int n = 1; n <= capacity::actionsPerScenario; ++n) {
            const auto sa = o.actions.find(n);
            const auto sb = x.actions.find(n);
            const bool had = sa != o.actions.end();
            const bool has = sb != x.actions.end();
            if (!had && !has)
                continue;
            const Stage *so = had ? sa->second : nullptr;
            const Stage *sx = has ? sb->second : nullptr;
            // Kind, delay and output bits decide whether an action changed. Output names are not
            // looked at, so renaming an output leaves the actions that use it unreported.
            if (so && sx && so->IDPARAM == sx->IDPARAM && so->TIMEDELAY == sx->TIMEDELAY
                && so->NUMOUTS == sx->NUMOUTS)
                continue;
            const QString action = txt::scenarioAction(lang).arg(record, texts::actionLabel(lang) + QString::number(n));
            d.presence(action, had, has);
            if (!so || !sx)
                continue;
            d.value(action, txt::actionKind, item(texts::stageType, so->IDPARAM, lang),
                    item(texts::stageType, sx->IDPARAM, lang));
            d.value(action, txt::actionDelay, QString::number(so->TIMEDELAY), QString::number(sx->TIMEDELAY));
            // Needed although value() drops equal texts: the two sides use their own output names,
            // so with equal bits a renamed output would otherwise show as a change of this action.
            if (so->NUMOUTS != sx->NUMOUTS)
                d.value(action, txt::actionOutputs, actionOutputs(so->NUMOUTS, namesA, d),
                        actionOutputs(sx->NUMOUTS, namesB, d));
        }
    }
}

void compareCommunicator(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const Settings &o = a.settings;
    const Settings &x = b.settings;
    const QString record = txt::communicator(lang);
    d.value(record, txt::communicatorType, item(texts::communicators, o.cbTypeCommunicator, lang),
            item(texts::communicators, x.cbTypeCommunicator, lang));
    d.value(record, txt::testInterval, d.text(o.edTestInterval), d.text(x.edTestInterval));
    d.value(record, txt::webServer, d.yesNo(o.cbWorkWebServer), d.yesNo(x.cbWorkWebServer));
    d.value(record, txt::protocolMode, item(texts::protocolModes, o.rgModeWork),
            item(texts::protocolModes, x.rgModeWork));
    d.value(record, txt::objectNumber, d.text(o.edObjectNum), d.text(x.edObjectNum));
    d.value(record, txt::hiddenNumber, d.text(o.edHiddenNum), d.text(x.edHiddenNum));
    d.value(record, txt::accessPoint(lang).arg(1), d.text(o.edAccessPointSIM1), d.text(x.edAccessPointSIM1));
    // PIN codes go through secret(), unlike the access points beside them, so their digits stay
    // out of the report.
    d.secret(record, txt::simPin(lang).arg(1), o.edPINSIM1, x.edPINSIM1);
    d.value(record, txt::accessPoint(lang).arg(2), d.text(o.edAccessPointSIM2), d.text(x.edAccessPointSIM2));
    d.secret(record, txt::simPin(lang).arg(2), o.edPINSIM2, x.edPINSIM2);

    // Channels by their place in the priority order, as the panel numbers them.
    std::vector<const Channel *> ca, cb;
    // Hidden channels are dropped before counting, so a channel's number is its place among the
    // visible ones of its side and not its ID.
    for (const Channel &c : a.mtComm)
        if (c.VISIBLE)
            ca.push_back(&c);
    for (const Channel &c : b.mtComm)
        if (c.VISIBLE)
            cb.push_back(&c);
    // Channels are paired by place. With three visible before and two after, 1 and 2 are compared
    // field by field and 3 is reported as removed; swapping two channels shows as field changes in
    // both.
    for (size_t i = 0; i < std::max(ca.size(), cb.size()); ++i) {
        d.at(int(i) + 1);
        const QString channel = texts::channelLabel(lang) + QString::number(i + 1);
        d.presence(channel, i < ca.size(), i < cb.size());
        if (i >= ca.size() || i >= cb.size())
            continue;
        const Channel &co = *ca[i];
        const Channel &cx = *cb[i];
        d.value(channel, txt::channelType, a.NAMETYPECAN(co), b.NAMETYPECAN(cx));
        d.value(channel, txt::channelAddress, d.text(co.GSMIPADDR), d.text(cx.GSMIPADDR));
        d.value(channel, txt::channelPort, d.text(co.GSMPORT), d.text(cx.GSMPORT));
        d.value(channel, txt::channelPhone, d.text(co.PSTNPHONENUM), d.text(cx.PSTNPHONENUM));
        // 0 means tone; any other value is shown as pulse.
        d.value(channel, txt::dialling, co.PSTNTONESET == 0 ? txt::tone(lang) : txt::pulse(lang),
                cx.PSTNTONESET == 0 ? txt::tone(lang) : txt::pulse(lang));
        d.value(channel, txt::lineSearch, d.yesNo(co.PSTNSENDLINE), d.yesNo(cx.PSTNSENDLINE));
    }
}

// Pairs the events by name and compares their codes, so a renamed event reads as one removed and
// one added. Where a name repeats, its first record counts.
void compareEventCodes(Differ &d, const Configuration &a, const Configuration &b)
{
    QHash<QString, QString> before;
    for (const CidCode &c : a.mtCIDCodes)
        if (!before.contains(c.NAME))
            before.insert(c.NAME, c.ID);
    QHash<QString, QString> after;
    for (const CidCode &c : b.mtCIDCodes) {
        // Besides holding the codes, this map marks the names already handled, so a repeated name
        // adds no second line.
        if (after.contains(c.NAME))
            continue;
        after.insert(c.NAME, c.ID);
        const QString record = shownValue(c.NAME);
        const auto it = before.constFind(c.NAME);
        d.presence(record, it != before.constEnd(), true);
        if (it != before.constEnd())
            d.value(record, txt::eventCode, d.text(*it), d.text(c.ID));
    }
    // What is left are names found in a alone; they come after the added and changed ones.
    for (const CidCode &c : a.mtCIDCodes)
        if (!after.contains(c.NAME)) {
            after.insert(c.NAME, c.ID); // each removed name once
            d.presence(shownValue(c.NAME), true, false);
        }
}

// Pads both parts to two digits, so 7 and 5 give "07:05".
QString timeText(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// Takes its values from two places: the settings, and the rows 1, 2 and 3 of mtGenRun, read here
// for the use of delays, the day/night switch and the log language.
void compareGeneral(Differ &d, const Configuration &a, const Configuration &b)
{
    const Language lang = d.lang();
    const QString record = txt::general(lang);
    const auto ga = byId(a.mtGenRun);
    const auto gb = byId(b.mtGenRun);
    // A missing row is read as a default one, so callers need no null test. The default is static
    // because its address leaves the lambda.
    const auto gen = [](const std::map<int, const GenRun *> &m, int id) {
        static const GenRun none;
        const auto it = m.find(id);
        return it == m.end() ? &none : it->second;
    };
    const Settings &o = a.settings;
    const Settings &x = b.settings;
    d.value(record, txt::useDelays, d.yesNo(gen(ga, 1)->TIMEACTION), d.yesNo(gen(gb, 1)->TIMEACTION));
    d.value(record, txt::fireDelay, QString::number(o.upTimeFire), QString::number(x.upTimeFire));
    d.value(record, txt::alarmCommDelay, QString::number(o.upTimeAlarmComm), QString::number(x.upTimeAlarmComm));
    d.value(record, txt::faultDelay, QString::number(o.upTimeDisrep), QString::number(x.upTimeDisrep));
    d.value(record, txt::mainsFailure, QString::number(o.upTiomeNetwork), QString::number(x.upTiomeNetwork));
    d.value(record, txt::dayNight, d.yesNo(gen(ga, 2)->DEYNIGHT), d.yesNo(gen(gb, 2)->DEYNIGHT));
    d.value(record, txt::dayStart, timeText(o.upTimeDayhour, o.upTimeDayMinute),
            timeText(x.upTimeDayhour, x.upTimeDayMinute));
    d.value(record, txt::nightStart, timeText(o.upTimeNightHour, o.upTimeNightMinute),
            timeText(x.upTimeNightHour, x.upTimeNightMinute));
    d.value(record, txt::logLanguage, item(texts::logLanguages, gen(ga, 3)->LANGUAGE),
            item(texts::logLanguages, gen(gb, 3)->LANGUAGE));
    d.value(record, txt::groundControl, d.yesNo(o.cbGroundControl), d.yesNo(x.cbGroundControl));
    d.value(record, txt::newFires, d.yesNo(o.cbNotifNewFires), d.yesNo(x.cbNotifNewFires));
}

// Reads a parsed document into a fresh configuration of the given size. The caller owns the
// result; on failure it is null and the reason goes to error, if one was passed.
std::unique_ptr<Configuration> imported(const ParsedDocument &document, int modelSize, Language lang, QString *error)
{
    QString why;
    auto c = newConfiguration(modelSize, lang, &why);
    // Both tests are needed: a configuration that came with a reason is not imported into either,
    // and that reason is reported below.
    if (c && why.isEmpty()) {
        // An output without a zone list has no zones: the reader keeps the
        // editor's list instead, which a document never said.
        c->mtOuts.editAll([](Output &o) { o.ADDEDZONE = 0; });
        const ImportResult r = importDocument(*c, document, ImportCaller::Device);
        if (r.ok)
            return c;
        why = r.error;
    }
    if (error)
        *error = why;
    return nullptr;
}

// Why a document cannot be compared, or empty text. Each document is parsed
// once, for this and for its reading alike: a large one costs.
QString identify(const DocumentIdentity &id, Language lang)
{
    // A document that could not be read is told apart from one that was read but is not a
    // configuration; control characters are taken out of the reader's message first.
    if (!id.ok)
        return txt::unreadable(lang).arg(withoutControls(id.error));
    if (!id.configuration)
        return importTexts::notAConfigurationDocument(lang);
    return {};
}

// The changes from the view `a` to the one `b` makes, or why one of them
// could not be made; `error` says why `a` is missing.
ConfigurationComparison compareViews(std::unique_ptr<Configuration> a,
                                     const std::function<std::unique_ptr<Configuration>(QString *)> &b,
                                     Language lang, QString error = {})
{
    // The second view comes as a function so that it is not built when the first is missing. In
    // that case error still holds the reason the caller passed in.
    const auto after = a ? b(&error) : nullptr;
    if (!a || !after)
        return {false, txt::unreadable(lang).arg(withoutControls(error)), {}};
    return {true, {}, compareConfigurations(*a, *after, lang)};
}

} // namespace

// The identifier must match exactly for size 4, 8 or 16. Anything else, and a document that is no
// configuration, gives 0, which callers have to treat as unknown.
int modelSizeOf(const DocumentIdentity &id)
{
    for (int n : {4, 8, 16})
        if (id.configuration && id.ppkp == QStringLiteral("Olvec-%1").arg(n))
            return n;
    return 0;
}

int modelSizeOfDocument(const QByteArray &document)
{
    const DocumentIdentity id = readDocumentIdentity(document);
    return id.configuration ? id.model() : 0;
}

// Parses the bytes and passes them on as well, since the overload below compares its export with
// them.
std::unique_ptr<Configuration> panelView(const QByteArray &document, int modelSize, Language lang, QString *error)
{
    return panelView(ParsedDocument(document, lang), document, modelSize, lang, error);
}

std::unique_ptr<Configuration> panelView(const ParsedDocument &parsed, const QByteArray &document, int modelSize,
                                         Language lang, QString *error, QByteArray *written)
{
    auto first = imported(parsed, modelSize, lang, error);
    if (!first)
        return nullptr;
    // A document this program wrote comes back as it was: what was read
    // of it is what the panel holds, and a second reading is spared.
    QByteArray again = exportDocument(*first);
    // The comparison is byte for byte, so a document with the same content in another layout takes
    // the second reading.
    if (again == document) {
        // Filled only on this path; when the export differs from the document, or reading fails,
        // the caller's buffer is left as it was.
        if (written)
            *written = std::move(again);
        return first;
    }
    // An empty export is not parsed but passed to the overload below, which exports once more and,
    // if that is empty too, sets the error text.
    return again.isEmpty() ? panelView(*first, error)
                           : imported(ParsedDocument(again, lang), modelSize, lang, error);
}

// Sends the configuration through its written form, so the result holds what survives export and
// import. It is a new object, and c keeps its own contents.
std::unique_ptr<Configuration> panelView(Configuration &c, QString *error)
{
    const QByteArray written = exportDocument(c);
    if (written.isEmpty()) {
        if (error)
            *error = importTexts::unreadable(c.language());
        return nullptr;
    }
    return imported(ParsedDocument(written, c.language()), c.modelSize(), c.language(), error);
}

std::vector<ConfigurationChange> compareConfigurations(const Configuration &before, const Configuration &after,
                                                       Language lang)
{
    // The sections in the editor's order.
    using Section = void (*)(Differ &, const Configuration &, const Configuration &);
    using Area = ConfigurationChange::Area;
    // The order here is the order of the report. A new section needs a title, a function with this
    // signature and an area.
    static const std::tuple<const Tr *, Section, Area> sections[] = {
        {&txt::zones, compareZones, Area::Zones},
        {&txt::outputs, compareOutputs, Area::Outputs},
        {&txt::modules, compareModules, Area::Modules},
        {&txt::users, compareUsers, Area::Users},
        {&txt::scenarios, compareScenarios, Area::Scenarios},
        {&txt::communicator, compareCommunicator, Area::Communicator},
        {&txt::eventCodes, compareEventCodes, Area::EventCodes},
        {&txt::general, compareGeneral, Area::General},
    };
    std::vector<ConfigurationChange> out;
    for (const auto &[title, section, area] : sections) {
        // A fresh Differ for each section resets the record number to 0, so the last number of one
        // section does not leak into the next.
        Differ d(out, lang, *title, area);
        section(d, before, after);
    }
    return out;
}

// Identifies both documents before building either view, as building is the costly part. A
// modelSize of 0 means the documents must name their model; another value is the size both are
// read with.
PanelViews panelViews(const QByteArray &before, const QByteArray &after, Language lang, int modelSize)
{
    PanelViews r;
    const ParsedDocument pa(before, lang);
    r.error = identify(pa.identity(), lang);
    if (!r.error.isEmpty())
        return r;
    const ParsedDocument pb(after, lang);
    r.error = identify(pb.identity(), lang);
    if (!r.error.isEmpty())
        return r;
    const DocumentIdentity &ia = pa.identity();
    const DocumentIdentity &ib = pb.identity();
    const int sa = ia.model();
    const int sb = ib.model();
    // Only without a given size is an unknown model an error; the message quotes the first
    // document that lacks a known one.
    if (modelSize == 0 && (sa == 0 || sb == 0)) {
        r.error = txt::unknownModel(lang).arg(shownValue(sa == 0 ? ia.ppkp : ib.ppkp));
        return r;
    }
    const int size = modelSize != 0 ? modelSize : sa;
    const QString named = panelIdentifier(size);
    // A document that names no known model passes under the given size, but one that names another
    // does not: with 8 given, an unknown and an 8 are accepted, a 4 and an 8 are refused.
    if ((sa != 0 && sa != size) || (sb != 0 && sb != size)) {
        r.error = txt::otherModels(lang).arg(sa != 0 ? shownValue(ia.ppkp) : named,
                                             sb != 0 ? shownValue(ib.ppkp) : named);
        return r;
    }
    QString error;
    // Set before the views are made, so the size is known to the caller even if a reading fails
    // afterwards.
    r.modelSize = size;
    r.before = panelView(pa, before, size, lang, &error);
    if (r.before)
        r.after = panelView(pb, after, size, lang, &error);
    // Callers get both views or neither: if the second fails, the first is released too.
    if (!r.before || !r.after) {
        r.before.reset();
        r.after.reset();
        r.error = txt::unreadable(lang).arg(withoutControls(error));
    }
    return r;
}

ConfigurationComparison compareDocuments(const QByteArray &before, const QByteArray &after, Language lang,
                                         int modelSize)
{
    const PanelViews views = panelViews(before, after, lang, modelSize);
    // Starts as a failure carrying the text from panelViews, and turns into a success only once
    // both views are there.
    ConfigurationComparison r{false, views.error, {}};
    r.modelSize = views.modelSize;
    if (!views.ok())
        return r;
    r.ok = true;
    r.changes = compareConfigurations(*views.before, *views.after, lang);
    return r;
}

// The document is the "before" side and the editor's configuration the "after" side, so something
// that exists only in the editor reads as added.
ConfigurationComparison compareWithEditor(const QByteArray &panelDocument, Configuration &editor)
{
    const Language lang = editor.language();
    ConfigurationComparison r;
    r.ok = false;
    const ParsedDocument parsed(panelDocument, lang);
    const DocumentIdentity &id = parsed.identity();
    r.error = identify(id, lang);
    if (!r.error.isEmpty())
        return r;
    const int size = id.model();
    // The sizes must be equal, since the editor's configuration is read back at its own size and
    // not converted.
    if (size != editor.modelSize()) {
        r.error = txt::otherModels(lang).arg(shownValue(id.ppkp), editor.panelIdentifier());
        return r;
    }
    QString error;
    auto a = panelView(parsed, panelDocument, size, lang, &error);
    r = compareViews(std::move(a), [&](QString *e) { return panelView(editor, e); }, lang, error);
    // Comes after the call because the assignment above replaces the whole of r, size included.
    r.modelSize = size;
    return r;
}

QString changeLine(const ConfigurationChange &c, Language lang)
{
    switch (c.kind) {
    case ConfigurationChange::Kind::Added: return txt::added(lang).arg(c.record);
    case ConfigurationChange::Kind::Removed: return txt::removed(lang).arg(c.record);
    case ConfigurationChange::Kind::Changed: break;
    }
    // The values go into one arg() call, which fills all places in a single pass, so a name from a
    // file that contains "%2" is not taken for a place.
    return c.secret ? txt::changedSecret(lang).arg(c.record, c.field)
                    : txt::changed(lang).arg(c.record, c.field, c.before, c.after);
}

// A failed comparison gives its error as the only line, and an equal pair the text for no changes.
// Otherwise two zone changes and one user change make six lines: two headings, three changes and
// the count.
QStringList changeLines(const ConfigurationComparison &cmp, Language lang)
{
    if (!cmp.ok)
        return {cmp.error};
    if (cmp.changes.empty())
        return {txt::noChanges(lang)};
    QStringList out;
    QString section;
    for (const ConfigurationChange &c : cmp.changes) {
        // A heading is written whenever the section differs from that of the change before, so the
        // changes of one section must stand together, as compareConfigurations leaves them.
        if (c.section != section) {
            section = c.section;
            out << section;
        }
        out << QStringLiteral("  ") + changeLine(c, lang);
    }
    out << txt::changeCount(lang).arg(cmp.changes.size());
    return out;
}

// Joins the lines with line feeds and puts none after the last.
QString changeListText(const ConfigurationComparison &cmp, Language lang)
{
    return changeLines(cmp, lang).join(QLatin1Char('\n'));
}

} // namespace olvec
