/*
 * Exercises a table of records that has a cursor, an optional filter, bookmarks and listeners. Two
 * numberings meet here: indexes count from 0 over the whole table, while record numbers count from
 * 1 over the records in view, with 0 for no record. The tests build a small table, move the cursor
 * or change the records, and then check where the cursor stands and which listeners were called.
 * Filters set in the tests show the rows whose flag is true, so the expected positions can be
 * counted off the lists.
 */
#include "model/Configuration.h"
#include "model/Table.h"

#include <QTest>

#include <cstdlib>

using namespace olvec;

namespace {
// The tests fill it by position as {id, visible, name}, so the order of the fields matters.
struct Row {
    int ID = 0;
    bool VISIBLE = false;
    FixedText<5> NAME;
};

// Every append makes the new record current, so the table comes back with the cursor on its last
// record, not the first.
Table<Row> rows(std::initializer_list<std::pair<int, bool>> list)
{
    Table<Row> t;
    for (auto [id, visible] : list)
        t.append({id, visible, {}});
    return t;
}
} // namespace

class TableTest : public QObject {
    Q_OBJECT
private slots:
    // A record's place in the view counts only the records shown: the first
    // and last shown, one hidden between, and indexes outside the table.
    void viewPositionCountsShownRecords_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("position");
        QTest::newRow("hidden first record") << 0 << 0;
        QTest::newRow("first shown") << 1 << 1;
        QTest::newRow("hidden between") << 2 << 0;
        QTest::newRow("after a hidden one") << 3 << 2;
        QTest::newRow("last record") << 4 << 3;
        QTest::newRow("before the table") << -1 << 0;
        QTest::newRow("past the table") << 5 << 0;
    }
    void viewPositionCountsShownRecords()
    {
        QFETCH(int, raw);
        QFETCH(int, position);
        // Indexes 1, 3 and 4 are shown and get positions 1, 2 and 3; the hidden ones at 0 and 2
        // get 0.
        auto t = rows({{1, false}, {2, true}, {3, false}, {4, true}, {5, true}});
        t.filterBy([](const Row &r) { return r.VISIBLE; });
        QCOMPARE(t.viewPosition(raw), position);
        // Unfiltered, every record is shown in table order.
        t.setFiltered(false);
        // Index 0 now gives 1 and index 4 gives 5, while -1 and 5 still give 0.
        QCOMPARE(t.viewPosition(raw), raw >= 0 && raw < t.size() ? raw + 1 : 0);
    }

    // The record with an ID, found and made current; none for an absent ID.
    void recordById_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 3 << 0;
        QTest::newRow("last") << 2 << 2;
        QTest::newRow("absent") << 4 << -1;
    }
    void recordById()
    {
        QFETCH(int, id);
        QFETCH(int, index);
        // The IDs are out of order so that an index can't pass for an ID: ID 3 is at 0 and ID 2 at
        // 2.
        auto t = rows({{3, true}, {1, true}, {2, true}});
        QCOMPARE(t.indexOfId(id), index);
        QCOMPARE(t.locateId(id), index >= 0);
        if (index >= 0)
            QCOMPARE(t.currentIndex(), index);
    }

    void textIsCutToWidth_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short") << "ab" << "ab";
        QTest::newRow("exact") << "abcde" << "abcde";
        QTest::newRow("long") << "abcdefgh" << "abcde";
        // Seven characters are cut to five, the space included. The width counts characters, not
        // the two bytes each Cyrillic letter takes in UTF-8.
        QTest::newRow("cyrillic counts one each") << QString::fromUtf8("ЗОНА 12") << QString::fromUtf8("ЗОНА ");
        // Each of these takes two UTF-16 units, so the five that are kept have a size() of 10.
        QTest::newRow("astral counts one") << QString::fromUtf8("😀😀😀😀😀😀") << QString::fromUtf8("😀😀😀😀😀");
    }
    void textIsCutToWidth()
    {
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        Table<Row> t;
        // The cut happens as the text is turned into the field's type, before the record reaches
        // the table.
        t.append({1, true, stored});
        QCOMPARE(t.current().NAME.str(), kept);
        t.append({2, true, {}});
        t.edit([&](Row &r) { r.NAME = stored; }); // storing through edit cuts too
        QCOMPARE(t.current().NAME.str(), kept);
    }

    void appendKeepsOrderAndMakesCurrent()
    {
        auto t = rows({{3, true}, {1, true}, {2, true}});
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(0).ID, 3);
        QCOMPARE(t.current().ID, 2);
        QCOMPARE(t.recNo(), 3);
    }

    void locateSeesOnlyTheView()
    {
        auto t = rows({{1, true}, {2, false}, {3, true}});
        t.filterBy([](const Row &r) { return r.VISIBLE; });
        QCOMPARE(t.recordCount(), 2);
        QCOMPARE(t.current().ID, 1);
        QVERIFY(!t.locate([](const Row &r) { return r.ID == 2; }));
        QCOMPARE(t.current().ID, 1); // not found: cursor unchanged
        QVERIFY(t.locate([](const Row &r) { return r.ID == 3; }));
        // ID 3 is third in the table but second in the view, and the record number follows the
        // view.
        QCOMPARE(t.recNo(), 2);
        t.setFiltered(false);
        QVERIFY(t.locate([](const Row &r) { return r.ID == 2; }));
        QCOMPARE(t.recNo(), 2);
    }

    void recNoBoundsAndScrollNotifications()
    {
        auto t = rows({{1, true}, {2, true}, {3, true}});
        int scrolls = 0;
        // Registered after the rows are built, so their appends are not counted.
        t.onAfterScroll([&] { ++scrolls; });
        t.setRecNo(2);
        QCOMPARE(scrolls, 1);
        QCOMPARE(t.current().ID, 2);
        // Valid numbers are 1 to 3 here. Anything else is ignored: the cursor stays and the
        // listener is not called.
        t.setRecNo(0);
        t.setRecNo(4);
        t.setRecNo(-1);
        QCOMPARE(scrolls, 1);
        QCOMPARE(t.current().ID, 2);
        t.setRecNo(2); // a valid number runs the reaction even on the same record
        QCOMPARE(scrolls, 2);
        // first() and next() add one reaction each, 2 + 2 = 4, and leave the cursor on ID 2.
        t.first();
        t.next();
        QCOMPARE(scrolls, 4);
        QVERIFY(t.next());
        // Reaching the last record does not set eof; the failed step beyond it does. Loops that
        // run until eof rely on this to visit the last record.
        QVERIFY(!t.next()); // at the end: eof, no move, no reaction
        QVERIFY(t.eof());
        QCOMPARE(scrolls, 5);
        QCOMPARE(t.current().ID, 3);
    }

    void walkFilteredView()
    {
        auto t = rows({{1, false}, {2, true}, {3, false}, {4, true}});
        t.filterBy([](const Row &r) { return r.VISIBLE; });
        QList<int> seen;
        for (t.first(); !t.eof(); t.next())
            seen << t.current().ID;
        QCOMPARE(seen, (QList<int>{2, 4}));
        // The second record in view is ID 4, at index 3 of the table.
        t.setRecNo(2);
        QCOMPARE(t.current().ID, 4);
    }

    void deleteMovesToNextOrPrevious()
    {
        auto t = rows({{1, true}, {2, true}, {3, true}});
        t.setRecNo(2);
        // The cursor goes from ID 2 to the one after it, 3. Removing 3, now the last, sends it
        // back to 1, and removing that leaves no current record.
        t.remove();
        QCOMPARE(t.current().ID, 3);
        t.remove();
        QCOMPARE(t.current().ID, 1);
        t.remove();
        QVERIFY(!t.hasCurrent());
        QCOMPARE(t.recordCount(), 0);
        QCOMPARE(t.recNo(), 0);
    }

    void bookmarkSurvivesOtherDeletes()
    {
        auto t = rows({{1, true}, {2, true}, {3, true}});
        t.setRecNo(3);
        // A bookmark belongs to the record, not to its place: removing ID 1 moves ID 3 from index
        // 2 to 1 and the mark still finds it. Once the record itself is gone, going to the mark
        // fails.
        const auto mark = t.bookmark();
        t.first();
        t.remove();
        QVERIFY(t.gotoBookmark(mark));
        QCOMPARE(t.current().ID, 3);
        t.remove();
        QVERIFY(!t.gotoBookmark(mark));
    }

    void changeNotificationsWaitWhileDisplayIsSuspended()
    {
        auto t = rows({{1, true}, {2, true}});
        QList<int> changes;
        int scrolls = 0;
        t.onChanged([&](int i) { changes << i; });
        t.onAfterScroll([&] { ++scrolls; });
        t.edit([](Row &r) { r.ID = 20; });
        // The listener gets the index of the changed record: ID 2 was current, at index 1.
        QCOMPARE(changes, QList<int>{1});
        t.disableControls();
        t.first();
        t.edit([](Row &r) { r.ID = 10; });
        t.append({5, true, {}});
        QCOMPARE(changes.size(), 1);
        // One from first() and one from append().
        QCOMPARE(scrolls, 2); // scroll reactions still run
        t.enableControls();
        // The edit and the append made meanwhile come out as a single call with -1 in place of an
        // index.
        QCOMPARE(changes, (QList<int>{1, -1}));
    }

    void listenersCheckTheLoadingFlag()
    {
        Configuration c(8, Language::UA);
        int reactions = 0;
        // The table calls its listeners during loading too, so a listener that must stay quiet has
        // to ask for the flag itself.
        c.mtZone.onAfterScroll([&] {
            if (!c.isLoading())
                ++reactions;
        });
        {
            // The flag holds as long as this object lives, hence the block: the first() after it
            // must count again.
            LoadingScope loading(c);
            c.mtZone.append({});
            c.mtZone.append({});
        }
        QCOMPARE(reactions, 0);
        c.mtZone.first();
        QCOMPARE(reactions, 1);
    }

    void filterChangeGoesToFirstRecord()
    {
        auto t = rows({{1, false}, {2, true}, {3, true}});
        t.setRecNo(3);
        // ID 3 is still shown, yet the cursor leaves it for the first record in view. Turning the
        // filter off below does the same and goes to ID 1.
        t.filterBy([](const Row &r) { return r.VISIBLE; });
        QCOMPARE(t.current().ID, 2);
        t.setRecNo(2);
        t.setFiltered(false);
        QCOMPARE(t.current().ID, 1);
    }

    // Rows "id" visible, "-id" hidden.
    void appendAllLeavesWhatSingleAppendsLeave_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("hideCurrent"); // the current record is hidden after the filter is set
        QTest::addColumn<QList<int>>("added");

        QTest::newRow("into an empty table") << QList<int>{} << false << false << QList<int>{1, 2, 3};
        QTest::newRow("unfiltered") << QList<int>{1, -2} << false << false << QList<int>{-3, 4, -5};
        QTest::newRow("filtered, some added in view") << QList<int>{1, -2} << true << false << QList<int>{3, -4, 5, -6};
        QTest::newRow("filtered, none added in view") << QList<int>{-1, 2, 3} << true << false << QList<int>{-4, -5};
        QTest::newRow("filtered, nothing in view") << QList<int>{-1, -2} << true << false << QList<int>{-3};
        QTest::newRow("filtered, current out of view") << QList<int>{1, 2, -3} << true << true << QList<int>{-4};
        QTest::newRow("filtered, empty table") << QList<int>{} << true << false << QList<int>{-1, 2};
        QTest::newRow("nothing added") << QList<int>{1, 2} << true << false << QList<int>{};
    }
    // Appends the same rows one by one to one table and in a single call to another, then expects
    // both to agree in order, cursor, eof and count. The single appends thus define the right
    // result, and no row has to spell it out.
    void appendAllLeavesWhatSingleAppendsLeave()
    {
        QFETCH(QList<int>, before);
        QFETCH(bool, filtered);
        QFETCH(bool, hideCurrent);
        QFETCH(QList<int>, added);

        const auto row = [](int n) { return Row{std::abs(n), n > 0, {}}; };
        // The order matters. Setting the filter moves the cursor to the first record in view, and
        // only then is that record hidden: with 1, 2, -3 the cursor stays on ID 1, which the
        // filter no longer shows.
        const auto prepare = [&](Table<Row> &t) {
            for (int n : before)
                t.append(row(n));
            if (filtered)
                t.filterBy([](const Row &r) { return r.VISIBLE; });
            if (hideCurrent)
                t.edit([](Row &r) { r.VISIBLE = false; });
        };
        Table<Row> single, bulk;
        prepare(single);
        prepare(bulk);
        for (int n : added)
            single.append(row(n));
        int changes = 0, scrolls = 0;
        bulk.onChanged([&](int) { ++changes; });
        bulk.onAfterScroll([&] { ++scrolls; });
        // Hides the helper function of the same name for the rest of this method.
        std::vector<Row> rows;
        for (int n : added)
            rows.push_back(row(n));
        bulk.appendAll(std::move(rows));

        QCOMPARE(bulk.size(), single.size());
        for (int i = 0; i < single.size(); ++i)
            QCOMPARE(bulk.at(i).ID, single.at(i).ID);
        QCOMPARE(bulk.currentIndex(), single.currentIndex());
        QCOMPARE(bulk.eof(), single.eof());
        QCOMPARE(bulk.recordCount(), single.recordCount());
        // The grids hear of the new rows once, however many there are.
        QCOMPARE(changes, added.isEmpty() ? 0 : 1);
        QCOMPARE(scrolls, added.isEmpty() ? 0 : 1);
        // Every record keeps a bookmark of its own.
        for (int i = 0; i < bulk.size(); ++i) {
            // Record i has number i + 1 only without the filter, as record numbers count the view.
            bulk.setFiltered(false);
            bulk.setRecNo(i + 1);
            const auto mark = bulk.bookmark();
            // Moves the cursor away, so that for every record after the first the bookmark has to
            // bring it back.
            bulk.first();
            QVERIFY(bulk.gotoBookmark(mark));
            QCOMPARE(bulk.currentIndex(), i);
        }
    }

    void removeWhereKeepsOrderAndBookmarks()
    {
        auto t = rows({{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}});
        t.setRecNo(5);
        const auto five = t.bookmark();
        t.setRecNo(2);
        const auto two = t.bookmark();
        // Takes out 2, 4 and 6 in one call, the current record among them. The cursor ends on ID
        // 1, not on ID 3 as after remove(), and the mark of ID 5 follows it from index 4 to 2.
        t.removeWhere([](const Row &r) { return r.ID % 2 == 0; });
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.at(0).ID, 1);
        QCOMPARE(t.at(1).ID, 3);
        QCOMPARE(t.at(2).ID, 5);
        QCOMPARE(t.current().ID, 1);
        QVERIFY(t.gotoBookmark(five));
        QCOMPARE(t.current().ID, 5);
        QVERIFY(!t.gotoBookmark(two));
    }
};

// Runs without an application object, so tests added here can't rely on an event loop.
QTEST_APPLESS_MAIN(TableTest)
#include "TableTest.moc"
