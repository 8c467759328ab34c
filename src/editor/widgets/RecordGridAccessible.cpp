/*
 * Gives screen readers accessibility objects for a grid and for the holder of its open detail
 * panel. The factory chooses the object by class name. The grid's object places the holder after
 * the children that Qt's widget interface reports, and the holder's object names the grid as its
 * parent, so a walk down and back up meets the same nodes. The holder is asked for on every call,
 * so opening or closing the panel needs no update here.
 */
#include "RecordGridAccessible.h"

#include "RecordGrid.h"

namespace olvec {

namespace {

// The holder of an open panel: its parent is the grid, not the view's
// viewport, which the tree never lists.
class DetailHolderAccessible : public QAccessibleWidget {
public:
    explicit DetailHolderAccessible(QWidget *holder) : QAccessibleWidget(holder, QAccessible::Pane) {}

    QAccessibleInterface *parent() const override
    {
        for (QWidget *w = widget()->parentWidget(); w; w = w->parentWidget())
            if (auto *grid = qobject_cast<RecordGrid *>(w))
                return QAccessible::queryAccessibleInterface(grid);
        return QAccessibleWidget::parent();
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(RecordGrid::staticMetaObject.className()))
        return new RecordGridAccessible(static_cast<RecordGrid *>(object));
    // The holder is a plain QWidget, so its object name is what tells it from other bare widgets.
    if (className == QLatin1String("QWidget") && object->objectName() == RecordGrid::detailHolderName())
        return new DetailHolderAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

RecordGridAccessible::RecordGridAccessible(RecordGrid *grid) : QAccessibleWidget(grid) {}

RecordGrid *RecordGridAccessible::grid() const
{
    return static_cast<RecordGrid *>(widget());
}

int RecordGridAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (grid()->detailHolder() ? 1 : 0);
}

QAccessibleInterface *RecordGridAccessible::child(int index) const
{
    // With three children of its own, indexes 0 to 2 go to the base class and 3 is the holder;
    // childCount() and indexOfChild() must use the same order.
    const int own = QAccessibleWidget::childCount();
    if (index == own && grid()->detailHolder())
        return QAccessible::queryAccessibleInterface(grid()->detailHolder());
    return QAccessibleWidget::child(index);
}

int RecordGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QWidget *holder = grid()->detailHolder();
    if (holder && child && child->object() == holder)
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

void RecordGridAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace olvec
