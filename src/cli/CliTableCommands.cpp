#include "CliCommands.h"

#include "editor/logic/TableTransfer.h"
#include "model/Configuration.h"
#include "model/CsvTable.h"
#include "document/Exporter.h"
#include "model/ShownText.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

namespace olvec::cli {

namespace {

int usage(CliIo io, const QString &error)
{
    io.err << programName << ": " << withoutControls(error) << Qt::endl
           << "Try '" << programName << " --help'." << Qt::endl;
    return ExitUsage;
}

// The table file's bytes: a regular file within the bound, read no further.
bool readTable(const QString &path, QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    *bytes = f.read(csvByteLimit + 1);
    return true;
}

} // namespace

int runTable(const CliRequest &r, CliIo io)
{
    QCommandLineParser p;
    const QCommandLineOption section{QStringLiteral("section"), QString(), QStringLiteral("S")};
    const QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("FILE")};
    const QCommandLineOption lang{QStringLiteral("lang"), QString(), QStringLiteral("L"), QStringLiteral("UA")};
    const QCommandLineOption model{QStringLiteral("model"), QString(), QStringLiteral("N")};
    const QCommandLineOption keys{QStringLiteral("keys")};
    const QCommandLineOption codes{QStringLiteral("codes")};
    const QCommandLineOption dryRun{QStringLiteral("dry-run")};
    p.addOptions({section, output, lang, model, keys, codes, dryRun});
    if (!p.parse(QStringList{QString::fromLatin1(programName)} + r.siteArgs))
        return usage(io, p.errorText());
    const QStringList pos = p.positionalArguments();
    const QString command = pos.value(0);
    if (command != u"export" && command != u"import")
        return usage(io, QStringLiteral("table needs export or import"));
    const bool exporting = command == u"export";
    if (pos.size() != (exporting ? 2 : 3))
        return usage(io, exporting ? QStringLiteral("table export needs FILE")
                                   : QStringLiteral("table import needs FILE and TABLE.csv"));
    const auto s = tableSectionNamed(p.value(section));
    if (!s)
        return usage(io, QStringLiteral("--section must be zones, outputs, users or scenarios"));
    if (exporting && p.isSet(dryRun))
        return usage(io, QStringLiteral("table export takes no --dry-run"));
    if (!exporting && (p.isSet(keys) || p.isSet(codes)))
        return usage(io, QStringLiteral("table import takes no --keys or --codes: the header row decides"));
    if (!exporting && !p.isSet(dryRun) && p.value(output).isEmpty())
        return usage(io, QStringLiteral("table import needs -o OUT.xml or --dry-run"));

    CliRequest q;
    q.command = CliRequest::Command::Convert;
    q.input = pos.value(1);
    q.output = p.value(output);
    if (!parseLanguageCode(p.value(lang), &q.lang))
        return usage(io, QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(p.value(lang)));
    if (p.isSet(model)) {
        q.model = p.value(model).toInt();
        if (!isModelSize(q.model))
            return usage(io, QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(p.value(model)));
    }
    int status = ExitOk;
    auto c = loadWarning(q, io, &status);
    if (!c)
        return status;
    if (exporting)
        return writeOut(q, io, exportTable(*c, *s, {p.isSet(keys) ? TableHeader::Keys : TableHeader::Titles,
                                                     p.isSet(codes)}));

    QByteArray bytes;
    QString error;
    if (!readTable(pos.value(2), &bytes, &error))
        return fail(io, error);
    const TableImport import = previewTableFile(*c, *s, bytes);
    if (!import.error.isEmpty())
        return fail(io, QStringLiteral("%1: %2").arg(pos.value(2), import.error));
    ConfigurationComparison cmp;
    cmp.changes = import.changes;
    QString list;
    for (const QString &line : changeLines(cmp, q.lang))
        list += withoutControls(line) + u'\n';
    if (const int put = olvec::cli::put(io, list.toUtf8()); put != ExitOk)
        return put;
    for (const QString &note : import.notes)
        io.err << programName << ": warning: " << withoutControls(note) << Qt::endl;
    for (const QString &row : import.refused)
        io.err << programName << ": " << withoutControls(row) << Qt::endl;
    if (!p.isSet(dryRun)) {
        applyTableImport(*c, import);
        q.output = p.value(output);
        status = writeOut(q, io, exportDocument(*c));
        if (status != ExitOk)
            return status;
    }
    return import.refused.isEmpty() ? ExitOk : ExitBadInput;
}

} // namespace olvec::cli
