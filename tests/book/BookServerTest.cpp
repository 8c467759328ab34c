// A team book's address: what is read from it, what is shown of it (never
// the password) and what libpq is handed.
#include "book/BookServer.h"

#include <QTest>

using namespace olvec;

class BookServerTest : public QObject {
    Q_OBJECT
private slots:
    void addressesAreReadAndShownWithoutPassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sslMode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the usual port, not shown")
            << "postgresql://petro@books.example/site_book" << "books.example" << 5432 << "petro" << "prefer"
            << "postgresql://petro@books.example/site_book";
        QTest::newRow("lowest port") << "postgresql://petro@books.example:1/site_book" << "books.example" << 1
                                     << "petro" << "prefer" << "postgresql://petro@books.example:1/site_book";
        QTest::newRow("highest port, short scheme")
            << "postgres://petro@10.0.0.5:65535/site_book" << "10.0.0.5" << 65535 << "petro" << "prefer"
            << "postgresql://petro@10.0.0.5:65535/site_book";
        QTest::newRow("password kept out of sight")
            << "postgresql://petro:secret@books.example/site_book" << "books.example" << 5432 << "petro" << "prefer"
            << "postgresql://petro@books.example/site_book";
        QTest::newRow("a CA: the name is checked")
            << "postgresql://petro@books.example/site_book?sslrootcert=/etc/ssl/team-ca.crt" << "books.example" << 5432
            << "petro" << "verify-full" << "postgresql://petro@books.example/site_book?sslrootcert=/etc/ssl/team-ca.crt";
        QTest::newRow("TLS asked without a CA")
            << "postgresql://petro@books.example/site_book?sslmode=require" << "books.example" << 5432 << "petro"
            << "require" << "postgresql://petro@books.example/site_book?sslmode=require";
        QTest::newRow("a user's name in Cyrillic")
            << "postgresql://%D0%BF%D0%B5%D1%82%D1%80%D0%BE@books.example/site_book" << "books.example" << 5432
            << QStringLiteral("петро") << "prefer" << "postgresql://%D0%BF%D0%B5%D1%82%D1%80%D0%BE@books.example/site_book";
    }
    void addressesAreReadAndShownWithoutPassword()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, sslMode);
        QFETCH(QString, shown);
        QVERIFY(BookServer::isAddress(address));
        QString why;
        const auto s = BookServer::parse(address, &why);
        QVERIFY2(s, qPrintable(why));
        QCOMPARE(s->host, host);
        QCOMPARE(s->port, port);
        QCOMPARE(s->user, user);
        QCOMPARE(s->database, QStringLiteral("site_book"));
        QCOMPARE(s->sslMode, sslMode);
        QCOMPARE(s->address(), shown);
        QVERIFY(!s->address().contains(QLatin1String("secret")));
        QVERIFY(s->connectOptions(3).contains(QStringLiteral("sslmode=") + sslMode));
        QVERIFY(s->connectOptions(3).contains(QStringLiteral("connect_timeout=3")));
        // Shown and read again: the same server.
        const auto again = BookServer::parse(s->address());
        QVERIFY(again);
        QCOMPARE(again->address(), shown);
    }

    void filesAreNoAddresses_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("a path") << "/home/petro/.local/share/OlvecVORNE/sites.sqlite";
        QTest::newRow("a relative path named like one") << "postgresql/sites.sqlite";
        QTest::newRow("another scheme") << "mysql://petro@books.example/site_book";
        QTest::newRow("empty") << "";
    }
    void filesAreNoAddresses()
    {
        QFETCH(QString, location);
        QVERIFY(!BookServer::isAddress(location));
        QVERIFY(!BookServer::parse(location));
    }
};

QTEST_GUILESS_MAIN(BookServerTest)
#include "BookServerTest.moc"
