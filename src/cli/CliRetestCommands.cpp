// retest BEFORE AFTER and record list, show, add and fill: the re-test list
// and the modification records from the command line.

#include "CliCommands.h"

#include "analysis/RetestList.h"
#include "book/ModificationRecords.h"
#include "book/SiteBook.h"
#include "bookkeeping/ModificationRecording.h"
#include "device/EventLogReader.h"
#include "model/ShownText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace olvec::cli {

namespace {

// A results file is a short list; anything larger is no such file.
constexpr qint64 maxResultsFile = 1024 * 1024;

struct Options {
    QCommandLineOption json{QStringLiteral("json"), QString()};
    QCommandLineOption lang{QStringLiteral("lang"), QString(), QStringLiteral("L"), QStringLiteral("UA")};
    QCommandLineOption log{QStringLiteral("log"), QString(), QStringLiteral("FILE")};
    QCommandLineOption results{QStringLiteral("results"), QString(), QStringLiteral("FILE")};
    QCommandLineOption engineer{QStringLiteral("engineer"), QString(), QStringLiteral("NAME")};
    QCommandLineOption reason{QStringLiteral("reason"), QString(), QStringLiteral("TEXT")};

    std::map<QString, const QCommandLineOption *> all() const
    {
        std::map<QString, const QCommandLineOption *> m;
        for (const QCommandLineOption *o : {&json, &lang, &log, &results, &engineer, &reason})
            m[o->names().constLast()] = o;
        return m;
    }
};

struct Subcommand {
    const char *name;
    QStringList options;
    int args;
    const char *needs;
};

const Subcommand retestCommand{"retest", {"json", "lang"}, 2, "BEFORE and AFTER"};
const Subcommand recordCommands[] = {
    {"list", {"json", "lang"}, 1, "a site's name"},
    {"show", {"json", "lang", "log"}, 1, "a record number"},
    {"add", {"engineer", "reason", "lang"}, 3, "a site's name, BEFORE and AFTER"},
    {"fill", {"results", "lang"}, 1, "a record number"},
};

int usage(CliIo io, const QString &error)
{
    io.err << programName << ": " << withoutControls(error) << Qt::endl
           << "Try '" << programName << " --help'." << Qt::endl;
    return ExitUsage;
}

struct Call {
    const Subcommand *sub = nullptr;
    QString name; // as the messages name the command
    QCommandLineParser p;
    Options o;
    QStringList args;
    Language lang = Language::UA;
};

// Parses `args` for `sub`; ExitOk or the usage status.
int parse(Call &c, const QStringList &args, CliIo io)
{
    c.p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto options = c.o.all();
    for (const auto &[name, o] : options)
        c.p.addOption(*o);
    if (!c.p.parse(QStringList{QLatin1String(programName)} + args))
        return usage(io, c.p.errorText());
    for (const auto &[option, o] : options)
        if (c.p.isSet(*o) && !c.sub->options.contains(option))
            return usage(io, QStringLiteral("%1 takes no --%2").arg(c.name, option));
    c.args = c.p.positionalArguments();
    if (c.args.size() < c.sub->args)
        return usage(io, QStringLiteral("%1 needs %2").arg(c.name, QLatin1String(c.sub->needs)));
    if (c.args.size() > c.sub->args)
        return usage(io, QStringLiteral("too many arguments for %1").arg(c.name));
    if (!parseLanguageCode(c.p.value(c.o.lang), &c.lang))
        return usage(io, QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(c.p.value(c.o.lang)));
    for (const QCommandLineOption *o : {&c.o.log, &c.o.results})
        if (c.p.isSet(*o) && c.p.value(*o).isEmpty())
            return usage(io, QStringLiteral("--%1 needs a file").arg(o->names().constLast()));
    if (c.sub->name == QLatin1String("fill") && !c.p.isSet(c.o.results))
        return usage(io, QStringLiteral("record fill needs --results FILE"));
    return ExitOk;
}

int putText(CliIo io, const QStringList &lines)
{
    return put(io, (lines.join(u'\n') + u'\n').toUtf8());
}

int putJson(CliIo io, const QJsonValue &v)
{
    return put(io, v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson());
}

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
    if (i.kind == RetestItem::Kind::Sample)
        o.insert(QStringLiteral("lastTested"),
                 i.lastTested.isValid() ? QJsonValue(i.lastTested.toUTC().toString(Qt::ISODate)) : QJsonValue());
    return o;
}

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

bool readBoth(const QString &a, const QString &b, QByteArray *before, QByteArray *after, QString *error)
{
    return readDocument(a, before, error) && readDocument(b, after, error);
}

int runRetest(Call &c, CliIo io)
{
    QByteArray before;
    QByteArray after;
    QString error;
    if (!readBoth(c.args.at(0), c.args.at(1), &before, &after, &error))
        return fail(io, error);
    const RetestList list = retestDocuments(before, after, c.lang);
    if (!list.ok)
        return fail(io, list.error);
    return c.p.isSet(c.o.json) ? putJson(io, retestJson(list, c.lang)) : putText(io, retestLines(list, c.lang));
}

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

QJsonObject recordJson(const ModificationRecord &r)
{
    QJsonArray items;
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
    QJsonObject o{{"id", r.id},
                  {"siteId", r.siteId},
                  {"version", r.versionId ? QJsonValue(r.versionId) : QJsonValue()},
                  {"when", when(r.when)},
                  {"engineer", r.engineer},
                  {"reason", r.reason},
                  {"fingerprintBefore", r.fingerprintBefore},
                  {"fingerprintAfter", r.fingerprintAfter},
                  {"items", r.itemCount}};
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
    if (!book.error().isEmpty())
        return fail(io, book.error());
    if (c.p.isSet(c.o.json)) {
        QJsonArray out;
        for (const ModificationRecord &r : list)
            out.append(recordJson(r));
        return putJson(io, out);
    }
    QStringList lines;
    for (const ModificationRecord &r : list)
        lines << modificationRecordLine(r);
    return lines.isEmpty() ? ExitOk : putText(io, lines);
}

int runShow(SiteBook &book, Call &c, CliIo io)
{
    const auto id = recordNumber(c.args.at(0));
    if (!id)
        return usage(io, QStringLiteral("record show needs a record number, not \"%1\"").arg(c.args.at(0)));
    ModificationRecords records(book);
    const auto r = records.record(*id);
    if (!r)
        return fail(io, book.error());
    EventLogReadResult log;
    if (c.p.isSet(c.o.log)) {
        log = readEventLogFile(c.p.value(c.o.log));
        if (!log.ok)
            return fail(io, QStringLiteral("%1: %2").arg(c.p.value(c.o.log), withoutControls(log.error)));
    }
    if (c.p.isSet(c.o.json))
        return putJson(io, recordJson(*r));
    const auto site = book.site(r->siteId);
    return putText(io, modificationRecordLines(*r, site ? site->name : QString(), c.lang, log.records));
}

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
    ModificationRecord r = modificationRecordOf(site->id, list, before, after, c.lang);
    r.engineer = c.p.value(c.o.engineer);
    r.reason = c.p.value(c.o.reason);
    ModificationRecords records(book);
    const auto id = records.add(r);
    if (!id)
        return fail(io, book.error());
    return put(io, QByteArray::number(*id) + '\n');
}

// The results of a JSON list of {"item": N, "result": "passed", "note": "..."}.
bool parseResults(const QByteArray &bytes, std::vector<ItemResult> *out, QString *error)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &e);
    if (!doc.isArray()) {
        *error = e.error != QJsonParseError::NoError ? e.errorString() : QStringLiteral("not a JSON list");
        return false;
    }
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        ItemResult r;
        r.place = o.value(QLatin1String("item")).toInt(0);
        const QJsonValue note = o.value(QLatin1String("note"));
        if (!v.isObject() || r.place <= 0 || !parseRetestResult(o.value(QLatin1String("result")).toString(), &r.result)
            || (!note.isUndefined() && !note.isString())) {
            *error = QStringLiteral("entry %1: needs \"item\" (a number from 1), \"result\" (untested, passed or "
                                    "failed) and at most a \"note\" text")
                         .arg(out->size() + 1);
            return false;
        }
        r.note = note.toString();
        out->push_back(r);
    }
    return true;
}

int runFill(SiteBook &book, Call &c, CliIo io)
{
    const auto id = recordNumber(c.args.at(0));
    if (!id)
        return usage(io, QStringLiteral("record fill needs a record number, not \"%1\"").arg(c.args.at(0)));
    const QString path = c.p.value(c.o.results);
    QFile f(path);
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        return fail(io, QStringLiteral("%1: not a regular file").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        return fail(io, QStringLiteral("%1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.read(maxResultsFile + 1);
    if (bytes.size() > maxResultsFile)
        return fail(io, QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxResultsFile));
    std::vector<ItemResult> results;
    QString error;
    if (!parseResults(bytes, &results, &error))
        return fail(io, QStringLiteral("%1: %2").arg(path, withoutControls(error)));
    ModificationRecords records(book);
    if (!records.record(*id) || !records.setResults(*id, results))
        return fail(io, book.error());
    return ExitOk;
}

} // namespace

int runRetest(const CliRequest &r, CliIo io)
{
    Call c;
    c.sub = &retestCommand;
    c.name = QStringLiteral("retest");
    if (const int status = parse(c, r.siteArgs, io); status != ExitOk)
        return status;
    return runRetest(c, io);
}

int runRecord(const CliRequest &r, CliIo io)
{
    Call c;
    const QString name = r.siteArgs.value(0);
    for (const Subcommand &s : recordCommands)
        if (name == QLatin1String(s.name))
            c.sub = &s;
    if (!c.sub)
        return usage(io, name.isEmpty() ? QStringLiteral("record needs list, show, add or fill")
                                        : QStringLiteral("unknown record command \"%1\"").arg(name));
    c.name = QStringLiteral("record ") + name;
    if (const int status = parse(c, r.siteArgs.mid(1), io); status != ExitOk)
        return status;
    SiteBook book(SiteBook::defaultPath(), c.lang);
    if (!book.open())
        return fail(io, book.error());
    using Run = int (*)(SiteBook &, Call &, CliIo);
    static const std::map<QString, Run> runs{{"list", runList}, {"show", runShow}, {"add", runAdd}, {"fill", runFill}};
    return runs.at(name)(book, c, io);
}

} // namespace olvec::cli
