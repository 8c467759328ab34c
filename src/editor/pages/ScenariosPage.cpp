/*
 * Stacks a grid of scenarios above a grid of actions and ties both, with their detail panels and
 * the four add and delete buttons, to one ScenarioLogic. Clicks and opened or collapsed rows go
 * into the logic; it answers through its changed callback, and render() copies its state back to
 * the widgets. Since that copying can itself set off widget events, m_rendering and m_renderAgain
 * keep passes from nesting. The logic must outlive the grids, which decides the order of work in
 * the destructor.
 */
#include "ScenariosPage.h"

#include "ActionDetailPanel.h"
#include "PageColumns.h"
#include "ScenarioDetailPanel.h"
#include "editor/logic/ScenarioLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace olvec {

namespace {

// Translates a grid field name into the logic's column kind. NAME has no test of its own: it and
// every other field that is not listed fall through to Name.
ScenarioColumn columnOf(const QString &field)
{
    if (field == QLatin1String("CHECK"))
        return ScenarioColumn::Check;
    if (field == QLatin1String("SCENARINFO"))
        return ScenarioColumn::Summary;
    return ScenarioColumn::Name;
}

// The object name is read as Latin-1 and the caption as UTF-8, so Cyrillic letters may stand in
// the caption but not in the name. The button belongs to the parent widget; the row only places
// it.
QPushButton *sectionButton(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

} // namespace

ScenariosPage::ScenariosPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<ScenarioLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet3"));
    setWindowTitle(QStringLiteral("Сценарії"));
    auto *layout = new QVBoxLayout(this);

    m_scenarios = new RecordGrid(
        c.mtScenario,
        gridColumns(texts::Grid::Scenarios, c.language(), {{"NAME", 160}, {"SCENARINFO"}, {"CHECK", checkColumnWidth}}),
        this);
    m_scenarios->setObjectName(QStringLiteral("DBGridEh10"));
    m_scenarios->setGrouping(QStringLiteral("ID"), gridTitle(texts::Grid::Scenarios, "ID", c.language()));
    // Stretch 3 here against 2 for the action grid: roughly three fifths of the height go to the
    // scenarios, as long as the action grid's minimum height leaves that much.
    layout->addWidget(m_scenarios, 3);

    auto *scenarioButtons = new QHBoxLayout;
    m_addScenario = sectionButton(this, scenarioButtons, "btnAddRecScenario", "Додати сценарій");
    m_delScenario = sectionButton(this, scenarioButtons, "btnDelRecScenario", "Видалити сценарій");
    scenarioButtons->addStretch(1);
    layout->addLayout(scenarioButtons);

    m_actions = new RecordGrid(c.mtStage,
                               gridColumns(texts::Grid::Actions, c.language(), {{"NAME", 160}, {"STAGEINFO"}}), this);
    m_actions->setObjectName(QStringLiteral("DBGridEh13"));
    layout->addWidget(m_actions, 2);

    auto *actionButtons = new QHBoxLayout;
    m_addAction = sectionButton(this, actionButtons, "btnAddRecStage", "Додати дію сценарію");
    m_delAction = sectionButton(this, actionButtons, "btnDelRecStage", "Видалити дію сценарію");
    actionButtons->addStretch(1);
    layout->addLayout(actionButtons);

    // Both panels are given the same logic object, so a change made in one can alter what the
    // other shows; render() therefore refreshes the two together.
    m_scenarioPanel = new ScenarioDetailPanel(*m_logic);
    m_scenarios->setDetailPanel(m_scenarioPanel);
    m_actionPanel = new ActionDetailPanel(c, *m_logic);
    m_actions->setDetailPanel(m_actionPanel);
    // The action panel keeps one height for every kind of action: the grid
    // never gets less than an open panel needs below its action, or the
    // action and the panel's OK and Cancel would be scrolled away.
    m_actions->setMinimumHeight(m_actions->openDetailHeight());

    // The grid has moved the cursor by the time a click arrives; the logic
    // decides what a click on the "On" column does.
    m_scenarios->cellClicked = [this](int raw, const QString &field) {
        // The grid reports a raw record index, while the logic wants a position in the current
        // view, counted from 1. A result of 0 or less is dropped.
        const int recNo = m_c.mtScenario.viewPosition(raw);
        if (recNo > 0)
            m_logic->DBGridEh10CellClick(recNo, columnOf(field));
    };
    m_scenarios->detailShown = [this] {
        // A detail row reported while render() is at work comes from the page's own update, not
        // from the user, and must not enter the logic as a new event.
        if (!m_rendering)
            m_logic->DBGridEh10RowDetailPanelShow();
    };
    m_actions->cellClicked = [this](int raw, const QString &) {
        const int recNo = m_c.mtStage.viewPosition(raw);
        if (recNo > 0)
            m_logic->DBGridEh13CellClick(recNo);
    };
    m_actions->detailShown = [this] {
        if (!m_rendering)
            m_logic->DBGridEh13RowDetailPanelShow();
    };
    // The flag tells the shared handler which of the two panels in the logic's state belongs to
    // the grid: true for scenarios, false for actions.
    watchCollapse(m_scenarios, true);
    watchCollapse(m_actions, false);

    connect(m_addScenario, &QPushButton::clicked, this, [this] { m_logic->btnAddRecScenarioClick(); });
    connect(m_delScenario, &QPushButton::clicked, this, [this] { m_logic->btnDelRecScenarioClick(); });
    connect(m_addAction, &QPushButton::clicked, this, [this] { m_logic->btnAddRecStageClick(); });
    connect(m_delAction, &QPushButton::clicked, this, [this] { m_logic->btnDelRecStageClick(); });

    // Set after all widgets exist, because render() touches every grid, panel and button, and
    // before reload(), so that a change reported there is already shown. The render() at the end
    // fills the page even if reload() reports none.
    m_logic->changed = [this] { render(); };
    m_logic->focusRequested = [this](ScenarioFocus f) {
        if (f == ScenarioFocus::OutputList)
            m_actionPanel->focusOutputList();
    };
    m_logic->reload();
    render();
}

ScenariosPage::~ScenariosPage()
{
    // Both callbacks capture this page. They are cleared first, so nothing the logic does while
    // the grids are being destroyed can render into a deleted widget.
    m_logic->changed = nullptr;
    m_logic->focusRequested = nullptr;
    // The grids and panels call into the logic: they go first.
    delete m_scenarios;
    // Left to QWidget, the grids would be deleted only after the members, when m_logic is already
    // gone. Deleting them here keeps the logic alive until they are finished.
    delete m_actions;
}

// A row the user collapses closes its panel without a button: the logic
// hears of it once the grid has finished closing.
void ScenariosPage::watchCollapse(RecordGrid *grid, bool scenarioGrid)
{
    connect(grid->view(), &QTreeView::collapsed, this, [this, grid, scenarioGrid] {
        // Queued with the page as context: the call runs on a later turn of the event loop and is
        // dropped if the page is destroyed before then.
        QMetaObject::invokeMethod(
            this,
            [this, grid, scenarioGrid] {
                // The detail may be open again by now, for example on another row; then there is
                // nothing to report.
                if (grid->isDetailOpen())
                    return;
                // If the logic closed the panel itself, its state already says so and the hide
                // handler is not run. Only a collapse it does not know of gets through.
                if (scenarioGrid && m_logic->state().scenario.open)
                    m_logic->DBGridEh10RowDetailPanelHide();
                else if (!scenarioGrid && m_logic->state().action.open)
                    m_logic->DBGridEh13RowDetailPanelHide();
            },
            Qt::QueuedConnection);
    });
}

void ScenariosPage::closePanels()
{
    m_logic->closePanels();
}

void ScenariosPage::scenarioReaction()
{
    m_logic->mtScenarioAfterScroll();
}

void ScenariosPage::reload()
{
    m_logic->reload();
}

// A call that arrives during a pass only leaves a request. If one pass sets off three changes, the
// three nested calls return at once and a single further pass shows the final state. The loop ends
// with the first pass that causes no change, so renderOnce() has to settle when the state stays
// the same.
void ScenariosPage::render()
{
    if (m_rendering) {
        m_renderAgain = true;
        return;
    }
    m_rendering = true;
    do {
        // Cleared before the pass, not after it, or a request made during the pass would be lost.
        m_renderAgain = false;
        renderOnce();
    } while (m_renderAgain);
    m_rendering = false;
}

void ScenariosPage::renderOnce()
{
    const ScenarioState &s = m_logic->state();

    // For each grid the detail is closed, if the state says so, before its panel is filled. A pass
    // has no matching call that opens a detail.
    m_scenarios->setCheckBoxes(s.checkColumnAsBoxes);
    m_scenarios->setDetailPanelActive(s.scenario.active);
    if (!s.scenario.open)
        m_scenarios->closeDetail();
    m_scenarioPanel->render(s.scenario);

    m_actions->setDetailPanelActive(s.action.active);
    if (!s.action.open)
        m_actions->closeDetail();
    m_actionPanel->render(s.action);

    m_addScenario->setEnabled(s.buttons.btnAddRecScenario);
    m_delScenario->setEnabled(s.buttons.btnDelRecScenario);
    m_addAction->setEnabled(s.buttons.btnAddRecStage);
    m_delAction->setEnabled(s.buttons.btnDelRecStage);
}

} // namespace olvec
