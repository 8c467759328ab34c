#include "CliCommands.h"

#include "device/CatalogFolder.h"

#include <QCoreApplication>
#include <QFile>
#ifdef OLVEC_CLI_PDF
#include <QGuiApplication>
#endif

#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
#ifdef OLVEC_CLI_PDF
    // Only a PDF report needs the GUI library, and never a display.
    if (olvec::cli::needsGuiPlatform(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    // The program's name: the panel's backups are the program's.
    QCoreApplication::setApplicationName(QStringLiteral("OlvecVORNE"));
    // The texts' wordings come from the shipped catalogs, as in the program.
    olvec::CatalogFolder::loadMessages(olvec::CatalogFolder::defaultFolder());
    // The descriptor, not stdio's stream: every write reaches the system at
    // once, so a full device or a closed pipe shows in its result.
    QFile out;
    out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream err(stderr);
    args = QCoreApplication::arguments();
    args.removeFirst();
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    const int status = olvec::cli::runCli(args, {out, err, &in, isatty(fileno(stdin)) != 0});
    err.flush();
    return status;
}
