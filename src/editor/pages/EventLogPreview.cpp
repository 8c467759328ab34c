/*
 * Shows the log a page at a time in a dialog and prints it. One EventLogPages object, m_pages,
 * holds the page breaks found so far; both a zero-interval timer and showPage() push it further,
 * so neither repeats the other's work. showPage() makes sure the page is known, then render()
 * draws it into m_image and updateControls() brings the page number and total up to date. Printing
 * lays the rows out afresh and does not wait for the counting to end.
 */
#include "EventLogPreview.h"

#include "editor/logic/EditorTexts.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace olvec {

namespace {

// Each text is given in Ukrainian, Russian and English; calling it with a Language picks one.
constexpr Tr previewTitle{"Попередній перегляд журналу подій", "Предварительный просмотр журнала событий",
                          "Event log preview"};
constexpr Tr firstPage{"Перша сторінка", "Первая страница", "First page"};
constexpr Tr previousPage{"Попередня сторінка", "Предыдущая страница", "Previous page"};
constexpr Tr nextPage{"Наступна сторінка", "Следующая страница", "Next page"};
constexpr Tr lastPage{"Остання сторінка", "Последняя страница", "Last page"};
constexpr Tr zoomIn{"Збільшити", "Увеличить", "Zoom in"};
constexpr Tr zoomOut{"Зменшити", "Уменьшить", "Zoom out"};
constexpr Tr pageNumber{"Сторінка", "Страница", "Page"};

// Rows counted between two of the person's events: a few milliseconds.
constexpr int rowsPerSlice = 2000;
// Pixels per millimetre of the page at zoom 1, as a screen shows it.
constexpr qreal pixelsPerMm = 96.0 / 25.4;

} // namespace

// The model and the printer are kept by reference and must outlive the dialog. The printer has to
// be set up beforehand, because the page rectangle is taken from it once, when m_pages is made.
EventLogPreview::EventLogPreview(const RecordModel &model, QPrinter &printer, Language lang, QWidget *parent)
    : QDialog(parent), m_model(model), m_printer(printer)
{
    setWindowTitle(previewTitle(lang));
    auto *layout = new QVBoxLayout(this);
    m_bar = new QToolBar(this);
    const auto action = [this](const Tr &text, Language l, std::optional<QStyle::StandardPixmap> icon, auto &&slot) {
        QAction *a = icon ? m_bar->addAction(style()->standardIcon(*icon), text(l)) : m_bar->addAction(text(l));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(firstPage, lang, QStyle::SP_MediaSkipBackward, [this] { showPage(1); });
    // On page 1 this asks for page 0, which showPage() raises to 1 again.
    action(previousPage, lang, QStyle::SP_MediaSeekBackward, [this] { showPage(currentPage() - 1); });
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("pageNumber"));
    m_number->setRange(1, 1);
    // Without this, typing 12 would first jump to page 1; now the value is reported when the entry
    // is finished.
    m_number->setKeyboardTracking(false);
    m_number->setAccessibleName(pageNumber(lang));
    m_bar->addWidget(m_number);
    m_of = new QLabel(this);
    m_bar->addWidget(m_of);
    action(nextPage, lang, QStyle::SP_MediaSeekForward, [this] { showPage(currentPage() + 1); });
    // Works through the remaining rows in lots of 100,000 without returning to the event loop. The
    // timer's next tick then finds nothing left, stops and removes the ellipsis.
    action(lastPage, lang, QStyle::SP_MediaSkipForward, [this] {
        // The last page is known once every page is.
        while (!m_pages->layOutSome(rowsPerSlice * 50)) {
        }
        showPage(pageCount());
    });
    m_bar->addSeparator();
    action(zoomOut, lang, std::nullopt, [this] { zoomBy(1 / 1.25); });
    action(zoomIn, lang, std::nullopt, [this] { zoomBy(1.25); });
    m_bar->addSeparator();
    QAction *printing = action(editorTexts::print, lang, QStyle::SP_FileDialogDetailedView, [this] { print(); });
    printing->setObjectName(QStringLiteral("print"));
    if (auto *b = qobject_cast<QToolButton *>(m_bar->widgetForAction(printing)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_bar);

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("page"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_scroll);
    connect(m_number, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != currentPage())
            showPage(n);
    });

    m_pages = std::make_unique<EventLogPages>(m_model, m_printer, EventLogPrinter::pageRect(m_printer));
    m_counter = new QTimer(this);
    connect(m_counter, &QTimer::timeout, this, [this] { countSome(); });
    // An interval of 0 fires each time the event loop has dealt with its waiting events, so
    // counting gives way to input.
    m_counter->start(0);
    resize(1000, 760);
    // An empty log still has one known page, so the column titles are shown with no rows under
    // them.
    showPage(1);
}

EventLogPreview::~EventLogPreview() = default;

// The fit waits for the first show, when the viewport has its real width. m_fitted keeps later
// shows from undoing a zoom the person has chosen.
void EventLogPreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_fitted)
        return;
    // The page's width fills the window when it first opens.
    m_fitted = true;
    // The page's width in pixels at zoom 1: 842 points are about 297 mm, or about 1123 pixels.
    const qreal width = m_printer.pageLayout().fullRectPoints().width() / 72.0 * 25.4 * pixelsPerMm;
    const int room = m_scroll->viewport()->width() - 2 * m_scroll->frameWidth() - 8;
    if (room > 0 && width > 0)
        zoomBy(room / width / m_zoom);
}

int EventLogPreview::pageCount() const
{
    // The last page known may still grow rows: it counts once its first is placed.
    return m_pages->pagesKnown();
}

bool EventLogPreview::counted() const
{
    return m_pages->complete();
}

// Reports only when a slice has begun a new page or finished the count; a slice that merely adds
// rows to the last page leaves the controls alone.
void EventLogPreview::countSome()
{
    const int before = pageCount();
    if (m_pages->layOutSome(rowsPerSlice))
        m_counter->stop();
    if (pageCount() != before || counted()) {
        updateControls();
        emit pageCountChanged();
    }
}

// Numbers below 1 mean page 1, and a number past the last page leaves the current one in place.
// For page 5, layOutTo(4) goes on until a sixth page has begun or the rows end, so the page is
// complete when it is painted.
void EventLogPreview::showPage(int number)
{
    const int index = std::max(0, number - 1);
    if (!m_pages->layOutTo(index))
        return;
    m_page = index;
    render();
    updateControls();
}

// The zoom stays between 0.25 and 4: from 3.5, one step in gives 4 rather than 4.375, and a step
// back out then gives 3.2.
void EventLogPreview::zoomBy(qreal factor)
{
    m_zoom = std::clamp(m_zoom * factor, 0.25, 4.0);
    render();
}

void EventLogPreview::render()
{
    const QPageLayout layout = m_printer.pageLayout();
    const QRectF paper = layout.fullRectPixels(m_printer.resolution());
    const QRectF paint = layout.paintRectPixels(m_printer.resolution());
    const QSizeF mm = layout.fullRectPoints().size() / 72.0 * 25.4;
    const QSize size = (mm * pixelsPerMm * m_zoom).toSize();
    m_image = QImage(size, QImage::Format_RGB32);
    // The page's text is laid out at the printer's resolution and drawn
    // scaled, so that it breaks where the printed page breaks it.
    const int dotsPerMeter = qRound(m_printer.resolution() / 0.0254);
    // Fonts sized in points follow the image's resolution, so this must be set before the painter
    // opens. At 1200 dpi it is 47244 dots per metre.
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here coordinates are printer dots. The shift by the margins comes after the scaling, so
    // it is in dots too; it is needed because the table's rectangle starts at 0,0 inside the
    // margins, not at the paper's corner.
    painter.scale(size.width() / paper.width(), size.height() / paper.height());
    painter.translate(paint.topLeft() - paper.topLeft());
    m_pages->paintPage(painter, m_page);
    painter.end();
    m_view->setPixmap(QPixmap::fromImage(m_image));
}

void EventLogPreview::updateControls()
{
    const QSignalBlocker block(m_number);
    // The range is widened first, because setValue() would cut a newly reached page down to the
    // old maximum.
    m_number->setRange(1, std::max(1, pageCount()));
    m_number->setValue(currentPage());
    // Still counting: the number may grow.
    m_of->setText(QStringLiteral(" / %1%2 ").arg(pageCount()).arg(counted() ? QString() : QStringLiteral("…")));
}

// The dialog writes its choices into m_printer itself, so the page range it names is there for
// EventLogPrinter to read. Cancelling prints nothing.
void EventLogPreview::print()
{
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    EventLogPrinter(m_model).print(m_printer);
}

} // namespace olvec
