// handover: the pack a technician leaves with the site.

#include "CliBookCall.h"
#include "CliCommands.h"

#include "CliCommand.h"

#include "analysis/ConfigurationReport.h"
#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "bookkeeping/SiteHandover.h"
#include "model/Configuration.h"
#include "model/ShownText.h"
#ifdef OLVEC_CLI_PDF
#include "report/HandoverPack.h"
#include "report/HandoverTexts.h"
#endif

#include <QDir>
#include <QFileInfo>

namespace olvec::cli {

namespace {

// Gathers the document, and with --site the site's history and records, before the single call of
// pack.write; a failure up to there returns with nothing asked of the disk at -o. The order
// matters, since a pack folder that already exists is refused on the next try.
int runHandover(const CliRequest &r, CliIo io)
{
#ifdef OLVEC_CLI_PDF
    int status = ExitOk;
    // loadWarning has already reported its failure and set `status`, so a null result is passed on
    // without a second message.
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    HandoverPack pack(*c, reportSourceFile(r.lang, QFileInfo(r.input).fileName()));
    pack.setCodesSheet(r.isSet(QStringLiteral("codes")));
    // Without --site no book is opened, so the pack can be made where no site book can be reached.
    if (r.isSet(QStringLiteral("site"))) {
        const QString name = r.value(QStringLiteral("site"));
        SiteBook book(bookLocation(r), r.lang);
        if (!book.open())
            return fail(io, book.error());
        const auto site = book.siteNamed(name);
        // The name comes from the command line and goes to the terminal, so control characters are
        // taken out of the message.
        if (!site)
            return fail(io, withoutControls(bookTexts::noSuchSite(r.lang).arg(name)));
        const auto handed = siteHandover(book, *site, r.lang);
        // An empty result is a failed reading of the book, told by the book's own error; it is not
        // a site without history.
        if (!handed)
            return fail(io, book.error());
        pack.setSiteHistory(handed->history);
        for (const ConfigurationReport &record : handed->records)
            pack.addModificationRecord(record);
    }
    const HandoverPackResult written = pack.write(r.output);
    if (!written.ok)
        return fail(io, written.error);
    // The status of put is the exit status: with standard output closed the command fails although
    // the pack is on disk.
    return put(io, (handoverTexts::written(r.lang).arg(withoutControls(QDir::toNativeSeparators(r.output))) +
                    u'\n')
                       .toUtf8());
#else
    (void)r;
    // The command stays in the table in a build without PDF, so its arguments are parsed and its
    // help is shown as usual; only running it ends here.
    return fail(io, QStringLiteral("this build writes no PDF, and the hand-over pack holds PDFs"));
#endif
}

} // namespace

std::vector<CliCommand> handoverCommands()
{
    using namespace cliOptions;
    // Since exactArguments is not set, no file gives the "needs" message and two files give "too
    // many arguments for handover". A missing -o is refused by the table check, so runHandover can
    // rely on r.output being filled.
    return {{.name = QStringLiteral("handover"),
             .synopsis = QStringLiteral("FILE -o DIR [--site NAME] [--codes] [--lang L]"),
             .summary = QStringLiteral("the hand-over pack of FILE in the new folder DIR: the document with its codes "
                                       "left blank, the report and the matrix as PDF, the matrix as CSV, the site's "
                                       "history and index.txt with each file's size and SHA-256"),
             .options = {output().withHelp(QStringLiteral("The new folder to write the pack to; one that exists is "
                                                          "refused.")),
                         {{QStringLiteral("site")}, QStringLiteral("NAME"),
                          QStringLiteral("Add the site's history and modification records from the site book."),
                          {},
                          {}},
                         {{QStringLiteral("codes")}, {},
                          QStringLiteral("Add codes.txt, a sheet of the access codes and SIM PINs."), {}, {}},
                         lang()},
             .minArguments = 1,
             .maxArguments = 1,
             .readsFiles = true,
             .model = ModelFrom::DocumentOrLargest,
             .outputNeeded = QStringLiteral("DIR"),
             .run = runHandover}};
}

} // namespace olvec::cli
