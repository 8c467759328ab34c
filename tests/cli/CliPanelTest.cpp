/*
 * Runs the command-line tool on files made in a test folder and checks what a caller can see: exit
 * status, output, error text and the bytes left on disk. The tests make their inputs as exported
 * configurations, put them where the tool will look, run it through Tool and compare bytes before
 * and after. A folder named stick, given with --drive, plays the panel's volume, and its
 * CONFIG.XML the panel's file. For diff, status 0 means the same, 1 different and 2 an error; for
 * the panel commands 1 is a refusal or failure and 2 wrong usage. Tests of refused writes also
 * check that the panel's file is as it was.
 */
#include "device/PanelBackup.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"

#include "support/CliTool.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using test::bytesOf;
using test::put;

namespace {

// A configuration of `size` zones with zone 3 switched `zone3`.
QByteArray configuration(int size, bool zone3 = true, Language lang = Language::EN)
{
    // Zones are indexed from 0, so index 2 is the zone shown as ZONE 3. The tests also compare
    // files with a second call of this function, which works only while the same arguments export
    // to the same bytes.
    auto c = newConfiguration(size, lang);
    c->mtZone.editAt(2, [zone3](Zone &z) { z.CHECK = zone3; });
    return exportDocument(*c);
}

// The tool, with what the panel tests also ask of it.
struct Tool : test::CliTool {
    // A folder that does not exist gives an empty list, so comparing with an empty list also
    // covers a run that never made the backup folder. QDir sorts by name, which lets tests compare
    // the result with a sorted list.
    QStringList backupNames() const { return QDir(backups()).entryList(QDir::Files); }

    // The same at a terminal (script(1) gives the tool one): what the
    // terminal showed, prompts and messages alike, is in `out`.
    int runAtTerminal(const QStringList &args, const QByteArray &typed)
    {
        // The tool's path goes in without quotes, while each argument is wrapped in single quotes
        // for the shell that script starts. Arguments passed here must therefore hold no single
        // quote themselves; spaces are fine.
        QStringList command{QStringLiteral(OLVEC_CLI_PATH)};
        for (const QString &a : args)
            command << QLatin1Char('\'') + a + QLatin1Char('\'');
        // With -e script returns the status of the command it ran, so the result can be checked
        // like that of run(); -q leaves out script's own start and end messages, and /dev/null
        // takes the typescript file it would otherwise write.
        return run(QStringList{"-qec", command.join(u' '), "/dev/null"}, typed, QStringLiteral("script"));
    }

    // `n` copies of earlier writes in the data folder, dated a day apart
    // from tomorrow on; their names, sorted.
    QStringList copiesDatedLater(int n) const
    {
        // The folder has to exist before files can be put in it, as no write by the tool has made
        // it yet.
        QDir().mkpath(backups());
        const QDateTime now = QDateTime::currentDateTime();
        QStringList names;
        for (int i = 1; i <= n; ++i) {
            // The document text is the same for each copy, so the names differ by date alone. The
            // time is taken once before the loop, which keeps the copies exact days apart, and i
            // starts at 1, so none is dated today.
            names << PanelBackup::fileName("<document ppkp=\"Olvec-8\"/>", now.addDays(i));
            put(QDir(backups()).filePath(names.back()), "an earlier copy");
        }
        // Sorted to match the order in which backupNames() lists the folder.
        names.sort();
        return names;
    }
};

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. Tests build their Tool inside the slot, so rows and tests do not see each other's files.
class CliPanelTest : public QObject {
    Q_OBJECT
private slots:
    void diff_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // a line of standard output, or of the error stream on 2
        // Equal files still print a line, so status 0 comes with text on standard output.
        QTest::newRow("same") << configuration(8) << configuration(8) << QStringList{"--lang", "EN"} << 0
                              << "No changes.";
        // Without --lang the words are Ukrainian although both documents were made in English: the
        // output follows the option, not the files.
        QTest::newRow("differ, Ukrainian") << configuration(8) << configuration(8, false) << QStringList{} << 1
                                           << "  ЗОНА 3: On: так → ні";
        QTest::newRow("differ, Russian") << configuration(8) << configuration(8, false)
                                         << QStringList{"--lang", "RU"} << 1 << "  ЗОНА 3: On: да → нет";
        QTest::newRow("other model") << configuration(8) << configuration(16) << QStringList{"--lang", "EN"} << 2
                                     << "olvec-vorne-cli: Configurations of different models (Olvec-8 and Olvec-16) "
                                        "are not compared.";
        // The two files are equal, so only the --model option, 4 against Olvec-8, can cause the
        // status 2. The empty text means the wording is not checked.
        QTest::newRow("model given, contradicted") << configuration(8) << configuration(8) << QStringList{"--model", "4"}
                                                   << 2 << QString();
        QTest::newRow("not well-formed") << QByteArray("<document ppkp=\"Olvec-8\"><zones>") << configuration(8)
                                         << QStringList{"--lang", "EN"} << 2 << QString();
        QTest::newRow("wrong usage") << configuration(8) << configuration(8) << QStringList{"--drive", "x"} << 2
                                     << QString();
    }
    void diff()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, out);
        Tool t;
        QVERIFY(put(t.path("a.xml"), a));
        QVERIFY(put(t.path("b.xml"), b));
        // Options go between the command and the two file names, so a, the first file, is the
        // "before" side: zone 3 on in a and off in b reads as yes → no.
        QCOMPARE(t.run(QStringList{"diff"} + options + QStringList{"a.xml", "b.xml"}), status);
        // On status 2 the message is looked for in the error stream, otherwise in standard output.
        // The split makes the check match a whole line, leading spaces included, not a part of
        // one.
        const QStringList lines = QString::fromUtf8(status == 2 ? t.err : t.out).split('\n');
        if (!out.isEmpty())
            QVERIFY2(lines.contains(out), qPrintable(lines.join('\n')));
        // An error must leave standard output empty, so that a script reading it never takes a
        // partial result for a comparison.
        if (status == 2)
            QVERIFY(t.out.isEmpty());
    }

    void diffMissingFileIsAnError()
    {
        Tool t;
        QVERIFY(put(t.path("a.xml"), configuration(8)));
        // Status 2 and not 1, or a caller would take a missing file for a difference.
        QCOMPARE(t.run({"diff", "a.xml", "none.xml"}), 2);
        QVERIFY(t.err.contains("none.xml"));
    }

    // The JSON names the model and every change; codes only as changed.
    void diffJson()
    {
        auto c = newConfiguration(8, Language::EN);
        // The code is only in b.xml, so its text could reach the output just as an "after" value.
        c->mtUsers.editAt(0, [](User &u) { u.PASSW = QStringLiteral("97531"); });
        Tool t;
        QVERIFY(put(t.path("a.xml"), configuration(8)));
        QVERIFY(put(t.path("b.xml"), exportDocument(*c)));
        QCOMPARE(t.run({"diff", "--json", "--lang", "EN", "a.xml", "b.xml"}), 1);
        QVERIFY(!t.out.contains("97531"));
        const QJsonObject o = QJsonDocument::fromJson(t.out).object();
        QCOMPARE(o.value("model").toString(), QString("Olvec-8"));
        // The default of true makes a missing "same" key fail the test too.
        QCOMPARE(o.value("same").toBool(true), false);
        const QJsonArray changes = o.value("changes").toArray();
        // Exactly one change also shows that a new configuration already has zone 3 switched on,
        // as configuration(8) does; otherwise the zone would be listed beside the access code.
        QCOMPARE(changes.size(), 1);
        const QJsonObject change = changes.at(0).toObject();
        QCOMPARE(change.value("section").toString(), QString("Users"));
        QCOMPARE(change.value("field").toString(), QString("Access code"));
        QCOMPARE(change.value("secret").toBool(), true);
        QVERIFY(!change.contains("before") && !change.contains("after"));
    }

    void panelRead()
    {
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        // The trailing comment is something an export of the configuration would not write back,
        // so equal bytes prove that the file was copied and not parsed and saved again.
        const QByteArray old = configuration(8, false) + "<!-- as the panel wrote it -->";
        QVERIFY(put(t.path("stick/CONFIG.XML"), old));
        QCOMPARE(t.run({"panel", "read", "-o", "copy.xml", "--drive", "stick"}), 0);
        QCOMPARE(bytesOf(t.path("copy.xml")), old);
        // A drive that is not there is a failure, status 1; leaving out -o in the next run is
        // wrong usage, status 2.
        QCOMPARE(t.run({"panel", "read", "-o", "copy.xml", "--drive", "nothing-here"}), 1);
        QCOMPARE(t.run({"panel", "read", "--drive", "stick"}), 2);
    }

    void panelWrite_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::newRow("dry run") << QStringList{"--dry-run"} << configuration(8) << 0 << false;
        // The test types "y" in every row, so this one shows that a yes arriving from something
        // other than a terminal does not count as consent.
        QTest::newRow("no terminal, no --yes") << QStringList{} << configuration(8) << 1 << false;
        QTest::newRow("yes") << QStringList{"--yes"} << configuration(8) << 0 << true;
        QTest::newRow("another model on the panel") << QStringList{"--yes"} << configuration(16) << 1 << false;
        // --force appears only in rows whose panel file gives cause for a warning. panelWrite()
        // relies on this: it expects the warning exactly when the options hold --force, so a
        // forced row with a matching panel file would need another condition there.
        QTest::newRow("another model, forced") << QStringList{"--yes", "--force"} << configuration(16) << 0 << true;
        QTest::newRow("damaged panel file") << QStringList{"--yes"} << QByteArray("<document ppkp=") << 1 << false;
        QTest::newRow("damaged panel file, forced") << QStringList{"--yes", "--force"} << QByteArray("<document ppkp=")
                                                    << 0 << true;
    }
    // The changes are shown first; a write leaves a byte-exact copy and
    // prints where it is.
    void panelWrite()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, panel);
        QFETCH(int, status);
        QFETCH(bool, written);
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        QVERIFY(put(t.path("stick/CONFIG.XML"), panel));
        // Made in another language than the panel's file and with zone 3 off, so its bytes differ
        // from every panel file in the table and an unwanted write cannot go unnoticed.
        const QByteArray mine = configuration(8, false, Language::UA);
        QVERIFY(put(t.path("mine.xml"), mine));
        QCOMPARE(t.run(QStringList{"panel", "write", "mine.xml", "--drive", "stick", "--lang", "EN"} + options, "y\n"),
                 status);
        const QByteArray now = bytesOf(t.path("stick/CONFIG.XML"));
        // Nothing written also means no backup: a dry run or a refusal leaves the data folder
        // without copies.
        if (!written) {
            QCOMPARE(now, panel);
            QCOMPARE(t.backupNames(), QStringList{});
            if (panel == configuration(8))
                QVERIFY2(t.out.contains("  ZONE 3: On: yes → no\n"), t.out.constData());
            return;
        }
        QCOMPARE(now, mine);
        // Written over another model's file or a damaged one: the line the
        // question would have shown, as a warning.
        QCOMPARE(t.err.contains("olvec-vorne-cli: warning: The panel's file "), options.contains("--force"));
        QCOMPARE(t.backupNames().size(), 1);
        const QString backup = QDir(t.backups()).filePath(t.backupNames().front());
        // The copy holds the old bytes even when they are a damaged document, so a forced write
        // can still be undone.
        QCOMPARE(bytesOf(backup), panel);
        QVERIFY2(t.out.endsWith("written and verified: stick/CONFIG.XML\nbackup: " + backup.toUtf8() + "\n"),
                 t.out.constData());
    }

    // A CONFIG.XML too large to be a document cannot be copied: not written,
    // and the message says why.
    void oversizedPanelFile()
    {
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        // The filler alone is maxDocumentSize bytes, so the whole file is over the limit whatever
        // the configuration's own length. It sits in an XML comment after the document, which
        // leaves size as the only reason to refuse.
        const QByteArray old = configuration(8) + "<!--" + QByteArray(maxDocumentSize, 'x') + "-->";
        QVERIFY(put(t.path("stick/CONFIG.XML"), old));
        QVERIFY(put(t.path("mine.xml"), configuration(8, false)));
        QCOMPARE(t.run({"panel", "write", "mine.xml", "--drive", "stick", "--lang", "EN", "--yes"}), 1);
        QCOMPARE(QString::fromUtf8(t.err),
                 "olvec-vorne-cli: The panel's file stick/CONFIG.XML is too large to copy (over 16777216 bytes). "
                 "Without a copy the data is not written.\n");
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), old);
        QCOMPARE(t.backupNames(), QStringList{});
    }

    // 200 copies dated later than now (a clock set back): the copy of this
    // write is kept and named, the earliest of the others makes room.
    void copyOfThisWriteIsKept()
    {
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        const QByteArray old = configuration(8);
        QVERIFY(put(t.path("stick/CONFIG.XML"), old));
        QVERIFY(put(t.path("mine.xml"), configuration(8, false)));
        // The folder starts out full, with PanelBackup::kept copies, so the write adds one too
        // many and one has to go. The new copy has the earliest date of all, and dropping simply
        // the oldest would delete the copy just made.
        const QStringList later = t.copiesDatedLater(PanelBackup::kept);
        QCOMPARE(t.run({"panel", "write", "mine.xml", "--drive", "stick", "--yes"}), 0);
        const QString named = QString::fromUtf8(t.out).section(QStringLiteral("\nbackup: "), 1).trimmed();
        QVERIFY2(QFileInfo::exists(named), t.out.constData());
        QCOMPARE(bytesOf(named), old);
        // The new copy sorts first, being dated before the others; mid(1) leaves out the earliest
        // of the later ones. The count is again PanelBackup::kept.
        QCOMPARE(t.backupNames(), QStringList{QFileInfo(named).fileName()} + later.mid(1));
    }

    void promptShowsTheConcern_data()
    {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("emptyCodes");  // users on without an access code: one error each
        QTest::addColumn<QString>("concern"); // the line under the question; empty: none
        QTest::newRow("the model's file") << configuration(8) << QStringList{"--lang", "EN"} << 0 << QString();
        QTest::newRow("another model, forced")
            << configuration(16) << QStringList{"--lang", "EN", "--force"} << 0
            << "The panel's file is for another model or version (PPKP Olvec-16 version 1).";
        // No --force here, yet the test expects status 0: errors found by the check are shown
        // under the question but do not stop a write that is answered with yes.
        QTest::newRow("two errors") << configuration(8) << QStringList{"--lang", "EN"} << 2
                                    << "Configuration check: 2 errors.";
        QTest::newRow("damaged, forced, Ukrainian")
            << QByteArray("<document ppkp=") << QStringList{"--lang", "UA", "--force"} << 0
            << "Файл приладу не є конфігурацією приладу.";
    }
    // At a terminal the question shows, under it, the line the program
    // shows under its own; the answer still decides.
    void promptShowsTheConcern()
    {
        QFETCH(QByteArray, panel);
        QFETCH(QStringList, options);
        QFETCH(int, emptyCodes);
        QFETCH(QString, concern);
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        QVERIFY(put(t.path("stick/CONFIG.XML"), panel));
        auto c = newConfiguration(8, Language::EN);
        for (int i = 0; i < emptyCodes; ++i)
            c->mtUsers.editAt(2 + i, [](User &u) {
                // The user has to be switched on for the empty code to count as an error. Users
                // from index 2 on are changed, so a value of 2 edits indexes 2 and 3.
                u.VISIBLE = true;
                u.CHECK = true;
                u.PASSW = QString();
            });
        const QByteArray mine = exportDocument(*c);
        QVERIFY(put(t.path("mine.xml"), mine));
        QCOMPARE(t.runAtTerminal(QStringList{"panel", "write", "mine.xml", "--drive", "stick"} + options, "y\n"), 0);
        // A terminal turns each line end into CR LF; without the CRs the text can be compared with
        // plain line ends.
        const QString shown = QString::fromUtf8(t.out).remove(u'\r');
        const QString question = QStringLiteral("Write mine.xml to stick/CONFIG.XML?");
        // The [y/N] mark ends the last line shown: the question itself when there is no concern,
        // otherwise the concern line below it.
        const QString expected = concern.isEmpty() ? question + " [y/N] " : question + '\n' + concern + " [y/N] ";
        QVERIFY2(shown.contains(expected), qPrintable(shown));
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), mine);
    }

    // A CONFIG.XML that is a link out of the volume is neither read nor
    // written; what it points to stays as it is.
    void panelLinkRefused()
    {
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        QVERIFY(QDir().mkpath(t.path("home")));
        const QByteArray own = configuration(8) + "<!-- the user's own -->";
        QVERIFY(put(t.path("home/CONFIG.XML"), own));
        QVERIFY(QFile::link(t.path("home/CONFIG.XML"), t.path("stick/CONFIG.XML")));
        QVERIFY(put(t.path("mine.xml"), configuration(8, false)));
        // The file to write is a good one of the same model and --yes is given, so the link is the
        // only ground for refusal.
        QCOMPARE(t.run({"panel", "write", "mine.xml", "--drive", "stick", "--yes"}), 1);
        QVERIFY2(t.err.contains("is not a regular file of the volume"), t.err.constData());
        QCOMPARE(t.run({"panel", "read", "-o", "copy.xml", "--drive", "stick"}), 1);
        QVERIFY(!QFileInfo::exists(t.path("copy.xml")));
        QCOMPARE(bytesOf(t.path("home/CONFIG.XML")), own);
        // The link must still be a link: a write that put a new file in its place would leave the
        // target's bytes unchanged and pass the check before this one.
        QVERIFY(QFileInfo(t.path("stick/CONFIG.XML")).isSymLink());
        QCOMPARE(t.backupNames(), QStringList{});
    }

    // The program's own check: a file that is no configuration is refused.
    void panelWriteRefusesOtherDocuments()
    {
        Tool t;
        QVERIFY(QDir().mkpath(t.path("stick")));
        QVERIFY(put(t.path("stick/CONFIG.XML"), configuration(8)));
        // Well-formed XML, so the refusal comes from what the document is and not from a parse
        // error.
        QVERIFY(put(t.path("page.xml"), "<html><body/></html>"));
        QCOMPARE(t.run({"panel", "write", "page.xml", "--drive", "stick", "--yes"}), 1);
        QCOMPARE(bytesOf(t.path("stick/CONFIG.XML")), configuration(8));
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(CliPanelTest)
#include "CliPanelTest.moc"
