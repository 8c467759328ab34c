/*
 * Drives a real main window through the ways an editor can be closed and checks what happens to
 * unsaved changes. Each test queues its answers in the scripted dialogs first, then closes, then
 * reads back which questions were shown, whether the windows went and which files exist. The main
 * table crosses the closing paths with the outcomes; two further tests cover several editors under
 * one question and the language of the question. Settings, catalogs and saved files live in a
 * temporary folder made anew for each test.
 */
#include "LanguageSwitch.h"
#include "MainWindow.h"

#include "editor/EditorWindow.h"
#include "editor/logic/UnsavedChanges.h"
#include "editor/logic/OutputLogic.h"
#include "editor/pages/OutputsPage.h"
#include "model/Configuration.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

namespace {
// The ways out that run() can take; each has its own sign of success there.
enum class Path { EditorClose, MainClose, Exit, LanguageSwitch };
// Unmodified means that no edit is made and no question may come; the others are answers to the
// save question. SaveDialogCancelled answers Save and then gives no file name.
enum class Outcome { Unmodified, Save, Discard, Cancel, SaveDialogCancelled };
} // namespace

// Lets the enums travel through the test table as QVariant values. The macro has to stand in the
// global namespace, hence after the closing brace above.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Outcome)

class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closingPaths_data();
    void closingPaths();
    void severalEditorsOneQuestion();
    void questionInTheInterfaceLanguage();

private:
    std::unique_ptr<MainWindow> makeWindow();
    static void modify(EditorWindow *e);
    // Runs `path`; true when it went through (the editors are gone).
    bool run(MainWindow &w, Path path);

    test::WarningGuard m_guard;
    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
};

void UnsavedChangesTest::init()
{
    // The result is dropped here, while cleanup() fails on anything that take() returns.
    m_guard.take();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
    QDir(m_dir->path()).mkpath(QStringLiteral("language"));
    // makeWindow() hands this folder to LanguageSwitch. The catalogs are empty files: opening them
    // for writing is all that is done.
    for (const char *name : {"main.ukr", "main.rus", "main.eng"}) {
        QFile f(m_dir->filePath(QStringLiteral("language/") + QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void UnsavedChangesTest::cleanup()
{
    // Each question the code asks must have had a scripted answer; one too many fails the test
    // even if its own checks passed.
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
    const QStringList warnings = m_guard.take();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

std::unique_ptr<MainWindow> UnsavedChangesTest::makeWindow()
{
    // The settings file lies in the temporary folder, so a test can write it before calling this,
    // as questionInTheInterfaceLanguage() does.
    auto w = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs);
    // The switch belongs to the window, as in the program.
    new LanguageSwitch(*w, m_dir->filePath(QStringLiteral("language")));
    return w;
}

void UnsavedChangesTest::modify(EditorWindow *e)
{
    // Makes the edit through the logic of the outputs page and lets pending events run before the
    // editor is asked whether it counts as modified.
    e->outputsPage()->logic().outsCheckColumnClick(5);
    QCoreApplication::processEvents();
    QVERIFY(e->isModified());
}

bool UnsavedChangesTest::run(MainWindow &w, Path path)
{
    switch (path) {
    case Path::EditorClose: {
        // Takes the first subwindow, which is enough because closingPaths() opens a single editor.
        w.mdiArea()->subWindowList().first()->close();
        // An object released with deleteLater() goes only when its DeferredDelete event is
        // delivered. Sending these events here lets editors() be read at once, without returning
        // to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.editors().isEmpty();
    }
    case Path::MainClose:
        w.close();
        // For the main window, being hidden is the sign that the close was accepted; a refused
        // close leaves it visible.
        return !w.isVisible();
    case Path::Exit:
        w.findChild<QAction *>(QStringLiteral("N4"))->trigger();
        return !w.isVisible();
    case Path::LanguageSwitch:
        w.findChild<QAction *>(QStringLiteral("N10"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The switch went through only if both hold: the language is now English and no editor is
        // left.
        return w.language() == Language::EN && w.editors().isEmpty();
    }
    return false;
}

void UnsavedChangesTest::closingPaths_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<Outcome>("outcome");
    const struct {
        const char *name;
        Path path;
    } paths[] = {{"editor close", Path::EditorClose},
                 {"main window close", Path::MainClose},
                 {"Вихід", Path::Exit},
                 {"language switch", Path::LanguageSwitch}};
    const struct {
        const char *name;
        Outcome outcome;
    } outcomes[] = {{"unmodified", Outcome::Unmodified},
                    {"Save", Outcome::Save},
                    {"Discard", Outcome::Discard},
                    {"Cancel", Outcome::Cancel},
                    {"Save, dialog cancelled", Outcome::SaveDialogCancelled}};
    // Four paths times five outcomes give 20 rows, with names such as "editor close, Save".
    for (const auto &p : paths)
        for (const auto &o : outcomes)
            QTest::addRow("%s, %s", p.name, o.name) << p.path << o.outcome;
}

void UnsavedChangesTest::closingPaths()
{
    QFETCH(Path, path);
    QFETCH(Outcome, outcome);

    auto w = makeWindow();
    w->show();
    w->OlvecVorne(8);
    EditorWindow *editor = w->newestEditor();
    QVERIFY(editor);
    // The edit comes before the answers are queued and the dialogs cleared, so only the closing
    // itself is measured.
    if (outcome != Outcome::Unmodified)
        modify(editor);
    const QString file = m_dir->filePath(QStringLiteral("saved.xml"));
    // The language switch keeps its own warning, answered Yes here.
    if (path == Path::LanguageSwitch)
        m_dialogs.answers.push_back(true);
    switch (outcome) {
    case Outcome::Unmodified:
        break;
    case Outcome::Save:
        m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Save);
        m_dialogs.saveNames.push_back(file);
        break;
    case Outcome::Discard:
        m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Discard);
        break;
    case Outcome::Cancel:
        m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Cancel);
        break;
    case Outcome::SaveDialogCancelled:
        m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Save);
        // A null name stands for a save dialog that was cancelled: Save was chosen, but there is
        // nowhere to write.
        m_dialogs.saveNames.push_back(QString());
        break;
    }
    // Empties the record of shown dialogs just before the run, so the counts below start from
    // zero; the answers queued above are still used by the run.
    m_dialogs.clear();

    const bool closed = run(*w, path);

    // Only save questions are counted, since the language switch also records its warning in the
    // same list.
    int questions = 0;
    for (const auto &s : m_dialogs.shown)
        if (s.kind == QLatin1String("saveQuestion")) {
            ++questions;
            QVERIFY2(s.text.contains(QStringLiteral("Olvec VORNE 8  (VORNE8_1)")), qPrintable(s.text));
            QCOMPARE(s.items, UnsavedChanges::buttonTexts(Language::UA));
        }
    // An unmodified editor closes without a question; in the other cases exactly one is asked,
    // also when the save dialog is then cancelled.
    QCOMPARE(questions, outcome == Outcome::Unmodified ? 0 : 1);
    if (path == Path::LanguageSwitch) {
        // The warning first, the save question after it.
        QVERIFY(!m_dialogs.shown.empty());
        QCOMPARE(m_dialogs.shown.front().kind, QStringLiteral("warningQuestion"));
        QCOMPARE(m_dialogs.shown.front().text, LanguageSwitch::warningText(Language::UA));
    }

    // A cancelled save dialog counts like Cancel: the changes were not written, so nothing may
    // close.
    const bool expectClosed = outcome == Outcome::Unmodified || outcome == Outcome::Save
                              || outcome == Outcome::Discard;
    QCOMPARE(closed, expectClosed);
    // Save alone leaves a file; Discard closes without writing one.
    QCOMPARE(QFileInfo::exists(file), outcome == Outcome::Save);
    // After a refused close everything must be as before: the editor open and still modified, the
    // language unchanged and the window visible.
    if (!expectClosed) {
        QCOMPARE(w->editors().size(), 1);
        QVERIFY(w->editors().first()->isModified());
        QCOMPARE(w->language(), Language::UA);
        QVERIFY(w->isVisible());
        // A cancelled close keeps the editor the newest.
        QCOMPARE(w->newestEditor(), editor);
    }
}

// Three editors are open but only the 4 and the 16 are edited, so the 8 shows that unmodified
// editors stay out of the question.
void UnsavedChangesTest::severalEditorsOneQuestion()
{
    auto w = makeWindow();
    w->show();
    w->OlvecVorne(4);
    EditorWindow *four = w->newestEditor();
    w->OlvecVorne(8);
    w->OlvecVorne(16);
    EditorWindow *sixteen = w->newestEditor();
    modify(four);
    modify(sixteen);
    QCOMPARE(w->modifiedEditors().size(), 2);

    // Save: one question, then one save dialog per modified editor.
    m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Save);
    m_dialogs.saveNames.push_back(m_dir->filePath(QStringLiteral("four.xml")));
    // Two names for two modified editors; the second one is needed because each editor is saved to
    // its own file.
    m_dialogs.saveNames.push_back(m_dir->filePath(QStringLiteral("sixteen.xml")));
    m_dialogs.clear();
    QVERIFY(w->close());
    // The single entry is the save question; the two requests for a file name add nothing to this
    // list.
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    const QString text = m_dialogs.shown.front().text;
    QVERIFY2(text.contains(QStringLiteral("Olvec VORNE 4  (VORNE4_1)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Olvec VORNE 16  (VORNE16_1)")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("VORNE8_1")), qPrintable(text));
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("four.xml"))));
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("sixteen.xml"))));
    QVERIFY(w->modifiedEditors().isEmpty());
}

void UnsavedChangesTest::questionInTheInterfaceLanguage()
{
    {
        // The inner block ends the life of the file object, which closes it and writes the text
        // out before the main window is made with the same path.
        QFile f(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nLanguage=RU\n");
    }
    auto w = makeWindow();
    w->show();
    w->OlvecVorne(8);
    modify(w->newestEditor());
    m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Cancel);
    m_dialogs.clear();
    // QWidget::close() returns false when the close is refused, here by the scripted Cancel.
    QVERIFY(!w->close());
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown.front().text,
             UnsavedChanges::questionText(Language::RU, {QStringLiteral(" Olvec VORNE 8  (VORNE8_1)")}));
    QCOMPARE(m_dialogs.shown.front().items, UnsavedChanges::buttonTexts(Language::RU));
    // The expected texts above come from the same functions the program uses, so this fixed word
    // checks independently that the text is Russian.
    QVERIFY(m_dialogs.shown.front().text.startsWith(QStringLiteral("Настройки")));
    // Discard lets it go.
    m_dialogs.saveAnswers.push_back(Dialogs::SaveAnswer::Discard);
    QVERIFY(w->close());
}

QTEST_MAIN(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
