/*
 * Opens row detail panels inside a live main window and measures, through Qt's visible regions,
 * how much of their controls can be seen. A test first gets an editor from openEditor, then hands
 * it to openPanel, which goes to the right page, opens the record and returns the grid; the checks
 * then work on that grid's detailPanel and scroll bars. Both helpers report failure by returning
 * null, so callers verify the pointer before going on. init and cleanup surround each test row,
 * which therefore has its own window, directory and dialog script, and fails on any warning left
 * in m_guard.
 */
#include "MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include "editor/EditorWindow.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

#include <memory>

using namespace olvec;

// Every row detail panel, opened in an editor of the largest model inside
// the main window, must let the person reach each of its controls (OK and
// Cancel included): shown whole at some scroll position of its grid, never
// squeezed below the size its text needs.
class PanelReachTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyControlReachable_data();
    void everyControlReachable();
    void wheelScrollsThroughAnOpenPanel();
    void focusBringsAControlIntoView_data();
    void focusBringsAControlIntoView();
    void okAndCancelInViewOnOpening_data();
    void okAndCancelInViewOnOpening();

private:
    // Stores the new main window in m_window and returns its newest editor, or null when the
    // window was not exposed in time.
    EditorWindow *openEditor(const QSize &windowSize, bool maximized);
    // Rows are counted from 1 here, as in the calls made by openPanel.
    void clickMenuRow(EditorWindow *e, int row);
    RecordGrid *openPanel(EditorWindow *e, const QString &panel, bool lastRecord = true);

    // The window is declared last, so it is destroyed first, while the dialogs it points to and
    // the directory its path lies in still exist.
    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<MainWindow> m_window;
};

void PanelReachTest::init()
{
    // The returned list is dropped so that messages gathered earlier are not charged to the test
    // that starts here.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    // Assigned in place: the member keeps its address, which openEditor later passes to the main
    // window.
    m_dialogs = {};
}

void PanelReachTest::cleanup()
{
    // The window goes before the directory holding its ini path. Warnings are taken only
    // afterwards, so those raised while the window is torn down count too.
    m_window.reset();
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

EditorWindow *PanelReachTest::openEditor(const QSize &windowSize, bool maximized)
{
    m_window = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs);
    if (maximized) {
        m_window->setGeometry(QRect(QPoint(0, 0), windowSize));
        m_window->showMaximized();
    } else {
        m_window->resize(windowSize);
        m_window->show();
    }
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    // Showing a window maximised gives it the screen's size, so the requested size has to be
    // imposed after it is exposed, not before.
    if (maximized)
        m_window->resize(windowSize); // the offscreen screen is smaller than a laptop's
    m_window->OlvecVorne(16);
    EditorWindow *e = m_window->newestEditor();
    // A short turn of the event loop lets pending layout and paint events run before anything is
    // clicked or measured.
    if (e)
        QTest::qWait(1);
    return e;
}

void PanelReachTest::clickMenuRow(EditorWindow *e, int row)
{
    RecordGrid *menu = e->menuGrid();
    // Menu rows are 1-based and model rows 0-based: row 3 clicks model row 2. The click lands at
    // the centre of the cell in viewport coordinates, and nothing here scrolls the menu, so the
    // row must already be in view.
    const QModelIndex idx = menu->model()->index(row - 1, 0);
    QTest::mouseClick(menu->view()->viewport(), Qt::LeftButton, {}, menu->view()->visualRect(idx).center());
}

// Takes a record into use where the section needs one, makes it current
// and opens its panel.
RecordGrid *PanelReachTest::openPanel(EditorWindow *e, const QString &panel, bool lastRecord)
{
    // Stays null for a panel name that matches no branch, which the caller sees as a null result.
    RecordGrid *grid = nullptr;
    // Finds a button by object name anywhere in the editor. A missing or disabled one is passed
    // over without failing, so its effect shows only in the caller's checks on the grid and its
    // panel.
    auto click = [e](const char *button) {
        auto *b = e->findChild<QAbstractButton *>(QString::fromLatin1(button));
        if (b && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
    };
    if (panel == QLatin1String("zone")) {
        clickMenuRow(e, 3);
        grid = e->zonesPage()->grid();
    } else if (panel == QLatin1String("output")) {
        clickMenuRow(e, 4);
        grid = e->outputsPage()->grid();
    } else if (panel == QLatin1String("module")) {
        clickMenuRow(e, 5);
        click("btnAddRecDevice");
        grid = e->modulesPage()->grid();
    } else if (panel == QLatin1String("user")) {
        clickMenuRow(e, 7);
        grid = e->usersPage()->grid();
    } else if (panel == QLatin1String("scenario") || panel == QLatin1String("action")) {
        clickMenuRow(e, 8);
        click("btnAddRecScenario");
        grid = e->scenariosPage()->scenarioGrid();
        // An action sits below a scenario, so the scenario is added first and the stage second;
        // the grid is then switched from the scenarios' to the actions'.
        if (panel == QLatin1String("action")) {
            click("btnAddRecStage");
            grid = e->scenariosPage()->actionGrid();
        }
    } else if (panel == QLatin1String("channel")) {
        // Written straight into the configuration, and before the menu click, so that the page is
        // entered with this setting already in place.
        e->configuration().settings.cbTypeCommunicator = 1;
        clickMenuRow(e, 10);
        click("btnAddRecComm");
        grid = e->communicatorPage()->channelGrid();
    }
    if (!grid)
        return nullptr;
    // The last record in view: the one furthest from the grid's top (or the
    // first, nearest to it).
    QTreeView *view = grid->view();
    // Picks the last or first child row of a parent: with 4 children that is row 3 or row 0. A
    // parent without children gives row -1 for the last one, hence an invalid index.
    const auto edge = [&](const QModelIndex &parent) {
        return view->model()->index(lastRecord ? view->model()->rowCount(parent) - 1 : 0, 0, parent);
    };
    QModelIndex last = edge({});
    // A row that has children but no display data of its own is taken as a mere group, so the
    // search goes down into it, keeping to the same edge. It stops at the first row that has data
    // or has no children.
    while (view->model()->rowCount(last) > 0 && !grid->model()->data(last, Qt::DisplayRole).isValid())
        last = edge(last);
    // openDetail takes no row, so the record to open must be made current first.
    view->setCurrentIndex(last);
    grid->openDetail();
    // Lets the layout and scrolling caused by opening settle before the caller measures the panel.
    QTest::qWait(1);
    return grid;
}

void PanelReachTest::everyControlReachable_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("size");
    // Seven panels in two window sizes make fourteen rows, named like "zone, 1145x693".
    for (const char *panel : {"zone", "output", "module", "user", "scenario", "action", "channel"}) {
        QTest::addRow("%s, 1145x693", panel) << QString::fromLatin1(panel) << false << QSize(1145, 693);
        QTest::addRow("%s, maximised 1366x768", panel) << QString::fromLatin1(panel) << true << QSize(1366, 768);
    }
}

void PanelReachTest::everyControlReachable()
{
    QFETCH(QString, panel);
    QFETCH(bool, maximized);
    QFETCH(QSize, size);

    EditorWindow *e = openEditor(size, maximized);
    QVERIFY(e);
    RecordGrid *grid = openPanel(e, panel);
    QVERIFY(grid);
    QVERIFY2(grid->isDetailOpen(), "the panel did not open");
    QWidget *detail = grid->detailPanel();
    QVERIFY(detail->isVisible());

    QList<QWidget *> controls;
    for (QWidget *w : detail->findChildren<QWidget *>()) {
        // isVisibleTo leaves out children hidden within the panel, which nobody needs to reach,
        // without regard to whether they are scrolled out of view.
        if (!w->isVisibleTo(detail))
            continue;
        // Labels without text have nothing to be read and are skipped. Parts inside a line edit,
        // spin box or combo box are skipped as well, because the outer control stands for them: an
        // editable combo box counts once, not again for its inner line edit.
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QAbstractSpinBox *>(w) || (qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->text().isEmpty())
            || qobject_cast<QTreeView *>(w))
            if (!qobject_cast<QLineEdit *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                && !qobject_cast<QComboBox *>(w->parentWidget()))
                controls << w;
    }
    // With an empty list the loops below would check nothing and the test would pass.
    QVERIFY(!controls.isEmpty());

    // Not squeezed: a control narrower or lower than its minimum cuts its text.
    for (QWidget *w : controls) {
        // A widget that gives no minimum hint reports -1 by -1, which any real size satisfies.
        const QSize min = w->minimumSizeHint();
        QVERIFY2(w->width() >= min.width() && w->height() >= min.height(),
                 qPrintable(QStringLiteral("%1 (%2) is %3x%4, needs %5x%6")
                                .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                                .arg(w->width()).arg(w->height()).arg(min.width()).arg(min.height())));
    }

    // Each control is shown whole at some position of the grid's scroll bars.
    QScrollBar *vbar = grid->view()->verticalScrollBar();
    QScrollBar *hbar = grid->view()->horizontalScrollBar();
    // Collects controls over all scroll positions tried; a control needs to be whole at just one
    // of them, not together with the others.
    QSet<QWidget *> seen;
    // About 200 vertical and 20 horizontal stops, whatever the range: a vertical range of 1000
    // moves by 5, one of 150 would give 0 and is raised to 1, since a step of 0 would never end
    // the loop.
    const int vstep = std::max(1, (vbar->maximum() - vbar->minimum()) / 200);
    const int hstep = std::max(1, (hbar->maximum() - hbar->minimum()) / 20);
    for (int v = vbar->minimum(); v <= vbar->maximum(); v += vstep) {
        vbar->setValue(v);
        for (int h = hbar->minimum(); h <= hbar->maximum(); h += hstep) {
            hbar->setValue(h);
            // The scrolled positions must be applied before the visible regions are read.
            QCoreApplication::processEvents();
            // visibleRegion is clipped by the widget's ancestors, so a button 24 pixels high with
            // 10 below the view's edge yields a height of 14 and does not match its rect.
            for (QWidget *w : controls)
                if (w->visibleRegion().boundingRect() == w->rect())
                    seen.insert(w);
        }
    }
    for (QWidget *w : controls)
        QVERIFY2(seen.contains(w), qPrintable(QStringLiteral("%1 (%2, \"%3\") never fully shown")
                                                  .arg(w->objectName(),
                                                       QString::fromLatin1(w->metaObject()->className()),
                                                       w->property("text").toString())));
}

// The wheel over an open panel moves the grid a little at a time, so that
// the panel's lower part comes into view instead of being jumped over.
void PanelReachTest::wheelScrollsThroughAnOpenPanel()
{
    EditorWindow *e = openEditor(QSize(1145, 693), false);
    QVERIFY(e);
    RecordGrid *grid = openPanel(e, QStringLiteral("scenario"));
    QVERIFY(grid && grid->isDetailOpen());
    QWidget *ok = grid->detailPanel()->findChild<QWidget *>(QStringLiteral("btnScenarioWriteOK"));
    QVERIFY(ok);
    QScrollBar *vbar = grid->view()->verticalScrollBar();
    // Opening may have scrolled the grid already; starting from the top makes the wheel do the
    // whole way.
    vbar->setValue(vbar->minimum());
    bool okShown = false;
    // At most 100 notches, with OK checked after each one, so a grid that jumps past the button
    // between two notches fails.
    for (int i = 0; i < 100 && !okShown; ++i) {
        QWidget *vp = grid->view()->viewport();
        const QPoint at = vp->rect().center();
        // An angle delta of -120 is one notch of an ordinary mouse wheel, turned to scroll down;
        // the pixel delta is left null, as with such a mouse.
        QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vp, &wheel);
        QCoreApplication::processEvents();
        okShown = ok->visibleRegion().boundingRect() == ok->rect();
    }
    QVERIFY2(okShown, "the wheel never brought the panel's OK into view");
}

void PanelReachTest::focusBringsAControlIntoView_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QSize>("size"); // small enough for OK to be out of view
    QTest::newRow("scenario") << QStringLiteral("scenario") << QStringLiteral("btnScenarioWriteOK") << QSize(1145, 693);
    QTest::newRow("channel") << QStringLiteral("channel") << QStringLiteral("btnCanWriteOK") << QSize(1145, 600);
}

// Tabbing to a control below the view's edge scrolls the grid to show it,
// and back up to the first control shows that again.
void PanelReachTest::focusBringsAControlIntoView()
{
    QFETCH(QString, panel);
    QFETCH(QString, ok);
    QFETCH(QSize, size);
    EditorWindow *e = openEditor(size, false);
    QVERIFY(e);
    // Qt reports a focus widget only in the active window, so the comparisons with focusWidget
    // below depend on this.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    RecordGrid *grid = openPanel(e, panel);
    QVERIFY(grid && grid->isDetailOpen());
    // Controls take focus only on a record that is on: switch it on and
    // open the panel anew, which enables them.
    grid->closeDetail();
    if (panel == QLatin1String("scenario"))
        e->configuration().mtScenario.edit([](Scenario &r) { r.CHECK = true; });
    else
        e->configuration().mtComm.edit([](Channel &r) { r.CHECK = true; });
    grid->openDetail();
    QVERIFY(grid->isDetailOpen());
    auto *button = grid->detailPanel()->findChild<QWidget *>(ok);
    QVERIFY(button);
    QScrollBar *vbar = grid->view()->verticalScrollBar();
    vbar->setValue(vbar->minimum());
    QCoreApplication::processEvents();
    // If OK were in view already, the focus check below would pass without any scrolling.
    QVERIFY2(button->visibleRegion().boundingRect() != button->rect(), "the case needs OK out of view at first");

    button->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // A disabled button would refuse the focus, so this also shows that reopening enabled it.
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(button->visibleRegion().boundingRect(), button->rect());

    // Follows the tab order from the panel to the first control that can take focus. The chain
    // runs on past the panel's children, so the check after the loop makes sure the control found
    // is inside it.
    QWidget *first = grid->detailPanel()->nextInFocusChain();
    while (first && !((first->focusPolicy() & Qt::TabFocus) && first->isVisible() && first->isEnabled()))
        first = first->nextInFocusChain();
    QVERIFY(first && grid->detailPanel()->isAncestorOf(first));
    // Goes to the far end, so that a first control lying above the view has to be scrolled back
    // to.
    vbar->setValue(vbar->maximum());
    first->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), first);
    QCOMPARE(first->visibleRegion().boundingRect(), first->rect());
}

// The moc output needs only the class declaration above, so the two member functions defined after
// it are still part of the test.
QTEST_MAIN(PanelReachTest)
#include "PanelReachTest.moc"

void PanelReachTest::okAndCancelInViewOnOpening_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("lastRecord");
    for (const char *panel : {"zone", "output", "module", "user", "scenario", "action", "channel"})
        for (const bool last : {false, true})
            QTest::addRow("%s, %s record", panel, last ? "last" : "first") << QString::fromLatin1(panel) << last;
}

// Maximised at 1366x768, a panel opens with its OK and Cancel in view: the
// person sees how to close it without scrolling for it.
void PanelReachTest::okAndCancelInViewOnOpening()
{
    QFETCH(QString, panel);
    QFETCH(bool, lastRecord);

    EditorWindow *e = openEditor(QSize(1366, 768), true);
    QVERIFY(e);
    RecordGrid *grid = openPanel(e, panel, lastRecord);
    QVERIFY(grid);
    QVERIFY2(grid->isDetailOpen(), "the panel did not open");
    QCoreApplication::processEvents();
    const QList<QPushButton *> buttons = grid->detailPanel()->findChildren<QPushButton *>();
    int found = 0;
    for (QPushButton *b : buttons) {
        // Buttons are matched by their text because object names differ from panel to panel, as
        // btnScenarioWriteOK and btnCanWriteOK do.
        if (b->text() != QLatin1String("OK") && b->text() != QLatin1String("Cancel"))
            continue;
        ++found;
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
        // On failure the message gives the visible height and the button's top relative to the
        // viewport; a negative top means it lies above the view.
        QVERIFY2(b->visibleRegion().boundingRect() == b->rect(),
                 qPrintable(QStringLiteral("%1 shows %2 of its %3 pixels' height; the grid's view is %4 high, the "
                                           "button %5 below its top")
                                .arg(b->objectName())
                                .arg(b->visibleRegion().boundingRect().height())
                                .arg(b->height())
                                .arg(grid->view()->viewport()->height())
                                .arg(b->mapTo(grid->view()->viewport(), QPoint(0, 0)).y())));
    }
    // Without this count, a panel lacking either button would pass the loop unnoticed.
    QCOMPARE(found, 2);
}
