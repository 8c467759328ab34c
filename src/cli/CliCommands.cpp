/*
 * Runs the commands that make, read, check, convert and print configuration documents, and holds
 * the entry point of the command line. runCli() answers a completion request first, else parses
 * the arguments into a request and calls the run function that the command table gives for it;
 * documentCommands() supplies the entries for the commands run here. Those that need a
 * configuration get it from load(), which picks the panel model and imports the document over a
 * new configuration. Failures are reported where they occur and travel up as an exit status.
 * Results leave through put() or, when an output file is named, writeOut().
 */
#include "CliCommands.h"

#include "CliCommand.h"
#include "ConfigurationJson.h"
#include "analysis/ConfigurationCheck.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectMatrix.h"
#include "analysis/CauseEffectTexts.h"
#include "analysis/ConfigurationFingerprint.h"
#include "analysis/ConfigurationReport.h"
#include "device/EventLogReader.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/ShownText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

#ifdef OLVEC_CLI_PDF
#include "report/ReportPrinter.h"
#endif

namespace olvec::cli {

// Used in messages and for --version. The help texts in the command table spell the name out
// themselves, so a change here must be made there too.
const char *const programName = "olvec-vorne-cli";

// Hands `status` back so that a caller can report and return in one statement.
int fail(CliIo io, const QString &message, int status)
{
    // Messages quote names and values from files: no escape sequences or
    // line breaks of theirs reach the terminal.
    io.err << programName << ": " << withoutControls(message) << Qt::endl;
    return status;
}

// A short write counts as a failure, as does the -1 of an error. Success may mean no more than
// that the bytes are in a buffer; flushOutput() settles that at the end of runCli().
int put(CliIo io, const QByteArray &bytes)
{
    if (io.out.write(bytes) != bytes.size())
        return fail(io, QStringLiteral("standard output: %1").arg(io.out.errorString()));
    return ExitOk;
}

namespace {

// What was written but is still held in a buffer must reach its place too.
int flushOutput(CliIo io)
{
    // The cast gives null when the output is not a file, for instance a buffer in memory; there is
    // then nothing to flush.
    auto *file = qobject_cast<QFileDevice *>(&io.out);
    if (file && (!file->flush() || file->error() != QFileDevice::NoError))
        return fail(io, QStringLiteral("standard output: %1").arg(file->errorString()));
    return ExitOk;
}

} // namespace

// False means that `error` has been set. `bytes` is of use only after true: a failed read or a
// file beyond the limit can leave content in it.
bool readDocument(const QString &path, QByteArray *bytes, QString *error)
{
    // A pipe would block the open or the read for ever and a device never
    // ends: only plain files hold documents.
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose of the order: the open below then
    // fails and gives the system's reason.
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    const auto tooLarge = [&] {
        *error = QStringLiteral("%1: larger than %2 bytes, not a configuration document")
                     .arg(path)
                     .arg(maxDocumentSize);
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    // Refuses by the known size before anything is read into memory. A file of exactly
    // maxDocumentSize bytes is accepted.
    if (f.size() > maxDocumentSize)
        return tooLarge();
    // One byte beyond the limit tells a file that grew meanwhile.
    *bytes = f.read(maxDocumentSize + 1);
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    if (bytes->size() > maxDocumentSize)
        return tooLarge();
    return true;
}

namespace {

// The configuration a new editor holds, with `r.input` (if any) imported
// over it. Null after a failure, which has been reported. `changed` gets
// one line per value brought within the editor's limits.
std::unique_ptr<Configuration> load(const CliRequest &r, CliIo io, int *status, QStringList *changed)
{
    QString error;
    QByteArray bytes;
    if (!r.input.isEmpty() && !readDocument(r.input, &bytes, &error)) {
        *status = fail(io, error);
        return nullptr;
    }
    // Any other XML is refused as the editor refuses it; an unreadable
    // document is reported by the import.
    // Parsed once: the check and the import read the same tree.
    std::optional<ParsedDocument> doc;
    if (!r.input.isEmpty())
        doc.emplace(bytes, r.lang);
    // Without an input there is no tree, and a default identity takes its place in the tests
    // below.
    const DocumentIdentity id = doc ? doc->identity() : DocumentIdentity{};
    // The model from the same tree as the import: one parse per read.
    const ModelFrom from = r.command ? r.command->model : ModelFrom::Document;
    // The model named on the command line wins over the document's; 0 means that neither gave one.
    // What happens then depends on the command's ModelFrom.
    int model = r.model ? r.model : id.model();
    // So report turns a document without a model into a 16 zone configuration, where check and
    // dump end in the refusal for model 0 below.
    if (model == 0 && from == ModelFrom::DocumentOrLargest)
        model = 16; // the import then reports what is wrong with the document
    if (model == 0 && from == ModelFrom::DocumentNamed) {
        *status = fail(io, QStringLiteral("%1: the document names no panel model (ppkp \"%2\"); give --model")
                               .arg(r.input, shownValue(id.ppkp)));
        return nullptr;
    }
    // Stands apart from the model tests: a readable document of another kind is refused even when
    // --model was given.
    if (id.ok && !id.configuration) {
        *status = fail(io, notAConfigurationMessage(r.input, r.lang));
        return nullptr;
    }
    // Two causes end here: a document that was read but names no model, where --model helps, and
    // one that could not be read, where the parse error is shown instead.
    if (model == 0) {
        *status = fail(io, id.ok ? QStringLiteral("%1: the document names no panel model (ppkp); give --model "
                                                  "4, 8 or 16")
                                       .arg(r.input)
                                 : QStringLiteral("%1: %2").arg(r.input, id.error));
        return nullptr;
    }
    // Both signs are tested: a configuration that comes with an error text is refused just like a
    // missing one.
    auto c = newConfiguration(model, r.lang, &error);
    if (!c || !error.isEmpty()) {
        *status = fail(io, QStringLiteral("the new configuration could not be built: %1").arg(error));
        return nullptr;
    }
    // Must come before the import, which dereferences `doc`: that is empty when there is no input.
    if (r.input.isEmpty())
        return c;
    if (r.asDevice) {
        // A mismatch is a warning for the other commands, which go on to import under the chosen
        // model. For check it ends the run: the status is set by hand because the line above has
        // already told the reason.
        if (id.ok && !id.isOf(model)) {
            io.err << programName << ": warning: the document is for \"" << shownValue(id.ppkp) << "\" version \""
                   << shownValue(id.ver) << "\", the model is \"" << c->panelIdentifier() << "\" version \"1\""
                   << Qt::endl;
            // The program would ask before reading it; check reports it.
            if (r.is("check")) {
                *status = ExitBadInput;
                return nullptr;
            }
        }
    }
    // Writes into the new configuration, so what the document does not set keeps the value of a
    // new editor. After a failure the half-filled configuration is dropped with `c`.
    const ImportResult res = importDocument(*c, *doc, r.as, {}, r.input);
    if (!res.ok) {
        *status = fail(io, QStringLiteral("%1: %2").arg(r.input, res.error));
        return nullptr;
    }
    *changed = changedValueLines(res, r.lang);
    return c;
}

} // namespace

// The configuration as load() gives it; each value brought within the
// editor's limits is one warning line.
std::unique_ptr<Configuration> loadWarning(const CliRequest &r, CliIo io, int *status)
{
    // Stays empty when load() fails, so the loop then prints nothing and the null goes to the
    // caller together with `status`.
    QStringList changed;
    auto c = load(r, io, status, &changed);
    for (const QString &line : changed)
        io.err << programName << ": warning: " << r.input << ": " << line << Qt::endl;
    return c;
}

// The one place that chooses between standard output and the file of -o. The commands build all
// their bytes first, so a failure while building does not touch the file.
int writeOut(const CliRequest &r, CliIo io, const QByteArray &bytes)
{
    if (r.output.isEmpty())
        return put(io, bytes);
    const WriteResult w = writeDocumentFile(r.output, bytes);
    if (!w.ok)
        return fail(io, QStringLiteral("%1: %2").arg(r.output, w.error));
    return ExitOk;
}

namespace {

int exportTo(const CliRequest &r, CliIo io, Configuration &c)
{
    const QByteArray bytes = exportDocument(c);
    // An empty result is the export's sign of failure, so it must not reach writeOut(), which
    // would put an empty document in place of the file.
    if (bytes.isEmpty())
        return fail(io, QStringLiteral("the document could not be built"));
    return writeOut(r, io, bytes);
}

template <class R, class P>
int countIf(const Table<R> &t, P p)
{
    int n = 0;
    for (const R &r : t)
        n += p(r) ? 1 : 0;
    return n;
}

QString summary(const Configuration &c)
{
    // Several rows can belong to one scenario, so a scenario is counted where the ID changes
    // between visible rows. Rows with the IDs 1, 1, 2 give 2. This relies on the rows of a
    // scenario standing together: 1, 2, 1 would give 3.
    int scenarios = 0;
    int lastId = -1;
    for (const Scenario &s : c.mtScenario)
        if (s.VISIBLE && s.ID != lastId) {
            ++scenarios;
            lastId = s.ID;
        }
    // Each arg() fills the lowest number still open, so the order of the calls below must follow
    // the numbers in the text. The outputs are limited to the IDs 1 to 8 to agree with the fixed
    // "of 8".
    return QStringLiteral("%1: %2 of %3 zones in use, %4 of 8 outputs in use, %5 scenarios with %6 start "
                          "methods and %7 actions, %8 users, %9 channels, %10 modules, %11 Contact-ID codes")
        .arg(c.panelIdentifier())
        .arg(countIf(c.mtZone, [](const Zone &z) { return z.CHECK; }))
        .arg(c.mtZone.size())
        .arg(countIf(c.mtOuts, [](const Output &o) { return o.ID >= 1 && o.ID <= 8 && o.CHECK; }))
        .arg(scenarios)
        .arg(c.startMethodCount)
        .arg(countIf(c.mtStage, [](const Stage &s) { return s.VISIBLE; }))
        .arg(countIf(c.mtUsers, [](const User &u) { return u.VISIBLE; }))
        .arg(countIf(c.mtComm, [](const Channel &ch) { return ch.VISIBLE; }))
        .arg(countIf(c.mtDevice, [](const Device &d) { return d.VISIBLE; }))
        .arg(c.mtCIDCodes.size());
}

// One finding on one line: severity word, section, record, message,
// separated by tabs; values from the document cannot break the line.
QString checkFindingLine(const CheckFinding &f, Language l)
{
    const QString severity = f.severity() == CheckSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
    QStringList fields{severity, checkSectionName(f.section(), l), f.recordText(l), f.message(l)};
    // Cleaned field by field, before the line's own tabs are put between them.
    for (QString &field : fields)
        field = withoutControls(field);
    return fields.join(u'\t');
}

QJsonArray checkFindingsJson(const std::vector<CheckFinding> &findings, Language l)
{
    // The values go in as they are, since the JSON writer escapes control characters itself. A
    // program that reads the list should go by rule, severity and section: the section's name, the
    // record and the message are made for the chosen language.
    QJsonArray list;
    for (const CheckFinding &f : findings)
        list.append(QJsonObject{
            {QStringLiteral("rule"), f.ruleId()},
            {QStringLiteral("severity"),
             f.severity() == CheckSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning")},
            {QStringLiteral("section"), int(f.section())},
            {QStringLiteral("sectionName"), checkSectionName(f.section(), l)},
            {QStringLiteral("record"), f.recordText(l)},
            {QStringLiteral("message"), f.message(l)},
        });
    return list;
}

} // namespace

int runNew(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    // A null configuration means that the failure is already reported and `status` holds its code.
    return c ? exportTo(r, io, *c) : status;
}

// The report lists the values brought within the editor's limits under
// the summary, instead of warning about them.
int runCheck(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    QStringList changed;
    auto c = load(r, io, &status, &changed);
    if (!c)
        return status;
    const std::vector<CheckFinding> findings = checkConfiguration(*c);
    QByteArray bytes;
    // The JSON form holds the findings alone; the summary and the changed values appear in the
    // text form.
    if (r.json) {
        bytes = QJsonDocument(checkFindingsJson(findings, r.lang)).toJson(QJsonDocument::Indented);
    } else {
        QString report = summary(*c) + u'\n';
        if (!changed.isEmpty())
            report += QStringLiteral("values changed to fit the editor's limits:\n  ")
                      + changed.join(QStringLiteral("\n  ")) + u'\n';
        for (const CheckFinding &f : findings)
            report += checkFindingLine(f, r.lang) + u'\n';
        bytes = report.toUtf8();
    }
    // A failed write goes before the verdict, since the reader did not get the findings. Otherwise
    // warnings alone still give ExitOk, and one error is enough for ExitBadInput.
    const int written = put(io, bytes);
    if (written != ExitOk)
        return written;
    return hasCheckErrors(findings) ? ExitBadInput : ExitOk;
}

int runDump(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    // Without FILE this shows the untouched configuration of a new editor for the model given.
    return put(io, QJsonDocument(configurationToJson(*c)).toJson(QJsonDocument::Indented));
}

// Does the same as runNew(); the difference lies in the table, where convert needs an input and an
// output file.
int runConvert(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    return c ? exportTo(r, io, *c) : status;
}

int runLog(const CliRequest &r, CliIo io)
{
    // Written as it is read: the log is never held whole.
    EventLogFile log(r.input);
    // Reads the result when called, not when defined, so it serves both the failed open here and a
    // failed read below.
    const auto refused = [&] { return fail(io, QStringLiteral("%1: %2").arg(r.input, log.result().error)); };
    if (!log.result().ok)
        return refused();
    // The header waits in the buffer and leaves with the first piece, so a log without records
    // still gives a CSV with its header.
    QString text = QString::fromLatin1(eventLogCsvHeader);
    int status = ExitOk;
    const auto flush = [&] {
        // After the first failed write the later pieces are dropped, so the error is reported once
        // and its status is kept.
        if (status == ExitOk)
            status = put(io, text.toUtf8());
        text.resize(0); // keeps its room for the next piece
    };
    // The callback has no way to stop the reading, so after a failed write it lets the remaining
    // records pass. If the reading itself fails, pieces already written stay written and the rest
    // of the buffer is not sent.
    if (!log.read([&](const EventLogRecord &record) {
            if (status != ExitOk)
                return;
            appendCsvRecord(text, record);
            // Tested after a whole record, so a piece ends between records and can exceed 32768
            // characters by part of the last one.
            if (text.size() >= 32 * 1024)
                flush();
        }))
        return refused();
    // Sends what remained below the limit, or the header alone.
    flush();
    return status;
}

// The model is the document's own (its ppkp) unless --model names one.
int runMatrix(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    const CauseEffectMatrix m(*c);
    // The forms are tried in turn: JSON, CSV, then HTML when an output file is named; plain text
    // is what remains. The table lists these three options under oneOf.
    if (r.json)
        return put(io, QJsonDocument(causeEffect::toJson(m)).toJson(QJsonDocument::Indented));
    if (r.csv)
        return put(io, causeEffect::toCsv(m));
    if (!r.output.isEmpty()) {
        // The three values go into one arg() call, so a file name that contains "%1" is not taken
        // for a place to fill.
        const QString heading = QStringLiteral("%1 — %2 — %3")
                                    .arg(causeEffectTexts::title(r.lang), c->panelIdentifier(),
                                         QFileInfo(r.input).fileName());
        return writeOut(r, io, causeEffect::toHtml(m, heading).toUtf8());
    }
    return put(io, causeEffect::toText(m).toUtf8());
}

// The model is the document's unless given; one naming none is read as the
// largest.
int runReport(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    auto c = loadWarning(r, io, &status);
    if (!c)
        return status;
    ReportOptions options;
    // The file name without its folders, so the printed report does not show where the document
    // was kept.
    options.source = reportSourceFile(r.lang, QFileInfo(r.input).fileName());
    options.showCodes = r.showCodes;
    options.fingerprint = configurationFingerprint(*c);
    const ConfigurationReport report = buildConfigurationReport(*c, options);
    QByteArray bytes;
    // The ending chooses the format, in either case. reportOutput() accepts .html, .htm and .pdf,
    // so what is not a PDF is written as HTML.
    if (r.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
#ifdef OLVEC_CLI_PDF
        bytes = ReportPrinter(report).pdf();
        if (bytes.isEmpty())
            return fail(io, QStringLiteral("%1: the PDF could not be made").arg(r.output));
#else
        // Returns before writeOut(), so no HTML ends up in a file named .pdf.
        return fail(io, QStringLiteral("this build writes no PDF; write .html"));
#endif
    } else {
        bytes = configurationReportHtml(report).toUtf8();
    }
    return writeOut(r, io, bytes);
}

namespace {

QString reportOutput(const CliRequest &r)
{
    // Compared in lower case: "Plan.PDF" becomes "plan.pdf" and is accepted, which the empty
    // return value says. A missing -o matches none of the endings and gets the message, so the
    // output file is compulsory.
    const QString out = r.output.toLower();
    if (!out.endsWith(QLatin1String(".html")) && !out.endsWith(QLatin1String(".htm")) &&
        !out.endsWith(QLatin1String(".pdf")))
        return QStringLiteral("report needs -o OUT ending in .html or .pdf");
    return {};
}

} // namespace

std::vector<CliCommand> documentCommands()
{
    using namespace cliOptions;
    // Carried by each entry below. A document command added here should carry it too, so that it
    // treats these options like the others.
    const std::vector<QStringList> panelOnly{{QStringLiteral("drive"), QStringLiteral("dry-run"), QStringLiteral("yes"),
                                              QStringLiteral("force")},
                                             bookOptions()};
    CliOption asFileOrDevice = as().withHelp(QStringLiteral("Read FILE as a user file or the panel's document."));
    CliOption asAny = as();
    // Keeps the choices in step with the reworded help: completion reads them, and now offers
    // "file" and "device" after "check --as". The copy in `asAny`, for dump and convert, keeps all
    // three.
    asFileOrDevice.choices.removeOne(QStringLiteral("template"));
    // Designated initializers must follow the order in which CliCommand declares its fields; a
    // field left out takes its default. `.model` steers load() when no model is known:
    // DocumentNamed and Document refuse, DocumentOrLargest takes 16.
    return {
        {.name = QStringLiteral("new"),
         .synopsis = QStringLiteral("--model N [--lang L] [-o FILE]"),
         .summary = QStringLiteral("the configuration of a new editor"),
         .options = {model(), lang(), output()},
         .model = ModelFrom::Option,
         .refusedTogether = panelOnly,
         .run = runNew},
        {.name = QStringLiteral("check"),
         .synopsis = QStringLiteral("[--model N] [--lang L] [--as device|file] [--json] FILE"),
         .summary = QStringLiteral("read FILE as the program would and list what will not work on site; the model "
                                   "is the document's when --model is not given"),
         .options = {model(), lang(), asFileOrDevice, json().withHelp(QStringLiteral("The findings as a JSON list."))},
         .minArguments = 1,
         .maxArguments = 1,
         .readsFiles = true,
         .model = ModelFrom::Document,
         .refusedTogether = panelOnly,
         .run = runCheck},
        {.name = QStringLiteral("dump"),
         .synopsis = QStringLiteral("[--model N] [--lang L] [--as ...] [FILE]"),
         .summary = QStringLiteral("the configuration as JSON; --model is needed without FILE"),
         .options = {model(), lang(), asAny},
         .maxArguments = 1,
         .readsFiles = true,
         .model = ModelFrom::Document,
         .refusedTogether = panelOnly,
         .run = runDump},
        {.name = QStringLiteral("convert"),
         .synopsis = QStringLiteral("[--model N] [--lang L] [--as ...] IN -o OUT"),
         .summary = QStringLiteral("read IN and write it anew"),
         .options = {model(), lang(), asAny, output()},
         .minArguments = 1,
         .maxArguments = 1,
         .readsFiles = true,
         .model = ModelFrom::Document,
         .outputNeeded = QStringLiteral("OUT"),
         .refusedTogether = panelOnly,
         .run = runConvert},
        {.name = QStringLiteral("log"),
         .synopsis = QStringLiteral("FILE"),
         .summary = QStringLiteral("the panel's event log as CSV"),
         .minArguments = 1,
         .maxArguments = 1,
         .readsFiles = true,
         .refusedTogether = panelOnly,
         .run = runLog},
        {.name = QStringLiteral("matrix"),
         .synopsis = QStringLiteral("[--model N] [--lang L] FILE [--json | --csv | -o OUT.html]"),
         .summary = QStringLiteral("the cause-and-effect matrix of FILE; the model is FILE's when not given"),
         .options = {model(), lang(), json().withHelp(QStringLiteral("Write the matrix as JSON.")),
                     {{QStringLiteral("csv")}, {}, QStringLiteral("Write the matrix as CSV."), {}, {}},
                     output().withHelp(QStringLiteral("Write the matrix as HTML to FILE."))},
         .minArguments = 1,
         .maxArguments = 1,
         .readsFiles = true,
         .model = ModelFrom::DocumentNamed,
         .refusedTogether = panelOnly,
         .oneOf = {QStringLiteral("json"), QStringLiteral("csv"), QStringLiteral("output")},
         .run = runMatrix},
        {.name = QStringLiteral("report"),
         .synopsis = QStringLiteral("[--model N] [--lang L] [--show-codes] FILE -o OUT.html|OUT.pdf"),
         .summary = QStringLiteral("the configuration as a document to print; the model is the document's unless "
                                   "given"),
         .options = {model(), lang(),
                     {{QStringLiteral("show-codes")}, {},
                      QStringLiteral("Print access codes and SIM PINs instead of \u2022\u2022\u2022\u2022."), {}, {}},
                     output().withHelp(QStringLiteral("Write the report to FILE, .html or .pdf."))},
         .minArguments = 1,
         .maxArguments = 1,
         .readsFiles = true,
         .model = ModelFrom::DocumentOrLargest,
         .refusedTogether = panelOnly,
         .validate = reportOutput,
         .run = runReport},
    };
}

int runCli(const QStringList &args, CliIo io)
{
    // The shell's completion asks the table (packaging/olvec-vorne-cli.bash).
    if (!args.isEmpty() && args.first() == QLatin1String("__complete")) {
        // Answered before the parsing, which expects a finished command line. The marker word
        // itself is cut off, so the completion sees the words as typed.
        const QStringList candidates = cliCompletions(args.mid(1));
        // Without candidates nothing is written, since a lone line break would read as one empty
        // candidate.
        return put(io, candidates.isEmpty() ? QByteArray() : (candidates.join(u'\n') + u'\n').toUtf8());
    }
    const ParseResult p = parseCliArguments(args);
    if (!p.ok) {
        io.err << programName << ": " << withoutControls(p.error) << Qt::endl
               << "Try '" << programName << " --help'." << Qt::endl;
        return ExitUsage;
    }
    const CliRequest &q = p.request;
    // Stays when no branch below applies, that is for a request without --version, --help or a
    // command that can run.
    int status = ExitUsage;
    // The order is a precedence: version before help, and help before running, so a command with
    // --help shows its text and does nothing else.
    if (q.version)
        status = put(io, QByteArray(programName) + ' ' + OLVEC_VERSION + '\n');
    else if (q.help)
        status = put(io, (q.command ? cliCommandHelpText(*q.command, q.words) : cliHelpText()).toUtf8());
    else if (q.command && q.command->run)
        status = q.command->run(q, io);
    // A full disk may show only when the buffer is emptied, so a success becomes final after the
    // flush. After a failure the first status is kept and no second message is added.
    return status == ExitOk ? flushOutput(io) : status;
}

} // namespace olvec::cli
