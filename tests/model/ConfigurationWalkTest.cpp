/*
 * Checks the two generic walks over the model: forEachDocumentTable, which hands each document
 * table and its name to a callback, and fieldsOf, which lists a record's members as named
 * accessors. The table walk is recorded as names and addresses and compared with the expected
 * sequence, for a mutable and a const configuration. The field list is tested by copying settings
 * through it and by writing texts that are too long.
 */
#include "model/Configuration.h"
#include "model/Records.h"

#include <QSet>
#include <QTest>

#include <vector>

using namespace olvec;

namespace {
// The tables have different types, so a visit keeps the bare address to identify one. It owns
// nothing and means something only while the configuration lives. The defaulted comparison lets
// whole vectors be compared, which covers names, addresses, order and count at once.
struct Visit {
    QString name;
    const void *table;
    bool operator==(const Visit &) const = default;
};

// The callback is generic because it is called with a different table type each time. It must take
// the table by reference; by value, the address recorded would be that of a copy.
std::vector<Visit> visits(Configuration &c)
{
    std::vector<Visit> out;
    c.forEachDocumentTable([&](const char *name, auto &t) { out.push_back({QString::fromLatin1(name), &t}); });
    return out;
}

// The const reference makes the walk compile and run for a read-only configuration too.
std::vector<Visit> constVisits(const Configuration &c)
{
    std::vector<Visit> out;
    c.forEachDocumentTable([&](const char *name, const auto &t) { out.push_back({QString::fromLatin1(name), &t}); });
    return out;
}
} // namespace

class ConfigurationWalkTest : public QObject {
    Q_OBJECT
private slots:
    // The document's nine tables, each once, in the document's order, named
    // as the members are; the menu and the event log are not walked.
    void walksEachDocumentTableOnce()
    {
        Configuration c(8, Language::UA);
        // The addresses belong to this very object, so both walks must run over it and not over a
        // copy.
        const std::vector<Visit> want{{"mtZone", &c.mtZone},         {"mtOuts", &c.mtOuts},
                                      {"mtDevice", &c.mtDevice},     {"mtUsers", &c.mtUsers},
                                      {"mtScenario", &c.mtScenario}, {"mtStage", &c.mtStage},
                                      {"mtComm", &c.mtComm},         {"mtGenRun", &c.mtGenRun},
                                      {"mtCIDCodes", &c.mtCIDCodes}};
        QVERIFY(visits(c) == want);
        QVERIFY(constVisits(c) == want);
    }

    // The field list of the settings carries every member: a copy made
    // through it equals the original with every member changed.
    void settingsFieldListCarriesEveryMember()
    {
        // Each member needs a value other than its default. A member added to Settings needs a
        // line here too, or its absence from the field list would leave the copy equal and go
        // unnoticed.
        Settings s;
        s.upTimeFire = 1;
        s.upTimeAlarmComm = 2;
        s.upTimeDisrep = 3;
        s.upTiomeNetwork = 4;
        s.cbGroundControl = true;
        s.cbNotifNewFires = true;
        s.upTimeDayhour = 5;
        s.upTimeDayMinute = 6;
        s.upTimeNightHour = 7;
        s.upTimeNightMinute = 8;
        s.cbTypeCommunicator = communicator::pstn;
        s.edTestInterval = QStringLiteral("99");
        s.cbWorkWebServer = true;
        s.rgModeWork = protocolMode::cid;
        s.edHiddenNum = QStringLiteral("1234");
        s.edObjectNum = QStringLiteral("5678");
        s.edAccessPointSIM1 = QStringLiteral("apn.one");
        s.edPINSIM1 = QStringLiteral("1111");
        s.edAccessPointSIM2 = QStringLiteral("apn.two");
        s.edPINSIM2 = QStringLiteral("2222");
        Settings copy;
        // Shows that the equality at the end is earned by the copying and did not hold beforehand.
        QVERIFY(!(copy == s));
        QSet<QString> names;
        for (const auto &f : fieldsOf<Settings>()) {
            f.set(copy, f.get(s));
            names.insert(QString::fromLatin1(f.name));
        }
        QCOMPARE(copy, s);
        // The set drops repeated names, so equal sizes prove that each field name is unique.
        QCOMPARE(names.size(), qsizetype(fieldsOf<Settings>().size()));
        QVERIFY(fieldNamed<Settings>("upTiomeNetwork"));
    }

    // A text field reports the width the settings keep, as a record's does.
    void settingsTextWidths_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("test interval") << "edTestInterval" << limits::testIntervalLength;
        QTest::newRow("hidden number") << "edHiddenNum" << limits::protocolNumberLength;
        QTest::newRow("access point") << "edAccessPointSIM2" << limits::accessPointLength;
        QTest::newRow("PIN") << "edPINSIM1" << limits::pinLength;
    }
    void settingsTextWidths()
    {
        QFETCH(QString, field);
        QFETCH(int, width);
        // The temporary byte array lives until the end of this statement, long enough for the
        // lookup.
        const auto *f = fieldNamed<Settings>(field.toLatin1().constData());
        QVERIFY(f);
        QCOMPARE(f->kind, FieldKind::Text);
        QCOMPARE(f->width, width);
        Settings s;
        // Writes five characters too many and expects the setter to cut them: with a width of 4,
        // nine digits would go in and four come back.
        f->set(s, QString(width + 5, QLatin1Char('7')));
        QCOMPARE(f->get(s).toString().size(), width);
    }
};

QTEST_GUILESS_MAIN(ConfigurationWalkTest)
#include "ConfigurationWalkTest.moc"
