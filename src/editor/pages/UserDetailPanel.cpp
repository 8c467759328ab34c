/*
 * Builds the form for one user, with the SMS settings in a frame of their own, and connects each
 * control to a handler of the UserLogic. The form makes no decisions: input goes to the logic as
 * it happens, and render() writes the resulting state back into the controls. The logic is held by
 * reference and must outlive the panel. A refused field gets the focus through focusField().
 */
#include "UserDetailPanel.h"

#include "PanelControls.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "model/ModelTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

// The language only picks the entries of the authority list; the captions are fixed texts.
UserDetailPanel::UserDetailPanel(UserLogic &logic, Language lang, QWidget *parent)
    : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("pnlUserDetail"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNameUser"));
    // The limit holds for text set by code as well: QLineEdit cuts a longer name from the state to
    // this length when it is shown.
    m_name->setMaxLength(UserLogic::nameLength);
    form->addRow(new QLabel(QStringLiteral("Назва"), this), m_name);

    m_security = new QComboBox(this);
    m_security->setObjectName(QStringLiteral("cbSecurUser"));
    // The order is part of the contract with the logic: index 0 is the administrator type and 1
    // the user type, both in what cbSecurUserChange() receives and in the security index that
    // render() sets.
    m_security->addItems({texts::adminType(lang), texts::userType(lang)});
    form->addRow(new QLabel(QStringLiteral("Повноваження "), this), m_security);

    // Shown as typed: the technician reads the codes out to the users.
    m_password = new FilteredLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setMaxLength(UserLogic::passwordLength);
    // The logic judges each key together with the field's present edit state, so the rule for
    // codes lives there and not in the widget. The phone field below works the same way with a
    // rule of its own.
    m_password->setKeyFilter([this](const keys::EditText &f, QChar k) { return m_logic.CheckPasswordKey(f, k); });
    form->addRow(new QLabel(QStringLiteral("Код доступу"), this), m_password);

    m_sms = new QCheckBox(QStringLiteral("Використання SMS-оповіщення"), this);
    m_sms->setObjectName(QStringLiteral("cbActiveSMS"));
    // Placed outside the frame, so the check box stays in reach while render() hides the settings
    // under it.
    layout->addWidget(m_sms);

    m_smsFrame = new QGroupBox(QStringLiteral("Налаштування SMS-оповіщень"), this);
    m_smsFrame->setObjectName(QStringLiteral("gbSMS"));
    auto *smsLayout = new QFormLayout(m_smsFrame);
    m_phone = new FilteredLineEdit(m_smsFrame);
    m_phone->setObjectName(QStringLiteral("edNumPhone"));
    m_phone->setMaxLength(UserLogic::phoneLength);
    m_phone->setKeyFilter([this](const keys::EditText &f, QChar k) { return m_logic.CheckPhone(f, k); });
    smsLayout->addRow(new QLabel(QStringLiteral("Телефонний номер"), m_smsFrame), m_phone);
    m_levelFrame = new QGroupBox(QStringLiteral("Рівень інформування"), m_smsFrame);
    m_levelFrame->setObjectName(QStringLiteral("gbLevelInf"));
    auto *levels = new QHBoxLayout(m_levelFrame);
    m_high = new QCheckBox(QStringLiteral("Високий"), m_levelFrame);
    m_high->setObjectName(QStringLiteral("ckbLevelInfHigh"));
    m_middle = new QCheckBox(QStringLiteral("Середній"), m_levelFrame);
    m_middle->setObjectName(QStringLiteral("ckbLevelInfMiddle"));
    m_low = new QCheckBox(QStringLiteral("Низький"), m_levelFrame);
    m_low->setObjectName(QStringLiteral("ckbLevelInfLow"));
    // Three independent check boxes without a button group: the panel itself allows any
    // combination, none included, and leaves it to the logic to judge.
    for (auto *b : {m_high, m_middle, m_low})
        levels->addWidget(b);
    smsLayout->addRow(m_levelFrame);
    // The row keeps its height whether the frame shows or not.
    QSizePolicy keep = m_smsFrame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the changed flag takes effect only when the policy is set
    // back.
    m_smsFrame->setSizePolicy(keep);
    layout->addWidget(m_smsFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnUserWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnUserWriteCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // textEdited, activated and clicked do not fire when code sets a text, index or check mark, so
    // render() cannot come back to the logic as user input. Take care when swapping one for
    // textChanged, currentIndexChanged or toggled, which do. Note that activated also fires when
    // the user picks the entry already chosen.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNameUserChange(t); });
    connect(m_security, &QComboBox::activated, this, [this](int i) { m_logic.cbSecurUserChange(i); });
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edPasswordChange(t); });
    connect(m_sms, &QCheckBox::clicked, this, [this](bool on) { m_logic.cbActiveSMSClick(on); });
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNumPhoneChange(t); });
    connect(m_high, &QCheckBox::clicked, this, [this](bool on) { m_logic.ckbLevelInfHighClick(on); });
    connect(m_middle, &QCheckBox::clicked, this, [this](bool on) { m_logic.ckbLevelInfMiddleClick(on); });
    connect(m_low, &QCheckBox::clicked, this, [this](bool on) { m_logic.ckbLevelInfLowClick(on); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnUserWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnUserWriteCancelClick(); });
}

// Writes the complete state on each call rather than a difference, so a value the logic has
// corrected or put back replaces what the control showed.
void UserDetailPanel::render(const UserState::Panel &s)
{
    panel::setText(m_name, s.name);
    panel::setIndex(m_security, s.security);
    panel::setText(m_password, s.password);
    panel::setChecked(m_sms, s.sms);
    panel::setText(m_phone, s.phone);
    panel::setChecked(m_high, s.levelHigh);
    panel::setChecked(m_middle, s.levelMiddle);
    panel::setChecked(m_low, s.levelLow);

    // The three level boxes are not in the list because a disabled frame disables its children.
    // The list type is spelled out since the pointers have different classes and the compiler
    // could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_password, m_sms, m_phone, m_levelFrame, m_ok,
                                                       m_cancel})
        w->setEnabled(s.fieldsEnabled);
    // The authority list follows a flag of its own, so it can be locked while the other fields
    // stay editable.
    m_security->setEnabled(s.securityEnabled);
    m_smsFrame->setVisible(s.smsFrameShown);
}

// Qt ignores setFocus() on a disabled widget, so the field must have been enabled by render()
// before this is called. A level problem leads to the first of the three boxes, and None leaves
// the focus where it is.
void UserDetailPanel::focusField(UserField f)
{
    switch (f) {
    case UserField::Password: m_password->setFocus(Qt::OtherFocusReason); break;
    case UserField::Phone: m_phone->setFocus(Qt::OtherFocusReason); break;
    case UserField::LevelHigh: m_high->setFocus(Qt::OtherFocusReason); break;
    case UserField::None: break;
    }
}

} // namespace olvec
