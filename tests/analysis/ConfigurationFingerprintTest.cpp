// The fingerprint names what the panel would hold: layout never counts,
// one changed value always does.
#include "analysis/ConfigurationFingerprint.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/BenchSupport.h"
#include "support/FileBytes.h"

#include <QRegularExpression>
#include <QtTest>

using namespace olvec;

namespace {

QByteArray dataFile(const char *name)
{
    return test::bytesOf(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/") + QLatin1String(name));
}

QByteArray relaidOut(QByteArray doc)
{
    // No indentation, Windows line ends, attributes in single quotes.
    doc.replace('\t', "");
    doc.replace("\r\n", "\n");
    doc.replace("\n", "\r\n");
    doc.replace("ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\"", "ppkp='Olvec-8'   ver='1' rev='1'");
    return doc;
}

// A document another program wrote: no declaration of its encoding, no
// indentation, the sections in another order, values the editor holds
// within its limits; read twice before it is written as this program does.
QByteArray foreignDocument()
{
    QByteArray doc = dataFile("new-16.xml");
    doc.replace('\t', "");
    doc.replace("<name>ZONE 3</name>", "<name>Склад &amp; &lt;архів&gt;\nповерх 2</name>");
    doc.replace("<name>ZONE 16</name>", "<name>" + QByteArray(300, 'W') + "</name>");
    return doc;
}

} // namespace

class ConfigurationFingerprintTest : public QObject {
    Q_OBJECT
private slots:
    void sameConfigurationSameFingerprint_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        const QByteArray doc = dataFile("new-8.xml");
        QTest::newRow("the same bytes") << doc << true;
        QTest::newRow("another layout") << relaidOut(doc) << true;
        QByteArray renamed = doc;
        renamed.replace("<name>ZONE 2</name>", "<name>ZONE 9</name>");
        QTest::newRow("one zone renamed") << renamed << false;
        QByteArray last = doc;
        last.replace("<name>ZONE 8</name>", "<name>ZONE 80</name>");
        QTest::newRow("the last zone renamed") << last << false;
        QTest::newRow("another model") << dataFile("new-4.xml") << false;
    }
    void sameConfigurationSameFingerprint()
    {
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        QString error;
        const QString a = configurationFingerprint(dataFile("new-8.xml"), &error);
        QVERIFY2(!a.isEmpty(), qPrintable(error));
        const QString b = configurationFingerprint(other, &error);
        QVERIFY2(!b.isEmpty(), qPrintable(error));
        QCOMPARE(a == b, same);
    }

    // What recognising a panel compares with the book: the fingerprints the
    // program gave these documents before must never change.
    void sameFingerprintAsEver_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<QString>("expected");
        const std::pair<int, const char *> made[] = {
            {4, "1b41-6509-550b-d57a"}, {8, "f5be-a718-5ac5-a692"}, {16, "71d7-e5f6-404e-19fa"}};
        for (const auto &[zones, expected] : made)
            QTest::addRow("new configuration of %d zones", zones)
                << exportDocument(*newConfiguration(zones, Language::UA)) << QString::fromLatin1(expected);
        const std::pair<const char *, const char *> files[] = {
            {"new-4.xml", "6c13-509e-6539-5f94"},
            {"new-16.xml", "e4c9-1647-1306-e06f"},
            {"cyrillic_names.xml", "38cf-50a6-61ca-a3a0"},
            {"five_connections.xml", "89f8-d28a-1e50-b7f2"},
            {"modules_before_scenarios.xml", "f101-feb5-cbb7-0181"},
            {"scenarios_before_modules.xml", "f101-feb5-cbb7-0181"},
        };
        for (const auto &[file, expected] : files)
            QTest::addRow("%s", file) << dataFile(file) << QString::fromLatin1(expected);
        const QByteArray biggest = exportDocument(*bench::largest());
        QTest::newRow("largest, as written") << biggest << QStringLiteral("e7fe-667f-a17a-fd14");
        QTest::newRow("largest, laid out anew") << relaidOut(biggest) << QStringLiteral("e7fe-667f-a17a-fd14");
        QTest::newRow("another program's document") << foreignDocument() << QStringLiteral("7cce-6b4e-ae5b-162e");
    }
    void sameFingerprintAsEver()
    {
        QFETCH(QByteArray, doc);
        QFETCH(QString, expected);
        QString error;
        QCOMPARE(configurationFingerprint(doc, &error), expected);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Four groups of four hex digits, the same for the editor's
    // configuration as for the document it writes.
    void shownAsGroupsAndSameForTheEditor()
    {
        auto c = newConfiguration(16, Language::UA);
        QVERIFY(c);
        const QString fromEditor = configurationFingerprint(*c);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{4}(-[0-9a-f]{4}){3}$")).match(fromEditor).hasMatch());
        QCOMPARE(configurationFingerprint(exportDocument(*c)), fromEditor);
    }

    void noConfigurationNoFingerprint_data()
    {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a document");
        QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><log/>");
        QTest::newRow("no model") << QByteArray("<?xml version=\"1.0\"?><document ppkp=\"Olvec-9\" ver=\"1\"/>");
    }
    void noConfigurationNoFingerprint()
    {
        QFETCH(QByteArray, doc);
        QString error;
        QVERIFY(configurationFingerprint(doc, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ConfigurationFingerprintTest)
#include "ConfigurationFingerprintTest.moc"
