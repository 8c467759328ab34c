#include "ModificationRecords.h"

#include "BookTexts.h"
#include "BookValues.h"
#include "RecordTexts.h"
#include "SiteBook.h"

#include <QSqlError>
#include <QSqlQuery>

#include <array>

namespace olvec {

namespace txt = recordTexts;
using namespace bookValues;

namespace {

constexpr std::array<const char *, 3> resultKeys = {"untested", "passed", "failed"};
constexpr std::array<const Tr *, 3> resultWords = {&txt::resultNotTested, &txt::resultPassed, &txt::resultFailed};

// Lists are kept one line each; the lines hold no line breaks of their own.
QString joined(const QStringList &lines)
{
    QStringList flat;
    for (const QString &l : lines)
        flat << QString(l).replace(u'\n', u' ');
    return flat.join(u'\n');
}

QStringList split(const QString &s)
{
    return s.isEmpty() ? QStringList{} : s.split(u'\n');
}

const QString recordColumns = QStringLiteral(
    "id, site_id, version_id, recorded_at, engineer, reason, fingerprint_before, fingerprint_after, changes, "
    "(SELECT COUNT(*) FROM modification_items i WHERE i.record_id = modification_records.id)");

ModificationRecord recordOf(const QSqlQuery &q)
{
    ModificationRecord r;
    r.id = q.value(0).toLongLong();
    r.siteId = q.value(1).toLongLong();
    r.versionId = q.value(2).isNull() ? 0 : q.value(2).toLongLong();
    r.when = fromStamp(q.value(3).toString());
    r.engineer = q.value(4).toString();
    r.reason = q.value(5).toString();
    r.fingerprintBefore = q.value(6).toString();
    r.fingerprintAfter = q.value(7).toString();
    r.changes = split(q.value(8).toString());
    r.itemCount = q.value(9).toInt();
    return r;
}

} // namespace

QString retestResultKey(RetestResult result)
{
    return QString::fromLatin1(resultKeys[size_t(result)]);
}

bool parseRetestResult(const QString &key, RetestResult *out)
{
    for (size_t i = 0; i < resultKeys.size(); ++i)
        if (key == QLatin1String(resultKeys[i])) {
            *out = RetestResult(i);
            return true;
        }
    return false;
}

QString retestResultText(RetestResult result, Language lang)
{
    return (*resultWords[size_t(result)])(lang);
}

bool ModificationRecords::checkText(const QString &text, const Tr &field, int limit)
{
    if (text.size() > limit)
        m_book.m_error = bookTexts::tooLong(m_book.m_lang).arg(field(m_book.m_lang)).arg(limit);
    else if (hasControls(text, false))
        m_book.m_error = bookTexts::controls(m_book.m_lang).arg(field(m_book.m_lang));
    else
        return true;
    return false;
}

std::optional<qint64> ModificationRecords::add(const ModificationRecord &r)
{
    SiteBook &b = m_book;
    if (!b.writable() || !checkText(r.engineer, txt::fieldEngineer, SiteBook::maxEngineer)
        || !checkText(r.reason, txt::fieldReason, SiteBook::maxReason) || !b.site(r.siteId))
        return std::nullopt;
    for (const RecordItem &i : r.items)
        if (!checkText(i.note, txt::fieldNote, maxNote))
            return std::nullopt;
    if (!b.begin())
        return std::nullopt;
    QSqlQuery q(b.m_db);
    const auto fail = [&]() -> std::optional<qint64> {
        b.rollback();
        return std::nullopt;
    };
    if (!b.run(q,
               QStringLiteral("INSERT INTO modification_records (site_id, version_id, recorded_at, engineer, reason, "
                              "fingerprint_before, fingerprint_after, changes) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                              "RETURNING id"),
               {r.siteId, r.versionId ? QVariant(r.versionId) : QVariant(QMetaType(QMetaType::LongLong)),
                text(stamp(r.when)), text(r.engineer), text(r.reason),
                text(r.fingerprintBefore), text(r.fingerprintAfter),
                text(joined(r.changes))}))
        return fail();
    const auto id = b.insertedId(q);
    if (!id)
        return fail();
    QSqlQuery item(b.m_db);
    int place = 0;
    for (const RecordItem &i : r.items)
        if (!b.run(item,
                   QStringLiteral("INSERT INTO modification_items (record_id, place, kind, item_number, zone, subject, "
                                  "test, effects_before, effects_after, changes, log_names, result, note, tested_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {*id, ++place, i.kind, i.number, i.zone, text(i.subject),
                    text(i.test), text(i.was), text(i.now),
                    text(joined(i.changes)), text(joined(i.logNames)), retestResultKey(i.result), text(i.note),
                    text(stamp(i.tested))}))
            return fail();
    if (!b.commit())
        return std::nullopt;
    return id;
}

std::vector<ModificationRecord> ModificationRecords::ofSite(qint64 siteId)
{
    std::vector<ModificationRecord> out;
    QSqlQuery q(m_book.m_db);
    if (!m_book.readable()
        || !m_book.run(q,
                       QStringLiteral("SELECT %1 FROM modification_records WHERE site_id = ? "
                                      "ORDER BY recorded_at DESC, id DESC")
                           .arg(recordColumns),
                       {siteId}))
        return out;
    while (q.next())
        out.push_back(recordOf(q));
    return out;
}

std::optional<ModificationRecord> ModificationRecords::record(qint64 id)
{
    QSqlQuery q(m_book.m_db);
    if (!m_book.readable()
        || !m_book.run(q, QStringLiteral("SELECT %1 FROM modification_records WHERE id = ?").arg(recordColumns), {id}))
        return std::nullopt;
    if (!q.next()) {
        m_book.m_error = txt::noSuchRecord(m_book.m_lang).arg(id);
        return std::nullopt;
    }
    ModificationRecord r = recordOf(q);
    q.finish();
    if (!m_book.run(q,
                    QStringLiteral("SELECT kind, item_number, zone, subject, test, effects_before, effects_after, "
                                   "changes, log_names, result, note, tested_at FROM modification_items "
                                   "WHERE record_id = ? ORDER BY place"),
                    {id}))
        return std::nullopt;
    while (q.next()) {
        RecordItem i;
        i.kind = q.value(0).toString();
        i.number = q.value(1).toInt();
        i.zone = q.value(2).toInt();
        i.subject = q.value(3).toString();
        i.test = q.value(4).toString();
        i.was = q.value(5).toString();
        i.now = q.value(6).toString();
        i.changes = split(q.value(7).toString());
        i.logNames = split(q.value(8).toString());
        parseRetestResult(q.value(9).toString(), &i.result);
        i.note = q.value(10).toString();
        i.tested = fromStamp(q.value(11).toString());
        r.items.push_back(std::move(i));
    }
    return r;
}

bool ModificationRecords::setResults(qint64 recordId, const std::vector<ItemResult> &results)
{
    SiteBook &b = m_book;
    if (!b.writable())
        return false;
    for (const ItemResult &r : results)
        if (!checkText(r.note, txt::fieldNote, maxNote))
            return false;
    if (!b.begin())
        return false;
    QSqlQuery q(b.m_db);
    for (const ItemResult &r : results) {
        const bool tested = r.result != RetestResult::NotTested;
        if (!b.run(q,
                   QStringLiteral("UPDATE modification_items SET result = ?, note = ?, tested_at = ? "
                                  "WHERE record_id = ? AND place = ?"),
                   {retestResultKey(r.result), text(r.note),
                    text(tested ? stamp(r.when) : QString()), recordId, r.place})) {
            b.rollback();
            return false;
        }
        if (q.numRowsAffected() != 1) {
            b.rollback();
            b.m_error = txt::noSuchItem(b.m_lang).arg(recordId).arg(r.place);
            return false;
        }
    }
    return b.commit();
}

std::map<int, QDateTime> ModificationRecords::zoneHistory(qint64 siteId)
{
    std::map<int, QDateTime> out;
    QSqlQuery q(m_book.m_db);
    if (!m_book.readable()
        || !m_book.run(q,
                       QStringLiteral("SELECT i.zone, MAX(i.tested_at) FROM modification_items i "
                                      "JOIN modification_records r ON r.id = i.record_id "
                                      "WHERE r.site_id = ? AND i.zone > 0 AND i.result <> 'untested' "
                                      "GROUP BY i.zone"),
                       {siteId}))
        return out;
    while (q.next())
        out[q.value(0).toInt()] = fromStamp(q.value(1).toString());
    return out;
}

} // namespace olvec
