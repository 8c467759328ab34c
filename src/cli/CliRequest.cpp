/*
 * Turns the command line into a CliRequest, or into the one error that explains why not. All
 * commands share one Qt parser fed from the option table; the leading words are then resolved to a
 * command, and that command's table entry decides which options, arguments and values it accepts.
 * The request is filled along the way, and the command's own validate function sees it last. Help
 * and version leave early, before the table is consulted, so they work without the arguments a
 * command needs.
 */
#include "CliRequest.h"

#include "CliCommand.h"
#include "model/Configuration.h"

#include <QCommandLineParser>

namespace olvec::cli {

namespace {

// Words of a usage message: "--dry-run, --yes or --force".
QString optionList(const QStringList &spelled, const QString &last = QStringLiteral(" or "))
{
    // One name is returned as it is and none gives an empty string, so `last` appears only between
    // two names.
    if (spelled.size() < 2)
        return spelled.join(QString());
    return spelled.mid(0, spelled.size() - 1).join(QStringLiteral(", ")) + last + spelled.constLast();
}

ParseResult usage(const QString &error)
{
    // Sets the error alone; `ok` is set to true only on the paths of parseCliArguments that
    // succeed.
    ParseResult r;
    r.error = error;
    return r;
}

// The options of the table as the Qt parser takes them.
QList<QCommandLineOption> parserOptions()
{
    // Holds the options of every command, so Qt reports only those that no command knows. One that
    // belongs to another command parses well and is refused later, with the command's name.
    QList<QCommandLineOption> list;
    for (const CliOption &o : allCliOptions())
        list << QCommandLineOption(o.names, o.help, o.valueName, o.defaultValue);
    return list;
}

// The command the words at the front of `pos` name, the words taken from
// it; null after an error, which `error` tells.
const CliCommand *resolve(QStringList &pos, QString *words, bool help, QString *error)
{
    // `pos` must not be empty; the caller checks that. From "panel write a.xml" two words are
    // taken, and "a.xml" stays as the argument.
    const QString first = pos.takeFirst();
    const CliCommand *c = findCliCommand(cliCommands(), first);
    if (!c) {
        *error = QStringLiteral("unknown command \"%1\"").arg(first);
        return nullptr;
    }
    *words = c->name;
    while (!c->subcommands.empty()) {
        if (pos.isEmpty()) {
            // Help may stop at a group: `help panel` returns the group itself, while a plain
            // `panel` is answered with "panel needs read or write".
            if (help)
                return c;
            QStringList names;
            for (const CliCommand &s : c->subcommands)
                names << s.name;
            *error = QStringLiteral("%1 needs %2").arg(*words, optionList(names));
            return nullptr;
        }
        const QString word = pos.takeFirst();
        const CliCommand *sub = findCliCommand(c->subcommands, word);
        if (!sub) {
            *error = QStringLiteral("unknown %1 command \"%2\"").arg(*words, word);
            return nullptr;
        }
        *words += u' ' + sub->name;
        c = sub;
    }
    return c;
}

// "X takes no --a, --b or --c": the option and those refused with it.
QString refusal(const CliCommand &c, const QString &words, const CliOption &o)
{
    // An option outside every group is named alone.
    QStringList spelled{o.spelled()};
    for (const QStringList &group : c.refusedTogether)
        if (group.contains(o.name())) {
            spelled.clear();
            for (const CliOption &other : allCliOptions())
                if (group.contains(other.name()))
                    spelled << other.spelled();
        }
    return QStringLiteral("%1 takes no %2").arg(words, optionList(spelled));
}

// What the command's table entry says of the options and arguments given.
QString checkAgainstTable(const CliCommand &c, const QString &words, const QCommandLineParser &p,
                          const QStringList &pos, CliRequest &q)
{
    // The options refused together are told first, as they always were.
    const std::vector<CliOption> all = allCliOptions();
    // An option of the group that the command does take is let through, so a group may be listed
    // whole.
    for (const QStringList &group : c.refusedTogether)
        for (const CliOption &o : all)
            if (group.contains(o.name()) && p.isSet(o.name()) && !c.option(o.name()))
                return refusal(c, words, o);
    for (const CliOption &o : all) {
        if (!p.isSet(o.name()))
            continue;
        if (!c.option(o.name()))
            return refusal(c, words, o);
        // Only options really given are stored, so a default from the table does not count as set.
        // A flag is stored with an empty value.
        q.options.insert(o.name(), o.takesValue() ? p.value(o.name()) : QString());
    }
    if (!c.oneOf.isEmpty()) {
        // None given is accepted here. Each name in oneOf must also be among the command's own
        // options, because its spelling is fetched from there unchecked.
        int given = 0;
        QStringList spelled;
        for (const QString &name : c.oneOf) {
            given += p.isSet(name) ? 1 : 0;
            spelled << c.option(name)->spelled();
        }
        if (given > 1)
            return QStringLiteral("%1 takes one of %2").arg(words, optionList(spelled, QStringLiteral(" and ")));
    }
    const int n = int(pos.size());
    // With exactArguments a surplus gets this message too: three files for diff give "diff needs
    // two files" instead of "too many arguments".
    if ((c.exactArguments && (n < c.minArguments || n > c.maxArguments)) || n < c.minArguments)
        return QStringLiteral("%1 needs %2").arg(words, c.argumentsNeeded);
    if (n > c.maxArguments)
        return QStringLiteral("too many arguments for %1").arg(words);
    q.arguments = pos;
    if (c.readsFiles) {
        // value() gives an empty string past the end, so `second` is empty when one file was
        // named.
        q.input = pos.value(0);
        q.second = pos.value(1);
    }

    if (c.model != ModelFrom::None) {
        // Option demands --model every time and Given never does; for the other kinds it is needed
        // only when there is no file to take the model from.
        const bool needed = c.model == ModelFrom::Option || (c.model != ModelFrom::Given && pos.isEmpty());
        if (!p.isSet(QStringLiteral("model"))) {
            if (needed)
                return QStringLiteral("%1 needs --model 4, 8 or 16").arg(words);
        } else {
            const QString value = p.value(QStringLiteral("model"));
            bool ok = false;
            q.model = value.toInt(&ok);
            // Text such as "8x" fails the conversion, and a number such as 5 fails the size test;
            // both get the same message.
            if (!ok || !isModelSize(q.model))
                return QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(value);
        }
    }
    if (c.option(QStringLiteral("lang"))) {
        // Without --lang the parser returns the table's default, so q.lang is set through the same
        // path either way.
        const QString value = p.value(QStringLiteral("lang"));
        if (!parseLanguageCode(value, &q.lang))
            return QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(value);
    }
    if (const CliOption *as = c.option(QStringLiteral("as"))) {
        const QString value = p.value(QStringLiteral("as"));
        if (!as->choices.contains(value))
            return QStringLiteral("--as %1 is not accepted by %2").arg(value, words);
        q.as = value == QLatin1String("template") ? ImportCaller::Template
               : value == QLatin1String("device") ? ImportCaller::Device
                                                  : ImportCaller::UserFile;
        q.asDevice = q.as == ImportCaller::Device;
    }
    if (c.option(QStringLiteral("output"))) {
        q.output = p.value(QStringLiteral("output"));
        if (!c.outputNeeded.isEmpty() && q.output.isEmpty())
            return QStringLiteral("%1 needs -o %2").arg(words, c.outputNeeded);
        // `-o ""` is refused even where -o may be left out, as an empty name would otherwise read
        // as "write to standard output".
        if (p.isSet(QStringLiteral("output")) && q.output.isEmpty())
            return QStringLiteral("-o needs a file name");
    }
    if (c.option(QStringLiteral("drive"))) {
        q.drive = p.value(QStringLiteral("drive"));
        // An empty folder would look like no --drive at all, and findPanel would then search the
        // removable volumes.
        if (p.isSet(QStringLiteral("drive")) && q.drive.isEmpty())
            return QStringLiteral("--drive needs a folder");
    }
    // These flags come from q.options, so they have to follow the loop that fills it, and validate
    // has to follow them.
    q.json = q.isSet(QStringLiteral("json"));
    q.csv = q.isSet(QStringLiteral("csv"));
    q.dryRun = q.isSet(QStringLiteral("dry-run"));
    q.yes = q.isSet(QStringLiteral("yes"));
    q.force = q.isSet(QStringLiteral("force"));
    q.showCodes = q.isSet(QStringLiteral("show-codes"));
    return c.validate ? c.validate(q) : QString();
}

} // namespace

ParseResult parseCliArguments(const QStringList &args)
{
    QCommandLineParser p;
    p.addOptions(parserOptions());
    // QCommandLineParser expects the program name first.
    if (!p.parse(QStringList{QStringLiteral("olvec-vorne-cli")} + args))
        return usage(p.errorText());

    ParseResult r;
    CliRequest &q = r.request;
    QStringList pos = p.positionalArguments();
    q.help = p.isSet(QStringLiteral("help"));
    // Help without any word comes before version; once a command is named, --version wins over
    // --help.
    if (q.help && pos.isEmpty()) {
        r.ok = true;
        return r;
    }
    if (p.isSet(QStringLiteral("version"))) {
        q.version = true;
        r.ok = true;
        return r;
    }
    if (pos.isEmpty())
        return usage(QStringLiteral("no command given"));
    // help [COMMAND [SUBCOMMAND]]: the help of what the words name.
    if (pos.first() == QLatin1String("help")) {
        q.help = true;
        pos.removeFirst();
        if (pos.isEmpty()) {
            r.ok = true;
            return r;
        }
    }
    QString error;
    // `words` collects the names from the table, which the messages then use.
    q.command = resolve(pos, &q.words, q.help, &error);
    if (!q.command)
        return usage(error);
    // Returns before the table check, so `diff --help` is no error although two files are missing.
    if (q.help) {
        r.ok = true;
        return r;
    }
    error = checkAgainstTable(*q.command, q.words, p, pos, q);
    if (!error.isEmpty())
        return usage(error);
    r.ok = true;
    return r;
}

// True only for a valid report request whose -o ends in .pdf, in upper or lower case. A command
// line that does not parse gives false, and so does a request for help.
bool needsGuiPlatform(const QStringList &args)
{
    const ParseResult p = parseCliArguments(args);
    return p.ok && !p.request.help && p.request.is("report") &&
           p.request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace olvec::cli
