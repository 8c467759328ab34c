#pragma once

#include <QString>

#include <optional>

namespace olvec {

// Where a shared book lives: a PostgreSQL server, written as
// postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE[?sslrootcert=CA&sslmode=MODE].
// The password belongs in ~/.pgpass (libpq reads it there, or where
// PGPASSFILE says); one in the address is taken but never written back.
struct BookServer {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // "prefer" unless asked; "verify-full" whenever a CA is given.
    QString sslMode = QStringLiteral("prefer");
    QString caFile;

    static bool isAddress(const QString &location);
    // The server an address names; empty and `why` set for one that is not
    // well formed.
    static std::optional<BookServer> parse(const QString &address, QString *why = nullptr);
    // The address again, without the password: what settings and messages hold.
    QString address() const;
    // The libpq options QPSQL passes on: bounded waits, TLS as asked.
    QString connectOptions(int waitSeconds) const;
};

} // namespace olvec
