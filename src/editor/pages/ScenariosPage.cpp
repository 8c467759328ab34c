#include "ScenariosPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QVBoxLayout>

namespace olvec {

ScenariosPage::ScenariosPage(Configuration &c, QWidget *parent) : QWidget(parent)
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
    layout->addWidget(m_scenarios, 3);

    m_actions = new RecordGrid(c.mtStage,
                               gridColumns(texts::Grid::Actions, c.language(), {{"NAME", 160}, {"STAGEINFO"}}), this);
    m_actions->setObjectName(QStringLiteral("DBGridEh13"));
    layout->addWidget(m_actions, 2);
}

void ScenariosPage::closePanels()
{
    m_scenarios->closeDetail();
    m_actions->closeDetail();
}

} // namespace olvec
