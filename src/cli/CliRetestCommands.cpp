// retest BEFORE AFTER and record list, show, add and fill: the re-test list
// and the modification records from the command line.

#include "CliBookCall.h"
#include "CliCommand.h"

#include "analysis/RetestList.h"
#include "book/ModificationRecords.h"
#include "book/SiteBook.h"
#include "bookkeeping/ModificationRecording.h"
#include "device/EventLogReader.h"
#include "model/ShownText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace olvec::cli {

namespace {

// A results file is a short list; anything larger is no such file.
constexpr qint64 maxResultsFile = 1024 * 1024;

using Call = BookCall;

// Ends the text with a newline even when the list is empty, so no lines at all still print one
// blank line. Callers that may have nothing to say, such as runList, must test for that first.
int putText(CliIo io, const QStringList &lines)
{
    return put(io, (lines.join(u'\n') + u'\n').toUtf8());
}

// The keys depend on the item's kind: "was" and "now" appear for a Cause only, "lastTested" for a
// Sample only. Readers of the JSON must look at "kind" before they expect any of the three.
QJsonObject itemJson(const RetestItem &i)
{
    QJsonObject o{{"kind", retestKindKey(i.kind)},
                  {"number", i.number},
                  {"subject", i.subject},
                  {"test", i.test},
                  {"changes", QJsonArray::fromStringList(i.changes)}};
    if (i.kind == RetestItem::Kind::Cause) {
        o.insert(QStringLiteral("was"), i.was);
        o.insert(QStringLiteral("now"), i.now);
    }
    // The key is written even when the date is invalid, then with a JSON null, so a sample without
    // a test date still differs from an item of another kind, which lacks the key.
    if (i.kind == RetestItem::Kind::Sample)
        o.insert(QStringLiteral("lastTested"),
                 i.lastTested.isValid() ? QJsonValue(i.lastTested.toUTC().toString(Qt::ISODate)) : QJsonValue());
    return o;
}

// The changes are finished sentences made by changeLine in the call's language, so this part of
// the JSON varies with --lang. Items and sample share one shape because both go through itemJson.
QJsonObject retestJson(const RetestList &list, Language lang)
{
    QJsonArray changes;
    for (const ConfigurationChange &c : list.changes)
        changes.append(changeLine(c, lang));
    QJsonArray items;
    for (const RetestItem &i : list.items)
        items.append(itemJson(i));
    QJsonArray sample;
    for (const RetestItem &i : list.sample)
        sample.append(itemJson(i));
    return {{"changes", changes}, {"items", items}, {"sample", sample}, {"uncoveredZones", list.uncoveredZones}};
}

// Stops at the first failure: if the first document cannot be read, the second is not tried and
// *error keeps the message about the first. Both arrays hold usable content only when this returns
// true.
bool readBoth(const QString &a, const QString &b, QByteArray *before, QByteArray *after, QString *error)
{
    return readDocument(a, before, error) && readDocument(b, after, error);
}

// Needs two arguments, which the command's table entry ensures with its minimum and maximum of 2.
// It works on the two documents alone and opens no site book.
int runRetestList(Call &c, CliIo io)
{
    QByteArray before;
    QByteArray after;
    QString error;
    if (!readBoth(c.args.at(0), c.args.at(1), &before, &after, &error))
        return fail(io, error);
    const RetestList list = retestDocuments(before, after, c.lang);
    if (!list.ok)
        return fail(io, list.error);
    return c.isSet("json") ? putJson(io, retestJson(list, c.lang)) : putText(io, retestLines(list, c.lang));
}

// Gives a number only for whole text that is a positive qint64: "12" gives 12, while "0", "-3",
// "12x" and a number too large for 64 bits give nothing. The validators and the run functions
// share it, so both accept the same texts.
std::optional<qint64> recordNumber(const QString &arg)
{
    bool ok = false;
    const qint64 id = arg.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QString when(const QDateTime &t)
{
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// Serves both record list and record show. The "items" key therefore has two forms: a plain count
// when the record comes without its items and changes, otherwise the list of items.
QJsonObject recordJson(const ModificationRecord &r)
{
    QJsonArray items;
    // Items are numbered from 1 in the order they are stored. parseResults likewise refuses an
    // "item" below 1, so the numbers printed here are the ones to use in a results file.
    int place = 0;
    for (const RecordItem &i : r.items)
        items.append(QJsonObject{{"item", ++place},
                                 {"kind", i.kind},
                                 {"number", i.number},
                                 {"subject", i.subject},
                                 {"test", i.test},
                                 {"changes", QJsonArray::fromStringList(i.changes)},
                                 {"result", retestResultKey(i.result)},
                                 {"note", i.note},
                                 {"tested", i.tested.isValid() ? QJsonValue(when(i.tested)) : QJsonValue()}});
    // A versionId of 0 means that no version belongs to the record and is written as null. "items"
    // starts out as the count and may be replaced below.
    QJsonObject o{{"id", r.id},
                  {"siteId", r.siteId},
                  {"version", r.versionId ? QJsonValue(r.versionId) : QJsonValue()},
                  {"when", when(r.when)},
                  {"engineer", r.engineer},
                  {"reason", r.reason},
                  {"fingerprintBefore", r.fingerprintBefore},
                  {"fingerprintAfter", r.fingerprintAfter},
                  {"items", r.itemCount}};
    // Inserting under an existing key replaces its value, so the count under "items" gives way to
    // the array. A record with an itemCount of 3 but neither items nor changes loaded prints
    // "items": 3; with its items loaded it prints an array instead.
    if (!r.items.empty() || !r.changes.isEmpty()) {
        o.insert(QStringLiteral("changes"), QJsonArray::fromStringList(r.changes));
        o.insert(QStringLiteral("items"), items);
    }
    return o;
}

int runList(SiteBook &book, Call &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, book.error());
    ModificationRecords records(book);
    const auto list = records.ofSite(site->id);
    // An empty list can mean a site without records or a query that failed. Only the book's error
    // text tells them apart, so it is checked before anything is printed.
    if (!book.error().isEmpty())
        return fail(io, book.error());
    if (c.isSet("json")) {
        QJsonArray out;
        for (const ModificationRecord &r : list)
            out.append(recordJson(r));
        return putJson(io, out);
    }
    QStringList lines;
    for (const ModificationRecord &r : list)
        lines << modificationRecordLine(r);
    // A site without records prints nothing and succeeds, where putText would print a blank line.
    // Under --json the same site gives an empty list.
    return lines.isEmpty() ? ExitOk : putText(io, lines);
}

int runShow(SiteBook &book, Call &c, CliIo io)
{
    // The number is dereferenced below without a test. This relies on showArguments, the command's
    // validate entry, having refused whatever recordNumber cannot read.
    const auto id = recordNumber(c.args.at(0));
    ModificationRecords records(book);
    const auto r = records.record(*id);
    if (!r)
        return fail(io, book.error());
    EventLogReadResult log;
    // A log that cannot be read ends the call before any output, also under --json, whose output
    // carries no events. Without --log the default result stays, and its records are handed on as
    // they are.
    if (c.isSet("log")) {
        log = readEventLogFile(c.value("log"));
        if (!log.ok)
            return fail(io, QStringLiteral("%1: %2").arg(c.value("log"), withoutControls(log.error)));
    }
    if (c.isSet("json"))
        return putJson(io, recordJson(*r));
    // A record whose site is not found is still shown, with an empty site name.
    const auto site = book.site(r->siteId);
    return putText(io, modificationRecordLines(*r, site ? site->name : QString(), c.lang, log.records));
}

// The record is stored last, after the site is found, both documents are read and the re-test list
// is made. A failure in any of these steps leaves no half-made record behind.
int runAdd(SiteBook &book, Call &c, CliIo io)
{
    const auto site = book.siteNamed(c.args.at(0));
    if (!site)
        return fail(io, book.error());
    QByteArray before;
    QByteArray after;
    QString error;
    if (!readBoth(c.args.at(1), c.args.at(2), &before, &after, &error))
        return fail(io, error);
    const RetestList list = siteRetestList(book, site->id, before, after, c.lang);
    if (!list.ok)
        return fail(io, list.error);
    // The record is built from the list and both documents; the engineer and the reason come from
    // the options and must be set before records.add stores it.
    ModificationRecord r = modificationRecordOf(site->id, list, before, after, c.lang);
    r.engineer = c.value("engineer");
    r.reason = c.value("reason");
    ModificationRecords records(book);
    const auto id = records.add(r);
    if (!id)
        return fail(io, book.error());
    // Prints the bare number and a newline, for example "17", so a script can pass it straight to
    // record show or record fill.
    return put(io, QByteArray::number(*id) + '\n');
}

// The results of a JSON list of {"item": N, "result": "passed", "note": "..."}.
bool parseResults(const QByteArray &bytes, std::vector<ItemResult> *out, QString *error)
{
    // Entries are appended to *out as they are accepted, so after a failure it may hold the ones
    // before the bad entry. The caller must use *out only when this returns true.
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &e);
    // This catches both broken JSON and sound JSON of another kind, such as a single object. The
    // parser has an error text only for the first, hence the two messages.
    if (!doc.isArray()) {
        *error = e.error != QJsonParseError::NoError ? e.errorString() : QStringLiteral("not a JSON list");
        return false;
    }
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        ItemResult r;
        // toInt gives the default 0 for a missing value, for a text such as "3" and for a fraction
        // such as 2.5. The test for place <= 0 below thus refuses all of these along with real
        // zeros and negatives.
        r.place = o.value(QLatin1String("item")).toInt(0);
        // Kept as a JSON value so that a missing note, which is allowed, can be told from one of
        // the wrong type. An explicit null counts as the wrong type.
        const QJsonValue note = o.value(QLatin1String("note"));
        if (!v.isObject() || r.place <= 0 || !parseRetestResult(o.value(QLatin1String("result")).toString(), &r.result)
            || (!note.isUndefined() && !note.isString())) {
            *error = QStringLiteral("entry %1: needs \"item\" (a number from 1), \"result\" (untested, passed or "
                                    "failed) and at most a \"note\" text")
                         .arg(out->size() + 1);
            // Every accepted entry was pushed, so the size plus one is the place of the bad entry:
            // after two good ones the message says "entry 3".
            return false;
        }
        // A missing note becomes an empty string here.
        r.note = note.toString();
        out->push_back(r);
    }
    return true;
}

// The whole results file is read and parsed before the record is touched, so one bad entry means
// that none of the results is set.
int runFill(SiteBook &book, Call &c, CliIo io)
{
    const auto id = recordNumber(c.args.at(0));
    const QString path = c.value("results");
    QFile f(path);
    // Refuses folders, pipes and devices before opening them, since opening or reading a pipe
    // could wait without end. A path that does not exist passes this test and gets its message
    // from the failed open below.
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        return fail(io, QStringLiteral("%1: not a regular file").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        return fail(io, QStringLiteral("%1: %2").arg(path, f.errorString()));
    // Asks for one byte more than the limit, which is enough to recognise a larger file without
    // loading it all. Exactly 1048576 bytes are accepted; getting 1048577 means the file is too
    // large.
    const QByteArray bytes = f.read(maxResultsFile + 1);
    if (bytes.size() > maxResultsFile)
        return fail(io, QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxResultsFile));
    std::vector<ItemResult> results;
    QString error;
    if (!parseResults(bytes, &results, &error))
        return fail(io, QStringLiteral("%1: %2").arg(path, withoutControls(error)));
    ModificationRecords records(book);
    // The record is looked up first, and setResults is not called when there is none. Either
    // failure is reported with the book's own error text.
    if (!records.record(*id) || !records.setResults(*id, results))
        return fail(io, book.error());
    return ExitOk;
}

// What the record commands ask of their arguments beyond the table.
QString numbered(const CliRequest &r, const char *words)
{
    // Reads the first argument without checking that there is one, so a command using this must
    // have minArguments of at least 1 in the table.
    if (!recordNumber(r.arguments.at(0)))
        return QStringLiteral("%1 needs a record number, not \"%2\"").arg(QLatin1String(words), r.arguments.at(0));
    return {};
}

// Refuses only an option that is given with an empty value. One that is absent passes, so a
// command that requires the option has to test for that itself, as fillArguments does.
QString fileGiven(const CliRequest &r, const char *option)
{
    if (r.isSet(QLatin1String(option)) && r.value(QLatin1String(option)).isEmpty())
        return QStringLiteral("--%1 needs a file").arg(QLatin1String(option));
    return {};
}

QString showArguments(const CliRequest &r)
{
    const QString e = numbered(r, "record show");
    return e.isEmpty() ? fileGiven(r, "log") : e;
}

QString fillArguments(const CliRequest &r)
{
    // The checks go from the record number to the presence of --results and then to its value, and
    // the first one that fails supplies the message.
    if (QString e = numbered(r, "record fill"); !e.isEmpty())
        return e;
    if (!r.isSet(QStringLiteral("results")))
        return QStringLiteral("record fill needs --results FILE");
    return fileGiven(r, "results");
}

// Builds the call itself, because retest needs no site book; the record commands get theirs
// through inBook.
int runRetest(const CliRequest &r, CliIo io)
{
    Call c{r, r.arguments, r.lang};
    return runRetestList(c, io);
}

} // namespace

// The argument limits and validators here are what the run functions rely on when they index
// c.args or dereference a record number. Option names are also the keys that those functions look
// up, so a renamed option must change in both places. Designated initializers have to follow the
// order in which CliCommand declares its fields.
std::vector<CliCommand> retestCommands()
{
    using namespace cliOptions;
    const auto file = [](const char *name, const char *help) {
        return CliOption{{QLatin1String(name)}, QStringLiteral("FILE"), QLatin1String(help), {}, {}};
    };
    const auto text = [](const char *name, const char *valueName, const char *help) {
        return CliOption{{QLatin1String(name)}, QLatin1String(valueName), QLatin1String(help), {}, {}};
    };
    const QString number = QStringLiteral("a record number");
    return {{.name = QStringLiteral("retest"),
             .synopsis = QStringLiteral("BEFORE AFTER [--json] [--lang L]"),
             .summary = QStringLiteral("what to re-test after changing BEFORE into AFTER"),
             .options = {json().withHelp(QStringLiteral("The list as JSON.")), lang()},
             .minArguments = 2,
             .maxArguments = 2,
             .argumentsNeeded = QStringLiteral("BEFORE and AFTER"),
             .readsFiles = true,
             .run = runRetest},
            {.name = QStringLiteral("record"),
             .summary = QStringLiteral("the site's modification records"),
             .subcommands = {
                 {.name = QStringLiteral("list"),
                  .synopsis = QStringLiteral("SITE [--json]"),
                  .summary = QStringLiteral("the site's modification records"),
                  .options = {json().withHelp(QStringLiteral("List as JSON.")), lang()},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = QStringLiteral("a site's name"),
                  .run = inBook<runList>},
                 {.name = QStringLiteral("show"),
                  .synopsis = QStringLiteral("ID [--json] [--log FILE]"),
                  .summary = QStringLiteral("a record with its results; the events of the event log FILE beside "
                                            "its items"),
                  .options = {json().withHelp(QStringLiteral("The record as JSON.")),
                              file("log", "The panel's event log whose events go beside the items."), lang()},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = number,
                  .validate = showArguments,
                  .run = inBook<runShow>},
                 {.name = QStringLiteral("add"),
                  .synopsis = QStringLiteral("SITE BEFORE AFTER [--engineer E] [--reason R]"),
                  .summary = QStringLiteral("a record of the change, none tested yet"),
                  .options = {text("engineer", "NAME", "Who made the change."),
                              text("reason", "TEXT", "Why it was made."), lang()},
                  .minArguments = 3,
                  .maxArguments = 3,
                  .argumentsNeeded = QStringLiteral("a site's name, BEFORE and AFTER"),
                  .run = inBook<runAdd>},
                 {.name = QStringLiteral("fill"),
                  .synopsis = QStringLiteral("ID --results FILE"),
                  .summary = QStringLiteral("results from a JSON list of {\"item\": N, \"result\": \"passed\", "
                                            "\"note\": T}"),
                  .options = {file("results", "The results, a JSON list."), lang()},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .argumentsNeeded = number,
                  .validate = fillArguments,
                  .run = inBook<runFill>},
             }}};
}

} // namespace olvec::cli
