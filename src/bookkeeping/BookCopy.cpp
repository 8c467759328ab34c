/*
 * Copies one site book into another through the public calls of both. copyBook() walks the
 * source's sites, finds or makes each by name in the target, and hands the pair of ids to
 * copyHistory(), which moves the versions one at a time. The versions of no site follow last.
 * There is no transaction around the whole: a failure stops the copy, what was recorded stays, and
 * a repeated run passes over it.
 */
#include "BookCopy.h"

#include <algorithm>

namespace olvec {

NewVersion versionCopy(const Version &version, const QByteArray &document)
{
    NewVersion n;
    n.kind = version.kind;
    n.document = document;
    n.fingerprint = version.fingerprint;
    n.model = version.model;
    n.engineer = version.engineer;
    n.reason = version.reason;
    n.origin = version.origin;
    n.when = version.when;
    return n;
}

namespace {

// The versions of one site (0: of none), oldest first.
bool copyHistory(SiteBook &from, SiteBook &to, qint64 fromSite, qint64 toSite, BookCopyResult &r)
{
    auto history = from.history(fromSite);
    // An empty list can mean no versions or a failed call; only error() tells them apart.
    if (!from.error().isEmpty())
        return false;
    // history() gives the newest first, so the list is turned round to record the oldest first.
    std::reverse(history.begin(), history.end());
    for (const Version &v : history) {
        const auto bytes = from.document(v.id);
        if (!bytes)
            return false;
        NewVersion n = versionCopy(v, *bytes);
        // An imported file's origin is unique in a book: had the target it
        // under another version, the copy keeps the bytes, not the claim.
        if (!n.origin.isEmpty() && to.hasOrigin(n.origin))
            n.origin.clear();
        bool added = false;
        const auto id = to.recordOnce(toSite, n, &added);
        if (!id)
            return false;
        ++(added ? r.copied : r.already);
        // Pins are handled even for a version the target had already, so a repeated run adds a pin
        // that is missing. A version pinned there keeps its own label.
        if (v.pinned) {
            const auto there = to.version(*id);
            if (!there || (!there->pinned && !to.pin(*id, v.pin)))
                return false;
        }
    }
    return true;
}

} // namespace

BookCopyResult copyBook(SiteBook &from, SiteBook &to)
{
    BookCopyResult r;
    const auto fail = [&r](const SiteBook &book) {
        r.error = book.error();
        return r;
    };
    const auto sites = from.sites();
    if (!from.error().isEmpty())
        return fail(from);
    for (const Site &s : sites) {
        auto target = to.siteNamed(s.name);
        if (!target) {
            // No site found may also mean no server; then nothing is added.
            if (to.unreachable())
                return fail(to);
            Site made = s;
            const auto id = to.addSite(made);
            if (!id)
                return fail(to);
            ++r.sites;
            target = to.site(*id);
            if (!target)
                return fail(to);
        }
        // The source's error is reported if it has one, else the target's.
        if (!copyHistory(from, to, s.id, target->id, r))
            return fail(from.error().isEmpty() ? to : from);
    }
    if (!copyHistory(from, to, 0, 0, r))
        return fail(from.error().isEmpty() ? to : from);
    r.ok = true;
    return r;
}

} // namespace olvec
