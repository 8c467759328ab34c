#pragma once

#include "model/Language.h"

#include <QWidget>

#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace olvec {

class ZoneLogic;
struct ZonePanelState;

// The row detail panel of the zones grid: shows the zone section's panel
// state and hands every user event to the section.
class ZoneDetailPanel : public QWidget {
    Q_OBJECT
public:
    // The adjacent-zone group gets the section's items, one per zone of the
    // model; list items come in `lang`, captions are the built-in ones.
    ZoneDetailPanel(ZoneLogic &logic, Language lang, QWidget *parent = nullptr);

    // Room for every control the panel may show: the grid sizes the detail
    // row once, when it opens, before the section decides what is shown.
    QSize sizeHint() const override;

    void render(const ZonePanelState &s);

private:
    QSize m_fullHint;
    ZoneLogic &m_logic;
    QLineEdit *m_name = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_verLabel = nullptr;
    QComboBox *m_ver = nullptr;
    QLabel *m_timeLabel = nullptr;
    QSpinBox *m_time = nullptr;
    QLabel *m_inputLabel = nullptr;
    QComboBox *m_input = nullptr;
    QGroupBox *m_adjacentBox = nullptr;
    QButtonGroup *m_adjacent = nullptr;
    std::vector<QRadioButton *> m_adjacentItems;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
