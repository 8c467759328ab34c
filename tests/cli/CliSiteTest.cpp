// The site commands, end to end on a real book in the tool's data folder,
// with their exit statuses.
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/CliTool.h"
#include "support/FileBytes.h"
#include "support/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

using Tool = test::CliTool;

const QByteArray oddCopy("<document ppkp=\"Olvec-8\">\0\xff\r\n", 29);

// A book with the site "Hotel Dnipro" and an old backup folder of two
// copies, the second not yet imported.
bool prepare(Tool &t)
{
    QDir().mkpath(t.backups());
    auto c = newConfiguration(8, Language::EN);
    return put(t.backups() + "/2026-03-01_14-05-09_Olvec-8.xml", exportDocument(*c))
           && put(t.backups() + "/2026-03-02_09-00-00_Olvec-8.xml", oddCopy)
           && t.run({"site", "add", "Hotel Dnipro", "--address", "Kyiv, Khreshchatyk 1", "--customer", "Hotel LLC",
                     "--model", "8"}) == 0;
}

} // namespace

class CliSiteTest : public QObject {
    Q_OBJECT
private slots:
    void subcommands_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line"); // in standard output on 0, else in the error stream

        const auto row = [](const char *name, QStringList args, int status, const QString &line) {
            QTest::newRow(name) << (QStringList{"site"} + args) << status << line;
        };
        row("list", {"list"}, 0, "Hotel Dnipro\tOlvec-8\tKyiv, Khreshchatyk 1");
        row("list, search in the customer", {"list", "--search", "hotel llc"}, 0, "Hotel Dnipro");
        row("list, nothing found", {"list", "--search", "Odesa"}, 0, "");
        row("list --model", {"list", "--model", "8"}, 2, "site list takes no --model");
        row("show", {"show", "Hotel Dnipro", "--lang", "EN"}, 0, "Customer: Hotel LLC");
        row("show, Russian", {"show", "Hotel Dnipro", "--lang", "RU"}, 0, "Заказчик: Hotel LLC");
        row("show, no such site", {"show", "Hotel Odesa", "--lang", "EN"}, 1,
            "There is no site \"Hotel Odesa\" in the book.");
        row("show, no name", {"show"}, 2, "site show needs a site's name");
        row("add", {"add", "Школа №5", "--model", "16"}, 0, "Об'єкт «Школа №5» додано.");
        row("add, name taken", {"add", "Hotel Dnipro", "--lang", "EN"}, 1,
            "The site \"Hotel Dnipro\" is already in the book.");
        row("add, name too long", {"add", QString(121, u'x'), "--lang", "EN"}, 1,
            "The field \"Name\" is longer than 120 characters.");
        row("add, longest name", {"add", QString(120, u'x'), "--lang", "EN"}, 0, "added");
        row("add, no such model", {"add", "B", "--model", "5"}, 2, "--model must be 4, 8 or 16, not \"5\"");
        row("add --json", {"add", "B", "--json"}, 2, "site add takes no --json");
        row("add, two names", {"add", "B", "C"}, 2, "too many arguments for site add");
        row("history, none yet", {"history", "Hotel Dnipro"}, 0, "");
        row("history, no name", {"history"}, 2, "site history needs a site's name");
        row("history, no such site", {"history", "Nowhere", "--lang", "EN"}, 1, "There is no site \"Nowhere\"");
        row("import", {"import-backups", "--lang", "EN"}, 0, "Copies imported: 2; already in the book: 0.");
        row("import, no such folder", {"import-backups", "--from", "none", "--lang", "EN"}, 0,
            "Copies imported: 0; already in the book: 0.");
        row("import into a site", {"import-backups", "--site", "Hotel Dnipro", "--lang", "EN"}, 0,
            "Copies imported: 2;");
        row("import into no such site", {"import-backups", "--site", "Nowhere", "--lang", "EN"}, 1,
            "There is no site \"Nowhere\"");
        row("pin, no such version", {"pin", "99", "--label", "x", "--lang", "EN"}, 1,
            "There is no version 99 in the book.");
        row("pin, not a number", {"pin", "first", "--label", "x"}, 2, "site pin needs a version number");
        row("pin, no label", {"pin", "1"}, 2, "site pin needs one of --label TEXT and --unpin");
        row("pin, both", {"pin", "1", "--label", "x", "--unpin"}, 2, "site pin needs one of --label TEXT and --unpin");
        row("export, no folder", {"export", "Hotel Dnipro"}, 2, "site export needs -o DIR");
        row("export, no such site", {"export", "Nowhere", "-o", "out", "--lang", "EN"}, 1, "There is no site");
        row("export, empty site", {"export", "Hotel Dnipro", "-o", "out", "--lang", "EN"}, 0,
            "0 versions written to out.");
        row("no subcommand", {}, 2, "site needs list, show, add, history, export, import-backups, pin or copy");
        row("unknown subcommand", {"remove", "Hotel Dnipro"}, 2, "unknown site command \"remove\"");
        row("copy, no target", {"copy", "--from", "a.sqlite"}, 2, "site copy needs --from BOOK and --to BOOK");
        row("copy, no source", {"copy", "--to", "a.sqlite"}, 2, "site copy needs --from BOOK and --to BOOK");
        row("copy, empty source", {"copy", "--from", "", "--to", "a.sqlite"}, 2, "--from needs a book");
        row("copy --book", {"copy", "--from", "a", "--to", "b", "--book", "c"}, 2, "site copy takes no --book");
        row("copy, a bad address", {"copy", "--from", "data/OlvecVORNE/sites.sqlite", "--to", "postgresql://x", "--lang", "EN"},
            1, "The site book's server address is wrong: no database named.");
        row("copy into a new file", {"copy", "--from", "data/OlvecVORNE/sites.sqlite", "--to", "copy.sqlite", "--lang", "EN"},
            0, "Versions copied: 0; there already: 0.");
        row("list --book, empty", {"list", "--book", ""}, 2, "--book needs a file or a postgresql:// address");
        row("list --book, another file", {"list", "--book", "other.sqlite"}, 0, "");
        row("list --book, no server", {"list", "--book", "postgresql://petro@127.0.0.1:1/site_book", "--lang", "EN"}, 1,
            "The site book's server postgresql://petro@127.0.0.1:1/site_book cannot be reached: ");
        row("unknown option", {"list", "--colour"}, 2, "Unknown option 'colour'.");
        row("wrong language", {"list", "--lang", "DE"}, 2, "--lang must be UA, RU or EN, not \"DE\"");
    }
    void subcommands()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, line);
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run(args), status);
        const QString text = QString::fromUtf8(status == 0 ? t.out : t.err);
        if (line.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(text.contains(line), qPrintable(text));
        if (status != 0)
            QVERIFY(t.out.isEmpty());
    }

    // As a person would: import the old copies into the site, pin the
    // commissioning copy, list the history, export it and find every copy
    // byte for byte; import again and nothing comes twice.
    void importPinHistoryExport()
    {
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run({"site", "import-backups", "--site", "Hotel Dnipro"}), 0);
        QCOMPARE(t.run({"site", "import-backups", "--site", "Hotel Dnipro", "--lang", "EN"}), 0);
        QCOMPARE(t.out, QByteArray("Copies imported: 0; already in the book: 2.\n"));

        QCOMPARE(t.run({"site", "history", "Hotel Dnipro", "--json"}), 0);
        QJsonArray history = QJsonDocument::fromJson(t.out).array();
        QCOMPARE(history.size(), 2);
        // Newest first.
        QCOMPARE(history[0].toObject()["when"].toString(), QStringLiteral("2026-03-02T09:00:00.000Z"));
        QCOMPARE(history[0].toObject()["fingerprint"].toString(), QString());
        QCOMPARE(history[1].toObject()["kind"].toString(), QStringLiteral("imported-backup"));
        QCOMPARE(history[1].toObject()["fingerprint"].toString().size(), 19);
        const int commissioning = history[1].toObject()["id"].toInt();

        QCOMPARE(t.run({"site", "pin", QString::number(commissioning), "--label", "commissioning", "--lang", "EN"}), 0);
        QCOMPARE(t.out, QStringLiteral("Version %1 pinned: commissioning.\n").arg(commissioning).toUtf8());
        QCOMPARE(t.run({"site", "history", "Hotel Dnipro", "--lang", "EN"}), 0);
        const QStringList lines = QString::fromUtf8(t.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].endsWith("Imported from the backups  [commissioning]"), qPrintable(lines[1]));
        QCOMPARE(t.run({"site", "history", "--unassigned", "--json"}), 0);
        QCOMPARE(QJsonDocument::fromJson(t.out).array().size(), 0);

        QCOMPARE(t.run({"site", "export", "Hotel Dnipro", "-o", "export"}), 0);
        const QJsonObject index = QJsonDocument::fromJson(bytesOf(t.path("export/index.json"))).object();
        QCOMPARE(index["site"].toObject()["name"].toString(), QStringLiteral("Hotel Dnipro"));
        const QJsonArray files = index["versions"].toArray();
        QCOMPARE(files.size(), 2);
        QCOMPARE(bytesOf(t.path("export/") + files[0].toObject()["file"].toString()), oddCopy);
        QCOMPARE(bytesOf(t.path("export/") + files[1].toObject()["file"].toString()),
                 bytesOf(t.backups() + "/2026-03-01_14-05-09_Olvec-8.xml"));
        QCOMPARE(files[1].toObject()["pin"].toString(), QStringLiteral("commissioning"));
        // Never over what is there.
        QCOMPARE(t.run({"site", "export", "Hotel Dnipro", "-o", "export", "--lang", "EN"}), 1);
        QVERIFY2(t.err.contains("is not empty"), t.err.constData());
        QCOMPARE(QDir(t.path("export")).count(), 2u + 3u);
        // The old folder as it was.
        QCOMPARE(QDir(t.backups()).entryList(QDir::Files).size(), 2);
    }

    // An export folder that is a link leads elsewhere: not written through.
    void exportNeverThroughALink()
    {
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run({"site", "import-backups", "--site", "Hotel Dnipro"}), 0);
        QDir().mkpath(t.path("elsewhere"));
        QVERIFY(QFile::link(t.path("elsewhere"), t.path("link")));
        QCOMPARE(t.run({"site", "export", "Hotel Dnipro", "-o", "link"}), 1);
        QVERIFY(QDir(t.path("elsewhere")).isEmpty());
    }

    // A file in the book's place that is none: said, left as it is.
    void foreignBookIsLeftAsItIs()
    {
        Tool t;
        QDir().mkpath(t.data());
        QVERIFY(put(t.data() + "/sites.sqlite", "my notes"));
        QCOMPARE(t.run({"site", "list", "--lang", "EN"}), 1);
        QVERIFY2(t.err.contains("is not a site book of this program; it is left as it is."), t.err.constData());
        QCOMPARE(bytesOf(t.data() + "/sites.sqlite"), QByteArray("my notes"));
    }

    // Names from the book are shown as plain text on the terminal.
    void namesArePlainText()
    {
        Tool t;
        QCOMPARE(t.run({"site", "add", "A\x1b[2J"}), 1);
        QVERIFY(!t.err.contains('\x1b'));
        QCOMPARE(t.run({"site", "add", "B", "--notes", "line one\\nline two"}), 0);
        QCOMPARE(t.run({"site", "show", "B", "--lang", "EN"}), 0);
        QVERIFY2(t.out.endsWith("Notes:\n  line one\n  line two\n"), t.out.constData());
    }

    // A book moved to a team's server and back with site copy, byte for
    // byte, once; the server's book used with --book and OLVEC_BOOK.
    void copyToAServerAndBack()
    {
        if (test::PostgresServer::adminAddress().isEmpty())
            QSKIP(test::PostgresServer::absence().constData());
        const QString server = test::PostgresServer::newDatabase();
        const auto dropped = qScopeGuard([&] { test::PostgresServer::dropDatabase(server); });
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run({"site", "import-backups", "--site", "Hotel Dnipro"}), 0);
        const QString local = t.data() + "/sites.sqlite";
        QCOMPARE(t.run({"site", "copy", "--from", local, "--to", server, "--lang", "EN"}), 0);
        QCOMPARE(t.out, QByteArray("Versions copied: 2; there already: 0.\n"));
        QCOMPARE(t.run({"site", "copy", "--from", local, "--to", server, "--lang", "EN"}), 0);
        QCOMPARE(t.out, QByteArray("Versions copied: 0; there already: 2.\n"));

        QCOMPARE(t.run({"site", "add", "School 5", "--book", server}), 0);
        qputenv("OLVEC_BOOK", server.toUtf8());
        const int listed = t.run({"site", "list"});
        qunsetenv("OLVEC_BOOK");
        QCOMPARE(listed, 0);
        QVERIFY2(t.out.startsWith("Hotel Dnipro\tOlvec-8\tKyiv, Khreshchatyk 1\nSchool 5\t"), t.out.constData());
        QCOMPARE(t.run({"site", "list"}), 0);
        QVERIFY(!t.out.contains("School 5"));

        QCOMPARE(t.run({"site", "copy", "--from", server, "--to", "back.sqlite", "--lang", "EN"}), 0);
        QCOMPARE(t.out, QByteArray("Versions copied: 2; there already: 0.\n"));
        QCOMPARE(t.run({"site", "export", "Hotel Dnipro", "-o", "here"}), 0);
        QCOMPARE(t.run({"site", "export", "Hotel Dnipro", "-o", "back", "--book", "back.sqlite"}), 0);
        const QStringList files = QDir(t.path("here")).entryList(QDir::Files);
        QCOMPARE(files.size(), 3);
        for (const QString &f : files)
            if (f != QLatin1String("index.json"))
                QCOMPARE(bytesOf(t.path("back/") + QDir(t.path("back")).entryList({"*" + f.section(u'_', 1)}).value(0)),
                         bytesOf(t.path("here/") + f));
    }
};

QTEST_GUILESS_MAIN(CliSiteTest)
#include "CliSiteTest.moc"
