#include "CliRequest.h"

#include "model/Configuration.h"

#include <QCommandLineParser>

namespace olvec::cli {

namespace {

struct Options {
    QCommandLineOption model{QStringLiteral("model"), QStringLiteral("Panel model: 4, 8 or 16."),
                             QStringLiteral("N")};
    QCommandLineOption lang{QStringLiteral("lang"), QStringLiteral("Interface language: UA, RU or EN."),
                            QStringLiteral("L"), QStringLiteral("UA")};
    QCommandLineOption as{QStringLiteral("as"),
                          QStringLiteral("Read FILE as the template, a user file or the panel's document."),
                          QStringLiteral("template|file|device"), QStringLiteral("file")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              QStringLiteral("Write the document to FILE."), QStringLiteral("FILE")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the version.")};
    QCommandLineOption json{QStringLiteral("json"),
                            QStringLiteral("check: the findings as a JSON list; matrix: write JSON; diff: the changes as JSON.")};
    QCommandLineOption csv{QStringLiteral("csv"), QStringLiteral("matrix: write CSV.")};
    QCommandLineOption showCodes{QStringLiteral("show-codes"),
                                 QStringLiteral("report: print access codes and SIM PINs instead of \u2022\u2022\u2022\u2022.")};
    QCommandLineOption drive{QStringLiteral("drive"),
                             QStringLiteral("panel: the panel volume's folder instead of the drive search."),
                             QStringLiteral("DIR")};
    QCommandLineOption dryRun{QStringLiteral("dry-run"), QStringLiteral("panel write: only show the changes.")};
    QCommandLineOption yes{QStringLiteral("yes"), QStringLiteral("panel write: write without asking.")};
    QCommandLineOption force{QStringLiteral("force"),
                             QStringLiteral("panel write: also over a panel file of another model or version.")};

    QCommandLineOption site{QStringLiteral("site"), QStringLiteral("panel: record the transfer in the site NAME's history."),
                            QStringLiteral("NAME")};
    QCommandLineOption reason{QStringLiteral("reason"), QStringLiteral("panel --site: why, recorded with it."),
                              QStringLiteral("TEXT")};
    QCommandLineOption engineer{QStringLiteral("engineer"), QStringLiteral("panel --site: who, recorded with it."),
                                QStringLiteral("NAME")};

    void addTo(QCommandLineParser &p) const
    {
        p.addOptions({model, lang, as, output, help, version, showCodes, json, csv, drive, dryRun, yes, force, site,
                      reason, engineer});
        p.addPositionalArgument(QStringLiteral("command"),
                                QStringLiteral("new, check, dump, convert, log, matrix, report, diff, panel or site"));
        p.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Input document or event log."),
                                QStringLiteral("[FILE]"));
    }
};

ParseResult usage(const QString &error)
{
    ParseResult r;
    r.error = error;
    return r;
}

// diff A B and panel read/write: the model, when not given, comes from
// the documents.
ParseResult parsePanelArguments(const QCommandLineParser &p, const Options &o, const QString &cmd, QStringList pos)
{
    using C = CliRequest::Command;
    ParseResult r;
    CliRequest &q = r.request;
    QString name = cmd;
    if (cmd == QLatin1String("diff")) {
        q.command = C::Diff;
    } else {
        const QString sub = pos.isEmpty() ? QString() : pos.takeFirst();
        name += u' ' + sub;
        if (sub == QLatin1String("read"))
            q.command = C::PanelRead;
        else if (sub == QLatin1String("write"))
            q.command = C::PanelWrite;
        else
            return usage(QStringLiteral("panel needs read or write"));
    }
    const bool diff = q.command == C::Diff;
    const bool write = q.command == C::PanelWrite;
    if (p.isSet(o.as))
        return usage(QStringLiteral("%1 takes no --as").arg(name));
    if (!diff && p.isSet(o.json))
        return usage(QStringLiteral("%1 takes no --json").arg(name));
    if (p.isSet(o.csv) || p.isSet(o.showCodes))
        return usage(QStringLiteral("%1 takes no --csv or --show-codes").arg(name));
    if (diff && p.isSet(o.drive))
        return usage(QStringLiteral("%1 takes no --drive").arg(name));
    if (!write && (p.isSet(o.dryRun) || p.isSet(o.yes) || p.isSet(o.force)))
        return usage(QStringLiteral("%1 takes no --dry-run, --yes or --force").arg(name));
    if (q.command == C::PanelRead && (p.isSet(o.model) || p.isSet(o.lang)))
        return usage(QStringLiteral("%1 takes no --model or --lang").arg(name));
    if (q.command != C::PanelRead && p.isSet(o.output))
        return usage(QStringLiteral("%1 takes no -o").arg(name));
    const bool book = p.isSet(o.site) || p.isSet(o.reason) || p.isSet(o.engineer);
    if (diff && book)
        return usage(QStringLiteral("%1 takes no --site, --reason or --engineer").arg(name));
    if (book && p.value(o.site).trimmed().isEmpty())
        return usage(QStringLiteral("%1: --reason and --engineer need --site NAME").arg(name));
    if (write && book && p.isSet(o.dryRun))
        return usage(QStringLiteral("%1 takes no --site with --dry-run").arg(name));
    const int files = diff ? 2 : write ? 1 : 0;
    if (pos.size() != files)
        return usage(QStringLiteral("%1 needs %2").arg(name, diff ? QStringLiteral("two files") : write ? QStringLiteral("a file") : QStringLiteral("no file")));
    if (files > 0)
        q.input = pos.at(0);
    if (files > 1)
        q.second = pos.at(1);
    if (p.isSet(o.model)) {
        bool ok = false;
        q.model = p.value(o.model).toInt(&ok);
        if (!ok || !isModelSize(q.model))
            return usage(QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(p.value(o.model)));
    }
    if (!parseLanguageCode(p.value(o.lang), &q.lang))
        return usage(QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(p.value(o.lang)));
    if (q.command == C::PanelRead) {
        q.output = p.value(o.output);
        if (q.output.isEmpty())
            return usage(QStringLiteral("panel read needs -o FILE"));
    }
    q.json = p.isSet(o.json);
    q.drive = p.value(o.drive);
    if (p.isSet(o.drive) && q.drive.isEmpty())
        return usage(QStringLiteral("--drive needs a folder"));
    q.dryRun = p.isSet(o.dryRun);
    q.yes = p.isSet(o.yes);
    q.force = p.isSet(o.force);
    q.site = p.value(o.site);
    q.reason = p.value(o.reason);
    q.engineer = p.value(o.engineer);
    r.ok = true;
    return r;
}

} // namespace

QString cliHelpText()
{
    QCommandLineParser p;
    Options().addTo(p);
    p.setApplicationDescription(QStringLiteral(
        "Configuration documents of the Olvec VORNE 4, 8 and 16 zone panels.\n\n"
        "Commands:\n"
        "  new --model N [--lang L] [-o FILE]          the configuration of a new editor\n"
        "  check [--model N] [--lang L] [--as device|file] [--json] FILE\n"
        "                                              read FILE as the program would and list\n"
        "                                              what will not work on site; the model is\n"
        "                                              the document's when --model is not given\n"
        "  dump [--model N] [--lang L] [--as ...] [FILE]\n"
        "                                              the configuration as JSON; --model is\n"
        "                                              needed without FILE\n"
        "  convert [--model N] [--lang L] [--as ...] IN -o OUT\n"
        "                                              read IN and write it anew\n"
        "  log FILE                                    the panel's event log as CSV\n"
        "  matrix [--model N] [--lang L] FILE [--json | --csv | -o OUT.html]\n"
        "                                              the cause-and-effect matrix of FILE;\n"
        "                                              the model is FILE's when not given\n"
        "  report [--model N] [--lang L] [--show-codes] FILE -o OUT.html|OUT.pdf\n"
        "                                              the configuration as a document to print;\n"
        "                                              the model is the document's unless given\n"
        "  diff [--model N] [--lang L] [--json] A B    what writing B over A changes;\n"
        "                                              exit 0 same, 1 different, 2 error\n"
        "  panel read -o FILE [--drive DIR]            copy the panel's CONFIG.XML\n"
        "  panel read|write ... --site NAME [--reason TEXT] [--engineer NAME]\n"
        "                                              also record it in the site's history\n"
        "  panel write FILE [--drive DIR] [--model N] [--lang L] [--dry-run] [--yes] [--force]\n"
        "                                              show the changes, then copy the panel's\n"
        "                                              file, write FILE and check it\n"
        "  site list [--search TEXT] [--json]          the sites of the site book\n"
        "  site show NAME [--json]                     a site and its latest version\n"
        "  site add NAME [--address A] [--customer C] [--contact C] [--notes N] [--model N]\n"
        "                                              a new site\n"
        "  site history NAME|--unassigned [--json]     a site's versions, newest first\n"
        "  site export NAME -o DIR                     every version as XML and index.json\n"
        "  site import-backups [--from DIR] [--site NAME]\n"
        "                                              the old backup folder, once\n"
        "  site pin VERSION --label TEXT | --unpin     pinned versions are never removed\n"
        "                                              (site commands take --lang L too)\n\n"
        "Exit status: 0 success, 1 bad input (for check also: an error found), 2 wrong usage."));
    QString text = p.helpText();
    // The parser names the binary after the running application; keep ours.
    const int eol = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: olvec-vorne-cli [options] command [FILE]") + text.mid(eol);
}

ParseResult parseCliArguments(const QStringList &args)
{
    // The site book's commands take options of their own.
    if (!args.isEmpty() && args.first() == QLatin1String("site")) {
        ParseResult r;
        r.request.command = CliRequest::Command::Site;
        r.request.siteArgs = args.mid(1);
        r.ok = true;
        return r;
    }
    QCommandLineParser p;
    const Options o;
    o.addTo(p);
    // QCommandLineParser expects the program name first.
    if (!p.parse(QStringList{QStringLiteral("olvec-vorne-cli")} + args))
        return usage(p.errorText());

    ParseResult r;
    CliRequest &q = r.request;
    if (p.isSet(o.help)) {
        q.command = CliRequest::Command::Help;
        r.ok = true;
        return r;
    }
    if (p.isSet(o.version)) {
        q.command = CliRequest::Command::Version;
        r.ok = true;
        return r;
    }

    QStringList pos = p.positionalArguments();
    if (pos.isEmpty())
        return usage(QStringLiteral("no command given"));
    const QString cmd = pos.takeFirst();
    if (cmd == QLatin1String("diff") || cmd == QLatin1String("panel"))
        return parsePanelArguments(p, o, cmd, pos);
    if (p.isSet(o.drive) || p.isSet(o.dryRun) || p.isSet(o.yes) || p.isSet(o.force))
        return usage(QStringLiteral("%1 takes no --drive, --dry-run, --yes or --force").arg(cmd));
    if (p.isSet(o.site) || p.isSet(o.reason) || p.isSet(o.engineer))
        return usage(QStringLiteral("%1 takes no --site, --reason or --engineer").arg(cmd));
    using C = CliRequest::Command;
    if (cmd == QLatin1String("new"))
        q.command = C::New;
    else if (cmd == QLatin1String("check"))
        q.command = C::Check;
    else if (cmd == QLatin1String("dump"))
        q.command = C::Dump;
    else if (cmd == QLatin1String("convert"))
        q.command = C::Convert;
    else if (cmd == QLatin1String("log"))
        q.command = C::Log;
    else if (cmd == QLatin1String("matrix"))
        q.command = C::Matrix;
    else if (cmd == QLatin1String("report"))
        q.command = C::Report;
    else
        return usage(QStringLiteral("unknown command \"%1\"").arg(cmd));

    // Which options and how many files each command takes.
    // check, matrix and report read the model from the document when none is
    // given, and so do dump and convert when they are given a document.
    const bool modelOptional = q.command == C::Check || q.command == C::Matrix || q.command == C::Report
                               || ((q.command == C::Dump || q.command == C::Convert) && !pos.isEmpty());
    const bool needsModel = q.command != C::Log && !modelOptional;
    const bool takesLang = q.command == C::New || q.command == C::Dump || q.command == C::Convert
                           || q.command == C::Check || q.command == C::Matrix || q.command == C::Report;
    const bool takesAs = q.command == C::Check || q.command == C::Dump || q.command == C::Convert;
    const bool takesOutput = q.command == C::New || q.command == C::Convert || q.command == C::Matrix
                             || q.command == C::Report;
    const int minFiles = (q.command == C::New || q.command == C::Dump) ? 0 : 1;
    const int maxFiles = q.command == C::New ? 0 : 1;

    const bool takesJson = q.command == C::Check || q.command == C::Matrix;
    if (!takesJson && p.isSet(o.json))
        return usage(QStringLiteral("%1 takes no --json").arg(cmd));
    if (q.command != C::Matrix && p.isSet(o.csv))
        return usage(QStringLiteral("%1 takes no --csv").arg(cmd));
    if (int(p.isSet(o.json)) + int(p.isSet(o.csv)) + int(p.isSet(o.output)) > 1)
        return usage(QStringLiteral("%1 takes one of --json, --csv and -o").arg(cmd));
    q.json = p.isSet(o.json);
    q.csv = p.isSet(o.csv);
    if (!needsModel && !modelOptional && p.isSet(o.model))
        return usage(QStringLiteral("%1 takes no --model").arg(cmd));
    if (!takesLang && p.isSet(o.lang))
        return usage(QStringLiteral("%1 takes no --lang").arg(cmd));
    if (!takesAs && p.isSet(o.as))
        return usage(QStringLiteral("%1 takes no --as").arg(cmd));
    if (q.command != C::Report && p.isSet(o.showCodes))
        return usage(QStringLiteral("%1 takes no --show-codes").arg(cmd));
    if (!takesOutput && p.isSet(o.output))
        return usage(QStringLiteral("%1 takes no -o").arg(cmd));
    if (pos.size() < minFiles)
        return usage(QStringLiteral("%1 needs a file").arg(cmd));
    if (pos.size() > maxFiles)
        return usage(QStringLiteral("too many arguments for %1").arg(cmd));
    if (!pos.isEmpty())
        q.input = pos.first();

    if (needsModel || (modelOptional && p.isSet(o.model))) {
        if (!p.isSet(o.model))
            return usage(QStringLiteral("%1 needs --model 4, 8 or 16").arg(cmd));
        bool ok = false;
        q.model = p.value(o.model).toInt(&ok);
        if (!ok || !isModelSize(q.model))
            return usage(QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(p.value(o.model)));
    }
    if (takesLang && !parseLanguageCode(p.value(o.lang), &q.lang))
        return usage(QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(p.value(o.lang)));
    if (takesAs) {
        const QString as = p.value(o.as);
        if (as == QLatin1String("file")) {
            q.as = ImportCaller::UserFile;
        } else if (as == QLatin1String("device")) {
            q.as = ImportCaller::Device;
            q.asDevice = true;
        } else if (as == QLatin1String("template") && q.command != C::Check) {
            q.as = ImportCaller::Template;
        } else {
            return usage(QStringLiteral("--as %1 is not accepted by %2").arg(as, cmd));
        }
    }
    if (takesOutput) {
        q.output = p.value(o.output);
        if (q.command == C::Convert && q.output.isEmpty())
            return usage(QStringLiteral("convert needs -o OUT"));
        if (p.isSet(o.output) && q.output.isEmpty())
            return usage(QStringLiteral("-o needs a file name"));
    }
    if (q.command == C::Report) {
        const QString out = q.output.toLower();
        if (!out.endsWith(QLatin1String(".html")) && !out.endsWith(QLatin1String(".htm")) &&
            !out.endsWith(QLatin1String(".pdf")))
            return usage(QStringLiteral("report needs -o OUT ending in .html or .pdf"));
        q.showCodes = p.isSet(o.showCodes);
    }
    r.ok = true;
    return r;
}

bool needsGuiPlatform(const QStringList &args)
{
    const ParseResult p = parseCliArguments(args);
    return p.ok && p.request.command == CliRequest::Command::Report &&
           p.request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace olvec::cli
