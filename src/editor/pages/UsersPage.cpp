#include "UsersPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

UsersPage::UsersPage(Configuration &c, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet6"));
    setWindowTitle(QStringLiteral("Користувачі"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(c.mtUsers, gridColumns(texts::Grid::Users, c.language(), {{"NAME", 150}, {"USERINFO"}, {"CHECK", checkColumnWidth}}), this);
    m_grid->setObjectName(QStringLiteral("DBGridEh11"));
    layout->addWidget(m_grid);
}

} // namespace olvec
