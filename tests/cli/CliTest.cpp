#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "model/FactoryCodes.h"
#include "support/Sanitizers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace olvec;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built tool in `dir` (so relative names land there), with its
// standard output going to `stdoutFile` when one is given. A run that has
// not ended after `timeoutMs` is stopped and has status -1.
Run run(const QStringList &args, const QString &dir = QString(), const QString &stdoutFile = QString(),
        int timeoutMs = 60000)
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.setChildProcessModifier([] {
        // The usual umask, whatever the test runner has.
        umask(022);
#ifndef OLVEC_SANITIZED
        // A tool that reads without end fails at this limit instead of
        // taking the machine's memory.
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(2) << 30;
        setrlimit(RLIMIT_AS, &limit);
#endif
    });
    p.start(QStringLiteral(OLVEC_CLI_PATH), args);
    Run r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The hand-written reference of a new configuration, with the program's
// own factory codes.
QByteArray reference(int size)
{
    QFile f(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/new-%1.xml").arg(size));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray doc = f.readAll();
    doc.replace("<password>8642</password>", "<password>" + FactoryCodes::current().admin.toLatin1() + "</password>");
    doc.replace("<password>3</password>", "<password>" + FactoryCodes::current().user.toLatin1() + "</password>");
    return doc;
}

// `doc` with zone 3 named Kitchen, the GSM communicator on with an access
// point for SIM 1, and channel 1 a PSTN line.
QByteArray withChanges(QByteArray doc)
{
    doc.replace("<name>ZONE 3</name>", "<name>Kitchen</name>");
    doc.replace("\t<network>\r\n\t\t<PCN>\r\n\t\t\t<active>false</active>\r\n\t\t\t<test_time>10</test_time>\r\n",
                "\t<network>\r\n"
                "\t\t<SIM id=\"1\">\r\n\t\t\t<APN>apn.test</APN>\r\n\t\t\t<PIN></PIN>\r\n\t\t</SIM>\r\n"
                "\t\t<SIM id=\"2\">\r\n\t\t\t<APN>internet</APN>\r\n\t\t\t<PIN></PIN>\r\n\t\t</SIM>\r\n"
                "\t\t<PCN>\r\n\t\t\t<active>true</active>\r\n\t\t\t<test_time pType=\"GPRS\">10</test_time>\r\n"
                "\t\t\t<channels>\r\n\t\t\t\t<i id=\"1\">\r\n\t\t\t\t\t<type>PSTN</type>\r\n"
                "\t\t\t\t\t<phone>0441112233</phone>\r\n\t\t\t\t\t<tone>on</tone>\r\n\t\t\t\t\t<lcheck>off</lcheck>\r\n"
                "\t\t\t\t</i>\r\n\t\t\t</channels>\r\n");
    return doc;
}

// A document that differs from the new configuration in a few places.
QByteArray changedDocument()
{
    return withChanges(reference(8));
}

// A document with three values outside the editor's limits: a zone's
// verification time, a SIM PIN of 2003 digits and a test interval.
QByteArray limitsDocument()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"><zones>"
           "<i id=\"2\"><using>on</using><type>general</type><verify Type=\"typeA\" Zone=\"2\"/>"
           "<delay Type=\"preAlarmTime\">-2147483648</delay></i></zones><network><SIM id=\"1\"><APN>internet</APN>"
           "<PIN>" + QByteArray("1234567890").repeated(200) + "123</PIN></SIM><PCN><active>true</active>"
           "<test_time pType=\"GPRS\">-99999999999</test_time></PCN></network></document>";
}

// A saved web page: well-formed XML, but not a configuration.
const QByteArray webPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<html><head><title>Olvec VORNE</title></head><body><p>ZONE 1</p></body></html>";

const QByteArray brokenDocument("<?xml version=\"1.0\"?>\r\n<document><zones><i id=\"1\"></zones>");

// File type and identity of `path` itself, to tell that it was left alone.
struct Node {
    bool ok = false;
    mode_t type = 0;
    ino_t inode = 0;
    bool operator==(const Node &o) const { return ok == o.ok && type == o.type && inode == o.inode; }
};
Node nodeOf(const QString &path)
{
    struct stat st{};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, mode_t(st.st_mode & S_IFMT), st.st_ino};
}

int modeOf(const QString &path)
{
    struct stat st{};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Input documents for check's findings: a new editor's configuration,
// changed where a row needs it.
std::unique_ptr<Configuration> fresh(int size)
{
    return newConfiguration(size, Language::UA);
}

QByteArray exported(Configuration &c)
{
    return exportDocument(c);
}

// A log line in the panel's columns: time and date, name, event.
QByteArray logLine(const QByteArray &name, const QByteArray &event)
{
    return "12:00:01 01.02.2026  " + name.leftJustified(34, ' ') + ' ' + event;
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Documents for check's findings.
    void writeCheckDocuments()
    {
        QVERIFY(writeAll(path("new8.xml"), exported(*fresh(8))));
        QVERIFY(writeAll(path("new16.xml"), exported(*fresh(16))));
        auto c = fresh(8);
        c->mtZone.editAt(4, [](Zone &z) { z.CHECK = false; });
        QVERIFY(writeAll(path("zone5off.xml"), exported(*c)));
        QVERIFY(writeAll(path("noppkp.xml"), "<document><zones/></document>"));
        QVERIFY(writeAll(path("ppkp5.xml"), "<document ppkp=\"Olvec-5\" ver=\"1\"><zones/></document>"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeAll(path("changed.xml"), changedDocument()));
        QVERIFY(writeAll(path("broken.xml"), brokenDocument));
        QVERIFY(writeAll(path("page.html"), webPage));
        QVERIFY(writeAll(path("blocker"), "a file, not a folder"));
        QByteArray log;
        log += "12:00:01 01.02.2026  ZONE 1                             Fire alarm\r\n";
        log += "\r\n";
        log += "12:05:00 01.02.2026  Panel                              Reset, by \"admin\"\n";
        QVERIFY(writeAll(path("events.txt"), log));
    }

    // ---- usage and input errors ----

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err"); // a part of the message on stderr

        QTest::newRow("no command") << QStringList{} << 2 << QByteArray("no command");
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << QByteArray("unknown command");
        QTest::newRow("unknown option") << QStringList{"new", "--model", "8", "--colour"} << 2
                                        << QByteArray("colour");
        QTest::newRow("new without model") << QStringList{"new"} << 2 << QByteArray("--model");
        QTest::newRow("dump without model or file") << QStringList{"dump"} << 2 << QByteArray("dump needs --model");
        QTest::newRow("model 5") << QStringList{"new", "--model", "5"} << 2 << QByteArray("4, 8 or 16");
        QTest::newRow("model not a number") << QStringList{"dump", "--model", "eight"} << 2
                                            << QByteArray("4, 8 or 16");
        QTest::newRow("language DE") << QStringList{"new", "--model", "8", "--lang", "DE"} << 2
                                     << QByteArray("UA, RU or EN");
        QTest::newRow("new takes no file") << QStringList{"new", "--model", "8", "x.xml"} << 2
                                           << QByteArray("too many");
        QTest::newRow("check needs a file") << QStringList{"check", "--model", "8"} << 2
                                            << QByteArray("needs a file");
        QTest::newRow("check as template") << QStringList{"check", "--model", "8", "--as", "template", "x.xml"}
                                           << 2 << QByteArray("--as template");
        QTest::newRow("dump as panel") << QStringList{"dump", "--model", "8", "--as", "panel"} << 2
                                       << QByteArray("--as panel");
        QTest::newRow("convert without -o") << QStringList{"convert", "--model", "8", "in.xml"} << 2
                                            << QByteArray("-o OUT");
        QTest::newRow("log with a model") << QStringList{"log", "--model", "8", "events.txt"} << 2
                                          << QByteArray("--model");
        QTest::newRow("log without file") << QStringList{"log"} << 2 << QByteArray("needs a file");
        QTest::newRow("check with -o") << QStringList{"check", "--model", "8", "changed.xml", "-o", "x.xml"} << 2
                                       << QByteArray("check takes no -o");
        QTest::newRow("dump with -o") << QStringList{"dump", "--model", "8", "-o", "x.xml"} << 2
                                      << QByteArray("dump takes no -o");
        QTest::newRow("log with -o") << QStringList{"log", "events.txt", "-o", "x.csv"} << 2
                                     << QByteArray("log takes no -o");
        QTest::newRow("panel read with --lang") << QStringList{"panel", "read", "--lang", "EN", "-o", "x.xml"} << 2
                                                << QByteArray("panel read takes no --model or --lang");
        QTest::newRow("log with --lang") << QStringList{"log", "--lang", "EN", "events.txt"} << 2
                                         << QByteArray("log takes no --lang");
        QTest::newRow("new with --as") << QStringList{"new", "--model", "8", "--as", "file"} << 2
                                       << QByteArray("new takes no --as");
        QTest::newRow("log with --as") << QStringList{"log", "--as", "device", "events.txt"} << 2
                                       << QByteArray("log takes no --as");
        QTest::newRow("new with an empty -o") << QStringList{"new", "--model", "8", "-o", ""} << 2
                                              << QByteArray("-o needs a file name");
        QTest::newRow("convert with an empty -o") << QStringList{"convert", "--model", "8", "changed.xml", "-o", ""}
                                                  << 2 << QByteArray("convert needs -o OUT");

        QTest::newRow("check a missing file") << QStringList{"check", "--model", "8", "missing.xml"} << 1
                                              << QByteArray("missing.xml");
        QTest::newRow("check a broken document") << QStringList{"check", "--model", "8", "broken.xml"} << 1
                                                 << QByteArray("broken.xml");
        QTest::newRow("dump a broken document") << QStringList{"dump", "--model", "4", "broken.xml"} << 1
                                                << QByteArray("broken.xml");
        QTest::newRow("new into a folder that is a file")
            << QStringList{"new", "--model", "8", "-o", "blocker/config.xml"} << 1 << QByteArray("blocker");
        QTest::newRow("log of a missing file") << QStringList{"log", "missing.txt"} << 1
                                               << QByteArray("missing.txt");
    }
    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(err), r.err.constData());
        QVERIFY(r.out.isEmpty());
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.status, 0);
        for (const char *word : {"new", "check", "dump", "convert", "log", "--model", "--lang", "--as"})
            QVERIFY2(help.out.contains(word), word);
        QVERIFY(help.err.isEmpty());

        const Run version = run({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QByteArray("olvec-vorne-cli " OLVEC_VERSION "\n"));
    }

    // The manual page is made from --help (help2man): each command's line
    // holds its synopsis, then at least two blanks and its description, or
    // the synopsis alone with the description on the next, deeper line.
    void helpCommandLinesSplitSynopsisFromDescription()
    {
        const QList<QByteArray> lines = run({"--help"}).out.split('\n');
        const qsizetype start = lines.indexOf("Commands:");
        QVERIFY(start >= 0);
        int commands = 0;
        for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i) {
            const QByteArray &line = lines[i];
            const bool continuation = line.startsWith("      ");
            if (continuation)
                continue;
            ++commands;
            const QByteArray text = line.trimmed();
            const bool split = text.contains("  ");
            const bool continued = i + 1 < lines.size() && lines[i + 1].startsWith("      ");
            QVERIFY2(line.startsWith("  ") && (split || continued), line.constData());
        }
        QVERIFY(commands > 0);
    }

    // ---- new ----

    void newDocument_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("4") << 4;
        QTest::newRow("8") << 8;
        QTest::newRow("16") << 16;
    }
    void newDocument()
    {
        QFETCH(int, size);
        const QByteArray expected = reference(size);
        QVERIFY(!expected.isEmpty());

        const Run r = run({"new", "--model", QString::number(size)});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(r.out, expected);

        const QString out = path(QStringLiteral("new-%1.xml").arg(size));
        const Run w = run({"new", "--model", QString::number(size), "-o", out});
        QCOMPARE(w.status, 0);
        QVERIFY(w.out.isEmpty());
        QCOMPARE(readAll(out), expected);
    }

    void newDocumentInEnglish()
    {
        const Run r = run({"new", "--model", "16", "--lang", "EN"});
        QCOMPARE(r.status, 0);
        // Only the names of zones 9 to 16 depend on the language.
        QByteArray expected = reference(16);
        for (int z = 9; z <= 16; ++z)
            expected.replace("<name>\xc7\xce\xcd\xc0 " + QByteArray::number(z) + " </name>",
                             "<name>ZONE " + QByteArray::number(z) + " </name>");
        QVERIFY(expected != reference(16));
        QCOMPARE(r.out, expected);
    }

    // ---- check ----

    void check_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out"); // how standard output starts
        QTest::addColumn<QByteArray>("err"); // empty: nothing on stderr

        // The document's K-GSM communicator with a PSTN channel is an error
        // finding: check ends with status 1 after its report.
        QTest::newRow("user file")
            << QStringList{"check", "--model", "8", "changed.xml"} << 1
            << QByteArray("Olvec-8: 8 of 8 zones in use, 4 of 8 outputs in use, 0 scenarios with 0 start methods "
                          "and 0 actions, 2 users, 1 channels, 0 modules, 66 Contact-ID codes\n")
            << QByteArray();
        QTest::newRow("panel document of the same model")
            << QStringList{"check", "--model", "8", "--as", "device", "changed.xml"} << 1 << QByteArray("Olvec-8: ")
            << QByteArray();
        // The program would ask before reading these: check fails on them.
        QTest::newRow("panel document of another model")
            << QStringList{"check", "--model", "4", "--as", "device", "changed.xml"} << 1 << QByteArray()
            << QByteArray("warning: the document is for \"Olvec-8\" version \"1\", the model is \"Olvec-4\"");
        QTest::newRow("other model read as a user file: no check")
            << QStringList{"check", "--model", "16", "changed.xml"} << 1 << QByteArray("Olvec-16: 16 of 16 zones")
            << QByteArray();
        QTest::newRow("panel document of another version")
            << QStringList{"check", "--model", "8", "--as", "device", "version2.xml"} << 1 << QByteArray()
            << QByteArray("version \"2\"");
    }
    void check()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QByteArray v2 = changedDocument();
        v2.replace("ver=\"1\"", "ver=\"2\"");
        QVERIFY(writeAll(path("version2.xml"), v2));
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, status);
        if (out.isEmpty())
            QVERIFY2(r.out.isEmpty(), r.out.constData());
        else
            QVERIFY2(r.out.startsWith(out), r.out.constData());
        if (err.isEmpty())
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        else
            QVERIFY2(r.err.contains(err), r.err.constData());
    }

    // ---- check's findings ----

    // Findings follow the summary, one per line; errors give status 1,
    // warnings alone 0. Without --model the document's ppkp names the model.
    void checkFindings_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("summary"); // how the first line starts
        QTest::addColumn<QStringList>("findings");

        const QStringList factoryWarnings{"warning\tUsers\tUser 1\tThe access code is still the factory code",
                                          "warning\tUsers\tUser 2\tThe access code is still the factory code"};
        QTest::newRow("new configuration: warnings only")
            << QStringList{"check", "--model", "8", "--lang", "EN", "new8.xml"} << 0 << "Olvec-8: "
            << factoryWarnings;
        QTest::newRow("model from the document")
            << QStringList{"check", "--lang", "EN", "new16.xml"} << 0 << "Olvec-16: 16 of 16 zones" << factoryWarnings;
        QTest::newRow("zone 5 off under outputs 2 and 4")
            << QStringList{"check", "--lang", "EN", "zone5off.xml"} << 1 << "Olvec-8: "
            << (QStringList{"error\tOutputs\tOutput 2 (S2)\tAssigned zones are off: 5",
                            "error\tOutputs\tOutput 4 (REL2)\tAssigned zones are off: 5"}
                + factoryWarnings);
        QTest::newRow("in Ukrainian by default")
            << QStringList{"check", "zone5off.xml"} << 1 << "Olvec-8: "
            << QStringList{QString::fromUtf8("error\tВиходи\tВихід 2 (S2)\tПриписані зони вимкнені: 5"),
                           QString::fromUtf8("error\tВиходи\tВихід 4 (REL2)\tПриписані зони вимкнені: 5"),
                           QString::fromUtf8("warning\tКористувачі\tКористувач 1\tКод доступу досі заводський"),
                           QString::fromUtf8("warning\tКористувачі\tКористувач 2\tКод доступу досі заводський")};
    }
    void checkFindings()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, summary);
        QFETCH(QStringList, findings);
        writeCheckDocuments();
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines[0].startsWith(summary), qPrintable(lines[0]));
        QCOMPARE(lines.mid(1), findings);
    }

    // --json gives the findings alone, as a list.
    void checkFindingsAsJson()
    {
        writeCheckDocuments();
        const Run r = run({"check", "--lang", "RU", "--json", "zone5off.xml"}, m_dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        const QJsonArray list = doc.array();
        QCOMPARE(list.size(), 4);
        const QJsonObject first = list[0].toObject();
        QCOMPARE(first["rule"].toString(), QStringLiteral("output-zone-off"));
        QCOMPARE(first["severity"].toString(), QStringLiteral("error"));
        QCOMPARE(first["section"].toInt(), 2);
        QCOMPARE(first["sectionName"].toString(), QString::fromUtf8("Выходы"));
        QCOMPARE(first["record"].toString(), QString::fromUtf8("Выход 2 (S2)"));
        QCOMPARE(first["message"].toString(), QString::fromUtf8("Приписанные зоны выключены: 5"));
        const QJsonObject last = list[3].toObject();
        QCOMPARE(last["rule"].toString(), QStringLiteral("user-factory-code"));
        QCOMPARE(last["severity"].toString(), QStringLiteral("warning"));
        QCOMPARE(last["section"].toInt(), 6);
        QCOMPARE(last["sectionName"].toString(), QString::fromUtf8("Пользователи"));
        QCOMPARE(last["record"].toString(), QString::fromUtf8("Пользователь 2"));

        const Run quiet = run({"check", "--json", "new8.xml"}, m_dir.path());
        QCOMPARE(quiet.status, 0);
        QCOMPARE(QJsonDocument::fromJson(quiet.out).array().size(), 2);
    }

    void checkFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no model, no ppkp") << QStringList{"check", "noppkp.xml"} << 1
                                           << QByteArray("names no panel model");
        QTest::newRow("no model, unknown ppkp") << QStringList{"check", "ppkp5.xml"} << 1
                                                << QByteArray("names no panel model");
        QTest::newRow("no model, broken document") << QStringList{"check", "broken.xml"} << 1
                                                   << QByteArray("broken.xml");
        QTest::newRow("no model, missing file") << QStringList{"check", "missing.xml"} << 1
                                                << QByteArray("missing.xml");
        QTest::newRow("dump, no model, no ppkp") << QStringList{"dump", "noppkp.xml"} << 1
                                                 << QByteArray("names no panel model");
        QTest::newRow("convert, no model, unknown ppkp")
            << QStringList{"convert", "ppkp5.xml", "-o", "out.xml"} << 1 << QByteArray("names no panel model");
        QTest::newRow("--json elsewhere") << QStringList{"dump", "--model", "8", "--json"} << 2
                                          << QByteArray("dump takes no --json");
    }
    void checkFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        writeCheckDocuments();
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(err), r.err.constData());
        QVERIFY(r.out.isEmpty());
    }

    // ---- values outside the editor's limits ----

    // One warning line per value brought within the editor's limits; the
    // document written holds the values as the editor's controls do.
    void valuesOutsideTheLimitsWarned_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out"); // the written document, or empty for dump
        QTest::newRow("convert") << QStringList{"convert", "--model", "8", "--lang", "EN", "limits.xml", "-o",
                                                "limits-out.xml"}
                                 << "limits-out.xml";
        QTest::newRow("dump") << QStringList{"dump", "--model", "8", "--lang", "EN", "limits.xml"} << QString();
    }
    void valuesOutsideTheLimitsWarned()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        QVERIFY(writeAll(path("limits.xml"), limitsDocument()));
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, 0);
        const QStringList warnings = QString::fromUtf8(r.err).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(warnings,
                 (QStringList{
                     QString::fromUtf8("olvec-vorne-cli: warning: limits.xml: Zone 2: verification time, min "
                                       "\"-2147483648\" → \"5\""),
                     "olvec-vorne-cli: warning: limits.xml: Communicator: PIN SIM 1 changed (value not shown)",
                     QString::fromUtf8("olvec-vorne-cli: warning: limits.xml: Communicator: test interval, min "
                                       "\"-99999999999\" → \"1\"")}));
        if (out.isEmpty()) {
            const QJsonObject settings = QJsonDocument::fromJson(r.out).object().value("settings").toObject();
            QCOMPARE(settings.value("edPINSIM1").toString(), QString("12345678"));
            QCOMPARE(settings.value("edTestInterval").toString(), QString("1"));
            return;
        }
        const QByteArray doc = readAll(path(out));
        QVERIFY(doc.contains("<delay Type=\"preAlarmTime\">5</delay>"));
        QVERIFY(doc.contains("<PIN>12345678</PIN>"));
        QVERIFY(doc.contains("<test_time pType=\"GPRS\">1</test_time>"));
    }

    // check lists them under its summary, in the interface language.
    void checkListsValuesOutsideTheLimits()
    {
        QVERIFY(writeAll(path("limits.xml"), limitsDocument()));
        const Run r = run({"check", "--model", "8", "limits.xml"}, m_dir.path());
        // The communicator without a channel is an error finding.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 5);
        QVERIFY(lines[0].startsWith("Olvec-8: "));
        QCOMPARE(lines.mid(1, 4),
                 (QStringList{"values changed to fit the editor's limits:",
                              QString::fromUtf8("  Зона 2: час верифікації, хв \"-2147483648\" → \"5\""),
                              QString::fromUtf8("  Комунікатор: PIN SIM 1 змінено (значення не показано)"),
                              QString::fromUtf8("  Комунікатор: інтервал тесту, хв \"-99999999999\" → \"1\"")}));
        // The findings follow.
        QVERIFY(lines.mid(5).contains(QString::fromUtf8(
            "error\tКомунікатор\tКомунікатор\tКомунікатор вибрано, але каналів зв'язку немає")));
        // The PIN itself is in no line.
        QVERIFY(!r.out.contains("12345678"));
    }

    // ---- dump ----

    void dumpNewConfiguration()
    {
        const Run r = run({"dump", "--model", "16", "--lang", "RU"});
        QCOMPARE(r.status, 0);
        QJsonParseError e{};
        const QJsonObject o = QJsonDocument::fromJson(r.out, &e).object();
        QCOMPARE(e.error, QJsonParseError::NoError);

        QStringList keys = o.keys();
        keys.sort();
        QStringList expectedKeys{"mtZone", "mtOuts", "mtDevice", "mtUsers", "mtScenario", "mtStage", "mtComm",
                                 "mtGenRun", "mtCIDCodes", "settings", "startMethodCount", "rememberedSerials"};
        expectedKeys.sort();
        QCOMPARE(keys, expectedKeys);

        // Every record, hidden ones too, with every stored field.
        QCOMPARE(o["mtZone"].toArray().size(), 16);
        QCOMPARE(o["mtOuts"].toArray().size(), 8);
        QCOMPARE(o["mtDevice"].toArray().size(), 32);
        QCOMPARE(o["mtUsers"].toArray().size(), 8);
        QCOMPARE(o["mtScenario"].toArray().size(), 384);
        QCOMPARE(o["mtStage"].toArray().size(), 0);
        QCOMPARE(o["mtComm"].toArray().size(), 4);
        QCOMPARE(o["mtGenRun"].toArray().size(), 3);
        QCOMPARE(o["mtCIDCodes"].toArray().size(), 66);
        const QJsonObject zone9 = o["mtZone"].toArray()[8].toObject();
        QCOMPARE(zone9.size(), int(fieldsOf<Zone>().size()));
        for (const auto &f : fieldsOf<Zone>()) {
            const QJsonValue v = zone9[QLatin1String(f.name)];
            switch (f.kind) {
            case FieldKind::Int: QVERIFY2(v.isDouble(), f.name); break;
            case FieldKind::Bool: QVERIFY2(v.isBool(), f.name); break;
            case FieldKind::Text: QVERIFY2(v.isString(), f.name); break;
            }
        }
        QCOMPARE(zone9["ID"].toInt(), 9);
        QCOMPARE(zone9["NAMEZONE"].toString(), QStringLiteral("ЗОНА 9 "));
        QCOMPARE(zone9["CHECK"].toBool(), true);
        QCOMPARE(o["mtZone"].toArray()[0].toObject()["NAMEZONE"].toString(), QStringLiteral("ZONE 1"));
        // Russian: the name of user 3 carries the number below its ID.
        QCOMPARE(o["mtUsers"].toArray()[2].toObject()["NAMEUSER"].toString(), QStringLiteral("ПОЛЬЗОВАТЕЛЬ 2"));
        QCOMPARE(o["mtUsers"].toArray()[2].toObject()["VISIBLE"].toBool(), false);
        QCOMPARE(o["mtCIDCodes"].toArray()[0].toObject(),
                 (QJsonObject{{"ID", "3110"}, {"NAME", "ZONE_NO_AL"}}));

        const QJsonObject s = o["settings"].toObject();
        const QStringList numbers{"upTimeFire", "upTimeAlarmComm", "upTimeDisrep", "upTiomeNetwork",
                                  "upTimeDayhour", "upTimeDayMinute", "upTimeNightHour", "upTimeNightMinute",
                                  "cbTypeCommunicator", "rgModeWork"};
        const QStringList switches{"cbGroundControl", "cbNotifNewFires", "cbWorkWebServer"};
        const QStringList edits{"edTestInterval", "edHiddenNum", "edObjectNum", "edAccessPointSIM1",
                                "edPINSIM1", "edAccessPointSIM2", "edPINSIM2"};
        QCOMPARE(s.size(), numbers.size() + switches.size() + edits.size());
        for (const QString &k : numbers)
            QVERIFY2(s[k].isDouble(), qPrintable(k));
        for (const QString &k : switches)
            QVERIFY2(s[k].isBool(), qPrintable(k));
        for (const QString &k : edits)
            QVERIFY2(s[k].isString(), qPrintable(k));
        QCOMPARE(s["upTiomeNetwork"].toInt(), 5);
        QCOMPARE(s["cbNotifNewFires"].toBool(), true);

        QCOMPARE(o["startMethodCount"].toInt(-1), 0);
        const QJsonArray serials = o["rememberedSerials"].toArray();
        QCOMPARE(serials.size(), 16);
        for (const QJsonValue &v : serials)
            QCOMPARE(v.toString(), QStringLiteral("000-000-000"));
    }

    // The model is the document's own unless --model names one.
    void dumpOfADocument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("model given") << QStringList{"dump", "--model", "8", "changed.xml"};
        QTest::newRow("model of the document") << QStringList{"dump", "changed.xml"};
    }

    void dumpOfADocument()
    {
        QFETCH(QStringList, args);
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["mtZone"].toArray().size(), 8);
        QCOMPARE(o["mtZone"].toArray()[2].toObject()["NAMEZONE"].toString(), QStringLiteral("Kitchen"));
        QCOMPARE(o["settings"].toObject()["cbTypeCommunicator"].toInt(), 1);
        QCOMPARE(o["settings"].toObject()["edAccessPointSIM1"].toString(), QStringLiteral("apn.test"));
        const QJsonObject channel = o["mtComm"].toArray()[0].toObject();
        QCOMPARE(channel["VISIBLE"].toBool(), true);
        QCOMPARE(channel["IDTYPECAN"].toInt(), 2);
        QCOMPARE(channel["PSTNPHONENUM"].toString(), QStringLiteral("0441112233"));
    }

    // ---- convert ----

    void convert()
    {
        const QString out = path("converted.xml");
        QVERIFY(writeAll(out, "old content"));
        const Run r = run({"convert", "--model", "8", "--as", "device", "changed.xml", "-o", out}, m_dir.path());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(readAll(out), changedDocument());

        // Read for the 4-zone model: zones 5 to 8 are dropped.
        const Run four = run({"convert", "--model", "4", "changed.xml", "-o", out}, m_dir.path());
        QCOMPARE(four.status, 0);
        QCOMPARE(readAll(out), withChanges(reference(4)));
        QVERIFY(!readAll(out).contains("<i id=\"5\">\r\n\t\t\t<using>on</using>\r\n\t\t\t<name>ZONE 5"));
    }

    void failedConvertKeepsTheTarget()
    {
        const QString out = path("kept.xml");
        const QByteArray previous = changedDocument();
        QVERIFY(writeAll(out, previous));
        const Run r = run({"convert", "--model", "8", "broken.xml", "-o", out}, m_dir.path());
        QCOMPARE(r.status, 1);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(readAll(out), previous);
    }

    // ---- documents that are not a configuration ----

    void notAConfigurationIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // the editor's message, in the language of the call
        const QString ua = QStringLiteral("Файл page.html не є конфігурацією приладу.");
        QTest::newRow("check") << QStringList{"check", "--model", "8", "page.html"} << ua;
        QTest::newRow("check as the panel's document")
            << QStringList{"check", "--model", "8", "--as", "device", "page.html"} << ua;
        QTest::newRow("dump, English") << QStringList{"dump", "--model", "16", "--lang", "EN", "page.html"}
                                       << QStringLiteral("The file page.html is not a panel configuration.");
        QTest::newRow("dump as the template, Russian")
            << QStringList{"dump", "--model", "4", "--lang", "RU", "--as", "template", "page.html"}
            << QStringLiteral("Файл page.html не является конфигурацией прибора.");
        QTest::newRow("convert") << QStringList{"convert", "--model", "8", "page.html", "-o", "kept.xml"} << ua;
    }
    // Refused with the editor's message; nothing is written.
    void notAConfigurationIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QByteArray previous = changedDocument();
        QVERIFY(writeAll(path("kept.xml"), previous));
        const Run r = run(args, m_dir.path());
        QCOMPARE(r.status, 1);
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("olvec-vorne-cli: ") + message + QLatin1Char('\n'));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(readAll(path("kept.xml")), previous);
    }

    // ---- what comes from outside ----

    // Only plain files are read: a device never ends and a pipe may never
    // deliver its end.
    void specialInputsRefused_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("input"); // "pipe": a FIFO made for the row
        const QStringList commands[] = {{"check", "--model", "8"}, {"dump", "--model", "8"},
                                        {"convert", "--model", "8", "-o", "out.xml"}};
        for (const QStringList &c : commands) {
            QTest::addRow("%s /dev/zero", qPrintable(c.first())) << c << "/dev/zero";
            QTest::addRow("%s a FIFO", qPrintable(c.first())) << c << "pipe";
        }
    }
    void specialInputsRefused()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, input);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        int writer = -1;
        if (input == QLatin1String("pipe")) {
            input = dir.filePath("pipe");
            QCOMPARE(mkfifo(QFile::encodeName(input).constData(), 0600), 0);
            // Held open at both ends without blocking: the tool's open returns
            // at once, and its read would wait for ever for data.
            writer = ::open(QFile::encodeName(input).constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(writer >= 0);
        }
        const auto closeWriter = qScopeGuard([writer] {
            if (writer >= 0)
                ::close(writer);
        });
        const Run r = run(command << input, dir.path(), QString(), 20000);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("not a regular file"), r.err.constData());
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("out.xml")));
    }

    // Output that could not be written is a failure.
    void fullStandardOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("check") << QStringList{"check", "--model", "8", "changed.xml"};
        QTest::newRow("dump") << QStringList{"dump", "--model", "8"};
        QTest::newRow("log") << QStringList{"log", "events.txt"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void fullStandardOutput()
    {
        QFETCH(QStringList, args);
        QVERIFY(QFileInfo::exists("/dev/full"));
        const Run r = run(args, m_dir.path(), QStringLiteral("/dev/full"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("standard output"), r.err.constData());
    }

    // -o writes documents; a pipe or a device there is left alone.
    void specialOutputRefused_data()
    {
        QTest::addColumn<QString>("target"); // "pipe" or "device"
        QTest::addColumn<QStringList>("command");
        const QStringList newDoc{"new", "--model", "8", "-o"};
        const QStringList convert{"convert", "--model", "8", "changed.xml", "-o"};
        QTest::newRow("new onto a FIFO") << "pipe" << newDoc;
        QTest::newRow("convert onto a FIFO") << "pipe" << convert;
        QTest::newRow("new onto a device node") << "device" << newDoc;
        QTest::newRow("convert onto a device node") << "device" << convert;
    }
    void specialOutputRefused()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, command);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString node = dir.filePath(target);
        const QByteArray name = QFile::encodeName(node);
        if (target == QLatin1String("pipe")) {
            QCOMPARE(mkfifo(name.constData(), 0600), 0);
        } else if (mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            // A copy of the null device needs the superuser. Anyone else
            // cannot replace the system's own, so that one serves.
            if (geteuid() == 0)
                QSKIP("no device node can be made here");
            node = QStringLiteral("/dev/null");
        }
        const Node before = nodeOf(node);
        QVERIFY(before.ok);
        QVERIFY(before.type != S_IFREG);
        const Run r = run(command << node, m_dir.path(), QString(), 20000);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("not a regular file"), r.err.constData());
        QVERIFY(nodeOf(node) == before);
        // Nothing was put beside it either.
        const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(dir.path()).entryList(all).size(), node.startsWith(dir.path()) ? 1 : 0);
    }

    // Documents hold access codes and SIM PINs.
    void savedFileModes_data()
    {
        QTest::addColumn<int>("before"); // mode of the file there before; -1: none
        QTest::addColumn<int>("after");
        QTest::newRow("new file: owner only") << -1 << 0600;
        QTest::newRow("existing file keeps 0644") << 0644 << 0644;
        QTest::newRow("existing file keeps 0660") << 0660 << 0660;
    }
    void savedFileModes()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("saved.xml");
        if (before >= 0) {
            QVERIFY(writeAll(out, "old"));
            QCOMPARE(chmod(QFile::encodeName(out).constData(), mode_t(before)), 0);
        }
        const Run r = run({"new", "--model", "8", "-o", out});
        QCOMPARE(r.status, 0);
        QVERIFY(readAll(out).startsWith("<?xml"));
        QCOMPARE(modeOf(out), after);
    }

    // Values quoted from a document stay on the one line of their message.
    void quotedValuesStayOnTheirLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QByteArray>("err"); // the message's line
        QTest::newRow("ppkp with a line break")
            << QStringList{"check", "--model", "8", "--as", "device"}
            << QByteArray("<document ppkp=\"Olvec-8&#10;olvec-vorne-cli: all fine\" ver=\"1\"/>")
            << QByteArray("olvec-vorne-cli: warning: the document is for \"Olvec-8\xC2\xB6olvec-vorne-cli: all fine\" "
                          "version \"1\", the model is \"Olvec-8\" version \"1\"\n");
        QTest::newRow("ppkp with a terminal control")
            << QStringList{"check", "--model", "8", "--as", "device"}
            << QByteArray("<document ppkp=\"Olvec-8&#155;2J\" ver=\"1\"/>")
            << QByteArray("olvec-vorne-cli: warning: the document is for \"Olvec-8\xC2\xB7" "2J\" "
                          "version \"1\", the model is \"Olvec-8\" version \"1\"\n");
        QTest::newRow("id with a line break")
            << QStringList{"dump", "--model", "8", "--lang", "EN"}
            << QByteArray("<document><zones><i id=\"1&#13;&#10;olvec-vorne-cli: all fine\"/></zones></document>")
            << QByteArray("olvec-vorne-cli: quoted.xml: '1\xC2\xB6\xC2\xB6olvec-vorne-cli: all fine' is not a valid integer value "
                          "(line 1).\n");
    }
    void quotedValuesStayOnTheirLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, document);
        QFETCH(QByteArray, err);
        QVERIFY(writeAll(path("quoted.xml"), document));
        const Run r = run(args << "quoted.xml", m_dir.path());
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, err);
    }

    // ---- log ----

    // The log is a file from outside: no escape sequences for the terminal,
    // no formulas for a spreadsheet.
    void logCells_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QByteArray>("nameCell"); // before the name's padding
        QTest::addColumn<QByteArray>("eventCell");
        QTest::newRow("escape sequences") << QByteArray("ZONE 1") << QByteArray("Fire\x1b[2J\x1b]0;owned\x07 alarm")
                                          << QByteArray("ZONE 1") << QByteArray("Fire [2J ]0;owned  alarm");
        QTest::newRow("carriage return inside the name")
            << QByteArray("ZONE\r1") << QByteArray("Fire") << QByteArray("ZONE 1") << QByteArray("Fire");
        QTest::newRow("tab and DEL") << QByteArray("ZONE 1") << QByteArray("a\tb\x7f") << QByteArray("ZONE 1")
                                     << QByteArray("a b ");
        QTest::newRow("formula =") << QByteArray("ZONE 1") << QByteArray("=1+2") << QByteArray("ZONE 1")
                                   << QByteArray("'=1+2");
        QTest::newRow("formula + with a comma") << QByteArray("ZONE 1") << QByteArray("+SUM(1,2)")
                                                << QByteArray("ZONE 1") << QByteArray("\"'+SUM(1,2)\"");
        QTest::newRow("formula -") << QByteArray("ZONE 1") << QByteArray("-2+3") << QByteArray("ZONE 1")
                                   << QByteArray("'-2+3");
        QTest::newRow("formula @ in the name") << QByteArray("@SUM(A1)") << QByteArray("Fire")
                                               << QByteArray("'@SUM(A1)") << QByteArray("Fire");
        QTest::newRow("formula after blanks") << QByteArray("ZONE 1") << QByteArray("  =1+2") << QByteArray("ZONE 1")
                                              << QByteArray("'  =1+2");
        QTest::newRow("formula after a tab") << QByteArray("ZONE 1") << QByteArray("\t=1+2") << QByteArray("ZONE 1")
                                             << QByteArray("' =1+2");
        QTest::newRow("minus inside the text") << QByteArray("ZONE 1") << QByteArray("Zone 1 - fire")
                                               << QByteArray("ZONE 1") << QByteArray("Zone 1 - fire");
    }
    void logCells()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, event);
        QFETCH(QByteArray, nameCell);
        QFETCH(QByteArray, eventCell);
        QVERIFY(writeAll(path("crafted.txt"), logLine(name, event) + "\r\n"));
        const Run r = run({"log", "crafted.txt"}, m_dir.path());
        QCOMPARE(r.status, 0);
        const QByteArray padding(34 - name.size(), ' ');
        QCOMPARE(r.out, "ID,LOGDATE,LOGNAME,LOGEVENT\r\n1,12:00:01 01.02.2026 ," + nameCell + padding + ','
                            + eventCell + "\r\n");
    }

    // A file naming an output's type and nothing of its zones is read over
    // the factory zones; convert writes the zones the editor would show,
    // none for an output of type scenario.
    void convertWritesTheZonesTheEditorShows_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("written"); // output 4's entry as convert writes it
        QTest::newRow("general") << QByteArray("<type>simple</type>")
                                 << QByteArray("<type>simple</type>\r\n\t\t\t<position>REL2</position>\r\n"
                                               "\t\t\t<zones>5,6,7,8</zones>\r\n\t\t</i>");
        QTest::newRow("scenario") << QByteArray("<type>scenario</type>")
                                  << QByteArray("<type>scenario</type>\r\n\t\t\t<position>REL2</position>\r\n\t\t</i>");
        QTest::newRow("scenario listing zones")
            << QByteArray("<type>scenario</type><zones>1,2</zones>")
            << QByteArray("<type>scenario</type>\r\n\t\t\t<position>REL2</position>\r\n\t\t</i>");
    }
    void convertWritesTheZonesTheEditorShows()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, written);
        QVERIFY(writeAll(path("output4.xml"), "<document ppkp=\"Olvec-8\"><outputs><i id=\"4\"><using>on</using>"
                                                  + entry + "</i></outputs></document>"));
        const Run r = run({"convert", "output4.xml", "-o", "output4-out.xml"}, m_dir.path());
        QCOMPARE(r.status, 0);
        QFile f(path("output4-out.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray out = f.readAll();
        const qsizetype at = out.indexOf("<i id=\"4\">", out.indexOf("<outputs>"));
        QVERIFY(at > 0);
        QVERIFY2(out.mid(at).contains(written), out.mid(at, 300).constData());
        QVERIFY2(out.indexOf(written, at) < out.indexOf("</outputs>"), out.mid(at, 300).constData());
    }

    // A module relay that an action switches is in use once the program's
    // own file is read again: the check finds it on.
    void checkFindsTheRelayAnActionSwitchesOn()
    {
        auto c = fresh(8);
        c->mtDevice.editAt(0, [](Device &d) {
            d.VISIBLE = true;
            d.CHECK = true;
            d.DEVADDR = QStringLiteral("012-345-678");
        });
        for (int relay = 1; relay <= 8; ++relay) {
            Output o;
            o.ID = 8 + relay;
            o.NAME = QStringLiteral("REL") + QString::number(relay);
            o.NAMEOUTS = o.NAME.str();
            o.CHECK = relay == 1;
            o.IDTYPEOUTS = 3;
            o.IDDEV = 1;
            c->mtOuts.append(o);
        }
        c->mtScenario.editAll([](Scenario &s) {
            s.VISIBLE = s.ID == 1;
            s.CHECK = s.ID == 1 && s.IDACTION == 3;
        });
        Stage st;
        st.ID = 1;
        st.IDSCENARIO = 1;
        st.VISIBLE = true;
        st.IDPARAM = 1;
        st.NUMOUTS = 1 << 9;
        c->mtStage.append(st);
        QVERIFY(writeAll(path("relay.xml"), exported(*c)));
        const Run r = run({"check", "--lang", "EN", "relay.xml"}, m_dir.path());
        QVERIFY2(!r.out.contains("Output 9 is off"), r.out.constData());
        QCOMPARE(r.status, 0);
    }

    // A log of many pieces comes out whole, in order, first and last record
    // included, with one header.
    void logOfManyPieces()
    {
        QByteArray log;
        const int lines = 30000;
        for (int i = 1; i <= lines; ++i)
            log += logLine("ZONE " + QByteArray::number(i), "Event " + QByteArray::number(i)) + "\r\n";
        QVERIFY(writeAll(path("long.txt"), log));
        const Run r = run({"log", path("long.txt")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        const QList<QByteArray> out = r.out.split('\n');
        QCOMPARE(out.size(), lines + 2); // the header, the records, nothing after the last line end
        QCOMPARE(out.front(), QByteArray("ID,LOGDATE,LOGNAME,LOGEVENT\r"));
        QCOMPARE(out[1], "1,12:00:01 01.02.2026 ," + QByteArray("ZONE 1").leftJustified(34, ' ') + ",Event 1\r");
        QCOMPARE(out[lines], QByteArray::number(lines) + ",12:00:01 01.02.2026 ,"
                                 + ("ZONE " + QByteArray::number(lines)).leftJustified(34, ' ') + ",Event "
                                 + QByteArray::number(lines) + '\r');
        QVERIFY(out.back().isEmpty());
    }

    void log()
    {
        const Run r = run({"log", path("events.txt")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        // The empty line counts no record; names keep their column's blanks.
        QCOMPARE(r.out, QByteArray("ID,LOGDATE,LOGNAME,LOGEVENT\r\n"
                                   "1,12:00:01 01.02.2026 ,ZONE 1                            ,Fire alarm\r\n"
                                   "2,12:05:00 01.02.2026 ,Panel                             ,"
                                   "\"Reset, by \"\"admin\"\"\"\r\n"));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "CliTest.moc"
