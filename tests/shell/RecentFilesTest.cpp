/*
 * Tests the main window's list of recently used files against real documents in a temporary
 * folder. Each test gets a new folder and cleared scripted dialogs from init(), and cleanup() then
 * fails it if a question went unanswered or a warning was logged. File names and answers are
 * queued in m_dialogs before the action that asks for them, and the boxes shown are checked
 * afterwards. Windows made within one test share a settings file, so a second window shows what
 * the first one stored. The last test works on the list function alone, without a window.
 */
#include "AppSettings.h"
#include "MainWindow.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

class RecentFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openedAndSavedFilesAreListedNewestFirst();
    void aFileOpensInAnEditorOfItsModel();
    void aVanishedFileLeavesTheListWithAMessage();
    void aRefusedFileOpensNothing_data();
    void aRefusedFileOpensNothing();
    void listKeepsEightAndOnlyPaths();

private:
    std::unique_ptr<MainWindow> makeWindow();
    QString writeDocument(const QString &name, int model);
    QStringList menuPaths(MainWindow &w) const;

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
};

void RecentFilesTest::init()
{
    // The result is dropped: the warnings that count are those cleanup() takes once the test has
    // run.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    // Several tests compare the number of boxes shown with an exact count, so records or queued
    // answers left from an earlier test would upset them.
    m_dialogs = {};
}

void RecentFilesTest::cleanup()
{
    // A failed compare returns at once, so the steps below are skipped and the old folder stays
    // until the next init() replaces it.
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    // Taken last, when the test's local windows and the folder are gone, so warnings logged while
    // they were being destroyed count too.
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

std::unique_ptr<MainWindow> RecentFilesTest::makeWindow()
{
    // The path is the same for the whole test, which is what lets a second window stand for the
    // next run of the program.
    return std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs);
}

QString RecentFilesTest::writeDocument(const QString &name, int model)
{
    std::unique_ptr<Configuration> c = newConfiguration(model, Language::UA);
    // The name goes into the first zone as well as the file name, so a test can tell from an open
    // editor which document it read.
    c->mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = name; });
    const QString path = m_dir->filePath(name + QStringLiteral(".xml"));
    // The destructor closes the file on return, so the bytes are flushed before a caller opens the
    // path.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(exportDocument(*c));
    return path;
}

QStringList RecentFilesTest::menuPaths(MainWindow &w) const
{
    // The paths are collected in menu order, so comparing them with recentFiles() checks the order
    // as well as the content. The menu N1 must exist, as the pointer is used unchecked.
    QStringList out;
    QMenu *file = w.findChild<QMenu *>(QStringLiteral("N1"));
    for (QAction *a : file->actions())
        if (a->objectName().startsWith(QLatin1String("RecentFile")))
            out << a->data().toString();
    return out;
}

void RecentFilesTest::openedAndSavedFilesAreListedNewestFirst()
{
    const QString opened = writeDocument(QStringLiteral("opened"), 8);
    const QString saved = m_dir->filePath(QStringLiteral("saved.xml"));
    {
        // The inner block destroys this window before the next is made, so the second one can know
        // the list only from the settings file.
        auto w = makeWindow();
        w->show();
        w->OlvecVorne(8);
        // The name must be queued before LoadFromDevice() runs, because the scripted dialog hands
        // it over when the toolbar asks for a file.
        m_dialogs.openNames.push_back(opened);
        w->newestEditor()->toolbar().LoadFromDevice();
        m_dialogs.saveNames.push_back(saved);
        QVERIFY(w->newestEditor()->saveToFile());
        QCOMPARE(w->recentFiles(), (QStringList{saved, opened}));
        QCOMPARE(menuPaths(*w), (QStringList{saved, opened}));
    }
    // Kept across runs, in a section of its own.
    auto w = makeWindow();
    QCOMPARE(w->recentFiles(), (QStringList{saved, opened}));
    // Reads the stored key directly, which pins its name and numbering: the newest file is File1,
    // not File0.
    QSettings ini(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("RecentFiles/File1")).toString(), saved);
}

void RecentFilesTest::aFileOpensInAnEditorOfItsModel()
{
    const QString sixteen = writeDocument(QStringLiteral("sixteen"), 16);
    auto w = makeWindow();
    w->show();
    // The open editor is of model 4 and the file of model 16, so the file needs an editor of its
    // own: 1 + 1 = 2 below.
    w->OlvecVorne(4);
    w->addRecentFile(sixteen);
    QMenu *file = w->findChild<QMenu *>(QStringLiteral("N1"));
    QAction *item = file->findChild<QAction *>(QStringLiteral("RecentFile1"));
    // An action can stand in a menu without being its child object, so when the search by parent
    // finds nothing the menu's own actions are searched.
    if (!item)
        for (QAction *a : file->actions())
            if (a->objectName() == QLatin1String("RecentFile1"))
                item = a;
    QVERIFY(item);
    item->trigger();
    QCOMPARE(w->editors().size(), 2);
    EditorWindow *e = w->newestEditor();
    QCOMPARE(e->configuration().modelSize(), 16);
    QCOMPARE(e->configuration().mtZone.at(0).NAMEZONE.str(), QStringLiteral("sixteen"));
    QVERIFY(!e->isModified());
    QVERIFY(m_dialogs.shown.empty());
}

void RecentFilesTest::aVanishedFileLeavesTheListWithAMessage()
{
    const QString kept = writeDocument(QStringLiteral("kept"), 8);
    const QString gone = writeDocument(QStringLiteral("gone"), 8);
    auto w = makeWindow();
    w->show();
    w->addRecentFile(kept);
    w->addRecentFile(gone);
    // Deleted only after it was listed, so the list now holds a path with no file behind it.
    QVERIFY(QFile::remove(gone));
    const int editorsBefore = int(w->editors().size());

    w->openRecentFile(gone);
    QCOMPARE(int(w->editors().size()), editorsBefore);
    QCOMPARE(w->recentFiles(), QStringList{kept});
    QCOMPARE(menuPaths(*w), QStringList{kept});
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QVERIFY2(m_dialogs.shown.front().text.contains(QFileInfo(gone).fileName()),
             qPrintable(m_dialogs.shown.front().text));
    // The first window is still open here, so the removal must have been stored at once and not
    // only on closing.
    QCOMPARE(makeWindow()->recentFiles(), QStringList{kept});
}

void RecentFilesTest::aRefusedFileOpensNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // the box that refuses it
    QTest::newRow("another kind of document") << QByteArray("<?xml version=\"1.0\"?><invoice total=\"3\"/>")
                                              << QStringLiteral("error");
    QTest::newRow("not a document at all") << QByteArray("just some words\n") << QStringLiteral("error");
    QTest::newRow("a configuration of another version, answered No")
        << QByteArray("<?xml version=\"1.0\"?><document ppkp=\"Olvec-4\" ver=\"9\"/>")
        << QStringLiteral("warningQuestion");
}

// The refusal is the only thing the person sees: no empty editor is left.
void RecentFilesTest::aRefusedFileOpensNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(QStringLiteral("other.xml"));
    {
        // The block closes the file, so all the bytes are on disk before the window reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto w = makeWindow();
    w->show();
    w->OlvecVorne(16);
    EditorWindow *before = w->newestEditor();
    w->addRecentFile(path);
    // Only this row asks a question. Without a queued answer, cleanup() would have an unanswered
    // one to report.
    if (kind == QLatin1String("warningQuestion"))
        m_dialogs.answers = {false};

    w->openRecentFile(path);
    // No event loop runs inside the test, so an editor discarded with deleteLater() would still
    // exist and be counted below. This delivers those pending deletions now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown.front().kind, kind);
    QCOMPARE(w->editors(), QList<EditorWindow *>{before});
    QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
    // The file stays listed: it is there, only not a configuration.
    QCOMPARE(w->recentFiles(), QStringList{path});
}

void RecentFilesTest::listKeepsEightAndOnlyPaths()
{
    QStringList list;
    // Adds /f0.xml to /f9.xml, more than the list keeps, so the oldest fall off the end and
    // /f9.xml stands first.
    for (int i = 0; i < 10; ++i)
        list = AppSettings::withRecentFile(list, QStringLiteral("/f%1.xml").arg(i));
    QCOMPARE(list.size(), AppSettings::recentFileCount);
    QCOMPARE(list.first(), QStringLiteral("/f9.xml"));
    // Adding a listed path again moves it to the front instead of repeating it, so it occurs once
    // and the length stays the same.
    list = AppSettings::withRecentFile(list, QStringLiteral("/f5.xml"));
    QCOMPARE(list.first(), QStringLiteral("/f5.xml"));
    QCOMPARE(list.count(QStringLiteral("/f5.xml")), 1);
    QCOMPARE(list.size(), AppSettings::recentFileCount);
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
