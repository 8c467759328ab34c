/*
 * Drives the editor through the logic objects behind its pages and checks how undo, redo, factory
 * reset and transfers leave the configuration. Person wraps a walk::WalkEditor, and its done()
 * sends the mouse release and runs the pending events, so it has to follow an action before the
 * result is read. The tests either compare walk::stateOf snapshots taken before and after undo, or
 * read the tables, the actions grid and the texts the dialogs showed. Each test builds its own
 * Person, so no editor state passes from one test to the next.
 */
#include "UndoWalk.h"

#include "editor/logic/CommLogic.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/GeneralSettingsLogic.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/widgets/RecordGrid.h"
#include "support/WarningGuard.h"

#include <QAbstractButton>
#include <QTest>

using namespace olvec;
using namespace olvec::test;

namespace {

// refused() searches the dialogs' texts for this message, so it has to follow the editor's wording
// letter for letter.
constexpr char usedInScenarios[] = "Вмхід задіяний в сценаріях !";

// The person's steps, each ended as a click ends.
struct Person {
    walk::WalkEditor e;
    explicit Person(int model = 8) : e(model) { e.dialogs.answers.assign(100, true); }

    EditorWindow &w() { return *e.window; }
    Configuration &c() { return e.c(); }
    ScenarioLogic &scenarios() { return w().scenariosPage()->logic(); }
    ModuleLogic &modules() { return w().modulesPage()->logic(); }
    OutputLogic &outputs() { return w().outputsPage()->logic(); }
    void done()
    {
        e.release();
        walk::WalkEditor::settle();
    }
    void section(int id)
    {
        e.section(id);
        done();
    }
    // Gives the 1-based row in the current view, not the record's index: with view indexes 0, 2
    // and 5, the output stored at index 5 is row 3. An output outside the view gives 0, which is
    // no row.
    int rowOfOutput(int id)
    {
        const std::vector<int> v = c().mtOuts.viewIndexes();
        for (size_t k = 0; k < v.size(); ++k)
            if (c().mtOuts.at(v[k]).ID == id)
                return int(k) + 1;
        return 0;
    }
    // In the outputs section: output `id` switched on or off.
    void switchOutput(int id)
    {
        section(2);
        // The column click takes a row, so the id is translated after the section is opened. The
        // click toggles: an output that is on goes off.
        outputs().outsCheckColumnClick(rowOfOutput(id));
        done();
    }
    // Module 1 with its relay REL1 (output 9) on.
    void moduleWithRelayOn()
    {
        section(7);
        modules().btnAddRecDeviceClick();
        done();
        switchOutput(9);
        // QVERIFY returns from this helper only. When it fails, the test is marked failed but the
        // calling function still runs on.
        QVERIFY(c().mtOuts.at(c().mtOuts.indexOfId(9)).CHECK);
    }
    // In the scenarios section: a scenario and one action per output id
    // given (0: a delay), each confirmed.
    void scenarioWithActions(const std::vector<int> &outputs, int methodRow = 4)
    {
        section(5);
        scenarios().btnAddRecScenarioClick();
        done();
        // The record current after the add counts as the scenario's first row, and methodRow is
        // counted from it: with first at 5 and the default methodRow 4, row 8 is clicked.
        const int first = c().mtScenario.recNo();
        scenarios().DBGridEh10CellClick(first + methodRow - 1, ScenarioColumn::Check);
        done();
        for (int id : outputs) {
            scenarios().btnAddRecStageClick();
            done();
            scenarios().DBGridEh13RowDetailPanelShow();
            scenarios().cbActStageChange(id ? 1 : 0);
            if (id)
                scenarios().DBGridEh9CellClick(id, ActionOutputColumn::Selection);
            scenarios().BitBtn5Click();
            done();
        }
    }
    // Looks at what the dialogs have shown since they were last cleared, so a caller clears them
    // just before the action it asks about.
    bool refused() { return e.dialogs.texts().contains(QString::fromUtf8(usedInScenarios)); }
};

} // namespace

class UndoStateTest : public QObject {
    Q_OBJECT
    WarningGuard m_warnings;

private slots:
    void undoGivesBackTheRememberedSerials();
    void serialRefusalFollowsUndoAndRedo();
    void actionsFollowTheirScenarioAfterATransfer_data();
    void actionsFollowTheirScenarioAfterATransfer();
    void outputRefusalAfterResetFromGeneralSettings();
};

// A module, a factory reset, the module again and one more step: undo to
// the first steps gives back their serials, not the later ones.
void UndoStateTest::undoGivesBackTheRememberedSerials()
{
    Person p;
    // steps[0] is the state before the first action, so steps[k] is what the editor should hold
    // with k undo steps left. Section changes go through p.section and add no entry.
    std::vector<walk::State> steps{walk::stateOf(p.c())};
    const auto step = [&](const std::function<void()> &f) {
        f();
        p.done();
        steps.push_back(walk::stateOf(p.c()));
        QCOMPARE(p.w().history().undoCount(), int(steps.size()) - 1);
    };
    p.section(7);
    step([&] { p.modules().btnAddRecDeviceClick(); });
    step([&] { p.modules().deviceCheckColumnClick(1); });
    // Opening the panel, typing the serial and pressing OK run inside one step, which has to add
    // exactly one entry to the history.
    step([&] {
        p.modules().DBGridEh4RowDetailPanelShow();
        p.modules().medSerialNumModChange(QStringLiteral("002-000-007"));
        p.modules().btnDevWriteOKClick();
    });
    step([&] { p.w().toolbar().factoryReset(); });
    step([&] { p.modules().btnAddRecDeviceClick(); });
    p.section(3);
    step([&] { p.w().generalSettingsPage()->logic().cbGroundControlClick(true); });
    // Six actions give seven states, so k runs from 5 down to 0. The count and the whole state are
    // compared after each undo.
    for (int k = int(steps.size()) - 2; k >= 0; --k) {
        p.w().undo();
        QCOMPARE(p.w().history().undoCount(), k);
        const walk::State now = walk::stateOf(p.c());
        QVERIFY2(now == steps[size_t(k)], qPrintable(walk::difference(steps[size_t(k)], now)));
    }
}

// A serial confirmed in slot 1 is refused in slot 2 after a factory reset,
// and undo and redo keep the refusal where it was.
void UndoStateTest::serialRefusalFollowsUndoAndRedo()
{
    Person p;
    const QString serial = QStringLiteral("111-111-111");
    const QString refusal = QStringLiteral("Серійний номер пристроїв не може співпадати!");
    // Tries to confirm the serial in a slot and returns whether it was refused. A slot whose
    // serial field is disabled is switched on first and its panel opened again. The dialogs are
    // cleared after that, so only this attempt's messages count.
    const auto confirm = [&](int slot) {
        p.c().mtDevice.setRecNo(slot);
        p.modules().DBGridEh4RowDetailPanelShow();
        if (!p.modules().state().serialEnabled) {
            p.modules().deviceCheckColumnClick(slot);
            p.done();
            p.modules().DBGridEh4RowDetailPanelShow();
        }
        p.e.dialogs.clear();
        p.modules().medSerialNumModChange(serial);
        p.modules().btnDevWriteOKClick();
        p.done();
        const bool refused = p.e.dialogs.texts().contains(refusal);
        p.modules().btnDevWriteCancelClick();
        return refused;
    };
    p.section(7);
    p.modules().btnAddRecDeviceClick();
    p.done();
    QVERIFY(!confirm(1));
    p.w().toolbar().factoryReset();
    p.done();
    p.modules().btnAddRecDeviceClick();
    p.done();
    p.modules().btnAddRecDeviceClick();
    p.done();
    QCOMPARE(p.c().mtDevice.recordCount(), 2);
    QVERIFY(confirm(2));
    // Taken after confirm(2), since that call may have switched slot 2 on as a step of its own.
    // One undo and one redo must lead back to exactly this state.
    const walk::State before = walk::stateOf(p.c());
    p.w().undo();
    p.w().redo();
    QVERIFY(walk::stateOf(p.c()) == before);
    QVERIFY(confirm(2));
}

// Qt Test runs the function of the same name without the _data suffix once per row, so both ways
// of transferring meet the same checks.
void UndoStateTest::actionsFollowTheirScenarioAfterATransfer_data()
{
    QTest::addColumn<bool>("toPanel");
    QTest::newRow("save to a file") << false;
    QTest::newRow("write to the panel") << true;
}

// Scenario 1 with one action, scenario 2 with three; after a transfer the
// actions grid shows scenario 1's, and deleting its action deletes that one.
void UndoStateTest::actionsFollowTheirScenarioAfterATransfer()
{
    QFETCH(bool, toPanel);
    Person p;
    p.scenarioWithActions({0});
    p.scenarioWithActions({0, 0, 0});
    // Scenario 2 was added last, so scenario 1 is chosen again before the transfer.
    p.scenarios().DBGridEh10CellClick(1, ScenarioColumn::Name);
    p.done();
    QCOMPARE(p.scenarios().state().currentScenario, 1);
    if (toPanel) {
        p.w().toolbar().writeToDevice();
    } else {
        p.e.dialogs.saveNames.push_back(p.e.filePath(QStringLiteral("two.xml")));
        QVERIFY(p.w().toolbar().LoadToDevice());
    }
    p.done();
    QCOMPARE(walk::gridFaults(p.w()), QStringList());
    // Either scenario may be current after the transfer. What is checked is that the grid and the
    // deletion follow whichever one is.
    const int current = p.c().mtScenario.current().ID;
    QCOMPARE(p.scenarios().actionGrid().size(), current == 1 ? size_t(1) : size_t(3));
    p.scenarios().btnDelRecStageClick();
    p.done();
    // Four actions less the deleted one leave three. With scenario 1 current, left1 must be 0 and
    // left2 3; with scenario 2 current, 1 and 2.
    int left1 = 0, left2 = 0;
    for (const Stage &st : p.c().mtStage) {
        left1 += st.VISIBLE && st.IDSCENARIO == 1;
        left2 += st.VISIBLE && st.IDSCENARIO == 2;
    }
    QCOMPARE(left1 + left2, 3);
    QCOMPARE(left1, current == 1 ? 0 : 1);
}

// The relay an action used, the action gone with a factory reset from the
// general settings: the relay, assigned anew, may be switched off.
void UndoStateTest::outputRefusalAfterResetFromGeneralSettings()
{
    Person p;
    p.moduleWithRelayOn();
    p.scenarioWithActions({9});
    p.section(3);
    p.w().toolbar().factoryReset();
    p.done();
    p.section(7);
    p.modules().btnAddRecDeviceClick();
    p.done();
    // The relay may already be on once the module is back. Switching it without looking would turn
    // it off here, and the checked switch below would then turn it on.
    if (!p.c().mtOuts.at(p.c().mtOuts.indexOfId(9)).CHECK)
        p.switchOutput(9);
    p.e.dialogs.clear();
    p.switchOutput(9);
    QVERIFY(!p.refused());
    QCOMPARE(walk::maskFaults(p.w()), QStringList());
}

QTEST_MAIN(UndoStateTest)
#include "UndoStateTest.moc"
