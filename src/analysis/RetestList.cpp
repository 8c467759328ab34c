/*
 * Turns the difference between two panel configurations into a work list: which functions to test
 * again, and which untouched zones to spot-check. retestList() compares the configurations first,
 * then lets a Builder append items to the same RetestList, one pass per sort of function. The
 * passes share the set of covered zones, so the sample has to come last. Items carry the change
 * lines that led to them and the names under which the event log may mention them. The remaining
 * functions render the list as text and pick the matching events from a log.
 */
#include "RetestList.h"

#include "CauseEffectMatrix.h"
#include "ComparisonTexts.h"
#include "RetestTexts.h"
#include "model/Configuration.h"
#include "model/ModelTexts.h"
#include "model/ShownText.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace olvec {

namespace txt = retestTexts;
using Kind = RetestItem::Kind;
using Area = ConfigurationChange::Area;

namespace {

// Indexed by the numeric value of Kind, in both directions, so the order here has to follow the
// enum exactly. The words are also stored outside the program, and renaming one makes older data
// unreadable to parseRetestKind().
constexpr std::array<const char *, 10> kindKeys = {"cause",    "zone", "output",       "module",  "scenario",
                                                   "user",     "channel", "communicator", "general", "sample"};

// A matrix row as it counts for a re-test: output ID -> its cell.
struct Row {
    QString label;
    // The cell pointers point into the matrix the row was built from, so that matrix has to
    // outlive the row.
    std::map<int, std::pair<QString, const CauseEffectMatrix::Cell *>> effects; // ID -> (label, cell)
};
// Zones first by number, then the panel-wide conditions.
using RowKey = std::pair<int, int>;

// Regroups a matrix by cause and output, so that two matrices can be compared even where their row
// and column positions differ.
std::map<RowKey, Row> rows(const CauseEffectMatrix &m)
{
    std::map<RowKey, Row> out;
    // Zone 0 marks a panel-wide condition; 1000 stands in for it so that it sorts behind the
    // zones. causes() turns 1000 back into 0, so both places have to agree and a real zone must
    // not have that number.
    const auto key = [](const CauseEffectMatrix::Cause &c) { return RowKey{c.zone == 0 ? 1000 : c.zone, c.condition}; };
    // Labels are set for all causes, so a cause without cells still gets a row, with empty
    // effects.
    for (const auto &cause : m.causes())
        out[key(cause)].label = cause.label;
    for (const auto &cell : m.cells()) {
        const auto &effect = m.effects()[size_t(cell.column)];
        out[key(m.causes()[size_t(cell.row)])].effects[effect.output] = {effect.label, &cell};
    }
    return out;
}

// Whether two cells switch alike; the lists the cells share compared once.
class SameEntries {
public:
    // The cache key is the pair of list numbers alone, so one object serves one pair of matrices,
    // with the arguments always in the same order. Swapped arguments or a third matrix would hit
    // answers that belong to other lists.
    bool operator()(const CauseEffectMatrix::Cell &a, const CauseEffectMatrix::Cell &b)
    {
        // A new pair starts as false and is compared right away; a known pair skips the
        // comparison. Since std::equal gets both end iterators, lists of different length come out
        // as different.
        const auto [it, made] = m_known.try_emplace({a.list, b.list});
        if (made)
            it->second = std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                                    [](const CauseEffectMatrix::Entry &x, const CauseEffectMatrix::Entry &y) {
                                        return x.on == y.on && x.delay == y.delay
                                               && x.afterUntimedStep == y.afterUntimedStep;
                                    });
        return it->second;
    }

private:
    std::map<std::pair<int, int>, bool> m_known; // by (list of a, list of b)
};

// A row's effects in one line; a long cell as its count and span.
QString rowText(const Row *r, const CauseEffectMatrix &m, Language lang)
{
    // A cause missing from one configuration and a cause that switches nothing read the same to
    // the technician.
    if (!r || r->effects.empty())
        return txt::nothingSwitched(lang);
    constexpr int entriesShown = 4;
    QStringList parts;
    for (const auto &[id, e] : r->effects)
        parts << e.first + u' ' + m.cellSummary(*e.second, entriesShown);
    return parts.join(QStringLiteral(", "));
}

// The outputs whose cells differ between two rows, `a` of the first matrix.
std::set<int> differingOutputs(const Row *a, const Row *b, SameEntries &same)
{
    // Collects output IDs in three cases: the cell is gone in `b`, its entries differ, or it is
    // new in `b`. With one row null, all outputs of the other row are returned; with both null,
    // none.
    std::set<int> out;
    if (a)
        for (const auto &[id, e] : a->effects) {
            // The default-made iterator is a mere placeholder for a missing `b`: the test below
            // checks `!b` first and so does not touch it.
            const auto it = b ? b->effects.find(id) : decltype(a->effects)::const_iterator{};
            if (!b || it == b->effects.end() || !same(*e.second, *it->second.second))
                out.insert(id);
        }
    if (b)
        for (const auto &[id, e] : b->effects)
            if (!a || !a->effects.count(id))
                out.insert(id);
    return out;
}

// Both spellings of a name, trimmed, without empty ones and without repeats: "Hall" and " Hall "
// give the single entry "Hall".
QStringList namesOf(const QString &a, const QString &b)
{
    QStringList out;
    for (const QString &s : {a.trimmed(), b.trimmed()})
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    return out;
}

// Linear search; the first record with the ID wins. The result points into the table and is null
// when the ID is absent, which callers have to check.
template <class R>
const R *withId(const Table<R> &t, int id)
{
    for (const R &r : t)
        if (r.ID == id)
            return &r;
    return nullptr;
}

QStringList zoneNames(const Configuration &c, int zone)
{
    const Zone *z = withId(c.mtZone, zone);
    return z ? namesOf(z->NAME, z->NAMEZONE) : QStringList{};
}

QStringList outputNames(const Configuration &c, int output)
{
    const Output *o = withId(c.mtOuts, output);
    return o ? namesOf(o->NAME, o->NAMEOUTS) : QStringList{};
}

// Output ID -> the scenarios (bit s-1) with an action that switches it.
std::array<quint64, 31> scenariosSwitching(const Configuration &c)
{
    // Sized 31 so that an output ID from 1 to 30 is the index itself; element 0 stays empty.
    // Example: a visible step of scenario 5 with NUMOUTS 6 (bits 1 and 2) sets bit 4 in out[1] and
    // out[2]. Scenario IDs outside 1 to 64 have no bit in the mask and are skipped.
    std::array<quint64, 31> out{};
    for (const Stage &s : c.mtStage)
        if (s.VISIBLE && s.IDSCENARIO >= 1 && s.IDSCENARIO <= 64)
            for (int id = 1; id < 31; ++id)
                if (s.NUMOUTS & (1 << id))
                    out[size_t(id)] |= quint64(1) << (s.IDSCENARIO - 1);
    return out;
}

// Whether scenario `id` has a repeat or pause step.
bool hasUntimedStep(const Configuration &c, int id)
{
    return std::any_of(c.mtStage.begin(), c.mtStage.end(), [id](const Stage &s) {
        return s.VISIBLE && s.IDSCENARIO == id && (s.IDPARAM == 3 || s.IDPARAM == 4);
    });
}

// Fills one RetestList in passes. It holds references to both configurations and the list, so all
// three have to outlive it, and list.changes must be complete before construction and stay
// unaltered afterwards, because m_lines is matched to it by position.
class Builder {
public:
    Builder(const Configuration &a, const Configuration &b, Language lang, RetestList &list)
        : m_a(a), m_b(b), m_lang(lang), m_list(list)
    {
        // Each change's line once: a cause item may name hundreds of them.
        for (const ConfigurationChange &c : list.changes)
            m_lines << changeLine(c, lang);
    }

    // Adds an item for each cause whose effects differ between the two matrices, even if the cause
    // itself was not edited: a changed scenario or output can alter what a zone sets off. Each
    // item is then traced back to the changes that may explain it.
    void causes()
    {
        // Both matrices stay alive for the whole pass because the rows below point into their
        // cells.
        const CauseEffectMatrix ma(m_a);
        const CauseEffectMatrix mb(m_b);
        const auto ra = rows(ma);
        const auto rb = rows(mb);
        const auto switchingA = scenariosSwitching(m_a);
        const auto switchingB = scenariosSwitching(m_b);
        SameEntries same;
        // The union of both key sets, so causes that were added or removed are visited too; being
        // sorted, it also gives the item order.
        std::set<RowKey> keys;
        for (const auto &[k, r] : ra)
            keys.insert(k);
        for (const auto &[k, r] : rb)
            keys.insert(k);
        for (const RowKey &k : keys) {
            const auto ia = ra.find(k);
            const auto ib = rb.find(k);
            const Row *a = ia == ra.end() ? nullptr : &ia->second;
            const Row *b = ib == rb.end() ? nullptr : &ib->second;
            const std::set<int> outputs = differingOutputs(a, b, same);
            if (outputs.empty())
                continue;
            // The note on untimed steps is raised if a differing output has such an entry on
            // either side, before or after the change. Outputs that switch alike do not count.
            for (const Row *r : {a, b})
                for (int id : outputs)
                    if (const auto e = r ? r->effects.find(id) : decltype(r->effects)::const_iterator{};
                        r && e != r->effects.end())
                        for (const auto &entry : e->second.second->entries)
                            m_list.untimedSteps = m_list.untimedSteps || entry.afterUntimedStep;
            const int zone = k.first == 1000 ? 0 : k.first;
            // The key came from at least one of the two maps, so when `b` is null `a` is not. The
            // newer label is preferred.
            RetestItem item{Kind::Cause, zone, b ? b->label : a->label, txt::testCause(m_lang), rowText(a, ma, m_lang),
                            rowText(b, mb, m_lang), {}, {}, {}};
            std::set<int> modules;
            for (int id : outputs) {
                // Looks in both configurations: an output moved from module 2 to module 3 makes
                // changes to either module relevant.
                for (const Configuration *c : {&m_a, &m_b})
                    if (const Output *o = withId(c->mtOuts, id); o && o->IDDEV > 0)
                        modules.insert(o->IDDEV);
                item.logNames << outputNames(m_b, id);
            }
            quint64 scenarios = 0;
            // The bounds keep the ID within the 31 elements of the switching tables; other outputs
            // add no scenarios.
            for (int id : outputs)
                if (id > 0 && id < 31)
                    scenarios |= switchingA[size_t(id)] | switchingB[size_t(id)];
            // The range test comes first because shifting a 64-bit value by a negative count or by
            // 64 and more is undefined.
            const auto scenario = [&](int n) { return n >= 1 && n <= 64 && (scenarios >> (n - 1)) & 1; };
            // Keeps the changes that can have altered this row: its own zone, the differing
            // outputs, their modules, and the scenarios that switch those outputs in either
            // configuration. Pure renames are left out, since they alter no switching.
            item.changes = lines([&](const ConfigurationChange &c) {
                return !c.nameOnly
                       && ((c.area == Area::Zones && zone != 0 && c.number == zone)
                           || (c.area == Area::Outputs && outputs.count(c.number))
                           || (c.area == Area::Modules && modules.count(c.number))
                           || (c.area == Area::Scenarios && scenario(c.number)));
            });
            // A row can also differ by what governs every row (the use of delays).
            if (item.changes.isEmpty())
                item.changes = lines([](const ConfigurationChange &c) { return c.area == Area::General; });
            // Last resort: with no narrower explanation the item names all changes, so that it
            // does not appear without a reason.
            if (item.changes.isEmpty())
                item.changes = lines([](const ConfigurationChange &) { return true; });
            // The zone's own names go ahead of those of its outputs. Marking the zone as covered
            // keeps it out of the sample.
            if (zone != 0) {
                item.logNames = zoneNames(m_b, zone) + item.logNames;
                m_covered.insert(zone);
            }
            m_list.items.push_back(std::move(item));
        }
    }

    // One item per record of `area` with a change the panel acts on.
    void records(Area area, Kind kind, const Tr &test, QString (*subject)(const Configuration &, int, Language))
    {
        // The set merges several changes to one record into one item and puts the items in
        // ascending order of number.
        std::set<int> numbers;
        for (const ConfigurationChange &c : m_list.changes)
            if (c.area == area && !c.nameOnly)
                numbers.insert(c.number);
        for (int n : numbers) {
            RetestItem item{kind, n, subject(m_b, n, m_lang), test(m_lang), {}, {}, {}, {}, {}};
            // Renames are listed here as well, although a rename alone does not create an item: a
            // zone with a new name and a new delay shows both lines.
            item.changes = lines([&](const ConfigurationChange &c) { return c.area == area && c.number == n; });
            // Both versions are checked, so a scenario that lost its pause step still raises the
            // note.
            if (kind == Kind::Scenario)
                m_list.untimedSteps = m_list.untimedSteps || hasUntimedStep(m_a, n) || hasUntimedStep(m_b, n);
            if (kind == Kind::Zone) {
                item.logNames = zoneNames(m_b, n);
                m_covered.insert(n);
            } else if (kind == Kind::Output) {
                item.logNames = outputNames(m_b, n);
            }
            m_list.items.push_back(std::move(item));
        }
    }

    // The communicator's settings and its event codes: one test transmission.
    void communicator()
    {
        const auto which = [](const ConfigurationChange &c) {
            return (c.area == Area::Communicator && c.number == 0) || c.area == Area::EventCodes;
        };
        // Renames are not filtered here, and however many settings changed, they end up in one
        // item.
        const QStringList changes = lines(which);
        if (!changes.isEmpty())
            m_list.items.push_back({Kind::Communicator, 0, comparisonTexts::communicator(m_lang),
                                    txt::testTransmission(m_lang), {}, {}, changes, {}, {}});
    }

    void general()
    {
        // Runs by index because the line for a change is found at the same position in m_lines.
        for (size_t k = 0; k < m_list.changes.size(); ++k)
            if (const ConfigurationChange &c = m_list.changes[k]; c.area == Area::General)
                m_list.items.push_back({Kind::General, 0, c.field, txt::testGeneral(m_lang), {}, {},
                                        {m_lines[qsizetype(k)]}, {}, {}});
    }

    // Picks zones in use in the new configuration that no earlier pass has covered. It has to run
    // after causes() and records(), which fill m_covered.
    void sample(const ZoneTestHistory &history)
    {
        std::vector<int> uncovered;
        for (const Zone &z : m_b.mtZone)
            if (z.CHECK && z.ID >= 1 && z.ID <= m_b.modelSize() && !m_covered.count(z.ID))
                uncovered.push_back(z.ID);
        // Sorting comes first because std::unique drops adjacent duplicates only. It also sets the
        // number order that the stable sort below preserves between equals.
        std::sort(uncovered.begin(), uncovered.end());
        uncovered.erase(std::unique(uncovered.begin(), uncovered.end()), uncovered.end());
        // Counted before the list is cut to the sample, since the heading states both figures.
        m_list.uncoveredZones = int(uncovered.size());
        const auto tested = [&](int zone) {
            const auto it = history.find(zone);
            return it == history.end() ? QDateTime() : it->second;
        };
        // Never tested first, then the oldest test; by number between equals.
        std::stable_sort(uncovered.begin(), uncovered.end(), [&](int x, int y) {
            const QDateTime tx = tested(x);
            const QDateTime ty = tested(y);
            // An invalid date means no known test and goes first. If both are invalid, the last
            // return yields false both ways, which makes the zones equal and leaves them in number
            // order.
            if (tx.isValid() != ty.isValid())
                return !tx.isValid();
            return tx.isValid() && tx < ty;
        });
        // Cuts the list to its first entries, the zones waiting longest: 23 uncovered zones leave
        // 3. The size is at most the current one, so resize() adds nothing.
        uncovered.resize(size_t(retestSampleSize(int(uncovered.size()))));
        for (int zone : uncovered) {
            RetestItem item{Kind::Sample, zone, texts::zoneLabel(m_lang) + QString::number(zone),
                            txt::testSample(m_lang), {}, {}, {}, zoneNames(m_b, zone), tested(zone)};
            m_list.sample.push_back(std::move(item));
        }
    }

private:
    // The ready-made lines of the changes that `which` accepts, in the order of the change list.
    template <class F>
    QStringList lines(F which) const
    {
        QStringList out;
        for (size_t k = 0; k < m_list.changes.size(); ++k)
            if (which(m_list.changes[k]))
                out << m_lines[qsizetype(k)];
        return out;
    }

    const Configuration &m_a;
    const Configuration &m_b;
    Language m_lang;
    RetestList &m_list;
    QStringList m_lines; // of m_list.changes
    // Zones that already have an item; written by causes() and records(), read by sample().
    std::set<int> m_covered;
};

QString labelled(const Tr &label, int n, Language lang)
{
    return label(lang) + QString::number(n);
}

// The configuration goes unused here; it is in the signature because records() calls all subject
// functions through one pointer type.
QString zoneSubject(const Configuration &, int n, Language lang)
{
    return labelled(texts::zoneLabel, n, lang);
}
QString outputSubject(const Configuration &, int n, Language lang)
{
    return labelled(texts::moduleOutputLabel, n, lang);
}
QString channelSubject(const Configuration &, int n, Language lang)
{
    return labelled(texts::channelLabel, n, lang);
}
QString moduleSubject(const Configuration &, int n, Language lang)
{
    return comparisonTexts::module(lang).arg(n);
}
// Users and scenarios by name, as the change list names them.
QString userSubject(const Configuration &c, int n, Language lang)
{
    const User *u = withId(c.mtUsers, n);
    return u && !u->NAME.str().isEmpty() ? u->NAME.str() : labelled(texts::userLabel, n, lang);
}
QString scenarioSubject(const Configuration &c, int n, Language lang)
{
    // Invisible or unnamed records are passed over, so the numbered label also serves a scenario
    // that is missing from the configuration.
    for (const Scenario &s : c.mtScenario)
        if (s.ID == n && s.VISIBLE && !s.SNAME.str().isEmpty())
            return shownValue(s.SNAME);
    return labelled(texts::scenarioLabel, n, lang);
}

} // namespace

QString retestKindKey(RetestItem::Kind kind)
{
    return QString::fromLatin1(kindKeys[size_t(kind)]);
}

bool parseRetestKind(const QString &key, RetestItem::Kind *out)
{
    // Compares exactly, including case. For an unknown word *out keeps its old value, so callers
    // have to look at the result.
    for (size_t i = 0; i < kindKeys.size(); ++i)
        if (key == QLatin1String(kindKeys[i])) {
            *out = RetestItem::Kind(i);
            return true;
        }
    return false;
}

int retestSampleSize(int uncovered)
{
    if (uncovered <= 0)
        return 0;
    // Adding 9 before the division rounds up: 10 zones give 1, 11 give 2, 500 give 50, and 501 are
    // held at 50.
    return std::min({uncovered, 50, std::max(1, (uncovered + 9) / 10)});
}

RetestList retestList(const Configuration &before, const Configuration &after, const ZoneTestHistory &history,
                      Language lang)
{
    RetestList list;
    list.changes = compareConfigurations(before, after, lang);
    // Without changes there is no sample either; uncoveredZones then stays 0 without any zone
    // having been counted.
    if (list.changes.empty())
        return list;
    // The order of the calls is the order of the printed items, and sample() needs the zones
    // covered by the passes before it.
    Builder b(before, after, lang, list);
    b.causes();
    b.records(Area::Zones, Kind::Zone, txt::testZone, zoneSubject);
    b.records(Area::Outputs, Kind::Output, txt::testOutput, outputSubject);
    b.records(Area::Modules, Kind::Module, txt::testModule, moduleSubject);
    b.records(Area::Scenarios, Kind::Scenario, txt::testScenario, scenarioSubject);
    b.records(Area::Users, Kind::User, txt::testUser, userSubject);
    b.records(Area::Communicator, Kind::Channel, txt::testTransmission, channelSubject);
    // The communicator's own record is number 0, taken by the channels' pass.
    list.items.erase(std::remove_if(list.items.begin(), list.items.end(),
                                    [](const RetestItem &i) { return i.kind == Kind::Channel && i.number == 0; }),
                     list.items.end());
    // Puts the settings of record 0, whose item was just removed, together with the event codes.
    b.communicator();
    b.general();
    b.sample(history);
    return list;
}

RetestList retestDocuments(const QByteArray &before, const QByteArray &after, Language lang, int modelSize,
                           const ZoneTestHistory &history)
{
    const PanelViews views = panelViews(before, after, lang, modelSize);
    // The views may be dereferenced only after this check; on failure their error becomes the text
    // of the list.
    if (!views.ok()) {
        RetestList list;
        list.ok = false;
        list.error = views.error;
        return list;
    }
    return retestList(*views.before, *views.after, history, lang);
}

QString retestWasNow(const QString &was, const QString &now, Language lang)
{
    // Both values go into one arg() call. Chained calls would search the inserted first text
    // again, and a "%2" inside a zone or output name would be taken for a marker.
    return txt::wasNow(lang).arg(was, now);
}

QString retestItemLine(const RetestItem &item, Language lang)
{
    QString line = item.subject + QStringLiteral(": ") + item.test;
    if (item.kind == Kind::Cause)
        line += QStringLiteral(" (") + retestWasNow(item.was, item.now, lang) + u')';
    if (item.kind == Kind::Sample)
        line += QStringLiteral(" (")
                + (item.lastTested.isValid()
                       ? txt::lastTested(lang).arg(item.lastTested.toUTC().toString(Qt::ISODate))
                       : txt::neverTested(lang))
                + u')';
    return line;
}

QStringList retestLines(const RetestList &list, Language lang)
{
    if (!list.ok)
        return {list.error};
    if (list.changes.empty())
        return {txt::noChanges(lang)};
    QStringList out{txt::heading(lang)};
    if (list.items.empty())
        out << QStringLiteral("  ") + txt::nothingTestable(lang);
    // Runs on through the sample, so each number occurs once in the whole text.
    int n = 0;
    const QString fromChange = txt::fromChange(lang); // a cause item may name hundreds of changes
    for (const RetestItem &item : list.items) {
        out << QStringLiteral("  %1. ").arg(++n) + retestItemLine(item, lang);
        for (const QString &c : item.changes)
            out << QStringLiteral("       ") + fromChange.arg(c);
    }
    if (list.sample.empty()) {
        out << txt::sampleNone(lang);
    } else {
        out << txt::sampleHeading(lang).arg(list.sample.size()).arg(list.uncoveredZones);
        for (const RetestItem &item : list.sample)
            out << QStringLiteral("  %1. ").arg(++n) + retestItemLine(item, lang);
    }
    if (list.untimedSteps)
        out << txt::unknownNote(lang);
    return out;
}

QString retestListText(const RetestList &list, Language lang)
{
    return retestLines(list, lang).join(u'\n');
}

QStringList retestEvidence(const QStringList &logNames, const std::vector<EventLogRecord> &log)
{
    // Names are compared whole and case-sensitively after trimming; the set keeps the search quick
    // for long logs.
    QSet<QString> names;
    for (const QString &n : logNames)
        if (!n.trimmed().isEmpty())
            names.insert(n.trimmed());
    QStringList out;
    // Without a usable name nothing can match, so the log need not be read.
    if (names.isEmpty())
        return out;
    for (const EventLogRecord &r : log)
        if (names.contains(r.LOGNAME.str().trimmed()))
            out << shownValue(r.LOGDATE.str().trimmed() + u' ' + r.LOGEVENT.str().trimmed());
    return out;
}

} // namespace olvec
