#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace olvec {

class ArrowEdit;
class Configuration;
class RecordGrid;
class ScenarioLogic;
struct ActionPanelState;

// Row detail panel of an action: its kind, the delay of a delay action, and
// the list of scenario outputs that are on, from which an output action
// takes its output. Shows the logic's state and forwards the user's changes
// to it.
class ActionDetailPanel : public QWidget {
    Q_OBJECT
public:
    ActionDetailPanel(Configuration &c, ScenarioLogic &logic, QWidget *parent = nullptr);

    void render(const ActionPanelState &s);
    // The logic sends the cursor to the output list after a refusal.
    void focusOutputList();

    QComboBox *kindList() const { return m_kind; }
    QLabel *delayLabel() const { return m_delayLabel; }
    ArrowEdit *delay() const { return m_delay; }
    RecordGrid *outputList() const { return m_outputs; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    Configuration &m_c;
    ScenarioLogic &m_logic;
    QComboBox *m_kind = nullptr;
    QLabel *m_delayLabel = nullptr;
    ArrowEdit *m_delay = nullptr;
    RecordGrid *m_outputs = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
