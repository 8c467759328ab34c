#include "OutputsPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

OutputsPage::OutputsPage(Configuration &c, QWidget *parent) : QWidget(parent), m_c(c)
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
}

void OutputsPage::setGroupedByModule(bool on)
{
    m_grouped = on;
    if (on)
        m_grid->setGrouping(QStringLiteral("IDDEV"), gridTitle(texts::Grid::Outputs, "IDDEV", m_c.language()));
    else
        m_grid->setGrouping({}, {});
}

} // namespace olvec
