/*
 * Builds the short summary texts of a configuration's records in three languages and compares them
 * with exact expected texts. The table of cases pairs a builder with a language and a text; the
 * test makes a fresh default configuration for each case, runs the builder on it and compares.
 * Helpers make the records with fixed names and numbers, so that a case states just the values it
 * is about. A separate test checks that a summary too long for its field is cut when stored.
 */
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/Summary.h"

#include <QTest>

#include <functional>

using namespace olvec;

namespace {

// The expected texts hold Cyrillic and the number sign as UTF-8, so they are decoded as such
// before the comparison.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// One row of the table. Builders that pass a Language themselves ignore the configuration, so
// there the language stands twice and both places must be changed together.
struct Case {
    const char *name;
    Language lang;
    // Called with the configuration that rules() has made; it is const, so a builder can't change
    // it for the comparison.
    std::function<QString(const Configuration &)> build;
    const char *expected;
};

// The adjacent zone is stored counting from 0 and shown counting from 1: conzone 2 reads "Adjacent
// zone 3". The time and the adjacent zone appear for verification types 1 and 2; with type 3 the
// text leaves both out, though the record holds them.
Zone zone(int type, int ver, int time = 5, int conzone = 0, int input = 0)
{
    Zone z;
    z.ID = 1;
    z.NAMEZONE = QStringLiteral("Hall");
    z.IDTYPEZONE = type;
    z.IDVER = ver;
    z.TIMEVER = time;
    z.CONZONE = conzone;
    z.IDINPUT = input;
    return z;
}

// The zones are a bit mask, one bit a zone: 3 goes with the list "1,2" and 0xFFFF with 1 to 16.
// The summary gets that list as a separate text, so a case must keep mask and list in step itself.
// For the editor, the delay of 3 is shown when zonesC is 1 and left out when it is 0.
Output output(int type, int zones, int zonesC = 0, int delay = 3)
{
    Output o;
    o.NAMEOUTS = QStringLiteral("Bell");
    o.IDTYPEOUTS = type;
    o.ADDEDZONE = zones;
    o.CHECKZONEC = zonesC;
    o.TIMEOUTS = delay;
    return o;
}

// The levels are bits: 1 is high, 2 is middle, 4 is low, so 7 names all three and 0 leaves the
// list empty. The word for bit 2 depends on the source: "average" from a file, "middle" from the
// device. Without sms the phone and the levels are left out, even with levels 7.
User user(bool sms, int levels)
{
    User usr;
    usr.NAMEUSER = QStringLiteral("Ann");
    usr.IDSECUR = 1;
    usr.CHECKSMS = sms;
    usr.NUMPHONE = QStringLiteral("+380501234567");
    usr.IDLEVELINF = levels;
    return usr;
}

// Address, port and phone number are filled for every type, so a case also shows that fields of
// the other type stay out of the text. Type 1 shows address and port, type 2 the phone number with
// tone 0 or pulse 1, and type 0 leaves a single space.
Channel channel(int type, int tone = 0, bool line = false)
{
    Channel ch;
    ch.IDTYPECAN = type;
    ch.GSMIPADDR = QStringLiteral("010.000.000.001");
    ch.GSMPORT = QStringLiteral("5000");
    ch.PSTNPHONENUM = QStringLiteral("0441234567");
    ch.PSTNTONESET = tone;
    ch.PSTNSENDLINE = line;
    return ch;
}

// The delay shows for kind 0 alone. Kind 1 names the output passed to the builder, and kind 3
// drops it: "C2" is given there, but the text ends at the word for repeat.
Stage stage(int kind, int delay = 15)
{
    Stage s;
    s.NAME = QStringLiteral("ACTION 2");
    s.IDPARAM = kind;
    s.TIMEDELAY = delay;
    return s;
}

// The action decides whether the zone list is used: action 0 appends "1,3", while action 4 ignores
// the "1" it is given.
Scenario scenario(int action)
{
    Scenario s;
    s.SNAME = QStringLiteral("Lift");
    s.IDACTION = action;
    return s;
}

// Short names keep the rows below readable. A case that passes none of them gets the default
// source of the summary function.
const auto F = SummarySource::File;
const auto D = SummarySource::Device;
const auto E = SummarySource::Editor;

// The comparison is exact: leading, double and trailing spaces count, as do the line breaks, and a
// Cyrillic letter differs from the Latin one that looks like it. Copy a text from here with care
// when adding a row.
const Case cases[] = {
    // Zones.
    {"zone manual", Language::UA, [](auto &c) { return summary::zone(c, zone(0, 0)); },
     "Hall\r\n Ручні сповіщувачі"},
    {"zone automatic none", Language::EN, [](auto &c) { return summary::zone(c, zone(1, 0)); },
     "Hall\r\n Automatic detectors, Without verification"},
    {"zone type A", Language::EN, [](auto &c) { return summary::zone(c, zone(1, 1, 5, 2)); },
     "Hall\r\n Automatic detectors, Type А, Verification Time 5 min., Adjacent zone 3"},
    {"zone type B", Language::RU, [](auto &c) { return summary::zone(c, zone(1, 2, 30, 4)); },
     "Hall\r\n Автоматические оповещатели, Тип В, Час верификации 30 мин., Смежная зона 5"},
    {"zone type C has no time", Language::UA, [](auto &c) { return summary::zone(c, zone(1, 3, 7, 4)); },
     "Hall\r\n Автоматичні сповіщувачі, Тип С"},
    {"zone input 5", Language::UA, [](auto &c) { return summary::zone(c, zone(2, 2, 5, 0, 5)); },
     "Hall\r\n Вхід, Тип входу: Протипожежний клапан"},
    {"zone input out of range", Language::EN, [](auto &c) { return summary::zone(c, zone(2, 0, 5, 0, 9)); },
     "Hall\r\n Entrance, Input Type: "},
    // Outputs.
    {"output no zones ignores delay", Language::UA, [](auto &c) { return summary::output(c, output(0, 0), ""); },
     "Bell\r\n Загальний"},
    {"output zones", Language::EN, [](auto &c) { return summary::output(c, output(1, 3), "1,2"); },
     "Bell\r\n Alert, Delay 3 min., Samples of writing zone 1,2"},
    {"output editor without C zones", Language::EN,
     [](auto &c) { return summary::output(c, output(1, 3), "1,2", E); }, "Bell\r\n Alert, Assigned zone 1,2"},
    {"output editor with C zones", Language::RU,
     [](auto &c) { return summary::output(c, output(2, 3, 1), "1,2", E); },
     "Bell\r\n Пожаротушение, Задержка 3 мин., Приписанные зоны 1,2"},
    // General settings.
    {"day/night on", Language::UA, [](auto &) { return summary::dayNight(Language::UA, true); },
     "РЕЖИМ \"ДЕНЬ/НІЧ\"\r\nУвімкнений"},
    {"day/night off RU", Language::RU, [](auto &) { return summary::dayNight(Language::RU, false); },
     "РЕЖИМ \"ДЕНЬ/НОЧЬ\"\r\nВыключен"},
    {"day/night editor EN", Language::EN, [](auto &) { return summary::dayNight(Language::EN, false, E); },
     "MODE \"DAY/NIGHT\r\nDisabled"},
    {"log language", Language::EN, [](auto &) { return summary::logLanguage(Language::EN, 1); },
     "LANGUAGE\r\nРусский"},
    // Scenarios.
    {"scenario default", Language::EN, [](auto &) { return summary::scenarioDefault(Language::EN, "SCENARIO 2", 10); },
     "SCENARIO 2\r\nOtput input"},
    {"scenario fire zones", Language::UA, [](auto &c) { return summary::scenarioConnected(c, scenario(0), "1,3"); },
     "Lift\r\nПожежа Зони 1,3"},
    {"scenario input open uses lookup", Language::EN,
     [](auto &c) { return summary::scenarioConnected(c, scenario(10), ""); }, "Lift\r\nBreakage input Zone "},
    {"scenario mains fault no zones", Language::RU,
     [](auto &c) { return summary::scenarioConnected(c, scenario(4), "1"); }, "Lift\r\nНеисправность 220 В"},
    // Actions.
    {"action default", Language::UA, [](auto &) { return summary::stageDefault(Language::UA, 7); },
     "ДІЯ 7\r\nЗатримка 1 c"},
    {"action delay EN import", Language::EN, [](auto &c) { return summary::stage(c, stage(0), ""); },
     "ACTION 2\r\n Delay 15 c"},
    {"action delay EN editor", Language::EN, [](auto &c) { return summary::stage(c, stage(0), "", E); },
     "ACTION 2\r\n Delay 15 s"},
    {"action switch on", Language::UA, [](auto &c) { return summary::stage(c, stage(1), "C2"); },
     "ACTION 2\r\n Активація виходу C2"},
    {"action repeat", Language::RU, [](auto &c) { return summary::stage(c, stage(3), "C2"); },
     "ACTION 2\r\n Повтор"},
    // Users.
    {"user without sms", Language::UA, [](auto &c) { return summary::user(c, user(false, 7)); },
     "Ann\r\n Користувач"},
    {"user sms no levels", Language::UA, [](auto &c) { return summary::user(c, user(true, 0)); },
     "Ann\r\n Користувач  Тел. № +380501234567  Рівень інф. "},
    {"user sms all levels EN file", Language::EN, [](auto &c) { return summary::user(c, user(true, 7), F); },
     "Ann\r\n User  Phone. № +380501234567  Level inf.  high  average  low "},
    {"user middle from device", Language::EN, [](auto &c) { return summary::user(c, user(true, 2), D); },
     "Ann\r\n User  Phone. № +380501234567  Level inf.  middle "},
    {"user editor", Language::EN, [](auto &c) { return summary::user(c, user(true, 4), E); },
     "Ann\r\nUser  Phone № +380501234567  Level inf.  low "},
    // Channels.
    {"channel GPRS", Language::UA, [](auto &c) { return summary::channel(c, channel(1)); },
     " GPRS IP:PORT = 010.000.000.001:5000"},
    {"channel PSTN pulse EN", Language::EN, [](auto &c) { return summary::channel(c, channel(2, 1)); },
     " PSTN Phone № 0441234567 Imp "},
    {"channel PSTN pulse from device", Language::EN, [](auto &c) { return summary::channel(c, channel(2, 1), D); },
     " PSTN Phone № 0441234567 Pulsed "},
    {"channel PSTN tone line", Language::RU, [](auto &c) { return summary::channel(c, channel(2, 0, true)); },
     " PSTN Тел. № 0441234567 Тоновый  Поиск тел. линии"},
    {"channel tone from device", Language::EN, [](auto &c) { return summary::channel(c, channel(2, 0), D); },
     " PSTN Phone № 0441234567 Tone "},
    {"channel editor", Language::EN, [](auto &c) { return summary::channel(c, channel(1), E); },
     "GPRS IP:PORT = 010.000.000.001:5000"},
    {"channel none", Language::EN, [](auto &c) { return summary::channel(c, channel(0)); }, " "},
    // Modules.
    {"module KAVEN4", Language::EN,
     [](auto &) {
         // The module's summary takes neither configuration nor language. Type 0 is what gives
         // "KAVEN4 (C1-C4)" in the text.
         Device d;
         d.DEVICENAME = QStringLiteral("Pump room");
         d.IDDEVTYPE = 0;
         d.DEVADDR = QStringLiteral("123-456-789");
         return summary::device(d);
     },
     "Pump room\r\nKAVEN4 (C1-C4) UID = 123-456-789"},
    {"module relay output", Language::RU, [](auto &) { return summary::moduleOutputSummary(Language::RU, 17, 1); },
     "ВЫХОД 17 (ВЫХОД 1)\r\nСценарий"},
};

} // namespace

class SummaryTest : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<int>("index");
        // Only the index goes through QTest's table, so the builders need not be a type known to
        // Qt's meta-type system. The case's name becomes the row's tag, and a failure is reported
        // under it.
        for (int i = 0; i < int(std::size(cases)); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void rules()
    {
        QFETCH(int, index);
        const Case &k = cases[index];
        // Made anew for each row, so no case depends on what another one left behind.
        Configuration c(8, k.lang);
        fillDefaults(c);
        QCOMPARE(k.build(c), u(k.expected));
    }

    void longSummariesAreCutWhenStored()
    {
        Configuration c(16, Language::RU);
        fillDefaults(c);
        Output o = output(0, 0xFFFF);
        // A name of 25 characters and sixteen listed zones together push the text beyond the
        // limit.
        o.NAMEOUTS = QString(25, QLatin1Char('N'));
        const QString text = summary::output(c, o, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"));
        // Without this check a text that became shorter would pass below without being cut at all.
        QVERIFY(text.size() > 100);
        o.OUTSINFO = text;
        // left() counts UTF-16 units; the text has no surrogate pairs, so that equals the count of
        // characters.
        QCOMPARE(o.OUTSINFO.str(), text.left(100));
    }
};

QTEST_APPLESS_MAIN(SummaryTest)
#include "SummaryTest.moc"
