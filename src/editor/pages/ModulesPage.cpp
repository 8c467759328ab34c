/*
 * Joins the module grid, its row detail panel and the two buttons to one ModuleLogic. Clicks, row
 * openings and cursor moves go to the section, which answers through its changed callback; refresh
 * then copies the state into the panel, the buttons and the grid. The page keeps no editing state
 * of its own, so refresh can be called again whenever needed.
 */
#include "ModulesPage.h"

#include "ModuleDetailPanel.h"
#include "PageColumns.h"
#include "editor/logic/ModuleLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

ModulesPage::ModulesPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<ModuleLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet8"));
    setWindowTitle(QStringLiteral("Приписування пристроїв"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(
        c.mtDevice,
        gridColumns(texts::Grid::Modules, c.language(), {{"NAME", 120}, {"DEVINFO"}, {"CHECK", checkColumnWidth}}),
        this);
    m_grid->setObjectName(QStringLiteral("DBGridEh4"));
    layout->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Приписати пристрій"), this);
    m_add->setObjectName(QStringLiteral("btnAddRecDevice"));
    m_delete = new QPushButton(QStringLiteral("Видалити  пристрій"), this);
    m_delete->setObjectName(QStringLiteral("btnDelRecDevice"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_panel = new ModuleDetailPanel(*m_logic);
    m_grid->setDetailPanel(m_panel);
    m_grid->detailShown = [this] { m_logic->DBGridEh4RowDetailPanelShow(); };
    m_grid->checkClicked = [this](int raw, const QString &field) {
        if (field != QLatin1String("CHECK"))
            return;
        // The grid reports a raw row while the section wants a position in the view. A position of
        // 0 is dropped, so such a click does nothing.
        if (const int p = m_c.mtDevice.viewPosition(raw))
            m_logic->deviceCheckColumnClick(p);
    };
    // The open panel follows the cursor to another row: it opens anew there,
    // with that module's enabled states.
    m_scrollListener = c.mtDevice.onAfterScroll([this] {
        if (!m_c.isLoading() && m_grid->isDetailOpen() && m_logic->state().open)
            m_logic->DBGridEh4RowDetailPanelShow();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { m_logic->btnAddRecDeviceClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_logic->btnDelRecDeviceClick(); });
    // Set only after the grid, panel and buttons exist, since refresh uses them all.
    m_logic->changed = [this] { refresh(); };
    m_logic->serialFocusRequested = [this] { m_panel->focusSerial(); };
    refresh();
}

ModulesPage::~ModulesPage()
{
    // The listener captures this page but sits in the configuration's table, which the page only
    // refers to, so it must be removed here. The callbacks are cleared because m_logic is
    // destroyed after this body and must not call into a page that is going away.
    m_c.mtDevice.disconnect(m_scrollListener);
    m_logic->changed = nullptr;
    m_logic->serialFocusRequested = nullptr;
}

void ModulesPage::reload()
{
    m_logic->reload();
}

void ModulesPage::refresh()
{
    const auto &s = m_logic->state();
    m_panel->render(s);
    m_add->setEnabled(s.addEnabled);
    m_delete->setEnabled(s.deleteEnabled);
    m_grid->setCheckBoxes(s.detailAvailable);
    // Here the state can only close the detail row; refresh never opens one.
    if (!s.open)
        m_grid->closeDetail();
    m_grid->setDetailPanelActive(s.detailAvailable);
}

} // namespace olvec
