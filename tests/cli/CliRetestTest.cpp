// retest and record, end to end on real files and a real book in the tool's
// data folder, with their outputs and exit statuses.
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include "support/CliTool.h"
#include "support/FileBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace olvec;
using test::put;

namespace {

using Tool = test::CliTool;

// before.xml, a new 8-zone configuration; after.xml, zone 2 manual.
bool prepare(Tool &t)
{
    // One configuration gives both files: it is exported as it stands, then again after the edit,
    // so before.xml and after.xml differ by that edit alone.
    auto c = newConfiguration(8, Language::EN);
    const QByteArray before = exportDocument(*c);
    // The index counts from 0, so 1 is the zone that the tool calls ZONE 2.
    c->mtZone.editAt(1, [](Zone &z) { z.IDTYPEZONE = 0; });
    // Output 1 named with a line and a next-line separator; it and output 3 take zone 5.
    QByteArray hostile = before;
    // The output must show each of the two characters as a space, hence the two spaces in the
    // expected «RED  X».
    hostile.replace("<name>SIREN1</name>", "<name>RED&#x2028;&#x85;X</name>");
    // replace() changes every match, which is how one call reaches both outputs. Both replacements
    // depend on the exact text that the export writes: if it changed, they would do nothing and
    // report no error.
    hostile.replace("<zones>1,2,3,4</zones>", "<zones>1,2,3,4,5</zones>");
    // The chain stops at the first failure, so the site is added only once all four files are
    // written. The record commands below refer to it as Hotel.
    return put(t.path("before.xml"), before) && put(t.path("after.xml"), exportDocument(*c))
           && put(t.path("hostile.xml"), hostile)
           && put(t.path("junk.xml"), "not a document")
           && t.run({"site", "add", "Hotel", "--model", "8"}) == 0;
}

// A line of the panel's event log in its columns.
QByteArray logLine(const char *name, const char *event)
{
    // The time, the date and their spaces take 21 characters, which leaves 35 for the name before
    // the event column at 56.
    QByteArray line = QByteArray("12:00:01 01.02.2026  ") + name;
    // "ZONE 2" ends at 27, so 29 spaces follow it. Without the truncate flag a longer name is not
    // cut and would push the event out of its column.
    line = line.leftJustified(56, ' ') + event;
    // Here the flag is set, so the line is padded or cut to 66 and the event has 10 characters:
    // "Fire alarm" fits exactly, "Fault" gets five spaces.
    return line.leftJustified(66, ' ', true) + '\n';
}

} // namespace

// Each test makes its own Tool and calls prepare before anything else, then reads the exit status
// and the out and err of the latest run. The tests count on a book without records at that point:
// the first record added must get number 1.
class CliRetestTest : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void recordFilledFromJson();
    void resultsFileRefused_data();
    void resultsFileRefused();
};

// In these rows 0 means done, 1 that a document, site or record named could not be had or read,
// and 2 that the command line itself is wrong.
void CliRetestTest::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line"); // in standard output on 0, else in the error stream

    // No --lang here: the answer is expected in Ukrainian although prepare builds the
    // configuration with Language::EN.
    QTest::newRow("retest") << QStringList{"retest", "before.xml", "after.xml"} << 0
                            << "  1. ЗОНА 2: перевірити виявлення й верифікацію зони";
    QTest::newRow("retest, English") << QStringList{"retest", "before.xml", "after.xml", "--lang", "EN"} << 0
                                     << "What to test after the change:";
    QTest::newRow("retest, Russian") << QStringList{"retest", "before.xml", "after.xml", "--lang", "RU"} << 0
                                     << "Что проверить после изменения:";
    QTest::newRow("retest, the change named") << QStringList{"retest", "before.xml", "after.xml", "--lang", "EN"} << 0
                                              << "change: ZONE 2: Zone type:";
    QTest::newRow("retest, a name that breaks lines") << QStringList{"retest", "before.xml", "hostile.xml", "--lang", "EN"}
                                                      << 0 << "now: S1 «RED  X» ●, S2 «SIREN2» ●, REL1 ●, REL2 ●)";
    QTest::newRow("retest, no change") << QStringList{"retest", "before.xml", "before.xml", "--lang", "EN"} << 0
                                       << "No changes: nothing to test.";
    QTest::newRow("retest, missing file") << QStringList{"retest", "before.xml", "missing.xml"} << 1
                                          << "missing.xml";
    QTest::newRow("retest, no document") << QStringList{"retest", "junk.xml", "after.xml"} << 1 << "";
    QTest::newRow("retest, one file") << QStringList{"retest", "before.xml"} << 2
                                      << "retest needs BEFORE and AFTER";
    // None of the three files exists, yet the status is 2 and not 1: the number of arguments is
    // judged before any file is read.
    QTest::newRow("retest, three files") << QStringList{"retest", "a", "b", "c"} << 2
                                         << "too many arguments for retest";
    QTest::newRow("retest --log") << QStringList{"retest", "before.xml", "after.xml", "--log", "x"} << 2
                                  << "retest takes no --log";
    QTest::newRow("retest, unknown option") << QStringList{"retest", "before.xml", "after.xml", "--sample"} << 2
                                            << "Unknown option 'sample'.";
    QTest::newRow("retest, no such language") << QStringList{"retest", "before.xml", "after.xml", "--lang", "DE"}
                                              << 2 << "--lang must be UA, RU or EN, not \"DE\"";
    QTest::newRow("record alone") << QStringList{"record"} << 2 << "record needs list, show, add or fill";
    QTest::newRow("record, unknown") << QStringList{"record", "remove", "1"} << 2
                                     << "unknown record command \"remove\"";
    QTest::newRow("record show, not a number") << QStringList{"record", "show", "one"} << 2
                                               << "record show needs a record number, not \"one\"";
    QTest::newRow("record show, none such") << QStringList{"record", "show", "99", "--lang", "EN"} << 1
                                            << "There is no modification record 99.";
    // The book has no record 1 at this point, but the complaint must be about the missing option,
    // so that is checked first.
    QTest::newRow("record fill without results") << QStringList{"record", "fill", "1"} << 2
                                                 << "record fill needs --results FILE";
    QTest::newRow("record list, no such site") << QStringList{"record", "list", "School", "--lang", "EN"} << 1
                                               << "There is no site \"School\" in the book.";
    // prepare has added the site, so this is a known site without records: a success that prints
    // nothing, unlike the unknown School above.
    QTest::newRow("record list, none yet") << QStringList{"record", "list", "Hotel"} << 0 << "";
    QTest::newRow("record add, no files") << QStringList{"record", "add", "Hotel"} << 2
                                          << "record add needs a site's name, BEFORE and AFTER";
}

void CliRetestTest::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, line);
    Tool t;
    QVERIFY(prepare(t));
    QCOMPARE(t.run(args), status);
    // The stream follows the expected status. That is sound because the comparison above has
    // already left the test if the real one differs.
    const QString text = QString::fromUtf8(status == 0 ? t.out : t.err);
    // An empty line asks for no output at all when the run succeeds. When it fails, as with
    // junk.xml, an empty line is found in any text, so only the status is checked.
    if (line.isEmpty() && status == 0)
        QCOMPARE(text, QString());
    else
        QVERIFY2(text.contains(line), qPrintable(text));
}

// Follows one record through add, list, fill and show, then adds a second one to the same book.
// The order matters: the results must be filled in before they can be shown, and the second
// record's sample depends on them.
void CliRetestTest::recordFilledFromJson()
{
    Tool t;
    QVERIFY(prepare(t));
    QCOMPARE(t.run({"record", "add", "Hotel", "before.xml", "after.xml", "--engineer", "Petrenko", "--reason",
                    "Zone 2 manual"}),
             0);
    // record add prints the number of the new record, which the later commands need; trimmed()
    // drops the line end.
    const QByteArray id = t.out.trimmed();
    QCOMPARE(id, QByteArray("1"));
    QCOMPARE(t.run({"record", "list", "Hotel"}), 0);
    QVERIFY2(t.out.startsWith("1  "), t.out.constData());
    QVERIFY(t.out.contains("Zone 2 manual"));

    // Items are named by their place in the record, counted from 1: item 1 is zone 2, item 2 the
    // sample. The second entry has no note, which is allowed.
    QVERIFY(put(t.path("results.json"),
                R"([{"item": 1, "result": "passed", "note": "call point at door"}, {"item": 2, "result": "failed"}])"));
    QCOMPARE(t.run({"record", "fill", "1", "--results", "results.json"}), 0);

    // The record tests zones 2 and 1, so the line for zone 7 belongs to no item and its "Fault"
    // must not be shown.
    QVERIFY(put(t.path("events.log"), logLine("ZONE 2", "Fire alarm") + logLine("ZONE 7", "Fault")));
    QCOMPARE(t.run({"record", "show", "1", "--lang", "EN", "--log", "events.log"}), 0);
    const QString text = QString::fromUtf8(t.out);
    QVERIFY2(text.contains("Engineer: Petrenko"), qPrintable(text));
    // The match stops at the bracket, so what the tool prints inside it is left open.
    QVERIFY2(text.contains("       result: passed ("), qPrintable(text));
    QVERIFY2(text.contains("       note: call point at door"), qPrintable(text));
    QVERIFY2(text.contains("       result: failed ("), qPrintable(text));
    // The events of the tested zone beside it, never the others'.
    QVERIFY2(text.contains("       in the event log: 12:00:01 01.02.2026 Fire alarm"), qPrintable(text));
    QVERIFY2(!text.contains("Fault"), qPrintable(text));

    // The text checks above show only that the words occur somewhere; in JSON each value can be
    // tied to its item.
    QCOMPARE(t.run({"record", "show", "1", "--json"}), 0);
    const QJsonObject o = QJsonDocument::fromJson(t.out).object();
    QCOMPARE(o.value("engineer").toString(), QStringLiteral("Petrenko"));
    const QJsonArray items = o.value("items").toArray();
    // Zone 2, then the sample: one of the seven other zones, the first by number.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).toObject().value("kind").toString(), QStringLiteral("zone"));
    QCOMPARE(items.at(0).toObject().value("number").toInt(), 2);
    QCOMPARE(items.at(0).toObject().value("result").toString(), QStringLiteral("passed"));
    QCOMPARE(items.at(0).toObject().value("note").toString(), QStringLiteral("call point at door"));
    QCOMPARE(items.at(1).toObject().value("kind").toString(), QStringLiteral("sample"));
    QCOMPARE(items.at(1).toObject().value("number").toInt(), 1);
    QCOMPARE(items.at(1).toObject().value("result").toString(), QStringLiteral("failed"));

    // The next change's sample leaves out zone 1, tested now, for zone 3.
    QCOMPARE(t.run({"record", "add", "Hotel", "before.xml", "after.xml"}), 0);
    QCOMPARE(t.run({"record", "show", "2", "--json"}), 0);
    const QJsonArray next = QJsonDocument::fromJson(t.out).object().value("items").toArray();
    // The sample stands last, after the changed zone. Zone 2 is the change itself and zone 1 has a
    // result, even though it is "failed", so the first zone left by number is 3.
    QCOMPARE(next.last().toObject().value("kind").toString(), QStringLiteral("sample"));
    QCOMPARE(next.last().toObject().value("number").toInt(), 3);
}

// The first five rows break the form of the file; the last is well formed but names an item the
// record does not have.
void CliRetestTest::resultsFileRefused_data()
{
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<QString>("line");

    QTest::newRow("not JSON") << QByteArray("passed") << "results.json:";
    // The object would be a valid entry, but it is not inside a list.
    QTest::newRow("not a list") << QByteArray(R"({"item": 1, "result": "passed"})") << "not a JSON list";
    // Items count from 1, so 0 can name none. The "entry 1" in the message is the place in the
    // list, also counted from 1.
    QTest::newRow("item 0") << QByteArray(R"([{"item": 0, "result": "passed"}])") << "entry 1: needs";
    QTest::newRow("no such result") << QByteArray(R"([{"item": 1, "result": "ok"}])") << "entry 1: needs";
    QTest::newRow("note not a text") << QByteArray(R"([{"item": 1, "result": "passed", "note": 5}])")
                                     << "entry 1: needs";
    // The first entry is good and would be accepted alone. The row shows that the whole file is
    // checked before a result is stored: item 1 must stay untested too.
    QTest::newRow("after the last item") << QByteArray(R"([{"item": 1, "result": "passed"}, {"item": 99, "result": "passed"}])")
                                         << "Record 1 has no item 99.";
}

void CliRetestTest::resultsFileRefused()
{
    QFETCH(QByteArray, results);
    QFETCH(QString, line);
    Tool t;
    QVERIFY(prepare(t));
    QCOMPARE(t.run({"record", "add", "Hotel", "before.xml", "after.xml"}), 0);
    QVERIFY(put(t.path("results.json"), results));
    // English is asked for because the expected lines are in English.
    QCOMPARE(t.run({"record", "fill", "1", "--results", "results.json", "--lang", "EN"}), 1);
    QVERIFY2(QString::fromUtf8(t.err).contains(line), t.err.constData());
    // Nothing of a refused file is kept.
    QCOMPARE(t.run({"record", "show", "1", "--json"}), 0);
    // "untested" is what an item reads before any result is filled in, so the record has to look
    // as it did right after record add.
    for (const QJsonValue &v : QJsonDocument::fromJson(t.out).object().value("items").toArray())
        QCOMPARE(v.toObject().value("result").toString(), QStringLiteral("untested"));
}

QTEST_GUILESS_MAIN(CliRetestTest)
#include "CliRetestTest.moc"
