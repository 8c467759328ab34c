/*
 * Builds a PagedHtml from the report's HTML and the report's own page footer, and leaves layout
 * and painting to it. setUp() prepares a given printer and pdf() a writer of its own with the same
 * A4 portrait page and margins, so the two have to be changed together to keep paper and PDF
 * alike.
 */
#include "ReportPrinter.h"

#include "analysis/ConfigurationReport.h"
#include "PagedHtml.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace olvec {

namespace {

constexpr qreal marginMm = 15.0;

QMarginsF margins()
{
    return QMarginsF(marginMm, marginMm, marginMm, marginMm);
}

} // namespace

void ReportPrinter::setUp(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(margins(), QPageLayout::Millimeter);
    // With full page off, width() and height() give the area inside the margins, which PagedHtml
    // takes as its page.
    printer.setFullPage(false);
}

PagedHtml ReportPrinter::pages() const
{
    // The footer refers to the report itself, not to this object, so the report has to outlive the
    // PagedHtml.
    const ConfigurationReport &report = m_report;
    return PagedHtml(configurationReportHtml(report),
                     [&report](int page, int pages) { return report.pageFooter(page, pages); });
}

std::unique_ptr<QTextDocument> ReportPrinter::layOut(QPagedPaintDevice &device) const
{
    return pages().layOut(device);
}

int ReportPrinter::paint(QPagedPaintDevice &device) const
{
    return pages().paint(device);
}

QByteArray ReportPrinter::pdf() const
{
    QByteArray bytes;
    {
        // The block ends the writer, then its buffer, before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(margins(), QPageLayout::Millimeter);
        writer.setTitle(m_report.title + QStringLiteral(" \u2014 ") + m_report.model);
        writer.setCreator(QStringLiteral("Olvec VORNE Configurator"));
        if (paint(writer) == 0)
            return {};
    }
    return bytes;
}

} // namespace olvec
