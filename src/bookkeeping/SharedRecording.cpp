/*
 * Records panel writes in a team's book on a server and, while that is unreachable, in the local
 * book, from which they are sent later. Only an unreachable server leads to the local book; its
 * other errors go back to the caller. Kept copies are found again by the server's shownLocation(),
 * so keeping and sending must see the same location.
 */
#include "SharedRecording.h"

#include "BookCopy.h"

#include "book/BookTexts.h"

#include <QFileInfo>

namespace olvec {

namespace {

// The site of that name in `book`, made there when missing (from `like`).
std::optional<qint64> siteIn(SiteBook &book, const QString &name, const Site &like = {})
{
    if (const auto s = book.siteNamed(name))
        return s->id;
    // Finding no site may also mean that the connection was lost, so a site is added only while
    // the book can be reached.
    if (book.unreachable())
        return std::nullopt;
    Site s = like;
    s.name = name;
    return book.addSite(s);
}

} // namespace

SharedWrite recordSharedPanelWrite(SiteBook &server, SiteBook &local, const QString &siteName,
                                   const NewVersion &before, const NewVersion &written)
{
    SharedWrite w;
    if (server.isOpen()) {
        if (const auto site = siteIn(server, siteName)) {
            w.ids = server.recordPanelWrite(*site, before, written);
            if (w.ids)
                return w;
        }
        // A server that answers but refuses the write is an error to report, not a reason to keep
        // copies.
        if (!server.unreachable()) {
            w.message = server.error();
            return w;
        }
    } else if (!server.unreachable()) {
        w.message = server.error();
        return w;
    }
    // Reached only with the server unreachable. The order matters: the first id is the version
    // before the write, the second the one written, both ids of the local book.
    const auto ids = keepForServer(server, local, siteName, {before, written}, &w.message);
    if (!ids)
        return w;
    w.ids = std::pair{ids->at(0), ids->at(1)};
    w.keptLocally = true;
    return w;
}

std::optional<std::vector<qint64>> keepForServer(SiteBook &server, SiteBook &local, const QString &siteName,
                                                 const std::vector<NewVersion> &versions, QString *line)
{
    // The line starts with why the server is away, whether or not keeping succeeds. It is written
    // in both cases, so it must not be null.
    const QString away = server.error();
    const auto ids = local.keepUnshared(server.shownLocation(), siteName, versions);
    *line = away + QLatin1Char(' ') + (ids ? bookTexts::keptLocally(local.language()) : local.error());
    return ids;
}

SendResult sendUnshared(SiteBook &local, SiteBook &server)
{
    SendResult r;
    const auto waiting = local.unshared(server.shownLocation());
    // Set before the first return, so that an early end tells how many wait: if the second of 3
    // fails, sent is 1 and left is 2.
    r.left = int(waiting.size());
    // With nothing waiting the server is not even opened, and the error stays empty.
    if (waiting.empty() || (!server.isOpen() && !server.open())) {
        r.error = waiting.empty() ? QString() : server.error();
        return r;
    }
    for (const SiteBook::Unshared &u : waiting) {
        const auto v = local.version(u.versionId);
        const auto bytes = v ? local.document(u.versionId) : std::nullopt;
        const auto here = local.siteNamed(u.siteName);
        if (!bytes || !here) {
            r.error = local.error();
            return r;
        }
        // The local site's details are used if the server has no site of that name yet. The first
        // failure ends the loop, so later versions do not overtake an earlier one.
        const auto site = siteIn(server, u.siteName, *here);
        // Sent, then marked: should the mark fail, the next send finds the
        // copy there and does not send it twice.
        if (!site || !server.recordOnce(*site, versionCopy(*v, *bytes))) {
            r.error = server.error();
            return r;
        }
        if (!local.markShared(u.versionId)) {
            r.error = local.error();
            return r;
        }
        ++r.sent;
        --r.left;
    }
    return r;
}

std::unique_ptr<SiteBook> openStandIn(const QString &localPath, Language lang, int lockWaitMs, QString *why)
{
    auto local = std::make_unique<SiteBook>(localPath, lang, lockWaitMs);
    if (local->open() && !local->readOnly())
        return local;
    *why = local->isOpen() ? bookTexts::readOnly(lang).arg(local->shownLocation()) : local->error();
    return nullptr;
}

LocalCopiesSent sendLocalCopies(SiteBook &team, const QString &localPath)
{
    SiteBook local(localPath, team.language());
    // Checked before opening, so that looking for copies does not create a book.
    if (!QFileInfo::exists(local.path()) || !local.open())
        return {};
    const SendResult r = sendUnshared(local, team);
    // An error comes before the count: if some copies were sent and one failed, the line says why
    // the rest wait.
    if (!r.error.isEmpty())
        return {r.error, true};
    if (r.sent > 0)
        return {bookTexts::copiesSent(team.language()).arg(r.sent), false};
    return {};
}

} // namespace olvec
