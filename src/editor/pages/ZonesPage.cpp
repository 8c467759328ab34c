/*
 * Shows the zones in a grid whose detail panel edits the current one, with a ZoneLogic between the
 * widgets and the configuration. Besides clicks and opened rows, the page listens to cursor moves
 * in the zone table, so an open panel keeps up with the current row. The logic reports back
 * through changed, which leads to render().
 */
#include "ZonesPage.h"

#include "PageColumns.h"
#include "ZoneDetailPanel.h"
#include "editor/logic/ZoneLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

ZonesPage::ZonesPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<ZoneLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet4"));
    setWindowTitle(QStringLiteral("Зони"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(c.mtZone, gridColumns(texts::Grid::Zones, c.language(), {{"NAMEDEV", 90}, {"NAME", 90}, {"ZNEINFO"}, {"CHECK", checkColumnWidth}}), this);
    m_grid->setObjectName(QStringLiteral("DBGridEh2"));
    layout->addWidget(m_grid);

    m_panel = new ZoneDetailPanel(*m_logic, c.language());
    m_grid->setDetailPanel(m_panel);
    m_grid->setDetailPanelActive(true);
    m_grid->detailShown = [this] { m_logic->DBGridEh2RowDetailPanelShow(); };
    m_grid->checkClicked = [this](int raw, const QString &field) {
        if (field != QLatin1String("CHECK"))
            return;
        // Positions count from 1, so 0 means no visible row.
        if (const int p = m_c.mtZone.viewPosition(raw))
            m_logic->zoneCheckColumnClick(p);
    };
    // The open panel follows the cursor to another row: it opens anew there,
    // with that zone's enabled states.
    m_scrollListener = c.mtZone.onAfterScroll([this] {
        // Cursor moves made while a document is loading are ignored, as are those with no panel
        // open in both the grid and the logic.
        if (!m_c.isLoading() && m_grid->isDetailOpen() && m_logic->state().open)
            m_logic->DBGridEh2RowDetailPanelShow();
    });
    m_logic->changed = [this] { render(); };
    render();
}

ZonesPage::~ZonesPage()
{
    // The configuration is not owned by the page and may live on; a listener left in its table
    // would call into a destroyed page.
    m_c.mtZone.disconnect(m_scrollListener);
    m_logic->changed = nullptr;
}

void ZonesPage::reload()
{
    m_logic->reload();
}

void ZonesPage::render()
{
    const auto &s = m_logic->state();
    // The panel takes the new state first, then the detail row is closed if the logic no longer
    // holds it open.
    m_panel->render(s);
    if (!s.open)
        m_grid->closeDetail();
}

} // namespace olvec
