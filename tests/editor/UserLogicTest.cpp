/*
 * Checks the logic behind the user list and its detail panel, without any widgets. A test moves
 * the current record or calls the click and change handlers as the window would, then compares
 * three things: the panel state, the stored user records and the dialogs that were shown. Typed
 * values live in the panel until OK is clicked; OK either writes them and closes the panel, or
 * shows one message and writes nothing. Answers to questions must be queued before the click that
 * asks them. Most tests share a fixture with an 8-zone configuration that starts with users 1 and
 * 2.
 */
#include "editor/logic/UserLogic.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "document/FactoryTemplate.h"
#include "model/FactoryCodes.h"
#include "support/ScriptedDialogs.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace olvec;

// Qt Test passes data columns as QVariant, so an enum used as a column type must be known to the
// meta-type system.
Q_DECLARE_METATYPE(olvec::Language)
Q_DECLARE_METATYPE(olvec::UserField)

namespace {

QString u(const char *s)
{
    // The Cyrillic literals are UTF-8 bytes. Read as Latin-1, each two-byte letter would turn into
    // two wrong characters and the comparisons would fail.
    return QString::fromUtf8(s);
}

// Every stored field of a user, named, for comparing whole records.
QStringList fieldsOfUser(const User &u)
{
    QStringList out;
    // Each entry looks like "PASSW=555", so a failed comparison of two lists names the field that
    // differs. A field added to fieldsOf<User>() is covered without touching the tests.
    for (const auto &f : fieldsOf<User>())
        out << QString::fromLatin1(f.name) + QLatin1Char('=') + f.get(u).toString();
    return out;
}

// The members are destroyed in reverse order, so the logic goes before the dialogs and the
// configuration it was made with. Keep logic declared after both.
struct Fixture {
    explicit Fixture(Language lang = Language::EN) : c(8, lang)
    {
        // The users must be in place before the logic is made, since tests read the panel straight
        // after construction and expect the current user there.
        fillDefaults(c);
        logic = std::make_unique<UserLogic>(c, dialogs);
        // The handler captures this, so a fixture has to stay where it was built.
        logic->focusRequested = [this](UserField f) { focus = f; };
    }
    QList<int> userIds() const
    {
        QList<int> ids;
        // Goes through the view, which leaves out freed slots: with users 1 to 4 and slot 3
        // deleted the result is 1, 2, 4.
        for (int i : c.mtUsers.viewIndexes())
            ids << c.mtUsers.at(i).ID;
        return ids;
    }
    const User &user(int id) const
    {
        // Looks in the whole table by ID, so the record of a deleted user can still be read. The
        // result is a reference; a test that needs the earlier values takes a copy first.
        return c.mtUsers.at(c.mtUsers.indexOfId(id));
    }
    // Adds the next user, switches it on and opens its panel.
    int addSwitchedOn()
    {
        logic->btnAddRecUserClick();
        // A new user starts switched off with its fields locked, so without this click the values
        // typed by fill and the OK after them would be ignored. The click takes a row number in
        // the list, not an ID.
        logic->userCheckColumnClick(c.mtUsers.recNo());
        logic->DBGridEh11RowDetailPanelShow();
        return c.mtUsers.current().ID;
    }
    // Changes the panel only; the record stays as it is until btnUserWriteOKClick accepts the
    // values. The levels default to all on, so a caller that turns SMS on passes the level check
    // unless it says otherwise.
    void fill(const QString &name, const QString &code, bool sms, const QString &phone, bool high = true,
              bool middle = true, bool low = true)
    {
        logic->edNameUserChange(name);
        logic->edPasswordChange(code);
        logic->cbActiveSMSClick(sms);
        logic->edNumPhoneChange(phone);
        logic->ckbLevelInfHighClick(high);
        logic->ckbLevelInfMiddleClick(middle);
        logic->ckbLevelInfLowClick(low);
    }

    Configuration c;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<UserLogic> logic;
    // The field the logic last asked to focus; None until a check refuses an OK.
    UserField focus = UserField::None;
};

} // namespace

// Qt Test runs the private slots in order and pairs each one with the slot of the same name ending
// in _data, running it once per row. Most slots build their own fixture, so the tests do not
// depend on each other's records.
class UserLogicTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test and sends the standard writable locations to test folders,
    // so a run does not touch the real settings of the person running it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void onFactoryConfiguration_data();
    void onFactoryConfiguration();
    void addTakesLowestFreeSlotUntilFull();
    void administratorCannotBeDeleted();
    void deleteAnsweredNo();
    void deletedUserComesBackReset();
    void reAddedUserTwoLabel_data();
    void reAddedUserTwoLabel();
    void resetCodeIsTheSetting();
    void administratorCannotBeSwitchedOff();
    void switchedOffUserIsLocked();
    void smsSwitchShowsFrame();
    void okWritesAndCloses_data();
    void okWritesAndCloses();
    void refusedOk_data();
    void refusedOk();
    void duplicateCodeEmptiedOnSecondUserOnly();
    void freedSlotsAreNoDuplicates();
    void emptiedNameTakesOwnNumber_data();
    void emptiedNameTakesOwnNumber();
    void cancelWritesNothing();
    void phoneKeys();
    void fieldsCutToWidth();
    void scrollIgnoredWhileLoading();
    void codesStayOutOfTheLog();
    void messages_data();
    void messages();
};

void UserLogicTest::onFactoryConfiguration_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("4 zones") << 4;
    QTest::newRow("8 zones") << 8;
    QTest::newRow("16 zones") << 16;
}

// A new editor's users: the administrator and user 2 from the template.
void UserLogicTest::onFactoryConfiguration()
{
    QFETCH(int, model);
    QString error;
    auto c = newConfiguration(model, Language::EN, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    test::ScriptedDialogs dialogs;
    UserLogic logic(*c, dialogs);

    QCOMPARE(c->mtUsers.recordCount(), 2);
    QCOMPARE(logic.state().panel.name, "ADMIN");
    // The administrator is current from the start, so the delete is refused without moving the
    // record first, and no answer has to be queued.
    logic.BitBtn3Click();
    QCOMPARE(dialogs.texts(), QStringList{"Remove this user can not!"});
    dialogs.clear();

    logic.btnAddRecUserClick();
    QCOMPARE(c->mtUsers.current().ID, 3);
    logic.userCheckColumnClick(3);
    logic.DBGridEh11RowDetailPanelShow();
    // at() counts from zero while the row given to userCheckColumnClick counts from one: at(1) is
    // user 2, and row 3 is at(2), the user just added.
    const QString userTwoCode = c->mtUsers.at(1).PASSW;
    // An empty code here would bring up the empty-code message instead of the duplicate one
    // checked below.
    QVERIFY(!userTwoCode.isEmpty());
    logic.edPasswordChange(userTwoCode);
    logic.btnUserWriteOKClick();
    QCOMPARE(dialogs.texts(), QStringList{"User access codes can not be the same !"});
    QCOMPARE(c->mtUsers.at(2).PASSW, "");
    QCOMPARE(c->mtUsers.at(1).PASSW, userTwoCode);
}

void UserLogicTest::addTakesLowestFreeSlotUntilFull()
{
    Fixture f;
    QCOMPARE(f.userIds(), (QList<int>{1, 2}));
    // The first two slots are taken by the defaults, so six adds fill the table, with the button
    // enabled before each one.
    for (int id = 3; id <= 8; ++id) {
        QVERIFY(f.logic->state().addEnabled);
        f.logic->btnAddRecUserClick();
        QCOMPARE(f.c.mtUsers.current().ID, id);
        QCOMPARE(f.logic->state().panel.name, QString(f.user(id).NAMEUSER));
    }
    QVERIFY(!f.logic->state().addEnabled);
    // The handler has its own limit and does not rely on the button being disabled: a ninth user
    // is not added.
    f.logic->btnAddRecUserClick();
    QCOMPARE(f.userIds().size(), 8);

    // A freed slot in the middle is the next one taken.
    f.c.mtUsers.setRecNo(4);
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click();
    QVERIFY(f.logic->state().addEnabled);
    f.logic->btnAddRecUserClick();
    QCOMPARE(f.c.mtUsers.current().ID, 4);
    // The list keeps slot order, so the user who comes back stands between 3 and 5 and not at the
    // end.
    QCOMPARE(f.c.mtUsers.recNo(), 4);
}

void UserLogicTest::administratorCannotBeDeleted()
{
    Fixture f;
    f.c.mtUsers.setRecNo(1);
    // A Yes is queued although no question is expected. If one were asked, the answer would be
    // used up; finding it still in the queue shows that the refusal comes first.
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click();
    QCOMPARE(f.dialogs.texts(), QStringList{"Remove this user can not!"});
    QCOMPARE(f.dialogs.shown[0].kind, "message"); // no question before it
    QCOMPARE(f.dialogs.answers.size(), size_t(1));
    QVERIFY(f.user(1).VISIBLE);
    QCOMPARE(f.user(1).NAMEUSER, "ADMIN");
}

void UserLogicTest::deleteAnsweredNo()
{
    Fixture f;
    f.c.mtUsers.setRecNo(2);
    f.dialogs.answers = {false};
    f.logic->BitBtn3Click();
    // The question does appear, and No leaves both the list and the stored code alone.
    QCOMPARE(f.dialogs.shown[0].kind, "question");
    QCOMPARE(f.userIds(), (QList<int>{1, 2}));
    QCOMPARE(f.user(2).PASSW, FactoryCodes::current().user);
}

void UserLogicTest::deletedUserComesBackReset()
{
    Fixture f;
    const int id = f.addSwitchedOn();
    QCOMPARE(id, 3);
    // Security, name, code, SMS, phone and levels are all moved away from their reset values, so
    // that a field forgotten by the reset would show up in the comparisons below.
    f.logic->cbSecurUserChange(0);
    f.fill("Ann", "555", true, "+380501234567", true, false, false);
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());
    f.logic->btnAddRecUserClick(); // user 4 after it

    f.c.mtUsers.setRecNo(3);
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click();
    QCOMPARE(f.userIds(), (QList<int>{1, 2, 4}));
    QCOMPARE(f.c.mtUsers.current().ID, 4); // the next user becomes current
    QCOMPARE(f.logic->state().panel.name, QString(f.user(4).NAMEUSER));

    // Slot 3 is no longer in the list, but its record remains and is reset at the moment of
    // deletion, not when the slot is taken again.
    const User &r = f.user(3);
    // Slot 3 is reset to USER 2, one below its number, whereas an emptied name takes the slot's
    // own number, as emptiedNameTakesOwnNumber shows.
    QCOMPARE(r.NAMEUSER, "USER 2");
    QCOMPARE(r.NAME, "USER 2");
    QCOMPARE(r.USERINFO, "USER 2\r\nUser");
    QVERIFY(!r.CHECK);
    QCOMPARE(r.IDSECUR, 1);
    QCOMPARE(r.PASSW, FactoryCodes::current().user);
    QCOMPARE(r.NUMPHONE, "");
    QVERIFY(!r.CHECKSMS);
    QVERIFY(!r.VISIBLE);
    // 7 is the sum of the level bits, so high, middle and low are all on, as the panel shows once
    // the slot is back.
    QCOMPARE(r.IDLEVELINF, 7);

    f.logic->btnAddRecUserClick();
    QCOMPARE(f.userIds(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(f.c.mtUsers.current().ID, 3);
    const UserState::Panel &p = f.logic->state().panel;
    QCOMPARE(p.name, "USER 2");
    QCOMPARE(p.security, 1);
    QCOMPARE(p.password, FactoryCodes::current().user);
    QVERIFY(!p.sms && !p.smsFrameShown);
    QCOMPARE(p.phone, "");
    QVERIFY(p.levelHigh && p.levelMiddle && p.levelLow);
    QVERIFY(!p.fieldsEnabled);
}

void UserLogicTest::reAddedUserTwoLabel_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("type");
    QTest::newRow("UA") << Language::UA << u("КОРИСТУВАЧ 1") << u("Користувач");
    QTest::newRow("RU") << Language::RU << u("ПОЛЬЗОВАТЕЛЬ 1") << u("Пользователь");
    QTest::newRow("EN") << Language::EN << u("USER 1") << u("User");
}

// The list label of a deleted user carries the number one below its slot,
// as its name does.
void UserLogicTest::reAddedUserTwoLabel()
{
    QFETCH(Language, lang);
    QFETCH(QString, label);
    QFETCH(QString, type);
    Fixture f(lang);
    // The list holds users 1 and 2 here, so row and ID agree; the next line makes sure of it
    // before the delete.
    f.c.mtUsers.setRecNo(2);
    QCOMPARE(f.c.mtUsers.current().ID, 2);
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click();
    QCOMPARE(f.userIds(), QList<int>{1});
    f.logic->btnAddRecUserClick();
    QCOMPARE(f.c.mtUsers.current().ID, 2);
    QCOMPARE(f.user(2).NAME.str(), label);
    QCOMPARE(f.user(2).NAMEUSER.str(), label);
    QCOMPARE(f.user(2).USERINFO.str(), label + u("\r\n") + type);
    QCOMPARE(f.logic->state().panel.name, label);
}

void UserLogicTest::resetCodeIsTheSetting()
{
    const FactoryCodes saved = FactoryCodes::current();
    // The codes are shared by the whole process. Only the user code is replaced; the
    // administrator's is passed through unchanged.
    FactoryCodes::set({saved.admin, QStringLiteral("7")});
    Fixture f(Language::UA);
    f.c.mtUsers.setRecNo(2);
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click();
    // Restored before the comparisons, because a failing QCOMPARE returns from the function at
    // once and would leave the code "7" set for the tests that follow.
    FactoryCodes::set(saved);
    QCOMPARE(f.user(2).PASSW, "7");
    QCOMPARE(f.user(2).NAMEUSER, u("КОРИСТУВАЧ 1"));
    QCOMPARE(f.user(2).USERINFO, u("КОРИСТУВАЧ 1\r\nКористувач"));
}

void UserLogicTest::administratorCannotBeSwitchedOff()
{
    Fixture f;
    // The click is ignored for row 1: the administrator stays on, with editable fields but a
    // locked security level.
    f.logic->userCheckColumnClick(1);
    QVERIFY(f.user(1).CHECK);
    f.logic->DBGridEh11RowDetailPanelShow();
    QVERIFY(f.logic->state().panel.fieldsEnabled);
    QVERIFY(!f.logic->state().panel.securityEnabled);
    // The handler refuses the change itself, so neither the panel nor the record written by OK
    // leaves level 0.
    f.logic->cbSecurUserChange(1);
    QCOMPARE(f.logic->state().panel.security, 0);
    f.logic->btnUserWriteOKClick();
    QCOMPARE(f.user(1).IDSECUR, 0);
    QCOMPARE(f.user(1).USERINFO, "ADMIN\r\nAdministrator");
}

void UserLogicTest::switchedOffUserIsLocked()
{
    Fixture f;
    f.logic->userCheckColumnClick(2); // user 2 was on
    QVERIFY(!f.user(2).CHECK);
    f.logic->DBGridEh11RowDetailPanelShow();
    QVERIFY(!f.logic->state().panel.fieldsEnabled);
    QVERIFY(!f.logic->state().panel.securityEnabled);
    QCOMPARE(f.logic->state().panel.password, FactoryCodes::current().user); // seen, not changed
    // With the user switched off, typing and OK are both ignored: the name stays, and the panel
    // stays open because nothing was accepted.
    f.logic->edNameUserChange("Bob");
    f.logic->btnUserWriteOKClick();
    QCOMPARE(f.user(2).NAMEUSER, "USER 2");
    QVERIFY(f.logic->state().panel.open);

    // The panel is still open, and its enabled state follows the click without being shown again.
    f.logic->userCheckColumnClick(2);
    QVERIFY(f.user(2).CHECK);
    QVERIFY(f.logic->state().panel.fieldsEnabled);
    QVERIFY(f.logic->state().panel.securityEnabled);
    f.logic->userCheckColumnClick(9); // no such row
    QVERIFY(f.user(2).CHECK);

    // Moving to the administrator shows its own enabled state.
    f.c.mtUsers.setRecNo(1);
    QVERIFY(f.logic->state().panel.fieldsEnabled);
    QVERIFY(!f.logic->state().panel.securityEnabled);
}

void UserLogicTest::smsSwitchShowsFrame()
{
    Fixture f;
    f.c.mtUsers.setRecNo(2);
    f.logic->DBGridEh11RowDetailPanelShow();
    QVERIFY(!f.logic->state().panel.smsFrameShown);
    // The frame follows the tick at once, before any OK.
    f.logic->cbActiveSMSClick(true);
    QVERIFY(f.logic->state().panel.smsFrameShown);
    f.logic->cbActiveSMSClick(false);
    QVERIFY(!f.logic->state().panel.smsFrameShown);
}

void UserLogicTest::okWritesAndCloses_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<QList<bool>>("levels");
    // The expected bits add up from the ticks: middle alone is 2, high with low is 5 and all three
    // are 7.
    QTest::addColumn<int>("levelBits");
    QTest::addColumn<QString>("summary");

    QTest::newRow("SMS off EN") << Language::EN << false << QList<bool>{false, false, false} << 0
                                << "Ann\r\nUser";
    QTest::newRow("SMS off keeps unchecked phone") << Language::EN << false << QList<bool>{true, true, true} << 7
                                                   << "Ann\r\nUser";
    QTest::newRow("all levels EN") << Language::EN << true << QList<bool>{true, true, true} << 7
                                   << u("Ann\r\nUser  Phone № +380501234567  Level inf.  high  average  low ");
    QTest::newRow("high and low UA") << Language::UA << true << QList<bool>{true, false, true} << 5
                                     << u("Ann\r\nКористувач  Тел. № +380501234567  Рівень інф.  високий  низький ");
    QTest::newRow("middle RU") << Language::RU << true << QList<bool>{false, true, false} << 2
                               << u("Ann\r\nПользователь  Тел. № +380501234567  Уровень инф.  средний ");
}

void UserLogicTest::okWritesAndCloses()
{
    QFETCH(Language, lang);
    QFETCH(bool, sms);
    QFETCH(QList<bool>, levels);
    QFETCH(int, levelBits);
    QFETCH(QString, summary);

    Fixture f(lang);
    const int id = f.addSwitchedOn();
    // With SMS off the phone is "1", which would be refused with SMS on. That OK still goes
    // through shows that the phone and level checks apply to SMS users only.
    f.fill("Ann", "4321", sms, sms ? "+380501234567" : "1", levels[0], levels[1], levels[2]);
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());
    QVERIFY(!f.logic->state().panel.open);
    const User &r = f.user(id);
    QCOMPARE(r.NAMEUSER, "Ann");
    QCOMPARE(r.PASSW, "4321");
    QCOMPARE(r.CHECKSMS, sms);
    QCOMPARE(r.IDLEVELINF, levelBits);
    // The summary is the name and the user type on two lines; the phone and the ticked levels
    // follow on the second line only when SMS is on.
    QCOMPARE(r.USERINFO, summary);
}

void UserLogicTest::refusedOk_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("sms");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("anyLevel");
    QTest::addColumn<QString>("message");
    QTest::addColumn<UserField>("focus");
    QTest::addColumn<QString>("codeField");  // the fields after the refusal
    QTest::addColumn<QString>("phoneField");

    const QString admin = FactoryCodes::current().admin;
    // Here the code, the phone and the levels are all wrong, and the code message wins. Together
    // with the row "short phone before no level" this fixes the order: code, phone, levels.
    QTest::newRow("empty code") << "" << true << "12" << false << "The access code can not be empty!"
                                << UserField::Password << "" << "12";
    // Blanks count as empty, but the field keeps them; a too short phone, in contrast, is cleared.
    QTest::newRow("blank code") << "  " << false << "" << true << "The access code can not be empty!"
                                << UserField::Password << "  " << "";
    QTest::newRow("short phone") << "555" << true << "12" << true
                                 << "The phone number can not be less than three characters!" << UserField::Phone
                                 << "555" << "";
    // Five blanks are long enough by count, so the length is judged without them.
    QTest::newRow("phone of blanks") << "555" << true << "     " << true
                                     << "The phone number can not be less than three characters!"
                                     << UserField::Phone << "555" << "";
    QTest::newRow("short phone before no level") << "555" << true << "1" << false
                                                 << "The phone number can not be less than three characters!"
                                                 << UserField::Phone << "555" << "";
    QTest::newRow("no level") << "555" << true << "123" << false << "The level of awareness. None selected option !"
                              << UserField::LevelHigh << "555" << "123";
    QTest::newRow("code of the administrator") << admin << true << "123" << true
                                               << "User access codes can not be the same !" << UserField::Password
                                               << "" << "123";
}

// A refused OK writes nothing: the record stays as it was, also after
// Cancel; only the field that the check names is emptied.
void UserLogicTest::refusedOk()
{
    QFETCH(QString, code);
    QFETCH(bool, sms);
    QFETCH(QString, phone);
    QFETCH(bool, anyLevel);
    QFETCH(QString, message);
    QFETCH(UserField, focus);
    QFETCH(QString, codeField);
    QFETCH(QString, phoneField);

    Fixture f;
    const int id = f.addSwitchedOn();
    // Taken as text after the user is switched on, so the list holds its own copy and later
    // comparisons see any change to the record.
    const QStringList before = fieldsOfUser(f.user(id));
    f.logic->cbSecurUserChange(0);
    f.fill("Ann", code, sms, phone, anyLevel, anyLevel, anyLevel);
    f.logic->btnUserWriteOKClick();

    QCOMPARE(f.dialogs.texts(), QStringList{message});
    QCOMPARE(f.dialogs.shown[0].kind, "message");
    QCOMPARE(f.focus, focus);
    // A reference into the live state: the same p reads open here and closed after Cancel.
    const UserState::Panel &p = f.logic->state().panel;
    QVERIFY(p.open);
    QCOMPARE(p.password, codeField);
    QCOMPARE(p.phone, phoneField);
    QCOMPARE(p.name, "Ann");
    QCOMPARE(p.security, 0);
    QCOMPARE(fieldsOfUser(f.user(id)), before);

    f.logic->btnUserWriteCancelClick();
    QVERIFY(!p.open);
    QCOMPARE(fieldsOfUser(f.user(id)), before);
    // Showing the panel again loads it from the record, so what was typed before Cancel is gone.
    f.logic->DBGridEh11RowDetailPanelShow();
    QCOMPARE(p.name, QString(f.user(id).NAMEUSER));
    QCOMPARE(p.password, QString(f.user(id).PASSW));
}

void UserLogicTest::duplicateCodeEmptiedOnSecondUserOnly()
{
    Fixture f;
    // User 2 takes the code first; being alone with it, the user passes the duplicate check.
    f.c.mtUsers.setRecNo(2);
    f.logic->DBGridEh11RowDetailPanelShow();
    f.fill("First", "2468", false, "");
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());

    const int id = f.addSwitchedOn();
    f.fill("Second", "2468", false, "");
    f.logic->btnUserWriteOKClick();
    QCOMPARE(f.dialogs.texts(), QStringList{"User access codes can not be the same !"});
    QCOMPARE(f.focus, UserField::Password);
    QVERIFY(f.logic->state().panel.open);
    QCOMPARE(f.logic->state().panel.password, "");
    QCOMPARE(f.logic->state().panel.name, "Second");
    QCOMPARE(f.user(id).PASSW, "");       // as it was: nothing is written
    QCOMPARE(f.user(id).NAMEUSER, "USER 3");
    QCOMPARE(f.user(2).PASSW, "2468");
    QCOMPARE(f.c.mtUsers.current().ID, id); // back on the user being written

    // The administrator's code counts as well; a code only alike is no duplicate.
    f.logic->edPasswordChange(f.user(1).PASSW);
    // Clears the messages already shown, so the next comparison sees only what the following OK
    // brings up.
    f.dialogs.clear();
    f.logic->btnUserWriteOKClick();
    QCOMPARE(f.dialogs.texts(), QStringList{"User access codes can not be the same !"});
    // "24680" begins with the 2468 of user 2; codes are compared whole, so it is accepted.
    f.logic->edPasswordChange("24680");
    f.dialogs.clear();
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.user(id).PASSW, "24680");
}

void UserLogicTest::freedSlotsAreNoDuplicates()
{
    Fixture f;
    f.logic->btnAddRecUserClick(); // user 3: switched off with an empty code, no check runs
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.user(3).PASSW, "");
    f.c.mtUsers.setRecNo(2);
    f.dialogs.answers = {true};
    f.logic->BitBtn3Click(); // the freed slot 2 keeps the reset code
    f.dialogs.clear();
    QCOMPARE(f.c.mtUsers.current().ID, 3);

    // Slot 2 is out of the list, so row 2 is now user 3.
    f.logic->userCheckColumnClick(2);
    f.logic->DBGridEh11RowDetailPanelShow();
    // The same code still sits in the hidden record of slot 2. A duplicate check that went through
    // every record, not just the listed ones, would refuse it.
    f.fill("Third", FactoryCodes::current().user, false, "");
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.user(3).PASSW, FactoryCodes::current().user);
}

void UserLogicTest::emptiedNameTakesOwnNumber_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::newRow("EN empty") << Language::EN << "" << "USER 3";
    QTest::newRow("EN blanks") << Language::EN << "   " << "USER 3";
    QTest::newRow("RU empty") << Language::RU << "" << u("ПОЛЬЗОВАТЕЛЬ 3");
    QTest::newRow("UA empty") << Language::UA << "" << u("КОРИСТУВАЧ 3");
    // Blanks matter only for deciding whether the name is empty; a real name is stored as typed.
    QTest::newRow("blanks around a name stay") << Language::EN << " Ann " << " Ann ";
}

void UserLogicTest::emptiedNameTakesOwnNumber()
{
    QFETCH(Language, lang);
    QFETCH(QString, typed);
    QFETCH(QString, name);

    Fixture f(lang);
    const int id = f.addSwitchedOn();
    QCOMPARE(id, 3);
    f.fill(typed, "777", false, "");
    f.logic->btnUserWriteOKClick();
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.user(3).NAMEUSER, name);
    // The panel is closed by now but shows the name that was filled in, so it matches the record.
    QCOMPARE(f.logic->state().panel.name, name);
    QVERIFY(f.user(3).USERINFO.str().startsWith(name + "\r\n"));
}

void UserLogicTest::cancelWritesNothing()
{
    Fixture f;
    f.c.mtUsers.setRecNo(2);
    f.logic->DBGridEh11RowDetailPanelShow();
    // A copy, not a reference: a reference would follow the record and the comparisons below would
    // hold whatever Cancel did.
    const User before = f.user(2);
    f.fill("Changed", "999", true, "+3805", false, false, false);
    f.logic->btnUserWriteCancelClick();
    QVERIFY(!f.logic->state().panel.open);
    QCOMPARE(f.user(2).NAMEUSER, before.NAMEUSER);
    QCOMPARE(f.user(2).PASSW, before.PASSW);
    QCOMPARE(f.user(2).CHECKSMS, before.CHECKSMS);
    QCOMPARE(f.user(2).IDLEVELINF, before.IDLEVELINF);
    QCOMPARE(f.user(2).USERINFO, before.USERINFO);
    f.logic->DBGridEh11RowDetailPanelShow();
    QCOMPARE(f.logic->state().panel.name, QString(before.NAMEUSER));
}

void UserLogicTest::phoneKeys()
{
    Fixture f;
    // A plus is taken as the first character only; after "+380" both a letter and a second plus
    // are refused, each with its own message.
    keys::KeyResult r = f.logic->CheckPhone({"", 0, 0}, QChar('+'));
    QVERIFY(r.accepted);
    QCOMPARE(r.text, "+");
    r = f.logic->CheckPhone({"+380", 4, 0}, QChar('D'));
    QVERIFY(!r.accepted);
    r = f.logic->CheckPhone({"+380", 4, 0}, QChar('+'));
    QVERIFY(!r.accepted);
    r = f.logic->CheckPasswordKey({"12", 2, 0}, QChar('a'));
    QVERIFY(!r.accepted);
    QCOMPARE(f.dialogs.texts(), (QStringList{"It is necessary to enter numbers or \"+\"",
                                             "\"+\" It can only be at the beginning of numbers.",
                                             "It is necessary to enter only figures."}));
    for (const auto &s : f.dialogs.shown)
        QCOMPARE(s.kind, "information");
    // The field takes what the record holds, no more.
    r = f.logic->CheckPhone({"+38050123456789", 15, 0}, QChar('1'));
    QCOMPARE(r.text, "+38050123456789");
    // The code is already 10 characters long, so an eleventh digit leaves the text as it is; the
    // phone above stops at 15 in the same way.
    r = f.logic->CheckPasswordKey({"1234567890", 10, 0}, QChar('1'));
    QCOMPARE(r.text, "1234567890");
}

void UserLogicTest::fieldsCutToWidth()
{
    Fixture f;
    const int id = f.addSwitchedOn();
    // All three values are too long on purpose. The change handlers cut them to 25, 10 and 15
    // characters while typing, so the panel shows before OK exactly what will be stored.
    f.fill("A name longer than twenty-five letters", "123456789012", true, "+3805012345678901234");
    QCOMPARE(f.logic->state().panel.name, "A name longer than twenty");
    QCOMPARE(f.logic->state().panel.name.size(), 25);
    QCOMPARE(f.logic->state().panel.password, "1234567890");
    QCOMPARE(f.logic->state().panel.phone, "+38050123456789");
    f.logic->btnUserWriteOKClick();
    QCOMPARE(f.user(id).NUMPHONE, f.logic->state().panel.phone); // nothing cut away unseen
    QCOMPARE(f.user(id).PASSW, "1234567890");
}

void UserLogicTest::scrollIgnoredWhileLoading()
{
    Fixture f;
    f.c.mtUsers.setRecNo(1);
    QCOMPARE(f.logic->state().panel.name, "ADMIN");
    {
        // While this scope lives, moving the current record does not reload the panel, which is
        // why it still shows the administrator after the move to row 2.
        LoadingScope loading(f.c);
        f.c.mtUsers.setRecNo(2);
        QCOMPARE(f.logic->state().panel.name, "ADMIN");
    }
    // Calls the handler directly, outside the scope, and the panel catches up with the record that
    // is already current.
    f.logic->mtUsersAfterScroll();
    QCOMPARE(f.logic->state().panel.name, "USER 2");
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so the collected lines have
// to live outside the test.
QStringList g_log;
void collect(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_log << msg;
}
} // namespace

void UserLogicTest::codesStayOutOfTheLog()
{
    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        // The fixture lives in an inner block, so messages written while it is destroyed are
        // collected too, before the earlier handler is put back.
        Fixture f;
        f.addSwitchedOn();
        // The code goes through three outcomes: refused for the short phone, written once the
        // phone is "123", then refused as a duplicate for the second user.
        f.fill("Ann", "8642097531", true, "12");
        f.logic->btnUserWriteOKClick();
        f.fill("Ann", "8642097531", true, "123");
        f.logic->btnUserWriteOKClick();
        f.addSwitchedOn();
        f.fill("Bob", "8642097531", false, "");
        f.logic->btnUserWriteOKClick();
        for (const QString &text : f.dialogs.texts())
            QVERIFY(!text.contains("8642097531"));
    }
    qInstallMessageHandler(previous);
    // On failure only the first 20 characters of the line are printed.
    for (const QString &line : g_log)
        QVERIFY2(!line.contains("8642097531"), qPrintable(line.left(20)));
}

void UserLogicTest::messages_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");

    // One expected dialog. The texts and captions are indexed by language, and of the six only the
    // question has a caption.
    struct Row {
        int no;
        const char *kind;
        const char *text[3];
        const char *caption[3];
    };
    const Row rows[] = {
        {1, "message",
         {"Видаляти цього користувача не можна!", "Удалять этого пользователя нельзя!", "Remove this user can not!"},
         {"", "", ""}},
        {2, "question", {"Видалити користувача ?", "Удалить пользователя ?", "Delete user ?"},
         {"Видалити", "Удалить", "Delete"}},
        {3, "message",
         {"Код доступу не може бути пустим!", "Код доступа не может быть пустым!", "The access code can not be empty!"},
         {"", "", ""}},
        {4, "message",
         {"Телефонний номер не може бути меньше трьох символів!",
          "Телефонный номер не может быть меньше трех символов!",
          "The phone number can not be less than three characters!"},
         {"", "", ""}},
        {5, "message",
         {"Рівень інформування. Не вибрано жодного параметра !",
          "Уровень информирования. Не выбрано ни одного параметра !", "The level of awareness. None selected option !"},
         {"", "", ""}},
        {6, "message",
         {"Коди доступу користувачів не можуть збігатися !", "Коды доступа пользователей не могут совпадать !",
          "User access codes can not be the same !"},
         {"", "", ""}},
    };
    // The order must match the values of Language, because the loop casts its index: 0 is UA, 1 is
    // RU and 2 is EN.
    const char *langs[] = {"UA", "RU", "EN"};
    for (const Row &r : rows)
        for (int l = 0; l < 3; ++l)
            QTest::addRow("%d %s", r.no, langs[l]) << Language(l) << r.no << u(r.text[l]) << u(r.caption[l])
                                                   << QString::fromLatin1(r.kind);
}

void UserLogicTest::messages()
{
    QFETCH(Language, lang);
    QFETCH(int, no);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, kind);

    Fixture f(lang);
    f.dialogs.answers = {false}; // the question among them, answered No
    // Cases 1 and 2 come from the delete button. The others come from OK on a new user, each with
    // a single fault in its values, so no earlier check can answer in place of the one meant.
    switch (no) {
    case 1:
        f.c.mtUsers.setRecNo(1);
        f.logic->BitBtn3Click();
        break;
    case 2:
        f.c.mtUsers.setRecNo(2);
        f.logic->BitBtn3Click();
        break;
    default:
        f.addSwitchedOn();
        if (no == 3)
            f.fill("A", "", false, "");
        else if (no == 4)
            f.fill("A", "1357", true, "1");
        else if (no == 5)
            f.fill("A", "1357", true, "123", false, false, false);
        else
            f.fill("A", f.user(1).PASSW, false, "");
        f.logic->btnUserWriteOKClick();
        break;
    }
    // Exactly one dialog: adding the user, switching it on and opening its panel show none.
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].text, text);
    QCOMPARE(f.dialogs.shown[0].caption, caption);
    QCOMPARE(f.dialogs.shown[0].kind, kind);
}

// Starts a QCoreApplication without a GUI, which is enough because UserLogic reports through state
// and dialogs and the test creates no widgets.
QTEST_GUILESS_MAIN(UserLogicTest)
#include "UserLogicTest.moc"
