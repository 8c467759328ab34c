/*
 * Drives a real communicator page with simulated mouse clicks and key presses, then checks both
 * the controls and the Configuration behind them. Every test builds its own Page with default
 * settings and scripted dialogs, so no configuration carries over from one test to the next. The
 * usual path is to choose a communicator, add a channel, set its check mark, open the detail
 * panel, type and press OK, and then read c.mtComm or c.settings. That order matters: the channels
 * frame is hidden until a communicator is chosen, and the panel's fields are enabled only while
 * the channel's CHECK is set.
 */
#include "PageTestSupport.h"
#include "editor/pages/ChannelDetailPanel.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/logic/KeyFilters.h"
#include "editor/widgets/FilteredLineEdit.h"
#include "editor/widgets/RecordGrid.h"
#include "editor/widgets/RecordModel.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/GuardedTest.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <memory>

// Lets Language travel through QVariant as a test data column, which channelLabelsAreShownWhole
// needs for addColumn and QFETCH. The macro belongs outside any namespace and ahead of the first
// use of the type in a column.
Q_DECLARE_METATYPE(olvec::Language)

using namespace olvec;

namespace {

// The expected messages are Cyrillic, so their bytes are decoded explicitly as UTF-8. This holds
// as long as the literals are stored in UTF-8.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Column of the channel grid where a click toggles the channel's CHECK. The click works both ways,
// so tests that need the mark set look at CHECK first.
constexpr int colCheck = 2;

struct Page {
    explicit Page(Language lang = Language::UA) : c(8, lang)
    {
        // The defaults go in before the page is built, because nothing here tells a finished page
        // to load the configuration again.
        fillDefaults(c);
        page = std::make_unique<CommunicatorPage>(c, dialogs);
        // The window has to be shown and active: tests move the keyboard focus between fields, and
        // leaving a field is what triggers some of the checked behaviour.
        test::showActive(page.get(), QSize(1000, 800));
    }

    template <class T = QWidget>
    T *find(const char *name) const
    {
        // Callers use the result without checking it, so the name has to belong to an existing
        // control of type T.
        return test::control<T>(page.get(), name);
    }
    RecordGrid *channels() const { return page->channelGrid(); }
    // The click is sent to the viewport, not the view, because item views take mouse input there
    // and visualRect() is in viewport coordinates. The cell must be scrolled into view, or its
    // centre is not where the click can reach it.
    void clickCell(RecordGrid *g, int row, int column)
    {
        const QModelIndex idx = g->model()->index(row, column);
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(idx).center());
    }
    // Near the left edge: a check box takes clicks on its box and text only.
    void click(const char *name)
    {
        auto *b = find<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Picks a communicator with the keyboard, as a person would.
    void chooseCommunicator(int type)
    {
        auto *combo = find<QComboBox>("cbTypeCommunicator");
        combo->setFocus();
        // Straight to the entry: a refused change sets the box back, and
        // must not be tried again.
        const int steps = type - combo->currentIndex();
        // One key press moves one entry, so going from 0 to 2 passes through 1 and the page
        // handles that change as well. The number of steps is fixed before the first key; a
        // refused change therefore ends the attempt instead of looping.
        for (int k = 0; k < std::abs(steps); ++k)
            QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    // The old text is selected so that the first key replaces it. Keys arrive one at a time
    // through the field's own filter, so the result may differ from the text given, as "12a34"
    // ends up as "1234". Taking the focus also makes the previously focused field run its leaving
    // step, which several tests rely on to finish an address.
    void type(const char *field, const QString &text)
    {
        auto *e = find<QLineEdit>(field);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Lists the IDs in the order the grid shows them: viewIndexes() gives the storage indexes in
    // view order, and at() reads the record behind each. This is what makes a move up or down
    // visible to a test.
    QList<int> channelIds() const
    {
        QList<int> ids;
        for (int i : c.mtComm.viewIndexes())
            ids << c.mtComm.at(i).ID;
        return ids;
    }
    // isHidden() reports the control's own state, while isVisible() would also be false for a
    // control whose parent is hidden. A field in a closed panel can thus still count as shown.
    bool shown(const char *name) const { return !find(name)->isHidden(); }

    // The page works on c and dialogs for its whole life, so both are declared ahead of it.
    // Members are destroyed in reverse order, which takes the page down first; moving it above
    // them would leave it with dead objects during destruction.
    Configuration c;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<CommunicatorPage> page;
};

} // namespace

// QTest runs the private slots. A slot ending in _data fills the table for the slot of the same
// name without the ending, which then runs once per row.
class CommunicatorPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void framesAndPresetsFollowTheCommunicator_data()
    {
        // The type is the entry's index in cbTypeCommunicator: 1 for K-GSM and 2 for K-PSTN. Index
        // 0 is the state a new page starts in, with the channels frame hidden.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("gsmOnly");
        QTest::addColumn<bool>("reporting");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("checkedMode");
        QTest::addColumn<bool>("hiddenEnabled");
        QTest::newRow("K-GSM") << 1 << true << true << "1" << "rgModeWork_BRIX" << true;
        QTest::newRow("K-PSTN") << 2 << false << true << "10" << "rgModeWork_CID" << false;
    }
    void framesAndPresetsFollowTheCommunicator()
    {
        // Fetched names must match the column names in the _data slot, and the types must match
        // too, or QTest stops the run.
        QFETCH(int, type);
        QFETCH(bool, gsmOnly);
        QFETCH(bool, reporting);
        QFETCH(QString, interval);
        QFETCH(QString, checkedMode);
        QFETCH(bool, hiddenEnabled);
        Page p;
        QVERIFY(!p.shown("pnChannels"));
        p.chooseCommunicator(type);
        QVERIFY(p.dialogs.shown.empty()); // no channel in use: no question
        QCOMPARE(p.c.settings.cbTypeCommunicator, type);
        QCOMPARE(p.shown("cbWorkWebServer"), gsmOnly);
        QCOMPARE(p.shown("gbParamSIM"), gsmOnly);
        for (const char *name : {"pnChannels", "gbProtocol", "gbCID", "edTestInterval", "lbTestInterval"})
            QVERIFY2(p.shown(name) == reporting, name);
        // Choosing the communicator alone presets the interval and the checked mode; nothing has
        // been typed or clicked at this point.
        QCOMPARE(p.find<QLineEdit>("edTestInterval")->text(), interval);
        QVERIFY(p.page->findChild<QAbstractButton *>(checkedMode)->isChecked());
        QVERIFY(p.page->findChild<QAbstractButton *>(checkedMode)->isEnabled());
        QCOMPARE(p.find("edHiddenNum")->isEnabled(), hiddenEnabled);
        QVERIFY(!p.find("rgModeWork_KELT")->isEnabled());

        // From K-PSTN this takes two steps up and passes K-GSM, which shows the SIM frame on the
        // way. The checks below therefore also prove that the frame is hidden again.
        p.chooseCommunicator(0);
        QVERIFY(!p.shown("pnChannels"));
        QVERIFY(!p.shown("gbParamSIM"));
    }

    void communicatorChangeAsksWhileChannelsAreInUse_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("communicator");
        QTest::addColumn<int>("channels");
        QTest::newRow("No keeps the channels and their communicator") << false << 1 << 1;
        QTest::newRow("Yes resets the channels") << true << 2 << 0;
    }
    void communicatorChangeAsksWhileChannelsAreInUse()
    {
        QFETCH(bool, answer);
        QFETCH(int, communicator);
        QFETCH(int, channels);
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        QCOMPARE(p.channels()->model()->recordCount(), 1);
        // The answer is queued before the change because the question comes up while the key press
        // is being handled. Going from 1 to 2 is a single step, so one answer is enough.
        p.dialogs.answers = {answer};
        p.chooseCommunicator(2);
        // The text is compared exactly, including the space at its end. A single entry in the list
        // also proves that the question was asked once.
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Всі налаштовані канали будуть видалені ")});
        QCOMPARE(p.dialogs.shown.front().caption, u8("Попередження"));
        QCOMPARE(p.c.settings.cbTypeCommunicator, communicator);
        // The box has already moved when the question appears, so after No it must be set back to
        // 1. Checking the setting alone would not notice a box left on 2.
        QCOMPARE(p.find<QComboBox>("cbTypeCommunicator")->currentIndex(), communicator);
        QCOMPARE(p.channels()->model()->recordCount(), channels);
        QCOMPARE(p.find("btnDelRecComm")->isEnabled(), channels > 0);
        QCOMPARE(p.channels()->detailPanelActive(), channels > 0);
    }

    // The channel rows carry expand marks; their labels still fit the
    // first column whole in every language.
    void channelLabelsAreShownWhole_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::newRow("Ukrainian") << Language::UA;
        QTest::newRow("Russian") << Language::RU;
        QTest::newRow("English") << Language::EN;
    }
    void channelLabelsAreShownWhole()
    {
        QFETCH(Language, lang);
        Page p(lang);
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        p.click("btnAddRecComm");
        QVERIFY(p.channels()->detailPanelActive());
        RecordModel *grid = p.channels()->model();
        QCOMPARE(grid->recordCount(), 2);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QModelIndex label = grid->index(r, 0);
            // An empty label could never be cut and would pass the next check, so it is ruled out
            // first.
            QVERIFY(!label.data().toString().isEmpty());
            const QString cut = test::cutText(p.channels()->view(), label);
            // The result is empty when the label fits; otherwise it doubles as the failure
            // message.
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    // The channel panel is taller than the channel grid of a page of the
    // editor's height; opened, it starts right below its channel, which
    // stays in view.
    void openChannelPanelKeepsItsChannelInView()
    {
        Page p;
        // Lower than the 800 the page is first shown with, which leaves the grid less room than
        // the panel needs.
        p.page->resize(1000, 700);
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        p.click("btnAddRecComm");
        QApplication::processEvents();
        RecordGrid *grid = p.channels();
        // The storage index is taken before the panel opens and turned back into a view position
        // afterwards, so the check does not depend on which row the channel occupies.
        const int raw = p.c.mtComm.currentIndex();
        grid->openDetail();
        QVERIFY(grid->isDetailOpen());
        // Layout and scrolling may be finished by queued events, so these run before any position
        // is read.
        QApplication::processEvents();

        QTreeView *view = grid->view();
        const QRect seen = view->viewport()->rect();
        const QModelIndex channel = grid->model()->indexOfRaw(raw, 0);
        QVERIFY(channel.isValid());
        QVERIFY2(seen.contains(view->visualRect(channel)), "the channel's row is scrolled away");
        // The panel's corner is mapped into viewport coordinates, the same system visualRect()
        // uses; only then can the two be compared.
        const QRect panel(p.page->channelPanel()->mapTo(view->viewport(), QPoint(0, 0)),
                          p.page->channelPanel()->size());
        QVERIFY(panel.top() > view->visualRect(channel).top());
        // Only the top left corner has to be in view, since the whole panel cannot fit.
        QVERIFY2(seen.contains(panel.topLeft()), "the panel's top is scrolled away");
    }

    // A channel is GPRS or PSTN: the two kinds' fields take turns in the
    // same rows, so neither leaves the other's rows standing empty between
    // its fields and OK, and OK stays in one place whichever shows.
    void channelKindsShareThePanelRows()
    {
        // Vertical positions inside the panel, taken from its top, so that two separate pages can
        // be compared directly.
        struct Shown {
            int first, second, ok;
        };
        // Brings a page to an open channel panel and measures it. Events are processed after
        // adding the channel and again after opening, because the positions mean nothing until the
        // layout has run.
        auto open = [](Page &p, int communicator, const char *first, const char *second) {
            p.chooseCommunicator(communicator);
            p.click("btnAddRecComm");
            QApplication::processEvents();
            p.channels()->openDetail();
            QApplication::processEvents();
            ChannelDetailPanel *panel = p.page->channelPanel();
            auto top = [panel](const char *name) {
                auto *w = panel->findChild<QWidget *>(QString::fromLatin1(name));
                // QVERIFY leaves its function with a plain return and cannot be used in a lambda
                // that returns a value, so a missing control ends the program here. Unlike
                // Page::shown, this asks isVisible(), as a control that is not on screen has no
                // useful position.
                if (!w || !w->isVisible())
                    qFatal("control %s not shown", name);
                return w->mapTo(panel, QPoint(0, 0)).y();
            };
            return Shown{top(first), top(second), top("btnCanWriteOK")};
        };
        Page gprs;
        const Shown g = open(gprs, 1, "edIPAddr", "edPortGSM");
        QVERIFY(gprs.page->channelPanel()->findChild<QWidget *>("edPhoneNum")->isHidden());
        Page pstn;
        const Shown s = open(pstn, 2, "edPhoneNum", "rgToneSet");
        QVERIFY(pstn.page->channelPanel()->findChild<QWidget *>("edIPAddr")->isHidden());

        QCOMPARE(s.first, g.first);
        QCOMPARE(s.second, g.second);
        QCOMPARE(s.ok, g.ok);
    }

    void channelButtonsWorkEndToEnd()
    {
        Page p;
        p.chooseCommunicator(1);
        QVERIFY(!p.find("btnDelRecComm")->isEnabled());
        for (int n = 1; n <= 4; ++n)
            p.click("btnAddRecComm");
        // Adding hands out 1 to 4 in order. Four channels are the limit, so the add button goes
        // off right after the fourth.
        QCOMPARE(p.channelIds(), (QList<int>{1, 2, 3, 4}));
        QVERIFY(!p.find("btnAddRecComm")->isEnabled());
        // The last one added is current: it cannot go lower.
        QVERIFY(p.find("sbHigherPrior")->isEnabled());
        QVERIFY(!p.find("sbLowerPrior")->isEnabled());

        // Row 0 is the highest channel, which can only go down: 1, 2, 3, 4 becomes 2, 1, 3, 4.
        p.clickCell(p.channels(), 0, 0);
        QVERIFY(!p.find("sbHigherPrior")->isEnabled());
        p.click("sbLowerPrior");
        QCOMPARE(p.channelIds(), (QList<int>{2, 1, 3, 4}));
        QCOMPARE(p.c.mtComm.current().ID, 1); // the moved channel stays selected
        // The grid and the table each keep a current record, and the two must agree after a move,
        // or the next button would act on another channel.
        QCOMPARE(p.channels()->currentRaw(), p.c.mtComm.currentIndex());
        p.click("sbHigherPrior");
        QCOMPARE(p.channelIds(), (QList<int>{1, 2, 3, 4}));

        // Row 1 holds channel 2 again after the move back, so deleting it leaves 1, 3, 4. The next
        // channel added takes the free number 2 and returns to the second row instead of going to
        // the end.
        p.clickCell(p.channels(), 1, 0);
        p.dialogs.answers = {true};
        p.click("btnDelRecComm");
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Видалити канал зв'язку ?")});
        QCOMPARE(p.channelIds(), (QList<int>{1, 3, 4}));
        QVERIFY(p.find("btnAddRecComm")->isEnabled());
        p.click("btnAddRecComm");
        QCOMPARE(p.channelIds(), (QList<int>{1, 2, 3, 4})); // back in its place
    }

    void onCellUnlocksTheChannelPanel()
    {
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        p.channels()->openDetail();
        QVERIFY(p.channels()->isDetailOpen());
        QVERIFY(!p.find("edIPAddr")->isHidden());
        QVERIFY(p.find("edPhoneNum")->isHidden());
        QVERIFY(!p.find("cbTypeCan")->isEnabled());
        // The starting mark is read, not assumed, so the test holds whichever way a new channel
        // begins: the fields must follow the mark before the click and its opposite after it.
        const bool on = p.c.mtComm.current().CHECK;
        QCOMPARE(p.find("edIPAddr")->isEnabled(), on);
        p.clickCell(p.channels(), 0, colCheck);
        QCOMPARE(p.c.mtComm.current().CHECK, !on);
        // OK and Cancel are locked along with the fields, so an open panel of an unmarked channel
        // accepts nothing.
        for (const char *name : {"edIPAddr", "edPortGSM", "btnCanWriteOK", "btnCanWriteCancel"})
            QVERIFY2(p.find(name)->isEnabled() == !on, name);
    }

    void channelOkWritesTheGprsChannel()
    {
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        // Clicking a mark that is already set would clear it and lock the panel's fields, hence
        // the condition.
        if (!p.c.mtComm.current().CHECK)
            p.clickCell(p.channels(), 0, colCheck);
        p.channels()->openDetail();
        auto *ip = p.find<FilteredLineEdit>("edIPAddr");
        ip->setFocus();
        ip->selectAll();
        QTest::keyClick(ip, Qt::Key_Backspace);
        // The emptied field still has its mask, so the caret is put at the start to make the first
        // digits land in the first group.
        ip->setCursorPosition(0);
        QTest::keyClicks(ip, QStringLiteral("10"));
        QTest::keyClick(ip, Qt::Key_Period);
        QTest::keyClicks(ip, QStringLiteral("1"));
        // 70000 exceeds the largest port number and is cut to 65535 while typing. Moving to this
        // field also makes the address field run its leaving step.
        p.type("edPortGSM", QStringLiteral("70000"));
        QCOMPARE(p.find<QLineEdit>("edPortGSM")->text(), QStringLiteral("65535"));
        // Leaving the address field pads its groups.
        QCOMPARE(ChannelDetailPanel::addressOf(ip->text()), QStringLiteral("010.001.000.000"));
        p.type("edPortGSM", QStringLiteral("5000"));
        p.click("btnCanWriteOK");
        QVERIFY(p.dialogs.shown.empty());
        QVERIFY(!p.channels()->isDetailOpen());
        const Channel &ch = p.c.mtComm.current();
        QCOMPARE(ch.GSMIPADDR.str(), QStringLiteral("010.001.000.000"));
        QCOMPARE(ch.GSMPORT.str(), QStringLiteral("5000"));
        // CANINFO is the channel's summary text, built anew by OK from the address and port just
        // stored.
        QCOMPARE(ch.CANINFO.str(), QStringLiteral("GPRS IP:PORT = 010.001.000.000:5000"));
    }

    // An address typed with its dots, as a person types it: each dot ends
    // its group, whatever the places after the caret held before.
    void addressTypedWithDots_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        const QString none = QStringLiteral("000.000.000.000");
        QTest::newRow("new channel, caret at the start") << none << false << "10.0.0.1" << "010.000.000.001";
        QTest::newRow("private network") << none << false << "192.168.1.10" << "192.168.001.010";
        QTest::newRow("one digit each") << none << false << "1.2.3.4" << "001.002.003.004";
        QTest::newRow("full groups and a short last") << none << false << "255.255.255.0" << "255.255.255.000";
        QTest::newRow("two digits in the middle") << none << false << "172.16.0.1" << "172.016.000.001";
        QTest::newRow("whole field selected") << none << true << "10.0.0.1" << "010.000.000.001";
        // Typing overwrites the places in the mask: "10" over 192 leaves 102 in the first group.
        // The dot has to drop the leftover 2 and give 010.
        QTest::newRow("over a stored address") << "192.168.001.010" << false << "10.0.0.1" << "010.000.000.001";
        QTest::newRow("stored address selected") << "192.168.001.010" << true << "8.8.4.4" << "008.008.004.004";
        // No key reaches the fourth group, so it keeps its stored 010.
        QTest::newRow("three groups typed") << "192.168.001.010" << false << "10.20.30" << "010.020.030.010";
    }
    void addressTypedWithDots()
    {
        QFETCH(QString, stored);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        QFETCH(QString, address);
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        // The address is stored before the panel opens, because opening is what copies the channel
        // into the fields.
        p.c.mtComm.edit([&](Channel &r) { r.GSMIPADDR = stored; });
        if (!p.c.mtComm.current().CHECK)
            p.clickCell(p.channels(), 0, colCheck);
        p.channels()->openDetail();
        auto *ip = p.find<FilteredLineEdit>("edIPAddr");
        QCOMPARE(ip->text(), stored);
        ip->setFocus();
        if (selectAll)
            ip->selectAll();
        else
            QTest::keyClick(ip, Qt::Key_Home);
        QTest::keyClicks(ip, typed);
        // While the field still has the focus its groups need not be padded yet, so the shown text
        // is put through FormatIP first. After leaving, the plain text must already be equal to
        // the address.
        QCOMPARE(keys::FormatIP(ip->displayText()), address);
        // Leaving the field shows the address as it is stored.
        p.type("edPortGSM", QStringLiteral("5000"));
        QCOMPARE(ip->text(), address);
        p.click("btnCanWriteOK");
        QVERIFY(p.dialogs.shown.empty());
        QVERIFY(!p.channels()->isDetailOpen());
        QCOMPARE(p.c.mtComm.current().GSMIPADDR.str(), address);
        QCOMPARE(p.c.mtComm.current().CANINFO.str(), QStringLiteral("GPRS IP:PORT = %1:5000").arg(address));
    }

    // An address pasted whole lands in its groups; other clipboard text
    // goes through the mask as before.
    void addressPasted_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("address");
        QTest::newRow("dotted") << "10.0.0.1" << "010.000.000.001";
        QTest::newRow("with blanks around") << " 192.168.1.10\n" << "192.168.001.010";
        QTest::newRow("already in places") << "172.016.000.001" << "172.016.000.001";
        // None of the letters fits the mask, so the expected address is the one stored before the
        // paste.
        QTest::newRow("not an address") << "abc" << "192.168.001.010";
    }
    void addressPasted()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, address);
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        p.c.mtComm.edit([](Channel &r) { r.GSMIPADDR = QStringLiteral("192.168.001.010"); });
        if (!p.c.mtComm.current().CHECK)
            p.clickCell(p.channels(), 0, colCheck);
        p.channels()->openDetail();
        auto *ip = p.find<FilteredLineEdit>("edIPAddr");
        ip->setFocus();
        QTest::keyClick(ip, Qt::Key_Home);
        // The clipboard is shared by the whole application, so it is set right before the paste
        // and not once for all rows.
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(ip, QKeySequence::Paste);
        p.type("edPortGSM", QStringLiteral("5000"));
        QCOMPARE(ip->text(), address);
        p.click("btnCanWriteOK");
        QCOMPARE(p.c.mtComm.current().GSMIPADDR.str(), address);
    }

    void invalidAddressGroupClearsTheField()
    {
        Page p;
        p.chooseCommunicator(1);
        p.click("btnAddRecComm");
        if (!p.c.mtComm.current().CHECK)
            p.clickCell(p.channels(), 0, colCheck);
        p.channels()->openDetail();
        auto *ip = p.find<FilteredLineEdit>("edIPAddr");
        ip->setFocus();
        ip->selectAll();
        QTest::keyClick(ip, Qt::Key_Backspace);
        ip->setCursorPosition(0);
        QTest::keyClicks(ip, QStringLiteral("256"));
        // The third digit makes the group 256, above the limit of 255. One message appears, and
        // the entire address is cleared, not just that group.
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Неправильна IP адреса")});
        QCOMPARE(ChannelDetailPanel::addressOf(ip->text()), QString());
        // OK on the emptied address is refused with its message.
        p.dialogs.clear();
        // The port is given a valid value so that the empty address is the only reason left for OK
        // to refuse.
        p.type("edPortGSM", QStringLiteral("80"));
        p.click("btnCanWriteOK");
        QCOMPARE(p.dialogs.texts(), QStringList{u8("IP-адреса ПЦС не може бути пустою")});
        // A refused OK keeps the panel open, so the entry can be corrected.
        QVERIFY(p.channels()->isDetailOpen());
    }

    void pstnNumberTakesThePauseMark()
    {
        Page p;
        p.chooseCommunicator(2);
        p.click("btnAddRecComm");
        if (!p.c.mtComm.current().CHECK)
            p.clickCell(p.channels(), 0, colCheck);
        p.channels()->openDetail();
        QVERIFY(p.find("edIPAddr")->isHidden());
        QVERIFY(!p.find("edPhoneNum")->isHidden());
        // The small d is accepted and stored as a capital, while x is dropped with a message:
        // "0d44x" becomes "0D44".
        p.type("edPhoneNum", QStringLiteral("0d44x"));
        QCOMPARE(p.find<QLineEdit>("edPhoneNum")->text(), QStringLiteral("0D44"));
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Потрібно вводити цифри або \"+\"")});
        p.click("rgToneSet_1");
        // A click toggles the box, so the check for true below relies on a new channel starting
        // with it off.
        p.click("cbSendLine");
        p.click("btnCanWriteOK");
        const Channel &ch = p.c.mtComm.current();
        QCOMPARE(ch.PSTNPHONENUM.str(), QStringLiteral("0D44"));
        QCOMPARE(ch.PSTNTONESET, 1);
        QVERIFY(ch.PSTNSENDLINE);
    }

    void testIntervalBounds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterLeaving");
        // The maximum of 1440 acts during typing, since further digits only make a number larger.
        // The minimum has to wait until the field is left: on K-PSTN the way to 15 leads through
        // 1, which is below 10.
        QTest::newRow("above the maximum at once") << 1 << "2000" << "1440" << "1440";
        QTest::newRow("K-GSM minimum on leaving") << 1 << "0" << "0" << "1";
        QTest::newRow("K-PSTN minimum on leaving") << 2 << "5" << "5" << "10";
    }
    void testIntervalBounds()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterLeaving);
        Page p;
        p.chooseCommunicator(type);
        p.type("edTestInterval", typed);
        QCOMPARE(p.find<QLineEdit>("edTestInterval")->text(), whileTyping);
        // Moving the focus to another field is what applies the minimum. The setting must then
        // hold the corrected text, not the typed one.
        p.find("edObjectNum")->setFocus(Qt::TabFocusReason);
        QCOMPARE(p.find<QLineEdit>("edTestInterval")->text(), afterLeaving);
        QCOMPARE(p.c.settings.edTestInterval, afterLeaving);
    }

    // These fields have no OK button; what is typed goes straight into the settings. The PIN keeps
    // its leading zeros because it is held as text, and the only message comes from the letter in
    // "12a34".
    void settingsFieldsReachTheConfiguration()
    {
        Page p;
        p.chooseCommunicator(1);
        p.type("edObjectNum", QStringLiteral("12a34"));
        p.type("edPINSIM1", QStringLiteral("0000"));
        p.type("edAccessPointSIM2", QStringLiteral("apn.example"));
        p.click("cbWorkWebServer");
        QCOMPARE(p.c.settings.edObjectNum, QStringLiteral("1234"));
        QCOMPARE(p.c.settings.edPINSIM1, QStringLiteral("0000"));
        QCOMPARE(p.c.settings.edAccessPointSIM2, QStringLiteral("apn.example"));
        QVERIFY(p.c.settings.cbWorkWebServer);
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Потрібно вводити тільки цифри.")});
    }

    void codeCellAndPanelWriteTheCode()
    {
        Page p;
        p.chooseCommunicator(1);
        RecordGrid *codes = p.page->codeGrid();
        const QModelIndex cell = codes->model()->index(1, 0);
        codes->view()->setCurrentIndex(cell);
        // Opens the cell's editor directly. The editor exists only while the cell is being edited,
        // so it is looked up afterwards, by its object name below the view.
        codes->view()->edit(cell);
        auto *editor = codes->view()->findChild<FilteredLineEdit *>(QStringLiteral("cidCellEditor"));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("9a87"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The row is turned into a storage index before the commit has run, so the later checks
        // keep to the same record even if the rows were to change places.
        const int raw = codes->model()->rawAt(1);
        // The view commits a cell on Return once the event loop runs.
        QTRY_COMPARE(p.c.mtCIDCodes.at(raw).ID.str(), QStringLiteral("987"));
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Потрібно вводити тільки цифри.")});

        // The panel opens on the code just entered in the cell, which shows that both ways of
        // editing work on one record. The name stays locked; only the code is changed here.
        codes->openDetail();
        QVERIFY(codes->isDetailOpen());
        QCOMPARE(p.find<QLineEdit>("edCidCode")->text(), QStringLiteral("987"));
        QVERIFY(!p.find("edCidName")->isEnabled());
        p.type("edCidCode", QStringLiteral("1234"));
        p.click("BitBtn2");
        QVERIFY(!codes->isDetailOpen());
        QCOMPARE(p.c.mtCIDCodes.at(raw).ID.str(), QStringLiteral("1234"));
    }
};

// Supplies a main() that creates the QApplication the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, and it has to come after the class.
QTEST_MAIN(CommunicatorPageTest)
#include "CommunicatorPageTest.moc"
