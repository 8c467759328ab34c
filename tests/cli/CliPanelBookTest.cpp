// panel read and write --site NAME [--reason TEXT] [--engineer NAME]: the
// transfer in the site's history, its copy in the book before anything
// reaches the panel; the options' usage and every refusal's exit status.
#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/CliTool.h"
#include "support/FileBytes.h"
#include "support/TinyFilesystem.h"
#include "support/Zone3Document.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

// The tool with a stick holding the panel's file, a file of the person's to
// write and a book with the sites "Hotel" and "School".
struct Tool : test::CliTool {
    QByteArray panel = test::zone3Document(true);
    QByteArray mine = test::zone3Document(false);

    bool prepare(bool book = true)
    {
        return QDir().mkpath(path("stick")) && put(path("stick/CONFIG.XML"), panel) && put(path("mine.xml"), mine)
               && (!book || (run({"site", "add", "Hotel"}) == 0 && run({"site", "add", "School"}) == 0));
    }
    QString bookPath() const { return data() + QStringLiteral("/sites.sqlite"); }
    std::vector<Version> history(const QString &site) const
    {
        SiteBook b(bookPath());
        const auto s = b.open() ? b.siteNamed(site) : std::nullopt;
        return s ? b.history(s->id) : std::vector<Version>{};
    }
    QByteArray document(qint64 id) const
    {
        SiteBook b(bookPath());
        return b.open() ? b.document(id).value_or(QByteArray()) : QByteArray();
    }
    QStringList backupNames() const { return QDir(backups()).entryList(QDir::Files); }
};

} // namespace

class CliPanelBookTest : public QObject {
    Q_OBJECT
private slots:
    // Each transfer lands in the named site's history, byte for byte, with
    // who and why; the tool says where.
    void transferGoesIntoTheSite_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("kinds"); // newest first
        QTest::addColumn<QString>("engineer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read") << QStringList{"panel", "read", "-o", "copy.xml", "--drive", "stick", "--site", "Hotel"}
                              << QStringList{"read"} << ""
                              << "";
        QTest::newRow("read, who and why")
            << QStringList{"panel",  "read",  "-o",         "copy.xml", "--drive",  "stick",
                           "--site", "Hotel", "--engineer", "Іван",     "--reason", "a call-out"}
            << QStringList{"read"} << "Іван"
            << "a call-out";
        QTest::newRow("write, the longest texts")
            << QStringList{"panel",      "write",
                           "mine.xml",   "--drive",
                           "stick",      "--yes",
                           "--site",     "Hotel",
                           "--engineer", QString(SiteBook::maxEngineer, u'І'),
                           "--reason",   QString(SiteBook::maxReason, u'ї')}
            << QStringList{"written", "before-write"} << QString(SiteBook::maxEngineer, u'І')
            << QString(SiteBook::maxReason, u'ї');
    }
    void transferGoesIntoTheSite()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, kinds);
        QFETCH(QString, engineer);
        QFETCH(QString, reason);
        Tool t;
        QVERIFY(t.prepare());
        QVERIFY2(t.run(args) == 0, t.err.constData());
        QVERIFY2(t.out.endsWith("recorded in the site book: Hotel\n"), t.out.constData());
        const auto h = t.history(QStringLiteral("Hotel"));
        QStringList shown;
        for (const Version &v : h) {
            shown << versionKindKey(v.kind);
            QCOMPARE(v.engineer, engineer);
            QCOMPARE(v.reason, reason);
        }
        QCOMPARE(shown, kinds);
        QVERIFY(t.history(QStringLiteral("School")).empty());
        // The read's copy and the file before a write are the panel's bytes;
        // what was written is the panel's file now.
        QCOMPARE(t.document(h.back().id), t.panel);
        QCOMPARE(t.document(h.front().id), bytesOf(t.path("stick/CONFIG.XML")));
        if (args.at(1) == QLatin1String("write"))
            QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.mine);
    }

    // The book named with --book, else by OLVEC_BOOK, else the local one:
    // the transfer lands in that one and no other.
    void transferGoesIntoTheNamedBook_data()
    {
        QTest::addColumn<QString>("option");      // --book's file, or none
        QTest::addColumn<QString>("environment"); // OLVEC_BOOK's file, or none
        QTest::addColumn<QString>("used");
        QTest::newRow("--book") << "given.sqlite" << "" << "given.sqlite";
        QTest::newRow("OLVEC_BOOK") << "" << "named.sqlite" << "named.sqlite";
        QTest::newRow("--book before OLVEC_BOOK") << "given.sqlite" << "named.sqlite" << "given.sqlite";
    }
    void transferGoesIntoTheNamedBook()
    {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(QString, used);
        for (const QString &command : {QStringLiteral("read"), QStringLiteral("write")}) {
            Tool t;
            QVERIFY(t.prepare(false));
            QCOMPARE(t.run({"site", "add", "Hotel", "--book", t.path(used)}), 0);
            QStringList args = command == QLatin1String("read")
                                   ? QStringList{"panel", "read", "-o", "copy.xml", "--drive", "stick"}
                                   : QStringList{"panel", "write", "mine.xml", "--drive", "stick", "--yes"};
            args << "--site" << "Hotel";
            if (!option.isEmpty())
                args << "--book" << t.path(option);
            if (!environment.isEmpty())
                qputenv("OLVEC_BOOK", t.path(environment).toUtf8());
            const int status = t.run(args);
            qunsetenv("OLVEC_BOOK");
            QVERIFY2(status == 0, t.err.constData());
            QVERIFY2(t.out.endsWith("recorded in the site book: Hotel\n"), t.out.constData());
            SiteBook b(t.path(used));
            QVERIFY(b.open());
            QCOMPARE(b.history(b.siteNamed(QStringLiteral("Hotel"))->id).size(),
                     size_t(command == QLatin1String("read") ? 1 : 2));
            QVERIFY(!QFile::exists(t.bookPath()));
            for (const QString &other : {QStringLiteral("given.sqlite"), QStringLiteral("named.sqlite")})
                if (other != used)
                    QVERIFY(!QFile::exists(t.path(other)));
        }
    }

    // A read whose copy cannot be made is no read taken: nothing recorded.
    void uncopiedReadRecordsNothing()
    {
        Tool t;
        QVERIFY(t.prepare());
        QCOMPARE(t.run({"panel", "read", "-o", t.path("no folder/copy.xml"), "--drive", "stick", "--site", "Hotel"}), 1);
        QVERIFY2(t.err.startsWith("olvec-vorne-cli: " + t.path("no folder/copy.xml").toUtf8() + ": "), t.err.constData());
        QVERIFY(t.history(QStringLiteral("Hotel")).empty());
    }

    // Refused before anything is read or written: the panel's file, the
    // backups and the book stay as they were.
    void refusedBeforeTheTransfer_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such site") << QStringList{"--site", "Bank"}
                                      << bookTexts::noSuchSite(Language::EN).arg("Bank");
        // Not made for the site it cannot hold ("{}" stands for the test's folder).
        QTest::newRow("a book that is not there") << QStringList{"--site", "Hotel", "--book", "{}/missing.sqlite"}
                                                  << bookTexts::noSuchSite(Language::EN).arg("Hotel");
        QTest::newRow("reason too long")
            << QStringList{"--site", "Hotel", "--reason", QString(SiteBook::maxReason + 1, u'x')}
            << bookTexts::tooLong(Language::EN).arg(bookTexts::fieldReason(Language::EN)).arg(SiteBook::maxReason);
        QTest::newRow("engineer too long")
            << QStringList{"--site", "Hotel", "--engineer", QString(SiteBook::maxEngineer + 1, u'x')}
            << bookTexts::tooLong(Language::EN).arg(bookTexts::fieldEngineer(Language::EN)).arg(SiteBook::maxEngineer);
    }
    void refusedBeforeTheTransfer()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        for (const QString &command : {QStringLiteral("read"), QStringLiteral("write")}) {
            Tool t;
            QVERIFY(t.prepare());
            const QStringList args =
                command == QLatin1String("read")
                    ? QStringList{"panel", "read", "-o", "copy.xml", "--drive", "stick"}
                    : QStringList{"panel", "write", "mine.xml", "--drive", "stick", "--yes", "--lang", "EN"};
            QStringList given = options;
            given.replaceInStrings(QStringLiteral("{}"), t.path(QString()));
            QCOMPARE(t.run(args + given), 1);
            QCOMPARE(QString::fromUtf8(t.err), QStringLiteral("olvec-vorne-cli: ") + message + u'\n');
            QVERIFY(!QFile::exists(t.path("missing.sqlite")));
            QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.panel);
            QVERIFY(!QFile::exists(t.path("copy.xml")));
            QVERIFY(t.backupNames().isEmpty());
            QVERIFY(t.history(QStringLiteral("Hotel")).empty());
        }
    }

    // The options belong to panel read and write, and --site comes first.
    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("diff") << QStringList{"diff", "mine.xml", "mine.xml", "--site", "Hotel"}
                              << "diff takes no --site, --reason or --engineer";
        QTest::newRow("check") << QStringList{"check", "mine.xml", "--engineer", "Іван"}
                               << "check takes no --site, --reason or --engineer";
        QTest::newRow("a reason without a site") << QStringList{"panel", "write", "mine.xml", "--reason", "why"}
                                                 << "panel write: --reason and --engineer need --site NAME";
        QTest::newRow("an empty site") << QStringList{"panel", "read", "-o", "copy.xml", "--site", " "}
                                       << "panel read: --reason and --engineer need --site NAME";
        QTest::newRow("a dry run") << QStringList{"panel", "write", "mine.xml", "--dry-run", "--site", "Hotel"}
                                   << "panel write takes no --site with --dry-run";
        QTest::newRow("a book without a site") << QStringList{"panel", "read", "-o", "copy.xml", "--book", "b.sqlite"}
                                               << "panel read: --book needs --site NAME";
        QTest::newRow("an empty book") << QStringList{"panel", "write", "mine.xml", "--site", "Hotel", "--book", ""}
                                       << "--book needs a file or a postgresql:// address";
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Tool t;
        QVERIFY(t.prepare());
        QCOMPARE(t.run(args), 2);
        QVERIFY2(t.err.startsWith("olvec-vorne-cli: " + message.toUtf8() + "\n"), t.err.constData());
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.panel);
    }

    // A damaged book: said, and the write goes on as without one, its copy
    // in the backup folder; the book's file is left as it is.
    void damagedBookLeavesTheWrite()
    {
        Tool t;
        QVERIFY(t.prepare(false));
        QVERIFY(QDir().mkpath(t.data()));
        const QByteArray damaged = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xa5');
        QVERIFY(put(t.bookPath(), damaged));
        QCOMPARE(t.run({"panel", "write", "mine.xml", "--drive", "stick", "--yes", "--site", "Hotel"}), 0);
        QVERIFY2(t.err.contains("olvec-vorne-cli: warning: "), t.err.constData());
        QVERIFY(!t.out.contains("recorded in the site book"));
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.mine);
        QCOMPARE(t.backupNames().size(), 1);
        QCOMPARE(bytesOf(t.bookPath()), damaged);
    }

    // The panel's file is another site's latest version: said, and the
    // transfer goes where the person named.
    void anotherSitesPanelIsNamed()
    {
        Tool t;
        QVERIFY(t.prepare());
        QCOMPARE(t.run({"panel", "read", "-o", "copy.xml", "--drive", "stick", "--site", "School"}), 0);
        QCOMPARE(t.run({"panel", "read", "-o", "copy.xml", "--drive", "stick", "--site", "Hotel"}), 0);
        QVERIFY2(t.err.startsWith("olvec-vorne-cli: warning: the panel's file is the latest version of another "
                                  "site: \"School\" ("),
                 t.err.constData());
        QVERIFY2(t.err.endsWith("); recorded in \"Hotel\"\n"), t.err.constData());
        QCOMPARE(t.history(QStringLiteral("Hotel")).size(), size_t(1));
    }

    // The disk of the book fills up: the write stops before the panel is
    // touched, saying why; no copy is left behind.
    void fullDiskStopsTheWrite()
    {
        Tool t;
        test::TinyFilesystem disk(t.path("data"), 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        // The copy, made before the book's record, has room of its own: the book's disk is what fills.
        test::TinyFilesystem backups(t.backups(), 4096);
        if (!backups.mounted())
            QSKIP(qPrintable(backups.why()));
        // A panel file larger than the room left; room enough to open the book.
        QByteArray noise(300 * 1024, Qt::Uninitialized);
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        t.panel += "<!--" + noise.toBase64() + "-->";
        QVERIFY(t.prepare());
        QVERIFY(disk.fill(64 * 1024) > 0);
        QCOMPARE(t.run({"panel", "write", "mine.xml", "--drive", "stick", "--yes", "--lang", "EN", "--site", "Hotel"}),
                 1);
        // After the configuration check's warning, why it was not written.
        QVERIFY2(t.err.contains("\nolvec-vorne-cli: " + bookTexts::diskFull(Language::EN).section(u'(', 0, 0).toUtf8()),
                 t.err.constData());
        QVERIFY2(t.err.endsWith("; not written, the panel's file was not changed\n"), t.err.constData());
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), t.panel);
        QVERIFY(t.backupNames().isEmpty());
        QVERIFY(QFile::remove(t.path("data/filler")));
        QVERIFY(t.history(QStringLiteral("Hotel")).empty());
    }
};

QTEST_GUILESS_MAIN(CliPanelBookTest)
#include "CliPanelBookTest.moc"
