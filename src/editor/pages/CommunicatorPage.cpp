/*
 * Builds the communication page and keeps it in step with the CommLogic it owns. Signals of the
 * controls are forwarded to that section; when it calls its changed hook, render() redraws the
 * page. Field values are read from the configuration's settings, while visibility, enabled states
 * and the two detail panels follow the section's state. The grids work on the configuration's own
 * tables and report check box clicks and opened panels through callbacks. The section must exist
 * before the controls that refer to it and must outlive both grids, which sets the order in the
 * constructor and destructor.
 */
#include "CommunicatorPage.h"

#include "ChannelDetailPanel.h"
#include "CidCodeDelegate.h"
#include "CidCodePanel.h"
#include "PageColumns.h"
#include "PanelControls.h"
#include "editor/logic/CommLogic.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace olvec {

namespace {

// Makes a text field with its object name and length limit. It sets no key filter; the callers add
// one where just digits are wanted.
FilteredLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new FilteredLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// The section is created in the initializer list because the key filters, the detail panels and
// the cell delegate below take a reference to it.
CommunicatorPage::CommunicatorPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<CommLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet2"));
    setWindowTitle(QStringLiteral("Комунікатор"));
    CommLogic &logic = *m_logic;
    // Makes a digit filter for a field of the given width. The width is captured by value, since
    // the filter is kept by the field long after this call has returned.
    const auto digits = [&logic](int width) {
        return [&logic, width](const keys::EditText &f, QChar k) { return logic.CheckDigit(f, k, width); };
    };

    auto *outer = new QHBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Налаштування зв'язку"), this);
    frame->setObjectName(QStringLiteral("gbCommunication"));
    auto *left = new QVBoxLayout(frame);
    outer->addWidget(frame, 1);

    // ---- communicator ----
    auto *top = new QFormLayout;
    m_type = new QComboBox(frame);
    m_type->setObjectName(QStringLiteral("cbTypeCommunicator"));
    m_type->addItems(communicatorItems(c.language()));
    top->addRow(new QLabel(QStringLiteral("Комунікатор "), frame), m_type);
    m_testLabel = new QLabel(QStringLiteral("Інтервал тесту, хв"), frame);
    m_testLabel->setObjectName(QStringLiteral("lbTestInterval"));
    // No key filter here, unlike the number and PIN fields: the section gets the text on each edit
    // and is told when the field is left.
    m_test = edit(frame, "edTestInterval", CommLogic::testIntervalLength);
    top->addRow(m_testLabel, m_test);
    left->addLayout(top);

    m_web = new QCheckBox(QStringLiteral("Включити роботу з web-Сервером"), frame);
    m_web->setObjectName(QStringLiteral("cbWorkWebServer"));
    left->addWidget(m_web);

    // ---- protocol ----
    m_protocol = new QGroupBox(QStringLiteral("Протокол зв'язку"), frame);
    m_protocol->setObjectName(QStringLiteral("gbProtocol"));
    auto *pl = new QVBoxLayout(m_protocol);
    auto *modeBox = new QGroupBox(QStringLiteral("Режим роботи"), m_protocol);
    modeBox->setObjectName(QStringLiteral("rgModeWork"));
    auto *ml = new QHBoxLayout(modeBox);
    m_mode = new QButtonGroup(modeBox);
    const QStringList modes = protocolItems();
    for (int k = 0; k < int(modes.size()); ++k) {
        auto *b = new QRadioButton(modes[k], modeBox);
        b->setObjectName(QStringLiteral("rgModeWork_%1").arg(modes[k]));
        // The id is the position in protocolItems(), and it is what rgModeWorkClick() receives and
        // what render() selects from rgModeWork. render() also asks for the buttons 0 to 2, so the
        // list has to hold at least three names.
        m_mode->addButton(b, k);
        ml->addWidget(b);
    }
    pl->addWidget(modeBox);
    auto *numbers = new QFormLayout;
    m_objectNum = edit(m_protocol, "edObjectNum", CommLogic::numberLength);
    m_objectNum->setKeyFilter(digits(CommLogic::numberLength));
    numbers->addRow(new QLabel(QStringLiteral("Об'єктовий номер"), m_protocol), m_objectNum);
    m_hiddenLabel = new QLabel(QStringLiteral("Прихований номер"), m_protocol);
    m_hiddenLabel->setObjectName(QStringLiteral("lbHiddenNum"));
    m_hiddenNum = edit(m_protocol, "edHiddenNum", CommLogic::numberLength);
    m_hiddenNum->setKeyFilter(digits(CommLogic::numberLength));
    numbers->addRow(m_hiddenLabel, m_hiddenNum);
    pl->addLayout(numbers);

    // ---- SIM ----
    m_sim = new QGroupBox(QStringLiteral("Налаштування SIM"), frame);
    m_sim->setObjectName(QStringLiteral("gbParamSIM"));
    auto *sl = new QFormLayout(m_sim);
    m_apn1 = edit(m_sim, "edAccessPointSIM1", CommLogic::accessPointLength);
    sl->addRow(new QLabel(QStringLiteral("Точка доступу SIM 1"), m_sim), m_apn1);
    // PINs are shown as typed, like the other settings of the panel; they
    // go nowhere but into the configuration.
    m_pin1 = edit(m_sim, "edPINSIM1", CommLogic::pinLength);
    m_pin1->setKeyFilter(digits(CommLogic::pinLength));
    sl->addRow(new QLabel(QStringLiteral("PIN SIM 1"), m_sim), m_pin1);
    m_apn2 = edit(m_sim, "edAccessPointSIM2", CommLogic::accessPointLength);
    sl->addRow(new QLabel(QStringLiteral("Точка доступу SIM 2"), m_sim), m_apn2);
    m_pin2 = edit(m_sim, "edPINSIM2", CommLogic::pinLength);
    m_pin2->setKeyFilter(digits(CommLogic::pinLength));
    sl->addRow(new QLabel(QStringLiteral("PIN SIM 2"), m_sim), m_pin2);
    // Side by side: on a 768 pixels high screen the channel grid below keeps
    // room for a record and its open panel, OK and Cancel included.
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_protocol, 1);
    boxes->addWidget(m_sim, 1);
    left->addLayout(boxes);

    // ---- channels ----
    m_channelFrame = new QWidget(frame);
    m_channelFrame->setObjectName(QStringLiteral("pnChannels"));
    auto *cl = new QVBoxLayout(m_channelFrame);
    cl->setContentsMargins(0, 0, 0, 0);
    // The grid works directly on the configuration's channel table; the CHECK column takes part in
    // the clicks handled by checkClicked below.
    m_channels = new RecordGrid(
        c.mtComm,
        gridColumns(texts::Grid::Channels, c.language(), {{"NAMECAN", 90}, {"CANINFO"}, {"CHECK", checkColumnWidth}}),
        m_channelFrame);
    m_channels->setObjectName(QStringLiteral("DBGridEh7"));
    // The panel shares the page's section, so its edits and the page's buttons act on the same
    // state.
    m_channelDetail = new ChannelDetailPanel(logic, m_channelFrame);
    m_channels->setDetailPanel(m_channelDetail);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(m_channels, 1);
    auto *prio = new QVBoxLayout;
    m_higher = new QToolButton(m_channelFrame);
    m_higher->setObjectName(QStringLiteral("sbHigherPrior"));
    m_higher->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_higher->setToolTip(QStringLiteral("Вищий пріоритет каналу"));
    m_lower = new QToolButton(m_channelFrame);
    m_lower->setObjectName(QStringLiteral("sbLowerPrior"));
    m_lower->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_lower->setToolTip(QStringLiteral("Нижчий пріоритет каналу"));
    prio->addWidget(m_higher);
    prio->addWidget(m_lower);
    prio->addStretch(1);
    gridRow->addLayout(prio);
    cl->addLayout(gridRow, 1);
    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Додати"), m_channelFrame);
    m_add->setObjectName(QStringLiteral("btnAddRecComm"));
    m_delete = new QPushButton(QStringLiteral("Видалити"), m_channelFrame);
    m_delete->setObjectName(QStringLiteral("btnDelRecComm"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    cl->addLayout(buttons);
    left->addWidget(m_channelFrame, 1);

    // ---- Contact-ID codes ----
    m_cid = new QGroupBox(QStringLiteral("Коди Подій (Contact-ID)"), this);
    m_cid->setObjectName(QStringLiteral("gbCID"));
    auto *kl = new QVBoxLayout(m_cid);
    m_codes = new RecordGrid(c.mtCIDCodes,
                             gridColumns(texts::Grid::EventCodes, c.language(), {{"ID", 60, true}, {"NAME"}}), m_cid);
    m_codes->setObjectName(QStringLiteral("DBGridEh8"));
    m_codeDetail = new CidCodePanel(logic, m_cid);
    m_codes->setDetailPanel(m_codeDetail);
    // The code panel is switched on once and for good, whereas render() switches the channel panel
    // on and off with the section's state.
    m_codes->setDetailPanelActive(true);
    RecordGrid *codes = m_codes;
    // Column 0 is the ID column of the list above, so the delegate has to move if the columns are
    // reordered. A view does not take ownership of a delegate, hence the grid as its parent. The
    // callback turns a view index into a raw row and then into a list position, which is the
    // number the section works with.
    m_codes->view()->setItemDelegateForColumn(
        0, new CidCodeDelegate(
               logic, [codes](const QModelIndex &i) { return codes->model()->listPosition(codes->model()->rawOf(i)); },
               m_codes));
    kl->addWidget(m_codes);
    m_cid->setMinimumWidth(280);
    // Added without a stretch factor, so extra width goes to the settings frame, which has 1.
    outer->addWidget(m_cid);

    // ---- events to the section ----
    connect(m_type, &QComboBox::activated, this, [this](int i) { m_logic->cbTypeCommunicatorChange(i); });
    // textEdited is not emitted by setText(), so render() can fill the fields without sending
    // their values back to the section. The text fields below rely on the same rule.
    connect(m_test, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edTestIntervalChange(t); });
    // Leaving the field is reported apart from typing, so the section can tell a finished entry
    // from a half-typed one.
    connect(m_test, &FilteredLineEdit::exited, this, [this] { m_logic->edTestIntervalExit(); });
    connect(m_web, &QCheckBox::clicked, this, [this](bool on) { m_logic->cbWorkWebServerClick(on); });
    // Emitted for clicks and not for a selection made in code, so selecting the mode in render()
    // does not start another round.
    connect(m_mode, &QButtonGroup::idClicked, this, [this](int id) { m_logic->rgModeWorkClick(id); });
    connect(m_objectNum, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edObjectNumChange(t); });
    connect(m_hiddenNum, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edHiddenNumChange(t); });
    connect(m_apn1, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edAccessPointSIM1Change(t); });
    connect(m_pin1, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edPINSIM1Change(t); });
    connect(m_apn2, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edAccessPointSIM2Change(t); });
    connect(m_pin2, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic->edPINSIM2Change(t); });
    connect(m_add, &QPushButton::clicked, this, [this] { m_logic->btnAddRecCommClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_logic->btnDelRecCommClick(); });
    connect(m_higher, &QToolButton::clicked, this, [this] { m_logic->sbHigherPriorClick(); });
    connect(m_lower, &QToolButton::clicked, this, [this] { m_logic->sbLowerPriorClick(); });
    // The grid reports a raw row, the section wants a list position. A position of 0 means the row
    // is not in the list, and the click is ignored.
    m_channels->checkClicked = [this](int raw, const QString &) {
        if (const int p = m_channels->model()->listPosition(raw))
            m_logic->commCheckColumnClick(p);
    };
    // Opening a detail panel starts in the grid, and the section learns of it here. Closing goes
    // the other way: the section clears its open flag and render() closes the panel.
    m_channels->detailShown = [this] { m_logic->commRowDetailPanelShow(); };
    m_codes->detailShown = [this] { m_logic->cidRowDetailPanelShow(); };

    // Connected last, when every control that render() touches has been created; an earlier call
    // would meet null pointers. The call to render() below then gives the page its first contents.
    m_logic->changed = [this] { render(); };
    // The fields the section can name belong to the channel panel, so the request goes there
    // without looking further.
    m_logic->focusRequested = [this](CommField f) { m_channelDetail->focusField(f); };
    render();
}

CommunicatorPage::~CommunicatorPage()
{
    // The controls go first: nothing they do on the way may reach the
    // section after it.
    m_logic->changed = nullptr;
    m_logic->focusRequested = nullptr;
    // Members are destroyed before QWidget's own destructor deletes the child widgets. Without
    // these two lines the grids, with callbacks that use m_logic, would still be alive after the
    // section is gone.
    delete m_channels;
    delete m_codes;
}

void CommunicatorPage::showPage()
{
    // The page does not redraw here by itself; the controls are refreshed when the section calls
    // its changed hook. The same holds for reload().
    m_logic->showPage();
}

void CommunicatorPage::reload()
{
    m_logic->reload();
}

// Writes the complete state on every call rather than just what changed, so it may be called at
// any time after the constructor has built the controls.
void CommunicatorPage::render()
{
    const CommState &s = m_logic->state();
    const Settings &set = m_c.settings;

    // These values come from the settings, not from the section's state, so the section has to
    // store a change before it calls the changed hook.
    panel::setIndex(m_type, set.cbTypeCommunicator);
    panel::setText(m_test, set.edTestInterval);
    panel::setChecked(m_web, set.cbWorkWebServer);
    panel::select(m_mode, set.rgModeWork);
    panel::setText(m_objectNum, set.edObjectNum);
    panel::setText(m_hiddenNum, set.edHiddenNum);
    panel::setText(m_apn1, set.edAccessPointSIM1);
    panel::setText(m_pin1, set.edPINSIM1);
    panel::setText(m_apn2, set.edAccessPointSIM2);
    panel::setText(m_pin2, set.edPINSIM2);

    // Whole frames are hidden or shown here, and the label of the test interval goes with its
    // field so that neither stands alone.
    m_channelFrame->setVisible(s.channelsVisible);
    m_testLabel->setVisible(s.testIntervalVisible);
    m_test->setVisible(s.testIntervalVisible);
    m_protocol->setVisible(s.protocolVisible);
    m_cid->setVisible(s.cidVisible);
    m_web->setVisible(s.webServerVisible);
    m_sim->setVisible(s.simVisible);
    for (int k = 0; k < 3; ++k)
        m_mode->button(k)->setEnabled(s.protocolEnabled[size_t(k)]);
    // The hidden number is greyed out and not hidden, so its value stays readable while it cannot
    // be edited.
    m_hiddenLabel->setEnabled(s.hiddenNumEnabled);
    m_hiddenNum->setEnabled(s.hiddenNumEnabled);

    m_add->setEnabled(s.addEnabled);
    m_delete->setEnabled(s.deleteEnabled);
    m_higher->setEnabled(s.higherEnabled);
    m_lower->setEnabled(s.lowerEnabled);
    // render() runs after every change, so the check boxes are switched just when the wanted state
    // differs from the one the model has.
    if (m_channels->model()->checkBoxes() != s.channelDetailsAvailable)
        m_channels->setCheckBoxes(s.channelDetailsAvailable);
    // One flag governs both the check boxes and the detail panel: a communicator without channel
    // details has neither.
    m_channels->setDetailPanelActive(s.channelDetailsAvailable);
    m_channelDetail->render(s.channel);
    // Closes the panel when the section no longer holds a channel open, for instance if the OK or
    // Cancel handler cleared the flag. The test of the grid avoids closing a panel that is closed
    // already. An open flag with a closed panel does nothing, as render() never opens one.
    if (!s.channel.open && m_channels->isDetailOpen())
        m_channels->closeDetail();

    // The code panel follows the same pattern: contents first, then closing if the section has let
    // go of the record.
    m_codeDetail->render(s.code);
    if (!s.code.open && m_codes->isDetailOpen())
        m_codes->closeDetail();
}

} // namespace olvec
