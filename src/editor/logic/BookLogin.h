#pragma once

#include <QHash>
#include <QString>

namespace olvec {

class Dialogs;
class SiteBook;

// Opens site books for the program's session. A server that wants a
// password neither its address nor ~/.pgpass gives gets the one the person
// typed: asked through Dialogs, again after a wrong one (at most maxAsks
// times), and kept in memory only, until the program ends.
class BookLogin {
public:
    static constexpr int maxAsks = 3;

    explicit BookLogin(Dialogs &dialogs) : m_dialogs(dialogs) {}

    // Opens `book`. False when it stays closed: book.error() says why; a
    // password box cancelled leaves the server's own words.
    bool open(SiteBook &book);
    // Whether a password typed for the server `address` (without one) is held.
    bool holds(const QString &address) const { return m_passwords.contains(address); }

private:
    Dialogs &m_dialogs;
    QHash<QString, QString> m_passwords; // by the server's address as shown
};

} // namespace olvec
