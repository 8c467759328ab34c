/*
 * Translates between a PostgreSQL address as a user writes it, the fields of a BookServer, and the
 * option string for a database connection. parse() checks the address and fills the fields;
 * address() and connectOptions() write them out again in their two forms. The checks in parse()
 * matter later: connectOptions() joins options with semicolons and relies on values that contain
 * none.
 */
#include "BookServer.h"

#include <QUrl>
#include <QUrlQuery>

namespace olvec {

namespace {

const QString schemes[] = {QStringLiteral("postgresql"), QStringLiteral("postgres")};
const QString sslModes[] = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};

// libpq's option values are single-quoted; nothing else in them is special.
QString quoted(const QString &value)
{
    // Backslashes are doubled first; done the other way round, the ones added before quotes would
    // be doubled too. Example: it's becomes 'it\'s'.
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// Refuses control characters below 0x20 and the semicolon, which separates the options in
// connectOptions().
bool clean(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c == u';')
            return false;
    return true;
}

} // namespace

bool BookServer::isAddress(const QString &location)
{
    for (const QString &s : schemes)
        if (location.startsWith(s + QStringLiteral("://"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Returns the server, or nothing and the reason in *why. `why` may be null and is left untouched
// on success.
std::optional<BookServer> BookServer::parse(const QString &address, QString *why)
{
    const auto bad = [why](const QString &what) -> std::optional<BookServer> {
        if (why)
            *why = what;
        return std::nullopt;
    };
    if (!isAddress(address))
        return bad(QStringLiteral("not a postgresql:// address"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return bad(url.errorString());
    BookServer s;
    s.host = url.host();
    s.port = url.port(5432);
    s.user = url.userName();
    s.password = url.password();
    // Drops the slash in front of the name: "/book" gives "book". A further slash is refused
    // below.
    s.database = url.path().mid(1);
    if (s.host.isEmpty())
        return bad(QStringLiteral("no server named"));
    if (s.database.isEmpty() || s.database.contains(QLatin1Char('/')))
        return bad(QStringLiteral("no database named"));
    if (s.user.isEmpty())
        return bad(QStringLiteral("no user named"));
    if (s.port < 1 || s.port > 65535)
        return bad(QStringLiteral("no such port"));
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("sslrootcert")) {
            s.caFile = value;
            // Naming a certificate asks for full verification unless sslmode says otherwise. As
            // sslmode is read after the loop, the order of the two settings in the address does
            // not matter.
            s.sslMode = QStringLiteral("verify-full");
        } else if (key != QLatin1String("sslmode")) {
            return bad(QStringLiteral("unknown setting \"%1\"").arg(key));
        }
    }
    if (query.hasQueryItem(QStringLiteral("sslmode"))) {
        s.sslMode = query.queryItemValue(QStringLiteral("sslmode"), QUrl::FullyDecoded);
        if (std::find(std::begin(sslModes), std::end(sslModes), s.sslMode) == std::end(sslModes))
            return bad(QStringLiteral("no such sslmode \"%1\"").arg(s.sslMode));
    }
    for (const QString *text : {&s.host, &s.user, &s.database, &s.password, &s.caFile})
        if (!clean(*text))
            return bad(QStringLiteral("control characters in the address"));
    return s;
}

// Leaves out the password, so parsing the result gives a server without one. The default port and
// the sslmode implied by the presence or absence of a certificate are left out as well; "require"
// without a certificate is written.
QString BookServer::address() const
{
    QUrl url;
    url.setScheme(schemes[0]);
    url.setHost(host);
    if (port != 5432)
        url.setPort(port);
    url.setUserName(user);
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery query;
    if (!caFile.isEmpty())
        query.addQueryItem(QStringLiteral("sslrootcert"), caFile);
    if (sslMode != QLatin1String(caFile.isEmpty() ? "prefer" : "verify-full"))
        query.addQueryItem(QStringLiteral("sslmode"), sslMode);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// `waitSeconds` bounds connecting and the wait for a silent server. tcp_user_timeout counts in
// milliseconds, hence the factor: 5 gives 5000.
QString BookServer::connectOptions(int waitSeconds) const
{
    // A server that went away mid-statement is noticed within the bound too.
    QStringList o{QStringLiteral("connect_timeout=%1").arg(waitSeconds), QStringLiteral("keepalives=1"),
                  QStringLiteral("keepalives_idle=%1").arg(waitSeconds), QStringLiteral("keepalives_interval=1"),
                  QStringLiteral("keepalives_count=2"), QStringLiteral("tcp_user_timeout=%1").arg(waitSeconds * 1000),
                  QStringLiteral("application_name=olvec-vorne"), QStringLiteral("sslmode=") + sslMode};
    if (!caFile.isEmpty())
        o << QStringLiteral("sslrootcert=") + quoted(caFile);
    return o.join(QLatin1Char(';'));
}

} // namespace olvec
