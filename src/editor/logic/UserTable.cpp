/*
 * Applies rows of a text table to the user slots and renders the slots back as cells. Writes go
 * through the handlers of UserLogic, as if somebody worked the users page, so the same key
 * filters, enabled flags and refusals hold. A row is matched to a slot by its number, the slot is
 * made visible and current, and then the detail panel is opened, filled and closed with OK or
 * Cancel. The panel step relies on the cursor already standing on the right user.
 */
#include "KeyFilters.h"
#include "SectionTable.h"
#include "TableTexts.h"
#include "UserLogic.h"
#include "model/Configuration.h"

namespace olvec {

namespace tt = texts::table;

namespace {

// These values are positions in a row, so their order must match userColumns() and the list that
// cells() returns.
enum Column { Number, Name, On, Authority, Code, Sms, Phone, High, Middle, Low };

const std::vector<TableColumn> &userColumns()
{
    static const std::vector<TableColumn> cols{
        {"user", tt::user},           {"name", tt::userName, false, false, true},          {"on", tt::on},
        {"authority", tt::authority}, {"code", tt::accessCode, false, true, true},
        {"sms", tt::sms},             {"phone", tt::phone, false, false, true},            {"high", tt::levelHigh},
        {"middle", tt::levelMiddle},  {"low", tt::levelLow},
    };
    return cols;
}

// One bit per level in IDLEVELINF: a value of 5 (1 + 4) shows high and low as set and middle as
// clear.
constexpr int levelHighBit = 1;
constexpr int levelMiddleBit = 2;
constexpr int levelLowBit = 4;

class UserTable : public SectionTable {
public:
    // The reload brings buttons and panel in line with the table before the first row is handled.
    UserTable(Configuration &c, Dialogs &d) : m_c(c), m_logic(c, d) { m_logic.reload(); }

    const std::vector<TableColumn> &columns() const override { return userColumns(); }

    std::vector<int> records() const override
    {
        // Raw slot indexes, not list positions: with only slots 0 and 3 visible the result is 0,
        // 3, although slot 3 is second in the list.
        std::vector<int> out;
        for (int i = 0; i < m_c.mtUsers.size(); ++i)
            if (m_c.mtUsers.at(i).VISIBLE)
                out.push_back(i);
        return out;
    }

    QStringList cells(int raw, TableHeader form) const override
    {
        const User &u = m_c.mtUsers.at(raw);
        const Language l = m_c.language();
        return {QString::number(u.ID),
                u.NAMEUSER.str(),
                flagCell(u.CHECK, form, l),
                itemCell(u.IDSECUR, lookupItems(m_c.mtSecurity), form),
                u.PASSW.str(),
                flagCell(u.CHECKSMS, form, l),
                u.NUMPHONE.str(),
                flagCell(u.IDLEVELINF & levelHighBit, form, l),
                flagCell(u.IDLEVELINF & levelMiddleBit, form, l),
                flagCell(u.IDLEVELINF & levelLowBit, form, l)};
    }

    int find(const TableRow &row) const override
    {
        return indexOfNumber(m_c.mtUsers, row.text(Number));
    }

protected:
    int onColumn() const override { return On; }
    // A user not in the list is added as the Add button adds users.
    bool reach(int raw, TableRow &row) override
    {
        // A reference, so the loop sees VISIBLE change when an added user turns out to be this
        // slot. The number of tries is capped at the table size, which ends the loop even if
        // adding has no effect. Slots added on the way stay added.
        const User &u = m_c.mtUsers.at(raw);
        for (int tries = 0; !u.VISIBLE && tries < m_c.mtUsers.size(); ++tries)
            m_logic.btnAddRecUserClick();
        return (u.VISIBLE && locateRaw(m_c.mtUsers, raw))
            || row.refuse(tt::noFreeSlot(m_c.language()));
    }
    bool isOn() const override { return m_c.mtUsers.current().CHECK; }
    // The click handler takes a list position, hence recNo() and not the raw index.
    void clickOn() override { m_logic.userCheckColumnClick(m_c.mtUsers.recNo()); }

private:
    // The text as the field's key filter lets it be typed, key by key.
    template <class Filter>
    bool typed(TableRow &row, int column, Filter filter, int width, QString *out)
    {
        const QString given = row.text(column);
        keys::EditText field;
        // Taken before the first key, because a filter may show a message that refuseSaid() then
        // has to account for.
        const qsizetype mark = row.mark();
        for (QChar ch : given) {
            const keys::KeyResult r = filter(field, ch);
            // A key cancelled with a reason refuses the whole row; one cancelled without a reason
            // only ends the typing, and the text so far is kept.
            if (!r.accepted && r.refusal != keys::Refusal::None)
                return row.refuseSaid(mark, tt::valueRefused(m_c.language()).arg(row.title(column), given));
            // The over-long result is dropped before it is stored: with a width of 4, a fifth
            // character ends the loop and the first four remain.
            if (!r.accepted || r.text.size() > width)
                break;
            field.text = r.text;
            field.selStart = r.caret;
        }
        // A shortened or altered text is still taken, but the row is told what was used instead.
        if (field.text != given)
            row.noteTaken(column, field.text);
        *out = field.text;
        return true;
    }

    bool panel(TableRow &row) override
    {
        m_logic.DBGridEh11RowDetailPanelShow();
        // A reference to the live panel, so the comparisons below see what earlier handler calls
        // have changed.
        const UserState::Panel &p = m_logic.state().panel;
        const Language l = m_c.language();
        bool changed = false;
        // Called only when a cell differs from the panel, so a row that repeats the values of a
        // disabled panel passes, while a real change to it is refused.
        const auto edit = [&] {
            changed = true;
            return p.fieldsEnabled || row.refuse(tt::recordOff(l));
        };
        if (row.has(Name)) {
            const QString name = row.fieldText(Name, limits::nameLength);
            if (name != p.name) {
                if (!edit())
                    return false;
                m_logic.edNameUserChange(name);
            }
        }
        int v = 0;
        if (row.has(Authority)) {
            if (!row.item(Authority, lookupItems(m_c.mtSecurity), &v))
                return false;
            if (v != p.security) {
                if (!edit())
                    return false;
                m_logic.cbSecurUserChange(v);
                // Reads the panel back: if the handler did not take the value, the row is refused
                // rather than written with another authority.
                if (p.security != v)
                    return row.refuseValue(Authority);
            }
        }
        QString text;
        if (row.has(Code)) {
            if (!typed(row, Code, [this](const keys::EditText &f, QChar k) { return m_logic.CheckPasswordKey(f, k); },
                       limits::passwordLength, &text))
                return false;
            if (text != p.password) {
                if (!edit())
                    return false;
                m_logic.edPasswordChange(text);
            }
        }
        bool flag = false;
        if (row.has(Sms)) {
            if (!row.flag(Sms, &flag))
                return false;
            if (flag != p.sms) {
                if (!edit())
                    return false;
                m_logic.cbActiveSMSClick(flag);
            }
        }
        // Tested after the Sms cell has been applied, since that click may change it. While the
        // frame is hidden, the phone and level cells are passed over unread.
        if (p.smsFrameShown) {
            if (row.has(Phone)) {
                if (!typed(row, Phone, [this](const keys::EditText &f, QChar k) { return m_logic.CheckPhone(f, k); },
                           limits::userPhoneLength, &text))
                    return false;
                if (text != p.phone) {
                    if (!edit())
                        return false;
                    m_logic.edNumPhoneChange(text);
                }
            }
            const struct {
                int column;
                // Bound to the panel's own field, so it is compared as it stands when its turn
                // comes.
                const bool &shown;
                void (UserLogic::*click)(bool);
            } levels[] = {{High, p.levelHigh, &UserLogic::ckbLevelInfHighClick},
                          {Middle, p.levelMiddle, &UserLogic::ckbLevelInfMiddleClick},
                          {Low, p.levelLow, &UserLogic::ckbLevelInfLowClick}};
            for (const auto &level : levels) {
                if (!row.has(level.column))
                    continue;
                if (!row.flag(level.column, &flag))
                    return false;
                if (flag != level.shown) {
                    if (!edit())
                        return false;
                    (m_logic.*level.click)(flag);
                }
            }
        }
        // Nothing differed, so Cancel closes the panel and the record is not rewritten.
        if (!changed) {
            m_logic.btnUserWriteCancelClick();
            return true;
        }
        const qsizetype mark = row.mark();
        m_logic.btnUserWriteOKClick();
        // A panel still open after OK means that the write was turned down.
        return !p.open || row.refuseSaid(mark, tt::recordOff(l));
    }

    Configuration &m_c;
    UserLogic m_logic;
};

} // namespace

std::unique_ptr<SectionTable> userTable(Configuration &c, Dialogs &dialogs)
{
    return std::make_unique<UserTable>(c, dialogs);
}

} // namespace olvec
