/*
 * Shows a cause and effect matrix computed from the configuration as a grid, with the source of
 * the chosen cell and a legend below it, and prints it. Changes in the five listened tables lead
 * to scheduleRebuild(), which folds a burst of them into one later rebuild(). That computes a new
 * matrix, compares it with the one held, rewrites only what differs and puts the choice back. Tool
 * tips, the source box and printing read whatever matrix m_matrix holds at the moment they are
 * asked.
 */
#include "CauseEffectWindow.h"

#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectTexts.h"
#include "analysis/ConfigurationFingerprint.h"
#include "analysis/ReportTexts.h"
#include "model/Configuration.h"
#include "editor/widgets/PlainToolTip.h"
#include "report/PagedHtml.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace olvec {

namespace {
// Tables the matrix reads, as tags for the listener list.
enum TableTag { Zones, Outputs, Scenarios, Stages, GeneralSettings };
} // namespace

// The matrix is built here as well as in rebuild(), because rebuild() reads the held one before
// replacing it and so needs it not to be null.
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

// The preview goes first: it uses the printer owned by this window, and as a child widget it would
// otherwise be deleted only after the members. The listeners capture this window, so they must be
// taken off before it is gone; the tag tells which table gave the id.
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
    // A zero timer runs once control is back in the event loop, after the burst of writes. With
    // this as context the call is dropped if the window is destroyed first, and the flag is tested
    // again because a direct rebuild() clears it.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuild();
    });
}

namespace {

// A cell of the grid; what lies behind it is told when asked (as its tool
// tip), from the matrix the window holds at that moment.
class CellItem : public QTableWidgetItem {
public:
    CellItem(const QString &text, const std::unique_ptr<CauseEffectMatrix> &matrix)
        : QTableWidgetItem(text), m_matrix(matrix)
    {
        setTextAlignment(Qt::AlignCenter);
    }

    QVariant data(int role) const override
    {
        if (role != Qt::ToolTipRole || !tableWidget())
            return QTableWidgetItem::data(role);
        const auto *cell = m_matrix->cellAt(row(), column());
        return cell ? plainToolTip(m_matrix->cellSource(*cell)) : QString();
    }

private:
    // Refers to the window's pointer, not to one matrix: cells that rebuild() leaves in place thus
    // read the new matrix after the swap instead of a destroyed one.
    const std::unique_ptr<CauseEffectMatrix> &m_matrix;
};

// Order and length count too, since the grid's rows and columns are matched by position.
bool sameHeadings(const CauseEffectMatrix &a, const CauseEffectMatrix &b)
{
    const auto sameCause = [](const auto &x, const auto &y) {
        return x.zone == y.zone && x.condition == y.condition && x.label == y.label;
    };
    const auto sameEffect = [](const auto &x, const auto &y) { return x.output == y.output && x.label == y.label; };
    return std::equal(a.causes().begin(), a.causes().end(), b.causes().begin(), b.causes().end(), sameCause)
           && std::equal(a.effects().begin(), a.effects().end(), b.effects().begin(), b.effects().end(), sameEffect);
}

// Whether two cells read the same: their texts are made of these alone.
bool sameText(const CauseEffectMatrix::Cell &a, const CauseEffectMatrix::Cell &b)
{
    return std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                      [](const auto &x, const auto &y) {
                          return x.on == y.on && x.delay == y.delay && x.afterUntimedStep == y.afterUntimedStep;
                      });
}

} // namespace

void CauseEffectWindow::rebuild()
{
    m_rebuildPending = false;
    // The cell chosen before stays chosen when its cause and effect remain.
    const int oldRow = m_grid->currentRow();
    const int oldColumn = m_grid->currentColumn();
    // The choice is remembered by zone, condition and output rather than by position, because a
    // rebuild can shift rows: a cause in row 3 moves to row 4 when one is added above it. The
    // start values stand for no choice.
    std::pair<int, int> cause{-2, -2};
    int output = -1;
    if (oldRow >= 0 && size_t(oldRow) < m_matrix->causes().size())
        cause = {m_matrix->causes()[size_t(oldRow)].zone, m_matrix->causes()[size_t(oldRow)].condition};
    if (oldColumn >= 0 && size_t(oldColumn) < m_matrix->effects().size())
        output = m_matrix->effects()[size_t(oldColumn)].output;

    auto next = std::make_unique<CauseEffectMatrix>(m_c);
    // Clearing the grid or moving the current cell would otherwise call showSource() in the middle
    // of the rebuild; it is called once at the end instead.
    const QSignalBlocker block(m_grid);
    // An edit mostly changes a few cells under the same headings: only
    // those are written, and only their columns fitted to them again.
    const bool reshaped = !m_built || !sameHeadings(*m_matrix, *next);
    std::vector<bool> refit(next->effects().size(), reshaped);
    if (reshaped) {
        m_grid->clear();
        m_grid->setRowCount(int(next->causes().size()));
        m_grid->setColumnCount(int(next->effects().size()));
        QStringList causes, effects;
        for (const auto &c : next->causes())
            causes << c.label;
        for (const auto &e : next->effects())
            effects << e.label;
        m_grid->setVerticalHeaderLabels(causes);
        m_grid->setHorizontalHeaderLabels(effects);
        for (const auto &cell : next->cells())
            m_grid->setItem(cell.row, cell.column, new CellItem(next->cellText(cell), m_matrix));
    } else {
        // A cell absent from the new matrix gets no item in the grid. takeItem() hands the item
        // over to the caller, hence the delete; setItem() below disposes of the item it replaces.
        for (const auto &cell : m_matrix->cells())
            if (!next->cellAt(cell.row, cell.column)) {
                delete m_grid->takeItem(cell.row, cell.column);
                refit[size_t(cell.column)] = true;
            }
        for (const auto &cell : next->cells()) {
            const auto *before = m_matrix->cellAt(cell.row, cell.column);
            if (before && sameText(*before, cell))
                continue;
            m_grid->setItem(cell.row, cell.column, new CellItem(next->cellText(cell), m_matrix));
            refit[size_t(cell.column)] = true;
        }
    }
    m_built = true;
    // The swap waits until here because the comparisons above need the old matrix, while the
    // legend and showSource() below need the new one.
    m_matrix = std::move(next);
    for (int column = 0; column < int(refit.size()); ++column)
        if (refit[size_t(column)])
            fitColumn(column);
    // Setting the text again would reset the scroll position, so an unchanged legend is left
    // alone.
    const QString legend = m_matrix->legend().join(u'\n');
    if (m_legend->toPlainText() != legend)
        m_legend->setPlainText(legend);

    int row = -1, column = -1;
    for (size_t i = 0; i < m_matrix->causes().size(); ++i)
        if (m_matrix->causes()[i].zone == cause.first && m_matrix->causes()[i].condition == cause.second)
            row = int(i);
    for (size_t i = 0; i < m_matrix->effects().size(); ++i)
        if (m_matrix->effects()[i].output == output)
            column = int(i);
    if (row >= 0 && column >= 0)
        m_grid->setCurrentCell(row, column);
    // Needed even when the chosen cell stayed where it was, because its source may have changed.
    showSource(row, column);
}

// As wide as its title and its widest text, the text measured character
// by character: laying out every cell, as the item delegate does, is most
// of the cost of a window whose cells hold many switchings, and the cells
// are made of a dozen characters.
void CauseEffectWindow::fitColumn(int column)
{
    const QFontMetricsF fm(m_grid->font());
    qreal widest = 0;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (const QTableWidgetItem *item = m_grid->item(row, column)) {
            qreal width = 0;
            for (const QChar ch : item->text()) {
                // A character's width is measured once and kept in m_advances for later columns
                // and rebuilds.
                auto it = m_advances.find(ch.unicode());
                if (it == m_advances.end())
                    it = m_advances.emplace(ch.unicode(), fm.horizontalAdvance(ch)).first;
                width += it->second;
            }
            widest = std::max(widest, width);
        }
    // Room for the focus margin plus one pixel on both sides, and one more for the grid line: with
    // a focus margin of 3 that is 2 * (3 + 1) + 1 = 9. A widest text of 40.2 then asks for 41 + 9
    // = 50 pixels, unless the title needs more.
    const int margin = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1)
                       + (m_grid->showGrid() ? 1 : 0);
    QHeaderView *header = m_grid->horizontalHeader();
    header->resizeSection(column, std::max(header->sectionSizeHint(column), int(std::ceil(widest)) + margin));
}

void CauseEffectWindow::showSource(int row, int column)
{
    const auto *cell = m_matrix->cellAt(row, column);
    m_source->setPlainText(cell ? m_matrix->cellSource(*cell) : QString());
}

int CauseEffectWindow::print(QPrinter &printer) const
{
    const Language lang = m_c.language();
    const QString heading = QStringLiteral("%1 — %2").arg(causeEffectTexts::title(lang), m_c.panelIdentifier());
    // Every page names the configuration it shows, as the report's do.
    const QString foot = heading + QStringLiteral(" \u00b7 ") +
                         reportTexts::fingerprintFoot(lang).arg(configurationFingerprint(m_c)) +
                         QStringLiteral(" \u00b7 ");
    const PagedHtml pages(causeEffect::toHtml(*m_matrix, heading), [&](int page, int count) {
        // The page numbers are filled in before the foot is joined on, so a percent sign in the
        // panel identifier is not taken for a place marker.
        return foot + reportTexts::page(lang).arg(page).arg(count);
    });
    return pages.paint(printer);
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
    // The printer is kept between previews, so its page settings carry over; the dialog only
    // borrows it.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageOrientation(QPageLayout::Landscape);
    }
    auto *dialog = new QPrintPreviewDialog(m_printer.get(), this);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Emitted again whenever the preview has to be laid out anew, so print() may run several times
    // and uses the matrix held at that time.
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { print(*p); });
    m_preview = dialog;
    dialog->open();
}

} // namespace olvec
