/*
 * Drives the main window and the selection window by key presses alone. The table-driven test
 * moves the focus from picture to picture, opens the menu of the one reached and takes its active
 * entry, then checks the model of the editor this creates. The other tests check that the pictures
 * can take and show the focus, and that the menu bar has distinct accelerators and answers F10.
 * Focus is only given in an active window, so the key tests wait for activation before the first
 * key. All tests share a temporary settings folder, scripted dialogs and a warning guard, renewed
 * around each one.
 */
#include "MainWindow.h"
#include "SelectionWindow.h"

#include "editor/EditorWindow.h"
#include "model/Configuration.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

// The windows are local to the test functions, so they are already destroyed when cleanup checks
// the dialogs and collects the warnings.
class KeyboardShellTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modelChosenWithoutAMouse_data();
    void modelChosenWithoutAMouse();
    void picturesShowFocus();
    void menusHaveAcceleratorsAndF10ReachesTheBar();

private:
    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
};

void KeyboardShellTest::init()
{
    // Empties the guard, so that cleanup sees only what this test caused.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
}

void KeyboardShellTest::cleanup()
{
    // The keyboard paths tested here are expected to raise no question without a scripted answer.
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void KeyboardShellTest::modelChosenWithoutAMouse_data()
{
    QTest::addColumn<int>("arrows"); // Right presses from the first picture
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("model");
    // Between them the rows cover the keys that open the menu: Return, Space, the menu key and, in
    // the last row, Enter of the number pad.
    QTest::newRow("first, Enter") << 0 << int(Qt::Key_Return) << 4;
    QTest::newRow("second, Space") << 1 << int(Qt::Key_Space) << 8;
    QTest::newRow("third, menu key") << 2 << int(Qt::Key_Menu) << 16;
    // Three steps to the right from the first of three pictures come back to it, so model 4 is
    // expected again.
    QTest::newRow("round to the first") << 3 << int(Qt::Key_Enter) << 4;
}

void KeyboardShellTest::modelChosenWithoutAMouse()
{
    QFETCH(int, arrows);
    QFETCH(int, openKey);
    QFETCH(int, model);

    MainWindow w(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs);
    w.show();
    SelectionWindow *s = w.selectionWindow();
    QVERIFY(s && s->isVisible());
    // The selection window is activated itself, as the keys go to its pictures and not to the main
    // window.
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));
    // The first picture must have the focus without any key pressed; the arrow counts in the rows
    // start from there.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->picture(0)));
    for (int i = 0; i < arrows; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // The remainder models the wrap: 2 arrows end at picture 2, and 3 arrows at 3 % 3 = 0.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(s->picture(arrows % 3)));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(openKey));
    QMenu *menu = s->popupMenu(arrows % 3);
    QVERIFY(menu->isVisible());
    // The menu must open with an entry already active. Otherwise the Return below would choose
    // nothing and an arrow key would be needed first.
    QVERIFY(menu->activeAction());
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(w.editors().size(), 1);
    QCOMPARE(w.newestEditor()->configuration().modelSize(), model);
}

void KeyboardShellTest::picturesShowFocus()
{
    // Needs neither a main window nor to be shown, as only properties of the pictures are read.
    SelectionWindow s;
    for (int i = 0; i < 3; ++i) {
        // Strong focus means that a picture can be reached by Tab as well as by a click.
        QCOMPARE(s.picture(i)->focusPolicy(), Qt::StrongFocus);
        QVERIFY(s.picture(i)->styleSheet().contains(QLatin1String(":focus")));
        QVERIFY(!s.picture(i)->accessibleName().isEmpty());
    }
}

void KeyboardShellTest::menusHaveAcceleratorsAndF10ReachesTheBar()
{
    MainWindow w(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs);
    w.show();
    // The selection window is hidden so that it does not hold the focus when the main window is
    // activated.
    if (SelectionWindow *s = w.selectionWindow())
        s->hide();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Each menu's entries have distinct accelerators.
    const auto accelerators = [](const QList<QAction *> &actions) {
        QStringList keys;
        for (QAction *a : actions)
            if (!a->isSeparator())
                keys << QKeySequence::mnemonic(a->text()).toString();
        return keys;
    };
    const QStringList bar = accelerators(w.menuBar()->actions());
    QCOMPARE(bar.first(), QStringLiteral("Alt+Ф"));
    // A set drops duplicates, so equal sizes mean that no two entries share a key.
    QCOMPARE(QSet<QString>(bar.begin(), bar.end()).size(), bar.size());
    for (QMenu *m : w.menuBar()->findChildren<QMenu *>()) {
        const QStringList keys = accelerators(m->actions());
        QVERIFY(!keys.contains(QString()));
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }

    // F10 goes to the window itself, and the first menu, N1, must then be active, as for a user
    // starting from the left.
    QTest::keyClick(&w, Qt::Key_F10);
    QVERIFY(w.menuBar()->activeAction());
    QCOMPARE(w.menuBar()->activeAction()->objectName(), QStringLiteral("N1"));
}

QTEST_MAIN(KeyboardShellTest)
#include "KeyboardShellTest.moc"
