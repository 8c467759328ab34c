#include "support/CliTool.h"

#include <QFile>
#include <QTest>

using olvec::test::CliTool;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CliTableTest : public QObject {
    Q_OBJECT

private slots:
    // Arguments and what each exit tells; OUT.xml only when the import ran.
    void exits_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");    // in standard output
        QTest::addColumn<QString>("err");    // in standard error
        QTest::addColumn<bool>("written");
        const QStringList import{"table", "import", "a.xml", "t.csv", "--section", "zones"};
        QTest::newRow("export zones") << QStringList{"table", "export", "a.xml", "--section", "zones"} << QByteArray()
                                      << 0 << QString("Zone name") << QString() << false;
        QTest::newRow("export keys in a file")
            << QStringList{"table", "export", "a.xml", "--section", "outputs", "--keys", "-o", "out.csv"}
            << QByteArray() << 0 << QString() << QString() << false;
        QTest::newRow("import") << import + QStringList{"-o", "b.xml"} << QByteArray("zone;name\n3;Hall\n") << 0
                                << QString("Hall") << QString() << true;
        QTest::newRow("import dry run") << import + QStringList{"--dry-run"} << QByteArray("zone;name\n3;Hall\n")
                                        << 0 << QString("Hall") << QString() << false;
        QTest::newRow("refused row") << import + QStringList{"-o", "b.xml"}
                                     << QByteArray("zone,name\n3,Hall\n17,Attic\n") << 1 << QString("Hall")
                                     << QString("Row 3:") << true;
        QTest::newRow("not text") << import + QStringList{"-o", "b.xml"} << QByteArray("\x7f" "ELF\x02\x01\x01\x00", 8)
                                  << 1 << QString() << QString("not a text table") << false;
        QTest::newRow("no section") << QStringList{"table", "export", "a.xml"} << QByteArray() << 2 << QString()
                                    << QString("--section") << false;
        QTest::newRow("unknown section") << QStringList{"table", "export", "a.xml", "--section", "modules"}
                                         << QByteArray() << 2 << QString() << QString("--section") << false;
        QTest::newRow("import without output") << import << QByteArray("zone\n1\n") << 2 << QString()
                                               << QString("-o OUT.xml") << false;
        QTest::newRow("no table file") << QStringList{"table", "import", "a.xml", "--section", "zones", "-o", "b.xml"}
                                       << QByteArray() << 2 << QString() << QString("TABLE.csv") << false;
        QTest::newRow("missing table file")
            << QStringList{"table", "import", "a.xml", "none.csv", "--section", "zones", "-o", "b.xml"}
            << QByteArray() << 1 << QString() << QString("none.csv") << false;
        QTest::newRow("wrong word") << QStringList{"table", "copy", "a.xml"} << QByteArray() << 2 << QString()
                                    << QString("unknown table command") << false;
    }
    void exits()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, table);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, written);
        CliTool cli;
        QCOMPARE(cli.run({"new", "--model", "16", "-o", "a.xml"}), 0);
        if (!table.isEmpty())
            writeFile(cli.path("t.csv"), table);
        QCOMPARE(cli.run(args + QStringList{"--lang", "EN"}), status);
        QVERIFY2(QString::fromUtf8(cli.out).contains(out), cli.out.constData());
        QVERIFY2(QString::fromUtf8(cli.err).contains(err), cli.err.constData());
        QCOMPARE(QFile::exists(cli.path("b.xml")), written);
    }

    // A script takes the table out, fills it and gives it back.
    void roundTrip()
    {
        CliTool cli;
        QCOMPARE(cli.run({"new", "--model", "4", "-o", "a.xml"}), 0);
        QCOMPARE(cli.run({"table", "export", "a.xml", "--section", "zones", "--keys"}), 0);
        const QByteArray exported = cli.out;
        writeFile(cli.path("t.csv"), exported);
        QCOMPARE(cli.run({"table", "import", "a.xml", "t.csv", "--section", "zones", "-o", "b.xml"}), 0);
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.run({"diff", "a.xml", "b.xml"}), 0);
        QByteArray filled = exported;
        filled.replace("\n4,ZONE 4,", "\n4,Boiler room,");
        writeFile(cli.path("t.csv"), filled);
        QCOMPARE(cli.run({"table", "import", "a.xml", "t.csv", "--section", "zones", "-o", "b.xml"}), 0);
        QCOMPARE(cli.run({"table", "export", "b.xml", "--section", "zones", "--keys"}), 0);
        QCOMPARE(cli.out, filled);
        QVERIFY(readFile(cli.path("b.xml")).contains("Boiler room"));
    }
};

QTEST_GUILESS_MAIN(CliTableTest)
#include "CliTableTest.moc"
