#pragma once

// What the commands on the site book share: the call as their run
// functions read it, the book opened for them and their JSON output.

#include "CliCommands.h"

#include "book/SiteBook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace olvec::cli {

// One command on the book as its run function reads it.
struct BookCall {
    const CliRequest &r;
    QStringList args;
    Language lang = Language::UA;

    bool isSet(const char *option) const { return r.isSet(QLatin1String(option)); }
    QString value(const char *option) const { return r.value(QLatin1String(option)); }
};

// The site book a command works on: the one asked for (`--book`), else
// the one the environment names (OLVEC_BOOK), else the local one.
inline QString bookLocation(const CliRequest &r)
{
    QString location = r.value(QStringLiteral("book"));
    if (location.isEmpty())
        location = qEnvironmentVariable("OLVEC_BOOK");
    return location.isEmpty() ? SiteBook::defaultPath() : location;
}

// An empty --book names no book: refused, not taken for the default.
inline QString emptyBookRefused(const CliRequest &r)
{
    if (r.isSet(QStringLiteral("book")) && r.value(QStringLiteral("book")).isEmpty())
        return QStringLiteral("--book needs a file or a postgresql:// address");
    return {};
}

// A command run on the opened site book (bookLocation).
template <int (*run)(SiteBook &, BookCall &, CliIo)>
int inBook(const CliRequest &r, CliIo io)
{
    BookCall c{r, r.arguments, r.lang};
    SiteBook book(bookLocation(r), c.lang);
    if (!book.open())
        return fail(io, book.error());
    return run(book, c, io);
}

inline int putJson(CliIo io, const QJsonValue &v)
{
    return put(io, v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson());
}

} // namespace olvec::cli
