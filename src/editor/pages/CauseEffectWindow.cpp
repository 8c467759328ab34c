#include "CauseEffectWindow.h"

#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectTexts.h"
#include "model/Configuration.h"
#include "editor/widgets/PlainToolTip.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace olvec {

namespace {
// Tables the matrix reads, as tags for the listener list.
enum TableTag { Zones, Outputs, Scenarios, Stages, GeneralSettings };
} // namespace

CauseEffectWindow::CauseEffectWindow(Configuration &c, QWidget *parent)
    : QWidget(parent, Qt::Window), m_c(c), m_matrix(std::make_unique<CauseEffectMatrix>(c))
{
    setObjectName(QStringLiteral("frmCauseEffect"));
    setWindowTitle(QStringLiteral("Причина і наслідок"));
    resize(900, 560);

    auto *layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("gridCauseEffect"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(m_grid, 1);

    const auto textBox = [this](const char *name, int lines) {
        auto *t = new QPlainTextEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setReadOnly(true);
        t->setFrameShape(QFrame::NoFrame);
        t->setFixedHeight(t->fontMetrics().lineSpacing() * lines + 8);
        return t;
    };
    m_source = textBox("edCauseEffectSource", 3);
    layout->addWidget(m_source);
    m_legend = textBox("edCauseEffectLegend", 8);
    layout->addWidget(m_legend);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_print = new QPushButton(QStringLiteral("Друкувати матрицю"), this);
    m_print->setObjectName(QStringLiteral("btnPrintCauseEffect"));
    buttons->addWidget(m_print);
    layout->addLayout(buttons);

    connect(m_grid, &QTableWidget::cellClicked, this, &CauseEffectWindow::showSource);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { showSource(row, column); });
    connect(m_print, &QPushButton::clicked, this, &CauseEffectWindow::openPrintPreview);

    const auto listen = [this] { return [this](int) { scheduleRebuild(); }; };
    m_listeners = {{Zones, c.mtZone.onChanged(listen())},
                   {Outputs, c.mtOuts.onChanged(listen())},
                   {Scenarios, c.mtScenario.onChanged(listen())},
                   {Stages, c.mtStage.onChanged(listen())},
                   {GeneralSettings, c.mtGenRun.onChanged(listen())}};
    rebuild();
}

CauseEffectWindow::~CauseEffectWindow()
{
    delete m_preview;
    for (const auto &[table, id] : m_listeners) {
        switch (table) {
        case Zones: m_c.mtZone.disconnect(id); break;
        case Outputs: m_c.mtOuts.disconnect(id); break;
        case Scenarios: m_c.mtScenario.disconnect(id); break;
        case Stages: m_c.mtStage.disconnect(id); break;
        case GeneralSettings: m_c.mtGenRun.disconnect(id); break;
        }
    }
}

// A section writes several records for one change: build once after them.
void CauseEffectWindow::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

void CauseEffectWindow::rebuild()
{
    m_rebuildPending = false;
    // The cell chosen before stays chosen when its cause and effect remain.
    const int oldRow = m_grid->currentRow();
    const int oldColumn = m_grid->currentColumn();
    std::pair<int, int> cause{-2, -2};
    int output = -1;
    if (oldRow >= 0 && size_t(oldRow) < m_matrix->causes().size())
        cause = {m_matrix->causes()[size_t(oldRow)].zone, m_matrix->causes()[size_t(oldRow)].condition};
    if (oldColumn >= 0 && size_t(oldColumn) < m_matrix->effects().size())
        output = m_matrix->effects()[size_t(oldColumn)].output;

    auto next = std::make_unique<CauseEffectMatrix>(m_c);
    const QSignalBlocker block(m_grid);
    m_grid->clear();
    m_grid->setRowCount(int(next->causes().size()));
    m_grid->setColumnCount(int(next->effects().size()));
    QStringList causes, effects;
    int row = -1, column = -1;
    for (size_t i = 0; i < next->causes().size(); ++i) {
        const auto &c = next->causes()[i];
        causes << c.label;
        if (c.zone == cause.first && c.condition == cause.second)
            row = int(i);
    }
    for (size_t i = 0; i < next->effects().size(); ++i) {
        effects << next->effects()[i].label;
        if (next->effects()[i].output == output)
            column = int(i);
    }
    m_grid->setVerticalHeaderLabels(causes);
    m_grid->setHorizontalHeaderLabels(effects);
    for (const auto &cell : next->cells()) {
        auto *item = new QTableWidgetItem(next->cellText(cell));
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(plainToolTip(next->cellSource(cell)));
        m_grid->setItem(cell.row, cell.column, item);
    }
    m_grid->resizeColumnsToContents();
    m_matrix = std::move(next);
    m_legend->setPlainText(m_matrix->legend().join(u'\n'));
    if (row >= 0 && column >= 0)
        m_grid->setCurrentCell(row, column);
    showSource(row, column);
}

void CauseEffectWindow::showSource(int row, int column)
{
    const auto *cell = m_matrix->cellAt(row, column);
    m_source->setPlainText(cell ? m_matrix->cellSource(*cell) : QString());
}

int CauseEffectWindow::print(QPrinter &printer) const
{
    QTextDocument doc;
    const QString heading = QStringLiteral("%1 — %2").arg(causeEffectTexts::title(m_c.language()),
                                                          m_c.panelIdentifier());
    doc.setHtml(causeEffect::toHtml(*m_matrix, heading));
    doc.print(&printer);
    return doc.pageCount();
}

QPrintPreviewDialog *CauseEffectWindow::printPreview() const
{
    return m_preview;
}

void CauseEffectWindow::openPrintPreview()
{
    if (m_preview) {
        m_preview->raise();
        m_preview->activateWindow();
        return;
    }
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageOrientation(QPageLayout::Landscape);
    }
    auto *dialog = new QPrintPreviewDialog(m_printer.get(), this);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { print(*p); });
    m_preview = dialog;
    dialog->open();
}

} // namespace olvec
