#pragma once

#include "editor/logic/CommLogic.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace olvec {

class FilteredLineEdit;
class IpAddressEdit;

// The row detail panel of the channel grid: type (never editable), the
// station address and port of a GPRS channel, the number, dialling and line
// search of a PSTN channel, OK and Cancel.
class ChannelDetailPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChannelDetailPanel(CommLogic &logic, QWidget *parent = nullptr);

    void render(const CommState::Channel &s);
    void focusField(CommField f);

    // The address field's text with its empty mask places removed.
    static QString addressOf(const QString &maskedText);

private:
    CommLogic &m_logic;
    QComboBox *m_type = nullptr;
    QLabel *m_ipLabel = nullptr;
    IpAddressEdit *m_ip = nullptr;
    QLabel *m_portLabel = nullptr;
    FilteredLineEdit *m_port = nullptr;
    QLabel *m_phoneLabel = nullptr;
    FilteredLineEdit *m_phone = nullptr;
    QWidget *m_tone = nullptr;
    QButtonGroup *m_toneGroup = nullptr;
    QCheckBox *m_sendLine = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace olvec
