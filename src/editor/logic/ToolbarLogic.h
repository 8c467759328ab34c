#pragma once

#include "analysis/ConfigurationComparison.h"
#include "analysis/ConfigurationReport.h"
#include "device/PanelTransfer.h"
#include "document/Importer.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;
class ProgressView;
class VolumeSource;

// The editor's toolbar operations: write to and read from the panel's
// drive, factory reset, save to and open from a user file. Speaks to the
// person through Dialogs and shows progress through ProgressView.
class ToolbarLogic {
public:
    ToolbarLogic(Configuration &c, Dialogs &dialogs, ProgressView &progress, VolumeSource &volumes);

    // Hooks of the window.
    std::function<void(bool)> setPageAreaVisible; // hidden while a document is read or written
    std::function<void()> refreshPage;            // after an export: the page's refresh
    std::function<void()> afterImport;            // after an import: sections reload their state
    std::function<void()> showZones;              // after opening a file: the zones entry and page
    // What a write to the panel came to, naming the backup; stays shown.
    std::function<void(const QString &)> showOutcome;
    std::function<void()> markUnmodified;         // the configuration is what was read, written or saved
    std::function<void(const QString &)> userFileUsed; // a user file was opened or saved

    void writeToDevice();   // SpeedButton6
    void readFromDevice();  // SpeedButton2
    void factoryReset();    // SpeedButton3
    bool LoadToDevice();    // SpeedButton5: save to a user file; true once written
    // Saves to the user file last opened or saved, asking as saving asks
    // before replacing it; without one, as SpeedButton5.
    bool saveAgain();
    // The user file the configuration was last opened from or saved to;
    // empty when there is none or the panel's was read since.
    const QString &userFile() const { return m_userFile; }
    void LoadFromDevice();  // SpeedButton4: open a user file
    // Opens the user file `path` as SpeedButton4 does after its dialog;
    // true once it was read.
    bool openUserFile(const QString &path);
    // Opens a document that is no file of the person's (a version of the
    // site book), as a user file is opened; `name` stands for it in
    // messages and the report. Saving asks for a file.
    void openDocument(const QByteArray &bytes, const QString &name);

    // The change list in a window of its own: what writing the editor's
    // configuration over a chosen file, or over the panel's, would change.
    void compareWithFile();
    void compareWithDevice();
    // The open dialog in the folder of the panel's backups.
    void openBackup();

    // The transfers to and from the panel: its hooks and its system calls.
    PanelTransfer &transfer() { return m_transfer; }

    // Where the panel's old files are copied before each write.
    QString backupFolder() const { return m_backupFolder; }
    void setBackupFolder(const QString &folder) { m_backupFolder = folder; }

    // The text beside the overwrite question: the change list, then any
    // further blocks, each under an empty line.
    static QString writeDetails(const ConfigurationComparison &changes, Language lang,
                                const QStringList &furtherBlocks = {});
    // The configuration as a report to print now, naming where it came
    // from; access codes and PINs only when `showCodes`.
    ConfigurationReport report(bool showCodes) const;
    // Where the configuration came from: a new one, the factory settings,
    // the file or the panel last read.
    const QString &reportSource() const { return m_source; }

    // Filters of the configuration-file dialogs.
    static QString openFilter();
    static QString saveFilter();

private:
    // Finds the panel's drive; tells the person when there is none and asks
    // which when there are several. False when there is none or the choice
    // was cancelled.
    bool findDrive(PanelDrive &drive);
    // Builds the document with the progress window; empty on failure, which
    // has then been reported.
    QByteArray buildDocument();
    // Reads a document with the progress window; reports an error and the
    // values brought within the editor's limits, in one box.
    bool importWithProgress(const std::function<ImportResult(const ProgressFn &)> &run);
    // Whether to import a document that says `id` of itself: refuses one
    // that is not a configuration, naming `file`; asks about one of another
    // model or version, naming it `shownName`.
    bool acceptDocument(const DocumentIdentity &id, const QString &file, const QString &shownName);
    bool importUserFile(const QString &path);
    bool importBytes(const DocumentFile &f, const QString &file, const QString &name);
    // Runs `open` as an open of the toolbar: the page area hidden, the
    // import finished; whether it opened.
    bool openWith(const std::function<bool()> &open);
    // Opens the file `choose` names (nothing when it names none), under the
    // loading flag and hidden page area, then shows the zones.
    bool openFile(const std::function<QString()> &choose);
    // Saves to the file `choose` names (nothing when it names none).
    bool saveTo(const std::function<QString()> &choose);
    // The configuration is what the user file `path` now holds.
    void usedUserFile(const QString &path);
    // Asks before replacing a file that exists (always for the panel).
    bool confirmOverwrite(const QString &caption = {});
    bool write(const QString &path, const QByteArray &bytes);
    // Why the panel's document `file` could not be read, in one line.
    QString whyUnread(PanelTransfer::Read::Outcome read, int error, const QString &file) const;
    // Replaces the drive's document, once it is clear that the drive is the
    // one asked about and its document still holds `asked`, the bytes the
    // person saw compared; copies them first and checks what was written.
    bool writeToDrive(const PanelDrive &drive, const QByteArray &bytes, const PanelTransfer::Read &asked);
    void pageArea(bool visible);
    static void call(const std::function<void()> &hook);

    Configuration &m_c;
    Dialogs &m_dialogs;
    ProgressView &m_progress;
    PanelTransfer m_transfer;
    QString m_backupFolder;
    QString m_source;
    QString m_userFile;
};

} // namespace olvec
