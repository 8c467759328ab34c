#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace olvec {

class RecordModel;

// The rows a list shows, under its two-level column titles, as a table
// that continues over as many pages as it needs; the titles repeat on every
// page. Pages are laid out only as far as they are asked for, and each is
// painted on its own: a log of a million records costs a page at a time.
class EventLogPages {
public:
    // Pages of `page` (device coordinates) on `device`, or on any device of
    // its resolution.
    EventLogPages(const RecordModel &model, const QPaintDevice &device, const QRectF &page);

    // Lays out pages until page `index` (from 0) is known or the rows end;
    // whether it is.
    bool layOutTo(int index);
    // Lays out up to `rows` more rows; whether every page is known now.
    bool layOutSome(int rows);
    bool complete() const { return m_next >= m_rowCount; }
    // Pages whose first row is known; all of them once complete().
    int pagesKnown() const { return int(m_starts.size()); }
    // Paints page `index`, which layOutTo() has made known, with `painter`
    // on a device of the resolution given at construction.
    void paintPage(QPainter &painter, int index) const;

private:
    qreal rowHeight(int pos, QStringList &texts) const;
    qreal textHeight(int column, const QString &text) const;
    QRectF cellRect(int column, qreal top, qreal height) const;
    QRectF textRect(const QRectF &cell) const;
    qreal paintTitles(QPainter &painter) const;

    const RecordModel &m_model;
    QRectF m_page;
    QFont m_font, m_bold;
    QFontMetricsF m_fm, m_bm;
    qreal m_pad = 0;
    qreal m_titleHeight = 0;
    std::vector<qreal> m_left; // column edges across the page
    // A bound of each character's advance, for texts that plainly fit one line.
    mutable std::vector<float> m_advance;
    int m_rowCount = 0;
    std::vector<int> m_starts; // first row of each page
    int m_next = 0;            // first row not yet laid out
    qreal m_y = 0;             // where it goes on the last page
};

// Prints such pages, one after the other. Used by the event log's print
// preview and for PDF output.
class EventLogPrinter {
public:
    explicit EventLogPrinter(const RecordModel &model) : m_model(model) {}

    // Landscape, margins in millimetres, no header or footer text.
    static void setUp(QPrinter &printer);
    // The printable part of a page, in the printer's device coordinates.
    static QRectF pageRect(const QPrinter &printer);

    // Prints on `printer` as it is set up (the pages it names, or all);
    // the number of pages printed, 0 when the printer cannot be opened.
    int print(QPrinter &printer) const;

    // Paints the table into `page` (device coordinates of `painter`),
    // calling `newPage` before each page after the first. Returns the
    // number of pages.
    int paint(QPainter &painter, const QRectF &page, const std::function<void()> &newPage) const;

private:
    const RecordModel &m_model;
};

} // namespace olvec
