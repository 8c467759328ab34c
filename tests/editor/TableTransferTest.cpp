/*
 * Checks the table logic without a window. A preview turns file bytes or pasted text into a
 * TableImport with an error, refused rows, notes and changes, and must leave the configuration
 * alone; applyTableImport then carries the changes out, and exportTable gives bytes that must read
 * back as no change. Each test starts from a fresh site(), which is itself filled through preview
 * and apply, so when many tests fail together siteIsFilled is the one to read first. Expected
 * messages are built from the same text functions the logic uses, so rewording a text does not
 * break a test.
 */
#include "SectionFixture.h"
#include "editor/logic/CommUserMessages.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/TableTexts.h"
#include "editor/logic/TableTransfer.h"
#include "editor/logic/ZoneOutputModuleTexts.h"
#include "model/CsvTable.h"
#include "model/FactoryCodes.h"
#include "support/ConfigurationDump.h"
#include "support/ScriptedDialogs.h"

#include <QStringEncoder>
#include <QTest>

using namespace olvec;
using olvec::test::ScriptedDialogs;
using olvec::test::u8;

// addColumn and QFETCH carry values by their meta type. The macro has to stand outside every
// namespace, hence the full names.
Q_DECLARE_METATYPE(olvec::TableSection)
Q_DECLARE_METATYPE(olvec::TableHeader)

namespace {

namespace tt = texts::table;

// The length ends at the first zero byte, so data with zeros inside is built with an explicit
// length instead, as in wholeFileRefused.
QByteArray utf8(const char *s)
{
    return QByteArray(s);
}

// A site filled the way a technician fills it from a spreadsheet: zone 2
// verified (Type B) with zone 3 beside it, zone 8 off, output 3 on zones 1
// and 2, a second user with SMS, a scenario started by fire in zones 1 and 3.
std::unique_ptr<Configuration> site(Language lang = Language::UA)
{
    auto c = test::plainConfiguration(8, lang);
    // The order matters: each step is previewed against what the steps before it left, and the
    // outputs and scenarios name zones that the first step sets up.
    const struct {
        TableSection section;
        const char *csv;
    } steps[] = {
        {TableSection::Zones, "zone,name,on,type,verification,time,adjacent\n"
                              "2,Склад,1,1,2,12,3\n"
                              "8,Z8,0,,,,\n"},
        {TableSection::Outputs, "output,name,on,type,zones\n3,Сирена склад,1,0,\"1,2\"\n"},
        {TableSection::Users, "user,name,on,code,sms,phone,high,middle,low\n3,Охорона,1,5678,1,+380501234567,1,0,1\n"},
        {TableSection::Scenarios, "scenario,start,name,on,zones\n1,0,Насос,1,\"1,3\"\n"},
    };
    for (const auto &step : steps) {
        const TableImport import = previewTableFile(*c, step.section, utf8(step.csv));
        // QVERIFY returns without a value and cannot be used in a function that returns a pointer,
        // so a bad step is only logged here. siteIsFilled checks the outcome.
        if (!import.error.isEmpty() || !import.refused.isEmpty())
            qWarning() << import.error << import.refused;
        applyTableImport(*c, import);
    }
    return c;
}

// One string for the whole dump lets a test notice a change in a field it does not name itself.
QString dump(const Configuration &c)
{
    return test::dumpConfiguration(c).join(u'\n');
}

QByteArray cp1251(const QString &s)
{
    // Windows-1251 is not one of Qt's built-in encodings, so it is asked for by name, and the Qt
    // build in use has to be able to supply it.
    QStringEncoder e("windows-1251");
    return e(s);
}

} // namespace

class TableTransferTest : public QObject {
    Q_OBJECT

private slots:
    void siteIsFilled()
    {
        auto c = site();
        const Zone &z2 = test::zoneAt(*c, 2);
        QCOMPARE(z2.NAMEZONE.str(), u8("Склад"));
        QCOMPARE(z2.IDVER, 2);
        QCOMPARE(z2.TIMEVER, 12);
        // The file names zone 3 as adjacent, but the field holds 2: what is stored is not the
        // number the file gives.
        QCOMPARE(z2.CONZONE, 2);
        QCOMPARE(test::zoneAt(*c, 3).BUSYZONE, 1 << 1); // zone 2 marks its adjacent zone
        QVERIFY(!test::zoneAt(*c, 8).CHECK);
        const Output &o3 = test::outputAt(*c, 3);
        QVERIFY(o3.CHECK);
        // Zone n is bit n - 1, so zones 1 and 2 give 0b11.
        QCOMPARE(o3.ADDEDZONE, 0b11);
        // The zone's side of the same link: output 3 is bit 2. The mask leaves the bits of other
        // outputs out of the check.
        QCOMPARE(test::zoneAt(*c, 1).BUSYOUT & (1 << 2), 1 << 2);
        const int u3 = c->mtUsers.indexWhere([](const User &u) { return u.ID == 3; });
        QVERIFY(c->mtUsers.at(u3).VISIBLE);
        QCOMPARE(c->mtUsers.at(u3).PASSW.str(), u8("5678"));
        // The cells high, middle and low are 1, 0 and 1, which sets bits 0 and 2 and leaves bit 1
        // clear: 5 in all.
        QCOMPARE(c->mtUsers.at(u3).IDLEVELINF, 1 | 4);
        // The row names its scenario by two cells, "scenario" and "start", so the search uses the
        // number and IDACTION together.
        const int s1 = c->mtScenario.indexWhere([](const Scenario &s) { return s.ID == 1 && s.IDACTION == 0; });
        QVERIFY(c->mtScenario.at(s1).CHECK);
        QCOMPARE(c->mtScenario.at(s1).SNAME.str(), u8("Насос"));
        // Zones 1 and 3 are bits 0 and 2, with the same numbering as for outputs.
        QCOMPARE(c->mtScenario.at(s1).NUMZONES, 0b101);
    }

    void exportThenImportChangesNothing_data()
    {
        QTest::addColumn<TableSection>("section");
        QTest::addColumn<TableHeader>("header");
        QTest::addColumn<Language>("lang");
        const std::pair<const char *, TableSection> sections[] = {{"zones", TableSection::Zones},
                                                                  {"outputs", TableSection::Outputs},
                                                                  {"users", TableSection::Users},
                                                                  {"scenarios", TableSection::Scenarios}};
        // Each section runs three times, twelve rows in all: titles in two languages, and keys
        // with a configuration in a third.
        for (const auto &[name, section] : sections) {
            QTest::addRow("%s titles ua", name) << section << TableHeader::Titles << Language::UA;
            QTest::addRow("%s titles en", name) << section << TableHeader::Titles << Language::EN;
            QTest::addRow("%s keys ru", name) << section << TableHeader::Keys << Language::RU;
        }
    }
    void exportThenImportChangesNothing()
    {
        QFETCH(TableSection, section);
        QFETCH(TableHeader, header);
        QFETCH(Language, lang);
        auto c = site(lang);
        // The access codes are included, so each user's own code comes back in the import and must
        // not be refused as a duplicate of itself.
        const QByteArray csv = exportTable(*c, section, {header, true});
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QString before = dump(*c);
        const TableImport import = previewTableFile(*c, section, csv);
        QCOMPARE(import.error, QString());
        QCOMPARE(import.refused, QStringList());
        // A note here would mean that the export wrote a column its own import does not know, or a
        // value it has to adjust.
        QCOMPARE(import.notes, QStringList());
        QVERIFY2(import.changes.empty(), qPrintable(tableImportText(import, lang)));
        QCOMPARE(dump(*c), before);
    }

    void accessCodesOnlyWhenAsked()
    {
        auto c = site();
        // 5678 is the code site() gives user 3. The phone number in the same row ends in 4567, so
        // it cannot be mistaken for the code.
        const QString without = QString::fromUtf8(exportTable(*c, TableSection::Users, {TableHeader::Keys, false}));
        const QString with = QString::fromUtf8(exportTable(*c, TableSection::Users, {TableHeader::Keys, true}));
        QVERIFY(!without.contains(u8("5678")));
        QVERIFY(!without.section(u'\n', 0, 0).contains(u8("code")));
        QVERIFY(with.contains(u8("5678")));
        QVERIFY(with.section(u'\n', 0, 0).contains(u8("code")));
    }

    // Spreadsheets write their files in several ways; each names zone 2.
    void spreadsheetFiles_data()
    {
        // Every row holds the same table, a zone column and a name column with one record, so one
        // set of checks serves all encodings and separators.
        QTest::addColumn<QByteArray>("bytes");
        const QString semicolons = u8("Зона;Назва зони\r\n2;Котельня\r\n");
        QTest::newRow("windows-1251 semicolons") << cp1251(semicolons);
        // The mark promises UTF-8 but the bytes behind it are windows-1251, so the mark alone must
        // not settle the encoding.
        QTest::newRow("windows-1251 semicolons behind the utf-8 mark") << QByteArray("\xEF\xBB\xBF") + cp1251(semicolons);
        QTest::newRow("utf-8 bom semicolons") << QByteArray("\xEF\xBB\xBF") + semicolons.toUtf8();
        QTest::newRow("utf-8 commas") << u8("Зона,Назва зони\n2,Котельня\n").toUtf8();
        // The site is Ukrainian, so English titles must be recognised whatever the configuration's
        // language.
        QTest::newRow("utf-8 tabs, english titles") << u8("Zone\tZone name\n2\tКотельня\n").toUtf8();
        QStringEncoder utf16(QStringConverter::Utf16LE);
        // The encoder writes no byte order mark unless told to, so the two bytes of the
        // little-endian mark are put in front by hand.
        QTest::newRow("utf-16 tabs") << QByteArray("\xFF\xFE") + QByteArray(utf16(u8("Зона\tНазва зони\r\n2\tКотельня\r\n")));
        // Blank lines must be passed over; taken as rows they would show up as refusals or further
        // changes.
        QTest::newRow("quoted, blank lines") << u8("\"Зона\";\"Назва зони\"\r\n\r\n\"2\";\"Котельня\"\r\n\r\n").toUtf8();
    }
    void spreadsheetFiles()
    {
        QFETCH(QByteArray, bytes);
        auto c = site();
        const TableImport import = previewTableFile(*c, TableSection::Zones, bytes);
        QCOMPARE(import.error, QString());
        QCOMPARE(import.refused, QStringList());
        QCOMPARE(test::zoneAt(*c, 2).NAMEZONE.str(), u8("Склад")); // nothing changes before OK
        QCOMPARE(import.changes.size(), size_t(1));
        applyTableImport(*c, import);
        QCOMPARE(test::zoneAt(*c, 2).NAMEZONE.str(), u8("Котельня"));
        // The file has no verification column, and what a file does not mention keeps its value.
        QCOMPARE(test::zoneAt(*c, 2).IDVER, 2);
    }

    // Each refused row carries the section's own message; the other rows go in.
    void refusedRows_data()
    {
        // Each file pairs one bad row with at least one good one. Row numbers in the messages
        // count the header as row 1, so the first record is row 2.
        QTest::addColumn<TableSection>("section");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("refusal");
        // Output 3 of site() is on zones 1 and 2, so zone 1 cannot be switched off. The cells also
        // show that the words for yes and no are read as well as 1 and 0.
        QTest::newRow("zone used by an output switched off")
            << TableSection::Zones << utf8("zone,on,name\n1,ні,Вхід\n4,так,Добра\n")
            << tt::rowRefused(Language::UA).arg(2).arg(texts::zoneSection::busyOutputs(Language::UA));
        // The code is asked for at run time, so the row keeps clashing if the factory codes
        // change.
        QTest::newRow("duplicate access code")
            << TableSection::Users
            << (u8("user,code,name\n3,%1,Двійник\n2,4321,Добра\n").arg(FactoryCodes::current().admin)).toUtf8()
            << tt::rowRefused(Language::UA).arg(2).arg(texts::userMessages::duplicateCode(Language::UA));
        // Zone 8 is switched off by site(). The refusal takes the new name of zone 2 with it,
        // while the empty adjacent cell of zone 4 does no harm.
        QTest::newRow("adjacent zone that is off")
            << TableSection::Zones << utf8("zone,adjacent,name\n2,8,Нова\n4,,Добра\n")
            << tt::rowRefused(Language::UA).arg(2).arg(
                   tt::valueRefused(Language::UA).arg(tt::adjacentZone(Language::UA), QStringLiteral("8")));
        QTest::newRow("zone beyond the model")
            << TableSection::Zones << utf8("zone,name\n9,Зайва\n4,Добра\n")
            << tt::rowRefused(Language::UA).arg(2).arg(tt::noSuchRecord(Language::UA).arg(9));
        // Without a zone column the rows fill the zones in order: eight names take rows 2 to 9,
        // and the ninth is row 10. Zone 8 is off and may not be renamed, so its row repeats the
        // name it has.
        QTest::newRow("row beyond the last record")
            << TableSection::Zones << utf8("name\nа\nб\nв\nДобра\nд\nе\nж\nZ8\nЗайва\n")
            << tt::rowRefused(Language::UA).arg(10).arg(tt::beyondRecords(Language::UA));
        QTest::newRow("code with a letter")
            << TableSection::Users << utf8("user,code\n3,12a4\n2,4321\n")
            << tt::rowRefused(Language::UA).arg(2).arg(texts::keyMessages::digitOnly(Language::UA));
        // Both rows ask for the same thing; only user 1 must stay on, and switching user 2 off
        // goes in as the good row.
        QTest::newRow("administrator switched off")
            << TableSection::Users << utf8("user,on\n1,0\n2,0\n")
            << tt::rowRefused(Language::UA).arg(2).arg(
                   tt::valueRefused(Language::UA).arg(tt::on(Language::UA), QStringLiteral("0")));
        QTest::newRow("name of a switched-off zone")
            << TableSection::Zones << utf8("zone,name\n8,Нова\n4,Добра\n")
            << tt::rowRefused(Language::UA).arg(2).arg(tt::recordOff(Language::UA));
        QTest::newRow("output type the output does not offer")
            << TableSection::Outputs << utf8("output,on,type,name\n1,1,2,Х\n4,1,0,Нова\n")
            << tt::rowRefused(Language::UA).arg(2).arg(
                   tt::valueRefused(Language::UA).arg(tt::outputType(Language::UA), QStringLiteral("2")));
        QTest::newRow("scenario zone out of the model")
            << TableSection::Scenarios << utf8("scenario,start,on,zones,name\n1,0,,9,Х\n2,0,1,3,Насос 2\n")
            << tt::rowRefused(Language::UA).arg(2).arg(
                   tt::valueRefused(Language::UA).arg(tt::zoneNumbers(Language::UA), QStringLiteral("9")));
    }
    void refusedRows()
    {
        QFETCH(TableSection, section);
        QFETCH(QByteArray, csv);
        QFETCH(QString, refusal);
        auto c = site();
        const QString before = dump(*c);
        const QList<QStringList> rowsBefore = tableRows(*c, section, {TableHeader::Keys, true});
        const TableImport import = previewTableFile(*c, section, csv);
        QCOMPARE(import.error, QString());
        QCOMPARE(import.refused, QStringList{refusal});
        QCOMPARE(dump(*c), before);
        applyTableImport(*c, import);
        // The refused row's record is as it was, whatever steps went before
        // the refusal.
        const QStringList identity = QString::fromUtf8(csv).section(u'\n', 1, 1).split(u',');
        // The line after the header is the bad row in every file but the name-only one, and its
        // first cell is the record's number. Rows that begin with that number must come back
        // unchanged. In the name-only file that cell is a name, which matches no record, so the
        // loop has nothing to compare.
        const QList<QStringList> rowsAfter = tableRows(*c, section, {TableHeader::Keys, true});
        for (const QStringList &row : rowsBefore)
            if (row.first() == identity.first() && rowsBefore.first().first() != u"name")
                QVERIFY(rowsAfter.contains(row));
        // The good row went in, the refused one left nothing behind.
        QVERIFY(dump(*c) != before);
        // An import that refused everything would also leave the bad record as it was, so the good
        // row's change is asked for as well.
        QVERIFY(!import.changes.empty());
    }

    void cells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("noted");
        QTest::newRow("formula") << u8("=1+2") << u8("=1+2") << false;
        QTest::newRow("formula after blanks") << u8("  @SUM(A1)") << u8("  @SUM(A1)") << false;
        QTest::newRow("minus") << u8("-Підвал") << u8("-Підвал") << false;
        QTest::newRow("quotation marks") << u8("Зал \"Б\", 2") << u8("Зал \"Б\", 2") << false;
        // A name is one line, so the break becomes a blank, and the note tells the person that the
        // text was altered.
        QTest::newRow("line break") << u8("Зал\nБ") << u8("Зал Б") << true;
        // The limit is 25 characters, not bytes: this letter takes two bytes in UTF-8, so the
        // longest name here is 50 bytes long. A 26th letter is cut off and noted.
        QTest::newRow("longest name") << QString(25, u'я') << QString(25, u'я') << false;
        QTest::newRow("one too long") << QString(26, u'я') << QString(25, u'я') << true;
    }
    void cells()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(bool, noted);
        auto c = site();
        QString csv = u8("Зона,Назва зони\r\n4,");
        // CSV quoting by hand: the cell is enclosed in quotation marks and those inside are
        // doubled, which keeps its commas and line breaks from ending it. Зал "Б", 2 becomes "Зал
        // ""Б"", 2".
        csv += u'"' + QString(name).replace(u8("\""), u8("\"\"")) + u8("\"\r\n");
        const TableImport import = previewTableFile(*c, TableSection::Zones, csv.toUtf8());
        QCOMPARE(import.refused, QStringList());
        QCOMPARE(import.notes.size(), noted ? 1 : 0);
        applyTableImport(*c, import);
        QCOMPARE(test::zoneAt(*c, 4).NAMEZONE.str(), stored);
        // Given out again, the cell is guarded and comes back as it is.
        const QByteArray out = exportTable(*c, TableSection::Zones, {});
        // Row 0 is the header, so row 4 is zone 4, and column 1 is its name.
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(out).mid(1), u',');
        QCOMPARE(csvCellValue(rows[4][1]), stored);
        // Spreadsheets take a cell that begins with one of these signs for a formula; a leading
        // apostrophe makes it plain text. Blanks in front of = or @ do not lift the guard, hence
        // the trimming.
        if (stored.trimmed().startsWith(u'=') || stored.trimmed().startsWith(u'@') || stored.startsWith(u'-'))
            QVERIFY(rows[4][1].startsWith(u'\''));
        // The import has to take the apostrophe off again, or every guarded name would come back
        // as a change.
        QVERIFY(previewTableFile(*c, TableSection::Zones, out).changes.empty());
    }

    // The ends of each number's range, and one past them: held at the end
    // and noted, as the up-down field holds it.
    void ranges_data()
    {
        QTest::addColumn<TableSection>("section");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("noted");
        QTest::addColumn<bool>("refused");
        // In order: row name, cell, value stored afterwards, noted, refused. The field runs from 5
        // to 30. A cell that is no number is refused, so the 12 from site() stays.
        const std::tuple<const char *, const char *, int, bool, bool> times[] = {
            {"lowest", "5", 5, false, false}, {"highest", "30", 30, false, false}, {"below", "4", 5, true, false},
            {"above", "31", 30, true, false}, {"no number", "п'ять", 12, false, true}};
        for (const auto &[name, cell, stored, noted, refused] : times)
            QTest::addRow("verification time %s", name) << TableSection::Zones << u8(cell) << stored << noted << refused;
        // The delay runs from 0 to 10. 11 is held at 10 with a note, but 99999999999 does not fit
        // a 32-bit int and is refused like a cell that is no number.
        const std::tuple<const char *, const char *, int, bool, bool> delays[] = {
            {"lowest", "0", 0, false, false}, {"highest", "10", 10, false, false}, {"below", "-1", 0, true, false},
            {"above", "11", 10, true, false}, {"huge", "99999999999", 0, false, true}};
        for (const auto &[name, cell, stored, noted, refused] : delays)
            QTest::addRow("output delay %s", name) << TableSection::Outputs << u8(cell) << stored << noted << refused;
    }
    void ranges()
    {
        QFETCH(TableSection, section);
        QFETCH(QString, cell);
        QFETCH(int, stored);
        QFETCH(bool, noted);
        QFETCH(bool, refused);
        auto c = site();
        // Output 4 on zone 4 of Type C (zone 5 beside it) shows its delay.
        applyTableImport(*c, previewTableFile(*c, TableSection::Zones, utf8("zone,verification,adjacent\n4,3,5\n")));
        // This preview must come after the zones are applied: the delay cell counts only once zone
        // 4 is of Type C, otherwise it would be passed over as a hidden control.
        applyTableImport(*c, previewTableFile(*c, TableSection::Outputs, utf8("output,on,zones,delay\n4,1,4,3\n")));
        // Makes sure the delay could be set at all, and gives the value that a refused cell must
        // leave in place.
        QCOMPARE(test::outputAt(*c, 4).TIMEOUTS, 3);
        const QString csv = section == TableSection::Zones ? u8("zone,time\n2,%1\n") : u8("output,delay\n4,%1\n");
        const TableImport import = previewTableFile(*c, section, csv.arg(cell).toUtf8());
        QCOMPARE(import.refused.size(), refused ? 1 : 0);
        QCOMPARE(import.notes.size(), noted ? 1 : 0);
        applyTableImport(*c, import);
        const int value = section == TableSection::Zones ? test::zoneAt(*c, 2).TIMEVER : test::outputAt(*c, 4).TIMEOUTS;
        // A refused delay leaves the 3 set above, whatever the "stored" column says. For zones the
        // column already carries the value that stays, so it is compared in both cases.
        QCOMPARE(value, refused && section == TableSection::Outputs ? 3 : stored);
    }

    // Cells of controls the panel hides for the record's values are left
    // alone, as the person cannot reach them.
    void hiddenControlsLeftAlone_data()
    {
        // The values themselves are acceptable; it is the state of the record that makes each cell
        // count for nothing. Such a cell is passed over without refusing its row.
        QTest::addColumn<TableSection>("section");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("time of a zone without verification") << TableSection::Zones << utf8("zone,time\n1,30\n");
        QTest::newRow("input kind of an automatic zone") << TableSection::Zones << utf8("zone,input\n3,4\n");
        QTest::newRow("adjacent zone of a zone without verification")
            << TableSection::Zones << utf8("zone,adjacent\n1,5\n");
        // Output 3 is on zones 1 and 2, of which the first has no verification and the second is
        // Type B, so no Type C zone brings up its delay.
        QTest::newRow("delay of an output without Type C zones") << TableSection::Outputs << utf8("output,delay\n3,7\n");
        QTest::newRow("phone of a user without SMS") << TableSection::Users << utf8("user,phone\n2,+380501112233\n");
    }
    void hiddenControlsLeftAlone()
    {
        QFETCH(TableSection, section);
        QFETCH(QByteArray, csv);
        auto c = site();
        const QString before = dump(*c);
        const TableImport import = previewTableFile(*c, section, csv);
        QCOMPARE(import.refused, QStringList());
        QVERIFY2(import.changes.empty(), qPrintable(tableImportText(import, Language::UA)));
        applyTableImport(*c, import);
        QCOMPARE(dump(*c), before);
    }

    // The first and the last output, the last being a module's relay.
    void moduleRelays()
    {
        auto c = site();
        ScriptedDialogs dialogs;
        {
            // Adding a module is what gives the table outputs above 8. The logic object is gone
            // again before the tables are read.
            ModuleLogic modules(*c, dialogs);
            modules.btnAddRecDeviceClick();
        }
        const QList<QStringList> rows = tableRows(*c, TableSection::Outputs, {TableHeader::Keys, false});
        // The header and the eight outputs of the panel make nine rows, so more than nine means
        // that relays were added.
        QVERIFY(rows.size() > 9);
        const QString last = rows.last().first();
        QVERIFY(last.toInt() > 8);
        QVERIFY(!rows.last()[1].isEmpty()); // the module's name
        // The last number is read from the table, so the test does not depend on how many relays a
        // module brings. The empty "on" cell leaves output 1 switched as it was.
        const QString csv = u8("output,on,name\n1,,Сирена 1\n%1,1,Насос\n").arg(last);
        const TableImport import = previewTableFile(*c, TableSection::Outputs, csv.toUtf8());
        QCOMPARE(import.refused, QStringList());
        applyTableImport(*c, import);
        QCOMPARE(test::outputAt(*c, 1).NAMEOUTS.str(), u8("Сирена 1"));
        QCOMPARE(test::outputAt(*c, last.toInt()).NAMEOUTS.str(), u8("Насос"));
        QVERIFY(previewTableFile(*c, TableSection::Outputs, exportTable(*c, TableSection::Outputs, {})).changes.empty());
    }

    void wholeFileRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The zero bytes need the explicit length: 6 bytes in front and 9 of header text make 15.
        // The known column names behind them must not get the file accepted.
        QTest::newRow("binary") << QByteArray("PK\x03\x04\x00\x00zone,name", 15) << tt::notText(Language::UA);
        // One control character in a cell refuses the whole file, although its header and row are
        // in order.
        QTest::newRow("escape") << utf8("zone,name\n1,\x1b[2J\n") << tt::notText(Language::UA);
        QTest::newRow("no known column") << utf8("a,b\n1,2\n") << tt::noColumns(Language::UA);
        QTest::newRow("empty") << QByteArray() << tt::noColumns(Language::UA);
        // One byte past the limit. The content has no known column either, so the row also shows
        // that the size is what gets reported.
        QTest::newRow("too large") << QByteArray(csvByteLimit + 1, 'a') << tt::tooLarge(Language::UA).arg(1);
    }
    void wholeFileRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        auto c = site();
        const TableImport import = previewTableFile(*c, TableSection::Zones, bytes);
        QCOMPARE(import.error, error);
        // With an error the text is that one line, with no heading or change list below it.
        QVERIFY(!tableImportText(import, Language::UA).contains(u'\n'));
        QVERIFY(import.changes.empty());
    }

    // What a message names of the file stays one short line.
    void longCellsShownShort_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("shown");
        const QByteArray huge(200000, 'x');
        // The first 40 characters and an ellipsis stand for a cell of 200000.
        const QString cut = QString(40, u'x') + QChar(0x2026);
        // The line break inside the quoted title is shown as a blank, so the message stays on one
        // line.
        QTest::newRow("unknown column") << QByteArray("zone,\"a\nb\"\n1,\n") << tt::unknownColumn(Language::UA).arg(u8("a b"));
        QTest::newRow("long unknown column") << "zone," + huge + "\n1,\n" << tt::unknownColumn(Language::UA).arg(cut);
        QTest::newRow("long type") << "zone,type\n1," + huge + "\n"
                                   << tt::rowRefused(Language::UA).arg(2).arg(
                                          tt::valueRefused(Language::UA).arg(tt::zoneType(Language::UA), cut));
        QTest::newRow("long number") << "zone,name\n" + huge + ",a\n"
                                     << tt::rowRefused(Language::UA).arg(2).arg(tt::noSuchRecord(Language::UA).arg(cut));
    }
    void longCellsShownShort()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, shown);
        auto c = site();
        const TableImport import = previewTableFile(*c, TableSection::Zones, csv);
        // Unknown columns are notes and bad cells are refusals. Joining the lists lets one
        // expectation cover both, and shows that nothing else was reported.
        QCOMPARE(import.notes + import.refused, QStringList{shown});
    }

    void unknownColumnsNamed()
    {
        auto c = site();
        const TableImport import =
            previewTableFile(*c, TableSection::Zones, utf8("zone,Поверх,name,colour\n4,2,Хол,red\n"));
        // Each unknown column gets its own note, in the order of the file, and the known columns
        // between them are still applied.
        QCOMPARE(import.notes, (QStringList{tt::unknownColumn(Language::UA).arg(u8("Поверх")),
                                            tt::unknownColumn(Language::UA).arg(u8("colour"))}));
        applyTableImport(*c, import);
        QCOMPARE(test::zoneAt(*c, 4).NAMEZONE.str(), u8("Хол"));
    }

    // Pasted rows fill from the chosen row down; the first and the last zone
    // are the edges.
    void paste_data()
    {
        // Rows count from 0, so row 0 is zone 1. "names" lists zones 1 to 4 after the paste.
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("refused");
        QTest::newRow("three names from the first zone")
            << 0 << u8("А\nБ\nВ\n") << QStringList{u8("А"), u8("Б"), u8("В"), u8("Z4")} << 0;
        // Without a header the first column is the name and the second the switch; starting at row
        // 1, the three lines fill zones 2 to 4.
        QTest::newRow("names and on from zone 2")
            << 1 << u8("Б\tтак\nВ\tтак\nГ\tтак\n") << QStringList{u8("Z1"), u8("Б"), u8("В"), u8("Г")} << 0;
        // From row 6 the lines meet zone 7, zone 8 and no zone, so one is refused. Zone 8 is off,
        // but repeating its name is no change and passes.
        QTest::newRow("last zones and past them")
            << 6 << u8("Ж\nZ8\nІ\n") << QStringList{u8("Z1"), u8("Склад"), u8("Z3"), u8("Z4")} << 1;
        // The pasted number says zone 1, yet the name goes to zone 4, the chosen row: in a paste
        // the place decides, not the number in the text.
        QTest::newRow("with a header row")
            << 3 << u8("Зона\tНазва зони\n1\tПерша\n") << QStringList{u8("Z1"), u8("Склад"), u8("Z3"), u8("Перша")}
            << 0;
    }
    void paste()
    {
        QFETCH(int, fromRow);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(int, refused);
        auto c = site();
        const TableImport import = previewTablePaste(*c, TableSection::Zones, text, fromRow);
        QCOMPARE(import.refused.size(), refused);
        applyTableImport(*c, import);
        for (int z = 1; z <= 4; ++z)
            QCOMPARE(test::zoneAt(*c, z).NAMEZONE.str(), names[z - 1]);
        // Zone 7 lies outside the four names compared above, so the one case that reaches it is
        // checked here.
        if (fromRow == 6)
            QCOMPARE(test::zoneAt(*c, 7).NAMEZONE.str(), u8("Ж"));
    }
};

// Nothing here opens a window, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TableTransferTest)
#include "TableTransferTest.moc"
