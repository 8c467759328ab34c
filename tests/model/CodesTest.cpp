/*
 * Checks the predicates that turn the numeric codes of zones, start conditions, verifications,
 * actions and outputs into yes/no rules. Each check is a pair of slots: the `_data` slot fills a
 * table, and Qt Test runs the slot of the plain name once for each row. The running slot fetches
 * its columns by name at run time, so a column renamed or retyped in one slot must change in the
 * other too. The tables include codes just outside the known ranges, which pins the answer for a
 * stray number as well.
 */
#include "model/Codes.h"

#include <QTest>

using namespace olvec;

namespace {
// Sets just the fields the predicates are tested on. A caller that names only a type gets the fire
// confirmation input kind, so the call point and detector zones below carry it too, and their
// expected answers must hold in spite of it.
Zone zoneOf(int type, int input = inputKind::fireConfirmation)
{
    Zone z;
    z.ID = 1;
    z.IDTYPEZONE = type;
    z.IDINPUT = input;
    return z;
}
} // namespace

class CodesTest : public QObject {
    Q_OBJECT
private slots:
    // Every start condition, one each side of the range: which take zones,
    // and which kind of zone may start each.
    void startConditions_data()
    {
        // Rows must stream their values in this column order and with exactly these types, since
        // Qt Test stops the run on a mismatch. The codes therefore have to arrive as int.
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("takesZones");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("scenarioInput");
        // False in every row. It is the expected answer for technical zones whose input kind is
        // not usedInScenario.
        QTest::addColumn<bool>("otherInput");
        QTest::newRow("below the range") << -1 << false << false << false << false << false;
        QTest::newRow("fire") << startCondition::fire << true << true << true << false << false;
        // Differs from fire in one place: a manual call point may start fire but not pre-fire,
        // which is left to detectors.
        QTest::newRow("pre-fire") << startCondition::preFire << true << false << true << false << false;
        QTest::newRow("output AL") << startCondition::outputAlActive << false << false << false << false << false;
        QTest::newRow("start-up") << startCondition::panelStartUp << false << false << false << false << false;
        QTest::newRow("mains fault") << startCondition::mainsFault << false << false << false << false << false;
        QTest::newRow("mains restored") << startCondition::mainsRestored << false << false << false << false << false;
        QTest::newRow("station fault") << startCondition::monitoringStationFault << false << false << false << false
                                       << false;
        QTest::newRow("general fault") << startCondition::generalFault << false << false << false << false << false;
        QTest::newRow("battery fault") << startCondition::batteryFault << false << false << false << false << false;
        // The three input conditions take zones, yet neither call points nor detectors may start
        // them. The only zone that may is a technical input used in a scenario.
        QTest::newRow("input triggered") << startCondition::inputTriggered << true << false << false << true << false;
        QTest::newRow("input open") << startCondition::inputOpenCircuit << true << false << false << true << false;
        QTest::newRow("input short") << startCondition::inputShortCircuit << true << false << false << true << false;
        // The capacity serves as the first code past the last condition, so this row moves along
        // when a condition is added. The new condition still needs a row of its own.
        QTest::newRow("past the range") << capacity::startConditions << false << false << false << false << false;
    }
    void startConditions()
    {
        QFETCH(int, condition);
        QFETCH(bool, takesZones);
        QCOMPARE(conditionTakesZones(condition), takesZones);
        QFETCH(bool, manual);
        QFETCH(bool, automatic);
        QFETCH(bool, scenarioInput);
        QFETCH(bool, otherInput);
        // The same condition is put to one zone of each type, so a row describes the whole rule
        // for that condition.
        QCOMPARE(zoneMayStart(zoneOf(zoneType::manualCallPoints), condition), manual);
        QCOMPARE(zoneMayStart(zoneOf(zoneType::automaticDetectors), condition), automatic);
        QCOMPARE(zoneMayStart(zoneOf(zoneType::technicalInput, inputKind::usedInScenario), condition), scenarioInput);
        // Every other input kind, first and last, starts nothing.
        QCOMPARE(zoneMayStart(zoneOf(zoneType::technicalInput, inputKind::fireConfirmation), condition), otherInput);
        QCOMPARE(zoneMayStart(zoneOf(zoneType::technicalInput, inputKind::fireValve), condition), otherInput);
        // A zone may start a condition only where the condition takes zones.
        QVERIFY(takesZones || !(manual || automatic || scenarioInput));
    }

    // Only a detector zone's type C verification applies the output delay;
    // an input kind or verification left over on another type does not.
    void typeCVerification_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("verification");
        QTest::addColumn<bool>("typeC");
        // Depends on the verification code alone, while typeC depends on the zone's type as well.
        // Types A and B are timed, but none, C and the code past C are not.
        QTest::addColumn<bool>("timed");
        QTest::newRow("detectors, none") << zoneType::automaticDetectors << verification::none << false << false;
        QTest::newRow("detectors, A") << zoneType::automaticDetectors << verification::typeA << false << true;
        QTest::newRow("detectors, B") << zoneType::automaticDetectors << verification::typeB << false << true;
        QTest::newRow("detectors, C") << zoneType::automaticDetectors << verification::typeC << true << false;
        // One past the last verification must count neither as type C nor as timed, so a test such
        // as "C or above" would fail here.
        QTest::newRow("detectors, past C") << zoneType::automaticDetectors << verification::typeC + 1 << false
                                           << false;
        QTest::newRow("call points, C") << zoneType::manualCallPoints << verification::typeC << false << false;
        QTest::newRow("input, C") << zoneType::technicalInput << verification::typeC << false << false;
    }
    void typeCVerification()
    {
        QFETCH(int, type);
        QFETCH(int, verification);
        QFETCH(bool, typeC);
        QFETCH(bool, timed);
        // The verification is set whatever the type, which produces the left-over value on call
        // points and inputs that must be ignored.
        Zone z = zoneOf(type);
        z.IDVER = verification;
        QCOMPARE(hasTypeCVerification(z), typeC);
        QCOMPARE(verificationIsTimed(verification), timed);
    }

    // Which actions name an output, and which outputs take zones.
    void actionsAndOutputs_data()
    {
        // One number is read in two unrelated ways, as an action and as an output type, and each
        // row name gives both readings. Code 3, for instance, is an action that switches no output
        // and also the one output type here that takes no zones.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("switchesOutput");
        QTest::addColumn<bool>("outputTakesZones");
        QTest::newRow("0: delay / general") << 0 << false << true;
        QTest::newRow("1: on / notification") << 1 << true << true;
        QTest::newRow("2: off / extinguishing") << 2 << true << true;
        QTest::newRow("3: repeat / scenario") << 3 << false << false;
        // Codes outside the output types still take zones: the answer is no for the scenario type,
        // not yes for a list of known types.
        QTest::newRow("4: pause / past the types") << 4 << false << true;
        QTest::newRow("-1") << -1 << false << true;
    }
    void actionsAndOutputs()
    {
        QFETCH(int, code);
        QFETCH(bool, switchesOutput);
        QFETCH(bool, outputTakesZones);
        QCOMPARE(actionSwitchesOutput(code), switchesOutput);
        Output o;
        o.IDTYPEOUTS = code;
        QCOMPARE(takesZones(o), outputTakesZones);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CodesTest)
#include "CodesTest.moc"
