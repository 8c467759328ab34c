#include "PageTestSupport.h"
#include "support/GuardedTest.h"
#include "SectionFixture.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/pages/ModuleDetailPanel.h"
#include "editor/pages/ModulesPage.h"
#include "document/Importer.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace olvec;
using test::u8;

namespace {

struct Page {
    test::ScriptedDialogs dialogs;
    std::unique_ptr<Configuration> c;
    std::unique_ptr<ModulesPage> page;

    explicit Page(Language lang = Language::UA) : c(test::plainConfiguration(8, lang))
    {
        page = std::make_unique<ModulesPage>(*c, dialogs);
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    ~Page() { page.reset(); }

    RecordGrid &grid() { return *page->grid(); }
    template <class W>
    W *control(const char *name)
    {
        auto *w = page->findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }
    int raw(int slot) const { return c->mtDevice.indexOfId(slot); }
    const Device &slot(int id) const { return c->mtDevice.at(raw(id)); }
    // Slot `id` assigned and switched on, its panel open.
    void openOn(int id)
    {
        if (!slot(id).CHECK)
            test::clickCell(grid(), raw(id), "CHECK");
        test::openRow(grid(), raw(id));
    }
    void typeSerial(const QString &digits)
    {
        auto *e = control<QLineEdit>("medSerialNumMod");
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->home(false);
        QTest::keyClicks(e, digits);
    }
};

} // namespace

class ModulesPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void addAssignsSlotsOneAndTwoThenStops()
    {
        Page p;
        auto *add = p.page->addButton();
        auto *del = p.page->deleteButton();
        QCOMPARE(add->objectName(), QStringLiteral("btnAddRecDevice"));
        QCOMPARE(add->text(), u8("Приписати пристрій"));
        QCOMPARE(del->text(), u8("Видалити  пристрій"));
        QVERIFY(add->isEnabled());
        QVERIFY(!del->isEnabled());
        QCOMPARE(p.grid().model()->recordCount(), 0);
        QVERIFY(!p.grid().detailPanelActive());
        QVERIFY(!p.grid().model()->checkBoxes());

        test::click(add);
        QVERIFY(p.slot(1).VISIBLE);
        QCOMPARE(p.grid().model()->recordCount(), 1);
        QCOMPARE(p.c->mtDevice.current().ID, 1);
        QVERIFY(del->isEnabled());
        QVERIFY(add->isEnabled());
        QVERIFY(p.grid().detailPanelActive());
        QVERIFY(p.grid().model()->checkBoxes());
        QVERIFY(test::hasOutput(*p.c, 9) && test::hasOutput(*p.c, 16));

        test::click(add);
        QVERIFY(p.slot(2).VISIBLE);
        QCOMPARE(p.grid().model()->recordCount(), 2);
        QVERIFY(!add->isEnabled());
        QVERIFY(test::hasOutput(*p.c, 24));
    }

    // A document may assign any slots; two assigned modules are the most
    // the add button allows, whichever slots they hold.
    void afterLoadingAddFollowsTheNumberOfModules_data()
    {
        QTest::addColumn<QList<int>>("loaded");
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<QList<int>>("afterAdd");
        QTest::newRow("modules 1 and 3") << QList<int>{1, 3} << false << QList<int>{1, 3};
        QTest::newRow("modules 3 and 4") << QList<int>{3, 4} << false << QList<int>{3, 4};
        QTest::newRow("module 3") << QList<int>{3} << true << QList<int>{1, 3};
    }
    void afterLoadingAddFollowsTheNumberOfModules()
    {
        QFETCH(QList<int>, loaded);
        QFETCH(bool, addEnabled);
        QFETCH(QList<int>, afterAdd);
        Page p;
        QByteArray doc = "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
                         "<document ppkp=\"Olvec-8\" ver=\"1\"><modules>";
        for (int id : loaded)
            doc += QByteArray("<i id=\"") + QByteArray::number(id) + "\"><using>on</using><type>KAVEN8</type></i>";
        doc += "</modules></document>";
        const ImportResult r = importDocument(*p.c, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));
        p.page->reload();

        auto *add = p.page->addButton();
        QCOMPARE(p.grid().model()->recordCount(), int(loaded.size()));
        QVERIFY(p.page->deleteButton()->isEnabled());
        QCOMPARE(add->isEnabled(), addEnabled);

        test::click(add);
        QList<int> assigned;
        for (const Device &d : p.c->mtDevice)
            if (d.VISIBLE)
                assigned << d.ID;
        QCOMPARE(assigned, afterAdd);
        QCOMPARE(p.grid().model()->recordCount(), int(afterAdd.size()));
        QVERIFY(!add->isEnabled());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        Page p;
        test::click(p.page->addButton());
        test::click(p.page->addButton());
        test::clickCell(p.grid(), p.raw(1), "NAME");
        p.dialogs.answers.push_back(answer);
        test::click(p.page->deleteButton());

        QCOMPARE(p.dialogs.shown.size(), size_t(1));
        QCOMPARE(p.dialogs.shown[0].kind, QStringLiteral("question"));
        QCOMPARE(p.dialogs.shown[0].text, u8("Видалити пристрій?"));
        QCOMPARE(p.dialogs.shown[0].caption, u8("Видалити"));
        QCOMPARE(p.slot(1).VISIBLE, !answer);
        QCOMPARE(test::hasOutput(*p.c, 9), !answer);
        QVERIFY(test::hasOutput(*p.c, 17));
        QCOMPARE(p.grid().model()->recordCount(), answer ? 1 : 2);
        QCOMPARE(p.page->addButton()->isEnabled(), answer);
    }

    void deletingTheLastModuleDeactivatesThePanel()
    {
        Page p;
        test::click(p.page->addButton());
        p.openOn(1);
        p.dialogs.answers.push_back(true);
        test::click(p.page->deleteButton());
        QCOMPARE(p.grid().model()->recordCount(), 0);
        QVERIFY(!p.grid().isDetailOpen());
        QVERIFY(!p.grid().detailPanelActive());
        QVERIFY(!p.grid().model()->checkBoxes());
        QVERIFY(!p.page->deleteButton()->isEnabled());
        QCOMPARE(p.slot(1).DEVICENAME.str(), u8("ПРИСТРІЙ 1"));
    }

    void theOnColumnEnablesThePanel()
    {
        Page p;
        test::click(p.page->addButton());
        test::openRow(p.grid(), p.raw(1));
        auto *name = p.control<QLineEdit>("edNameDev");
        auto *serial = p.control<QLineEdit>("medSerialNumMod");
        auto *ok = p.control<QPushButton>("btnDevWriteOK");
        QVERIFY(!p.slot(1).CHECK);
        QVERIFY(!name->isEnabled() && !serial->isEnabled() && !ok->isEnabled());

        test::clickCell(p.grid(), p.raw(1), "CHECK");
        QVERIFY(p.slot(1).CHECK);
        QCOMPARE(test::shownCheck(p.grid(), p.raw(1)), Qt::Checked);
        QVERIFY(name->isEnabled() && serial->isEnabled() && ok->isEnabled());
        QVERIFY(!p.control<QComboBox>("cbTypeDev")->isEnabled());
        QCOMPARE(p.control<QComboBox>("cbTypeDev")->currentText(), QStringLiteral("KAVEN8"));

        test::clickCell(p.grid(), p.raw(1), "CHECK");
        QVERIFY(!p.slot(1).CHECK);
        QVERIFY(!name->isEnabled() && !serial->isEnabled() && !ok->isEnabled());
    }

    // Switching the edited module off and on again keeps what the person
    // typed; OK then writes it.
    void theOnCellOfTheEditedModuleKeepsThePanelsChoices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("storedSerial");
        QTest::newRow("name") << QStringLiteral("Pump room") << QString() << QStringLiteral("111-222-333");
        QTest::newRow("serial") << QString() << QStringLiteral("456789012") << QStringLiteral("456-789-012");
        QTest::newRow("name and serial") << QStringLiteral("Roof") << QStringLiteral("987654321")
                                         << QStringLiteral("987-654-321");
    }
    void theOnCellOfTheEditedModuleKeepsThePanelsChoices()
    {
        QFETCH(QString, name);
        QFETCH(QString, serial);
        QFETCH(QString, storedSerial);
        Page p;
        test::click(p.page->addButton());
        test::click(p.page->addButton());
        p.openOn(2);
        p.typeSerial(QStringLiteral("111222333"));
        test::click(p.control<QPushButton>("btnDevWriteOK"));
        QVERIFY(p.dialogs.shown.empty());
        const QString storedName = p.slot(2).DEVICENAME.str();

        p.openOn(2);
        auto *nameEdit = p.control<QLineEdit>("edNameDev");
        if (!name.isEmpty()) {
            nameEdit->selectAll();
            QTest::keyClicks(nameEdit, name);
        }
        if (!serial.isEmpty())
            p.typeSerial(serial);
        const QString shownSerial = p.control<QLineEdit>("medSerialNumMod")->displayText();

        test::clickCell(p.grid(), p.raw(2), "CHECK");
        QVERIFY(!p.slot(2).CHECK);
        test::clickCell(p.grid(), p.raw(2), "CHECK");
        QVERIFY(p.slot(2).CHECK);

        const QString expectedName = name.isEmpty() ? storedName : name;
        QCOMPARE(nameEdit->text(), expectedName);
        QCOMPARE(p.control<QLineEdit>("medSerialNumMod")->displayText(), shownSerial);
        QCOMPARE(p.slot(2).DEVICENAME.str(), storedName);

        test::click(p.control<QPushButton>("btnDevWriteOK"));
        QVERIFY(p.dialogs.shown.empty());
        QVERIFY(!p.grid().isDetailOpen());
        QCOMPARE(p.slot(2).DEVICENAME.str(), expectedName);
        QCOMPARE(p.slot(2).DEVADDR.str(), storedSerial);
    }

    void okChecksTheSerial_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << QString() << u8("Серійний номер пристроїв не може бути пустим!") << u8("000-000-000");
        QTest::newRow("zeros") << QStringLiteral("000000000") << u8("Серійний номер пристроїв не може бути пустим!")
                               << u8("000-000-000");
        QTest::newRow("module 2's serial") << QStringLiteral("111222333")
                                           << u8("Серійний номер пристроїв не може співпадати!") << u8("000-000-000");
        QTest::newRow("accepted") << QStringLiteral("012345678") << QString() << u8("012-345-678");
        QTest::newRow("short: blanks become zeros") << QStringLiteral("12") << QString() << u8("120-000-000");
    }
    void okChecksTheSerial()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Page p;
        test::click(p.page->addButton());
        test::click(p.page->addButton());
        p.openOn(2);
        p.typeSerial(QStringLiteral("111222333"));
        test::click(p.control<QPushButton>("btnDevWriteOK"));
        QVERIFY(p.dialogs.shown.empty());

        p.openOn(1);
        auto *name = p.control<QLineEdit>("edNameDev");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("M1"));
        p.typeSerial(typed);
        p.control<QLineEdit>("edNameDev")->setFocus();
        test::click(p.control<QPushButton>("btnDevWriteOK"));

        if (message.isEmpty()) {
            QVERIFY(p.dialogs.shown.empty());
            QVERIFY(!p.grid().isDetailOpen());
            QCOMPARE(p.slot(1).DEVICENAME.str(), QStringLiteral("M1"));
            QCOMPARE(p.slot(1).DEVINFO.str(), u8("M1\r\nKAVEN8 (REL1-REL8) UID = ") + stored);
        } else {
            QCOMPARE(p.dialogs.texts(), QStringList{message});
            QVERIFY(p.grid().isDetailOpen());
            QVERIFY(p.control<QLineEdit>("medSerialNumMod")->hasFocus());
            QVERIFY(p.slot(1).DEVICENAME.str() != QStringLiteral("M1"));
        }
        QCOMPARE(p.slot(1).DEVADDR.str(), stored);
    }

    void cancelWritesNothing()
    {
        Page p;
        test::click(p.page->addButton());
        p.openOn(1);
        const Device before = p.slot(1);
        auto *name = p.control<QLineEdit>("edNameDev");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Other"));
        p.typeSerial(QStringLiteral("987654321"));
        test::click(p.control<QPushButton>("btnDevWriteCancel"));
        QVERIFY(!p.grid().isDetailOpen());
        QCOMPARE(p.slot(1).DEVICENAME.str(), before.DEVICENAME.str());
        QCOMPARE(p.slot(1).DEVADDR.str(), before.DEVADDR.str());
        QCOMPARE(p.slot(1).DEVINFO.str(), before.DEVINFO.str());
    }

    void theSerialEditShowsTheMask()
    {
        Page p;
        test::click(p.page->addButton());
        p.openOn(1);
        p.typeSerial(QStringLiteral("12a34"));
        // A letter takes no place; the section holds the digits at their places.
        QCOMPARE(p.page->logic().state().serial, QStringLiteral("123-4  -   "));
        QCOMPARE(p.control<QLineEdit>("medSerialNumMod")->displayText(), QStringLiteral("123-4  -   "));
    }
};

QTEST_MAIN(ModulesPageTest)
#include "ModulesPageTest.moc"
