/*
 * Builds a hand-over pack from the configuration and the answers the person gives. `run` asks for
 * the folder, then about the codes, and lets `addSite` attach a site's history and records. The
 * pack is written only after all the answers are in, so leaving at the folder box or failing on
 * the book happens before `write` is called.
 */
#include "HandoverStep.h"

#include "analysis/ConfigurationFingerprint.h"
#include "book/SiteBook.h"
#include "bookkeeping/SiteHandover.h"
#include "logic/Dialogs.h"
#include "logic/SiteChoice.h"
#include "model/Configuration.h"
#include "model/ShownText.h"
#include "report/HandoverPack.h"
#include "report/HandoverTexts.h"

#include <QDir>

namespace olvec {

namespace txt = handoverTexts;

HandoverStep::HandoverStep(Dialogs &dialogs, Configuration &c) : m_dialogs(dialogs), m_c(c)
{
}

// True means "go on", with or without a site: no book, an empty book and a declined choice all
// leave the pack as it was. False stops `run`.
bool HandoverStep::addSite(HandoverPack &pack)
{
    SiteBook *book = siteBook ? siteBook() : nullptr;
    if (!book)
        return true;
    const Language lang = m_c.language();
    std::optional<Site> site;
    if (const auto known = book->recognise(configurationFingerprint(m_c));
        known && m_dialogs.question(txt::siteRecognised(lang).arg(withoutControls(known->site.name)), txt::title(lang)))
        site = known->site;
    // Reached with no site when the fingerprint is unknown or the person answered No to the
    // recognised one; the list then offers every site, the refused one included.
    if (!site) {
        const std::vector<Site> sites = book->sites();
        if (sites.empty())
            return true;
        site = chooseSite(m_dialogs, sites, txt::chooseSite(lang), txt::title(lang));
        if (!site)
            return true;
    }
    const auto handed = siteHandover(*book, *site, lang);
    if (!handed) {
        m_dialogs.error(book->error(), txt::title(lang));
        return false;
    }
    pack.setSiteHistory(handed->history);
    for (const ConfigurationReport &record : handed->records)
        pack.addModificationRecord(record);
    return true;
}

void HandoverStep::run(const QString &source)
{
    const Language lang = m_c.language();
    // An empty name means the box was cancelled.
    const QString folder = m_dialogs.saveFileName(txt::title(lang) + QStringLiteral("|*"));
    if (folder.isEmpty())
        return;
    // The codes in clear only when asked for; Enter answers No.
    const bool codes = m_dialogs.questionWithDetails(txt::askCodes(lang), {}, {}, txt::codesConcern(lang));
    HandoverPack pack(m_c, source);
    pack.setCodesSheet(codes);
    if (!addSite(pack))
        return;
    const HandoverPackResult r = pack.write(folder);
    if (!r.ok)
        m_dialogs.error(r.error);
    else
        m_dialogs.information(txt::written(lang).arg(withoutControls(QDir::toNativeSeparators(folder))));
}

} // namespace olvec
