// SHA-256 by the processor's instructions gives QCryptographicHash's
// digest at every length around the block's edges, and for a large file.
#include "model/Sha256.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

using namespace olvec;

class Sha256Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!sha256ByProcessor())
            qInfo("this processor has no SHA instructions: the library's digest is used");
    }

    void sameDigestAsTheLibrary_data()
    {
        QTest::addColumn<int>("length");
        // Around the edges of the 64-byte block and of the 56 bytes after
        // which the length needs a block of its own.
        for (const int n : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096, 573873})
            QTest::addRow("%d bytes", n) << n;
    }
    void sameDigestAsTheLibrary()
    {
        QFETCH(int, length);
        QByteArray data(length, Qt::Uninitialized);
        QRandomGenerator random(quint32(length) + 1);
        for (char &c : data)
            c = char(random.bounded(256));
        // At an odd address too: the loads must not need alignment.
        const QByteArray shifted = QByteArray(1, 'x') + data;
        const QByteArray expected = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
        QCOMPARE(sha256(data).toHex(), expected.toHex());
        QCOMPARE(sha256(QByteArrayView(shifted.constData() + 1, shifted.size() - 1)).toHex(), expected.toHex());
    }

    // The digests every tester of SHA-256 knows.
    void knownDigests_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        QTest::newRow("two blocks")
            << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
            << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }
    void knownDigests()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, digest);
        QCOMPARE(sha256(data).toHex(), digest);
    }
};

QTEST_GUILESS_MAIN(Sha256Test)
#include "Sha256Test.moc"
