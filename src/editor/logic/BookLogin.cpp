/*
 * Tries a site book with the password held for its location, then with what the person types, at
 * most maxAsks times. A password enters m_passwords only after the book has opened with it, and
 * leaves when the server turns it down.
 */
#include "BookLogin.h"

#include "BookChoiceTexts.h"
#include "Dialogs.h"
#include "book/SiteBook.h"

namespace olvec {

namespace txt = bookChoiceTexts;

bool BookLogin::open(SiteBook &book)
{
    const QString where = book.shownLocation();
    if (const auto held = m_passwords.constFind(where); held != m_passwords.cend())
        book.setPassword(*held);
    if (book.open())
        return true;
    // A failure that is not about the password cannot be cured by asking, so it goes straight back
    // to the caller.
    if (!book.wantsPassword())
        return false;
    // The one held is wrong now: it is not offered again.
    m_passwords.remove(where);
    const QString user = BookServer::parse(book.path()).value_or(BookServer()).user;
    const Language lang = book.language();
    for (int ask = 0; ask < maxAsks; ++ask) {
        // What the server said last stands above the question.
        const auto typed = m_dialogs.passwordInput(book.error() + QLatin1Char('\n')
                                                       + txt::passwordPrompt(lang).arg(user, where),
                                                   txt::passwordCaption(lang));
        if (!typed)
            return false;
        book.setPassword(*typed);
        if (book.open()) {
            m_passwords.insert(where, *typed);
            return true;
        }
        if (!book.wantsPassword())
            return false;
    }
    return false;
}

} // namespace olvec
