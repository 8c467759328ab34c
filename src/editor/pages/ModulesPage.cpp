#include "ModulesPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

ModulesPage::ModulesPage(Configuration &c, QWidget *parent) : QWidget(parent), m_c(c)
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
    refresh();
}

void ModulesPage::refresh()
{
    m_grid->setCheckBoxes(m_c.mtDevice.indexWhere([](const Device &d) { return d.VISIBLE; }) >= 0);
}

} // namespace olvec
