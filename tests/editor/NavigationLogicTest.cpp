#include "editor/logic/NavigationLogic.h"
#include "model/Configuration.h"
#include "model/Defaults.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::EditorSection)

namespace {

std::unique_ptr<Configuration> defaults(int size = 8)
{
    auto c = std::make_unique<Configuration>(size, Language::UA);
    fillDefaults(*c);
    return c;
}

// Navigation with every hook recorded in the order it ran.
struct Recorder {
    std::vector<QString> calls;
    std::vector<EditorSection> pages;
    CommunicatorVisibility applied;

    void attach(NavigationLogic &n)
    {
        n.showPage = [this](EditorSection s) {
            pages.push_back(s);
            calls.push_back(QStringLiteral("page %1").arg(int(s)));
        };
        n.closeOutputPanel = [this] { calls.push_back(QStringLiteral("closeOutputPanel")); };
        n.closeScenarioPanels = [this] { calls.push_back(QStringLiteral("closeScenarioPanels")); };
        n.generalSettingsReaction = [this] { calls.push_back(QStringLiteral("generalSettings")); };
        n.scenarioReaction = [this] { calls.push_back(QStringLiteral("scenario")); };
        n.applyCommunicatorVisibility = [this](const CommunicatorVisibility &v) {
            applied = v;
            calls.push_back(QStringLiteral("communicator"));
        };
    }
    int count(const QString &call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

void goToMenuRow(Configuration &c, int row)
{
    c.mtMenu.setRecNo(row);
}

void goToSection(Configuration &c, int id)
{
    QVERIFY(c.mtMenu.locateId(id));
}

} // namespace

class NavigationLogicTest : public QObject {
    Q_OBJECT
private slots:
    // Up from each section reaches the one above it, past the headings
    // (which lead down again); at the first section it stays.
    void stepUpPassesHeadings_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<EditorSection>("section");
        QTest::newRow("zones stays") << 1 << 1 << EditorSection::Zones;
        QTest::newRow("outputs") << 2 << 1 << EditorSection::Zones;
        QTest::newRow("devices") << 7 << 2 << EditorSection::Outputs;
        QTest::newRow("users, past Management") << 6 << 7 << EditorSection::Modules;
        QTest::newRow("scenarios") << 5 << 6 << EditorSection::Users;
        QTest::newRow("communicator, past Setting communication") << 4 << 5 << EditorSection::Scenarios;
        QTest::newRow("general, past Additional settings") << 3 << 4 << EditorSection::Communicator;
        QTest::newRow("event log") << 8 << 3 << EditorSection::GeneralSettings;
    }

    void stepUpPassesHeadings()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(EditorSection, section);
        auto c = defaults();
        NavigationLogic nav(*c);
        Recorder r;
        r.attach(nav);
        goToSection(*c, from);
        r.pages.clear();
        nav.menuStepUp();
        QCOMPARE(c->mtMenu.current().ID, to);
        QCOMPARE(nav.currentSection(), section);
        // Once, straight to the section: never by way of the one below.
        QCOMPARE(r.pages.size(), size_t(from == to ? 0 : 1));
    }

    void menuRowLeadsToItsSection_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("currentId");
        QTest::addColumn<EditorSection>("section");
        QTest::newRow("separator") << 1 << 1 << EditorSection::Zones;
        QTest::newRow("heading system structure") << 2 << 1 << EditorSection::Zones;
        QTest::newRow("zones") << 3 << 1 << EditorSection::Zones;
        QTest::newRow("outputs") << 4 << 2 << EditorSection::Outputs;
        QTest::newRow("modules") << 5 << 7 << EditorSection::Modules;
        QTest::newRow("heading management") << 6 << 6 << EditorSection::Users;
        QTest::newRow("users") << 7 << 6 << EditorSection::Users;
        QTest::newRow("scenarios") << 8 << 5 << EditorSection::Scenarios;
        QTest::newRow("heading communication") << 9 << 4 << EditorSection::Communicator;
        QTest::newRow("communicator") << 10 << 4 << EditorSection::Communicator;
        QTest::newRow("heading additional settings") << 11 << 3 << EditorSection::GeneralSettings;
        QTest::newRow("general settings") << 12 << 3 << EditorSection::GeneralSettings;
        QTest::newRow("event log") << 13 << 8 << EditorSection::EventLog;
    }
    void menuRowLeadsToItsSection()
    {
        QFETCH(int, row);
        QFETCH(int, currentId);
        QFETCH(EditorSection, section);
        auto c = defaults();
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);
        // Start elsewhere so that every row is a real change.
        goToSection(*c, row == 13 ? 6 : 8);
        rec.pages.clear();

        goToMenuRow(*c, row);
        QCOMPARE(c->mtMenu.current().ID, currentId);
        QCOMPARE(nav.currentSection(), section);
        QVERIFY(!rec.pages.empty());
        QCOMPARE(rec.pages.back(), section);
        // A heading's own record never leaves a page behind it.
        for (auto p : rec.pages)
            QCOMPARE(p, section);
    }

    void headingManagementMakesUsersCurrent()
    {
        auto c = defaults();
        NavigationLogic nav(*c);
        goToMenuRow(*c, 6);
        QCOMPARE(c->mtMenu.current().NAME.str(), QString::fromUtf8("      Користувачі"));
        QCOMPARE(c->mtMenu.recNo(), 7);
        QCOMPARE(nav.currentSection(), EditorSection::Users);
    }

    void noMenuEntryReachesTheCloudPage()
    {
        auto c = defaults();
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);
        for (int row = 1; row <= c->mtMenu.recordCount(); ++row)
            goToMenuRow(*c, row);
        QCOMPARE(int(rec.pages.size()) >= c->mtMenu.recordCount(), true);
        for (auto p : rec.pages) {
            QVERIFY(p != EditorSection::Cloud);
            QVERIFY(int(p) >= 1 && int(p) <= 8);
        }
    }

    // Entering the outputs brings zones and the marks that follow them in
    // line, with the display suspended; it confirms no output, so names,
    // on/off states and summaries stay as they were.
    void outputsWalkAlignsZonesOnly()
    {
        auto c = defaults();
        // A module's relays make the table longer than the panel's eight.
        for (int k = 1; k <= 8; ++k) {
            Output o;
            o.ID = 8 + k;
            o.IDDEV = 1;
            o.IDTYPEOUTS = 3;
            c->mtOuts.append(o);
        }
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);
        // Come from the general settings, where the outputs are filtered.
        c->mtOuts.editAt(2, [](Output &o) { o.CHECKZONEC = 1; });
        goToSection(*c, 3);
        QVERIFY(c->mtOuts.isFiltered());
        // Output 4 of type scenario still holding zones 1 and 2; output 5
        // on without zones and without a name; the zones' marks stale.
        c->mtOuts.editAt(3, [](Output &o) {
            o.IDTYPEOUTS = 3;
            o.ADDEDZONE = 1 | 2;
            o.OUTSINFO = QStringLiteral("before");
        });
        c->mtOuts.editAt(4, [](Output &o) {
            o.CHECK = true;
            o.IDTYPEOUTS = 0;
            o.ADDEDZONE = 0;
            o.NAMEOUTS = QString();
            o.OUTSINFO = QStringLiteral("kept");
        });
        c->mtZone.editAll([](Zone &z) { z.BUSYOUT = 0; });

        int repaintsDuringWalk = 0;
        bool walking = true;
        c->mtOuts.onChanged([&](int) { repaintsDuringWalk += walking ? 1 : 0; });
        rec.calls.clear();
        goToSection(*c, 2);
        walking = false;

        QCOMPARE(repaintsDuringWalk, 2); // the filter off, then once the display resumes
        QVERIFY(!c->mtOuts.controlsDisabled());
        QVERIFY(!c->isLoading());
        QVERIFY(!c->mtOuts.isFiltered());
        QCOMPARE(c->mtOuts.currentIndex(), 0);
        const Output &scenario = c->mtOuts.at(3);
        QCOMPARE(scenario.ADDEDZONE, 0);
        QCOMPARE(scenario.CHECKZONEC, 0);
        QVERIFY(scenario.OUTSINFO.str() != QStringLiteral("before"));
        QCOMPARE(c->mtOuts.at(2).CHECKZONEC, 0); // the zones it has are not of type C
        const Output &unassigned = c->mtOuts.at(4);
        QCOMPARE(unassigned.CHECK, true);
        QCOMPARE(unassigned.NAMEOUTS.str(), QString());
        QCOMPARE(unassigned.OUTSINFO.str(), QStringLiteral("kept"));
        for (int z = 0; z < 8; ++z) {
            int busy = 0;
            for (const Output &o : c->mtOuts)
                if (o.ADDEDZONE & (1 << z))
                    busy |= 1 << (o.ID - 1);
            QCOMPARE(c->mtZone.at(z).BUSYOUT, busy);
        }
        QCOMPARE(nav.currentSection(), EditorSection::Outputs);
        const std::vector<QString> expected{QStringLiteral("page 2"), QStringLiteral("closeOutputPanel")};
        QCOMPARE(rec.calls, expected);

        // In line now: entering again changes nothing.
        std::vector<Output> outs(c->mtOuts.begin(), c->mtOuts.end());
        std::vector<Zone> zones(c->mtZone.begin(), c->mtZone.end());
        goToSection(*c, 1);
        goToSection(*c, 2);
        QVERIFY(std::equal(outs.begin(), outs.end(), c->mtOuts.begin(), c->mtOuts.end()));
        QVERIFY(std::equal(zones.begin(), zones.end(), c->mtZone.begin(), c->mtZone.end()));
    }

    void outputsWalkEndsOnFirst()
    {
        auto c = defaults();
        NavigationLogic nav(*c);
        c->mtOuts.setRecNo(5);
        goToSection(*c, 2);
        QCOMPARE(c->mtOuts.currentIndex(), 0);
        QVERIFY(!c->mtOuts.controlsDisabled());
    }

    void generalSettingsFilterOutputsOnlyWhileShown_data()
    {
        QTest::addColumn<int>("next");
        QTest::newRow("then outputs") << 2;
        QTest::newRow("then zones") << 1;
        QTest::newRow("then users") << 6;
        QTest::newRow("then event log") << 8;
    }
    void generalSettingsFilterOutputsOnlyWhileShown()
    {
        QFETCH(int, next);
        auto c = defaults();
        c->mtOuts.editAt(1, [](Output &o) { o.CHECKZONEC = 4; });
        c->mtOuts.editAt(3, [](Output &o) { o.CHECKZONEC = 1; });
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);

        goToSection(*c, 3);
        QVERIFY(c->mtOuts.isFiltered());
        QCOMPARE(c->mtOuts.recordCount(), 2);
        for (int i : c->mtOuts.viewIndexes())
            QVERIFY(c->mtOuts.at(i).CHECKZONEC != 0);
        QCOMPARE(rec.count(QStringLiteral("generalSettings")), 1);
        // The reaction sees the filtered outputs.
        QVERIFY(rec.calls.back() == QStringLiteral("generalSettings"));

        goToSection(*c, next);
        QVERIFY(!c->mtOuts.isFiltered());
        QCOMPARE(c->mtOuts.recordCount(), 8);
    }

    void communicatorVisibilityFollowsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<bool>("rest"); // Contact-ID, protocol, test interval, channels
        QTest::newRow("none") << 0 << false << false << false;
        QTest::newRow("K-GSM") << 1 << true << true << true;
        QTest::newRow("K-PSTN") << 2 << false << false << true;
    }
    void communicatorVisibilityFollowsType()
    {
        QFETCH(int, type);
        QFETCH(bool, web);
        QFETCH(bool, sim);
        QFETCH(bool, rest);
        auto c = defaults();
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);
        // Start from the other extreme so that stale flags would show.
        c->settings.cbTypeCommunicator = type == 1 ? 0 : 1;
        goToSection(*c, 4);
        goToSection(*c, 1);
        c->settings.cbTypeCommunicator = type;
        goToSection(*c, 4);

        const auto &v = nav.communicatorVisibility();
        QCOMPARE(v.webServer, web);
        QCOMPARE(v.sim, sim);
        QCOMPARE(v.cid, rest);
        QCOMPARE(v.protocol, rest);
        QCOMPARE(v.testInterval, rest);
        QCOMPARE(v.channels, rest);
        QVERIFY(rec.applied == v);
        QCOMPARE(nav.currentSection(), EditorSection::Communicator);
    }

    void scenariosClosePanelsBeforeTheReaction()
    {
        auto c = defaults();
        NavigationLogic nav(*c);
        Recorder rec;
        rec.attach(nav);
        goToSection(*c, 5);
        const std::vector<QString> expected{QStringLiteral("page 5"), QStringLiteral("closeScenarioPanels"),
                                            QStringLiteral("scenario")};
        QCOMPARE(rec.calls, expected);
    }

    void navigationIgnoresTheLoadingFlag()
    {
        auto c = defaults();
        NavigationLogic nav(*c);
        LoadingScope loading(*c);
        goToMenuRow(*c, 6);
        QCOMPARE(nav.currentSection(), EditorSection::Users);
        QCOMPARE(c->mtMenu.current().ID, 6);
    }

    // A heading that names no section must not send the menu round in
    // circles: it stays current and nothing is shown.
    void headingWithoutTargetStaysPut_data()
    {
        QTest::addColumn<int>("idrec");
        QTest::newRow("names nothing") << 0;
        QTest::newRow("names a missing section") << 42;
    }
    void headingWithoutTargetStaysPut()
    {
        QFETCH(int, idrec);
        Configuration c(8, Language::UA);
        c.mtMenu.append({0, QStringLiteral("heading"), 1, idrec});
        c.mtMenu.append({1, QStringLiteral("zones"), 0, 1});
        NavigationLogic nav(c);
        int reactions = 0;
        c.mtMenu.onAfterScroll([&] { ++reactions; });
        c.mtMenu.first();
        QCOMPARE(c.mtMenu.currentIndex(), 0);
        QCOMPARE(nav.currentSection(), EditorSection::None);
        QCOMPARE(reactions, 1);
    }

    void emptyMenuDoesNothing()
    {
        Configuration c(8, Language::UA);
        NavigationLogic nav(c);
        nav.mtMenuAfterScroll();
        QCOMPARE(nav.currentSection(), EditorSection::None);
    }

    void destroyedNavigationNoLongerListens()
    {
        auto c = defaults();
        int pages = 0;
        {
            NavigationLogic nav(*c);
            nav.showPage = [&](EditorSection) { ++pages; };
            goToSection(*c, 6);
        }
        QCOMPARE(pages, 1);
        goToSection(*c, 1); // would crash or count if still attached
        QCOMPARE(pages, 1);
    }
};

QTEST_GUILESS_MAIN(NavigationLogicTest)
#include "NavigationLogicTest.moc"
