#pragma once

#include "CliRequest.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace olvec {
class Configuration;
class TransferSystem;
class VolumeSource;
}

namespace olvec::cli {

// Where a command writes: its result (documents, JSON, CSV: bytes as they
// are) and its messages.
struct CliIo {
    QIODevice &out;
    QTextStream &err;
    // Where a question is answered, when the person sits at a terminal.
    QIODevice *in = nullptr;
    bool interactive = false;
    // Where the drive search looks; null: the running system's volumes.
    const VolumeSource *volumes = nullptr;
    // The system calls of a panel transfer; null: the running system's.
    TransferSystem *system = nullptr;
};

extern const char *const programName;
// Reports `message` on the error stream; returns `status`.
int fail(CliIo io, const QString &message, int status = ExitBadInput);
// Writes to standard output; a full device or a closed pipe is an error.
int put(CliIo io, const QByteArray &bytes);
// The bytes of a document file, refusing what cannot be one.
bool readDocument(const QString &path, QByteArray *bytes, QString *error);

// The configuration a new editor holds with `r.input` imported over it, the
// values brought within the editor's limits warned about; null after a
// failure, which has been reported with `status` set.
std::unique_ptr<Configuration> loadWarning(const CliRequest &r, CliIo io, int *status);
// Writes `bytes` to -o, or to standard output without it.
int writeOut(const CliRequest &r, CliIo io, const QByteArray &bytes);

// Runs the tool on `args` (without the program name); returns the exit status.
int runCli(const QStringList &args, CliIo io);

// One function per command; each returns the exit status.
int runNew(const CliRequest &r, CliIo io);
int runCheck(const CliRequest &r, CliIo io);
int runDump(const CliRequest &r, CliIo io);
int runConvert(const CliRequest &r, CliIo io);
int runLog(const CliRequest &r, CliIo io);
int runMatrix(const CliRequest &r, CliIo io);
// Comparison and the panel's drive (CliPanelCommands.cpp).
int runDiff(const CliRequest &r, CliIo io);
int runPanelRead(const CliRequest &r, CliIo io);
int runPanelWrite(const CliRequest &r, CliIo io);
int runReport(const CliRequest &r, CliIo io);

} // namespace olvec::cli
