#include "CliTransferBook.h"

#include "book/BookTexts.h"
#include "bookkeeping/TransferTexts.h"
#include "model/ShownText.h"

#include <tuple>

namespace olvec::cli {

bool CliTransferBook::open(const CliRequest &r, CliIo io, Language lang, int *status)
{
    const QString siteName = r.value(QStringLiteral("site"));
    const QString reason = r.value(QStringLiteral("reason"));
    const QString engineer = r.value(QStringLiteral("engineer"));
    if (siteName.isEmpty())
        return true;
    m_lang = lang;
    // Refused before the transfer, as the book would refuse them after it.
    for (const auto &[text, field, limit] : {std::tuple{&reason, &bookTexts::fieldReason, SiteBook::maxReason},
                                             std::tuple{&engineer, &bookTexts::fieldEngineer, SiteBook::maxEngineer}})
        if (text->size() > limit) {
            *status = fail(io, bookTexts::tooLong(lang).arg((*field)(lang)).arg(limit));
            return false;
        }
    auto book = std::make_unique<SiteBook>(SiteBook::defaultPath(), lang);
    if (!book->open() || book->readOnly()) {
        // The transfer goes on as without the book; the backup folder keeps the copy.
        const QString why = book->isOpen() ? bookTexts::readOnly(lang).arg(book->path()) : book->error();
        io.err << programName << ": warning: " << withoutControls(transferTexts::withoutBook(lang).arg(why))
               << Qt::endl;
        return true;
    }
    const auto site = book->siteNamed(siteName);
    if (!site) {
        *status = fail(io, bookTexts::noSuchSite(lang).arg(withoutControls(siteName)));
        return false;
    }
    m_book = std::move(book);
    m_site = site->name;
    m_entry = {site->id, engineer, reason};
    return true;
}

void CliTransferBook::checkPanel(const QByteArray &panelFile, CliIo io)
{
    if (!m_book)
        return;
    m_known = recognisePanel(*m_book, panelFile, m_lang);
    if (m_known.found && m_known.found->site.id != m_entry.siteId)
        io.err << programName
               << ": warning: " << withoutControls(transferTexts::otherSite(m_lang).arg(m_site, m_known.description))
               << Qt::endl;
}

QString CliTransferBook::record(VersionKind kind, const QByteArray &bytes)
{
    return m_book ? recordTransfer(*m_book, m_entry, kind, bytes, &m_known) : QString();
}

QString CliTransferBook::recordedLine() const
{
    return m_book ? QStringLiteral("recorded in the site book: %1\n").arg(withoutControls(m_site)) : QString();
}

} // namespace olvec::cli
