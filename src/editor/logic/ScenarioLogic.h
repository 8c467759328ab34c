#pragma once

#include "model/Codes.h"
#include "model/FieldLimits.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace olvec {

class Configuration;
class Dialogs;
struct Scenario;
struct Stage;
struct Zone;

// Columns of the scenarios grid that a click can land on.
enum class ScenarioColumn { Name, Summary, Check };
// Columns of the action's output list.
enum class ActionOutputColumn { Name, Device, Selection };
// Where a refused check sends the cursor.
enum class ScenarioFocus { None, OutputList };

// The start-method detail panel (name, condition, zones).
struct ScenarioPanelState {
    bool active = false;          // the grid offers the panel: some scenario exists
    bool open = false;
    QString edNameScenario;
    int cbActionScenario = 0;     // the row's condition; shown never, never editable
    bool nameEnabled = false;
    bool zoneGroupVisible = false;
    bool zoneGroupEnabled = false;
    bool okEnabled = false;       // OK and Cancel
    int zoneCount = 0;            // boxes 1..zoneCount exist (the model size)
    std::array<bool, 16> zoneChecked{};
    std::array<bool, 16> zoneEnabled{};
};

// The action detail panel (kind, delay, output list).
struct ActionPanelState {
    bool active = false;          // the grid offers the panel: the scenario has actions
    bool open = false;
    int cbActStage = 0;
    QString edTimeDelay = QStringLiteral("1");
    bool delayVisible = true;     // label, edit and arrows of the delay
    bool outputsVisible = false;  // the output list
};

struct ScenarioButtons {
    bool btnAddRecScenario = true;
    bool btnDelRecScenario = false;
    bool btnAddRecStage = false;
    bool btnDelRecStage = false;
};

struct ScenarioState {
    ScenarioPanelState scenario;
    ActionPanelState action;
    ScenarioButtons buttons;
    bool checkColumnAsBoxes = false; // the "On" column is drawn as check boxes
    int currentScenario = 0;         // scenario whose actions are shown; 0 none
};

// Rows of the scenarios grid: the start methods of the scenarios in use,
// grouped under their scenario.
struct ScenarioGridRow {
    int recNo = 0;                   // position in the table's view
    int condition = 0;
    QString name;                    // NAME
    QString summary;                 // SCENARINFO
    bool on = false;                 // CHECK
    bool current = false;
};
struct ScenarioGridGroup {
    int scenario = 0;
    QString name;                    // SNAME
    std::vector<ScenarioGridRow> rows;
};

struct ActionGridRow {
    int recNo = 0;
    int id = 0;
    QString name;
    QString summary;
    bool current = false;
};

// The outputs an action may switch (scenario outputs that are on), grouped
// by the module carrying them (0: the panel).
struct ActionOutputRow {
    int outputId = 0;
    QString name;                    // NAME, the label used in summaries
    QString outputName;              // NAMEOUTS
    bool selected = false;           // CHECKOUTS
};
struct ActionOutputGroup {
    int module = 0;                  // IDDEV
    QString moduleName;              // NAMEDEV of its first output
    std::vector<ActionOutputRow> rows;
};

// The scenario section without widgets: the start methods of mtScenario
// with the limit of enabled start methods and the zones' BUSYSCENARIO
// marks, and the actions of mtStage with the outputs' CHECKOUTS marks.
// One method per handler of the page; the page shows state() and forwards
// its events.
class ScenarioLogic {
public:
    static constexpr int scenarioCount = capacity::scenarios;
    static constexpr int actionsPerScenario = capacity::actionsPerScenario;
    static constexpr int maxStartMethods = capacity::startMethodsOn;
    static constexpr int nameLength = limits::nameLength;
    static constexpr int delayLength = limits::actionDelayLength;
    static constexpr int delayMin = limits::actionDelay.min;
    static constexpr int delayMax = limits::actionDelay.max;

    // Binds the reactions to the tables; call reload() once they are filled.
    ScenarioLogic(Configuration &c, Dialogs &dialogs);
    ~ScenarioLogic();
    ScenarioLogic(const ScenarioLogic &) = delete;
    ScenarioLogic &operator=(const ScenarioLogic &) = delete;

    const ScenarioState &state() const { return m_state; }
    std::function<void()> changed;
    std::function<void(ScenarioFocus)> focusRequested;
    ScenarioFocus lastFocus() const { return m_focus; }

    // ---- what the grids and lists show ----
    std::vector<ScenarioGridGroup> scenarioGrid() const;
    std::vector<ActionGridRow> actionGrid() const;
    std::vector<ActionOutputGroup> actionOutputs() const;
    QStringList conditionItems() const;
    QStringList actionKindItems() const;

    // The section is entered from the menu: both panels close, the current
    // scenario is shown.
    void enterSection();
    // Closes both detail panels (the navigation does so on entering).
    void closePanels();
    // After an import or factory reset: buttons, panels, the actions view,
    // the enabled start-method count and the zones' BUSYSCENARIO marks
    // follow what the tables now hold.
    void reload();

    // ---- scenarios grid and panel ----
    void mtScenarioAfterScroll();
    // A click on the row at view position `recNo`; the "On" column switches
    // the start method.
    void DBGridEh10CellClick(int recNo, ScenarioColumn column);
    void DBGridEh10RowDetailPanelShow();
    void DBGridEh10RowDetailPanelHide();
    void edNameScenarioChange(const QString &text);
    void cbNumZoneClick(int zone, bool checked);
    void btnScenarioWriteOKClick();
    void btnScenarioWriteCancelClick();
    void btnAddRecScenarioClick();
    void btnDelRecScenarioClick();

    // ---- actions grid and panel ----
    void mtStageAfterScroll();
    void DBGridEh13CellClick(int recNo);
    void DBGridEh13RowDetailPanelShow();
    void DBGridEh13RowDetailPanelHide();
    void cbActStageChange(int kind);
    void edTimeDelayChange(const QString &text);
    void edTimeDelayExit();
    // An arrow step of the delay to `value`; the arrows stop at 1 and 999.
    void upTimeDelayClick(int value);
    void DBGridEh9CellClick(int outputId, ActionOutputColumn column);
    void BitBtn5Click(); // OK
    void BitBtn4Click(); // Cancel
    void btnAddRecStageClick();
    void btnDelRecStageClick();

private:
    int currentScenarioIndex() const;
    int currentStageIndex() const;
    int methodsOn() const;
    int visibleActions(int scenario) const;
    bool outputListed(int outputIndex) const;
    void loadScenarioPanel();
    void applyScenarioEnabled();
    void loadActionPanel();
    void applyActionVisibility();
    void showActionsOf(int scenario);
    void filterActionOutputs();
    void reloadSelection();
    void appendActionBlock(int scenario);
    void updateBusyScenario(int scenario);
    void refreshButtons();
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    ScenarioState m_state;
    ScenarioFocus m_focus = ScenarioFocus::None;
    int m_scenarioListener = 0;
    int m_stageListener = 0;
};

} // namespace olvec
