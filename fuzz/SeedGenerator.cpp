// Writes the fuzz targets' seeds into <folder>/<target>/seed-*: documents
// made by the program's own writer that between them fill every section and
// field kind of each model, small hostile documents for each defence of the
// reader, and event logs, catalogs and settings files of every form.
//   fuzz_seeds fuzz/corpus
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTextStream>

#include <cstdio>

using namespace olvec;

namespace {

QString g_root;
int g_written = 0;

void put(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString dir = g_root + u'/' + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/seed-") + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    ++g_written;
}

int modelIndex(int size)
{
    return size == 4 ? 0 : size == 8 ? 1 : 2;
}

// The import target's first byte: model size, caller and language.
char choice(int size, int caller, int lang)
{
    return char(modelIndex(size) + 3 * caller + 9 * lang);
}

// Every kind of value each section holds, spread over the records so that a
// model has all of them; `variant` picks the settings that exclude each
// other (communicator, protocol, log language) and shifts the kinds.
void fill(Configuration &c, int variant)
{
    const int n = c.modelSize();
    for (int i = 0; i < c.mtZone.size(); ++i)
        c.mtZone.editAt(i, [&](Zone &z) {
            const int k = i + variant;
            z.CHECK = i != 1;
            z.IDTYPEZONE = k % 3;
            z.IDINPUT = k % 7;
            z.IDVER = z.IDTYPEZONE == 1 ? (k / 3) % 4 : 0;
            z.CONZONE = (i + 1 + variant) % n;
            z.TIMEVER = 5 + k % 26;
            z.NAMEZONE = QStringLiteral("Zone %1 & <%2>").arg(z.ID).arg(k);
        });
    for (int i = 0; i < 8; ++i)
        c.mtOuts.editAt(i, [&](Output &o) {
            o.CHECK = i != 7;
            o.IDTYPEOUTS = (i + variant) % 4;
            o.ADDEDZONE = (i % 3 == 2) ? 0 : ((1 << (i % n)) | (1 << (n - 1)));
            o.TIMEOUTS = i;
            o.NAMEOUTS = QStringLiteral("Out %1").arg(i + 1);
        });
    c.mtDevice.editAt(0, [](Device &d) {
        d.VISIBLE = d.CHECK = true;
        d.IDDEVTYPE = 0;
        d.DEVICENAME = QStringLiteral("Basement");
        d.DEVADDR = QStringLiteral("123-456-789");
    });
    c.mtDevice.editAt(1, [](Device &d) {
        d.VISIBLE = true;
        d.IDDEVTYPE = 1;
        d.DEVADDR = QStringLiteral("987-654-321");
    });

    // Three scenarios share the twelve start conditions.
    for (int id = 1; id <= 3; ++id)
        for (int k = 0; k < 12; ++k)
            c.mtScenario.editAt((id - 1) * 12 + k, [&](Scenario &s) {
                s.VISIBLE = true;
                s.SNAME = QStringLiteral("Scenario %1").arg(id);
                s.CHECK = (k + variant) % 3 == id - 1;
                s.NUMZONES = s.CHECK ? (1 << (k % n)) | 1 : 0;
            });
    // Every action kind, with on-board outputs and relays of both modules.
    const int outs[] = {(1 << 1) | (1 << 3) | (1 << 6), (1 << 9) | (1 << 16), (1 << 17) | (1 << 24), 1 << 5, 0};
    for (int k = 0; k < 5; ++k) {
        Stage s;
        s.ID = k + 1;
        s.IDSCENARIO = 1 + k % 2;
        s.IDPARAM = (k + variant) % 5;
        s.TIMEDELAY = 10 * k;
        s.NUMOUTS = s.IDPARAM == 1 || s.IDPARAM == 2 ? outs[k] : 0;
        s.VISIBLE = true;
        c.mtStage.append(s);
    }

    for (int i = 0; i < c.mtUsers.size(); ++i)
        c.mtUsers.editAt(i, [&](User &u) {
            u.VISIBLE = true;
            u.CHECK = i != 3;
            u.IDSECUR = i == 0 ? 0 : 1;
            u.NAMEUSER = QStringLiteral("User %1").arg(i + 1);
            u.PASSW = QString::number(1000 + 37 * i + variant);
            u.CHECKSMS = i % 2 == 0;
            u.NUMPHONE = u.CHECKSMS ? QStringLiteral("+38050123456%1").arg(i) : QString();
            u.IDLEVELINF = (i + variant) % 8;
        });

    for (int i = 0; i < c.mtComm.size(); ++i)
        c.mtComm.editAt(i, [&](Channel &ch) {
            ch.VISIBLE = true;
            ch.CHECK = i != 3;
            ch.IDTYPECAN = 1 + (i + variant) % 2;
            ch.GSMIPADDR = QStringLiteral("10.0.%1.7").arg(i);
            ch.GSMPORT = QStringLiteral("500%1").arg(i);
            ch.PSTNPHONENUM = QStringLiteral("044555667%1").arg(i);
            ch.PSTNTONESET = i % 2;
            ch.PSTNSENDLINE = i < 2;
        });
    for (int i = 0; i < c.mtCIDCodes.size(); i += 7)
        c.mtCIDCodes.editAt(i, [&](CidCode &k) { k.ID = QString::number(1000 + i); });

    c.mtGenRun.editAt(0, [&](GenRun &g) { g.TIMEACTION = variant != 1; });
    c.mtGenRun.editAt(1, [&](GenRun &g) { g.DEYNIGHT = variant != 2; });
    c.mtGenRun.editAt(2, [&](GenRun &g) { g.LANGUAGE = variant; });
    Settings &s = c.settings;
    s.upTimeFire = 3 + variant;
    s.upTimeAlarmComm = 4;
    s.upTimeDisrep = 45;
    s.upTiomeNetwork = 9;
    s.upTimeDayhour = 7;
    s.upTimeDayMinute = 5 * variant;
    s.upTimeNightHour = 22;
    s.upTimeNightMinute = 30;
    s.cbGroundControl = variant != 0;
    s.cbNotifNewFires = variant == 0;
    s.cbTypeCommunicator = variant;
    s.rgModeWork = variant;
    s.edAccessPointSIM1 = QStringLiteral("apn.one");
    s.edPINSIM1 = QStringLiteral("1111");
    s.edAccessPointSIM2 = QStringLiteral("apn.two");
    s.edPINSIM2 = QStringLiteral("2222");
    s.edTestInterval = QStringLiteral("25");
    s.cbWorkWebServer = variant == 1;
    s.edHiddenNum = QStringLiteral("77");
    s.edObjectNum = QStringLiteral("1020");
}

QByteArray doc(const QByteArray &body, const QByteArray &declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    return declaration + "\r\n<document ppkp=\"Olvec-8\" ver=\"1\" rev=\"1\">" + body + "</document>";
}

void documents()
{
    for (const int size : {4, 8, 16}) {
        for (int variant = 0; variant < 3; ++variant) {
            auto c = newConfiguration(size, Language(variant));
            if (!c) {
                std::fprintf(stderr, "fuzz_seeds: no template\n");
                std::exit(1);
            }
            fill(*c, variant);
            const QByteArray bytes = exportDocument(*c);
            const QString name = QStringLiteral("full-%1-%2.xml").arg(size).arg(variant);
            // Each caller reads it once; languages follow the variant.
            put("fuzz_import", name, choice(size, variant, variant) + bytes);
            put("fuzz_document_identity", name, bytes);
        }
    }

    // What the writer never writes: odd words, missing and repeated ids,
    // comments, values out of range, text where numbers belong.
    const QByteArray odd[] = {
        "<zones><!-- c --><i><name>X</name></i><i id=\"3\"><using>on</using><type>fvalve</type>"
        "<type>other</type><verify Type=\"typeC\"/><verify Zone=\"\"/><verify Type=\"typeB\" Zone=\"99\"/>"
        "<verify Type=\"typeA\" Zone=\"x\"/><delay Type=\"preAlarmTime\">abc</delay><delay>7</delay></i>"
        "<i id=\"99\"/><i id=\"2\"><name>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123</name></i></zones>",
        "<outputs><i id=\"1\"><position>S9</position><zones>1,,3,99,x</zones><type>horn</type>"
        "<delay Type=\"alarm_delay\">999</delay><delay Type=\"x\">1</delay></i><i id=\"9\"/><i/>"
        "<i id=\"3\"><position>XYZ</position><name>N</name><using>off</using></i></outputs>",
        "<common><delays><using_delay>on</using_delay><AL_output>x</AL_output><COMM_output>99</COMM_output>"
        "<FT_output>250</FT_output><MAIN_fault>-1</MAIN_fault></delays><day_night><using>on</using>"
        "<day_started>7</day_started><night_started>25:75</night_started></day_night><language>DE</language>"
        "<earth_con>on</earth_con><always_alarm>yes</always_alarm><other/></common>",
        "<scenarios><i id=\"1\"><name>S</name><stages><!-- c --><i id=\"1\"><type>turn_on</type>"
        "<out FPC=\"0\">SIR1</out><out FPC=\"\">REL0</out><out KAVEN8=\"3\">REL1</out><out KAVEN8=\"1\">REL9</out>"
        "<out KAVEN8=\"x\">RELx</out><out>C2</out></i><i id=\"2\"><type>blink</type></i><i id=\"3\"><delay>5</delay>"
        "</i><i id=\"40\"/></stages></i><i id=\"33\"><name>T</name></i><i><name>U</name></i></scenarios>"
        "<connections><!-- c --><i id=\"1\"><zones>2</zones><sc_name>S</sc_name></i>"
        "<i id=\"2\"><action>zone_al</action><sc_name>S</sc_name></i><i id=\"3\"><sc_name>T</sc_name>"
        "<action>DEV_ON</action></i><i id=\"33\"><action>DEV_ON</action><sc_name>S</sc_name></i></connections>",
        // Sections read twice, actions of one scenario twice.
        "<scenarios><i id=\"2\"><name>A</name><stages><i id=\"1\"><type>delay</type><delay>3</delay></i></stages>"
        "</i></scenarios><scenarios><i id=\"2\"><name>B</name><stages><i id=\"2\"><type>pause</type></i></stages>"
        "<stages><i id=\"1\"><type>turn_off</type><out FPC=\"0\">C1</out></i></stages></i><i id=\"4\"><name>C"
        "</name><stages><i id=\"1\"><type>repeat</type></i></stages></i></scenarios><connections><i id=\"1\">"
        "<action>INPUT_ACT</action><zones>1</zones><sc_name>B</sc_name></i></connections><connections>"
        "<i id=\"2\"><action>MAIN_FT</action><sc_name>C</sc_name></i></connections>",
        "<users><i id=\"1\"><privilege>Administrator</privilege></i><i id=\"3\"><using>on</using>"
        "<SMS_informer>high,loud,</SMS_informer><telephone>   </telephone><password>12345678901234</password>"
        "<name>N</name><privilege>user</privilege></i><i id=\"9\"/><i/></users><users><i id=\"2\"/></users>",
        "<network><SIM id=\"3\"><APN>x</APN></SIM><SIM id=\"2\"><PIN>1</PIN><APN>a</APN></SIM><PCN>"
        "<active>false</active><test_time pType=\"pstn\">x</test_time><channels><i id=\"5\"/><i/><i id=\"1\">"
        "<type>pstn</type><tone>off</tone><lcheck>on</lcheck><phone>12</phone></i><i id=\"2\"><type>GPRS</type>"
        "<ip> 1. 2.3.4 </ip><port>99999</port></i></channels></PCN><protocols><i id=\"1\"><type>kelt</type>"
        "</i><i id=\"2\"><type>CID</type></i><i/><i id=\"1\"><type>XYZ</type><hid_key>x</hid_key><ser_key>1"
        "</ser_key></i></protocols><CID_codes><i id=\"ZONE_AL\">11111</i><i>2222</i><i id=\"NEW\">x</i>"
        "</CID_codes><using_webserver>on</using_webserver></network>",
        "<network><PCN><active>true</active><test_time pType=\"GPRS\">0</test_time></PCN></network>",
        "<modules><i id=\"1\"><type>KAVEN4</type><ID>012-345-678</ID><using>on</using><name>M</name></i>"
        "<i id=\"2\"><type>other</type></i><i id=\"17\"/><i/></modules><modules><i id=\"3\"/></modules>"
        "<connection/><extra/>",
        // Refused at an entry: an id that is not a number, a required id missing.
        "<zones><i id=\"1\"><name>A</name></i><i id=\"x\"/></zones>",
        "<scenarios><i id=\"1\"><name>S</name><stages><i><type>delay</type></i></stages></i></scenarios>",
        "<scenarios><i id=\"1\"><name>S</name></i></scenarios><connections><i><sc_name>S</sc_name></i>"
        "</connections>",
        "<network><SIM><APN>x</APN></SIM></network>",
        // Start conditions of scenarios the document does not list.
        "<connections><i id=\"1\"><action>DEV_ON</action><sc_name>Scenario 1</sc_name></i><i id=\"2\">"
        "<action>ZONE_AL</action><zones>1</zones><sc_name>x</sc_name></i></connections>",
        // More entries than the progress bar has steps.
        "<zones>" + QByteArray("<i id=\"99\"/>").repeated(110) + "</zones>",
        // Actions placed while the document is read (an output settles the
        // scenarios), then those of the same scenario again, which take the
        // place of its block at the table's end, then another scenario's
        // and the first's again, which replace blocks amid the table.
        "<scenarios><i id=\"2\"><name>A</name><stages><i id=\"1\"><type>delay</type><delay>3</delay></i>"
        "</stages></i></scenarios><outputs><i id=\"1\"><name>O</name></i></outputs><scenarios><i id=\"2\">"
        "<stages><i id=\"2\"><type>pause</type></i></stages></i></scenarios><outputs><i id=\"2\"/></outputs>"
        "<scenarios><i id=\"3\"><name>B</name><stages><i id=\"1\"><type>repeat</type></i></stages></i>"
        "<i id=\"2\"><stages><i id=\"3\"><type>delay</type></i></stages></i></scenarios>",
        // A start condition of a scenario by its name before the scenarios
        // are rebuilt, which then give it back its default (English, as
        // this seed's first byte chooses).
        "<connections><i id=\"1\"><action>DEV_ON</action><sc_name>SCENARIO 32</sc_name></i></connections>"
        "<scenarios><i id=\"32\"><name>Renamed</name></i></scenarios>",
    };
    int k = 0;
    for (const QByteArray &body : odd)
    {
        ++k;
        put("fuzz_import", QStringLiteral("odd-%1.xml").arg(k), choice(4 << (k % 3), (k / 3) % 3, k % 3) + doc(body));
    }

    // One per defence of the reader.
    const QByteArray deep = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
    QByteArray crowded = "<i";
    for (int a = 0; a <= 256; ++a)
        crowded += " a" + QByteArray::number(a) + "=\"\"";
    const QByteArray hostile[][2] = {
        {"entity-internal.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY a \"aaaa\">]>\n"
                                "<document ppkp=\"Olvec-8\">&a;</document>"},
        {"entity-external.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                "\n<document>&x;</document>"},
        {"entity-parameter.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ENTITY % p \"x\">]>\n<document/>"},
        {"dtd-external.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document SYSTEM \"http://example.invalid/d.dtd\">\n"
                             "<document ppkp=\"Olvec-8\"/>"},
        {"attribute-declaration.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ATTLIST i id CDATA \"1\">"
                                      "]>\n<document><zones><i/></zones></document>"},
        {"attribute-enumeration.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ATTLIST i t (a|b) \"a\">]>\n"
                                      "<document><zones><i/></zones></document>"},
        {"attributes-crowded.xml", "<?xml version=\"1.0\"?>\n<document><!-- a=b\n c=d -->\n<zones>" + crowded +
                                   "/></zones></document>"},
        {"element-declaration.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE document [<!ELEMENT document ANY>]>\n"
                                    "<document ppkp=\"Olvec-8\"/>"},
        {"deep.xml", "<?xml version=\"1.0\"?>\n<document>" + deep + "</document>"},
        {"attributes.xml", "<?xml version=\"1.0\"?>\n<document><!-- a=b --><![CDATA[ x=y ]]><?pi c=d?>"
                           "<zones a=\"=\" b='=' c=\"1\"/></document>"},
        {"encoding-unknown.xml", "<?xml version=\"1.0\" encoding=\"X-NONE-%s\"?>\n<document/>"},
        {"encoding-lying.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document ppkp=\"\xcf\xcf\xca\xcf\">"
                               "<zones><i id=\"1\"><name>\xc7\xce\xcd\xc0</name></i></zones></document>"},
        {"encoding-cp1251.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<document ppkp=\"Olvec-8\">"
                                "<zones><i id=\"1\"><name>\xc7\xce\xcd\xc0 1</name></i></zones></document>"},
        // Bytes the declared encoding's converter cannot take.
        {"encoding-euc-jp.xml", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<document ppkp=\"\xff\xfe\x80\">\x8e\xff"
                                "</document>"},
        {"encoding-shift-jis.xml", "<?xml version=\"1.0\" encoding=\"SHIFT_JIS\"?>\n<document>\x81\x20\xa0\xfd</document>"},
        {"encoding-iso-2022-jp.xml", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<document>\x1b$B\xff\xff</document>"},
        {"encoding-gb18030.xml", "<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<document>\x81\x30\xff</document>"},
        {"encoding-ascii.xml", "<?xml version=\"1.0\" encoding=\"ASCII\"?>\n<document>\xc3\xa9</document>"},
        {"encoding-utf8-broken.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\xc3\x28\xff</document>"},
        {"encoding-utf32-declared.xml", "<?xml version=\"1.0\" encoding=\"UTF-32\"?>\n<d/>"},
        {"encoding-utf16-declared.xml", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<document/>"},
        {"encoding-utf16.xml", QByteArray("\xff\xfe<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0001\0.\0000\0\"\0?\0>\0"
                                          "<\0d\0o\0c\0u\0m\0e\0n\0t\0/\0>\0", 64)},
        {"binary.xml", QByteArray("\x00\x01\x02\xff\xfe<doc\x00ument>\x1b\x7f", 16)},
        {"control-in-text.xml", "<?xml version=\"1.0\"?>\n<document><zones><i id=\"1\"><name>a\x01" "b</name></i>"
                                "</zones></document>"},
        {"not-closed.xml", "<?xml version=\"1.0\"?>\n<document><zones><i id=\"1\"></zones>"},
        {"empty.xml", ""},
        {"no-root.xml", "<?xml version=\"1.0\"?>\n<!-- only a comment -->"},
        {"other-root.xml", "<?xml version=\"1.0\"?>\n<html><body>ZONE 1</body></html>"},
        {"cdata-and-pi.xml", "<?xml version=\"1.0\"?>\n<?pi x?><document ppkp=\"Olvec-8\" ver=\"2\"><zones>"
                             "<i id=\"1\"><name><![CDATA[A<B]]>&amp;&#1047;</name></i></zones></document>"},
        {"namespaced.xml", "<?xml version=\"1.0\"?>\n<document xmlns:n=\"urn:x\" n:ppkp=\"X\" ppkp=\"Olvec-4\">"
                           "<zones><i n:id=\"2\" id=\"1\"/></zones></document>"},
    };
    for (const auto &h : hostile) {
        const QString name = QString::fromLatin1(h[0]);
        put("fuzz_import", name, choice(8, 1, 2) + h[1]);
        put("fuzz_document_identity", name, h[1]);
    }
    // A byte order mark that contradicts the declaration: the parser goes by
    // the mark (test_fuzz_corpus's second reader for the identity refuses it).
    put("fuzz_import", QStringLiteral("encoding-bom-and-cp1251.xml"),
        choice(16, 2, 0) + QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<document/>"));
}

// The log's columns: time and date, name, event; both encodings the panel
// has written, every line end.
void eventLogs()
{
    auto line = [](const QByteArray &name, const QByteArray &event) {
        return "12:00:01 01.02.2026  " + name.leftJustified(34, ' ') + ' ' + event;
    };
    QStringEncoder cp1251("windows-1251");
    const QByteArray cyr = cp1251(QStringLiteral("Зона 3 Пожежа"));
    put("fuzz_event_log", QStringLiteral("lf.txt"), line("ZONE 1", "Fire alarm") + '\n' + line("Panel", "Reset") + '\n');
    put("fuzz_event_log", QStringLiteral("crlf.txt"), line("ZONE 1", "Fire") + "\r\n\r\n" + line("B", "Fault") + "\r\n");
    put("fuzz_event_log", QStringLiteral("cr-inside.txt"), line("ZONE\r1", "a\rb") + "\r");
    put("fuzz_event_log", QStringLiteral("cp1251.txt"), line(cyr, cyr) + "\r\n");
    put("fuzz_event_log", QStringLiteral("utf8.txt"), line("Зона 3", "Пожежа").append('\n'));
    put("fuzz_event_log", QStringLiteral("short-lines.txt"), "12:30\n\n  \t x\n12:00:01 01.02.2026\n");
    put("fuzz_event_log", QStringLiteral("csv-cells.txt"),
        line("A,B", "say \"hi\"") + '\n' + line("=1+2", "-1") + '\n' + line("  @A1", "\x1b[2J\x7f") + '\n');
    put("fuzz_event_log", QStringLiteral("long-event.txt"), line("ZONE 1", QByteArray(150, 'e')));
}

void catalogs()
{
    put("fuzz_catalog", QStringLiteral("three.ukr"),
        "\xEF\xBB\xBF; comment\n# other comment\n[Ukr]\nA=B\n[Rus]\nA = Б \n[Eng]\nA=C\n");
    put("fuzz_catalog", QStringLiteral("damaged.rus"),
        "[Rus\nkey=v\n=novalue\n  \nnokey\n[  rus ]\r\nkey=second\r\nk2=x=y\r\n[]\n");
    put("fuzz_catalog", QStringLiteral("outside.eng"), "before=section\n[ENG]\nx=1\n[eng]\ny=2");
    put("fuzz_catalog", QStringLiteral("crlf.eng"), "[Eng]\r\nA=B\r\n[Ukr]\r\n");
    // The first line is also translated: a key with a value, one without.
    put("fuzz_catalog", QStringLiteral("translated.ukr"), "A\n[Ukr]\nA=1\n[Rus]\nA=2\n[Eng]\nA=3\n");
    put("fuzz_catalog", QStringLiteral("untranslated.ukr"), "B\n[Ukr]\nB=\n[Rus]\nB=\n[Eng]\nB=\n");
    put("fuzz_catalog", QStringLiteral("no-final-line-end.ukr"), "[Ukr]\nx=1");
    // A key of blanks only; a first line that cannot name a section.
    put("fuzz_catalog", QStringLiteral("blank-key.rus"), "[Rus]\n  =value\n\t= x\nA=1\n");
    put("fuzz_catalog", QStringLiteral("bracket-first-line.eng"), "a]b\n[Eng]\na]b=1\n");
    // Escapes: line breaks, blanks at the edges, "=" and a section's or a
    // comment's first sign in keys, codes of characters, backslashes
    // escaping nothing.
    put("fuzz_catalog", QStringLiteral("escapes.eng"),
        "\\s x \\s\n[Eng]\nМОВА\\r\\nТак=LANG\\r\\nYes\n\\s Тел.\\s=\\sPhone\\s\na\\=b=c=d\n\\[x]=1\n"
        "\\;y=2\n\\#z=3\nC:\\\\n=C:\\Users\\\n\\u00a0=\\u004\n");
    put("fuzz_catalog", QStringLiteral("escape-at-end.rus"), "a\\\n[Rus]\nk\\=\nv=\\\n\\=\\=\\");
    put("fuzz_catalog", QStringLiteral("fold.ukr"), QStringLiteral("[\u0130stanbul]\nk=v\n[\U0001F525]\n[ß]\nx=\n").toUtf8());
}

void settingsFiles()
{
    put("fuzz_app_settings", QStringLiteral("ua.ini"), "[Main]\nLanguage=UA\n");
    put("fuzz_app_settings", QStringLiteral("list.ini"), "[Main]\nLanguage=RU, EN\n");
    put("fuzz_app_settings", QStringLiteral("quoted.ini"), "[Main]\r\nLanguage=\"EN\"\r\n[General]\r\nx=@Variant(\\0\\0\\0\\x7f)\r\n");
    put("fuzz_app_settings", QStringLiteral("escapes.ini"), "[Main]\nLanguage=\\x45N\n[%U4E2D]\nk\\;=1 ; c\n");
    put("fuzz_app_settings", QStringLiteral("bytes.ini"), "[Main]\nLanguage=@ByteArray(EN)\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    documents();
    eventLogs();
    catalogs();
    settingsFiles();
    std::printf("fuzz_seeds: %d seeds in %s\n", g_written, argv[1]);
    return 0;
}
