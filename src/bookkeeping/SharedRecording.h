#pragma once

#include "book/SiteBook.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace olvec {

// A panel write for a team's book on a server. The server away, the two
// copies go into the local book, marked as not yet sent; a write never
// waits on the network longer than the book's bounds.
struct SharedWrite {
    std::optional<std::pair<qint64, qint64>> ids; // in the book that holds them
    bool keptLocally = false;
    QString message; // one line; empty when the server has them
};
SharedWrite recordSharedPanelWrite(SiteBook &server, SiteBook &local, const QString &siteName,
                                   const NewVersion &before, const NewVersion &written);

// Versions `server` could not take (it is away: server.error() says why),
// kept in `local` marked as not yet sent to it, all or none: their ids.
// `line` is the one line that says so, or why they could not be kept.
std::optional<std::vector<qint64>> keepForServer(SiteBook &server, SiteBook &local, const QString &siteName,
                                                 const std::vector<NewVersion> &versions, QString *line);

struct SendResult {
    int sent = 0;
    int left = 0;  // still waiting for the server
    QString error; // why they wait
};
// Sends the local copies of writes made while `server` was away, oldest
// first, each once: a copy the server has already (the time, kind,
// fingerprint and bytes) is not sent again.
SendResult sendUnshared(SiteBook &local, SiteBook &server);

// The local book at `localPath` opened to keep what a team's server missed;
// null, with `why` set, when it cannot be opened or only read.
std::unique_ptr<SiteBook> openStandIn(const QString &localPath, Language lang, int lockWaitMs, QString *why);

// sendUnshared() from the local book at `localPath` to `team`, reached
// again, as the person is told of it: the one line that says how many were
// sent, or why they still wait (`failed`); empty when none waited. A local
// book that is not there kept nothing, and none is made for it.
struct LocalCopiesSent {
    QString line;
    bool failed = false;
};
LocalCopiesSent sendLocalCopies(SiteBook &team, const QString &localPath);

} // namespace olvec
