#include "CliCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's name: the panel's backups are the program's.
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    // The descriptor, not stdio's stream: every write reaches the system at
    // once, so a full device or a closed pipe shows in its result.
    QFile out;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    const int status = olvec::cli::runCli(args, {out, err, &in, isatty(fileno(stdin)) != 0});
    err.flush();
    return status;
}
