/*
 * Lets a code be edited in its grid cell and sends the result to CommLogic. The view calls
 * createEditor(), then setEditorData() to fill the field, and setModelData() when the edit is
 * committed.
 */
#include "CidCodeDelegate.h"

#include "editor/logic/CommLogic.h"
#include "editor/widgets/FilteredLineEdit.h"

namespace olvec {

CidCodeDelegate::CidCodeDelegate(CommLogic &logic, std::function<int(const QModelIndex &)> listPosition,
                                 QObject *parent)
    : QStyledItemDelegate(parent), m_logic(logic), m_position(std::move(listPosition))
{
}

QWidget *CidCodeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *e = new FilteredLineEdit(parent);
    e->setObjectName(QStringLiteral("cidCellEditor"));
    e->setFrame(false);
    e->setMaxLength(CommLogic::codeLength);
    // The filter holds the section's pointer and not the delegate, so the section has to outlive
    // the editor.
    CommLogic *logic = &m_logic;
    e->setKeyFilter(
        [logic](const keys::EditText &f, QChar k) { return logic->CheckDigit(f, k, CommLogic::codeLength); });
    return e;
}

void CidCodeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<FilteredLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void CidCodeDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const QString code = static_cast<FilteredLineEdit *>(editor)->text();
    // A commit without a change ends here and does not reach the section.
    if (code == index.data(Qt::EditRole).toString())
        return;
    // The position callback answers 0 when there is none, and the edit is then dropped.
    if (const int p = m_position(index))
        m_logic.cidCellEdited(p, code);
}

} // namespace olvec
