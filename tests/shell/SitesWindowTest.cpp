// The Sites window on a real book, driven offscreen as a person would:
// search, history, open, compare, pin, notes, export.
#include "AppSettings.h"
#include "MainWindow.h"
#include "SitesWindow.h"

#include "analysis/ConfigurationComparison.h"
#include "book/BookTexts.h"
#include "document/Importer.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "editor/EditorWindow.h"
#include "editor/logic/ToolbarLogic.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"
#include "support/Zone3Document.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

namespace {

// Builds a model 8 document; its two forms differ in zone 3, which `true` turns on and `false`
// turns off. The comparison tests count on this one difference.
QByteArray configuration(bool zone3)
{
    return test::zone3Document(zone3, 8, Language::UA);
}

// Finds the button by its Ukrainian caption, so the window must have been made with Language::UA.
// The first match is clicked, through a real mouse event rather than a direct call of the slot.
void click(QWidget &w, const Tr &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption(Language::UA)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    // QFAIL returns from this helper alone: the test is marked failed, but its function goes on to
    // the next line.
    QFAIL(qPrintable("no button " + caption(Language::UA)));
}

// The cells of one column from top to bottom, so a comparison checks the order of the rows as well
// as their texts. Each cell must hold an item, since item() gives null for a cell without one.
QStringList column(const QTableWidget *t, int col)
{
    QStringList out;
    for (int row = 0; row < t->rowCount(); ++row)
        out << t->item(row, col)->text();
    return out;
}

// Selects the rows of the history in `rows`.
void select(QTableWidget *t, std::initializer_list<int> rows)
{
    // The Select flag below adds to what is chosen, so without this a row left from an earlier
    // step, or chosen by the window itself, would stay in the selection.
    t->clearSelection();
    for (int row : rows)
        t->selectionModel()->select(t->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Each test drives a window over a small book that init() fills anew: three sites, of which only
// the hotel has versions. With the hotel shown, row 0 of the history is Written (day 2), row 1 is
// Saved (day 1) and row 2 is Read (day 0); the row numbers in the tests rest on this. Dialogs go
// to one shared recorder, so a test puts its answers there before the click that asks and reads
// what was said afterwards.
class SitesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so at the end of the run the book is closed before the folder holding
    // its file is removed.
    std::unique_ptr<SiteBook> m_book;
    test::ScriptedDialogs m_dialogs;
    // Zone 3 is on in what was read and off in what was written, so from the earlier to the later
    // version the change reads "так → ні".
    QByteArray m_read = configuration(true);
    QByteArray m_written = configuration(false);

private slots:
    // Runs before each test and before each row of a data-driven test, so no row sees what another
    // has put in the book.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_book = std::make_unique<SiteBook>(m_dir->filePath("sites.sqlite"));
        QVERIFY(m_book->open());
        // The recorder outlives the tests. Dialogs left from an earlier one would upset the checks
        // that exactly one, or none, was shown.
        m_dialogs.shown.clear();
        Site a;
        a.name = QStringLiteral("Готель Дніпро");
        a.address = QStringLiteral("Київ, Хрещатик 1");
        a.model = 8;
        Site b;
        b.name = QStringLiteral("Школа №5");
        b.customer = QStringLiteral("ГУ МВС");
        Site c;
        c.name = QStringLiteral("Аптека");
        // Only the hotel's id is kept, since record() below adds versions to it alone; the other
        // two sites show what an empty history looks like.
        const qint64 id = m_book->addSite(a).value();
        m_book->addSite(b);
        m_book->addSite(c);
        // A fixed start in UTC, so the order of the versions comes from the day offsets and not
        // from the clock or the time zone.
        const QDateTime t0(QDate(2026, 3, 1), QTime(14, 5), Qt::UTC);
        const auto record = [&](VersionKind kind, const QByteArray &bytes, int day) {
            NewVersion v;
            v.kind = kind;
            v.document = bytes;
            v.engineer = QStringLiteral("Петро");
            v.when = t0.addDays(day);
            QVERIFY(m_book->record(id, v));
        };
        record(VersionKind::Read, m_read, 0);
        record(VersionKind::Written, m_written, 2);
        // Recorded last but dated between the other two. A history in order of recording would put
        // it at the top; in order of time it comes in the middle.
        record(VersionKind::Saved, "<document/>", 1);
    }

    void searchesAndShowsTheHistoryNewestFirst()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        // Sorted by name: the pharmacy was added last and comes first.
        QCOMPARE(column(w.sites(), 0), (QStringList{"Аптека", "Готель Дніпро", "Школа №5"}));
        // Matches the address "Хрещатик 1" in another case. SQLite's own LIKE ignores case for
        // ASCII letters only, so Cyrillic needs more than that.
        w.search()->setText(QStringLiteral("ХРЕЩ"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Готель Дніпро"});
        // Nobody clicked the hotel: the search that leaves it alone in the list also brings up its
        // history.
        QCOMPARE(column(w.history(), 1),
                 (QStringList{versionKindText(VersionKind::Written, Language::UA),
                              versionKindText(VersionKind::Saved, Language::UA),
                              versionKindText(VersionKind::Read, Language::UA)}));
        QCOMPARE(column(w.history(), 2), (QStringList{"Петро", "Петро", "Петро"}));
        // Found by the customer, "ГУ МВС". The school has no versions, so the hotel's rows must go
        // from the history rather than stay under another site.
        w.search()->setText(QStringLiteral("мвс"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Школа №5"});
        QCOMPARE(w.history()->rowCount(), 0);
        // With no site found there is none to save notes for, so the field is disabled too.
        w.search()->setText(QStringLiteral("Одеса"));
        QCOMPARE(w.sites()->rowCount(), 0);
        QCOMPARE(w.history()->rowCount(), 0);
        QVERIFY(!w.notes()->isEnabled());
    }

    void opensAndComparesVersions()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        QByteArray opened;
        // Takes the place of the editor: the window hands over the version's bytes, which must
        // equal what was recorded.
        w.openVersion = [&](const QByteArray &b) { opened = b; };
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        select(w.history(), {2});
        click(w, bookTexts::openButton);
        QCOMPARE(opened, m_read);
        // The later against the earlier, whichever way they were chosen.
        select(w.history(), {0, 2});
        click(w, bookTexts::compareButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("report"));
        QVERIFY2(m_dialogs.shown.back().text.contains(QStringLiteral("ЗОНА 3: On: так → ні")),
                 qPrintable(m_dialogs.shown.back().text));
        // A single version has nothing to be compared with, so the window asks for two instead of
        // giving a report.
        select(w.history(), {0});
        click(w, bookTexts::compareButton);
        QCOMPARE(m_dialogs.shown.back().text, bookTexts::chooseTwo(Language::UA));
    }

    // One version against what the editor would write over it, in the
    // comparison window; without an editor or one version chosen, a word.
    void comparesAVersionWithTheEditor_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("editorModel"); // 0: no editor open
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        // The text for a comparison without differences, taken from the code that writes the lists
        // so that the two can't drift apart.
        const QString noChanges = changeListText(ConfigurationComparison{}, Language::UA);
        // The stored version comes first and the editor second: Written has zone 3 off and the
        // editor holds m_read with it on, hence "ні → так".
        QTest::newRow("the newest version") << QList<int>{0} << 8 << "report" << "ЗОНА 3: On: ні → так";
        QTest::newRow("the oldest, the same") << QList<int>{2} << 8 << "report" << noChanges;
        // The editor keeps the factory configuration of model 16 while the version is of model 8;
        // the report must name the other model.
        QTest::newRow("another model") << QList<int>{0} << 16 << "report" << "Olvec-16";
        QTest::newRow("no editor") << QList<int>{0} << 0 << "message" << bookTexts::noEditor(Language::UA);
        QTest::newRow("two versions") << QList<int>{0, 2} << 8 << "message" << bookTexts::chooseOne(Language::UA);
        QTest::newRow("none") << QList<int>{} << 8 << "message" << bookTexts::chooseOne(Language::UA);
    }
    void comparesAVersionWithTheEditor()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, editorModel);
        QFETCH(QString, kind);
        QFETCH(QString, says);
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        // Owned here; the window gets a bare pointer through the callback below. Model 0 leaves it
        // null, which is how the window learns that no editor is open.
        std::unique_ptr<Configuration> editor = editorModel ? newConfiguration(editorModel, Language::UA) : nullptr;
        // The fixture is a model 8 document, so it goes only into an editor of that model.
        if (editor && editorModel == 8)
            QVERIFY(importDocument(*editor, m_read, ImportCaller::UserFile).ok);
        w.editorConfiguration = [&] { return editor.get(); };
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        // Starts from nothing chosen, whatever the search has selected, so that the row "none"
        // really clicks without a version.
        w.history()->clearSelection();
        for (int row : rows)
            w.history()->selectionModel()->select(w.history()->model()->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        click(w, bookTexts::compareEditorButton);
        QCOMPARE(m_dialogs.shown.size(), size_t(1));
        const auto &shown = m_dialogs.shown.back();
        QCOMPARE(shown.kind, kind);
        QVERIFY2(shown.text.contains(says), qPrintable(shown.text));
        // The checks below are for the report; a plain message has no such heading. Past this
        // point `rows` holds exactly one row, so front() is valid.
        if (kind != QLatin1String("report"))
            return;
        QCOMPARE(shown.caption, bookTexts::editorComparisonTitle(Language::UA));
        const QString when = w.history()->item(rows.front(), 0)->text();
        // The report opens with a heading that names the version by its time as the history shows
        // it; the changes start on the next line.
        QVERIFY2(shown.text.startsWith(bookTexts::editorComparisonHeading(Language::UA).arg(when) + u'\n'),
                 qPrintable(shown.text));
    }

    void pinsAndUnpins()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        // The label is still empty, so the click must end in an error and no pin.
        select(w.history(), {2});
        click(w, bookTexts::pinButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(m_dialogs.shown.back().text, bookTexts::labelEmpty(Language::UA));
        QTest::keyClicks(w.pinLabel(), QStringLiteral("commissioning"));
        select(w.history(), {2});
        click(w, bookTexts::pinButton);
        QCOMPARE(column(w.history(), 5), (QStringList{"", "", "commissioning"}));
        // The first cell of a history row carries the version's id in Qt::UserRole, which leads
        // from the row on screen to the record in the book.
        const qint64 id = w.history()->item(2, 0)->data(Qt::UserRole).toLongLong();
        QCOMPARE(m_book->version(id)->pin, QStringLiteral("commissioning"));
        // A pin protects its version: the book refuses to remove it. The unpinning below also
        // depends on the version still being there.
        QVERIFY(!m_book->removeVersion(id));
        select(w.history(), {2});
        click(w, bookTexts::unpinButton);
        QCOMPARE(column(w.history(), 5), (QStringList{"", "", ""}));
        // Asked of the book as well as the table, since an emptied cell alone would not show that
        // the pin was lifted in storage.
        QVERIFY(!m_book->version(id)->pinned);
    }

    void editsNotesAndExports()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        w.notes()->setPlainText(QStringLiteral("Ключ у вахтера.\nКод хвіртки 1234."));
        click(w, bookTexts::saveNotesButton);
        QCOMPARE(m_book->siteNamed(QStringLiteral("Готель Дніпро"))->notes,
                 QStringLiteral("Ключ у вахтера.\nКод хвіртки 1234."));
        // This word stands only in the notes just saved, so finding the hotel by it shows that the
        // search covers notes and sees the new text.
        w.search()->setText(QStringLiteral("хвіртки"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Готель Дніпро"});

        // Nothing has made this folder yet; the export has to create it.
        const QString folder = m_dir->filePath("export");
        w.chooseFolder = [&] { return folder; };
        click(w, bookTexts::exportButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("information"));
        // One file for each of the three versions and one more.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        // The version must come out byte for byte. If no name matches, value(0) gives an empty
        // string and the comparison fails, where indexing an empty list would be undefined.
        QCOMPARE(test::bytesOf(QDir(folder).filePath(QDir(folder).entryList({"*_read.xml"}).value(0))), m_read);
        // Not over an export that is there.
        click(w, bookTexts::exportButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        // No folder chosen: nothing.
        w.chooseFolder = [] { return QString(); };
        // Counted before the click, because the last dialog is still the error from above and
        // looking at it could not show that nothing new was said.
        const size_t shown = m_dialogs.shown.size();
        click(w, bookTexts::exportButton);
        QCOMPARE(m_dialogs.shown.size(), shown);
    }

    // Another technician saved the notes since the window showed them: the
    // person is asked, and what they answer is what the book keeps.
    void notesChangedMeanwhileAreAskedAbout_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("mine replace theirs") << true;
        QTest::newRow("theirs stay") << false;
    }
    void notesChangedMeanwhileAreAskedAbout()
    {
        QFETCH(bool, overwrite);
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        {
            // A second connection to the same file plays the other technician. It changes the
            // notes after the window has shown them, and the inner scope closes it before the
            // window saves.
            SiteBook theirs(m_book->path());
            QVERIFY(theirs.open());
            Site s = theirs.siteNamed(QStringLiteral("Готель Дніпро")).value();
            s.notes = QStringLiteral("Ключ у замовника.");
            QVERIFY(theirs.updateSite(s));
        }
        w.notes()->setPlainText(QStringLiteral("Ключ у вахтера."));
        // The scripted reply to the one question: true puts the window's text over theirs, false
        // keeps theirs.
        m_dialogs.answers = {overwrite};
        click(w, bookTexts::saveNotesButton);
        QCOMPARE(m_dialogs.shown.size(), size_t(1));
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("question"));
        // The question names the site and who changed it. Both connections belong to the same user
        // here, so m_book->user() is the other technician's name too.
        QVERIFY2(m_dialogs.shown.back().text.startsWith(
                     bookTexts::changedMeanwhile(Language::UA).arg(QStringLiteral("Готель Дніпро"), m_book->user())),
                 qPrintable(m_dialogs.shown.back().text));
        const QString kept = overwrite ? QStringLiteral("Ключ у вахтера.") : QStringLiteral("Ключ у замовника.");
        QCOMPARE(m_book->siteNamed(QStringLiteral("Готель Дніпро"))->notes, kept);
        // The field follows the book whichever way the person answered: after "false" their text
        // replaces the one typed here.
        QCOMPARE(w.notes()->toPlainText(), kept);
        // Saved again with nothing changed meanwhile: no question.
        const size_t shown = m_dialogs.shown.size();
        // The window must now take the notes it has just settled as its starting point; if it
        // still held the ones first shown, this save would ask again.
        w.notes()->setPlainText(QStringLiteral("Код хвіртки 1234."));
        click(w, bookTexts::saveNotesButton);
        QCOMPARE(m_dialogs.shown.size(), shown);
        QCOMPARE(m_book->siteNamed(QStringLiteral("Готель Дніпро"))->notes, QStringLiteral("Код хвіртки 1234."));
    }

    // A team's book opened once its server is back: the local copies of a
    // write made while it was away are sent, said, and not sent again.
    void localCopiesGoToTheTeamBookWhenItOpens()
    {
        // Without a server to work on the test is skipped, not failed.
        if (test::PostgresServer::adminAddress().isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        const QString server = test::PostgresServer::newDatabase();
        // Must come before the first use of the default path: QStandardPaths gives separate
        // folders in test mode, and the file at that path is deleted below.
        QStandardPaths::setTestModeEnabled(true);
        // Runs on each way out, including the early return of a failed check. The file is removed
        // while test mode is still on; in the other order defaultPath() would be asked outside it.
        const auto restored = qScopeGuard([&] {
            QFile::remove(SiteBook::defaultPath());
            QStandardPaths::setTestModeEnabled(false);
            test::PostgresServer::dropDatabase(server);
        });
        // Copies left by a run that was cut short would be sent as well and spoil the count of
        // two.
        QFile::remove(SiteBook::defaultPath());
        // Local copies are filed under the server's shown location, so keeping them here and
        // looking for them at the end must use the same string.
        const QString shown = SiteBook(server).shownLocation();
        {
            SiteBook local(SiteBook::defaultPath());
            QVERIFY(local.open());
            NewVersion before, written;
            before.kind = VersionKind::BeforeWrite;
            before.document = m_read;
            written.kind = VersionKind::Written;
            written.document = m_written;
            // Given in the order they arose, before and then written; the team's history, newest
            // first, must therefore have Written at index 0.
            QVERIFY(local.keepUnshared(shown, QStringLiteral("Готель Дніпро"), {before, written}));
        }
        // Each round makes a new main window, so only the books carry anything over: the first
        // sends the two copies and says so, the second finds none and is silent.
        for (int opening = 0; opening < 2; ++opening) {
            test::FakeVolumes volumes;
            MainWindow main(m_dir->filePath("OlvecVORNE.ini"), &m_dialogs, &volumes);
            main.setSiteBookPath(server);
            m_dialogs.shown.clear();
            main.findChild<QAction *>(QStringLiteral("NSites"))->trigger();
            QVERIFY(main.sitesWindow() && main.sitesWindow()->isVisible());
            if (opening == 0) {
                QCOMPARE(m_dialogs.shown.size(), size_t(1));
                QCOMPARE(m_dialogs.shown.back().text, bookTexts::copiesSent(Language::UA).arg(2));
            } else {
                QVERIFY(m_dialogs.shown.empty());
            }
        }
        SiteBook team(server);
        QVERIFY(team.open());
        // The database was new and had no sites, so the hotel found here came with the copies, by
        // its name.
        const auto history = team.history(team.siteNamed(QStringLiteral("Готель Дніпро")).value().id);
        QCOMPARE(history.size(), size_t(2));
        QCOMPARE(team.document(history[0].id).value(), m_written);
        SiteBook local(SiteBook::defaultPath());
        QVERIFY(local.open());
        QVERIFY(local.unshared(shown).empty());
    }

    // From the main window's menu: the book's window, and a version opened
    // in a new editor of its model, unmodified, saving asking for a file.
    void openedFromTheMainWindow()
    {
        test::FakeVolumes volumes;
        MainWindow main(m_dir->filePath("OlvecVORNE.ini"), &m_dialogs, &volumes);
        // The same file that m_book has open, so the main window works on the versions recorded by
        // init().
        main.setSiteBookPath(m_book->path());
        main.show();
        auto *item = main.findChild<QAction *>(QStringLiteral("NSites"));
        QVERIFY(item);
        // The ampersand only marks the shortcut letter and is no part of the caption.
        QCOMPARE(item->text().remove(u'&'), QStringLiteral("Об'єкти..."));
        item->trigger();
        SitesWindow *w = main.sitesWindow();
        QVERIFY(w && w->isVisible());
        w->search()->setText(QStringLiteral("Дніпро"));
        select(w->history(), {0});
        click(*w, bookTexts::openButton);
        EditorWindow *editor = main.newestEditor();
        QVERIFY(editor);
        QCOMPARE(editor->configuration().modelSize(), 8);
        // Goes through import and export again, and must give the stored bytes back unchanged.
        QCOMPARE(exportDocument(editor->configuration()), m_written);
        // Opening a version asks and warns about nothing. The condition inside the message keeps
        // back() off an empty list when the message is built although the check holds.
        QVERIFY2(m_dialogs.shown.empty(), qPrintable(m_dialogs.shown.empty() ? QString() : m_dialogs.shown.back().text));
    }

    // The engineer typed in the Sites window is the program's setting, and
    // an editor's panel write goes into the book with it; the version is
    // compared with that editor.
    void engineerAndTransfersFromTheMainWindow()
    {
        test::FakeVolumes volumes;
        const QString stick = m_dir->filePath("stick");
        QVERIFY(QDir().mkpath(stick));
        // What the panel holds before the write; it must turn up in the book as the BeforeWrite
        // version.
        QVERIFY(test::put(stick + "/CONFIG.XML", m_written));
        volumes.add(stick, true, QStringLiteral("PANEL"));
        const QString settings = m_dir->filePath("OlvecVORNE.ini");
        {
            // The inner scope ends this main window, so the second one below can know the engineer
            // only from the settings file they share.
            MainWindow main(settings, &m_dialogs, &volumes);
            main.setSiteBookPath(m_book->path());
            main.setBackupFolder(m_dir->filePath("panel-backups"));
            main.show();
            main.showSites();
            SitesWindow *w = main.sitesWindow();
            QVERIFY(w);
            QCOMPARE(w->engineer()->text(), QString());
            w->engineer()->setText(QStringLiteral("Олена Коваль"));
            // setText() does not emit editingFinished, which a person's Enter or leaving the field
            // would, so it is sent by hand.
            emit w->engineer()->editingFinished();
        }
        QCOMPARE(AppSettings(settings).readEngineer(), QStringLiteral("Олена Коваль"));

        MainWindow main(settings, &m_dialogs, &volumes);
        main.setSiteBookPath(m_book->path());
        main.show();
        main.showSites();
        QCOMPARE(main.sitesWindow()->engineer()->text(), QStringLiteral("Олена Коваль"));
        main.sitesWindow()->search()->setText(QStringLiteral("Дніпро"));
        // The three versions from init(): the starting point for the five expected after the
        // write.
        QCOMPARE(main.sitesWindow()->history()->rowCount(), 3);
        main.OlvecVorne(8);
        EditorWindow *editor = main.newestEditor();
        QVERIFY(editor);
        // The fixture's versions carry no fingerprints: the hotel is picked.
        m_dialogs.answers = {true};
        // The place in the list of sites sorted by name: 0 is "Аптека", 1 is "Готель Дніпро", 2 is
        // "Школа №5".
        m_dialogs.choices = {1};
        m_dialogs.inputs = {QStringLiteral("заміна плати")};
        // One write makes two versions, the panel's old file and then the new one, so the history
        // goes from 3 rows to 5.
        editor->toolbar().writeToDevice();
        QCOMPARE(m_dialogs.unansweredQuestions, 0);
        // The window open beside shows the new versions at once.
        QCOMPARE(main.sitesWindow()->history()->rowCount(), 5);
        const qint64 hotel = m_book->siteNamed(QStringLiteral("Готель Дніпро"))->id;
        const auto h = m_book->history(hotel);
        QCOMPARE(h.size(), size_t(5));
        QCOMPARE(h[0].kind, VersionKind::Written);
        QCOMPARE(h[1].kind, VersionKind::BeforeWrite);
        QCOMPARE(m_book->document(h[1].id).value(), m_written);
        QCOMPARE(m_book->document(h[0].id).value(), exportDocument(editor->configuration()));
        // Both versions of a transfer carry the engineer from the settings and the reason typed
        // once.
        for (int i : {0, 1}) {
            QCOMPARE(h[size_t(i)].engineer, QStringLiteral("Олена Коваль"));
            QCOMPARE(h[size_t(i)].reason, QStringLiteral("заміна плати"));
        }
        // The version written against the editor that wrote it.
        m_dialogs.shown.clear();
        SitesWindow *w = main.sitesWindow();
        w->search()->setText(QStringLiteral("Дніпро"));
        select(w->history(), {0});
        click(*w, bookTexts::compareEditorButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("report"));
        // The heading with the version's time comes first, so only the end is compared with the
        // text for no differences.
        QVERIFY2(m_dialogs.shown.back().text.endsWith(changeListText(ConfigurationComparison{}, Language::UA)),
                 qPrintable(m_dialogs.shown.back().text));
    }

    // The first opening makes the book and takes the old backup folder in,
    // once; the folder is left as it is.
    void newBookTakesTheOldBackupsIn()
    {
        const QString backups = m_dir->filePath("panel-backups");
        QDir().mkpath(backups);
        // The name carries a time and a model but no site.
        QVERIFY(test::put(backups + "/2026-03-01_14-05-09_Olvec-8.xml", m_written));
        // The second round opens the book made by the first. Taking the folder in again would give
        // two versions where one is expected.
        for (int round = 0; round < 2; ++round) {
            test::FakeVolumes volumes;
            MainWindow main(m_dir->filePath("OlvecVORNE.ini"), &m_dialogs, &volumes);
            main.setSiteBookPath(m_dir->filePath("new.sqlite"));
            main.setBackupFolder(backups);
            main.showSites();
            QVERIFY(main.sitesWindow());
        }
        SiteBook book(m_dir->filePath("new.sqlite"));
        QVERIFY(book.open());
        // Versions that belong to no site are found under site id 0, and the old backups go there.
        QCOMPARE(book.history(0).size(), size_t(1));
        QCOMPARE(book.document(book.history(0)[0].id).value(), m_written);
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
        QVERIFY(m_dialogs.shown.empty());
    }

    // A book that cannot be opened: said, no window.
    void damagedBookIsSaid()
    {
        test::FakeVolumes volumes;
        MainWindow main(m_dir->filePath("OlvecVORNE.ini"), &m_dialogs, &volumes);
        // A file is there, but it is no SQLite database, so this is a failed opening and not a new
        // book.
        QVERIFY(test::put(m_dir->filePath("other.sqlite"), "not a book"));
        main.setSiteBookPath(m_dir->filePath("other.sqlite"));
        main.showSites();
        QVERIFY(!main.sitesWindow());
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(m_dialogs.shown.back().text,
                 bookTexts::notABook(Language::UA).arg(QDir::toNativeSeparators(m_dir->filePath("other.sqlite"))));
        // The failed opening must leave the file as it was, neither replaced nor turned into an
        // empty book.
        QCOMPARE(test::bytesOf(m_dir->filePath("other.sqlite")), QByteArray("not a book"));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc is included after it because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SitesWindowTest)
#include "SitesWindowTest.moc"
