#pragma once

#include "GridColumn.h"
#include "RecordSource.h"

#include <QAbstractItemModel>
#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace olvec {

// Item model over the view of a table, for RecordGrid. Top-level rows are
// the records of the view, or group heading rows with the records below
// them when grouped by a field. The current record may carry one child row
// that holds the row detail panel.
class RecordModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        GroupTitleRole = Qt::UserRole + 1, // header: the group part of the title
        RawIndexRole,                      // record rows: raw index in the table; others -1
        RowKindRole,                       // RowKind
    };
    enum class RowKind { Record, Group, Detail };

    RecordModel(std::unique_ptr<RecordSource> source, std::vector<GridColumn> columns, QObject *parent = nullptr);
    ~RecordModel() override;

    RecordSource &source() { return *m_src; }
    const std::vector<GridColumn> &columns() const { return m_cols; }

    // Groups rows by `field`; the heading reads "<title> <value>". Empty
    // field: no grouping.
    void setGrouping(const QString &field, const QString &title);
    bool isGrouped() const { return m_groupField >= 0; }
    // A check column shows its field as a check box, otherwise as text.
    void setCheckBoxes(bool on);
    bool checkBoxes() const { return m_checkBoxes; }
    // Row text colour chosen per record (invalid colour: the normal one).
    void setRowColor(std::function<QColor(int raw)> f) { m_rowColor = std::move(f); }

    // Detail row below the record `raw` (-1: none).
    void setDetailRecord(int raw);
    int detailRecord() const { return m_detailRaw; }
    void setDetailHeight(int h) { m_detailHeight = h; }
    // Rows of records can be expanded (the detail panel is available).
    void setExpandable(bool on);

    // Records shown, in view order, and the lookups between them.
    int recordCount() const { return int(m_rows.size()); }
    int rawAt(int viewPos) const { return m_rows[size_t(viewPos)]; }
    // Position (1 = first) of record `raw` in the list shown; 0 when not shown.
    int listPosition(int raw) const
    {
        return raw >= 0 && raw < int(m_posOfRaw.size()) ? m_posOfRaw[size_t(raw)] + 1 : 0;
    }
    QModelIndex indexOfRaw(int raw, int column = 0) const;
    int rawOf(const QModelIndex &idx) const;
    RowKind kindOf(const QModelIndex &idx) const;
    int groupCount() const { return int(m_groups.size()); }

    // Cell text as shown (check columns as "True"/"False").
    QString cellText(int raw, int column) const;

    // Re-reads the view of the table (after a change of rows or filter).
    void rebuild();

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &idx, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &idx, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &idx) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    static QString groupOf(const QString &title);
    static QString columnOf(const QString &title);
    // Summary texts break their lines with CR LF; a cell shows two lines.
    static QString displayText(const QVariant &v);

private:
    void tableChanged(int raw);

    struct Group {
        QVariant value;
        std::vector<int> positions; // into m_rows
    };

    std::unique_ptr<RecordSource> m_src;
    std::vector<GridColumn> m_cols;
    std::vector<int> m_fields; // field index per column
    std::vector<int> m_rows;   // raw indexes of the view
    std::vector<int> m_posOfRaw;
    std::vector<Group> m_groups;
    std::vector<int> m_groupOfPos;
    std::vector<int> m_rowInGroup;
    int m_groupField = -1;
    QString m_groupTitle;
    bool m_checkBoxes = true;
    bool m_expandable = false;
    int m_detailRaw = -1;
    int m_detailHeight = 0;
    std::function<QColor(int)> m_rowColor;
    int m_changeListener = 0;
};

} // namespace olvec
