// The hand-over pack from the editor with the site book the program holds:
// the site the configuration is recognised as, confirmed, or one picked
// from the book's list, or none; its history and modification records in
// the pack beside what it held before.

#include "MainWindow.h"

#include "analysis/ConfigurationFingerprint.h"
#include "book/ModificationRecords.h"
#include "book/SiteBook.h"
#include "bookkeeping/ModificationRecording.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/EditorWindow.h"
#include "model/Configuration.h"
#include "report/HandoverTexts.h"
#include "support/BookVersions.h"
#include "support/FakeVolumes.h"
#include "support/FileBytes.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace olvec;

namespace {

// Filled, with its records' items gone: the records cannot be read.
enum class Book { None, Damaged, Empty, Filled, ItemsGone };

// A factory document for model 8 as exported bytes. The zone number counts from one and 0 switches
// none off: documentWith(3) clears CHECK of the zone at index 2, documentWith(0) is the plain new
// configuration.
QByteArray documentWith(int zoneOff)
{
    auto c = newConfiguration(8, Language::UA);
    if (zoneOff)
        c->mtZone.editAt(zoneOff - 1, [](Zone &z) { z.CHECK = false; });
    return exportDocument(*c);
}

// A record of the change from `before` to `after`, its first item passed
// with `note` when one is given.
bool addRecord(SiteBook &book, qint64 site, const QByteArray &before, const QByteArray &after, const QString &reason,
               const QString &note = {})
{
    // The retest list is made from the site and both documents, and the record is then built upon
    // it, so the list has to come first.
    const RetestList list = siteRetestList(book, site, before, after, Language::UA);
    ModificationRecord r = modificationRecordOf(site, list, before, after, Language::UA);
    r.engineer = QStringLiteral("Петро Коваль");
    r.reason = reason;
    ModificationRecords records(book);
    // The record must be in the book before its results: setResults needs the id that add returns,
    // and an empty id ends the function with false.
    const auto id = records.add(r);
    if (!id)
        return false;
    return note.isEmpty()
           || records.setResults(*id, {{1, RetestResult::Passed, note, QDateTime::currentDateTimeUtc()}});
}

// The model is 8 to match the documents and the editor used throughout this test.
Site siteNamed(const QString &name)
{
    Site s;
    s.name = name;
    s.model = 8;
    return s;
}

// "Готель": zone 3 off, then the new configuration written, with one
// record of it filled in. "Школа": zone 5 off, read, with two records.
bool fill(const QString &path)
{
    SiteBook book(path);
    // Each step runs only if the one before it succeeded: no open book, no hotel; no hotel, no
    // school. The single check of the school below therefore covers all three steps.
    const auto hotel = book.open() ? book.addSite(siteNamed(QStringLiteral("Готель"))) : std::nullopt;
    const auto school = hotel ? book.addSite(siteNamed(QStringLiteral("Школа"))) : std::nullopt;
    if (!school)
        return false;
    // The same configuration a new model 8 editor opens with. Only the hotel gets it as a version,
    // which is why an unedited editor is recognised as the hotel and not as the school, though the
    // school's records mention it too.
    const QByteArray now = documentWith(0);
    const QByteArray hotelBefore = documentWith(3);
    const QByteArray schoolBefore = documentWith(5);
    // Times lie in the past and in order: the hotel's first version is two days old and its
    // second, at t plus one day, is one day old.
    const QDateTime t = QDateTime::currentDateTimeUtc().addDays(-2);
    // The first failure stops the chain and is returned. The order of the two school records
    // matters: the first added is expected as record-001.pdf and the second as record-002.pdf.
    return book.record(*hotel,
                       test::bookVersion(VersionKind::Read, hotelBefore, configurationFingerprint(hotelBefore), t))
           && book.record(*hotel,
                          test::bookVersion(VersionKind::Written, now, configurationFingerprint(now), t.addDays(1)))
           && book.record(*school,
                          test::bookVersion(VersionKind::Read, schoolBefore, configurationFingerprint(schoolBefore), t))
           && addRecord(book, *hotel, hotelBefore, now, QStringLiteral("зона 3 знову в роботі"),
                        QStringLiteral("siren after 12 s"))
           && addRecord(book, *school, schoolBefore, now, QStringLiteral("перша зміна"))
           && addRecord(book, *school, now, schoolBefore, QStringLiteral("друга зміна"));
}

// Breaks a filled book in one place: the sites and versions stay readable, but the table with the
// records' items is gone. It uses a database connection of its own, apart from the one SiteBook
// uses.
bool dropItems(const QString &path)
{
    // The result is kept outside the block because the connection object must be destroyed before
    // removeDatabase. Removing a connection that is still held makes Qt warn that it is in use.
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("items"));
        db.setDatabaseName(path);
        done = db.open() && QSqlQuery(db).exec(QStringLiteral("DROP TABLE modification_items"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("items"));
    return done;
}

} // namespace

// One table-driven test. Each row fixes the state of the book, whether the configuration was
// edited, and the scripted replies; it then names the boxes expected and the files' contents that
// follow from them.
class HandoverSiteTest : public QObject {
    Q_OBJECT
private slots:
    // Keeps whatever the program stores under the standard paths out of the real user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void siteOfThePack_data()
    {
        // The Book value travels as an int and is compared through int(Book::...) in the test, so
        // the enum needs no registration with the meta-type system.
        QTest::addColumn<int>("book");
        QTest::addColumn<bool>("edited");         // the editor's configuration no version of the book
        QTest::addColumn<QList<bool>>("answers"); // the codes, then whether the site recognised is the one
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QStringList>("boxes");   // after the folder's dialog
        QTest::addColumn<QString>("site");        // whose history the pack holds; empty: none
        QTest::addColumn<QStringList>("reasons"); // of its records, in the order of their files

        const QString hotel = QStringLiteral("Готель");
        const QString school = QStringLiteral("Школа");
        const QStringList hotelRecords{QStringLiteral("зона 3 знову в роботі")};
        const QStringList schoolRecords{QStringLiteral("перша зміна"), QStringLiteral("друга зміна")};
        // Saves the cast in the rows below, which mostly use the filled book.
        const auto filled = int(Book::Filled);
        // The replies are used in order: false refuses the codes, true confirms the site. The last
        // box, the information, needs no reply.
        QTest::newRow("recognised, confirmed")
            << filled << false << QList<bool>{false, true} << QList<int>{}
            << QStringList{"question", "question", "information"} << hotel << hotelRecords;
        QTest::newRow("recognised, confirmed, with the codes")
            << filled << false << QList<bool>{true, true} << QList<int>{}
            << QStringList{"question", "question", "information"} << hotel << hotelRecords;
        // Declining the recognised site leads to the list. Choice 1 is the second entry, the
        // school, so its two records are expected though the configuration was recognised as the
        // hotel.
        QTest::newRow("recognised, declined, the last site picked")
            << filled << false << QList<bool>{false, false} << QList<int>{1}
            << QStringList{"question", "question", "choice", "information"} << school << schoolRecords;
        // A choice of -1 stands for leaving the list without picking. The pack is still written,
        // only without history and records.
        QTest::newRow("recognised, declined, none picked")
            << filled << false << QList<bool>{false, false} << QList<int>{-1}
            << QStringList{"question", "question", "choice", "information"} << QString() << QStringList();
        // With no recognised site there is nothing to confirm: one answer for the codes, then the
        // list straight away.
        QTest::newRow("not recognised, the first site picked")
            << filled << true << QList<bool>{false} << QList<int>{0} << QStringList{"question", "choice", "information"}
            << hotel << hotelRecords;
        QTest::newRow("not recognised, the last site picked")
            << filled << true << QList<bool>{false} << QList<int>{1} << QStringList{"question", "choice", "information"}
            << school << schoolRecords;
        QTest::newRow("not recognised, none picked")
            << filled << true << QList<bool>{false} << QList<int>{-1}
            << QStringList{"question", "choice", "information"} << QString() << QStringList();
        // With no sites in the book there is nothing to recognise or pick, so neither the question
        // nor the list appears. The outcome is the same as with no book at all.
        QTest::newRow("a book without sites") << int(Book::Empty) << false << QList<bool>{false} << QList<int>{}
                                              << QStringList{"question", "information"} << QString() << QStringList();
        QTest::newRow("no book") << int(Book::None) << false << QList<bool>{false} << QList<int>{}
                                 << QStringList{"question", "information"} << QString() << QStringList();
        // Said, and no pack: the person asked for the site's records.
        QTest::newRow("the site's records cannot be read")
            << int(Book::ItemsGone) << false << QList<bool>{false, true} << QList<int>{}
            << QStringList{"question", "question", "error"} << QString() << QStringList();
        // Here the error is shown and the pack is written all the same, without a site. This
        // differs from the row above, where the site had already been confirmed and the error ends
        // the hand-over.
        QTest::newRow("a book that cannot be opened")
            << int(Book::Damaged) << false << QList<bool>{false} << QList<int>{}
            << QStringList{"question", "error", "information"} << QString() << QStringList();
    }
    // After the folder and the codes, the site; the pack names each of its
    // files, the history's and the records' among them, in its index.
    void siteOfThePack()
    {
        QFETCH(int, book);
        QFETCH(bool, edited);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, boxes);
        QFETCH(QString, site);
        QFETCH(QStringList, reasons);

        QTemporaryDir dir;
        const QString bookPath = dir.filePath(QStringLiteral("sites.sqlite"));
        // ItemsGone starts as a filled book too, and its table is dropped afterwards. For
        // Book::None no branch applies and no file is made.
        if (book == int(Book::Filled) || book == int(Book::ItemsGone))
            QVERIFY(fill(bookPath));
        if (book == int(Book::ItemsGone))
            QVERIFY(dropItems(bookPath));
        else if (book == int(Book::Empty))
            QVERIFY(SiteBook(bookPath).open());
        else if (book == int(Book::Damaged))
            QVERIFY(test::put(bookPath, "not a database, not a book"));

        test::ScriptedDialogs dialogs;
        test::FakeVolumes volumes;
        // The book's path is set before the window is shown and the editor opened, so both work
        // with the book prepared above.
        MainWindow window(dir.filePath(QStringLiteral("OlvecVORNE.ini")), &dialogs, &volumes);
        window.setSiteBookPath(bookPath);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OlvecVorne(8);
        EditorWindow *e = window.newestEditor();
        QVERIFY(e);
        // Checks what the rows rest on: a fresh editor has the very configuration recorded as the
        // hotel's second version.
        QCOMPARE(configurationFingerprint(e->configuration()), configurationFingerprint(documentWith(0)));
        // Index 7 is zone 8. The book's versions have zone 3, zone 5 or none switched off, so this
        // fingerprint matches none of them.
        if (edited)
            e->configuration().mtZone.editAt(7, [](Zone &z) { z.CHECK = false; });

        // Only the name is scripted; the folder does not exist yet. The check in the ItemsGone
        // case, that it is still missing, relies on this.
        const QString folder = dir.filePath(QStringLiteral("pack"));
        dialogs.saveNames = {folder};
        dialogs.answers.assign(answers.begin(), answers.end());
        dialogs.choices.assign(choices.begin(), choices.end());
        e->handoverAction()->trigger();

        QStringList shown;
        for (const auto &b : dialogs.shown)
            shown << b.kind;
        QCOMPARE(shown, boxes);
        QCOMPARE(dialogs.unansweredQuestions, 0);
        // Leftover replies would mean a step was skipped. Together with the count of unanswered
        // questions this makes the script match exactly, neither too short nor too long.
        QVERIFY(dialogs.answers.empty() && dialogs.choices.empty());
        const auto title = handoverTexts::title(Language::UA);
        // The questions of today first, as they were.
        QCOMPARE(dialogs.shown[0].text, handoverTexts::askCodes(Language::UA));
        // Covers the boxes between the first and the last, which are checked on their own. With
        // two boxes the body does not run; with four it looks at indexes 1 and 2. Adding to i, and
        // not subtracting from the unsigned size, rules out a wrap below zero.
        for (size_t i = 1; i + 1 < dialogs.shown.size(); ++i) {
            const auto &b = dialogs.shown[i];
            if (b.kind == QLatin1String("question"))
                QCOMPARE(b.text, handoverTexts::siteRecognised(Language::UA).arg(QStringLiteral("Готель")));
            if (b.kind == QLatin1String("choice")) {
                QCOMPARE(b.text, handoverTexts::chooseSite(Language::UA));
                // The list is in the order Готель, Школа, and this is what gives the choices 0 and
                // 1 in the rows their meaning.
                QCOMPARE(b.items, (QStringList{"Готель", "Школа"}));
            }
            if (b.kind != QLatin1String("error"))
                QCOMPARE(b.caption, title);
        }
        if (book == int(Book::ItemsGone)) {
            QCOMPARE(dialogs.shown.back().caption, title);
            // The message has to name the table that could not be read, so the cause can be told
            // from the box.
            QVERIFY2(dialogs.shown.back().text.contains(QStringLiteral("modification_items")),
                     qPrintable(dialogs.shown.back().text));
            // Nothing may be left behind when the records cannot be read, not even an empty
            // folder.
            QVERIFY(!QFileInfo::exists(folder));
            e->allowDiscard();
            return;
        }
        QCOMPARE(dialogs.shown.back().text, handoverTexts::written(Language::UA).arg(folder));

        // The files each pack has, whatever the site. Codes, history and records are added below
        // only when the row's answers lead to them, and the full listing is compared, so an extra
        // file fails the test as well.
        QStringList expected{"configuration.xml", "index.txt", "matrix.csv", "matrix.pdf", "report.pdf"};
        if (answers.first())
            expected << QStringLiteral("codes.txt");
        if (!site.isEmpty())
            expected << QStringLiteral("history.json");
        // Record files are numbered from 001: the arguments ask for three places, base ten, filled
        // with zeros, so i = 2 gives record-002.pdf.
        for (int i = 1; i <= reasons.size(); ++i)
            expected << QStringLiteral("record-%1.pdf").arg(i, 3, 10, QLatin1Char('0'));
        // The listing comes back sorted by name, so the expected names must be sorted too.
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);

        const QString fingerprint = configurationFingerprint(e->configuration());
        // The index must name the other files but not itself. Looking for two spaces before a name
        // and a line break after it makes sure the name stands whole at the end of its line, and
        // not as part of another one.
        const QString index = QString::fromUtf8(test::bytesOf(folder + QStringLiteral("/index.txt")));
        QVERIFY2(index.contains(fingerprint), qPrintable(index));
        for (const QString &f : expected)
            if (f != QLatin1String("index.txt"))
                QVERIFY2(index.contains(QStringLiteral("  ") + f + u'\n'), qPrintable(f));

        // No book made where there was none.
        if (edited)
            dialogs.saveAnswers = {Dialogs::SaveAnswer::Discard};
        // An edited configuration makes closing ask about saving, hence the scripted Discard
        // above. The book is looked for only after the close, so a file created as late as that
        // would be noticed.
        window.close();
        QCOMPARE(QFileInfo::exists(bookPath), book != int(Book::None));

        if (site.isEmpty())
            return;
        const QJsonObject history =
            QJsonDocument::fromJson(test::bytesOf(folder + QStringLiteral("/history.json"))).object();
        QCOMPARE(history[QStringLiteral("site")].toObject()[QStringLiteral("name")].toString(), site);
        // As laid down by fill: the hotel has a version read and a version written, the school
        // only one read.
        QCOMPARE(history[QStringLiteral("versions")].toArray().size(), site == QStringLiteral("Готель") ? 2 : 1);
        // Oldest first, each on paper as the record's window prints it,
        // every page naming the configuration the change left.
        for (int i = 0; i < reasons.size(); ++i) {
            // The loop counts from zero and the files from one: reasons[0] must be found in
            // record-001.pdf.
            const QStringList pages =
                test::pdfPages(folder + QStringLiteral("/record-%1.pdf").arg(i + 1, 3, 10, QLatin1Char('0')));
            QVERIFY(!pages.isEmpty());
            // The pages are joined by a form feed, so the reason, the site and the note may stand
            // on any page of the record.
            const QString text = pages.join(u'\f');
            QVERIFY2(text.contains(reasons[i]), qPrintable(text));
            QVERIFY2(text.contains(site), qPrintable(text));
            // Only the hotel's record was given a note for its first item; the school's records
            // have none to look for.
            if (i == 0 && site == QStringLiteral("Готель"))
                QVERIFY2(text.contains(QStringLiteral("siren after 12 s")), qPrintable(text));
        }
        // The hotel's change ended in the plain configuration, so its fingerprint is expected.
        // Here the pages are checked one at a time, since a joined text would hide a page that
        // lacks it.
        if (site == QStringLiteral("Готель"))
            for (const QString &page : test::pdfPages(folder + QStringLiteral("/record-001.pdf")))
                QVERIFY2(page.contains(QStringLiteral("Відбиток ") + configurationFingerprint(documentWith(0))),
                         qPrintable(page));
    }
};

QTEST_MAIN(HandoverSiteTest)
#include "HandoverSiteTest.moc"
