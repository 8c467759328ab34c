// The panel's transfers in the site book: each kind with its exact bytes,
// who and why; the panel recognised by its file; a full disk or a locked
// book refusing the record with the book's own words.
#include "bookkeeping/TransferRecording.h"

#include "bookkeeping/BookRecording.h"
#include "document/Exporter.h"

#include "analysis/ConfigurationFingerprint.h"
#include "book/BookTexts.h"
#include "bookkeeping/TransferTexts.h"

#include "support/BenchSupport.h"
#include "support/FileBytes.h"
#include "support/TinyFilesystem.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

// Checks that a panel transfer recorded in a site book comes back with its exact bytes, and that a
// panel can later be matched to its site from its file alone. The tests write through
// recordTransfer, which answers with an empty string on success and the book's message on refusal,
// then read back through history, document or recognisePanel. They share no state, since each one
// opens books of its own in a temporary folder. The metatype declaration lets VersionKind be a
// column of test data.
Q_DECLARE_METATYPE(olvec::VersionKind)

namespace {

// The folder is a macro joined to the slash by literal concatenation, so the build has to define
// it as a string literal.
QByteArray dataFile(const QString &name)
{
    return test::bytesOf(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/") + name);
}

// The document as another program lays it out: no indentation, Windows
// line ends.
QByteArray relaidOut(QByteArray doc)
{
    doc.replace('\t', "");
    // Windows line ends are reduced to a bare \n first; otherwise the next step would turn \r\n
    // into \r\r\n.
    doc.replace("\r\n", "\n");
    doc.replace("\n", "\r\n");
    return doc;
}

// The document with its first zone renamed.
QByteArray renamed(QByteArray doc)
{
    // The 6 is the length of the tag, so the X becomes the first character of the name: <name>A
    // turns into <name>XA. The document must contain the tag, because a failed search gives -1 and
    // the X would land at offset 5. Applied twice it gives a third document, different from both
    // others.
    const qsizetype at = doc.indexOf("<name>") + 6;
    return doc.insert(at, "X");
}

// Adds a new site rather than looking one up, and returns its id, or 0 when the book refuses it.
qint64 siteNamed(SiteBook &book, const QString &name)
{
    Site s;
    s.name = name;
    return book.addSite(s).value_or(0);
}

} // namespace

class TransferRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void eachTransferKeepsItsBytes_data()
    {
        QTest::addColumn<VersionKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("engineer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("model");
        QTest::newRow("read, 4 zones, nothing typed")
            << VersionKind::Read << "new-4.xml" << QString() << QString() << 4;
        // Both texts are exactly at their limits and must be accepted. The letters take two bytes
        // each in UTF-8, so a limit counted in bytes instead of characters would fail this row.
        QTest::newRow("before a write, 8 zones, the longest texts")
            << VersionKind::BeforeWrite << "new-8.xml" << QString(SiteBook::maxEngineer, u'І')
            << QString(SiteBook::maxReason, u'ї') << 8;
        QTest::newRow("written, 16 zones") << VersionKind::Written << "new-16.xml" << QStringLiteral("Іван Петренко")
                                           << QStringLiteral("Річне обслуговування") << 16;
        QTest::newRow("read, Cyrillic names")
            << VersionKind::Read << "cyrillic_names.xml" << QStringLiteral("Ivan") << QStringLiteral("a call-out") << 8;
    }
    void eachTransferKeepsItsBytes()
    {
        QFETCH(VersionKind, kind);
        QFETCH(QString, file);
        QFETCH(QString, engineer);
        QFETCH(QString, reason);
        QFETCH(int, model);
        QTemporaryDir tmp;
        // No language is passed here because this test expects no message text; the tests that
        // compare messages open their book in English.
        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")));
        QVERIFY(book.open());
        const qint64 site = siteNamed(book, QStringLiteral("Готель «Дніпро»"));
        const QByteArray bytes = dataFile(file);
        // With an empty input the byte comparison at the end could pass without proving anything.
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(recordTransfer(book, {site, engineer, reason}, kind, bytes), QString());

        const auto history = book.history(site);
        QCOMPARE(history.size(), size_t(1));
        const Version &v = history.front();
        QCOMPARE(v.kind, kind);
        QCOMPARE(v.engineer, engineer);
        QCOMPARE(v.reason, reason);
        // The model is not handed to recordTransfer, so it has to come from the bytes: new-4.xml
        // must give 4.
        QCOMPARE(v.model, model);
        QCOMPARE(v.fingerprint, configurationFingerprint(bytes));
        QCOMPARE(book.document(v.id).value(), bytes);
    }

    // One character over: refused with the field's limit, nothing recorded.
    void textsOverTheirLimitAreRefused_data()
    {
        QTest::addColumn<QString>("engineer");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        // Only one field is over its limit in each row, so the message can name just that field.
        // Together with the longest texts above, this fixes the limit as inclusive.
        QTest::newRow("engineer") << QString(SiteBook::maxEngineer + 1, u'x') << QString()
                                  << bookTexts::fieldEngineer(Language::EN) << SiteBook::maxEngineer;
        QTest::newRow("reason") << QString() << QString(SiteBook::maxReason + 1, u'x')
                                << bookTexts::fieldReason(Language::EN) << SiteBook::maxReason;
    }
    void textsOverTheirLimitAreRefused()
    {
        QFETCH(QString, engineer);
        QFETCH(QString, reason);
        QFETCH(QString, field);
        QFETCH(int, limit);
        QTemporaryDir tmp;
        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")), Language::EN);
        QVERIFY(book.open());
        const qint64 site = siteNamed(book, QStringLiteral("A"));
        QCOMPARE(recordTransfer(book, {site, engineer, reason}, VersionKind::BeforeWrite, dataFile("new-8.xml")),
                 bookTexts::tooLong(Language::EN).arg(field).arg(limit));
        // The site itself stays in the book; only the version was refused.
        QVERIFY(book.history(site).empty());
    }

    // The site whose latest panel version is the panel's file, whatever its
    // layout; not one whose panel has changed since, nor for a changed file.
    void recognisesThePanelByItsFile_data()
    {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QString>("site"); // empty: none
        const QByteArray doc = dataFile("new-8.xml");
        QTest::newRow("the file as written") << doc << "Готель";
        // Only tabs and line ends differ, so the bytes do not match the recorded file but its
        // configuration does.
        QTest::newRow("another layout") << relaidOut(doc) << "Готель";
        QTest::newRow("one value changed") << renamed(doc) << QString();
        // This file is in the school's history, but a later read replaced it as the latest
        // version, so it must not match.
        QTest::newRow("another site's older version") << dataFile("new-16.xml") << QString();
        QTest::newRow("no configuration") << QByteArray("<log/>") << QString();
    }
    void recognisesThePanelByItsFile()
    {
        QFETCH(QByteArray, panel);
        QFETCH(QString, site);
        QTemporaryDir tmp;
        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")), Language::EN);
        QVERIFY(book.open());
        const qint64 hotel = siteNamed(book, QStringLiteral("Готель"));
        const qint64 school = siteNamed(book, QStringLiteral("Школа"));
        const QByteArray doc = dataFile("new-8.xml");
        QCOMPARE(
            recordTransfer(book, {hotel, QStringLiteral("Іван"), {}}, VersionKind::BeforeWrite, dataFile("new-4.xml")),
            QString());
        // Recorded second, this is the hotel's latest version; the 4-zone file before it shows
        // that the newest one decides.
        QCOMPARE(recordTransfer(book, {hotel, QStringLiteral("Іван"), {}}, VersionKind::Written, doc), QString());
        // The school's panel held the 16-zone file once, and has another now.
        QCOMPARE(recordTransfer(book, {school, {}, {}}, VersionKind::Read, dataFile("new-16.xml")), QString());
        // Renamed twice, the name starts with XX. The row with one changed value starts with a
        // single X, so it matches neither this version nor the hotel's.
        QCOMPARE(recordTransfer(book, {school, {}, {}}, VersionKind::Read, renamed(renamed(doc))), QString());

        const PanelRecognition r = recognisePanel(book, panel, Language::EN);
        // A null string equals an empty one in this comparison, so finding no site matches the
        // empty column.
        QCOMPARE(r.found ? r.found->site.name : QString(), site);
        if (site.isEmpty()) {
            QVERIFY(r.description.isEmpty());
            return;
        }
        const Version &latest = r.found->latest;
        QCOMPARE(latest.kind, VersionKind::Written);
        // The expected text is the site's name, then the kind, the local time to the minute and
        // the engineer, separated by commas. The time is taken from the recorded version, so the
        // test does not depend on the clock.
        QCOMPARE(r.description,
                 transferTexts::siteAndVersion(Language::EN)
                     .arg(site, versionKindText(VersionKind::Written, Language::EN) + QStringLiteral(", ")
                                    + latest.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                    + QStringLiteral(", Іван")));
    }

    // The panel's file recognised by the book's copy of the same bytes, and
    // by reading it where the book holds the configuration in another
    // layout only: the same site, fingerprint and model either way.
    void sameRecognitionWithOrWithoutTheBooksCopy_data()
    {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QString>("site"); // empty: none
        for (const char *file : {"new-4.xml", "new-8.xml", "new-16.xml", "cyrillic_names.xml", "five_connections.xml"})
            QTest::newRow(file) << dataFile(QString::fromLatin1(file)) << "Готель";
        QTest::newRow("the largest configuration") << exportDocument(*bench::largest()) << "Готель";
        // The tab is what makes this row usable: relaidOut restores \r\n line ends to what they
        // were, so without a tab both layouts would be equal and the check below would fail.
        QTest::newRow("no configuration") << QByteArray("<log>\r\n\t<entry/>\r\n</log>\r\n") << QString();
    }
    void sameRecognitionWithOrWithoutTheBooksCopy()
    {
        QFETCH(QByteArray, panel);
        QFETCH(QString, site);
        QTemporaryDir tmp;
        SiteBook same(tmp.filePath(QStringLiteral("same.sqlite")), Language::EN);
        SiteBook other(tmp.filePath(QStringLiteral("other.sqlite")), Language::EN);
        QVERIFY(same.open() && other.open());
        // Recording succeeds even in the row without a configuration; such a file is kept but
        // never recognised.
        QCOMPARE(recordTransfer(same, {siteNamed(same, QStringLiteral("Готель")), {}, {}}, VersionKind::Written, panel),
                 QString());
        // If the layouts were equal, the second book would hold the same bytes too and the case of
        // reading the file would go untested.
        QVERIFY(relaidOut(panel) != panel);
        QCOMPARE(recordTransfer(other, {siteNamed(other, QStringLiteral("Готель")), {}, {}}, VersionKind::Written,
                                relaidOut(panel)),
                 QString());

        int model = 0;
        // Computed straight from the bytes, without a book, as the reference for both books.
        const QString read = configurationFingerprint(panel, nullptr, &model);
        for (SiteBook *book : {&same, &other}) {
            const PanelRecognition r = recognisePanel(*book, panel, Language::EN);
            QCOMPARE(r.found ? r.found->site.name : QString(), site);
            QCOMPARE(r.panelFile.fingerprint, read);
            // Without a fingerprint the expected model is 0, whatever the call above left in its
            // variable.
            QCOMPARE(r.panelFile.model, read.isEmpty() ? 0 : model);
            // Starts at -1, a value no row expects, so a call that leaves it untouched is noticed
            // even where the model is 0.
            int known = -1;
            QCOMPARE(documentFingerprint(*book, panel, &known), read);
            QCOMPARE(known, r.panelFile.model);
        }
    }

    // The book's word for a file of exactly its bytes is taken without
    // reading the file; for the same configuration in another layout the
    // file is read.
    void theBooksFingerprintOfTheSameBytesIsTaken()
    {
        QTemporaryDir tmp;
        SiteBook book(tmp.filePath(QStringLiteral("sites.sqlite")), Language::EN);
        QVERIFY(book.open());
        const QByteArray doc = dataFile("new-8.xml");
        NewVersion v = bookVersion(VersionKind::Written, doc);
        const QString read = v.fingerprint;
        // Deliberately wrong values: the file's true model is 8. If they come back from
        // recognisePanel, they can only have come from the book.
        v.fingerprint = QStringLiteral("0000-1111-2222-3333");
        v.model = 4;
        QVERIFY(book.record(siteNamed(book, QStringLiteral("Готель")), v));

        const PanelRecognition same = recognisePanel(book, doc, Language::EN);
        QCOMPARE(same.panelFile.fingerprint, v.fingerprint);
        QCOMPARE(same.panelFile.model, 4);
        QCOMPARE(same.found ? same.found->site.name : QString(), QStringLiteral("Готель"));
        const PanelRecognition laidOut = recognisePanel(book, relaidOut(doc), Language::EN);
        QCOMPARE(laidOut.panelFile.fingerprint, read);
        QCOMPARE(laidOut.panelFile.model, 8);
        // Reading the file gives the true fingerprint, which differs from the made-up one stored
        // for the site, so nothing matches.
        QVERIFY(!laidOut.found);
    }

    // The disk fills up: the record fails saying so, and the book holds
    // what it held; once there is room again it records.
    void fullDiskRefusesTheRecord()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath(QStringLiteral("small"));
        // Declared after the temporary folder and before the book: locals are destroyed in
        // reverse, so the book goes first, then the disk, then the folder they lie in.
        test::TinyFilesystem disk(folder, 512);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        SiteBook book(folder + QStringLiteral("/sites.sqlite"), Language::EN);
        QVERIFY(book.open());
        const qint64 site = siteNamed(book, QStringLiteral("A"));
        const QByteArray doc = dataFile("new-16.xml");
        // Recorded while there is room, so that the later count shows an earlier version surviving
        // the failure.
        QCOMPARE(recordTransfer(book, {site, {}, {}}, VersionKind::Read, doc), QString());
        QVERIFY(disk.fill() > 0);
        const QString why = recordTransfer(book, {site, {}, {}}, VersionKind::BeforeWrite, renamed(doc));
        // Only the words before the first parenthesis are compared; what follows may vary.
        QVERIFY2(why.startsWith(bookTexts::diskFull(Language::EN).section(u'(', 0, 0)), qPrintable(why));
        QCOMPARE(book.history(site).size(), size_t(1));
        QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
        QCOMPARE(recordTransfer(book, {site, {}, {}}, VersionKind::BeforeWrite, renamed(doc)), QString());
        // The first version and the retry; the refused attempt left nothing behind.
        QCOMPARE(book.history(site).size(), size_t(2));
    }

    // Another program holds the book for writing: the record waits its
    // bounded time and then says so.
    void lockedBookRefusesTheRecord()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("sites.sqlite"));
        SiteBook book(path, Language::EN, 200);
        QVERIFY(book.open());
        // The site has to be added before the other connection takes the lock, since adding it is
        // a write as well.
        const qint64 site = siteNamed(book, QStringLiteral("A"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first
            // change.
            QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QCOMPARE(recordTransfer(book, {site, {}, {}}, VersionKind::BeforeWrite, dataFile("new-8.xml")),
                     bookTexts::locked(Language::EN).arg(QDir::toNativeSeparators(path)).arg(1));
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
            q.finish();
            other.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection left when it is removed, hence the
        // inner block that ends their lives first.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY(book.history(site).empty());
    }
};

QTEST_GUILESS_MAIN(TransferRecordingTest)
#include "TransferRecordingTest.moc"
