// Every grid of the editor under QAbstractItemModelTester while a person
// works through the sections: edits of the first and last record, records
// added and deleted, the detail panel opened and closed, filters, the event
// log read and cleared, and a configuration file opened over it all. The
// tester checks each model's answers after every change it announces.
#include "editor/EditorWindow.h"
#include "editor/logic/CommLogic.h"
#include "editor/logic/EventLogLogic.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/logic/ToolbarLogic.h"
#include "editor/logic/UserLogic.h"
#include "editor/pages/CommunicatorPage.h"
#include "editor/pages/EventLogPage.h"
#include "editor/pages/ModulesPage.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/pages/UsersPage.h"
#include "editor/pages/ZonesPage.h"
#include "editor/widgets/RecordGrid.h"
#include "device/VolumeSource.h"
#include "document/Exporter.h"
#include "document/FactoryTemplate.h"
#include "model/Configuration.h"
#include "support/FileBytes.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <vector>

using namespace olvec;

namespace {

class NoVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes() const override { return {}; }
};

QByteArray logLine(int n)
{
    const QByteArray name = n % 3 ? "Output REL1" : "Zone 1";
    return QByteArray("08:15:02 14.03.2026").leftJustified(20, ' ') + ' ' + name.leftJustified(34, ' ') + ' '
           + "Event " + QByteArray::number(n) + "\r\n";
}

struct Editor {
    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    NoVolumes volumes;
    QPointer<EditorWindow> window;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    Editor()
    {
        QString error;
        auto c = newConfiguration(16, Language::EN, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        window = new EditorWindow(std::move(c), dialogs, progress, volumes);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        for (RecordGrid *grid : window->findChildren<RecordGrid *>())
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    ~Editor()
    {
        testers.clear();
        delete window.data();
    }
    Configuration &c() { return window->configuration(); }
    // Every section's page shown, as the menu shows them.
    void visitEverySection()
    {
        RecordGrid *menu = window->menuGrid();
        for (int row = 0; row < menu->model()->rowCount(); ++row) {
            const QModelIndex idx = menu->model()->index(row, 0);
            QTest::mouseClick(menu->view()->viewport(), Qt::LeftButton, {}, menu->view()->visualRect(idx).center());
        }
    }
    // Each grid's detail panel opened on its first and last record, then
    // closed.
    void openEveryDetail()
    {
        for (RecordGrid *grid : window->findChildren<RecordGrid *>()) {
            if (!grid->detailPanel() || !grid->detailPanelActive() || !grid->model()->recordCount())
                continue;
            for (const int pos : {0, grid->model()->recordCount() - 1}) {
                grid->model()->source().moveTo(grid->model()->rawAt(pos));
                grid->openDetail();
                QApplication::processEvents();
            }
            grid->closeDetail();
        }
    }
    // Yes to every question of the next step.
    void yes() { dialogs.answers = std::deque<bool>(20, true); }
};

// The first and last record of a table edited through the table, as the
// section's panels do.
template <class R, class F>
void editEnds(Table<R> &t, F edit)
{
    if (t.size() == 0)
        return;
    t.editAt(0, edit);
    t.editAt(t.size() - 1, edit);
}

} // namespace

class GridModelTesterTest : public QObject {
    Q_OBJECT
private slots:
    void everyGridThroughAWorkingSession()
    {
        QTemporaryDir tmp;
        Editor e;
        // The menu, general settings, zones, outputs, modules, users,
        // scenarios and their actions, an action's outputs, channels, event
        // codes, the event log.
        QCOMPARE(e.testers.size(), size_t(12));
        e.visitEverySection();
        e.openEveryDetail();

        // Edits of the first and last record of every section's table.
        editEnds(e.c().mtZone, [](Zone &z) { z.NAMEZONE = QStringLiteral("EDGE"); z.CHECK = !z.CHECK; });
        editEnds(e.c().mtOuts, [](Output &o) { o.NAMEOUTS = QStringLiteral("EDGE"); });
        editEnds(e.c().mtUsers, [](User &u) { u.CHECK = !u.CHECK; });
        editEnds(e.c().mtScenario, [](Scenario &s) { s.CHECK = !s.CHECK; });
        editEnds(e.c().mtComm, [](Channel &ch) { ch.CHECK = !ch.CHECK; });
        editEnds(e.c().mtDevice, [](Device &d) { d.CHECK = !d.CHECK; });
        editEnds(e.c().mtGenRun, [](GenRun &g) { g.DAYHOUR = 7; });
        editEnds(e.c().mtCIDCodes, [](CidCode &code) { code.NAME = QStringLiteral("EDGE"); });
        e.openEveryDetail();

        // Records added and deleted where the sections let a person do so.
        e.yes();
        UserLogic &users = e.window->usersPage()->logic();
        users.btnAddRecUserClick();
        users.BitBtn3Click();
        users.btnAddRecUserClick();
        ModuleLogic &modules = e.window->modulesPage()->logic();
        modules.btnAddRecDeviceClick();
        modules.btnDelRecDeviceClick();
        ScenarioLogic &scenarios = e.window->scenariosPage()->logic();
        scenarios.btnAddRecScenarioClick();
        scenarios.btnAddRecStageClick();
        scenarios.btnDelRecStageClick();
        scenarios.btnDelRecScenarioClick();
        CommLogic &comm = e.window->communicatorPage()->logic();
        comm.cbTypeCommunicatorChange(1);
        comm.btnAddRecCommClick();
        comm.btnAddRecCommClick();
        comm.btnDelRecCommClick();
        e.visitEverySection();
        e.openEveryDetail();

        // The event log read, filtered by its filter row, cleared.
        QByteArray log;
        for (int n = 1; n <= 30; ++n)
            log += logLine(n);
        QVERIFY(test::put(tmp.filePath("log.txt"), log));
        e.yes();
        e.dialogs.openNames = {tmp.filePath("log.txt")};
        e.window->eventLogPage()->logic().readLog();
        QCOMPARE(e.c().mtEventsLog.size(), 30);
        RecordGrid *logGrid = e.window->eventLogPage()->grid();
        QLineEdit *filter = logGrid->filterEdit(2);
        QVERIFY(filter);
        filter->setText(QStringLiteral("Zone"));
        QApplication::processEvents();
        QCOMPARE(logGrid->model()->recordCount(), 10);
        filter->setText(QStringLiteral("nothing matches this"));
        QApplication::processEvents();
        QCOMPARE(logGrid->model()->recordCount(), 0);
        filter->clear();
        QApplication::processEvents();
        e.yes();
        e.window->eventLogPage()->logic().clearLog();
        QCOMPARE(logGrid->model()->recordCount(), 0);

        // A configuration file opened over it all.
        auto other = newConfiguration(16, Language::EN);
        other->mtZone.editAt(15, [](Zone &z) { z.NAMEZONE = QStringLiteral("IMPORTED"); });
        QVERIFY(test::put(tmp.filePath("other.xml"), exportDocument(*other)));
        e.yes();
        e.window->toolbar().openUserFile(tmp.filePath("other.xml"));
        QCOMPARE(e.c().mtZone.at(15).NAMEZONE, QStringLiteral("IMPORTED"));
        e.visitEverySection();
        e.openEveryDetail();
    }
};

QTEST_MAIN(GridModelTesterTest)
#include "GridModelTesterTest.moc"
