#pragma once

#include "bookkeeping/TransferRecording.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace olvec {

class Configuration;
class Dialogs;
class ToolbarLogic;

// The site book's part in the panel's transfers, after the transfer's own
// questions: which site the panel is (the one whose latest version is the
// panel's file, confirmed, or one picked or made, or none at all) and why;
// then the transfer's bytes go into that site's history. A book that does
// not exist, cannot be opened or only read is passed over, and the
// transfer goes on as without it.
class SiteBookStep {
public:
    SiteBookStep(Dialogs &dialogs, const Configuration &c, QString bookPath);
    ~SiteBookStep();

    // The engineer's name recorded with each version.
    std::function<QString()> engineer;
    // After a version was recorded: the book's window shows it.
    std::function<void()> recorded;
    // Where the book is at each transfer; unset: the path given.
    std::function<QString()> location;
    // How long a book another program holds is waited for.
    int lockWaitMs = SiteBook::defaultLockWaitMs;

    // After a read: records what was read.
    void afterRead(const QByteArray &read);
    // After the write's question and the backup's copy, before anything
    // reaches the panel: records the panel's file. False when it could not
    // be recorded, saying why in `stopped`: the write must not go ahead.
    bool beforeWrite(const QByteArray &panelFile, QString *stopped);
    // After a verified write: what was written, into the site chosen before.
    void afterWrite(const QByteArray &written);

    // Sets the book hooks of the toolbar's transfer service to `step`, which they keep.
    static void attach(ToolbarLogic &toolbar, const std::shared_ptr<SiteBookStep> &step);

private:
    bool openBook();
    std::optional<TransferEntry> ask(const QByteArray &panelFile);
    // The site the person picks or makes; none when cancelled.
    std::optional<qint64> pickSite(int model);
    void close();

    Dialogs &m_dialogs;
    const Configuration &m_c;
    QString m_path;
    std::unique_ptr<SiteBook> m_book;
    std::optional<TransferEntry> m_entry; // of the write under way
    PanelRecognition m_known;             // of the panel's file last asked about
};

} // namespace olvec
