#pragma once

// olvec-vorne-cli run as a person runs it, in a folder of its own with its
// data folder (the site book, the panel's backups) there too. The test
// defines OLVEC_CLI_PATH.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace olvec::test {

struct CliTool {
    QTemporaryDir dir;
    int status = -1;
    QByteArray out;
    QByteArray err;

    QString path(const QString &name) const { return dir.filePath(name); }
    QString data() const { return path(QStringLiteral("data/OlvecVORNE")); }
    QString backups() const { return data() + QStringLiteral("/panel-backups"); }

    // Runs the tool with `input` on its standard input (not a terminal);
    // its exit status, -1 when it crashed or ran for a minute.
    int run(const QStringList &args, const QByteArray &input = {},
            const QString &program = QStringLiteral(OLVEC_CLI_PATH))
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return status = -1;
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

} // namespace olvec::test
