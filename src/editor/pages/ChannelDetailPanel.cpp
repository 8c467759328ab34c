/*
 * Builds the form for one communication channel and ties it to the CommLogic it is given. What the
 * user types or clicks goes straight to that section; render() brings the section's channel state
 * back into the controls and decides which fields are shown and enabled. The panel keeps no
 * channel data of its own beyond what stands in its widgets. The address needs extra care in both
 * directions, because its field text can hold blanks from the input mask, so it is compared and
 * handed on through addressOf().
 */
#include "ChannelDetailPanel.h"

#include "PanelControls.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "editor/widgets/IpAddressEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace olvec {

ChannelDetailPanel::ChannelDetailPanel(CommLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("pnlCannel"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbTypeCan"));
    m_type->addItems({QStringLiteral("GSM"), QStringLiteral("PSTN")});
    m_type->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Тип"), this), 0, 0);
    grid->addWidget(m_type, 0, 1);

    m_ipLabel = new QLabel(QStringLiteral("IP-адреса ПЦС"), this);
    m_ip = new IpAddressEdit(this);
    m_ip->setObjectName(QStringLiteral("edIPAddr"));
    grid->addWidget(m_ipLabel, 1, 0);
    grid->addWidget(m_ip, 1, 1);

    m_portLabel = new QLabel(QStringLiteral("Порт ПЦС"), this);
    m_port = new FilteredLineEdit(this);
    m_port->setObjectName(QStringLiteral("edPortGSM"));
    m_port->setMaxLength(CommLogic::portLength);
    // The filter is asked with the field's text and the key, and gets the same width as
    // setMaxLength(), so both limits have to change together.
    m_port->setKeyFilter(
        [this](const keys::EditText &f, QChar k) { return m_logic.CheckDigit(f, k, CommLogic::portLength); });
    // The row is as tall as the dialling group that takes it for PSTN.
    grid->addWidget(m_portLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_port, 2, 1, Qt::AlignTop);

    m_phoneLabel = new QLabel(QStringLiteral("№ телефону"), this);
    m_phone = new FilteredLineEdit(this);
    m_phone->setObjectName(QStringLiteral("edPhoneNum"));
    m_phone->setMaxLength(CommLogic::phoneLength);
    m_phone->setKeyFilter([this](const keys::EditText &f, QChar k) { return m_logic.CheckPhonePause(f, k); });
    grid->addWidget(m_phoneLabel, 1, 0);
    grid->addWidget(m_phone, 1, 1);

    auto *tone = new QGroupBox(QStringLiteral("Набор"), this);
    tone->setObjectName(QStringLiteral("rgToneSet"));
    m_tone = tone;
    auto *toneLayout = new QHBoxLayout(tone);
    // The radio buttons need one group with ids, because the section speaks of the dialling kind
    // as a number and not as a button.
    m_toneGroup = new QButtonGroup(tone);
    const QString toneNames[] = {QStringLiteral("Тон"), QStringLiteral("Імп")};
    for (int k = 0; k < 2; ++k) {
        auto *b = new QRadioButton(toneNames[k], tone);
        b->setObjectName(QStringLiteral("rgToneSet_%1").arg(k));
        // The id is the index: 0 for the first name, 1 for the second. The same number goes to
        // rgToneSetClick() and comes back as toneSet in render(), so reordering the names would
        // change the meaning of stored values.
        m_toneGroup->addButton(b, k);
        toneLayout->addWidget(b);
    }
    // Spans both columns of row 2, the row that the port label and field use for the other kind of
    // channel.
    grid->addWidget(tone, 2, 0, 1, 2);

    m_sendLine = new QCheckBox(QStringLiteral("Пошук телефонної лінії"), this);
    m_sendLine->setObjectName(QStringLiteral("cbSendLine"));
    grid->addWidget(m_sendLine, 3, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnCanWriteOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCanWriteCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // GPRS and PSTN rows take turns in the same grid rows (a channel is one
    // or the other): keep the panel's height whichever shows, without the
    // other kind's rows standing empty between the fields and OK.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ipLabel, m_ip, m_portLabel, m_port, m_phoneLabel, m_phone,
                                                       m_tone, m_sendLine}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back; the widget's
        // other size rules stay as they were.
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }

    connect(m_ip, &FilteredLineEdit::keyReleased, this, [this] { m_logic.edIPAddrKeyUp(addressOf(m_ip->text())); });
    connect(m_ip, &FilteredLineEdit::exited, this, [this] {
        // The section formats what it last saw; hand it the field first.
        if (addressOf(m_ip->text()) != addressOf(m_logic.state().channel.ipAddress))
            m_logic.edIPAddrKeyUp(addressOf(m_ip->text()));
        m_logic.edIPAddrExit();
    });
    // textEdited is emitted for the user's edits but not for setText(), so the values render()
    // writes do not come back to the section as if they had been typed.
    connect(m_port, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edPortGSMChange(t); });
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.edPhoneNumChange(t); });
    // idClicked and clicked follow the same rule: checking a button from code does not emit them.
    connect(m_toneGroup, &QButtonGroup::idClicked, this, [this](int id) { m_logic.rgToneSetClick(id); });
    connect(m_sendLine, &QCheckBox::clicked, this, [this](bool on) { m_logic.cbSendLineClick(on); });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.btnCanWriteOKClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.btnCanWriteCancelClick(); });
}

// Takes out the blanks of the mask. An untouched field leaves just the three dots and gives an
// empty string, while a partly filled one such as "12 .  .  ." becomes "12..." and is passed on as
// it is.
QString ChannelDetailPanel::addressOf(const QString &maskedText)
{
    QString s = maskedText;
    s.remove(QLatin1Char(' '));
    return s == QLatin1String("...") ? QString() : s;
}

void ChannelDetailPanel::render(const CommState::Channel &s)
{
    panel::setIndex(m_type, s.typeIndex);
    // Both sides are compared without blanks, so a difference in padding alone does not rewrite
    // the field. setText() would move the cursor to the end, which would disturb someone typing in
    // the middle of the address.
    if (addressOf(m_ip->text()) != addressOf(s.ipAddress))
        m_ip->setText(s.ipAddress);
    panel::setText(m_port, s.port);
    panel::setText(m_phone, s.phone);
    panel::select(m_toneGroup, s.toneSet);
    panel::setChecked(m_sendLine, s.sendLine);

    for (QWidget *w : {static_cast<QWidget *>(m_ipLabel), static_cast<QWidget *>(m_ip),
                       static_cast<QWidget *>(m_portLabel), static_cast<QWidget *>(m_port)})
        w->setVisible(s.gprsFieldsVisible);
    // The casts give the list one element type, which the loop needs to deduce it; m_tone is a
    // plain QWidget pointer already.
    for (QWidget *w : {static_cast<QWidget *>(m_phoneLabel), static_cast<QWidget *>(m_phone), m_tone,
                       static_cast<QWidget *>(m_sendLine)})
        w->setVisible(s.pstnFieldsVisible);
    // m_type is left out on purpose of this list: it was disabled in the constructor, and enabling
    // it here would open the channel type for editing.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ip, m_port, m_phone, m_tone, m_sendLine, m_ok, m_cancel})
        w->setEnabled(s.fieldsEnabled);
}

void ChannelDetailPanel::focusField(CommField f)
{
    // None leaves the focus where it is.
    switch (f) {
    case CommField::ChannelIpAddress: m_ip->setFocus(Qt::OtherFocusReason); break;
    case CommField::ChannelPort: m_port->setFocus(Qt::OtherFocusReason); break;
    case CommField::ChannelPhone: m_phone->setFocus(Qt::OtherFocusReason); break;
    case CommField::None: break;
    }
}

} // namespace olvec
