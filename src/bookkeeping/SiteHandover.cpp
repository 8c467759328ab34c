/*
 * Gathers a site's history index and its modification records as printable reports. Any failed
 * read gives up the whole result, so a pack is never returned with parts left out.
 */
#include "SiteHandover.h"

#include "ModificationRecording.h"
#include "SiteExport.h"
#include "book/ModificationRecords.h"

namespace olvec {

std::optional<SiteHandover> siteHandover(SiteBook &book, const Site &site, Language lang)
{
    SiteHandover h;
    const std::vector<Version> history = book.history(site.id);
    // An empty history may be a site without versions or a failed read; only the error text tells
    // which.
    if (!book.error().isEmpty())
        return std::nullopt;
    h.history = siteHistoryIndex(site, history, false);
    ModificationRecords records(book);
    const std::vector<ModificationRecord> listed = records.ofSite(site.id);
    if (!book.error().isEmpty())
        return std::nullopt;
    // Listed newest first; the pack numbers them from the oldest.
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        // The list serves for ids and order; each report is made from the record read in full.
        const auto whole = records.record(it->id);
        if (!whole)
            return std::nullopt;
        h.records.push_back(modificationRecordReport(*whole, site.name, lang));
    }
    return h;
}

} // namespace olvec
