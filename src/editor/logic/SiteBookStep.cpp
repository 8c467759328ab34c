/*
 * Records panel transfers as versions of a site in a site book, driven by the hooks that attach()
 * sets. A read opens the book, asks for site and reason, records and closes within one call. A
 * write spans two calls: beforeWrite() leaves the book and the entry in place so that afterWrite()
 * can record into the same site without asking again. While a team's server is away, m_book is the
 * local book and a set m_away marks that state; close() clears it all.
 */
#include "SiteBookStep.h"

#include "Dialogs.h"
#include "ToolbarLogic.h"
#include "analysis/ConfigurationComparison.h"
#include "book/BookTexts.h"
#include "bookkeeping/SharedRecording.h"
#include "bookkeeping/TransferTexts.h"
#include "model/Configuration.h"

#include <QFileInfo>

namespace olvec {

namespace txt = transferTexts;

SiteBookStep::SiteBookStep(Dialogs &dialogs, const Configuration &c, QString bookPath, QString localPath)
    : m_dialogs(dialogs), m_c(c), m_path(std::move(bookPath)), m_localPath(std::move(localPath))
{
}

SiteBookStep::~SiteBookStep() = default;

void SiteBookStep::attach(ToolbarLogic &toolbar, const std::shared_ptr<SiteBookStep> &step)
{
    PanelTransfer &transfer = toolbar.transfer();
    // The hooks hold the shared pointer by value, which keeps the step alive as long as they
    // exist.
    transfer.afterRead = [step](const PanelDrive &, const QByteArray &read) { step->afterRead(read); };
    transfer.afterBackup = [step](const PanelDrive &, const QByteArray &panelFile, const QString &, QString *why) {
        return step->beforeWrite(panelFile, why);
    };
    transfer.afterWrite = [step](const PanelDrive &, const QByteArray &written) { step->afterWrite(written); };
}

void SiteBookStep::sendLocalCopies(SiteBook &team, const QString &localPath, Dialogs &dialogs, const QString &caption)
{
    // Qualified because the member of the same name would otherwise hide the free function.
    const LocalCopiesSent sent = olvec::sendLocalCopies(team, localPath);
    if (sent.failed)
        dialogs.warning(sent.line, caption);
    else if (!sent.line.isEmpty())
        dialogs.information(sent.line, caption);
}

void SiteBookStep::close()
{
    m_known = {};
    m_entry.reset();
    m_siteName.clear();
    m_said = false;
    m_book.reset();
    m_away.reset();
}

bool SiteBookStep::openBook(bool writing)
{
    // Drops what a write left behind if its afterWrite() never came, including the book it still
    // held open.
    close();
    const QString path = location ? location() : m_path;
    const bool team = BookServer::isAddress(path);
    // A book file is made by its window or the command line, never by a
    // transfer; the local one only to keep what a team's server missed.
    if (path.isEmpty() || (!team && !QFileInfo::exists(path)))
        return false;
    const Language lang = m_c.language();
    m_book = std::make_unique<SiteBook>(path, lang, lockWaitMs);
    if ((opener ? opener(*m_book) : m_book->open()) && !m_book->readOnly()) {
        if (team)
            sendLocalCopies(*m_book, m_localPath, m_dialogs, txt::caption(lang));
        return true;
    }
    QString why = m_book->isOpen() ? bookTexts::readOnly(lang).arg(m_book->shownLocation()) : m_book->error();
    // Only a write falls back to the local book. An empty answer means m_book has already been
    // swapped, so opening succeeded; otherwise both reasons go into one warning and the transfer
    // goes on without a book.
    if (writing && m_book->unreachable()) {
        const QString local = standIn();
        if (local.isEmpty())
            return true;
        why += QLatin1Char(' ') + local;
    }
    m_dialogs.warning(txt::withoutBook(lang).arg(why), txt::caption(lang));
    close();
    return false;
}

QString SiteBookStep::standIn()
{
    QString why;
    auto local = openStandIn(m_localPath, m_c.language(), lockWaitMs, &why);
    if (!local)
        return why;
    // The team's book is moved aside before the local one takes its place. On the failure path
    // above neither member changes, so callers can still ask m_book for its error.
    m_away = std::move(m_book);
    m_book = std::move(local);
    return {};
}

std::optional<Site> SiteBookStep::pickSite(int model)
{
    const Language lang = m_c.language();
    for (;;) {
        const std::vector<Site> sites = m_book->sites();
        QStringList names;
        for (const Site &s : sites)
            names << s.name;
        // The extra last entry stands for a new site: with 3 sites, 0 to 2 pick one, 3 makes one
        // and a negative choice cancels. Cancelling the name leads back to the list, which is read
        // again each round.
        names << txt::newSite(lang);
        const int chosen = m_dialogs.choice(txt::whichSite(lang), names, txt::caption(lang));
        if (chosen < 0 || chosen >= int(names.size()))
            return std::nullopt;
        if (chosen < int(sites.size()))
            return sites[size_t(chosen)];
        const auto name = m_dialogs.textInput(txt::newSiteName(lang), SiteBook::maxName, txt::caption(lang));
        if (!name)
            continue;
        Site site;
        site.name = name->trimmed();
        site.model = model;
        if (const auto id = m_book->addSite(site)) {
            site.id = *id;
            return site;
        }
        // A name taken or empty: the person picks again.
        m_dialogs.error(m_book->error(), txt::caption(lang));
    }
}

std::optional<TransferEntry> SiteBookStep::ask(const QByteArray &panelFile)
{
    const Language lang = m_c.language();
    m_known = recognisePanel(*m_book, panelFile, lang);
    const PanelRecognition &known = m_known;
    std::optional<Site> site;
    if (known.found && m_dialogs.question(txt::recognised(lang).arg(known.description), txt::caption(lang)))
        site = known.found->site;
    if (!site) {
        // A size of 0 from the document falls back to the configuration's own model size.
        const int model = modelSizeOfDocument(panelFile);
        site = pickSite(model ? model : m_c.modelSize());
    }
    if (!site)
        return std::nullopt;
    const auto reason = m_dialogs.textInput(txt::reason(lang), SiteBook::maxReason, txt::caption(lang));
    if (!reason)
        return std::nullopt;
    m_siteName = site->name;
    return TransferEntry{site->id, engineer ? engineer() : QString(), *reason};
}

// Needs m_book and m_entry set. With the server reachable the version goes straight into the book,
// and an error other than an unreachable server is returned as it is. If the server drops out
// here, the local book is swapped in and the version kept there; if it was already away, the first
// step is skipped.
QString SiteBookStep::record(const NewVersion &v)
{
    if (!m_away) {
        if (m_book->record(m_entry->siteId, v))
            return {};
        // The server went away while the person answered, or during the write.
        if (!m_book->unreachable())
            return m_book->error();
        if (const QString local = standIn(); !local.isEmpty())
            return m_book->error() + QLatin1Char(' ') + local;
    }
    QString line;
    if (!keepForServer(*m_away, *m_book, m_siteName, {v}, &line))
        return line;
    // Both records of one write pass through here, so the flag keeps the second from repeating the
    // warning; close() resets it.
    if (!m_said) {
        m_said = true;
        m_dialogs.warning(line, txt::caption(m_c.language()));
    }
    return {};
}

void SiteBookStep::afterRead(const QByteArray &read)
{
    // A read the server missed is not kept: the panel still holds it.
    if (!openBook(false))
        return;
    if (const auto entry = ask(read)) {
        const QString why = recordTransfer(*m_book, *entry, VersionKind::Read, read, &m_known);
        if (!why.isEmpty())
            m_dialogs.error(why, txt::caption(m_c.language()));
        else if (recorded)
            recorded();
    }
    close();
}

// True without a record when there is no usable book or the person cancels: the write then goes
// ahead, and afterWrite() finds nothing to do. After a successful record the book stays open for
// afterWrite(); a failed one closes it and stops the write.
bool SiteBookStep::beforeWrite(const QByteArray &panelFile, QString *stopped)
{
    if (!openBook(true))
        return true;
    m_entry = ask(panelFile);
    if (!m_entry) {
        close();
        return true;
    }
    const QString why = record(transferVersion(*m_entry, VersionKind::BeforeWrite, panelFile, &m_known));
    if (why.isEmpty()) {
        // The book's window shows the team's book, which has not got it yet.
        if (recorded && !m_away)
            recorded();
        return true;
    }
    *stopped = txt::notRecordedNotWritten(m_c.language()).arg(why);
    close();
    return false;
}

void SiteBookStep::afterWrite(const QByteArray &written)
{
    if (!m_book || !m_entry)
        return;
    // The panel already holds these bytes, so a failure here can only be reported, not stop
    // anything.
    const QString why = record(transferVersion(*m_entry, VersionKind::Written, written));
    if (!why.isEmpty())
        m_dialogs.error(txt::writtenNotRecorded(m_c.language()).arg(why), txt::caption(m_c.language()));
    else if (recorded && !m_away)
        recorded();
    close();
}

} // namespace olvec
