#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace olvec {

class ScenarioLogic;
struct ScenarioPanelState;

// Row detail panel of a start method: the scenario's name, the row's start
// condition (shown, never editable) and the zone boxes 1 to 16, of which
// the model's zones are shown. Shows the logic's state and forwards the
// user's changes to it.
class ScenarioDetailPanel : public QWidget {
    Q_OBJECT
public:
    ScenarioDetailPanel(ScenarioLogic &logic, QWidget *parent = nullptr);

    void render(const ScenarioPanelState &s);

    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *conditionList() const { return m_condition; }
    QGroupBox *zoneGroup() const { return m_zones; }
    QCheckBox *zoneBox(int zone) const { return m_boxes[size_t(zone - 1)]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    ScenarioLogic &m_logic;
    QLineEdit *m_name = nullptr;
    QComboBox *m_condition = nullptr;
    QGroupBox *m_zones = nullptr;
    std::array<QCheckBox *, 16> m_boxes{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
