#pragma once

#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace olvec {

class ChannelDetailPanel;
class CidCodePanel;
class CommLogic;
class Configuration;
class Dialogs;
class FilteredLineEdit;
class RecordGrid;

// Communication: communicator type, test interval, web server, protocol,
// SIM settings, the channel list with its buttons and detail panel, and the
// Contact-ID codes. Shows the communication section's state and forwards
// every event to it; which parts are shown follows the section.
class CommunicatorPage : public QWidget {
    Q_OBJECT
public:
    CommunicatorPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~CommunicatorPage() override;

    RecordGrid *channelGrid() const { return m_channels; }
    RecordGrid *codeGrid() const { return m_codes; }
    ChannelDetailPanel *channelPanel() const { return m_channelDetail; }
    CommLogic &logic() { return *m_logic; }

    // The page is opened from the menu: the frames follow the communicator.
    void showPage();
    // After an import or factory reset.
    void reload();

private:
    void render();

    Configuration &m_c;
    std::unique_ptr<CommLogic> m_logic;
    QComboBox *m_type = nullptr;
    QLabel *m_testLabel = nullptr;
    FilteredLineEdit *m_test = nullptr;
    QCheckBox *m_web = nullptr;
    QGroupBox *m_protocol = nullptr;
    QButtonGroup *m_mode = nullptr;
    FilteredLineEdit *m_objectNum = nullptr;
    QLabel *m_hiddenLabel = nullptr;
    FilteredLineEdit *m_hiddenNum = nullptr;
    QGroupBox *m_sim = nullptr;
    FilteredLineEdit *m_apn1 = nullptr;
    FilteredLineEdit *m_pin1 = nullptr;
    FilteredLineEdit *m_apn2 = nullptr;
    FilteredLineEdit *m_pin2 = nullptr;
    QWidget *m_channelFrame = nullptr;
    RecordGrid *m_channels = nullptr;
    ChannelDetailPanel *m_channelDetail = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QToolButton *m_higher = nullptr;
    QToolButton *m_lower = nullptr;
    QGroupBox *m_cid = nullptr;
    RecordGrid *m_codes = nullptr;
    CidCodePanel *m_codeDetail = nullptr;
};

} // namespace olvec
