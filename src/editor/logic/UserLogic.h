#pragma once

#include "KeyFilters.h"
#include "model/FieldLimits.h"

#include <QString>

#include <functional>

namespace olvec {

class Configuration;
class Dialogs;
struct User;

// What the users page shows: the list buttons and the detail panel with the
// values of its controls, which only OK writes back.
struct UserState {
    bool addEnabled = true;
    bool deleteEnabled = true;

    struct Panel {
        bool open = false;
        QString name;       // edNameUser
        int security = 1;   // cbSecurUser: 0 administrator, 1 user
        QString password;   // edPassword, shown as typed
        bool sms = false;   // cbActiveSMS
        QString phone;      // edNumPhone
        bool levelHigh = true;
        bool levelMiddle = true;
        bool levelLow = true;

        bool smsFrameShown = false;
        // Name, code, SMS switch, phone, level frame, OK and Cancel.
        bool fieldsEnabled = false;
        bool securityEnabled = false; // never for the administrator
    } panel;
};

// Fields that a refused check hands the cursor to.
enum class UserField { None, Password, Phone, LevelHigh };

// The users section without widgets: eight user slots of mtUsers, the first
// being the administrator. One method per handler of the page.
class UserLogic {
public:
    static constexpr int nameLength = limits::nameLength;
    static constexpr int passwordLength = limits::passwordLength;
    static constexpr int phoneLength = limits::userPhoneLength;

    UserLogic(Configuration &c, Dialogs &dialogs);
    ~UserLogic();
    UserLogic(const UserLogic &) = delete;
    UserLogic &operator=(const UserLogic &) = delete;

    const UserState &state() const { return m_state; }
    std::function<void()> changed;
    std::function<void(UserField)> focusRequested;
    UserField lastFocus() const { return m_focus; }

    // After an import or factory reset: buttons and panel follow the table.
    void reload();

    void btnAddRecUserClick();
    void BitBtn3Click(); // delete
    // A click in the "On" column of the user at list position `recNo`.
    void userCheckColumnClick(int recNo);
    void DBGridEh11RowDetailPanelShow();
    void mtUsersAfterScroll();
    void btnUserWriteOKClick();
    void btnUserWriteCancelClick();

    // Detail fields.
    void edNameUserChange(const QString &text);
    void cbSecurUserChange(int security);
    void edPasswordChange(const QString &text);
    void cbActiveSMSClick(bool on);
    void edNumPhoneChange(const QString &text);
    void ckbLevelInfHighClick(bool on);
    void ckbLevelInfMiddleClick(bool on);
    void ckbLevelInfLowClick(bool on);

    // Key filters; a cancelled key is shown its message.
    keys::KeyResult CheckPhone(const keys::EditText &field, QChar key);
    keys::KeyResult CheckPasswordKey(const keys::EditText &field, QChar key);

private:
    void applyEnabled();
    void load();
    void writePanel(User &u) const;
    void updateButtons();
    void focus(UserField f);
    void notify();

    Configuration &m_c;
    Dialogs &m_dialogs;
    UserState m_state;
    UserField m_focus = UserField::None;
    int m_listener = 0;
};

} // namespace olvec
