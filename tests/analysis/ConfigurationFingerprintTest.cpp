// The fingerprint names what the panel would hold: layout never counts,
// one changed value always does.
#include "analysis/ConfigurationFingerprint.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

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
