#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace olvec {

class PagedHtml;
struct ConfigurationReport;

// Lays the report's HTML out on pages of a paged device (a printer, the
// print preview, a PDF writer) with the model and the page number at the
// foot of every page.
class ReportPrinter {
public:
    explicit ReportPrinter(const ConfigurationReport &report) : m_report(report) {}

    // A4 portrait, margins in millimetres.
    static void setUp(QPrinter &printer);

    // Paints every page on `device` as it is set up; the number of pages,
    // 0 when the device cannot be painted on.
    int paint(QPagedPaintDevice &device) const;

    // The report laid out for `device`: pages of its paintable area less
    // the foot line.
    std::unique_ptr<QTextDocument> layOut(QPagedPaintDevice &device) const;

    // The report as a PDF document, A4 portrait; empty on failure.
    QByteArray pdf() const;

private:
    PagedHtml pages() const;

    const ConfigurationReport &m_report;
};

} // namespace olvec
