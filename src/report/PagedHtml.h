#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace olvec {

// An HTML document laid out on the pages of a paged device (a printer, the
// print preview, a PDF writer), each page with a rule and a foot line, for
// the report and the cause-and-effect matrix alike.
class PagedHtml {
public:
    // The foot line of page `page` of `pages`, right-aligned.
    using Footer = std::function<QString(int page, int pages)>;

    PagedHtml(QString html, Footer footer) : m_html(std::move(html)), m_footer(std::move(footer)) {}

    // The default font of a printed page on `device`.
    static QFont pageFont(QPaintDevice *device);

    // The document laid out for `device`: pages of its paintable area less
    // the foot line.
    std::unique_ptr<QTextDocument> layOut(QPagedPaintDevice &device) const;

    // Paints every page on `device` as it is set up; the number of pages,
    // 0 when the device cannot be painted on. A PDF file the printer
    // writes is made readable by its owner only first.
    int paint(QPagedPaintDevice &device) const;

private:
    QString m_html;
    Footer m_footer;
};

} // namespace olvec
