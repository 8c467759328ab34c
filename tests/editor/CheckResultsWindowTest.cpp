// The configuration check in the editor: the toolbar button lists the
// findings, and activating a finding shows its section and record.
#include "editor/EditorWindow.h"
#include "editor/pages/CheckResultsWindow.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/GeneralSettingsPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/OutputsPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "device/VolumeSource.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/FakeVolumes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/WarningGuard.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace olvec;

namespace {

// Owns the editor window and what it was built with. The window receives the dialogs, progress and
// volumes objects, so the destructor body deletes it while those members still exist; members are
// destroyed only after the body has run. The QPointer turns null if the window goes away earlier,
// and deleting null does nothing.
struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    test::FakeVolumes volumes; // none
    QPointer<EditorWindow> window;

    explicit Editor(Language lang = Language::UA)
    {
        QString error;
        auto c = newConfiguration(8, lang, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        window->resize(1000, 700);
        window->show();
        // Later clicks and isVisible() checks need a window that is really on screen, so
        // construction waits for its exposure.
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    }
    ~Editor() { delete window.data(); }

    Configuration &c() { return window->configuration(); }

    // Runs the check the way a user does, through the toolbar button found by its object name. It
    // also waits for the results window to be exposed, because activate() takes its click position
    // from the laid-out table.
    void pressCheck()
    {
        auto *button = window->findChild<QToolButton *>(QStringLiteral("btnCheckConfiguration"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window->checkResults());
        QVERIFY(QTest::qWaitForWindowExposed(window->checkResults()));
    }

    // A double click on the message of the first finding of `rule`.
    void activate(const QString &rule)
    {
        CheckResultsWindow *w = window->checkResults();
        int row = -1;
        // The loop ends at the first match, since row is no longer negative then. The index in
        // findings() is used as the table row, so both must keep the same order.
        for (int i = 0; i < int(w->findings().size()) && row < 0; ++i)
            if (w->findings()[size_t(i)].ruleId() == rule)
                row = i;
        QVERIFY2(row >= 0, qPrintable(rule));
        QTableWidget *t = w->table();
        const QModelIndex idx = t->model()->index(row, 3);
        // visualRect() is in viewport coordinates, so a row scrolled out of view would put the
        // click outside the viewport. Scrolling first brings the cell under the simulated mouse.
        t->scrollTo(idx);
        const QPoint at = t->visualRect(idx).center();
        // A double click by hand starts with a plain click on the same cell, so one is sent first;
        // the item view then already knows the cell as pressed when the double click arrives.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    }
};

// Scenario 1 in use with start condition `condition` on and actions 1, 2.
void scenarioInUse(Configuration &c, int condition, int zones)
{
    // The table holds several records with scenario ID 1, one per start condition in IDACTION. All
    // of them become visible, but only the one matching `condition` is checked and gets `zones`;
    // the others are reset to 0. With condition 3 and zones 0, the IDACTION 3 record alone is
    // checked.
    c.mtScenario.editAll([&](Scenario &s) {
        if (s.ID != 1)
            return;
        s.VISIBLE = true;
        s.CHECK = s.IDACTION == condition;
        s.NUMZONES = s.CHECK ? zones : 0;
    });
    // Appends 32 action records for scenario 1, of which only 1 and 2 are visible. Appending
    // changes the table's size, so record indexes must be looked up after this has run.
    for (int a = 1; a <= 32; ++a) {
        Stage st;
        st.ID = a;
        st.IDSCENARIO = 1;
        st.TIMEDELAY = 1;
        st.VISIBLE = a <= 2;
        st.IDPARAM = a == 2 ? 1 : 0; // action 2 switches an output, names none
        c.mtStage.append(st);
    }
}

// Callers name R explicitly, as in rawWhere<Zone>, because a lambda does not match std::function
// during template deduction; with R given it simply converts. The result is an index into the
// whole table, hidden records included.
template <class R>
int rawWhere(const Table<R> &t, const std::function<bool(const R &)> &p)
{
    return t.indexWhere(p);
}

// One finding to provoke and where activating it must lead. Page, grid and record are functions
// rather than values, because the window and configuration they are asked of are built anew for
// each row.
struct Case {
    const char *rule;
    std::function<void(Configuration &)> setup;
    std::function<QWidget *(EditorWindow &)> page;
    std::function<RecordGrid *(EditorWindow &)> grid;
    std::function<int(Configuration &)> raw; // the record's index in its table
};

// Built once on the first call, so the index handed out by the _data function means the same entry
// when the test function reads it back.
const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {"zone-adjacent-missing",
         [](Configuration &c) {
             // editAt() counts from 0, so index 2 is the third zone, the one looked up below by ID
             // 3.
             c.mtZone.editAt(2, [](Zone &z) {
                 z.IDTYPEZONE = 1;
                 z.IDVER = 3;
                 z.CONZONE = 2;
             });
         },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.zonesPage()); },
         [](EditorWindow &e) { return e.zonesPage()->grid(); },
         [](Configuration &c) { return rawWhere<Zone>(c.mtZone, [](const Zone &z) { return z.ID == 3; }); }},
        {"output-zone-off", [](Configuration &c) { c.mtZone.editAt(4, [](Zone &z) { z.CHECK = false; }); },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.outputsPage()); },
         [](EditorWindow &e) { return e.outputsPage()->grid(); },
         [](Configuration &c) { return rawWhere<Output>(c.mtOuts, [](const Output &o) { return o.ID == 2; }); }},
        {"user-code-shared",
         [](Configuration &c) {
             // Users 2 and up all get the code 2580, and user 3 is put in use beside user 2. The
             // finding is expected on user 3, the later of the two that share the code; user 1
             // keeps its own.
             c.mtUsers.editAll([](User &u) {
                 if (u.ID == 3) {
                     u.VISIBLE = true;
                     u.CHECK = true;
                 }
                 if (u.ID >= 2)
                     u.PASSW = QStringLiteral("2580");
             });
         },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.usersPage()); },
         [](EditorWindow &e) { return e.usersPage()->grid(); },
         [](Configuration &c) { return rawWhere<User>(c.mtUsers, [](const User &u) { return u.ID == 3; }); }},
        {"start-no-zone", [](Configuration &c) { scenarioInUse(c, 0, 0); },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.scenariosPage()); },
         [](EditorWindow &e) { return e.scenariosPage()->scenarioGrid(); },
         [](Configuration &c) {
             // The scenario ID is not unique in this table, so the start condition is needed to
             // pick the one record the finding is about.
             return rawWhere<Scenario>(c.mtScenario, [](const Scenario &s) { return s.ID == 1 && s.IDACTION == 0; });
         }},
        {"action-no-output", [](Configuration &c) { scenarioInUse(c, 3, 0); },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.scenariosPage()); },
         [](EditorWindow &e) { return e.scenariosPage()->actionGrid(); },
         [](Configuration &c) {
             // Action 2 is the one that scenarioInUse() gives IDPARAM 1 without naming an output;
             // action 1 has IDPARAM 0 and must not be the target.
             return rawWhere<Stage>(c.mtStage, [](const Stage &s) { return s.IDSCENARIO == 1 && s.ID == 2; });
         }},
        {"channel-no-address",
         [](Configuration &c) {
             // Both visible channels have a port, and channel 1 has an address too. Only channel 2
             // lacks one, so the first finding of this rule has to point at it.
             c.settings.cbTypeCommunicator = 1;
             c.mtComm.editAll([](Channel &ch) {
                 ch.IDTYPECAN = 1;
                 ch.VISIBLE = ch.ID <= 2;
                 ch.GSMPORT = QStringLiteral("5000");
                 ch.GSMIPADDR = ch.ID == 1 ? QStringLiteral("010.000.000.001") : QStringLiteral("000.000.000.000");
             });
         },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.communicatorPage()); },
         [](EditorWindow &e) { return e.communicatorPage()->channelGrid(); },
         [](Configuration &c) { return rawWhere<Channel>(c.mtComm, [](const Channel &ch) { return ch.ID == 2; }); }},
        {"cid-code-malformed",
         [](Configuration &c) {
             // One channel with a full phone number is put in use, so that the communicator is set
             // up when the event codes are checked.
             c.settings.cbTypeCommunicator = 2;
             c.mtComm.editAll([](Channel &ch) {
                 ch.IDTYPECAN = 2;
                 ch.VISIBLE = ch.ID == 1;
                 ch.PSTNPHONENUM = QStringLiteral("0441234567");
             });
             // The code is changed by table index, so the expected record below is simply that
             // index, 40.
             c.mtCIDCodes.editAt(40, [](CidCode &k) { k.ID = QStringLiteral("12"); });
         },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.communicatorPage()); },
         [](EditorWindow &e) { return e.communicatorPage()->codeGrid(); }, [](Configuration &) { return 40; }},
        {"day-night-same-time",
         [](Configuration &c) { c.mtGenRun.editAll([](GenRun &g) { g.DEYNIGHT = g.ID == 2; }); },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.generalSettingsPage()); },
         [](EditorWindow &e) { return e.generalSettingsPage()->grid(); },
         [](Configuration &c) { return rawWhere<GenRun>(c.mtGenRun, [](const GenRun &g) { return g.ID == 2; }); }},
        {"module-no-serial",
         [](Configuration &c) {
             // Devices 1 and 2 are visible but only the first, at index 0, gets a serial, which
             // leaves device 2 as the first to be reported.
             c.mtDevice.editAll([](Device &d) { d.VISIBLE = d.ID <= 2; });
             c.mtDevice.editAt(0, [](Device &d) { d.DEVADDR = QStringLiteral("012-345-678"); });
         },
         [](EditorWindow &e) { return static_cast<QWidget *>(e.modulesPage()); },
         [](EditorWindow &e) { return e.modulesPage()->grid(); },
         [](Configuration &c) { return rawWhere<Device>(c.mtDevice, [](const Device &d) { return d.ID == 2; }); }},
    };
    return all;
}

} // namespace

class CheckResultsWindowTest : public QObject {
    Q_OBJECT
    test::WarningGuard m_warnings;

private slots:
    void buttonListsTheFindings();
    void withoutFindingsTheWindowSaysSo();
    void checkChangesNothing();
    void activatingAFindingShowsItsRecord_data();
    void activatingAFindingShowsItsRecord();
    void titlesInTheEditorsLanguage();
};

// An untouched new configuration yields exactly two warnings, one for each of users 1 and 2, whose
// access codes are still the factory ones.
void CheckResultsWindowTest::buttonListsTheFindings()
{
    Editor e;
    e.pressCheck();
    CheckResultsWindow *w = e.window->checkResults();
    QVERIFY(w->isVisible());
    QTableWidget *t = w->table();
    QVERIFY(t->isVisible());
    QCOMPARE(t->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QVERIFY(!t->item(row, 0)->icon().isNull());
        QCOMPARE(t->item(row, 0)->text(), QString::fromUtf8("Попередження"));
        QCOMPARE(t->item(row, 1)->text(), QString::fromUtf8("Користувачі"));
        QCOMPARE(t->item(row, 2)->text(), QString::fromUtf8("Користувач %1").arg(row + 1));
        QCOMPARE(t->item(row, 3)->text(), QString::fromUtf8("Код доступу досі заводський"));
    }
    // Pressed again after a change, the same window shows the new findings.
    e.c().mtZone.editAt(4, [](Zone &z) { z.CHECK = false; });
    // Switching off zone 5 (index 4) raises the count from 2 to 4. An error now stands in row 0
    // where a warning was, so errors are listed ahead of warnings. The window pointer must not
    // change, and `t` is read again without being fetched anew.
    e.pressCheck();
    QCOMPARE(e.window->checkResults(), w);
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(t->item(0, 0)->text(), QString::fromUtf8("Помилка"));
    QCOMPARE(t->item(0, 2)->text(), QString::fromUtf8("Вихід 2 (S2)"));
}

void CheckResultsWindowTest::withoutFindingsTheWindowSaysSo()
{
    Editor e;
    // Gives the users 7001, 7002 and so on: different from the factory codes and from each other,
    // so neither the factory-code nor the shared-code finding can arise.
    e.c().mtUsers.editAll([](User &u) { u.PASSW = QString::number(7000 + u.ID); });
    e.pressCheck();
    CheckResultsWindow *w = e.window->checkResults();
    QVERIFY(!w->table()->isVisible());
    auto *none = w->findChild<QLabel *>(QStringLiteral("lbNoFindings"));
    QVERIFY(none && none->isVisible());
    QCOMPARE(none->text(), QString::fromUtf8("Зауважень немає"));
}

void CheckResultsWindowTest::checkChangesNothing()
{
    Editor e;
    e.c().mtZone.editAt(4, [](Zone &z) { z.CHECK = false; });
    // The exported bytes stand for the whole document. A zone is switched off beforehand so that
    // the check has an error to report as well as the default warnings.
    const QByteArray before = exportDocument(e.c());
    e.pressCheck();
    QCOMPARE(exportDocument(e.c()), before);
}

// Rows carry an int index because the cases hold std::function members; the rule's name serves as
// the row title and so shows in a failure.
void CheckResultsWindowTest::activatingAFindingShowsItsRecord_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(cases().size()); ++i)
        QTest::newRow(cases()[size_t(i)].rule) << i;
}

void CheckResultsWindowTest::activatingAFindingShowsItsRecord()
{
    QFETCH(int, index);
    const Case &k = cases()[size_t(index)];
    Editor e;
    k.setup(e.c());
    // The setup wrote to the tables directly, past the pages' controls, so the window is told in
    // the same way as after an import before the check runs.
    e.window->afterImport();
    e.pressCheck();
    e.activate(QString::fromLatin1(k.rule));
    QCOMPARE(e.window->pageArea()->currentWidget(), k.page(*e.window));
    RecordGrid *grid = k.grid(*e.window);
    // Looked up only now, since a setup may have appended records. The test for a non-negative
    // index keeps a failed lookup from matching a grid without a current record.
    const int raw = k.raw(e.c());
    QVERIFY(raw >= 0);
    // The grid may hide records, so the comparison uses the table index rather than the visible
    // row. It retries because the selection may settle only once events have been processed.
    QTRY_COMPARE(grid->currentRaw(), raw);
    QVERIFY(grid->isVisible());
}

void CheckResultsWindowTest::titlesInTheEditorsLanguage()
{
    Editor e(Language::EN);
    e.pressCheck();
    QTableWidget *t = e.window->checkResults()->table();
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Severity"));
    QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("Message"));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Users"));
    QCOMPARE(t->item(0, 2)->text(), QStringLiteral("User 1"));
}

QTEST_MAIN(CheckResultsWindowTest)
#include "CheckResultsWindowTest.moc"
