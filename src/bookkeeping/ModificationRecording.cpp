/*
 * Turns the difference between two panel configurations into a list of tests to repeat, makes a
 * site's record of that list, and shows a record as one line, as text or as a printable report.
 * siteRetestList() gives the list and modificationRecordOf() copies it into a record without
 * storing it; the other public functions only read a record. The record's id, time, engineer and
 * reason are not filled in here. Events of the log are matched by name whenever a record is shown.
 */
#include "ModificationRecording.h"

#include "ModificationRecordTexts.h"
#include "analysis/ConfigurationFingerprint.h"
#include "model/Records.h"
#include "analysis/ReportTexts.h"
#include "model/ShownText.h"

namespace olvec {

namespace txt = modificationRecordTexts;

namespace {

RecordItem recordItemOf(const RetestItem &i)
{
    RecordItem r;
    r.kind = retestKindKey(i.kind);
    r.number = i.number;
    // Only for these three kinds is the number also kept as a zone. A Sample item numbered 12 gets
    // number 12 and zone 12; an item of another kind numbered 12 keeps its number but gets zone 0.
    const bool setsOffZone = i.kind == RetestItem::Kind::Zone || i.kind == RetestItem::Kind::Sample
                             || i.kind == RetestItem::Kind::Cause;
    r.zone = setsOffZone ? i.number : 0;
    r.subject = i.subject;
    r.test = i.test;
    r.was = i.was;
    r.now = i.now;
    r.changes = i.changes;
    r.logNames = i.logNames;
    return r;
}

// UTC, and marked so, makes a printed record read the same on every computer: 12:05 at UTC+2
// becomes 10:05 UTC. The one-line form uses local time instead.
QString when(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

} // namespace

RetestList siteRetestList(SiteBook &book, qint64 siteId, const QByteArray &before, const QByteArray &after,
                          Language lang, int modelSize)
{
    ModificationRecords records(book);
    // Site id 0 stands for no site: the list is then made with an empty history of tests.
    return retestDocuments(before, after, lang, modelSize, siteId ? records.zoneHistory(siteId) : ZoneTestHistory{});
}

ModificationRecord modificationRecordOf(qint64 siteId, const RetestList &list, const QByteArray &before,
                                        const QByteArray &after, Language lang)
{
    ModificationRecord r;
    r.siteId = siteId;
    // The fingerprints come from the two documents, not from the list, so the caller must pass the
    // same pair the list was made from; nothing here compares them.
    r.fingerprintBefore = configurationFingerprint(before);
    r.fingerprintAfter = configurationFingerprint(after);
    // The changes become text here, in the language of this call. A record shown later in another
    // language still has these lines in the first one.
    for (const ConfigurationChange &c : list.changes)
        r.changes << changeLine(c, lang);
    for (const RetestItem &i : list.items)
        r.items.push_back(recordItemOf(i));
    // The sample goes after the items, and this order gives the numbers people see: with 3 items
    // and a sample of 2, the sample is shown as 4 and 5 and itemCount is 5.
    for (const RetestItem &i : list.sample)
        r.items.push_back(recordItemOf(i));
    r.itemCount = int(r.items.size());
    return r;
}

QString modificationRecordLine(const ModificationRecord &r)
{
    // The four texts go in with one arg() call, which fills them in a single pass: a reason
    // containing "%3" stays as typed, where chained calls would replace it.
    return QStringLiteral("%1  %2  %3 \u2192 %4  %5")
        .arg(r.id)
        .arg(r.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), r.fingerprintBefore,
             r.fingerprintAfter, withoutControls(r.reason));
}

QStringList modificationRecordHeading(const ModificationRecord &r, const QString &siteName, Language lang)
{
    const auto orNone = [&](const QString &s) { return s.isEmpty() ? txt::none(lang) : shownValue(s); };
    QStringList out{txt::recordLine(lang).arg(r.id).arg(when(r.when)), txt::site(lang).arg(orNone(siteName)),
                    txt::engineer(lang).arg(orNone(r.engineer)), txt::reason(lang).arg(orNone(r.reason)),
                    txt::fingerprints(lang).arg(orNone(r.fingerprintBefore), orNone(r.fingerprintAfter))};
    // Version id 0 means that no version belongs to the record; the heading then has five lines,
    // not six.
    if (r.versionId)
        out << txt::versionWritten(lang).arg(r.versionId);
    return out;
}

QStringList modificationRecordLines(const ModificationRecord &r, const QString &siteName, Language lang,
                                    const std::vector<EventLogRecord> &log)
{
    QStringList out = QStringList{txt::title(lang)} + modificationRecordHeading(r, siteName, lang);
    out << txt::changesHeading(lang);
    for (const QString &c : r.changes)
        out << QStringLiteral("  ") + shownValue(c);
    out << txt::itemsHeading(lang);
    // Indexed by the numeric value of RetestResult, so its values must stay within 0 to 2. Another
    // result would need a larger array and a place in the closing line.
    int counts[3] = {0, 0, 0};
    int n = 0;
    for (const RecordItem &i : r.items) {
        ++counts[int(i.result)];
        // The number is the item's position in the record, not its own number. Subject and test
        // share one arg() call, so a percent sign in the subject is not taken for a place to fill.
        QString line = QStringLiteral("  %1. %2: %3").arg(++n).arg(shownValue(i.subject), shownValue(i.test));
        // One side is enough for the brackets, so a value that was only added or only removed is
        // shown too.
        if (!i.was.isEmpty() || !i.now.isEmpty())
            line += QStringLiteral(" (") + retestWasNow(shownValue(i.was), shownValue(i.now), lang) + u')';
        out << line;
        const QString result = retestResultText(i.result, lang);
        out << QStringLiteral("       ")
                   + (i.tested.isValid() ? txt::resultAt(lang).arg(result, when(i.tested)) : txt::result(lang).arg(result));
        if (!i.note.isEmpty())
            out << QStringLiteral("       ") + txt::note(lang).arg(shownValue(i.note));
        // Looked up in the log given to this call, so the same record can show other evidence with
        // another log.
        for (const QString &e : retestEvidence(i.logNames, log))
            out << QStringLiteral("       ") + txt::evidence(lang).arg(e);
    }
    // Each item was counted once, so the three add up to the number of items: of 5 items with 3
    // passed and 1 failed, 1 is not tested.
    out << txt::counts(lang).arg(counts[int(RetestResult::Passed)]).arg(counts[int(RetestResult::Failed)])
               .arg(counts[int(RetestResult::NotTested)]);
    return out;
}

// Numbers the items by position as modificationRecordLines() does, so item 4 is the same test on
// paper and in the text. Unlike the text, it also shows the changes that belong to each item.
ConfigurationReport modificationRecordReport(const ModificationRecord &r, const QString &siteName, Language lang,
                                             const std::vector<EventLogRecord> &log)
{
    const auto orNone = [&](const QString &s) { return s.isEmpty() ? txt::none(lang) : shownValue(s); };
    ConfigurationReport out;
    out.language = lang;
    out.title = txt::title(lang);
    out.model = txt::recordLine(lang).arg(r.id).arg(when(r.when));
    out.pageFormat = reportTexts::page(lang);
    // The configuration the change left on the panel, named on every page.
    out.fingerprint = r.fingerprintAfter;
    out.fingerprintFormat = reportTexts::fingerprintFoot(lang);
    out.header = {{txt::headerSite(lang), orNone(siteName)},
                  {txt::headerWhen(lang), when(r.when)},
                  {txt::headerEngineer(lang), orNone(r.engineer)},
                  {txt::headerReason(lang), orNone(r.reason)},
                  {txt::headerBefore(lang), orNone(r.fingerprintBefore)},
                  {txt::headerAfter(lang), orNone(r.fingerprintAfter)}};
    // The values are placed by position, so the order of ReportTable's fields matters here; the
    // last one is the text for a table without rows.
    ReportTable changes{{}, {{{}, txt::columnChanges(lang)}}, {}, txt::noChanges(lang)};
    for (const QString &c : r.changes)
        changes.rows.push_back({shownValue(c)});
    // Each row below must give its six cells in the order of these columns.
    ReportTable items{{},
                      {{{}, txt::columnNumber(lang)},
                       {{}, txt::columnTest(lang)},
                       {{}, txt::columnChanges(lang)},
                       {{}, txt::columnResult(lang)},
                       {{}, txt::columnNote(lang)},
                       {{}, txt::columnEvidence(lang)}},
                      {},
                      txt::noItems(lang)};
    int n = 0;
    for (const RecordItem &i : r.items) {
        QString test = shownValue(i.subject) + QStringLiteral(": ") + shownValue(i.test);
        if (!i.was.isEmpty() || !i.now.isEmpty())
            test += QStringLiteral(" (") + retestWasNow(shownValue(i.was), shownValue(i.now), lang) + u')';
        QStringList from;
        for (const QString &c : i.changes)
            from << shownValue(c);
        const QString result = retestResultText(i.result, lang);
        items.rows.push_back({QString::number(++n), test, from.join(u'\n'),
                              i.tested.isValid() ? result + u' ' + when(i.tested) : result, shownValue(i.note),
                              retestEvidence(i.logNames, log).join(u'\n')});
    }
    out.sections = {{txt::changesHeading(lang), {changes}}, {txt::itemsHeading(lang), {items}}};
    // Labels only: the record's engineer is not put in as the one who tested.
    out.signatures = {txt::testedBy(lang), reportTexts::date(lang)};
    return out;
}

} // namespace olvec
