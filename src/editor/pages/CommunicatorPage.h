#pragma once

#include "editor/logic/NavigationLogic.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace olvec {

class Configuration;
class RecordGrid;

// Communication: communicator type, test interval, web server, protocol,
// SIM settings, the channel list and the Contact-ID codes. Which parts are
// shown follows the communicator type.
class CommunicatorPage : public QWidget {
    Q_OBJECT
public:
    explicit CommunicatorPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *channelGrid() const { return m_channels; }
    RecordGrid *codeGrid() const { return m_codes; }

    void applyVisibility(const CommunicatorVisibility &v);
    // Shows the settings held outside the tables.
    void refresh();

private:
    Configuration &m_c;
    QComboBox *m_type = nullptr;
    QLabel *m_testLabel = nullptr;
    QLineEdit *m_test = nullptr;
    QCheckBox *m_web = nullptr;
    QGroupBox *m_protocol = nullptr;
    QComboBox *m_mode = nullptr;
    QGroupBox *m_sim = nullptr;
    QWidget *m_channelPanel = nullptr;
    QGroupBox *m_cid = nullptr;
    RecordGrid *m_channels = nullptr;
    RecordGrid *m_codes = nullptr;
};

} // namespace olvec
