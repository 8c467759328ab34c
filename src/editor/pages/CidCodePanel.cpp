/*
 * Builds the small form for one event code and ties it to the CommLogic it is given. Edits of the
 * code and both buttons go to the section, and render() writes the section's code state back into
 * the two fields.
 */
#include "CidCodePanel.h"

#include "PanelControls.h"
#include "editor/widgets/FilteredLineEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

CidCodePanel::CidCodePanel(CommLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("pnlCidDetail"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_code = new FilteredLineEdit(this);
    m_code->setObjectName(QStringLiteral("edCidCode"));
    m_code->setMaxLength(CommLogic::codeLength);
    m_code->setKeyFilter(
        [this](const keys::EditText &f, QChar k) { return m_logic.CheckDigit(f, k, CommLogic::codeLength); });
    form->addRow(new QLabel(QStringLiteral("Код"), this), m_code);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edCidName"));
    // Disabled once and not touched by render(), so the name stays a mere display.
    m_name->setEnabled(false);
    form->addRow(new QLabel(QStringLiteral("Назва"), this), m_name);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn2"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // textEdited reports the user's edits and not setText(), so filling the field from code does
    // not look like typing to the section.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edCidCodeChange(t); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.BitBtn2Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.BitBtn1Click(); });
}

void CidCodePanel::render(const CommState::Code &s)
{
    // Both values come from the section's state, so an edit the section did not take over does not
    // stay authoritative here.
    panel::setText(m_code, s.code);
    panel::setText(m_name, s.name);
}

} // namespace olvec
