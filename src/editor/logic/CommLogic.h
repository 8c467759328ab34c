#pragma once

#include "KeyFilters.h"
#include "model/FieldLimits.h"

#include <QString>

#include <array>
#include <functional>

namespace olvec {

class Configuration;
class Dialogs;

// What the communicator page shows: which frames are visible, which
// controls are enabled, the channel and event-code detail panels with the
// values of their controls. The communicator settings themselves are the
// configuration's `settings`; the channel and code values are copies that
// only OK writes back.
struct CommState {
    // Frames by communicator type.
    bool channelsVisible = false;     // channel list with its buttons
    bool testIntervalVisible = false; // with its label
    bool protocolVisible = false;
    bool cidVisible = false;          // "Коди Подій (Contact-ID)"
    bool webServerVisible = false;
    bool simVisible = false;
    std::array<bool, 3> protocolEnabled{true, true, true}; // BRIX, KELT, CID
    bool hiddenNumEnabled = true;                          // with its label

    // Channel list buttons.
    bool addEnabled = true;
    bool deleteEnabled = false;
    bool higherEnabled = false;
    bool lowerEnabled = false;
    // The channel detail panel can be opened and the "On" column shows check
    // boxes only while a channel is in use.
    bool channelDetailsAvailable = false;

    struct Channel {
        bool open = false;
        int typeIndex = -1; // 0 "GSM", 1 "PSTN"; the type control is always disabled
        QString ipAddress;  // "999.999.999.999" mask
        QString port;
        QString phone;      // station number, capitals
        int toneSet = 0;    // 0 tone, 1 pulse
        bool sendLine = false;
        bool gprsFieldsVisible = false; // address and port
        bool pstnFieldsVisible = false; // number, dialling, line search
        bool fieldsEnabled = false;     // address, port, number, dialling, line search, OK, Cancel
    } channel;

    struct Code {
        bool open = false;
        QString code; // field "Код"
        QString name; // field "Назва", disabled
    } code;
};

// Fields that a refused check hands the cursor to.
enum class CommField { None, ChannelIpAddress, ChannelPort, ChannelPhone };

// The communicator section without widgets: communicator type, protocol and
// SIM settings, the prioritised channel slots of mtComm and the Contact-ID
// codes of mtCIDCodes. One method per handler of the page.
class CommLogic {
public:
    // Field widths of the page.
    static constexpr int testIntervalLength = limits::testIntervalLength;
    static constexpr int numberLength = limits::protocolNumberLength; // object and hidden numbers
    static constexpr int accessPointLength = limits::accessPointLength;
    static constexpr int pinLength = limits::pinLength;
    static constexpr int portLength = limits::portLength;
    static constexpr int codeLength = limits::cidCodeLength;
    static constexpr int phoneLength = limits::stationPhoneLength;
    static constexpr int portMax = limits::portMax;
    static constexpr int testIntervalMax = limits::testIntervalMax;
    static inline const QString noAddress = QStringLiteral("000.000.000.000");

    CommLogic(Configuration &c, Dialogs &dialogs);
    ~CommLogic();
    CommLogic(const CommLogic &) = delete;
    CommLogic &operator=(const CommLogic &) = delete;

    const CommState &state() const { return m_state; }
    // Runs after every change of the state or of the communicator settings.
    std::function<void()> changed;
    // A refused check or key asks the page to put the cursor here.
    std::function<void(CommField)> focusRequested;
    CommField lastFocus() const { return m_focus; }

    // The page is shown (navigation): the frames follow the communicator.
    void showPage();
    // After an import or factory reset: frames, protocol choices, buttons and
    // panels follow what the tables and settings now hold.
    void reload();

    // ---- communicator, protocol, SIM ----
    void cbTypeCommunicatorChange(int type);
    void edTestIntervalChange(const QString &text);
    void edTestIntervalExit();
    void cbWorkWebServerClick(bool on);
    void rgModeWorkClick(int mode);
    void edObjectNumChange(const QString &text);
    void edHiddenNumChange(const QString &text);
    void edAccessPointSIM1Change(const QString &text);
    void edPINSIM1Change(const QString &text);
    void edAccessPointSIM2Change(const QString &text);
    void edPINSIM2Change(const QString &text);

    // ---- channels ----
    void btnAddRecCommClick();
    void btnDelRecCommClick();
    // A click in the "On" column of the channel at list position `recNo`.
    void commCheckColumnClick(int recNo);
    void commRowDetailPanelShow();
    void mtCommAfterScroll();
    void sbHigherPriorClick();
    void sbLowerPriorClick();
    void btnCanWriteOKClick();
    void btnCanWriteCancelClick();

    // Channel detail fields.
    void edIPAddrKeyUp(const QString &text);
    void edIPAddrExit();
    void edPortGSMChange(const QString &text);
    void edPhoneNumChange(const QString &text);
    void rgToneSetClick(int toneSet);
    void cbSendLineClick(bool on);

    // ---- key filters: the key is shown its message when cancelled ----
    keys::KeyResult CheckPhonePause(const keys::EditText &field, QChar key);
    keys::KeyResult CheckDigit(const keys::EditText &field, QChar key, int maxLength);

    // ---- Contact-ID codes ----
    // A code typed into the cell of list position `recNo`.
    void cidCellEdited(int recNo, const QString &code);
    void cidRowDetailPanelShow();
    void mtCIDCodesAfterScroll();
    void edCidCodeChange(const QString &text);
    void BitBtn2Click(); // OK
    void BitBtn1Click(); // Cancel

private:
    void applyVisibility();
    void applyTypeControls(int type);
    void updateChannelButtons();
    void loadChannel();
    void loadCode();
    void movePriority(int by);
    void freeCurrentChannel();
    void focus(CommField f);
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    CommState m_state;
    CommField m_focus = CommField::None;
    int m_commListener = 0;
    int m_cidListener = 0;
};

} // namespace olvec
