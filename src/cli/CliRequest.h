#pragma once

#include "document/Importer.h"
#include "model/Language.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace olvec::cli {

// Exit statuses of the tool.
enum ExitStatus { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

struct CliCommand;

// One call of the tool, as parsed from its arguments.
struct CliRequest {
    const CliCommand *command = nullptr; // the command or subcommand to run
    QString words;                       // its words: "panel write"
    bool help = false;                   // --help, help [COMMAND]: the overview, or the command's help
    bool version = false;
    int model = 0;                       // 4, 8 or 16; 0: the document's
    Language lang = Language::UA;
    ImportCaller as = ImportCaller::UserFile;
    bool asDevice = false;               // --as device: also the panel check
    QString input;                       // FILE / IN
    QString output;                      // -o; empty: standard output
    bool json = false;                   // --json: check's findings, the matrix, diff's changes
    bool csv = false;                    // matrix --csv
    // diff and panel.
    QString second;                      // diff: B
    QString drive;                       // --drive: the volume's folder; empty: search
    bool dryRun = false;                 // panel write --dry-run
    bool yes = false;                    // panel write --yes
    bool force = false;                  // panel write --force: another model or version on the panel
    bool showCodes = false;              // report: access codes and PINs in clear
    QStringList arguments;               // the positional arguments after the words
    QHash<QString, QString> options;     // every option given, by its long name; a switch's value empty

    bool isSet(const QString &option) const { return options.contains(option); }
    QString value(const QString &option) const { return options.value(option); }
    bool is(const char *words) const { return this->words == QLatin1String(words); }
};

struct ParseResult {
    bool ok = false;
    QString error;                       // for the usage message
    CliRequest request;
};

// Parses the arguments (without the program name).
ParseResult parseCliArguments(const QStringList &args);

// Whether the arguments ask for a PDF report, which needs the (offscreen)
// GUI platform for its text layout; every other call runs on QtCore only.
bool needsGuiPlatform(const QStringList &args);

} // namespace olvec::cli
