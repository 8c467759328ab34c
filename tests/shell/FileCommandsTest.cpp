// The transfers from the File menu and their keys in the running window:
// they act on the editor in front, whose caption then names its file; Ctrl+S
// saves to that file again with saving's own question; Tab walks the
// editor's strip from left to right.

#include "MainWindow.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/OutputsPage.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace olvec;

// QTest runs init before and cleanup after each test function, so each one starts with an empty
// folder, unscripted dialogs and no volumes. A test opens its own window through openWindow.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode turns the standard paths to separate locations, away from the settings and data of
    // the person running the test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void keysActOnTheEditorInFront();
    void panelKeysAskAsTheButtonsDo();
    void itemsNeedAnEditor();
    void tabWalksTheStripLeftToRight();

private:
    void openWindow();
    QString writeDocument(const QString &name);
    void press(QKeyCombination keys);

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    test::FakeVolumes m_volumes;
    // The window is given the addresses of m_dialogs and m_volumes. It is declared after them so
    // that it is destroyed before them, even if cleanup did not get as far as resetting it.
    std::unique_ptr<MainWindow> m_window;
};

void FileCommandsTest::init()
{
    // The result is dropped on purpose: warnings collected before this test must not be counted
    // against it in cleanup.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
    m_volumes = {};
}

void FileCommandsTest::cleanup()
{
    // The window goes first, while its settings folder still exists and the guard still listens,
    // so warnings from its destruction are also caught by the take below.
    m_window.reset();
    // A question the test had no answer scripted for is a failure, even if the test's own checks
    // passed.
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void FileCommandsTest::openWindow()
{
    m_window = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs, &m_volumes);
    m_window->resize(1200, 760);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Shortcuts and keyboard focus depend on the active window, so showing it alone is not enough
    // for the key tests.
    m_window->activateWindow();
}

// Writes a model 8 document whose first zone and file share one name. With "opened", zone 1 is
// called "opened" and the path ends in opened.xml, so a test can tell from the zone's name which
// file was read.
QString FileCommandsTest::writeDocument(const QString &name)
{
    auto c = newConfiguration(8, Language::UA);
    c->mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = name; });
    const QString path = m_dir->filePath(name + QStringLiteral(".xml"));
    test::put(path, exportDocument(*c));
    return path;
}

void FileCommandsTest::press(QKeyCombination keys)
{
    // Keys go to the widget with the focus, as they would from a real keyboard, so a widget that
    // swallowed the shortcut would make the test fail. Without a focus widget the main window
    // takes them.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

void FileCommandsTest::keysActOnTheEditorInFront()
{
    openWindow();
    // Both editors are of the same model and get the same caption, so the test tells them apart by
    // pointer and by their zone names.
    m_window->OlvecVorne(8);
    EditorWindow *back = m_window->newestEditor();
    m_window->OlvecVorne(8);
    EditorWindow *front = m_window->newestEditor();
    QCOMPARE(m_window->frontEditor(), front);
    const QString plain = QStringLiteral(" Olvec VORNE 8  (VORNE8_1)");
    QCOMPARE(front->windowTitle(), plain);

    // Ctrl+O: the open dialog, the file read into the editor in front.
    const QString opened = writeDocument(QStringLiteral("opened"));
    m_dialogs.openNames = {opened};
    press(Qt::CTRL | Qt::Key_O);
    QCOMPARE(front->configuration().mtZone.at(0).NAMEZONE.str(), QStringLiteral("opened"));
    // The editor behind keeps the factory name of its first zone, which shows that the file was
    // read into one editor only.
    QCOMPARE(back->configuration().mtZone.at(0).NAMEZONE.str(), QStringLiteral("ZONE 1"));
    QCOMPARE(front->windowTitle(), plain + QStringLiteral(" \u2014 opened.xml"));
    QCOMPARE(back->windowTitle(), plain);

    // Ctrl+S: the same file again, after saving's question; no dialog.
    front->outputsPage()->logic().outsCheckColumnClick(5);
    // The event loop gets a few milliseconds to run before isModified is asked.
    QTest::qWait(5);
    QVERIFY(front->isModified());
    m_dialogs.clear();
    m_dialogs.answers = {true};
    // The count is taken after clear, so the comparison below holds only if Ctrl+S opened no file
    // dialog in between.
    const int dialogsBefore = int(m_dialogs.filters.size());
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(m_dialogs.texts(), QStringList{QStringLiteral("Такий файл вже існує. Перезаписати ?")});
    QCOMPARE(int(m_dialogs.filters.size()), dialogsBefore);
    QVERIFY(!front->isModified());
    QCOMPARE(test::bytesOf(opened), exportDocument(front->configuration()));
    // No to the question: the file stays as it is.
    front->outputsPage()->logic().outsCheckColumnClick(5);
    QTest::qWait(5);
    // The bytes are read after the second edit and before the key, so they still hold the first
    // save. A write in spite of the No would change them, as the configuration now differs.
    const QByteArray kept = test::bytesOf(opened);
    m_dialogs.answers = {false};
    press(Qt::CTRL | Qt::Key_S);
    QCOMPARE(test::bytesOf(opened), kept);
    QVERIFY(front->isModified());

    // Ctrl+Shift+S: a new file through the dialog; the caption follows.
    const QString copy = m_dir->filePath(QStringLiteral("copy.xml"));
    m_dialogs.clear();
    // The name is new, so there is nothing to overwrite and no question is scripted; the check for
    // an empty list of boxes relies on that.
    m_dialogs.saveNames = {copy};
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(m_dialogs.shown.empty());
    QCOMPARE(test::bytesOf(copy), exportDocument(front->configuration()));
    QCOMPARE(front->windowTitle(), plain + QStringLiteral(" \u2014 copy.xml"));

    // The other editor in front: Ctrl+S without a file of its own asks
    // for one.
    m_window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(back->parentWidget()));
    QCOMPARE(m_window->frontEditor(), back);
    // An empty name is what a cancelled file dialog returns. The queue being empty afterwards
    // proves that the dialog was opened, and the unchanged caption proves that no file was taken
    // on.
    m_dialogs.saveNames = {QString()};
    press(Qt::CTRL | Qt::Key_S);
    QVERIFY(m_dialogs.saveNames.empty());
    QCOMPARE(back->windowTitle(), plain);
}

void FileCommandsTest::panelKeysAskAsTheButtonsDo()
{
    // A plain folder plays the panel's drive: it holds a CONFIG.XML and is entered in the fake
    // volumes before the window is opened.
    const QString root = m_dir->filePath(QStringLiteral("stick"));
    QDir().mkpath(root);
    auto panel = newConfiguration(8, Language::UA);
    panel->mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("on the panel"); });
    const QByteArray panelBytes = exportDocument(*panel);
    test::put(root + QStringLiteral("/CONFIG.XML"), panelBytes);
    m_volumes.add(root, true, QStringLiteral("PANEL"));
    openWindow();
    m_window->OlvecVorne(8);
    EditorWindow *e = m_window->newestEditor();
    // Backups are sent to the temporary folder, so that they vanish with it.
    e->toolbar().setBackupFolder(m_dir->filePath(QStringLiteral("backups")));

    // Write: its question first; No writes nothing.
    m_dialogs.answers = {false};
    // CONFIG.XML is already there, so writing has to ask. The bytes compared below are those put
    // there at the start, not a fresh export.
    press(Qt::CTRL | Qt::ALT | Qt::Key_W);
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown.front().text, QStringLiteral("Такий файл вже існує. Перезаписати ?"));
    QCOMPARE(test::bytesOf(root + QStringLiteral("/CONFIG.XML")), panelBytes);

    // Read: the panel's configuration in the editor.
    m_dialogs.clear();
    // The editor has not been changed since it was opened, and reading asks nothing. The zone name
    // "on the panel" can only have come from the drive's file.
    press(Qt::CTRL | Qt::ALT | Qt::Key_R);
    QVERIFY(m_dialogs.shown.empty());
    QCOMPARE(e->configuration().mtZone.at(0).NAMEZONE.str(), QStringLiteral("on the panel"));
}

void FileCommandsTest::itemsNeedAnEditor()
{
    openWindow();
    // These are the object names findChild looks the actions up by. Renaming an action means
    // changing it here as well.
    const QStringList names{"actOpenFile", "actSaveFile", "actSaveFileAs", "actReadPanel", "actWritePanel"};
    for (const QString &n : names)
        QVERIFY2(!m_window->findChild<QAction *>(n)->isEnabled(), qPrintable(n));
    m_window->OlvecVorne(4);
    for (const QString &n : names)
        QVERIFY2(m_window->findChild<QAction *>(n)->isEnabled(), qPrintable(n));
    m_window->mdiArea()->closeAllSubWindows();
    // Objects deleted with deleteLater are gone only once their deferred delete event is
    // delivered. The test does not return to the event loop here, so it delivers those events
    // itself before looking at the actions again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString &n : names)
        QVERIFY2(!m_window->findChild<QAction *>(n)->isEnabled(), qPrintable(n));
    // A key with no editor does nothing and asks nothing.
    press(Qt::CTRL | Qt::Key_S);
    QVERIFY(m_dialogs.shown.empty());
}

void FileCommandsTest::tabWalksTheStripLeftToRight()
{
    openWindow();
    m_window->OlvecVorne(16);
    EditorWindow *e = m_window->newestEditor();
    // One short turn of the event loop lets pending layout work finish, because the buttons are
    // picked by their positions.
    QTest::qWait(1);
    // The strip is found by geometry and not by names: the visible, enabled tool buttons whose top
    // lies less than 41 pixels below the editor's top. A button added to the strip is thus covered
    // without a change here.
    QList<QToolButton *> strip;
    for (QToolButton *b : e->findChildren<QToolButton *>())
        if (b->isVisible() && b->isEnabled() && b->mapTo(e, QPoint(0, 0)).y() < 41)
            strip << b;
    // The order on screen is the yardstick. findChildren returns the buttons in the order of the
    // object tree, which need not be the order from left to right.
    std::sort(strip.begin(), strip.end(),
              [e](QToolButton *a, QToolButton *b) { return a->mapTo(e, QPoint()).x() < b->mapTo(e, QPoint()).x(); });
    QVERIFY(strip.size() >= 8); // undo and redo wait for a change
    strip.first()->setFocus(Qt::TabFocusReason);
    QStringList walked{strip.first()->objectName()};
    // The first button already has the focus, so a strip of 8 buttons takes 7 Tab presses. Each
    // key goes to whichever widget has the focus by then, and a lost focus is noted as an empty
    // name, which cannot match.
    for (qsizetype i = 1; i < strip.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QStringList expected;
    for (QToolButton *b : strip)
        expected << b->objectName();
    QCOMPARE(walked, expected);
}

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
