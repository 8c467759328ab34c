/*
 * Drives a real RecordGrid over an in-memory Table and checks that the two stay in step in both
 * directions. Table changes must reach the grid through its RecordModel, and clicks, keys and
 * filter typing on the widget must reach the table's cursor and view. The tests speak of a record
 * by its raw index, its place in the unfiltered table, which differs from its ID and, under a
 * filter or grouping, from its row in the model. Fixture supplies a shown grid over five outputs;
 * tests that need other columns, records or lifetimes build their own table. No table or grid is
 * shared between tests, so they can run in any order.
 */
#include "editor/widgets/GroupedHeader.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Records.h"
#include "model/Table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace olvec;

namespace {

// Device 0 is named PANEL and any other number KAVEN8, so the device name shown follows from the
// number that the grouping test groups by.
Output output(int id, const char *name, bool on, int dev, const char *info = "")
{
    Output o;
    o.ID = id;
    o.NAME = name;
    o.CHECK = on;
    o.IDDEV = dev;
    o.OUTSINFO = info;
    o.NAMEDEV = dev == 0 ? "PANEL" : "KAVEN8";
    return o;
}

// Five outputs: three on the panel, two on module 1.
void fill(Table<Output> &t)
{
    // The IDs 1, 2, 3, 9, 10 sit at raw indexes 0 to 4. The gap lets a test notice when an ID is
    // taken for an index: ID 9 is raw 3. The name REL1 appears twice, on different devices.
    t.append(output(1, "S1", true, 0, "SIREN 1\r\nNotification"));
    t.append(output(2, "S2", false, 0, "SIREN 2\r\nNotification"));
    t.append(output(3, "REL1", true, 0, "RELAY 1\r\nOverall"));
    t.append(output(9, "REL1", false, 1, "OUTPUT 9\r\nScenario"));
    t.append(output(10, "REL2", true, 1, "OUTPUT 10\r\nScenario"));
    // Appending leaves the cursor on the new record, so it is put back on raw 0 to give the tests
    // a known start.
    t.first();
}

// The field to show, then the title as group and column parted by a bar, then a width that may be
// left out. The order here fixes the column numbers used below.
std::vector<GridColumn> outputColumns()
{
    return {{QStringLiteral("NAMEDEV"), QStringLiteral("Outputs|Device"), 80},
            {QStringLiteral("NAME"), QStringLiteral("Outputs|Output"), 80},
            {QStringLiteral("OUTSINFO"), QStringLiteral("Outputs|Parameters")},
            {QStringLiteral("CHECK"), QStringLiteral("Outputs|On"), 40}};
}

// Positions in outputColumns(); the device name is column 0. Reordering the columns there means
// changing these too.
constexpr int colName = 1;
constexpr int colInfo = 2;
constexpr int colCheck = 3;

// The table is declared before the grid, so it is built first and destroyed last; the grid refers
// to it throughout its life.
struct Fixture {
    Table<Output> table;
    std::unique_ptr<RecordGrid> grid;

    Fixture()
    {
        fill(table);
        grid = std::make_unique<RecordGrid>(table, outputColumns());
        grid->resize(600, 400);
        grid->show();
        // Clicks and row rectangles need a laid-out window, so the fixture waits until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    RecordModel *model() const { return grid->model(); }
    QTreeView *view() const { return grid->view(); }
    // Clicks the cell of a record given by raw index, so it works the same in a flat, filtered or
    // grouped list. The row is scrolled into view first, because the click goes to a point in the
    // viewport and a row outside it could not be hit.
    void click(int raw, int column)
    {
        const QModelIndex idx = model()->indexOfRaw(raw, column);
        QVERIFY(idx.isValid());
        view()->scrollTo(idx);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(idx).center());
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name.
class RecordGridTest : public QObject {
    Q_OBJECT
private slots:
    void rowCountFollowsTheView()
    {
        Fixture f;
        QCOMPARE(f.model()->rowCount(), 5);
        f.table.filterBy([](const Output &o) { return o.CHECK; });
        // Raw 0, 2 and 4 are switched on, so three rows remain and view row 2 stands for raw 4.
        QCOMPARE(f.model()->rowCount(), 3);
        QCOMPARE(f.model()->rawAt(2), 4);
        // A record appended under a filter is tested against it at once: this one is on and adds a
        // row, the next is off and does not.
        f.table.append(output(11, "REL3", true, 1));
        QCOMPARE(f.model()->rowCount(), 4);
        f.table.append(output(12, "REL4", false, 1)); // outside the filter
        QCOMPARE(f.model()->rowCount(), 4);
        f.table.setFiltered(false);
        // Without the filter all records count: the five from the start and both appended ones,
        // including the one that was hidden.
        QCOMPARE(f.model()->rowCount(), 7);
        f.table.clear();
        QCOMPARE(f.model()->rowCount(), 0);
    }

    void titlesHaveTwoLevels()
    {
        Fixture f;
        QCOMPARE(f.model()->headerData(colName, Qt::Horizontal).toString(), QStringLiteral("Output"));
        QCOMPARE(f.model()->headerData(colName, Qt::Horizontal, RecordModel::GroupTitleRole).toString(),
                 QStringLiteral("Outputs"));
        QVERIFY(f.grid->header()->hasGroups());
        // A span is the first and last column of the group, both included. All four columns share
        // one group, so asking from column 2 gives 0 and 3.
        const auto span = f.grid->header()->groupSpan(colInfo);
        QCOMPARE(span.first, 0);
        QCOMPARE(span.second, 3);
        // The group row makes the header taller than a plain one.
        QVERIFY(f.grid->header()->height() > f.grid->header()->fontMetrics().height() * 2);
    }

    void groupSpansStopAtAnotherGroup()
    {
        Table<Output> t;
        fill(t);
        RecordGrid grid(t, {{QStringLiteral("NAME"), QStringLiteral("A|x")},
                            {QStringLiteral("NAMEDEV"), QStringLiteral("A|y")},
                            {QStringLiteral("OUTSINFO"), QStringLiteral("B|z")},
                            {QStringLiteral("CHECK"), QStringLiteral("On")}});
        // Columns 0 and 1 share group A and give the span 0 to 1; column 2 is alone in B and gives
        // 2 to 2. The last title has no bar, so it is all column title and its group is empty.
        QCOMPARE(grid.header()->groupSpan(0), std::make_pair(0, 1));
        QCOMPARE(grid.header()->groupSpan(2), std::make_pair(2, 2));
        QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("On"));
        QCOMPARE(grid.model()->headerData(3, Qt::Horizontal, RecordModel::GroupTitleRole).toString(), QString());
    }

    void titleWithoutGroupGivesAPlainHeader()
    {
        Table<MenuRecord> t;
        t.append({1, QStringLiteral("      Zones"), 0, 1});
        RecordGrid grid(t, {{QStringLiteral("NAME"), QStringLiteral("System Settings")}});
        QVERIFY(!grid.header()->hasGroups());
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("System Settings"));
    }

    void summaryShowsTwoLines()
    {
        Fixture f;
        const QString shown = f.model()->index(0, colInfo).data().toString();
        // The record holds a carriage return and line feed; the model hands out a bare line feed.
        QCOMPARE(shown, QStringLiteral("SIREN 1\nNotification"));
        // Two lines need more room than one.
        QVERIFY(f.view()->visualRect(f.model()->index(0, colInfo)).height() >
                f.view()->fontMetrics().height() * 3 / 2);
    }

    // The box is display only: the model offers no check or edit flag and refuses setData, leaving
    // the record as it was. A change has to come through checkClicked, which the next test covers.
    void checkColumnIsReadOnlyAndDrawnAsBox()
    {
        Fixture f;
        const QModelIndex on = f.model()->index(0, colCheck);
        const QModelIndex off = f.model()->index(1, colCheck);
        QCOMPARE(on.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(off.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!(on.flags() & Qt::ItemIsUserCheckable));
        QVERIFY(!(on.flags() & Qt::ItemIsEditable));
        QVERIFY(!f.model()->setData(on, false));
        QVERIFY(f.table.at(0).CHECK);
        // With boxes off the same field has no check state any more and is shown as the word True
        // instead.
        f.grid->setCheckBoxes(false);
        QVERIFY(!f.model()->index(0, colCheck).data(Qt::CheckStateRole).isValid());
        QCOMPARE(f.model()->index(0, colCheck).data().toString(), QStringLiteral("True"));
    }

    void checkClickGoesToTheSection_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("expectCheckCall");
        QTest::addColumn<bool>("expectOn");
        // Raw 1 starts switched off and raw 2 switched on. So an accepted click turns raw 1 on and
        // raw 2 off, while a refused one or a click on the name leaves raw 1 off.
        QTest::newRow("accepted toggles") << 1 << colCheck << true << true << true;
        QTest::newRow("refused keeps") << 1 << colCheck << false << true << false;
        QTest::newRow("other column only moves") << 1 << colName << true << false << false;
        QTest::newRow("switch off") << 2 << colCheck << true << true << false;
    }
    // The grid does not toggle the field itself: it reports the click, and the record changes only
    // if the handler edits it. The box must then show what the table holds, whether the handler
    // accepted or not.
    void checkClickGoesToTheSection()
    {
        QFETCH(int, raw);
        QFETCH(int, column);
        QFETCH(bool, accept);
        QFETCH(bool, expectCheckCall);
        QFETCH(bool, expectOn);
        Fixture f;
        int checkCalls = 0;
        int cellCalls = 0;
        // Starts at -1, which is no record's index, so a callback that never ran cannot pass for
        // one that saw the right row.
        int currentSeenByCallback = -1;
        f.grid->cellClicked = [&](int, const QString &) { ++cellCalls; };
        f.grid->checkClicked = [&](int r, const QString &field) {
            ++checkCalls;
            QCOMPARE(field, QStringLiteral("CHECK"));
            currentSeenByCallback = f.table.currentIndex();
            if (accept)
                f.table.editAt(r, [](Output &o) { o.CHECK = !o.CHECK; });
        };
        f.click(raw, column);
        // The general cell callback comes for each click, on the check column too; checkClicked
        // comes in addition to it.
        QCOMPARE(cellCalls, 1);
        QCOMPARE(checkCalls, expectCheckCall ? 1 : 0);
        if (expectCheckCall)
            QCOMPARE(currentSeenByCallback, raw); // the row became current first
        QCOMPARE(f.table.at(raw).CHECK, expectOn);
        QCOMPARE(f.model()->indexOfRaw(raw, colCheck).data(Qt::CheckStateRole).toInt(),
                 int(expectOn ? Qt::Checked : Qt::Unchecked));
        QCOMPARE(f.table.currentIndex(), raw);
    }

    void groupingPutsRecordsUnderHeadings()
    {
        Fixture f;
        // Groups by the value of IDDEV and puts the given word before it as the heading. Three
        // outputs have device 0 and two have device 1, which makes two top-level rows.
        f.grid->setGrouping(QStringLiteral("IDDEV"), QStringLiteral("DEVICE"));
        auto *m = f.model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("DEVICE 0"));
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("DEVICE 1"));
        QCOMPARE(m->rowCount(m->index(0, 0)), 3);
        QCOMPARE(m->rowCount(m->index(1, 0)), 2);
        // The second record below DEVICE 1 is raw 4. Its parent is the heading's index in column
        // 0, although the record's own index is in the name column.
        QCOMPARE(m->rawOf(m->index(1, colName, m->index(1, 0))), 4);
        QCOMPARE(m->parent(m->index(1, colName, m->index(1, 0))), m->index(1, 0));
        QVERIFY(!(m->index(0, 0).flags() & Qt::ItemIsSelectable));
        QVERIFY(f.view()->isExpanded(m->index(1, 0)));
        QVERIFY(f.view()->isFirstColumnSpanned(0, {}));
        // A record that changes its group moves under the other heading.
        f.table.editAt(1, [](Output &o) { o.IDDEV = 1; });
        // S2 went from device 0 to device 1, so the counts turn from 3 and 2 into 2 and 3, and the
        // heading stays expanded through the move.
        QCOMPARE(m->rowCount(m->index(0, 0)), 2);
        QCOMPARE(m->rowCount(m->index(1, 0)), 3);
        QVERIFY(f.view()->isExpanded(m->index(1, 0)));
        // Clicking a record below a heading still moves the cursor.
        f.click(3, colName);
        QCOMPARE(f.table.currentIndex(), 3);
        // An empty field name ends the grouping, and the five records are top-level rows again.
        f.grid->setGrouping({}, {});
        QCOMPARE(m->rowCount(), 5);
    }

    // Only a list that shows a filter row has its edits: they are made when
    // the row is first shown, each named for its column.
    void filterRowIsMadeWhenShown()
    {
        Table<Output> table;
        fill(table);
        RecordGrid grid(table, outputColumns());
        QVERIFY(!grid.filterRowVisible());
        QVERIFY(!grid.filterEdit(0));
        QVERIFY(grid.findChildren<QLineEdit *>().isEmpty());
        grid.setFilterRowVisible(true);
        for (int c = 0; c < int(outputColumns().size()); ++c) {
            QLineEdit *edit = grid.filterEdit(c);
            QVERIFY(edit);
            // The name is the part after the last bar, so Outputs|Device gives Device.
            QCOMPARE(edit->accessibleName(), outputColumns()[size_t(c)].title.section(u'|', -1));
            QVERIFY(edit->isClearButtonEnabled());
        }
        // Hidden and shown again: the same edits.
        QLineEdit *first = grid.filterEdit(0);
        grid.setFilterRowVisible(false);
        grid.setFilterRowVisible(true);
        QCOMPARE(grid.filterEdit(0), first);
        // Counts the edits that exist below the grid, so a second set made on showing the row
        // again would be found even if filterEdit returned the first.
        QCOMPARE(grid.findChildren<QLineEdit *>().size(), qsizetype(outputColumns().size()));
    }

    // A list made before it is shown, with the table's cursor on its last
    // record, shows that record selected and in view once it is shown.
    void currentRowOfAListShownLaterIsInView()
    {
        Table<Output> table;
        for (int i = 1; i <= 300; ++i)
            table.append(output(i, "REL1", true, 0, "RELAY\r\nOverall"));
        RecordGrid grid(table, outputColumns());
        grid.resize(600, 300);
        // The cursor followed the appends to the last of 300 records, raw 299, and the grid took
        // it over before it was ever shown.
        QCOMPARE(grid.currentRaw(), 299);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTreeView *view = grid.view();
        const QModelIndex current = view->currentIndex();
        QVERIFY(view->selectionModel()->isRowSelected(current.row(), current.parent()));
        // Waits for the scroll, which may come only after the window is exposed. The check after
        // the move below does not wait, since a shown list has to follow immediately.
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(current).center()));
        // Moved while shown, the list follows at once.
        table.first();
        QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center()));
        QCOMPARE(grid.currentRaw(), 0);
    }

    void filterRowFiltersPerColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("nothing typed") << "" << "" << QList<int>{1, 2, 3, 9, 10};
        // The typed text may stand anywhere in the field and case is ignored; an empty edit sets
        // no condition. Here rel finds both outputs named REL1 and the one named REL2.
        QTest::newRow("name part, any case") << "rel" << "" << QList<int>{3, 9, 10};
        QTest::newRow("both columns must match") << "rel" << "scenario" << QList<int>{9, 10};
        QTest::newRow("second line of a summary") << "" << "notification" << QList<int>{1, 2};
        QTest::newRow("no match") << "xyz" << "" << QList<int>{};
    }
    void filterRowFiltersPerColumn()
    {
        QFETCH(QString, name);
        QFETCH(QString, info);
        QFETCH(QList<int>, ids);
        Fixture f;
        f.grid->setFilterRowVisible(true);
        QVERIFY(f.grid->filterRowVisible());
        // Typing alone sets the filter; no Enter is sent.
        QTest::keyClicks(f.grid->filterEdit(colName), name);
        QTest::keyClicks(f.grid->filterEdit(colInfo), info);
        QList<int> shown;
        // viewIndexes() gives raw indexes, which at() takes, so the IDs are read from the table's
        // own view and not from the grid. The row count below then checks that the model agrees.
        for (int i : f.table.viewIndexes())
            shown << f.table.at(i).ID;
        QCOMPARE(shown, ids);
        QCOMPARE(f.model()->rowCount(), int(ids.size()));
        // Clearing the edits shows everything again.
        f.grid->filterEdit(colName)->clear();
        f.grid->filterEdit(colInfo)->clear();
        QVERIFY(!f.table.isFiltered());
        QCOMPARE(f.model()->rowCount(), 5);
    }

    void filterRowEditsLineUpWithColumns()
    {
        Fixture f;
        f.grid->setFilterRowVisible(true);
        QApplication::processEvents();
        for (int c = 0; c < 4; ++c) {
            const int x = f.grid->filterEdit(c)->geometry().left();
            // The header's section position is relative to the viewport, so the viewport's own
            // offset within the grid is added before comparing. Two pixels are allowed for frames.
            const int sectionX = f.view()->viewport()->mapTo(f.grid.get(), QPoint(0, 0)).x() +
                                 f.grid->header()->sectionViewportPosition(c);
            QVERIFY2(qAbs(x - sectionX) <= 2, qPrintable(QStringLiteral("column %1: %2 vs %3").arg(c).arg(x).arg(sectionX)));
        }
    }

    void cursorFollowsClicksAndClicksFollowCursor()
    {
        Fixture f;
        int scrolls = 0;
        f.table.onAfterScroll([&] { ++scrolls; });
        f.click(3, colInfo);
        QCOMPARE(f.table.currentIndex(), 3);
        // Exactly one reaction per click: moving the table's cursor must not come back through the
        // grid's selection and move it a second time.
        QCOMPARE(scrolls, 1); // the table's after-scroll reaction ran
        QCOMPARE(f.grid->currentRaw(), 3);

        f.table.locateId(2);
        // ID 2 is at raw 1, and the Down key below goes from there to raw 2.
        QCOMPARE(f.grid->currentRaw(), 1);
        QVERIFY(f.view()->selectionModel()->isRowSelected(1, {}));
        QCOMPARE(f.view()->selectionModel()->selectedRows().size(), 1);

        // Keyboard too.
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_Down);
        QCOMPARE(f.table.currentIndex(), 2);
    }

    void reactionThatMovesOnIsShown()
    {
        // A reaction that relocates the cursor (the menu's headings do) wins
        // over the row that was clicked.
        Fixture f;
        // Clicking raw 1 sends the cursor on to ID 9, which is raw 3. The condition is false for
        // raw 3, so the move made inside the reaction does not set off another.
        f.table.onAfterScroll([&] {
            if (f.table.currentIndex() == 1)
                f.table.locateId(9);
        });
        f.click(1, colName);
        QCOMPARE(f.table.currentIndex(), 3);
        QCOMPARE(f.grid->currentRaw(), 3);
    }

    void changesRepaintUnlessDisplaySuspended()
    {
        Fixture f;
        QSignalSpy changed(f.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(f.model(), &QAbstractItemModel::modelReset);
        f.table.editAt(2, [](Output &o) { o.NAME = "RELX"; });
        // One edit gives one dataChanged for that row and no rebuild of the list.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(f.model()->index(2, colName).data().toString(), QStringLiteral("RELX"));

        changed.clear();
        f.table.disableControls();
        f.table.append(output(11, "REL3", true, 1));
        f.table.editAt(0, [](Output &o) { o.NAME = "SX"; });
        // While the display is suspended the model sends nothing and keeps its five rows, though
        // the table already has six. enableControls() then brings both changes over in a single
        // reset.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(f.model()->rowCount(), 5); // still the old rows
        f.table.enableControls();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(f.model()->rowCount(), 6);
        // The cursor moved while suspended; the grid catches up afterwards.
        QTRY_COMPARE(f.grid->currentRaw(), f.table.currentIndex());
    }

    void detailPanelOpensBelowTheCurrentRowAndFollowsIt()
    {
        Fixture f;
        auto *panel = new QLabel(QStringLiteral("detail"));
        panel->setMinimumHeight(60);
        // Becomes null if the label is destroyed, so the later checks can tell a panel that was
        // moved or hidden from one that was deleted.
        QPointer<QLabel> alive(panel);
        int shown = 0;
        f.grid->setDetailPanel(panel);
        f.grid->detailShown = [&] { ++shown; };
        f.grid->openDetail();
        QVERIFY(!f.grid->isDetailOpen()); // not active yet
        f.grid->setDetailPanelActive(true);
        // With the panel active a row claims to have children even while closed, which gives it an
        // expand mark; the panel itself is opened separately.
        QVERIFY(f.model()->hasChildren(f.model()->index(0, 0)));

        // Record numbers count from 1 and raw indexes from 0, so number 2 is raw 1.
        f.table.setRecNo(2);
        f.grid->openDetail();
        QCOMPARE(shown, 1);
        QVERIFY(f.grid->isDetailOpen());
        QCOMPARE(f.model()->detailRecord(), 1);
        QApplication::processEvents();
        QVERIFY(panel->isVisible());
        const QRect row = f.view()->visualRect(f.model()->index(1, 0));
        // Both positions are taken in viewport coordinates, as the panel is not placed relative to
        // the row.
        const QPoint panelTop = panel->mapTo(f.view()->viewport(), QPoint(0, 0));
        QVERIFY(panelTop.y() >= row.bottom());
        QVERIFY(panel->height() >= 60);
        // The next row lies below the panel.
        QVERIFY(f.view()->visualRect(f.model()->index(2, 0)).top() >= panelTop.y() + panel->height());

        // Following the cursor.
        f.table.setRecNo(4);
        // Moving the cursor carries the open panel along to raw 3 without another openDetail().
        QCOMPARE(f.model()->detailRecord(), 3);
        QVERIFY(alive);
        QApplication::processEvents();
        QVERIFY(panel->isVisible());
        QVERIFY(panel->mapTo(f.view()->viewport(), QPoint(0, 0)).y() >=
                f.view()->visualRect(f.model()->index(3, 0)).bottom());

        // A reset of the rows keeps the panel.
        f.table.append(output(11, "REL3", true, 1));
        QApplication::processEvents();
        QVERIFY(alive);
        QVERIFY(f.grid->isDetailOpen());
        // The append also moved the cursor to the new record, so the panel must survive the reset
        // and end up below that last row.
        QCOMPARE(f.model()->detailRecord(), f.table.currentIndex());

        f.grid->closeDetail();
        QApplication::processEvents();
        QVERIFY(alive);
        QVERIFY(!panel->isVisible());
        QVERIFY(!f.grid->isDetailOpen());
        // Once closed, the row has no child row left, though it still carries its expand mark
        // while the panel is active.
        QCOMPARE(f.model()->rowCount(f.model()->indexOfRaw(f.table.currentIndex())), 0);
    }

    void doubleClickAndExpandMarkOpenTheDetail()
    {
        Fixture f;
        auto *panel = new QLabel(QStringLiteral("detail"));
        f.grid->setDetailPanel(panel);
        f.grid->setDetailPanelActive(true);
        const QModelIndex idx = f.model()->indexOfRaw(2, colName);
        // A real double click: press, release, double click, release.
        const QPoint at = f.view()->visualRect(idx).center();
        QTest::mouseClick(f.view()->viewport(), Qt::LeftButton, {}, at);
        const QPointF global = f.view()->viewport()->mapToGlobal(QPointF(at));
        // Sent between a full click and a last release, so the view sees the press and release
        // before the double click as it would from a mouse.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.view()->viewport(), &dbl);
        QTest::mouseRelease(f.view()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(f.grid->isDetailOpen());
        QCOMPARE(f.model()->detailRecord(), 2);
        // Collapsing the row closes it; expanding another row opens it there.
        f.view()->collapse(f.model()->indexOfRaw(2));
        QVERIFY(!f.grid->isDetailOpen());
        // Expanding works from any row, not just the current one: the cursor moves to raw 4 and
        // the detail opens there.
        f.view()->expand(f.model()->indexOfRaw(4));
        QVERIFY(f.grid->isDetailOpen());
        QCOMPARE(f.table.currentIndex(), 4);
        QCOMPARE(f.model()->detailRecord(), 4);
        // Switching the panel off closes it.
        f.grid->setDetailPanelActive(false);
        QVERIFY(!f.grid->isDetailOpen());
        // The expand marks go as well, since rows claim children only for an active panel.
        QVERIFY(!f.model()->hasChildren(f.model()->index(0, 0)));
    }

    void onlyDeclaredCellsAreEditable()
    {
        Table<CidCode> t;
        t.append({"1110", "ZONE_AL"});
        t.append({"3110", "ZONE_NO_AL"});
        // The fourth value of a column allows editing; it is off when left out, as for NAME.
        RecordGrid grid(t, {{QStringLiteral("ID"), QStringLiteral("Codes|Code"), 60, true},
                            {QStringLiteral("NAME"), QStringLiteral("Codes|Name")}});
        auto *m = grid.model();
        QVERIFY(m->index(0, 0).flags() & Qt::ItemIsEditable);
        QVERIFY(!(m->index(0, 1).flags() & Qt::ItemIsEditable));
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("3119")));
        QCOMPARE(t.at(1).ID.str(), QStringLiteral("3119"));
        // The field's width still holds.
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("123456")));
        QCOMPARE(t.at(1).ID.str(), QStringLiteral("1234"));
        QVERIFY(!m->setData(m->index(1, 1), QStringLiteral("OTHER")));
        QCOMPARE(t.at(1).NAME.str(), QStringLiteral("ZONE_NO_AL"));
    }

    void rowColourPerRecord()
    {
        Table<MenuRecord> t;
        t.append({0, QStringLiteral("  Heading"), 1, 6});
        t.append({6, QStringLiteral("      Users"), 0, 6});
        RecordGrid grid(t, {{QStringLiteral("NAME"), QStringLiteral("Menu")}});
        // An invalid colour means no colour of its own: the model then returns no foreground value
        // and the view's default applies.
        grid.setRowColor([&t](int raw) { return t.at(raw).IDCOLOR == 1 ? QColor(0, 128, 0) : QColor(); });
        QCOMPARE(grid.model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        QVERIFY(!grid.model()->index(1, 0).data(Qt::ForegroundRole).isValid());
    }

    void staysResponsiveWithAHundredThousandRows()
    {
        Table<EventLogRecord> t;
        RecordGrid grid(t, {{QStringLiteral("ID"), QStringLiteral("Log|No"), 60},
                            {QStringLiteral("LOGDATE"), QStringLiteral("Log|Date"), 150},
                            {QStringLiteral("LOGNAME"), QStringLiteral("Log|Name"), 200},
                            {QStringLiteral("LOGEVENT"), QStringLiteral("Log|Event")}});
        grid.setUniformRowHeights(true);
        grid.setFilterRowVisible(true);
        grid.resize(800, 600);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QElapsedTimer timer;
        timer.start();
        // Suspending the display around the load spares the grid a reaction to each of the 100000
        // appends.
        t.disableControls();
        for (int i = 1; i <= 100000; ++i)
            t.append({i, QStringLiteral("01.02.2026 10:00:00"), i % 10 == 0 ? QStringLiteral("ZONE 7") : QStringLiteral("PANEL"),
                      QStringLiteral("event %1").arg(i)});
        t.first();
        t.enableControls();
        QCOMPARE(grid.model()->rowCount(), 100000);
        QTest::keyClicks(grid.filterEdit(2), QStringLiteral("zone"));
        // Every tenth record is named ZONE 7, which leaves 10000 of 100000 rows.
        QCOMPARE(grid.model()->rowCount(), 10000);
        // Record numbers count within the filtered view. The 10000th match is the record with ID
        // 100000, which is raw 99999.
        t.setRecNo(10000);
        QCOMPARE(grid.currentRaw(), 99999);
        QApplication::processEvents();
        // Generous: a widget per cell or a rebuild per row would take minutes.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    }

    void gridLetsGoOfTheTable()
    {
        Table<Output> t;
        fill(t);
        {
            // The inner scope destroys the grid while the table lives on, the reverse of the order
            // in Fixture.
            RecordGrid grid(t, outputColumns());
        }
        // Would reach the destroyed grid if it still listened.
        t.append(output(11, "REL3", true, 1));
        t.first();
        QCOMPARE(t.size(), 6);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(RecordGridTest)
#include "RecordGridTest.moc"
