// diff, panel read and panel write.

#include "CliBookCall.h"
#include "CliCommands.h"
#include "CliTransferBook.h"

#include "CliCommand.h"
#include "analysis/ConfigurationCheck.h"
#include "analysis/ConfigurationComparison.h"
#include "analysis/PanelWriteConcern.h"
#include "device/PanelTransfer.h"
#include "model/SystemErrorText.h"
#include "device/SystemVolumeSource.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/PanelModel.h"
#include "model/ShownText.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

namespace olvec::cli {

namespace {

// Exit statuses of diff alone. Its failures have to be passed as DiffError explicitly, because the
// default status of fail belongs to the other commands and a script reads 1 as "the files differ".
enum DiffStatus { DiffSame = 0, DiffDiffer = 1, DiffError = 2 };

// Builds one object per change, in the order of the comparison. Field and values are given for
// changed records only; an added or removed one has just section, record and kind.
QByteArray diffJson(const ConfigurationComparison &cmp, int model)
{
    QJsonArray changes;
    for (const ConfigurationChange &c : cmp.changes) {
        QJsonObject o{{"section", c.section},
                      {"record", c.record},
                      {"kind", c.kind == ConfigurationChange::Kind::Added     ? "added"
                               : c.kind == ConfigurationChange::Kind::Removed ? "removed"
                                                                              : "changed"}};
        if (c.kind == ConfigurationChange::Kind::Changed) {
            o.insert("field", c.field);
            // A secret's values are never told, here neither.
            if (c.secret) {
                // The entry still names section, record and field, so a reader learns that the
                // secret changed, but "before" and "after" are left out.
                o.insert("secret", true);
            } else {
                o.insert("before", c.before);
                o.insert("after", c.after);
            }
        }
        changes.append(o);
    }
    // A model of 0 means none is known and becomes JSON null, so that panelIdentifier is not asked
    // about it.
    const QJsonObject doc{{"model", model ? QJsonValue(panelIdentifier(model)) : QJsonValue()},
                          {"same", cmp.same()},
                          {"changes", changes}};
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

// The transfer service over the volumes the drive search looks at.
class Transfer {
public:
    // The service is built over the caller's volumes if there are any, else over m_system. A null
    // io.system is passed on as it is and stands for the running system's calls.
    explicit Transfer(CliIo io) : m_service(io.volumes ? *io.volumes : m_system) { m_service.setSystem(io.system); }
    PanelTransfer &operator*() { return m_service; }
    PanelTransfer *operator->() { return &m_service; }

    // The transfer's book hooks, recording into `book` (which records
    // nothing without --site): the panel's file before anything reaches
    // the panel (a failure stops the write), then what was written or read.
    void recordIn(CliTransferBook &book, CliIo io)
    {
        // The hooks keep a reference to `book`, so the book has to outlive this object; both
        // callers declare it before the Transfer. `io` is captured by value.
        m_service.afterBackup = [&book, io](const PanelDrive &, const QByteArray &old, const QString &, QString *why) {
            book.checkPanel(old, io);
            if (const QString failed = book.record(VersionKind::BeforeWrite, old, io); !failed.isEmpty()) {
                *why = QStringLiteral("%1; not written, the panel's file was not changed").arg(failed);
                // The sentence left in *why is complete, with the note that the panel is
                // unchanged, and needs nothing added where it is shown.
                return false;
            }
            return true;
        };
        // The panel already holds the new bytes here, so a failed record can no longer stop
        // anything. It is kept in m_notRecorded, for the command to report after the transfer.
        m_service.afterWrite = [this, &book, io](const PanelDrive &, const QByteArray &bytes) {
            m_notRecorded = book.record(VersionKind::Written, bytes, io);
        };
        // Runs when the command calls taken, not when the bytes are read: runPanelRead first saves
        // its copy. Like afterWrite it can only note a failure.
        m_service.afterRead = [this, &book, io](const PanelDrive &, const QByteArray &bytes) {
            book.checkPanel(bytes, io);
            m_notRecorded = book.record(VersionKind::Read, bytes, io);
        };
    }
    // Why the last write or read taken was not recorded; empty once it was.
    const QString &notRecorded() const { return m_notRecorded; }

private:
    // Has to stay declared before m_service: members are built in this order, and the service's
    // constructor is given this source.
    SystemVolumeSource m_system;
    PanelTransfer m_service;
    QString m_notRecorded;
};

// A system error as the command line words it.
QString errorText(int error)
{
    return systemErrorText(error, Language::EN);
}

// The panel's drive: the folder named by --drive, or the one removable
// volume the search finds. Null after a failure, which has been reported.
std::unique_ptr<PanelDrive> findPanel(const CliRequest &r, const PanelTransfer &transfer, CliIo io, int *status)
{
    // A folder named by --drive is used or refused on its own; the search is not tried as a
    // fallback, so a mistyped folder cannot lead to another drive.
    if (!r.drive.isEmpty()) {
        const PanelTransfer::Named named = transfer.named(r.drive);
        switch (named.outcome) {
        case PanelTransfer::Named::Found:
            return std::make_unique<PanelDrive>(named.drive);
        case PanelTransfer::Named::Unopened:
            *status = fail(io, QStringLiteral("%1: %2").arg(r.drive, errorText(named.error)));
            break;
        case PanelTransfer::Named::NotRegular:
            // Named like the document but a link, a folder, a special file or
            // another file system: never followed.
            *status = fail(io, QStringLiteral("%1: %2 is not a regular file of the volume; not used")
                                   .arg(r.drive, QLatin1String(panelDocumentName)));
            break;
        case PanelTransfer::Named::Missing:
            *status = fail(io, QStringLiteral("%1: no %2").arg(r.drive, QLatin1String(panelDocumentName)));
            break;
        }
        return nullptr;
    }
    const std::vector<PanelDrive> found = transfer.find();
    if (found.empty()) {
        *status = fail(io, QStringLiteral("the device is not connected (no removable volume holds %1 at its root)")
                               .arg(QLatin1String(panelDocumentName)));
        return nullptr;
    }
    // With several candidates none is picked, as a write to the wrong panel would follow from a
    // guess. The message lists the mount points, which can be given to --drive as they stand.
    if (found.size() > 1) {
        QStringList names;
        for (const PanelDrive &d : found)
            names << d.volume.mountPoint;
        *status = fail(io, QStringLiteral("%1 is on several drives (%2); name one with --drive")
                               .arg(QLatin1String(panelDocumentName), names.join(QStringLiteral(", "))));
        return nullptr;
    }
    return std::make_unique<PanelDrive>(found.front());
}

// The panel's document, read never through a link and never from beyond
// the volume. Not ok after a failure, which has been reported, in `lang`
// when the document is to be written over (one too large is too large to copy).
enum class PanelUse { Copy, WriteOver };
// The result is returned on failure too, with `status` set; callers must test ok() before they use
// the bytes. `use` decides the purpose given to the service and the wording for a file that is too
// large, and `lang` matters for that wording alone.
PanelTransfer::Read readPanel(const PanelTransfer &transfer, const PanelDrive &drive, CliIo io, int *status,
                              PanelUse use = PanelUse::Copy, Language lang = Language::EN)
{
    const QString file = QDir::toNativeSeparators(drive.documentPath());
    PanelTransfer::Read r =
        transfer.read(drive, use == PanelUse::Copy ? PanelTransfer::Purpose::Open : PanelTransfer::Purpose::Compare);
    switch (r.outcome) {
    case PanelTransfer::Read::Ok:
        return r;
    case PanelTransfer::Read::NotRegular:
        *status = fail(io, QStringLiteral("%1: not a regular file of the volume; not read").arg(file));
        return r;
    case PanelTransfer::Read::TooLarge:
        *status = fail(io, use == PanelUse::WriteOver
                               ? panelTooLargeToCopy(file, lang)
                               : QStringLiteral("%1: larger than %2 bytes; not read").arg(file).arg(maxDocumentSize));
        return r;
    // These three differ for the service only; here each is told by the system error it left.
    case PanelTransfer::Read::Gone:
    case PanelTransfer::Read::Unopened:
    case PanelTransfer::Read::Failed:
        break;
    }
    *status = fail(io, QStringLiteral("%1: %2").arg(file, errorText(r.error)));
    return r;
}

// Asks on the terminal, with the `concern` under the question; anything but
// y or yes is No.
bool confirmed(CliIo io, const QString &question, const QString &concern)
{
    // The question goes to the error stream, so standard output keeps only the change list and the
    // result. The caller has to make sure that io.in is not null.
    io.err << question;
    if (!concern.isEmpty())
        io.err << '\n' << concern;
    // The prompt ends without a line break and would stay in the stream's buffer while readLine
    // waits, hence the flush.
    io.err << " [y/N] " << Qt::flush;
    // At most 64 bytes are read. " YES" with its line end becomes "yes" and is accepted; a bare
    // Enter or the end of the input gives an empty string, which is No.
    const QString answer = QString::fromLocal8Bit(io.in->readLine(64)).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

// panel read and write: --book, --reason and --engineer go with a site,
// and a dry run records nothing.
QString bookArguments(const CliRequest &r)
{
    // An empty result accepts the arguments. The checks run from the most specific message to the
    // general one, so --book without a site is told before --reason and --engineer.
    if (QString refused = emptyBookRefused(r); !refused.isEmpty())
        return refused;
    if (r.isSet(QStringLiteral("book")) && r.value(QStringLiteral("site")).trimmed().isEmpty())
        return QStringLiteral("%1: --book needs --site NAME").arg(r.words);
    // True also for --site itself, so that a site given as blanks is refused below: `--site " "`
    // is set, but trims to nothing.
    const bool book = r.isSet(QStringLiteral("site")) || r.isSet(QStringLiteral("reason"))
                      || r.isSet(QStringLiteral("engineer"));
    if (book && r.value(QStringLiteral("site")).trimmed().isEmpty())
        return QStringLiteral("%1: --reason and --engineer need --site NAME").arg(r.words);
    // r.dryRun is already filled when this runs, because the table check calls validate last.
    if (book && r.dryRun)
        return QStringLiteral("%1 takes no --site with --dry-run").arg(r.words);
    return {};
}

} // namespace

// Lies outside the unnamed namespace, unlike the helpers above. "book" is not in the list, so diff
// refuses --book by itself and these three as a group.
QStringList bookOptions()
{
    return {QStringLiteral("site"), QStringLiteral("reason"), QStringLiteral("engineer")};
}

// Compares `input` as the old state with `second` as the new one, so swapping the files turns
// added records into removed ones.
int runDiff(const CliRequest &r, CliIo io)
{
    QByteArray a;
    QByteArray b;
    QString error;
    if (!readDocument(r.input, &a, &error) || !readDocument(r.second, &b, &error))
        return fail(io, error, DiffError);
    const ConfigurationComparison cmp = compareDocuments(a, b, r.lang, r.model);
    if (!cmp.ok)
        return fail(io, cmp.error, DiffError);
    // The indented JSON already ends with a line break; the text list does not, and gets one.
    const QByteArray text = r.json ? diffJson(cmp, cmp.modelSize)
                                   : (changeListText(cmp, r.lang) + u'\n').toUtf8();
    // Whatever put returned is replaced by 2, since a closed pipe must not look like a result of
    // the comparison.
    if (put(io, text) != ExitOk)
        return DiffError;
    return cmp.same() ? DiffSame : DiffDiffer;
}

// Opens the book, finds and reads the panel, saves the copy and only then records it. Each step
// reports its own failure, and the panel is not written to.
int runPanelRead(const CliRequest &r, CliIo io)
{
    int status = ExitOk;
    CliTransferBook book;
    // Opened before the drive is looked for, so an unusable book ends the command before the panel
    // is touched.
    if (!book.open(r, io, Language::EN, CliTransferBook::Use::Read, &status))
        return status;
    Transfer transfer(io);
    transfer.recordIn(book, io);
    const auto drive = findPanel(r, *transfer, io, &status);
    if (!drive)
        return status;
    const PanelTransfer::Read panel = readPanel(*transfer, *drive, io, &status);
    if (!panel.ok())
        return status;
    // The panel's bytes as they are: a copy, not a reading.
    const WriteResult w = writeDocumentFile(r.output, panel.bytes);
    if (!w.ok)
        return fail(io, QStringLiteral("%1: %2").arg(r.output, w.error));
    // Taken once copied: only then into the book.
    transfer->taken(*drive, panel.bytes);
    // The copy stays on disk although the exit status is a failure; the message says both, so that
    // nobody takes the file for missing.
    if (!transfer.notRecorded().isEmpty())
        return fail(io, QStringLiteral("%1: copied, but not recorded: %2").arg(r.output, transfer.notRecorded()));
    // Without --site the book is not active and a successful read prints nothing.
    return book.active() ? put(io, book.recordedLine().toUtf8()) : ExitOk;
}

// Works in two halves. The first turns FILE into the bytes to write without touching the panel;
// the second reads the panel, shows the changes, applies the refusals and the question, and writes
// once. Every return before transfer->write leaves the panel's file as it was, so a new check
// belongs above that call.
int runPanelWrite(const CliRequest &r, CliIo io)
{
    QByteArray source;
    QString error;
    if (!readDocument(r.input, &source, &error))
        return fail(io, error);
    // Parsed once: the model and the import read the same tree.
    const ParsedDocument parsed(source, r.lang);
    const DocumentIdentity &id = parsed.identity();
    // Refuses only a document that was read and turned out to be something else. One whose
    // identity could not be read goes on to the model test, and with --model to the import.
    if (id.ok && !id.configuration)
        return fail(io, notAConfigurationMessage(r.input, r.lang));
    // --model wins over the document: with --model 8 the model is 8 whatever the file names. 0
    // means not given, since the parser lets only real sizes through.
    const int model = r.model ? r.model : id.model();
    if (!model)
        return fail(io, QStringLiteral("%1: the document names no panel model (ppkp \"%2\"); give --model")
                            .arg(r.input, shownValue(id.ppkp)));
    // What the program writes after opening the file: the file read as a
    // user file into a new editor, written anew.
    auto c = newConfiguration(model, r.lang, &error);
    // A configuration that came with an error text is refused as well, as its defaults would end
    // up in the panel wherever FILE gives no value.
    if (!c || !error.isEmpty())
        return fail(io, QStringLiteral("the new configuration could not be built: %1").arg(error));
    const ImportResult imported = importDocument(*c, parsed, ImportCaller::UserFile, {}, r.input);
    if (!imported.ok)
        return fail(io, QStringLiteral("%1: %2").arg(r.input, imported.error));
    // Told before the comparison and the question, so the user knows which values of FILE will not
    // reach the panel as they were.
    for (const QString &line : changedValueLines(imported, r.lang))
        io.err << programName << ": warning: " << r.input << ": " << withoutControls(line) << Qt::endl;
    // Built once: these same bytes are compared, shown and written, so what the user agrees to is
    // what goes to the panel.
    const QByteArray bytes = exportDocument(*c);
    if (bytes.isEmpty())
        return fail(io, QStringLiteral("the document could not be built"));

    int status = ExitOk;
    CliTransferBook book;
    if (!book.open(r, io, r.lang, CliTransferBook::Use::Write, &status))
        return status;
    Transfer transfer(io);
    transfer.recordIn(book, io);
    const auto drive = findPanel(r, *transfer, io, &status);
    if (!drive)
        return status;
    // The same `panel` is handed to the write below, which can then tell that the file changed
    // while the question was open.
    const PanelTransfer::Read panel = readPanel(*transfer, *drive, io, &status, PanelUse::WriteOver, r.lang);
    if (!panel.ok())
        return status;
    const QByteArray &old = panel.bytes;
    const QString file = QDir::toNativeSeparators(drive->documentPath());

    // Compares with the exported bytes rather than with FILE itself, so values changed by the
    // import show up in the list.
    const ConfigurationComparison cmp = compareDocuments(old, bytes, r.lang, model);
    // Comes before every refusal and before the dry run's end. If the list could not be printed
    // nothing is written, as --yes would otherwise change a panel with no trace of what was
    // replaced.
    if (put(io, (file + u'\n' + changeListText(cmp, r.lang) + u'\n').toUtf8()) != ExitOk)
        return ExitBadInput;
    // Ends before the model check, so a dry run shows the changes and succeeds for a panel of
    // another model too.
    if (r.dryRun)
        return ExitOk;

    // The check the program makes when it reads the panel, here before
    // writing over it.
    if (!r.force && !isPanelDocumentOf(old, panelIdentifier(model))) {
        // Read only for the message, to tell which model and version the panel's file names.
        const DocumentIdentity held = readDocumentIdentity(old);
        return fail(io, QStringLiteral("%1 is for \"%2\" version \"%3\", not %4 version 1; not written "
                                       "(--force writes over it)")
                            .arg(file, shownValue(held.ppkp), shownValue(held.ver), panelIdentifier(model)));
    }
    // What speaks against the write, as the program says it under its question.
    const QString concern =
        panelWriteConcern({&old, false, file, panelIdentifier(model), checkErrorCount(checkConfiguration(*c))}, r.lang);
    if (!r.yes) {
        // Both are needed: input that is not a terminal is refused rather than read, so a line in
        // a pipe cannot pass for an answer.
        if (!io.interactive || !io.in)
            return fail(io, QStringLiteral("not written: no terminal to ask on; confirm with --yes"));
        if (!confirmed(io, QStringLiteral("Write %1 to %2?").arg(r.input, file), concern))
            return fail(io, QStringLiteral("not written"));
    } else if (!concern.isEmpty()) {
        // With --yes there is no question to put the concern under, so it is printed as a warning
        // and the write goes on.
        io.err << programName << ": warning: " << concern << Qt::endl;
    }

    const PanelTransfer::Written w = transfer->write({*drive, panel, bytes, PanelBackup::defaultFolder()});
    // Taken for all outcomes, but shown only for those where the new bytes were written; there the
    // backup is the way back to the old file.
    const QString copy = QDir::toNativeSeparators(w.backupPath);
    switch (w.outcome) {
    case PanelTransfer::Written::Done:
        // The panel has the new document, yet the status is a failure because the site's history
        // lacks it. The backup is named here too.
        if (!transfer.notRecorded().isEmpty())
            return fail(io, QStringLiteral("%1: written and verified, but not recorded: %2; backup: %3")
                                .arg(file, transfer.notRecorded(), copy));
        return put(io, (QStringLiteral("written and verified: %1\nbackup: %2\n").arg(file, copy) + book.recordedLine())
                           .toUtf8());
    // Another volume at the same place, even with the same device number, is not the panel asked about.
    case PanelTransfer::Written::Replaced:
    case PanelTransfer::Written::Unasked:
    case PanelTransfer::Written::Changed:
    case PanelTransfer::Written::Unread:
        return fail(io, QStringLiteral("%1 changed or went away meanwhile; not written").arg(file));
    // Names the mount point instead of the file, unlike the other messages.
    case PanelTransfer::Written::Unopened:
        return fail(io, QStringLiteral("%1: %2; not written").arg(drive->volume.mountPoint, errorText(w.error)));
    case PanelTransfer::Written::NoBackup:
        return fail(io, QStringLiteral("the panel's file could not be copied: %1; not written")
                            .arg(w.backup.errorText(Language::EN)));
    case PanelTransfer::Written::Stopped:
        // Passed on as it is: the text is a whole sentence, with no path or error to add.
        return fail(io, w.stopped);
    case PanelTransfer::Written::NotWritten:
        return fail(io, QStringLiteral("%1: %2; the panel's file was not changed").arg(file, errorText(w.error)));
    case PanelTransfer::Written::NotFlushed:
    case PanelTransfer::Written::NotRead:
        // If no system error was left, EIO stands in for it: with w.error at 0 the message would
        // otherwise word the error number 0, which means success.
        return fail(io, QStringLiteral("%1: written but could not be read back: %2; backup: %3")
                            .arg(file, errorText(w.error ? w.error : EIO), copy));
    case PanelTransfer::Written::Mismatch:
        return fail(io, QStringLiteral("%1: what was read back differs from what was written; backup: %2")
                            .arg(file, copy));
    }
    // Every case above returns; this line only gives the function a value for an outcome outside
    // them, and counts it as a failure.
    return ExitBadInput;
}

std::vector<CliCommand> panelCommands()
{
    using namespace cliOptions;
    // Groups for refusedTogether: one option of a group given to a command that does not take it
    // names the whole group. `diff --yes` answers "diff takes no --dry-run, --yes or --force".
    const QStringList writeOnly{QStringLiteral("dry-run"), QStringLiteral("yes"), QStringLiteral("force")};
    const QStringList otherOutputs{QStringLiteral("csv"), QStringLiteral("show-codes")};
    const auto flag = [](const char *name, const char *help) {
        return CliOption{{QLatin1String(name)}, {}, QLatin1String(help), {}, {}};
    };
    const CliOption site{{QStringLiteral("site")}, QStringLiteral("NAME"),
                         QStringLiteral("Record the transfer in the site NAME's history."), {}, {}};
    const CliOption reason{{QStringLiteral("reason")}, QStringLiteral("TEXT"),
                           QStringLiteral("With --site: why, recorded with it."), {}, {}};
    const CliOption engineer{{QStringLiteral("engineer")}, QStringLiteral("NAME"),
                             QStringLiteral("With --site: who, recorded with it."), {}, {}};
    // The qualified name is needed: inside its own initializer a plain `book` already means this
    // variable, not the function from cliOptions.
    const CliOption book = cliOptions::book().withHelp(
        QStringLiteral("With --site: the site book, a file or postgresql://USER@HOST[:PORT]/DB; without it "
                       "$OLVEC_BOOK, else the local book. A server that cannot be reached leaves a write's "
                       "copies in the local book until the next transfer reaches it."));
    // "panel" has no run function of its own, as the parser goes on to a subcommand and stops at
    // the group only for help. "read" refuses --model and --lang because it copies bytes and words
    // its messages in English. "write" may lack --model here, since runPanelWrite can take the
    // model from the document.
    return {
        {.name = QStringLiteral("diff"),
         .synopsis = QStringLiteral("[--model N] [--lang L] [--json] A B"),
         .summary = QStringLiteral("what writing B over A changes; exit 0 same, 1 different, 2 error"),
         .options = {model(), lang(), json().withHelp(QStringLiteral("The changes as JSON."))},
         .minArguments = 2,
         .maxArguments = 2,
         .argumentsNeeded = QStringLiteral("two files"),
         .exactArguments = true,
         .readsFiles = true,
         .model = ModelFrom::Document,
         .refusedTogether = {writeOnly, otherOutputs, bookOptions()},
         .run = runDiff},
        {.name = QStringLiteral("panel"),
         .summary = QStringLiteral("the panel's drive"),
         .subcommands =
             {{.name = QStringLiteral("read"),
               .synopsis = QStringLiteral("-o FILE [--drive DIR] [--site NAME [--reason TEXT] [--engineer NAME] [--book BOOK]]"),
               .summary = QStringLiteral("copy the panel's CONFIG.XML"),
               .options = {output().withHelp(QStringLiteral("Copy the panel's document to FILE.")), drive(),
                           site, reason, engineer, book},
               .argumentsNeeded = QStringLiteral("no file"),
               .exactArguments = true,
               .outputNeeded = QStringLiteral("FILE"),
               .refusedTogether = {{QStringLiteral("model"), QStringLiteral("lang")}, writeOnly, otherOutputs},
               .validate = bookArguments,
               .run = runPanelRead},
              {.name = QStringLiteral("write"),
               .synopsis = QStringLiteral("FILE [--drive DIR] [--model N] [--lang L] [--dry-run] [--yes] [--force] "
                                          "[--site NAME [--reason TEXT] [--engineer NAME] [--book BOOK]]"),
               .summary = QStringLiteral("show the changes, then copy the panel's file, write FILE and check it"),
               .options = {drive(), model(), lang(), flag("dry-run", "Only show the changes."),
                           flag("yes", "Write without asking."),
                           flag("force", "Also over a panel file of another model or version."), site, reason,
                           engineer, book},
               .minArguments = 1,
               .maxArguments = 1,
               .exactArguments = true,
               .readsFiles = true,
               .model = ModelFrom::Document,
               .refusedTogether = {otherOutputs},
               .validate = bookArguments,
               .run = runPanelWrite}}},
    };
}

} // namespace olvec::cli
