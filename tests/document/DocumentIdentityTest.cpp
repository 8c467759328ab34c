// Which model a document names: one answer for the editor, the comparison
// and the command line.
#include "document/Importer.h"

#include <QTest>

using namespace olvec;

class DocumentIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void namesModel_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("model"); // the model it names
        QTest::addColumn<bool>("isOf"); // a configuration of that model in the version the models read
        QTest::newRow("smallest model") << QByteArray("<document ppkp=\"Olvec-4\" ver=\"1\"/>") << 4 << true;
        QTest::newRow("8 zones") << QByteArray("<document ppkp=\"Olvec-8\" ver=\"1\"/>") << 8 << true;
        QTest::newRow("largest model") << QByteArray("<document ppkp=\"Olvec-16\" ver=\"1\"/>") << 16 << true;
        QTest::newRow("another version") << QByteArray("<document ppkp=\"Olvec-16\" ver=\"2\"/>") << 16 << false;
        QTest::newRow("no version") << QByteArray("<document ppkp=\"Olvec-8\"/>") << 8 << false;
        QTest::newRow("no such model") << QByteArray("<document ppkp=\"Olvec-5\" ver=\"1\"/>") << 0 << false;
        QTest::newRow("beyond the largest") << QByteArray("<document ppkp=\"Olvec-32\" ver=\"1\"/>") << 0 << false;
        QTest::newRow("letter case differs") << QByteArray("<document ppkp=\"olvec-8\" ver=\"1\"/>") << 0 << false;
        QTest::newRow("no configuration, its ppkp a model's")
            << QByteArray("<html ppkp=\"Olvec-8\" ver=\"1\"/>") << 8 << false;
        QTest::newRow("not XML") << QByteArray("ppkp=\"Olvec-8\"") << 0 << false;
    }
    void namesModel()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, model);
        QFETCH(bool, isOf);
        const DocumentIdentity id = readDocumentIdentity(document);
        QCOMPARE(id.model(), model);
        for (const int m : {4, 8, 16})
            QCOMPARE(id.isOf(m), isOf && m == model);
        QVERIFY(!id.isOf(0));
    }
};

QTEST_GUILESS_MAIN(DocumentIdentityTest)
#include "DocumentIdentityTest.moc"
