#pragma once

#include "analysis/ConfigurationReport.h"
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

    void writeToDevice();   // SpeedButton6
    void readFromDevice();  // SpeedButton2
    void factoryReset();    // SpeedButton3
    void LoadToDevice();    // SpeedButton5: save to a user file
    void LoadFromDevice();  // SpeedButton4: open a user file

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
    void importWithProgress(const std::function<ImportResult(const ProgressFn &)> &run);
    // Whether to import a document that says `id` of itself: refuses one
    // that is not a configuration, naming `file`; asks about one of another
    // model or version, naming it `shownName`.
    bool acceptDocument(const DocumentIdentity &id, const QString &file, const QString &shownName);
    void importUserFile(const QString &path);
    // Asks before replacing a file that exists (always for the panel).
    bool confirmOverwrite(const QString &caption = {});
    void write(const QString &path, const QByteArray &bytes);
    // Replaces the drive's document, once it is clear that the drive is the
    // one asked about and still holds a panel document; otherwise refuses.
    void writeToDrive(const PanelDrive &drive, const QByteArray &bytes);
    void pageArea(bool visible);
    static void call(const std::function<void()> &hook);

    Configuration &m_c;
    Dialogs &m_dialogs;
    ProgressView &m_progress;
    VolumeSource &m_volumes;
    QString m_source;
};

} // namespace olvec
