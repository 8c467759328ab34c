/*
 * Offers the sites by name and returns a copy of the one picked, or nothing on cancel.
 */
#include "SiteChoice.h"

#include "Dialogs.h"
#include "model/ShownText.h"

namespace olvec {

std::optional<Site> chooseSite(Dialogs &dialogs, const std::vector<Site> &sites, const QString &question,
                               const QString &caption)
{
    QStringList names;
    for (const Site &s : sites)
        names << withoutControls(s.name);
    // The names stand in the order of `sites`, so the answer indexes both.
    const int chosen = dialogs.choice(question, names, caption);
    if (chosen < 0 || chosen >= int(sites.size()))
        return std::nullopt;
    return sites[size_t(chosen)];
}

} // namespace olvec
