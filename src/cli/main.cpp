#include "CliCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The descriptor, not stdio's stream: every write reaches the system at
    // once, so a full device or a closed pipe shows in its result.
    QFile out;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int status = olvec::cli::runCli(args, {out, err});
    err.flush();
    return status;
}
