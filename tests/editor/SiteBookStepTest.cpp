// The panel's transfers in the program go into the site book: after the
// transfer's own questions the person confirms the recognised site, picks
// or makes one, or goes on without; the write's copy is in the book before
// anything reaches the panel, and a failure to record it stops the write.
#include "editor/logic/SiteBookStep.h"

#include "book/BookTexts.h"
#include "bookkeeping/TransferTexts.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/logic/ToolbarLogic.h"
#include "model/Configuration.h"

#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/TinyFilesystem.h"
#include "support/WithoutPermissionOverride.h"
#include "support/Zone3Document.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace txt = transferTexts;

namespace {

constexpr auto lang = Language::EN;
// A name outside ASCII, so the later comparisons with a version's engineer also show that such
// text comes back from the book unchanged.
const QString engineer = QStringLiteral("Іван Петренко");

// Scripted dialogs that note what the editor holds when a question or a
// choice shows.
class WatchingDialogs : public test::ScriptedDialogs {
public:
    // Called by question and choice only, not by text inputs, so a counter in it skips the name
    // and reason boxes. Left empty, nothing happens.
    std::function<void()> onAsk;
    bool question(const QString &t, const QString &c) override
    {
        // The hook runs before the scripted answer is returned, so it sees the state the person
        // would see, and may still change the surroundings before the transfer goes on.
        if (onAsk)
            onAsk();
        return ScriptedDialogs::question(t, c);
    }
    int choice(const QString &t, const QStringList &items, const QString &c) override
    {
        if (onAsk)
            onAsk();
        return ScriptedDialogs::choice(t, items, c);
    }
};

// An 8-zone editor, a panel's stick holding `panel`, and a book with two
// sites, "Hotel" and "School", at `bookPath` (or in a folder of the test's).
struct Transfer {
    // Declared first because the paths below are built from it, and members are initialised in
    // declaration order. It is also destroyed last, after whatever still uses files in the folder.
    QTemporaryDir tmp;
    std::unique_ptr<Configuration> c = newConfiguration(8, lang);
    WatchingDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes;
    // Built from the four members above, which therefore have to stay declared before it.
    ToolbarLogic logic{*c, dialogs, progress, volumes};
    QString root = tmp.filePath(QStringLiteral("stick"));
    QString file = root + QStringLiteral("/CONFIG.XML");
    QString bookPath;
    // Both ids stay 0 until makeBook has run, and makeBook also treats 0 as the sign of a failed
    // insert.
    qint64 hotel = 0;
    qint64 school = 0;
    // Set by the markUnmodified hook and not reset here, so within one test it tells only about
    // the first transfer that marks the editor.
    bool unmodified = false;
    QStringList status;
    // Kept beside the logic it is attached to, so a test can still change the step's settings, as
    // the location test does after construction.
    std::shared_ptr<SiteBookStep> step;

    // Prepares the stick and attaches the step, but doesn't create the book. A test calls makeBook
    // for a usable one, or leaves the path empty or puts a damaged file there first.
    explicit Transfer(const QByteArray &panel, const QString &book = {})
        : bookPath(book.isEmpty() ? tmp.filePath(QStringLiteral("sites.sqlite")) : book)
    {
        logic.setBackupFolder(tmp.filePath(QStringLiteral("panel-backups")));
        logic.markUnmodified = [this] { unmodified = true; };
        logic.showOutcome = [this](const QString &s) { status << s; };
        QDir().mkpath(root);
        volumes.add(root, true, QStringLiteral("PANEL"));
        put(file, panel);
        step = std::make_shared<SiteBookStep>(dialogs, *c, bookPath);
        step->engineer = [] { return engineer; };
        // In the locked-book test the lock is held until the write has returned, so waiting can't
        // succeed there. A short wait keeps that test quick.
        step->lockWaitMs = 200;
        SiteBookStep::attach(logic, step);
    }
    // Makes the book with its two sites.
    bool makeBook()
    {
        // Works on whatever bookPath holds at the moment, so a test can change the path and call
        // this again for a second book. The ids then belong to the newer book. The connection is
        // local and ends with the method.
        SiteBook b(bookPath, lang);
        if (!b.open())
            return false;
        Site s;
        s.name = QStringLiteral("Hotel");
        hotel = b.addSite(s).value_or(0);
        s.name = QStringLiteral("School");
        school = b.addSite(s).value_or(0);
        return hotel && school;
    }
    // Reads through a connection of its own, so it sees what was really stored. A book that
    // doesn't open gives an empty list, just like a site without versions; a test that must tell
    // these apart opens the book itself.
    std::vector<Version> history(qint64 site) const
    {
        SiteBook b(bookPath, lang);
        return b.open() ? b.history(site) : std::vector<Version>{};
    }
    // An empty result stands both for a book that doesn't open and for a version without a
    // document.
    QByteArray document(qint64 version) const
    {
        SiteBook b(bookPath, lang);
        return b.open() ? b.document(version).value_or(QByteArray()) : QByteArray();
    }
    // The boxes in the order they appeared, so one comparison checks which were shown, how many
    // and in what sequence.
    QStringList kinds() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown)
            out << s.kind;
        return out;
    }
    // A folder that was never created lists as empty, so no backup at all counts as 0 files.
    QStringList backups() const { return QDir(logic.backupFolder()).entryList(QDir::Files); }
};

// The factory configuration with zone 3 switched off, as a panel holds it.
QByteArray panelWithZone3Off()
{
    return test::zone3Document(false, 8, lang);
}

} // namespace

// Each test builds its own Transfer, so books, sticks and backups aren't shared between tests.
// Answers are queued before the transfer starts, because readFromDevice and writeToDevice go
// through all their boxes before they return. The checks then compare the boxes shown, the panel's
// file, the backup folder and the book.
class SiteBookStepTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode redirects the standard locations, so code that asks for one doesn't reach the
    // user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A book chosen after the editor opened takes its transfers; the one
    // of then is left as it was.
    void readGoesIntoTheBookChosenSince()
    {
        Transfer t(panelWithZone3Off());
        QVERIFY(t.makeBook());
        const QString first = t.bookPath;
        // The step was constructed with the first path. From here bookPath names the second book,
        // and makeBook replaces both site ids with those of that book.
        t.bookPath = t.tmp.filePath(QStringLiteral("chosen.sqlite"));
        QVERIFY(t.makeBook());
        // Returns the path as it is when the step asks, not a copy taken now.
        t.step->location = [&t] { return t.bookPath; };
        t.dialogs.choices.push_back(1);
        t.dialogs.inputs.push_back(QStringLiteral("moved"));
        t.logic.readFromDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.history(t.school).size(), size_t(1));
        QCOMPARE(t.history(t.school).front().reason, QStringLiteral("moved"));
        // Opened and verified here instead of through history(), where a book that fails to open
        // would pass as one without versions.
        SiteBook old(first, lang);
        QVERIFY(old.open());
        for (const Site &s : old.sites())
            QVERIFY(old.history(s.id).empty());
    }

    // What the person answers after a read, and where the read goes.
    void readGoesIntoTheChosenSite_data()
    {
        QTest::addColumn<bool>("known");          // the panel's file is Hotel's latest version
        QTest::addColumn<QList<bool>>("answers"); // the recognised site's question
        QTest::addColumn<QList<int>>("choices");  // the list of sites: Hotel, School, a new site
        QTest::addColumn<QStringList>("typed");   // names, then the reason; "-" cancels
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("site"); // where it is recorded; empty: nowhere
        QTest::addColumn<QString>("reason");
        QTest::newRow("recognised, confirmed")
            << true << QList<bool>{true} << QList<int>{} << QStringList{"yearly service"}
            << QStringList{"question", "textInput"} << "Hotel"
            << "yearly service";
        // Saying no to the recognised site leads to the list, where index 1 is School. The empty
        // reason is a valid answer and is recorded as empty.
        QTest::newRow("recognised, another picked") << true << QList<bool>{false} << QList<int>{1} << QStringList{""}
                                                    << QStringList{"question", "choice", "textInput"} << "School"
                                                    << "";
        QTest::newRow("unknown, the first site picked")
            << false << QList<bool>{} << QList<int>{0} << QStringList{"a fault"} << QStringList{"choice", "textInput"}
            << "Hotel"
            << "a fault";
        // With two sites in the list, index 2 is the entry after them, a new site. The first text
        // typed is then its name and the second the reason.
        QTest::newRow("unknown, a new site")
            << false << QList<bool>{} << QList<int>{2} << QStringList{"Bank", "commissioning"}
            << QStringList{"choice", "textInput", "textInput"} << "Bank"
            << "commissioning";
        // "School" is refused with an error and the list comes back, which is why index 2 is
        // needed twice. "Bank" is then accepted, and the last, empty text is the reason.
        QTest::newRow("a taken name, then another")
            << false << QList<bool>{} << QList<int>{2, 2} << QStringList{"School", "Bank", ""}
            << QStringList{"choice", "textInput", "error", "choice", "textInput", "textInput"} << "Bank"
            << "";
        // Cancelling the name returns to the list instead of ending the step: index 2, no name,
        // then index 1, and "x" is the reason for School.
        QTest::newRow("the new name cancelled, then a site picked")
            << false << QList<bool>{} << QList<int>{2, 1} << QStringList{"-", "x"}
            << QStringList{"choice", "textInput", "choice", "textInput"} << "School"
            << "x";
        // Index -1 is a cancelled list. The read still reaches the editor, but no version is
        // recorded.
        QTest::newRow("recognised, but gone on without")
            << true << QList<bool>{false} << QList<int>{-1} << QStringList{} << QStringList{"question", "choice"} << ""
            << "";
        // Unlike an empty reason, a cancelled one drops the record, even though a site was already
        // picked.
        QTest::newRow("the reason cancelled")
            << false << QList<bool>{} << QList<int>{0} << QStringList{"-"} << QStringList{"choice", "textInput"} << ""
            << "";
    }
    void readGoesIntoTheChosenSite()
    {
        QFETCH(bool, known);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QString, site);
        QFETCH(QString, reason);
        const QByteArray panel = panelWithZone3Off();
        Transfer t(panel);
        QVERIFY(t.makeBook());
        QString recognised;
        if (known) {
            SiteBook b(t.bookPath, lang);
            QVERIFY(b.open());
            // Storing the panel's exact bytes as Hotel's version is what makes the panel
            // recognisable. The kind is Written, so the count of Read versions below isn't
            // affected.
            QCOMPARE(recordTransfer(b, {t.hotel, {}, {}}, VersionKind::Written, panel), QString());
            // Taken before the transfer, while Hotel's history is still what the step will find
            // when it composes its question.
            recognised = txt::recognised(lang).arg(recognisePanel(b, panel, lang).description);
            QVERIFY2(recognised.contains(QStringLiteral("\"Hotel\" (")), qPrintable(recognised));
        }
        t.dialogs.answers.assign(answers.begin(), answers.end());
        t.dialogs.choices.assign(choices.begin(), choices.end());
        for (const QString &s : typed)
            t.dialogs.inputs.push_back(s == QLatin1String("-") ? std::nullopt : std::optional<QString>(s));
        // The book asks once the editor holds what was read.
        QList<QByteArray> editorWhenAsked;
        // Exports the configuration at each question and choice. Were the book to ask before the
        // read was loaded, the export would still be the factory configuration, with zone 3 on,
        // and differ from the panel's file.
        t.dialogs.onAsk = [&] { editorWhenAsked << exportDocument(*t.c); };

        t.logic.readFromDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.kinds(), boxes);
        // Without this check the loop below would pass when the hook had never run.
        QVERIFY(!editorWhenAsked.isEmpty());
        for (const QByteArray &shown : editorWhenAsked)
            QCOMPARE(shown, panel);
        // Holds for the rows without a record too: the editor matches the panel whether or not the
        // book took the read.
        QVERIFY(t.unmodified);
        SiteBook b(t.bookPath, lang);
        QVERIFY(b.open());
        if (known)
            QCOMPARE(t.dialogs.shown.front().text, recognised);
        // Goes through all sites, so a read stored under the wrong one fails on the name. Where
        // nothing should be recorded, site is empty and the count has to stay 0.
        qint64 reads = 0;
        for (const Site &s : b.sites())
            for (const Version &v : b.history(s.id))
                if (v.kind == VersionKind::Read) {
                    ++reads;
                    QCOMPARE(s.name, site);
                    QCOMPARE(v.engineer, engineer);
                    QCOMPARE(v.reason, reason);
                    QCOMPARE(b.document(v.id).value(), panel);
                    // Bank is made during the transfer and takes the editor's 8 zones. Hotel and
                    // School were added without a model, and recording a read leaves that at 0.
                    QCOMPARE(s.model, s.name == QLatin1String("Bank") ? 8 : 0);
                }
        QCOMPARE(reads, site.isEmpty() ? 0 : 1);
    }

    // After the write's own question: the panel's file, then what was
    // written, into the site, with the backup folder's copy as before.
    void writeRecordsThePanelsFileAndWhatWasWritten()
    {
        // The editor keeps the factory configuration while the panel has zone 3 off, so the copy
        // from before the write and the written one differ and can't be mistaken for each other.
        const QByteArray panel = panelWithZone3Off();
        Transfer t(panel);
        QVERIFY(t.makeBook());
        t.dialogs.answers = {true};
        t.dialogs.choices = {1};
        t.dialogs.inputs = {QStringLiteral("zone 3 back on")};
        t.logic.writeToDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.kinds(), (QStringList{"question", "choice", "textInput"}));
        QCOMPARE(t.dialogs.shown.front().text, QStringLiteral("Such file already exists. Rewriting ?"));
        const QByteArray written = exportDocument(*t.c);
        QCOMPARE(bytesOf(t.file), written);
        QVERIFY(t.unmodified);
        QCOMPARE(t.backups().size(), 1);
        // History lists the newest first: index 0 is what was written, index 1 the panel's file
        // recorded ahead of it.
        const auto h = t.history(t.school);
        QCOMPARE(h.size(), size_t(2));
        QCOMPARE(h[0].kind, VersionKind::Written);
        QCOMPARE(t.document(h[0].id), written);
        QCOMPARE(h[1].kind, VersionKind::BeforeWrite);
        QCOMPARE(t.document(h[1].id), panel);
        for (const Version &v : h) {
            QCOMPARE(v.engineer, engineer);
            QCOMPARE(v.reason, QStringLiteral("zone 3 back on"));
        }

        // The next write recognises the panel as the school's.
        t.dialogs.clear();
        // Changes the record at position 4, so the second write differs from the first. The panel
        // still holds the first one, which is School's latest version and is therefore recognised.
        t.c->mtZone.editAt(4, [](Zone &z) { z.CHECK = false; });
        // The first yes allows the overwrite, the second confirms School. No choice is queued
        // because the list isn't shown.
        t.dialogs.answers = {true, true};
        t.dialogs.inputs = {QString()};
        t.logic.writeToDevice();
        QCOMPARE(t.kinds(), (QStringList{"question", "question", "textInput"}));
        QVERIFY2(t.dialogs.shown[1].text.contains(QStringLiteral("\"School\"")), qPrintable(t.dialogs.shown[1].text));
        // Two versions from each write make four. Index 1 is now the second write's copy of the
        // panel's file, which is exactly what the first write put there.
        QCOMPARE(t.history(t.school).size(), size_t(4));
        QCOMPARE(t.document(t.history(t.school)[1].id), written);
    }

    // No to the write: no question of the book. The book skipped: the
    // write goes ahead as without one, its copy in the backup folder.
    void writeWithoutARecord_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("written");
        // Refusing ends everything at the first box: no backup is made and the editor isn't marked
        // unmodified.
        QTest::newRow("the write refused") << QList<bool>{false} << QList<int>{} << QStringList{"question"} << false;
        QTest::newRow("the site list cancelled")
            << QList<bool>{true} << QList<int>{-1} << QStringList{"question", "choice"} << true;
    }
    void writeWithoutARecord()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, boxes);
        QFETCH(bool, written);
        const QByteArray panel = panelWithZone3Off();
        Transfer t(panel);
        QVERIFY(t.makeBook());
        t.dialogs.answers.assign(answers.begin(), answers.end());
        t.dialogs.choices.assign(choices.begin(), choices.end());
        t.logic.writeToDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.kinds(), boxes);
        // One flag decides the file, the backup and the mark together, since a write that goes
        // ahead does all three and a refused one none.
        QCOMPARE(bytesOf(t.file), written ? exportDocument(*t.c) : panel);
        QCOMPARE(t.backups().size(), written ? 1 : 0);
        QCOMPARE(t.unmodified, written);
        QVERIFY(t.history(t.hotel).empty());
        QVERIFY(t.history(t.school).empty());
    }

    // The copy cannot go into the book: the write stops, saying why, and
    // the panel's file, the backup folder and the editor's mark stay.
    void failedRecordStopsTheWrite_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("disk full") << "full";
        QTest::newRow("book locked") << "locked";
    }
    void failedRecordStopsTheWrite()
    {
        QFETCH(QString, fault);
        const QByteArray panel = panelWithZone3Off();
        // Declared ahead of disk and t, which both use paths inside it, so the folder is removed
        // after them.
        QTemporaryDir small;
        std::unique_ptr<test::TinyFilesystem> disk;
        if (fault == QLatin1String("full")) {
            disk = std::make_unique<test::TinyFilesystem>(small.filePath(QStringLiteral("disk")), 512);
            // Where the small disk can't be set up, only this row is skipped; the locked row still
            // runs.
            if (!disk->mounted())
                QSKIP(qPrintable(disk->why()));
        }
        // Only the book lies on the small disk. The stick and the backup folder stay in the
        // fixture's own folder, so a full disk can hinder nothing but the record.
        Transfer t(panel, disk ? small.filePath(QStringLiteral("disk/sites.sqlite")) : QString());
        QVERIFY(t.makeBook());
        QSqlDatabase other;
        std::unique_ptr<QSqlQuery> hold;
        if (disk) {
            // The disk fills while the person picks the site: the book is open.
            t.dialogs.onAsk = [&, asked = 0]() mutable {
                // The write's own question is call 1 and the site list call 2, so the space runs
                // out after the book was opened and its sites read. QFAIL leaves only the lambda;
                // the test is marked failed, but the transfer continues.
                if (++asked == 2 && disk->fill() <= 0)
                    QFAIL("the disk could not be filled");
            };
        } else {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(t.bookPath);
            QVERIFY(other.open());
            hold = std::make_unique<QSqlQuery>(other);
            // Takes SQLite's write lock at once without changing anything. The step can still read
            // the sites, so the list appears and the failure comes only when the copy is recorded.
            // It has to follow makeBook, which writes to the same file.
            QVERIFY(hold->exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        t.dialogs.answers = {true};
        t.dialogs.choices = {0};
        t.dialogs.inputs = {QString()};
        t.logic.writeToDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.kinds(), (QStringList{"question", "choice", "textInput", "error"}));
        // The disk message is compared only up to its first bracket, the locked one in full with
        // the book's path filled in.
        const QString why = disk ? bookTexts::diskFull(lang).section(u'(', 0, 0)
                                 : bookTexts::locked(lang).arg(QDir::toNativeSeparators(t.bookPath)).arg(1);
        const QString shown = t.dialogs.shown.back().text;
        QVERIFY2(shown.startsWith(why), qPrintable(shown));
        // With an empty argument the text shrinks to its fixed words. The message thus has to
        // begin with the cause and end with the statement that nothing was written.
        QVERIFY2(shown.endsWith(txt::notRecordedNotWritten(lang).arg(QString())), qPrintable(shown));
        QCOMPARE(bytesOf(t.file), panel);
        QVERIFY(t.backups().isEmpty());
        QVERIFY(!t.unmodified);
        QVERIFY(t.status.isEmpty());
        // The query and both uses of the connection have to be gone before removeDatabase, or Qt
        // warns that it is still in use. The rollback frees the book for the check at the end.
        if (hold) {
            QVERIFY(hold->exec(QStringLiteral("ROLLBACK")));
            hold.reset();
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        // Removing the filler gives the disk room again before the book is reopened.
        if (disk)
            QVERIFY(QFile::remove(small.filePath(QStringLiteral("disk/filler"))));
        // Hotel was the site picked, so neither the panel's copy nor a half-finished record may be
        // left there.
        QVERIFY(t.history(t.hotel).empty());
    }

    // A book the transfer cannot use: said once, and the transfer goes on
    // as without one, its copy in the backup folder; the book's file is
    // left as it is. None at all: not a word of it.
    void unusableBookLeavesTheTransfer_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no book") << "none" << false;
        QTest::newRow("damaged") << "damaged" << true;
        QTest::newRow("newer") << "newer" << true;
        QTest::newRow("read-only") << "read-only" << true;
    }
    void unusableBookLeavesTheTransfer()
    {
        QFETCH(QString, book);
        QFETCH(bool, warned);
        const QByteArray panel = panelWithZone3Off();
        Transfer t(panel);
        if (book == QLatin1String("damaged")) {
            // The explicit length 16 keeps the NUL that ends the header, which a plain literal
            // would lose. With the 4080 filler bytes the file has 4096: it begins like a database,
            // but its content can't be read as one.
            QVERIFY(put(t.bookPath, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xa5')));
        } else if (book != QLatin1String("none")) {
            QVERIFY(t.makeBook());
            if (book == QLatin1String("newer")) {
                QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
                raw.setDatabaseName(t.bookPath);
                QVERIFY(raw.open());
                // The temporary query ends with this statement, so no query holds the connection
                // when it is closed and removed below.
                QVERIFY(QSqlQuery(raw).exec(
                    QStringLiteral("UPDATE book_schema SET version = %1").arg(SiteBook::schemaVersion + 1)));
                raw.close();
                raw = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("raw"));
            } else {
                QVERIFY(QFile::setPermissions(t.bookPath, QFile::ReadOwner));
            }
        }
        // Taken after the book was prepared and before the transfer, so any write to the file by
        // the step shows up in the comparison at the end.
        const QByteArray bookBefore = bytesOf(t.bookPath);
        // A user such as root can write to a file despite its permissions. Unless that ability is
        // given up for the rest of the test, the read-only row would prove nothing, so it is
        // skipped.
        test::WithoutPermissionOverride bound;
        if (book == QLatin1String("read-only") && !bound.active())
            QSKIP("file permissions do not bind here");
        // One yes for the overwrite is all that is queued: with an unusable book there is no site
        // to confirm, pick or give a reason for.
        t.dialogs.answers = {true};
        t.logic.writeToDevice();
        QCOMPARE(t.dialogs.unansweredQuestions, 0);
        QCOMPARE(t.kinds(), warned ? QStringList({"question", "warning"}) : QStringList{"question"});
        if (warned)
            QVERIFY2(t.dialogs.shown[1].text.endsWith(txt::withoutBook(lang).arg(QString())),
                     qPrintable(t.dialogs.shown[1].text));
        QCOMPARE(bytesOf(t.file), exportDocument(*t.c));
        // With no record in the book, this backup is the copy that keeps the panel's earlier file.
        QCOMPARE(t.backups().size(), 1);
        QVERIFY(t.unmodified);
        QCOMPARE(bytesOf(t.bookPath), bookBefore);
        // Also shows that a transfer doesn't create a book where there was none.
        QCOMPARE(QFile::exists(t.bookPath), book != QLatin1String("none"));
    }
};

// The dialogs are scripted and no window is made, so a core application is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(SiteBookStepTest)
#include "SiteBookStepTest.moc"
