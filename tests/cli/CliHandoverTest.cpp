// The handover command end to end: the built tool writes the pack into a
// new folder, with the site's history from a real book; its outputs and
// exit statuses, and what is left when it refuses.
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/CliTool.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

using Tool = test::CliTool;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// "panel.xml" (8 zones, code 5792468013 for the administrator), "broken.xml",
// "other.xml" (XML of another kind), the folder "taken" and the site
// "Hotel Dnipro" with one version.
bool prepare(Tool &t)
{
    auto c = newConfiguration(8, Language::EN);
    c->mtUsers.editAt(0, [](User &u) { u.PASSW = QStringLiteral("5792468013"); });
    QDir().mkpath(t.backups());
    return put(t.path("panel.xml"), exportDocument(*c)) && put(t.path("broken.xml"), "<document ppkp=\"Olvec-8\"><")
           && put(t.path("other.xml"), "<?xml version=\"1.0\"?><html/>") && QDir().mkpath(t.path("taken"))
           && put(t.backups() + "/2026-03-01_14-05-09_Olvec-8.xml", exportDocument(*c))
           && t.run({"site", "add", "Hotel Dnipro", "--model", "8"}) == 0
           && t.run({"site", "import-backups", "--site", "Hotel Dnipro"}) == 0;
}

} // namespace

class CliHandoverTest : public QObject {
    Q_OBJECT
private slots:
    void outputsAndExits_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line"); // in standard output on 0, else in the error stream
        QTest::addColumn<QStringList>("files"); // in "pack" afterwards
        const QStringList pack{"configuration.xml", "index.txt", "matrix.csv", "matrix.pdf", "report.pdf"};
        const auto row = [](const char *name, const QStringList &args, int status, const char *line,
                            const QStringList &files = {}) {
            QTest::newRow(name) << args << status << QString::fromUtf8(line) << files;
        };
        row("written", {"handover", "panel.xml", "-o", "pack"}, 0, "Пакет передачі записано в теку pack.", pack);
        row("English, codes", {"handover", "panel.xml", "-o", "pack", "--codes", "--lang", "EN"}, 0,
            "The hand-over pack was written to the folder pack.", pack + QStringList{"codes.txt"});
        row("with the site", {"handover", "panel.xml", "-o", "pack", "--site", "Hotel Dnipro"}, 0, "pack.",
            pack + QStringList{"history.json"});
        row("no -o", {"handover", "panel.xml"}, 2, "handover needs -o DIR");
        row("no file", {"handover", "-o", "pack"}, 2, "handover needs a file");
        row("two files", {"handover", "panel.xml", "panel.xml", "-o", "pack"}, 2, "too many arguments for handover");
        row("unknown option", {"handover", "panel.xml", "-o", "pack", "--show-codes"}, 2,
            "handover takes no --show-codes");
        row("missing file", {"handover", "gone.xml", "-o", "pack"}, 1, "gone.xml");
        row("broken document", {"handover", "broken.xml", "-o", "pack"}, 1, "broken.xml");
        row("other XML", {"handover", "other.xml", "-o", "pack"}, 1, "other.xml");
        row("folder taken", {"handover", "panel.xml", "-o", "taken"}, 1, "taken вже існує");
        row("no such site", {"handover", "panel.xml", "-o", "pack", "--site", "Nowhere\x1b[2J"}, 1,
            "Об'єкта «Nowhere [2J» немає в книзі.");
        row("hostile folder name", {"handover", "panel.xml", "-o", "pa\x1b]0;x\ack"}, 0, "pa ]0;x ck.");
    }
    void outputsAndExits()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(QStringList, files);
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run(args), status);
        const QString text = QString::fromUtf8(status == 0 ? t.out : t.err);
        QVERIFY2(text.contains(line), qPrintable(text));
        QVERIFY(!text.contains(u'\x1b') && !text.contains(u'\a'));
        files.sort();
        QCOMPARE(entries(t.path("pack")), files);
        QVERIFY(entries(t.path("taken")).isEmpty());
        // The code is only on its sheet.
        for (const QString &f : entries(t.path("pack")))
            if (!f.endsWith(QLatin1String(".pdf")))
                QCOMPARE(bytesOf(t.path("pack/" + f)).contains("5792468013"), f == QLatin1String("codes.txt"));
    }

    // The site's history names the site and its version by fingerprint,
    // without the version's document.
    void siteHistoryInThePack()
    {
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run({"handover", "panel.xml", "-o", "pack", "--site", "Hotel Dnipro"}), 0);
        const QJsonObject index = QJsonDocument::fromJson(bytesOf(t.path("pack/history.json"))).object();
        QCOMPARE(index["site"].toObject()["name"].toString(), QStringLiteral("Hotel Dnipro"));
        const QJsonArray versions = index["versions"].toArray();
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions[0].toObject()["fingerprint"].toString().size(), 19);
        QVERIFY(!versions[0].toObject().contains("file"));
        QVERIFY(bytesOf(t.path("pack/index.txt")).contains("history.json"));
    }

    // The site's modification records, oldest first, each its own PDF
    // named in the index; none for a site without records.
    void siteRecordsInThePack()
    {
        Tool t;
        QVERIFY(prepare(t));
        QCOMPARE(t.run({"handover", "panel.xml", "-o", "none", "--site", "Hotel Dnipro"}), 0);
        QVERIFY(!QFileInfo::exists(t.path("none/record-001.pdf")));
        auto after = newConfiguration(8, Language::EN);
        after->mtZone.editAt(7, [](Zone &z) { z.CHECK = false; });
        QVERIFY(put(t.path("after.xml"), exportDocument(*after)));
        QCOMPARE(t.run({"record", "add", "Hotel Dnipro", "panel.xml", "after.xml"}), 0);
        QCOMPARE(t.run({"record", "add", "Hotel Dnipro", "after.xml", "panel.xml"}), 0);
        QCOMPARE(t.run({"handover", "after.xml", "-o", "pack", "--site", "Hotel Dnipro"}), 0);
        const QByteArray index = bytesOf(t.path("pack/index.txt"));
        for (const char *name : {"record-001.pdf", "record-002.pdf"}) {
            QVERIFY2(index.contains(name), index.constData());
            QVERIFY(bytesOf(t.path(QStringLiteral("pack/") + QLatin1String(name))).startsWith("%PDF-"));
        }
        QVERIFY(!QFileInfo::exists(t.path("pack/record-003.pdf")));
    }
};

QTEST_MAIN(CliHandoverTest)
#include "CliHandoverTest.moc"
