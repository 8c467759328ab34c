#include "editor/logic/ScenarioLogic.h"
#include "document/Importer.h"
#include "editor/logic/ScenarioGeneralMessages.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/ModelTexts.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A default configuration with the section logic bound to it. The logic
// goes before the tables it listens to.
struct Fixture {
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs d;
    std::unique_ptr<ScenarioLogic> s;

    explicit Fixture(Language l = Language::UA, int size = 8)
    {
        c = std::make_unique<Configuration>(size, l);
        fillDefaults(*c);
        s = std::make_unique<ScenarioLogic>(*c, d);
        s->reload();
    }
    ~Fixture() { s.reset(); }

    int rowIndex(int scenario, int condition) const
    {
        return c->mtScenario.indexWhere(
            [=](const Scenario &r) { return r.ID == scenario && r.IDACTION == condition; });
    }
    const Scenario &row(int scenario, int condition) const { return c->mtScenario.at(rowIndex(scenario, condition)); }
    // Position of a start method in the grid's view (0: not shown).
    int recNo(int scenario, int condition) const
    {
        const int idx = rowIndex(scenario, condition);
        int n = 0;
        for (int i : c->mtScenario.viewIndexes()) {
            ++n;
            if (i == idx)
                return n;
        }
        return 0;
    }
    void select(int scenario, int condition) { s->DBGridEh10CellClick(recNo(scenario, condition), ScenarioColumn::Name); }
    void toggle(int scenario, int condition) { s->DBGridEh10CellClick(recNo(scenario, condition), ScenarioColumn::Check); }
    void addScenarios(int n)
    {
        for (int i = 0; i < n; ++i)
            s->btnAddRecScenarioClick();
    }
    // Switches a start method on and confirms it with the given zones.
    void confirmZones(int scenario, int condition, std::initializer_list<int> zones)
    {
        select(scenario, condition);
        if (!row(scenario, condition).CHECK)
            toggle(scenario, condition);
        s->DBGridEh10RowDetailPanelShow();
        for (int z = 1; z <= c->modelSize(); ++z)
            s->cbNumZoneClick(z, false);
        for (int z : zones)
            s->cbNumZoneClick(z, true);
        s->btnScenarioWriteOKClick();
    }

    const Stage &stage(int scenario, int id) const
    {
        return c->mtStage.at(
            c->mtStage.indexWhere([=](const Stage &st) { return st.IDSCENARIO == scenario && st.ID == id; }));
    }
    const Output &output(int id) const
    {
        return c->mtOuts.at(c->mtOuts.indexOfId(id));
    }
    // Makes output `id` an output used in scenarios, switched on.
    void scenarioOutput(int id)
    {
        const int i = c->mtOuts.indexOfId(id);
        c->mtOuts.editAt(i, [](Output &o) {
            o.IDTYPEOUTS = 3;
            o.CHECK = true;
        });
    }
    void selectAction(int id)
    {
        int n = 0;
        for (int i : c->mtStage.viewIndexes()) {
            ++n;
            if (c->mtStage.at(i).ID == id) {
                s->DBGridEh13CellClick(n);
                return;
            }
        }
        QFAIL("action not shown");
    }
    // Confirms the current action with a kind, a delay text and outputs.
    void confirmAction(int kind, const QString &delay = QStringLiteral("1"), std::initializer_list<int> outs = {})
    {
        s->DBGridEh13RowDetailPanelShow();
        s->cbActStageChange(kind);
        s->edTimeDelayChange(delay);
        for (int id : outs)
            s->DBGridEh9CellClick(id, ActionOutputColumn::Selection);
        s->BitBtn5Click();
    }
};

int busy(const Fixture &f, int zone)
{
    return f.c->mtZone.at(f.c->mtZone.indexOfId(zone)).BUSYSCENARIO;
}

} // namespace

class ScenarioLogicTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutScenarios()
    {
        Fixture f;
        const auto &b = f.s->state().buttons;
        QVERIFY(b.btnAddRecScenario);
        QVERIFY(!b.btnDelRecScenario);
        QVERIFY(!b.btnAddRecStage);
        QVERIFY(!b.btnDelRecStage);
        QVERIFY(!f.s->state().scenario.active);
        QVERIFY(!f.s->state().checkColumnAsBoxes);
        QVERIFY(f.s->scenarioGrid().empty());
    }

    void limitOfStartMethods()
    {
        Fixture f;
        f.addScenarios(3);
        QCOMPARE(f.c->mtScenario.recordCount(), 36);
        // 12 + 12 + 8 start methods on.
        for (int s = 1; s <= 3; ++s)
            for (int k = 0; k < (s == 3 ? 8 : 12); ++k)
                f.toggle(s, k);
        QCOMPARE(f.c->startMethodCount, 32);
        f.d.clear();

        f.toggle(3, 8);
        QVERIFY(!f.row(3, 8).CHECK);
        QCOMPARE(f.c->startMethodCount, 32);
        QCOMPARE(f.d.texts(), QStringList{u("Способів запуску сценаріїв не більше 32 !")});
        QCOMPARE(f.d.shown.front().kind, QStringLiteral("information"));

        f.toggle(1, 4); // off
        QCOMPARE(f.c->startMethodCount, 31);
        f.d.clear();
        f.toggle(3, 8);
        QVERIFY(f.row(3, 8).CHECK);
        QCOMPARE(f.c->startMethodCount, 32);
        QVERIFY(f.d.shown.empty());
    }

    // A count left wrong by an earlier load neither blocks nor lifts the limit.
    void limitCountsWhatIsOn()
    {
        Fixture f;
        f.addScenarios(1);
        f.c->startMethodCount = 32;
        f.toggle(1, 3);
        QVERIFY(f.row(1, 3).CHECK);
        QCOMPARE(f.c->startMethodCount, 1);
    }

    void zoneWarningLeavesMethodOn_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("warns");
        QTest::newRow("fire") << 0 << true;
        QTest::newRow("pre-fire") << 1 << true;
        QTest::newRow("AL output") << 2 << false;
        QTest::newRow("battery") << 8 << false;
        QTest::newRow("input triggered") << 9 << true;
        QTest::newRow("input short circuit") << 11 << true;
    }
    void zoneWarningLeavesMethodOn()
    {
        QFETCH(int, condition);
        QFETCH(bool, warns);
        Fixture f;
        f.addScenarios(1);
        f.toggle(1, condition);
        QVERIFY(f.row(1, condition).CHECK);
        QCOMPARE(f.d.texts(), warns ? QStringList{u("Для коректної роботи сценарію, необхідно вибрати зону")}
                                    : QStringList{});
        // Switching off never warns.
        f.d.clear();
        f.toggle(1, condition);
        QVERIFY(!f.row(1, condition).CHECK);
        QVERIFY(f.d.shown.empty());
    }

    void deleteScenario_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteScenario()
    {
        QFETCH(bool, yes);
        Fixture f;
        f.addScenarios(2);
        f.toggle(1, 3);
        f.toggle(1, 4);
        f.toggle(2, 5);
        f.select(1, 0);
        f.s->btnAddRecStageClick();
        QCOMPARE(f.c->startMethodCount, 3);
        f.d.answers = {yes};
        f.s->btnDelRecScenarioClick();
        QCOMPARE(f.d.shown.back().kind, QStringLiteral("question"));
        QCOMPARE(f.d.shown.back().text, u("Видалити сценарій?"));
        QCOMPARE(f.d.shown.back().caption, u("Видалити"));
        if (!yes) {
            QCOMPARE(f.c->startMethodCount, 3);
            QVERIFY(f.row(1, 3).VISIBLE);
            QCOMPARE(f.c->mtStage.recordCount(), 1);
            return;
        }
        QCOMPARE(f.c->startMethodCount, 1);
        for (int k = 0; k < 12; ++k) {
            QVERIFY(!f.row(1, k).VISIBLE);
            QVERIFY(!f.row(1, k).CHECK);
            QCOMPARE(f.row(1, k).SNAME.str(), u("СЦЕНАРІЙ 1"));
        }
        // No action of the deleted scenario is left behind.
        QCOMPARE(f.c->mtStage.indexWhere([](const Stage &st) { return st.IDSCENARIO == 1; }), -1);
        // The remaining scenario is current, with its own actions shown.
        QCOMPARE(f.s->state().currentScenario, 2);
        QVERIFY(f.s->state().buttons.btnAddRecScenario);
        QVERIFY(f.s->state().buttons.btnDelRecScenario);
        QVERIFY(!f.s->state().buttons.btnDelRecStage);

        f.d.answers = {true};
        f.s->btnDelRecScenarioClick();
        QCOMPARE(f.c->startMethodCount, 0);
        QVERIFY(!f.s->state().buttons.btnDelRecScenario);
        QVERIFY(!f.s->state().buttons.btnAddRecStage);
        QVERIFY(!f.s->state().scenario.active);
        QVERIFY(!f.s->state().checkColumnAsBoxes);
    }

    void okOnFireWithoutZonesSwitchesOff()
    {
        Fixture f;
        f.addScenarios(1);
        f.toggle(1, 2);
        f.confirmZones(1, 0, {});
        QVERIFY(!f.row(1, 0).CHECK);
        QCOMPARE(f.c->startMethodCount, 1);
        QCOMPARE(f.row(1, 0).SCENARINFO.str(), u("СЦЕНАРІЙ 1\r\nПожежа"));
        QVERIFY(!f.s->state().scenario.open);
    }

    void okOnMethodWithoutZoneGroupKeepsItOn()
    {
        Fixture f;
        f.addScenarios(1);
        f.confirmZones(1, 3, {});
        QVERIFY(f.row(1, 3).CHECK);
        QCOMPARE(f.row(1, 3).SCENARINFO.str(), u("СЦЕНАРІЙ 1\r\nЗапуск ППКП"));
    }

    void zonesMarkTheirScenario()
    {
        Fixture f;
        f.addScenarios(3);
        f.confirmZones(3, 0, {2, 5});
        QVERIFY(f.row(3, 0).CHECK);
        QCOMPARE(f.row(3, 0).NUMZONES, 0b10010);
        QVERIFY(f.row(3, 0).SCENARINFO.str().endsWith(u(" Зони 2,5")));
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(busy(f, z), z == 2 || z == 5 ? 4 : 0);

        f.select(3, 0);
        f.d.answers = {true};
        f.s->btnDelRecScenarioClick();
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(busy(f, z), 0);
    }

    // A zone stays marked while another start method of the scenario names it.
    void zoneMarkFollowsAllMethodsOfScenario()
    {
        Fixture f;
        f.addScenarios(1);
        f.confirmZones(1, 0, {2});
        f.confirmZones(1, 1, {2, 3});
        QCOMPARE(busy(f, 2), 1);
        QCOMPARE(busy(f, 3), 1);
        f.confirmZones(1, 1, {4});
        QCOMPARE(busy(f, 2), 1); // still named by the fire method
        QCOMPARE(busy(f, 3), 0);
        QCOMPARE(busy(f, 4), 1);
        f.confirmZones(1, 0, {});
        QCOMPARE(busy(f, 2), 0);
    }

    void zoneEligibility_data()
    {
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("groupShown");
        QTest::addColumn<QList<int>>("eligible");
        QTest::newRow("fire: manual and automatic zones that are on") << 0 << true << QList<int>{1, 2, 7, 8};
        QTest::newRow("pre-fire: automatic zones that are on") << 1 << true << QList<int>{2, 7};
        QTest::newRow("input triggered: inputs with function 6 that are on") << 9 << true << QList<int>{4};
        QTest::newRow("input open") << 10 << true << QList<int>{4};
        QTest::newRow("input short circuit") << 11 << true << QList<int>{4};
        QTest::newRow("panel start: no zones") << 3 << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    void zoneEligibility()
    {
        QFETCH(int, condition);
        QFETCH(bool, groupShown);
        QFETCH(QList<int>, eligible);
        Fixture f;
        // 1 manual on, 2 automatic on, 3 automatic off, 4 input(6) on,
        // 5 input(5) on, 6 input(6) off, 7 automatic on, 8 manual on.
        auto setZone = [&](int id, int type, bool on, int input = 0) {
            const int i = f.c->mtZone.indexOfId(id);
            f.c->mtZone.editAt(i, [=](Zone &z) {
                z.IDTYPEZONE = type;
                z.CHECK = on;
                z.IDINPUT = input;
            });
        };
        setZone(1, 0, true);
        setZone(3, 1, false);
        setZone(4, 2, true, 6);
        setZone(5, 2, true, 5);
        setZone(6, 2, false, 6);
        f.addScenarios(1);
        f.select(1, condition);
        f.toggle(1, condition);
        f.s->DBGridEh10RowDetailPanelShow();
        const auto &p = f.s->state().scenario;
        QCOMPARE(p.zoneGroupVisible, groupShown);
        QCOMPARE(p.zoneCount, 8);
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(p.zoneEnabled[size_t(z - 1)], eligible.contains(z));
        // A box that may not be ticked ignores the click.
        for (int z = 1; z <= 8; ++z)
            f.s->cbNumZoneClick(z, true);
        for (int z = 1; z <= 8; ++z)
            QCOMPARE(p.zoneChecked[size_t(z - 1)], groupShown && eligible.contains(z));
    }

    void panelDisabledWhileMethodOff()
    {
        Fixture f;
        f.addScenarios(1);
        f.select(1, 0);
        f.s->DBGridEh10RowDetailPanelShow();
        const auto &p = f.s->state().scenario;
        QVERIFY(p.open);
        QVERIFY(!p.nameEnabled && !p.zoneGroupEnabled && !p.okEnabled);
        f.s->edNameScenarioChange(QStringLiteral("X"));
        f.s->btnScenarioWriteOKClick();
        QCOMPARE(f.row(1, 0).SNAME.str(), u("СЦЕНАРІЙ 1"));
        f.toggle(1, 0);
        QVERIFY(p.nameEnabled && p.zoneGroupEnabled && p.okEnabled);
    }

    void renaming_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("name") << Language::UA << u("Насосна") << u("Насосна");
        QTest::newRow("blanks kept") << Language::UA << u(" Вентиляція ") << u(" Вентиляція ");
        QTest::newRow("blank gives default UA") << Language::UA << u("   ") << u("СЦЕНАРІЙ 2");
        QTest::newRow("empty gives default RU") << Language::RU << QString() << u("СЦЕНАРИЙ 2");
        QTest::newRow("empty gives default EN") << Language::EN << QString() << u("SCENARIO 2");
        QTest::newRow("cut to 25") << Language::UA << QString(30, QLatin1Char('N')) << QString(25, QLatin1Char('N'));
    }
    void renaming()
    {
        QFETCH(Language, lang);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f(lang);
        f.addScenarios(2);
        f.confirmZones(2, 0, {1, 3});
        const QString fireDetail = f.row(2, 0).SCENARINFO.str().section(QStringLiteral("\r\n"), 1);
        f.select(2, 6);
        f.toggle(2, 6);
        f.s->DBGridEh10RowDetailPanelShow();
        f.s->edNameScenarioChange(typed);
        f.s->btnScenarioWriteOKClick();
        QCOMPARE(f.s->state().scenario.edNameScenario, stored);
        for (int k = 0; k < 12; ++k) {
            QCOMPARE(f.row(2, k).SNAME.str(), stored);
            const QString info = f.row(2, k).SCENARINFO.str();
            QVERIFY2(info.startsWith(stored + QStringLiteral("\r\n")), qPrintable(info));
            QCOMPARE(info.count(QStringLiteral("\r\n")), 1);
        }
        QCOMPARE(f.row(2, 0).SCENARINFO.str(), stored + QStringLiteral("\r\n") + fireDetail);
        QCOMPARE(f.row(2, 6).SCENARINFO.str(), stored + QStringLiteral("\r\n") + f.c->NAMEACT(f.row(2, 6)));
        // The other scenario keeps its name.
        QCOMPARE(f.row(1, 0).SNAME.str(), texts::scenarioLabel(lang) + QStringLiteral("1"));
        QVERIFY(f.s->state().currentScenario == 2);
    }

    // Cancel, and leaving through the menu, write nothing and close the panels.
    void cancelWritesNothing()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.select(1, 0);
        f.toggle(1, 0);
        f.s->DBGridEh10RowDetailPanelShow();
        f.s->edNameScenarioChange(QStringLiteral("X"));
        f.s->cbNumZoneClick(2, true);
        f.s->btnScenarioWriteCancelClick();
        QVERIFY(!f.s->state().scenario.open);
        QCOMPARE(f.row(1, 0).SNAME.str(), u("СЦЕНАРІЙ 1"));
        QCOMPARE(f.row(1, 0).NUMZONES, 0);
        QCOMPARE(busy(f, 2), 0);
        QCOMPARE(f.s->state().scenario.edNameScenario, u("СЦЕНАРІЙ 1"));

        const Stage before = f.stage(1, 1);
        f.s->DBGridEh13RowDetailPanelShow();
        f.s->cbActStageChange(1);
        f.s->DBGridEh9CellClick(5, ActionOutputColumn::Selection);
        f.s->BitBtn4Click();
        QCOMPARE(f.stage(1, 1).IDPARAM, before.IDPARAM);
        QCOMPARE(f.stage(1, 1).STAGEINFO.str(), before.STAGEINFO.str());
        QCOMPARE(f.s->state().action.cbActStage, before.IDPARAM);

        f.s->DBGridEh10RowDetailPanelShow();
        f.s->DBGridEh13RowDetailPanelShow();
        QVERIFY(f.s->state().scenario.open && f.s->state().action.open);
        f.s->enterSection();
        QVERIFY(!f.s->state().scenario.open && !f.s->state().action.open);
        QCOMPARE(f.s->state().currentScenario, 1);
    }

    void addAllScenariosAndReuseFreed()
    {
        Fixture f;
        for (int i = 1; i <= 32; ++i) {
            QVERIFY(f.s->state().buttons.btnAddRecScenario);
            f.s->btnAddRecScenarioClick();
            QCOMPARE(f.s->state().currentScenario, i);
            QCOMPARE(f.c->mtScenario.current().IDACTION, 0);
        }
        QVERIFY(!f.s->state().buttons.btnAddRecScenario);
        QCOMPARE(f.c->mtScenario.recordCount(), 384);
        QCOMPARE(f.c->mtStage.size(), 32 * 32);
        f.s->btnAddRecScenarioClick(); // nothing free: nothing happens
        QCOMPARE(f.c->mtStage.size(), 32 * 32);

        f.select(7, 4);
        f.d.answers = {true};
        f.s->btnDelRecScenarioClick();
        QVERIFY(f.s->state().buttons.btnAddRecScenario);
        QCOMPARE(f.s->state().currentScenario, 8);
        f.s->btnAddRecScenarioClick();
        QCOMPARE(f.s->state().currentScenario, 7);
        QVERIFY(f.row(7, 11).VISIBLE);
        QVERIFY(!f.s->state().buttons.btnAddRecScenario);
        QCOMPARE(f.c->mtStage.size(), 32 * 32);
    }

    void actionButtons()
    {
        Fixture f;
        f.addScenarios(1);
        const auto &st = f.s->state();
        QVERIFY(st.buttons.btnAddRecStage);
        QVERIFY(!st.buttons.btnDelRecStage);
        QVERIFY(!st.action.active);
        for (int n = 1; n <= 32; ++n)
            f.s->btnAddRecStageClick();
        QCOMPARE(f.c->mtStage.recordCount(), 32);
        QVERIFY(!st.buttons.btnAddRecStage);
        QVERIFY(st.buttons.btnDelRecStage);
        QVERIFY(st.action.active);
        f.d.answers = {true};
        f.s->btnDelRecStageClick();
        QCOMPARE(f.d.shown.back().text, u("Видалити дію сценарію?"));
        QCOMPARE(f.d.shown.back().caption, u("Видалити"));
        QVERIFY(st.buttons.btnAddRecStage);
    }

    void actionDeletedAndAddedKeepsContent()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.addScenarios(1);
        for (int n = 0; n < 3; ++n)
            f.s->btnAddRecStageClick();
        f.selectAction(2);
        f.confirmAction(1, QStringLiteral("1"), {5});
        const Stage before = f.stage(1, 2);
        QCOMPARE(before.STAGEINFO.str(), u("ДІЯ 2\r\n Активація виходу C1"));
        QCOMPARE(before.NUMOUTS, 1 << 5);

        f.selectAction(2);
        f.d.answers = {false};
        f.s->btnDelRecStageClick();
        QCOMPARE(f.c->mtStage.recordCount(), 3);
        f.d.answers = {true};
        f.s->btnDelRecStageClick();
        QCOMPARE(f.c->mtStage.recordCount(), 2);
        QCOMPARE(f.c->mtStage.current().ID, 3);

        f.s->btnAddRecStageClick();
        QCOMPARE(f.c->mtStage.recordCount(), 3);
        QCOMPARE(f.c->mtStage.current().ID, 2);
        const Stage &after = f.stage(1, 2);
        QCOMPARE(after.IDPARAM, before.IDPARAM);
        QCOMPARE(after.NUMOUTS, before.NUMOUTS);
        QCOMPARE(after.TIMEDELAY, before.TIMEDELAY);
        QCOMPARE(after.STAGEINFO.str(), before.STAGEINFO.str());
    }

    // Whichever way an output action becomes current under the open panel,
    // the list holds the scenario outputs that are on, and its ticks count.
    void outputListFollowsTheCursor_data()
    {
        QTest::addColumn<bool>("byAdding");
        QTest::newRow("moved to it") << false;
        QTest::newRow("brought back by adding") << true;
    }
    void outputListFollowsTheCursor()
    {
        QFETCH(bool, byAdding);
        Fixture f;
        f.scenarioOutput(5);
        f.scenarioOutput(6);
        f.scenarioOutput(7);
        const int off = f.c->mtOuts.indexOfId(7);
        f.c->mtOuts.editAt(off, [](Output &o) { o.CHECK = false; });
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.s->btnAddRecStageClick();
        f.selectAction(2);
        f.confirmAction(1, QStringLiteral("1"), {6});
        QCOMPARE(f.stage(1, 2).NUMOUTS, 1 << 6);
        if (byAdding) {
            f.d.answers = {true};
            f.s->btnDelRecStageClick();
        }
        // As the menu leaves the section: the outputs table unfiltered.
        f.c->mtOuts.setFiltered(false);
        f.s->enterSection();
        f.selectAction(1);
        f.s->DBGridEh13RowDetailPanelShow();
        QVERIFY(f.s->state().action.open);
        QVERIFY(!f.s->state().action.outputsVisible);

        if (byAdding)
            f.s->btnAddRecStageClick();
        else
            f.selectAction(2);
        QCOMPARE(f.c->mtStage.current().ID, 2);
        const auto &a = f.s->state().action;
        QVERIFY(a.open);
        QCOMPARE(a.cbActStage, 1);
        QVERIFY(a.outputsVisible);
        QList<int> shown;
        for (int i : f.c->mtOuts.viewIndexes())
            shown << f.c->mtOuts.at(i).ID;
        QCOMPARE(shown, (QList<int>{5, 6}));
        QVERIFY(!f.output(5).CHECKOUTS);
        QVERIFY(f.output(6).CHECKOUTS);

        f.s->DBGridEh9CellClick(6, ActionOutputColumn::Selection);
        f.s->DBGridEh9CellClick(5, ActionOutputColumn::Selection);
        f.s->BitBtn5Click();
        QVERIFY(!f.s->state().action.open);
        QCOMPARE(f.stage(1, 2).NUMOUTS, 1 << 5);
        QCOMPARE(f.stage(1, 2).STAGEINFO.str(), u("ДІЯ 2\r\n Активація виходу C1"));
    }

    void oneOutputPerAction()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.scenarioOutput(6);
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        const Stage before = f.stage(1, 1);
        f.d.clear();
        f.confirmAction(2, QStringLiteral("7"), {5, 6});
        QCOMPARE(f.d.texts(), QStringList{u("Можливо вибрати лише один вихід !")});
        QCOMPARE(f.d.shown.front().kind, QStringLiteral("information"));
        QCOMPARE(f.s->lastFocus(), ScenarioFocus::OutputList);
        QVERIFY(f.s->state().action.open);
        // Refused: nothing of the action is written.
        QCOMPARE(f.stage(1, 1).IDPARAM, before.IDPARAM);
        QCOMPARE(f.stage(1, 1).NUMOUTS, before.NUMOUTS);
        QCOMPARE(f.stage(1, 1).STAGEINFO.str(), before.STAGEINFO.str());

        f.s->DBGridEh9CellClick(5, ActionOutputColumn::Selection); // untick C1
        f.s->BitBtn5Click();
        QVERIFY(!f.s->state().action.open);
        QCOMPARE(f.stage(1, 1).IDPARAM, 2);
        QCOMPARE(f.stage(1, 1).NUMOUTS, 1 << 6);
        QCOMPARE(f.stage(1, 1).STAGEINFO.str(), u("ДІЯ 1\r\n Деактивація виходу C2"));
    }

    void outputListShowsScenarioOutputsThatAreOn()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.scenarioOutput(7);
        const int i = f.c->mtOuts.indexOfId(7);
        f.c->mtOuts.editAt(i, [](Output &o) { o.CHECK = false; });
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.s->DBGridEh13RowDetailPanelShow();
        f.s->cbActStageChange(1);
        QVERIFY(f.s->state().action.outputsVisible);
        QVERIFY(!f.s->state().action.delayVisible);
        const auto groups = f.s->actionOutputs();
        QCOMPARE(int(groups.size()), 1);
        QCOMPARE(int(groups[0].rows.size()), 1);
        QCOMPARE(groups[0].rows[0].outputId, 5);
        // The outputs table shows the same list.
        QCOMPARE(f.c->mtOuts.recordCount(), 1);
        // An output that is not listed cannot be ticked.
        f.s->DBGridEh9CellClick(7, ActionOutputColumn::Selection);
        f.s->DBGridEh9CellClick(1, ActionOutputColumn::Selection);
        QVERIFY(!f.output(7).CHECKOUTS);
        QVERIFY(!f.output(1).CHECKOUTS);
        // Clicks elsewhere than the selection column do nothing.
        f.s->DBGridEh9CellClick(5, ActionOutputColumn::Name);
        QVERIFY(!f.output(5).CHECKOUTS);
    }

    // CHECKOUTS mirrors the action shown last, so the outputs section can
    // refuse to switch such an output off; unconfirmed ticks do not stay.
    void selectionMirrorsShownAction()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.scenarioOutput(6);
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.s->btnAddRecStageClick();
        f.selectAction(1);
        f.confirmAction(1, QStringLiteral("1"), {5});
        f.selectAction(2);
        f.confirmAction(1, QStringLiteral("1"), {6});
        f.selectAction(1);
        QVERIFY(f.output(5).CHECKOUTS);
        QVERIFY(!f.output(6).CHECKOUTS);
        f.selectAction(2);
        QVERIFY(!f.output(5).CHECKOUTS);
        QVERIFY(f.output(6).CHECKOUTS);

        f.s->DBGridEh13RowDetailPanelShow();
        f.s->DBGridEh9CellClick(5, ActionOutputColumn::Selection);
        QVERIFY(f.output(5).CHECKOUTS);
        f.s->BitBtn4Click(); // Cancel
        QVERIFY(!f.output(5).CHECKOUTS);
        QVERIFY(f.output(6).CHECKOUTS);
        QCOMPARE(f.stage(1, 2).NUMOUTS, 1 << 6);

        // Re-choosing the kind drops unconfirmed ticks too.
        f.s->DBGridEh13RowDetailPanelShow();
        f.s->DBGridEh9CellClick(6, ActionOutputColumn::Selection);
        QVERIFY(!f.output(6).CHECKOUTS);
        f.s->cbActStageChange(2);
        QVERIFY(f.output(6).CHECKOUTS);
    }

    void delaySummary_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<QString>("info");
        QTest::newRow("UA") << Language::UA << u("ДІЯ 1\r\n Затримка 15 c");
        QTest::newRow("RU") << Language::RU << u("ДЕЙСТВИЕ 1\r\n Задержка 15 c");
        QTest::newRow("EN") << Language::EN << u("ACTION 1\r\n Delay 15 s");
    }
    void delaySummary()
    {
        QFETCH(Language, lang);
        QFETCH(QString, info);
        Fixture f(lang);
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.confirmAction(0, QStringLiteral("15"));
        QCOMPARE(f.stage(1, 1).TIMEDELAY, 15);
        QCOMPARE(f.stage(1, 1).STAGEINFO.str(), info);
    }

    void delayText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterExit");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << u("0") << u("1") << 1;
        QTest::newRow("empty") << QString() << u("1") << 1;
        QTest::newRow("not a number") << u("a5") << u("1") << 1;
        QTest::newRow("in range") << u("999") << u("999") << 999;
        QTest::newRow("longer than the field") << u("1234") << u("123") << 123;
    }
    void delayText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, afterExit);
        QFETCH(int, stored);
        Fixture f;
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.s->DBGridEh13RowDetailPanelShow();
        f.s->edTimeDelayChange(typed);
        // OK reads the text before the edit is left as well.
        Fixture g;
        g.addScenarios(1);
        g.s->btnAddRecStageClick();
        g.confirmAction(0, typed);
        QCOMPARE(g.stage(1, 1).TIMEDELAY, stored);

        f.s->edTimeDelayExit();
        QCOMPARE(f.s->state().action.edTimeDelay, afterExit);
    }

    void delayArrowsStopAtEnds()
    {
        Fixture f;
        f.addScenarios(1);
        f.s->btnAddRecStageClick();
        f.s->DBGridEh13RowDetailPanelShow();
        f.s->upTimeDelayClick(0);
        QCOMPARE(f.s->state().action.edTimeDelay, u("1"));
        f.s->upTimeDelayClick(999);
        QCOMPARE(f.s->state().action.edTimeDelay, u("999"));
        f.s->upTimeDelayClick(1000);
        QCOMPARE(f.s->state().action.edTimeDelay, u("999"));
    }

    void reactionsWhileLoading()
    {
        Fixture f;
        f.scenarioOutput(5);
        f.addScenarios(2);
        f.s->btnAddRecStageClick();
        f.confirmAction(1, QStringLiteral("1"), {5});
        QCOMPARE(f.s->state().currentScenario, 2);
        QVERIFY(f.output(5).CHECKOUTS);
        {
            LoadingScope loading(*f.c);
            f.c->mtScenario.setRecNo(1); // scenario 1: ignored while loading
            QCOMPARE(f.s->state().currentScenario, 2);
            // The action reaction still runs: no action current, no selection.
            f.c->mtStage.filterBy([](const Stage &) { return false; });
            QVERIFY(!f.output(5).CHECKOUTS);
        }
        f.s->reload();
        QCOMPARE(f.s->state().currentScenario, 1);
    }

    // After a load the section follows the tables: the loaded scenario is
    // current with its actions, and the zones it starts from are marked.
    void reloadAfterLoadingDocument()
    {
        Fixture f;
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
                               "<document ppkp=\"Olvec-8\" ver=\"1\">"
                               "<scenarios><i id=\"2\"><name>PUMP</name><stages>"
                               "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
                               "<i id=\"2\"><type>pause</type></i>"
                               "</stages></i></scenarios>"
                               "<connections>"
                               "<i id=\"1\"><action>ZONE_AL</action><zones>1,3</zones><sc_name>PUMP</sc_name></i>"
                               "<i id=\"2\"><action>DEV_ON</action><sc_name>PUMP</sc_name></i>"
                               "</connections></document>";
        const ImportResult r = importDocument(*f.c, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));
        f.s->reload();
        const auto &st = f.s->state();
        QCOMPARE(st.currentScenario, 2);
        QCOMPARE(f.c->startMethodCount, 2);
        QVERIFY(st.scenario.active);
        QVERIFY(st.action.active);
        QVERIFY(st.buttons.btnDelRecScenario);
        QVERIFY(st.buttons.btnDelRecStage);
        QCOMPARE(int(f.s->actionGrid().size()), 2);
        QCOMPARE(busy(f, 1), 2);
        QCOMPARE(busy(f, 3), 2);
        QCOMPARE(busy(f, 2), 0);
        f.s->btnAddRecScenarioClick();
        QCOMPARE(st.currentScenario, 1);
        f.select(2, 0);
        f.d.answers = {true};
        f.s->btnDelRecScenarioClick();
        QCOMPARE(f.c->startMethodCount, 0);
        QCOMPARE(busy(f, 1), 0);
        QCOMPARE(busy(f, 3), 0);
    }

    // A document may bring actions for a scenario it leaves unnamed; taking
    // that scenario into use shows them instead of starting it afresh.
    void addingScenarioKeepsLoadedActions_data()
    {
        QTest::addColumn<QByteArray>("scenarios");
        QTest::addColumn<int>("added");
        const QByteArray stages = "<stages>"
                                  "<i id=\"1\"><type>delay</type><delay>5</delay></i>"
                                  "<i id=\"2\"><type>pause</type></i>"
                                  "</stages>";
        QTest::newRow("first free number") << QByteArray("<i id=\"1\">" + stages + "</i>") << 1;
        QTest::newRow("after a named scenario")
            << QByteArray("<i id=\"1\"><name>PUMP</name></i><i id=\"2\">" + stages + "</i>") << 2;
    }
    void addingScenarioKeepsLoadedActions()
    {
        QFETCH(QByteArray, scenarios);
        QFETCH(int, added);
        Fixture f;
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
                               "<document ppkp=\"Olvec-8\" ver=\"1\"><scenarios>" +
                               scenarios + "</scenarios></document>";
        const ImportResult r = importDocument(*f.c, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));
        f.s->reload();
        QVERIFY(!f.row(added, 0).VISIBLE);

        f.s->btnAddRecScenarioClick();
        const auto &st = f.s->state();
        QCOMPARE(st.currentScenario, added);
        const auto rows = f.s->actionGrid();
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].summary, u("ДІЯ 1\r\n Затримка 5 c"));
        QCOMPARE(rows[1].summary, u("ДІЯ 2\r\n Пауза"));
        QCOMPARE(f.c->mtStage.current().ID, 1);
        QVERIFY(st.action.active);
        QVERIFY(st.buttons.btnAddRecStage);
        QVERIFY(st.buttons.btnDelRecStage);
        // The next action is the first number the scenario does not use.
        f.s->btnAddRecStageClick();
        QCOMPARE(int(f.s->actionGrid().size()), 3);
        QCOMPARE(f.c->mtStage.current().ID, 3);

        // Deleting the scenario still takes its actions with it.
        f.d.answers = {true};
        f.select(added, 0);
        f.s->btnDelRecScenarioClick();
        f.s->btnAddRecScenarioClick();
        QCOMPARE(st.currentScenario, added);
        QVERIFY(f.s->actionGrid().empty());
        QVERIFY(!st.action.active);
        QVERIFY(!st.buttons.btnDelRecStage);
    }

    void messages_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        const struct {
            const char *name;
            int which;
            const char *kind;
            bool hasCaption;
        } rows[] = {
            {"limit", 0, "information", false},
            {"zone", 1, "information", false},
            {"one output", 2, "information", false},
            {"delete scenario", 3, "question", true},
            {"delete action", 4, "question", true},
        };
        const Tr expected[] = {
            {"Способів запуску сценаріїв не більше 32 !", "Способов запуска сценариев не больше 32 !",
             "Methods of start of scenarios no more 32 !"},
            {"Для коректної роботи сценарію, необхідно вибрати зону",
             "Для корректной работы сценария, необходимо выбрать зону",
             "This shop scenario, you must select the area"},
            {"Можливо вибрати лише один вихід !", "Можно выбрать только один выход !",
             "You may choose only one option !"},
            {"Видалити сценарій?", "Удалить сценарий?", "Remove scenario?"},
            {"Видалити дію сценарію?", "Удалить действие сценария?", "Remove action scenario?"},
        };
        const Tr caption{"Видалити", "Удалить", "Remove"};
        for (const auto &r : rows) {
            for (Language l : {Language::UA, Language::RU, Language::EN}) {
                const QString c = r.hasCaption ? caption(l) : QString();
                QTest::addRow("%s %s", r.name, qPrintable(languageCode(l)))
                    << l << r.which << QString::fromLatin1(r.kind) << expected[r.which](l) << c;
            }
        }
    }
    void messages()
    {
        QFETCH(Language, lang);
        QFETCH(int, which);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        Fixture f(lang);
        f.scenarioOutput(5);
        f.scenarioOutput(6);
        f.addScenarios(3);
        f.s->btnAddRecStageClick();
        switch (which) {
        case 0:
            for (int s = 1; s <= 3; ++s)
                for (int k = 0; k < (s == 3 ? 8 : 12); ++k)
                    f.toggle(s, k);
            QCOMPARE(f.c->startMethodCount, 32);
            f.d.clear();
            f.toggle(3, 8);
            break;
        case 1: f.toggle(3, 9); break;
        case 2: f.confirmAction(1, QStringLiteral("1"), {5, 6}); break;
        case 3: f.d.answers = {false}; f.s->btnDelRecScenarioClick(); break;
        case 4: f.d.answers = {false}; f.s->btnDelRecStageClick(); break;
        }
        QCOMPARE(int(f.d.shown.size()), 1);
        QCOMPARE(f.d.shown[0].kind, kind);
        QCOMPARE(f.d.shown[0].text, text);
        QCOMPARE(f.d.shown[0].caption, caption);
    }

    void conditionsOfAZoneModel_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("4 zones") << 4;
        QTest::newRow("16 zones") << 16;
    }
    void conditionsOfAZoneModel()
    {
        QFETCH(int, size);
        Fixture f(Language::UA, size);
        f.addScenarios(1);
        f.confirmZones(1, 0, {1, size});
        QCOMPARE(f.s->state().scenario.zoneCount, size);
        QCOMPARE(f.row(1, 0).NUMZONES, 1 | (1 << (size - 1)));
        QVERIFY(f.row(1, 0).SCENARINFO.str().endsWith(u(" Зони 1,") + QString::number(size)));
        f.s->DBGridEh10RowDetailPanelShow();
        f.s->cbNumZoneClick(size + 1, true);
        f.s->btnScenarioWriteOKClick();
        QCOMPARE(f.row(1, 0).NUMZONES, 1 | (1 << (size - 1)));
    }
};

QTEST_GUILESS_MAIN(ScenarioLogicTest)
#include "ScenarioLogicTest.moc"
