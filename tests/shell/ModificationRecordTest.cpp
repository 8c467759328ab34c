// The modification record in the running program: a verified write, its
// record made and filled in its window, kept in the book across reopening,
// reopened from the Sites window and saved as PDF.

#include "MainWindow.h"
#include "ModificationRecordWindow.h"
#include "SitesWindow.h"

#include "book/ModificationRecords.h"
#include "book/SiteBook.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "analysis/ConfigurationFingerprint.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace olvec;

namespace {

// Searches all descendants for the exact visible text and returns the first match, or null. The
// labels passed in are Ukrainian, so it finds them only while the window is shown in that
// language.
QPushButton *button(QWidget *w, const QString &text)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Each test runs between init() and cleanup() with its own folder, book and dialogs. A test calls
// openEditorWithPanel() first, because recordAction() and recordWindow() dereference m_window,
// which is null until then.
class ModificationRecordTest : public QObject {
    Q_OBJECT
private slots:
    // Moves the standard settings and data locations to Qt's test paths, so a run leaves the
    // user's own files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void beforeAnyWriteThereIsNothingToRecord();
    void verifiedWriteIsRecordedAndFilled();
    void writeInTheBookNamesItsSite();
    void everyPrintedPageNamesTheConfiguration();

private:
    // `panelOff` zones from the first switched off on the panel.
    EditorWindow *openEditorWithPanel(int panelOff = 1);
    QAction *recordAction() const;
    ModificationRecordWindow *recordWindow() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    test::ScriptedDialogs m_dialogs;
    test::FakeVolumes m_volumes;
    // Declared after the dialogs and volumes it points to, so it would be destroyed before them
    // even without the reset in cleanup().
    std::unique_ptr<MainWindow> m_window;
    // Path of the book file that the main window and the tests' own SiteBook objects open in turn.
    QString m_book;
};

void ModificationRecordTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = {};
    m_volumes = {};
    m_book = m_dir->filePath(QStringLiteral("sites.sqlite"));
    // This book is local, so it is gone before a window opens the same file. The order of the two
    // sites matters: the scripted choices count on 0 being "Готель" and 1 being "Школа".
    SiteBook book(m_book);
    QVERIFY(book.open());
    QVERIFY(book.addSite({0, QStringLiteral("Готель"), {}, {}, {}, {}, 8, {}}));
    QVERIFY(book.addSite({0, QStringLiteral("Школа"), {}, {}, {}, {}, 8, {}}));
}

void ModificationRecordTest::cleanup()
{
    // The window goes first, while the dialogs, the volumes and the folder it uses still exist.
    // The comparison then catches any question the test had not scripted an answer for.
    m_window.reset();
    QCOMPARE(m_dialogs.unansweredQuestions, 0);
    m_dir.reset();
}

// Builds a stick folder whose CONFIG.XML is the factory configuration with some zones switched
// off, then opens a new 8-zone editor beside it. A write from that editor therefore changes
// exactly those zones. Returns null if the window never gets exposed, so callers check the result.
EditorWindow *ModificationRecordTest::openEditorWithPanel(int panelOff)
{
    const QString root = m_dir->filePath(QStringLiteral("stick"));
    QDir().mkpath(root);
    auto panel = newConfiguration(8, Language::UA);
    // With panelOff 1 only index 2, which is zone 3, is switched off. With a larger number the
    // indexes run from 0, so 8 switches off zones 1 to 8.
    for (int i = 0; i < panelOff; ++i)
        panel->mtZone.editAt(panelOff == 1 ? 2 : i, [](Zone &z) { z.CHECK = false; });
    test::put(root + QStringLiteral("/CONFIG.XML"), exportDocument(*panel));
    m_volumes.add(root, true, QStringLiteral("PANEL"));

    m_window = std::make_unique<MainWindow>(m_dir->filePath(QStringLiteral("OlvecVORNE.ini")), &m_dialogs, &m_volumes);
    m_window->setSiteBookPath(m_book);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_window->OlvecVorne(8);
    EditorWindow *e = m_window->newestEditor();
    // Keeps the backups of the write inside the temporary folder.
    if (e)
        e->toolbar().setBackupFolder(m_dir->filePath(QStringLiteral("backups")));
    return e;
}

QAction *ModificationRecordTest::recordAction() const
{
    return m_window->findChild<QAction *>(QStringLiteral("actModificationRecord"));
}

// Children are listed in the order they were added, so the last one is the newest record window.
// Null when there is none.
ModificationRecordWindow *ModificationRecordTest::recordWindow() const
{
    const auto all = m_window->findChildren<ModificationRecordWindow *>();
    return all.isEmpty() ? nullptr : all.last();
}

void ModificationRecordTest::beforeAnyWriteThereIsNothingToRecord()
{
    QVERIFY(openEditorWithPanel());
    QVERIFY(recordAction());
    // The stick already holds a configuration, but the test put it there directly, not through the
    // editor, so it does not count as a write.
    recordAction()->trigger();
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown[0].kind, QString("message"));
    QCOMPARE(m_dialogs.shown[0].text,
             QStringLiteral("Після відкриття редактора прилад ще не записано й не перевірено."));
    QVERIFY(!recordWindow());
}

void ModificationRecordTest::verifiedWriteIsRecordedAndFilled()
{
    EditorWindow *e = openEditorWithPanel();
    QVERIFY(e);
    // The event log read during the visit names zone 3.
    EventLogRecord event;
    event.ID = 1;
    event.LOGDATE = QStringLiteral("12:00:01 01.02.2026");
    event.LOGNAME = QStringLiteral("ZONE 3");
    event.LOGEVENT = QStringLiteral("Пожежа");
    e->configuration().mtEventsLog.append(event);

    // The write: its question, Yes, verified; the site book's list of
    // sites after it, left with Cancel: the write is not in the book.
    m_dialogs.answers = {true};
    m_dialogs.choices = {-1};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.size(), size_t(2));
    QVERIFY(m_dialogs.shown[0].details.contains(QStringLiteral("Що перевірити після зміни:")));
    QCOMPARE(m_dialogs.shown[1].kind, QString("choice"));

    // The book does not know the panel yet: the person names the site.
    m_dialogs.clear();
    // Picks "Готель", the first item of the list checked below.
    m_dialogs.choices = {0};
    recordAction()->trigger();
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown[0].kind, QString("choice"));
    QCOMPARE(m_dialogs.shown[0].items, (QStringList{"Готель", "Школа"}));
    ModificationRecordWindow *w = recordWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTableWidget *items = w->items();
    // Zone 3's fire, zone 3 itself, then the sample.
    QCOMPARE(items->rowCount(), 3);
    QVERIFY(items->item(0, ModificationRecordWindow::ColumnTest)->text().startsWith("ЗОНА 3 «ZONE 3»: Пожежа"));
    // The panel had zone 3 off and the editor has it on, hence "ні → так".
    QCOMPARE(items->item(0, ModificationRecordWindow::ColumnChanges)->text(), QStringLiteral("ЗОНА 3: On: ні → так"));
    // The evidence is the LOGDATE of the event appended above, a space and its LOGEVENT.
    QCOMPARE(items->item(1, ModificationRecordWindow::ColumnEvidence)->text(),
             QStringLiteral("12:00:01 01.02.2026 Пожежа"));
    QCOMPARE(items->item(2, ModificationRecordWindow::ColumnEvidence)->text(), QString());
    QVERIFY(w->heading()->text().contains(QStringLiteral("Об'єкт: Готель")));

    // The first item passed with a note, the last failed; the middle one left.
    auto *result0 = qobject_cast<QComboBox *>(items->cellWidget(0, ModificationRecordWindow::ColumnResult));
    auto *result2 = qobject_cast<QComboBox *>(items->cellWidget(2, ModificationRecordWindow::ColumnResult));
    auto *note0 = qobject_cast<QLineEdit *>(items->cellWidget(0, ModificationRecordWindow::ColumnNote));
    QVERIFY(result0 && result2 && note0);
    // Chosen by text, so the order of the entries does not matter. The results are checked at the
    // end as read back from the book.
    result0->setCurrentIndex(result0->findText(QStringLiteral("пройдено")));
    result2->setCurrentIndex(result2->findText(QStringLiteral("не пройдено")));
    QTest::keyClicks(note0, QStringLiteral("siren after 12 s"));
    QTest::mouseClick(button(w, QStringLiteral("Зберегти результати")), Qt::LeftButton);
    // Still the one box that asked for the site: saving the results shows none of its own.
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    // The number identifies the record in the rest of the test: when it is asked for again, in the
    // list of the Sites window and in the book file.
    const qint64 id = w->recordId();
    w->close();

    // The same write's record again: no second record, no question.
    m_dialogs.clear();
    recordAction()->trigger();
    QCOMPARE(m_dialogs.shown.size(), size_t(0));
    QCOMPARE(recordWindow()->recordId(), id);

    // Saved as PDF, read back as text.
    const QString pdf = m_dir->filePath(QStringLiteral("record.pdf"));
    m_dialogs.saveNames = {pdf};
    QTest::mouseClick(button(recordWindow(), QStringLiteral("Зберегти як PDF…")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.back().kind, QString("information"));
    const QStringList pages = test::pdfPages(pdf);
    const QString text = pages.join(u'\f');
    QVERIFY2(text.contains(QStringLiteral("Запис про зміну")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("siren after 12 s")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Готель")), qPrintable(text));
    // Every page names the configuration the write left on the panel.
    const QString written = configurationFingerprint(test::bytesOf(m_dir->filePath(QStringLiteral("stick/CONFIG.XML"))));
    // An empty fingerprint would reduce the check of each page to the word "Відбиток " alone.
    QVERIFY(!written.isEmpty());
    for (const QString &page : pages)
        QVERIFY2(page.contains(QStringLiteral("Відбиток ") + written), qPrintable(page));

    // From the Sites window: the site's records, the one chosen reopened.
    m_window->showSites();
    SitesWindow *sites = m_window->sitesWindow();
    QVERIFY(sites);
    // Row 0 has to be "Готель", the site named for the record, for its one record to be listed.
    sites->sites()->selectRow(0);
    m_dialogs.clear();
    m_dialogs.choices = {0};
    QTest::mouseClick(button(sites, QStringLiteral("Записи про зміни…")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.size(), size_t(1));
    QCOMPARE(m_dialogs.shown[0].items.size(), 1);
    // An entry starts with the record's number and two spaces; record 1, for instance, gives "1
    // ".
    QVERIFY(m_dialogs.shown[0].items[0].startsWith(QString::number(id) + "  "));
    QCOMPARE(recordWindow()->recordId(), id);

    // Kept in the file: read by another book on it after the program ends.
    m_window.reset();
    // Opened after the main window is destroyed, so the values below can only come from the file.
    SiteBook book(m_book);
    QVERIFY(book.open());
    const auto r = ModificationRecords(book).record(id);
    QVERIFY(r);
    QCOMPARE(int(r->items.size()), 3);
    QCOMPARE(r->items[0].result, RetestResult::Passed);
    QCOMPARE(r->items[0].note, QStringLiteral("siren after 12 s"));
    QVERIFY(r->items[0].tested.isValid());
    // The middle item was never touched in the window, and saving the others must not give it a
    // result.
    QCOMPARE(r->items[1].result, RetestResult::NotTested);
    QCOMPARE(r->items[2].result, RetestResult::Failed);
    QCOMPARE(r->items[2].kind, QStringLiteral("sample"));
}

// A write recorded in the site's history: its record needs no question
// of which site it is.
void ModificationRecordTest::writeInTheBookNamesItsSite()
{
    EditorWindow *e = openEditorWithPanel();
    QVERIFY(e);
    m_dialogs.answers = {true};
    m_dialogs.choices = {1}; // "Школа"
    m_dialogs.inputs = {QStringLiteral("zone 3 back in use")};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    m_dialogs.clear();
    recordAction()->trigger();
    // Looks only for a choice box rather than for no boxes at all, since the site is the one thing
    // that must not be asked.
    QVERIFY2(std::none_of(m_dialogs.shown.begin(), m_dialogs.shown.end(),
                          [](const auto &b) { return b.kind == QLatin1String("choice"); }),
             "the site was asked again");
    QVERIFY(recordWindow());
    m_window.reset();
    SiteBook book(m_book);
    QVERIFY(book.open());
    // The sites' numbers were not kept when init() added them, so the site is looked up by name.
    // One record under "Школа" shows that the record followed the site chosen at the write.
    const auto school = book.siteNamed(QStringLiteral("Школа"));
    QVERIFY(school);
    QCOMPARE(int(ModificationRecords(book).ofSite(school->id).size()), 1);
}

// A record longer than a page: each page carries the fingerprint of the
// configuration written, as the configuration's report does.
void ModificationRecordTest::everyPrintedPageNamesTheConfiguration()
{
    // All eight zones differ from the panel. One changed zone gave three items in the test above;
    // eight give enough to run past the first page.
    EditorWindow *e = openEditorWithPanel(8);
    QVERIFY(e);
    m_dialogs.answers = {true};
    // Leaves the list of sites after the write, so the record has to ask for the site itself; the
    // choice of 0 below answers that.
    m_dialogs.choices = {-1};
    QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SpeedButton6")), Qt::LeftButton);
    m_dialogs.clear();
    m_dialogs.choices = {0};
    recordAction()->trigger();
    ModificationRecordWindow *w = recordWindow();
    QVERIFY(w);
    const QString pdf = m_dir->filePath(QStringLiteral("record.pdf"));
    m_dialogs.saveNames = {pdf};
    QTest::mouseClick(button(w, QStringLiteral("Зберегти як PDF…")), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown.back().kind, QString("information"));
    const QStringList pages = test::pdfPages(pdf);
    // Without a second page the loop below would prove nothing about the pages that follow the
    // first.
    QVERIFY2(pages.size() > 1, qPrintable(pages.join(u'\f')));
    const QString written = configurationFingerprint(test::bytesOf(m_dir->filePath(QStringLiteral("stick/CONFIG.XML"))));
    QVERIFY(!written.isEmpty());
    for (const QString &page : pages)
        QVERIFY2(page.contains(QStringLiteral("Відбиток ") + written), qPrintable(page));
}

QTEST_MAIN(ModificationRecordTest)
#include "ModificationRecordTest.moc"
