/*
 * Builds the event log page: three buttons over a filterable grid on c.mtEventsLog, with the work
 * behind the buttons left to the logic object. Clicks go to the logic, and its printPreview hook
 * leads back to the page to open the preview. The preview reads the grid's model and the page's
 * printer by reference, so both have to outlive it.
 */
#include "EventLogPage.h"

#include "EventLogPreview.h"
#include "PageColumns.h"
#include "editor/logic/EventLogLogic.h"
#include "editor/widgets/RecordGrid.h"
#include "model/Configuration.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace olvec {

EventLogPage::EventLogPage(Configuration &c, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_c(c), m_logic(std::make_unique<EventLogLogic>(c, dialogs))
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

    connect(m_read, &QPushButton::clicked, this, [this] { m_logic->readLog(); });
    connect(m_print, &QPushButton::clicked, this, [this] { m_logic->printLog(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_logic->clearLog(); });
    m_logic->printPreview = [this] { openPrintPreview(); };
}

// m_printer is a member and goes before QWidget deletes the child widgets, so the preview, which
// refers to it, is deleted here by hand. With none open the pointer is null and the delete does
// nothing.
EventLogPage::~EventLogPage()
{
    m_logic->printPreview = nullptr;
    // The preview paints from the list with the page's printer.
    delete m_preview;
}

void EventLogPage::openPrintPreview()
{
    // Closing the dialog destroys it and so resets this QPointer; while it is set, a second
    // request only brings the open preview forward.
    if (m_preview) {
        m_preview->raise();
        m_preview->activateWindow();
        return;
    }
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Repeated at each opening, since the printer is kept between previews and a print dialog may
    // have changed its orientation or margins. It precedes the preview's construction, which takes
    // the page rectangle from the printer.
    EventLogPrinter::setUp(*m_printer);
    // Pages are laid out as they are shown: a log at the record limit opens
    // as fast as one of a page.
    auto *dialog = new EventLogPreview(*m_grid->model(), *m_printer, m_c.language(), this);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_preview = dialog;
    // Modal to the editor, without blocking the caller.
    dialog->open();
}

} // namespace olvec
