#include "EventLogPrinter.h"

#include "editor/widgets/RecordModel.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <limits>

namespace olvec {

namespace {

constexpr qreal marginMm = 10.0;
constexpr qreal fontPoints = 9.0;
constexpr qreal paddingMm = 1.0;
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Room left for kerning and shaping when a text's advances are added up.
constexpr qreal advanceSlack = 1.1;

// Share of the page width per column, by the column's field; a column not
// named here gets the default share.
qreal weightOf(const QString &field)
{
    if (field == QLatin1String("ID"))
        return 6;
    if (field == QLatin1String("LOGDATE"))
        return 16;
    if (field == QLatin1String("LOGNAME"))
        return 28;
    return 50;
}

QFont tableFont(bool bold)
{
    QFont font;
    font.setPointSizeF(fontPoints);
    font.setBold(bold);
    return font;
}

} // namespace

EventLogPages::EventLogPages(const RecordModel &model, const QPaintDevice &device, const QRectF &page)
    : m_model(model), m_page(page), m_font(tableFont(false)), m_bold(tableFont(true)),
      m_fm(m_font, &device), m_bm(m_bold, &device), m_rowCount(model.recordCount())
{
    m_pad = paddingMm * device.logicalDpiX() / 25.4;
    m_titleHeight = m_bm.height() + 2 * m_pad;
    qreal total = 0;
    for (const auto &c : m_model.columns())
        total += weightOf(c.field);
    m_left.push_back(page.left());
    for (const auto &c : m_model.columns())
        m_left.push_back(m_left.back() + page.width() * weightOf(c.field) / total);
    m_starts.push_back(0);
    m_y = m_page.top() + 2 * m_titleHeight;
}

QRectF EventLogPages::cellRect(int column, qreal top, qreal height) const
{
    return QRectF(m_left[size_t(column)], top, m_left[size_t(column) + 1] - m_left[size_t(column)], height);
}

QRectF EventLogPages::textRect(const QRectF &cell) const
{
    return cell.adjusted(m_pad, m_pad, -m_pad, -m_pad);
}

// A text whose characters' advances plainly fit the column takes one line;
// only the others are laid out to find how many they take.
qreal EventLogPages::textHeight(int column, const QString &text) const
{
    const QRectF room = textRect(cellRect(column, 0, m_page.height()));
    qreal width = 0;
    for (const QChar ch : text) {
        if (ch.isSurrogate() || ch.unicode() < 32) {
            width = room.width() + 1;
            break;
        }
        if (m_advance.empty())
            m_advance.assign(0x10000, -1.0f);
        float &a = m_advance[ch.unicode()];
        if (a < 0)
            a = float(m_fm.horizontalAdvance(ch));
        width += a;
    }
    if (width * advanceSlack <= room.width())
        return m_fm.height();
    return std::max(m_fm.height(), m_fm.boundingRect(room, textFlags, text).height());
}

qreal EventLogPages::rowHeight(int pos, QStringList &texts) const
{
    const int raw = m_model.rawAt(pos);
    texts.clear();
    qreal height = m_fm.height();
    for (int c = 0; c < int(m_model.columns().size()); ++c) {
        texts << m_model.cellText(raw, c);
        height = std::max(height, textHeight(c, texts.back()));
    }
    return height + 2 * m_pad;
}

bool EventLogPages::layOutSome(int rows)
{
    QStringList texts;
    const qreal firstRowTop = m_page.top() + 2 * m_titleHeight;
    // The list cannot change under an open preview, which is modal; were
    // it shorter all the same, its rows would end there.
    m_rowCount = std::min(m_rowCount, m_model.recordCount());
    for (const int end = std::min(m_rowCount, m_next + rows); m_next < end; ++m_next) {
        const qreal height = rowHeight(m_next, texts);
        // A row taller than a page gets a page of its own.
        if (m_y + height > m_page.bottom() && m_y > firstRowTop) {
            m_starts.push_back(m_next);
            m_y = firstRowTop;
        }
        m_y += height;
    }
    return complete();
}

bool EventLogPages::layOutTo(int index)
{
    // The page is known once the row after its first has been placed or
    // the rows have ended.
    while (pagesKnown() <= index + 1 && !complete())
        layOutSome(64);
    return index < pagesKnown();
}

qreal EventLogPages::paintTitles(QPainter &painter) const
{
    const qreal top = m_page.top();
    const int columns = int(m_model.columns().size());
    painter.setFont(m_bold);
    int c = 0;
    // The group titles over the columns that share them, then the column titles.
    while (c < columns) {
        const QString group = m_model.headerData(c, Qt::Horizontal, RecordModel::GroupTitleRole).toString();
        int end = c + 1;
        while (!group.isEmpty() && end < columns &&
               m_model.headerData(end, Qt::Horizontal, RecordModel::GroupTitleRole).toString() == group)
            ++end;
        const QRectF cell(m_left[size_t(c)], top, m_left[size_t(end)] - m_left[size_t(c)], m_titleHeight);
        painter.drawRect(cell);
        painter.drawText(textRect(cell), Qt::AlignCenter, group);
        c = end;
    }
    for (c = 0; c < columns; ++c) {
        const QRectF cell = cellRect(c, top + m_titleHeight, m_titleHeight);
        painter.drawRect(cell);
        painter.drawText(textRect(cell), Qt::AlignCenter,
                         m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    painter.setFont(m_font);
    return top + 2 * m_titleHeight;
}

void EventLogPages::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pagesKnown())
        return;
    const int first = m_starts[size_t(index)];
    const int end = std::min(index + 1 < pagesKnown() ? m_starts[size_t(index) + 1] : m_next, m_model.recordCount());
    qreal y = paintTitles(painter);
    QStringList texts;
    for (int pos = first; pos < end; ++pos) {
        const qreal height = rowHeight(pos, texts);
        for (int c = 0; c < int(texts.size()); ++c) {
            const QRectF cell = cellRect(c, y, height);
            painter.drawRect(cell);
            painter.drawText(textRect(cell), textFlags, texts[c]);
        }
        y += height;
    }
}

void EventLogPrinter::setUp(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Event log"));
}

QRectF EventLogPrinter::pageRect(const QPrinter &printer)
{
    return QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
}

int EventLogPrinter::print(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    EventLogPages pages(m_model, printer, pageRect(printer));
    // The pages the print dialog names, counted from 1; 0 for all.
    const int from = std::max(1, printer.fromPage());
    const int to = printer.toPage() > 0 ? printer.toPage() : std::numeric_limits<int>::max();
    int printed = 0;
    for (int index = from - 1; index < to && pages.layOutTo(index); ++index) {
        if (printed > 0)
            printer.newPage();
        pages.paintPage(painter, index);
        ++printed;
    }
    painter.end();
    return printed;
}

int EventLogPrinter::paint(QPainter &painter, const QRectF &page, const std::function<void()> &newPage) const
{
    EventLogPages pages(m_model, *painter.device(), page);
    int index = 0;
    for (; pages.layOutTo(index); ++index) {
        if (index > 0)
            newPage();
        pages.paintPage(painter, index);
    }
    return index;
}

} // namespace olvec
