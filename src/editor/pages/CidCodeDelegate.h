#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace olvec {

class CommLogic;

// Cell editor of the Contact-ID code column: a digits-only field of the
// code's width, whose result goes to the section instead of straight into
// the table.
class CidCodeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CidCodeDelegate(CommLogic &logic, std::function<int(const QModelIndex &)> listPosition, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    CommLogic &m_logic;
    std::function<int(const QModelIndex &)> m_position;
};

} // namespace olvec
