#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace olvec::cli {

struct CliRequest;
struct CliIo;

// An option as the tool knows it. The same name means the same option in
// every command that takes it: the parser reads the arguments once with
// every option of the table.
struct CliOption {
    QStringList names = {};   // {"o", "output"}: the short one first
    QString valueName = {};   // empty: a switch without a value
    QString help = {};        // its help line in this command
    QStringList choices = {}; // the values it takes, for the completion
    QString defaultValue = {}; // when not given

    bool takesValue() const { return !valueName.isEmpty(); }
    QString name() const { return names.constLast(); }
    // As the person types it: "-o", "--model".
    QString spelled() const;
    // This option with another help line, for one command's own wording.
    CliOption withHelp(const QString &text) const;
};

// How a command that reads a document finds the panel model.
enum class ModelFrom {
    None,             // takes no --model
    Given,            // --model when given, for what the command makes; no document
    Option,           // --model is needed
    Document,         // the document's ppkp unless --model names one; --model is needed without a file
    DocumentNamed,    // the same, and a document naming none is refused before it is read
    DocumentOrLargest // the same, a document naming none read as the largest model
};

// One command of olvec-vorne-cli, or one subcommand of a command
// ("panel read", "site list"): what it takes, its help and what runs it.
struct CliCommand {
    QString name = {};            // its own word: "check", "read"
    QString synopsis = {};        // what follows the words: "[--model N] FILE"
    QString summary = {};         // one or a few sentences for the overview and its --help
    std::vector<CliOption> options = {};
    int minArguments = 0;         // the positional arguments after the words
    int maxArguments = 0;
    QString argumentsNeeded = QStringLiteral("a file"); // "X needs a file"
    bool exactArguments = false;  // any other count: "X needs <argumentsNeeded>"
    bool readsFiles = false;      // its arguments are files (the completion offers file names)
    ModelFrom model = ModelFrom::None;
    QString outputNeeded = {};    // non-empty: -o is needed, "X needs -o <outputNeeded>"
    // Options refused together name each other: "takes no --dry-run, --yes or --force".
    std::vector<QStringList> refusedTogether = {};
    // Options of which at most one is given: "takes one of --json, --csv and -o".
    QStringList oneOf = {};
    // The command's own rules once its options are read; empty text: accepted.
    QString (*validate)(const CliRequest &) = nullptr;
    int (*run)(const CliRequest &, CliIo) = nullptr;
    std::vector<CliCommand> subcommands = {};

    const CliOption *option(const QString &name) const;
};

// The options every command shares, with their usual help lines.
namespace cliOptions {
CliOption model();
CliOption lang();
CliOption as();
CliOption output();
CliOption json();
CliOption drive();
CliOption book();
} // namespace cliOptions

// --site, --reason and --engineer, which only panel read and write take:
// the other commands refuse them together.
QStringList bookOptions(); // CliPanelCommands.cpp

// Each file of commands gives its own; the table gathers them.
std::vector<CliCommand> documentCommands(); // CliCommands.cpp
std::vector<CliCommand> panelCommands();    // CliPanelCommands.cpp
std::vector<CliCommand> siteCommands();     // CliSiteCommands.cpp
std::vector<CliCommand> csvTableCommands();    // CliTableCommands.cpp
std::vector<CliCommand> retestCommands();   // CliRetestCommands.cpp
std::vector<CliCommand> handoverCommands();    // CliHandoverCommands.cpp

// Every command of the tool, in the order of the overview, "help" last.
const std::vector<CliCommand> &cliCommands();
// The command or subcommand named `word` among `commands`, or null.
const CliCommand *findCliCommand(const std::vector<CliCommand> &commands, const QString &word);
// Every option of the table once, in order of first use, with -h and --version.
std::vector<CliOption> allCliOptions();

// The overview (--help, help) and one command's help (COMMAND --help,
// help COMMAND); `words` names the command ("panel write").
QString cliHelpText();
QString cliCommandHelpText(const CliCommand &command, const QString &words);

// What the shell may complete after `words` (the words typed so far, the
// last one being completed): one candidate a line; "__files" for file names.
QStringList cliCompletions(const QStringList &words);

} // namespace olvec::cli
