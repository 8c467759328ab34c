#pragma once

#include <QRectF>

#include <functional>

class QPainter;
class QPrinter;

namespace olvec {

class RecordModel;

// Prints the rows a list shows, under its two-level column titles, as a
// table that continues over as many pages as it needs; the titles repeat on
// every page. Used by the event log's print preview and for PDF output.
class EventLogPrinter {
public:
    explicit EventLogPrinter(const RecordModel &model) : m_model(model) {}

    // Landscape, margins in millimetres, no header or footer text.
    static void setUp(QPrinter &printer);

    // Prints on `printer` as it is set up; the number of pages, 0 when the
    // printer cannot be opened.
    int print(QPrinter &printer) const;

    // Paints the table into `page` (device coordinates of `painter`),
    // calling `newPage` before each page after the first. Returns the
    // number of pages.
    int paint(QPainter &painter, const QRectF &page, const std::function<void()> &newPage) const;

private:
    const RecordModel &m_model;
};

} // namespace olvec
