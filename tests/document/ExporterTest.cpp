#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/FactoryCodes.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <csignal>
#include <functional>

using namespace olvec;

using Mutation = std::function<void(Configuration &)>;
Q_DECLARE_METATYPE(Mutation)

namespace {

// Codes of this test, so that the reference documents do not depend on the
// program's factory values.
const FactoryCodes testCodes{QStringLiteral("8642"), QStringLiteral("3")};

std::unique_ptr<Configuration> defaults(int size = 8, Language lang = Language::UA)
{
    auto c = std::make_unique<Configuration>(size, lang);
    fillDefaults(*c);
    return c;
}

std::unique_ptr<Configuration> fresh(int size = 8, Language lang = Language::UA)
{
    QString error;
    auto c = newConfiguration(size, lang, &error);
    if (!error.isEmpty())
        qWarning("new configuration: %s", qPrintable(error));
    return c;
}

QStringList decodedLines(const QByteArray &doc)
{
    QStringDecoder cp1251("Windows-1251");
    return QString(cp1251(doc)).split(QStringLiteral("\r\n"));
}

bool wellFormed(const QByteArray &doc)
{
    xmlDocPtr d = xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlFreeDoc(d);
    return d != nullptr;
}

// The lines (trimmed) of the element reached by `path`: the opening tag at
// indentation 1, then the next at 2, and so on. Empty when not found.
QStringList block(const QStringList &lines, const QStringList &path)
{
    int from = 0;
    int to = int(lines.size());
    for (int depth = 0; depth < path.size(); ++depth) {
        const QString indent(depth + 1, QLatin1Char('\t'));
        const QString open = indent + path[depth];
        const QString tag = path[depth].mid(1).section(QRegularExpression(QStringLiteral("[ >]")), 0, 0);
        const QString close = indent + QStringLiteral("</") + tag + QLatin1Char('>');
        int start = -1;
        for (int k = from; k < to; ++k)
            if (lines[k] == open) {
                start = k;
                break;
            }
        if (start < 0)
            return {};
        int end = -1;
        for (int k = start + 1; k < to; ++k)
            if (lines[k] == close) {
                end = k;
                break;
            }
        if (end < 0)
            return {};
        from = start;
        to = end + 1;
    }
    QStringList out;
    for (int k = from; k < to; ++k)
        out << lines[k].trimmed();
    return out;
}

// Text of the first element `name` below the root's child `section`, read
// back with libxml2 (independent of the program's reader).
QString parsedText(const QByteArray &doc, const char *section, const char *name, int nth = 0)
{
    xmlDocPtr d = xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!d)
        return QStringLiteral("<not well-formed>");
    QString result = QStringLiteral("<missing>");
    for (xmlNodePtr s = xmlDocGetRootElement(d)->children; s; s = s->next) {
        if (s->type != XML_ELEMENT_NODE || xmlStrcmp(s->name, BAD_CAST section) != 0)
            continue;
        std::function<bool(xmlNodePtr)> walk = [&](xmlNodePtr n) {
            for (xmlNodePtr k = n->children; k; k = k->next) {
                if (k->type != XML_ELEMENT_NODE)
                    continue;
                if (xmlStrcmp(k->name, BAD_CAST name) == 0 && nth-- == 0) {
                    xmlChar *t = xmlNodeGetContent(k);
                    result = QString::fromUtf8(reinterpret_cast<const char *>(t));
                    xmlFree(t);
                    return true;
                }
                if (walk(k))
                    return true;
            }
            return false;
        };
        walk(s);
        break;
    }
    xmlFreeDoc(d);
    return result;
}

int scenarioIndex(int id, int action)
{
    return (id - 1) * 12 + action;
}

// Scenario `id` exists (all twelve records visible) under `name`.
void makeScenario(Configuration &c, int id, const QString &name)
{
    for (int k = 0; k < 12; ++k)
        c.mtScenario.editAt(scenarioIndex(id, k), [&](Scenario &s) {
            s.VISIBLE = true;
            s.SNAME = name;
        });
}

void startOn(Configuration &c, int id, int action, int zones = 0)
{
    c.mtScenario.editAt(scenarioIndex(id, action), [&](Scenario &s) {
        s.CHECK = true;
        s.NUMZONES = zones;
    });
}

void addStage(Configuration &c, int scenario, int id, int kind, int delay, int outs, bool visible = true)
{
    Stage s;
    s.ID = id;
    s.IDSCENARIO = scenario;
    s.IDPARAM = kind;
    s.TIMEDELAY = delay;
    s.NUMOUTS = outs;
    s.VISIBLE = visible;
    c.mtStage.append(s);
}

int bit(int k)
{
    return int(1u << k);
}

// Sets many values of every section to something other than its default.
void enrich(Configuration &c)
{
    c.mtZone.editAt(0, [](Zone &z) {
        z.NAMEZONE = QStringLiteral("Склад № 1 & <двір>");
        z.IDVER = 2;
        z.CONZONE = 2;
        z.TIMEVER = 12;
    });
    c.mtZone.editAt(1, [](Zone &z) {
        z.IDVER = 3;
        z.CONZONE = 0;
    });
    c.mtZone.editAt(2, [](Zone &z) {
        z.IDTYPEZONE = 2;
        z.IDINPUT = 5;
    });
    c.mtZone.editAt(5, [](Zone &z) { z.CHECK = false; });
    c.mtOuts.editAt(2, [](Output &o) {
        o.NAMEOUTS = QStringLiteral("Pump relay");
        o.IDTYPEOUTS = 3;
        o.ADDEDZONE = 0; // as its OK leaves it
        o.TIMEOUTS = 6;
    });
    c.mtOuts.editAt(5, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 2;
        o.ADDEDZONE = 0b1000000;
    });
    c.mtGenRun.editAt(0, [](GenRun &g) { g.TIMEACTION = true; });
    c.mtGenRun.editAt(1, [](GenRun &g) { g.DEYNIGHT = true; });
    c.mtGenRun.editAt(2, [](GenRun &g) { g.LANGUAGE = 1; });
    Settings &s = c.settings;
    s.upTimeFire = 3;
    s.upTimeAlarmComm = 4;
    s.upTimeDisrep = 45;
    s.upTiomeNetwork = 9;
    s.upTimeDayhour = 7;
    s.upTimeDayMinute = 5;
    s.upTimeNightHour = 22;
    s.upTimeNightMinute = 30;
    s.cbGroundControl = true;
    s.cbNotifNewFires = false;
    s.cbTypeCommunicator = 1;
    s.edAccessPointSIM1 = QStringLiteral("apn.one");
    s.edPINSIM1 = QStringLiteral("1111");
    s.edAccessPointSIM2 = QStringLiteral("apn.two");
    s.edPINSIM2 = QStringLiteral("2222");
    s.edTestInterval = QStringLiteral("25");
    s.cbWorkWebServer = true;
    s.rgModeWork = 1;
    s.edHiddenNum = QStringLiteral("77");
    s.edObjectNum = QStringLiteral("1020");

    makeScenario(c, 2, QStringLiteral("Ventilation"));
    startOn(c, 2, 0, 0b11);
    startOn(c, 2, 4);
    startOn(c, 2, 10, 0b1000);
    makeScenario(c, 5, QStringLiteral("Doors"));
    startOn(c, 5, 3);
    addStage(c, 2, 1, 1, 0, bit(3) | bit(6) | bit(9) | bit(24));
    addStage(c, 2, 2, 0, 30, 0);
    addStage(c, 2, 3, 2, 0, bit(8) | bit(17));
    addStage(c, 5, 1, 3, 0, 0);
    addStage(c, 5, 2, 4, 0, 0);

    c.mtUsers.editAt(0, [](User &u) {
        u.CHECKSMS = true;
        u.NUMPHONE = QStringLiteral("+380441234567");
        u.IDLEVELINF = 5;
    });
    c.mtUsers.editAt(3, [](User &u) {
        u.VISIBLE = true;
        u.CHECK = true;
        u.NAMEUSER = QStringLiteral("Night guard");
        u.IDSECUR = 1;
        u.PASSW = QStringLiteral("246810");
    });
    c.mtUsers.editAt(4, [](User &u) { u.VISIBLE = true; });
    c.mtComm.editAt(1, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.CHECK = true;
        ch.IDTYPECAN = 1;
        ch.GSMIPADDR = QStringLiteral("10. 0. 0. 7");
        ch.GSMPORT = QStringLiteral("5001");
    });
    c.mtComm.editAt(3, [](Channel &ch) {
        ch.VISIBLE = true;
        ch.CHECK = true;
        ch.IDTYPECAN = 2;
        ch.PSTNPHONENUM = QStringLiteral("0445556677");
        ch.PSTNTONESET = 1;
        ch.PSTNSENDLINE = true;
    });
    // Assigned zones with verification type C, as the output section keeps them.
    int typeC = 0;
    for (const Zone &z : c.mtZone)
        if (z.IDTYPEZONE == 1 && z.IDVER == 3)
            typeC |= bit(z.ID - 1);
    for (int k = 0; k < 8; ++k)
        c.mtOuts.editAt(k, [&](Output &o) { o.CHECKZONEC = o.ADDEDZONE & typeC; });
    c.mtCIDCodes.editAt(3, [](CidCode &k) { k.ID = QStringLiteral("1999"); });
    c.mtDevice.editAt(0, [](Device &d) {
        d.VISIBLE = true;
        d.CHECK = true;
        d.DEVICENAME = QStringLiteral("Basement");
        d.IDDEVTYPE = 0;
        d.DEVADDR = QStringLiteral("123-456-789");
    });
    c.mtDevice.editAt(1, [](Device &d) {
        d.VISIBLE = true;
        d.DEVADDR = QStringLiteral("987-654-321");
    });
}

} // namespace

class ExporterTest : public QObject {
    Q_OBJECT

    FactoryCodes m_savedCodes;

private slots:
    void initTestCase()
    {
        m_savedCodes = FactoryCodes::current();
        FactoryCodes::set(testCodes);
    }
    void cleanupTestCase() { FactoryCodes::set(m_savedCodes); }

    // ---- the new configuration of each model, byte for byte ----

    void newConfigurationMatchesReference_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("4 zones") << 4;
        QTest::newRow("8 zones") << 8;
        QTest::newRow("16 zones") << 16;
    }
    void newConfigurationMatchesReference()
    {
        QFETCH(int, size);
        const QByteArray expected =
            test::bytesOf(QStringLiteral(OLVEC_DOCUMENT_TEST_DATA "/new-%1.xml").arg(size));
        QVERIFY(!expected.isEmpty());
        auto c = fresh(size);
        const QByteArray actual = exportDocument(*c);
        // Line by line first, for a readable failure; then every byte.
        QCOMPARE(decodedLines(actual), decodedLines(expected));
        QCOMPARE(actual, expected);
    }

    void declarationAndLineEnds()
    {
        auto c = defaults();
        enrich(*c);
        const QByteArray doc = exportDocument(*c);
        QVERIFY(doc.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n<document ppkp=\"Olvec-8\" "
                               "ver=\"1\" rev=\"1\">\r\n\t<zones>\r\n"));
        QVERIFY(!doc.contains("standalone"));
        QVERIFY(doc.endsWith("\t</modules>\r\n</document>\r\n"));
        for (qsizetype k = doc.indexOf('\n'); k >= 0; k = doc.indexOf('\n', k + 1))
            QVERIFY2(k > 0 && doc[k - 1] == '\r', qPrintable(QStringLiteral("bare LF at %1").arg(k)));
        QCOMPARE(doc.count('\r'), doc.count('\n'));
        // The root's children in the writer's order.
        const QStringList lines = decodedLines(doc);
        QStringList sections;
        for (const QString &l : lines)
            if (l.startsWith(QLatin1Char('\t')) && !l.startsWith(QStringLiteral("\t\t")) && !l.startsWith(QStringLiteral("\t</")))
                sections << l.trimmed();
        QCOMPARE(sections, (QStringList{"<zones>", "<outputs>", "<common>", "<scenarios>", "<connections>",
                                        "<users>", "<network>", "<modules>"}));
    }

    // ---- what each record and setting becomes ----

    void edgeCases_data()
    {
        QTest::addColumn<Mutation>("mutate");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent"); // must not occur anywhere

        const QStringList none;
        QTest::newRow("zone not in use: id and using only")
            << Mutation([](Configuration &c) { c.mtZone.editAt(2, [](Zone &z) { z.CHECK = false; }); })
            << QStringList{"<zones>", "<i id=\"3\">"}
            << QStringList{"<i id=\"3\">", "<using>off</using>", "</i>"} << none;
        QTest::newRow("zone typeA: adjacent zone and verification time")
            << Mutation([](Configuration &c) {
                   c.mtZone.editAt(1, [](Zone &z) {
                       z.NAMEZONE = QStringLiteral("Hall");
                       z.IDVER = 1;
                       z.CONZONE = 4;
                       z.TIMEVER = 7;
                   });
               })
            << QStringList{"<zones>", "<i id=\"2\">"}
            << QStringList{"<i id=\"2\">", "<using>on</using>", "<name>Hall</name>", "<type>general</type>",
                           "<verify Type=\"typeA\" Zone=\"5\"/>", "<delay Type=\"preAlarmTime\">7</delay>", "</i>"}
            << none;
        QTest::newRow("zone typeC: adjacent zone, no delay")
            << Mutation([](Configuration &c) {
                   c.mtZone.editAt(0, [](Zone &z) {
                       z.IDVER = 3;
                       z.CONZONE = 1;
                       z.TIMEVER = 9;
                   });
               })
            << QStringList{"<zones>", "<i id=\"1\">"}
            << QStringList{"<i id=\"1\">", "<using>on</using>", "<name>ЗОНА 1 </name>", "<type>general</type>",
                           "<verify Type=\"typeC\" Zone=\"2\"/>", "</i>"}
            << QStringList{"preAlarmTime"};
        QTest::newRow("manual zone: no verify even with a verification type")
            << Mutation([](Configuration &c) { c.mtZone.editAt(7, [](Zone &z) { z.IDVER = 2; }); })
            << QStringList{"<zones>", "<i id=\"8\">"}
            << QStringList{"<i id=\"8\">", "<using>on</using>", "<name>ЗОНА 8 </name>", "<type>manual</type>",
                           "</i>"}
            << QStringList{"typeB", "preAlarmTime"};
        QTest::newRow("technical input: input kind word, no verify")
            << Mutation([](Configuration &c) {
                   c.mtZone.editAt(3, [](Zone &z) {
                       z.IDTYPEZONE = 2;
                       z.IDINPUT = 3;
                       z.IDVER = 1;
                   });
               })
            << QStringList{"<zones>", "<i id=\"4\">"}
            << QStringList{"<i id=\"4\">", "<using>on</using>", "<name>ЗОНА 4 </name>", "<type>ex_done_con</type>",
                           "</i>"}
            << QStringList{"typeA"};
        QTest::newRow("output with zones, CHECKZONEC 0: zones, no delay")
            << Mutation([](Configuration &c) {
                   c.mtOuts.editAt(2, [](Output &o) {
                       o.ADDEDZONE = 0b101;
                       o.TIMEOUTS = 4;
                   });
               })
            << QStringList{"<outputs>", "<i id=\"3\">"}
            << QStringList{"<i id=\"3\">", "<using>on</using>", "<name>РЕЛЕ 1</name>", "<type>simple</type>",
                           "<position>REL1</position>", "<zones>1,3</zones>", "</i>"}
            << QStringList{"alarm_delay"};
        QTest::newRow("output with typeC zones: delay")
            << Mutation([](Configuration &c) {
                   c.mtOuts.editAt(3, [](Output &o) {
                       o.ADDEDZONE = 0b110000;
                       o.CHECKZONEC = 0b10000;
                       o.TIMEOUTS = 4;
                   });
               })
            << QStringList{"<outputs>", "<i id=\"4\">"}
            << QStringList{"<i id=\"4\">", "<using>on</using>", "<name>РЕЛЕ 2</name>", "<type>simple</type>",
                           "<position>REL2</position>", "<zones>5,6</zones>",
                           "<delay Type=\"alarm_delay\">4</delay>", "</i>"}
            << none;
        QTest::newRow("scenario output holding zones: neither zones nor delay")
            << Mutation([](Configuration &c) {
                   c.mtOuts.editAt(3, [](Output &o) {
                       o.IDTYPEOUTS = 3;
                       o.ADDEDZONE = 0b110000;
                       o.CHECKZONEC = 0b10000;
                       o.TIMEOUTS = 4;
                   });
               })
            << QStringList{"<outputs>", "<i id=\"4\">"}
            << QStringList{"<i id=\"4\">", "<using>on</using>", "<name>РЕЛЕ 2</name>", "<type>scenario</type>",
                           "<position>REL2</position>", "</i>"}
            << QStringList{"alarm_delay", "<zones>5,6</zones>"};
        QTest::newRow("output without zones: neither zones nor delay")
            << Mutation([](Configuration &c) {
                   c.mtOuts.editAt(4, [](Output &o) {
                       o.CHECKZONEC = 1;
                       o.TIMEOUTS = 4;
                   });
               })
            << QStringList{"<outputs>", "<i id=\"5\">"}
            << QStringList{"<i id=\"5\">", "<using>off</using>", "<name>C1</name>", "<type>simple</type>",
                           "<position>C1</position>", "</i>"}
            << QStringList{"alarm_delay"};
        QTest::newRow("output zones beyond the model are not listed; siren position")
            << Mutation([](Configuration &c) { c.mtOuts.editAt(1, [](Output &o) { o.ADDEDZONE = 0x3C0; }); })
            << QStringList{"<outputs>", "<i id=\"2\">"}
            << QStringList{"<i id=\"2\">", "<using>on</using>", "<name>ОПОВІЩЕННЯ 2</name>", "<type>siren</type>",
                           "<position>SIR2</position>", "<zones>7,8</zones>", "</i>"}
            << none;
        QTest::newRow("module relay outputs are never written")
            << Mutation([](Configuration &c) {
                   Output o;
                   o.ID = 9;
                   o.NAME = QStringLiteral("REL1");
                   o.NAMEOUTS = QStringLiteral("Module relay");
                   o.IDDEV = 1;
                   c.mtOuts.append(o);
               })
            << QStringList{"<outputs>", "<i id=\"8\">"}
            << QStringList{"<i id=\"8\">", "<using>off</using>", "<name>C4</name>", "<type>simple</type>",
                           "<position>C4</position>", "</i>"}
            << QStringList{"<i id=\"9\">", "Module relay"};
        QTest::newRow("no start condition in use: both sections empty")
            << Mutation([](Configuration &c) { makeScenario(c, 1, QStringLiteral("Idle")); })
            << QStringList{"<scenarios>"} << QStringList{"<scenarios>", "</scenarios>"}
            << QStringList{"Idle", "<sc_name>"};
        QTest::newRow("no start condition: connections empty")
            << Mutation([](Configuration &) {}) << QStringList{"<connections>"}
            << QStringList{"<connections>", "</connections>"} << none;
        QTest::newRow("conditions 0 and 5: one scenario entry")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 3, QStringLiteral("Pump"));
                   startOn(c, 3, 0, 0b11);
                   startOn(c, 3, 5, 0b11);
               })
            << QStringList{"<scenarios>"}
            << QStringList{"<scenarios>", "<i id=\"3\">", "<name>Pump</name>", "</i>", "</scenarios>"} << none;
        QTest::newRow("conditions 0 and 5: two connections, zones only for 0")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 3, QStringLiteral("Pump"));
                   startOn(c, 3, 0, 0b11);
                   startOn(c, 3, 5, 0b11);
               })
            << QStringList{"<connections>"}
            << QStringList{"<connections>", "<i id=\"1\">", "<action>ZONE_AL</action>", "<zones>1,2</zones>",
                           "<sc_name>Pump</sc_name>", "</i>", "<i id=\"2\">", "<action>MAIN_NRM</action>",
                           "<sc_name>Pump</sc_name>", "</i>", "</connections>"}
            << none;
        QTest::newRow("pre-fire condition carries zones, fire alarm does not")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 2, QStringLiteral("Vent"));
                   startOn(c, 2, 1, 0b101);
                   startOn(c, 2, 2, 0b1);
               })
            << QStringList{"<connections>"}
            << QStringList{"<connections>", "<i id=\"1\">", "<action>ZONE_VERIFY</action>", "<zones>1,3</zones>",
                           "<sc_name>Vent</sc_name>", "</i>", "<i id=\"2\">", "<action>FIRE_ALARM</action>",
                           "<sc_name>Vent</sc_name>", "</i>", "</connections>"}
            << none;
        QTest::newRow("zone conditions 9 to 11 carry zones, even none")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 1, QStringLiteral("Inputs"));
                   startOn(c, 1, 9, 0b1);
                   startOn(c, 1, 11, 0);
               })
            << QStringList{"<connections>"}
            << QStringList{"<connections>", "<i id=\"1\">", "<action>INPUT_ACT</action>", "<zones>1</zones>",
                           "<sc_name>Inputs</sc_name>", "</i>", "<i id=\"2\">", "<action>INPUT_SHORT</action>",
                           "<zones></zones>", "<sc_name>Inputs</sc_name>", "</i>", "</connections>"}
            << none;
        QTest::newRow("actions: visible ones of the scenario, outputs ascending")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 1, QStringLiteral("Alarm"));
                   startOn(c, 1, 2);
                   addStage(c, 1, 1, 0, 15, 0);
                   addStage(c, 1, 2, 1, 0, bit(18) | bit(9) | bit(6) | bit(3));
                   addStage(c, 2, 1, 1, 0, bit(4)); // another scenario
                   addStage(c, 1, 3, 1, 0, bit(5), false); // hidden
                   addStage(c, 1, 4, 2, 0, bit(16) | bit(8));
                   addStage(c, 1, 5, 4, 9, bit(3));
               })
            << QStringList{"<scenarios>", "<i id=\"1\">"}
            << QStringList{"<i id=\"1\">",
                           "<name>Alarm</name>",
                           "<stages>",
                           "<i id=\"1\">",
                           "<type>delay</type>",
                           "<delay>15</delay>",
                           "</i>",
                           "<i id=\"2\">",
                           "<type>turn_on</type>",
                           "<out FPC=\"0\">REL1</out>",
                           "<out FPC=\"0\">C2</out>",
                           "<out KAVEN8=\"1\">REL1</out>",
                           "<out KAVEN8=\"2\">REL2</out>",
                           "</i>",
                           "<i id=\"4\">",
                           "<type>turn_off</type>",
                           "<out FPC=\"0\">C4</out>",
                           "<out KAVEN8=\"1\">REL8</out>",
                           "</i>",
                           "<i id=\"5\">",
                           "<type>pause</type>",
                           "</i>",
                           "</stages>",
                           "</i>"}
            << none;
        QTest::newRow("a siren bit is not written under a relay's name")
            << Mutation([](Configuration &c) {
                   makeScenario(c, 1, QStringLiteral("Alarm"));
                   startOn(c, 1, 2);
                   addStage(c, 1, 1, 1, 0, bit(1) | bit(2) | bit(4));
               })
            << QStringList{"<scenarios>", "<i id=\"1\">", "<stages>"}
            << QStringList{"<stages>", "<i id=\"1\">", "<type>turn_on</type>", "<out FPC=\"0\">REL2</out>", "</i>",
                           "</stages>"}
            << QStringList{"<out FPC=\"0\">REL1</out>"};
        QTest::newRow("communicator none: no SIM, no pType")
            << Mutation([](Configuration &c) { c.settings.edTestInterval = QStringLiteral("15"); })
            << QStringList{"<network>", "<PCN>"}
            << QStringList{"<PCN>", "<active>false</active>", "<test_time>15</test_time>", "</PCN>"}
            << QStringList{"<SIM", "pType", "<channels>"};
        QTest::newRow("communicator K-GSM: both SIMs, GPRS")
            << Mutation([](Configuration &c) {
                   c.settings.cbTypeCommunicator = 1;
                   c.settings.edPINSIM2 = QStringLiteral("0000");
               })
            << QStringList{"<network>"}
            << QStringList{"<network>", "<SIM id=\"1\">", "<APN>internet</APN>", "<PIN></PIN>", "</SIM>",
                           "<SIM id=\"2\">", "<APN>internet</APN>", "<PIN>0000</PIN>", "</SIM>", "<PCN>",
                           "<active>true</active>", "<test_time pType=\"GPRS\">10</test_time>", "</PCN>", "..."}
            << none;
        QTest::newRow("communicator K-PSTN: no SIM, PSTN")
            << Mutation([](Configuration &c) { c.settings.cbTypeCommunicator = 2; })
            << QStringList{"<network>", "<PCN>"}
            << QStringList{"<PCN>", "<active>true</active>", "<test_time pType=\"PSTN\">10</test_time>", "</PCN>"}
            << QStringList{"<SIM"};
        QTest::newRow("visible channels numbered from 1, IP without blanks")
            << Mutation([](Configuration &c) {
                   c.mtComm.editAt(1, [](Channel &ch) {
                       ch.VISIBLE = true;
                       ch.IDTYPECAN = 1;
                       ch.GSMIPADDR = QStringLiteral("192.168. 1. 10");
                       ch.GSMPORT = QStringLiteral("5000");
                   });
                   c.mtComm.editAt(3, [](Channel &ch) {
                       ch.VISIBLE = true;
                       ch.IDTYPECAN = 2;
                       ch.PSTNPHONENUM = QStringLiteral("0441234567");
                       ch.PSTNTONESET = 1;
                       ch.PSTNSENDLINE = true;
                   });
               })
            << QStringList{"<network>", "<PCN>", "<channels>"}
            << QStringList{"<channels>", "<i id=\"1\">", "<type>GPRS</type>", "<ip>192.168.1.10</ip>",
                           "<port>5000</port>", "</i>", "<i id=\"2\">", "<type>PSTN</type>",
                           "<phone>0441234567</phone>", "<tone>off</tone>", "<lcheck>on</lcheck>", "</i>",
                           "</channels>"}
            << QStringList{"<i id=\"3\">\r\n\t\t\t\t\t<type>"};
        QTest::newRow("protocol CID: no hidden number")
            << Mutation([](Configuration &c) {
                   c.settings.rgModeWork = 2;
                   c.settings.edObjectNum = QStringLiteral("12AB");
                   c.settings.edHiddenNum = QStringLiteral("99");
               })
            << QStringList{"<network>", "<protocols>"}
            << QStringList{"<protocols>", "<i id=\"1\">", "<type>CID</type>", "<ser_key>12AB</ser_key>", "</i>",
                           "</protocols>"}
            << QStringList{"hid_key"};
        QTest::newRow("protocol KELT: hidden number")
            << Mutation([](Configuration &c) {
                   c.settings.rgModeWork = 1;
                   c.settings.edObjectNum = QStringLiteral("12AB");
                   c.settings.edHiddenNum = QStringLiteral("99");
                   c.settings.cbWorkWebServer = true;
               })
            << QStringList{"<network>"}
            << QStringList{"<network>", "<PCN>", "<active>false</active>", "<test_time>10</test_time>", "</PCN>",
                           "<using_webserver>on</using_webserver>", "<protocols>", "<i id=\"1\">",
                           "<type>KELT</type>", "<ser_key>12AB</ser_key>", "<hid_key>99</hid_key>", "</i>",
                           "</protocols>", "<CID_codes>", "..."}
            << none;
        QTest::newRow("hidden users not written, visible user not in use: id and using")
            << Mutation([](Configuration &c) {
                   c.mtUsers.editAt(0, [](User &u) { u.PASSW = QStringLiteral("5555"); });
                   c.mtUsers.editAt(1, [](User &u) { u.VISIBLE = false; });
                   c.mtUsers.editAt(2, [](User &u) { u.VISIBLE = true; });
               })
            << QStringList{"<users>"}
            << QStringList{"<users>", "<i id=\"1\">", "<using>on</using>", "<name>АДМІНІСТРАТОР</name>",
                           "<privilege>administrator</privilege>", "<password>5555</password>", "</i>",
                           "<i id=\"3\">", "<using>off</using>", "</i>", "</users>"}
            << none;
        QTest::newRow("user with SMS: phone and level words")
            << Mutation([](Configuration &c) {
                   c.mtUsers.editAt(1, [](User &u) {
                       u.CHECKSMS = true;
                       u.NUMPHONE = QStringLiteral("+380501112233");
                       u.IDLEVELINF = 5;
                       u.PASSW = QStringLiteral("7");
                   });
               })
            << QStringList{"<users>", "<i id=\"2\">"}
            << QStringList{"<i id=\"2\">", "<using>on</using>", "<name>КОРИСТУВАЧ 2</name>",
                           "<privilege>user</privilege>", "<password>7</password>",
                           "<telephone>+380501112233</telephone>", "<SMS_informer>high,low,</SMS_informer>", "</i>"}
            << none;
        QTest::newRow("delays on, day/night on with padded times")
            << Mutation([](Configuration &c) {
                   c.mtGenRun.editAt(0, [](GenRun &g) { g.TIMEACTION = true; });
                   c.mtGenRun.editAt(1, [](GenRun &g) { g.DEYNIGHT = true; });
                   c.mtGenRun.editAt(2, [](GenRun &g) { g.LANGUAGE = 2; });
                   Settings &s = c.settings;
                   s.upTimeFire = 3;
                   s.upTimeAlarmComm = 2;
                   s.upTimeDisrep = 40;
                   s.upTiomeNetwork = 7;
                   s.upTimeDayhour = 7;
                   s.upTimeDayMinute = 5;
                   s.upTimeNightHour = 22;
                   s.upTimeNightMinute = 0;
                   s.cbGroundControl = true;
                   s.cbNotifNewFires = false;
               })
            << QStringList{"<common>"}
            << QStringList{"<common>", "<delays>", "<using_delay>on</using_delay>", "<AL_output>3</AL_output>",
                           "<COMM_alarm>2</COMM_alarm>", "<FT_output>40</FT_output>", "<MAIN_fault>7</MAIN_fault>",
                           "</delays>", "<day_night>", "<using>on</using>", "<day_started>07:05</day_started>",
                           "<night_started>22:00</night_started>", "</day_night>", "<language>EN</language>",
                           "<earth_con>on</earth_con>", "<always_alarm>off</always_alarm>", "</common>"}
            << none;
        QTest::newRow("visible modules only")
            << Mutation([](Configuration &c) {
                   c.mtDevice.editAt(1, [](Device &d) {
                       d.VISIBLE = true;
                       d.CHECK = true;
                       d.DEVICENAME = QStringLiteral("Pump room");
                       d.IDDEVTYPE = 0;
                       d.DEVADDR = QStringLiteral("123-456-789");
                   });
                   c.mtDevice.editAt(2, [](Device &d) { d.CHECK = true; });
               })
            << QStringList{"<modules>"}
            << QStringList{"<modules>", "<i id=\"2\">", "<using>on</using>", "<name>Pump room</name>",
                           "<type>KAVEN4</type>", "<ID>123-456-789</ID>", "</i>", "</modules>"}
            << none;
        QTest::newRow("markup characters are escaped")
            << Mutation([](Configuration &c) {
                   c.mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("A&B <\"x\">"); });
                   c.mtCIDCodes.editAt(0, [](CidCode &k) { k.NAME = QStringLiteral("Q\"&<"); });
               })
            << QStringList{"<zones>", "<i id=\"1\">"}
            << QStringList{"<i id=\"1\">", "<using>on</using>", "<name>A&amp;B &lt;\"x\"&gt;</name>",
                           "<type>general</type>", "<verify Type=\"none\"/>", "</i>"}
            << QStringList{"<i id=\"Q\"&"};
    }
    void edgeCases()
    {
        QFETCH(Mutation, mutate);
        QFETCH(QStringList, path);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        auto c = defaults();
        mutate(*c);
        const QByteArray doc = exportDocument(*c);
        QVERIFY(wellFormed(doc));
        const QStringList lines = decodedLines(doc);
        QStringList got = block(lines, path);
        if (expected.last() == QLatin1String("...")) { // only the start of the block
            expected.removeLast();
            got = got.mid(0, expected.size());
        }
        QCOMPARE(got, expected);
        const QString whole = lines.join(QStringLiteral("\r\n"));
        for (const QString &a : absent)
            QVERIFY2(!whole.contains(a), qPrintable(a));
        QVERIFY(!c->isLoading());
    }
    // ---- state around the build ----

    void loadingFlagAndProgress()
    {
        auto c = defaults();
        enrich(*c);
        std::vector<int> values;
        bool loadingSeen = true;
        exportDocument(*c, [&](int v) {
            values.push_back(v);
            loadingSeen = loadingSeen && c->isLoading();
        });
        QVERIFY(loadingSeen);
        QVERIFY(!c->isLoading());
        QVERIFY(!values.empty());
        QCOMPARE(values.front(), 0);
        for (size_t k = 1; k < values.size(); ++k)
            QCOMPARE(values[k], values[k - 1] + 1);
        // One step per record walked: 8 zones, 8 outputs, 3 settings, 4 start
        // methods in use (scenarios and connections each), 5 actions, 4 users,
        // 2 channels, 2 modules. The Contact-ID codes do not count.
        QCOMPARE(values.back(), 8 + 8 + 3 + 4 + 5 + 4 + 4 + 2 + 2);
    }

    void progressStaysWithinItsRange()
    {
        // Every scenario with every start method and 32 actions walks far
        // more than 1000 records.
        auto c = defaults(16);
        for (int id = 1; id <= 32; ++id) {
            makeScenario(*c, id, QStringLiteral("S%1").arg(id));
            for (int k = 0; k < 12; ++k)
                startOn(*c, id, k, 0xFFFF);
            for (int a = 1; a <= 32; ++a)
                addStage(*c, id, a, 1, 0, bit(3));
        }
        int maxSeen = -1;
        int last = -1;
        exportDocument(*c, [&](int v) {
            maxSeen = std::max(maxSeen, v);
            last = v;
        });
        QCOMPARE(maxSeen, 1000);
        QCOMPARE(last, 1000);
    }

    void tablesAfterExport()
    {
        auto c = defaults();
        makeScenario(*c, 2, QStringLiteral("Two"));
        startOn(*c, 2, 0, 1);
        makeScenario(*c, 5, QStringLiteral("Five"));
        startOn(*c, 5, 3);
        addStage(*c, 2, 1, 0, 5, 0);
        addStage(*c, 5, 1, 0, 5, 0);
        addStage(*c, 5, 2, 0, 5, 0);
        addStage(*c, 5, 3, 0, 5, 0, false);
        c->mtOuts.filterBy([](const Output &o) { return o.CHECKZONEC != 0; });
        c->mtZone.setRecNo(3);
        c->mtUsers.setRecNo(2);
        c->mtCIDCodes.setRecNo(10);

        exportDocument(*c);

        QVERIFY(!c->mtOuts.isFiltered());
        QCOMPARE(c->mtOuts.recordCount(), 8);
        QVERIFY(c->mtScenario.isFiltered());
        QCOMPARE(c->mtScenario.recordCount(), 24); // the two visible scenarios
        QVERIFY(c->mtStage.isFiltered());
        QCOMPARE(c->mtStage.recordCount(), 2); // visible actions of scenario 5, the last written
        for (int idx : c->mtStage.viewIndexes())
            QCOMPARE(c->mtStage.at(idx).IDSCENARIO, 5);
        QCOMPARE(c->mtZone.recNo(), 1);
        QCOMPARE(c->mtOuts.recNo(), 1);
        QCOMPARE(c->mtUsers.recNo(), 1);
        QCOMPARE(c->mtCIDCodes.recNo(), 1);
        QCOMPARE(c->mtScenario.recNo(), 1);
        QVERIFY(!c->isLoading());
    }

    // ---- characters ----

    void charactersOutsideTheCodePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reference"); // as the document must carry it
        QTest::newRow("check mark") << QStringLiteral("Hall \u2713") << QByteArray("Hall &#10003;");
        QTest::newRow("outside the BMP") << QString::fromUtf8("Fire \xF0\x9F\x94\xA5")
                                         << QByteArray("Fire &#128293;");
        QTest::newRow("Latin with accent") << QString::fromUtf8("Caf\xC3\xA9") << QByteArray("Caf&#233;");
    }
    void charactersOutsideTheCodePage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, reference);
        auto c = defaults();
        c->mtZone.editAt(0, [&](Zone &z) { z.NAMEZONE = name; });
        c->mtUsers.editAt(1, [&](User &u) { u.NAMEUSER = QStringLiteral("Охорона №2 ї"); });
        const QByteArray doc = exportDocument(*c);
        QVERIFY(doc.contains("<name>" + reference + "</name>"));
        // Cyrillic stays in the code page, one byte per letter.
        QVERIFY(doc.contains("<name>\xCE\xF5\xEE\xF0\xEE\xED\xE0 \xB9" "2 \xBF</name>"));
        QCOMPARE(parsedText(doc, "zones", "name"), name);

        // And the program's own reader takes it back.
        auto back = defaults();
        const ImportResult r = importDocument(*back, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(back->mtZone.at(0).NAMEZONE.str(), name);
        QCOMPARE(back->mtUsers.at(1).NAMEUSER.str(), QStringLiteral("Охорона №2 ї"));
    }

    void charactersXmlCannotCarryAreDropped()
    {
        auto c = defaults();
        c->mtZone.editAt(0, [](Zone &z) { z.NAMEZONE = QStringLiteral("A\x01" "B\x1F" "C\uFFFF"); });
        c->settings.edObjectNum = QStringLiteral("\x08" "12");
        const QByteArray doc = exportDocument(*c);
        QVERIFY(wellFormed(doc));
        QCOMPARE(parsedText(doc, "zones", "name"), QStringLiteral("ABC"));
        QCOMPARE(parsedText(doc, "network", "ser_key"), QStringLiteral("12"));
    }

    // ---- round trip through the program's reader ----

    void roundTrip()
    {
        auto c = fresh();
        enrich(*c);
        const QByteArray doc = exportDocument(*c);
        auto b = fresh();
        const ImportResult r = importDocument(*b, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));

        for (int k = 0; k < 8; ++k) {
            const Zone &x = c->mtZone.at(k);
            const Zone &y = b->mtZone.at(k);
            QCOMPARE(y.CHECK, x.CHECK);
            if (!x.CHECK)
                continue;
            QCOMPARE(y.NAMEZONE.str(), x.NAMEZONE.str());
            QCOMPARE(y.IDTYPEZONE, x.IDTYPEZONE);
            if (x.IDTYPEZONE == 2)
                QCOMPARE(y.IDINPUT, x.IDINPUT);
            if (x.IDTYPEZONE == 1) {
                QCOMPARE(y.IDVER, x.IDVER);
                if (x.IDVER != 0)
                    QCOMPARE(y.CONZONE, x.CONZONE);
                if (x.IDVER == 1 || x.IDVER == 2)
                    QCOMPARE(y.TIMEVER, x.TIMEVER);
            }
        }
        for (int k = 0; k < 8; ++k) {
            const Output &x = c->mtOuts.at(k);
            const Output &y = b->mtOuts.at(k);
            QCOMPARE(y.CHECK, x.CHECK);
            QCOMPARE(y.NAMEOUTS.str(), x.NAMEOUTS.str());
            QCOMPARE(y.IDTYPEOUTS, x.IDTYPEOUTS);
            QCOMPARE(y.NAME.str(), x.NAME.str());
            QCOMPARE(y.ADDEDZONE, x.ADDEDZONE);
            if (x.CHECKZONEC != 0)
                QCOMPARE(y.TIMEOUTS, x.TIMEOUTS);
        }
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(b->mtGenRun.at(k).TIMEACTION, c->mtGenRun.at(k).TIMEACTION);
            QCOMPARE(b->mtGenRun.at(k).DEYNIGHT, c->mtGenRun.at(k).DEYNIGHT);
        }
        QCOMPARE(b->mtGenRun.at(2).LANGUAGE, c->mtGenRun.at(2).LANGUAGE);
        const Settings &x = c->settings;
        const Settings &y = b->settings;
        QCOMPARE(y.upTimeFire, x.upTimeFire);
        QCOMPARE(y.upTimeAlarmComm, x.upTimeAlarmComm);
        QCOMPARE(y.upTimeDisrep, x.upTimeDisrep);
        QCOMPARE(y.upTiomeNetwork, x.upTiomeNetwork);
        QCOMPARE(y.upTimeDayhour, x.upTimeDayhour);
        QCOMPARE(y.upTimeDayMinute, x.upTimeDayMinute);
        QCOMPARE(y.upTimeNightHour, x.upTimeNightHour);
        QCOMPARE(y.upTimeNightMinute, x.upTimeNightMinute);
        QCOMPARE(y.cbGroundControl, x.cbGroundControl);
        QCOMPARE(y.cbNotifNewFires, x.cbNotifNewFires);
        QCOMPARE(y.cbTypeCommunicator, x.cbTypeCommunicator);
        QCOMPARE(y.edAccessPointSIM1, x.edAccessPointSIM1);
        QCOMPARE(y.edPINSIM1, x.edPINSIM1);
        QCOMPARE(y.edAccessPointSIM2, x.edAccessPointSIM2);
        QCOMPARE(y.edPINSIM2, x.edPINSIM2);
        QCOMPARE(y.edTestInterval, x.edTestInterval);
        QCOMPARE(y.cbWorkWebServer, x.cbWorkWebServer);
        QCOMPARE(y.rgModeWork, x.rgModeWork);
        QCOMPARE(y.edHiddenNum, x.edHiddenNum);
        QCOMPARE(y.edObjectNum, x.edObjectNum);

        // Scenarios: every record by (ID, start condition).
        QCOMPARE(b->mtScenario.size(), 384);
        for (int k = 0; k < 384; ++k) {
            const Scenario &s = c->mtScenario.at(k);
            const Scenario &t = b->mtScenario.at(k);
            QCOMPARE(t.ID, s.ID);
            QCOMPARE(t.IDACTION, s.IDACTION);
            QCOMPARE(t.VISIBLE, s.VISIBLE);
            QCOMPARE(t.CHECK, s.CHECK);
            if (s.VISIBLE)
                QCOMPARE(t.SNAME.str(), s.SNAME.str());
            if (s.CHECK)
                QCOMPARE(t.NUMZONES, s.NUMZONES);
        }
        QCOMPARE(b->startMethodCount, 4);
        // Actions: the visible ones, with kind, delay and outputs.
        auto visibleStages = [](const Configuration &cfg) {
            QStringList out;
            for (const Stage &s : cfg.mtStage)
                if (s.VISIBLE)
                    out << QStringLiteral("%1/%2 kind %3 delay %4 outs %5")
                               .arg(s.IDSCENARIO)
                               .arg(s.ID)
                               .arg(s.IDPARAM)
                               .arg(s.IDPARAM == 0 ? s.TIMEDELAY : 0)
                               .arg(s.IDPARAM == 1 || s.IDPARAM == 2 ? s.NUMOUTS : 0);
            return out;
        };
        QCOMPARE(visibleStages(*b), visibleStages(*c));

        // Users.
        for (int k = 0; k < 8; ++k) {
            const User &u = c->mtUsers.at(k);
            const User &v = b->mtUsers.at(k);
            QCOMPARE(v.VISIBLE, u.VISIBLE);
            if (!u.VISIBLE)
                continue;
            QCOMPARE(v.CHECK, u.CHECK);
            if (!u.CHECK)
                continue;
            QCOMPARE(v.NAMEUSER.str(), u.NAMEUSER.str());
            QCOMPARE(v.IDSECUR, u.IDSECUR);
            QCOMPARE(v.PASSW.str(), u.PASSW.str());
            QCOMPARE(v.CHECKSMS, u.CHECKSMS);
            if (u.CHECKSMS) {
                QCOMPARE(v.NUMPHONE.str(), u.NUMPHONE.str());
                QCOMPARE(v.IDLEVELINF, u.IDLEVELINF);
            }
        }
        // Channels come back as 1 to n in their table order.
        std::vector<const Channel *> sent;
        for (const Channel &ch : c->mtComm)
            if (ch.VISIBLE)
                sent.push_back(&ch);
        QCOMPARE(sent.size(), size_t(2));
        for (size_t k = 0; k < sent.size(); ++k) {
            const Channel &v = b->mtComm.at(int(k));
            QVERIFY(v.VISIBLE);
            QVERIFY(v.CHECK);
            QCOMPARE(v.IDTYPECAN, sent[k]->IDTYPECAN);
            if (v.IDTYPECAN == 1) {
                QCOMPARE(v.GSMIPADDR.str(), QString(sent[k]->GSMIPADDR.str()).remove(QLatin1Char(' ')));
                QCOMPARE(v.GSMPORT.str(), sent[k]->GSMPORT.str());
            } else {
                QCOMPARE(v.PSTNPHONENUM.str(), sent[k]->PSTNPHONENUM.str());
                QCOMPARE(v.PSTNTONESET, sent[k]->PSTNTONESET);
                QCOMPARE(v.PSTNSENDLINE, sent[k]->PSTNSENDLINE);
            }
        }
        // Contact-ID codes.
        QCOMPARE(b->mtCIDCodes.size(), c->mtCIDCodes.size());
        for (int k = 0; k < c->mtCIDCodes.size(); ++k) {
            QCOMPARE(b->mtCIDCodes.at(k).NAME.str(), c->mtCIDCodes.at(k).NAME.str());
            QCOMPARE(b->mtCIDCodes.at(k).ID.str(), c->mtCIDCodes.at(k).ID.str());
        }
        // Modules.
        for (int k = 0; k < 16; ++k) {
            const Device &d = c->mtDevice.at(k);
            const Device &e = b->mtDevice.at(k);
            QCOMPARE(e.VISIBLE, d.VISIBLE);
            if (!d.VISIBLE)
                continue;
            QCOMPARE(e.CHECK, d.CHECK);
            QCOMPARE(e.DEVICENAME.str(), d.DEVICENAME.str());
            QCOMPARE(e.IDDEVTYPE, d.IDDEVTYPE);
            QCOMPARE(e.DEVADDR.str(), d.DEVADDR.str());
        }

        // What was read writes the same document again.
        QCOMPARE(decodedLines(exportDocument(*b)), decodedLines(doc));
    }

    // ---- writing the file ----

    void writeCreatesAndReplaces()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("CONFIG.XML"));
        QVERIFY(writeDocumentFile(path, "first\r\n").ok);
        QCOMPARE(test::bytesOf(path), QByteArray("first\r\n"));
        const WriteResult w = writeDocumentFile(path, "second");
        QVERIFY2(w.ok, qPrintable(w.error));
        QCOMPARE(test::bytesOf(path), QByteArray("second"));
        // Nothing left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"CONFIG.XML"});
    }

    void failedWriteKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("target");  // relative to a fresh folder
        QTest::addColumn<QString>("existing"); // a file that must stay byte-identical
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sizeLimit"); // largest file the process may write; 0: no limit
        QTest::newRow("folder is a file") << "blocker/config.xml" << "blocker" << QByteArray("<document/>") << 0;
        QTest::newRow("folder missing") << "missing/config.xml" << "" << QByteArray("<document/>") << 0;
        QTest::newRow("target is a folder") << "sub" << "sub/keep.txt" << QByteArray("<document/>") << 0;
        QTest::newRow("empty document") << "config.xml" << "config.xml" << QByteArray() << 0;
        QTest::newRow("disk full while writing")
            << "config.xml" << "config.xml" << QByteArray(256 * 1024, 'x') << 64 * 1024;
        // Small enough to wait in the file's buffer: only the final flush meets the full disk.
        QTest::newRow("disk full at the final flush")
            << "config.xml" << "config.xml" << QByteArray(8 * 1024, 'x') << 4 * 1024;
    }
    void failedWriteKeepsThePreviousFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, existing);
        QFETCH(QByteArray, bytes);
        QFETCH(int, sizeLimit);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray previous("<?xml version=\"1.0\"?>\r\n<document ppkp=\"Olvec-8\"/>\r\n");
        if (!existing.isEmpty()) {
            QDir(dir.path()).mkpath(QFileInfo(dir.filePath(existing)).path());
            QVERIFY(test::put(dir.filePath(existing), previous));
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        WriteResult w;
        if (sizeLimit > 0) {
            // A file-size limit fails the write as a full disk would.
            rlimit old{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
            auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            w = writeDocumentFile(dir.filePath(target), bytes);
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            w = writeDocumentFile(dir.filePath(target), bytes);
        }
        QVERIFY(!w.ok);
        QVERIFY(!w.error.isEmpty());
        if (!existing.isEmpty())
            QCOMPARE(test::bytesOf(dir.filePath(existing)), previous);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // The file is replaced by renaming a new one over it: a pipe or a
    // device there would be replaced as well, so it is refused.
    void specialTargetsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "pipe";
        QTest::newRow("device node") << "device";
        QTest::newRow("link to a FIFO") << "link";
    }
    void specialTargetsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        QString target = dir.filePath(kind);
        if (kind == QLatin1String("device")) {
            if (mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                // Only the superuser makes device nodes; anyone else cannot
                // replace the system's own.
                if (geteuid() == 0)
                    QSKIP("no device node can be made here");
                target = QStringLiteral("/dev/null");
            }
        } else {
            QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            if (kind == QLatin1String("link"))
                QVERIFY(QFile::link(pipe, target));
        }
        struct stat before{};
        QCOMPARE(stat(QFile::encodeName(target).constData(), &before), 0);
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const WriteResult w = writeDocumentFile(target, "<document/>\r\n", Language::UA);
        QVERIFY(!w.ok);
        QCOMPARE(w.error, QStringLiteral("Файл %1 не записано: це не звичайний файл.").arg(target));
        struct stat after{};
        QCOMPARE(stat(QFile::encodeName(target).constData(), &after), 0);
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
    }

    // Documents hold access codes and SIM PINs: a new one is for its owner;
    // the mode of one that exists is the person's choice and stays.
    void fileModes_data()
    {
        QTest::addColumn<int>("before"); // -1: no file yet
        QTest::addColumn<int>("after");
        QTest::newRow("new file") << -1 << 0600;
        QTest::newRow("existing 0644") << 0644 << 0644;
        QTest::newRow("existing 0664") << 0664 << 0664;
        QTest::newRow("existing 0600") << 0600 << 0600;
    }
    void fileModes()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("config.xml"));
        const QByteArray name = QFile::encodeName(path);
        if (before >= 0) {
            QVERIFY(test::put(path, "old"));
            QCOMPARE(chmod(name.constData(), mode_t(before)), 0);
        }
        // The usual umask.
        const mode_t oldMask = umask(022);
        const WriteResult w = writeDocumentFile(path, "<document/>\r\n");
        umask(oldMask);
        QVERIFY2(w.ok, qPrintable(w.error));
        QCOMPARE(test::bytesOf(path), QByteArray("<document/>\r\n"));
        struct stat st{};
        QCOMPARE(stat(name.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), after);
    }

    void xmlExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no extension") << "config" << "config.xml";
        QTest::newRow("xml") << "config.xml" << "config.xml";
        QTest::newRow("other extension kept") << "config.bak" << "config.bak";
        QTest::newRow("upper case kept") << "/media/usb/CONFIG.XML" << "/media/usb/CONFIG.XML";
        QTest::newRow("dot in the folder only") << "/home/a.b/config" << "/home/a.b/config.xml";
        QTest::newRow("Cyrillic name") << "Склад" << "Склад.xml";
        QTest::newRow("empty") << "" << "";
    }
    void xmlExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(withXmlExtension(name), expected);
    }
};

QTEST_GUILESS_MAIN(ExporterTest)
#include "ExporterTest.moc"
