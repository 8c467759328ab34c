// The command line's parser in process: every command with every option,
// accepted or refused with its exit status and message, the ranges of the
// option values and argument counts, the help texts and the completion.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliRequest.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <set>

using namespace olvec;
using namespace olvec::cli;

namespace {

// What each command takes, as README's command-line section lists it: its
// words, the arguments of a call it accepts, the options it takes.
struct Takes {
    // One or two words with a single space between them, in the same form as tableCommands()
    // builds, because the two lists are compared as strings. The pointer goes straight into test
    // row names as well.
    const char *words;
    // The arguments after the words that make the call complete. Tests append further options to
    // them, so a base must be accepted as it stands: convert carries -o out.xml because without it
    // the parser answers "convert needs -o OUT".
    QStringList base;
    // Long names without dashes, so -o is listed as output. A name missing here is expected to be
    // refused, with "takes no" in the message.
    QStringList options;
};

// Drives the data functions that cross commands with options or values, as well as the table and
// help checks. A new row here therefore adds test rows in all of those places at once.
const QList<Takes> &commands()
{
    // Built at the first call and kept until the program ends, so the references and the words
    // pointers handed out stay valid for all tests.
    static const QList<Takes> list{
        {"new", {"--model", "8"}, {"model", "lang", "output"}},
        {"check", {"x.xml"}, {"model", "lang", "as", "json"}},
        {"dump", {"x.xml"}, {"model", "lang", "as"}},
        {"convert", {"x.xml", "-o", "out.xml"}, {"model", "lang", "as", "output"}},
        {"log", {"x.txt"}, {}},
        {"matrix", {"x.xml"}, {"model", "lang", "json", "csv", "output"}},
        {"report", {"x.xml", "-o", "r.html"}, {"model", "lang", "show-codes", "output"}},
        {"diff", {"a.xml", "b.xml"}, {"model", "lang", "json"}},
        {"panel read", {"-o", "p.xml"}, {"output", "drive", "site", "reason", "engineer", "book"}},
        {"panel write", {"x.xml"}, {"drive", "model", "lang", "dry-run", "yes", "force", "site", "reason", "engineer", "book"}},
        {"site list", {}, {"json", "search", "lang", "book"}},
        {"site show", {"N"}, {"json", "lang", "book"}},
        {"site add", {"N"}, {"address", "customer", "contact", "notes", "model", "lang", "book"}},
        {"site history", {"N"}, {"json", "unassigned", "lang", "book"}},
        {"site export", {"N", "-o", "d"}, {"output", "lang", "book"}},
        {"site import-backups", {}, {"from", "site", "lang", "book"}},
        {"site pin", {"1", "--label", "L"}, {"label", "unpin", "lang", "book"}},
        {"site copy", {"--from", "a.db", "--to", "b.db"}, {"from", "to", "lang"}},
        {"retest", {"a.xml", "b.xml"}, {"json", "lang"}},
        {"record list", {"S"}, {"json", "lang"}},
        {"record show", {"1"}, {"json", "lang", "log"}},
        {"record add", {"S", "a.xml", "b.xml"}, {"engineer", "reason", "lang"}},
        {"record fill", {"1", "--results", "r.json"}, {"results", "lang"}},
        {"table export", {"x.xml", "--section", "zones"}, {"section", "model", "lang", "output", "keys", "codes"}},
        {"table import", {"x.xml", "t.csv", "--section", "users", "-o", "o.xml"},
         {"section", "model", "lang", "output", "dry-run"}},
        {"handover", {"x.xml", "-o", "d"}, {"output", "site", "codes", "lang"}},
    };
    return list;
}

// Every option the tool knows, with a value it accepts (empty: a switch).
const QList<QPair<QString, QString>> &options()
{
    // commandTimesOption appends these values unchanged to whichever command takes the option, so
    // a value has to suit all of them. That is why as has file: check refuses template, while dump
    // and convert accept both.
    static const QList<QPair<QString, QString>> list{
        {"model", "8"},      {"lang", "EN"},    {"as", "file"},      {"output", "out.html"}, {"json", {}},
        {"csv", {}},         {"show-codes", {}}, {"drive", "/tmp"},   {"dry-run", {}},        {"yes", {}},
        {"force", {}},       {"search", "x"},   {"address", "a"},    {"customer", "c"},      {"contact", "p"},
        {"notes", "n"},      {"unassigned", {}}, {"from", "/tmp"},   {"site", "N"},          {"label", "L"},
        {"unpin", {}},       {"section", "zones"}, {"keys", {}},     {"codes", {}},
        {"log", "x.log"},    {"results", "r.json"}, {"engineer", "E"}, {"reason", "R"},
        {"to", "t.db"}, {"book", "postgresql://u@h/db"},
    };
    return list;
}

// Gives an option the way it is typed and the way messages and help print it: output becomes -o,
// dry-run becomes --dry-run. Both the built arguments and the expected texts go through here, so
// they can't drift apart.
QString spelled(const QString &option)
{
    return option == QLatin1String("output") ? QStringLiteral("-o") : QStringLiteral("--") + option;
}

// Turns "panel read" into the two arguments panel and read, and "check" into one. A doubled space
// in the words would give an empty argument in between, as split keeps empty parts.
QStringList wordsOf(const char *words)
{
    return QString::fromLatin1(words).split(u' ');
}

// What one call of the tool leaves behind. The output is kept as raw bytes, so two help texts can
// be compared byte for byte, and the messages are kept as text.
struct Run {
    // Holds -1 until runCli returns its status.
    int status = -1;
    QByteArray out;
    QString err;
};

// The tool in process, its output and messages kept.
Run run(const QStringList &args)
{
    QBuffer out;
    // A QBuffer takes no writes until it is opened, so without this the output would stay empty
    // and tests that expect an empty output would pass for the wrong reason.
    out.open(QIODevice::WriteOnly);
    QString err;
    QTextStream errStream(&err);
    Run r;
    r.status = runCli(args, {out, errStream});
    // The stream may still hold text of its own, so it is flushed before err is copied into the
    // result.
    errStream.flush();
    r.out = out.data();
    r.err = err;
    return r;
}

// The leaf commands of the table by their words.
QStringList tableCommands()
{
    QStringList words;
    for (const CliCommand &c : cliCommands()) {
        // A command with subcommands is no leaf: site is left out under its own name and appears
        // as "site list", "site show" and so on.
        if (c.subcommands.empty())
            words << c.name;
        // Runs zero times for a command without subcommands, so a table entry gives either its own
        // name or its subcommands, not both.
        for (const CliCommand &s : c.subcommands)
            words << c.name + u' ' + s.name;
    }
    return words;
}

} // namespace

// Qt Test calls the private slots in turn and runs a test once for each row its _data slot adds.
// The class has no fields, so tests share nothing but the constant lists above. A failed check
// returns from the current test function at once, so the lines after it can rely on what it
// checked.
class CliParserTest : public QObject {
    Q_OBJECT

private slots:
    // The table holds the commands and options listed above, no more: a
    // command or option added to it comes with its rows here.
    void tableHoldsTheDocumentedCommands()
    {
        // help is a command of the table but has no row in commands(), so it is added by hand,
        // here and in overviewListsEveryCommand.
        QStringList expected{"help"};
        for (const Takes &t : commands())
            expected << QString::fromLatin1(t.words);
        QStringList table = tableCommands();
        // The two lists are in different orders, so both are sorted. Comparing sorted lists rather
        // than sets also catches a command that stands in the table twice.
        expected.sort();
        table.sort();
        QCOMPARE(table, expected);

        // The tool knows help and version too, but options() leaves them out, since that list is
        // crossed with the commands and help belongs to all of them.
        QStringList known{"help", "version"};
        for (const auto &[name, value] : options())
            known << name;
        QStringList all;
        for (const CliOption &o : allCliOptions())
            all << o.name();
        known.sort();
        all.sort();
        QCOMPARE(all, known);
    }

    // One name, one option: a value taken in one command is taken in all.
    void optionTakesAValueEverywhereOrNowhere()
    {
        for (const auto &[name, value] : options())
            for (const Takes &t : commands()) {
                const QStringList w = wordsOf(t.words);
                // The first word is looked up at the top level. For two words, as in "site pin",
                // the search goes on among the subcommands of what was found.
                const CliCommand *c = findCliCommand(cliCommands(), w.first());
                if (w.size() > 1)
                    c = findCliCommand(c->subcommands, w.at(1));
                QVERIFY(c);
                // An option the command doesn't take gives null here and is passed over. What is
                // checked is that a taken option wants a value exactly when options() lists one
                // for it, so json must be a switch wherever it appears.
                if (const CliOption *o = c->option(name))
                    QVERIFY2(o->takesValue() == !value.isEmpty(), qPrintable(QString::fromLatin1(t.words) + u' ' + name));
            }
    }

    // Crosses all commands with all options, 26 times 30, which makes 780 rows. Whether a row is
    // to be accepted depends on the command's options list alone, so the call around the option
    // has to be right in all other respects.
    void commandTimesOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        for (const Takes &t : commands())
            for (const auto &[name, value] : options()) {
                // A copy, since some options need a different call around them. --label and
                // --unpin exclude each other, so the unpin row drops --label L and keeps the
                // version number 1.
                QStringList base = t.base;
                // Options that stand in the call already, or against it.
                if (QLatin1String(t.words) == QLatin1String("site pin") && name == QLatin1String("unpin"))
                    base = QStringList{"1"};
                // --unassigned takes the place of the site's name. With the N of the base still
                // there, the call would fail with "too many arguments for site history".
                if (QLatin1String(t.words) == QLatin1String("site history") && name == QLatin1String("unassigned"))
                    base.clear();
                // The panel commands take a reason, an engineer and a book with a site only.
                if ((name == QLatin1String("reason") || name == QLatin1String("engineer")
                     || name == QLatin1String("book"))
                    && t.options.contains(name)
                    && t.options.contains(QStringLiteral("site")))
                    base << QStringLiteral("--site") << QStringLiteral("N");
                // The words come first, then the base, then the option under test. For matrix and
                // csv this gives: matrix x.xml --csv.
                QStringList args = wordsOf(t.words) + base;
                // An option the base already holds isn't given twice. The row for new and model is
                // therefore just new --model 8, and the one for convert and output keeps out.xml
                // from the base.
                if (!args.contains(spelled(name))) {
                    args << spelled(name);
                    if (!value.isEmpty())
                        args << value;
                }
                // The last column is the expected verdict: check with json is true, check with csv
                // is false.
                QTest::addRow("%s %s", t.words, qPrintable(name))
                    << args << QString::fromLatin1(t.words) << name << value << t.options.contains(name);
            }
    }
    void commandTimesOption()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, words);
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const ParseResult p = parseCliArguments(args);
        QCOMPARE(p.ok, accepted);
        if (accepted) {
            // The request names the command by its words joined with a space, so a subcommand
            // comes back as "panel read", not as "read".
            QCOMPARE(p.request.words, words);
            // An accepted request must point at a table entry that has something to run. The test
            // stops there and doesn't run it.
            QVERIFY(p.request.command && p.request.command->run);
            QVERIFY(p.request.isSet(option));
            // A flag may stand last: its value is looked up only where it takes one.
            const qsizetype at = args.indexOf(spelled(option)) + 1;
            // The expected value is read from the arguments, not from the value column, because
            // the base may carry another one: for convert, -o has out.xml while options() says
            // out.html. In check x.xml --model 8 the option is at index 2, so the value is at 3.
            QCOMPARE(p.request.value(option), value.isEmpty() ? QString() : args.value(at));
            return;
        }
        // One message may name several refused options, as in "takes no --dry-run, --yes or
        // --force". So the test fixes the beginning and asks that the option appears somewhere
        // after it, rather than comparing the whole text.
        const QString refusal = words + QStringLiteral(" takes no ");
        QVERIFY2(p.error.startsWith(refusal) && p.error.contains(spelled(option)), qPrintable(p.error));
        // The same arguments go through the whole tool, to show that a refusal by the parser ends
        // as a usage error with nothing on the output.
        const Run r = run(args);
        QCOMPARE(r.status, int(ExitUsage));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QStringLiteral("olvec-vorne-cli: %1\nTry 'olvec-vorne-cli --help'.\n").arg(p.error));
    }

    // What an accepted call hands its command.
    void requestFields_data()
    {
        // A model of 0 in these rows means that none was given. Without options the language is UA
        // and the file is read as a user's file.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("model");
        QTest::addColumn<Language>("lang");
        QTest::addColumn<int>("as");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("output");

        // The enum is carried through the table as an int, and the test converts q.as the same way
        // before comparing.
        const int file = int(ImportCaller::UserFile);
        QTest::newRow("new, defaults") << QStringList{"new", "--model", "4"} << 4 << Language::UA << file << ""
                                       << "" << "";
        QTest::newRow("check as device, RU") << QStringList{"check", "--as", "device", "--lang", "RU", "a.xml"} << 0
                                             << Language::RU << int(ImportCaller::Device) << "a.xml" << "" << "";
        // With --model a dump needs no file, so input is expected to be empty.
        QTest::newRow("dump as template") << QStringList{"dump", "--as", "template", "--model", "16"} << 16
                                          << Language::UA << int(ImportCaller::Template) << "" << "" << "";
        // Shows two things at once: --output fills the same field as -o, and an option with its
        // value may stand before the file without being taken for it.
        QTest::newRow("convert, -o before the file") << QStringList{"convert", "--output", "b.xml", "a.xml"} << 0
                                                     << Language::UA << file << "a.xml" << "" << "b.xml";
        // The values EN and 8 must not be mistaken for the command, which is only the fifth
        // argument here.
        QTest::newRow("options before the command") << QStringList{"--lang", "EN", "--model", "8", "matrix", "a.xml"}
                                                    << 8 << Language::EN << file << "a.xml" << "" << "";
        QTest::newRow("diff, two files") << QStringList{"diff", "a.xml", "b.xml"} << 0 << Language::UA << file
                                         << "a.xml" << "b.xml" << "";
        QTest::newRow("panel read") << QStringList{"panel", "read", "-o", "p.xml"} << 0 << Language::UA << file << ""
                                    << "" << "p.xml";
    }
    void requestFields()
    {
        QFETCH(QStringList, args);
        const ParseResult p = parseCliArguments(args);
        QVERIFY2(p.ok, qPrintable(p.error));
        const CliRequest &q = p.request;
        QTEST(q.model, "model");
        QTEST(q.lang, "lang");
        QTEST(int(q.as), "as");
        // asDevice repeats part of what as says, so the two must agree in all rows, whichever way
        // as was set.
        QCOMPARE(q.asDevice, q.as == ImportCaller::Device);
        QTEST(q.input, "input");
        QTEST(q.second, "second");
        QTEST(q.output, "output");
    }

    // --model's edges in every command that takes it.
    void modelValues_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("accepted");
        for (const Takes &t : commands()) {
            if (!t.options.contains(QLatin1String("model")))
                continue;
            QStringList base = t.base;
            // Takes out the option and its value, two arguments, so that the value under test is
            // the only one. It matters for new, whose base --model 8 becomes empty.
            if (const qsizetype i = base.indexOf(QLatin1String("--model")); i >= 0)
                base.remove(i, 2);
            // The neighbours of 4, 8 and 16, then zero, a padded number, a word and an empty
            // value.
            for (const char *value : {"3", "4", "5", "7", "8", "9", "15", "16", "17", "0", "08", "eight", ""}) {
                const QString v = QString::fromLatin1(value);
                // 08 is accepted because it is read as the number 8. The comparison is with the
                // text, so the list says openly which spellings count.
                const bool ok = v == QLatin1String("4") || v == QLatin1String("8") || v == QLatin1String("16")
                                || v == QLatin1String("08");
                // The value goes last, because modelValues finds it again with args.constLast().
                QTest::addRow("%s --model '%s'", t.words, value)
                    << (wordsOf(t.words) + base + QStringList{"--model", v}) << ok;
            }
        }
    }
    void modelValues()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, accepted);
        const ParseResult p = parseCliArguments(args);
        QCOMPARE(p.ok, accepted);
        // For 08 the model must be 8, since toInt reads decimal digits and ignores the leading
        // zero. A refusal quotes the value as it was typed, so an empty one shows as "".
        if (accepted)
            QCOMPARE(p.request.model, args.constLast().toInt());
        else
            QCOMPARE(p.error, QStringLiteral("--model must be 4, 8 or 16, not \"%1\"").arg(args.constLast()));
    }

    // --lang's values in every command that takes it.
    void langValues_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("accepted");
        for (const Takes &t : commands()) {
            if (!t.options.contains(QLatin1String("lang")))
                continue;
            // Case counts, so ua is refused although UA is taken. No base holds --lang, so nothing
            // has to be removed first, and the value is again the last argument.
            for (const char *value : {"UA", "RU", "EN", "ua", "DE", "UK", ""})
                QTest::addRow("%s --lang '%s'", t.words, value)
                    << (wordsOf(t.words) + t.base + QStringList{"--lang", QString::fromLatin1(value)})
                    << (QByteArray(value) == "UA" || QByteArray(value) == "RU" || QByteArray(value) == "EN");
        }
    }
    void langValues()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, accepted);
        const ParseResult p = parseCliArguments(args);
        QCOMPARE(p.ok, accepted);
        if (!accepted)
            QCOMPARE(p.error, QStringLiteral("--lang must be UA, RU or EN, not \"%1\"").arg(args.constLast()));
    }

    // Wrong usage of every other kind: words, counts, values, combinations.
    void usage_data()
    {
        // The message is compared whole, unlike in commandTimesOption, so a change in the parser's
        // wording has to be made in these rows too.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error"); // empty: accepted

        const auto row = [](const char *name, QStringList args, const char *error) {
            QTest::newRow(name) << args << QString::fromUtf8(error);
        };
        row("no command", {}, "no command given");
        row("unknown command", {"frobnicate"}, "unknown command \"frobnicate\"");
        row("unknown option", {"new", "--model", "8", "--colour"}, "Unknown option 'colour'.");
        // A parent command alone is an error that lists its subcommands in the order of the table.
        // A new site subcommand therefore changes this kind of message as well.
        row("panel alone", {"panel"}, "panel needs read or write");
        row("panel, unknown", {"panel", "erase"}, "unknown panel command \"erase\"");
        row("site alone", {"site"}, "site needs list, show, add, history, export, import-backups, pin or copy");
        row("site, unknown", {"site", "move"}, "unknown site command \"move\"");
        row("help, unknown", {"help", "frobnicate"}, "unknown command \"frobnicate\"");

        row("new without model", {"new"}, "new needs --model 4, 8 or 16");
        // dump wants a file or a model. With neither, the message asks for the model; the next row
        // gives a model without a file and is accepted.
        row("dump without model or file", {"dump"}, "dump needs --model 4, 8 or 16");
        row("dump with a model, no file", {"dump", "--model", "8"}, "");
        row("check without model", {"check", "a.xml"}, "");

        row("new, one file", {"new", "--model", "8", "a.xml"}, "too many arguments for new");
        row("check, no file", {"check"}, "check needs a file");
        row("check, two files", {"check", "a.xml", "b.xml"}, "too many arguments for check");
        row("dump, two files", {"dump", "a.xml", "b.xml"}, "too many arguments for dump");
        row("log, no file", {"log"}, "log needs a file");
        row("log, two files", {"log", "a", "b"}, "too many arguments for log");
        row("matrix, no file", {"matrix"}, "matrix needs a file");
        row("report, no file", {"report", "-o", "r.pdf"}, "report needs a file");
        row("diff, no file", {"diff"}, "diff needs two files");
        row("diff, one file", {"diff", "a.xml"}, "diff needs two files");
        // diff needs exactly two files and has one message for too few and too many, where check
        // has a message for each case.
        row("diff, three files", {"diff", "a.xml", "b.xml", "c.xml"}, "diff needs two files");
        row("panel read, a file", {"panel", "read", "-o", "p.xml", "a.xml"}, "panel read needs no file");
        row("panel write, no file", {"panel", "write"}, "panel write needs a file");
        row("panel write, two files", {"panel", "write", "a.xml", "b.xml"}, "panel write needs a file");
        row("site show, no name", {"site", "show"}, "site show needs a site's name");
        row("site show, two names", {"site", "show", "A", "B"}, "too many arguments for site show");
        row("site history, no name", {"site", "history"}, "site history needs a site's name");
        // The same command needs a name without --unassigned and refuses one with it, which the
        // rows before and after this one show.
        row("site history, unassigned", {"site", "history", "--unassigned"}, "");
        row("site history, unassigned and a name", {"site", "history", "--unassigned", "A"},
            "too many arguments for site history");
        row("site pin, no version", {"site", "pin", "--label", "x"}, "site pin needs a version number");
        // Versions count from 1: 0 is refused like a word, and the message quotes it. A missing
        // number gets the shorter text of the row above.
        row("site pin, version 0", {"site", "pin", "0", "--label", "x"}, "site pin needs a version number, not \"0\"");
        row("site pin, version 1", {"site", "pin", "1", "--unpin"}, "");
        row("site pin, a word", {"site", "pin", "first", "--label", "x"},
            "site pin needs a version number, not \"first\"");
        // Exactly one of the two is wanted, so leaving both out and giving both end in the same
        // message.
        row("site pin, neither", {"site", "pin", "1"}, "site pin needs one of --label TEXT and --unpin");
        row("site pin, both", {"site", "pin", "1", "--label", "x", "--unpin"},
            "site pin needs one of --label TEXT and --unpin");

        row("check --as file", {"check", "--as", "file", "a.xml"}, "");
        row("check --as device", {"check", "--as", "device", "a.xml"}, "");
        // What --as accepts depends on the command: template goes with dump and convert but not
        // with check.
        row("check --as template", {"check", "--as", "template", "a.xml"}, "--as template is not accepted by check");
        row("dump --as template", {"dump", "--as", "template", "a.xml"}, "");
        row("convert --as template", {"convert", "--as", "template", "a.xml", "-o", "b.xml"}, "");
        row("dump --as panel", {"dump", "--as", "panel", "a.xml"}, "--as panel is not accepted by dump");
        // The two spaces in the message are right: the empty value stands between them.
        row("convert --as empty", {"convert", "--as", "", "a.xml", "-o", "b.xml"}, "--as  is not accepted by convert");

        // -o is optional for new, but once given it must name a file.
        row("new -o empty", {"new", "--model", "8", "-o", ""}, "-o needs a file name");
        row("matrix -o empty", {"matrix", "a.xml", "-o", ""}, "-o needs a file name");
        row("convert without -o", {"convert", "a.xml"}, "convert needs -o OUT");
        // convert can't do without -o, so an empty name counts as a missing one and gets the same
        // message. report tells the two cases apart.
        row("convert -o empty", {"convert", "a.xml", "-o", ""}, "convert needs -o OUT");
        row("report without -o", {"report", "a.xml"}, "report needs -o OUT ending in .html or .pdf");
        row("report -o empty", {"report", "a.xml", "-o", ""}, "-o needs a file name");
        row("report -o .txt", {"report", "a.xml", "-o", "r.txt"}, "report needs -o OUT ending in .html or .pdf");
        // The ending is what decides for report: .htm passes along with .html and .pdf, and case
        // doesn't matter. Only the last ending counts, so r.pdf.txt is refused.
        row("report -o .htm", {"report", "a.xml", "-o", "r.htm"}, "");
        row("report -o .HTML", {"report", "a.xml", "-o", "R.HTML"}, "");
        row("report -o .Pdf", {"report", "a.xml", "-o", "r.Pdf"}, "");
        row("report -o .pdf.txt", {"report", "a.xml", "-o", "r.pdf.txt"}, "report needs -o OUT ending in .html or .pdf");
        row("panel read without -o", {"panel", "read"}, "panel read needs -o FILE");
        row("panel read -o empty", {"panel", "read", "-o", ""}, "panel read needs -o FILE");
        row("site export without -o", {"site", "export", "A"}, "site export needs -o DIR");
        row("panel read --drive empty", {"panel", "read", "-o", "p.xml", "--drive", ""}, "--drive needs a folder");
        row("panel write --drive empty", {"panel", "write", "a.xml", "--drive", ""}, "--drive needs a folder");
        row("site import-backups --from empty", {"site", "import-backups", "--from", ""}, "--from needs a folder");
        row("site copy, a name", {"site", "copy", "A", "--from", "a.db", "--to", "b.db"}, "too many arguments for site copy");
        row("site pin --book empty", {"site", "pin", "1", "--unpin", "--book", ""},
            "--book needs a file or a postgresql:// address");

        // The three ways to direct the result exclude each other in pairs, one row for each pair.
        // A matrix call with none of them is fine, as the base in commands() shows.
        row("matrix --json --csv", {"matrix", "a.xml", "--json", "--csv"}, "matrix takes one of --json, --csv and -o");
        row("matrix --json -o", {"matrix", "a.xml", "--json", "-o", "m.html"},
            "matrix takes one of --json, --csv and -o");
        row("matrix --csv -o", {"matrix", "a.xml", "--csv", "-o", "m.html"}, "matrix takes one of --json, --csv and -o");

        // A refusal names a group of options, and the groups differ by command: check names
        // --drive together with --dry-run, --yes and --force, while diff names --drive alone.
        row("panel read --model", {"panel", "read", "-o", "p.xml", "--model", "8"},
            "panel read takes no --model or --lang");
        row("panel read --yes", {"panel", "read", "-o", "p.xml", "--yes"}, "panel read takes no --dry-run, --yes or --force");
        row("panel write --show-codes", {"panel", "write", "a.xml", "--show-codes"},
            "panel write takes no --csv or --show-codes");
        row("diff --drive", {"diff", "a.xml", "b.xml", "--drive", "/tmp"}, "diff takes no --drive");
        row("diff --dry-run", {"diff", "a.xml", "b.xml", "--dry-run"}, "diff takes no --dry-run, --yes or --force");
        row("check --force", {"check", "a.xml", "--force"}, "check takes no --drive, --dry-run, --yes or --force");
        row("log --lang", {"log", "--lang", "EN", "e.txt"}, "log takes no --lang");
        row("check -o", {"check", "a.xml", "-o", "x.xml"}, "check takes no -o");
        row("site list --model", {"site", "list", "--model", "8"}, "site list takes no --model");
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const ParseResult p = parseCliArguments(args);
        // The message is compared before the verdict, so a failing row prints the text the parser
        // gave and not just true against false.
        QCOMPARE(p.error, error);
        QCOMPARE(p.ok, error.isEmpty());
        // An accepted call is only parsed. Going on to run() would carry out the command, for
        // instance reading a.xml.
        if (p.ok)
            return;
        const Run r = run(args);
        QCOMPARE(r.status, int(ExitUsage));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QStringLiteral("olvec-vorne-cli: %1\nTry 'olvec-vorne-cli --help'.\n").arg(error));
    }

    // The overview names each command once, on a line of its own.
    void overviewListsEveryCommand()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.status, int(ExitOk));
        QVERIFY(help.err.isEmpty());
        // -h and help must print the same bytes as --help, so the rest of the test needs to look
        // at one text only.
        QCOMPARE(run({"-h"}).out, help.out);
        QCOMPARE(run({"help"}).out, help.out);
        const QList<QByteArray> lines = help.out.split('\n');
        const qsizetype start = lines.indexOf("Commands:");
        QVERIFY(start >= 0);
        QStringList listed;
        // The list ends at the first empty line. A line indented by six spaces or more continues
        // the entry above it and isn't counted; an entry itself is indented by two.
        for (qsizetype i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
            if (!lines[i].startsWith("      "))
                listed << QString::fromUtf8(lines[i]);
        QStringList expected{"help"};
        for (const Takes &t : commands())
            expected << QString::fromLatin1(t.words);
        // Equal counts, together with the search below for each expected command, leave no room
        // for an entry that isn't in commands().
        QCOMPARE(listed.size(), expected.size());
        for (const QString &words : expected)
            QVERIFY2(std::any_of(listed.begin(), listed.end(),
                                 [&](const QString &l) {
                                     // A space or the end of the line must follow the words, so
                                     // that an entry whose name merely begins the same way doesn't
                                     // count.
                                     return l.startsWith(QStringLiteral("  ") + words + u' ') || l == QStringLiteral("  ") + words;
                                 }),
                     qPrintable(words));
        for (const auto &[name, value] : options())
            QVERIFY2(help.out.contains(spelled(name).toUtf8()), qPrintable(name));
    }

    // COMMAND --help and help COMMAND: the same text, the command's
    // synopsis and exactly the options it takes.
    void commandHelp_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("takes");
        for (const Takes &t : commands())
            QTest::newRow(t.words) << QString::fromLatin1(t.words) << t.options;
    }
    void commandHelp()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, takes);
        const QStringList w = words.split(u' ');
        const Run asked = run(w + QStringList{"--help"});
        QCOMPARE(asked.status, int(ExitOk));
        QVERIFY(asked.err.isEmpty());
        // For "panel read" this runs help panel read, so help must take both words of a
        // subcommand.
        QCOMPARE(run(QStringList{"help"} + w).out, asked.out);
        // Whatever else stands on the line, --help shows the help.
        QCOMPARE(run(w + QStringList{"x.xml", "--help", "--model", "5"}).out, asked.out);
        const QString text = QString::fromUtf8(asked.out);
        QVERIFY2(text.startsWith(QStringLiteral("Usage: olvec-vorne-cli %1").arg(words)), qPrintable(text));
        // The synopsis above this heading may name options as well, so the search for them starts
        // at the heading. An index of 0 would mean there is no usage line before it, hence the
        // check for more than 0.
        const qsizetype optionsAt = text.indexOf(QLatin1String("\nOptions:\n"));
        QVERIFY(optionsAt > 0);
        const QString optionPart = text.mid(optionsAt);
        for (const auto &[name, value] : options()) {
            // Matches an option at the start of a line after two spaces. The space or comma behind
            // it allows for "-o, " as well as "--json ", and keeps a longer name with the same
            // beginning from matching. MultilineOption lets ^ match at each line, not just at the
            // start of the text.
            const QRegularExpression line(QStringLiteral("^  %1[ ,]").arg(QRegularExpression::escape(spelled(name))),
                                          QRegularExpression::MultilineOption);
            // Compares both ways: an option the command takes must be listed, and one it refuses
            // must not be.
            QVERIFY2(optionPart.contains(line) == takes.contains(name), qPrintable(name));
        }
        QVERIFY(optionPart.contains(QLatin1String("-h, --help")));
    }

    void parentHelp_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("subcommands");
        QTest::newRow("panel --help") << QStringList{"panel", "--help"} << QStringList{"read", "write"};
        QTest::newRow("help panel") << QStringList{"help", "panel"} << QStringList{"read", "write"};
        QTest::newRow("help site") << QStringList{"help", "site"}
                                   << QStringList{"list", "show", "add", "history", "export", "import-backups", "pin", "copy"};
    }
    void parentHelp()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, subcommands);
        const Run r = run(args);
        QCOMPARE(r.status, int(ExitOk));
        // The parent is the second argument after help and the first one before --help: help panel
        // and panel --help both give panel.
        const QString parent = args.at(args.constFirst() == QLatin1String("help") ? 1 : 0);
        // Here the order of the subcommands matters, since they are joined as in "panel read|write
        // ...". The loop below asks for a line of its own for each one.
        QVERIFY(r.out.startsWith(QStringLiteral("Usage: olvec-vorne-cli %1 %2 ...\n")
                                     .arg(parent, subcommands.join(u'|'))
                                     .toUtf8()));
        for (const QString &s : subcommands)
            QVERIFY2(r.out.contains(QStringLiteral("\n  %1 %2 ").arg(parent, s).toUtf8()), qPrintable(s));
    }

    // What the shell completes, from the table.
    void completion_data()
    {
        // An empty last word means that nothing has been typed yet, so all candidates for that
        // place are expected. Their order is compared too.
        QTest::addColumn<QStringList>("words"); // the last is being completed
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("the first word") << QStringList{""} << QStringList{"new",   "check", "dump", "convert", "log",
                                                                           "matrix", "report", "diff", "panel",  "site",
                                                                           "retest", "record", "table", "handover", "help"};
        QTest::newRow("a prefix") << QStringList{"c"} << QStringList{"check", "convert"};
        QTest::newRow("no such word") << QStringList{"z"} << QStringList{};
        QTest::newRow("panel's") << QStringList{"panel", ""} << QStringList{"read", "write"};
        QTest::newRow("site's, a prefix") << QStringList{"site", "h"} << QStringList{"history"};
        // The option and its value ahead of the command must be skipped, or EN would be taken for
        // the command.
        QTest::newRow("after an option") << QStringList{"--lang", "EN", "panel", "w"} << QStringList{"write"};
        QTest::newRow("help's") << QStringList{"help", "p"} << QStringList{"panel"};
        // The options are the command's own in long form, with --help added at the end. --csv
        // isn't offered, because check doesn't take it.
        QTest::newRow("check's options") << QStringList{"check", "--"}
                                         << QStringList{"--model", "--lang", "--as", "--json", "--help"};
        QTest::newRow("panel write's options") << QStringList{"panel", "write", "--d"}
                                               << QStringList{"--drive", "--dry-run"};
        QTest::newRow("log's options") << QStringList{"log", "-"} << QStringList{"--help"};
        QTest::newRow("before a command") << QStringList{"-"} << QStringList{"--help", "--version"};
        QTest::newRow("--model's values") << QStringList{"new", "--model", ""} << QStringList{"4", "8", "16"};
        QTest::newRow("--lang's values") << QStringList{"check", "--lang", "R"} << QStringList{"RU"};
        QTest::newRow("--as's values") << QStringList{"dump", "--as", ""} << QStringList{"template", "file", "device"};
        // __files is a marker in place of candidates where a file or folder is wanted. The tool
        // doesn't list the names itself.
        QTest::newRow("-o's file") << QStringList{"new", "-o", ""} << QStringList{"__files"};
        QTest::newRow("--drive's folder") << QStringList{"panel", "read", "--drive", "/m"} << QStringList{"__files"};
        // Free text has nothing to suggest, so the list is empty and holds no __files either.
        QTest::newRow("--label's text") << QStringList{"site", "pin", "1", "--label", ""} << QStringList{};
        QTest::newRow("check's file") << QStringList{"check", "--model", "8", ""} << QStringList{"__files"};
        // Files are offered only as long as the command takes another one: check stops after one,
        // diff after two, new offers none.
        QTest::newRow("check's second file") << QStringList{"check", "a.xml", ""} << QStringList{};
        QTest::newRow("diff's second file") << QStringList{"diff", "a.xml", ""} << QStringList{"__files"};
        QTest::newRow("diff's third file") << QStringList{"diff", "a.xml", "b.xml", ""} << QStringList{};
        QTest::newRow("new takes no file") << QStringList{"new", ""} << QStringList{};
        QTest::newRow("a site's name") << QStringList{"site", "show", ""} << QStringList{};
        QTest::newRow("table's") << QStringList{"table", ""} << QStringList{"export", "import"};
        QTest::newRow("--section's values") << QStringList{"table", "export", "a.xml", "--section", "u"}
                                            << QStringList{"users"};
        QTest::newRow("site list's options") << QStringList{"site", "list", "--"}
                                             << QStringList{"--json", "--search", "--lang", "--book", "--help"};
    }
    void completion()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, candidates);
        QCOMPARE(cliCompletions(words), candidates);
        const Run r = run(QStringList{"__complete"} + words);
        QCOMPARE(r.status, int(ExitOk));
        // Candidates come one to a line, with a line end after the last. No candidates must print
        // nothing at all, since a lone line end would read as one empty candidate.
        QCOMPARE(r.out, candidates.isEmpty() ? QByteArray() : (candidates.join(u'\n') + u'\n').toUtf8());
    }

    // The completion script as bash runs it, asking the built tool.
    void completionScript_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("reply");
        // The prefixes are chosen so that a single reply is left, as the test compares the output
        // with one word.
        QTest::newRow("a command") << QStringList{"ma"} << "matrix";
        QTest::newRow("a subcommand") << QStringList{"panel", "w"} << "write";
        QTest::newRow("an option") << QStringList{"report", "--show"} << "--show-codes";
        QTest::newRow("a value") << QStringList{"new", "--model", "1"} << "16";
        // The prefix is completed from the files in bash's working directory, which
        // completionScript sets to the test's source folder.
        QTest::newRow("a file") << QStringList{"check", "CliPars"} << "CliParserTest.cpp";
    }
    void completionScript()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, reply);
        if (!QFileInfo::exists(QStringLiteral("/bin/bash")))
            QSKIP("no bash");
        QProcess bash;
        bash.setWorkingDirectory(QStringLiteral(OLVEC_TEST_SOURCE_DIR));
        // In bash COMP_WORDS[0] is the command itself, so the tool's path goes in front. With
        // panel and w that makes three words, and the last has index 2, which equals words.size().
        QStringList quoted{QStringLiteral("'%1'").arg(QStringLiteral(OLVEC_CLI_PATH))};
        // Single quotes keep bash from expanding a word. A word with a single quote in it would
        // end the quoting early, so the rows must not use one.
        for (const QString &w : words)
            quoted << QStringLiteral("'%1'").arg(w);
        // Does by hand what bash does at a Tab: it loads the script, sets the words and the index
        // of the current one, calls the function and reads COMPREPLY, here printed one entry to a
        // line.
        bash.start(QStringLiteral("/bin/bash"),
                   {QStringLiteral("-c"),
                    QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _olvec_vorne_cli; "
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"")
                        .arg(QStringLiteral(OLVEC_COMPLETION_SCRIPT), quoted.join(u' '))
                        .arg(words.size())});
        QVERIFY(bash.waitForFinished(30000));
        QCOMPARE(bash.exitCode(), 0);
        // Trimming removes the line end that printf adds. A second reply would leave a line end in
        // the middle and fail the comparison.
        QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), reply);
    }
};

// Starts without a GUI, so the test needs no display. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CliParserTest)
#include "CliParserTest.moc"
