#pragma once

#include "editor/logic/UserLogic.h"
#include "model/Language.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace olvec {

class FilteredLineEdit;

// The row detail panel of the users grid: shows the user section's panel
// state and hands every user event to the section.
class UserDetailPanel : public QWidget {
    Q_OBJECT
public:
    UserDetailPanel(UserLogic &logic, Language lang, QWidget *parent = nullptr);

    void render(const UserState::Panel &s);
    // Puts the cursor into the field that a refused OK names.
    void focusField(UserField f);

private:
    UserLogic &m_logic;
    QLineEdit *m_name = nullptr;
    QComboBox *m_security = nullptr;
    FilteredLineEdit *m_password = nullptr;
    QCheckBox *m_sms = nullptr;
    QGroupBox *m_smsFrame = nullptr;
    FilteredLineEdit *m_phone = nullptr;
    QGroupBox *m_levelFrame = nullptr;
    QCheckBox *m_high = nullptr;
    QCheckBox *m_middle = nullptr;
    QCheckBox *m_low = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
