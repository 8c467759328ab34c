#pragma once

// The PostgreSQL server tools/pg/with-postgres.sh started for the tests:
// a database of its own for each test, a plain connection to it (what
// another program sees), and the server stopped and started again.
#include "book/BookServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QtDebug>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace olvec::test {

// A plain connection to a book: its SQLite file or its server's database.
class RawConnection {
public:
    explicit RawConnection(const QString &location)
        : m_name(QUuid::createUuid().toString())
    {
        if (const auto server = BookServer::parse(location)) {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            m_db.setHostName(server->host);
            m_db.setPort(server->port);
            m_db.setDatabaseName(server->database);
            m_db.setUserName(server->user);
            m_db.setPassword(server->password);
        } else {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            m_db.setDatabaseName(location);
        }
        if (!m_db.open())
            qWarning().noquote() << m_db.lastError().text();
    }
    ~RawConnection()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;
    bool exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            qWarning().noquote() << sql << q.lastError().text();
        return q.isActive();
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

struct PostgresServer {
    // The administrator's address; empty where no server runs.
    static QString adminAddress() { return qEnvironmentVariable("OLVEC_TEST_PG_URL"); }
    // Why the tests of a server are skipped.
    static QByteArray absence()
    {
        const QString why = qEnvironmentVariable("OLVEC_TEST_PG_WHY");
        return (QStringLiteral("no PostgreSQL server for the tests: ")
                + (why.isEmpty() ? QStringLiteral("run them under tools/pg/with-postgres.sh") : why))
            .toUtf8();
    }
    // `address` with another database or user.
    static QString with(const QString &address, const QString &database, const QString &user = {},
                        const QString &password = {})
    {
        BookServer s = BookServer::parse(address).value();
        QString a = QStringLiteral("postgresql://%1%2@%3:%4/%5")
                        .arg(user.isEmpty() ? s.user : user,
                             user.isEmpty() ? (s.password.isEmpty() ? QString() : u':' + s.password)
                                            : (password.isEmpty() ? QString() : u':' + password),
                             s.host)
                        .arg(s.port)
                        .arg(database);
        return a;
    }
    // A new empty database; its administrator's address.
    static QString newDatabase()
    {
        const QString name = QStringLiteral("book_") + QUuid::createUuid().toString(QUuid::Id128);
        RawConnection admin(adminAddress());
        admin.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        return with(adminAddress(), name);
    }
    static void dropDatabase(const QString &address)
    {
        const auto s = BookServer::parse(address);
        if (!s)
            return;
        RawConnection admin(adminAddress());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s->database));
    }
    // A port of 127.0.0.1 no server listens on.
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    // "stop" or "start" the server, as its administrator would.
    static bool control(const QString &what)
    {
        return QProcess::execute(qEnvironmentVariable("OLVEC_TEST_PG_SCRIPT"),
                                 {what, qEnvironmentVariable("OLVEC_TEST_PG_DIR")})
               == 0;
    }
};

} // namespace olvec::test
