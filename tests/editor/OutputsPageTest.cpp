/*
 * Drives the outputs page through real widgets, with clicks, key presses and grid cells, and
 * compares what the controls show with what the records hold. Most tests go through Page, which
 * shows an OutputsPage over a fresh configuration, seeds an output, opens its detail panel and
 * finds controls by object name. The last test builds a whole EditorWindow, since entering a
 * section is started from the menu. Zones and outputs appear as bit masks: 0b101 in ADDEDZONE is
 * zones 1 and 3, and 1 << 2 in BUSYOUT is output 3.
 */
#include "PageTestSupport.h"
#include "support/GuardedTest.h"
#include "SectionFixture.h"
#include "device/VolumeSource.h"
#include "editor/EditorWindow.h"
#include "editor/logic/OutputLogic.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputDetailPanel.h"
#include "editor/pages/OutputsPage.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

using namespace olvec;
using test::u8;

namespace {

// The page refers to the dialogs and the configuration, so both are declared before it and outlive
// it.
struct Page {
    test::ScriptedDialogs dialogs;
    std::unique_ptr<Configuration> c;
    std::unique_ptr<OutputsPage> page;

    explicit Page(int size = 8) : c(test::plainConfiguration(size, Language::UA))
    {
        page = std::make_unique<OutputsPage>(*c, dialogs);
        page->resize(900, 800);
        page->show();
        // Several tests check isVisible(), which is true for a child just when its window is shown
        // as well.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // Destroys the widgets while the configuration and dialogs they refer to still exist.
    ~Page() { page.reset(); }

    RecordGrid &grid() { return *page->grid(); }
    template <class W>
    W *control(const QString &name)
    {
        auto *w = page->findChild<W *>(name);
        // A wrong name leaves a warning in the log before the caller uses the null pointer.
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    QCheckBox *zoneBox(int zone) { return control<QCheckBox>(QStringLiteral("cbAddedZone%1").arg(zone)); }
    QRadioButton *typeItem(int type) { return control<QRadioButton>(QStringLiteral("rgTypeOuts%1").arg(type)); }
    // The grid addresses rows by position in the table, not by output ID, so an ID is translated
    // first.
    int raw(int id) const { return c->mtOuts.indexOfId(id); }
    void open(int id) { test::openRow(grid(), raw(id)); }
    // Output `id` on, of type `type`, without zones.
    void useOutput(int id, int type)
    {
        // ADDEDZONE is left as the configuration has it; only the on flag and the type are set.
        test::editOutput(*c, id, [type](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = type;
        });
    }
};

// An EditorWindow has to be given a source of volumes; this one reports none, so the test does not
// depend on the drives of the machine.
class NoVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes() const override { return {}; }
};

} // namespace

class OutputsPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void oneZoneBoxPerZoneOfTheModel_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("4 zones") << 4;
        QTest::newRow("8 zones") << 8;
        QTest::newRow("16 zones") << 16;
    }
    void oneZoneBoxPerZoneOfTheModel()
    {
        QFETCH(int, size);
        Page p(size);
        // Counts the boxes inside the group itself, so a surplus box would be noticed whatever its
        // name.
        const auto boxes = p.control<QGroupBox>(QStringLiteral("gbAddedZone"))->findChildren<QCheckBox *>();
        QCOMPARE(int(boxes.size()), size);
        QVERIFY(p.zoneBox(size));
        // Looks the box up directly because its absence is expected here and control() would log a
        // warning.
        QVERIFY(!p.page->findChild<QCheckBox *>(QStringLiteral("cbAddedZone%1").arg(size + 1)));
        QCOMPARE(p.zoneBox(size)->text(), u8("Зона %1").arg(size));
    }

    void zoneBoxesAndOkMaintainTheZonesMarks()
    {
        Page p;
        p.useOutput(3, 0);
        p.open(3);
        QVERIFY(p.zoneBox(1)->isEnabled());
        // Clicks reach the logic's state at once, but the records are written by the OK button
        // below.
        test::click(p.zoneBox(1));
        test::click(p.zoneBox(2));
        QVERIFY(p.page->logic().state().zoneChecked[0]);
        QVERIFY(p.page->logic().state().zoneChecked[1]);
        test::click(p.control<QPushButton>(QStringLiteral("btnOutsWriteOK")));

        QVERIFY(!p.grid().isDetailOpen());
        const Output &o = test::outputAt(*p.c, 3);
        QCOMPARE(o.ADDEDZONE, 0b11);
        QVERIFY(o.OUTSINFO.str().endsWith(u8(", Приписані зони 1,2")));
        // Output 3 is bit 2, so both ticked zones hold 4.
        QCOMPARE(test::zoneAt(*p.c, 1).BUSYOUT, 1 << 2);
        QCOMPARE(test::zoneAt(*p.c, 2).BUSYOUT, 1 << 2);
        QCOMPARE(test::zoneAt(*p.c, 3).BUSYOUT, 0);

        // With zones the output cannot be switched off.
        test::clickCell(p.grid(), p.raw(3), "CHECK");
        QCOMPARE(p.dialogs.texts(), QStringList{u8("Є приписані зони !")});
        QVERIFY(test::outputAt(*p.c, 3).CHECK);
        // The cell has to show the record's value again after the refusal, not the state a click
        // would have toggled it to.
        QCOMPARE(test::shownCheck(p.grid(), p.raw(3)), Qt::Checked);
    }

    void theOnColumnSwitchesAFreeOutput()
    {
        Page p;
        test::editOutput(*p.c, 5, [](Output &o) { o.CHECK = false; });
        // Opened while the output is off, so the controls start disabled and have to change in the
        // panel that is already open.
        p.open(5);
        QVERIFY(!p.control<QLineEdit>(QStringLiteral("edNameOuts"))->isEnabled());
        QVERIFY(!p.zoneBox(1)->isEnabled());

        test::clickCell(p.grid(), p.raw(5), "CHECK");
        QVERIFY(test::outputAt(*p.c, 5).CHECK);
        QCOMPARE(test::shownCheck(p.grid(), p.raw(5)), Qt::Checked);
        QVERIFY(p.control<QLineEdit>(QStringLiteral("edNameOuts"))->isEnabled());
        QVERIFY(p.zoneBox(1)->isEnabled());
        QVERIFY(p.control<QPushButton>(QStringLiteral("btnOutsWriteOK"))->isEnabled());

        // No zone has been assigned in between, so the second click may switch the output off
        // again.
        test::clickCell(p.grid(), p.raw(5), "CHECK");
        QVERIFY(!test::outputAt(*p.c, 5).CHECK);
        QCOMPARE(test::outputAt(*p.c, 5).OUTSINFO.str(), u8("O5\r\n Не використовується"));
        QVERIFY(!p.control<QPushButton>(QStringLiteral("btnOutsWriteOK"))->isEnabled());
    }

    void aZoneBoxOfAZoneThatIsOffIsDisabled()
    {
        Page p;
        test::editZone(*p.c, 4, [](Zone &z) { z.CHECK = false; });
        p.useOutput(3, 0);
        p.open(3);
        QVERIFY(p.zoneBox(3)->isEnabled());
        QVERIFY(!p.zoneBox(4)->isEnabled());
    }

    void theDelayShowsWithATypeCZone()
    {
        Page p;
        // Zone 2 becomes Type C while zone 1 stays as it was, so ticking them in turn shows which
        // one brings up the delay.
        test::editZone(*p.c, 2, [](Zone &z) {
            z.IDVER = 3;
            z.CONZONE = 0;
        });
        p.useOutput(4, 0);
        p.open(4);
        auto *delay = p.control<QSpinBox>(QStringLiteral("udTimeOuts"));
        auto *label = p.control<QLabel>(QStringLiteral("lbTimeOuts"));
        QVERIFY(!delay->isVisible());

        test::click(p.zoneBox(1));
        QVERIFY(!delay->isVisible());
        test::click(p.zoneBox(2));
        QVERIFY(delay->isVisible());
        QVERIFY(label->isVisible());
        // The mark for zone 2 is stored by the tick itself, before OK is pressed.
        QCOMPARE(test::outputAt(*p.c, 4).CHECKZONEC, 0b10);

        // Two steps up from 0 give the 2 minutes expected in TIMEOUTS and in the summary.
        QTest::keyClick(delay, Qt::Key_Up);
        QTest::keyClick(delay, Qt::Key_Up);
        test::click(p.control<QPushButton>(QStringLiteral("btnOutsWriteOK")));
        QCOMPARE(test::outputAt(*p.c, 4).TIMEOUTS, 2);
        QVERIFY(test::outputAt(*p.c, 4).OUTSINFO.str().contains(u8(", Затримка 2 хв.")));

        // Reopening shows the delay without a click, because the stored zones include zone 2;
        // unticking that zone hides it again.
        p.open(4);
        QVERIFY(delay->isVisible());
        test::click(p.zoneBox(2));
        QVERIFY(!delay->isVisible());
    }

    void theTypeGroupOffersTheOutputsTypes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("groupEnabled");
        // The items are listed by type number, 0 to 3.
        QTest::addColumn<QList<bool>>("items");
        QTest::newRow("siren") << 1 << 1 << false << QList<bool>{false, true, false, false};
        QTest::newRow("relay") << 3 << 0 << true << QList<bool>{true, false, true, true};
        QTest::newRow("C output") << 8 << 2 << true << QList<bool>{true, false, true, true};
    }
    void theTypeGroupOffersTheOutputsTypes()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(bool, groupEnabled);
        QFETCH(QList<bool>, items);
        Page p;
        p.useOutput(id, type);
        p.open(id);
        auto *group = p.control<QGroupBox>(QStringLiteral("rgTypeOuts"));
        QCOMPARE(group->isEnabled(), groupEnabled);
        QVERIFY(p.typeItem(type)->isChecked());
        // isEnabledTo(group) leaves out the state of the group itself. For the siren the group is
        // disabled, so isEnabled() would be false for its item 1 as well.
        for (int t = 0; t < 4; ++t)
            QCOMPARE(p.typeItem(t)->isEnabledTo(group), items[t]);
        QCOMPARE(p.typeItem(3)->text(), u8("Задіяно в сценарїї"));
    }

    void theScenarioTypeHidesTheZones()
    {
        Page p;
        p.useOutput(6, 0);
        p.open(6);
        auto *zones = p.control<QGroupBox>(QStringLiteral("gbAddedZone"));
        QVERIFY(zones->isVisible());
        test::click(p.typeItem(3));
        QCOMPARE(p.page->logic().state().type, 3);
        QVERIFY(!zones->isVisible());
        // Leaving type 3 before OK brings the zones back, so hiding them follows the type selected
        // in the panel and not the stored one.
        test::click(p.typeItem(2));
        QVERIFY(zones->isVisible());
        test::click(p.typeItem(3));
        test::click(p.control<QPushButton>(QStringLiteral("btnOutsWriteOK")));
        QCOMPARE(test::outputAt(*p.c, 6).IDTYPEOUTS, 3);
        // No zone is ticked, yet the output stays on, because type 3 does not need zones.
        QVERIFY(test::outputAt(*p.c, 6).CHECK);
    }

    void okWritesThePanelAndCancelWritesNothing_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void okWritesThePanelAndCancelWritesNothing()
    {
        QFETCH(bool, ok);
        Page p;
        p.useOutput(4, 0);
        test::editOutput(*p.c, 4, [](Output &o) { o.ADDEDZONE = 0b1; });
        // The link between output 4 and zone 1 is seeded on both sides by hand, as no OK has run
        // to write the zone's mask.
        test::editZone(*p.c, 1, [](Zone &z) { z.BUSYOUT = 1 << 3; });
        p.open(4);
        QVERIFY(p.zoneBox(1)->isChecked());

        auto *name = p.control<QLineEdit>(QStringLiteral("edNameOuts"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bell"));
        // Zone 1 was ticked on opening, so this click unticks it, while the next one adds zone 3.
        // OK therefore has to clear one mask and set another.
        test::click(p.zoneBox(1));
        test::click(p.zoneBox(3));
        test::click(p.control<QPushButton>(ok ? QStringLiteral("btnOutsWriteOK") : QStringLiteral("btnOutsWriteCancel")));

        QVERIFY(!p.grid().isDetailOpen());
        const Output &o = test::outputAt(*p.c, 4);
        if (ok) {
            QCOMPARE(o.NAMEOUTS.str(), QStringLiteral("Bell"));
            // Zone 3 alone is left: 1 << 2 = 0b100. Its BUSYOUT gets 1 << 3 for output 4.
            QCOMPARE(o.ADDEDZONE, 0b100);
            QCOMPARE(test::zoneAt(*p.c, 1).BUSYOUT, 0);
            QCOMPARE(test::zoneAt(*p.c, 3).BUSYOUT, 1 << 3);
            QCOMPARE(o.OUTSINFO.str(), u8("Bell\r\n Загальний, Приписані зони 3"));
        } else {
            // After Cancel the typed name and both clicks are gone, and the seeded link with zone
            // 1 is intact on both sides.
            QCOMPARE(o.NAMEOUTS.str(), QStringLiteral("O4"));
            QCOMPARE(o.ADDEDZONE, 0b1);
            QCOMPARE(test::zoneAt(*p.c, 1).BUSYOUT, 1 << 3);
            QCOMPARE(test::zoneAt(*p.c, 3).BUSYOUT, 0);
        }
    }

    void okWithoutZonesSwitchesTheOutputOffInTheGrid()
    {
        Page p;
        p.useOutput(7, 0);
        p.open(7);
        test::click(p.control<QPushButton>(QStringLiteral("btnOutsWriteOK")));
        QVERIFY(!test::outputAt(*p.c, 7).CHECK);
        // OK changes the record from inside the panel, so the grid's check mark has to follow
        // without a click on the cell.
        QCOMPARE(test::shownCheck(p.grid(), p.raw(7)), Qt::Unchecked);
    }

    void addingAModuleGroupsTheOutputsByModule()
    {
        Page p;
        // A second page on the same configuration; the outputs page learns of the new module
        // through the shared records, not from this page.
        ModulesPage modules(*p.c, p.dialogs);
        QVERIFY(!p.page->groupedByModule());
        QCOMPARE(p.grid().model()->recordCount(), 8);

        test::click(modules.addButton());

        QVERIFY(p.page->groupedByModule());
        QVERIFY(p.grid().model()->isGrouped());
        // The module brings 8 outputs of its own, 8 + 8 = 16, and forms a second group beside the
        // panel's outputs.
        QCOMPARE(p.grid().model()->recordCount(), 16);
        QCOMPARE(p.grid().model()->groupCount(), 2);
        QVERIFY(p.grid().model()->indexOfRaw(p.raw(16)).isValid());
        // A module output takes neither zones nor another type.
        p.useOutput(12, 3);
        // Output 12 is on and still gets a disabled type group, so it is the module that restricts
        // it and not its on flag.
        p.open(12);
        QVERIFY(!p.control<QGroupBox>(QStringLiteral("rgTypeOuts"))->isEnabled());
        QVERIFY(!p.control<QGroupBox>(QStringLiteral("gbAddedZone"))->isVisible());
    }

    // Grouped by module the outputs sit one indentation deeper; their device
    // names still fit the device column whole.
    void groupedOutputsShowTheirDeviceWhole()
    {
        Page p;
        ModulesPage modules(*p.c, p.dialogs);
        test::click(modules.addButton());
        QVERIFY(p.grid().model()->isGrouped());

        const int device = test::gridColumn(p.grid(), "NAMEDEV");
        QVERIFY(device >= 0);
        int checked = 0;
        for (int raw = 0; raw < p.c->mtOuts.size(); ++raw) {
            // Asks for the device cell by table position, since grouping changes where a row sits
            // in the view.
            const QModelIndex cell = p.grid().model()->indexOfRaw(raw, device);
            if (!cell.isValid())
                continue;
            QVERIFY(!cell.data().toString().isEmpty());
            // An empty result means that nothing of the text is cut off; otherwise the text
            // becomes the failure message.
            const QString cut = test::cutText(p.grid().view(), cell);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            ++checked;
        }
        // Guards against a loop that passes because it skipped rows: all 16 outputs must have been
        // measured.
        QCOMPARE(checked, 16);
    }

    void enteringTheSectionAlignsZonesOnly()
    {
        test::ScriptedDialogs dialogs;
        test::RecordingProgress progress;
        NoVolumes volumes;
        auto config = test::plainConfiguration(8, Language::UA);
        // Taken before the configuration is moved into the window; the object stays where it is,
        // so the reference holds until the window is deleted.
        Configuration &c = *config;
        test::editOutput(c, 3, [](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = 0;
            o.ADDEDZONE = 0b101;
            // A marker text that confirming the output would replace.
            o.OUTSINFO = QStringLiteral("stale");
        });
        QPointer<EditorWindow> w = new EditorWindow(std::move(config), dialogs, progress, volumes);
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        OutputsPage *page = w->outputsPage();
        page->grid()->setDetailPanelActive(true);
        // Starts from another record with an open panel, so that closing the panel and going back
        // to output 1 are visible effects of entering the section.
        c.mtOuts.setRecNo(5);
        page->grid()->openDetail();

        // Selecting this menu record is what makes the window enter the section; no method of the
        // page is called directly.
        c.mtMenu.locateId(2);
        QApplication::processEvents();

        QCOMPARE(w->pageArea()->currentWidget(), static_cast<QWidget *>(page));
        QVERIFY(!page->grid()->isDetailOpen());
        QCOMPARE(c.mtOuts.current().ID, 1);
        // The zones' marks follow the output's zones; the output is not confirmed.
        QCOMPARE(test::outputAt(c, 3).OUTSINFO.str(), QStringLiteral("stale"));
        // ADDEDZONE 0b101 names zones 1 and 3, and output 3 is bit 2, so both zones hold 1 << 2
        // although no OK was pressed.
        QCOMPARE(test::zoneAt(c, 1).BUSYOUT, 1 << 2);
        QCOMPARE(test::zoneAt(c, 3).BUSYOUT, 1 << 2);
        // Deleted here, while the dialogs, progress and volumes passed to the window still exist.
        delete w.data();
    }
};

// Widgets need a QApplication, which this macro creates here.
QTEST_MAIN(OutputsPageTest)
#include "OutputsPageTest.moc"
