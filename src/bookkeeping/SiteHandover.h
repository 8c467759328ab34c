#pragma once

#include "analysis/ConfigurationReport.h"
#include "book/SiteBook.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace olvec {

// What a hand-over pack holds of its site: the history index (JSON, no
// version's document) and each modification record in its printable
// form, oldest first.
struct SiteHandover {
    QByteArray history;
    std::vector<ConfigurationReport> records;
};

// None when the book could not be read; its error() says why.
std::optional<SiteHandover> siteHandover(SiteBook &book, const Site &site, Language lang);

} // namespace olvec
