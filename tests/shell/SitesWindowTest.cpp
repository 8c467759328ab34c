// The Sites window on a real book, driven offscreen as a person would:
// search, history, open, compare, pin, notes, export.
#include "MainWindow.h"
#include "SitesWindow.h"

#include "book/BookTexts.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "editor/EditorWindow.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"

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

QByteArray configuration(bool zone3)
{
    auto c = newConfiguration(8, Language::UA);
    c->mtZone.editAt(2, [zone3](Zone &z) { z.CHECK = zone3; });
    return exportDocument(*c);
}

void click(QWidget &w, const Tr &caption)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == caption(Language::UA)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable("no button " + caption(Language::UA)));
}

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
    t->clearSelection();
    for (int row : rows)
        t->selectionModel()->select(t->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class SitesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SiteBook> m_book;
    test::ScriptedDialogs m_dialogs;
    QByteArray m_read = configuration(true);
    QByteArray m_written = configuration(false);

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_book = std::make_unique<SiteBook>(m_dir->filePath("sites.sqlite"));
        QVERIFY(m_book->open());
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
        const qint64 id = m_book->addSite(a).value();
        m_book->addSite(b);
        m_book->addSite(c);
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
        record(VersionKind::Saved, "<document/>", 1);
    }

    void searchesAndShowsTheHistoryNewestFirst()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        QCOMPARE(column(w.sites(), 0), (QStringList{"Аптека", "Готель Дніпро", "Школа №5"}));
        w.search()->setText(QStringLiteral("ХРЕЩ"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Готель Дніпро"});
        QCOMPARE(column(w.history(), 1),
                 (QStringList{versionKindText(VersionKind::Written, Language::UA),
                              versionKindText(VersionKind::Saved, Language::UA),
                              versionKindText(VersionKind::Read, Language::UA)}));
        QCOMPARE(column(w.history(), 2), (QStringList{"Петро", "Петро", "Петро"}));
        w.search()->setText(QStringLiteral("мвс"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Школа №5"});
        QCOMPARE(w.history()->rowCount(), 0);
        w.search()->setText(QStringLiteral("Одеса"));
        QCOMPARE(w.sites()->rowCount(), 0);
        QCOMPARE(w.history()->rowCount(), 0);
        QVERIFY(!w.notes()->isEnabled());
    }

    void opensAndComparesVersions()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        QByteArray opened;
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
        select(w.history(), {0});
        click(w, bookTexts::compareButton);
        QCOMPARE(m_dialogs.shown.back().text, bookTexts::chooseTwo(Language::UA));
    }

    void pinsAndUnpins()
    {
        SitesWindow w(*m_book, m_dialogs, Language::UA);
        w.show();
        w.search()->setText(QStringLiteral("Дніпро"));
        select(w.history(), {2});
        click(w, bookTexts::pinButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(m_dialogs.shown.back().text, bookTexts::labelEmpty(Language::UA));
        QTest::keyClicks(w.pinLabel(), QStringLiteral("commissioning"));
        select(w.history(), {2});
        click(w, bookTexts::pinButton);
        QCOMPARE(column(w.history(), 5), (QStringList{"", "", "commissioning"}));
        const qint64 id = w.history()->item(2, 0)->data(Qt::UserRole).toLongLong();
        QCOMPARE(m_book->version(id)->pin, QStringLiteral("commissioning"));
        QVERIFY(!m_book->removeVersion(id));
        select(w.history(), {2});
        click(w, bookTexts::unpinButton);
        QCOMPARE(column(w.history(), 5), (QStringList{"", "", ""}));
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
        w.search()->setText(QStringLiteral("хвіртки"));
        QCOMPARE(column(w.sites(), 0), QStringList{"Готель Дніпро"});

        const QString folder = m_dir->filePath("export");
        w.chooseFolder = [&] { return folder; };
        click(w, bookTexts::exportButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("information"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        QCOMPARE(test::bytesOf(QDir(folder).filePath(QDir(folder).entryList({"*_read.xml"}).value(0))), m_read);
        // Not over an export that is there.
        click(w, bookTexts::exportButton);
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
        // No folder chosen: nothing.
        w.chooseFolder = [] { return QString(); };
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
            SiteBook theirs(m_book->path());
            QVERIFY(theirs.open());
            Site s = theirs.siteNamed(QStringLiteral("Готель Дніпро")).value();
            s.notes = QStringLiteral("Ключ у замовника.");
            QVERIFY(theirs.updateSite(s));
        }
        w.notes()->setPlainText(QStringLiteral("Ключ у вахтера."));
        m_dialogs.answers = {overwrite};
        click(w, bookTexts::saveNotesButton);
        QCOMPARE(m_dialogs.shown.size(), size_t(1));
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("question"));
        QVERIFY2(m_dialogs.shown.back().text.startsWith(
                     bookTexts::changedMeanwhile(Language::UA).arg(QStringLiteral("Готель Дніпро"), m_book->user())),
                 qPrintable(m_dialogs.shown.back().text));
        const QString kept = overwrite ? QStringLiteral("Ключ у вахтера.") : QStringLiteral("Ключ у замовника.");
        QCOMPARE(m_book->siteNamed(QStringLiteral("Готель Дніпро"))->notes, kept);
        QCOMPARE(w.notes()->toPlainText(), kept);
        // Saved again with nothing changed meanwhile: no question.
        const size_t shown = m_dialogs.shown.size();
        w.notes()->setPlainText(QStringLiteral("Код хвіртки 1234."));
        click(w, bookTexts::saveNotesButton);
        QCOMPARE(m_dialogs.shown.size(), shown);
        QCOMPARE(m_book->siteNamed(QStringLiteral("Готель Дніпро"))->notes, QStringLiteral("Код хвіртки 1234."));
    }

    // A team's book opened once its server is back: the local copies of a
    // write made while it was away are sent, said, and not sent again.
    void localCopiesGoToTheTeamBookWhenItOpens()
    {
        if (test::PostgresServer::adminAddress().isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        const QString server = test::PostgresServer::newDatabase();
        QStandardPaths::setTestModeEnabled(true);
        const auto restored = qScopeGuard([&] {
            QFile::remove(SiteBook::defaultPath());
            QStandardPaths::setTestModeEnabled(false);
            test::PostgresServer::dropDatabase(server);
        });
        QFile::remove(SiteBook::defaultPath());
        const QString shown = SiteBook(server).shownLocation();
        {
            SiteBook local(SiteBook::defaultPath());
            QVERIFY(local.open());
            NewVersion before, written;
            before.kind = VersionKind::BeforeWrite;
            before.document = m_read;
            written.kind = VersionKind::Written;
            written.document = m_written;
            QVERIFY(local.keepUnshared(shown, QStringLiteral("Готель Дніпро"), {before, written}));
        }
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
        main.setSiteBookPath(m_book->path());
        main.show();
        auto *item = main.findChild<QAction *>(QStringLiteral("NSites"));
        QVERIFY(item);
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
        QCOMPARE(exportDocument(editor->configuration()), m_written);
        QVERIFY2(m_dialogs.shown.empty(), qPrintable(m_dialogs.shown.empty() ? QString() : m_dialogs.shown.back().text));
    }

    // The first opening makes the book and takes the old backup folder in,
    // once; the folder is left as it is.
    void newBookTakesTheOldBackupsIn()
    {
        const QString backups = m_dir->filePath("panel-backups");
        QDir().mkpath(backups);
        QVERIFY(test::put(backups + "/2026-03-01_14-05-09_Olvec-8.xml", m_written));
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
        QVERIFY(test::put(m_dir->filePath("other.sqlite"), "not a book"));
        main.setSiteBookPath(m_dir->filePath("other.sqlite"));
        main.showSites();
        QVERIFY(!main.sitesWindow());
        QCOMPARE(m_dialogs.shown.back().kind, QStringLiteral("error"));
        QCOMPARE(m_dialogs.shown.back().text,
                 bookTexts::notABook(Language::UA).arg(QDir::toNativeSeparators(m_dir->filePath("other.sqlite"))));
        QCOMPARE(test::bytesOf(m_dir->filePath("other.sqlite")), QByteArray("not a book"));
    }
};

QTEST_MAIN(SitesWindowTest)
#include "SitesWindowTest.moc"
