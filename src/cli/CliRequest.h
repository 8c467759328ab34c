#pragma once

#include "document/Importer.h"
#include "model/Language.h"

#include <QString>
#include <QStringList>

namespace olvec::cli {

// Exit statuses of the tool.
enum ExitStatus { ExitOk = 0, ExitBadInput = 1, ExitUsage = 2 };

// One call of the tool, as parsed from its arguments.
struct CliRequest {
    enum class Command { None, Help, Version, New, Check, Dump, Convert, Log, Matrix, Diff, PanelRead, PanelWrite,
                         Report, Site };

    Command command = Command::None;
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
    QString site;                        // panel --site: the site book's site to record into
    QString reason;                      // panel --reason
    QString engineer;                    // panel --engineer
    QStringList siteArgs;                // site: what follows it, parsed by the site commands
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

// The --help text.
QString cliHelpText();

} // namespace olvec::cli
