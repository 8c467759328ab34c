#include "GeneralSettingsPage.h"

#include "PageColumns.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QStackedWidget>

namespace olvec {

GeneralSettingsPage::GeneralSettingsPage(Configuration &c, QWidget *parent) : QWidget(parent), m_c(c)
{
    setObjectName(QStringLiteral("TabSheet9"));
    setWindowTitle(QStringLiteral("Загальні налаштування"));
    auto *layout = new QHBoxLayout(this);
    m_grid = new RecordGrid(c.mtGenRun, gridColumns(texts::Grid::GeneralSettings, c.language(), {{"GENRUNINFO"}}),
                            this);
    m_grid->setObjectName(QStringLiteral("DBGridEh6"));
    m_grid->setFixedWidth(260);
    layout->addWidget(m_grid);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    const struct {
        const char *name;
        const char *caption;
    } inner[] = {{"TabSheet10", "Затримки"}, {"TabSheet11", "День/Ніч"}, {"TabSheet12", "Мова"}};
    for (const auto &p : inner) {
        auto *w = new QWidget(m_pages);
        w->setObjectName(QString::fromLatin1(p.name));
        w->setWindowTitle(QString::fromUtf8(p.caption));
        m_pages->addWidget(w);
    }
    layout->addWidget(m_pages, 1);
    showEntryPage(1);
    // The entry chosen in the list picks the page; a document being read
    // moves the cursor without the technician asking for a page.
    m_listener = c.mtGenRun.onAfterScroll([this] {
        if (!m_c.isLoading() && m_c.mtGenRun.hasCurrent())
            showEntryPage(m_c.mtGenRun.current().ID);
    });
}

GeneralSettingsPage::~GeneralSettingsPage()
{
    m_c.mtGenRun.disconnect(m_listener);
}

void GeneralSettingsPage::showEntryPage(int id)
{
    if (id >= 1 && id <= m_pages->count())
        m_pages->setCurrentIndex(id - 1);
}

} // namespace olvec
