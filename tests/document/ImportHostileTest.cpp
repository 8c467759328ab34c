#include "ImportTestSupport.h"

#include "document/Importer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace olvec;
using namespace olvec::test;

Q_DECLARE_METATYPE(olvec::ImportCaller)

namespace {
const QByteArray secret = QByteArrayLiteral("TOP-SECRET-42");
const QByteArray head = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
} // namespace

// Broken and hostile documents: each ends with its message, never a crash,
// never content from outside the document.
class ImportHostileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void equalSignsOutsideTagsAreNotAttributes();
    void externalDtdIsNotLoaded();
    void documentAtTheSizeLimitIsRead();
    void files_data();
    void files();
    void foreignFileIsNamed();
    void identityOfHostileDocuments();
    void repeatedSectionsImportAsOne_data();
    void repeatedSectionsImportAsOne();

private:
    QTemporaryDir m_dir;
    QString m_secretPath;
};

void ImportHostileTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_secretPath = m_dir.filePath(QStringLiteral("secret.txt"));
    QFile f(m_secretPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(secret);
}

void ImportHostileTest::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Parse-level refusals change nothing; a conversion error ends a run
    // that has already prepared the tables.
    QTest::addColumn<bool>("unchanged");

    const QByteArray secretUrl = "file://" + m_secretPath.toUtf8();

    QTest::newRow("not well-formed") << QByteArray("<document><zones></document>")
                                     << "Error in the document, line 1: Opening and ending tag mismatch" << true;
    QTest::newRow("not well-formed on line 4")
        << QByteArray("<document>\n<zones>\n<i id=\"1\">\n</zones>\n</document>") << "line 4" << true;
    QTest::newRow("empty") << QByteArray() << "Error in the document" << true;
    QTest::newRow("text after the root") << QByteArray("<document/>junk") << "Error in the document" << true;

    QTest::newRow("zone id not a number") << document("<zones><i id=\"one\"/></zones>")
                                          << "'one' is not a valid integer value (line 2)" << false;
    QTest::newRow("id too large for an integer") << document("<zones><i id=\"99999999999\"/></zones>")
                                                 << "'99999999999'" << false;
    QTest::newRow("module id not a number") << document("<modules><i id=\"A\"/></modules>") << "'A'" << false;
    QTest::newRow("connection without id")
        << document("<connections><i><sc_name>S</sc_name></i></connections>") << "Element <i> has no id" << false;
    QTest::newRow("action without id")
        << document("<scenarios><i id=\"1\"><stages><i><type>delay</type></i></stages></i></scenarios>")
        << "Element <i> has no id" << false;
    QTest::newRow("SIM without id") << document("<network><SIM><APN>x</APN></SIM></network>")
                                    << "Element <SIM> has no id" << false;
    QTest::newRow("SIM id not a number") << document("<network><SIM id=\"first\"/></network>") << "'first'"
                                         << false;

    QTest::newRow("external entity of a local file")
        << head + "<!DOCTYPE document [<!ENTITY x SYSTEM \"" + secretUrl +
               "\">]>\n<document><zones><i id=\"1\"><name>&x;</name></i></zones></document>"
        << "The document declares entities (line 2)" << true;
    QTest::newRow("external parameter entity")
        << head + "<!DOCTYPE document [<!ENTITY % p SYSTEM \"" + secretUrl + "\"> %p;]><document/>"
        << "declares entities" << true;
    QTest::newRow("entity from the network")
        << head + "<!DOCTYPE document [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><document>&x;</document>"
        << "declares entities" << true;
    QByteArray laughs = head + "<!DOCTYPE document [<!ENTITY l0 \"ha\">";
    for (int n = 1; n <= 12; ++n) {
        laughs += "<!ENTITY l" + QByteArray::number(n) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + QByteArray::number(n - 1) + ';';
        laughs += "\">";
    }
    laughs += "]><document><zones><i id=\"1\"><name>&l12;</name></i></zones></document>";
    QTest::newRow("nested entity expansion") << laughs << "declares entities" << true;
    QTest::newRow("entity in an attribute")
        << head + "<!DOCTYPE document [<!ENTITY z \"1\">]><document><zones><i id=\"&z;\"/></zones></document>"
        << "declares entities" << true;

    QTest::newRow("attribute declaration")
        << head + "<!DOCTYPE document [<!ATTLIST i x CDATA \"1\">]>\n<document><zones><i id=\"1\"/></zones></document>"
        << "The document declares attributes (line 2)" << true;
    auto crowded = [](int count) {
        QByteArray tag = "<i id=\"1\"";
        for (int k = 0; k < count; ++k)
            tag += " a" + QByteArray::number(k) + "=\"\"";
        return tag + "/>";
    };
    QTest::newRow("element with too many attributes")
        << document("<zones>\n" + crowded(256) + "</zones>")
        << "The element on line 3 has more than 256 attributes" << true;
    QTest::newRow("element with a megabyte of attributes")
        << document("<zones>" + crowded(110000) + "</zones>") << "has more than 256 attributes" << true;
    QTest::newRow("deep nesting") << QByteArray("<document>").repeated(100000) << "depth" << true;

    QByteArray large = document("<zones/>");
    large.append(QByteArray(maxDocumentSize + 1 - large.size(), ' '));
    QTest::newRow("oversized") << large << "The document is too large: 16777217 bytes, at most 16777216" << true;

    QTest::newRow("byte not in Windows-1251")
        << QByteArray("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n<document><zones><i id=\"1\"><name>A\x98"
                      "B</name></i></zones></document>")
        << "not valid in its encoding WINDOWS-1251" << true;
    QTest::newRow("invalid UTF-8 without declaration")
        << QByteArray("<document><zones><i id=\"1\"><name>A\xC3\x28</name></i></zones></document>")
        << "not valid in its encoding" << true;
    // Any other root: preparing alone would hide users 2 to 8.
    QTest::newRow("a web page") << head + "<html><head><title>t</title></head><body><p>ZONE 1</p></body></html>"
                                << "The document is not a panel configuration." << true;
    QTest::newRow("configuration sections under another root")
        << QByteArray("<config ppkp=\"Olvec-8\" ver=\"1\"><zones><i id=\"1\"><name>F</name></i></zones></config>")
        << "The document is not a panel configuration." << true;
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"KOI-9\"?><document/>")
                                      << "Unsupported encoding KOI-9" << true;
}

void ImportHostileTest::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, unchanged);
    auto c = defaults(8, Language::EN);
    const QStringList before = dump(*c);

    QElapsedTimer timer;
    timer.start();
    const ImportResult r = importDocument(*c, bytes, ImportCaller::UserFile);
    QVERIFY2(timer.elapsed() < 10000, "a hostile document must not keep the import busy");

    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    QVERIFY(!c->isLoading());
    const QStringList after = dump(*c);
    if (unchanged)
        QCOMPARE(after, before);
    QVERIFY(!after.join(QLatin1Char('\n')).contains(QLatin1String(secret)));
    QVERIFY(!r.error.contains(QLatin1String(secret)));
}

// Only attributes count: signs in quoted values, comments, CDATA sections
// and processing instructions do not.
void ImportHostileTest::equalSignsOutsideTagsAreNotAttributes()
{
    auto c = defaults(8, Language::EN);
    const QByteArray many(2000, '=');
    const QByteArray bytes = head + "<?note " + many + "?><!-- " + many + " -->\n<document><zones><i id=\"1\" x=\""
                             + many + "\" y='" + many + "'><name>A" + many.left(20) + "</name><type><![CDATA["
                             + many + "]]></type></i></zones></document>";
    const ImportResult r = importDocument(*c, bytes, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str().left(3), QStringLiteral("A=="));
}

void ImportHostileTest::externalDtdIsNotLoaded()
{
    auto c = defaults(8, Language::EN);
    const QByteArray bytes = head + "<!DOCTYPE document SYSTEM \"file://" + m_secretPath.toUtf8() +
                             "\">\n<document><zones><i id=\"1\"><name>N&x;</name></i></zones></document>";
    const ImportResult r = importDocument(*c, bytes, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("N"));
    QVERIFY(!dump(*c).join(QLatin1Char('\n')).contains(QLatin1String(secret)));
}

void ImportHostileTest::documentAtTheSizeLimitIsRead()
{
    auto c = defaults();
    // Many ordinary entries up to exactly the limit.
    const QByteArray start = "<?xml version=\"1.0\"?>\n<document><zones>\n";
    const QByteArray entry = "<i id=\"1\"><name>EDGE</name></i>\n";
    const QByteArray end = "</zones></document>\n";
    QByteArray bytes = start;
    bytes.reserve(maxDocumentSize);
    while (bytes.size() + entry.size() + end.size() <= maxDocumentSize)
        bytes += entry;
    bytes += QByteArray(maxDocumentSize - bytes.size() - end.size(), ' ') + end;
    QCOMPARE(bytes.size(), maxDocumentSize);
    const ImportResult r = importDocument(*c, bytes, ImportCaller::UserFile);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(c->mtZone.at(0).NAMEZONE.str(), QStringLiteral("EDGE"));
}

void ImportHostileTest::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size"); // -1: no file; -2: a folder
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.xml" << qint64(-1) << "Cannot open the file";
    QTest::newRow("a folder") << "folder.xml" << qint64(-2) << "folder.xml";
    QTest::newRow("oversized") << "big.xml" << maxDocumentSize + 1024 << "too large";
}

void ImportHostileTest::files()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    if (size == -2) {
        QVERIFY(QDir().mkpath(path));
    } else if (size >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(size));
    }
    auto c = defaults(8, Language::EN);
    const QStringList before = dump(*c);
    const ImportResult r = importFile(*c, path, ImportCaller::UserFile);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    QCOMPARE(dump(*c), before);
    QVERIFY(!c->isLoading());
}

void ImportHostileTest::foreignFileIsNamed()
{
    const QString path = m_dir.filePath(QStringLiteral("page.html"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(head + "<html><body><p>ZONE 1</p></body></html>");
    f.close();
    auto c = defaults(8, Language::UA);
    const QStringList before = dump(*c);
    const ImportResult r = importFile(*c, path, ImportCaller::UserFile);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Файл %1 не є конфігурацією приладу.").arg(path));
    QCOMPARE(dump(*c), before);
    QVERIFY(!c->isLoading());
}

void ImportHostileTest::identityOfHostileDocuments()
{
    const DocumentIdentity a = readDocumentIdentity(
        head + "<!DOCTYPE document [<!ENTITY x SYSTEM \"file://" + m_secretPath.toUtf8() +
        "\">]><document ppkp=\"&x;\" ver=\"1\"/>");
    QVERIFY(!a.ok);
    QVERIFY(!a.ppkp.contains(QLatin1String(secret)));
    QVERIFY(a.error.contains(QLatin1String("entities")));
    const DocumentIdentity b = readDocumentIdentity(QByteArray("<document>").repeated(100000));
    QVERIFY(!b.ok);
    const DocumentIdentity c = readDocumentIdentity(QByteArray(maxDocumentSize + 1, ' '), Language::UA);
    QVERIFY(!c.ok);
    QVERIFY2(c.error.contains(QString::fromUtf8("завеликий")), qPrintable(c.error));
}


// A document may repeat a section or an entry any number of times; each
// repetition redoes what the one before did, so the import ends as with one:
// the same records, in the same order, and the same views.
void ImportHostileTest::repeatedSectionsImportAsOne_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("times");
    QTest::addColumn<ImportCaller>("caller");

    const auto file = ImportCaller::UserFile;
    const auto panel = ImportCaller::Device;
    QTest::newRow("empty scenarios") << "<scenarios/>" << 4000 << file;
    QTest::newRow("empty scenarios after named ones")
        << "<scenarios><i id=\"5\"><name>North</name></i></scenarios><scenarios/>" << 300 << file;
    QTest::newRow("a named scenario with actions")
        << "<scenarios><i id=\"3\"><name>North</name><stages><i id=\"2\"><type>turn_on</type>"
           "<out FPC=\"1\">C2</out></i><i id=\"4\"><type>delay</type><delay>9</delay></i></stages></i></scenarios>"
        << 300 << file;
    QTest::newRow("actions of scenarios in turn")
        << "<scenarios><i id=\"1\"><stages><i id=\"1\"><type>delay</type><delay>5</delay></i></stages></i>"
           "<i id=\"2\"><stages/></i><i id=\"1\"><stages><i id=\"3\"><type>turn_off</type></i></stages></i>"
           "<i id=\"32\"><stages><i id=\"32\"><type>pause</type></i></stages><name>Last</name></i></scenarios>"
        << 300 << panel;
    QTest::newRow("the same name again and again")
        << "<scenarios><i id=\"32\"><name/><name>Hall</name><name>Roof</name></i></scenarios>" << 300 << file;
    QTest::newRow("scenarios and their connections")
        << "<scenarios><i id=\"4\"><name>Hall</name><stages><i id=\"1\"><type>turn_on</type>"
           "<out FPC=\"1\">REL1</out></i></stages></i></scenarios><connections><i id=\"4\"><action>ZONE_AL"
           "</action><zones>1,2</zones><sc_name>Hall</sc_name></i><i id=\"4\"><sc_name>Hall</sc_name></i>"
           "</connections>"
        << 300 << file;
    QTest::newRow("empty connections") << "<connections/>" << 3000 << file;
    QTest::newRow("module entries in turn")
        << "<modules><i id=\"1\"><using>on</using></i><i id=\"2\"><type>KAVEN4</type></i><i id=\"1\"/>"
           "<i id=\"16\"><name>Far</name></i></modules>"
        << 300 << file;
    QTest::newRow("modules, then actions naming their relays")
        << "<modules><i id=\"1\"><using>on</using></i><i id=\"2\"/></modules><scenarios><i id=\"1\"><stages>"
           "<i id=\"1\"><type>turn_on</type><out KAVEN8=\"1\">REL3</out><out KAVEN8=\"2\">REL8</out></i>"
           "</stages></i></scenarios>"
        << 300 << file;
    QTest::newRow("actions, then outputs")
        << "<scenarios><i id=\"2\"><stages><i id=\"1\"><type>turn_on</type><out FPC=\"1\">C2</out></i>"
           "</stages></i></scenarios><outputs><i id=\"6\"><type>scenario</type><using>on</using></i></outputs>"
        << 300 << file;
}

void ImportHostileTest::repeatedSectionsImportAsOne()
{
    QFETCH(QString, unit);
    QFETCH(int, times);
    QFETCH(ImportCaller, caller);
    auto once = defaults(16, Language::EN);
    auto many = defaults(16, Language::EN);
    const ImportResult a = importDocument(*once, document(unit, "Olvec-16"), caller);
    const ImportResult b = importDocument(*many, document(unit.repeated(times), "Olvec-16"), caller);
    QVERIFY2(a.ok, qPrintable(a.error));
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(dump(*many), dump(*once));
    QCOMPARE(views(*many), views(*once));
}

QTEST_GUILESS_MAIN(ImportHostileTest)
#include "ImportHostileTest.moc"
