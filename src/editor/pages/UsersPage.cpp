/*
 * Shows the users in a grid with one detail panel and passes clicks, check marks and opened rows
 * to a UserLogic owned by the page. Whatever the logic changes comes back through its changed
 * callback, and render() then updates the buttons and the panel and closes the detail if the state
 * calls for it.
 */
#include "UsersPage.h"

#include "PageColumns.h"
#include "UserDetailPanel.h"
#include "editor/logic/UserLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

UsersPage::UsersPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_logic(std::make_unique<UserLogic>(c, dialogs))
{
    setObjectName(QStringLiteral("TabSheet6"));
    setWindowTitle(QStringLiteral("Користувачі"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(c.mtUsers, gridColumns(texts::Grid::Users, c.language(), {{"NAME", 150}, {"USERINFO"}, {"CHECK", checkColumnWidth}}), this);
    m_grid->setObjectName(QStringLiteral("DBGridEh11"));
    layout->addWidget(m_grid, 1);

    m_panel = new UserDetailPanel(*m_logic, c.language(), this);
    m_grid->setDetailPanel(m_panel);
    // The user panel is always available.
    m_grid->setDetailPanelActive(true);

    auto *buttons = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("Додати користувача"), this);
    m_add->setObjectName(QStringLiteral("btnAddRecUser"));
    m_delete = new QPushButton(QStringLiteral("Видалити користувача"), this);
    m_delete->setObjectName(QStringLiteral("BitBtn3"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, [this] { m_logic->btnAddRecUserClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_logic->BitBtn3Click(); });
    m_grid->checkClicked = [this](int raw, const QString &) {
        // The logic takes list positions counted from 1; a result of 0 means there is no row to
        // act on, and the click is dropped.
        if (const int p = m_grid->model()->listPosition(raw))
            m_logic->userCheckColumnClick(p);
    };
    m_grid->detailShown = [this] { m_logic->DBGridEh11RowDetailPanelShow(); };

    m_logic->changed = [this] { render(); };
    m_logic->focusRequested = [this](UserField f) { m_panel->focusField(f); };
    // Nothing has called the new callback yet, so the first state is shown by hand.
    render();
}

UsersPage::~UsersPage()
{
    // The controls go first: nothing they do on the way may reach the
    // section after it.
    m_logic->changed = nullptr;
    m_logic->focusRequested = nullptr;
    // The logic is a member and would be destroyed before QWidget deletes its children; the grid,
    // whose callbacks use it, therefore has to go now.
    delete m_grid;
}

void UsersPage::reload()
{
    m_logic->reload();
}

void UsersPage::render()
{
    const UserState &s = m_logic->state();
    m_add->setEnabled(s.addEnabled);
    m_delete->setEnabled(s.deleteEnabled);
    m_panel->render(s.panel);
    // The detail is closed only when the state and the grid disagree, so a render with no open row
    // leaves the grid alone.
    if (!s.panel.open && m_grid->isDetailOpen())
        m_grid->closeDetail();
}

} // namespace olvec
