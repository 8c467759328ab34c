#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace olvec {

class ModuleLogic;
struct ModulePanelState;

// The row detail panel of the module grid: shows the module section's
// panel state and hands every user event to the section.
class ModuleDetailPanel : public QWidget {
    Q_OBJECT
public:
    ModuleDetailPanel(ModuleLogic &logic, QWidget *parent = nullptr);

    // Room for every control the panel may show: the grid sizes the detail
    // row once, when it opens, before the section decides what is shown.
    QSize sizeHint() const override;

    void render(const ModulePanelState &s);
    // Puts the cursor into the serial number edit.
    void focusSerial();

private:
    QSize m_fullHint;
    ModuleLogic &m_logic;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_serial = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
