/*
 * Turns the settings' address into editable fields and back, and tries the result. `fieldsOf`
 * fills the fields; `addressOf` validates them and builds the address, and both `check` and
 * `accept` go through it, so they refuse the same input with the same words. An empty address
 * stands for the default local file, while no address at all means the fields were refused.
 */
#include "BookChoice.h"

#include "BookChoiceTexts.h"
#include "BookLogin.h"
#include "Dialogs.h"
#include "book/BookTexts.h"
#include "book/SiteBook.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace olvec {

namespace txt = bookChoiceTexts;

namespace {

// Control characters here are those below 0x20, such as tab (0x09), and 0x7f.
bool hasControls(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// A name the server takes: within its limit, without control characters.
bool checkName(const QString &value, const Tr &field, int limit, Language lang, QString *why)
{
    QString label = field(lang);
    label.remove(QLatin1Char(':'));
    if (value.size() > limit)
        *why = bookTexts::tooLong(lang).arg(label).arg(limit);
    else if (hasControls(value))
        *why = bookTexts::controls(lang).arg(label);
    else
        return true;
    return false;
}

// A host name, an IPv4 address or an IPv6 one, as a URL would hold it.
bool validHost(const QString &host)
{
    if (host.size() > BookChoice::maxHost || hasControls(host))
        return false;
    QUrl url;
    url.setHost(host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

} // namespace

BookChoice::BookChoice(Dialogs &dialogs, BookLogin &login, Language lang)
    : m_dialogs(dialogs), m_login(login), m_lang(lang)
{
}

BookFields BookChoice::fieldsOf(const QString &address, const QString &defaultFile)
{
    BookFields f;
    f.file = defaultFile;
    // What is not a server address is taken as a file path, and an empty one leaves the default
    // file. A server address that does not parse also falls back to the default local book.
    if (!BookServer::isAddress(address)) {
        if (!address.isEmpty())
            f.file = address;
        return f;
    }
    const auto server = BookServer::parse(address);
    if (!server)
        return f;
    f.onServer = true;
    f.host = server->host;
    f.port = server->port;
    f.database = server->database;
    f.user = server->user;
    f.caFile = server->caFile;
    // With a CA file the mode stays at its default "prefer", since `addressOf` sets "verify-full"
    // anyway. Clearing the CA field later thus gives "prefer", not a left-over "verify-full".
    if (f.caFile.isEmpty())
        f.sslMode = server->sslMode;
    return f;
}

std::optional<QString> BookChoice::addressOf(const BookFields &f, const QString &defaultFile, Language lang,
                                             QString *why)
{
    QString reason;
    const auto bad = [&](const QString &what) -> std::optional<QString> {
        if (why)
            *why = what;
        return std::nullopt;
    };
    // Both paths are cleaned before comparing, so "/a/./b" counts as the default "/a/b" and gives
    // the empty address.
    if (!f.onServer)
        return QDir::cleanPath(f.file) == QDir::cleanPath(defaultFile) ? QString() : f.file;
    const QString host = f.host.trimmed();
    if (host.isEmpty())
        return bad(txt::noHost(lang));
    if (!validHost(host))
        return bad(txt::badHost(lang).arg(host));
    if (f.port < lowestPort || f.port > highestPort)
        return bad(txt::badPort(lang).arg(lowestPort).arg(highestPort));
    if (f.database.trimmed().isEmpty())
        return bad(txt::noDatabase(lang));
    if (f.user.trimmed().isEmpty())
        return bad(txt::noUser(lang));
    // The `||` stops at the first bad name, so `reason` speaks of the database when both names are
    // wrong.
    if (!checkName(f.database, txt::databaseLabel, maxName, lang, &reason)
        || !checkName(f.user, txt::userLabel, maxName, lang, &reason))
        return bad(reason);
    BookServer s;
    s.host = host;
    s.port = f.port;
    s.database = f.database;
    s.user = f.user;
    s.sslMode = f.sslMode;
    if (!f.caFile.isEmpty()) {
        const QFileInfo ca(f.caFile);
        if (hasControls(f.caFile) || !ca.isFile() || !ca.isReadable())
            return bad(txt::noCaFile(lang).arg(QDir::toNativeSeparators(f.caFile)));
        // The absolute path keeps the address valid when the program later runs from another
        // working directory. With "verify-full" both the certificate and the host name are
        // checked.
        s.caFile = ca.absoluteFilePath();
        s.sslMode = QStringLiteral("verify-full");
    }
    const QString address = s.address();
    // What the book itself would refuse is refused here already.
    QString refused;
    if (!BookServer::parse(address, &refused))
        return bad(bookTexts::badAddress(lang).arg(refused));
    return address;
}

QString BookChoice::check(const BookFields &f, const QString &defaultFile)
{
    QString why;
    const auto address = addressOf(f, defaultFile, m_lang, &why);
    if (!address)
        return why;
    // An empty address must be replaced by the real path before the file is looked for or the book
    // opened.
    const QString location = address->isEmpty() ? defaultFile : *address;
    // A local book is made where it is first used, and its old backups
    // taken in then: a check does not make it.
    if (!f.onServer && !QFileInfo::exists(location))
        return txt::notMadeYet(m_lang).arg(QDir::toNativeSeparators(location));
    SiteBook book(location, m_lang);
    // The book's error may span several lines; `simplified` joins them into the one line promised.
    if (!m_login.open(book))
        return book.error().simplified();
    return txt::connected(m_lang).arg(book.shownLocation()).arg(book.sites().size());
}

std::optional<QString> BookChoice::accept(const BookFields &f, const QString &defaultFile)
{
    QString why;
    const auto address = addressOf(f, defaultFile, m_lang, &why);
    // Test the result with `has_value`, not for emptiness: an empty string is the accepted default
    // book.
    if (!address)
        m_dialogs.error(why, txt::title(m_lang));
    return address;
}

} // namespace olvec
