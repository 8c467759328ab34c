// Modification records in a real site book file, across reopening it.
#include "book/BookTexts.h"
#include "book/ModificationRecords.h"
#include "book/RecordTexts.h"
#include "book/SiteBook.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUuid>

using namespace olvec;

namespace {

const QDateTime t0 = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);

RecordItem item(const char *kind, int number, int zone, const QString &subject)
{
    RecordItem i;
    i.kind = QString::fromLatin1(kind);
    i.number = number;
    i.zone = zone;
    i.subject = subject;
    i.test = QStringLiteral("перевірити");
    i.changes = {subject + QStringLiteral(": Тип зони: А → Б")};
    i.logNames = {QStringLiteral("ZONE %1").arg(zone)};
    return i;
}

ModificationRecord recordOf(qint64 site, const QDateTime &when, std::vector<RecordItem> items)
{
    ModificationRecord r;
    r.siteId = site;
    r.when = when;
    r.engineer = QStringLiteral("Петренко");
    r.reason = QStringLiteral("Новий вихід");
    r.fingerprintBefore = QStringLiteral("0000-1111-2222-3333");
    r.fingerprintAfter = QStringLiteral("4444-5555-6666-7777");
    r.changes = {QStringLiteral("ЗОНА 1: Тип зони: А → Б"), QStringLiteral("ВИХІД 2: Затримка, хв: 0 → 1")};
    r.items = std::move(items);
    return r;
}

struct Book {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("sites.sqlite")); }
};

} // namespace

class ModificationRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void resultsAreKeptAcrossReopening();
    void resultsAreAllOrNone_data();
    void resultsAreAllOrNone();
    void zoneHistoryIsTheLatestTestOfEachZone();
    void recordsOfASiteNewestFirst();
    void olderBookGainsTheTables();
};

void ModificationRecordsTest::resultsAreKeptAcrossReopening()
{
    Book b;
    qint64 id = 0;
    {
        SiteBook book(b.path(), Language::EN);
        QVERIFY2(book.open(), qPrintable(book.error()));
        const auto site = book.addSite({0, QStringLiteral("Hotel"), {}, {}, {}, {}, 8, {}});
        QVERIFY(site);
        ModificationRecords records(book);
        const auto added = records.add(recordOf(*site, t0, {item("zone", 1, 1, QStringLiteral("ЗОНА 1")),
                                                            item("output", 2, 0, QStringLiteral("ВИХІД 2")),
                                                            item("sample", 8, 8, QStringLiteral("ЗОНА 8"))}));
        QVERIFY2(added, qPrintable(book.error()));
        id = *added;
        // The first and the last item; the middle one stays untested.
        QVERIFY2(records.setResults(id, {{1, RetestResult::Passed, QStringLiteral("ok, 12 s"), t0.addSecs(60)},
                                         {3, RetestResult::Failed, QStringLiteral("no sounder"), t0.addSecs(120)}}),
                 qPrintable(book.error()));
    }
    SiteBook book(b.path(), Language::EN);
    QVERIFY2(book.open(), qPrintable(book.error()));
    const auto r = ModificationRecords(book).record(id);
    QVERIFY2(r, qPrintable(book.error()));
    QCOMPARE(r->engineer, QStringLiteral("Петренко"));
    QCOMPARE(r->reason, QStringLiteral("Новий вихід"));
    QCOMPARE(r->fingerprintBefore, QStringLiteral("0000-1111-2222-3333"));
    QCOMPARE(r->fingerprintAfter, QStringLiteral("4444-5555-6666-7777"));
    QCOMPARE(r->when, t0);
    QCOMPARE(r->changes.size(), 2);
    QCOMPARE(r->itemCount, 3);
    QCOMPARE(int(r->items.size()), 3);
    const struct {
        RetestResult result;
        const char *note;
        QDateTime tested;
    } expected[] = {{RetestResult::Passed, "ok, 12 s", t0.addSecs(60)},
                    {RetestResult::NotTested, "", {}},
                    {RetestResult::Failed, "no sounder", t0.addSecs(120)}};
    for (size_t k = 0; k < 3; ++k) {
        const RecordItem &i = r->items[k];
        QCOMPARE(i.result, expected[k].result);
        QCOMPARE(i.note, QString::fromUtf8(expected[k].note));
        QCOMPARE(i.tested, expected[k].tested);
        QCOMPARE(i.changes.size(), 1);
        QCOMPARE(i.logNames, QStringList{QStringLiteral("ZONE %1").arg(i.zone)});
    }
    QCOMPARE(r->items[2].kind, QStringLiteral("sample"));
    QCOMPARE(r->items[2].zone, 8);
}

void ModificationRecordsTest::resultsAreAllOrNone_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("ok");

    QTest::newRow("first item") << 1 << QString() << true;
    QTest::newRow("last item") << 3 << QString() << true;
    QTest::newRow("no item 0") << 0 << QString() << false;
    QTest::newRow("no item after the last") << 4 << QString() << false;
    QTest::newRow("longest note") << 3 << QString(ModificationRecords::maxNote, u'n') << true;
    QTest::newRow("note too long") << 3 << QString(ModificationRecords::maxNote + 1, u'n') << false;
    QTest::newRow("note with a line break") << 3 << QStringLiteral("a\nb") << false;
}

void ModificationRecordsTest::resultsAreAllOrNone()
{
    QFETCH(int, place);
    QFETCH(QString, note);
    QFETCH(bool, ok);
    Book b;
    SiteBook book(b.path(), Language::EN);
    QVERIFY(book.open());
    const auto site = book.addSite({0, QStringLiteral("Hotel"), {}, {}, {}, {}, 8, {}});
    ModificationRecords records(book);
    const auto id = records.add(recordOf(*site, t0, {item("zone", 1, 1, "ЗОНА 1"), item("zone", 2, 2, "ЗОНА 2"),
                                                     item("zone", 3, 3, "ЗОНА 3")}));
    QVERIFY(id);
    // The second result is good; the first decides.
    QCOMPARE(records.setResults(*id, {{2, RetestResult::Passed, {}, t0}, {place, RetestResult::Failed, note, t0}}), ok);
    const auto r = records.record(*id);
    QVERIFY(r);
    QCOMPARE(r->items[1].result, ok ? RetestResult::Passed : RetestResult::NotTested);
    if (!ok)
        QVERIFY(!book.error().isEmpty());
    else
        QCOMPARE(r->items[size_t(place - 1)].note, note);
}

void ModificationRecordsTest::zoneHistoryIsTheLatestTestOfEachZone()
{
    Book b;
    SiteBook book(b.path(), Language::EN);
    QVERIFY(book.open());
    const auto site = book.addSite({0, QStringLiteral("Hotel"), {}, {}, {}, {}, 8, {}});
    const auto other = book.addSite({0, QStringLiteral("School"), {}, {}, {}, {}, 8, {}});
    ModificationRecords records(book);
    const auto first = records.add(recordOf(*site, t0, {item("zone", 3, 3, "ЗОНА 3"), item("sample", 5, 5, "ЗОНА 5"),
                                                        item("output", 2, 0, "ВИХІД 2")}));
    const auto second = records.add(recordOf(*site, t0.addDays(1), {item("cause", 3, 3, "ЗОНА 3"),
                                                                    item("zone", 6, 6, "ЗОНА 6")}));
    const auto elsewhere = records.add(recordOf(*other, t0, {item("zone", 7, 7, "ЗОНА 7")}));
    QVERIFY(first && second && elsewhere);
    QVERIFY(records.setResults(*first, {{1, RetestResult::Passed, {}, t0.addSecs(10)},
                                        {2, RetestResult::Failed, {}, t0.addSecs(20)},
                                        {3, RetestResult::Passed, {}, t0.addSecs(30)}}));
    QVERIFY(records.setResults(*second, {{1, RetestResult::Passed, {}, t0.addDays(1)}}));
    QVERIFY(records.setResults(*elsewhere, {{1, RetestResult::Passed, {}, t0}}));
    // Zone 6 was never tested; an output names no zone; the other site's don't count.
    const std::map<int, QDateTime> expected{{3, t0.addDays(1)}, {5, t0.addSecs(20)}};
    QCOMPARE(records.zoneHistory(*site), expected);
}

void ModificationRecordsTest::recordsOfASiteNewestFirst()
{
    Book b;
    SiteBook book(b.path(), Language::EN);
    QVERIFY(book.open());
    const auto site = book.addSite({0, QStringLiteral("Hotel"), {}, {}, {}, {}, 8, {}});
    ModificationRecords records(book);
    const auto older = records.add(recordOf(*site, t0, {item("zone", 1, 1, "ЗОНА 1")}));
    const auto newer = records.add(recordOf(*site, t0.addDays(2), {}));
    QVERIFY(older && newer);
    const auto list = records.ofSite(*site);
    QCOMPARE(int(list.size()), 2);
    QCOMPARE(list[0].id, *newer);
    QCOMPARE(list[0].itemCount, 0);
    QCOMPARE(list[1].id, *older);
    QCOMPARE(list[1].itemCount, 1);
    QVERIFY(list[1].items.empty());
    QVERIFY(!records.add(recordOf(*site + 100, t0, {})));
    QVERIFY(!records.record(*newer + 100));
    QCOMPARE(book.error(), recordTexts::noSuchRecord(Language::EN).arg(*newer + 100));
}

void ModificationRecordsTest::olderBookGainsTheTables()
{
    Book b;
    {
        SiteBook book(b.path());
        QVERIFY(book.open());
    }
    {
        // The book as the schema before the records left it.
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(b.path());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("DROP TABLE modification_items")));
            QVERIFY(q.exec(QStringLiteral("DROP TABLE modification_records")));
            // And without what the later steps add.
            QVERIFY(q.exec(QStringLiteral("DROP TABLE unshared")));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE sites DROP COLUMN row_version")));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE sites DROP COLUMN changed_by")));
            QVERIFY(q.exec(QStringLiteral("DROP INDEX versions_by_content")));
            QVERIFY(q.exec(QStringLiteral("UPDATE book_schema SET version = 2")));
        }
        QSqlDatabase::removeDatabase(name);
    }
    SiteBook book(b.path());
    QVERIFY2(book.open(), qPrintable(book.error()));
    const auto site = book.addSite({0, QStringLiteral("Hotel"), {}, {}, {}, {}, 8, {}});
    QVERIFY(ModificationRecords(book).add(recordOf(*site, t0, {item("zone", 1, 1, "ЗОНА 1")})));
}

QTEST_GUILESS_MAIN(ModificationRecordsTest)
#include "ModificationRecordsTest.moc"
