#pragma once

#include <QWidget>

namespace olvec {

class Configuration;
class RecordGrid;

// Scenarios: the start methods grouped by scenario, and the actions.
class ScenariosPage : public QWidget {
    Q_OBJECT
public:
    explicit ScenariosPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *scenarioGrid() const { return m_scenarios; }
    RecordGrid *actionGrid() const { return m_actions; }
    void closePanels();

private:
    RecordGrid *m_scenarios = nullptr;
    RecordGrid *m_actions = nullptr;
};

} // namespace olvec
