// Values of a document that the editor's controls could not hold: each is
// brought within the control's range, length and characters, written so by
// the export, and reported; a document within the limits reads as it did.
#include "ImportTestSupport.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/FieldLimits.h"
#include "support/ContactIdDocuments.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTest>

using namespace olvec;
using namespace olvec::test;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Zone 1 automatic with verification type C, so that an output driven by
// it carries a delay.
const QString typeCZone =
    QStringLiteral("<zones><i id=\"1\"><using>on</using><type>general</type><verify Type=\"typeC\" Zone=\"2\"/>"
                   "</i></zones>");

// A scenario with one start method on, so that the export writes it.
QString startedScenario(const QString &name, const QString &stages = {})
{
    return QStringLiteral("<scenarios><i id=\"1\"><name>%1</name>%2</i></scenarios>"
                          "<connections><i id=\"1\"><action>DEV_ON</action><sc_name>%1</sc_name></i></connections>")
        .arg(name, stages);
}

} // namespace

class ImportLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void valueOutsideTheLimits_data();
    void valueOutsideTheLimits();
    void reportInTheInterfaceLanguage_data();
    void reportInTheInterfaceLanguage();
    void documentWithinTheLimitsReadsAsWritten();
    void knownDocumentsNeedNoChange_data();
    void knownDocumentsNeedNoChange();
    void manyChangesAreCounted();
    void valuesBroughtWithin_data();
    void valuesBroughtWithin();
    void contactIdListHoldsThePanelsEvents_data();
    void contactIdListHoldsThePanelsEvents();
};

void ImportLimitsTest::valueOutsideTheLimits_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("path");     // the stored value (probe path)
    QTest::addColumn<QString>("held");     // what the control for it accepts
    QTest::addColumn<QByteArray>("written"); // how the export writes it
    QTest::addColumn<QString>("report");   // the one line that names it

    QTest::newRow("output alarm_delay 99999999")
        << typeCZone + "<outputs><i id=\"3\"><using>on</using><zones>1</zones>"
                       "<delay Type=\"alarm_delay\">99999999</delay></i></outputs>"
        << "mtOuts[3].TIMEOUTS" << "10" << QByteArray("<delay Type=\"alarm_delay\">10</delay>")
        << u("Вихід 3: затримка, хв \"99999999\" → \"10\"");
    QTest::newRow("zone delay -2147483648")
        << "<zones><i id=\"2\"><using>on</using><type>general</type><verify Type=\"typeA\" Zone=\"2\"/>"
           "<delay Type=\"preAlarmTime\">-2147483648</delay></i></zones>"
        << "mtZone[2].TIMEVER" << "5" << QByteArray("<delay Type=\"preAlarmTime\">5</delay>")
        << u("Зона 2: час верифікації, хв \"-2147483648\" → \"5\"");
    QTest::newRow("zone delay above 30")
        << "<zones><i id=\"2\"><using>on</using><type>general</type><verify Type=\"typeB\" Zone=\"3\"/>"
           "<delay Type=\"preAlarmTime\">45</delay></i></zones>"
        << "mtZone[2].TIMEVER" << "30" << QByteArray("<delay Type=\"preAlarmTime\">30</delay>")
        << u("Зона 2: час верифікації, хв \"45\" → \"30\"");
    QTest::newRow("SIM PIN of 2003 characters")
        << "<network><SIM id=\"1\"><APN>internet</APN><PIN>" + QString("1234567890").repeated(200) +
               "123</PIN></SIM><PCN><active>true</active><test_time pType=\"GPRS\">10</test_time></PCN></network>"
        << "settings.edPINSIM1" << "12345678" << QByteArray("<PIN>12345678</PIN>")
        << u("Комунікатор: PIN SIM 1 змінено (значення не показано)");
    QTest::newRow("test interval -99999999999, PSTN")
        << "<network><PCN><active>true</active><test_time pType=\"PSTN\">-99999999999</test_time></PCN></network>"
        << "settings.edTestInterval" << "10" << QByteArray("<test_time pType=\"PSTN\">10</test_time>")
        << u("Комунікатор: інтервал тесту, хв \"-99999999999\" → \"10\"");
    QTest::newRow("test interval -99999999999, GPRS")
        << "<network><PCN><active>true</active><test_time pType=\"GPRS\">-99999999999</test_time></PCN></network>"
        << "settings.edTestInterval" << "1" << QByteArray("<test_time pType=\"GPRS\">1</test_time>")
        << u("Комунікатор: інтервал тесту, хв \"-99999999999\" → \"1\"");
    QTest::newRow("test interval 5 on the telephone line")
        << "<network><PCN><test_time pType=\"PSTN\">5</test_time></PCN></network>"
        << "settings.edTestInterval" << "10" << QByteArray("<test_time pType=\"PSTN\">10</test_time>")
        << u("Комунікатор: інтервал тесту, хв \"5\" → \"10\"");
    QTest::newRow("zone name with a line break")
        << "<zones><i id=\"4\"><using>on</using><name>Hall\nway</name></i></zones>"
        << "mtZone[4].NAMEZONE" << "Hall way" << QByteArray("<name>Hall way</name>")
        << u("Зона 4: назва \"Hall¶way\" → \"Hall way\"");
    QTest::newRow("zone name longer than the field")
        << "<zones><i id=\"1\"><using>on</using><name>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123</name></i></zones>"
        << "mtZone[1].NAMEZONE" << "ABCDEFGHIJKLMNOPQRSTUVWXY" << QByteArray("<name>ABCDEFGHIJKLMNOPQRSTUVWXY</name>")
        << u("Зона 1: назва \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\" → \"ABCDEFGHIJKLMNOPQRSTUVWXY\"");
    QTest::newRow("adjacent zone the model has not got")
        << "<zones><i id=\"3\"><using>on</using><type>general</type><verify Type=\"typeB\" Zone=\"12\"/>"
           "<delay Type=\"preAlarmTime\">5</delay></i></zones>"
        << "mtZone[3].CONZONE" << "2" << QByteArray("<verify Type=\"typeB\" Zone=\"3\"")
        << u("Зона 3: суміжна зона \"12\" → \"3\"");
    QTest::newRow("output name with a tab")
        << QStringLiteral("<outputs><i id=\"4\"><using>off</using><name>Pump\tA</name></i></outputs>")
        << "mtOuts[4].NAMEOUTS" << "Pump A" << QByteArray("<name>Pump A</name>")
        << u("Вихід 4: назва \"Pump·A\" → \"Pump A\"");
    QTest::newRow("zones of an output used in scenarios")
        << QStringLiteral("<outputs><i id=\"4\"><using>on</using><type>scenario</type><zones>1,2</zones></i></outputs>")
        << "mtOuts[4].ADDEDZONE" << "0"
        << QByteArray("<type>scenario</type>\r\n\t\t\t<position>REL2</position>\r\n\t\t</i>")
        << u("Вихід 4: приписані зони (вихід задіяно в сценарії) \"1,2\" → \"\"");
    QTest::newRow("action delay 5000")
        << startedScenario("S", "<stages><i id=\"1\"><type>delay</type><delay>5000</delay></i></stages>")
        << "mtStage[1,1].TIMEDELAY" << "999" << QByteArray("<delay>999</delay>")
        << u("Сценарій 1, дія 1: затримка, с \"5000\" → \"999\"");
    QTest::newRow("action delay 0")
        << startedScenario("S", "<stages><i id=\"1\"><type>delay</type><delay>0</delay></i></stages>")
        << "mtStage[1,1].TIMEDELAY" << "1" << QByteArray("<delay>1</delay>")
        << u("Сценарій 1, дія 1: затримка, с \"0\" → \"1\"");
    QTest::newRow("scenario name with a line break")
        << startedScenario("Fire\r\npump") << "mtScenario[1,3].SNAME" << "Fire pump"
        << QByteArray("<sc_name>Fire pump</sc_name>") << u("Сценарій 1: назва \"Fire¶pump\" → \"Fire pump\"");
    QTest::newRow("fault output delay 250")
        << "<common><delays><FT_output>250</FT_output></delays></common>" << "settings.upTimeDisrep" << "100"
        << QByteArray("<FT_output>100</FT_output>")
        << u("Загальні налаштування: затримка виходу \"Несправність\", с \"250\" → \"100\"");
    QTest::newRow("FIRE output delay beyond any number")
        << "<common><delays><using_delay>on</using_delay><AL_output>123456789012345678901234567890</AL_output>"
           "</delays></common>"
        << "settings.upTimeFire" << "10" << QByteArray("<AL_output>10</AL_output>")
        << u("Загальні налаштування: затримка виходу \"ПОЖЕЖА\", хв \"123456789012345678901234567890\" → \"10\"");
    QTest::newRow("day starts at 25:75")
        << "<common><day_night><using>on</using><day_started>25:75</day_started></day_night></common>"
        << "settings.upTimeDayhour" << "23" << QByteArray("<day_started>23:59</day_started>")
        << u("Загальні налаштування: час \"ДЕНЬ\" \"25:75\" → \"23:59\"");
    QTest::newRow("access code with letters")
        << "<users><i id=\"2\"><using>on</using><password>12ab34</password></i></users>" << "mtUsers[2].PASSW"
        << "1234" << QByteArray("<password>1234</password>")
        << u("Користувач 2: код доступу змінено (значення не показано)");
    QTest::newRow("access code of 12 digits")
        << "<users><i id=\"2\"><using>on</using><password>123456789012</password></i></users>"
        << "mtUsers[2].PASSW" << "1234567890" << QByteArray("<password>1234567890</password>")
        << u("Користувач 2: код доступу змінено (значення не показано)");
    QTest::newRow("user phone with blanks and hyphens")
        << "<users><i id=\"3\"><using>on</using><telephone>+380 44 123-45-67</telephone></i></users>"
        << "mtUsers[3].NUMPHONE" << "+380441234567" << QByteArray("<telephone>+380441234567</telephone>")
        << u("Користувач 3: телефонний номер \"+380 44 123-45-67\" → \"+380441234567\"");
    QTest::newRow("access point of 40 characters")
        << "<network><SIM id=\"2\"><APN>" + QString(40, u'a') +
               "</APN></SIM><PCN><test_time pType=\"GPRS\">10</test_time></PCN></network>"
        << "settings.edAccessPointSIM2" << QString(21, u'a') << "<APN>" + QByteArray(21, 'a') + "</APN>"
        << u("Комунікатор: точка доступу SIM 2 \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\" → "
             "\"aaaaaaaaaaaaaaaaaaaaa\"");
    QTest::newRow("object number with letters")
        << "<network><protocols><i id=\"1\"><type>CID</type><ser_key>12AB</ser_key></i></protocols></network>"
        << "settings.edObjectNum" << "12" << QByteArray("<ser_key>12</ser_key>")
        << u("Комунікатор: об'єктовий номер \"12AB\" → \"12\"");
    QTest::newRow("channel port 99999")
        << "<network><PCN><channels><i id=\"1\"><type>GPRS</type><ip>10.0.0.1</ip><port>99999</port></i>"
           "</channels></PCN></network>"
        << "mtComm[1].GSMPORT" << "65535" << QByteArray("<port>65535</port>")
        << u("Канал 1: порт ПЦС \"99999\" → \"65535\"");
    QTest::newRow("station number with a line break")
        << "<network><PCN><channels><i id=\"1\"><type>PSTN</type><phone>044\n555d66</phone></i></channels>"
           "</PCN></network>"
        << "mtComm[1].PSTNPHONENUM" << "044555D66" << QByteArray("<phone>044555D66</phone>")
        << u("Канал 1: № телефону \"044¶555d66\" → \"044555D66\"");
    QTest::newRow("module serial number beside the mask")
        << "<modules><i id=\"1\"><using>on</using><ID>12345678901</ID></i></modules>" << "mtDevice[1].DEVADDR"
        << "123-456-789" << QByteArray("<ID>123-456-789</ID>")
        << u("Модуль 1: серійний номер \"12345678901\" → \"123-456-789\"");
}

// Each row holds one value outside its control's limits and nothing else
// that needs a change.
void ImportLimitsTest::valueOutsideTheLimits()
{
    QFETCH(QString, body);
    QFETCH(QString, path);
    QFETCH(QString, held);
    QFETCH(QByteArray, written);
    QFETCH(QString, report);
    auto c = defaults();
    const ImportResult r = importDocument(*c, document(body), ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, path).toString(), held);
    const QByteArray doc = exportDocument(*c);
    QVERIFY2(doc.contains(written), doc.constData());
    QCOMPARE(r.changes, QStringList{report});
    QCOMPARE(r.changeCount, 1);

    // Read back, the value needs no change any more.
    auto back = defaults();
    const ImportResult again = importDocument(*back, doc, ImportCaller::UserFile);
    QVERIFY2(again.ok, qPrintable(again.error));
    QCOMPARE(again.changes, QStringList());
    QCOMPARE(probe(*back, path).toString(), held);
}

void ImportLimitsTest::reportInTheInterfaceLanguage_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("UA") << Language::UA
                        << QStringList{u("Вихід 3: затримка, хв \"99999999\" → \"10\""),
                                       u("Сценарій 2, дія 4: затримка, с \"-1\" → \"1\""),
                                       u("Користувач 5: код доступу змінено (значення не показано)")};
    QTest::newRow("RU") << Language::RU
                        << QStringList{u("Выход 3: задержка, мин \"99999999\" → \"10\""),
                                       u("Сценарий 2, действие 4: задержка, с \"-1\" → \"1\""),
                                       u("Пользователь 5: код доступа изменён (значение не показано)")};
    QTest::newRow("EN") << Language::EN
                        << QStringList{u("Output 3: delay, min \"99999999\" → \"10\""),
                                       u("Scenario 2, action 4: delay, s \"-1\" → \"1\""),
                                       u("User 5: access code changed (value not shown)")};
}
// Records and values are named as the interface names them, in document
// order; the program's message puts a heading over the lines.
void ImportLimitsTest::reportInTheInterfaceLanguage()
{
    QFETCH(Language, lang);
    QFETCH(QStringList, lines);
    auto c = defaults(8, lang);
    const ImportResult r = importDocument(
        *c,
        document("<outputs><i id=\"3\"><delay Type=\"alarm_delay\">99999999</delay></i></outputs>"
                 "<scenarios><i id=\"2\"><name>S</name><stages><i id=\"4\"><type>delay</type><delay>-1</delay></i>"
                 "</stages></i></scenarios><users><i id=\"5\"><password>1x</password></i></users>"),
        ImportCaller::Device);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.changes, lines);
    const QStringList message = changedValuesMessage(r, lang).split(u'\n');
    QCOMPARE(message.size(), 4);
    QCOMPARE(message.mid(1), lines);
    QVERIFY(!message[0].isEmpty());
    QVERIFY(!lines.join(u' ').contains(QLatin1String("1x")));
}

// Every value at an edge of its limits, as the program writes it, reads
// back as written and without a report.
void ImportLimitsTest::documentWithinTheLimitsReadsAsWritten()
{
    auto c = newConfiguration(8, Language::UA);
    c->mtZone.editAt(0, [](Zone &z) {
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        z.IDVER = 1;
        z.TIMEVER = limits::verificationTime.max;
        z.NAMEZONE = QString(limits::nameLength, u'Ж');
    });
    c->mtZone.editAt(1, [](Zone &z) {
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        z.IDVER = 2;
        z.TIMEVER = limits::verificationTime.min;
    });
    c->mtZone.editAt(2, [](Zone &z) {
        z.CHECK = true;
        z.IDTYPEZONE = 1;
        z.IDVER = 3;
        z.CONZONE = 0;
    });
    c->mtOuts.editAt(2, [](Output &o) {
        o.CHECK = true;
        o.ADDEDZONE = 0b100;
        o.TIMEOUTS = limits::outputDelay.max;
    });
    // Zone 3 has type C: the outputs it drives carry the mark, as the output section keeps it.
    for (int k = 0; k < 8; ++k)
        c->mtOuts.editAt(k, [](Output &o) { o.CHECKZONEC = o.ADDEDZONE & 0b100; });
    c->mtGenRun.editAt(0, [](GenRun &g) { g.TIMEACTION = true; });
    c->mtGenRun.editAt(1, [](GenRun &g) { g.DEYNIGHT = true; });
    Settings &s = c->settings;
    s.upTimeFire = limits::fireDelay.max;
    s.upTimeAlarmComm = limits::alarmCommDelay.max;
    s.upTimeDisrep = limits::faultDelay.max;
    s.upTiomeNetwork = limits::mainsFailure.min;
    s.upTimeDayhour = limits::hour.max;
    s.upTimeDayMinute = limits::minute.max;
    s.cbTypeCommunicator = 1;
    s.edTestInterval = QString::number(limits::testIntervalMax);
    s.edAccessPointSIM1 = QString(limits::accessPointLength, u'x');
    s.edPINSIM1 = QStringLiteral("12345678");
    s.edObjectNum = QStringLiteral("0042");
    s.edHiddenNum = QStringLiteral("9999");
    c->mtUsers.editAt(1, [](User &u) {
        u.VISIBLE = true;
        u.CHECK = true;
        u.PASSW = QStringLiteral("0123456789");
        u.CHECKSMS = true;
        u.NUMPHONE = QStringLiteral("+38044123456789");
    });
    c->mtComm.editAt(0, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = 1;
        ch.GSMIPADDR = QStringLiteral("192.168.001.010");
        ch.GSMPORT = QString::number(limits::portMax);
    });
    c->mtComm.editAt(1, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.IDTYPECAN = 2;
        ch.PSTNPHONENUM = QStringLiteral("+380D44555666");
    });
    c->mtDevice.editAt(0, [](Device &d) {
        d.VISIBLE = true;
        d.DEVADDR = QStringLiteral("012-345-678");
    });
    c->mtScenario.editAll([](Scenario &sc) {
        if (sc.ID == 1) {
            sc.VISIBLE = true;
            sc.SNAME = QString(limits::nameLength, u'S');
            sc.CHECK = sc.IDACTION == 3;
        }
    });
    for (int id = 1; id <= 2; ++id) {
        Stage st;
        st.ID = id;
        st.IDSCENARIO = 1;
        st.VISIBLE = true;
        st.TIMEDELAY = id == 1 ? limits::actionDelay.min : limits::actionDelay.max;
        c->mtStage.append(st);
    }

    const QByteArray doc = exportDocument(*c);
    auto b = newConfiguration(8, Language::UA);
    const ImportResult r = importDocument(*b, doc, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.changes, QStringList());
    QCOMPARE(r.changeCount, 0);
    QCOMPARE(changedValuesMessage(r, Language::UA), QString());

    QCOMPARE(b->mtZone.at(0).NAMEZONE.str(), QString(limits::nameLength, u'Ж'));
    QCOMPARE(b->mtZone.at(0).TIMEVER, limits::verificationTime.max);
    QCOMPARE(b->mtZone.at(1).TIMEVER, limits::verificationTime.min);
    QCOMPARE(b->mtOuts.at(2).TIMEOUTS, limits::outputDelay.max);
    const Settings &t = b->settings;
    QCOMPARE(t.upTimeFire, s.upTimeFire);
    QCOMPARE(t.upTimeAlarmComm, s.upTimeAlarmComm);
    QCOMPARE(t.upTimeDisrep, s.upTimeDisrep);
    QCOMPARE(t.upTiomeNetwork, s.upTiomeNetwork);
    QCOMPARE(t.upTimeDayhour, s.upTimeDayhour);
    QCOMPARE(t.upTimeDayMinute, s.upTimeDayMinute);
    QCOMPARE(t.edTestInterval, s.edTestInterval);
    QCOMPARE(t.edAccessPointSIM1, s.edAccessPointSIM1);
    QCOMPARE(t.edPINSIM1, s.edPINSIM1);
    QCOMPARE(t.edObjectNum, s.edObjectNum);
    QCOMPARE(t.edHiddenNum, s.edHiddenNum);
    QCOMPARE(b->mtUsers.at(1).PASSW, c->mtUsers.at(1).PASSW);
    QCOMPARE(b->mtUsers.at(1).NUMPHONE, c->mtUsers.at(1).NUMPHONE);
    QCOMPARE(b->mtComm.at(0).GSMIPADDR, c->mtComm.at(0).GSMIPADDR);
    QCOMPARE(b->mtComm.at(0).GSMPORT, c->mtComm.at(0).GSMPORT);
    QCOMPARE(b->mtComm.at(1).PSTNPHONENUM, c->mtComm.at(1).PSTNPHONENUM);
    QCOMPARE(b->mtDevice.at(0).DEVADDR, c->mtDevice.at(0).DEVADDR);
    QCOMPARE(probe(*b, "mtScenario[1,3].SNAME").toString(), QString(limits::nameLength, u'S'));
    QCOMPARE(probe(*b, "mtStage[1,1].TIMEDELAY").toInt(), limits::actionDelay.min);
    QCOMPARE(probe(*b, "mtStage[2,1].TIMEDELAY").toInt(), limits::actionDelay.max);
    // And the program writes the same document again.
    QCOMPARE(exportDocument(*b), doc);
}

void ImportLimitsTest::knownDocumentsNeedNoChange_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("doc");
    for (int size : {4, 8, 16})
        QTest::addRow("factory template, %d zones", size) << size << factoryTemplate();
    for (const char *name : {"cyrillic_names.xml", "five_connections.xml", "modules_before_scenarios.xml",
                             "new-16.xml", "new-4.xml", "new-8.xml", "scenarios_before_modules.xml"})
        QTest::newRow(name) << 8 << test::bytesOf(QStringLiteral(OLVEC_TEST_DATA "/") + QLatin1String(name));
}
void ImportLimitsTest::knownDocumentsNeedNoChange()
{
    QFETCH(int, size);
    QFETCH(QByteArray, doc);
    QVERIFY(!doc.isEmpty());
    auto c = defaults(size);
    const ImportResult r = importDocument(*c, doc, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.changes, QStringList());
    QCOMPARE(r.changeCount, 0);
}

// A document can hold far more wrong values than a message can show: the
// lines kept are bounded, the count is not, and the message shows the first
// lines and how many more there are.
void ImportLimitsTest::manyChangesAreCounted()
{
    const int entries = maxListedChanges + 5;
    const QString entry = QStringLiteral("<i id=\"1\"><delay Type=\"preAlarmTime\">99</delay></i>");
    auto c = defaults();
    const ImportResult r =
        importDocument(*c, document("<zones>" + entry.repeated(entries) + "</zones>"), ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.changeCount, entries);
    QCOMPARE(r.changes.size(), maxListedChanges);
    QCOMPARE(r.changes.first(), u("Зона 1: час верифікації, хв \"99\" → \"30\""));

    const QStringList lines = changedValueLines(r, Language::EN);
    QCOMPARE(lines.size(), maxListedChanges + 1);
    QCOMPARE(lines.last(), QStringLiteral("... and 5 more."));

    const QStringList message = changedValuesMessage(r, Language::EN).split(u'\n');
    QCOMPARE(message.first(), QStringLiteral("Some values of the document were outside the limits the editor "
                                             "accepts and were changed:"));
    QCOMPARE(message.last(), QStringLiteral("... and %1 more.").arg(entries - (message.size() - 2)));
    QVERIFY(message.size() < 30);

    // A long value is shown cut, on one line.
    auto d = defaults();
    const ImportResult longName =
        importDocument(*d, document("<zones><i id=\"1\"><name>" + QString(5000, u'n') + "</name></i></zones>"),
                       ImportCaller::UserFile);
    QCOMPARE(longName.changes,
             QStringList{u("Зона 1: назва \"") + QString(40, u'n') + u("...\" → \"") + QString(25, u'n') + u("\"")});
}

void ImportLimitsTest::valuesBroughtWithin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("held");
    using K = limits::TextKind;
    QTest::newRow("plain: breaks and tabs become blanks") << "a\r\nb\tc\u2028d" << int(K::Plain) << 25 << "a  b c d";
    QTest::newRow("plain: cut in characters") << u("ЖЖЖ\U0001F525ЖЖ") << int(K::Plain) << 4 << u("ЖЖЖ\U0001F525");
    QTest::newRow("digits only") << u("1 2-3٤4") << int(K::Digits) << 8 << "1234";
    QTest::newRow("phone: plus only in front") << "++38+0" << int(K::Phone) << 15 << "+380";
    QTest::newRow("phone: no pause mark") << "044D1" << int(K::Phone) << 15 << "0441";
    QTest::newRow("station phone: pause in capitals") << "044d1D" << int(K::StationPhone) << 13 << "044D1D";
    QTest::newRow("address: digits and dots") << "10.0.0.1:80" << int(K::Address) << 15 << "10.0.0.180";
}
void ImportLimitsTest::valuesBroughtWithin()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, length);
    QFETCH(QString, held);
    QCOMPARE(limits::textWithin(text, limits::TextKind(kind), length), held);
    // What is within stays as it is.
    QCOMPARE(limits::textWithin(held, limits::TextKind(kind), length), held);
}

void ImportLimitsTest::contactIdListHoldsThePanelsEvents_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QByteArray>("written"); // what the export writes after reading it
    QTest::addColumn<int>("changes");        // events left out, each reported
    QTest::addColumn<QString>("firstChange");

    const QByteArray factory = exportDocument(*test::contactIdConfiguration());
    const auto later = [](QByteArray d) { return d.replace("</CID_codes>", "<i id=\"ZONE_AL\">1999</i></CID_codes>"); };
    QByteArray laterWritten = factory;
    laterWritten.replace("<i id=\"ZONE_AL\">1110</i>", "<i id=\"ZONE_AL\">1999</i>");
    QTest::newRow("66, the factory list") << test::contactIdDocument(66) << factory << 0 << QString();
    QTest::newRow("67, an event the panel has not got")
        << test::contactIdDocument(67) << factory << 1
        << u("Коди подій: події \"EVENT_67\" у приладу немає, її пропущено");
    QTest::newRow("67, an event again with another code")
        << later(test::contactIdDocument(66)) << laterWritten << 0 << QString();
    QTest::newRow("130,000") << test::contactIdDocument(130000) << factory << (130000 - 66 + 1) / 2
                             << u("Коди подій: події \"EVENT_67\" у приладу немає, її пропущено");
    // Within the read limit, written out with indentation past it before.
    const QByteArray full = test::contactIdDocument(560000);
    QTest::newRow("560,000, near the read limit") << full << factory << (560000 - 66 + 1) / 2
                                                  << u("Коди подій: події \"EVENT_67\" у приладу немає, її пропущено");
}

// One record per event of the panel, in the document's order: an event it
// has not got is left out and reported, a second entry of an event gives
// its code. What is written is read again, whatever the document held.
void ImportLimitsTest::contactIdListHoldsThePanelsEvents()
{
    QFETCH(QByteArray, doc);
    QFETCH(QByteArray, written);
    QFETCH(int, changes);
    QFETCH(QString, firstChange);
    QVERIFY(doc.size() <= maxDocumentSize);
    auto c = defaults();
    const ImportResult r = importDocument(*c, doc, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtCIDCodes.size(), int(texts::cidCodes.size()));
    for (int k = 0; k < c->mtCIDCodes.size(); ++k)
        QCOMPARE(c->mtCIDCodes.at(k).NAME.str(), QString::fromLatin1(texts::cidCodes[size_t(k)].name));
    QCOMPARE(r.changeCount, changes);
    QCOMPARE(r.changes.value(0), firstChange);

    const QByteArray out = exportDocument(*c);
    QCOMPARE(out.size(), written.size());
    QCOMPARE(out, written);
    auto again = defaults();
    QVERIFY(importDocument(*again, out, ImportCaller::UserFile).ok);
}

QTEST_GUILESS_MAIN(ImportLimitsTest)
#include "ImportLimitsTest.moc"
