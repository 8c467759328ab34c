/*
 * Carries out the toolbar's actions on the configuration: exchange with the panel's drive, user
 * files, comparisons and the factory reset. Reading parses a document once, checks its model and
 * then imports it; writing builds the whole document in memory before any destination is touched.
 * The actions share m_source, the origin that reports name, and m_userFile, the path that
 * saveAgain reuses. Writing, reading, saving, opening and resetting hide the page area and hold a
 * loading scope, which has to end before the refresh hooks run; the order of blocks and local
 * guards sees to that.
 */
#include "ToolbarLogic.h"

#include "Dialogs.h"
#include "FileTexts.h"
#include "analysis/ConfigurationCheck.h"
#include "analysis/ConfigurationFingerprint.h"
#include "analysis/PanelWriteConcern.h"
#include "analysis/RetestList.h"
#include "device/PanelBackup.h"
#include "device/PanelDrive.h"
#include "model/SystemErrorText.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/ImportTexts.h"
#include "document/Progress.h"
#include "model/Configuration.h"
#include "model/ShownText.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <optional>

namespace olvec {

namespace {

constexpr Tr noDevice{"Прилад не підключено !", "Прибор не подключено !", "The device is not connected !"};
// Joined without separators between the file's name, the model and the version, so the spaces at
// the ends are needed.
constexpr Tr otherModelFile{" файл для ППКП ", " файл для ППКП ", " file for PPKP "};
constexpr Tr otherModelVersion{" версії ", " версии ", " versions "};
constexpr Tr fileExists{"Такий файл вже існує. Перезаписати ?", "Такой файл уже существует. Перезаписать ?",
                        "Such file already exists. Rewriting ?"};
constexpr Tr resetQuestion{
    "Ви впевнені, що хочете завантажити заводські налаштування? Дані не збережуться !",
    "Уверены, что хотите загрузить заводвкие настройки? Данные не сохраняться !",
    "Are you sure you want to load factory settings? The data is not stored !"};
constexpr Tr resetTitle{"Дані!", "Данные!", "Data!"};
constexpr Tr buildFailed{"Не вдалося побудувати документ конфігурації.",
                         "Не удалось построить документ конфигурации.",
                         "The configuration document could not be built."};
using fileTexts::notRegularFile;
using fileTexts::tooLarge;
constexpr Tr whichDrive{"Файл CONFIG.XML є на кількох дисках. Оберіть диск приладу:",
                        "Файл CONFIG.XML есть на нескольких дисках. Выберите диск прибора:",
                        "CONFIG.XML is on several drives. Choose the device's drive:"};
// Serves a drive that was swapped, a document that changed since it was read, and a write that did
// not match the earlier read.
constexpr Tr driveChanged{"Диск %1 від'єднано або його файл CONFIG.XML змінено. Дані не записано.",
                          "Диск %1 отключён или его файл CONFIG.XML изменён. Данные не записаны.",
                          "The drive %1 was disconnected or its CONFIG.XML was changed. The data was not written."};

constexpr Tr panelUnread{"Файл приладу не прочитано: %1", "Файл прибора не прочитан: %1",
                         "The panel's file could not be read: %1"};
constexpr Tr changesHeading{"Зміни, які внесе запис у прилад:", "Изменения, которые внесёт запись в прибор:",
                            "What the write changes on the panel:"};
constexpr Tr backupFailed{"Не вдалося зберегти копію файлу приладу: %1. Дані не записано.",
                          "Не удалось сохранить копию файла прибора: %1. Данные не записаны.",
                          "The panel's file could not be copied: %1. The data was not written."};
// %1 is the system's reason. The second line promises an unchanged file, so the text fits just the
// outcome in which nothing was written.
constexpr Tr writeFailed{"%1\nФайл приладу не змінено.", "%1\nФайл прибора не изменён.",
                         "%1\nThe panel's file was not changed."};
constexpr Tr verifyFailed{"Записаний файл %1 не збігається з даними, які мали бути записані. "
                          "Копія попереднього файлу: %2",
                          "Записанный файл %1 не совпадает с данными, которые должны были быть записаны. "
                          "Копия предыдущего файла: %2",
                          "The file written, %1, differs from the data meant to be written. "
                          "The previous file is kept at %2"};
// %1 is the file, %2 the reason it could not be read back, %3 the backup.
constexpr Tr verifyUnread{"Записаний файл %1 не вдалося прочитати для перевірки: %2. Копія попереднього файлу: %3",
                          "Записанный файл %1 не удалось прочитать для проверки: %2. Копия предыдущего файла: %3",
                          "The file written, %1, could not be read back: %2. The previous file is kept at %3"};
constexpr Tr writtenAndVerified{"Записано в %1 і перевірено. Копія попереднього файлу: %2",
                                "Записано в %1 и проверено. Копия предыдущего файла: %2",
                                "Written to %1 and verified. The previous file is kept at %2"};
constexpr Tr compareFileCaption{"Порівняння з файлом", "Сравнение с файлом", "Comparison with a file"};
constexpr Tr compareDeviceCaption{"Порівняння з приладом", "Сравнение с прибором", "Comparison with the panel"};
constexpr Tr compareHeading{"Зміни, які вніс би запис конфігурації редактора в %1:",
                            "Изменения, которые внесла бы запись конфигурации редактора в %1:",
                            "What writing the editor's configuration to %1 would change:"};

// The volume's root as the person knows it, with its trailing separator.
QString rootText(const PanelDrive &drive)
{
    QString root = QDir::toNativeSeparators(drive.volume.mountPoint);
    // Some roots already end in a separator, such as "E:\" on Windows, and must not get a second
    // one.
    if (!root.endsWith(QDir::separator()))
        root += QDir::separator();
    return root;
}

// Shows the progress window for its lifetime.
class ProgressScope {
public:
    // Starts the window at construction and finishes it in the destructor, so an early return
    // cannot leave it open.
    ProgressScope(ProgressView &view, ProgressOperation op, Language lang) : m_view(view)
    {
        m_view.start(progressText(op, lang), progressMaximum(op));
    }
    ~ProgressScope() { m_view.finish(); }
    // A copy would finish the same window twice.
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    // The function refers to this scope and must not be called once the scope has ended.
    ProgressFn fn()
    {
        return [this](int v) { m_view.setValue(v); };
    }

private:
    ProgressView &m_view;
};


} // namespace

// A new editor has no file or panel behind it, so reports name a new configuration as the source
// until something is loaded.
ToolbarLogic::ToolbarLogic(Configuration &c, Dialogs &dialogs, ProgressView &progress, VolumeSource &volumes)
    : m_c(c), m_dialogs(dialogs), m_progress(progress), m_transfer(volumes),
      m_backupFolder(PanelBackup::defaultFolder()), m_source(reportSourceNew(c.language()))
{
}

ConfigurationReport ToolbarLogic::report(bool showCodes) const
{
    ReportOptions options;
    options.source = m_source;
    options.showCodes = showCodes;
    // Worked out at each call, so it belongs to the contents being reported.
    options.fingerprint = configurationFingerprint(m_c);
    return buildConfigurationReport(m_c, options);
}

// Puts the change list, or the one line saying why there is none, before the further blocks, with
// an empty line between them.
QString ToolbarLogic::writeDetails(const ConfigurationComparison &changes, Language lang,
                                   const QStringList &furtherBlocks)
{
    QStringList blocks;
    // A list that could not be made is its one line.
    blocks << (changes.ok ? changesHeading(lang) + u'\n' + changeListText(changes, lang) : changes.error);
    blocks << furtherBlocks;
    return blocks.join(QStringLiteral("\n\n"));
}

QString ToolbarLogic::openFilter()
{
    return QStringLiteral("Налаштування користувача (*.xml)|*.xml|Всі файли (*.*)|*.*");
}

QString ToolbarLogic::saveFilter()
{
    return QStringLiteral("Настройки користувача (*.xml)|*.xml|Всі файли (*.*)|*.*");
}

// Hooks are optional, and one that is not set is passed over.
void ToolbarLogic::call(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

void ToolbarLogic::pageArea(bool visible)
{
    if (setPageAreaVisible)
        setPageAreaVisible(visible);
}

// Sets `drive` just when it returns true. No drive gives a message, a single one is taken without
// asking, and with several the person chooses.
bool ToolbarLogic::findDrive(PanelDrive &drive)
{
    const Language lang = m_c.language();
    const std::vector<PanelDrive> found = m_transfer.find();
    if (found.empty()) {
        m_dialogs.message(noDevice(lang));
        return false;
    }
    if (found.size() == 1) {
        drive = found.front();
        return true;
    }
    // A backup stick may hold the document too: the person says which.
    QStringList names;
    for (const PanelDrive &d : found)
        names << d.displayName();
    const int chosen = m_dialogs.choice(whichDrive(lang), names);
    // A cancelled choice ends quietly, while having no drive at all is reported above.
    if (chosen < 0 || chosen >= int(found.size()))
        return false;
    drive = found[size_t(chosen)];
    return true;
}

// Gives the complete document in memory, or empty bytes after its own error box. Callers just have
// to stop on empty.
QByteArray ToolbarLogic::buildDocument()
{
    QByteArray bytes;
    {
        // The inner block closes the progress window before an error box can appear.
        ProgressScope progress(m_progress, ProgressOperation::Writing, m_c.language());
        bytes = exportDocument(m_c, progress.fn());
    }
    // An empty document would wipe the destination: never write one.
    if (bytes.isEmpty())
        m_dialogs.error(buildFailed(m_c.language()));
    return bytes;
}

// Decides whether an import may go on. A document that is no configuration is refused; one for
// another model or version is left to the person after a warning. Callers come here with an
// identity that was read successfully.
bool ToolbarLogic::acceptDocument(const DocumentIdentity &id, const QString &file, const QString &shownName)
{
    const Language lang = m_c.language();
    if (!id.configuration) {
        m_dialogs.error(notAConfigurationMessage(file, lang));
        return false;
    }
    if (id.isOf(m_c.modelSize()))
        return true;
    return m_dialogs.warningQuestion(shownName + otherModelFile(lang) + shownValue(id.ppkp) + otherModelVersion(lang)
                                     + shownValue(id.ver));
}

bool ToolbarLogic::confirmOverwrite(const QString &caption)
{
    return m_dialogs.question(fileExists(m_c.language()), caption);
}

// Reports its own failure, so callers need no further message.
bool ToolbarLogic::write(const QString &path, const QByteArray &bytes)
{
    const WriteResult r = writeDocumentFile(path, bytes, m_c.language());
    if (!r.ok)
        m_dialogs.error(r.error);
    return r.ok;
}

// Gives the reason a read failed. A file that is not regular or is too large has its own text with
// the file's name; the other outcomes use the system's error text, which names no file.
QString ToolbarLogic::whyUnread(PanelTransfer::Read::Outcome read, int error, const QString &file) const
{
    const Language lang = m_c.language();
    switch (read) {
    case PanelTransfer::Read::NotRegular:
        return notRegularFile(lang) + file;
    case PanelTransfer::Read::TooLarge:
        return tooLarge(lang) + file;
    case PanelTransfer::Read::Ok:
    case PanelTransfer::Read::Gone:
    case PanelTransfer::Read::Unopened:
    case PanelTransfer::Read::Failed:
        break;
    }
    return systemErrorText(error, lang);
}

// `asked` is the earlier read whose changes the person agreed to. It goes along with the new
// bytes, so the transfer can tell when the drive no longer holds that document. True comes back
// for a written and verified file alone; each other outcome shows its own error first.
bool ToolbarLogic::writeToDrive(const PanelDrive &drive, const QByteArray &bytes, const PanelTransfer::Read &asked)
{
    const Language lang = m_c.language();
    // Made before the switch because three outcomes use it.
    const QString changed = driveChanged(lang).arg(drive.displayName());
    const QString file = QDir::toNativeSeparators(drive.documentPath());
    const PanelTransfer::Written r = m_transfer.write({drive, asked, bytes, m_backupFolder});
    const QString copy = QDir::toNativeSeparators(r.backupPath);
    // A message naming the backup stays in the editor once its box has gone.
    const auto failedWithBackup = [&](const QString &text) {
        m_dialogs.error(text);
        if (showOutcome)
            showOutcome(text);
        return false;
    };
    switch (r.outcome) {
    case PanelTransfer::Written::Done:
        if (showOutcome)
            showOutcome(writtenAndVerified(lang).arg(file, copy));
        return true;
    case PanelTransfer::Written::Replaced:
    case PanelTransfer::Written::Changed:
        m_dialogs.error(changed);
        return false;
    case PanelTransfer::Written::Unopened:
    case PanelTransfer::Written::Unread:
        m_dialogs.error(systemErrorText(r.error, lang));
        return false;
    // One too large to read is too large to copy.
    case PanelTransfer::Written::Unasked:
        // The text depends on how the earlier read ended: a document too large gets its own
        // reason, and other cases are reported as a changed drive.
        m_dialogs.error(asked.outcome == PanelTransfer::Read::TooLarge ? panelTooLargeToCopy(file, lang) : changed);
        return false;
    case PanelTransfer::Written::NoBackup:
        m_dialogs.error(backupFailed(lang).arg(r.backup.errorText(lang)));
        return false;
    // The transfer supplies this text itself, ready to show.
    case PanelTransfer::Written::Stopped:
        m_dialogs.error(r.stopped);
        return false;
    case PanelTransfer::Written::NotWritten:
        m_dialogs.error(writeFailed(lang).arg(systemErrorText(r.error, lang)));
        return false;
    case PanelTransfer::Written::NotFlushed:
    // From here on the backup exists and the panel's file may have been replaced, so these
    // messages name the copy and also go to showOutcome.
    case PanelTransfer::Written::NotRead:
        return failedWithBackup(verifyUnread(lang).arg(file, whyUnread(r.failedRead, r.error, file), copy));
    case PanelTransfer::Written::Mismatch:
        return failedWithBackup(verifyFailed(lang).arg(file, copy));
    }
    // Reached just for a value outside the enumerators, and counted as not written.
    return false;
}

// Runs an import under the progress window and reports the result in a single box. A failed import
// may have changed values before it stopped, so the error and those values are shown together. A
// clean success shows nothing.
bool ToolbarLogic::importWithProgress(const std::function<ImportResult(const ProgressFn &)> &run)
{
    ImportResult r;
    {
        // Both scopes end with this block, so the progress window has closed before a box opens.
        LoadingScope loading(m_c);
        ProgressScope progress(m_progress, ProgressOperation::Reading, m_c.language());
        r = run(progress.fn());
    }
    // One box after the import: the values it had to change, or the error
    // with the values changed before it.
    const QString changed = changedValuesMessage(r, m_c.language());
    if (!r.ok)
        m_dialogs.error(changed.isEmpty() ? r.error : r.error + QStringLiteral("\n\n") + changed);
    else if (!changed.isEmpty())
        m_dialogs.warning(changed);
    return r.ok;
}

// Finds the drive, builds the document, reads what the panel holds, shows the differences with the
// check's findings, and writes after Yes. Up to that answer the panel's file is just read, so each
// earlier return leaves it as it was.
void ToolbarLogic::writeToDevice()
{
    PanelDrive drive;
    if (!findDrive(drive))
        return;

    // The editor comes back in every case: the loading flag ends first, so
    // that the refresh shows each grid its parent's records again.
    pageArea(false);
    // Locals are destroyed in reverse order, so this guard has to be declared before the loading
    // scope to run after it.
    const auto finish = qScopeGuard([this] {
        call(refreshPage);
        pageArea(true);
    });
    LoadingScope loading(m_c);

    // These same bytes are compared, shown to the person and written. Building them again later
    // could write something other than what was agreed to.
    const QByteArray bytes = buildDocument();
    if (bytes.isEmpty())
        return;
    // What the panel holds now and what the write changes of it, beside
    // the question.
    const Language lang = m_c.language();
    // Kept whole until the end: it feeds the comparison, the concern and the write, and its bytes
    // go to verifiedWrite as the previous contents. A failed read does not stop here; the reason
    // takes the place of the change list.
    const PanelTransfer::Read panel = m_transfer.read(drive);
    const QString file = QDir::toNativeSeparators(drive.documentPath());
    const bool tooLargeToCopy = panel.outcome == PanelTransfer::Read::TooLarge;
    // The configuration check's findings follow; they never stop the write.
    const std::vector<CheckFinding> found = checkConfiguration(m_c);
    QStringList findings;
    if (!found.empty())
        findings << configurationCheckReport(found, lang);
    // Worked out in any case, but shown just when the panel could not be read.
    const QString unread = tooLargeToCopy ? panelTooLargeToCopy(file, lang)
                                          : panelUnread(lang).arg(whyUnread(panel.outcome, panel.error, file));
    // The changes and what to re-test after them, of one reading of each side.
    const RetestList retest = panel.ok() ? retestDocuments(panel.bytes, bytes, lang, m_c.modelSize()) : RetestList{};
    // With a readable panel the order is changes, re-test list, findings. The re-test list is left
    // out when it could not be made, since its error already stands in place of the changes.
    const QString details =
        panel.ok() ? writeDetails({retest.ok, retest.error, retest.changes}, lang,
                                  (retest.ok ? QStringList{retestListText(retest, lang)} : QStringList{}) + findings)
                   : (QStringList{unread} + findings).join(QStringLiteral("\n\n"));
    // A null pointer tells it that the panel's contents are not known.
    const QString concern = panelWriteConcern(
        {panel.ok() ? &panel.bytes : nullptr, tooLargeToCopy, file, m_c.panelIdentifier(), checkErrorCount(found)},
        lang);
    // The drive was chosen for holding the document, so it always exists.
    // The box's title names the drive; the question keeps its words.
    if (!m_dialogs.questionWithDetails(fileExists(lang), details, drive.displayName(), concern))
        return;
    if (!writeToDrive(drive, bytes, panel))
        return;
    // Comes after the verified write, so a failed or declined one leaves the configuration marked
    // as modified.
    call(markUnmodified);
    if (verifiedWrite)
        verifiedWrite(panel.bytes, bytes);
}

// Replaces the editor's configuration with the panel's. The read, the parse and the model check
// come before the page area is hidden, so a refusal at any of them leaves the editor untouched.
void ToolbarLogic::readFromDevice()
{
    const Language lang = m_c.language();
    PanelDrive drive;
    if (!findDrive(drive))
        return;

    const QString file = QDir::toNativeSeparators(drive.documentPath());
    // Read once, never through a link, never from a pipe or a device: the
    // check and the import see the same bytes.
    const PanelTransfer::Read r = m_transfer.read(drive, PanelTransfer::Purpose::Open);
    switch (r.outcome) {
    case PanelTransfer::Read::Ok:
        break;
    case PanelTransfer::Read::Gone:
        m_dialogs.message(noDevice(lang));
        return;
    case PanelTransfer::Read::NotRegular:
    case PanelTransfer::Read::TooLarge:
        m_dialogs.error(whyUnread(r.outcome, r.error, file));
        return;
    case PanelTransfer::Read::Unopened:
    case PanelTransfer::Read::Failed:
        m_dialogs.error(importTexts::cannotOpen(lang).arg(file, systemErrorText(r.error, lang)));
        return;
    }
    // Parsed once: the check and the import read the same tree.
    const ParsedDocument doc(r.bytes, m_c.language());
    // Refers into `doc`, which stays alive until the import is done.
    const DocumentIdentity &id = doc.identity();
    // A document that cannot be parsed ends here, unlike in importBytes, where the import reports
    // it.
    if (!id.ok) {
        m_dialogs.error(id.error);
        return;
    }
    if (!acceptDocument(id, file, rootText(drive) + QLatin1String(panelDocumentName)))
        return;

    // The read is taken (the site book asks) once the editor shows it.
    bool read = false;
    // Declared before `finish` and so run after it, once afterImport has been called. It looks at
    // `read` on leaving, so a failed import is not recorded.
    const auto record = qScopeGuard([&] {
        if (read)
            m_transfer.taken(drive, r.bytes);
    });
    pageArea(false);
    const auto finish = qScopeGuard([this] {
        call(afterImport);
        pageArea(true);
    });
    // The source changes just on success, so after a failed import reports still name the one
    // before.
    read = importWithProgress([&](const ProgressFn &progress) {
        ImportResult res = importDocument(m_c, doc, ImportCaller::Device, progress, file);
        if (res.ok)
            m_source = reportSourcePanel(m_c.language(), file);
        return res;
    });
    if (!read)
        return;
    // A failed import returns above, which leaves the modified mark and the user file's path as
    // they were.
    call(markUnmodified);
    // The configuration is now the panel's, no longer the user file's.
    m_userFile.clear();
}

// Asks first, then loads the template over the present configuration. Declining changes nothing,
// not even the page area.
void ToolbarLogic::factoryReset()
{
    const Language lang = m_c.language();
    if (!m_dialogs.question(resetQuestion(lang), resetTitle(lang)))
        return;

    pageArea(false);
    const auto finish = qScopeGuard([this] {
        call(afterImport);
        pageArea(true);
    });
    // The result outlives the inner block, so the loading scope has ended by the time the error
    // box or the refresh comes.
    ImportResult r;
    {
        LoadingScope loading(m_c);
        r = applyFactoryTemplate(m_c);
    }
    if (!r.ok) {
        m_dialogs.error(r.error);
        return;
    }
    m_source = reportSourceFactory(lang);
    call(markUnmodified);
}

// Saves to a file the person picks in a dialog; no drive is looked for here.
bool ToolbarLogic::LoadToDevice()
{
    return saveTo([this] { return m_dialogs.saveFileName(saveFilter()); });
}

// Saves to the last user file without a dialog and asks for a path when there is none. An existing
// file still brings the overwrite question in saveTo.
bool ToolbarLogic::saveAgain()
{
    if (m_userFile.isEmpty())
        return LoadToDevice();
    const QString path = m_userFile;
    return saveTo([&path] { return path; });
}

// `choose` supplies the path, from a dialog or already known, and an empty path means cancelled.
// The document is built first, so a failed build never asks for a name.
bool ToolbarLogic::saveTo(const std::function<QString()> &choose)
{
    // As for the panel: the refresh runs once the loading flag is clear.
    pageArea(false);
    const auto finish = qScopeGuard([this] {
        call(refreshPage);
        pageArea(true);
    });
    LoadingScope loading(m_c);

    const QByteArray bytes = buildDocument();
    if (bytes.isEmpty())
        return false;
    const QString chosen = choose();
    if (chosen.isEmpty())
        return false;
    // The name is settled before the existence check, so the overwrite question concerns the very
    // path that is written.
    const QString path = withXmlExtension(chosen);
    if (QFileInfo::exists(path) && !confirmOverwrite())
        return false;
    if (!write(path, bytes))
        return false;
    // Reached after a successful write alone; a failed one keeps the earlier path for saveAgain.
    usedUserFile(path);
    return true;
}

// Opens a file picked in a dialog; the panel's drive plays no part.
void ToolbarLogic::LoadFromDevice()
{
    openFile([this] { return m_dialogs.openFileName(openFilter()); });
}

void ToolbarLogic::openBackup()
{
    // The folder may not exist before the first write.
    QDir().mkpath(m_backupFolder);
    openFile([this] { return m_dialogs.openFileNameIn(openFilter(), m_backupFolder); });
}

// For a path already known: it takes the same way as the dialog, with the choice replaced.
bool ToolbarLogic::openUserFile(const QString &path)
{
    return openFile([&path] { return path; });
}

// Choosing happens inside openWith, so the path is kept out here for use after the import. An
// empty path counts as cancelled, and the remembered user file then stays as it was.
bool ToolbarLogic::openFile(const std::function<QString()> &choose)
{
    QString path;
    const bool opened = openWith([&] {
        path = choose();
        return !path.isEmpty() && importUserFile(path);
    });
    if (opened)
        usedUserFile(path);
    return opened;
}

// Wraps bytes already in memory as a file read without error, so they pass the same check and
// import as a file. `name` serves both as the file in messages and as the source in reports.
void ToolbarLogic::openDocument(const QByteArray &bytes, const QString &name)
{
    // A version of the book is no file of the person's: saving asks for one.
    if (openWith([&] { return importBytes(DocumentFile{true, {}, bytes}, name, name); }))
        m_userFile.clear();
}

// Runs `open` with the page area hidden and the loading flag set. When the block ends, the loading
// scope goes first, then afterImport runs and the page area returns; showZones follows in every
// case, and the unmodified mark just after a success.
bool ToolbarLogic::openWith(const std::function<bool()> &open)
{
    bool opened = false;
    {
        // The loading flag and hidden page area cover the dialog too; the
        // import's finish runs even when the dialog is cancelled.
        pageArea(false);
        const auto finish = qScopeGuard([this] {
            call(afterImport);
            pageArea(true);
        });
        LoadingScope loading(m_c);
        // The result is stored outside the block, so the guards have finished before it is acted
        // on.
        opened = open();
    }
    call(showZones);
    if (opened)
        call(markUnmodified);
    return opened;
}

// Called after a save as well as after an open, so from then on saveAgain writes to this path.
void ToolbarLogic::usedUserFile(const QString &path)
{
    call(markUnmodified);
    m_userFile = path;
    if (userFileUsed)
        userFileUsed(path);
}

bool ToolbarLogic::importUserFile(const QString &path)
{
    // Read once: the check and the import see the same bytes.
    return importBytes(readDocumentFile(path, m_c.language()), QDir::toNativeSeparators(path),
                       QFileInfo(path).fileName());
}

// Checks the document's identity and imports it. A file that could not be read skips the check but
// still goes through importWithProgress, so its error appears in the same box as an import's own.
// Refusing another model returns false before anything is imported.
bool ToolbarLogic::importBytes(const DocumentFile &f, const QString &file, const QString &name)
{
    // Parsed once: the check and the import read the same tree.
    std::optional<ParsedDocument> doc;
    if (f.ok) {
        doc.emplace(f.bytes, m_c.language());
        // A document that cannot be parsed is reported by the import itself.
        const DocumentIdentity &id = doc->identity();
        if (id.ok && !acceptDocument(id, file, file))
            return false;
    }
    return importWithProgress([&](const ProgressFn &progress) {
        // `doc` holds a value just when f.ok is true, so the same test guards its use here.
        ImportResult res = f.ok ? importDocument(m_c, *doc, ImportCaller::UserFile, progress, file)
                                : ImportResult{false, f.error};
        if (res.ok)
            m_source = reportSourceFile(m_c.language(), name);
        return res;
    });
}

// Shows what writing the editor's configuration over the file would change, and changes neither
// side. A file that cannot be read still gives a report, with the reason in place of the list.
void ToolbarLogic::compareWithFile()
{
    const Language lang = m_c.language();
    const QString path = m_dialogs.openFileName(openFilter());
    if (path.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(path);
    const DocumentFile f = readDocumentFile(path, lang);
    // The second form is a comparison that failed: not ok, the reason, and no changes.
    const ConfigurationComparison cmp =
        f.ok ? compareWithEditor(f.bytes, m_c) : ConfigurationComparison{false, f.error, {}};
    m_dialogs.report(compareHeading(lang).arg(file) + u'\n' + changeListText(cmp, lang), compareFileCaption(lang));
}

// The same report against the document on the panel's drive, which is read and not written.
// Without a drive, or when the choice is cancelled, there is no report.
void ToolbarLogic::compareWithDevice()
{
    const Language lang = m_c.language();
    PanelDrive drive;
    if (!findDrive(drive))
        return;
    const QString file = QDir::toNativeSeparators(drive.documentPath());
    const PanelTransfer::Read panel = m_transfer.read(drive);
    const ConfigurationComparison cmp =
        panel.ok()
            ? compareWithEditor(panel.bytes, m_c)
            : ConfigurationComparison{false, panelUnread(lang).arg(whyUnread(panel.outcome, panel.error, file)), {}};
    m_dialogs.report(compareHeading(lang).arg(file) + u'\n' + changeListText(cmp, lang), compareDeviceCaption(lang));
}

} // namespace olvec
