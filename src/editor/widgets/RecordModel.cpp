/*
 * Presents the view of a table as a tree: records at the top, or group headings with records below
 * them, plus at most one detail row under one record. rebuild() reads the view into position and
 * group lookups; the index, parent and data methods work from those and fetch cell values from the
 * source on demand. Table changes come in through the listener registered in the constructor and
 * end in either a repaint of one row or a rebuild. The internal id of an index tells the level of
 * its row and, below the top level, how to find its parent.
 */
#include "RecordModel.h"

#include <QSize>

namespace olvec {

namespace {
// The low two bits of an id are the tag, the rest a number: the group for InGroup, the record's
// view position for DetailOf. Group 3 gives (3 << 2) | 1 = 13, from which tagOf() reads 1 and
// numberOf() reads 3.
enum : quintptr { TopLevel = 0, InGroup = 1, DetailOf = 2 };
quintptr makeId(int n, quintptr tag)
{
    return (quintptr(n) << 2) | tag;
}
quintptr tagOf(quintptr id)
{
    return id & 3;
}
int numberOf(quintptr id)
{
    return int(id >> 2);
}
} // namespace

RecordModel::RecordModel(std::unique_ptr<RecordSource> source, std::vector<GridColumn> columns, QObject *parent)
    : QAbstractItemModel(parent), m_src(std::move(source)), m_cols(std::move(columns))
{
    // Names are resolved once, in column order. A name the table does not know stays as -1, and
    // its cells are blank and not editable.
    for (const auto &c : m_cols)
        m_fields.push_back(m_src->fieldIndex(c.field));
    m_changeListener = m_src->onChanged([this](int raw) { tableChanged(raw); });
    rebuild();
}

RecordModel::~RecordModel()
{
    // The listener captures this, so it has to go before the model does. The source still exists
    // here, since members are destroyed after the destructor body.
    m_src->disconnect(m_changeListener);
}

// A title is split at its first bar: "Size|Width" gives the group "Size" and the column "Width".
// Without a bar the group is empty and the whole title names the column.
QString RecordModel::groupOf(const QString &title)
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : title.left(bar);
}

QString RecordModel::columnOf(const QString &title)
{
    const int bar = title.indexOf(QLatin1Char('|'));
    return bar < 0 ? title : title.mid(bar + 1);
}

QString RecordModel::displayText(const QVariant &v)
{
    QString s = v.toString();
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

void RecordModel::setGrouping(const QString &field, const QString &title)
{
    // An unknown field name gives -1 just as an empty one does, so the rows are then not grouped.
    const int f = field.isEmpty() ? -1 : m_src->fieldIndex(field);
    if (f == m_groupField && title == m_groupTitle)
        return;
    m_groupField = f;
    m_groupTitle = title;
    rebuild();
}

void RecordModel::setCheckBoxes(bool on)
{
    if (on == m_checkBoxes)
        return;
    m_checkBoxes = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    // Grouped rows lie below the headings; a reset is simplest and rare.
    if (isGrouped())
        rebuild();
}

void RecordModel::setExpandable(bool on)
{
    if (on == m_expandable)
        return;
    // The detail row is taken out with its own signals before the reset. The reset then makes
    // views ask hasChildren() again, whose answer for records changes with the flag.
    if (!on)
        setDetailRecord(-1);
    beginResetModel();
    m_expandable = on;
    endResetModel();
}

void RecordModel::rebuild()
{
    beginResetModel();
    m_rows = m_src->viewIndexes();
    // Inverse of m_rows, with -1 for records outside the view. If the view of a table of five
    // shows raw 4 and then 1, the result is -1, 1, -1, -1, 0.
    m_posOfRaw.assign(size_t(m_src->size()), -1);
    for (size_t p = 0; p < m_rows.size(); ++p)
        m_posOfRaw[size_t(m_rows[p])] = int(p);
    m_groups.clear();
    m_groupOfPos.assign(m_rows.size(), -1);
    m_rowInGroup.assign(m_rows.size(), -1);
    if (m_groupField >= 0) {
        for (size_t p = 0; p < m_rows.size(); ++p) {
            const QVariant v = m_src->value(m_rows[p], m_groupField);
            int g = -1;
            // Groups are numbered by first appearance in the view. The values Red, Blue, Red give
            // group 0 with positions 0 and 2, and group 1 with position 1. The search is linear,
            // so the cost grows with rows times groups.
            for (size_t k = 0; k < m_groups.size(); ++k)
                if (m_groups[k].value == v) {
                    g = int(k);
                    break;
                }
            if (g < 0) {
                m_groups.push_back({v, {}});
                g = int(m_groups.size()) - 1;
            }
            m_groupOfPos[p] = g;
            m_rowInGroup[p] = int(m_groups[size_t(g)].positions.size());
            m_groups[size_t(g)].positions.push_back(int(p));
        }
    }
    // An open detail row outlives a rebuild as long as its record is still shown. Otherwise it is
    // dropped inside the reset, which needs no separate row removal signal.
    if (m_detailRaw >= 0 && (m_detailRaw >= int(m_posOfRaw.size()) || m_posOfRaw[size_t(m_detailRaw)] < 0))
        m_detailRaw = -1;
    endResetModel();
}

void RecordModel::tableChanged(int raw)
{
    // The lookups fit only the table size they were built for, so this test must come before they
    // are indexed with raw.
    if (raw < 0 || raw >= int(m_posOfRaw.size()) || m_src->size() != int(m_posOfRaw.size())) {
        rebuild();
        return;
    }
    const int pos = m_posOfRaw[size_t(raw)];
    // The record has entered or left the view, which shifts the rows after it.
    if ((pos >= 0) != m_src->inView(raw)) {
        rebuild();
        return;
    }
    if (pos < 0)
        return;
    // A new value in the grouping field puts the record under another heading, which a repaint
    // cannot show.
    if (m_groupField >= 0 && m_groups[size_t(m_groupOfPos[size_t(pos)])].value != m_src->value(raw, m_groupField)) {
        rebuild();
        return;
    }
    emit dataChanged(indexOfRaw(raw, 0), indexOfRaw(raw, columnCount() - 1));
}

void RecordModel::setDetailRecord(int raw)
{
    // A record that is not shown cannot carry a detail row, so the request then only closes the
    // open one.
    if (raw >= 0 && (raw >= int(m_posOfRaw.size()) || m_posOfRaw[size_t(raw)] < 0))
        raw = -1;
    if (raw == m_detailRaw)
        return;
    // The old row is removed completely before the new one is inserted. rowCount() answers from
    // m_detailRaw, so the field changes between each begin and end call; going from record 2 to 5
    // passes through -1.
    if (m_detailRaw >= 0) {
        const QModelIndex parent = indexOfRaw(m_detailRaw);
        beginRemoveRows(parent, 0, 0);
        m_detailRaw = -1;
        endRemoveRows();
    }
    if (raw >= 0) {
        const QModelIndex parent = indexOfRaw(raw);
        beginInsertRows(parent, 0, 0);
        m_detailRaw = raw;
        endInsertRows();
    }
}

QModelIndex RecordModel::indexOfRaw(int raw, int column) const
{
    if (raw < 0 || raw >= int(m_posOfRaw.size()))
        return {};
    const int pos = m_posOfRaw[size_t(raw)];
    if (pos < 0)
        return {};
    // In a group the row counts within that group: view position 2 of Red, Blue, Red is row 1 of
    // group 0.
    if (m_groupField >= 0)
        return createIndex(m_rowInGroup[size_t(pos)], column, makeId(m_groupOfPos[size_t(pos)], InGroup));
    return createIndex(pos, column, quintptr(TopLevel));
}

// The same top-level tag means a heading when grouped and a record when not. An invalid index has
// id 0 and would pass for one of these, so test isValid() first.
RecordModel::RowKind RecordModel::kindOf(const QModelIndex &idx) const
{
    const quintptr id = idx.internalId();
    if (tagOf(id) == DetailOf)
        return RowKind::Detail;
    if (tagOf(id) == TopLevel && m_groupField >= 0)
        return RowKind::Group;
    return RowKind::Record;
}

// Headings, detail rows, indexes of other models and rows beyond the lookups all give -1, so
// callers can use the result as a test for a record.
int RecordModel::rawOf(const QModelIndex &idx) const
{
    if (!idx.isValid() || idx.model() != this)
        return -1;
    const quintptr id = idx.internalId();
    switch (tagOf(id)) {
    case TopLevel:
        if (m_groupField >= 0 || idx.row() >= int(m_rows.size()))
            return -1;
        return m_rows[size_t(idx.row())];
    case InGroup: {
        const int g = numberOf(id);
        if (g >= int(m_groups.size()) || idx.row() >= int(m_groups[size_t(g)].positions.size()))
            return -1;
        return m_rows[size_t(m_groups[size_t(g)].positions[size_t(idx.row())])];
    }
    default:
        return -1;
    }
}

QModelIndex RecordModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid()) {
        if (row >= rowCount())
            return {};
        return createIndex(row, column, quintptr(TopLevel));
    }
    // Children hang below column 0 only; rowCount() and hasChildren() keep to the same rule.
    if (parent.column() != 0)
        return {};
    if (kindOf(parent) == RowKind::Group) {
        if (parent.row() >= int(m_groups.size()) || row >= int(m_groups[size_t(parent.row())].positions.size()))
            return {};
        return createIndex(row, column, makeId(parent.row(), InGroup));
    }
    const int raw = rawOf(parent);
    if (raw < 0 || raw != m_detailRaw || row != 0)
        return {};
    // The id keeps the view position of the record, not its raw index, because parent() looks it
    // up in m_rows.
    return createIndex(0, column, makeId(m_posOfRaw[size_t(raw)], DetailOf));
}

QModelIndex RecordModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const quintptr id = child.internalId();
    switch (tagOf(id)) {
    case InGroup:
        // A heading's row is its group number, so the id alone is enough to find it.
        return createIndex(numberOf(id), 0, quintptr(TopLevel));
    case DetailOf: {
        const int pos = numberOf(id);
        if (pos >= int(m_rows.size()))
            return {};
        return indexOfRaw(m_rows[size_t(pos)]);
    }
    default:
        return {};
    }
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_groupField >= 0 ? int(m_groups.size()) : int(m_rows.size());
    if (parent.column() != 0)
        return 0;
    switch (kindOf(parent)) {
    case RowKind::Group:
        return parent.row() < int(m_groups.size()) ? int(m_groups[size_t(parent.row())].positions.size()) : 0;
    case RowKind::Record:
        return m_detailRaw >= 0 && rawOf(parent) == m_detailRaw ? 1 : 0;
    case RowKind::Detail:
        break;
    }
    return 0;
}

int RecordModel::columnCount(const QModelIndex &) const
{
    return int(m_cols.size());
}

bool RecordModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return rowCount() > 0;
    if (parent.column() != 0)
        return false;
    switch (kindOf(parent)) {
    case RowKind::Group:
        return rowCount(parent) > 0;
    case RowKind::Record:
        // Expandable records claim a child even while rowCount() is 0, so a view can offer to
        // expand them before the detail row exists.
        return m_expandable;
    case RowKind::Detail:
        break;
    }
    return false;
}

// The column must be in range, as it is not checked here; a column without a field gives an empty
// text.
QString RecordModel::cellText(int raw, int column) const
{
    const int f = m_fields[size_t(column)];
    if (f < 0)
        return {};
    const QVariant v = m_src->value(raw, f);
    if (m_src->isBoolField(f))
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return displayText(v);
}

QVariant RecordModel::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return {};
    const RowKind kind = kindOf(idx);
    if (role == RowKindRole)
        return int(kind);
    if (kind == RowKind::Group) {
        if (role == Qt::DisplayRole && idx.column() == 0) {
            const QVariant &v = m_groups[size_t(idx.row())].value;
            return m_groupTitle.isEmpty() ? v.toString() : m_groupTitle + QLatin1Char(' ') + v.toString();
        }
        if (role == RawIndexRole)
            return -1;
        return {};
    }
    if (kind == RowKind::Detail) {
        // Until a height is set there is no hint, and the view falls back to its own sizing.
        if (role == Qt::SizeHintRole && m_detailHeight > 0)
            return QSize(-1, m_detailHeight);
        if (role == RawIndexRole)
            return -1;
        return {};
    }
    const int raw = rawOf(idx);
    if (raw < 0)
        return {};
    const int f = m_fields[size_t(idx.column())];
    const bool isCheck = f >= 0 && m_src->isBoolField(f);
    switch (role) {
    case RawIndexRole:
        return raw;
    case Qt::DisplayRole:
        // The box stands in for the text; its state goes out under CheckStateRole. With check
        // boxes off, the cell reads "True" or "False".
        if (isCheck && m_checkBoxes)
            return {};
        return cellText(raw, idx.column());
    case Qt::EditRole:
        return f >= 0 ? m_src->value(raw, f) : QVariant();
    case Qt::CheckStateRole:
        if (isCheck && m_checkBoxes)
            return m_src->value(raw, f).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (isCheck)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (m_rowColor) {
            const QColor c = m_rowColor(raw);
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

bool RecordModel::setData(const QModelIndex &idx, const QVariant &value, int role)
{
    // Check states are refused here along with other roles, so a mark is not changed through the
    // model. The flags also rule out headings and detail rows, which are never editable.
    if (role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable))
        return false;
    const int raw = rawOf(idx);
    const int f = m_fields[size_t(idx.column())];
    if (raw < 0 || f < 0)
        return false;
    m_src->setValue(raw, f, value); // the table's change notification repaints
    return true;
}

Qt::ItemFlags RecordModel::flags(const QModelIndex &idx) const
{
    if (!idx.isValid())
        return Qt::NoItemFlags;
    switch (kindOf(idx)) {
    case RowKind::Group:
    case RowKind::Detail:
        return Qt::ItemIsEnabled;
    case RowKind::Record:
        break;
    }
    // Check columns do not get ItemIsUserCheckable, so the view shows their boxes without toggling
    // them itself.
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const auto &c = m_cols[size_t(idx.column())];
    if (c.editable && m_fields[size_t(idx.column())] >= 0)
        fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant RecordModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // One title serves both header levels: the column part as the display text, the group part
    // under GroupTitleRole.
    const QString &t = m_cols[size_t(section)].title;
    if (role == Qt::DisplayRole)
        return columnOf(t);
    if (role == GroupTitleRole)
        return groupOf(t);
    return {};
}

} // namespace olvec
