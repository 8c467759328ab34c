#pragma once

#include <QWidget>

#include <memory>

class QPushButton;

namespace olvec {

class ActionDetailPanel;
class Configuration;
class Dialogs;
class RecordGrid;
class ScenarioDetailPanel;
class ScenarioLogic;

// Scenarios: the start methods grouped by scenario with their "On" column
// and detail panel, the actions of the current scenario with theirs, and
// the buttons that add and delete scenarios and actions. The page shows
// the section logic's state and forwards the user's events to it.
class ScenariosPage : public QWidget {
    Q_OBJECT
public:
    ScenariosPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~ScenariosPage() override;

    RecordGrid *scenarioGrid() const { return m_scenarios; }
    RecordGrid *actionGrid() const { return m_actions; }
    ScenarioDetailPanel *scenarioPanel() const { return m_scenarioPanel; }
    ActionDetailPanel *actionPanel() const { return m_actionPanel; }
    QPushButton *addScenarioButton() const { return m_addScenario; }
    QPushButton *deleteScenarioButton() const { return m_delScenario; }
    QPushButton *addActionButton() const { return m_addAction; }
    QPushButton *deleteActionButton() const { return m_delAction; }
    ScenarioLogic &logic() { return *m_logic; }

    // Navigation: both detail panels close on entering the section...
    void closePanels();
    // ...and the current start method is loaded.
    void scenarioReaction();
    // After a document was read.
    void reload();

private:
    void render();
    void renderOnce();
    void watchCollapse(RecordGrid *grid, bool scenarioGrid);

    Configuration &m_c;
    std::unique_ptr<ScenarioLogic> m_logic;
    RecordGrid *m_scenarios = nullptr;
    RecordGrid *m_actions = nullptr;
    ScenarioDetailPanel *m_scenarioPanel = nullptr;
    ActionDetailPanel *m_actionPanel = nullptr;
    QPushButton *m_addScenario = nullptr;
    QPushButton *m_delScenario = nullptr;
    QPushButton *m_addAction = nullptr;
    QPushButton *m_delAction = nullptr;
    bool m_rendering = false;
    bool m_renderAgain = false;
};

} // namespace olvec
