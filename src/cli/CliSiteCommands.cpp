// site list, show, add, history, export, import-backups, pin and copy: the
// site book from the command line.

#include "CliCommands.h"

#include "book/BookTexts.h"
#include "book/SiteBook.h"
#include "bookkeeping/BookCopy.h"
#include "bookkeeping/BookRecording.h"
#include "bookkeeping/SiteExport.h"
#include "model/Configuration.h"
#include "model/ShownText.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace olvec::cli {

namespace {

namespace txt = bookTexts;

struct SiteOptions {
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("List as JSON.")};
    QCommandLineOption search{QStringLiteral("search"), QStringLiteral("Sites whose texts hold TEXT."),
                              QStringLiteral("TEXT")};
    QCommandLineOption address{QStringLiteral("address"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption customer{QStringLiteral("customer"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption contact{QStringLiteral("contact"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption notes{QStringLiteral("notes"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption model{QStringLiteral("model"), QString(), QStringLiteral("N")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("DIR")};
    QCommandLineOption from{QStringLiteral("from"), QString(), QStringLiteral("DIR")};
    QCommandLineOption label{QStringLiteral("label"), QString(), QStringLiteral("TEXT")};
    QCommandLineOption unpin{QStringLiteral("unpin"), QString()};
    QCommandLineOption unassigned{QStringLiteral("unassigned"), QString()};
    QCommandLineOption lang{QStringLiteral("lang"), QString(), QStringLiteral("L"), QStringLiteral("UA")};
    QCommandLineOption site{QStringLiteral("site"), QString(), QStringLiteral("NAME")};
    QCommandLineOption to{QStringLiteral("to"), QString(), QStringLiteral("BOOK")};
    QCommandLineOption book{QStringLiteral("book"), QString(), QStringLiteral("BOOK")};

    std::map<QString, const QCommandLineOption *> all() const
    {
        std::map<QString, const QCommandLineOption *> m;
        for (const QCommandLineOption *o : {&json, &search, &address, &customer, &contact, &notes, &model, &output,
                                            &from, &label, &unpin, &unassigned, &lang, &site, &to, &book})
            m[o->names().constLast()] = o;
        return m;
    }
};

// Which options and how many names each subcommand takes.
struct Subcommand {
    const char *name;
    QStringList options;
    int minArgs;
    int maxArgs;
};

const Subcommand subcommands[] = {
    {"list", {"json", "search", "lang", "book"}, 0, 0},
    {"show", {"json", "lang", "book"}, 1, 1},
    {"add", {"address", "customer", "contact", "notes", "model", "lang", "book"}, 1, 1},
    {"history", {"json", "unassigned", "lang", "book"}, 0, 1},
    {"export", {"output", "lang", "book"}, 1, 1},
    {"import-backups", {"from", "site", "lang", "book"}, 0, 0},
    {"pin", {"label", "unpin", "lang", "book"}, 1, 1},
    {"copy", {"from", "to", "lang"}, 0, 0},
};

int usage(CliIo io, const QString &error)
{
    io.err << programName << ": " << withoutControls(error) << Qt::endl
           << "Try '" << programName << " --help'." << Qt::endl;
    return ExitUsage;
}

// A text of the book as a line of the terminal shows it.
QString shown(const QString &text)
{
    return withoutControls(text);
}

QString modelText(int model)
{
    return model ? QStringLiteral("Olvec-%1").arg(model) : QStringLiteral("-");
}

QString localTime(const QDateTime &t)
{
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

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

int putJson(CliIo io, const QJsonValue &v)
{
    return put(io, v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson());
}

int putLines(CliIo io, const QStringList &lines)
{
    return put(io, lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// `items` as a JSON list or as lines.
template <typename T, typename Json, typename Line>
int putList(CliIo io, bool json, const std::vector<T> &items, Json toJson, Line toLine)
{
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

QString historyLine(const Version &v, Language lang)
{
    QString line = QStringLiteral("%1  %2  %3  %4")
                       .arg(v.id)
                       .arg(localTime(v.when), v.fingerprint.isEmpty() ? QStringLiteral("-------------------")
                                                                       : v.fingerprint,
                            versionKindText(v.kind, lang));
    if (!v.engineer.isEmpty())
        line += QStringLiteral("  ") + shown(v.engineer);
    if (v.pinned)
        line += QStringLiteral("  [") + shown(v.pin) + u']';
    if (!v.reason.isEmpty())
        line += QStringLiteral("  \u2014 ") + shown(v.reason);
    return line;
}

struct Call {
    const Subcommand *sub = nullptr;
    QCommandLineParser p;
    SiteOptions o;
    QStringList args;
    Language lang = Language::UA;
};

int runList(SiteBook &book, Call &c, CliIo io)
{
    const auto sites = book.sites(c.p.value(c.o.search));
    if (!book.error().isEmpty())
        return fail(io, book.error());
    return putList(io, c.p.isSet(c.o.json), sites, siteJson, [](const Site &s) {
        return QStringLiteral("%1\t%2\t%3").arg(shown(s.name), modelText(s.model), shown(s.address));
    });
}

int runShow(SiteBook &book, Call &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
    const auto history = book.history(site->id);
    if (c.p.isSet(c.o.json)) {
        QJsonObject o = siteJson(*site);
        o.insert("versions", qint64(history.size()));
        o.insert("latest", history.empty() ? QJsonValue() : QJsonValue(versionJson(history.front())));
        return putJson(io, o);
    }
    QStringList lines{QStringLiteral("%1: %2").arg(txt::fieldName(c.lang), shown(site->name)),
                      QStringLiteral("%1: %2").arg(txt::fieldAddress(c.lang), shown(site->address)),
                      QStringLiteral("%1: %2").arg(txt::fieldCustomer(c.lang), shown(site->customer)),
                      QStringLiteral("%1: %2").arg(txt::fieldContact(c.lang), shown(site->contact)),
                      QStringLiteral("%1: %2").arg(txt::siteModel(c.lang), modelText(site->model)),
                      QStringLiteral("%1: %2").arg(txt::versionCount(c.lang)).arg(history.size())};
    if (!history.empty())
        lines << QStringLiteral("%1: %2").arg(txt::latestVersion(c.lang), historyLine(history.front(), c.lang));
    lines << QStringLiteral("%1:").arg(txt::fieldNotes(c.lang));
    for (const QString &l : site->notes.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QStringLiteral("  ") + shown(l);
    return putLines(io, lines);
}

int runAdd(SiteBook &book, Call &c, CliIo io)
{
    Site s;
    s.name = c.args.at(0);
    s.address = c.p.value(c.o.address);
    s.customer = c.p.value(c.o.customer);
    s.contact = c.p.value(c.o.contact);
    // A typed "\n" stands for a line break of the notes.
    s.notes = c.p.value(c.o.notes).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    if (c.p.isSet(c.o.model)) {
        bool ok = false;
        s.model = c.p.value(c.o.model).toInt(&ok);
        if (!ok || !isModelSize(s.model))
            return usage(io, QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(c.p.value(c.o.model)));
    }
    if (!book.addSite(s))
        return fail(io, book.error());
    return putLines(io, {txt::siteAdded(c.lang).arg(shown(s.name))});
}

int runHistory(SiteBook &book, Call &c, CliIo io)
{
    qint64 id = 0;
    if (!c.p.isSet(c.o.unassigned)) {
        const auto site = book.siteNamed(c.args.at(0));
        if (!site)
            return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
        id = site->id;
    }
    const auto history = book.history(id);
    if (!book.error().isEmpty())
        return fail(io, book.error());
    return putList(io, c.p.isSet(c.o.json), history, versionJson,
                   [&](const Version &v) { return historyLine(v, c.lang); });
}

int runExport(SiteBook &book, Call &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, txt::noSuchSite(c.lang).arg(c.args.at(0)));
    const SiteExportResult r = exportSite(book, site->id, c.p.value(c.o.output), c.lang);
    if (!r.ok)
        return fail(io, r.error);
    return putLines(io, {txt::siteExported(c.lang).arg(r.files).arg(QDir::toNativeSeparators(c.p.value(c.o.output)))});
}

int runImport(SiteBook &book, Call &c, CliIo io)
{
    const QString folder = c.p.isSet(c.o.from) ? c.p.value(c.o.from) : PanelBackup::defaultFolder();
    qint64 siteId = 0;
    if (c.p.isSet(c.o.site)) {
        const auto site = book.siteNamed(c.p.value(c.o.site));
        if (!site)
            return fail(io, txt::noSuchSite(c.lang).arg(c.p.value(c.o.site)));
        siteId = site->id;
    }
    const BackupImport r = importPanelBackups(book, folder, siteId);
    for (const QString &e : r.errors)
        fail(io, e);
    const int status = putLines(io, {txt::backupsImported(c.lang).arg(r.imported).arg(r.skipped)});
    return r.errors.isEmpty() ? status : ExitBadInput;
}

int runPin(SiteBook &book, Call &c, CliIo io)
{
    bool ok = false;
    const qint64 id = c.args.at(0).toLongLong(&ok);
    if (!ok || id <= 0)
        return usage(io, QStringLiteral("site pin needs a version number, not \"%1\"").arg(c.args.at(0)));
    const bool unpin = c.p.isSet(c.o.unpin);
    if (unpin == c.p.isSet(c.o.label))
        return usage(io, QStringLiteral("site pin needs one of --label TEXT and --unpin"));
    if (unpin ? !book.unpin(id) : !book.pin(id, c.p.value(c.o.label)))
        return fail(io, book.error());
    return putLines(io, {unpin ? txt::versionUnpinned(c.lang).arg(id)
                               : txt::versionPinned(c.lang).arg(id).arg(shown(c.p.value(c.o.label)))});
}

// Both books opened first: nothing is copied into one from a book that
// cannot be read.
int runCopy(Call &c, CliIo io)
{
    SiteBook from(c.p.value(c.o.from), c.lang);
    SiteBook to(c.p.value(c.o.to), c.lang);
    if (!from.open())
        return fail(io, from.error());
    if (!to.open())
        return fail(io, to.error());
    const BookCopyResult r = copyBook(from, to);
    if (!r.ok)
        return fail(io, r.error);
    return putLines(io, {txt::bookCopied(c.lang).arg(r.copied).arg(r.already)});
}

} // namespace

int runSite(const CliRequest &r, CliIo io)
{
    Call c;
    const auto options = c.o.all();
    for (const auto &[name, option] : options)
        c.p.addOption(*option);
    if (!c.p.parse(QStringList{QString::fromLatin1(programName)} + r.siteArgs))
        return usage(io, c.p.errorText());
    QStringList pos = c.p.positionalArguments();
    if (pos.isEmpty())
        return usage(io, QStringLiteral("site needs list, show, add, history, export, import-backups, pin or copy"));
    const QString name = pos.takeFirst();
    for (const Subcommand &s : subcommands)
        if (name == QLatin1String(s.name))
            c.sub = &s;
    if (!c.sub)
        return usage(io, QStringLiteral("unknown site command \"%1\"").arg(name));
    for (const auto &[option, o] : options)
        if (c.p.isSet(*o) && !c.sub->options.contains(option))
            return usage(io, QStringLiteral("site %1 takes no --%2").arg(name, option));
    const bool unassigned = c.p.isSet(c.o.unassigned);
    const int min = unassigned ? 0 : std::max(c.sub->minArgs, name == QLatin1String("history") ? 1 : 0);
    const int max = unassigned ? 0 : c.sub->maxArgs;
    if (pos.size() < min)
        return usage(io, QStringLiteral("site %1 needs %2").arg(name, name == QLatin1String("pin")
                                                                           ? QStringLiteral("a version number")
                                                                           : QStringLiteral("a site's name")));
    if (pos.size() > max)
        return usage(io, QStringLiteral("too many arguments for site %1").arg(name));
    if (!parseLanguageCode(c.p.value(c.o.lang), &c.lang))
        return usage(io, QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(c.p.value(c.o.lang)));
    if (name == QLatin1String("export") && c.p.value(c.o.output).isEmpty())
        return usage(io, QStringLiteral("site export needs -o DIR"));
    const bool copy = name == QLatin1String("copy");
    if (c.p.isSet(c.o.from) && c.p.value(c.o.from).isEmpty())
        return usage(io, copy ? QStringLiteral("--from needs a book") : QStringLiteral("--from needs a folder"));
    if (copy && (c.p.value(c.o.from).isEmpty() || c.p.value(c.o.to).isEmpty()))
        return usage(io, QStringLiteral("site copy needs --from BOOK and --to BOOK"));
    if (c.p.isSet(c.o.book) && c.p.value(c.o.book).isEmpty())
        return usage(io, QStringLiteral("--book needs a file or a postgresql:// address"));
    c.args = pos;
    if (copy)
        return runCopy(c, io);

    // The book asked for, else the one the environment names, else the local one.
    QString location = c.p.value(c.o.book);
    if (location.isEmpty())
        location = qEnvironmentVariable("OLVEC_BOOK");
    SiteBook book(location.isEmpty() ? SiteBook::defaultPath() : location, c.lang);
    if (!book.open())
        return fail(io, book.error());
    using Run = int (*)(SiteBook &, Call &, CliIo);
    static const std::map<QString, Run> runs{{"list", runList},       {"show", runShow},
                                             {"add", runAdd},         {"history", runHistory},
                                             {"export", runExport},   {"import-backups", runImport},
                                             {"pin", runPin}};
    return runs.at(name)(book, c, io);
}

} // namespace olvec::cli
