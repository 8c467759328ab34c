/*
 * Checks the rules for editing outputs without showing a widget: which controls an output offers,
 * and how the zones confirmed on it are mirrored in the zone records. A test builds its own Fx,
 * seeds records directly, then drives OutputLogic as a user would: make a row current, open its
 * panel, tick boxes, press OK or Cancel. Results are read back from the configuration and the
 * panel state. Two bit masks link the records: bit z-1 of an output's ADDEDZONE stands for zone z,
 * and bit n-1 of a zone's BUSYOUT for output n. CHECKZONEC has the ADDEDZONE layout and holds the
 * marks of Type C zones.
 */
#include "SectionFixture.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ZoneLogic.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using namespace olvec;
using olvec::test::u8;

// QTest::addColumn and QFETCH pass Language through QVariant, which needs this declaration at
// global scope before its first use.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

using Flags = std::vector<bool>;

// Both logic objects work on the same configuration and dialogs, so a test can assign a zone
// through the output side and see the effect on the zone side.
struct Fx {
    explicit Fx(int size = 8, Language lang = Language::UA)
        : c(test::plainConfiguration(size, lang)), logic(*c, dialogs), zones(*c, dialogs)
    {
    }
    // Makes output `id` current and opens its panel.
    void open(int id)
    {
        // A failing QVERIFY returns from this helper alone; the calling test carries on with its
        // next statement.
        QVERIFY(c->mtOuts.locateId(id));
        logic.DBGridEh3RowDetailPanelShow();
    }
    void clickOn(int id)
    {
        // The click handler receives a column and no row, so the output has to be made current
        // first.
        QVERIFY(c->mtOuts.locateId(id));
        logic.DBGridEh3CellClick(OutputLogic::checkColumn);
    }
    const Output &out(int id) const { return test::outputAt(*c, id); }
    const Zone &zone(int id) const { return test::zoneAt(*c, id); }
    // Collects the masks in record order, so element 0 belongs to zone 1 in the comparisons below.
    std::vector<int> busyOut() const
    {
        std::vector<int> v;
        for (const Zone &z : c->mtZone)
            v.push_back(z.BUSYOUT);
        return v;
    }
    void makeTypeC(int zoneId)
    {
        // A zone counts as Type C through this combination of fields. typeCBoxMarksAtOnce() gives
        // another zone IDVER 2 and expects no mark for it.
        test::editZone(*c, zoneId, [](Zone &z) {
            z.IDTYPEZONE = 1;
            z.IDVER = 3;
            z.CONZONE = z.ID == 1 ? 1 : 0;
        });
    }
    void switchOn(int id)
    {
        // Sets the flag in the record itself, so a test can start from an output in use without
        // going through the click rules.
        test::editOutput(*c, id, [](Output &o) { o.CHECK = true; });
    }

    // Declared first because logic and zones are constructed from *c and dialogs; members are
    // built in declaration order and destroyed in reverse.
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs dialogs;
    OutputLogic logic;
    ZoneLogic zones;
};

// Builds an output that belongs to an extension module: IDDEV carries the module and the type is
// 3. CHECK keeps its default, which is off.
Output moduleOutput(int id, int module)
{
    Output o;
    o.ID = id;
    o.NAME = QStringLiteral("REL1");
    o.NAMEOUTS = QStringLiteral("M") + QString::number(id);
    o.IDTYPEOUTS = 3;
    o.IDDEV = module;
    return o;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named X_data supplies the rows for X, so the
// two names must stay paired.
class OutputLogicTest : public QObject {
    Q_OBJECT
private slots:
    void zoneAssignmentMarksZones();
    void scenarioTypeDropsZones();
    void zoneDrivenOutputWithoutZonesSwitchedOff_data();
    void zoneDrivenOutputWithoutZonesSwitchedOff();
    void kinds_data();
    void kinds();
    void typeCBoxMarksAtOnce();
    void unconfirmedMarksGoWithAnotherRow();
    void summaries_data();
    void summaries();
    void blankNameGetsDefault_data();
    void blankNameGetsDefault();
    void switchOffRefused_data();
    void switchOffRefused();
    void switchOffAndOn_data();
    void switchOffAndOn();
    void enterSectionAlignsZonesOnly();
    void fourZoneModelStopsAtZoneFour();
    void groupedOnceModulesExist();
    void reactionSilentWhileLoading();
    void reloadDerivesZoneMarks();
};

void OutputLogicTest::zoneAssignmentMarksZones()
{
    Fx f;
    f.switchOn(3);
    f.open(3);
    // Ticks stay in the panel state until OK, which is why the masks are still zero afterwards.
    f.logic.cbAddedZoneClick(1, true);
    f.logic.cbAddedZoneClick(2, true);
    QCOMPARE(f.busyOut(), std::vector<int>(8, 0)); // only OK assigns
    f.logic.btnOutsWriteOKClick();
    // Output 3 owns bit 2, so zones 1 and 2 both get 1 << 2 = 4, while the output stores 1 | 2 =
    // 3.
    QCOMPARE(f.busyOut(), (std::vector<int>{4, 4, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.out(3).ADDEDZONE, 3);
    QCOMPARE(f.out(3).CHECK, true);
    QVERIFY(!f.logic.state().open);

    // Zone 1 is now in use by the output.
    f.c->mtZone.setRecNo(1);
    // The zone refuses to be switched off because its BUSYOUT is not zero.
    f.zones.DBGridEh2CellClick(ZoneLogic::checkColumn);
    QCOMPARE(f.dialogs.texts(), QStringList{u8("Зона задіяна в виходах !")});
    QCOMPARE(f.zone(1).CHECK, true);

    f.open(3);
    QCOMPARE(f.logic.state().zoneChecked, (Flags{true, true, false, false, false, false, false, false}));
    // Unticking zone 1 and confirming must clear bit 2 in that zone while zone 2 keeps it:
    // ADDEDZONE goes from 3 to 2.
    f.logic.cbAddedZoneClick(1, false);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.busyOut(), (std::vector<int>{0, 4, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.out(3).ADDEDZONE, 2);
    // The zone table still stands on record 1, so the click refused earlier is repeated and now
    // goes through.
    f.zones.DBGridEh2CellClick(ZoneLogic::checkColumn);
    QCOMPARE(f.zone(1).CHECK, false);
}

void OutputLogicTest::scenarioTypeDropsZones()
{
    Fx f;
    f.makeTypeC(2);
    f.switchOn(3);
    f.open(3);
    f.logic.cbAddedZoneClick(1, true);
    f.logic.cbAddedZoneClick(2, true);
    f.logic.btnOutsWriteOKClick();
    // Zones 1 and 2 are assigned but zone 2 alone is Type C, so the mark is 1 << 1 = 2 and not 3.
    QCOMPARE(f.out(3).CHECKZONEC, 2);
    // Another output keeps its own mark in the same zones.
    f.switchOn(4);
    f.open(4);
    f.logic.cbAddedZoneClick(2, true);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.zone(2).BUSYOUT, 4 | 8);

    f.open(3);
    // Type 3 hides the zones and the delay at once, but the stored output keeps its old zones
    // until OK.
    f.logic.rgTypeOutsClick(3);
    QVERIFY(!f.logic.state().zonesVisible);
    QVERIFY(!f.logic.state().delayVisible);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(3).IDTYPEOUTS, 3);
    QCOMPARE(f.out(3).ADDEDZONE, 0);
    QCOMPARE(f.out(3).CHECKZONEC, 0);
    // An output of type 3 does not depend on zones, so it stays on although it has just lost them.
    QCOMPARE(f.out(3).CHECK, true);
    QCOMPARE(f.out(3).OUTSINFO.str(), QStringLiteral("O3\r\n ") + f.c->mtTypeOuts.name(3));
    // Zone 2 held 4 | 8 = 12. Dropping output 3 removes the 4 and must leave the 8 of output 4.
    QCOMPARE(f.busyOut(), (std::vector<int>{0, 8, 0, 0, 0, 0, 0, 0}));
}

void OutputLogicTest::zoneDrivenOutputWithoutZonesSwitchedOff_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type"); // -1: keep the output's type
    QTest::addColumn<int>("zone"); // 0: none ticked
    QTest::addColumn<bool>("on");
    QTest::newRow("general without zones") << 4 << 0 << 0 << false;
    QTest::newRow("extinguishing without zones") << 5 << 2 << 0 << false;
    // The type is kept at -1 here because a siren's type group is disabled, as kinds() checks.
    QTest::newRow("siren without zones") << 1 << -1 << 0 << false;
    QTest::newRow("scenario type without zones") << 6 << 3 << 0 << true;
    QTest::newRow("general with a zone") << 4 << 0 << 7 << true;
}

// OK on an output of type 0, 1 or 2 with no zone ticked switches it off, since nothing would
// trigger it. Type 3 is exempt.
void OutputLogicTest::zoneDrivenOutputWithoutZonesSwitchedOff()
{
    QFETCH(int, id);
    QFETCH(int, type);
    QFETCH(int, zone);
    QFETCH(bool, on);
    Fx f;
    f.switchOn(id);
    f.open(id);
    if (type >= 0)
        f.logic.rgTypeOutsClick(type);
    if (zone > 0)
        f.logic.cbAddedZoneClick(zone, true);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(id).CHECK, on);
    // The summary keeps the wording of an output in use.
    QVERIFY(f.out(id).OUTSINFO.str().startsWith(QStringLiteral("O") + QString::number(id) + QStringLiteral("\r\n ") +
                                                f.c->NAMETYPEOUTS(f.out(id))));
}

void OutputLogicTest::kinds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("selected"); // CHECKOUTS
    QTest::addColumn<bool>("typeEnabled");
    // The four flags stand for types 0 to 3 in that order.
    QTest::addColumn<Flags>("items");
    QTest::addColumn<bool>("zonesAndDelay");
    QTest::newRow("siren 1") << 1 << false << false << Flags{false, true, false, false} << true;
    QTest::newRow("siren 2") << 2 << false << false << Flags{false, true, false, false} << true;
    QTest::newRow("relay 1") << 3 << false << true << Flags{true, false, true, true} << true;
    QTest::newRow("C4") << 8 << false << true << Flags{true, false, true, true} << true;
    // Being selected in an action disables the group as a whole; the flags of the single items
    // still follow the kind of output.
    QTest::newRow("C1 chosen in an action") << 5 << true << false << Flags{true, false, true, true} << true;
    QTest::newRow("module output") << 9 << false << false << Flags{false, false, false, false} << false;
}

void OutputLogicTest::kinds()
{
    QFETCH(int, id);
    QFETCH(bool, selected);
    QFETCH(bool, typeEnabled);
    QFETCH(Flags, items);
    QFETCH(bool, zonesAndDelay);
    Fx f;
    f.c->mtOuts.append(moduleOutput(9, 1));
    // The output has to be on before the panel opens, because an output that is off gets its
    // controls disabled whatever its kind.
    test::editOutput(*f.c, id, [&](Output &o) {
        o.CHECK = true;
        o.CHECKOUTS = selected;
    });
    // Zone 6 is off, so its box must be disabled even for outputs that accept zones; this is the
    // sixth flag in zoneBoxes.
    test::editZone(*f.c, 6, [](Zone &z) { z.CHECK = false; });
    f.open(id);
    const OutputPanelState &s = f.logic.state();
    QVERIFY(s.nameEnabled && s.buttonsEnabled);
    QCOMPARE(s.typeEnabled, typeEnabled);
    QCOMPARE(Flags(s.typeItemEnabled.begin(), s.typeItemEnabled.end()), items);
    QCOMPARE(s.delayEnabled, zonesAndDelay);
    const Flags zoneBoxes = zonesAndDelay ? Flags{true, true, true, true, true, false, true, true} : Flags(8, false);
    QCOMPARE(s.zoneEnabled, zoneBoxes);

    // A type whose item is disabled cannot be chosen; nor a zone whose box is.
    const int typeBefore = s.type;
    // A choice is accepted when both the group and the item are enabled. For relay 1, type 1 is
    // refused and types 0, 2 and 3 are taken; for a siren the disabled group refuses all four.
    for (int t = 0; t <= 3; ++t) {
        f.logic.rgTypeOutsClick(t);
        QCOMPARE(s.type, typeEnabled && items[size_t(t)] ? t : typeBefore);
        // Goes back to the starting type, because a refused choice is expected to leave typeBefore
        // and not a type accepted in an earlier round.
        f.logic.rgTypeOutsClick(typeBefore);
    }
    // The box of zone 6 is disabled, so this tick must be ignored for all kinds; zone 1 is ticked
    // where the output takes zones.
    f.logic.cbAddedZoneClick(6, true);
    f.logic.cbAddedZoneClick(1, true);
    QCOMPARE(s.zoneChecked[5], false);
    QCOMPARE(s.zoneChecked[0], zonesAndDelay);
}

void OutputLogicTest::typeCBoxMarksAtOnce()
{
    Fx f;
    f.makeTypeC(2);
    test::editZone(*f.c, 3, [](Zone &z) { z.IDVER = 2; });
    f.switchOn(3);
    f.open(3);
    // Kept as a reference so that the later checks, after Cancel and reopening, read the current
    // panel state.
    const OutputPanelState &s = f.logic.state();

    // Zone 3 has IDVER 2, so ticking it neither sets a mark nor shows the delay.
    f.logic.cbAddedZoneClick(3, true);
    QCOMPARE(f.out(3).CHECKZONEC, 0);
    QVERIFY(!s.delayVisible);
    f.logic.cbAddedZoneClick(2, true);
    QCOMPARE(f.out(3).CHECKZONEC, 2); // written at once
    QVERIFY(s.delayVisible);
    // The mark runs ahead of the assignment: CHECKZONEC is already 2 while ADDEDZONE waits for OK.
    QCOMPARE(f.out(3).ADDEDZONE, 0);

    // Cancel assigns nothing, so the mark of the unassigned zone goes too.
    f.logic.btnOutsWriteCancelClick();
    QCOMPARE(f.out(3).CHECKZONEC, 0);
    QCOMPARE(f.out(3).ADDEDZONE, 0);
    QCOMPARE(f.zone(2).BUSYOUT, 0);

    f.open(3);
    f.logic.cbAddedZoneClick(2, true);
    f.logic.cbAddedZoneClick(3, true);
    f.logic.udTimeOutsChange(4);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(3).CHECKZONEC, 2);
    // Zones 2 and 3 give 2 | 4 = 6, while the mark covers zone 2 alone.
    QCOMPARE(f.out(3).ADDEDZONE, 6);
    QCOMPARE(f.out(3).TIMEOUTS, 4);

    // Clearing the box of the Type C zone takes its mark at once; Cancel
    // then restores the confirmed mark.
    f.open(3);
    QVERIFY(s.delayVisible);
    f.logic.cbAddedZoneClick(2, false);
    QCOMPARE(f.out(3).CHECKZONEC, 0);
    QVERIFY(!s.delayVisible);
    // Cancel derives the mark from the zones still assigned: ADDEDZONE 6 contains Type C zone 2,
    // so CHECKZONEC returns to 2.
    f.logic.btnOutsWriteCancelClick();
    QCOMPARE(f.out(3).CHECKZONEC, 2);
    QCOMPARE(f.out(3).ADDEDZONE, 6);
}

void OutputLogicTest::unconfirmedMarksGoWithAnotherRow()
{
    Fx f;
    f.makeTypeC(5);
    f.switchOn(4);
    f.open(4);
    f.logic.cbAddedZoneClick(5, true);
    // Zone 5 is bit 4, hence 16.
    QCOMPARE(f.out(4).CHECKZONEC, 16);
    // Moving the record is enough: leaving output 4 discards its unconfirmed mark as Cancel would,
    // and the panel state loads output 1 without a further call.
    QVERIFY(f.c->mtOuts.locateId(1));
    QCOMPARE(f.out(4).CHECKZONEC, 0);
    QCOMPARE(f.logic.state().name, QStringLiteral("O1"));
}

void OutputLogicTest::summaries_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<bool>("typeC");
    QTest::addColumn<QString>("tail");
    QTest::newRow("UA") << Language::UA << false << u8(", Приписані зони 1,2,3,4");
    QTest::newRow("RU") << Language::RU << false << u8(", Приписанные зоны 1,2,3,4");
    QTest::newRow("EN") << Language::EN << false << u8(", Assigned zone 1,2,3,4");
    QTest::newRow("UA Type C") << Language::UA << true << u8(", Затримка 3 хв., Приписані зони 1,2,3,4");
    QTest::newRow("RU Type C") << Language::RU << true << u8(", Задержка 3 мин., Приписанные зоны 1,2,3,4");
    QTest::newRow("EN Type C") << Language::EN << true << u8(", Delay 3 min., Assigned zone 1,2,3,4");
}

// The summary is the name, a line break, the type name and then the tail in the row's language.
void OutputLogicTest::summaries()
{
    QFETCH(Language, lang);
    QFETCH(bool, typeC);
    QFETCH(QString, tail);
    Fx f(8, lang);
    if (typeC)
        f.makeTypeC(2);
    f.switchOn(1);
    f.open(1);
    // Ticked from 4 down to 1, yet the tail lists 1,2,3,4: the order comes from the zone numbers
    // and not from the clicks.
    for (int z = 4; z >= 1; --z)
        f.logic.cbAddedZoneClick(z, true);
    // The delay is set in all six rows, but the summary mentions it just where an assigned zone is
    // Type C.
    f.logic.udTimeOutsChange(3);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(1).OUTSINFO.str(), QStringLiteral("O1\r\n ") + f.c->mtTypeOuts.name(1) + tail);
}

void OutputLogicTest::blankNameGetsDefault_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("UA") << Language::UA << u8("  ") << u8("ВИХІД 3");
    QTest::newRow("RU") << Language::RU << QString() << u8("ВЫХОД 3");
    QTest::newRow("EN") << Language::EN << u8("\t ") << u8("OUT 3");
    // Blanks count for the test of an empty name but are not trimmed from a name that has other
    // characters.
    QTest::newRow("blanks kept around a name") << Language::EN << u8(" Bell ") << u8(" Bell ");
}

void OutputLogicTest::blankNameGetsDefault()
{
    QFETCH(Language, lang);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fx f(8, lang);
    f.switchOn(3);
    f.open(3);
    f.logic.edNameOutsChange(typed);
    // With a zone ticked, OK leaves the output on, so the name rule is seen apart from the
    // switching-off rule.
    f.logic.cbAddedZoneClick(1, true);
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(3).NAMEOUTS.str(), stored);
    QVERIFY(f.out(3).OUTSINFO.str().startsWith(stored + QStringLiteral("\r\n")));
}

void OutputLogicTest::switchOffRefused_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("zones");
    QTest::addColumn<QString>("message");
    const QString scen[] = {u8("Вмхід задіяний в сценаріях !"), u8("Выход задействован в сценариях !"),
                            u8("Outputs involved in the scenarios !")};
    // The five in the zones column below is a mask, 1 | 4, so zones 1 and 3 are assigned.
    const QString zones[] = {u8("Є приписані зони !"), u8("Есть приписанные зоны !"), u8("There registration zone !")};
    const Language langs[] = {Language::UA, Language::RU, Language::EN};
    for (int l = 0; l < 3; ++l) {
        const QByteArray code = languageCode(langs[l]).toLatin1();
        QTest::newRow((code + " chosen in an action").constData()) << langs[l] << true << 0 << scen[l];
        QTest::newRow((code + " zones assigned").constData()) << langs[l] << false << 5 << zones[l];
    }
    // Both reasons for a refusal hold here; the one about the action is reported, and it is the
    // single message shown.
    QTest::newRow("action before zones") << Language::UA << true << 5 << scen[0];
}

void OutputLogicTest::switchOffRefused()
{
    QFETCH(Language, lang);
    QFETCH(bool, selected);
    QFETCH(int, zones);
    QFETCH(QString, message);
    Fx f(8, lang);
    test::editOutput(*f.c, 4, [&](Output &o) {
        o.CHECK = true;
        o.CHECKOUTS = selected;
        o.ADDEDZONE = zones;
        // A marker text: if it is still there after the click, the refusal has not rewritten the
        // summary.
        o.OUTSINFO = QStringLiteral("before");
    });
    f.clickOn(4);
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("information"));
    QCOMPARE(f.dialogs.shown[0].text, message);
    QCOMPARE(f.out(4).CHECK, true);
    QCOMPARE(f.out(4).OUTSINFO.str(), QStringLiteral("before"));
}

void OutputLogicTest::switchOffAndOn_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("off");
    QTest::newRow("UA") << Language::UA << u8("O5\r\n Не використовується");
    QTest::newRow("RU") << Language::RU << u8("O5\r\n Не используется");
    QTest::newRow("EN") << Language::EN << u8("O5\r\n Not used");
}

void OutputLogicTest::switchOffAndOn()
{
    QFETCH(Language, lang);
    QFETCH(QString, off);
    Fx f(8, lang);
    f.switchOn(5);
    // The panel is opened while the output is on, so the checks after the click show that an open
    // panel follows the switch.
    f.open(5);
    f.clickOn(5);
    QCOMPARE(f.out(5).CHECK, false);
    QCOMPARE(f.out(5).OUTSINFO.str(), off);
    const OutputPanelState &s = f.logic.state();
    QVERIFY(!s.nameEnabled && !s.typeEnabled && !s.delayEnabled && !s.buttonsEnabled);
    QCOMPARE(s.zoneEnabled, Flags(8, false));

    // An output selected in an action can still be switched on, and its type
    // group then follows the output alone.
    test::editOutput(*f.c, 5, [](Output &o) { o.CHECKOUTS = true; });
    // Being selected in an action blocks switching off, not switching on. Opening the panel of
    // such an output disables its type group, as kinds() shows, whereas this click enables it.
    f.clickOn(5);
    QCOMPARE(f.out(5).CHECK, true);
    QCOMPARE(f.out(5).OUTSINFO.str(), QStringLiteral("O5\r\n ") + f.c->NAMETYPEOUTS(f.out(5)));
    QVERIFY(s.nameEnabled && s.typeEnabled && s.delayEnabled && s.buttonsEnabled);
    QVERIFY(f.dialogs.shown.empty());
}

// Entering the section recomputes the links between outputs and zones, resets the view and
// confirms nothing. The outputs seeded here would be changed by an OK: a blank name, an output on
// without zones, outdated summaries.
void OutputLogicTest::enterSectionAlignsZonesOnly()
{
    Fx f;
    f.makeTypeC(3);
    test::editOutput(*f.c, 1, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 1;
        o.ADDEDZONE = 1 | 2;
    });
    test::editOutput(*f.c, 2, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 1;
        o.ADDEDZONE = 2;
        o.NAMEOUTS = QStringLiteral("   ");
    });
    test::editOutput(*f.c, 3, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 0;
        o.ADDEDZONE = 4;
        o.TIMEOUTS = 7;
    });
    test::editOutput(*f.c, 4, [](Output &o) {
        o.CHECK = true;
        o.IDTYPEOUTS = 0;
    });
    f.c->mtOuts.append(moduleOutput(9, 1));
    f.open(1);
    // The filter has to be gone after entering, so that the walk and the user reach all the
    // outputs.
    f.c->mtOuts.filterBy([](const Output &o) { return o.CHECKZONEC != 0; });
    // The checks below index this copy by ID minus 1, so they rely on begin() and end() also
    // covering records that the filter hides.
    const std::vector<Output> before(f.c->mtOuts.begin(), f.c->mtOuts.end());
    int repaints = 0;
    const int listener = f.c->mtOuts.onChanged([&](int) { ++repaints; });

    f.logic.enterSection();
    // Disconnected straight away so that the count covers enterSection() alone, and because the
    // listener refers to a local that dies before the fixture does.
    f.c->mtOuts.disconnect(listener);

    QVERIFY(!f.c->mtOuts.isFiltered());
    QCOMPARE(f.c->mtOuts.current().ID, 1);
    QVERIFY(!f.logic.state().open);
    QCOMPARE(repaints, 1); // display suspended during the walk
    // Zone 2 is shared by outputs 1 and 2, so it gets 1 | 2 = 3; zone 3 gets 1 << 2 = 4 from
    // output 3.
    QCOMPARE(f.busyOut(), (std::vector<int>{1, 1 | 2, 4, 0, 0, 0, 0, 0}));
    QCOMPARE(f.out(3).CHECKZONEC, 4);
    // Looking confirms no output: names, on/off and summaries stay.
    QCOMPARE(f.out(3).OUTSINFO, before.at(2).OUTSINFO);
    QCOMPARE(f.out(2).NAMEOUTS.str(), QStringLiteral("   "));
    QCOMPARE(f.out(1).OUTSINFO, before.at(0).OUTSINFO);
    // Output 4 has type 0 and no zones; OK would switch it off, entering the section must not.
    QCOMPARE(f.out(4).CHECK, true);
    QCOMPARE(f.out(9).CHECK, false);
    QCOMPARE(f.out(9).IDTYPEOUTS, 3);
    QCOMPARE(f.out(9).NAMEOUTS.str(), QStringLiteral("M9"));
}

// A 4-zone panel has four zone boxes; zones 5 to 8 that the defaults give
// the sirens do not exist there and are dropped, so that no output is held
// on by zones the user cannot see. Entering the section drops them too, and
// leaves the output on until its own OK.
void OutputLogicTest::fourZoneModelStopsAtZoneFour()
{
    Fx f(4, Language::UA);
    test::editOutput(*f.c, 1, [](Output &o) {
        o.CHECK = true;
        o.ADDEDZONE = 0x0F;
    });
    test::editOutput(*f.c, 2, [](Output &o) {
        o.CHECK = true;
        // 0xF0 is zones 5 to 8 and 0x10 marks zone 5, none of which exist with four zones.
        o.ADDEDZONE = 0xF0;
        o.CHECKZONEC = 0x10;
    });
    f.open(2);
    QCOMPARE(f.logic.state().zoneChecked, Flags(4, false));
    QCOMPARE(f.logic.state().zoneEnabled.size(), size_t(4));
    // A zone number past the last box must be ignored and must not make the vector grow.
    f.logic.cbAddedZoneClick(5, true);
    QCOMPARE(f.logic.state().zoneChecked.size(), size_t(4));

    f.logic.enterSection();
    QCOMPARE(f.out(1).ADDEDZONE, 0x0F);
    QCOMPARE(f.out(1).CHECK, true);
    QCOMPARE(f.out(2).ADDEDZONE, 0);
    QCOMPARE(f.out(2).CHECKZONEC, 0);
    QCOMPARE(f.out(2).CHECK, true);
    QCOMPARE(f.busyOut(), (std::vector<int>{1, 1, 1, 1}));
    f.open(2);
    // With its zones dropped, output 2 is a siren without zones, so its own OK now switches it
    // off.
    f.logic.btnOutsWriteOKClick();
    QCOMPARE(f.out(2).CHECK, false);
}

void OutputLogicTest::groupedOnceModulesExist()
{
    Fx f;
    QVERIFY(!f.logic.state().groupedByModule);
    int notified = 0;
    f.logic.changed = [&] { ++notified; };
    // Appending an output with a module device is enough to turn grouping on, and the changed
    // callback reports it.
    f.c->mtOuts.append(moduleOutput(17, 2));
    QVERIFY(f.logic.state().groupedByModule);
    QVERIFY(notified > 0);

    Fx g;
    // Without any module output, the explicit call still turns grouping on.
    g.logic.groupByModule();
    QVERIFY(g.logic.state().groupedByModule);
}

void OutputLogicTest::reactionSilentWhileLoading()
{
    Fx f;
    f.open(1);
    QCOMPARE(f.logic.state().name, QStringLiteral("O1"));
    {
        // While this scope lives, moving to another record must leave the panel state alone.
        LoadingScope loading(*f.c);
        f.c->mtOuts.setRecNo(2);
        QCOMPARE(f.logic.state().name, QStringLiteral("O1"));
    }
    // Moves to record 3 because the table already stands on 2; this way the record really changes
    // once loading is over.
    f.c->mtOuts.setRecNo(3);
    QCOMPARE(f.logic.state().name, QStringLiteral("O3"));
}

// A document brings outputs with their zones but not the zones' marks.
void OutputLogicTest::reloadDerivesZoneMarks()
{
    Fx f;
    {
        // Keeps the logic from reacting to the edits, so the inconsistent masks are still in place
        // when reload() runs.
        LoadingScope loading(*f.c);
        f.makeTypeC(2);
        test::editOutput(*f.c, 1, [](Output &o) { o.ADDEDZONE = 1 | 2; });
        test::editOutput(*f.c, 8, [](Output &o) { o.ADDEDZONE = 2; o.CHECKZONEC = 4; }); // stale mark
        test::editZone(*f.c, 7, [](Zone &z) { z.BUSYOUT = 64; });                    // stale bit
        f.c->mtOuts.setRecNo(8);
    }
    f.logic.reload();
    // Zone 2 collects outputs 1 and 8, 1 | 128 = 129, and the 64 planted in zone 7 is gone: the
    // masks are rebuilt and not added to.
    QCOMPARE(f.busyOut(), (std::vector<int>{1, 1 | 128, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(f.out(1).CHECKZONEC, 2);
    // The stale 4 pointed at zone 3, which output 8 does not have; its zone 2 is Type C, so the
    // mark becomes 2.
    QCOMPARE(f.out(8).CHECKZONEC, 2);
    // Reloading groups by module even though no module output was added.
    QVERIFY(f.logic.state().groupedByModule);
    QCOMPARE(f.logic.state().name, QStringLiteral("O8"));
    QVERIFY(f.logic.state().delayVisible);
}

// The logic needs no windows, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(OutputLogicTest)
#include "OutputLogicTest.moc"
