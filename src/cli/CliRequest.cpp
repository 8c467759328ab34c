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
    QCommandLineOption showCodes{QStringLiteral("show-codes"),
                                 QStringLiteral("report: print access codes and SIM PINs instead of \u2022\u2022\u2022\u2022.")};

    void addTo(QCommandLineParser &p) const
    {
        p.addOptions({model, lang, as, output, help, version, showCodes});
        p.addPositionalArgument(QStringLiteral("command"), QStringLiteral("new, check, dump, convert, log or report"));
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

} // namespace

QString cliHelpText()
{
    QCommandLineParser p;
    Options().addTo(p);
    p.setApplicationDescription(QStringLiteral(
        "Configuration documents of the Olvec VORNE 4, 8 and 16 zone panels.\n\n"
        "Commands:\n"
        "  new --model N [--lang L] [-o FILE]          the configuration of a new editor\n"
        "  check --model N [--as device|file] FILE     read FILE as the program would\n"
        "  dump --model N [--lang L] [--as ...] [FILE] the configuration as JSON\n"
        "  convert --model N [--lang L] [--as ...] IN -o OUT\n"
        "                                              read IN and write it anew\n"
        "  log FILE                                    the panel's event log as CSV\n"
        "  report [--model N] [--lang L] [--show-codes] FILE -o OUT.html|OUT.pdf\n"
        "                                              the configuration as a document to print;\n"
        "                                              the model is the document's unless given\n\n"
        "Exit status: 0 success, 1 bad input, 2 wrong usage."));
    QString text = p.helpText();
    // The parser names the binary after the running application; keep ours.
    const int eol = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: olvec-vorne-cli [options] command [FILE]") + text.mid(eol);
}

ParseResult parseCliArguments(const QStringList &args)
{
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
    else if (cmd == QLatin1String("report"))
        q.command = C::Report;
    else
        return usage(QStringLiteral("unknown command \"%1\"").arg(cmd));

    // Which options and how many files each command takes.
    const bool needsModel = q.command != C::Log && q.command != C::Report;
    const bool takesModel = q.command != C::Log;
    const bool takesLang =
        q.command == C::New || q.command == C::Dump || q.command == C::Convert || q.command == C::Report;
    const bool takesAs = q.command == C::Check || q.command == C::Dump || q.command == C::Convert;
    const bool takesOutput = q.command == C::New || q.command == C::Convert || q.command == C::Report;
    const int minFiles = (q.command == C::New || q.command == C::Dump) ? 0 : 1;
    const int maxFiles = q.command == C::New ? 0 : 1;

    if (!takesModel && p.isSet(o.model))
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

    if (needsModel && !p.isSet(o.model))
        return usage(QStringLiteral("%1 needs --model 4, 8 or 16").arg(cmd));
    if (takesModel && p.isSet(o.model)) {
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
