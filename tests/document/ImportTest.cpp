#include "ImportTestSupport.h"

#include "document/Importer.h"
#include "model/ModelTexts.h"
#include "model/Summary.h"
#include "model/ZoneList.h"

#include <QTest>

#include <array>

using namespace olvec;
using namespace olvec::test;

Q_DECLARE_METATYPE(olvec::ImportCaller)
Q_DECLARE_METATYPE(olvec::Language)

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

QString dataFile(const char *name)
{
    return QStringLiteral(OLVEC_TEST_DATA "/") + QLatin1String(name);
}

ImportResult importText(Configuration &c, const QString &body, ImportCaller caller = ImportCaller::UserFile)
{
    return importDocument(c, document(body), caller);
}

// A scenario `id` named `name` whose action 1 is `stage`.
QString scenarioWithStage(const QString &stage, int id = 1, const QString &name = QStringLiteral("S"))
{
    return QStringLiteral("<scenarios><i id=\"%1\"><name>%2</name><stages><i id=\"1\">%3</i></stages></i></scenarios>")
        .arg(id)
        .arg(name, stage);
}

QString connection(const QString &inner, int id = 1)
{
    return QStringLiteral("<i id=\"%1\">%2</i>").arg(id).arg(inner);
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT
private slots:
    // One stored value after importing a small document over the defaults.
    void elementEffects_data();
    void elementEffects();

    void documentWithOnlyZones();
    void unlistedUsersHidden_data();
    void unlistedUsersHidden();
    void callerWording_data();
    void callerWording();
    void moduleRelaysNamedByActions_data();
    void moduleRelaysNamedByActions();
    void startMethodCount();
    void moreThan32Connections();
    void emptySections();
    void unlistedChannelsAndModuleOutputsStay();
    void crossReferencesFollowTheDocument();
    void crossReferencesOnFourZones();
    void rememberedSerialsFromModules();
    void progressAdvancesPerEntry();
    void progressStopsAt100();
    void loadingFlagAndViews();
    void conversionErrorKeepsEarlierChanges();
    void encodings_data();
    void encodings();
    void summariesRebuilt_data();
    void summariesRebuilt();
    void documentIdentity();
    void peekedIdentity_data();
    void peekedIdentity();
    void parsedOnceReadsAsTheBytes_data();
    void parsedOnceReadsAsTheBytes();
};

void ImportTest::elementEffects_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, int size, const QString &body, const char *path, const QString &expected) {
        QTest::newRow(name) << size << body << QString::fromLatin1(path) << expected;
    };

    // ---- zones ----
    const QString twice = QStringLiteral(
        "<zones><i id=\"2\"><using>off</using><name>A</name></i><i id=\"2\"><name>B</name></i></zones>");
    row("same id twice: later name wins", 8, twice, "mtZone[2].NAMEZONE", "B");
    row("same id twice: earlier field stays", 8, twice, "mtZone[2].CHECK", "false");
    const QString noneEmpty = QStringLiteral(
        "<zones><i id=\"3\"><verify Type=\"typeB\" Zone=\"6\"/><verify Type=\"none\" Zone=\"\"/></i></zones>");
    row("verify none, Zone empty: no verification", 8, noneEmpty, "mtZone[3].IDVER", "0");
    row("verify none, Zone empty: adjacent is itself", 8, noneEmpty, "mtZone[3].CONZONE", "2");
    const QString noType = QStringLiteral(
        "<zones><i id=\"3\"><verify Type=\"typeA\" Zone=\"2\"/><verify Zone=\"4\"/></i></zones>");
    row("verify without Type keeps the type", 8, noType, "mtZone[3].IDVER", "1");
    row("verify without Type still sets the adjacent zone", 8, noType, "mtZone[3].CONZONE", "3");
    row("unknown verification word is none", 8,
        "<zones><i id=\"3\"><verify Type=\"typeC\"/><verify Type=\"TypeB\"/></i></zones>", "mtZone[3].IDVER", "0");
    row("non-numeric adjacent zone is the zone itself", 8,
        "<zones><i id=\"3\"><verify Type=\"typeB\" Zone=\"6\"/><verify Type=\"typeB\" Zone=\"x\"/></i></zones>",
        "mtZone[3].CONZONE", "2");
    row("adjacent zone outside the model is the zone itself", 8,
        "<zones><i id=\"3\"><verify Type=\"typeB\" Zone=\"12\"/></i></zones>", "mtZone[3].CONZONE", "2");
    row("adjacent zone is the last zone of 4", 4,
        "<zones><i id=\"1\"><verify Type=\"typeB\" Zone=\"4\"/></i></zones>", "mtZone[1].CONZONE", "3");
    row("adjacent zone is the last zone of 8", 8,
        "<zones><i id=\"1\"><verify Type=\"typeB\" Zone=\"8\"/></i></zones>", "mtZone[1].CONZONE", "7");
    row("adjacent zone is the last zone of 16", 16,
        "<zones><i id=\"1\"><verify Type=\"typeB\" Zone=\"16\"/></i></zones>", "mtZone[1].CONZONE", "15");
    row("type B link marks the adjacent zone", 8,
        "<zones><i id=\"3\"><type>general</type><verify Type=\"typeB\" Zone=\"5\"/></i></zones>",
        "mtZone[5].BUSYZONE", "4");
    row("type B link to the last zone marks it", 8,
        "<zones><i id=\"3\"><type>general</type><verify Type=\"typeB\" Zone=\"8\"/></i></zones>",
        "mtZone[8].BUSYZONE", "4");
    row("type A link leaves no mark", 8,
        "<zones><i id=\"3\"><type>general</type><verify Type=\"typeA\" Zone=\"5\"/></i></zones>",
        "mtZone[5].BUSYZONE", "0");
    row("type C link leaves no mark", 8,
        "<zones><i id=\"3\"><type>general</type><verify Type=\"typeC\" Zone=\"5\"/></i></zones>",
        "mtZone[5].BUSYZONE", "0");
    row("adjacent zone 12 on 16 zones", 16,
        "<zones><i id=\"3\"><verify Type=\"typeB\" Zone=\"12\"/></i></zones>", "mtZone[3].CONZONE", "11");
    row("input kind word: technical input", 8, "<zones><i id=\"1\"><type>fvalve</type></i></zones>",
        "mtZone[1].IDTYPEZONE", "2");
    row("input kind word: its kind", 8, "<zones><i id=\"1\"><type>fvalve</type></i></zones>",
        "mtZone[1].IDINPUT", "5");
    row("unknown zone type word changes nothing", 8,
        "<zones><i id=\"8\"><type>general</type><type>Manual</type></i></zones>", "mtZone[8].IDTYPEZONE", "1");
    row("pre-alarm time needs its Type", 8,
        "<zones><i id=\"1\"><delay Type=\"preAlarmTime\">12</delay><delay>20</delay></i></zones>",
        "mtZone[1].TIMEVER", "12");
    // Not a number reads as 0, which the verification time's range holds at 5.
    row("pre-alarm time not a number is held at 5", 8,
        "<zones><i id=\"1\"><delay Type=\"preAlarmTime\">abc</delay></i></zones>", "mtZone[1].TIMEVER", "5");
    row("using other than on is off", 8, "<zones><i id=\"1\"><using>ON</using></i></zones>", "mtZone[1].CHECK",
        "false");
    row("zone 5 on the 4-zone model is skipped", 4,
        "<zones><i id=\"5\"><name>X</name></i><i id=\"4\"><name>Y</name></i></zones>", "mtZone[4].NAMEZONE", "Y");
    row("zone without id is skipped", 8, "<zones><i><name>X</name></i></zones>", "mtZone[1].NAMEZONE",
        u("ЗОНА 1 "));
    row("comments between entries are skipped", 8,
        "<zones><!-- note --><i id=\"1\"><!-- a --><name>X</name></i></zones>", "mtZone[1].NAMEZONE", "X");
    row("zone name cut to 25 characters", 8,
        "<zones><i id=\"1\"><name>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123</name></i></zones>", "mtZone[1].NAMEZONE",
        "ABCDEFGHIJKLMNOPQRSTUVWXY");

    // ---- outputs ----
    row("zone list 1,,3,", 8, "<outputs><i id=\"5\"><zones>1,,3,</zones></i></outputs>", "mtOuts[5].ADDEDZONE",
        "5");
    row("zone 12 ignored on 8 zones", 8, "<outputs><i id=\"5\"><zones>1,12</zones></i></outputs>",
        "mtOuts[5].ADDEDZONE", "1");
    row("zone 12 kept on 16 zones", 16, "<outputs><i id=\"5\"><zones>1,12</zones></i></outputs>",
        "mtOuts[5].ADDEDZONE", "2049");
    row("zones replace the assignment", 8, "<outputs><i id=\"1\"><zones>2</zones></i></outputs>",
        "mtOuts[1].ADDEDZONE", "2");
    row("output 1 position is S1 whatever the text", 8,
        "<outputs><i id=\"1\"><position>SIR1</position></i></outputs>", "mtOuts[1].NAME", "S1");
    row("output 2 position is S2 whatever the text", 8,
        "<outputs><i id=\"2\"><position>REL7</position></i></outputs>", "mtOuts[2].NAME", "S2");
    row("output 3 position is the text", 8, "<outputs><i id=\"3\"><position>XYZ</position></i></outputs>",
        "mtOuts[3].NAME", "XYZ");
    row("unknown output type is general", 8, "<outputs><i id=\"1\"><type>horn</type></i></outputs>",
        "mtOuts[1].IDTYPEOUTS", "0");
    row("output delay with alarm_delay", 8,
        "<outputs><i id=\"3\"><delay Type=\"alarm_delay\">3</delay><delay Type=\"x\">4</delay></i></outputs>",
        "mtOuts[3].TIMEOUTS", "3");
    row("output 9 is not an on-board output", 8,
        "<modules><i id=\"1\"/></modules><outputs><i id=\"9\"><name>X</name></i></outputs>",
        "mtOuts[9].NAMEOUTS", u("ВИХІД 9 (ВИХІД 1)"));
    row("summary keeps the zone list as written", 8, "<outputs><i id=\"5\"><zones>1,,3,</zones></i></outputs>",
        "mtOuts[5].OUTSINFO", u("C1\r\n Загальний, Затримка 0 хв., Приписані зони 1,,3,"));

    // ---- common ----
    row("time without colon: hour 0", 8, "<common><day_night><day_started>7</day_started></day_night></common>",
        "settings.upTimeDayhour", "0");
    row("time without colon: minutes", 8, "<common><day_night><day_started>7</day_started></day_night></common>",
        "settings.upTimeDayMinute", "7");
    row("night time HH:MM", 8, "<common><day_night><night_started>21:05</night_started></day_night></common>",
        "settings.upTimeNightHour", "21");
    row("hour above 23 held at 23", 8, "<common><day_night><day_started>25:75</day_started></day_night></common>",
        "settings.upTimeDayhour", "23");
    row("minute above 59 held at 59", 8,
        "<common><day_night><day_started>25:75</day_started></day_night></common>", "settings.upTimeDayMinute",
        "59");
    // The day/night entry keeps a copy of the times read.
    const QString times = QStringLiteral(
        "<common><day_night><using>on</using><day_started>07:05</day_started>"
        "<night_started>22:30</night_started></day_night></common>");
    row("day hour in the day/night entry", 8, times, "mtGenRun[2].DAYHOUR", "7");
    row("day minute in the day/night entry", 8, times, "mtGenRun[2].DAYMINUTE", "5");
    row("night hour in the day/night entry", 8, times, "mtGenRun[2].NIGHTHOUR", "22");
    row("night minute in the day/night entry", 8, times, "mtGenRun[2].NIGHTMINUTE", "30");
    row("time held at 23:59 in the day/night entry", 8,
        "<common><day_night><day_started>25:75</day_started></day_night></common>", "mtGenRun[2].DAYMINUTE", "59");
    row("mains fault time above 10 held at 10", 8, "<common><delays><MAIN_fault>25</MAIN_fault></delays></common>",
        "settings.upTiomeNetwork", "10");
    row("fault output delay above 100 held at 100", 8,
        "<common><delays><FT_output>250</FT_output></delays></common>", "settings.upTimeDisrep", "100");
    row("delay not a number is 0", 8,
        "<common><delays><AL_output>4</AL_output><AL_output>x</AL_output></delays></common>",
        "settings.upTimeFire", "0");
    row("use of delays", 8, "<common><delays><using_delay>on</using_delay></delays></common>",
        "mtGenRun[1].TIMEACTION", "true");
    row("day/night summary", 8, "<common><day_night><using>on</using></day_night></common>",
        "mtGenRun[2].GENRUNINFO", u("РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений"));
    row("unknown log language keeps it", 8, "<common><language>EN</language><language>DE</language></common>",
        "mtGenRun[3].LANGUAGE", "2");
    row("log language summary", 8, "<common><language>EN</language></common>", "mtGenRun[3].GENRUNINFO",
        u("МОВА\r\nEnglish"));
    row("earth fault supervision", 8, "<common><earth_con>on</earth_con></common>", "settings.cbGroundControl",
        "true");
    row("siren re-activation other than on is off", 8, "<common><always_alarm>yes</always_alarm></common>",
        "settings.cbNotifNewFires", "false");

    // ---- scenarios and actions ----
    row("scenario name on all twelve records", 8, "<scenarios><i id=\"3\"><name>Pump</name></i></scenarios>",
        "mtScenario[3,11].SNAME", "Pump");
    row("named scenario is visible", 8, "<scenarios><i id=\"3\"><name>Pump</name></i></scenarios>",
        "mtScenario[3,0].VISIBLE", "true");
    row("scenario 33 is skipped", 8, "<scenarios><i id=\"33\"><name>Pump</name></i></scenarios>",
        "mtScenario[32,0].SNAME", u("СЦЕНАРІЙ 32"));
    row("out FPC C2 is output 6", 8, scenarioWithStage("<type>turn_on</type><out FPC=\"0\">C2</out>"),
        "mtStage[1,1].NUMOUTS", QString::number(1 << 6));
    row("out FPC SIR1 sets nothing", 8, scenarioWithStage("<type>turn_on</type><out FPC=\"0\">SIR1</out>"),
        "mtStage[1,1].NUMOUTS", "0");
    row("out FPC REL0 is output 1", 8, scenarioWithStage("<type>turn_on</type><out FPC=\"\">REL0</out>"),
        "mtStage[1,1].NUMOUTS", QString::number(1 << 1));
    row("out FPC REL1 is output 3", 8, scenarioWithStage("<type>turn_on</type><out FPC=\"0\">REL1</out>"),
        "mtStage[1,1].NUMOUTS", QString::number(1 << 3));
    row("relay 3 of module 2 is output 19", 8,
        scenarioWithStage("<type>turn_on</type><out KAVEN8=\"2\">REL3</out>"), "mtStage[1,1].NUMOUTS",
        QString::number(1 << 19));
    row("relay 8 of module 1 is output 16", 8,
        scenarioWithStage("<type>turn_on</type><out KAVEN8=\"1\">REL8</out>"), "mtStage[1,1].NUMOUTS",
        QString::number(1 << 16));
    row("relay 8 of module 2 is output 24", 8,
        scenarioWithStage("<type>turn_on</type><out KAVEN8=\"2\">REL8</out>"), "mtStage[1,1].NUMOUTS",
        QString::number(1 << 24));
    row("module 3 relays ignored", 8, scenarioWithStage("<type>turn_on</type><out KAVEN8=\"3\">REL1</out>"),
        "mtStage[1,1].NUMOUTS", "0");
    row("relay 9 ignored", 8, scenarioWithStage("<type>turn_on</type><out KAVEN8=\"1\">REL9</out>"),
        "mtStage[1,1].NUMOUTS", "0");
    row("out without a form ignored", 8, scenarioWithStage("<type>turn_on</type><out>C2</out>"),
        "mtStage[1,1].NUMOUTS", "0");
    row("switch action summary names its on-board output", 8,
        scenarioWithStage("<type>turn_on</type><out FPC=\"0\">C2</out>"), "mtStage[1,1].STAGEINFO",
        u("ДІЯ 1\r\n Активація виходу C2"));
    row("delay action summary", 8, scenarioWithStage("<type>delay</type><delay>15</delay>"),
        "mtStage[1,1].STAGEINFO", u("ДІЯ 1\r\n Затримка 15 c"));
    row("action without type stays hidden", 8, scenarioWithStage("<delay>5</delay>"), "mtStage[1,1].VISIBLE",
        "false");
    row("unknown action kind is a visible delay", 8, scenarioWithStage("<type>blink</type>"),
        "mtStage[1,1].VISIBLE", "true");
    row("action defaults for the others", 8, scenarioWithStage("<type>pause</type>"), "mtStage[32,1].TIMEDELAY",
        "1");

    // ---- connections ----
    const QString named = QStringLiteral("<scenarios><i id=\"1\"><name>S</name></i></scenarios>");
    row("missing action is input open circuit", 8,
        named + "<connections>" + connection("<zones>2</zones><sc_name>S</sc_name>") + "</connections>",
        "mtScenario[1,10].CHECK", "true");
    row("missing action keeps its zones", 8,
        named + "<connections>" + connection("<zones>2</zones><sc_name>S</sc_name>") + "</connections>",
        "mtScenario[1,10].NUMZONES", "2");
    row("action after sc_name is not used", 8,
        named + "<connections>" + connection("<sc_name>S</sc_name><action>ZONE_AL</action>") + "</connections>",
        "mtScenario[1,0].CHECK", "false");
    row("unknown action word keeps condition 10", 8,
        named + "<connections>" + connection("<action>zone_al</action><sc_name>S</sc_name>") + "</connections>",
        "mtScenario[1,10].CHECK", "true");
    row("connection summary keeps the zone list as written", 8,
        named + "<connections>" + connection("<action>ZONE_AL</action><zones>1,,3</zones><sc_name>S</sc_name>") +
            "</connections>",
        "mtScenario[1,0].SCENARINFO", u("S\r\nПожежа Зони 1,,3"));
    row("zone 12 of a connection ignored on 8 zones", 8,
        named + "<connections>" + connection("<action>ZONE_AL</action><zones>12,1</zones><sc_name>S</sc_name>") +
            "</connections>",
        "mtScenario[1,0].NUMZONES", "1");
    row("unknown scenario name changes nothing", 8,
        named + "<connections>" + connection("<action>ZONE_AL</action><sc_name>T</sc_name>") + "</connections>",
        "startMethodCount", "0");
    row("connection number only has to name a scenario", 8,
        named + "<connections>" + connection("<action>DEV_ON</action><sc_name>S</sc_name>", 7) + "</connections>",
        "mtScenario[1,3].CHECK", "true");
    row("connection 33 is ignored", 8,
        named + "<connections>" + connection("<action>DEV_ON</action><sc_name>S</sc_name>", 33) + "</connections>",
        "mtScenario[1,3].CHECK", "false");
    row("connections before scenarios are lost", 8,
        "<connections>" + connection("<action>DEV_ON</action><sc_name>S</sc_name>") + "</connections>" + named,
        "mtScenario[1,3].CHECK", "false");
    row("comment inside connections is skipped", 8,
        named + "<connections><!-- c -->" + connection("<action>DEV_ON</action><sc_name>S</sc_name>") +
            "</connections>",
        "mtScenario[1,3].CHECK", "true");
    row("comment inside stages is skipped", 8,
        "<scenarios><i id=\"1\"><name>S</name><stages><!-- c --><i id=\"2\"><type>pause</type></i></stages>"
        "</i></scenarios>",
        "mtStage[2,1].IDPARAM", "4");
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    row("long scenario name still connects", 8,
        "<scenarios><i id=\"2\"><name>" + longName + "</name></i></scenarios><connections>" +
            connection("<action>DEV_ON</action><sc_name>" + longName + "</sc_name>") + "</connections>",
        "mtScenario[2,3].CHECK", "true");

    // ---- users ----
    row("SMS levels without final comma", 8,
        "<users><i id=\"3\"><using>on</using><SMS_informer>high,low</SMS_informer></i></users>",
        "mtUsers[3].IDLEVELINF", "5");
    row("unknown level words ignored", 8, "<users><i id=\"3\"><SMS_informer>high,loud,</SMS_informer></i></users>",
        "mtUsers[3].IDLEVELINF", "1");
    row("SMS_informer turns SMS on", 8, "<users><i id=\"3\"><SMS_informer></SMS_informer></i></users>",
        "mtUsers[3].CHECKSMS", "true");
    row("telephone turns SMS on", 8, "<users><i id=\"4\"><telephone>+380441234567</telephone></i></users>",
        "mtUsers[4].CHECKSMS", "true");
    row("privilege other than administrator is user", 8,
        "<users><i id=\"1\"><privilege>Administrator</privilege></i></users>", "mtUsers[1].IDSECUR", "1");
    row("user listed off is visible", 8, "<users><i id=\"5\"><using>off</using></i></users>",
        "mtUsers[5].VISIBLE", "true");
    row("user 2 hidden when not listed", 8, "<zones/>", "mtUsers[2].VISIBLE", "false");
    row("user 2 off when not listed", 8, "<zones/>", "mtUsers[2].CHECK", "false");
    row("administrator kept when not listed", 8, "<zones/>", "mtUsers[1].VISIBLE", "true");
    // The field holds 12 characters, the access code control takes 10.
    row("access code cut to the 10 digits of its control", 8,
        "<users><i id=\"2\"><password>12345678901234</password></i></users>", "mtUsers[2].PASSW", "1234567890");

    // ---- network ----
    row("SIM fields emptied", 8, "<network><SIM id=\"2\"><APN>apn2</APN></SIM></network>",
        "settings.edAccessPointSIM1", "");
    row("SIM 2 filled", 8, "<network><SIM id=\"2\"><APN>apn2</APN><PIN>1234</PIN></SIM></network>",
        "settings.edPINSIM2", "1234");
    row("SIM 3 ignored", 8, "<network><SIM id=\"3\"><APN>apn3</APN></SIM></network>", "settings.edAccessPointSIM2",
        "");
    row("test interval and PSTN communicator", 8, "<network><PCN><test_time pType=\"PSTN\">30</test_time></PCN></network>",
        "settings.cbTypeCommunicator", "2");
    row("test interval stored as read", 8, "<network><PCN><test_time pType=\"PSTN\">30</test_time></PCN></network>",
        "settings.edTestInterval", "30");
    row("active false: no communicator", 8,
        "<network><PCN><test_time pType=\"GPRS\">5</test_time><active>false</active></PCN></network>",
        "settings.cbTypeCommunicator", "0");
    row("active true changes nothing", 8,
        "<network><PCN><test_time pType=\"GPRS\">5</test_time><active>true</active></PCN></network>",
        "settings.cbTypeCommunicator", "1");
    const QString gprs = QStringLiteral("<network><PCN><channels><i id=\"2\"><type>GPRS</type><ip> 10. 0.0.1 "
                                        "</ip><port>5000</port></i></channels></PCN></network>");
    row("channel address without blanks", 8, gprs, "mtComm[2].GSMIPADDR", "10.0.0.1");
    row("listed channel in use", 8, gprs, "mtComm[2].CHECK", "true");
    row("listed channel visible", 8, gprs, "mtComm[2].VISIBLE", "true");
    row("GPRS channel summary", 8, gprs, "mtComm[2].CANINFO", " GPRS IP:PORT = 10.0.0.1:5000");
    row("channel type other than PSTN is GPRS", 8,
        "<network><PCN><channels><i id=\"1\"><type>pstn</type></i></channels></PCN></network>",
        "mtComm[1].IDTYPECAN", "1");
    row("tone off is pulse dialling", 8,
        "<network><PCN><channels><i id=\"1\"><type>PSTN</type><tone>off</tone></i></channels></PCN></network>",
        "mtComm[1].PSTNTONESET", "1");
    row("channel 5 does not exist", 8,
        "<network><PCN><channels><i id=\"5\"><type>PSTN</type></i></channels></PCN></network>",
        "mtComm[4].VISIBLE", "false");
    row("protocol mode ignores letter case", 8,
        "<network><protocols><i id=\"1\"><type>kelt</type></i></protocols></network>", "settings.rgModeWork", "1");
    row("unknown protocol mode selects nothing", 8,
        "<network><protocols><i id=\"1\"><type>XYZ</type></i></protocols></network>", "settings.rgModeWork", "-1");
    row("protocol entry 2 ignored", 8,
        "<network><protocols><i id=\"2\"><type>CID</type><ser_key>77</ser_key></i></protocols></network>",
        "settings.edObjectNum", "");
    row("protocol numbers", 8,
        "<network><protocols><i id=\"1\"><hid_key>12</hid_key><ser_key>0042</ser_key></i></protocols></network>",
        "settings.edObjectNum", "0042");
    row("Contact-ID codes replaced, entries without id skipped", 8,
        "<network><CID_codes><i id=\"ZONE_AL\">1110</i><i>2222</i></CID_codes></network>", "count.mtCIDCodes", "1");
    row("web server", 8, "<network><using_webserver>on</using_webserver></network>", "settings.cbWorkWebServer",
        "true");

    // ---- modules ----
    const QString kaven4 =
        QStringLiteral("<modules><i id=\"1\"><type>KAVEN4</type><ID>012-345-678</ID></i></modules>");
    row("KAVEN4 module type", 8, kaven4, "mtDevice[1].IDDEVTYPE", "0");
    row("KAVEN4 module still gets eight relays", 8, kaven4, "count.mtOuts", "16");
    row("relay outputs numbered after the module", 8, kaven4, "mtOuts[16].NAME", "REL8");
    row("relay output carrier", 8, kaven4, "mtOuts[9].NAMEDEV", "KAVEN8 1");
    row("relay output name", 8, kaven4, "mtOuts[12].NAMEOUTS", u("ВИХІД 12 (ВИХІД 4)"));
    row("module summary", 8, kaven4, "mtDevice[1].DEVINFO", "KAVEN8 1\r\nKAVEN4 (C1-C4) UID = 012-345-678");
    row("module 17 skipped", 8, "<modules><i id=\"17\"><using>on</using></i></modules>", "mtDevice[17].VISIBLE",
        "false");
    row("relay 8 of a KAVEN8 module", 8,
        "<modules><i id=\"2\"><type>KAVEN8</type></i></modules>", "mtOuts[24].NAME", "REL8");
    row("relay 8 of a KAVEN8 module belongs to it", 8,
        "<modules><i id=\"2\"><type>KAVEN8</type></i></modules>", "mtOuts[24].IDDEV", "2");
    row("module 16 accepted", 8, "<modules><i id=\"16\"><using>on</using></i></modules>", "mtOuts[136].IDDEV",
        "16");
    row("unknown root children ignored", 8, "<connection/><extra><i id=\"x\"/></extra>", "startMethodCount", "0");
}

void ImportTest::elementEffects()
{
    QFETCH(int, size);
    QFETCH(QString, body);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    auto c = defaults(size);
    const ImportResult r = importText(*c, body);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, path).toString(), expected);
}

void ImportTest::documentWithOnlyZones()
{
    auto c = defaults();
    // Something for the import to remove: actions of a scenario.
    QVERIFY(importText(*c, scenarioWithStage("<type>delay</type>")).ok);
    QCOMPARE(c->mtStage.size(), 32);
    c->mtUsers.editAt(1, [](User &u) { u.VISIBLE = u.CHECK = true; });
    const QStringList before = dump(*c);

    QVERIFY(importText(*c, QStringLiteral("<zones><i id=\"1\"><name>ONLY</name></i></zones>")).ok);
    QCOMPARE(c->mtStage.size(), 0);
    const auto withoutActions = [](QStringList lines) {
        lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("mtStage")); });
        return lines;
    };
    const QStringList was = withoutActions(before), now = withoutActions(dump(*c));
    QCOMPARE(now.size(), was.size());
    // Only zone 1 and user 2 (users 3 to 8 are hidden already) differ.
    QStringList changed;
    for (int i = 0; i < was.size(); ++i)
        if (was[i] != now[i])
            changed << now[i].section(QLatin1Char(' '), 0, 0);
    QCOMPARE(changed, QStringList({QStringLiteral("mtZone[0]"), QStringLiteral("mtUsers[1]")}));
    for (int id = 2; id <= 8; ++id) {
        QCOMPARE(probe(*c, QStringLiteral("mtUsers[%1].VISIBLE").arg(id)).toBool(), false);
        QCOMPARE(probe(*c, QStringLiteral("mtUsers[%1].CHECK").arg(id)).toBool(), false);
    }
}

void ImportTest::unlistedUsersHidden_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("kept");
    QTest::newRow("administrator kept") << 1 << true;
    for (int id = 2; id <= 8; ++id)
        QTest::newRow(qPrintable(QStringLiteral("user %1 hidden and off").arg(id))) << id << false;
}

// Every user shown and on before a document without users: only the
// administrator stays.
void ImportTest::unlistedUsersHidden()
{
    QFETCH(int, id);
    QFETCH(bool, kept);
    auto c = defaults();
    c->mtUsers.editAll([](User &u) { u.VISIBLE = u.CHECK = true; });
    QVERIFY(importText(*c, QStringLiteral("<zones/>")).ok);
    QCOMPARE(probe(*c, QStringLiteral("mtUsers[%1].VISIBLE").arg(id)).toBool(), kept);
    QCOMPARE(probe(*c, QStringLiteral("mtUsers[%1].CHECK").arg(id)).toBool(), kept);
}

void ImportTest::callerWording_data()
{
    QTest::addColumn<ImportCaller>("caller");
    QTest::addColumn<QString>("userInfo");
    QTest::addColumn<QString>("pulseInfo");
    QTest::addColumn<QString>("toneInfo");
    const QString user = QStringLiteral("Ann\r\n User  Phone. № 555  Level inf. ");
    QTest::newRow("panel") << ImportCaller::Device << user + " middle " << u(" PSTN Phone № 777 Pulsed ")
                           << u(" PSTN Phone № 778 Tone  Search tel. line");
    QTest::newRow("user file") << ImportCaller::UserFile << user + " average " << u(" PSTN Phone № 777 Imp ")
                               << u(" PSTN Phone № 778 Ton  Search tel. line");
    QTest::newRow("template") << ImportCaller::Template << user + " average " << u(" PSTN Phone № 777 Imp ")
                              << u(" PSTN Phone № 778 Ton  Search tel. line");
}

void ImportTest::callerWording()
{
    QFETCH(ImportCaller, caller);
    QFETCH(QString, userInfo);
    QFETCH(QString, pulseInfo);
    QFETCH(QString, toneInfo);
    auto c = defaults(8, Language::EN);
    const ImportResult r = importText(
        *c,
        u("<users><i id=\"3\"><using>on</using><name>Ann</name><privilege>user</privilege>"
          "<telephone>555</telephone><SMS_informer>middle,</SMS_informer></i></users>"
          "<network><PCN><channels>"
          "<i id=\"1\"><type>PSTN</type><phone>777</phone><tone>off</tone><lcheck>off</lcheck></i>"
          "<i id=\"2\"><type>PSTN</type><phone>778</phone><tone>on</tone><lcheck>on</lcheck></i>"
          "</channels></PCN></network>"),
        caller);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, "mtUsers[3].USERINFO").toString(), userInfo);
    QCOMPARE(probe(*c, "mtComm[1].CANINFO").toString(), pulseInfo);
    QCOMPARE(probe(*c, "mtComm[2].CANINFO").toString(), toneInfo);
}

void ImportTest::moduleRelaysNamedByActions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<ImportCaller>("caller");
    QTest::addColumn<bool>("inUse");
    // Whatever reads it and in whatever order: the relay an action switches
    // is in use, as the panel uses it.
    QTest::newRow("user file, modules first") << "modules_before_scenarios.xml" << ImportCaller::UserFile << true;
    QTest::newRow("panel, modules first") << "modules_before_scenarios.xml" << ImportCaller::Device << true;
    QTest::newRow("template, modules first") << "modules_before_scenarios.xml" << ImportCaller::Template << true;
    QTest::newRow("user file, scenarios first") << "scenarios_before_modules.xml" << ImportCaller::UserFile << true;
    QTest::newRow("panel, scenarios first") << "scenarios_before_modules.xml" << ImportCaller::Device << true;
}

void ImportTest::moduleRelaysNamedByActions()
{
    QFETCH(QString, file);
    QFETCH(ImportCaller, caller);
    QFETCH(bool, inUse);
    auto c = defaults();
    const ImportResult r = importFile(*c, dataFile(file.toLatin1().constData()), caller);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, "mtStage[1,1].NUMOUTS").toInt(), 1 << 11);
    QCOMPARE(probe(*c, "mtOuts[11].NAME").toString(), QStringLiteral("REL3"));
    QCOMPARE(probe(*c, "mtOuts[11].CHECK").toBool(), inUse);
    // The action's summary names the relay, as the editor's does.
    QVERIFY2(probe(*c, "mtStage[1,1].STAGEINFO").toString().endsWith(QStringLiteral(" REL3")),
             qPrintable(probe(*c, "mtStage[1,1].STAGEINFO").toString()));
    // No other relay is touched.
    QCOMPARE(probe(*c, "mtOuts[10].CHECK").toBool(), false);
    QCOMPARE(probe(*c, "mtOuts[3].CHECK").toBool(), true);
}

void ImportTest::startMethodCount()
{
    auto c = defaults();
    c->startMethodCount = 17;
    const ImportResult r = importFile(*c, dataFile("five_connections.xml"), ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->startMethodCount, 5);
    int visibleActions = 0;
    for (const Stage &s : c->mtStage)
        visibleActions += s.VISIBLE ? 1 : 0;
    QCOMPARE(visibleActions, 12);
    QCOMPARE(probe(*c, "mtScenario[1,0].NUMZONES").toInt(), 0b11);
    QCOMPARE(probe(*c, "mtScenario[2,9].NUMZONES").toInt(), 0b1000);
    QCOMPARE(probe(*c, "mtScenario[1,3].SCENARINFO").toString(), u("FIRE\r\nЗапуск ППКП"));
    QCOMPARE(probe(*c, "mtScenario[1,1].SCENARINFO").toString(), u("FIRE\r\nПередпожежа Зони 3"));

    // A document without scenarios or connections: nothing is in use.
    QVERIFY(importText(*c, QStringLiteral("<scenarios/>")).ok);
    QCOMPARE(c->startMethodCount, 0);
}

void ImportTest::moreThan32Connections()
{
    // Scenarios 1 to 3 named A, B, C; 36 connections over 12 conditions each.
    QString body = QStringLiteral("<scenarios>");
    for (int s = 1; s <= 3; ++s)
        body += QStringLiteral("<i id=\"%1\"><name>%2</name></i>").arg(s).arg(QChar(u'A' + s - 1));
    body += QStringLiteral("</scenarios><connections>");
    for (int n = 1; n <= 36; ++n)
        body += connection(QStringLiteral("<action>%1</action><sc_name>%2</sc_name>")
                               .arg(QLatin1String(std::array{"ZONE_AL", "ZONE_VERIFY", "FIRE_ALARM", "DEV_ON",
                                                             "MAIN_FT", "MAIN_NRM", "COMM_FT", "GEN_FT",
                                                             "BAT_FAULT", "INPUT_ACT", "INPUT_OPEN",
                                                             "INPUT_SHORT"}[size_t((n - 1) % 12)]))
                               .arg(QChar(u'A' + (n - 1) / 12)),
                           n);
    body += QStringLiteral("</connections>");
    auto c = defaults();
    QVERIFY(importText(*c, body).ok);
    QCOMPARE(c->startMethodCount, 32);
    QCOMPARE(probe(*c, "mtScenario[3,7].CHECK").toBool(), true);  // connection 32
    QCOMPARE(probe(*c, "mtScenario[3,8].CHECK").toBool(), false); // connection 33
}

void ImportTest::emptySections()
{
    auto c = defaults();
    QVERIFY(importFile(*c, dataFile("five_connections.xml"), ImportCaller::UserFile).ok);
    QVERIFY(importFile(*c, dataFile("modules_before_scenarios.xml"), ImportCaller::UserFile).ok);
    QCOMPARE(c->mtDevice.recordCount(), 1);

    QVERIFY(importDocument(*c, document(QStringLiteral("<scenarios>\r\n\t</scenarios><modules>\r\n\t</modules>")),
                           ImportCaller::UserFile)
                .ok);
    QCOMPARE(c->mtScenario.size(), 384);
    QCOMPARE(c->mtScenario.recordCount(), 0);
    QCOMPARE(c->mtStage.size(), 0);
    QCOMPARE(c->startMethodCount, 0);
    QCOMPARE(probe(*c, "mtScenario[5,11].SCENARINFO").toString(),
             u("СЦЕНАРІЙ 5\r\nКоротке замикання входу"));
    QCOMPARE(probe(*c, "mtScenario[5,11].NAME").toString(), u("Спосіб запуску 12"));
    QCOMPARE(c->mtDevice.recordCount(), 0);
    // The hidden module's relays stay in the outputs table.
    QCOMPARE(c->mtOuts.size(), 16);
}

void ImportTest::unlistedChannelsAndModuleOutputsStay()
{
    auto c = defaults();
    QVERIFY(importText(*c, QStringLiteral("<network><PCN><channels><i id=\"3\"><type>GPRS</type><ip>1.2.3.4</ip>"
                                          "</i></channels></PCN></network>"
                                          "<modules><i id=\"1\"/><i id=\"2\"/></modules>"))
                .ok);
    QVERIFY(importText(*c, QStringLiteral("<network><PCN><channels><i id=\"1\"><type>PSTN</type></i>"
                                          "</channels></PCN></network><modules><i id=\"2\"/></modules>"))
                .ok);
    QCOMPARE(probe(*c, "mtComm[3].VISIBLE").toBool(), true);
    QCOMPARE(probe(*c, "mtComm[3].GSMIPADDR").toString(), QStringLiteral("1.2.3.4"));
    QCOMPARE(probe(*c, "mtComm[1].VISIBLE").toBool(), true);
    QCOMPARE(c->mtComm.recordCount(), 2);
    // Module 1 is hidden, its outputs 9 to 16 stay; module 2's were made anew.
    QCOMPARE(probe(*c, "mtDevice[1].VISIBLE").toBool(), false);
    QCOMPARE(c->mtOuts.size(), 24);
    QCOMPARE(probe(*c, "mtOuts[9].IDDEV").toInt(), 1);
    QCOMPARE(probe(*c, "mtOuts[24].IDDEV").toInt(), 2);
}

void ImportTest::crossReferencesFollowTheDocument()
{
    auto c = defaults();
    // Stale marks that the document contradicts.
    c->mtZone.editAll([](Zone &z) {
        z.BUSYSCENARIO = 0x40;
        z.BUSYZONE = 0x80;
    });
    const ImportResult r = importText(
        *c, QStringLiteral(
                "<zones>"
                "<i id=\"1\"><type>general</type><verify Type=\"typeB\" Zone=\"4\"/></i>"   // 1 uses 4
                "<i id=\"2\"><type>general</type><verify Type=\"typeB\" Zone=\"4\"/></i>"   // 2 uses 4
                "<i id=\"3\"><type>general</type><verify Type=\"typeB\" Zone=\"3\"/></i>"   // itself: no mark
                "<i id=\"5\"><type>manual</type><verify Type=\"typeB\" Zone=\"6\"/></i>"    // manual: no mark
                "<i id=\"6\"><type>general</type><verify Type=\"typeA\" Zone=\"7\"/></i>"   // type A: no mark
                "<i id=\"7\"><type>general</type><verify Type=\"typeC\"/></i>"
                "<i id=\"8\"><type>manual</type></i>"
                "</zones>"
                "<outputs>"
                "<i id=\"1\"><zones>1,7</zones></i><i id=\"2\"><zones>7,8</zones></i><i id=\"3\"><zones>2</zones></i>"
                "<i id=\"4\"/><i id=\"6\"><zones>1</zones></i>"
                "</outputs>"
                "<scenarios><i id=\"2\"><name>A</name></i><i id=\"5\"><name>B</name></i></scenarios>"
                "<connections>"
                "<i id=\"1\"><action>ZONE_AL</action><zones>1,3</zones><sc_name>A</sc_name></i>"
                "<i id=\"2\"><action>INPUT_ACT</action><zones>3</zones><sc_name>B</sc_name></i>"
                "</connections>"));
    QVERIFY2(r.ok, qPrintable(r.error));

    // Output 4 was listed without `zones`: it keeps zones 5 to 8.
    QCOMPARE(probe(*c, "mtOuts[4].ADDEDZONE").toInt(), 0xF0);
    struct Expected {
        int busyOut, busyScenario, busyZone;
    };
    const Expected zones[] = {
        {0b100001, 0b10, 0}, // outputs 1 and 6; scenario 2
        {0b100, 0, 0},       // output 3
        {0, 0b10010, 0},     // scenarios 2 and 5; its own adjacent zone leaves no mark
        {0, 0, 0b11},        // adjacent zone of type B zones 1 and 2
        {0b1000, 0, 0},      // output 4; manual zone 5's type B link leaves no mark
        {0b1000, 0, 0},      // output 4; type A link of zone 6 leaves no mark
        {0b1011, 0, 0},      // outputs 1, 2 and 4
        {0b1010, 0, 0},      // outputs 2 and 4
    };
    for (int z = 1; z <= 8; ++z) {
        const Expected &e = zones[z - 1];
        QCOMPARE(probe(*c, QStringLiteral("mtZone[%1].BUSYOUT").arg(z)).toInt(), e.busyOut);
        QCOMPARE(probe(*c, QStringLiteral("mtZone[%1].BUSYSCENARIO").arg(z)).toInt(), e.busyScenario);
        QCOMPARE(probe(*c, QStringLiteral("mtZone[%1].BUSYZONE").arg(z)).toInt(), e.busyZone);
    }
    // Type C marks: zone 7 is automatic with type C.
    QCOMPARE(probe(*c, "mtOuts[1].CHECKZONEC").toInt(), 1 << 6);
    QCOMPARE(probe(*c, "mtOuts[2].CHECKZONEC").toInt(), 1 << 6);
    QCOMPARE(probe(*c, "mtOuts[3].CHECKZONEC").toInt(), 0);
    QCOMPARE(probe(*c, "mtOuts[4].CHECKZONEC").toInt(), 1 << 6);
}

void ImportTest::crossReferencesOnFourZones()
{
    // The template's outputs 2 and 4 name zones 5 to 8 only: on four zones
    // no zone keeps them, and zones 1 to 4 drive outputs 1 and 3.
    auto c = defaults(4);
    QVERIFY(importText(*c, QStringLiteral("<outputs><i id=\"1\"><zones>1,2,3,4</zones></i>"
                                          "<i id=\"2\"><zones>5,6,7,8</zones></i>"
                                          "<i id=\"3\"><zones>1,2,3,4</zones></i>"
                                          "<i id=\"4\"><zones>5,6,7,8</zones></i></outputs>"))
                .ok);
    for (int z = 1; z <= 4; ++z)
        QCOMPARE(probe(*c, QStringLiteral("mtZone[%1].BUSYOUT").arg(z)).toInt(), 0b101);
    QCOMPARE(probe(*c, "mtOuts[2].ADDEDZONE").toInt(), 0);
}

void ImportTest::rememberedSerialsFromModules()
{
    auto c = defaults();
    c->rememberedSerials[2] = QStringLiteral("999-999-999");
    QVERIFY(importText(*c, QStringLiteral("<modules><i id=\"2\"><ID>111-222-333</ID></i>"
                                          "<i id=\"4\"><ID>444-555-666</ID></i></modules>"))
                .ok);
    QCOMPARE(c->rememberedSerials[0].str(), QStringLiteral("000-000-000"));
    QCOMPARE(c->rememberedSerials[1].str(), QStringLiteral("111-222-333"));
    // A serial confirmed in the editor is never forgotten by a read.
    QCOMPARE(c->rememberedSerials[2].str(), QStringLiteral("999-999-999"));
    QCOMPARE(c->rememberedSerials[3].str(), QStringLiteral("444-555-666"));

    // Without a modules section the modules and their serials stay; an
    // empty one (the factory template's) keeps the serials too.
    QVERIFY(importText(*c, QStringLiteral("<zones/>")).ok);
    QCOMPARE(c->rememberedSerials[1].str(), QStringLiteral("111-222-333"));
    QVERIFY(importText(*c, QStringLiteral("<modules></modules>")).ok);
    QCOMPARE(c->rememberedSerials[1].str(), QStringLiteral("111-222-333"));
    QCOMPARE(c->rememberedSerials[3].str(), QStringLiteral("444-555-666"));
}

void ImportTest::progressAdvancesPerEntry()
{
    auto c = defaults();
    std::vector<int> values;
    // 2 zones + 1 output + 3 common children + 2 PCN children + 1 user + 1 scenario + 1 connection + 1 module;
    // comments, stages, CID codes and SIM entries do not count.
    const ImportResult r = importDocument(
        *c,
        document(QStringLiteral(
            "<zones><i id=\"1\"/><!-- c --><i id=\"99\"/></zones><outputs><i id=\"1\"/></outputs>"
            "<common><delays/><language>UA</language><earth_con>on</earth_con></common>"
            "<network><SIM id=\"1\"/><PCN><active>false</active><test_time>5</test_time></PCN>"
            "<CID_codes><i id=\"A\">1</i><i id=\"B\">2</i></CID_codes></network>"
            "<users><i id=\"2\"/></users>"
            "<scenarios><i id=\"1\"><name>S</name><stages><i id=\"1\"/><i id=\"2\"/></stages></i></scenarios>"
            "<connections><i id=\"1\"/></connections><modules><i id=\"1\"/></modules>")),
        ImportCaller::UserFile, [&](int v) { values.push_back(v); });
    QVERIFY2(r.ok, qPrintable(r.error));
    std::vector<int> expected;
    for (int v = 0; v <= 12; ++v)
        expected.push_back(v);
    QCOMPARE(values, expected);
}

void ImportTest::progressStopsAt100()
{
    auto c = defaults();
    QString body = QStringLiteral("<zones>");
    for (int n = 0; n < 150; ++n)
        body += QStringLiteral("<i id=\"1\"/>");
    body += QStringLiteral("</zones>");
    std::vector<int> values;
    QVERIFY(importDocument(*c, document(body), ImportCaller::Device, [&](int v) { values.push_back(v); }).ok);
    QCOMPARE(int(values.size()), 101);
    QCOMPARE(values.back(), 100);
}

void ImportTest::loadingFlagAndViews()
{
    auto c = defaults();
    int scrollsWhileLoading = 0, scrollsOutside = 0;
    c->mtScenario.onAfterScroll([&] { ++(c->isLoading() ? scrollsWhileLoading : scrollsOutside); });
    std::vector<bool> zoneRefreshes; // loading flag at each refresh of the zone grid
    c->mtZone.onChanged([&](int) { zoneRefreshes.push_back(c->isLoading()); });
    c->mtScenario.setRecNo(1);
    c->mtUsers.setRecNo(2);
    const ImportResult r = importFile(*c, dataFile("five_connections.xml"), ImportCaller::Device);
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(!c->isLoading());
    QVERIFY(scrollsWhileLoading > 0);
    QCOMPARE(scrollsOutside, 0);
    // The grids refresh once, after the flag is cleared.
    QCOMPARE(zoneRefreshes, std::vector<bool>{false});

    // Filters on, each table at its first record.
    QCOMPARE(c->mtUsers.recordCount(), 1);
    QCOMPARE(c->mtUsers.recNo(), 1);
    QVERIFY(c->mtScenario.isFiltered());
    QCOMPARE(c->mtScenario.recordCount(), 24);
    QCOMPARE(c->mtScenario.recNo(), 1);
    QCOMPARE(c->mtScenario.current().ID, 1);
    // The actions view shows the visible actions of the last scenario read.
    QCOMPARE(c->mtStage.recordCount(), 5);
    QCOMPARE(c->mtStage.current().IDSCENARIO, 2);
    QCOMPARE(c->mtZone.recNo(), 1);
}

void ImportTest::conversionErrorKeepsEarlierChanges()
{
    auto c = defaults();
    const ImportResult r = importText(
        *c, QStringLiteral("<zones><i id=\"1\"><name>KEPT</name></i></zones>"
                           "<scenarios><i id=\"1\"><name>S</name></i></scenarios>"
                           "<connections><i id=\"1\"><action>DEV_ON</action><sc_name>S</sc_name></i>"
                           "<i id=\"2x\"><sc_name>S</sc_name></i></connections>"
                           "<zones><i id=\"2\"><name>NOT READ</name></i></zones>"));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QLatin1String("'2x'")), qPrintable(r.error));
    QVERIFY2(r.error.contains(u("рядок 2")), qPrintable(r.error));
    QCOMPARE(probe(*c, "mtZone[1].NAMEZONE").toString(), QStringLiteral("KEPT"));
    QCOMPARE(probe(*c, "mtZone[2].NAMEZONE").toString(), u("ЗОНА 2 "));
    QCOMPARE(probe(*c, "mtScenario[1,3].CHECK").toBool(), true);
    // The editor comes back in a consistent state.
    QVERIFY(!c->isLoading());
    QCOMPARE(c->startMethodCount, 1);
    QVERIFY(c->mtScenario.isFiltered());
    QCOMPARE(c->mtScenario.recordCount(), 12);
}

void ImportTest::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QFile f(dataFile("cyrillic_names.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTest::newRow("Windows-1251") << f.readAll() << u("Склад №1 ґанок");
    QTest::newRow("UTF-8 without declaration")
        << QByteArray("<document><zones><i id=\"1\"><name>") + u("Зона ґ №").toUtf8() + "</name></i></zones></document>"
        << u("Зона ґ №");
    QTest::newRow("character references")
        << QByteArray("<document><zones><i id=\"1\"><name>&#1047;&amp;&lt;</name></i></zones></document>")
        << u("З&<");
}

void ImportTest::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    auto c = defaults();
    const ImportResult r = importDocument(*c, bytes, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, "mtZone[1].NAMEZONE").toString(), name);
}

void ImportTest::summariesRebuilt_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("automatic");
    QTest::addColumn<QString>("input");
    QTest::newRow("UA") << Language::UA
                        << u("Z\r\n Автоматичні сповіщувачі, ") + texts::typeVer[1](Language::UA) +
                               u(", Час верифікації 7 хв., Суміжна зона 5")
                        << u("ЗОНА 3 \r\n Вхід, Тип входу: Задіяно в сценарії");
    QTest::newRow("RU") << Language::RU
                        << u("Z\r\n Автоматические оповещатели, ") + texts::typeVer[1](Language::RU) +
                               u(", Час верификации 7 мин., Смежная зона 5")
                        << u("ЗОНА 3 \r\n Вход, Тип входа: Задействовано в сценарии");
    QTest::newRow("EN") << Language::EN
                        << u("Z\r\n Automatic detectors, Type \u0410, Verification Time 7 min., Adjacent zone 5")
                        << u("ZONE 3 \r\n Entrance, Input Type: Used in scenario");
}

void ImportTest::summariesRebuilt()
{
    QFETCH(Language, lang);
    QFETCH(QString, automatic);
    QFETCH(QString, input);
    auto c = defaults(8, lang);
    QVERIFY(importText(*c, QStringLiteral("<zones><i id=\"2\"><name>Z</name><type>general</type>"
                                          "<verify Type=\"typeA\" Zone=\"5\"/>"
                                          "<delay Type=\"preAlarmTime\">7</delay></i>"
                                          "<i id=\"3\"><type>scenin</type></i></zones>"))
                .ok);
    QCOMPARE(probe(*c, "mtZone[2].ZNEINFO").toString(), automatic);
    QCOMPARE(probe(*c, "mtZone[3].ZNEINFO").toString(), input);
}

void ImportTest::documentIdentity()
{
    const DocumentIdentity id = readDocumentIdentity(document(QStringLiteral("<zones/>"), "Olvec-16"));
    QVERIFY(id.ok);
    QCOMPARE(id.ppkp, QStringLiteral("Olvec-16"));
    QCOMPARE(id.ver, QStringLiteral("1"));
    QVERIFY(id.configuration);
    const DocumentIdentity page = readDocumentIdentity("<html ppkp=\"Olvec-8\" ver=\"1\"><body/></html>");
    QVERIFY(page.ok);
    QVERIFY(!page.configuration);
    const DocumentIdentity bad = readDocumentIdentity("<document ppkp=\"Olvec-8\">");
    QVERIFY(!bad.ok);
    QVERIFY(!bad.error.isEmpty());
    QVERIFY(bad.ppkp.isEmpty());
}

// The root alone, as the choice of an editor for a recent file reads it:
// what the whole parse gives for a well-formed document, and nothing for
// bytes that are not one up to the root's start tag.
void ImportTest::peekedIdentity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<QString>("ppkp");
    QTest::newRow("configuration") << document(QStringLiteral("<zones/>"), "Olvec-16") << true << true
                                   << QStringLiteral("Olvec-16");
    QTest::newRow("smallest model") << document(QStringLiteral("<zones/>"), "Olvec-4") << true << true
                                    << QStringLiteral("Olvec-4");
    QTest::newRow("declaration and comment first")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- x --><document ppkp=\"Olvec-8\" ver=\"1\"/>")
        << true << true << QStringLiteral("Olvec-8");
    QTest::newRow("not a configuration") << QByteArray("<html ppkp=\"Olvec-8\" ver=\"1\"><body/></html>") << true
                                         << false << QStringLiteral("Olvec-8");
    QTest::newRow("no model") << QByteArray("<document/>") << true << true << QString();
    QTest::newRow("broken before the root") << QByteArray("<docu") << false << false << QString();
    QTest::newRow("empty") << QByteArray() << false << false << QString();
    QTest::newRow("too large") << QByteArray(maxDocumentSize + 1, ' ') << false << false << QString();
}

void ImportTest::peekedIdentity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(bool, configuration);
    QFETCH(QString, ppkp);
    const DocumentIdentity peeked = peekDocumentIdentity(bytes);
    QCOMPARE(peeked.ok, ok);
    QCOMPARE(peeked.configuration, configuration);
    QCOMPARE(peeked.ppkp, ppkp);
    const DocumentIdentity whole = readDocumentIdentity(bytes);
    if (whole.ok) {
        QCOMPARE(peeked.configuration, whole.configuration);
        QCOMPARE(peeked.ppkp, whole.ppkp);
        QCOMPARE(peeked.ver, whole.ver);
    }
}

// The identity check and the import share one parse: the identity is what
// the bytes alone give, and the import of the tree reads the document, or
// refuses it changing nothing, as the person is told.
void ImportTest::parsedOnceReadsAsTheBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("configuration");
    QTest::newRow("configuration") << document(QStringLiteral("<zones><i id=\"2\"><name>Склад</name></i></zones>"))
                                   << true << true;
    QTest::newRow("other model") << document(QStringLiteral("<zones><i id=\"2\"><name>Склад</name></i></zones>"),
                                             "Olvec-16")
                                 << true << true;
    QTest::newRow("not a configuration") << QByteArray("<html ppkp=\"Olvec-8\" ver=\"1\"><body/></html>") << false
                                         << false;
    QTest::newRow("not well formed") << QByteArray("<document ppkp=\"Olvec-8\">") << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
    QTest::newRow("too large") << QByteArray(maxDocumentSize + 1, ' ') << false << false;
}

void ImportTest::parsedOnceReadsAsTheBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(bool, configuration);
    const ParsedDocument parsed(bytes, Language::UA);
    const DocumentIdentity alone = readDocumentIdentity(bytes, Language::UA);
    QCOMPARE(parsed.identity().ok, alone.ok);
    QCOMPARE(parsed.identity().error, alone.error);
    QCOMPARE(parsed.identity().configuration, configuration);
    QCOMPARE(parsed.identity().ppkp, alone.ppkp);
    QCOMPARE(parsed.identity().ver, alone.ver);

    // Read twice from the same tree: the tree is not used up.
    for (int round = 0; round < 2; ++round) {
        auto c = test::defaults();
        const QStringList before = test::dump(*c);
        const ImportResult r = importDocument(*c, parsed, ImportCaller::UserFile, {}, QStringLiteral("a.xml"));
        QCOMPARE(r.ok, read);
        if (read) {
            QCOMPARE(c->mtZone.at(1).NAMEZONE.str(), QStringLiteral("Склад"));
            continue;
        }
        QCOMPARE(r.error, alone.ok ? notAConfigurationMessage(QStringLiteral("a.xml"), Language::UA) : alone.error);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(test::dump(*c), before);
    }
}

QTEST_GUILESS_MAIN(ImportTest)
#include "ImportTest.moc"
