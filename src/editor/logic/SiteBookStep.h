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
// transfer goes on as without it. A team's book whose server is away
// leaves a write's copies in the local book (`localPath`), sent to the
// server by the next transfer that reaches it.
class SiteBookStep {
public:
    SiteBookStep(Dialogs &dialogs, const Configuration &c, QString bookPath,
                 QString localPath = SiteBook::defaultPath());
    ~SiteBookStep();

    // The engineer's name recorded with each version.
    std::function<QString()> engineer;
    // After a version was recorded: the book's window shows it.
    std::function<void()> recorded;
    // Where the book is at each transfer; unset: the path given.
    std::function<QString()> location;
    // Opens the book, a team's server asking for the session's password;
    // unset: opened as it is.
    std::function<bool(SiteBook &)> opener;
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

    // A team's book reached: the copies `localPath` kept while it was away
    // go to it, oldest first, each once; said when any went, or why not.
    static void sendLocalCopies(SiteBook &team, const QString &localPath, Dialogs &dialogs, const QString &caption);

private:
    // `writing`: a team's book whose server is away gives way to the local one.
    bool openBook(bool writing);
    // The local book in the place of the team's, whose server is away;
    // empty, or why the local book cannot stand in.
    QString standIn();
    std::optional<TransferEntry> ask(const QByteArray &panelFile);
    // The site the person picks or makes; none when cancelled.
    std::optional<Site> pickSite(int model);
    // Into the chosen site, or the local book while the team's server is
    // away (said once); empty, or why not.
    QString record(const NewVersion &v);
    void close();

    Dialogs &m_dialogs;
    const Configuration &m_c;
    QString m_path;
    QString m_localPath;
    std::unique_ptr<SiteBook> m_book;     // asked and recorded in
    std::unique_ptr<SiteBook> m_away;     // the team's book, m_book standing in for it
    std::optional<TransferEntry> m_entry; // of the write under way
    QString m_siteName;                   // its site's, what the local copies go by
    bool m_said = false;                  // that the server is away, during this write
    PanelRecognition m_known;             // of the panel's file last asked about
};

} // namespace olvec
