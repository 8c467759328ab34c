/*
 * Checks how a ProgressWindow looks and behaves through its cycle of start, setValue and finish,
 * including reuse after it was finished or closed. init shows a main window of known geometry that
 * serves as the anchor for centring, and cleanup deletes it and fails the test on leftover
 * warnings. Where it matters, the tests also check that moving the bar delivers no pending events.
 */
#include "ProgressWindow.h"
#include "support/WarningGuard.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

using namespace olvec;

// Lets the two enums travel through QVariant as test data columns. The macro has to stand at
// global scope, hence the qualified names.
Q_DECLARE_METATYPE(olvec::ProgressOperation)
Q_DECLARE_METATYPE(olvec::Language)

namespace {
// Counts the events it receives.
class EventCounter : public QObject {
public:
    int seen = 0;
    // Swallows whatever arrives, of any type, and counts it; nothing is passed on to QObject.
    bool event(QEvent *) override
    {
        ++seen;
        return true;
    }
};
} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutAndFlags();
    void startShowsTextAndMaximumCentredOnAnchor_data();
    void startShowsTextAndMaximumCentredOnAnchor();
    void setValueMovesBarWithinRange_data();
    void setValueMovesBarWithinRange();
    void setValueRunsNoEvents();
    void finishHidesAndNextStartBeginsAtZero();
    void closingHidesAndStartShowsAgain();

private:
    test::WarningGuard m_guard;
    QMainWindow *m_main = nullptr;
};

void ProgressWindowTest::init()
{
    // Discards earlier messages, so cleanup judges only this test.
    m_guard.take();
    m_main = new QMainWindow;
    m_main->setGeometry(100, 80, 700, 500);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void ProgressWindowTest::cleanup()
{
    // Progress windows made as locals in a test are already gone here. The warnings are read after
    // the deletion so that it is covered as well.
    delete m_main;
    m_main = nullptr;
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void ProgressWindowTest::layoutAndFlags()
{
    ProgressWindow w(m_main);
    // The size is expected from construction on, before the window is first shown.
    QCOMPARE(w.size(), QSize(315, 64));
    // It must be a window of its own although it is given the main window.
    QVERIFY(w.isWindow());
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w.isVisible());

    auto *info = w.findChild<QLabel *>(QStringLiteral("lbInfo"));
    auto *bar = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    // Both lookups are checked before either pointer is used.
    QVERIFY(info && bar);
    QCOMPARE(info->size(), QSize(298, 20));
    QVERIFY(info->alignment() & Qt::AlignHCenter);
    QVERIFY(info->frameShape() != QFrame::NoFrame);
    QCOMPARE(bar->size(), QSize(298, 17));
    QCOMPARE(bar->minimum(), 0);
}

void ProgressWindowTest::startShowsTextAndMaximumCentredOnAnchor_data()
{
    QTest::addColumn<ProgressOperation>("op");
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");

    // The trailing space belongs to the expected text, which is compared exactly.
    QTest::newRow("reading UA") << ProgressOperation::Reading << Language::UA << "Читання даних " << 100;
    QTest::newRow("reading EN") << ProgressOperation::Reading << Language::EN << "Reading data " << 100;
    QTest::newRow("writing RU") << ProgressOperation::Writing << Language::RU << "Запись данных " << 1000;
    QTest::newRow("writing EN") << ProgressOperation::Writing << Language::EN << "Record data " << 1000;
}

void ProgressWindowTest::startShowsTextAndMaximumCentredOnAnchor()
{
    QFETCH(ProgressOperation, op);
    QFETCH(Language, lang);
    QFETCH(QString, text);
    QFETCH(int, maximum);

    ProgressWindow w(m_main);
    // The text and maximum come from progressText and progressMaximum, so a row checks those
    // functions together with the window.
    w.start(progressText(op, lang), progressMaximum(op));
    QVERIFY(w.isVisible());
    QCOMPARE(w.text(), text);
    QCOMPARE(w.maximum(), maximum);
    QCOMPARE(w.value(), 0);

    const QPoint offset = w.frameGeometry().center() - m_main->frameGeometry().center();
    // Centres are whole pixels, so sizes of different parity cannot match exactly. The two axes
    // are added: 1,1 passes, 2,1 does not.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));

    // Centred again after the main window moved.
    w.finish();
    // Moved while the progress window is hidden, so the next start has to work out the position
    // anew.
    m_main->move(20, 10);
    w.start(text, maximum);
    QVERIFY((w.frameGeometry().center() - m_main->frameGeometry().center()).manhattanLength() <= 2);
}

void ProgressWindowTest::setValueMovesBarWithinRange_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("shown");

    QTest::newRow("reading step by step") << 100 << QList<int>{1, 2, 3} << 3;
    QTest::newRow("reading to the end") << 100 << QList<int>{50, 100} << 100;
    QTest::newRow("writing") << 1000 << QList<int>{1, 999} << 999;
    // More items than the maximum: the bar stays full, not stuck.
    QTest::newRow("past the maximum") << 100 << QList<int>{40, 101, 130} << 100;
    // A plain QProgressBar ignores a value outside its range and would stay at 10; here the bar
    // must drop to 0.
    QTest::newRow("below zero") << 100 << QList<int>{10, -5} << 0;
}

void ProgressWindowTest::setValueMovesBarWithinRange()
{
    QFETCH(int, maximum);
    QFETCH(QList<int>, values);
    QFETCH(int, shown);

    ProgressWindow w(m_main);
    w.start(QStringLiteral("x"), maximum);
    // Values are applied in order and only the last state is compared: 40, 101, 130 with a maximum
    // of 100 must end at 100, not stay at 40.
    for (int v : values)
        w.setValue(v);
    QCOMPARE(w.value(), shown);
}

void ProgressWindowTest::setValueRunsNoEvents()
{
    ProgressWindow w(m_main);
    w.start(QStringLiteral("x"), 100);
    EventCounter counter;
    // The event waits in the queue, which owns it; if setValue ran the event loop, it would be
    // delivered and counted.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    for (int v = 1; v <= 100; ++v)
        w.setValue(v);
    QCOMPARE(counter.seen, 0);
    // Delivering it now proves that it was still pending and that the counter works, without which
    // the 0 above would mean little.
    QCoreApplication::sendPostedEvents(&counter);
    QCOMPARE(counter.seen, 1);
}

void ProgressWindowTest::finishHidesAndNextStartBeginsAtZero()
{
    ProgressWindow w(m_main);
    w.start(QStringLiteral("Читання даних "), 100);
    // Leaves the bar well above zero, so that the later check for 0 shows a real reset.
    w.setValue(70);
    w.finish();
    QVERIFY(!w.isVisible());

    w.start(QStringLiteral("Запис даних "), 1000);
    QVERIFY(w.isVisible());
    QCOMPARE(w.value(), 0);
    QCOMPARE(w.maximum(), 1000);
    QCOMPARE(w.text(), QStringLiteral("Запис даних "));
    w.finish();
}

void ProgressWindowTest::closingHidesAndStartShowsAgain()
{
    // QPointer turns null if the window is deleted, which is how the test notices a window that
    // does not survive closing.
    QPointer<ProgressWindow> w = new ProgressWindow(m_main);
    w->start(QStringLiteral("x"), 100);
    QVERIFY(w->close());
    // A window set to delete itself on closing would only have its deletion queued; this carries
    // it out before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w); // kept: the editors hold it
    QVERIFY(!w->isVisible());
    w->start(QStringLiteral("y"), 100);
    QVERIFY(w->isVisible());
}

QTEST_MAIN(ProgressWindowTest)
#include "ProgressWindowTest.moc"
