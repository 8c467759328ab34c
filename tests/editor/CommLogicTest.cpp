/*
 * Drives the communicator section's logic without any widgets: the tests call its handlers as the
 * controls would and then compare three things, the state it publishes for display, the
 * configuration's records and settings, and the dialogs it raised. Fixture ties these together
 * around one configuration. The cursor of the channel table is shared state: deleting, moving and
 * the detail panel all act on the current record, and positions count from 1 over the channels in
 * use. Panel input stays in the state until OK writes it to the record, while the section's
 * general settings are written at once. Answers to questions must be queued before the call that
 * asks.
 */
#include "document/FactoryTemplate.h"
#include "editor/logic/CommLogic.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/ScriptedDialogs.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace olvec;

// Makes these enums usable as QTest data columns, which travel through QVariant. The declarations
// stand outside any namespace and ahead of the first addColumn and QFETCH that use them.
Q_DECLARE_METATYPE(olvec::Language)
Q_DECLARE_METATYPE(olvec::CommField)

namespace {

// For expected texts with Cyrillic letters or the № sign, decoded explicitly as UTF-8.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A configuration as an editor holds it, with the section's logic on it.
struct Fixture {
    // The logic is created in the constructor body, after the defaults are filled in, because it
    // publishes its first state on construction and newConfigurationState() reads that without any
    // further call.
    explicit Fixture(Language lang = Language::EN) : c(8, lang)
    {
        fillDefaults(c);
        logic = std::make_unique<CommLogic>(c, dialogs);
    }
    // The IDs of the channels in use, in list order.
    QList<int> channelIds() const
    {
        QList<int> ids;
        // viewIndexes() yields table indexes of the visible records only. The result tells order
        // and use at once: {1, 3} means that channel 2 is hidden, {2, 1, 3} that it was moved up.
        for (int i : c.mtComm.viewIndexes())
            ids << c.mtComm.at(i).ID;
        return ids;
    }
    // Finds a channel by its number, not its position, so it still works for hidden or moved
    // records. The number must exist in the table; the tests use 1 to 4.
    const Channel &channel(int id) const
    {
        return c.mtComm.at(c.mtComm.indexOfId(id));
    }
    // Takes `n` channels into use under communicator `type`, all switched on.
    void channels(int type, int n)
    {
        // A fresh channel comes switched off, and the click on its On column toggles it on. On a
        // slot that was used before and kept its mark, the same click would switch it off, so this
        // is meant for a fixture with no earlier channels.
        logic->cbTypeCommunicatorChange(type);
        for (int k = 0; k < n; ++k) {
            logic->btnAddRecCommClick();
            logic->commCheckColumnClick(c.mtComm.recNo());
        }
        // Forgets what the setup showed, so that a test can count its own dialogs from zero.
        dialogs.clear();
    }
    // Opens the channel at list position `recNo` and writes a GPRS address and port.
    void writeGprs(int recNo, const QString &ip, const QString &port)
    {
        c.mtComm.setRecNo(recNo);
        logic->commRowDetailPanelShow();
        logic->edIPAddrKeyUp(ip);
        logic->edIPAddrExit();
        logic->edPortGSMChange(port);
        logic->btnCanWriteOKClick();
    }

    // The logic is given both the configuration and the dialogs, so it is declared last and
    // therefore destroyed first.
    Configuration c;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<CommLogic> logic;
};

} // namespace

class CommLogicTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate locations, which keeps a run away from the
    // user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void newConfigurationState();
    void onFactoryConfiguration();
    void noneKeepsChannelsAndGsmComesBackWithoutQuestion();
    void answerNoGoesBackToChannelsCommunicator();
    void answerYesResetsAllFourRecords();
    void changeWithoutChannelsAsksNothing();
    void presets_data();
    void presets();
    void addTakesLowestFreeSlotUntilFull();
    void deletedChannelComesBackInItsPlace();
    void deleteAnsweredNoKeepsChannel();
    void deletingLastChannelLocksTheList();
    void priorityMovesWholeRecords();
    void priorityRefusedAtTheEnds();
    void onColumnLocksTheFields();
    void channelOk_data();
    void channelOk();
    void cancelWritesNothing();
    void addressKeyRelease_data();
    void addressKeyRelease();
    void addressFocusOut();
    void portAndIntervalBounds();
    void intervalMinimum_data();
    void intervalMinimum();
    void protocolChoiceFollowsCommunicator();
    void settingsFieldsCutToWidth();
    void keyFiltersShowTheirMessage();
    void scrollIgnoredWhileLoading();
    void eventCodes();
    void eventCodeCellOutsideTheRows_data();
    void eventCodeCellOutsideTheRows();
    void messages_data();
    void messages();
};

// Checks the state right after construction, before any handler was called: with no channel and no
// communicator, adding is the only list action enabled.
void CommLogicTest::newConfigurationState()
{
    Fixture f;
    const CommState &s = f.logic->state();
    QVERIFY(s.addEnabled);
    QVERIFY(!s.deleteEnabled);
    QVERIFY(!s.higherEnabled);
    QVERIFY(!s.lowerEnabled);
    QVERIFY(!s.channelDetailsAvailable);
    // No communicator: everything but the type choice is hidden.
    QVERIFY(!s.channelsVisible);
    QVERIFY(!s.testIntervalVisible);
    QVERIFY(!s.protocolVisible);
    QVERIFY(!s.cidVisible);
    QVERIFY(!s.webServerVisible);
    QVERIFY(!s.simVisible);
}

// A new editor: no communicator, no channel, the template's event codes.
void CommLogicTest::onFactoryConfiguration()
{
    // Starts from the template, not from Fixture's defaults. The configuration and dialogs are
    // declared before the logic, so they outlive it.
    QString error;
    auto c = newConfiguration(8, Language::RU, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    test::ScriptedDialogs dialogs;
    CommLogic logic(*c, dialogs);
    QCOMPARE(c->settings.cbTypeCommunicator, 0);
    QVERIFY(!logic.state().channelsVisible);
    QVERIFY(!logic.state().deleteEnabled);

    // No channel is in use yet, so the change of communicator asks nothing.
    logic.cbTypeCommunicatorChange(2);
    QVERIFY(dialogs.shown.empty());
    logic.btnAddRecCommClick();
    logic.commCheckColumnClick(1);
    logic.commRowDetailPanelShow();
    logic.edPhoneNumChange("0441234567");
    logic.rgToneSetClick(0);
    logic.btnCanWriteOKClick();
    QVERIFY(dialogs.shown.empty());
    // The summary is put together from the type, the number and the tone choice; choice 0 gives
    // the tone text, while choice 1 gives "Imp" in channelOk(). The blank at the end belongs to
    // the tone text, and the line search is left out because it was not switched on.
    QCOMPARE(c->mtComm.current().CANINFO, u("PSTN Тел. № 0441234567 Тоновый "));

    QVERIFY(c->mtCIDCodes.recordCount() > 0);
    logic.cidRowDetailPanelShow();
    QCOMPARE(logic.state().code.code, QString(c->mtCIDCodes.at(0).ID));
    QCOMPARE(logic.state().code.name, QString(c->mtCIDCodes.at(0).NAME));
}

void CommLogicTest::noneKeepsChannelsAndGsmComesBackWithoutQuestion()
{
    Fixture f;
    f.channels(1, 2);
    f.writeGprs(1, "10.0.0.1", "5000");
    f.c.settings.edTestInterval = "30";
    // No preset yields -1, so the 0 found after the return to K-GSM can only have come from that
    // preset.
    f.c.settings.rgModeWork = -1;

    f.logic->cbTypeCommunicatorChange(0);
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.channelIds(), (QList<int>{1, 2}));
    QVERIFY(!f.logic->state().channelsVisible);
    QVERIFY(!f.logic->state().simVisible);
    QCOMPARE(f.c.settings.edTestInterval, "30"); // "немає" presets nothing

    // The channels kept their type 1 while the communicator was 0. Choosing 1 again matches them,
    // so nothing has to be deleted and no question is asked.
    f.logic->cbTypeCommunicatorChange(1);
    QVERIFY(f.dialogs.shown.empty());
    QCOMPARE(f.c.settings.cbTypeCommunicator, 1);
    QCOMPARE(f.channelIds(), (QList<int>{1, 2}));
    QCOMPARE(f.channel(1).GSMIPADDR, "010.000.000.001");
    QVERIFY(f.channel(1).CHECK);
    // The return applies the K-GSM preset over the 30 typed before, although the channels
    // themselves are left as they were.
    QCOMPARE(f.c.settings.edTestInterval, "1");
    QCOMPARE(f.c.settings.rgModeWork, 0);
    QVERIFY(f.logic->state().channelsVisible);
    QVERIFY(f.logic->state().simVisible);
    QVERIFY(f.logic->state().webServerVisible);
}

void CommLogicTest::answerNoGoesBackToChannelsCommunicator()
{
    Fixture f;
    f.channels(1, 2);
    f.writeGprs(1, "10.0.0.1", "5000");
    // Passing through 0 first separates two possible outcomes of a refusal: going back to the
    // previous setting would give 0, going back to the channels' type gives 1.
    f.logic->cbTypeCommunicatorChange(0);
    f.c.settings.edTestInterval = "30";

    f.dialogs.answers = {false};
    f.logic->cbTypeCommunicatorChange(2);
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, "question");
    QCOMPARE(f.c.settings.cbTypeCommunicator, 1); // K-GSM, the channels' type, not "немає"
    QCOMPARE(f.channelIds(), (QList<int>{1, 2}));
    QCOMPARE(f.channel(1).IDTYPECAN, 1);
    QCOMPARE(f.channel(1).GSMIPADDR, "010.000.000.001");
    QCOMPARE(f.c.settings.edTestInterval, "30"); // no preset on a refusal
    QCOMPARE(f.c.settings.rgModeWork, 0);
    // The frames follow the communicator now shown.
    QVERIFY(f.logic->state().channelsVisible);
    QVERIFY(f.logic->state().simVisible);
}

void CommLogicTest::answerYesResetsAllFourRecords()
{
    Fixture f;
    f.channels(1, 2);
    f.writeGprs(1, "10.0.0.1", "5000");

    f.dialogs.answers = {true};
    f.logic->cbTypeCommunicatorChange(2);
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.c.settings.cbTypeCommunicator, 2);
    QVERIFY(f.channelIds().isEmpty());
    // Iterating the table itself covers hidden records too, which channelIds() would leave out.
    for (const Channel &ch : f.c.mtComm) {
        QCOMPARE(ch.IDTYPECAN, 2);
        QCOMPARE(ch.CANINFO, "PSTN");
        QVERIFY(!ch.VISIBLE);
    }
    const CommState &s = f.logic->state();
    QVERIFY(s.addEnabled);
    QVERIFY(!s.deleteEnabled);
    QVERIFY(!s.higherEnabled && !s.lowerEnabled);
    QVERIFY(!s.channelDetailsAvailable);
    QVERIFY(!s.channel.open);

    // The freed slots keep their parameters and On marks.
    f.logic->btnAddRecCommClick();
    QCOMPARE(f.channelIds(), (QList<int>{1}));
    QCOMPARE(f.channel(1).GSMIPADDR, "010.000.000.001");
    QCOMPARE(f.channel(1).GSMPORT, "5000");
    QVERIFY(f.channel(1).CHECK);
    // Which fields show depends on the new type 2, even though the record still carries its GPRS
    // address and port.
    QVERIFY(f.logic->state().channel.pstnFieldsVisible);
    QVERIFY(!f.logic->state().channel.gprsFieldsVisible);
}

void CommLogicTest::changeWithoutChannelsAsksNothing()
{
    // With no channel in use there is nothing to lose, so each change goes through silently. It
    // still retypes the hidden records, so that a channel added later starts with the right type
    // and summary.
    Fixture f;
    f.logic->cbTypeCommunicatorChange(2);
    QVERIFY(f.dialogs.shown.empty());
    for (const Channel &ch : f.c.mtComm)
        QCOMPARE(ch.IDTYPECAN, 2);
    f.logic->cbTypeCommunicatorChange(1);
    QVERIFY(f.dialogs.shown.empty());
    for (const Channel &ch : f.c.mtComm) {
        QCOMPARE(ch.IDTYPECAN, 1);
        QCOMPARE(ch.CANINFO, "GPRS");
    }
}

void CommLogicTest::presets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("choices");
    QTest::addColumn<bool>("hiddenNum");
    QTest::addColumn<bool>("reporting");
    QTest::addColumn<bool>("gsmOnly");

    // The interval 77 and mode 1 are the values the test sets beforehand, so this row expects them
    // untouched. In the other two rows the preset mode is the one protocol choice left enabled: 0
    // for K-GSM, 2 for K-PSTN.
    QTest::newRow("none") << 0 << "77" << 1 << QList<bool>{true, true, true} << true << false << false;
    QTest::newRow("K-GSM") << 1 << "1" << 0 << QList<bool>{true, false, false} << true << true << true;
    QTest::newRow("K-PSTN") << 2 << "10" << 2 << QList<bool>{false, false, true} << false << true << false;
}

void CommLogicTest::presets()
{
    QFETCH(int, type);
    QFETCH(QString, interval);
    QFETCH(int, mode);
    QFETCH(QList<bool>, choices);
    QFETCH(bool, hiddenNum);
    QFETCH(bool, reporting);
    QFETCH(bool, gsmOnly);

    Fixture f;
    // Starting values that differ from both presets, so that a preset that was not applied is
    // noticed.
    f.c.settings.edTestInterval = "77";
    f.c.settings.rgModeWork = 1;
    f.logic->cbTypeCommunicatorChange(type);
    const CommState &s = f.logic->state();
    QCOMPARE(f.c.settings.edTestInterval, interval);
    QCOMPARE(f.c.settings.rgModeWork, mode);
    QCOMPARE((QList<bool>{s.protocolEnabled[0], s.protocolEnabled[1], s.protocolEnabled[2]}), choices);
    QCOMPARE(s.hiddenNumEnabled, hiddenNum);
    QCOMPARE(s.channelsVisible, reporting);
    QCOMPARE(s.testIntervalVisible, reporting);
    QCOMPARE(s.protocolVisible, reporting);
    QCOMPARE(s.cidVisible, reporting);
    QCOMPARE(s.webServerVisible, gsmOnly);
    QCOMPARE(s.simVisible, gsmOnly);
}

// Each add makes the new channel current, so on a fresh table the numbers run 1, 2, 3, 4. With
// four in use the button is disabled, and calling the handler all the same changes nothing.
void CommLogicTest::addTakesLowestFreeSlotUntilFull()
{
    Fixture f;
    f.logic->cbTypeCommunicatorChange(1);
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(f.logic->state().addEnabled);
        f.logic->btnAddRecCommClick();
        QCOMPARE(f.c.mtComm.current().ID, k);
        QVERIFY(f.logic->state().deleteEnabled);
        QVERIFY(f.logic->state().channelDetailsAvailable);
        QVERIFY(!f.channel(k).CHECK); // a new channel comes switched off
    }
    QVERIFY(!f.logic->state().addEnabled);
    f.logic->btnAddRecCommClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!f.logic->state().addEnabled);
}

void CommLogicTest::deletedChannelComesBackInItsPlace()
{
    Fixture f;
    f.channels(1, 3);
    f.writeGprs(2, "10.0.0.2", "2000");

    // Deletion works on the current record, here channel 2 at position 2.
    f.c.mtComm.setRecNo(2);
    f.dialogs.answers = {true};
    f.logic->btnDelRecCommClick();
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.channelIds(), (QList<int>{1, 3}));
    QCOMPARE(f.c.mtComm.current().ID, 3); // the next channel becomes current
    QVERIFY(f.logic->state().addEnabled);
    // Channel 3 is now the last in the list, so it cannot go lower.
    QVERIFY(!f.logic->state().lowerEnabled);

    f.logic->btnAddRecCommClick();
    // Deleting only hid the record; it stayed between 1 and 3 in the table. Adding takes the
    // lowest free number, 2, so it reappears there with its port and address, and with a neighbour
    // on both sides.
    QCOMPARE(f.channelIds(), (QList<int>{1, 2, 3}));
    QCOMPARE(f.c.mtComm.current().ID, 2);
    QCOMPARE(f.c.mtComm.recNo(), 2);
    QCOMPARE(f.logic->state().channel.port, "2000");
    QCOMPARE(f.logic->state().channel.ipAddress, "010.000.000.002");
    QVERIFY(f.logic->state().higherEnabled);
    QVERIFY(f.logic->state().lowerEnabled);
}

void CommLogicTest::deleteAnsweredNoKeepsChannel()
{
    Fixture f;
    f.channels(1, 2);
    f.dialogs.answers = {false};
    f.logic->btnDelRecCommClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 2}));
    QVERIFY(f.logic->state().deleteEnabled);
}

void CommLogicTest::deletingLastChannelLocksTheList()
{
    Fixture f;
    f.channels(2, 1);
    // The panel is opened first, so that the deletion has something to close.
    f.logic->commRowDetailPanelShow();
    f.dialogs.answers = {true};
    f.logic->btnDelRecCommClick();
    const CommState &s = f.logic->state();
    QVERIFY(f.channelIds().isEmpty());
    QVERIFY(!s.deleteEnabled);
    QVERIFY(!s.channelDetailsAvailable);
    QVERIFY(!s.channel.open);
    QVERIFY(s.addEnabled);
    // Without a channel, the panel does not open and no On mark changes.
    f.logic->commRowDetailPanelShow();
    QVERIFY(!f.logic->state().channel.open);
    // Position 1 does not exist in an empty list. The hidden record therefore keeps the On mark
    // that channels() gave it.
    f.logic->commCheckColumnClick(1);
    QVERIFY(f.channel(1).CHECK);
}

void CommLogicTest::priorityMovesWholeRecords()
{
    Fixture f;
    f.channels(1, 3);
    f.writeGprs(2, "10.0.0.2", "2000");
    f.c.mtComm.setRecNo(2);
    f.logic->commCheckColumnClick(2); // channel 2 off, so CHECK must travel too

    f.logic->sbHigherPriorClick();
    QCOMPARE(f.channelIds(), (QList<int>{2, 1, 3}));
    // at() indexes the table and not the visible list, so this shows that the records themselves
    // changed places, with name, On mark and summary, and not just their order on screen.
    QCOMPARE(f.c.mtComm.at(0).ID, 2);
    QCOMPARE(f.c.mtComm.at(0).NAMECAN, "CHANNEL 2");
    QVERIFY(!f.c.mtComm.at(0).CHECK);
    QCOMPARE(f.c.mtComm.at(0).CANINFO, "GPRS IP:PORT = 010.000.000.002:2000");
    QCOMPARE(f.c.mtComm.at(1).NAMECAN, "CHANNEL 1");
    QVERIFY(f.c.mtComm.at(1).CHECK);
    // The moved channel stays selected and loaded.
    QCOMPARE(f.c.mtComm.current().ID, 2);
    QCOMPARE(f.c.mtComm.recNo(), 1);
    QCOMPARE(f.logic->state().channel.port, "2000");
    QVERIFY(!f.logic->state().higherEnabled);
    QVERIFY(f.logic->state().lowerEnabled);

    f.logic->sbLowerPriorClick();
    // Two steps down take the list from {2, 1, 3} through {1, 2, 3} to {1, 3, 2}. The cursor
    // follows the moved channel each time; otherwise the second step would move another one.
    f.logic->sbLowerPriorClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 3, 2}));
    QCOMPARE(f.c.mtComm.current().ID, 2);
    QCOMPARE(f.c.mtComm.recNo(), 3);
    QVERIFY(f.logic->state().higherEnabled);
    QVERIFY(!f.logic->state().lowerEnabled);

    // A new channel takes the lowest free number, wherever that record is.
    f.logic->btnAddRecCommClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 3, 2, 4}));
}

// At either end the state disables the button and the handler refuses as well. Both are checked,
// since a handler can be called without regard to the button.
void CommLogicTest::priorityRefusedAtTheEnds()
{
    Fixture f;
    f.channels(1, 3);
    f.c.mtComm.setRecNo(1);
    QVERIFY(!f.logic->state().higherEnabled);
    f.logic->sbHigherPriorClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 2, 3}));
    QCOMPARE(f.c.mtComm.recNo(), 1);

    f.c.mtComm.setRecNo(3);
    QVERIFY(!f.logic->state().lowerEnabled);
    f.logic->sbLowerPriorClick();
    QCOMPARE(f.channelIds(), (QList<int>{1, 2, 3}));
    QCOMPARE(f.c.mtComm.recNo(), 3);
    QVERIFY(f.dialogs.shown.empty());
}

void CommLogicTest::onColumnLocksTheFields()
{
    Fixture f;
    f.logic->cbTypeCommunicatorChange(1);
    f.logic->btnAddRecCommClick(); // switched off
    f.logic->commRowDetailPanelShow();
    QVERIFY(f.logic->state().channel.open);
    QVERIFY(!f.logic->state().channel.fieldsEnabled);
    QCOMPARE(f.logic->state().channel.ipAddress, "000.000.000.000"); // seen though locked

    // OK of a locked panel writes nothing.
    f.logic->edPortGSMChange("5000");
    // The typed port stays in the panel's state, and because the channel is off, OK leaves the
    // record's port empty.
    f.logic->btnCanWriteOKClick();
    QCOMPARE(f.channel(1).GSMPORT, "");

    // The panel is still open here; toggling the On mark locks or unlocks its fields at once,
    // without reopening it.
    f.logic->commCheckColumnClick(1);
    QVERIFY(f.channel(1).CHECK);
    QVERIFY(f.logic->state().channel.fieldsEnabled);
    f.logic->commCheckColumnClick(1);
    QVERIFY(!f.channel(1).CHECK);
    QVERIFY(!f.logic->state().channel.fieldsEnabled);
    f.logic->commCheckColumnClick(2); // no such row
    QVERIFY(!f.channel(1).CHECK);
}

// An empty message means that OK must succeed and leave `summary`. Otherwise OK must show that
// message, ask for focus on the given field and write nothing.
void CommLogicTest::channelOk_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<CommField>("focus");
    QTest::addColumn<QString>("summary");

    const QString none;
    QTest::newRow("PSTN number of two") << 2 << "" << "" << "12" << "The phone number from 3 to 21 characters"
                                        << CommField::ChannelPhone << none;
    // Three blanks would satisfy a bare length check of 3 to 21, so this row shows that blanks do
    // not count as a number.
    QTest::newRow("PSTN number of blanks") << 2 << "" << "" << "   " << "The phone number from 3 to 21 characters"
                                           << CommField::ChannelPhone << none;
    QTest::newRow("GPRS port empty") << 1 << "10.0.0.1" << "" << "" << "Port PCN can not be empty"
                                     << CommField::ChannelPort << none;
    // Both fields are at fault but only one message is expected, which fixes the order of the
    // checks: port before address.
    QTest::newRow("GPRS port and address empty: port first")
        << 1 << "" << "" << "" << "Port PCN can not be empty" << CommField::ChannelPort << none;
    QTest::newRow("GPRS address zero") << 1 << "000.000.000.000" << "5000" << ""
                                       << "IP-address PCN can not be empty" << CommField::ChannelIpAddress << none;
    QTest::newRow("GPRS address cleared") << 1 << "" << "5000" << "" << "IP-address PCN can not be empty"
                                          << CommField::ChannelIpAddress << none;
    QTest::newRow("GPRS address impossible") << 1 << "300.1.1.1" << "5000" << "" << "Incorrect IP address"
                                             << CommField::ChannelIpAddress << none;
    QTest::newRow("GPRS written") << 1 << "10.0.0.1" << "5000" << "" << none << CommField::None
                                  << "GPRS IP:PORT = 010.000.000.001:5000";
    // The number "1" would be too short for K-PSTN; with K-GSM it is not checked, yet it is still
    // written.
    QTest::newRow("GPRS ignores the number") << 1 << "192.168.1.20" << "1" << "1" << none << CommField::None
                                             << "GPRS IP:PORT = 192.168.001.020:1";
    QTest::newRow("PSTN written") << 2 << "" << "" << "+380D44" << none << CommField::None
                                  << u("PSTN Phone № +380D44 Imp  Search tel. line");
    QTest::newRow("PSTN ignores port and address") << 2 << "" << "" << "101" << none << CommField::None
                                                   << u("PSTN Phone № 101 Imp  Search tel. line");
}

void CommLogicTest::channelOk()
{
    QFETCH(int, type);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QFETCH(CommField, focus);
    QFETCH(QString, summary);

    Fixture f;
    f.channels(type, 1);
    // A copy, since `after` below refers to the live record and the two are compared field by
    // field.
    const Channel before = f.channel(1);
    CommField requested = CommField::None;
    // The logic asks for focus through this callback; storing its argument lets the test see which
    // field was chosen without a widget.
    f.logic->focusRequested = [&](CommField fld) { requested = fld; };

    f.logic->commRowDetailPanelShow();
    if (keys::CheckIP(keys::FormatIP(ip))) {
        f.logic->edIPAddrKeyUp(ip);
    } else {
        // Typing would refuse it; an imported address comes past that check.
        f.c.mtComm.edit([&](Channel &ch) { ch.GSMIPADDR = ip; });
        f.logic->mtCommAfterScroll();
    }
    f.logic->edPortGSMChange(port);
    f.logic->edPhoneNumChange(phone);
    f.logic->rgToneSetClick(1);
    f.logic->cbSendLineClick(true);
    // Drops whatever the input steps may have shown, leaving only the messages of OK.
    f.dialogs.clear();
    f.logic->btnCanWriteOKClick();

    const Channel &after = f.channel(1);
    if (!message.isEmpty()) {
        QCOMPARE(f.dialogs.texts(), QStringList{message});
        QCOMPARE(f.dialogs.shown[0].kind, "message");
        QCOMPARE(requested, focus);
        QVERIFY(f.logic->state().channel.open);
        // A refusal is all or nothing: the tone and line choices were valid, yet they are not
        // written either.
        QCOMPARE(after.GSMPORT, before.GSMPORT);
        QCOMPARE(after.PSTNPHONENUM, before.PSTNPHONENUM);
        QCOMPARE(after.PSTNTONESET, before.PSTNTONESET);
        QCOMPARE(after.PSTNSENDLINE, before.PSTNSENDLINE);
        QCOMPARE(after.CANINFO, before.CANINFO);
        return;
    }
    QVERIFY(f.dialogs.shown.empty());
    QVERIFY(!f.logic->state().channel.open);
    QCOMPARE(after.CANINFO, summary);
    QCOMPARE(after.IDTYPECAN, type);
    // Every field is written whatever the type.
    QCOMPARE(after.GSMPORT, port);
    QCOMPARE(after.PSTNPHONENUM, phone);
    QCOMPARE(after.PSTNTONESET, 1);
    QVERIFY(after.PSTNSENDLINE);
}

// Cancel closes the panel and drops its text. The record keeps its empty number and the bare
// "PSTN" summary that it got with the type.
void CommLogicTest::cancelWritesNothing()
{
    Fixture f;
    f.channels(2, 1);
    f.logic->commRowDetailPanelShow();
    f.logic->edPhoneNumChange("0441234567");
    f.logic->btnCanWriteCancelClick();
    QVERIFY(!f.logic->state().channel.open);
    QCOMPARE(f.channel(1).PSTNPHONENUM, "");
    QCOMPARE(f.channel(1).CANINFO, "PSTN");
    // Opening again shows the record, not the abandoned text.
    f.logic->commRowDetailPanelShow();
    QCOMPARE(f.logic->state().channel.phone, "");
}

void CommLogicTest::addressKeyRelease_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    // Only a complete group of three digits is judged: 256 is above 255 and refused, 255 passes,
    // and "25 " with a blank in the mask is still being typed.
    QTest::newRow("third digit 256 in the first group") << "256.   .   .   " << true;
    QTest::newRow("third digit 256 in the last group") << "010.000.000.256" << true;
    QTest::newRow("999") << "999.   .   .   " << true;
    QTest::newRow("255") << "255.   .   .   " << false;
    QTest::newRow("two digits of a group") << "25 .   .   .   " << false;
    QTest::newRow("empty mask") << "   .   .   .   " << false;
}

void CommLogicTest::addressKeyRelease()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    Fixture f;
    f.channels(1, 1);
    f.logic->commRowDetailPanelShow();
    f.logic->edIPAddrKeyUp(typed);
    if (refused) {
        QCOMPARE(f.dialogs.texts(), QStringList{"Incorrect IP address"});
        QCOMPARE(f.dialogs.shown[0].kind, "message");
        // A refusal empties the whole field and not just the faulty group, even when the three
        // groups before it were valid.
        QCOMPARE(f.logic->state().channel.ipAddress, "");
    } else {
        QVERIFY(f.dialogs.shown.empty());
        QCOMPARE(f.logic->state().channel.ipAddress, typed);
    }
    QCOMPARE(f.channel(1).GSMIPADDR, "000.000.000.000"); // the record waits for OK
}

void CommLogicTest::addressFocusOut()
{
    Fixture f;
    f.channels(1, 1);
    f.logic->commRowDetailPanelShow();
    // Leaving the field drops the mask's blanks and pads each group to three digits: "10 " becomes
    // 010, "1  " becomes 001, the blank group 000 and "  7" becomes 007.
    f.logic->edIPAddrKeyUp("10 .1  .   .  7");
    f.logic->edIPAddrExit();
    QCOMPARE(f.logic->state().channel.ipAddress, "010.001.000.007");
    f.logic->edIPAddrKeyUp("256.   .   .   ");
    f.logic->edIPAddrExit();
    // The refused 256 left the field empty, and leaving an empty field fills in the all-zero
    // address, which OK then treats as missing.
    QCOMPARE(f.logic->state().channel.ipAddress, "000.000.000.000");
}

void CommLogicTest::portAndIntervalBounds()
{
    Fixture f;
    f.channels(1, 1);
    f.logic->commRowDetailPanelShow();
    f.logic->edPortGSMChange("7000");
    QCOMPARE(f.logic->state().channel.port, "7000");
    f.logic->edPortGSMChange("70000");
    // A number that is too large becomes the highest port, 65535; it is not cut to fewer digits,
    // which would have given 7000.
    QCOMPARE(f.logic->state().channel.port, "65535");
    f.logic->edPortGSMChange("655361"); // a paste longer than the field
    QCOMPARE(f.logic->state().channel.port, "65535");

    f.logic->edTestIntervalChange("200");
    QCOMPARE(f.c.settings.edTestInterval, "200");
    f.logic->edTestIntervalChange("2000");
    // The upper bound of 1440 applies on every change and goes straight to the settings. The lower
    // bound waits until the field is left, as intervalMinimum() shows, since a first digit may
    // well be below it.
    QCOMPARE(f.c.settings.edTestInterval, "1440");
}

// The minimum depends on the communicator: 10 for K-PSTN, 1 for K-GSM and also for none. Empty or
// non-numeric text ends up at that minimum, and a value at or above it stays.
void CommLogicTest::intervalMinimum_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");

    QTest::newRow("K-GSM 0") << 1 << "0" << "1";
    QTest::newRow("K-GSM empty") << 1 << "" << "1";
    QTest::newRow("K-GSM 5 stays") << 1 << "5" << "5";
    QTest::newRow("K-PSTN 5") << 2 << "5" << "10";
    QTest::newRow("K-PSTN not a number") << 2 << "x" << "10";
    QTest::newRow("K-PSTN 15 stays") << 2 << "15" << "15";
    QTest::newRow("none 0") << 0 << "0" << "1";
}

void CommLogicTest::intervalMinimum()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, left);

    Fixture f;
    f.logic->cbTypeCommunicatorChange(type);
    // The change comes first and may leave a value below the minimum; only the exit handler raises
    // it.
    f.logic->edTestIntervalChange(typed);
    f.logic->edTestIntervalExit();
    QCOMPARE(f.c.settings.edTestInterval, left);
}

void CommLogicTest::protocolChoiceFollowsCommunicator()
{
    Fixture f;
    f.logic->cbTypeCommunicatorChange(2);
    f.logic->rgModeWorkClick(0); // BRIX is not offered with K-PSTN
    QCOMPARE(f.c.settings.rgModeWork, 2);
    f.logic->cbTypeCommunicatorChange(1);
    // Each communicator offers one protocol, so the choice that was right for K-PSTN is refused
    // here and the preset 0 stays. The 7 below lies outside the three choices altogether and is
    // refused in the same way.
    f.logic->rgModeWorkClick(2);
    QCOMPARE(f.c.settings.rgModeWork, 0);
    f.logic->rgModeWorkClick(7);
    QCOMPARE(f.c.settings.rgModeWork, 0);
    f.logic->cbWorkWebServerClick(true);
    QVERIFY(f.c.settings.cbWorkWebServer);
}

// Over-long text is cut from the right without a message: object and hidden numbers to 4
// characters, a PIN to 8, an access point to 21. Shorter text is kept as it is.
void CommLogicTest::settingsFieldsCutToWidth()
{
    Fixture f;
    f.logic->cbTypeCommunicatorChange(1);
    f.logic->edObjectNumChange("123456");
    f.logic->edHiddenNumChange("98765");
    f.logic->edPINSIM1Change("1234567890");
    f.logic->edPINSIM2Change("4321");
    f.logic->edAccessPointSIM1Change("internet.operator.example.net");
    f.logic->edAccessPointSIM2Change("apn");
    QCOMPARE(f.c.settings.edObjectNum, "1234");
    QCOMPARE(f.c.settings.edHiddenNum, "9876");
    QCOMPARE(f.c.settings.edPINSIM1, "12345678");
    QCOMPARE(f.c.settings.edPINSIM2, "4321");
    QCOMPARE(f.c.settings.edAccessPointSIM1, "internet.operator.exa");
    QCOMPARE(f.c.settings.edAccessPointSIM2, "apn");
}

void CommLogicTest::keyFiltersShowTheirMessage()
{
    Fixture f(Language::UA);
    f.channels(2, 1);
    // The filter returns the text as it would read with the key applied. The small d is accepted
    // and comes back as a capital D, without a message.
    keys::KeyResult r = f.logic->CheckPhonePause({"044", 3, 0}, QChar('d'));
    QVERIFY(r.accepted);
    QCOMPARE(r.text, "044D");
    QVERIFY(f.dialogs.shown.empty());

    // A plus is accepted only at the start of the number; here it would follow four characters.
    // The two refusals after it bring the other two messages, compared below in the order of the
    // calls.
    r = f.logic->CheckPhonePause({"+380", 4, 0}, QChar('+'));
    QVERIFY(!r.accepted);
    r = f.logic->CheckPhonePause({"044", 3, 0}, QChar('#'));
    QVERIFY(!r.accepted);
    r = f.logic->CheckDigit({"12", 2, 0}, QChar('.'), CommLogic::portLength);
    QVERIFY(!r.accepted);
    QCOMPARE(f.dialogs.texts(), (QStringList{u("\"+\" може бути тільки на початку номера."),
                                             u("Потрібно вводити цифри або \"+\""),
                                             u("Потрібно вводити тільки цифри.")}));
    for (const auto &s : f.dialogs.shown)
        QCOMPARE(s.kind, "information");

    // The station number keeps no more than its record holds.
    r = f.logic->CheckPhonePause({"1234567890123", 13, 0}, QChar('4'));
    QCOMPARE(r.text, "1234567890123");
    f.logic->edPhoneNumChange("+38044123456789d");
    QCOMPARE(f.logic->state().channel.phone, "+380441234567");
}

// Outside a LoadingScope, moving the cursor loads that channel into the state. Inside one the move
// is ignored, so the state still shows channel 1, with port 1111 and no way up, although the
// cursor stands on 2.
void CommLogicTest::scrollIgnoredWhileLoading()
{
    Fixture f;
    f.channels(1, 2);
    f.writeGprs(1, "10.0.0.1", "1111");
    f.writeGprs(2, "10.0.0.2", "2222");
    f.c.mtComm.setRecNo(1);
    QCOMPARE(f.logic->state().channel.port, "1111");
    {
        LoadingScope loading(f.c);
        f.c.mtComm.setRecNo(2);
        QCOMPARE(f.logic->state().channel.port, "1111");
        QCOMPARE(f.logic->state().higherEnabled, false);
    }
    // Leaving the scope does not catch up by itself here; the scroll handler is called to bring
    // the state in line with the cursor.
    f.logic->mtCommAfterScroll();
    QCOMPARE(f.logic->state().channel.port, "2222");
    QVERIFY(f.logic->state().higherEnabled);
}

void CommLogicTest::eventCodes()
{
    Fixture f;
    auto &codes = f.c.mtCIDCodes;
    QVERIFY(codes.recordCount() > 2);
    const QString secondName = codes.at(1).NAME;

    // Rows count from 1 here and at() counts from 0, so row 2 is at(1). The edit cuts "31234" to
    // "3123", leaves the name alone and moves the cursor to the edited row.
    f.logic->cidCellEdited(2, "31234"); // the cell takes four characters
    QCOMPARE(codes.at(1).ID, "3123");
    QCOMPARE(codes.at(1).NAME, secondName);
    QCOMPARE(codes.recNo(), 2);

    f.logic->cidRowDetailPanelShow();
    QVERIFY(f.logic->state().code.open);
    QCOMPARE(f.logic->state().code.code, "3123");
    QCOMPARE(f.logic->state().code.name, secondName);

    // Panel input is held in the state, so Cancel leaves the record at 3123.
    f.logic->edCidCodeChange("1");
    f.logic->BitBtn1Click(); // Cancel
    QCOMPARE(codes.at(1).ID, "3123");
    QVERIFY(!f.logic->state().code.open);

    f.logic->cidRowDetailPanelShow();
    f.logic->edCidCodeChange("");
    f.logic->BitBtn2Click(); // OK: emptying is no error
    QCOMPARE(codes.at(1).ID, "");
    QVERIFY(f.dialogs.shown.empty());

    codes.setRecNo(3);
    // Moving the cursor loads the code's details even though the panel was closed by OK.
    QCOMPARE(f.logic->state().code.name, QString(codes.at(2).NAME));
    const QString third = codes.at(2).ID.str();
    // Row 0 and the row after the last are the nearest invalid ones on each side. Neither may
    // write to the current record or move the cursor away from 3.
    f.logic->cidCellEdited(0, "9999");
    f.logic->cidCellEdited(codes.recordCount() + 1, "9999");
    QCOMPARE(codes.recNo(), 3);
    QCOMPARE(QString(codes.current().ID), third);
}

void CommLogicTest::eventCodeCellOutsideTheRows_data()
{
    QTest::addColumn<int>("recNo");
    // The number of rows is not known while the data is set up, so rows past the end are given as
    // an offset that the test adds to recordCount().
    QTest::addColumn<bool>("afterLast"); // recNo counts from the last row
    QTest::newRow("row 0") << 0 << false;
    QTest::newRow("row -1") << -1 << false;
    QTest::newRow("one after the last row") << 1 << true;
    QTest::newRow("far after the last row") << 1000 << true;
}

// An edit reported for a row the list does not have changes no code and
// moves no cursor.
void CommLogicTest::eventCodeCellOutsideTheRows()
{
    QFETCH(int, recNo);
    QFETCH(bool, afterLast);
    Fixture f;
    auto &codes = f.c.mtCIDCodes;
    // The cursor starts away from the first row, so an edit that was pulled back to row 1 or to
    // the last row would show as a move.
    codes.setRecNo(2);
    QStringList before;
    // Every code is recorded and not just the current one, since a stray write could land in any
    // row.
    for (int i = 0; i < codes.size(); ++i)
        before << codes.at(i).ID.str();
    f.logic->cidCellEdited(afterLast ? codes.recordCount() + recNo : recNo, "9999");
    QStringList after;
    for (int i = 0; i < codes.size(); ++i)
        after << codes.at(i).ID.str();
    QCOMPARE(after, before);
    QCOMPARE(codes.recNo(), 2);
}

void CommLogicTest::messages_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");

    // The three texts and captions are in the order UA, RU, EN, which has to match the values of
    // Language, because the loop below casts its counter to it. Nine messages in three languages
    // make 27 rows.
    struct Row {
        int no;
        const char *kind;
        const char *text[3];
        const char *caption[3];
    };
    const Row rows[] = {
        {1, "question",
         {"Всі налаштовані канали будуть видалені ", "Все настроенные каналы будут удалены ",
          "All configured channels will be deleted "},
         {"Попередження", "Предупреждение", "Wrning"}},
        {2, "question", {"Видалити канал зв'язку ?", "Удалить канал связи ?", "Delete channel communication ?"},
         {"Видалити", "Удалить", "Remove"}},
        {3, "message",
         {"Телефонний номер від 3 до 21 символів", "Телефонный номер от 3 до 21 символов",
          "The phone number from 3 to 21 characters"},
         {"", "", ""}},
        {4, "message", {"Порт ПЦС не може бути пустим", "Порт ПЦН не может быть пустым", "Port PCN can not be empty"},
         {"", "", ""}},
        {5, "message",
         {"IP-адреса ПЦС не може бути пустою", "IP-адрес ПЦН не может быть пустой", "IP-address PCN can not be empty"},
         {"", "", ""}},
        {6, "message", {"Неправильна IP адреса", "Неправильный IP адрес", "Incorrect IP address"}, {"", "", ""}},
        {7, "information",
         {"Потрібно вводити цифри або \"+\"", "Нужно вводить цифры или \"+\"",
          "It is necessary to enter numbers or \"+\""},
         {"", "", ""}},
        {8, "information",
         {"\"+\" може бути тільки на початку номера.", "\"+\" может быть только в начале номера.",
          "\"+\" It can only be at the beginning of numbers."},
         {"", "", ""}},
        {9, "information",
         {"Потрібно вводити тільки цифри.", "Нужно вводить только цифры.", "It is necessary to enter only figures."},
         {"", "", ""}},
    };
    const char *langs[] = {"UA", "RU", "EN"};
    for (const Row &r : rows)
        for (int l = 0; l < 3; ++l)
            QTest::addRow("%d %s", r.no, langs[l]) << Language(l) << r.no << u(r.text[l]) << u(r.caption[l])
                                                   << QString::fromLatin1(r.kind);
}

void CommLogicTest::messages()
{
    QFETCH(Language, lang);
    QFETCH(int, no);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, kind);

    Fixture f(lang);
    // Brings one switched-on channel to the point of OK with the given fields. The address is put
    // into the record before the panel opens, so the panel loads it without the checks made on
    // typing; the messages of the setup are cleared last.
    auto okWith = [&](int type, const QString &ip, const QString &port, const QString &phone) {
        f.channels(type, 1);
        f.c.mtComm.edit([&](Channel &ch) { ch.GSMIPADDR = ip; });
        f.logic->commRowDetailPanelShow();
        f.logic->edPortGSMChange(port);
        f.logic->edPhoneNumChange(phone);
        f.dialogs.clear();
        f.logic->btnCanWriteOKClick();
    };
    // Queued before the switch, because cases 1 and 2 ask a question within their last call. The
    // other cases only show messages and do not need it.
    f.dialogs.answers = {false}; // the questions among them, answered No
    // Each case takes a short way to its message. Cases 3 to 5 go through OK with exactly one
    // field at fault for that type, for instance a one-digit number for K-PSTN; 7 to 9 call the
    // key filters directly.
    switch (no) {
    case 1:
        f.channels(1, 1);
        f.logic->cbTypeCommunicatorChange(2);
        break;
    case 2:
        f.channels(1, 1);
        f.logic->btnDelRecCommClick();
        break;
    case 3: okWith(2, "000.000.000.000", "", "1"); break;
    case 4: okWith(1, "010.000.000.001", "", ""); break;
    case 5: okWith(1, "000.000.000.000", "1", ""); break;
    case 6:
        f.channels(1, 1);
        f.logic->edIPAddrKeyUp("256.0.0.0");
        break;
    case 7: f.logic->CheckPhonePause({"", 0, 0}, QChar('x')); break;
    case 8: f.logic->CheckPhonePause({"1", 1, 0}, QChar('+')); break;
    case 9: f.logic->CheckDigit({"", 0, 0}, QChar('x'), 4); break;
    }
    // Exactly one dialog is expected, so a message shown twice or an additional one fails too. The
    // texts are then compared in full, including the blank at the end of message 1.
    QCOMPARE(f.dialogs.shown.size(), size_t(1));
    QCOMPARE(f.dialogs.shown[0].text, text);
    QCOMPARE(f.dialogs.shown[0].caption, caption);
    QCOMPARE(f.dialogs.shown[0].kind, kind);
}

// The logic runs without widgets, so a main function without a GUI application is enough and the
// test needs no display.
QTEST_GUILESS_MAIN(CommLogicTest)
#include "CommLogicTest.moc"
