#pragma once

#include "document/Importer.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;
class ProgressView;
class VolumeSource;
struct PanelDrive;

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
    std::function<void()> markUnmodified;         // the configuration is what was read, written or saved
    std::function<void(const QString &)> userFileUsed; // a user file was opened or saved

    void writeToDevice();   // SpeedButton6
    void readFromDevice();  // SpeedButton2
    void factoryReset();    // SpeedButton3
    bool LoadToDevice();    // SpeedButton5: save to a user file; true once written
    void LoadFromDevice();  // SpeedButton4: open a user file
    // Opens the user file `path` as SpeedButton4 does after its dialog.
    void openUserFile(const QString &path);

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
    // Opens the file `choose` names (nothing when it names none), under the
    // loading flag and hidden page area, then shows the zones.
    void openFile(const std::function<QString()> &choose);
    // Asks before replacing a file that exists (always for the panel).
    bool confirmOverwrite(const QString &caption = {});
    bool write(const QString &path, const QByteArray &bytes);
    // Replaces the drive's document, once it is clear that the drive is the
    // one asked about and still holds a panel document; otherwise refuses.
    bool writeToDrive(const PanelDrive &drive, const QByteArray &bytes);
    void pageArea(bool visible);
    static void call(const std::function<void()> &hook);

    Configuration &m_c;
    Dialogs &m_dialogs;
    ProgressView &m_progress;
    VolumeSource &m_volumes;
};

} // namespace olvec
