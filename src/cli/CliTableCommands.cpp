/*
 * Provides the "table" command, whose export and import carry one section of a document to and
 * from CSV. Each subcommand pairs a validate function, which returns an empty text or the reason
 * for refusal, with a run function that returns the exit status. The run functions dereference the
 * section lookup unchecked, so they depend on validation having passed first. Import works in
 * stages: load the document, preview the table against it, report, and only then apply and write.
 */
#include "CliCommand.h"
#include "CliCommands.h"

#include "document/Exporter.h"
#include "editor/logic/TableTransfer.h"
#include "model/Configuration.h"
#include "model/CsvTable.h"
#include "model/ShownText.h"

#include <QFile>
#include <QFileInfo>

namespace olvec::cli {

namespace {

// The table file's bytes: a regular file within the bound, read no further.
bool readTable(const QString &path, QByteArray *bytes, QString *error)
{
    // The read asks for one byte more than csvByteLimit, so a table that is too long arrives
    // longer than the limit and can be told from one that just fits, without loading the rest.
    // isFile() is tested before open(), so a directory or a pipe is never opened.
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, QFileInfo(path).exists() ? f.errorString()
                                                                            : QStringLiteral("no such file"));
        return false;
    }
    *bytes = f.read(csvByteLimit + 1);
    return true;
}

QString sectionGiven(const CliRequest &r)
{
    if (!r.isSet(QStringLiteral("section")))
        return QStringLiteral("%1 needs --section zones, outputs, users or scenarios").arg(r.words);
    // This lookup is what allows runExport and runImport to dereference the same lookup without a
    // test.
    if (!tableSectionNamed(r.value(QStringLiteral("section"))))
        return QStringLiteral("--section must be zones, outputs, users or scenarios, not \"%1\"")
            .arg(r.value(QStringLiteral("section")));
    return {};
}

QString importArguments(const CliRequest &r)
{
    // The section is checked first, so a request lacking both --section and -o hears about the
    // section.
    if (const QString refused = sectionGiven(r); !refused.isEmpty())
        return refused;
    // Standard output already carries the change list, so the document needs a file of its own
    // unless nothing is to be written.
    if (!r.dryRun && r.output.isEmpty())
        return QStringLiteral("table import needs -o OUT.xml or --dry-run");
    return {};
}

int runExport(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    // When loading yields no document, the status it set becomes the exit status.
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    const TableSection section = *tableSectionNamed(r.value(QStringLiteral("section")));
    const TableExportOptions options{r.isSet(QStringLiteral("keys")) ? TableHeader::Keys : TableHeader::Titles,
                                     r.isSet(QStringLiteral("codes"))};
    return writeOut(r, io, exportTable(*c, section, options));
}

// The change list on standard output, refused rows and notes on standard
// error; OUT.xml holds the rows that went in.
int runImport(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    // Argument 0 is the document and argument 1 the table.
    const QString tablePath = r.arguments.value(1);
    QByteArray bytes;
    QString error;
    if (!readTable(tablePath, &bytes, &error))
        return fail(io, error);
    const TableImport import = previewTableFile(*c, *tableSectionNamed(r.value(QStringLiteral("section"))), bytes);
    if (!import.error.isEmpty())
        return fail(io, QStringLiteral("%1: %2").arg(tablePath, import.error));
    // changeLines() takes a whole comparison, so the preview's changes are wrapped in one that
    // holds nothing else.
    ConfigurationComparison cmp;
    cmp.changes = import.changes;
    QString list;
    for (const QString &line : changeLines(cmp, r.lang))
        list += withoutControls(line) + u'\n';
    // The list goes out before the document is written: if standard output fails, the run ends
    // here and OUT.xml is not touched.
    if (const int written = put(io, list.toUtf8()); written != ExitOk)
        return written;
    // Notes leave the exit status alone; refused rows decide it at the end.
    for (const QString &note : import.notes)
        io.err << programName << ": warning: " << withoutControls(note) << Qt::endl;
    for (const QString &row : import.refused)
        io.err << programName << ": " << withoutControls(row) << Qt::endl;
    // Refused rows do not stop the write. With ten rows of which two are refused, the document is
    // still written and the run ends with ExitBadInput.
    if (!r.dryRun) {
        applyTableImport(*c, import);
        status = writeOut(r, io, exportDocument(*c));
        if (status != ExitOk)
            return status;
    }
    // Reached by a dry run too, so --dry-run can test a table by its exit status. A failed write
    // has already returned its own status.
    return import.refused.isEmpty() ? ExitOk : ExitBadInput;
}

} // namespace

std::vector<CliCommand> csvTableCommands()
{
    using namespace cliOptions;
    const auto flag = [](const char *name, const char *help) {
        return CliOption{{QLatin1String(name)}, {}, QLatin1String(help), {}, {}};
    };
    // Both subcommands share this option. Its choices repeat the names that sectionGiven accepts
    // and lists in its messages, so a new section has to be added in each place.
    const CliOption section{{QStringLiteral("section")},
                            QStringLiteral("S"),
                            QStringLiteral("The section: zones, outputs, users or scenarios."),
                            {QStringLiteral("zones"), QStringLiteral("outputs"), QStringLiteral("users"),
                             QStringLiteral("scenarios")},
                            {}};
    // The argument bounds matter to the run functions: import takes exactly two, which is why
    // runImport can read the table's path at index 1 without testing for it.
    return {{.name = QStringLiteral("table"),
             .summary = QStringLiteral("zones, outputs, users and scenarios to and from CSV"),
             .subcommands = {
                 {.name = QStringLiteral("export"),
                  .synopsis = QStringLiteral("FILE --section S [-o OUT.csv] [--lang L] [--keys] [--codes]"),
                  .summary = QStringLiteral("a section as CSV with the editor's column titles"),
                  .options = {section, model(), lang(), output().withHelp(QStringLiteral("Write the table to FILE.")),
                              flag("keys", "Head the columns with English keys, lists as numbers."),
                              flag("codes", "Also the users' access codes.")},
                  .minArguments = 1,
                  .maxArguments = 1,
                  .readsFiles = true,
                  .model = ModelFrom::Document,
                  .validate = sectionGiven,
                  .run = runExport},
                 {.name = QStringLiteral("import"),
                  .synopsis = QStringLiteral("FILE TABLE.csv --section S -o OUT.xml [--dry-run] [--lang L]"),
                  .summary = QStringLiteral("the rows applied as the editor applies them; the change list on "
                                            "standard output, exit 1 when a row was refused"),
                  .options = {section, model(), lang(), output().withHelp(QStringLiteral("Write the document to FILE.")),
                              flag("dry-run", "Only show the changes.")},
                  .minArguments = 2,
                  .maxArguments = 2,
                  .argumentsNeeded = QStringLiteral("FILE and TABLE.csv"),
                  .exactArguments = true,
                  .readsFiles = true,
                  .model = ModelFrom::Document,
                  .validate = importArguments,
                  .run = runImport},
             }}};
}

} // namespace olvec::cli
