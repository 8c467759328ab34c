#pragma once

#include "model/Language.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace olvec {

class SiteBook;

enum class RetestResult { NotTested, Passed, Failed };
// "untested", "passed", "failed": the words stored and given by --json.
QString retestResultKey(RetestResult result);
bool parseRetestResult(const QString &key, RetestResult *out);
QString retestResultText(RetestResult result, Language lang);

// One item of a record, as the re-test list gave it, with its result.
struct RecordItem {
    QString kind;        // the list's word for the kind of item
    int number = 0;      // the record it names in its section
    int zone = 0;        // the zone its test sets off; 0 for none
    QString subject;
    QString test;
    QString was;
    QString now;
    QStringList changes;
    QStringList logNames; // what the panel's event log names it by
    RetestResult result = RetestResult::NotTested;
    QString note;
    QDateTime tested;    // null while not tested
};

// A change made to a site's panel, what it asked to re-test and the results.
struct ModificationRecord {
    qint64 id = 0;
    qint64 siteId = 0;
    qint64 versionId = 0; // the version written; 0 when none was recorded
    QDateTime when = QDateTime::currentDateTimeUtc();
    QString engineer;
    QString reason;
    QString fingerprintBefore;
    QString fingerprintAfter;
    QStringList changes;           // the change list's lines
    std::vector<RecordItem> items; // the list's items, then its sample
    int itemCount = 0;             // also where the items were not read
};

// A result handed to the book: the item by its place (from 1).
struct ItemResult {
    int place = 0;
    RetestResult result = RetestResult::NotTested;
    QString note;
    QDateTime when = QDateTime::currentDateTimeUtc();
};

// The modification records of a site book, kept in its database.
class ModificationRecords {
public:
    static constexpr int maxNote = 500;

    // The book must stay open while this is used; errors go to its error().
    explicit ModificationRecords(SiteBook &book) : m_book(book) {}

    // Records `r` (its id is not read) for r.siteId; its id.
    std::optional<qint64> add(const ModificationRecord &r);
    // Newest first, without their items.
    std::vector<ModificationRecord> ofSite(qint64 siteId);
    std::optional<ModificationRecord> record(qint64 id);
    // Sets the results given, all or none.
    bool setResults(qint64 recordId, const std::vector<ItemResult> &results);
    // When each zone of the site was last tested (passed or failed).
    std::map<int, QDateTime> zoneHistory(qint64 siteId);

private:
    bool checkText(const QString &text, const Tr &field, int limit);

    SiteBook &m_book;
};

} // namespace olvec
