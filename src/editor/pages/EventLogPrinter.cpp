#include "EventLogPrinter.h"

#include "editor/widgets/RecordModel.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace olvec {

namespace {

constexpr qreal marginMm = 10.0;
constexpr qreal fontPoints = 9.0;
constexpr qreal paddingMm = 1.0;
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;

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

} // namespace

void EventLogPrinter::setUp(QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Event log"));
}

int EventLogPrinter::print(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const int pages = paint(painter, page, [&printer] { printer.newPage(); });
    painter.end();
    return pages;
}

int EventLogPrinter::paint(QPainter &painter, const QRectF &page, const std::function<void()> &newPage) const
{
    QFont font = painter.font();
    font.setPointSizeF(fontPoints);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF fm(font, painter.device());
    const QFontMetricsF bm(bold, painter.device());
    const qreal mm = painter.device()->logicalDpiX() / 25.4;
    const qreal pad = paddingMm * mm;

    // Column edges across the page.
    const int columns = int(m_model.columns().size());
    std::vector<qreal> weights;
    qreal total = 0;
    for (const auto &c : m_model.columns()) {
        weights.push_back(weightOf(c.field));
        total += weights.back();
    }
    std::vector<qreal> left(size_t(columns) + 1, page.left());
    for (int c = 0; c < columns; ++c)
        left[size_t(c) + 1] = left[size_t(c)] + page.width() * weights[size_t(c)] / total;

    auto cellRect = [&](int c, qreal top, qreal height) {
        return QRectF(left[size_t(c)], top, left[size_t(c) + 1] - left[size_t(c)], height);
    };
    auto textRect = [&](const QRectF &cell) { return cell.adjusted(pad, pad, -pad, -pad); };
    const qreal titleHeight = bm.height() + 2 * pad;

    // Titles: the group titles over the columns that share them, then the
    // column titles.
    auto paintTitles = [&](qreal top) {
        painter.setFont(bold);
        int c = 0;
        while (c < columns) {
            const QString group = m_model.headerData(c, Qt::Horizontal, RecordModel::GroupTitleRole).toString();
            int end = c + 1;
            while (!group.isEmpty() && end < columns &&
                   m_model.headerData(end, Qt::Horizontal, RecordModel::GroupTitleRole).toString() == group)
                ++end;
            const QRectF cell(left[size_t(c)], top, left[size_t(end)] - left[size_t(c)], titleHeight);
            painter.drawRect(cell);
            painter.drawText(textRect(cell), Qt::AlignCenter, group);
            c = end;
        }
        for (c = 0; c < columns; ++c) {
            const QRectF cell = cellRect(c, top + titleHeight, titleHeight);
            painter.drawRect(cell);
            painter.drawText(textRect(cell), Qt::AlignCenter,
                             m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
        painter.setFont(font);
        return top + 2 * titleHeight;
    };

    int pages = 1;
    qreal y = paintTitles(page.top());
    QStringList texts;
    for (int pos = 0; pos < m_model.recordCount(); ++pos) {
        const int raw = m_model.rawAt(pos);
        texts.clear();
        qreal height = fm.height();
        for (int c = 0; c < columns; ++c) {
            texts << m_model.cellText(raw, c);
            const QRectF room = textRect(cellRect(c, 0, page.height()));
            height = std::max(height, fm.boundingRect(room, textFlags, texts.back()).height());
        }
        height += 2 * pad;
        if (y + height > page.bottom() && y > page.top() + 2 * titleHeight) {
            newPage();
            ++pages;
            y = paintTitles(page.top());
        }
        for (int c = 0; c < columns; ++c) {
            const QRectF cell = cellRect(c, y, height);
            painter.drawRect(cell);
            painter.drawText(textRect(cell), textFlags, texts[c]);
        }
        y += height;
    }
    return pages;
}

} // namespace olvec
