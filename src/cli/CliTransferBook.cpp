#include "CliTransferBook.h"

#include "CliBookCall.h"
#include "book/BookServer.h"
#include "book/BookTexts.h"
#include "bookkeeping/SharedRecording.h"
#include "bookkeeping/TransferTexts.h"
#include "model/ShownText.h"

#include <QFileInfo>

#include <tuple>

namespace olvec::cli {

namespace {

void warn(CliIo io, const QString &line)
{
    io.err << programName << ": warning: " << withoutControls(line) << Qt::endl;
}

} // namespace

bool CliTransferBook::open(const CliRequest &r, CliIo io, Language lang, Use use, int *status)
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
    const QString location = bookLocation(r);
    const bool team = BookServer::isAddress(location);
    // A book file that is not there holds no site: none is made for it.
    if (!team && !QFileInfo::exists(location)) {
        *status = fail(io, bookTexts::noSuchSite(lang).arg(withoutControls(siteName)));
        return false;
    }
    m_book = std::make_unique<SiteBook>(location, lang);
    m_entry = {0, engineer, reason};
    m_site = siteName;
    if (m_book->open() && !m_book->readOnly()) {
        if (team) {
            const LocalCopiesSent sent = sendLocalCopies(*m_book, SiteBook::defaultPath());
            if (sent.failed)
                warn(io, sent.line);
            else if (!sent.line.isEmpty())
                io.err << programName << ": " << withoutControls(sent.line) << Qt::endl;
        }
        if (const auto site = m_book->siteNamed(siteName)) {
            m_site = site->name;
            m_entry.siteId = site->id;
            return true;
        }
        if (!m_book->unreachable()) {
            m_book.reset();
            *status = fail(io, bookTexts::noSuchSite(lang).arg(withoutControls(siteName)));
            return false;
        }
    }
    // The transfer goes on as without the book; the backup folder keeps the
    // copy. A write the server cannot take now waits in the local book; a
    // read is not kept: the panel still holds it.
    QString why = m_book->isOpen() && m_book->readOnly() ? bookTexts::readOnly(lang).arg(m_book->shownLocation())
                                                         : m_book->error();
    if (use == Use::Write && m_book->unreachable()) {
        const QString local = standIn();
        if (local.isEmpty())
            return true;
        why += QLatin1Char(' ') + local;
    }
    m_book.reset();
    m_away.reset();
    warn(io, transferTexts::withoutBook(lang).arg(why));
    return true;
}

QString CliTransferBook::standIn()
{
    QString why;
    auto local = openStandIn(SiteBook::defaultPath(), m_lang, SiteBook::defaultLockWaitMs, &why);
    if (!local)
        return why;
    m_away = std::move(m_book);
    m_book = std::move(local);
    return {};
}

void CliTransferBook::checkPanel(const QByteArray &panelFile, CliIo io)
{
    if (!m_book)
        return;
    m_known = recognisePanel(*m_book, panelFile, m_lang);
    // By name: while the local book stands in, the site may not be there yet.
    if (m_known.found && m_known.found->site.name != m_site)
        warn(io, transferTexts::otherSite(m_lang).arg(m_site, m_known.description));
}

QString CliTransferBook::record(VersionKind kind, const QByteArray &bytes, CliIo io)
{
    if (!m_book)
        return {};
    if (!m_away) {
        const QString why = recordTransfer(*m_book, m_entry, kind, bytes, &m_known);
        // A read the server missed is not kept; a write's copies are, should
        // the server go away during the write.
        if (why.isEmpty() || !m_book->unreachable() || kind == VersionKind::Read)
            return why;
        if (const QString local = standIn(); !local.isEmpty())
            return why + QLatin1Char(' ') + local;
    }
    QString line;
    if (!keepForServer(*m_away, *m_book, m_site, {transferVersion(m_entry, kind, bytes, &m_known)}, &line))
        return line;
    if (!m_said) {
        m_said = true;
        warn(io, line);
    }
    return {};
}

QString CliTransferBook::recordedLine() const
{
    if (!m_book)
        return {};
    if (m_away)
        return QStringLiteral("recorded in the local book until %2 can be reached: %1\n")
            .arg(withoutControls(m_site), m_away->shownLocation());
    return QStringLiteral("recorded in the site book: %1\n").arg(withoutControls(m_site));
}

} // namespace olvec::cli
