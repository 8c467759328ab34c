#pragma once

#include "book/SiteBook.h"

#include <QString>

#include <optional>
#include <vector>

namespace olvec {

class Dialogs;

// The one of `sites` the person picks from their names, shown as text;
// none when cancelled.
std::optional<Site> chooseSite(Dialogs &dialogs, const std::vector<Site> &sites, const QString &question,
                               const QString &caption);

} // namespace olvec
