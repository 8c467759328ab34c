#include "ZonesPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

ZonesPage::ZonesPage(Configuration &c, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    setWindowTitle(QStringLiteral("Зони"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new RecordGrid(c.mtZone, gridColumns(texts::Grid::Zones, c.language(), {{"NAMEDEV", 90}, {"NAME", 90}, {"ZNEINFO"}, {"CHECK", checkColumnWidth}}), this);
    m_grid->setObjectName(QStringLiteral("DBGridEh2"));
    layout->addWidget(m_grid);
}

} // namespace olvec
