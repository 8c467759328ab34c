#include "RecordGrid.h"

#include "GroupedHeader.h"
#include "RecordGridAccessible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace olvec {

RecordGrid::RecordGrid(std::unique_ptr<RecordSource> source, std::vector<GridColumn> columns, QWidget *parent)
    : QWidget(parent)
{
    RecordGridAccessible::install();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("filterRow"));
    m_filterBar->hide();
    layout->addWidget(m_filterBar);

    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->installEventFilter(this);
    m_header = new GroupedHeader(m_view);
    m_view->setHeader(m_header);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAllColumnsShowFocus(true);
    m_view->setExpandsOnDoubleClick(false);
    m_view->setRootIsDecorated(false);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    // An open detail panel is one row, often taller than the view: scrolling
    // a row at a time would jump from above it to past it.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_view);
    // Tabbing through the panel brings each control into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { revealInPanel(now); });

    m_model = new RecordModel(std::move(source), std::move(columns), this);

    // The panel must leave its holder before the view drops the holder with
    // the rows it sits on: these run before the view's own slots.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { takePanel(); });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { takePanel(); });

    m_view->setModel(m_model);

    // ...and these after the view has dealt with the change.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { afterReset(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { onViewCurrentChanged(cur); });
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &i) { onClicked(i); });
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) { onDoubleClicked(i); });
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex &i) { onExpanded(i); });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex &i) { onCollapsed(i); });

    bool anyEditable = false;
    m_header->setStretchLastSection(false);
    for (int c = 0; c < int(m_model->columns().size()); ++c) {
        const auto &col = m_model->columns()[size_t(c)];
        anyEditable = anyEditable || col.editable;
        if (col.width > 0) {
            m_header->setSectionResizeMode(c, QHeaderView::Interactive);
            m_header->resizeSection(c, col.width);
        } else {
            m_header->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    m_view->setEditTriggers(anyEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);

    connect(m_header, &QHeaderView::sectionResized, this, [this] { layoutFilterRow(); });
    connect(m_header, &QHeaderView::geometriesChanged, this, [this] { layoutFilterRow(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutFilterRow(); });

    m_scrollListener = m_model->source().onAfterScroll([this] { onTableScrolled(); });
    afterReset();
}

RecordGrid::~RecordGrid()
{
    m_model->source().disconnect(m_scrollListener);
    // Children die after this body; their last signals must not reach us.
    m_header->disconnect(this);
    m_view->disconnect(this);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    m_view->horizontalScrollBar()->disconnect(this);
    m_model->disconnect(this);
    m_filterEdits.clear();
    // The panel belongs to the page, not to the view.
    takePanel();
}

// ---- options ----

void RecordGrid::setGrouping(const QString &field, const QString &title)
{
    m_model->setGrouping(field, title);
    m_view->setRootIsDecorated(m_model->isGrouped() || m_detailActive);
    fitTreeColumn();
}

void RecordGrid::fitTreeColumn()
{
    // The expand marks and, when grouped, the group level take their
    // indentation from the first column; it grows by as much, so that the
    // labels keep the room the column was planned with instead of being
    // cut off.
    const int planned = m_model->columns().empty() ? 0 : m_model->columns().front().width;
    if (planned <= 0)
        return;
    const int levels = (m_view->rootIsDecorated() ? 1 : 0) + (m_model->isGrouped() ? 1 : 0);
    m_header->resizeSection(0, planned + levels * m_view->indentation());
}

void RecordGrid::setCheckBoxes(bool on)
{
    m_model->setCheckBoxes(on);
}

void RecordGrid::setRowColor(std::function<QColor(int)> f)
{
    m_model->setRowColor(std::move(f));
    m_view->viewport()->update();
}

void RecordGrid::setScrollBarsVisible(bool on)
{
    const auto policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_view->setVerticalScrollBarPolicy(policy);
    m_view->setHorizontalScrollBarPolicy(policy);
}

void RecordGrid::setUniformRowHeights(bool on)
{
    m_view->setUniformRowHeights(on);
}

// ---- filter row ----

// Built when first shown: only some lists have one.
void RecordGrid::buildFilterRow()
{
    for (const auto &col : m_model->columns()) {
        auto *edit = new QLineEdit(m_filterBar);
        edit->setObjectName(QStringLiteral("filter_%1").arg(col.field));
        // Named for screen readers by its column's title.
        edit->setAccessibleName(col.title.section(QLatin1Char('|'), -1));
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::textChanged, this, [this] { applyFilterRow(); });
        m_filterEdits.push_back(edit);
    }
}

void RecordGrid::setFilterRowVisible(bool on)
{
    if (on && m_filterEdits.empty())
        buildFilterRow();
    m_filterBar->setVisible(on);
    if (on) {
        m_filterBar->setFixedHeight(m_filterEdits.empty() ? 0 : m_filterEdits.front()->sizeHint().height());
        layoutFilterRow();
    }
}

bool RecordGrid::filterRowVisible() const
{
    return !m_filterBar->isHidden();
}

QLineEdit *RecordGrid::filterEdit(int column) const
{
    return column >= 0 && column < int(m_filterEdits.size()) ? m_filterEdits[size_t(column)] : nullptr;
}

QString RecordGrid::cellText(int raw, int column) const
{
    return m_model->cellText(raw, column);
}

void RecordGrid::layoutFilterRow()
{
    if (m_filterBar->isHidden())
        return;
    const int offset = m_view->viewport()->geometry().left() + m_view->frameWidth();
    for (int c = 0; c < int(m_filterEdits.size()); ++c) {
        auto *e = m_filterEdits[size_t(c)];
        e->setGeometry(offset + m_header->sectionViewportPosition(c), 0, m_header->sectionSize(c),
                       m_filterBar->height());
        e->setVisible(!m_header->isSectionHidden(c));
    }
}

// Every column with text keeps the records whose cell contains it, in any
// letter case; all empty: no filter.
void RecordGrid::applyFilterRow()
{
    std::vector<std::pair<int, QString>> terms;
    for (int c = 0; c < int(m_filterEdits.size()); ++c) {
        const QString t = m_filterEdits[size_t(c)]->text().trimmed();
        if (!t.isEmpty())
            terms.emplace_back(c, t);
    }
    if (terms.empty()) {
        m_model->source().setFilter({});
        return;
    }
    RecordModel *model = m_model;
    m_model->source().setFilter([model, terms](int raw) {
        for (const auto &[c, t] : terms)
            if (!model->cellText(raw, c).contains(t, Qt::CaseInsensitive))
                return false;
        return true;
    });
}

// ---- cursor ----

int RecordGrid::currentRaw() const
{
    return m_model->rawOf(m_view->currentIndex());
}

void RecordGrid::onViewCurrentChanged(const QModelIndex &current)
{
    if (m_syncing)
        return;
    const int raw = m_model->rawOf(current);
    if (raw < 0)
        return; // a heading or the detail row
    if (raw != m_model->source().currentIndex()) {
        m_syncing = true;
        m_model->source().moveTo(raw);
        m_syncing = false;
    }
    // The table's reactions may have moved on (the menu redirects its
    // headings): show where the cursor ended.
    syncFromTable();
}

void RecordGrid::onTableScrolled()
{
    if (m_syncing)
        return;
    if (m_model->source().controlsDisabled()) {
        // Display suspended: catch up once the bulk work is over.
        if (!m_syncQueued) {
            m_syncQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_syncQueued = false;
                    syncFromTable();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    syncFromTable();
}

void RecordGrid::syncFromTable()
{
    if (m_model->source().controlsDisabled())
        return;
    const int raw = m_model->source().currentIndex();
    const QModelIndex idx = m_model->indexOfRaw(raw);
    m_syncing = true;
    if (!idx.isValid()) {
        m_view->selectionModel()->clearCurrentIndex();
        m_view->clearSelection();
    } else if (m_model->rawOf(m_view->currentIndex()) != raw || !m_view->selectionModel()->isSelected(idx)) {
        // Bringing a row into view lays out the rows, and so does repainting
        // a whole current row: a list not shown yet has neither done now,
        // and the view brings its current row into view when it is shown.
        const bool shown = m_view->isVisible();
        if (!shown)
            m_view->setAllColumnsShowFocus(false);
        m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        if (shown)
            m_view->scrollTo(idx);
        else
            m_view->setAllColumnsShowFocus(true);
    }
    m_syncing = false;
    if (isDetailOpen() && m_model->detailRecord() != raw)
        moveDetailTo(raw);
}

void RecordGrid::afterReset()
{
    expandGroups();
    syncFromTable();
    if (m_model->detailRecord() >= 0)
        placePanel();
}

void RecordGrid::expandGroups()
{
    if (!m_model->isGrouped())
        return;
    m_detailBusy = true;
    for (int g = 0; g < m_model->groupCount(); ++g) {
        m_view->setFirstColumnSpanned(g, {}, true);
        m_view->expand(m_model->index(g, 0));
    }
    m_detailBusy = false;
}

// ---- clicks ----

void RecordGrid::onClicked(const QModelIndex &idx)
{
    const int raw = m_model->rawOf(idx);
    if (raw < 0)
        return;
    const QString field = m_model->columns()[size_t(idx.column())].field;
    if (cellClicked)
        cellClicked(raw, field);
    const int f = m_model->source().fieldIndex(field);
    if (f >= 0 && m_model->source().isBoolField(f) && checkClicked)
        checkClicked(raw, field);
}

void RecordGrid::onDoubleClicked(const QModelIndex &idx)
{
    if (m_model->rawOf(idx) < 0 || (m_model->flags(idx) & Qt::ItemIsEditable))
        return;
    if (isDetailOpen())
        closeDetail();
    else
        openDetail();
}

void RecordGrid::onExpanded(const QModelIndex &idx)
{
    if (m_detailBusy)
        return;
    const int raw = m_model->rawOf(idx);
    if (raw < 0)
        return;
    if (raw != m_model->source().currentIndex())
        m_model->source().moveTo(raw);
    if (!isDetailOpen())
        openDetail();
}

void RecordGrid::onCollapsed(const QModelIndex &idx)
{
    if (m_detailBusy)
        return;
    if (m_model->rawOf(idx) >= 0 && m_model->rawOf(idx) == m_model->detailRecord())
        closeDetail();
}

// ---- detail panel ----

void RecordGrid::setDetailPanel(QWidget *panel)
{
    if (m_panel == panel)
        return;
    closeDetail();
    m_panel = panel;
    if (m_panel) {
        m_panel->hide();
        m_panel->setParent(this);
        m_panel->installEventFilter(this);
    }
}

QAbstractButton *RecordGrid::panelButton(const QString &caption) const
{
    if (!m_panel)
        return nullptr;
    for (QAbstractButton *b : m_panel->findChildren<QAbstractButton *>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

bool RecordGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (watched == m_view && plain && (enter || k->key() == Qt::Key_Space) && m_detailActive && m_panel
        && !isDetailOpen()) {
        openDetail();
        if (isDetailOpen()) {
            // The first field of the panel that takes keys gets them.
            for (QWidget *w = m_panel->nextInFocusChain(); w && m_panel->isAncestorOf(w); w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
            return true;
        }
    }
    // Keys the panel's fields left: a multi-line field keeps Enter itself.
    if (watched == m_panel && plain && (enter || k->key() == Qt::Key_Escape)) {
        QWidget *focus = QApplication::focusWidget();
        if (enter && (qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus)))
            return false;
        QAbstractButton *b = nullptr;
        if (enter && qobject_cast<QAbstractButton *>(focus) && m_panel->isAncestorOf(focus))
            b = static_cast<QAbstractButton *>(focus);
        else
            b = panelButton(enter ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        if (b && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void RecordGrid::setDetailPanelActive(bool on)
{
    if (on == m_detailActive)
        return;
    if (!on)
        closeDetail();
    m_detailActive = on;
    m_model->setExpandable(on);
    m_view->setRootIsDecorated(m_model->isGrouped() || on);
    fitTreeColumn();
}

bool RecordGrid::isDetailOpen() const
{
    return m_model->detailRecord() >= 0;
}

void RecordGrid::openDetail()
{
    if (!m_detailActive || !m_panel || isDetailOpen())
        return;
    const int raw = m_model->source().currentIndex();
    if (!m_model->indexOfRaw(raw).isValid())
        return;
    m_model->setDetailHeight(m_panel->sizeHint().height());
    m_model->setDetailRecord(raw);
    placePanel();
    if (detailShown)
        detailShown();
}

int RecordGrid::openDetailHeight() const
{
    if (!m_panel)
        return 0;
    const QMargins outer = layout()->contentsMargins();
    const int record = 2 * m_view->fontMetrics().lineSpacing();
    // The panel's holder keeps two pixels around it.
    const int panel = m_panel->sizeHint().height() + 4;
    return outer.top() + outer.bottom() + 2 * m_view->frameWidth() + m_header->sizeHint().height() + record + panel;
}

void RecordGrid::closeDetail()
{
    if (!isDetailOpen())
        return;
    // The focus goes back to the row, never on to the next control (a
    // toolbar button, where the next Space would start something else).
    QWidget *focus = QApplication::focusWidget();
    const bool panelHadFocus = focus && m_panel && (focus == m_panel || m_panel->isAncestorOf(focus));
    takePanel();
    const QModelIndex rec = m_model->indexOfRaw(m_model->detailRecord());
    m_detailBusy = true;
    m_view->collapse(rec);
    m_detailBusy = false;
    m_model->setDetailRecord(-1);
    if (panelHadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
}

void RecordGrid::moveDetailTo(int raw)
{
    takePanel();
    m_detailBusy = true;
    m_view->collapse(m_model->indexOfRaw(m_model->detailRecord()));
    m_detailBusy = false;
    m_model->setDetailRecord(raw); // refused when the record is not shown
    if (isDetailOpen())
        placePanel();
}

void RecordGrid::placePanel()
{
    if (!m_panel || !isDetailOpen())
        return;
    const QModelIndex rec = m_model->indexOfRaw(m_model->detailRecord());
    const QModelIndex row = m_model->index(0, 0, rec);
    if (!row.isValid())
        return;
    auto *holder = new QWidget;
    holder->setObjectName(detailHolderName());
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(m_panel);
    m_panel->show();
    m_holder = holder;
    m_detailBusy = true;
    m_view->expand(rec);
    m_detailBusy = false;
    m_view->setFirstColumnSpanned(0, rec, true);
    m_view->setIndexWidget(row, holder);
    // As much of the panel as the view holds, but never at the cost of the
    // record it edits: a panel taller than the view starts below its record.
    m_view->scrollTo(row);
    m_view->scrollTo(rec);
}

void RecordGrid::revealInPanel(QWidget *w)
{
    if (!w || !m_holder || !m_holder->isAncestorOf(w))
        return;
    QWidget *vp = m_view->viewport();
    const QRect r(w->mapTo(vp, QPoint(0, 0)), w->size());
    QScrollBar *v = m_view->verticalScrollBar();
    if (r.bottom() > vp->height() - 1)
        v->setValue(v->value() + std::min(r.bottom() - vp->height() + 1, r.top()));
    else if (r.top() < 0)
        v->setValue(v->value() + r.top());
    QScrollBar *h = m_view->horizontalScrollBar();
    if (r.right() > vp->width() - 1)
        h->setValue(h->value() + std::min(r.right() - vp->width() + 1, r.left()));
    else if (r.left() < 0)
        h->setValue(h->value() + r.left());
}

void RecordGrid::takePanel()
{
    if (m_panel && m_holder && m_panel->parentWidget() == m_holder) {
        m_panel->hide();
        m_panel->setParent(this);
    }
    m_holder = nullptr;
}

} // namespace olvec
