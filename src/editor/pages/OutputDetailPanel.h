#pragma once

#include "model/Language.h"

#include <QWidget>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace olvec {

class OutputLogic;
struct OutputPanelState;

// The row detail panel of the outputs grid: shows the output section's
// panel state and hands every user event to the section. It has one zone
// box per zone of the model.
class OutputDetailPanel : public QWidget {
    Q_OBJECT
public:
    OutputDetailPanel(OutputLogic &logic, Language lang, int modelSize, QWidget *parent = nullptr);

    // Room for every control the panel may show: the grid sizes the detail
    // row once, when it opens, before the section decides what is shown.
    QSize sizeHint() const override;

    void render(const OutputPanelState &s);

private:
    QSize m_fullHint;
    OutputLogic &m_logic;
    QLineEdit *m_name = nullptr;
    QGroupBox *m_typeBox = nullptr;
    QButtonGroup *m_type = nullptr;
    std::vector<QRadioButton *> m_typeItems;
    QLabel *m_delayLabel = nullptr;
    QSpinBox *m_delay = nullptr;
    QGroupBox *m_zoneBox = nullptr;
    std::vector<QCheckBox *> m_zones;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
