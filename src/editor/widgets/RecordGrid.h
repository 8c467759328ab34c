#pragma once

#include "GridColumn.h"
#include "RecordModel.h"
#include "TableSource.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QAbstractButton;
class QTreeView;

namespace olvec {

class GroupedHeader;

// A grid over one table: two-level column titles, an "On" check-box column
// whose clicks go to the section, optional row grouping, an optional filter
// row, and a row detail panel that opens below the current row. The grid's
// current row is the table's current record, both ways. Cells are read-only
// unless their column is declared editable.
class RecordGrid : public QWidget {
    Q_OBJECT
public:
    template <class R>
    RecordGrid(Table<R> &table, std::vector<GridColumn> columns, QWidget *parent = nullptr)
        : RecordGrid(std::unique_ptr<RecordSource>(new TableSource<R>(table)), std::move(columns), parent)
    {
    }
    RecordGrid(std::unique_ptr<RecordSource> source, std::vector<GridColumn> columns, QWidget *parent = nullptr);
    ~RecordGrid() override;

    RecordModel *model() const { return m_model; }
    QTreeView *view() const { return m_view; }
    GroupedHeader *header() const { return m_header; }

    // Groups the rows by a field that has no column of its own; headings
    // read "<title> <value>".
    void setGrouping(const QString &field, const QString &title);
    // Check columns as check boxes (true) or as plain text.
    void setCheckBoxes(bool on);
    void setRowColor(std::function<QColor(int raw)> f);
    void setScrollBarsVisible(bool on);
    // All rows one line high: fast for very long tables without summaries.
    void setUniformRowHeights(bool on);

    // ---- filter row ----
    void setFilterRowVisible(bool on);
    bool filterRowVisible() const;
    QLineEdit *filterEdit(int column) const;
    // Cell text as the grid shows it and the filter row matches it.
    QString cellText(int raw, int column) const;

    // ---- row detail panel ----
    // The panel belongs to the page; the grid only shows it.
    void setDetailPanel(QWidget *panel);
    QWidget *detailPanel() const { return m_panel; }
    // What holds the open panel inside the view; null while it is closed.
    QWidget *detailHolder() const { return m_holder; }
    static QString detailHolderName() { return QStringLiteral("detailHolder"); }
    // Whether rows can be expanded at all (sections switch it with their
    // records in use).
    void setDetailPanelActive(bool on);
    bool detailPanelActive() const { return m_detailActive; }
    void openDetail();
    void closeDetail();
    bool isDetailOpen() const;
    // The height that shows the header, one record of two text lines (a
    // label and its summary) and the detail panel open below it; 0 without
    // a panel.
    int openDetailHeight() const;

    // ---- reactions of the section ----
    // Any click on a record's cell (after the row became current).
    std::function<void(int raw, const QString &field)> cellClicked;
    // Click on a check column of a record; the section decides whether the
    // mark changes and writes it to the table itself.
    std::function<void(int raw, const QString &field)> checkClicked;
    // The detail panel has just opened for the current record.
    std::function<void()> detailShown;

    // Raw index of the record of the view's current row, or -1.
    int currentRaw() const;

protected:
    // Keys of the person: Enter or Space on a row opens its detail panel;
    // in the panel Enter presses OK and Escape presses Cancel.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The panel's button captioned `caption` ("OK", "Cancel"), or none.
    QAbstractButton *panelButton(const QString &caption) const;
    void onViewCurrentChanged(const QModelIndex &current);
    void onTableScrolled();
    void syncFromTable();
    void onClicked(const QModelIndex &idx);
    void onDoubleClicked(const QModelIndex &idx);
    void onExpanded(const QModelIndex &idx);
    void onCollapsed(const QModelIndex &idx);
    void afterReset();
    void buildFilterRow();
    void placePanel();
    void fitTreeColumn();
    void takePanel();
    void revealInPanel(QWidget *w);
    void moveDetailTo(int raw);
    void expandGroups();
    void applyFilterRow();
    void layoutFilterRow();

    RecordModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
    GroupedHeader *m_header = nullptr;
    QWidget *m_filterBar = nullptr;
    std::vector<QLineEdit *> m_filterEdits;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_holder;
    bool m_detailActive = false;
    bool m_syncing = false;
    bool m_detailBusy = false;
    bool m_syncQueued = false;
    int m_scrollListener = 0;
};

} // namespace olvec
