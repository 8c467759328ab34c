// site list, show, add, history, export, import-backups, pin and copy: the
// site book from the command line.

#include "CliBookCall.h"
#include "CliCommand.h"

#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "bookkeeping/BookCopy.h"
#include "bookkeeping/BookRecording.h"
#include "bookkeeping/SiteExport.h"
#include "model/Configuration.h"
#include "model/PanelModel.h"
#include "model/ShownText.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


namespace olvec::cli {

namespace {

namespace txt = bookTexts;

// A text of the book as a line of the terminal shows it.
QString shown(const QString &text)
{
    return withoutControls(text);
}

// A model of 0 means that none is known and shows as a dash; the JSON output writes null for the
// same case.
QString modelText(int model)
{
    return model ? panelIdentifier(model) : QStringLiteral("-");
}

// Lines for people show local time, while the JSON functions below write UTC. The two outputs of
// one version can therefore differ by hours, and even by a day.
QString localTime(const QDateTime &t)
{
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The texts go out unchanged, without the filter that shown applies to terminal lines, as JSON
// escapes control characters itself. A model of 0 becomes null.
QJsonObject siteJson(const Site &s)
{
    return {{"id", s.id},
            {"name", s.name},
            {"address", s.address},
            {"customer", s.customer},
            {"contact", s.contact},
            {"notes", s.notes},
            {"model", s.model ? QJsonValue(s.model) : QJsonValue()},
            {"created", s.created.toUTC().toString(Qt::ISODateWithMs)}};
}

// Whether there is a pin is decided by v.pinned and not by its label, so a pinned version with an
// empty label gives "" and an unpinned one gives null. An empty origin and a model of 0 become
// null as well.
QJsonObject versionJson(const Version &v)
{
    return {{"id", v.id},
            {"when", v.when.toUTC().toString(Qt::ISODateWithMs)},
            {"kind", versionKindKey(v.kind)},
            {"engineer", v.engineer},
            {"reason", v.reason},
            {"fingerprint", v.fingerprint},
            {"model", v.model ? QJsonValue(v.model) : QJsonValue()},
            {"size", v.size},
            {"pin", v.pinned ? QJsonValue(v.pin) : QJsonValue()},
            {"origin", v.origin.isEmpty() ? QJsonValue() : QJsonValue(v.origin)}};
}

// An empty list writes no bytes at all, not even a newline, so callers may pass an empty result
// without testing it.
int putLines(CliIo io, const QStringList &lines)
{
    return put(io, lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// `items` as a JSON list or as lines.
template <typename T, typename Json, typename Line>
int putList(CliIo io, bool json, const std::vector<T> &items, Json toJson, Line toLine)
{
    // An empty result still prints a valid empty list in JSON but nothing as lines. Failures of
    // the book must be reported before this call, because here they would look like an empty
    // result.
    if (json) {
        QJsonArray list;
        for (const T &item : items)
            list.append(toJson(item));
        return putJson(io, list);
    }
    QStringList lines;
    for (const T &item : items)
        lines << toLine(item);
    return putLines(io, lines);
}

// The number, time, fingerprint and kind are always there; engineer, pin and reason are added only
// when present. A full line reads: 12, time, fingerprint, kind, engineer, [label], then a dash and
// the reason.
QString historyLine(const Version &v, Language lang)
{
    // The last three values are filled in by a single arg call, so a percent sign in one of them
    // is not taken for a placeholder. A missing fingerprint is replaced by a row of dashes to keep
    // the column filled.
    QString line = QStringLiteral("%1  %2  %3  %4")
                       .arg(v.id)
                       .arg(localTime(v.when), v.fingerprint.isEmpty() ? QStringLiteral("-------------------")
                                                                       : v.fingerprint,
                            versionKindText(v.kind, lang));
    if (!v.engineer.isEmpty())
        line += QStringLiteral("  ") + shown(v.engineer);
    // Tests the flag and not the label, so a version pinned with an empty label still shows "[]".
    if (v.pinned)
        line += QStringLiteral("  [") + shown(v.pin) + u']';
    if (!v.reason.isEmpty())
        line += QStringLiteral("  \u2014 ") + shown(v.reason);
    return line;
}

using Call = BookCall;

int runList(SiteBook &book, BookCall &c, CliIo io)
{
    const auto sites = book.sites(c.value("search"));
    // No sites and a failed query both give an empty list, so the error text decides between them.
    if (!book.error().isEmpty())
        return fail(io, book.error());
    // The lines have three columns with tabs between them: name, model and address. The JSON form
    // holds every field that siteJson writes.
    return putList(io, c.isSet("json"), sites, siteJson, [](const Site &s) {
        return QStringLiteral("%1\t%2\t%3").arg(shown(s.name), modelText(s.model), shown(s.address));
    });
}

int runShow(SiteBook &book, BookCall &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
    // The versions come newest first, so front() is the latest one in both forms of output. It may
    // only be called when the history is not empty.
    const auto history = book.history(site->id);
    if (c.isSet("json")) {
        QJsonObject o = siteJson(*site);
        // The cast is needed because QJsonValue has no constructor for an unsigned size, and the
        // conversion would be ambiguous.
        o.insert("versions", qint64(history.size()));
        // A site without versions keeps the "latest" key with null, whereas the lines below leave
        // the latest version out.
        o.insert("latest", history.empty() ? QJsonValue() : QJsonValue(versionJson(history.front())));
        return putJson(io, o);
    }
    // Label and value are filled in by one arg call, so a site name that contains "%1" stays as
    // typed.
    QStringList lines{QStringLiteral("%1: %2").arg(txt::fieldName(c.lang), shown(site->name)),
                      QStringLiteral("%1: %2").arg(txt::fieldAddress(c.lang), shown(site->address)),
                      QStringLiteral("%1: %2").arg(txt::fieldCustomer(c.lang), shown(site->customer)),
                      QStringLiteral("%1: %2").arg(txt::fieldContact(c.lang), shown(site->contact)),
                      QStringLiteral("%1: %2").arg(txt::siteModel(c.lang), modelText(site->model)),
                      QStringLiteral("%1: %2").arg(txt::versionCount(c.lang)).arg(history.size())};
    if (!history.empty())
        lines << QStringLiteral("%1: %2").arg(txt::latestVersion(c.lang), historyLine(history.front(), c.lang));
    lines << QStringLiteral("%1:").arg(txt::fieldNotes(c.lang));
    // The notes are split before shown handles them, so each line is treated alone and indented.
    // Blank lines are dropped here, while the JSON form keeps the notes whole.
    for (const QString &l : site->notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QStringLiteral("  ") + shown(l);
    return putLines(io, lines);
}

int runAdd(SiteBook &book, BookCall &c, CliIo io)
{
    Site s;
    s.name = c.args.at(0);
    s.address = c.value("address");
    s.customer = c.value("customer");
    s.contact = c.value("contact");
    // A typed "\n" stands for a line break of the notes.
    s.notes = c.value("notes").replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    // The model comes from the parsed request as a number and not from the option's text. Its
    // default there is 0, which the site commands show as a dash or null.
    s.model = c.r.model;
    if (!book.addSite(s))
        return fail(io, book.error());
    return putLines(io, {txt::siteAdded(c.lang).arg(shown(s.name))});
}

// The id 0 stands for the versions that belong to no site, which is what --unassigned asks for.
int runHistory(SiteBook &book, BookCall &c, CliIo io)
{
    qint64 id = 0;
    // The name is read only without --unassigned, since with it there is no argument at all.
    // historyArguments makes sure that a name is there in the other case.
    if (!c.isSet("unassigned")) {
        const auto site = book.siteNamed(c.args.at(0));
        if (!site)
            return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
        id = site->id;
    }
    const auto history = book.history(id);
    // A site without versions is no failure, so only the book's error text ends the call here; an
    // empty history goes on to putList.
    if (!book.error().isEmpty())
        return fail(io, book.error());
    return putList(io, c.isSet("json"), history, versionJson,
                   [&](const Version &v) { return historyLine(v, c.lang); });
}

int runExport(SiteBook &book, BookCall &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
    // The folder comes from --output, which the table marks as needed through outputNeeded.
    const SiteExportResult r = exportSite(book, site->id, c.value("output"), c.lang);
    if (!r.ok)
        return fail(io, r.error);
    // The path is filled in last, after the count, so a percent sign in a folder's name is not
    // replaced by a later arg.
    return putLines(io, {txt::siteExported(c.lang).arg(r.files).arg(QDir::toNativeSeparators(c.value("output")))});
}

int runImport(SiteBook &book, BookCall &c, CliIo io)
{
    // Without --from the program's own backup folder is used. An option given with an empty value
    // does not get this far, as importArguments refuses it.
    const QString folder = c.isSet("from") ? c.value("from") : PanelBackup::defaultFolder();
    // Stays 0, for no site, unless --site is given. An unknown name ends the call before any
    // backup is imported, so a typing mistake does not file backups as unassigned.
    qint64 siteId = 0;
    if (c.isSet("site")) {
        const auto site = book.siteNamed(c.value("site"));
        if (!site)
            return fail(io, txt::noSuchSite(c.lang).arg(c.value("site")));
        siteId = site->id;
    }
    const BackupImport r = importPanelBackups(book, folder, siteId);
    // Errors are reported one by one without ending the call, because the import has already run
    // and the summary of imported and skipped backups must still follow.
    for (const QString &e : r.errors)
        fail(io, e);
    const int status = putLines(io, {txt::backupsImported(c.lang).arg(r.imported).arg(r.skipped)});
    // Errors outweigh a summary that printed well: with 5 backups imported and 1 error, the 5 are
    // reported but the exit status is ExitBadInput.
    return r.errors.isEmpty() ? status : ExitBadInput;
}

int runPin(SiteBook &book, BookCall &c, CliIo io)
{
    // Converted without a test, because pinArguments has already refused anything but a positive
    // number.
    const qint64 id = c.args.at(0).toLongLong();
    const bool unpin = c.isSet("unpin");
    // Just one of the two calls is made, chosen by --unpin, and each is negated so that the branch
    // is taken on failure.
    if (unpin ? !book.unpin(id) : !book.pin(id, c.value("label")))
        return fail(io, book.error());
    return putLines(io, {unpin ? txt::versionUnpinned(c.lang).arg(id)
                               : txt::versionPinned(c.lang).arg(id).arg(shown(c.value("label")))});
}

// What the site commands ask of their arguments beyond the table.
QString historyArguments(const CliRequest &r)
{
    // The table sets only a maximum of one argument, since the name is needed without --unassigned
    // and forbidden with it. These two tests cover what the limits cannot express.
    const bool unassigned = r.isSet(QStringLiteral("unassigned"));
    if (!unassigned && r.arguments.isEmpty())
        return QStringLiteral("site history needs a site's name");
    if (unassigned && !r.arguments.isEmpty())
        return QStringLiteral("too many arguments for site history");
    return {};
}

QString importArguments(const CliRequest &r)
{
    // Leaving --from out is fine and selects the default folder; only an empty value is refused.
    if (r.isSet(QStringLiteral("from")) && r.value(QStringLiteral("from")).isEmpty())
        return QStringLiteral("--from needs a folder");
    return {};
}

QString pinArguments(const CliRequest &r)
{
    bool ok = false;
    const qint64 id = r.arguments.at(0).toLongLong(&ok);
    if (!ok || id <= 0)
        return QStringLiteral("site pin needs a version number, not \"%1\"").arg(r.arguments.at(0));
    // Equal answers mean that both options or neither were given, and both cases are refused.
    // After this, runPin can take a missing --unpin as a request to pin with a label.
    if (r.isSet(QStringLiteral("unpin")) == r.isSet(QStringLiteral("label")))
        return QStringLiteral("site pin needs one of --label TEXT and --unpin");
    return {};
}

QString copyArguments(const CliRequest &r)
{
    // An empty --from gets a message of its own. The test below then covers an absent --from and a
    // --to that is absent or empty, since the value of an option not given is empty too.
    if (r.isSet(QStringLiteral("from")) && r.value(QStringLiteral("from")).isEmpty())
        return QStringLiteral("--from needs a book");
    if (r.value(QStringLiteral("from")).isEmpty() || r.value(QStringLiteral("to")).isEmpty())
        return QStringLiteral("site copy needs --from BOOK and --to BOOK");
    return {};
}

// Every command on a book may name it; an empty name is no book.
template <QString (*own)(const CliRequest &) = nullptr>
QString withBook(const CliRequest &r)
{
    // The book's name is checked first, so its message comes before any from the command's own
    // check.
    if (QString refused = emptyBookRefused(r); !refused.isEmpty())
        return refused;
    // With withBook<> there is no check of its own, and if constexpr drops this call at compile
    // time instead of calling a null pointer. Taking the check as a template argument leaves a
    // plain function that the table can hold.
    if constexpr (own != nullptr)
        return own(r);
    return {};
}

// Both books opened first: nothing is copied into one from a book that
// cannot be read.
int runCopy(const CliRequest &r, CliIo io)
{
    // Works on two books at once, so it opens them itself and its table entry uses neither inBook
    // nor the book option.
    SiteBook from(r.value(QStringLiteral("from")), r.lang);
    SiteBook to(r.value(QStringLiteral("to")), r.lang);
    if (!from.open())
        return fail(io, from.error());
    if (!to.open())
        return fail(io, to.error());
    // Reports two numbers, what was copied and what was already there, so a repeated copy can be
    // told from a first one.
    const BookCopyResult copied = copyBook(from, to);
    if (!copied.ok)
        return fail(io, copied.error);
    return putLines(io, {txt::bookCopied(r.lang).arg(copied.copied).arg(copied.already)});
}

} // namespace

// The run functions index c.args without testing, so the argument limits and validators here must
// stay in step with them. The option names are the keys they look up. Commands run through inBook
// take the book option and check it with withBook; copy does neither, as it names both of its
// books.
std::vector<CliCommand> siteCommands()
{
    using namespace cliOptions;
    const auto text = [](const char *name, const char *help) {
        return CliOption{{QLatin1String(name)}, QStringLiteral("TEXT"), QLatin1String(help), {}, {}};
    };
    // The empty value name is what sets a switch apart from the options made by text.
    const auto flag = [](const char *name, const char *help) {
        return CliOption{{QLatin1String(name)}, {}, QLatin1String(help), {}, {}};
    };
    const CliOption list = json().withHelp(QStringLiteral("List as JSON."));
    const QString name = QStringLiteral("a site's name");
    // The qualified name is needed, because inside its own initializer a plain book would already
    // mean this variable and not the function.
    const CliOption book = cliOptions::book();
    return {{.name = QStringLiteral("site"),
             .summary = QStringLiteral("the site book"),
             .subcommands = {
                 {.name = QStringLiteral("list"),
                  .synopsis = QStringLiteral("[--search TEXT] [--json]"),
                  .summary = QStringLiteral("the sites of the site book"),
                  .options = {list, text("search", "Sites whose texts hold TEXT."), lang(), book},
                  .validate = withBook<>,
                  .run = inBook<runList>},
                 {.name = QStringLiteral("show"),
                  .synopsis = QStringLiteral("NAME [--json]"),
                  .summary = QStringLiteral("a site and its latest version"),
                  .options = {list, lang(), book},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = name,
                  .validate = withBook<>,
                  .run = inBook<runShow>},
                 {.name = QStringLiteral("add"),
                  .synopsis = QStringLiteral("NAME [--address A] [--customer C] [--contact C] [--notes N] [--model N]"),
                  .summary = QStringLiteral("a new site"),
                  .options = {text("address", "The site's address."), text("customer", "The customer."),
                              text("contact", "Whom to call."),
                              text("notes", "Notes; a typed \\n is a line break."),
                              model().withHelp(QStringLiteral("The site's panel model: 4, 8 or 16.")), lang(), book},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = name,
                  .model = ModelFrom::Given,
                  .validate = withBook<>,
                  .run = inBook<runAdd>},
                 {.name = QStringLiteral("history"),
                  .synopsis = QStringLiteral("NAME|--unassigned [--json]"),
                  .summary = QStringLiteral("a site's versions, newest first"),
                  .options = {list, flag("unassigned", "The versions of no site."), lang(), book},
                  .maxArguments = 1,
                  .argumentsNeeded = name,
                  .validate = withBook<historyArguments>,
                  .run = inBook<runHistory>},
                 {.name = QStringLiteral("export"),
                  .synopsis = QStringLiteral("NAME -o DIR"),
                  .summary = QStringLiteral("every version as XML and index.json"),
                  .options = {{{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("DIR"),
                               QStringLiteral("The folder to write to."), {}, {}},
                              lang(), book},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = name,
                  .outputNeeded = QStringLiteral("DIR"),
                  .validate = withBook<>,
                  .run = inBook<runExport>},
                 {.name = QStringLiteral("import-backups"),
                  .synopsis = QStringLiteral("[--from DIR] [--site NAME]"),
                  .summary = QStringLiteral("the old backup folder, once"),
                  .options = {{{QStringLiteral("from")}, QStringLiteral("DIR"),
                               QStringLiteral("The backup folder instead of the program's."), {}, {}},
                              {{QStringLiteral("site")}, QStringLiteral("NAME"),
                               QStringLiteral("The site the backups are of."), {}, {}},
                              lang(), book},
                  .validate = withBook<importArguments>,
                  .run = inBook<runImport>},
                 {.name = QStringLiteral("pin"),
                  .synopsis = QStringLiteral("VERSION --label TEXT | --unpin"),
                  .summary = QStringLiteral("pinned versions are never removed"),
                  .options = {text("label", "The pin's label."), flag("unpin", "Remove the pin."), lang(), book},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = QStringLiteral("a version number"),
                  .validate = withBook<pinArguments>,
                  .run = inBook<runPin>},
                 {.name = QStringLiteral("copy"),
                  .synopsis = QStringLiteral("--from BOOK --to BOOK"),
                  .summary = QStringLiteral("a whole book into another, once; a book is a file or "
                                            "postgresql://USER@HOST[:PORT]/DB"),
                  .options = {{{QStringLiteral("from")}, QStringLiteral("BOOK"), QStringLiteral("The book to copy from."),
                               {}, {}},
                              {{QStringLiteral("to")}, QStringLiteral("BOOK"), QStringLiteral("The book to copy into."),
                               {}, {}},
                              lang()},
                  .validate = copyArguments,
                  .run = runCopy},
             }}};
}

} // namespace olvec::cli
