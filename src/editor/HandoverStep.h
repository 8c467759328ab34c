#pragma once

#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;
class HandoverPack;
class SiteBook;

// "Пакет передачі…" of an editor, without its window: asks for the new
// folder and whether to add the codes sheet; with a site book, which site's
// history and modification records go along (the one whose latest version
// is this configuration, confirmed, else one the person picks, or none);
// then writes the pack and says where.
class HandoverStep {
public:
    HandoverStep(Dialogs &dialogs, Configuration &c);

    // The site book the program holds open; none (or no hook): the pack
    // goes without a site, as it does without a book.
    std::function<SiteBook *()> siteBook;

    // `source`: where the configuration came from, as the report's head.
    void run(const QString &source);

private:
    // Adds the site's part; false when the book could not give it (said).
    bool addSite(HandoverPack &pack);

    Dialogs &m_dialogs;
    Configuration &m_c;
};

} // namespace olvec
