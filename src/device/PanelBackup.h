#pragma once

#include "TransferSystem.h"
#include "model/Language.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace olvec {

// Copies of what the panel held before each write, in the user's data
// folder: one file per write, named by the time of the write and the
// panel identifier the copy names, so that restoring is opening one.
class PanelBackup {
public:
    // Copies kept; older ones are removed once a write has used a new one.
    static constexpr int kept = 200;

    // "panel-backups" in the program's data folder.
    static QString defaultFolder();

    // The copy is written and made durable through `system`.
    explicit PanelBackup(QString folder = defaultFolder(), TransferSystem &system = TransferSystem::real());
    QString folder() const { return m_folder; }

    struct Result {
        bool ok = false;
        QString path;  // the copy written
        QString error; // the system's message when it could not be written
        int errorNumber = 0; // the system's error number of that message
        QString errorFile;   // the folder or file it is about
        // `error` in words of `lang`.
        QString errorText(Language lang) const;
    };
    // Writes `bytes` as they are to a new file of the folder (created when
    // missing) and makes it durable before returning. Never replaces a file.
    Result save(const QByteArray &bytes, const QDateTime &when = QDateTime::currentDateTime()) const;
    // Removes the oldest copies beyond `kept`, never the copy `keep` (the
    // one just made: a clock set back names it older than the rest).
    void prune(const QString &keep) const;
    // Removes the copy `path` that save() made, when it is not needed after all.
    void discard(const QString &path) const;

    // "2026-03-01_14-05-09_Olvec-8.xml": the identifier as far as it is
    // made of letters, digits and hyphens ("unknown" when nothing is left).
    static QString fileName(const QByteArray &bytes, const QDateTime &when);
    // Whether `name` is one this class gives, and the (local) time in it.
    static bool isCopyName(const QString &name);
    static QDateTime timeOfName(const QString &name);

private:
    QString m_folder;
    TransferSystem *m_system;
};

} // namespace olvec
