#include "SectionFixture.h"
#include "editor/logic/ZoneLogic.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using namespace olvec;
using olvec::test::u8;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

struct Fx {
    explicit Fx(int size = 8, Language lang = Language::UA)
        : c(test::plainConfiguration(size, lang)), logic(*c, dialogs)
    {
    }
    // Makes zone `id` current and opens its panel.
    void open(int id)
    {
        c->mtZone.setRecNo(id);
        logic.DBGridEh2RowDetailPanelShow();
    }
    // Opens zone `id`, picks type, verification and adjacent zone, and OKs.
    void setZone(int id, int type, int ver, int adjacent)
    {
        open(id);
        logic.cbTypeZoneChange(type);
        logic.cbTypeVerZoneChange(ver);
        if (adjacent >= 0)
            logic.rgConZoneClick(adjacent);
        logic.btnZoneWriteOKClick();
    }
    const Zone &zone(int id) const { return test::zoneAt(*c, id); }
    std::vector<int> busyZone() const
    {
        std::vector<int> v;
        for (const Zone &z : c->mtZone)
            v.push_back(z.BUSYZONE);
        return v;
    }

    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs dialogs;
    ZoneLogic logic;
};

std::vector<int> onlyBusyZone(int size, int zoneId, int mask)
{
    std::vector<int> v(size_t(size), 0);
    if (zoneId > 0)
        v[size_t(zoneId - 1)] = mask;
    return v;
}

} // namespace

class ZoneLogicTest : public QObject {
    Q_OBJECT
private slots:
    void switchOffAndOn_data();
    void switchOffAndOn();
    void switchOffRefused_data();
    void switchOffRefused();
    void adjacentLink_data();
    void adjacentLink();
    void adjacentMarkMoves();
    void typeCNeedsAnotherZoneThatIsOn();
    void typeCMarksOnOutputs_data();
    void typeCMarksOnOutputs();
    void typeAUsesTheZoneItself();
    void typeBAfterTypeCTakesTheZoneItself();
    void blankNameGetsDefault_data();
    void blankNameGetsDefault();
    void typeChangeWithScenarios_data();
    void typeChangeWithScenarios();
    void panelEnabledFollowsZone();
    void cancelWritesNothing();
    void reactionSilentWhileLoading();
    void fourZoneModelStopsAtZoneFour();
    void okSummaries_data();
    void okSummaries();
    void typeCMessage_data();
    void typeCMessage();
    void reloadDerivesAdjacentMarks();
};

void ZoneLogicTest::switchOffAndOn_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("off");
    QTest::newRow("UA") << Language::UA << u8("Z2\r\n Не використовується");
    QTest::newRow("RU") << Language::RU << u8("Z2\r\n Не используется");
    QTest::newRow("EN") << Language::EN << u8("Z2\r\n Not used");
}

// Off, on and OK each word the summary their own way: switching on leaves
// out "no verification", OK names it. Switching off keeps the settings.
void ZoneLogicTest::switchOffAndOn()
{
    QFETCH(Language, lang);
    QFETCH(QString, off);
    Fx f(8, lang);
    const QString on = QStringLiteral("Z2\r\n ") + f.c->mtTypeZone.name(1);
    const QString ok = on + QStringLiteral(", ") + f.c->mtTypeVer.name(0);
    f.open(2);
    QVERIFY(f.logic.state().nameEnabled);

    f.logic.zoneCheckColumnClick(2);
    QCOMPARE(f.zone(2).CHECK, false);
    QCOMPARE(f.zone(2).ZNEINFO.str(), off);
    QCOMPARE(f.zone(2).IDTYPEZONE, 1);
    QVERIFY(!f.logic.state().nameEnabled);
    QVERIFY(!f.logic.state().buttonsEnabled);

    f.logic.zoneCheckColumnClick(2);
    QCOMPARE(f.zone(2).CHECK, true);
    QCOMPARE(f.zone(2).ZNEINFO.str(), on);
    QVERIFY(f.logic.state().buttonsEnabled);

    f.open(2);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.zone(2).ZNEINFO.str(), ok);
    QVERIFY(f.dialogs.shown.empty());
}

void ZoneLogicTest::switchOffRefused_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("busyOut");
    QTest::addColumn<int>("busyScenario");
    QTest::addColumn<int>("busyZone");
    QTest::addColumn<QString>("message");
    const QString outs[] = {u8("Зона задіяна в виходах !"), u8("Зона задействована в выходах !"),
                            u8("Zone involved in the outputs !")};
    const QString scen[] = {u8("Зона задіяна в сценаріях !"), u8("Зона задействована в сценариях !"),
                            u8("Zone involved in the scenarios !")};
    const QString adj[] = {u8("Зона задіяна в суміжних зонах !"), u8("Зона задействована в смежных зонах !"),
                           u8("Zone involved in adjacent area !")};
    const Language langs[] = {Language::UA, Language::RU, Language::EN};
    for (int l = 0; l < 3; ++l) {
        const QByteArray code = languageCode(langs[l]).toLatin1();
        QTest::newRow((code + " outputs").constData()) << langs[l] << 4 << 0 << 0 << outs[l];
        QTest::newRow((code + " scenarios").constData()) << langs[l] << 0 << 2 << 0 << scen[l];
        QTest::newRow((code + " adjacent").constData()) << langs[l] << 0 << 0 << 8 << adj[l];
    }
    QTest::newRow("outputs before scenarios") << Language::UA << 1 << 1 << 0 << outs[0];
    QTest::newRow("outputs before all") << Language::UA << 1 << 1 << 1 << outs[0];
    QTest::newRow("scenarios before adjacent") << Language::UA << 0 << 1 << 1 << scen[0];
}

// A zone in use stays on, shows the first message that applies, and its
// record does not change.
void ZoneLogicTest::switchOffRefused()
{
    QFETCH(Language, lang);
    QFETCH(int, busyOut);
    QFETCH(int, busyScenario);
    QFETCH(int, busyZone);
    QFETCH(QString, message);
    Fx f(8, lang);
    test::editZone(*f.c, 5, [&](Zone &z) {
        z.BUSYOUT = busyOut;
        z.BUSYSCENARIO = busyScenario;
        z.BUSYZONE = busyZone;
        z.ZNEINFO = QStringLiteral("before");
    });
    f.logic.zoneCheckColumnClick(5);
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("information"));
    QCOMPARE(f.dialogs.shown[0].text, message);
    QCOMPARE(f.zone(5).CHECK, true);
    QCOMPARE(f.zone(5).ZNEINFO.str(), QStringLiteral("before"));
}

void ZoneLogicTest::adjacentLink_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("verification");
    QTest::addColumn<int>("adjacent"); // index, -1 leaves the panel's choice
    QTest::addColumn<int>("markedZone"); // 0: none
    QTest::newRow("type B, zone 5") << 1 << 2 << 4 << 5;
    QTest::newRow("type B, zone 1") << 1 << 2 << 0 << 1;
    QTest::newRow("type B, itself") << 1 << 2 << 2 << 0;
    QTest::newRow("type A") << 1 << 1 << -1 << 0;
    QTest::newRow("type C, zone 5") << 1 << 3 << 4 << 0;
    QTest::newRow("manual") << 0 << 0 << -1 << 0;
}

// Only an automatic Type B zone whose adjacent zone is another zone marks
// that zone, with its own bit, and no other.
void ZoneLogicTest::adjacentLink()
{
    QFETCH(int, type);
    QFETCH(int, verification);
    QFETCH(int, adjacent);
    QFETCH(int, markedZone);
    Fx f;
    f.setZone(3, type, verification, adjacent);
    QCOMPARE(f.busyZone(), onlyBusyZone(8, markedZone, 4));
    QCOMPARE(f.zone(3).IDVER, verification);
}

void ZoneLogicTest::adjacentMarkMoves()
{
    Fx f;
    f.setZone(3, 1, 2, 4);
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 5, 4));

    // Zone 5 is now in use as an adjacent zone.
    f.logic.zoneCheckColumnClick(5);
    QCOMPARE(f.dialogs.texts(), QStringList{u8("Зона задіяна в суміжних зонах !")});
    QCOMPARE(f.zone(5).CHECK, true);

    // The mark moves with the adjacent zone, and goes with Type C.
    f.setZone(3, 1, 2, 5);
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 6, 4));
    f.setZone(3, 1, 3, 0);
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 0, 0));

    // Two zones marking the same zone: each takes only its own bit away.
    f.setZone(1, 1, 2, 5);
    f.setZone(2, 1, 2, 5);
    QCOMPARE(f.zone(6).BUSYZONE, 3);
    f.setZone(1, 0, 0, -1);
    QCOMPARE(f.zone(6).BUSYZONE, 2);
}

void ZoneLogicTest::typeCNeedsAnotherZoneThatIsOn()
{
    Fx f;
    f.logic.zoneCheckColumnClick(6); // zone 6 off
    f.open(4);
    f.logic.cbTypeVerZoneChange(3);
    const ZonePanelState &s = f.logic.state();
    QCOMPARE(s.adjacent, -1);
    QVERIFY(s.adjacentVisible);
    QVERIFY(s.adjacentEnabled);
    QVERIFY(!s.timeVisible);
    const std::vector<bool> items{true, true, true, false, true, false, true, true};
    QCOMPARE(s.adjacentItemEnabled, items);

    // Neither the zone itself nor a zone that is off can be chosen.
    f.logic.rgConZoneClick(3);
    f.logic.rgConZoneClick(5);
    QCOMPARE(s.adjacent, -1);

    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("information"));
    QCOMPARE(f.dialogs.shown[0].text, u8("Для зони з верифікацією типу С додайте суміжну зону!"));
    QCOMPARE(f.zone(4).IDVER, 0);
    QVERIFY(s.open);

    f.logic.rgConZoneClick(0);
    f.logic.btnZoneWriteOKClick();
    QVERIFY(!s.open);
    QCOMPARE(f.zone(4).IDVER, 3);
    QCOMPARE(f.zone(4).CONZONE, 0);
    // A Type C zone shows neither time nor adjacent zone.
    QCOMPARE(f.zone(4).ZNEINFO.str(), u8("Z4\r\n Автоматичні сповіщувачі, Тип С"));
}

void ZoneLogicTest::typeCMarksOnOutputs_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("verification");
    QTest::addColumn<int>("marksLeft"); // on output 3
    QTest::newRow("Type C to Type A") << 1 << 1 << 0;
    QTest::newRow("Type C to none") << 1 << 0 << 0;
    QTest::newRow("Type C stays") << 1 << 3 << 2;
    QTest::newRow("automatic to input") << 2 << 3 << 0;
    QTest::newRow("automatic to manual") << 0 << 3 << 0;
}

// An automatic Type C zone marks every output it is assigned to; losing
// Type C (also by becoming an input zone) takes the marks back.
void ZoneLogicTest::typeCMarksOnOutputs()
{
    QFETCH(int, type);
    QFETCH(int, verification);
    QFETCH(int, marksLeft);
    Fx f;
    test::editOutput(*f.c, 3, [](Output &o) { o.ADDEDZONE = 2 | 8; });
    test::editOutput(*f.c, 4, [](Output &o) { o.ADDEDZONE = 8; });
    f.setZone(2, 1, 3, 0);
    QCOMPARE(test::outputAt(*f.c, 3).CHECKZONEC, 2);
    QCOMPARE(test::outputAt(*f.c, 4).CHECKZONEC, 0);
    QCOMPARE(test::outputAt(*f.c, 1).CHECKZONEC, 0);

    f.open(2);
    f.logic.cbTypeZoneChange(type);
    if (type == 1)
        f.logic.cbTypeVerZoneChange(verification);
    if (verification == 3 && type == 1)
        f.logic.rgConZoneClick(0);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(test::outputAt(*f.c, 3).CHECKZONEC, marksLeft);
    QCOMPARE(test::outputAt(*f.c, 3).ADDEDZONE, 2 | 8);
}

void ZoneLogicTest::typeAUsesTheZoneItself()
{
    Fx f;
    f.open(3);
    f.logic.cbTypeVerZoneChange(1);
    const ZonePanelState &s = f.logic.state();
    QCOMPARE(s.adjacent, 2);
    QVERIFY(s.adjacentVisible);
    QVERIFY(!s.adjacentEnabled);
    QVERIFY(s.timeVisible);
    f.logic.udTimeVerChange(40); // above the range
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.zone(3).TIMEVER, 30);
    QCOMPARE(f.zone(3).ZNEINFO.str(),
             u8("Z3\r\n Автоматичні сповіщувачі, Тип А, Час верифікації 30 хв., Суміжна зона 3"));
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 0, 0));
}

// Type C leaves no adjacent zone; Type B must not be written without one
// (its mark and summary need a zone), so the zone itself stands in.
void ZoneLogicTest::typeBAfterTypeCTakesTheZoneItself()
{
    Fx f;
    f.open(7);
    f.logic.cbTypeVerZoneChange(3);
    f.logic.cbTypeVerZoneChange(2);
    QCOMPARE(f.logic.state().adjacent, 6);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.zone(7).CONZONE, 6);
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 0, 0));
    QVERIFY(f.zone(7).ZNEINFO.str().endsWith(u8(", Суміжна зона 7")));
}

void ZoneLogicTest::blankNameGetsDefault_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("UA blanks") << Language::UA << u8("   ") << u8("ЗОНА 3");
    QTest::newRow("RU empty") << Language::RU << QString() << u8("ЗОНА 3");
    QTest::newRow("EN blanks") << Language::EN << u8(" ") << u8("ZONE 3");
    QTest::newRow("blanks kept around a name") << Language::UA << u8(" Hall ") << u8(" Hall ");
}

void ZoneLogicTest::blankNameGetsDefault()
{
    QFETCH(Language, lang);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fx f(8, lang);
    f.open(3);
    f.logic.edNameZoneChange(typed);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.zone(3).NAMEZONE.str(), stored);
    QVERIFY(f.zone(3).ZNEINFO.str().startsWith(stored + QStringLiteral("\r\n")));
}

void ZoneLogicTest::typeChangeWithScenarios_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("busyScenario");
    QTest::addColumn<int>("newType");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("kind"); // empty: no box
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typeShown");

    const int s13 = 1 | 4;
    QTest::newRow("UA input refused") << Language::UA << s13 << 2 << false << u8("information")
        << u8("Неможливо змінити тип зони,поки вона використовується в сценаріях № 1, 3") << 1;
    QTest::newRow("RU input refused") << Language::RU << s13 << 2 << false << u8("information")
        << u8("Невозможно изменить тип зоны, пока она используется в сценариях № 1, 3") << 1;
    QTest::newRow("EN input refused") << Language::EN << s13 << 2 << false << u8("information")
        << u8("You can not change the type of zone until it is used in scenario number 1, 3") << 1;
    QTest::newRow("UA manual, No") << Language::UA << s13 << 0 << false << u8("warningQuestion")
        << u8("Зона використовується:\r\nВ сценаріях № 1, 3\r\nВи дійсно бажаєте змінити тип зони?") << 1;
    QTest::newRow("RU manual, No") << Language::RU << s13 << 0 << false << u8("warningQuestion")
        << u8("Зона используется:\r\nВ сценариях № 1, 3\r\nВы действительно хотите изменить тип зоны?") << 1;
    QTest::newRow("EN manual, No") << Language::EN << s13 << 0 << false << u8("warningQuestion")
        << u8("Area used:\r\nIn scenario number 1, 3\r\nDo you want to change the type of zone?") << 1;
    QTest::newRow("manual, Yes") << Language::UA << int(0x80000000) << 0 << true << u8("warningQuestion")
        << u8("Зона використовується:\r\nВ сценаріях № 32\r\nВи дійсно бажаєте змінити тип зони?") << 0;
    QTest::newRow("same type, no box") << Language::UA << s13 << 1 << false << QString() << QString() << 1;
    QTest::newRow("free zone to input") << Language::UA << 0 << 2 << false << QString() << QString() << 2;
}

void ZoneLogicTest::typeChangeWithScenarios()
{
    QFETCH(Language, lang);
    QFETCH(int, busyScenario);
    QFETCH(int, newType);
    QFETCH(bool, answer);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, typeShown);
    Fx f(8, lang);
    test::editZone(*f.c, 3, [&](Zone &z) {
        z.BUSYSCENARIO = busyScenario;
        z.IDVER = 2;
        z.TIMEVER = 12;
    });
    f.open(3);
    f.dialogs.answers.push_back(answer);
    f.logic.cbTypeZoneChange(newType);
    if (kind.isEmpty()) {
        QVERIFY(f.dialogs.shown.empty());
    } else {
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, kind);
        QCOMPARE(f.dialogs.shown[0].text, text);
    }
    const ZonePanelState &s = f.logic.state();
    QCOMPARE(s.type, typeShown);
    QCOMPARE(s.verificationVisible, typeShown == 1);
    QCOMPARE(s.inputVisible, typeShown == 2);
    if (typeShown == 0) {
        // Manual zones have no verification.
        QCOMPARE(s.verification, 0);
        QCOMPARE(s.time, 5);
        QCOMPARE(s.adjacent, 2);
    }
    // Nothing is written before OK.
    QCOMPARE(f.zone(3).IDTYPEZONE, 1);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.zone(3).IDTYPEZONE, typeShown);
    QCOMPARE(f.zone(3).BUSYSCENARIO, busyScenario);
}

void ZoneLogicTest::panelEnabledFollowsZone()
{
    Fx f;
    f.setZone(2, 1, 2, 1); // Type B, adjacent itself
    f.logic.zoneCheckColumnClick(8);
    f.open(2);
    const ZonePanelState &s = f.logic.state();
    QVERIFY(s.open);
    QVERIFY(s.adjacentEnabled && s.nameEnabled && s.buttonsEnabled);
    // Type B offers every zone that is on, itself included.
    const std::vector<bool> items{true, true, true, true, true, true, true, false};
    QCOMPARE(s.adjacentItemEnabled, items);
    QCOMPARE(s.adjacent, 1);
    QVERIFY(s.timeVisible && s.adjacentVisible);

    f.open(8);
    QVERIFY(!s.nameEnabled && !s.typeEnabled && !s.verificationEnabled && !s.buttonsEnabled);
    QVERIFY(!s.adjacentEnabled);
}

void ZoneLogicTest::cancelWritesNothing()
{
    Fx f;
    f.open(3);
    const Zone before = f.zone(3);
    f.logic.edNameZoneChange(QStringLiteral("Other"));
    f.logic.cbTypeVerZoneChange(2);
    f.logic.rgConZoneClick(4);
    f.logic.btnZoneWriteCancelClick();
    QVERIFY(!f.logic.state().open);
    QCOMPARE(f.zone(3).NAMEZONE.str(), before.NAMEZONE.str());
    QCOMPARE(f.zone(3).IDVER, before.IDVER);
    QCOMPARE(f.zone(3).CONZONE, before.CONZONE);
    QCOMPARE(f.zone(3).ZNEINFO.str(), before.ZNEINFO.str());
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 0, 0));

    // Reopening shows the record again, not the cancelled choice.
    f.open(3);
    QCOMPARE(f.logic.state().verification, 0);
    QCOMPARE(f.logic.state().name, QStringLiteral("Z3"));
}

void ZoneLogicTest::reactionSilentWhileLoading()
{
    Fx f;
    f.c->mtZone.setRecNo(1);
    QCOMPARE(f.logic.state().name, QStringLiteral("Z1"));
    {
        LoadingScope loading(*f.c);
        f.c->mtZone.setRecNo(2);
        QCOMPARE(f.logic.state().name, QStringLiteral("Z1"));
    }
    f.c->mtZone.setRecNo(3);
    QCOMPARE(f.logic.state().name, QStringLiteral("Z3"));
}

void ZoneLogicTest::fourZoneModelStopsAtZoneFour()
{
    Fx f(4, Language::EN);
    const ZonePanelState &s = f.logic.state();
    QCOMPARE(s.adjacentItems, (QStringList{u8("Zone 1"), u8("Zone 2"), u8("Zone 3"), u8("Zone 4")}));
    f.open(4);
    f.logic.cbTypeVerZoneChange(2);
    QCOMPARE(s.adjacentItemEnabled.size(), size_t(4));
    f.logic.rgConZoneClick(4); // no zone 5
    QCOMPARE(s.adjacent, 3);
    f.logic.rgConZoneClick(0);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.busyZone(), onlyBusyZone(4, 1, 8));
    QCOMPARE(f.zone(4).ZNEINFO.str(),
             u8("Z4\r\n Automatic detectors, Type В, Verification Time 5 min., Adjacent zone 1"));
}

void ZoneLogicTest::okSummaries_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tail"); // after the type name
    const int automatic = 1;
    const int input = 2;
    QTest::newRow("UA type B") << Language::UA << automatic << u8(", Час верифікації 12 хв., Суміжна зона 5");
    QTest::newRow("RU type B") << Language::RU << automatic << u8(", Час верификации 12 мин., Смежная зона 5");
    QTest::newRow("EN type B") << Language::EN << automatic << u8(", Verification Time 12 min., Adjacent zone 5");
    QTest::newRow("UA input") << Language::UA << input << u8(", Тип входу: Протипожежний клапан");
    QTest::newRow("RU input") << Language::RU << input << u8(", Тип входа: Противопожарный клапан");
    QTest::newRow("EN input") << Language::EN << input << u8(", Input Type: Fire valve");
}

// OK on a Type B zone with time 12 and adjacent zone 5, or on an input zone
// with the sixth input kind.
void ZoneLogicTest::okSummaries()
{
    QFETCH(Language, lang);
    QFETCH(int, type);
    QFETCH(QString, tail);
    Fx f(8, lang);
    f.open(2);
    f.logic.cbTypeZoneChange(type);
    f.logic.cbTypeVerZoneChange(2);
    f.logic.udTimeVerChange(12);
    f.logic.rgConZoneClick(4);
    f.logic.cbTypeInputChange(5);
    f.logic.btnZoneWriteOKClick();
    QString expected = QStringLiteral("Z2\r\n ") + f.c->mtTypeZone.name(type);
    if (type == 1)
        expected += QStringLiteral(", ") + f.c->mtTypeVer.name(2);
    QCOMPARE(f.zone(2).ZNEINFO.str(), expected + tail);
    QCOMPARE(f.zone(2).IDINPUT, 5);
    QCOMPARE(f.zone(2).TIMEVER, 12);
}

void ZoneLogicTest::typeCMessage_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("message");
    QTest::newRow("UA") << Language::UA << u8("Для зони з верифікацією типу С додайте суміжну зону!");
    QTest::newRow("RU") << Language::RU << u8("Для зоны с верификацией типа С добавьте смежную зону!");
    QTest::newRow("EN") << Language::EN << u8("For areas with verification Type C, add an adjacent zone!");
}

void ZoneLogicTest::typeCMessage()
{
    QFETCH(Language, lang);
    QFETCH(QString, message);
    Fx f(8, lang);
    f.open(1);
    f.logic.cbTypeVerZoneChange(3);
    f.logic.btnZoneWriteOKClick();
    QCOMPARE(f.dialogs.texts(), QStringList{message});
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("information"));
}

// A document brings zones with their links but not the marks.
void ZoneLogicTest::reloadDerivesAdjacentMarks()
{
    Fx f;
    {
        LoadingScope loading(*f.c);
        test::editZone(*f.c, 1, [](Zone &z) { z.IDVER = 2; z.CONZONE = 4; });
        test::editZone(*f.c, 2, [](Zone &z) { z.IDVER = 2; z.CONZONE = 4; });
        test::editZone(*f.c, 3, [](Zone &z) { z.IDVER = 2; z.CONZONE = 2; });  // itself
        test::editZone(*f.c, 4, [](Zone &z) { z.IDTYPEZONE = 0; z.IDVER = 2; z.CONZONE = 0; }); // manual
        test::editZone(*f.c, 6, [](Zone &z) { z.BUSYZONE = 1; }); // stale
        f.c->mtZone.setRecNo(5);
    }
    f.logic.reload();
    QCOMPARE(f.busyZone(), onlyBusyZone(8, 5, 1 | 2));
    QCOMPARE(f.logic.state().name, QStringLiteral("Z5"));
}

QTEST_GUILESS_MAIN(ZoneLogicTest)
#include "ZoneLogicTest.moc"
