#pragma once

#include "CliCommands.h"
#include "bookkeeping/TransferRecording.h"

#include <memory>

namespace olvec::cli {

// The site a panel command records into (--site NAME), found before the
// transfer begins. Without --site, or with a book that cannot be opened or
// only read (a warning said so), it records nothing.
class CliTransferBook {
public:
    // False when the site is not in the book: reported, nothing transferred.
    bool open(const CliRequest &r, CliIo io, Language lang, int *status);
    bool active() const { return bool(m_book); }
    // Warns when the panel's file is the latest version of another site.
    void checkPanel(const QByteArray &panelFile, CliIo io);
    // Records the transfer's bytes; empty text, or why not.
    QString record(VersionKind kind, const QByteArray &bytes);
    // "recorded in the site book: NAME"
    QString recordedLine() const;

private:
    std::unique_ptr<SiteBook> m_book;
    TransferEntry m_entry;
    PanelRecognition m_known;
    QString m_site;
    Language m_lang = Language::EN;
};

} // namespace olvec::cli
