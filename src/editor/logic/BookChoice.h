#pragma once

#include "model/Language.h"

#include <QString>

#include <optional>

namespace olvec {

class BookLogin;
class Dialogs;

// Where the site book is, as the person fills it in: the local file, or a
// team's server (its password never among them).
struct BookFields {
    bool onServer = false;
    QString file; // the local book
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString caFile; // given: the server's certificate is checked against it
    // Without a CA: the TLS mode the settings held ("prefer" unless set by
    // hand), kept so that a TLS the settings require is not dropped.
    QString sslMode = QStringLiteral("prefer");
    bool operator==(const BookFields &) const = default;
};

// The logic of choosing the site book: the fields checked, the address
// built from them and opened to see whether it works, a password asked
// where the server wants one. Speaks to the person through Dialogs.
class BookChoice {
public:
    static constexpr int lowestPort = 1;
    static constexpr int highestPort = 65535;
    // The longest names a server takes (PostgreSQL's and DNS's own limits).
    static constexpr int maxName = 63;
    static constexpr int maxHost = 253;

    BookChoice(Dialogs &dialogs, BookLogin &login, Language lang);

    // What the settings' address shows; empty: the local book at
    // `defaultFile`.
    static BookFields fieldsOf(const QString &address, const QString &defaultFile);
    // The address the fields name, without a password: the server's, or the
    // local file's (empty for `defaultFile`). None for fields the book would
    // refuse, `why` saying what is wrong.
    static std::optional<QString> addressOf(const BookFields &f, const QString &defaultFile, Language lang,
                                            QString *why = nullptr);

    // Opens the book the fields name, as the program would, within the
    // book's bounded wait: one line saying what happened.
    QString check(const BookFields &f, const QString &defaultFile);
    // The address to keep; none for wrong fields, which was told.
    std::optional<QString> accept(const BookFields &f, const QString &defaultFile);

private:
    Dialogs &m_dialogs;
    BookLogin &m_login;
    Language m_lang;
};

} // namespace olvec
