#include "PagedHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

constexpr qreal fontPoints = 9.0;

// Room at the foot of each page for the rule and the page line.
qreal footHeight(const QFontMetricsF &fm)
{
    return fm.height() * 2;
}

// A PDF the printer is about to write is made readable by its owner only
// first: a page may hold access codes, and the printer keeps the mode of
// the file it truncates.
bool keepOutputPrivate(QPagedPaintDevice &device)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return true;
    const int fd = ::open(QFile::encodeName(printer->outputFileName()).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

} // namespace

QFont PagedHtml::pageFont(QPaintDevice *device)
{
    QFont font(QFont(), device);
    font.setPointSizeF(fontPoints);
    // The pages' scripts (Cyrillic, Latin, digits) need no shaping; without
    // it the layout and the painting take half the time.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Hinting is for screen pixels; a page is laid out at the printer's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

std::unique_ptr<QTextDocument> PagedHtml::layOut(QPagedPaintDevice &device) const
{
    const QFont font = pageFont(&device);
    // Laid out for the device itself: the layout scales lengths given in
    // pixels to its resolution.
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDefaultFont(font);
    QTextOption wrap = doc->defaultTextOption();
    // A long name without blanks breaks inside its cell, not the table.
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(wrap);
    doc->setDocumentMargin(0);
    doc->setHtml(m_html);
    const QFontMetricsF fm(font, &device);
    doc->setPageSize(QSizeF(device.width(), device.height() - footHeight(fm)));
    return doc;
}

int PagedHtml::paint(QPagedPaintDevice &device) const
{
    if (!keepOutputPrivate(device))
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const std::unique_ptr<QTextDocument> doc = layOut(device);
    const QFont font = pageFont(&device);
    const QFontMetricsF fm(font, &device);
    const QSizeF body = doc->pageSize();
    const int pages = doc->pageCount();

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        const QRectF page(0, i * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -page.top());
        painter.setClipRect(page);
        context.clip = page;
        doc->documentLayout()->draw(&painter, context);
        painter.restore();

        const QRectF foot(0, body.height(), body.width(), footHeight(fm));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const qreal rule = foot.top() + fm.height() / 2;
        painter.drawLine(QLineF(foot.left(), rule, foot.right(), rule));
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, m_footer(i + 1, pages));
    }
    painter.end();
    return pages;
}

} // namespace olvec
