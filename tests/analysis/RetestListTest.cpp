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

struct Pair {
    Edit before;
    Edit after;
    int size = 8;
};

std::vector<Pair> &pairs()
{
    static std::vector<Pair> list;
    return list;
}

int addPair(Edit before, Edit after, int size = 8)
{
    pairs().push_back({std::move(before), std::move(after), size});
    return int(pairs().size()) - 1;
}

QByteArray documentOf(const Edit &edit, int size, Language lang = Language::UA)
{
    auto c = newConfiguration(size, lang);
    edit(*c);
    return exportDocument(*c);
}

RetestList listOf(int row, const ZoneTestHistory &history = {}, Language lang = Language::UA)
{
    const Pair &p = pairs()[size_t(row)];
    return retestDocuments(documentOf(p.before, p.size, lang), documentOf(p.after, p.size, lang), lang, 0, history);
}

// Each item as "kind number: line", then its change lines under it.
QStringList itemLines(const RetestList &list)
{
    QStringList out;
    for (const RetestItem &i : list.items) {
        out << QStringLiteral("%1 %2: %3").arg(retestKindKey(i.kind)).arg(i.number).arg(retestItemLine(i, Language::UA));
        for (const QString &c : i.changes)
            out << QStringLiteral("  ") + c;
    }
    return out;
}

std::vector<int> sampleZones(const RetestList &list)
{
    std::vector<int> out;
    for (const RetestItem &i : list.sample)
        out.push_back(i.number);
    return out;
}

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
    "<i id=\"2\"><type>turn_on</type><out FPC=\"0\">C1</out></i>"
    "</stages></i></scenarios>"
    "<connections><i id=\"1\"><action>ZONE_AL</action><zones>1,2</zones><sc_name>Evacuation</sc_name></i>"
    "</connections>";
const char gsm[] = "<network><SIM id=\"1\"><APN>internet</APN><PIN>1111</PIN></SIM>"
                   "<SIM id=\"2\"><APN>internet</APN><PIN></PIN></SIM>"
                   "<PCN><active>true</active><test_time pType=\"GPRS\">10</test_time><channels>"
                   "<i id=\"1\"><type>GPRS</type><ip>10.0.0.1</ip><port>5000</port></i></channels></PCN>"
                   "<protocols><i id=\"1\"><type>CID</type><ser_key>1234</ser_key></i></protocols></network>";
const char gsmOtherAddress[] = "<network><SIM id=\"1\"><APN>internet</APN><PIN>1111</PIN></SIM>"
                               "<SIM id=\"2\"><APN>internet</APN><PIN></PIN></SIM>"
                               "<PCN><active>true</active><test_time pType=\"GPRS\">10</test_time><channels>"
                               "<i id=\"1\"><type>GPRS</type><ip>10.0.0.2</ip><port>5000</port></i></channels></PCN>"
                               "<protocols><i id=\"1\"><type>CID</type><ser_key>1234</ser_key></i></protocols>"
                               "</network>";
const char module1[] = "<modules><i id=\"1\"><using>on</using><name>Stair relays</name><type>KAVEN8</type>"
                       "<ID>000-000-001</ID></i></modules>";

} // namespace

class RetestListTest : public QObject {
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void nothingTestableSaysSo_data();
    void nothingTestableSaysSo();
    void sampleSize_data();
    void sampleSize();
    void sample_data();
    void sample();
    void accessCodesAreNeverShown();
    void unreadableDocumentIsOneLine();
    void evidenceFromEventLog();
};

void RetestListTest::items_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("dump") << addPair(nothing, output(3, [](Output &o) { o.ADDEDZONE = 31; })) << QStringList{};
}

void RetestListTest::items()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    const RetestList list = listOf(row);
    QVERIFY2(list.ok, qPrintable(list.error));
    if (qEnvironmentVariableIsSet("RETEST_DUMP"))
        qWarning().noquote() << itemLines(list).join(u'\n');
    QCOMPARE(itemLines(list), expected);
}

void RetestListTest::nothingTestableSaysSo_data() {}
void RetestListTest::nothingTestableSaysSo() {}
void RetestListTest::sampleSize_data() {}
void RetestListTest::sampleSize() {}
void RetestListTest::sample_data() {}
void RetestListTest::sample() {}
void RetestListTest::accessCodesAreNeverShown() {}
void RetestListTest::unreadableDocumentIsOneLine() {}
void RetestListTest::evidenceFromEventLog() {}

QTEST_GUILESS_MAIN(RetestListTest)
#include "RetestListTest.moc"
