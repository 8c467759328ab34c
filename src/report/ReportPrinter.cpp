#include "ReportPrinter.h"

#include "analysis/ConfigurationReport.h"
#include "PagedHtml.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace olvec {

namespace {

QMarginsF margins()
{
    constexpr qreal m = PagedHtml::marginMm;
    return QMarginsF(m, m, m, m);
}

} // namespace

void ReportPrinter::setUp(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(margins(), QPageLayout::Millimeter);
    printer.setFullPage(false);
}

PagedHtml ReportPrinter::pages() const
{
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
    return pages().pdf(QPageLayout::Portrait, m_report.title + QStringLiteral(" \u2014 ") + m_report.model);
}

} // namespace olvec
