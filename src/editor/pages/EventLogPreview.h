#pragma once

#include "EventLogPrinter.h"
#include "model/Language.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QTimer;
class QToolBar;

namespace olvec {

// The print preview of the event log: one page at a time, laid out when it
// is shown, while the pages after it are counted a slice at a time between
// the person's events. Printing from it goes through the print dialog.
class EventLogPreview : public QDialog {
    Q_OBJECT
public:
    EventLogPreview(const RecordModel &model, QPrinter &printer, Language lang, QWidget *parent = nullptr);
    ~EventLogPreview() override;

    QPrinter *printer() const { return &m_printer; }
    // Pages counted so far; all of them once counted() is true.
    int pageCount() const;
    bool counted() const;
    // The page shown, from 1.
    int currentPage() const { return m_page + 1; }
    void showPage(int number);
    // The page as it is shown.
    const QImage &pageImage() const { return m_image; }
    void zoomBy(qreal factor);
    // Prints on the preview's printer through the print dialog.
    void print();

signals:
    void pageCountChanged();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void countSome();
    void render();
    void updateControls();

    const RecordModel &m_model;
    QPrinter &m_printer;
    std::unique_ptr<EventLogPages> m_pages;
    int m_page = 0;
    qreal m_zoom = 1.0;
    bool m_fitted = false;
    QImage m_image;
    QToolBar *m_bar = nullptr;
    QSpinBox *m_number = nullptr;
    QLabel *m_of = nullptr;
    QLabel *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QTimer *m_counter = nullptr;
};

} // namespace olvec
