/*
 * Runs the module and output logic on an in-memory configuration, without widgets, and checks what
 * adding, removing, editing and switching modules does to the device slots, the output list and
 * the panel state. The fixture hands both logic objects the same configuration and scripted
 * dialogs, so a handler called on one can be checked through the other. A test calls the handlers
 * in the order a user would set them off, then reads the slots and the state. An answer must be
 * queued before a removal that asks its question. Slots set as if by a document are changed while
 * loading is on, and the section is reloaded afterwards.
 */
#include "SectionFixture.h"
#include "document/CrossReferences.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/OutputLogic.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

#include <algorithm>

using namespace olvec;
using olvec::test::u8;

// Lets a language be a data column for addColumn and QFETCH. The macro has to stand outside any
// namespace, hence the qualified name.
Q_DECLARE_METATYPE(olvec::Language)

namespace {

struct Fx {
    // The configuration starts with outputs 1 to 8 and no assigned module, the state that removing
    // the last module must lead back to.
    explicit Fx(Language lang = Language::UA)
        : c(test::plainConfiguration(8, lang)), modules(*c, dialogs), outputs(*c, dialogs)
    {
        // The lambda captures this, so the fixture has to stay where it was built; the tests keep
        // it as a local variable.
        modules.serialFocusRequested = [this] { ++focusRequests; };
    }
    // Finds a slot by ID whether or not a module is assigned to it: slot 1 can still be read after
    // its module is removed, while recordCount() counts assigned modules only. The reference shows
    // later edits, so copy the record to compare before with after.
    const Device &slot(int id) const
    {
        return c->mtDevice.at(c->mtDevice.indexOfId(id));
    }
    void select(int id)
    {
        // A failed QVERIFY returns from this helper only, not from the test that called it.
        QVERIFY(c->mtDevice.locateId(id));
    }
    // Opens module `id`, types a name and a serial and presses OK.
    void confirm(int id, const QString &name, const QString &serial)
    {
        // The panel edits the current slot, so the selection has to come before opening it. If the
        // serial is refused, the panel is still open when this helper returns.
        select(id);
        modules.DBGridEh4RowDetailPanelShow();
        modules.edNameDevChange(name);
        modules.medSerialNumModChange(serial);
        modules.btnDevWriteOKClick();
    }
    std::vector<int> outputIds() const
    {
        std::vector<int> v;
        for (const Output &o : c->mtOuts)
            v.push_back(o.ID);
        // Sorted so that the comparison doesn't depend on record order, which matters when module
        // 1 is added back after module 2 and outputs 9 to 16 return.
        std::sort(v.begin(), v.end());
        return v;
    }

    // Members are built in this order, whatever the constructor's list says: the configuration and
    // the dialogs must exist before the two logic objects that are given them, and are destroyed
    // after them.
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs dialogs;
    ModuleLogic modules;
    OutputLogic outputs;
    int focusRequests = 0;
};

// Both ends are included: range(1, 8) has eight values. A start above the end gives an empty list.
std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// Joins ID lists that have a gap: range(1, 8) + range(17, 24) is the output list without module 1.
// The first list is taken by value, so appending changes only the copy.
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class ModuleLogicTest : public QObject {
    Q_OBJECT
private slots:
    void addTakesSlotOneThenTwo();
    void moduleOutputs_data();
    void moduleOutputs();
    void removeFirstKeepsSecond();
    void removeAsks_data();
    void removeAsks();
    void removeLastModule();
    void serialChecks_data();
    void serialChecks();
    void summary_data();
    void summary();
    void serialMask_data();
    void serialMask();
    void switchOnAndOff();
    void reloadAfterDocument();
    void addAfterReloadFollowsTheNumberOfModules_data();
    void addAfterReloadFollowsTheNumberOfModules();
    void reactionSilentWhileLoading();
};

void ModuleLogicTest::addTakesSlotOneThenTwo()
{
    Fx f;
    // A reference to the live state: the checks on s further down see what each later click
    // changed, without asking for the state again.
    const ModulePanelState &s = f.modules.state();
    QVERIFY(s.addEnabled);
    QVERIFY(!s.deleteEnabled);
    QVERIFY(!s.detailAvailable);
    QVERIFY(!f.outputs.state().groupedByModule);

    f.modules.btnAddRecDeviceClick();
    QVERIFY(f.slot(1).VISIBLE);
    QVERIFY(!f.slot(2).VISIBLE);
    QCOMPARE(f.c->mtDevice.current().ID, 1);
    // Module n brings the eight outputs from 8n + 1 to 8n + 8: 9 to 16 for module 1, and 17 to 24
    // for module 2.
    QCOMPARE(f.outputIds(), range(1, 16));
    QVERIFY(s.addEnabled && s.deleteEnabled && s.detailAvailable);
    QCOMPARE(s.name, f.slot(1).DEVICENAME.str());
    QVERIFY(f.outputs.state().groupedByModule);

    f.modules.btnAddRecDeviceClick();
    QVERIFY(f.slot(2).VISIBLE);
    QCOMPARE(f.c->mtDevice.current().ID, 2);
    QCOMPARE(f.outputIds(), range(1, 24));
    QVERIFY(!s.addEnabled);
    QVERIFY(s.deleteEnabled);
    QCOMPARE(f.c->mtDevice.recordCount(), 2);

    // Both slots taken: nothing more is assigned.
    f.modules.btnAddRecDeviceClick();
    QCOMPARE(f.c->mtDevice.recordCount(), 2);
    QCOMPARE(f.outputIds(), range(1, 24));
    // The panel ignores selection changes while the configuration is loading, so an add that left
    // the flag set would stop it from following the rows.
    QVERIFY(!f.c->isLoading());
}

void ModuleLogicTest::moduleOutputs_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("name10");
    QTest::addColumn<QString>("info18");
    // The first number is the output's ID, the one in brackets its place within the module: 10 - 8
    // = 2 for module 1 and 18 - 16 = 2 for module 2.
    QTest::newRow("UA") << Language::UA << u8("ВИХІД 10 (ВИХІД 2)") << u8("ВИХІД 18 (ВИХІД 2)\r\nСценарій");
    QTest::newRow("RU") << Language::RU << u8("ВЫХОД 10 (ВЫХОД 2)") << u8("ВЫХОД 18 (ВЫХОД 2)\r\nСценарий");
    QTest::newRow("EN") << Language::EN << u8("OUTPUT 10 (OUTPUT 2)") << u8("OUTPUT 18 (OUTPUT 2)\r\nScenario");
}

void ModuleLogicTest::moduleOutputs()
{
    QFETCH(Language, lang);
    QFETCH(QString, name10);
    QFETCH(QString, info18);
    Fx f(lang);
    f.modules.btnAddRecDeviceClick();
    f.modules.btnAddRecDeviceClick();
    const Output &o10 = test::outputAt(*f.c, 10);
    QCOMPARE(o10.NAMEOUTS.str(), name10);
    QCOMPARE(o10.NAME.str(), QStringLiteral("REL2"));
    QCOMPARE(o10.IDDEV, 1);
    QCOMPARE(o10.NAMEDEV.str(), QStringLiteral("KAVEN8 1"));
    const Output &o18 = test::outputAt(*f.c, 18);
    QCOMPARE(o18.OUTSINFO.str(), info18);
    QCOMPARE(o18.IDDEV, 2);
    QCOMPARE(o18.NAMEDEV.str(), QStringLiteral("KAVEN8 2"));
    for (int id = 9; id <= 24; ++id) {
        const Output &o = test::outputAt(*f.c, id);
        // The relay number starts again at 1 in each module: ID 16 gives 15 % 8 + 1 = 8, and ID 17
        // gives 16 % 8 + 1 = 1.
        QCOMPARE(o.NAME.str(), QStringLiteral("REL") + QString::number((id - 1) % 8 + 1));
        QCOMPARE(o.CHECK, false);
        QCOMPARE(o.IDTYPEOUTS, 3);
        QCOMPARE(o.ADDEDZONE, 0);
        QCOMPARE(o.CHECKZONEC, 0);
        QCOMPARE(o.TIMEOUTS, 0);
        QCOMPARE(o.CHECKOUTS, false);
    }
}

void ModuleLogicTest::removeFirstKeepsSecond()
{
    Fx f;
    f.modules.btnAddRecDeviceClick();
    f.modules.btnAddRecDeviceClick();
    f.confirm(1, QStringLiteral("M1"), QStringLiteral("111-222-333"));
    const QString info1 = f.slot(1).DEVINFO.str();
    QCOMPARE(info1, u8("M1\r\nKAVEN8 (REL1-REL8) UID = 111-222-333"));

    f.select(1);
    f.dialogs.answers.push_back(true);
    f.modules.btnDelRecDeviceClick();
    // Only outputs 9 to 16 go. Module 2's outputs keep their IDs and are not moved down into the
    // gap.
    QCOMPARE(f.outputIds(), range(1, 8) + range(17, 24));
    QVERIFY(!f.slot(1).VISIBLE);
    QVERIFY(f.slot(2).VISIBLE);
    // Removal puts the default name back in place of M1, although the slot's serial returns with
    // the next add.
    QCOMPARE(f.slot(1).DEVICENAME.str(), u8("ПРИСТРІЙ 1"));
    const ModulePanelState &s = f.modules.state();
    QVERIFY(s.addEnabled && s.deleteEnabled && s.detailAvailable);
    QCOMPARE(f.c->mtDevice.current().ID, 2);
    QCOMPARE(s.name, f.slot(2).DEVICENAME.str());

    // Slot 1 comes back with its outputs, its serial and its summary.
    f.modules.btnAddRecDeviceClick();
    QCOMPARE(f.c->mtDevice.current().ID, 1);
    QCOMPARE(f.outputIds(), range(1, 24));
    QCOMPARE(f.slot(1).DEVICENAME.str(), u8("ПРИСТРІЙ 1"));
    QCOMPARE(f.slot(1).DEVADDR.str(), QStringLiteral("111-222-333"));
    // The summary still begins with M1 while the slot's name is the default one again.
    QCOMPARE(f.slot(1).DEVINFO.str(), info1);
    QCOMPARE(s.serial, QStringLiteral("111-222-333"));
    QVERIFY(!s.addEnabled);
}

void ModuleLogicTest::removeAsks_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("removedName");
    QTest::newRow("UA yes") << Language::UA << true << u8("Видалити пристрій?") << u8("Видалити") << u8("ПРИСТРІЙ 2");
    QTest::newRow("RU yes") << Language::RU << true << u8("Удалить устройство?") << u8("Удалить") << u8("УСТРОЙСТВО 2");
    QTest::newRow("EN yes") << Language::EN << true << u8("Remove device?") << u8("Remove") << u8("DEVICE 2");
    // After No the name is compared with the one read before the click, so this row needs no
    // expected name.
    QTest::newRow("UA no") << Language::UA << false << u8("Видалити пристрій?") << u8("Видалити") << QString();
}

void ModuleLogicTest::removeAsks()
{
    QFETCH(Language, lang);
    QFETCH(bool, yes);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, removedName);
    Fx f(lang);
    f.modules.btnAddRecDeviceClick();
    f.modules.btnAddRecDeviceClick();
    const QString nameBefore = f.slot(2).DEVICENAME.str();
    f.dialogs.answers.push_back(yes);
    f.modules.btnDelRecDeviceClick(); // module 2 is current
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(f.dialogs.shown[0].text, text);
    QCOMPARE(f.dialogs.shown[0].caption, caption);
    QCOMPARE(f.slot(2).VISIBLE, !yes);
    QCOMPARE(f.slot(2).DEVICENAME.str(), yes ? removedName : nameBefore);
    QCOMPARE(f.outputIds(), yes ? range(1, 16) : range(1, 24));
}

void ModuleLogicTest::removeLastModule()
{
    Fx f;
    f.modules.btnAddRecDeviceClick();
    f.modules.DBGridEh4RowDetailPanelShow();
    QVERIFY(f.modules.state().open);
    f.dialogs.answers.push_back(true);
    f.modules.btnDelRecDeviceClick();
    const ModulePanelState &s = f.modules.state();
    QVERIFY(s.addEnabled);
    QVERIFY(!s.deleteEnabled);
    QVERIFY(!s.detailAvailable);
    QVERIFY(!s.open);
    QCOMPARE(f.c->mtDevice.recordCount(), 0);
    QCOMPARE(f.outputIds(), range(1, 8));
    // Nothing left to remove or open.
    f.modules.btnDelRecDeviceClick();
    f.modules.DBGridEh4RowDetailPanelShow();
    // Still the one question from the first removal: with no module assigned, the delete click
    // must return without asking.
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QVERIFY(!s.open);
}

void ModuleLogicTest::serialChecks_data()
{
    QTest::addColumn<Language>("lang");
    // The slot the serial is typed into. Module 1 has been given 012-345-678 before the row's own
    // attempt.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    // Used by the accepted rows only; after a refusal the slot is compared with its earlier copy.
    QTest::addColumn<QString>("stored");
    const QString empty[] = {u8("Серійний номер пристроїв не може бути пустим!"),
                             u8("Серийный номер устройств не может быть пустым!"),
                             u8("The serial number can not be empty!")};
    const QString match[] = {u8("Серійний номер пристроїв не може співпадати!"),
                             u8("Серийный номер устройств не может совпадать!"), u8("Serial devices can not match!")};
    QTest::newRow("UA blank") << Language::UA << 2 << QString() << empty[0] << QString();
    QTest::newRow("RU blanks in the mask") << Language::RU << 2 << u8("   -   -   ") << empty[1] << QString();
    // Blanks are stored as zeros and all zeros count as empty, so an untouched mask and
    // 000-000-000 get the same message.
    QTest::newRow("EN zeros") << Language::EN << 2 << u8("000-000-000") << empty[2] << QString();
    QTest::newRow("UA same as module 1") << Language::UA << 2 << u8("012-345-678") << match[0] << QString();
    QTest::newRow("RU same as module 1") << Language::RU << 2 << u8("012-345-678") << match[1] << QString();
    // The leading blank becomes 0, which gives 012-345-678, module 1's serial. Comparing the text
    // as typed would miss the match.
    QTest::newRow("EN same once blanks are zeros") << Language::EN << 2 << u8(" 12-345-678") << match[2] << QString();
    // A slot is not compared with itself, or confirming a module without changing its serial would
    // be refused.
    QTest::newRow("module 1 keeps its own") << Language::UA << 1 << u8("012-345-678") << QString() << u8("012-345-678");
    QTest::newRow("module 2 another") << Language::UA << 2 << u8("012-345-679") << QString() << u8("012-345-679");
    // Each blank is filled where it stands and nothing shifts: "12 " becomes 120 and "6 8" becomes
    // 608.
    QTest::newRow("blanks become zeros") << Language::UA << 2 << u8("12 -345-6 8") << QString() << u8("120-345-608");
}

void ModuleLogicTest::serialChecks()
{
    QFETCH(Language, lang);
    QFETCH(int, slot);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Fx f(lang);
    f.modules.btnAddRecDeviceClick();
    f.modules.btnAddRecDeviceClick();
    f.confirm(1, QStringLiteral("M1"), QStringLiteral("012-345-678"));
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.c->rememberedSerials[0].str(), QStringLiteral("012-345-678"));
    // A copy, not a reference, because a reference to the slot would change along with it and the
    // checks after a refusal would prove nothing.
    const Device before = f.slot(slot);
    const QString rememberedBefore = f.c->rememberedSerials[size_t(slot - 1)];

    f.confirm(slot, QStringLiteral("Name"), typed);
    const ModulePanelState &s = f.modules.state();
    // A refusal is all or nothing: one message, one request to focus the serial field, the panel
    // left open, and the name, serial, summary and remembered serial as they were.
    if (!message.isEmpty()) {
        QCOMPARE(f.dialogs.shown.size(), size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("information"));
        QCOMPARE(f.dialogs.shown[0].text, message);
        QCOMPARE(f.focusRequests, 1);
        QVERIFY(s.open);
        QCOMPARE(f.slot(slot).DEVADDR.str(), before.DEVADDR.str());
        QCOMPARE(f.slot(slot).DEVICENAME.str(), before.DEVICENAME.str());
        QCOMPARE(f.slot(slot).DEVINFO.str(), before.DEVINFO.str());
        QCOMPARE(f.c->rememberedSerials[size_t(slot - 1)].str(), rememberedBefore);
    } else {
        QVERIFY(f.dialogs.shown.empty());
        QVERIFY(!s.open);
        QCOMPARE(f.slot(slot).DEVADDR.str(), stored);
        QCOMPARE(f.slot(slot).DEVICENAME.str(), QStringLiteral("Name"));
        QCOMPARE(f.c->rememberedSerials[size_t(slot - 1)].str(), stored);
    }
}

void ModuleLogicTest::summary_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("info");
    QTest::addColumn<std::vector<int>>("outputs");
    QTest::newRow("KAVEN8") << 1 << u8("M1\r\nKAVEN8 (REL1-REL8) UID = 012-345-678") << range(1, 16);
    // Only the original outputs 1 to 8 remain, since this type adds none.
    QTest::newRow("KAVEN4") << 0 << u8("M1\r\nKAVEN4 (C1-C4) UID = 012-345-678") << range(1, 8);
}

// The summary follows the stored type, which the panel cannot change; a
// KAVEN4 slot brings no outputs.
void ModuleLogicTest::summary()
{
    QFETCH(int, type);
    QFETCH(QString, info);
    QFETCH(std::vector<int>, outputs);
    Fx f;
    // The type has to be set before the add, because the add decides by it whether outputs are
    // created.
    f.c->mtDevice.editAt(f.c->mtDevice.indexOfId(1),
                         [type](Device &d) { d.IDDEVTYPE = type; });
    f.modules.btnAddRecDeviceClick();
    QCOMPARE(f.outputIds(), outputs);
    // Typed without dashes; the mask puts them in, so the summary shows 012-345-678.
    f.confirm(1, QStringLiteral("M1"), QStringLiteral("012345678"));
    QCOMPARE(f.slot(1).IDDEVTYPE, type);
    QCOMPARE(f.modules.state().type, type);
    QCOMPARE(f.slot(1).DEVINFO.str(), info);
}

void ModuleLogicTest::serialMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("masked");
    QTest::newRow("empty") << QString() << u8("   -   -   ");
    QTest::newRow("whole") << u8("012-345-678") << u8("012-345-678");
    QTest::newRow("digits only") << u8("012345678") << u8("012-345-678");
    // The mask has room for nine digits, so the tenth is dropped.
    QTest::newRow("too many digits") << u8("0123456789") << u8("012-345-678");
    // A typed blank keeps its place, so 2 stays the third character instead of closing up to the
    // 1.
    QTest::newRow("short") << u8("1 2") << u8("1 2-   -   ");
    // The letter fills the third place as a blank, the typed dash meets the mask's own dash, and 3
    // opens the second group.
    QTest::newRow("letters count as blanks") << u8("01a-3") << u8("01 -3  -   ");
    // Only 0 to 9 count. A Unicode digit test such as QChar::isDigit() would let these through.
    QTest::newRow("non-Latin digits") << u8("١٢٣") << u8("   -   -   ");
}

void ModuleLogicTest::serialMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, masked);
    QCOMPARE(ModuleLogic::applySerialMask(typed), masked);
}

void ModuleLogicTest::switchOnAndOff()
{
    Fx f;
    f.modules.btnAddRecDeviceClick();
    f.modules.DBGridEh4RowDetailPanelShow();
    const ModulePanelState &s = f.modules.state();
    QCOMPARE(s.nameEnabled, f.slot(1).CHECK);
    // Read rather than assumed, so the test holds whichever way a new module starts.
    const bool was = f.slot(1).CHECK;
    const QString info = f.slot(1).DEVINFO.str();

    f.modules.DBGridEh4CellClick(QStringLiteral("Column_2_NAME")); // other columns do nothing
    QCOMPARE(f.slot(1).CHECK, was);
    f.modules.deviceCheckColumnClick(1);
    QCOMPARE(f.slot(1).CHECK, !was);
    QCOMPARE(s.nameEnabled, !was);
    QCOMPARE(s.serialEnabled, !was);
    QCOMPARE(s.buttonsEnabled, !was);
    QCOMPARE(f.slot(1).DEVINFO.str(), info);
    // Switching a module changes neither its summary nor its outputs: 9 to 16 stay in the list.
    // Only removal takes them out.
    QCOMPARE(f.outputIds(), range(1, 16));
    f.modules.deviceCheckColumnClick(1);
    QCOMPARE(f.slot(1).CHECK, was);
}

// A document may assign slots itself; the section follows, and the loaded
// serials take part in the duplicate check.
void ModuleLogicTest::reloadAfterDocument()
{
    Fx f;
    {
        // The block ends the loading state before reload() is called.
        LoadingScope loading(*f.c);
        f.c->mtDevice.editAt(f.c->mtDevice.indexOfId(2), [](Device &d) {
            d.VISIBLE = true;
            d.DEVADDR = QStringLiteral("555-555-555");
        });
        // Slot 1 is not assigned, so the first record is slot 2, and its serial is the one the
        // panel must show after the reload.
        f.c->mtDevice.first();
        // As the read ends.
        rememberModuleSerials(*f.c);
    }
    f.modules.reload();
    const ModulePanelState &s = f.modules.state();
    QVERIFY(s.addEnabled && s.deleteEnabled && s.detailAvailable);
    QCOMPARE(s.serial, QStringLiteral("555-555-555"));
    QCOMPARE(f.c->rememberedSerials[1].str(), QStringLiteral("555-555-555"));

    f.modules.btnAddRecDeviceClick();
    QVERIFY(!s.addEnabled);
    // Here the lower slot is checked against the higher one, the reverse of the rows in
    // serialChecks.
    f.confirm(1, QStringLiteral("M1"), QStringLiteral("555-555-555"));
    QCOMPARE(f.dialogs.texts(), QStringList{u8("Серійний номер пристроїв не може співпадати!")});
}

void ModuleLogicTest::addAfterReloadFollowsTheNumberOfModules_data()
{
    QTest::addColumn<QList<int>>("loaded");
    QTest::addColumn<bool>("addEnabled");
    QTest::addColumn<QList<int>>("afterAdd");
    // Slot 2 is free, yet nothing may be added: the number of assigned modules decides, not
    // whether slot 1 or 2 is empty.
    QTest::newRow("modules 1 and 3") << QList<int>{1, 3} << false << QList<int>{1, 3};
    QTest::newRow("modules 3 and 4") << QList<int>{3, 4} << false << QList<int>{3, 4};
    // With one module loaded there is room for one more, and it takes the lowest free slot, 1.
    QTest::newRow("module 3") << QList<int>{3} << true << QList<int>{1, 3};
}

// Two assigned modules are the most, whichever slots a document gave them.
void ModuleLogicTest::addAfterReloadFollowsTheNumberOfModules()
{
    QFETCH(QList<int>, loaded);
    QFETCH(bool, addEnabled);
    QFETCH(QList<int>, afterAdd);
    Fx f;
    {
        LoadingScope loading(*f.c);
        for (int id : loaded)
            f.c->mtDevice.editAt(f.c->mtDevice.indexOfId(id),
                                 [](Device &d) { d.VISIBLE = true; });
        f.c->mtDevice.first();
    }
    f.modules.reload();
    const ModulePanelState &s = f.modules.state();
    QCOMPARE(s.addEnabled, addEnabled);
    QVERIFY(s.deleteEnabled && s.detailAvailable);

    f.modules.btnAddRecDeviceClick();
    QList<int> assigned;
    for (const Device &d : f.c->mtDevice)
        if (d.VISIBLE)
            assigned << d.ID;
    QCOMPARE(assigned, afterAdd);
    // Holds for each row, since all of them end with two assigned modules, whether loaded or
    // added.
    QVERIFY(!s.addEnabled);
}

void ModuleLogicTest::reactionSilentWhileLoading()
{
    Fx f;
    f.modules.btnAddRecDeviceClick();
    f.modules.btnAddRecDeviceClick();
    f.confirm(1, QStringLiteral("M1"), QStringLiteral("111-111-111"));
    f.confirm(2, QStringLiteral("M2"), QStringLiteral("222-222-222"));
    {
        LoadingScope loading(*f.c);
        f.select(1);
        // Slot 1 is now the current record, but the panel still shows module 2, the last one
        // confirmed.
        QCOMPARE(f.modules.state().name, QStringLiteral("M2"));
    }
    // The same selection again, this time with loading over, after which the panel must show
    // module 1.
    f.select(1);
    QCOMPARE(f.modules.state().name, QStringLiteral("M1"));
    QCOMPARE(f.modules.state().serial, QStringLiteral("111-111-111"));
}

// Starts a QCoreApplication only, so the test needs no display; the logic under test must
// therefore stay free of widgets.
QTEST_GUILESS_MAIN(ModuleLogicTest)
#include "ModuleLogicTest.moc"
