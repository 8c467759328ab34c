#include "EventLogPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

EventLogPage::EventLogPage(Configuration &c, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setWindowTitle(QStringLiteral("Журнал подій"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    m_read = button("Button1", "Прочитати журнал подій");
    m_print = button("Button2", "Друкувати журнал подій");
    m_clear = button("Button3", "Очистити журнал подій");
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_grid = new RecordGrid(c.mtEventsLog,
                            gridColumns(texts::Grid::EventLog, c.language(),
                                        {{"ID", 60}, {"LOGDATE", 150}, {"LOGNAME", 260}, {"LOGEVENT"}}),
                            this);
    m_grid->setObjectName(QStringLiteral("DBGridEh5"));
    m_grid->setUniformRowHeights(true);
    m_grid->setFilterRowVisible(true);
    layout->addWidget(m_grid);
}

} // namespace olvec
