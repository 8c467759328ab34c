// Where the editor's windows and panels stand in a laptop-sized main
// window: the check window beside the editor's strip and above it as a tool
// window; the section menu in its place while a transfer asks.

#include "MainWindow.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/CheckResultsWindow.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>

using namespace olvec;

namespace {
// Runs `whileAsked` when the write's question is on screen.
class WatchingDialogs : public test::ScriptedDialogs {
public:
    // Left empty unless a test sets it; calling an empty std::function would throw, hence the
    // check before the call.
    std::function<void()> whileAsked;
    // The hook runs first and the scripted answer is given after it, so the hook sees the window
    // while the write is still waiting.
    bool questionWithDetails(const QString &t, const QString &d, const QString &c, const QString &concern) override
    {
        if (whileAsked)
            whileAsked();
        return ScriptedDialogs::questionWithDetails(t, d, c, concern);
    }
};
} // namespace

class WindowPlacesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        m_guard.take();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The window goes before the folder that holds its settings file, and before the warnings
        // are collected, so those raised while it closes count too.
        m_window.reset();
        m_dir.reset();
        const QStringList warnings = m_guard.take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
    void checkWindowBesideTheStripAboveItsEditor();
    void menuStaysPutWhileATransferAsks();

private:
    EditorWindow *openEditor();

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    WatchingDialogs m_dialogs;
    test::FakeVolumes m_volumes;
    // Declared last and so destroyed first: it was given pointers to the dialogs and volumes
    // above.
    std::unique_ptr<MainWindow> m_window;
};

// Returns null if the main window never appears on screen, which callers check with QVERIFY.
EditorWindow *WindowPlacesTest::openEditor()
{
    m_window = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs, &m_volumes);
    m_window->setGeometry(QRect(0, 0, 1366, 768));
    m_window->showMaximized();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    // The size after maximizing depends on the screen, so the laptop size is set again before the
    // editor is opened.
    m_window->resize(1366, 768);
    m_window->OlvecVorne(16);
    QTest::qWait(1);
    return m_window->newestEditor();
}

void WindowPlacesTest::checkWindowBesideTheStripAboveItsEditor()
{
    EditorWindow *e = openEditor();
    QVERIFY(e);
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("btnCheckConfiguration")), Qt::LeftButton);
    CheckResultsWindow *w = e->checkResults();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // A tool window of the main window: kept above it by the desktop.
    QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(w->windowHandle());
    QCOMPARE(w->windowHandle()->transientParent(), m_window->windowHandle());

    // Clear of the strip with the toolbar, inside the screen.
    QWidget *strip = e->findChild<QWidget *>(QStringLiteral("Panel2"));
    // The strip is a child widget, so its corner is mapped to screen coordinates, the same ones
    // frameGeometry() uses for the check window.
    const QRect stripOnScreen(strip->mapToGlobal(QPoint(0, 0)), strip->size());
    QVERIFY2(!w->frameGeometry().intersects(stripOnScreen), "the check window covers the toolbar");
    // Only the top left corner has to lie on the screen; the rest of the frame is not checked.
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry().topLeft()));
    QVERIFY(w->frameGeometry().left() > stripOnScreen.left());

    // A jump to a finding gives the editor the keys; the window stays.
    e->activateWindow();
    QTest::qWait(5);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

void WindowPlacesTest::menuStaysPutWhileATransferAsks()
{
    const QString root = m_dir->filePath(QStringLiteral("stick"));
    QDir().mkpath(root);
    // The file on the stick is for the same model, 16, as the editor opened below.
    test::put(root + QStringLiteral("/CONFIG.XML"), exportDocument(*newConfiguration(16, Language::UA)));
    m_volumes.add(root, true, QStringLiteral("PANEL"));
    EditorWindow *e = openEditor();
    QVERIFY(e);
    e->toolbar().setBackupFolder(m_dir->filePath(QStringLiteral("backups")));
    RecordGrid *menu = e->menuGrid();
    // Measured relative to the editor, so a move of the whole window would not count as a move of
    // the menu.
    const QPoint before = menu->mapTo(e, QPoint(0, 0));
    QPoint whileAsked;
    m_dialogs.whileAsked = [&] {
        // Layout changes are delivered as events; running them first means a shift caused by the
        // question would show in the position read next.
        QCoreApplication::processEvents();
        whileAsked = menu->mapTo(e, QPoint(0, 0));
    };
    // The write is refused, so the test ends with the question and only the place of the menu
    // matters.
    m_dialogs.answers = {false};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    // One dialog in all: the question was put, and refusing it brought up no second one.
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(whileAsked, before);
}

QTEST_MAIN(WindowPlacesTest)
#include "WindowPlacesTest.moc"
