/*
 * Drives the event log page the way a person would, with mouse clicks and typed filters, and
 * checks the list, the records behind it, the preview and the printed pages. Each test builds its
 * own Page, which bundles a configuration, scripted dialogs, the shown widget and a temporary
 * directory. Records enter either straight into mtEventsLog through fill(), or through a file made
 * with writeFile() and logLine() and loaded with the read button. Dialog answers have to be set
 * before the click that asks for them. Printing is checked twice: TextRecorder captures the drawn
 * texts page by page, and QPrinter writes real PDF files.
 */
#include "PageTestSupport.h"
#include "editor/logic/EventLogLogic.h"
#include "editor/pages/EventLogPage.h"
#include "editor/pages/EventLogPreview.h"
#include "editor/pages/EventLogPrinter.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScriptedDialogs.h"
#include "support/GuardedTest.h"

#include <QApplication>
#include <limits>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>
#include <QTreeView>

#include <memory>

using namespace olvec;

namespace {

// Decodes as UTF-8, so the Ukrainian literals compare correctly only while the compiler stores
// narrow strings in that encoding.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A paint device that keeps the texts drawn on it, page by page.
class TextRecorder : public QPaintDevice {
    // Keeps texts and drops the rest: shapes, pixmaps and state changes have empty overrides, so a
    // recorded page depends on its wording and the order of drawing, not on lines or colours.
    class Engine : public QPaintEngine {
    public:
        // AllFeatures tells QPainter that the engine handles everything itself, so nothing is
        // emulated by other drawing calls on the way here.
        explicit Engine(TextRecorder &r) : QPaintEngine(AllFeatures), m_r(r) {}
        // QPainter refuses to start on a device whose engine returns false here.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // One text item becomes one entry of the current page. A test that calls contains() on the
        // list therefore asks for an entry with exactly that text; to find part of an entry it
        // joins the list first. The current page is looked up on each call, so a page may be added
        // while a painter is active.
        void drawTextItem(const QPointF &, const QTextItem &ti) override { m_r.pages.back() << ti.text(); }
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        TextRecorder &m_r;
    };

public:
    // The engine keeps a reference to this recorder and writes into its pages, so a copied
    // recorder would still record into the original.
    TextRecorder() : m_engine(*this) {}
    // The base class declares this const yet wants a pointer it can draw through, hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }
    // An A4 page in landscape at 300 dpi, without margins.
    static constexpr int dpi = 300;
    // Follows from the paper and the resolution: 297 mm / 25.4 * 300 = 3507.9 and 210 mm / 25.4 *
    // 300 = 2480.3, rounded to whole pixels. Change it together with dpi and the millimetres in
    // metric().
    QSize size() const { return {3508, 2480}; }
    // Starts with one empty page, so the first text has a place to go. Whoever paints adds an
    // entry between pages, not before the first, and the size then equals the page count.
    std::vector<QStringList> pages{{}};

protected:
    // Layout measures fonts against this device, and point sizes become pixels through the dpi
    // values. Pixels, millimetres and dpi have to agree, or rows per page would no longer match an
    // A4 sheet.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size().width();
        case PdmHeight: return size().height();
        case PdmWidthMM: return 297;
        case PdmHeightMM: return 210;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this metric as a fixed-point number, so a ratio of 1 is the scale factor
        // itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    Engine m_engine;
};

// Everything one test needs. The widget works on c and d, which tests go on changing after it is
// built, so both must outlive it.
struct Page {
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs d;
    std::unique_ptr<EventLogPage> page;
    QTemporaryDir dir;

    Page()
    {
        c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
        page = std::make_unique<EventLogPage>(*c, d);
        page->resize(1000, 600);
        page->show();
        // Clicks, visualRect() and isVisible() in the tests need a window that is really on screen
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // Destroys the widget before any other member. Left to the reverse order of declaration, the
    // directory would go first.
    ~Page() { page.reset(); }

    RecordModel *list() const { return page->grid()->model(); }
    // Returns an empty path when the file cannot be opened, which callers can check. The name is
    // fixed, so a second call in the same test overwrites the first file. The bytes are flushed
    // when f is destroyed on return, before the caller clicks the read button.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }
    // Records as a log file would give them.
    void fill(int n)
    {
        // Numbering starts at 1 on each call and records are appended, so clear the log before
        // filling it again, or IDs repeat. The appends stay between disableControls() and
        // enableControls(); tests read the list straight afterwards.
        auto &log = c->mtEventsLog;
        log.disableControls();
        for (int i = 1; i <= n; ++i) {
            EventLogRecord r;
            r.ID = i;
            // Minutes wrap at 60 and are padded to two digits: record 7 gets 12:07:00, record 200
            // gets 12:20:00, as do 20, 80 and 140. Dates are therefore not unique in a long log.
            r.LOGDATE = QStringLiteral("12:%1:00 01.02.2026").arg(i % 60, 2, 10, QLatin1Char('0'));
            // Names and events follow different divisors so that filters can be combined: record 6
            // is a zone with a fire, 3 a zone with a line fault, 2 an output with a fire.
            r.LOGNAME = i % 3 == 0 ? u("Зона %1").arg(i) : u("Вихід %1").arg(i);
            r.LOGEVENT = i % 2 == 0 ? u("Пожежа") : u("Несправність лінії");
            log.append(std::move(r));
        }
        log.enableControls();
    }
};

// Line of a log file: time and date, name and event in their columns.
QByteArray logLine(const char *date, const char *name, const char *event)
{
    // Counting from 0, the name starts at column 21 (20 + 1) and the event at 56 (21 + 34 + 1).
    // Padding does not cut, so a longer date or name would push the following columns to the
    // right. Widths count bytes, which equal characters only for ASCII texts.
    return QByteArray(date).leftJustified(20, ' ') + ' ' + QByteArray(name).leftJustified(34, ' ') + ' ' +
           QByteArray(event) + "\r\n";
}

} // namespace

// Qt Test runs the private slots in order and pairs a slot with the one of the same name ending in
// _data, calling it once per row. As no state is kept between slots, they can be run singly.
class EventLogPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void listHasItsTitlesAndIsReadOnly()
    {
        Page p;
        const QStringList titles{u("№"), u("Час і дата"), u("Назва"), u("Подія")};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(p.list()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            // The group title is the same over all four columns, unlike the column titles.
            QCOMPARE(p.list()->headerData(c, Qt::Horizontal, RecordModel::GroupTitleRole).toString(), u("Журнал подій"));
        }
        // index(0, 2) needs a row to be valid; the flags of an invalid index would prove nothing.
        p.fill(2);
        QVERIFY(!(p.list()->index(0, 2).flags() & Qt::ItemIsEditable));
        QVERIFY(!p.page->grid()->detailPanelActive());
    }

    void readAfterYesFillsTheList()
    {
        Page p;
        p.fill(5);
        // The extra line ends make two blank lines, one with CRLF and one with a bare LF. Three
        // records are expected, so blank lines must neither become records nor use up a number.
        const QString path = p.writeFile(logLine("08:15:02 14.03.2026", "Zone 1", "Fire") + "\r\n" +
                                         logLine("08:16:40 14.03.2026", "Output REL1", "Activated") + "\n" +
                                         logLine("08:20:00 14.03.2026", "Mains", "Fault 220 V"));
        QVERIFY(!path.isEmpty());
        // Both are scripted before the click because the question and the file dialog are answered
        // while it is being handled.
        p.d.answers = {true};
        p.d.openNames = {path};
        QTest::mouseClick(p.page->readButton(), Qt::LeftButton);
        QCOMPARE(p.d.filters, QStringList{EventLogLogic::logFilter()});
        // Three, not eight: the file replaces the five records that were there.
        QCOMPARE(p.list()->recordCount(), 3);
        // rawAt() turns a position in the shown list into the row number that cellText() and
        // currentRaw() use. Going through it keeps the checks valid under a filter too.
        const int last = p.list()->rawAt(2);
        QCOMPARE(p.list()->cellText(last, 0), QStringLiteral("3"));
        // Date and name are trimmed since they may keep the padding of their columns. The event is
        // compared untrimmed, so the line end must be gone from it.
        QCOMPARE(p.list()->cellText(last, 1).trimmed(), QStringLiteral("08:20:00 14.03.2026"));
        QCOMPARE(p.list()->cellText(last, 2).trimmed(), QStringLiteral("Mains"));
        QCOMPARE(p.list()->cellText(last, 3), QStringLiteral("Fault 220 V"));
        QCOMPARE(p.page->grid()->currentRaw(), p.list()->rawAt(0));
    }

    void noOrCancelLeavesTheList_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes, dialog cancelled") << true;
    }
    // Four records must survive both ways out: No to the question, and Yes followed by an empty
    // file name.
    void noOrCancelLeavesTheList()
    {
        QFETCH(bool, yes);
        Page p;
        p.fill(4);
        p.d.answers = {yes};
        p.d.openNames = {QString()}; // cancelled
        QTest::mouseClick(p.page->readButton(), Qt::LeftButton);
        QCOMPARE(p.list()->recordCount(), 4);
    }

    // Under a filter, with a later row current: a cancelled file dialog
    // takes the list to its first row and leaves records and filter; No to
    // the question leaves the row too.
    void cancelledReadGoesToTheFirstRow_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("currentId");
        QTest::newRow("Yes, dialog cancelled") << true << 3;
        QTest::newRow("No") << false << 15;
    }
    void cancelledReadGoesToTheFirstRow()
    {
        QFETCH(bool, yes);
        QFETCH(int, currentId);
        Page p;
        p.fill(30);
        QLineEdit *filter = p.page->grid()->filterEdit(2);
        test::typeText(filter, u("зона"));
        QCOMPARE(p.list()->recordCount(), 10); // 3, 6, ..., 30
        QTreeView *view = p.page->grid()->view();
        // Position 4 among the shown records 3, 6, 9, 12, 15 is the record with ID 15. After a
        // cancelled dialog the current one is 3, at position 0.
        const QModelIndex fifth = p.list()->index(4, 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifth).center());
        QCOMPARE(p.c->mtEventsLog.current().ID, 15);

        p.d.answers = {yes};
        p.d.openNames = {QString()}; // cancelled
        QTest::mouseClick(p.page->readButton(), Qt::LeftButton);

        // The file dialog is opened only after Yes; No ends the action at the question.
        QCOMPARE(p.d.filters.size(), yes ? 1 : 0);
        QCOMPARE(p.c->mtEventsLog.size(), 30);
        QCOMPARE(filter->text(), u("зона"));
        QCOMPARE(p.list()->recordCount(), 10);
        // The same row is checked in three places, the log, the grid and the view, because they
        // could drift apart.
        QCOMPARE(p.c->mtEventsLog.current().ID, currentId);
        QCOMPARE(p.page->grid()->currentRaw(), p.list()->rawAt(yes ? 0 : 4));
        QCOMPARE(view->currentIndex().row(), yes ? 0 : 4);
    }

    void clearAfterYesEmptiesTheList()
    {
        Page p;
        p.fill(4);
        // No comes first and must leave the four records, so the later Yes is what empties the
        // list.
        p.d.answers = {false};
        QTest::mouseClick(p.page->clearButton(), Qt::LeftButton);
        QCOMPARE(p.list()->recordCount(), 4);
        p.d.answers = {true};
        QTest::mouseClick(p.page->clearButton(), Qt::LeftButton);
        QCOMPARE(p.list()->recordCount(), 0);
        QCOMPARE(p.d.shown.back().text, u("Очистити журнал подій ?"));
    }

    void filterRowFiltersPerColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        // 30 records: names "Зона n" for multiples of 3, events "Пожежа" for even n.
        QTest::newRow("name") << 2 << u("зона") << 10;
        QTest::newRow("event") << 3 << u("Пожежа") << 15;
        QTest::newRow("number") << 0 << QStringLiteral("2") << 12; // 2, 12, 20..29
        QTest::newRow("date") << 1 << QStringLiteral("12:07") << 1;
        QTest::newRow("nothing matches") << 2 << QStringLiteral("xyz") << 0;
    }
    void filterRowFiltersPerColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        Page p;
        p.fill(30);
        QLineEdit *f = p.page->grid()->filterEdit(column);
        QVERIFY(f->isVisible());
        // The count shows that enough rows remain, the loop that they are the right ones. For the
        // row without matches the loop does not run and the count alone decides.
        test::typeText(f, typed);
        QCOMPARE(p.list()->recordCount(), shown);
        for (int pos = 0; pos < p.list()->recordCount(); ++pos)
            QVERIFY(p.list()->cellText(p.list()->rawAt(pos), column).contains(typed, Qt::CaseInsensitive));
        // Emptying the field from code, without keystrokes, has to bring back the full list too.
        f->clear();
        QCOMPARE(p.list()->recordCount(), 30);
    }

    void filtersCombineAndStayForTheNextLog()
    {
        Page p;
        p.fill(30);
        test::typeText(p.page->grid()->filterEdit(2), u("зона"));
        test::typeText(p.page->grid()->filterEdit(3), u("пожежа"));
        QCOMPARE(p.list()->recordCount(), 5); // multiples of 6
        p.page->grid()->filterEdit(2)->clear();
        p.page->grid()->filterEdit(3)->clear();
        // Set before the file is read: none of the filled records has 08:1 in its date, so the
        // list is empty until the new log arrives.
        test::typeText(p.page->grid()->filterEdit(1), QStringLiteral("08:1"));
        test::typeText(p.page->grid()->filterEdit(3), QStringLiteral("fire"));
        QCOMPARE(p.list()->recordCount(), 0);
        // One line meets both filters, one fails on the event and one on the time. The log then
        // holds 3 records and the list shows 1, so filters hide records without removing them.
        const QString path = p.writeFile(logLine("08:15:02 14.03.2026", "Zone 2", "Fire") +
                                         logLine("08:16:40 14.03.2026", "Zone 3", "Normal") +
                                         logLine("09:00:00 14.03.2026", "Zone 4", "Fire"));
        p.d.answers = {true};
        p.d.openNames = {path};
        QTest::mouseClick(p.page->readButton(), Qt::LeftButton);
        QCOMPARE(p.c->mtEventsLog.size(), 3);
        QCOMPARE(p.list()->recordCount(), 1);
        QCOMPARE(p.list()->cellText(p.list()->rawAt(0), 2).trimmed(), QStringLiteral("Zone 2"));
    }

    void filterStaysResponsiveWithAHundredThousandRows()
    {
        Page p;
        p.fill(100000);
        QCOMPARE(p.list()->recordCount(), 100000);
        QLineEdit *f = p.page->grid()->filterEdit(2);
        QElapsedTimer t;
        t.start();
        test::typeText(f, u("зона 99"));
        // Work that the page puts off to the event loop is run here, so it counts towards the
        // measured time.
        QCoreApplication::processEvents();
        const qint64 typing = t.elapsed();
        // The number follows the space directly, so containing "зона 99" means that the number
        // begins with 99. That gives 1 + 4 + 34 + 334 = 373 names for numbers of two to five
        // digits.
        int expected = 0; // names "Зона n" for the multiples of 3 whose number starts with 99
        for (int i = 3; i <= 100000; i += 3)
            expected += QString::number(i).startsWith(QLatin1String("99")) ? 1 : 0;
        QCOMPARE(p.list()->recordCount(), expected);
        t.restart();
        f->clear();
        QCoreApplication::processEvents();
        QCOMPARE(p.list()->recordCount(), 100000);
        // Seven keystrokes and a clear on a shared test machine: generous.
        QVERIFY2(typing + t.elapsed() < 8000, qPrintable(QString::number(typing + t.elapsed())));
    }

    void printAsksThenOpensALandscapePreview()
    {
        Page p;
        p.fill(3);
        // After No there must be no preview; the last dialog shown still gives the wording of the
        // question.
        p.d.answers = {false};
        QTest::mouseClick(p.page->printButton(), Qt::LeftButton);
        QVERIFY(!p.page->printPreview());
        QCOMPARE(p.d.shown.back().text, u("Друкувати журнал подій ?"));

        p.d.answers = {true};
        QTest::mouseClick(p.page->printButton(), Qt::LeftButton);
        EventLogPreview *preview = p.page->printPreview();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(preview->printer()->pageLayout().units(), QPageLayout::Millimeter);
        QTRY_VERIFY(preview->pageCount() >= 1);
        preview->close();
        // The pointer may become null only after close() has returned, so the check keeps the
        // event loop running until it does.
        QTRY_VERIFY(!p.page->printPreview());
    }

    void printingDrawsTitlesAndRowsOnEveryPage()
    {
        Page p;
        p.fill(200);
        TextRecorder rec;
        QPainter painter(&rec);
        // paint() calls the function when it needs a further page and returns the number of pages.
        // The recorder already has its first page, so its size must equal that number.
        const int pages = EventLogPrinter(*p.list()).paint(painter, QRectF(QPointF(0, 0), rec.size()),
                                                             [&rec] { rec.pages.emplace_back(); });
        painter.end();
        QVERIFY(pages > 1);
        QCOMPARE(int(rec.pages.size()), pages);
        QStringList all;
        // Title and column headings are looked for on each page, so a heading drawn just once at
        // the start would fail.
        for (const QStringList &page : rec.pages) {
            QVERIFY(page.contains(u("Журнал подій")));
            QVERIFY(page.contains(u("Час і дата")));
            all += page;
        }
        QVERIFY(all.join(QLatin1Char(' ')).contains(u("Вихід 1")));
        QVERIFY(all.join(QLatin1Char(' ')).contains(u("Вихід 200")));
        QVERIFY(all.contains(QStringLiteral("12:20:00 01.02.2026")));
        // Every row once: the numbers 1 to 200 in the first column.
        for (int i : {1, 57, 200})
            QCOMPARE(all.count(QString::number(i)), 1);
    }

    // Pages are laid out only as far as they are asked for: the first page
    // of a long log, laid out alone, is the page the whole layout gives; the
    // last page ends with the last record; every record is on one page.
    void pagesLaidOutAsAskedAreThoseOfTheWholeLog_data()
    {
        QTest::addColumn<int>("records");
        QTest::newRow("no record") << 0;
        QTest::newRow("one record") << 1;
        QTest::newRow("a page and one") << 32;
        QTest::newRow("many pages") << 2000;
    }
    void pagesLaidOutAsAskedAreThoseOfTheWholeLog()
    {
        // Runs from an empty log, which still has one page with the title, to a log of many pages.
        QFETCH(int, records);
        Page p;
        p.fill(records);
        TextRecorder whole;
        const QRectF page(QPointF(0, 0), whole.size());
        // The recorder is passed in for its measurements before any painter is active on it.
        EventLogPages all(*p.list(), whole, page);
        // Without a practical limit the layout finishes in one call and reports so; only then is
        // pagesKnown() the final count.
        QVERIFY(all.layOutSome(std::numeric_limits<int>::max()));
        const int count = all.pagesKnown();
        QVERIFY(count >= 1);
        {
            // The inner scope ends the painter before the recorded texts are read.
            QPainter painter(&whole);
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    whole.pages.emplace_back();
                all.paintPage(painter, i);
            }
        }
        // Each record once, on the pages in order.
        QStringList numbers;
        // An entry counts as a record number if the whole text is a positive integer; dates and
        // names such as "Зона 3" convert to 0. A bare page number drawn on the page would be
        // collected as well and break the comparison.
        for (const QStringList &texts : whole.pages) {
            QVERIFY(texts.contains(u("Журнал подій")));
            for (const QString &t : texts)
                if (t.toInt() > 0)
                    numbers << t;
        }
        QStringList expected;
        for (int i = 1; i <= records; ++i)
            expected << QString::number(i);
        QCOMPARE(numbers, expected);

        // Asked page by page: the first page without the others, then the last.
        TextRecorder lazy;
        // A second, independent layout of the same list, so that nothing worked out by the first
        // can help it.
        EventLogPages asked(*p.list(), lazy, page);
        // The result tells whether the page asked for exists. Indexes start at 0, so count - 1
        // succeeds, and count fails without adding a page.
        QVERIFY(asked.layOutTo(0));
        if (count > 3)
            QVERIFY(!asked.complete());
        {
            QPainter painter(&lazy);
            asked.paintPage(painter, 0);
        }
        QCOMPARE(lazy.pages.front(), whole.pages.front());
        QVERIFY(asked.layOutTo(count - 1));
        QVERIFY(!asked.layOutTo(count));
        QCOMPARE(asked.pagesKnown(), count);
        // The recorder gets one more entry whatever the count. For a log of one page, the same
        // page is painted twice and both entries must match it.
        lazy.pages.emplace_back();
        {
            QPainter painter(&lazy);
            asked.paintPage(painter, count - 1);
        }
        QCOMPARE(lazy.pages.back(), whole.pages.back());
        if (records > 0)
            QVERIFY(lazy.pages.back().contains(QString::number(records)));
    }

    // The preview counts the pages between the person's events, shows the
    // first at once and the last on request, as many as the printer gets.
    void previewCountsThePagesThePrinterGets()
    {
        Page p;
        p.fill(3000);
        p.d.answers = {true};
        QTest::mouseClick(p.page->printButton(), Qt::LeftButton);
        EventLogPreview *preview = p.page->printPreview();
        QVERIFY(preview);
        QCOMPARE(preview->currentPage(), 1);
        QVERIFY(!preview->pageImage().isNull());
        // Has to stand before anything that runs the event loop, where the counting goes on. The
        // log is long enough that it is not finished at once.
        QVERIFY(!preview->counted());
        QTRY_VERIFY(preview->counted());
        const int pages = preview->pageCount();
        QVERIFY(pages > 10);
        preview->showPage(pages);
        QCOMPARE(preview->currentPage(), pages);
        // Pages are numbered from 1 here, and a request beyond the last leaves the current page as
        // it is.
        preview->showPage(pages + 1);
        QCOMPARE(preview->currentPage(), pages);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(p.dir.filePath(QStringLiteral("all.pdf")));
        // Gives the printer the same page set-up as the preview; with another page size or
        // orientation the two counts could differ.
        EventLogPrinter::setUp(printer);
        QCOMPARE(EventLogPrinter(*p.list()).print(printer), pages);
        // A range from the print dialog: those pages alone.
        QPrinter part(QPrinter::HighResolution);
        part.setOutputFormat(QPrinter::PdfFormat);
        part.setOutputFileName(p.dir.filePath(QStringLiteral("part.pdf")));
        EventLogPrinter::setUp(part);
        // The range is cut at the last page: with 100 pages, 99 to 105 prints pages 99 and 100,
        // hence 2.
        part.setFromTo(pages - 1, pages + 5);
        QCOMPARE(EventLogPrinter(*p.list()).print(part), 2);
        preview->close();
    }

    void printingFollowsTheFilter()
    {
        Page p;
        p.fill(30);
        // Among 30 records this matches number 27 alone. "Зона 3" would also be found in "Зона
        // 30", so its absence rules out both.
        test::typeText(p.page->grid()->filterEdit(2), u("Зона 27"));
        TextRecorder rec;
        QPainter painter(&rec);
        // One row fits on the first page, so the new-page function has nothing to do.
        EventLogPrinter(*p.list()).paint(painter, QRectF(QPointF(0, 0), rec.size()), [] {});
        painter.end();
        const QString text = rec.pages.front().join(QLatin1Char(' '));
        QVERIFY(text.contains(u("Зона 27")));
        QVERIFY(!text.contains(u("Зона 3")));
    }

    void printsToPdf()
    {
        Page p;
        p.fill(300);
        const QString path = p.dir.filePath(QStringLiteral("log.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        EventLogPrinter::setUp(printer);
        const int pages = EventLogPrinter(*p.list()).print(printer);
        QVERIFY(pages > 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.size() > 10000);
        // One page object per page, each wider than high.
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        int boxes = 0;
        for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
            const auto m = it.next();
            // The first number is the width and the second the height, so this fails for portrait
            // pages.
            QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
            ++boxes;
        }
        QCOMPARE(boxes, pages);
        // The same rows with fewer of them take fewer pages.
        p.c->mtEventsLog.clear();
        p.fill(10);
        QPrinter small(QPrinter::HighResolution);
        small.setOutputFormat(QPrinter::PdfFormat);
        small.setOutputFileName(p.dir.filePath(QStringLiteral("small.pdf")));
        EventLogPrinter::setUp(small);
        QCOMPARE(EventLogPrinter(*p.list()).print(small), 1);
    }
};

// Supplies main() with a QApplication. As the class with Q_OBJECT is defined in a source file, the
// generated moc code has to be included after it.
QTEST_MAIN(EventLogPageTest)
#include "EventLogPageTest.moc"
