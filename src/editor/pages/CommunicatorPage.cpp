#include "CommunicatorPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace olvec {

CommunicatorPage::CommunicatorPage(Configuration &c, QWidget *parent) : QWidget(parent), m_c(c)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setWindowTitle(QStringLiteral("Комунікатор"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 1);

    auto *top = new QFormLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbTypeCommunicator"));
    m_type->addItems(communicatorItems(c.language()));
    m_type->setEnabled(false);
    top->addRow(new QLabel(QStringLiteral("Комунікатор "), this), m_type);
    m_testLabel = new QLabel(QStringLiteral("Інтервал тесту, хв"), this);
    m_testLabel->setObjectName(QStringLiteral("lbTestInterval"));
    m_test = new QLineEdit(this);
    m_test->setObjectName(QStringLiteral("edTestInterval"));
    m_test->setReadOnly(true);
    top->addRow(m_testLabel, m_test);
    left->addLayout(top);

    m_web = new QCheckBox(QStringLiteral("Включити роботу з web-Сервером"), this);
    m_web->setObjectName(QStringLiteral("cbWorkWebServer"));
    m_web->setEnabled(false);
    left->addWidget(m_web);

    m_protocol = new QGroupBox(QStringLiteral("Протокол зв'язку"), this);
    m_protocol->setObjectName(QStringLiteral("gbProtocol"));
    auto *pl = new QFormLayout(m_protocol);
    m_mode = new QComboBox(m_protocol);
    m_mode->setObjectName(QStringLiteral("rgModeWork"));
    m_mode->addItems(protocolItems());
    m_mode->setEnabled(false);
    pl->addRow(new QLabel(QStringLiteral("Режим роботи"), m_protocol), m_mode);
    left->addWidget(m_protocol);

    m_sim = new QGroupBox(QStringLiteral("Налаштування SIM"), this);
    m_sim->setObjectName(QStringLiteral("gbSIM"));
    left->addWidget(m_sim);

    m_channelPanel = new QWidget(this);
    m_channelPanel->setObjectName(QStringLiteral("pnChannels"));
    auto *cl = new QVBoxLayout(m_channelPanel);
    cl->setContentsMargins(0, 0, 0, 0);
    m_channels = new RecordGrid(
        c.mtComm,
        gridColumns(texts::Grid::Channels, c.language(), {{"NAMECAN", 90}, {"CANINFO"}, {"CHECK", checkColumnWidth}}),
        m_channelPanel);
    m_channels->setObjectName(QStringLiteral("DBGridEh7"));
    cl->addWidget(m_channels);
    left->addWidget(m_channelPanel, 1);

    m_cid = new QGroupBox(QStringLiteral("Contact ID"), this);
    m_cid->setObjectName(QStringLiteral("gbCID"));
    auto *kl = new QVBoxLayout(m_cid);
    m_codes = new RecordGrid(c.mtCIDCodes,
                             gridColumns(texts::Grid::EventCodes, c.language(), {{"ID", 60, true}, {"NAME"}}), m_cid);
    m_codes->setObjectName(QStringLiteral("DBGridEh8"));
    kl->addWidget(m_codes);
    m_cid->setMinimumWidth(280);
    outer->addWidget(m_cid);

    refresh();
    applyVisibility(CommunicatorVisibility::forType(c.settings.cbTypeCommunicator));
}

void CommunicatorPage::refresh()
{
    const auto &s = m_c.settings;
    m_type->setCurrentIndex(s.cbTypeCommunicator);
    m_test->setText(s.edTestInterval);
    m_web->setChecked(s.cbWorkWebServer);
    m_mode->setCurrentIndex(s.rgModeWork);
}

void CommunicatorPage::applyVisibility(const CommunicatorVisibility &v)
{
    m_web->setVisible(v.webServer);
    m_cid->setVisible(v.cid);
    m_protocol->setVisible(v.protocol);
    m_testLabel->setVisible(v.testInterval);
    m_test->setVisible(v.testInterval);
    m_channelPanel->setVisible(v.channels);
    m_sim->setVisible(v.sim);
}

} // namespace olvec
