/*
 * Edits the users of the configuration through a panel that holds its own copy of the current
 * user's values. Scrolling to a user loads that copy, the field handlers change only the copy, and
 * OK checks it before writing it to the record. Adding and deleting neither create nor remove
 * records: they show a hidden slot, or reset one and hide it. The switch column is the exception
 * that writes to the record at once.
 */
#include "UserLogic.h"

#include "CommUserMessages.h"
#include "Dialogs.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/FactoryCodes.h"
#include "model/ModelTexts.h"
#include "model/Summary.h"

#include <algorithm>

namespace olvec {

namespace {
constexpr int userSlots = 8;
constexpr int administrator = 1;
constexpr int levelHigh = 1;
constexpr int levelMiddle = 2;
constexpr int levelLow = 4;
constexpr int allLevels = levelHigh | levelMiddle | levelLow;
} // namespace

UserLogic::UserLogic(Configuration &c, Dialogs &dialogs) : m_c(c), m_dialogs(dialogs)
{
    // A filter already in place is kept.
    if (!m_c.mtUsers.isFiltered())
        m_c.mtUsers.filterBy(filters::visible<User>);
    m_listener = m_c.mtUsers.onAfterScroll([this] { mtUsersAfterScroll(); });
    reload();
}

UserLogic::~UserLogic()
{
    // The listener captures `this`, so it must not outlive the object.
    m_c.mtUsers.disconnect(m_listener);
}

void UserLogic::notify()
{
    if (changed)
        changed();
}

// The request is also kept in m_focus, so it is not lost when no hook is set.
void UserLogic::focus(UserField f)
{
    m_focus = f;
    if (focusRequested)
        focusRequested(f);
}

void UserLogic::reload()
{
    m_state.panel.open = false;
    updateButtons();
    // load() returns early when there is no current user, so this call is what disables the fields
    // then.
    applyEnabled();
    load();
    notify();
}

void UserLogic::updateButtons()
{
    const auto &users = m_c.mtUsers;
    // With eight slots, three users shown leave adding enabled and eight shown disable it.
    m_state.addEnabled = users.recordCount() < std::min(users.size(), userSlots);
    m_state.deleteEnabled = true; // the first user is refused with a message
}

// A switched-off user can be seen but not changed; the administrator's
// privilege is never changeable.
void UserLogic::applyEnabled()
{
    auto &p = m_state.panel;
    const auto &users = m_c.mtUsers;
    const bool on = users.hasCurrent() && users.current().CHECK;
    p.fieldsEnabled = on;
    p.securityEnabled = on && users.current().ID != administrator;
    // Follows the panel's own tick, not the record, so a tick not yet written keeps its frame.
    p.smsFrameShown = p.sms;
}

void UserLogic::load()
{
    auto &p = m_state.panel;
    const auto &users = m_c.mtUsers;
    // Without a current user the panel keeps its former values.
    if (!users.hasCurrent())
        return;
    const User &u = users.current();
    p.name = u.NAMEUSER;
    p.security = u.IDSECUR;
    p.password = u.PASSW;
    p.sms = u.CHECKSMS;
    p.phone = u.NUMPHONE;
    // The levels are bits of one number: 5 is 1 + 4, so high and low are ticked and middle is not.
    p.levelHigh = u.IDLEVELINF & levelHigh;
    p.levelMiddle = u.IDLEVELINF & levelMiddle;
    p.levelLow = u.IDLEVELINF & levelLow;
    // Needed again after the copy, because the SMS frame follows the value just loaded.
    applyEnabled();
}

void UserLogic::mtUsersAfterScroll()
{
    // Edits made under a LoadingScope do not reload the panel; adding and deleting therefore move
    // to their user only after the scope has ended.
    if (m_c.isLoading())
        return;
    load();
    notify();
}

void UserLogic::btnAddRecUserClick()
{
    auto &users = m_c.mtUsers;
    int slot = -1;
    int id = 0;
    // Takes the hidden slot with the lowest ID: if 1, 2 and 4 are shown, the loop stops at 3 with
    // `id` matching `slot`. If none is hidden, `slot` stays -1 and nothing is edited or located.
    for (int k = 1; k <= userSlots && slot < 0; ++k) {
        slot = users.indexWhere([k](const User &u) { return u.ID == k && !u.VISIBLE; });
        id = k;
    }
    if (slot >= 0) {
        LoadingScope loading(m_c);
        users.disableControls();
        users.editAt(slot, [](User &u) { u.VISIBLE = true; });
        users.enableControls();
    }
    updateButtons();
    if (slot >= 0)
        users.locateId(id);
    notify();
}

void UserLogic::BitBtn3Click()
{
    auto &users = m_c.mtUsers;
    if (!users.hasCurrent())
        return;
    const Language l = m_c.language();
    // Refuses the first row as well as the administrator's ID, whichever of them the current user
    // matches.
    if (users.recNo() == 1 || users.current().ID == administrator) {
        m_dialogs.message(texts::userMessages::cannotDelete(l));
        return;
    }
    if (!m_dialogs.question(texts::userMessages::deleteUser(l), texts::userMessages::deleteUserTitle(l)))
        return;

    // Taken before the edit, since hiding the user changes which rows are counted.
    const int p = users.recNo();
    {
        LoadingScope loading(m_c);
        users.disableControls();
        // Everything but the ID is put back, so the slot can be found by that ID when a user is
        // added again, and comes back switched off.
        users.edit([&](User &u) {
            // Label and name alike carry the number one below the slot's.
            const QString defaultName = texts::userLabel(l) + QString::number(u.ID - 1);
            u.NAME = defaultName;
            u.NAMEUSER = defaultName;
            u.USERINFO = defaultName + QStringLiteral("\r\n") + texts::userType(l);
            u.CHECK = false;
            u.IDSECUR = 1;
            u.PASSW = FactoryCodes::current().user;
            u.NUMPHONE = QString();
            u.CHECKSMS = false;
            u.VISIBLE = false;
            u.IDLEVELINF = allLevels;
        });
        users.enableControls();
    }
    m_state.panel.open = false;
    updateButtons();
    const int left = users.recordCount();
    // Deleting row 3 of 5 leaves 4, and min(3, 4) selects the user that followed; deleting row 5
    // selects row 4, the new last one.
    if (left > 0)
        users.setRecNo(std::min(p, left)); // loads the user now current
    else
        users.first();
    notify();
}

void UserLogic::userCheckColumnClick(int recNo)
{
    auto &users = m_c.mtUsers;
    if (recNo < 1 || recNo > users.recordCount())
        return;
    // The clicked row has to be current first, because edit() works on the current record.
    if (users.recNo() != recNo)
        users.setRecNo(recNo);
    if (users.current().ID == administrator)
        return;
    users.edit([](User &u) { u.CHECK = !u.CHECK; });
    // The switch decides whether the panel's fields can be changed, so this is worked out again
    // after the toggle.
    applyEnabled();
    notify();
}

void UserLogic::DBGridEh11RowDetailPanelShow()
{
    if (!m_c.mtUsers.hasCurrent())
        return;
    m_state.panel.open = true;
    applyEnabled();
    // Reloads the record's values, which drops whatever a cancelled edit left in the panel.
    mtUsersAfterScroll();
    notify();
}

// The panel's values and the summary they give, put into `u`.
void UserLogic::writePanel(User &u) const
{
    const UserState::Panel &p = m_state.panel;
    // Starts from all three bits and clears the unticked ones: with only middle unticked, 7
    // becomes 5.
    int levels = allLevels;
    if (!p.levelHigh)
        levels &= ~levelHigh;
    if (!p.levelMiddle)
        levels &= ~levelMiddle;
    if (!p.levelLow)
        levels &= ~levelLow;
    u.NAMEUSER = p.name;
    u.IDSECUR = p.security;
    u.CHECKSMS = p.sms;
    u.NUMPHONE = p.phone;
    u.PASSW = p.password;
    u.IDLEVELINF = levels;
    // Comes last because the summary is made from the fields of `u` set above.
    u.USERINFO = summary::user(m_c, u, SummarySource::Editor);
}

void UserLogic::btnUserWriteOKClick()
{
    auto &users = m_c.mtUsers;
    auto &p = m_state.panel;
    if (!users.hasCurrent() || !p.fieldsEnabled)
        return;
    const Language l = m_c.language();

    if (p.name.trimmed().isEmpty())
        p.name = texts::userLabel(l) + QString::number(users.current().ID);

    // Checked before anything is written: a refused OK, left with Cancel,
    // must not leave a switched-on user without a code in the record, nor
    // half of the new values.
    User next = users.current();
    // Fills a copy, so the checks below see exactly what would be written while the record stays
    // untouched.
    writePanel(next);
    if (next.CHECK && next.PASSW.str().trimmed().isEmpty()) {
        m_dialogs.message(texts::userMessages::codeEmpty(l));
        focus(UserField::Password);
        notify();
        return;
    }
    // Counted without surrounding spaces: "12 " is refused, "112" passes. The refusal clears the
    // phone in the panel only.
    if (next.CHECKSMS && next.NUMPHONE.str().trimmed().size() < 3) {
        m_dialogs.message(texts::userMessages::phoneShort(l));
        p.phone.clear();
        focus(UserField::Phone);
        notify();
        return;
    }
    if (next.CHECKSMS && (next.IDLEVELINF & allLevels) == 0) {
        m_dialogs.message(texts::userMessages::noLevel(l));
        focus(UserField::LevelHigh);
        notify();
        return;
    }
    // Hidden users are left out because deleted slots hold the factory user code, which would
    // otherwise count as taken. The user's own record is skipped by ID.
    const bool duplicate = !next.PASSW.str().trimmed().isEmpty()
        && std::any_of(users.begin(), users.end(), [&](const User &other) {
               return other.VISIBLE && other.ID != next.ID && other.PASSW == next.PASSW;
           });
    if (duplicate) {
        m_dialogs.message(texts::userMessages::duplicateCode(l));
        p.password.clear();
        focus(UserField::Password);
        notify();
        return;
    }
    users.edit([&](User &u) { writePanel(u); });
    p.open = false;
    notify();
}

void UserLogic::btnUserWriteCancelClick()
{
    // The typed values stay in the panel's copy until the next load replaces them; the record was
    // never changed.
    m_state.panel.open = false;
    notify();
}

void UserLogic::edNameUserChange(const QString &text)
{
    m_state.panel.name = cutToWidth(text, nameLength);
    notify();
}

void UserLogic::cbSecurUserChange(int security)
{
    // Ignores changes while the privilege is locked, as for the administrator, and any value but 0
    // or 1.
    if (!m_state.panel.securityEnabled || (security != 0 && security != 1))
        return;
    m_state.panel.security = security;
    notify();
}

void UserLogic::edPasswordChange(const QString &text)
{
    m_state.panel.password = cutToWidth(text, passwordLength);
    notify();
}

void UserLogic::cbActiveSMSClick(bool on)
{
    m_state.panel.sms = on;
    // Set here directly so the frame appears or goes with the tick; the phone typed so far is kept
    // either way.
    m_state.panel.smsFrameShown = on;
    notify();
}

void UserLogic::edNumPhoneChange(const QString &text)
{
    m_state.panel.phone = cutToWidth(text, phoneLength);
    notify();
}

void UserLogic::ckbLevelInfHighClick(bool on)
{
    m_state.panel.levelHigh = on;
    notify();
}

void UserLogic::ckbLevelInfMiddleClick(bool on)
{
    m_state.panel.levelMiddle = on;
    notify();
}

void UserLogic::ckbLevelInfLowClick(bool on)
{
    m_state.panel.levelLow = on;
    notify();
}

keys::KeyResult UserLogic::CheckPhone(const keys::EditText &field, QChar key)
{
    // The refusal is reported here, and the result still goes back to the caller.
    const keys::KeyResult r = keys::CheckPhone(field, key, phoneLength);
    texts::keyMessages::showRefusal(m_dialogs, m_c.language(), r.refusal);
    return r;
}

keys::KeyResult UserLogic::CheckPasswordKey(const keys::EditText &field, QChar key)
{
    const keys::KeyResult r = keys::CheckDigit(field, key, passwordLength);
    texts::keyMessages::showRefusal(m_dialogs, m_c.language(), r.refusal);
    return r;
}

} // namespace olvec
