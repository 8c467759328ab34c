#include "analysis/ConfigurationComparison.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "support/ConfigurationEdits.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace olvec;
using namespace olvec::test;

namespace {

const char scenarioDoc[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">C1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "</connections>";
const char scenarioLongerDelay[] =
    "<scenarios><i id=\"1\"><name>Evacuation</name><stages>"
    "<i id=\"1\"><type>delay</type><delay>7</delay></i>"
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">C1</out><out FPC=\"0\">C2</out></i>"
    "<i id=\"3\"><type>pause</type></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2,3</zones><sc_name>Evacuation</sc_name></i>"
    "<i id=\"2\"><action>MAIN_FT</action><sc_name>Evacuation</sc_name></i>"
    "</connections>";
const char gsmOtherPin[] = "<network><SIM id=\"1\"><APN>internet</APN><PIN>2222</PIN></SIM>"
                           "<SIM id=\"2\"><APN>internet</APN><PIN></PIN></SIM>"
                           "<PCN><active>true</active><test_time pType=\"GPRS\">10</test_time><channels>"
                           "<i id=\"1\"><type>GPRS</type><ip>10.0.0.2</ip><port>5000</port></i>"
                           "<i id=\"2\"><type>PSTN</type><phone>0441234567</phone><tone>on</tone></i>"
                           "</channels></PCN>"
                           "<protocols><i id=\"1\"><type>CID</type><ser_key>1234</ser_key></i></protocols></network>";

struct Case {
    Edit before;
    Edit after;
    Language lang = Language::UA;
};

std::vector<Case> &cases()
{
    static std::vector<Case> list;
    return list;
}

int addCase(Edit before, Edit after, Language lang = Language::UA)
{
    cases().push_back({std::move(before), std::move(after), lang});
    return int(cases().size()) - 1;
}

QByteArray documentOf(const Edit &edit, Language lang, int size = 8)
{
    auto c = newConfiguration(size, lang);
    edit(*c);
    return exportDocument(*c);
}

} // namespace

class ConfigurationComparisonTest : public QObject {
    Q_OBJECT

private slots:
    void changeList_data();
    void changeList();
    void secretsAreNeverShown();
    void roundTripThroughFileChangesNothing();
    void layoutAndOrderAreNoChange();
    void otherModelIsRefused();
    void unreadableDocumentIsOneLine();
    void modelComesFromTheDocuments();
    void editorAgainstPanel();
};

void ConfigurationComparisonTest::changeList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing") << addCase(nothing, nothing) << QStringList{"Змін немає."};
    QTest::newRow("zone out of use") << addCase(nothing, zone(4, [](Zone &z) { z.CHECK = false; }))
                                     << QStringList{"Зони", "  ЗОНА 4: On: так → ні"};
    QTest::newRow("zone type") << addCase(nothing, zone(2, [](Zone &z) { z.IDTYPEZONE = 0; }))
                               << QStringList{"  ЗОНА 2: Тип зони: Автоматичні сповіщувачі → Ручні сповіщувачі",
                                              "  ЗОНА 2: Верифікація зони: Без верифікації → —"};
    QTest::newRow("zone input kind") << addCase(nothing, zone(3, [](Zone &z) {
                                                    z.IDTYPEZONE = 2;
                                                    z.IDINPUT = 5;
                                                }))
                                     << QStringList{"  ЗОНА 3: Тип зони: Автоматичні сповіщувачі → Вхід (Протипожежний клапан)"};
    QTest::newRow("zone verification") << addCase(nothing, zone(1, [](Zone &z) {
                                                      z.IDVER = 1;
                                                      z.CONZONE = 2;
                                                      z.TIMEVER = 7;
                                                  }))
                                       << QStringList{"  ЗОНА 1: Верифікація зони: Без верифікації → Тип А",
                                                      "  ЗОНА 1: Суміжні зони: — → Зона 3",
                                                      "  ЗОНА 1: Час верифікації, хв: — → 7"};
    QTest::newRow("zone name") << addCase(nothing, zone(5, [](Zone &z) { z.NAMEZONE = QStringLiteral("Склад"); }))
                               << QStringList{"  ЗОНА 5: Назва: \"ZONE 5\" → \"Склад\""};
    QTest::newRow("output zones") << addCase(nothing, output(3, [](Output &o) { o.ADDEDZONE = 31; }))
                                  << QStringList{"Виходи", "  ВИХІД 3: Приписані зони: 1,2,3,4 → 1,2,3,4,5"};
    QTest::newRow("output zones emptied") << addCase(nothing, output(4, [](Output &o) { o.ADDEDZONE = 0; }))
                                          << QStringList{"  ВИХІД 4: Приписані зони: 5,6,7,8 → немає"};
    QTest::newRow("output type") << addCase(nothing, output(6, [](Output &o) { o.IDTYPEOUTS = 3; }))
                                 << QStringList{"  ВИХІД 6: Тип виходу: Загальний → Задіяно в сценарії"};
    QTest::newRow("user removed") << addCase(nothing, user(2, [](User &u) { u.VISIBLE = false; }))
                                  << QStringList{"Користувачі", "  КОРИСТУВАЧ 2: видалено"};
    QTest::newRow("user added") << addCase(user(2, [](User &u) { u.VISIBLE = false; }), nothing)
                                << QStringList{"  КОРИСТУВАЧ 2: додано"};
    QTest::newRow("user level") << addCase(nothing, user(2, [](User &u) {
                                               u.CHECKSMS = true;
                                               u.NUMPHONE = QStringLiteral("0501234567");
                                               u.IDLEVELINF = 5;
                                           }))
                                << QStringList{"  КОРИСТУВАЧ 2: Використання SMS-оповіщення: ні → так",
                                               "  КОРИСТУВАЧ 2: Телефонний номер: — → \"0501234567\"",
                                               "  КОРИСТУВАЧ 2: Рівень інформування: — → Високий, Низький"};
    QTest::newRow("scenario added") << addCase(nothing, body(scenarioDoc))
                                    << QStringList{"Сценарії", "  Evacuation: додано"};
    QTest::newRow("scenario removed") << addCase(body(scenarioDoc), nothing)
                                      << QStringList{"  Evacuation: видалено"};
    QTest::newRow("scenario methods and actions")
        << addCase(body(scenarioDoc), body(scenarioLongerDelay))
        << QStringList{"  Evacuation: Спосіб запуску \"Пожежа\": так, зони 1,2 → так, зони 1,2,3",
                       "  Evacuation: Спосіб запуску \"Несправність 220 В\": ні → так",
                       "  Evacuation, ДІЯ 1: Затримка, с: 5 → 7",
                       "  Evacuation, ДІЯ 2: Виходи: C1 → C1, C2",
                       "  Evacuation, ДІЯ 3: додано"};
    QTest::newRow("communicator and channels")
        << addCase(nothing, body(gsm))
        << QStringList{"Комунікатор", "  Комунікатор: Комунікатор: немає → K-GSM",
                       "  Комунікатор: Режим роботи: BRIX → CID", "  КАНАЛ 1: додано"};
    QTest::newRow("channel changed and added")
        << addCase(body(gsm), body(gsmOtherPin))
        << QStringList{"  Комунікатор: PIN SIM 1: змінено", "  КАНАЛ 1: IP-адреса ПЦС: \"10.0.0.1\" → \"10.0.0.2\"",
                       "  КАНАЛ 2: додано"};
    QTest::newRow("module added") << addCase(nothing, body(module1))
                                  << QStringList{"Приписування пристроїв", "  МОДУЛЬ 1: додано"};
    QTest::newRow("module serial")
        << addCase(body(module1), both(body(module1), [](Configuration &c) {
                       editWhere<Device>(c.mtDevice, [](const Device &d) { return d.ID == 1; },
                                         [](Device &d) { d.DEVADDR = QStringLiteral("123-456-789"); });
                   }))
        << QStringList{"  МОДУЛЬ 1: Серійний номер пристрою: \"000-000-001\" → \"123-456-789\""};
    QTest::newRow("event code") << addCase(nothing, [](Configuration &c) {
        editWhere<CidCode>(c.mtCIDCodes, [](const CidCode &k) { return k.NAME == "ZONE_AL"; },
                           [](CidCode &k) { k.ID = QStringLiteral("1111"); });
    }) << QStringList{"Коди Подій (Contact-ID)", "  ZONE_AL: Код: \"1110\" → \"1111\""};
    QTest::newRow("general settings")
        << addCase(nothing, both(settings([](Settings &s) {
                                     s.upTimeDisrep = 20;
                                     s.cbGroundControl = true;
                                 }),
                                 [](Configuration &c) {
                                     editWhere<GenRun>(c.mtGenRun, [](const GenRun &g) { return g.ID == 3; },
                                                       [](GenRun &g) { g.LANGUAGE = 2; });
                                 }))
        << QStringList{"Загальні налаштування",
                       "  Загальні налаштування: Затримка виходу \"Несправність\", с: 0 → 20",
                       "  Загальні налаштування: Мова журналу подій: Українська → English",
                       "  Загальні налаштування: Контроль замикання на землю: ні → так"};
    QTest::newRow("english") << addCase(nothing, zone(4, [](Zone &z) { z.CHECK = false; }), Language::EN)
                             << QStringList{"Zone", "  ZONE 4: On: yes → no", "Changes: 1."};
    QTest::newRow("russian") << addCase(nothing, output(3, [](Output &o) { o.ADDEDZONE = 1; }), Language::RU)
                             << QStringList{"Выходы", "  ВЫХОД 3: Приписанные зоны: 1,2,3,4 → 1"};
}

// Each expected line stands in the list, in the given order.
void ConfigurationComparisonTest::changeList()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    const Case &c = cases()[size_t(row)];
    const QByteArray before = documentOf(c.before, c.lang);
    const QByteArray after = documentOf(c.after, c.lang);
    const ConfigurationComparison cmp = compareDocuments(before, after, c.lang);
    QVERIFY2(cmp.ok, qPrintable(cmp.error));
    const QStringList lines = changeLines(cmp, c.lang);
    int from = 0;
    for (const QString &line : expected) {
        const int at = lines.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, lines.join('\n'))));
        from = at + 1;
    }
    // Swapping the sides swaps the values and turns added into removed.
    const ConfigurationComparison back = compareDocuments(after, before, c.lang);
    QCOMPARE(back.changes.size(), cmp.changes.size());
}

void ConfigurationComparisonTest::secretsAreNeverShown()
{
    const Edit codes = user(1, [](User &u) { u.PASSW = QStringLiteral("8642"); });
    const QByteArray before = documentOf(body(gsm), Language::UA);
    const QByteArray after = documentOf(both(body(gsmOtherPin), codes), Language::UA);
    const ConfigurationComparison cmp = compareDocuments(before, after, Language::UA);
    QVERIFY(cmp.ok);
    const QString text = changeListText(cmp, Language::UA);
    QVERIFY2(text.contains(QStringLiteral("АДМІНІСТРАТОР: Код доступу: змінено")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Комунікатор: PIN SIM 1: змінено")));
    for (const char *secret : {"8642", "1111", "2222"})
        QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    int secrets = 0;
    for (const ConfigurationChange &c : cmp.changes)
        if (c.secret) {
            ++secrets;
            QVERIFY(c.before.isEmpty() && c.after.isEmpty());
        }
    QCOMPARE(secrets, 2);
}

void ConfigurationComparisonTest::roundTripThroughFileChangesNothing()
{
    auto c = newConfiguration(16, Language::UA);
    importBody(*c, scenarioDoc);
    importBody(*c, gsm);
    importBody(*c, module1);
    const QByteArray bytes = exportDocument(*c);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    QVERIFY(writeDocumentFile(path, bytes).ok);
    const DocumentFile f = readDocumentFile(path, Language::UA);
    QVERIFY(f.ok);
    auto back = newConfiguration(16, Language::UA);
    QVERIFY(importDocument(*back, f.bytes, ImportCaller::UserFile).ok);
    const ConfigurationComparison cmp = compareWithEditor(f.bytes, *back);
    QVERIFY2(cmp.same(), qPrintable(changeListText(cmp, Language::UA)));
    QVERIFY(compareWithEditor(bytes, *c).same());
}

// The factory template has another order of sections, comments, a
// standalone declaration and elements the writer leaves out: it holds
// what a new editor holds.
void ConfigurationComparisonTest::layoutAndOrderAreNoChange()
{
    auto c = newConfiguration(8, Language::UA);
    const ConfigurationComparison cmp = compareDocuments(factoryTemplate(), exportDocument(*c), Language::UA);
    QVERIFY2(cmp.same(), qPrintable(changeListText(cmp, Language::UA)));
    QCOMPARE(changeListText(cmp, Language::EN), QStringLiteral("No changes."));
}

void ConfigurationComparisonTest::otherModelIsRefused()
{
    const QByteArray eight = documentOf(nothing, Language::EN, 8);
    const QByteArray sixteen = documentOf(nothing, Language::EN, 16);
    const ConfigurationComparison cmp = compareDocuments(eight, sixteen, Language::EN);
    QVERIFY(!cmp.ok);
    QVERIFY(cmp.changes.empty());
    QVERIFY2(cmp.error.contains(QLatin1String("Olvec-8")) && cmp.error.contains(QLatin1String("Olvec-16")),
             qPrintable(cmp.error));
    QCOMPARE(changeLines(cmp, Language::EN), QStringList{cmp.error});
    // A model named by the caller that a document contradicts.
    QVERIFY(!compareDocuments(eight, eight, Language::EN, 16).ok);
    auto editor = newConfiguration(16, Language::EN);
    QVERIFY(!compareWithEditor(eight, *editor).ok);
}

void ConfigurationComparisonTest::unreadableDocumentIsOneLine()
{
    const QByteArray good = documentOf(nothing, Language::EN);
    const QList<QByteArray> bad{
        "<document ppkp=\"Olvec-8\"><zones>",
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]><document ppkp=\"Olvec-8\">&a;</document>",
        "<other/>",
        "<document ppkp=\"Olvec-8\" ver=\"1\"><connections><i><action>ZONE_AL</action></i></connections></document>",
        "<document ppkp=\"VORNE-99\" ver=\"1\"/>",
    };
    for (const QByteArray &doc : bad) {
        const ConfigurationComparison cmp = compareDocuments(doc, good, Language::EN);
        QVERIFY2(!cmp.ok, doc.constData());
        QVERIFY(!cmp.error.isEmpty());
        QVERIFY2(!cmp.error.contains(QLatin1Char('\n')), qPrintable(cmp.error));
    }
}

void ConfigurationComparisonTest::modelComesFromTheDocuments()
{
    QCOMPARE(modelSizeOfDocument(documentOf(nothing, Language::UA, 4)), 4);
    QCOMPARE(modelSizeOfDocument(documentOf(nothing, Language::UA, 16)), 16);
    QCOMPARE(modelSizeOfDocument("<document ppkp=\"Olvec-5\"/>"), 0);
    // Zone 12 exists only in the 16-zone model.
    const ConfigurationComparison cmp =
        compareDocuments(documentOf(nothing, Language::UA, 16),
                         documentOf(zone(12, [](Zone &z) { z.CHECK = !z.CHECK; }), Language::UA, 16), Language::UA);
    QVERIFY(cmp.ok);
    QCOMPARE(cmp.changes.size(), size_t(1));
    QCOMPARE(cmp.changes.front().record, QStringLiteral("ЗОНА 12"));
}

// The panel's side is the one before: the list says what writing the
// editor's configuration would change.
void ConfigurationComparisonTest::editorAgainstPanel()
{
    const QByteArray panel = documentOf(nothing, Language::UA);
    auto editor = newConfiguration(8, Language::UA);
    zone(4, [](Zone &z) { z.CHECK = false; })(*editor);
    const ConfigurationComparison cmp = compareWithEditor(panel, *editor);
    QVERIFY(cmp.ok);
    QCOMPARE(cmp.changes.size(), size_t(1));
    QCOMPARE(cmp.changes.front().before, QStringLiteral("так"));
    QCOMPARE(cmp.changes.front().after, QStringLiteral("ні"));
}

QTEST_GUILESS_MAIN(ConfigurationComparisonTest)
#include "ConfigurationComparisonTest.moc"
