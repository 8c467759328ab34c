#include "PageTestSupport.h"
#include "editor/EditorWindow.h"
#include "editor/logic/ScenarioGeneralMessages.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/pages/ActionDetailPanel.h"
#include "editor/pages/ArrowEdit.h"
#include "editor/pages/ScenarioDetailPanel.h"
#include "editor/pages/ScenariosPage.h"
#include "editor/widgets/RecordGrid.h"
#include "device/VolumeSource.h"
#include "document/Importer.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedDialogs.h"
#include "support/GuardedTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(olvec::Language)

using namespace olvec;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Columns of the scenarios grid.
constexpr int nameColumn = 0;
constexpr int checkColumn = 2;
// Columns of the action's output list.
constexpr int selectionColumn = 3;

void clickCell(RecordGrid *g, int raw, int column)
{
    const QModelIndex idx = g->model()->indexOfRaw(raw, column);
    QVERIFY2(idx.isValid(), "the record is not shown");
    g->view()->scrollTo(idx);
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, g->view()->visualRect(idx).center());
}

void click(QAbstractButton *b)
{
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    // Near the left edge: a check box takes clicks on its mark and caption
    // only, however wide its layout makes it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

// A scenarios page on a default configuration, shown.
struct Page {
    std::unique_ptr<Configuration> c;
    test::ScriptedDialogs d;
    std::unique_ptr<ScenariosPage> page;

    explicit Page(int size = 8, Language lang = Language::UA)
    {
        c = std::make_unique<Configuration>(size, lang);
        fillDefaults(*c);
    }
    void show()
    {
        page = std::make_unique<ScenariosPage>(*c, d);
        page->resize(1000, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    ~Page() { page.reset(); }

    RecordGrid *scenarios() const { return page->scenarioGrid(); }
    RecordGrid *actions() const { return page->actionGrid(); }
    ScenarioDetailPanel *panel() const { return page->scenarioPanel(); }
    ActionDetailPanel *actionPanel() const { return page->actionPanel(); }

    int row(int scenario, int condition) const
    {
        return c->mtScenario.indexWhere(
            [=](const Scenario &r) { return r.ID == scenario && r.IDACTION == condition; });
    }
    const Scenario &record(int scenario, int condition) const { return c->mtScenario.at(row(scenario, condition)); }
    int stageRow(int scenario, int id) const
    {
        return c->mtStage.indexWhere([=](const Stage &s) { return s.IDSCENARIO == scenario && s.ID == id; });
    }
    const Zone &zone(int id) const { return c->mtZone.at(c->mtZone.indexOfId(id)); }
    void editZone(int id, const std::function<void(Zone &)> &f)
    {
        c->mtZone.editAt(c->mtZone.indexOfId(id), f);
    }
    void editOutput(int id, const std::function<void(Output &)> &f)
    {
        c->mtOuts.editAt(c->mtOuts.indexOfId(id), f);
    }
    int outputRaw(int id) const { return c->mtOuts.indexOfId(id); }

    // Makes a start method current and switches it on through the "On" column.
    void switchOn(int scenario, int condition)
    {
        clickCell(scenarios(), row(scenario, condition), nameColumn);
        if (!record(scenario, condition).CHECK)
            clickCell(scenarios(), row(scenario, condition), checkColumn);
    }
};

} // namespace

class ScenariosPageTest : public test::GuardedTest {
    Q_OBJECT

private slots:

    void controlsCarryTheirNamesAndCaptions()
    {
        Page p;
        p.show();
        QCOMPARE(p.page->objectName(), QStringLiteral("TabSheet3"));
        QCOMPARE(p.scenarios()->objectName(), QStringLiteral("DBGridEh10"));
        QCOMPARE(p.actions()->objectName(), QStringLiteral("DBGridEh13"));
        QCOMPARE(p.page->addScenarioButton()->text(), u("Додати сценарій"));
        QCOMPARE(p.page->deleteScenarioButton()->text(), u("Видалити сценарій"));
        QCOMPARE(p.page->addActionButton()->text(), u("Додати дію сценарію"));
        QCOMPARE(p.page->deleteActionButton()->text(), u("Видалити дію сценарію"));
        QCOMPARE(p.panel()->nameEdit()->objectName(), QStringLiteral("edNameScenario"));
        QCOMPARE(p.panel()->nameEdit()->maxLength(), 25);
        QCOMPARE(p.panel()->zoneGroup()->title(), u("Номери зон"));
        QCOMPARE(p.panel()->okButton()->objectName(), QStringLiteral("btnScenarioWriteOK"));
        QCOMPARE(p.panel()->cancelButton()->objectName(), QStringLiteral("btnScenarioWriteCancel"));
        QCOMPARE(p.actionPanel()->kindList()->objectName(), QStringLiteral("cbActStage"));
        QCOMPARE(p.actionPanel()->kindList()->count(), 5);
        QCOMPARE(p.actionPanel()->kindList()->itemText(1), u("Активація виходу"));
        QCOMPARE(p.actionPanel()->delayLabel()->text(), u("Затримка, c "));
        QCOMPARE(p.actionPanel()->delay()->lineEdit()->objectName(), QStringLiteral("edTimeDelay"));
        QCOMPARE(p.actionPanel()->delay()->objectName(), QStringLiteral("upTimeDelay"));
        QCOMPARE(p.actionPanel()->outputList()->objectName(), QStringLiteral("DBGridEh9"));
        QCOMPARE(p.actionPanel()->okButton()->objectName(), QStringLiteral("BitBtn5"));
        QCOMPARE(p.actionPanel()->cancelButton()->objectName(), QStringLiteral("BitBtn4"));
        // The start condition list only holds the row's condition: never
        // shown, never editable, and its label is not shown either.
        QCOMPARE(p.panel()->conditionList()->objectName(), QStringLiteral("cbActionScenario"));
        QCOMPARE(p.panel()->conditionList()->count(), 12);
        QVERIFY(!p.panel()->conditionList()->isEnabled());
        click(p.page->addScenarioButton());
        clickCell(p.scenarios(), p.row(1, 1), nameColumn);
        p.scenarios()->openDetail();
        QVERIFY(p.panel()->isVisible());
        QVERIFY(!p.panel()->conditionList()->isVisible());
        for (const QLabel *label : p.panel()->findChildren<QLabel *>())
            QVERIFY2(!label->isVisible() || label->text() != u("Спосіб запуску"), "the start method label is shown");
    }

    void buttonsAtStart()
    {
        Page p;
        p.show();
        QCOMPARE(p.scenarios()->model()->recordCount(), 0);
        QVERIFY(p.page->addScenarioButton()->isEnabled());
        QVERIFY(!p.page->deleteScenarioButton()->isEnabled());
        QVERIFY(!p.page->addActionButton()->isEnabled());
        QVERIFY(!p.page->deleteActionButton()->isEnabled());
        QVERIFY(!p.scenarios()->detailPanelActive());
        QVERIFY(!p.actions()->detailPanelActive());
    }

    void addAndDeleteScenariosAndActions()
    {
        Page p;
        p.show();
        click(p.page->addScenarioButton());
        RecordModel *grid = p.scenarios()->model();
        QCOMPARE(grid->recordCount(), 12);
        QCOMPARE(grid->groupCount(), 1);
        QCOMPARE(grid->index(0, 0).data().toString(), u("СЦЕНАРІЙ 1"));
        QVERIFY(grid->checkBoxes());
        QVERIFY(p.scenarios()->detailPanelActive());
        QVERIFY(p.page->deleteScenarioButton()->isEnabled());
        QVERIFY(p.page->addActionButton()->isEnabled());
        QVERIFY(!p.page->deleteActionButton()->isEnabled());

        for (int i = 0; i < 3; ++i)
            click(p.page->addActionButton());
        QCOMPARE(p.actions()->model()->recordCount(), 3);
        QVERIFY(p.page->deleteActionButton()->isEnabled());
        QVERIFY(p.actions()->detailPanelActive());

        // Action 2 goes after Yes; No leaves it.
        clickCell(p.actions(), p.stageRow(1, 2), 0);
        QCOMPARE(p.c->mtStage.current().ID, 2);
        p.d.answers = {false};
        click(p.page->deleteActionButton());
        QCOMPARE(p.actions()->model()->recordCount(), 3);
        p.d.answers = {true};
        click(p.page->deleteActionButton());
        QCOMPARE(p.d.shown.back().text, texts::scenario::deleteAction(Language::UA));
        QCOMPARE(p.actions()->model()->recordCount(), 2);
        QVERIFY(!p.c->mtStage.at(p.stageRow(1, 2)).VISIBLE);
        // The next addition brings action 2 back.
        click(p.page->addActionButton());
        QCOMPARE(p.c->mtStage.current().ID, 2);
        QCOMPARE(p.actions()->model()->recordCount(), 3);

        click(p.page->addScenarioButton());
        QCOMPARE(grid->recordCount(), 24);
        QCOMPARE(grid->groupCount(), 2);
        // The new scenario is current and has no actions yet.
        QCOMPARE(p.c->mtScenario.current().ID, 2);
        QCOMPARE(p.actions()->model()->recordCount(), 0);
        QVERIFY(!p.page->deleteActionButton()->isEnabled());

        p.d.answers = {false};
        click(p.page->deleteScenarioButton());
        QCOMPARE(grid->recordCount(), 24);
        p.d.answers = {true, true};
        click(p.page->deleteScenarioButton());
        QCOMPARE(p.d.shown.back().text, texts::scenario::deleteScenario(Language::UA));
        QCOMPARE(grid->recordCount(), 12);
        click(p.page->deleteScenarioButton());
        QCOMPARE(grid->recordCount(), 0);
        QVERIFY(!p.page->deleteScenarioButton()->isEnabled());
        QVERIFY(!p.page->addActionButton()->isEnabled());
        QVERIFY(!p.scenarios()->detailPanelActive());
        QVERIFY(!grid->checkBoxes());
        QCOMPARE(p.d.unansweredQuestions, 0);
    }

    // The start methods sit under their scenario, one indentation in; their
    // labels still fit the column whole in every language.
    void startMethodLabelsAreShownWhole_data()
    {
        QTest::addColumn<Language>("lang");
        QTest::newRow("Ukrainian") << Language::UA;
        QTest::newRow("Russian") << Language::RU;
        QTest::newRow("English") << Language::EN;
    }
    void startMethodLabelsAreShownWhole()
    {
        QFETCH(Language, lang);
        Page p(8, lang);
        p.show();
        click(p.page->addScenarioButton());
        RecordModel *grid = p.scenarios()->model();
        const QModelIndex group = grid->index(0, 0);
        QCOMPARE(grid->rowCount(group), 12);
        for (int r = 0; r < grid->rowCount(group); ++r) {
            const QModelIndex label = grid->index(r, nameColumn, group);
            QVERIFY(!label.data().toString().isEmpty());
            const QString cut = test::cutText(p.scenarios()->view(), label);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
    }

    void addingTheThirtySecondScenarioDisablesAdd()
    {
        Page p;
        p.show();
        for (int i = 0; i < 31; ++i)
            click(p.page->addScenarioButton());
        QVERIFY(p.page->addScenarioButton()->isEnabled());
        click(p.page->addScenarioButton());
        QCOMPARE(p.scenarios()->model()->groupCount(), 32);
        QVERIFY(!p.page->addScenarioButton()->isEnabled());
        // Deleting one frees its number for the next addition.
        clickCell(p.scenarios(), p.row(7, 0), nameColumn);
        p.d.answers = {true};
        click(p.page->deleteScenarioButton());
        QVERIFY(p.page->addScenarioButton()->isEnabled());
        click(p.page->addScenarioButton());
        QCOMPARE(p.c->mtScenario.current().ID, 7);
    }

    void onColumnClickSwitchesTheStartMethod()
    {
        Page p;
        p.show();
        click(p.page->addScenarioButton());
        // A click elsewhere in the row only moves the cursor.
        clickCell(p.scenarios(), p.row(1, 3), nameColumn);
        QCOMPARE(p.c->mtScenario.currentIndex(), p.row(1, 3));
        QVERIFY(!p.record(1, 3).CHECK);
        clickCell(p.scenarios(), p.row(1, 3), checkColumn);
        QVERIFY(p.record(1, 3).CHECK);
        QCOMPARE(p.c->startMethodCount, 1);
        QVERIFY(p.d.shown.empty()); // no zones to ask for
        QCOMPARE(p.scenarios()->model()->indexOfRaw(p.row(1, 3), checkColumn).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        clickCell(p.scenarios(), p.row(1, 3), checkColumn);
        QVERIFY(!p.record(1, 3).CHECK);
        QCOMPARE(p.c->startMethodCount, 0);

        // A fire start method without zones warns and stays on.
        clickCell(p.scenarios(), p.row(1, 0), checkColumn);
        QVERIFY(p.record(1, 0).CHECK);
        QCOMPARE(p.d.texts(), QStringList{texts::scenario::zoneRequired(Language::UA)});
    }

    void thirtyThirdStartMethodIsRefused()
    {
        Page p;
        p.show();
        for (int i = 0; i < 3; ++i)
            click(p.page->addScenarioButton());
        // 32 on: all of scenarios 1 and 2 and 8 of scenario 3.
        int on = 0;
        for (int i = 0; i < p.c->mtScenario.size() && on < 32; ++i) {
            if (p.c->mtScenario.at(i).VISIBLE) {
                p.c->mtScenario.editAt(i, [](Scenario &s) { s.CHECK = true; });
                ++on;
            }
        }
        QVERIFY(!p.record(3, 10).CHECK);
        clickCell(p.scenarios(), p.row(3, 10), checkColumn);
        QVERIFY(!p.record(3, 10).CHECK);
        QCOMPARE(p.d.texts(), QStringList{texts::scenario::startMethodLimit(Language::UA)});
        QCOMPARE(p.d.shown.back().kind, QStringLiteral("information"));

        // One off, and the same click is taken.
        p.d.clear();
        clickCell(p.scenarios(), p.row(1, 4), checkColumn);
        QVERIFY(!p.record(1, 4).CHECK);
        clickCell(p.scenarios(), p.row(3, 10), checkColumn);
        QVERIFY(p.record(3, 10).CHECK);
        QCOMPARE(p.d.texts(), QStringList{texts::scenario::zoneRequired(Language::UA)});
    }

    void zoneBoxesFollowModelAndCondition_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QList<int>>("disabled");
        // Zone 1 is made manual and zone 2 is switched off; the defaults make
        // zone 8 manual and every other zone automatic.
        for (int size : {4, 8, 16}) {
            const QByteArray n = QByteArray::number(size);
            QTest::newRow((n + " zones, fire").constData()) << size << 0 << QList<int>{2};
            QList<int> preFire{1, 2};
            if (size >= 8)
                preFire << 8;
            QTest::newRow((n + " zones, pre-fire").constData()) << size << 1 << preFire;
            // Input conditions: no zone is an input zone used in scenarios.
            QList<int> all;
            for (int z = 1; z <= size; ++z)
                all << z;
            QTest::newRow((n + " zones, input triggered").constData()) << size << 9 << all;
        }
    }
    void zoneBoxesFollowModelAndCondition()
    {
        QFETCH(int, size);
        QFETCH(int, condition);
        QFETCH(QList<int>, disabled);
        Page p(size);
        p.editZone(1, [](Zone &z) { z.IDTYPEZONE = 0; });
        p.editZone(2, [](Zone &z) { z.CHECK = false; });
        p.show();
        click(p.page->addScenarioButton());
        clickCell(p.scenarios(), p.row(1, condition), nameColumn);
        p.scenarios()->openDetail();
        QVERIFY(p.scenarios()->isDetailOpen());
        ScenarioDetailPanel *panel = p.panel();
        QVERIFY(panel->isVisible());
        // Off: the panel shows, but nothing in it can be changed.
        QVERIFY(!panel->zoneGroup()->isHidden());
        QVERIFY(!panel->zoneGroup()->isEnabled());
        QVERIFY(!panel->nameEdit()->isEnabled());
        QVERIFY(!panel->okButton()->isEnabled());
        QVERIFY(!panel->cancelButton()->isEnabled());

        clickCell(p.scenarios(), p.row(1, condition), checkColumn);
        QVERIFY(p.record(1, condition).CHECK);
        QVERIFY(panel->zoneGroup()->isEnabled());
        QVERIFY(panel->nameEdit()->isEnabled());
        QVERIFY(panel->okButton()->isEnabled());
        for (int z = 1; z <= 16; ++z) {
            QCheckBox *box = panel->zoneBox(z);
            QCOMPARE(box->objectName(), QStringLiteral("cbNumZone%1").arg(z));
            QCOMPARE(box->text(), QString::number(z));
            QCOMPARE(box->isVisible(), z <= size);
            if (z <= size)
                QVERIFY2(box->isEnabled() == !disabled.contains(z), qPrintable(QString::number(z)));
        }
    }

    void conditionWithoutZonesHidesTheGroup()
    {
        Page p;
        p.show();
        click(p.page->addScenarioButton());
        clickCell(p.scenarios(), p.row(1, 4), nameColumn);
        p.scenarios()->openDetail();
        QVERIFY(!p.panel()->zoneGroup()->isVisible());
        QCOMPARE(p.panel()->conditionList()->currentIndex(), 4);
        // The row's own condition follows the cursor.
        clickCell(p.scenarios(), p.row(1, 1), nameColumn);
        QVERIFY(p.scenarios()->isDetailOpen());
        QVERIFY(p.panel()->zoneGroup()->isVisible());
        QCOMPARE(p.panel()->conditionList()->currentIndex(), 1);
    }

    void okWritesNameAndZonesCancelWritesNothing()
    {
        Page p;
        p.show();
        for (int i = 0; i < 3; ++i)
            click(p.page->addScenarioButton());
        p.switchOn(3, 0);
        p.d.clear();
        // Opened by the technician's double click: press, release, double
        // click, release.
        QTreeView *view = p.scenarios()->view();
        const QPoint at = view->visualRect(p.scenarios()->model()->indexOfRaw(p.row(3, 0), nameColumn)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &dbl);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(p.scenarios()->isDetailOpen());
        ScenarioDetailPanel *panel = p.panel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->nameEdit()->text(), u("СЦЕНАРІЙ 3"));

        panel->nameEdit()->selectAll();
        test::typeText(panel->nameEdit(), u("Склад"));
        click(panel->zoneBox(2));
        click(panel->zoneBox(5));
        click(panel->okButton());

        QVERIFY(!p.scenarios()->isDetailOpen());
        const Scenario &s = p.record(3, 0);
        QCOMPARE(s.NUMZONES, (1 << 1) | (1 << 4));
        QCOMPARE(s.SNAME.str(), u("Склад"));
        QCOMPARE(s.SCENARINFO.str(), u("Склад\r\nПожежа Зони 2,5"));
        QCOMPARE(p.zone(2).BUSYSCENARIO, 1 << 2);
        QCOMPARE(p.zone(5).BUSYSCENARIO, 1 << 2);
        QCOMPARE(p.zone(3).BUSYSCENARIO, 0);
        // The name belongs to all 12 start methods.
        for (int condition = 0; condition < 12; ++condition)
            QCOMPARE(p.record(3, condition).SNAME.str(), u("Склад"));
        QVERIFY(p.d.shown.empty());

        // Cancel: ticks and a new name stay in the panel only.
        p.scenarios()->openDetail();
        QVERIFY(panel->zoneBox(2)->isChecked());
        QVERIFY(panel->zoneBox(5)->isChecked());
        click(panel->zoneBox(3));
        panel->nameEdit()->selectAll();
        test::typeText(panel->nameEdit(), u("Інше"));
        click(panel->cancelButton());
        QVERIFY(!p.scenarios()->isDetailOpen());
        QCOMPARE(p.record(3, 0).NUMZONES, (1 << 1) | (1 << 4));
        QCOMPARE(p.record(3, 0).SNAME.str(), u("Склад"));
        QCOMPARE(p.zone(3).BUSYSCENARIO, 0);
        p.scenarios()->openDetail();
        QVERIFY(!panel->zoneBox(3)->isChecked());
        QCOMPARE(panel->nameEdit()->text(), u("Склад"));
    }

    void okWithoutZonesSwitchesTheFireMethodOff()
    {
        Page p;
        p.show();
        click(p.page->addScenarioButton());
        p.switchOn(1, 0);
        QCOMPARE(p.c->startMethodCount, 1);
        p.scenarios()->openDetail();
        click(p.panel()->okButton());
        QVERIFY(!p.record(1, 0).CHECK);
        QCOMPARE(p.c->startMethodCount, 0);
        QCOMPARE(p.scenarios()->model()->indexOfRaw(p.row(1, 0), checkColumn).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
    }

    // The action panel keeps one height for every kind; opened in a page
    // of the height the editor gives it on a 1280 by 800 screen, it shows
    // below its action with its OK and Cancel, nothing scrolled away.
    void openActionPanelShowsWithItsActionAndButtons()
    {
        Page p;
        p.show();
        p.page->resize(1000, 700);
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        QApplication::processEvents();
        p.actions()->openDetail();
        QVERIFY(p.actions()->isDetailOpen());
        QApplication::processEvents();

        QTreeView *view = p.actions()->view();
        const QRect seen = view->viewport()->rect();
        const QModelIndex action = p.actions()->model()->indexOfRaw(p.c->mtStage.currentIndex(), 0);
        QVERIFY(action.isValid());
        QVERIFY2(seen.contains(view->visualRect(action)), "the action's row is scrolled away");
        for (QWidget *b : {static_cast<QWidget *>(p.actionPanel()->okButton()),
                           static_cast<QWidget *>(p.actionPanel()->cancelButton())}) {
            QVERIFY(b->isVisible());
            const QRect r(b->mapTo(view->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(seen.contains(r), qPrintable(b->objectName() + QStringLiteral(" lies outside the grid")));
        }
    }

    void actionKindPicksItsControls()
    {
        Page p;
        p.editOutput(3, [](Output &o) { o.IDTYPEOUTS = 3; });
        p.editOutput(4, [](Output &o) { o.IDTYPEOUTS = 3; });
        p.editOutput(5, [](Output &o) { o.IDTYPEOUTS = 3; }); // off: not offered
        p.show();
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        p.actions()->openDetail();
        ActionDetailPanel *panel = p.actionPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->kindList()->currentIndex(), 0);
        QVERIFY(panel->delay()->isVisible());
        QVERIFY(panel->delayLabel()->isVisible());
        QVERIFY(!panel->outputList()->isVisible());
        QCOMPARE(panel->delay()->text(), QStringLiteral("1"));

        QTest::keyClick(panel->kindList(), Qt::Key_Down);
        QCOMPARE(panel->kindList()->currentIndex(), 1);
        QVERIFY(!panel->delay()->isVisible());
        QVERIFY(panel->outputList()->isVisible());
        RecordModel *outs = panel->outputList()->model();
        QCOMPARE(outs->recordCount(), 2);
        QCOMPARE(outs->index(0, 0).data().toString(), u("ПРИСТРІЙ 0"));
        QCOMPARE(outs->cellText(outs->rawAt(0), 1), QStringLiteral("REL1"));
        QCOMPARE(outs->cellText(outs->rawAt(1), 1), QStringLiteral("REL2"));

        for (int key : {Qt::Key_Down, Qt::Key_Down}) // repeat, pause: no parameter
            QTest::keyClick(panel->kindList(), Qt::Key(key));
        QCOMPARE(panel->kindList()->currentIndex(), 3);
        QVERIFY(!panel->delay()->isVisible());
        QVERIFY(!panel->outputList()->isVisible());
        click(panel->okButton());
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).IDPARAM, 3);
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).STAGEINFO.str(), u("ДІЯ 1\r\n Повтор"));
        QVERIFY(!p.actions()->isDetailOpen());
    }

    void actionTakesOneOutput()
    {
        Page p;
        p.editOutput(3, [](Output &o) { o.IDTYPEOUTS = 3; });
        p.editOutput(4, [](Output &o) { o.IDTYPEOUTS = 3; });
        p.show();
        p.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        p.actions()->openDetail();
        ActionDetailPanel *panel = p.actionPanel();
        QTest::keyClick(panel->kindList(), Qt::Key_Down);
        RecordGrid *list = panel->outputList();

        clickCell(list, p.outputRaw(3), selectionColumn);
        QVERIFY(p.c->mtOuts.at(p.outputRaw(3)).CHECKOUTS);
        clickCell(list, p.outputRaw(4), selectionColumn);
        QVERIFY(p.c->mtOuts.at(p.outputRaw(4)).CHECKOUTS);
        // A click beside the selection column selects nothing.
        clickCell(list, p.outputRaw(4), 2);
        QVERIFY(p.c->mtOuts.at(p.outputRaw(4)).CHECKOUTS);

        click(panel->okButton());
        QCOMPARE(p.d.texts(), QStringList{texts::scenario::oneOutputOnly(Language::UA)});
        QVERIFY(p.actions()->isDetailOpen());
        QVERIFY(list->view()->hasFocus());
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).NUMOUTS, 0);

        clickCell(list, p.outputRaw(4), selectionColumn);
        QVERIFY(!p.c->mtOuts.at(p.outputRaw(4)).CHECKOUTS);
        click(panel->okButton());
        QVERIFY(!p.actions()->isDetailOpen());
        const Stage &st = p.c->mtStage.at(p.stageRow(1, 1));
        QCOMPARE(st.IDPARAM, 1);
        QCOMPARE(st.NUMOUTS, 1 << 3);
        QVERIFY(st.STAGEINFO.str().endsWith(QStringLiteral(" REL1")));
        QCOMPARE(p.actions()->model()->cellText(p.stageRow(1, 1), 1), RecordModel::displayText(st.STAGEINFO.str()));
    }

    void delayLeavesTheFieldAtLeastOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("zero") << "0" << "1" << 1;
        QTest::newRow("emptied") << "" << "1" << 1;
        QTest::newRow("in range") << "250" << "250" << 250;
        QTest::newRow("longest") << "999" << "999" << 999;
        QTest::newRow("fourth digit not taken") << "1234" << "123" << 123;
        QTest::newRow("letters not taken") << "4x5" << "45" << 45;
    }
    void delayLeavesTheFieldAtLeastOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Page p;
        p.show();
        p.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        p.actions()->openDetail();
        ArrowEdit *delay = p.actionPanel()->delay();
        delay->setFocus();
        QTRY_VERIFY(delay->hasFocus());
        delay->lineEdit()->selectAll();
        QTest::keyClick(delay->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(delay->lineEdit(), typed);
        p.actionPanel()->kindList()->setFocus();
        QTRY_VERIFY(!delay->hasFocus());
        QCOMPARE(delay->text(), shown);
        click(p.actionPanel()->okButton());
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).TIMEDELAY, stored);
    }

    void delayArrowsStopAtTheEnds()
    {
        Page p;
        p.show();
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        p.actions()->openDetail();
        ArrowEdit *delay = p.actionPanel()->delay();
        QTest::keyClick(delay, Qt::Key_Down);
        QCOMPARE(delay->text(), QStringLiteral("1"));
        QTest::keyClick(delay, Qt::Key_Up);
        QTest::keyClick(delay, Qt::Key_Up);
        QCOMPARE(delay->text(), QStringLiteral("3"));
        delay->lineEdit()->selectAll();
        QTest::keyClicks(delay->lineEdit(), QStringLiteral("999"));
        QTest::keyClick(delay, Qt::Key_Up);
        QCOMPARE(delay->text(), QStringLiteral("999"));
        QTest::keyClick(delay, Qt::Key_Down);
        QCOMPARE(delay->text(), QStringLiteral("998"));
        click(p.actionPanel()->okButton());
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).TIMEDELAY, 998);
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).STAGEINFO.str(), u("ДІЯ 1\r\n Затримка 998 c"));
    }

    void collapsingTheActionRowDropsUnconfirmedTicks()
    {
        Page p;
        p.editOutput(3, [](Output &o) { o.IDTYPEOUTS = 3; });
        p.show();
        click(p.page->addScenarioButton());
        click(p.page->addActionButton());
        p.actions()->openDetail();
        QTest::keyClick(p.actionPanel()->kindList(), Qt::Key_Down);
        clickCell(p.actionPanel()->outputList(), p.outputRaw(3), selectionColumn);
        QVERIFY(p.c->mtOuts.at(p.outputRaw(3)).CHECKOUTS);
        p.actions()->view()->collapse(p.actions()->model()->indexOfRaw(p.stageRow(1, 1)));
        QTRY_VERIFY(!p.c->mtOuts.at(p.outputRaw(3)).CHECKOUTS);
        QVERIFY(!p.actions()->isDetailOpen());
        QCOMPARE(p.c->mtStage.at(p.stageRow(1, 1)).NUMOUTS, 0);
    }
};

namespace {

class NoVolumes : public VolumeSource {
public:
    std::vector<Volume> volumes() const override { return {}; }
};

} // namespace

// The page inside the editor: the navigation's scenario hooks and the
// reload after a document was read.
class ScenariosInEditorTest : public test::GuardedTest {
    Q_OBJECT

    test::ScriptedDialogs dialogs;
    test::RecordingProgress progress;
    NoVolumes volumes;

    // An editor on `c`, shown at a size that holds both grids.
    EditorWindow *showEditor(std::unique_ptr<Configuration> c)
    {
        auto *w = new EditorWindow(std::move(c), dialogs, progress, volumes);
        w->resize(1200, 900);
        w->show();
        return w;
    }

    void clickMenuRow(EditorWindow *w, int row)
    {
        RecordGrid *menu = w->menuGrid();
        const QModelIndex idx = menu->model()->index(row - 1, 0);
        QTest::mouseClick(menu->view()->viewport(), Qt::LeftButton, {}, menu->view()->visualRect(idx).center());
    }

private slots:
    void enteringTheSectionClosesPanelsAndShowsTheCurrentScenario()
    {
        auto c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
        QPointer<EditorWindow> w = showEditor(std::move(c));
        QVERIFY(w && QTest::qWaitForWindowExposed(w.data()));
        Configuration &cfg = w->configuration();
        ScenariosPage *page = w->scenariosPage();

        clickMenuRow(w, 8);
        QCOMPARE(w->pageArea()->currentWidget(), page);
        click(page->addScenarioButton());
        click(page->addActionButton());
        click(page->addScenarioButton());
        click(page->addActionButton());
        click(page->addActionButton());
        QCOMPARE(cfg.mtScenario.current().ID, 2);
        page->scenarioGrid()->openDetail();
        page->actionGrid()->openDetail();
        QVERIFY(page->scenarioGrid()->isDetailOpen());
        QVERIFY(page->actionGrid()->isDetailOpen());

        clickMenuRow(w, 3);
        // Meanwhile the actions table shows everything.
        cfg.mtStage.setFiltered(false);
        clickMenuRow(w, 8);
        QCOMPARE(w->pageArea()->currentWidget(), page);
        QVERIFY(!page->scenarioGrid()->isDetailOpen());
        QVERIFY(!page->actionGrid()->isDetailOpen());
        QCOMPARE(page->actionGrid()->model()->recordCount(), 2);
        delete w.data();
    }

    // Entered from the menu, the outputs table holds no filter: the action
    // panel that follows the cursor from a delay action to an output action
    // still lists only the scenario outputs that are on.
    void actionPanelFollowingTheCursorListsScenarioOutputs()
    {
        auto c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
        // REL2 serves scenarios; so does C1, but it is off.
        for (int id : {4, 5}) {
            const int i = c->mtOuts.indexOfId(id);
            c->mtOuts.editAt(i, [](Output &o) { o.IDTYPEOUTS = 3; });
        }
        QPointer<EditorWindow> w = showEditor(std::move(c));
        QVERIFY(w && QTest::qWaitForWindowExposed(w.data()));
        Configuration &cfg = w->configuration();
        ScenariosPage *page = w->scenariosPage();
        RecordGrid *actions = page->actionGrid();
        ActionDetailPanel *panel = page->actionPanel();
        auto stageRaw = [&cfg](int id) {
            return cfg.mtStage.indexWhere([id](const Stage &s) { return s.IDSCENARIO == 1 && s.ID == id; });
        };
        const int rel2 = cfg.mtOuts.indexOfId(4);
        dialogs.clear();

        clickMenuRow(w, 8);
        click(page->addScenarioButton());
        click(page->addActionButton());
        click(page->addActionButton());
        // Action 2 becomes an output action, no output chosen yet.
        test::openRow(*actions, stageRaw(2));
        test::choose(panel->kindList(), 1);
        click(panel->okButton());
        QCOMPARE(cfg.mtStage.at(stageRaw(2)).IDPARAM, 1);

        clickMenuRow(w, 4);
        clickMenuRow(w, 8);
        QCOMPARE(w->pageArea()->currentWidget(), page);
        test::openRow(*actions, stageRaw(1));
        QVERIFY(!panel->outputList()->isVisible());

        test::clickCell(*actions, stageRaw(2), "NAME");
        QCOMPARE(cfg.mtStage.currentIndex(), stageRaw(2));
        QVERIFY(actions->isDetailOpen());
        QCOMPARE(panel->kindList()->currentIndex(), 1);
        QVERIFY(panel->outputList()->isVisible());
        RecordModel *list = panel->outputList()->model();
        QCOMPARE(list->recordCount(), 1);
        QCOMPARE(list->rawAt(0), rel2);
        QCOMPARE(list->cellText(rel2, 1), QStringLiteral("REL2"));

        clickCell(panel->outputList(), rel2, selectionColumn);
        QVERIFY(cfg.mtOuts.at(rel2).CHECKOUTS);
        click(panel->okButton());
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(!actions->isDetailOpen());
        const Stage &st = cfg.mtStage.at(stageRaw(2));
        QCOMPARE(st.NUMOUTS, 1 << 4);
        QCOMPARE(st.STAGEINFO.str(), u("ДІЯ 2\r\n Активація виходу REL2"));
        delete w.data();
    }

    // Actions a document brought for a scenario it left unnamed are shown
    // once that scenario is added.
    void addedScenarioShowsTheActionsALoadBrought()
    {
        auto c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
        QPointer<EditorWindow> w = showEditor(std::move(c));
        QVERIFY(w && QTest::qWaitForWindowExposed(w.data()));
        Configuration &cfg = w->configuration();
        ScenariosPage *page = w->scenariosPage();
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>\n"
                               "<document ppkp=\"Olvec-8\" ver=\"1\"><scenarios><i id=\"1\"><stages>"
                               "<i id=\"1\"><type>delay</type><delay>7</delay></i>"
                               "<i id=\"3\"><type>repeat</type></i>"
                               "</stages></i></scenarios></document>";
        const ImportResult r = importDocument(cfg, doc, ImportCaller::UserFile);
        QVERIFY2(r.ok, qPrintable(r.error));
        w->afterImport();

        clickMenuRow(w, 8);
        QCOMPARE(page->scenarioGrid()->model()->recordCount(), 0);
        click(page->addScenarioButton());
        QCOMPARE(cfg.mtScenario.current().ID, 1);
        RecordModel *actions = page->actionGrid()->model();
        QCOMPARE(actions->recordCount(), 2);
        QCOMPARE(actions->cellText(actions->rawAt(0), 1), RecordModel::displayText(u("ДІЯ 1\r\n Затримка 7 c")));
        QCOMPARE(actions->cellText(actions->rawAt(1), 1), RecordModel::displayText(u("ДІЯ 3\r\n Повтор")));
        QVERIFY(page->deleteActionButton()->isEnabled());
        QVERIFY(page->addActionButton()->isEnabled());
        test::openRow(*page->actionGrid(), actions->rawAt(1));
        QCOMPARE(page->actionPanel()->kindList()->currentIndex(), 3);
        delete w.data();
    }

    void afterImportTheButtonsFollowTheTables()
    {
        auto c = std::make_unique<Configuration>(8, Language::UA);
        fillDefaults(*c);
        QPointer<EditorWindow> w = new EditorWindow(std::move(c), dialogs, progress, volumes);
        Configuration &cfg = w->configuration();
        ScenariosPage *page = w->scenariosPage();
        QVERIFY(!page->deleteScenarioButton()->isEnabled());
        // As a document read would leave them: scenario 5 in use with zones.
        for (int i = 0; i < cfg.mtScenario.size(); ++i) {
            if (cfg.mtScenario.at(i).ID == 5)
                cfg.mtScenario.editAt(i, [](Scenario &s) {
                    s.VISIBLE = true;
                    if (s.IDACTION == 0) {
                        s.CHECK = true;
                        s.NUMZONES = 1 << 2;
                    }
                });
        }
        w->afterImport();
        QVERIFY(page->deleteScenarioButton()->isEnabled());
        QVERIFY(page->addActionButton()->isEnabled());
        QCOMPARE(page->scenarioGrid()->model()->recordCount(), 12);
        QCOMPARE(cfg.startMethodCount, 1);
        QCOMPARE(cfg.mtZone.at(2).BUSYSCENARIO, 1 << 4);
        delete w.data();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        ScenariosPageTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        ScenariosInEditorTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "ScenariosPageTest.moc"
