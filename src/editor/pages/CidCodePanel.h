#pragma once

#include "editor/logic/CommLogic.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace olvec {

class FilteredLineEdit;

// The row detail panel of the Contact-ID code grid: the code (digits) and
// the event's name (never editable), OK and Cancel.
class CidCodePanel : public QWidget {
    Q_OBJECT
public:
    explicit CidCodePanel(CommLogic &logic, QWidget *parent = nullptr);

    void render(const CommState::Code &s);

private:
    CommLogic &m_logic;
    FilteredLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
