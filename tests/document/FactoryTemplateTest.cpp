#include "ImportTestSupport.h"

#include "document/FactoryTemplate.h"
#include "model/FactoryCodes.h"
#include "model/ModelTexts.h"
#include "model/Summary.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <sys/stat.h>

using namespace olvec;
using namespace olvec::test;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The template parsed as it is (libxml2 decodes Windows-1251).
struct Parsed {
    xmlDocPtr doc;
    explicit Parsed(const QByteArray &b) : doc(xmlReadMemory(b.constData(), int(b.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
    ~Parsed() { xmlFreeDoc(doc); }
    xmlNodePtr root() const { return xmlDocGetRootElement(doc); }
};

QString str(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

QStringList childNames(xmlNodePtr parent, xmlElementType type = XML_ELEMENT_NODE)
{
    QStringList out;
    for (xmlNodePtr n = parent->children; n; n = n->next)
        if (n->type == type)
            out << (type == XML_COMMENT_NODE ? str(n->content) : str(n->name));
    return out;
}

xmlNodePtr child(xmlNodePtr parent, const char *name)
{
    for (xmlNodePtr n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && str(n->name) == QLatin1String(name))
            return n;
    return nullptr;
}

// Codes restored when a test changed them.
struct CodesGuard {
    FactoryCodes saved = FactoryCodes::current();
    ~CodesGuard() { FactoryCodes::set(saved); }
};


} // namespace

class FactoryTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void bytesAsShipped();
    void structure();
    void accessCodesComeFromTheSetting();
    void effects_data();
    void effects();
    void zonesBeyondTheTemplateKeepTheirDefaults();
    void russianInterfaceKeepsTemplateNames();
    void changedCopyIsOverwritten();
    void prepareToLoadImportsTheFileAsItIs();
    void defaultPathIsInTheCacheFolder();
    void writeFailureImportsNothing();
    void resetCopyModes_data();
    void resetCopyModes();
    void newConfigurationWritesNoFile_data();
    void newConfigurationWritesNoFile();
};

void FactoryTemplateTest::bytesAsShipped()
{
    const QByteArray t = factoryTemplate();
    QVERIFY(t.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?>\r\n"));
    // CR LF line ends only, indentation with tabs only.
    const QList<QByteArray> lines = t.split('\n');
    QVERIFY(lines.size() > 100);
    for (int i = 0; i < lines.size() - 1; ++i) {
        QVERIFY2(lines[i].endsWith('\r'), qPrintable(QStringLiteral("line %1").arg(i + 1)));
        QVERIFY2(!lines[i].startsWith(' '), qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }
    QVERIFY(!t.contains('@'));
    // Cyrillic comments in Windows-1251: "ЗОНА" is C7 CE CD C0.
    QVERIFY(t.contains("\xC7\xCE\xCD\xC0"));
    QVERIFY(!t.contains(u("ЗОНА").toUtf8()));
}

void FactoryTemplateTest::structure()
{
    const Parsed p(factoryTemplate());
    QVERIFY(p.doc);
    QCOMPARE(str(p.doc->encoding).toUpper(), QStringLiteral("WINDOWS-1251"));
    QCOMPARE(p.doc->standalone, 1);
    xmlNodePtr root = p.root();
    QCOMPARE(str(root->name), QStringLiteral("document"));
    xmlChar *ppkp = xmlGetProp(root, BAD_CAST "ppkp");
    const QString ppkpText = str(ppkp);
    xmlFree(ppkp);
    QCOMPARE(ppkpText, QStringLiteral("Olvec-8"));
    QCOMPARE(childNames(root), QStringList({"zones", "outputs", "users", "common", "network", "modules",
                                            "scenarios", "connection"}));
    QCOMPARE(childNames(child(root, "zones"), XML_COMMENT_NODE),
             QStringList({u(" ENG\\UA\\RUS "), u(" name ZONE X\\ЗОНА Х\\ЗОНА Х ")}));
    QCOMPARE(childNames(child(root, "outputs"), XML_COMMENT_NODE),
             QStringList({u(" name SIREN X\\ОПОВІЩЕННЯ Х\\ОПОВЕЩЕНИЕ Х "), u(" name RELAY X\\РЕЛЕ Х\\РЕЛЕ Х "),
                          u(" name СХ\\СХ\\СХ ")}));
    QCOMPARE(childNames(child(root, "users"), XML_COMMENT_NODE),
             QStringList({u(" USER X\\КОРИСТУВАЧ Х\\ПОЛЬЗОВАТЕЛЬ Х "), u(" ADMIN X\\АДМІНІСТРАТОР Х\\АДМИНИСТРАТОР Х ")}));
    QCOMPARE(childNames(child(root, "network")),
             QStringList({"PCN", "using_webserver", "protocols", "CID_codes"}));
    QCOMPARE(childNames(child(root, "modules")), QStringList());
    QCOMPARE(childNames(child(root, "scenarios")), QStringList());
    QCOMPARE(childNames(child(root, "connection")), QStringList());

    // The 66 Contact-ID codes, in the order of the default table.
    xmlNodePtr cid = child(child(root, "network"), "CID_codes");
    int n = 0;
    for (xmlNodePtr i = cid->children; i; i = i->next) {
        if (i->type != XML_ELEMENT_NODE)
            continue;
        QVERIFY(n < int(texts::cidCodes.size()));
        xmlChar *id = xmlGetProp(i, BAD_CAST "id");
        xmlChar *code = xmlNodeGetContent(i);
        QCOMPARE(str(id), QLatin1String(texts::cidCodes[size_t(n)].name));
        QCOMPARE(str(code), QLatin1String(texts::cidCodes[size_t(n)].code));
        xmlFree(id);
        xmlFree(code);
        ++n;
    }
    QCOMPARE(n, 66);
}

void FactoryTemplateTest::accessCodesComeFromTheSetting()
{
    CodesGuard guard;
    FactoryCodes::set({QStringLiteral("9876"), QStringLiteral("5")});
    QVERIFY(factoryTemplate().contains("<password>9876</password>"));
    QVERIFY(factoryTemplate().contains("<password>5</password>"));
    auto c = defaults();
    QTemporaryDir dir;
    const ImportResult r = applyFactoryTemplate(*c, dir.filePath(QStringLiteral("vorne8.xml")));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(probe(*c, "mtUsers[1].PASSW").toString(), QStringLiteral("9876"));
    QCOMPARE(probe(*c, "mtUsers[2].PASSW").toString(), QStringLiteral("5"));

    // A code with markup or letters outside ASCII still makes a document
    // that reads; the access code control takes its digits only, and says so.
    FactoryCodes::set({u("1<&>Ж"), QStringLiteral("7")});
    QVERIFY(factoryTemplate().contains("<password>1&#60;&#38;&#62;&#1046;</password>"));
    auto d = defaults();
    const ImportResult rd = applyFactoryTemplate(*d, dir.filePath(QStringLiteral("vorne8.xml")));
    QVERIFY2(rd.ok, qPrintable(rd.error));
    QCOMPARE(probe(*d, "mtUsers[1].PASSW").toString(), u("1"));
    QCOMPARE(rd.changes, QStringList{u("Користувач 1: код доступу змінено (значення не показано)")});
}

void FactoryTemplateTest::effects_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<Language>("lang");
    for (int size : {4, 8, 16})
        for (Language l : {Language::UA, Language::EN})
            QTest::addRow("%d-%s", size, qPrintable(languageCode(l))) << size << l;
}

void FactoryTemplateTest::effects()
{
    QFETCH(int, size);
    QFETCH(Language, lang);
    QString error = QStringLiteral("untouched");
    auto c = newConfiguration(size, lang, &error);
    QCOMPARE(error, QString());
    QVERIFY(!c->isLoading());
    QCOMPARE(c->mtZone.size(), size);

    for (int z = 1; z <= std::min(size, 8); ++z) {
        const Zone &zone = c->mtZone.at(z - 1);
        QCOMPARE(zone.NAMEZONE.str(), QStringLiteral("ZONE %1").arg(z));
        QVERIFY(zone.CHECK);
        QCOMPARE(zone.IDTYPEZONE, z == 8 ? 0 : 1);
        QCOMPARE(zone.IDVER, 0);
        QCOMPARE(zone.CONZONE, z - 1);
        QCOMPARE(zone.ZNEINFO.str(), summary::zone(*c, zone));
    }
    // Outputs 1 to 4 from the template; zones beyond the model dropped.
    const int low = 0b1111, high = size >= 8 ? 0xF0 : 0;
    const struct {
        const char *name, *label;
        int type, zones;
    } outs[] = {{"SIREN1", "S1", 1, low}, {"SIREN2", "S2", 1, high}, {"REL1", "REL1", 0, low}, {"REL2", "REL2", 0, high}};
    for (int o = 1; o <= 4; ++o) {
        const Output &out = c->mtOuts.at(o - 1);
        QCOMPARE(out.NAMEOUTS.str(), QLatin1String(outs[o - 1].name));
        QCOMPARE(out.NAME.str(), QLatin1String(outs[o - 1].label));
        QCOMPARE(out.IDTYPEOUTS, outs[o - 1].type);
        QCOMPARE(out.ADDEDZONE, outs[o - 1].zones);
        QCOMPARE(out.TIMEOUTS, 0);
        QVERIFY(out.CHECK);
        const QString list = outs[o - 1].zones == low ? QStringLiteral("1,2,3,4") : QStringLiteral("5,6,7,8");
        QCOMPARE(out.OUTSINFO.str(), summary::output(*c, out, list));
    }
    if (size == 4) {
        // No zone part for outputs whose zones the model does not have.
        QCOMPARE(c->mtOuts.at(1).OUTSINFO.str(), QStringLiteral("SIREN2\r\n ") + c->NAMETYPEOUTS(c->mtOuts.at(1)));
        QCOMPARE(c->mtOuts.at(3).OUTSINFO.str(), QStringLiteral("REL2\r\n ") + c->NAMETYPEOUTS(c->mtOuts.at(3)));
    }
    QCOMPARE(c->mtZone.at(0).BUSYOUT, 0b101);
    if (size >= 8)
        QCOMPARE(c->mtZone.at(5).BUSYOUT, 0b1010);

    // Users 1 and 2 only, with the current factory codes.
    QCOMPARE(c->mtUsers.recordCount(), 2);
    QCOMPARE(probe(*c, "mtUsers[1].NAMEUSER").toString(), QStringLiteral("ADMIN"));
    QCOMPARE(probe(*c, "mtUsers[1].PASSW").toString(), FactoryCodes::current().admin);
    QCOMPARE(probe(*c, "mtUsers[2].NAMEUSER").toString(), QStringLiteral("USER 1"));
    QCOMPARE(probe(*c, "mtUsers[2].IDSECUR").toInt(), 1);
    QCOMPARE(probe(*c, "mtUsers[2].PASSW").toString(), FactoryCodes::current().user);

    // General settings and communication.
    const Settings &s = c->settings;
    QCOMPARE(s.upTimeFire, 0);
    QCOMPARE(s.upTimeDisrep, 0);
    QCOMPARE(s.upTiomeNetwork, 5);
    QVERIFY(!s.cbGroundControl);
    QVERIFY(s.cbNotifNewFires);
    QCOMPARE(s.cbTypeCommunicator, 0);
    QCOMPARE(s.edAccessPointSIM1, QString());
    QVERIFY(!s.cbWorkWebServer);
    QCOMPARE(probe(*c, "mtGenRun[2].GENRUNINFO").toString(), summary::dayNight(lang, false));
    QCOMPARE(probe(*c, "mtGenRun[3].GENRUNINFO").toString(), summary::logLanguage(lang, 0));
    QCOMPARE(c->mtCIDCodes.size(), 66);
    QCOMPARE(c->mtComm.recordCount(), 0);

    // Nothing in use among scenarios, actions and modules.
    QCOMPARE(c->mtScenario.size(), 384);
    QCOMPARE(c->mtScenario.recordCount(), 0);
    QCOMPARE(c->mtStage.size(), 0);
    QCOMPARE(c->startMethodCount, 0);
    QCOMPARE(c->mtDevice.recordCount(), 0);
    QCOMPARE(c->mtOuts.size(), 8);
}

void FactoryTemplateTest::zonesBeyondTheTemplateKeepTheirDefaults()
{
    auto plain = defaults(16);
    auto c = newConfiguration(16, Language::UA);
    for (int z = 9; z <= 16; ++z) {
        QCOMPARE(fieldsLine(c->mtZone.at(z - 1)), fieldsLine(plain->mtZone.at(z - 1)));
    }
    QCOMPARE(c->mtZone.at(11).NAMEZONE.str(), u("ЗОНА 12 "));
}

void FactoryTemplateTest::russianInterfaceKeepsTemplateNames()
{
    auto c = newConfiguration(8, Language::RU);
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("ZONE 1"));
    QCOMPARE(c->mtZone.at(0).ZNEINFO.str(), u("ZONE 1\r\n Автоматические оповещатели, Без верификации"));
    QCOMPARE(c->mtZone.at(7).ZNEINFO.str(), u("ZONE 8\r\n Ручные оповещатели"));
    QCOMPARE(c->mtOuts.at(0).OUTSINFO.str(), u("SIREN1\r\n Оповещение, Задержка 0 мин., Приписанные зоны 1,2,3,4"));
    QCOMPARE(probe(*c, "mtGenRun[3].GENRUNINFO").toString(), u("ЯЗЫК\r\nУкраїнська"));
}

void FactoryTemplateTest::changedCopyIsOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorne8.xml"));
    QVERIFY(test::put(path, "<document><zones><i id=\"1\"><name>TAMPERED</name></i></zones></document>"));
    auto c = defaults();
    const ImportResult r = applyFactoryTemplate(*c, path);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("ZONE 1"));
    QCOMPARE(test::bytesOf(path), factoryTemplate());
}

// The import step alone reads the named file as it stands, without writing
// the template over it first.
void FactoryTemplateTest::prepareToLoadImportsTheFileAsItIs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorne8.xml"));
    const QByteArray document = "<document><zones><i id=\"1\"><name>LOBBY</name></i></zones></document>";
    QVERIFY(test::put(path, document));
    auto c = defaults();
    const ImportResult r = PrepareToLoad(*c, path);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("LOBBY"));
    QCOMPARE(test::bytesOf(path), document);
    // A file that is not there is reported, and nothing is imported.
    auto d = defaults();
    const QStringList before = dump(*d);
    QVERIFY(!PrepareToLoad(*d, dir.filePath(QStringLiteral("missing.xml"))).ok);
    QCOMPARE(dump(*d), before);
}

void FactoryTemplateTest::defaultPathIsInTheCacheFolder()
{
    const QString path = factoryTemplatePath();
    const QFileInfo info(path);
    QCOMPARE(info.fileName(), QStringLiteral("vorne8.xml"));
    QCOMPARE(info.absolutePath(), QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).absolutePath());
    QVERIFY(info.dir().exists());
    QVERIFY(test::put(path, "<document><zones><i id=\"1\"><name>TAMPERED</name></i></zones></document>"));
    auto c = defaults();
    QVERIFY(applyFactoryTemplate(*c).ok);
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("ZONE 1"));
    QCOMPARE(test::bytesOf(path), factoryTemplate());
}

void FactoryTemplateTest::writeFailureImportsNothing()
{
    QTemporaryDir dir;
    // A folder where the file should go: it cannot be replaced by a file.
    const QString path = dir.filePath(QStringLiteral("vorne8.xml"));
    QVERIFY(QDir().mkpath(path));
    auto c = defaults();
    const QStringList before = dump(*c);
    const ImportResult r = applyFactoryTemplate(*c, path);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(dump(*c), before);
}

// The copy holds the factory access codes: a new one is for its owner only,
// one that is there keeps its mode.
void FactoryTemplateTest::resetCopyModes_data()
{
    QTest::addColumn<int>("before"); // -1: no copy yet
    QTest::addColumn<int>("after");
    QTest::newRow("new copy") << -1 << 0600;
    QTest::newRow("copy there with 0644") << 0644 << 0644;
}

void FactoryTemplateTest::resetCopyModes()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorne8.xml"));
    const QByteArray name = QFile::encodeName(path);
    if (before >= 0) {
        QVERIFY(test::put(path, "<document/>"));
        QCOMPARE(chmod(name.constData(), mode_t(before)), 0);
    }
    auto c = defaults();
    const mode_t oldMask = umask(022);
    const ImportResult r = applyFactoryTemplate(*c, path);
    umask(oldMask);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(test::bytesOf(path), factoryTemplate());
    struct stat st{};
    QCOMPARE(stat(name.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), after);
}

// A new editor reads the template from memory: nothing is written for it,
// and what lies where the reset writes its copy does not matter.
void FactoryTemplateTest::newConfigurationWritesNoFile_data()
{
    QTest::addColumn<bool>("blocked"); // a folder where the reset's copy goes
    QTest::newRow("nothing there") << false;
    QTest::newRow("a folder in the copy's place") << true;
}

void FactoryTemplateTest::newConfigurationWritesNoFile()
{
    QFETCH(bool, blocked);
    const QString path = factoryTemplatePath();
    QFile::remove(path);
    QDir(path).removeRecursively();
    if (blocked)
        QVERIFY(QDir().mkpath(path));
    const auto cleanup = qScopeGuard([&] { QDir(path).removeRecursively(); });

    QString error = QStringLiteral("untouched");
    auto c = newConfiguration(8, Language::UA, &error);
    QCOMPARE(error, QString());
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("ZONE 1"));
    QCOMPARE(QFileInfo(path).isDir(), blocked);
    QCOMPARE(QFileInfo::exists(path), blocked);
}

QTEST_GUILESS_MAIN(FactoryTemplateTest)
#include "FactoryTemplateTest.moc"
