// The table of commands, gathered from the files that run them, and what is
// made from it: the option list, the help texts and the shell completion.

#include "CliCommand.h"

#include <algorithm>

namespace olvec::cli {

// Uses the first name alone, so the list must hold at least one: constFirst() on an empty list is
// undefined. A one-letter name gets one dash, so output() with its names "o" and "output" is
// spelled "-o", and model() is "--model".
QString CliOption::spelled() const
{
    const QString &n = names.constFirst();
    return (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
}

// Works on a copy, so a command can word a shared option its own way while the other commands and
// the general help keep the usual text.
CliOption CliOption::withHelp(const QString &text) const
{
    CliOption o = *this;
    o.help = text;
    return o;
}

// The pointer leads into this command's own list: it holds as long as the command exists and its
// options are not changed.
const CliOption *CliCommand::option(const QString &name) const
{
    for (const CliOption &o : options)
        if (o.name() == name)
            return &o;
    return nullptr;
}

namespace cliOptions {

CliOption model()
{
    // The values stand in the order names, value name, help, choices, default. Empty choices mean
    // that completion has no fixed values to offer, and an empty default leaves "[default: ...]"
    // out of the help.
    return {{QStringLiteral("model")}, QStringLiteral("N"), QStringLiteral("Panel model: 4, 8 or 16."),
            {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16")}, {}};
}

CliOption lang()
{
    return {{QStringLiteral("lang")}, QStringLiteral("L"), QStringLiteral("Interface language: UA, RU or EN."),
            {QStringLiteral("UA"), QStringLiteral("RU"), QStringLiteral("EN")}, QStringLiteral("UA")};
}

CliOption as()
{
    return {{QStringLiteral("as")}, QStringLiteral("template|file|device"),
            QStringLiteral("Read FILE as the template, a user file or the panel's document."),
            {QStringLiteral("template"), QStringLiteral("file"), QStringLiteral("device")}, QStringLiteral("file")};
}

CliOption output()
{
    return {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("FILE"),
            QStringLiteral("Write the document to FILE."), {}, {}};
}

CliOption json()
{
    // The help names three commands because this is the text of the general help; a command that
    // offers the option can replace it through withHelp().
    return {{QStringLiteral("json")}, {},
            QStringLiteral("check: the findings as a JSON list; matrix: write JSON; diff: the changes as JSON."), {}, {}};
}

CliOption drive()
{
    return {{QStringLiteral("drive")}, QStringLiteral("DIR"),
            QStringLiteral("The panel volume's folder instead of the drive search."), {}, {}};
}

CliOption book()
{
    // The value name matters to cliCompletions(): "BOOK" is neither DIR nor does it contain FILE,
    // so no file names are offered after --book.
    return {{QStringLiteral("book")}, QStringLiteral("BOOK"),
            QStringLiteral("The site book: a file or postgresql://USER@HOST[:PORT]/DB; "
                           "without it $OLVEC_BOOK, else the local book."),
            {}, {}};
}

} // namespace cliOptions

namespace {

CliOption helpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Show this help."), {}, {}};
}

CliOption versionOption()
{
    return {{QStringLiteral("version")}, {}, QStringLiteral("Show the version."), {}, {}};
}

std::vector<CliCommand> gather()
{
    std::vector<CliCommand> all;
    // The order here is the order of the commands in the help. Each part returns its list by
    // value, and that temporary lives for the whole inner loop, so its entries can be moved out.
    for (auto part : {documentCommands, panelCommands, siteCommands, retestCommands, csvTableCommands,
                      handoverCommands})
        for (CliCommand &c : part())
            all.push_back(std::move(c));
    all.push_back({.name = QStringLiteral("help"),
                   .synopsis = QStringLiteral("[COMMAND]"),
                   .summary = QStringLiteral("this help, or a command's (also: COMMAND --help)"),
                   .maxArguments = 2});
    return all;
}

// Depth first. `f` gets the commands that have no subcommands, with the full words leading to
// them: "b" under "a" arrives as "a b", while "a" itself is passed over. `f` is copied on the way
// down, so it must keep its results through references.
template <class F>
void forEachCommand(const std::vector<CliCommand> &commands, const QString &prefix, F f)
{
    for (const CliCommand &c : commands) {
        const QString words = prefix.isEmpty() ? c.name : prefix + u' ' + c.name;
        if (c.subcommands.empty())
            f(c, words);
        else
            forEachCommand(c.subcommands, words, f);
    }
}

// `text` in lines of at most `width` characters, broken between words.
QStringList wrapped(const QString &text, int width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At width 50 a line of 44 characters still takes a
        // word of 5 (44 + 1 + 5 = 50), but one of 6 starts a new line. A word longer than the
        // width stands unbroken on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A synopsis and its description: side by side from column `column`, or
// the description under a long synopsis, deeper (the manual page is made
// from these lines).
QString entry(const QString &left, const QString &description, int column)
{
    const QStringList lines = wrapped(description, 80 - column);
    const QString indent(column, u' ');
    QString text = QStringLiteral("  ") + left;
    qsizetype from = 0;
    // At least two spaces must remain before the column. With column 30, "--as
    // <template|file|device>" is 27 characters, 29 with the indent, and 31 > 30 sends its
    // description below; "-o, --output <FILE>" needs 23 and keeps it beside.
    if (text.size() + 2 <= column && !lines.isEmpty()) {
        text = text.leftJustified(column) + lines.constFirst();
        from = 1;
    }
    text += u'\n';
    for (qsizetype i = from; i < lines.size(); ++i)
        text += indent + lines.at(i) + u'\n';
    return text;
}

QString optionsText(const std::vector<CliOption> &options)
{
    QString text;
    for (const CliOption &o : options) {
        QStringList spelled;
        for (const QString &n : o.names)
            spelled << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString left = spelled.join(QStringLiteral(", "));
        if (o.takesValue())
            left += QStringLiteral(" <%1>").arg(o.valueName);
        // The default is joined to the help before wrapping, so it breaks over lines with it.
        // Column 30 leaves 50 characters for the text.
        text += entry(left, o.help + (o.defaultValue.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" [default: %1]").arg(o.defaultValue)),
                      30);
    }
    return text;
}

QString commandsText(const std::vector<CliCommand> &commands, const QString &prefix)
{
    QString text;
    forEachCommand(commands, prefix, [&](const CliCommand &c, const QString &words) {
        text += entry(words + (c.synopsis.isEmpty() ? QString() : u' ' + c.synopsis), c.summary, 46);
    });
    return text;
}

// An empty prefix matches every candidate, which is how a word not yet begun gets the whole list.
// Case counts.
void addCandidates(QStringList *out, const QStringList &candidates, const QString &prefix)
{
    for (const QString &c : candidates)
        if (c.startsWith(prefix))
            *out << c;
}

} // namespace

const std::vector<CliCommand> &cliCommands()
{
    // Built at the first call and constant from then on, so pointers to commands and options in it
    // stay valid while the program runs.
    static const std::vector<CliCommand> table = gather();
    return table;
}

// Searches one level; for a subcommand the caller searches again in the `subcommands` of the
// command found.
const CliCommand *findCliCommand(const std::vector<CliCommand> &commands, const QString &word)
{
    for (const CliCommand &c : commands)
        if (c.name == word)
            return &c;
    return nullptr;
}

std::vector<CliOption> allCliOptions()
{
    // The shared ones first, with their usual help lines.
    using namespace cliOptions;
    // The first option of a name wins. The "json" that check rewords is dropped in favour of the
    // general one here, while the "csv" of matrix, not in this list, is added in table order.
    std::vector<CliOption> all{helpOption(), versionOption(), model(), lang(), as(), output(), json(), drive()};
    forEachCommand(cliCommands(), {}, [&](const CliCommand &c, const QString &) {
        for (const CliOption &o : c.options)
            if (std::none_of(all.begin(), all.end(), [&](const CliOption &a) { return a.name() == o.name(); }))
                all.push_back(o);
    });
    return all;
}

QString cliHelpText()
{
    return QStringLiteral("Usage: olvec-vorne-cli [options] command [FILE]\n"
                          "Configuration documents of the Olvec VORNE 4, 8 and 16 zone panels.\n\n"
                          "Commands:\n")
           + commandsText(cliCommands(), {})
           + QStringLiteral("\nExit status: 0 success, 1 bad input (for check also: an error found), 2 wrong usage.\n\n"
                            "Options:\n")
           + optionsText(allCliOptions());
}

QString cliCommandHelpText(const CliCommand &command, const QString &words)
{
    QString text = QStringLiteral("Usage: olvec-vorne-cli %1").arg(words);
    // A command with subcommands cannot run by itself, so its help names them, joined by "|", and
    // lists their synopses in place of options.
    if (!command.subcommands.empty()) {
        QStringList names;
        for (const CliCommand &s : command.subcommands)
            names << s.name;
        return text + u' ' + names.join(u'|') + QStringLiteral(" ...\n\nCommands:\n")
               + commandsText(command.subcommands, words);
    }
    if (!command.synopsis.isEmpty())
        text += u' ' + command.synopsis;
    text += QStringLiteral("\n\n") + wrapped(command.summary, 78).join(u'\n') + u'\n';
    std::vector<CliOption> options = command.options;
    // Added to a copy, since --help is not part of the command's own list and the table must stay
    // as it is.
    options.push_back(helpOption());
    return text + QStringLiteral("\nOptions:\n") + optionsText(options);
}

QStringList cliCompletions(const QStringList &words)
{
    if (words.isEmpty())
        return {};
    // The last word is the one being typed and may be empty. The loop below stops before it and
    // reads the finished words for context.
    const QString current = words.constLast();
    const std::vector<CliOption> options = allCliOptions();
    const auto optionNamed = [&](const QString &word) -> const CliOption * {
        for (const CliOption &o : options)
            for (const QString &n : o.names)
                if (word == (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n)
                    return &o;
        return nullptr;
    };
    // The command the words name so far, and how many arguments follow it.
    const std::vector<CliCommand> *level = &cliCommands();
    const CliCommand *command = nullptr;
    bool help = false;
    int arguments = 0;
    const CliOption *pending = nullptr;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString &w = words.at(i);
        // This word is the value of the option before it: in "--model 8 check" the 8 is neither a
        // command nor an argument.
        if (pending) {
            pending = nullptr;
            continue;
        }
        if (w.startsWith(u'-')) {
            const CliOption *o = optionNamed(w);
            // A word that matches no option, such as "--model=8", leaves nothing pending, so the
            // next word is read normally.
            pending = o && o->takesValue() ? o : nullptr;
            continue;
        }
        // Once a command without subcommands is found, `level` is null and the words after it
        // count as arguments, even if they spell a command.
        const CliCommand *next = level ? findCliCommand(*level, w) : nullptr;
        // A leading "help" keeps the search at the top level, so the commands are offered next,
        // without "help" itself.
        if (next && next->name == QLatin1String("help") && !command) {
            help = true;
            continue;
        }
        if (next) {
            command = next;
            level = next->subcommands.empty() ? nullptr : &next->subcommands;
        } else {
            ++arguments;
        }
    }
    QStringList out;
    // After "--model" the typed "1" gives "16". Without choices, the value name decides whether
    // the marker __files is returned; otherwise the list stays empty.
    if (pending) {
        if (!pending->choices.isEmpty())
            addCandidates(&out, pending->choices, current);
        else if (pending->valueName.contains(QLatin1String("FILE")) || pending->valueName == QLatin1String("DIR"))
            out << QStringLiteral("__files");
        return out;
    }
    if (current.startsWith(u'-')) {
        // A command that still awaits its subcommand offers --help alone; --version is offered
        // before any command. One-letter names are left out below.
        std::vector<CliOption> offered = command && !level ? command->options : std::vector<CliOption>{};
        offered.push_back(helpOption());
        if (!command)
            offered.push_back(versionOption());
        for (const CliOption &o : offered)
            for (const QString &n : o.names)
                if (n.size() > 1)
                    addCandidates(&out, {QStringLiteral("--") + n}, current);
        return out;
    }
    if (level) {
        QStringList names;
        for (const CliCommand &c : *level)
            if (!help || c.name != QLatin1String("help"))
                names << c.name;
        addCandidates(&out, names, current);
    } else if (!help && command && command->readsFiles && arguments < command->maxArguments) {
        // Offered while there is room: check takes one argument, so a second one gets nothing.
        out << QStringLiteral("__files");
    }
    return out;
}

} // namespace olvec::cli
