// The tool's matrix command end to end: JSON, CSV, HTML and text, the
// model from the document, and its exit statuses.
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScenarioFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;

namespace {

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Result matrix(const QStringList &args, const QString &dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral(OLVEC_CLI_PATH), QStringList{QStringLiteral("matrix")} + args);
    Result r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

bool save(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An 8-zone configuration: relays off, scenario 1 started by a fire in zones
// 2 and 5 switches REL1 on after 10 s and off 30 s later; scenario 2 on a
// mains fault switches C1 on; zone 1 has a name with an escape sequence,
// which the import drops.
QByteArray scenarioDocument()
{
    auto c = newConfiguration(8, Language::UA);
    c->mtOuts.editAll([](Output &o) {
        if (o.ID == 3 || o.ID == 5) {
            o.CHECK = true;
            o.IDTYPEOUTS = 3;
            o.ADDEDZONE = 0;
        } else if (o.ID == 4) {
            o.CHECK = false;
        }
    });
    c->mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("Hall\x1b[31m"); });
    test::startMethod(*c, 1, 0, 0b10010);
    test::startMethod(*c, 2, 4, 0);
    c->startMethodCount = 2;
    test::scenarioActions(*c, 1, {{0, 10}, {1, 3}, {0, 30}, {2, 3}});
    test::scenarioActions(*c, 2, {{1, 5}});
    return exportDocument(*c);
}

QJsonObject effect(int output, bool on, int delay)
{
    return {{"output", output}, {"on", on}, {"delay", delay}};
}

} // namespace

class CliMatrixTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(save(path("scenarios.xml"), scenarioDocument()));
        QVERIFY(save(path("new-4.xml"), exportDocument(*newConfiguration(4, Language::UA))));
        QByteArray foreign = exportDocument(*newConfiguration(8, Language::UA));
        foreign.replace("ppkp=\"Olvec-8\"", "ppkp=\"Olvec-12\"");
        QVERIFY(save(path("foreign.xml"), foreign));
        QVERIFY(save(path("broken.xml"), "<?xml version=\"1.0\"?>\r\n<document><zones><i id=\"1\"></zones>"));
        QVERIFY(save(path("page.xml"), "<?xml version=\"1.0\"?>\n<html><body>ZONE 1</body></html>"));
    }

    void json()
    {
        const Result r = matrix({"scenarios.xml", "--json"}, m_dir.path());
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
        // Zones 1 to 4 drive S1 through their assignment, 5 to 8 S2; the
        // scenario rows follow each zone's own; the mains fault comes last.
        QCOMPARE(rows.size(), 8 + 2 + 1);
        const QJsonArray onOff{effect(3, true, 10), effect(3, false, 40)};
        QCOMPARE(rows[2].toObject(), (QJsonObject{{"zone", 2}, {"condition", 0}, {"label", "ЗОНА 2 «ZONE 2»: Пожежа"},
                                                   {"effects", onOff}}));
        QCOMPARE(rows[6].toObject()["zone"].toInt(), 5);
        QCOMPARE(rows[6].toObject()["effects"].toArray(), onOff);
        QCOMPARE(rows[0].toObject(), (QJsonObject{{"zone", 1},
                                                   {"condition", -1},
                                                   {"label", "ЗОНА 1 «Hall[31m»: Пожежа (приписані виходи)"},
                                                   {"effects", QJsonArray{effect(1, true, 0)}}}));
        QCOMPARE(rows[10].toObject(), (QJsonObject{{"zone", QJsonValue::Null},
                                                    {"condition", 4},
                                                    {"label", "Несправність 220 В"},
                                                    {"effects", QJsonArray{effect(5, true, 0)}}}));
    }

    void modelFromTheDocument()
    {
        const Result own = matrix({"new-4.xml", "--json", "--lang", "EN"}, m_dir.path());
        QCOMPARE(own.status, 0);
        const QJsonArray rows = QJsonDocument::fromJson(own.out).array();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[3].toObject()["label"].toString(), QStringLiteral("ZONE 4: Fire (assigned outputs)"));
        // --model overrides the document's: read into a 16-zone editor,
        // zones 5 to 8 keep that editor's sirens.
        const Result given = matrix({"new-4.xml", "--json", "--model", "16"}, m_dir.path());
        QCOMPARE(given.status, 0);
        QCOMPARE(QJsonDocument::fromJson(given.out).array().size(), 8);
    }

    void csv()
    {
        const Result r = matrix({"scenarios.xml", "--csv", "--lang", "EN"}, m_dir.path());
        QCOMPARE(r.status, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        QCOMPARE(lines[0], QByteArray("Cause,S1 «SIREN1»,S2 «SIREN2»,REL1,C1\r"));
        QCOMPARE(lines[1], QByteArray("ZONE 1 «Hall[31m»: Fire (assigned outputs),●,,,\r"));
        QCOMPARE(lines[3], QByteArray("ZONE 2: Fire,,,● 10 s; ○ 40 s,\r"));
        QVERIFY(!r.out.contains('\x1b'));
        QVERIFY(r.out.contains("the configuration does not state"));
    }

    void html()
    {
        const Result r = matrix({"scenarios.xml", "-o", "matrix.html"}, m_dir.path());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.isEmpty());
        QFile f(path("matrix.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(f.readAll());
        QVERIFY(page.contains(QStringLiteral("<title>Причина і наслідок — Olvec-8 — scenarios.xml</title>")));
        QVERIFY(page.contains(QStringLiteral("<th class=\"cause\">ЗОНА 5 «ZONE 5»: Пожежа</th><td class=\"cell\"></td>"
                                             "<td class=\"cell\"></td><td class=\"cell\">● 10 с; ○ 40 с</td>")));
        QVERIFY(!page.contains(QChar(0x1b)));
    }

    void text()
    {
        const Result r = matrix({"scenarios.xml"}, m_dir.path());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith("ЗОНА 1 «Hall[31m»: Пожежа (приписані виходи): S1 «SIREN1» ●\n"));
        QVERIFY(r.out.contains("\nНесправність 220 В: C1 ●\n"));
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no file") << QStringList{} << 2 << QByteArray("needs a file");
        QTest::newRow("json and csv") << QStringList{"new-4.xml", "--json", "--csv"} << 2 << QByteArray("one of");
        QTest::newRow("json and -o") << QStringList{"new-4.xml", "--json", "-o", "x.html"} << 2
                                     << QByteArray("one of");
        QTest::newRow("model 5") << QStringList{"new-4.xml", "--model", "5"} << 2 << QByteArray("4, 8 or 16");
        QTest::newRow("as device") << QStringList{"new-4.xml", "--as", "device"} << 2 << QByteArray("--as");
        QTest::newRow("language DE") << QStringList{"new-4.xml", "--lang", "DE"} << 2 << QByteArray("UA, RU or EN");
        QTest::newRow("missing file") << QStringList{"missing.xml"} << 1 << QByteArray("missing.xml");
        QTest::newRow("broken document") << QStringList{"broken.xml"} << 1 << QByteArray("names no panel model");
        QTest::newRow("broken document, model given") << QStringList{"broken.xml", "--model", "8"} << 1
                                                      << QByteArray("broken.xml");
        QTest::newRow("unknown model") << QStringList{"foreign.xml", "--csv"} << 1 << QByteArray("Olvec-12");
        QTest::newRow("not a configuration") << QStringList{"page.xml", "--model", "8"} << 1
                                             << QByteArray("page.xml");
        QTest::newRow("output into a file") << QStringList{"new-4.xml", "-o", "new-4.xml/m.html"} << 1
                                            << QByteArray("m.html");
    }
    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        const Result r = matrix(args, m_dir.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(err), r.err.constData());
        QVERIFY(r.out.isEmpty());
    }

    // Other commands do not take the matrix's options.
    void jsonBelongsToTheMatrix()
    {
        QProcess p;
        p.start(QStringLiteral(OLVEC_CLI_PATH), {"dump", "--model", "8", "--json"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("--json"));
    }
};

QTEST_GUILESS_MAIN(CliMatrixTest)
#include "CliMatrixTest.moc"
