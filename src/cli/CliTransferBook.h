#pragma once

#include "CliCommands.h"
#include "bookkeeping/TransferRecording.h"

#include <memory>

namespace olvec::cli {

// The site a panel command records into (--site NAME), found before the
// transfer begins in the book bookLocation() names. Without --site, or with
// a book that cannot be opened or only read (a warning said so), it records
// nothing. A team's server that cannot be reached during a write leaves the
// write's copies in the local book, to be sent once it is back.
class CliTransferBook {
public:
    enum class Use { Read, Write };
    // False when the site is not in the book: reported, nothing transferred.
    bool open(const CliRequest &r, CliIo io, Language lang, Use use, int *status);
    bool active() const { return bool(m_book); }
    // Warns when the panel's file is the latest version of another site.
    void checkPanel(const QByteArray &panelFile, CliIo io);
    // Records the transfer's bytes; empty text, or why not. The first copy
    // kept locally is said on `io`.
    QString record(VersionKind kind, const QByteArray &bytes, CliIo io);
    // "recorded in the site book: NAME", or where the copies wait.
    QString recordedLine() const;

private:
    // The local book in the server's stead: empty text, or why it cannot be.
    QString standIn();

    std::unique_ptr<SiteBook> m_book;
    std::unique_ptr<SiteBook> m_away; // the team's server, while the local book stands in
    bool m_said = false;
    TransferEntry m_entry;
    PanelRecognition m_known;
    QString m_site;
    Language m_lang = Language::EN;
};

} // namespace olvec::cli
