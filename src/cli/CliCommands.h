#pragma once

#include "CliRequest.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

namespace olvec::cli {

// Where a command writes: its result (documents, JSON, CSV: bytes as they
// are) and its messages.
struct CliIo {
    QIODevice &out;
    QTextStream &err;
};

// Runs the tool on `args` (without the program name); returns the exit status.
int runCli(const QStringList &args, CliIo io);

// One function per command; each returns the exit status.
int runNew(const CliRequest &r, CliIo io);
int runCheck(const CliRequest &r, CliIo io);
int runDump(const CliRequest &r, CliIo io);
int runConvert(const CliRequest &r, CliIo io);
int runLog(const CliRequest &r, CliIo io);
int runReport(const CliRequest &r, CliIo io);

} // namespace olvec::cli
