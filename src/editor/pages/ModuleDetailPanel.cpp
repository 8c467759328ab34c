/*
 * Builds the editor for one module row (name, type, serial number, OK and Cancel) as a plain view
 * of ModuleLogic. Edits and clicks go to the section through textEdited and clicked, signals that
 * Qt does not raise when code sets a text. The way back is render, which copies a ModulePanelState
 * into the controls. No handler here calls render after an event, so the owner of the panel has to
 * do so when the section's state changes.
 */
#include "ModuleDetailPanel.h"

#include "PanelControls.h"
#include "editor/logic/ModuleLogic.h"
#include "model/FieldLimits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace olvec {

namespace {
// Three groups of three digits; a digit place may stay blank.
const QString serialMask = QStringLiteral("000-000-000; ");
} // namespace

ModuleDetailPanel::ModuleDetailPanel(ModuleLogic &logic, QWidget *parent)
    : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("ModuleDetailPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    auto *nameLabel = new QLabel(QStringLiteral("Назва пристрою"), this);
    nameLabel->setObjectName(QStringLiteral("lbNameDev"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edNameDev"));
    m_name->setMaxLength(limits::nameLength);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);

    auto *typeLabel = new QLabel(QStringLiteral("Тип пристрою"), this);
    typeLabel->setObjectName(QStringLiteral("lbTypeDev"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbTypeDev"));
    // The list's own items (index = IDDEVTYPE), spelt without the dash of
    // the type names in the grid's lookup.
    m_type->addItems({QStringLiteral("KAVEN4"), QStringLiteral("KAVEN8")});
    // It shows the stored type; modules do not change type in the editor.
    m_type->setEnabled(false);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);

    auto *serialLabel = new QLabel(QStringLiteral("Серійний номер пристрою"), this);
    serialLabel->setObjectName(QStringLiteral("lbSerialNumMod"));
    m_serial = new QLineEdit(this);
    m_serial->setObjectName(QStringLiteral("medSerialNumMod"));
    // text() drops the blank places while displayText() keeps them. With a single 5 typed into the
    // second place, text() gives "5--" and displayText() gives " 5 -   -   ".
    m_serial->setInputMask(serialMask);
    grid->addWidget(serialLabel, 2, 0);
    grid->addWidget(m_serial, 2, 1);

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnDevWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnDevWriteCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edNameDevChange(t); });
    // The shown text keeps the blank places, so that a digit stays at its
    // place in the mask.
    connect(m_serial, &QLineEdit::textEdited, this, [this] { m_logic.medSerialNumModChange(m_serial->displayText()); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnDevWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnDevWriteCancelClick(); });

    // Taken once the layout holds all the controls and before the first render; sizeHint never
    // goes below it.
    m_fullHint = layout()->sizeHint();
    render(logic.state());
}

QSize ModuleDetailPanel::sizeHint() const
{
    // The larger width and the larger height are taken separately: 300x120 against 280x140 gives
    // 300x140.
    return m_fullHint.expandedTo(QWidget::sizeHint());
}

void ModuleDetailPanel::render(const ModulePanelState &s)
{
    panel::setText(m_name, s.name);
    // No signal of this combo box is connected, so it can be set without a blocker.
    m_type->setCurrentIndex(s.type);
    // Compared in the masked form that the section is given on an edit. A state that only repeats
    // what was just typed then leaves the edit alone, whereas setText would move the caret to the
    // end.
    if (m_serial->displayText() != s.serial) {
        const QSignalBlocker block(m_serial);
        m_serial->setText(s.serial);
    }

    m_name->setEnabled(s.nameEnabled);
    m_serial->setEnabled(s.serialEnabled);
    m_ok->setEnabled(s.buttonsEnabled);
    m_cancel->setEnabled(s.buttonsEnabled);
}

void ModuleDetailPanel::focusSerial()
{
    m_serial->setFocus(Qt::OtherFocusReason);
}

} // namespace olvec
