#include "PageTestSupport.h"
#include "editor/pages/UserDetailPanel.h"
#include "editor/pages/UsersPage.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "editor/widgets/RecordGrid.h"
#include "editor/widgets/RecordModel.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/FactoryCodes.h"
#include "support/GuardedTest.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace olvec;

namespace {

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

constexpr int colCheck = 2;

// Every stored field of a user, named, for comparing whole records.
QStringList fieldsOfUser(const User &u)
{
    QStringList out;
    for (const auto &f : fieldsOf<User>())
        out << QString::fromLatin1(f.name) + QLatin1Char('=') + f.get(u).toString();
    return out;
}

// A users page on a default configuration: the administrator and user 2
// in use and switched on.
struct Page {
    Page() : c(8, Language::UA)
    {
        fillDefaults(c);
        page = std::make_unique<UsersPage>(c, dialogs);
        test::showActive(page.get(), QSize(800, 600));
    }

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return test::control<T>(page.get(), name);
    }
    QTreeView *view() const { return page->grid()->view(); }
    QString cell(int row, int column) const
    {
        return page->grid()->model()->index(row, column).data().toString();
    }
    void clickCell(int row, int column)
    {
        const QModelIndex idx = page->grid()->model()->index(row, column);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(idx).center());
    }
    // Makes row `row` current and opens its detail panel.
    void open(int row)
    {
        clickCell(row, 0);
        page->grid()->openDetail();
        QVERIFY(page->grid()->isDetailOpen());
    }
    void type(const char *field, const QString &text)
    {
        auto *e = find<QLineEdit>(field);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, text);
    }
    // Near the left edge: a check box takes clicks on its box and text only.
    void click(const char *name)
    {
        auto *b = find<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    const User &current() const { return c.mtUsers.current(); }
    int rows() const { return page->grid()->model()->recordCount(); }

    Configuration c;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<UsersPage> page;
};

} // namespace

class UsersPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void administratorPrivilegeNeverEnabled()
    {
        Page p;
        p.open(0);
        QCOMPARE(p.current().ID, 1);
        QVERIFY(p.find("edNameUser")->isEnabled());
        QVERIFY(!p.find("cbSecurUser")->isEnabled());
        QCOMPARE(p.find<QComboBox>("cbSecurUser")->currentText(), u8("Адміністратор"));
        // Its "On" cell does not react either.
        p.clickCell(0, colCheck);
        QVERIFY(p.current().CHECK);
        QVERIFY(!p.find("cbSecurUser")->isEnabled());

        // Another switched-on user may change privilege.
        p.clickCell(1, 0);
        QCOMPARE(p.current().ID, 2);
        QVERIFY(p.find("cbSecurUser")->isEnabled());
        QCOMPARE(p.find<QLineEdit>("edPassword")->text(), FactoryCodes::current().user);
    }

    void onCellLocksAndUnlocksTheFields()
    {
        Page p;
        p.open(1);
        p.clickCell(1, colCheck);
        QVERIFY(!p.current().CHECK);
        for (const char *name : {"edNameUser", "cbSecurUser", "edPassword", "cbActiveSMS", "btnUserWriteOK",
                                 "btnUserWriteCancel"})
            QVERIFY2(!p.find(name)->isEnabled(), name);
        p.clickCell(1, colCheck);
        QVERIFY(p.current().CHECK);
        for (const char *name : {"edNameUser", "cbSecurUser", "edPassword", "cbActiveSMS", "btnUserWriteOK"})
            QVERIFY2(p.find(name)->isEnabled(), name);
    }

    void smsSwitchShowsItsFrame()
    {
        Page p;
        p.open(1);
        auto *frame = p.find("gbSMS");
        QVERIFY(frame->isHidden());
        p.click("cbActiveSMS");
        QVERIFY(!frame->isHidden());
        p.click("cbActiveSMS");
        QVERIFY(frame->isHidden());
    }

    void addUntilFullThenDelete()
    {
        Page p;
        QCOMPARE(p.rows(), 2);
        for (int n = 3; n <= 8; ++n) {
            QVERIFY(p.find("btnAddRecUser")->isEnabled());
            p.click("btnAddRecUser");
            QCOMPARE(p.rows(), n);
            QCOMPARE(p.current().ID, n);
        }
        QVERIFY(!p.find("btnAddRecUser")->isEnabled());

        // The administrator is refused before any question.
        p.clickCell(0, 0);
        p.click("BitBtn3");
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Видаляти цього користувача не можна!")});
        QCOMPARE(p.rows(), 8);

        p.dialogs.clear();
        p.dialogs.answers = {false, true};
        p.clickCell(4, 0);
        p.click("BitBtn3");
        QCOMPARE(p.rows(), 8); // answered No
        p.click("BitBtn3");
        QCOMPARE(p.rows(), 7);
        QCOMPARE(p.dialogs.texts(), (QStringList{u8("Видалити користувача ?"), u8("Видалити користувача ?")}));
        QVERIFY(p.find("btnAddRecUser")->isEnabled());
    }

    void okWritesTheUser()
    {
        Page p;
        p.open(1);
        p.type("edNameUser", QStringLiteral("Petro"));
        p.type("edPassword", QStringLiteral("4711"));
        p.click("cbActiveSMS");
        p.type("edNumPhone", QStringLiteral("+380501234567"));
        p.click("ckbLevelInfLow");
        p.click("btnUserWriteOK");
        QVERIFY(p.dialogs.shown.empty());
        QVERIFY(!p.page->grid()->isDetailOpen());
        const User &u = p.current();
        QCOMPARE(u.NAMEUSER.str(), QStringLiteral("Petro"));
        QCOMPARE(u.PASSW.str(), QStringLiteral("4711"));
        QVERIFY(u.CHECKSMS);
        QCOMPARE(u.NUMPHONE.str(), QStringLiteral("+380501234567"));
        QCOMPARE(u.IDLEVELINF, 3);
        QVERIFY(u.USERINFO.str().startsWith(QStringLiteral("Petro\r\n")));
    }

    void cancelWritesNothing()
    {
        Page p;
        p.open(1);
        const QString before = p.current().NAMEUSER;
        p.type("edNameUser", QStringLiteral("Other"));
        p.click("btnUserWriteCancel");
        QVERIFY(!p.page->grid()->isDetailOpen());
        QCOMPARE(p.current().NAMEUSER.str(), before);
    }

    void refusedOkReachesTheDialogs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sms");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("levelsOff");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptied"); // field emptied by the refusal, if any
        QTest::addColumn<QString>("focus");   // where the cursor goes

        const QString admin = FactoryCodes::current().admin;
        QTest::newRow("empty code") << "" << false << "" << false << u8("Код доступу не може бути пустим!") << "" << "edPassword";
        QTest::newRow("short phone") << "55" << true << "12" << false
                                     << u8("Телефонний номер не може бути меньше трьох символів!") << "edNumPhone"
                                     << "edNumPhone";
        QTest::newRow("no level") << "55" << true << "123" << true
                                  << u8("Рівень інформування. Не вибрано жодного параметра !") << ""
                                  << "ckbLevelInfHigh";
        QTest::newRow("code of the administrator") << admin << false << "" << false
                                                   << u8("Коди доступу користувачів не можуть збігатися !")
                                                   << "edPassword" << "edPassword";
    }
    void refusedOkReachesTheDialogs()
    {
        QFETCH(QString, code);
        QFETCH(bool, sms);
        QFETCH(QString, phone);
        QFETCH(bool, levelsOff);
        QFETCH(QString, message);
        QFETCH(QString, emptied);
        QFETCH(QString, focus);
        Page p;
        p.open(1);
        p.type("edPassword", code);
        if (sms) {
            p.click("cbActiveSMS");
            p.type("edNumPhone", phone);
        }
        if (levelsOff)
            for (const char *b : {"ckbLevelInfHigh", "ckbLevelInfMiddle", "ckbLevelInfLow"})
                p.click(b);
        p.click("btnUserWriteOK");
        QCOMPARE(p.dialogs.texts(), QStringList{message});
        // The panel stays open for the correction.
        QVERIFY(p.page->grid()->isDetailOpen());
        if (!emptied.isEmpty())
            QVERIFY(p.find<QLineEdit>(emptied.toLatin1().constData())->text().isEmpty());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // A refused OK, then Cancel: the user is stored as before, with its
    // name, code, phone, levels and summary, and the list shows it so.
    void refusedOkThenCancelKeepsTheUser_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phone"); // switches SMS on when not empty
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptied"); // field emptied by the refusal, if any
        QTest::addColumn<QString>("focus");

        QTest::newRow("code of the administrator") << FactoryCodes::current().admin << ""
                                                   << u8("Коди доступу користувачів не можуть збігатися !")
                                                   << "edPassword" << "edPassword";
        QTest::newRow("empty code") << "" << "" << u8("Код доступу не може бути пустим!") << "" << "edPassword";
        QTest::newRow("short phone") << "4711" << "12"
                                     << u8("Телефонний номер не може бути меньше трьох символів!") << "edNumPhone"
                                     << "edNumPhone";
    }
    void refusedOkThenCancelKeepsTheUser()
    {
        QFETCH(QString, code);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(QString, emptied);
        QFETCH(QString, focus);
        Page p;
        p.open(1);
        QCOMPARE(p.current().ID, 2);
        const QStringList before = fieldsOfUser(p.current());
        const QStringList listBefore{p.cell(1, 0), p.cell(1, 1)};

        p.type("edNameUser", QStringLiteral("Petro"));
        auto *security = p.find<QComboBox>("cbSecurUser");
        security->setFocus();
        QTest::keyClick(security, Qt::Key_Up);
        QCOMPARE(security->currentIndex(), 0);
        p.type("edPassword", code);
        if (!phone.isEmpty()) {
            p.click("cbActiveSMS");
            p.type("edNumPhone", phone);
            p.click("ckbLevelInfLow");
        }
        p.click("btnUserWriteOK");

        QCOMPARE(p.dialogs.texts(), QStringList{message});
        QVERIFY(p.page->grid()->isDetailOpen());
        if (!emptied.isEmpty())
            QVERIFY(p.find<QLineEdit>(emptied.toLatin1().constData())->text().isEmpty());
        QCOMPARE(p.find<QLineEdit>("edNameUser")->text(), QStringLiteral("Petro"));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(fieldsOfUser(p.current()), before);

        p.click("btnUserWriteCancel");
        QVERIFY(!p.page->grid()->isDetailOpen());
        QCOMPARE(p.current().ID, 2);
        QCOMPARE(fieldsOfUser(p.current()), before);
        QCOMPARE((QStringList{p.cell(1, 0), p.cell(1, 1)}), listBefore);

        // Opened again, the panel shows what is stored.
        p.open(1);
        QCOMPARE(p.find<QLineEdit>("edNameUser")->text(), p.current().NAMEUSER.str());
        QCOMPARE(p.find<QLineEdit>("edPassword")->text(), FactoryCodes::current().user);
        QCOMPARE(p.find<QComboBox>("cbSecurUser")->currentIndex(), 1);
    }

    void reAddedUserTwoShowsItsLabel()
    {
        Page p;
        QCOMPARE(p.cell(1, 0), u8("КОРИСТУВАЧ 2"));
        p.clickCell(1, 0);
        p.dialogs.answers = {true};
        p.click("BitBtn3");
        QCOMPARE(p.rows(), 1);
        p.click("btnAddRecUser");
        QCOMPARE(p.rows(), 2);
        QCOMPARE(p.current().ID, 2);
        QCOMPARE(p.cell(1, 0), u8("КОРИСТУВАЧ 1"));
        QCOMPARE(p.current().USERINFO.str(), u8("КОРИСТУВАЧ 1\r\nКористувач"));
        QVERIFY(p.cell(1, 1).startsWith(u8("КОРИСТУВАЧ 1")));
    }

    void phoneAndCodeFieldsFilterKeys()
    {
        Page p;
        p.open(1);
        p.click("cbActiveSMS");
        p.type("edNumPhone", QStringLiteral("+3d8"));
        QCOMPARE(p.find<QLineEdit>("edNumPhone")->text(), QStringLiteral("+38"));
        p.type("edPassword", QStringLiteral("12x"));
        QCOMPARE(p.find<QLineEdit>("edPassword")->text(), QStringLiteral("12"));
        QCOMPARE(p.dialogs.texts(), (QStringList{u8("Потрібно вводити цифри або \"+\""),
                                                 u8("Потрібно вводити тільки цифри.")}));
        QCOMPARE(p.dialogs.shown.front().kind, QStringLiteral("information"));
    }

    void reloadClosesThePanel()
    {
        Page p;
        p.open(1);
        p.page->reload();
        QVERIFY(!p.page->grid()->isDetailOpen());
    }
};

QTEST_MAIN(UsersPageTest)
#include "UsersPageTest.moc"
