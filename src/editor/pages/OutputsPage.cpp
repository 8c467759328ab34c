/*
 * Joins the outputs grid and its row detail panel to one OutputLogic. Clicks, row openings and
 * cursor moves go to the section, whose changed callback runs render to bring the panel, the
 * grouping and the open row into line with the state. The page itself remembers only whether the
 * grid is grouped, in m_grouped.
 */
#include "OutputsPage.h"

#include "OutputDetailPanel.h"
#include "PageColumns.h"
#include "editor/logic/OutputLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

OutputsPage::OutputsPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<OutputLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet5"));
    setWindowTitle(QStringLiteral("Виходи"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(c.mtOuts,
                            gridColumns(texts::Grid::Outputs, c.language(),
                                        {{"NAMEDEV", 90}, {"NAME", 90}, {"OUTSINFO"}, {"CHECK", checkColumnWidth}}),
                            this);
    m_grid->setObjectName(QStringLiteral("DBGridEh3"));
    layout->addWidget(m_grid);

    // Language and model size are read once here; render does not rebuild the type names or the
    // zone boxes.
    m_panel = new OutputDetailPanel(*m_logic, c.language(), c.modelSize());
    m_grid->setDetailPanel(m_panel);
    m_grid->setDetailPanelActive(true);
    m_grid->detailShown = [this] { m_logic->DBGridEh3RowDetailPanelShow(); };
    m_grid->checkClicked = [this](int raw, const QString &field) {
        if (field != QLatin1String("CHECK"))
            return;
        if (const int p = m_c.mtOuts.viewPosition(raw))
            m_logic->outsCheckColumnClick(p);
    };
    // The open panel follows the cursor to another row: it opens anew there,
    // with that output's enabled states.
    m_scrollListener = c.mtOuts.onAfterScroll([this] {
        if (!m_c.isLoading() && m_grid->isDetailOpen() && m_logic->state().open)
            m_logic->DBGridEh3RowDetailPanelShow();
    });
    m_logic->changed = [this] { render(); };
    render();
}

OutputsPage::~OutputsPage()
{
    // Both hooks capture this page, so neither the table nor the section may keep one past this
    // point.
    m_c.mtOuts.disconnect(m_scrollListener);
    m_logic->changed = nullptr;
}

void OutputsPage::setGroupedByModule(bool on)
{
    // Turning on is asked of the section, and render groups the grid once the state says
    // groupedByModule. Turning off changes the grid directly.
    if (on)
        m_logic->groupByModule();
    else
        applyGrouping(false);
}

void OutputsPage::applyGrouping(bool on)
{
    // Render asks for grouping each time it finds the flag set; only a real change may reach the
    // grid.
    if (on == m_grouped)
        return;
    m_grouped = on;
    if (on)
        m_grid->setGrouping(QStringLiteral("IDDEV"), gridTitle(texts::Grid::Outputs, "IDDEV", m_c.language()));
    else
        m_grid->setGrouping({}, {});
}

void OutputsPage::reload()
{
    m_logic->reload();
}

void OutputsPage::render()
{
    const auto &s = m_logic->state();
    m_panel->render(s);
    // A state without the flag leaves the present grouping alone, so render never ungroups.
    if (s.groupedByModule)
        applyGrouping(true);
    if (!s.open)
        m_grid->closeDetail();
}

} // namespace olvec
