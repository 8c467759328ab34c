/*
 * Replays walks of editor steps on a shown EditorWindow and checks after each step that the editor
 * agrees with a separate record of what it should hold. generate() turns a seed into a list of Op,
 * and run() feeds them to a Runner, which opens the section needed, acts through the page's logic,
 * lets events settle and then checks. The Runner keeps its own list of expected states and a
 * position in it, against which the undo history is measured. maskFaults() and gridFaults()
 * recompute derived values from the records they come from. shrink() replays shorter walks in new
 * editors to cut a failing one down, and describe() puts steps into words.
 */
#include "UndoWalk.h"

#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "editor/logic/CommLogic.h"
#include "editor/logic/EditHistory.h"
#include "editor/logic/GeneralSettingsLogic.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/OutputLogic.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/UserLogic.h"
#include "editor/logic/ZoneLogic.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"
#include "support/ConfigurationDump.h"
#include "support/FileBytes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QRandomGenerator64>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QWheelEvent>

#include <deque>

namespace olvec::test::walk {

namespace {

// Indexed by the value of Kind in describe(), so the names have to stand in the order of the enum.
const char *const kindNames[] = {
    "nav", "undo", "redo",
    "zone edit", "zone on/off",
    "output edit", "output on/off", "output Type C tick, Cancel",
    "module add", "module delete", "module serial", "module on/off",
    "user add", "user delete", "user edit", "user on/off",
    "scenario add", "scenario delete", "scenario row", "start method on/off", "start method zones",
    "action add", "action delete", "action row", "action edit",
    "communicator type", "channel add", "channel delete", "channel lower priority", "test interval", "Contact-ID code",
    "mains fault step", "fire output delay", "ground control", "wheel over a delay",
    "open panel, Cancel", "save", "save and reopen", "write to the panel", "read from the panel", "factory reset",
};
// Catches a kind added without a name, or a name too many, but not two names in the wrong order.
static_assert(std::size(kindNames) == size_t(Kind::Count));

// editModule() and describe() both pick by op.b % 4, so op.b = 5 gives 002-000-007. With so few
// values a walk soon tries one serial in two modules.
const QStringList serials = {QStringLiteral("111-111-111"), QStringLiteral("002-000-007"),
                             QStringLiteral("222-222-222"), QStringLiteral("000-000-000")};

// The section each kind works in; 0: wherever the editor is.
int sectionOf(Kind k, const Op &op)
{
    // Kinds that fall to the default, such as the saves and the panel transfers, run on whatever
    // page is open. For OpenCancel and FactoryReset op.a is itself the section number, which
    // generate() draws from 1 to 7.
    switch (k) {
    case Kind::ZoneEdit: case Kind::ZoneToggle: return 1;
    case Kind::OutputEdit: case Kind::OutputToggle: case Kind::OutputTypeCTickCancel: return 2;
    case Kind::MainsFault: case Kind::FireDelay: case Kind::GroundControl: case Kind::SettingsWheel: return 3;
    case Kind::CommType: case Kind::ChannelAdd: case Kind::ChannelDelete: case Kind::ChannelPriority:
    case Kind::TestInterval: case Kind::CidCode: return 4;
    case Kind::ScenarioAdd: case Kind::ScenarioDelete: case Kind::ScenarioSelect: case Kind::ScenarioToggle:
    case Kind::ScenarioZones: case Kind::ActionAdd: case Kind::ActionDelete: case Kind::ActionSelect:
    case Kind::ActionEdit: return 5;
    case Kind::UserAdd: case Kind::UserDelete: case Kind::UserEdit: case Kind::UserToggle: return 6;
    case Kind::ModuleAdd: case Kind::ModuleDelete: case Kind::ModuleSerial: case Kind::ModuleToggle: return 7;
    case Kind::OpenCancel: case Kind::FactoryReset: return op.a;
    default: return 0;
    }
}

// Steps that change nothing the configuration holds, by the editor's rules.
bool isLook(Kind k)
{
    // check() fails the walk when one of these leaves a different State. Save and PanelWrite
    // belong here because writing the configuration out must not alter it; reading one in may, so
    // SaveReopen and PanelRead do not.
    return k == Kind::OpenCancel || k == Kind::Save || k == Kind::PanelWrite || k == Kind::ScenarioSelect
           || k == Kind::ActionSelect;
}

// Steps after which the configuration is what was read or written.
bool isTransfer(Kind k)
{
    // After one of these check() takes the state reached as the unmodified one, against which the
    // modified mark is judged from then on.
    return k == Kind::Save || k == Kind::SaveReopen || k == Kind::PanelWrite || k == Kind::PanelRead
           || k == Kind::FactoryReset;
}

void click(QWidget *root, const char *name)
{
    // A button that is absent or disabled is passed over silently. openAndCancel() relies on this
    // when it tries every section's Cancel name on one grid.
    if (auto *b = root->findChild<QAbstractButton *>(QString::fromLatin1(name)); b && b->isEnabled())
        b->click();
}

// ---------------------------------------------------------------- doing

bool sameButSettings(State a, const State &b)
{
    // The first state is taken by value, so its settings can be overwritten and everything else
    // compared with one ==. Equal states give true as well, so the caller has to know already that
    // the two differ.
    a.settings = b.settings;
    return a == b;
}

// Carries out one walk on its own editor. m_expected[m_pos] is the state the editor should be in,
// the states before it are the undo steps and those after it the redo steps: with five states and
// m_pos at 3, the history must hold three steps back and one forward.
class Runner {
public:
    Runner(int model, const Options &o) : m_e(model), m_options(o)
    {
        m_expected.push_back(stateOf(m_e.c()));
        m_unmodified = m_expected.front();
    }

    // Does op `i`; an empty text when every check holds afterwards.
    Failure step(const Op &op, int i, QStringList *log);

private:
    EditorWindow &w() { return *m_e.window; }
    Configuration &c() { return m_e.c(); }
    Failure check(const Op &op, int i, const State &before, int undoBefore);
    void goTo(int section, int i, QStringList *log, Failure &f);
    void act(const Op &op);
    void editZone(const Op &op);
    void editOutput(const Op &op);
    void tickTypeCAndCancel(const Op &op);
    void editModule(const Op &op);
    void editUser(const Op &op);
    void editStartMethod(const Op &op);
    void editAction(const Op &op);
    void openAndCancel(int section);
    void turnWheel(const Op &op);
    void saveAndReopen();

    WalkEditor m_e;
    Options m_options;
    // The states the history should hold, oldest first, and where it is.
    std::deque<State> m_expected;
    int m_pos = 0;
    // The state at the start or after the last transfer; the window should be marked modified
    // exactly when the current state differs from it.
    State m_unmodified;
    // Set by saveAndReopen() while the step runs and reported by check() at its end. step()
    // empties it before each action, so a fault is charged to the step that caused it.
    QString m_transferFault;
    // Numbers the saved files, so that no save within a walk overwrites the file of another.
    int m_files = 0;
    // The control holding the focus, the step before and whether it made a
    // step of the settings alone, which more typing in the field extends.
    Kind m_focus = Kind::Count;
    Kind m_previous = Kind::Count;
    bool m_lastWasSettingsStep = false;
    // Worked out in step() before the action, because check() needs to know whether a settings
    // change extends the last expected state or adds a new one.
    bool m_typedOn = false;
};

// Changing section is run as a full step of its own, with all checks, under the index of the step
// that needs it. The recursion ends there, since step() does not call goTo() for a Nav.
void Runner::goTo(int section, int i, QStringList *log, Failure &f)
{
    if (section <= 0 || w().pageArea()->currentWidget() == w().pageOf(EditorSection(section)))
        return;
    Op nav{Kind::Nav, section, 0, 0};
    f = step(nav, i, log);
}

// Runs navigation, action, release, settling and check in that order. A failure during the
// navigation is returned before the action is tried.
Failure Runner::step(const Op &op, int i, QStringList *log)
{
    Failure f;
    if (op.kind != Kind::Nav && op.kind != Kind::Undo && op.kind != Kind::Redo) {
        goTo(sectionOf(op.kind, op), i, log, f);
        if (f.failed)
            return f;
    }
    if (log)
        *log << QStringLiteral("%1. %2").arg(i + 1).arg(describe(op));
    // Taken after the navigation, so that a change made by switching sections is not charged to
    // this step.
    const State before = stateOf(c());
    const int undoBefore = w().history().undoCount();
    // Refilled for each step, so answers left over from one step do not pile up and a long walk
    // does not run out.
    m_e.dialogs.answers.assign(20, true);
    m_transferFault.clear();
    // The undo and redo buttons take no focus; any other control does when
    // it is not the one used last, which starts a new group of typing.
    m_typedOn = false;
    if (op.kind != Kind::Undo && op.kind != Kind::Redo) {
        // Two FireDelay steps in a row count as typing on in one field when the first changed only
        // settings. FireDelay, Undo, FireDelay does not: m_focus is still FireDelay, but
        // m_previous is Undo.
        if (op.kind != m_focus) {
            // As the window does when the focus moves.
            w().history().endGroup();
            w().checkpoint();
        }
        else
            m_typedOn = m_lastWasSettingsStep && m_previous == op.kind;
        m_focus = op.kind;
    }
    // Kept so that it can be put back below when an undo or redo turns out to have done nothing.
    const Kind previous = m_previous;
    m_previous = op.kind;
    act(op);
    // An undo or redo with nothing to go to leaves the typing group as it
    // was: the buttons take no focus, and nothing was brought back.
    if ((op.kind == Kind::Undo || op.kind == Kind::Redo) && w().history().undoCount() == undoBefore
        && stateOf(c()) == before)
        m_previous = previous;
    // The release ends the step as a mouse click would, and the events still waiting run before
    // check() reads the history, the tables and the grids.
    m_e.release();
    WalkEditor::settle();
    return check(op, i, before, undoBefore);
}

// A notch or two of the wheel over one of the delays' arrow fields, as the
// pointer resting on it turns them: no focus, no click.
void Runner::turnWheel(const Op &op)
{
    static const char *const fields[] = {"upTimeFire", "upTimeAlarmComm", "upTimeDisrep", "upTiomeNetwork"};
    // The record is made current and the events run before the field is looked up, so that its
    // enabled state belongs to this record.
    c().mtGenRun.setRecNo(1);
    WalkEditor::settle();
    auto *edit = w().generalSettingsPage()->findChild<QAbstractSpinBox *>(
        QString::fromLatin1(fields[size_t(op.a) % std::size(fields)]));
    if (!edit || !edit->isEnabled())
        return;
    // An even op.b turns up and an odd one down; an odd op.c makes it two notches. So op.b = 3
    // with op.c = 1 gives -2, sent as two events of -120, the angle Qt uses for one notch.
    const int notches = (op.b % 2 == 0 ? 1 : -1) * (1 + op.c % 2);
    for (int i = 0; i < std::abs(notches); ++i) {
        const QPointF at = QRectF(edit->rect()).center();
        QWheelEvent e(at, edit->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &e);
        WalkEditor::settle();
    }
}

// The operands are raw numbers, cut down by modulo to what exists when the step runs: op.a = 10
// with four zones clicks row 3. A step therefore keeps a meaning when shrink() removes the steps
// before it. Where a table may be empty its count is tested first, and the step then does nothing.
void Runner::act(const Op &op)
{
    ZoneLogic &zones = w().zonesPage()->logic();
    OutputLogic &outputs = w().outputsPage()->logic();
    ModuleLogic &modules = w().modulesPage()->logic();
    UserLogic &users = w().usersPage()->logic();
    ScenarioLogic &scenarios = w().scenariosPage()->logic();
    CommLogic &comm = w().communicatorPage()->logic();
    GeneralSettingsLogic &general = w().generalSettingsPage()->logic();
    const int rows = 1 + op.a;
    switch (op.kind) {
    case Kind::Nav: m_e.section(op.a); break;
    case Kind::Undo: w().undo(); break;
    case Kind::Redo: w().redo(); break;
    case Kind::ZoneEdit: editZone(op); break;
    case Kind::ZoneToggle: zones.zoneCheckColumnClick(1 + op.a % c().mtZone.recordCount()); break;
    case Kind::OutputEdit: editOutput(op); break;
    case Kind::OutputToggle:
        if (const int n = c().mtOuts.recordCount())
            outputs.outsCheckColumnClick(1 + op.a % n);
        break;
    case Kind::OutputTypeCTickCancel: tickTypeCAndCancel(op); break;
    case Kind::ModuleAdd: modules.btnAddRecDeviceClick(); break;
    case Kind::ModuleDelete: modules.btnDelRecDeviceClick(); break;
    case Kind::ModuleSerial: editModule(op); break;
    case Kind::ModuleToggle:
        if (const int n = c().mtDevice.recordCount())
            modules.deviceCheckColumnClick(1 + op.a % n);
        break;
    case Kind::UserAdd: users.btnAddRecUserClick(); break;
    case Kind::UserDelete: users.BitBtn3Click(); break;
    case Kind::UserEdit: editUser(op); break;
    case Kind::UserToggle:
        if (const int n = c().mtUsers.recordCount())
            users.userCheckColumnClick(1 + op.a % n);
        break;
    case Kind::ScenarioAdd: scenarios.btnAddRecScenarioClick(); break;
    case Kind::ScenarioDelete: scenarios.btnDelRecScenarioClick(); break;
    case Kind::ScenarioSelect:
        if (const int n = c().mtScenario.recordCount())
            scenarios.DBGridEh10CellClick(1 + op.a % n, ScenarioColumn::Name);
        break;
    case Kind::ScenarioToggle:
        if (const int n = c().mtScenario.recordCount())
            scenarios.DBGridEh10CellClick(1 + op.a % n, ScenarioColumn::Check);
        break;
    case Kind::ScenarioZones: editStartMethod(op); break;
    case Kind::ActionAdd: scenarios.btnAddRecStageClick(); break;
    case Kind::ActionDelete: scenarios.btnDelRecStageClick(); break;
    case Kind::ActionSelect:
        if (const int n = c().mtStage.recordCount())
            scenarios.DBGridEh13CellClick(1 + op.a % n);
        break;
    case Kind::ActionEdit: editAction(op); break;
    case Kind::CommType: comm.cbTypeCommunicatorChange(op.a % 3); break;
    // Only what the page shows for the communicator chosen.
    case Kind::ChannelAdd:
        if (comm.state().channelsVisible)
            comm.btnAddRecCommClick();
        break;
    case Kind::ChannelDelete:
        if (comm.state().channelsVisible)
            comm.btnDelRecCommClick();
        break;
    case Kind::ChannelPriority:
        if (comm.state().channelsVisible)
            comm.sbLowerPriorClick();
        break;
    case Kind::TestInterval:
        if (!comm.state().testIntervalVisible)
            break;
        // The text is 1 to 99, and the exit call follows as it would when a person leaves the
        // field.
        comm.edTestIntervalChange(QString::number(1 + op.a % 99));
        comm.edTestIntervalExit();
        break;
    case Kind::CidCode:
        // Codes are padded to four digits: op.b = 20042 gives 42 and is entered as 0042. The step
        // is skipped when the page does not show the codes.
        if (const int n = c().mtCIDCodes.recordCount(); n && comm.state().cidVisible)
            comm.cidCellEdited(1 + op.a % n, QStringLiteral("%1").arg(op.b % 10000, 4, 10, QLatin1Char('0')));
        break;
    case Kind::MainsFault:
        c().mtGenRun.setRecNo(1);
        general.upTiomeNetworkClick(1 + op.a % GeneralSettingsLogic::mainsFailureMax);
        break;
    case Kind::FireDelay:
        c().mtGenRun.setRecNo(1);
        // The delay may be 0 and may reach outputDelayMax, hence the + 1 in the modulo. The mains
        // fault value above starts at 1 instead.
        general.upTimeFireClick(op.a % (GeneralSettingsLogic::outputDelayMax + 1));
        break;
    case Kind::GroundControl:
        // This setting is changed with record 3 of mtGenRun current, while the two delays above
        // use record 1, so the record is set before each click.
        c().mtGenRun.setRecNo(3);
        general.cbGroundControlClick(op.a % 2 == 1);
        break;
    case Kind::SettingsWheel: turnWheel(op); break;
    case Kind::OpenCancel: openAndCancel(op.a); break;
    case Kind::Save:
        // The name is queued before the call, because LoadToDevice() here saves to a file and
        // takes its name from the dialogs.
        m_e.dialogs.saveNames.push_back(m_e.filePath(QStringLiteral("saved%1.xml").arg(++m_files)));
        w().toolbar().LoadToDevice();
        break;
    case Kind::SaveReopen: saveAndReopen(); break;
    case Kind::PanelWrite: w().toolbar().writeToDevice(); break;
    case Kind::PanelRead: w().toolbar().readFromDevice(); break;
    case Kind::FactoryReset: w().toolbar().factoryReset(); break;
    case Kind::Count: break;
    }
    Q_UNUSED(rows);
}

// Opens the zone's panel, fills it as a person would and presses OK. If the panel is still open
// afterwards, the values were not accepted and Cancel closes it, so that the next step does not
// start with an open panel.
void Runner::editZone(const Op &op)
{
    ZoneLogic &z = w().zonesPage()->logic();
    c().mtZone.setRecNo(1 + op.a % c().mtZone.recordCount());
    z.DBGridEh2RowDetailPanelShow();
    if (!z.state().buttonsEnabled) {
        z.btnZoneWriteCancelClick();
        return;
    }
    z.edNameZoneChange(QStringLiteral("Зона-%1").arg(op.c % 100));
    z.cbTypeZoneChange(op.b % 3);
    // Visibility is asked again before each field, since the zone type just chosen can change
    // which fields the panel offers.
    if (z.state().inputVisible && z.state().inputEnabled)
        z.cbTypeInputChange(op.c % 7);
    // Dividing by 3 first keeps this choice independent of the zone type taken from the same
    // number: op.b = 7 gives type 1 and verification 2.
    if (z.state().verificationVisible && z.state().verificationEnabled)
        z.cbTypeVerZoneChange((op.b / 3) % 4);
    // The adjacent zone is chosen from 0, so with eight zones the values run from 0 to 7.
    // maskFaults() adds 1 to CONZONE for the same reason.
    if (z.state().adjacentVisible && z.state().adjacentEnabled)
        z.rgConZoneClick(op.c % m_e.model);
    z.btnZoneWriteOKClick();
    if (z.state().open)
        z.btnZoneWriteCancelClick();
}

// Edits one output through its panel, touching only the controls the panel has enabled, and
// cancels if OK leaves it open. When the buttons are disabled, the panel is closed without an
// edit.
void Runner::editOutput(const Op &op)
{
    OutputLogic &o = w().outputsPage()->logic();
    if (const int n = c().mtOuts.recordCount())
        c().mtOuts.setRecNo(1 + op.a % n);
    o.DBGridEh3RowDetailPanelShow();
    if (!o.state().buttonsEnabled) {
        o.btnOutsWriteCancelClick();
        return;
    }
    o.edNameOutsChange(QStringLiteral("Вихід-%1").arg(op.c % 100));
    const int type = op.b % 4;
    // A type that the panel does not offer for this output is left out, and the rest of the edit
    // goes on with the type it had.
    if (o.state().typeEnabled && o.state().typeItemEnabled[size_t(type)])
        o.rgTypeOutsClick(type);
    // Bit z - 1 of op.c decides zone z: op.c = 5 ticks zones 1 and 3 and clears the other enabled
    // ones. The size test comes first, so a shorter list of zones is not read past its end.
    for (int z = 1; z <= m_e.model; ++z)
        if (size_t(z - 1) < o.state().zoneEnabled.size() && o.state().zoneEnabled[size_t(z - 1)])
            o.cbAddedZoneClick(z, (op.c >> (z - 1)) & 1);
    if (o.state().delayEnabled)
        o.udTimeOutsChange(op.b % (OutputLogic::delayMax + 1));
    o.btnOutsWriteOKClick();
    if (o.state().open)
        o.btnOutsWriteCancelClick();
}

// Changes a zone's tick in an open output panel and then cancels. generate() puts this kind into a
// walk only when the mark rules are checked.
void Runner::tickTypeCAndCancel(const Op &op)
{
    OutputLogic &o = w().outputsPage()->logic();
    if (const int n = c().mtOuts.recordCount())
        c().mtOuts.setRecNo(1 + op.a % n);
    o.DBGridEh3RowDetailPanelShow();
    const int z = 1 + op.b % m_e.model;
    // The tick is inverted rather than set, so that there is a real change for Cancel to drop. A
    // disabled zone is left alone and the panel is just opened and closed.
    if (o.state().buttonsEnabled && o.state().zoneEnabled[size_t(z - 1)])
        o.cbAddedZoneClick(z, !o.state().zoneChecked[size_t(z - 1)]);
    o.btnOutsWriteCancelClick();
}

// Names a module and gives it one of the four serials. Nothing happens without modules, and a
// module whose serial field is disabled only has its panel opened and cancelled.
void Runner::editModule(const Op &op)
{
    ModuleLogic &m = w().modulesPage()->logic();
    const int n = c().mtDevice.recordCount();
    if (n == 0)
        return;
    c().mtDevice.setRecNo(1 + op.a % n);
    m.DBGridEh4RowDetailPanelShow();
    if (!m.state().serialEnabled) {
        m.btnDevWriteCancelClick();
        return;
    }
    m.edNameDevChange(QStringLiteral("Модуль-%1").arg(op.c % 100));
    m.medSerialNumModChange(serials[op.b % serials.size()]);
    m.btnDevWriteOKClick();
    // A serial that is refused leaves the panel open with the values typed, so Cancel drops them
    // here.
    if (m.state().open)
        m.btnDevWriteCancelClick();
}

void Runner::editUser(const Op &op)
{
    UserLogic &u = w().usersPage()->logic();
    const int n = c().mtUsers.recordCount();
    if (n == 0)
        return;
    c().mtUsers.setRecNo(1 + op.a % n);
    u.DBGridEh11RowDetailPanelShow();
    if (!u.state().panel.fieldsEnabled) {
        u.btnUserWriteCancelClick();
        return;
    }
    u.edNameUserChange(QStringLiteral("Особа-%1").arg(op.c % 100));
    // Gives 1000 to 9999, so the password has four digits whatever op.b is.
    u.edPasswordChange(QString::number(1000 + op.b % 9000));
    u.btnUserWriteOKClick();
    if (u.state().panel.open)
        u.btnUserWriteCancelClick();
}

// Renames a start method and sets its zones. The row is chosen by a click on the grid, not by
// setRecNo() as in the editors above, so the scenario logic handles the change of row itself.
void Runner::editStartMethod(const Op &op)
{
    ScenarioLogic &s = w().scenariosPage()->logic();
    const int n = c().mtScenario.recordCount();
    if (n == 0)
        return;
    s.DBGridEh10CellClick(1 + op.a % n, ScenarioColumn::Name);
    s.DBGridEh10RowDetailPanelShow();
    if (!s.state().scenario.okEnabled) {
        s.btnScenarioWriteCancelClick();
        return;
    }
    s.edNameScenarioChange(QStringLiteral("Сценарій-%1").arg(op.b % 100));
    // As in editOutput(), bit z - 1 of op.c stands for zone z, and zones the panel has disabled
    // keep their ticks.
    for (int z = 1; z <= m_e.model; ++z)
        if (s.state().scenario.zoneEnabled[size_t(z - 1)])
            s.cbNumZoneClick(z, (op.c >> (z - 1)) & 1);
    s.btnScenarioWriteOKClick();
    if (s.state().scenario.open)
        s.btnScenarioWriteCancelClick();
}

// Sets an action to one of five kinds and fills in what that kind needs: kind 0 takes a delay,
// kinds 1 and 2 take outputs, and 3 and 4 take nothing more here.
void Runner::editAction(const Op &op)
{
    ScenarioLogic &s = w().scenariosPage()->logic();
    const int n = c().mtStage.recordCount();
    if (n == 0)
        return;
    s.DBGridEh13CellClick(1 + op.a % n);
    s.DBGridEh13RowDetailPanelShow();
    if (!s.state().action.open)
        return;
    const int kind = op.b % 5;
    s.cbActStageChange(kind);
    if (kind == 0)
        s.upTimeDelayClick(1 + op.c % ScenarioLogic::delayMax);
    if (kind == 1 || kind == 2) {
        // A click on a selected row clears it, so the outputs chosen earlier go first and the pick
        // below starts from none.
        std::vector<int> listed;
        for (const ActionOutputGroup &g : s.actionOutputs())
            for (const ActionOutputRow &r : g.rows) {
                listed.push_back(r.outputId);
                if (r.selected)
                    s.DBGridEh9CellClick(r.outputId, ActionOutputColumn::Selection);
            }
        // With no outputs on offer, OK is pressed with nothing selected. Otherwise op.c = 14 and
        // four outputs pick index 2, and since 14 divides by 7 index 3 is added as the second one.
        if (!listed.empty()) {
            s.DBGridEh9CellClick(listed[size_t(op.c) % listed.size()], ActionOutputColumn::Selection);
            // Now and then a second one, which OK refuses.
            if (op.c % 7 == 0 && listed.size() > 1)
                s.DBGridEh9CellClick(listed[size_t(op.c + 1) % listed.size()], ActionOutputColumn::Selection);
        }
    }
    // BitBtn5 acts as OK and BitBtn4 as Cancel, which is needed when OK refuses the choice and
    // leaves the panel open.
    s.BitBtn5Click();
    if (s.state().action.open)
        s.BitBtn4Click();
}

// Opens the detail panel of the first visible grid on the page that lets it open, cancels it and
// stops. A page with no such grid makes the step do nothing.
void Runner::openAndCancel(int section)
{
    QWidget *page = w().pageOf(EditorSection(section));
    if (!page)
        return;
    for (RecordGrid *g : page->findChildren<RecordGrid *>()) {
        if (!g->isVisible() || !g->detailPanelActive())
            continue;
        g->openDetail();
        WalkEditor::settle();
        // openDetail() may have no effect, for instance when there is nothing to show, and then
        // the next grid is tried.
        if (!g->isDetailOpen())
            continue;
        // The names cover the panels of several sections. Only buttons found under this grid are
        // clicked, and closeDetail() follows whether or not one was found.
        for (const char *name : {"btnZoneWriteCancel", "btnOutsWriteCancel", "btnDevWriteCancel", "btnUserWriteCancel",
                                 "btnScenarioWriteCancel", "BitBtn4", "btnCanWriteCancel", "BitBtn1"})
            click(g, name);
        g->closeDetail();
        return;
    }
}

// Saves, opens the saved file and saves again under a second name. The two documents have to
// match, which shows that reading a document loses nothing that writing it would put down.
void Runner::saveAndReopen()
{
    const QString first = m_e.filePath(QStringLiteral("saved%1.xml").arg(++m_files));
    const QString again = m_e.filePath(QStringLiteral("saved%1.xml").arg(++m_files));
    m_e.dialogs.saveNames.push_back(first);
    if (!w().toolbar().LoadToDevice()) {
        m_transferFault = QStringLiteral("the save failed");
        return;
    }
    w().toolbar().openUserFile(first);
    WalkEditor::settle();
    m_e.dialogs.saveNames.push_back(again);
    w().toolbar().LoadToDevice();
    // Channels the document does not list keep their state in the editor
    // that reads it: the channel lists are left out of the comparison.
    const QRegularExpression channels(QStringLiteral("<channels>.*</channels>"),
                                      QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 turns each byte into one character and back, so the UTF-8 text in the files passes
    // through the expression unchanged.
    const QByteArray a = QString::fromLatin1(test::bytesOf(first)).remove(channels).toLatin1();
    const QByteArray b = QString::fromLatin1(test::bytesOf(again)).remove(channels).toLatin1();
    if (a != b) {
        const QList<QByteArray> la = a.split('\n');
        const QList<QByteArray> lb = b.split('\n');
        int k = 0;
        // Finds the first line that differs. If one document is a beginning of the other, k stops
        // at the shorter one's end and value(k) gives an empty text for it. Lines are counted
        // after the channel lists are removed.
        while (k < la.size() && k < lb.size() && la[k] == lb[k])
            ++k;
        m_transferFault = QStringLiteral("saved, reopened and saved again, the document differs at line %1: %2 | %3")
                              .arg(k + 1)
                              .arg(QString::fromUtf8(la.value(k).trimmed()), QString::fromUtf8(lb.value(k).trimmed()));
    }
}

// ---------------------------------------------------------------- checking

Failure Runner::check(const Op &op, int i, const State &before, int undoBefore)
{
    // The first rule broken ends the check, in the order history, masks, grids, transfer, marks.
    // The name given here is what shrink() compares to decide whether a shorter walk still fails
    // in the same way.
    const auto fail = [i](const char *check, const QString &message) {
        return Failure{true, i, QString::fromLatin1(check), message};
    };
    const State now = stateOf(c());
    EditHistory &h = w().history();

    if (op.kind == Kind::Undo || op.kind == Kind::Redo) {
        // An undo at the oldest state or a redo at the newest leaves m_pos where it is, so the
        // editor must then still hold the same state.
        const int to = m_pos + (op.kind == Kind::Undo ? -1 : 1);
        if (to >= 0 && to < int(m_expected.size()))
            m_pos = to;
        if (now != m_expected[size_t(m_pos)])
            return fail("history", QStringLiteral("the state reached is not the one of step %1:\n    %2")
                                       .arg(m_pos)
                                       .arg(difference(m_expected[size_t(m_pos)], now)));
    } else if (now != before) {
        // With the mark rules on, any change by a look or by moving between sections is a fault.
        // With them off, a change made by navigation is followed as an ordinary step.
        if (m_options.markRules && (isLook(op.kind) || op.kind == Kind::Nav))
            return fail("marks", QStringLiteral("a look changed the configuration:\n    %1")
                                     .arg(difference(before, now)));
        if (isLook(op.kind))
            return fail("history", QStringLiteral("a step that only looks changed the configuration:\n    %1")
                                       .arg(difference(before, now)));
        // The states are known to differ here, so true means that the settings alone changed.
        const bool settingsOnly = sameButSettings(before, now);
        // Extending is possible only at the newest state. After an undo there are steps to redo,
        // and a change then has to drop them and become a step of its own.
        if (m_typedOn && settingsOnly && m_pos + 1 == int(m_expected.size())) {
            // Typed on in the same field: the last step grows, and goes
            // when the field is back at what it held before.
            m_expected[size_t(m_pos)] = now;
            if (m_pos > 0 && m_expected[size_t(m_pos) - 1] == now) {
                m_expected.pop_back();
                --m_pos;
            }
        } else {
            // A new change drops everything that could be redone. The list holds one state more
            // than the history's limit: with a limit of 3, a fifth state pushes out the oldest and
            // m_pos goes back from 4 to 3.
            m_expected.erase(m_expected.begin() + m_pos + 1, m_expected.end());
            m_expected.push_back(now);
            ++m_pos;
            if (int(m_expected.size()) > h.limit() + 1) {
                m_expected.pop_front();
                --m_pos;
            }
        }
        m_lastWasSettingsStep = settingsOnly;
    } else {
        // A step without effect ends the run of typing, so the next settings change is expected as
        // a new step.
        m_lastWasSettingsStep = false;
    }
    // Steps that change derived fields alone are the other rules' concern:
    // here the state they leave counts as the one after them.
    if (!m_options.markRules && op.kind != Kind::Undo && op.kind != Kind::Redo && h.redoCount() == 0)
        while (h.undoCount() > m_pos && h.undoCount() <= h.limit()) {
            // Adds copies of the current state until m_pos reaches the history's count. Only extra
            // steps are accepted this way; a history that holds too few still fails the comparison
            // below.
            m_expected.erase(m_expected.begin() + m_pos + 1, m_expected.end());
            m_expected.push_back(now);
            ++m_pos;
        }
    if (h.undoCount() != m_pos || h.redoCount() != int(m_expected.size()) - 1 - m_pos)
        return fail("history", QStringLiteral("the history holds %1 steps back and %2 forward where %3 and %4 were made "
                                              "(before the step: %5 back)")
                                   .arg(h.undoCount())
                                   .arg(h.redoCount())
                                   .arg(m_pos)
                                   .arg(int(m_expected.size()) - 1 - m_pos)
                                   .arg(undoBefore));
    if (const QStringList faults = maskFaults(w()); !faults.isEmpty())
        return fail("masks", faults.join(QStringLiteral("\n    ")));
    if (const QStringList faults = gridFaults(w()); !faults.isEmpty())
        return fail("grids", faults.join(QStringLiteral("\n    ")));
    if (!m_transferFault.isEmpty())
        return fail("transfer", m_transferFault);
    if (m_options.markRules) {
        // The base state is moved before the mark is judged, so the window must be unmarked right
        // after a transfer. Undoing back to that state later must clear the mark too.
        if (isTransfer(op.kind))
            m_unmodified = now;
        if (w().isModified() != (now != m_unmodified))
            return fail("marks", w().isModified() ? QStringLiteral("marked modified while holding the saved state")
                                                  : QStringLiteral("not marked modified though changed"));
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- the editor

WalkEditor::WalkEditor(int modelSize) : model(modelSize)
{
    // The window takes over the configuration, and later access goes through the window. The
    // backups and the panel's volume are set to folders of this object, so a walk works with its
    // own files.
    std::unique_ptr<Configuration> c = newConfiguration(model, Language::UA);
    window = new EditorWindow(std::move(c), dialogs, progress, volumes);
    window->VersionFirmware(model);
    window->resize(1000, 700);
    window->show();
    window->toolbar().setBackupFolder(backups.path());
    volumes.add(drive.path());
    // The panel holds a new configuration of the model.
    std::unique_ptr<Configuration> panel = newConfiguration(model, Language::UA);
    // Written before the first step, so that reading from the panel finds a document even when
    // nothing has been written to it yet.
    QFile f(drive.filePath(QStringLiteral("CONFIG.XML")));
    if (f.open(QIODevice::WriteOnly))
        f.write(exportDocument(*panel));
    settle();
}

// The window is deleted in the body, before the members handed to it, such as dialogs and volumes,
// are destroyed. allowDiscard() comes first because a walk often ends with unsaved changes.
WalkEditor::~WalkEditor()
{
    if (window)
        window->allowDiscard();
    delete window.data();
}

// The second pass takes up events that became ready only while the first was running.
void WalkEditor::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Moves the current record of the menu table; the page changes as a result of that, not by a
// click.
void WalkEditor::section(int id)
{
    c().mtMenu.locateId(id);
}

// Sends a left-button release to the page shown, without a press before it. sendEvent() delivers
// it directly, so its handlers have run when this returns, while anything they post waits for
// settle().
void WalkEditor::release()
{
    QWidget *page = window->pageArea()->currentWidget();
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(1, 1), page->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &e);
}

// ---------------------------------------------------------------- states and checks

namespace {

// Summary texts, which the sections rebuild from the other fields, the
// ticks of an open action panel and the values derived from others (Type C
// marks, FILTOUTS, the day/night entry's copy of the times): no part of
// what a step holds.
bool isShown(const char *field)
{
    // Fields are matched by name, whatever table they are in. A new field rebuilt from others has
    // to be listed here, or check() takes its refresh for a change that needs an undo step.
    static const QStringList shown = {"ZNEINFO",    "OUTSINFO",  "CHECKOUTS",  "DEVINFO",  "USERINFO",
                                      "SCENARINFO", "STAGEINFO", "CANINFO",    "GENRUNINFO", "CHECKZONEC",
                                      "FILTOUTS",   "DAYHOUR",   "DAYMINUTE",  "NIGHTHOUR", "NIGHTMINUTE"};
    return shown.contains(QLatin1String(field));
}

// Copies a table's records with the fields named by isShown() blanked, so that == on the copies
// ignores them. The table itself is untouched.
template <class R>
std::vector<R> withoutShown(const Table<R> &t)
{
    // Gathered once for each record type. The pointers are kept between calls, so the list that
    // fieldsOf() gives has to stay in place.
    static const std::vector<const FieldDef<R> *> fields = [] {
        std::vector<const FieldDef<R> *> out;
        for (const auto &f : fieldsOf<R>())
            if (isShown(f.name))
                out.push_back(&f);
        return out;
    }();
    std::vector<R> out = t.records();
    for (R &r : out)
        for (const FieldDef<R> *f : fields)
            f->set(r, f->kind == FieldKind::Bool ? QVariant(false) : QVariant(QString()));
    return out;
}

// Writes a record as NAME=value pairs. The blanked fields are printed too, with their blank values
// on both sides.
template <class R>
QString recordText(const R &r)
{
    QStringList fields;
    for (const auto &f : fieldsOf<R>())
        fields << QString::fromLatin1(f.name) + QLatin1Char('=') + f.get(r).toString();
    return fields.join(QLatin1Char(' '));
}

// Describes the first record that differs and returns true, or leaves out alone and returns false.
// Lists of different length differ at the first surplus record: with three wanted and two equal
// ones found, index 2 is reported as found none.
template <class R>
bool differ(QString &out, const char *name, const std::vector<R> &want, const std::vector<R> &have)
{
    if (want == have)
        return false;
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        if (i < want.size() && i < have.size() && want[i] == have[i])
            continue;
        out = QStringLiteral("%1[%2] expected %3\n    found %4")
                  .arg(QString::fromLatin1(name))
                  .arg(i)
                  .arg(i < want.size() ? recordText(want[i]) : QStringLiteral("none"),
                       i < have.size() ? recordText(have[i]) : QStringLiteral("none"));
        return true;
    }
    return false;
}

// Id 1 gives 1 and id 9 gives 256. Ids outside 1 to 32 give 0, so they neither match nor set
// anything in a mask. The shift is unsigned because id 32 reaches the sign bit.
int bitOf(int n)
{
    return n >= 1 && n <= 32 ? int(1u << (n - 1)) : 0;
}

} // namespace

// Copies what an undo step is expected to bring back. Which record is current is not copied, so
// moving through a table is no change.
State stateOf(const Configuration &c)
{
    State s;
    s.zones = withoutShown(c.mtZone);
    s.outputs = withoutShown(c.mtOuts);
    s.devices = withoutShown(c.mtDevice);
    s.users = withoutShown(c.mtUsers);
    s.scenarios = withoutShown(c.mtScenario);
    s.stages = withoutShown(c.mtStage);
    s.channels = withoutShown(c.mtComm);
    s.genRun = withoutShown(c.mtGenRun);
    s.cidCodes = withoutShown(c.mtCIDCodes);
    s.settings = c.settings;
    for (size_t i = 0; i < s.serials.size(); ++i)
        s.serials[i] = c.rememberedSerials[i].str();
    s.startMethodCount = c.startMethodCount;
    return s;
}

// Reports the first difference only: tables, then remembered serials, the start-method count and
// the settings. An empty text means none was found.
QString difference(const State &want, const State &have)
{
    QString out;
    if (differ(out, "mtZone", want.zones, have.zones) || differ(out, "mtOuts", want.outputs, have.outputs)
        || differ(out, "mtDevice", want.devices, have.devices) || differ(out, "mtUsers", want.users, have.users)
        || differ(out, "mtScenario", want.scenarios, have.scenarios)
        || differ(out, "mtStage", want.stages, have.stages) || differ(out, "mtComm", want.channels, have.channels)
        || differ(out, "mtGenRun", want.genRun, have.genRun)
        || differ(out, "mtCIDCodes", want.cidCodes, have.cidCodes))
        return out;
    for (size_t i = 0; i < want.serials.size(); ++i)
        if (want.serials[i] != have.serials[i])
            return QStringLiteral("remembered serial of slot %1: expected %2, found %3")
                .arg(i + 1)
                .arg(want.serials[i], have.serials[i]);
    if (want.startMethodCount != have.startMethodCount)
        return QStringLiteral("start-method count: expected %1, found %2")
            .arg(want.startMethodCount)
            .arg(have.startMethodCount);
    if (!(want.settings == have.settings)) {
        // The settings are placed in two otherwise equal configurations and dumped as text, so the
        // first pair of lines that differ belongs to the settings.
        Configuration a(4, Language::UA), b(4, Language::UA);
        a.settings = want.settings;
        b.settings = have.settings;
        const QStringList da = dumpConfiguration(a), db = dumpConfiguration(b);
        for (int k = 0; k < da.size(); ++k)
            if (da[k] != db.value(k))
                return QStringLiteral("settings expected %1\n    found %2").arg(da[k], db.value(k));
    }
    return {};
}

// Works out each mask and count anew from the records it is derived from and lists every mismatch.
// An empty list means they agree, and nothing is corrected here.
QStringList maskFaults(EditorWindow &w)
{
    const Configuration &c = w.configuration();
    QStringList out;
    const int n = c.modelSize();
    // Zones: outputs that take them, start methods that name them, Type B
    // zones that name them as adjacent.
    for (const Zone &z : c.mtZone) {
        if (z.ID < 1 || z.ID > n)
            continue;
        // Each output taking the zone sets its own bit: when outputs 2 and 9 both take zone 3,
        // BUSYOUT must be 2 + 256 = 258.
        int busyOut = 0;
        for (const Output &o : c.mtOuts)
            if (o.ADDEDZONE & bitOf(z.ID))
                busyOut |= bitOf(o.ID);
        int busyScenario = 0;
        // Scenario slots that are not VISIBLE may still hold zones from earlier use, so they are
        // left out.
        for (const Scenario &s : c.mtScenario)
            if (s.VISIBLE && (s.NUMZONES & bitOf(z.ID)))
                busyScenario |= bitOf(s.ID);
        int busyZone = 0;
        // CONZONE counts from 0 and ID from 1, so CONZONE 2 names zone 3. A zone that names itself
        // is not counted as making itself busy.
        for (const Zone &y : c.mtZone)
            if (y.IDTYPEZONE == 1 && y.IDVER == 2 && y.CONZONE + 1 != y.ID && y.CONZONE + 1 == z.ID)
                busyZone |= bitOf(y.ID);
        if (z.BUSYOUT != busyOut)
            out << QStringLiteral("zone %1: BUSYOUT %2, its outputs %3").arg(z.ID).arg(z.BUSYOUT).arg(busyOut);
        if (z.BUSYSCENARIO != busyScenario)
            out << QStringLiteral("zone %1: BUSYSCENARIO %2, its scenarios %3")
                       .arg(z.ID)
                       .arg(z.BUSYSCENARIO)
                       .arg(busyScenario);
        if (z.BUSYZONE != busyZone)
            out << QStringLiteral("zone %1: BUSYZONE %2, the Type B zones naming it %3")
                       .arg(z.ID)
                       .arg(z.BUSYZONE)
                       .arg(busyZone);
    }
    int on = 0;
    for (const Scenario &s : c.mtScenario)
        on += s.CHECK ? 1 : 0;
    if (c.startMethodCount != on)
        out << QStringLiteral("start-method count %1, start methods on %2").arg(c.startMethodCount).arg(on);
    // Outputs: CHECKOUTS mirrors the action shown, unless its panel is open.
    ScenarioLogic &s = w.scenariosPage()->logic();
    if (!s.state().action.open) {
        const auto &t = c.mtStage;
        // Without a current action in view the mask is 0, and then no output may be ticked.
        const int mask = t.hasCurrent() && t.inView(t.currentIndex()) ? t.current().NUMOUTS : 0;
        for (const Output &o : c.mtOuts) {
            // NUMOUTS uses the bit of the id itself, unlike the masks above, which use id - 1:
            // output 9 is bit 9, value 512. The limits keep the shift within 32 bits.
            const bool used = o.ID > 0 && o.ID < 32 && (quint32(mask) & (1u << o.ID));
            if (o.CHECKOUTS != used)
                out << QStringLiteral("output %1: CHECKOUTS %2, the action shown %3")
                           .arg(o.ID)
                           .arg(o.CHECKOUTS)
                           .arg(used ? QStringLiteral("switches it") : QStringLiteral("does not switch it"));
        }
    }
    return out;
}

// Checks that the scenario logic, the stage table's view and the grid widget agree on which
// actions are shown, and that the module view shows the slots in use.
QStringList gridFaults(EditorWindow &w)
{
    const Configuration &c = w.configuration();
    QStringList out;
    const auto &sc = c.mtScenario;
    // Becomes 0 when no start method is current or the current one is filtered out of view, and
    // the logic has to report 0 as well.
    const int scenario = sc.hasCurrent() && sc.inView(sc.currentIndex()) ? sc.current().ID : 0;
    const ScenarioLogic &logic = w.scenariosPage()->logic();
    if (logic.state().currentScenario != scenario)
        out << QStringLiteral("the actions belong to scenario %1, the current start method to scenario %2")
                   .arg(logic.state().currentScenario)
                   .arg(scenario);
    std::vector<int> want;
    for (int i = 0; i < c.mtStage.size(); ++i)
        if (c.mtStage.at(i).VISIBLE && c.mtStage.at(i).IDSCENARIO == scenario)
            want.push_back(i);
    // Compares record indexes in order, so the right actions in another order are a fault too.
    if (c.mtStage.viewIndexes() != want) {
        QStringList shown;
        for (int i : c.mtStage.viewIndexes())
            shown << QStringLiteral("%1/%2").arg(c.mtStage.at(i).IDSCENARIO).arg(c.mtStage.at(i).ID);
        out << QStringLiteral("the actions grid shows %1 (scenario/action) for scenario %2")
                   .arg(shown.join(QLatin1Char(' ')))
                   .arg(scenario);
    }
    // The view may be right while the widget has not followed it, so the rows of the grid's own
    // model are counted separately.
    if (w.scenariosPage()->actionGrid()->model()->rowCount() != int(want.size()))
        out << QStringLiteral("the actions grid has %1 rows for %2 actions")
                   .arg(w.scenariosPage()->actionGrid()->model()->rowCount())
                   .arg(want.size());
    // Modules and users show their slots in use; channels theirs.
    for (int i = 0; i < c.mtDevice.size(); ++i)
        if (c.mtDevice.inView(i) != c.mtDevice.at(i).VISIBLE)
            out << QStringLiteral("module slot %1 %2 shown").arg(c.mtDevice.at(i).ID).arg(
                       c.mtDevice.inView(i) ? QString() : QStringLiteral("not"));
    return out;
}

// ---------------------------------------------------------------- walks

std::vector<Op> generate(quint64 seed, int length, bool markRules)
{
    // The same seed, length and markRules give the same walk. Changing a weight or the order of
    // the kinds changes the walk that a seed stands for.
    QRandomGenerator64 rng(seed);
    std::vector<Op> ops;
    // Weights: edits often, undo and redo often, transfers now and then.
    std::vector<Kind> bag;
    // A kind is put in as many times as it weighs, and one even draw from the bag then does the
    // weighting. Without the mark rules the bag holds 82 entries, 10 of them Undo.
    const auto put = [&](Kind k, int w) { bag.insert(bag.end(), size_t(w), k); };
    put(Kind::Nav, 3);
    put(Kind::Undo, 10);
    put(Kind::Redo, 6);
    for (Kind k : {Kind::ZoneEdit, Kind::ZoneToggle, Kind::OutputEdit, Kind::OutputToggle, Kind::ModuleAdd,
                   Kind::ModuleSerial, Kind::ModuleToggle, Kind::UserAdd, Kind::UserEdit, Kind::UserToggle,
                   Kind::ScenarioAdd, Kind::ScenarioToggle, Kind::ScenarioZones, Kind::ActionAdd, Kind::ActionEdit,
                   Kind::CommType, Kind::ChannelAdd, Kind::TestInterval, Kind::CidCode, Kind::MainsFault,
                   Kind::FireDelay, Kind::GroundControl, Kind::SettingsWheel, Kind::OpenCancel, Kind::ScenarioSelect, Kind::ActionSelect})
        put(k, 2);
    for (Kind k : {Kind::ModuleDelete, Kind::UserDelete, Kind::ScenarioDelete, Kind::ActionDelete,
                   Kind::ChannelDelete, Kind::ChannelPriority, Kind::Save, Kind::SaveReopen, Kind::PanelWrite,
                   Kind::PanelRead, Kind::FactoryReset})
        put(k, 1);
    if (markRules)
        put(Kind::OutputTypeCTickCancel, 2);
    for (int i = 0; i < length; ++i) {
        Op op;
        op.kind = bag[size_t(rng.bounded(quint64(bag.size())))];
        op.a = int(rng.bounded(64u));
        op.b = int(rng.bounded(1u << 16));
        op.c = int(rng.bounded(1u << 16));
        // For these kinds op.a is a section number, so the wider value drawn above is replaced by
        // one from 1 to 7.
        if (op.kind == Kind::Nav || op.kind == Kind::OpenCancel || op.kind == Kind::FactoryReset)
            op.a = 1 + int(rng.bounded(7u));
        ops.push_back(op);
    }
    return ops;
}

// Builds a new editor for each call, so runs do not affect one another, and stops at the first
// failing step.
Failure run(int model, const std::vector<Op> &ops, const Options &options, QStringList *log)
{
    Runner r(model, options);
    for (int i = 0; i < int(ops.size()); ++i)
        if (Failure f = r.step(ops[size_t(i)], i, log); f.failed)
            return f;
    return {};
}

// Cuts a failing walk down by trying shorter ones, each replayed from the start in a new editor.
// The model and options have to be those of the run that gave the failure. The result is a walk
// from which no single step can be dropped, not necessarily the shortest there is.
std::vector<Op> shrink(int model, std::vector<Op> ops, const Options &options, const Failure &failure)
{
    // Only the name of the check has to match; the step and the message may change as the walk
    // gets shorter.
    const auto fails = [&](const std::vector<Op> &w) {
        const Failure f = run(model, w, options);
        return f.failed && f.check == failure.check;
    };
    if (failure.step >= 0 && failure.step < int(ops.size()))
        ops.resize(size_t(failure.step) + 1);
    // Drop chunks, halving their size, then single steps, until none can go.
    for (size_t chunk = std::max<size_t>(ops.size() / 2, 1);; chunk = std::max<size_t>(chunk / 2, 1)) {
        // With eight steps the chunks are 4, 2 and then 1. Passes of single steps are repeated
        // until one drops nothing, since removing a step can make an earlier one needless.
        bool dropped = false;
        for (size_t at = 0; at < ops.size();) {
            std::vector<Op> fewer = ops;
            fewer.erase(fewer.begin() + std::ptrdiff_t(at),
                        fewer.begin() + std::ptrdiff_t(std::min(at + chunk, fewer.size())));
            // After a drop the position stays, because the following steps have moved up to it. A
            // walk is not tried empty, so at least one step remains.
            if (!fewer.empty() && fails(fewer)) {
                ops = std::move(fewer);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !dropped)
            break;
    }
    // What fails now may fail earlier: cut after the failing step.
    const Failure last = run(model, ops, options);
    if (last.failed && last.step >= 0 && last.step + 1 < int(ops.size()))
        ops.resize(size_t(last.step) + 1);
    return ops;
}

// Shows only the operands worth knowing for each kind. The choices are raw numbers, not rows; the
// serial and the action kind are worked out as in editModule() and editAction() and have to change
// together with them.
QString describe(const Op &op)
{
    const QString name = QString::fromLatin1(kindNames[size_t(op.kind)]);
    switch (op.kind) {
    case Kind::Nav: case Kind::OpenCancel: case Kind::FactoryReset:
        return QStringLiteral("%1 (section %2)").arg(name).arg(op.a);
    case Kind::Undo: case Kind::Redo: case Kind::ModuleAdd: case Kind::ModuleDelete: case Kind::UserAdd:
    case Kind::UserDelete: case Kind::ScenarioAdd: case Kind::ScenarioDelete: case Kind::ActionAdd:
    case Kind::ActionDelete: case Kind::ChannelAdd: case Kind::ChannelDelete: case Kind::ChannelPriority:
    case Kind::Save: case Kind::SaveReopen: case Kind::PanelWrite: case Kind::PanelRead:
        return name;
    case Kind::ModuleSerial:
        return QStringLiteral("%1 (choice %2, %3)").arg(name).arg(op.a).arg(serials[op.b % serials.size()]);
    case Kind::ActionEdit:
        return QStringLiteral("%1 (choice %2, kind %3, output choice %4)").arg(name).arg(op.a).arg(op.b % 5).arg(op.c);
    default:
        return QStringLiteral("%1 (choices %2, %3, %4)").arg(name).arg(op.a).arg(op.b).arg(op.c);
    }
}

// Numbers the steps from 1, as the log in step() does. The log also lists the section changes made
// on the way, under the number of the step that needed them.
QString describeWalk(const std::vector<Op> &ops)
{
    QStringList lines;
    for (size_t i = 0; i < ops.size(); ++i)
        lines << QStringLiteral("  %1. %2").arg(i + 1).arg(describe(ops[i]));
    return lines.join(QLatin1Char('\n'));
}

} // namespace olvec::test::walk
