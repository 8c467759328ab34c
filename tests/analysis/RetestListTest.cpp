/*
 * Checks the re-test list made from two versions of a configuration: its items and their wording,
 * the sample of zones left over, the closing text and the evidence found in an event log. The data
 * functions register a pair of edits with addPair and put only its index in the test table. The
 * test then hands that index to listOf, which applies each edit to a fresh factory configuration,
 * exports both and has retestDocuments compare the two documents. The edits therefore reach the
 * list only through export and reading back, never as configurations in memory.
 */
#include "analysis/RetestList.h"
#include "device/EventLogReader.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/ConfigurationEdits.h"

#include <QtTest>

using namespace olvec;
using namespace olvec::test;

namespace {

// Both edits start from the factory configuration; after is not applied on top of before. A
// setting that should not count as a change has to be in both, as typeC is in the "output delay"
// row. The size goes to newConfiguration; the rows here use 4, 8 and 16.
struct Pair {
    Edit before;
    Edit after;
    int size = 8;
};

// Shared by all the data functions and created at first use. The list only grows, so an index
// stays right for the whole run, whereas a reference into it may dangle after the next addPair.
std::vector<Pair> &pairs()
{
    static std::vector<Pair> list;
    return list;
}

// Returns the position of the pair just stored, so the first call gives 0 and the next one 1.
int addPair(Edit before, Edit after, int size = 8)
{
    pairs().push_back({std::move(before), std::move(after), size});
    return int(pairs().size()) - 1;
}

// Works on a new configuration at each call, so an edit made for one document cannot reach
// another.
QByteArray documentOf(const Edit &edit, int size, Language lang = Language::UA)
{
    auto c = newConfiguration(size, lang);
    edit(*c);
    return exportDocument(*c);
}

// The row must come from addPair, since the index is not checked. Both documents get the same size
// and language, which leaves the two edits as the only source of differences.
RetestList listOf(int row, const ZoneTestHistory &history = {}, Language lang = Language::UA)
{
    const Pair &p = pairs()[size_t(row)];
    return retestDocuments(documentOf(p.before, p.size, lang), documentOf(p.after, p.size, lang), lang, 0, history);
}

// Each item as "kind number: line", then its change lines under it.
QStringList itemLines(const RetestList &list)
{
    // Item lines are worded in Ukrainian here, while change lines are taken as the list holds
    // them. The two languages agree as long as the list was made with the default language of
    // listOf.
    QStringList out;
    for (const RetestItem &i : list.items) {
        out << QStringLiteral("%1 %2: %3").arg(retestKindKey(i.kind)).arg(i.number).arg(retestItemLine(i, Language::UA));
        for (const QString &c : i.changes)
            out << QStringLiteral("  ") + c;
    }
    return out;
}

// Keeps the order of the sample, so a comparison also checks which zone comes first: {11, 7} is
// not the same as {7, 11}.
std::vector<int> sampleZones(const RetestList &list)
{
    std::vector<int> out;
    for (const RetestItem &i : list.sample)
        out.push_back(i.number);
    return out;
}

// Zones 1 and 2 both start the scenario, whose first step waits 5 seconds before the second
// switches REL1. The connection refers to the scenario by its name, so the two spellings have to
// match.
const char scenarioDoc[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">REL1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "</connections>";
// Equals scenarioDoc but for the delay of step 1, 7 in place of 5; any other difference would add
// lines to the "start method and action" row.
const char scenarioLongerDelay[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>7</delay></i>"
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">REL1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "</connections>";
// A pause step before the output is switched.
const char scenarioWithPause[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
    "<i id=\"2\"><type>pause</type></i>"
    "<i id=\"3\"><type>turn_on</type><out FPC=\"0\">REL1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "</connections>";
// A second scenario started from zone 2 alone, switching the same output.
const char scenarioAndDoorsFromZone2[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">REL1</out></i>"
    "</stages></i><i id=\"2\"><name>Doors</name><stages>"
    "<i id=\"1\"><type>turn_on</type><out FPC=\"0\">REL1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "<i id=\"2\"><action>ZONE_AL</action><zones>2</zones><sc_name>Doors</sc_name></i>"
    "</connections>";
// Compared with gsm in the "channel" row, which expects the channel's address as the single
// change. All other values here therefore have to stay equal to those in gsm.
const char gsmOtherAddress[] = "<network><SIM id=\"1\"><APN>internet</APN><PIN>1111</PIN></SIM>"
                               "<SIM id=\"2\"><APN>internet</APN><PIN></PIN></SIM>"
                               "<PCN><active>true</active><test_time pType=\"GPRS\">10</test_time><channels>"
                               "<i id=\"1\"><type>GPRS</type><ip>10.0.0.2</ip><port>5000</port></i></channels></PCN>"
                               "<protocols><i id=\"1\"><type>CID</type><ser_key>1234</ser_key></i></protocols>"
                               "</network>";

// A document read over the configuration that holds nothing of its own.
const Edit bare = body("");
// Zone 1 verified by type C, output 3 delaying it.
const Edit typeC = both(zone(1, [](Zone &z) { z.IDVER = 3; }), output(3, [](Output &o) { o.CHECKZONEC = 1; }));

} // namespace

using ZoneHistoryRows = std::map<int, int>;
// The alias is needed because the comma in std::map<int, int> would split the macro's argument in
// two. The declarations let both types serve as columns of a test table.
Q_DECLARE_METATYPE(ZoneHistoryRows)
Q_DECLARE_METATYPE(std::vector<int>)

class RetestListTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data to fill the table for the test of the same name, so the
    // two names must be kept in step.
    void items_data();
    void items();
    void nothingTestableSaysSo_data();
    void nothingTestableSaysSo();
    void sampleSize_data();
    void sampleSize();
    void sample_data();
    void sample();
    void repeatAndPauseAreNamed_data();
    void repeatAndPauseAreNamed();
    void accessCodesAreNeverShown();
    void unreadableDocumentIsOneLine();
    void evidenceFromEventLog();
};

// Each expected list is complete and in order: causes come ahead of the outputs, zones or
// scenarios themselves, and a change line is repeated under every item it leads to. An extra item
// fails a row just as a missing one does.
void RetestListTest::items_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    // 31 is 0b11111, zones 1 to 5, where the factory value covers zones 1 to 4. Only zone 5 gains
    // an effect, REL1, so it is the only cause expected next to the output itself.
    QTest::newRow("output zones") << addPair(nothing, output(3, [](Output &o) { o.ADDEDZONE = 31; }))
        << QStringList{"cause 5: ЗОНА 5 «ZONE 5»: Пожежа (приписані виходи): викликати причину й перевірити наслідки (було: S2 «SIREN2» ●, REL2 ●; тепер: S2 «SIREN2» ●, REL1 ●, REL2 ●)",
                       "  ВИХІД 3: Приписані зони: 1,2,3,4 → 1,2,3,4,5",
                       "output 3: ВИХІД 3: перевірити вмикання виходу, його зони й затримку",
                       "  ВИХІД 3: Приписані зони: 1,2,3,4 → 1,2,3,4,5"};
    // With typeC on both sides, the delay going from 0 to 2 is the only difference. Only the
    // output is to be tested; no cause is expected for zone 1.
    QTest::newRow("output delay") << addPair(typeC, both(typeC, output(3, [](Output &o) { o.TIMEOUTS = 2; })))
        << QStringList{"output 3: ВИХІД 3: перевірити вмикання виходу, його зони й затримку",
                       "  ВИХІД 3: Затримка, хв: 0 → 2"};
    QTest::newRow("output type") << addPair(nothing, output(6, [](Output &o) { o.IDTYPEOUTS = 3; }))
        << QStringList{"output 6: ВИХІД 6: перевірити вмикання виходу, його зони й затримку",
                       "  ВИХІД 6: Тип виходу: Загальний → Задіяно в сценарії"};
    // One edited field gives two change lines: for a manual detector the verification is shown as
    // a dash, although IDVER itself was not touched.
    QTest::newRow("zone type") << addPair(nothing, zone(2, [](Zone &z) { z.IDTYPEZONE = 0; }))
        << QStringList{"zone 2: ЗОНА 2: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 2: Тип зони: Автоматичні сповіщувачі → Ручні сповіщувачі",
                       "  ЗОНА 2: Верифікація зони: Без верифікації → —"};
    QTest::newRow("zone verification") << addPair(nothing, zone(1, [](Zone &z) {
                                              z.IDVER = 3;
                                              z.CONZONE = 2;
                                          }))
        << QStringList{"zone 1: ЗОНА 1: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 1: Верифікація зони: Без верифікації → Тип С",
                       "  ЗОНА 1: Суміжні зони: — → Зона 3"};
    // IDVER is 1 on both sides, so that only the time differs. The 5 in the expected line is the
    // factory value, as the before side does not set TIMEVER.
    QTest::newRow("zone verification time") << addPair(zone(1, [](Zone &z) { z.IDVER = 1; }), zone(1, [](Zone &z) {
                                                   z.IDVER = 1;
                                                   z.TIMEVER = 9;
                                               }))
        << QStringList{"zone 1: ЗОНА 1: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 1: Час верифікації, хв: 5 → 9"};
    // A single change leads to two items, because the zone loses its effects as a cause and also
    // has to be checked as a zone.
    QTest::newRow("zone out of use") << addPair(nothing, zone(8, [](Zone &z) { z.CHECK = false; }))
        << QStringList{"cause 8: ЗОНА 8 «ZONE 8»: Пожежа (приписані виходи): викликати причину й перевірити наслідки (було: S2 «SIREN2» ●, REL2 ●; тепер: нічого)",
                       "  ЗОНА 8: On: так → ні",
                       "zone 8: ЗОНА 8: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 8: On: так → ні"};
    // The changed step delays REL1 for both zones that start the scenario, so one change appears
    // under three items: two causes and the scenario.
    QTest::newRow("start method and action") << addPair(body(scenarioDoc), body(scenarioLongerDelay))
        << QStringList{"cause 1: ЗОНА 1 «ZONE 1»: Пожежа: викликати причину й перевірити наслідки (було: REL1 ● 5 с; тепер: REL1 ● 7 с)",
                       "  Evacuation, ДІЯ 1: Затримка, с: 5 → 7",
                       "cause 2: ЗОНА 2 «ZONE 2»: Пожежа: викликати причину й перевірити наслідки (було: REL1 ● 5 с; тепер: REL1 ● 7 с)",
                       "  Evacuation, ДІЯ 1: Затримка, с: 5 → 7",
                       "scenario 1: Evacuation: запустити сценарій зміненими способами й перевірити його дії",
                       "  Evacuation, ДІЯ 1: Затримка, с: 5 → 7"};
    // The before side uses bare and not nothing, so that both sides go through the reading of a
    // document and only the content of scenarioDoc counts as added.
    QTest::newRow("scenario added") << addPair(bare, body(scenarioDoc))
        << QStringList{"cause 1: ЗОНА 1 «ZONE 1»: Пожежа: викликати причину й перевірити наслідки (було: нічого; тепер: REL1 ● 5 с)",
                       "  Evacuation: додано",
                       "cause 2: ЗОНА 2 «ZONE 2»: Пожежа: викликати причину й перевірити наслідки (було: нічого; тепер: REL1 ● 5 с)",
                       "  Evacuation: додано",
                       "scenario 1: Evacuation: запустити сценарій зміненими способами й перевірити його дії",
                       "  Evacuation: додано"};
    // Zones 1 and 2 switched alike before; after, zone 2 alone differs.
    QTest::newRow("scenario added for one of two zones") << addPair(body(scenarioDoc), body(scenarioAndDoorsFromZone2))
        << QStringList{"cause 2: ЗОНА 2 «ZONE 2»: Пожежа: викликати причину й перевірити наслідки (було: REL1 ● 5 с; тепер: REL1 ●; ● 5 с)",
                       "  Doors: додано",
                       "scenario 2: Doors: запустити сценарій зміненими способами й перевірити його дії",
                       "  Doors: додано"};
    // The change line says only that the code was changed and gives neither value;
    // accessCodesAreNeverShown checks the same for the whole text.
    QTest::newRow("user code") << addPair(nothing, user(2, [](User &u) { u.PASSW = QStringLiteral("98765"); }))
        << QStringList{"user 2: КОРИСТУВАЧ 2: перевірити код доступу, рівень і SMS-оповіщення користувача на приладі",
                       "  КОРИСТУВАЧ 2: Код доступу: змінено"};
    // 5 is 0b101, two set bits, and the expected text names two levels for it.
    QTest::newRow("user level and SMS") << addPair(nothing, user(2, [](User &u) {
                                               u.CHECKSMS = true;
                                               u.NUMPHONE = QStringLiteral("0501234567");
                                               u.IDLEVELINF = 5;
                                           }))
        << QStringList{"user 2: КОРИСТУВАЧ 2: перевірити код доступу, рівень і SMS-оповіщення користувача на приладі",
                       "  КОРИСТУВАЧ 2: Використання SMS-оповіщення: ні → так",
                       "  КОРИСТУВАЧ 2: Телефонний номер: — → \"0501234567\"",
                       "  КОРИСТУВАЧ 2: Рівень інформування: — → Високий, Низький"};
    QTest::newRow("channel") << addPair(body(gsm), body(gsmOtherAddress))
        << QStringList{"channel 1: КАНАЛ 1: надіслати тестове повідомлення",
                       "  КАНАЛ 1: IP-адреса ПЦС: \"10.0.0.1\" → \"10.0.0.2\""};
    // The PIN is reported only as changed, like a user's code, whereas the access points are
    // written out.
    QTest::newRow("communicator") << addPair(bare, body(gsm))
        << QStringList{"channel 1: КАНАЛ 1: надіслати тестове повідомлення",
                       "  КАНАЛ 1: додано",
                       "communicator 0: Комунікатор: надіслати тестове повідомлення",
                       "  Комунікатор: Комунікатор: немає → K-GSM",
                       "  Комунікатор: Режим роботи: BRIX → CID",
                       "  Комунікатор: Об'єктовий номер: (порожньо) → \"1234\"",
                       "  Комунікатор: Точка доступу SIM 1: (порожньо) → \"internet\"",
                       "  Комунікатор: PIN SIM 1: змінено",
                       "  Комунікатор: Точка доступу SIM 2: (порожньо) → \"internet\""};
    // The item is named after the setting, while its change line starts with the group the setting
    // belongs to. The item number is 0, as for the communicator.
    QTest::newRow("general delay") << addPair(nothing, settings([](Settings &s) { s.upTimeDisrep = 20; }))
        << QStringList{"general 0: Затримка виходу \"Несправність\", с: перевірити затримки й режими, які задає налаштування",
                       "  Загальні налаштування: Затримка виходу \"Несправність\", с: 0 → 20"};
    QTest::newRow("module") << addPair(bare, body(module1))
        << QStringList{"module 1: МОДУЛЬ 1: перевірити зв'язок з модулем і його реле",
                       "  МОДУЛЬ 1: додано"};
    // This row and the next check the last zone of the smallest and the largest size used here;
    // the rows above run on the default 8.
    QTest::newRow("4 zones, last zone") << addPair(nothing, zone(4, [](Zone &z) { z.IDTYPEZONE = 0; }), 4)
        << QStringList{"zone 4: ЗОНА 4: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 4: Тип зони: Автоматичні сповіщувачі → Ручні сповіщувачі",
                       "  ЗОНА 4: Верифікація зони: Без верифікації → —"};
    QTest::newRow("16 zones, last zone") << addPair(nothing, zone(16, [](Zone &z) { z.IDTYPEZONE = 0; }), 16)
        << QStringList{"zone 16: ЗОНА 16: перевірити виявлення й верифікацію зони",
                       "  ЗОНА 16: Тип зони: Автоматичні сповіщувачі → Ручні сповіщувачі",
                       "  ЗОНА 16: Верифікація зони: Без верифікації → —"};
}

void RetestListTest::items()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    const RetestList list = listOf(row);
    // Checked first, so that a document that could not be read fails with its own error and not
    // with a long difference between lists.
    QVERIFY2(list.ok, qPrintable(list.error));
    QCOMPARE(itemLines(list), expected);
}

void RetestListTest::nothingTestableSaysSo_data()
{
    QTest::addColumn<int>("row");

    QTest::newRow("zone name") << addPair(nothing, zone(5, [](Zone &z) { z.NAMEZONE = QStringLiteral("Склад"); }));
    // The names differ only by a blank at the end. That still has to count as a change, since the
    // test demands a list of changes that is not empty.
    QTest::newRow("zone name's blank") << addPair(zone(5, [](Zone &z) { z.NAMEZONE = QStringLiteral("Склад"); }),
                                                  zone(5, [](Zone &z) { z.NAMEZONE = QStringLiteral("Склад "); }));
    QTest::newRow("output name") << addPair(nothing, output(4, [](Output &o) { o.NAMEOUTS = QStringLiteral("Хол"); }));
    QTest::newRow("user name") << addPair(nothing, user(1, [](User &u) { u.NAMEUSER = QStringLiteral("Охорона"); }));
    // The name is changed after the import, so the document's connection still finds its scenario
    // by the old name. Every row with ID 1 gets the new one, and the steps stay as they were.
    QTest::newRow("scenario name") << addPair(body(scenarioDoc), [](Configuration &c) {
        importBody(c, scenarioDoc);
        c.mtScenario.editAll([](Scenario &sc) {
            if (sc.ID == 1)
                sc.SNAME = QStringLiteral("Евакуація");
        });
    });
}

void RetestListTest::nothingTestableSaysSo()
{
    QFETCH(int, row);
    const RetestList list = listOf(row);
    QVERIFY2(list.ok, qPrintable(list.error));
    // Without this check two equal documents would pass as well: they give no items either, and
    // the loop below would have nothing to look at.
    QVERIFY(!list.changes.empty());
    QVERIFY(list.items.empty());
    for (const ConfigurationChange &c : list.changes)
        QVERIFY(c.nameOnly);
    // The list was made in Ukrainian, but the headings follow the language given here. value()
    // returns an empty string for a missing line, so a short result fails the comparison instead
    // of reading past the end.
    const QStringList lines = retestLines(list, Language::EN);
    QCOMPARE(lines.value(0), QStringLiteral("What to test after the change:"));
    QCOMPARE(lines.value(1), QStringLiteral("  The changes affect nothing that can be tested at the panel."));
    // The other zones are sampled all the same.
    QCOMPARE(int(list.sample.size()), 1);
}

// The size is a tenth of the uncovered zones, rounded up, at least 1 and at most 50. Eleven zones
// give 1.1 and so 2; 491 give 49.1 and so 50; 501 would give 51 but stop at 50. With no zones left
// the minimum does not apply and the size is 0.
void RetestListTest::sampleSize_data()
{
    QTest::addColumn<int>("uncovered");
    QTest::addColumn<int>("size");

    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ten") << 10 << 1;
    QTest::newRow("eleven") << 11 << 2;
    QTest::newRow("sixteen") << 16 << 2;
    QTest::newRow("a hundred") << 100 << 10;
    QTest::newRow("491") << 491 << 50;
    QTest::newRow("500") << 500 << 50;
    QTest::newRow("501") << 501 << 50;
    QTest::newRow("ten thousand") << 10000 << 50;
}

void RetestListTest::sampleSize()
{
    QFETCH(int, uncovered);
    QFETCH(int, size);
    QCOMPARE(retestSampleSize(uncovered), size);
}

void RetestListTest::sample_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<ZoneHistoryRows>("history"); // zone -> days after the first test; -1: not in it
    QTest::addColumn<int>("uncovered");
    QTest::addColumn<std::vector<int>>("zones");

    // Renaming a zone is a change that makes no item, so all zones in use remain uncovered and
    // open to the sample. Each call registers a new pair.
    const auto nameOnly = [](int size) {
        return addPair(nothing, zone(1, [](Zone &z) { z.NAMEZONE = QStringLiteral("Хол"); }), size);
    };
    // By default zone z was tested on day 10 + z, so zone 1 is the oldest at day 11. An entry in
    // odd replaces that day: any value from 0 to 10 puts the zone ahead of the default ones, and
    // -1 marks it as never tested.
    const auto days = [](int size, std::map<int, int> odd) {
        ZoneHistoryRows h;
        for (int z = 1; z <= size; ++z)
            h[z] = 10 + z;
        for (const auto &[z, d] : odd)
            h[z] = d;
        return h;
    };
    // Without a history the lowest zone numbers are taken. Four and eight zones give a sample of
    // one, sixteen give two.
    QTest::newRow("4 zones, no history") << nameOnly(4) << ZoneHistoryRows{} << 4 << std::vector<int>{1};
    QTest::newRow("8 zones, no history") << nameOnly(8) << ZoneHistoryRows{} << 8 << std::vector<int>{1};
    QTest::newRow("16 zones, no history") << nameOnly(16) << ZoneHistoryRows{} << 16 << std::vector<int>{1, 2};
    // Zones 2 and 3 share day 0, so the lower number decides.
    QTest::newRow("4 zones, two tested longest ago") << nameOnly(4) << days(4, {{2, 0}, {3, 0}}) << 4
                                                     << std::vector<int>{2};
    QTest::newRow("8 zones, the last tested longest ago") << nameOnly(8) << days(8, {{8, 1}}) << 8
                                                          << std::vector<int>{8};
    // A zone never tested goes ahead of the one tested longest ago: 11 first, then 7 from day 0.
    QTest::newRow("16 zones, one never tested") << nameOnly(16) << days(16, {{11, -1}, {7, 0}}) << 16
                                                << std::vector<int>{11, 7};
    // The two zones without a test fill the sample of two in the order of their numbers, so zone 1
    // is left out in spite of its day 0.
    QTest::newRow("16 zones, two never tested") << nameOnly(16) << days(16, {{16, -1}, {9, -1}, {1, 0}}) << 16
                                                << std::vector<int>{9, 16};
    // Zone 1 has an item of its own here. It is no longer counted as uncovered, which leaves 3,
    // and the sample moves on to zone 2.
    QTest::newRow("4 zones, the first tested again") << addPair(nothing, zone(1, [](Zone &z) { z.IDTYPEZONE = 0; }), 4)
                                                     << ZoneHistoryRows{} << 3 << std::vector<int>{2};
    QTest::newRow("4 zones, all tested again") << addPair(nothing, [](Configuration &c) {
        c.mtZone.editAll([](Zone &z) { z.IDTYPEZONE = 0; });
    }, 4) << ZoneHistoryRows{} << 0 << std::vector<int>{};
    // Zone 3 is out of use on both sides. Its day 0 would put it first, yet it is neither sampled
    // nor counted, which leaves 7 zones and makes zone 1 the oldest.
    QTest::newRow("8 zones, one out of use") << addPair(zone(3, [](Zone &z) { z.CHECK = false; }),
                                                        both(zone(3, [](Zone &z) { z.CHECK = false; }),
                                                             zone(1, [](Zone &z) { z.NAMEZONE = QStringLiteral("Хол"); })),
                                                        8)
                                             << days(8, {{3, 0}}) << 7 << std::vector<int>{1};
}

void RetestListTest::sample()
{
    QFETCH(int, row);
    QFETCH(ZoneHistoryRows, history);
    QFETCH(int, uncovered);
    QFETCH(std::vector<int>, zones);
    // A fixed start in UTC keeps the dates the same on every run and in every time zone. Days
    // below 0 are not entered into the history, which is how a zone counts as never tested.
    const QDateTime first(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC);
    ZoneTestHistory h;
    for (const auto &[zone, day] : history)
        if (day >= 0)
            h[zone] = first.addDays(day);
    const RetestList list = listOf(row, h);
    QVERIFY2(list.ok, qPrintable(list.error));
    QCOMPARE(list.uncoveredZones, uncovered);
    QCOMPARE(sampleZones(list), zones);
    for (const RetestItem &i : list.sample) {
        QCOMPARE(i.kind, RetestItem::Kind::Sample);
        // For a zone without a history entry the date has to be a null QDateTime, not some early
        // date.
        QCOMPARE(i.lastTested, h.count(i.number) ? h.at(i.number) : QDateTime());
    }
    const QStringList lines = retestLines(list, Language::EN);
    // An empty sample has a sentence of its own; otherwise the heading gives both the sample size
    // and the number of uncovered zones.
    if (zones.empty())
        QVERIFY(lines.contains(QStringLiteral("Sample: every zone in use is tested above.")));
    else
        QVERIFY2(lines.contains(QStringLiteral("Sample: %1 of the %2 zones in use not tested above (10 %, at least 1, "
                                               "at most 50):")
                                    .arg(zones.size())
                                    .arg(uncovered)),
                 qPrintable(lines.join(u'\n')));
}

// The note is expected when either version has a pause step, so adding one and taking one away
// both count. The first two rows have items to test but no such step.
void RetestListTest::repeatAndPauseAreNamed_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("named");

    QTest::newRow("an output's zones") << addPair(nothing, output(3, [](Output &o) { o.ADDEDZONE = 31; })) << false;
    QTest::newRow("a scenario without such steps") << addPair(body(scenarioDoc), body(scenarioLongerDelay)) << false;
    QTest::newRow("a pause added") << addPair(body(scenarioDoc), body(scenarioWithPause)) << true;
    QTest::newRow("a pause taken away") << addPair(body(scenarioWithPause), body(scenarioDoc)) << true;
}

// What the configuration cannot say is said where it matters.
void RetestListTest::repeatAndPauseAreNamed()
{
    QFETCH(int, row);
    QFETCH(bool, named);
    const RetestList list = listOf(row);
    QVERIFY(!list.items.empty());
    // contains() on a string list looks for a whole line, so the sentence has to stand on a line
    // by itself, without indentation or added words.
    QCOMPARE(retestLines(list, Language::EN)
                 .contains(QStringLiteral("What the panel does at \"Repeat\" and \"Pause\" steps the configuration "
                                          "does not state: test the actions after them in full.")),
             named);
}

void RetestListTest::accessCodesAreNeverShown()
{
    // Both sides set a code that differs from the other, so the search below covers the old value
    // as well as the new one.
    const int row = addPair(user(2, [](User &u) { u.PASSW = QStringLiteral("4711"); }),
                            user(2, [](User &u) { u.PASSW = QStringLiteral("98765"); }));
    const RetestList list = listOf(row);
    QCOMPARE(int(list.items.size()), 1);
    const QString text = retestListText(list, Language::UA);
    // Shows that the change is in the text at all; an empty text would also pass the search for
    // the two codes.
    QVERIFY(text.contains(QStringLiteral("КОРИСТУВАЧ 2: Код доступу: змінено")));
    QVERIFY2(!text.contains(QStringLiteral("4711")) && !text.contains(QStringLiteral("98765")), qPrintable(text));
}

void RetestListTest::unreadableDocumentIsOneLine()
{
    const QByteArray good = documentOf(nothing, 8);
    const QByteArray other = documentOf(nothing, 4);
    // Two kinds of failure are tried: a document cut off in its first tag, and a sound one for 4
    // zones compared with one for 8. Either way the error is the only line of the result.
    for (const QByteArray &bad : {QByteArray("<document"), other}) {
        const RetestList list = retestDocuments(good, bad, Language::EN);
        QVERIFY(!list.ok);
        QVERIFY(!list.error.isEmpty());
        QCOMPARE(retestLines(list, Language::EN), QStringList{list.error});
    }
    // Layout is no change.
    QByteArray spread = good;
    // Puts a line break and blanks between all adjoining tags, so an empty element written as a
    // pair of tags gets them inside as well. None of this may count as a change.
    spread.replace("><", ">\n   <");
    const RetestList same = retestDocuments(good, spread, Language::EN);
    QVERIFY(same.unchanged());
    QCOMPARE(retestLines(same, Language::EN), QStringList{QStringLiteral("No changes: nothing to test.")});
}

void RetestListTest::evidenceFromEventLog()
{
    // Lines of the panel's log in its columns; the names as the panel gives them.
    QByteArray log;
    // The lines cover a zone with two events, another zone with a similar name and an output, so a
    // match that is too loose would bring in the second line.
    for (const char *line : {"12:00:01 01.02.2026  ZONE 5                             Fire alarm",
                             "12:00:09 01.02.2026  ZONE 15                            Fire alarm",
                             "12:01:00 01.02.2026  REL1                               Output on",
                             "12:02:00 01.02.2026  ZONE 5                             Reset"})
        log += QByteArray(line) + '\n';
    const EventLogReadResult read = parseEventLog(log);
    QVERIFY(read.ok);
    // The same edit as in the "output zones" row, so item 0 is zone 5 as a cause and item 1 is
    // output 3.
    const RetestList list = listOf(addPair(nothing, output(3, [](Output &o) { o.ADDEDZONE = 31; })));
    QCOMPARE(int(list.items.size()), 2);
    const RetestItem &cause = list.items[0];
    QCOMPARE(cause.kind, RetestItem::Kind::Cause);
    // Zone 5's own events and those of the outputs its change switches, never zone 15's.
    QCOMPARE(retestEvidence(cause.logNames, read.records),
             (QStringList{"12:00:01 01.02.2026 Fire alarm", "12:01:00 01.02.2026 Output on",
                          "12:02:00 01.02.2026 Reset"}));
    // The output's own item finds the relay's event alone, without those of the zone that switches
    // it.
    QCOMPARE(retestEvidence(list.items[1].logNames, read.records), QStringList{"12:01:00 01.02.2026 Output on"});
    // An item without log names gets no evidence at all, rather than every record.
    QCOMPARE(retestEvidence({}, read.records), QStringList{});
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(RetestListTest)
#include "RetestListTest.moc"
